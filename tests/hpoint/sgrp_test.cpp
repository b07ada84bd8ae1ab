// Tests of the H-point design tool's SgRP group and step: the SgRP-curve
// point and curve parameter, the step's checks, when each SgRP group is
// offered, the dialog's layout for the occupant, the link between SgRP
// height and seat height, moving along the curve, picking the SgRP, and
// moving a passenger's feet with a SgRP beyond their reach.
#include "hpoint/zr_hpdwiz_sgrp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/hpd.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/om.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "tests/hpoint/hpd_test_util.h"
#include "tests/transcript_util.h"

namespace sgrp_test {

using testutil::Message;
using testutil::messages;

using Corvane::ZR_HPDWIZ_app;
using Corvane::ZR_HPDWIZ_sgrp_group;
using Corvane::ZR_HPDWIZ_sgrp_step;
using json = nlohmann::ordered_json;

// Fixture for the SgRP steps. SetUp builds a default driver, and tests that loop over cases call
// start again for each case, so every case begins from a new app with the same geometry.
class HpdSgrp : public hpdtest::HpdAppTest {
 protected:
  // Millimetres (units 0) is the default; the inch case in the curve-point test restarts with
  // units 1.
  void SetUp() override { start(0); }

  // A class A driver placed from pedal and heel with the SgRP leg lengths,
  // in a new part (0 millimetre, 1 inch) whose vehicle frame is the
  // absolute one. Accelerator heel (2100, -370, 300); SgRP (3000, -370,
  // 600) with H30 300 in both SgRP groups, given by dimensions.
  void start(int units) {
    // Deleting the previous app lets start run repeatedly inside one test; on the first call app
    // is still null and nothing is deleted.
    if (app) OM_delete_object(app);
    // newDesignApp also fills part, which makeInstance and makeCurve later use as the work part.
    app = hpdtest::newDesignApp(units, &part);
    type = app->askInitGroup();
    type->setSeatPosition(0);
    type->setVehicleClass(0);
    type->setLegType(0);
    type->setLegLengthStr(0, "456.000000");
    type->setLegLengthStr(1, "459.000000");
    const char* targets[] = {"22", "0", "14", "0"};
    for (int i = 0; i < 4; ++i) app->askTargetGroup()->setTargetValueStr(i, targets[i]);
    occ = app->askOccGroup();
    setOcc(0, 0);
    // Entries 3 to 5 carry the accelerator heel values from the comment above; its height 300 is
    // the base that links H70 and H30 in later tests.
    const char* occParams[] = {"87", "0", "90", "-370", "2100", "300", "0", "0"};
    for (int i = 0; i < 8; ++i) occ->setParamStr(i, occParams[i]);
    // Groups 3 and 8 are the two SgRP groups. Both get arclength 0, SgRP (3000, -370, 600) and H30
    // 300, so H70 600 equals heel height 300 plus H30 300.
    for (int g : {3, 8}) {
      ZR_HPDWIZ_sgrp_group* s = app->askSgrpGroup(g);
      const char* params[] = {"0.000000", "3000", "-370", "600", "300", "0.000000"};
      for (int i = 0; i < 6; ++i) s->setParamStr(i, params[i]);
      s->setSelectSgrpType(Corvane::ZR_HPDWIZ_SGRP_BY_DIMENSIONS);
      s->setMoveAlong(0);
      // Clearing the point tag keeps an earlier case's picked point from being reused.
      s->set_SGRP_Point_tag(NULL_TAG);
    }
    right = app->askShoeGroup(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP);
    left = app->askShoeGroup(Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP);
    // The right shoe's heel at height 300 is the base for the passenger's H70/H30 link: entering
    // H70 900 gives H30 600.
    setHeel(right, 2200, -370, 300);
    right->setParamStr(Corvane::ZR_HPDWIZ_SHOE_A48, "87");
    // Position option 0 on the left shoe means the left foot is not placed; the passenger-feet
    // test sets it per case.
    left->setOption(Corvane::ZR_HPDWIZ_SHOE_POSITION_LEFT, 0);
    // A seat-height range wide enough for any posture the tests use.
    host::session().outputs["HK_ZR_HPD_ask_valid_h30_for_target_posture"] = {700.0, 100.0};
  }

