// The windshield vision zone wizard's V-point pages: the back angle's
// scale and text following each other and refusing an angle outside 5 to
// 40 on Enter, the SgRP taken from the graphics window in vehicle
// coordinates, the two V points picked with the point dialog, and the
// parameter group's checks of both pages at and beyond their bounds in
// millimetre and inch parts, with the driver's side they settle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/select.h"
#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_vpoint_steps_test {

using namespace wstest;
using testutil::messages;

// Answer to the Input Validation message a failed range check shows: pressing OK leaves the user
// on the page.
const json kOk = {{"message", "Input Validation"}, {"press", "OK"}};
// Answer to the driver-side question, asked when W20 or the V1 width leaves the side open;
// pressing Cancel fails the check.
json side(const char* button) { return {{"message", "Driver on Which Side?"}, {"press", button}}; }

// The road to the calculation page of an ECE run.
json toCalculation() {
  // Welcome, then ECE with the hip point and back angle method, so the next dialog the script
  // meets is Calculate V Points.
  return json::array({step("Welcome"),
                      step("Standard & Vehicle Class", "next", {{"Standard", "ECE - European Standard"}}),
                      step("V Points Method", "next", {{"Definition Method", "Use Hip Point and Back Angle"}})});
}
// Reaches Select V Points under the GB standard with the existing V-points method.
json toSelection() {
  return json::array({step("Welcome"),
                      step("Standard & Vehicle Class", "next", {{"Standard", "GB - Chinese Standard"}}),
                      step("V Points Method", "next", {{"Definition Method", "Use Existing V-Points"}})});
}

