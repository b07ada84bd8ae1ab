// The emulator's own side of host/eyedata.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/eyedata.h"
#include "host/internal/model.h"

namespace host {

// compute: the eyellipse data of the work part's instance `instance`, as
// ZR_ask_eyellipse_data gives them, without its fault point: for the host's
// own computations that read them. Returns 0, or the call's code for no
// eyellipse instance of that name.
int eyellipseData(const char* instance, ZR_eyellipse_param_s* data);
// compute: the same of an instance of a part, in the part's units: for the
// host's checks of a part's instances. Returns 0, or 670001 for an
// instance of another class.
int eyellipseData(const Part& part, const RuleInstance& instance, ZR_eyellipse_param_s* data);

}  // namespace host
