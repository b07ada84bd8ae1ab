// The A-pillar obstruction application: the wizard loop (locked undo
// button, a finish that ends the run: the report step has written the
// instance already), Next and Back through the tree by standard, eye method
// and analysis method (Next along the wizard's road, which Finish checks
// too), and the stored rule name.
#include "vision/zr_apowiz_app.h"

#include <cstring>

#include "vision/zr_apowiz_report.h"

namespace {

using Corvane::ZR_APOWIZ_EEC;
using Corvane::ZR_APOWIZ_GB;

constexpr ZR_APOWIZ_position_s kNowhere = {-1, -1};

bool eecOrGb(int standard) { return standard == ZR_APOWIZ_EEC || standard == ZR_APOWIZ_GB; }

}  // namespace

ZR_APOWIZ_position_s ZR_APOWIZ_next_position(ZR_APOWIZ_position_s from, int standard, int eyeMethod, int analysis) {
  using namespace Corvane;
  const int eyeStep = ZR_APOWIZ_eye_step_of_standard(standard);
  switch (from.group) {
    case ZR_APOWIZ_WELCOME_GROUP:
      return {ZR_APOWIZ_STANDARD_GROUP, 0};
    case ZR_APOWIZ_STANDARD_GROUP:
      return {ZR_APOWIZ_EYE_GROUP, eyeStep};
    case ZR_APOWIZ_EYE_GROUP:
      if (from.step == ZR_APOWIZ_EYELLIPSE_STEP || eyeMethod == ZR_APOWIZ_EYE_PIVOT)
        return {ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_OBSTRUCTION_STEP};
      return {ZR_APOWIZ_EYE_GROUP, ZR_APOWIZ_EYELLIPSE_STEP};
    case ZR_APOWIZ_OBSTRUCTION_GROUP:
      if (from.step == ZR_APOWIZ_OBSTRUCTION_STEP && eecOrGb(standard) && analysis == ZR_APOWIZ_MEASURE)
        return {ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_EEC_STEP};
      return {ZR_APOWIZ_REPORT_GROUP, 0};
    default:
      return kNowhere;
  }
}

ZR_APOWIZ_position_s ZR_APOWIZ_back_position(ZR_APOWIZ_position_s from, int standard, int eyeMethod, int analysis) {
  using namespace Corvane;
  const int eyeStep = ZR_APOWIZ_eye_step_of_standard(standard);
  const ZR_APOWIZ_position_s eye = {ZR_APOWIZ_EYE_GROUP,
                                    eyeMethod == ZR_APOWIZ_EYE_PIVOT ? eyeStep : ZR_APOWIZ_EYELLIPSE_STEP};
  switch (from.group) {
    case ZR_APOWIZ_STANDARD_GROUP:
      return {ZR_APOWIZ_WELCOME_GROUP, 0};
    case ZR_APOWIZ_EYE_GROUP:
      if (from.step == ZR_APOWIZ_EYELLIPSE_STEP) return {ZR_APOWIZ_EYE_GROUP, eyeStep};
      return {ZR_APOWIZ_STANDARD_GROUP, 0};
    case ZR_APOWIZ_OBSTRUCTION_GROUP:
      if (from.step == ZR_APOWIZ_EEC_STEP && eecOrGb(standard))
        return {ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_OBSTRUCTION_STEP};
      return eye;
    case ZR_APOWIZ_REPORT_GROUP:
      if (eecOrGb(standard) && analysis == ZR_APOWIZ_MEASURE)
        return {ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_EEC_STEP};
      return {ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_OBSTRUCTION_STEP};
    default:
      return kNowhere;
  }
}

