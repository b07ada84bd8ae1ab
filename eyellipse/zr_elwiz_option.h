// The eyellipse wizard's "Options" group and its options step: the group
// keeps every value of the options step (lean and head movement of the
// OCT1985 eyellipse) and of the two head clearance steps; the options step
// collects the lean and head movement values.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Group 4: the options step (0), the head clearance step (1) and the head
// clearance two step (2).
class ZR_ELWIZ_option_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_option_group)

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

  static OM::AttributeId Shoulder_Room_W3AttId;
  static OM::AttributeId Steering_Wheel_Center_Y_W7AttId;
  static OM::AttributeId AngleAttId;
  static OM::AttributeId DistanceAttId;
  static OM::AttributeId Clearance_ValueAttId;
  static OM::AttributeId ClearanceH41_PointAttId;
  static OM::AttributeId ClearanceL38_PointAttId;
  static OM::AttributeId ClearanceL39_PointAttId;
  static OM::AttributeId ClearanceTwo_ValueAttId;
  static OM::AttributeId Movement_DirectionAttId;
  static OM::AttributeId ClearanceTwo_PositionAttId;
  static OM::AttributeId Lean_OnOffAttId;
  static OM::AttributeId Head_Movement_OnOffAttId;
  static OM::AttributeId Clearance_OnoffAttId;
  static OM::AttributeId ClearanceTwo_OnoffAttId;

 private:
  // Persistent members, in the order of the attribute table.
  double Shoulder_Room_W3;
  double Steering_Wheel_Center_Y_W7;
  double Angle;
  double Distance;
  double Clearance_Value[4];
  double ClearanceH41_Point[3];
  double ClearanceL38_Point[3];
  double ClearanceL39_Point[3];
  double ClearanceTwo_Value[3];
  int Movement_Direction;
  int ClearanceTwo_Position[3];
  bool Lean_OnOff;
  bool Head_Movement_OnOff;
  bool Clearance_Onoff[4];
  bool ClearanceTwo_Onoff[3];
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
