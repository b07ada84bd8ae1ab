// The emulator's own side of host/display.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "host/display.h"

namespace host {
// What the temporary display shows now: the drawn events above, in order,
// each with its "label" (0 for none).
const nlohmann::json& temporaryDisplay();
}  // namespace host
