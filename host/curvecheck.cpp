// Host curve checks on the session's curves and faces, computed on their
// polylines with the distance tolerance.
#include "host/internal/curvecheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/lists.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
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

// ---------------------------------------------------------------------------
// The windshield sheet and its shade band check

namespace host {

using Point2 = WindshieldSheet::Point2;

WindshieldSheet::Point2 WindshieldSheet::toPlane(const geom::Vec3& p) const {
  const geom::Vec3 d = geom::sub(p, origin);
  return {geom::dot(d, u), geom::dot(d, v)};
}

geom::Vec3 WindshieldSheet::fromPlane(const Point2& q) const {
  return geom::add(origin, geom::add(geom::scale(u, q[0]), geom::scale(v, q[1])));
}

double segmentDistance(const Point2& q, const WindshieldSheet::Edge& e) {
  const double ex = e.b[0] - e.a[0], ey = e.b[1] - e.a[1];
  const double len2 = ex * ex + ey * ey;
  double t = len2 > 0 ? ((q[0] - e.a[0]) * ex + (q[1] - e.a[1]) * ey) / len2 : 0.0;
  t = std::min(1.0, std::max(0.0, t));
  return std::hypot(e.a[0] + t * ex - q[0], e.a[1] + t * ey - q[1]);
}

bool WindshieldSheet::contains(const Point2& q, double tolerance) const {
  // Inside a face, or within the tolerance of a face's boundary. The
  // crossing test goes first: it settles most points of a grid over the
  // glass, and only a point no face holds has its distances measured.
  for (const std::vector<Point2>& face : faces) {
    bool inside = false;
    const std::size_t n = face.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Point2& a = face[i];
      const Point2& b = face[j];
      if ((a[1] > q[1]) != (b[1] > q[1]) && q[0] < (b[0] - a[0]) * (q[1] - a[1]) / (b[1] - a[1]) + a[0])
        inside = !inside;
    }
    if (inside) return true;
  }
  for (const std::vector<Point2>& face : faces) {
    const std::size_t n = face.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
      if (segmentDistance(q, {face[i], face[j]}) <= tolerance) return true;
  }
  return false;
}

double WindshieldSheet::outerDistance(const Point2& q) const {
  double nearest = HUGE_VAL;
  for (const Edge& e : outer) nearest = std::min(nearest, segmentDistance(q, e));
  return nearest;
}

void WindshieldSheet::bounds(Point2* low, Point2* high) const {
  *low = {HUGE_VAL, HUGE_VAL};
  *high = {-HUGE_VAL, -HUGE_VAL};
  for (const std::vector<Point2>& face : faces)
    for (const Point2& p : face)
      for (int k = 0; k < 2; ++k) {
        (*low)[k] = std::min((*low)[k], p[k]);
        (*high)[k] = std::max((*high)[k], p[k]);
      }
}

bool windshieldSheet(int count, const tag_t* objects, double tolerance, WindshieldSheet* sheet) {
  *sheet = WindshieldSheet();
  std::vector<geom::Polyline> boundaries;
  auto take = [&](const Entity* e) {
    if (!e || !e->alive || e->type != kTypeSolid || e->subtype != kSolidFace) return;
    geom::Polyline boundary = geom::polylineOf(*e);
    if (boundary.size() >= 3) boundaries.push_back(std::move(boundary));
  };
  for (int i = 0; i < count && objects; ++i) {
    const Entity* e = findObject(objects[i]);
    if (e && e->alive && e->type == kTypeSolid && e->subtype == kSolidBody) {
      for (tag_t face : e->children) take(findObject(face));
    } else {
      take(e);
    }
  }
  if (boundaries.empty()) return false;
  // The mean plane: the faces' summed Newell normals, through the mean of
  // their boundary points.
  geom::Vec3 n{0, 0, 0}, c{0, 0, 0};
  std::size_t points = 0;
  for (const geom::Polyline& b : boundaries)
    for (std::size_t i = 0; i < b.size(); ++i) {
      const geom::Vec3& p = b[i];
      const geom::Vec3& q = b[(i + 1) % b.size()];
      n = geom::add(n, {(p[1] - q[1]) * (p[2] + q[2]), (p[2] - q[2]) * (p[0] + q[0]), (p[0] - q[0]) * (p[1] + q[1])});
      c = geom::add(c, p);
      ++points;
    }
  const double length = geom::norm(n);
  if (!(length > 1e-12)) return false;
  sheet->normal = geom::scale(n, 1.0 / length);
  sheet->origin = geom::scale(c, 1.0 / static_cast<double>(points));
  sheet->u = geom::normalAcross(sheet->normal);
  sheet->v = geom::cross(sheet->normal, sheet->u);
  for (const geom::Polyline& b : boundaries) {
    sheet->faces.emplace_back();
    for (const geom::Vec3& p : b) sheet->faces.back().push_back(sheet->toPlane(p));
  }
  // The pieces the faces join into through shared edges, and the edges no
  // second face shares.
  auto sameEdge = [&](const geom::Vec3& a, const geom::Vec3& b, const geom::Vec3& c2, const geom::Vec3& d) {
    return (curvecheck::distanceOf(a, c2) <= tolerance && curvecheck::distanceOf(b, d) <= tolerance) ||
           (curvecheck::distanceOf(a, d) <= tolerance && curvecheck::distanceOf(b, c2) <= tolerance);
  };
  std::vector<std::size_t> piece(boundaries.size());
  std::iota(piece.begin(), piece.end(), 0);
  auto root = [&](std::size_t i) {
    while (piece[i] != i) i = piece[i];
    return i;
  };
  for (std::size_t f = 0; f < boundaries.size(); ++f) {
    const geom::Polyline& b = boundaries[f];
    for (std::size_t i = 0; i < b.size(); ++i) {
      const geom::Vec3& a = b[i];
      const geom::Vec3& z = b[(i + 1) % b.size()];
      bool shared = false;
      for (std::size_t g = 0; g < boundaries.size(); ++g) {
        if (g == f) continue;
        const geom::Polyline& o = boundaries[g];
        for (std::size_t j = 0; j < o.size(); ++j)
          if (sameEdge(a, z, o[j], o[(j + 1) % o.size()])) {
            shared = true;
            piece[root(f)] = root(g);
          }
      }
      if (!shared) sheet->outer.push_back({sheet->toPlane(a), sheet->toPlane(z)});
    }
  }
  for (std::size_t f = 1; f < boundaries.size(); ++f)
    if (root(f) != root(0)) sheet->sewn = false;
  return true;
}

}  // namespace host

