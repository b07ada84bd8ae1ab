// What the windshield datum points dialog decides from its values alone:
// its value checks, the blocks its toggles make sensitive, and when it
// still lacks required input. Its eye blocks and eyellipse filter are the
// vision planes dialog's.
#pragma once

#include "feature_dialogs/zr_vision_plane_dialog_rules.h"

namespace tessun {

// The windshield datum points dialog's checks: the ray length above 0, the
// angles from 1e-10 to 89.9999999999 degrees.
extern const DialogValueCheck kWindshieldDatumChecks[4];

// Which blocks the two display toggles make sensitive: the windshield face
// with "Show Points", the ray length with "Show Rays".
struct WindshieldDatumSensitivity {
  bool selectWindshield;
  bool rayLength;
};
inline WindshieldDatumSensitivity windshieldDatumSensitivity(bool showPoints, bool showRays) {
  return {showPoints, showRays};
}

// Whether the dialog still lacks required input: it shows neither points
// nor rays.
inline bool windshieldDatumOutputMissing(bool showPoints, bool showRays) { return !showPoints && !showRays; }

}  // namespace tessun
