// What the vision planes dialog decides from its values alone, and what it
// shares with the windshield datum points dialog: the eye blocks shown by
// the eye definition type, the eyellipse filter of the eye-feature block,
// and the range checks of typed values with the host message each reports.
#pragma once

#include "feature_dialogs/zr_dialog_value_checks.h"
#include "host/model.h"

namespace tessun {

// The eye blocks an eye definition type shows (0 eye feature, 1 V1 point,
// 2 V2 point).
struct EyeTypeVisibility {
  bool eyeFeature;
  bool pointV1;
  bool pointV2;
};
EyeTypeVisibility eyeTypeVisibility(int eyeType);

// The custom angles are shown for vision angles other than "Standard" (0).
inline bool customAnglesShown(int visionType) { return visionType != 0; }

// Whether the eyellipse filter lets a candidate through. An entity that is
// not a feature passes; a feature passes only in the eye-feature block, and
// only when its rule instance's name holds "eyellipse" and the host reads a
// valid eyellipse record for it; a failure to read the record (other than
// for no such eyellipse) is reported. The instance name is taken whole, however
// long it is: a name is never cut to a fixed room, which could let a
// different instance be read.
bool eyellipseFilterAccepts(tag_t candidate, bool eyeFeatureBlock);

// The vision planes dialog's checks: the sizes above 0, the plane angles
// from 1e-10 to 89.9999999999 degrees.
extern const DialogValueCheck kVisionPlaneChecks[6];

// Whether the vision planes dialog still lacks required input: no plane is
// asked for.
inline bool visionPlanesMissing(bool upper, bool middle, bool lower) { return !upper && !middle && !lower; }

}  // namespace tessun
