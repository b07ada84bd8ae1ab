// Tests of the H-point design tool's posture computations: which groups a
// leg's inputs come from and its results go to, the temporary geometry the
// host needs (extracted and mapped, then gone), the standard target of a
// passenger's first run, new and copied legs, moving the SgRP, the SgRP on
// its curve with the seat-height clamp, and the queries on the instance's
// legs, among them whether a second right leg is offered.
#include "hpoint/zr_hpdwiz_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/hpd.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace posture_test {

using Corvane::ZR_HPDWIZ_app;
using Params = std::vector<std::pair<std::string, std::string>>;

// Default tolerance for expectNear and for single EXPECT_NEAR checks. Tests that turn points about
// the SgRP pass a looser 1e-5 instead, because the rotation arithmetic adds rounding.
constexpr double kEps = 1e-6;
// Rule class of the tool's instance. writeInstance creates hpd1 of this class; the instance then
// carries the class's outputs until a test overwrites them with setRuleOutput.
const char* const kHpdClass = "%kz_zr_H_point_design_tool";

// One tool tree per test. start builds it and TearDown deletes it, then checks that every scripted
// user answer was consumed.
class HpdPosture : public ::testing::Test {
 protected:
  // Millimetre parts by default. A test that needs inches, or a fresh tree per case, calls start
  // itself.
  void SetUp() override { start(PART_UNITS_MM); }
  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    // Answers queued with host::user().add that no dialog took fail the test here, and the message
    // names the first one left.
    EXPECT_TRUE(host::user().done()) << "answer left: " << host::user().describeNext();
  }

  // A fresh session and the tool's tree for a new design hpd1: a driver,
  // class A, legs 445 and 400, the SgRP (3000, -370, 600) with H30 270 in
  // both SgRP groups, the accelerator heel point (2150, -370, 330).
  void start(int units) {
    // Case tables call start once per case, so the previous case's tree is deleted before the
    // session it belongs to is reset.
    if (app) OM_delete_object(app);
    host::resetSession();
    host::newPart("seat_a", units);
    KBL_init_part(host::session().model.workPart);
    // The part is prepared before the tree is built on it, and InitRun(0, NULL_TAG) runs before
    // any group is reached through the accessors below.
    app = ZR_HPDWIZ_build_tree();
    app->InitRun(0, NULL_TAG);
    // Seat 0 is the driver and class 0 the class A of the comment above. Leg length index 0 takes
    // 445 and index 1 takes 400.
    init()->setSeatPosition(0);
    init()->setVehicleClass(0);
    init()->setLegLength(0, 445);
    init()->setLegLength(1, 400);
    // Both groups start equal, so a test can show that one was left untouched by comparing it with
    // (0, 3000, -370, 600, 270).
    for (auto* g : {sgrp(ZR_HPDWIZ_PRE_SGRP), sgrp(ZR_HPDWIZ_SGRP)}) setSgrp(g, 3000, -370, 600, 270);
    // Option 0 is the position method: 0 here, while the reverse-engineering test sets 1. Param 1
    // is the driver's plan-view angle, 0 so that new legs are not turned.
    occ()->setOption(0, 0);
    occ()->setParam(1, 0.0);
    // Heel x, y and z sit in params 4, 3 and 5, as occHeel reads them back. This gives the heel
    // point (2150, -370, 330), so H30 = 600 - 330 = 270.
    occ()->setParam(4, 2150);
    occ()->setParam(3, -370);
    occ()->setParam(5, 330);
  }

  // Short names for the two SgRP group indices. The reverse-engineering path writes PRE_SGRP; SGRP
  // is the group moved along the curve.
  static constexpr int ZR_HPDWIZ_PRE_SGRP = Corvane::ZR_HPDWIZ_PRE_SGRP_GROUP;
  static constexpr int ZR_HPDWIZ_SGRP = Corvane::ZR_HPDWIZ_SGRP_GROUP;

  // Each accessor asks app again, so the helpers stay valid after start rebuilds the tree.
  Corvane::ZR_HPDWIZ_init_group* init() { return app->askInitGroup(); }
  Corvane::ZR_HPDWIZ_occ_group* occ() { return app->askOccGroup(); }
  Corvane::ZR_HPDWIZ_shoe_group* shoe(int group) { return app->askShoeGroup(group); }
  Corvane::ZR_HPDWIZ_sgrp_group* sgrp(int group) { return app->askSgrpGroup(group); }

  // Writes params 1 to 4 (x, y, z, H30) and leaves param 0, the position along the curve, as it
  // is.
  static void setSgrp(Corvane::ZR_HPDWIZ_sgrp_group* g, double x, double y, double z, double h) {
    g->setParam(1, x);
    g->setParam(2, y);
    g->setParam(3, z);
    g->setParam(4, h);
  }
  // Returns all five params. [0] is the position on the SgRP curve as the curve parameter times
  // 100 (0 to 100 in the clamp test), [1..3] is the point and [4] the seat height H30.
  static std::vector<double> params(Corvane::ZR_HPDWIZ_sgrp_group* g) {
    std::vector<double> v(5);
    for (int i = 0; i < 5; ++i) g->askParam(i, &v[i]);
    return v;
  }
  // The heel point of a shoe group, read from params 2, 3 and 4.
  static std::vector<double> heel(Corvane::ZR_HPDWIZ_shoe_group* g) {
    std::vector<double> v(3);
    for (int k = 0; k < 3; ++k) g->askParam(2 + k, &v[k]);
    return v;
  }
  // The accelerator shoe stores y before x and z, so reading 4, 3, 5 returns (x, y, z).
  std::vector<double> occHeel() {
    std::vector<double> v(3);
    occ()->askParam(4, &v[0]);
    occ()->askParam(3, &v[1]);
    occ()->askParam(5, &v[2]);
    return v;
  }
  // Returns 0 when askParam writes nothing.
  static double param(Corvane::ZR_HPDWIZ_shoe_group* g, int i) {
    double v = 0;
    g->askParam(i, &v);
    return v;
  }
  double occParam(int i) {
    double v = 0;
    occ()->askParam(i, &v);
    return v;
  }
  // Starts at -1, so an option that askOption never wrote differs from option 0.
  static int option(Corvane::ZR_HPDWIZ_shoe_group* g, int i) {
    int v = -1;
    g->askOption(i, &v);
    return v;
  }

  // Writes the tool's instance hpd1 through its host rule class, then sets
  // outputs as a test needs them.
  static host::RuleInstance* writeInstance(Params params, Params outputs = {}) {
    // n and v point into the strings of params, a by-value argument that lives until return, so
    // the pointers hold through the create call.
    std::vector<const char*> n, v;
    for (const auto& p : params) n.push_back(p.first.c_str()), v.push_back(p.second.c_str());
    // A non-zero status fails the test but lets it go on. The instance is created under "root:" in
    // the work part.
    EXPECT_EQ(ZR_RL_create_child_rule(host::session().model.workPart, "root:", "hpd1", kHpdClass,
                                      static_cast<int>(n.size()), n.data(), v.data()),
              0);
    host::RuleInstance* inst = host::findRule(host::session().model.workPart, "hpd1");
    // Outputs are set after creation and replace what the instance got from its class.
    for (const auto& o : outputs) host::setRuleOutput(*inst, o.first, o.second);
    return inst;
  }

  // Tags of every object in the work part. A before/after pair shows that a computation's
  // temporary geometry is gone.
  static std::vector<tag_t> workObjects() {
    std::vector<tag_t> tags;
    for (const auto& [tag, o] : host::findPart(host::session().model.workPart)->objects) tags.push_back(tag);
    return tags;
  }

  ZR_HPDWIZ_app* app = nullptr;
};

