// Host convex hull service through Qhull's reentrant library. The
// degenerate clouds (a point, a line, a plane) are answered here before
// Qhull sees them, so that every cloud has a defined hull (a flat one
// reduced in its plane, in about the time of a 2D hull); solid clouds go
// to Qhull once, the points its tolerance left out are found by a walk
// over its facets and measured against the facets around them, and the
// tolerance pass then measures each vertex against its neighbours on that
// hull (never a hull per vertex), nearest first, with each point left out
// carried on a few vertices kept, so that a finely tessellated engine, and
// a slab too thin for a solid's facets, reduce in about the time of one
// Qhull run.
// Compiled alone (not in a unity unit): Qhull's headers define short
// macros.
#include "host/chull.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <queue>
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

// How far, in tolerances, a point of the cloud may lie outside the hull of
// the vertices kept.
constexpr double kReach = 2.0;

// The part of a cloud's size (its span and its distance from the origin)
// below which a distance is taken for roundoff: points that near a line or
// a plane lie on it.
constexpr double kRoundoff = 1e-12;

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
    // With `withNeighbours`: facet f's neighbours (facet indexes) from
    // around[aroundFirst[f]] to around[aroundFirst[f + 1]].
    std::vector<int> aroundFirst, around;
    // The hull's edges, two point ids each: a facet's sides (the ridges of
    // one with more than three vertices, never its diagonals), each listed
    // from both facets beside it.
    std::vector<int> edges;
    std::size_t size() const { return normal.size(); }
  };
  Facets facets(bool withNeighbours = false) {
    Facets out;
    qhT* qh = qh_;
    const std::size_t count = static_cast<std::size_t>(qh->num_facets);
    out.first.reserve(count + 1);
    out.ids.reserve(3 * count);
    out.normal.reserve(count);
    out.offset.reserve(count);
    out.first.push_back(0);
    int f = 0;
    for (facetT* facet = qh->facet_list; facet && facet->next; facet = facet->next, ++f) {
      const int start = static_cast<int>(out.ids.size());
      for (int k = 0; k < qh_setsize(qh, facet->vertices); ++k)
        out.ids.push_back(qh_pointid(qh, static_cast<vertexT*>(facet->vertices->e[k].p)->point));
      out.first.push_back(static_cast<int>(out.ids.size()));
      const std::size_t edgesBefore = out.edges.size();
      if (!facet->simplicial && facet->ridges) {
        for (int k = 0; k < qh_setsize(qh, facet->ridges); ++k) {
          const ridgeT* ridge = static_cast<ridgeT*>(facet->ridges->e[k].p);
          if (!ridge || !ridge->vertices || qh_setsize(qh, ridge->vertices) != 2) continue;
          out.edges.push_back(qh_pointid(qh, static_cast<vertexT*>(ridge->vertices->e[0].p)->point));
          out.edges.push_back(qh_pointid(qh, static_cast<vertexT*>(ridge->vertices->e[1].p)->point));
        }
      }
      if (out.edges.size() == edgesBefore) {
        // A triangle (or a facet whose sides Qhull left implicit): every
        // two of its vertices.
        for (int i = start; i < out.first.back(); ++i)
          for (int j = i + 1; j < out.first.back(); ++j) {
            out.edges.push_back(out.ids[static_cast<std::size_t>(i)]);
            out.edges.push_back(out.ids[static_cast<std::size_t>(j)]);
          }
      }
      out.normal.push_back({facet->normal[0], facet->normal[1], facet->normal[2]});
      out.offset.push_back(facet->offset);
      facet->visitid = static_cast<unsigned>(f) + 1;  // the run is over: its visits are done
    }
    if (!withNeighbours) return out;
    out.aroundFirst.push_back(0);
    f = 0;
    for (facetT* facet = qh->facet_list; facet && facet->next; facet = facet->next, ++f) {
      for (int k = 0; k < qh_setsize(qh, facet->neighbors); ++k) {
        const unsigned id = static_cast<facetT*>(facet->neighbors->e[k].p)->visitid;
        if (id >= 1 && id <= count) out.around.push_back(static_cast<int>(id) - 1);
      }
      out.aroundFirst.push_back(static_cast<int>(out.around.size()));
    }
    return out;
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

// The points that stand for the cloud: each point equal to an earlier one
// is left out, so the first in input order stands for it. An open-
// addressing table of twice the points' size keyed by their coordinates'
// bits; each slot holds a point's index beside a fingerprint of its key,
// so that a probe seldom reads another point.
std::vector<int> distinctPoints(const std::vector<double>& xyz, bool* merged) {
  const std::size_t n = xyz.size() / 3;
  std::size_t capacity = 16;
  while (capacity < 2 * n) capacity <<= 1;
  std::vector<std::uint64_t> slots(capacity, 0);  // 0 empty; else fingerprint << 32 | (index + 1)
  auto bits = [](double v) {
    if (v == 0) v = 0;  // -0 equals 0
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  auto mix = [](std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
  };
  std::vector<int> kept;
  kept.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double* p = &xyz[3 * i];
    const std::uint64_t h = mix(mix(mix(bits(p[0])) ^ bits(p[1])) ^ bits(p[2]));
    const std::uint64_t fingerprint = h >> 32;
    std::size_t slot = static_cast<std::size_t>(h) & (capacity - 1);
    bool equal = false;
    for (; slots[slot] != 0 && !equal; slot = (slot + 1) & (capacity - 1)) {
      if (slots[slot] >> 32 != fingerprint) continue;
      const double* q = &xyz[3 * ((slots[slot] & 0xFFFFFFFFULL) - 1)];
      equal = q[0] == p[0] && q[1] == p[1] && q[2] == p[2];
    }
    if (equal) {
      *merged = true;
      continue;
    }
    slots[slot] = fingerprint << 32 | (static_cast<std::uint64_t>(i) + 1);
    kept.push_back(static_cast<int>(i));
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

// The normal of the plane nearest the points by least squares, from the
// frame u, w, n about p0 in which the points lie near the plane of u and
// w: the height along n fitted as a x + b y + c over the coordinates x, y
// along u and w. The frame's own n where the fit has no solution.
V3 leastSquaresNormal(const std::vector<double>& xyz, const std::vector<int>& ids, V3 p0, V3 u, V3 w, V3 n) {
  double m[3][3] = {}, r[3] = {};
  for (int id : ids) {
    const V3 d = sub(at(xyz, id), p0);
    const double row[3] = {dot(d, u), dot(d, w), 1.0}, h = dot(d, n);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
      r[i] += row[i] * h;
    }
  }
  // Cramer's rule on the normal equations.
  auto det = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double whole = det(m);
  if (!(std::fabs(whole) > 0)) return n;
  double coef[2];
  for (int c = 0; c < 2; ++c) {
    double a[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a[i][j] = j == c ? r[i] : m[i][j];
    coef[c] = det(a) / whole;
  }
  const V3 fitted = sub(n, add(scaled(u, coef[0]), scaled(w, coef[1])));
  const double len = norm(fitted);
  return std::isfinite(len) && len > 0 ? scaled(fitted, 1.0 / len) : n;
}

// The hull of a flat cloud in its plane (through p0, with the axes u and w),
// reduced within the tolerance in that plane. Its polygon comes from the
// monotone chain (points on an edge are no vertex). The vertices kept then
// stand as the polygon's own: a vertex's distance from the hull of the
// others kept is its distance from the chord of its two neighbours kept, and
// a point outside the hull kept lies in a part of the polygon that a chord
// cuts off, as far from the hull as from that chord. A walk round the
// polygon keeps, from each vertex kept, the farthest vertex whose chord
// leaves every vertex between within `reach` less `within`; then each vertex
// kept within `within` of its neighbours' chord is dropped, the nearest
// first, where the chord across both its parts leaves every vertex between
// within `reach`. A drop only shrinks the hull of the others of each vertex
// kept, so a vertex once farther than `within` from it stays so. Two parts
// each within reach - within of their chords and a vertex within `within` of
// the chord across them lie within reach of it; a vertex next to one dropped
// is dropped only where that still holds. The walk finds each step by
// doubling and halving, so the work is about n log n for n vertices of the
// polygon.
std::vector<int> planeHull(const std::vector<double>& xyz, const std::vector<int>& ids, V3 p0, V3 u, V3 w,
                           double within, double reach, bool* merged) {
  struct P2 {
    double u, w;
    int id;
  };
  std::vector<P2> pts;
  pts.reserve(ids.size());
  for (int id : ids) {
    const V3 d = sub(at(xyz, id), p0);
    pts.push_back({dot(d, u), dot(d, w), id});
  }
  auto turn = [](const P2& o, const P2& a, const P2& b) {
    return (a.u - o.u) * (b.w - o.w) - (a.w - o.w) * (b.u - o.u);
  };
  // The points extreme along eight directions make a polygon inside the
  // hull: a point inside it is no vertex, and most of a filled cloud's
  // points are left out before the sort.
  {
    constexpr double kDir[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::size_t extreme[8] = {};
    for (std::size_t i = 1; i < pts.size(); ++i)
      for (int k = 0; k < 8; ++k) {
        const P2& e = pts[extreme[k]];
        if (kDir[k][0] * (pts[i].u - e.u) + kDir[k][1] * (pts[i].w - e.w) > 0) extreme[k] = i;
      }
    std::vector<P2> ring;
    for (std::size_t k : extreme)
      if (ring.empty() || (ring.back().u != pts[k].u || ring.back().w != pts[k].w)) ring.push_back(pts[k]);
    while (ring.size() > 1 && ring.back().u == ring.front().u && ring.back().w == ring.front().w) ring.pop_back();
    if (ring.size() >= 3) {
      auto inside = [&](const P2& p) {
        for (std::size_t k = 0; k < ring.size(); ++k)
          if (!(turn(ring[k], ring[(k + 1) % ring.size()], p) > 0)) return false;
        return true;
      };
      pts.erase(std::remove_if(pts.begin(), pts.end(), inside), pts.end());
    }
  }
  std::sort(pts.begin(), pts.end(), [](const P2& a, const P2& b) {
    return a.u < b.u || (a.u == b.u && (a.w < b.w || (a.w == b.w && a.id < b.id)));
  });
  // Points at one place in the plane (equal, or one above the other): the
  // first in input order stands for them.
  pts.erase(std::unique(pts.begin(), pts.end(), [](const P2& a, const P2& b) { return a.u == b.u && a.w == b.w; }),
            pts.end());
  std::vector<P2> poly(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && turn(poly[k - 2], poly[k - 1], pts[i]) <= 0) --k;
    poly[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(poly[k - 2], poly[k - 1], pts[i - 1]) <= 0) --k;
    poly[k++] = pts[i - 1];
  }
  poly.resize(k > 0 ? k - 1 : 0);
  const std::size_t m = poly.size();
  auto sorted = [](std::vector<int> out) {
    std::sort(out.begin(), out.end());
    return out;
  };
  if (m <= 2) {
    std::vector<int> out;
    for (const P2& p : poly) out.push_back(p.id);
    return sorted(out);
  }
  auto segment = [](const P2& p, const P2& a, const P2& b) {
    const double du = b.u - a.u, dw = b.w - a.w, len2 = du * du + dw * dw;
    double s = len2 > 0 ? ((p.u - a.u) * du + (p.w - a.w) * dw) / len2 : 0;
    s = std::max(0.0, std::min(1.0, s));
    return std::hypot(p.u - a.u - s * du, p.w - a.w - s * dw);
  };
  // Whether every vertex after a and before b (round the polygon, indexes
  // taken modulo m) lies within `limit` of the chord ab.
  auto fits = [&](std::size_t a, std::size_t b, double limit) {
    const P2& pa = poly[a % m];
    const P2& pb = poly[b % m];
    for (std::size_t i = a + 1; i < b; ++i)
      if (segment(poly[i % m], pa, pb) > limit) return false;
    return true;
  };
  // The walk, from the polygon's first vertex (least along u) round to it.
  const double step = std::max(0.0, reach - within);
  std::vector<std::size_t> walked = {0};
  for (std::size_t a = 0; a + 1 < m;) {
    // The first step stops short of the start: a ring has two vertices.
    const std::size_t last = a == 0 ? m - 1 : m;
    std::size_t good = a + 1, bad = 0;
    for (std::size_t ahead = 1;; ahead *= 2) {
      const std::size_t probe = std::min(a + 1 + ahead, last);
      if (!fits(a, probe, step)) {
        bad = probe;
        break;
      }
      good = probe;
      if (probe == last) break;
    }
    if (bad)
      while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (fits(a, middle, step) ? good : bad) = middle;
      }
    if (good == m) break;
    walked.push_back(good);
    a = good;
  }
  if (walked.size() == 2) {
    // Two vertices within `within` of each other, every other within
    // reach - within of their chord: all within reach of either.
    const P2& a = poly[walked[0]];
    const P2& b = poly[walked[1]];
    if (std::hypot(a.u - b.u, a.w - b.w) <= within) {
      *merged = true;
      return {std::min(a.id, b.id)};
    }
  }
  // The vertices walked to, as a ring; then the drops.
  std::vector<std::size_t> before(m), after(m);
  std::vector<char> kept(m, 0);
  for (std::size_t j = 0; j < walked.size(); ++j) {
    kept[walked[j]] = 1;
    after[walked[j]] = walked[(j + 1) % walked.size()];
    before[walked[j]] = walked[(j + walked.size() - 1) % walked.size()];
  }
  std::size_t count = walked.size();
  if (count < m) *merged = true;
  auto standing = [&](std::size_t v) { return segment(poly[v], poly[before[v]], poly[after[v]]); };
  // The round distance from a forward to b, as an index past a.
  auto ahead = [&](std::size_t a, std::size_t b) { return b > a ? b : b + m; };
  using Entry = std::pair<double, int>;  // how near its chord; the vertex's point id for a fixed order
  std::priority_queue<std::pair<Entry, std::size_t>, std::vector<std::pair<Entry, std::size_t>>, std::greater<>> queue;
  auto consider = [&](std::size_t v) {
    if (count <= 2) return;
    const double d = standing(v);
    if (d <= within) queue.push({{d, poly[v].id}, v});
  };
  for (std::size_t v : walked) consider(v);
  while (!queue.empty() && count > 2) {
    const auto top = queue.top();
    queue.pop();
    const std::size_t v = top.second;
    if (!kept[v] || standing(v) != top.first.first) continue;  // dropped, or its neighbours changed since
    const std::size_t a = before[v], b = after[v];
    // Down to two vertices only where they stand farther apart than `within`.
    if (count == 3 && std::hypot(poly[a].u - poly[b].u, poly[a].w - poly[b].w) <= within) continue;
    if (!fits(a, ahead(a, b), reach)) continue;
    kept[v] = 0;
    --count;
    *merged = true;
    after[a] = b;
    before[b] = a;
    consider(a);
    consider(b);
  }
  std::vector<int> out;
  for (std::size_t v = 0; v < m; ++v)
    if (kept[v]) out.push_back(poly[v].id);
  return sorted(out);
}

std::vector<double> coordinatesOf(const std::vector<double>& xyz, const std::vector<int>& ids) {
  std::vector<double> out;
  out.reserve(3 * ids.size());
  for (int id : ids) out.insert(out.end(), xyz.begin() + 3 * id, xyz.begin() + 3 * id + 3);
  return out;
}

// ---- the distance of a point from the hull of a few points -------------------------------

// A point of a set, with its index there.
struct Vertex {
  V3 p;
  int id;
};

// A simplex of one to four points of a set (their indexes beside them).
struct Simplex {
  V3 p[4] = {};
  int id[4] = {};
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
    V3 e[3] = {}, inPlane = {0, 0, 0};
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
      // The plane's point nearest the origin along the normal, and its
      // place in the triangle by the areas it cuts off: the normal
      // equations would set it off along a long thin triangle, and the
      // support along it would then find a point already in the simplex
      // and stop short of the distance.
      const V3 nrm = cross(e[0], e[1]);
      const double n2 = dot(nrm, nrm);
      solved = n2 > 1e-14 * g[0][0] * g[1][1];
      if (solved) {
        inPlane = scaled(nrm, dot(s[0], nrm) / n2);
        const V3 r = sub(inPlane, s[0]);
        mu[0] = dot(cross(r, e[1]), nrm) / n2;
        mu[1] = dot(cross(e[0], r), nrm) / n2;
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
    if (m == 2) x = inPlane;
    const double d = dot(x, x);
    if (best < 0 || d < best) {
      best = d;
      bestPoint = x;
      bestMask = mask;
    }
  }
  Simplex keep;
  for (int k = 0; k < n; ++k)
    if (bestMask & (1u << k)) {
      keep.p[keep.n] = w->p[k];
      keep.id[keep.n++] = w->id[k];
    }
  *w = keep;
  return bestPoint;
}

// The distance from the origin to the hull of a set of points given by
// its support (the point of the set least along a direction), by Gilbert,
// Johnson and Keerthi's iteration from the set's point `first`. It stops
// early: as soon as the distance found falls to `within` it returns it (an
// upper bound), and as soon as a lower bound passes `beyond` it returns
// that; otherwise the distance (an upper bound within `accuracy` of it).
// `base` (may be null) is given the points whose hull the distance
// returned was measured to (an upper bound's witnesses: one to four), none
// for a lower bound.
template <typename Support>
double gjkDistance(Vertex first, Support support, double within, double beyond, double accuracy,
                   Simplex* base = nullptr) {
  Simplex w;
  w.p[w.n] = first.p;
  w.id[w.n++] = first.id;
  V3 x = first.p;
  auto done = [&](double d) {
    if (base) *base = w;
    return d;
  };
  for (int iteration = 0; iteration < 64; ++iteration) {
    const double d2 = dot(x, x);
    if (d2 <= within * within) return done(std::sqrt(d2));
    const double d = std::sqrt(d2);
    const Vertex s = support(x);
    const double lowest = dot(s.p, x);
    if (lowest / d > beyond) {  // every point beyond along x
      if (base) base->n = 0;
      return lowest / d;
    }
    if (d2 - lowest <= 1e-12 * d2) return done(d);   // no nearer point: x is the nearest
    if (d - lowest / d <= accuracy) return done(d);  // within `accuracy` of the distance
    for (int k = 0; k < w.n; ++k)
      if (w.p[k].x == s.p.x && w.p[k].y == s.p.y && w.p[k].z == s.p.z) return done(d);
    w.p[w.n] = s.p;
    w.id[w.n++] = s.id;
    x = nearestOnSimplex(&w);
    if (w.n == 4) return done(0);  // the origin inside a tetrahedron of them
  }
  return done(std::sqrt(dot(x, x)));
}

// The distance from the origin to the hull of the points `a`, with the
// early stops of gjkDistance.
double distanceToPoints(const std::vector<V3>& a, double within, double beyond, double accuracy,
                        Simplex* base = nullptr) {
  if (a.empty()) {
    if (base) base->n = 0;
    return 1e300;
  }
  auto support = [&](V3 dir) {
    std::size_t pick = 0;
    double lowest = dot(a[0], dir);
    for (std::size_t k = 1; k < a.size(); ++k) {
      const double t = dot(a[k], dir);
      if (t < lowest) {
        lowest = t;
        pick = k;
      }
    }
    return Vertex{a[pick], static_cast<int>(pick)};
  };
  return gjkDistance(Vertex{a[0], 0}, support, within, beyond, accuracy, base);
}

// The vertices of a hull with the edges between them (every two vertices
// of a facet), where the vertex least along a direction is found by
// walking downhill from the last one found: on a convex body a vertex no
// neighbour of which lies lower is the lowest.
class HullWalk {
 public:
  // `points` the vertices; `edges` each one's neighbours (indexes), at
  // least those on the hull.
  HullWalk(std::vector<V3> points, const std::vector<std::vector<int>>& edges) : points_(std::move(points)) {
    first_.push_back(0);
    for (const auto& e : edges) {
      next_.insert(next_.end(), e.begin(), e.end());
      first_.push_back(static_cast<int>(next_.size()));
    }
  }
  bool empty() const { return points_.empty(); }
  // The vertex the last walk ended on: one on a face nearest its point.
  std::size_t last() const { return at_; }
  // The distance from p to the hull, with the early stops of gjkDistance
  // (`base`: the vertices it was measured to, by index).
  double distance(V3 p, double within, double beyond, double accuracy, Simplex* base = nullptr) {
    auto support = [&](V3 dir) {
      std::size_t here = at_;
      double low = dot(points_[here], dir);
      for (bool moved = true; moved;) {
        moved = false;
        const int from = first_[here], to = first_[here + 1];
        std::size_t best = here;
        for (int k = from; k < to; ++k) {
          const std::size_t there = static_cast<std::size_t>(next_[static_cast<std::size_t>(k)]);
          const double t = dot(points_[there], dir);
          if (t < low) {
            low = t;
            best = there;
            moved = true;
          }
        }
        here = best;
      }
      at_ = here;
      return Vertex{sub(points_[here], p), static_cast<int>(here)};
    };
    return gjkDistance(Vertex{sub(points_[at_], p), static_cast<int>(at_)}, support, within, beyond, accuracy, base);
  }

 private:
  std::vector<V3> points_;
  std::vector<int> first_, next_;
  std::size_t at_ = 0;
};

// The tolerance pass over the vertices of a hull: each vertex within the
// tolerance of the hull of the others kept is dropped, the nearest first,
// where every point left out stays within the reach of the hull without
// it, down to a single vertex where they all lie within the reach of it
// (a needle or a pebble a few tolerances across holds no solid of four
// vertices, each farther than the tolerance from the others' hull). The
// vertices are extreme, so the part of
// the others' hull nearest a vertex is spanned by its neighbours on the
// hull: the pass keeps, for each vertex, a list holding at least those
// (the hull's edges; a dropped vertex's list joins its neighbours', which
// then holds their neighbours on the hull without it) and measures against
// that list only. Distances from the hull only grow as vertices go, so a
// vertex once farther than the tolerance from the others stays so, and one
// measured again after its neighbours went is queued again at its new
// distance. Every point left out (a dropped vertex, a point Qhull made no
// vertex) is tracked with a base, a few vertices kept, and a bound on its
// distance from their hull, which bounds its distance from the hull kept.
// Dropping a vertex of a point's base moves the nearest point of the
// base's hull by at most the vertex's distance d from the hull without it,
// towards the vertex's own base: the point's bound takes d more and its
// base the vertex's in its place. Where that bound would pass the reach,
// or the base grow past six, the point is measured again against the hull
// without the vertex (walking downhill over the lists, the vertex's own
// list standing in for it), which gives its base afresh; the vertex stays
// where the point lies beyond the reach. Every bound is kept so, and the
// points left out all lie within the reach of the hull kept at the end.
class ReductionPass {
 public:
  static constexpr int kBase = 6;

  ReductionPass(const std::vector<double>& xyz, double tol, double reach)
      : xyz_(xyz), tol_(tol), reach_(reach), local_(xyz.size() / 3, -1) {}

  // The hull: its vertices (point ids) and its edges (point id pairs).
  void start(const std::vector<int>& vertices, const std::vector<int>& edges) {
    pid_ = vertices;
    const std::size_t m = pid_.size();
    for (std::size_t k = 0; k < m; ++k) local_[static_cast<std::size_t>(pid_[k])] = static_cast<int>(k);
    kept_.assign(m, 1);
    mark_.assign(m, 0);
    near_.assign(m, {});
    based_.assign(m, {});
    keptCount_ = m;
    link(edges);
  }
  // A point left out, within `bound` of the hull of `count` vertices of
  // the hull (point ids); measured against the hull where one of them is
  // not a vertex of it (or none is given).
  void track(int id, double bound, const int* base, int count) {
    Tracked point;
    point.id = id;
    point.bound = bound;
    bool valid = count > 0;
    for (int k = 0; k < count && valid; ++k) {
      const int v = local_[static_cast<std::size_t>(base[k])];
      valid = v >= 0;
      point.base[point.count++] = v;
    }
    if (!valid) {
      Simplex found;
      point.bound = walkDistance(at(xyz_, id), firstKept(), -1, 0.1 * tol_, 1e300, 1e-3 * tol_, &found);
      setBase(&point, found);
    }
    const int j = static_cast<int>(tracked_.size());
    tracked_.push_back(point);
    for (int k = 0; k < point.count; ++k) based_[static_cast<std::size_t>(point.base[k])].push_back(j);
  }
  // The drops. Returns the vertices kept (point ids, ascending).
  std::vector<int> run(bool* dropped) {
    using Entry = std::pair<double, int>;  // distance; point id, for a fixed order
    std::priority_queue<std::pair<Entry, std::size_t>, std::vector<std::pair<Entry, std::size_t>>, std::greater<>> queue;
    Simplex found;
    for (std::size_t v = 0; v < pid_.size(); ++v) {
      const double d = standing(v, &found);
      if (d <= tol_) queue.push({{d, pid_[v]}, v});
    }
    std::vector<int> affected;
    std::vector<Tracked> changed;
    std::vector<char> listed;  // whether a tracked point is among the affected
    while (!queue.empty() && keptCount_ > 1) {
      const auto top = queue.top();
      queue.pop();
      const std::size_t v = top.second;
      if (!kept_[v]) continue;
      const double d = standing(v, &found);
      if (d > tol_) continue;
      if (d > top.first.first) {
        queue.push({{d, pid_[v]}, v});
        continue;
      }
      // The vertex's own place once dropped: within d of the hull of its
      // base on the hull without it.
      Tracked self;
      self.id = pid_[v];
      self.bound = d;
      setBase(&self, found);
      // The points whose base holds the vertex, each once (a point comes
      // back to a vertex's list each time its base takes the vertex again;
      // a few vertices of a small cloud can hold all its points).
      affected.clear();
      changed.clear();
      listed.resize(tracked_.size(), 0);
      for (int j : based_[v]) {
        const Tracked& point = tracked_[static_cast<std::size_t>(j)];
        if (std::find(point.base, point.base + point.count, static_cast<int>(v)) == point.base + point.count) continue;
        if (listed[static_cast<std::size_t>(j)]) continue;
        listed[static_cast<std::size_t>(j)] = 1;
        affected.push_back(j);
      }
      for (int j : affected) listed[static_cast<std::size_t>(j)] = 0;
      bool fits = true;
      for (std::size_t i = 0; i < affected.size() && fits; ++i) {
        Tracked point = tracked_[static_cast<std::size_t>(affected[i])];
        Tracked moved = point;
        moved.count = 0;
        for (int k = 0; k < point.count; ++k)
          if (point.base[k] != static_cast<int>(v)) moved.base[moved.count++] = point.base[k];
        for (int k = 0; k < self.count && moved.count <= kBase; ++k) {
          if (std::find(moved.base, moved.base + moved.count, self.base[k]) != moved.base + moved.count) continue;
          if (moved.count < kBase) moved.base[moved.count] = self.base[k];
          ++moved.count;
        }
        moved.bound = point.bound + d;
        if (moved.count > kBase || moved.bound > reach_) {
          const std::size_t from = static_cast<std::size_t>(moved.count > 0 ? moved.base[0] : self.base[0]);
          moved.bound = walkDistance(at(xyz_, point.id), from, static_cast<int>(v), 0.1 * tol_, reach_, 1e-3 * tol_, &found);
          setBase(&moved, found);
          fits = moved.bound <= reach_;
        }
        changed.push_back(moved);
      }
      if (!fits) continue;
      kept_[v] = 0;
      --keptCount_;
      *dropped = true;
      for (std::size_t i = 0; i < affected.size(); ++i) {
        const int j = affected[i];
        tracked_[static_cast<std::size_t>(j)] = changed[i];
        for (int k = 0; k < changed[i].count; ++k) based_[static_cast<std::size_t>(changed[i].base[k])].push_back(j);
      }
      std::vector<int>().swap(based_[v]);
      const int j = static_cast<int>(tracked_.size());
      tracked_.push_back(self);
      for (int k = 0; k < self.count; ++k) based_[static_cast<std::size_t>(self.base[k])].push_back(j);
      std::vector<int> list;
      list.swap(near_[v]);
      for (int u : list) {
        std::vector<int>& other = near_[static_cast<std::size_t>(u)];
        size_ += list.size();
        other.insert(other.end(), list.begin(), list.end());
        tidy(static_cast<std::size_t>(u), &other);
      }
      if (size_ > refreshAt_) relink();
    }
    std::vector<int> out;
    for (std::size_t k = 0; k < pid_.size(); ++k)
      if (kept_[k]) out.push_back(pid_[k]);
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  struct Tracked {
    int id = 0;
    double bound = 0;
    int base[kBase] = {};
    int count = 0;
  };
  static void setBase(Tracked* point, const Simplex& found) {
    point->count = 0;
    for (int k = 0; k < found.n && k < kBase; ++k) point->base[point->count++] = found.id[k];
  }
  std::size_t firstKept() const {
    std::size_t k = 0;
    while (k + 1 < kept_.size() && !kept_[k]) ++k;
    return k;
  }
  // The distance of vertex v from the hull of its list, and the vertices
  // of the list it was measured to (as vertex indexes).
  double standing(std::size_t v, Simplex* found) {
    std::vector<int>& list = near_[v];
    tidy(v, &list);
    found->n = 0;
    if (list.empty()) return 1e300;
    around_.clear();
    const V3 here = at(xyz_, pid_[v]);
    V3 centre = {0, 0, 0};
    for (int k : list) {
      around_.push_back(sub(at(xyz_, pid_[static_cast<std::size_t>(k)]), here));
      centre = add(centre, around_.back());
    }
    // A first lower bound towards the neighbours' centre settles most
    // vertices that stand well clear of them.
    const double lc = norm(centre);
    if (lc > 0) {
      const V3 dir = scaled(centre, 1.0 / lc);
      double low = 1e300;
      for (const V3& p : around_) low = std::min(low, dot(p, dir));
      if (low > tol_) return low;
    }
    const double d = distanceToPoints(around_, 0, tol_, 1e-4 * tol_, found);
    for (int k = 0; k < found->n; ++k) found->id[k] = list[static_cast<std::size_t>(found->id[k])];
    return d;
  }
  // The distance from p to the hull of the vertices kept other than `skip`
  // (-1: none), with the early stops of gjkDistance, from the vertex
  // `from`; `found` the vertices it was measured to.
  double walkDistance(V3 p, std::size_t from, int skip, double within, double beyond, double accuracy, Simplex* found) {
    std::size_t start = from;
    if (!kept_[start] || static_cast<int>(start) == skip) start = firstKept();
    if (static_cast<int>(start) == skip) start = static_cast<std::size_t>(near_[start].front());
    auto support = [&](V3 dir) {
      std::size_t here = start;
      double low = dot(sub(at(xyz_, pid_[here]), p), dir);
      for (bool moved = true; moved;) {
        moved = false;
        std::size_t best = here;
        auto consider = [&](int k) {
          const std::size_t there = static_cast<std::size_t>(k);
          if (!kept_[there] || static_cast<int>(there) == skip) return;
          const double t = dot(sub(at(xyz_, pid_[there]), p), dir);
          if (t < low) {
            low = t;
            best = there;
            moved = true;
          }
        };
        for (int k : near_[here]) {
          if (k == skip) {
            for (int s : near_[static_cast<std::size_t>(skip)]) consider(s);
          } else {
            consider(k);
          }
        }
        here = best;
      }
      start = here;
      return Vertex{sub(at(xyz_, pid_[here]), p), static_cast<int>(here)};
    };
    return gjkDistance(Vertex{sub(at(xyz_, pid_[start]), p), static_cast<int>(start)}, support, within, beyond,
                       accuracy, found);
  }
  void link(const std::vector<int>& edges) {
    for (std::size_t e = 0; e + 1 < edges.size(); e += 2) {
      const int a = local_[static_cast<std::size_t>(edges[e])];
      const int b = local_[static_cast<std::size_t>(edges[e + 1])];
      if (a < 0 || b < 0 || a == b) continue;
      near_[static_cast<std::size_t>(a)].push_back(b);
      near_[static_cast<std::size_t>(b)].push_back(a);
    }
    size_ = 0;
    for (std::size_t k = 0; k < near_.size(); ++k) {
      tidy(k, &near_[k]);
      size_ += near_[k].size();
    }
    refreshAt_ = 4 * size_ + 64;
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
  // The lists grew well beyond the hull's edges: rebuilt from a hull of
  // the vertices kept, when that hull has them all as its vertices (else
  // tried again once they have grown as much again).
  void relink() {
    std::vector<int> live;
    for (std::size_t k = 0; k < pid_.size(); ++k)
      if (kept_[k]) live.push_back(pid_[k]);
    std::vector<double> cloud = coordinatesOf(xyz_, live);
    QhullRun run(cloud, "QJ");
    if (!run.ok() || run.vertices().size() != live.size()) {
      refreshAt_ = 4 * size_ + 64;
      return;
    }
    const QhullRun::Facets facets = run.facets();
    std::vector<int> edges;
    edges.reserve(facets.edges.size());
    for (int id : facets.edges) edges.push_back(live[static_cast<std::size_t>(id)]);
    for (auto& l : near_) l.clear();
    link(edges);
  }

  const std::vector<double>& xyz_;
  double tol_, reach_;
  std::vector<int> local_;  // point id to vertex index, -1 for none
  std::vector<int> pid_;
  std::vector<char> kept_, mark_;
  std::vector<std::vector<int>> near_;
  std::vector<std::vector<int>> based_;  // each vertex's points tracked (some since moved off it)
  std::size_t keptCount_ = 0, size_ = 0, refreshAt_ = 0;
  std::vector<Tracked> tracked_;
  std::vector<V3> around_;
};

// Qhull's options for the extreme vertices: a point within the tolerance
// above the hull built so far is never made a vertex ("W"), which spares
// the work on a fine tessellation. The points so left out are found and
// measured afterwards: Qhull's keeping them beside their facets ("Qc")
// would move each of them to a new facet whenever its facet goes, and
// check them all against its outer planes at the end ("Q5" skips that),
// which on a fine band of points (a thin rim, a slab) costs several times
// the hull.
std::string vertexOptions(double tol) {
  if (!(tol > 0)) return "";
  char options[48];
  std::snprintf(options, sizeof options, "W%.17g Q5", tol);
  return options;
}

// The hull of `pick` (point ids of xyz), run without tolerance on joggled
// input ("QJ": many points on a flat rim would have Qhull merge its facets
// in quadratic time); its vertices and facets by index into `pick`.
struct PickedHull {
  std::vector<double> coordinates;
  std::vector<int> vertices;
  QhullRun::Facets facets;
  bool ok = false;
};
PickedHull hullOfPicked(const std::vector<double>& xyz, const std::vector<int>& pick) {
  PickedHull out;
  out.coordinates = coordinatesOf(xyz, pick);
  QhullRun run(out.coordinates, "QJ");
  out.ok = run.ok();
  if (!out.ok) return out;
  out.vertices = run.vertices();
  out.facets = run.facets();
  return out;
}

// The extreme vertices of a solid cloud (point ids, ascending). Qhull's
// "W" leaves out every point within the tolerance above a facet's plane,
// also one past a sharp edge, where the plane runs on beyond the facet
// and the point stands far outside: each point left out that stands above
// the hull is measured against its facet and the facets around it, and
// those farther than the tolerance join the vertices, the farthest near
// each vertex of the hull so far at a time, the rest measured again
// against the hull with them. Each point left out keeps its distance from
// the hull of the one to four vertices it was measured against (its base).
// The tolerance pass then drops the vertices within the tolerance of the
// hull of the others, nearest first, where every point left out (the
// vertices dropped among them) stays within kReach tolerances of the hull
// kept; a point inside the hull of the vertices lies within the reach of
// it as they all do.
std::vector<int> solidVertices(std::vector<double>& xyz, double tol, double roundoff, bool* dropped) {
  const std::size_t n = xyz.size() / 3;
  std::vector<int> verts;
  // The points left out within the tolerance of the hull: each one's
  // distance from the hull of one to four vertices (point ids) found by
  // measuring it.
  struct LeftOut {
    int id;
    double gap;
    int base[4];
    int count;
  };
  std::vector<LeftOut> beside;
  std::vector<int> outside, outsideFacet;
  std::vector<double> outsideGap;
  QhullRun::Facets facets;
  {
    QhullRun run(xyz, vertexOptions(tol).c_str());
    if (!run.ok()) return {};
    verts = run.vertices();
    if (!(tol > 0)) return verts;
    facets = run.facets(true);
  }
  std::vector<char> mark(n, 0);
  // Where each point left out stands: the facet through which the ray from
  // the vertices' centre towards it leaves the hull. In the polar of the
  // hull about the centre, the facets are the vertices of a convex body
  // and that facet is the one farthest along the point, so a walk over the
  // facets' neighbours to the farthest, from the last one found, ends on
  // it. A point no higher over that facet's plane than the roundoff lies
  // in the hull.
  V3 centre = {0, 0, 0};
  for (int v : verts) centre = add(centre, scaled(at(xyz, v), 1.0 / static_cast<double>(verts.size())));
  std::vector<V3> polar(facets.size());
  std::vector<double> depth(facets.size());
  for (std::size_t f = 0; f < facets.size(); ++f) {
    depth[f] = std::max(-(dot(facets.normal[f], centre) + facets.offset[f]), 1e-300);
    polar[f] = scaled(facets.normal[f], 1.0 / depth[f]);
  }
  std::vector<char> isVertex(n, 0);
  for (int v : verts) isVertex[static_cast<std::size_t>(v)] = 1;
  std::vector<int> around;
  std::vector<V3> rel;
  Simplex base;
  std::size_t last = 0;
  for (std::size_t i = 0; i < n && !facets.normal.empty(); ++i) {
    if (isVertex[i]) continue;
    const int id = static_cast<int>(i);
    const V3 p = at(xyz, id);
    const V3 ray = sub(p, centre);
    std::size_t f = last;
    double along = dot(polar[f], ray);
    for (bool moved = true; moved;) {
      moved = false;
      const std::size_t here = f;
      for (int k = facets.aroundFirst[here]; k < facets.aroundFirst[here + 1]; ++k) {
        const std::size_t g = static_cast<std::size_t>(facets.around[static_cast<std::size_t>(k)]);
        const double a = dot(polar[g], ray);
        if (a > along) {
          along = a;
          f = g;
          moved = true;
        }
      }
    }
    last = f;
    if ((along - 1) * depth[f] <= roundoff) continue;
    *dropped = true;  // the tolerance left out a point that stands outside the hull
    const int first = facets.first[f], count = facets.first[f + 1] - first;
    double gap = -1;
    LeftOut left = {id, 0, {}, 0};
    if (count == 3) {
      // Over its triangle: the distance to its plane.
      const V3 a = at(xyz, facets.ids[static_cast<std::size_t>(first)]);
      const V3 b = at(xyz, facets.ids[static_cast<std::size_t>(first + 1)]);
      const V3 d = at(xyz, facets.ids[static_cast<std::size_t>(first + 2)]);
      const V3 nrm = cross(sub(b, a), sub(d, a));
      const double n2 = dot(nrm, nrm);
      if (n2 > 0) {
        const double u = dot(cross(sub(b, p), sub(d, p)), nrm) / n2;
        const double v = dot(cross(sub(d, p), sub(a, p)), nrm) / n2;
        if (u >= 0 && v >= 0 && u + v <= 1) gap = std::fabs(dot(sub(p, a), nrm)) / std::sqrt(n2);
      }
      for (int i = 0; i < 3; ++i) left.base[i] = facets.ids[static_cast<std::size_t>(first + i)];
      left.count = 3;
    } else {
      rel.clear();
      for (int i = first; i < first + count; ++i) rel.push_back(sub(at(xyz, facets.ids[static_cast<std::size_t>(i)]), p));
      gap = distanceToPoints(rel, 0.1 * tol, tol, 1e-3 * tol, &base);
      left.count = base.n;
      for (int i = 0; i < base.n; ++i) left.base[i] = facets.ids[static_cast<std::size_t>(first + base.id[i])];
    }
    if (!(gap >= 0 && gap <= tol)) {
      // Past its facet's rim: against the facets around it too.
      auto take = [&](std::size_t g) {
        for (int i = facets.first[g]; i < facets.first[g + 1]; ++i) {
          const int v = facets.ids[static_cast<std::size_t>(i)];
          if (!mark[static_cast<std::size_t>(v)]) {
            mark[static_cast<std::size_t>(v)] = 1;
            around.push_back(v);
          }
        }
      };
      around.clear();
      take(f);
      for (int k = facets.aroundFirst[f]; k < facets.aroundFirst[f + 1]; ++k)
        take(static_cast<std::size_t>(facets.around[static_cast<std::size_t>(k)]));
      for (int v : around) mark[static_cast<std::size_t>(v)] = 0;
      rel.clear();
      for (int v : around) rel.push_back(sub(at(xyz, v), p));
      gap = distanceToPoints(rel, 0.1 * tol, tol, 1e-3 * tol, &base);
      if (gap > tol) {
        outside.push_back(id);
        outsideFacet.push_back(static_cast<int>(f));
        outsideGap.push_back(gap);
        continue;
      }
      left.count = base.n;
      for (int i = 0; i < base.n; ++i) left.base[i] = around[static_cast<std::size_t>(base.id[i])];
    }
    left.gap = gap;
    beside.push_back(left);
  }
  // The points past the hull join its vertices a few at a time: the
  // farthest past each facet, then the rest are measured again against the
  // hull with those, until none lies farther than the tolerance out (on a
  // fine rim most of them then lie within it).
  std::vector<int> joined;
  // The points past the hull by region: first the facet each was measured
  // against, then the vertex of the hull with those joined on a face
  // nearest it, so that each step joins about as many as the hull has
  // vertices near them.
  std::size_t regions = facets.size();
  for (int step = 0; !outside.empty(); ++step) {
    std::vector<int> best(regions, -1);
    for (std::size_t i = 0; i < outside.size(); ++i) {
      int& b = best[static_cast<std::size_t>(outsideFacet[i])];
      if (b < 0 || outsideGap[i] > outsideGap[static_cast<std::size_t>(b)]) b = static_cast<int>(i);
    }
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < outside.size(); ++i) {
      if (best[static_cast<std::size_t>(outsideFacet[i])] == static_cast<int>(i) || step == 8)
        joined.push_back(outside[i]);
      else
        rest.push_back(i);
    }
    if (rest.empty()) break;
    std::vector<int> pick = verts;
    pick.insert(pick.end(), joined.begin(), joined.end());
    std::sort(pick.begin(), pick.end());
    pick.erase(std::unique(pick.begin(), pick.end()), pick.end());
    const PickedHull hull = hullOfPicked(xyz, pick);
    if (!hull.ok) {
      for (std::size_t i : rest) joined.push_back(outside[i]);
      break;
    }
    std::vector<int> slot(pick.size(), -1);
    std::vector<V3> corners;
    for (int v : hull.vertices) {
      slot[static_cast<std::size_t>(v)] = static_cast<int>(corners.size());
      corners.push_back(at(hull.coordinates, v));
    }
    std::vector<std::vector<int>> links(corners.size());
    for (std::size_t e = 0; e + 1 < hull.facets.edges.size(); e += 2) {
      const int a = slot[static_cast<std::size_t>(hull.facets.edges[e])];
      const int b = slot[static_cast<std::size_t>(hull.facets.edges[e + 1])];
      if (a < 0 || b < 0 || a == b) continue;
      links[static_cast<std::size_t>(a)].push_back(b);
      links[static_cast<std::size_t>(b)].push_back(a);
    }
    HullWalk walk(std::move(corners), links);
    std::vector<int> farOut, farFacet;
    std::vector<double> farGap;
    for (std::size_t i : rest) {
      const double d = walk.distance(at(xyz, outside[i]), 0.1 * tol, tol, 1e-3 * tol, &base);
      if (d <= tol) {
        LeftOut left = {outside[i], d, {}, base.n};
        for (int k = 0; k < base.n; ++k)
          left.base[k] = pick[static_cast<std::size_t>(hull.vertices[static_cast<std::size_t>(base.id[k])])];
        beside.push_back(left);
        continue;
      }
      farOut.push_back(outside[i]);
      farFacet.push_back(static_cast<int>(walk.last()));
      farGap.push_back(d);
    }
    regions = hull.vertices.size();
    outside.swap(farOut);
    outsideFacet.swap(farFacet);
    outsideGap.swap(farGap);
  }
  // The vertices: Qhull's and the points joined. Their hull (the first
  // run's where none joined), and the pass over it, every point left out
  // tracked from the vertices it was measured against.
  std::vector<int> pick = verts;
  pick.insert(pick.end(), joined.begin(), joined.end());
  std::sort(pick.begin(), pick.end());
  pick.erase(std::unique(pick.begin(), pick.end()), pick.end());
  std::vector<int> hullVerts, hullEdges;
  if (joined.empty()) {
    hullVerts = verts;
    hullEdges = facets.edges;
  } else {
    *dropped = true;
    const PickedHull hull = hullOfPicked(xyz, pick);
    if (!hull.ok) return pick;
    for (int v : hull.vertices) hullVerts.push_back(pick[static_cast<std::size_t>(v)]);
    for (int e : hull.facets.edges) hullEdges.push_back(pick[static_cast<std::size_t>(e)]);
    std::sort(hullVerts.begin(), hullVerts.end());
  }
  ReductionPass pass(xyz, tol, kReach * tol);
  pass.start(hullVerts, hullEdges);
  for (int id : pick)
    if (!std::binary_search(hullVerts.begin(), hullVerts.end(), id)) pass.track(id, 0, nullptr, 0);
  for (const LeftOut& left : beside) pass.track(left.id, left.gap, left.base, left.count);
  const std::vector<int> kept = pass.run(dropped);
  return kept;
}

// The hull of `xyz` with every face's plane moved in by `depth`: the
// intersection of the moved half-spaces, found as the hull of their polar
// dual about a point inside them all. That point is the deepest one an
// ellipsoid search finds (each step cuts the ellipsoid through its centre
// by the plane of the face nearest that centre, which keeps every point
// deeper than the centre); the intersection is empty only when no point
// lies deeper than `depth` inside every face. Empty too for a cloud that
// spans no volume.
std::vector<double> shrunkHull(const std::vector<double>& xyz, double depth) {
  if (xyz.size() < 12) return {};
  std::vector<double> cloud = xyz;
  QhullRun run(cloud, "");
  if (!run.ok()) return {};
  const std::vector<int> verts = run.vertices();
  const QhullRun::Facets facets = run.facets();
  if (verts.size() < 4 || facets.size() < 4) return {};
  V3 centre = {0, 0, 0};
  for (int id : verts) centre = add(centre, scaled(at(cloud, id), 1.0 / static_cast<double>(verts.size())));
  double radius = 0;
  for (int id : verts) radius = std::max(radius, norm(sub(at(cloud, id), centre)));
  // How deep a point lies inside every face, and the face that says so.
  auto depthAt = [&](V3 x, std::size_t* face) {
    double least = 1e300;
    for (std::size_t f = 0; f < facets.size(); ++f) {
      const double t = -(dot(facets.normal[f], x) + facets.offset[f]);
      if (t < least) {
        least = t;
        *face = f;
      }
    }
    return least;
  };
  double m[3][3] = {{radius * radius, 0, 0}, {0, radius * radius, 0}, {0, 0, radius * radius}};
  V3 c = centre, best = centre;
  std::size_t face = 0;
  double bestDepth = depthAt(c, &face);
  for (int step = 0; step < 600; ++step) {
    const double here = depthAt(c, &face);
    if (here > bestDepth) {
      bestDepth = here;
      best = c;
    }
    const V3 a = facets.normal[face];
    const V3 ma = {m[0][0] * a.x + m[0][1] * a.y + m[0][2] * a.z, m[1][0] * a.x + m[1][1] * a.y + m[1][2] * a.z,
                   m[2][0] * a.x + m[2][1] * a.y + m[2][2] * a.z};
    const double ama = dot(a, ma);
    if (!(ama > 1e-24 * radius * radius)) break;  // the ellipsoid has closed to a point
    const V3 gq = scaled(ma, 1.0 / std::sqrt(ama));
    c = sub(c, scaled(gq, 1.0 / 4));
    const double g[3] = {gq.x, gq.y, gq.z};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = 9.0 / 8.0 * (m[i][j] - 0.5 * g[i] * g[j]);
  }
  if (!(bestDepth > depth * (1 + 1e-12) + 1e-12 * radius)) return {};
  std::vector<double> dual;
  for (std::size_t f = 0; f < facets.size(); ++f) {
    const double h = -(dot(facets.normal[f], best) + facets.offset[f]) - depth;
    const V3 q = scaled(facets.normal[f], 1.0 / h);
    dual.insert(dual.end(), {q.x, q.y, q.z});
  }
  QhullRun polar(dual, "");
  if (!polar.ok()) return {};
  std::vector<double> out;
  const QhullRun::Facets corners = polar.facets();
  for (std::size_t f = 0; f < corners.size(); ++f) {
    if (!(corners.offset[f] < 0)) continue;
    const V3 p = sub(best, scaled(corners.normal[f], 1.0 / corners.offset[f]));
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
}

}  // namespace

namespace host {

std::size_t qhullRuns() { return runsMade; }

std::vector<int> hullVertices(const std::vector<double>& xyz, double tolerance, bool* merged) {
  bool mergedHere = false;
  const double tol = tolerance > 0 ? tolerance : 0.0;
  std::vector<int> ids = distinctPoints(xyz, &mergedHere);
  if (merged) *merged = mergedHere;
  if (ids.size() <= 1) return ids;
  const V3 p0 = at(xyz, ids[0]);
  double d = 0;
  const std::size_t ia = farthest(ids, [&](int id) { return norm(sub(at(xyz, id), p0)); }, &d);
  if (d <= tol) {
    // A point: all within the tolerance of the first.
    if (merged) *merged = true;
    return {ids[0]};
  }
  // Roundoff of the cloud's size: points so near a line or a plane count
  // as on it, which lets them lie that much farther out than the bound.
  const double span = d, roundoff = kRoundoff * (span + std::max({std::fabs(p0.x), std::fabs(p0.y), std::fabs(p0.z)}));
  V3 u = scaled(sub(at(xyz, ids[ia]), p0), 1.0 / d);
  auto offLine = [&](int id) {
    const V3 r = sub(at(xyz, id), p0);
    return norm(sub(r, scaled(u, dot(r, u))));
  };
  const std::size_t ib = farthest(ids, offLine, &d);
  if (d <= std::max(tol, roundoff)) {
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
  V3 w = cross(n, u);
  auto thickness = [&](V3 normal) {
    double low = 0, high = 0;
    for (int id : ids) {
      const double h = dot(sub(at(xyz, id), p0), normal);
      low = std::min(low, h);
      high = std::max(high, h);
    }
    return high - low;
  };
  double thick = thickness(n);
  if (thick > 0) {
    // The plane through three of the points can lie askew in a plate; the
    // plane nearest the points by least squares lies along it.
    const V3 fitted = leastSquaresNormal(xyz, ids, p0, u, w, n);
    const double across = thickness(fitted);
    if (across < thick) {
      thick = across;
      n = fitted;
      u = scaled(sub(u, scaled(n, dot(u, n))), 1.0 / norm(sub(u, scaled(n, dot(u, n)))));
      w = cross(n, u);
    }
  }
  // Within half the tolerance of a plane (or of the roundoff): a plate.
  if (thick > std::max(tol, roundoff)) {
    std::vector<double> cloud = coordinatesOf(xyz, ids);
    std::vector<int> verts;
    for (int k : solidVertices(cloud, tol, roundoff, &mergedHere)) verts.push_back(ids[static_cast<std::size_t>(k)]);
    if (!verts.empty()) {
      if (merged) *merged = mergedHere;
      return verts;
    }
  }
  // In the plane a point off it by h from a point of the hull kept lies
  // within the hull's distance d there and h across: sqrt(d^2 + h^2), so
  // that d within sqrt(4t^2 - thick^2) keeps it within 2t.
  const double reach = std::max(roundoff, std::sqrt(std::max(0.0, kReach * kReach * tol * tol - thick * thick)));
  std::vector<int> out = planeHull(xyz, ids, p0, u, w, tol + roundoff, reach, &mergedHere);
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

const OffsetBall& offsetBall() {
  static const OffsetBall ball = [] {
    // A geodesic sphere: the icosahedron's faces cut twice into four.
    const double g = (1 + std::sqrt(5.0)) / 2;
    std::vector<V3> dirs = {{-1, g, 0}, {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
                            {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    for (V3& d : dirs) d = scaled(d, 1.0 / norm(d));
    std::vector<int> faces = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
                              3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
    for (int level = 0; level < 2; ++level) {
      std::vector<int> finer;
      std::vector<std::pair<std::pair<int, int>, int>> middles;
      auto middle = [&](int a, int b) {
        const std::pair<int, int> key = {std::min(a, b), std::max(a, b)};
        for (const auto& m : middles)
          if (m.first == key) return m.second;
        const V3 d = add(dirs[static_cast<std::size_t>(a)], dirs[static_cast<std::size_t>(b)]);
        dirs.push_back(scaled(d, 1.0 / norm(d)));
        middles.push_back({key, static_cast<int>(dirs.size() - 1)});
        return static_cast<int>(dirs.size() - 1);
      };
      for (std::size_t f = 0; f < faces.size(); f += 3) {
        const int a = faces[f], b = faces[f + 1], c = faces[f + 2];
        const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
      }
      faces.swap(finer);
    }
    // The faces' planes nearest the centre set the scale that makes the
    // ball of directions hold the unit sphere; the widest angle between a
    // direction and a face normal around it bounds the directions an
    // extreme vertex of the sum can take.
    OffsetBall out;
    double nearest = 1, widest = 0;
    for (std::size_t f = 0; f < faces.size(); f += 3) {
      const V3 a = dirs[static_cast<std::size_t>(faces[f])], b = dirs[static_cast<std::size_t>(faces[f + 1])],
               c = dirs[static_cast<std::size_t>(faces[f + 2])];
      V3 nrm = cross(sub(b, a), sub(c, a));
      nrm = scaled(nrm, 1.0 / norm(nrm));
      if (dot(nrm, a) < 0) nrm = scaled(nrm, -1);
      nearest = std::min(nearest, dot(nrm, a));
      for (const V3& v : {a, b, c}) widest = std::max(widest, std::acos(std::min(1.0, dot(nrm, v))));
    }
    for (const V3& d : dirs) out.directions.insert(out.directions.end(), {d.x, d.y, d.z});
    out.scale = 1 / nearest;
    out.slack = 2 * std::sin(widest / 2);
    return out;
  }();
  return ball;
}

double offsetBound() { return offsetBall().scale - 1; }

std::vector<double> offsetHull(const std::vector<double>& xyz, double offset) {
  if (xyz.empty()) return {};
  if (offset == 0) return xyz;
  if (offset < 0) return shrunkHull(xyz, -offset);
  const OffsetBall& ball = offsetBall();
  const std::size_t dirs = ball.directions.size() / 3;
  const double reach = offset * ball.scale;
  std::vector<double> out;
  auto put = [&](V3 p, std::size_t j) {
    out.insert(out.end(), {p.x + reach * ball.directions[3 * j], p.y + reach * ball.directions[3 * j + 1],
                           p.z + reach * ball.directions[3 * j + 2]});
  };
  std::vector<double> cloud = xyz;
  if (xyz.size() >= 12) {
    QhullRun run(cloud, "");
    if (run.ok()) {
      // Each vertex moved along the directions in which it can be extreme:
      // those along which no neighbour on the hull lies higher, within the
      // ball's slack.
      const std::vector<int> verts = run.vertices();
      const QhullRun::Facets facets = run.facets();
      std::vector<int> identity(cloud.size() / 3);
      for (std::size_t k = 0; k < identity.size(); ++k) identity[k] = static_cast<int>(k);
      std::vector<std::vector<int>> edges(identity.size());
      for (std::size_t e = 0; e + 1 < facets.edges.size(); e += 2) {
        edges[static_cast<std::size_t>(facets.edges[e])].push_back(facets.edges[e + 1]);
        edges[static_cast<std::size_t>(facets.edges[e + 1])].push_back(facets.edges[e]);
      }
      for (int v : verts) {
        const V3 p = at(cloud, v);
        std::vector<int>& e = edges[static_cast<std::size_t>(v)];
        std::sort(e.begin(), e.end());
        e.erase(std::unique(e.begin(), e.end()), e.end());
        for (std::size_t j = 0; j < dirs; ++j) {
          const V3 d = {ball.directions[3 * j], ball.directions[3 * j + 1], ball.directions[3 * j + 2]};
          bool extreme = true;
          for (int k : e) {
            const V3 r = sub(p, at(cloud, k));
            if (dot(r, d) < -norm(r) * ball.slack) {
              extreme = false;
              break;
            }
          }
          if (extreme) put(p, j);
        }
      }
      return out;
    }
  }
  // No volume (a plate, a line, a point, fewer than four points): the
  // vertices of its hull, each moved along every direction.
  for (int v : hullVertices(xyz, 0.0, nullptr))
    for (std::size_t j = 0; j < dirs; ++j) put(at(xyz, v), j);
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
