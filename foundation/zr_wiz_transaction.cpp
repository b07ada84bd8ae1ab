// The wizard transaction: the launch with its undo mark and the release of
// everything a run holds, the create and edit entries, the finish inside a
// mark of its own, and the feature dialogs' launch and finish.
#include "foundation/zr_wiz_transaction.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>

#include "foundation/zrint_util_api.h"
#include "host/blockui.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"

namespace tessun {

namespace {

// Answers a non-zero code of an undo call as the policy says. Returns
// whether the call succeeded.
bool checkMark(const MarkCheck& check, int code, const char* source, int line) {
  if (code == 0) return true;
  switch (check.kind) {
    case MarkCheck::kIgnore:
      return false;
    case MarkCheck::kRaise:
      ERROR_raise(code);
    case MarkCheck::kReport:
      // The host's internal error, shown to the user as every reported
      // failure is, without ending the launch.
      try {
        ERROR_internal(source, line, check.text, code);
      } catch (const Corvane::Error::Exception& failure) {
        failure.report(source, line);
      }
      return false;
    case MarkCheck::kInternal:
      break;
  }
  ERROR_internal(source, line, check.text, code);
}

// What one run holds: the help context, the application (and the tool's
// pointer to it) and the selection scope. close() releases them on the
// normal path, where a host failure is the run's failure; the destructor
// releases whatever is still held when an exception ends the run.
class RunHold {
 public:
  explicit RunHold(const WizardRunHooks& hooks) : hooks_(hooks) {}
  RunHold(const RunHold&) = delete;
  RunHold& operator=(const RunHold&) = delete;
  ~RunHold() {
    if (scope_) releaseQuietly([] { SEL_pop_default_scope(); });
    if (help_) releaseQuietly([] { HELP_pop_context(); });
    if (app_) {
      if (hooks_.releases()) releaseQuietly([this] { hooks_.release(app_); });
      releaseQuietly([this] { OM_delete_object(app_); });
    }
    hooks_.setRunning(nullptr);
  }

  void pushHelp(const char* context) {
    HELP_push_context(context);
    help_ = true;
  }
  void adopt(Corvane::WIZARD_app* app) {
    app_ = app;
    hooks_.setRunning(app);
  }
  void pushScope() {
    SEL_push_default_scope();
    scope_ = true;
  }
  Corvane::WIZARD_app* app() const { return app_; }

  void close() {
    if (scope_) {
      scope_ = false;
      SEL_pop_default_scope();
    }
    if (help_) {
      help_ = false;
      HELP_pop_context();
    }
    if (app_) {
      Corvane::WIZARD_app* app = app_;
      app_ = nullptr;
      // What the tool releases may be saved with the part when its release
      // fails: the failure is the run's, raised once the application is
      // gone.
      std::exception_ptr failure;
      if (hooks_.releases()) {
        try {
          hooks_.release(app);
        } catch (...) {
          failure = std::current_exception();
        }
      }
      OM_delete_object(app);
      hooks_.setRunning(nullptr);
      if (failure) std::rethrow_exception(failure);
    }
    hooks_.setRunning(nullptr);
  }

