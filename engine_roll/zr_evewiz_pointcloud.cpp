// The reduction of the engine to the extreme points of its facet vertices:
// the host writes the vertices of the chosen bodies and of every body in
// the chosen components to a temporary file, which is read back a block at
// a time and reduced to the vertices of its convex hull, a chunk at a time
// when the cloud is large, so that never more than a chunk is held before
// a hull reduces it. A real engine has millions of vertices, nearly all
// deep inside: a cheap test against the hull of a few extreme points keeps
// those from the hull service.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine_roll/zr_evewiz_envelope.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/chull.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/partload.h"
#include "host/ui.h"

namespace {

// The code of a load status that failed without an error code of its own.
constexpr int kPartLoadFailed = 641005;

void cloudWarning(const std::vector<std::string>& lines) {
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  mtWarningDialog("Engine Roll", texts.data(), static_cast<int>(texts.size()));
}

// The vertex file's name: the temporary folder with its delimiter and a
// unique name. "" after the user was told why there is none.
std::string vertexFileName(int* rc) {
  const char* folder = ZR_ask_env_value("KZII_TMP_DIR");
  if (!folder || !*folder) {
    cloudWarning({"The temporary folder KZII_TMP_DIR is not set:", "the engine's facet vertices cannot be written."});
    *rc = ZR_EVEWIZ_REDUCTION_REPORTED;
    return "";
  }
  char* withDelimiter = nullptr;
  char* unique = nullptr;
  *rc = CFI_append_delimiter(folder, &withDelimiter);
  const tessun::HostString folderHeld(withDelimiter);
  if (*rc == 0) *rc = CFI_create_unique_filename(&unique);
  const tessun::HostString uniqueHeld(unique);
  if (*rc) return "";
  const std::string name = std::string(withDelimiter) + unique + ".dat";
  if (name.size() > CFI_MAX_PATH) {
    cloudWarning({"The temporary file name is longer than " + std::to_string(CFI_MAX_PATH) + " characters:", name});
    *rc = ZR_EVEWIZ_REDUCTION_REPORTED;
    return "";
  }
  return name;
}

// What a reduction holds while it runs: its vertex file, open or not, the
// busy indicator and the host interface. leave() gives them back at the
// end of the run, where a failure to do so raises like any host failure;
// on the way out of a failure the destructor gives back what is still
// held and drops what fails there, since the failure it unwinds from is
// what the caller reports, and a destructor never raises.
class CloudRun {
 public:
  explicit CloudRun(std::string path) : path_(std::move(path)) {
    ZR_UTIL_begin_api();
    try {
      MT_set_working_indicator(true);
    } catch (...) {
      tessun::releaseQuietly([] { ZR_UTIL_end_api(); });
      throw;
    }
    inApi_ = true;
  }
  ~CloudRun() {
    if (file_) tessun::releaseQuietly([this] { (void)CFI_close_file(file_); });
    if (made_) tessun::releaseQuietly([this] { (void)CFI_delete_file(path_.c_str()); });
    if (inApi_) {
      tessun::releaseQuietly([] { MT_set_working_indicator(false); });
      tessun::releaseQuietly([] { ZR_UTIL_end_api(); });
    }
  }
  CloudRun(const CloudRun&) = delete;
  CloudRun& operator=(const CloudRun&) = delete;

  int open(int mode) {
    int rc = CFI_open_file(path_.c_str(), mode, &file_);
    if (mode == CFI_WRITE && rc == 0) made_ = true;
    return rc;
  }
  int close() {
    CFI_file_p file = file_;
    file_ = nullptr;
    return CFI_close_file(file);
  }
  // Closes the file if open and deletes it; the first failing code.
  int remove() {
    int rc = file_ ? close() : 0;
    const int deleted = CFI_delete_file(path_.c_str());
    made_ = false;
    return rc ? rc : deleted;
  }
  // Switches the busy indicator off and leaves the host interface.
  void leave() {
    inApi_ = false;
    MT_set_working_indicator(false);
    ZR_UTIL_end_api();
  }
  CFI_file_p file() const { return file_; }

