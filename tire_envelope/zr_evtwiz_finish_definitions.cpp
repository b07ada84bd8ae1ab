// The wizard's end: the "Envelope Options" group that gathers the
// smoothness, radial angle and offset steps, the "Finish" group with its
// finish step, the quick check step no wizard places, the welcome group's
// apply and the driver step's sketch filter.
#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace Corvane {

namespace {

// Whether step `step` of group `group` of the group's wizard was applied.
bool finishStepDone(const WIZARD_step_group* any, int group, int step) {
  // Returns false when the app is null, the group is null, or the step at that index is not a
  // ZR_EVTWIZ_design_step. A step counts as applied only through askStatus, so callers can test
  // any group and step index with no checks of their own.
  WIZARD_app* app = any->askApp();
  WIZARD_step_group* g = app ? app->getGroupAtIndex(group) : nullptr;
  auto* s = g ? dynamic_cast<ZR_EVTWIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
  return s && s->askStatus();
}

// Group 0 is taken to be the welcome group. The result is null when there is no app or when group
// 0 has another type, so every caller checks it.
ZR_EVTWIZ_wel_group* finishWelcomeGroup(const WIZARD_app* app) {
  return app ? dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0)) : nullptr;
}

// The motion is defined: the motion path step and the motion group's last
// step for the chosen motion (the selection step for a spindle file, the
// spindle lines step for spindle lines, otherwise the driver step) done.
bool finishMotionDone(const WIZARD_step_group* any) {
  // Step 0 of group 3 is the motion path step. Without it nothing else is checked.
  if (!finishStepDone(any, 3, 0)) return false;
  // askApp() is not null here, because finishStepDone returned true, and it only does that with an
  // app.
  auto* motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(any->askApp()->getGroupAtIndex(3));
  const int option = motion ? motion->askMotionOption() : 0;
  // The option picks the step: option 0 needs step 1, option 1 needs step 8, and options 2, 3, 4
  // (or a missing motion group, which reads as 0 and so needs step 1) need step 9, the driver
  // step.
  return finishStepDone(any, 3, option == 0 ? 1 : option == 1 ? 8 : 9);
}

void finishStoreDialog(WIZARD_step* step, MT_dialog_p dialog) {
  // Only a ZR_WIZ_app keeps the current dialog; for any other app the call does nothing.
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
}

constexpr const char* kFinishIntro =
    "Choose Finish to create the tire motion envelope or browse to any step to change the inputs.";

void finishOutputChanged(MT_dialog_p dialog, int item, void* client) {
  // The toggle's integer value is stored on the finish step as a flag, and finishOpened reads it
  // back on the next visit.
  static_cast<ZR_EVTWIZ_finish_step*>(client)->setOutputListWin(mtAskItem(dialog, item)->ivalue != 0);
}

void finishOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_finish_step*>(client);
  ZR_EVTWIZ_wel_group* welcome = finishWelcomeGroup(step->askApp());
  // Item 0's label depends on the welcome group's motion envelope choice. When no welcome group is
  // found, the "not chosen" text is shown.
  mtChangeItemLabel(dialog, 0,
                    welcome && welcome->askMotionEnvelope()
                        ? "Choose Finish to create the tire motion envelope or browse to any\nstep to change the "
                          "inputs."
                        : "You have chosen not to create a tire motion envelope. Choose Finish\nto exit this "
                          "Wizard. If the Clearance Browser is loaded, it will\nremain available for analysis.");
  // The toggle is shown on only when the step was applied before and its flag is set; on a first
  // visit it always opens off.
  mtAskItem(dialog, 1)->ivalue = step->askStatus() && step->askOutputListWin() ? 1 : 0;
  finishStoreDialog(step, dialog);
  mtPromptArea("Choose Finish to exit the Wizard");
}

void storeQuickCheck(MT_dialog_p dialog, ZR_EVTWIZ_check_step* step) {
  // Radio index 0 is "Yes", so quick check is on exactly when the value is 0.
  if (auto* group = dynamic_cast<ZR_EVTWIZ_check_group*>(step->askGroup()))
    group->setQuickCheck(mtAskItem(dialog, 1)->ivalue == 0);
}

void quickCheckChanged(MT_dialog_p dialog, int, void* client) {
  storeQuickCheck(dialog, static_cast<ZR_EVTWIZ_check_step*>(client));
}

// The choice is stored again as the dialog is destroyed, so the group matches what the radio box
// last showed.
void quickCheckClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  storeQuickCheck(data->dialog, static_cast<ZR_EVTWIZ_check_step*>(client));
}

void quickCheckOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_check_step*>(client);
  auto* group = dynamic_cast<ZR_EVTWIZ_check_group*>(step->askGroup());
  // The stored choice is restored only on a step that was applied before: on maps to 0 ("Yes"),
  // off maps to 1 ("No"). Otherwise the dialog's own default of "Yes" stays.
  if (step->askStatus() && group) tessun::selectChoice(*mtAskItem(dialog, 1), group->askQuickCheck() ? 0 : 1);
  // The group becomes ready to apply on every opening, whether or not a choice is restored.
  if (group) group->setReadyForApply(true);
  finishStoreDialog(step, dialog);
  mtPromptArea("Choose Quick Check option");
}

}  // namespace

void ZR_EVTWIZ_wel_group::apply() { ZR_group_apply_mark_step_done<ZR_EVTWIZ_design_step>(this); }

void ZR_EVTWIZ_envelope_group::apply() { ZR_group_apply_mark_step_done<ZR_EVTWIZ_design_step>(this); }

// Envelope Options opens only after the welcome step is applied, with at least one of the two
// outputs chosen, and after the motion is defined.
bool ZR_EVTWIZ_envelope_group::isAvailable() {
  if (!finishStepDone(this, 0, 0)) return false;
  ZR_EVTWIZ_wel_group* welcome = finishWelcomeGroup(askApp());
  if (!welcome || (!welcome->askMotionEnvelope() && !welcome->askClearanceBrowser())) return false;
  return finishMotionDone(this);
}

const char* ZR_EVTWIZ_envelope_group::askChildNodeIcon(unsigned int) {
  return SM_string_copy("motion_envelope_sc.bmp");
}

char* ZR_EVTWIZ_envelope_group::askChildNodeName(unsigned int) { return SM_string_copy("Envelope"); }

void ZR_EVTWIZ_check_group::apply() { ZR_group_apply_mark_step_done<ZR_EVTWIZ_design_step>(this); }

// Finish follows the last group the chosen outputs need: with the clearance browser, step 0 of
// group 6; with only the motion envelope, step 2 of group 4 (the offset step); with neither, just
// the motion.
bool ZR_EVTWIZ_check_group::isAvailable() {
  if (!finishStepDone(this, 0, 0)) return false;
  ZR_EVTWIZ_wel_group* welcome = finishWelcomeGroup(askApp());
  if (!welcome) return false;
  if (welcome->askClearanceBrowser()) return finishStepDone(this, 6, 0);
  if (welcome->askMotionEnvelope()) return finishStepDone(this, 4, 2);
  return finishMotionDone(this);
}

const char* ZR_EVTWIZ_check_group::askChildNodeIcon(unsigned int) { return SM_string_copy("tire_check_sc.bmp"); }

char* ZR_EVTWIZ_check_group::askChildNodeName(unsigned int) { return SM_string_copy("Finish"); }

// An edit switches to the edit dialog definition first. Item 0's label is replaced in
// finishOpened, and item 1 starts off until finishOpened sets it.
int ZR_EVTWIZ_finish_step::uiMain() {
  if (isAppEdit()) WIZ_set_to_da2_dialog(askDialogDefinition());
  MT_item_s items[2];
  tessun::setLabel(items[0], kFinishIntro);
  tessun::setToggle(items[1], "Write all inputs to listing window", false);
  items[1].valueChanged = finishOutputChanged;
  items[1].valueClient = this;
  WIZ_add_post_constructor(this, finishOpened, this);
  return WIZ_dialog(this, items, 2);
}

// The destructor callback is registered as well as the change callback, so the group gets the
// choice on both paths.
int ZR_EVTWIZ_check_step::uiMain() {
  if (isAppEdit()) WIZ_set_to_da2_dialog(askDialogDefinition());
  MT_item_s items[2];
  tessun::setLabel(items[0], "Do you want to turn on Quick Check?");
  tessun::setChoice(items[1], MT_RADIO_BOX, "", {"Yes", "No"}, 0);
  items[1].valueChanged = quickCheckChanged;
  items[1].valueClient = this;
  WIZ_add_post_constructor(this, quickCheckOpened, this);
  WIZ_add_destructor(this, quickCheckClosed, this);
  return WIZ_dialog(this, items, 2);
}

// The filter accepts an object only while the driver step's graph is 5. With any other graph it
// returns 0 for every object.
int ZR_EVTWIZ_driver_sketch_filter(tag_t, int, void* client) {
  return static_cast<ZR_EVTWIZ_driver_step*>(client)->askGraphNo() == 5 ? 1 : 0;
}

}  // namespace Corvane