 private:
  const WizardRunHooks& hooks_;
  bool help_ = false;
  bool scope_ = false;
  Corvane::WIZARD_app* app_ = nullptr;
};

// Sets the run's mark and, where the policy says, makes it important;
// *previous takes the importance the mark had (none when it was not set).
void setRunMark(const LaunchPolicy& policy, int mode, int* mark, int* previous) {
  *previous = 0;
  int code = UNDO_KZ_set_mark(mode == 0 ? policy.createVisibility : policy.editVisibility, policy.markName, mark);
  // A mark the launch goes on without is no mark to make important.
  if (!checkMark(policy.markChecks.set, code, policy.sourceName, __LINE__)) return;
  // Making it important is part of setting it, answered the same way.
  if (policy.markImportant || (mode == 0 && policy.createMarkImportantForRuns))
    checkMark(policy.markChecks.set, UNDO_KZ_set_mark_importance(*mark, 1, previous), policy.sourceName, __LINE__);
}

// The mark's end: a cancelled run, a create or an edit, is undone, so that
// Cancel leaves the part as the user had it before the run, whatever the
// steps wrote on the way; an edit or a cancelled run deletes the mark, a
// finished create keeps it as the user's undo point.
void endRunMark(const LaunchPolicy& policy, int mode, int mark, int previousImportance, int result) {
  bool cancelled = result == MT_CANCEL;
  if (mode == 0 && (policy.createMarkImportantForRuns || (!cancelled && policy.restoreFinishedImportance)) &&
      UNDO_KZ_ask_mark_exist(mark))
    checkMark(policy.markChecks.remove, UNDO_KZ_restore_mark_importance(mark, previousImportance), policy.sourceName,
              __LINE__);
  if (cancelled && UNDO_KZ_ask_mark_exist(mark))
    checkMark(policy.markChecks.undo, UNDO_KZ_undo_to_mark_no_status(mark, policy.markName), policy.sourceName,
              __LINE__);
  if ((mode != 0 || cancelled || !policy.keepFinishedCreateMark) && UNDO_KZ_ask_mark_exist(mark))
    checkMark(policy.markChecks.remove, UNDO_KZ_delete_to_mark(mark, policy.markName), policy.sourceName, __LINE__);
}

void failRun(const LaunchPolicy& policy, const std::exception& failure, int mark) {
  if (reportRunFailure(failure, policy.sourceName, __LINE__) != kNoUndoCode) undoRun(mark, policy.markName);
}

}  // namespace

namespace {
// The declared rows; a deque keeps each row where it was put.
std::deque<LaunchPolicy>& launchRows() {
  static std::deque<LaunchPolicy> rows;
  return rows;
}
}  // namespace

const LaunchPolicy& declareLaunch(const char* sourceName, const char* markName,
                                  void (*differs)(LaunchPolicy& policy)) {
  LaunchPolicy policy;
  policy.sourceName = sourceName;
  policy.markName = markName;
  if (differs) differs(policy);
  launchRows().push_back(policy);
  return launchRows().back();
}

std::vector<const LaunchPolicy*> declaredLaunches() {
  std::vector<const LaunchPolicy*> rows;
  for (const LaunchPolicy& row : launchRows()) rows.push_back(&row);
  return rows;
}

int launchWizard(const LaunchPolicy& policy, const WizardRunHooks& hooks, int mode, tag_t object) {
  if (policy.debugToken)
    if (int rc = DEBUG_register_token(policy.debugToken)) {
      reportRunFailure(Corvane::Error::Exception(rc), policy.sourceName, __LINE__);
      return 0;
    }
  if (policy.initRuleEngine) KBL_init_part(CONTEXT_ask_work_part());
  int mark = 0;
  int previousImportance = 0;
  if (!policy.markInRun) setRunMark(policy, mode, &mark, &previousImportance);
  int result = 0;
  // The result a failure leaves: that of the last run that handed off, or
  // where the policy says, that of a wizard that had returned.
  int handedOff = 0;
  bool returned = false;
  bool failed = false;
  try {
    if (policy.markInRun) setRunMark(policy, mode, &mark, &previousImportance);
    int runMode = mode;
    tag_t runObject = object;
    for (;;) {
      tag_t next = runObject;
      returned = false;
      {
        RunHold run(hooks);
        if (policy.helpContext) run.pushHelp(policy.helpContext);
        run.adopt(hooks.build(runMode));
        hooks.init(run.app(), runMode, runObject);
        if (policy.selectionScope) run.pushScope();
        result = run.app()->doWizard();
        returned = true;
        if (hooks.handsOff(result)) hooks.handOffTarget(run.app(), &next);
        run.close();
      }
      if (!hooks.handsOff(result)) break;
      handedOff = result;
      if (!hooks.runHandOff(next)) throw ReportedFailure(ERROR_INTERNAL_CODE, "The hand-off failed");
      if (!hooks.handOffKeepsMode()) runMode = 1;
      runObject = next;
    }
    if (policy.endMarkInRun) endRunMark(policy, mode, mark, previousImportance, result);
  } catch (const Corvane::Error::Exception& failure) {
    failed = true;
    failRun(policy, failure, mark);
  } catch (const std::exception& failure) {
    if (policy.hostExceptionsOnly) throw;
    failed = true;
    failRun(policy, failure, mark);
  }
  if (failed && !(policy.keepReturnedResult && returned)) result = handedOff;
  if (!policy.endMarkInRun && (!failed || policy.endMarkAfterFailure)) {
    try {
      endRunMark(policy, mode, mark, previousImportance, result);
    } catch (const Corvane::Error::Exception& failure) {
      // The mark's end failed after the run: its error is reported or leaves
      // the launch as the policy says, but not with the run's work in the
      // part.
      if (failure.askCode() != kNoUndoCode) undoRun(mark, policy.markName);
      if (!policy.markEndReported) throw;
      reportRunFailure(failure, policy.sourceName, __LINE__);
    }
  }
  if (mode == 0 && (policy.eventLoop == EventLoop::kAfterEveryCreate ||
                    (policy.eventLoop == EventLoop::kAfterCreateRun && !failed)))
    UI_APP_event_loop();
  return result;
}

void runCreateEntry(const LaunchPolicy& policy, const WizardRunHooks& hooks) {
  launchWizard(policy, hooks, 0, NULL_TAG);
}

int runEditEntry(const LaunchPolicy& policy, const WizardRunHooks& hooks, tag_t object, int status[3]) {
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  int rc = KLINK_ask_klink_of_object(object, &klink);
  if (rc == 0 && klink) rc = KLINK_ask_instance_of_klink(klink, &instance);
  status[0] = 7;
  status[2] = MT_FINISH;
  // A failed lookup is reported as a launch reports a failure before its
  // run, and the wizard does not run.
  if (rc) {
    reportRunFailure(Corvane::Error::Exception(rc), policy.sourceName, __LINE__);
    if (policy.editStatusHoldsResult) status[2] = 0;
    return 0;
  }
  int result = launchWizard(policy, hooks, 1, object);
  if (policy.editStatusHoldsResult) status[2] = result;
  return result;
}

int reportRunFailure(const std::exception& failure, const char* source, int line) {
  if (const auto* reported = dynamic_cast<const ReportedFailure*>(&failure)) return reported->askCode();
  const auto* e = dynamic_cast<const Corvane::Error::Exception*>(&failure);
  Corvane::Error::Exception internal(ERROR_INTERNAL_CODE, failure.what());
  (e ? *e : internal).report(source, line);
  return e ? e->askCode() : ERROR_INTERNAL_CODE;
}

void releaseFeatureRecord(Corvane::ZR_WIZ_app* app) {
  Corvane::FEATURE_RECORD* record = app->askFrec();
  app->setFrec(nullptr);
  if (record) OM_delete_object(record);
}

void undoRun(int mark, const char* name) {
  if (!UNDO_KZ_ask_mark_exist(mark)) return;
  // The run's failure is reported already and is the one passed on; the
  // undo is the last thing the launch can do about it.
  (void)UNDO_KZ_undo_to_mark_no_status(mark, name);
  (void)UNDO_KZ_delete_to_mark(mark, name);
}

// ---------------------------------------------------------------------------
// The finish transaction

namespace {

// A failed finish: the report (a failure that is not the host's counts as an
// internal error), the undo to the finish's mark, the finish result false,
// and the step its code names or the "Error" dialog with the code's text.
void failFinish(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, int mark, const std::exception& failure,
                const std::function<bool(int code)>& errorStep) {
  const int code = reportRunFailure(failure, policy.sourceName, __LINE__);
  // The wizard stays open only on a part as it was before the finish; a
  // failed undo goes on to the run.
  if (int rc = UNDO_KZ_undo_to_mark_no_status(mark, policy.markName)) ERROR_raise(rc);
  app->setFinishResult(false);
  if (errorStep && errorStep(code)) return;
  char message[133];
  if (ERROR_decode(code, message) != 0) std::snprintf(message, sizeof message, "%s", failure.what());
  const char* lines[] = {message};
  mtErrorDialog("Error", lines, 1);
}

}  // namespace

FinishWrite::~FinishWrite() { freeUsed(); }

void FinishWrite::freeUsed() {
  for (int i = 0; i < usedCount_; ++i) SM_free(used_[i]);
  SM_free(used_);
  used_ = nullptr;
  usedCount_ = 0;
}

void FinishWrite::replaceUsed(int count, char** names) {
  freeUsed();
  used_ = names;
  usedCount_ = count;
}

void FinishWrite::removeUnused() {
  if (usedCount_ > 0)
    if (int rc = ZR_remove_unused_rl_feature_expressions(usedCount_, used_)) ERROR_raise(rc);
}

void runFinish(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, const char* editedRule,
               const std::function<void(FinishWrite&)>& write, const std::function<bool(int code)>& errorStep) {
  runFinish(app, policy, app->isEdit(), editedRule, write, errorStep);
}

void runFinishAs(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, bool named, bool listUsed,
                 const char* editedRule, const std::function<void(FinishWrite&)>& write,
                 const std::function<bool(int code)>& errorStep);

void runFinish(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, bool rewrite, const char* editedRule,
               const std::function<void(FinishWrite&)>& write, const std::function<bool(int code)>& errorStep) {
  runFinishAs(app, policy, rewrite, rewrite, editedRule, write, errorStep);
}

void runFinishNamed(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, const char* rule, bool listUsed,
                    const std::function<void(FinishWrite&)>& write, const std::function<bool(int code)>& errorStep) {
  runFinishAs(app, policy, true, listUsed, rule, write, errorStep);
}

// The finish's road: `named` writes `editedRule` (listing the expressions
// it owns with `listUsed`), otherwise a new automatic name is taken.
void runFinishAs(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, bool named, bool listUsed,
                 const char* editedRule, const std::function<void(FinishWrite&)>& write,
                 const std::function<bool(int code)>& errorStep) {
  int mark = 0;
  int code = UNDO_KZ_set_mark(1, policy.markName, &mark);
  if (code != 0 && policy.markChecked)
    ERROR_internal(policy.sourceName, __LINE__, "Error from UNDO_KZ_set_mark: %d.", code);
  int previousImportance = 0;
  if (code == 0)
    if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previousImportance)) ERROR_raise(rc);
  {
    FinishWrite run;
    try {
      if (named) {
        run.instance_ = editedRule ? editedRule : "";
        if (listUsed)
          if (int rc = ZR_ask_expressions_of_rl_feature(run.instance_.c_str(), &run.usedCount_, &run.used_))
            ERROR_raise(rc);
      } else {
        char* next = nullptr;
        if (int rc = CK_RL_auto_get_next_rule_name(policy.rulePrefix, &next)) ERROR_raise(rc);
        run.instance_ = next;
        SM_free(next);
      }
      write(run);
      app->setFinishResult(true);
      if (policy.restoreImportance)
        if (int rc = UNDO_KZ_restore_mark_importance(mark, previousImportance)) ERROR_raise(rc);
    } catch (const std::exception& failure) {
      // Any failure of the write, the host's or another (memory, a library
      // the writer calls), is the finish's own: reported once, undone to the
      // finish's mark, and the wizard stays open on its step.
      failFinish(app, policy, mark, failure, errorStep);
    }
  }
  // The mark goes on the way out; the model stays as the finish left it.
  if (policy.deleteMark && UNDO_KZ_ask_mark_exist(mark)) (void)UNDO_KZ_delete_mark(mark, policy.markName);
}

