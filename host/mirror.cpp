// Host mirror checks, computed on the session's planar faces and curves
// where this host's geometry allows, with session overrides.
#include "host/mirror.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "host/curvecheck.h"
#include "host/error.h"
#include "host/select.h"
#include "host/session.h"
#include "host/standins.h"

namespace mirrorcheck {

constexpr int kCannotJudge = 0;

// The place of the point on one face, or kCannotJudge.
int placeOn(tag_t face, const double point[3], double tolerance) {
  int place = host::kOffFace;
  if (int rc = host::placeOnPlanarFace(face, point, tolerance, &place)) return rc == 630010 ? -1 : kCannotJudge;
  return place;
}

}  // namespace mirrorcheck

int HK_ZR_MC_check_prime_location(const double prime[3], tag_t sheet) {
  if (host::fault("HK_ZR_MC_check_prime_location", true)) return host::kOffFace;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MC_check_prime_location"))
    if (answer->is_number_integer()) return answer->get<int>();
  const host::Entity* e = host::findObject(sheet);
  if (!e) return host::kOffFace;
  const double tolerance = TOLER_ask_distance_tol();
  if (!(e->type == host::kTypeSolid && e->subtype == host::kSolidBody))
    return mirrorcheck::placeOn(sheet, prime, tolerance);
  if (e->children.empty()) return mirrorcheck::kCannotJudge;
  bool onPerimeter = false;
  for (tag_t face : e->children) {
    const int place = mirrorcheck::placeOn(face, prime, tolerance);
    if (place == host::kInsideFace || place == mirrorcheck::kCannotJudge) return place;
    onPerimeter = onPerimeter || place == host::kOnFaceBoundary;
  }
  return onPerimeter ? host::kOnFaceBoundary : host::kOffFace;
}

int HK_ZR_MC_check_curves_edges_loop(int count, const tag_t* curves) {
  if (host::fault("HK_ZR_MC_check_curves_edges_loop", true)) return 0;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MC_check_curves_edges_loop"))
    if (answer->is_boolean()) return answer->get<bool>() ? 1 : 0;
  if (count <= 0 || !curves) return 0;
  int loops = 0, chains = 0;
  if (host::curveLoops(count, curves, TOLER_ask_distance_tol(), &loops, &chains)) return 0;
  return loops == 1 && chains == 1 ? 1 : 0;
}

int HK_ZR_MC_check_convex_value(tag_t sheet, double radius, double* calculated, bool* agree) {
  if (int rc = host::fault("HK_ZR_MC_check_convex_value", true)) return rc;
  if (!host::findObject(sheet)) return 630010;
  double sheetRadius = radius;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MC_check_convex_value"))
    if (answer->is_number()) sheetRadius = answer->get<double>();
  *calculated = sheetRadius;
  *agree = std::fabs(sheetRadius - radius) <= TOLER_ask_distance_tol();
  return 0;
}
