// The H-point design tool's type group ("Type") and its step: seating
// position, vehicle class, male/female ratio and the leg lengths, which the
// other steps, the posture computations and the rule writer read.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Seating positions.
enum { ZR_HPDWIZ_DRIVER = 0, ZR_HPDWIZ_PASSENGER = 1 };
// Leg length types: "SgRP", "Mid Size Male(For Study Only)",
// "Other(For Study Only)".
enum { ZR_HPDWIZ_LEG_SGRP = 0, ZR_HPDWIZ_LEG_MID_MALE = 1, ZR_HPDWIZ_LEG_OTHER = 2 };
// Leg length indices.
enum { ZR_HPDWIZ_UPPER_LEG = 0, ZR_HPDWIZ_LOWER_LEG = 1 };

// Group 1.
// SeatPosition: 0 driver, 1 passenger. VehicleClass: 0 class A, 1 class B.
// MaleFemaleRatio: 0 "50:50", 1 "75:25", 2 "90:10 or 95:5".
#define ZR_HPDWIZ_INIT_GROUP_FIELDS(F, G)                                 \
  G(STRINGS, LegLength, 0x7, 2)                                           \
  F(INT, SeatPosition, 0x5, 0, askSeatPosition, setSeatPosition)          \
  F(INT, LegType, 0x6, 0, askLegType, setLegType)                         \
  F(INT, VehicleClass, 0x8, 0, askVehicleClass, setVehicleClass)          \
  F(INT, MaleFemaleRatio, 0x9, 0, askMaleFemaleRatio, setMaleFemaleRatio)

class ZR_HPDWIZ_init_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_init_group)
  ZR_FIELDS(ZR_HPDWIZ_INIT_GROUP_FIELDS)

 public:
  // Checks the type step (with messages); when it passes and the rule
  // instance exists, the model is updated and a failed update fails the
  // check. Sets the step's check result and its status.
  void apply() override;
  // Once the welcome step has been passed.
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // Leg length 0 upper, 1 lower: the typed text evaluated in the work part
  // (0.0 when it does not evaluate). Other indices do nothing.
  virtual void askLegLength(int index, double* value);
  // Stores "%f" of the value only when it differs from the current value
  // by more than 1e-10, so an expression survives an unchanged value.
  virtual void setLegLength(int index, double value);
  // The typed text into a buffer of 133 characters, and its value.
  virtual void askLegLengthStr(int index, char* text, double* value);
  virtual void setLegLengthStr(int index, const char* text);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_init_group)

ZR_DECLARE_GROUP_FACTORY(ZR_HPDWIZ_init_group)

// The type step.
class ZR_HPDWIZ_init_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_init_step)

 public:
  int uiMain() override;
  // Leg type "Other": both leg lengths within 250 to 550 mm; with `report`
  // a failure shows its range message. Sets the step's check result.
  virtual bool CheckInput(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_init_step)

ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_init_step)

}  // namespace Corvane
