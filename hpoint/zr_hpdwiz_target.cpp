// The targets group of the H-point design tool (target back angle, lumbar
// support, cushion angle and plan-view angle) and its step's dialog and
// check, with their registrations. The position method and, in one case,
// the plan-view angle live in the accelerator shoe group.
#include "hpoint/zr_hpdwiz_target.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/eyedata.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_welcome.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// Targets group.

ZR_DEFINE_CLASS(ZR_HPDWIZ_target_group, ZR_WIZ_step_group, 0x23, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_HPDWIZ_target_group, WIZARD_step_group)

void ZR_HPDWIZ_target_group::apply() {
  // Only the group's first step is checked; the dynamic_cast makes a group whose step 0 is not a
  // targets step do nothing. The check runs with messages, and the status is set to true whatever
  // the result, so the step counts as visited even when its values are refused.
  auto* step = dynamic_cast<ZR_HPDWIZ_target_step*>(getStepAtIndex(0));
  if (!step) return;
  step->setResult(step->CheckInput(true));
  step->setStatus(true);
}

// The label is set on every availability query, so changing the seat position in the type step
// renames the navigator entry the next time it is asked. Without a step at index 0 of
// ZR_HPDWIZ_INIT_GROUP the group is unavailable.
bool ZR_HPDWIZ_target_group::isAvailable() {
  auto* app = static_cast<ZR_HPDWIZ_app*>(askApp());
  int seatPosition = 0;
  app->askInitGroup()->askSeatPosition(&seatPosition);
  setLabel(seatPosition == ZR_HPDWIZ_PASSENGER ? "Targets" : "Targets & Options");
  ZR_WIZ_design_step* typeStep = app->askStep(ZR_HPDWIZ_INIT_GROUP, 0);
  return typeStep && typeStep->askStatus();
}

int ZR_HPDWIZ_target_group::askNumMb3Actions() { return ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_target_group::askMb3Actions() { return ZR_HPDWIZ_group_edit_actions(this); }

// snprintf copies the text into 133 characters, so a longer stored text is cut in the buffer while
// the value is still evaluated from the whole stored text. Out-of-range indices leave both outputs
// as the caller set them.
void ZR_HPDWIZ_target_group::askTargetValueStr(int index, char* text, double* value) {
  if (index < 0 || index > 3) return;
  const char* stored = OM_ask_string_elem(this, TargetValueAttId, index);
  std::snprintf(text, 133, "%s", stored);
  *value = tessun::textValue(stored);
}

// The text is stored as typed, without evaluating it; askTargetValue evaluates it again on each
// read.
void ZR_HPDWIZ_target_group::setTargetValueStr(int index, const char* text) {
  if (index < 0 || index > 3) return;
  OM_set_string_elem(this, TargetValueAttId, index, text);
}

// Evaluates the stored text on every call; an index outside 0 to 3 leaves *value as the caller set
// it.
void ZR_HPDWIZ_target_group::askTargetValue(int index, double* value) {
  if (index < 0 || index > 3) return;
  *value = tessun::textValue(OM_ask_string_elem(this, TargetValueAttId, index));
}

// Works on a copy of the stored text and writes it back only when updateText reports a change, so
// asking for the value already held keeps the user's own spelling: a stored "22" set to 22.0 stays
// "22".
void ZR_HPDWIZ_target_group::setTargetValue(int index, double value) {
  if (index < 0 || index > 3) return;
  std::string text = OM_ask_string_elem(this, TargetValueAttId, index);
  if (tessun::updateText(text, value)) OM_set_string_elem(this, TargetValueAttId, index, text.c_str());
}

// ---------------------------------------------------------------------------
// Targets step.

ZR_DEFINE_CLASS(ZR_HPDWIZ_target_step, ZR_WIZ_design_step, 0x2A, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_target_step, ZR_WIZ_design_step)

namespace {

const tessun::ClassRegistrar<ZR_HPDWIZ_target_group, ZR_HPDWIZ_target_step> targetRegistrar;

// Items of the targets step, from the wizard's first item.
enum {
  // The four target fields follow one another in the order of the target indices, so
  // kTargetBackAngle + target addresses targets 0 to 3. kTargetItemCount sizes the item array, and
  // the dialog's results are these indices plus the wizard's item offset.
  kTargetIntro = 0,
  kTargetSeparator,
  kTargetBackAngle,
  kLumbar,
  kCushionAngle,
  kPlanViewAngle,
  kPositionMethod,
  kGroupBegin,
  kTargetButtonRowBegin,
  kTargetUpdate,
  kIllustration,
  kTargetButtonRowEnd,
  kGroupEnd,
  kTargetItemCount
};

// The seat height the target check assumes, by vehicle class, millimetres.
constexpr double kClassASeatHeightMm = 325.0;
// ZR_HPDWIZ_ask_target_check_inputs takes class 0 as A and every other class as B.
constexpr double kClassBSeatHeightMm = 425.0;

// Both helpers cast without checking: the step must belong to an H-point app and to a targets
// group.
ZR_HPDWIZ_app* targetAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_HPDWIZ_app*>(step->askApp()); }
ZR_HPDWIZ_target_group* targetGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_HPDWIZ_target_group*>(step->askGroup());
}

