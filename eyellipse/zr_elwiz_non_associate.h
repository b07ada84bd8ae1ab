// The eyellipse wizard's non-associate step: how a non-associative eye/head
// geometry is made ("Copy" an existing eyellipse feature of the work part,
// picked from a list or in the graphics window, or "Input" new values), the
// test of which instances can be copied, and the last object picked in a
// dialog's selection, which other tools use too.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "host/select.h"
#include "host/ui.h"

namespace Corvane {

// Group 0, step 1: the non-associate step; no stored attributes.
class ZR_ELWIZ_non_associate_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_non_associate_step)

 public:
  int uiMain() override;
  // True when the step's status is set; otherwise tells so in "Input
  // Validation". The flag is not read.
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_non_associate_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_non_associate_step)

}  // namespace Corvane

// The step's module state: the selection record of its selection item (its
// selected objects are also emptied by the wizard's jump to a step) and the
// number of features it listed in its last showing.
struct ZR_ELWIZ_non_associate_state_s {
  SEL_selection_s selection;
  int listedCount = 0;
};
ZR_ELWIZ_non_associate_state_s* ZR_ELWIZ_ask_non_associate_state();

// Item numbers of the step's dialog, from the step's first item.
enum ZR_ELWIZ_non_associate_item {
  ZR_ELWIZ_NA_ITEM_METHOD = 2,
  ZR_ELWIZ_NA_ITEM_LIST = 4,
  ZR_ELWIZ_NA_ITEM_SELECTION = 6,
  ZR_ELWIZ_NA_ITEM_COUNT = 7,
};

// Whether the work part's instance NAME can be copied: an eyellipse or
// extracted-eyellipse instance whose eyellipse data reads and is valid.
bool ZR_ELWIZ_is_eye_head_instance(const char* instance);

// The object picked last in the dialog's selection, 0 when none.
tag_t ZR_ask_last_selected_object(MT_dialog_p dialog);