// The ASSERT on the size ends only this helper, and the calling test goes on with its next check.
// Each failing element reports its index.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double eps = kEps) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], eps) << "at " << i;
}

// ---------------------------------------------------------------------------
// Small queries.

// A pedal line in the work part, for the pedal geometry of the posture.
tag_t addPedalLine() {
  // A line in the work part with data {0, 0, 100}. Tests use its tag as pedal or floor geometry of
  // the accelerator shoe.
  host::Entity e;
  e.type = host::kTypeLine;
  e.data = {0, 0, 100};
  return host::addObject(host::session().model.workPart, e);
}

TEST_F(HpdPosture, SgrpAdjustNeedsStandardLegsAndTheCurve) {
  // Each case holds the leg type, moveAlong and the expected answer. Here IsSgRPAdjust is true for
  // leg type 0 with moveAlong 1 or 2, and false with moveAlong 0 or another leg type.
  struct Case {
    int legType, moveAlong;
    bool expected;
  } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}, {2, 1, false}, {0, 2, true}};
  for (const Case& c : cases) {
    // Names the failing case, e.g. "0/2".
    SCOPED_TRACE(std::to_string(c.legType) + "/" + std::to_string(c.moveAlong));
    init()->setLegType(c.legType);
    sgrp(ZR_HPDWIZ_SGRP)->setMoveAlong(c.moveAlong);
    EXPECT_EQ(app->IsSgRPAdjust(), c.expected);
  }
}

TEST_F(HpdPosture, IncrementsAreStoredAsGiven) {
  // Compared exactly, since the values pass through unchanged, negative ones included.
  const double set[2] = {2.5, -0.125};
  app->set_increment(set);
  double got[2] = {0, 0};
  app->ask_increment(got);
  EXPECT_EQ(got[0], 2.5);
  EXPECT_EQ(got[1], -0.125);
}

