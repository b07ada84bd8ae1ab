// Host suspension-template records: the MacPherson strut, the short/long arm
// and the five-link solid axle, as the host's suspension services take them.
// The host defines their layout; these are the fields a wizard reads and
// writes (points in part units, flags one byte each).
#pragma once

#include "host/model.h"

struct sMacpherson_Suspension {
  double bottom_of_strut[3];
  double ball_joint[3];
  double outer_drive_joint[3];
  double inner_drive_joint[3];
  double wheel_centerline[3];
  double tirerod_outer[3];
  double tirerod_inner[3];
  double strut_center[3];
  double bushing_front[3];
  double bushing_rear[3];
  double upper_stabilizer_link[3];
  double lower_stabilizer_link[3];
  double stabilizer_bushing[3];
  double opposite_inner_joint[3];
  double opposite_bushing[3];
  unsigned char use_stabilizer_bar;
  unsigned char symmetic_inner_joint;
  unsigned char symmetic_bushing;
  double origin_mplane[3];
  double vector_mplane[3];
  // The stabilizer bar's centre-line and right-line curves (host memory).
  int num_center_line_curves;
  tag_t* center_line_curves;
  int num_right_line_curves;
  tag_t* right_line_curves;
  tag_t rack_joint;
  tag_t strut_center_joint;
};

struct sShortLongArm_Suspension {
  double ball_joint_lower[3];
  double front_bushing_lower[3];
  double rear_bushing_lower[3];
  double ball_joint_upper[3];
  double front_bushing_upper[3];
  double rear_bushing_upper[3];
  double lower_shock_center[3];
  double upper_shock_center[3];
  double wheel_centerline[3];
  double outer_drive_joint[3];
  double tirerod_outer[3];
  double tirerod_inner[3];
  double inner_drive_joint[3];
  double upper_stabilizer_link[3];
  double lower_stabilizer_link[3];
  double stabilizer_bushing[3];
  double opposite_inner_joint[3];
  double opposite_bushing[3];
  unsigned char use_stabilizer_bar;
  unsigned char symmetic_inner_joint;
  unsigned char symmetic_bushing;
  double origin_mplane[3];
  double vector_mplane[3];
  int without_steering;
  tag_t steer_joint;
  tag_t jack_center_joint;
  tag_t shock_center_joint;
};

struct sFiveLinkAxle_Suspension {
  double front_bushing_lca[3];
  double rear_bushing_lca[3];
  double front_bushing_uca[3];
  double rear_bushing_uca[3];
  double shock_center_lower[3];
  double shock_center_upper[3];
  double bumper_center_lower[3];
  double opposite_bumper_lower[3];
  double bumper_center_upper[3];
  double opposite_bumper_upper[3];
  double wheel_centerline[3];
  double track_inner[3];
  double opposite_track_inner[3];
  unsigned char symmetic_track_inner;
  unsigned char symmetic_bumper;
  double origin_mplane[3];
  double vector_mplane[3];
  // The mechanism's joints: the first two drive the shocks, the seventh and
  // eighth are measured.
  int num_joints;
  tag_t* joints;
  tag_t left_shock_joint;
  tag_t right_shock_joint;
  tag_t left_bumper_joint;
  tag_t right_bumper_joint;
};

// stand-in: the host's default template of each kind, in the part's units:
// a left-hand front suspension (y negative) with every opposite point at
// the origin and its symmetric flag 1, no stabilizer bar, the mirror plane
// through the origin with the normal (0, 1, 0). A session replaces the
// points with outputs {"HK_ZR_MAC_SUSP_initial": [[x, y, z], ...]} (and
// HK_ZR_SLA_SUSP_initial, HK_ZR_FLA_SUSP_initial): millimetres, in the
// record's point order, as many as it gives. The record's curves, joints
// and flags other than those named keep what they hold. Returns 0, or an
// armed fault's code (the record untouched).
[[nodiscard]] int HK_ZR_MAC_SUSP_initial(sMacpherson_Suspension* record);
[[nodiscard]] int HK_ZR_SLA_SUSP_initial(sShortLongArm_Suspension* record);
[[nodiscard]] int HK_ZR_FLA_SUSP_initial(sFiveLinkAxle_Suspension* record);

// model: the structure preview of a template: the lines between its linked
// hard points (the arms, the strut or shocks, the drive shaft, the tie-rod
// or track rod, the stabilizer bar when the record uses one), made in the
// work part on its work layer and named "SUSPENSION_STRUCTURE". A build
// first removes the lines an earlier build left in the work part, so one
// preview stands at a time; a build of the very lines the preview shows
// leaves them as they are. A line whose ends meet is left out. Returns 0,
// 630002 without a work part, 630007 for a hard point that is not finite,
// or an armed fault's code (nothing changed).
[[nodiscard]] int HK_ZR_MAC_SUSP_build_structure(const sMacpherson_Suspension* record);
[[nodiscard]] int HK_ZR_SLA_SUSP_build_structure(const sShortLongArm_Suspension* record);
[[nodiscard]] int HK_ZR_FLA_SUSP_build_structure(const sFiveLinkAxle_Suspension* record);

// compute: the mirror image of a point through the plane of an origin and
// a normal vector (of any length). Returns 0, or 650010 for a zero vector
// or an armed fault's code (result untouched either way).
[[nodiscard]] int HK_ZR_mirror_point_through_plane(const double point[3], const double origin[3],
                                                   const double vector[3], double result[3]);

// compute: the work part's work layer. Returns 0, 630002 without a work
// part, or an armed fault's code.
[[nodiscard]] int HK_LAYER_ask_work_layer(int* layer);
// model: a layer's status in the work part; status 1 makes it the work
// layer (the only status this host keeps); 2 selectable, 3 visible only and
// 4 hidden are recorded ({"layer_status": layer, "status": s}). Returns 0,
// 650011 for a layer outside 1 to 256 or another status, 630002 without a work part, or an
// armed fault's code.
[[nodiscard]] int HK_LAYER_set_status(int layer, int status);
