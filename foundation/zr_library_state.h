// What the library keeps from one wizard run to the next for as long as it
// stays loaded (a question asked once per load, settings read once per
// process, a step's last choice). Each module that keeps such state
// registers how to put it back to how a fresh load has it, so that a host
// that plays one session after another in the same process (the fault
// sweep) starts each from the same state.
#pragma once

#include "foundation/zr_export.h"

namespace tessun {

// Registers a reset at load; call from a static registrar of the module.
void registerLibraryStateReset(void (*reset)());

// A module's registration: `static tessun::LibraryStateReset r(fn);`.
struct LibraryStateReset {
  explicit LibraryStateReset(void (*reset)()) { registerLibraryStateReset(reset); }
};

}  // namespace tessun

// Puts everything the library keeps between runs back to its load state.
extern "C" ZR_EXPORT void ZR_reset_library_state();
