// The emulator's own side of host/vehicle.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "host/vehicle.h"

namespace host {
// What is wrong with a session's "vehicle_csys" override: "" when it is an
// object whose "origin" (when given) is a list of 3 numbers and whose
// "matrix" (when given) is a list of 9; otherwise the place and the problem,
// such as ".origin must be a list of 3 numbers".
std::string vehicleCsysProblem(const nlohmann::json& value);
// The part's vehicle coordinate system, for the host's rule classes; the
// absolute system when the part has none.
void vehicleFrame(tag_t part, double origin[3], double matrix[9]);
}  // namespace host
