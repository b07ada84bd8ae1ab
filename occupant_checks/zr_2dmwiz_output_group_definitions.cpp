// The output group's apply, which writes the %kz_zr_2dmanikin instance, and
// the rule writer. The first apply of a create makes the instance under a
// new automatic name; every later apply (Back and Next again, an edit)
// rewrites the instance of that name. A posture value that cannot be made
// into an expression takes the wizard back to the posture step that holds
// it, with the part as it was before the apply.
#include "occupant_checks/zr_2dmwiz_app.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/undo.h"
#include "occupant_checks/zr_2dmwiz_requirements.h"

namespace {

using Corvane::ZR_2DMWIZ_app;

constexpr const char* kSource = "zr_2dmwiz_output_group_definitions";
constexpr const char* kChildMark = "Create 2D manikin Child Rule";

// The apply: its mark is deleted when it ends; its changes stay inside the
// run's mark.
const tessun::FinishPolicy kFinish = {kSource, "Create 2D Manikin", "ZR_2DM", false, false, true};

// Library error codes of the posture expressions.
enum {
  kErrAhpX = 3772103,
  kErrAhpZ = 3772105,
  kErrL31 = 3772106,
  kErrW20 = 3772107,
  kErrH70 = 3772108,
  kErrL11 = 3772116,
  kErrH17 = 3772117,
  kErrW9 = 3772121,
  kErrA18 = 3772122,
  kErrA40 = 3772123,
  kErrPedal = 3772127,
};

// A posture parameter: the DimStr text it is made from, its unit and the
// code raised when its expression cannot be made.
struct ExpressionParameter {
  const char* name;
  int dim;
  int unit;
  int code;
};
const ExpressionParameter kCommonExpressions[] = {
    {"L31_exp_v1", Corvane::ZR_2DM_DIM_SGRP_X, EXP_UNIT_LENGTH, kErrL31},
    {"W20_exp_v1", Corvane::ZR_2DM_DIM_SGRP_Y, EXP_UNIT_LENGTH, kErrW20},
    {"H70_exp_v1", Corvane::ZR_2DM_DIM_SGRP_Z, EXP_UNIT_LENGTH, kErrH70},
    {"AHP_X_exp_v1", Corvane::ZR_2DM_DIM_AHP_X, EXP_UNIT_LENGTH, kErrAhpX},
    {"AHP_Z_exp_v1", Corvane::ZR_2DM_DIM_AHP_Z, EXP_UNIT_LENGTH, kErrAhpZ},
    {"L40_exp_v1", Corvane::ZR_2DM_DIM_BACK_ANGLE, EXP_UNIT_ANGLE, kErrA40},
    {"Theta_AHP_exp_v1", Corvane::ZR_2DM_DIM_PEDAL_ANGLE, EXP_UNIT_ANGLE, kErrPedal},
};
const ExpressionParameter kDriverExpressions[] = {
    {"L11_exp_v1", Corvane::ZR_2DM_DIM_L11, EXP_UNIT_LENGTH, kErrL11},
    {"H17_exp_v1", Corvane::ZR_2DM_DIM_H17, EXP_UNIT_LENGTH, kErrH17},
    {"W9_exp_v1", Corvane::ZR_2DM_DIM_W9, EXP_UNIT_LENGTH, kErrW9},
    {"H18_exp_v1", Corvane::ZR_2DM_DIM_SW_ANGLE, EXP_UNIT_ANGLE, kErrA18},
};

// The posture step that holds the value an expression code names.
struct ErrorStep {
  int code;
  int step;
};
const ErrorStep kErrorSteps[] = {
    {kErrL31, Corvane::ZR_2DMWIZ_DEFPOS_STEP}, {kErrW20, Corvane::ZR_2DMWIZ_DEFPOS_STEP},
    {kErrH70, Corvane::ZR_2DMWIZ_DEFPOS_STEP}, {kErrA40, Corvane::ZR_2DMWIZ_DEFPOS_STEP},
    {kErrAhpX, Corvane::ZR_2DMWIZ_AHP_STEP},   {kErrAhpZ, Corvane::ZR_2DMWIZ_AHP_STEP},
    {kErrPedal, Corvane::ZR_2DMWIZ_AHP_STEP},  {kErrL11, Corvane::ZR_2DMWIZ_SW_STEP},
    {kErrH17, Corvane::ZR_2DMWIZ_SW_STEP},     {kErrW9, Corvane::ZR_2DMWIZ_SW_STEP},
    {kErrA18, Corvane::ZR_2DMWIZ_SW_STEP},
};

struct ParameterList {
  std::vector<std::string> names;
  std::vector<std::string> values;
  void add(const char* name, const std::string& value) {
    names.push_back(name);
    values.push_back(value);
  }
};

std::string truth(bool on) { return on ? "TRUE" : "FALSE"; }

std::string number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

std::string dimText(ZR_2DMWIZ_app* app, int index) {
  char* text = nullptr;
  app->askDimStr(index, &text);
  tessun::HostString held(text);
  return text ? text : "";
}

void addExpression(ParameterList& list, const std::string& rule, const std::string& formula,
                   const ExpressionParameter& p) {
  std::string text = formula;
  char* created = nullptr;
  if (ZR_UTIL_create_expression(rule.c_str(), p.name, &text[0], p.unit, &created) != 0) ERROR_raise(p.code);
  tessun::HostString held(created);
  list.add(p.name, created ? created : "");
}

// A list of texts as rule literals: {"a", "b"}.
std::string literalList(const char (*texts)[133], int count) {
  std::string list = "{";
  for (int i = 0; i < count; ++i) list += (i ? ", " : "") + tessun::ruleStringLiteral(texts[i]);
  return list + "}";
}

void addRequirements(ParameterList& list, const char* prefix, const ZR_2dm_requirement_settings_s& s, int n) {
  std::vector<std::pair<std::string, std::string>> block;
  ZR_2DMWIZ_requirement_parameters(prefix, s, n, &block);
  for (const auto& [name, value] : block) list.add(name.c_str(), value);
}

// The writer inside its own mark. `used` holds, in an update, the
// expressions the instance owned before; those the new instance no longer
// uses go once it is written.
void writeRule(ZR_2DMWIZ_app* app, const std::string& rule, bool create, tessun::FinishWrite& used) {
  // A create configures the loading of the user-defined features the
  // manikin's rule class places, with the host's defaults.
  if (create && UDF_ask_load_configuration() != 0) {
    if (int rc = UDF_configure_load(nullptr, nullptr, nullptr)) ERROR_raise(rc);
  }
  int mark = 0;
  if (int rc = UNDO_KZ_set_mark(1, kChildMark, &mark))
    ERROR_internal(kSource, __LINE__, "Error from UNDO_KZ_set_mark: %d.", rc);
  int previousImportance = 0;
  if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previousImportance)) ERROR_raise(rc);
  try {
    int type = 0, perc = 0, vehicleClass = 0, standard = 0;
    bool pos = false, report = false;
    app->askTypeOption(&type);
    app->askPercOption(&perc);
    app->askClassOption(&vehicleClass);
    app->askStandardOption(&standard);
    app->askPosOption(&pos);
    app->askReportOption(&report);
    const bool driver = type == Corvane::ZR_2DM_TYPE_DRIVER;
    const bool user = standard == Corvane::ZR_2DM_STANDARD_USER;

    ParameterList list;
    list.add("Algorithm_version", "1");
    if (create) list.add("occ_udf_version", "1");
    list.add("Occ_Location", std::to_string(type + 1));
    list.add("Standard", std::to_string(standard));
    if (!user) list.add("Percentage_acc", std::to_string(perc + 1));
    list.add("Vehicle_class", std::to_string(vehicleClass + 1));
    list.add("add_report?", truth(report));
    list.add("add_validation_checker?", truth(pos));
    if (pos) {
      ZR_2dm_requirement_settings_s settings{};
      ZR_2DMWIZ_read_posture_requirement_settings(perc + 1, &settings);
      addRequirements(list, "DP", settings, 4);
    }
    if (report) {
      ZR_2dm_requirement_settings_s settings{};
      ZR_2DMWIZ_read_joint_requirement_settings(&settings);
      addRequirements(list, "Joint", settings, 7);
    }
    for (const ExpressionParameter& p : kCommonExpressions) addExpression(list, rule, dimText(app, p.dim), p);
    if (driver)
      for (const ExpressionParameter& p : kDriverExpressions) addExpression(list, rule, dimText(app, p.dim), p);
    if (user) {
      char* file = nullptr;
      char* name = nullptr;
      app->askUsrFile(&file);
      tessun::HostString heldFile(file);
      app->askUsrPerc(&name);
      tessun::HostString heldName(name);
      list.add("usr_def_file", tessun::ruleStringLiteral(file));
      list.add("Percentage_usr", tessun::ruleStringLiteral(name));
      double para[Corvane::ZR_2DMWIZ_PARA_COUNT];
      app->askUsrPara(para);
      std::string lengths = "{";
      for (int i = 0; i < Corvane::ZR_2DMWIZ_PARA_COUNT; ++i) lengths += (i ? "," : "") + number(para[i]);
      list.add("usr_def_para", lengths + "}");
    }

    std::vector<const char*> names, values;
    for (std::size_t i = 0; i < list.names.size(); ++i) {
      names.push_back(list.names[i].c_str());
      values.push_back(list.values[i].c_str());
    }
    if (int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", rule.c_str(), "%kz_zr_2dmanikin",
                                         static_cast<int>(names.size()), names.data(), values.data()))
      ERROR_raise(rc);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    app->setFinishResult(true);
    if (!create) used.removeUnused();
    if (report) {
      ZR_2DMWIZ_update_joint_angle_checkers(rule.c_str());
      if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    }
  } catch (const std::exception& failure) {
    const int code = tessun::reportRunFailure(failure, kSource, __LINE__);
    // Best effort: the failure reported above is the one passed on.
    (void)UNDO_KZ_undo_to_mark_no_status(mark, kChildMark);
    if (UNDO_KZ_ask_mark_exist(mark)) (void)UNDO_KZ_delete_mark(mark, kChildMark);
    throw tessun::ReportedFailure(code, failure.what());
  }
  if (UNDO_KZ_ask_mark_exist(mark)) {
    if (int rc = UNDO_KZ_delete_mark(mark, kChildMark)) ERROR_raise(rc);
  }
}

