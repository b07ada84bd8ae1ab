// The windshield vision zone wizard's steps until their own dialogs come:
// each shows its title and introduction and offers Back, Next, Finish and
// Cancel; leaving it marks its group ready for apply, and a group's apply
// takes its current step as done. The display group's apply is the
// instance's writer and is not here. Every group's navigator node here
// offers "Edit", which jumps to its first step.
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
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_welcome_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_windshield_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_dark_band_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_option_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_display_step)
ZR_WSWIZ_PLACEHOLDER_STEP(ZR_WSWIZ_report_step)
#undef ZR_WSWIZ_PLACEHOLDER_STEP

void ZR_WSWIZ_wel_group::apply() { markCurrentStepDone(this); }
void ZR_WSWIZ_ws_group::apply() { markCurrentStepDone(this); }
void ZR_WSWIZ_option_group::apply() { markCurrentStepDone(this); }
void ZR_WSWIZ_report_group::apply() { markCurrentStepDone(this); }

#define ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(Group)                                    \
  int Group::askNumMb3Actions() { return 1; }                                      \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_WSWIZ_edit_action(askGroupNumber(), 0); }
ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(ZR_WSWIZ_wel_group)
ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(ZR_WSWIZ_ws_group)
ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(ZR_WSWIZ_option_group)
ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(ZR_WSWIZ_display_group)
ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION(ZR_WSWIZ_report_group)
#undef ZR_WSWIZ_PLACEHOLDER_EDIT_ACTION

}  // namespace Corvane
