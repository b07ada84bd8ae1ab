// The tire envelope wizard's module state and the routines on it: one
// instance of each record for the library's life, the reset at launch, the
// writers that keep the profile table within its bounds, and the clean-up of
// the profile points through the host's spline.
#include "tire_envelope/zr_evtwiz_module.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_library_state.h"
#include "host/curve.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/partload.h"
#include "host/select.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_steps.h"

Corvane::ZR_WIZ_app* ZR_EVTWIZ_current_app = nullptr;

namespace {

KZUI_selection_s evtSelection;
sMacpherson_Suspension evtMacpherson{};
sShortLongArm_Suspension evtSla{};
sFiveLinkAxle_Suspension evtFiveLink{};
ZR_EVTWIZ_motion_results_s evtMotion{};
ZR_EVTWIZ_profile_table_s evtTable{0, {}, {}, {}, {}, 0, true};
// The work files the run made, and its last joints-displacement file.
std::vector<std::string> evtWorkFiles;
std::string evtJointsFile;
// A part file the run saved, with what it held before the run first saved
// it: its bytes and permissions, or no file at all.
struct EvtSavedPart {
  std::string path;
  bool existed = false;
  std::string content;
  mode_t mode = S_IRUSR | S_IWUSR;
};
std::vector<EvtSavedPart> evtSavedParts;

// A fresh load: every record as the library had it when loaded.
void resetEvtLoadState() {
  ZR_EVTWIZ_current_app = nullptr;
  evtSelection = KZUI_selection_s{};
  // The stabilizer bar's curve lists are the record's own.
  SM_free(evtMacpherson.center_line_curves);
  SM_free(evtMacpherson.right_line_curves);
  evtMacpherson = sMacpherson_Suspension{};
  evtSla = sShortLongArm_Suspension{};
  // So are the five-link record's joints, which its motion build fills.
  SM_free(evtFiveLink.joints);
  evtFiveLink = sFiveLinkAxle_Suspension{};
  evtMotion = ZR_EVTWIZ_motion_results_s{};
  evtTable = ZR_EVTWIZ_profile_table_s{0, {}, {}, {}, {}, 0, true};
  evtWorkFiles.clear();
  evtJointsFile.clear();
  evtSavedParts.clear();
}
tessun::LibraryStateReset evtStateReset(resetEvtLoadState);

// The status area's word on what a writer dropped.
void reportDropped(const char* what, int limit) {
  char text[133];
  std::snprintf(text, sizeof text, "Only the first %d %s are kept; the rest are ignored.", limit, what);
  mtStatusArea(text);
}

// The display switched off for the life of the guard, on again however it
// ends.
class DisplayOff {
 public:
  DisplayOff() { HK_DISP_set_display(HK_DISP_SUPPRESS_DISPLAY); }
  DisplayOff(const DisplayOff&) = delete;
  DisplayOff& operator=(const DisplayOff&) = delete;
  ~DisplayOff() { HK_DISP_set_display(HK_DISP_UNSUPPRESS_DISPLAY); }
};

void swapPoints(double (*points)[3], int a, int b) {
  for (int k = 0; k < 3; ++k) std::swap(points[a][k], points[b][k]);
}

// Keeps only the points above the lower of the first two on the tire's Y
// axis, when there are two.
void trimOnAxis(ZR_EVTWIZ_profile_table_s& t) {
  int found = 0;
  double y[2] = {0, 0};
  for (int i = 0; i < t.num_profile_points && found < 2; ++i)
    if (std::fabs(t.profile_points[i][0]) < 1e-10) y[found++] = t.profile_points[i][1];
  if (found < 2) return;
  const double lower = std::min(y[0], y[1]);
  int kept = 0;
  for (int i = 0; i < t.num_profile_points; ++i)
    if (t.profile_points[i][1] > lower) {
      for (int k = 0; k < 3; ++k) t.profile_points[kept][k] = t.profile_points[i][k];
      ++kept;
    }
  t.num_profile_points = kept;
}

// The lowest point first, then each next point the nearest in the xy-plane
// to the one before it.
void chainFromLowest(ZR_EVTWIZ_profile_table_s& t) {
  const int n = t.num_profile_points;
  if (n > 1) {
    int lowest = 0;
    for (int i = 1; i < n; ++i)
      if (t.profile_points[i][1] < t.profile_points[lowest][1]) lowest = i;
    if (lowest != 0) swapPoints(t.profile_points, 0, lowest);
  }
  for (int i = 1; i < n; ++i) {
    int nearest = -1;
    double best = 100000.0;
    for (int j = i; j < n; ++j) {
      const double d = std::hypot(t.profile_points[j][0] - t.profile_points[i - 1][0],
                                  t.profile_points[j][1] - t.profile_points[i - 1][1]);
      if (d < best) {
        best = d;
        nearest = j;
      }
    }
    if (nearest >= 0 && nearest != i) swapPoints(t.profile_points, i, nearest);
  }
}

// The points replaced by `limit` samples of the host's cubic spline through
// them, at equal parameter steps, the spline's end last.
void resample(ZR_EVTWIZ_profile_table_s& t, int limit) {
  std::vector<HK_CURVE_pt_slope_crvatr_s> data(t.num_profile_points);
  for (int i = 0; i < t.num_profile_points; ++i) {
    data[i] = HK_CURVE_pt_slope_crvatr_s{};
    for (int k = 0; k < 3; ++k) data[i].point[k] = t.profile_points[i][k];
  }
  tag_t spline = NULL_TAG;
  if (int rc = HK_CURVE_create_spline_thru_pts(3, 0, t.num_profile_points, data.data(), nullptr, 0, &spline))
    ERROR_raise(rc);
  double range[2] = {0, 0};
  int periodic = 0;
  double samples[ZR_EVTWIZ_MAX_PROFILE_POINTS][3];
  int count = 0;
  try {
    if (int rc = HK_CURVE_ask_parameterization(spline, range, &periodic)) ERROR_raise(rc);
    const double step = (range[1] - range[0]) / (limit - 1);
    double last = range[0];
    for (int k = 0; count < ZR_EVTWIZ_MAX_PROFILE_POINTS; ++k) {
      const double at = range[0] + k * step;
      if (!(at < range[1])) break;
      if (int rc = HK_CURVE_evaluate_curve(spline, at, samples[count])) ERROR_raise(rc);
      ++count;
      last = at;
    }
    if (std::fabs(last - range[1]) > 1e-6 && count < ZR_EVTWIZ_MAX_PROFILE_POINTS) {
      if (int rc = HK_CURVE_evaluate_curve(spline, range[1], samples[count])) ERROR_raise(rc);
      ++count;
    }
  } catch (...) {
    // The spline is the clean-up's own: it goes with the failure, which is
    // the one passed on.
    (void)HK_OBJ_delete_object(spline);
    throw;
  }
  if (int rc = HK_OBJ_delete_object(spline)) ERROR_raise(rc);
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < 3; ++k) t.profile_points[i][k] = samples[i][k];
  t.num_profile_points = count;
}

}  // namespace

