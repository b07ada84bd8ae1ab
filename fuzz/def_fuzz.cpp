// Fuzz target: human size definition files, read as the manikin size
// dialog reads them, and every key looked up on its own with continuation
// on and off. The reader opens a file by name, so each input is written to
// one file of this process first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "host/internal/session.h"
#include "host/part.h"
#include "occupant_checks/zr_2dmwiz_human_size.h"

namespace {

const char* const kKeys[] = {"UNIT",        "PERCENTILE",        "LEG_LENGTH",   "THIGH_LENGTH",
                             "FOREARM_LENGTH", "ARM_LENGTH",      "TORSO_LENGTH", "HAND_LENGTH",
                             "HAND_GRIP_LENGTH", "SHOULDER_TO_HIP_LENGTH"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("def", "def");
  const std::string& path = input.write(data, size);
  host::resetSession();
  host::newPart("fuzz", size % 2 ? PART_UNITS_INCH : PART_UNITS_MM);
  ZR_2dm_human_size_s record;
  ZR_2DMWIZ_init_human_size(&record);
  if (ZR_2DMWIZ_read_human_size_file(path.c_str(), &record)) {
    if (std::strlen(record.percentile) >= ZR_2DM_DEF_VALUE_SIZE || !(record.leg_length > 0.0)) __builtin_trap();
    double para[8];
    ZR_2DMWIZ_human_size_to_para(&record, para);
    ZR_2DMWIZ_size_name_storable(record.percentile);
  }
  if (std::FILE* file = std::fopen(path.c_str(), "r")) {
    char value[ZR_2DM_DEF_VALUE_SIZE];
    for (const char* key : kKeys) {
      for (bool continuation : {false, true}) {
        if (!ZR_2DMWIZ_read_def_key(file, key, continuation, value) && value[0] != '\0') __builtin_trap();
        if (std::strlen(value) >= ZR_2DM_DEF_VALUE_SIZE) __builtin_trap();
      }
    }
    std::fclose(file);
  }
  host::resetSession();
  return 0;
}
