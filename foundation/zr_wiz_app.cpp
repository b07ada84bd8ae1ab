// The wizard application base: stored values, the wizard loop and the
// finish check, and the class's registration.
#include "foundation/zr_wiz_app.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/ui.h"
#include "host/undo.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_WIZ_app, WIZARD_app, 0x14, "Corvane::WIZARD_app", "Corvane::ZR_WIZ")

namespace {
const tessun::ClassRegistrar<ZR_WIZ_app> appRegistrar;
}  // namespace

void ZR_WIZ_app::init_object(const char* title, const char* label, const char* smallBitmap,
                             const char* bannerBitmap) {
  WIZARD_app::init_object(title, label, smallBitmap, bannerBitmap);
  setFinishResult(true);
}

ZR_WIZ_app* ZR_WIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                      const char* bannerBitmap) {
  return tessun::createObject<ZR_WIZ_app>(ZR_WIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

FEATURE_RECORD* ZR_WIZ_app::askFrec() { return static_cast<FEATURE_RECORD*>(OM_ask_pointer(this, frecAttId)); }
void ZR_WIZ_app::setFrec(FEATURE_RECORD* value) { OM_set_pointer(this, frecAttId, value); }

void ZR_WIZ_app::setVehicleCsys(double originIn[3], double matrixIn[9]) {
  for (int i = 0; i < 9; ++i) OM_set_real_elem(this, matrixAttId, i, matrixIn[i]);
  for (int i = 0; i < 3; ++i) OM_set_real_elem(this, originAttId, i, originIn[i]);
}

void ZR_WIZ_app::askVehicleCsys(double originOut[3], double matrixOut[9]) {
  for (int i = 0; i < 9; ++i) matrixOut[i] = OM_ask_real_elem(this, matrixAttId, i);
  for (int i = 0; i < 3; ++i) originOut[i] = OM_ask_real_elem(this, originAttId, i);
}

void ZR_WIZ_app::initAllStepResult(bool value) {
  for (int i = 0; i < askTotalNumSteps(); ++i)
    if (auto* step = dynamic_cast<ZR_WIZ_design_step*>(getStepAtTotalIndex(i))) step->setResult(value);
}

void ZR_WIZ_app::initAllStepStatus(bool value) {
  for (int i = 0; i < askTotalNumSteps(); ++i)
    if (auto* step = dynamic_cast<ZR_WIZ_design_step*>(getStepAtTotalIndex(i))) step->setStatus(value);
}

bool ZR_WIZ_app::checkReadyforFinish(bool report) {
  for (int g = 0; g < askNumGroups(); ++g) {
    WIZARD_step_group* group = getGroupAtIndex(g);
    if (group->isAvailable()) group->apply();
  }
  return checkVisitedSteps(report);
}

bool ZR_WIZ_app::checkVisitedSteps(bool report) {
  std::vector<std::string> invalid;
  for (int i = 0; i < askTotalNumSteps(); ++i) {
    auto* step = dynamic_cast<ZR_WIZ_design_step*>(getStepAtTotalIndex(i));
    if (!step || !step->askStatus() || step->askResult()) continue;
    if (!report) return false;
    invalid.push_back(step->askLabel());
  }
  if (invalid.empty()) return true;
  invalid.push_back("-------------------------");
  invalid.push_back("Some parameters in above steps are invalid.");
  invalid.push_back("Please fix them before jump to finish.");
  std::vector<const char*> lines;
  for (const std::string& s : invalid) lines.push_back(s.c_str());
  mtWarningDialog("Input Validation", lines.data(), static_cast<int>(lines.size()));
  return false;
}

namespace {

bool stepAvailable(WIZARD_step* step) {
  return step && step->askGroup() && step->askGroup()->isAvailable() && step->isAvailable();
}

}  // namespace

WIZARD_step* ZR_WIZ_app::stepAfter(WIZARD_step* step) {
  for (int i = askTotalIndexOf(step) + 1; i < askTotalNumSteps(); ++i)
    if (stepAvailable(getStepAtTotalIndex(i))) return getStepAtTotalIndex(i);
  return nullptr;
}

bool ZR_WIZ_app::leadsThrough(WIZARD_step* step) {
  return roadLeadsThrough(this, [this](WIZARD_step* from) { return stepAfter(from); }, step);
}

std::vector<WIZARD_step*> ZR_WIZ_app::roadOf(WIZARD_app* app, const std::function<WIZARD_step*(WIZARD_step*)>& after) {
  WIZARD_step* at = nullptr;
  for (int i = 0; i < app->askTotalNumSteps() && !at; ++i)
    if (stepAvailable(app->getStepAtTotalIndex(i))) at = app->getStepAtTotalIndex(i);
  // A road that comes back to a step it passed (a step whose Next stays
  // on it) ends there.
  std::vector<WIZARD_step*> road;
  while (at && std::find(road.begin(), road.end(), at) == road.end()) {
    road.push_back(at);
    at = after(at);
  }
  return road;
}

bool ZR_WIZ_app::roadLeadsThrough(WIZARD_app* app, const std::function<WIZARD_step*(WIZARD_step*)>& after,
                                  WIZARD_step* step) {
  const std::vector<WIZARD_step*> road = roadOf(app, after);
  return std::find(road.begin(), road.end(), step) != road.end();
}

const ZR_WIZ_app::LoopPolicy ZR_WIZ_app::kBaseLoop = {true, 0, 0, 0, 0, false, false};

int ZR_WIZ_app::doWizard() { return runStepLoop(kBaseLoop, LoopHooks()); }

int ZR_WIZ_app::runBaseLoop(FinishApply how, int outputGroup) {
  LoopPolicy policy = kBaseLoop;
  policy.finishApply = how;
  policy.outputGroup = outputGroup;
  return runStepLoop(policy, LoopHooks());
}

int ZR_WIZ_app::runStepLoop(const LoopPolicy& policy, const LoopHooks& hooks) {
  LoopHooks own = hooks;
  if (!own.finishResult) own.finishResult = [this] { return askFinishResult(); };
  if (!own.stepAfter) own.stepAfter = [this](WIZARD_step* step) { return stepAfter(step); };
  return runStepLoopOf(this, policy, own);
}

bool ZR_WIZ_app::checkStepAsNext(WIZARD_app* app, WIZARD_step* step, const LoopPolicy& policy) {
  auto* checked = dynamic_cast<ZR_WIZ_design_step*>(step);
  WIZARD_step_group* group = step->askGroup();
  // A step of the output group or after it: its group's apply writes, so
  // its own apply is its whole check, and a check result an earlier write
  // left false is no refusal of what the step holds now.
  const bool writes = policy.outputGroup >= 0 && group && group->askGroupNumber() >= policy.outputGroup;
  if (writes && checked) checked->setResult(true);
  step->apply();
  if (group && !writes && (policy.finishApply == FinishApply::kStepGroup || group->askReadyForApply()))
    group->apply();
  return app->getCurrentStep() == step && (!checked || checked->askResult());
}

namespace {

// The steps the user has been on that lie on the wizard's path, as a
// browser keeps its history: Next to the step after the user's place keeps
// the steps ahead of it, Next to another step drops them (a choice has
// taken the wizard onto another road, and the steps left there hold
// nothing the finish writes); Back and the navigator move the user's place
// along it. For each step: whether its group was ready for apply as the
// step's dialog left it.
class Visits {
 public:
  // The user stands on `step`, come there by Next (`forward`) or otherwise.
  void arrive(WIZARD_step* step, bool forward) {
    if (at_ < trail_.size() && trail_[at_] == step) return;
    if (forward && at_ < trail_.size()) {
      if (at_ + 1 < trail_.size() && trail_[at_ + 1] == step) {
        ++at_;
        return;
      }
      for (std::size_t i = at_ + 1; i < trail_.size(); ++i) ready_.erase(trail_[i]);
      trail_.resize(at_ + 1);
    } else {
      for (std::size_t i = 0; i < trail_.size(); ++i)
        if (trail_[i] == step) {
          at_ = i;
          return;
        }
    }
    trail_.push_back(step);
    at_ = trail_.size() - 1;
  }
  // The step's dialog has closed.
  void left(WIZARD_step* step) {
    WIZARD_step_group* group = step->askGroup();
    ready_[step] = group && group->askReadyForApply();
  }
  // Whether the user has been on the step, on the path, and how its dialog
  // left its group.
  bool visited(WIZARD_step* step, bool* ready) const {
    auto found = ready_.find(step);
    if (found == ready_.end()) return false;
    *ready = found->second;
    return true;
  }

 private:
  std::vector<WIZARD_step*> trail_;
  std::size_t at_ = 0;
  std::map<WIZARD_step*, bool> ready_;
};

// Finish checks every step the user has been on that the current choices
// still lead through, in step order, as its Next would check it (the row's
// check, or the tool's), each made current in turn. A step left on a road
// the user has since turned away from holds nothing the finish writes.
// The first that refuses stays current (or the step its check took the
// wizard to) and nothing is written. The groups' ready-for-apply flags
// are as before the checks whatever they found, so that the finish writes
// what the user left to write; the step Finish was pressed on is current
// again when every step passed.
bool checkVisitedForFinish(WIZARD_app* app, WIZARD_step* step, const Visits& visits,
                           const ZR_WIZ_app::LoopPolicy& policy, const ZR_WIZ_app::LoopHooks& hooks) {
  if (policy.finishApply == ZR_WIZ_app::FinishApply::kNone) return true;
  std::vector<std::pair<WIZARD_step_group*, bool>> ready;
  for (int g = 0; g < app->askNumGroups(); ++g) {
    WIZARD_step_group* group = app->getGroupAtIndex(g);
    ready.emplace_back(group, group->askReadyForApply());
  }
  struct ReadyHold {
    std::vector<std::pair<WIZARD_step_group*, bool>>& flags;
    ~ReadyHold() {
      for (auto& [group, flag] : flags) group->setReadyForApply(flag);
    }
  } hold{ready};
  // The road as the user's choices lay it now, before any check runs; the
  // step Finish was pressed on is always checked.
  const std::vector<WIZARD_step*> road =
      hooks.stepAfter ? ZR_WIZ_app::roadOf(app, hooks.stepAfter) : std::vector<WIZARD_step*>();
  for (int i = 0; i < app->askTotalNumSteps(); ++i) {
    WIZARD_step* visited = app->getStepAtTotalIndex(i);
    if (hooks.stepAfter && visited != step && std::find(road.begin(), road.end(), visited) == road.end()) continue;
    bool readyAsLeft = false;
    if (!visits.visited(visited, &readyAsLeft)) {
      // A step the user has not been on in this run that stands refused
      // (an edit's loader found what it stores no longer usable) is checked
      // too: the finish would write what it refused.
      auto* standing = dynamic_cast<ZR_WIZ_design_step*>(visited);
      if (!standing || !standing->askStatus() || standing->askResult() || !visited->isAvailable()) continue;
      readyAsLeft = visited->askGroup() && visited->askGroup()->askReadyForApply();
    }
    app->setCurrentStep(visited);
    if (WIZARD_step_group* group = visited->askGroup()) group->setReadyForApply(readyAsLeft);
    const bool passed =
        hooks.checkStep ? hooks.checkStep(visited, visited == step) : ZR_WIZ_app::checkStepAsNext(app, visited, policy);
    if (!passed || app->getCurrentStep() != visited) return false;
  }
  app->setCurrentStep(step);
  return true;
}

// Finish in an edit on a step before the output group writes the instance
// as leaving the output step would write it, once every step passed; a
// write that failed keeps the wizard open. On the output group's own steps,
// in a create, or for a row without an output group, the finish handler
// writes.
bool writeForFinish(WIZARD_app* app, WIZARD_step* step, const ZR_WIZ_app::LoopPolicy& policy,
                    const ZR_WIZ_app::LoopHooks& hooks) {
  auto* wizard = dynamic_cast<ZR_WIZ_app*>(app);
  if (policy.finishApply == ZR_WIZ_app::FinishApply::kNone || policy.outputGroup < 0 || !wizard ||
      !wizard->isEdit())
    return true;
  WIZARD_step_group* group = step->askGroup();
  if (group && group->askGroupNumber() >= policy.outputGroup) return true;
  if (hooks.writeInstance) return hooks.writeInstance();
  WIZARD_step_group* output = app->getGroupAtIndex(policy.outputGroup);
  output->apply();
  auto* written = dynamic_cast<ZR_WIZ_design_step*>(output->getStepAtIndex(0));
  return hooks.finishResult() && (!written || (written->askStatus() && written->askResult()));
}

// Whether the loop may end as Finish ends it, on the step the user pressed
// it on: every step checked, the instance written where Finish writes it,
// and the row's own readiness. False keeps the loop, the user on the step
// the refusal took them to.
bool readyToEnd(WIZARD_app* app, WIZARD_step* step, const Visits& visits, const ZR_WIZ_app::LoopPolicy& policy,
                const ZR_WIZ_app::LoopHooks& hooks) {
  return checkVisitedForFinish(app, step, visits, policy, hooks) && writeForFinish(app, step, policy, hooks) &&
         (!hooks.readyToFinish || hooks.readyToFinish(step));
}

}  // namespace

int ZR_WIZ_app::runStepLoopOf(WIZARD_app* app, const LoopPolicy& policy, const LoopHooks& hooks) {
  WIZARD_dialog_definition_s* definition = app->askDialogDefinition();
  app->initialize();
  if (policy.width) WIZ_change_window_size(definition, policy.width, policy.height);
  if (policy.lockUndo) lock_undo_button();
  auto end = [&](int result) {
    if (policy.endWidth) WIZ_change_window_size(definition, policy.endWidth, policy.endHeight);
    if (policy.unlockUndo) unlock_undo_button();
    return result;
  };
  // The steps the user has been on in this run.
  Visits visits;
  bool forward = false;
  for (;;) {
    if (hooks.beforeStep) hooks.beforeStep();
    WIZARD_step* step = app->getCurrentStep();
    // A wizard without an available step has nothing to show.
    if (!step) return end(MT_CANCEL);
    visits.arrive(step, forward);
    WIZARD_step_group* group = step->askGroup();
    app->updateDialogDefinition();
    definition->initialFocus = step->askInitialFocus();
    if (policy.preNavSetup) step->preNavSetup();
    // The navigator's nodes go also when a host error leaves the navigator
    // or the dialog.
    struct NavigatorHold {
      WIZARD_app* app;
      bool held = true;
      ~NavigatorHold() {
        if (held) tessun::releaseQuietly([this] { app->cleanupNavigator(); });
      }
    } navigator{app};
    definition->navigator = app->setupNavigator();
    if (hooks.setBanner) hooks.setBanner(step);
    else definition->bannerIcon = group ? group->askBannerIcon() : nullptr;
    int rc = step->uiMain();
    if (hooks.afterDialog) rc = hooks.afterDialog(rc);
    navigator.held = false;
    app->cleanupNavigator();
    visits.left(step);
    forward = rc == MT_NEXT;
    switch (rc) {
      case MT_NEXT:
        step->apply();
        app->onNext();
        break;
      case MT_BACK:
        app->onBack();
        break;
      case MT_CANCEL:
        app->onQuit(false);
        return end(MT_CANCEL);
      case MT_FINISH:
        if (!readyToEnd(app, step, visits, policy, hooks)) break;
        app->onFinish();
        if (policy.finishEndsLoop || hooks.finishResult()) return end(MT_FINISH);
        break;
      default:
        // A hand-off never takes away a change the user made, nor a value a
        // step refuses, to the tool it hands to.
        if (policy.finishingResult != 0 && rc == policy.finishingResult &&
            !readyToEnd(app, step, visits, policy, hooks))
          break;
        if (hooks.endsLoop && hooks.endsLoop(rc)) return end(rc);
        break;
    }
  }
}

}  // namespace Corvane