  // In these tests method 1 places a driver from the SgRP and is served by group 3; method 0
  // places from the pedal and is served by group 8. usePedal matters to group 8's availability.
  void setOcc(int method, int usePedal) {
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, method);
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, usePedal);
  }
  void passenger() { type->setSeatPosition(1); }
  static void setHeel(Corvane::ZR_HPDWIZ_shoe_group* shoe, double x, double y, double z) {
    shoe->setParam(Corvane::ZR_HPDWIZ_SHOE_FRP_X, x);
    shoe->setParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Y, y);
    shoe->setParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Z, z);
  }
  // Reads the shoe's floor reference point back as {x, y, z}, so whole heels compare exactly with
  // EXPECT_EQ.
  static std::vector<double> heel(Corvane::ZR_HPDWIZ_shoe_group* shoe) {
    std::vector<double> h(3);
    shoe->askParam(Corvane::ZR_HPDWIZ_SHOE_FRP_X, &h[0]);
    shoe->askParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Y, &h[1]);
    shoe->askParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Z, &h[2]);
    return h;
  }
  // Returns -1 if askOption leaves the value unwritten, which no real option value in these tests
  // equals.
  static int option(Corvane::ZR_HPDWIZ_shoe_group* shoe, int index) {
    int value = -1;
    shoe->askOption(index, &value);
    return value;
  }

  ZR_HPDWIZ_sgrp_group* group(int g) { return app->askSgrpGroup(g); }
  // The cast gives null if the first step of group g is not a SgRP step.
  ZR_HPDWIZ_sgrp_step* step(int g) { return dynamic_cast<ZR_HPDWIZ_sgrp_step*>(app->askStep(g, 0)); }
  // The six parameters, by the indices the tests use: 0 arclength, 1 to 3 the SgRP x, y and z
  // (H70), 4 seat height H30, and 5.
  std::vector<double> params(int g) {
    std::vector<double> p(6);
    for (int i = 0; i < 6; ++i) group(g)->askParam(i, &p[i]);
    return p;
  }
  // Returns the stored text, such as a typed expression, rather than its value.
  std::string paramText(int g, int index) {
    char text[133];
    double value = 0.0;
    group(g)->askParamStr(index, text, &value);
    return text;
  }

  // Runs the step of SgRP group g with the answers to its dialog.
  int run(int g, const std::vector<json>& answers) {
    // Answers are queued before uiMain runs because the dialog consumes them in order. Message and
    // point answers go in unchanged, and every other answer is tagged with this step's dialog
    // title.
    for (const json& a : answers) {
      if (a.contains("message") || a.contains("point")) {
        host::user().add(a);
        continue;
      }
      json dialog = {{"dialog", title(g)}};
      for (const auto& [key, value] : a.items()) dialog[key] = value;
      host::user().add(dialog);
    }
    // The group's first step is made current before uiMain, so the dialog opens for group g.
    app->setCurrentStepAt(g, 0);
    return step(g)->uiMain();
  }
  // The label of the group's first step, which the queued dialog answers must match.
  std::string title(int g) { return app->askStep(g, 0)->askLabel(); }

  // An H-point instance of a test class holding the given parameters.
  void makeInstance(const std::vector<std::pair<const char*, std::string>>& params) {
    // The c_str pointers stay valid because params outlives the create call. ASSERT_EQ here ends
    // only this helper, not the calling test.
    std::vector<const char*> names, values;
    for (const auto& p : params) {
      names.push_back(p.first);
      values.push_back(p.second.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%hpd_test_instance", static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
  }
  // A curve of the work part through the points.
  tag_t makeCurve(const std::vector<double>& points) {
    // points is a flat list with three coordinates per point; two points give a straight segment.
    host::Entity curve;
    curve.type = host::kTypeCurve;
    curve.data = points;
    return host::addObject(part, curve);
  }

  Corvane::ZR_HPDWIZ_init_group* type = nullptr;
  Corvane::ZR_HPDWIZ_occ_group* occ = nullptr;
  Corvane::ZR_HPDWIZ_shoe_group* right = nullptr;
  Corvane::ZR_HPDWIZ_shoe_group* left = nullptr;
};

// ---------------------------------------------------------------------------
// SgRP curve functions.

TEST_F(HpdSgrp, TheSgrpCurvePointFollowsTheClassCurveFromTheInitialCentre) {
  // Each case sets units, vehicle class, height z and plan-view angle; x is the expected distance
  // from the initial centre along the turned direction.
  struct Case {
    const char* id;
    int units;
    int vehicleClass;
    double z;
    double pvAngle;
    double x;  // from the initial centre, before the plan-view turn
  };
  // The inch case's 35.97244094 is 913.7 mm divided by 25.4. Class B is checked against
  // ZR_HPDWIZ_SGRPX_B itself.
  const Case cases[] = {
      {"class A, z 0", 0, 0, 0.0, 0.0, 913.7},
      {"class A, z 100 mm", 0, 0, 100.0, 0.0, 913.7 + 67.2316 - 19.553},
      {"class A, z 10 inch", 1, 0, 10.0, 0.0, 35.97244094 + 6.72316 - 4.966462},
      {"class B, z 300 mm", 0, 1, 300.0, 0.0, ZR_HPDWIZ_SGRPX_B(300.0, 2)},
      {"class A turned 90 degrees", 0, 0, 0.0, 90.0, 913.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // The centre (100, 20, 200) in a frame moved by (10, 0, 0).
    makeInstance({{"pv_angle_internal", std::to_string(c.pvAngle)},
                   {"HPD_geometry:ReferenceFrame",
                    "{point(10, 0, 0), vector(1, 0, 0), vector(0, 1, 0), vector(0, 0, 1)}"},
                   {"HPD_geometry:Init_center", "point(110, 20, 200)"},
                   {"vehicle_class", std::to_string(c.vehicleClass)},
                   {"Male_Female_Ratio", "2"}});
    double point[3] = {0, 0, 0};
    ASSERT_EQ(ZR_HPD_ask_sgrp_curve_point("hpd1", c.z, point), 0);
    const double centre[3] = {100.0, 20.0, 200.0};
    // At 90 degrees the offset goes entirely into y, so the expected point is (100, 20 + 913.7,
    // 200 + z).
    const double a = c.pvAngle * M_PI / 180.0;
    EXPECT_NEAR(point[0], centre[0] + c.x * std::cos(a), 1e-5);
    EXPECT_NEAR(point[1], centre[1] + c.x * std::sin(a), 1e-5);
    EXPECT_NEAR(point[2], centre[2] + c.z, 1e-9);
  }
  double point[3] = {1, 2, 3};
  // An unknown instance name returns -1.
  EXPECT_EQ(ZR_HPD_ask_sgrp_curve_point("no_such_hpd", 0.0, point), -1);
}

TEST_F(HpdSgrp, TheCurveParameterIsThatOfTheNearestCurvePoint) {
  // A straight curve from (0,0,0) to (100,0,0). The point (25,10,0) projects to (25,0,0), a
  // quarter of the way along, so the parameter is 0.25 and the point is overwritten with the
  // nearest curve point.
  tag_t curve = makeCurve({0, 0, 0, 100, 0, 0});
  double point[3] = {25, 10, 0};
  double parameter = -1.0;
  ZR_HPD_ask_curve_parameter(curve, point, &parameter);
  EXPECT_NEAR(parameter, 0.25, 1e-12);
  EXPECT_NEAR(point[0], 25.0, 1e-12);
  EXPECT_NEAR(point[1], 0.0, 1e-12);
  // No curve: nothing changes.
  double other[3] = {1, 2, 3};
  parameter = -1.0;
  // With no curve, neither the parameter nor the point is written.
  ZR_HPD_ask_curve_parameter(NULL_TAG, other, &parameter);
  EXPECT_EQ(parameter, -1.0);
  EXPECT_EQ(other[1], 2.0);
}

// ---------------------------------------------------------------------------
// Checks.

TEST_F(HpdSgrp, TheStepChecksSeatHeightThenArclength) {
  const std::string outside = "The entered value is outside the allowed range.";
  struct Case {
    const char* id;
    const char* seatHeight;
    const char* arclength;
    std::vector<std::string> message;  // empty: valid
  };
  // Seat height must lie in 127 to 405 mm and arclength in 0 to 100. An overshoot of 5e-11 passes
  // and one of 0.001 fails, so the bound has a small tolerance. Seat height is reported first.
  const Case cases[] = {
      {"lowest seat height", "127", "0", {}},
      {"highest seat height", "405", "100", {}},
      {"arclength 1e-10 beyond", "300", "100.00000000005", {}},
      {"seat height too low", "126.99", "0",
       {"Seat Hight - H30:", outside, "The seat height must be in the range 127.0000 - 405.0000 mm."}},
      {"arclength 100.001", "300", "100.001",
       {"%Arclength:", outside, "The arclength value  must be in the range 0 - 100."}},
      {"arclength below 0", "300", "-0.5",
       {"%Arclength:", outside, "The arclength value  must be in the range 0 - 100."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    group(8)->setParamStr(4, c.seatHeight);
    group(8)->setParamStr(0, c.arclength);
    // CheckInput(false) returns the verdict without showing anything. CheckInput(true) shows one
    // validation message, answered by the queued OK, and askResult then mirrors the verdict.
    EXPECT_EQ(step(8)->CheckInput(false), c.message.empty());
    EXPECT_TRUE(messages().empty());
    if (!c.message.empty()) host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    EXPECT_EQ(step(8)->CheckInput(true), c.message.empty());
    EXPECT_EQ(step(8)->askResult(), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(messages().empty());
    } else {
      ASSERT_EQ(messages().size(), 1u);
      EXPECT_EQ(messages()[0].lines, c.message);
    }
  }
}

TEST_F(HpdSgrp, AnExistingInstanceAlsoChecksTheReachOfTheFoot) {
  struct Case {
    const char* id;
    int seat;
    int method;
    double sgrpX;
    bool valid;
  };
  const Case cases[] = {
      {"driver within reach", 0, 0, 2800, true},
      {"driver out of reach", 0, 0, 3100, false},
      {"passenger out of reach of the right shoe", 1, 0, 3200, false},
      {"a driver placed from the SgRP is not checked", 0, 1, 3100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    makeInstance({});
    type->setSeatPosition(c.seat);
    setOcc(c.method, 0);
    // A passenger or a driver placed from the SgRP uses group 3; a driver placed from the pedal
    // uses group 8. The same choice appears in later tests.
    int g = c.seat == 1 || c.method == 1 ? 3 : 8;
    // With an existing instance the check also tests leg reach. SgRP x 2800 is within reach of the
    // heel, while 3100 is not for a pedal-placed driver, and 3200 is not for a passenger's right
    // shoe.
    group(g)->setParam(Corvane::ZR_HPDWIZ_SGRP_X, c.sgrpX);
    host::user().lenient = true;
    EXPECT_EQ(step(g)->CheckInput(true), c.valid);
    if (!c.valid) {
      ASSERT_FALSE(messages().empty());
      EXPECT_EQ(messages()[0].lines[0], "Leg Length:");
    }
  }
}

// ---------------------------------------------------------------------------
// Availability.

TEST_F(HpdSgrp, EachSgrpGroupServesItsOccupants) {
  struct Case {
    const char* id;
    int seat, method, usePedal;
    bool targetsDone, pedalDone, heelDone;
    bool first, second;
  };
  // Group 3 is offered to a passenger once the targets step (2,0) is done, and to a driver placed
  // from the SgRP. Group 8 is offered to a pedal-placed driver once the heel step (4,1) is done.
  // If usePedal is set, the pedal step (4,0) is enough instead.
  const Case cases[] = {
      {"passenger after the targets", 1, 0, 0, true, false, false, true, false},
      {"passenger before the targets", 1, 0, 0, false, false, false, false, false},
      {"driver from the SgRP", 0, 1, 0, true, true, true, true, false},
      {"driver from the pedal, heel done", 0, 0, 0, true, false, true, false, true},
      {"driver from the pedal, only the pedal step done", 0, 0, 0, true, true, false, false, false},
      {"driver using the pedal, pedal step done", 0, 0, 1, true, true, false, false, true},
      {"driver from the pedal, nothing done", 0, 0, 1, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    type->setSeatPosition(c.seat);
    setOcc(c.method, c.usePedal);
    app->askStep(2, 0)->setStatus(c.targetsDone);
    app->askStep(4, 0)->setStatus(c.pedalDone);
    app->askStep(4, 1)->setStatus(c.heelDone);
    EXPECT_EQ(group(3)->isAvailable(), c.first);
    EXPECT_EQ(group(8)->isAvailable(), c.second);
  }
}

// ---------------------------------------------------------------------------
// The dialog.

TEST_F(HpdSgrp, TheDialogShowsWhatTheOccupantCanSet) {
  struct Case {
    const char* id;
    int seat, method, legType;
    int moveAlong;
    int selectType;
    bool curveItems;  // toggle, arclength and distance shown
    bool seatHeight;
    bool coordinates;
    bool arclengthEditable;
    bool locationEditable;
  };
  // Curve items appear only for a pedal-placed driver with leg type 0. Coordinates are editable
  // unless moving along or defining by point. Arclength is editable only while moving along, and
  // the location choice is locked while moving along.
  const Case cases[] = {
      {"driver on the curve, moving along", 0, 0, 0, 1, 1, true, true, false, true, false},
      {"driver on the curve, by dimensions", 0, 0, 0, 0, 1, true, true, true, false, true},
      {"driver on the curve, by point", 0, 0, 0, 0, 0, true, true, false, false, true},
      {"driver, study legs", 0, 0, 2, 1, 1, false, true, true, false, true},
      {"driver from the SgRP", 0, 1, 0, 0, 1, false, false, true, false, true},
      {"passenger by point", 1, 0, 0, 0, 0, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    type->setSeatPosition(c.seat);
    type->setLegType(c.legType);
    setOcc(c.method, 0);
    int g = c.seat == 1 || c.method == 1 ? 3 : 8;
    group(g)->setMoveAlong(c.moveAlong);
    group(g)->setSelectSgrpType(c.selectType);
    // Cancelling at once leaves the first shown dialog to inspect.
    run(g, {{{"do", "cancel"}}});
    json items = shownItems(0);
    EXPECT_EQ(items[0]["text"], c.curveItems ? "This step allows you to position the H-Point Design Tool on the SgRP "
                                               "curve or adjust the hip point(SgRP) location."
                                             : "This step allows you to define the hip point(SgRP) location.");
    EXPECT_EQ(visible(itemNamed(items, "Move Along SgRP Curve")), c.curveItems);
    EXPECT_EQ(visible(itemNamed(items, "%Arclength")), c.curveItems);
    EXPECT_EQ(visible(itemNamed(items, "Seat Height (H30)")), c.seatHeight);
    for (const char* name : {"SgRP Length Coordinate (L31)", "SgRP Width Coordinate (W20)",
                             "SgRP Height Coordinate (H70)"})
      EXPECT_EQ(sensitive(itemNamed(items, name)), c.coordinates) << name;
    if (c.curveItems) {
      EXPECT_EQ(sensitive(itemNamed(items, "%Arclength")), c.arclengthEditable);
    }
    EXPECT_EQ(sensitive(itemNamed(items, "Define SgRP Location By")), c.locationEditable);
    int moveAlong = -1;
    group(g)->askMoveAlong(&moveAlong);
    // When the curve items are hidden the step resets move-along to 0, so the study-legs case,
    // which started with 1, reads back 0.
    EXPECT_EQ(moveAlong, c.curveItems ? c.moveAlong : 0);
    EXPECT_EQ(host::session().prompt, "Adjust SgRP position");
  }
}

TEST_F(HpdSgrp, SgrpHeightAndSeatHeightStayLinkedThroughTheHeel) {
  struct Case {
    const char* id;
    int seat, method, legType;
    const char* field;
    const char* value;
    double h70, h30;
  };
  // Entering one height updates the other about heel height 300: H70 900 gives H30 600, H30 250
  // gives H70 550, and H70 650 gives H30 350. A driver placed from the SgRP keeps H30 at 300.
  const Case cases[] = {
      {"passenger enters H70", 1, 0, 0, "SgRP Height Coordinate (H70)", "900", 900.0, 600.0},
      {"driver from the pedal enters H30", 0, 0, 2, "Seat Height (H30)", "250", 550.0, 250.0},
      {"driver from the pedal enters H70", 0, 0, 2, "SgRP Height Coordinate (H70)", "650", 650.0, 350.0},
      {"driver from the SgRP is not linked", 0, 1, 0, "SgRP Height Coordinate (H70)", "650", 650.0, 300.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    type->setSeatPosition(c.seat);
    type->setLegType(c.legType);
    setOcc(c.method, 0);
    int g = c.seat == 1 || c.method == 1 ? 3 : 8;
    run(g, {{{"set", {{c.field, c.value}}}, {"do", "cancel"}}});
    std::vector<double> p = params(g);
    EXPECT_DOUBLE_EQ(p[3], c.h70);
    EXPECT_DOUBLE_EQ(p[4], c.h30);
  }
}

TEST_F(HpdSgrp, MovingAlongTheCurvePlacesTheSgrpAtTheArclength) {
  // The instance's SgRP curve runs from (2800, -370, 500) to (3200, -370, 700).
  tag_t curve = makeCurve({2800, -370, 500, 3200, -370, 700});
  makeInstance({{"SgRP_curve", std::to_string(curve)}});
  group(8)->setMoveAlong(1);
  run(8, {{{"set", {{"%Arclength", "25"}}}, {"do", "cancel"}}});
  // The curve point a quarter along sets the SgRP height and the seat height
  // above the accelerator heel; the accelerator shoe's placement then keeps
  // the SgRP on its curve for that seat height.
  std::vector<double> p = params(8);
  EXPECT_NEAR(p[3], 550.0, 1e-9);
  EXPECT_NEAR(p[4], 250.0, 1e-9);
  EXPECT_TRUE(messages().empty());

  // Beyond the curve's end: told, nothing moves.
  host::session().transcript = json::array();
  // The second run's queue holds, in order, the out-of-range arclength, the OK to the validation
  // message, and the run's own cancel.
  host::user().add({{"dialog", title(8)}, {"set", {{"%Arclength", "100.001"}}}});
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  run(8, {{{"do", "cancel"}}});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines[0], "%Arclength:");
  EXPECT_NEAR(params(8)[3], 550.0, 1e-9);
  EXPECT_NEAR(params(8)[4], 250.0, 1e-9);
}

TEST_F(HpdSgrp, TheDistanceFromTheCurveIsShown) {
  tag_t curve = makeCurve({2800, -370, 500, 3200, -370, 700});
  makeInstance({{"SgRP_curve", std::to_string(curve)}});
  // The SgRP (3000, -360, 600) lies 10 off the curve in y only, since (3000, 600) is the segment's
  // midpoint in x and z. The value is shown in the item after its label.
  group(8)->setParamStr(2, "-360");
  run(8, {{{"do", "cancel"}}});
  json items = shownItems(0);
  bool found = false;
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].value("text", std::string()) == "Distance from SgRP Curve") {
      EXPECT_EQ(items[i + 1]["text"], "10.0000");
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST_F(HpdSgrp, APickedPointBecomesTheSgrp) {
  // Defining by point, a picked point overwrites the SgRP x, y and z, and the step prompts with
  // "Define heel point".
  group(8)->setSelectSgrpType(Corvane::ZR_HPDWIZ_SGRP_BY_POINT);
  run(8, {{{"pick", {2950.0, -365.0, 620.0}}, {"do", "next"}}});
  std::vector<double> p = params(8);
  EXPECT_DOUBLE_EQ(p[1], 2950.0);
  EXPECT_DOUBLE_EQ(p[2], -365.0);
  EXPECT_DOUBLE_EQ(p[3], 620.0);
  bool prompted = false;
  for (const auto& e : host::session().transcript)
    if (e.value("point_selection", std::string()) == "Define heel point") prompted = true;
  EXPECT_TRUE(prompted);
  EXPECT_TRUE(group(8)->askReadyForApply());
}

TEST_F(HpdSgrp, WithoutGraphicsSelectionThePointDialogAsks) {
  // With point selection made to fail, the step reads the point from the queued point answer
  // instead, and uiMain returns 888.
  host::armFault({"UI_POINT_activate_selection", 630001, 1, 1, "return"});
  int result = run(8, {{{"point", {2990.0, -370.0, 610.0}}}});
  EXPECT_EQ(result, 888);
  std::vector<double> p = params(8);
  EXPECT_DOUBLE_EQ(p[1], 2990.0);
  EXPECT_DOUBLE_EQ(p[3], 610.0);
}

TEST_F(HpdSgrp, NoPointSelectionWhileMovingAlongTheCurve) {
  // While moving along the curve, no point selection is started at all.
  group(8)->setMoveAlong(1);
  run(8, {{{"do", "cancel"}}});
  for (const auto& e : host::session().transcript) EXPECT_FALSE(e.contains("point_selection"));
}

// ---------------------------------------------------------------------------
// A passenger's feet and the SgRP.

TEST_F(HpdSgrp, APassengersFeetFollowASgrpBeyondTheirReachWhenTheUserAgrees) {
  struct Case {
    const char* id;
    bool leftPositioned;
    std::vector<std::string> answers;
    std::vector<double> sgrp, rightHeel, leftHeel;
    int rightFloor, leftFloor;
  };
  // The SgRP moves from (1000,0,500) to (2000,0,500), beyond reach. If each question is answered
  // OK, every placed heel shifts by the same +1000 in x, and heel source becomes 2. Cancel puts
  // the SgRP and heels back. An unplaced left foot is not asked about and stays put.
  const Case cases[] = {
      {"both feet follow", true, {"OK", "OK"}, {2000, 0, 500}, {1200, 0, 100}, {1300, 0, 100}, 2, 2},
      {"cancel puts the SgRP back", true, {"Cancel"}, {1000, 0, 500}, {200, 0, 100}, {300, 0, 100}, 0, 0},
      {"only the right foot when the left is not placed", false, {"OK"}, {2000, 0, 500}, {1200, 0, 100},
       {300, 0, 100}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    passenger();
    // rcode 0 marks the instance as successful and gives the SgRP position it held before; the
    // feet move by the difference from it.
    makeInstance({{"rcode", "0"},
                  {"sgrp_x_internal", "1000"},
                  {"sgrp_y_internal", "0"},
                  {"sgrp_z_internal", "500"},
                  {"sgrp_point_tag", "{}"}});
    setHeel(right, 200, 0, 100);
    setHeel(left, 300, 0, 100);
    right->setOption(Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE, 0);
    left->setOption(Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE, 0);
    left->setOption(Corvane::ZR_HPDWIZ_SHOE_POSITION_LEFT, c.leftPositioned ? 1 : 0);
    group(3)->setParam(1, 2000);
    group(3)->setParam(2, 0);
    group(3)->setParam(3, 500);
    // One "Define the SGRP" answer is queued per expected question, so messages().size() also
    // counts the questions asked.
    for (const std::string& a : c.answers) host::user().add({{"message", "Define the SGRP"}, {"press", a}});
    group(3)->CheckSgRP();
    ASSERT_EQ(messages().size(), c.answers.size());
    EXPECT_EQ(messages()[0].lines[0], "Move Sgrp Point");
    EXPECT_EQ(messages()[0].lines[1].rfind("SGRP:\nSince specified SgRP location exceeds leg length", 0), 0u);
    std::vector<double> p = params(3);
    EXPECT_EQ((std::vector<double>{p[1], p[2], p[3]}), c.sgrp);
    EXPECT_EQ(heel(right), c.rightHeel);
    EXPECT_EQ(heel(left), c.leftHeel);
    EXPECT_EQ(option(right, Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE), c.rightFloor);
    EXPECT_EQ(option(left, Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE), c.leftFloor);
  }
}

TEST_F(HpdSgrp, TheFeetAreLeftAloneWithoutASuccessfulInstance) {
  struct Case {
    const char* id;
    bool instance;
    const char* rcode;
    int seat;
  };
  // Any of these cases stops CheckSgRP before asking: no instance, a nonzero rcode, or a driver
  // seat. The right heel then stays at (200, 0, 100) despite SgRP x 5000.
  const Case cases[] = {
      {"no instance", false, "0", 1},
      {"the rule failed", true, "3772106", 1},
      {"a driver", true, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    type->setSeatPosition(c.seat);
    if (c.instance) makeInstance({{"rcode", c.rcode}, {"sgrp_x_internal", "1000"}});
    setHeel(right, 200, 0, 100);
    group(3)->setParam(1, 5000);
    group(3)->CheckSgRP();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(heel(right), (std::vector<double>{200, 0, 100}));
  }
}

// ---------------------------------------------------------------------------
// Group accessors.

TEST_F(HpdSgrp, ParametersKeepTheTypedTextUnlessTheyChange) {
  struct Case {
    const char* id;
    int index;
    const char* stored;
    double set;
    const char* after;
  };
  // setParam keeps the stored text when the new value matches its value within about 1e-10.
  // Otherwise it writes the value with six decimals, as in "2.500000".
  const Case cases[] = {
      {"same value keeps the expression", 1, "2900+100", 3000.0, "2900+100"},
      {"1e-10 off keeps it", 4, "300", 300.0 + 1e-10, "300"},
      {"a new value is written", 5, "1", 2.5, "2.500000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    group(8)->setParamStr(c.index, c.stored);
    group(8)->setParam(c.index, c.set);
    EXPECT_EQ(paramText(8, c.index), c.after);
  }
  char text[133] = "untouched";
  double value = -1.0;
  // Index 6 and index -1 lie outside the six parameters: nothing is stored, and neither the text
  // nor the value is written.
  group(8)->setParamStr(6, "1");
  group(8)->askParamStr(6, text, &value);
  group(8)->askParam(-1, &value);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(value, -1.0);
}

}  // namespace sgrp_test
