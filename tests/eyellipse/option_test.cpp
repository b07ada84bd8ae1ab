// Tests of the options group and the options step: the stored format, the
// accessors, availability, apply and the navigator action, the step's
// dialog (first and later visits, sliders by units, W3 kept in step) and
// its check with every message at and beyond its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eyellipse/zr_elwiz_option.h"
#include "host/error.h"
#include "host/internal/om.h"
#include "host/memory.h"
#include "tests/eyellipse/elwiz_output_fixture.h"

namespace option_test {

using namespace elwiz_test;
using Corvane::ZR_ELWIZ_option_group;

// The stored attribute rows of a class, in table order.
struct Row {
  // Attribute name as registered.
  const char* name;
  // Offset added to 0x80000000, so 0xd means 0x8000000d.
  unsigned int number;
  int type;
  unsigned int flags;
  // Element count: 0 for a single value, or the fixed size of the array.
  unsigned int elements;
};

// The class number is given as an offset from 0x80000000. For example, 0x4e gives 0x8000004e, the
// option group's number in the registration table.
void expectRows(const char* className, unsigned int classNumber, const std::vector<Row>& rows) {
  const Corvane::OM::ClassRegistrant* cls = host::findClass(className);
  ASSERT_NE(cls, nullptr) << className;
  EXPECT_EQ(cls->classNumber, 0x80000000u + classNumber);
  EXPECT_EQ(cls->classFlags, 0x1000u);
  EXPECT_EQ(cls->schemaName, "Corvane::ZR_ELWIZ");
  // The expected old name is the class name after "Corvane::": "Corvane::ZR_ELWIZ_option_group"
  // becomes "ZR_ELWIZ_option_group".
  std::string unqualified = std::string(className).substr(std::string("Corvane::").size());
  EXPECT_EQ(cls->oldNames, std::vector<std::string>{unqualified});
  EXPECT_EQ(cls->oldSchemas, (std::vector<std::string>{"Corvane::ZR_ELWIZ", "ZR_ELWIZ"}));
  // ASSERT on the count stops before the loop, so attributes[i] is never read beyond the
  // registered rows.
  ASSERT_EQ(cls->numAttributes, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const Corvane::OM::ClassAttributeStruct& a = cls->attributes[i];
    EXPECT_STREQ(a.name, rows[i].name);
    EXPECT_EQ(a.number, 0x80000000u + rows[i].number);
    EXPECT_EQ(a.type, rows[i].type);
    EXPECT_EQ(a.flags, rows[i].flags);
    EXPECT_EQ(a.elements, rows[i].elements);
  }
}

TEST(OptionRegistration, GroupAndStepRegisterTheirRows) {
  using namespace Corvane::OM;
  // These are the same 15 rows, in the same order, as in the registration table. Types 6, 3 and 0
  // there appear here as kReal, kInteger and kLogical.
  expectRows("Corvane::ZR_ELWIZ_option_group", 0x4e,
             {{"Shoulder_Room_W3", 0xd, kReal, 0x1, 0},
              {"Steering_Wheel_Center_Y_W7", 0xe, kReal, 0x1, 0},
              {"Angle", 0x11, kReal, 0x1, 0},
              {"Distance", 0x12, kReal, 0x1, 0},
              {"Clearance_Value", 0x14, kReal, 0x1, 4},
              {"ClearanceH41_Point", 0x17, kReal, 0x1, 3},
              {"ClearanceL38_Point", 0x18, kReal, 0x1, 3},
              {"ClearanceL39_Point", 0x19, kReal, 0x1, 3},
              {"ClearanceTwo_Value", 0x1a, kReal, 0x1, 3},
              {"Movement_Direction", 0x10, kInteger, 0x1, 0},
              {"ClearanceTwo_Position", 0x16, kInteger, 0x1, 3},
              {"Lean_OnOff", 0xc, kLogical, 0x1, 0},
              {"Head_Movement_OnOff", 0xf, kLogical, 0x1, 0},
              {"Clearance_Onoff", 0x13, kLogical, 0x1, 4},
              {"ClearanceTwo_Onoff", 0x15, kLogical, 0x1, 3}});
  // The option step stores no attributes, so its row list is empty and numAttributes must be 0.
  expectRows("Corvane::ZR_ELWIZ_option_step", 0x5a, {});
  EXPECT_EQ(host::findClass("Corvane::ZR_ELWIZ_option_group")->parentName, "Corvane::ZR_WIZ_step_group");
  EXPECT_EQ(host::findClass("Corvane::ZR_ELWIZ_option_step")->parentName, "Corvane::ZR_WIZ_design_step");
}

class OptionGroup : public ElwizOutputTest {};

// Every value is non-default and distinct, so a swapped or dropped argument shows up. The arrays
// have 4 and 3 entries, matching the Clearance_Onoff/Clearance_Value and ClearanceTwo rows'
// element counts.
TEST_F(OptionGroup, AccessorsKeepEveryValue) {
  build();
  options()->setOptionParameters(true, 1450.5, -380.25, true, 1, -30.0, 40.5);
  bool lean = false, move = false;
  double w3 = 0, w7 = 0, angle = 0, distance = 0;
  int direction = 0;
  options()->askOptionParameters(&lean, &w3, &w7, &move, &direction, &angle, &distance);
  EXPECT_TRUE(lean);
  EXPECT_EQ(w3, 1450.5);
  EXPECT_EQ(w7, -380.25);
  EXPECT_TRUE(move);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(angle, -30.0);
  EXPECT_EQ(distance, 40.5);

  const bool on[4] = {true, false, true, false};
  const double values[4] = {1.5, 2.5, 3.5, 4.5};
  options()->setClearanceParameters(on, values);
  bool onOut[4];
  double valuesOut[4];
  options()->askClearanceParameters(onOut, valuesOut);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(onOut[i], on[i]) << i;
    EXPECT_EQ(valuesOut[i], values[i]) << i;
  }