 private:
  std::string path_;
  CFI_file_p file_ = nullptr;
  bool made_ = false;
  bool inApi_ = false;
};

// The status text, refreshed only when it changes.
class CloudStatus {
 public:
  void show(const std::string& text) {
    if (text == shown_) return;
    shown_ = text;
    mtStatusArea(text.c_str());
  }

 private:
  std::string shown_;
};

// The part of a component occurrence: its prototype's owning part, or its
// part file opened quietly; loaded fully. 0 with *part set, or the code of
// the failure.
int loadComponentPart(tag_t occurrence, tag_t* part) {
  *part = NULL_TAG;
  tag_t prototype = NULL_TAG;
  if (int rc = HK_ASSEM_ask_prototype_of_occ(occurrence, &prototype)) return rc;
  auto openQuietly = [&](const char* file) {
    PART_load_status_s status;
    try {
      if (int rc = BASE_open_part_quietly(file, part, &status)) return rc;
    } catch (const Corvane::Error::Exception& e) {
      return e.askCode() ? e.askCode() : kPartLoadFailed;
    }
    if (!status.failed) return 0;
    for (int s : status.statuses)
      if (s != 0 && s != PART_ALREADY_OPEN) return s;
    return kPartLoadFailed;
  };
  if (prototype != NULL_TAG) {
    if (int rc = HK_OBJ_ask_owning_part(prototype, part)) return rc;
  } else {
    HK_ASSEM_component_data_s data;
    if (int rc = HK_ASSEM_ask_component_data(occurrence, &data)) return rc;
    if (int rc = openQuietly(data.part_name)) return rc;
  }
  if (*part == NULL_TAG) return 0;
  char* file = nullptr;
  if (int rc = PART_ask_file_name(*part, &file)) return rc;
  const std::string name = file ? file : "";
  SM_free(file);
  int status = 0;
  const int loaded = PART_is_part_loaded_tol(name.c_str(), &status);
  if (status) return status;
  return loaded == 1 ? 0 : openQuietly(name.c_str());
}

// The simple name of a component's part file, for the status text.
std::string componentPartName(tag_t occurrence, int* rc) {
  tag_t prototype = NULL_TAG, part = NULL_TAG;
  *rc = HK_ASSEM_ask_prototype_of_occ(occurrence, &prototype);
  if (*rc == 0 && prototype != NULL_TAG) *rc = HK_OBJ_ask_owning_part(prototype, &part);
  if (*rc || part == NULL_TAG) return "";
  char* file = nullptr;
  *rc = PART_ask_file_name(part, &file);
  const tessun::HostString fileHeld(file);
  char* simple = nullptr;
  if (*rc == 0) *rc = CFI_get_simple_name(file, &simple);
  const tessun::HostString simpleHeld(simple);
  return simple ? simple : "";
}

// The vertex file read a block at a time into a buffer it keeps, and cut
// into lines there: no line is copied, and the numbers are read where they
// stand.
class VertexReader {
 public:
  explicit VertexReader(CFI_file_p file) : file_(file), buffer_(kVertexBlock) {}