namespace shadeband {

using host::WindshieldSheet;
using Point2 = WindshieldSheet::Point2;
using Edge = WindshieldSheet::Edge;

// The codes of the check, by the step that failed.
enum { kPassed = 0, kSeveralLoops = 1, kNotSewn = 2, kNoProjection = 3, kNoTrim = 4, kNoOffset = 5 };

// Whether a point lies inside a set of segments by the even-odd rule (a
// ray along +u crosses them an odd number of times); the segments need not
// be in order.
bool insideSegments(const std::vector<Edge>& edges, const Point2& q) {
  bool inside = false;
  for (const Edge& e : edges)
    if ((e.a[1] > q[1]) != (e.b[1] > q[1]) &&
        q[0] < (e.b[0] - e.a[0]) * (q[1] - e.a[1]) / (e.b[1] - e.a[1]) + e.a[0])
      inside = !inside;
  return inside;
}

double nearest(const std::vector<Edge>& edges, const Point2& q) {
  double d = HUGE_VAL;
  for (const Edge& e : edges) d = std::min(d, host::segmentDistance(q, e));
  return d;
}

// The shade band curves in the sheet's plane: the segments of their
// polylines, the points along them (vertices and points between), and
// their chains' free ends (an end no other curve end meets) in space.
struct Band {
  std::vector<Edge> edges;
  std::vector<host::geom::Vec3> samples;
  std::vector<host::geom::Vec3> freeEnds;
  int loops = 0, chains = 0;
};

// The band of the curves with a polyline of some length; curves of a point
// give no band geometry.
Band bandOf(const WindshieldSheet& sheet, int count, const tag_t* curves, double tolerance) {
  Band band;
  std::vector<curvecheck::Segment> ends;
  constexpr int kBetween = 8;
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::findObject(curves[i]);
    const host::geom::Polyline line = host::geom::polylineOf(*e);
    if (line.size() < 2 || !(host::geom::length(line) > tolerance)) continue;
    ends.push_back({line.front(), line.back()});
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      band.edges.push_back({sheet.toPlane(line[k]), sheet.toPlane(line[k + 1])});
      for (int s = 0; s < kBetween; ++s)
        band.samples.push_back(host::geom::add(
            line[k], host::geom::scale(host::geom::sub(line[k + 1], line[k]), static_cast<double>(s) / kBetween)));
    }
    band.samples.push_back(line.back());
  }
  if (ends.empty()) return band;
  curvecheck::countLoops(ends, tolerance, &band.loops, &band.chains);
  for (std::size_t i = 0; i < ends.size(); ++i)
    for (const host::geom::Vec3& end : {ends[i].a, ends[i].b}) {
      int met = 0;
      for (std::size_t j = 0; j < ends.size(); ++j)
        for (const host::geom::Vec3& other : {ends[j].a, ends[j].b})
          if (curvecheck::distanceOf(end, other) <= tolerance) ++met;
      // The end meets itself; a closed curve's two ends meet each other.
      if (met == 1) band.freeEnds.push_back(end);
    }
  return band;
}

