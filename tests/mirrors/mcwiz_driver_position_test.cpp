// The mirror certification wizard's driver position: which of its two groups
// a location and standard use, the eye point distance and the hip point
// pages driven through the scripted user (what they store and show again),
// the customer defaults a hip point page starts from, the back-angle range,
// the rotation warning, and the expressions the groups leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/part.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_driver_position_test {

using namespace mctest;
using namespace Corvane;

// These strings must equal the Hip Point and Eye Point Distance page labels exactly, because the
// scripted user finds items by name in its "set" and "expect" entries. The value set under kTravel
// is a class label such as "133mm<TL23<145mm", not a length.
constexpr const char* kBackAngle = "Back Angle (A40)";
constexpr const char* kTravel = "Seat Track Travel (TL23)";
constexpr const char* kRotation = "Allow Head or Eye Rotation";
constexpr const char* kMethod = "Method to Calculate the Eye Point Location";
// A driver side standard that takes the back angle and the seat track travel.
constexpr const char* kEuropeNear = "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02";

// Builds one scripted-user answer for the Hip Point page. step() supplies the dialog and action,
// then each key of extra is copied on top and overwrites any key of the same name. For example,
// hipPoint({{"pick", {...}}}) picks a point and then presses Next.
json hipPoint(json extra, const char* action = "next") {
  json a = step("Hip Point", action);
  for (auto& [k, v] : extra.items()) a[k] = v;
  return a;
}

TEST_F(McWizard, ExactlyOneDriverPositionGroupIsAvailableForALocatedStandard) {
  struct Case {
    int location;
    int code;
    bool eyellipse;
  };
  // In each case, eyellipse true means the eyellipse group should be the available one for that
  // location and standard code, and false means the hip point group should be. For example,
  // {ZR_MCWIZ_DRIVER_SIDE, 5, false} expects the hip point group.
  const Case cases[] = {{ZR_MCWIZ_PASSENGER_SIDE, 0, true}, {ZR_MCWIZ_PASSENGER_SIDE, 5, true},
                        {ZR_MCWIZ_PASSENGER_SIDE, 3, false}, {ZR_MCWIZ_DRIVER_SIDE, 5, false},
                        {ZR_MCWIZ_DRIVER_SIDE, 3, true},     {ZR_MCWIZ_INSIDE, 3, true},
                        {ZR_MCWIZ_INSIDE, 2, false},         {ZR_MCWIZ_INSIDE, 4, false}};
  start(0);
  build();
  ZR_MCWIZ_lsd_group* locstan = app->askLocstanGroup();
  WIZARD_step_group* elp = app->getGroupAtIndex(ZR_MCWIZ_ELLIPSE_GROUP);
  WIZARD_step_group* sgrp = app->getGroupAtIndex(ZR_MCWIZ_SGRP_GROUP);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "location " << c.location << " code " << c.code);
    locstan->setLocation(c.location);
    locstan->setStandard(c.code);
    // While the location-and-standard step has a false result, neither group may be available,
    // whatever location and code are set. Each case checks this before the result is made true.
    app->askStep(ZR_MCWIZ_LOCSTAN_GROUP, 0)->setResult(false);
    EXPECT_FALSE(elp->isAvailable());
    EXPECT_FALSE(sgrp->isAvailable());
    app->askStep(ZR_MCWIZ_LOCSTAN_GROUP, 0)->setResult(true);
    // Once the result is true, the two expectations are complements, so exactly one of the groups
    // is available in each case.
    EXPECT_EQ(elp->isAvailable(), c.eyellipse);
    EXPECT_EQ(sgrp->isAvailable(), !c.eyellipse);
  }
}

TEST_F(McWizard, BothGroupsOfferOneEditActionToTheirFirstStep) {
  start(0);
  build();
  for (int group : {ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_SGRP_GROUP}) {
    SCOPED_TRACE(group);
    WIZARD_step_group* g = app->getGroupAtIndex(group);
    // Each group must offer a single MB3 action labelled "Edit". Its client data is read as a jump
    // to step 0 of that same group. freeAction releases the array once it has been checked.
    EXPECT_EQ(g->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* action = g->askMb3Actions();
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action[0].label, "Edit");
    const auto* jump = static_cast<const ZR_MCWIZ_jump_s*>(action[0].client);
    EXPECT_EQ(jump->group, group);
    EXPECT_EQ(jump->step, 0);
    freeAction(action);
  }
}

