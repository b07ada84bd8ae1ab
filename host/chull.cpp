// Host convex hull service through Qhull's reentrant library. The
// degenerate clouds (a point, a line, a plane) are answered here before
// Qhull sees them, so that every cloud has a defined hull; solid clouds go
// to Qhull once, and the tolerance pass then measures each vertex against
// the vertices around it on that hull (never a hull per vertex), so a
// finely tessellated engine reduces in about the time of one Qhull run.
// Compiled alone (not in a unity unit): Qhull's headers define short
// macros.
#include "host/chull.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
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
V3 add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(V3 a) { return std::sqrt(dot(a, a)); }
V3 scaled(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }

std::size_t runsMade = 0;

// One Qhull run on 3D points with the given options; its facets' planes
// and vertices, released with the run.
class QhullRun {
 public:
  QhullRun(std::vector<double>& xyz, const char* options) {
    ++runsMade;
    errors_ = std::fopen("/dev/null", "w");
    qh_zero(qh_, errors_);
    char flags[96];
    std::snprintf(flags, sizeof flags, "qhull %s", options);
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
  int pointCount() const { return qh_->num_points; }
  // The vertices' point ids, ascending.
  std::vector<int> vertices() {
    std::vector<int> out;
    qhT* qh = qh_;
    for (vertexT* vertex = qh->vertex_list; vertex && vertex->next; vertex = vertex->next)
      out.push_back(qh_pointid(qh, vertex->point));
    std::sort(out.begin(), out.end());
    return out;
  }
  // The facets: each one's vertices (point ids) and its plane, the outward
  // unit normal and the offset (normal . x + offset = 0 on the plane), in
  // flat arrays (a hull of a fine cloud has hundreds of thousands).
  struct Facets {
    std::vector<int> first;  // facet f's vertices: ids[first[f]] to ids[first[f + 1]]
    std::vector<int> ids;
    std::vector<V3> normal;
    std::vector<double> offset;
    std::size_t size() const { return normal.size(); }
  };
  Facets facets() {
    Facets out;
    qhT* qh = qh_;
    const std::size_t count = static_cast<std::size_t>(qh->num_facets);
    out.first.reserve(count + 1);
    out.ids.reserve(3 * count);
    out.normal.reserve(count);
    out.offset.reserve(count);
    out.first.push_back(0);
    for (facetT* facet = qh->facet_list; facet && facet->next; facet = facet->next) {
      for (int k = 0; k < qh_setsize(qh, facet->vertices); ++k)
        out.ids.push_back(qh_pointid(qh, static_cast<vertexT*>(facet->vertices->e[k].p)->point));
      out.first.push_back(static_cast<int>(out.ids.size()));
      out.normal.push_back({facet->normal[0], facet->normal[1], facet->normal[2]});
      out.offset.push_back(facet->offset);
    }
    return out;
  }
  // Whether a point that Qhull kept as coplanar (a run with "Qc") lies
  // above its facet by more than the run's roundoff: a point the "W"
  // option left out although it stands outside the hull.
  bool leftOutAbove() {
    qhT* qh = qh_;
    const double margin = 4 * qh->DISTround;
    for (facetT* facet = qh->facet_list; facet && facet->next; facet = facet->next) {
      if (!facet->coplanarset) continue;
      for (int k = 0; k < qh_setsize(qh, facet->coplanarset); ++k) {
        double dist = 0;
        qh_distplane(qh, static_cast<pointT*>(facet->coplanarset->e[k].p), facet, &dist);
        if (dist > margin) return true;
      }
    }
    return false;
  }
  // Triangles, outward by the facets' normals (a run with "Qt").
  std::vector<int> triangles() {
    std::vector<int> out;
    qhT* qh = qh_;
    const Facets all = facets();
    for (std::size_t f = 0; f < all.size(); ++f) {
      if (all.first[f + 1] - all.first[f] != 3) continue;
      const std::size_t first = static_cast<std::size_t>(all.first[f]);
      int ids[3] = {all.ids[first], all.ids[first + 1], all.ids[first + 2]};
      const double* p0 = qh_point(qh, ids[0]);
      const double* p1 = qh_point(qh, ids[1]);
      const double* p2 = qh_point(qh, ids[2]);
      const V3 a = {p0[0], p0[1], p0[2]}, b = {p1[0], p1[1], p1[2]}, c = {p2[0], p2[1], p2[2]};
      if (dot(cross(sub(b, a), sub(c, a)), all.normal[f]) < 0) std::swap(ids[1], ids[2]);
      out.insert(out.end(), ids, ids + 3);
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
// an earlier one is left out. A grid of cells twice the tolerance finds the
// neighbours: a point within the tolerance of another lies in its cell or
// in the neighbour cell on the nearer side along each axis, eight cells in
// all. With no tolerance, equal points.
std::vector<int> representatives(const std::vector<double>& xyz, double tol, bool* merged) {
  const int n = static_cast<int>(xyz.size() / 3);
  const double cell = tol > 0 ? 2 * tol : 1.0;
  // Cells beyond this many from the origin share the edge cells; the
  // distance test still decides, so only speed suffers there.
  constexpr double kEdge = 1e15;
  auto cellOf = [&](double v, long long* c, int* side) {
    const double q = std::max(-kEdge, std::min(kEdge, v / cell));
    const double f = std::floor(q);
    *c = static_cast<long long>(f);
    *side = q - f < 0.5 ? -1 : 1;
  };
  auto keyOf = [](long long x, long long y, long long z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
    return h;
  };
  // Cell key to the last kept point of that key (an open-addressing table
  // of twice the points' size); next[] chains the others. Two cells whose
  // keys agree share a chain, which costs a distance test and no more.
  std::size_t capacity = 16;
  while (capacity < 2 * static_cast<std::size_t>(n)) capacity <<= 1;
  std::vector<std::uint64_t> keys(capacity);
  std::vector<int> heads(capacity, -1);
  auto slotOf = [&](std::uint64_t key) {
    std::size_t slot = static_cast<std::size_t>(key) & (capacity - 1);
    while (heads[slot] >= 0 && keys[slot] != key) slot = (slot + 1) & (capacity - 1);
    return slot;
  };
  std::vector<int> next(static_cast<std::size_t>(n), -1);
  std::vector<int> kept;
  kept.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const V3 p = at(xyz, i);
    long long c[3];
    int side[3];
    cellOf(p.x, &c[0], &side[0]);
    cellOf(p.y, &c[1], &side[1]);
    cellOf(p.z, &c[2], &side[2]);
    bool near = false;
    const int spread = tol > 0 ? 1 : 0;
    for (int dx = 0; dx <= spread && !near; ++dx)
      for (int dy = 0; dy <= spread && !near; ++dy)
        for (int dz = 0; dz <= spread && !near; ++dz) {
          const std::size_t slot = slotOf(keyOf(c[0] + dx * side[0], c[1] + dy * side[1], c[2] + dz * side[2]));
          for (int j = heads[slot]; j >= 0; j = next[static_cast<std::size_t>(j)])
            if (norm(sub(at(xyz, j), p)) <= tol) {
              near = true;
              break;
            }
        }
    if (near) {
      *merged = true;
      continue;
    }
    const std::uint64_t key = keyOf(c[0], c[1], c[2]);
    const std::size_t slot = slotOf(key);
    keys[slot] = key;
    next[static_cast<std::size_t>(i)] = heads[slot];
    heads[slot] = i;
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
  out.reserve(3 * ids.size());
  for (int id : ids) out.insert(out.end(), xyz.begin() + 3 * id, xyz.begin() + 3 * id + 3);
  return out;
}

// ---- the distance of a point from the hull of a few points -------------------------------

// A simplex of one to four points.
struct Simplex {
  V3 p[4] = {};
  int n = 0;
};

// The point of the simplex `w` nearest the origin; `w` keeps only the
// points that point needs (a face, an edge, a vertex or the whole
// simplex). Every sub-simplex is tried: the nearest point of its affine
// hull counts where it lies inside the sub-simplex.
V3 nearestOnSimplex(Simplex* w) {
  const int n = w->n;
  double best = -1;
  V3 bestPoint = {0, 0, 0};
  unsigned bestMask = 1;
  for (unsigned mask = 1; mask < (1u << n); ++mask) {
    V3 s[4] = {};
    int count = 0;
    for (int k = 0; k < n; ++k)
      if (mask & (1u << k)) s[count++] = w->p[k];
    // x = s0 + sum mu_j (s_j - s0), the gradient of |x|^2 zero: G mu = b.
    const int m = count - 1;
    double g[3][3] = {}, b[3] = {}, mu[3] = {};
    V3 e[3] = {};
    for (int j = 0; j < m; ++j) e[j] = sub(s[j + 1], s[0]);
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) g[i][j] = dot(e[i], e[j]);
      b[i] = -dot(s[0], e[i]);
    }
    bool solved = true;
    if (m == 1) {
      solved = g[0][0] > 0;
      if (solved) mu[0] = b[0] / g[0][0];
    } else if (m == 2) {
      const double det = g[0][0] * g[1][1] - g[0][1] * g[1][0];
      solved = det > 1e-14 * g[0][0] * g[1][1];
      if (solved) {
        mu[0] = (b[0] * g[1][1] - b[1] * g[0][1]) / det;
        mu[1] = (g[0][0] * b[1] - g[1][0] * b[0]) / det;
      }
    } else if (m == 3) {
      const V3 c12 = cross(e[1], e[2]);
      const double det = dot(e[0], c12);
      solved = std::fabs(det) > 1e-12 * norm(e[0]) * norm(e[1]) * norm(e[2]);
      if (solved) {
        // The origin in barycentric terms of the tetrahedron: s0 + E mu = 0.
        const V3 r = scaled(s[0], -1);
        mu[0] = dot(r, c12) / det;
        mu[1] = dot(e[0], cross(r, e[2])) / det;
        mu[2] = dot(e[0], cross(e[1], r)) / det;
      }
    }
    if (!solved) continue;
    double lambda0 = 1;
    bool inside = true;
    for (int j = 0; j < m; ++j) {
      lambda0 -= mu[j];
      inside = inside && mu[j] >= -1e-12;
    }
    if (!inside || lambda0 < -1e-12) continue;
    V3 x = s[0];
    for (int j = 0; j < m; ++j) x = add(x, scaled(e[j], mu[j]));
    const double d = dot(x, x);
    if (best < 0 || d < best) {
      best = d;
      bestPoint = x;
      bestMask = mask;
    }
  }
  Simplex keep;
  for (int k = 0; k < n; ++k)
    if (bestMask & (1u << k)) keep.p[keep.n++] = w->p[k];
  *w = keep;
  return bestPoint;
}

// Whether the origin lies within `tol` of the hull of the points `a`
// (Gilbert, Johnson and Keerthi's distance iteration, stopped as soon as an
// upper bound falls within the tolerance or a lower bound beyond it).
bool originWithin(const std::vector<V3>& a, double tol) {
  if (a.empty()) return false;
  V3 centre = {0, 0, 0};
  for (const V3& p : a) centre = add(centre, p);
  // A first lower bound towards the points' centre settles most vertices
  // that stand well clear of their neighbours.
  const double lc = norm(centre);
  if (lc > 0) {
    const V3 dir = scaled(centre, 1.0 / lc);
    double low = 1e300;
    for (const V3& p : a) low = std::min(low, dot(p, dir));
    if (low > tol) return false;
  }
  Simplex w;
  w.p[w.n++] = a[0];
  V3 x = a[0];
  for (int iteration = 0; iteration < 64; ++iteration) {
    const double d2 = dot(x, x);
    if (d2 <= tol * tol) return true;
    const double d = std::sqrt(d2);
    std::size_t pick = 0;
    double lowest = dot(a[0], x);
    for (std::size_t k = 1; k < a.size(); ++k) {
      const double t = dot(a[k], x);
      if (t < lowest) {
        lowest = t;
        pick = k;
      }
    }
    if (lowest / d > tol) return false;  // every point beyond tol along x
    if (d2 - lowest <= 1e-12 * d2) return false;  // no nearer point: x is the nearest
    for (int k = 0; k < w.n; ++k)
      if (w.p[k].x == a[pick].x && w.p[k].y == a[pick].y && w.p[k].z == a[pick].z) return false;
    w.p[w.n++] = a[pick];
    x = nearestOnSimplex(&w);
    if (w.n == 4) return true;  // the origin inside a tetrahedron of them
  }
  return false;
}

// The tolerance pass over the vertices of one Qhull run: in input order,
// each vertex within the tolerance of the hull of the other vertices kept
// is dropped, while more than four stay. The vertices are extreme, so the
// part of the others' hull nearest a vertex is spanned by the vertices
// next to it on the hull: the pass keeps, for each vertex, a list holding
// at least those (its facets' vertices; a dropped vertex's list joins its
// neighbours'), and measures against that list only.
class TolerancePass {
 public:
  TolerancePass(const std::vector<double>& xyz, double tol) : xyz_(xyz), tol_(tol) {}

  // `ids`: the vertices (point ids of xyz, ascending); `facets`: the hull's
  // facets by point id. Returns the vertices kept.
  std::vector<int> run(const std::vector<int>& ids, const QhullRun::Facets& facets, int points, bool* dropped) {
    ids_ = ids;
    const std::size_t n = ids.size();
    kept_.assign(n, 1);
    mark_.assign(n, 0);
    near_.assign(n, {});
    link(facets, points);
    std::size_t size = 0;
    for (const auto& l : near_) size += l.size();
    std::size_t refreshAt = 4 * size + 64;
    std::size_t keptCount = n;
    std::vector<V3> around;
    for (std::size_t v = 0; v < n && keptCount > 4; ++v) {
      std::vector<int>& list = near_[v];
      tidy(v, &list);
      around.clear();
      const V3 here = at(xyz_, ids_[v]);
      for (int k : list) around.push_back(sub(at(xyz_, ids_[static_cast<std::size_t>(k)]), here));
      if (!originWithin(around, tol_)) continue;
      kept_[v] = 0;
      --keptCount;
      *dropped = true;
      for (int k : list) {
        std::vector<int>& other = near_[static_cast<std::size_t>(k)];
        size += list.size();
        other.insert(other.end(), list.begin(), list.end());
        tidy(static_cast<std::size_t>(k), &other);
      }
      std::vector<int>().swap(list);
      if (size > refreshAt) {
        // The lists grew well beyond the hull's true neighbours: rebuild
        // them from a hull of the vertices kept, when that hull has them
        // all as its vertices.
        size = relink();
        refreshAt = size == 0 ? static_cast<std::size_t>(-1) : 4 * size + 64;
      }
    }
    std::vector<int> out;
    for (std::size_t k = 0; k < n; ++k)
      if (kept_[k]) out.push_back(ids_[k]);
    return out;
  }

 private:
  // Each vertex's list from the facets it lies on: the vertices of those.
  void link(const QhullRun::Facets& facets, int points) {
    std::vector<int> local(static_cast<std::size_t>(points), -1);
    for (std::size_t k = 0; k < ids_.size(); ++k) local[static_cast<std::size_t>(ids_[k])] = static_cast<int>(k);
    linkFacets(facets, local);
  }
  void linkFacets(const QhullRun::Facets& facets, const std::vector<int>& local) {
    std::vector<int> here;
    for (std::size_t f = 0; f < facets.size(); ++f) {
      here.clear();
      for (int i = facets.first[f]; i < facets.first[f + 1]; ++i) {
        const int k = local[static_cast<std::size_t>(facets.ids[static_cast<std::size_t>(i)])];
        if (k >= 0) here.push_back(k);
      }
      for (int a : here)
        for (int b : here)
          if (a != b) near_[static_cast<std::size_t>(a)].push_back(b);
    }
    for (std::size_t k = 0; k < near_.size(); ++k) tidy(k, &near_[k]);
  }
  // Leaves the vertex itself, the dropped ones and repeats out of a list.
  void tidy(std::size_t self, std::vector<int>* list) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const int k = (*list)[i];
      const std::size_t u = static_cast<std::size_t>(k);
      if (u == self || !kept_[u] || mark_[u]) continue;
      mark_[u] = 1;
      (*list)[out++] = k;
    }
    list->resize(out);
    for (int k : *list) mark_[static_cast<std::size_t>(k)] = 0;
  }
  std::size_t relink() {
    std::vector<int> live;
    for (std::size_t k = 0; k < ids_.size(); ++k)
      if (kept_[k]) live.push_back(ids_[k]);
    std::vector<int> local;  // the run's point id to the pass's index
    for (std::size_t k = 0; k < ids_.size(); ++k)
      if (kept_[k]) local.push_back(static_cast<int>(k));
    std::vector<double> cloud = coordinatesOf(xyz_, live);
    QhullRun run(cloud, "");
    if (!run.ok() || run.vertices().size() != live.size()) return 0;
    for (auto& l : near_) l.clear();
    linkFacets(run.facets(), local);
    std::size_t size = 0;
    for (const auto& l : near_) size += l.size();
    return size;
  }

