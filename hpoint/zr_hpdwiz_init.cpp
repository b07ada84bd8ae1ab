// The type group of the H-point design tool (seating position, vehicle
// class, male/female ratio, leg length type and leg lengths) and its step's
// dialog, rules and check, with their registrations.
#include "hpoint/zr_hpdwiz_init.h"

#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpd_defaults.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "hpoint/zr_hpdwiz_welcome.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// Type group.

ZR_DEFINE_CLASS(ZR_HPDWIZ_init_group, ZR_WIZ_step_group, 0x22, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_HPDWIZ_init_group, WIZARD_step_group)

void ZR_HPDWIZ_init_group::apply() {
  // Only the first step is checked; when it is not the type step, the group applies nothing.
  auto* step = dynamic_cast<ZR_HPDWIZ_init_step*>(getStepAtIndex(0));
  if (!step) return;
  auto* app = static_cast<ZR_HPDWIZ_app*>(askApp());
  // With true, the check shows its range message when it fails.
  bool valid = step->CheckInput(true);
  // An existing instance follows the type at once; a refused write keeps the
  // user on the step.
  if (valid && ZR_HPDWIZ_rule_exists(app) && app->UpdateModel() != 0) valid = false;
  // The result carries validity, while the status is set true whether or not the check passed.
  step->setResult(valid);
  step->setStatus(true);
}

bool ZR_HPDWIZ_init_group::isAvailable() {
  // The type group opens only once the welcome step is done; a missing welcome step keeps it shut.
  auto* welcome = static_cast<ZR_HPDWIZ_app*>(askApp())->askStep(ZR_HPDWIZ_WELCOME_GROUP, 0);
  return welcome && welcome->askStatus();
}

