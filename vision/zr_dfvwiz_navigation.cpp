// The direct field of view wizard's own loop and navigation: Next applies
// the step and moves on only while its check holds, Finish checks every
// step the user has been on and ends the run only while the current step's
// check still holds after the finish, and Next and Back choose between each
// group's alternative steps by the eye type and the limit type.
#include "vision/zr_dfvwiz_app.h"

namespace Corvane {

namespace {

// The wizard's loop: the undo button locked for the run; a Finish first
// checks every step the user has been on as its Next would (the steps'
// applies are their checks) and goes on only while they hold. In an edit,
// Finish on a step before the output group writes the instance through it.
const ZR_WIZ_app::LoopPolicy kDfvLoop = {false, 0, 0, 0, 0, true, true, false, ZR_WIZ_app::FinishApply::kStep,
                                         ZR_DFVWIZ_OUTPUT_GROUP};

struct Position {
  int group = -1;
  int step = -1;
};

Position positionOf(WIZARD_step* step) {
  Position at;
  if (!step) return at;
  WIZARD_step_group* group = step->askGroup();
  at.group = group->askGroupNumber();
  at.step = step->askIndex();
  return at;
}

Position dfvCurrentPosition(ZR_DFVWIZ_app* app) { return positionOf(app->getCurrentStep()); }

bool currentResult(ZR_DFVWIZ_app* app) {
  auto* step = static_cast<ZR_WIZ_design_step*>(app->getCurrentStep());
  return step && step->askResult();
}

int optionStep(int option) { return option != 0 ? 2 : 1; }

}  // namespace

int ZR_DFVWIZ_app::doWizard() { return runStepLoop(kDfvLoop, LoopHooks()); }

void ZR_DFVWIZ_app::onNext() {
  if (!currentResult(this)) return;
  WIZARD_step_group* group = getCurrentStep()->askGroup();
  if (group->askReadyForApply()) {
    group->apply();
    if (!currentResult(this)) return;
  }
  if (WIZARD_step* next = stepAfter(getCurrentStep())) setCurrentStep(next);
}

// Each group's alternative steps are chosen by the eye type and the limit
// type; only a view through an aperture goes on to the check.
WIZARD_step* ZR_DFVWIZ_app::stepAfter(WIZARD_step* step) {
  const Position at = positionOf(step);
  int eyeType = 0, limitType = 0;
  askEyeTypeOption(&eyeType);
  askLimitTypeOption(&limitType);
  auto stepAt = [this](int group, int index) { return getGroupAtIndex(group)->getStepAtIndex(index); };
  switch (at.group) {
    case ZR_DFVWIZ_WELCOME_GROUP:
      return stepAt(ZR_DFVWIZ_EYE_GROUP, 0);
    case ZR_DFVWIZ_EYE_GROUP:
      return at.step == 0 ? stepAt(ZR_DFVWIZ_EYE_GROUP, optionStep(eyeType)) : stepAt(ZR_DFVWIZ_LIMIT_GROUP, 0);
    case ZR_DFVWIZ_LIMIT_GROUP:
      return at.step == 0 ? stepAt(ZR_DFVWIZ_LIMIT_GROUP, optionStep(limitType)) : stepAt(ZR_DFVWIZ_OUTPUT_GROUP, 0);
    case ZR_DFVWIZ_OUTPUT_GROUP:
      return limitType == 0 ? stepAt(ZR_DFVWIZ_CHECK_GROUP, 0) : nullptr;
    default:
      return nullptr;
  }
}

void ZR_DFVWIZ_app::onBack() {
  const Position at = dfvCurrentPosition(this);
  int eyeType = 0, limitType = 0;
  askEyeTypeOption(&eyeType);
  askLimitTypeOption(&limitType);
  switch (at.group) {
    case ZR_DFVWIZ_EYE_GROUP:
      setCurrentStepAt(at.step == 0 ? ZR_DFVWIZ_WELCOME_GROUP : ZR_DFVWIZ_EYE_GROUP, 0);
      break;
    case ZR_DFVWIZ_LIMIT_GROUP:
      if (at.step == 0) setCurrentStepAt(ZR_DFVWIZ_EYE_GROUP, optionStep(eyeType));
      else setCurrentStepAt(ZR_DFVWIZ_LIMIT_GROUP, 0);
      break;
    case ZR_DFVWIZ_OUTPUT_GROUP:
      setCurrentStepAt(ZR_DFVWIZ_LIMIT_GROUP, optionStep(limitType));
      break;
    case ZR_DFVWIZ_CHECK_GROUP:
      setCurrentStepAt(ZR_DFVWIZ_OUTPUT_GROUP, 0);
      break;
    default:
      break;
  }
}

void ZR_DFVWIZ_app::onQuit(bool) {}

// Finish writes the instance when the output group is current; the run ends
// only while the step's check result still holds.
void ZR_DFVWIZ_app::onFinish() {
  if (dfvCurrentPosition(this).group == ZR_DFVWIZ_OUTPUT_GROUP) getCurrentStep()->askGroup()->apply();
  setFinishResult(currentResult(this));
}

}  // namespace Corvane
