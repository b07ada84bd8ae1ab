// The glazing shade band wizard's steps as they stand until their own
// dialogs come: each step but the shared eyellipse step shows a plain
// dialog under its label (its introduction and the navigation buttons) and
// counts as entered once that dialog closes; a group's apply checks its
// current step, and a step passes its check once it was entered (a glazing
// step also when its area is not chosen). A checked glazing step keeps its
// step expression for the run.
#include "foundation/zr_wiz_step_util.h"
#include "windshield/zr_glazewiz_app.h"

namespace {

using namespace Corvane;

void ZR_GLAZEWIZ_placeholder_dialog_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  tessun::markStepEntered(static_cast<ZR_WIZ_design_step*>(client));
}

int glazePlaceholderDialog(ZR_WIZ_design_step* step) {
  MT_item_s items[2];
  step->drawIntroArea(items, 0);
  return tessun::runStepDialog(step, items, 2, nullptr, ZR_GLAZEWIZ_placeholder_dialog_destroy_cb, step);
}

// The application's current step when it belongs to `group`; else null.
ZR_WIZ_design_step* glazeStepOf(WIZARD_step_group* group) {
  WIZARD_step* step = group->askApp()->getCurrentStep();
  return step && step->askGroup() == group ? static_cast<ZR_WIZ_design_step*>(step) : nullptr;
}

}  // namespace

namespace Corvane {

int ZR_GLAZEWIZ_welcome_step::uiMain() { return glazePlaceholderDialog(this); }
int ZR_GLAZEWIZ_type_step::uiMain() { return glazePlaceholderDialog(this); }
int ZR_GLAZEWIZ_geometry_step::uiMain() { return glazePlaceholderDialog(this); }

bool ZR_GLAZEWIZ_type_step::check_input() { return askStatus(); }

bool ZR_GLAZEWIZ_geometry_step::check_input(int area) {
  bool options[ZR_GLAZEWIZ_AREA_COUNT] = {false, false, false};
  ZR_GLAZEWIZ_type_group_of(static_cast<ZR_GLAZEWIZ_app*>(askApp()))->askOptions(options);
  if (area < 0 || area >= ZR_GLAZEWIZ_AREA_COUNT || !options[area]) return true;
  return askStatus();
}

void ZR_GLAZEWIZ_wel_group::apply() {
  if (ZR_WIZ_design_step* step = glazeStepOf(this)) {
    step->setStatus(true);
    step->setResult(true);
  }
  setReadyForApply(false);
}

void ZR_GLAZEWIZ_eye_group::apply() {
  ZR_WIZ_design_step* step = glazeStepOf(this);
  if (step && step->askStatus()) step->setResult(true);
  setReadyForApply(false);
}

void ZR_GLAZEWIZ_type_group::apply() {
  ZR_WIZ_design_step* step = glazeStepOf(this);
  if (step && step->askStatus()) step->setResult(static_cast<ZR_GLAZEWIZ_type_step*>(step)->check_input());
  setReadyForApply(false);
}

void ZR_GLAZEWIZ_geometry_group::apply() {
  ZR_WIZ_design_step* step = glazeStepOf(this);
  setReadyForApply(false);
  if (!step || !step->askStatus()) return;
  const int area = step->askIndex();
  const bool valid = static_cast<ZR_GLAZEWIZ_geometry_step*>(step)->check_input(area);
  step->setResult(valid);
  if (!valid) return;
  char rule[1024];
  static_cast<ZR_GLAZEWIZ_app*>(askApp())->askRuleName(rule);
  ZR_GLAZEWIZ_create_step_exp(rule, area);
}

}  // namespace Corvane
