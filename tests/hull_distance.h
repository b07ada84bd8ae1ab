// The distance from a point to the convex hull of points, measured the slow
// way (the hull's triangles from a hull of the points, then the nearest
// triangle; where the points span no volume, the triangles of a fan over
// their polygon in their plane), for tests of every suite that check a hull
// against its definition.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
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
// inside, else its distance to the nearest triangle (the point of a convex
// hull nearest one outside lies on its boundary), not only those it
// stands above: a point on a face can stand above the face's plane by
// roundoff, above another triangle of the face and not its own.
inline double outsideTriangles(P3 p, const std::vector<double>& xyz, const std::vector<int>& t) {
  // Each triangle's height of p over its plane; a triangle lies no nearer
  // than that, which spares measuring most of them.
  std::vector<double> height(t.size() / 3);
  bool inside = true;
  std::size_t highest = 0;
  for (std::size_t k = 0; k < t.size(); k += 3) {
    const P3 a = pointAt(xyz, static_cast<std::size_t>(t[k])), b = pointAt(xyz, static_cast<std::size_t>(t[k + 1])),
             c = pointAt(xyz, static_cast<std::size_t>(t[k + 2]));
    const P3 n = cross(sub(b, a), sub(c, a));
    const double length = std::sqrt(dot(n, n));
    const double h = dot(sub(p, a), n);
    if (h > 1e-12 * length) inside = false;
    height[k / 3] = length > 0 ? h / length : 0.0;
    if (height[k / 3] > height[highest]) highest = k / 3;
  }
  if (inside) return 0;
  auto distance = [&](std::size_t f) {
    return triangleDistance(p, pointAt(xyz, static_cast<std::size_t>(t[3 * f])),
                            pointAt(xyz, static_cast<std::size_t>(t[3 * f + 1])),
                            pointAt(xyz, static_cast<std::size_t>(t[3 * f + 2])));
  };
  double nearest = distance(highest);
  for (std::size_t f = 0; f < height.size(); ++f)
    if (std::fabs(height[f]) < nearest) nearest = std::min(nearest, distance(f));
  return nearest;
}

// The triangles of a fan over the hull of points that span no volume, in
// their own plane (from the first point, the farthest from it and the
// farthest from the line between them): the polygon by the monotone chain,
// each triangle from its first vertex. A segment where the points lie on a
// line (one triangle with a repeated point), the point where they are one.
inline std::vector<int> flatFan(const std::vector<double>& pts) {
  const std::size_t n = pts.size() / 3;
  if (n == 0) return {};
  const P3 o = pointAt(pts, 0);
  auto length = [](P3 v) { return std::sqrt(dot(v, v)); };
  std::size_t a = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (length(sub(pointAt(pts, i), o)) > length(sub(pointAt(pts, a), o))) a = i;
  if (a == 0) return {0, 0, 0};
  const P3 ua = sub(pointAt(pts, a), o);
  std::size_t b = 0;
  double off = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const double d = length(cross(ua, sub(pointAt(pts, i), o)));
    if (d > off) {
      off = d;
      b = i;
    }
  }
  if (b == 0) {
    // A line: its extremes along ua.
    std::size_t lo = 0, hi = 0;
    for (std::size_t i = 1; i < n; ++i) {
      if (dot(sub(pointAt(pts, i), o), ua) < dot(sub(pointAt(pts, lo), o), ua)) lo = i;
      if (dot(sub(pointAt(pts, i), o), ua) > dot(sub(pointAt(pts, hi), o), ua)) hi = i;
    }
    return {static_cast<int>(lo), static_cast<int>(hi), static_cast<int>(hi)};
  }
  const P3 nrm = cross(ua, sub(pointAt(pts, b), o));
  const P3 ub = cross(nrm, ua);
  struct Q {
    double x, y;
    int i;
  };
  std::vector<Q> q;
  for (std::size_t i = 0; i < n; ++i) {
    const P3 r = sub(pointAt(pts, i), o);
    q.push_back({dot(r, ua), dot(r, ub), static_cast<int>(i)});
  }
  std::sort(q.begin(), q.end(), [](const Q& l, const Q& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
  auto turn = [](const Q& p0, const Q& p1, const Q& p2) {
    return (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  };
  std::vector<Q> h(2 * q.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    while (k >= 2 && turn(h[k - 2], h[k - 1], q[i]) <= 0) --k;
    h[k++] = q[i];
  }
  for (std::size_t i = q.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && turn(h[k - 2], h[k - 1], q[i - 1]) <= 0) --k;
    h[k++] = q[i - 1];
  }
  h.resize(k - 1);
  std::vector<int> fan;
  for (std::size_t i = 1; i + 1 < h.size(); ++i) fan.insert(fan.end(), {h[0].i, h[i].i, h[i + 1].i});
  if (fan.empty()) fan = {h[0].i, h.back().i, h.back().i};
  return fan;
}

// The hull of points the slow way: its triangles from a hull of the
// points, or, where the points span no volume, the fan over their polygon.
struct SlowHull {
  std::vector<double> pts;
  std::vector<int> triangles;
  bool flat = false;
  explicit SlowHull(std::vector<double> points) : pts(std::move(points)), triangles(host::hullTriangles(pts)) {
    if (triangles.empty()) {
      flat = true;
      triangles = flatFan(pts);
    }
  }
  // The distance from p to the hull: 0 inside, else its distance to the
  // nearest triangle; for a flat hull, its distance to the polygon.
  double distance(P3 p) const {
    if (!flat) return outsideTriangles(p, pts, triangles);
    double best = 1e300;
    for (std::size_t k = 0; k < triangles.size(); k += 3)
      best = std::min(best, triangleDistance(p, pointAt(pts, static_cast<std::size_t>(triangles[k])),
                                             pointAt(pts, static_cast<std::size_t>(triangles[k + 1])),
                                             pointAt(pts, static_cast<std::size_t>(triangles[k + 2]))));
    return best;
  }
};

// Both halves of a reduction's answer measured the slow way: the farthest
// any point of `cloud` lies outside the hull of `kept`, and the least
// distance of a kept point from the hull of the others (of at most
// `checked` kept points spread over them: a hull of the others each costs
// a Qhull run).
inline void measureReduction(const std::vector<double>& cloud, const std::vector<double>& kept, double* farthest,
                             double* nearest, std::size_t checked = 12) {
  const SlowHull hull(kept);
  *farthest = 0;
  for (std::size_t i = 0; i < cloud.size() / 3; ++i) *farthest = std::max(*farthest, hull.distance(pointAt(cloud, i)));
  *nearest = 1e300;
  if (kept.size() < 6) return;
  const std::size_t count = kept.size() / 3, stride = (count + checked - 1) / checked;
  for (std::size_t k = 0; k < count; k += stride) {
    std::vector<double> others = kept;
    others.erase(others.begin() + static_cast<long>(3 * k), others.begin() + static_cast<long>(3 * k + 3));
    *nearest = std::min(*nearest, SlowHull(std::move(others)).distance(pointAt(kept, k)));
  }
}

}  // namespace testutil
