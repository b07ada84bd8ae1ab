// The seat-belt anchorage wizard's welcome step, where the user chooses SAE
// J383, SAE J1369 or both, and its group. Dropping a standard drops the
// completed option step of the other with its step marker.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "occupant_checks/zr_sbawiz_app.h"

namespace {

using Corvane::ZR_SBAWIZ_app;
using Corvane::ZR_SBAWIZ_welcome_step;

// Indices into the items array built in uiMain, in display order; kSbaItemCount sizes that array,
// so a new item must go before it.
enum { kSbaIntro = 0, kSbaSeparator, kSbaText, kSeparator2, kQuestion, kJ383, kJ1369, kSbaItemCount };

const char* const kSbaWelcomeText =
    "This wizard produces the recommended zones for anchorage of seat belt restraint systems, including pelvic "
    "restraint and upper torso restraint. It also provides guidance for location of the anchorage point for the "
    "top tether strap for child restraint devices. \nThe recommendations of SAE 383 June 1995 and SAE 1369 October "
    "1997 have been implemented.";

ZR_SBAWIZ_app* sbaAppOf(ZR_SBAWIZ_welcome_step* step) { return static_cast<ZR_SBAWIZ_app*>(step->askApp()); }

// A toggle counts as set when its integer value is nonzero.
bool toggleOn(MT_dialog_p dialog, int item) { return mtAskItem(dialog, item)->ivalue != 0; }

// Next goes on only with a standard chosen.
void toggled(MT_dialog_p dialog, int, void*) {
  WIZ_change_next_sensitivity(dialog, toggleOn(dialog, kJ383) || toggleOn(dialog, kJ1369));
}

// Sets the toggles from the stored standard: 0 ticks J383, 1 ticks J1369, 2 ticks both, and -1
// (nothing stored yet) leaves both clear with Next disabled.
void sbaOpenWelcome(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SBAWIZ_welcome_step*>(client);
  int standard = -1;
  step->askStandard(&standard);
  const bool j383 = standard == 0 || standard == 2, j1369 = standard == 1 || standard == 2;
  mtAskItem(dialog, kJ383)->ivalue = j383 ? 1 : 0;
  mtAskItem(dialog, kJ1369)->ivalue = j1369 ? 1 : 0;
  WIZ_change_next_sensitivity(dialog, j383 || j1369);
  sbaAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Choose standard to be used and then click Next > to begin the Seat Belt Anchorage design");
}

// Reads the toggles back into the stored code, the inverse of sbaOpenWelcome: both ticked gives 2,
// J383 alone 0, J1369 alone 1, neither -1.
void closeWelcome(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SBAWIZ_welcome_step*>(client);
  ZR_SBAWIZ_app* app = sbaAppOf(step);
  const bool j383 = toggleOn(data->dialog, kJ383), j1369 = toggleOn(data->dialog, kJ1369);
  // For example, J1369 ticked and J383 clear gives 1, which clears the general option step and its
  // marker; 2 and -1 drop nothing.
  const int standard = j383 && j1369 ? 2 : j383 ? 0 : j1369 ? 1 : -1;
  // The option step of a standard no longer chosen is no longer completed.
  if (standard == 1 && ZR_SBAWIZ_marker_exists(app, Corvane::ZR_SBAWIZ_GENERAL_MARKER, nullptr)) {
    app->askGeneralOptionsStep()->setResult(false);
    ZR_SBAWIZ_delete_marker(app, Corvane::ZR_SBAWIZ_GENERAL_MARKER);
  } else if (standard == 0 && ZR_SBAWIZ_marker_exists(app, Corvane::ZR_SBAWIZ_CHILD_MARKER, nullptr)) {
    app->askChildOptionsStep()->setResult(false);
    ZR_SBAWIZ_delete_marker(app, Corvane::ZR_SBAWIZ_CHILD_MARKER);
  }
  step->setStandard(standard);
  // Recording entry here is what lets CheckInput's entered check pass once the dialog has closed.
  tessun::markStepEntered(step);
}

}  // namespace

namespace Corvane {

int ZR_SBAWIZ_welcome_step::uiMain() {
  // Slots are addressed by the enum indices, so the array order is the dialog's item order.
  MT_item_s items[kSbaItemCount];
  drawIntroArea(items, kSbaIntro);
  tessun::setSeparator(items[kSbaSeparator]);
  tessun::setLabel(items[kSbaText], kSbaWelcomeText);
  tessun::setSeparator(items[kSeparator2]);
  tessun::setLabel(items[kQuestion], "What standards would you like to use?");
  tessun::setToggle(items[kJ383], "J383 - Motor Vehicle Seat Belt Anchorages - Design Recommendations", false);
  tessun::setToggle(items[kJ1369], "J1369 - Anchorage Provisions for Installation of Child Restraint Tether Straps",
                    false);
  // Both toggles share one handler, which re-evaluates Next from both values on every change.
  items[kJ383].valueChanged = toggled;
  items[kJ1369].valueChanged = toggled;
  // The step itself is the client pointer that the open and close callbacks cast back.
  return tessun::runStepDialog(this, items, kSbaItemCount, sbaOpenWelcome, closeWelcome, this);
}

// Fails if the dialog was never closed, or if the stored standard is -1, in which case a warning
// dialog is shown first.
bool ZR_SBAWIZ_welcome_step::CheckInput() {
  if (!tessun::checkStepEntered(this, "No parameters entered for the Welcome & Standard Step.")) return false;
  int standard = -1;
  askStandard(&standard);
  if (standard != -1) return true;
  mtStatusArea("No standard has been chosen to be analyzed");
  const char* lines[] = {"You have not chosen anything to be done, you must choose one or more standards."};
  const char* buttons[] = {"Ok"};
  mtMessageDialog("warning", "Select Standards To Be Used", lines, 1, buttons, 1, 0);
  mtClearStatusArea();
  return false;
}

void ZR_SBAWIZ_welcome_group::apply() {
  auto* step = static_cast<ZR_SBAWIZ_welcome_step*>(getStepAtIndex(0));
  // The welcome step's result follows its input check, so an unchosen standard leaves it
  // incomplete.
  step->setResult(step->CheckInput());
  setReadyForApply(false);
}

bool ZR_SBAWIZ_welcome_group::isAvailable() { return true; }
int ZR_SBAWIZ_welcome_group::askNumMb3Actions() { return 1; }
// One navigator action, editing step 0 of this group.
WIZ_wiznav_3mb_action_s* ZR_SBAWIZ_welcome_group::askMb3Actions() {
  return ZR_SBAWIZ_edit_action(askGroupNumber(), 0);
}

}  // namespace Corvane