// ---------------------------------------------------------------------------
// The feature dialogs' launch and finish

namespace {

// A create that committed nothing, or failed: the part as it was at the
// create's mark, and the mark gone.
void dropFeatureCreate(int mark) {
  if (int rc = UNDO_KZ_undo_to_mark(mark, nullptr)) ERROR_raise(rc);
  if (int rc = UNDO_KZ_delete_mark(mark, nullptr)) ERROR_raise(rc);
}

// The dialog's command inside the host's bracket, closed however it ends.
int runBracketedCommand(const FeatureDialogLaunch& dialog, int mode, tag_t feature) {
  kzUIbeginSpecial();
  int result = 0;
  try {
    result = dialog.command(mode, feature);
  } catch (...) {
    kzUIendSpecial();
    throw;
  }
  kzUIendSpecial();
  return result;
}
int runCreateCommand(const FeatureDialogLaunch& dialog) { return runBracketedCommand(dialog, 0, NULL_TAG); }

// The road of a dialog that keeps both modes inside its one mark.
int launchGuardedFeatureDialog(const FeatureDialogLaunch& dialog, int mode, tag_t feature) {
  int mark = 0;
  checkMark(reported(kSetMarkError), UNDO_KZ_set_mark(mode == 0 ? 0 : 1, dialog.markName, &mark),
            dialog.guardedSource, __LINE__);
  try {
    runBracketedCommand(dialog, mode, feature);
  } catch (const std::exception& failure) {
    if (reportRunFailure(failure, dialog.guardedSource, __LINE__) != kNoUndoCode) undoRun(mark, dialog.markName);
  }
  if (UNDO_KZ_ask_mark_exist(mark))
    checkMark(reported(kDeleteMarkError), UNDO_KZ_delete_to_mark(mark, dialog.markName), dialog.guardedSource,
              __LINE__);
  return 0;
}

}  // namespace

