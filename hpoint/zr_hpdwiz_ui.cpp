// The H-point design tool's entry points and launch, its tree of groups and
// steps, the initialisation of a new or edited run, the wizard loop with the
// navigator's spreadsheet actions, navigation, the finish check and finish.
#include "hpoint/zr_hpdwiz_app.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/hpd_record.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_defaults.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpd_spreadsheet.h"
#include "hpoint/zr_hpdwiz_display.h"
#include "hpoint/zr_hpdwiz_hand_off.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_occ_steps.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_shoe_steps.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "hpoint/zr_hpdwiz_welcome.h"

namespace {

// The name under which the launch policy is declared.
constexpr const char* kUiSourceName = "zr_hpdwiz_ui";

// The H-point design run: a mark visible in edit mode (a run from the
// occupant packaging wizard is an edit) that leaves the launch when it
// cannot be set; a cancelled edit is undone too; the mark's end also
// follows a reported failure; the event loop follows every create launch.
const tessun::LaunchPolicy& kLaunch =
    tessun::declareLaunch(kUiSourceName, "H-Point Design Tool", [](tessun::LaunchPolicy& p) {
      p.helpContext = "DSN_zr_H_point_design_tool";
      p.endMarkAfterFailure = true;
    });

// Filled through the address handed over in kHooks; ZR_HPDWIZ_ask_current_app casts it to the
// H-point app without checking its type.
Corvane::ZR_WIZ_app* currentApp = nullptr;
// Each entry point sets this before launching, and only ZR_HPDWIZ_edit_from_sae sets it true.
// InitRun copies it into the app and passes it to the rule reads, as RestoreRefusedShoe also does.
bool fromPackaging = false;
// Shared storage for the run's selection, handed out by address through ZR_HPDWIZ_ask_selection.
SEL_selection_s selectionRecord;

// Creation and deletion walk this same list of 22 keys, so every expression CreateStepExpressions
// makes has a matching delete.
const char* const kStepExpressionKeys[] = {
    "Hpd_app",     "Welcome",          "Init",          "Target",          "Pre_Sgrp",   "Occ_group",
    "Occ_pedal",   "Occ_floor",        "Occ_lock",      "Rtsh_group",      "Rtsh_heel",  "Rtsh_floor",
    "Rtsh_2nd_group", "Rtsh_2nd_option", "Rtsh_2nd_heel", "Rtsh_2nd_floor", "Ltsh_group", "Ltsh_option",
    "Ltsh_heel",   "Ltsh_floor",       "SgRP",          "Report"};

}  // namespace

Corvane::ZR_HPDWIZ_app* ZR_HPDWIZ_ask_current_app() { return static_cast<Corvane::ZR_HPDWIZ_app*>(currentApp); }
bool ZR_HPDWIZ_ask_from_packaging() { return fromPackaging; }
SEL_selection_s* ZR_HPDWIZ_ask_selection() { return &selectionRecord; }

namespace Corvane {

namespace {

// The values that steer navigation and the finish check.
struct Steering {
  int P = 0;  // seating position: 0 driver, 1 passenger
  int M = 0;  // position method of the accelerator shoe
  int L = 0;  // position the left shoe
  int C = 0;  // keep the right shoe's orientation for the left shoe
  int A = 0;  // add the second right shoe
  bool S = false;  // a second right leg is available
  int D = 0;  // display mode: 0 three-dimensional, 1 two-dimensional
};

// Reads the options by raw index: occ option 0, left shoe options 2 and 3, and second shoe option
// 4. The result is a snapshot taken at the call; onNext takes it before the group's apply, so Next
// follows the values as they stood. The display reference is read and dropped.
Steering steering(ZR_HPDWIZ_app* app) {
  Steering s;
  app->askInitGroup()->askSeatPosition(&s.P);
  app->askOccGroup()->askOption(0, &s.M);
  app->askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP)->askOption(2, &s.L);
  app->askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP)->askOption(3, &s.C);
  app->askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP)->askOption(4, &s.A);
  s.S = app->IsSecondRightLegAvailable();
  int reference = 0;
  app->AskDisplayMode(&s.D, &reference);
  return s;
}

// Groups and steps are addressed by index; the wizard shows the step at that place again or newly.
void moveTo(ZR_HPDWIZ_app* app, int group, int step) { app->setCurrentStepAt(group, step); }

// Starts empty, so a rule the app cannot name gives an empty string.
std::string ruleName(ZR_HPDWIZ_app* app) {
  char name[133] = "";
  app->askRuleName(name);
  return name;
}

// Creates or replaces the instance's "Invoke_UI?" parameter.
void setInvokeUi(ZR_HPDWIZ_app* app, bool invoke) {
  // The parent path is root:<rule>:, so rule hpd1 gives root:hpd1:. Any nonzero host code is
  // raised as an error.
  char parent[200];
  std::snprintf(parent, sizeof parent, "root:%s:", ruleName(app).c_str());
  if (int rc = ZR_RL_create_rule(parent, "Invoke_UI?", "Boolean Parameter Modifiable", invoke ? "True" : "False"))
    ERROR_raise(rc);
}

