// The seat-belt anchorage wizard's entries and launch, its tree, the filling
// of the steps from the seat-belt defaults or from the edited instance, the
// step markers of the option steps, and the navigator's jump to a step.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_sbawiz_app.h"
#include "occupant_checks/zr_sbawiz_defaults.h"
#include "occupant_checks/zr_sbawiz_rule.h"

namespace {

using Corvane::ZR_SBAWIZ_app;
using Corvane::ZR_SBAWIZ_TEXT_SIZE;

// The run's mark is invisible in create mode and visible in an edit; a
// cancelled edit is not undone; no selection scope; the event loop follows
// every create launch.
const tessun::LaunchPolicy& kSbaLaunch =
    tessun::declareLaunch("zr_sbawiz_ui", "Seat Belt Anchorages Position", [](tessun::LaunchPolicy& p) {
      p.markImportant = true;
      p.markChecks.undo = tessun::kUndoMarkError;
      p.helpContext = "DSN_zr_seat_belt_anchorages";
      p.selectionScope = false;
    });

// The hooks get this pointer's address; the running app lookup, the navigator's edit actions and
// the jump all read it.
Corvane::ZR_WIZ_app* sbaRunningApp = nullptr;

std::string parameterPath(const std::string& instancePath, const char* parameter) {
  // For example, path "root:R:" and parameter "standard" give "root:R:standard:".
  return instancePath + parameter + ":";
}

// Reads the instance's parameters of these names, as the writer's rows
// read them, into `d`; one an older instance lacks keeps its value.
void readSbaRows(const std::string& instancePath, ZR_SBAWIZ_rule_data* d, std::initializer_list<const char*> names) {
  tessun::readRows(
      ZR_SBAWIZ_rule_rows(), names,
      [&instancePath](const char* parameter) { return parameterPath(instancePath, parameter); },
      tessun::ruleParameterFound, d);
}

// Reads the edited instance into the steps and records the option steps
// it holds with their markers.
void sbaReadInstance(ZR_SBAWIZ_app* app, const char* instanceName) {
  char* ruleName = nullptr;
  // The rule name must be set on the app before any marker is created, because markers are looked
  // up by the app's rule name.
  if (int rc = ZR_ask_rule_string(instanceName, &ruleName)) ERROR_raise(rc);
  tessun::HostString heldName(ruleName);
  app->setRuleName(ruleName);
  const std::string path = std::string("root:") + ruleName + ":";
  ZR_SBAWIZ_rule_data d;
  // Version and standard are read first, since ZR_SBAWIZ_rule_decide sets the adult and child
  // flags from the standard.
  readSbaRows(path, &d, {"Algorithm_version", "standard"});
  ZR_SBAWIZ_rule_decide(&d);
  const int version = d.algorithmVersion;
  app->askWelcomeStep()->setStandard(d.standard);
  readSbaRows(path, &d, {"anchorage_location", "belt_routing_type", "seat_type"});
  // Options are copied to a step only when the flags say the instance wrote them; otherwise the
  // step keeps the defaults applied before.
  if (d.adult) app->askGeneralOptionsStep()->setGeneralOptions(d.anchorageLocation, d.beltRoutingType, d.seatType);
  readSbaRows(path, &d, {"seat_position"});
  if (d.child) app->askChildOptionsStep()->setChildOptions(d.seatPosition);
  // Markers are created for the option steps the instance holds, so the navigator lists them.
  if (d.adult) ZR_SBAWIZ_create_marker(app, Corvane::ZR_SBAWIZ_GENERAL_MARKER);
  if (d.child) ZR_SBAWIZ_create_marker(app, Corvane::ZR_SBAWIZ_CHILD_MARKER);

  // Instances of older releases (version 0) name their expressions
  // without "_v1".
  static const char* const kNames[Corvane::ZR_SBAWIZ_parameters_step::kParamCount] = {"L31_exp", "W20_exp",
                                                                                    "H70_exp", "A40_exp",
                                                                                    "FLOOR_exp"};
  Corvane::ZR_SBAWIZ_parameters_step* parameters = app->askParametersStep();
  for (int i = 0; i < Corvane::ZR_SBAWIZ_parameters_step::kParamCount; ++i) {
    // For example, version 1 reads "L31_exp_v1" and version 0 reads "L31_exp".
    const std::string name = std::string(kNames[i]) + (version != 0 ? "_v1" : "");
    char* text = nullptr;
    // A missing expression skips the index, so that text keeps the value applyDefaults gave it.
    if (!tessun::ruleParameterFound(ZR_ask_rl_expression_str(parameterPath(path, name.c_str()).c_str(), &text)))
      continue;
    tessun::HostString held(text);
    if (text) parameters->setParameters(i, text);
  }
}

void applyDefaults(ZR_SBAWIZ_app* app) {
  ZR_sba_default_value_s defaults;
  // Defaults run first in both modes, so anything an edited instance lacks falls back to them;
  // numbers become texts through formatValue.
  ZR_SBAWIZ_read_default_values(&defaults);
  app->askWelcomeStep()->setStandard(defaults.standard);
  app->askGeneralOptionsStep()->setGeneralOptions(defaults.anchorage_location, defaults.belt_routing_type,
                                                  defaults.seat_type);
  app->askChildOptionsStep()->setChildOptions(defaults.seat_position);
  const double values[Corvane::ZR_SBAWIZ_parameters_step::kParamCount] = {
      defaults.L31, defaults.W20, defaults.H70, defaults.A40, defaults.floor_height};
  for (int i = 0; i < Corvane::ZR_SBAWIZ_parameters_step::kParamCount; ++i)
    app->askParametersStep()->setParameters(i, tessun::formatValue(values[i]).c_str());
}

const tessun::LaunchHooks kSbaHooks =
    tessun::wizardHooks<ZR_SBAWIZ_app, ZR_SBAWIZ_build_wizard, ZR_SBAWIZ_init_wizard_data>(&sbaRunningApp);

}  // namespace