  const std::vector<double>& xyz_;
  double tol_;
  std::vector<int> ids_;
  std::vector<char> kept_, mark_;
  std::vector<std::vector<int>> near_;
};

// Qhull's options for the extreme vertices: a point within the tolerance
// above the hull built so far is never made a vertex ("W"), which spares
// the work on a fine tessellation, and is kept with its facet ("Qc") to
// tell that the tolerance left it out; the pass then keeps the answer
// exact.
std::string vertexOptions(double tol) {
  if (!(tol > 0)) return "";
  char options[48];
  std::snprintf(options, sizeof options, "W%.17g Qc", tol);
  return options;
}

}  // namespace

namespace host {

std::size_t qhullRuns() { return runsMade; }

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
      QhullRun run(cloud, vertexOptions(tol).c_str());
      if (run.ok()) {
        std::vector<int> local = run.vertices();
        if (tol > 0 && local.size() > 4)
          local = TolerancePass(cloud, tol).run(local, run.facets(), run.pointCount(), &mergedHere);
        for (int k : local) verts.push_back(ids[static_cast<std::size_t>(k)]);
        if (tol > 0) mergedHere = mergedHere || run.leftOutAbove();
      }
    }
    if (!verts.empty()) {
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
  QhullRun run(cloud, "Qt");
  if (!run.ok()) return {};
  return run.triangles();
}

