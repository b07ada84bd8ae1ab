// The A-pillar obstruction wizard's standard step: the standard the
// analysis follows (the choice's index is the standard's code).
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_apowiz_app.h"

namespace {

// Item indices of the dialog; kStandardItemCount sizes the item array.
enum { kStandardIntro = 0, kStandardSeparator, kStandards, kStandardItemCount };

// Shows the stored standard in the choice and registers the dialog as the current one.
void ZR_APOWIZ_standard_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_APOWIZ_standard_step*>(client);
  tessun::selectChoice(*mtAskItem(dialog, kStandards), step->askStandard());
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose standard to apply");
}

// The chosen index is stored as the standard's code, and the group becomes ready for apply.
void ZR_APOWIZ_standard_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<Corvane::ZR_APOWIZ_standard_step*>(client);
  step->setStandard(mtAskItem(data->dialog, kStandards)->ivalue);
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

int ZR_APOWIZ_standard_step::uiMain() {
  MT_item_s items[kStandardItemCount];
  drawIntroArea(items, kStandardIntro);
  tessun::setSeparator(items[kStandardSeparator]);
  tessun::setChoice(items[kStandards], MT_OPTION_MENU, "Standards",
                    {"SAE - Class A Vehicle", "SAE - Class B Vehicle", "EEC/ECE", "GB - Chinese Standard"}, 0);
  return tessun::runStepDialog(this, items, kStandardItemCount, ZR_APOWIZ_standard_step_construct_cb,
                               ZR_APOWIZ_standard_step_destroy_cb, this);
}

}  // namespace Corvane