TEST_F(HpdPosture, AnglesAndLegroomNeedAListOfFive) {
  double v[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(app->ask_angles_legroom(0, v), -1);  // no instance
  // Once an instance exists, leg 0 reads the right leg's list. Exactly five numbers give 0 and
  // copy into v; a list of four gives -1.
  host::RuleInstance* inst = writeInstance({{"seating_position", "1"}});
  host::setRuleOutput(*inst, "HPD_geometry:Right_Leg:angles_and_legroom", "{131.5, 120, 90, 80, 950}");
  ASSERT_EQ(app->ask_angles_legroom(0, v), 0);
  EXPECT_EQ(std::vector<double>(v, v + 5), (std::vector<double>{131.5, 120, 90, 80, 950}));
  host::setRuleOutput(*inst, "HPD_geometry:Right_Leg:angles_and_legroom", "{131.5, 120, 90, 80}");
  EXPECT_EQ(app->ask_angles_legroom(0, v), -1);
  EXPECT_EQ(app->ask_angles_legroom(1, v), -1);  // no left leg
  // Leg index 3 gives -1 as well.
  EXPECT_EQ(app->ask_angles_legroom(3, v), -1);
}

TEST_F(HpdPosture, SecondRightLegIsOfferedByLegroomOrWhenItExists) {
  // A passenger with an instance gets the second leg when the right leg's first value is 130 or
  // more, or when add_2nd_right_leg? is TRUE. 129.9999, a list of three values, a driver and a
  // missing instance all do not.
  struct Case {
    const char* id;
    int seat;
    bool instance;
    const char* legroom;  // the right leg's list; null: the rule class's own
    bool second;
    bool expected;
  } cases[] = {
      {"driver", 0, true, "{140, 1, 1, 1, 1}", false, false},
      {"passenger without instance", 1, false, nullptr, false, false},
      {"exactly the limit", 1, true, "{129.9999, 1, 1, 1, 1}", false, false},
      {"above the limit", 1, true, "{130, 1, 1, 1, 1}", false, true},
      {"values unreadable", 1, true, "{140, 1, 1}", false, false},
      {"second leg exists", 1, true, "{100, 1, 1, 1, 1}", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts from a fresh session and tree, so instances from earlier cases are gone.
    start(PART_UNITS_MM);
    init()->setSeatPosition(c.seat);
    if (c.instance) {
      // seating_position matches the init group's seat, and the flag says whether the second right
      // leg is already there.
      host::RuleInstance* inst = writeInstance(
          {{"seating_position", std::to_string(c.seat)}, {"add_2nd_right_leg?", c.second ? "TRUE" : "FALSE"}});
      if (c.legroom) host::setRuleOutput(*inst, "HPD_geometry:Right_Leg:angles_and_legroom", c.legroom);
    }
    EXPECT_EQ(app->IsSecondRightLegAvailable(), c.expected);
  }
}

TEST_F(HpdPosture, HeelPointAndShoeAngleOfALegInTheReferenceFrame) {
  // The frame has origin (100, 10, 0) and the absolute axes, so reading a point subtracts the
  // origin.
  writeInstance({{"seating_position", "0"}},
                {{"referenceFrame", "{point(100, 10, 0), vector(1, 0, 0), vector(0, 1, 0), vector(0, 0, 1)}"},
                 {"AHPs", "{point(2250, -360, 330), point(2260, -508.5, 331), point(0, 0, 0)}"},
                 {"A47s", "{57, 52, 51}"}});
  double angle = 0, ahp[3];
  // Leg 1 takes the second entries of AHPs and A47s: (2260, -508.5, 331) - (100, 10, 0) = (2160,
  // -518.5, 331), with the angle 52.
  ASSERT_EQ(app->ask_ahp_and_a47(1, &angle, ahp), 0);
  expectNear({ahp[0], ahp[1], ahp[2]}, {2160, -518.5, 331});
  EXPECT_EQ(angle, 52.0);

  // Without the angles the point is read, the angle's read status returned.
  host::RuleInstance* inst = host::findRule(host::session().model.workPart, "hpd1");
  // Removes the A47s output and leaves AHPs and the frame.
  inst->outputs.erase(std::remove_if(inst->outputs.begin(), inst->outputs.end(),
                                     [](const host::RuleParam& q) { return q.name == "A47s"; }),
                      inst->outputs.end());
  angle = -1;
  // Leg 0 still gets (2250 - 100, -360 - 10, 330 - 0). The call returns the status of the failed
  // angle read, 620003, and leaves angle at -1.
  EXPECT_EQ(app->ask_ahp_and_a47(0, &angle, ahp), 620003);
  expectNear({ahp[0], ahp[1], ahp[2]}, {2150, -370, 330});
  EXPECT_EQ(angle, -1.0);
  // An empty AHPs list makes the whole query fail.
  host::setRuleOutput(*inst, "AHPs", "{}");
  EXPECT_NE(app->ask_ahp_and_a47(0, &angle, ahp), 0);
}

// ---------------------------------------------------------------------------
// New legs and a moved SgRP.

TEST_F(HpdPosture, NewLeftLegLiesBesideTheSgrpBeforeThePlanViewTurn) {
  struct Case {
    // Each case gives the part units, the seat, the plan-view angle, and the new left heel's
    // lateral distance in mm from the SgRP: 148.5 for the driver, 127 for the passenger.
    const char* id;
    int units;
    int seat;
    double pv;
    double offsetMm;
  } cases[] = {
      {"driver", PART_UNITS_MM, 0, 0.0, 148.5},
      {"driver turned", PART_UNITS_MM, 0, 10.0, 148.5},
      {"passenger, inch part", PART_UNITS_INCH, 1, 5.0, 127.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    init()->setSeatPosition(c.seat);
    // Converts the mm constants to part units. In the inch part, 850 mm becomes 850 / 25.4 ≈
    // 33.46, while the SgRP (3000, -370, 600) and H30 270 stay in part units.
    const double unit = c.units == PART_UNITS_MM ? 1.0 : 1.0 / 25.4;
    // A driver's plan-view angle is the accelerator shoe's, a passenger's the target's.
    if (c.seat == 0) occ()->setParam(1, c.pv);
    else app->askTargetGroup()->setTargetValue(3, c.pv);
    if (c.seat == 1) shoe(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP)->setParam(4, 330);  // H30 = 600 - 330
    // The first argument picks the left leg; the second says the leg is new rather than copied
    // from the instance.
    app->AddLeg(true, false);
    // H30 is 270 part units: the SgRP group's for a driver, SgRP z less the
    // right heel height for a passenger.
    double expected[3] = {3000 - 850 * unit, -370 - c.offsetMm * unit, 600 - 270}, center[3] = {3000, -370, 600};
    // Turns the point about the SgRP by the plan-view angle. With an angle of 0 it stays where it
    // is.
    HPD_transform_point_to_pv(expected, center, c.pv, expected);
    auto* left = shoe(Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP);
    expectNear(heel(left), {expected[0], expected[1], expected[2]}, 1e-5);
    // A new left leg gets options 0, 1 and 2 as 0, 2 and 1 in every case here.
    EXPECT_EQ(option(left, 0), 0);
    EXPECT_EQ(option(left, 1), 2);
    EXPECT_EQ(option(left, 2), 1);
    // Driver: 77 - 0.08 * H30 = 77 - 21.6 = 55.4. Passenger: 87.
    EXPECT_NEAR(param(left, 0), c.seat == 0 ? 77.0 - 0.08 * 270.0 : 87.0, 1e-5);
  }
}

TEST_F(HpdPosture, SecondRightLegKeepsTheTargetsWidth) {
  // A passenger with the right heel at z 330, so H30 = 600 - 330 = 270, as in the left-leg test.
  init()->setSeatPosition(1);
  shoe(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP)->setParam(4, 330);
  // (false, false) adds the second right leg.
  app->AddLeg(false, false);
  auto* second = shoe(Corvane::ZR_HPDWIZ_SECOND_SHOE_GROUP);
  // The heel lies at (3000 - 850, -370, 600 - 270): ahead of the SgRP with no lateral shift.
  expectNear(heel(second), {2150, -370, 330});
  EXPECT_EQ(option(second, 2), 1);
  // AddLeg wrote the instance, so its rule path exists afterwards.
  EXPECT_TRUE(ZR_RL_ask_rule_exist("root:hpd1:"));  // the model was updated
}

TEST_F(HpdPosture, CopiedLeftLegTakesTheInstancesRightShoe) {
  // The copy reads its source from here: the instance's right heel (2200, -380, 320) and the first
  // A47, 61.5.
  writeInstance({{"seating_position", "0"}}, {{"AHPs", "{point(2200, -380, 320), point(0, 0, 0), point(0, 0, 0)}"},
                                               {"A47s", "{61.5, 51, 51}"}});
  // A driver plan-view angle of 20 makes the copy turn the heel back and then forth again.
  occ()->setParam(1, 20.0);
  app->AddLeg(true, true);
  // Turned back by the plan view, moved to the left side, turned again.
  double ahp[3] = {2200, -380, 320}, center[3] = {3000, -370, 600};
  // The heel is turned by -20 about the SgRP, placed 148.5 left of the SgRP y, then turned by +20.
  // Only the turns change x and z.
  HPD_transform_point_to_pv(ahp, center, -20.0, ahp);
  ahp[1] = -370 - 148.5;
  HPD_transform_point_to_pv(ahp, center, 20.0, ahp);
  auto* left = shoe(Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP);
  expectNear(heel(left), {ahp[0], ahp[1], ahp[2]}, 1e-5);
  EXPECT_NEAR(param(left, 0), 61.5, 1e-9);
  // The copy takes the instance's values and asks the host for no right shoe target.
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_right_shoe_target"), 0);
}

TEST_F(HpdPosture, MovingTheSgrpMovesTheRightAndLeftShoesOnly) {
  auto* left = shoe(Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP);
  auto* second = shoe(Corvane::ZR_HPDWIZ_SECOND_SHOE_GROUP);
  // The left heel is (100, 200, 300). The second shoe gets 7s so the test can show it does not
  // move.
  for (int k = 0; k < 3; ++k) left->setParam(2 + k, 100.0 * (k + 1));
  for (int k = 0; k < 3; ++k) second->setParam(2 + k, 7.0);
  // Arbitrary tags; only the list counts are checked after the move.
  const tag_t pedal[] = {41, 42};
  occ()->setPedalGeometry(2, pedal);
  occ()->setFloorGeometry(1, pedal);
  left->setBOFGeometry(1, pedal);
  const double to[3] = {3010, -360, 590};
  // The move is (3010, -360, 590) - (3000, -370, 600) = (+10, +10, -10).
  app->MoveHpd(to);
  // The new point goes to the SgRP group. Param 0 and H30 270 are unchanged.
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 3010, -360, 590, 270});
  // The accelerator heel moves by the same delta: (2150 + 10, -370 + 10, 330 - 10).
  expectNear(occHeel(), {2160, -360, 320});
  // The left heel moves by the delta; the second right heel does not.
  expectNear(heel(left), {110, 210, 290});
  expectNear(heel(second), {7, 7, 7});
  int count = -1;
  tag_t* tags = nullptr;
  // The move empties the pedal, floor and left BOF lists. Each returned list is freed with
  // SM_free.
  occ()->askPedalGeometry(&count, &tags);
  EXPECT_EQ(count, 0);
  SM_free(tags);
  occ()->askFloorGeometry(&count, &tags);
  EXPECT_EQ(count, 0);
  SM_free(tags);
  left->askBOFGeometry(&count, &tags);
  EXPECT_EQ(count, 0);
  SM_free(tags);
}

TEST_F(HpdPosture, PassengerMoveShiftsTheRightShoeGroup) {
  init()->setSeatPosition(1);
  auto* right = shoe(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP);
  for (int k = 0; k < 3; ++k) right->setParam(2 + k, 10.0);
  const double to[3] = {3000, -370, 650};
  // The delta is (0, 0, +50), so the right heel's z goes from 10 to 60. The accelerator shoe is
  // the driver's and keeps (2150, -370, 330).
  app->MoveHpd(to);
  expectNear(heel(right), {10, 10, 60});
  expectNear(occHeel(), {2150, -370, 330});
}

// ---------------------------------------------------------------------------
// The SgRP on its curve.

TEST_F(HpdPosture, SeatHeightFollowsTheSgrpWithoutTheCurve) {
  // Off the curve, the SgRP keeps its point and H30 follows it: 700 - heel z 330 = 370.
  sgrp(ZR_HPDWIZ_SGRP)->setMoveAlong(0);
  sgrp(ZR_HPDWIZ_SGRP)->setParam(3, 700);
  app->UpdateSgrpOnCurve();
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 3000, -370, 700, 370});
  // No curve is asked for when moveAlong is 0.
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_sgrp_curve"), 0);
}

