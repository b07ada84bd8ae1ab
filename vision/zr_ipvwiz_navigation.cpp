// The instrument panel visibility wizard's way through its tree: Next and
// Back by the steering wheel's model type (curve steps or solid steps) and
// the analysis option (the smart switch/lever step only when switches are
// analysed), and the completeness check a finish runs first.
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

// The position of the current step: its group's index and its index there.
ZR_IPVWIZ_position_s currentPosition(ZR_IPVWIZ_app* app) {
  WIZARD_step* step = app->getCurrentStep();
  if (!step) return {-1, -1};
  WIZARD_step_group* group = step->askGroup();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == step) return {group->askGroupNumber(), i};
  return {group->askGroupNumber(), 0};
}

void moveTo(ZR_IPVWIZ_app* app, ZR_IPVWIZ_position_s from, ZR_IPVWIZ_position_s to) {
  if (to.group == from.group && to.step == from.step) return;
  app->setCurrentStepAt(to.group, to.step);
}

// The check of a step that has one (the welcome, eyellipse, type and
// analysis steps have none).
template <class Step>
bool passes(ZR_IPVWIZ_app* app, int group, int step) {
  return static_cast<Step*>(app->askStep(group, step))->check_input();
}

}  // namespace

void ZR_IPVWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  if (!step) return;
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  const ZR_IPVWIZ_position_s from = currentPosition(this);
  moveTo(this, from, ZR_IPVWIZ_next_position(from, askModelType(), askAnalysisOption()));
}

void ZR_IPVWIZ_app::onBack() {
  const ZR_IPVWIZ_position_s from = currentPosition(this);
  moveTo(this, from, ZR_IPVWIZ_back_position(from, askModelType(), askAnalysisOption()));
}

int ZR_IPVWIZ_app::checkAllSteps() {
  ZR_IPVWIZ_position_s target = {-1, -1};
  constexpr int sw = ZR_IPVWIZ_SW_GROUP;
  if (!askEllipseStep()->checkChoiceReady()) {
    target = {ZR_IPVWIZ_ELLIPSE_GROUP, 0};
  } else if (!passes<ZR_IPVWIZ_ip_step>(this, ZR_IPVWIZ_IP_GROUP, 0)) {
    target = {ZR_IPVWIZ_IP_GROUP, 0};
  } else if (solids(askModelType())) {
    if (!passes<ZR_IPVWIZ_sw_solid_rim_step>(this, sw, ZR_IPVWIZ_SW_SOLID_RIM_STEP))
      target = {sw, ZR_IPVWIZ_SW_SOLID_RIM_STEP};
    else if (!passes<ZR_IPVWIZ_sw_solid_hub_step>(this, sw, ZR_IPVWIZ_SW_SOLID_HUB_STEP))
      target = {sw, ZR_IPVWIZ_SW_SOLID_HUB_STEP};
  } else if (!passes<ZR_IPVWIZ_sw_outerrim_step>(this, sw, ZR_IPVWIZ_SW_OUTER_RIM_STEP)) {
    target = {sw, ZR_IPVWIZ_SW_OUTER_RIM_STEP};
  } else if (!passes<ZR_IPVWIZ_sw_innerrim_step>(this, sw, ZR_IPVWIZ_SW_INNER_RIM_STEP)) {
    target = {sw, ZR_IPVWIZ_SW_INNER_RIM_STEP};
  } else if (!passes<ZR_IPVWIZ_sw_section_step>(this, sw, ZR_IPVWIZ_SW_SECTION_STEP)) {
    target = {sw, ZR_IPVWIZ_SW_SECTION_STEP};
  } else if (!passes<ZR_IPVWIZ_sw_ctpt_step>(this, sw, ZR_IPVWIZ_SW_CENTER_STEP)) {
    target = {sw, ZR_IPVWIZ_SW_CENTER_STEP};
  } else if (!passes<ZR_IPVWIZ_sw_hub_step>(this, sw, ZR_IPVWIZ_SW_HUB_STEP)) {
    target = {sw, ZR_IPVWIZ_SW_HUB_STEP};
  } else if (!passes<ZR_IPVWIZ_sw_seethru_step>(this, sw, ZR_IPVWIZ_SW_SEETHRU_STEP)) {
    target = {sw, ZR_IPVWIZ_SW_SEETHRU_STEP};
  }
  if (target.group < 0 && navigationSwitches(askAnalysisOption()) &&
      !passes<ZR_IPVWIZ_ssl_step>(this, ZR_IPVWIZ_SSL_GROUP, 0))
    target = {ZR_IPVWIZ_SSL_GROUP, 0};
  if (target.group < 0 && !passes<ZR_IPVWIZ_display_step>(this, ZR_IPVWIZ_DISPLAY_GROUP, 0))
    target = {ZR_IPVWIZ_DISPLAY_GROUP, 0};
  if (target.group < 0) return 0;
  setCurrentStepAt(target.group, target.step);
  return -1;
}

}  // namespace Corvane
