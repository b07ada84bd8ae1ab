// The registry of the library's load-state resets.
#include "foundation/zr_library_state.h"

#include <vector>

namespace tessun {
namespace {
// A function-local list, so that registrars of any translation unit may
// add to it during static initialisation.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> list;
  return list;
}
}  // namespace

void registerLibraryStateReset(void (*reset)()) { resets().push_back(reset); }

}  // namespace tessun

void ZR_reset_library_state() {
  for (void (*reset)() : tessun::resets()) reset();
}
