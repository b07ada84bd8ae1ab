// The A-pillar obstruction wizard's entries and launch, its tree, the step
// expressions of a run, the navigator's "Edit" action with the jump to a
// step, and the running application (the geometry steps' selection, which
// the jump frees, lives with those steps).
#include <cstring>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "vision/zr_apowiz_app.h"

namespace {

using namespace Corvane;

// The A-pillar run: a mark visible in edit mode, set before the run (a
// failure there is an internal error that leaves the launch); a cancelled
// run is undone in both modes. A failure after the wizard returned keeps
// the wizard's result, and the mark's end runs after a failure too, so an
// edit whose failure asked to keep the work still deletes its mark. Every
// create launch ends in the host's event loop.
const tessun::LaunchPolicy& kApoLaunch =
    tessun::declareLaunch("zr_apowiz_ui", "A-Pillar Obstruction Area", [](tessun::LaunchPolicy& p) {
      p.helpContext = "DSN_zr_a_pillar_obstruction";
      p.endMarkAfterFailure = true;
      p.keepReturnedResult = true;
    });

ZR_WIZ_app* apoRunningApp = nullptr;

// The expressions that stand for the eye choices while a run lasts, and
// every name a run of any release may have left.
const char* const kStepExpressions[] = {"SAE_CLASS_A", "SAE_CLASS_B", "EEC_EYE"};
const char* const kStaleStepExpressions[] = {"SAE_CLASS_A", "SAE_CLASS_B", "EEC_EYE",
                                             "P_POINT",     "EYELLIPSE",   "LIMIT_POINT"};

void initRun(ZR_WIZ_app* base, int mode, tag_t object) {
  auto* app = static_cast<ZR_APOWIZ_app*>(base);
  ZR_APOWIZ_init_values(app, mode, object);
  ZR_APOWIZ_create_step_exps(app);
}

// What a run holds of its own: the step expressions and the edited
// feature's record.
void releaseRun(ZR_WIZ_app* base) {
  tessun::releaseFeatureRecord(base);
  ZR_APOWIZ_delete_step_exps(static_cast<ZR_APOWIZ_app*>(base));
}

const tessun::LaunchHooks kApoHooks = {[](int) -> ZR_WIZ_app* { return ZR_APOWIZ_build_wizard(); }, initRun,
                                    releaseRun, &apoRunningApp};

const char* const kEyeIntro = "This step allows you to define the eye position of the driver. ";

}  // namespace

ZR_APOWIZ_app* ZR_APOWIZ_ask_running_app() { return static_cast<ZR_APOWIZ_app*>(apoRunningApp); }

