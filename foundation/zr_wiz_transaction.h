// One wizard run as a transaction: the launch (rule engine, undo mark, help
// context, the application's life, selection scope, the failure report and
// undo, the mark's end, the host's event loop), the entries around it, and
// the finish that writes a tool's result inside a mark of its own; and the
// feature dialogs' launch with its finish by the mark that follows. A tool
// states how it differs in a policy row and hands over its tree and its
// initialisation; the sequence itself lives here once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "host/error.h"

namespace tessun {

// The code of a failure that asks for the work to be kept.
constexpr int kNoUndoCode = 900000;

// How a run answers a non-zero code of one of its undo calls.
struct MarkCheck {
  enum Kind {
    kIgnore,    // the code is not looked at
    kInternal,  // an internal error with `text`; a "%d" in it takes the code
    kRaise,     // the host's exception with the code itself
    kReport,    // an internal error with `text` ("%d" takes the code),
                // reported, and the launch goes on without the call's work
  };
  Kind kind;
  const char* text;
};

// How a run answers failed calls on its mark.
struct MarkChecks {
  MarkCheck set;     // UNDO_KZ_set_mark
  MarkCheck undo;    // the undo at the end of a cancelled run
  MarkCheck remove;  // the delete of the mark at the end
};

// The answers a row picks from. A failed call is not looked at:
constexpr MarkCheck kUnchecked = {MarkCheck::kIgnore, nullptr};
// an internal error that says the mark could not be set or deleted:
constexpr MarkCheck kCantSetMark = {MarkCheck::kInternal, "Can't set undo mark"};
constexpr MarkCheck kCantDeleteMark = {MarkCheck::kInternal, "Can't delete undo mark"};
// an internal error that names the failed call with its code:
constexpr MarkCheck kSetMarkError = {MarkCheck::kInternal, "Error from UNDO_KZ_set_mark: %d."};
constexpr MarkCheck kUndoMarkError = {MarkCheck::kInternal, "Error from UNDO_KZ_undo_to_mark_no_status: %d."};
constexpr MarkCheck kDeleteMarkError = {MarkCheck::kInternal, "Error from UNDO_KZ_delete_to_mark: %d."};
constexpr MarkCheck kImportanceError = {MarkCheck::kInternal, "Error from UNDO_KZ_set_mark_importance: %d."};
constexpr MarkCheck kDeleteFeatureMarkError = {MarkCheck::kInternal, "Error from UNDO_KZ_delete_mark: %d."};
// the host's code raised as it is.
constexpr MarkCheck kRaisedMark = {MarkCheck::kRaise, nullptr};
// The same internal error, reported while the launch goes on.
constexpr MarkCheck reported(MarkCheck check) { return {MarkCheck::kReport, check.text}; }

// A failed mark or delete is an internal error that says so; a failed undo
// is not looked at.
constexpr MarkChecks kPlainMarkChecks = {kCantSetMark, kUnchecked, kCantDeleteMark};
// Every failed call is an internal error that names the call and its code.
constexpr MarkChecks kNamedMarkErrors = {kSetMarkError, kUndoMarkError, kDeleteMarkError};
// Every failed call raises the host's code itself.
constexpr MarkChecks kRaisedMarkChecks = {kRaisedMark, kRaisedMark, kRaisedMark};

// When the host's event loop runs after a create run.
enum class EventLoop {
  kNone,
  kAfterCreateRun,     // after a create run that did not fail
  kAfterEveryCreate,   // after every create launch, a failed one included
};

// What a tool's launch does differently: one row per tool. The defaults are
// the launch most tools have; a tool sets by name only the fields in which
// it differs (declareLaunch).
struct LaunchPolicy {
  const char* sourceName = nullptr;  // the source a failure report names
  const char* markName = nullptr;    // the run's undo mark
  int createVisibility = 0;          // the mark's visibility in create mode
  int editVisibility = 1;            // and in edit mode
  bool markImportant = false;        // the mark is made important
  // A failed mark counts as a failure of the run (reported, result 0)
  // instead of leaving the launch.
  bool markInRun = false;
  MarkChecks markChecks = kPlainMarkChecks;  // failed calls on the mark
  const char* helpContext = nullptr;         // pushed for the run; null: none
  bool selectionScope = true;  // the default selection scope is pushed for the wizard
  // Only Corvane::Error::Exception is reported; any other exception leaves
  // the launch.
  bool hostExceptionsOnly = false;
  bool endMarkAfterFailure = false;  // the mark's end also runs after a reported failure
  bool endMarkInRun = false;         // the mark's end belongs to the run: its failures are reported
  EventLoop eventLoop = EventLoop::kAfterEveryCreate;
  // A finished create keeps its mark as the user's undo point; without it
  // the mark is deleted at the end of every launch, so that the work joins
  // the caller's mark.
  bool keepFinishedCreateMark = true;
  // Optional: the tool's debug token, registered with the host before the
  // run; a failure to register it is reported and nothing runs.
  const char* debugToken = nullptr;
  // A finished create gives its mark back the importance it had before the
  // launch made it important (none when the mark could not be set).
  bool restoreFinishedImportance = false;
  // A failure after `doWizard` returned (in the release of the run) leaves
  // the wizard's result instead of 0.
  bool keepReturnedResult = false;
  // A create launch makes its mark important while its runs (hand-offs
  // included) go on, and gives the mark its former importance back where
  // the mark ends; an edit leaves the mark's importance as it is.
  bool createMarkImportantForRuns = false;
  // The launch initialises the rule engine on the work part before its
  // mark; a tool whose steps do that themselves, on the part they choose,
  // leaves it out.
  bool initRuleEngine = true;
  // The edit entry's status holds the run's result in its third integer;
  // without it the entry leaves there the -2 it set before the run, and
  // only its return value gives the result.
  bool editStatusHoldsResult = true;
  // A failure of the mark's end after the run (a raised mark check) is
  // reported inside the launch, once the run's work is undone again, and
  // the launch goes on to its event loop with its result; without it the
  // failure leaves the launch.
  bool markEndReported = false;
};

// Declares a tool's launch policy at load: the default row with the source
// and mark names, changed by `differs` (which sets by name the fields in
// which the tool differs, or is null). The row is kept for the library's
// life, listed with every other tool's, and returned.
const LaunchPolicy& declareLaunch(const char* sourceName, const char* markName,
                                  void (*differs)(LaunchPolicy& policy));
// Every declared launch policy, in the order of declaration.
std::vector<const LaunchPolicy*> declaredLaunches();

// The tool's own steps of a launch, for its application class `App`: the
// foundation's application or any class that derives from the host's
// wizard class directly.
template <typename App>
struct BasicLaunchHooks {
  // Builds the application with its groups and steps for mode 0 (create)
  // or 1 (edit).
  App* (*build)(int mode);
  // Fills the application for the mode from the edited object.
  void (*init)(App* app, int mode, tag_t object);
  // Optional: what the tool releases before its application is deleted.
  // On the normal path its failure is the run's (reported and undone to
  // the run's mark, as any failure of the run); when an exception already
  // ends the run, a failure of it is dropped.
  void (*release)(App* app);
  // Optional: the tool's pointer to its running application, set for the
  // length of the run.
  App** running;
  // Optional: a run that ends with the hand-off's code gives its work to
  // another tool, and the launch then runs the wizard again in edit mode on
  // the object that tool worked on (or, with keepMode, in the launch's own
  // mode); every run and hand-off of the launch lies inside its one mark.
  struct HandOff {
    int code;
    // The object the next run edits, asked while the run's application
    // still lives; it may leave `object` as it is.
    void (*target)(App* app, tag_t* object);
    // Runs the other tool on the object; false when the tool ended with a
    // failure it has reported, which ends the launch as a failed run
    // (undone to the launch's mark, not reported again).
    bool (*run)(tag_t object);
    // The next run keeps the launch's mode instead of editing the object.
    bool keepMode = false;
  };
  const HandOff* handOff = nullptr;
};
// The hooks of a tool whose application derives from the foundation's.
using LaunchHooks = BasicLaunchHooks<Corvane::ZR_WIZ_app>;

// The hooks of a tool whose tree builder and initialisation take its own
// application class.
template <typename App, App* (*Build)(int mode), void (*Init)(App* app, int mode, tag_t object)>
LaunchHooks wizardHooks(Corvane::ZR_WIZ_app** running) {
  return {[](int mode) -> Corvane::ZR_WIZ_app* { return Build(mode); },
          [](Corvane::ZR_WIZ_app* app, int mode, tag_t object) { Init(static_cast<App*>(app), mode, object); },
          nullptr, running};
}

// What the launch asks of a tool's hooks, whatever its application class:
// the application is seen as the host's wizard class only.
class WizardRunHooks {
 public:
  virtual Corvane::WIZARD_app* build(int mode) const = 0;
  virtual void init(Corvane::WIZARD_app* app, int mode, tag_t object) const = 0;
  virtual bool releases() const = 0;
  virtual void release(Corvane::WIZARD_app* app) const = 0;
  // Sets the tool's running-application pointer, when it has one.
  virtual void setRunning(Corvane::WIZARD_app* app) const = 0;
  // Whether a run that ended with `result` hands off.
  virtual bool handsOff(int result) const = 0;
  virtual void handOffTarget(Corvane::WIZARD_app* app, tag_t* object) const = 0;
  virtual bool runHandOff(tag_t object) const = 0;
  virtual bool handOffKeepsMode() const = 0;

