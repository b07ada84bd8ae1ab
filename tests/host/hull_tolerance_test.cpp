// The convex hull's tolerance on clouds the size of a tessellated part, on
// small random clouds with knife edges, plates, needles and spheres, on
// flat rims (circles, an ellipse, a thin washer) and on thin slabs (double
// rims and washers half to three tolerances thick) and on a long rod a few
// tolerances across: every vertex kept stands
// farther than the tolerance from the hull of the others, and every point
// of the cloud within twice the tolerance of the hull of those kept
// (measured here with a hull of the points, or a fan over a flat answer's
// polygon, and the distance to triangles, not with the service's own way);
// the pass over the vertices costs a few Qhull runs however many vertices
// it drops; without tolerance a line gives its two ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/chull.h"
#include "host/internal/chull.h"
#include "host_test_util.h"
#include "tests/hull_distance.h"

namespace hull_tolerance_test {

constexpr double kPi = 3.14159265358979323846;

using P = testutil::P3;
using testutil::cross;
using testutil::dot;
using testutil::sub;
P at(const std::vector<double>& xyz, std::size_t i) { return testutil::pointAt(xyz, i); }
double outside(P p, const std::vector<double>& xyz, const std::vector<int>& t) {
  return testutil::outsideTriangles(p, xyz, t);
}

double outsideHull(P p, const std::vector<double>& xyz) { return outside(p, xyz, host::hullTriangles(xyz)); }

// A sphere tessellated by latitude and longitude, poles included.
std::vector<double> uvSphere(double radius, int rings, int segments) {
  std::vector<double> xyz = {0, 0, radius};
  for (int i = 1; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const double t = kPi * i / rings, f = 2 * kPi * j / segments;
      xyz.insert(xyz.end(),
                 {radius * std::sin(t) * std::cos(f), radius * std::sin(t) * std::sin(f), radius * std::cos(t)});
    }
  xyz.insert(xyz.end(), {0, 0, -radius});
  return xyz;
}

// Boxes with a grid on every face and a cylinder beside them: the
// vertices of a small tessellated assembly.
std::vector<double> meshLike() {
  std::vector<double> xyz;
  const double boxes[][6] = {{0, 0, 0, 60, 40, 30}, {20, 10, 30, 30, 20, 25}, {-15, 5, 5, 15, 30, 20}};
  for (const auto& b : boxes)
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 4; ++j) {
        const double u = i / 4.0, v = j / 4.0;
        const double face[6][3] = {{u * b[3], v * b[4], 0},    {u * b[3], v * b[4], b[5]}, {u * b[3], 0, v * b[5]},
                                   {u * b[3], b[4], v * b[5]}, {0, u * b[4], v * b[5]},    {b[3], u * b[4], v * b[5]}};
        for (const auto& q : face) xyz.insert(xyz.end(), {b[0] + q[0], b[1] + q[1], b[2] + q[2]});
      }
  for (int i = 0; i < 64; ++i)
    for (int k = 0; k <= 3; ++k) {
      const double f = 2 * kPi * i / 64;
      xyz.insert(xyz.end(), {80 + 12 * std::cos(f), 20 + 12 * std::sin(f), 10.0 * k});
    }
  return xyz;
}

// A cylinder fine enough that its segments' sag stays within 0.01.
std::vector<double> fineCylinder() {
  std::vector<double> xyz;
  for (int i = 0; i < 120; ++i)
    for (double z : {0.0, 40.0}) {
      const double f = 2 * kPi * i / 120;
      xyz.insert(xyz.end(), {5 * std::cos(f), 5 * std::sin(f), z});
    }
  return xyz;
}

// Points on a sphere with a small, fixed waviness.
std::vector<double> wavySphere() {
  std::vector<double> xyz;
  for (int i = 0; i < 200; ++i) {
    const double t = std::acos(1 - 2 * (i + 0.5) / 200), f = i * 2.399963229728653;
    const double r = 12 + 0.02 * std::sin(7 * f) * std::cos(5 * t);
    xyz.insert(xyz.end(), {r * std::sin(t) * std::cos(f), r * std::sin(t) * std::sin(f), r * std::cos(t)});
  }
  return xyz;
}

class HullTolerance : public hosttest::FreshPartTest {};

