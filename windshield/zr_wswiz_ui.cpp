// The windshield vision zone wizard's entries and launch, its tree of seven
// groups and fourteen steps, the application of the run in progress and
// the navigator's jump to a step of it.
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "host/memory.h"
#include "windshield/zr_wswiz_app.h"
#include "windshield/zr_wswiz_defaults.h"
#include "windshield/zr_wswiz_load.h"

namespace {

using namespace Corvane;

// The run: a mark visible in edit mode and made important; a mark that
// cannot be set, or deleted at the end, is reported with its code and the
// launch goes on. Every cancelled run is undone to the mark; an edit, and a
// cancelled create, delete it; a finished create keeps it as the user's
// undo point. A failure is reported and undone unless it asks to keep the
// work, and an edit deletes its mark after a failure too. Every create
// launch ends in the host's event loop. What the run holds (help context,
// selection scope, application) is released however it ends.
const tessun::LaunchPolicy& kLaunch =
    tessun::declareLaunch("zr_wswiz_ui", "Windshield Vision Zone", [](tessun::LaunchPolicy& p) {
      p.markImportant = true;
      p.markInRun = true;
      p.markChecks = tessun::kNamedMarkErrors;
      p.markChecks.set = tessun::reported(tessun::kSetMarkError);
      p.markChecks.remove = tessun::reported(tessun::kDeleteMarkError);
      p.helpContext = "DSN_zr_windshield_vision_zone";
      p.endMarkAfterFailure = true;
    });

ZR_WIZ_app* runningApp = nullptr;

const tessun::LaunchHooks kHooks = {
    [](int) -> ZR_WIZ_app* { return ZR_WSWIZ_build_wizard(); },
    [](ZR_WIZ_app* app, int mode, tag_t object) {
      ZR_WSWIZ_load_parameters(static_cast<ZR_WSWIZ_app*>(app), mode, object);
    },
    // An edit's record of the edited feature goes with the application.
    tessun::releaseFeatureRecord, &runningApp};

const tessun::TreeGroupRow kGroups[ZR_WSWIZ_GROUP_COUNT] = {
    {tessun::groupFactory<ZR_WSWIZ_wel_groupFactory>(), "Welcome", "windshield_sc.bmp", "windshield_bc.bmp"},
    {tessun::groupFactory<ZR_WSWIZ_sd_groupFactory>(), "Standard & Vehicle Class", "standard_option_sc.bmp",
     "standard_option_bc.bmp"},
    {tessun::groupFactory<ZR_WSWIZ_para_groupFactory>(), "Parameter", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
    {tessun::groupFactory<ZR_WSWIZ_ws_groupFactory>(), "Windshield", "windshield_windshield_sc.bmp",
     "windshield_windshield_bc.bmp"},
    {tessun::groupFactory<ZR_WSWIZ_option_groupFactory>(), "Wiper System", "windshield_wipers_sc.bmp",
     "windshield_wipers_bc.bmp"},
    {tessun::groupFactory<ZR_WSWIZ_display_groupFactory>(), "Output & Display", "display_output_sc.bmp",
     "display_output_bc.bmp"},
    {tessun::groupFactory<ZR_WSWIZ_report_groupFactory>(), "Report", "report_sc.bmp", "sw_step_report.bmp"},
};

// The welcome step starts the wizard; the four values are the host's.
#define ZR_WSWIZ_ROW(Group, Step, Label, Bitmap, Intro) \
  {Group, tessun::stepFactory<Step##Factory>(), Label, Bitmap, (Group) == ZR_WSWIZ_WELCOME_GROUP ? 1 : 0, Intro}

// In the order the groups take them: the parameter group's steps in the
// order of their step expressions.
const tessun::TreeStepRow kSteps[] = {
    ZR_WSWIZ_ROW(0, ZR_WSWIZ_welcome_step, "Welcome", "windshield_sc.bmp",
                 "Welcome to Windshield Vision Zones of Zarvan."),
    ZR_WSWIZ_ROW(1, ZR_WSWIZ_standard_step, "Standard & Vehicle Class", "standard_option_sc.bmp",
                 "What standard would you like to apply?"),
    ZR_WSWIZ_ROW(2, ZR_WSWIZ_sae_vclass_step, "Detailed Vehicle Class", "windshield_sae_vclass_sc.bmp",
                 "This step allows you to choose a vehicle classification."),
    ZR_WSWIZ_ROW(2, ZR_WSWIZ_fmvss_std_step, "Car Width", "windshield_sae_vclass_sc.bmp",
                 "This step allows you to choose the car width."),
    ZR_WSWIZ_ROW(2, ZR_WSWIZ_sae_eye_step, "Eyellipse", "eyellipse_sc.bmp",
                 "The SAE standard requires selection of an eye ellipse."),
    ZR_WSWIZ_ROW(2, ZR_WSWIZ_ece_method_step, "V Points Method", "windshield_ece_method_sc.bmp",
                 "This step allows you to select a method to define V points."),
    ZR_WSWIZ_ROW(2, ZR_WSWIZ_ece_para_step, "Calculate V Points", "windshield_ece_para_sc.bmp",
                 "This step allows you to define V points using a hip point and back angle."),
    ZR_WSWIZ_ROW(2, ZR_WSWIZ_ece_point_step, "Select V Points", "windshield_ece_point_sc.bmp",
                 "This step allows you to select existing V1 & V2 Points."),
    ZR_WSWIZ_ROW(2, ZR_WSWIZ_ece_feature_step, "Select EEC Points Feature", "windshield_ece_point_sc.bmp",
                 "This step allows you to select an existing EEC Vision Points feature."),
    ZR_WSWIZ_ROW(3, ZR_WSWIZ_windshield_step, "Windshield", "windshield_windshield_sc.bmp",
                 "This step allows you to define the windshield."),
    ZR_WSWIZ_ROW(3, ZR_WSWIZ_dark_band_step, "Dark Band", "windshield_windshield_sc.bmp",
                 "This step allows you to define the optional shade band curves for the windshield and define the "
                 "offset values for the offset curves. "),
    ZR_WSWIZ_ROW(4, ZR_WSWIZ_option_step, "Wiper System", "windshield_wiper_sc.bmp",
                 "This step allows you to select wiper system type and parameters."),
    ZR_WSWIZ_ROW(5, ZR_WSWIZ_display_step, "Output & Display", "display_output_sc.bmp",
                 "This step allows you to define the display and output options."),
    ZR_WSWIZ_ROW(6, ZR_WSWIZ_report_step, "Report", "report_sc.bmp", "This step allows you to see the check report."),
};
constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);

#undef ZR_WSWIZ_ROW

}  // namespace

ZR_WSWIZ_app* ZR_WSWIZ_ask_running_app() { return static_cast<ZR_WSWIZ_app*>(runningApp); }

ZR_WSWIZ_app* ZR_WSWIZ_build_wizard() {
  ZR_WSWIZ_app* app = ZR_WSWIZ_appFactory::object("Windshield Vision Zones", "Windshield Vision Zones",
                                                  "windshield_sc.bmp", "wizard_windshield.bmp");
  WIZARD_step_group* groups[ZR_WSWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_WSWIZ_GROUP_COUNT; ++i) groups[i] = tessun::makeTreeGroup(app, kGroups[i]);
  ZR_WIZ_design_step* steps[kStepCount];
  for (int i = 0; i < kStepCount; ++i) steps[i] = tessun::makeTreeStep(app, kSteps[i]);
  for (int i = 0; i < kStepCount; ++i) groups[kSteps[i].group]->addStep(steps[i]);
  for (int i = 0; i < ZR_WSWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

int ZR_WSWIZ_run_wizard(int mode, tag_t object) { return tessun::launchWizard(kLaunch, kHooks, mode, object); }

void ZR_WSWIZ_ui_main() { tessun::runCreateEntry(kLaunch, kHooks); }

int ZR_WSWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kLaunch, kHooks, object, status);
}

void ZR_WSWIZ_jump_to_step(void* record) {
  // Whatever the selecting steps had selected does not follow the user to
  // another step.
  SEL_free_list(SEL_ask_selected_objects(ZR_WSWIZ_ask_selection_data()));
  const auto* jump = static_cast<const ZR_WSWIZ_jump_s*>(record);
  ZR_WSWIZ_app* running = jump ? ZR_WSWIZ_ask_running_app() : nullptr;
  // The steps the instance is written from may change now: Finish writes
  // it again.
  if (running && jump->group < ZR_WSWIZ_REPORT_GROUP)
    static_cast<ZR_WSWIZ_display_group*>(running->getGroupAtIndex(ZR_WSWIZ_DISPLAY_GROUP))->setClickApply(false);
  tessun::jumpToStep(running, jump ? jump->group : 0, jump ? jump->step : 0);
}

WIZ_wiznav_3mb_action_s* ZR_WSWIZ_edit_action(int group, int step) {
  auto* jump = static_cast<ZR_WSWIZ_jump_s*>(SM_alloc_persistent(sizeof(ZR_WSWIZ_jump_s)));
  *jump = {group, step};
  return tessun::editActionRecord(ZR_WSWIZ_jump_to_step, jump);
}
