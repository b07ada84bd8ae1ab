// The vehicle packaging wizard's entries: the menu command and the edit
// action. Each holds one undo mark "Vehicle Packaging" around all the runs
// of its launch: a run that hands a seat over (-99) is followed by the
// occupant packaging wizard for that seat and then by this wizard again,
// in the same mode, at its occupant list.
#include "foundation/zr_wiz_transaction.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saewiz_app.h"

namespace {

constexpr const char* kPgSourceName = "zr_saepgwiz_ui";

// The menu entry's mark is invisible, important while its runs go on, and
// stays after a finished create as the user's undo point, and the host's
// event loop follows; the edit action's mark is visible, its importance
// left as it is, and deleted at the end; a cancel undoes either.
const tessun::LaunchPolicy& kPgLaunch =
    tessun::declareLaunch(kPgSourceName, "Vehicle Packaging", [](tessun::LaunchPolicy& p) {
      p.helpContext = "DSN_zr_vehicle_packaging";
      p.endMarkAfterFailure = true;
      p.createMarkImportantForRuns = true;
    });

void init(Corvane::ZR_WIZ_app* app, int, tag_t) { ZR_SAEPGWIZ_init_app(static_cast<Corvane::ZR_SAEPGWIZ_app*>(app)); }

const tessun::LaunchHooks::HandOff kPgHandOff = {
    ZR_SAEPGWIZ_HAND_OFF,
    [](Corvane::ZR_WIZ_app* app, tag_t* occupant) {
      int row = 0, position = 0;
      bool edit = false;
      ZR_SAEPGWIZ_ask_occupant_handoff(static_cast<Corvane::ZR_SAEPGWIZ_app*>(app), &row, &position, &edit,
                                       occupant);
    },
    // The occupant packaging wizard reports and undoes its own failure;
    // this launch then ends undone too, so nothing of it is kept as a
    // success.
    [](tag_t occupant) {
      const bool edit = ZR_SAEPGWIZ_ask_handoff_edits();
      return ZR_SAEWIZ_run_for_vehicle_packaging(edit ? 1 : 0, edit ? occupant : NULL_TAG) != 0;
    },
    true};

tessun::LaunchHooks pgHooks() {
  tessun::LaunchHooks h = {[](int mode) -> Corvane::ZR_WIZ_app* { return ZR_SAEPGWIZ_build_app(mode); }, init,
                           nullptr, ZR_SAEPGWIZ_running_slot()};
  h.handOff = &kPgHandOff;
  return h;
}

}  // namespace

void ZR_SAEPGWIZ_ui_main() {
  ZR_SAEPGWIZ_set_resume(false);
  tessun::runCreateEntry(kPgLaunch, pgHooks());
}

int ZR_SAEPGWIZ_edit_ui(tag_t object, void*, int status[3]) {
  ZR_SAEPGWIZ_set_resume(false);
  return tessun::runEditEntry(kPgLaunch, pgHooks(), object, status);
}