TEST_F(HpdPosture, SgrpOnTheCurveClampsTheSeatHeightToTheClassRange) {
  struct Case {
    // Each case gives the class, the SgRP z and the expected seat height after clamping. With heel
    // z 330, the unclamped height is z - 330.
    const char* id;
    int vehicleClass;
    double sgrpZ;
    double clamped;  // mm
  } cases[] = {
      {"class A above", 0, 330 + 450, 405},
      {"class A within", 0, 330 + 300, 300},
      {"class A below", 0, 330 + 100, 127},
      {"class B below", 1, 330 + 300, 405},
      {"class B above", 1, 330 + 600, 530},
  };
  // From the rows: class A (0) keeps 300, clamps 450 down to 405 and 100 up to 127. Class B (1)
  // clamps 300 up to 405 and 600 down to 530.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    init()->setVehicleClass(c.vehicleClass);
    // The instance carries the SgRP and the right heel, so the host can build the SgRP curve for
    // hpd1.
    writeInstance({{"seating_position", "0"},
                   {"vehicle_class", std::to_string(c.vehicleClass)},
                   {"input_sgrp_x", "3000"},
                   {"input_sgrp_y", "-370"},
                   {"input_sgrp_z", "600"},
                   {"rt_ahp_x", "2150"},
                   {"rt_ahp_y", "-370"},
                   {"rt_ahp_z", "330"},
                   {"rt_shoe_angle", "55"}});
    auto* g = sgrp(ZR_HPDWIZ_SGRP);
    g->setMoveAlong(1);
    // z sets the seat height to clamp; x and y stay at 3000 and -370.
    g->setParam(3, c.sgrpZ);
    app->UpdateSgrpOnCurve();
    double point[3], parameter = -1;
    // The curve point at the clamped seat height is where the SgRP must land.
    ASSERT_EQ(ZR_HPD_ask_sgrp_curve_point("hpd1", c.clamped, point), 0);
    std::vector<double> got = params(g);
    // H30 holds the clamped value, not sgrpZ - 330.
    EXPECT_NEAR(got[4], c.clamped, 1e-9);
    expectNear({got[1], got[2], got[3]}, {point[0], point[1], point[2]});
    tag_t curve = NULL_TAG;
    ASSERT_EQ(HK_ZR_HPD_ask_sgrp_curve("hpd1", &curve), 0);
    // This point's curve parameter, times 100, is param 0 and lies within 0 to 100.
    ZR_HPD_ask_curve_parameter(curve, point, &parameter);
    EXPECT_NEAR(got[0], parameter * 100.0, 1e-4);
    EXPECT_GE(got[0], 0.0);
    EXPECT_LE(got[0], 100.0);
  }
}

