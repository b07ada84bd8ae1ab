// Fuzz target: session files as the shell reads them, from the text to the
// checked session (JSON nesting, keys, kinds of values, answers, stand-in
// overrides). Playing the entries is not part of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/internal/sessionfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    host::readSessionText(text, ".", "fuzz");
  } catch (const host::SessionFileError&) {
    // A refused session: what every bad file must end in.
  }
  return 0;
}
