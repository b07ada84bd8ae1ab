// Sampling a tire profile curve into the envelope table in tire
// coordinates: the samples per curve type, the bisected crossing of the
// tire Y axis, the mirror filter, duplicates, and the table's 100 points.
// The curves are laid in absolute coordinates from tire coordinates by the
// test's own inverse of the tire coordinate system, so the table must give
// back the tire coordinates the test started from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/csys.h"
#include "host/error.h"
#include "host/internal/error.h"
#include "host/curve.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_profile_test {

using P = std::vector<double>;

// The tire coordinate system: origin and rows X (spindle axis), Y (wheel
// centerline), Z.
const double kOrigin[3] = {100.0, -50.0, 300.0};
const double kFrame[9] = {0.0, 0.6, 0.8, 1.0, 0.0, 0.0, 0.0, 0.8, -0.6};

// A point given in tire coordinates, in absolute coordinates.
void toAbsolute(const double tire[3], double out[3]) {
  for (int k = 0; k < 3; ++k)
    out[k] = kOrigin[k] + tire[0] * kFrame[k] + tire[1] * kFrame[3 + k] + tire[2] * kFrame[6 + k];
}

class EvtProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("tire", PART_UNITS_MM);
    tag_t matrix = NULL_TAG;
    ASSERT_EQ(HK_CSYS_create_matrix(kFrame, &matrix), 0);
    ASSERT_EQ(HK_CSYS_create_csys(kOrigin, matrix, &csys), 0);
    std::memset(&table, 0, sizeof table);
    table.mirror = true;
  }
  void TearDown() override { host::resetSession(); }

  // A curve object through points given in tire coordinates.
  tag_t curve(int type, const std::vector<P>& tirePoints) {
    host::Entity e;
    e.type = type;
    for (std::size_t i = 0; i < tirePoints.size(); ++i) {
      double a[3];
      toAbsolute(tirePoints[i].data(), a);
      if (type == host::kTypeLine && i == 0) {
        for (int k = 0; k < 3; ++k) e.pos[k] = a[k];
      } else {
        e.data.insert(e.data.end(), a, a + 3);
        if (i == 0)
          for (int k = 0; k < 3; ++k) e.pos[k] = a[k];
      }
    }
    return host::addObject(host::session().model.workPart, e);
  }
  tag_t spline(const std::vector<P>& tirePoints) {
    std::vector<HK_CURVE_pt_slope_crvatr_s> data(tirePoints.size());
    for (std::size_t i = 0; i < tirePoints.size(); ++i) toAbsolute(tirePoints[i].data(), data[i].point);
    tag_t s = NULL_TAG;
    EXPECT_EQ(HK_CURVE_create_spline_thru_pts(3, 0, static_cast<int>(data.size()), data.data(), nullptr, 0, &s), 0);
    return s;
  }
  std::vector<P> points() const {
    std::vector<P> out;
    for (int i = 0; i < table.num_profile_points; ++i)
      out.push_back({table.profile_points[i][0], table.profile_points[i][1], table.profile_points[i][2]});
    return out;
  }
  void expectPoints(const std::vector<P>& expected) const {
    const std::vector<P> got = points();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], expected[i][k], 1e-4) << "point " << i << " coordinate " << k;
  }
  tag_t csys = NULL_TAG;
  ZR_EVTWIZ_profile_table_s table;
};

// A line: its two ends, and the crossing of the tire Y axis bisected
// between them when neither end lies on it; the mirror filter keeps x >= 0.
struct LineCase {
  const char* name;
  P from, to;
  bool mirror;
  std::vector<P> expected;
};

const LineCase kLines[] = {
    {"crossing the axis, whole profile", {-10, 5, 0}, {10, 5, 0}, false, {{-10, 5, 0}, {10, 5, 0}, {0, 5, 0}}},
    {"crossing the axis, mirrored half", {-10, 5, 0}, {10, 5, 0}, true, {{10, 5, 0}, {0, 5, 0}}},
    {"slanted crossing", {-4, 2, 0}, {12, 10, 0}, false, {{-4, 2, 0}, {12, 10, 0}, {0, 4, 0}}},
    {"an end on the axis: no bisection", {0, 5, 3}, {10, 8, 0}, false, {{0, 5, 3}, {10, 8, 0}}},
    {"wholly at x < 0, mirrored", {-10, 1, 0}, {-2, 3, 0}, true, {}},
    {"wholly at x < 0, whole profile", {-10, 1, 0}, {-2, 3, 0}, false, {{-10, 1, 0}, {-2, 3, 0}}},
    {"below the wheel centre", {-5, -1, 0}, {5, -1, 0}, false, {}},
};

TEST_F(EvtProfile, ALineGivesItsEndsAndTheBisectedAxisCrossing) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    std::memset(&table, 0, sizeof table);
    table.mirror = c.mirror;
    ZR_EVTWIZ_add_profile_points(curve(host::kTypeLine, {c.from, c.to}), csys, &table, false);
    expectPoints(c.expected);
  }
}

TEST_F(EvtProfile, CurvesMeetingAtAnEndGiveThatPointOnce) {
  ZR_EVTWIZ_add_profile_points(curve(host::kTypeLine, {{1, 1, 0}, {5, 5, 0}}), csys, &table, true);
  ZR_EVTWIZ_add_profile_points(curve(host::kTypeLine, {{5.00005, 5.00005, 7}, {9, 2, 0}}), csys, &table, true);
  expectPoints({{1, 1, 0}, {5, 5, 0}, {9, 2, 0}});
}

