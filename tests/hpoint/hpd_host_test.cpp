// Contract tests of the host's H-point design interface: the plan-view and
// axis rotations, distances and curve points on object polylines, object
// lists, the stand-ins with their defaults, overrides and injected faults,
// the SgRP curve, the leg checks, and the result, report and parameter-file
// services of an H-point instance.
#include "host/hpd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/filesystem.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/vehicle.h"

namespace hpd_host_test {

// Tolerance for results that are exact up to rounding.
constexpr double kEps = 1e-9;

// Each test gets a fresh millimetre part registered with KBL_init_part. start() swaps in an inch
// part when a test needs one.
class HpdHost : public ::testing::Test {
 protected:
  void SetUp() override { start(PART_UNITS_MM); }
  // Any answer queued with host::user().add that no dialog took fails the test, naming the next
  // unused answer.
  void TearDown() override { EXPECT_TRUE(host::user().done()) << "answer left: " << host::user().describeNext(); }

  // Resets the whole session, so geometry, instances, output overrides and armed errors from
  // before are dropped.
  void start(int units) {
    host::resetSession();
    part_ = host::newPart("seat_a", units);
    KBL_init_part(part_);
  }

  // Entity layout used by these helpers: a point keeps its position in pos; a line keeps its start
  // in pos and its end in data; a curve keeps its vertices in data as flat x, y, z triples.
  tag_t addPoint(double x, double y, double z) {
    host::Entity e;
    e.type = host::kTypePoint;
    e.pos[0] = x, e.pos[1] = y, e.pos[2] = z;
    return host::addObject(part_, e);
  }
  tag_t addCurve(std::vector<double> points, int type = host::kTypeCurve) {
    host::Entity e;
    e.type = type;
    e.data = points;
    return host::addObject(part_, e);
  }
  tag_t addLine(double x0, double y0, double z0, double x1, double y1, double z1) {
    host::Entity e;
    e.type = host::kTypeLine;
    e.pos[0] = x0, e.pos[1] = y0, e.pos[2] = z0;
    e.data = {x1, y1, z1};
    return host::addObject(part_, e);
  }

  // An instance of a class no host rule class builds, with its outputs.
  static void writeInstance(const std::string& name, std::vector<std::pair<std::string, std::string>> params,
                            std::vector<std::pair<std::string, std::string>> outputs) {
    // n and v hold pointers into params' strings. params outlives the create call, so the pointers
    // stay valid through it.
    std::vector<const char*> n, v;
    for (const auto& p : params) n.push_back(p.first.c_str()), v.push_back(p.second.c_str());
    ASSERT_EQ(ZR_RL_create_child_rule(host::session().model.workPart, "root:", name.c_str(), "%test_hpd",
                                      static_cast<int>(n.size()), n.data(), v.data()),
              0);
    host::RuleInstance* inst = host::findRule(host::session().model.workPart, name);
    for (const auto& o : outputs) host::setRuleOutput(*inst, o.first, o.second);
  }

  // Builds a path in the host's temporary directory. The directory string comes back allocated and
  // is released with SM_free after it is copied.
  static std::string tempFile(const char* leaf) {
    char* dir = nullptr;
    EXPECT_EQ(0, CFI_ask_temporary_directory(&dir));
    std::string path = std::string(dir) + "/" + leaf;
    SM_free(dir);
    return path;
  }

  // Keeps only the transcript entries with a "message" key, that is the dialogs shown, in the
  // order they appeared.
  static std::vector<nlohmann::json> messages() {
    std::vector<nlohmann::json> out;
    for (const auto& e : host::session().transcript)
      if (e.contains("message")) out.push_back(e);
    return out;
  }