namespace Corvane {

namespace {

// The run's window is 170 by 15 and the undo button is locked for it; a
// finish ends the run whatever it answers. In an edit, Finish on a step
// before the report applies the step as Next does and writes the instance
// as the report step does, and stays open when either refuses.
const ZR_WIZ_app::LoopPolicy kApoLoop = {false, 170, 15, 0, 0, true, true, true, ZR_WIZ_app::FinishApply::kStep,
                                         ZR_APOWIZ_REPORT_GROUP};

// The position of a step.
ZR_APOWIZ_position_s positionOf(WIZARD_step* step) {
  if (!step) return {-1, -1};
  return {step->askGroup()->askGroupNumber(), step->askIndex()};
}

}  // namespace

int ZR_APOWIZ_app::doWizard() {
  LoopHooks hooks;
  // The report step's own writing: the inputs checked (the check takes the
  // user to the step to correct), then the instance.
  hooks.writeInstance = [this] {
    ZR_APOWIZ_report_step* report = askReportStep();
    return ZR_APOWIZ_check_inputs(report) == 0 && ZR_APOWIZ_write_rule(report) == 0;
  };
  return runStepLoop(kApoLoop, hooks);
}

WIZARD_step* ZR_APOWIZ_app::stepAfter(WIZARD_step* step) {
  const int standard = askStandardStep()->askStandard();
  const int analysis = askObstructionStep()->askObstructionMethod();
  const int eyeMethod = askEyeStep()->askEyeMethod();
  const ZR_APOWIZ_position_s to = ZR_APOWIZ_next_position(positionOf(step), standard, eyeMethod, analysis);
  if (to.group < 0) return nullptr;
  return getGroupAtIndex(to.group)->getStepAtIndex(to.step);
}

void ZR_APOWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  if (!step) return;
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

void ZR_APOWIZ_app::onBack() {
  const int standard = askStandardStep()->askStandard();
  const int analysis = askObstructionStep()->askObstructionMethod();
  const int eyeMethod = askEyeStep()->askEyeMethod();
  const ZR_APOWIZ_position_s to = ZR_APOWIZ_back_position(positionOf(getCurrentStep()), standard, eyeMethod, analysis);
  if (to.group >= 0) setCurrentStepAt(to.group, to.step);
}

void ZR_APOWIZ_app::onQuit(bool) {}
void ZR_APOWIZ_app::onFinish() {}

void ZR_APOWIZ_app::askRuleName(char* name) {
  const char* stored = OM_ask_string(this, rule_nameAttId);
  std::strncpy(name, stored ? stored : "", ZR_APOWIZ_TEXT_SIZE - 1);
  name[ZR_APOWIZ_TEXT_SIZE - 1] = '\0';
}

void ZR_APOWIZ_app::setRuleName(const char* name) { OM_set_string(this, rule_nameAttId, name ? name : ""); }

ZR_APOWIZ_eye_step* ZR_APOWIZ_app::askEyeStep() {
  return askEyeStepAt(ZR_APOWIZ_eye_step_of_standard(askStandardStep()->askStandard()));
}

namespace {
template <class Step>
Step* stepIn(ZR_APOWIZ_app* app, int group, int step) {
  WIZARD_step_group* g = app->getGroupAtIndex(group);
  return g ? static_cast<Step*>(g->getStepAtIndex(step)) : nullptr;
}
}  // namespace

ZR_APOWIZ_standard_step* ZR_APOWIZ_app::askStandardStep() {
  return stepIn<ZR_APOWIZ_standard_step>(this, ZR_APOWIZ_STANDARD_GROUP, 0);
}
ZR_APOWIZ_eye_step* ZR_APOWIZ_app::askEyeStepAt(int index) {
  return stepIn<ZR_APOWIZ_eye_step>(this, ZR_APOWIZ_EYE_GROUP, index);
}
ZR_APOWIZ_eyellipse_step* ZR_APOWIZ_app::askEyellipseStep() {
  return stepIn<ZR_APOWIZ_eyellipse_step>(this, ZR_APOWIZ_EYE_GROUP, ZR_APOWIZ_EYELLIPSE_STEP);
}
ZR_APOWIZ_obstruction_step* ZR_APOWIZ_app::askObstructionStep() {
  return stepIn<ZR_APOWIZ_obstruction_step>(this, ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_OBSTRUCTION_STEP);
}
ZR_APOWIZ_obstr_eec_step* ZR_APOWIZ_app::askEecStep() {
  return stepIn<ZR_APOWIZ_obstr_eec_step>(this, ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_EEC_STEP);
}
ZR_APOWIZ_report_step* ZR_APOWIZ_app::askReportStep() {
  return stepIn<ZR_APOWIZ_report_step>(this, ZR_APOWIZ_REPORT_GROUP, 0);
}

}  // namespace Corvane
