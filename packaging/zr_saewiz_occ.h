// The occupant packaging wizard's "Setting" group and step: seat track
// travel, male/female ratio and restraint system type, kept in the group
// and written into the occupant instance once it exists.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

#define ZR_SAEWIZ_OCC_GROUP_FIELDS(F, G)                            \
  G(STRING, TL23Str, 0x1, 0)                                        \
  G(STRING, OccInstance, 0x4, 0)                                    \
  F(INT, MFRatio, 0x2, 0, askMFRatio, setMFRatio)                   \
  F(INT, RestraintType, 0x3, 0, askRestraintType, setRestraintType)

class ZR_SAEWIZ_occ_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_occ_group)
  ZR_FIELDS(ZR_SAEWIZ_OCC_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // Copies TL23Str into a buffer of ZR_SAEWIZ_TEXT_SIZE and evaluates it;
  // `value` is 0 when the text does not evaluate.
  virtual void askTL23Str(char* text, double* value);
  virtual void setTL23Str(const char* text);
  virtual void askOccInstance(char* text);
  virtual void setOccInstance(const char* text);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_occ_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_occ_group)

class ZR_SAEWIZ_occ_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_occ_step)

 public:
  int uiMain() override;
  // The travel's check: 0 or more passes; otherwise the "Input Validation"
  // dialog and false.
  virtual bool CheckInput();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_occ_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_occ_step)

}  // namespace Corvane
