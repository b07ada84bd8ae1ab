// The "Type & Percentile" group and step of the 2D manikin wizard: driver
// or passenger, the percentile of the standard (or, for a user-defined
// size, the size itself through the size dialog) and the vehicle class.
#include "occupant_checks/zr_2dmwiz_steps.h"

#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "occupant_checks/zr_2dmwiz_app.h"
#include "occupant_checks/zr_2dmwiz_size_dialog.h"

namespace {

using Corvane::ZR_2DMWIZ_app;

// Item indexes of the step's dialog, which also size the items array through kPercItemCount. The
// dialog's result is an item index too: uiMain compares it with kSizeButton to open the size
// dialog.
enum {
  kPercIntro = 0,
  kPercSeparator = 2,
  kType,
  kPercentile,
  kClass,
  kUserGroup,
  kSizeTitle,
  kSizeName,
  kSizeButton,
  kUserGroupEnd,
  kPercItemCount
};

// The items of the "User Defined Data" frame.
const int kUserItems[] = {kUserGroup, kSizeTitle, kSizeName, kSizeButton, kUserGroupEnd};

// Every callback here gets the step as its client pointer (uiMain sets valueClient to this), so
// the app is reached through the step's askApp.
ZR_2DMWIZ_app* percAppOf(void* step) {
  return static_cast<ZR_2DMWIZ_app*>(static_cast<Corvane::ZR_WIZ_design_step*>(step)->askApp());
}

// The standard decides three things: which percentile labels are drawn, whether the radio box or
// the user-defined frame is visible, and whether the percentile choice is read back at all.
int standardOf(ZR_2DMWIZ_app* app) {
  int standard = 0;
  app->askStandardOption(&standard);
  return standard;
}

}  // namespace

// Copies the dialog's choices into the app, storing only indexes the radio boxes can produce. A
// type or class outside 0 and 1 leaves the stored option unchanged. A percentile other than 1 or 2
// is stored as 0. Under the user standard the percentile box is hidden and not read, so the stored
// percentile stays as it was.
void ZR_2DMWIZ_perc_read_items(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step) {
  ZR_2DMWIZ_app* app = percAppOf(step);
  const int type = mtAskItem(dialog, kType)->ivalue;
  if (type == 0 || type == 1) app->setTypeOption(type);
  if (standardOf(app) != Corvane::ZR_2DM_STANDARD_USER) {
    const int choice = mtAskItem(dialog, kPercentile)->ivalue;
    // For example, choice 2 is stored as 2, while a choice of 3 or -1 is stored as 0.
    app->setPercOption(choice == 1 || choice == 2 ? choice : 0);
  }
  const int vehicleClass = mtAskItem(dialog, kClass)->ivalue;
  if (vehicleClass == 0 || vehicleClass == 1) app->setClassOption(vehicleClass);
}

// The posture group is marked not ready before the items are read, so no Next taken after a type
// change can apply the posture values of the old type.
void ZR_2DMWIZ_perc_type_changed_cb(MT_dialog_p dialog, int, void* client) {
  // Another type means other posture values: the posture group is applied
  // again only after one of its steps has been shown and closed.
  percAppOf(client)->getGroupAtIndex(Corvane::ZR_2DMWIZ_POSTURE_GROUP)->setReadyForApply(false);
  ZR_2DMWIZ_perc_read_items(dialog, static_cast<Corvane::ZR_WIZ_design_step*>(client));
}

void ZR_2DMWIZ_perc_value_changed_cb(MT_dialog_p dialog, int, void* client) {
  ZR_2DMWIZ_perc_read_items(dialog, static_cast<Corvane::ZR_WIZ_design_step*>(client));
}

// Fills the dialog from the app. The options are selected first and the visibility is set after.
// Reading the items back at the end stores their normalised values even if the user closes the
// step without touching anything. Only then is the group marked ready, so Next applies it.
void ZR_2DMWIZ_perc_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  ZR_2DMWIZ_app* app = percAppOf(step);
  app->setCurrentDialogData(dialog);
  int type = 0, perc = 0, vehicleClass = 0;
  app->askTypeOption(&type);
  tessun::selectChoice(*mtAskItem(dialog, kType), type);
  const bool user = standardOf(app) == Corvane::ZR_2DM_STANDARD_USER;
  if (user) {
    char* name = nullptr;
    app->askUsrPerc(&name);
    mtChangeItemLabel(dialog, kSizeName, name);
    SM_free(name);
  } else {
    app->askPercOption(&perc);
    tessun::selectChoice(*mtAskItem(dialog, kPercentile), perc);
  }
  mtChangeItemVisibility(dialog, kPercentile, !user);
  for (int item : kUserItems) mtChangeItemVisibility(dialog, item, user);
  app->askClassOption(&vehicleClass);
  tessun::selectChoice(*mtAskItem(dialog, kClass), vehicleClass);
  ZR_2DMWIZ_perc_read_items(dialog, step);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Choose manikin type and percentile");
}

