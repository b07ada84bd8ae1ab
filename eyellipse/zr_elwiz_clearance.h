// The eyellipse wizard's two head clearance steps: W27, W35, H35 and H61,
// by which the head contour is transformed, and H41, L38 and L39, which
// relate it to the vehicle geometry through points picked in the model.
// Both keep their values in the options group.
#pragma once

#include "foundation/zr_wiz_design_step.h"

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
class ZR_ELWIZ_clearance_two_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_clearance_two_step)

 public:
  int uiMain() override;

  // Whether a point has been picked for H41, L38, L39.
  virtual void askIsH41Point(bool* picked);
  virtual void setIsH41Point(bool picked);
  virtual void askIsL38Point(bool* picked);
  virtual void setIsL38Point(bool picked);
  virtual void askIsL39Point(bool* picked);
  virtual void setIsL39Point(bool picked);
  // Snap flags of the stored format; the dialog keeps the snap choice in the
  // options group's positions instead.
  virtual void askIsSnapH41(bool* snap);
  virtual void setIsSnapH41(bool snap);
  virtual void askIsSnapL38(bool* snap);
  virtual void setIsSnapL38(bool snap);
  virtual void askIsSnapL39(bool* snap);
  virtual void setIsSnapL39(bool snap);
  // Every switched-on dimension is greater than 0; shows the first failure.
  virtual bool check_input(bool report);

  static OM::AttributeId H41PointAttId;
  static OM::AttributeId L38PointAttId;
  static OM::AttributeId L39PointAttId;
  static OM::AttributeId SnapH41AttId;
  static OM::AttributeId SnapL38AttId;
  static OM::AttributeId SnapL39AttId;

 private:
  // Persistent members, in the order of the attribute table.
  bool H41Point;
  bool L38Point;
  bool L39Point;
  bool SnapH41;
  bool SnapL38;
  bool SnapL39;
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
