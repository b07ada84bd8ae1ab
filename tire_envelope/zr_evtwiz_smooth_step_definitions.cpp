// The "Smoothness Step": how strongly concavities are removed when the
// envelope is built, a sensitivity from 0.01 to 1.
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/filesystem.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_steps.h"

double ZR_EVTWIZ_clamp_sensitivity(double value) {
  if (!(value >= 0.01)) return 0.01;
  return value > 1.0 ? 1.0 : value;
}

namespace Corvane {

namespace {

// Item 0 is the introduction label, 1 the slider, 2 the note below it.
enum { kSmoothScaleItem = 1, kSmoothItemCount = 3 };

// Every store goes through the clamp, so the step never keeps a value outside 0.01 to 1.
void smoothStore(MT_dialog_p dialog, ZR_EVTWIZ_smooth_step* step) {
  step->setConCavSensi(ZR_EVTWIZ_clamp_sensitivity(mtAskItem(dialog, kSmoothScaleItem)->dvalue));
}

void smoothOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_smooth_step*>(client);
  // A step already done shows its kept value; otherwise the defaults entry ZR_TE_CONCAVITY_SENS,
  // or 0.5 without one.
  const double value =
      step->askStatus() ? step->askConCavSensi() : ZR_EVTWIZ_default_real("ZR_TE_CONCAVITY_SENS", 0.5);
  mtAskItem(dialog, kSmoothScaleItem)->dvalue = value;
  // The group is marked ready for apply as soon as the step opens, without waiting for a change.
  if (auto* group = step->askGroup()) group->setReadyForApply(true);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Specify concavity removal factor");
}

void smoothChanged(MT_dialog_p dialog, int, void* client) {
  smoothStore(dialog, static_cast<ZR_EVTWIZ_smooth_step*>(client));
}

// Storing on close as well as on each change leaves the step holding the slider's final value.
void smoothClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  smoothStore(data->dialog, static_cast<ZR_EVTWIZ_smooth_step*>(client));
}

}  // namespace

int ZR_EVTWIZ_smooth_step::uiMain() {
  MT_item_s items[kSmoothItemCount];
  tessun::setLabel(items[0], "Specify the sensitivity that should be used in constructing the motion envelope.");
  tessun::setSlider(items[kSmoothScaleItem], 0.01, 1.0, 0.5);
  items[kSmoothScaleItem].lowLabel = "Remove Concavities";
  items[kSmoothScaleItem].highLabel = "Keep Concavities";
  items[kSmoothScaleItem].valueChanged = smoothChanged;
  items[kSmoothScaleItem].valueClient = this;
  tessun::setLabel(items[2], "Note: Increasing the sensitivity value will result in more ripples in the tire envelope.");
  return tessun::runStepDialog(this, isAppEdit(), items, kSmoothItemCount, smoothOpened, smoothClosed, this);
}

}  // namespace Corvane
