// The emulator's own side of host/point.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "host/point.h"

namespace host {
// Delivers a scripted pick to the dialog's active point selection: a
// position [x, y, z] or an existing point's name, with the answer's
// "gesture" (null when not given: gesture 0), which the frame's filter
// judges first. A pick with none active, of neither form, naming no point,
// or with a gesture that is no whole number, is a script error.
// Transcript: {"pick": [x, y, z] or name, "tag": the picked point or 0,
// "gesture": n when given, "refused": true when the filter refused it}.
void pickPoint(MT_dialog_p dialog, const nlohmann::json& point, const nlohmann::json& gesture);
}  // namespace host