KZUI_selection_s* ZR_EVTWIZ_ask_selection() { return &evtSelection; }
sMacpherson_Suspension* ZR_EVTWIZ_ask_macpherson() { return &evtMacpherson; }
sShortLongArm_Suspension* ZR_EVTWIZ_ask_sla() { return &evtSla; }
sFiveLinkAxle_Suspension* ZR_EVTWIZ_ask_fivelink() { return &evtFiveLink; }
ZR_EVTWIZ_motion_results_s* ZR_EVTWIZ_ask_motion_results() { return &evtMotion; }
ZR_EVTWIZ_profile_table_s* ZR_EVTWIZ_ask_profile_table() { return &evtTable; }

void ZR_EVTWIZ_reset_module_state() {
  ZR_EVTWIZ_profile_table_s& t = evtTable;
  t.num_profile_points = 0;
  for (auto& p : t.profile_points) p[0] = p[1] = p[2] = 0.0;
  t.num_sections = 0;
  for (int s = 0; s < ZR_EVTWIZ_MAX_SECTIONS; ++s) {
    t.section_angles[s] = 0.0;
    t.num_offset_values[s] = 0;
    for (double& v : t.offset_values[s]) v = 0.0;
  }
  t.mirror = true;
  ZR_EVTWIZ_motion_results_s& m = evtMotion;
  for (int k = 0; k < 3; ++k) m.spindle_point[k] = m.wheel_point[k] = 0.0;
  m.count = 0;
  m.values1 = nullptr;
  m.values2 = nullptr;
  m.lower1 = m.upper1 = m.lower2 = m.upper2 = 0.0;
  m.failed = 0;
  evtWorkFiles.clear();
  evtJointsFile.clear();
  evtSavedParts.clear();
  ZR_EVTWIZ_forget_radial_angle_entry();
}

