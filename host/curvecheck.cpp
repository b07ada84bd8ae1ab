// Host curve checks on the session's curves and faces, computed on their
// polylines with the distance tolerance.
#include "host/internal/curvecheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/lists.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/select.h"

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

// The segments from each curve's first point to its last; 0, or 630010 for
// a tag that is no object.
int curveEnds(int count, const tag_t* curves, std::vector<Segment>* segments) {
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::viewObject(curves[i]);
    if (!e) return kNoObject;
    const host::geom::Polyline line = host::geom::polylineOf(*e);
    segments->push_back({line.front(), line.back()});
  }
  return 0;
}

// A planar face: a point of its plane, the unit normal, two unit axes in the
// plane, and its boundary in those axes.
struct PlanarFace {
  Vec3 origin{}, normal{}, u{}, v{};
  std::vector<std::array<double, 2>> boundary;
};

// The plane of a boundary (Newell's normal through the centroid); false
// when it has no area or a point lies off it by more than the tolerance.
bool planarFace(const host::geom::Polyline& points, double tolerance, PlanarFace* face) {
  using namespace host::geom;
  Vec3 n{0, 0, 0}, c{0, 0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3& p = points[i];
    const Vec3& q = points[(i + 1) % points.size()];
    n = add(n, {(p[1] - q[1]) * (p[2] + q[2]), (p[2] - q[2]) * (p[0] + q[0]), (p[0] - q[0]) * (p[1] + q[1])});
    c = add(c, p);
  }
  const double length = norm(n);
  if (!(length > 1e-12)) return false;
  face->normal = scale(n, 1.0 / length);
  face->origin = scale(c, 1.0 / static_cast<double>(points.size()));
  for (const Vec3& p : points)
    if (std::fabs(dot(sub(p, face->origin), face->normal)) > tolerance) return false;
  face->u = normalAcross(face->normal);
  face->v = cross(face->normal, face->u);
  for (const Vec3& p : points) {
    const Vec3 d = sub(p, face->origin);
    face->boundary.push_back({dot(d, face->u), dot(d, face->v)});
  }
  return true;
}

// Where a point lies in the plane of the face, by its axes: inside the
// boundary (even-odd rule), within the tolerance of the boundary, or
// outside.
enum class InPlane { kInside, kOnBoundary, kOutside };
InPlane placeInPlane(const PlanarFace& face, double x, double y, double tolerance) {
  bool inside = false;
  const std::size_t n = face.boundary.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto& a = face.boundary[i];
    const auto& b = face.boundary[j];
    if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    const double len2 = ex * ex + ey * ey;
    double t = len2 > 0 ? ((x - a[0]) * ex + (y - a[1]) * ey) / len2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    const double dx = a[0] + t * ex - x, dy = a[1] + t * ey - y;
    if (std::sqrt(dx * dx + dy * dy) <= tolerance) return InPlane::kOnBoundary;
  }
  return inside ? InPlane::kInside : InPlane::kOutside;
}

// Whether a point lies on the face: near its plane, and inside its boundary
// or near it.
bool onFace(const PlanarFace& face, const Vec3& p, double tolerance) {
  using namespace host::geom;
  const Vec3 d = sub(p, face.origin);
  if (std::fabs(dot(d, face.normal)) > tolerance) return false;
  return placeInPlane(face, dot(d, face.u), dot(d, face.v), tolerance) != InPlane::kOutside;
}

}  // namespace curvecheck

using curvecheck::Segment;
using curvecheck::Vec3;
using curvecheck::countLoops;
using curvecheck::curveEnds;
using curvecheck::distanceOf;

int HK_ZR_CURVE_make_loop_curve_from_array(int count, const tag_t* curves, double tolerance, int* loops,
                                           int* chains) {
  if (int rc = host::fault("HK_ZR_CURVE_make_loop_curve_from_array", true)) return rc;
  std::vector<Segment> segments;
  if (int rc = curveEnds(count, curves, &segments)) return rc;
  countLoops(segments, tolerance, loops, chains);
  return 0;
}

