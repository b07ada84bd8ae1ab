// The windshield vision zone wizard's navigation: Next applies the current
// group and takes the user to the step the standard and the V-point method
// choose, recording in the step expressions which parameter steps the run
// uses; Back retraces that road without applying or writing anything; Quit
// and Finish end the run's step expressions, Finish writing the instance
// where the run has not written it since the user last went back into the
// steps it is written from; and the output step's Next or Finish.
#include <vector>

#include "host/error.h"
#include "host/rules.h"
#include "windshield/zr_wswiz_app.h"

namespace Corvane {

namespace {

constexpr int kAny = -1;

// Where Next goes from a step whose move does not hang on the standard or
// the method, and the step expressions it writes there (none: null).
struct NextMove {
  int group, step;  // from; kAny: any step of the group
  int toGroup, toStep;
  const bool* flags;
};

constexpr bool kVclassEye[ZR_WSWIZ_EXP_COUNT] = {true, false, true, false, false, false, false};
constexpr bool kWidthEye[ZR_WSWIZ_EXP_COUNT] = {false, true, true, false, false, false, false};

const NextMove kNextMoves[] = {
    {ZR_WSWIZ_WELCOME_GROUP, kAny, ZR_WSWIZ_STANDARD_GROUP, 0, nullptr},
    {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_SAE_VCLASS, ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_SAE_EYE, kVclassEye},
    {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_FMVSS_STD, ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_SAE_EYE, kWidthEye},
    {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_SAE_EYE, ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_WINDSHIELD_STEP, nullptr},
    {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_PARA, ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_WINDSHIELD_STEP, nullptr},
    {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_POINT, ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_WINDSHIELD_STEP, nullptr},
    {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_FEATURE, ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_WINDSHIELD_STEP,
     nullptr},
    {ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_WINDSHIELD_STEP, ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_DARK_BAND_STEP,
     nullptr},
    {ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_DARK_BAND_STEP, ZR_WSWIZ_WIPER_GROUP, 0, nullptr},
    {ZR_WSWIZ_WIPER_GROUP, kAny, ZR_WSWIZ_DISPLAY_GROUP, 0, nullptr},
};

// The first parameter step of each standard, the step expressions the
// standard's road writes, and those of them that must already read so for
// the write to be left out (kAny: not looked at).
struct StandardRoad {
  int step;
  bool flags[ZR_WSWIZ_EXP_COUNT];
  int already[ZR_WSWIZ_EXP_COUNT];
};

const StandardRoad kStandardRoads[] = {
    // SAE class A: the eyellipse.
    {ZR_WSWIZ_EXP_SAE_EYE,
     {false, false, true, false, false, false, false},
     {0, 0, 1, kAny, kAny, kAny, kAny}},
    // SAE class B: the detailed vehicle class, then the eyellipse.
    {ZR_WSWIZ_EXP_SAE_VCLASS,
     {true, false, false, false, false, false, false},
     {1, kAny, kAny, kAny, kAny, kAny, kAny}},
    // ECE: the V points method, then one V-point step.
    {ZR_WSWIZ_EXP_ECE_METHOD,
     {false, false, false, true, false, false, false},
     {kAny, kAny, kAny, 1, kAny, kAny, kAny}},
    // FMVSS No. 104: the car width, then the eyellipse.
    {ZR_WSWIZ_EXP_FMVSS_STD,
     {false, true, false, false, false, false, false},
     {kAny, 1, kAny, kAny, kAny, kAny, kAny}},
    // GB: as ECE.
    {ZR_WSWIZ_EXP_ECE_METHOD,
     {false, false, false, true, false, false, false},
     {kAny, kAny, kAny, 1, kAny, kAny, kAny}},
};
constexpr int kStandardCount = static_cast<int>(sizeof kStandardRoads / sizeof kStandardRoads[0]);

// The V-point step of each method and the step expressions it writes.
struct MethodRoad {
  int step;
  bool flags[ZR_WSWIZ_EXP_COUNT];
};

const MethodRoad kMethodRoads[] = {
    {ZR_WSWIZ_EXP_ECE_PARA, {false, false, false, true, true, false, false}},
    {ZR_WSWIZ_EXP_ECE_POINT, {false, false, false, true, false, true, false}},
    {ZR_WSWIZ_EXP_ECE_FEATURE, {false, false, false, true, false, false, true}},
};
constexpr int kMethodCount = static_cast<int>(sizeof kMethodRoads / sizeof kMethodRoads[0]);

bool usesVPoints(int standard) { return standard == ZR_WSWIZ_ECE || standard == ZR_WSWIZ_GB; }

struct Position {
  int group = -1;
  int step = -1;
};

Position positionOf(const WIZARD_step* step) {
  if (!step || !step->askGroup()) return {};
  return {step->askGroup()->askGroupNumber(), step->askIndex()};
}

Position positionOf(const WIZARD_app* app) { return positionOf(app->getCurrentStep()); }

int standardOf(WIZARD_app* app) {
  int standard = 0;
  static_cast<ZR_WSWIZ_sd_group*>(app->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP))->askStandard(&standard);
  return standard;
}

int methodOf(WIZARD_app* app) {
  auto* group = app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP);
  int method = 0;
  static_cast<ZR_WSWIZ_ece_method_step*>(group->getStepAtIndex(ZR_WSWIZ_EXP_ECE_METHOD))->askVPointMethod(&method);
  return method;
}

