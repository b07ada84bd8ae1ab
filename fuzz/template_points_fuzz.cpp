// Fuzz target: suspension template point files, loaded for each of the four
// template kinds into the wizard's records. The reader opens a file by
// name, so each input is written to one file of this process first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "host/internal/session.h"
#include "tire_envelope/zr_evtwiz_template_points.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("template_points", "txt");
  const std::string& path = input.write(data, size);
  host::resetSession();
  for (int kind = 0; kind < 4; ++kind) {
    char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
    const int result = ZR_EVTWIZ_load_template_points(path.c_str(), kind, name);
    char message[ZR_EVTWIZ_TEMPLATE_NAME_SIZE];
    ZR_EVTWIZ_template_load_message(result, name, message);
  }
  host::resetSession();
  return 0;
}