  const bool on2[3] = {false, true, true};
  const int position[3] = {1, 2, 0};
  const double h41[3] = {1, 2, 3}, l38[3] = {4, 5, 6}, l39[3] = {7, 8, 9}, v2[3] = {10, 11, 12};
  options()->setClearanceTwoParameters(on2, position, h41, l38, l39, v2);
  bool on2Out[3];
  int positionOut[3];
  double h41Out[3], l38Out[3], l39Out[3], v2Out[3];
  options()->askClearanceTwoParameters(on2Out, positionOut, h41Out, l38Out, l39Out, v2Out);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(on2Out[i], on2[i]);
    EXPECT_EQ(positionOut[i], position[i]);
    EXPECT_EQ(h41Out[i], h41[i]);
    EXPECT_EQ(l38Out[i], l38[i]);
    EXPECT_EQ(l39Out[i], l39[i]);
    EXPECT_EQ(v2Out[i], v2[i]);
  }
  // The stored form names each value.
  json stored = host::objectToJson(options());
  // The stored JSON must carry the attribute names. The old-names test below depends on loading by
  // those names.
  EXPECT_EQ(stored.dump().find("ClearanceL38_Point") != std::string::npos, true);
}

TEST_F(OptionGroup, StoredUnderOldNamesLoadsAsCurrentClass) {
  build();
  options()->setOptionParameters(true, 1500.0, -400.0, false, 0, 10.0, 20.0);
  json stored = host::objectToJson(options());
  // Rewrites the stored class and schema to their unqualified old forms. Loading must still give
  // the current class and keep W3 at 1500.
  stored["class"] = "ZR_ELWIZ_option_group";
  stored["schema"] = "ZR_ELWIZ";
  Corvane::OM::Object* loaded = host::objectFromJson(stored);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->askClassId(), Corvane::ZR_ELWIZ_option_groupClassId);
  EXPECT_EQ(OM_ask_real(loaded, ZR_ELWIZ_option_group::Shoulder_Room_W3AttId), 1500.0);
  OM_delete_object(loaded);
}

// Availability: (standard, head option, checked parameter steps) -> result.
struct AvailabilityCase {
  // Label shown by SCOPED_TRACE; it names the standard as oct85 (2), sep02 (0) or jun97 (1).
  const char* id;
  int standard;
  int head;
  // Step indices in group 3 whose result is set true before availability is asked.
  std::vector<int> checked;
  bool expected;
};