// Starts from 0, so a seat position the init group does not fill reads as 0.
int seatPositionOf(ZR_HPDWIZ_app* app) {
  int seatPosition = 0;
  app->askInitGroup()->askSeatPosition(&seatPosition);
  return seatPosition;
}

// 1 when the accelerator shoe's pedal defines the plan-view angle.
int pvFromPedal(ZR_HPDWIZ_app* app) {
  // Starts from 0, so an option the occ group does not fill reads as the target group's own angle.
  int option = 0;
  app->askOccGroup()->askOption(ZR_HPDWIZ_OCC_PV_BY_PEDAL, &option);
  return option;
}

// The stored texts of the four targets.
std::vector<std::string> targetTexts(ZR_HPDWIZ_target_group* group) {
  // Always four entries, since indices 0 to 3 all pass askTargetValueStr's guard; the evaluated
  // values are dropped. refreshItems compares two of these lists to see whether a check rewrote a
  // target.
  std::vector<std::string> texts;
  char text[133];
  double value = 0.0;
  for (int target = 0; target < 4; ++target) {
    group->askTargetValueStr(target, text, &value);
    texts.push_back(text);
  }
  return texts;
}

// Shows the stored targets and the position method; the plan-view angle the
// pedal defines is the shoe group's, shown but not editable.
void showTargets(ZR_HPDWIZ_target_step* step, MT_dialog_p dialog) {
  // Every call rewrites all four target fields from the group. Then, for a driver only, it sets
  // the method radio and, when the pedal defines the angle, replaces the plan-view text with the
  // occ group's. A passenger's hidden plan-view field keeps target 3's text.
  ZR_HPDWIZ_app* app = targetAppOf(step);
  ZR_HPDWIZ_occ_group* occ = app->askOccGroup();
  int method = 0;
  occ->askOption(ZR_HPDWIZ_OCC_POSITION_METHOD, &method);
  const std::vector<std::string> texts = targetTexts(targetGroupOf(step));
  for (int target = 0; target < 4; ++target) mtAskItem(dialog, kTargetBackAngle + target)->text = texts[target];
  if (seatPositionOf(app) == ZR_HPDWIZ_DRIVER) {
    mtAskItem(dialog, kPositionMethod)->ivalue = method;
    if (pvFromPedal(app) == 1) {
      mtChangeItemSensitivity(dialog, kPlanViewAngle, false);
      char text[133];
      double value = 0.0;
      occ->askParamStr(ZR_HPDWIZ_OCC_PV_ANGLE, text, &value);
      mtAskItem(dialog, kPlanViewAngle)->text = text;
    }
  }
}

// Runs the check at most twice: first silently on the stored values, then again after reshowing
// when that check replaced the back angle. Next and Update then follow the values the fields now
// show.
void refreshItems(ZR_HPDWIZ_target_step* step, MT_dialog_p dialog) {
  ZR_HPDWIZ_app* app = targetAppOf(step);
  ZR_HPDWIZ_target_group* group = targetGroupOf(step);
  showTargets(step, dialog);
  const std::vector<std::string> shown = targetTexts(group);
  bool valid = step->CheckInput(false);
  // The check took the standard back angle the user chose in place of the
  // typed one: the field shows it at once, so that no later store of the
  // fields puts the declined angle back, and the step is checked with it.
  if (targetTexts(group) != shown) {
    showTargets(step, dialog);
    valid = step->CheckInput(false);
  }
  // Update needs a writable model (a packaging run, or an existing rule) and valid targets; Next
  // needs only valid targets.
  bool writable = app->askFromSAE() || ZR_HPDWIZ_rule_exists(app);
  mtChangeItemSensitivity(dialog, kTargetUpdate, writable && valid);
  WIZ_change_next_sensitivity(dialog, valid);
}