  // The next line's vertex in *xyz: 0 with *got true; 0 with *got false at
  // the end of the file or at a line that holds no vertex; or the code of
  // a read that failed.
  int next(float xyz[3], bool* got) {
    *got = false;
    for (;;) {
      const char* b = buffer_.data() + begin_;
      const char* e = buffer_.data() + end_;
      const char* lineEnd = static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(e - b)));
      if (lineEnd || ended_) {
        if (!lineEnd && b == e) return 0;
        *got = ZR_EVEWIZ_parse_vertex(b, lineEnd ? lineEnd : e, xyz);
        begin_ = lineEnd ? static_cast<std::size_t>(lineEnd - buffer_.data()) + 1 : end_;
        return 0;
      }
      if (begin_ == 0 && end_ == buffer_.size()) {
        // A line longer than the buffer: it is read from its start, the
        // rest of it passed over.
        *got = ZR_EVEWIZ_parse_vertex(b, e, xyz);
        begin_ = end_ = 0;
        return passLine();
      }
      if (int rc = fill()) return rc;
    }
  }

 private:
  // Keeps what is left of the buffer and reads the next block after it.
  int fill() {
    const std::size_t left = end_ - begin_;
    std::memmove(buffer_.data(), buffer_.data() + begin_, left);
    begin_ = 0;
    end_ = left;
    int count = 0;
    if (int rc = CFI_read_chars(file_, buffer_.data() + end_, static_cast<int>(buffer_.size() - end_), &count))
      return rc;
    if (count == 0) ended_ = true;
    end_ += static_cast<std::size_t>(count);
    return 0;
  }
  // Reads on to the end of the current line.
  int passLine() {
    for (;;) {
      int count = 0;
      if (int rc = CFI_read_chars(file_, buffer_.data(), static_cast<int>(buffer_.size()), &count)) return rc;
      if (count == 0) {
        ended_ = true;
        return 0;
      }
      const char* lineEnd =
          static_cast<const char*>(std::memchr(buffer_.data(), '\n', static_cast<std::size_t>(count)));
      if (lineEnd) {
        begin_ = static_cast<std::size_t>(lineEnd - buffer_.data()) + 1;
        end_ = static_cast<std::size_t>(count);
        return 0;
      }
    }
  }

  // A block: large enough that a read costs little beside the numbers in
  // it, small beside a chunk of vertices.
  static constexpr std::size_t kVertexBlock = 1 << 20;
  CFI_file_p file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool ended_ = false;
};

// The progress text of the reading, made whenever the vertex index reaches
// a multiple of a twentieth of the cloud and shown when it changes; it
// runs over the whole file, across the chunks.
class CloudProgress {
 public:
  explicit CloudProgress(int total) : step_(std::max(1, total / 20)) {}
  // Vertex `index` was read.
  void read(int index, CloudStatus* status) {
    if (index != due_) return;
    status->show("Computing extreme points in point cloud using convex hull: " + std::to_string(5 * (index / step_)) +
                 "% done");
    due_ += step_;
  }

 private:
  int step_;
  int due_ = 0;
};

