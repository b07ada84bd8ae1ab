// The H-point design tool's targets group ("Targets & Options", "Targets"
// for a passenger) and its step: target back angle, lumbar support, cushion
// angle and plan-view angle, and a driver's position method.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Target indices.
enum {
  ZR_HPDWIZ_TARGET_BACK_ANGLE = 0,      // A40, degrees
  ZR_HPDWIZ_TARGET_LUMBAR = 1,          // L81, length
  ZR_HPDWIZ_TARGET_CUSHION_ANGLE = 2,   // A27, degrees
  ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE = 3  // PVA, degrees
};

// Group 2.
#define ZR_HPDWIZ_TARGET_GROUP_FIELDS(F, G) \
  G(STRINGS, TargetValue, 0xA, 4)

class ZR_HPDWIZ_target_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_target_group)
  ZR_FIELDS(ZR_HPDWIZ_TARGET_GROUP_FIELDS)

 public:
  // Checks the targets step with messages; sets its result and status.
  void apply() override;
  // Relabels the group for the seating position; once the type step has
  // been passed.
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // Target 0 to 3: the typed text into a buffer of 133 characters and its
  // value (0.0 when it does not evaluate). Other indices do nothing.
  virtual void askTargetValueStr(int index, char* text, double* value);
  virtual void setTargetValueStr(int index, const char* text);
  virtual void askTargetValue(int index, double* value);
  // Stores "%f" of the value only when it differs from the current value by
  // more than 1e-10.
  virtual void setTargetValue(int index, double value);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_target_group)

ZR_DECLARE_GROUP_FACTORY(ZR_HPDWIZ_target_group)

// The targets step.
class ZR_HPDWIZ_target_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_target_step)

 public:
  int uiMain() override;
  // The H-point target checks; with `report` failures show their messages.
  // Sets the step's check result.
  virtual bool CheckInput(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_target_step)

ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_target_step)

}  // namespace Corvane

namespace Corvane {
class ZR_HPDWIZ_app;
}

// What the targets step hands to the H-point target check, gathered from
// the groups: the occupant, the seat height assumed for the vehicle class,
// the leg lengths (upper, lower) and the four targets, the plan-view angle
// taken from the accelerator shoe when its pedal defines it.
struct ZR_HPDWIZ_target_check_s {
  int seatPosition;
  int vehicleClass;
  int legType;
  double seatHeight;
  double upperLeg;
  double lowerLeg;
  double backAngle;
  double lumbarSupport;
  double cushionAngle;
  double pvAngle;
};
void ZR_HPDWIZ_ask_target_check_inputs(Corvane::ZR_HPDWIZ_app* app, ZR_HPDWIZ_target_check_s* inputs);
