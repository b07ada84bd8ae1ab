// The base of the library's wizard steps: the step's status, check result
// and first-edit flag, and the introduction lines at the top of its dialog.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_registration.h"
#include "host/wizard.h"

namespace Corvane {

#define ZR_WIZ_DESIGN_STEP_FIELDS(F, G)                       \
  F(BOOL_R, Step_Status, 0x7, 0, askStatus, setStatus)        \
  F(BOOL_R, Check_Result, 0x8, 0, askResult, setResult)       \
  F(BOOL_R, FirstEdit, 0x9, 0, askFirstEdit, setFirstEdit)

class ZR_WIZ_design_step : public WIZARD_step {
  ZR_PERSISTENT_CLASS(ZR_WIZ_design_step)
  ZR_FIELDS(ZR_WIZ_DESIGN_STEP_FIELDS)

 public:
  void init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1, int setting2,
                   bool flag, int setting3, const char** intro, int introCount);

  virtual void drawIntroArea(MT_item_s* items, int index);
  virtual bool isAppEdit();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_WIZ_design_step)

}  // namespace Corvane
