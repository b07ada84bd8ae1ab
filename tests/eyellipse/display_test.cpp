// Tests of the "Output & Display" group and its two steps: the stored
// run-time arrays and their accessors, availability and the navigator
// action, the eyellipse display step (rows, defaults, OCT1985 surfaces, the
// SAE point sections, Finish or Next) and the head contour and EEC display
// step (rows available by options and clearances), and both layer checks.
#include <gtest/gtest.h>

#include <string>

#include "eyellipse/zr_elwiz_display.h"
#include "eyellipse/zr_elwiz_headp_display.h"
#include "host/internal/om.h"
#include "host/memory.h"
#include "tests/eyellipse/elwiz_output_fixture.h"

namespace display_test {

using namespace elwiz_test;
using Corvane::ZR_ELWIZ_display_group;

TEST(DisplayRegistration, GroupHoldsThreeRuntimeArraysAndStepsNone) {
  const Corvane::OM::ClassRegistrant* group = host::findClass("Corvane::ZR_ELWIZ_display_group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->classNumber, 0x8000004fu);
  EXPECT_EQ(group->parentName, "Corvane::ZR_WIZ_step_group");
  const char* names[] = {"DisplayOutput_OnOff", "DisplayOutput_Layer", "DisplayOutput_Color"};
  ASSERT_EQ(group->numAttributes, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(group->attributes[i].name, names[i]);
    // Attribute numbers run consecutively from the first, so OnOff is 0x8000001b, Layer 0x8000001c
    // and Color 0x8000001d, and each is an integer array with the same flags and element count.
    EXPECT_EQ(group->attributes[i].number, 0x8000001bu + i);
    EXPECT_EQ(group->attributes[i].type, Corvane::OM::kInteger);
    EXPECT_EQ(group->attributes[i].flags, 0x201u);
    EXPECT_EQ(group->attributes[i].elements, 0xFFFFFFFFu);
  }
  // Each step class is paired with its expected class number; the two numbers are consecutive,
  // 0x8000005d and 0x8000005e.
  const struct {
    const char* name;
    unsigned int number;
  } steps[] = {{"Corvane::ZR_ELWIZ_display_step", 0x8000005d}, {"Corvane::ZR_ELWIZ_headp_display_step", 0x8000005e}};
  for (const auto& s : steps) {
    const Corvane::OM::ClassRegistrant* cls = host::findClass(s.name);
    ASSERT_NE(cls, nullptr) << s.name;
    EXPECT_EQ(cls->classNumber, s.number);
    // The steps register no attributes of their own; the values they show and store are read back
    // in the other tests through the group's three arrays.
    EXPECT_EQ(cls->numAttributes, 0);
    EXPECT_EQ(cls->parentName, "Corvane::ZR_WIZ_design_step");
  }
}

// Adds to the output fixture a helper that reads one entity's three stored values in a single
// call.
class Display : public ElwizOutputTest {
 protected:
  struct Values {
    int visible, layer, color;
  };
  // Value-initialising the struct zeroes all three fields before askDisplayOptions overwrites them
  // for the given entity.
  Values ask(int entity) {
    Values v{};
    display()->askDisplayOptions(entity, &v.visible, &v.layer, &v.color);
    return v;
  }
};

// Before any store the arrays have length zero and every entity reads -1; the first
// setDisplayOptions grows all three arrays to 24 elements at once.
TEST_F(Display, ArraysEmptyUntilTheFirstStoreThenTwentyFour) {
  build();
  EXPECT_EQ(OM_ask_array_length(display(), ZR_ELWIZ_display_group::DisplayOutput_OnOffAttId), 0);
  for (int e = 0; e < 24; ++e) {
    Values v = ask(e);
    EXPECT_EQ(v.visible, -1) << e;
    EXPECT_EQ(v.layer, -1) << e;
    EXPECT_EQ(v.color, -1) << e;
  }
  // Storing entity 7 alone sizes every array, not just the one that received a value.
  display()->setDisplayOptions(7, 1, 12, 5);
  for (const auto* id : {&ZR_ELWIZ_display_group::DisplayOutput_OnOffAttId,
                         &ZR_ELWIZ_display_group::DisplayOutput_LayerAttId,
                         &ZR_ELWIZ_display_group::DisplayOutput_ColorAttId})
    EXPECT_EQ(OM_ask_array_length(display(), *id), 24);
  Values v = ask(7);
  EXPECT_EQ(v.visible, 1);
  EXPECT_EQ(v.layer, 12);
  EXPECT_EQ(v.color, 5);
  // Entity 6 was never stored but reads 0, not -1: growing the arrays fills the new elements with
  // zero.
  EXPECT_EQ(ask(6).layer, 0);
  // A negative value leaves its element as it was.
  display()->setDisplayOptions(7, 0, -1, 9);
  v = ask(7);
  EXPECT_EQ(v.visible, 0);
  EXPECT_EQ(v.layer, 12);
  EXPECT_EQ(v.color, 9);
  // Traced: visible stays 0 and color stays 9 from the previous store because both arguments are
  // -1, while layer moves from 12 to 30.
  display()->setDisplayOptions(7, -1, 30, -1);
  v = ask(7);
  EXPECT_EQ(v.visible, 0);
  EXPECT_EQ(v.layer, 30);
  EXPECT_EQ(v.color, 9);
  // Beyond the arrays: -1 for each value; absent outputs are allowed.
  v = ask(24);
  EXPECT_EQ(v.visible, -1);
  EXPECT_EQ(v.layer, -1);
  EXPECT_EQ(v.color, -1);
  int layer = 0;
  // Null output pointers are skipped, so a caller can read just the layer.
  display()->askDisplayOptions(7, nullptr, &layer, nullptr);
  EXPECT_EQ(layer, 30);
}

// Availability: (eye, head, EEC, standard, checked steps as (group, step)).
TEST_F(Display, AvailabilityFollowsOptionsAndCheckedSteps) {
  // Note that setStandard takes (standard, eye, head, eec) while the table lists eye, head, eec,
  // standard. The cases show the display group available with nothing chosen once any step is
  // checked, but only after the page matching the chosen options; for OCT1985 a checked group 4
  // step 0 is needed and group 3 page 0 alone is not enough.
  const struct {
    const char* id;
    int eye, head, eec, standard;
    std::vector<std::pair<int, int>> checked;
    bool expected;
  } cases[] = {
      {"EEC only, class B page 1 checked", 0, 0, 1, 0, {{3, 1}}, true},
      {"EEC only, page 1 not checked", 0, 0, 1, 0, {{3, 0}, {4, 2}}, false},
      {"head, clearance two checked", 0, 1, 0, 0, {{4, 2}}, true},
      {"head, parameter pages only", 1, 1, 0, 0, {{3, 0}, {3, 4}}, false},
      {"eye, OCT1985, options checked", 1, 0, 0, 2, {{4, 0}}, true},
      {"eye, OCT1985, pages only", 1, 0, 0, 2, {{3, 0}}, false},
      {"eye, SEP2002 adjustable page", 1, 0, 0, 0, {{3, 4}}, true},
      {"eye, SEP2002 fixed page", 1, 0, 1, 0, {{3, 5}}, true},
      {"eye, JUN1997 class B page 2", 1, 0, 0, 1, {{3, 2}}, true},
      {"eye, first SEP2002 page only", 1, 0, 0, 0, {{3, 3}}, false},
      {"nothing chosen", 0, 0, 0, 0, {{3, 0}}, true},
      {"nothing chosen, nothing checked", 0, 0, 0, 0, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case rebuilds from a fresh session so steps checked in an earlier case cannot make a
    // later one available.
    host::resetSession();
    build();
    setStandard(c.standard, c.eye, c.head, c.eec);
    // Marking a step's result true is what counts as checked here; the status flag is not touched.
    for (const auto& s : c.checked) app->askStep(s.first, s.second)->setResult(true);
    EXPECT_EQ(display()->isAvailable(), c.expected);
    OM_delete_object(app);
    app = nullptr;
  }
}

// With head and EEC switched on the group offers exactly one MB3 action; its jump always targets
// group 5, landing on step 0 (eyellipse display) when the eyellipse is on and on step 1 (head
// display) when it is off.
TEST_F(Display, EditActionOpensEyellipseDisplayOnlyWithTheEyellipse) {
  for (int eye : {0, 1}) {
    SCOPED_TRACE(eye);
    host::resetSession();
    build();
    setStandard(0, eye, 1, 1);
    EXPECT_EQ(display()->askNumMb3Actions(), 1);
    ZR_ELWIZ_jump_s jump = editJump(display());
    EXPECT_EQ(jump.group, 5);
    EXPECT_EQ(jump.step, eye == 1 ? 0 : 1);
    OM_delete_object(app);
    app = nullptr;
  }
}

// ---------------------------------------------------------------------------
// The eyellipse display step.

// Row items of the step and the entity each shows.
const int kEyeRows[14] = {7, 10, 13, 16, 26, 29, 32, 35, 45, 48, 51, 54, 61, 68};
// Pairs with kEyeRows by index: item 7 shows entity 0, item 26 entity 8, item 45 entity 4, item 61
// entity 13 and item 68 entity 12, so the left, right and middle eye sections cover entities 0-3,
// 8-11 and 4-7. Each row is a toggle followed by its layer and colour integers, hence the spacing
// of three.
const int kEyeEntities[14] = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 13, 12};

// Answering finish makes uiMain return MT_FINISH; the 72 items are an intro text and five
// sections, each a separator, a label, a group, its rows and an end_group.
TEST_F(Display, EyellipseDialogLaysOutItsSectionsAndRows) {
  build();
  answer("Output & Disaply", nullptr, "finish");
  EXPECT_EQ(displayStep()->uiMain(), MT_FINISH);
  json items = lastItems("Output & Disaply");
  ASSERT_EQ(items.size(), 72u);
  EXPECT_EQ(items[0]["text"], "This step allows you to define eyellipse display and output options.");
  const struct {
    int item;
    const char* kind;
    const char* text;
  } fixed[] = {{1, "separator", nullptr},  {2, "label", "Left Eye"},   {3, "group", nullptr},
               {4, "label", "Disp"},       {5, "label", "Layer"},      {6, "label", "Color"},
               {19, "end_group", nullptr}, {20, "separator", nullptr}, {21, "label", "Right Eye"},
               {22, "group", nullptr},     {38, "end_group", nullptr}, {39, "separator", nullptr},
               {40, "label", "Middle Eye"}, {41, "group", nullptr},    {57, "end_group", nullptr},
               {58, "separator", nullptr}, {59, "label", "SAE Eye Points"}, {60, "group", nullptr},
               {64, "end_group", nullptr}, {65, "separator", nullptr}, {66, "label", "SAE Pivot Points"},
               {67, "group", nullptr},     {71, "end_group", nullptr}};
  for (const auto& f : fixed) {
    SCOPED_TRACE(f.item);
    EXPECT_EQ(items[f.item]["kind"], f.kind);
    if (f.text) {
      EXPECT_EQ(items[f.item]["text"], f.text);
    }
  }
  // The twelve eye rows repeat the four toggle names per section; from the second section on a
  // suffix "#n" with n = r / 4 + 1 is added, e.g. r = 9 gives "Contour(2D)#3".
  const char* toggles[] = {"Surface(3D)", "Contour(2D)", "Axis", "Centroid"};
  for (int r = 0; r < 12; ++r) {
    SCOPED_TRACE(r);
    std::string name = toggles[r % 4];
    if (r >= 4) name += "#" + std::to_string(r / 4 + 1);
    EXPECT_EQ(items[kEyeRows[r]]["kind"], "toggle");
    EXPECT_EQ(items[kEyeRows[r]]["name"], name);
    EXPECT_EQ(items[kEyeRows[r] + 1]["kind"], "integer");
    EXPECT_EQ(items[kEyeRows[r] + 2]["kind"], "integer");
  }
  // The two SAE rows take their section label as the toggle name.
  EXPECT_EQ(items[61]["name"], "SAE Eye Points");
  EXPECT_EQ(items[68]["name"], "SAE Pivot Points");
  EXPECT_EQ(host::session().prompt, "Please set the display and output options");
}

// Customer defaults are placed in the session before build so the default parameter record already
// reflects them when the step is first shown.
TEST_F(Display, FirstVisitTakesTheDefaultsLaterVisitsTheStoredValues) {
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_EYE_LEFT_2D"] = "1";
  host::session().customerDefaults["ZR_EL_ENTITY_LAYER_EYE_LEFT_2D"] = "41";
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_EYE_PIVOT_POINTS"] = "1";
  build();
  const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  answer("Output & Disaply", nullptr, "finish");
  displayStep()->uiMain();
  json items = lastItems("Output & Disaply");
  for (int r = 0; r < 14; ++r) {
    SCOPED_TRACE(r);
    int e = kEyeEntities[r];
    EXPECT_EQ(items[kEyeRows[r]]["value"], rec->entity_visible[e] == 1);
    EXPECT_EQ(items[kEyeRows[r] + 1]["value"], rec->entity_layer[e]);
    EXPECT_EQ(items[kEyeRows[r] + 2]["value"], rec->entity_color[e]);
    // A row's layer and colour inputs are sensitive only while its entity's visibility is 1.
    EXPECT_EQ(sensitive(items[kEyeRows[r] + 1]), rec->entity_visible[e] == 1);
    EXPECT_EQ(sensitive(items[kEyeRows[r] + 2]), rec->entity_visible[e] == 1);
  }
  // Item 10 is the left eye contour row (entity 1), which the session defaults switched on with
  // layer 41.
  EXPECT_EQ(items[10]["value"], true);
  EXPECT_EQ(items[11]["value"], 41);
  // Closing stored all fourteen rows.
  for (int r = 0; r < 14; ++r) {
    int e = kEyeEntities[r];
    Values v = ask(e);
    EXPECT_EQ(v.layer, rec->entity_layer[e]) << e;
  }
  // Entity 14 still reads 0, the zero fill from growing the arrays, so this step writes only its
  // own fourteen entities.
  EXPECT_EQ(ask(14).layer, 0);  // the head display step's entities are not touched
  EXPECT_TRUE(displayStep()->askStatus());
  EXPECT_TRUE(display()->askReadyForApply());

  // Switching a row on makes its layer and colour available; the next
  // showing keeps what the user set.
  answer("Output & Disaply", {{"Axis#3", true}, {"Layer#11", 77}, {"Color#11", 8}}, "finish");
  displayStep()->uiMain();
  // The second showing has no answers queued, so the values it displays come from what the first
  // showing stored rather than from the defaults.
  answer("Output & Disaply", nullptr, "finish");
  displayStep()->uiMain();
  items = lastItems("Output & Disaply");
  EXPECT_EQ(items[51]["value"], true);
  EXPECT_EQ(items[52]["value"], 77);
  EXPECT_EQ(items[53]["value"], 8);
  EXPECT_TRUE(sensitive(items[52]));
  Values v = ask(6);
  EXPECT_EQ(v.visible, 1);
  EXPECT_EQ(v.layer, 77);
  EXPECT_EQ(v.color, 8);
}

// Standard 2 (OCT1985 in the cases below) hides all three items of each surface row at items 7, 26
// and 45, shows them unchecked and stores visibility 0 for entities 0, 8 and 4, although the
// defaults switched them on.
TEST_F(Display, Oct85HidesAndStoresTheSurfacesInvisible) {
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_EYE_LEFT_3D"] = "1";
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_EYE_CENTER_3D"] = "1";
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_EYE_RIGHT_3D"] = "1";
  build();
  setStandard(2, 1, 0, 0);
  answer("Output & Disaply", nullptr, "finish");
  displayStep()->uiMain();
  json items = lastItems("Output & Disaply");
  for (int item : {7, 26, 45}) {
    SCOPED_TRACE(item);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(visible(items[item + i]));
    EXPECT_EQ(items[item]["value"], false);
  }
  EXPECT_TRUE(visible(items[10]));
  for (int e : {0, 4, 8}) EXPECT_EQ(ask(e).visible, 0) << e;
}

// The SAE sections (items 58-71) are shown as a unit: per the cases only for standard 0 or 1 with
// class 0 and a seat value other than 2, and for SEP2002 only with percentile 0 or 5. Item 57, the
// middle eye end_group, stays visible in every case.
TEST_F(Display, SaePointSectionsOnlyForTheirStandardsClassAndSeat) {
  const struct {
    const char* id;
    int standard, vehicleClass, percentile, tl23;
    bool shown;
  } cases[] = {
      {"SEP2002 A tangent 95 adjustable", 0, 0, 0, 0, true},
      {"SEP2002 A both adjustable", 0, 0, 5, 1, true},
      {"SEP2002 A tangent 95 fixed", 0, 0, 0, 2, false},
      {"SEP2002 A inclusive 95", 0, 0, 2, 0, false},
      {"SEP2002 A tangent 99", 0, 0, 1, 0, false},
      {"SEP2002 class B", 0, 1, 0, 0, false},
      {"JUN1997 A adjustable", 1, 0, 0, 1, true},
      {"JUN1997 A fixed seat", 1, 0, 5, 2, false},
      {"OCT1985 A", 2, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    build();
    setStandard(c.standard, 1, 0, 0);
    setClass(c.vehicleClass, c.percentile);
    // The parameters are passed as writable char arrays; both the class A page and the SEP2002
    // page receive the case's seat value.
    char l31[] = "3000", w20[] = "-370", h70[] = "600", l40[] = "25";
    step<Corvane::ZR_ELWIZ_para_class_a_step>(3, 0)->setparaclassaParameters(l31, w20, h70, l40, c.tl23, 0);
    step<Corvane::ZR_ELWIZ_para_2002_step>(3, 3)->setpara2002Parameters(c.tl23, 0, l40, 0);
    answer("Output & Disaply", nullptr, "finish");
    displayStep()->uiMain();
    json items = lastItems("Output & Disaply");
    for (int i = 58; i <= 71; ++i) EXPECT_EQ(visible(items[i]), c.shown) << i;
    EXPECT_TRUE(visible(items[57]));
    OM_delete_object(app);
    app = nullptr;
  }
}

// With head or EEC points on, finish is not offered and the scripted finish makes uiMain throw,
// while next returns MT_NEXT; with the eyellipse alone the roles reverse.
TEST_F(Display, FinishOfferedOnlyWithoutHeadOrEecPoints) {
  const struct {
    int eye, head, eec;
    const char* refused;
    const char* taken;
  } cases[] = {{1, 0, 0, "next", "finish"}, {1, 1, 0, "finish", "next"}, {1, 0, 1, "finish", "next"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.head) + std::to_string(c.eec));
    host::resetSession();
    build();
    setStandard(0, c.eye, c.head, c.eec);
    answer("Output & Disaply", nullptr, c.refused);
    EXPECT_THROW(displayStep()->uiMain(), host::ScriptError);
    // The refused answer is still queued after the throw, so it is cleared before the accepted one
    // is queued.
    host::user().clear();
    answer("Output & Disaply", nullptr, c.taken);
    EXPECT_EQ(displayStep()->uiMain(), std::string(c.taken) == "next" ? MT_NEXT : MT_FINISH);
    OM_delete_object(app);
    app = nullptr;
  }
}

// Expected lines of the one validation message raised when a stored layer falls outside 1 to 256.
const Lines kLayerLines = {"layer:", "The entered value is outside the allowed range.",
                           "The layer must be entered a value between 1 and 256."};

// (entity, layer, visible) stored over otherwise valid rows -> accepted.
struct LayerCase {
  int entity;
  int layer;
  int visible;
  // True means check_input returns true with no message; false means one Input Validation message
  // with kLayerLines.
  bool accepted;
};

class DisplayCheck : public Display {
 protected:
  // Stores valid rows for the step's entities first to last, then the case's
  // row, and runs the step's check.
  void runLayerCases(const std::vector<LayerCase>& cases, int stepIndex, int first, int last) {
    // Filling the step's range with layer 1 first means only the case's row can fail. Setting the
    // step's status true gets past the never-shown refusal, and the OK answer is queued only when
    // a message is expected.
    for (const LayerCase& c : cases) {
      SCOPED_TRACE("entity " + std::to_string(c.entity) + " layer " + std::to_string(c.layer));
      host::resetSession();
      build();
      for (int e = first; e <= last; ++e) display()->setDisplayOptions(e, 1, 1, 1);
      display()->setDisplayOptions(c.entity, c.visible, c.layer, 1);
      app->askStep(5, stepIndex)->setStatus(true);
      if (!c.accepted) ok("Input Validation");
      // Step index 0 is checked through the eyellipse display step, any other index through the
      // head display step.
      bool result = stepIndex == 0 ? displayStep()->check_input(true) : headpStep()->check_input(true);
      EXPECT_EQ(result, c.accepted);
      if (c.accepted) {
        EXPECT_TRUE(messages().empty());
      } else {
        EXPECT_EQ(messages(), std::vector<Lines>{kLayerLines});
      }
      OM_delete_object(app);
      app = nullptr;
    }
  }
};

// Entity 5 shows that the range check applies to invisible rows too, and entity 14 with layer 0
// passes because this step only checks entities 0-13.
TEST_F(DisplayCheck, EyellipseLayersMustLieInOneTo256) {
  runLayerCases({{0, 0, 1, false},
                 {13, 257, 1, false},
                 {5, 0, 0, false},  // also an invisible row
                 {12, 1, 1, true},
                 {3, 256, 0, true},
                 {14, 0, 1, true}},  // not this step's entity
                0, 0, 13);
}

// Entities 14-23 belong to this step, so entity 13 with layer 0 is ignored here.
TEST_F(DisplayCheck, HeadContourLayersMustLieInOneTo256) {
  runLayerCases({{14, 0, 1, false},
                 {23, 257, 0, false},
                 {19, -5, 1, true},  // a negative layer is not stored: the row keeps layer 1
                 {20, 1, 1, true},
                 {21, 256, 1, true},
                 {13, 0, 1, true}},
                1, 14, 23);
}

// Nothing has been stored and no status set, so each step is refused with its own message and each
// needs its own OK answer.
TEST_F(DisplayCheck, StepsNeverShownAreRefusedWithTheirMessage) {
  build();
  ok("Input Validation");
  EXPECT_FALSE(displayStep()->check_input(true));
  ok("Input Validation");
  EXPECT_FALSE(headpStep()->check_input(true));
  EXPECT_EQ(messages(), (std::vector<Lines>{{"No parameters entered for the Eyellipse Display Step."},
                                            {"No parameters entered for the Head Contour/EEC Vision Points Display "
                                             "Step."}}));
}

// apply checks the group's current step and writes the outcome into that step's result. For step 1
// the arrays filled during the step 0 pass are still present, but the first apply is still refused
// because step 1's status has not yet been set.
TEST_F(DisplayCheck, ApplyChecksTheCurrentStep) {
  build();
  for (int s : {0, 1}) {
    SCOPED_TRACE(s);
    app->setCurrentStepAt(5, s);
    app->askStep(5, s)->setResult(true);
    ok("Input Validation");
    display()->apply();
    EXPECT_FALSE(app->askStep(5, s)->askResult());
    for (int e = 0; e < 24; ++e) display()->setDisplayOptions(e, 0, 3, 1);
    app->askStep(5, s)->setStatus(true);
    display()->apply();
    EXPECT_TRUE(app->askStep(5, s)->askResult());
  }
}

// ---------------------------------------------------------------------------
// The head contour and EEC vision points display step.

const int kHeadRows[10] = {7, 10, 13, 16, 26, 29, 32, 42, 45, 48};

// The head dialog has 52 items in three sections: head contour rows at items 7-16, head clearance
// rows at 26, 29 and 32, and EEC rows at 42, 45 and 48 after three labels at items 39-41.
TEST_F(Display, HeadDialogLaysOutItsRows) {
  build();
  setStandard(0, 0, 1, 1);
  answer("Output & Disaply", nullptr, "finish");
  EXPECT_EQ(headpStep()->uiMain(), MT_FINISH);
  json items = lastItems("Output & Disaply");
  ASSERT_EQ(items.size(), 52u);
  EXPECT_EQ(items[0]["text"], "This step allows you to define head contour display and output options.");
  EXPECT_EQ(items[2]["text"], "Head Contour");
  EXPECT_EQ(items[21]["text"], "Head Clearance");
  EXPECT_EQ(items[37]["text"], "EEC Vision Points");
  for (int i : {3, 22, 38}) EXPECT_EQ(items[i]["kind"], "group") << i;
  for (int i : {19, 35, 51}) EXPECT_EQ(items[i]["kind"], "end_group") << i;
  for (int i : {20, 36}) EXPECT_EQ(items[i]["kind"], "separator") << i;
  for (int i : {39, 40, 41}) EXPECT_EQ(items[i]["kind"], "label") << i;
  const char* names[10] = {"Surface(3D)",
                           "Contour(2D)",
                           "Axis",
                           "Centroid",
                           "Head Clearance(3D)(H35, W27, W35)",
                           "Head Clearance(2D)(H35, W27, W35, H41, L38, L39, H61)",
                           "Head Clearance Rear View Section(H35, W27, W35)",
                           "V Points",
                           "P Points",
                           "E Points"};
  // Row r of this step shows entity 14 + r, as the defaults test below relies on.
  for (int r = 0; r < 10; ++r) EXPECT_EQ(items[kHeadRows[r]]["name"], names[r]) << r;
}

// Which head clearance rows are available: (clearance switches W27, W35,
// H35, H61; H41, L38, L39) -> 3D, 2D and section rows.
TEST_F(Display, HeadClearanceRowsFollowTheSwitchedOnClearances) {
  // one holds the switches W27, W35, H35 and H61, and two holds H41, L38 and L39. Per the cases,
  // the 3D row needs W35 or H35, while any one switch tested, H61, L38, H41, W35 or H35, enables
  // both the 2D and section rows; e.g. H61 alone gives 3D off, 2D on, section on.
  const struct {
    const char* id;
    bool one[4];
    bool two[3];
    bool row3d, row2d, section;
  } cases[] = {
      {"none", {false, false, false, false}, {false, false, false}, false, false, false},
      {"H61 only", {false, false, false, true}, {false, false, false}, false, true, true},
      {"L38 only", {false, false, false, false}, {false, true, false}, false, true, true},
      {"H41 only", {false, false, false, false}, {true, false, false}, false, true, true},
      {"W35", {false, true, false, false}, {false, false, false}, true, true, true},
      {"H35", {false, false, true, false}, {false, false, false}, true, true, true},
  };
  // Only the switches vary between cases; the values, positions and origins are the same for all
  // of them.
  const double values[4] = {1, 1, 1, 1};
  const int position[3] = {0, 0, 0};
  const double origin[3] = {0, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    build();
    // Eyellipse and head are on and EEC is off, so the EEC rows serve as a control that stays
    // insensitive.
    setStandard(0, 1, 1, 0);
    options()->setClearanceParameters(c.one, values);
    options()->setClearanceTwoParameters(c.two, position, origin, origin, origin, values);
    answer("Output & Disaply", nullptr, "finish");
    headpStep()->uiMain();
    json items = lastItems("Output & Disaply");
    const bool expected[3] = {c.row3d, c.row2d, c.section};
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(sensitive(items[kHeadRows[4 + r]]), expected[r]) << "row " << r;
    // The head contour rows are available; EEC is off, so its rows are not.
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(sensitive(items[kHeadRows[r]])) << r;
    for (int r = 7; r < 10; ++r)
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(sensitive(items[kHeadRows[r] + i])) << r;
    OM_delete_object(app);
    app = nullptr;
  }
}

// With EEC alone, all three items of each head contour and clearance row are insensitive, while
// the EEC toggles are sensitive and their inputs follow each entity's default visibility.
TEST_F(Display, EecOnlyMakesTheHeadRowsUnavailable) {
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_EECP_V_POINTS"] = "1";
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_HEAD_ORG_2D"] = "1";
  build();
  setStandard(0, 0, 0, 1);
  answer("Output & Disaply", nullptr, "finish");
  headpStep()->uiMain();
  json items = lastItems("Output & Disaply");
  for (int r = 0; r < 7; ++r)
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(sensitive(items[kHeadRows[r] + i])) << r;
  for (int r = 7; r < 10; ++r) EXPECT_TRUE(sensitive(items[kHeadRows[r]])) << r;
  // V points visible: its layer and colour available; P and E hidden: not.
  EXPECT_TRUE(sensitive(items[kHeadRows[7] + 1]));
  EXPECT_FALSE(sensitive(items[kHeadRows[8] + 1]));
  // The head contour 2D row still shows the default value true even though the row is unavailable.
  EXPECT_EQ(items[kHeadRows[1]]["value"], true);
}

// The HEAD_TRANS_SECT default 88 lands on entity 20, row 6, the rear view section row; HEAD_ORG_3D
// switches on entity 14, row 0.
TEST_F(Display, HeadFirstVisitTakesTheDefaultsLaterVisitsTheStoredValues) {
  host::session().customerDefaults["ZR_EL_ENTITY_LAYER_HEAD_TRANS_SECT"] = "88";
  host::session().customerDefaults["ZR_EL_ENTITY_VIS_HEAD_ORG_3D"] = "1";
  build();
  setStandard(0, 0, 1, 1);
  const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  answer("Output & Disaply", nullptr, "finish");
  headpStep()->uiMain();
  json items = lastItems("Output & Disaply");
  for (int r = 0; r < 10; ++r) {
    SCOPED_TRACE(r);
    int e = 14 + r;
    EXPECT_EQ(items[kHeadRows[r]]["value"], rec->entity_visible[e] == 1);
    EXPECT_EQ(items[kHeadRows[r] + 1]["value"], rec->entity_layer[e]);
    EXPECT_EQ(items[kHeadRows[r] + 2]["value"], rec->entity_color[e]);
    // Stored on closing, unavailable rows included.
    EXPECT_EQ(ask(e).layer, rec->entity_layer[e]);
  }
  EXPECT_EQ(ask(20).layer, 88);
  // Entity 0 still reads the zero fill, so this step writes only entities 14-23.
  EXPECT_EQ(ask(0).layer, 0);  // the eyellipse display step's entities are not touched
  EXPECT_TRUE(headpStep()->askStatus());

  // Switching Surface(3D) off stores visibility 0 for entity 14 and makes its layer insensitive on
  // the next showing; Layer#8 is the eighth row's layer, V points at entity 21.
  answer("Output & Disaply", {{"Surface(3D)", false}, {"V Points", true}, {"Layer#8", 200}}, "finish");
  headpStep()->uiMain();
  answer("Output & Disaply", nullptr, "finish");
  headpStep()->uiMain();
  items = lastItems("Output & Disaply");
  EXPECT_EQ(items[kHeadRows[0]]["value"], false);
  EXPECT_FALSE(sensitive(items[kHeadRows[0] + 1]));
  EXPECT_EQ(items[kHeadRows[7]]["value"], true);
  EXPECT_EQ(items[kHeadRows[7] + 1]["value"], 200);
  EXPECT_EQ(ask(21).layer, 200);
  EXPECT_EQ(ask(14).visible, 0);
}

}  // namespace display_test
