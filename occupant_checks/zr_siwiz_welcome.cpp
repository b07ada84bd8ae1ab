// The stone impingement wizard's welcome page: what the wizard does, and
// where to begin.
#include "foundation/zr_wiz_step_util.h"
#include "occupant_checks/zr_siwiz_app.h"

namespace {

// The paragraph is shown as one label under the intro area and its separator.
const char* const kSiWelcomeText =
    "This wizard helps you determine the areas on an automotive body panel that may be damaged by stones thrown "
    "by a moving tire. As the tire rotates, stones are randomly projected by the tire and strike the adjacent "
    "panel. The angle of impingement at the point of contact is calculated, and contour lines that represent "
    "constant angles of impingement are created. As an option, you may select faces that block the path of the "
    "stones and prevent them from hitting the panel.";

// Item indices of the welcome dialog, in display order; kSiItemCount sizes the item array, so it
// must stay last.
enum { kSiIntro = 0, kSiSeparator, kWelcomeLabel, kSiItemCount };

void ZR_SIWIZ_welcome_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  // In edit mode the user can start from any step through the navigator, so the prompt says so; in
  // create mode it points to Next.
  mtPromptArea(step->isAppEdit() ? "Click Next or double click step node desired to begin edit"
                                 : "Choose next to begin analysis");
  // Registers the dialog that has just opened as the application's current dialog.
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

}  // namespace

namespace Corvane {

int ZR_SIWIZ_welcome_step::uiMain() {
  MT_item_s items[kSiItemCount];
  drawIntroArea(items, kSiIntro);
  tessun::setSeparator(items[kSiSeparator]);
  tessun::setLabel(items[kWelcomeLabel], kSiWelcomeText);
  // The step object itself is the client data, so the construct callback can reach its application
  // and edit mode.
  return tessun::runStepDialog(this, items, kSiItemCount, ZR_SIWIZ_welcome_step_construct_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

}  // namespace Corvane
