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
