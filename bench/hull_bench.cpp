// The engine reduction's benchmark program (scripts/bench-hull.sh runs it):
// it writes vertex files as the host's facet writer writes them, runs the
// plug-in's reduction of such a file through the host's file and hull
// services, and runs the floor that reduction is measured against: the
// same file parsed with from_chars and one plain Qhull pass per chunk (a
// plain 2D pass in its plane for a chunk that Qhull finds flat).
//
//   hull_bench make KIND COUNT FILE   KIND: mesh, box, sphere, disk, ring or slab
//   hull_bench reduce FILE COUNT      prints: CPU seconds, extreme points, peak MiB
//   hull_bench floor FILE COUNT       prints: CPU seconds, hull vertices, peak MiB
//   hull_bench check FILE COUNT       prints: ok or FAIL, the farthest any point lies
//                                     outside the answer's hull and the nearest an
//                                     extreme point lies to the others' hull, in
//                                     tolerances, and the bound of the farthest
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_envelope.h"
#include "host/chull.h"
#include "host/filesystem.h"

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// The CPU time of this thread: on a machine others share, the time the
// work took on its one core, not the time it waited for one.
double seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---- clouds ------------------------------------------------------------------------------

// Writes vertices as the facet writer does ("%.6f" each), buffered.
class VertexWriter {
 public:
  explicit VertexWriter(const char* path) : out_(std::fopen(path, "wb")) {
    if (!out_) {
      std::perror(path);
      std::exit(2);
    }
  }
  ~VertexWriter() {
    flush();
    std::fclose(out_);
  }
  void put(double x, double y, double z) {
    const double p[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
      text_.resize(text_.size() + 64);
      char* at = &text_[text_.size() - 64];
      const auto r = std::to_chars(at, at + 63, p[k], std::chars_format::fixed, 6);
      *r.ptr = k < 2 ? ' ' : '\n';
      text_.resize(static_cast<std::size_t>(r.ptr + 1 - text_.data()));
    }
    ++count_;
    if (text_.size() > (1 << 20)) flush();
  }
  long count() const { return count_; }

 private:
  void flush() {
    std::fwrite(text_.data(), 1, text_.size(), out_);
    text_.clear();
  }
  std::FILE* out_;
  std::string text_;
  long count_ = 0;
};

// A fixed sequence of numbers in [0, 1).
class Sequence {
 public:
  double next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  unsigned long long state_ = 42;
};

// An engine-like assembly: boxes and cylinders of many sizes, spread over
// an engine's space, their surfaces tessellated about every 2 mm; one
// component after the other, as an assembly writes its bodies.
void meshCloud(long count, VertexWriter* out) {
  Sequence s;
  while (out->count() < count) {
    const double cx = 600 * s.next() - 300, cy = 500 * s.next() - 250, cz = 400 * s.next();
    if (s.next() < 0.5) {
      const double a = 20 + 130 * s.next(), b = 20 + 130 * s.next(), c = 20 + 130 * s.next();
      const int na = static_cast<int>(a / 2), nb = static_cast<int>(b / 2), nc = static_cast<int>(c / 2);
      auto face = [&](int nu, int nv, auto at) {
        for (int i = 0; i <= nu && out->count() < count; ++i)
          for (int j = 0; j <= nv && out->count() < count; ++j) at(double(i) / nu, double(j) / nv);
      };
      for (double z : {0.0, c}) face(na, nb, [&](double u, double v) { out->put(cx + u * a, cy + v * b, cz + z); });
      for (double y : {0.0, b}) face(na, nc, [&](double u, double v) { out->put(cx + u * a, cy + y, cz + v * c); });
      for (double x : {0.0, a}) face(nb, nc, [&](double u, double v) { out->put(cx + x, cy + u * b, cz + v * c); });
    } else {
      const double r = 10 + 50 * s.next(), h = 20 + 180 * s.next();
      const int around = std::max(16, static_cast<int>(2 * kPi * r / 2)), rings = static_cast<int>(h / 2);
      for (int k = 0; k <= rings && out->count() < count; ++k)
        for (int i = 0; i < around && out->count() < count; ++i) {
          const double f = 2 * kPi * i / around;
          out->put(cx + r * std::cos(f), cy + r * std::sin(f), cz + h * k / rings);
        }
    }
  }
}