std::vector<double> offsetHull(const std::vector<double>& xyz, double offset) {
  if (xyz.size() < 12) return {};
  std::vector<double> cloud = xyz;
  QhullRun run(cloud, "");
  if (!run.ok()) return {};
  const std::vector<int> verts = run.vertices();
  const QhullRun::Facets facets = run.facets();
  if (verts.size() < 4 || facets.size() < 4) return {};
  V3 centre = {0, 0, 0};
  for (int id : verts) centre = add(centre, scaled(at(cloud, id), 1.0 / static_cast<double>(verts.size())));
  // Each face's half-space normal . x <= h moved out by the offset, seen
  // from the centre: normal . (x - centre) <= h - normal . centre. Its
  // polar dual is the point normal / that; the dual hull's facets are the
  // offset hull's vertices.
  std::vector<double> dual;
  double nearest = 1e300, scale = 0;
  for (std::size_t f = 0; f < facets.size(); ++f) {
    const double h = -facets.offset[f] + offset - dot(facets.normal[f], centre);
    nearest = std::min(nearest, h);
    scale = std::max(scale, -facets.offset[f] - dot(facets.normal[f], centre));
    if (h > 0) {
      const V3 q = scaled(facets.normal[f], 1.0 / h);
      dual.insert(dual.end(), {q.x, q.y, q.z});
    }
  }
  // An offset that shrinks the hull past its centre leaves that centre.
  if (!(nearest > 1e-9 * std::max(scale, 1e-300))) return {centre.x, centre.y, centre.z};
  QhullRun polar(dual, "");
  if (!polar.ok()) return {};
  std::vector<double> out;
  const QhullRun::Facets corners = polar.facets();
  for (std::size_t f = 0; f < corners.size(); ++f) {
    if (!(corners.offset[f] < 0)) continue;
    const V3 p = sub(centre, scaled(corners.normal[f], 1.0 / corners.offset[f]));
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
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