// Each case rebuilds the app from a reset session and deletes it afterwards, so no result set in
// one case survives. Under oct85, step 0 or 2 makes the group available, but 1 or 4 alone does
// not. Under sep02, head 1 and step 4 or 5 are needed.
TEST_F(OptionGroup, AvailabilityFollowsStandardHeadAndCheckedPages) {
  const AvailabilityCase cases[] = {
      {"oct85 nothing checked", 2, 0, {}, false},
      {"oct85 class A checked", 2, 0, {0}, true},
      {"oct85 class B page 2", 2, 0, {2}, true},
      {"oct85 class B page 1 only", 2, 0, {1}, false},
      {"oct85 2002 page only", 2, 0, {4}, false},
      {"sep02 no head", 0, 0, {0, 2, 4, 5}, false},
      {"sep02 head, nothing checked", 0, 1, {}, false},
      {"sep02 head, adjustable page", 0, 1, {4}, true},
      {"sep02 head, fixed page", 0, 1, {5}, true},
      {"jun97 head, class A", 1, 1, {0}, true},
      {"jun97 head, class B page 2", 1, 1, {2}, true},
      {"jun97 head, first 2002 page only", 1, 1, {3}, false},
  };
  for (const AvailabilityCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    build();
    setStandard(c.standard, 1, c.head, 0);
    for (int s : c.checked) app->askStep(3, s)->setResult(true);
    EXPECT_EQ(options()->isAvailable(), c.expected);
    OM_delete_object(app);
    app = nullptr;
  }
}

// For all three standards there is one Edit action into group 4. It opens step 0 under standard 2
// (oct85) and step 1 otherwise.
TEST_F(OptionGroup, EditActionOpensOptionsForOct85ElseHeadClearance) {
  for (int standard : {0, 1, 2}) {
    SCOPED_TRACE(standard);
    host::resetSession();
    build();
    setStandard(standard, 1, 1, 0);
    EXPECT_EQ(options()->askNumMb3Actions(), 1);
    ZR_ELWIZ_jump_s jump = editJump(options());
    EXPECT_EQ(jump.group, 4);
    EXPECT_EQ(jump.step, standard == 2 ? 0 : 1);
    OM_delete_object(app);
    app = nullptr;
  }
}