// The instance an older release attached as the posture checker
// (`checker_instance` beside `add_checker?` TRUE); empty when none.
std::string olderChecker(const std::string& rule) {
  const std::string path = "root:" + rule + ":";
  bool older = false;
  if (!tessun::ruleParameterFound(ZR_RL_ask_boolean((path + "add_checker?:").c_str(), &older)) || !older) return "";
  char* named = nullptr;
  if (!tessun::ruleParameterFound(ZR_RL_ask_string((path + "checker_instance:").c_str(), &named)))
    tessun::ruleParameterFound(ZR_RL_ask_instance_namechain((path + "checker_instance:").c_str(), &named));
  tessun::HostString heldNamed(named);
  if (!named || !*named) return "";
  char* name = nullptr;
  if (int rc = ZR_ask_rule_string(named, &name)) ERROR_raise(rc);
  tessun::HostString heldName(name);
  return name ? name : "";
}

void deleteOlderChecker(const std::string& checker) {
  const std::string path = "root:" + checker + ":";
  if (checker.empty() || !ZR_RL_ask_rule_exist(path.c_str())) return;
  if (int rc = KBL_kz_delete_rule(path.c_str(), "root:", checker.c_str(), KBL_ask_dynamic_rules(), false))
    ERROR_raise(rc);
  if (int rc = UPDATE_do_update()) ERROR_raise(rc);
}

}  // namespace

