// The seat belt anchorage dialog's rules that need no block: visibility by
// standard, the back-angle clamp and the SgRP mapping.
#include "feature_dialogs/zr_sba_dialog_rules.h"

#include "host/error.h"
#include "host/part.h"
#include "host/vehicle.h"

namespace tessun {

namespace {
// ZR_get_csys's answer for a part without a vehicle coordinate system.
constexpr int kNoVehicleCsys = 660001;
// The absolute system: what serves when the part has no vehicle system.
constexpr SbaSgrpFrame kAbsoluteFrame = {{0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
}  // namespace

SbaStandardVisibility sbaStandardVisibility(int standard) {
  const bool j383 = standard != 1;
  const bool j1369 = standard != 0;
  return {j383, j1369, j383, j1369};
}

double sbaClampBackAngle(double degrees) {
  if (degrees < kSbaMinBackAngle) degrees = kSbaMinBackAngle;
  if (degrees > kSbaMaxBackAngle) degrees = kSbaMaxBackAngle;
  return degrees;
}

SbaSgrpFrame sbaSgrpFrame() {
  SbaSgrpFrame vehicle = {{0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}};
  int type = 0;
  const int rc = ZR_get_csys(CONTEXT_ask_work_part(), vehicle.origin, vehicle.matrix, &type);
  if (rc == 0) return vehicle;
  if (rc != kNoVehicleCsys) ERROR_raise(rc);
  return kAbsoluteFrame;
}

SbaSgrpFrame sbaSgrpFrameOrAbsolute(const char* source, int line) {
  try {
    return sbaSgrpFrame();
  } catch (const Corvane::Error::Exception& failure) {
    failure.report(source, line);
  }
  return kAbsoluteFrame;
}

void sbaSgrpToAbsolute(const SbaSgrpFrame& frame, const double dimensions[3], double point[3]) {
  ZR_map_point_csys2abs(frame.origin, frame.matrix, dimensions, point);
}

void sbaSgrpToVehicle(const SbaSgrpFrame& frame, const double point[3], double dimensions[3]) {
  ZR_map_point_abs2csys(frame.origin, frame.matrix, point, dimensions);
}

}  // namespace tessun
