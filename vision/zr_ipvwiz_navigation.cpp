// The instrument panel visibility wizard's way through its tree: Next and
// Back by the steering wheel's model type (curve steps or solid steps) and
// the analysis option (the smart switch/lever step only when switches are
// analysed), Next moving by the wizard's road, and the completeness check
// a finish runs first on the steps of that road.
#include "vision/zr_ipvwiz_app.h"

#include "host/ui.h"

namespace {

using namespace Corvane;

bool solids(int modelType) { return modelType != ZR_IPVWIZ_SW_CURVES; }
bool navigationSwitches(int analysis) { return analysis != ZR_IPVWIZ_ANALYSIS_WHEEL; }

// The last steering-wheel step of the model type.
ZR_IPVWIZ_position_s lastWheelStep(int modelType) {
  return {ZR_IPVWIZ_SW_GROUP, solids(modelType) ? ZR_IPVWIZ_SW_SOLID_HUB_STEP : ZR_IPVWIZ_SW_SEETHRU_STEP};
}

}  // namespace

ZR_IPVWIZ_position_s ZR_IPVWIZ_next_position(ZR_IPVWIZ_position_s from, int modelType, int analysis) {
  switch (from.group) {
    case ZR_IPVWIZ_WELCOME_GROUP:
      return {ZR_IPVWIZ_ELLIPSE_GROUP, 0};
    case ZR_IPVWIZ_ELLIPSE_GROUP:
      return {ZR_IPVWIZ_IP_GROUP, 0};
    case ZR_IPVWIZ_IP_GROUP:
      return {ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP};
    case ZR_IPVWIZ_SW_GROUP:
      switch (from.step) {
        case ZR_IPVWIZ_SW_TYPE_STEP:
          return {ZR_IPVWIZ_SW_GROUP, solids(modelType) ? ZR_IPVWIZ_SW_SOLID_RIM_STEP : ZR_IPVWIZ_SW_OUTER_RIM_STEP};
        case ZR_IPVWIZ_SW_OUTER_RIM_STEP:
        case ZR_IPVWIZ_SW_INNER_RIM_STEP:
        case ZR_IPVWIZ_SW_SECTION_STEP:
        case ZR_IPVWIZ_SW_CENTER_STEP:
        case ZR_IPVWIZ_SW_HUB_STEP:
        case ZR_IPVWIZ_SW_SOLID_RIM_STEP:
          return {ZR_IPVWIZ_SW_GROUP, from.step + 1};
        case ZR_IPVWIZ_SW_SEETHRU_STEP:
        case ZR_IPVWIZ_SW_SOLID_HUB_STEP:
          return {ZR_IPVWIZ_ANALYSIS_GROUP, 0};
        default:
          return from;
      }
    case ZR_IPVWIZ_ANALYSIS_GROUP:
      return {navigationSwitches(analysis) ? ZR_IPVWIZ_SSL_GROUP : ZR_IPVWIZ_DISPLAY_GROUP, 0};
    case ZR_IPVWIZ_SSL_GROUP:
      return {ZR_IPVWIZ_DISPLAY_GROUP, 0};
    default:
      return from;
  }
}

ZR_IPVWIZ_position_s ZR_IPVWIZ_back_position(ZR_IPVWIZ_position_s from, int modelType, int analysis) {
  switch (from.group) {
    case ZR_IPVWIZ_ELLIPSE_GROUP:
      return {ZR_IPVWIZ_WELCOME_GROUP, 0};
    case ZR_IPVWIZ_IP_GROUP:
      return {ZR_IPVWIZ_ELLIPSE_GROUP, 0};
    case ZR_IPVWIZ_SW_GROUP:
      switch (from.step) {
        case ZR_IPVWIZ_SW_TYPE_STEP:
          return {ZR_IPVWIZ_IP_GROUP, 0};
        case ZR_IPVWIZ_SW_INNER_RIM_STEP:
        case ZR_IPVWIZ_SW_SECTION_STEP:
        case ZR_IPVWIZ_SW_CENTER_STEP:
        case ZR_IPVWIZ_SW_HUB_STEP:
        case ZR_IPVWIZ_SW_SEETHRU_STEP:
        case ZR_IPVWIZ_SW_SOLID_HUB_STEP:
          return {ZR_IPVWIZ_SW_GROUP, from.step - 1};
        case ZR_IPVWIZ_SW_OUTER_RIM_STEP:
        case ZR_IPVWIZ_SW_SOLID_RIM_STEP:
          return {ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP};
        default:
          return from;
      }
    case ZR_IPVWIZ_ANALYSIS_GROUP:
      return lastWheelStep(modelType);
    case ZR_IPVWIZ_SSL_GROUP:
      return {ZR_IPVWIZ_ANALYSIS_GROUP, 0};
    case ZR_IPVWIZ_DISPLAY_GROUP:
      return {navigationSwitches(analysis) ? ZR_IPVWIZ_SSL_GROUP : ZR_IPVWIZ_ANALYSIS_GROUP, 0};
    default:
      return from;
  }
}

