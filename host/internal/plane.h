// The emulator's own side of host/plane.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/internal/model.h"
#include "host/plane.h"

namespace host {
// Whether an entity is a plane object, and its origin and unit normal.
bool isPlane(const Entity& e);
}  // namespace host