// Points spread through a box.
void boxCloud(long count, VertexWriter* out) {
  Sequence s;
  for (long i = 0; i < count; ++i) out->put(600 * s.next() - 300, 500 * s.next() - 250, 400 * s.next());
}

// A smooth sphere, tessellated by latitude and longitude (radius 200 mm).
void sphereCloud(long count, VertexWriter* out) {
  const int rings = std::max(3, static_cast<int>(std::sqrt(count / 2.0)));
  const int segments = static_cast<int>((count - 2) / (rings - 1));
  out->put(0, 0, 200);
  for (int i = 1; i < rings && out->count() < count - 1; ++i)
    for (int j = 0; j < segments && out->count() < count - 1; ++j) {
      const double t = kPi * i / rings, f = 2 * kPi * j / segments;
      out->put(200 * std::sin(t) * std::cos(f), 200 * std::sin(t) * std::sin(f), 200 * std::cos(t));
    }
  while (out->count() < count) out->put(0, 0, -200);
}

// A flat disk, points spread through it (radius 200 mm), in a plane
// askew to the axes: a section, or a gasket's face.
void diskCloud(long count, VertexWriter* out) {
  Sequence s;
  for (long i = 0; i < count; ++i) {
    const double r = 200 * std::sqrt(s.next()), f = 2 * kPi * s.next();
    out->put(r * std::cos(f), 0.8 * r * std::sin(f), 100 + 0.6 * r * std::sin(f));
  }
}

// A ring: a fine rim of points round a circle (radius 200 mm) in the same
// plane, every one of them a corner of the cloud's hull.
void ringCloud(long count, VertexWriter* out) {
  for (long i = 0; i < count; ++i) {
    const double f = 2 * kPi * static_cast<double>(i) / static_cast<double>(count);
    out->put(200 * std::cos(f), 160 * std::sin(f), 100 + 120 * std::sin(f));
  }
}

// A slab: a double rim, two fine rims round the same circle in that plane
// 0.015 mm apart across it (one and a half tolerances: too thick to count
// as flat, too thin for a solid's facets), written in turn, each point of
// the one between two of the other: the outer rims of a thin washer, or of
// a gasket's section.
void slabCloud(long count, VertexWriter* out) {
  const long around = (count + 1) / 2;
  for (long i = 0; i < count; ++i) {
    const bool upper = i % 2 == 1;
    const double f = 2 * kPi * (static_cast<double>(i / 2) + (upper ? 0.5 : 0.0)) / static_cast<double>(around);
    const double h = upper ? 0.015 : 0.0;
    out->put(200 * std::cos(f), 160 * std::sin(f) - 0.6 * h, 100 + 120 * std::sin(f) + 0.8 * h);
  }
}

// ---- the floor -----------------------------------------------------------------------------

// One plain Qhull run in `dimension`: the number of hull vertices, or -1
// when Qhull refuses the points.
int qhullVertices(int dimension, std::vector<double>& coordinates) {
  qhT storage;
  qhT* qh = &storage;
  std::FILE* errors = std::fopen("/dev/null", "w");
  qh_zero(qh, errors);
  char flags[] = "qhull";
  const int count = static_cast<int>(coordinates.size()) / dimension;
  int vertices = -1;
  if (qh_new_qhull(qh, dimension, count, coordinates.data(), False, flags, nullptr, errors) == 0)
    vertices = qh->num_vertices;
  qh_freeqhull(qh, !qh_ALL);
  int curlong = 0, totlong = 0;
  qh_memfreeshort(qh, &curlong, &totlong);
  std::fclose(errors);
  return vertices;
}

