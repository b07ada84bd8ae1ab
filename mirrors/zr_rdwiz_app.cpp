// The reflection data application: Next and Back from group to group (Next
// only once the group's check passed, along the wizard's road), the quit
// that leaves the cancel to the launch, the rule name the wizard keeps and
// refuses when it does not fit its buffers, and the typed access to its
// groups.
#include "mirrors/zr_rdwiz_app.h"

#include <cstring>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/error.h"

namespace Corvane {

namespace {

// The index of the current step's group; -1 without a current step.
int currentGroup(ZR_RDWIZ_app* app) {
  WIZARD_step* step = app->getCurrentStep();
  return step ? step->askGroup()->askGroupNumber() : -1;
}

}  // namespace

int ZR_RDWIZ_app::doWizard() { return runBaseLoop(FinishApply::kStep, -1); }

// The road is every group in turn: Next goes from each group to the next
// one, and Finish checks every step the user has been on (a step emptied
// and left with Back included, although a later group is not available
// while an earlier step stands refused).
WIZARD_step* ZR_RDWIZ_app::stepAfter(WIZARD_step* step) {
  const int index = step ? step->askGroup()->askGroupNumber() : -1;
  if (index < ZR_RDWIZ_WELCOME_GROUP || index >= ZR_RDWIZ_DISPLAY_GROUP) return nullptr;
  return getGroupAtIndex(index + 1)->getStepAtIndex(0);
}

void ZR_RDWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  if (!step) return;
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

void ZR_RDWIZ_app::onBack() {
  const int index = currentGroup(this);
  if (index > ZR_RDWIZ_WELCOME_GROUP && index <= ZR_RDWIZ_DISPLAY_GROUP) setCurrentStepAt(index - 1, 0);
}

void ZR_RDWIZ_app::onQuit(bool) {}

void ZR_RDWIZ_app::askRuleName(char* out) {
  const char* stored = OM_ask_string(this, rule_nameAttId);
  std::strncpy(out, stored ? stored : "", tessun::kNameBufferSize - 1);
  out[tessun::kNameBufferSize - 1] = '\0';
}

void ZR_RDWIZ_app::setRuleName(const char* value) {
  if (!tessun::checkNameFits(value, "rule name"))
    throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A name does not fit the wizard's name buffers");
  OM_set_string(this, rule_nameAttId, value ? value : "");
}

ZR_WIZ_design_step* ZR_RDWIZ_app::askStep(int group) {
  WIZARD_step_group* g = getGroupAtIndex(group);
  return g ? static_cast<ZR_WIZ_design_step*>(g->getStepAtIndex(0)) : nullptr;
}

ZR_RDWIZ_eye_group* ZR_RDWIZ_app::askEyeGroup() {
  return static_cast<ZR_RDWIZ_eye_group*>(getGroupAtIndex(ZR_RDWIZ_EYE_GROUP));
}
ZR_RDWIZ_face_group* ZR_RDWIZ_app::askFaceGroup() {
  return static_cast<ZR_RDWIZ_face_group*>(getGroupAtIndex(ZR_RDWIZ_FACE_GROUP));
}
ZR_RDWIZ_data_group* ZR_RDWIZ_app::askDataGroup() {
  return static_cast<ZR_RDWIZ_data_group*>(getGroupAtIndex(ZR_RDWIZ_DATA_GROUP));
}
ZR_RDWIZ_display_group* ZR_RDWIZ_app::askDisplayGroup() {
  return static_cast<ZR_RDWIZ_display_group*>(getGroupAtIndex(ZR_RDWIZ_DISPLAY_GROUP));
}

}  // namespace Corvane