// Each step's result is set true first, so a false after apply shows that apply ran the check and
// cleared it. Steps 1 and 2 share the Head Clearance message.
TEST_F(OptionGroup, ApplyChecksTheCurrentStepOfTheGroup) {
  build();
  // A step never shown fails its check with its own message.
  const struct {
    int step;
    const char* message;
  } cases[] = {{0, "No parameters entered for the  85 Option Step."},
               {1, "No parameters entered for the Head Clearance Step."},
               {2, "No parameters entered for the Head Clearance Step."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    app->setCurrentStepAt(4, c.step);
    app->askStep(4, c.step)->setResult(true);
    ok("Input Validation");
    options()->apply();
    EXPECT_FALSE(app->askStep(4, c.step)->askResult());
    EXPECT_EQ(messages().back(), Lines{c.message});
    // Once it holds acceptable values the same apply sets the result.
    app->askStep(4, c.step)->setStatus(true);
    options()->apply();
    EXPECT_TRUE(app->askStep(4, c.step)->askResult());
  }
  // A current step of another group: nothing is checked.
  app->setCurrentStepAt(3, 0);
  std::size_t before = messages().size();
  options()->apply();
  EXPECT_EQ(messages().size(), before);
}

// ---------------------------------------------------------------------------
// The options step's dialog.

class OptionStep : public ElwizOutputTest {
 protected:
  // Standard 2 is the oct85 case, and units 0 is millimetres, 1 inches. setClass(0, 0) selects the
  // class whose W20 comes from group 3 step 0.
  void buildOct85(int units = 0) {
    build(units);
    setStandard(2, 1, 0, 0);
    setClass(0, 0);
  }
};

TEST_F(OptionStep, DialogHasItsItemsInOrder) {
  buildOct85();
  answer("Options", nullptr, "next");
  EXPECT_EQ(optionStep()->uiMain(), MT_NEXT);
  json items = lastItems("Options");
  // Thirteen items. Labels are matched by their text and all other kinds by their name. "#2" tells
  // the W3 field apart from the slider, which carries the same name.
  ASSERT_EQ(items.size(), 13u);
  const struct {
    int item;
    const char* kind;
    const char* text;
  } expected[] = {
      {0, "label", "This step allows you to define the optional eyellipse parameters."},
      {1, "separator", nullptr},
      {2, "toggle", "Lean (not part of SAE)"},
      {3, "label", "Shoulder Room - W3"},
      {4, "slider", "Shoulder Room - W3"},
      {5, "real", "Shoulder Room - W3#2"},
      {6, "real", "Y Coordinate of Steering Wheel Center - W7"},
      {7, "toggle", "Head Movement (not part of SAE)"},
      {8, "option", "Direction"},
      {9, "label", "Angle"},
      {10, "slider", "Angle"},
      {11, "label", "Distance"},
      {12, "slider", "Distance"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.item);
    EXPECT_EQ(items[e.item]["kind"], e.kind);
    if (e.text && std::string(e.kind) == "label") {
      EXPECT_EQ(items[e.item]["text"], e.text);
    }
    if (e.text && std::string(e.kind) != "label") {
      EXPECT_EQ(items[e.item]["name"], e.text);
    }
  }
  // The Direction menu's choices are in index order: the first-visit default "1" shows Right, and
  // the stored direction after choosing Left is 0.
  EXPECT_EQ(items[8]["choices"], json({"Left", "Right"}));
  EXPECT_EQ(host::session().prompt, "Define optional parameters for the eyellipse");
  EXPECT_EQ(app->askCurrentDialogData() != nullptr, true);
}

TEST_F(OptionStep, FirstVisitShowsDefaultsLaterVisitsTheStoredValues) {
  // Defaults must be set before build so that the first visit can read them. Lean "1" and head
  // movement "0" decide which items start sensitive.
  host::session().customerDefaults["ZR_EL_LEAN"] = "1";
  host::session().customerDefaults["ZR_EL_HEAD_MOVEMENT"] = "0";
  host::session().customerDefaults["ZR_EL_MOVE_DIR"] = "1";
  host::session().customerDefaults["ZR_EL_ANGLE"] = "45";
  host::session().customerDefaults["ZR_EL_DISTANCE_MU"] = "60";
  buildOct85();
  const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  answer("Options", nullptr, "next");
  optionStep()->uiMain();
  json first = lastItems("Options");
  EXPECT_EQ(first[2]["value"], true);
  // The W3 slider and field both show the default record's shoulder room.
  EXPECT_EQ(first[4]["value"], rec->shoulder_room);
  EXPECT_EQ(first[5]["value"], rec->shoulder_room);
  EXPECT_EQ(first[6]["value"], rec->steering_center_y);
  EXPECT_EQ(first[7]["value"], false);
  EXPECT_EQ(first[8]["value"], "Right");
  EXPECT_EQ(first[10]["value"], 45.0);
  EXPECT_EQ(first[12]["value"], 60.0);
  // Lean on: its items are available; head movement off: its are not.
  for (int i = 3; i <= 6; ++i) EXPECT_TRUE(sensitive(first[i])) << i;
  for (int i = 8; i <= 12; ++i) EXPECT_FALSE(sensitive(first[i])) << i;
  EXPECT_TRUE(optionStep()->askStatus());
  EXPECT_TRUE(options()->askReadyForApply());

  // Second visit: the values the user left, not the defaults.
  answer("Options",
         {{"Head Movement (not part of SAE)", true},
          {"Direction", "Left"},
          {"Angle", -60},
          {"Distance", 12.5},
          {"Shoulder Room - W3#2", 1600},
          {"Y Coordinate of Steering Wheel Center - W7", -420}},
         "next");
  optionStep()->uiMain();
  answer("Options", nullptr, "back");
  EXPECT_EQ(optionStep()->uiMain(), MT_BACK);
  json second = lastItems("Options");
  EXPECT_EQ(second[5]["value"], 1600.0);
  // The slider follows the field's 1600 on the return visit.
  EXPECT_EQ(second[4]["value"], 1600.0);
  EXPECT_EQ(second[6]["value"], -420.0);
  EXPECT_EQ(second[7]["value"], true);
  EXPECT_EQ(second[8]["value"], "Left");
  EXPECT_EQ(second[10]["value"], -60.0);
  EXPECT_EQ(second[12]["value"], 12.5);
  for (int i = 8; i <= 12; ++i) EXPECT_TRUE(sensitive(second[i])) << i;
  bool lean = false, move = false;
  double w3 = 0, w7 = 0, angle = 0, distance = 0;
  int direction = -1;
  options()->askOptionParameters(&lean, &w3, &w7, &move, &direction, &angle, &distance);
  EXPECT_TRUE(lean);
  EXPECT_EQ(w3, 1600.0);
  EXPECT_EQ(w7, -420.0);
  EXPECT_TRUE(move);
  EXPECT_EQ(direction, 0);
  EXPECT_EQ(angle, -60.0);
  EXPECT_EQ(distance, 12.5);
}

TEST_F(OptionStep, TogglesSwitchTheirItems) {
  buildOct85();
  // A first answer that only flips both toggles. The next showing then has lean's items 3–6 greyed
  // and head movement's items 8–12 available, the reverse of the defaults used above.
  answer("Options", {{"Lean (not part of SAE)", false}, {"Head Movement (not part of SAE)", true}}, nullptr);
  answer("Options", nullptr, "next");
  optionStep()->uiMain();
  json items = lastItems("Options");
  for (int i = 3; i <= 6; ++i) EXPECT_FALSE(sensitive(items[i])) << i;
  for (int i = 8; i <= 12; ++i) EXPECT_TRUE(sensitive(items[i])) << i;
}

// The sliders' limits by units: the value at the limit is taken, beyond it
// the slider refuses it.
TEST_F(OptionStep, SliderLimitsFollowThePartUnits) {
  const struct {
    int units;
    const char* slider;
    double inside;
    double beyond;
  } cases[] = {
      {0, "Shoulder Room - W3", 1900.0, 1900.5}, {0, "Shoulder Room - W3", 1200.0, 1199.5},
      {1, "Shoulder Room - W3", 74.803, 74.81},  {1, "Shoulder Room - W3", 47.244, 47.2},
      {0, "Distance", 76.2, 76.3},               {1, "Distance", 3.0, 3.01},
      {0, "Distance", 0.0, -0.1},                {1, "Angle", -90.0, -90.5},
      {0, "Angle", 90.0, 90.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.slider) + (c.units ? " inch" : " mm") + " " + std::to_string(c.beyond));
    host::resetSession();
    buildOct85(c.units);
    answer("Options", {{"Lean (not part of SAE)", true}, {"Head Movement (not part of SAE)", true}}, nullptr);
    answer("Options", {{c.slider, c.inside}}, nullptr);
    answer("Options", {{c.slider, c.beyond}}, "next");
    // The beyond value is refused while the answer is applied, so uiMain throws instead of
    // returning.
    EXPECT_THROW(optionStep()->uiMain(), host::ScriptError);
    // Drops answers left unused by the throw, so the next case starts with an empty queue.
    host::user().clear();
    OM_delete_object(app);
    app = nullptr;
  }
}