ZR_SBAWIZ_app* ZR_SBAWIZ_ask_running_app() { return static_cast<ZR_SBAWIZ_app*>(sbaRunningApp); }

ZR_SBAWIZ_app* ZR_SBAWIZ_build_wizard(int mode) {
  using namespace Corvane;
  // Mode 1 gets the edit title.
  ZR_SBAWIZ_app* app = ZR_SBAWIZ_appFactory::object(mode == 1 ? "Edit Seat Belt Anchorage" : "Seat Belt Anchorage",
                                                    "Seat Belt Anchorage", "seatbelt_welcome_sc.bmp",
                                                    "wizard_seatbelt.bmp");
  // row.group indexes this array, so the order welcome, options, parameters must match the
  // ZR_SBAWIZ_*_GROUP values.
  WIZARD_step_group* groups[] = {
      ZR_SBAWIZ_welcome_groupFactory::object(app, "Welcome & Standard", "seatbelt_welcome_sc.bmp",
                                             "seatbelt_welcome_bc.bmp", false),
      ZR_SBAWIZ_options_groupFactory::object(app, "Options", "choose_options_sc.bmp", "choose_options_bc.bmp", false),
      ZR_SBAWIZ_parameters_groupFactory::object(app, "Occupant Position", "geometry_manikin_sc.bmp",
                                                "geometry_manikin_bc.bmp", false)};
  // The options group gets the general step before the child step, giving them the indexes 0 and 1
  // that kOptionSteps relies on.
  static const tessun::TreeStepRow steps[] = {
      {ZR_SBAWIZ_WELCOME_GROUP, tessun::stepFactory<ZR_SBAWIZ_welcome_stepFactory>(), "WelcomeStep", "seatbelt_welcome_sc.bmp", 1,
       "Welcome to the Seat Belt Anchorage Wizard."},
      {ZR_SBAWIZ_OPTIONS_GROUP, tessun::stepFactory<ZR_SBAWIZ_gen_opt_stepFactory>(), "GeneralOptionsStep", "seatbelt_welcome_sc.bmp", 1,
       "This step allows you to choose the anchorage location on the vehicle structure or seat assembly and the "
       "type of seats being considered."},
      {ZR_SBAWIZ_OPTIONS_GROUP, tessun::stepFactory<ZR_SBAWIZ_chi_opt_stepFactory>(), "ChildOptionsStep", "seatbelt_welcome_sc.bmp", 1,
       "This step allows you to choose the seating position for child restraint tether straps."},
      {ZR_SBAWIZ_PARAMETERS_GROUP, tessun::stepFactory<ZR_SBAWIZ_parameters_stepFactory>(), "ParametersStep", "seatbelt_welcome_sc.bmp", 1,
       "This step allows you to define the seating position of the occupant."},
  };
  for (const tessun::TreeStepRow& row : steps) {
    ZR_WIZ_design_step* step = tessun::makeTreeStep(app, row);
    // Every step starts neither visited nor complete; init_wizard_data sets these again for an
    // edit.
    step->setResult(false);
    step->setStatus(false);
    groups[row.group]->addStep(step);
  }
  for (WIZARD_step_group* group : groups) app->addGroup(group);
  return app;
}

