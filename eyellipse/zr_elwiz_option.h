// The eyellipse wizard's "Options" group and its options step: the group
// keeps every value of the options step (lean and head movement of the
// OCT1985 eyellipse) and of the two head clearance steps; the options step
// collects the lean and head movement values.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Group 4: the options step (0), the head clearance step (1) and the head
// clearance two step (2).
#define ZR_ELWIZ_OPTION_GROUP_FIELDS(F, G)    \
  G(REAL, Shoulder_Room_W3, 0xd, 0)           \
  G(REAL, Steering_Wheel_Center_Y_W7, 0xe, 0) \
  G(REAL, Angle, 0x11, 0)                     \
  G(REAL, Distance, 0x12, 0)                  \
  G(REALS, Clearance_Value, 0x14, 4)          \
  G(REALS, ClearanceH41_Point, 0x17, 3)       \
  G(REALS, ClearanceL38_Point, 0x18, 3)       \
  G(REALS, ClearanceL39_Point, 0x19, 3)       \
  G(REALS, ClearanceTwo_Value, 0x1a, 3)       \
  G(INT, Movement_Direction, 0x10, 0)         \
  G(INTS, ClearanceTwo_Position, 0x16, 3)     \
  G(BOOL, Lean_OnOff, 0xc, 0)                 \
  G(BOOL, Head_Movement_OnOff, 0xf, 0)        \
  G(BOOLS, Clearance_Onoff, 0x13, 4)          \
  G(BOOLS, ClearanceTwo_Onoff, 0x15, 3)

class ZR_ELWIZ_option_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_option_group)
  ZR_FIELDS(ZR_ELWIZ_OPTION_GROUP_FIELDS)

 public:
  // Checks the current step (0 and 1 with their own check, 2 with the head
  // clearance two step's).
  void apply() override;
  // OCT1985: once the class A or class B page 2 is checked; otherwise only
  // with the head contour and a checked last vehicle-parameter page.
  bool isAvailable() override;
  int askNumMb3Actions() override;
  // "Edit": the options step for OCT1985, else the head clearance step.
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // Lean, W3, W7, head movement, direction (0 "Left", 1 "Right"), angle
  // (degrees) and distance; lengths in part units.
  virtual void askOptionParameters(bool* lean, double* w3, double* w7, bool* headMovement, int* direction,
                                   double* angle, double* distance);
  virtual void setOptionParameters(bool lean, double w3, double w7, bool headMovement, int direction,
                                   double angle, double distance);
  // W27, W35, H35, H61: switched on and value.
  virtual void askClearanceParameters(bool onoff[4], double value[4]);
  virtual void setClearanceParameters(const bool onoff[4], const double value[4]);
  // H41, L38, L39: switched on, position mode and value; the three picked
  // points (x, y, z).
  virtual void askClearanceTwoParameters(bool onoff[3], int position[3], double h41Point[3], double l38Point[3],
                                         double l39Point[3], double value[3]);
  virtual void setClearanceTwoParameters(const bool onoff[3], const int position[3], const double h41Point[3],
                                         const double l38Point[3], const double l39Point[3],
                                         const double value[3]);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_option_group)

ZR_DECLARE_GROUP_FACTORY(ZR_ELWIZ_option_group)

// The options group a step of it belongs to; the options and head clearance
// steps keep their values there.
ZR_ELWIZ_option_group* ZR_ELWIZ_option_group_of(ZR_WIZ_design_step* step);

// The "Options" step of an OCT1985 eyellipse: lean with W3 and W7, head
// movement with direction, angle and distance.
class ZR_ELWIZ_option_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_option_step)

 public:
  int uiMain() override;
  // Whether the stored options are acceptable; shows the first failure.
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_option_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_option_step)

}  // namespace Corvane
