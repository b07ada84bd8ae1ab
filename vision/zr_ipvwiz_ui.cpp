// The instrument panel visibility wizard's entries and launch, its tree,
// and the module state its steps share (the running application and the
// selection record).
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "host/part.h"
#include "vision/zr_ipvwiz_app.h"

namespace {

using namespace Corvane;

// The run: a mark named by the tool, visible in edit mode and made
// important. A mark that cannot be set, or deleted at the end, is reported
// with its code and the launch goes on (without the mark, or with the
// edit's result). A cancelled create is undone, a cancelled edit is not;
// an edit deletes its mark however it ends, a finished create keeps it as
// the user's undo point with the importance it had before. Every create
// launch ends in the host's event loop.
const tessun::LaunchPolicy& kLaunch =
    tessun::declareLaunch("zr_ipvwiz_ui", "Instrument Panel Visibility", [](tessun::LaunchPolicy& p) {
      p.markImportant = true;
      p.markChecks.set = tessun::reported(tessun::kSetMarkError);
      p.markChecks.remove = tessun::reported(tessun::kDeleteMarkError);
      p.helpContext = "DSN_zr_instrument_panel_visibility";
      p.restoreFinishedImportance = true;
    });

ZR_WIZ_app* runningApp = nullptr;
SEL_selection_s sharedSelection;

// A fresh load has no selection: above all no collectors left on from a
// step dialog that a failure ended, whose filter would ask a step gone
// with its run.
void resetSelection() { sharedSelection = SEL_selection_s(); }
const tessun::LibraryStateReset kIpvReset(resetSelection);

const tessun::LaunchHooks kHooks = {
    [](int mode) -> ZR_WIZ_app* { return ZR_IPVWIZ_build_wizard(mode); },
    [](ZR_WIZ_app* app, int mode, tag_t feature) {
      ZR_IPVWIZ_load_edit_values(static_cast<ZR_IPVWIZ_app*>(app), mode, feature);
    },
    tessun::releaseFeatureRecord, &runningApp};

const tessun::TreeGroupRow kGroups[ZR_IPVWIZ_GROUP_COUNT] = {
    {tessun::groupFactory<ZR_IPVWIZ_wel_groupFactory>(), "Welcome", "ipv_sc.bmp", "ipv_bc.bmp"},
    {tessun::groupFactory<ZR_IPVWIZ_elp_groupFactory>(), "Eyellipse", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
    {tessun::groupFactory<ZR_IPVWIZ_ip_groupFactory>(), "Instrument Panel", "ipv_face_plane_sc.bmp",
     "ipv_face_plane_bc.bmp"},
    {tessun::groupFactory<ZR_IPVWIZ_sw_groupFactory>(), "Steering Wheel", "ipv_wheel_sc.bmp", "ipv_wheel_bc.bmp"},
    {tessun::groupFactory<ZR_IPVWIZ_analysis_groupFactory>(), "Analysis Type", "ipv_analysis_type_sc.bmp",
     "ipv_analysis_type_bc.bmp"},
    {tessun::groupFactory<ZR_IPVWIZ_ssl_groupFactory>(), "Smart Switch Levers", "ipv_ssl_sc.bmp", "ipv_ssl_bc.bmp"},
    {tessun::groupFactory<ZR_IPVWIZ_display_groupFactory>(), "Display/Output Options", "display_output_sc.bmp",
     "display_output_bc.bmp"},
};

const tessun::TreeStepRow kSteps[] = {
    {ZR_IPVWIZ_WELCOME_GROUP, tessun::stepFactory<ZR_IPVWIZ_welcome_stepFactory>(), "WelcomeStep", "ipv_sc.bmp", 1,
     "Welcome to the Instrument Panel Visibility of Zarvan. "},
    {ZR_IPVWIZ_ELLIPSE_GROUP, tessun::stepFactory<ZR_IPVWIZ_ellipse_stepFactory>(), "Eyellipse Step", "ipv_sc.bmp", 0,
     "This step allows you to define eyellipse data. "},
    {ZR_IPVWIZ_IP_GROUP, tessun::stepFactory<ZR_IPVWIZ_ip_stepFactory>(), "Instrument Panel Step", "ipv_sc.bmp", 0,
     "This step allows you to define the Instrument Panel. "},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_type_stepFactory>(),
     "Steering Wheel Type Step", "ipv_sc.bmp", 0,
     "This step allows you to define the steering wheel model type."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_outerrim_stepFactory>(),
     "Steering Wheel Outer Rim Step", "ipv_sc.bmp", 0,
     "This step allows you to define the outer rim of the steering wheel."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_innerrim_stepFactory>(),
     "Steering Wheel Inner Rim Step", "ipv_sc.bmp", 0,
     "This step allows you to define the inner rim of the steering wheel."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_section_stepFactory>(),
     "Steering Wheel Rim Section Step", "ipv_sc.bmp", 0,
     "This step allows you to define the rim section of the steering wheel."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_ctpt_stepFactory>(),
     "Steering Wheel Center Point Step", "ipv_sc.bmp", 0,
     "This step allows you to define the center point of the steering wheel."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_hub_stepFactory>(),
     "Steering Wheel Hub Curve Step", "ipv_sc.bmp", 0,
     "This step allows you to define the hub curves of the steering wheel."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_seethru_stepFactory>(),
     "Steering Wheel Seethru Curves Step", "ipv_sc.bmp", 0,
     "In this step you may define openings in the hub that allow a partial view of the instrument panel."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_solid_rim_stepFactory>(),
     "Steering Wheel Solid Rim Step", "ipv_sc.bmp", 0,
     "This step allows you to define the rim of the steering wheel as solid body."},
    {ZR_IPVWIZ_SW_GROUP, tessun::stepFactory<ZR_IPVWIZ_sw_solid_hub_stepFactory>(),
     "Steering Wheel Solid Hub Step", "ipv_sc.bmp", 0,
     "This step allows you to define the hub of the steering wheel as solid bodies. "},
    {ZR_IPVWIZ_ANALYSIS_GROUP, tessun::stepFactory<ZR_IPVWIZ_analysis_stepFactory>(),
     "Analysis Type Step", "ipv_sc.bmp", 0,
     "This step allows you to define the analysis type."},
    {ZR_IPVWIZ_SSL_GROUP, tessun::stepFactory<ZR_IPVWIZ_ssl_stepFactory>(),
     "Steering Wheel Smart Swtich Step", "ipv_sc.bmp", 0,
     "This step allows you to select geometry representing smart switches or other levers that may obscure the "
     "view of the instrument panel."},
    {ZR_IPVWIZ_DISPLAY_GROUP, tessun::stepFactory<ZR_IPVWIZ_display_stepFactory>(), "Display Step", "ipv_sc.bmp", 0,
     "This step allows you to define the display of the output geometry."},
};
constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);

