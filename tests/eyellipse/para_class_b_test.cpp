// Tests of the class B vehicle-parameter steps: page 1's seat-track-travel
// lists and codes, back-angle range by output, first-visit and kept values,
// SgRP picking with its point-dialog fallback, the illustration, the
// driver-side question and the checks; page 2's heel point, its picking and
// its vertical-distance and SgRP-before-heel checks in both unit systems.
#include "eyellipse/zr_elwiz_para_class_b.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "elwiz_output_fixture.h"
#include "host/display.h"
#include "host/internal/error.h"
#include "host/vehicle.h"
#include "tests/transcript_util.h"

namespace para_class_b_test {

using testutil::kOutside;

using elwiz_test::json;
using elwiz_test::Lines;
using elwiz_test::events;
using elwiz_test::inputErrors;
using elwiz_test::itemNamed;
using elwiz_test::labels;
using elwiz_test::lastItems;
using elwiz_test::shownItems;
using elwiz_test::toWork;
using ojson = nlohmann::ordered_json;

const char* kLabel = "Class B Parameter";
const char* kL31 = "SgRP Length Coordinate (L31)";
const char* kW20 = "SgRP Width Coordinate (W20)";
const char* kH70 = "SgRP Height Coordinate (H70)";
// The slider and the A40 text field carry the same name; the #2 suffix picks the text field, the
// second item with that name.
const char* kSlider = "Back Angle (A40)";
const char* kA40 = "Back Angle (A40)#2";
const char* kTL23 = "Seat Track Travel (TL23)";
const char* kL8 = "AHP Length Coordinate (L8)";
const char* kH8 = "AHP Height Coordinate (H8)";
const char* kRatio = "Male/Female Ratio";
// The 11-18 rule applies while the eyellipse or head contour is made, and the 5-40 rule while only
// the EEC points are, as the check cases below show.
const std::string kRule1118 = "The Back Angle must be in the range 11-18 degrees.";
const std::string kRule540 = "The Back Angle must be in the range 5-40 degrees.";

// Drives the two class B pages of group 3 against a scripted user and a recorded transcript, with
// a shared default record that first visits read.
class ElwizClassB : public elwiz_test::ElwizOutputTest {
 protected:
  void SetUp() override {
    ElwizOutputTest::SetUp();
    setUp(0);
  }
  // Rebuilds the wizard for one unit system, where 0 gives the millimetre lists and 1 the inch
  // lists in the cases below. It then resets the standard, the class and the default record. Tests
  // that vary the units call this again, so every value set here is restored for each case.
  void setUp(int units) {
    rebuild(units);
    elwiz_test::setTestVehicleCsys(app);
    setStandard(Corvane::ZR_ELWIZ_SEP2002, 1, 0, 0);
    setClass(1, 0);
    // The record feeds each page only while that page is unvisited. Page 1 shows these SgRP and
    // angle values, and travel_band 1 becomes "100mm<TL23<133mm" with codes 1 and 3. Page 2 shows
    // the heel values, and male_female_ratio 2 selects "90/10 or 95/5".
    rec = ZR_ELWIZ_ask_default_parameters();
    rec->sgrp_x = 1200.0;
    rec->sgrp_y = -370.0;
    rec->sgrp_z = 640.0;
    rec->back_angle = 15.0;
    rec->travel_band = 1;
    rec->heel_x = 800.0;
    rec->heel_z = 200.0;
    rec->male_female_ratio = 2;
  }

  // Both pages belong to group 3, at step indexes 1 and 2.
  Corvane::ZR_ELWIZ_para_class_b1_step* page1() { return step<Corvane::ZR_ELWIZ_para_class_b1_step>(3, 1); }
  Corvane::ZR_ELWIZ_para_class_b2_step* page2() { return step<Corvane::ZR_ELWIZ_para_class_b2_step>(3, 2); }
  // The page is made current before its dialog runs, and the scripted answers must already be
  // queued, since uiMain consumes them while it runs.
  int run1() {
    app->setCurrentStepAt(3, 1);
    return page1()->uiMain();
  }
  int run2() {
    app->setCurrentStepAt(3, 2);
    return page2()->uiMain();
  }