 protected:
  ~WizardRunHooks() = default;
};

// The launch's view of a tool's hooks for its application class.
template <typename App>
class WizardRunHooksOf final : public WizardRunHooks {
 public:
  explicit WizardRunHooksOf(const BasicLaunchHooks<App>& hooks) : hooks_(hooks) {}
  Corvane::WIZARD_app* build(int mode) const override { return hooks_.build(mode); }
  void init(Corvane::WIZARD_app* app, int mode, tag_t object) const override {
    hooks_.init(static_cast<App*>(app), mode, object);
  }
  bool releases() const override { return hooks_.release != nullptr; }
  void release(Corvane::WIZARD_app* app) const override { hooks_.release(static_cast<App*>(app)); }
  void setRunning(Corvane::WIZARD_app* app) const override {
    if (hooks_.running) *hooks_.running = static_cast<App*>(app);
  }
  bool handsOff(int result) const override { return hooks_.handOff && result == hooks_.handOff->code; }
  void handOffTarget(Corvane::WIZARD_app* app, tag_t* object) const override {
    hooks_.handOff->target(static_cast<App*>(app), object);
  }
  bool runHandOff(tag_t object) const override { return hooks_.handOff->run(object); }
  bool handOffKeepsMode() const override { return hooks_.handOff->keepMode; }

