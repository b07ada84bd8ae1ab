// Spindle files: the writers of a motion generation and the check of a file
// the user brings as the motion.
#include "tire_envelope/zr_evtwiz_spindle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/curve.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/motion.h"
#include "host/select.h"
#include "host/spindle.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace {

constexpr const char* kSpindleFileTitle = "Spindle File";

void spindleRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

bool spindleFileExists(const char* path) {
  int exists = 0;
  spindleRaise(CFI_ask_file_exist(path, &exists));
  return exists != 0;
}

// Closes the stream when the holder is dropped without spindleClose, so an early exit does not
// leak it.
struct SpindleFileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using SpindleFile = std::unique_ptr<std::FILE, SpindleFileCloser>;

// Closes a written file; false when what was written did not all reach it.
bool spindleClose(SpindleFile* file) {
  // Releasing keeps the holder from closing the stream again; the error flag is read before
  // fclose, which also flushes buffered output and so can fail on its own.
  std::FILE* f = file->release();
  const bool failed = std::ferror(f) != 0;
  return std::fclose(f) == 0 && !failed;
}

void spindleWriteRecord(std::FILE* file, const double first[3], const double second[3]) {
  std::fprintf(file, "%f %f %f %f %f %f\n", first[0], first[1], first[2], second[0], second[1], second[2]);
}

// The vehicle coordinate system of the running application.
struct SpindleCsys {
  double origin[3];
  double matrix[9];
  SpindleCsys() {
    int type = 0;
    ZR_EVTWIZ_ask_vehicle_csys(&type, origin, matrix);
  }
  // The Y coordinate in the vehicle system is the signed distance from its XZ plane, which the end
  // ordering compares.
  double localY(const double point[3]) const {
    double local[3];
    ZR_map_point_abs2csys(origin, matrix, point, local);
    return local[1];
  }
};

// A curve's record points: with `fartherFirst`, the end farther from the
// vehicle's XZ plane first (the start when both are as far), else the start.
void spindleOrderedEnds(tag_t curve, const SpindleCsys& csys, bool fartherFirst, double first[3],
                        double second[3]) {
  double start[3], end[3];
  ZR_EVTWIZ_ask_curve_ends(curve, start, end);
  // The strict comparison keeps the start first on a tie; without fartherFirst the curve's own
  // direction is kept.
  const bool endFirst = fartherFirst && std::fabs(csys.localY(end)) > std::fabs(csys.localY(start));
  std::memcpy(first, endFirst ? end : start, sizeof start);
  std::memcpy(second, endFirst ? start : end, sizeof start);
}

}  // namespace

bool ZR_EVTWIZ_is_line_or_spline(tag_t curve) {
  int type = 0, subtype = 0;
  spindleRaise(RM_ask_entity_type_and_subtype(curve, &type, &subtype));
  return (type == ZR_TYPE_LINE || type == ZR_TYPE_SPLINE) && subtype == 0;
}

void ZR_EVTWIZ_ask_curve_ends(tag_t curve, double start[3], double end[3]) {
  double range[2] = {0, 0};
  int periodic = 0;
  // The ends are the curve evaluated at the two bounds of its parameter range; the periodic flag
  // is not used.
  spindleRaise(HK_CURVE_ask_parameterization(curve, range, &periodic));
  spindleRaise(HK_CURVE_evaluate_curve(curve, range[0], start));
  spindleRaise(HK_CURVE_evaluate_curve(curve, range[1], end));
}

int ZR_EVTWIZ_write_spindle_trace(const char* path, tag_t axis, tag_t trace, int steps, int mode) {
  const SpindleCsys csys;
  ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  const bool fiveLink = results->five_link != 0;
  const bool exists = spindleFileExists(path);
  // A five-link motion appends only on a later pass (mode above 0) to a file already there; every
  // other call starts the file empty.
  const bool append = fiveLink && exists && mode > 0;
  // An existing file is made writable before it is opened for writing.
  if (exists) ZR_EVTWIZ_make_file_writable(path);
  SpindleFile file(ZR_EVTWIZ_open_work_file(path, append));
  if (!file) {
    ZR_EVTWIZ_report_unwritable_file(kSpindleFileTitle, path);
    return 1;
  }
  // The axis record comes first, only on a first pass or outside five-link; its two points are
  // also kept in the motion results as wheel and spindle points.
  if ((!fiveLink || mode == 0) && axis != NULL_TAG && ZR_EVTWIZ_is_line_or_spline(axis)) {
    double first[3], second[3];
    spindleOrderedEnds(axis, csys, !fiveLink, first, second);
    spindleWriteRecord(file.get(), first, second);
    std::memcpy(results->wheel_point, first, sizeof first);
    std::memcpy(results->spindle_point, second, sizeof second);
  }
  // The loop is inclusive, so steps + 1 samples are asked for: steps 10 gives samples 0 to 10.
  for (int k = 0; k <= steps; ++k) {
    tag_t sample = NULL_TAG;
    spindleRaise(HK_ZR_MOTION_ask_trace_sample(trace, k, &sample));
    if (sample == NULL_TAG) continue;
    if (ZR_EVTWIZ_is_line_or_spline(sample)) {
      double first[3], second[3];
      spindleOrderedEnds(sample, csys, !fiveLink, first, second);
      spindleWriteRecord(file.get(), first, second);
    }
    // Each non-null sample is deleted after use, whether or not it gave a record; a null one is
    // only skipped.
    spindleRaise(HK_OBJ_delete_object(sample));
  }
  const bool written = spindleClose(&file);
  // Protection is set again after closing, so a newly created file gets it too, whether or not the
  // write succeeded.
  ZR_EVTWIZ_make_file_writable(path);
  if (!written) {
    ZR_EVTWIZ_report_unwritable_file(kSpindleFileTitle, path);
    return 1;
  }
  return 0;
}

