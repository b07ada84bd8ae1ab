// Rule classes whose instances hold their parameters only: the host builds
// nothing for them and they set no outputs. The vehicle's packaging
// guideline instance (listed by the H-point tool) and the occupant's
// children and vision features below. (The classes only the tests write
// are the tests' own: tests/support/test_rule_classes.cpp.)
#include "host/rule_classes/kit.h"

HOST_RULE_CLASS(PackagingGuideline,
                {"%kz_zr_sae_packaging_guideline", "the vehicle's packaging guideline (class, ratio)", {}, {}})

// The occupant packaging children the packaging writers make: the host
// keeps their parameters; what they build is not modelled. Those whose
// dimensions the packaging report reads back are in packaging_children.cpp,
// the steering wheel, the driving posture checker and the seat dimensions
// in files of their own.
HOST_RULE_CLASS(ExtractDpChecker, {"%kz_zr_extract_dp_checker", "an occupant's older driver position checker", {}, {}})
HOST_RULE_CLASS(ExtractSeatlines, {"%kz_zr_extract_seatlines", "an occupant's seat position curves", {}, {}})
HOST_RULE_CLASS(ExtractSeatbelt, {"%kz_zr_extract_seatbelt", "an occupant's seat-belt anchorages", {}, {}})
HOST_RULE_CLASS(SaeRearView, {"%kz_zr_sae_rear_view", "an occupant's rear view profile", {}, {}})
HOST_RULE_CLASS(SaeVisionAngle, {"%kz_zr_sae_vision_angle", "an occupant's vision angles", {}, {}})
HOST_RULE_CLASS(ExtractStomach, {"%kz_zr_extract_stomach", "an occupant's stomach contour", {}, {}})
HOST_RULE_CLASS(ExtractShinKnee, {"%kz_zr_extract_shin_knee", "an occupant's shin-knee contour", {}, {}})
HOST_RULE_CLASS(EecVisionWind, {"%kz_zr_eec_vision_wind", "an occupant's windshield datum points", {}, {}})
HOST_RULE_CLASS(EecVisionObstruction, {"%kz_zr_eec_vision_obstruction", "an occupant's no-obstruction area",
                                       {}, {}})

// The front-view vision features of an occupant (the windshield vision
// zones and the glazing shade bands) are in files of their own: they give
// back what they use.