int HK_ZR_CURVE_ask_curve_chain_status(HK_list_p curves, double tolerance, int* status) {
  *status = HK_ZR_CHAIN_OPEN;
  if (int rc = host::fault("HK_ZR_CURVE_ask_curve_chain_status", true)) return rc;
  if (!curves) return 630001;
  std::vector<Segment> segments;
  const std::vector<tag_t>& items = host::listItems(curves);
  if (int rc = curveEnds(static_cast<int>(items.size()), items.data(), &segments)) return rc;
  int loops = 0, chains = 0;
  countLoops(segments, tolerance, &loops, &chains);
  if (chains > 0 && loops == chains) *status = chains == 1 ? HK_ZR_CHAIN_CLOSED_LOOP : HK_ZR_CHAIN_CLOSED_LOOPS;
  return 0;
}

int HK_ZR_ipv_is_curve_on_face(tag_t curve, tag_t face, bool* on) {
  if (int rc = host::fault("HK_ZR_ipv_is_curve_on_face", true)) return rc;
  const host::Entity* c = host::viewObject(curve);
  const host::Entity* f = host::viewObject(face);
  if (!c || !f) return curvecheck::kNoObject;
  const host::geom::Polyline boundary = host::geom::polylineOf(*f);
  if (f->type != host::kTypeSolid || f->subtype != host::kSolidFace || boundary.size() < 3) return 630001;
  const double tolerance = TOLER_ask_distance_tol();
  curvecheck::PlanarFace plane;
  if (!curvecheck::planarFace(boundary, tolerance, &plane)) return 630011;
  // Points along each segment as well as its ends, so that a segment that
  // leaves a face whose boundary is not convex is seen.
  constexpr int kSteps = 8;
  const host::geom::Polyline line = host::geom::polylineOf(*c);
  bool all = true;
  for (std::size_t i = 0; i < line.size() && all; ++i) {
    all = curvecheck::onFace(plane, line[i], tolerance);
    if (i + 1 == line.size()) break;
    for (int s = 1; s < kSteps && all; ++s) {
      const double t = static_cast<double>(s) / kSteps;
      all = curvecheck::onFace(plane, host::geom::add(line[i], host::geom::scale(host::geom::sub(line[i + 1], line[i]), t)),
                               tolerance);
    }
  }
  *on = all;
  return 0;
}

namespace curvecheck {

// The segments of the faces' boundaries that no second face shares; 630010
// for a tag that is no object.
int outerEdges(int count, const tag_t* faces, double tolerance, std::vector<Segment>* outer) {
  std::vector<Segment> all;
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::viewObject(faces[i]);
    if (!e) return kNoObject;
    const host::geom::Polyline boundary = host::geom::polylineOf(*e);
    for (std::size_t k = 0; k < boundary.size(); ++k)
      all.push_back({boundary[k], boundary[(k + 1) % boundary.size()]});
  }
  auto same = [&](const Segment& s, const Segment& t) {
    return (distanceOf(s.a, t.a) <= tolerance && distanceOf(s.b, t.b) <= tolerance) ||
           (distanceOf(s.a, t.b) <= tolerance && distanceOf(s.b, t.a) <= tolerance);
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    bool shared = false;
    for (std::size_t j = 0; j < all.size() && !shared; ++j) shared = i != j && same(all[i], all[j]);
    if (!shared) outer->push_back(all[i]);
  }
  return 0;
}

}  // namespace curvecheck

int HK_ZR_get_loop_edges(int count, const tag_t* faces, int, int* edges) {
  if (int rc = host::fault("HK_ZR_get_loop_edges", true)) return rc;
  const double tolerance = TOLER_ask_distance_tol();
  std::vector<Segment> outer;
  if (int rc = curvecheck::outerEdges(count, faces, tolerance, &outer)) return rc;
  *edges = static_cast<int>(outer.size());
  int loops = 0, chains = 0;
  countLoops(outer, tolerance, &loops, &chains);
  return loops == 1 && chains == 1 ? 0 : 1;
}

