// Tests of the host's convex hull service: the extreme vertices of point
// sets with known answers (a cube with points inside and on its faces,
// fewer than four points, collinear and coplanar sets, duplicates) and the
// tolerance, which drops vertices that lie within it of the hull of the
// others; the record's contract and its fault point.
#include "host/chull.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/chull.h"
#include "host/internal/error.h"
#include "host_test_util.h"

namespace chull_test {

using Points = std::vector<std::vector<double>>;

// The hull through the interface: the vertices it gives, in its order.
Points hullOf(const Points& points, double tolerance, bool* merged = nullptr) {
  // Points are flattened into x, y, z triples, the layout the record's points array expects;
  // in.points points into flat, which lives until the call returns.
  std::vector<double> flat;
  for (const auto& p : points) flat.insert(flat.end(), p.begin(), p.end());
  CHULL_hull_s in;
  in.tolerance = tolerance;
  in.n_points = static_cast<int>(points.size());
  in.points = flat.data();
  CHULL_hull_s out;
  EXPECT_EQ(CHULL_convex_hull(&in, &out), 0);
  Points result;
  for (int i = 0; i < out.n_points; ++i)
    result.push_back({out.points[3 * i], out.points[3 * i + 1], out.points[3 * i + 2]});
  // merged is written only when the caller asks for it.
  if (merged) *merged = out.merged;
  CHULL_free_hull(&out);
  // Freeing resets the record, so points is null and n_points is 0 afterwards.
  EXPECT_EQ(out.points, nullptr);
  EXPECT_EQ(out.n_points, 0);
  return result;
}

Points cube(double size) {
  Points c;
  // Bits 0, 1 and 2 of i choose x, y and z; for example, i = 5 gives (size, 0, size), so the
  // corners always come out in this fixed order.
  for (int i = 0; i < 8; ++i) c.push_back({(i & 1) * size, ((i >> 1) & 1) * size, ((i >> 2) & 1) * size});
  return c;
}

struct HullCase {
  const char* id;
  Points points;
  double tolerance;
  Points expected;  // in input order
};

class HullTable : public hosttest::FreshPartTest {};

TEST_F(HullTable, TheExtremeVerticesOfKnownSetsInInputOrder) {
  // The interior point comes first and the duplicate last. The expected hull is cube(10) in its
  // own order, so dropped points leave no gaps and the duplicate yields to the earlier corner.
  Points cubeInside = {{5, 5, 5}};
  for (const auto& p : cube(10)) cubeInside.push_back(p);
  cubeInside.push_back({5, 5, 0});  // on a face
  cubeInside.push_back({0, 5, 0});  // on an edge
  cubeInside.push_back({2, 3, 4});
  cubeInside.push_back({10, 10, 10});  // a duplicate of a corner
  Points cubeBulge = cube(10);
  cubeBulge.push_back({5, 5, 10.005});  // above the top face, within 0.01
  Points cubeBump = cube(10);
  cubeBump.push_back({5, 5, 10.5});  // above the top face, beyond 0.01
  // The tolerance drops near points: the second of two points 0.001 apart, (2, 0.001, 0) just off
  // the x axis, a corner 0.004 beyond the square's edge and a bulge 0.005 above the cube all lie
  // within 0.01. With tolerance 0 the bulge stays, and a bump of 0.5 stays either way.
  const std::vector<HullCase> cases = {
      {"none", {}, 0.01, {}},
      {"one point", {{1, 2, 3}}, 0.01, {{1, 2, 3}}},
      {"two points", {{0, 0, 0}, {3, 4, 0}}, 0.01, {{0, 0, 0}, {3, 4, 0}}},
      {"the same point twice", {{1, 1, 1}, {1, 1, 1.001}}, 0.01, {{1, 1, 1}}},
      {"three points, a triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0.01, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
      {"three points on a line", {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}}, 0.01, {{0, 0, 0}, {2, 2, 2}}},
      {"collinear, the extremes", {{0, 0, 0}, {5, 0, 0}, {-3, 0, 0}, {2, 0.001, 0}}, 0.01, {{5, 0, 0}, {-3, 0, 0}}},
      {"coplanar, a square with its centre and an edge point",
       {{0, 0, 2}, {4, 0, 2}, {2, 2, 2}, {4, 4, 2}, {0, 4, 2}, {2, 0, 2}},
       0.01,
       {{0, 0, 2}, {4, 0, 2}, {4, 4, 2}, {0, 4, 2}}},
      {"coplanar, a corner cut less than the tolerance",
       {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2.0, 4.004, 0}, {0, 4, 0}},
       0.01,
       {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}},
      {"a cube with points inside, on a face, on an edge and a duplicate", cubeInside, 0.01, cube(10)},
      {"a bulge within the tolerance is dropped", cubeBulge, 0.01, cube(10)},
      {"a bulge without tolerance stays", cubeBulge, 0.0, [] {
         Points p = cube(10);
         p.push_back({5, 5, 10.005});
         return p;
       }()},
      {"a bump beyond the tolerance stays", cubeBump, 0.01, [] {
         Points p = cube(10);
         p.push_back({5, 5, 10.5});
         return p;
       }()},
      {"a tetrahedron", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0.01,
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
  };
  for (const HullCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(hullOf(c.points, c.tolerance), c.expected);
  }
}

TEST_F(HullTable, TheRecordTellsWhenTheToleranceMergedOrDroppedAPoint) {
  bool merged = true;
  // A plain cube loses no point, so merged is cleared even though it started true.
  hullOf(cube(10), 0.01, &merged);
  EXPECT_FALSE(merged);
  Points bulge = cube(10);
  bulge.push_back({5, 5, 10.005});
  hullOf(bulge, 0.01, &merged);
  EXPECT_TRUE(merged);
}

TEST_F(HullTable, TheToleranceIsTheProductOfTheModellingTolerances) {
  // The product of these two tolerances equals the 0.01 used in the tables above.
  EXPECT_DOUBLE_EQ(pxsfac * srfc1, 0.01);
}

TEST_F(HullTable, BadInputAndAFaultGiveAnEmptyHull) {
  CHULL_hull_s in;
  in.n_points = 3;
  CHULL_hull_s out;
  // A record of three points whose points field was never set returns a nonzero code and leaves
  // out empty.
  EXPECT_EQ(CHULL_convex_hull(&in, &out), 660001);
  EXPECT_EQ(out.n_points, 0);
  std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  in.points = xyz.data();
  in.n_points = 4;
  // The armed fault makes the next call return the armed code, 4711 here, while still leaving out
  // empty.
  host::armFault({"CHULL_convex_hull", 4711});
  EXPECT_EQ(CHULL_convex_hull(&in, &out), 4711);
  EXPECT_EQ(out.n_points, 0);
  EXPECT_EQ(out.points, nullptr);
}

TEST_F(HullTable, TheTrianglesOfASolidCloudFaceOutwards) {
  std::vector<double> xyz;
  // Shifting each coordinate by 1 makes the size-2 cube span -1 to 1 around the origin.
  for (const auto& p : cube(2))
    for (double v : p) xyz.push_back(v - 1);  // centred on the origin
  const std::vector<int> triangles = host::hullTriangles(xyz);
  // Six faces, split into two triangles each, give 12 triangles of 3 indices.
  ASSERT_EQ(triangles.size(), 36u);  // twelve triangles
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    const double* a = &xyz[3 * triangles[t]];
    const double* b = &xyz[3 * triangles[t + 1]];
    const double* c = &xyz[3 * triangles[t + 2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // The origin lies inside, so an outward normal at vertex a points the same way as a itself and
    // their dot product is positive; an inward-facing triangle would make it negative.
    EXPECT_GT(n[0] * a[0] + n[1] * a[1] + n[2] * a[2], 0) << "triangle " << t / 3;
  }
  // Four points in the plane z = 0 enclose no volume, so no triangles are returned.
  EXPECT_TRUE(host::hullTriangles({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}).empty());  // flat
}

}  // namespace chull_test
