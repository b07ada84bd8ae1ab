// The host's geometry module: frames, the plan-view turn, rotation, vector
// angles, polylines and the MTX3_ matrix calls.
#include "host/internal/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace geometry_test {

using host::geom::Polyline;
using host::geom::Vec3;

// Checks all three coordinates to within 1e-9 and labels a failure with the caller's text and the
// coordinate's index.
void expectNear(const double* got, const Vec3& want, const char* what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << what << "[" << k << "]";
}

// A frame turned 90 degrees about Z (X along absolute Y) at (100, 200, 300).
const double kOrigin[3] = {100, 200, 300};
// Rows are the frame's axes in absolute terms: X is (0, 1, 0), Y is (-1, 0, 0). For (90, 200,
// 305), the offset from the origin is (-10, 0, 5), so the frame coordinates are (0, 10, 5).
const double kTurned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};

TEST(Geometry, PointsMapIntoAFrameAndBack) {
  const struct {
    Vec3 absolute, inFrame;
  } cases[] = {
      {{100, 200, 300}, {0, 0, 0}},
      {{100, 210, 300}, {10, 0, 0}},   // along the frame's X
      {{90, 200, 305}, {0, 10, 5}},    // along its Y and Z
  };
  // Each case also checks the round trip: fromFrame must undo toFrame.
  for (const auto& c : cases) {
    double in[3], back[3];
    host::geom::toFrame(kOrigin, kTurned, c.absolute.data(), in);
    expectNear(in, c.inFrame, "into the frame");
    host::geom::fromFrame(kOrigin, kTurned, in, back);
    expectNear(back, c.absolute, "back");
  }
  EXPECT_FALSE(host::geom::isIdentity(kTurned));
  // A deviation of 1e-12 still counts as the identity.
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1 + 1e-12};
  EXPECT_TRUE(host::geom::isIdentity(identity));
}

TEST(Geometry, TurnsAndAngles) {
  double turned[3];
  const double p[3] = {10, 0, 7}, center[3] = {0, 0, 0};
  // A 90 degree plan turn about the origin takes (10, 0, 7) to (0, 10, 7), which is
  // counter-clockwise seen from +Z.
  host::geom::turnPlanView(p, center, 90.0, turned);
  expectNear(turned, {0, 10, 7}, "plan-view turn keeps z");

  Vec3 r;
  // The axis runs through (0, 0, 5) along (0, 0, 2), so its direction needn't be a unit vector.
  ASSERT_TRUE(host::geom::rotateAboutAxis({1, 0, 5}, {0, 0, 5}, {0, 0, 2}, 90.0, &r));
  expectNear(r.data(), {0, 1, 5}, "rotation about a vertical axis");
  // With a zero axis the call returns false and still writes the unmoved point to r.
  EXPECT_FALSE(host::geom::rotateAboutAxis({1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 30.0, &r));
  expectNear(r.data(), {1, 2, 3}, "a zero axis leaves the point");

  const struct {
    Vec3 a, b;
    double angle;
  } angles[] = {
      {{1, 0, 0}, {0, 3, 0}, M_PI / 2}, {{1, 0, 0}, {-2, 0, 0}, M_PI}, {{1, 1, 0}, {1, 1, 0}, 0.0},
      {{0, 0, 0}, {1, 0, 0}, 0.0},
  };
  // The angles are in radians from 0 to π, and a zero vector gives 0.
  for (const auto& c : angles) EXPECT_NEAR(host::geom::angleBetween(c.a, c.b), c.angle, 1e-12);
}

TEST(Geometry, PolylinesOfEntitiesAndDistancesAlongThem) {
  host::Entity line;
  line.type = host::kTypeLine;
  line.pos[0] = 0;
  line.data = {10, 0, 0};
  host::Entity point;
  point.type = host::kTypePoint;
  point.pos[0] = 5;
  point.pos[1] = 3;
  point.data = {1, 2, 3};  // a point's data is no geometry
  EXPECT_EQ(host::geom::polylineOf(line), (Polyline{{0, 0, 0}, {10, 0, 0}}));
  EXPECT_EQ(host::geom::polylineOf(point), (Polyline{{5, 3, 0}}));

  const Polyline l = host::geom::polylineOf(line);
  Vec3 onA, onB;
  // The nearest point of the segment to (5, 3, 0) is (5, 0, 0), which is 3 away.
  EXPECT_DOUBLE_EQ(host::geom::minimumDistance(l, {{5, 3, 0}}, &onA, &onB), 3.0);
  EXPECT_EQ(onA, (Vec3{5, 0, 0}));

  const Polyline bent = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  Vec3 at, direction;
  // The parameter is a fraction of the total length. Here 0.75 of 20 is 15: the whole first leg
  // plus 5 up the second.
  host::geom::pointAt(bent, 0.75, &at, &direction);
  EXPECT_EQ(at, (Vec3{10, 5, 0}));
  EXPECT_EQ(direction, (Vec3{0, 1, 0}));
  double parameter = 0.0;
  Vec3 closest;
  // (12, 5, 0) projects onto the second leg at (10, 5, 0), which is parameter 0.75 again.
  ASSERT_TRUE(host::geom::closestParameter(bent, {12, 5, 0}, &parameter, &closest));
  EXPECT_DOUBLE_EQ(parameter, 0.75);
  EXPECT_EQ(closest, (Vec3{10, 5, 0}));
  // A single-point polyline has no length, so no parameter is found.
  EXPECT_FALSE(host::geom::closestParameter({{1, 1, 1}}, {0, 0, 0}, &parameter, &closest));
}

TEST(Geometry, MatricesOrthoNormalizeAndMultiply) {
  // The first two rows normalize to X and Y, and the result must equal the identity.
  double m[9] = {2, 0, 0, 1, 3, 0, 9, 9, 9};
  MTX3_ortho_normalize(m);
  const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_TRUE(MTX3_is_equal(m, frame, 1e-12));
  // Parallel rows must give the exact identity, so the tolerance is 0.
  double parallel[9] = {1, 0, 0, 2, 0, 0, 0, 0, 0};
  MTX3_ortho_normalize(parallel);
  EXPECT_TRUE(MTX3_is_equal(parallel, frame, 0.0)) << "parallel rows give the identity";
  double product[9];
  MTX3_multiply_transpose(kTurned, kTurned, product);
  EXPECT_TRUE(MTX3_is_equal(product, frame, 1e-12)) << "a rotation times its transpose";
}

}  // namespace geometry_test