bool wipedAreaOn(WIZARD_app* app) {
  auto* wiper = static_cast<ZR_WSWIZ_option_group*>(app->getGroupAtIndex(ZR_WSWIZ_WIPER_GROUP));
  bool wiped = false;
  int pattern = 0;
  double precision = 0, values[10] = {};
  wiper->askOptionParameters(&wiped, &pattern, &precision, &values[0], &values[1], &values[2], &values[3],
                             &values[4], &values[5], &values[6], &values[7], &values[8], &values[9]);
  return wiped;
}

ZR_WSWIZ_display_group* displayGroup(WIZARD_app* app) {
  return static_cast<ZR_WSWIZ_display_group*>(app->getGroupAtIndex(ZR_WSWIZ_DISPLAY_GROUP));
}

bool testAreaShown(WIZARD_app* app) {
  bool a = false, b = false, c = false, flat = false;
  int colors[7] = {};
  displayGroup(app)->askDisplayParameters(&a, &colors[0], &b, &colors[1], &c, &colors[2], &flat, &colors[3],
                                          &colors[4], &colors[5]);
  return a || b || c;
}

// Makes (group, step) current when the tree has it; an index outside the
// tree leaves the user where they are.
void moveTo(WIZARD_app* app, int group, int step) { app->setCurrentStepAt(group, step); }

void writeFlags(ZR_WSWIZ_app* app, const bool* flags) {
  char rule[133];
  app->askRuleName(rule);
  ZR_WSWIZ_set_step_exps(rule, flags);
}

const NextMove* nextMoveFrom(Position from) {
  for (const NextMove& m : kNextMoves)
    if (m.group == from.group && (m.step == kAny || m.step == from.step)) return &m;
  return nullptr;
}

// Where Next leads from `from` under the choices the steps hold now; no
// group (-1) where it stays: a standard or method without a road, the
// output step with the wiped area off, the report.
Position nextTarget(WIZARD_app* app, Position from) {
  if (from.group == ZR_WSWIZ_STANDARD_GROUP) {
    const int standard = standardOf(app);
    if (standard < 0 || standard >= kStandardCount) return {};
    return {ZR_WSWIZ_PARAMETER_GROUP, kStandardRoads[standard].step};
  }
  if (from.group == ZR_WSWIZ_PARAMETER_GROUP && from.step == ZR_WSWIZ_EXP_ECE_METHOD) {
    const int method = methodOf(app);
    if (method < 0 || method >= kMethodCount) return {};
    return {ZR_WSWIZ_PARAMETER_GROUP, kMethodRoads[method].step};
  }
  if (from.group == ZR_WSWIZ_DISPLAY_GROUP) {
    if (wipedAreaOn(app)) return {ZR_WSWIZ_REPORT_GROUP, 0};
    return {};
  }
  if (const NextMove* m = nextMoveFrom(from)) return {m->toGroup, m->toStep};
  return {};
}

// Next from the standard group writes the step expressions of the
// standard's road unless they read so already.
void markStandardRoad(ZR_WSWIZ_app* app) {
  const int standard = standardOf(app);
  char rule[133];
  app->askRuleName(rule);
  bool flags[ZR_WSWIZ_EXP_COUNT];
  ZR_WSWIZ_ask_step_exps(rule, flags);
  if (standard < 0 || standard >= kStandardCount) return;
  const StandardRoad& road = kStandardRoads[standard];
  bool already = true;
  for (int i = 0; i < ZR_WSWIZ_EXP_COUNT; ++i)
    if (road.already[i] != kAny && flags[i] != (road.already[i] == 1)) already = false;
  if (!already) ZR_WSWIZ_set_step_exps(rule, road.flags);
}

