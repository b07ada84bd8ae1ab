// The first two steps of the hand reach wizard: the welcome page, and the
// restraint system and population mix, with the warning an inch part gets
// for the unrestrained (type 1) system.
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "hpoint/zr_hrwiz_app.h"
#include "host/part.h"

namespace {

// The restraint warning: shown the first time it applies after the library
// is loaded, then as long as the user has not suppressed it.
bool warningFirstTime = true;
// Both flags go back to this state in ZR_HRWIZ_reset_restraint_warning.
bool warningShowAgain = false;

// Shown as one label under the intro area and the separator.
const char* const kHrWelcomeText =
    "This wizard is used to estimate the maximum reach capability of drivers in a simulated driving situation "
    "with the non-reaching hand on the steering wheel and the right foot on the accelerator pedal.  The wizard "
    "creates hand reach envelopes that represent the geometric description of the hand reach capability for a "
    "specified proportion of the driving population and type of torso restraint system.\n\nThis tool is "
    "applicable to passenger cars, multi-purpose passenger vehicles, and light and medium trucks.  It is not "
    "applicable to heavy trucks.\n\nThe recommendations of SAE J287 June 1988 and ISO 3958:1996 have been "
    "implemented.";

// Item indices of the welcome dialog; kWelcomeCount sizes its item array.
enum { kHrWelcomeIntro = 0, kHrWelcomeSeparator, kWelcomeLabel, kWelcomeCount };

// Item indices of the option dialog, used both to build the items and to read them back in the
// callbacks; the two labels sit inside the restraint frame between kFrameStart and kFrameEnd.
enum {
  kOptionIntro = 0,
  kOptionSeparator,
  kFrameStart,
  kRestraint,
  kType2aLabel,
  kType1Label,
  kFrameEnd,
  kPopulation,
  kOptionCount
};

// Each step dialog's client is the step itself, so the app is reached through askApp.
Corvane::ZR_WIZ_app* hrWelcomeAppOf(void* step) {
  return static_cast<Corvane::ZR_WIZ_app*>(static_cast<Corvane::ZR_WIZ_design_step*>(step)->askApp());
}

// Records the dialog as the app's current dialog, the one editActionCallback ends when the
// navigator jumps.
void openHrWelcome(MT_dialog_p dialog, void* client) {
  hrWelcomeAppOf(client)->setCurrentDialogData(dialog);
  mtPromptArea("Choose Next > to begin the Driver Hand Control Reach Envelopes");
}

// Loads the stored restraint and ratio into the radio boxes, replacing the choice 0 that uiMain
// sets.
void openOption(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_HRWIZ_option_step*>(client);
  int restraint = 0, ratio = 0;
  step->askRestrainSystem(&restraint);
  step->askM2FRatio(&ratio);
  tessun::selectChoice(*mtAskItem(dialog, kRestraint), restraint);
  tessun::selectChoice(*mtAskItem(dialog, kPopulation), ratio);
  hrWelcomeAppOf(client)->setCurrentDialogData(dialog);
  mtPromptArea("Choose restraint system type and population mix");
}

// The dialog's closing callback: it marks the group ready for apply and stores both chosen indices
// back into the step.
void closeOption(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<Corvane::ZR_HRWIZ_option_step*>(client);
  step->askGroup()->setReadyForApply(true);
  step->setRestrainSystem(mtAskItem(data->dialog, kRestraint)->ivalue);
  step->setM2FRatio(mtAskItem(data->dialog, kPopulation)->ivalue);
}

}  // namespace

namespace Corvane {

// Three items: intro, separator and the welcome text; the generic step destroy callback closes it.
int ZR_HRWIZ_welcome_step::uiMain() {
  MT_item_s items[kWelcomeCount];
  drawIntroArea(items, kHrWelcomeIntro);
  tessun::setSeparator(items[kHrWelcomeSeparator]);
  tessun::setLabel(items[kWelcomeLabel], kHrWelcomeText);
  return tessun::runStepDialog(this, items, kWelcomeCount, openHrWelcome, ZR_WIZ_step_dialog_destroy_cb, this);
}

int ZR_HRWIZ_option_step::uiMain() {
  MT_item_s items[kOptionCount];
  drawIntroArea(items, kOptionIntro);
  tessun::setSeparator(items[kOptionSeparator]);
  tessun::setBeginGroup(items[kFrameStart], 1);
  items[kFrameStart].label = "Restraint Systems Types";
  // Index 0 is restrained and 1 unrestrained; ZR_HRWIZ_restraint_warning tests for 1.
  tessun::setChoice(items[kRestraint], MT_RADIO_BOX, "", {"Restrained Reach", "Unrestrained Reach"}, 0);
  // The toolkit's choices carry no pictures ("hr_restrain", "hr_unrestrain");
  // the choice answers to its frame's title.
  tessun::setLabel(items[kType2aLabel], "Type 2a: Wearing both lap and shoulder belt, \nwith 100 mm of shoulder movement");
  tessun::setLabel(items[kType1Label], "Type 1: Wearing lap belt only and permitting \na free upper torso");
  tessun::setEndGroup(items[kFrameEnd]);
  // Index 0, 1 and 2 stand for 50:50, 75:25 and 90:10.
  tessun::setChoice(items[kPopulation], MT_RADIO_BOX, "Population Mix (Male to Female Ratio)",
                    {"50 : 50", "75 : 25", "90 : 10"}, 0);
  return tessun::runStepDialog(this, items, kOptionCount, openOption, closeOption, this);
}

}  // namespace Corvane

// Warns only when the work part's units answer 1 and the restraint is 1. The first such call after
// a reset arms the warning; then every call shows it until the dialog answers 1, the second
// button, which suppresses it until the next reset.
void ZR_HRWIZ_restraint_warning(Corvane::ZR_HRWIZ_option_step* step) {
  int restraint = 0;
  step->askRestrainSystem(&restraint);
  if (PART_ask_units(CONTEXT_ask_work_part()) != 1 || restraint != 1) return;
  if (warningFirstTime) {
    warningFirstTime = false;
    warningShowAgain = true;
  }
  if (!warningShowAgain) return;
  const char* lines[] = {"Type1 restrain system in english part is used for study intention"};
  const char* buttons[] = {"OK", "Suppress this Message"};
  if (mtMessageDialog("warning", "Warning", lines, 1, buttons, 2, 0) == 1) warningShowAgain = false;
}

void ZR_HRWIZ_reset_restraint_warning() {
  warningFirstTime = true;
  warningShowAgain = false;
}

namespace {
// Registers the reset, so each library state reset brings the first-time state back.
const tessun::LibraryStateReset restraintWarningReset(ZR_HRWIZ_reset_restraint_warning);
}  // namespace