struct Vec {
  double x, y, z;
};
Vec minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dotOf(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec crossOf(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec at(const std::vector<double>& xyz, std::size_t i) { return {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]}; }

// The plane of points that lie near one: its point and unit axes (u, w in
// it, n across), from the first point, the farthest from it and the
// farthest from the line between those. False for a line or a point.
struct Plane {
  Vec o, u, w, n;
};
bool planeOf(const std::vector<double>& xyz, Plane* plane) {
  const std::size_t count = xyz.size() / 3;
  if (count < 3) return false;
  const Vec o = at(xyz, 0);
  std::size_t a = 0;
  for (std::size_t i = 1; i < count; ++i)
    if (dotOf(minus(at(xyz, i), o), minus(at(xyz, i), o)) > dotOf(minus(at(xyz, a), o), minus(at(xyz, a), o))) a = i;
  const Vec ua = minus(at(xyz, a), o);
  std::size_t b = 0;
  double off = 0;
  for (std::size_t i = 1; i < count; ++i) {
    const Vec c = crossOf(ua, minus(at(xyz, i), o));
    if (dotOf(c, c) > off) {
      off = dotOf(c, c);
      b = i;
    }
  }
  if (!(off > 0)) return false;
  auto unit = [](Vec v) {
    const double l = std::sqrt(dotOf(v, v));
    return Vec{v.x / l, v.y / l, v.z / l};
  };
  plane->o = o;
  plane->u = unit(ua);
  plane->n = unit(crossOf(ua, minus(at(xyz, b), o)));
  plane->w = crossOf(plane->n, plane->u);
  return true;
}

// One plain Qhull pass: the number of hull vertices. A chunk that Qhull
// finds flat: a plain 2D Qhull pass over it in its plane.
int plainQhull(std::vector<double>& xyz) {
  if (xyz.size() < 12) return static_cast<int>(xyz.size() / 3);
  std::vector<double> copy = xyz;
  const int vertices = qhullVertices(3, copy);
  if (vertices >= 0) return vertices;
  Plane plane;
  if (!planeOf(xyz, &plane)) return 2;
  std::vector<double> flat;
  flat.reserve(2 * (xyz.size() / 3));
  for (std::size_t i = 0; i < xyz.size() / 3; ++i) {
    const Vec r = minus(at(xyz, i), plane.o);
    flat.push_back(dotOf(r, plane.u));
    flat.push_back(dotOf(r, plane.w));
  }
  return std::max(0, qhullVertices(2, flat));
}

// The file parsed with from_chars, a chunk of doubles at a time, each chunk
// through one plain Qhull pass.
void floorRun(const char* path, long count, int* vertices) {
  std::FILE* in = std::fopen(path, "rb");
  if (!in) {
    std::perror(path);
    std::exit(2);
  }
  std::vector<char> buffer(1 << 20);
  std::vector<double> chunk;
  chunk.reserve(3 * ZR_EVEWIZ_CHUNK_VERTICES);
  std::size_t begin = 0, end = 0;
  long read = 0;
  *vertices = 0;
  bool ended = false;
  while (read < count) {
    const char* b = buffer.data() + begin;
    const char* e = buffer.data() + end;
    const char* nl = static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(e - b)));
    if (!nl && !ended) {
      std::memmove(buffer.data(), b, end - begin);
      end -= begin;
      begin = 0;
      const std::size_t got = std::fread(buffer.data() + end, 1, buffer.size() - end, in);
      ended = got == 0;
      end += got;
      continue;
    }
    if (!nl && b == e) break;
    const char* lineEnd = nl ? nl : e;
    double p[3];
    const char* at = b;
    for (double& c : p) {
      while (at < lineEnd && *at == ' ') ++at;
      float f = 0;
      at = std::from_chars(at, lineEnd, f).ptr;
      c = f;
    }
    chunk.insert(chunk.end(), p, p + 3);
    begin = static_cast<std::size_t>(lineEnd - buffer.data()) + 1;
    ++read;
    if (chunk.size() == 3 * static_cast<std::size_t>(ZR_EVEWIZ_CHUNK_VERTICES)) {
      *vertices += plainQhull(chunk);
      chunk.clear();
    }
  }
  if (!chunk.empty()) *vertices += plainQhull(chunk);
  std::fclose(in);
}

