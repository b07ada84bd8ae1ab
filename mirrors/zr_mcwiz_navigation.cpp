// The mirror certification wizard's moves: Next and Back skip the steps
// the location, the standard, the mirror rotation and the vehicle loading
// leave out. Next applies the current group and leaves a step only once
// the step counts as done, along the wizard's road (stepAfter), which
// Finish checks too; Back from the report marks the report done.
#include "mirrors/zr_mcwiz_app.h"

namespace {

using Corvane::ZR_MCWIZ_DRIVER_SIDE;
using Corvane::ZR_MCWIZ_INSIDE;
using Corvane::ZR_MCWIZ_PASSENGER_SIDE;

// The passenger side standards that compare the mirror with the driver's.
bool comparesDriverMirror(const ZR_MCWIZ_route_s& route) {
  return route.location == ZR_MCWIZ_PASSENGER_SIDE && (route.standard == 0 || route.standard == 5);
}

// The passenger side standard that asks for the wheel protrusion point.
bool usesWheelPoint(const ZR_MCWIZ_route_s& route) {
  return route.location == ZR_MCWIZ_PASSENGER_SIDE && route.standard == 4;
}

ZR_MCWIZ_position_s at(int group, int step) { return {group, step}; }

}  // namespace

bool ZR_MCWIZ_is_eye_based(int location, int standard) {
  if (standard == 0) return true;
  if (standard == 3) return location == ZR_MCWIZ_INSIDE || location == ZR_MCWIZ_DRIVER_SIDE;
  return standard == 5 && location == ZR_MCWIZ_PASSENGER_SIDE;
}

ZR_MCWIZ_position_s ZR_MCWIZ_next_position(ZR_MCWIZ_position_s from, const ZR_MCWIZ_route_s& route) {
  const int s = from.step;
  switch (from.group) {
    case 0:
      return at(1, 0);
    case 1:
      return ZR_MCWIZ_is_eye_based(route.location, route.standard) ? at(2, 0) : at(3, 0);
    case 2:
      if (s == 0) return at(2, 1);
      if (s == 1) return at(4, 0);
      break;
    case 3:
      return at(4, 0);
    case 4:
      if (s == 0) return at(4, 1);
      if (s == 1) {
        if (route.location == ZR_MCWIZ_INSIDE) return at(5, 2);
        if (route.rotation) return at(4, 2);
        return comparesDriverMirror(route) ? at(4, 3) : at(4, 4);
      }
      if (s == 2) return comparesDriverMirror(route) ? at(4, 3) : at(4, 4);
      if (s == 3) return at(4, 4);
      if (s == 4) return at(5, 0);
      break;
    case 5:
      if (s == 0) return usesWheelPoint(route) ? at(5, 1) : at(6, 0);
      if (s == 1 || s == 3) return at(6, 0);
      if (s == 2) return at(5, 3);
      break;
    case 6:
      if (s == 0) return at(6, 1);
      if (s == 1) return route.loading ? at(6, 2) : at(6, 5);
      if (s >= 2 && s <= 5) return at(6, s + 1);
      if (s == 6) return at(7, 0);
      break;
    case 7:
      if (s == 0) return at(7, 1);
      break;
    default:
      break;
  }
  return from;
}

ZR_MCWIZ_position_s ZR_MCWIZ_back_position(ZR_MCWIZ_position_s from, const ZR_MCWIZ_route_s& route) {
  const int s = from.step;
  const ZR_MCWIZ_position_s beforePrime = route.rotation ? at(4, 2) : at(4, 1);
  switch (from.group) {
    case 1:
      return at(0, 0);
    case 2:
      if (s == 0) return at(1, 0);
      if (s == 1) return at(2, 0);
      break;
    case 3:
      return at(1, 0);
    case 4:
      if (s == 0) {
        if (!ZR_MCWIZ_is_eye_based(route.location, route.standard)) return at(3, 0);
        return route.location == ZR_MCWIZ_PASSENGER_SIDE ? at(2, 0) : at(2, 1);
      }
      if (s == 1) return at(4, 0);
      if (s == 2) return at(4, 1);
      if (s == 3) return beforePrime;
      if (s == 4) return comparesDriverMirror(route) ? at(4, 3) : beforePrime;
      break;
    case 5:
      if (s == 0) return at(4, 4);
      if (s == 1) return at(5, 0);
      if (s == 2) return at(4, 1);
      if (s == 3) return at(5, 2);
      break;
    case 6:
      if (s == 0) {
        if (route.location == ZR_MCWIZ_INSIDE) return at(5, 3);
        return usesWheelPoint(route) ? at(5, 1) : at(5, 0);
      }
      if (s >= 1 && s <= 4) return at(6, s - 1);
      if (s == 5) return route.loading ? at(6, 4) : at(6, 1);
      if (s == 6) return at(6, 5);
      break;
    case 7:
      if (s == 0) return at(6, 6);
      if (s == 1) return at(7, 0);
      break;
    default:
      break;
  }
  return from;
}

namespace Corvane {

namespace {

ZR_MCWIZ_position_s positionOf(WIZARD_step* step) {
  WIZARD_step_group* group = step ? step->askGroup() : nullptr;
  if (!group) return {-1, -1};
  return {group->askGroupNumber(), step->askIndex()};
}

ZR_MCWIZ_route_s routeOf(ZR_MCWIZ_app* app) {
  ZR_MCWIZ_route_s route = {app->askLocation(), app->askStandard(), true, false};
  if (ZR_MCWIZ_mpd_group* mirror = app->askMirrorGroup()) mirror->askMirrorRotation(&route.rotation);
  if (ZR_MCWIZ_aod_group* options = app->askOptionsGroup()) options->askUseLoading(&route.loading);
  return route;
}

// Each move sets the current group and then that group's current step.
void moveTo(ZR_MCWIZ_app* app, ZR_MCWIZ_position_s from, ZR_MCWIZ_position_s to) {
  if (to.group == from.group && to.step == from.step) return;
  app->setCurrentStepAt(to.group, to.step);
}

}  // namespace

WIZARD_step* ZR_MCWIZ_app::stepAfter(WIZARD_step* step) {
  const ZR_MCWIZ_position_s from = positionOf(step);
  const ZR_MCWIZ_position_s to = ZR_MCWIZ_next_position(from, routeOf(this));
  if (to.group == from.group && to.step == from.step) return nullptr;
  return askStep(to.group, to.step);
}

void ZR_MCWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  if (!step) return;
  step->askGroup()->apply();
  if (!step->askStatus()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

void ZR_MCWIZ_app::onBack() {
  const ZR_MCWIZ_position_s from = positionOf(getCurrentStep());
  if (from.group == ZR_MCWIZ_OUTPUT_GROUP && from.step == ZR_MCWIZ_REPORT_STEP) {
    // The report has been seen: it counts as done, even if it is never
    // shown again.
    ZR_WIZ_design_step* report = askStep(from.group, from.step);
    report->setStatus(true);
    report->setResult(true);
    ZR_MCWIZ_create_step_exp(this, ZR_MCWIZ_EXP_REPORT);
  }
  moveTo(this, from, ZR_MCWIZ_back_position(from, routeOf(this)));
}

}  // namespace Corvane