// What the user reads on the sliders: the texts at their ends and the
// decimals they show, by the part's units; the angle slider has neither.
TEST_F(OptionStep, SlidersShowTheirEndsAndDecimalsByUnits) {
  const struct {
    int units;
    json w3Ends;
    int w3Decimals;
    json distanceEnds;
    int distanceDecimals;
  } cases[] = {
      {0, {"1200.0", "1900.0"}, 1, {"0.0", "76.2"}, 1},
      {1, {"47.244", "74.803"}, 3, {"0.0", "3.0"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units ? "inch" : "mm");
    host::resetSession();
    buildOct85(c.units);
    answer("Options", nullptr, "next");
    EXPECT_EQ(optionStep()->uiMain(), MT_NEXT);
    json items = lastItems("Options");
    EXPECT_EQ(items[4]["ends"], c.w3Ends);
    EXPECT_EQ(items[4]["decimals"], c.w3Decimals);
    EXPECT_EQ(items[12]["ends"], c.distanceEnds);
    EXPECT_EQ(items[12]["decimals"], c.distanceDecimals);
    EXPECT_FALSE(items[10].contains("ends"));
    EXPECT_FALSE(items[10].contains("decimals"));
    OM_delete_object(app);
    app = nullptr;
  }
}

// Four showings follow three answers and a Next. Showing 1 has the field matching the slider's
// 1500. Showing 2 has the slider matching the field's 1750. Showing 3 has the field at 2000,
// outside the range, while the slider keeps 1750.
TEST_F(OptionStep, ShoulderRoomFieldAndSliderShowOneValue) {
  buildOct85();
  answer("Options", {{"Lean (not part of SAE)", true}, {"Shoulder Room - W3", 1500}}, nullptr);
  answer("Options", {{"Shoulder Room - W3#2", 1750}}, nullptr);
  // Out of range typed into the field: the slider keeps its value, and a
  // change (not an activation) shows no message.
  answer("Options", {{"Shoulder Room - W3#2", 2000}}, nullptr);
  answer("Options", nullptr, "next");
  optionStep()->uiMain();
  std::vector<json> shown = events("dialog");
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1]["items"][5]["value"], 1500.0);  // field follows the slider
  EXPECT_EQ(shown[2]["items"][4]["value"], 1750.0);  // slider follows the field
  EXPECT_EQ(shown[3]["items"][4]["value"], 1750.0);
  EXPECT_EQ(shown[3]["items"][5]["value"], 2000.0);
  // Typing out of range into the field raises no message at change time. The refusal comes only
  // from the check.
  EXPECT_TRUE(messages().empty());
  // The field's value is what is stored.
  bool lean, move;
  double w3, w7, angle, distance;
  int direction;
  options()->askOptionParameters(&lean, &w3, &w7, &move, &direction, &angle, &distance);
  // The field's 2000, not the slider's 1750, is what gets stored.
  EXPECT_EQ(w3, 2000.0);
}

