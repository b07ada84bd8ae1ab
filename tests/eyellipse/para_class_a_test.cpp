// Tests of the vehicle-parameter group and the class A step of JUN1997 and
// OCT1985: the seat-track-travel lists and codes, first-visit values, the
// back-angle slider and range, point picking with its point-dialog
// fallback, the illustration, the driver-side question, the expression
// checks, and the group's apply, availability and navigator action.
#include "eyellipse/zr_elwiz_para_class_a.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "host/internal/display.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "tests/eyellipse/elwiz_test_util.h"

namespace para_class_a_test {

using json = nlohmann::ordered_json;
using elwiz_test::itemNamed;
using elwiz_test::labels;
using elwiz_test::shownItems;
using elwiz_test::titledMessages;

// Each test builds a fresh session, part and wizard app, takes the standard, class and parameter
// groups and their steps by group and index, and edits the default-parameter record the step reads
// on a first visit. A test queues the user's answers with host::user().add before calling the
// step, because uiMain and check_input take the answers from that queue while they run. Results
// are then read back from the session transcript, the shown dialog items, the titled messages and
// the step's stored parameters. Each test case clears the transcript so that message and dialog
// indexes count only what that case produced.
const char* kIntro[] = {"This step allows you to define the vehicle parameters.", ""};
const char* kL31 = "SgRP Length Coordinate (L31)";
const char* kW20 = "SgRP Width Coordinate (W20)";
const char* kH70 = "SgRP Height Coordinate (H70)";
const char* kSlider = "Back Angle (A40)";
const char* kA40 = "Back Angle (A40)#2";
const char* kTL23 = "Seat Track Travel (TL23)";
const char* kLabel = "Class A Parameter";

// Holds the app and typed pointers to the steps under test, all owned by the app that TearDown
// deletes.
class ElwizClassA : public ::testing::Test {
 protected:
  void SetUp() override { build(0); }
  void TearDown() override { OM_delete_object(app); }

  // units 0 gives the millimetre lists and 1 the inch lists, as the travel-list cases show;
  // calling build again inside a test needs the old app deleted first, as those tests do.
  void build(int units) {
    host::resetSession();
    host::newPart("t", units);
    app = ZR_ELWIZ_create_app(0);
    standardGroup = app->askStandardGroup();
    classGroup = app->askClassGroup();
    group = app->askParameterGroup();
    // Steps are fetched as (group, index): group 1 holds the standard step, group 2 the class
    // step, and group 3 the parameter steps, with this class A step at index 0.
    standard = dynamic_cast<Corvane::ZR_ELWIZ_standard_step*>(app->askStep(1, 0));
    classStep = dynamic_cast<Corvane::ZR_ELWIZ_para_class_step*>(app->askStep(2, 0));
    step = dynamic_cast<Corvane::ZR_ELWIZ_para_class_a_step*>(app->askStep(3, 0));

    elwiz_test::setTestVehicleCsys(app);

    // Standard index 1 is JUN1997 (2 is OCT1985 and 0 is SEP2002, per the case names below), with
    // only the eyellipse output on and class A chosen on the next line.
    setStandard(1, 1, 0, 0);
    classGroup->setClassOptions(0, 0);
    // The record is edited through the returned pointer after the app exists, and the first-visit
    // test still shows these numbers, so the step reads the record when its dialog opens, not when
    // the app is created.
    rec = ZR_ELWIZ_ask_default_parameters();
    rec->sgrp_x = 1200.0;
    rec->sgrp_y = -370.0;
    rec->sgrp_z = 640.0;
    rec->back_angle = 25.0;
    // Band 1 selects the second travel entry, "100mm<TL23<133mm" in the JUN1997 mm list, which
    // stores the codes 1 and 3.
    rec->travel_band = 1;
  }