// ---- the answer checked ------------------------------------------------------------------

// The distance from p to the triangle abc.
double toTriangle(Vec p, Vec a, Vec b, Vec c) {
  auto toSegment = [&](Vec from, Vec to) {
    const Vec d = minus(to, from);
    const double len2 = dotOf(d, d);
    double t = len2 > 0 ? dotOf(minus(p, from), d) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    const Vec r = minus(p, {from.x + t * d.x, from.y + t * d.y, from.z + t * d.z});
    return std::sqrt(dotOf(r, r));
  };
  const Vec n = crossOf(minus(b, a), minus(c, a));
  const double n2 = dotOf(n, n);
  if (n2 > 0) {
    const double u = dotOf(crossOf(minus(b, p), minus(c, p)), n) / n2;
    const double v = dotOf(crossOf(minus(c, p), minus(a, p)), n) / n2;
    if (u >= 0 && v >= 0 && u + v <= 1) return std::fabs(dotOf(minus(p, a), n)) / std::sqrt(n2);
  }
  return std::min({toSegment(a, b), toSegment(b, c), toSegment(c, a)});
}

Vec pointOf(const pointT* p) { return {p[0], p[1], p[2]}; }

// Calls `visit` with each vertex of the file, read as the reduction reads
// it (three single-precision numbers a line).
template <typename Visit>
void forEachVertex(const char* path, long count, Visit visit) {
  std::FILE* in = std::fopen(path, "rb");
  char line[256];
  for (long i = 0; i < count && in && std::fgets(line, sizeof line, in); ++i) {
    float f[3] = {0, 0, 0};
    const char* at = line;
    const char* end = line + std::strlen(line);
    for (float& c : f) {
      while (at < end && *at == ' ') ++at;
      at = std::from_chars(at, end, c).ptr;
    }
    visit(Vec{f[0], f[1], f[2]});
  }
  if (in) std::fclose(in);
}

// A solid answer measured through a triangulated Qhull hull of the
// extreme points: the least distance of an extreme point from the hull of
// the others (the hull of the vertices around it on that hull, where the
// others' hull differs from it), and the farthest any point of the file
// lies outside the hull (found from the facet Qhull's own search gives,
// then over the facets it sees). False when Qhull does not make every
// extreme point a vertex.
bool checkSolid(const char* path, long count, std::vector<double> extremes, double* farthestOut, double* nearestOut) {
  qhT storage;
  qhT* qh = &storage;
  std::FILE* errors = std::fopen("/dev/null", "w");
  qh_zero(qh, errors);
  char flags[] = "qhull Qt";
  const int n = static_cast<int>(extremes.size() / 3);
  bool ok = n >= 4 && qh_new_qhull(qh, 3, n, extremes.data(), False, flags, nullptr, errors) == 0 &&
            qh->num_vertices == n;
  double nearest = 1e300, farthest = 0;
  if (ok) {
    qh_vertexneighbors(qh);
    for (vertexT* vertex = qh->vertex_list; vertex && vertex->next; vertex = vertex->next) {
      std::vector<Vec> ring;
      facetT *facet, **facetp;
      FOREACHfacet_(vertex->neighbors) {
        vertexT *other, **otherp;
        FOREACHsetelement_(vertexT, facet->vertices, other) {
          if (other == vertex) continue;
          const Vec q = pointOf(other->point);
          bool seen = false;
          for (const Vec& r : ring) seen = seen || (r.x == q.x && r.y == q.y && r.z == q.z);
          if (!seen) ring.push_back(q);
        }
      }
      const Vec v = pointOf(vertex->point);
      double d = 1e300;
      for (std::size_t i = 0; i < ring.size(); ++i)
        for (std::size_t j = i + 1; j < ring.size(); ++j)
          for (std::size_t k = j + 1; k < ring.size(); ++k) d = std::min(d, toTriangle(v, ring[i], ring[j], ring[k]));
      nearest = std::min(nearest, d);
    }
    facetT* start = qh->facet_list;
    std::vector<facetT*> seen;
    forEachVertex(path, count, [&](Vec v) {
      double p[3] = {v.x, v.y, v.z};
      double dist = 0;
      boolT outside = False;
      int tested = 0;
      facetT* best = qh_findbest(qh, p, start, True, False, False, &dist, &outside, &tested);
      if (!best) return;
      start = best;
      if (dist <= 0) return;
      // Outside: the nearest point lies on a facet the point sees.
      double d = 1e300;
      qh->visit_id++;
      seen.assign(1, best);
      best->visitid = qh->visit_id;
      for (std::size_t k = 0; k < seen.size(); ++k) {
        facetT* g = seen[k];
        vertexT** v = reinterpret_cast<vertexT**>(&g->vertices->e[0].p);
        d = std::min(d, toTriangle(pointOf(p), pointOf(v[0]->point), pointOf(v[1]->point), pointOf(v[2]->point)));
        facetT *neighbor, **neighborp;
        FOREACHneighbor_(g) {
          if (neighbor->visitid == qh->visit_id) continue;
          neighbor->visitid = qh->visit_id;
          double h = 0;
          qh_distplane(qh, p, neighbor, &h);
          if (h > 0) seen.push_back(neighbor);
        }
      }
      farthest = std::max(farthest, d);
    });
  }
  qh_freeqhull(qh, !qh_ALL);
  int curlong = 0, totlong = 0;
  qh_memfreeshort(qh, &curlong, &totlong);
  std::fclose(errors);
  *farthestOut = farthest;
  *nearestOut = nearest;
  return ok;
}


