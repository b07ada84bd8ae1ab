// Host convex hull service through Qhull's reentrant library. The
// degenerate clouds (a point, a line, a plane) are answered here before
// Qhull sees them, so that every cloud has a defined hull; solid clouds go
// to Qhull, whose facets also give the tolerance test. Compiled alone (not
// in a unity unit): Qhull's headers define short macros.
#include "host/chull.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <tuple>
#include <vector>

#include "host/internal/chull.h"
#include "host/internal/error.h"
#include "host/memory.h"

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

const double pxsfac = 1.0;
const double srfc1 = 0.01;

namespace {

constexpr int kBadHullInput = 660001;

struct V3 {
  double x, y, z;
};
V3 at(const std::vector<double>& xyz, int i) { return {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]}; }
V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(V3 a) { return std::sqrt(dot(a, a)); }
V3 scaled(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// One Qhull run on 3D points; its facets' planes and vertices, released
// with the run.
class QhullRun {
 public:
  explicit QhullRun(std::vector<double>& xyz) {
    errors_ = std::fopen("/dev/null", "w");
    qh_zero(qh_, errors_);
    char flags[] = "qhull Qt";
    ok_ = qh_new_qhull(qh_, 3, static_cast<int>(xyz.size() / 3), xyz.data(), False, flags, nullptr, errors_) == 0;
  }
  ~QhullRun() {
    qh_freeqhull(qh_, !qh_ALL);
    int curlong = 0, totlong = 0;
    qh_memfreeshort(qh_, &curlong, &totlong);
    if (errors_) std::fclose(errors_);
  }
  QhullRun(const QhullRun&) = delete;
  QhullRun& operator=(const QhullRun&) = delete;
  bool ok() const { return ok_; }
  std::vector<int> vertices() {
    std::vector<int> out;
    qhT* qh = qh_;
    for (vertexT* vertex = qh->vertex_list; vertex && vertex->next; vertex = vertex->next)
      out.push_back(qh_pointid(qh, vertex->point));
    std::sort(out.begin(), out.end());
    return out;
  }
  // How far the point lies outside the hull: the largest distance above a
  // facet's plane (negative inside).
  double outside(V3 p) {
    double best = -1e300;
    qhT* qh = qh_;
    for (facetT* facet = qh->facet_list; facet && facet->next; facet = facet->next) {
      const double d = facet->normal[0] * p.x + facet->normal[1] * p.y + facet->normal[2] * p.z + facet->offset;
      best = std::max(best, d);
    }
    return best;
  }
  // Triangles, outward by the facets' normals.
  std::vector<int> triangles() {
    std::vector<int> out;
    qhT* qh = qh_;
    for (facetT* facet = qh->facet_list; facet && facet->next; facet = facet->next) {
      std::vector<int> ids;
      for (int k = 0; k < qh_setsize(qh, facet->vertices); ++k)
        ids.push_back(qh_pointid(qh, static_cast<vertexT*>(facet->vertices->e[k].p)->point));
      if (ids.size() != 3) continue;
      const V3 n = {facet->normal[0], facet->normal[1], facet->normal[2]};
      const double* p0 = qh_point(qh, ids[0]);
      const double* p1 = qh_point(qh, ids[1]);
      const double* p2 = qh_point(qh, ids[2]);
      const V3 a = {p0[0], p0[1], p0[2]}, b = {p1[0], p1[1], p1[2]}, c = {p2[0], p2[1], p2[2]};
      if (dot(cross(sub(b, a), sub(c, a)), n) < 0) std::swap(ids[1], ids[2]);
      out.insert(out.end(), ids.begin(), ids.end());
    }
    return out;
  }

 private:
  qhT qhStorage_;
  qhT* qh_ = &qhStorage_;
  FILE* errors_ = nullptr;
  bool ok_ = false;
};

// The points that stand for the cloud: each point within the tolerance of
// an earlier one is left out. A grid of the tolerance's size finds the
// neighbours; with no tolerance, equal points.
std::vector<int> representatives(const std::vector<double>& xyz, double tol, bool* merged) {
  const int n = static_cast<int>(xyz.size() / 3);
  std::vector<int> kept;
  const double cell = tol > 0 ? tol : 1.0;
  struct CellHash {
    std::size_t operator()(const std::tuple<long long, long long, long long>& c) const {
      const auto [x, y, z] = c;
      return static_cast<std::size_t>(x * 73856093LL ^ y * 19349663LL ^ z * 83492791LL);
    }
  };
  std::unordered_map<std::tuple<long long, long long, long long>, std::vector<int>, CellHash> grid;
  grid.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const V3 p = at(xyz, i);
    const long long gx = static_cast<long long>(std::floor(p.x / cell));
    const long long gy = static_cast<long long>(std::floor(p.y / cell));
    const long long gz = static_cast<long long>(std::floor(p.z / cell));
    bool near = false;
    for (long long dx = -1; dx <= 1 && !near; ++dx)
      for (long long dy = -1; dy <= 1 && !near; ++dy)
        for (long long dz = -1; dz <= 1 && !near; ++dz) {
          auto it = grid.find({gx + dx, gy + dy, gz + dz});
          if (it == grid.end()) continue;
          for (int j : it->second)
            if (norm(sub(at(xyz, j), p)) <= tol) {
              near = true;
              break;
            }
        }
    if (near) {
      *merged = true;
      continue;
    }
    grid[{gx, gy, gz}].push_back(i);
    kept.push_back(i);
  }
  return kept;
}