  void setStandard(int standardIndex, int eye, int head, int eec) {
    standardGroup->setStandardOptions("EYELLIPSE", standardIndex);
    int options[3] = {eye, head, eec};
    standardGroup->setEyeHeadOptions(options);
  }
  // Marking the step done makes uiMain show these stored texts instead of the defaults; the two
  // travel codes default to 0.
  void store(const char* l31, const char* w20, const char* h70, const char* l40, int tl23 = 0, int tl23Eec = 0) {
    step->setparaclassaParameters(l31, w20, h70, l40, tl23, tl23Eec);
    step->setStatus(true);
  }
  // The step must be made current first, because group apply checks only the current step. The
  // return code is MT_NEXT, 10 after the illustration, or ZR_ELWIZ_POINT_DIALOG_RESULT after the
  // point dialog.
  int run() {
    app->setCurrentStepAt(3, 0);
    return step->uiMain();
  }
  struct Values {
    std::string l31, w20, h70, l40;
    int tl23, tl23Eec;
  };
  // The getter fills plain char buffers, so each one is 133 bytes and is copied into a string
  // before the buffers go out of scope.
  Values values() {
    char l31[133], w20[133], h70[133], l40[133];
    Values v;
    step->askparaclassaParameters(l31, w20, h70, l40, &v.tl23, &v.tl23Eec);
    v.l31 = l31;
    v.w20 = w20;
    v.h70 = h70;
    v.l40 = l40;
    return v;
  }

