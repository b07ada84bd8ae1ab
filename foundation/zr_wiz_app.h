// The base of every wizard application of the library: the wizard loop with
// its finish check, and the values every wizard keeps (edit flag, vehicle
// coordinate system, edited feature, current dialog, last finish result).
#pragma once

#include <functional>
#include <vector>

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_registration.h"
#include "host/wizard.h"

namespace Corvane {

#define ZR_WIZ_APP_FIELDS(F, G)                                                \
  G(REALS, matrix, 0x2, 9)                                                     \
  G(REALS, origin, 0x3, 3)                                                     \
  F(POINTER, DialogData, 0x1, 0, askCurrentDialogData, setCurrentDialogData) \
  G(FREC, frec, 0x5, 0)                                                        \
  F(INT, type, 0x4, 0, askVehicleCsysType, setVehicleCsysType)               \
  F(BOOL_R, edit, 0x0, 0, isEdit, setEdit)                                     \
  F(BOOL_R, FinishResult, 0x6, 0, askFinishResult, setFinishResult)

class ZR_WIZ_app : public WIZARD_app {
  ZR_PERSISTENT_CLASS(ZR_WIZ_app)
  ZR_FIELDS(ZR_WIZ_APP_FIELDS)

 public:
  void init_object(const char* title, const char* label, const char* smallBitmap, const char* bannerBitmap);

  int doWizard() override;
  virtual void initAllStepResult(bool result);
  virtual void initAllStepStatus(bool status);
  virtual bool checkReadyforFinish(bool report);
  // Whether every visited step passed its check. With `report`, the labels
  // of those that did not are shown in the finish check's "Input
  // Validation" warning. Applies nothing.
  bool checkVisitedSteps(bool report);
  virtual void setVehicleCsys(double origin[3], double matrix[9]);
  virtual void askVehicleCsys(double origin[3], double matrix[9]);
  virtual FEATURE_RECORD* askFrec();
  virtual void setFrec(FEATURE_RECORD* frec);

  // The step Next leads to from `step` under the choices the steps hold
  // now, whatever their checks would find: the wizard's road. Null where
  // the road ends. The base: the next available step in step order, as the
  // host's Next moves. A wizard that chooses its next step by the user's
  // choices overrides it, and its Next moves by it once the step's check
  // holds, so that the road Finish follows is the one Next takes.
  virtual WIZARD_step* stepAfter(WIZARD_step* step);
  // Whether the user's current choices lead the wizard through the step:
  // it lies on the road from the wizard's first available step.
  bool leadsThrough(WIZARD_step* step);
  // The road of any wizard application, as `after` lays it from its first
  // available step, and whether it leads through `step`.
  static std::vector<WIZARD_step*> roadOf(WIZARD_app* app, const std::function<WIZARD_step*(WIZARD_step*)>& after);
  static bool roadLeadsThrough(WIZARD_app* app, const std::function<WIZARD_step*(WIZARD_step*)>& after,
                               WIZARD_step* step);

