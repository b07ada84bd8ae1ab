// The eyellipse wizard's two head clearance steps: W27, W35, H35 and H61,
// by which the head contour is transformed, and H41, L38 and L39, which
// relate it to the vehicle geometry through points picked in the model.
// Both keep their values in the options group.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"

namespace Corvane {

// Step 1 of the options group: W27, W35, H35, H61.
class ZR_ELWIZ_clearance_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_clearance_step)

 public:
  int uiMain() override;
  // Every switched-on clearance is greater than 0; shows the first failure.
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_clearance_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_clearance_step)

// Step 2 of the options group: H41, L38, L39, each with an optional point
// picked in the model (direction for L38 and L39, or the value by snapping).
// Whether a point has been picked for H41, L38, L39, and the snap flags of
// the stored format (the dialog keeps the snap choice in the options group's
// positions instead).
#define ZR_ELWIZ_CLEARANCE_TWO_STEP_FIELDS(F, G)           \
  F(BOOL, H41Point, 0x43, 0, askIsH41Point, setIsH41Point) \
  F(BOOL, L38Point, 0x44, 0, askIsL38Point, setIsL38Point) \
  F(BOOL, L39Point, 0x45, 0, askIsL39Point, setIsL39Point) \
  F(BOOL, SnapH41, 0x46, 0, askIsSnapH41, setIsSnapH41)    \
  F(BOOL, SnapL38, 0x47, 0, askIsSnapL38, setIsSnapL38)    \
  F(BOOL, SnapL39, 0x48, 0, askIsSnapL39, setIsSnapL39)

class ZR_ELWIZ_clearance_two_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_clearance_two_step)
  ZR_FIELDS(ZR_ELWIZ_CLEARANCE_TWO_STEP_FIELDS)

 public:
  int uiMain() override;

  // Every switched-on dimension is greater than 0; shows the first failure.
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_clearance_two_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_clearance_two_step)

}  // namespace Corvane

// The module flags that mark a head clearance step's dialog as closed to
// show its illustration (0 the head clearance step, 1 head clearance two).
// They start false; the step's next showing keeps the values just entered
// and clears its flag. The reset serves a new session.
bool ZR_ELWIZ_ask_clearance_illustration_flag(int step);
void ZR_ELWIZ_reset_clearance_illustration_flags();