TEST_F(HpdPosture, SgrpStaysWhenThereIsNoCurve) {
  // moveAlong is 1 but there is no instance and so no curve. The point stays, and H30 = 1000 - 330
  // = 670.
  sgrp(ZR_HPDWIZ_SGRP)->setMoveAlong(1);
  sgrp(ZR_HPDWIZ_SGRP)->setParam(3, 1000);
  app->UpdateSgrpOnCurve();  // no instance: no curve
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 3000, -370, 1000, 670});
}

// ---------------------------------------------------------------------------
// Computing a shoe.

TEST_F(HpdPosture, ForeignPedalIsExtractedForTheComputationOnly) {
  // The pedal line lives in a second part and runs from (2300, -370, 400), with data (2250, -370,
  // 520).
  const tag_t other = host::newPart("pedal_part", PART_UNITS_MM, false);
  host::Entity line;
  line.type = host::kTypeLine;
  line.pos[0] = 2300, line.pos[1] = -370, line.pos[2] = 400;
  line.data = {2250, -370, 520};
  const tag_t pedal = host::addObject(other, line);
  occ()->setPedalGeometry(1, &pedal);
  // Off the curve, so the resulting SgRP is taken straight from the host target.
  sgrp(ZR_HPDWIZ_SGRP)->setMoveAlong(0);
  // Seen from another displayed part, the pedal part's objects are not the
  // work part's.
  host::session().model.displayPart = other;
  // Snapshots of the work objects and the undo mark names, to compare after the computation.
  const std::vector<tag_t> before = workObjects();
  const std::vector<std::string> marks = host::markNames();
  // The host target's results: heel (2140, -365, 325) and SgRP (2990, -365, 610).
  host::session().outputs["HK_ZR_HPD_ask_occ_target"] = {{"ahp", {2140, -365, 325}}, {"sgrp", {2990, -365, 610}}};
  app->CalculateAHP(0);
  // The foreign pedal is extracted once into the work part for the computation.
  EXPECT_EQ(host::callCount("ZR_create_extractions"), 1);
  EXPECT_EQ(host::callCount("HK_ZR_HPD_combine_curves"), 1);  // floor type 2: the pedal only
  // The extraction and any marks it needed are gone again afterwards.
  EXPECT_EQ(workObjects(), before);
  EXPECT_EQ(host::markNames(), marks);
  expectNear(occHeel(), {2140, -365, 325});
  EXPECT_NEAR(occParam(2), 87.0, 1e-9);  // the host's ankle angle
  // The target SgRP goes to the SgRP group with H30 kept at 270. The pre-SgRP group keeps its
  // start values.
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 2990, -365, 610, 270});
  expectNear(params(sgrp(ZR_HPDWIZ_PRE_SGRP)), {0, 3000, -370, 600, 270});
}

