// The direct field of view wizard's welcome page: what the wizard makes and
// the recommendation it follows.
#include "foundation/zr_wiz_step_util.h"
#include "vision/zr_dfvwiz_app.h"

namespace {

// The item slots in dialog order. kDfvItemCount sizes the item array and is the count given to the
// step dialog, so any new item belongs before it.
enum { kDfvIntro = 0, kDfvSeparator, kText1, kText2, kText3, kDfvItemCount };

// Runs when the step dialog opens. The client is the step passed last to runStepDialog. It records
// the dialog as the application's current dialog data and then shows the start prompt.
void openWelcome(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose next > to begin the Direct Field of View design");
}

}  // namespace

namespace Corvane {

// Fills the intro area, separator and three labels into a local item array, then runs the step
// dialog with openWelcome as its open callback and no destroy callback. The step's answer is
// whatever runStepDialog returns.
int ZR_DFVWIZ_welcome_step::uiMain() {
  MT_item_s items[kDfvItemCount];
  drawIntroArea(items, kDfvIntro);
  tessun::setSeparator(items[kDfvSeparator]);
  tessun::setLabel(items[kText1],
                   "This wizard helps you to create direct field  of view which will be seen by an individual driver "
                   "or everyone within a selected group of drivers.In the second case, an eyellipse must be created "
                   "prior to entering this wizard using the Eyellipse function.");
  tessun::setLabel(items[kText2], "The result of the analysis consists of vision zones and trace sightlines.");
  tessun::setLabel(items[kText3],
                   "It meets the recommendation of SAE J1050 AUG94 Describing and Measuring the Driver's Field of "
                   "View.");
  return tessun::runStepDialog(this, items, kDfvItemCount, openWelcome, nullptr, this);
}

}  // namespace Corvane