int ZR_HPDWIZ_init_group::askNumMb3Actions() { return ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_init_group::askMb3Actions() { return ZR_HPDWIZ_group_edit_actions(this); }

void ZR_HPDWIZ_init_group::askLegLength(int index, double* value) {
  // Only index 0 and index 1, the two leg lengths, are stored.
  if (index < 0 || index > 1) return;
  *value = tessun::textValue(OM_ask_string_elem(this, LegLengthAttId, index));
}

void ZR_HPDWIZ_init_group::setLegLength(int index, double value) {
  if (index < 0 || index > 1) return;
  std::string text = OM_ask_string_elem(this, LegLengthAttId, index);
  // The text is rewritten only when tessun::updateText reports that the value changed, which keeps
  // a stored text whose value already matches.
  if (tessun::updateText(text, value)) OM_set_string_elem(this, LegLengthAttId, index, text.c_str());
}

void ZR_HPDWIZ_init_group::askLegLengthStr(int index, char* text, double* value) {
  if (index < 0 || index > 1) return;
  const char* stored = OM_ask_string_elem(this, LegLengthAttId, index);
  // Unlike the parameter helpers, text and value are both written without a null check, and text
  // must hold 133 characters.
  std::snprintf(text, 133, "%s", stored);
  *value = tessun::textValue(stored);
}

void ZR_HPDWIZ_init_group::setLegLengthStr(int index, const char* text) {
  if (index < 0 || index > 1) return;
  OM_set_string_elem(this, LegLengthAttId, index, text);
}

// ---------------------------------------------------------------------------
// Type step.

ZR_DEFINE_CLASS(ZR_HPDWIZ_init_step, ZR_WIZ_design_step, 0x29, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_init_step, ZR_WIZ_design_step)

namespace {

// One registrar covers both the type group and the type step.
const tessun::ClassRegistrar<ZR_HPDWIZ_init_group, ZR_HPDWIZ_init_step> initRegistrar;

// Items of the type step, from the wizard's first item.
enum {
  // The item order is the dialog's layout, and kInitItemCount sizes the items array; uiMain's
  // Update code adds kUpdate to the wizard's item offset.
  kInitIntro = 0,
  kInitSeparator1,
  kSeatPosition,
  kVehicleClass,
  kRatio,
  kInitSeparator2,
  kLegGroupBegin,
  kLegType,
  kUpperLeg,
  kLowerLeg,
  kLegGroupEnd,
  kButtonGroupBegin,
  kButtonRowBegin,
  kUpdate,
  kButtonRowEnd,
  kButtonGroupEnd,
  kInitItemCount
};

// Leg lengths of the two fixed leg length types, in millimetres.
struct FixedLegs {
  double upper, lower;
};
// Indexed by the leg type item's value: row 0 for SgRP and row 1 for Mid Size Male, in the order
// of the choice list in uiMain; row 0 also matches the dialog's default texts.
const FixedLegs kFixedLegs[] = {{456.0, 459.0}, {431.5, 417.5}};

// The leg limits of "Other(For Study Only)", in millimetres.
constexpr double kLegMinMm = 250.0;
// Both limits are in millimetres and are converted with tessun::fromMillimetres before they are
// compared.
constexpr double kLegMaxMm = 550.0;

ZR_HPDWIZ_app* initAppOf(ZR_HPDWIZ_init_step* step) { return static_cast<ZR_HPDWIZ_app*>(step->askApp()); }
ZR_HPDWIZ_init_group* groupOf(ZR_HPDWIZ_init_step* step) {
  return static_cast<ZR_HPDWIZ_init_group*>(step->askGroup());
}

// The two fixed leg length types show their lengths greyed; "Other" lets the
// user type them.
void applyLegTypeRule(MT_dialog_p dialog) {
  int legType = mtAskItem(dialog, kLegType)->ivalue;
  // Only the first two choices are fixed; Other leaves the texts as the user typed them.
  bool fixed = legType == ZR_HPDWIZ_LEG_SGRP || legType == ZR_HPDWIZ_LEG_MID_MALE;
  if (fixed) {
    // The fixed lengths overwrite the texts in display units; for SgRP, 456.0 and 459.0
    // millimetres are converted and then formatted.
    mtAskItem(dialog, kUpperLeg)->text = tessun::formatValue(tessun::fromMillimetres(kFixedLegs[legType].upper));
    mtAskItem(dialog, kLowerLeg)->text = tessun::formatValue(tessun::fromMillimetres(kFixedLegs[legType].lower));
  }
  // Applies in both cases, so a switch back to Other makes the fields editable again.
  mtChangeItemSensitivity(dialog, kUpperLeg, !fixed);
  mtChangeItemSensitivity(dialog, kLowerLeg, !fixed);
}

// The ratio matters only for a driver in a class B vehicle.
void applyRatioRule(MT_dialog_p dialog) {
  // Class B is the second vehicle-class choice, value 1.
  bool driverClassB = mtAskItem(dialog, kSeatPosition)->ivalue == ZR_HPDWIZ_DRIVER &&
                      mtAskItem(dialog, kVehicleClass)->ivalue == 1;
  mtChangeItemSensitivity(dialog, kRatio, driverClassB);
}

void ratioRuleCallback(MT_dialog_p dialog, int, void*) { applyRatioRule(dialog); }

void storeDialogValues(ZR_HPDWIZ_init_step* step, MT_dialog_p dialog) {
  ZR_HPDWIZ_init_group* group = groupOf(step);
  // Every dialog value is stored before the class is read back, so the defaults below see the new
  // choice.
  group->setSeatPosition(mtAskItem(dialog, kSeatPosition)->ivalue);
  group->setVehicleClass(mtAskItem(dialog, kVehicleClass)->ivalue);
  group->setMaleFemaleRatio(mtAskItem(dialog, kRatio)->ivalue);
  group->setLegType(mtAskItem(dialog, kLegType)->ivalue);
  group->setLegLengthStr(ZR_HPDWIZ_UPPER_LEG, mtAskItem(dialog, kUpperLeg)->text.c_str());
  group->setLegLengthStr(ZR_HPDWIZ_LOWER_LEG, mtAskItem(dialog, kLowerLeg)->text.c_str());

  int vehicleClass = 0;
  group->askVehicleClass(&vehicleClass);
  // Class A (value 0) takes no class defaults.
  if (vehicleClass == 0) return;
  // A class B vehicle takes its class's targets and seat height, except
  // where the user has already been through the step that holds them.
  ZR_HPD_default_values_s defaults = {};
  ZR_HPD_read_default_values(&defaults, vehicleClass);
  ZR_HPDWIZ_app* app = initAppOf(step);
  ZR_HPDWIZ_target_group* targets = app->askTargetGroup();
  int seatPosition = 0;
  group->askSeatPosition(&seatPosition);
  // Inside the class B branch only: a class B passenger's plan view angle is reset to 0 on every
  // store.
  if (seatPosition == ZR_HPDWIZ_PASSENGER) targets->setTargetValue(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, 0.0);
  ZR_WIZ_design_step* targetStep = app->askStep(ZR_HPDWIZ_TARGET_GROUP, 0);
  // The targets are overwritten until the target step is done; after that the user's values are
  // kept.
  if (!targetStep || !targetStep->askStatus()) {
    targets->setTargetValue(ZR_HPDWIZ_TARGET_BACK_ANGLE, defaults.back_angle);
    targets->setTargetValue(ZR_HPDWIZ_TARGET_LUMBAR, defaults.lumbar_support);
    targets->setTargetValue(ZR_HPDWIZ_TARGET_CUSHION_ANGLE, defaults.cushion_angle);
  }
  // Each SgRP group is checked on its own, so a done pre-SgRP step keeps its seat height while the
  // other one still takes the default.
  for (int g : {ZR_HPDWIZ_SGRP_GROUP, ZR_HPDWIZ_PRE_SGRP_GROUP}) {
    ZR_WIZ_design_step* sgrpStep = app->askStep(g, 0);
    if (!sgrpStep || !sgrpStep->askStatus())
      app->askSgrpGroup(g)->setParam(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, defaults.seat_height);
  }
}

// What "Update" may do: write an existing instance (or the packaging
// wizard's) when the input is valid.
void setButtons(ZR_HPDWIZ_init_step* step, MT_dialog_p dialog) {
  ZR_HPDWIZ_app* app = initAppOf(step);
  // Update may write for the packaging wizard even before the rule instance exists.
  bool writable = app->askFromSAE() || ZR_HPDWIZ_rule_exists(app);
  bool valid = step->CheckInput(false);
  mtChangeItemSensitivity(dialog, kUpdate, writable && valid);
  // Next follows validity alone, whether or not anything can be written.
  WIZ_change_next_sensitivity(dialog, valid);
}

void legTypeCallback(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_init_step*>(client);
  applyLegTypeRule(dialog);
  // The values are stored before setButtons because CheckInput reads the group's stored lengths,
  // not the dialog.
  storeDialogValues(step, dialog);
  setButtons(step, dialog);
}

void legValueCallback(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_init_step*>(client);
  storeDialogValues(step, dialog);
  // The check reports a range message here; a valid value leaves the two sensitivities as they
  // were.
  if (!step->CheckInput(true)) {
    mtChangeItemSensitivity(dialog, kUpdate, false);
    WIZ_change_next_sensitivity(dialog, false);
  }
}

void openInit(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_init_step*>(client);
  ZR_HPDWIZ_init_group* group = groupOf(step);
  ZR_HPDWIZ_app* app = initAppOf(step);
  bool exists = ZR_HPDWIZ_rule_exists(app);
  bool fromSae = app->askFromSAE();

  int seatPosition = 0, vehicleClass = 0, ratio = 0, legType = 0;
  group->askSeatPosition(&seatPosition);
  group->askVehicleClass(&vehicleClass);
  group->askMaleFemaleRatio(&ratio);
  group->askLegType(&legType);
  mtAskItem(dialog, kSeatPosition)->ivalue = seatPosition;
  mtAskItem(dialog, kVehicleClass)->ivalue = vehicleClass;
  mtAskItem(dialog, kRatio)->ivalue = ratio;
  // Set by the class alone first; applyRatioRule below narrows it to a driver in class B.
  mtChangeItemSensitivity(dialog, kRatio, vehicleClass != 0);
  char text[133];
  double value = 0.0;
  group->askLegLengthStr(ZR_HPDWIZ_UPPER_LEG, text, &value);
  mtAskItem(dialog, kUpperLeg)->text = text;
  group->askLegLengthStr(ZR_HPDWIZ_LOWER_LEG, text, &value);
  mtAskItem(dialog, kLowerLeg)->text = text;
  mtAskItem(dialog, kLegType)->ivalue = legType;

  // Checks the values already stored in the group, which are the same ones just shown in the
  // dialog.
  bool valid = step->CheckInput(false);
  if (fromSae) {
    // The packaging wizard fixes the occupant.
    mtChangeItemSensitivity(dialog, kVehicleClass, false);
    mtChangeItemSensitivity(dialog, kSeatPosition, false);
    mtChangeItemSensitivity(dialog, kRatio, false);
    // The packaging wizard may always write when the input is valid, whether or not the instance
    // exists yet.
    mtChangeItemSensitivity(dialog, kUpdate, valid);
  } else {
    mtChangeItemSensitivity(dialog, kUpdate, exists && valid);
  }
  WIZ_change_next_sensitivity(dialog, valid);

  // Runs after the texts are filled, so a fixed leg type shows its table lengths even when other
  // texts were stored.
  applyLegTypeRule(dialog);
  applyRatioRule(dialog);
  // The app keeps the open dialog as its current dialog data.
  app->setCurrentDialogData(dialog);
  mtPromptArea("Define seating position and leg lengths");
}

void closeInit(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_init_step*>(client);
  // In a context call the dialog values are not stored, so the group keeps what it had.
  if (!initAppOf(step)->AskIsContextCall()) storeDialogValues(step, data->dialog);
  // Marks the group ready, so that its apply runs after the dialog.
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

int ZR_HPDWIZ_init_step::uiMain() {
  MT_item_s items[kInitItemCount];
  drawIntroArea(items, kInitIntro);
  tessun::setSeparator(items[kInitSeparator1]);
  // Each choice's position is its item value; Class A gives 0 and Class B gives 1, which the class
  // checks rely on.
  tessun::setChoice(items[kSeatPosition], MT_RADIO_BOX, "Seating Position", {"Driver", "Passenger"}, 0);
  tessun::setChoice(items[kVehicleClass], MT_RADIO_BOX, "Vehicle Classification", {"Class A", "Class B"}, 0);
  tessun::setChoice(items[kRatio], MT_OPTION_MENU, "Male/Female Ratio", {"50:50", "75:25", "90:10 or 95:5"}, 0);
  tessun::setSeparator(items[kInitSeparator2]);
  tessun::setBeginGroup(items[kLegGroupBegin], 1);
  tessun::setChoice(items[kLegType], MT_OPTION_MENU, "Leg Lengths",
                    {"SgRP", "Mid Size Male(For Study Only)", "Other(For Study Only)"}, 0);
  // The default texts match the SgRP row of kFixedLegs, the leg type shown first.
  tessun::setTextField(items[kUpperLeg], "Upper Leg", "456.0000");
  tessun::setTextField(items[kLowerLeg], "Lower Leg", "459.0000");
  tessun::setEndGroup(items[kLegGroupEnd]);
  tessun::setBeginGroup(items[kButtonGroupBegin], 1);
  tessun::setBeginGroup(items[kButtonRowBegin], 2);
  tessun::setButton(items[kUpdate], "Update");
  items[kUpdate].bitmap = "update_arrow_blue";
  tessun::setEndGroup(items[kButtonRowEnd]);
  tessun::setEndGroup(items[kButtonGroupEnd]);

  // The ratio rule depends on both the seat position and the vehicle class, so either change
  // re-evaluates it.
  for (int item : {kSeatPosition, kVehicleClass}) {
    items[item].valueChanged = ratioRuleCallback;
    items[item].valueClient = this;
  }
  items[kLegType].valueChanged = legTypeCallback;
  items[kLegType].valueClient = this;
  for (int item : {kUpperLeg, kLowerLeg}) {
    items[item].valueChanged = legValueCallback;
    items[item].valueClient = this;
  }

  int result = tessun::runStepDialog(this, items, kInitItemCount, openInit, closeInit, this);
  // Update ends the dialog with the wizard's item offset plus its index, not with kUpdate alone.
  const int updateCode = WIZ_get_item_offset(this) + kUpdate;
  if (result == MT_NEXT || result == updateCode) {
    auto* app = static_cast<ZR_HPDWIZ_app*>(askApp());
    // Only when the instance exists and this is not a context call: the right leg's AHP is
    // computed before the write, so the write carries it.
    if (!app->AskIsContextCall() && ZR_HPDWIZ_rule_exists(app)) {
      app->CalculateAHP(ZR_HPDWIZ_RIGHT_LEG);
      app->UpdateModel();
    }
  }
  return result;
}

bool ZR_HPDWIZ_init_step::CheckInput(bool report) {
  auto* group = static_cast<ZR_HPDWIZ_init_group*>(askGroup());
  int legType = 0;
  group->askLegType(&legType);
  bool valid = true;
  // Only Other is range-checked; the two fixed types are always valid.
  if (legType == ZR_HPDWIZ_LEG_OTHER) {
    const double low = tessun::fromMillimetres(kLegMinMm);
    const double high = tessun::fromMillimetres(kLegMaxMm);
    // Range message 3 for the upper leg, 4 for the lower leg.
    const int codes[2] = {3, 4};
    for (int leg : {ZR_HPDWIZ_UPPER_LEG, ZR_HPDWIZ_LOWER_LEG}) {
      double length = 0.0;
      group->askLegLength(leg, &length);
      if (tessun::outsideRange(length, low, high)) {
        if (report) ZR_HPD_show_range_message(codes[leg], low, high);
        valid = false;
        // The check stops at the first leg out of range, so only one message shows; an upper leg
        // of 600 mm reports code 3, and the lower leg is not checked.
        break;
      }
    }
  }
  // The status area is cleared on every check, whether it passed or failed.
  mtClearStatusArea();
  // The step also keeps the outcome as its result, not only the caller.
  setResult(valid);
  return valid;
}

}  // namespace Corvane