  // What Finish checks before anything is written (in a create and in an
  // edit). Every step the user has been on in the run that the current
  // choices still lead through (stepAfter) is checked, in step order,
  // against what it stores now, as its Next would check it: made
  // current, the step's apply, then its group's apply where that apply is
  // the check (a group before the output group; the group's ready-for-apply
  // flag as the step's dialog left it). A step of the output group or after
  // it is checked by its own apply alone, since its group's apply writes.
  // The first step that refuses (its check shows its own message) stays
  // current, or the step the check took the wizard to, and nothing is
  // written. A row's LoopHooks::checkStep replaces the check for a wizard
  // whose steps check otherwise.
  enum class FinishApply {
    kNone,      // no check: the finish handler (or readyToFinish) checks alone
    kStep,      // the step's apply, then its group's when the group is ready
                // for it (what Next applies)
    kStepGroup, // the step's apply, then its group's apply in every case
  };
  // How a wizard's own loop differs from the base loop: a row a wizard
  // declares once.
  struct LoopPolicy {
    bool preNavSetup;  // the step's preNavSetup runs before its dialog
    int width;         // the wizard window's size for the run; 0 keeps it
    int height;
    int endWidth;      // the size it takes back when the loop ends; 0 keeps it
    int endHeight;
    bool lockUndo;     // the host's undo button is locked for the run
    bool unlockUndo;   // the undo button is unlocked when the loop ends
    // Finish ends the loop once onFinish has run, whatever its result (the
    // finish reports its own failure); otherwise a failed finish stays.
    bool finishEndsLoop = false;
    // Finish first checks every step the user has been on (see
    // FinishApply) and stays while one refuses; only then does the finish
    // handler run.
    FinishApply finishApply = FinishApply::kNone;
    // The group whose step writes the instance as the user leaves it (-1:
    // none, the finish handler writes from every step). Finish in an edit
    // on a step of an earlier group then writes the instance too, once
    // every step passed (LoopHooks::writeInstance), and stays open when it
    // could not; on the group's own steps the finish handler takes the
    // step.
    int outputGroup = -1;
    // A result other than Next, Back, Cancel and Finish that ends the loop
    // as Finish would (a hand-off to another tool, which then works on what
    // the run wrote): the steps are checked and the instance written as
    // for Finish first, and while a step refuses the loop stays, the user
    // on that step with its message and nothing written; only then does
    // LoopHooks::endsLoop take the result, writing what is left to write.
    // 0: none (0 is a step's own code, never one that ends the loop so).
    int finishingResult = 0;
  };
  // The base loop's row.
  static const LoopPolicy kBaseLoop;
  // The wizard's own steps inside the loop; each is optional.
  struct LoopHooks {
    // Sets the dialog's banner for the step. Unset: the group's banner.
    std::function<void(WIZARD_step* step)> setBanner;
    // Runs right after the step's dialog and returns the result the loop
    // acts on (a wizard handles its own navigator results here).
    std::function<int(int result)> afterDialog;
    // Runs on Finish before onFinish; false stays in the loop. Unset: ready.
    std::function<bool(WIZARD_step* step)> readyToFinish;
    // Runs at the start of every pass, before the current step is taken.
    std::function<void()> beforeStep;
    // Runs for a result other than Next, Back, Cancel and Finish; true ends
    // the loop with that result. Unset: the step is shown again. For the
    // row's finishing result it runs only once every step passed, and
    // writes every change not yet written before it ends the loop.
    std::function<bool(int result)> endsLoop;
    // Whether the finish succeeded. Unset: the application's finish result.
    std::function<bool()> finishResult;
    // Writes the instance as leaving the output step would (see
    // LoopPolicy::outputGroup); false when it was not written, the writer
    // having said why. Unset: the output group's apply, which has written
    // when the finish result holds and the group's first step is done and
    // passed its check.
    std::function<bool()> writeInstance;
    // Checks a step the user has been on, made current, against what it
    // stores now as its Next would, showing the step's own message and
    // writing nothing; false when it refuses. `pressed` tells the step
    // Finish was pressed on, whose dialog has just closed. Unset:
    // checkStepAsNext.
    std::function<bool(WIZARD_step* step, bool pressed)> checkStep;
    // The wizard's road (see stepAfter): a step left on a road the user
    // has since turned away from is not checked at Finish. Unset: for an
    // application of the foundation's class, its stepAfter; for another,
    // every step lies on the road.
    std::function<WIZARD_step*(WIZARD_step* step)> stepAfter;
  };
  // The row's own check of a step for Finish (see FinishApply): the step's
  // apply, then its group's apply where that is the check; true when the
  // step is still current and its check result holds (for a step of the
  // output group or after it: when its apply left its check result true).
  static bool checkStepAsNext(WIZARD_app* app, WIZARD_step* step, const LoopPolicy& policy);
  // The wizard loop: initialises the wizard, shows the current step,
  // applies it and moves on with Next, moves back with Back, quits with
  // Cancel, and ends with Finish once the finish succeeded; any other
  // result shows the current step again.
  int runStepLoop(const LoopPolicy& policy, const LoopHooks& hooks);
  // The base loop whose Finish checks the steps `how`, and writes through
  // `outputGroup` (-1: none).
  int runBaseLoop(FinishApply how, int outputGroup);
  // The same loop for an application that derives from the host's wizard
  // class directly; `hooks.finishResult` must be set.
  static int runStepLoopOf(WIZARD_app* app, const LoopPolicy& policy, const LoopHooks& hooks);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_WIZ_app)

struct ZR_WIZ_appFactory {
  static ZR_WIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                            const char* bannerBitmap);
};

}  // namespace Corvane