TEST_F(EvtProfile, ASplineGivesItsDefiningPoints) {
  ZR_EVTWIZ_add_profile_points(spline({{2, 0, 0}, {6, 3, 0}, {9, 8, 0}, {8, 14, 0}}), csys, &table, true);
  expectPoints({{2, 0, 0}, {6, 3, 0}, {9, 8, 0}, {8, 14, 0}});
}

TEST_F(EvtProfile, ASplineAcrossTheAxisGetsItsCrossingOnTheSpline) {
  const tag_t s = spline({{-10, 0, 0}, {-5, 4, 0}, {5, 4, 0}, {10, 0, 0}});
  table.mirror = false;
  ZR_EVTWIZ_add_profile_points(s, csys, &table, true);
  // The spline is symmetric about the axis: it crosses at mid-parameter.
  double mid[3];
  ASSERT_EQ(HK_CURVE_evaluate_curve(s, 0.5, mid), 0);
  double tireMid[3];
  for (int i = 0; i < 3; ++i) {
    tireMid[i] = 0.0;
    for (int k = 0; k < 3; ++k) tireMid[i] += kFrame[3 * i + k] * (mid[k] - kOrigin[k]);
  }
  EXPECT_NEAR(tireMid[0], 0.0, 1e-9);
  EXPECT_GT(tireMid[1], 4.0);
  expectPoints({{-10, 0, 0}, {-5, 4, 0}, {5, 4, 0}, {10, 0, 0}, {0, tireMid[1], 0}});
}

TEST_F(EvtProfile, AGeneralCurveIsSampledInEqualParameterSteps) {
  for (bool wheelOptions : {true, false}) {
    SCOPED_TRACE(wheelOptions ? "2D profile: 11 samples" : "body cut: 22 samples");
    std::memset(&table, 0, sizeof table);
    table.mirror = true;
    ZR_EVTWIZ_add_profile_points(curve(host::kTypeCurve, {{1, 2, 0}, {11, 2, 0}, {21, 2, 0}}), csys, &table,
                                 wheelOptions);
    const int n = wheelOptions ? 11 : 22;
    const std::vector<P> got = points();
    ASSERT_TRUE(static_cast<int>(got.size()) == n || static_cast<int>(got.size()) == n + 1) << got.size();
    for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i][0], 1.0 + 20.0 * i / (n - 1), 1e-6) << i;
    EXPECT_NEAR(got.back()[0], 21.0, 1e-9);
  }
}

TEST_F(EvtProfile, TheTableStopsAtItsHundredPointsAndSaysSo) {
  table.num_profile_points = 95;
  table.offset_values[0][0] = 123.0;
  ZR_EVTWIZ_add_profile_points(curve(host::kTypeCurve, {{1, 2, 0}, {21, 2, 0}}), csys, &table, false);
  EXPECT_EQ(table.num_profile_points, ZR_EVTWIZ_MAX_PROFILE_POINTS);
  EXPECT_NEAR(table.profile_points[95][0], 1.0, 1e-9);
  EXPECT_NEAR(table.profile_points[99][0], 1.0 + 4 * 20.0 / 21, 1e-6);
  EXPECT_EQ(table.offset_values[0][0], 123.0);
  bool said = false;
  for (const auto& e : testutil::events("status"))
    said = said || e["status"].get<std::string>().find("Only the first 100 tire profile points") == 0;
  EXPECT_TRUE(said);
}

TEST_F(EvtProfile, AFailingCsysQueryIsRaised) {
  host::armFault({"HK_CSYS_ask_csys_info", 630001});
  EXPECT_THROW(ZR_EVTWIZ_add_profile_points(curve(host::kTypeLine, {{1, 1, 0}, {2, 2, 0}}), csys, &table, true),
               Corvane::Error::Exception);
  EXPECT_EQ(table.num_profile_points, 0);
}

}  // namespace evtwiz_profile_test

namespace evtwiz_profile_axis_test {

// A curve of the work part through points in sketch (absolute XY)
// coordinates.
tag_t axisCurve(const std::vector<std::vector<double>>& points) {
  host::Entity e;
  e.type = host::kTypeCurve;
  for (const auto& p : points) e.data.insert(e.data.end(), p.begin(), p.end());
  for (int k = 0; k < 3; ++k) e.pos[k] = points[0][k];
  return host::addObject(host::session().model.workPart, e);
}

// Two curves meeting on the YC axis cross it once; a closed profile around
// the axis crosses it twice and is refused with the message.
TEST(EvtProfileAxis, TheYAxisCrossingsAreCountedOnceEach) {
  host::resetSession();
  host::newPart("tire", PART_UNITS_MM);
  const tag_t meeting[] = {axisCurve({{-5, 2, 0}, {0, 4, 0}}), axisCurve({{0, 4, 0}, {6, 1, 0}})};
  EXPECT_EQ(ZR_EVTWIZ_count_axis_crossings(2, meeting), 1);
  EXPECT_TRUE(ZR_EVTWIZ_check_profile_axis(2, meeting));
  const tag_t beside[] = {axisCurve({{1, 2, 0}, {8, 4, 0}})};
  EXPECT_EQ(ZR_EVTWIZ_count_axis_crossings(1, beside), 0);
  const tag_t closed[] = {axisCurve({{-5, 2, 0}, {5, 2, 0}, {5, 9, 0}, {-5, 9, 0}, {-5, 2, 0}})};
  EXPECT_EQ(ZR_EVTWIZ_count_axis_crossings(1, closed), 2);
  host::user().addAll(nlohmann::ordered_json::parse(R"([{"message": "Profile Y Axis Intersections", "press": "OK"}])"));
  EXPECT_FALSE(ZR_EVTWIZ_check_profile_axis(1, closed));
  EXPECT_TRUE(host::user().done());
  host::resetSession();
}

}  // namespace evtwiz_profile_axis_test
