// The hand reach wizard's entries and launch road, its tree, the filling of
// the steps for a new run or from an edited instance, the navigator's "Edit"
// action, and the module state the steps share.
#include "hpoint/zr_hrwiz_app.h"

#include <cstdio>
#include <string>

#include "foundation/zr_rule_schema.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "hpoint/zr_hrwiz_defaults.h"
#include "hpoint/zr_hrwiz_rule.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"

namespace {

using Corvane::ZR_HRWIZ_TEXT_SIZE;

// The name the launch is declared under with tessun::declareLaunch.
constexpr const char* kHrSourceName = "zr_hrwiz_ui";

// The hand reach run: an important mark, visible in edit mode, that
// leaves the launch when it cannot be set; a cancelled edit is undone too;
// the event loop follows every create launch.
const tessun::LaunchPolicy& kHrLaunch =
    tessun::declareLaunch(kHrSourceName, "Driver Hand Control Reach", [](tessun::LaunchPolicy& p) {
      p.markImportant = true;
      p.helpContext = "DSN_zr_maximum_reach_zone";
    });

// The running wizard, or null when none runs. kHrHooks gets its address, and editActionCallback
// and ZR_HRWIZ_ask_running_app read it.
Corvane::ZR_WIZ_app* runningApp = nullptr;
// One selection record for the whole module: ZR_HRWIZ_ask_selection hands out its address to the
// steps, and editActionCallback clears its selected entries before every jump.
SEL_selection_s sharedSelection;

// Where the navigator's "Edit" action of a group goes.
struct JumpTarget {
  // The group number, taken from askGroupNumber when the action is made.
  int group;
  // The step index within the group; ZR_HRWIZ_group_edit_actions always sets 0, the group's first
  // step.
  int step;
};

// Called by the navigator with the JumpTarget stored as the action's client. It clears the shared
// selection first, so the step reached starts with no selected objects. With no running app it
// only shows an error dialog. Otherwise it moves the current step and ends the current dialog's
// event loop with 0.
void editActionCallback(void* client) {
  auto* target = static_cast<JumpTarget*>(client);
  SEL_ask_selected_objects(&sharedSelection)->entries.clear();
  if (!runningApp) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  runningApp->setCurrentStepAt(target->group, target->step);
  mtEndEventLoop(static_cast<MT_dialog_p>(runningApp->askCurrentDialogData()), 0);
}

using tessun::ruleParameterFound;

// The formula of the expression a parameter names; false when the
// parameter does not name one.
bool expressionText(const std::string& path, char out[ZR_HRWIZ_TEXT_SIZE]) {
  char* text = nullptr;
  // A missing parameter and a null formula both count as not found; out is then left as the caller
  // filled it.
  if (!ruleParameterFound(ZR_ask_rl_expression_str(path.c_str(), &text)) || !text) return false;
  // snprintf cuts a longer formula to ZR_HRWIZ_TEXT_SIZE - 1 characters and always terminates it.
  std::snprintf(out, ZR_HRWIZ_TEXT_SIZE, "%s", text);
  // The host string is freed only after it has been copied.
  SM_free(text);
  return true;
}

// Reads the edited instance's parameters into the steps.
void readInstance(Corvane::ZR_HRWIZ_app* app, const char* instanceName) {
  char* ruleName = nullptr;
  // A failing lookup is raised, so no step is filled for an instance whose rule string cannot be
  // read.
  if (int rc = ZR_ask_rule_string(instanceName, &ruleName)) ERROR_raise(rc);
  app->setRuleName(ruleName);
  SM_free(ruleName);
  const std::string rulePath = std::string("root:") + instanceName + ":";
  auto path = [&](const char* parameter) {
    // The buffer is three text sizes long; snprintf cuts a longer path rather than overrun it.
    char text[3 * ZR_HRWIZ_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%s%s:", rulePath.c_str(), parameter);
    return std::string(text);
  };

  // The version and the options as the writer's rows read them back; a
  // parameter an older instance lacks keeps the value set here (version 0,
  // restrained).
  Corvane::ZR_HRWIZ_rule_data read;
  read.algorithmVersion = 0;
  read.restraint = true;
  // Only the three named rows are read; a row whose parameter is not found leaves its field as set
  // above.
  tessun::readRows(Corvane::ZR_HRWIZ_rule_rows(), {"Algorithm_version", "Restraint_System", "Male_Female_Ratio"}, path,
                   ruleParameterFound, &read);
  // Version 0 names its expression parameters without the suffix.
  const char* suffix = read.algorithmVersion == 0 ? "" : "_v1";
  Corvane::ZR_HRWIZ_option_step* option = app->askOptionStep();
  // Restraint index 0 is restrained and 1 unrestrained, the order of the option step's radio
  // choices.
  option->setRestrainSystem(read.restraint ? 0 : 1);
  option->setM2FRatio(read.ratio);

  // The steering wheel expression names in the sw step's parameter order; with the suffix,
  // HR_L11_exp becomes HR_L11_exp_v1.
  static const char* const swNames[] = {"HR_L11_exp", "HR_H17_exp", "HR_W9_exp", "HR_A18_exp"};
  Corvane::ZR_HRWIZ_sw_step* sw = app->askSwStep();
  for (int i = 0; i < Corvane::ZR_HRWIZ_sw_step::kParaCount; ++i) {
    char text[ZR_HRWIZ_TEXT_SIZE] = "";
    // A parameter without a formula leaves its slot as setDefaults filled it, since an edit fills
    // the defaults before reading.
    if (expressionText(path((std::string(swNames[i]) + suffix).c_str()), text)) sw->setParaArray(i, text);
  }

  static const char* const occupantNames[] = {"HR_A40_exp", "HR_A42_exp", "HR_H30_exp", "HR_L53_exp",
                                              "HR_L8_exp",  "HR_W20_exp", "HR_H70_exp"};
  // An instance that refers to an H-point design has no occupant
  // expressions; its inputs are the numbers it took from the design.
  static const char* const occupantInputs[] = {"Back_Angle_Input",     "Hip_Angle_Input", "Chair_Height_Input",
                                               "Chair_Distance_Input", "AHP_X_Input",     "SgRP_Y_Input",
                                               "SgRP_Z_Input"};
  // For each slot the expression is tried first and the input number only when it is missing, so
  // occupantInputs must keep the same order as occupantNames.
  Corvane::ZR_HRWIZ_occupant_step* occupant = app->askOccupantStep();
  for (int i = 0; i < Corvane::ZR_HRWIZ_occupant_step::kParaCount; ++i) {
    char text[ZR_HRWIZ_TEXT_SIZE] = "";
    if (!expressionText(path((std::string(occupantNames[i]) + suffix).c_str()), text)) {
      double value = 0.0;
      // With neither found, the slot keeps its default.
      if (!ruleParameterFound(ZR_RL_ask_number(path(occupantInputs[i]).c_str(), &value))) continue;
      // The number is written with %f, six decimals: 95.5 becomes 95.500000.
      std::snprintf(text, sizeof text, "%f", value);
    }
    occupant->setParaArray(i, text);
  }

  bool left = false;
  // The driver side is changed only when Left_side? exists.
  if (ruleParameterFound(ZR_RL_ask_boolean(path("Left_side?").c_str(), &left))) occupant->setDriverSide(left);

  // RefHPD? is read into the same record after the occupant values; only read.referenced is used
  // from here on.
  tessun::readRows(Corvane::ZR_HRWIZ_rule_rows(), {"RefHPD?"}, path, ruleParameterFound, &read);
  tag_t hpd = NULL_TAG;
  // A referenced design is found in three hops: the hpd parameter's instance name chain, the rule
  // string of that chain, then the feature tag and name for that string.
  if (read.referenced) {
    char* chain = nullptr;
    int found = 0;
    if (ZR_RL_ask_instance_namechain(path("hpd").c_str(), &chain) == 0 && chain) {
      char* hpdName = nullptr;
      if (ZR_ask_rule_string(chain, &hpdName) == 0 && hpdName) {
        char* featureName = nullptr;
        // found holds the lookup's error code; a missing chain or name leaves it 0 and hpd
        // NULL_TAG.
        found = ZR_ask_feature_tag_and_name(hpdName, &hpd, &featureName);
        SM_free(featureName);
      }
      SM_free(hpdName);
    }
    // Every host string is freed before the error is raised, so the raise leaves none allocated.
    SM_free(chain);
    if (found) ERROR_raise(found);
  }
  // The occupant step gets NULL_TAG when no design is referenced or none was found.
  occupant->setHpdTag(hpd);

  Corvane::ZR_HRWIZ_display_step* display = app->askDisplayStep();
  int count = 0;
  bool* types = nullptr;
  // A list longer than ZR_HRWIZ_ENVELOPE_COUNT is cut; a shorter one leaves the remaining
  // envelopes at their defaults.
  if (ruleParameterFound(ZR_RL_ask_boolean_list(path("Envelope_Type").c_str(), &count, &types)))
    for (int i = 0; i < count && i < Corvane::ZR_HRWIZ_ENVELOPE_COUNT; ++i) display->setTypeSelected(i, types[i]);
  SM_free(types);
  // count is reused for the color list.
  int* colors = nullptr;
  if (ruleParameterFound(ZR_RL_ask_integer_list(path("Envelope_Color").c_str(), &count, &colors)))
    for (int i = 0; i < count && i < Corvane::ZR_HRWIZ_ENVELOPE_COUNT; ++i) display->setColor(i, colors[i]);
  SM_free(colors);
}

// Fills the four data steps with the module's defaults; an edit calls it before readInstance, so a
// parameter the instance lacks keeps its default.
void setDefaults(Corvane::ZR_HRWIZ_app* app) {
  ZR_HRWIZ_set_default_values(app->askOptionStep(), app->askSwStep(), app->askOccupantStep(),
                              app->askDisplayStep());
}

}  // namespace

// The cast narrows the shared ZR_WIZ_app pointer to the hand reach type; null passes through.
Corvane::ZR_HRWIZ_app* ZR_HRWIZ_ask_running_app() { return static_cast<Corvane::ZR_HRWIZ_app*>(runningApp); }

SEL_selection_p ZR_HRWIZ_ask_selection() { return &sharedSelection; }

// Builds the navigator's single Edit action for a group, aimed at its first step. The target is in
// persistent memory, so it outlives this call while the navigator keeps the action; the action
// array is one element from SM_alloc.
WIZ_wiznav_3mb_action_s* ZR_HRWIZ_group_edit_actions(Corvane::WIZARD_step_group* group) {
  auto* target = static_cast<JumpTarget*>(SM_alloc_persistent(sizeof(JumpTarget)));
  target->group = group->askGroupNumber();
  target->step = 0;
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc(sizeof(WIZ_wiznav_3mb_action_s)));
  // Value-initializes the action so every field not set below starts at zero.
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = editActionCallback;
  actions[0].client = target;
  actions[0].byteFlag2 = 1;
  return actions;
}