// Fills the size dialog's record from the app. The unit follows the work part, inch or millimetre.
void ZR_2DMWIZ_size_record_from_app(Corvane::ZR_WIZ_design_step* step, ZR_2dm_size_dialog_s* record) {
  ZR_2DMWIZ_app* app = percAppOf(step);
  char* file = nullptr;
  app->askUsrFile(&file);
  record->file = file ? file : "";
  SM_free(file);
  ZR_2dm_human_size_s& size = record->size;
  // The size is reset first, so every field this function does not set starts from a
  // value-initialised state.
  size = ZR_2dm_human_size_s();
  size.unit = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? ZR_2DM_UNIT_INCH : ZR_2DM_UNIT_MM;
  char* name = nullptr;
  app->askUsrPerc(&name);
  ZR_2DMWIZ_set_size_name(&size, name);
  SM_free(name);
  double para[Corvane::ZR_2DMWIZ_PARA_COUNT];
  app->askUsrPara(para);
  // The para order matches the segment list in the posture file: 0 leg, 1 thigh, 2 forearm, 3 arm,
  // 4 torso, 5 shoulder to hip, 6 hand minus grip, 7 hand.
  size.leg_length = para[0];
  size.thigh_length = para[1];
  size.forearm_length = para[2];
  size.arm_length = para[3];
  size.torso_length = para[4];
  size.shoulder_to_hip_length = para[5];
  size.hand_length = para[7];
  // The grip length is the hand length minus the hand-minus-grip length. For example, para[7] =
  // 190 and para[6] = 100 give a grip length of 90.
  size.hand_grip_length = para[7] - para[6];
  size.valid = true;
}

// This is the reverse of the record-from-app step. The lengths return through
// ZR_2DMWIZ_human_size_to_para, and the size's percentile text becomes the user percentage name.
void ZR_2DMWIZ_size_record_to_app(Corvane::ZR_WIZ_design_step* step, const ZR_2dm_size_dialog_s* record) {
  ZR_2DMWIZ_app* app = percAppOf(step);
  double para[Corvane::ZR_2DMWIZ_PARA_COUNT];
  ZR_2DMWIZ_human_size_to_para(&record->size, para);
  app->setUsrPara(para);
  app->setUsrFile(record->file.c_str());
  app->setUsrPerc(record->size.percentile);
}

namespace Corvane {

// After the base apply, step 0 is marked done and successful. The posture group's isAvailable
// reads this status.
void ZR_2DMWIZ_perc_group::apply() {
  WIZARD_step_group::apply();
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  step->setStatus(true);
  step->setResult(true);
}
int ZR_2DMWIZ_perc_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_perc_group::askMb3Actions() { return ZR_2DMWIZ_group_edit_action(this); }
bool ZR_2DMWIZ_perc_group::isAvailable() { return true; }

// Under SAE J833 the three percentile choices carry J833 labels, otherwise J826 labels. In both
// cases index 2 is the smallest manikin.
int ZR_2DMWIZ_perc_step::uiMain() {
  const bool j833 = standardOf(static_cast<ZR_2DMWIZ_app*>(askApp())) == ZR_2DM_STANDARD_J833;
  MT_item_s items[kPercItemCount];
  drawIntroArea(items, kPercIntro);
  tessun::setSeparator(items[kPercSeparator]);
  tessun::setChoice(items[kType], MT_RADIO_BOX, "Type", {"Driver", "Passenger"}, 0);
  items[kType].valueChanged = ZR_2DMWIZ_perc_type_changed_cb;
  items[kType].valueClient = this;
  if (j833)
    tessun::setChoice(items[kPercentile], MT_RADIO_BOX, "Percentile (SAE J833)",
                      {"Large Human  -- 95th Male", "Medium Human -- Halfway Position", "Small Human  -- 5th Female"},
                      0);
  else
    tessun::setChoice(items[kPercentile], MT_RADIO_BOX, "Percentile (SAE J826 JUL95)",
                      {"95th Percentile", "50th Percentile", "10th Percentile"}, 0);
  items[kPercentile].valueChanged = ZR_2DMWIZ_perc_value_changed_cb;
  items[kPercentile].valueClient = this;
  tessun::setChoice(items[kClass], MT_RADIO_BOX, "Vehicle Classification", {"Class A", "Class B"}, 0);
  items[kClass].valueChanged = ZR_2DMWIZ_perc_value_changed_cb;
  items[kClass].valueClient = this;
  // The user-defined frame is always built. The construct callback shows or hides it according to
  // the standard.
  tessun::setBeginGroup(items[kUserGroup], 1);
  items[kUserGroup].label = "User Defined Data";
  tessun::setLabel(items[kSizeTitle], "Current Manikin Size");
  tessun::setLabel(items[kSizeName], "");
  tessun::setButton(items[kSizeButton], "Specify Manikin Size");
  tessun::setEndGroup(items[kUserGroupEnd]);
  const int rc = tessun::runStepDialog(this, items, kPercItemCount, ZR_2DMWIZ_perc_step_construct_cb, nullptr, this);
  // The size button ends the step dialog with its own index. That index is returned from uiMain
  // unchanged after the size dialog has run.
  if (rc == kSizeButton) {
    // Whatever closed the size dialog, the record goes back: after Cancel
    // it holds what it was filled with.
    ZR_2dm_size_dialog_s record;
    ZR_2DMWIZ_size_record_from_app(this, &record);
    ZR_2DMWIZ_size_dialog(&record);
    ZR_2DMWIZ_size_record_to_app(this, &record);
  }
  return rc;
}

}  // namespace Corvane
