// The joints-displacement file: the driver pairs of the last motion, one
// "%f %f" line per position, passes of a five-link motion one after the
// other; and its reader for the listing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/error.h"
#include "host/filesystem.h"
#include "tire_envelope/zr_evtwiz_motion.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace {


bool jointsFileExists(const char* path) {
  int exists = 0;
  if (int rc = CFI_ask_file_exist(path, &exists)) ERROR_raise(rc);
  return exists != 0;
}

}  // namespace

int ZR_EVT_save_joints_displacement_into_file_fla(const char* path, int mode) {
  const ZR_EVTWIZ_motion_results_s* result = ZR_EVTWIZ_ask_motion_results();
  const bool append = mode > 0 && jointsFileExists(path);
  if (append) ZR_EVTWIZ_make_file_writable(path);
  // A file that cannot be opened is left unwritten, as the format's
  // writers do.
  if (std::FILE* file = ZR_EVTWIZ_open_work_file(path, append)) {
    for (int i = 0; i < result->count; ++i) std::fprintf(file, "%f %f\n", result->values1[i], result->values2[i]);
    std::fclose(file);
  }
  ZR_EVTWIZ_make_file_writable(path);
  return 0;
}

int ZR_EVTWIZ_read_joints_file(const char* path, double* x, double* y, int count) {
  if (!jointsFileExists(path)) {
    ZR_EVTWIZ_make_file_writable(path);
    return 0;
  }
  std::FILE* file = std::fopen(path, "r");
  if (!file) {
    ZR_EVTWIZ_make_file_writable(path);
    return 0;
  }
  char line[256];
  for (int i = 0; i < count && std::fgets(line, sizeof line, file); ++i) {
    char* save = nullptr;
    const char* first = strtok_r(line, " \t\r\n", &save);
    if (!first) continue;
    x[i] = std::atof(first);
    if (const char* second = strtok_r(nullptr, " \t\r\n", &save)) y[i] = std::atof(second);
  }
  std::fclose(file);
  ZR_EVTWIZ_make_file_writable(path);
  return 0;
}
