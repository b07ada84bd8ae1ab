// The mirror certification wizard's vehicle loading step: whether the
// ground line given as a single point is compensated by vehicle loading,
// which decides whether the three load point steps follow.
#include "foundation/zr_wiz_step_util.h"
#include "host/eyedata.h"
#include "host/ui.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

// Indexes into the items array that uiMain fills. The construct and destroy callbacks read the
// toggle through kUseLoading, so any reordering must keep this enum and uiMain in step.
enum { kLoadingIntro = 0, kLoadingSeparator, kLoadingNote, kUseLoading, kLoadingItemCount };

ZR_MCWIZ_aod_group* loadingGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_MCWIZ_aod_group*>(step->askGroup());
}

// On a first visit (no result yet) the toggle starts off; on a later visit it shows the choice
// stored in the loading group.
void ZR_MCWIZ_loading_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  DISP_refresh();
  bool use = false;
  if (step->askResult()) loadingGroupOf(step)->askUseLoading(&use);
  tessun::dialogItem(dialog, kUseLoading).ivalue = use ? 1 : 0;
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Indicate whether vehicle loading is to be desired");
}

// Runs whenever the dialog closes and copies the toggle into the group, where 1 means use loading.
// The step is then marked as entered.
void ZR_MCWIZ_loading_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  loadingGroupOf(step)->setUseLoading(tessun::dialogItem(data->dialog, kUseLoading).ivalue == 1);
  tessun::markStepEntered(step);
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_loading_step::uiMain() {
  MT_item_s items[kLoadingItemCount];
  drawIntroArea(items, kLoadingIntro);
  tessun::setSeparator(items[kLoadingSeparator]);
  tessun::setLabel(items[kLoadingNote],
                   "Vehicle loading allows you to compensate for ground line input that is defined as a single "
                   "point instead of a line.");
  tessun::setToggle(items[kUseLoading], "Use Vehicle Loading", false);
  // The step itself is the client, so both callbacks get it back as `client`.
  return tessun::runStepDialog(this, items, kLoadingItemCount, ZR_MCWIZ_loading_step_construct_cb,
                               ZR_MCWIZ_loading_step_destroy_cb, this);
}

}  // namespace Corvane
