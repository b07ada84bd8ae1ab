// The wizard application base: stored values, the wizard loop and the
// finish check, and the class's registration.
#include "foundation/zr_wiz_app.h"

#include <string>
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

bool ZR_WIZ_app::checkVisitedSteps(bool report, int beforeGroup) {
  std::vector<std::string> invalid;
  for (int i = 0; i < askTotalNumSteps(); ++i) {
    auto* step = dynamic_cast<ZR_WIZ_design_step*>(getStepAtTotalIndex(i));
    if (!step || !step->askStatus() || step->askResult()) continue;
    if (beforeGroup >= 0 && step->askGroup()->askGroupNumber() >= beforeGroup) continue;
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

const ZR_WIZ_app::LoopPolicy ZR_WIZ_app::kBaseLoop = {true, 0, 0, 0, 0, false, false};

int ZR_WIZ_app::doWizard() { return runStepLoop(kBaseLoop, LoopHooks()); }

int ZR_WIZ_app::runBaseLoop(FinishApply how, int outputGroup) {
  LoopPolicy policy = kBaseLoop;
  policy.finishApply = how;
  policy.outputGroup = outputGroup;
  return runStepLoop(policy, LoopHooks());
}

int ZR_WIZ_app::runStepLoop(const LoopPolicy& policy, const LoopHooks& hooks) {
  if (hooks.finishResult) return runStepLoopOf(this, policy, hooks);
  LoopHooks withResult = hooks;
  withResult.finishResult = [this] { return askFinishResult(); };
  return runStepLoopOf(this, policy, withResult);
}

namespace {

// Finish in an edit takes the current step as Next would: the step's apply
// and its group's, whose checks show their own messages. The run stays on
// the step while its check refuses (or the check took the wizard to the
// step to correct), and while a step visited before refuses: those are
// named in the finish check's warning (the output group's own steps do not
// count: the write that follows takes them). From a step before the output group
// the instance is then written as leaving the output step would write it;
// a write that failed keeps the wizard open. A create, or a row without it,
// leaves all of it to the finish handler.
bool takeStepForFinish(WIZARD_app* app, WIZARD_step* step, const ZR_WIZ_app::LoopPolicy& policy,
                       const ZR_WIZ_app::LoopHooks& hooks) {
  auto* wizard = dynamic_cast<ZR_WIZ_app*>(app);
  if (policy.finishApply == ZR_WIZ_app::FinishApply::kNone || !wizard || !wizard->isEdit()) return true;
  WIZARD_step_group* group = step->askGroup();
  const int at = group ? group->askGroupNumber() : -1;
  if (policy.outputGroup >= 0 && at >= policy.outputGroup) return true;
  step->apply();
  if (group && (policy.finishApply == ZR_WIZ_app::FinishApply::kStepGroup || group->askReadyForApply()))
    group->apply();
  if (app->getCurrentStep() != step) return false;
  if (auto* checked = dynamic_cast<ZR_WIZ_design_step*>(step))
    if (!checked->askStatus() || !checked->askResult()) return false;
  if (!wizard->checkVisitedSteps(true, policy.outputGroup)) return false;
  if (policy.outputGroup < 0) return true;
  if (hooks.writeInstance) return hooks.writeInstance();
  WIZARD_step_group* output = app->getGroupAtIndex(policy.outputGroup);
  output->apply();
  auto* written = dynamic_cast<ZR_WIZ_design_step*>(output->getStepAtIndex(0));
  return hooks.finishResult() && (!written || (written->askStatus() && written->askResult()));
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
  for (;;) {
    if (hooks.beforeStep) hooks.beforeStep();
    WIZARD_step* step = app->getCurrentStep();
    // A wizard without an available step has nothing to show.
    if (!step) return end(MT_CANCEL);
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
        if (!takeStepForFinish(app, step, policy, hooks)) break;
        if (hooks.readyToFinish && !hooks.readyToFinish(step)) break;
        app->onFinish();
        if (policy.finishEndsLoop || hooks.finishResult()) return end(MT_FINISH);
        break;
      default:
        if (hooks.endsLoop && hooks.endsLoop(rc)) return end(rc);
        break;
    }
  }
}

}  // namespace Corvane
