// Next, Back and Finish of the 2D manikin wizard. The path depends on the
// manikin: a passenger has no steering-wheel step, and the check group is
// shown only for a driver of a standard percentile (not the smallest) who
// asked for the driving posture check.
#include "occupant_checks/zr_2dmwiz_app.h"

namespace Corvane {

namespace {

struct Position {
  int group;
  int step;
};

// Where the wizard stands and what decides its path.
struct NavigationState {
  Position at;
  int type;
  bool checkWanted;
};

NavigationState readState(ZR_2DMWIZ_app* app, WIZARD_step* step) {
  NavigationState s{};
  s.at.group = step->askGroup()->askGroupNumber();
  s.at.step = step->askIndex();
  int perc = 0;
  bool pos = false;
  app->askTypeOption(&s.type);
  app->askPercOption(&perc);
  app->askPosOption(&pos);
  s.checkWanted = perc != 2 && s.type == ZR_2DM_TYPE_DRIVER && pos;
  return s;
}

bool passenger(const NavigationState& s) { return s.type == ZR_2DM_TYPE_PASSENGER; }

// The step after `s.at`; the same position when there is none.
Position nextOf(const NavigationState& s) {
  switch (s.at.group) {
    case ZR_2DMWIZ_WELCOME_GROUP: return {ZR_2DMWIZ_PERC_GROUP, 0};
    case ZR_2DMWIZ_PERC_GROUP: return {ZR_2DMWIZ_POSTURE_GROUP, ZR_2DMWIZ_DEFPOS_STEP};
    case ZR_2DMWIZ_POSTURE_GROUP:
      if (s.at.step == ZR_2DMWIZ_DEFPOS_STEP) return {ZR_2DMWIZ_POSTURE_GROUP, ZR_2DMWIZ_AHP_STEP};
      if (s.at.step == ZR_2DMWIZ_AHP_STEP && !passenger(s)) return {ZR_2DMWIZ_POSTURE_GROUP, ZR_2DMWIZ_SW_STEP};
      return {ZR_2DMWIZ_OUTPUT_GROUP, 0};
    case ZR_2DMWIZ_OUTPUT_GROUP: return {s.checkWanted ? ZR_2DMWIZ_CHECK_GROUP : ZR_2DMWIZ_REPORT_GROUP, 0};
    case ZR_2DMWIZ_CHECK_GROUP: return {ZR_2DMWIZ_REPORT_GROUP, 0};
    default: return s.at;
  }
}

// The step before `s.at`; the same position when there is none.
Position previousOf(const NavigationState& s) {
  switch (s.at.group) {
    case ZR_2DMWIZ_PERC_GROUP: return {ZR_2DMWIZ_WELCOME_GROUP, 0};
    case ZR_2DMWIZ_POSTURE_GROUP:
      if (s.at.step == ZR_2DMWIZ_DEFPOS_STEP) return {ZR_2DMWIZ_PERC_GROUP, 0};
      return {ZR_2DMWIZ_POSTURE_GROUP, s.at.step - 1};
    case ZR_2DMWIZ_OUTPUT_GROUP:
      return {ZR_2DMWIZ_POSTURE_GROUP, passenger(s) ? ZR_2DMWIZ_AHP_STEP : ZR_2DMWIZ_SW_STEP};
    case ZR_2DMWIZ_CHECK_GROUP: return {ZR_2DMWIZ_OUTPUT_GROUP, 0};
    case ZR_2DMWIZ_REPORT_GROUP: return {s.checkWanted ? ZR_2DMWIZ_CHECK_GROUP : ZR_2DMWIZ_OUTPUT_GROUP, 0};
    default: return s.at;
  }
}

void moveTo(ZR_2DMWIZ_app* app, const Position& to) { app->setCurrentStepAt(to.group, to.step); }

}  // namespace

int ZR_2DMWIZ_app::doWizard() { return runBaseLoop(FinishApply::kStep, ZR_2DMWIZ_OUTPUT_GROUP); }

void ZR_2DMWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  // An apply that failed may have moved the wizard to the failing step;
  // only a step whose check held moves on.
  if (!step->askResult()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

WIZARD_step* ZR_2DMWIZ_app::stepAfter(WIZARD_step* step) {
  const NavigationState s = readState(this, step);
  const Position to = nextOf(s);
  if (to.group == s.at.group && to.step == s.at.step) return nullptr;
  return getGroupAtIndex(to.group)->getStepAtIndex(to.step);
}

void ZR_2DMWIZ_app::onBack() {
  const NavigationState s = readState(this, getCurrentStep());
  const Position to = previousOf(s);
  if (to.group != s.at.group || to.step != s.at.step) moveTo(this, to);
}

void ZR_2DMWIZ_app::onQuit(bool) {}

void ZR_2DMWIZ_app::onFinish() {
  WIZARD_step_group* group = getCurrentStep()->askGroup();
  if (group->askGroupNumber() == ZR_2DMWIZ_OUTPUT_GROUP) group->apply();
}

}  // namespace Corvane