// The default gives four decimals, so 22.0 becomes 22.0000; "%f" gives six, as in 0.000000.
std::string text(double value, const char* format = "%.4f") {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

// ---------------------------------------------------------------------------
// Initialisation

void ZR_HPDWIZ_app::ClearGroupValues() {
  // Writes the same zero text into every string slot: 2 leg lengths, 4 targets, 8 occ parameters,
  // 7 for each of the three shoe groups and 6 for both SgRP groups. Point tags are cleared and the
  // SgRP type set to 1. InitRun calls this before SetDefaultValues, so any slot the defaults do
  // not write stays zero.
  std::string zero = text(0.0, "%f");
  for (int i = 0; i < 2; ++i) askInitGroup()->setLegLengthStr(i, zero.c_str());
  for (int i = 0; i < 4; ++i) askTargetGroup()->setTargetValueStr(i, zero.c_str());
  for (int i = 0; i < 8; ++i) askOccGroup()->setParamStr(i, zero.c_str());
  askOccGroup()->set_AHP_Point_tag(NULL_TAG);
  for (int g : {ZR_HPDWIZ_RIGHT_SHOE_GROUP, ZR_HPDWIZ_SECOND_SHOE_GROUP, ZR_HPDWIZ_LEFT_SHOE_GROUP}) {
    for (int i = 0; i < 7; ++i) askShoeGroup(g)->setParamStr(i, zero.c_str());
    askShoeGroup(g)->set_shoe_FRP_Point_tag(NULL_TAG);
  }
  for (int g : {ZR_HPDWIZ_PRE_SGRP_GROUP, ZR_HPDWIZ_SGRP_GROUP}) {
    for (int i = 0; i < 6; ++i) askSgrpGroup(g)->setParamStr(i, zero.c_str());
    askSgrpGroup(g)->setSelectSgrpType(1);
    askSgrpGroup(g)->set_SGRP_Point_tag(NULL_TAG);
  }
  setUpdateModelStatus(true);
}

void ZR_HPDWIZ_app::SetDefaultValues() {
  // Defaults are read for the vehicle class the init group holds at this point, before
  // d.vehicle_class is written.
  int vehicleClass = 0;
  askInitGroup()->askVehicleClass(&vehicleClass);
  ZR_HPD_default_values_s d;
  ZR_HPD_read_default_values(&d, vehicleClass);
  askInitGroup()->setSeatPosition(d.seating_position);
  askInitGroup()->setVehicleClass(d.vehicle_class);
  askInitGroup()->setMaleFemaleRatio(d.male_female_ratio);
  askInitGroup()->setLegType(d.leg_length_type);

  // Both SgRP groups take the same point (parameters 1 to 3) and seat height (4); parameters 0 and
  // 5 keep their cleared zero.
  ZR_HPDWIZ_sgrp_group* pre = askSgrpGroup(ZR_HPDWIZ_PRE_SGRP_GROUP);
  pre->setParamStr(1, text(d.sgrp_x).c_str());
  pre->setParamStr(2, text(d.sgrp_y).c_str());
  pre->setParamStr(3, text(d.sgrp_z).c_str());
  pre->setParamStr(4, text(d.seat_height).c_str());
  pre->setSelectSgrpType(1);

  askTargetGroup()->setTargetValueStr(0, text(d.back_angle).c_str());
  askTargetGroup()->setTargetValueStr(1, text(d.lumbar_support).c_str());
  askTargetGroup()->setTargetValueStr(2, text(d.cushion_angle).c_str());
  askTargetGroup()->setTargetValueStr(3, text(d.pv_angle).c_str());

  ZR_HPDWIZ_occ_group* occ = askOccGroup();
  occ->setOption(0, d.occ_position_method);
  occ->setOption(4, 3);
  occ->setOption(2, 2);
  occ->setParamStr(3, text(d.heel_y).c_str());
  occ->setParamStr(4, text(d.heel_x).c_str());
  occ->setParamStr(5, text(d.heel_z).c_str());
  // The adjust variable is the x distance from heel to SgRP: sgrp_x 1000 and heel_x 200 give
  // 800.0000.
  occ->setAdjustVariable(text(d.sgrp_x - d.heel_x).c_str());
  occ->setVariableKind(1);
  // The shoe angle follows the seat height: 77 - 0.08 mm^-1 x H30.
  double k = tessun::isInchPart() ? 0.08 * 25.4 : 0.08;
  // In a millimetre part, seat height 250 gives 77 - 0.08 x 250 = 57.0000. In an inch part k is
  // 2.032, so 10 gives 56.6800.
  occ->setParamStr(0, text(77.0 - k * d.seat_height).c_str());

  ZR_HPDWIZ_shoe_group* right = askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP);
  right->setParamStr(2, text(d.heel_x).c_str());
  right->setParamStr(3, text(d.heel_y).c_str());
  right->setParamStr(4, text(d.heel_z).c_str());
  right->setOption(1, 2);
  askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP)->setOption(1, 2);
  // Left shoe option 2 is what steering reads as L. At 0, a new run does not position the left
  // shoe, so its heel and floor steps are left out of the finish check.
  askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP)->setOption(2, 0);
  askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP)->setOption(1, 2);

  ZR_HPDWIZ_sgrp_group* sgrp = askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP);
  sgrp->setParamStr(1, text(d.sgrp_x).c_str());
  sgrp->setParamStr(2, text(d.sgrp_y).c_str());
  sgrp->setParamStr(3, text(d.sgrp_z).c_str());
  sgrp->setParamStr(4, text(d.seat_height).c_str());
  sgrp->setSelectSgrpType(1);
  // Moving along is set only on the final SgRP group.
  sgrp->setMoveAlong(1);
}