int ZR_EVTWIZ_write_spindle_lines(const char* path, tag_t design, int wheelEnd, const tag_t* lines, int count) {
  if (spindleFileExists(path)) ZR_EVTWIZ_make_file_writable(path);
  SpindleFile file(ZR_EVTWIZ_open_work_file(path, false));
  if (!file) {
    ZR_EVTWIZ_report_unwritable_file(kSpindleFileTitle, path);
    return 1;
  }
  auto writeCurve = [&](tag_t curve) {
    double start[3], end[3];
    ZR_EVTWIZ_ask_curve_ends(curve, start, end);
    // With wheelEnd 1 the curve's end is written as the first point, else its start.
    if (wheelEnd == 1)
      spindleWriteRecord(file.get(), end, start);
    else
      spindleWriteRecord(file.get(), start, end);
  };
  // The design curve is always the first record; a null `lines` writes only that one.
  writeCurve(design);
  for (int i = 0; lines && i < count; ++i) writeCurve(lines[i]);
  const bool written = spindleClose(&file);
  ZR_EVTWIZ_make_file_writable(path);
  if (!written) {
    ZR_EVTWIZ_report_unwritable_file(kSpindleFileTitle, path);
    return 1;
  }
  return 0;
}

// ---- the check of a user's file -------------------------------------------------

namespace {

// Always false, so a caller can refuse and return in one statement; a null second line gives a
// one-line dialog.
bool spindleRefuse(const char* title, const char* line1, const char* line2 = nullptr) {
  const char* lines[] = {line1, line2};
  mtErrorDialog(title, lines, line2 ? 2 : 1);
  return false;
}

void spindleWarn(const char* line) {
  const char* lines[] = {line};
  mtWarningDialog("Existing Spindle File", lines, 1);
}

// Opens a regular file for reading; null for anything else (a folder, or a
// pipe, which would block).
std::FILE* spindleOpenForReading(const char* path) {
  if (!path) return nullptr;
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::fdopen(fd, "r") : nullptr;
  if (!file) ::close(fd);
  return file;
}

// Skips the header: every line up to the first that begins with six "#" or
// more; with no such line the file is read from its start.
void spindleSkipHeader(std::FILE* file) {
  std::string line;
  // Only the first six characters of a line are kept: "########" matches, "#####" does not. The
  // marker must end with a newline; reaching the end first rewinds and reads every line as data.
  for (int c = std::fgetc(file);; c = std::fgetc(file)) {
    if (c == EOF) {
      std::rewind(file);
      return;
    }
    if (c != '\n') {
      if (line.size() < 6) line.push_back(static_cast<char>(c));
      continue;
    }
    if (line == "######") return;
    line.clear();
  }
}

}  // namespace

bool ZR_EVTWIZ_check_spindle_file(const char* path, bool quiet) {
  // The vehicle system is asked once and used for every record.
  const SpindleCsys csys;
  SpindleFile file(spindleOpenForReading(path));
  if (!file) {
    if (quiet) return false;
    std::string shown = path ? path : "";
    if (shown.size() > 512) shown.resize(512);
    return spindleRefuse("Existing Spindle File", "Cannot read file:", shown.c_str());
  }
  spindleSkipHeader(file.get());
  bool good = false;
  int zeroLength = 0, parallel = 0;
  for (;;) {
    double values[6];
    int status = 0;
    const int read = readvalues(file.get(), 6, values, &status);
    // A result of -1 ends the reading; any count other than 6 refuses the file.
    if (read == -1) break;
    if (read != 6)
      return spindleRefuse("Spindle Points Record", "Badly formatted existing spindle file.",
                           "Spindle points record does not have 6 numbers.");
    if (status != 0) return spindleRefuse("Spindle Points Record", "Badly formatted existing spindle file.");
    double wheel[3], spindle[3];
    // The first three numbers are the wheel point, the last three the spindle point, both mapped
    // into the vehicle system.
    ZR_map_point_abs2csys(csys.origin, csys.matrix, values, wheel);
    ZR_map_point_abs2csys(csys.origin, csys.matrix, values + 3, spindle);
    const double v[3] = {spindle[0] - wheel[0], spindle[1] - wheel[1], spindle[2] - wheel[2]};
    // A vector shorter than 1e-10 is zero-length; one whose local Y component is exactly 0 lies
    // parallel to the XZ plane, as with wheel (0,0,0) and spindle (1,0,0).
    const bool zero = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) < 1e-10;
    if (!zero && v[1] != 0.0) {
      good = true;
      continue;
    }
    // Only a bad record before any good one refuses the file; later ones are counted and reported
    // as warnings after the loop.
    if (!good)
      return spindleRefuse("Spindle Vector", zero ? "Error: First spindle vector has zero length!"
                                                  : "Error: First spindle vector is parallel to XZ plane");
    if (zero)
      ++zeroLength;
    else
      ++parallel;
  }
  // The file is closed before any dialog opens.
  file.reset();
  // An empty file, or one holding a header only, has no good record and is refused.
  if (!good) return spindleRefuse("Existing Spindle File", "Existing spindle file has no data.");
  if (zeroLength) spindleWarn("Existing spindle file had zero-length lines.");
  if (parallel) spindleWarn("Existing spindle file has spindles parallel to XZ plane.");
  return true;
}

void ZR_EVTWIZ_warn_unreadable_spindle_file() {
  const char* lines[] = {"Cannot read spindle points file"};
  mtWarningDialog("Spindle Points File", lines, 1);
}
