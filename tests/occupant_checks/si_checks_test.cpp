// The stone impingement wizard's input checks, driven through its dialogs:
// the tyre data against each other and the axle point against the ground in
// vehicle coordinates, the body faces' side, the blocking options with their
// faces and contour angle, and the ranges of the output options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/om.h"
#include "tests/occupant_checks/si_test_util.h"

namespace si_checks_test {

using namespace sitest;
using testutil::Message;
using testutil::messages;

const char* const kInstance = "kz_zr_stone_impingement1";
const char* const kRange = "The value is outside the allowed range.";
const char* const kPositive = "The value must be positive.";
// The minimum length's field, which has no label of its own.
const char* const kLengthItem = "@6";

// One value typed into a step (its check runs as it is confirmed, and again
// on Next): either the step is left with Next, or the same message shows
// both times and the step stays.
struct RangeCase {
  const char* id;
  const char* field;
  json value;
  std::vector<std::string> lines;  // empty: valid
};

TEST_F(SiWizard, TyreDataAreCheckedAgainstEachOtherAndTheAxleAgainstTheGround) {
  const RangeCase cases[] = {
      {"no diameter", "Free Tire Diameter", 0, {"Free Tire Diameter:", kRange, kPositive}},
      {"negative radius", "Static Load Radius", -1, {"Static Load Radius:", kRange, kPositive}},
      {"no patch width", "Tire Patch Width", 0, {"Tire Patch Width:", kRange, kPositive}},
      {"no tread width", "Full Tread Width", 0, {"Full Tread Width:", kRange, kPositive}},
      {"radius half the diameter", "Static Load Radius", 343,
       {"Static Load Radius:", "The value is outside the allowed range. The value of static\nload radius must be "
                               "less than half of the free tire diameter."}},
      {"radius just below half", "Static Load Radius", 342.999, {}},
      {"patch half the tread", "Tire Patch Width", 794,
       {"Tire Patch Width:", "The value is outside the allowed range. The value of tire\npatch width must be less "
                             "than half of the full tread width."}},
      {"patch just below half", "Tire Patch Width", 793.99, {}},
      {"ground at the axle", "Z Coordinate of Ground (One Passenger)", 481.9,
       {"Axle Center Line Point:", "The point selected is outside the allowed range. The Z coordinate\nof axle "
                                   "center line point must be larger than that of the ground."}},
      {"ground just below the axle", "Z Coordinate of Ground (One Passenger)", 481.8, {}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    const host::Model before = host::session().model;
    json answers = json::array({step("WelcomeStep"), pickAxle("next", {{c.field, c.value}})});
    if (!c.lines.empty()) {
      // The remembered axle point is checked as the value is confirmed.
      answers.insert(answers.begin() + 2, ok("Input Validation"));
      answers.push_back(ok("Input Validation"));
      answers.push_back(step("TireStep", "cancel"));
    } else {
      answers.push_back(step("BdfaceStep", "cancel"));
    }
    play(answers);
    std::vector<Message> expected;
    if (!c.lines.empty()) expected.assign(2, Message("Input Validation", c.lines));
    EXPECT_EQ(messages(), expected);
    EXPECT_TRUE(host::session().model == before);
  }
}

TEST_F(SiWizard, TheAxleIsComparedWithTheGroundInVehicleCoordinates) {
  // The vehicle's origin 100 above the absolute one: the picked axle at an
  // absolute Z of 481.9 lies at 381.9, below a ground of 400.
  host::session().outputs["vehicle_csys"] = {{"origin", {0.0, 0.0, 100.0}}};
  const json groundAt400 = {{"Z Coordinate of Ground (One Passenger)", 400}};
  play(json::array({step("WelcomeStep"), pickAxle("next", groundAt400), ok("Input Validation"),
                    ok("Input Validation"), step("TireStep", "cancel")}));
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1].lines[0], "Axle Center Line Point:");
}