// Drives the V-point pages through their setters and onNext, without the scripted dialogs, and
// reads the results back from the steps.
class VPoints : public WsWizard {
 protected:
  Corvane::ZR_WSWIZ_ece_para_step* calc() {
    // The cast relies on the parameter group's step at ZR_WSWIZ_EXP_ECE_PARA being the calculation
    // step; select() relies on the same for the point step.
    return static_cast<Corvane::ZR_WSWIZ_ece_para_step*>(stepAt(ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_PARA));
  }
  Corvane::ZR_WSWIZ_ece_point_step* select() {
    return static_cast<Corvane::ZR_WSWIZ_ece_point_step*>(stepAt(ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_POINT));
  }
  // A built ECE run in the vehicle frame the session gives (absolute when
  // none), on `page` as its dialog left it.
  void onPage(int method, int page) {
    // The wizard is built first, so that it exists when it is given its vehicle frame.
    build(ZR_WSWIZ_ECE, method);
    // An identity frame at the origin is what the wizard receives if the call leaves these values
    // untouched.
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int type = 0;
    // A nonzero return is recorded as a failure, but the wizard still receives origin and matrix
    // as they stand.
    if (ZR_create_csys_by_default(part, origin, matrix, &type) != 0) ADD_FAILURE();
    app->setVehicleCsys(origin, matrix);
    at({ZR_WSWIZ_PARAMETER_GROUP, page});
  }
  // Adds a point to the part and returns its tag for setECEVPoints; coordinates are in the part's
  // own unit.
  tag_t pointAt(double x, double y, double z) {
    host::Entity e;
    e.type = host::kTypePoint;
    e.pos[0] = x;
    e.pos[1] = y;
    e.pos[2] = z;
    return host::addObject(part, e);
  }
  // Next on the page with the answers for the messages it shows; where
  // the user is then.
  Pos next(const json& answers) {
    // The answers are queued before onNext, so that the messages the check shows find them.
    host::user().addAll(answers);
    try {
      // A ScriptError becomes a failure of this case instead of leaving the loop, so the later
      // cases still run.
      app->onNext();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    // Every queued answer must be used; one left over means a message the case expected never
    // appeared.
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return position();
  }
  static std::vector<std::string> lastLines() {
    std::vector<testutil::Message> shown = messages();
    // Only the newest message's lines; when nothing was shown it returns an empty vector, which
    // fails the comparison instead of reading an empty list.
    return shown.empty() ? std::vector<std::string>() : shown.back().lines;
  }
};

// Where Next leaves the user: staying on the calculation or selection page means the check failed,
// reaching the windshield step means it passed.
constexpr Pos kCalcPage{ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_PARA};
constexpr Pos kSelectPage{ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_POINT};
constexpr Pos kWindshield{ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_WINDSHIELD_STEP};

TEST_F(VPoints, TheCalculationCheckTakesBackAnglesFrom5To40AndTheDriverSideFromW20) {
  struct Case {
    const char* id;
    const char* w20;
    const char* l40;
    json answers;
    bool passes;
    bool left;  // when it passes
    const char* lastLine;
  };
  const char* kAngleRule = "The Back Angle must be in the range 5-40degrees.";
  // The sign of W20 settles the side: -370 and -0.001 give left and 370 gives right, while exactly
  // 0 asks the question, where Cancel fails the step.
  const Case cases[] = {
      {"40 passes", "-370", "40", json::array(), true, true, ""},
      {"5 passes", "370", "5", json::array(), true, false, ""},
      {"typed 22.7 passes", "-370", "22.7", json::array(), true, true, ""},
      {"an expression passes", "-370", "10*2+5", json::array(), true, true, ""},
      {"40.5 fails", "-370", "40.5", json::array({kOk}), false, false, kAngleRule},
      {"4.99 fails", "-370", "4.99", json::array({kOk}), false, false, kAngleRule},
      {"W20 0, left", "0", "25", json::array({side("Left")}), true, true, ""},
      {"W20 0, right", "0", "25", json::array({side("Right")}), true, false, ""},
      {"W20 0, cancel", "0", "25", json::array({side("Cancel")}), false, false, ""},
      {"W20 -0.001 is left", "-0.001", "25", json::array(), true, true, ""},
      {"W20 that is no expression", "abc", "25",
       json::array({{{"message", "Expression"}, {"press", "OK"}}}), false, false, ""},
  };
  // Each case builds a fresh wizard and deletes it at the end, so no step state carries over from
  // one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Units 0 give the millimetre part; the inch cases of the next test pass 1.
    start(0);
    onPage(ZR_WSWIZ_V_CALCULATE, ZR_WSWIZ_EXP_ECE_PARA);
    // L31 1200 and H70 650 stay fixed; only W20 and the back angle vary between cases.
    calc()->setECEParameters("1200", c.w20, "650", c.l40);
    // The side is first set opposite to what the case expects, so a pass shows that the check
    // itself wrote it.
    calc()->setleftside(!c.left);
    EXPECT_EQ(next(c.answers), c.passes ? kWindshield : kCalcPage);
    EXPECT_EQ(calc()->askResult(), c.passes);
    bool left = false;
    calc()->askleftside(&left);
    // The side is compared only on a pass; what a failing step holds is left unchecked.
    if (c.passes) { EXPECT_EQ(left, c.left); }
    // Only the two out-of-range angle cases carry a rule line; the cancel and bad-expression cases
    // leave lastLine empty and skip this comparison.
    if (*c.lastLine) {
      EXPECT_EQ(lastLines(), (std::vector<std::string>{"Back Angle - A40(L40):",
                                                       "The entered value is outside the allowed range.", c.lastLine}));
    }
    // The pointer is cleared after the delete, so the next case starts without the deleted wizard.
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(VPoints, TheSelectionCheckPlacesV1And76mmAboveV2AtLeast5mmOffTheCentrePlane) {
  const double in = 25.4;
  const char* kLength = "The Length coordinate of V2 point must equal V1 point.";
  const char* kWidth = "The Width coordinate of V2 point must equal V1 point.";
  const char* kHeight = "The vertical distance between V1 and V2 point must equal 76mm.";
  const char* kSide = "The Width coordinate of V1 point must be less than -5mm or greater than 5mm.";
  struct Case {
    const char* id;
    int units;
    double v1[3], v2[3];
    json answers;
    bool passes, left;
    const char* label;  // of the failing check's message
    const char* rule;
  };
  // V1 must sit exactly 76 above V2 at equal length and width: width and height pass at 0.009 and
  // fail at 0.011, while a length gap of 0.00001 already fails. A V1 width of 4.99 fails, ±5 asks
  // the side, and 5.001 gives right without asking.
  const Case cases[] = {
      {"left hand drive", 0, {1000, -370, 700}, {1000, -370, 624}, json::array(), true, true, "", ""},
      {"right hand drive", 0, {1000, 370, 700}, {1000, 370, 624}, json::array(), true, false, "", ""},
      {"V1 20 mm left of centre", 0, {1000, -20, 700}, {1000, -20, 624}, json::array(), true, true, "", ""},
      {"length apart", 0, {1000.00001, -370, 700}, {1000, -370, 624}, json::array({kOk}), false, false,
       "Select V2 Point:", kLength},
      {"width 0.009 apart", 0, {1000, -370, 700}, {1000, -370.009, 624}, json::array(), true, true, "", ""},
      {"width 0.011 apart", 0, {1000, -370, 700}, {1000, -370.011, 624}, json::array({kOk}), false, false,
       "Select V2 Point:", kWidth},
      {"76.009 apart", 0, {1000, -370, 700.009}, {1000, -370, 624}, json::array(), true, true, "", ""},
      {"76.011 apart", 0, {1000, -370, 700.011}, {1000, -370, 624}, json::array({kOk}), false, false,
       "Select V2 Point:", kHeight},
      {"V2 above V1", 0, {1000, -370, 624}, {1000, -370, 700}, json::array({kOk}), false, false, "Select V2 Point:",
       kHeight},
      {"V1 at 4.99 mm", 0, {1000, 4.99, 700}, {1000, 4.99, 624}, json::array({kOk}), false, false,
       "Select V1 Point:", kSide},
      {"V1 at 5 mm, left", 0, {1000, 5, 700}, {1000, 5, 624}, json::array({side("Left")}), true, true, "", ""},
      {"V1 at -5 mm, right", 0, {1000, -5, 700}, {1000, -5, 624}, json::array({side("Right")}), true, false, "",
       ""},
      {"V1 at 5 mm, cancel", 0, {1000, 5, 700}, {1000, 5, 624}, json::array({side("Cancel")}), false, false, "", ""},
      {"V1 at 5.001 mm", 0, {1000, 5.001, 700}, {1000, 5.001, 624}, json::array(), true, false, "", ""},
      {"inch: 2.99213 apart, at the 5 mm edge", 1, {40, -5 / in, 28}, {40, -5 / in, 28 - 2.99213},
       json::array({side("Left")}), true, true, "", ""},
      {"inch: 0.19685 is inside 5 mm", 1, {40, -0.19685, 28}, {40, -0.19685, 28 - 2.99213}, json::array({kOk}),
       false, false, "Select V1 Point:", kSide},
      {"inch: 0.009 in off 76 mm", 1, {40, -14, 28}, {40, -14, 28 - 76 / in + 0.009}, json::array(), true, true, "",
       ""},
      {"inch: 0.011 in off 76 mm", 1, {40, -14, 28}, {40, -14, 28 - 76 / in - 0.011}, json::array({kOk}), false,
       false, "Select V2 Point:", kHeight},
      {"inch: width 0.009 in apart", 1, {40, 14, 28}, {40, 14.009, 28 - 76 / in}, json::array(), true, false, "",
       ""},
      {"inch: V1 at 0.19 in", 1, {40, 0.19, 28}, {40, 0.19, 28 - 76 / in}, json::array({kOk}), false, false,
       "Select V1 Point:", kSide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // In the inch part 5 mm is 5/25.4 ≈ 0.19685 in, so -5/in sits on the edge and asks the side,
    // while 0.19685 in is about 4.99999 mm and fails; 2.99213 in is about 75.9999 mm, inside the
    // height bound.
    start(c.units);
    onPage(ZR_WSWIZ_V_SELECT_POINTS, ZR_WSWIZ_EXP_ECE_POINT);
    // Fresh points are made in each case; both pick flags are set because Next also needs them, as
    // NextNeedsBothPointsPicked shows.
    select()->setECEVPoints(pointAt(c.v1[0], c.v1[1], c.v1[2]), pointAt(c.v2[0], c.v2[1], c.v2[2]));
    select()->setSelectPoint1(true);
    select()->setSelectPoint2(true);
    select()->setleftside(!c.left);
    EXPECT_EQ(next(c.answers), c.passes ? kWindshield : kSelectPage);
    EXPECT_EQ(select()->askResult(), c.passes);
    bool left = false;
    select()->askleftside(&left);
    if (c.passes) { EXPECT_EQ(left, c.left); }
    // The label names the field of the failing check: V1 for the centre-plane rule, V2 for length,
    // width and height.
    if (*c.label) {
      EXPECT_EQ(lastLines(),
                (std::vector<std::string>{c.label, "The entered value is outside the allowed range.", c.rule}));
    }
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(VPoints, TheSelectionCheckWorksInTheVehicleFrame) {
  // The vehicle's length runs against absolute X and its width against
  // absolute Y: V1 lies left of the centre plane in vehicle coordinates.
  host::session().outputs["vehicle_csys"] = {{"origin", {1000, 0, -250}}, {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}};
  onPage(ZR_WSWIZ_V_SELECT_POINTS, ZR_WSWIZ_EXP_ECE_POINT);
  // With origin (1000,0,-250) and matrix diag(-1,-1,1), V1 (200,370,700) becomes length 800, width
  // -370 and height 950, and V2 becomes height 874: 76 apart at a negative width, so left with no
  // question asked.
  select()->setECEVPoints(pointAt(200, 370, 700), pointAt(200, 370, 624));
  select()->setSelectPoint1(true);
  select()->setSelectPoint2(true);
  EXPECT_EQ(next(json::array()), kWindshield);
  bool left = false;
  select()->askleftside(&left);
  EXPECT_TRUE(left);
}

// picked 0, 1 and 2 set neither, only V1, or both flags; only both reach the windshield, and the
// other two stay on the page with no message shown.
TEST_F(VPoints, NextNeedsBothPointsPicked) {
  for (int picked = 0; picked < 3; ++picked) {
    SCOPED_TRACE(picked);
    start(0);
    onPage(ZR_WSWIZ_V_SELECT_POINTS, ZR_WSWIZ_EXP_ECE_POINT);
    select()->setECEVPoints(pointAt(0, -370, 700), pointAt(0, -370, 624));
    select()->setSelectPoint1(picked >= 1);
    select()->setSelectPoint2(picked >= 2);
    EXPECT_EQ(next(json::array()), picked == 2 ? kWindshield : kSelectPage);
    EXPECT_TRUE(messages().empty());
    OM_delete_object(app);
    app = nullptr;
  }
}

// The scale shows the text's whole degrees (22.7 gives 22, 4.9 gives 4), only Enter refuses an
// angle outside 5 to 40, and moving the scale to 31 writes the text "31".
TEST_F(VPoints, TheBackAngleScaleAndTextFollowEachOtherAndEnterRefusesAnAngleOutside5To40) {
  struct Case {
    const char* id;
    json set;
    bool enter;
    double scale;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"22.7 moves the scale to 22", {{"Back Angle (A40)#2", "22.7"}}, true, 22, "22.7", false},
      {"40 on Enter", {{"Back Angle (A40)#2", "40"}}, true, 40, "40", false},
      {"5 on Enter", {{"Back Angle (A40)#2", "5"}}, true, 5, "5", false},
      {"40.5 on Enter", {{"Back Angle (A40)#2", "40.5"}}, true, 40, "40.5", true},
      {"4.9 on Enter", {{"Back Angle (A40)#2", "4.9"}}, true, 4, "4.9", true},
      {"40.5 typed only", {{"Back Angle (A40)#2", "40.5"}}, false, 40, "40.5", false},
      {"the scale writes its degrees", {{"Back Angle (A40)", 31}}, false, 31, "31", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    // The page starts from the default angle (25); what the user typed is
    // shown again when the page comes back after the illustration, the
    // scale at the whole degrees of the text kept.
    json script = toCalculation();
    // Both controls must open at the default 25 before the case's value is set.
    json calcAnswer = {{"dialog", "Calculate V Points"},
                       {"expect", {{"Back Angle (A40)", 25}, {"Back Angle (A40)#2", "25"}}},
                       {"set", c.set}};
    // The enter key is added only for Enter cases, so "40.5 typed only" keeps 40.5 with no
    // refusal.
    if (c.enter) calcAnswer["enter"] = "Back Angle (A40)#2";
    calcAnswer["do"] = "press:Illustration >>";
    script.push_back(calcAnswer);
    // A refusal's message appears before the illustration opens, so its OK answer is queued here.
    if (c.refused) script.push_back(kOk);
    script.push_back({{"dialog", "Illustration"}, {"do", "ok"}});
    script.push_back({{"dialog", "Calculate V Points"},
                      {"expect", {{"Back Angle (A40)", c.scale}, {"Back Angle (A40)#2", c.text}}},
                      {"do", "cancel"}});
    run(script);
    const std::vector<testutil::Message> shown = messages();
    // A refusal shows exactly one message, and an accepted angle shows none.
    EXPECT_EQ(shown.size(), c.refused ? 1u : 0u);
    if (c.refused && !shown.empty()) {
      EXPECT_EQ(shown[0].lines, (std::vector<std::string>{"Back Angle - A40(L40):",
                                                          "The entered value is outside the allowed range.",
                                                          "The Back Angle must be in the range 5-40 degrees."}));
    }
  }
}

TEST_F(VPoints, TheSgrpPickedInTheGraphicsWindowIsShownInVehicleCoordinates) {
  host::session().outputs["vehicle_csys"] = {{"origin", {1000, 0, -250}}, {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}};
  // The pick (400,30,100) minus the origin (1000,0,-250) is (-600,30,350); the matrix flips the
  // first two axes, giving 600, -30 and 350, which the fields show with six decimals.
  run(concat({toCalculation(),
              {{"dialog", "Calculate V Points"}, {"pick", {400, 30, 100}}, {"do", "press:Illustration >>"}},
              {{"dialog", "Illustration"}, {"do", "ok"}},
              {{"dialog", "Calculate V Points"},
               {"expect",
                {{"SgRP Length Coordinate (L31)", "600.000000"},
                 {"SgRP Width Coordinate (W20)", "-30.000000"},
                 {"SgRP Height Coordinate (H70)", "350.000000"}}},
               {"do", "cancel"}}}));
}

TEST_F(VPoints, WithoutPointSelectionThePointDialogTakesTheSgrpAndThePageComesBack) {
  struct Case {
    const char* id;
    json point;
    json shown;  // the page's SgRP fields when it comes back
  };
  const Case cases[] = {
      {"a point", {400, 30, 100},
       {{"SgRP Length Coordinate (L31)", "600.000000"},
        {"SgRP Width Coordinate (W20)", "-30.000000"},
        {"SgRP Height Coordinate (H70)", "350.000000"},
        {"Back Angle (A40)#2", "25"}}},
      // The defaults stay, and the page starts from them again.
      {"cancel", "cancel",
       {{"SgRP Length Coordinate (L31)", "3000.000000"},
        {"SgRP Width Coordinate (W20)", "-370.000000"},
        {"SgRP Height Coordinate (H70)", "600.000000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().outputs["vehicle_csys"] = {{"origin", {1000, 0, -250}},
                                               {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}};
    // The fault armed on UI_POINT_activate_selection takes away the graphics-window pick, so the
    // SgRP comes from the point dialog.
    host::armFault({"UI_POINT_activate_selection", 1, 1, 1, "return"});
    // The point answer is either coordinates or "cancel"; the page then opens again with the
    // fields of the case.
    run(concat({toCalculation(), {{"point", c.point}},
                {{"dialog", "Calculate V Points"}, {"expect", c.shown}, {"do", "cancel"}}}));
    // Exactly one point dialog is opened, with the hip point prompt.
    const auto asked = testutil::events("point");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["point"], "Define hip point (SgRP)");
  }
}

TEST_F(VPoints, TheVPointsArePickedWithThePointDialogAndACancelKeepsThem) {
  // Next stays closed until both points are picked; cancelling a second V1 pick keeps the first
  // V1, and Next stays open.
  run(concat({toSelection(),
              {{"dialog", "Select V Points"}, {"next_available", false}, {"do", "press:Select V1 Point"}},
              {{"point", {1000, -370, 700}}},
              {{"dialog", "Select V Points"}, {"next_available", false}, {"do", "press:Select V2 Point"}},
              {{"point", {1000, -370, 624}}},
              {{"dialog", "Select V Points"}, {"next_available", true}, {"do", "press:Select V1 Point"}},
              {{"point", "cancel"}},
              {{"dialog", "Select V Points"}, {"next_available", true}, {"do", "next"}},
              step("Windshield", "cancel")}));
  // Select V Points appears four times: when it first opens, and after each of the three returns
  // from the point dialog.
  EXPECT_EQ(shownSteps(), (std::vector<std::string>{"Welcome", "Standard & Vehicle Class", "V Points Method",
                                                    "Select V Points", "Select V Points", "Select V Points",
                                                    "Select V Points", "Windshield"}));
  // The selection page's prompt stays up until the windshield step shows
  // its own.
  std::vector<std::string> prompts;
  for (const json& e : testutil::events("prompt")) prompts.push_back(e["prompt"].get<std::string>());
  ASSERT_GE(prompts.size(), 2u);
  // The second-to-last prompt is still the selection page's, which shows that it stayed up until
  // the windshield step replaced it.
  EXPECT_EQ(prompts[prompts.size() - 2], "Select the existing V points");
  EXPECT_EQ(prompts.back(), "Select one or multiple windshields");
}

TEST_F(VPoints, AWholeEceRunWritesTheCalculatedVPointsAfterChangingTheMethod) {
  // The route visits selection, goes back and switches to calculation; W20 "0" leaves the side
  // open, so side("Left") follows that Next and is asked again on finish.
  run(concat({toSelection(), step("Select V Points", "back"),
              step("V Points Method", "next", {{"Definition Method", "Use Hip Point and Back Angle"}}),
              step("Calculate V Points", "next",
                   {{"SgRP Length Coordinate (L31)", "1200"},
                    {"SgRP Width Coordinate (W20)", "0"},
                    {"SgRP Height Coordinate (H70)", "650"},
                    {"Back Angle (A40)#2", "24.5"}}),
              side("Left"), pickWindshield(), step("Dark Band"), step("Wiper System"),
              // Finish checks every step the user has been on again, the
              // calculated V points with their question included; the
              // selection step left before the method changed is off the
              // road and goes unchecked.
              step("Output & Display", "finish"), side("Left")}));
  const char* kInstance = "windshield_vision_zones1";
  EXPECT_EQ(value(kInstance, "Standard"), "4");
  EXPECT_EQ(value(kInstance, "Input_Method"), "0");
  EXPECT_EQ(value(kInstance, "ECE_Left_Side"), "True");
  EXPECT_EQ(formula(kInstance, "Hip_Point_X_exp_v1"), "1200");
  EXPECT_EQ(formula(kInstance, "Hip_Point_Y_exp_v1"), "0");
  EXPECT_EQ(formula(kInstance, "Hip_Point_Z_exp_v1"), "650");
  EXPECT_EQ(formula(kInstance, "Back_Angle_exp_v1"), "24.5");
  EXPECT_EQ(value(kInstance, "V1_Point"), "<none>");
}

// A V1 point deleted since the instance was written does not end the edit:
// the selection page opens without it, its pick starts at the origin and
// Next waits for the user to pick it again; the edit writes the new V1.
TEST_F(VPoints, AnEditWhoseV1IsGoneAsksForItAgain) {
  // A reusable pair: press Select V2 Point, then answer the point dialog.
  const json v2Pick = json::array({{{"dialog", "Select V Points"}, {"do", "press:Select V2 Point"}},
                                   {{"point", {1000, -370, 624}}}});
  // The first run writes an instance whose V1 and V2 are picked points.
  run(concat({toSelection(), {{"dialog", "Select V Points"}, {"do", "press:Select V1 Point"}},
              {{"point", {1000, -370, 700}}}, v2Pick, step("Select V Points"), pickWindshield(), step("Dark Band"),
              step("Wiper System"), step("Output & Display", "finish")}));
  const char* kInstance = "windshield_vision_zones1";
  // V1_Point stores the tag as a decimal string; it is parsed back so that the host can delete
  // that point.
  const tag_t gone = static_cast<tag_t>(std::stoul(value(kInstance, "V1_Point")));
  ASSERT_EQ(HK_OBJ_delete_object(gone), 0);
  // The number of point dialogs so far, so that the edit's own picks can be counted apart.
  const std::size_t asked = testutil::events("point").size();
  // On the edit, Next is closed on arrival because V1 is gone; one V1 pick opens it while the kept
  // V2 stays.
  EXPECT_EQ(runEdit(kInstance, json::array({step("Welcome"), step("Standard & Vehicle Class"),
                                            step("V Points Method"),
                                            {{"dialog", "Select V Points"},
                                             {"next_available", false},
                                             {"do", "press:Select V1 Point"}},
                                            {{"point", {1000, -370, 700}}},
                                            {{"dialog", "Select V Points"}, {"next_available", true}, {"do", "next"}},
                                            step("Windshield"), step("Dark Band"), step("Wiper System"),
                                            step("Output & Display", "finish")})),
            MT_FINISH);
  // No recorded exception means the missing point did not end the edit.
  EXPECT_TRUE(testutil::events("exception").empty());
  const std::vector<json> points = testutil::events("point");
  ASSERT_EQ(points.size(), asked + 1);
  // The new pick starts at the origin, not at the deleted point's position.
  EXPECT_EQ(points.back()["start"], json({0.0, 0.0, 0.0}));
  // The instance now holds the tag that the last point dialog reported.
  EXPECT_EQ(value(kInstance, "V1_Point"), std::to_string(points.back()["tag"].get<tag_t>()));
}

}  // namespace wswiz_vpoint_steps_test
