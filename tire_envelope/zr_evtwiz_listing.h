// The tire envelope's settings and inputs listing: the defaults file's
// tire envelope keys and every input of the running wizard, written to the
// host's listing window.
#pragma once

#include "foundation/zr_export.h"

// Writes the defaults and every input of the running wizard (a fresh
// wizard's initial values when none runs) to the listing window; changes
// nothing else. Host failures are raised. Exported under its plain name.
extern "C" ZR_EXPORT void ZR_EVTWIZ_output_to_listing_window();