// The farthest of `ids` from p0 by `distance`; its index in `ids`.
template <typename F>
std::size_t farthest(const std::vector<int>& ids, F distance, double* best) {
  std::size_t at_ = 0;
  *best = -1;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const double d = distance(ids[k]);
    if (d > *best) {
      *best = d;
      at_ = k;
    }
  }
  return at_;
}

// The hull of coplanar points in the plane through p0 with the axes u, w:
// a polygon by the monotone chain (points on an edge are no vertex), then
// each vertex within the tolerance of the chord of its neighbours dropped.
std::vector<int> planeHull(const std::vector<double>& xyz, const std::vector<int>& ids, V3 p0, V3 u, V3 w,
                           double tol, bool* merged) {
  struct P2 {
    double u, w;
    int id;
  };
  std::vector<P2> pts;
  for (int id : ids) {
    const V3 d = sub(at(xyz, id), p0);
    pts.push_back({dot(d, u), dot(d, w), id});
  }
  std::sort(pts.begin(), pts.end(), [](const P2& a, const P2& b) {
    return a.u < b.u || (a.u == b.u && (a.w < b.w || (a.w == b.w && a.id < b.id)));
  });
  auto turn = [](const P2& o, const P2& a, const P2& b) {
    return (a.u - o.u) * (b.w - o.w) - (a.w - o.w) * (b.u - o.u);
  };
  std::vector<P2> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  // Drop, in input order, each vertex whose distance outside the chord of
  // its two neighbours is within the tolerance.
  for (bool dropped = true; dropped && hull.size() > 3;) {
    dropped = false;
    std::size_t pick = hull.size();
    for (std::size_t i = 0; i < hull.size(); ++i) {
      const P2& a = hull[(i + hull.size() - 1) % hull.size()];
      const P2& b = hull[(i + 1) % hull.size()];
      const double len = std::hypot(b.u - a.u, b.w - a.w);
      if (len <= 0) continue;
      const double out = turn(a, b, hull[i]) / len;  // negative: outside (the polygon turns left)
      if (-out <= tol && (pick == hull.size() || hull[i].id < hull[pick].id)) pick = i;
    }
    if (pick < hull.size()) {
      hull.erase(hull.begin() + static_cast<long>(pick));
      *merged = true;
      dropped = true;
    }
  }
  std::vector<int> out;
  for (const P2& p : hull) out.push_back(p.id);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<double> coordinatesOf(const std::vector<double>& xyz, const std::vector<int>& ids) {
  std::vector<double> out;
  for (int id : ids) out.insert(out.end(), xyz.begin() + 3 * id, xyz.begin() + 3 * id + 3);
  return out;
}

}  // namespace

