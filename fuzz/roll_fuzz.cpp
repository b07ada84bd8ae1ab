// Fuzz target: the host's roll-file reader. Every input is a file of this
// process; what the reader returns must hold together: a count below 1
// with nothing allocated, or that many named load cases of finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "host/engineroll.h"
#include "host/internal/session.h"
#include "host/memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("roll", "roll");
  const std::string& path = input.write(data, size);
  host::resetSession();
  char** names = nullptr;
  ENGINE_ROLL_points_p* points = nullptr;
  int count = 0;
  ENGINE_ROLL_extract_displace_data(path.c_str(), &names, &points, &count);
  if (count < 1) {
    if (names || points) __builtin_trap();
  } else {
    for (int i = 0; i < count; ++i) {
      const std::size_t length = std::strlen(names[i]);
      if (length == 0 || length > ENGINE_ROLL_MAX_NAME) __builtin_trap();
      const double* values = points[i]->origin;
      for (int k = 0; k < 3; ++k)
        if (!std::isfinite(values[k]) || !std::isfinite(points[i]->x_point[k]) || !std::isfinite(points[i]->y_point[k]))
          __builtin_trap();
      SM_free(names[i]);
      SM_free(points[i]);
    }
    SM_free(names);
    SM_free(points);
  }
  host::resetSession();
  return 0;
}
