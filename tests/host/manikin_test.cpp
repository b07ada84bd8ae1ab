// Contract tests of the host's 2D manikin services: the reach checks, the
// segment-length rule function and the dynamic rule that asks it, with the
// rule engine's undo point that takes the rule away again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/manikin.h"
#include "host/memory.h"
#include "host/rules.h"

namespace manikin_test {

class Manikin : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("front", 0);
    KBL_init_part(part);
  }
  void TearDown() override { host::resetSession(); }
  tag_t part = NULL_TAG;
};

// ---- Reach checks ------------------------------------------------------------

TEST_F(Manikin, TheLegsReachUpToLegPlusThighFromTheSgRP) {
  const double sgrp[2] = {3000.0, 600.0};
  const double legs[2] = {459.0, 456.0};  // 915 in all
  struct Case {
    const char* id;
    double heel[2];
    bool reaches;
  };
  const Case cases[] = {
      {"the vehicle's default posture (892 mm)", {2150.0, 330.0}, true},
      {"exactly at full stretch", {3000.0 - 915.0, 600.0}, true},
      {"just beyond it", {3000.0 - 915.001, 600.0}, false},
      {"straight below, out of reach", {3000.0, 600.0 - 916.0}, false},
      {"far forward and low", {1900.0, 200.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (double pedal : {0.0, 55.0, 90.0})  // the pedal angle does not move the reach
      EXPECT_EQ(hk_zr_2dm_check_leg_positions(c.heel, sgrp, pedal, legs), c.reaches) << pedal;
  }
}

TEST_F(Manikin, TheArmsReachFromTheShoulderUpTheBackLine) {
  const double sgrp[2] = {3000.0, 600.0};
  const double arms[3] = {370.0, 285.0, 110.0};  // 765 in all
  const double shoulderToHip = 540.0;
  // The shoulder of a back angle of 30 degrees: 270 mm rearward (x grows
  // rearward) and 467.65 mm above the SgRP.
  const double a = 30.0 * std::acos(-1.0) / 180.0;
  const double shoulder[2] = {3000.0 + 540.0 * std::sin(a), 600.0 + 540.0 * std::cos(a)};
  struct Case {
    const char* id;
    double swc[2];
    double backAngle;
    bool reaches;
  };
  const Case cases[] = {
      {"the vehicle's default wheel (2550, 950), back angle 25", {2550.0, 950.0}, 25.0, true},
      {"exactly at full stretch ahead of the shoulder", {shoulder[0] - 765.0, shoulder[1]}, 30.0, true},
      {"just beyond it", {shoulder[0] - 765.01, shoulder[1]}, 30.0, false},
      {"the same wheel is out of reach with the back reclined to 60", {shoulder[0] - 765.0, shoulder[1]}, 60.0, false},
      {"a wheel far ahead", {1900.0, 950.0}, 25.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(hk_zr_2dm_check_arm_positions(sgrp, c.swc, c.backAngle, arms, shoulderToHip), c.reaches);
  }
}

TEST_F(Manikin, ASessionsAnswerAndAnArmedFaultDecideTheChecks) {
  const double sgrp[2] = {3000.0, 600.0}, heel[2] = {2150.0, 330.0}, swc[2] = {2550.0, 950.0};
  const double legs[2] = {459.0, 456.0}, arms[3] = {370.0, 285.0, 110.0};
  host::session().outputs["hk_zr_2dm_check_leg_positions"] = false;
  host::session().outputs["hk_zr_2dm_check_arm_positions"] = false;
  EXPECT_FALSE(hk_zr_2dm_check_leg_positions(heel, sgrp, 55.0, legs));
  EXPECT_FALSE(hk_zr_2dm_check_arm_positions(sgrp, swc, 25.0, arms, 540.0));
  host::session().outputs = nlohmann::json::object();
  for (const char* call : {"hk_zr_2dm_check_leg_positions", "hk_zr_2dm_check_arm_positions"}) {
    SCOPED_TRACE(call);
    host::armFault({call, 1});
    EXPECT_FALSE(hk_zr_2dm_check_leg_positions(heel, sgrp, 55.0, legs) &&
                 hk_zr_2dm_check_arm_positions(sgrp, swc, 25.0, arms, 540.0))
        << "a failed check refuses the posture";
    EXPECT_TRUE(hk_zr_2dm_check_leg_positions(heel, sgrp, 55.0, legs));
    EXPECT_TRUE(hk_zr_2dm_check_arm_positions(sgrp, swc, 25.0, arms, 540.0));
  }
}

// ---- The manikin the rule class draws ---------------------------------------------

TEST_F(Manikin, TheDrawnJointsFollowThePosture) {
  // A 95th percentile SAE J826 driver (leg + thigh 915 mm) whose heel is at
  // full stretch 30 degrees below the SgRP's horizontal: the knee is straight.
  const double a = 30.0 * std::acos(-1.0) / 180.0;
  const std::string heelX = std::to_string(3000.0 - 915.0 * std::cos(a));
  const std::string heelZ = std::to_string(600.0 - 915.0 * std::sin(a));
  struct Case {
    const char* id;
    const char* heelX;
    const char* heelZ;
    double knee;  // degrees
  };
  const Case cases[] = {
      {"stretched", heelX.c_str(), heelZ.c_str(), 180.0},
      // SgRP to heel 915 / sqrt(2): thigh 456, leg 459 meet at about 90 degrees.
      {"bent", "2542.5", "142.5", 90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const char* names[] = {"Standard", "Percentage_acc", "L31_exp_v1", "H70_exp_v1", "AHP_X_exp_v1",
                           "AHP_Z_exp_v1", "L40_exp_v1"};
    const char* values[] = {"1", "1", "3000", "600", c.heelX, c.heelZ, "23"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "m1", "%kz_zr_2dmanikin", 7, names, values), 0);
    const auto& expressions = host::workPart().expressions;
    ASSERT_TRUE(expressions.count("Knee_Angle_exp"));
    EXPECT_NEAR(std::stod(expressions.at("Knee_Angle_exp").formula), c.knee, 0.2);
    EXPECT_NEAR(std::stod(expressions.at("Back_Angle_exp").formula), 23.0, 1e-9);
    // The knee is drawn above the line from the SgRP to the heel.
    const host::Entity* knee = nullptr;
    for (const auto& [tag, e] : host::workPart().objects)
      if (e.name == "m1_knee") knee = &e;
    ASSERT_NE(knee, nullptr);
    const double heel[2] = {std::stod(c.heelX), std::stod(c.heelZ)};
    const double t = (knee->pos[0] - 3000.0) / (heel[0] - 3000.0);
    EXPECT_GE(knee->pos[2] + 1e-6, 600.0 + t * (heel[1] - 600.0));
  }
}

// ---- Segment lengths ------------------------------------------------------------

// The query as the wizard makes it: an undo point, a dynamic "List" rule
// under root calling the rule function, the list read back, the undo.
std::vector<double> querySegments(const char* percentile, int standard) {
  int point = 0;
  EXPECT_EQ(ZR_RL_log_undo_point("Evaluate Check", &point), 0);
  const std::string formula =
      std::string("kz_zr_2dmanikin_query_segment_length(\"") + percentile + "\"," + std::to_string(standard) + ")";
  EXPECT_EQ(ZR_RL_create_rule("root:", "%ask_2dm_segement_lengths", "List", formula.c_str()), 0);
  int count = 0;
  double* lengths = nullptr;
  EXPECT_EQ(ZR_RL_ask_number_list("root:%ask_2dm_segement_lengths:", &count, &lengths), 0);
  std::vector<double> out(lengths, lengths + count);
  SM_free(lengths);
  EXPECT_EQ(ZR_RL_undo_to_point(point), 0);
  return out;
}

TEST_F(Manikin, TheSegmentLengthsOfEachStandardSize) {
  struct Case {
    const char* percentile;
    int standard;
    std::vector<double> lengths;  // leg, thigh, forearm, arm, torso, shoulder-hip, hand less grip, hand
  };
  const Case cases[] = {
      {"95", 1, {459.0, 456.0, 285.0, 370.0, 550.0, 540.0, 110.0, 205.0}},
      {"50", 1, {417.9, 432.0, 265.0, 340.0, 520.0, 510.0, 100.0, 190.0}},
      {"10", 1, {391.9, 407.9, 245.0, 315.0, 495.0, 485.0, 95.0, 175.0}},
      {"95", 0, {470.0, 465.0, 290.0, 375.0, 560.0, 545.0, 112.0, 208.0}},
      {"50", 0, {425.0, 440.0, 270.0, 345.0, 525.0, 515.0, 102.0, 192.0}},
      {"10", 0, {380.0, 400.0, 240.0, 305.0, 480.0, 470.0, 92.0, 172.0}},
      {"95", 2, {}},  // a user-defined size has no table
      {"99", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.percentile) + " of standard " + std::to_string(c.standard));
    EXPECT_EQ(querySegments(c.percentile, c.standard), c.lengths);
  }
  // Larger sizes have longer legs, so every default posture a larger size
  // reaches is not refused for want of leg.
  const std::vector<double> large = querySegments("95", 0), small = querySegments("10", 0);
  EXPECT_GT(large[0] + large[1], small[0] + small[1]);
}

// The wizard starts with the J833 large human in the vehicle's default
// posture: both checks let it through.
TEST_F(Manikin, TheDefaultSizeReachesTheDefaultPosture) {
  const std::vector<double> size = querySegments("95", 0);
  ASSERT_EQ(size.size(), 8u);
  const host::VehicleDefaults& v = host::session().vehicle;
  const double sgrp[2] = {v.sgrp[0], v.sgrp[2]}, heel[2] = {v.heelX, v.heelZ};
  const double swc[2] = {v.heelX + v.steeringL11, v.heelZ + v.steeringH17};
  const double legs[2] = {size[0], size[1]}, arms[3] = {size[3], size[2], size[6]};
  EXPECT_TRUE(hk_zr_2dm_check_leg_positions(heel, sgrp, 55.0, legs));
  EXPECT_TRUE(hk_zr_2dm_check_arm_positions(sgrp, swc, v.backAngle, arms, size[5]));
}

TEST_F(Manikin, AStandardSizeIsDrawnInThePartsUnits) {
  const std::pair<int, double> units[] = {{0, 1.0}, {1, 1.0 / 25.4}};
  for (const auto& [unit, scale] : units) {
    SCOPED_TRACE(unit);
    host::resetSession();
    part = host::newPart("front", unit);
    KBL_init_part(part);
    const char* names[] = {"Standard", "Percentage_acc"};
    const char* values[] = {"1", "3"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "m1", "%kz_zr_2dmanikin", 2, names, values), 0);
    int count = 0;
    double* lengths = nullptr;
    ASSERT_EQ(ZR_RL_ask_number_list("root:m1:Segment_Lengths:", &count, &lengths), 0);
    ASSERT_EQ(count, 8);
    EXPECT_NEAR(lengths[0], 391.9 * scale, 1e-6);
    EXPECT_NEAR(lengths[7], 175.0 * scale, 1e-6);
    SM_free(lengths);
  }
}

TEST_F(Manikin, TheQueryLeavesThePartAsItWas) {
  const host::Model before = host::session().model;
  const std::size_t marks = host::session().marks.size();
  EXPECT_EQ(querySegments("95", 1).size(), 8u);
  EXPECT_EQ(host::session().model, before);
  EXPECT_EQ(host::session().marks.size(), marks) << "the undo point is used up";
}

TEST_F(Manikin, TheDynamicRuleHoldsItsValueUntilTheUndo) {
  int point = 0;
  ASSERT_EQ(ZR_RL_log_undo_point("Evaluate Check", &point), 0);
  ASSERT_EQ(ZR_RL_create_rule("root:", "%ask_2dm_segement_lengths", "List",
                              "kz_zr_2dmanikin_query_segment_length(\"50\",1)"),
            0);
  double first = 0.0;
  int count = 0;
  double* lengths = nullptr;
  ASSERT_EQ(ZR_RL_ask_number_list("root:%ask_2dm_segement_lengths:", &count, &lengths), 0);
  ASSERT_EQ(count, 8);
  first = lengths[0];
  SM_free(lengths);
  EXPECT_DOUBLE_EQ(first, 417.9);
  // Made again with another formula: the rule takes the new value.
  ASSERT_EQ(ZR_RL_create_rule("@root:", "%ask_2dm_segement_lengths", "List", "{1.5, 2}"), 0);
  ASSERT_EQ(ZR_RL_ask_number_list("root:%ask_2dm_segement_lengths:", &count, &lengths), 0);
  EXPECT_EQ(count, 2);
  SM_free(lengths);
  EXPECT_TRUE(ZR_RL_ask_rule_exist("root:%ask_2dm_segement_lengths:"));
  ASSERT_EQ(ZR_RL_undo_to_point(point), 0);
  EXPECT_FALSE(ZR_RL_ask_rule_exist("root:%ask_2dm_segement_lengths:"));
  EXPECT_EQ(ZR_RL_undo_to_point(point), 610001) << "a point is undone once";
}

TEST_F(Manikin, FormulasTheEngineRefusesLeaveNoRule) {
  struct Case {
    const char* type;
    const char* formula;
    int code;
  };
  const Case cases[] = {
      {"List", "kz_zr_no_such_function(\"95\",0)", 620007},
      {"List", "kz_zr_2dmanikin_query_segment_length(95,0)", 620005},  // the percentile is a text
      {"List", "kz_zr_2dmanikin_query_segment_length(\"95\")", 620005},
      {"List", "kz_zr_2dmanikin_query_segment_length(\"95\",0", 620005},
      {"List", "42", 620004},  // a list rule gives a list
  };
  const host::Model before = host::session().model;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(ZR_RL_create_rule("root:", "%ask_2dm_segement_lengths", c.type, c.formula), c.code);
    EXPECT_EQ(host::session().model, before);
  }
  host::armFault({"ZR_RL_log_undo_point", 610002});
  int point = -1;
  EXPECT_EQ(ZR_RL_log_undo_point("Evaluate Check", &point), 610002);
  EXPECT_EQ(point, 0);
  EXPECT_TRUE(host::session().marks.empty());
}

}  // namespace manikin_test
