// The mirror certification wizard's entries and launch, its tree of eight
// groups and twenty-three steps, and the module state its steps share (the
// running application and the selection record).
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "host/part.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

// The run: a mark visible in edit mode; a mark that cannot be set is
// reported with its code and the run goes on without it (nothing is then
// undone to it); a mark that cannot be deleted is reported with its code. A cancelled create is undone (an
// undo that fails is reported with its code), a cancelled edit is not; an
// edit deletes its mark however it ends, a finished create keeps it as the
// user's undo point.
// Every create launch ends in the host's event loop. The wizard's debug
// token is registered with the host before each run.
const tessun::LaunchPolicy& kLaunch =
    tessun::declareLaunch("zr_mcwiz_ui", "Mirror Certification", [](tessun::LaunchPolicy& p) {
      p.markInRun = true;
      p.markChecks = tessun::kNamedMarkErrors;
      p.markChecks.set = tessun::reported(tessun::kSetMarkError);
      p.helpContext = "DSN_zr_mirror_certification";
      p.debugToken = "MIRROR_CERT";
    });

ZR_WIZ_app* runningApp = nullptr;
SEL_selection_s sharedSelection;

// What a run holds of its own when its application goes: the edited
// feature's record and the step expressions, which never outlive the run.
void releaseRun(ZR_WIZ_app* base) {
  tessun::releaseFeatureRecord(base);
  ZR_MCWIZ_delete_step_exps(static_cast<ZR_MCWIZ_app*>(base));
}

const tessun::LaunchHooks kHooks = {
    [](int mode) -> ZR_WIZ_app* { return ZR_MCWIZ_build_wizard(mode); },
    [](ZR_WIZ_app* app, int mode, tag_t feature) {
      ZR_MCWIZ_load_edit_values(static_cast<ZR_MCWIZ_app*>(app), mode, feature);
    },
    releaseRun, &runningApp};