TEST_F(SiWizard, WithoutPickingInTheDialogThePointDialogAsksAndItsCancelKeepsThePoint) {
  // The dialog cannot pick in the graphics window: the point dialog asks;
  // a cancel there keeps the stored point and no point object is taken.
  struct Case {
    const char* id;
    json answer;
    std::string point;
    bool object;
  };
  const Case cases[] = {
      {"cancelled", {{"point", "cancel"}}, "point(1787.000000, -794.000000,481.900000)", false},
      {"given", {{"point", {1700.0, -780.0, 470.0}}}, "point(1700.000000, -780.000000,470.000000)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    host::armFault({"UI_POINT_activate_selection", 5, 1, 1, "return"});
    json answers = json::array({step("WelcomeStep"), c.answer});
    // A cancelled point leaves the step without a point: Next waits for a pick.
    answers.push_back(c.object ? step("TireStep") : pickAxle());
    for (const json& a : {pickBody(), step("BkfaceStep"), step("Option1Step"), step("Option2Step", "finish")})
      answers.push_back(a);
    play(answers);
    EXPECT_EQ(value(kInstance, "Axle_Cl_Point"), c.point);
    EXPECT_EQ(value(kInstance, "Axle_Cl_Point_ID") != "0", c.object);
  }
}

TEST_F(SiWizard, BodyFacesStayOnTheSideOfTheFirstFace) {
  play(json::array({step("WelcomeStep"), pickAxle(),
                    {{"dialog", "BdfaceStep"}, {"select", {"FENDER", "RIGHT_FENDER"}}},
                    {{"dialog", "BdfaceStep"}, {"deselect", {"FENDER"}}, {"select", {"RIGHT_FENDER"}}, {"do", "next"}},
                    step("BkfaceStep"), step("Option1Step"), step("Option2Step", "finish")}));
  std::vector<json> picks = testutil::events("accepted");
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0]["accepted"], true);
  EXPECT_EQ(picks[1]["accepted"], false);  // the right after the left
  EXPECT_EQ(picks[2]["accepted"], true);   // once no face is left
  std::vector<std::string> prompts;
  for (const json& e : testutil::events("prompt")) prompts.push_back(e["prompt"]);
  EXPECT_NE(std::find(prompts.begin(), prompts.end(), "Select body faces on left to be analyzed"), prompts.end());
  EXPECT_NE(std::find(prompts.begin(), prompts.end(), "Select body faces to be analyzed"), prompts.end());
  EXPECT_NE(std::find(prompts.begin(), prompts.end(), "Select body faces on right to be analyzed"), prompts.end());
  EXPECT_EQ(value(kInstance, "Body_Faces"), "{" + ref("RIGHT_FENDER") + "}");
}