void ZR_EVTWIZ_note_work_file(const std::string& path) {
  if (!path.empty() && std::find(evtWorkFiles.begin(), evtWorkFiles.end(), path) == evtWorkFiles.end())
    evtWorkFiles.push_back(path);
}

void ZR_EVTWIZ_set_joints_file(const std::string& path) { evtJointsFile = path; }

const std::string& ZR_EVTWIZ_ask_joints_file() { return evtJointsFile; }

namespace {

// Deletes a work file the run has forgotten already, so that a failure
// leaves no file to be deleted twice; a failure is raised.
void deleteWorkFile(const std::string& file) {
  if (file == evtJointsFile) evtJointsFile.clear();
  if (int rc = CFI_delete_file(file.c_str())) ERROR_raise(rc);
}

}  // namespace

void ZR_EVTWIZ_remove_work_files(const std::vector<std::string>& kept) {
  const std::vector<std::string> files = std::move(evtWorkFiles);
  evtWorkFiles.clear();
  for (const std::string& file : files) {
    if (std::find(kept.begin(), kept.end(), file) != kept.end()) continue;
    try {
      deleteWorkFile(file);
    } catch (const Corvane::Error::Exception& failure) {
      // A leftover in the temporary folder: the user is told, the envelope
      // and the other files are not the worse for it.
      failure.report("zr_evtwiz_ui", __LINE__);
    }
  }
}

void ZR_EVTWIZ_remove_work_file(const std::string& path) {
  const auto at = std::find(evtWorkFiles.begin(), evtWorkFiles.end(), path);
  if (at == evtWorkFiles.end()) return;
  evtWorkFiles.erase(at);
  deleteWorkFile(path);
}