// Every group is cleared and reset first, so both a create and an edit start from defaults. A
// create then names a new rule and a default vehicle coordinate system; an edit reads the
// instance's values over the defaults. An edit whose object has no knowledge link or instance
// keeps the defaults but still counts as an edit.
void ZR_HPDWIZ_app::InitRun(int mode, tag_t object) {
  SetIsContextCall(false);
  setFromSAE(fromPackaging);
  ClearGroupValues();
  SetDefaultValues();
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  tag_t part = CONTEXT_ask_work_part();
  if (mode == 0) {
    char* name = nullptr;
    // When the host names no rule, hpd1 is used.
    if (int rc = CK_RL_auto_get_next_rule_name("hpd", &name)) ERROR_raise(rc);
    setRuleName(name ? name : "hpd1");
    SM_free(name);
    // A failed default coordinate system raises before anything is set; on success, origin and
    // matrix replace the identity set above.
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &type)) ERROR_raise(rc);
    setVehicleCsys(origin, matrix);
    setEdit(false);
  } else {
    tag_t klink = NULL_TAG, instance = NULL_TAG;
    if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
    if (klink)
      if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
    if (klink && instance) {
      // The vehicle coordinate system is set only when the read succeeds; otherwise setVehicleCsys
      // is not called.
      if (ZR_get_csys(part, origin, matrix, &type) == 0) setVehicleCsys(origin, matrix);
      // Held so that a host error while the values are read releases them.
      char* found = nullptr;
      if (int rc = KBL_ask_instance_name(instance, &found)) ERROR_raise(rc);
      tessun::HostString name(found);
      found = nullptr;
      if (int rc = ZR_ask_rule_string(name.get(), &found)) ERROR_raise(rc);
      tessun::HostString rule(found);
      setRuleName(rule ? rule.get() : "");
      ZR_HPD_values_ptr record = ZR_HPD_new_values();
      ZR_HPD_read_rule_values(fromPackaging, rule ? rule.get() : "", record.get());
      SetValuesFromRecord(record.get());
      // Only an edit from the tool itself marks the instance to invoke the interface; onFinish
      // writes it back to False.
      if (!fromPackaging) setInvokeUi(this, true);
    }
    setEdit(true);
  }
  // Step status and results both receive this flag: true for an edit, false for a create.
  bool edit = mode != 0;
  initAllStepStatus(edit);
  initAllStepResult(edit);
  SetAssociatedUpdateFlag(false);
}

// The first key the host refuses raises its code and stops the loop; keys before it already have
// their expressions.
void ZR_HPDWIZ_app::CreateStepExpressions() {
  std::string rule = ruleName(this);
  for (const char* key : kStepExpressionKeys) {
    tag_t tag = NULL_TAG;
    // A step without its expression cannot be shown: the run stops.
    if (int rc = ZR_create_step_exp(rule.c_str(), key, true, &tag)) ERROR_raise(rc);
  }
}

void ZR_HPDWIZ_app::DeleteStepExpressions() {
  std::string rule = ruleName(this);
  // Every key is tried; a step expression that stays would be saved with
  // the part, so the first failure is the run's.
  int failure = 0;
  for (const char* key : kStepExpressionKeys)
    if (int rc = ZR_delete_step_exp(rule.c_str(), key); rc != 0 && failure == 0) failure = rc;
  // The status area is cleared before the first failure, if any, is raised.
  mtClearStatusArea();
  if (failure != 0) ERROR_raise(failure);
}

// ---------------------------------------------------------------------------
// The wizard loop and navigation

void ZR_HPDWIZ_app::SetStepBanner() {
  // Only the occ group and the three shoe groups have step banners, each bounded by its step
  // count. For any other step, or an index out of range, bannerIcon is left as it was. Example:
  // the second right shoe's step 1 shows hpd_shoe_heel_bc.bmp.
  WIZARD_step* step = getCurrentStep();
  if (!step) return;
  int g = step->askGroup()->askIndex(), s = step->askIndex();
  static const char* const occ[] = {"hpd_occ_pedal_bc.bmp", "hpd_occ_heel_bc.bmp", "hpd_occ_lock_bc.bmp"};
  static const char* const right[] = {"hpd_shoe_heel_bc.bmp", "hpd_shoe_floor_bc.bmp"};
  static const char* const second[] = {"hpd_shoe_2nd_bc.bmp", "hpd_shoe_heel_bc.bmp", "hpd_shoe_floor_bc.bmp"};
  static const char* const left[] = {"hpd_shoe_option_bc.bmp", "hpd_shoe_heel_bc.bmp", "hpd_shoe_floor_bc.bmp"};
  const char* banner = nullptr;
  if (g == ZR_HPDWIZ_OCC_GROUP && s >= 0 && s < 3) banner = occ[s];
  else if (g == ZR_HPDWIZ_RIGHT_SHOE_GROUP && s >= 0 && s < 2) banner = right[s];
  else if (g == ZR_HPDWIZ_SECOND_SHOE_GROUP && s >= 0 && s < 3) banner = second[s];
  else if (g == ZR_HPDWIZ_LEFT_SHOE_GROUP && s >= 0 && s < 3) banner = left[s];
  if (banner) askDialogDefinition()->bannerIcon = banner;
}

