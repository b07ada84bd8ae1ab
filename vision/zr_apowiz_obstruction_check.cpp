// The A-pillar obstruction step's checks: whether the chosen analysis has
// its input, and whether a limit point suits the eyellipse the eye comes
// from.
#include "foundation/zr_wiz_eye_step_definitions.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "vision/zr_apowiz_app.h"

namespace Corvane {

// Returns true only when the chosen method has its input: measuring needs at least one A-pillar
// geometry (else message 4), a limit point needs a point tag (else 11), and limitation geometry
// needs at least one object (else 5). Limiting by angles needs nothing. The status area is cleared
// and the result recorded in every case.
bool ZR_APOWIZ_obstruction_step::CheckInput() {
  int message = 0;
  int count = 0;
  if (askObstructionMethod() == ZR_APOWIZ_MEASURE) {
    askAPillarGeom(&count, nullptr);
    if (count == 0) message = 4;
  } else if (askLimitMethod() == ZR_APOWIZ_LIMIT_POINT) {
    if (askLimitPointTag() == NULL_TAG) message = 11;
  } else if (askLimitMethod() == ZR_APOWIZ_LIMIT_GEOMETRY) {
    askLimitationGeom(&count, nullptr);
    if (count == 0) message = 5;
  }
  if (message != 0) HK_ZR_APO_display_failmessage(message);
  mtClearStatusArea();
  setResult(message == 0);
  return message == 0;
}

}  // namespace Corvane

// Only the eye method that takes the eyellipse point closest to the pillar is checked; every other
// method accepts any point. For that method, the eyellipse data are moved into the vehicle
// coordinate system, and both points are mapped into the same system, so the host rule compares
// them with the standard and percentile in one frame.
bool ZR_APOWIZ_check_limit_point(Corvane::ZR_APOWIZ_obstruction_step* step, const double point[3]) {
  auto* app = static_cast<Corvane::ZR_APOWIZ_app*>(step->askApp());
  Corvane::ZR_APOWIZ_eye_step* eye = app->askEyeStep();
  if (eye->askEyeMethod() != Corvane::ZR_APOWIZ_EYE_CLOSEST) return true;
  Corvane::ZR_APOWIZ_eyellipse_step* eyellipse = app->askEyellipseStep();
  char* feature = nullptr;
  char* instance = nullptr;
  // Only the instance name is needed, so the feature name is freed unused.
  eyellipse->askEyellipse(&feature, &instance);
  SM_free(feature);
  ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
  eyellipse->askEyePercentile(&percentile);
  ZR_eyellipse_param_s data{};
  const int rc = ZR_ask_eyellipse_data(instance ? instance : "", &data);
  SM_free(instance);
  // The instance name is already freed here; if the eyellipse data cannot be read, the point is
  // rejected.
  if (rc != 0) return false;
  double origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);
  ZR_eyllipse_apply_vehicle_csys(&data, origin, matrix);
  double eyeAbs[3], eyeVehicle[3], limitVehicle[3];
  eye->askEyePoint(eyeAbs);
  ZR_map_point_abs2csys(origin, matrix, eyeAbs, eyeVehicle);
  ZR_map_point_abs2csys(origin, matrix, point, limitVehicle);
  return HK_ZR_APO_is_valid_limit_point(app->askStandardStep()->askStandard(), eye->askEyeMethod(), &data,
                                        percentile, eyeVehicle, limitVehicle);
}
