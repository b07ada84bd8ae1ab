// The A-pillar obstruction wizard's welcome page: what the wizard computes
// and the recommendations it meets.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_apowiz_app.h"

namespace {

// The welcome label's text. Each "\n" starts a new paragraph of the label.
const char* const kWelcomeText =
    "This wizard helps you calculate the obstruction angle from existing A-pillar geometry, or specify a target "
    "obstruction angle and the outboard point. The sight lines produced may be used as criteria to define the "
    "inboard point of the A-Pillar.\n"
    "The obstruction angle is defined as the angle between the line from the right eye to the right side of the "
    "obstruction and the line from the left eye to the left side of the obstruction.\n"
    "This wizard meets the recommendations of SAE J1050 JAN2003, 77/649/EEC amended in 06/12/1990 and GB "
    "11562-1994.";

// Indices of the dialog items, in display order. kApoItemCount sizes the item array and is the
// count passed to runStepDialog, so any new item must go before it.
enum { kApoIntro = 0, kApoSeparator, kWelcomeLabel, kApoItemCount };

// Runs when the dialog is built. `client` is the step given as the last argument to runStepDialog.
// The dialog is stored as the application's current dialog data before the prompt is shown.
void ZR_APOWIZ_welcome_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose Next > to begin the A-Pillar obstruction area");
}

}  // namespace

namespace Corvane {

// Three items, the intro area, a separator and the text label, are passed to the shared step
// dialog, and its result is returned unchanged.
int ZR_APOWIZ_welcome_step::uiMain() {
  MT_item_s items[kApoItemCount];
  drawIntroArea(items, kApoIntro);
  tessun::setSeparator(items[kApoSeparator]);
  tessun::setLabel(items[kWelcomeLabel], kWelcomeText);
  return tessun::runStepDialog(this, items, kApoItemCount, ZR_APOWIZ_welcome_step_construct_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

}  // namespace Corvane