int ZR_HPDWIZ_app::doWizard() {
  static const LoopPolicy kLoop = {false, 160, 18, 160, 14, true, true};
  LoopHooks hooks;
  // The shoe groups show their step's banner; the others their own.
  hooks.setBanner = [this](WIZARD_step* step) {
    // SetStepBanner leaves the previous icon in place outside the occ to left shoe range. Those
    // groups, and any step that set no icon, take their group's own banner.
    WIZARD_dialog_definition_s* definition = askDialogDefinition();
    SetStepBanner();
    int g = step->askGroup()->askIndex();
    if (!definition->bannerIcon || g < ZR_HPDWIZ_OCC_GROUP || g > ZR_HPDWIZ_LEFT_SHOE_GROUP)
      definition->bannerIcon = step->askGroup()->askBannerIcon();
  };
  // The navigator's spreadsheet actions run inside the loop and show the
  // step again.
  hooks.afterDialog = [this](int rc) {
    // Each dialog result starts a fresh non-context call. Export and import are handled here and
    // answer 0 in place of their code; import adjusts the steps only when its dialog ends with
    // MT_FINISH. Any other code passes through.
    SetIsContextCall(false);
    if (rc == ZR_HPDWIZ_EXPORT_RESULT) {
      ZR_HPD_spreadsheet_dialog(this, false);
      return 0;
    }
    if (rc == ZR_HPDWIZ_IMPORT_RESULT) {
      if (ZR_HPD_spreadsheet_dialog(this, true) == MT_FINISH) AdjustStepAfterImport();
      return 0;
    }
    return rc;
  };
  // The instance is written by the model update before the finish closes
  // the run.
  hooks.readyToFinish = [this](WIZARD_step*) { return CheckFinishInput() == 0 && UpdateModel() == 0; };
  return runStepLoop(kLoop, hooks);
}

namespace {

// The step Next leads to from `from` under the values `v`; null where the
// road ends (the report, and steps past a group's last).
WIZARD_step* nextStepOf(ZR_HPDWIZ_app* app, const Steering& v, WIZARD_step* from) {
  // Example: a driver with method 0 and display 0 goes Target, occ 0, occ 1, left shoe 0, then,
  // with the left shoe not positioned, SgRP and report. A passenger goes Target, pre-SgRP, right
  // shoe 0 and 1, then the second right shoe when that leg exists.
  const int g = from->askGroup()->askIndex(), s = from->askIndex();
  auto at = [app](int group, int step) -> WIZARD_step* { return app->askStep(group, step); };
  auto afterRightShoes = [&] { return v.D == 0 ? at(ZR_HPDWIZ_LEFT_SHOE_GROUP, 0) : at(ZR_HPDWIZ_SGRP_GROUP, 0); };
  auto afterLeftShoe = [&] {
    return v.P == 0 && v.M == 0 ? at(ZR_HPDWIZ_SGRP_GROUP, 0) : at(ZR_HPDWIZ_DISPLAY_GROUP, 0);
  };
  switch (g) {
    case ZR_HPDWIZ_WELCOME_GROUP: return at(ZR_HPDWIZ_INIT_GROUP, 0);
    case ZR_HPDWIZ_INIT_GROUP: return at(ZR_HPDWIZ_TARGET_GROUP, 0);
    case ZR_HPDWIZ_TARGET_GROUP:
      return v.P == 0 && v.M == 0 ? at(ZR_HPDWIZ_OCC_GROUP, 0) : at(ZR_HPDWIZ_PRE_SGRP_GROUP, 0);
    // A driver reaching the pre-SgRP group uses the other position method and goes on to the occ
    // lock step, index 2.
    case ZR_HPDWIZ_PRE_SGRP_GROUP: return v.P == 1 ? at(ZR_HPDWIZ_RIGHT_SHOE_GROUP, 0) : at(ZR_HPDWIZ_OCC_GROUP, 2);
    // Occ steps 1 and 2 both lead past the right shoes.
    case ZR_HPDWIZ_OCC_GROUP: return s == 0 ? at(ZR_HPDWIZ_OCC_GROUP, 1) : afterRightShoes();
    case ZR_HPDWIZ_RIGHT_SHOE_GROUP:
      if (s == 0) return at(ZR_HPDWIZ_RIGHT_SHOE_GROUP, 1);
      if (s == 1) return v.S ? at(ZR_HPDWIZ_SECOND_SHOE_GROUP, 0) : afterRightShoes();
      return nullptr;
    case ZR_HPDWIZ_SECOND_SHOE_GROUP:
      if (s == 0) return v.A != 0 ? at(ZR_HPDWIZ_SECOND_SHOE_GROUP, 1) : afterRightShoes();
      if (s == 1) return at(ZR_HPDWIZ_SECOND_SHOE_GROUP, 2);
      if (s == 2) return afterRightShoes();
      return nullptr;
    case ZR_HPDWIZ_LEFT_SHOE_GROUP:
      // The left shoe's heel and floor steps are visited only when it is positioned and does not
      // copy the right shoe's orientation.
      if (s == 0) return v.L == 1 && v.C == 0 ? at(ZR_HPDWIZ_LEFT_SHOE_GROUP, 1) : afterLeftShoe();
      if (s == 1) return at(ZR_HPDWIZ_LEFT_SHOE_GROUP, 2);
      return afterLeftShoe();
    case ZR_HPDWIZ_SGRP_GROUP: return at(ZR_HPDWIZ_DISPLAY_GROUP, 0);
    default: return nullptr;
  }
}

}  // namespace

