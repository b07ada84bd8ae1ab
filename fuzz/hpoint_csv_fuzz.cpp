// Fuzz target: H-point parameter files, imported over a fresh record in a
// millimetre part. The reader opens a file by name, so each input is
// written to one file of this process first. The scripted user is lenient:
// the file messages are answered with their default button.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "host/hpd_record.h"
#include "host/part.h"
#include "host/session.h"
#include "host/ui.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpd_spreadsheet.h"

namespace {

// The file of this process, removed when the fuzzer exits.
struct InputFile {
  const std::string path = "/tmp/tessun_fuzz_hpoint_" + std::to_string(::getpid()) + ".csv";
  ~InputFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const InputFile input;
  const std::string& path = input.path;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  host::resetSession();
  host::newPart("fuzz", PART_UNITS_MM);
  host::user().lenient = true;
  HPD_apf_values_s record;
  ZR_HPD_init_values(&record);
  ZR_HPD_import_csv(path.c_str(), &record);
  ZR_HPD_free_values(&record);
  char text[ZR_HPD_CSV_LINE_SIZE];
  ZR_HPD_csv_read_value(path.c_str(), "SP", ZR_HPD_CSV_TEXT, text);
  host::resetSession();
  return 0;
}
