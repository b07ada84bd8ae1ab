// The occupant packaging wizard's "Steering Wheel" group and step: the
// driver's steering wheel centre (by coordinates, from the accelerator heel
// point or by torso and thigh clearances), its angle, diameter and rim
// section, checked and written as the occupant's steering wheel child.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

class ZR_SAEWIZ_steer_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_steer_group)

 public:
  // Checks the step's input and writes the steering wheel child.
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Only the driver's seat of an existing occupant; updates the icon.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_steer_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_steer_group)

// The value texts of SteerValue by index.
enum ZR_SAEWIZ_steer_value {
  ZR_SAEWIZ_STEER_L = 0,        // the centre in the vehicle coordinate system
  ZR_SAEWIZ_STEER_W = 1,
  ZR_SAEWIZ_STEER_H = 2,
  ZR_SAEWIZ_STEER_L11 = 3,      // AHP to SWC length
  ZR_SAEWIZ_STEER_H17 = 4,      // AHP to SWC height
  ZR_SAEWIZ_STEER_L7 = 5,       // torso clearance
  ZR_SAEWIZ_STEER_H13 = 6,      // steering wheel to thigh line
  ZR_SAEWIZ_STEER_A18 = 7,      // steering wheel angle, degrees
  ZR_SAEWIZ_STEER_W9 = 8,       // outside diameter
  ZR_SAEWIZ_STEER_WIDTH = 9,    // rim cross section width
  ZR_SAEWIZ_STEER_HEIGHT = 10,  // rim cross section height
  ZR_SAEWIZ_STEER_VALUE_COUNT = 11,
};

// How the centre is given.
enum ZR_SAEWIZ_steer_method {
  ZR_SAEWIZ_STEER_BY_COORDINATES = 0,
  ZR_SAEWIZ_STEER_BY_AHP = 1,
  ZR_SAEWIZ_STEER_BY_TORSO_THIGH = 2,
};

#define ZR_SAEWIZ_STEER_STEP_FIELDS(F, G)                      \
  G(STRINGS, SteerValue, 0x15, ZR_SAEWIZ_STEER_VALUE_COUNT)    \
  F(INT, SteerMethod, 0x17, 0, askSteerMethod, setSteerMethod) \
  F(BOOL, GeomOption, 0x16, 0, askGeomOption, setGeomOption)

class ZR_SAEWIZ_steer_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_steer_step)
  ZR_FIELDS(ZR_SAEWIZ_STEER_STEP_FIELDS)

 public:
  int uiMain() override;

  // Copies value `index` into a buffer of ZR_SAEWIZ_TEXT_SIZE and evaluates
  // it without a message (0 when it does not evaluate); an index outside
  // 0-10 does nothing.
  virtual void askSteerValueStr(int index, char* text, double* value);
  virtual void setSteerValueStr(int index, const char* text);
  // The range checks of the stored values; the first failure is shown in
  // the "Input Validation" dialog and false returned.
  virtual bool CheckInput();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_steer_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_steer_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" when the occupant has a steering
// wheel child, "checkbox_unchecked_sc" when the step has been visited,
// "questionmark_sc" otherwise.
void ZR_SAEWIZ_update_steer_icon(Corvane::ZR_SAEWIZ_steer_group* group);
// The separate point dialog for the centre, used when the step's dialog
// cannot select in the graphics window.
void ZR_SAEWIZ_steer_step_pick_point(Corvane::ZR_SAEWIZ_steer_step* step);