// A flat answer measured in the plane of the extreme points: their polygon
// there (the monotone chain), each extreme point's distance from the chord
// of its neighbours on it (what the hull of the others leaves; the distance
// in space is no less), and each point's distance from the polygon in the
// plane, d, taken with the heights h the file spans across the plane as
// sqrt(d^2 + h^2) (the distance in space is no more). An extreme point
// that is no corner of the polygon stands on the hull of the others.
void checkFlat(const char* path, long count, const std::vector<double>& extremes, const Plane& plane,
               double* farthest, double* nearest) {
  struct Q {
    double x, y;
  };
  auto flatten = [&](Vec v) {
    const Vec r = minus(v, plane.o);
    return Q{dotOf(r, plane.u), dotOf(r, plane.w)};
  };
  std::vector<Q> q;
  for (std::size_t i = 0; i < extremes.size() / 3; ++i) q.push_back(flatten(at(extremes, i)));
  std::sort(q.begin(), q.end(), [](const Q& a, const Q& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto turn = [](const Q& o, const Q& a, const Q& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Q> poly(2 * q.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    while (k >= 2 && turn(poly[k - 2], poly[k - 1], q[i]) <= 0) --k;
    poly[k++] = q[i];
  }
  for (std::size_t i = q.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && turn(poly[k - 2], poly[k - 1], q[i - 1]) <= 0) --k;
    poly[k++] = q[i - 1];
  }
  poly.resize(k - 1);
  auto toSegment = [](Q p, Q a, Q b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
  };
  const std::size_t m = poly.size();
  *nearest = m < q.size() ? 0 : 1e300;
  for (std::size_t i = 0; i < m && m >= 3; ++i)
    *nearest = std::min(*nearest, toSegment(poly[i], poly[(i + m - 1) % m], poly[(i + 1) % m]));
  double low = 1e300, high = -1e300, out = 0;
  forEachVertex(path, count, [&](Vec v) {
    const double h = dotOf(minus(v, plane.o), plane.n);
    low = std::min(low, h);
    high = std::max(high, h);
    const Q p = flatten(v);
    bool inside = m >= 3;
    double d = 1e300;
    for (std::size_t i = 0; i < m; ++i) {
      const Q& a = poly[i];
      const Q& b = poly[(i + 1) % m];
      if (turn(a, b, p) < 0) inside = false;
      d = std::min(d, toSegment(p, a, b));
    }
    if (!inside) out = std::max(out, d);
  });
  *farthest = std::hypot(out, high - low);
}

// The answer against its definition: no extreme point within the
// tolerance of the hull of the others, no point of the file farther than
// `reach` from the hull of them. A cloud that lies within half the
// tolerance of the plane of its extreme points is measured in that plane,
// any other through Qhull.
// Prints the farthest and the nearest in tolerances and the bound the
// farthest is held to; returns whether both hold.
bool checkAnswer(const char* path, long count, const std::vector<double>& extremes, double tol, double reach) {
  double farthest = 0, nearest = 0;
  Plane plane;
  bool flat = planeOf(extremes, &plane);
  if (flat) {
    double low = 1e300, high = -1e300;
    forEachVertex(path, count, [&](Vec v) {
      const double h = dotOf(minus(v, plane.o), plane.n);
      low = std::min(low, h);
      high = std::max(high, h);
    });
    flat = high - low <= tol;
  }
  bool ok = true;
  if (flat)
    checkFlat(path, count, extremes, plane, &farthest, &nearest);
  else
    ok = checkSolid(path, count, extremes, &farthest, &nearest);
  ok = ok && farthest <= reach && nearest > tol;
  std::printf("%s %.2f %.2f (bound %.0f)\n", ok ? "ok" : "FAIL", farthest / tol, std::min(nearest, 1e6) / tol,
              reach / tol);
  return ok;
}

int usage() {
  std::fprintf(stderr,
               "usage: hull_bench make mesh|box|sphere|disk|ring|slab COUNT FILE\n"
               "       hull_bench reduce FILE COUNT\n"
               "       hull_bench floor FILE COUNT\n"
               "       hull_bench check FILE COUNT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  const std::string command = argv[1];
  if (command == "make" && argc == 5) {
    const long count = std::atol(argv[3]);
    VertexWriter out(argv[4]);
    const std::string kind = argv[2];
    if (kind == "mesh") {
      meshCloud(count, &out);
    } else if (kind == "box") {
      boxCloud(count, &out);
    } else if (kind == "sphere") {
      sphereCloud(count, &out);
    } else if (kind == "disk") {
      diskCloud(count, &out);
    } else if (kind == "ring") {
      ringCloud(count, &out);
    } else if (kind == "slab") {
      slabCloud(count, &out);
    } else {
      return usage();
    }
    return 0;
  }
  const long count = std::atol(argv[3]);
  if (command == "reduce") {
    CFI_file_p file = nullptr;
    if (CFI_open_file(argv[2], CFI_READ, &file) != 0) return 2;
    std::vector<double> extremes;
    const double start = seconds();
    const int rc = ZR_EVEWIZ_extreme_points_of_file(file, static_cast<int>(count), pxsfac * srfc1, &extremes);
    const double took = seconds() - start;
    (void)CFI_close_file(file);
    if (rc) return 1;
    std::printf("%.3f %zu %.1f\n", took, extremes.size() / 3, peakMiB());
    return 0;
  }
  if (command == "check") {
    // The reduction's answer: every point within twice the tolerance of a
    // chunk's hull, each hull within the tolerance of the vertices gathered
    // adding twice it (at most once for each chunk after the first), and
    // that within twice it of the answer's. One chunk: one hull.
    const long chunk = ZR_EVEWIZ_chunk_vertices();
    const long chunks = (count + chunk - 1) / chunk;
    const double bound = chunks <= 1 ? 2 : 2 * (chunks + 1);
    CFI_file_p file = nullptr;
    if (CFI_open_file(argv[2], CFI_READ, &file) != 0) return 2;
    std::vector<double> extremes;
    const double tol = pxsfac * srfc1;
    const int rc = ZR_EVEWIZ_extreme_points_of_file(file, static_cast<int>(count), tol, &extremes);
    (void)CFI_close_file(file);
    if (rc) return 1;
    return checkAnswer(argv[2], count, extremes, tol, bound * tol) ? 0 : 1;
  }
  if (command == "floor") {
    int vertices = 0;
    const double start = seconds();
    floorRun(argv[2], count, &vertices);
    std::printf("%.3f %d %.1f\n", seconds() - start, vertices, peakMiB());
    return 0;
  }
  return usage();
}
