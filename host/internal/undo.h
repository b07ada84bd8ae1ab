// The emulator's own side of host/undo.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/undo.h"

namespace host {
// Names of the marks that exist, oldest first.
std::vector<std::string> markNames();
}  // namespace host