// Takes a fresh snapshot on each call, unlike onNext, which keeps the one from before apply.
WIZARD_step* ZR_HPDWIZ_app::stepAfter(WIZARD_step* step) { return nextStepOf(this, steering(this), step); }

// Next moves as the values stood before the group's apply, and marks the
// step it comes to as done where that step has nothing left to ask: the
// lock step after the SgRP by reverse engineering, the heel step when the
// pedal gives the heel point.
void ZR_HPDWIZ_app::onNext() {
  // The snapshot and the step indices are taken before apply, which may change the options.
  Steering v = steering(this);
  WIZARD_step* current = getCurrentStep();
  WIZARD_step_group* group = current->askGroup();
  int g = group->askIndex(), s = current->askIndex();
  if (group->askReadyForApply()) group->apply();
  auto* step = dynamic_cast<ZR_WIZ_design_step*>(current);
  // A step that is not a design step, a failed check or a refused model update keeps the wizard on
  // the same step by moving to it again.
  if (!step || !step->askResult() || !askUpdateModelStatus()) {
    moveTo(this, g, s);
    return;
  }
  // The lock step is marked done only when the pre-SgRP group is passed by a non-passenger with
  // method 1.
  if (g == ZR_HPDWIZ_PRE_SGRP_GROUP && v.P != 1 && v.M == 1) askStep(ZR_HPDWIZ_OCC_GROUP, 2)->setStatus(true);
  if (g == ZR_HPDWIZ_OCC_GROUP && s == 0) {
    int usePedal = 0;
    askOccGroup()->askOption(1, &usePedal);
    // Occ option 1 at 1 means the pedal gives the heel point, so the heel step is marked done.
    if (usePedal == 1) askStep(ZR_HPDWIZ_OCC_GROUP, 1)->setStatus(true);
  }
  // Where nextStepOf gives null, the wizard stays where it is.
  if (WIZARD_step* next = nextStepOf(this, v, current)) setCurrentStep(next);
}

// Mirrors nextStepOf with the current snapshot. Example: a passenger on left shoe step 0 with a
// second right leg and A at 0 goes back to the second shoe's step 0; with A set, to its step 2.
void ZR_HPDWIZ_app::onBack() {
  Steering v = steering(this);
  WIZARD_step* current = getCurrentStep();
  int g = current->askGroup()->askIndex(), s = current->askIndex();
  auto previousRightShoe = [&] {
    if (v.P == 1) {
      if (v.S) moveTo(this, ZR_HPDWIZ_SECOND_SHOE_GROUP, v.A != 0 ? 2 : 0);
      else moveTo(this, ZR_HPDWIZ_RIGHT_SHOE_GROUP, 1);
    } else {
      moveTo(this, ZR_HPDWIZ_OCC_GROUP, v.M != 0 ? 2 : 1);
    }
  };
  auto previousLeftTarget = [&] {
    // With a three-dimensional display, Back goes to left shoe step 0 when that shoe is not
    // positioned on its own, otherwise to its floor step 2.
    if (v.D == 0) moveTo(this, ZR_HPDWIZ_LEFT_SHOE_GROUP, (v.L != 1 || v.C == 1) ? 0 : 2);
    else previousRightShoe();
  };
  switch (g) {
    case ZR_HPDWIZ_WELCOME_GROUP:
    // Back from the welcome step stays on it.
    case ZR_HPDWIZ_INIT_GROUP: moveTo(this, ZR_HPDWIZ_WELCOME_GROUP, 0); break;
    case ZR_HPDWIZ_TARGET_GROUP: moveTo(this, ZR_HPDWIZ_INIT_GROUP, 0); break;
    case ZR_HPDWIZ_PRE_SGRP_GROUP: moveTo(this, ZR_HPDWIZ_TARGET_GROUP, 0); break;
    case ZR_HPDWIZ_OCC_GROUP:
      if (s == 0) moveTo(this, ZR_HPDWIZ_TARGET_GROUP, 0);
      else if (s == 1) moveTo(this, (v.P == 0 && v.M == 0) ? ZR_HPDWIZ_OCC_GROUP : ZR_HPDWIZ_PRE_SGRP_GROUP, 0);
      else moveTo(this, ZR_HPDWIZ_PRE_SGRP_GROUP, 0);
      break;
    case ZR_HPDWIZ_RIGHT_SHOE_GROUP:
      if (s == 0) moveTo(this, ZR_HPDWIZ_PRE_SGRP_GROUP, 0);
      else if (s == 1) moveTo(this, ZR_HPDWIZ_RIGHT_SHOE_GROUP, 0);
      break;
    case ZR_HPDWIZ_SECOND_SHOE_GROUP:
      if (s == 0) moveTo(this, ZR_HPDWIZ_RIGHT_SHOE_GROUP, 1);
      else if (s == 1) moveTo(this, ZR_HPDWIZ_SECOND_SHOE_GROUP, 0);
      else if (s == 2) moveTo(this, ZR_HPDWIZ_SECOND_SHOE_GROUP, 1);
      break;
    case ZR_HPDWIZ_LEFT_SHOE_GROUP:
      if (s == 0) previousRightShoe();
      else if (s == 1) moveTo(this, ZR_HPDWIZ_LEFT_SHOE_GROUP, 0);
      else moveTo(this, ZR_HPDWIZ_LEFT_SHOE_GROUP, 1);
      break;
    case ZR_HPDWIZ_SGRP_GROUP: previousLeftTarget(); break;
    case ZR_HPDWIZ_DISPLAY_GROUP:
      if (v.P == 0 && v.M == 0) moveTo(this, ZR_HPDWIZ_SGRP_GROUP, 0);
      else previousLeftTarget();
      break;
    default: break;
  }
}

