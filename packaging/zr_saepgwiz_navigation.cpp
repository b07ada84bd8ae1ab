// The vehicle packaging wizard's loop with the workbook import and the
// hand-off of a seat, its moves from group to group, the finish, and the
// navigator's right-button actions.
#include <string>

#include "host/memory.h"
#include "host/ui.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_spreadsheet.h"
#include "packaging/zr_saewiz_report.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

int ZR_SAEPGWIZ_app::doWizard() {
  // The window keeps its size for the run, the undo button stays locked,
  // and a finish ends the run whatever it wrote.
  static const LoopPolicy kLoop = {false, 170, 19, 0, 0, true, true, true};
  LoopHooks hooks;
  // After a hand-off the run opens at the occupant list.
  hooks.beforeStep = [this] {
    if (ZR_SAEPGWIZ_take_resume()) setCurrentStepAt(ZR_SAEPGWIZ_OCC_GROUP, 0);
  };
  hooks.endsLoop = [this](int result) {
    // After the import, whatever its dialog ended with, the same step is
    // shown again.
    if (result == ZR_SAEPGWIZ_IMPORT) {
      ZR_SAEPGWIZ_import_from_spreadsheet(this);
      return false;
    }
    return result == ZR_SAEPGWIZ_HAND_OFF;
  };
  return runStepLoop(kLoop, hooks);
}

void ZR_SAEPGWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

// The groups follow one another, the report's availability aside.
WIZARD_step* ZR_SAEPGWIZ_app::stepAfter(WIZARD_step* step) {
  const int g = step->askGroup()->askGroupNumber();
  return g < ZR_SAEPGWIZ_REPORT_GROUP ? getGroupAtIndex(g + 1)->getStepAtIndex(0) : nullptr;
}

// Each group the user left with a change not yet written (ready for
// apply) is applied, in group order, with its step current as when the
// user leaves it, whichever step Finish was pressed on: a change left with
// Back is written too. The wizard's steps refuse no value (the counts keep
// themselves within their ranges), so nothing is checked first.
void ZR_SAEPGWIZ_app::onFinish() {
  WIZARD_step* pressed = getCurrentStep();
  for (int g = 0; g < askNumGroups(); ++g) {
    WIZARD_step_group* group = getGroupAtIndex(g);
    if (!group->askReadyForApply()) continue;
    setCurrentStepAt(g, 0);
    group->apply();
  }
  setCurrentStep(pressed);
}

void ZR_SAEPGWIZ_app::createRootNode(WIZ_wiznav_root_node_s* root) {
  ZR_WIZ_app::createRootNode(root);
  ZR_SAEPGWIZ_build_root_actions(this, root);
}

}  // namespace Corvane

namespace {

ZR_SAEPGWIZ_action_s* pgNewActionRecord(int group, int step, int action, bool root) {
  auto* record = static_cast<ZR_SAEPGWIZ_action_s*>(SM_alloc_persistent(sizeof(ZR_SAEPGWIZ_action_s)));
  *record = {group, step, action, root};
  return record;
}

void fillAction(WIZ_wiznav_3mb_action_s& action, const char* label, bool enabled, ZR_SAEPGWIZ_action_s* record) {
  action = WIZ_wiznav_3mb_action_s();
  action.type = 1;
  action.flags = enabled ? WIZ_3MB_ENABLED : 0u;
  action.label = label;
  action.callback = ZR_SAEPGWIZ_nav_action_cb;
  action.client = record;
  action.byteFlag2 = 1;
}

}  // namespace

WIZ_wiznav_3mb_action_s* ZR_SAEPGWIZ_group_actions(int group) {
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  fillAction(actions[0], "Edit", true, pgNewActionRecord(group, 0, 0, false));
  return actions;
}

void ZR_SAEPGWIZ_build_root_actions(Corvane::ZR_SAEPGWIZ_app* app, WIZ_wiznav_root_node_s* root) {
  int group = 0, step = 0;
  if (Corvane::WIZARD_step* current = app->getCurrentStep()) {
    group = current->askGroup()->askGroupNumber();
    step = current->askIndex();
  }
  // Asked before anything is allocated: a failed query leaves nothing behind.
  const bool haveVehicle = ZR_SAEPGWIZ_count_vehicles() > 0;
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(2 * sizeof(WIZ_wiznav_3mb_action_s)));
  // The navigator frees the root actions' labels with them.
  fillAction(actions[0], SM_string_copy("Import from Spreadsheet"), true, pgNewActionRecord(group, step, 0, true));
  fillAction(actions[1], SM_string_copy("Display Current Result"), haveVehicle,
             pgNewActionRecord(group, step, 1, true));
  root->actions = actions;
  root->numActions = 2;
  root->numShownActions = 2;
}

void ZR_SAEPGWIZ_nav_action_cb(void* client) {
  const auto* record = static_cast<const ZR_SAEPGWIZ_action_s*>(client);
  Corvane::ZR_SAEPGWIZ_app* app = ZR_SAEPGWIZ_ask_running_app();
  if (!app) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  app->setCurrentStepAt(record->group, record->step);
  auto* dialog = static_cast<MT_dialog_p>(app->askCurrentDialogData());
  if (record->root && record->action == 0) {
    mtEndEventLoop(dialog, ZR_SAEPGWIZ_IMPORT);
    return;
  }
  if (record->root && record->action == 1) {
    char name[ZR_SAEPGWIZ_TEXT_SIZE];
    app->askRuleName(name);
    ZR_SAEWIZ_write_report(name, false);
  }
  mtEndEventLoop(dialog, 0);
}
