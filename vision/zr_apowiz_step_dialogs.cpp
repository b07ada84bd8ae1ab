// The dialogs of the A-pillar obstruction steps that ask nothing yet: each
// shows the step's introduction; leaving it makes its group ready for
// apply, whose apply marks the step done. The dialog also tells the
// application which dialog is up, so that a navigator jump can close it.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_apowiz_app.h"

namespace {

void ZR_APOWIZ_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

int runIntroDialog(Corvane::ZR_WIZ_design_step* step) {
  MT_item_s items[2];
  step->drawIntroArea(items, 0);
  return tessun::runStepDialog(step, items, 2, ZR_APOWIZ_step_construct_cb, ZR_WIZ_step_dialog_destroy_cb, step);
}

}  // namespace

namespace Corvane {

int ZR_APOWIZ_obstruction_step::uiMain() { return runIntroDialog(this); }
int ZR_APOWIZ_obstr_eec_step::uiMain() { return runIntroDialog(this); }

}  // namespace Corvane