// Quitting needs no action here.
void ZR_HPDWIZ_app::onQuit(bool) {}

// The model update writes every shoe group, on every road; a shoe step off
// the road that refuses what it holds (a heel typed out of reach, then the
// display turned to two dimensions) gives its group back the shoe the
// instance holds, as the last update wrote it, so that the finish never
// writes the refused value. Before the first write: the record's initial
// shoe.
void ZR_HPDWIZ_app::RestoreRefusedShoe(int group, ZR_WIZ_design_step* step) {
  // Only heel and floor steps are checked, silently; any other step counts as holding its values
  // and is left alone.
  bool holds = true;
  if (auto* p = dynamic_cast<ZR_HPDWIZ_shoe_heel_step*>(step)) holds = p->CheckInput(false);
  else if (auto* p = dynamic_cast<ZR_HPDWIZ_shoe_floor_step*>(step)) holds = p->CheckInput(false);
  if (holds) return;
  ZR_HPD_values_ptr record = ZR_HPD_new_values();
  char rule[133] = "";
  askRuleName(rule);
  // With no rule yet, or when its values cannot be read, a fresh record is used, giving the
  // initial shoe.
  if (!ZR_HPDWIZ_rule_exists(this) || ZR_HPD_read_rule_values(fromPackaging, rule, record.get()) != 0)
    record = ZR_HPD_new_values();
  RestoreShoeValues(group, record.get());
}

int ZR_HPDWIZ_app::CheckFinishInput() {
  // Builds the steps to check in order. First come type and targets, then the occ or right shoe
  // steps by position and method, then the second right and left shoes' heel and floor when
  // chosen, then the road's SgRP step. Option steps, the welcome and the report are not checked
  // here.
  Steering v = steering(this);
  std::vector<std::pair<int, int>> order = {{ZR_HPDWIZ_INIT_GROUP, 0}, {ZR_HPDWIZ_TARGET_GROUP, 0}};
  if (v.P == 0 && v.M == 0) {
    order.push_back({ZR_HPDWIZ_OCC_GROUP, 0});
    order.push_back({ZR_HPDWIZ_OCC_GROUP, 1});
  } else if (v.P == 0) {
    order.push_back({ZR_HPDWIZ_OCC_GROUP, 2});
  } else {
    order.push_back({ZR_HPDWIZ_RIGHT_SHOE_GROUP, 0});
    order.push_back({ZR_HPDWIZ_RIGHT_SHOE_GROUP, 1});
  }
  if (v.A == 1) {
    order.push_back({ZR_HPDWIZ_SECOND_SHOE_GROUP, 1});
    order.push_back({ZR_HPDWIZ_SECOND_SHOE_GROUP, 2});
  }
  if (v.L == 1) {
    order.push_back({ZR_HPDWIZ_LEFT_SHOE_GROUP, 1});
    order.push_back({ZR_HPDWIZ_LEFT_SHOE_GROUP, 2});
  }
  order.push_back(v.P == 0 && v.M == 0 ? std::make_pair(static_cast<int>(ZR_HPDWIZ_SGRP_GROUP), 0)
                                       : std::make_pair(static_cast<int>(ZR_HPDWIZ_PRE_SGRP_GROUP), 0));
  // A step the user's choices no longer lead through (a left shoe that now
  // copies the right one's orientation, a second right shoe or a left shoe
  // the display no longer shows) is not checked: the user is never taken to
  // a step the road does not show.
  const std::vector<WIZARD_step*> road =
      roadOf(this, [this, &v](WIZARD_step* from) { return nextStepOf(this, v, from); });
  // The first step that fails is shown and -1 returned, so readyToFinish refuses the finish and
  // the model is not updated.
  for (auto [g, s] : order) {
    ZR_WIZ_design_step* step = askStep(g, s);
    // Example: a passenger who added the second right shoe, in a part with no second right leg,
    // has those steps off the road. They are only restored, not checked.
    if (std::find(road.begin(), road.end(), step) == road.end()) {
      RestoreRefusedShoe(g, step);
      continue;
    }
    bool ok = true;
    // A step of none of these types counts as passed.
    if (auto* p = dynamic_cast<ZR_HPDWIZ_init_step*>(step)) ok = p->CheckInput(true);
    else if (auto* p = dynamic_cast<ZR_HPDWIZ_target_step*>(step)) ok = p->CheckInput(true);
    else if (auto* p = dynamic_cast<ZR_HPDWIZ_occ_pedal_step*>(step)) ok = p->CheckInput(true);
    else if (auto* p = dynamic_cast<ZR_HPDWIZ_occ_heel_step*>(step)) ok = p->CheckInput(true);
    else if (auto* p = dynamic_cast<ZR_HPDWIZ_occ_lock_step*>(step)) ok = p->CheckInput(true);
    else if (auto* p = dynamic_cast<ZR_HPDWIZ_shoe_heel_step*>(step)) ok = p->CheckInput(true);
    else if (auto* p = dynamic_cast<ZR_HPDWIZ_shoe_floor_step*>(step)) ok = p->CheckInput(true);
    else if (auto* p = dynamic_cast<ZR_HPDWIZ_sgrp_step*>(step)) ok = p->CheckInput(true);
    if (!ok) {
      moveTo(this, g, s);
      return -1;
    }
  }
  return 0;
}

