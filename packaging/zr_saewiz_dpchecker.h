// The occupant packaging wizard's "Posture Checker" group and step.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

class ZR_SAEWIZ_dpchecker_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_dpchecker_group)

 public:
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_dpchecker_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_dpchecker_group)

class ZR_SAEWIZ_dpchecker_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_dpchecker_step)
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_dpchecker_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_dpchecker_step)

}  // namespace Corvane
