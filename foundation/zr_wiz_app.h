// The base of every wizard application of the library: the wizard loop with
// its finish check, and the values every wizard keeps (edit flag, vehicle
// coordinate system, edited feature, current dialog, last finish result).
#pragma once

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
