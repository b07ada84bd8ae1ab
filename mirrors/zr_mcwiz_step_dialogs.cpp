// The dialogs of the mirror certification steps whose own pages are not
// built yet: each shows its introduction, and closing it counts the step
// as done, so that a run goes through the whole tree.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

enum { kIntro = 0, kItemCount = 2 };

void ZR_MCWIZ_intro_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

void ZR_MCWIZ_intro_step_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  step->setResult(true);
  tessun::markStepEntered(step);
}

int introPage(Corvane::ZR_WIZ_design_step* step) {
  MT_item_s items[kItemCount];
  step->drawIntroArea(items, kIntro);
  return tessun::runStepDialog(step, items, kItemCount, ZR_MCWIZ_intro_step_construct_cb,
                               ZR_MCWIZ_intro_step_destroy_cb, step);
}

}  // namespace

namespace Corvane {

#define ZR_MCWIZ_INTRO_PAGE(Step) \
  int Step::uiMain() { return introPage(this); }

ZR_MCWIZ_INTRO_PAGE(ZR_MCWIZ_report_step)

#undef ZR_MCWIZ_INTRO_PAGE

}  // namespace Corvane
