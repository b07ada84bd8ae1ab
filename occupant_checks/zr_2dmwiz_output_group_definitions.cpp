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

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_step_util.h"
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
#include "occupant_checks/zr_2dmwiz_rule.h"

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

std::string dimText(ZR_2DMWIZ_app* app, int index) {
  char* text = nullptr;
  app->askDimStr(index, &text);
  tessun::HostString held(text);
  return text ? text : "";
}

// The instance's values as the wizard holds them, the requirement blocks
// read from the settings of the checks the user asked for. An update keeps
// the feature library's version the instance was made with: the rewrite
// replaces every parameter, and one left out would be gone.
ZR_2DMWIZ_rule_data gatherRule(ZR_2DMWIZ_app* app, const std::string& rule, bool create) {
  ZR_2DMWIZ_rule_data d;
  d.create = create;
  d.udfVersionWritten =
      create || tessun::ruleParameterFound(
                    ZR_RL_ask_integer(("root:" + rule + ":occ_udf_version:").c_str(), &d.udfVersion));
  app->askTypeOption(&d.type);
  app->askPercOption(&d.percentile);
  app->askClassOption(&d.vehicleClass);
  app->askStandardOption(&d.standard);
  app->askPosOption(&d.posture);
  app->askReportOption(&d.report);
  if (d.posture) ZR_2DMWIZ_read_posture_requirement_settings(d.percentile + 1, &d.postureRequirement);
  if (d.report) ZR_2DMWIZ_read_joint_requirement_settings(&d.jointRequirement);
  for (int i = 0; i < Corvane::ZR_2DM_DIM_COUNT; ++i) d.dims[i] = dimText(app, i);
  ZR_2DMWIZ_rule_decide(&d);
  if (d.user) {
    char* file = nullptr;
    char* name = nullptr;
    app->askUsrFile(&file);
    tessun::HostString heldFile(file);
    app->askUsrPerc(&name);
    tessun::HostString heldName(name);
    d.userFile = file ? file : "";
    d.userPercentage = name ? name : "";
    app->askUsrPara(d.userPara);
  }
  return d;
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
  tessun::InnerMark mark(kChildMark, true, tessun::MarkSetFailure::kInternal, kSource, __LINE__);
  mark.write(kSource, __LINE__, [&] {
    const ZR_2DMWIZ_rule_data data = gatherRule(app, rule, create);
    tessun::ParameterList list;
    tessun::writeRows(ZR_2DMWIZ_rule_rows(), data, &list, rule);
    if (int rc = list.createChildRule(CONTEXT_ask_work_part(), "root:", rule, "%kz_zr_2dmanikin")) ERROR_raise(rc);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    app->setFinishResult(true);
    if (!create) used.removeUnused();
    if (data.report) {
      ZR_2DMWIZ_update_joint_angle_checkers(rule.c_str());
      if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    }
  });
  if (int rc = mark.end()) ERROR_raise(rc);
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

void ZR_2DMWIZ_rule_decide(ZR_2DMWIZ_rule_data* d) {
  d->driver = d->type == Corvane::ZR_2DM_TYPE_DRIVER;
  d->user = d->standard == Corvane::ZR_2DM_STANDARD_USER;
  d->percentage = !d->user;
  // A block's source: data (0) gives the criteria, item ids (5) the
  // criteria and the ids, the files and the server (1, 2, 3) the project
  // and property names; any other nothing more.
  auto decide = [](bool written, int source, bool* criteria, bool* ids, bool* project) {
    *criteria = written && (source == 0 || source == 5);
    *ids = written && source == 5;
    *project = written && source >= 1 && source <= 3;
  };
  decide(d->posture, d->postureRequirement.source_type, &d->postureCriteria, &d->postureIds, &d->postureProject);
  decide(d->report, d->jointRequirement.source_type, &d->jointCriteria, &d->jointIds, &d->jointProject);
}

namespace {

// A block's criteria as pairs of numbers in one list: {a1, b1, a2, b2}.
std::string criteriaList(const ZR_2dm_requirement_settings_s& s, int count) {
  std::vector<std::string> numbers;
  for (int i = 0; i < count; ++i) {
    numbers.push_back(tessun::ruleNumber(s.criteria[i][0]));
    numbers.push_back(tessun::ruleNumber(s.criteria[i][1]));
  }
  return tessun::ruleList(numbers, ", ");
}

using ManikinData = ZR_2DMWIZ_rule_data;

// A posture text, by its index.
template <int Dim>
tessun::RuleValue postureText(const ManikinData& d) {
  return d.dims[Dim];
}

// The values of a requirement block: its source, its criteria, item ids,
// project and property names.
template <ZR_2dm_requirement_settings_s ManikinData::*Block, int ManikinData::*Count>
struct RequirementBlock {
  static tessun::RuleValue source(const ManikinData& d) { return (d.*Block).source_type; }
  static tessun::RuleValue criteria(const ManikinData& d) { return criteriaList(d.*Block, d.*Count); }
  static tessun::RuleValue ids(const ManikinData& d) {
    return tessun::ruleStringList((d.*Block).item_ids, d.*Count, ", ");
  }
  static tessun::RuleValue project(const ManikinData& d) { return (d.*Block).project_name; }
  static tessun::RuleValue properties(const ManikinData& d) {
    return tessun::ruleStringList((d.*Block).property_names, d.*Count, ", ");
  }
};
using PostureBlock = RequirementBlock<&ManikinData::postureRequirement, &ManikinData::postureCount>;
using JointBlock = RequirementBlock<&ManikinData::jointRequirement, &ManikinData::jointCount>;

}  // namespace

// The posture expressions carry the library's code for a value that cannot
// be made into an expression, which sends the user to the posture step that
// holds it.
const std::vector<tessun::ParamRow<ZR_2DMWIZ_rule_data>>& ZR_2DMWIZ_rule_rows() {
  using D = ZR_2DMWIZ_rule_data;
  using L = tessun::Literal;
  using V = tessun::RuleValue;
  using Row = tessun::ParamRow<D>;
  static const std::vector<Row> rows = {
      {"Algorithm_version", L::kInteger, &D::algorithmVersion},
      {"occ_udf_version", L::kInteger, &D::udfVersion, &D::udfVersionWritten},
      {"Occ_Location", L::kInteger, [](const D& d) { return V(d.type + 1); }},
      {"Standard", L::kInteger, &D::standard},
      {"Percentage_acc", L::kInteger, [](const D& d) { return V(d.percentile + 1); }, &D::percentage},
      {"Vehicle_class", L::kInteger, [](const D& d) { return V(d.vehicleClass + 1); }},
      {"add_report?", L::kFlagUpper, &D::report},
      {"add_validation_checker?", L::kFlagUpper, &D::posture},
      {"DP_Required_Source_Type", L::kInteger, PostureBlock::source, &D::posture},
      {"DP_Required_Data", L::kText, PostureBlock::criteria, &D::postureCriteria},
      {"DP_Required_PQ_Ids", L::kText, PostureBlock::ids, &D::postureIds},
      {"DP_Required_Project_Name", L::kString, PostureBlock::project, &D::postureProject},
      {"DP_Required_Property_Names", L::kText, PostureBlock::properties, &D::postureProject},
      {"Joint_Required_Source_Type", L::kInteger, JointBlock::source, &D::report},
      {"Joint_Required_Data", L::kText, JointBlock::criteria, &D::jointCriteria},
      {"Joint_Required_PQ_Ids", L::kText, JointBlock::ids, &D::jointIds},
      {"Joint_Required_Project_Name", L::kString, JointBlock::project, &D::jointProject},
      {"Joint_Required_Property_Names", L::kText, JointBlock::properties, &D::jointProject},
      Row::expression("L31_exp_v1", postureText<Corvane::ZR_2DM_DIM_SGRP_X>, EXP_UNIT_LENGTH, kErrL31),
      Row::expression("W20_exp_v1", postureText<Corvane::ZR_2DM_DIM_SGRP_Y>, EXP_UNIT_LENGTH, kErrW20),
      Row::expression("H70_exp_v1", postureText<Corvane::ZR_2DM_DIM_SGRP_Z>, EXP_UNIT_LENGTH, kErrH70),
      Row::expression("AHP_X_exp_v1", postureText<Corvane::ZR_2DM_DIM_AHP_X>, EXP_UNIT_LENGTH, kErrAhpX),
      Row::expression("AHP_Z_exp_v1", postureText<Corvane::ZR_2DM_DIM_AHP_Z>, EXP_UNIT_LENGTH, kErrAhpZ),
      Row::expression("L40_exp_v1", postureText<Corvane::ZR_2DM_DIM_BACK_ANGLE>, EXP_UNIT_ANGLE, kErrA40),
      Row::expression("Theta_AHP_exp_v1", postureText<Corvane::ZR_2DM_DIM_PEDAL_ANGLE>, EXP_UNIT_ANGLE, kErrPedal),
      Row::expression("L11_exp_v1", postureText<Corvane::ZR_2DM_DIM_L11>, EXP_UNIT_LENGTH, kErrL11, &D::driver),
      Row::expression("H17_exp_v1", postureText<Corvane::ZR_2DM_DIM_H17>, EXP_UNIT_LENGTH, kErrH17, &D::driver),
      Row::expression("W9_exp_v1", postureText<Corvane::ZR_2DM_DIM_W9>, EXP_UNIT_LENGTH, kErrW9, &D::driver),
      Row::expression("H18_exp_v1", postureText<Corvane::ZR_2DM_DIM_SW_ANGLE>, EXP_UNIT_ANGLE, kErrA18, &D::driver),
      {"usr_def_file", L::kString, &D::userFile, &D::user},
      {"Percentage_usr", L::kString, &D::userPercentage, &D::user},
      {"usr_def_para", L::kText,
       [](const D& d) {
         std::vector<std::string> lengths;
         for (double length : d.userPara) lengths.push_back(tessun::ruleNumber(length));
         return V(tessun::ruleList(lengths));
       },
       &D::user},
  };
  return rows;
}