TEST_F(SiWizard, TheContourAngleOfTheBlockingFacesRunsFromZeroToBelowNinety) {
  const RangeCase cases[] = {
      {"zero", "Contour Angle", 0.0, {}},
      {"just below ninety", "Contour Angle", 89.9, {}},
      {"ninety", "Contour Angle", 90.0, {"Contour Angle:", kRange, "Enter a value between 0.0 and 90.0. "}},
      {"negative", "Contour Angle", -1.0, {"Contour Angle:", kRange, "Enter a value between 0.0 and 90.0. "}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    json answers = json::array(
        {step("WelcomeStep"), pickAxle(), pickBody(),
         {{"dialog", "BkfaceStep"}, {"set", {{"Display Contour on Blocking Face", true}}}, {"select", {"SHIELD"}}},
         step("BkfaceStep", "next", {{c.field, c.value}})});
    if (!c.lines.empty()) {
      answers.insert(answers.begin() + 5, ok("Input Validation"));
      answers.push_back(ok("Input Validation"));
      answers.push_back(step("BkfaceStep", "cancel"));
    } else {
      answers.push_back(step("Option1Step", "cancel"));
    }
    play(answers);
    std::vector<Message> expected;
    if (!c.lines.empty()) expected.assign(2, Message("Input Validation", c.lines));
    EXPECT_EQ(messages(), expected);
  }
}

// A blocking option without faces leaves Next unavailable; an edit's Finish
// checks the step and reopens it.
TEST_F(SiWizard, ABlockingOptionWithoutFacesIsRefusedAndWithoutOptionsAnythingPasses) {
  play(createRun());
  EXPECT_EQ(edit(kInstance, json::array({step("WelcomeStep"), step("TireStep"), step("BdfaceStep"),
                                         {{"dialog", "BkfaceStep"}, {"set", {{"Show Blocked Region", true}}}},
                                         {{"dialog", "BkfaceStep"}, {"next_available", false}, {"do", "finish"}},
                                         ok("No Selection"),
                                         step("BkfaceStep", "next", {{"Show Blocked Region", false}}),
                                         step("Option1Step", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(messages(), std::vector<Message>({Message("No Selection", {"No blocking face is selected."})}));
}

// The limit of blocking faces: exactly 10000 are valid, one more is not.
TEST_F(SiWizard, TenThousandBlockingFacesAreValidAndOneMoreIsNot) {
  Corvane::ZR_SIWIZ_app* app = ZR_SIWIZ_build_app(0);
  Corvane::ZR_SIWIZ_bkface_group* group = app->askBkfaceGroup();
  group->setBlockOptions(0, 1);
  std::vector<tag_t> many(10001, faces["SHIELD"]);
  group->setbkFaces(10000, many.data());
  EXPECT_TRUE(app->askBkfaceStep()->check_input());
  group->setbkFaces(10001, many.data());
  host::user().add(ok("Selection"));
  EXPECT_FALSE(app->askBkfaceStep()->check_input());
  EXPECT_FALSE(app->askBkfaceStep()->askResult());
  EXPECT_EQ(messages(), std::vector<Message>({Message(
                            "Selection", {"The number of blocking faces is larger than the allowed range."})}));
  // With both options off the faces are not looked at.
  group->setBlockOptions(0, 0);
  EXPECT_TRUE(app->askBkfaceStep()->check_input());
  OM_delete_object(app);
}

TEST_F(SiWizard, TheMinimumLengthMustBePositiveOnlyWhileItIsUsed) {
  // The length is checked as it is typed (with the option on) and again on
  // Next; an unused length is typed, then the option switched off.
  struct Case {
    const char* id;
    bool use;
    double length;
    int messages;
  };
  const Case cases[] = {
      {"zero used", true, 0.0, 2},     {"negative used", true, -5.0, 2}, {"small used", true, 0.1, 0},
      {"zero unused", false, 0.0, 1},  {"negative unused", false, -5.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    json answers = json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep")});
    answers.push_back(step("Option1Step", c.use ? "next" : "back", {{"Use Minimum Length", true}, {kLengthItem, c.length}}));
    if (c.length <= 0.0) answers.push_back(ok("Input Validation"));
    if (!c.use) {
      answers.push_back(step("BkfaceStep"));
      answers.push_back(step("Option1Step", "next", {{"Use Minimum Length", false}}));
    } else if (c.messages == 2) {
      answers.push_back(ok("Input Validation"));
      answers.push_back(step("Option1Step", "cancel"));
    }
    if (c.messages < 2) answers.push_back(step("Option2Step", "cancel"));
    play(answers);
    EXPECT_EQ(messages(), std::vector<Message>(static_cast<std::size_t>(c.messages),
                                               Message("Input Validation", {"Minimum Length:", kRange, kPositive})));
  }
}

TEST_F(SiWizard, ContourAnglesMustRiseByAPositiveIncrementSmallerThanTheirSpan) {
  // Each case types one angle into 10, 30, 5; a refused angle is taken
  // back and the dialog built again with the angles before.
  struct Case {
    const char* id;
    const char* field;
    int value;
    std::vector<std::string> lines;
    std::vector<std::string> contours;  // the labels of the rebuilt dialog
  };
  const std::vector<std::string> before = {"10", "15", "20", "25", "30"};
  const Case cases[] = {
      {"start zero", "Start Angle", 0, {"Start Angle:", kRange}, before},
      {"start ninety", "Start Angle", 90, {"Start Angle:", kRange}, before},
      {"end one", "End Angle", 1, {"End Angle:", kRange}, before},
      {"end ninety", "End Angle", 90, {"End Angle:", kRange}, before},
      {"no increment", "Angle Increment", 0, {"Angle Increment:", kRange, "The value must be positive. "}, before},
      {"end at the start", "Start Angle", 30, {"End Angle", kRange, "The value must be larger than the start angle. "},
       before},
      {"increment the whole span", "Angle Increment", 20,
       {"Angle Increment", "The value is outside the allowed range. The angle increment\nmust be smaller than "
                           "difference in start angle and end angle."},
       before},
      {"increment just below the span", "Angle Increment", 19, {}, {"10", "29"}},
      {"one degree steps", "Angle Increment", 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    json answers = json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                                step("Option2Step", "", {{c.field, c.value}})});
    if (!c.lines.empty()) answers.push_back(ok("Input Validation"));
    answers.push_back(step("Option2Step", "cancel"));
    play(answers);
    std::vector<Message> expected;
    if (!c.lines.empty()) expected.push_back(Message("Input Validation", c.lines));
    EXPECT_EQ(messages(), expected);
    std::vector<std::string> contours;
    int colours = 0;
    for (const json& item : lastItems("Option2Step")) {
      if (item.value("kind", "") == "label" && item.value("sensitive", true) == false) contours.push_back(item["text"]);
      if (item.value("kind", "") == "integer" && item.value("name", "").rfind("Color", 0) == 0) ++colours;
    }
    if (std::string(c.id) == "one degree steps") {
      EXPECT_EQ(colours, 21);  // 10 to 30
    } else {
      EXPECT_EQ(contours, c.contours);
    }
  }
}

TEST_F(SiWizard, SwitchingTheColoursOffSwitchesTheCrosshatchOffAndTheColoursInsensitive) {
  play(json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                    step("Option2Step", "back",
                         {{"Apply Colors for Interval Areas", true}, {"Show Interval Areas Crosshatched", true}}),
                    step("Option1Step"),
                    step("Option2Step", "finish", {{"Apply Colors for Interval Areas", false}})}));
  // Shown again, the second step kept both switched on.
  const json shown = lastItems("Option2Step");
  bool crosshatchOn = false;
  for (const json& item : shown)
    if (item.value("name", "") == "Show Interval Areas Crosshatched") crosshatchOn = item["value"];
  EXPECT_TRUE(crosshatchOn);
  EXPECT_EQ(value(kInstance, "Apply_color"), "false");
  EXPECT_EQ(value(kInstance, "Show_Crosshatch"), "false");
}

}  // namespace si_checks_test

namespace si_checks_test {

// A point object picked in the dialog is kept: the instance refers to it,
// beside its coordinates. A position picked afterwards is no object again.
TEST_F(SiWizard, APickedPointObjectIsKeptAndWritten) {
  host::Entity axle;
  axle.type = host::kTypePoint;
  axle.name = "AXLE";
  axle.pos[0] = 1790.0;
  axle.pos[1] = -790.0;
  axle.pos[2] = 480.0;
  const tag_t axleTag = host::addObject(part, axle);
  struct Case {
    const char* id;
    json picks;  // the picks of the tyre step, in order
    std::string point;
    std::string object;
  };
  const Case cases[] = {
      {"object", json::array({"AXLE"}), "point(1790.000000, -790.000000,480.000000)", std::to_string(axleTag)},
      {"object, then a position", json::array({"AXLE", {1787.0, -794.0, 481.9}}),
       "point(1787.000000, -794.000000,481.900000)", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    ASSERT_EQ(host::addObject(part, axle), axleTag);
    json answers = json::array({step("WelcomeStep")});
    for (const json& p : c.picks) answers.push_back({{"dialog", "TireStep"}, {"pick", p}});
    answers.back()["do"] = "next";
    for (const json& a : {pickBody(), step("BkfaceStep"), step("Option1Step"), step("Option2Step", "finish")})
      answers.push_back(a);
    play(answers);
    EXPECT_EQ(value(kInstance, "Axle_Cl_Point"), c.point);
    EXPECT_EQ(value(kInstance, "Axle_Cl_Point_ID"), c.object);
  }
}

// When the in-dialog selection cannot start again after a pick, the host's
// refusal is reported, the dialog ends and the point dialog asks, starting
// from the pick, which is kept:
// its cancel keeps the picked point and object, a point given there
// replaces them. The step then shows again and the run goes on.
TEST_F(SiWizard, ASelectionThatCannotStartAgainAfterAPickAsksWithThePointDialog) {
  host::Entity axle;
  axle.type = host::kTypePoint;
  axle.name = "AXLE";
  axle.pos[0] = 1790.0;
  axle.pos[1] = -790.0;
  axle.pos[2] = 480.0;
  struct Case {
    const char* id;
    const char* mode;
    json pointAnswer;
    std::string point;
    bool keepsObject;
  };
  const Case cases[] = {
      {"refused, cancelled", "return", {{"point", "cancel"}}, "point(1790.000000, -790.000000,480.000000)", true},
      {"raised, cancelled", "throw", {{"point", "cancel"}}, "point(1790.000000, -790.000000,480.000000)", true},
      {"refused, given", "return", {{"point", {1700.0, -780.0, 470.0}}},
       "point(1700.000000, -780.000000,470.000000)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    const tag_t axleTag = host::addObject(part, axle);
    // The first activation opens the dialog; the second follows the pick.
    host::armFault({"UI_POINT_activate_selection", 5, 2, 1, c.mode});
    json answers = json::array({step("WelcomeStep"), {{"dialog", "TireStep"}, {"pick", "AXLE"}}, c.pointAnswer,
                                step("TireStep")});
    for (const json& a : {pickBody(), step("BkfaceStep"), step("Option1Step"), step("Option2Step", "finish")})
      answers.push_back(a);
    play(answers);
    EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "TireStep", "TireStep", "BdfaceStep",
                                                      "BkfaceStep", "Option1Step", "Option2Step"}));
    EXPECT_EQ(value(kInstance, "Axle_Cl_Point"), c.point);
    if (c.keepsObject) {
      EXPECT_EQ(value(kInstance, "Axle_Cl_Point_ID"), std::to_string(axleTag));
    } else {
      EXPECT_NE(value(kInstance, "Axle_Cl_Point_ID"), std::to_string(axleTag));
    }
    // The host's refusal is reported, once.
    const std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 5);
    EXPECT_EQ(reported[0]["file"], "zr_siwiz_tire");
    EXPECT_TRUE(hasMark("Stone Impingement"));
  }
}

}  // namespace si_checks_test