TEST_F(HullTolerance, NoKeptVertexLiesWithinTheToleranceOfTheHullOfTheOthers) {
  struct Case {
    const char* id;
    std::vector<double> cloud;
    double tolerance;
  };
  const std::vector<Case> cases = {
      {"a coarse sphere, a large tolerance", uvSphere(20, 12, 16), 0.3},
      {"a tessellated assembly, the modelling tolerance", meshLike(), 0.01},
      {"a fine cylinder, the modelling tolerance", fineCylinder(), 0.01},
      {"a wavy sphere, a tolerance near its spacing", wavySphere(), 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    bool merged = false;
    const std::vector<int> ids = host::hullVertices(c.cloud, c.tolerance, &merged);
    ASSERT_GE(ids.size(), 4u);
    EXPECT_TRUE(merged);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    std::vector<double> kept;
    for (int id : ids) kept.insert(kept.end(), c.cloud.begin() + 3 * id, c.cloud.begin() + 3 * id + 3);
    for (std::size_t k = 0; k < ids.size(); ++k) {
      std::vector<double> others = kept;
      others.erase(others.begin() + static_cast<long>(3 * k), others.begin() + static_cast<long>(3 * k + 3));
      EXPECT_GT(outsideHull(at(kept, k), others), c.tolerance) << "vertex " << ids[k];
    }
    // The points left out stay near the hull of those kept.
    const std::vector<int> triangles = host::hullTriangles(kept);
    double worst = 0;
    for (std::size_t i = 0; i < c.cloud.size() / 3; ++i)
      worst = std::max(worst, outside(at(c.cloud, i), kept, triangles));
    EXPECT_LE(worst, 2 * c.tolerance);
  }
}

TEST_F(HullTolerance, DroppingManyVerticesCostsAFewHullRunsNotOneAVertex) {
  // 60 rings of 90: over 5000 vertices, about every other one within the
  // tolerance of its neighbours' hull.
  const std::vector<double> sphere = uvSphere(3, 60, 90);
  const std::size_t before = host::qhullRuns();
  bool merged = false;
  const std::vector<int> ids = host::hullVertices(sphere, 0.01, &merged);
  EXPECT_LE(host::qhullRuns() - before, 8u);
  EXPECT_TRUE(merged);
  EXPECT_LT(ids.size(), sphere.size() / 3);
  EXPECT_GT(ids.size(), 100u);
}

TEST_F(HullTolerance, WithoutToleranceTheVerticesAreTheHullsCorners) {
  // Every point of a coarse sphere is a corner of its hull; none is
  // dropped, and nothing is merged.
  const std::vector<double> sphere = uvSphere(20, 8, 12);
  bool merged = true;
  const std::vector<int> ids = host::hullVertices(sphere, 0.0, &merged);
  EXPECT_EQ(ids.size(), sphere.size() / 3);
  EXPECT_FALSE(merged);
}

// A small random source.
class Draw {
 public:
  explicit Draw(unsigned seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }
  double in(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  unsigned state_;
};

// A knife: two faces `degrees` apart meeting at an edge along x, points on
// both, and points a little past the edge.
std::vector<double> knife(Draw* d, double degrees) {
  const double h = std::tan(degrees * kPi / 360);
  std::vector<double> xyz;
  for (int i = 0; i < 40; ++i) {
    const double x = d->in(0, 100), y = -d->in(0, 50), side = i % 2 ? 1 : -1;
    xyz.insert(xyz.end(), {x, y, -side * h * y});
  }
  for (int i = 0; i < 4; ++i) xyz.insert(xyz.end(), {d->in(0, 100), d->in(0, 0.5), d->in(-0.01, 0.01)});
  return xyz;
}

// A thin plate: points on the faces of a box `thick` high.
std::vector<double> plate(Draw* d, double thick) {
  std::vector<double> xyz;
  for (int i = 0; i < 80; ++i) xyz.insert(xyz.end(), {d->in(0, 50), d->in(0, 40), i % 2 ? thick : 0.0});
  for (int i = 0; i < 20; ++i) xyz.insert(xyz.end(), {i % 2 ? 50.0 : 0.0, d->in(0, 40), d->in(0, thick)});
  return xyz;
}

// A needle: a fine cylinder of radius `r`, 100 long, with a point at its tip.
std::vector<double> needle(Draw* d, double r) {
  std::vector<double> xyz;
  for (int i = 0; i < 90; ++i) {
    const double f = d->in(0, 2 * kPi);
    xyz.insert(xyz.end(), {r * std::cos(f), r * std::sin(f), d->in(0, 90)});
  }
  xyz.insert(xyz.end(), {0, 0, 100});
  return xyz;
}

// Points on a sphere.
std::vector<double> fineSphere(Draw* d, double r) {
  std::vector<double> xyz;
  for (int i = 0; i < 100; ++i) {
    const double z = d->in(-1, 1), f = d->in(0, 2 * kPi), s = std::sqrt(1 - z * z);
    xyz.insert(xyz.end(), {r * s * std::cos(f), r * s * std::sin(f), r * z});
  }
  return xyz;
}

TEST_F(HullTolerance, EveryPointLiesNearTheKeptHullAndNoKeptVertexNearTheOthers) {
  // The answer against its definition, measured the slow way: every point
  // of the cloud within twice the tolerance of the hull of the vertices
  // kept, and every kept vertex farther than the tolerance from the hull
  // of the others.
  struct Case {
    std::string id;
    std::vector<double> cloud;
  };
  std::vector<Case> cases;
  Draw d(1);
  cases.push_back({"a knife 1 degree", knife(&d, 1)});
  cases.push_back({"a knife 5 degrees", knife(&d, 5)});
  cases.push_back({"a thin plate", plate(&d, 0.05)});
  cases.push_back({"a flat plate", plate(&d, 0)});
  cases.push_back({"a needle", needle(&d, 0.5)});
  cases.push_back({"a fine sphere", fineSphere(&d, 3)});
  for (const Case& c : cases)
    for (double tol : {0.0, 0.01, 0.5}) {
      SCOPED_TRACE(c.id + " at " + std::to_string(tol));
      const std::vector<int> ids = host::hullVertices(c.cloud, tol, nullptr);
      ASSERT_FALSE(ids.empty());
      std::vector<double> kept;
      for (int id : ids) kept.insert(kept.end(), c.cloud.begin() + 3 * id, c.cloud.begin() + 3 * id + 3);
      double farthest = 0, nearest = 0;
      testutil::measureReduction(c.cloud, kept, &farthest, &nearest);
      EXPECT_LE(farthest, 2 * tol + 1e-9);
      EXPECT_GT(nearest, tol);
    }
}

// Points round an ellipse with the semi-axes a and b, in the plane that
// `tilt` turns about the x axis, each `lift` off it on every other point.
std::vector<double> rim(int count, double a, double b, double tilt, double lift) {
  std::vector<double> xyz;
  for (int i = 0; i < count; ++i) {
    const double f = 2 * kPi * i / count, h = i % 2 ? lift : 0.0;
    const double x = a * std::cos(f), y = b * std::sin(f);
    const double c = std::cos(tilt), s = std::sin(tilt);
    xyz.insert(xyz.end(), {x + 3, y * c - h * s - 7, y * s + h * c});
  }
  return xyz;
}

// A washer: its outer and inner rims, `thick` through, in a tilted plane.
std::vector<double> washer(int perRim, double thick, double outer = 40, double inner_ = 25) {
  std::vector<double> xyz = rim(perRim, outer, outer, 0.4, thick);
  const std::vector<double> inner = rim(perRim, inner_, inner_, 0.4, thick);
  xyz.insert(xyz.end(), inner.begin(), inner.end());
  return xyz;
}

TEST_F(HullTolerance, AFlatCloudKeepsBothHalvesOnEveryVertex) {
  // Fine rims in a plane: every point within twice the tolerance of the
  // hull kept, and every kept vertex (each one measured) farther than the
  // tolerance from the hull of the others.
  struct Case {
    const char* id;
    std::vector<double> cloud;
    double tolerance;
  };
  const std::vector<Case> cases = {
      {"a circle of 1000, the modelling tolerance", rim(1000, 50, 50, 0, 0), 0.01},
      {"a circle of 1000, a large tolerance", rim(1000, 50, 50, 0, 0), 0.5},
      {"a circle of 300, a large tolerance", rim(300, 20, 20, 0, 0), 0.5},
      {"a tilted ellipse of 3000", rim(3000, 60, 25, 0.7, 0), 0.01},
      {"a washer 0.0004 thick, two rims of 3000", washer(3000, 0.0004), 0.01},
      {"a washer 0.0004 thick, a large tolerance", washer(3000, 0.0004), 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    bool merged = false;
    const std::vector<int> ids = host::hullVertices(c.cloud, c.tolerance, &merged);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_TRUE(merged);
    EXPECT_LT(ids.size(), c.cloud.size() / 6);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    std::vector<double> kept;
    for (int id : ids) kept.insert(kept.end(), c.cloud.begin() + 3 * id, c.cloud.begin() + 3 * id + 3);
    double farthest = 0, nearest = 0;
    testutil::measureReduction(c.cloud, kept, &farthest, &nearest, ids.size());
    EXPECT_LE(farthest, 2 * c.tolerance);
    EXPECT_GT(nearest, c.tolerance);
  }
}

TEST_F(HullTolerance, AThinSlabKeepsBothHalvesOnEveryVertex) {
  // Double rims and washers from half the tolerance thick to three times
  // it: too thick to count as flat past t, too thin for a solid's facets
  // below a few t. Every point within twice the tolerance of the hull kept
  // and every kept vertex farther than the tolerance from the hull of the
  // others, each one measured.
  struct Case {
    std::string id;
    std::vector<double> cloud;
  };
  constexpr double kTol = 0.01;
  std::vector<Case> cases;
  for (double thick : {0.5, 0.75, 1.0, 1.5, 3.0}) {
    const std::string across = std::to_string(thick).substr(0, 4) + "t";
    cases.push_back({"a double rim of 2 x 1000, " + across, rim(2000, 6, 6, 0.4, thick * kTol)});
    cases.push_back({"a washer of 4 x 500, " + across, washer(1000, thick * kTol, 6, 4)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    bool merged = false;
    const std::size_t before = host::qhullRuns();
    const std::vector<int> ids = host::hullVertices(c.cloud, kTol, &merged);
    // A few Qhull runs, never one for each vertex dropped or point joined.
    EXPECT_LE(host::qhullRuns() - before, 16u);
    ASSERT_GE(ids.size(), 4u);
    EXPECT_TRUE(merged);
    EXPECT_LT(ids.size(), c.cloud.size() / 4);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    std::vector<double> kept;
    for (int id : ids) kept.insert(kept.end(), c.cloud.begin() + 3 * id, c.cloud.begin() + 3 * id + 3);
    double farthest = 0, nearest = 0;
    testutil::measureReduction(c.cloud, kept, &farthest, &nearest, ids.size());
    EXPECT_LE(farthest, 2 * kTol);
    EXPECT_GT(nearest, kTol);
  }
}

// A rod 60 long and a few tolerances t across (`wide` and `deep`, in t):
// `count` points spread evenly through it (a quasi-random sequence), the
// rod turned by `turn` about z and then askew about x.
std::vector<double> rod(int count, double t, double wide, double deep, double turn) {
  std::vector<double> xyz;
  for (int k = 0; k < count; ++k) {
    const double u = std::fmod(k * 0.6180339887498949, 1.0), v = std::fmod(k * 0.7548776662466927, 1.0),
                 w = std::fmod(k * 0.5698402909980532, 1.0);
    const double p[3] = {60 * u, wide * t * v, deep * t * w}, g = 0.3490658503988659;
    const double x = p[0] * std::cos(turn) - p[1] * std::sin(turn), y = p[0] * std::sin(turn) + p[1] * std::cos(turn);
    xyz.insert(xyz.end(), {x, y * std::cos(g) - p[2] * std::sin(g), y * std::sin(g) + p[2] * std::cos(g)});
  }
  return xyz;
}

TEST_F(HullTolerance, ALongThinRodKeepsBothHalvesOnEveryVertex) {
  // A rod about 10^4 tolerances long and one or two across: the hull's
  // facets are long thin triangles, against which a vertex's distance from
  // its neighbours is measured, and the thinner rods hold no solid of
  // vertices each farther than the tolerance from the others' hull.
  struct Case {
    const char* id;
    std::vector<double> cloud;
  };
  constexpr double kTol = 0.003;
  const std::vector<Case> cases = {
      {"80 points, 2.4t by 2.2t, turned 60 degrees", rod(80, kTol, 2.4, 2.2, kPi / 3)},
      // Too thin for four vertices each farther than t from the others.
      {"80 points, 1.3t by 1.1t", rod(80, kTol, 1.3, 1.1, 0)},
      {"80 points, 1.7t by 1.1t, turned 60 degrees", rod(80, kTol, 1.7, 1.1, kPi / 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<int> ids = host::hullVertices(c.cloud, kTol, nullptr);
    ASSERT_FALSE(ids.empty());
    std::vector<double> kept;
    for (int id : ids) kept.insert(kept.end(), c.cloud.begin() + 3 * id, c.cloud.begin() + 3 * id + 3);
    double farthest = 0, nearest = 0;
    testutil::measureReduction(c.cloud, kept, &farthest, &nearest, ids.size());
    EXPECT_LE(farthest, 2 * kTol);
    EXPECT_GT(nearest, kTol);
  }
}

TEST_F(HullTolerance, TheSlowMeasureFindsAPointOnAFaceOnTheHull) {
  // A box 20 across, askew and 10^6 from the origin, a grid on each face:
  // every point lies on the hull of its eight corners, within the
  // coordinates' roundoff.
  std::vector<double> box, corners;
  const double c = std::cos(0.7), s = std::sin(0.7);
  auto put = [&](std::vector<double>* out, double x, double y, double z) {
    const double y1 = c * y - s * z, z1 = s * y + c * z, x2 = c * x + s * z1, z2 = -s * x + c * z1;
    out->insert(out->end(), {1e6 + x2, 1e6 + y1, 1e6 + z2});
  };
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j)
      for (int face = 0; face < 6; ++face) {
        const double fixed = face % 2 ? 20 : 0, u = i, v = j;
        if (face < 2) put(&box, fixed, u, v);
        else if (face < 4) put(&box, u, fixed, v);
        else put(&box, u, v, fixed);
      }
  for (int k = 0; k < 8; ++k) put(&corners, k & 1 ? 20 : 0, k & 2 ? 20 : 0, k & 4 ? 20 : 0);
  double farthest = 0, nearest = 0;
  testutil::measureReduction(box, corners, &farthest, &nearest);
  EXPECT_LE(farthest, 1e-6);
  EXPECT_NEAR(nearest, 20 / std::sqrt(3.0), 1e-6);
}

TEST_F(HullTolerance, ASmallPlateWhoseCornersStandWithinTheToleranceGivesOnePoint) {
  // A plate about twice the tolerance across: every point within twice it
  // of its first corner; two corners kept would stand within the tolerance
  // of each other.
  const std::vector<double> plate = {0.012084, 0.007334, -0.005467, 0.002852, 0.009697, -0.008259, 0.006550, 0.012784,
                                     -0.014487, 0.001286, 0.003967, -0.003957, 0.009017, 0.007303, -0.005790};
  bool merged = false;
  const std::vector<int> ids = host::hullVertices(plate, 0.01, &merged);
  EXPECT_EQ(ids, std::vector<int>{0});
  EXPECT_TRUE(merged);
  double farthest = 0, nearest = 0;
  testutil::measureReduction(plate, {plate[0], plate[1], plate[2]}, &farthest, &nearest);
  EXPECT_LE(farthest, 2 * 0.01);
}

TEST_F(HullTolerance, WithoutToleranceFlatAndStraightCloudsGiveTheirCorners) {
  // 200 points along a line askew to the axes, out of order: its two ends.
  std::vector<double> line;
  int first = 0, last = 0;
  for (int i = 0; i < 200; ++i) {
    const int step = i * 37 % 200;
    if (step == 0) first = i;
    if (step == 199) last = i;
    const double s = step * 0.173;
    line.insert(line.end(), {1.5 + 0.3 * s, -2 + 0.7 * s, 4 - 0.2 * s});
  }
  bool merged = false;
  EXPECT_EQ(host::hullVertices(line, 0.0, &merged), (std::vector<int>{std::min(first, last), std::max(first, last)}));
  EXPECT_TRUE(merged);
  // A 20 x 20 grid 1e-9 off flat: every point within the hull's roundoff
  // of the vertices kept, none on the hull of the others.
  std::vector<double> grid;
  Draw d(7);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) grid.insert(grid.end(), {double(i), double(j), d.in(-1e-9, 1e-9)});
  const std::vector<int> ids = host::hullVertices(grid, 0.0, nullptr);
  std::vector<double> kept;
  for (int id : ids) kept.insert(kept.end(), grid.begin() + 3 * id, grid.begin() + 3 * id + 3);
  double farthest = 0, nearest = 0;
  testutil::measureReduction(grid, kept, &farthest, &nearest);
  EXPECT_LE(farthest, 1e-12);
  EXPECT_GT(nearest, 0.0);
}

TEST_F(HullTolerance, APointPastAKnifesEdgeStaysAVertex) {
  // Faces 1 degree apart: the plane of either face runs on past the edge
  // within the tolerance of a point 1 mm beyond it.
  const double h = 50 * std::tan(0.5 * kPi / 180);
  const std::vector<double> knife = {0, 0, 0, 100, 0, 0, 0, -50, h, 100, -50, h, 0, -50, -h, 100, -50, -h,
                                     50, -50, 0, 50, 1.0, 0};
  const std::vector<int> ids = host::hullVertices(knife, 0.01, nullptr);
  EXPECT_NE(std::find(ids.begin(), ids.end(), 7), ids.end());
}

}  // namespace hull_tolerance_test
