// The base of the library's wizard steps: the step's status, check result
// and first-edit flag, and the introduction lines at the top of its dialog.
#pragma once

#include "foundation/zr_wiz_registration.h"
#include "host/wizard.h"

namespace Corvane {

class ZR_WIZ_design_step : public WIZARD_step {
  ZR_PERSISTENT_CLASS(ZR_WIZ_design_step)

 public:
  void init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1, int setting2,
                   bool flag, int setting3, const char** intro, int introCount);

  virtual void drawIntroArea(MT_item_s* items, int index);
  virtual bool isAppEdit();
  virtual bool askStatus();
  virtual void setStatus(bool status);
  virtual bool askResult();
  virtual void setResult(bool result);
  virtual bool askFirstEdit();
  virtual void setFirstEdit(bool firstEdit);

  static OM::AttributeId Step_StatusAttId;
  static OM::AttributeId Check_ResultAttId;
  static OM::AttributeId FirstEditAttId;

 private:
  bool Step_Status;
  bool Check_Result;
  bool FirstEdit;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_WIZ_design_step)

}  // namespace Corvane
