// The mirror certification application: its own wizard loop (locked undo
// button; Finish ends the run whatever the finish did, since the wizard
// writes its rule in the output group before it), the quit that removes
// the run's step expressions, the names the wizard keeps and refuses when
// they do not fit its buffers, and the typed access to its groups.
#include "mirrors/zr_mcwiz_app.h"

#include <cstring>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/select.h"
#include "host/ui.h"

namespace Corvane {

namespace {

// The run keeps the wizard window's size, locks the undo button for the
// loop, and a finish ends the run whatever it answers. Finish first checks
// every step the user has been on, each step's group applied as Next
// applies it, and stays on the first that refuses; in an edit, Finish on a
// step before the output group then writes the instance through the output
// group, and stays open when that refuses.
const ZR_WIZ_app::LoopPolicy kLoop = {false, 0, 0, 0, 0, true, true, true, ZR_WIZ_app::FinishApply::kStepGroup,
                                      ZR_MCWIZ_OUTPUT_GROUP};

void askName(const OM::Object* app, const OM::AttributeId& id, char* name) {
  const char* stored = OM_ask_string(app, id);
  std::strncpy(name, stored ? stored : "", ZR_MCWIZ_TEXT_SIZE - 1);
  name[ZR_MCWIZ_TEXT_SIZE - 1] = '\0';
}

void setName(OM::Object* app, const OM::AttributeId& id, const char* name, const char* what) {
  if (!tessun::checkNameFits(name, what, ZR_MCWIZ_TEXT_SIZE))
    throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A name does not fit the wizard's name buffers");
  OM_set_string(app, id, name ? name : "");
}

}  // namespace

int ZR_MCWIZ_app::doWizard() {
  LoopHooks hooks;
  // The convex and deviation step checks its radius as its dialog closes,
  // Back included: a radius it refused when the user left it earlier is
  // checked again, with its messages, before its group is applied as Next
  // applies it (on the step Finish was pressed on, the closing has just
  // checked it).
  hooks.checkStep = [this](WIZARD_step* step, bool pressed) {
    auto* checked = static_cast<ZR_WIZ_design_step*>(step);
    if (!pressed && step == askStep(ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_CONDEV_STEP) && !checked->askStatus() &&
        !ZR_MCWIZ_check_condev_again(checked))
      return false;
    // Next goes on only from a step that is done; the output group's steps
    // are done by the write that follows.
    return checkStepAsNext(this, step, kLoop) &&
           (step->askGroup()->askGroupNumber() >= ZR_MCWIZ_OUTPUT_GROUP || checked->askStatus());
  };
  return runStepLoop(kLoop, hooks);
}

void ZR_MCWIZ_app::onQuit(bool) {
  ZR_MCWIZ_delete_step_exps(this);
  mtClearStatusArea();
  SEL_free_list(SEL_ask_selected_objects(ZR_MCWIZ_ask_selection()));
}

void ZR_MCWIZ_app::askEditName(char* out) { askName(this, nameAttId, out); }
void ZR_MCWIZ_app::setEditName(const char* value) { setName(this, nameAttId, value, "edit name"); }
void ZR_MCWIZ_app::askRuleName(char* out) { askName(this, rule_nameAttId, out); }
void ZR_MCWIZ_app::setRuleName(const char* value) { setName(this, rule_nameAttId, value, "rule name"); }

ZR_WIZ_design_step* ZR_MCWIZ_app::askStep(int group, int step) {
  WIZARD_step_group* g = getGroupAtIndex(group);
  return g ? static_cast<ZR_WIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
}

ZR_MCWIZ_lsd_group* ZR_MCWIZ_app::askLocstanGroup() {
  return static_cast<ZR_MCWIZ_lsd_group*>(getGroupAtIndex(ZR_MCWIZ_LOCSTAN_GROUP));
}
ZR_MCWIZ_mpd_group* ZR_MCWIZ_app::askMirrorGroup() {
  return static_cast<ZR_MCWIZ_mpd_group*>(getGroupAtIndex(ZR_MCWIZ_MIRROR_GROUP));
}
ZR_MCWIZ_aod_group* ZR_MCWIZ_app::askOptionsGroup() {
  return static_cast<ZR_MCWIZ_aod_group*>(getGroupAtIndex(ZR_MCWIZ_OPTIONS_GROUP));
}
ZR_MCWIZ_opt_group* ZR_MCWIZ_app::askOutputGroup() {
  return static_cast<ZR_MCWIZ_opt_group*>(getGroupAtIndex(ZR_MCWIZ_OUTPUT_GROUP));
}

int ZR_MCWIZ_app::askLocation() {
  int location = 0;
  if (ZR_MCWIZ_lsd_group* group = askLocstanGroup()) group->askLocation(&location);
  return location;
}

int ZR_MCWIZ_app::askStandard() {
  int standard = 0;
  if (ZR_MCWIZ_lsd_group* group = askLocstanGroup()) group->askStandard(&standard);
  return standard;
}

}  // namespace Corvane