// ---------------------------------------------------------------------------
// The options step's check.

class OptionCheck : public OptionStep {
 protected:
  // An OCT1985 run of a class with W20 on its page, lean on, W3 and W7.
  void prepare(int units, int vehicleClass, const char* w20, double w3, double w7, bool lean = true) {
    // Only a W20 on the class's own page is read: class 0 writes it to step (3,0) and any other
    // class to step (3,1). L31, H70 and L40 are fixed text.
    buildOct85(units);
    setClass(vehicleClass, 0);
    char l31[] = "3000", h70[] = "600", l40[] = "25";
    char w20Text[133];
    // The setters take non-const char*, so W20 is copied into a writable 133-char buffer.
    std::snprintf(w20Text, sizeof w20Text, "%s", w20);
    if (vehicleClass == 0)
      step<Corvane::ZR_ELWIZ_para_class_a_step>(3, 0)->setparaclassaParameters(l31, w20Text, h70, l40, 0, 0);
    else
      step<Corvane::ZR_ELWIZ_para_class_b1_step>(3, 1)->setparaclassb1Parameters(l31, w20Text, h70, l40, 0, 0);
    options()->setOptionParameters(lean, w3, w7, false, 0, 0.0, 0.0);
    // Marks the step as visited, so the "No parameters entered" rule does not refuse it before the
    // value rules are reached.
    optionStep()->setStatus(true);
  }
  // Runs the check, answering one message when one is expected.
  bool check(bool expectMessage) {
    // One OK is queued only when a refusal message is expected.
    if (expectMessage) ok("Input Validation");
    return optionStep()->check_input(true);
  }
};

TEST_F(OptionCheck, StepNeverShownIsRefused) {
  buildOct85();
  ok("Input Validation");
  EXPECT_FALSE(optionStep()->check_input(true));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], Lines{"No parameters entered for the  85 Option Step."});
  EXPECT_EQ(events("message")[0]["message"], "Input Validation");
}

// The inch range text shows W3's limits to four decimals: 1200/25.4 ≈ 47.2441 and 1900/25.4 ≈
// 74.8031.
const Lines kW3MetricLines = {"Shoulder Room - W3:", "The entered value is outside the allowed range.",
                              "The Shoulder Room must be in the range 1200-1900 mm."};
const Lines kW3InchLines = {"Shoulder Room - W3:", "The entered value is outside the allowed range.",
                            "The Shoulder Room must be in the range 47.2441-74.8031 inch."};
const Lines kHalfLines = {"Y Coordinate of Steering Wheel Center - W7:",
                          "The entered value is outside the allowed range.",
                          "The absolute value of W7 must be less than half of the\nabsolute value of shoulder room "
                          "(W3)."};
const Lines kSignLines = {"Y Coordinate of Steering Wheel Center - W7:",
                          "The entered value is outside the allowed range.",
                          "W7 and W20 must both the positive, or both negative."};

// %f prints six decimals. For W20 −370 and W3 1400 the limit is (370 − 105)/0.85 = 311.764705...,
// shown as "311.764706".
Lines limitLines(double limit) {
  char line[133];
  std::snprintf(line, sizeof line, "Enter a value whose absolute value larger than %f", limit);
  return {"Y Coordinate of Steering Wheel Center - W7:", "The entered value is outside the allowed range.", line,
          "This limit value is calculated as follows:", "|W7|>(|W20|-0.075*W3)/0.85"};
}

