// The mirror certification wizard's welcome: what the wizard analyses and
// produces. The welcome group is always open; applying it marks its step
// done, which opens the location-and-standard group.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

// Item indices in dialog order, so kItemCount is 3: the introduction, a separator, then the
// description label.
enum { kIntro = 0, kSeparator, kWhat, kItemCount };

// Registers the open dialog as the application's current dialog data before the prompt is shown.
void ZR_MCWIZ_welcome_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose Next to begin mirror certification analysis");
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_welcome_step::uiMain() {
  MT_item_s items[kItemCount];
  drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setLabel(items[kWhat],
                   "This wizard helps you to analyze the visual performance of the driver side, the passenger side, "
                   "or the inside rearview mirror prior to certification.\nThe wizard produces both numerical and "
                   "visual results that serve as a guideline to determine whether the mirror complies with "
                   "applicable standards and regulations. Vision rays and lines describing the geometric field of "
                   "vision are generated.");
  return tessun::runStepDialog(this, items, kItemCount, ZR_MCWIZ_welcome_step_construct_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

// Setting the result is what opens the next group: the location-and-standard group checks the
// welcome step's result.
void ZR_MCWIZ_wel_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  step->setStatus(true);
  step->setResult(true);
}

bool ZR_MCWIZ_wel_group::isAvailable() { return true; }

// ---- the location-and-standard group ----------------------------------------------

void ZR_MCWIZ_lsd_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  step->setStatus(true);
  step->setResult(true);
  ZR_MCWIZ_create_step_exp(static_cast<ZR_MCWIZ_app*>(askApp()), ZR_MCWIZ_EXP_LOCSTAN);
}

bool ZR_MCWIZ_lsd_group::isAvailable() {
  // Reads the result, not the status, of the welcome group's only step.
  auto* welcome = static_cast<ZR_WIZ_design_step*>(askApp()->getGroupAtIndex(ZR_MCWIZ_WELCOME_GROUP)->getStepAtIndex(0));
  return welcome->askResult();
}

int ZR_MCWIZ_lsd_group::askNumMb3Actions() { return 1; }

// The single action edits step 0 of this group.
WIZ_wiznav_3mb_action_s* ZR_MCWIZ_lsd_group::askMb3Actions() {
  return ZR_MCWIZ_edit_action(ZR_MCWIZ_LOCSTAN_GROUP, 0);
}

}  // namespace Corvane
