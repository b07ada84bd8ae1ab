// The "Welcome" group and step of the 2D manikin wizard: the standard the
// manikin follows (SAE J833, SAE J826 or a user-defined size).
#include "occupant_checks/zr_2dmwiz_steps.h"

#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "occupant_checks/zr_2dmwiz_app.h"

namespace {

// Item positions in the dialog array: the intro area starts at 0 and the separator sits at 2, so
// kText is 3, kStandard 4, kNote 5 and kItemCount 6, the size uiMain allocates.
enum { kIntro = 0, kSeparator = 2, kText, kStandard, kNote, kItemCount };

const char* const kCreateText =
    "This wizard allows you to create, manipulate, and analyze a  2D manikin. The manikins are based on actual "
    "human statistical data.The manikin is  represented as contours in side view, and a comfort level analysis "
    "may be performed.";
const char* const kEditText =
    "This wizard helps you to edit the selected 2D manikin.You may change its type, percentile, posture "
    "parameters and output options.";

// The client of both callbacks is the welcome step itself, set in uiMain, so it can be cast to a
// design step to reach the wizard application.
Corvane::ZR_2DMWIZ_app* welcomeAppOf(void* step) {
  return static_cast<Corvane::ZR_2DMWIZ_app*>(static_cast<Corvane::ZR_WIZ_design_step*>(step)->askApp());
}

}  // namespace

// Stores the chosen position of the Standard menu in the application at once: 0 for J833, 1 for
// J826, 2 for user defined, by the list order in uiMain.
void ZR_2DMWIZ_welcome_standard_changed_cb(MT_dialog_p dialog, int item, void* client) {
  welcomeAppOf(client)->setStandardOption(mtAskItem(dialog, item)->ivalue);
}

void ZR_2DMWIZ_welcome_step_construct_cb(MT_dialog_p dialog, void* client) {
  int standard = 0;
  welcomeAppOf(client)->askStandardOption(&standard);
  // Shows the stored standard instead of the default 0 given in uiMain, so a revisit or an edit
  // starts from the earlier choice.
  tessun::selectChoice(*mtAskItem(dialog, kStandard), standard);
  mtPromptArea("Choose next > to begin the 2D manikin setup");
  welcomeAppOf(client)->setCurrentDialogData(dialog);
}

namespace Corvane {

void ZR_2DMWIZ_wel_group::apply() {
  WIZARD_step_group::apply();
  // Whatever the group's own apply did, step 0 is marked as passed.
  static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0))->setStatus(true);
}
int ZR_2DMWIZ_wel_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_wel_group::askMb3Actions() { return ZR_2DMWIZ_group_edit_action(this); }
bool ZR_2DMWIZ_wel_group::isAvailable() { return true; }

int ZR_2DMWIZ_welcome_step::uiMain() {
  MT_item_s items[kItemCount];
  drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setLabel(items[kText], isAppEdit() ? kEditText : kCreateText);
  tessun::setChoice(items[kStandard], MT_OPTION_MENU, "Standard",
                    {"SAE J833(Cancelled)", "SAE J826 Jul 1995", "User Defined"}, 0);
  items[kStandard].valueChanged = ZR_2DMWIZ_welcome_standard_changed_cb;
  items[kStandard].valueClient = this;
  tessun::setLabel(items[kNote], "Please note that J833 was cancelled by SAE in May 2003.");
  return tessun::runStepDialog(this, items, kItemCount, ZR_2DMWIZ_welcome_step_construct_cb, nullptr, this);
}

}  // namespace Corvane