 private:
  const BasicLaunchHooks<App>& hooks_;
};

// Runs one wizard: mode 0 creates, 1 edits `object`. Returns the wizard's
// result: -2 finished, -3 cancelled, 0 after a reported failure (or, after
// a hand-off, the result of the last run that returned). The
// application is deleted, and the help context and selection scope popped,
// however the run ends, a scripted user's failure included; such a
// failure, and any exception the policy does not report, leaves the launch
// unchanged.
int launchWizard(const LaunchPolicy& policy, const WizardRunHooks& hooks, int mode, tag_t object);
template <typename App>
int launchWizard(const LaunchPolicy& policy, const BasicLaunchHooks<App>& hooks, int mode, tag_t object) {
  return launchWizard(policy, WizardRunHooksOf<App>(hooks), mode, object);
}

// The create entry: a create launch without an object.
void runCreateEntry(const LaunchPolicy& policy, const WizardRunHooks& hooks);
template <typename App>
void runCreateEntry(const LaunchPolicy& policy, const BasicLaunchHooks<App>& hooks) {
  runCreateEntry(policy, WizardRunHooksOf<App>(hooks));
}

// The edit entry: looks up the object's knowledge link, sets status[0] to
// 7 and status[2] to -2, launches in edit mode on the object, and stores
// the result in status[2] (where the policy says so) and returns it.
int runEditEntry(const LaunchPolicy& policy, const WizardRunHooks& hooks, tag_t object, int status[3]);
template <typename App>
int runEditEntry(const LaunchPolicy& policy, const BasicLaunchHooks<App>& hooks, tag_t object, int status[3]) {
  return runEditEntry(policy, WizardRunHooksOf<App>(hooks), object, status);
}

// A host failure that the code which met it has reported and shown
// already, raised on so that the run (or the finish) undoes to its mark
// without reporting it a second time.
class ReportedFailure : public Corvane::Error::Exception {
 public:
  using Corvane::Error::Exception::Exception;
};

// Reports a failure that ended a wizard run, with the source name and line,
// and returns its code; an exception of another kind counts as an internal
// error, and a ReportedFailure is not reported again.
int reportRunFailure(const std::exception& failure, const char* source, int line);
// Undoes the model to a run's mark and deletes the mark, when it still
// exists.
void undoRun(int mark, const char* name);
// Deletes the edited feature's record the application holds, if any, and
// clears it: what an edit run holds of its own when its application goes.
// A tool's LaunchHooks::release can be this, or call it.
void releaseFeatureRecord(Corvane::ZR_WIZ_app* app);

// ---------------------------------------------------------------------------
// The finish transaction

// What a tool's finish does differently: one row per tool.
struct FinishPolicy {
  const char* sourceName;   // the source a failure report names
  const char* markName;     // the finish's own undo mark
  const char* rulePrefix;   // the prefix of a new instance's automatic name
  bool markChecked;         // a failed mark raises an internal error
  bool restoreImportance;   // a written finish gives the mark its importance back
  bool deleteMark;          // the finish's mark is deleted when the finish ends
};

// What a finish hands to the tool's writer: the instance to write and, in
// an edit, the expressions the edited instance owned.
class FinishWrite {
 public:
  FinishWrite() = default;
  FinishWrite(const FinishWrite&) = delete;
  FinishWrite& operator=(const FinishWrite&) = delete;
  ~FinishWrite();

