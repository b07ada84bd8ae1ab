// The 2D manikin wizard's entries and launch road, its tree, the filling of
// the application for a new run or from an edited instance, the customer
// defaults, and the navigator's jump to a group's step.
#include <cstdio>
#include <string>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_2dmwiz_app.h"

namespace {

using Corvane::ZR_2DMWIZ_app;
using Corvane::ZR_2DMWIZ_TEXT_SIZE;
using tessun::ruleParameterFound;

// The 2D manikin run: an important mark, visible in edit mode, that leaves
// the launch when it cannot be set; a cancelled run is undone in both
// modes; an edit deletes its mark also after a failure that asked to keep
// the work; the event loop follows every create launch.
const tessun::LaunchPolicy& kLaunch = tessun::declareLaunch("zr_2dmwiz_ui", "2D Manikin", [](tessun::LaunchPolicy& p) {
  p.markImportant = true;
  p.helpContext = "DSN_zr_2dmanikin";
  p.endMarkAfterFailure = true;
});

// Its address is handed to the wizard hooks below; the jump and ZR_2DMWIZ_ask_running_app only
// read it, and a jump while it is null shows an error dialog and moves to no step.
Corvane::ZR_WIZ_app* runningApp = nullptr;

// The posture texts with their rule parameters (written with "_v1", read
// without it from an instance of algorithm version 0).
struct DimParameter {
  // The entry of the application's posture texts, a Corvane::ZR_2DM_DIM_* index.
  int index;
  // The rule parameter's base name; readEditState appends "_v1" to it for an instance whose
  // Algorithm_version is nonzero.
  const char* parameter;
};
// Read from every edited instance, whatever its occupant type.
const DimParameter kCommonDims[] = {
    {Corvane::ZR_2DM_DIM_SGRP_X, "L31_exp"},         {Corvane::ZR_2DM_DIM_SGRP_Y, "W20_exp"},
    {Corvane::ZR_2DM_DIM_SGRP_Z, "H70_exp"},         {Corvane::ZR_2DM_DIM_BACK_ANGLE, "L40_exp"},
    {Corvane::ZR_2DM_DIM_PEDAL_ANGLE, "Theta_AHP_exp"}, {Corvane::ZR_2DM_DIM_AHP_X, "AHP_X_exp"},
    {Corvane::ZR_2DM_DIM_AHP_Z, "AHP_Z_exp"},
};
// Read from the instance only when it is a driver's; for any other type these four come from the
// general vehicle defaults instead.
const DimParameter kDriverDims[] = {
    {Corvane::ZR_2DM_DIM_L11, "L11_exp"},
    {Corvane::ZR_2DM_DIM_H17, "H17_exp"},
    {Corvane::ZR_2DM_DIM_W9, "W9_exp"},
    {Corvane::ZR_2DM_DIM_SW_ANGLE, "H18_exp"},
};

// The posture values of the general vehicle defaults, by DimStr index.
void defaultDims(const ZR_default_value_s& d, double dims[Corvane::ZR_2DM_DIM_COUNT]) {
  using namespace Corvane;
  // Only these eleven indices are written; the three sgrp entries are taken in x, y, z order.
  dims[ZR_2DM_DIM_SGRP_X] = d.sgrp[0];
  dims[ZR_2DM_DIM_SGRP_Y] = d.sgrp[1];
  dims[ZR_2DM_DIM_SGRP_Z] = d.sgrp[2];
  dims[ZR_2DM_DIM_BACK_ANGLE] = d.back_angle;
  dims[ZR_2DM_DIM_AHP_X] = d.heel_x;
  dims[ZR_2DM_DIM_AHP_Z] = d.heel_z;
  dims[ZR_2DM_DIM_PEDAL_ANGLE] = d.pedal_angle;
  dims[ZR_2DM_DIM_L11] = d.steering_l11;
  dims[ZR_2DM_DIM_H17] = d.steering_h17;
  dims[ZR_2DM_DIM_SW_ANGLE] = d.steering_a18;
  dims[ZR_2DM_DIM_W9] = d.steering_w9;
}

// "%f" always gives six decimals, so 850.5 becomes "850.500000"; snprintf cuts anything longer
// than ZR_2DMWIZ_TEXT_SIZE - 1 characters.
std::string numberText(double value) {
  char text[ZR_2DMWIZ_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

// A nonzero return is raised, so no caller goes on with a partly read record; the record starts
// zeroed.
ZR_default_value_s readGeneralDefaults() {
  ZR_default_value_s general{};
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  return general;
}

// What the application holds once the launch has filled it.
struct InitialState {
  int perc = 0;
  int type = 0;
  int vehicleClass = 0;
  int standard = 0;
  bool posOption = false;
  bool reportOption = false;
  std::string usrFile;
  std::string usrPerc;
  double usrPara[Corvane::ZR_2DMWIZ_PARA_COUNT] = {};
  std::string dims[Corvane::ZR_2DM_DIM_COUNT];
};

// A new run: the posture texts are the general defaults as text, the percentile is the first
// entry, and a nonzero occupant gives the passenger type. The standard and the two output options
// come from the customer defaults; the user size fields keep what the caller put in the state.
void readCreateState(InitialState& state) {
  const ZR_default_value_s general = readGeneralDefaults();
  double dims[Corvane::ZR_2DM_DIM_COUNT];
  defaultDims(general, dims);
  for (int i = 0; i < Corvane::ZR_2DM_DIM_COUNT; ++i) state.dims[i] = numberText(dims[i]);
  ZR_2dm_default_value_s defaults{};
  // Its return value is not checked.
  ZR_2DMWIZ_read_default_values(&defaults);
  state.perc = 0;
  state.type = general.occupant != 0 ? Corvane::ZR_2DM_TYPE_PASSENGER : Corvane::ZR_2DM_TYPE_DRIVER;
  state.vehicleClass = general.vehicle_class;
  state.standard = defaults.standard;
  state.posOption = defaults.add_checker;
  state.reportOption = defaults.add_report;
}

// The formula of the expression a parameter names into `out`; false when
// the instance has no such parameter.
bool expressionText(const std::string& path, std::string& out) {
  // The return value is ignored at every call site. In edit mode state.dims starts empty, so a
  // parameter the instance lacks leaves that text as "".
  char* text = nullptr;
  if (!ruleParameterFound(ZR_ask_rl_expression_str(path.c_str(), &text))) return false;
  tessun::HostString held(text);
  out = text ? text : "";
  return true;
}

// The instance stores vehicle_class, Percentage_acc and Occ_Location counted from 1, and the
// wizard counts its options from 0: Occ_Location 1 becomes type 0. The standard is stored as it
// is. A parameter that is not found leaves the state's value unchanged.
void readEditState(const char* instance, InitialState& state) {
  const std::string rulePath = std::string("root:") + instance + ":";
  auto path = [&](const char* parameter) { return rulePath + parameter + ":"; };

  // A missing version stays 0, so the texts are read without the "_v1" suffix.
  int version = 0;
  ruleParameterFound(ZR_RL_ask_integer(path("Algorithm_version").c_str(), &version));
  int value = 0;
  if (ruleParameterFound(ZR_RL_ask_integer(path("vehicle_class").c_str(), &value))) state.vehicleClass = value - 1;
  if (ruleParameterFound(ZR_RL_ask_integer(path("standard").c_str(), &value))) state.standard = value;

  // Exactly one branch runs: a user standard reads the user file, name and lengths, any other
  // standard reads the percentile, and the values the other branch would set keep the defaults
  // from ZR_2DMWIZ_init_wizard_data.
  if (state.standard == Corvane::ZR_2DM_STANDARD_USER) {
    char* text = nullptr;
    if (ruleParameterFound(ZR_RL_ask_string(path("Percentage_usr").c_str(), &text)) && text) state.usrPerc = text;
    SM_free(text);
    text = nullptr;
    if (ruleParameterFound(ZR_RL_ask_string(path("usr_def_file").c_str(), &text)) && text) state.usrFile = text;
    SM_free(text);
    int count = 0;
    double* lengths = nullptr;
    // Lengths beyond ZR_2DMWIZ_PARA_COUNT are dropped; a shorter list leaves the remaining entries
    // as the initial human size gave them.
    if (ruleParameterFound(ZR_RL_ask_number_list(path("usr_def_para").c_str(), &count, &lengths)))
      for (int i = 0; i < count && i < Corvane::ZR_2DMWIZ_PARA_COUNT; ++i) state.usrPara[i] = lengths[i];
    SM_free(lengths);
  } else if (ruleParameterFound(ZR_RL_ask_integer(path("Percentage_acc").c_str(), &value))) {
    state.perc = value - 1;
  }
  if (ruleParameterFound(ZR_RL_ask_integer(path("Occ_Location").c_str(), &value))) state.type = value - 1;

  // Algorithm version 0 reads "L31_exp", any other version reads "L31_exp_v1".
  const std::string suffix = version != 0 ? "_v1" : "";
  for (const DimParameter& d : kCommonDims) expressionText(path((d.parameter + suffix).c_str()), state.dims[d.index]);
  if (state.type == Corvane::ZR_2DM_TYPE_DRIVER) {
    for (const DimParameter& d : kDriverDims)
      expressionText(path((d.parameter + suffix).c_str()), state.dims[d.index]);
  } else {
    // A passenger instance has no steering parameters, so the driver texts are the general
    // defaults, the same values a new run would show.
    const ZR_default_value_s general = readGeneralDefaults();
    double dims[Corvane::ZR_2DM_DIM_COUNT];
    defaultDims(general, dims);
    for (const DimParameter& d : kDriverDims) state.dims[d.index] = numberText(dims[d.index]);
  }

  // Older releases wrote the posture check as add_checker?.
  bool checker = false, validation = false, report = false;
  // Each boolean that is not found stays false; the posture option is on when either the old or
  // the current posture parameter is true.
  ruleParameterFound(ZR_RL_ask_boolean(path("add_checker?").c_str(), &checker));
  ruleParameterFound(ZR_RL_ask_boolean(path("add_validation_checker?").c_str(), &validation));
  ruleParameterFound(ZR_RL_ask_boolean(path("add_report?").c_str(), &report));
  state.posOption = checker || validation;
  state.reportOption = report;
}

// initDimStr is given the count before setDimStr fills each index from 0 to ZR_2DM_DIM_COUNT - 1.
void storeState(ZR_2DMWIZ_app* app, const InitialState& state) {
  app->setPercOption(state.perc);
  app->setTypeOption(state.type);
  app->setClassOption(state.vehicleClass);
  app->setStandardOption(state.standard);
  app->setUsrFile(state.usrFile.c_str());
  app->setUsrPerc(state.usrPerc.c_str());
  app->setUsrPara(state.usrPara);
  app->initDimStr(Corvane::ZR_2DM_DIM_COUNT);
  for (int i = 0; i < Corvane::ZR_2DM_DIM_COUNT; ++i) app->setDimStr(i, state.dims[i].c_str());
  app->setPosOption(state.posOption);
  app->setReportOption(state.reportOption);
}

}  // namespace

// The standard falls back to J833 and is accepted only as one of the ZR_2DM_STANDARD_USER + 1 list
// entries. Both logicals fall back to 0, that is off. The function returns 1 on every path.
int ZR_2DMWIZ_read_default_values(ZR_2dm_default_value_s* values) {
  // The standard is an entry of the welcome step's list.
  values->standard = tessun::defaultInteger("ZR_2DM_STANDARD", Corvane::ZR_2DM_STANDARD_J833,
                                            tessun::Takes::itemOf(Corvane::ZR_2DM_STANDARD_USER + 1));
  values->add_checker = tessun::defaultLogical("ZR_2DM_ADD_CHECKER", 0) != 0;
  values->add_report = tessun::defaultLogical("ZR_2DM_ADD_REPORT", 0) != 0;
  return 1;
}

// The pointer the launch hooks hold, cast to the 2D manikin application.
Corvane::ZR_2DMWIZ_app* ZR_2DMWIZ_ask_running_app() { return static_cast<ZR_2DMWIZ_app*>(runningApp); }

void ZR_2DMWIZ_jump_to_step(const ZR_2DMWIZ_jump_target_s* target) {
  if (!runningApp) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  // The new position is set before the current dialog's event loop is ended, so the code that runs
  // once that loop returns already finds the chosen group and step.
  runningApp->setCurrentStepAt(target->group, target->step);
  mtEndEventLoop(static_cast<MT_dialog_p>(runningApp->askCurrentDialogData()), 0);
}

void ZR_2DMWIZ_jump_to_step_cb(void* client) {
  ZR_2DMWIZ_jump_to_step(static_cast<const ZR_2DMWIZ_jump_target_s*>(client));
}

WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_group_edit_action(Corvane::WIZARD_step_group* group) {
  // Both blocks are persistent allocations, because the target is kept as the action's client and
  // must outlive this call. Step 0 is the group's first step.
  auto* target = static_cast<ZR_2DMWIZ_jump_target_s*>(SM_alloc_persistent(sizeof(ZR_2DMWIZ_jump_target_s)));
  target->group = group->askGroupNumber();
  target->step = 0;
  auto* action = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  *action = WIZ_wiznav_3mb_action_s();
  action->type = 1;
  action->flags = WIZ_3MB_ENABLED;
  action->label = "Edit";
  action->callback = ZR_2DMWIZ_jump_to_step_cb;
  action->client = target;
  action->byteFlag2 = 1;
  return action;
}

Corvane::ZR_2DMWIZ_app* ZR_2DMWIZ_build_wizard(int mode) {
  using namespace Corvane;
  // Mode 1 gives the edit title; every other mode gives the create title.
  ZR_2DMWIZ_app* app = ZR_2DMWIZ_appFactory::object(mode == 1 ? "Edit 2D Manikin" : "2D Manikin", "2D Manikin",
                                                    "manikin", "wizard_manikin");
  // The array must be in the order of the ZR_2DMWIZ_*_GROUP indices: addStep below picks each
  // group by index, and addGroup adds the groups in array order.
  WIZARD_step_group* groups[ZR_2DMWIZ_GROUP_COUNT] = {
      ZR_2DMWIZ_wel_groupFactory::object(app, "Welcome", "manikin", "manikin_bc", false),
      ZR_2DMWIZ_perc_groupFactory::object(app, "Type & Percentile", "manikin_percent", "manikin_percent_bc", false),
      ZR_2DMWIZ_posture_groupFactory::object(app, "Posture Definition", "geometry_manikin", "geometry_manikin_bc",
                                             false),
      ZR_2DMWIZ_output_groupFactory::object(app, "Output", "display_output", "display_output_bc", false),
      ZR_2DMWIZ_chk_groupFactory::object(app, "Check", "manikin_check", "manikin_check_bc", false),
      ZR_2DMWIZ_report_groupFactory::object(app, "Report", "report", "sw_step_report", false),
  };
  // The two lines are one static array shared by every call, and each call rewrites it with its
  // own first line before it is passed to the next factory.
  auto intro = [](const char* first) {
    static const char* lines[2];
    lines[0] = first;
    lines[1] = "";
    return lines;
  };
  const char* posture = "This step allows you to define parameters for manikin posture.";
  const char* continued = "This step allows you to define parameters for manikin posture(continued).";
  ZR_WIZ_design_step* welcome = ZR_2DMWIZ_welcome_stepFactory::object(
      app, "Welcome", "manikin", 1, 1, true, 2, intro("Welcome to the 2D Manikin of Zarvan."), 2);
  ZR_WIZ_design_step* perc = ZR_2DMWIZ_perc_stepFactory::object(
      app, "Type and Percentile", "manikin", 0, 1, true, 2,
      intro("This step allows you to choose manikin type and percentile."), 2);
  ZR_WIZ_design_step* defpos = ZR_2DMWIZ_pos_defpos_stepFactory::object(app, "Posture Definition", "manikin", 0, 1,
                                                                       true, 2, intro(posture), 2);
  ZR_WIZ_design_step* ahp = ZR_2DMWIZ_pos_ahp_stepFactory::object(app, "Posture Definition", "manikin", 0, 1, true,
                                                                  2, intro(continued), 2);
  ZR_WIZ_design_step* sw = ZR_2DMWIZ_pos_sw_stepFactory::object(app, "Posture Definition Continue", "manikin", 0, 1,
                                                                true, 2, intro(continued), 2);
  ZR_WIZ_design_step* output = ZR_2DMWIZ_output_stepFactory::object(
      app, "Analysis Options", "manikin", 0, 1, true, 2, intro("This step allows you to define analysis options."),
      2);
  ZR_WIZ_design_step* check = ZR_2DMWIZ_chk_triang_stepFactory::object(
      app, "Driving Posture Check", "manikin", 0, 1, true, 2,
      intro("This step shows the checker report for triangular method."), 2);
  ZR_WIZ_design_step* report = ZR_2DMWIZ_rept_pos_stepFactory::object(
      app, "Joint Angles Report", "manikin", 0, 1, true, 2, intro("This step shows the report for each joint angle."),
      2);
  groups[ZR_2DMWIZ_WELCOME_GROUP]->addStep(welcome);
  groups[ZR_2DMWIZ_PERC_GROUP]->addStep(perc);
  // The posture group is the only one with three steps, added in the order defpos, ahp, sw.
  groups[ZR_2DMWIZ_POSTURE_GROUP]->addStep(defpos);
  groups[ZR_2DMWIZ_POSTURE_GROUP]->addStep(ahp);
  groups[ZR_2DMWIZ_POSTURE_GROUP]->addStep(sw);
  groups[ZR_2DMWIZ_OUTPUT_GROUP]->addStep(output);
  groups[ZR_2DMWIZ_CHECK_GROUP]->addStep(check);
  groups[ZR_2DMWIZ_REPORT_GROUP]->addStep(report);
  for (WIZARD_step_group* group : groups) app->addGroup(group);
  return app;
}

void ZR_2DMWIZ_init_wizard_data(Corvane::ZR_2DMWIZ_app* app, int mode, tag_t object) {
  // The user size name and lengths are seeded from the initial human size before the mode is
  // looked at. A new run and an edit of a non-user standard therefore keep them.
  InitialState state;
  ZR_2dm_human_size_s size;
  ZR_2DMWIZ_init_human_size(&size);
  state.usrPerc = size.percentile;
  ZR_2DMWIZ_human_size_to_para(&size, state.usrPara);

  tag_t part = CONTEXT_ask_work_part();
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int csysType = 0;
  // Mode 0 is a new run; any other mode is treated as an edit.
  if (mode == 0) {
    readCreateState(state);
    app->setEdit(false);
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &csysType)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
  } else {
    // Each lookup runs only when the one before it gave a tag. Without an instance name the state
    // keeps its constructed values, with empty posture texts and no rule name, yet the application
    // is still set to edit.
    tag_t klink = NULL_TAG, instance = NULL_TAG;
    if (object) {
      if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
    }
    if (klink) {
      if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
    }
    char* name = nullptr;
    if (instance) {
      if (int rc = KBL_ask_instance_name(instance, &name)) ERROR_raise(rc);
    }
    tessun::HostString heldName(name);
    if (name) {
      if (int rc = ZR_get_csys(part, origin, matrix, &csysType)) ERROR_raise(rc);
      app->setVehicleCsys(origin, matrix);
      char* ruleName = nullptr;
      if (int rc = ZR_ask_rule_string(name, &ruleName)) ERROR_raise(rc);
      tessun::HostString heldRule(ruleName);
      // The rule name is cut to ZR_2DMWIZ_TEXT_SIZE - 1 characters before it is stored and used to
      // build the parameter paths.
      char cut[ZR_2DMWIZ_TEXT_SIZE];
      std::snprintf(cut, sizeof cut, "%s", ruleName ? ruleName : "");
      app->setRuleName(cut);
      readEditState(cut, state);
    }
    app->setEdit(true);
  }
  storeState(app, state);
  // The step status is initialised with true for an edit and false for a new run; the step results
  // are always initialised with true.
  app->initAllStepStatus(mode != 0);
  app->initAllStepResult(true);
}

namespace {
// Binds the tree builder and the data filler to the application type, together with the address of
// runningApp.
const tessun::LaunchHooks kHooks =
    tessun::wizardHooks<Corvane::ZR_2DMWIZ_app, ZR_2DMWIZ_build_wizard, ZR_2DMWIZ_init_wizard_data>(&runningApp);
}  // namespace

// Both entries below and this run share the same launch policy and hooks, so a create and an edit
// follow the same marks and undo rules.
int ZR_2DMWIZ_run_wizard(int mode, tag_t object) { return tessun::launchWizard(kLaunch, kHooks, mode, object); }

void ZR_2DMWIZ_create_ui() { tessun::runCreateEntry(kLaunch, kHooks); }

int ZR_2DMWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kLaunch, kHooks, object, status);
}
