// Host curve checks on the session's curves and faces, computed on their
// polylines with the distance tolerance.
#include "host/curvecheck.h"

#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "host/error.h"
#include "host/geometry.h"
#include "host/select.h"
#include "host/session.h"

namespace curvecheck {

using host::geom::Vec3;
constexpr int kNoObject = 630010;

struct Segment {
  Vec3 a, b;
};

double distanceOf(const Vec3& p, const Vec3& q) {
  const Vec3 d = host::geom::sub(p, q);
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// The chains and closed loops that segments form when ends within the
// tolerance are one joint.
void countLoops(const std::vector<Segment>& segments, double tolerance, int* loops, int* chains) {
  std::vector<Vec3> joints;
  auto jointOf = [&](const Vec3& p) {
    for (std::size_t i = 0; i < joints.size(); ++i)
      if (distanceOf(joints[i], p) <= tolerance) return static_cast<int>(i);
    joints.push_back(p);
    return static_cast<int>(joints.size() - 1);
  };
  std::vector<std::pair<int, int>> ends;
  for (const Segment& s : segments) ends.push_back({jointOf(s.a), jointOf(s.b)});
  std::vector<int> parent(joints.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int j) {
    while (parent[static_cast<std::size_t>(j)] != j) j = parent[static_cast<std::size_t>(j)];
    return j;
  };
  std::vector<int> degree(joints.size(), 0);
  for (const auto& e : ends) {
    ++degree[static_cast<std::size_t>(e.first)];
    ++degree[static_cast<std::size_t>(e.second)];
    parent[static_cast<std::size_t>(find(e.first))] = find(e.second);
  }
  std::map<int, bool> closed;
  for (const auto& e : ends) closed.emplace(find(e.first), true);
  for (std::size_t j = 0; j < joints.size(); ++j)
    if (degree[j] != 2 && closed.count(find(static_cast<int>(j)))) closed[find(static_cast<int>(j))] = false;
  *chains = static_cast<int>(closed.size());
  *loops = 0;
  for (const auto& c : closed) *loops += c.second ? 1 : 0;
}

}  // namespace curvecheck

using curvecheck::Segment;
using curvecheck::Vec3;
using curvecheck::countLoops;
using curvecheck::distanceOf;

int HK_ZR_CURVE_make_loop_curve_from_array(int count, const tag_t* curves, double tolerance, int* loops,
                                           int* chains) {
  if (int rc = host::fault("HK_ZR_CURVE_make_loop_curve_from_array", true)) return rc;
  std::vector<Segment> segments;
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::findObject(curves[i]);
    if (!e) return curvecheck::kNoObject;
    const host::geom::Polyline line = host::geom::polylineOf(*e);
    segments.push_back({line.front(), line.back()});
  }
  countLoops(segments, tolerance, loops, chains);
  return 0;
}

int HK_ZR_get_loop_edges(int count, const tag_t* faces, int, int* edges) {
  if (int rc = host::fault("HK_ZR_get_loop_edges", true)) return rc;
  const double tolerance = TOLER_ask_distance_tol();
  std::vector<Segment> all;
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::findObject(faces[i]);
    if (!e) return curvecheck::kNoObject;
    const host::geom::Polyline boundary = host::geom::polylineOf(*e);
    for (std::size_t k = 0; k < boundary.size(); ++k)
      all.push_back({boundary[k], boundary[(k + 1) % boundary.size()]});
  }
  auto same = [&](const Segment& s, const Segment& t) {
    return (distanceOf(s.a, t.a) <= tolerance && distanceOf(s.b, t.b) <= tolerance) ||
           (distanceOf(s.a, t.b) <= tolerance && distanceOf(s.b, t.a) <= tolerance);
  };
  std::vector<Segment> outer;
  for (std::size_t i = 0; i < all.size(); ++i) {
    bool shared = false;
    for (std::size_t j = 0; j < all.size() && !shared; ++j) shared = i != j && same(all[i], all[j]);
    if (!shared) outer.push_back(all[i]);
  }
  *edges = static_cast<int>(outer.size());
  int loops = 0, chains = 0;
  countLoops(outer, tolerance, &loops, &chains);
  return loops == 1 && chains == 1 ? 0 : 1;
}