TEST_F(HpdPosture, ObjectsAreMappedOnlyForAVehicleFrameThatIsNotTheAbsoluteOne) {
  const tag_t pedal = addPedalLine();
  occ()->setPedalGeometry(1, &pedal);
  // In the default frame nothing is mapped or extracted.
  app->CalculateAHP(0);
  EXPECT_EQ(host::callCount("ZR_map_geom_abs2csys"), 0);
  EXPECT_EQ(host::callCount("ZR_create_extractions"), 0);
  // A vehicle frame with origin (10, 0, 0) and axes other than the absolute ones.
  double origin[3] = {10, 0, 0}, matrix[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  app->setVehicleCsys(origin, matrix);
  occ()->setOption(2, 0);  // floor faces or curves
  occ()->setFloorGeometry(1, &pedal);
  const std::vector<tag_t> before = workObjects();
  app->CalculateAHP(0);
  // The counts are totals for the whole test. The second computation, with both pedal and floor
  // geometry set, made two mapping calls.
  EXPECT_EQ(host::callCount("ZR_map_geom_abs2csys"), 2);
  EXPECT_EQ(host::callCount("HK_ZR_HPD_combine_curves"), 3);
  // The mapped copies are removed again.
  EXPECT_EQ(workObjects(), before);
}

TEST_F(HpdPosture, HostErrorDuringTheComputationLeavesNoTemporaryGeometry) {
  const tag_t pedal = addPedalLine();
  occ()->setPedalGeometry(1, &pedal);
  double origin[3] = {10, 0, 0}, matrix[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  app->setVehicleCsys(origin, matrix);
  const std::vector<tag_t> before = workObjects();
  const std::vector<std::string> marks = host::markNames();
  // The first combine call throws with code 5555.
  host::armFault({"HK_ZR_HPD_combine_curves", 5555, 1, 1, "throw"});
  // The host error reaches the caller as the tool's exception type.
  EXPECT_THROW(app->CalculateAHP(0), Corvane::Error::Exception);
  // One mapping was made before the failure.
  EXPECT_EQ(host::callCount("ZR_map_geom_abs2csys"), 1);
  // Despite the exception, the work objects and undo marks are as before, and every entered API
  // level was left (apiDepth is back to 0).
  EXPECT_EQ(workObjects(), before);
  EXPECT_EQ(host::markNames(), marks);
  EXPECT_EQ(host::session().apiDepth, 0);
  // The accelerator heel keeps its start value.
  expectNear(occHeel(), {2150, -370, 330});
}

TEST_F(HpdPosture, AMarkThatCannotBeSetStopsTheComputationBeforeAnyTemporaryGeometry) {
  const tag_t pedal = addPedalLine();
  occ()->setPedalGeometry(1, &pedal);
  const std::vector<tag_t> before = workObjects();
  const std::vector<std::string> marks = host::markNames();
  // Setting the undo mark returns 6161 instead of throwing.
  host::armFault({"UNDO_KZ_set_mark", 6161, 1, 1, "return"});
  try {
    app->CalculateAHP(0);
    // Reaching this line means the failed mark was ignored.
    ADD_FAILURE() << "the computation went on without its mark";
  } catch (const Corvane::Error::Exception& e) {
    // The returned status becomes the exception's code.
    EXPECT_EQ(e.askCode(), 6161);
  }
  // No mapping happened: the computation stopped before making any temporary geometry.
  EXPECT_EQ(host::callCount("ZR_map_geom_abs2csys"), 0);
  EXPECT_EQ(workObjects(), before);
  EXPECT_EQ(host::markNames(), marks);
  EXPECT_EQ(host::session().apiDepth, 0);
}

TEST_F(HpdPosture, ReleaseStepsThatThrowNeverLeaveTheTemporaryGeometry) {
  // The temporary geometry's release steps, failing by throwing, once while
  // the computation's own host error unwinds (a destructor that let them
  // escape would end the process) and once on the normal path.
  const char* const releases[] = {"UNDO_KZ_undo_to_mark", "UNDO_KZ_delete_mark", "HK_MODL_delete_list"};
  // Each release step is made to fail twice: once during another exception and once on a
  // successful run.
  for (const char* release : releases) {
    for (bool unwinding : {true, false}) {
      SCOPED_TRACE(std::string(release) + (unwinding ? " while unwinding" : " on the normal path"));
      // A fresh session and tree per case.
      start(PART_UNITS_MM);
      const tag_t pedal = addPedalLine();
      occ()->setPedalGeometry(1, &pedal);
      sgrp(ZR_HPDWIZ_SGRP)->setMoveAlong(0);
      const std::vector<std::string> marks = host::markNames();
      // In the unwinding case the computation's own error comes first, so the release step's fault
      // fires while that error unwinds.
      if (unwinding) host::armFault({"HK_ZR_HPD_combine_curves", 5555, 1, 1, "throw"});
      // The release step throws 6666 when it is called.
      host::armFault({release, 6666, 1, 1, "throw"});
      if (unwinding) {
        try {
          app->CalculateAHP(0);
          ADD_FAILURE() << "the computation's error did not reach the caller";
        } catch (const Corvane::Error::Exception& e) {
          EXPECT_EQ(e.askCode(), 5555);  // the computation's own, not the release's
        }
      } else {
        // On the normal path the host target supplies a heel, which must still be stored even
        // though a release step throws.
        host::session().outputs["HK_ZR_HPD_ask_occ_target"] = {{"ahp", {2140, -365, 325}}};
        EXPECT_NO_THROW(app->CalculateAHP(0));
        expectNear(occHeel(), {2140, -365, 325});
      }
      // The failing release step was reached.
      EXPECT_GT(host::callCount(release), 0);
      // One failed step skips none of the others.
      EXPECT_EQ(host::session().apiDepth, 0);
      // The undo marks are compared with the start only when the list deletion is the failing
      // step. With a failing undo step they are not checked.
      if (std::string(release) == "HK_MODL_delete_list") {
        EXPECT_EQ(host::markNames(), marks);
      }
    }
  }
}

TEST_F(HpdPosture, ForwardDriverFollowsTheCurveOnlyWhenMovingAlong) {
  // Forward method (option 0 is 0) and off the curve: no on-curve query.
  sgrp(ZR_HPDWIZ_SGRP)->setMoveAlong(0);
  app->CalculateAHP(0);
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_sgrp_on_curve"), 0);
  sgrp(ZR_HPDWIZ_SGRP)->setMoveAlong(1);
  // On the curve, the query's SgRP replaces the point and H30 stays 270.
  host::session().outputs["HK_ZR_HPD_ask_sgrp_on_curve"] = {{"sgrp", {2995, -371, 599}}};
  app->CalculateAHP(0);
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_sgrp_on_curve"), 1);
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 2995, -371, 599, 270});
}

