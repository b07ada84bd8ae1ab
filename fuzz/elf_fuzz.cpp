// Fuzz target: the entry-point reader of `cadhost entries`, given any bytes
// as a library file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/elf_symbols.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string image(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  std::string error;
  shell::exportedEntriesOfImage(image, "fuzz.so", &names, &error);
  return 0;
}
