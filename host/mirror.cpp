// Host mirror checks, computed on the session's planar faces and curves
// where this host's geometry allows, with session overrides.
#include "host/mirror.h"

#include <cmath>
#include <numeric>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/curvecheck.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/select.h"

namespace mirrorcheck {

constexpr int kCannotJudge = 0;

// The place of the point on one face, or kCannotJudge.
int placeOn(tag_t face, const double point[3], double tolerance) {
  int place = host::kOffFace;
  // A 630010 failure of the face test answers -1, and any other failure answers kCannotJudge (0),
  // which callers accept; on success the place the test wrote is returned.
  if (int rc = host::placeOnPlanarFace(face, point, tolerance, &place)) return rc == 630010 ? -1 : kCannotJudge;
  return place;
}

// Whether two boundary segments are one edge: their ends coincide, in
// either direction, within the tolerance.
bool sameEdge(const host::geom::Vec3& a0, const host::geom::Vec3& a1, const host::geom::Vec3& b0,
              const host::geom::Vec3& b1, double tolerance) {
  using host::geom::norm;
  using host::geom::sub;
  // Both pairings are tried, so a segment matches the same segment walked the other way: (A,B)
  // against (B,A) passes through the second clause.
  return (norm(sub(a0, b0)) <= tolerance && norm(sub(a1, b1)) <= tolerance) ||
         (norm(sub(a0, b1)) <= tolerance && norm(sub(a1, b0)) <= tolerance);
}

// Whether two closed boundaries share an edge.
bool shareEdge(const host::geom::Polyline& a, const host::geom::Polyline& b, double tolerance) {
  // Each boundary is taken as closed: segment i runs from point i to point (i + 1) modulo the
  // size, so the last point joins the first, and every segment of a is tried against every segment
  // of b.
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j)
      if (sameEdge(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()], tolerance)) return true;
  return false;
}

}  // namespace mirrorcheck

int HK_ZR_MC_check_prime_location(const double prime[3], tag_t sheet) {
  if (host::fault("HK_ZR_MC_check_prime_location", true)) return host::kOffFace;
  // Only an integer override answers; an override of any other kind falls through to the computed
  // answer.
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MC_check_prime_location"))
    if (answer->is_number_integer()) return answer->get<int>();
  const host::Entity* e = host::viewObject(sheet);
  if (!e) return host::kOffFace;
  const double tolerance = TOLER_ask_distance_tol();
  // Anything other than a solid of subtype kSolidBody is judged directly as one planar face.
  if (!(e->type == host::kTypeSolid && e->subtype == host::kSolidBody))
    return mirrorcheck::placeOn(sheet, prime, tolerance);
  if (e->children.empty()) return mirrorcheck::kCannotJudge;
  bool onPerimeter = false;
  for (tag_t face : e->children) {
    const int place = mirrorcheck::placeOn(face, prime, tolerance);
    // The loop stops at the first face that holds the point inside or cannot be judged, so face
    // order matters: an unjudgeable face ahead of the face that holds the point answers 0.
    if (place == host::kInsideFace || place == mirrorcheck::kCannotJudge) return place;
    onPerimeter = onPerimeter || place == host::kOnFaceBoundary;
  }
  // Perimeter wins only after every face has said off or boundary, which is how an edge shared by
  // two faces counts as perimeter.
  return onPerimeter ? host::kOnFaceBoundary : host::kOffFace;
}

int HK_ZR_MC_check_curves_edges_loop(int count, const tag_t* curves) {
  if (host::fault("HK_ZR_MC_check_curves_edges_loop", true)) return 0;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MC_check_curves_edges_loop"))
    if (answer->is_boolean()) return answer->get<bool>() ? 1 : 0;
  if (count <= 0 || !curves) return 0;
  int loops = 0, chains = 0;
  // A failure of the loop count answers 0, the same as an open chain.
  if (host::curveLoops(count, curves, TOLER_ask_distance_tol(), &loops, &chains)) return 0;
  // Both counts must be exactly 1; any other pair of counts answers 0.
  return loops == 1 && chains == 1 ? 1 : 0;
}

int HK_ZR_MC_check_convex_value(tag_t sheet, double radius, double* calculated, bool* agree) {
  if (int rc = host::fault("HK_ZR_MC_check_convex_value", true)) return rc;
  // The object test comes before the override, so an override cannot rescue a tag that is no
  // object, and both outputs stay untouched on either failure.
  if (!host::viewObject(sheet)) return 630010;
  double sheetRadius = radius;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MC_check_convex_value"))
    if (answer->is_number()) sheetRadius = answer->get<double>();
  *calculated = sheetRadius;
  *agree = std::fabs(sheetRadius - radius) <= TOLER_ask_distance_tol();
  return 0;
}

bool HK_ZR_MC_check_backlite(int count, const tag_t* faces) {
  if (host::fault("HK_ZR_MC_check_backlite", true)) return false;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MC_check_backlite"))
    if (answer->is_boolean()) return answer->get<bool>();
  if (count <= 0 || !faces) return false;
  std::vector<host::geom::Polyline> boundaries;
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::viewObject(faces[i]);
    if (!e) return false;
    boundaries.push_back(host::geom::polylineOf(*e));
    // This returns at once, so the faces after it are never looked up, and a later tag that is no
    // object no longer answers false.
    if (boundaries.back().size() < 3) return true;  // no boundary to judge by
  }
  // The faces joined through shared edges, as one set per piece.
  const double tolerance = TOLER_ask_distance_tol();
  // piece[i] links face i towards its set's representative; every face starts as its own set.
  std::vector<std::size_t> piece(boundaries.size());
  std::iota(piece.begin(), piece.end(), 0);
  auto root = [&](std::size_t i) {
    while (piece[i] != i) i = piece[i];
    return i;
  };
  for (std::size_t i = 0; i < boundaries.size(); ++i)
    for (std::size_t j = i + 1; j < boundaries.size(); ++j)
      if (mirrorcheck::shareEdge(boundaries[i], boundaries[j], tolerance)) piece[root(i)] = root(j);
  // One piece means every face reaches face 0's root; a single face always passes.
  for (std::size_t i = 1; i < boundaries.size(); ++i)
    if (root(i) != root(0)) return false;
  return true;
}