int HK_MODL_ask_body_type(tag_t body, int* type) {
  if (int rc = host::fault("HK_MODL_ask_body_type", true)) return rc;
  const host::Entity* e = host::viewObject(body);
  if (!e || e->type != host::kTypeSolid || e->subtype != host::kSolidBody) return 630001;
  std::vector<Segment> outer;
  if (int rc = curvecheck::outerEdges(static_cast<int>(e->children.size()), e->children.data(),
                                      TOLER_ask_distance_tol(), &outer))
    return rc;
  *type = outer.empty() ? HK_MODL_SOLID_BODY : HK_MODL_SHEET_BODY;
  return 0;
}

namespace host {

int curveLoops(int count, const tag_t* curves, double tolerance, int* loops, int* chains) {
  std::vector<Segment> segments;
  if (int rc = curveEnds(count, curves, &segments)) return rc;
  countLoops(segments, tolerance, loops, chains);
  return 0;
}

int placeOnPlanarFace(tag_t face, const double point[3], double tolerance, int* place) {
  const Entity* f = viewObject(face);
  if (!f) return curvecheck::kNoObject;
  const geom::Polyline boundary = geom::polylineOf(*f);
  if (f->type != kTypeSolid || f->subtype != kSolidFace || boundary.size() < 3) return 630001;
  curvecheck::PlanarFace plane;
  if (!curvecheck::planarFace(boundary, tolerance, &plane)) return 630011;
  const Vec3 d = geom::sub({point[0], point[1], point[2]}, plane.origin);
  if (std::fabs(geom::dot(d, plane.normal)) > tolerance) {
    *place = kOffFace;
    return 0;
  }
  switch (curvecheck::placeInPlane(plane, geom::dot(d, plane.u), geom::dot(d, plane.v), tolerance)) {
    case curvecheck::InPlane::kInside: *place = kInsideFace; break;
    case curvecheck::InPlane::kOnBoundary: *place = kOnFaceBoundary; break;
    case curvecheck::InPlane::kOutside: *place = kOffFace; break;
  }
  return 0;
}

}  // namespace host

int ZR_EVT_check_curve_begin_Y_axis(tag_t curve) {
  if (int rc = host::fault("ZR_EVT_check_curve_begin_Y_axis", true)) return rc;
  const host::Entity* e = host::viewObject(curve);
  if (!e) return 630001;
  const host::geom::Polyline points = host::geom::polylineOf(*e);
  if (points.empty()) return 630001;
  return std::fabs(points.front()[0]) <= 1e-6 ? 0 : 1;
}

int ZR_EVT_check_curve_intersect_Y_axis(tag_t curve, int* count, double** points) {
  *count = 0;
  *points = nullptr;
  if (int rc = host::fault("ZR_EVT_check_curve_intersect_Y_axis", true)) return rc;
  const host::Entity* e = host::viewObject(curve);
  if (!e) return 630010;
  const host::geom::Polyline line = host::geom::polylineOf(*e);
  std::vector<double> found;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const host::geom::Vec3 &a = line[i], &b = line[i + 1];
    if (a[0] == 0.0 && b[0] == 0.0) {
      found.insert(found.end(), a.begin(), a.end());
      found.insert(found.end(), b.begin(), b.end());
    } else if ((a[0] <= 0.0 && b[0] >= 0.0) || (a[0] >= 0.0 && b[0] <= 0.0)) {
      const double t = a[0] / (a[0] - b[0]);
      for (int k = 0; k < 3; ++k) found.push_back(k == 0 ? 0.0 : a[k] + t * (b[k] - a[k]));
    }
  }
  if (found.empty()) return 0;
  *count = static_cast<int>(found.size() / 3);
  *points = static_cast<double*>(SM_alloc(found.size() * sizeof(double)));
  std::copy(found.begin(), found.end(), *points);
  return 0;
}