// A few extreme points of the cloud read so far, the farthest along 26
// fixed directions, and the planes of their hull. That hull lies inside
// the cloud's: a vertex inside it by more than twice the tolerance is no
// vertex of the cloud's hull, nor within the tolerance of one, and need
// not reach the hull service. Its planes come from every triple of its
// points that leaves the others on one side; a box well inside it settles
// most vertices with six comparisons.
class InnerHull {
 public:
  // Takes in the points' extremes and makes the planes and the box anew.
  void take(const std::vector<double>& xyz, double tolerance) {
    // Every few points are enough to find points far out: the hull only
    // has to lie inside the cloud's, which any of its points' hull does.
    const std::size_t stride = xyz.size() > 3 * 4096 ? 3 * 4 : 3;
    for (std::size_t i = 0; i + 2 < xyz.size(); i += stride) {
      const double x = xyz[i], y = xyz[i + 1], z = xyz[i + 2];
      for (int k = 0; k < kForms; ++k) {
        const double v = kForm[k][0] * x + kForm[k][1] * y + kForm[k][2] * z;
        if (!seen_ || v > high_[k]) {
          high_[k] = v;
          highAt_[k] = {x, y, z};
        }
        if (!seen_ || v < low_[k]) {
          low_[k] = v;
          lowAt_[k] = {x, y, z};
        }
      }
      seen_ = true;
    }
    if (seen_) build(tolerance);
  }
  // Leaves out of `xyz`, in place and in order, the points inside by more
  // than twice the tolerance.
  void sift(std::vector<double>* xyz) const {
    if (planes_.empty()) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i + 2 < xyz->size(); i += 3) {
      const double x = (*xyz)[i], y = (*xyz)[i + 1], z = (*xyz)[i + 2];
      if (!(std::fabs(x - centre_[0]) <= box_[0] && std::fabs(y - centre_[1]) <= box_[1] &&
            std::fabs(z - centre_[2]) <= box_[2]) &&
          !deep(x, y, z)) {
        (*xyz)[out] = x;
        (*xyz)[out + 1] = y;
        (*xyz)[out + 2] = z;
        out += 3;
      }
    }
    xyz->resize(out);
  }

 private:
  struct Plane {
    double a, b, c, d;  // a x + b y + c z <= d inside, (a, b, c) a unit vector
  };
  using Point = std::array<double, 3>;
  static constexpr int kForms = 13;
  static constexpr double kForm[kForms][3] = {{1, 0, 0},  {0, 1, 0},  {0, 0, 1},  {1, 1, 0},  {1, -1, 0},
                                             {1, 0, 1},  {1, 0, -1}, {0, 1, 1},  {0, 1, -1}, {1, 1, 1},
                                             {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}};

  bool deep(double x, double y, double z) const {
    for (const Plane& p : planes_)
      if (p.a * x + p.b * y + p.c * z - p.d >= -margin_) return false;
    return true;
  }
  void build(double tolerance) {
    std::vector<Point> pts;
    scale_ = 1;
    for (int k = 0; k < kForms; ++k)
      for (const Point& q : {highAt_[k], lowAt_[k]}) {
        if (std::find(pts.begin(), pts.end(), q) == pts.end()) pts.push_back(q);
        for (double c : q) scale_ = std::max(scale_, std::fabs(c));
      }
    margin_ = 2 * tolerance + 1e-9 * scale_;
    planes_.clear();
    const double eps = 1e-9 * scale_;
    for (std::size_t i = 0; i < pts.size(); ++i)
      for (std::size_t j = i + 1; j < pts.size(); ++j)
        for (std::size_t k = j + 1; k < pts.size(); ++k) {
          const double u[3] = {pts[j][0] - pts[i][0], pts[j][1] - pts[i][1], pts[j][2] - pts[i][2]};
          const double v[3] = {pts[k][0] - pts[i][0], pts[k][1] - pts[i][1], pts[k][2] - pts[i][2]};
          double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
          const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
          if (len <= 1e-12 * scale_ * scale_) continue;
          for (double& c : n) c /= len;
          const double d = n[0] * pts[i][0] + n[1] * pts[i][1] + n[2] * pts[i][2];
          double above = -1e300, below = 1e300;
          for (const Point& q : pts) {
            const double t = n[0] * q[0] + n[1] * q[1] + n[2] * q[2] - d;
            above = std::max(above, t);
            below = std::min(below, t);
          }
          if (above <= eps) add({n[0], n[1], n[2], d}, eps);
          if (below >= -eps) add({-n[0], -n[1], -n[2], -d}, eps);
        }
    // The box: centred among the points, their extents along the axes
    // scaled down until its corners lie deep inside.
    Point lo = pts[0], hi = pts[0];
    for (const Point& q : pts)
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], q[c]);
        hi[c] = std::max(hi[c], q[c]);
      }
    double fit = 0, over = 1;
    for (int step = 0; step < 30; ++step) {
      const double s = (fit + over) / 2;
      bool inside = true;
      for (int corner = 0; corner < 8 && inside; ++corner) {
        double p[3];
        for (int c = 0; c < 3; ++c) {
          const double middle = (lo[c] + hi[c]) / 2, half = s * (hi[c] - lo[c]) / 2;
          p[c] = corner & (1 << c) ? middle + half : middle - half;
        }
        inside = deep(p[0], p[1], p[2]);
      }
      (inside ? fit : over) = s;
    }
    for (int c = 0; c < 3; ++c) {
      centre_[c] = (lo[c] + hi[c]) / 2;
      box_[c] = planes_.empty() || fit <= 0 ? -1 : fit * (hi[c] - lo[c]) / 2;
    }
  }
  void add(const Plane& p, double eps) {
    for (const Plane& q : planes_)
      if (std::fabs(p.a - q.a) + std::fabs(p.b - q.b) + std::fabs(p.c - q.c) <= 1e-12 && std::fabs(p.d - q.d) <= eps)
        return;
    planes_.push_back(p);
  }

  bool seen_ = false;
  double high_[kForms] = {}, low_[kForms] = {};
  Point highAt_[kForms] = {}, lowAt_[kForms] = {};
  double scale_ = 1, margin_ = 0;
  double centre_[3] = {}, box_[3] = {-1, -1, -1};
  std::vector<Plane> planes_;
};

