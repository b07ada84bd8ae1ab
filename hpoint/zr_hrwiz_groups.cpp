// What the hand reach wizard's groups do: each applies its one step, is
// available once the step of the group before it has its status set, and
// offers the navigator's "Edit" action.
#include "hpoint/zr_hrwiz_app.h"

namespace Corvane {

namespace {

ZR_WIZ_design_step* firstStep(WIZARD_step_group* group) {
  return static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(0));
}

// Available once the first step of the group before has its status set.
bool previousApplied(WIZARD_step_group* group) {
  WIZARD_step_group* before = group->askApp()->getGroupAtIndex(group->askGroupNumber() - 1);
  return before && firstStep(before)->askStatus();
}

void applyChecked(WIZARD_step_group* group, bool result) {
  ZR_WIZ_design_step* step = firstStep(group);
  step->setResult(result);
  step->setStatus(true);
}

}  // namespace

#define ZR_HRWIZ_GROUP_NAVIGATION(Group)                                                          \
  int Group::askNumMb3Actions() { return 1; }                                                     \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_HRWIZ_group_edit_actions(this); }

ZR_HRWIZ_GROUP_NAVIGATION(ZR_HRWIZ_wel_group)
ZR_HRWIZ_GROUP_NAVIGATION(ZR_HRWIZ_option_group)
ZR_HRWIZ_GROUP_NAVIGATION(ZR_HRWIZ_occupant_group)
ZR_HRWIZ_GROUP_NAVIGATION(ZR_HRWIZ_sw_group)
ZR_HRWIZ_GROUP_NAVIGATION(ZR_HRWIZ_display_group)

#undef ZR_HRWIZ_GROUP_NAVIGATION

void ZR_HRWIZ_wel_group::apply() { applyChecked(this, true); }
bool ZR_HRWIZ_wel_group::isAvailable() { return true; }

void ZR_HRWIZ_option_group::apply() {
  auto* step = static_cast<ZR_HRWIZ_option_step*>(firstStep(this));
  ZR_HRWIZ_restraint_warning(step);
  applyChecked(this, true);
}
bool ZR_HRWIZ_option_group::isAvailable() { return previousApplied(this); }

void ZR_HRWIZ_occupant_group::apply() {
  applyChecked(this, static_cast<ZR_HRWIZ_occupant_step*>(firstStep(this))->CheckInput());
}
bool ZR_HRWIZ_occupant_group::isAvailable() { return previousApplied(this); }

void ZR_HRWIZ_sw_group::apply() { applyChecked(this, static_cast<ZR_HRWIZ_sw_step*>(firstStep(this))->CheckInput()); }
bool ZR_HRWIZ_sw_group::isAvailable() { return previousApplied(this); }

void ZR_HRWIZ_display_group::apply() { applyChecked(this, true); }
bool ZR_HRWIZ_display_group::isAvailable() { return previousApplied(this); }

}  // namespace Corvane
