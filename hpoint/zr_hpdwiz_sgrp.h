// The H-point design tool's SgRP group and step (the tool has two: group 3
// before the shoes, group 8 after them): the SgRP moved along the SgRP curve
// or given by point or dimensions, with the seat height kept consistent;
// and the SgRP-curve functions the posture computations also use.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Parameter indices of the SgRP group.
enum {
  ZR_HPDWIZ_SGRP_ARCLENGTH = 0,  // position on the SgRP curve, percent
  ZR_HPDWIZ_SGRP_X = 1,          // L31
  ZR_HPDWIZ_SGRP_Y = 2,          // W20
  ZR_HPDWIZ_SGRP_Z = 3,          // H70
  ZR_HPDWIZ_SGRP_SEAT_HEIGHT = 4,  // H30
  ZR_HPDWIZ_SGRP_CURVE_DISTANCE = 5,
  ZR_HPDWIZ_SGRP_NUM_PARAMS = 6
};
// SgRP selection types.
enum { ZR_HPDWIZ_SGRP_BY_POINT = 0, ZR_HPDWIZ_SGRP_BY_DIMENSIONS = 1 };

// MoveAlong: 1 moved along the SgRP curve, 0 not. selectType: 0 by point,
// 1 by dimensions.
#define ZR_HPDWIZ_SGRP_GROUP_FIELDS(F, G)                                 \
  G(STRINGS, Param, 0x1C, 6)                                              \
  F(INT, MoveAlong, 0x1B, 0, askMoveAlong, setMoveAlong)                  \
  F(INT, selectType, 0x1D, 0, askSelectSgrpType, setSelectSgrpType)       \
  F(TAG, SGRP_point_tag, 0x1E, 0, ask_SGRP_Point_tag, set_SGRP_Point_tag)

class ZR_HPDWIZ_sgrp_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_sgrp_group)
  ZR_FIELDS(ZR_HPDWIZ_SGRP_GROUP_FIELDS)

 public:
  // Checks the SgRP step with messages; sets its result and status.
  void apply() override;
  // Group 3: a passenger, or a driver positioned from the SgRP, once the
  // targets step has been passed. Group 8: a driver positioned from the
  // pedal once the accelerator shoe's pedal or heel step has been passed.
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // Parameter 0 to 5: the typed text into a buffer of 133 characters and
  // its value (0.0 when it does not evaluate). Other indices do nothing.
  virtual void askParamStr(int index, char* text, double* value);
  virtual void setParamStr(int index, const char* text);
  virtual void askParam(int index, double* value);
  // Stores "%f" of the value only when it differs from the current value by
  // more than 1e-10.
  virtual void setParam(int index, double value);
  // A passenger's SgRP out of reach of the feet: asks whether to move the
  // feet with it, and moves them or puts the instance's SgRP back.
  virtual void CheckSgRP();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_sgrp_group)

ZR_DECLARE_GROUP_FACTORY(ZR_HPDWIZ_sgrp_group)

class ZR_HPDWIZ_sgrp_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_sgrp_step)

 public:
  int uiMain() override;
  // Seat height, arclength, and the leg-length and width reach checks; with
  // `report` failures show their messages. Sets the step's check result.
  virtual bool CheckInput(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_sgrp_step)

ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_sgrp_step)

}  // namespace Corvane

// The SgRP curve the host keeps for the H-point instance, or a null tag
// when the instance has none (the host answers 1: no instance yet, or its
// outputs are missing); a failure of the query is raised, not read as "no
// curve".
tag_t ZR_HPD_sgrp_curve(const char* instance);
// The point of the H-point instance's SgRP curve at height `z` above its
// initial centre, in the instance's vehicle frame turned into the plan
// view. 0, or -1 when the instance does not exist under "Root:".
int ZR_HPD_ask_sgrp_curve_point(const char* instance, double z, double point[3]);
// The parameter of the curve point closest to `point`; `point` becomes that
// curve point. Leaves both unchanged when the distance cannot be found.
void ZR_HPD_ask_curve_parameter(tag_t curve, double point[3], double* parameter);
