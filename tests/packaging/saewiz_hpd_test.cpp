// The occupant packaging wizard's H-Point Design step through the scripted
// user: the first show for a driver and a passenger, the reference point's
// relabelling, the standard back angle question, the passenger's leg-reach
// choice, invalid targets on "Enter HPD Dialog", the occupant instance the
// group writes, and a part without a vehicle packaging instance.
#include <string>
#include <vector>

#include "host/eyedata.h"
#include "host/hpd.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/point.h"
#include "saewiz_test_util.h"

namespace saewiz_hpd_test {

using saewiztest::backAngleQuestion;
using saewiztest::json;
using saewiztest::press;
using saewiztest::step;
using testutil::Message;

const char* const kHpd = "H-Point Design";
const char* const kA40 = "Target Back Angle (A40)";
const char* const kL81 = "Target Lumbar Support (L81)";
const char* const kA27 = "Target Cushion Angle (A27)";
const char* const kMethod = "Reference Point";
const char* const kAhpL = "AHP Length Coordinate (L8)";
const char* const kAhpW = "AHP Width Coordinate (W8)";
const char* const kAhpH = "AHP Height Coordinate (H8)";
const char* const kSgrpL = "SgRP Length Coordinate (L31)";
const char* const kSgrpW = "SgRP Width Coordinate (W20)";
const char* const kSgrpH = "SgRP Height Coordinate (H70)";
const char* const kH30 = "Seat Height (H30)";
const char* const kA47 = "Pedal Plane Angle (A47)";
const char* const kA46 = "Ankle Angle (A46)";
const char* const kPassL31 = "L(L31)";
const char* const kPassW20 = "W(W20)";
const char* const kPassH70 = "H(H70)";
const char* const kFrpL = "L(L98)";
const char* const kFrpW = "W";
const char* const kFrpH = "H(H98)";
const char* const kA48 = "Floor Plane Angle (A48)";

// The general defaults of a class A vehicle in millimetres: SgRP (3000,
// -370, 600), AHP (2150, -370, 330), H30 270, A40 25, L81 0, A27 14, H56
// 285, TL23 240; A47 = 77 - 0.08 x 270.
const char* const kDefaultA47 = "55.400000";

class HpdStep : public saewiztest::SaewizWizard {
 protected:
  // To the H-Point Design step of the chosen seat; a driver's first target
  // check asks the back angle question.
  static json toHpd(bool driver, bool standardBackAngle = false) {
    json answers = json::array({step("Setting", "next")});
    if (driver) answers.push_back(backAngleQuestion(standardBackAngle));
    return answers;
  }
  static json with(json answers, const std::vector<json>& more) {
    for (const json& a : more) answers.push_back(a);
    return answers;
  }
};

// The driver's first show: "By AHP" with the default heel point, A46 90 and
// A47 from the seat height in millimetres (also in an inch part), the
// passenger's fields hidden, A46 and "Information" insensitive, and the
// hand-off and Update insensitive while the back angle question has left
// the check failed.
TEST_F(HpdStep, DriverFirstShow) {
  for (int units : {0, 1}) {
    SCOPED_TRACE(units);
    restart(units);
    addVehicle();
    play(with(toHpd(true), {step(kHpd, "cancel")}));
    const std::vector<json> shown = shows(kHpd);
    ASSERT_EQ(shown.size(), 1u);
    const json& items = shown[0];
    const double scale = units ? 1.0 / 25.4 : 1.0;
    auto length = [&](double mm) { return mm * scale; };
    EXPECT_EQ(item(items, kMethod).value, "By AHP");
    EXPECT_NEAR(std::stod(item(items, kAhpL).value.get<std::string>()), length(2150.0), 1e-5);
    EXPECT_NEAR(std::stod(item(items, kAhpW).value.get<std::string>()), length(-370.0), 1e-5);
    EXPECT_NEAR(std::stod(item(items, kAhpH).value.get<std::string>()), length(330.0), 1e-5);
    EXPECT_NEAR(std::stod(item(items, kH30).value.get<std::string>()), length(270.0), 1e-5);
    EXPECT_EQ(item(items, kA47).value, kDefaultA47);
    EXPECT_EQ(item(items, kA46).value, "90.000000");
    EXPECT_EQ(item(items, kA40).value, "25.000000");
    EXPECT_EQ(item(items, kA27).value, "14.000000");
    EXPECT_FALSE(item(items, kA46).sensitive);
    EXPECT_TRUE(item(items, kAhpL).sensitive);
    EXPECT_FALSE(item(items, "Information").sensitive);
    EXPECT_FALSE(item(items, "Enter HPD Dialog").sensitive);
    EXPECT_FALSE(item(items, "Update").sensitive);
    for (const char* hidden : {kPassL31, kFrpL, kA48}) EXPECT_FALSE(item(items, hidden).visible) << hidden;
    EXPECT_TRUE(item(items, kAhpL).visible);
  }
}

// The markers the step draws, with their positions: the driver's
// reference point by the method, the passenger's SgRP and floor reference
// point, and the new reference point when the method changes.
TEST_F(HpdStep, Markers) {
  struct Case {
    const char* id;
    bool driver;
    json answers;  // on the step
    std::vector<std::pair<std::string, std::vector<double>>> labels;
  };
  const Case cases[] = {
      {"driver", true, json::array({step(kHpd, "cancel")}), {{"AHP", {2150.0, -370.0, 330.0}}}},
      {"passenger",
       false,
       json::array({step(kHpd, "cancel")}),
       {{"SgRp", {3000.0, 370.0, 600.0}}, {"FRP", {2150.0, 518.5, 330.0}}}},
      {"driver by SgRP",
       true,
       json::array({step(kHpd, "cancel", {{kMethod, "By SgRP"}})}),
       {{"AHP", {2150.0, -370.0, 330.0}}, {"SgRP Point", {3000.0, -370.0, 600.0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    addVehicle();
    if (!c.driver) seat(0, 2);
    play(with(toHpd(c.driver), c.answers));
    std::vector<std::pair<std::string, std::vector<double>>> labels;
    for (const json& e : testutil::events("text"))
      labels.push_back({e["text"].get<std::string>(), e["at"].get<std::vector<double>>()});
    EXPECT_EQ(labels, c.labels);
  }
}

// A passenger sees the SgRP and the right floor reference point, no
// position method; a seat other than the first of the front row has its
// floor reference point 148.5 mm outboard of the SgRP. No back angle
// question: it is the driver's.
TEST_F(HpdStep, PassengerFirstShow) {
  struct Case {
    const char* id;
    int row, position;
    double sgrpY, frpY;
  } cases[] = {
      {"front outboard", 0, 2, 370.0, 518.5},
      {"rear outboard left", 1, 0, -370.0, -221.5},
      {"rear inboard", 1, 1, 0.0, 148.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    addVehicle();
    seat(c.row, c.position);
    play(with(toHpd(false), {step(kHpd, "cancel")}));
    const std::vector<json> shown = shows(kHpd);
    ASSERT_EQ(shown.size(), 1u);
    const json& items = shown[0];
    const double rowShift = 850.0 * c.row;
    EXPECT_EQ(item(items, kPassL31).value, saewiztest::json(std::to_string(3000.0 + rowShift)));
    EXPECT_NEAR(std::stod(item(items, kPassW20).value.get<std::string>()), c.sgrpY, 1e-6);
    EXPECT_EQ(item(items, kPassH70).value, "600.000000");
    EXPECT_NEAR(std::stod(item(items, kFrpL).value.get<std::string>()), 2150.0 + rowShift, 1e-6);
    EXPECT_NEAR(std::stod(item(items, kFrpW).value.get<std::string>()), c.frpY, 1e-6);
    EXPECT_EQ(item(items, kFrpH).value, "330.000000");
    EXPECT_EQ(item(items, kA48).value, kDefaultA47);
    EXPECT_FALSE(item(items, kMethod).visible);
    EXPECT_FALSE(item(items, kH30).visible);
    EXPECT_TRUE(item(items, kFrpL).sensitive);
    // The check passes: the hand-off is offered at once.
    EXPECT_TRUE(item(items, "Enter HPD Dialog").sensitive);
    EXPECT_TRUE(testutil::messages().empty());
  }
}

// Switching the reference point to "By SgRP" relabels the three coordinate
// fields and shows the SgRP; the group then writes that SgRP and computes
// the heel point below it from the seat height.
TEST_F(HpdStep, BySgrpRelabelsAndWritesTheSgrp) {
  addVehicle();
  play(with(toHpd(true), {step(kHpd, nullptr, {{kMethod, "By SgRP"}}),
                          step(kHpd, "finish", {{kSgrpL, "3100"}, {kH30, "300"}})}));
  const std::vector<json> shown = shows(kHpd);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[1], kSgrpL).value, "3000.000000");
  EXPECT_EQ(item(shown[1], kSgrpW).value, "-370.000000");
  EXPECT_EQ(item(shown[1], kSgrpH).value, "600.000000");
  EXPECT_FALSE(item(shown[1], kAhpL).found);
  EXPECT_EQ(occupantValue("occ_position_method"), "1");
  EXPECT_EQ(occupantValue("input_sgrp_x"), "3100.000000");
  EXPECT_EQ(occupantValue("input_sgrp_z"), "600.000000");
  EXPECT_EQ(occupantValue("Input_Seat_Height"), "300.000000");
  EXPECT_EQ(occupantValue("rt_ahp_x"), "2150.000000");
  EXPECT_EQ(occupantValue("rt_ahp_z"), "300.000000");
}

// The driver's back angle above 22 degrees asks once per load whether to
// take the standard angle; taking it shows and writes 22.
TEST_F(HpdStep, BackAngleQuestion) {
  struct Case {
    bool standard;
    const char* shown;
    const char* written;
  } cases[] = {{true, "22.000000", "22.000000"}, {false, "25.000000", "25.000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    restart(0);
    addVehicle();
    play(with(toHpd(true, c.standard), {step(kHpd, "finish")}));
    ASSERT_EQ(testutil::messages().size(), 1u);
    EXPECT_EQ(testutil::messages()[0].title, "Input Validation");
    EXPECT_EQ(item(shows(kHpd)[0], kA40).value, c.shown);
    EXPECT_EQ(occupantValue("target_back_angle"), c.written);
  }
}

// "Enter HPD Dialog" writes first: targets out of range fail the check, the
// step stays and nothing is handed over.
TEST_F(HpdStep, EnterHpdWithInvalidTargetsStays) {
  addVehicle();
  play(with(toHpd(true), {step(kHpd, "press:Enter HPD Dialog", {{kA40, "50"}}), press("Input Validation"),
                          step(kHpd, "cancel")}));
  const std::vector<json> shown = shows(kHpd);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[1], kA40).value, "50.000000");
  EXPECT_TRUE(occupants().empty());
}

// The group's write: seat, settings, targets and reference points of the
// occupant as the step holds them, by seat.
TEST_F(HpdStep, WritesTheOccupantInstance) {
  struct Case {
    const char* id;
    int row, position;
    std::vector<std::pair<const char*, const char*>> params;
  } cases[] = {
      {"front driver",
       0,
       0,
       {{"layout_row", "0"},
        {"layout_pos", "0"},
        {"seat_track_travel", "240.000000"},
        {"male_female_ratio", "0"},
        {"restraint_system_type", "0"},
        {"Algorithm_version", "3"},
        {"target_back_angle", "25.000000"},
        {"target_lumbar_support", "0.000000"},
        {"target_cushion_angle", "14.000000"},
        {"dis_dpoint_floor", "285.000000"},
        {"occ_position_method", "0"},
        {"rt_ahp_x", "2150.000000"},
        {"rt_ahp_y", "-370.000000"},
        {"rt_ahp_z", "330.000000"},
        {"rt_shoe_angle", "55.400000"},
        {"rt_ankle_angle", "90.000000"},
        {"Input_Seat_Height", "270.000000"},
        {"input_sgrp_z", "600.000000"},
        {"select_sgrp_type", "1"},
        {"vehicle_setting", "packaging_guideline_1:"}}},
      {"front passenger",
       0,
       2,
       {{"layout_row", "0"},
        {"layout_pos", "2"},
        {"seat_track_travel", "240.000000"},
        {"target_back_angle", "25.000000"},
        {"input_sgrp_x", "3000.000000"},
        {"input_sgrp_y", "370.000000"},
        {"input_sgrp_z", "600.000000"},
        {"rt_ahp_x", "2150.000000"},
        {"rt_ahp_y", "518.500000"},
        {"rt_ahp_z", "330.000000"},
        {"rt_shoe_angle", "55.400000"},
        {"vehicle_setting", "packaging_guideline_1:"}}},
      {"rear outboard",
       1,
       0,
       {{"layout_row", "1"},
        {"layout_pos", "0"},
        {"seat_track_travel", "0.000000"},
        {"input_sgrp_x", "3850.000000"},
        {"rt_ahp_x", "3000.000000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    addVehicle();
    seat(c.row, c.position);
    play(with(toHpd(c.row == 0 && c.position == 0), {step(kHpd, "finish")}));
    for (const auto& [name, literal] : c.params) EXPECT_EQ(occupantValue(name), literal) << name;
  }
}

// The driver by heel point: the SgRP is computed on the SgRP curve from the
// heel point, pedal plane angle and seat height.
TEST_F(HpdStep, DriverByHeelPointComputesTheSgrp) {
  addVehicle();
  play(with(toHpd(true), {step(kHpd, "finish", {{kAhpL, "2200"}})}));
  const double heel[3] = {2200.0, -370.0, 330.0};
  double sgrp[3] = {3000.0, -370.0, 600.0};
  ASSERT_EQ(HK_ZR_HPD_ask_sgrp_on_curve(heel, 55.4, 270.0, 0.0, sgrp, 0.0, 0, 0), 0);
  EXPECT_NEAR(std::stod(occupantValue("input_sgrp_x")), sgrp[0], 1e-5);
  EXPECT_NEAR(std::stod(occupantValue("input_sgrp_z")), sgrp[2], 1e-5);
  EXPECT_EQ(occupantValue("rt_ahp_x"), "2200.000000");
}

// A passenger whose SgRP lies more than two upper leg lengths behind the
// floor reference point: the user keeps the SgRP (the foot is computed),
// keeps the foot (the SgRP moves onto the SgRP curve) or leaves both; the
// check passes in every case.
TEST_F(HpdStep, PassengerOutOfLegReach) {
  const double farSgrpX = 2150.0 + 2 * 456.0 + 1.0;
  struct Case {
    const char* button;
    bool sgrpMoves, footMoves;
  } cases[] = {{"Use SgRP Location", false, true}, {"Use Foot Location", true, false}, {"CANCEL", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    restart(0);
    addVehicle();
    seat(0, 2);
    // The host's posture function puts the foot where this run can see it.
    host::session().outputs["HK_ZR_HPD_reverse_engineering"] = {{"ahp", {2300.0, 500.0, 310.0}}};
    const json choice = {{"message", "Move SgRP or Foot"}, {"press", c.button}};
    json answers = with(toHpd(false), {step(kHpd, "press:Update", {{kPassL31, std::to_string(farSgrpX)}}), choice,
                                       step(kHpd, "finish")});
    // Left out of reach, the finish's check asks again.
    if (!c.sgrpMoves && !c.footMoves) answers.push_back(choice);
    play(answers);
    const std::vector<Message> shown = testutil::messages();
    ASSERT_EQ(shown.size(), c.sgrpMoves || c.footMoves ? 1u : 2u);
    EXPECT_EQ(shown[0].lines.size(), 1u);
    EXPECT_EQ(shown[0].lines[0].rfind("The specified SgRP and FRP locations exceed the leg lengths.", 0), 0u);

    double sgrp[3] = {farSgrpX, 370.0, 600.0};
    if (c.sgrpMoves) {
      const double frp[3] = {2150.0, 518.5, 330.0};
      ASSERT_EQ(HK_ZR_HPD_ask_sgrp_on_curve(frp, 55.4, 270.0, 0.0, sgrp, 0.0, 0, 0), 0);
    }
    const double foot[3] = {c.footMoves ? 2300.0 : 2150.0, c.footMoves ? 500.0 : 518.5, c.footMoves ? 310.0 : 330.0};
    // Written with four decimals, then shown and written again as values.
    EXPECT_NEAR(std::stod(occupantValue("input_sgrp_x")), sgrp[0], 1e-4);
    EXPECT_NEAR(std::stod(occupantValue("input_sgrp_y")), sgrp[1], 1e-4);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(std::stod(occupantValue(i == 0 ? "rt_ahp_x" : i == 1 ? "rt_ahp_y" : "rt_ahp_z")), foot[i], 1e-4);
    const std::vector<json> steps = shows(kHpd);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(std::stod(item(steps[1], kPassL31).value.get<std::string>()), sgrp[0], 1e-4);
  }
}

// The point dialogs: the passenger's two buttons, and the driver's SgRP
// when the dialog cannot select in the graphics window (888). A given
// point replaces the coordinates, whose fields then follow the point, and
// the instance refers to the point.
TEST_F(HpdStep, PointDialogsGiveTheReferencePoints) {
  struct Case {
    const char* id;
    bool driver;
    json answers;  // after the Setting step
    const char* prompt;
    const char* field;  // shown again, insensitive while the point defines it
    const char* shownValue;
    std::vector<std::pair<const char*, const char*>> params;
  };
  const Case cases[] = {
      {"driver without selection",
       true,
       json::array({backAngleQuestion(false), json{{"point", {3100.0, -370.0, 620.0}}},
                    step(kHpd, nullptr, {{kMethod, "By SgRP"}})}),
       "Define SgRP point",
       kSgrpL,
       "3100.000000",
       {{"input_sgrp_x", "3100.000000"}, {"input_sgrp_z", "620.000000"}, {"select_sgrp_type", "0"}}},
      {"passenger SgRP",
       false,
       json::array({step(kHpd, "press:topointdialog"), json{{"point", {3050.0, 380.0, 610.0}}}}),
       "Select SgRP",
       kPassL31,
       "3050.000000",
       {{"input_sgrp_x", "3050.000000"}, {"input_sgrp_y", "380.000000"}, {"select_sgrp_type", "0"}}},
      {"passenger FRP",
       false,
       json::array({step(kHpd, "press:topointdialog#2"), json{{"point", {2200.0, 500.0, 320.0}}}}),
       "Select FRP",
       kFrpL,
       "2200.000000",
       {{"rt_ahp_x", "2200.000000"}, {"rt_ahp_z", "320.000000"}, {"rt_shoe_floor_type", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    addVehicle();
    if (!c.driver) seat(0, 2);
    if (c.driver) host::armFault({"UI_POINT_activate_selection", 5});
    json answers = json::array({step("Setting", "next")});
    for (const json& a : c.answers) answers.push_back(a);
    answers.push_back(step(kHpd, "finish"));
    play(answers);
    const std::vector<json> points = testutil::events("point");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]["point"], c.prompt);
    const std::vector<json> shown = shows(kHpd);
    ASSERT_FALSE(shown.empty());
    const Item field = item(shown.back(), c.field);
    EXPECT_EQ(field.value, c.shownValue);
    // The driver's fields follow the method, not the point.
    EXPECT_EQ(field.sensitive, c.driver);
    for (const auto& [name, literal] : c.params) EXPECT_EQ(occupantValue(name), literal) << name;
  }
}

// A point picked in the dialog becomes the driver's heel point; the
// selection is armed again and the coordinate fields follow the pick.
TEST_F(HpdStep, DriverPicksTheHeelPoint) {
  addVehicle();
  play(with(toHpd(true), {json{{"dialog", kHpd}, {"pick", {2200.0, -360.0, 320.0}}}, step(kHpd, "finish")}));
  std::vector<std::string> cues;
  for (const json& e : testutil::events("point_selection")) cues.push_back(e["point_selection"]);
  EXPECT_EQ(cues, (std::vector<std::string>{"Select AHP", "Define SgRP Point"}));
  const std::vector<json> shown = shows(kHpd);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[1], kAhpL).value, "2200.000000");
  EXPECT_FALSE(item(shown[1], kAhpL).sensitive);
  EXPECT_EQ(occupantValue("rt_ahp_x"), "2200.000000");
  EXPECT_EQ(occupantValue("rt_ahp_y"), "-360.000000");
  EXPECT_EQ(occupantValue("rt_ahp_z"), "320.000000");
}

// A point object picked with the dialog's point selection is the method's
// point object, and the group writes its reference: the heel point's as the
// right floor geometry, the SgRP's as the SgRP point. A position alone
// (DriverPicksTheHeelPoint) leaves both empty.
TEST_F(HpdStep, APickedPointObjectIsWrittenAsTheMethodsPoint) {
  struct Case {
    const char* method;
    double at[3];
    const char* written;
    const char* left;
  } cases[] = {
      {"By AHP", {2200.0, -360.0, 320.0}, "rt_floor_geometry", "sgrp_point_tag"},
      {"By SgRP", {3050.0, -370.0, 610.0}, "sgrp_point_tag", "rt_floor_geometry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    restart(0);
    addVehicle();
    tag_t picked = NULL_TAG;
    ASSERT_EQ(HK_CURVE_create_point(c.at, &picked), 0);
    host::findObject(picked)->name = "PICKED";
    char* text = nullptr;
    ASSERT_EQ(ZR_reference_object(picked, &text), 0);
    const std::string reference = text;
    SM_free(text);
    play(with(toHpd(true), {json{{"dialog", kHpd}, {"set", {{kMethod, c.method}}}, {"pick", "PICKED"}},
                            step(kHpd, "finish")}));
    EXPECT_EQ(occupantValue(c.written), "{" + reference + "}");
    EXPECT_EQ(occupantValue(c.left), "<none>");
  }
}

// "Illustration" shows the seat's picture and the step comes back with
// what the user typed; "Information" lists the occupant's H-point result
// once the instance exists.
TEST_F(HpdStep, IllustrationAndInformation) {
  struct Case {
    bool driver;
    const char* picture;
  } cases[] = {{true, "illu_hpd_target_driver.bmp"}, {false, "illu_hpd_target_passenger.bmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    restart(0);
    addVehicle();
    if (!c.driver) seat(0, 2);
    play(with(toHpd(c.driver), {step(kHpd, "press:Illustration", {{kA27, "12"}}), step("Illustration", "ok"),
                                step(kHpd, "press:Update"), step(kHpd, "press:Information"),
                                step(kHpd, "cancel")}));
    EXPECT_EQ(lastItems("Illustration")[0]["name"], c.picture);
    const std::vector<json> shown = shows(kHpd);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_FALSE(item(shown[1], "Information").sensitive);
    EXPECT_EQ(item(shown[1], kA27).value, "12.000000");
    EXPECT_TRUE(item(shown[2], "Information").sensitive);
    const std::vector<json> listing = testutil::events("listing");
    ASSERT_FALSE(listing.empty());
    EXPECT_EQ(listing[0]["listing"].get<std::string>().rfind("H-Point Design Tool Result: ", 0), 0u);
  }
}

// "Enter HPD Dialog" with valid targets writes the occupant and hands it
// to the H-point design tool; the wizard then opens again on this step,
// with Setting and H-Point Design done, showing what the instance holds.
TEST_F(HpdStep, EnterHpdHandsTheOccupantToTheTool) {
  addVehicle();
  play(with(toHpd(true), {step(kHpd, "press:Enter HPD Dialog", {{kL81, "5"}}), step("WelcomeStep", "cancel"),
                          step(kHpd, "finish")}));
  const std::vector<json> shown = shows(kHpd);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[1], kL81).value, "5.000000");
  EXPECT_TRUE(item(shown[1], "Information").sensitive);
  EXPECT_EQ(occupantValue("target_lumbar_support"), "5.000000");
  // The finish made the other groups' features from the defaults.
  EXPECT_EQ(occupantValue("step_status"),
            "{True,True,True,True,True,True,True,True,True,True,True,True,True,False}");
}

// An edit shows the occupant instance on the step's first show: the
// targets and reference points it holds, "Information" offered; the
// fields stay open while no geometry defines the points.
TEST_F(HpdStep, EditShowsTheInstance) {
  addVehicle();
  play(with(toHpd(true, true), {step(kHpd, "finish", {{kAhpL, "2180"}, {kL81, "5"}})}));
  ASSERT_EQ(occupants().size(), 1u);
  host::session().transcript.clear();
  EXPECT_EQ(edit(occupants()[0].c_str(), json::array({step("Setting", "next"), step(kHpd, "cancel")})), -3);
  const std::vector<json> shown = shows(kHpd);
  ASSERT_EQ(shown.size(), 1u);
  const json& items = shown[0];
  EXPECT_EQ(item(items, kA40).value, "22.000000");
  EXPECT_EQ(item(items, kL81).value, "5.000000");
  EXPECT_EQ(item(items, kMethod).value, "By AHP");
  EXPECT_EQ(item(items, kAhpL).value, "2180.000000");
  EXPECT_EQ(item(items, kH30).value, "270.000000");
  EXPECT_TRUE(item(items, kAhpL).sensitive);
  EXPECT_FALSE(item(items, kA46).sensitive);
  EXPECT_TRUE(item(items, "Information").sensitive);
  EXPECT_TRUE(item(items, "Enter HPD Dialog").sensitive);
  EXPECT_TRUE(testutil::messages().empty());
}

// A passenger's edit: a right FRP width the step refuses, typed and left
// with Back, then Finish on the Setting step. The finish takes the user to
// the step with the width check's message and writes nothing; there the
// user cancels, or corrects the width and finishes (the value callback
// checks the width the step holds until its dialog closes: the message
// once more).
TEST_F(HpdStep, PassengerWidthLeftWithBackStopsTheFinish) {
  const json w20 = press("Input Validation");
  struct Case {
    const char* id;
    json last;  // on the step the finish took the user to
    int result;
    const char* frpY;  // written; null: as before the edit
  };
  const Case cases[] = {
      {"cancelled", json::array({step(kHpd, "cancel")}), MT_CANCEL, nullptr},
      {"corrected", json::array({step(kHpd, "finish", {{kFrpW, "500"}}), w20}), MT_FINISH, "500.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    addVehicle();
    seat(0, 2);
    play(with(toHpd(false), {step(kHpd, "finish")}));
    const std::vector<std::string> made = occupants();
    ASSERT_EQ(made.size(), 1u);
    const std::string before = occupantValue("rt_ahp_y");
    host::session().transcript.clear();

    json answers = json::array({step("Setting", "next"), step(kHpd, "back", {{kFrpW, "0"}}),
                                step("Setting", "finish"), w20});
    for (const json& a : c.last) answers.push_back(a);
    EXPECT_EQ(runEdit(made[0].c_str(), answers), c.result);
    EXPECT_EQ(occupantValue("rt_ahp_y"), c.frpY ? std::string(c.frpY) : before);
    const std::vector<Message> shown = testutil::messages();
    ASSERT_EQ(shown.size(), c.last.size());
    for (const Message& m : shown) {
      EXPECT_EQ(m.title, "Input Validation");
      EXPECT_EQ(m.lines,
                (std::vector<std::string>{"W20:", "The entered value will result that body and leg are separate."}));
    }
  }
}

// Without a vehicle packaging instance the group writes nothing: the
// hand-off stays on the step and the finish leaves no occupant, with no
// failure to report.
TEST_F(HpdStep, NoVehicleInstanceWritesNothing) {
  play(with(toHpd(true), {step(kHpd, "press:Enter HPD Dialog", {{kL81, "5"}}), step(kHpd, "finish")}));
  EXPECT_EQ(shows(kHpd).size(), 2u);
  EXPECT_TRUE(occupants().empty());
  EXPECT_TRUE(testutil::events("update").empty());
  EXPECT_TRUE(testutil::events("exception").empty());
}

}  // namespace saewiz_hpd_test
