// The hand reach application: its registration and stored rule name, the
// wizard loop, Next and Back, the completeness check before finish and the
// finish that writes the %kz_zr_hand_reach rule instance.
#include "hpoint/zr_hrwiz_app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_expression.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "hpoint/zr_hrwiz_rule.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_HRWIZ_app, ZR_WIZ_app, 0x12, "Corvane::ZR_WIZ_app", "Corvane::ZR_HRWIZ")

namespace {
const tessun::ClassRegistrar<ZR_HRWIZ_app> hrDefinitionsRegistrar;

// The hand reach finish: a failed mark stops the finish, and the mark goes
// when the finish ends; its changes stay inside the launch's mark.
const tessun::FinishPolicy kFinish = {"zr_hrwiz_app_definitions", "Create Hand Reach Rule", "hr", true, false, true};

// Library error codes of the expression parameters.
enum {
  // The first four codes belong to the steering wheel step's expressions, the rest to the occupant
  // step's; errorStep in onFinish sorts them with the two predicates below.
  kErrL11 = 3772116,
  kErrH17 = 3772117,
  kErrW9 = 3772121,
  kErrA18 = 3772122,
  kErrA40 = 3772123,
  kErrA42 = 3772124,
  kErrH30 = 3772109,
  kErrL53 = 3772110,
  kErrL8 = 3772103,
  kErrW20 = 3772107,
  kErrH70 = 3772108,
};

// The range kErrW20..kErrL53 spans 3772107..3772110, that is W20, H70, H30 and L53. With L8, A40
// and A42 added, all seven occupant codes are covered. Renumbering any of them can break the
// range.
bool isOccupantCode(int code) {
  return code == kErrL8 || (code >= kErrW20 && code <= kErrL53) || code == kErrA40 || code == kErrA42;
}

// Exactly the four steering wheel codes; any code outside both sets makes errorStep return false.
bool isSteeringWheelCode(int code) {
  return code == kErrL11 || code == kErrH17 || code == kErrW9 || code == kErrA18;
}

}  // namespace

// Indexed by the steering wheel step's parameter index in onFinish, so the order L11, H17, W9, A18
// must match that step's parameter order.
std::string ZR_HRWIZ_rule_data::*const ZR_HRWIZ_wheel_fields[4] = {&ZR_HRWIZ_rule_data::l11, &ZR_HRWIZ_rule_data::h17,
                                                                   &ZR_HRWIZ_rule_data::w9, &ZR_HRWIZ_rule_data::a18};
// Indexed by the occupant step's parameter index in onFinish; the order A40, A42, H30, L53, L8,
// W20, H70 must match that step's parameters.
std::string ZR_HRWIZ_rule_data::*const ZR_HRWIZ_occupant_fields[7] = {
    &ZR_HRWIZ_rule_data::a40, &ZR_HRWIZ_rule_data::a42, &ZR_HRWIZ_rule_data::h30, &ZR_HRWIZ_rule_data::l53,
    &ZR_HRWIZ_rule_data::l8,  &ZR_HRWIZ_rule_data::w20, &ZR_HRWIZ_rule_data::h70};

// Built once on the first call, so the returned reference stays valid. Rows are written in this
// order. The occupant expressions also take the own flag, which onFinish sets only when no H-point
// design tool instance is referenced.
const std::vector<tessun::ParamRow<ZR_HRWIZ_rule_data>>& ZR_HRWIZ_rule_rows() {
  using D = ZR_HRWIZ_rule_data;
  using L = tessun::Literal;
  using R = tessun::ParamRow<D>;
  static const std::vector<R> rows = {
      {"Algorithm_version", L::kInteger, &D::algorithmVersion},
      {"Restraint_System", L::kFlagLower, &D::restraint},
      {"Male_Female_Ratio", L::kInteger, &D::ratio},
      R::expression("HR_L11_exp_v1", &D::l11, EXP_UNIT_LENGTH, kErrL11),
      R::expression("HR_H17_exp_v1", &D::h17, EXP_UNIT_LENGTH, kErrH17),
      R::expression("HR_W9_exp_v1", &D::w9, EXP_UNIT_LENGTH, kErrW9),
      R::expression("HR_A18_exp_v1", &D::a18, EXP_UNIT_ANGLE, kErrA18),
      {"Left_side?", L::kFlagLower, &D::left},
      {"RefHPD?", L::kFlagUpper, &D::referenced},
      {"hpd", L::kText, &D::hpd},
      R::expression("HR_A40_exp_v1", &D::a40, EXP_UNIT_ANGLE, kErrA40, &D::own),
      R::expression("HR_A42_exp_v1", &D::a42, EXP_UNIT_ANGLE, kErrA42, &D::own),
      R::expression("HR_H30_exp_v1", &D::h30, EXP_UNIT_LENGTH, kErrH30, &D::own),
      R::expression("HR_L53_exp_v1", &D::l53, EXP_UNIT_LENGTH, kErrL53, &D::own),
      R::expression("HR_L8_exp_v1", &D::l8, EXP_UNIT_LENGTH, kErrL8, &D::own),
      R::expression("HR_W20_exp_v1", &D::w20, EXP_UNIT_LENGTH, kErrW20, &D::own),
      R::expression("HR_H70_exp_v1", &D::h70, EXP_UNIT_LENGTH, kErrH70, &D::own),
      {"Envelope_Type", L::kText, &D::envelopeTypes},
      {"Envelope_Color", L::kText, &D::envelopeColors},
      {"inTree?", L::kFlagUpper, &D::inTree},
  };
  return rows;
}