// Builds the tree from the two tables: five groups, one step each, and every step starts with a
// false result. The mode only picks the title.
Corvane::ZR_HRWIZ_app* ZR_HRWIZ_create_app(int mode) {
  using namespace Corvane;
  static const tessun::TreeGroupRow groupRows[] = {
      {tessun::groupFactory<ZR_HRWIZ_wel_groupFactory>(), "Welcome", "handreach_sc.bmp", "handreach_bc.bmp"},
      {tessun::groupFactory<ZR_HRWIZ_option_groupFactory>(), "Restraint & Population Mix", "choose_options_sc.bmp",
       "choose_options_bc.bmp"},
      {tessun::groupFactory<ZR_HRWIZ_occupant_groupFactory>(), "Occupant Position", "geometry_manikin_sc.bmp",
       "geometry_manikin_bc.bmp"},
      {tessun::groupFactory<ZR_HRWIZ_sw_groupFactory>(), "Steering Wheel", "ipv_sw_solid_sc.bmp",
       "geometry_manikin_bc.bmp"},
      {tessun::groupFactory<ZR_HRWIZ_display_groupFactory>(), "Hand Reach Type", "display_output_sc.bmp",
       "display_output_bc.bmp"},
  };
  // One step in each group, in the group's order.
  static const tessun::TreeStepRow stepRows[] = {
      {0, tessun::stepFactory<ZR_HRWIZ_welcome_stepFactory>(), "WelcomeStep", "handreach_sc.bmp", 1,
       "Welcome to Driver Hand Control Reach."},
      {1, tessun::stepFactory<ZR_HRWIZ_option_stepFactory>(), "OptionStep", "handreach_sc.bmp", 0,
       "This step allows you to choose restraint system and population mix."},
      {2, tessun::stepFactory<ZR_HRWIZ_occupant_stepFactory>(), "OccupantStep", "handreach_sc.bmp", 0,
       "Specify parameters associated with occupant position."},
      {3, tessun::stepFactory<ZR_HRWIZ_sw_stepFactory>(), "SwStep", "handreach_sc.bmp", 0,
       "This step allows you to define parameters associated with the steering wheel."},
      {4, tessun::stepFactory<ZR_HRWIZ_display_stepFactory>(), "DisplayStep", "handreach_sc.bmp", 0,
       "This step allows you to choose output types and colors."},
  };
  ZR_HRWIZ_app* app =
      ZR_HRWIZ_appFactory::object(mode == 1 ? "Edit Driver Hand Control Reach" : "Driver Hand Control Reach",
                                  "Driver Hand Control Reach", "handreach_sc.bmp", "wizard_hr.bmp");
  WIZARD_step_group* groups[ZR_HRWIZ_GROUP_COUNT];
  ZR_WIZ_design_step* steps[ZR_HRWIZ_GROUP_COUNT];
  // Groups are made first so each step can be added to the group its row names; groups join the
  // app in table order.
  for (int i = 0; i < ZR_HRWIZ_GROUP_COUNT; ++i) groups[i] = tessun::makeTreeGroup(app, groupRows[i]);
  for (int i = 0; i < ZR_HRWIZ_GROUP_COUNT; ++i) {
    steps[i] = tessun::makeTreeStep(app, stepRows[i]);
    steps[i]->setResult(false);
  }
  for (int i = 0; i < ZR_HRWIZ_GROUP_COUNT; ++i) groups[stepRows[i].group]->addStep(steps[i]);
  for (int i = 0; i < ZR_HRWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

// Mode 0 starts a clean run with a new rule name, the default vehicle frame and the defaults. Any
// other mode is an edit: defaults, then the edited instance's frame and parameters.
void ZR_HRWIZ_init_app(Corvane::ZR_HRWIZ_app* app, int mode, tag_t object) {
  tag_t part = CONTEXT_ask_work_part();
  // The absolute frame, origin zero and identity matrix, which stays when no vehicle frame is
  // read.
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  // The driver side question is reset on every run, create or edit.
  ZR_HRWIZ_reset_driver_side_question();
  if (mode == 0) {
    app->setEdit(false);
    app->initAllStepStatus(false);
    app->initAllStepResult(false);
    char* name = nullptr;
    // Asks the host for the next rule name with the prefix hr; a failure is raised.
    if (int rc = CK_RL_auto_get_next_rule_name("hr", &name)) ERROR_raise(rc);
    app->setRuleName(name);
    SM_free(name);
    // A failure to make the default frame is raised, unlike the edit path, which ignores
    // ZR_get_csys's answer.
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    setDefaults(app);
    return;
  }
  // Defaults go in first, so readInstance only overwrites what the instance holds.
  setDefaults(app);
  app->setEdit(true);
  app->initAllStepStatus(true);
  app->initAllStepResult(true);
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
  if (klink) {
    if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  }
  // An object without a link, or a link without an instance, returns before the vehicle frame and
  // the instance values are set.
  if (!instance) return;
  // A part without a vehicle frame answers non-zero and keeps the absolute
  // frame set above, as before.
  (void)ZR_get_csys(part, origin, matrix, &type);
  app->setVehicleCsys(origin, matrix);
  char* name = nullptr;
  if (int rc = KBL_ask_instance_name(instance, &name)) ERROR_raise(rc);
  tessun::HostString held(name);
  if (name) readInstance(app, name);
}

namespace {

// Ties the builder and initializer above to the launch, with runningApp's address for the hooks.
const tessun::LaunchHooks kHrHooks =
    tessun::wizardHooks<Corvane::ZR_HRWIZ_app, ZR_HRWIZ_create_app, ZR_HRWIZ_init_app>(&runningApp);

}  // namespace

// mode 0 creates; any other mode edits, as ZR_HRWIZ_init_app reads it.
int ZR_HRWIZ_launch(int mode, tag_t object) { return tessun::launchWizard(kHrLaunch, kHrHooks, mode, object); }

void ZR_HRWIZ_ui_main() { tessun::runCreateEntry(kHrLaunch, kHrHooks); }

// status goes straight to tessun::runEditEntry; the second argument is ignored.
int ZR_HRWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kHrLaunch, kHrHooks, object, status);
}

void ZR_HRWIZ_show_illustration(const char* bitmap, const char* header, const char* title) {
  ZR_UTIL_show_illustration_titled(bitmap, header, title);
}
