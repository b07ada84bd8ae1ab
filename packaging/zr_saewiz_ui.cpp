// The occupant packaging wizard's entries: the menu command, the edit
// action and the vehicle packaging wizard's hand-off. Each holds one undo
// mark "Occupant Packaging" around all the runs of its launch: a run that
// hands the occupant to the H-point design tool (-98) is followed by the
// tool in edit mode on the occupant and then by the wizard again, in edit
// mode on the same occupant.
#include "foundation/zr_wiz_transaction.h"
#include "hpoint/zr_hpdwiz_hand_off.h"
#include "packaging/zr_saewiz_app.h"

namespace {

constexpr const char* kUiSourceName = "zr_saewiz_ui";

// The menu entry's mark is invisible and stays after a finished create as
// the user's undo point; a cancelled edit is undone too and an edit's mark
// is deleted; no event loop follows.
const tessun::LaunchPolicy& kLaunch =
    tessun::declareLaunch(kUiSourceName, "Occupant Packaging", [](tessun::LaunchPolicy& p) {
      p.helpContext = "DSN_zr_occupant_packaging";
      p.endMarkAfterFailure = true;
      p.eventLoop = tessun::EventLoop::kNone;
    });
// The vehicle packaging wizard's runner: a visible mark in both modes,
// deleted at the end, so that the occupant's work joins the vehicle
// packaging wizard's own mark.
const tessun::LaunchPolicy& kRunnerLaunch =
    tessun::declareLaunch(kUiSourceName, "Occupant Packaging", [](tessun::LaunchPolicy& p) {
      p.createVisibility = 1;
      p.helpContext = "DSN_zr_occupant_packaging";
      p.endMarkAfterFailure = true;
      p.eventLoop = tessun::EventLoop::kNone;
      p.keepFinishedCreateMark = false;
    });


const tessun::LaunchHooks::HandOff kHandOff = {
    ZR_SAEWIZ_HAND_OFF,
    [](Corvane::ZR_WIZ_app* app, tag_t* feature) {
      ZR_SAEWIZ_ask_occupant_feature(static_cast<Corvane::ZR_SAEWIZ_app*>(app), feature);
    },
    // The H-point design tool answers 0 after a failure it reported.
    [](tag_t feature) { return ZR_HPDWIZ_edit_from_sae(feature) != 0; }};

tessun::LaunchHooks hooks() {
  tessun::LaunchHooks h = tessun::wizardHooks<Corvane::ZR_SAEWIZ_app, ZR_SAEWIZ_build_app, ZR_SAEWIZ_init_app>(
      ZR_SAEWIZ_running_slot());
  // An edit run's record of the edited feature goes with its application.
  h.release = tessun::releaseFeatureRecord;
  h.handOff = &kHandOff;
  return h;
}

}  // namespace

void ZR_SAEWIZ_ui_main() { tessun::runCreateEntry(kLaunch, hooks()); }

int ZR_SAEWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kLaunch, hooks(), object, status);
}

int ZR_SAEWIZ_run_for_vehicle_packaging(int mode, tag_t feature) {
  return tessun::launchWizard(kRunnerLaunch, hooks(), mode, feature);
}