TEST_F(McWizard, EachApplyMarksItsStepAndMakesItsExpression) {
  // The eyellipse step counts only once chosen; the eye point distance is
  // done when applied; the hip point group remembers every visit, even one
  // that leaves its step not done.
  struct Case {
    int group;
    int step;
    bool statusBefore;
    bool statusAfter;
    bool resultAfter;
    std::vector<std::string> expressions;
  };
  // The eyellipse step that was not done stays not done and leaves no expression. Once an
  // eyellipse is chosen, the step gives mc_Eyellipse. The eye point distance step goes from not
  // done to done with mc_EyePointDist. The hip point group leaves mc_Hippoint even though its step
  // stays not done with a false result.
  const Case cases[] = {
      {ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP, false, false, false, {}},
      {ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP, true, true, true, {"mc_Eyellipse"}},
      {ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYEDIST_STEP, false, true, true, {"mc_EyePointDist"}},
      {ZR_MCWIZ_SGRP_GROUP, 0, false, false, false, {"mc_Hippoint"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "/" << c.step << " " << c.statusBefore);
    // Each case starts and builds a fresh wizard and deletes the app at the end, so expressions
    // made by one case cannot carry into the next.
    start(0);
    build();
    app->setCurrentStepAt(c.group, c.step);
    ZR_WIZ_design_step* step = app->askStep(c.group, c.step);
    step->setStatus(c.statusBefore);
    // Chosen: the step holds an eyellipse of the work part.
    if (c.step == ZR_MCWIZ_EYELLIPSE_STEP && c.group == ZR_MCWIZ_ELLIPSE_GROUP && c.statusBefore) {
      addEyellipse();
      char chosen[] = "eye_a";
      static_cast<ZR_WIZ_eye_step*>(step)->setEyellipse(nullptr, chosen);
    }
    app->getGroupAtIndex(c.group)->apply();
    EXPECT_EQ(step->askStatus(), c.statusAfter);
    EXPECT_EQ(step->askResult(), c.resultAfter);
    // The expressions under "mirror_certification1" are compared as an ordered list, so an extra
    // or reordered expression fails the case.
    EXPECT_EQ(expressions("mirror_certification1"), c.expressions);
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(McWizard, TheEyePointMethodIsStoredAndShownAgain) {
  start(0);
  addEyellipse();
  // Mean distance is set and the page is left with Next. Back from Mirror Sheet then reopens the
  // page, which must show Mean distance rather than the Maximum distance it first showed. This
  // proves the method is stored.
  run(json::array({step("Welcome"), locstan("Driver Side", kUsa), step("Eyellipse"),
                   {{"dialog", "Eye Point Distance"}, {"expect", {{kMethod, "Maximum distance"}}},
                    {"set", {{kMethod, "Mean distance"}}}, {"do", "next"}},
                   step("Mirror Sheet", "back"),
                   {{"dialog", "Eye Point Distance"}, {"expect", {{kMethod, "Mean distance"}}}, {"do", "back"}},
                   step("Eyellipse", "cancel")}));
  // shownSteps lists the pages in the order they opened, so the return visit appears as a second
  // "Eye Point Distance".
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard", "Eyellipse", "Eye Point Distance",
                                                    "Mirror Sheet", "Eye Point Distance", "Eyellipse"}));
  EXPECT_TRUE(testutil::messages().empty());
}

// The eyellipse page lists the part's eyellipses the mirror check can
// measure from (valid data of two ellipses, for a passenger car, without the
// point-and-line form), takes the one the user chooses and shows it again.
TEST_F(McWizard, TheEyellipsePageListsOnlyPassengerCarEllipsesAndKeepsTheChoice) {
  start(0);
  addEyellipse("eye_a");
  // eye_lines has only the line form, eye_both has both forms, eye_truck has vehicle class 1 and
  // eye_invalid is marked not valid. This leaves eye_a and eye_c as the only ellipses that
  // qualify.
  addEyellipse("eye_lines", -370.0, {{"Eyellipse_Ellipse_Form", "False"}, {"Eyellipse_Line_Form", "True"}});
  addEyellipse("eye_both", -370.0, {{"Eyellipse_Line_Form", "True"}});
  addEyellipse("eye_truck", -370.0, {{"Eyellipse_Vehicle_Class", "1"}});
  addEyellipse("eye_invalid", -370.0, {{"Eyellipse_Valid", "False"}});
  addEyellipse("eye_c");
  run(json::array({step("Welcome"), locstan("Driver Side", kUsa),
                   {{"dialog", "Eyellipse"}, {"next_available", true}, {"set", {{"@6", "eye_c"}}}, {"do", "next"}},
                   step("Eye Point Distance", "back"),
                   {{"dialog", "Eyellipse"}, {"expect", {{"@6", "eye_c"}}}, {"do", "cancel"}}}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard", "Eyellipse",
                                                    "Eye Point Distance", "Eyellipse"}));
  std::vector<std::string> listed;
  // The list is taken from the choices item whose first entry is eye_a. This relies on eye_a being
  // listed first.
  for (const json& item : lastItems("Eyellipse"))
    if (item.contains("choices") && item["choices"].size() > 0 && item["choices"][0] == "eye_a")
      listed = item["choices"].get<std::vector<std::string>>();
  // Only the two qualifying ellipses remain, in the order they were added.
  EXPECT_EQ(listed, std::vector<std::string>({"eye_a", "eye_c"}));
}