TEST_F(HpdPosture, ReverseEngineeredDriverWritesSeatHeightAndPreSgrp) {
  // Method 1 is the reverse-engineering path.
  occ()->setOption(0, 1);
  occ()->setOption(4, 3);  // H30 only
  occ()->setAdjustVariable("800");
  // The pre-SgRP H30 of 300 is the seat height this path uses.
  sgrp(ZR_HPDWIZ_PRE_SGRP)->setParam(4, 300);
  app->CalculateAHP(0);
  // Without host results, the heel z becomes 600 - 300 = 300 while x and y stay.
  expectNear(occHeel(), {2150, -370, 300});
  EXPECT_NEAR(params(sgrp(ZR_HPDWIZ_PRE_SGRP))[4], 300, 1e-9);

  // With host results, the seat height 280 and the SgRP (3001, -370, 601) go to the pre-SgRP
  // group.
  host::session().outputs["HK_ZR_HPD_reverse_engineering"] = {{"seat_height", 280}, {"sgrp", {3001, -370, 601}}};
  app->CalculateAHP(0);
  expectNear(params(sgrp(ZR_HPDWIZ_PRE_SGRP)), {0, 3001, -370, 601, 280});
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 3000, -370, 600, 270});  // untouched
}

TEST_F(HpdPosture, AdjustVariableThatDoesNotEvaluateIsReportedAndTheComputationGoesOn) {
  occ()->setOption(0, 1);
  occ()->setAdjustVariable("no_such_expression + 1");
  // The single message it raises is answered OK.
  host::user().add({{"message", "Expression"}, {"press", "OK"}});
  app->CalculateAHP(0);
  int shown = 0;
  // Counts the transcript entries titled "Expression".
  for (const auto& e : host::session().transcript)
    if (e.contains("message") && e["message"] == "Expression") ++shown;
  EXPECT_EQ(shown, 1);
  // The reverse engineering still runs once after the message.
  EXPECT_EQ(host::callCount("HK_ZR_HPD_reverse_engineering"), 1);
}

TEST_F(HpdPosture, PassengerGetsTheStandardTargetUntilTheInstanceExists) {
  init()->setSeatPosition(1);
  auto* right = shoe(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP);
  // A zeroed right heel and no instance make the computation fetch the standard target.
  for (int k = 0; k < 3; ++k) right->setParam(2 + k, 0.0);
  app->CalculateAHP(0);
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_right_shoe_target"), 1);
  // The pre-SgRP (3000, -370, 600) less 850 and the default seat height.
  std::vector<double> got = heel(right);
  // x = 3000 - 850 = 2150 and y is the SgRP y; z is not checked.
  EXPECT_NEAR(got[0], 2150, kEps);
  EXPECT_NEAR(got[1], -370, kEps);
  EXPECT_NEAR(param(right, 0), 87.0, kEps);
  EXPECT_NEAR(param(right, 1), 87.0, kEps);

  // With an instance present and a heel of 5s, the standard target is not fetched again: the count
  // stays 1 and the heel is kept.
  writeInstance({{"seating_position", "1"}});
  for (int k = 0; k < 3; ++k) right->setParam(2 + k, 5.0);
  app->CalculateAHP(0);
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_right_shoe_target"), 1);
  expectNear(heel(right), {5, 5, 5});
}

