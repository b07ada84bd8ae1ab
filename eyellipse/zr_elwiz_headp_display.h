// The eyellipse wizard's head contour and EEC vision points display step:
// visibility, layer and colour of display entities 14 to 23, kept in the
// display group. It is the wizard's last step.
#pragma once

#include "foundation/zr_wiz_design_step.h"

namespace Corvane {

// Step 1 of the display group.
class ZR_ELWIZ_headp_display_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_headp_display_step)

 public:
  int uiMain() override;
  // Every stored layer of entities 14 to 23 lies in 1 to 256.
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_headp_display_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_headp_display_step)

}  // namespace Corvane