namespace Corvane {

void ZR_2DMWIZ_output_group::apply() {
  auto* app = static_cast<ZR_2DMWIZ_app*>(askApp());
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  // The instance exists already when the output step was applied before in
  // this run, or in an edit.
  const bool rewrite = step->askStatus() || app->isEdit();
  char* held = nullptr;
  app->askRuleName(&held);
  char ruleName[ZR_2DMWIZ_TEXT_SIZE];
  std::snprintf(ruleName, sizeof ruleName, "%s", held ? held : "");
  SM_free(held);

  auto write = [&](tessun::FinishWrite& run) {
    if (!rewrite) app->setRuleName(run.instance().c_str());
    // What an older release attached is read before the rewrite replaces
    // the parameters that name it.
    const std::string checker = rewrite ? olderChecker(run.instance()) : std::string();
    writeRule(app, run.instance(), !rewrite, run);
    deleteOlderChecker(checker);
    step->setStatus(true);
    step->setResult(true);
  };
  auto errorStep = [&](int code) {
    step->setStatus(false);
    step->setResult(false);
    for (const ErrorStep& e : kErrorSteps) {
      if (e.code != code) continue;
      app->setCurrentStepAt(ZR_2DMWIZ_POSTURE_GROUP, e.step);
      return true;
    }
    return false;
  };
  tessun::runFinish(app, kFinish, rewrite, ruleName, write, errorStep);
}

}  // namespace Corvane

void ZR_2DMWIZ_write_manikin_rule(Corvane::ZR_2DMWIZ_app* app, const char* ruleName, bool create) {
  const std::string rule = ruleName ? ruleName : "";
  tessun::FinishWrite used;
  if (!create) {
    int count = 0;
    char** names = nullptr;
    if (int rc = ZR_ask_expressions_of_rl_feature(rule.c_str(), &count, &names)) ERROR_raise(rc);
    used.replaceUsed(count, names);
  }
  writeRule(app, rule, create, used);
}

void ZR_2DMWIZ_requirement_parameters(const char* prefix, const ZR_2dm_requirement_settings_s& settings, int count,
                                      std::vector<std::pair<std::string, std::string>>* out) {
  const std::string p = prefix;
  const ZR_2dm_requirement_settings_s& s = settings;
  out->emplace_back(p + "_Required_Source_Type", std::to_string(s.source_type));
  switch (s.source_type) {
    case 0:
    case 5: {
      std::string data = "{";
      for (int i = 0; i < count; ++i)
        data += (i ? ", " : "") + number(s.criteria[i][0]) + ", " + number(s.criteria[i][1]);
      out->emplace_back(p + "_Required_Data", data + "}");
      if (s.source_type == 5) out->emplace_back(p + "_Required_PQ_Ids", literalList(s.item_ids, count));
      break;
    }
    case 1:
    case 2:
    case 3:
      out->emplace_back(p + "_Required_Project_Name", tessun::ruleStringLiteral(s.project_name));
      out->emplace_back(p + "_Required_Property_Names", literalList(s.property_names, count));
      break;
    default:
      break;
  }
}
