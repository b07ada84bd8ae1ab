// Defaults of a new H-point design, read from the host's general vehicle
// defaults for a vehicle class and from the tool's customer defaults, and
// the zeroing of navigator action records.
#include "hpoint/zr_hpd_defaults.h"

#include <cstring>

#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/memory.h"
#include "hpoint/zr_hpdwiz_navigator.h"

namespace {

// "SgRP", "Mid Size Male(For Study Only)", "Other(For Study Only)".
constexpr int kLegLengthTypes = 3;
// "By Pedal Geometry or Pedal Plane Angle", "By Reverse Engineering from
// SgRP position".
constexpr int kPositionMethods = 2;
// Degrees either side of straight ahead.
constexpr double kPlanViewAngleLimit = 90.0;

}  // namespace

void ZR_HPD_read_default_values(ZR_HPD_default_values_s* values, int vehicleClass) {
  ZR_default_value_s general;
  std::memset(&general, 0, sizeof general);
  // A design never starts from zeroed defaults.
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  if (int rc = ZR_reset_general_default_value_by_vehicle_class(vehicleClass, &general)) ERROR_raise(rc);

  values->back_angle = general.back_angle;
  values->seat_height = general.seat_height;
  values->sgrp_y = general.sgrp[1];
  values->sgrp_x = general.sgrp[0];
  values->sgrp_z = general.sgrp[2];
  values->lumbar_support = general.lumbar_support;
  values->cushion_angle = general.cushion_angle;
  values->heel_z = general.heel_z;
  values->heel_x = general.heel_x;
  values->heel_y = general.heel_y;
  // The host numbers seats from 1, the driver's being 1.
  values->seating_position = general.seat_position != 1 ? 1 : 0;
  values->vehicle_class = general.vehicle_class;
  values->male_female_ratio = general.male_female_ratio;

  // The leg length type is an entry of the type step's "Leg Lengths" list,
  // the position method one of the targets step's two methods, and the
  // plan-view angle within what the target check accepts.
  using tessun::Takes;
  values->leg_length_type = tessun::defaultInteger(ZR_HPD_LEG_LENGTH_TYPE_KEY, 0, Takes::itemOf(kLegLengthTypes));
  values->occ_position_method =
      tessun::defaultInteger(ZR_HPD_OCC_POSITION_METHOD_KEY, 0, Takes::itemOf(kPositionMethods));
  values->pv_angle =
      tessun::defaultReal(ZR_HPD_PV_ANGLE_KEY, 0.0, Takes::range(-kPlanViewAngleLimit, kPlanViewAngleLimit));
  values->move_along = tessun::defaultLogical(ZR_HPD_MOVE_ALONG_SGRP_CURVE_KEY, 0);

  if (values->seating_position != 0) {
    values->pv_angle = 0.0;
    values->move_along = 0;
  }
}

void ZR_HPD_init_mb3_action(ZR_HPDWIZ_nav_action_data* action) { std::memset(action, 0, sizeof *action); }
