// The eyellipse wizard's standard group and step: which outputs the run
// makes (eyellipse, head position contour, EEC vision points) and the
// revision of the SAE standards (0 SEP2002/AUG2002, 1 JUN1997/APR1997,
// 2 OCT1985).
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Indices of the options array {eyellipse, head contour, EEC points}.
enum ZR_ELWIZ_option_index {
  ZR_ELWIZ_OPTION_EYE = 0,
  ZR_ELWIZ_OPTION_HEAD = 1,
  ZR_ELWIZ_OPTION_EEC = 2,
};

// Standard revision indices.
enum ZR_ELWIZ_standard_index {
  ZR_ELWIZ_SEP2002 = 0,
  ZR_ELWIZ_JUN1997 = 1,
  ZR_ELWIZ_OCT1985 = 2,
};

// Group 1: the standard step.
#define ZR_ELWIZ_SD_GROUP_FIELDS(F, G) \
  G(STRING, Eyellipse_Name, 0x6, 0)    \
  G(INT, Eyellipse_Standard, 0x7, 0)   \
  G(INTS, EyeHeadOptions, 0x8, 3)

class ZR_ELWIZ_sd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_sd_group)
  ZR_FIELDS(ZR_ELWIZ_SD_GROUP_FIELDS)

 public:
  void apply() override;
  int askNumMb3Actions() override;
  // The navigator's "Edit" action: jumps to this group's step.
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Reachable once the welcome (or non-associate) step is done and checked.
  bool isAvailable() override;

  // The name text (buffer of 133) and the standard index.
  virtual void askStandardOptions(char* name, int* standard);
  virtual void setStandardOptions(const char* name, int standard);
  // {eyellipse, head contour, EEC points}, 1 selected.
  virtual void askEyeHeadOptions(int options[3]);
  virtual void setEyeHeadOptions(const int options[3]);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_sd_group)

ZR_DECLARE_GROUP_FACTORY(ZR_ELWIZ_sd_group)

// The "Name & Standard" step.
class ZR_ELWIZ_standard_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_standard_step)

 public:
  int uiMain() override;
  // Whether the outputs and the standard are acceptable; with `report` the
  // older revisions are told in the status area and OCT1985 is asked for.
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_standard_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_standard_step)

}  // namespace Corvane
