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

namespace Corvane {

ZR_DEFINE_PERSISTENT_CLASS(ZR_HRWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_HRWIZ_app::rule_nameAttId;

void ZR_HRWIZ_app::registerClass() {
  static OM::ClassAttributeStruct table[1];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&rule_nameAttId, "rule_name", 0x0, OM::kString, tessun::kAttFlagsString,
       ZR_MEMBER_OFFSET(ZR_HRWIZ_app, rule_name), 0, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_HRWIZ_app", &ZR_HRWIZ_appClassId, 0x12,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_app", "Corvane::ZR_HRWIZ", true,
                                 CreateZR_HRWIZ_appCallback, SizeOfZR_HRWIZ_appCallback};
  registrant = tessun::registerClass(cls, rows, 1, table, filled);
}

namespace {
struct HrDefinitionsRegistrar {
  HrDefinitionsRegistrar() {
    OM::AttributeId* const ids[] = {&ZR_HRWIZ_app::rule_nameAttId};
    tessun::resetAttributeIds(ids, 1);
    ZR_HRWIZ_app::registerClass();
  }
} hrDefinitionsRegistrar;

// The hand reach finish: a failed mark stops the finish, and the mark goes
// when the finish ends; its changes stay inside the launch's mark.
const tessun::FinishPolicy kFinish = {"zr_hrwiz_app_definitions", "Create Hand Reach Rule", "hr", true, false, true};

// Library error codes of the expression parameters.
enum {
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

bool isOccupantCode(int code) {
  return code == kErrL8 || (code >= kErrW20 && code <= kErrL53) || code == kErrA40 || code == kErrA42;
}

bool isSteeringWheelCode(int code) {
  return code == kErrL11 || code == kErrH17 || code == kErrW9 || code == kErrA18;
}

}  // namespace

ZR_HRWIZ_app* ZR_HRWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  return tessun::createObject<ZR_HRWIZ_app>(ZR_HRWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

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
  hooks.readyToFinish = [this](WIZARD_step*) { return checkInputsForFinish() == 0; };
  return runStepLoop(kLoop, hooks);
}

void ZR_HRWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  WIZARD_step_group* group = step->askGroup();
  int index = group->askGroupNumber();
  if (group->askReadyForApply()) group->apply();
  if (index >= ZR_HRWIZ_WELCOME_GROUP && index < ZR_HRWIZ_DISPLAY_GROUP && step->askResult())
    setCurrentStepAt(index + 1, 0);
}

void ZR_HRWIZ_app::onBack() {
  int index = getCurrentStep()->askGroup()->askGroupNumber();
  if (index > ZR_HRWIZ_WELCOME_GROUP && index <= ZR_HRWIZ_DISPLAY_GROUP) setCurrentStepAt(index - 1, 0);
}

void ZR_HRWIZ_app::onQuit(bool) {}

int ZR_HRWIZ_app::checkInputsForFinish() {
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

    tessun::ParameterList list;
    auto flag = [](bool on) { return tessun::ruleFlag(on, tessun::Spelling::kLower); };
    list.add("Algorithm_version", "1");
    list.add("Restraint_System", flag(restraint == 0));
    list.add("Male_Female_Ratio", std::to_string(ratio));
    static const struct {
      const char* name;
      int unit;
      int code;
    } swParameters[] = {{"HR_L11_exp_v1", EXP_UNIT_LENGTH, kErrL11},
                        {"HR_H17_exp_v1", EXP_UNIT_LENGTH, kErrH17},
                        {"HR_W9_exp_v1", EXP_UNIT_LENGTH, kErrW9},
                        {"HR_A18_exp_v1", EXP_UNIT_ANGLE, kErrA18}};
    for (int i = 0; i < ZR_HRWIZ_sw_step::kParaCount; ++i) {
      char text[ZR_HRWIZ_TEXT_SIZE] = "";
      sw->askParaArray(i, text);
      list.addExpression(instance, swParameters[i].name, text, swParameters[i].unit, swParameters[i].code);
    }
    list.add("Left_side?", flag(left));
    list.add("RefHPD?", tessun::ruleFlag(hpd != NULL_TAG, tessun::Spelling::kUpper));
    if (hpd) {
      char* name = nullptr;
      if (int rc = ZR_ask_instance_name_by_feature_tag(hpd, &name)) ERROR_raise(rc);
      char path[2 * ZR_HRWIZ_TEXT_SIZE];
      std::snprintf(path, sizeof path, "%s%s:", "root:", name);
      SM_free(name);
      list.add("hpd", path);
    } else {
      list.add("hpd", "0");
      static const struct {
        const char* name;
        int unit;
        int code;
      } occupantParameters[] = {
          {"HR_A40_exp_v1", EXP_UNIT_ANGLE, kErrA40},  {"HR_A42_exp_v1", EXP_UNIT_ANGLE, kErrA42},
          {"HR_H30_exp_v1", EXP_UNIT_LENGTH, kErrH30}, {"HR_L53_exp_v1", EXP_UNIT_LENGTH, kErrL53},
          {"HR_L8_exp_v1", EXP_UNIT_LENGTH, kErrL8},   {"HR_W20_exp_v1", EXP_UNIT_LENGTH, kErrW20},
          {"HR_H70_exp_v1", EXP_UNIT_LENGTH, kErrH70}};
      for (int i = 0; i < ZR_HRWIZ_occupant_step::kParaCount; ++i) {
        char text[ZR_HRWIZ_TEXT_SIZE] = "";
        occupant->askParaArray(i, text);
        list.addExpression(instance, occupantParameters[i].name, text, occupantParameters[i].unit,
                           occupantParameters[i].code);
      }
    }
    std::string types = "{", colors = "{";
    for (int i = 0; i < ZR_HRWIZ_ENVELOPE_COUNT; ++i) {
      int selected = 0, color = 0;
      display->askTypeSelected(i, &selected);
      display->askColor(i, &color);
      types += (i ? "," : "") + flag(selected != 0);
      colors += (i ? "," : "") + std::to_string(color);
    }
    list.add("Envelope_Type", types + "}");
    list.add("Envelope_Color", colors + "}");
    list.add("inTree?", "FALSE");

    int created = list.createChildRule(CONTEXT_ask_work_part(), "root:", instance, "%kz_zr_hand_reach");
    if (created != 0) ERROR_raise(created);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    run.removeUnused();
  };
  // Codes of the occupant's and the steering wheel's expressions take the
  // wizard to their step.
  auto errorStep = [this](int code) {
    if (isOccupantCode(code)) setCurrentStepAt(ZR_HRWIZ_OCCUPANT_GROUP, 0);
    else if (isSteeringWheelCode(code)) setCurrentStepAt(ZR_HRWIZ_SW_GROUP, 0);
    else return false;
    return true;
  };
  tessun::runFinish(this, kFinish, ruleName, write, errorStep);
}

}  // namespace Corvane