namespace {

void savedPartRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

// What a file holds, read through the host's plain files.
std::string savedPartContent(const std::string& path) {
  CFI_file_p file = nullptr;
  savedPartRaise(CFI_open_file(path.c_str(), CFI_READ, &file));
  std::string content;
  try {
    char block[65536];
    for (int count = 0;;) {
      savedPartRaise(CFI_read_chars(file, block, static_cast<int>(sizeof block), &count));
      if (count <= 0) break;
      content.append(block, static_cast<std::size_t>(count));
    }
  } catch (...) {
    (void)CFI_close_file(file);  // the read's failure is the one passed on
    throw;
  }
  savedPartRaise(CFI_close_file(file));
  return content;
}

// Writes a part file's former bytes back: into a new file beside it,
// renamed over it, so that a failed write leaves what the run saved and a
// link planted at the name is replaced, not followed. False when it could
// not be written.
bool savedPartWriteBack(const EvtSavedPart& saved) {
  std::string beside = saved.path + ".XXXXXX";
  const int fd = ::mkstemp(&beside[0]);
  if (fd < 0) return false;
  bool written = true;
  for (std::size_t done = 0; written && done < saved.content.size();) {
    const ssize_t n = ::write(fd, saved.content.data() + done, saved.content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = ::fchmod(fd, saved.mode) == 0 && written;
  written = ::close(fd) == 0 && written;
  written = written && std::rename(beside.c_str(), saved.path.c_str()) == 0;
  if (!written) ::unlink(beside.c_str());
  return written;
}

void savedPartReport(const char* what, const std::string& path) {
  Corvane::Error::Exception(CFI_ERR_FILE, std::string(what) + path).report("zr_evtwiz_ui", __LINE__);
}

}  // namespace

void ZR_EVTWIZ_save_run_part(tag_t part) {
  char* name = nullptr;
  savedPartRaise(PART_ask_file_name(part, &name));
  const std::string path = name ? name : "";
  SM_free(name);
  const bool noted = std::any_of(evtSavedParts.begin(), evtSavedParts.end(),
                                 [&path](const EvtSavedPart& p) { return p.path == path; });
  if (!noted) {
    EvtSavedPart saved;
    saved.path = path;
    int exists = 0;
    savedPartRaise(CFI_ask_file_exist(path.c_str(), &exists));
    saved.existed = exists != 0;
    if (saved.existed) {
      struct stat info;
      if (::stat(path.c_str(), &info) == 0) saved.mode = info.st_mode & 07777;
      saved.content = savedPartContent(path);
    }
    evtSavedParts.push_back(std::move(saved));
  }
  savedPartRaise(HK_PART_save(part));
}

void ZR_EVTWIZ_put_back_run_files() {
  const std::vector<EvtSavedPart> saved = std::move(evtSavedParts);
  evtSavedParts.clear();
  for (const EvtSavedPart& part : saved) {
    if (!part.existed) {
      if (int rc = CFI_delete_file(part.path.c_str()))
        Corvane::Error::Exception(rc, "Cannot delete the part file " + part.path).report("zr_evtwiz_ui", __LINE__);
    } else if (!savedPartWriteBack(part)) {
      savedPartReport("Cannot put back the part file ", part.path);
    }
  }
  ZR_EVTWIZ_remove_work_files({});
}

void ZR_EVTWIZ_keep_run_files(const std::vector<std::string>& kept) {
  evtSavedParts.clear();
  ZR_EVTWIZ_remove_work_files(kept);
}

int ZR_EVTWIZ_ask_vehicle_csys(int* type, double origin[3], double matrix[9]) {
  ZR_EVTWIZ_current_app->askVehicleCsys(origin, matrix);
  ZR_EVTWIZ_current_app->askVehicleCsysType(type);
  return *type;
}

void ZR_EVTWIZ_clean_profile_points() {
  ZR_EVTWIZ_profile_table_s& t = evtTable;
  if (t.num_profile_points > ZR_EVTWIZ_MAX_PROFILE_POINTS) t.num_profile_points = ZR_EVTWIZ_MAX_PROFILE_POINTS;
  trimOnAxis(t);
  chainFromLowest(t);
  DisplayOff off;
  const int limit = t.mirror ? 11 : 22;
  if (t.num_profile_points > limit) resample(t, limit);
}

bool ZR_EVTWIZ_add_profile_point(ZR_EVTWIZ_profile_table_s* table, const double point[3]) {
  if (table->num_profile_points < 0) table->num_profile_points = 0;
  if (table->num_profile_points >= ZR_EVTWIZ_MAX_PROFILE_POINTS) {
    reportDropped("tire profile points", ZR_EVTWIZ_MAX_PROFILE_POINTS);
    return false;
  }
  double* to = table->profile_points[table->num_profile_points++];
  for (int k = 0; k < 3; ++k) to[k] = point[k];
  return true;
}

bool ZR_EVTWIZ_add_section(ZR_EVTWIZ_profile_table_s* table, double angle, int count, const double* values) {
  if (table->num_sections < 0) table->num_sections = 0;
  if (table->num_sections >= ZR_EVTWIZ_MAX_SECTIONS) {
    reportDropped("offset sections", ZR_EVTWIZ_MAX_SECTIONS);
    return false;
  }
  const int s = table->num_sections++;
  table->section_angles[s] = angle;
  table->num_offset_values[s] = 0;
  bool all = true;
  for (int i = 0; i < count && all; ++i) all = ZR_EVTWIZ_add_section_value(table, s, values[i]);
  return all;
}

bool ZR_EVTWIZ_add_section_value(ZR_EVTWIZ_profile_table_s* table, int section, double value) {
  if (section < 0 || section >= ZR_EVTWIZ_MAX_SECTIONS) {
    reportDropped("offset sections", ZR_EVTWIZ_MAX_SECTIONS);
    return false;
  }
  int& n = table->num_offset_values[section];
  if (n < 0) n = 0;
  if (n >= ZR_EVTWIZ_MAX_SECTION_VALUES) {
    reportDropped("offset values of a section", ZR_EVTWIZ_MAX_SECTION_VALUES);
    return false;
  }
  table->offset_values[section][n++] = value;
  return true;
}