ZR_HRWIZ_app* ZR_HRWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  return tessun::createObject<ZR_HRWIZ_app>(ZR_HRWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

// A null stored string yields an empty name; longer names are cut to ZR_HRWIZ_TEXT_SIZE including
// the terminator.
void ZR_HRWIZ_app::askRuleName(char* out) {
  const char* name = OM_ask_string(this, rule_nameAttId);
  std::snprintf(out, ZR_HRWIZ_TEXT_SIZE, "%s", name ? name : "");
}

void ZR_HRWIZ_app::setRuleName(const char* name) { OM_set_string(this, rule_nameAttId, name); }

ZR_HRWIZ_option_step* ZR_HRWIZ_app::askOptionStep() {
  return static_cast<ZR_HRWIZ_option_step*>(getGroupAtIndex(ZR_HRWIZ_OPTION_GROUP)->getStepAtIndex(0));
}
ZR_HRWIZ_occupant_step* ZR_HRWIZ_app::askOccupantStep() {
  return static_cast<ZR_HRWIZ_occupant_step*>(getGroupAtIndex(ZR_HRWIZ_OCCUPANT_GROUP)->getStepAtIndex(0));
}
ZR_HRWIZ_sw_step* ZR_HRWIZ_app::askSwStep() {
  return static_cast<ZR_HRWIZ_sw_step*>(getGroupAtIndex(ZR_HRWIZ_SW_GROUP)->getStepAtIndex(0));
}
ZR_HRWIZ_display_step* ZR_HRWIZ_app::askDisplayStep() {
  return static_cast<ZR_HRWIZ_display_step*>(getGroupAtIndex(ZR_HRWIZ_DISPLAY_GROUP)->getStepAtIndex(0));
}

int ZR_HRWIZ_app::doWizard() {
  static const LoopPolicy kLoop = {false, 170, 15, 0, 0, false, true};
  LoopHooks hooks;
  // Finishing is allowed only when checkInputsForFinish returns 0. On failure, that call has
  // already made the failing group current.
  hooks.readyToFinish = [this](WIZARD_step*) { return checkInputsForFinish() == 0; };
  return runStepLoop(kLoop, hooks);
}

void ZR_HRWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  WIZARD_step_group* group = step->askGroup();
  // The group applies only when flagged ready. A false result keeps the wizard on the current
  // step, and at the display group stepAfter gives null, so Next there leaves the step unchanged.
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

// The groups follow one another; the display group ends the road.
WIZARD_step* ZR_HRWIZ_app::stepAfter(WIZARD_step* step) {
  const int index = step->askGroup()->askGroupNumber();
  // For example, group 2 gives step 0 of group 3, while group 4, or any number out of range, gives
  // null.
  if (index < ZR_HRWIZ_WELCOME_GROUP || index >= ZR_HRWIZ_DISPLAY_GROUP) return nullptr;
  return getGroupAtIndex(index + 1)->getStepAtIndex(0);
}

void ZR_HRWIZ_app::onBack() {
  int index = getCurrentStep()->askGroup()->askGroupNumber();
  // Back from group 3 goes to step 0 of group 2; at group 0 it does nothing.
  if (index > ZR_HRWIZ_WELCOME_GROUP && index <= ZR_HRWIZ_DISPLAY_GROUP) setCurrentStepAt(index - 1, 0);
}

void ZR_HRWIZ_app::onQuit(bool) {}

int ZR_HRWIZ_app::checkInputsForFinish() {
  // The first failure wins. If both the steering wheel and occupant checks fail, group 3 becomes
  // current and the occupant check does not run.
  int failing = -1;
  if (!askSwStep()->CheckInput()) failing = ZR_HRWIZ_SW_GROUP;
  else if (!askOccupantStep()->CheckInput()) failing = ZR_HRWIZ_OCCUPANT_GROUP;
  else if (!askDisplayStep()->CheckInput()) failing = ZR_HRWIZ_DISPLAY_GROUP;
  if (failing < 0) return 0;
  setCurrentStepAt(failing, 0);
  return -1;
}

void ZR_HRWIZ_app::onFinish() {
  char ruleName[ZR_HRWIZ_TEXT_SIZE] = "";
  // The name is empty in create mode and the edited instance's name in edit mode; runFinish
  // receives it either way.
  if (isEdit()) askRuleName(ruleName);
  auto write = [this](tessun::FinishWrite& run) {
    const std::string& instance = run.instance();
    ZR_HRWIZ_option_step* option = askOptionStep();
    ZR_HRWIZ_sw_step* sw = askSwStep();
    ZR_HRWIZ_occupant_step* occupant = askOccupantStep();
    ZR_HRWIZ_display_step* display = askDisplayStep();
    int restraint = 0, ratio = 0;
    option->askRestrainSystem(&restraint);
    option->askM2FRatio(&ratio);
    bool left = false;
    occupant->askDriverSide(&left);
    tag_t hpd = NULL_TAG;
    occupant->askHpdTag(&hpd);

    ZR_HRWIZ_rule_data d;
    // True exactly when the option step reports restraint value 0.
    d.restraint = restraint == 0;
    d.ratio = ratio;
    for (int i = 0; i < ZR_HRWIZ_sw_step::kParaCount; ++i) {
      char text[ZR_HRWIZ_TEXT_SIZE] = "";
      sw->askParaArray(i, text);
      d.*ZR_HRWIZ_wheel_fields[i] = text;
    }
    d.left = left;
    d.referenced = hpd != NULL_TAG;
    // Referenced and own are always opposite, so exactly one source of occupant values is written.
    d.own = !d.referenced;
    // For a referenced instance, the occupant expressions stay empty and hpd becomes
    // "root:<name>:". The looked-up name is freed once copied, and a failed lookup raises its
    // code.
    if (hpd) {
      char* name = nullptr;
      if (int rc = ZR_ask_instance_name_by_feature_tag(hpd, &name)) ERROR_raise(rc);
      char path[2 * ZR_HRWIZ_TEXT_SIZE];
      std::snprintf(path, sizeof path, "%s%s:", "root:", name);
      SM_free(name);
      d.hpd = path;
    } else {
      for (int i = 0; i < ZR_HRWIZ_occupant_step::kParaCount; ++i) {
        char text[ZR_HRWIZ_TEXT_SIZE] = "";
        occupant->askParaArray(i, text);
        d.*ZR_HRWIZ_occupant_fields[i] = text;
      }
    }
    // One entry per envelope in both lists, in the same index order: a lower-case flag for whether
    // the type is selected, and its colour as an integer.
    std::vector<std::string> types, colors;
    for (int i = 0; i < ZR_HRWIZ_ENVELOPE_COUNT; ++i) {
      int selected = 0, color = 0;
      display->askTypeSelected(i, &selected);
      display->askColor(i, &color);
      types.push_back(tessun::ruleFlag(selected != 0, tessun::Spelling::kLower));
      colors.push_back(tessun::ruleInteger(color));
    }
    d.envelopeTypes = tessun::ruleList(types);
    d.envelopeColors = tessun::ruleList(colors);

    tessun::ParameterList list;
    // The rows fill the parameter list. The child rule of class %kz_zr_hand_reach is created under
    // "root:" in the work part, and any non-zero code from that or from the update is raised.
    // Unused items are removed only after both succeed.
    tessun::writeRows(ZR_HRWIZ_rule_rows(), d, &list, instance);
    int created = list.createChildRule(CONTEXT_ask_work_part(), "root:", instance, "%kz_zr_hand_reach");
    if (created != 0) ERROR_raise(created);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    run.removeUnused();
  };
  // Codes of the occupant's and the steering wheel's expressions take the
  // wizard to their step.
  auto errorStep = [this](int code) {
    // Returns true after moving to the step that owns the expression, and false for any other
    // code.
    if (isOccupantCode(code)) setCurrentStepAt(ZR_HRWIZ_OCCUPANT_GROUP, 0);
    else if (isSteeringWheelCode(code)) setCurrentStepAt(ZR_HRWIZ_SW_GROUP, 0);
    else return false;
    return true;
  };
  tessun::runFinish(this, kFinish, ruleName, write, errorStep);
}

}  // namespace Corvane