void ZR_SBAWIZ_init_wizard_data(ZR_SBAWIZ_app* app, int mode, tag_t object) {
  tag_t part = CONTEXT_ask_work_part();
  // An identity system at the origin is the starting point, replaced by the default or the part's
  // system.
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  applyDefaults(app);
  if (mode == 0) {
    app->setEdit(false);
    app->initAllStepStatus(false);
    app->initAllStepResult(false);
    char* name = nullptr;
    // Create mode takes the next free rule name with the "sba" prefix and a new default vehicle
    // system.
    if (int rc = CK_RL_auto_get_next_rule_name("sba", &name)) ERROR_raise(rc);
    tessun::HostString held(name);
    app->setRuleName(name);
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    return;
  }
  // In an edit, the object leads to its link and the link to the instance; without an instance
  // nothing is read, the steps keep the defaults and no vehicle system is taken from the part.
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
  if (klink)
    if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  if (instance) {
    if (int rc = ZR_get_csys(part, origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    char* name = nullptr;
    if (int rc = KBL_ask_instance_name(instance, &name)) ERROR_raise(rc);
    tessun::HostString held(name);
    if (name) sbaReadInstance(app, name);
  }
  app->setEdit(true);
  // The option step the standard read shows first counts as visited; with
  // both standards the general options step is left to be visited again.
  const bool child = app->askStandard() != 0;
  Corvane::ZR_WIZ_design_step* done[] = {
      app->askWelcomeStep(),
      child ? static_cast<Corvane::ZR_WIZ_design_step*>(app->askChildOptionsStep()) : app->askGeneralOptionsStep(),
      app->askParametersStep()};
  for (Corvane::ZR_WIZ_design_step* step : done) {
    step->setStatus(true);
    step->setResult(true);
  }
}

int ZR_SBAWIZ_run_wizard(int mode, tag_t object) { return tessun::launchWizard(kSbaLaunch, kSbaHooks, mode, object); }

void ZR_SBAWIZ_ui_main() { tessun::runCreateEntry(kSbaLaunch, kSbaHooks); }

int ZR_SBAWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kSbaLaunch, kSbaHooks, object, status);
}

void ZR_SBAWIZ_create_marker(ZR_SBAWIZ_app* app, const char* marker) {
  char rule[ZR_SBAWIZ_TEXT_SIZE] = "";
  app->askRuleName(rule);
  tag_t tag = NULL_TAG;
  // The marker is a step expression of the rule; its tag is not kept, and any host failure is
  // raised.
  if (int rc = ZR_create_step_exp(rule, marker, true, &tag)) ERROR_raise(rc);
}

void ZR_SBAWIZ_delete_marker(ZR_SBAWIZ_app* app, const char* marker) {
  char rule[ZR_SBAWIZ_TEXT_SIZE] = "";
  app->askRuleName(rule);
  // Removes the marker's step expression from the rule; a host failure is raised.
  if (int rc = ZR_delete_step_exp(rule, marker)) ERROR_raise(rc);
}

bool ZR_SBAWIZ_marker_exists(ZR_SBAWIZ_app* app, const char* marker, tag_t* tag) {
  char rule[ZR_SBAWIZ_TEXT_SIZE] = "";
  app->askRuleName(rule);
  // The tag is filled by the host's lookup of the marker under the current rule name.
  return ZR_ask_step_exp_exist(rule, marker, tag);
}

WIZ_wiznav_3mb_action_s* ZR_SBAWIZ_edit_action(int group, int step) {
  // The jump action gets the running app pointer's address rather than its value, unlike
  // ZR_SBAWIZ_jump_to_step.
  return tessun::jumpAction(&sbaRunningApp, group, step);
}

void ZR_SBAWIZ_jump_to_step(int group, int step) { tessun::jumpToStep(sbaRunningApp, group, step); }
