// The H-point design tool's welcome group and welcome step, and the one
// navigator "Edit" action that the welcome, type, targets, SgRP and report
// groups share: it jumps to the first step of the group it is offered on.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Group 0: the welcome step.
class ZR_HPDWIZ_welcome_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_welcome_group)

 public:
  // Sets the welcome step's check result and status true.
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_welcome_group)

ZR_DECLARE_GROUP_FACTORY(ZR_HPDWIZ_welcome_group)

// The welcome step: what the tool makes and after which procedure.
class ZR_HPDWIZ_welcome_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_welcome_step)

 public:
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_welcome_step)

ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_welcome_step)

}  // namespace Corvane

// The shared navigator action of the welcome, type, targets, SgRP and report
// groups: one action "Edit" that makes the group's step 0 current. Its data
// record is allocated persistently, the array in host memory; the navigator
// owns both.
constexpr int ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS = 1;
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_group_edit_actions(Corvane::WIZARD_step_group* group);

namespace Corvane {
class ZR_HPDWIZ_app;
}
// Whether the application's rule instance exists in the work part.
bool ZR_HPDWIZ_rule_exists(Corvane::ZR_HPDWIZ_app* app);
