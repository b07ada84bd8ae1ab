// What the H-point design tool offers the occupant packaging wizard: the
// hand-off that runs the tool on an occupant. Packaging includes this and
// none of the tool's classes.
#pragma once

#include "host/model.h"

// The occupant packaging wizard's hand-off: an edit run on the occupant's
// instance object; returns -2, -3 or 0 after an error.
int ZR_HPDWIZ_edit_from_sae(tag_t object);