// The loop writes only back angle, lumbar and cushion. The plan-view angle is handled below
// because its field may show the shoe group's angle in place of the target's.
void storeItems(ZR_HPDWIZ_target_step* step, MT_dialog_p dialog) {
  ZR_HPDWIZ_target_group* group = targetGroupOf(step);
  for (int target = 0; target < 3; ++target)
    group->setTargetValueStr(target, mtAskItem(dialog, kTargetBackAngle + target)->text.c_str());
  // The plan-view angle the pedal defines is the shoe group's own.
  ZR_HPDWIZ_app* app = targetAppOf(step);
  if (pvFromPedal(app) == 0) {
    // When the target group owns the angle, the typed text goes to both the target group and the
    // occ group, so the two hold the same angle.
    const char* pv = mtAskItem(dialog, kPlanViewAngle)->text.c_str();
    group->setTargetValueStr(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, pv);
    app->askOccGroup()->setParamStr(ZR_HPDWIZ_OCC_PV_ANGLE, pv);
  }
}

// Fires on each change to one of the four text fields. All fields are stored, the check reports
// its messages and may replace the back angle, then refreshItems reshows the fields and rechecks
// silently to set Update and Next.
void valueCallback(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_target_step*>(client);
  storeItems(step, dialog);
  step->CheckInput(true);
  refreshItems(step, dialog);
}

// Writes the radio's choice straight to the occ group, with no check and no refresh of the other
// fields.
void methodCallback(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_target_step*>(client);
  targetAppOf(step)->askOccGroup()->setOption(ZR_HPDWIZ_OCC_POSITION_METHOD, mtAskItem(dialog, item)->ivalue);
}

// Refreshes before the dialog is shown so that the fields, Update and Next match the stored
// values, then records the dialog with the app.
void openTarget(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_target_step*>(client);
  refreshItems(step, dialog);
  ZR_HPDWIZ_app* app = targetAppOf(step);
  app->setCurrentDialogData(dialog);
  mtPromptArea(seatPositionOf(app) == ZR_HPDWIZ_PASSENGER ? "Define target values"
                                                          : "Define target values and position method");
}

// In a context call the fields are not stored and the group keeps its values. In every case the
// group is marked ready, so the next onNext runs its apply.
void closeTarget(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_target_step*>(client);
  if (!targetAppOf(step)->AskIsContextCall()) storeItems(step, data->dialog);
  DISP_refresh();
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

// Builds the items, runs the dialog, then acts on its result. The illustration button shows the
// driver's or the passenger's picture. Next or Update updates the model only when a rule exists
// and the check with messages passes. The result is returned unchanged either way.
int ZR_HPDWIZ_target_step::uiMain() {
  ZR_HPDWIZ_app* app = targetAppOf(this);
  const bool driver = seatPositionOf(app) == ZR_HPDWIZ_DRIVER;
  MT_item_s items[kTargetItemCount];
  addMtLabel(items, kTargetIntro,
             driver ? "This step allows you to define the target values and the position method."
                    : "This step allows you to define the target values. ");
  items[kTargetIntro].intro = true;
  tessun::setSeparator(items[kTargetSeparator]);
  tessun::setTextField(items[kTargetBackAngle], "Target Back Angle (A40)", "22.00000");
  tessun::setTextField(items[kLumbar], "Target Lumbar Support (L81)", "5.000000");
  tessun::setTextField(items[kCushionAngle], "Target Cushion Angle (A27)", "12.00000");
  tessun::setTextField(items[kPlanViewAngle], "Plan View Angle (PVA)", "0.000000");
  tessun::setChoice(items[kPositionMethod], MT_RADIO_BOX, "Position Method",
                    {"By Pedal Geometry or Pedal Plane Angle", "By Reverse Engineering from SgRP position"}, 0);
  // The plan-view angle and the position method are a driver's only.
  items[kPlanViewAngle].visible = driver;
  items[kPositionMethod].visible = driver;
  tessun::setBeginGroup(items[kGroupBegin], 1);
  tessun::setBeginGroup(items[kTargetButtonRowBegin], 2);
  tessun::setButton(items[kTargetUpdate], "Update");
  items[kTargetUpdate].bitmap = "update_arrow_blue";
  tessun::setButton(items[kIllustration], "Illustration >>");
  tessun::setEndGroup(items[kTargetButtonRowEnd]);
  tessun::setEndGroup(items[kGroupEnd]);
  // The four target fields, kTargetBackAngle to kPlanViewAngle inclusive, share valueCallback; the
  // method radio has its own.
  for (int item = kTargetBackAngle; item <= kPlanViewAngle; ++item) {
    items[item].valueChanged = valueCallback;
    items[item].valueClient = this;
  }
  items[kPositionMethod].valueChanged = methodCallback;
  items[kPositionMethod].valueClient = this;

  int result = tessun::runStepDialog(this, items, kTargetItemCount, openTarget, closeTarget, this);
  // Item results come back shifted by the offset: with offset o, Update returns o + 9 and
  // Illustration o + 10.
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kIllustration) {
    char bitmap[64];
    std::snprintf(bitmap, sizeof bitmap, "%s",
                  driver ? "illu_hpd_target_driver.bmp" : "illu_hpd_target_passenger.bmp");
    ZR_UTIL_show_illustration(bitmap);
  } else if (result == MT_NEXT || result == offset + kTargetUpdate) {
    if (ZR_HPDWIZ_rule_exists(app) && CheckInput(true)) app->UpdateModel();
  }
  return result;
}

