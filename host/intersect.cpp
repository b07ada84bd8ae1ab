// Host intersection of a body with a plane.
#include "host/intersect.h"

#include <cmath>
#include <vector>

#include "host/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace {

using host::geom::Vec3;

// Two points closer than this count as one: it drops cuts that shrink to a point and decides when
// two segments join end to end.
constexpr double kJoin = 1e-6;

bool samePoint(const Vec3& a, const Vec3& b) { return host::geom::norm(host::geom::sub(a, b)) <= kJoin; }

// The segments where the plane cuts a face's boundary polygon.
void cutFace(const host::Entity& face, const Vec3& origin, const Vec3& normal, std::vector<std::pair<Vec3, Vec3>>* out) {
  std::vector<Vec3> poly;
  // The face's data holds its boundary as flat x, y, z triples; a trailing partial triple is
  // ignored, and fewer than three vertices make no polygon to cut.
  for (std::size_t i = 0; i + 2 < face.data.size(); i += 3) poly.push_back({face.data[i], face.data[i + 1], face.data[i + 2]});
  if (poly.size() < 3) return;
  std::vector<Vec3> crossings;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec3& a = poly[i];
    const Vec3& b = poly[(i + 1) % poly.size()];
    const double da = host::geom::dot(host::geom::sub(a, origin), normal);
    const double db = host::geom::dot(host::geom::sub(b, origin), normal);
    // A vertex exactly on the plane (distance 0) counts as on the positive side, so an edge that
    // only touches the plane at a vertex is not counted as crossing.
    if ((da < 0.0 && db >= 0.0) || (da >= 0.0 && db < 0.0)) {
      // The crossing lies where the signed distance reaches zero: da = -1, db = 3 gives t = 0.25,
      // a quarter of the way from a to b.
      const double t = da / (da - db);
      crossings.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
    }
  }
  // Crossings are paired in boundary order (first with second, third with fourth); an odd last
  // crossing is dropped.
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
    if (!samePoint(crossings[i], crossings[i + 1])) out->push_back({crossings[i], crossings[i + 1]});
}

}  // namespace

// Outputs are reset before anything can fail, so every early return leaves a zero count and a null
// list.
int HK_MODL_intersect_objects(tag_t body, tag_t plane, double, int* count, HK_MODL_intersect_result_s** results) {
  *count = 0;
  *results = nullptr;
  if (int rc = host::fault("HK_MODL_intersect_objects", true)) return rc;
  const host::Entity* b = host::viewObject(body);
  const host::Entity* p = host::viewObject(plane);
  if (!b || b->type != host::kTypeSolid || b->subtype != host::kSolidBody) return 630001;
  if (!p || p->type != host::kTypePlane || p->data.size() != 3) return 630001;
  // The normal is not normalised here: the crossing test needs only the sign, and t is a ratio in
  // which the scale cancels.
  const Vec3 origin{p->pos[0], p->pos[1], p->pos[2]}, normal{p->data[0], p->data[1], p->data[2]};
  std::vector<std::pair<Vec3, Vec3>> segments;
  for (tag_t f : b->children)
    if (const host::Entity* face = host::viewObject(f)) cutFace(*face, origin, normal, &segments);
  // Chains: each starts with the first unused segment and grows at both
  // ends while a segment joins it.
  std::vector<bool> used(segments.size(), false);
  std::vector<std::vector<Vec3>> chains;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (used[s]) continue;
    used[s] = true;
    std::vector<Vec3> chain{segments[s].first, segments[s].second};
    // Each pass tries every unused segment at both ends, turning it round when needed; passes
    // repeat until one adds nothing. Segments (A,B), (B,C), (C,A) give A, B, C, A, so a closed
    // loop repeats its first point.
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t k = 0; k < segments.size(); ++k) {
        if (used[k]) continue;
        const auto& [a, c] = segments[k];
        if (samePoint(chain.back(), a)) chain.push_back(c);
        else if (samePoint(chain.back(), c)) chain.push_back(a);
        else if (samePoint(chain.front(), c)) chain.insert(chain.begin(), a);
        else if (samePoint(chain.front(), a)) chain.insert(chain.begin(), c);
        else continue;
        used[k] = grown = true;
      }
    }
    chains.push_back(chain);
  }
  // No cut is a success with nothing returned.
  if (chains.empty()) {
    host::record({{"intersect", 0}});
    return 0;
  }
  // A cut computed past what a number holds makes no curve.
  for (const std::vector<Vec3>& chain : chains)
    if (!host::geom::finite(chain)) return host::kNotFiniteCoordinate;
  *results = static_cast<HK_MODL_intersect_result_s*>(SM_alloc(chains.size() * sizeof(HK_MODL_intersect_result_s)));
  for (const std::vector<Vec3>& chain : chains) {
    host::Entity curve;
    curve.type = ZR_TYPE_CURVE;
    // The curve sits at its first point and keeps every chain point, in order, as flat triples; it
    // goes into the work part.
    for (int k = 0; k < 3; ++k) curve.pos[k] = chain[0][k];
    for (const Vec3& q : chain) curve.data.insert(curve.data.end(), q.begin(), q.end());
    (*results)[*count] = {2, host::addObject(host::session().model.workPart, curve)};
    ++*count;
  }
  host::record({{"intersect", *count}});
  return 0;
}

int HK_MODL_intersect_curve_plane(tag_t curve, tag_t plane, double tolerance, int* count, double** points) {
  *count = 0;
  *points = nullptr;
  if (int rc = host::fault("HK_MODL_intersect_curve_plane", true)) return rc;
  const host::Entity* c = host::viewObject(curve);
  const host::Entity* p = host::viewObject(plane);
  if (!c || !p || p->type != host::kTypePlane || p->data.size() != 3) return 630001;
  const Vec3 origin{p->pos[0], p->pos[1], p->pos[2]};
  Vec3 normal{p->data[0], p->data[1], p->data[2]};
  // The normal is normalised so that side() gives true distances and `tolerance` compares in
  // length units; a zero normal is refused.
  const double n = host::geom::norm(normal);
  if (n <= 0) return 630001;
  for (double& v : normal) v /= n;
  const host::geom::Polyline poly = host::geom::polylineOf(*c);
  std::vector<Vec3> found;
  auto side = [&](const Vec3& q) { return host::geom::dot(host::geom::sub(q, origin), normal); };
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const double d = side(poly[i]);
    // A vertex within tolerance is taken as it is; a segment crosses only when its ends lie beyond
    // tolerance on opposite sides, so the two tests never report the same hit twice.
    if (std::fabs(d) <= tolerance) found.push_back(poly[i]);
    // The last vertex has no next one.
    if (i + 1 >= poly.size()) break;
    const double e = side(poly[i + 1]);
    if ((d < -tolerance && e > tolerance) || (d > tolerance && e < -tolerance)) {
      // d = -2, e = 6 gives t = 0.25.
      const double t = d / (d - e);
      const Vec3& a = poly[i];
      const Vec3& b = poly[i + 1];
      found.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
    }
  }
  if (found.empty()) return 0;
  *points = static_cast<double*>(SM_alloc(sizeof(double) * 3 * found.size()));
  for (std::size_t i = 0; i < found.size(); ++i)
    for (int k = 0; k < 3; ++k) (*points)[3 * i + static_cast<std::size_t>(k)] = found[i][static_cast<std::size_t>(k)];
  *count = static_cast<int>(found.size());
  return 0;
}