TEST_F(HpdPosture, LeftLegResultsGoToTheLeftShoeAndBothSgrpGroups) {
  auto* left = shoe(Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP);
  for (int k = 0; k < 3; ++k) left->setParam(2 + k, 1.0);
  // Host results for the left leg: the heel and the SgRP.
  host::session().outputs["HK_ZR_HPD_ask_shoe_target"] = {{"ahp", {2151, -518.5, 331}},
                                                          {"sgrp", {3002, -369, 598}}};
  // The first of the five values from HK_ZR_HPD_AskAnglesRoom goes to the left shoe's param 1.
  host::session().outputs["HK_ZR_HPD_AskAnglesRoom"] = {101.0, 95.0, 120.0, 55.0, 22.0};
  // Index 1 is the left leg.
  app->CalculateAHP(1);
  expectNear(heel(left), {2151, -518.5, 331});
  EXPECT_NEAR(param(left, 1), 101.0, kEps);
  // Both SgRP groups take the left leg's SgRP with H30 270 kept, and the accelerator heel is
  // untouched.
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 3002, -369, 598, 270});
  expectNear(params(sgrp(ZR_HPDWIZ_PRE_SGRP)), {0, 3002, -369, 598, 270});
  expectNear(occHeel(), {2150, -370, 330});
}

// ---------------------------------------------------------------------------
// The standard target.

TEST_F(HpdPosture, StandardTargetResetsTheDriversShoes) {
  // Customer defaults: position method 1 and moving along the curve.
  host::session().customerDefaults["ZR_HPD_OCC_POSITION_METHOD"] = "1";
  host::session().customerDefaults["ZR_HPD_MOVE_ALONG_SGRP_CURVE"] = "1";
  // Leg type 0 is the one that takes the default method, as the end of this test shows.
  init()->setLegType(0);
  // Target value 3 is the plan-view angle the accelerator shoe receives.
  app->askTargetGroup()->setTargetValue(3, 6.0);
  const tag_t pedal[] = {5};
  occ()->setPedalGeometry(1, pedal);
  // Options 1 to 6 are set to 1, so the reset shows which ones it writes.
  for (int i = 1; i <= 6; ++i) occ()->setOption(i, 1);
  app->AskTarget();
  // The SgRP group is zeroed, H30 included.
  expectNear(params(sgrp(ZR_HPDWIZ_SGRP)), {0, 0, 0, 0, 0});
  int moveAlong = -1;
  sgrp(ZR_HPDWIZ_SGRP)->askMoveAlong(&moveAlong);
  EXPECT_EQ(moveAlong, 1);
  // Relative to that zero SgRP the heel is (0 - 850, 0, 0 - 270), where 270 is the default seat
  // height.
  expectNear(occHeel(), {-850, 0, -270});
  // 77 - 0.08 * 270 = 55.4. Param 1 takes the target's 6.0 and param 2 is 87.
  EXPECT_NEAR(occParam(0), 77.0 - 0.08 * 270.0, kEps);
  EXPECT_NEAR(occParam(1), 6.0, kEps);
  EXPECT_NEAR(occParam(2), 87.0, kEps);
  std::vector<int> options(7);
  for (int i = 0; i < 7; ++i) occ()->askOption(i, &options[i]);
  // Option 0 is the default method 1 and option 4 reads 1; the others read 0.
  EXPECT_EQ(options, (std::vector<int>{1, 0, 0, 0, 1, 0, 0}));
  int count = -1;
  tag_t* tags = nullptr;
  occ()->askPedalGeometry(&count, &tags);
  EXPECT_EQ(count, 0);
  SM_free(tags);
  auto* left = shoe(Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP);
  // The left heel lies 148.5 left of the accelerator heel's y.
  expectNear(heel(left), {-850, -148.5, -270});
  // The second right shoe's option 2 is reset to 0.
  EXPECT_EQ(option(shoe(Corvane::ZR_HPDWIZ_SECOND_SHOE_GROUP), 2), 0);

  // Other leg lengths do not take the default method.
  init()->setLegType(1);
  // Leg type 1 gives method 0 despite the customer default of 1.
  app->AskTarget();
  int method = -1;
  occ()->askOption(0, &method);
  EXPECT_EQ(method, 0);
}

TEST_F(HpdPosture, StandardTargetForAPassengerNeverMovesAlongTheCurve) {
  // Moving along the curve is on by default, but the passenger's target leaves it off.
  host::session().customerDefaults["ZR_HPD_MOVE_ALONG_SGRP_CURVE"] = "1";
  init()->setSeatPosition(1);
  auto* right = shoe(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP);
  // Options 0, 1 and 4 and param 6 are set so that their reset shows.
  for (int i : {0, 1, 4}) right->setOption(i, 1);
  right->setParam(6, 9.0);
  app->AskTarget();
  int moveAlong = -1;
  sgrp(ZR_HPDWIZ_SGRP)->askMoveAlong(&moveAlong);
  EXPECT_EQ(moveAlong, 0);
  // The passenger heel is placed from the zeroed SgRP, like the driver's accelerator heel: (-850,
  // 0, -270).
  expectNear(heel(right), {-850, 0, -270});
  EXPECT_NEAR(param(right, 0), 87.0, kEps);
  EXPECT_NEAR(param(right, 6), 0.0, kEps);
  for (int i : {0, 1, 4}) EXPECT_EQ(option(right, i), 0) << i;
  // The passenger's left heel is 127 to the left, against the driver's 148.5.
  expectNear(heel(shoe(Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP)), {-850, -127, -270});
  expectNear(occHeel(), {2150, -370, 330});  // the accelerator shoe is the driver's
}

}  // namespace posture_test
