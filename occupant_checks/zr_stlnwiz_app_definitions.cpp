// The seat position lines application: its stored values, Next, and the
// finish that writes the %kz_zr_seatlines rule instance inside a mark of its
// own, which joins the launch's mark.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "occupant_checks/zr_stlnwiz_app.h"

namespace Corvane {

namespace {

// A failed mark is an internal error; the mark goes when the finish ends.
const tessun::FinishPolicy kStlnFinish = {"zr_stlnwiz_app_definitions", "Create Driver Seat Lines", "ZR_STLN", true,
                                      false, true};

struct StlnExpressionParameter {
  const char* name;
  int code;
};
const StlnExpressionParameter kStlnExpressions[ZR_STLNWIZ_DIM_COUNT] = {
    {"X_AHP_exp_v1", 3772103}, {"Y_AHP_exp_v1", 3772104}, {"Z_AHP_exp_v1", 3772105}};

// The seat position lines instance: the version, the vehicle class, the
// accommodation tool's reference point as three expressions and, for a
// class B vehicle, the male-to-female ratio.
struct StlnRuleData {
  int version = 1;
  int vehicleClass = 0;
  int ratio = 0;
  bool classB = false;
  std::string x, y, z;
};

const std::vector<tessun::ParamRow<StlnRuleData>>& stlnRows() {
  using Row = tessun::ParamRow<StlnRuleData>;
  static const std::vector<Row> rows = {
      Row("Algorithm_version", tessun::Literal::kInteger, &StlnRuleData::version),
      Row("Vehicle_Class", tessun::Literal::kInteger, &StlnRuleData::vehicleClass),
      Row::expression(kStlnExpressions[0].name, &StlnRuleData::x, EXP_UNIT_LENGTH, kStlnExpressions[0].code),
      Row::expression(kStlnExpressions[1].name, &StlnRuleData::y, EXP_UNIT_LENGTH, kStlnExpressions[1].code),
      Row::expression(kStlnExpressions[2].name, &StlnRuleData::z, EXP_UNIT_LENGTH, kStlnExpressions[2].code),
      Row("Ratio", tessun::Literal::kInteger, &StlnRuleData::ratio, &StlnRuleData::classB),
  };
  return rows;
}

bool validDim(const OM::Object* app, const OM::AttributeId& id, int index) {
  return index >= 0 && index < OM_ask_array_length(app, id);
}

}  // namespace

void ZR_STLNWIZ_app::setRuleName(const char* name) { OM_set_string(this, RuleNameAttId, name); }
void ZR_STLNWIZ_app::askRuleName(char** name) { *name = SM_string_copy(OM_ask_string(this, RuleNameAttId)); }

void ZR_STLNWIZ_app::askDimStr(int index, char** text) {
  *text = nullptr;
  if (!validDim(this, DimStrAttId, index)) return;
  const char* stored = OM_ask_string_elem(this, DimStrAttId, index);
  *text = SM_string_copy(stored ? stored : "");
}

void ZR_STLNWIZ_app::setDimStr(int index, const char* text) {
  if (validDim(this, DimStrAttId, index)) OM_set_string_elem(this, DimStrAttId, index, text);
}

void ZR_STLNWIZ_app::initDimStr(int count) { OM_set_array_length(this, DimStrAttId, count); }

bool ZR_STLNWIZ_app::validateDim(const char* text) {
  std::string held = text ? text : "";
  double value = 0.0;
  int failing = -1;
  char* texts[] = {&held[0]};
  return ZR_UTIL_check_expression_strings(1, &value, texts, &failing, true) == 0;
}

void ZR_STLNWIZ_app::onNext() {
  WIZARD_step* step = getCurrentStep();
  if (step && step->askGroup()->askReadyForApply()) step->askGroup()->apply();
  ZR_WIZ_app::onNext();
}

void ZR_STLNWIZ_app::onQuit(bool) {}

void ZR_STLNWIZ_app::onFinish() {
  char* edited = nullptr;
  if (isEdit()) askRuleName(&edited);
  tessun::HostString heldEdited(edited);
  auto write = [this](tessun::FinishWrite& run) {
    const std::string& instance = run.instance();
    StlnRuleData data;
    askClassOption(&data.vehicleClass);
    askRatioOption(&data.ratio);
    data.classB = data.vehicleClass != 0;
    std::string* dims[ZR_STLNWIZ_DIM_COUNT] = {&data.x, &data.y, &data.z};
    for (int i = 0; i < ZR_STLNWIZ_DIM_COUNT; ++i) {
      char* text = nullptr;
      askDimStr(i, &text);
      tessun::HostString heldText(text);
      *dims[i] = text ? text : "";
    }
    tessun::ParameterList list;
    tessun::writeRows(stlnRows(), data, &list, instance);
    if (int rc = list.createChildRule(CONTEXT_ask_work_part(), "root:", instance, "%kz_zr_seatlines")) ERROR_raise(rc);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    run.removeUnused();
  };
  // A coordinate whose expression cannot be made takes the wizard to the
  // input step, where its dialog has been shown.
  auto errorStep = [this](int code) {
    if (code < kStlnExpressions[0].code || code > kStlnExpressions[ZR_STLNWIZ_DIM_COUNT - 1].code) return false;
    setCurrentStepAt(ZR_STLNWIZ_INPUT_GROUP, 0);
    return true;
  };
  tessun::runFinish(this, kStlnFinish, edited, write, errorStep);
}

}  // namespace Corvane
