// The occupant packaging wizard's defaults record: the defaults of the
// occupant being packaged, filled at the start of every run from the host's
// general vehicle defaults, the customer defaults, the eyellipse and
// seat-belt defaults and the part's vehicle packaging instance. Every step
// reads a copy of it.
#pragma once

#include "packaging/zr_vpack_util.h"

struct ZR_SAEWIZ_occupant_defaults_s {
  ZR_vpack_vehicle_data_s vehicle;  // only vehicle_class and transmission_type
  ZR_vpack_occupant_data_s occupant;
  ZR_vpack_eye_head_data_s eye_head;
  ZR_vpack_steer_data_s steer;
  ZR_vpack_seat_dim_data_s seat_dim;
  ZR_vpack_hip_travel_data_s hip_travel;
  ZR_vpack_seat_belt_data_s seat_belt;
  bool hand_reach[3];  // three-finger, extended-finger, full-hand
  ZR_vpack_rear_view_data_s rear_view;
  ZR_vpack_side_view_data_s side_view;
  ZR_vpack_vision_angle_data_s vision_angle;
  bool vision_feature_options[4];
  bool dp_checker_option;
  bool stomach_option;
  bool shin_knee_option;
  bool seatlines_option;
};

// Fills `record` for the vehicle class: the general vehicle defaults reset
// for the class, the customer defaults (a missing key gives 0 or false), the
// eyellipse wizard's head clearances, the seat-belt defaults, the part's
// vehicle packaging instance when it has exactly one, and a default seat
// from the general defaults' seating position. `is_driver` and
// `positions_in_row` are not set. A failed read of the general defaults is
// raised.
void ZR_SAEWIZ_read_default_values(int vehicleClass, ZR_SAEWIZ_occupant_defaults_s* record);

// The module record of the running occupant wizard: a copy for a step, and
// the record itself for the initialisation that fills it.
void ZR_SAEWIZ_ask_occupant_defaults(ZR_SAEWIZ_occupant_defaults_s* record);
ZR_SAEWIZ_occupant_defaults_s* ZR_SAEWIZ_module_defaults();
// Copies swc_input_y and swc_y of the record's steering wheel into the
// module record.
void ZR_SAEWIZ_store_sgrp_y(const ZR_SAEWIZ_occupant_defaults_s* record);
