// The distance from a point to the convex hull of points, measured the slow
// way (the hull's triangles from a hull of the points, then the nearest
// triangle; where the points span no volume, every triangle of three of
// them), for tests of every suite that check a hull against its
// definition.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/internal/chull.h"

namespace testutil {

struct P3 {
  double x, y, z;
};
inline P3 sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline P3 cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline P3 pointAt(const std::vector<double>& xyz, std::size_t i) { return {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]}; }

// The distance from p to the triangle abc (the nearest point by its
// regions: a vertex, an edge, the face); abb is the segment ab.
inline double triangleDistance(P3 p, P3 a, P3 b, P3 c) {
  const P3 ab = sub(b, a), ac = sub(c, a), ap = sub(p, a);
  auto length = [](P3 v) { return std::sqrt(dot(v, v)); };
  auto along = [&](P3 from, P3 to) {
    const P3 d = sub(to, from);
    const double len2 = dot(d, d);
    double t = len2 > 0 ? dot(sub(p, from), d) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return length(sub(p, {from.x + t * d.x, from.y + t * d.y, from.z + t * d.z}));
  };
  const P3 n = cross(ab, ac);
  const double n2 = dot(n, n);
  if (n2 > 0) {
    // Inside the face's prism: the distance to its plane.
    const double u = dot(cross(sub(b, p), sub(c, p)), n) / n2;
    const double v = dot(cross(sub(c, p), sub(a, p)), n) / n2;
    const double w = 1 - u - v;
    if (u >= 0 && v >= 0 && w >= 0) return std::fabs(dot(ap, n)) / std::sqrt(n2);
  }
  return std::min({along(a, b), along(b, c), along(c, a)});
}

// How far p lies outside the hull whose triangles `t` index `xyz`: 0
// inside, else its distance to the nearest triangle.
inline double outsideTriangles(P3 p, const std::vector<double>& xyz, const std::vector<int>& t) {
  bool inside = true;
  double nearest = 1e300;
  for (std::size_t k = 0; k < t.size(); k += 3) {
    const P3 a = pointAt(xyz, static_cast<std::size_t>(t[k])), b = pointAt(xyz, static_cast<std::size_t>(t[k + 1])),
             c = pointAt(xyz, static_cast<std::size_t>(t[k + 2]));
    const P3 n = cross(sub(b, a), sub(c, a));
    if (dot(sub(p, a), n) > 1e-12 * std::sqrt(dot(n, n))) inside = false;
    nearest = std::min(nearest, triangleDistance(p, a, b, c));
  }
  return inside ? 0 : nearest;
}

// The distance from p to the hull of `pts` whose triangles are `t`
// (host::hullTriangles of the points): 0 inside, else its distance to the
// nearest triangle; where the points span no volume (no triangles), the
// least distance to a triangle of any three of them (the hull is their
// union).
inline double hullDistance(P3 p, const std::vector<double>& pts, const std::vector<int>& t) {
  if (!t.empty()) return outsideTriangles(p, pts, t);
  const std::size_t n = pts.size() / 3;
  if (n == 1) return std::sqrt(dot(sub(p, pointAt(pts, 0)), sub(p, pointAt(pts, 0))));
  double best = 1e300;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      best = std::min(best, triangleDistance(p, pointAt(pts, i), pointAt(pts, j), pointAt(pts, j)));
      for (std::size_t k = j + 1; k < n; ++k)
        best = std::min(best, triangleDistance(p, pointAt(pts, i), pointAt(pts, j), pointAt(pts, k)));
    }
  return best;
}

// Both halves of a reduction's answer measured the slow way: the farthest
// any point of `cloud` lies outside the hull of `kept`, and the least
// distance of a kept point from the hull of the others (of at most 12 kept
// points spread over them: a hull of the others each costs a Qhull run).
inline void measureReduction(const std::vector<double>& cloud, const std::vector<double>& kept, double* farthest,
                             double* nearest) {
  const std::vector<int> triangles = host::hullTriangles(kept);
  *farthest = 0;
  for (std::size_t i = 0; i < cloud.size() / 3; ++i)
    *farthest = std::max(*farthest, hullDistance(pointAt(cloud, i), kept, triangles));
  *nearest = 1e300;
  if (kept.size() < 6) return;
  const std::size_t count = kept.size() / 3, stride = (count + 11) / 12;
  for (std::size_t k = 0; k < count; k += stride) {
    std::vector<double> others = kept;
    others.erase(others.begin() + static_cast<long>(3 * k), others.begin() + static_cast<long>(3 * k + 3));
    *nearest = std::min(*nearest, hullDistance(pointAt(kept, k), others, host::hullTriangles(others)));
  }
}

}  // namespace testutil
