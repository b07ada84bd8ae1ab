// The steps of the H-point design tool's shoe groups: the option step (is
// the shoe positioned, does the left shoe copy the right one), the heel step
// (the floor reference point) and the floor step (BOF geometry or floor plane
// angle, and the resulting ankle angle).
#pragma once

#include "foundation/zr_wiz_design_step.h"

namespace Corvane {

// Step 0 of groups 6 and 7.
class ZR_HPDWIZ_shoe_option_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_shoe_option_step)

 public:
  int uiMain() override;
  // Nothing to check: always true.
  virtual bool CheckInput(bool report);
};

// Step 1 of group 5 and step 2 of groups 6 and 7.
class ZR_HPDWIZ_shoe_floor_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_shoe_floor_step)

 public:
  int uiMain() override;
  // BOF geometry when used, and A48 in [-15, 90].
  virtual bool CheckInput(bool report);
};

// Step 0 of group 5 and step 1 of groups 6 and 7.
class ZR_HPDWIZ_shoe_heel_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_shoe_heel_step)

 public:
  int uiMain() override;
  // Floor geometry or point by the heel source, then the host's leg length
  // and width checks.
  virtual bool CheckInput(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_shoe_option_step)
ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_shoe_floor_step)
ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_shoe_heel_step)

ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_shoe_option_step)
ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_shoe_floor_step)
ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_shoe_heel_step)

}  // namespace Corvane