// The hull of points; its vertices appended to `out`. Returns 0 or the
// hull's failure.
int appendHull(const std::vector<double>& xyz, double tolerance, std::vector<double>* out) {
  CHULL_hull_s in;
  in.tolerance = tolerance;
  in.n_points = static_cast<int>(xyz.size() / 3);
  in.points = const_cast<double*>(xyz.data());
  CHULL_hull_s hull;
  if (int rc = CHULL_convex_hull(&in, &hull)) return rc;
  out->insert(out->end(), hull.points, hull.points + 3 * static_cast<std::size_t>(hull.n_points));
  CHULL_free_hull(&hull);
  return 0;
}

}  // namespace

bool ZR_EVEWIZ_parse_vertex(const char* text, const char* end, float xyz[3]) {
  const char* p = text;
  for (int k = 0; k < 3; ++k) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\v' || *p == '\f')) ++p;
    if (p + 1 < end && *p == '+' && p[1] != '-' && p[1] != '+') ++p;
    auto [next, ec] = std::from_chars(p, end, xyz[k]);
    if (ec == std::errc::result_out_of_range) {
      // Beyond a float: below its smallest it is read as 0 (or the nearest
      // float) as "%f" reads it; above its largest it is no number.
      double wide = 0;
      auto [after, wideEc] = std::from_chars(p, end, wide);
      if (wideEc != std::errc() || !(std::fabs(wide) < 1)) return false;
      xyz[k] = static_cast<float>(wide);
      next = after;
    } else if (ec != std::errc()) {
      return false;
    }
    if (!std::isfinite(xyz[k])) return false;
    p = next;
  }
  return true;
}

int ZR_EVEWIZ_chunk_vertices() {
  const char* text = ZR_ask_env_value("KZII_ZR_EVE_CHUNK_VERTICES");
  if (!text || !*text) return ZR_EVEWIZ_CHUNK_VERTICES;
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [next, ec] = std::from_chars(text, end, value);
  const bool whole = ec == std::errc() && next == end;
  return whole && value >= 1 && value <= ZR_EVEWIZ_CHUNK_VERTICES ? value : ZR_EVEWIZ_CHUNK_VERTICES;
}

