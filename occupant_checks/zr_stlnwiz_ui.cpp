// The seat position lines wizard's entries and launch, its tree, the values
// of a new run (the host's general vehicle defaults) or of an edited
// instance, the reference point, and the navigator's jump to a step.
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_stlnwiz_app.h"

namespace {

using Corvane::ZR_STLNWIZ_app;

// The run's mark is invisible in both modes; a cancelled edit is not
// undone; the default selection scope is pushed; the event loop follows
// every create launch.
const tessun::LaunchPolicy& kStlnLaunch =
    tessun::declareLaunch("zr_stlnwiz_ui", "Seat Lines", [](tessun::LaunchPolicy& p) {
      p.editVisibility = 0;
      p.markImportant = true;
      p.markChecks = tessun::kNamedMarkErrors;
      p.helpContext = "DSN_zr_seatlines";
    });

// Running-application slot: the launch hooks receive its address, and ask_running_app, the
// navigator's edit action and jump_to_step all read it.
Corvane::ZR_WIZ_app* stlnRunningApp = nullptr;

// Reads the edited instance: its rule name, class, ratio and the three
// reference point texts (named without "_v1" by older releases).
void readInstance(ZR_STLNWIZ_app* app, const char* instanceName, int* vehicleClass, int* ratio,
                  std::string texts[Corvane::ZR_STLNWIZ_DIM_COUNT]) {
  char* ruleName = nullptr;
  // A failed lookup raises before anything is built on the name.
  if (int rc = ZR_ask_rule_string(instanceName, &ruleName)) ERROR_raise(rc);
  // The holder keeps the host string until the function returns; setRuleName and the path below
  // both use it before then.
  tessun::HostString heldName(ruleName);
  app->setRuleName(ruleName);
  const std::string path = std::string("root:") + ruleName + ":";
  // A parameter the instance lacks reads as 0, because value starts at 0 and the found flag is not
  // checked.
  auto integer = [&](const char* name) {
    int value = 0;
    tessun::ruleParameterFound(ZR_RL_ask_integer((path + name + ":").c_str(), &value));
    return value;
  };
  // A nonzero algorithm version selects the reference point texts with the "_v1" suffix; 0 selects
  // the names without it.
  const int version = integer("Algorithm_version");
  *vehicleClass = integer("Vehicle_Class");
  *ratio = integer("Ratio");
  static const char* const kNames[Corvane::ZR_STLNWIZ_DIM_COUNT] = {"X_AHP_exp", "Y_AHP_exp", "Z_AHP_exp"};
  for (int i = 0; i < Corvane::ZR_STLNWIZ_DIM_COUNT; ++i) {
    // With version 1 and i = 0 the path is "root:SL1:X_AHP_exp_v1:".
    const std::string name = path + kNames[i] + (version != 0 ? "_v1" : "") + ":";
    char* text = nullptr;
    // A missing expression leaves that text at the caller's default "0".
    if (!tessun::ruleParameterFound(ZR_ask_rl_expression_str(name.c_str(), &text))) continue;
    tessun::HostString held(text);
    if (text) texts[i] = text;
  }
}

// Binds this wizard's build and init functions to stlnRunningApp for the shared launch code.
const tessun::LaunchHooks kStlnHooks =
    tessun::wizardHooks<ZR_STLNWIZ_app, ZR_STLNWIZ_build_wizard, ZR_STLNWIZ_init_wizard_data>(&stlnRunningApp);

}  // namespace

ZR_STLNWIZ_app* ZR_STLNWIZ_ask_running_app() { return static_cast<ZR_STLNWIZ_app*>(stlnRunningApp); }

ZR_STLNWIZ_app* ZR_STLNWIZ_build_wizard(int mode) {
  using namespace Corvane;
  static const tessun::TreeGroupRow groupRows[] = {
      {tessun::groupFactory<ZR_WIZ_step_groupFactory>(), "Welcome", "seatlines_sc.bmp", "seatlines_bc.bmp"},
      {tessun::groupFactory<ZR_STLNWIZ_class_groupFactory>(), "Vehicle Class", "vehicle_class_sc.bmp",
       "vehicle_class_bc.bmp"},
      {tessun::groupFactory<ZR_STLNWIZ_input_groupFactory>(), "Input Parameters", "geometry_manikin_sc.bmp",
       "geometry_manikin_bc.bmp"},
  };
  // One step in each group; a step's label and bitmap are its group's.
  static const tessun::TreeStepRow stepRows[] = {
      {0, tessun::stepFactory<ZR_STLNWIZ_welcome_stepFactory>(), "Welcome", "seatlines_sc.bmp", 1,
       "Welcome to Driver Selected Seat Position Lines of Zarvan."},
      {1, tessun::stepFactory<ZR_STLNWIZ_class_stepFactory>(), "Vehicle Class", "vehicle_class_sc.bmp", 0,
       "This step allows you to select the type of vehicle to be considered."},
      {2, tessun::stepFactory<ZR_STLNWIZ_input_stepFactory>(), "Input Parameters", "geometry_manikin_sc.bmp", 0,
       "This step allows you to define the parameters used in the analysis."},
  };
  // Mode 1 gives the edit title; any other mode gives the create title.
  ZR_STLNWIZ_app* app = ZR_STLNWIZ_appFactory::object(
      mode == 1 ? "Edit Driver Selected Seat Position Lines" : "Driver Selected Seat Position Lines",
      "Driver Selected Seat Position Lines", "seatlines_sc.bmp", "wizard_seatlines.bmp");
  // The groups are made first so that each step row can be added to the group its row.group
  // indexes; the groups then go into the application in table order, which fixes the tree order.
  WIZARD_step_group* groups[3];
  for (int i = 0; i < 3; ++i) groups[i] = tessun::makeTreeGroup(app, groupRows[i]);
  for (const tessun::TreeStepRow& row : stepRows) groups[row.group]->addStep(tessun::makeTreeStep(app, row));
  for (WIZARD_step_group* group : groups) app->addGroup(group);
  return app;
}