struct CheckCase {
  const char* id;
  int units;
  int vehicleClass;
  const char* w20;
  double w3;
  double w7;
  bool lean;
  Lines message;  // empty: accepted
};

TEST_F(OptionCheck, RulesInOrderWithTheirMessages) {
  // W20 -370, W3 1400: limit (370 - 105) / 0.85 = 311.7647...
  const double limit1400 = (370.0 - 0.075 * 1400.0) * 1.1764705882352942;
  // The inch bounds are the millimetre bounds divided by 25.4.
  const double lo = 1200.0 / 25.4, hi = 1900.0 / 25.4;
  // The rules are met in this order: W3's range, then |W7| ≤ |W3|/2, then |W7| above the limit,
  // then W7 and W20 sharing a sign. For example, W7 = 400 passes half (700) and the limit
  // (311.76), so only the sign rule refuses it. W3 may fall below 1200 by 0.5e-10 but not by 1e-9.
  // W20 "-300-70" is evaluated to −370.
  const CheckCase cases[] = {
      {"lean off accepts anything", 0, 0, "-370", 5000.0, 99999.0, false, {}},
      {"w3 at lower bound", 0, 0, "-370", 1200.0, -500.0, true, {}},
      {"w3 within tolerance below", 0, 0, "-370", 1200.0 - 0.5e-10, -500.0, true, {}},
      {"w3 beyond lower bound", 0, 0, "-370", 1200.0 - 1e-9, -500.0, true, kW3MetricLines},
      {"w3 at upper bound", 0, 0, "-370", 1900.0, -500.0, true, {}},
      {"w3 beyond upper bound", 0, 0, "-370", 1900.0 + 1e-9, -500.0, true, kW3MetricLines},
      {"inch w3 at lower bound", 1, 0, "-14.5", lo, -20.0, true, {}},
      {"inch w3 at upper bound", 1, 0, "-14.5", hi, -20.0, true, {}},
      {"inch w3 beyond lower bound", 1, 0, "-14.5", lo - 1e-9, -20.0, true, kW3InchLines},
      {"inch w3 beyond upper bound", 1, 0, "-14.5", hi + 1e-9, -20.0, true, kW3InchLines},
      {"w7 at half of w3", 0, 0, "-370", 1400.0, -700.0, true, {}},
      {"w7 beyond half of w3", 0, 0, "-370", 1400.0, -700.0 - 1e-9, true, kHalfLines},
      {"w7 at the limit", 0, 0, "-370", 1400.0, -limit1400, true, {}},
      {"w7 below the limit", 0, 0, "-370", 1400.0, -(limit1400 - 1e-9), true, limitLines(limit1400)},
      {"w7 zero fails the limit", 0, 0, "-370", 1400.0, 0.0, true, limitLines(limit1400)},
      {"w7 sign differs from w20", 0, 0, "-370", 1400.0, 400.0, true, kSignLines},
      {"both positive", 0, 0, "370", 1400.0, 400.0, true, {}},
      {"class B page gives w20", 0, 1, "370", 1400.0, -400.0, true, kSignLines},
      {"w20 as an expression", 0, 0, "-300-70", 1400.0, 400.0, true, kSignLines},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    prepare(c.units, c.vehicleClass, c.w20, c.w3, c.w7, c.lean);
    bool refused = !c.message.empty();
    EXPECT_EQ(check(refused), !refused);
    if (refused) {
      ASSERT_EQ(messages().size(), 1u);
      EXPECT_EQ(messages()[0], c.message);
    } else {
      EXPECT_TRUE(messages().empty());
    }
    OM_delete_object(app);
    app = nullptr;
  }
}

// A refused value keeps the user on the step: apply leaves the result false.
TEST_F(OptionCheck, ApplyAfterAnInvalidDialogLeavesResultFalse) {
  // These values pass every rule: 400 ≤ 700 and 400 > 311.76, with both W7 and W20 negative. So
  // only the W3 of 1100 typed in the dialog causes the refusal.
  prepare(0, 0, "-370", 1400.0, -400.0);
  app->setCurrentStepAt(4, 0);
  answer("Options", {{"Shoulder Room - W3#2", 1100}}, "next");
  optionStep()->uiMain();
  ok("Input Validation");
  // Apply checks the current step (4, 0) and reports the W3 range in millimetres.
  options()->apply();
  EXPECT_FALSE(optionStep()->askResult());
  EXPECT_EQ(messages().back(), kW3MetricLines);
}

}  // namespace option_test
