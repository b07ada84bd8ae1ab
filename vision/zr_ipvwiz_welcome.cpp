// The instrument panel visibility wizard's welcome: what the wizard
// computes and the recommendation it meets. Leaving the page marks it done.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_app.h"

namespace {

// Item indices in dialog order; kIpvItemCount stays last because it sizes the items array and the
// item count passed to the dialog.
enum { kIpvIntro = 0, kIpvSeparator, kWhat, kRecommendation, kIpvItemCount };

// The client is the step that uiMain passes, so the callback reaches the running application
// through it and records this dialog as the current one before setting the prompt.
void ZR_IPVWIZ_welcome_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose next to begin the instrument panel design");
}

}  // namespace

namespace Corvane {

int ZR_IPVWIZ_welcome_step::uiMain() {
  MT_item_s items[kIpvItemCount];
  drawIntroArea(items, kIpvIntro);
  tessun::setSeparator(items[kIpvSeparator]);
  tessun::setLabel(items[kWhat],
                   "The Instrument Panel Visibility function calculates the visible and non-visible regions of the "
                   "instrument panel dependent on the dimensions of Steering Wheel and Smart Switches/Levers.");
  tessun::setLabel(items[kRecommendation], "It meets the recommendation of SAE J1050 AUG94.");
  // Passing this as the client is what lets the construct callback find the step and its
  // application.
  return tessun::runStepDialog(this, items, kIpvItemCount, ZR_IPVWIZ_welcome_step_construct_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

void ZR_IPVWIZ_wel_group::apply() {
  // The group holds one step, at index 0; it gets both its status and its result set, with no
  // input to check.
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  step->setStatus(true);
  step->setResult(true);
}

// Always offered, so the wizard can open on it.
bool ZR_IPVWIZ_wel_group::isAvailable() { return true; }

}  // namespace Corvane
