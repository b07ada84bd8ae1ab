// The tire envelope's module state: the reset at launch, the profile
// clean-up against hand-made tables and against a cubic spline computed
// here, and the table's bounds that no writer passes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../spline_reference.h"
#include "host/curve.h"
#include "host/eyedata.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/part.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace zr_evtwiz_module_test {

using testutil::Points;

// Each test starts and ends on a fresh session that holds a millimetre part "front" and a reset
// module state, so a table filled in one test never reaches the next.
class EvtModule : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
    ZR_EVTWIZ_reset_module_state();
  }
  void TearDown() override {
    ZR_EVTWIZ_reset_module_state();
    host::resetSession();
  }
  // Fills the table's profile points.
  static void load(const Points& points, bool mirror) {
    ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
    t->mirror = mirror;
    // Zeroing the count alone empties the table for the add calls below; a failing ASSERT_TRUE
    // here returns from load only, and the calling test carries on.
    t->num_profile_points = 0;
    for (const auto& p : points) ASSERT_TRUE(ZR_EVTWIZ_add_profile_point(t, p.data()));
  }
  // Copies the first num_profile_points rows as x, y, z triples, so a test can compare the whole
  // table with == against Points.
  static Points table() {
    const ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
    Points out;
    for (int i = 0; i < t->num_profile_points; ++i)
      out.push_back({t->profile_points[i][0], t->profile_points[i][1], t->profile_points[i][2]});
    return out;
  }
  static int splinesInWorkPart() {
    int n = 0;
    // The comparison adds 1 for each spline object in the work part and 0 for every other object.
    for (const auto& [tag, o] : host::workPart().objects) n += o.type == ZR_TYPE_SPLINE;
    return n;
  }
};

// Points along an arc of the profile, away from the tire's Y axis.
Points arc(int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    // The angle runs evenly from 0.1 to 3.0; with 11 points the step is 0.29. Since 3.0 is below
    // pi, every x = 100 sin a is positive, and y runs from about 200.5 to 399. count must be at
    // least 2, or the step divides by zero.
    const double a = 0.1 + 2.9 * i / (count - 1);
    points.push_back({100.0 * std::sin(a), 300.0 - 100.0 * std::cos(a), 0.0});
  }
  return points;
}

TEST_F(EvtModule, ALaunchResetsTheTableAndTheMotionResultsOnly) {
  ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
  const double p[3] = {1, 2, 3};
  ASSERT_TRUE(ZR_EVTWIZ_add_profile_point(t, p));
  const double values[] = {1, 2};
  ASSERT_TRUE(ZR_EVTWIZ_add_section(t, 30.0, 2, values));
  t->mirror = false;
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  double held[2] = {1, 2};
  m->count = 2;
  m->values1 = held;
  m->values2 = held;
  m->failed = 1;
  m->five_link = 1;
  m->jounce = 40.0;
  ZR_EVTWIZ_ask_macpherson()->ball_joint[0] = 7.0;

  ZR_EVTWIZ_reset_module_state();
  EXPECT_EQ(t->num_profile_points, 0);
  // A stored slot is checked, not just the counts, to show that the reset zeroes the arrays and
  // not only the counters.
  EXPECT_EQ(t->profile_points[0][0], 0.0);
  EXPECT_EQ(t->num_sections, 0);
  EXPECT_EQ(t->num_offset_values[0], 0);
  EXPECT_EQ(t->offset_values[0][1], 0.0);
  EXPECT_EQ(t->section_angles[0], 0.0);
  // Mirror comes back true even though it was set false above.
  EXPECT_TRUE(t->mirror);
  EXPECT_EQ(m->count, 0);
  EXPECT_EQ(m->values1, nullptr);
  EXPECT_EQ(m->values2, nullptr);
  EXPECT_EQ(m->failed, 0);
  // What the motion run sets before use, and the template records, stay.
  EXPECT_EQ(m->five_link, 1);
  EXPECT_EQ(m->jounce, 40.0);
  EXPECT_EQ(ZR_EVTWIZ_ask_macpherson()->ball_joint[0], 7.0);
}