// Whether offsetting the effective boundary by `offset` into the region
// the user keeps in view stays on the windshield: the boundary's edges
// (the sheet's outer edges without band, else the band's) are moved at
// their middles, square to them, into that region; each point moved must
// lie in the region and `offset` from every edge that bounds it, else the
// offset curves leave the face or fold up. An open band's edges whose
// middle lies nearer than `offset` to one of its ends are left out: their
// offset meets the border and is trimmed there.
bool offsetHolds(const WindshieldSheet& sheet, const Band& band, double offset, double tolerance) {
  const bool withBand = !band.edges.empty();
  const bool open = withBand && band.loops == 0;
  std::vector<Edge> boundary = withBand ? band.edges : sheet.outer;
  // An open band splits the windshield by its chain extended beyond the
  // border at both ends; the region in view is the larger side.
  std::vector<Edge> split = band.edges;
  Point2 low, high;
  sheet.bounds(&low, &high);
  const double size = std::hypot(high[0] - low[0], high[1] - low[1]);
  if (open && band.freeEnds.size() == 2) {
    for (const host::geom::Vec3& end : band.freeEnds) {
      const Point2 e = sheet.toPlane(end);
      // The chain's edge at this end, and its direction away from it.
      const Edge* at = nullptr;
      bool fromA = true;
      for (const Edge& edge : band.edges) {
        if (std::hypot(edge.a[0] - e[0], edge.a[1] - e[1]) <= tolerance) {
          at = &edge;
          fromA = true;
        } else if (std::hypot(edge.b[0] - e[0], edge.b[1] - e[1]) <= tolerance) {
          at = &edge;
          fromA = false;
        }
      }
      if (!at) continue;
      const Point2 inner = fromA ? at->b : at->a;
      double dx = e[0] - inner[0], dy = e[1] - inner[1];
      const double l = std::hypot(dx, dy);
      if (!(l > 0)) continue;
      dx /= l, dy /= l;
      split.push_back({e, {e[0] + 10 * size * dx, e[1] + 10 * size * dy}});
    }
  }
  bool keptSide = false;
  if (open) {
    constexpr int kGrid = 40;
    int sides[2] = {0, 0};
    for (int i = 0; i <= kGrid; ++i)
      for (int j = 0; j <= kGrid; ++j) {
        const Point2 q = {low[0] + (high[0] - low[0]) * i / kGrid, low[1] + (high[1] - low[1]) * j / kGrid};
        if (sheet.contains(q, tolerance)) ++sides[insideSegments(split, q) ? 1 : 0];
      }
    keptSide = sides[1] > sides[0];
  }
  auto inView = [&](const Point2& q) {
    if (!sheet.contains(q, tolerance)) return false;
    if (!withBand) return true;
    if (!open) return insideSegments(band.edges, q);
    return insideSegments(split, q) == keptSide;
  };
  const double step = std::max(10 * tolerance, 1e-6 * size);
  for (const Edge& e : boundary) {
    const Point2 m = {(e.a[0] + e.b[0]) / 2, (e.a[1] + e.b[1]) / 2};
    bool nearEnd = false;
    for (const host::geom::Vec3& end : band.freeEnds) {
      const Point2 e2 = sheet.toPlane(end);
      nearEnd = nearEnd || std::hypot(m[0] - e2[0], m[1] - e2[1]) < offset;
    }
    if (open && nearEnd) continue;
    double nx = -(e.b[1] - e.a[1]), ny = e.b[0] - e.a[0];
    const double l = std::hypot(nx, ny);
    if (!(l > 0)) continue;
    nx /= l, ny /= l;
    if (!inView({m[0] + step * nx, m[1] + step * ny})) {
      nx = -nx, ny = -ny;
      if (!inView({m[0] + step * nx, m[1] + step * ny})) continue;
    }
    const Point2 q = {m[0] + offset * nx, m[1] + offset * ny};
    if (!inView(q) || nearest(boundary, q) < offset - tolerance) return false;
  }
  return true;
}

}  // namespace shadeband

int HK_ZR_WS_check_serigrafia_status(int count, const tag_t* windshields, int curveCount, const tag_t* curves,
                                     double offset) {
  using namespace shadeband;
  if (int rc = host::fault("HK_ZR_WS_check_serigrafia_status", true)) return rc;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_WS_check_serigrafia_status"))
    if (answer->is_number_integer()) return answer->get<int>();
  auto live = [](tag_t t) {
    const host::Entity* e = host::findObject(t);
    return e && e->alive;
  };
  if (count <= 0 || !windshields) return kNotSewn;
  for (int i = 0; i < count; ++i)
    if (!live(windshields[i])) return kNotSewn;
  for (int i = 0; i < curveCount; ++i)
    if (!curves || !live(curves[i])) return kNoProjection;
  const double tolerance = TOLER_ask_distance_tol();
  WindshieldSheet sheet;
  // A windshield without geometry to judge: only the offset's sign counts.
  if (!host::windshieldSheet(count, windshields, tolerance, &sheet)) return offset < 0.0 ? kNoOffset : kPassed;
  if (!sheet.sewn) return kNotSewn;
  const Band band = bandOf(sheet, curveCount, curves, tolerance);
  if (band.chains > 1) return kSeveralLoops;
  for (const host::geom::Vec3& p : band.samples)
    if (!sheet.contains(sheet.toPlane(p), tolerance)) return kNoProjection;
  if (band.chains == 1 && band.loops == 0)
    for (const host::geom::Vec3& end : band.freeEnds)
      if (sheet.outerDistance(sheet.toPlane(end)) > tolerance) return kNoTrim;
  if (offset < 0.0) return kNoOffset;
  if (offset > tolerance && !offsetHolds(sheet, band, offset, tolerance)) return kNoOffset;
  return kPassed;
}
