// The emulator's own side of host/eyedata.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/eyedata.h"

namespace host {

// compute: the eyellipse data of the work part's instance `instance`, as
// ZR_ask_eyellipse_data gives them, without its fault point: for the host's
// own computations that read them. Returns 0, or the call's code for no
// eyellipse instance of that name.
int eyellipseData(const char* instance, ZR_eyellipse_param_s* data);

}  // namespace host