ZR_APOWIZ_app* ZR_APOWIZ_build_wizard() {
  static const tessun::TreeGroupRow groups[ZR_APOWIZ_GROUP_COUNT] = {
      {tessun::groupFactory<ZR_APOWIZ_wel_groupFactory>(), "Welcome", "apo_sc.bmp", "apo_bc.bmp"},
      {tessun::groupFactory<ZR_APOWIZ_standard_groupFactory>(), "Standard", "standard_option_sc.bmp",
       "standard_option_bc.bmp"},
      {tessun::groupFactory<ZR_APOWIZ_eye_groupFactory>(), "Eye Definition", "reflectdata_eye_sc.bmp",
       "apo_eye_bc.bmp"},
      {tessun::groupFactory<ZR_APOWIZ_obstruction_groupFactory>(), "Obstruction Definition", "apo_geom_sc.bmp",
       "apo_geom_bc.bmp"},
      {tessun::groupFactory<ZR_APOWIZ_report_groupFactory>(), "Result", "report_sc.bmp", "sw_step_report.bmp"},
  };
  static const tessun::TreeStepRow steps[] = {
      {ZR_APOWIZ_WELCOME_GROUP, tessun::stepFactory<ZR_APOWIZ_welcome_stepFactory>(), "WelcomeStep", "apo_sc.bmp", 1,
       "Welcome to A-Pillar Obstruction."},
      {ZR_APOWIZ_STANDARD_GROUP, tessun::stepFactory<ZR_APOWIZ_standard_stepFactory>(),
       "Standard Step", "apo_sc.bmp", 0,
       "What standard would you like to apply? "},
      {ZR_APOWIZ_EYE_GROUP, tessun::stepFactory<ZR_APOWIZ_eye_stepFactory>(), "Eye Definition Step", "apo_sc.bmp", 0,
       kEyeIntro},
      {ZR_APOWIZ_EYE_GROUP, tessun::stepFactory<ZR_APOWIZ_eye_stepFactory>(), "Eye Definition Step", "apo_sc.bmp", 0,
       kEyeIntro},
      {ZR_APOWIZ_EYE_GROUP, tessun::stepFactory<ZR_APOWIZ_eye_stepFactory>(), "Eye Definition Step", "apo_sc.bmp", 0,
       kEyeIntro},
      {ZR_APOWIZ_EYE_GROUP, tessun::stepFactory<ZR_APOWIZ_eyellipse_stepFactory>(),
       "Eyellipse Feature Selection Step", "apo_sc.bmp", 0,
       "This step allows you to specify an eyellipse feature to define the eye location. "},
      {ZR_APOWIZ_OBSTRUCTION_GROUP, tessun::stepFactory<ZR_APOWIZ_obstruction_stepFactory>(),
       "Obstruction Geometry Step", "apo_sc.bmp", 0,
       "This step allows you to define the analysis method and the obstruction geometry. "},
      {ZR_APOWIZ_OBSTRUCTION_GROUP, tessun::stepFactory<ZR_APOWIZ_obstr_eec_stepFactory>(),
       "EEC Additional Obstruction Geometry Step", "apo_sc.bmp", 0,
       "This step allows you to define the additional geometry such as shade bands or dot matrix. "},
      {ZR_APOWIZ_REPORT_GROUP, tessun::stepFactory<ZR_APOWIZ_report_stepFactory>(), "Report Step", "apo_sc.bmp", 0,
       "This step shows the result of A-pillar obstruction analysis."},
  };
  ZR_APOWIZ_app* app =
      ZR_APOWIZ_appFactory::object("A-Pillar Obstruction", "A-Pillar Obstruction", "apo_sc.bmp", "wizard_apo.bmp");
  WIZARD_step_group* made[ZR_APOWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_APOWIZ_GROUP_COUNT; ++i)
    made[i] = tessun::makeTreeGroup(app, groups[i]);
  ZR_WIZ_design_step* madeSteps[sizeof steps / sizeof steps[0]];
  int index = 0;
  for (const tessun::TreeStepRow& row : steps) {
    ZR_WIZ_design_step* step = tessun::makeTreeStep(app, row);
    step->setResult(false);
    madeSteps[index++] = step;
  }
  index = 0;
  for (const tessun::TreeStepRow& row : steps) made[row.group]->addStep(madeSteps[index++]);
  for (int i = 0; i < ZR_APOWIZ_GROUP_COUNT; ++i) app->addGroup(made[i]);
  return app;
}

void ZR_APOWIZ_create_step_exps(ZR_APOWIZ_app* app) {
  char rule[ZR_APOWIZ_TEXT_SIZE];
  app->askRuleName(rule);
  for (const char* key : kStepExpressions) {
    tag_t expression = NULL_TAG;
    if (int rc = ZR_create_step_exp(rule, key, true, &expression)) ERROR_raise(rc);
  }
  mtClearStatusArea();
}

void ZR_APOWIZ_delete_step_exps(ZR_APOWIZ_app* app) {
  char rule[ZR_APOWIZ_TEXT_SIZE];
  app->askRuleName(rule);
  for (const char* key : kStaleStepExpressions)
    if (int rc = ZR_delete_step_exp(rule, key)) ERROR_raise(rc);
  mtClearStatusArea();
}

void ZR_APOWIZ_jump_to_step(void* client) {
  const auto* jump = static_cast<const ZR_APOWIZ_jump_s*>(client);
  // Whatever the geometry steps had selected does not follow the user to
  // another step.
  SEL_free_list(SEL_ask_selected_objects(ZR_APOWIZ_ask_selection()));
  // Only the navigator of a running wizard offers the action; without one
  // there is no run to take the user to.
  tessun::jumpToStep(apoRunningApp, jump->group, jump->step);
}

WIZ_wiznav_3mb_action_s* ZR_APOWIZ_edit_action(int child, int group, int step) {
  auto* jump = static_cast<ZR_APOWIZ_jump_s*>(SM_alloc_persistent(sizeof(ZR_APOWIZ_jump_s)));
  *jump = {child, group, step};
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_APOWIZ_jump_to_step;
  actions[0].client = jump;
  actions[0].byteFlag2 = 1;
  return actions;
}

WIZ_wiznav_3mb_action_s* ZR_APOWIZ_group_edit_actions(WIZARD_step_group* group) {
  return ZR_APOWIZ_edit_action(-1, group->askGroupNumber(), 0);
}

int ZR_APOWIZ_launch(int mode, tag_t object) { return tessun::launchWizard(kApoLaunch, kApoHooks, mode, object); }

void ZR_APOWIZ_ui_main() { tessun::runCreateEntry(kApoLaunch, kApoHooks); }

int ZR_APOWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kApoLaunch, kApoHooks, object, status);
}
