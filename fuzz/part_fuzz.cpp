// Fuzz target: saved parts, read as `cadhost show` reads them and opened as
// a session's "part.load" opens them (with the test wizard's classes loaded,
// so stored objects are made again from their attributes).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "host/error.h"
#include "host/internal/files.h"
#include "host/internal/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  host::resetSession();
  try {
    nlohmann::json saved = host::readSavedPartText(text);
    host::openSavedPart(saved, "fuzz.part.json");
    // What was opened saves again.
    host::savedPartJson(host::session().model.workPart).dump();
  } catch (const Corvane::Error::Exception&) {
    // A refused part: 650002 naming the place, or a code of the object manager.
  }
  host::resetSession();
  return 0;
}