// The inputs come from the groups, not the dialog, so fields not yet stored are not checked. The
// back angle is replaced after the check, so the returned result is for the typed angle.
bool ZR_HPDWIZ_target_step::CheckInput(bool report) {
  ZR_HPDWIZ_target_check_s in;
  ZR_HPDWIZ_ask_target_check_inputs(targetAppOf(this), &in);
  bool useStandardBackAngle = false;
  bool valid = ZR_HPD_check_target_values(in.seatPosition, in.vehicleClass, in.seatHeight, in.upperLeg, in.lowerLeg,
                                          in.legType, in.backAngle, &useStandardBackAngle, in.lumbarSupport,
                                          in.cushionAngle, in.pvAngle, report);
  // The user chose the standard back angle; the step stays invalid until
  // its next check.
  if (useStandardBackAngle) targetGroupOf(this)->setTargetValue(ZR_HPDWIZ_TARGET_BACK_ANGLE, 22.0);
  mtClearStatusArea();
  setResult(valid);
  return valid;
}

}  // namespace Corvane

void ZR_HPDWIZ_ask_target_check_inputs(Corvane::ZR_HPDWIZ_app* app, ZR_HPDWIZ_target_check_s* in) {
  using namespace Corvane;
  ZR_HPDWIZ_init_group* type = app->askInitGroup();
  ZR_HPDWIZ_target_group* targets = app->askTargetGroup();
  type->askSeatPosition(&in->seatPosition);
  type->askVehicleClass(&in->vehicleClass);
  type->askLegType(&in->legType);
  type->askLegLength(ZR_HPDWIZ_UPPER_LEG, &in->upperLeg);
  type->askLegLength(ZR_HPDWIZ_LOWER_LEG, &in->lowerLeg);
  // Class 0 gives 325 mm and any other class 425 mm, converted by fromMillimetres before the
  // check.
  in->seatHeight = tessun::fromMillimetres(in->vehicleClass == 0 ? kClassASeatHeightMm : kClassBSeatHeightMm);
  targets->askTargetValue(ZR_HPDWIZ_TARGET_BACK_ANGLE, &in->backAngle);
  targets->askTargetValue(ZR_HPDWIZ_TARGET_LUMBAR, &in->lumbarSupport);
  targets->askTargetValue(ZR_HPDWIZ_TARGET_CUSHION_ANGLE, &in->cushionAngle);
  targets->askTargetValue(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, &in->pvAngle);
  // Overrides the target's plan-view angle read just above with the occ group's angle when the
  // pedal defines it.
  if (pvFromPedal(app) == 1) app->askOccGroup()->askParam(ZR_HPDWIZ_OCC_PV_ANGLE, &in->pvAngle);
}
