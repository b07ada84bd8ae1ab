// Defaults of a new H-point design (the host's general vehicle defaults for a
// vehicle class and the tool's ZR_HPD_* customer defaults) and the zeroing of
// a navigator action record.
#pragma once

#include "host/model.h"

struct ZR_HPDWIZ_nav_action_data;

// Customer-default keys of the tool.
#define ZR_HPD_LEG_LENGTH_TYPE_KEY "ZR_HPD_LEG_LENGTH_TYPE"
#define ZR_HPD_OCC_POSITION_METHOD_KEY "ZR_HPD_OCC_POSITION_METHOD"
#define ZR_HPD_PV_ANGLE_KEY "ZR_HPD_PV_ANGLE"
#define ZR_HPD_MOVE_ALONG_SGRP_CURVE_KEY "ZR_HPD_MOVE_ALONG_SGRP_CURVE"

// What a new H-point design starts from. Lengths in part units.
struct ZR_HPD_default_values_s {
  double back_angle;       // target A40
  double seat_height;      // H30
  double sgrp_y;           // W20
  double sgrp_x;           // L31
  double sgrp_z;           // H70
  double lumbar_support;   // target L81
  double cushion_angle;    // target A27
  double pv_angle;         // target plan-view angle (ZR_HPD_PV_ANGLE; 0 for a passenger)
  double heel_z;           // AHP height H8
  double heel_x;           // AHP length L8
  double heel_y;           // AHP width
  int seating_position;    // 0 driver, 1 passenger
  int vehicle_class;       // 0 A, 1 B
  int male_female_ratio;
  int leg_length_type;     // ZR_HPD_LEG_LENGTH_TYPE; 0 when missing
  int occ_position_method; // ZR_HPD_OCC_POSITION_METHOD; 0 when missing
  int move_along;          // ZR_HPD_MOVE_ALONG_SGRP_CURVE; false when missing and for a passenger
};

// Fills the record for a vehicle class.
void ZR_HPD_read_default_values(ZR_HPD_default_values_s* values, int vehicleClass);
// Sets every field of a navigator action record to zero.
void ZR_HPD_init_mb3_action(ZR_HPDWIZ_nav_action_data* action);