namespace Corvane {

namespace {

// The position of a step: its group's index and its index there.
ZR_IPVWIZ_position_s positionOf(WIZARD_step* step) {
  if (!step) return {-1, -1};
  return {step->askGroup()->askGroupNumber(), step->askIndex()};
}

// The check of a step that has one (the welcome, type and analysis steps
// have none), in step order.
struct StepCheck {
  int group;
  int step;
  bool (*passes)(WIZARD_step* step);
};

template <class Step>
bool checkInput(WIZARD_step* step) {
  return static_cast<Step*>(step)->check_input();
}

bool eyellipseReady(WIZARD_step* step) { return static_cast<ZR_IPVWIZ_ellipse_step*>(step)->checkChoiceReady(); }

constexpr int kSw = ZR_IPVWIZ_SW_GROUP;
const StepCheck kStepChecks[] = {
    {ZR_IPVWIZ_ELLIPSE_GROUP, 0, eyellipseReady},
    {ZR_IPVWIZ_IP_GROUP, 0, checkInput<ZR_IPVWIZ_ip_step>},
    {kSw, ZR_IPVWIZ_SW_OUTER_RIM_STEP, checkInput<ZR_IPVWIZ_sw_outerrim_step>},
    {kSw, ZR_IPVWIZ_SW_INNER_RIM_STEP, checkInput<ZR_IPVWIZ_sw_innerrim_step>},
    {kSw, ZR_IPVWIZ_SW_SECTION_STEP, checkInput<ZR_IPVWIZ_sw_section_step>},
    {kSw, ZR_IPVWIZ_SW_CENTER_STEP, checkInput<ZR_IPVWIZ_sw_ctpt_step>},
    {kSw, ZR_IPVWIZ_SW_HUB_STEP, checkInput<ZR_IPVWIZ_sw_hub_step>},
    {kSw, ZR_IPVWIZ_SW_SEETHRU_STEP, checkInput<ZR_IPVWIZ_sw_seethru_step>},
    {kSw, ZR_IPVWIZ_SW_SOLID_RIM_STEP, checkInput<ZR_IPVWIZ_sw_solid_rim_step>},
    {kSw, ZR_IPVWIZ_SW_SOLID_HUB_STEP, checkInput<ZR_IPVWIZ_sw_solid_hub_step>},
    {ZR_IPVWIZ_SSL_GROUP, 0, checkInput<ZR_IPVWIZ_ssl_step>},
    {ZR_IPVWIZ_DISPLAY_GROUP, 0, checkInput<ZR_IPVWIZ_display_step>},
};

}  // namespace

WIZARD_step* ZR_IPVWIZ_app::stepAfter(WIZARD_step* step) {
  const ZR_IPVWIZ_position_s from = positionOf(step);
  const ZR_IPVWIZ_position_s to = ZR_IPVWIZ_next_position(from, askModelType(), askAnalysisOption());
  if (to.group == from.group && to.step == from.step) return nullptr;
  return askStep(to.group, to.step);
}

void ZR_IPVWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  if (!step) return;
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

void ZR_IPVWIZ_app::onBack() {
  const ZR_IPVWIZ_position_s from = positionOf(getCurrentStep());
  const ZR_IPVWIZ_position_s to = ZR_IPVWIZ_back_position(from, askModelType(), askAnalysisOption());
  if (to.group != from.group || to.step != from.step) setCurrentStepAt(to.group, to.step);
}

// The steps the road leads through are checked in step order; a step left
// on a road the user has turned away from (the other model type's steps,
// the switches once the wheel alone is analysed) is not.
int ZR_IPVWIZ_app::checkAllSteps() {
  for (const StepCheck& check : kStepChecks) {
    WIZARD_step* step = askStep(check.group, check.step);
    if (!leadsThrough(step) || check.passes(step)) continue;
    setCurrentStep(step);
    return -1;
  }
  return 0;
}

}  // namespace Corvane