  struct Page1 {
    std::string l31, w20, h70, l40;
    int tl23 = 0, tl23Eec = 0;
  };
  // Reads the stored page-1 values through the step's own accessor into 133-char buffers. Tests
  // therefore compare the exact texts kept, such as the unevaluated "1000+5".
  Page1 values1() {
    char l31[133], w20[133], h70[133], l40[133];
    Page1 v;
    page1()->askparaclassb1Parameters(l31, w20, h70, l40, &v.tl23, &v.tl23Eec);
    v.l31 = l31;
    v.w20 = w20;
    v.h70 = h70;
    v.l40 = l40;
    return v;
  }
  // Stores the expressions exactly as typed and marks the step visited. A later showing or check
  // then uses them instead of the defaults in rec. Both travel codes default to 0.
  void store1(const char* l31, const char* w20, const char* h70, const char* l40, int tl23 = 0, int tl23Eec = 0) {
    page1()->setparaclassb1Parameters(l31, w20, h70, l40, tl23, tl23Eec);
    page1()->setStatus(true);
  }
  // Same for page 2; ratio 0 selects the first ratio choice, as store2 with 1 selecting "75/25"
  // implies by order.
  void store2(const char* l8, const char* h8, int ratio = 0) {
    page2()->setparaclassb2Parameters(l8, h8, ratio);
    page2()->setStatus(true);
  }
  // Only L8 and H8 are returned; the ratio is read and dropped.
  std::pair<std::string, std::string> heel() {
    char l8[133], h8[133];
    int ratio = 0;
    page2()->askparaclassb2Parameters(l8, h8, &ratio);
    return {l8, h8};
  }