int launchFeatureDialog(const FeatureDialogLaunch& dialog, int mode, tag_t feature) {
  const tag_t part = CONTEXT_ask_work_part();
  KBL_init_part(part);
  if (dialog.guardedSource) return launchGuardedFeatureDialog(dialog, mode, feature);
  if (mode == 1) return dialog.command(1, feature);
  double origin[3] = {0, 0, 0}, matrix[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  int type = 0;
  if (ZR_get_csys(part, origin, matrix, &type) == 0) return runCreateCommand(dialog);
  // The default coordinate system is made under the create's own mark, so
  // that a create that commits nothing takes it away again.
  int mark = 0;
  const bool marked = UNDO_KZ_set_mark(0, dialog.markName, &mark) == 0;
  int result = 0;
  try {
    if (marked) {
      // The mark serves as it is without its importance: told, not the
      // create's failure.
      int previous = 0;
      checkMark(reported(kImportanceError), UNDO_KZ_set_mark_importance(mark, 1, &previous), dialog.source,
                __LINE__);
    }
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &type)) ERROR_raise(rc);
    result = runCreateCommand(dialog);
  } catch (...) {
    if (marked && UNDO_KZ_ask_mark_exist(mark)) dropFeatureCreate(mark);
    throw;
  }
  if (marked) finishFeatureDialog(mark, dialog.markName, dialog.source);
  return result;
}

bool finishFeatureDialog(int mark, const char* title, const char* source) {
  int next = 0;
  char* name = nullptr;
  int rc = UNDO_KZ_ask_next_mark(mark, 0, &next);
  if (rc == 0 && next != 0) rc = UNDO_KZ_ask_mark_name(next, &name);
  if (rc != 0) {
    // Whether the dialog committed its feature cannot be told: its work is
    // undone, the part left as it was, and the failure goes to the caller.
    SM_free(name);
    dropFeatureCreate(mark);
    ERROR_raise(rc);
  }
  const bool committed = name && std::strcmp(name, title) == 0;
  SM_free(name);
  if (committed) {
    // The feature is the user's committed work: a mark that cannot be
    // merged leaves it under two marks, and the user is told.
    checkMark(reported(kDeleteFeatureMarkError), UNDO_KZ_delete_mark(next, nullptr), source, __LINE__);
    return true;
  }
  dropFeatureCreate(mark);
  return false;
}

}  // namespace tessun