namespace host {

std::vector<int> hullVertices(const std::vector<double>& xyz, double tolerance, bool* merged) {
  bool mergedHere = false;
  const double tol = tolerance > 0 ? tolerance : 0.0;
  std::vector<int> ids = representatives(xyz, tol, &mergedHere);
  if (merged) *merged = mergedHere;
  if (ids.size() <= 1) return ids;
  const V3 p0 = at(xyz, ids[0]);
  double d = 0;
  const std::size_t ia = farthest(ids, [&](int id) { return norm(sub(at(xyz, id), p0)); }, &d);
  const V3 u = scaled(sub(at(xyz, ids[ia]), p0), 1.0 / d);
  auto offLine = [&](int id) {
    const V3 r = sub(at(xyz, id), p0);
    return norm(sub(r, scaled(u, dot(r, u))));
  };
  const std::size_t ib = farthest(ids, offLine, &d);
  if (d <= tol) {
    // A line: its two extremes, the first in input order where they tie.
    std::size_t lo = 0, hi = 0;
    for (std::size_t k = 1; k < ids.size(); ++k) {
      const double t = dot(sub(at(xyz, ids[k]), p0), u);
      if (t < dot(sub(at(xyz, ids[lo]), p0), u)) lo = k;
      if (t > dot(sub(at(xyz, ids[hi]), p0), u)) hi = k;
    }
    if (merged) *merged = mergedHere || ids.size() > 2;
    std::vector<int> out = {ids[lo], ids[hi]};
    std::sort(out.begin(), out.end());
    return out;
  }
  const V3 rb = sub(at(xyz, ids[ib]), p0);
  V3 n = cross(u, rb);
  n = scaled(n, 1.0 / norm(n));
  const V3 w = cross(n, u);
  double thick = 0;
  farthest(ids, [&](int id) { return std::fabs(dot(sub(at(xyz, id), p0), n)); }, &thick);
  if (thick > tol) {
    std::vector<double> cloud = coordinatesOf(xyz, ids);
    std::vector<int> verts;
    {
      QhullRun run(cloud);
      if (run.ok())
        for (int local : run.vertices()) verts.push_back(ids[static_cast<std::size_t>(local)]);
    }
    if (!verts.empty()) {
      // Drop, in input order, each vertex that lies within the tolerance of
      // the hull of the vertices kept besides it.
      if (tol > 0) {
        std::vector<int> kept = verts;
        for (int v : verts) {
          std::vector<int> others;
          for (int k : kept)
            if (k != v) others.push_back(k);
          if (others.size() < 4) break;
          std::vector<double> rest = coordinatesOf(xyz, others);
          QhullRun run(rest);
          if (!run.ok()) continue;
          if (run.outside(at(xyz, v)) <= tol) {
            kept = others;
            mergedHere = true;
          }
        }
        verts = kept;
      }
      if (merged) *merged = mergedHere;
      return verts;
    }
  }
  std::vector<int> out = planeHull(xyz, ids, p0, u, w, tol, &mergedHere);
  if (merged) *merged = mergedHere;
  return out;
}

std::vector<int> hullTriangles(const std::vector<double>& xyz) {
  if (xyz.size() < 12) return {};
  std::vector<double> cloud = xyz;
  QhullRun run(cloud);
  if (!run.ok()) return {};
  return run.triangles();
}

}  // namespace host

int CHULL_convex_hull(const CHULL_hull_s* input, CHULL_hull_s* output) {
  output->n_points = 0;
  output->points = nullptr;
  output->merged = false;
  if (int rc = host::fault("CHULL_convex_hull", true)) return rc;
  if (!input || input->n_points < 0 || (input->n_points > 0 && !input->points)) return kBadHullInput;
  output->mode = input->mode;
  output->tolerance = input->tolerance;
  output->reserved = input->reserved;
  const std::vector<double> xyz(input->points, input->points + 3 * static_cast<std::size_t>(input->n_points));
  bool merged = false;
  const std::vector<int> ids = host::hullVertices(xyz, input->tolerance, &merged);
  output->merged = merged;
  if (ids.empty()) return 0;
  output->points = static_cast<double*>(SM_alloc(ids.size() * 3 * sizeof(double)));
  for (std::size_t k = 0; k < ids.size(); ++k)
    for (int c = 0; c < 3; ++c) output->points[3 * k + c] = xyz[3 * static_cast<std::size_t>(ids[k]) + c];
  output->n_points = static_cast<int>(ids.size());
  return 0;
}

void CHULL_free_hull(CHULL_hull_s* hull) {
  if (!hull) return;
  SM_free(hull->points);
  hull->points = nullptr;
  hull->n_points = 0;
}
