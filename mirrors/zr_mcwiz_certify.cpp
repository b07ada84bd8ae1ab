// Whether the run's inputs can lead to a certification at all: a driver
// position the standard accepts, a prime point that is not merely on the
// mirror's surface, and a convex radius inside the standard's legal range.
// The steps that ask it tell the user that results serve for study only.
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_standards.h"

namespace Corvane {

bool ZR_MCWIZ_app::isCertify() {
  const int location = askLocation();
  const int code = askStandard();
  bool rotation = false;
  static_cast<ZR_MCWIZ_sgrp_group*>(getGroupAtIndex(ZR_MCWIZ_SGRP_GROUP))->askEyeHeadRotate(&rotation);
  int type = 0;
  askOptionsGroup()->askMirTypeOption(&type);
  const bool convex = type == 1;

  // Only the eye-based standards know a rotating eye or head.
  if (!ZR_MCWIZ_is_eye_based(location, code) && rotation) return false;
  // A prime point on the sheet's surface but not on its perimeter serves a
  // study only. The check leaves the part as it was.
  if (location != ZR_MCWIZ_INSIDE && ZR_MCWIZ_prime_location(this) == 2) return false;
  if (convex && location == ZR_MCWIZ_DRIVER_SIDE && (code == 0 || code == 3)) return false;

  ZR_mc_legal_values_s legal{};
  ZR_MCWIZ_ask_legal_values(location, code, ZR_MCWIZ_ask_default_values(), &legal);
  if (!convex) return true;
  double radius = 0.0;
  askOptionsGroup()->askConvexRadius(&radius);
  // The inside mirror's range is 0 to 0: a convex inside mirror never passes.
  return legal.legal_radius_min <= radius && radius <= legal.legal_radius_max;
}

}  // namespace Corvane