  // Default parameter record filled in setUp. Tests write its fields directly, and the page reads
  // them on its next first visit.
  ZR_ELWIZ_param_s* rec = nullptr;
};

// ---------------------------------------------------------------------------
// Page 1.

TEST_F(ElwizClassB, Page1ItemsFollowTheLayout) {
  // Cancel ends the run after the first showing, so shownItems(0) holds that one showing's items.
  answer(kLabel, nullptr, "cancel");
  run1();
  json items = shownItems(0);
  // Twelve items: header label, SgRP texts between separators, then the back-angle label, slider
  // and text, the travel option, the illustration button and the point selection.
  ASSERT_EQ(items.size(), 12u);
  const char* kinds[] = {"label", "separator", "text", "text",   "text",   "separator",
                         "label", "slider",    "text", "option", "button", "selection"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(items[2]["name"], kL31);
  EXPECT_EQ(items[3]["name"], kW20);
  EXPECT_EQ(items[4]["name"], kH70);
  EXPECT_EQ(items[6]["text"], "Back Angle (A40)");
  EXPECT_EQ(items[9]["name"], kTL23);
  EXPECT_EQ(items[10]["name"], "Illustration>>");
  EXPECT_EQ(host::session().prompt, "Define vehicle parameters for the eyellipse");
  EXPECT_EQ(events("point_selection").at(0)["point_selection"], "Define hip point (SgRP) for the eyellipse");
  EXPECT_NE(app->askCurrentDialogData(), nullptr);
}

// The five bands common to every EEC list; each case appends its own last band with plus.
const Lines kFineMm = {"TL23>158mm", "146mm<TL23<158mm", "133mm<TL23<145mm", "121mm<TL23<132mm",
                       "108mm<TL23<120mm"};
const Lines kFineInch = {"TL23>6.22inch", "5.75inch<TL23<6.22inch", "5.24inch<TL23<5.71inch",
                         "4.76inch<TL23<5.20inch", "4.25inch<TL23<4.72inch"};

// Takes the list by value, so the shared constants stay unchanged.
Lines plus(Lines list, const char* last) {
  list.push_back(last);
  return list;
}

// OCT1985 lists plain travel values, and each list follows the unit system. The last band depends
// on whether EEC points are made alone or with an eyellipse or head contour. L31 is editable only
// while EEC points are chosen.
TEST_F(ElwizClassB, Page1TravelListsAndL31ByOutputsRevisionAndUnits) {
  struct Case {
    const char* id;
    int units, standard, eye, head, eec;
    Lines choices;
    bool l31;
  };
  const Case cases[] = {
      {"EEC only mm", 0, 0, 0, 0, 1, plus(kFineMm, "TL23<108mm"), true},
      {"EEC only inch", 1, 1, 0, 0, 1, plus(kFineInch, "TL23<4.25inch"), true},
      {"eye SEP2002 mm", 0, 0, 1, 0, 0, {"TL23>133mm", "100mm<TL23<133mm"}, false},
      {"head JUN1997 inch", 1, 1, 0, 1, 0, {"TL23> 5.23inch", "3.94inch<TL23<5.23 inch"}, false},
      {"eye EEC SEP2002 mm", 0, 0, 1, 0, 1, plus(kFineMm, "100mm<TL23<108mm"), true},
      {"head EEC JUN1997 inch", 1, 1, 0, 1, 1, plus(kFineInch, "3.94inch<TL23<4.25inch"), true},
      {"eye OCT1985 mm", 0, 2, 1, 0, 0, {"165mm", "152mm", "140mm", "127mm", "114mm", "102mm"}, false},
      {"eye OCT1985 inch", 1, 2, 1, 0, 0, {"6.5 inch", "6.0 inch", "5.5 inch", "5.0 inch", "4.5 inch", "4.0 inch"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // setUp runs first so the units take effect, then setStandard overrides its SEP2002 eyellipse
    // outputs. In the reverse order setUp would undo the case's outputs.
    setUp(c.units);
    setStandard(c.standard, c.eye, c.head, c.eec);
    answer(kLabel, nullptr, "cancel");
    run1();
    json items = shownItems(0);
    EXPECT_EQ(itemNamed(items, kTL23)["choices"].get<Lines>(), c.choices);
    EXPECT_EQ(sensitive(itemNamed(items, kL31)), c.l31);
  }
}

// Each choice stores its two codes, and the next showing shows it again.
TEST_F(ElwizClassB, Page1TravelChoiceCodesAndReopening) {
  struct Case {
    int standard, eye, eec;
    const char* choice;
    int tl23, tl23Eec;
  };
  // tl23Eec is the choice's place in the EEC list, for example 3 for 121mm<TL23<132mm and 5 for
  // TL23<108mm. With EEC alone, tl23 is 0 for the top three bands and 1 below, except with OCT1985
  // stored, where it is 4 like tl23Eec. For the eyellipse alone, the lower band gives codes 1 and
  // 3. OCT1985 stores its place in both, up to 5 for 102mm.
  const Case cases[] = {
      {0, 0, 1, "TL23>158mm", 0, 0},
      {0, 0, 1, "133mm<TL23<145mm", 0, 2},
      {0, 0, 1, "121mm<TL23<132mm", 1, 3},
      {0, 0, 1, "TL23<108mm", 1, 5},
      // EEC points alone with OCT1985 left as the stored standard: the choice.
      {2, 0, 1, "108mm<TL23<120mm", 4, 4},
      {0, 1, 0, "TL23>133mm", 0, 0},
      {1, 1, 0, "100mm<TL23<133mm", 1, 3},
      {0, 1, 1, "146mm<TL23<158mm", 0, 1},
      {1, 1, 1, "108mm<TL23<120mm", 1, 4},
      {0, 1, 1, "100mm<TL23<108mm", 1, 5},
      {2, 1, 0, "165mm", 0, 0},
      {2, 1, 0, "102mm", 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice + std::string(" standard ") + std::to_string(c.standard));
    // Clearing the transcript makes shownItems count from this case's runs.
    host::session().transcript = json::array();
    setStandard(c.standard, c.eye, 0, c.eec);
    // Unvisited status makes each case start from the first-visit defaults.
    page1()->setStatus(false);
    // The first run picks the choice and leaves with next. The second run, queued now, is only
    // cancelled, so its showing reveals what was stored.
    answer(kLabel, {{kTL23, c.choice}}, "next");
    answer(kLabel, nullptr, "cancel");
    EXPECT_EQ(run1(), MT_NEXT);
    EXPECT_EQ(values1().tl23, c.tl23);
    EXPECT_EQ(values1().tl23Eec, c.tl23Eec);
    run1();
    // shownItems(1) is the showing of the second run.
    EXPECT_EQ(itemNamed(shownItems(1), kTL23)["value"], c.choice);
  }
}

TEST_F(ElwizClassB, Page1FirstVisitTakesTheDefaultsAndMarksTheSgrp) {
  answer(kLabel, nullptr, "next");
  EXPECT_EQ(run1(), MT_NEXT);
  json items = shownItems(0);
  EXPECT_EQ(itemNamed(items, kL31)["value"], "1200.000000");
  EXPECT_EQ(itemNamed(items, kW20)["value"], "-370.000000");
  EXPECT_EQ(itemNamed(items, kH70)["value"], "640.000000");
  EXPECT_EQ(itemNamed(items, kA40)["value"], "15.000000");
  EXPECT_EQ(itemNamed(items, kSlider)["value"], 15.0);
  // travel_band 1 in rec selects this band on a first visit.
  EXPECT_EQ(itemNamed(items, kTL23)["value"], "100mm<TL23<133mm");
  // The marker was shown at the SgRP in absolute coordinates; closing clears it.
  std::vector<json> texts = events("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]["text"], "SgRP Point");
  EXPECT_EQ(texts[0]["at"].get<std::vector<double>>(), toWork({1200.0, -370.0, 640.0}));
  EXPECT_TRUE(labels().empty());
  Page1 v = values1();
  EXPECT_EQ(v.l31, "1200.000000");
  EXPECT_EQ(v.l40, "15.000000");
  EXPECT_EQ(v.tl23, 1);
  EXPECT_EQ(v.tl23Eec, 3);
  // Leaving through next marks the step visited and its group ready for apply.
  EXPECT_TRUE(page1()->askStatus());
  EXPECT_TRUE(app->askParameterGroup()->askReadyForApply());
}

// Once stored, the values come back; a back angle above 18 shows as 18 when
// the eyellipse or head contour is made, but not for the EEC points alone.
TEST_F(ElwizClassB, Page1KeepsItsValuesAndHoldsTheAngleForEyellipses) {
  struct Case {
    const char* id;
    int eye, eec;
    const char* l40;
    const char* text;
    double slider;
  };
  // A held angle is written as "18.0000" with four decimals. A value inside the range keeps its
  // stored text, as "16" does, and EEC alone keeps 22.
  const Case cases[] = {
      {"eye 22", 1, 0, "22", "18.0000", 18.0},
      {"eye 16", 1, 0, "16", "16", 16.0},
      {"EEC only 22", 0, 1, "22", "22", 22.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(0, c.eye, 0, c.eec);
    // L31 comes back as the expression "1000+5", not its value.
    store1("1000+5", "-300", "700", c.l40, 0, 0);
    answer(kLabel, nullptr, "cancel");
    run1();
    json items = shownItems(0);
    EXPECT_EQ(itemNamed(items, kL31)["value"], "1000+5");
    EXPECT_EQ(itemNamed(items, kW20)["value"], "-300");
    EXPECT_EQ(itemNamed(items, kA40)["value"], c.text);
    EXPECT_EQ(itemNamed(items, kSlider)["value"], c.slider);
  }
}

// The A40 text moves the slider within the step's range and reports a value
// outside it; the slider writes its value into the text.
TEST_F(ElwizClassB, Page1BackAngleFieldsFollowTheRangeOfTheOutputs) {
  struct Case {
    const char* id;
    int eye, eec;
    const char* typed;
    double slider;  // the slider afterwards
    const char* rule;  // null: no message
  };
  // An accepted value moves the slider. A rejected one leaves it at 15 from rec and raises one
  // Input Validation message, which ok answers. With EEC alone, 19 is accepted because the range
  // widens to 5-40.
  const Case cases[] = {
      {"eye 12", 1, 0, "12", 12.0, nullptr},
      {"eye 19", 1, 0, "19", 15.0, "The Back Angle must be in the range 11-18 degrees."},
      {"eye 10", 1, 0, "10", 15.0, "The Back Angle must be in the range 11-18 degrees."},
      {"EEC only 19", 0, 1, "19", 19.0, nullptr},
      {"EEC only 41", 0, 1, "41", 15.0, "The Back Angle must be in the range 5-40 degrees."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(0, c.eye, 0, c.eec);
    page1()->setStatus(false);
    // The typed answer carries no action, so the dialog stays open for the cancel queued next.
    answer(kLabel, {{kA40, c.typed}}, nullptr);
    if (c.rule) ok("Input Validation");
    answer(kLabel, nullptr, "cancel");
    run1();
    // The slider is read from the second showing, after the typed text was handled.
    EXPECT_EQ(itemNamed(shownItems(1), kSlider)["value"], c.slider);
    std::vector<Lines> errors = inputErrors();
    if (c.rule) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], (Lines{"Back Angle - A40(L40):", kOutside, c.rule}));
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
  // Moving the slider to 12.5 and leaving stores L40 as "12.500000".
  host::session().transcript = json::array();
  answer(kLabel, {{kSlider, 12.5}}, "next");
  run1();
  EXPECT_EQ(values1().l40, "12.500000");
}

TEST_F(ElwizClassB, Page1PickedPointFillsTheSgrpFields) {
  // The pick is given in work coordinates; the stored fields are absolute, matching the values
  // passed to toWork.
  std::vector<double> work = toWork({1300.0, -350.0, 600.0});
  host::user().add({{"dialog", kLabel}, {"pick", work}, {"do", "next"}});
  run1();
  Page1 v = values1();
  EXPECT_EQ(v.l31, "1300.000000");
  EXPECT_EQ(v.w20, "-350.000000");
  EXPECT_EQ(v.h70, "600.000000");
  std::vector<json> texts = events("text");
  // The first text marks the default SgRP on opening; the second marks the picked point.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]["text"], "SgRP Point");
  EXPECT_EQ(texts[1]["at"].get<std::vector<double>>(), work);
  // Selection is activated again after the pick, with the same cue.
  EXPECT_EQ(events("point_selection").size(), 2u);
}

TEST_F(ElwizClassB, Page1FallsBackToThePointDialog) {
  // H70 holds an unresolvable name to show where the dialog starts.
  store1("1000", "-300", "x_undefined", "15", 1, 3);
  // A fault armed on the selection call sends the step to the point dialog, which the queued point
  // answers.
  host::armFault({"UI_POINT_activate_selection", 5});
  host::user().add({{"point", toWork({1100.0, -320.0, 650.0})}});
  EXPECT_EQ(run1(), 888);
  Page1 v = values1();
  EXPECT_EQ(v.l31, "1100.000000");
  EXPECT_EQ(v.w20, "-320.000000");
  EXPECT_EQ(v.h70, "650.000000");
  // Only the SgRP fields change; L40 and the EEC travel code stay as stored.
  EXPECT_EQ(v.l40, "15");
  EXPECT_EQ(v.tl23Eec, 3);
  std::vector<json> points = events("point");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]["point"], "Define hip point (SgRP) for the eyellipse");
  // The dialog started at the stored SgRP, an undefined H70 counting as 0.
  bool startShown = false;
  for (const json& m : events("marker"))
    startShown |= m["marker"] == DSS_MARKER_CIRCLE && m["at"].get<std::vector<double>>() == toWork({1000, -300, 0});
  EXPECT_TRUE(startShown);
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0].first, "SgRP Point");

  // A cancel changes nothing.
  host::armFault({"UI_POINT_activate_selection", 5});
  host::user().add({{"point", "cancel"}});
  EXPECT_EQ(run1(), 888);
  // The cancelled dialog leaves the values of the earlier pick.
  EXPECT_EQ(values1().l31, "1100.000000");
}

TEST_F(ElwizClassB, Page1IllustrationKeepsTheValuesJustEntered) {
  // Page 1's case: button "Illustration>>", W20 typed as -333, 10, and picture illu_eye_sae2.bmp,
  // handed to the shared fixture helper.
  expectIllustrationKeepsTyped(1, kLabel, "Illustration>>", kW20, "-333", 10, "illu_eye_sae2.bmp");
}

TEST_F(ElwizClassB, Page1CheckMessages) {
  struct Case {
    const char* id;
    int eye, eec;
    const char* l40;
    Lines error;  // empty: passes
  };
  // Bounds are inclusive, and the check allows a tiny excess: 18.00000000005 passes while
  // 18.0000000002 and 10.9999999998 fail. With EEC alone, 22 passes and only values past 5 or 40
  // fail.
  const Case cases[] = {
      {"eye 11", 1, 0, "11", {}},
      {"eye 18", 1, 0, "18", {}},
      {"eye just below 11", 1, 0, "10.9999999998", {"Back Angle - A40(L40):", kOutside, kRule1118}},
      {"eye just above 18", 1, 0, "18.0000000002", {"Back Angle - A40(L40):", kOutside, kRule1118}},
      {"eye within tolerance", 1, 0, "18.00000000005", {}},
      {"EEC only 5", 0, 1, "5", {}},
      {"EEC only 40", 0, 1, "40", {}},
      {"EEC only 22", 0, 1, "22", {}},
      {"EEC only just below 5", 0, 1, "4.9999999998", {"Back Angle - A40(L40):", kOutside, kRule540}},
      {"EEC only just above 40", 0, 1, "40.0000000002", {"Back Angle - A40(L40):", kOutside, kRule540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(0, c.eye, 0, c.eec);
    store1("1000", "-300", "700", c.l40);
    // The message answer is queued only for failing cases, so a passing case that showed a message
    // would leave an unanswered dialog.
    if (!c.error.empty()) ok("Input Validation");
    EXPECT_EQ(page1()->check_input(true), c.error.empty());
    std::vector<Lines> errors = inputErrors();
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      EXPECT_EQ(errors, std::vector<Lines>{c.error});
    }
  }

  host::session().transcript = json::array();
  // An unvisited page fails even with reporting off, and it still shows the No parameters message.
  page1()->setStatus(false);
  ok("Input Validation");
  EXPECT_FALSE(page1()->check_input(false));
  EXPECT_EQ(inputErrors(), std::vector<Lines>{{"No parameters entered for the Class B Step."}});
}

// Every text is checked, in order: the first that fails is reported.
TEST_F(ElwizClassB, Page1ChecksEveryExpressionInOrder) {
  struct Case {
    const char* l31;
    const char* w20;
    const char* h70;
    const char* l40;
    const char* failing;
  };
  // Each case breaks two texts, and the message must name the earlier one in the order L31, W20,
  // H70, L40.
  const Case cases[] = {
      {"bad_l31", "bad_w20", "700", "15", "bad_l31"},
      {"1000", "bad_w20", "bad_h70", "15", "bad_w20"},
      {"1000", "-300", "bad_h70", "bad_l40", "bad_h70"},
      {"1000", "-300", "700", "bad_l40", "bad_l40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    host::session().transcript = json::array();
    store1(c.l31, c.w20, c.h70, c.l40);
    // An expression error shows a message titled Expression whose first line is the offending
    // text.
    host::user().add({{"message", "Expression"}, {"press", "OK"}});
    EXPECT_FALSE(page1()->check_input(true));
    std::vector<json> shownMessages = events("message");
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0]["lines"][0], c.failing);
  }
}

TEST_F(ElwizClassB, Page1DriverSide) {
  struct Case {
    const char* id;
    const char* w20;
    bool report;
    const char* press;  // null: no question
    bool before, after, result;
  };
  // The sign of W20 sets the side: negative is left, positive right. Zero asks the question only
  // when reporting. Left or Right sets the side; Cancel keeps the earlier side and sets the result
  // false, although check_input still returns true. Zero without reporting keeps the earlier side
  // silently.
  const Case cases[] = {
      {"negative", "-300", true, nullptr, false, true, true},
      {"positive", "300", true, nullptr, true, false, true},
      {"zero, Left", "0", true, "Left", false, true, true},
      {"zero, Right", "0", true, "Right", true, false, true},
      {"zero, Cancel", "0", true, "Cancel", true, true, false},
      {"zero, no report", "0", false, nullptr, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    store1("1000", c.w20, "700", "15");
    // The earlier side and a true result are preset so each case shows which of them the check
    // changes.
    page1()->setleftside(c.before);
    page1()->setResult(true);
    if (c.press) host::user().add({{"message", "Driver on Which Side?"}, {"press", c.press}});
    EXPECT_TRUE(page1()->check_input(c.report));
    // The local starts opposite the expected side, so the assertion proves askleftside wrote it.
    bool left = !c.after;
    page1()->askleftside(&left);
    EXPECT_EQ(left, c.after);
    EXPECT_EQ(page1()->askResult(), c.result);
    std::vector<json> questions = events("message");
    EXPECT_EQ(questions.size(), c.press ? 1u : 0u);
    if (c.press) {
      EXPECT_EQ(questions[0]["lines"].get<Lines>(),
                (Lines{"It's not possible to determine which side of the vehicle the",
                       "driver is on when \"Y Coordinate of Hip Point (SgRP) - W20\"",
                       "is set to zero. Please choose which side the driver is on or",
                       "choose Cancel to return to this step and redefine the input."}));
      EXPECT_EQ(questions[0]["buttons"].get<Lines>(), (Lines{"Left", "Right", "Cancel"}));
    }
  }
}

// The group's apply takes the page's check as its result.
TEST_F(ElwizClassB, GroupApplyTakesThePagesCheck) {
  // Apply checks page 2 as the current step. Unvisited, it fails with a message that ok answers.
  // Once both pages hold values it passes: H70 700 minus H8 200 is 500, within 405-530 mm.
  app->setCurrentStepAt(3, 2);
  page2()->setStatus(false);
  page2()->setResult(true);
  ok("Input Validation");
  app->askParameterGroup()->apply();
  EXPECT_FALSE(page2()->askResult());
  store1("1000", "-300", "700", "15");
  store2("300", "200");
  app->askParameterGroup()->apply();
  EXPECT_TRUE(page2()->askResult());
}

// ---------------------------------------------------------------------------
// Page 2.

TEST_F(ElwizClassB, Page2FirstVisitTakesTheDefaultsAndMarksTheHeelPoint) {
  // Page 1 is stored first because the heel marker takes its Y from page 1's W20.
  store1("1000", "-300", "700", "15");
  answer(kLabel, nullptr, "next");
  EXPECT_EQ(run2(), MT_NEXT);
  json items = shownItems(0);
  ASSERT_EQ(items.size(), 8u);
  // Eight items: header, the two heel texts between separators, the ratio option, the illustration
  // button and the point selection.
  const char* kinds[] = {"label", "separator", "text", "text", "separator", "option", "button", "selection"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(itemNamed(items, kL8)["value"], "800.000000");
  EXPECT_EQ(itemNamed(items, kH8)["value"], "200.000000");
  EXPECT_EQ(itemNamed(items, kRatio)["choices"].get<Lines>(), (Lines{"50/50", "75/25", "90/10 or 95/5"}));
  EXPECT_EQ(itemNamed(items, kRatio)["value"], "90/10 or 95/5");
  EXPECT_EQ(items[6]["name"], "Illustration >>");
  EXPECT_EQ(events("point_selection").at(0)["point_selection"], "Define heel point (AHP) for the eyellipse");
  std::vector<json> texts = events("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]["text"], "AHP Point");
  // L8, W20 of page 1, H8.
  EXPECT_EQ(texts[0]["at"].get<std::vector<double>>(), toWork({800.0, -300.0, 200.0}));
  EXPECT_EQ(host::session().prompt, "Define vehicle parameters for the eyellipse");
  EXPECT_EQ(heel(), std::make_pair(std::string("800.000000"), std::string("200.000000")));
  EXPECT_TRUE(page2()->askStatus());

  // The second showing shows the stored values.
  host::session().transcript = json::array();
  // The second showing reads the stored texts, and ratio 1 selects 75/25.
  store2("850", "210", 1);
  answer(kLabel, nullptr, "cancel");
  run2();
  EXPECT_EQ(itemNamed(shownItems(0), kL8)["value"], "850");
  EXPECT_EQ(itemNamed(shownItems(0), kRatio)["value"], "75/25");
}

TEST_F(ElwizClassB, Page2PickFillsOnlyLengthAndHeight) {
  store1("1000", "-300", "700", "15");
  // The pick has Y -333, but only X and Z reach L8 and H8; the marker still sits at the whole
  // picked point.
  std::vector<double> work = toWork({750.0, -333.0, 220.0});
  host::user().add({{"dialog", kLabel}, {"pick", work}, {"do", "next"}});
  run2();
  EXPECT_EQ(heel(), std::make_pair(std::string("750.000000"), std::string("220.000000")));
  std::vector<json> texts = events("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]["text"], "AHP Point");
  EXPECT_EQ(texts[1]["at"].get<std::vector<double>>(), work);
}

TEST_F(ElwizClassB, Page2FallsBackToThePointDialogFromTheHeelPoint) {
  store1("1000", "-300", "700", "15");
  // The stored heel 760, 205 is where the dialog starts, with Y 0 rather than page 1's W20, unlike
  // the first-visit marker.
  store2("760", "205", 2);
  host::armFault({"UI_POINT_activate_selection", 5});
  host::user().add({{"point", toWork({740.0, -300.0, 230.0})}});
  EXPECT_EQ(run2(), 888);
  EXPECT_EQ(heel(), std::make_pair(std::string("740.000000"), std::string("230.000000")));
  std::vector<json> points = events("point");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]["point"], "Define heel point (AHP) for the eyellipse");
  // The dialog started at (L8, 0, H8).
  bool startShown = false;
  for (const json& m : events("marker"))
    startShown |= m["marker"] == DSS_MARKER_CIRCLE && m["at"].get<std::vector<double>>() == toWork({760, 0, 205});
  EXPECT_TRUE(startShown);
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0].first, "AHP Point");
}

TEST_F(ElwizClassB, Page2IllustrationKeepsTheValuesJustEntered) {
  store1("1000", "-300", "700", "15");
  // Page 1 is stored first; page 2's case passes "Illustration >>", H8 typed as 199, 6, and
  // picture illu_sae_parameter1.bmp.
  expectIllustrationKeepsTyped(2, kLabel, "Illustration >>", kH8, "199", 6, "illu_sae_parameter1.bmp");
}

// The millimetre message gives one entry per line, while the inch message joins the same text with
// newlines into one entry.
const Lines kHeelMm = {"Z Coordinate of Heel Point:", kOutside, "The vertical distance between SgRP and Heel Point",
                       "(Z Coordinate of SgRP - Z Coordinate of Heel Point)", "must be in the range 405-530 mm."};
const Lines kHeelInch = {"Z Coordinate of Heel Point:", kOutside,
                         "The vertical distance between SgRP and Heel Point\n"
                         "(Z Coordinate of SgRP - Z Coordinate of Heel Point)\n"
                         "must be in the range 15.9449-20.8661 inch."};

// H70 - H8 must lie in 405-530 mm (15.9449-20.8661 inch), bounds included.
TEST_F(ElwizClassB, Page2VerticalDistanceInBothUnitSystems) {
  struct Case {
    const char* id;
    int units;
    const char* h70;
    const char* h8;
    Lines error;
  };
  // 705-300 is 405 and 830-300 is 530, both accepted; 704.9-300 is 404.9, rejected. 2e-10 over 530
  // fails, while 5e-11 over is tolerated. In inch, 405/25.4 is 15.9449 and 530/25.4 is 20.8661, so
  // 405/25.4+10 over H8 10 sits on the lower bound. 25.9-10 is 15.9 and 30.87-10 is 20.87, both
  // outside.
  const Case cases[] = {
      {"405 mm", 0, "705", "300", {}},
      {"530 mm", 0, "830", "300", {}},
      {"404.9 mm", 0, "704.9", "300", kHeelMm},
      {"just above 530 mm", 0, "830.0000000002", "300", kHeelMm},
      {"within tolerance", 0, "830.00000000005", "300", {}},
      {"405 mm in inch", 1, "405/25.4+10", "10", {}},
      {"530 mm in inch", 1, "530/25.4+10", "10", {}},
      {"15.9 inch", 1, "25.9", "10", kHeelInch},
      {"20.87 inch", 1, "30.87", "10", kHeelInch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Rerunning setUp applies the case's units and restores the eyellipse-only outputs, so the
    // SgRP-ahead check cannot interfere.
    setUp(c.units);
    store1("1000", "-300", c.h70, "15");
    store2("800", c.h8);
    if (!c.error.empty()) ok("Input Validation");
    EXPECT_EQ(page2()->check_input(true), c.error.empty());
    std::vector<Lines> errors = inputErrors();
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      EXPECT_EQ(errors, std::vector<Lines>{c.error});
    }
  }
}

// The SgRP must lie ahead of the heel point when the eyellipse or head
// contour is made together with the EEC points.
TEST_F(ElwizClassB, Page2SgrpAheadOfTheHeelPoint) {
  const Lines error = {"X Coordinate of Heel Point:", kOutside,
                       "The X Coordinate of SgRP must be greater than\nthe X Coordinate of Heel Point."};
  struct Case {
    const char* id;
    int eye, head, eec;
    const char* l31;
    bool passes;
  };
  // Equal X fails only when EEC points come with an eyellipse or head contour. 800.001 against L8
  // 800 passes. With one kind alone, the check is skipped and equal X passes.
  const Case cases[] = {
      {"eye EEC equal", 1, 0, 1, "800", false},
      {"head EEC behind", 0, 1, 1, "799", false},
      {"eye EEC ahead", 1, 0, 1, "800.001", true},
      {"eye only equal", 1, 0, 0, "800", true},
      {"EEC only equal", 0, 0, 1, "800", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(0, c.eye, c.head, c.eec);
    store1(c.l31, "-300", "700", "15");
    store2("800", "200");
    if (!c.passes) ok("Input Validation");
    EXPECT_EQ(page2()->check_input(true), c.passes);
    if (c.passes) {
      EXPECT_TRUE(inputErrors().empty());
    } else {
      EXPECT_EQ(inputErrors(), std::vector<Lines>{error});
    }
  }
}

TEST_F(ElwizClassB, Page2MissingValuesAndExpressions) {
  // Nothing is stored, so page 2 is unvisited and fails with the No parameters message.
  ok("Input Validation");
  EXPECT_FALSE(page2()->check_input(true));
  EXPECT_EQ(inputErrors(), std::vector<Lines>{{"No parameters entered for the Class B Step."}});

  store1("1000", "-300", "700", "15");
  // For L8 both texts are broken, so the message must name L8 first. For H8 only H8 is broken.
  for (const char* which : {"L8", "H8"}) {
    SCOPED_TRACE(which);
    host::session().transcript = json::array();
    store2(std::string(which) == "L8" ? "bad_l8" : "800", "bad_h8");
    host::user().add({{"message", "Expression"}, {"press", "OK"}});
    EXPECT_FALSE(page2()->check_input(true));
    EXPECT_EQ(events("message").at(0)["lines"][0], std::string(which) == "L8" ? "bad_l8" : "bad_h8");
  }
}

}  // namespace para_class_b_test
