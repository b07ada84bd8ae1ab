// The eyellipse wizard's welcome group and welcome step: whether the run
// makes non-associative eye/head geometry, and how (copy of an existing
// feature or new input), with the feature chosen for a copy.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Group 0: the welcome step (0) and the non-associate step (1).
// CreateType: 0 "Copy" an existing feature, 1 "Input".
#define ZR_ELWIZ_WEL_GROUP_FIELDS(F, G)                           \
  G(STRING, Feature_Name, 0x4, 0)                                 \
  G(STRING, Instance_Name, 0x5, 0)                                \
  F(INT, CreateType, 0x3, 0, askCreateType, setCreateType)        \
  F(BOOL, NonAssociate, 0x2, 0, askNonAssociate, setNonAssociate)

class ZR_ELWIZ_wel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_wel_group)
  ZR_FIELDS(ZR_ELWIZ_WEL_GROUP_FIELDS)

 public:
  // Sets the current step's check result from its check (steps 0 and 1).
  void apply() override;
  bool isAvailable() override;

  // The feature chosen for a copy and its rule instance; buffers of 133.
  virtual void askEyellipse(char* feature, char* instance);
  virtual void setEyellipse(const char* feature, const char* instance);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_wel_group)

ZR_DECLARE_GROUP_FACTORY(ZR_ELWIZ_wel_group)

// The welcome step: three lines on what the wizard makes and the toggle
// for a non-associative geometry.
class ZR_ELWIZ_welcome_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_welcome_step)

 public:
  int uiMain() override;
  // True once the step has been passed through; with `report` a missing
  // visit is told in "Input Validation".
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_welcome_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_welcome_step)

}  // namespace Corvane
