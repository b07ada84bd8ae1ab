// The emulator's own side of host/expr.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/expr.h"
#include "host/internal/model.h"

namespace host {
// compute: the value of a named expression as the host itself reads it (the
// rule engine building an instance): EXP_ask_value without its fault point,
// so that a fault armed for the plug-in's calls never hits the host's own.
int expressionValue(Part& part, const std::string& name, double* value);
}  // namespace host
