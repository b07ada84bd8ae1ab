// Fuzz target: import workbooks. An input that starts like a binary
// workbook is opened as an xls file; any other input is a CSV workbook
// folder whose main sheet is the text up to the first form feed and whose
// occupant sheet "Driver" is the rest. The readers then read the main
// sheet and every occupant sheet it names, in a millimetre part, with the
// scripted user answering their error dialogs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/error.h"
#include "host/hpd_record.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/sheet.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/zr_vpack_import.h"
#include "packaging/zr_vpack_util.h"

namespace {

namespace fs = std::filesystem;

// This process's folder for the inputs, removed when the fuzzer exits.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("tessun_fuzz_workbook_" + std::to_string(::getpid()));
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The workbook's path for this input.
std::string place(const Scratch& scratch, const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  fs::remove_all(scratch.dir, ec);
  fs::create_directories(scratch.dir);
  static const std::uint8_t kBinaryMagic[] = {0xD0, 0xCF, 0x11, 0xE0};
  if (size >= sizeof kBinaryMagic && std::memcmp(data, kBinaryMagic, sizeof kBinaryMagic) == 0) {
    const fs::path file = scratch.dir / "book.xls";
    writeFile(file, data, size);
    return file.string();
  }
  const fs::path folder = scratch.dir / "book";
  fs::create_directories(folder);
  const void* feed = std::memchr(data, '\f', size);
  const std::size_t mainSize = feed ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(feed) - data) : size;
  writeFile(folder / "Basic Vehicle Dimension.csv", data, mainSize);
  if (feed) writeFile(folder / "Driver.csv", data + mainSize + 1, size - mainSize - 1);
  return folder.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  const std::string path = place(scratch, data, size);
  host::resetSession();
  host::newPart("fuzz", PART_UNITS_MM);
  host::user().lenient = true;
  ZR_VPACK_reset_import_state();
  SS_workbook_t book = nullptr;
  if (SS_open_workbook(path.c_str(), &book) == 0) {
    int count = 0;
    // The readers only have to survive the workbook; their codes are answers.
    (void)SS_ask_worksheet_count(book, &count);
    for (int s = 0; s < count; ++s) {
      char* name = nullptr;
      (void)SS_ask_worksheet_name(book, s, &name);
      SM_free(name);
      for (int row = 1; row <= 8; ++row) {
        int type = 0;
        char* text = nullptr;
        (void)SS_read_cell(book, s, row, 1, &type, &text);
        SM_free(text);
      }
    }
    ZR_vpack_vehicle_data_s vehicle;
    ZR_VPACK_init_vehicle_data(&vehicle);
    int sheetCount = 0;
    int* sheets = nullptr;
    try {
      ZR_VPACK_read_vehicle_sheet(book, &vehicle, &sheetCount, &sheets);
      for (int i = 0; i < sheetCount; ++i) {
        HPD_apf_values_s record;
        ZR_HPD_init_values(&record);
        try {
          ZR_VPACK_read_hpd_values(book, sheets[i], &record);
        } catch (const Corvane::Error::Exception&) {
          // A missing key: shown and raised, as the import sees it.
        }
        ZR_HPD_free_values(&record);
      }
    } catch (const Corvane::Error::Exception&) {
      // The main sheet's failures likewise.
    }
    SM_free(sheets);
    (void)SS_close_workbook(book);
  }
  host::resetSession();
  return 0;
}