// The step expressions Next writes as it leaves `from`: which parameter
// steps the road it takes uses.
void markRoad(ZR_WSWIZ_app* app, Position from) {
  if (from.group == ZR_WSWIZ_STANDARD_GROUP) return markStandardRoad(app);
  if (from.group == ZR_WSWIZ_PARAMETER_GROUP && from.step == ZR_WSWIZ_EXP_ECE_METHOD) {
    const int method = methodOf(app);
    if (method >= 0 && method < kMethodCount) writeFlags(app, kMethodRoads[method].flags);
    return;
  }
  if (from.group == ZR_WSWIZ_DISPLAY_GROUP) return;
  if (const NextMove* m = nextMoveFrom(from))
    if (m->flags) writeFlags(app, m->flags);
}

// The step Back returns to from the parameter group's first steps, from
// the eyellipse step and from the windshield step.
Position backFromEye(WIZARD_app* app) {
  switch (standardOf(app)) {
    case ZR_WSWIZ_SAE_CLASS_A:
      return {ZR_WSWIZ_STANDARD_GROUP, 0};
    case ZR_WSWIZ_SAE_CLASS_B:
      return {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_SAE_VCLASS};
    case ZR_WSWIZ_FMVSS_104:
      return {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_FMVSS_STD};
    default:
      return {};
  }
}

Position backFromWindshield(WIZARD_app* app) {
  if (!usesVPoints(standardOf(app))) return {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_SAE_EYE};
  const int method = methodOf(app);
  if (method < 0 || method >= kMethodCount) return {};
  return {ZR_WSWIZ_PARAMETER_GROUP, kMethodRoads[method].step};
}

Position backTarget(WIZARD_app* app, Position from) {
  switch (from.group) {
    case ZR_WSWIZ_STANDARD_GROUP:
      return {ZR_WSWIZ_WELCOME_GROUP, 0};
    case ZR_WSWIZ_PARAMETER_GROUP:
      switch (from.step) {
        case ZR_WSWIZ_EXP_SAE_VCLASS:
        case ZR_WSWIZ_EXP_FMVSS_STD:
        case ZR_WSWIZ_EXP_ECE_METHOD:
          return {ZR_WSWIZ_STANDARD_GROUP, 0};
        case ZR_WSWIZ_EXP_SAE_EYE:
          return backFromEye(app);
        case ZR_WSWIZ_EXP_ECE_PARA:
        case ZR_WSWIZ_EXP_ECE_POINT:
        case ZR_WSWIZ_EXP_ECE_FEATURE:
          return {ZR_WSWIZ_PARAMETER_GROUP, ZR_WSWIZ_EXP_ECE_METHOD};
        default:
          return {};
      }
    case ZR_WSWIZ_WINDSHIELD_GROUP:
      if (from.step == ZR_WSWIZ_WINDSHIELD_STEP) return backFromWindshield(app);
      if (from.step == ZR_WSWIZ_DARK_BAND_STEP) return {ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_WINDSHIELD_STEP};
      return {};
    case ZR_WSWIZ_WIPER_GROUP:
      return {ZR_WSWIZ_WINDSHIELD_GROUP, ZR_WSWIZ_DARK_BAND_STEP};
    case ZR_WSWIZ_DISPLAY_GROUP:
      return {ZR_WSWIZ_WIPER_GROUP, 0};
    case ZR_WSWIZ_REPORT_GROUP:
      return {ZR_WSWIZ_DISPLAY_GROUP, 0};
    default:
      return {};
  }
}

void deleteStepExps(ZR_WSWIZ_app* app) {
  char rule[133];
  app->askRuleName(rule);
  ZR_WSWIZ_delete_step_exps(rule);
}

}  // namespace

