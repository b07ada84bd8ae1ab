// Fuzz target: H-point parameter files, imported over a fresh record in a
// millimetre part. The reader opens a file by name, so each input is
// written to one file of this process first. The scripted user is lenient:
// the file messages are answered with their default button.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "host/hpd_record.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpd_spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("hpoint", "csv");
  const std::string& path = input.write(data, size);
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