  const std::string& instance() const { return instance_; }
  int usedCount() const { return usedCount_; }
  // Takes a new list of expression names (host memory) as the used ones.
  void replaceUsed(int count, char** names);
  // Removes the used expressions the written instance no longer uses.
  void removeUnused();

 private:
  friend void runFinishAs(Corvane::ZR_WIZ_app*, const FinishPolicy&, bool, bool, const char*,
                          const std::function<void(FinishWrite&)>&, const std::function<bool(int)>&);
  void freeUsed();
  std::string instance_;
  int usedCount_ = 0;
  char** used_ = nullptr;
};

// The finish: sets the finish's mark, names the instance (the edited rule
// `editedRule` in an edit, with its expressions; a new automatic name
// otherwise) and runs `write`. A written finish sets the finish result.
// Any exception of the write (the host's, or another, which counts as an
// internal error) is reported once, undone to the finish's mark and sets
// the finish result false; `errorStep` (optional) takes the wizard to the
// step its code names and returns true, otherwise the host's text for the
// code is shown in an "Error" dialog. A scripted user's failure passes.
void runFinish(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, const char* editedRule,
               const std::function<void(FinishWrite&)>& write, const std::function<bool(int code)>& errorStep);
// The same for a tool that writes its instance more than once in a run: with
// `rewrite` the finish rewrites the instance `rule` (with its expressions)
// also in create mode; without it a new automatic name is taken, whatever
// the mode.
void runFinish(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, bool rewrite, const char* rule,
               const std::function<void(FinishWrite&)>& write, const std::function<bool(int code)>& errorStep);
// The same for a tool that names its instance before the finish (once per
// run, at its load): writes the instance `rule`, and lists the expressions
// it owns now only with `listUsed` (an edit; a new instance owns none).
void runFinishNamed(Corvane::ZR_WIZ_app* app, const FinishPolicy& policy, const char* rule, bool listUsed,
                    const std::function<void(FinishWrite&)>& write, const std::function<bool(int code)>& errorStep);

// ---------------------------------------------------------------------------
// The feature dialogs' launch and finish

// What a feature dialog's launch does differently: one row per dialog.
struct FeatureDialogLaunch {
  // The name of the launch's undo mark. On the common road it is the
  // dialog's title in create mode: a create that has to make the default
  // vehicle coordinate system does so under this mark, and the block-dialog
  // framework names the mark of a committed feature with it too.
  const char* markName;
  // Runs the dialog's create command (mode 0) or its edit command on
  // `feature` (mode 1); returns the command's result once the dialog has
  // closed.
  int (*command)(int mode, tag_t feature);
  // Optional: a dialog that runs both modes inside its one mark, as the
  // wizards' launches do, names the source its failure reports give; null
  // for the common road.
  const char* guardedSource = nullptr;
  // The source the common road's reports name (a failed importance of the
  // create's mark, a failed delete of the committed feature's mark).
  const char* source = "zr_wiz_transaction";
};

// The create and edit road of a feature dialog. Initialises the rule engine
// on the work part; an edit runs the edit command alone, with no mark, and
// returns its result. A create on a part without a vehicle coordinate
// system sets the mark (visibility 0; made important when it could be set:
// a failed mark only leaves the create without one, a failed importance is
// reported and the create goes on with the mark as it is) and makes the
// default system; the create command then runs inside the host's bracket,
// and a create that set the mark ends with finishFeatureDialog. Returns the
// command's result. A host error leaves the road to the caller, the part
// undone to the create's mark first.
//
// A guarded dialog instead sets its mark in both modes (visibility 0 in
// create mode, 1 in an edit; a failed mark is reported as an internal error
// and the road goes on), runs the command inside the bracket, reports a
// failure with its source and undoes it to the mark (unless its code asks
// to keep the work), deletes to the mark when it still exists (a failure
// reported as an internal error) and returns 0.
int launchFeatureDialog(const FeatureDialogLaunch& dialog, int mode, tag_t feature);

// The finish of a create that set `mark`, named `title`: when the mark set
// directly after it bears that name exactly, the dialog committed its
// feature; that mark is deleted, so that the create's mark covers the
// coordinate system and the feature together, and the result is true. A
// failed delete of it leaves the committed feature as it is, under both
// marks, and is reported with `source`. Otherwise (no later mark, another
// name) nothing was committed: the part is undone to the mark, the mark
// deleted, and the result is false. A failed query undoes the same way and
// raises the host's code.
bool finishFeatureDialog(int mark, const char* title, const char* source);

}  // namespace tessun