const tessun::TreeGroupRow kGroups[ZR_MCWIZ_GROUP_COUNT] = {
    {tessun::groupFactory<ZR_MCWIZ_wel_groupFactory>(), "Welcome", "mirror_sc.bmp", "mirror_bc.bmp"},
    {tessun::groupFactory<ZR_MCWIZ_lsd_groupFactory>(), "Location & Standard", "mirror_locate_standard_sc.bmp",
     "mirror_locate_standard_bc.bmp"},
    {tessun::groupFactory<ZR_MCWIZ_elp_groupFactory>(), "Driver Position", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
    {tessun::groupFactory<ZR_MCWIZ_sgrp_groupFactory>(), "Driver Position", "mirror_sgrp_sc.bmp",
     "mirror_sgrp_bc.bmp"},
    {tessun::groupFactory<ZR_MCWIZ_mpd_groupFactory>(), "Mirror Parameter", "mirror_input_sc.bmp",
     "mirror_input_bc.bmp"},
    {tessun::groupFactory<ZR_MCWIZ_vpd_groupFactory>(), "Vehicle Parameter", "mirror_vehicle_para_sc.bmp",
     "mirror_vehicle_para_bc.bmp"},
    {tessun::groupFactory<ZR_MCWIZ_aod_groupFactory>(), "Analysis Options", "choose_options_sc.bmp",
     "choose_options_bc.bmp"},
    {tessun::groupFactory<ZR_MCWIZ_opt_groupFactory>(), "Output Options", "display_output_sc.bmp",
     "display_output_bc.bmp"},
};

// The welcome step starts the wizard; the four values are the host's.
#define ZR_MCWIZ_ROW(Group, Step, Label, Bitmap, Intro) \
  {Group, tessun::stepFactory<Step##Factory>(), Label, Bitmap, (Group) == ZR_MCWIZ_WELCOME_GROUP ? 1 : 0, Intro}

const tessun::TreeStepRow kSteps[] = {
    ZR_MCWIZ_ROW(0, ZR_MCWIZ_welcome_step, "Welcome", "mirror_sc.bmp",
                 "Welcome to the Mirror Certification of Zarvan."),
    ZR_MCWIZ_ROW(1, ZR_MCWIZ_locstan_step, "Location & Standard", "mirror_locate_standard_sc.bmp",
                 "This step allows you to choose a mirror location and a national standard."),
    ZR_MCWIZ_ROW(2, ZR_MCWIZ_eyellipse_step, "Eyellipse", "eyellipse_sc.bmp",
                 "This step allows you to specify an eyellipse to define the driver position."),
    ZR_MCWIZ_ROW(2, ZR_MCWIZ_eyedist_step, "Eye Point Distance", "eyellipse_sc.bmp",
                 "This step allows you to choose a method to calculate the eye point location based on the distance "
                 "from the eyellipse to the mirror-pivot point."),
    ZR_MCWIZ_ROW(3, ZR_MCWIZ_hippoint_step, "Hip Point", "mirror_sgrp_sc.bmp",
                 "This step allows you to select a hip point (SgRP) and indicate whether the head or eye rotation is "
                 "allowed."),
    ZR_MCWIZ_ROW(4, ZR_MCWIZ_mirror_step, "Mirror Sheet", "mirror_sheet_sc.bmp",
                 "This step allows you to define a mirror sheet."),
    ZR_MCWIZ_ROW(4, ZR_MCWIZ_pivot_step, "Pivot Point", "mirror_pivot_sc.bmp",
                 "This step allows you to define a pivot point for the rearview mirror."),
    ZR_MCWIZ_ROW(4, ZR_MCWIZ_prime_step, "Prime Point", "mirror_prime_sc",
                 "This step allows you to define a prime point for the rearview mirror."),
    ZR_MCWIZ_ROW(4, ZR_MCWIZ_driverm_step, "Driver Mirror", "mirror_sheet_sc.bmp",
                 "This step allows you to compare the area of the passenger side mirror with the driver side mirror."),
    ZR_MCWIZ_ROW(4, ZR_MCWIZ_bezel_step, "Bezel Curves", "mirror_bezel_sc.bmp",
                 "This step is optional and it allows you to define bezel curves for the outside mirror."),
    ZR_MCWIZ_ROW(5, ZR_MCWIZ_groundwide_step, "Ground Wide Point", "mirror_groundwide_sc.bmp",
                 "This step allows you to define a ground wide point."),
    ZR_MCWIZ_ROW(5, ZR_MCWIZ_wheelp_step, "Wheel Protrusion Point", "mirror_wheel_sc.bmp",
                 "This step allows you to define a wheel protrusion point."),
    ZR_MCWIZ_ROW(5, ZR_MCWIZ_groundp_step, "Ground Point", "mirror_ground_sc.bmp",
                 "This step allows you to define a ground point."),
    ZR_MCWIZ_ROW(5, ZR_MCWIZ_backlite_step, "Backlite Sheet", "mirror_backlite_sc.bmp",
                 "This step allows you to define a backlite sheet."),
    ZR_MCWIZ_ROW(6, ZR_MCWIZ_condev_step, "Convex & Deviate from Standard", "mirror_condev_sc.bmp",
                 "This step allows you to identify the mirror construction type and the convex radius. Normally, the "
                 "target distance and the width take the default values from the standard. However, you may enter "
                 "non-standard input for their values."),
    ZR_MCWIZ_ROW(6, ZR_MCWIZ_loading_step, "Vehicle Loading", "mirror_loading_sc.bmp",
                 "This step allows you to define the optional vehicle loading parameters."),
    ZR_MCWIZ_ROW(6, ZR_MCWIZ_designref_step, "Design Reference Point", "mirror_loading_sc.bmp",
                 "This step allows you to define a design reference point."),
    ZR_MCWIZ_ROW(6, ZR_MCWIZ_frontload_step, "Front Load Point", "mirror_loading_sc.bmp",
                 "This step allows you to define a front loading point."),
    ZR_MCWIZ_ROW(6, ZR_MCWIZ_rearload_step, "Rear Load Point", "mirror_loading_sc.bmp",
                 "This step allows you to define a rearloading point."),
    ZR_MCWIZ_ROW(6, ZR_MCWIZ_emrestrict_step, "Eye-Mirror Restrictions", "mirror_outer_restrict1_sc.bmp",
                 "This step is optional and it allows you to identify objects that may restrict vision from the eye "
                 "to the mirror."),
    ZR_MCWIZ_ROW(6, ZR_MCWIZ_mtrestrict_step, "Mirror-Target Restrictions", "mirror_outer_restrict2_sc.bmp",
                 "This step is optional and it allows you to identify objects that may restrict vision between the "
                 "mirror and the target."),
    ZR_MCWIZ_ROW(7, ZR_MCWIZ_output_step, "Output Options", "display_output_sc.bmp",
                 "This step allows you to assign color to the output geometry. You may also enter comments that are "
                 "saved permanently with the analysis."),
    ZR_MCWIZ_ROW(7, ZR_MCWIZ_report_step, "Report", "report_sc.bmp",
                 "This step allows you to view validation report."),
};
constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);

#undef ZR_MCWIZ_ROW

}  // namespace

ZR_MCWIZ_app* ZR_MCWIZ_ask_running_app() { return static_cast<ZR_MCWIZ_app*>(runningApp); }

SEL_selection_p ZR_MCWIZ_ask_selection() { return &sharedSelection; }

ZR_MCWIZ_app* ZR_MCWIZ_build_wizard(int mode) {
  ZR_MCWIZ_app* app = ZR_MCWIZ_appFactory::object(mode == 1 ? "Edit Mirror Certification" : "Mirror Certification",
                                                  "Mirror Certification", "mirror_sc.bmp", "wizard_mirror.bmp");
  WIZARD_step_group* groups[ZR_MCWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_MCWIZ_GROUP_COUNT; ++i)
    groups[i] = tessun::makeTreeGroup(app, kGroups[i]);
  ZR_WIZ_design_step* steps[kStepCount];
  for (int i = 0; i < kStepCount; ++i) {
    steps[i] = tessun::makeTreeStep(app, kSteps[i]);
    steps[i]->setStatus(false);
    steps[i]->setResult(false);
  }
  for (int i = 0; i < kStepCount; ++i) groups[kSteps[i].group]->addStep(steps[i]);
  for (int i = 0; i < ZR_MCWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

int ZR_MCWIZ_run_wizard(int mode, tag_t feature) { return tessun::launchWizard(kLaunch, kHooks, mode, feature); }

void ZR_MCWIZ_ui_main() { tessun::runCreateEntry(kLaunch, kHooks); }

int ZR_MCWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kLaunch, kHooks, object, status);
}