int ZR_EVEWIZ_extreme_points_of_file(CFI_file_p file, int total, double tolerance, std::vector<double>* extremes) {
  const int chunk = ZR_EVEWIZ_chunk_vertices();
  CloudStatus status;
  CloudProgress progress(total);
  VertexReader reader(file);
  InnerHull inner;
  std::vector<double> points, kept;
  points.reserve(3 * static_cast<std::size_t>(std::max(0, std::min(total, chunk))));
  int index = 0;
  bool more = true;
  // Reads up to `count` vertices into `points` (emptied first).
  auto read = [&](int count) {
    points.resize(3 * static_cast<std::size_t>(count));
    std::size_t at = 0;
    for (int i = 0; i < count && more; ++i) {
      float xyz[3];
      if (int rc = reader.next(xyz, &more)) {
        points.resize(at);
        return rc;
      }
      if (!more) break;
      points[at] = xyz[0];
      points[at + 1] = xyz[1];
      points[at + 2] = xyz[2];
      at += 3;
      progress.read(index++, &status);
    }
    points.resize(at);
    inner.take(points, tolerance);
    inner.sift(&points);
    return 0;
  };
  if (total <= chunk) {
    if (int rc = read(total)) return rc;
    return appendHull(points, tolerance, extremes);
  }
  for (int left = total; left > 0 && more; left -= chunk) {
    if (int rc = read(std::min(left, chunk))) return rc;
    if (int rc = appendHull(points, tolerance, &kept)) return rc;
    // The hull vertices kept are a chunk's worth again: reduce them too, so
    // that a fine cloud never holds more than about two chunks. Their
    // exact hull first, which leaves every point where it was; only when
    // that still holds a chunk, their hull within the tolerance, which
    // lets the points it drops lie that much farther out.
    if (kept.size() > 3 * static_cast<std::size_t>(chunk)) {
      std::vector<double> reduced;
      if (int rc = appendHull(kept, 0.0, &reduced)) return rc;
      if (reduced.size() > 3 * static_cast<std::size_t>(chunk)) {
        std::vector<double> coarser;
        if (int rc = appendHull(reduced, tolerance, &coarser)) return rc;
        reduced.swap(coarser);
      }
      kept.swap(reduced);
    }
  }
  inner.sift(&kept);
  return appendHull(kept, tolerance, extremes);
}

namespace {

// The reduction inside its run: the facet vertices written, read back and
// reduced; the run's file closed and deleted on every way out. Returns 0
// with the extreme points in `hull`, or the failure's code.
int reduceInRun(CloudRun* run, CloudStatus* status, int objectCount, int componentCount, const tag_t* objects,
                const tag_t* components, std::vector<double>* hull) {
  if (int rc = run->open(CFI_WRITE)) return rc;
  int result = 0;
  int total = 0;
  if (objectCount >= 1) {
    status->show("Finding facet vertices in objects");
    result = ask_obj_facet_vertices(objectCount, objects, &total, run->file());
  }
  for (int i = 0; result == 0 && i < componentCount; ++i) {
    if (components[i] == NULL_TAG) continue;
    tag_t part = NULL_TAG;
    if (int rc = loadComponentPart(components[i], &part)) {
      (void)run->remove();  // the failure to load is what the caller reports
      return rc;
    }
  }
  for (int i = 0; result == 0 && i < componentCount; ++i) {
    if (components[i] == NULL_TAG) continue;
    const std::string name = componentPartName(components[i], &result);
    if (result) break;
    status->show("Finding facet vertices in part " + std::to_string(i + 1) + " of " +
                 std::to_string(componentCount) + ": " + name);
    int written = 0;
    result = ask_assembly_facet_vertices(components[i], &written, run->file());
    total += written;
  }
  if (int rc = run->close()) result = result ? result : rc;
  if (int rc = run->open(CFI_READ)) return result ? result : rc;
  if (int rc = ZR_EVEWIZ_extreme_points_of_file(run->file(), total, pxsfac * srfc1, hull)) return rc;
  if (int rc = run->remove()) return result ? result : rc;
  status->show("Save extreme points");
  if (result) return result;
  return hull->empty() ? -1 : 0;
}

}  // namespace

int ZR_EVEWIZ_reduce_point_cloud(int objectCount, int componentCount, const tag_t* objects,
                                 const tag_t* components, int* pointCount, double** points) {
  if (objectCount <= 0 && componentCount <= 0) return -1;
  int result = 0;
  const std::string path = vertexFileName(&result);
  if (result) return result;
  std::vector<double> hull;
  {
    CloudRun run(path);
    CloudStatus status;
    result = reduceInRun(&run, &status, objectCount, componentCount, objects, components, &hull);
    run.leave();
  }
  if (result) return result;
  *pointCount = static_cast<int>(hull.size() / 3);
  *points = static_cast<double*>(SM_alloc(hull.size() * sizeof(double)));
  std::copy(hull.begin(), hull.end(), *points);
  return 0;
}