TEST_F(EvtModule, CleanUpTrimsOrdersAndChainsHandTables) {
  struct Case {
    const char* id;
    Points in;
    Points out;
  };
  // A point with |x| below 1e-10 lies on the axis, so -5e-11 counts too. When two lie on it, every
  // point whose y is not above the lower one's y is dropped. In the first case the lower is (0,1),
  // so only it goes. The chain then starts at (3,2), the lowest point left. (4,6) is at 4.12 and
  // (0,5) at 4.24, so (4,6) comes next, then (2,8) at 2.83.
  const Case cases[] = {
      {"two on the axis: the points not above the lower go",
       {{0, 5, 0}, {3, 2, 0}, {0, 1, 0}, {4, 6, 0}, {2, 8, 0}},
       {{3, 2, 0}, {4, 6, 0}, {2, 8, 0}, {0, 5, 0}}},
      {"one on the axis: nothing goes",
       {{2, 4, 0}, {0, 1, 0}, {5, 5, 0}},
       {{0, 1, 0}, {2, 4, 0}, {5, 5, 0}}},
      {"below 1e-10 is on the axis",
       {{5e-11, 3, 0}, {1, 1, 0}, {-5e-11, 2, 0}, {1, 4, 0}},
       {{5e-11, 3, 0}, {1, 4, 0}}},
      {"the first of two lowest starts",
       {{4, 0, 0}, {1, 0, 0}, {1, 1, 0}},
       {{4, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      {"the first of two lowest, then the first of two equally near",
       {{1, 1, 0}, {1, -1, 0}, {3, -1, 0}},
       {{1, -1, 0}, {1, 1, 0}, {3, -1, 0}}},
      {"each next is the nearest to the one before",
       {{0.5, 0, 0}, {3, 1, 0}, {-2, 0, 0}, {2, -0.5, 0}},
       {{2, -0.5, 0}, {0.5, 0, 0}, {-2, 0, 0}, {3, 1, 0}}},
      {"eleven points stay with mirror", arc(11), arc(11)},
  };
  // The chain is built greedily, not as the shortest path. In the nearest case, (0.5,0) follows
  // (2,-0.5) at 1.58 ahead of (3,1) at 1.80. On a tie, the point earlier in the table wins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    load(c.in, true);
    ZR_EVTWIZ_clean_profile_points();
    EXPECT_EQ(table(), c.out);
  }
  EXPECT_EQ(splinesInWorkPart(), 0);
}

TEST_F(EvtModule, MoreThanTheLimitIsResampledAlongTheSpline) {
  struct Case {
    const char* id;
    int count;
    bool mirror;
    int kept;
  };
  // The limit is 22 points without mirror and 11 with it; a table at the limit is left alone.
  const Case cases[] = {
      {"22 without mirror stay", 22, false, 22},
      {"23 without mirror become 22", 23, false, 22},
      {"12 with mirror become 11", 12, true, 11},
      {"100 with mirror become 11", 100, true, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Points in = arc(c.count);
    load(in, c.mirror);
    // The transcript is emptied so that the display events checked below come only from this
    // clean-up.
    host::session().transcript = nlohmann::json::array();
    ZR_EVTWIZ_clean_profile_points();
    const Points out = table();
    ASSERT_EQ(static_cast<int>(out.size()), c.kept);
    // At or under the limit the points come back exactly as loaded.
    if (c.count == c.kept) {
      EXPECT_EQ(out, in);
      continue;
    }
    for (int i = 0; i < c.kept; ++i) {
      // Sample i sits at parameter i/(kept-1); with 11 kept points that gives 0, 0.1, …, 1.
      const auto want = testutil::referenceSpline(in, static_cast<double>(i) / (c.kept - 1));
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[i][k], want[k], 1e-9) << "sample " << i;
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(out.front()[k], in.front()[k], 1e-9);
      EXPECT_NEAR(out.back()[k], in.back()[k], 1e-9);
    }
    // The display is off while the spline is made and sampled, and the
    // spline goes.
    const nlohmann::json& events = host::session().transcript;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), nlohmann::json({{"display", "off"}}));
    EXPECT_EQ(events.back(), nlohmann::json({{"display", "on"}}));
    EXPECT_EQ(splinesInWorkPart(), 0);
  }
}

TEST_F(EvtModule, AFailedSplineIsRaisedWithTheSplineGoneAndTheDisplayOn) {
  const Points in = arc(30);
  load(in, true);
  // Thirty points with mirror exceed the limit of 11, so the clean-up takes the spline path, which
  // the armed evaluation fault breaks.
  host::armFault({"HK_CURVE_evaluate_curve", 4711, 3});
  EXPECT_THROW(ZR_EVTWIZ_clean_profile_points(), Corvane::Error::Exception);
  EXPECT_EQ(splinesInWorkPart(), 0);
  EXPECT_TRUE(HK_DISP_ask_display());
}

TEST_F(EvtModule, NoWriterPassesTheTableBounds) {
  ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
  // Each point's x is its index, so the last slot reads 99.
  for (int i = 0; i < ZR_EVTWIZ_MAX_PROFILE_POINTS; ++i) {
    const double p[3] = {1.0 * i, 2.0, 0.0};
    ASSERT_TRUE(ZR_EVTWIZ_add_profile_point(t, p));
  }
  const double extra[3] = {9, 9, 9};
  EXPECT_FALSE(ZR_EVTWIZ_add_profile_point(t, extra));
  EXPECT_EQ(t->num_profile_points, 100);
  EXPECT_EQ(host::session().status, "Only the first 100 tire profile points are kept; the rest are ignored.");
  EXPECT_EQ(t->profile_points[99][0], 99.0);

  std::vector<double> values(90);
  for (int i = 0; i < 90; ++i) values[i] = i;
  // The oversized section is still added, cut to its first 80 values; only the false return and
  // the status report the loss.
  EXPECT_FALSE(ZR_EVTWIZ_add_section(t, 0.0, 90, values.data()));
  EXPECT_EQ(t->num_sections, 1);
  EXPECT_EQ(t->num_offset_values[0], 80);
  EXPECT_EQ(t->offset_values[0][79], 79.0);
  EXPECT_EQ(host::session().status, "Only the first 80 offset values of a section are kept; the rest are ignored.");
  EXPECT_FALSE(ZR_EVTWIZ_add_section_value(t, 0, 1.0));
  EXPECT_EQ(t->num_offset_values[0], 80);

  // Sections 1 to 35 sit at 10-degree steps; with the first at 0 this fills all 36, and the last
  // lands at 350.
  for (int s = 1; s < ZR_EVTWIZ_MAX_SECTIONS; ++s) ASSERT_TRUE(ZR_EVTWIZ_add_section(t, 10.0 * s, 1, values.data()));
  EXPECT_FALSE(ZR_EVTWIZ_add_section(t, 360.0, 1, values.data()));
  EXPECT_EQ(t->num_sections, 36);
  EXPECT_EQ(t->section_angles[35], 350.0);
  EXPECT_EQ(host::session().status, "Only the first 36 offset sections are kept; the rest are ignored.");
  EXPECT_FALSE(ZR_EVTWIZ_add_section_value(t, 36, 1.0));

  // A clean-up of a full table keeps within it too.
  ZR_EVTWIZ_clean_profile_points();
  EXPECT_LE(t->num_profile_points, 11);
}

}  // namespace zr_evtwiz_module_test
