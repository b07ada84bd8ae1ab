// Leaving the motion scenario that the motion group opened.
#pragma once

#include "host/model.h"

// Shows the master part again, unloads the scenario's part (the current
// root part, which callers pass) and deletes the scenario's user-interface
// data, then makes the master part the root part and the work part. With no
// scenario open there is nothing to leave. A host failure is raised with its
// code.
void ZR_EVTWIZ_leave_scenario(tag_t scenarioPart, tag_t masterPart);