  tag_t part_ = NULL_TAG;
};

void expectPoint(const double actual[3], double x, double y, double z, double eps = kEps) {
  EXPECT_NEAR(actual[0], x, eps);
  EXPECT_NEAR(actual[1], y, eps);
  EXPECT_NEAR(actual[2], z, eps);
}

// ---------------------------------------------------------------------------
// Rotations and vectors.

TEST_F(HpdHost, PlanViewRotationTurnsAboutTheVerticalAxisThroughTheCentre) {
  // The turn is about a vertical axis through the centre and z is left alone. In "about a centre",
  // (12,10,-3) lies 2 along +x from (10,10,7). A 180° turn puts it 2 along -x, at (8,10,-3), and z
  // keeps the point's -3, not the centre's 7.
  struct Case {
    const char* id;
    double point[3], center[3], angle, expected[3];
  } cases[] = {
      {"quarter turn", {1, 0, 5}, {0, 0, 0}, 90, {0, 1, 5}},
      {"back a quarter", {1, 0, 5}, {0, 0, 0}, -90, {0, -1, 5}},
      {"about a centre", {12, 10, -3}, {10, 10, 7}, 180, {8, 10, -3}},
      {"no angle", {3, 4, 5}, {1, 1, 1}, 0, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    double out[3];
    HPD_transform_point_to_pv(c.point, c.center, c.angle, out);
    expectPoint(out, c.expected[0], c.expected[1], c.expected[2]);
  }
  // In place, as the posture code turns its own points.
  double p[3] = {2, 0, 1}, origin[3] = {0, 0, 0};
  // Output and input are the same array, so all inputs must be read before any output is written.
  HPD_transform_point_to_pv(p, origin, 90, p);
  expectPoint(p, 0, 2, 1);
}

TEST_F(HpdHost, AxisRotationAgreesWithThePlanViewAndFailsOnAZeroAxis) {
  const double p[3] = {3, -2, 7}, c[3] = {1, 1, 0}, up[3] = {0, 0, 2};
  double a[3], b[3];
  // A non-unit vertical axis (length 2) gives the same result as the plan-view turn. The axis is
  // therefore normalised and both rotations turn the same way.
  ASSERT_EQ(HK_ZR_vec3_rotate_point(p, c, up, 33.0, a), 0);
  HPD_transform_point_to_pv(p, c, 33.0, b);
  expectPoint(a, b[0], b[1], b[2]);

  const double x[3] = {1, 0, 0}, o[3] = {0, 0, 0}, q[3] = {0, 1, 0};
  // A +90° turn about +x takes +y to +z, which is the right-hand rule.
  ASSERT_EQ(HK_ZR_vec3_rotate_point(q, o, x, 90.0, a), 0);
  expectPoint(a, 0, 0, 1);

  const double zero[3] = {0, 0, 0};
  // A zero axis returns 630001 and leaves the output equal to the input point.
  EXPECT_EQ(HK_ZR_vec3_rotate_point(p, c, zero, 10.0, a), 630001);
  expectPoint(a, 3, -2, 7);
}

TEST_F(HpdHost, VectorDifferenceAndAngle) {
  const double a[3] = {5, 7, -1}, b[3] = {2, 9, 3};
  double d[3];
  HK_VEC3_sub(a, b, d);
  expectPoint(d, 3, -2, -4);

  const double z[3] = {0, 0, 1}, t[3] = {1, 0, 1}, back[3] = {0, 0, -4}, none[3] = {0, 0, 0};
  double angle = -1;
  EXPECT_EQ(0, HK_MODL_ask_vector_angle(z, t, &angle));
  // The angle comes back in radians. The factor is 180/π, so 0.7854 rad reads as 45°. A zero
  // vector gives angle 0 with success, not an error.
  EXPECT_NEAR(angle * 57.29577951308235, 45.0, 1e-9);
  EXPECT_EQ(0, HK_MODL_ask_vector_angle(z, back, &angle));
  EXPECT_NEAR(angle, M_PI, 1e-12);
  EXPECT_EQ(0, HK_MODL_ask_vector_angle(z, none, &angle));
  EXPECT_EQ(angle, 0.0);
}

// ---------------------------------------------------------------------------
// Lists, distances, boxes and curve points.

TEST_F(HpdHost, ListsKeepOrderLeaveOutNullTagsAndReportBadIndices) {
  const tag_t tags[] = {7, NULL_TAG, 9};
  HK_list_p list = nullptr;
  // NULL_TAG entries are dropped, so three tags give a count of 2, and indices are zero-based:
  // index 1 is 9.
  ASSERT_EQ(change_array_to_list(tags, 3, &list), 0);
  int count = 0;
  EXPECT_EQ(0, HK_MODL_ask_list_count(list, &count));
  EXPECT_EQ(count, 2);
  tag_t item = NULL_TAG;
  EXPECT_EQ(0, HK_MODL_ask_list_item(list, 1, &item));
  EXPECT_EQ(item, 9u);
  // An index past the end returns 630001 and clears the item to NULL_TAG.
  EXPECT_EQ(HK_MODL_ask_list_item(list, 2, &item), 630001);
  EXPECT_EQ(item, NULL_TAG);
  // put appends, so the new tag 4 lands at index 2. Delete then sets the handle to nullptr.
  EXPECT_EQ(0, HK_MODL_put_list_item(list, 4));
  EXPECT_EQ(0, HK_MODL_ask_list_item(list, 2, &item));
  EXPECT_EQ(item, 4u);
  EXPECT_EQ(0, HK_MODL_delete_list(&list));
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(HK_MODL_put_list_item(nullptr, 1), 630001);
}

TEST_F(HpdHost, MinimumDistanceBetweenPolylinesPointsAndGuesses) {
  const tag_t curve = addCurve({0, 0, 0, 10, 0, 0, 10, 10, 0});
  const tag_t point = addPoint(4, -3, 4);
  const tag_t line = addLine(20, 5, -1, 20, 5, 1);
  double d = 0, p1[3], p2[3];
  // (4,-3,4) projects onto the first leg at (4,0,0), giving a distance of √(9+16) = 5.
  ASSERT_EQ(HK_MODL_ask_minimum_dist(curve, point, 0, nullptr, 0, nullptr, &d, p1, p2), 0);
  EXPECT_NEAR(d, 5.0, kEps);
  expectPoint(p1, 4, 0, 0);
  expectPoint(p2, 4, -3, 4);

  // The line runs along z at x=20, y=5. Its closest pair with the curve is (10,5,0) on the second
  // leg and (20,5,0), 10 apart.
  ASSERT_EQ(HK_MODL_ask_minimum_dist(curve, line, 0, nullptr, 0, nullptr, &d, p1, p2), 0);
  EXPECT_NEAR(d, 10.0, kEps);
  expectPoint(p1, 10, 5, 0);
  expectPoint(p2, 20, 5, 0);

  // An object 0 with a guess stands for the guess point.
  const double guess[3] = {12, 6, 0};
  // Object NULL_TAG with guess flag 1 uses the guess (12,6,0). Its nearest curve point is
  // (10,6,0), 2 away.
  ASSERT_EQ(HK_MODL_ask_minimum_dist(NULL_TAG, curve, 1, guess, 0, nullptr, &d, p1, p2), 0);
  EXPECT_NEAR(d, 2.0, kEps);
  expectPoint(p2, 10, 6, 0);

  // NULL_TAG without a guess, or an unknown tag, returns 630001. armFault makes the named call
  // return the armed code 4711 in place of its result.
  EXPECT_EQ(HK_MODL_ask_minimum_dist(NULL_TAG, curve, 0, nullptr, 0, nullptr, &d, p1, p2), 630001);
  EXPECT_EQ(HK_MODL_ask_minimum_dist(curve, 999, 0, nullptr, 0, nullptr, &d, p1, p2), 630001);
  host::armFault({"HK_MODL_ask_minimum_dist", 4711});
  EXPECT_EQ(HK_MODL_ask_minimum_dist(curve, point, 0, nullptr, 0, nullptr, &d, p1, p2), 4711);
}

TEST_F(HpdHost, CurveParameterIsTheNormalisedArclengthOfTheNearestPoint) {
  const tag_t curve = addCurve({0, 0, 0, 10, 0, 0, 10, 10, 0});
  // The curve is 20 long. (10,5,3) projects to (10,5,0) at arclength 15, so 15/20 = 0.75;
  // (2.5,-1,0) gives 2.5/20 = 0.125. Points beyond either end clamp to 0 or 1.
  struct Case {
    const char* id;
    double point[3], parameter, onCurve[3];
  } cases[] = {
      {"on the second leg", {10, 5, 3}, 0.75, {10, 5, 0}},
      {"before the start", {-4, 1, 0}, 0.0, {0, 0, 0}},
      {"past the end", {10, 30, 0}, 1.0, {10, 10, 0}},
      {"on the first leg", {2.5, -1, 0}, 0.125, {2.5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    double parameter = -1, at[3];
    ASSERT_EQ(HK_MODL_ask_curve_parm(curve, c.point, &parameter, at), 0);
    EXPECT_NEAR(parameter, c.parameter, kEps);
    expectPoint(at, c.onCurve[0], c.onCurve[1], c.onCurve[2]);
  }
  const tag_t point = addPoint(1, 1, 1);
  double parameter = 0, at[3];
  const double p[3] = {0, 0, 0};
  // A point object has no curve parameter, so the call returns 630001.
  EXPECT_EQ(HK_MODL_ask_curve_parm(point, p, &parameter, at), 630001);
}

TEST_F(HpdHost, CurvePropsGiveThePointAndAUnitFrame) {
  const tag_t curve = addCurve({0, 0, 0, 10, 0, 0, 10, 10, 0});
  double point[3], tangent[3], normal[3], binormal[3], torsion = 1, radius = 1;
  // Parameter 0.75 falls on the second leg, so the tangent is +y. The check only needs normal ⟂
  // tangent and a unit binormal, and torsion comes back 0.
  ASSERT_EQ(HK_MODL_ask_curve_props(curve, 0.75, point, tangent, normal, binormal, &torsion, &radius), 0);
  expectPoint(point, 10, 5, 0);
  expectPoint(tangent, 0, 1, 0);
  EXPECT_NEAR(tangent[0] * normal[0] + tangent[1] * normal[1] + tangent[2] * normal[2], 0.0, kEps);
  EXPECT_NEAR(std::sqrt(binormal[0] * binormal[0] + binormal[1] * binormal[1] + binormal[2] * binormal[2]), 1.0,
              kEps);
  EXPECT_EQ(torsion, 0.0);
  // A parameter beyond 1 gives the end point (10,10,0).
  ASSERT_EQ(HK_MODL_ask_curve_props(curve, 7.0, point, tangent, normal, binormal, &torsion, &radius), 0);
  expectPoint(point, 10, 10, 0);
}

TEST_F(HpdHost, BoundingBoxOfPolylinesAndPoints) {
  double box[6];
  ASSERT_EQ(HK_MODL_ask_bounding_box(addLine(3, -1, 8, -2, 4, 6), box), 0);
  // Box order is min x, y, z then max x, y, z. The line (3,-1,8)–(-2,4,6) therefore gives
  // {-2,-1,6,3,4,8}.
  const double expected[6] = {-2, -1, 6, 3, 4, 8};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], expected[i]) << i;
  // A point gives a box of zero size at its own position. An unknown tag returns 630001.
  ASSERT_EQ(HK_MODL_ask_bounding_box(addPoint(1, 2, 3), box), 0);
  EXPECT_EQ(box[0], 1.0);
  EXPECT_EQ(box[5], 3.0);
  EXPECT_EQ(HK_MODL_ask_bounding_box(12345, box), 630001);
}

TEST_F(HpdHost, MappedCopyOfGeometryLiesInTheVehicleFrame) {
  const tag_t line = addLine(110, 20, 30, 120, 20, 30);
  const double origin[3] = {100, 0, 0};
  const double matrix[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // X axis along absolute Y
  tag_t mapped = NULL_TAG;
  // The matrix rows are the frame's axes. The copy goes into the same part, and each line end must
  // match ZR_map_point_abs2csys applied to that end.
  ASSERT_EQ(ZR_map_geom_abs2csys(line, origin, matrix, &mapped), 0);
  const host::Entity* e = host::findObject(mapped);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->type, host::kTypeLine);
  EXPECT_EQ(e->part, part_);
  double expected[3];
  ZR_map_point_abs2csys(origin, matrix, host::findObject(line)->pos, expected);
  expectPoint(e->pos, expected[0], expected[1], expected[2]);
  const double end[3] = {120, 20, 30};
  ZR_map_point_abs2csys(origin, matrix, end, expected);
  expectPoint(e->data.data(), expected[0], expected[1], expected[2]);
  // On failure, mapped is cleared to NULL_TAG.
  EXPECT_EQ(ZR_map_geom_abs2csys(999, origin, matrix, &mapped), 630001);
  EXPECT_EQ(mapped, NULL_TAG);
}

TEST_F(HpdHost, InitialPedalPointIsTheCentreOfTheObjectsBox) {
  const tag_t tags[] = {addLine(2200, -380, 400, 2210, -380, 500), addLine(2300, -360, 420, 2310, -360, 460)};
  const double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double prp[3] = {0, 0, 0}, angle = 55;
  // Box of both lines: x 2200..2310 gives 2255, y -380..-360 gives -370, and z 400..500 gives 450.
  // The angle passed in is returned unchanged.
  ASSERT_EQ(HK_ZR_HPD_ask_init_prp(matrix, origin, 2, tags, prp, &angle, 0.0), 0);
  expectPoint(prp, 2255, -370, 450);
  EXPECT_EQ(angle, 55.0);
  double untouched[3] = {1, 2, 3};
  // With no objects the call returns 1 and leaves prp as it was.
  EXPECT_EQ(HK_ZR_HPD_ask_init_prp(matrix, origin, 0, nullptr, untouched, &angle, 0.0), 1);
  expectPoint(untouched, 1, 2, 3);
  // A session output override replaces both the point and the shoe angle.
  host::session().outputs["HK_ZR_HPD_ask_init_prp"] = {{"prp", {1, 1, 1}}, {"shoe_angle", 61}};
  EXPECT_EQ(0, HK_ZR_HPD_ask_init_prp(matrix, origin, 2, tags, prp, &angle, 0.0));
  expectPoint(prp, 1, 1, 1);
  EXPECT_EQ(angle, 61.0);
}

TEST_F(HpdHost, CombinedCurveJoinsTheListInOrderOrFails) {
  const tag_t a = addLine(0, 0, 0, 1, 0, 0), b = addLine(1, 0, 0, 1, 2, 0);
  const tag_t tags[] = {a, b};
  HK_list_p list = nullptr;
  EXPECT_EQ(0, change_array_to_list(tags, 2, &list));
  const double seed[3] = {0, 0, 0};
  tag_t curve = NULL_TAG;
  // Vertices are joined in list order with the shared point (1,0,0) kept twice, so 2 + 2 points
  // give 12 numbers.
  ASSERT_EQ(HK_ZR_HPD_combine_curves(list, seed, 0.0, &curve), 0);
  ASSERT_NE(curve, NULL_TAG);
  EXPECT_EQ(host::findObject(curve)->type, host::kTypeCurve);
  EXPECT_EQ(host::findObject(curve)->data, (std::vector<double>{0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 2, 0}));

  // An override of false still returns 0, but yields no curve.
  host::session().outputs["HK_ZR_HPD_combine_curves"] = false;
  ASSERT_EQ(HK_ZR_HPD_combine_curves(list, seed, 0.0, &curve), 0);
  EXPECT_EQ(curve, NULL_TAG);
  EXPECT_EQ(0, HK_MODL_delete_list(&list));

  // The override is removed so that the empty-list case takes the computed path. An empty list
  // still returns 0 with no curve.
  host::session().outputs.erase("HK_ZR_HPD_combine_curves");
  HK_list_p empty = nullptr;
  EXPECT_EQ(0, HK_MODL_create_list(&empty));
  EXPECT_EQ(0, HK_ZR_HPD_combine_curves(empty, seed, 0.0, &curve));
  EXPECT_EQ(curve, NULL_TAG);
  EXPECT_EQ(0, HK_MODL_delete_list(&empty));
}

// ---------------------------------------------------------------------------
// Stand-ins and posture math.

TEST_F(HpdHost, AnglesRoomDefaultsOverrideAndFault) {
  const double sgrp[3] = {0, 0, 0}, ahp[3] = {-800, 0, -270}, legs[2] = {445, 400};
  HPD_apf_shoe_values_s r{};
  // Without an override, the ankle angle is 87 and host_values_1 is {95,120}. The shoe angle and
  // host_values_2[0] echo the inputs 55.5 and 22, and the heel point is the AHP passed in.
  ASSERT_EQ(HK_ZR_HPD_AskAnglesRoom(sgrp, 0, 22, legs, ahp, 55.5, false, &r), 0);
  EXPECT_EQ(r.ankle_angle, 87.0);
  EXPECT_EQ(r.host_values_1[0], 95.0);
  EXPECT_EQ(r.host_values_1[1], 120.0);
  EXPECT_EQ(r.shoe_angle, 55.5);
  EXPECT_EQ(r.host_values_2[0], 22.0);
  expectPoint(r.heel_point, -800, 0, -270);

  // Of the five override values, the test shows [0] as the ankle angle, [3] as the shoe angle and
  // [4] as host_values_2[0].
  host::session().outputs["HK_ZR_HPD_AskAnglesRoom"] = {101.0, 90.0, 110.0, 60.0, 15.0};
  EXPECT_EQ(0, HK_ZR_HPD_AskAnglesRoom(sgrp, 0, 22, legs, ahp, 55.5, false, &r));
  EXPECT_EQ(r.ankle_angle, 101.0);
  EXPECT_EQ(r.shoe_angle, 60.0);
  EXPECT_EQ(r.host_values_2[0], 15.0);

  host::armFault({"HK_ZR_HPD_AskAnglesRoom", 3772999});
  EXPECT_EQ(HK_ZR_HPD_AskAnglesRoom(sgrp, 0, 22, legs, ahp, 55.5, false, &r), 3772999);
}

TEST_F(HpdHost, PedalReferencePointAndHeelPointAreInverse) {
  // The PRP lies 200 mm from the heel point, or 200/25.4 in an inch part. A first angle of 90 puts
  // it straight above; a second angle of 90 with a first angle of 0 puts it along -y.
  for (int units : {PART_UNITS_MM, PART_UNITS_INCH}) {
    start(units);
    SCOPED_TRACE(units == PART_UNITS_MM ? "mm" : "inch");
    const double along = units == PART_UNITS_MM ? 200.0 : 200.0 / 25.4;
    const double ahp[3] = {2150, -370, 330};
    double prp[3], back[3];
    ASSERT_EQ(HK_ZR_HPD_ask_prp_by_ahp_no_offset(ahp, 90.0, 0.0, prp), 0);
    expectPoint(prp, 2150, -370, 330 + along);
    EXPECT_EQ(0, HK_ZR_HPD_ask_prp_by_ahp_no_offset(ahp, 0.0, 90.0, prp));
    expectPoint(prp, 2150, -370 - along, 330);
    EXPECT_EQ(0, HK_ZR_HPD_ask_prp_by_ahp_no_offset(ahp, 55.0, 12.0, prp));
    // Going from PRP back to heel point with the same angles must return the original point, and
    // the y-only call must agree with it.
    EXPECT_EQ(0, HK_ZR_HPD_ask_ahp_by_prp_no_offset(prp, 55.0, 12.0, back));
    expectPoint(back, ahp[0], ahp[1], ahp[2]);
    double y = 0;
    EXPECT_EQ(0, HK_ZR_HPD_ask_ahp_y_no_offset(prp[1], 55.0, 12.0, &y));
    EXPECT_NEAR(y, ahp[1], kEps);
  }
}

TEST_F(HpdHost, SgrpOnTheClassACurveFollowsTheCurveFormula) {
  // A vertical shoe puts the PRP straight above the heel point, so the SgRP
  // lies 913.7 + 0.672316 h - 0.0019553 h^2 behind it.
  const double ahp[3] = {1000, -300, 200};
  double sgrp[3] = {0, -350, 0};
  // With h = 100: 913.7 + 67.2316 − 19.553 = 961.3786 behind the heel point, and z = 200 + h. The
  // result's y is the y passed in sgrp (-350).
  ASSERT_EQ(HK_ZR_HPD_ask_sgrp_on_curve(ahp, 90.0, 100.0, 0.0, sgrp, 0.0, 0, 0), 0);
  expectPoint(sgrp, 1000 + 961.3786, -350, 300, 1e-6);

  // In an inch part the coefficients follow the unit.
  start(PART_UNITS_INCH);
  const double ahpIn[3] = {0, 0, 0};
  double sgrpIn[3] = {0, 0, 0};
  // h = 10 in is 254 mm. 913.7 + 170.768 − 126.148 = 958.320 mm, which divided by 25.4 gives
  // 37.72914 in.
  EXPECT_EQ(0, HK_ZR_HPD_ask_sgrp_on_curve(ahpIn, 90.0, 10.0, 0.0, sgrpIn, 0.0, 0, 0));
  EXPECT_NEAR(sgrpIn[0], 37.72914, 1e-5);

  // A plan-view angle turns the result about the heel point.
  start(PART_UNITS_MM);
  // The SgRP's width is taken in the turned frame: here the heel point's.
  double turned[3] = {1000, 200, 0};
  // After the 90° turn, the x offset of 961.3786 becomes a +y offset from the heel point.
  EXPECT_EQ(0, HK_ZR_HPD_ask_sgrp_on_curve(ahp, 90.0, 100.0, 90.0, turned, 0.0, 0, 0));
  expectPoint(turned, 1000, -300 + 961.3786, 300, 1e-6);
}

TEST_F(HpdHost, RightShoeTargetAndReverseEngineeringStandIns) {
  const double sgrp[3] = {3000, -370, 600}, legs[2] = {445, 400};
  double ahp[3], shoe = 0;
  // Mode 0 with 250 puts the heel z at 600 − 250 = 350 and x at 3000 − 850 = 2150. Mode 1 gives z
  // 600 − 270 = 330.
  ASSERT_EQ(HK_ZR_HPD_ask_right_shoe_target(0, sgrp, 22, legs, 250, 10, ahp, &shoe, 0, 0), 0);
  expectPoint(ahp, 2150, -370, 350);
  EXPECT_NEAR(shoe, 57.0, kEps);
  EXPECT_EQ(0, HK_ZR_HPD_ask_right_shoe_target(1, sgrp, 22, legs, 0, 0, ahp, &shoe, 0, 0));
  expectPoint(ahp, 2150, -370, 330);
  EXPECT_EQ(shoe, 87.0);
  // An override replaces both the heel point and the shoe angle.
  host::session().outputs["HK_ZR_HPD_ask_right_shoe_target"] = {{"ahp", {1, 2, 3}}, {"shoe_angle", 44}};
  EXPECT_EQ(0, HK_ZR_HPD_ask_right_shoe_target(1, sgrp, 22, legs, 0, 0, ahp, &shoe, 0, 0));
  expectPoint(ahp, 1, 2, 3);
  EXPECT_EQ(shoe, 44.0);

  struct Case {
    const char* id;
    int lock;
    double values[2], shoe, height;
  } cases[] = {
      {"H30 only", 3, {300, 0}, 77.0 - 24.0, 300},
      {"A47 and H30", 1, {60, 280}, 60, 280},
      {"A46 and H30", 0, {95, 260}, 50, 260},
      {"A46 and A47", 2, {95, 65}, 65, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // 50 and 270 are the values passed in. "A46 and A47" keeps the height at 270, and "H30 only"
    // returns a shoe angle of 53.
    double s[3] = {3000, -370, 600}, a[3] = {2150, -370, 0}, angle = 50, height = 270;
    ASSERT_EQ(HK_ZR_HPD_reverse_engineering(c.lock, s, 0, legs, c.values, a, 0, 0, 0, &angle, 22, 0, &height, 0),
              0);
    EXPECT_NEAR(angle, c.shoe, kEps);
    EXPECT_NEAR(height, c.height, kEps);
    expectPoint(a, 2150, -370, 600 - c.height);
  }
}

TEST_F(HpdHost, LegLengthAndWidthChecksAtTheirBounds) {
  // Legs 3 and 2 reach 5. The AHP (-3,0,-4) is exactly 5 from the SgRP in x-z, so it is within
  // reach; 1e-9 further is out. y is not measured.
  const double sgrp[3] = {0, 0, 0}, legs[2] = {3, 2};
  struct Case {
    const char* id;
    double ahp[3];
    int expected;
  } cases[] = {
      {"at the reach", {-3, 0, -4}, 0},
      {"1e-9 beyond", {-3, 0, -4 - 1e-9}, 1},
      {"y does not count", {-3, 40, -4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(HK_ZR_HPD_check_hpd_length(c.ahp, sgrp, 0, legs, 50, false), c.expected);
  }
  // With the last argument false, a failed check shows no dialog.
  EXPECT_TRUE(messages().empty());
  // Queued before the call that shows the dialog, so that call can take the answer.
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  const double far[3] = {-10, 0, 0};
  EXPECT_EQ(HK_ZR_HPD_check_hpd_length(far, sgrp, 0, legs, 50, true), 1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0]["lines"],
            nlohmann::json({"Leg Length:", "The SgRP is out of reach of the heel point for the given leg lengths."}));

  // Width: 250 mm in the part's unit, measured after turning back.
  start(PART_UNITS_INCH);
  // The bound is 250 mm, in part units: 9.8425 in. Exactly at the bound passes, and 1e-9 beyond
  // fails.
  const double atBound[3] = {-10, 250 / 25.4, 0}, beyond[3] = {-10, 250 / 25.4 + 1e-9, 0};
  EXPECT_EQ(HK_ZR_HPD_check_hpd_width(atBound, sgrp, 0, false), 0);
  EXPECT_EQ(HK_ZR_HPD_check_hpd_width(beyond, sgrp, 0, false), 1);
  double turned[3];
  // A point turned by 30° and checked with pv angle 30 still fails, so the check turns it back
  // before measuring y.
  HPD_transform_point_to_pv(beyond, sgrp, 30, turned);
  EXPECT_EQ(HK_ZR_HPD_check_hpd_width(turned, sgrp, 30, false), 1);
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  EXPECT_EQ(HK_ZR_HPD_check_hpd_width(beyond, sgrp, 0, true), 1);
  EXPECT_EQ(messages().back()["lines"],
            nlohmann::json({"W20:", "The entered value will result that body and leg are separate."}));
}

TEST_F(HpdHost, ValidSeatHeightRangeByClassInPartUnits) {
  double upper = 0, lower = 0;
  // In a millimetre part with last argument 0, class 1 gives 127..405. In an inch part with last
  // argument 1, it gives 405..530 mm converted to inches.
  EXPECT_EQ(0, HK_ZR_HPD_ask_valid_h30_for_target_posture(1, 445, 400, 22, &upper, &lower, 0));
  EXPECT_EQ(upper, 405.0);
  EXPECT_EQ(lower, 127.0);
  start(PART_UNITS_INCH);
  EXPECT_EQ(0, HK_ZR_HPD_ask_valid_h30_for_target_posture(1, 445, 400, 22, &upper, &lower, 1));
  EXPECT_NEAR(upper, 530 / 25.4, kEps);
  EXPECT_NEAR(lower, 405 / 25.4, kEps);
}

// ---------------------------------------------------------------------------
// The SgRP curve of an instance.

TEST_F(HpdHost, SgrpCurveOfAnInstanceIsBuiltOnceAndFollowsTheFormula) {
  // The heel point comes from the first AHPs entry and the shoe angle from the first A47s entry.
  // 90 is a vertical shoe, so the x formula applies directly.
  writeInstance("hpd1", {{"vehicle_class", "0"}},
                {{"AHPs", "{point(1000, -300, 200), point(0, 0, 0), point(0, 0, 0)}"},
                 {"A47s", "{90, 51, 51}"},
                 {"pv_angle_internal", "0"}});
  tag_t curve = NULL_TAG;
  ASSERT_EQ(HK_ZR_HPD_ask_sgrp_curve("hpd1", &curve), 0);
  ASSERT_NE(curve, NULL_TAG);
  // The SgRP for H30 = 127 mm (the curve's start) and 405 mm (its end).
  const auto& data = host::findObject(curve)->data;
  ASSERT_GE(data.size(), 6u);
  // Same curve formula as the single-point test, with each point's z at 200 + H30.
  auto x = [](double h) { return 1000 + 913.7 + 0.672316 * h - 0.0019553 * h * h; };
  EXPECT_NEAR(data[0], x(127), 1e-6);
  EXPECT_NEAR(data[2], 200 + 127, 1e-6);
  EXPECT_NEAR(data[data.size() - 3], x(405), 1e-6);
  EXPECT_NEAR(data[data.size() - 1], 200 + 405, 1e-6);
  tag_t again = NULL_TAG;
  // A second ask returns the same tag, so the curve is not rebuilt.
  EXPECT_EQ(0, HK_ZR_HPD_ask_sgrp_curve("hpd1", &again));
  EXPECT_EQ(again, curve);

  // An unknown instance returns 1 and clears the tag. An override of false also returns 1.
  EXPECT_EQ(HK_ZR_HPD_ask_sgrp_curve("nothing", &again), 1);
  EXPECT_EQ(again, NULL_TAG);
  host::session().outputs["HK_ZR_HPD_ask_sgrp_curve"] = false;
  EXPECT_EQ(HK_ZR_HPD_ask_sgrp_curve("hpd1", &again), 1);
}

TEST_F(HpdHost, SgrpCurveWithoutHeelPointsIsMissing) {
  writeInstance("hpd1", {{"vehicle_class", "1"}}, {});
  // 77 shows the output is cleared to NULL_TAG when the instance has no AHPs output.
  tag_t curve = 77;
  EXPECT_EQ(HK_ZR_HPD_ask_sgrp_curve("hpd1", &curve), 1);
  EXPECT_EQ(curve, NULL_TAG);
}

// ---------------------------------------------------------------------------
// Results, reports and parameter files.

TEST_F(HpdHost, ResultRecordTakesComputedValuesBeforeWrittenOnes) {
  writeInstance("hpd1",
                {{"Algorithm_version", "2"},
                 {"seating_position", "0"},
                 {"vehicle_class", "1"},
                 {"UI_leg_length_type", "2"},
                 {"upper_leg_length", "440"},
                 {"rt_lateral_offset", "12"},
                 {"position_left_shoe?", "TRUE"},
                 {"UI_move_along_SgRP_curve?", "FALSE"},
                 {"adjust_variable", "750"}},
                {{"upper_leg_length_internal", "450"},
                 {"target_back_angle_internal", "24"},
                 {"referenceFrame", "{point(100, 0, 0), vector(1, 0, 0), vector(0, 1, 0), vector(0, 0, 1)}"},
                 {"AHPs", "{point(2250, -370, 330), point(2250, -518.5, 330), point(0, 0, 0)}"},
                 {"A47s", "{57, 51, 51}"},
                 {"update_sgrp_x", "3000"},
                 {"chair_height", "270"}});
  // Fields the instance does not supply keep the caller's values, so the record is
  // zero-initialised first.
  HPD_apf_values_s r{};
  r.lower_leg_length = 400.0;  // the caller's own default
  // Outputs win over parameters: upper_leg_length is 440 as a parameter but 450 as an output, so
  // the record holds 450. Texts use %f formatting.
  ASSERT_EQ(HK_ZR_HPD_ask_result("hpd1", &r), 0);
  EXPECT_EQ(r.algorithm_version, 2);
  EXPECT_EQ(r.vehicle_class, 1);
  EXPECT_EQ(r.leg_length_type, 2);
  EXPECT_EQ(r.upper_leg_length, 450.0);
  EXPECT_STREQ(r.value_str[HPD_TEXT_UPPER_LEG], "450.000000");
  EXPECT_EQ(r.lower_leg_length, 400.0);  // not in the instance: the caller's value stays
  EXPECT_EQ(r.back_angle, 24.0);
  // Heel points are given relative to the reference frame at (100,0,0), so 2250 becomes 2150.
  expectPoint(r.right_shoe.heel_point, 2150, -370, 330);  // in the reference frame
  expectPoint(r.left_shoe.heel_point, 2150, -518.5, 330);
  EXPECT_EQ(r.right_shoe.shoe_angle, 57.0);
  EXPECT_EQ(r.lateral_offset, 12.0);
  EXPECT_TRUE(r.position_left_shoe);
  EXPECT_EQ(r.move_along, 0);
  EXPECT_EQ(r.sgrp[0], 3000.0);
  EXPECT_EQ(r.seat_height, 270.0);
  EXPECT_STREQ(r.adjust_variable_str, "750.000000");
  EXPECT_EQ(r.file_units, 0);

  // A second fill releases what the first one left in the record.
  ASSERT_EQ(HK_ZR_HPD_ask_result("hpd1", &r), 0);
  // An unknown instance returns 620002. The string the last fill allocated is still the caller's
  // to free.
  EXPECT_EQ(HK_ZR_HPD_ask_result("none", &r), 620002);
  SM_free(r.adjust_variable_str);
}

TEST_F(HpdHost, ReportGoesToTheListingWindowAndToAFile) {
  writeInstance("hpd1", {{"seating_position", "1"}}, {{"rcode", "0"}});
  // Lines are a header, then each parameter, then each output, each written as "name = value".
  ASSERT_EQ(HK_ZR_HPD_DisplayResultInWindow("hpd1"), 0);
  EXPECT_EQ(host::session().listing,
            (std::vector<std::string>{"H-Point Design Tool Result: hpd1", "seating_position = 1", "rcode = 0"}));
  const std::string path = tempFile("report.txt");
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The report takes the full instance path rather than the bare name, and writes the same lines
  // ending in newlines. An unknown name returns 620002.
  EXPECT_EQ(HK_ZR_HPD_OutputReport("root:hpd1:", f), 0);
  std::fclose(f);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "H-Point Design Tool Result: hpd1\nseating_position = 1\nrcode = 0\n");
  EXPECT_EQ(HK_ZR_HPD_DisplayResultInWindow("other"), 620002);
}

TEST_F(HpdHost, SpreadsheetValuesAreWrittenOneKeyALine) {
  HPD_apf_values_s r{};
  r.seating_position = 0;
  r.algorithm_version = 2;
  r.upper_leg_length = 456;
  r.sgrp[0] = 3000.5;
  r.right_shoe.heel_point[0] = 2150;
  r.position_left_shoe = true;
  const std::string path = tempFile("values.csv");
  // One line per key, 41 in all, in the form KEY,description,value. Integers print plainly and
  // reals print with six decimals. Unset fields print as zeros.
  ASSERT_EQ(HK_ZR_HPD_write_spreadsheet_value(path.c_str(), &r), 0);
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "UNIT,Part units (0 mm; 1 inch),0");
  EXPECT_EQ(lines[1], "VERSION,Algorithm version,2");
  EXPECT_EQ(lines[4], "UPPER_LLT,Upper leg length,456.000000");
  EXPECT_EQ(lines[26], "L8,Accelerator heel point X,2150.000000");
  EXPECT_EQ(lines[33], "LEFT_LEG,Left shoe (0 none; 1 positioned),1");
  EXPECT_EQ(lines[38], "L31,SgRP X,3000.500000");
  // The last transcript entry records the written path. A path that cannot be opened returns
  // 650001.
  EXPECT_EQ(host::session().transcript.back(), nlohmann::json({{"written", path}}));
  EXPECT_EQ(HK_ZR_HPD_write_spreadsheet_value("/no/such/folder/x.csv", &r), 650001);
}

TEST_F(HpdHost, FileNamesAreValidatedByDirection) {
  const std::string existing = tempFile("seat.csv");
  // The file only has to exist for the import cases, so one line is enough.
  std::ofstream(existing) << "UNIT,,0\n";
  const std::string folder = existing.substr(0, existing.find_last_of('/'));
  struct Case {
    const char* id;
    std::string name;
    int import;
    int result;
    std::string text;  // the validated name or the message
  } cases[] = {
      {"empty", "  ", 1, 1, "Specify a spreadsheet file name."},
      {"import existing", existing, 1, 0, existing},
      {"import without extension", folder + "/seat", 1, 0, existing},
      {"import missing", folder + "/none.csv", 1, 1, "The spreadsheet file " + folder + "/none.csv does not exist."},
      {"export new", folder + "/new", 0, 0, folder + "/new.csv"},
      {"export no folder", "/no/such/x.CSV", 0, 1, "The folder of /no/such/x.CSV does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    char* message = nullptr;
    char* validated = nullptr;
    // On success only the validated name is set; on failure only the message is set. Both are
    // released with SM_free.
    EXPECT_EQ(HK_ZR_HPD_validate_file_name(c.name.c_str(), c.import, &message, &validated), c.result);
    if (c.result == 0) {
      ASSERT_NE(validated, nullptr);
      EXPECT_EQ(validated, c.text);
      EXPECT_EQ(message, nullptr);
    } else {
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message, c.text);
      EXPECT_EQ(validated, nullptr);
    }
    SM_free(message);
    SM_free(validated);
  }
}

TEST_F(HpdHost, FailMessageUsesTheHostText) {
  // One queued answer per dialog, in the order they are shown.
  host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
  host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
  HK_ZR_HPD_display_failmessage(3772123);
  // 3772123 maps to its own text. A code with no text falls back to a generic line that includes
  // the number.
  HK_ZR_HPD_display_failmessage(17);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0]["lines"], nlohmann::json({"Invalid back angle (A40)"}));
  EXPECT_EQ(messages()[1]["lines"], nlohmann::json({"H-point design failed (code 17)."}));
}

TEST_F(HpdHost, AssociatedSheetNameIsTheChildRuleTextOrEmpty) {
  // The parameter holds a quoted literal with escaped quotes, and the result comes back unquoted
  // and unescaped.
  writeInstance("hpd1", {{"ImportAssociatedSheetName", "\"/data/a \\\"b\\\".csv\""}}, {});
  char* name = AskAssociatedSheetName("hpd1", 1);
  EXPECT_STREQ(name, "/data/a \"b\".csv");
  SM_free(name);
  // A second argument of 0, or a missing instance, gives an empty string. The returned empty
  // string is still released with SM_free.
  name = AskAssociatedSheetName("hpd1", 0);
  EXPECT_STREQ(name, "");
  SM_free(name);
  name = AskAssociatedSheetName("missing", 1);
  EXPECT_STREQ(name, "");
  SM_free(name);
}

}  // namespace hpd_host_test