  Corvane::ZR_ELWIZ_app* app = nullptr;
  Corvane::ZR_ELWIZ_sd_group* standardGroup = nullptr;
  Corvane::ZR_ELWIZ_para_class_group* classGroup = nullptr;
  Corvane::ZR_ELWIZ_para_group* group = nullptr;
  Corvane::ZR_ELWIZ_standard_step* standard = nullptr;
  Corvane::ZR_ELWIZ_para_class_step* classStep = nullptr;
  Corvane::ZR_ELWIZ_para_class_a_step* step = nullptr;
  ZR_ELWIZ_param_s* rec = nullptr;
};

// Each list is given in the order the option item shows it; the stored codes depend on the
// position in that list, as TravelChoiceCodesAndReopening shows.
const std::vector<std::string> kOctMm = {"165mm", "152mm", "140mm", "127mm", "114mm", "102mm", "Fixed Seat"};
const std::vector<std::string> kOctInch = {"6.5 inch", "6.0 inch", "5.5 inch", "5.0 inch",
                                           "4.5 inch", "4.0 inch", "Fixed Seat"};
const std::vector<std::string> kJunMm = {"TL23>133mm", "100mm<TL23<133mm", "Fixed Seat(not part of SAE)"};
const std::vector<std::string> kJunInch = {"TL23> 5.23inch", "3.94inch<TL23<5.23 inch",
                                           "Fixed Seat(not part of SAE)"};
const std::vector<std::string> kJunEecMm = {"TL23>158mm",       "146mm<TL23<158mm", "133mm<TL23<145mm",
                                            "121mm<TL23<132mm", "108mm<TL23<120mm", "100mm<TL23<108mm",
                                            "Fixed Seat(not part of SAE)"};
const std::vector<std::string> kJunEecInch = {
    "TL23>6.22inch",          "5.75inch<TL23<6.22inch", "5.24inch<TL23<5.71inch", "4.76inch<TL23<5.20inch",
    "4.25inch<TL23<4.72inch", "3.94inch<TL23<4.25inch", "Fixed Seat(not part of SAE)"};

TEST_F(ElwizClassA, ItemsFollowTheLayout) {
  host::user().add({{"dialog", kLabel}, {"do", "cancel"}});
  run();
  json items = shownItems(0);
  // Twelve items in a fixed order; the back angle is shown three times, as a label, a slider and a
  // text field.
  ASSERT_EQ(items.size(), 12u);
  const char* kinds[] = {"label", "separator", "text", "text",   "text",   "separator",
                         "label", "slider",    "text", "option", "button", "selection"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(items[0]["text"], kIntro[0]);
  EXPECT_EQ(items[2]["name"], kL31);
  EXPECT_EQ(items[3]["name"], kW20);
  EXPECT_EQ(items[4]["name"], kH70);
  EXPECT_EQ(items[6]["text"], "Back Angle (A40)");
  EXPECT_EQ(items[9]["name"], kTL23);
  EXPECT_EQ(items[10]["name"], "Illustration>>");
  EXPECT_EQ(host::session().prompt, "Define vehicle parameters for the eyellipse");
}

TEST_F(ElwizClassA, TravelListsByRevisionOutputsAndUnits) {
  struct Case {
    const char* id;
    int units, standard, eec;
    const std::vector<std::string>* choices;
  };
  const Case cases[] = {
      {"OCT1985 mm", 0, 2, 0, &kOctMm},
      {"OCT1985 inch", 1, 2, 0, &kOctInch},
      {"JUN1997 mm", 0, 1, 0, &kJunMm},
      {"JUN1997 inch", 1, 1, 0, &kJunInch},
      {"JUN1997 EEC mm", 0, 1, 1, &kJunEecMm},
      {"JUN1997 EEC inch", 1, 1, 1, &kJunEecInch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The first pass deletes the app that SetUp made, so each case starts with only the app built
    // for its own units.
    OM_delete_object(app);
    build(c.units);
    setStandard(c.standard, 1, 0, c.eec);
    host::user().add({{"dialog", kLabel}, {"do", "cancel"}});
    run();
    EXPECT_EQ(itemNamed(shownItems(0), kTL23)["choices"].get<std::vector<std::string>>(), *c.choices);
  }
}

// Each choice stores its two codes, and a second showing shows it again.
TEST_F(ElwizClassA, TravelChoiceCodesAndReopening) {
  struct Case {
    int standard, eec;
    const char* choice;
    int tl23, tl23Eec;
  };
  // The OCT1985 codes follow the position in the list, with the second code capped at 5 (Fixed
  // Seat is at position 6 and stores 6, 5). JUN1997 without EEC stores 0,0 / 1,3 / 2,5. With EEC
  // the second code is the position (2 → 0,2; 5 → 1,5) and the first code is 0 or 1.
  const Case cases[] = {
      {2, 0, "165mm", 0, 0},
      {2, 0, "114mm", 4, 4},
      {2, 0, "Fixed Seat", 6, 5},
      {1, 0, "TL23>133mm", 0, 0},
      {1, 0, "100mm<TL23<133mm", 1, 3},
      {1, 0, "Fixed Seat(not part of SAE)", 2, 5},
      {1, 1, "TL23>158mm", 0, 0},
      {1, 1, "133mm<TL23<145mm", 0, 2},
      {1, 1, "121mm<TL23<132mm", 1, 3},
      {1, 1, "100mm<TL23<108mm", 1, 5},
      {1, 1, "Fixed Seat(not part of SAE)", 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // Resetting the transcript makes shownItems(1) below the reopened dialog of this case.
    host::session().transcript = json::array();
    setStandard(c.standard, 1, 0, c.eec);
    // Clears the done mark left by the previous case, so each case opens on the default values
    // before the choice is set.
    step->setStatus(false);
    host::user().add({{"dialog", kLabel}, {"set", {{kTL23, c.choice}}}, {"do", "next"}});
    host::user().add({{"dialog", kLabel}, {"do", "cancel"}});
    // Only the first queued answer is used here, since "next" ends this run; the cancel answer
    // waits for the second run.
    EXPECT_EQ(run(), MT_NEXT);
    EXPECT_EQ(values().tl23, c.tl23);
    EXPECT_EQ(values().tl23Eec, c.tl23Eec);
    run();
    EXPECT_EQ(itemNamed(shownItems(1), kTL23)["value"], c.choice);
  }
}

TEST_F(ElwizClassA, InchPartStoresTheSameCodes) {
  OM_delete_object(app);
  build(1);
  setStandard(1, 1, 0, 1);
  // The inch part shows a different label for this entry but stores the same 2, 5 as the mm part.
  host::user().add({{"dialog", kLabel}, {"set", {{kTL23, "Fixed Seat(not part of SAE)"}}}, {"do", "next"}});
  run();
  EXPECT_EQ(values().tl23, 2);
  EXPECT_EQ(values().tl23Eec, 5);
}

// With no stored values the step fills every field from the default record, writes numbers in
// fixed six-decimal form, and stores them when the user presses Next.
TEST_F(ElwizClassA, FirstVisitTakesTheDefaultsAndMarksTheSgrp) {
  host::user().add({{"dialog", kLabel}, {"do", "next"}});
  run();
  json items = shownItems(0);
  EXPECT_EQ(itemNamed(items, kL31)["value"], "1200.000000");
  EXPECT_EQ(itemNamed(items, kW20)["value"], "-370.000000");
  EXPECT_EQ(itemNamed(items, kH70)["value"], "640.000000");
  EXPECT_EQ(itemNamed(items, kA40)["value"], "25.000000");
  EXPECT_EQ(itemNamed(items, kSlider)["value"], 25.0);
  EXPECT_EQ(itemNamed(items, kTL23)["value"], "100mm<TL23<133mm");
  // The marker was shown at the SgRP in absolute coordinates while the
  // dialog was open; closing clears the temporary display.
  bool marked = false;
  for (const auto& e : host::session().transcript)
    if (e.contains("text") && e["text"] == "SgRP Point")
      marked = e["at"].get<std::vector<double>>() == std::vector<double>{-1100.0, 370.0, 690.0};
  EXPECT_TRUE(marked);
  // Checks that nothing is left in the temporary display after the dialog closes.
  EXPECT_TRUE(labels().empty());

  Values v = values();
  EXPECT_EQ(v.l31, "1200.000000");
  EXPECT_EQ(v.l40, "25.000000");
  // The default travel band 1 comes back as the codes 1 and 3.
  EXPECT_EQ(v.tl23, 1);
  EXPECT_EQ(v.tl23Eec, 3);
  EXPECT_TRUE(step->askStatus());
  EXPECT_TRUE(group->askReadyForApply());
}

TEST_F(ElwizClassA, SecondVisitKeepsTheEnteredValues) {
  // An expression text such as "L31_value + 1" is stored and shown again as typed, not evaluated.
  store("L31_value + 1", "0.5", "700", "12.5", 2, 5);
  host::user().add({{"dialog", kLabel}, {"do", "cancel"}});
  run();
  json items = shownItems(0);
  EXPECT_EQ(itemNamed(items, kL31)["value"], "L31_value + 1");
  EXPECT_EQ(itemNamed(items, kW20)["value"], "0.5");
  EXPECT_EQ(itemNamed(items, kA40)["value"], "12.5");
  // The slider takes the numeric value of the stored text, so "12.5" puts it at 12.5.
  EXPECT_EQ(itemNamed(items, kSlider)["value"], 12.5);
  EXPECT_EQ(itemNamed(items, kTL23)["value"], "Fixed Seat(not part of SAE)");
}

TEST_F(ElwizClassA, SliderAndTextFollowEachOther) {
  struct Case {
    const char* id;
    json set;
    double sliderAfter;
    std::string textAfter;
    bool error;
  };
  // Moving the slider writes its value into the text in six-decimal form. Typed text is kept as
  // typed and moves the slider only when it lies within 5–40; otherwise the slider stays at the
  // stored 25 and the range message is shown.
  const Case cases[] = {
      {"slider writes the text", {{kSlider, 17.5}}, 17.5, "17.500000", false},
      {"text in range moves the slider", {{kA40, "33"}}, 33.0, "33", false},
      {"text at the upper bound", {{kA40, "40"}}, 40.0, "40", false},
      {"text below the range leaves the slider", {{kA40, "4.999"}}, 25.0, "4.999", true},
      {"text above the range leaves the slider", {{kA40, "40.0000000002"}}, 25.0, "40.0000000002", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    // Each case starts from a stored back angle of 25, the slider value expected after a rejected
    // text.
    store("1", "2", "3", "25");
    host::user().add({{"dialog", kLabel}, {"set", c.set}});
    if (c.error) host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    host::user().add({{"dialog", kLabel}, {"do", "cancel"}});
    run();
    json items = shownItems(1);
    EXPECT_EQ(itemNamed(items, kSlider)["value"], c.sliderAfter);
    EXPECT_EQ(itemNamed(items, kA40)["value"], c.textAfter);
    if (c.error) {
      ASSERT_EQ(titledMessages().size(), 1u);
      EXPECT_EQ(titledMessages()[0].lines,
                (std::vector<std::string>{"Back Angle - A40(L40):", "The entered value is outside the allowed range.",
                                          "The Back Angle must be in the range 5-40 degrees."}));
    } else {
      EXPECT_TRUE(titledMessages().empty());
    }
  }
}

TEST_F(ElwizClassA, BackAngleRangeOfTheCheck) {
  struct Case {
    const char* l40;
    bool ok;
  };
  // Values just past 5 or 40 by 5e-11 pass and values past them by 2e-10 fail, so the check allows
  // a tolerance that lies between those two sizes.
  const Case cases[] = {
      {"5", true},          {"40", true},           {"4.99999999995", true}, {"40.00000000005", true},
      {"4.9999999998", false}, {"40.0000000002", false}, {"4.999", false},        {"40.001", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.l40);
    host::session().transcript = json::array();
    store("1", "-2", "3", c.l40);
    if (!c.ok) host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    // Passing true makes a failed check report a message, so a failing case needs its OK answer
    // queued first.
    EXPECT_EQ(step->check_input(true), c.ok);
    if (!c.ok) {
      ASSERT_EQ(titledMessages().size(), 1u);
      EXPECT_EQ(titledMessages()[0].lines,
                (std::vector<std::string>{"Back Angle - A40(L40):", "The entered value is outside the allowed range.",
                                          "The Back Angle must be in the range 5-40 degrees."}));
    }
    EXPECT_TRUE(host::user().done());
  }
}

TEST_F(ElwizClassA, ExpressionTextsAreCheckedInOrder) {
  struct Case {
    const char* id;
    bool eec;
    const char* l31;
    const char* w20;
    const char* h70;
    const char* l40;
    const char* failing;  // the text the expression error shows, or null
  };
  // L31 is checked only when the EEC output is on. In each case only one text is bad, and the
  // reported message starts with that text.
  const Case cases[] = {
      {"bad L31 without EEC passes", false, "1 +", "-2", "3", "20", nullptr},
      {"bad L31 with EEC", true, "1 +", "-2", "3", "20", "1 +"},
      {"bad W20", false, "1", "(", "3", "20", "("},
      {"bad H70 after good W20", true, "1", "-2", "*", "20", "*"},
      {"bad L40", false, "1", "-2", "3", "2 x", "2 x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(1, 1, 0, c.eec ? 1 : 0);
    store(c.l31, c.w20, c.h70, c.l40);
    if (c.failing) host::user().add({{"message", "Expression"}, {"press", "OK"}});
    EXPECT_EQ(step->check_input(true), c.failing == nullptr);
    if (c.failing) {
      ASSERT_EQ(titledMessages().size(), 1u);
      EXPECT_EQ(titledMessages()[0].lines.at(0), c.failing);
    } else {
      EXPECT_TRUE(titledMessages().empty());
    }
  }
}

TEST_F(ElwizClassA, MissingVisitIsReported) {
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  // SetUp never stores parameters, so the step is still unvisited and the check fails even with
  // reporting off.
  EXPECT_FALSE(step->check_input(false));
  ASSERT_EQ(titledMessages().size(), 1u);
  EXPECT_EQ(titledMessages()[0].lines, std::vector<std::string>{"No parameters entered for the  97/85 Class A  Step."});
}

TEST_F(ElwizClassA, DriverSideFromW20) {
  struct Case {
    const char* id;
    const char* w20;
    bool report;
    const char* press;  // answer to the question, or null when none is asked
    bool leftBefore;
    bool leftAfter;
    bool resultAfter;
  };
  // A negative W20 sets the driver on the left and a positive one on the right. Zero asks only
  // when the check runs with reporting on, through group apply; Left or Right sets the side, and
  // Cancel keeps the side and fails the step. Without reporting, zero leaves the side as it was.
  const Case cases[] = {
      {"negative is left", "-370", true, nullptr, false, true, true},
      {"positive is right", "370", true, nullptr, true, false, true},
      {"zero, Left", "0", true, "Left", false, true, true},
      {"zero, Right", "0.0", true, "Right", true, false, true},
      {"zero, Cancel keeps the user on the step", "0", true, "Cancel", true, true, false},
      {"zero without report keeps the side", "0", false, nullptr, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    store("1", c.w20, "3", "20");
    step->setleftside(c.leftBefore);
    app->setCurrentStepAt(3, 0);
    if (c.press) host::user().add({{"message", "Driver on Which Side?"}, {"press", c.press}});
    if (c.report) {
      // Apply checks the step with reporting on, because the step is the current one of this
      // group.
      group->apply();
    } else {
      step->setResult(true);
      EXPECT_TRUE(step->check_input(false));
    }
    // The flag starts opposite to the expected side, so the check passes only if askleftside
    // writes it.
    bool left = !c.leftAfter;
    step->askleftside(&left);
    EXPECT_EQ(left, c.leftAfter);
    EXPECT_EQ(step->askResult(), c.resultAfter);
    if (c.press) {
      ASSERT_EQ(titledMessages().size(), 1u);
      EXPECT_EQ(titledMessages()[0].lines,
                (std::vector<std::string>{"It's not possible to determine which side of the vehicle the",
                                          "driver is on when \"Y Coordinate of Hip Point (SgRP) - W20\"",
                                          "is set to zero. Please choose which side the driver is on or",
                                          "choose Cancel to return to this step and redefine the input."}));
    } else {
      EXPECT_TRUE(titledMessages().empty());
    }
  }
}

TEST_F(ElwizClassA, PickedPointFillsTheFieldsInVehicleCoordinates) {
  host::user().add({{"dialog", kLabel}, {"pick", {600.0, -300.0, 650.0}}});
  host::user().add({{"dialog", kLabel}, {"do", "next"}});
  EXPECT_EQ(run(), MT_NEXT);
  json items = shownItems(1);
  // The picked absolute point (600, −300, 650) becomes vehicle (−500, 300, 600) by the mapping
  // noted in the first-visit test.
  EXPECT_EQ(itemNamed(items, kL31)["value"], "-500.000000");
  EXPECT_EQ(itemNamed(items, kW20)["value"], "300.000000");
  EXPECT_EQ(itemNamed(items, kH70)["value"], "600.000000");
  Values v = values();
  EXPECT_EQ(v.l31, "-500.000000");
  // The pick changes only the three coordinates, so the back angle keeps its default.
  EXPECT_EQ(v.l40, "25.000000");
  // The pick re-arms the selection with the same cue.
  int cues = 0;
  for (const auto& e : host::session().transcript)
    if (e.contains("point_selection")) {
      EXPECT_EQ(e["point_selection"], "Define hip point (SgRP) for the eyellipse");
      ++cues;
    }
  // Two cues: one when the dialog opens and one re-armed after the pick.
  EXPECT_EQ(cues, 2);
}

TEST_F(ElwizClassA, FailedSelectionFallsBackToThePointDialog) {
  struct Case {
    const char* id;
    json answer;
    std::string l31After;
    bool statusAfter;
  };
  const Case cases[] = {
      {"accepted", {{"point", {600.0, -300.0, 650.0}}}, "-500.000000", true},
      {"cancelled", {{"point", "cancel"}}, "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    store("1", "-2", "3", "20", 1, 3);
    // The armed fault makes the selection fail, so run returns the point-dialog code instead of
    // showing the step dialog.
    host::armFault({"UI_POINT_activate_selection", 5});
    host::user().add(c.answer);
    EXPECT_EQ(run(), ZR_ELWIZ_POINT_DIALOG_RESULT);
    Values v = values();
    // An accepted point overwrites L31 with the vehicle coordinate, while Cancel leaves the stored
    // "1". In both cases the other values and the done mark stay as stored.
    EXPECT_EQ(v.l31, c.l31After);
    EXPECT_EQ(v.l40, "20");
    EXPECT_EQ(v.tl23, 1);
    EXPECT_EQ(v.tl23Eec, 3);
    EXPECT_EQ(step->askStatus(), c.statusAfter);
    EXPECT_TRUE(host::user().done());
  }
}

TEST_F(ElwizClassA, PointDialogStartsAtTheStoredSgrp) {
  store("-500", "300", "x +", "20");
  host::armFault({"UI_POINT_activate_selection", 5});
  host::user().add({{"point", "cancel"}});
  run();
  // The unparsable H70 counts as 0: the start lies at vehicle (-500, 300, 0).
  bool found = false;
  for (const auto& e : host::temporaryDisplay())
    if (e.contains("marker") && e["at"].get<std::vector<double>>() == std::vector<double>{600.0, -300.0, 50.0})
      found = true;
  EXPECT_TRUE(found);
}

TEST_F(ElwizClassA, IllustrationReturnsToTheStepWithTheEnteredValues) {
  host::user().add({{"dialog", kLabel}, {"set", {{kL31, "1500"}}}, {"do", "press:Illustration>>"}});
  host::user().add({{"dialog", "Illustration"}, {"do", "ok"}});
  int rc = run();
  // Pressing the illustration button ends the step run with code 10 once the illustration dialog
  // is closed.
  EXPECT_EQ(rc, 10);
  bool pictured = false;
  for (const auto& e : host::session().transcript)
    if (e.contains("dialog") && e["dialog"] == "Illustration")
      pictured = e["items"][0].value("name", std::string()) == "illu_eye_sae2.bmp";
  EXPECT_TRUE(pictured);
  host::user().add({{"dialog", kLabel}, {"do", "cancel"}});
  run();
  // The third dialog shown is the step opened again, and it still holds the L31 typed before the
  // illustration.
  EXPECT_EQ(itemNamed(shownItems(2), kL31)["value"], "1500");
}

// ---------------------------------------------------------------------------
// The vehicle-parameter group.

TEST_F(ElwizClassA, GroupIsAvailableAfterTheStepBeforeIt) {
  struct Case {
    const char* id;
    int eye, head, eec;
    bool classDone, standardDone;
    bool available;
  };
  // With the eyellipse output on, the group depends on the class step; with EEC alone it depends
  // on the standard step, so the other step's done mark has no effect.
  const Case cases[] = {
      {"eyellipse after the class step", 1, 0, 0, true, false, true},
      {"eyellipse without the class step", 1, 0, 0, false, true, false},
      {"EEC only after the standard step", 0, 0, 1, false, true, true},
      {"EEC only without the standard step", 0, 0, 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    setStandard(1, c.eye, c.head, c.eec);
    classStep->setStatus(c.classDone);
    classStep->setResult(c.classDone);
    standard->setStatus(c.standardDone);
    standard->setResult(true);
    EXPECT_EQ(group->isAvailable(), c.available);
  }
}

TEST_F(ElwizClassA, EditActionJumpsToTheFirstParameterStep) {
  struct Case {
    const char* id;
    int standard, eye, eec, vehicleClass;
    int stepIndex;
  };
  // The jump always goes to group 3. It lands on step 0 for class A under JUN1997 or OCT1985, step
  // 3 under SEP2002, and step 1 for class B or for EEC only.
  const Case cases[] = {
      {"class A JUN1997", 1, 1, 0, 0, 0},  {"class A OCT1985", 2, 1, 0, 0, 0},
      {"class A SEP2002", 0, 1, 0, 0, 3},  {"class B", 1, 1, 0, 1, 1},
      {"EEC only", 0, 0, 1, 0, 1},
  };
  EXPECT_EQ(group->askNumMb3Actions(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    setStandard(c.standard, c.eye, 0, c.eec);
    classGroup->setClassOptions(c.vehicleClass, 0);
    ZR_ELWIZ_jump_s jump = elwiz_test::editJump(group);
    EXPECT_EQ(jump.group, 3);
    EXPECT_EQ(jump.step, c.stepIndex);
  }
}

TEST_F(ElwizClassA, GroupApplyChecksTheCurrentParameterStep) {
  store("1", "-2", "3", "50");
  // With the step current and a back angle of 50, outside 5–40, apply reports the range message
  // and fails the step; a back angle of 30 then passes.
  app->setCurrentStepAt(3, 0);
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  group->apply();
  EXPECT_FALSE(step->askResult());
  store("1", "-2", "3", "30");
  group->apply();
  EXPECT_TRUE(step->askResult());

  // A step of another group is current: nothing is checked.
  store("1", "-2", "3", "50");
  // The current step is now in group 2, so the stored 50 is not checked, the result stays true and
  // no message uses up a queued answer.
  app->setCurrentStepAt(2, 0);
  group->apply();
  EXPECT_TRUE(step->askResult());
  EXPECT_TRUE(host::user().done());
}

}  // namespace para_class_a_test
