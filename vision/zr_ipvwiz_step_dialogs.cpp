// The steering-wheel steps of the instrument panel visibility wizard as far
// as they go yet: each dialog shows the step's introduction, and leaving it
// makes its group ready for apply, whose apply marks the step done. A step
// counts as complete once the user has been through it. The group becomes
// available once the instrument panel step is done.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_app.h"

namespace {

using namespace Corvane;

void ZR_IPVWIZ_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

int runIntroDialog(ZR_WIZ_design_step* step) {
  MT_item_s items[2];
  step->drawIntroArea(items, 0);
  return tessun::runStepDialog(step, items, 2, ZR_IPVWIZ_step_construct_cb, ZR_WIZ_step_dialog_destroy_cb, step);
}

// Complete once visited; a step never visited says so.
bool checkVisited(ZR_WIZ_design_step* step) {
  const std::string missing = std::string(step->askLabel()) + ": no input has been given yet.";
  return tessun::checkStepEntered(step, missing.c_str());
}

ZR_IPVWIZ_app* appOf(WIZARD_step_group* group) { return static_cast<ZR_IPVWIZ_app*>(group->askApp()); }

bool statusOf(ZR_WIZ_design_step* step) { return step && step->askStatus(); }

// The group's step the wizard shows, or its first.
ZR_WIZ_design_step* currentStep(WIZARD_step_group* group) {
  WIZARD_step* current = group->askApp()->getCurrentStep();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == current) return static_cast<ZR_WIZ_design_step*>(current);
  return static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(0));
}

void markDone(ZR_WIZ_design_step* step) {
  if (!step) return;
  step->setStatus(true);
  step->setResult(true);
}

}  // namespace

namespace Corvane {

#define ZR_IPVWIZ_INTRO_STEP(Step) \
  int Step::uiMain() { return runIntroDialog(this); }
#define ZR_IPVWIZ_VISITED_CHECK(Step) \
  bool Step::check_input() { return checkVisited(this); }

ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_type_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_outerrim_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_innerrim_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_section_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_ctpt_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_hub_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_seethru_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_solid_rim_step)
ZR_IPVWIZ_INTRO_STEP(ZR_IPVWIZ_sw_solid_hub_step)

ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_outerrim_step)
ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_innerrim_step)
ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_section_step)
ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_ctpt_step)
ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_hub_step)
ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_seethru_step)
ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_solid_rim_step)
ZR_IPVWIZ_VISITED_CHECK(ZR_IPVWIZ_sw_solid_hub_step)

#undef ZR_IPVWIZ_VISITED_CHECK
#undef ZR_IPVWIZ_INTRO_STEP

void ZR_IPVWIZ_sw_group::apply() { markDone(currentStep(this)); }
bool ZR_IPVWIZ_sw_group::isAvailable() { return statusOf(appOf(this)->askStep(ZR_IPVWIZ_IP_GROUP, 0)); }

}  // namespace Corvane
