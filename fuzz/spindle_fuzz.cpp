// Fuzz target: the host's spindle-file readers. Every input is a file of
// this process; the whole-file reader, the record counter and the record
// reader must agree: a file read whole has as many records as counted, each
// of six finite numbers, and a refused file hands out nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/spindle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("spindle", "spindle");
  const std::string& path = input.write(data, size);
  host::resetSession();
  int count = -1;
  double* spindle = nullptr;
  double* wheel = nullptr;
  const int rc = ZR_EVTWIZ_read_spindle_file(path.c_str(), 0, &count, &spindle, &wheel);
  int counted = -1;
  const int countRc = ZR_EVT_count_spindle_pts(path.c_str(), &counted);
  if (rc != countRc) __builtin_trap();
  if (rc != 0) {
    if (count != 0 || spindle || wheel || counted != 0) __builtin_trap();
  } else {
    if (count < 1 || count != counted || !spindle || !wheel) __builtin_trap();
    for (int i = 0; i < 3 * count; ++i)
      if (!std::isfinite(spindle[i]) || !std::isfinite(wheel[i])) __builtin_trap();
  }
  SM_free(spindle);
  SM_free(wheel);
  // The record reader on the same text: every record it reads is within
  // what was asked, and the stream ends.
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    double values[6];
    int status = 0;
    for (int read = 0; (read = readvalues(file, 6, values, &status)) != -1;) {
      if (read < 0 || read > 6 || status < 0) __builtin_trap();
      for (int k = 0; k < read; ++k)
        if (!std::isfinite(values[k])) __builtin_trap();
    }
    std::fclose(file);
  }
  host::resetSession();
  return 0;
}