int ZR_WSWIZ_app::doWizard() {
  // Finish checks every step the user has been on that the standard and
  // the method chosen still lead through (stepAfter), as its Next would,
  // and in an edit writes the instance through the output group.
  LoopPolicy policy = kBaseLoop;
  policy.finishApply = FinishApply::kStep;
  policy.outputGroup = ZR_WSWIZ_DISPLAY_GROUP;
  LoopHooks hooks;
  // The standard's choice has nothing to check; its group's apply starts
  // the run's step expressions afresh for Next to mark the standard's road,
  // which Finish leaves as they are.
  hooks.checkStep = [this, policy](WIZARD_step* step, bool) {
    return step->askGroup()->askGroupNumber() == ZR_WSWIZ_STANDARD_GROUP || checkStepAsNext(this, step, policy);
  };
  return runStepLoop(policy, hooks);
}

void ZR_WSWIZ_app::onNext() {
  WIZARD_step* at = getCurrentStep();
  const Position from = positionOf(at);
  if (from.group < 0) return;
  WIZARD_step_group* group = getGroupAtIndex(from.group);
  if (from.group != ZR_WSWIZ_DISPLAY_GROUP) {
    if (group->askReadyForApply()) group->apply();
  } else if (wipedAreaOn(this) && group->askReadyForApply()) {
    // The output group's apply writes the instance; a write that failed
    // keeps the user on the output step.
    group->apply();
    if (!askFinishResult()) return;
  }
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  if (step->askResult()) {
    markRoad(this, from);
    if (WIZARD_step* next = stepAfter(at)) setCurrentStep(next);
  }
  if (int rc = UPDATE_do_update()) ERROR_raise(rc);
}

WIZARD_step* ZR_WSWIZ_app::stepAfter(WIZARD_step* step) {
  const Position to = nextTarget(this, positionOf(step));
  WIZARD_step_group* group = to.group < 0 ? nullptr : getGroupAtIndex(to.group);
  return group ? group->getStepAtIndex(to.step) : nullptr;
}

void ZR_WSWIZ_app::onBack() {
  const Position from = positionOf(this);
  const Position to = backTarget(this, from);
  if (to.group < 0) return;
  // Going back from the output or the report step leaves the instance
  // written so far behind what the user may change now: Finish writes it
  // again.
  if (from.group >= ZR_WSWIZ_DISPLAY_GROUP) displayGroup(this)->setClickApply(false);
  moveTo(this, to.group, to.step);
}

void ZR_WSWIZ_app::onQuit(bool) { deleteStepExps(this); }

void ZR_WSWIZ_app::onFinish() {
  const bool wiped = wipedAreaOn(this);
  ZR_WSWIZ_display_group* display = displayGroup(this);
  auto* output = static_cast<ZR_WIZ_design_step*>(display->getStepAtIndex(0));
  // A create that has not come through the output step (the navigator took
  // the user past it) has no instance and nothing to write it from: the
  // run does not end, the output step shows.
  if (!isEdit() && !output->askStatus() && !display->askReadyForApply()) {
    setFinishResult(false);
    moveTo(this, ZR_WSWIZ_DISPLAY_GROUP, 0);
    return;
  }
  if (wiped && testAreaShown(this)) {
    // An edit writes here when no Next has written the instance in this
    // run; a create has written it when Next left the output step, and
    // writes it again when the user has gone back into the steps since.
    const bool written = isEdit() || output->askStatus();
    bool applied = false;
    display->askClickApply(&applied);
    if (written && !applied) display->apply();
    WIZARD_step_group* report = getGroupAtIndex(ZR_WSWIZ_REPORT_GROUP);
    if (askFinishResult() && report->askReadyForApply()) report->apply();
  } else if (display->askReadyForApply()) {
    display->apply();
  }
  // A write that failed keeps the wizard open on the run's step
  // expressions.
  if (!askFinishResult()) return;
  deleteStepExps(this);
}

}  // namespace Corvane

void ZR_WSWIZ_display_update_navigation(MT_dialog_p dialog, Corvane::WIZARD_step* step) {
  Corvane::WIZARD_app* app = step->askApp();
  bool shown = false;
  for (int item : {ZR_WSWIZ_AREA_A_TOGGLE, ZR_WSWIZ_AREA_B_TOGGLE, ZR_WSWIZ_AREA_C_TOGGLE}) {
    const int index = WIZ_get_item_offset(step) + item;
    if (index < dialog->count && dialog->items[index].ivalue == 1) shown = true;
  }
  const bool report = Corvane::wipedAreaOn(app) && shown;
  WIZ_change_next_sensitivity(dialog, report);
  WIZ_change_finish_sensitivity(dialog, !report);
}
