// The base of every wizard application of the library: the wizard loop with
// its finish check, and the values every wizard keeps (edit flag, vehicle
// coordinate system, edited feature, current dialog, last finish result).
#pragma once

#include <functional>

#include "foundation/zr_wiz_registration.h"
#include "host/wizard.h"

namespace Corvane {

class ZR_WIZ_app : public WIZARD_app {
  ZR_PERSISTENT_CLASS(ZR_WIZ_app)

 public:
  void init_object(const char* title, const char* label, const char* smallBitmap, const char* bannerBitmap);

  int doWizard() override;
  virtual bool isEdit();
  virtual void setEdit(bool edit);
  virtual void setCurrentDialogData(void* data);
  virtual void* askCurrentDialogData();
  virtual void initAllStepResult(bool result);
  virtual void initAllStepStatus(bool status);
  virtual bool checkReadyforFinish(bool report);
  virtual void setVehicleCsys(double origin[3], double matrix[9]);
  virtual void askVehicleCsys(double origin[3], double matrix[9]);
  virtual void setVehicleCsysType(int type);
  virtual void askVehicleCsysType(int* type);
  virtual FEATURE_RECORD* askFrec();
  virtual void setFrec(FEATURE_RECORD* frec);
  virtual bool askFinishResult();
  virtual void setFinishResult(bool result);

  // What a wizard's own loop does differently from the base loop.
  struct LoopHooks {
    // Whether the step's preNavSetup runs before its dialog.
    bool preNavSetup = true;
    // Runs on Finish before onFinish; false stays in the loop. Unset: ready.
    std::function<bool(WIZARD_step* step)> readyToFinish;
    // Runs when the loop ends after Cancel or a successful finish.
    std::function<void()> onEnd;
  };
  // The wizard loop: shows the current step, applies it and moves on with
  // Next, moves back with Back, quits with Cancel, and ends with Finish once
  // the finish succeeded; any other result shows the current step again.
  int runStepLoop(const LoopHooks& hooks);

  static OM::AttributeId matrixAttId;
  static OM::AttributeId originAttId;
  static OM::AttributeId DialogDataAttId;
  static OM::AttributeId frecAttId;
  static OM::AttributeId typeAttId;
  static OM::AttributeId editAttId;
  static OM::AttributeId FinishResultAttId;

 private:
  // Persistent members, in the order of the attribute table.
  double matrix[9];
  double origin[3];
  void* DialogData;
  FEATURE_RECORD* frec;
  int type;
  bool edit;
  bool FinishResult;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_WIZ_app)

struct ZR_WIZ_appFactory {
  static ZR_WIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                            const char* bannerBitmap);
};

}  // namespace Corvane

namespace tessun {

// The code of a failure that asks for the work to be kept.
constexpr int kNoUndoCode = 900000;

// Reports a failure that ended a wizard run, with the source name and line,
// and returns its code; an exception of another kind counts as an internal
// error.
int reportRunFailure(const std::exception& failure, const char* source, int line);
// Undoes the model to a run's mark and deletes the mark, when it still
// exists.
void undoRun(int mark, const char* name);

}  // namespace tessun
