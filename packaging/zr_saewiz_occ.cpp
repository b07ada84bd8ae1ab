// The occupant packaging wizard's "Setting" step dialog, its check and the
// group's write of the occupant settings.
#include "packaging/zr_saewiz_occ.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/eyedata.h"
#include "host/rules.h"
#include "host/ui.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

namespace {

// Stores the occupant's seat track travel, male/female ratio and restraint type in the Setting
// group, then writes them to the occupant instance. uiMain builds the dialog items in the order of
// the item enum and runs the dialog with openSetting and closeSetting. openSetting fills the
// fields from the defaults, the group or the instance, and closeSetting copies them back into the
// group. The group's apply reads those stored values, runs the step's CheckInput and, when the
// occupant's rule exists, passes them to the occupant update. Update on the dialog calls apply at
// once.
constexpr const char* kOccSchema = ZR_SAEWIZ_SCHEMA;

}  // namespace

// Setting group.
ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_occ_group, 0x43, kOccSchema)

void ZR_SAEWIZ_occ_group::askTL23Str(char* text, double* value) {
  // The travel is kept as text so the dialog can show exactly what was typed; only this reader
  // turns it into a number.
  const char* stored = OM_ask_string(this, TL23StrAttId);
  ZR_SAEWIZ_copy_text(stored, text);
  *value = tessun::typedValue(text);
}
void ZR_SAEWIZ_occ_group::setTL23Str(const char* text) { OM_set_string(this, TL23StrAttId, text); }
void ZR_SAEWIZ_occ_group::askOccInstance(char* text) { ZR_SAEWIZ_copy_text(OM_ask_string(this, OccInstanceAttId), text); }
void ZR_SAEWIZ_occ_group::setOccInstance(const char* text) { OM_set_string(this, OccInstanceAttId, text); }

// Setting step.
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_occ_step, 0x51, ZR_SAEWIZ_SCHEMA)

namespace {

// Items of the Setting step, from the step's first item.
enum {
  // Enumerators are offsets from the step's first item. uiMain fills items in this order and both
  // callbacks address fields by them, so reordering affects all three.
  kOccIntro = 0,
  kOccSeparator,
  kTravel,
  kRatio,
  kRestraint,
  kOccButtonGroup,
  kOccButtonRow,
  kOccUpdate,
  kOccButtonRowEnd,
  kOccButtonGroupEnd,
  kOccItemCount
};

// The group stores each option menu's ivalue, so the order of these entries is part of what is
// saved.
const std::vector<std::string> kRatios = {"50/50", "75/25", "90/10"};
const std::vector<std::string> kRestraints = {"Wearing both lap and shoulder belt", "Wearing lap belt only"};

// Both casts assume the step was created inside this wizard's app and group, and nothing checks
// the type.
ZR_SAEWIZ_app* occAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_SAEWIZ_app*>(step->askApp()); }
ZR_SAEWIZ_occ_group* occGroupOf(ZR_WIZ_design_step* step) { return static_cast<ZR_SAEWIZ_occ_group*>(step->askGroup()); }

void openSetting(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_occ_step*>(client);
  ZR_SAEWIZ_occ_group* group = occGroupOf(step);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  char name[ZR_SAEWIZ_TEXT_SIZE];
  occAppOf(step)->askRuleName(name);
  const bool status = step->askStatus();
  const bool firstEdit = step->askFirstEdit();

  // The defaults until the step has been applied; then what the user gave,
  // or the occupant instance's values on the first show of an edit.
  double travel = record.occupant.seat_track_travel;
  int ratio = record.occupant.male_female_ratio;
  int restraint = record.occupant.restraint_system_type;
  if (status && !firstEdit) {
    char text[ZR_SAEWIZ_TEXT_SIZE];
    group->askTL23Str(text, &travel);
    group->askRestraintType(&restraint);
    group->askMFRatio(&ratio);
  } else if (status && ZR_SAEWIZ_occupant_exists(name)) {
    // This branch runs only on an edit's first show, and the instance's parameters replace the
    // defaults read into ratio, travel and restraint above.
    tessun::ruleParameterFound(ZR_RL_ask_integer(zrvpack::rulePath(name, "male_female_ratio").c_str(), &ratio));
    tessun::ruleParameterFound(ZR_RL_ask_number(zrvpack::rulePath(name, "seat_track_travel").c_str(), &travel));
    tessun::ruleParameterFound(
        ZR_RL_ask_integer(zrvpack::rulePath(name, "restraint_system_type").c_str(), &restraint));
  }
  mtAskItem(dialog, kTravel)->text = tessun::formatValue(travel);
  tessun::selectChoice(*mtAskItem(dialog, kRatio), ratio);
  tessun::selectChoice(*mtAskItem(dialog, kRestraint), restraint);
  // A rear seat has no seat track travel of its own.
  if (record.occupant.occupant_row != 0) {
    mtAskItem(dialog, kTravel)->text = tessun::formatValue(0.0);
    mtChangeItemSensitivity(dialog, kTravel, false);
  }
  // Class 1 drops the "(for Hand Reach only)" note from the ratio label.
  if (record.vehicle.vehicle_class == 1) mtChangeItemLabel(dialog, kRatio, "Male/Female Ratio");
  if (step->isAppEdit())
    WIZ_step_enable_finish_button(dialog);
  else
    WIZ_step_disable_finish_button(dialog);
  // Clearing firstEdit makes every later show of this step take the group's values instead of the
  // instance's.
  step->setFirstEdit(false);
  occAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Input occupant setting parameters");
}

