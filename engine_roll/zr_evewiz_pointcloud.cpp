// The reduction of the engine to the extreme points of its facet vertices:
// the host writes the vertices of the chosen bodies and of every body in
// the chosen components to a temporary file, which is read back and
// reduced to the vertices of its convex hull, a chunk at a time when the
// cloud is large, so that never more than a chunk is held before a hull
// reduces it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_envelope.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/chull.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/partload.h"
#include "host/ui.h"

namespace {

constexpr int kChunkVertices = 150000;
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
// busy indicator and the host interface, all released on every way out. A
// release that fails on the way out of a failure is dropped: the failure
// is what the caller reports.
class CloudRun {
 public:
  explicit CloudRun(std::string path) : path_(std::move(path)) {
    ZR_UTIL_begin_api();
    MT_set_working_indicator(true);
  }
  ~CloudRun() {
    try {
      if (file_) (void)CFI_close_file(file_);
      if (made_) (void)CFI_delete_file(path_.c_str());
      MT_set_working_indicator(false);
    } catch (...) {
    }
    ZR_UTIL_end_api();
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
  CFI_file_p file() const { return file_; }

 private:
  std::string path_;
  CFI_file_p file_ = nullptr;
  bool made_ = false;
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

// Reads up to `count` vertices into `xyz`, as single-precision floats
// widened to doubles; `index` counts the vertices of the whole file for the
// progress text. A file that ends (or a line that holds no vertex) stops
// the reading: what was read is used. Returns 0 or a read's failure.
int readVertices(CFI_file_p file, int count, int total, int* index, std::vector<double>* xyz, CloudStatus* status) {
  const int step = std::max(1, total / 20);
  std::string progress;
  for (int i = 0; i < count; ++i, ++*index) {
    if (*index % step == 0)
      progress = "Computing extreme points in point cloud using convex hull: " + std::to_string(5 * (*index / step)) +
                 "% done";
    char* line = nullptr;
    if (int rc = CFI_read_line(file, &line)) return rc;
    if (!line) break;
    float x = 0, y = 0, z = 0;
    const int read = std::sscanf(line, "%f %f %f", &x, &y, &z);
    SM_free(line);
    if (read != 3) break;
    xyz->insert(xyz->end(), {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)});
    status->show(progress);
  }
  return 0;
}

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

int ZR_EVEWIZ_extreme_points_of_file(CFI_file_p file, int total, double tolerance, std::vector<double>* extremes) {
  CloudStatus status;
  std::vector<double> cloud;
  int index = 0;
  if (total <= kChunkVertices) {
    if (int rc = readVertices(file, total, total, &index, &cloud, &status)) return rc;
  } else {
    std::vector<double> chunkExtremes;
    for (int left = total; left > 0; left -= kChunkVertices) {
      std::vector<double> chunk;
      if (int rc = readVertices(file, std::min(left, kChunkVertices), total, &index, &chunk, &status)) return rc;
      if (int rc = appendHull(chunk, tolerance, &chunkExtremes)) return rc;
    }
    cloud.swap(chunkExtremes);
  }
  return appendHull(cloud, tolerance, extremes);
}

int ZR_EVEWIZ_reduce_point_cloud(int objectCount, int componentCount, const tag_t* objects,
                                 const tag_t* components, int* pointCount, double** points) {
  if (objectCount <= 0 && componentCount <= 0) return -1;
  int result = 0;
  const std::string path = vertexFileName(&result);
  if (result) return result;
  CloudRun run(path);
  CloudStatus status;
  if (int rc = run.open(CFI_WRITE)) return rc;
  int total = 0;
  if (objectCount >= 1) {
    status.show("Finding facet vertices in objects");
    result = ask_obj_facet_vertices(objectCount, objects, &total, run.file());
  }
  for (int i = 0; result == 0 && i < componentCount; ++i) {
    if (components[i] == NULL_TAG) continue;
    tag_t part = NULL_TAG;
    if (int rc = loadComponentPart(components[i], &part)) {
      (void)run.remove();  // the failure to load is what the caller reports
      return rc;
    }
  }
  for (int i = 0; result == 0 && i < componentCount; ++i) {
    if (components[i] == NULL_TAG) continue;
    const std::string name = componentPartName(components[i], &result);
    if (result) break;
    status.show("Finding facet vertices in part " + std::to_string(i + 1) + " of " + std::to_string(componentCount) +
                ": " + name);
    int written = 0;
    result = ask_assembly_facet_vertices(components[i], &written, run.file());
    total += written;
  }
  if (int rc = run.close()) result = result ? result : rc;
  if (int rc = run.open(CFI_READ)) return result ? result : rc;
  std::vector<double> hull;
  if (int rc = ZR_EVEWIZ_extreme_points_of_file(run.file(), total, pxsfac * srfc1, &hull)) return rc;
  if (int rc = run.remove()) return result ? result : rc;
  status.show("Save extreme points");
  if (result) return result;
  if (hull.empty()) return -1;
  *pointCount = static_cast<int>(hull.size() / 3);
  *points = static_cast<double*>(SM_alloc(hull.size() * sizeof(double)));
  std::copy(hull.begin(), hull.end(), *points);
  return 0;
}
