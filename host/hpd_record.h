// The host's H-point design record: one seating position's design (legs,
// posture targets, the accelerator, right, left and second right shoes, the
// SgRP) as the host's H-point functions and the plug-in's rule writers and
// readers exchange it. The layout is the host's; fields stay in this order.
#pragma once

#include "host/model.h"
#include "host/rules.h"

// A text of the record: at most 132 characters and the terminator; it holds
// a number or an expression.
enum { HPD_TEXT_SIZE = 133 };

// Indices of HPD_apf_values_s::value_str.
enum HPD_value_text {
  HPD_TEXT_UPPER_LEG = 0,
  HPD_TEXT_LOWER_LEG = 1,
  HPD_TEXT_BACK_ANGLE = 2,
  HPD_TEXT_LUMBAR_SUPPORT = 3,
  HPD_TEXT_CUSHION_ANGLE = 4,
  HPD_TEXT_PV_ANGLE = 5,
  HPD_TEXT_SGRP_ARCLENGTH = 6,  // percent along the SgRP curve
  HPD_TEXT_SGRP_X = 7,
  HPD_TEXT_SGRP_Y = 8,
  HPD_TEXT_SGRP_Z = 9,
  HPD_TEXT_SEAT_HEIGHT = 10,
  HPD_TEXT_DISTANCE_OFF = 11,  // distance from the SgRP curve
  HPD_VALUE_TEXT_COUNT = 12
};

// Leg length type.
enum { HPD_LEG_SGRP_STANDARD = 0, HPD_LEG_MID_SIZE_MALE = 1, HPD_LEG_OTHER = 2 };
// Lock type of the reverse engineering method: which two values are given.
enum { HPD_LOCK_A46_H30 = 0, HPD_LOCK_A47_H30 = 1, HPD_LOCK_A46_A47 = 2, HPD_LOCK_H30 = 3 };
// Floor type of a shoe.
enum { HPD_FLOOR_FACE_CURVE = 0, HPD_FLOOR_POINT = 1, HPD_FLOOR_DIMENSIONS = 2 };

// One shoe: the driver's accelerator shoe, or a passenger's right, second
// right or left shoe. Tag arrays are host memory (SM_alloc) owned by the
// record. The host's joint-angle computation also fills this block; its first
// value is the ankle angle.
struct HPD_apf_shoe_values_s {
  double ankle_angle;                           // A46 for the accelerator shoe; default 0
  double host_values_1[2];                      // hip A42, knee A44 (right leg); default 0
  double shoe_angle;                            // A47 (pedal plane) or A48 (floor plane); default 51.0
  double host_values_2[3];                      // thigh A57, leg room L51 (L34), host's; default 0
  double host_value_3;                          // host's; default 325.0
  double heel_point[3];                         // AHP (L8, W8, H8) or FRP (L98, FRP Y, H98); default 0
  char heel_point_str[3][HPD_TEXT_SIZE];        // x, y, z texts; default "0.0"
  double host_values_4[3];                      // host's; default 0
  bool host_flag;                               // host's, one byte; default true
  int floor_type;                               // HPD_FLOOR_*; default 2
  int n_floor_geometry;                         // floor faces or curves
  tag_t* floor_geometry;
  tag_t heel_point_object;                      // the point of floor type 1
  tag_t floor_geometry_collector;
  char shoe_angle_str[HPD_TEXT_SIZE];           // default "90.0"
  char ankle_angle_str[HPD_TEXT_SIZE];          // default "51.0"
  char lateral_offset_str[HPD_TEXT_SIZE];       // right shoe only; default "0.0"
  int n_bof_geometry;                           // accelerator pedal, or ball-of-foot floor geometry
  tag_t* bof_geometry;
  tag_t bof_geometry_collector;
  int use_bof;                                  // the ball-of-foot geometry positions the shoe
};

// The H-point design record. Lengths in part units, angles in degrees.
struct HPD_apf_values_s {
  int algorithm_version;                        // "Algorithm_version": 0 and 1 older, the tool writes 2
  double frame_origin[3];                       // "referenceFrame" origin, absolute
  double frame_matrix[9];                       // "referenceFrame" orientation
  double lower_leg_length;                      // default 400.0
  double seat_height;                           // H30
  double distance_off;                          // distance from the SgRP curve
  double upper_leg_length;                      // default 445.0
  double prp_values[3];                         // the PRP: L1, W1, H1
  double sgrp[3];                               // L31, W20, H70
  int leg_length_type;                          // HPD_LEG_*
  HPD_apf_shoe_values_s right_shoe;             // accelerator shoe (driver) or right shoe (passenger)
  HPD_apf_shoe_values_s left_shoe;
  HPD_apf_shoe_values_s second_right_shoe;      // passenger only
  int seating_position;                         // 0 driver, 1 passenger
  double back_angle;                            // target A40; default 22.0
  double cushion_angle;                         // target A27
  double lumbar_support;                        // target L81
  double pv_angle;                              // target plan-view angle
  double lateral_offset;                        // PW14
  bool position_left_shoe;                      // one byte
  bool add_second_right_leg;                    // one byte
  int occ_position_method;                      // 0 forward, 1 reverse engineering
  int clear_interference;
  int file_units;                               // imported parameter file: 0 mm, 1 inch
  int vehicle_class;                            // 0 A, 1 B
  char value_str[HPD_VALUE_TEXT_COUNT][HPD_TEXT_SIZE];  // by HPD_value_text
  tag_t sgrp_point;
  int sgrp_type;                                // SgRP definition: 0 by point, 1 by dimensions; default 1
  int male_female_ratio;                        // 0 "50:50", 1 "75:25", 2 "90:10 or 95:5"
  int move_along;                               // SgRP kept on the SgRP curve; default 1
  int copy_right_shoe_orientation;
  int use_adjust_variable;
  int variable_type;                            // default 1
  int associated_pv_angle;                      // plan-view angle follows the pedal geometry
  int lock_type;                                // HPD_LOCK_*; default 1
  double adjust_variable;                       // default 800.0
  char* adjust_variable_str;                    // host memory owned by the record; default "800.0"
  char reserved_str[HPD_TEXT_SIZE];             // default "250"
  int layout_row;
  int layout_pos;
  double seat_track_travel;                     // default 120.0
  int restraint_system_type;
  double dpoint_floor_distance;                 // default 285.0
};

static_assert(sizeof(bool) == 1, "the record's flags are single bytes");

// ---------------------------------------------------------------------------
// The rule-engine services the H-point tool reads its instances with
// (instance classes and members, input expressions, extractions) are in
// host/rules.h.
