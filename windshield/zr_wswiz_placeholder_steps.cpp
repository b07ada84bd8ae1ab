// The windshield vision zone wizard's standard and parameter steps until
// their own dialogs come: each shows its title and introduction and offers
// Back, Next, Finish and Cancel; leaving it marks its group ready for
// apply, and the parameter group's apply takes its current step as done.
// The standard group's apply also makes the run's step expressions, which
// the navigation writes. The standard and output groups' navigator nodes
// offer "Edit", which jumps to their first step.
#include "foundation/zr_wiz_step_util.h"
#include "windshield/zr_wswiz_app.h"

namespace {

using namespace Corvane;

void placeholderOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  // The navigator's jump ends this dialog through the application.
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

int placeholderDialog(ZR_WIZ_design_step* step) {
  MT_item_s items[2];
  step->drawIntroArea(items, 0);
  return tessun::runStepDialog(step, items, 2, placeholderOpened, ZR_WIZ_step_dialog_destroy_cb, step);
}

void markCurrentStepDone(WIZARD_step_group* group) {
  auto* step = static_cast<ZR_WIZ_design_step*>(group->askApp()->getCurrentStep());
  step->setStatus(true);
  step->setResult(true);
}

}  // namespace

namespace Corvane {

#define ZR_WSWIZ_PLACEHOLDER_STEP(Step) \
  int Step::uiMain() { return placeholderDialog(this); }
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_standard_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_sae_vclass_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_fmvss_std_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_sae_eye_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_ece_method_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_ece_para_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_ece_point_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_ece_feature_step)
#undef ZR_WSWIZ_PLACEHOLDER_STEP

void ZR_WSWIZ_para_group::apply() { markCurrentStepDone(this); }

#define ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(Group)                                    \
  int Group::askNumMb3Actions() { return 1; }                                      \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_WSWIZ_edit_action(askGroupNumber(), 0); }
ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(ZR_WSWIZ_sd_group)
ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(ZR_WSWIZ_display_group)
#undef ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION

void ZR_WSWIZ_sd_group::apply() {
  markCurrentStepDone(this);
  char rule[133];
  static_cast<ZR_WSWIZ_app*>(askApp())->askRuleName(rule);
  ZR_WSWIZ_create_step_exps(rule);
}

}  // namespace Corvane
