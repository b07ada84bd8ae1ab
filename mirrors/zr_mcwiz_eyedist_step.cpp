// The mirror certification wizard's eye point distance step: how the eye
// point is taken from the eyellipse (maximum, minimum or mean eye-to-mirror
// distance), stored in the eyellipse group when the page is left.
#include "foundation/zr_wiz_step_util.h"
#include "host/eyedata.h"
#include "host/ui.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

// Indexes of the page's dialog items in the order uiMain fills them; kEyedistItemCount sizes the
// item array.
enum { kEyedistIntro = 0, kEyedistSeparator, kMethod, kEyedistNote, kEyedistItemCount };

ZR_MCWIZ_elp_group* distGroupOf(ZR_WIZ_design_step* step) { return static_cast<ZR_MCWIZ_elp_group*>(step->askGroup()); }

// Runs when the page is built: a step that already has a result shows its stored method again,
// otherwise the radio box keeps its initial choice 0, Maximum distance.
void ZR_MCWIZ_eyedist_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  DISP_refresh();
  if (step->askResult()) {
    int method = 0;
    distGroupOf(step)->askEyePointDist(&method);
    tessun::selectChoice(tessun::dialogItem(dialog, kMethod), method);
  }
  // Registers this dialog as the app's current one.
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose eye point distance method");
}

// Moving the method choice to another index would make the shared handler store the wrong item, so
// this fails the build instead.
static_assert(kMethod == 2, "the shared choice-storing handler reads item 2");

}  // namespace

namespace Corvane {

int ZR_MCWIZ_eyedist_step::uiMain() {
  MT_item_s items[kEyedistItemCount];
  drawIntroArea(items, kEyedistIntro);
  tessun::setSeparator(items[kEyedistSeparator]);
  // Choice index 0, 1 or 2 is the value stored: maximum, minimum or mean distance.
  tessun::setChoice(items[kMethod], MT_RADIO_BOX, "Method to Calculate the Eye Point Location",
                    {"Maximum distance", "Minimum distance", "Mean distance"}, 0);
  tessun::setLabel(items[kEyedistNote],
                   "Note: Method to Calculate the Eye Point Location allows you to certify the worst case (maximum "
                   "distance), best case(minimum distance), or average eye-to-mirror distance (mean distance). The "
                   "minimum eye point distance should be used to check for possible eye-to-mirror obstructions "
                   "caused by the mirror bezel, interior or exterior trim, or fixed window pillars.");
  // On leaving the page, the shared handler passes the selected index to the eyellipse group's
  // setEyePointDist.
  return tessun::runStepDialog(
      this, items, kEyedistItemCount, ZR_MCWIZ_eyedist_step_construct_cb,
      ZR_WIZ_store_choice_in_group_cb<ZR_MCWIZ_elp_group, &ZR_MCWIZ_elp_group::setEyePointDist>, this);
}

}  // namespace Corvane