void closeSetting(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_occ_step*>(client);
  ZR_SAEWIZ_occ_group* group = occGroupOf(step);
  // The fields are copied into the group unchecked; the check runs in apply, so a negative travel
  // is stored first and rejected only there.
  group->setTL23Str(mtAskItem(data->dialog, kTravel)->text.c_str());
  group->setMFRatio(mtAskItem(data->dialog, kRatio)->ivalue);
  group->setRestraintType(mtAskItem(data->dialog, kRestraint)->ivalue);
  group->setReadyForApply(true);
}

}  // namespace

int ZR_SAEWIZ_occ_step::uiMain() {
  MT_item_s items[kOccItemCount];
  drawIntroArea(items, kOccIntro);
  tessun::setSeparator(items[kOccSeparator]);
  tessun::setTextField(items[kTravel], "Seat Track Travel(TL23)", "0.000000");
  tessun::setChoice(items[kRatio], MT_OPTION_MENU, "Male/Female Ratio (for Hand Reach only)", kRatios, 0);
  tessun::setChoice(items[kRestraint], MT_OPTION_MENU, "Restraint System Type (for Hand Reach only)", kRestraints,
                    0);
  tessun::setBeginGroup(items[kOccButtonGroup], 1);
  tessun::setBeginGroup(items[kOccButtonRow], 1);
  tessun::setButton(items[kOccUpdate], "Update");
  items[kOccUpdate].bitmap = "update_arrow_blue";
  tessun::setEndGroup(items[kOccButtonRowEnd]);
  tessun::setEndGroup(items[kOccButtonGroupEnd]);

  const int result = tessun::runStepDialog(this, items, kOccItemCount, openSetting, closeSetting, this);
  // The dialog's result is the pressed item's absolute number. A match with the item offset plus
  // kOccUpdate means Update was pressed, so the group is applied before returning.
  if (result == WIZ_get_item_offset(this) + kOccUpdate) askGroup()->apply();
  return result;
}

// Reads the group's stored text, not the dialog, so it sees values only after closeSetting saved
// them. A travel of 0 passes; -0.5 shows the error and returns false.
bool ZR_SAEWIZ_occ_step::CheckInput() {
  char text[ZR_SAEWIZ_TEXT_SIZE];
  double travel = 0.0;
  occGroupOf(this)->askTL23Str(text, &travel);
  if (travel >= 0.0) return true;
  tessun::showInputError({"Seat Track Travel(TL23):", "The entered value is outside the allowed range.",
                          "The seat track travel(TL23) must be more than or equal to 0.0."});
  return false;
}

void ZR_SAEWIZ_occ_group::apply() {
  // Status and result are set before the rule test, so the step counts as applied even when no
  // occupant rule exists yet and nothing is written.
  auto* step = static_cast<ZR_SAEWIZ_occ_step*>(getStepAtIndex(0));
  ZR_vpack_occupant_data_s data;
  ZR_VPACK_init_occupant_data(&data);
  step->setStatus(true);
  char text[ZR_SAEWIZ_TEXT_SIZE];
  askTL23Str(text, &data.seat_track_travel);
  askRestraintType(&data.restraint_system_type);
  askMFRatio(&data.male_female_ratio);
  const bool valid = step->CheckInput();
  step->setResult(valid);

  char name[ZR_SAEWIZ_TEXT_SIZE];
  static_cast<ZR_SAEWIZ_app*>(askApp())->askRuleName(name);
  // Without the occupant's rule there is no instance to update, so the group's values wait for a
  // later apply.
  if (!ZR_RL_ask_rule_exist((std::string("root:") + name + ":").c_str())) return;
  // A travel that failed its check stays out of the instance: the writer
  // rewrites only what differs, so the instance's own travel keeps it.
  if (!valid)
    zrvpack::check(ZR_RL_ask_number(zrvpack::rulePath(name, "seat_track_travel").c_str(), &data.seat_track_travel));
  ZR_VPACK_update_occupant_parameters(&data, name, 0, true);
}

bool ZR_SAEWIZ_occ_group::isAvailable() {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  static_cast<ZR_SAEWIZ_app*>(askApp())->askRuleName(name);
  // Refreshes the occupant icon each time availability is asked; the group itself always reports
  // available.
  ZR_SAEWIZ_update_occupant_icon(this, static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0)), name);
  return true;
}

int ZR_SAEWIZ_occ_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
// The right-button actions are the wizard's shared set, picked by this group's number.
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_occ_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

}  // namespace Corvane