void ZR_STLNWIZ_init_wizard_data(ZR_STLNWIZ_app* app, int mode, tag_t object) {
  // These defaults survive when an edit finds no instance or the instance lacks an expression.
  std::string texts[Corvane::ZR_STLNWIZ_DIM_COUNT] = {"0", "0", "0"};
  int vehicleClass = 0, ratio = 0;
  tag_t part = CONTEXT_ask_work_part();
  // Identity orientation at the origin; an edit without an instance keeps it.
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  // Mode 0 is a new run: the values come from the host's general vehicle defaults.
  if (mode == 0) {
    ZR_default_value_s general;
    // Zeroing the record means any field the reader leaves unset reads as 0.
    std::memset(&general, 0, sizeof general);
    if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
    vehicleClass = general.vehicle_class;
    ratio = general.male_female_ratio;
    // A nonzero vehicle class takes heel_x as the X text; class 0 takes prp_x.
    texts[0] = tessun::formatValue(vehicleClass != 0 ? general.heel_x : general.prp_x);
    texts[1] = tessun::formatValue(general.sgrp[1]);
    texts[2] = tessun::formatValue(general.heel_z);
    app->setEdit(false);
    // A new run makes the default vehicle coordinate system rather than reading an existing one.
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
  } else {
    // An edit follows object to klink to instance; without a klink the instance stays NULL_TAG.
    tag_t klink = NULL_TAG, instance = NULL_TAG;
    if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
    if (klink)
      if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
    // With no instance, the defaults and the identity coordinate system are kept, yet the run is
    // still marked as an edit.
    if (instance) {
      // An edit reads the part's existing vehicle coordinate system instead of creating one.
      if (int rc = ZR_get_csys(part, origin, matrix, &type)) ERROR_raise(rc);
      app->setVehicleCsys(origin, matrix);
      char* name = nullptr;
      if (int rc = KBL_ask_instance_name(instance, &name)) ERROR_raise(rc);
      tessun::HostString held(name);
      // A null instance name leaves the defaults in place.
      if (name) readInstance(app, name, &vehicleClass, &ratio, texts);
    }
    app->setEdit(true);
  }
  // The text slots are sized before the setDimStr calls below fill them.
  app->initDimStr(Corvane::ZR_STLNWIZ_DIM_COUNT);
  app->setClassOption(vehicleClass);
  app->setRatioOption(ratio);
  for (int i = 0; i < Corvane::ZR_STLNWIZ_DIM_COUNT; ++i) app->setDimStr(i, texts[i].c_str());
  // The argument is true only in edit mode; every step result starts true in both modes.
  app->initAllStepStatus(mode != 0);
  app->initAllStepResult(true);
}

int ZR_STLNWIZ_run_wizard(int mode, tag_t object) {
  return tessun::launchWizard(kStlnLaunch, kStlnHooks, mode, object);
}

void ZR_STLNWIZ_create_ui() { tessun::runCreateEntry(kStlnLaunch, kStlnHooks); }

int ZR_STLNWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kStlnLaunch, kStlnHooks, object, status);
}

// Turns the three texts into vehicle-frame coordinates, then maps them through the stored
// coordinate system to absolute coordinates.
void ZR_STLNWIZ_ask_reference_point(ZR_STLNWIZ_app* app, double point[3]) {
  double vehicle[3], origin[3], matrix[9];
  for (int i = 0; i < Corvane::ZR_STLNWIZ_DIM_COUNT; ++i) {
    char* text = nullptr;
    app->askDimStr(i, &text);
    tessun::HostString held(text);
    // A null text is read as an empty string.
    vehicle[i] = tessun::textValue(text ? text : "");
  }
  app->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, point);
}

// Stores the given values as the three texts exactly as they stand, with no coordinate mapping.
void ZR_STLNWIZ_set_reference_point(ZR_STLNWIZ_app* app, const double point[3]) {
  for (int i = 0; i < Corvane::ZR_STLNWIZ_DIM_COUNT; ++i) app->setDimStr(i, tessun::formatValue(point[i]).c_str());
}

// The action always targets step 0 of the given group, since each group here holds a single step.
WIZ_wiznav_3mb_action_s* ZR_STLNWIZ_edit_action(int group) { return tessun::jumpAction(&stlnRunningApp, group, 0); }

void ZR_STLNWIZ_jump_to_step(int group, int step) { tessun::jumpToStep(stlnRunningApp, group, step); }