// Eyellipse data the host cannot give ends the run as a reported failure
// with the part as it was; the eyellipse is never quietly left off the list.
TEST_F(McWizard, EyellipseDataTheHostCannotGiveIsReportedAndTheRunUndone) {
  start(0);
  addEyellipse("eye_a");
  // A copy of the model taken before the run, so the comparison at the end shows the failed run
  // left the part unchanged.
  const host::Model before = host::session().model;
  // The host query for eyellipse data is made to fail with error 5252.
  host::armFault({"ZR_ask_eyellipse_data", 5252, 1, 1, "return"});
  run(json::array({step("Welcome"), locstan("Driver Side", kUsa)}));
  const auto reported = testutil::events("exception");
  // Exactly one exception event must be reported, and it must carry the injected code. No page
  // after Location & Standard may open, and no marks may be left behind.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 5252);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard"}));
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(McWizard, WithoutAQualifiedEyellipseTheEyellipsePageCannotGoOn) {
  start(0);
  // The only eyellipse lacks the ellipse form, so the list is empty and Next stays unavailable.
  addEyellipse("eye_lines", -370.0, {{"Eyellipse_Ellipse_Form", "False"}, {"Eyellipse_Line_Form", "True"}});
  run(json::array({step("Welcome"), locstan("Driver Side", kUsa),
                   {{"dialog", "Eyellipse"}, {"next_available", false}, {"do", "cancel"}}}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard", "Eyellipse"}));
}

TEST_F(McWizard, AHipPointPageWithoutInputStartsFromTheCustomerDefaults) {
  // The class of the travel default comes from its thresholds; the back
  // angle default is cut to whole degrees.
  struct Case {
    int units;
    const char* travel;
    int travelClass;
  };
  // In millimetres, 107.9 gives class 0, 108 and 120 give class 1, 120.5 gives 2, 145 gives 3, 158
  // gives 4 and 158.5 gives 5. In inches, 4.25 gives 1, 5.2 gives 2 and 6.3 gives 5.
  const Case cases[] = {{PART_UNITS_MM, "107.9", 0}, {PART_UNITS_MM, "108", 1},   {PART_UNITS_MM, "120", 1},
                        {PART_UNITS_MM, "120.5", 2}, {PART_UNITS_MM, "145", 3},   {PART_UNITS_MM, "158", 4},
                        {PART_UNITS_MM, "158.5", 5}, {PART_UNITS_INCH, "4.25", 1}, {PART_UNITS_INCH, "5.2", 2},
                        {PART_UNITS_INCH, "6.3", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.travel << (c.units ? " inch" : " mm"));
    start(c.units);
    // 22.9 must be shown as 22, which shows the default is cut to whole degrees and not rounded.
    host::session().customerDefaults["ZR_A40"] = "22.9";
    // A nonzero units value selects the ZR_TL23_EU key and zero selects ZR_TL23_MU, so each case
    // sets only the key its units read.
    host::session().customerDefaults[c.units ? "ZR_TL23_EU" : "ZR_TL23_MU"] = c.travel;
    // The class is checked straight from the preference before the page opens. The page must then
    // show the same class.
    EXPECT_EQ(ZR_MCWIZ_default_seat_track_class(), c.travelClass);
    // The labels are indexed by class. For example, "145" mm gives class 3, which is shown as
    // "133mm<TL23<145mm".
    const std::vector<std::string> labels =
        c.units ? std::vector<std::string>{"TL23<4.25inch", "4.25inch<TL23<4.72inch", "4.76inch<TL23<5.20inch",
                                           "5.24inch<TL23<5.71inch", "5.75inch<TL23<6.22inch", "TL23>6.22inch"}
                : std::vector<std::string>{"TL23<108mm", "108mm<TL23<120mm", "121mm<TL23<132mm", "133mm<TL23<145mm",
                                           "146mm<TL23<158mm", "TL23>158mm"};
    // No hip point has been picked yet, so Next is unavailable even though both defaults are
    // filled in.
    run(json::array({step("Welcome"), locstan("Driver Side", kEuropeNear),
                     {{"dialog", "Hip Point"},
                      {"next_available", false},
                      {"expect", {{kBackAngle, 22}, {kTravel, labels[static_cast<std::size_t>(c.travelClass)]}}},
                      {"do", "cancel"}}}));
  }
}

TEST_F(McWizard, ABackAngleDefaultTheFieldRefusesStartsAtTheNearerBound) {
  // The key has no built-in value: the page starts from the preference in
  // whole degrees, put back into 5 to 40 as the field's check does, and
  // shows no message.
  struct Case {
    const char* a40;  // null: the key is not set
    int shown;
  };
  // An unset key, 0, -5 and 4.9 all start at 5; 4.9 is cut to 4 and then raised to 5. The values
  // 40 and 40.7 give 40, and 41 and 99999999 are brought down to 40.
  const Case cases[] = {{nullptr, 5}, {"0", 5}, {"-5", 5}, {"4.9", 5}, {"5", 5},
                        {"40", 40},  {"40.7", 40}, {"41", 40}, {"99999999", 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a40 ? c.a40 : "not set");
    start(0);
    if (c.a40) host::session().customerDefaults["ZR_A40"] = c.a40;
    run(json::array({step("Welcome"), locstan("Driver Side", kEuropeNear),
                     {{"dialog", "Hip Point"}, {"expect", {{kBackAngle, c.shown}}}, {"do", "cancel"}}}));
    // Putting a default back in range is silent, unlike a typed value out of range, which raises
    // Input Validation.
    EXPECT_TRUE(testutil::messages().empty());
  }
}

TEST_F(McWizard, APickedHipPointIsStoredWithThePostureAndShownOnTheNextVisit) {
  start(0);
  // Posture and pick are answered, then Next goes on to Mirror Sheet. Back from there must show
  // the same back angle and travel class, with Next available because the picked point is kept.
  run(json::array({step("Welcome"), locstan("Driver Side", kEuropeNear),
                   hipPoint({{"set", {{kBackAngle, 30}, {kTravel, "133mm<TL23<145mm"}}},
                             {"pick", {2800.0, -370.0, 620.0}}}),
                   step("Mirror Sheet", "back"),
                   hipPoint({{"expect", {{kBackAngle, 30}, {kTravel, "133mm<TL23<145mm"}}}, {"next_available", true}},
                            "back"),
                   locstan("Driver Side", kEuropeNear, "cancel")}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard", "Hip Point", "Mirror Sheet",
                                                    "Hip Point", "Location & Standard"}));
  EXPECT_TRUE(testutil::messages().empty());
}

TEST_F(McWizard, APickLeftWithBackMakesNextAvailableOnTheNextVisit) {
  start(0);
  // The pick is made and the page is left with Back, not Next. The next visit must still have Next
  // available, so the pick is stored even though the page did not go forward.
  run(json::array({step("Welcome"), locstan("Driver Side", kEuropeNear),
                   {{"dialog", "Hip Point"}, {"pick", {2800.0, -370.0, 620.0}}, {"do", "back"}},
                   locstan("Driver Side", kEuropeNear),
                   {{"dialog", "Hip Point"}, {"next_available", true}, {"do", "cancel"}}}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>(
                              {"Welcome", "Location & Standard", "Hip Point", "Location & Standard", "Hip Point"}));
}

TEST_F(McWizard, WithoutPointSelectionThePointDialogTakesTheHipPointAndThePageComesBack) {
  struct Case {
    const char* id;
    json point;
    bool nextAvailable;
  };
  // Point selection is made to fail, so the hip point is asked for through a point dialog instead.
  // A point answer makes Next available on the page shown again, while a cancel answer leaves it
  // unavailable.
  const Case cases[] = {{"a point", {2800.0, -370.0, 620.0}, true}, {"cancel", "cancel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::armFault({"UI_POINT_activate_selection", 1, 1, 1, "return"});
    run(json::array({step("Welcome"), locstan("Driver Side", kEuropeNear), {{"point", c.point}},
                     {{"dialog", "Hip Point"}, {"next_available", c.nextAvailable}, {"do", "cancel"}}}));
    // Exactly one point request must be made, carrying the hip point prompt.
    const auto asked = testutil::events("point");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["point"], "Select hip point (SgRP)");
    // The page that could not select ends before it takes an answer; the
    // page shown again is the one the user answers.
    EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard", "Hip Point"}));
  }
}

TEST_F(McWizard, ABackAngleOutsideItsRangeIsPutBackToTheNearerBound) {
  struct Case {
    int typed;
    int kept;
    bool error;
  };
  // A typed 4 becomes 5 and 41 becomes 40, each with a message. The bounds 5 and 40 themselves are
  // kept with no message.
  const Case cases[] = {{4, 5, true}, {41, 40, true}, {5, 5, false}, {40, 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    start(0);
    json answers = json::array({step("Welcome"), locstan("Driver Side", kEuropeNear),
                                {{"dialog", "Hip Point"}, {"set", {{kBackAngle, c.typed}}}}});
    // The message answer is queued only when a validation message is expected. It falls between
    // the set and the page shown again.
    if (c.error) answers.push_back({{"message", "Input Validation"}});
    answers.push_back({{"dialog", "Hip Point"}, {"expect", {{kBackAngle, c.kept}}}, {"do", "cancel"}});
    run(answers);
    const std::vector<testutil::Message> messages = testutil::messages();
    // Asserted, not expected, so that messages[0] is never read from an empty list.
    ASSERT_EQ(messages.size(), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_EQ(messages[0].lines, std::vector<std::string>({"Back Angle - A40(L40):",
                                                             "The entered value is outside the allowed range.",
                                                             "The Back Angle must be in the range 5-40 degrees."}));
    }
  }
}

TEST_F(McWizard, RotationIsWarnedAboutAndCancelKeepsThePageWithTheToggleStored) {
  struct Case {
    const char* press;
    std::vector<std::string> shown;
  };
  // Cancel on the warning keeps the Hip Point page, which opens again. Ok goes on to Mirror Sheet.
  const Case cases[] = {
      {"Cancel", {"Welcome", "Location & Standard", "Hip Point", "Hip Point"}},
      {"Ok", {"Welcome", "Location & Standard", "Hip Point", "Mirror Sheet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    start(0);
    json answers = json::array({step("Welcome"), locstan("Driver Side", kEuropeNear),
                                hipPoint({{"set", {{kRotation, true}}}, {"pick", {2800.0, -370.0, 620.0}}}),
                                {{"message", "Head or Eye Rotation"}, {"press", c.press}}});
    // press is a C string, so it is wrapped in std::string to compare by content rather than by
    // pointer.
    if (std::string(c.press) == "Cancel") {
      // The page comes back with the toggle as stored; leaving it warns again.
      answers.push_back({{"dialog", "Hip Point"}, {"expect", {{kRotation, true}}}, {"do", "cancel"}});
      // The toggle stays stored as true, so leaving the reopened page raises the warning a second
      // time.
      answers.push_back({{"message", "Head or Eye Rotation"}, {"press", "Cancel"}});
    } else {
      answers.push_back(step("Mirror Sheet", "cancel"));
    }
    run(answers);
    EXPECT_EQ(shownSteps(), c.shown);
    // Every message raised must be the rotation warning, whether one or two appear.
    for (const testutil::Message& m : testutil::messages()) {
      EXPECT_EQ(m.lines, std::vector<std::string>(
                             {"The standard you have chosen does not allow head or eye rotation for certification.",
                              "For study purposes only, a non-standard setup will be used."}));
    }
  }
}

TEST_F(McWizard, AnInsideStandardWithoutPostureHidesItsItems) {
  struct Case {
    const char* location;
    const char* standard;
    bool shown;
  };
  // An inside mirror or a driver side under kJapan hides the back angle and travel items. A driver
  // side under kEuropeNear shows them.
  const Case cases[] = {{"Inside", kJapan, false}, {"Driver Side", kEuropeNear, true}, {"Driver Side", kJapan, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    start(0);
    run(json::array({step("Welcome"), locstan(c.location, c.standard), step("Hip Point", "cancel")}));
    // Only Hip Point dialog events are checked, and only the back angle and travel items within
    // them. An item without a "visible" key counts as visible.
    for (const json& e : testutil::events("dialog")) {
      if (e["dialog"] != "Hip Point") continue;
      for (const json& item : e["items"])
        if (item.value("name", "") == kBackAngle || item.value("name", "") == kTravel) {
          EXPECT_EQ(item.value("visible", true), c.shown) << item.dump();
        }
    }
  }
}

}  // namespace mcwiz_driver_position_test