// A graphic step of the steering wheel works on the arrays of its type, its
// index in the group minus 1.
template <class Step>
void setGraphicType(ZR_WIZ_design_step* step, int index) {
  static_cast<Step*>(step)->setSWGraphicType(static_cast<SW_GraphicType_t>(index - 1));
}

void setGraphicTypes(ZR_WIZ_design_step* const* wheel) {
  setGraphicType<ZR_IPVWIZ_sw_outerrim_step>(wheel[ZR_IPVWIZ_SW_OUTER_RIM_STEP], ZR_IPVWIZ_SW_OUTER_RIM_STEP);
  setGraphicType<ZR_IPVWIZ_sw_innerrim_step>(wheel[ZR_IPVWIZ_SW_INNER_RIM_STEP], ZR_IPVWIZ_SW_INNER_RIM_STEP);
  setGraphicType<ZR_IPVWIZ_sw_section_step>(wheel[ZR_IPVWIZ_SW_SECTION_STEP], ZR_IPVWIZ_SW_SECTION_STEP);
  setGraphicType<ZR_IPVWIZ_sw_ctpt_step>(wheel[ZR_IPVWIZ_SW_CENTER_STEP], ZR_IPVWIZ_SW_CENTER_STEP);
  setGraphicType<ZR_IPVWIZ_sw_hub_step>(wheel[ZR_IPVWIZ_SW_HUB_STEP], ZR_IPVWIZ_SW_HUB_STEP);
  setGraphicType<ZR_IPVWIZ_sw_seethru_step>(wheel[ZR_IPVWIZ_SW_SEETHRU_STEP], ZR_IPVWIZ_SW_SEETHRU_STEP);
  setGraphicType<ZR_IPVWIZ_sw_solid_rim_step>(wheel[ZR_IPVWIZ_SW_SOLID_RIM_STEP], ZR_IPVWIZ_SW_SOLID_RIM_STEP);
  setGraphicType<ZR_IPVWIZ_sw_solid_hub_step>(wheel[ZR_IPVWIZ_SW_SOLID_HUB_STEP], ZR_IPVWIZ_SW_SOLID_HUB_STEP);
}

}  // namespace

ZR_IPVWIZ_app* ZR_IPVWIZ_ask_running_app() { return static_cast<ZR_IPVWIZ_app*>(runningApp); }

SEL_selection_p ZR_IPVWIZ_ask_selection() { return &sharedSelection; }

ZR_IPVWIZ_app* ZR_IPVWIZ_build_wizard(int mode) {
  ZR_IPVWIZ_app* app =
      ZR_IPVWIZ_appFactory::object(mode == 1 ? "Edit Instrument Panel Visibility" : "Instrument Panel Visibility",
                                   "Instrument Panel Visibility", "ipv_sc.bmp", "wizard_ipv.bmp");
  WIZARD_step_group* groups[ZR_IPVWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_IPVWIZ_GROUP_COUNT; ++i)
    groups[i] = tessun::makeTreeGroup(app, kGroups[i]);
  ZR_WIZ_design_step* steps[kStepCount];
  ZR_WIZ_design_step* wheel[ZR_IPVWIZ_SW_STEP_COUNT] = {};
  int wheelIndex = 0;
  for (int i = 0; i < kStepCount; ++i) {
    const tessun::TreeStepRow& row = kSteps[i];
    steps[i] = tessun::makeTreeStep(app, row);
    steps[i]->setResult(false);
    if (row.group == ZR_IPVWIZ_SW_GROUP) wheel[wheelIndex++] = steps[i];
  }
  setGraphicTypes(wheel);
  for (int i = 0; i < kStepCount; ++i) groups[kSteps[i].group]->addStep(steps[i]);
  for (int i = 0; i < ZR_IPVWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

int ZR_IPVWIZ_run_wizard(int mode, tag_t feature) { return tessun::launchWizard(kLaunch, kHooks, mode, feature); }

void ZR_IPVWIZ_ui_main() { tessun::runCreateEntry(kLaunch, kHooks); }

int ZR_IPVWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kLaunch, kHooks, object, status);
}