// Marks the associated update, sets Invoke_UI? to False and hides all three legs.
void ZR_HPDWIZ_app::onFinish() {
  SetAssociatedUpdateFlag(true);
  setInvokeUi(this, false);
  for (int leg : {ZR_HPDWIZ_RIGHT_LEG, ZR_HPDWIZ_LEFT_LEG, ZR_HPDWIZ_SECOND_RIGHT_LEG}) ShowLeg(leg, 0);
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Tree, launch and entries

Corvane::ZR_HPDWIZ_app* ZR_HPDWIZ_build_tree() {
  using namespace Corvane;
  // Groups are added in table order, which gives their indices, welcome 0 through report 9; the
  // step rows name groups by these indices.
  ZR_HPDWIZ_app* app = ZR_HPDWIZ_appFactory::object("H-Point Design Tool", "H-Point Design Tool", "hpd_sc.bmp",
                                                    "wizard_hpd.bmp");
  static const tessun::TreeGroupRow groups[] = {
      {tessun::groupFactory<ZR_HPDWIZ_welcome_groupFactory>(), "Welcome", "hpd_sc.bmp", "hpd_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_init_groupFactory>(), "Type", "choose_options_sc.bmp", "hpd_init_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_target_groupFactory>(), "Targets & Options", "target_sc.bmp",
       "hpd_target_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_sgrp_groupFactory>(), "SgRP", "hpd_sgrp_sc.bmp", "hpd_sgrp_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_occ_groupFactory>(), "Accelerator Shoe", "hpd_occ_heel_sc.bmp",
       "hpd_occ_method_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_shoe_groupFactory>(), "Left Shoe", "hpd_shoe_heel_sc.bmp",
       "hpd_shoe_heel_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_shoe_groupFactory>(), "Second Right Shoe", "hpd_shoe_heel_sc.bmp",
       "hpd_shoe_heel_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_shoe_groupFactory>(), "Left Shoe", "hpd_shoe_heel_sc.bmp",
       "hpd_shoe_option_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_sgrp_groupFactory>(), "SgRP", "hpd_sgrp_sc.bmp", "hpd_sgrp_bc.bmp"},
      {tessun::groupFactory<ZR_HPDWIZ_display_groupFactory>(), "Report", "report_sc.bmp", "sw_step_report.bmp"},
  };
  // Sized to the ten group rows.
  WIZARD_step_group* made[10];
  for (int i = 0; i < 10; ++i) {
    made[i] = tessun::makeTreeGroup(app, groups[i]);
    app->addGroup(made[i]);
  }
  // Every step shows one line of introduction and an empty second line.
  static const char* const kSgrpIntro =
      "This step allows you to position the H-Point Design Tool on the SgRP curve or adjust the hip point(SgRP) "
      "location.";
  static const tessun::TreeStepRow steps[] = {
      {0, tessun::stepFactory<ZR_HPDWIZ_welcome_stepFactory>(), "WelcomeStep", "hpd_sc.bmp", 1,
       "Welcome to the H-Point Design Tool."},
      {1, tessun::stepFactory<ZR_HPDWIZ_init_stepFactory>(), "WelcomeStep", "choose_options_sc.bmp", 1,
       "This step allows you to choose the seating position and define leg lengths."},
      {2, tessun::stepFactory<ZR_HPDWIZ_target_stepFactory>(), "WelcomeStep", "target_sc.bmp", 1,
       "This step allows you to define the target values and the position method."},
      {3, tessun::stepFactory<ZR_HPDWIZ_sgrp_stepFactory>(), "WelcomeStep", "hpd_sgrp_sc.bmp", 1,
       kSgrpIntro},
      {4, tessun::stepFactory<ZR_HPDWIZ_occ_pedal_stepFactory>(), "WelcomeStep", "hpd_occ_pedal_sc.bmp", 1,
       "You may select the centerline or faces of the accelerator pedal geometry or modify the pedal "
       "angle; then specify the Y coordinate of accelerator centerline if necessary."},
      {4, tessun::stepFactory<ZR_HPDWIZ_occ_heel_stepFactory>(), "WelcomeStep", "hpd_occ_heel_sc.bmp", 1,
       "This step allows you to define the heel point(AHP) location. You may select faces or curves "
       "that represent the floor geometry, select a point or  specify coordinates directly."},
      {4, tessun::stepFactory<ZR_HPDWIZ_occ_lock_stepFactory>(), "WelcomeStep", "hpd_occ_lock_sc.bmp", 1,
       "This step allows you to control foot position by different variables.Use recommended foot "
       "position will make sure SgRP always located on SgRP curve."},
      {5, tessun::stepFactory<ZR_HPDWIZ_shoe_heel_stepFactory>(), "WelcomeStep", "hpd_shoe_heel_sc.bmp", 1,
       "This step allows you to define the heel point(AHP) location for the right shoe profile of "
       "passenger."},
      {5, tessun::stepFactory<ZR_HPDWIZ_shoe_floor_stepFactory>(), "WelcomeStep", "hpd_shoe_floor_sc.bmp", 1,
       "This step allows you to define the ball of foot or the floor plane angle for the right shoe "
       "profile of the passenger."},
      {6, tessun::stepFactory<ZR_HPDWIZ_shoe_option_stepFactory>(), "WelcomeStep", "choose_options_sc.bmp", 1,
       "For a long-coupled vehicle, you need to position the second right shoe profile to measure the "
       "leg room. "},
      {6, tessun::stepFactory<ZR_HPDWIZ_shoe_heel_stepFactory>(), "WelcomeStep", "hpd_shoe_heel_sc.bmp", 1,
       "This step allows you to define the heel point(AHP) location for the second right shoe profile "
       "of the passenger in the long-coupled vehicle."},
      {6, tessun::stepFactory<ZR_HPDWIZ_shoe_floor_stepFactory>(), "WelcomeStep", "hpd_shoe_floor_sc.bmp", 1,
       "This step allows you to define the ball of foot or the floor plane angle for the second right "
       "shoe profile of the passenger in the long-coupled vehicle."},
      {7, tessun::stepFactory<ZR_HPDWIZ_shoe_option_stepFactory>(), "WelcomeStep", "choose_options_sc.bmp", 1,
       "You may also position the left shoe profile.You may choose to position it independentlyor make "
       "it keep same orientation as the right shoe."},
      {7, tessun::stepFactory<ZR_HPDWIZ_shoe_heel_stepFactory>(), "WelcomeStep", "hpd_shoe_heel_sc.bmp", 1,
       "This step allows you to define the heel point(FRP) location for the left shoe profile."},
      {7, tessun::stepFactory<ZR_HPDWIZ_shoe_floor_stepFactory>(), "WelcomeStep", "hpd_shoe_floor_sc.bmp", 1,
       "This step allows you to define the ball of foot or the floor plane angle for the left shoe "
       "profile."},
      {8, tessun::stepFactory<ZR_HPDWIZ_sgrp_stepFactory>(), "WelcomeStep", "hpd_sgrp_sc.bmp", 1,
       kSgrpIntro},
      {9, tessun::stepFactory<ZR_HPDWIZ_display_stepFactory>(), "WelcomeStep", "report_sc.bmp", 1,
       "This step allows you to display the current result in an information window or web browser. "
       "This step allows you to create associated eye and head features. Note: You can use the "
       "navigator tree to repeat the procedure if necessary."},
  };
  // Steps join their group in row order, so a step's index is its place among its group's rows.
  // Group 4, for example, has pedal 0, heel 1 and lock 2, as SetStepBanner and nextStepOf expect.
  for (const tessun::TreeStepRow& r : steps) {
    ZR_WIZ_design_step* step = tessun::makeTreeStep(app, r);
    made[r.group]->addStep(step);
    // The welcome step starts unchecked.
    if (r.group == ZR_HPDWIZ_WELCOME_GROUP) step->setResult(false);
  }
  return app;
}

namespace {

// The init hook runs InitRun before CreateStepExpressions because the expressions are named after
// the rule InitRun sets.
const tessun::LaunchHooks kHooks = {
    [](int) -> Corvane::ZR_WIZ_app* { return ZR_HPDWIZ_build_tree(); },
    [](Corvane::ZR_WIZ_app* app, int mode, tag_t object) {
      auto* hpd = static_cast<Corvane::ZR_HPDWIZ_app*>(app);
      hpd->InitRun(mode, object);
      hpd->CreateStepExpressions();
    },
    // The step expressions go with the application.
    [](Corvane::ZR_WIZ_app* app) { static_cast<Corvane::ZR_HPDWIZ_app*>(app)->DeleteStepExpressions(); },
    &currentApp,
};

}  // namespace

// Mode 0 creates a run; any other mode edits the given object, as InitRun reads it.
int ZR_HPDWIZ_launch(int mode, tag_t object) { return tessun::launchWizard(kLaunch, kHooks, mode, object); }

int ZR_HPDWIZ_edit_from_sae(tag_t object) {
  // Set before launching so that InitRun and the rule reads treat the edit as coming from
  // packaging.
  fromPackaging = true;
  return ZR_HPDWIZ_launch(1, object);
}

void ZR_HPDWIZ_ui_main() {
  // Reset so that an earlier packaging edit does not carry into this run.
  fromPackaging = false;
  tessun::runCreateEntry(kLaunch, kHooks);
}

int ZR_HPDWIZ_edit_ui(tag_t object, void*, int status[3]) {
  // Reset for the same reason before an edit started from the tool itself.
  fromPackaging = false;
  return tessun::runEditEntry(kLaunch, kHooks, object, status);
}
