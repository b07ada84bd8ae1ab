// The occupant packaging wizard's "Rear View Dimension" group and step: the
// rear view dimensions (W3, W31, W5, H25, the armrest height) and the
// egress dimensions (W117, H11, the B/R plane) of an outboard seat, checked
// and written as the occupant's rear view child, or the child deleted when
// the criteria geometry is off.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_REAR_VIEW_CLASS "%kz_zr_sae_rear_view"

// The rear view values (ProfValue) and the egress values (IngValue).
enum {
  ZR_SAEWIZ_REAR_VIEW_PROF_COUNT = 5,  // W3, W31, W5, H25, armrest height
  ZR_SAEWIZ_REAR_VIEW_ING_COUNT = 3,   // W117, H11, B/R plane
};

namespace Corvane {

class ZR_SAEWIZ_rear_view_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_rear_view_group)

 public:
  // Checks the step's input; writes the rear view child, or deletes it when
  // the criteria geometry is off. Nothing when the check fails.
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Only an outboard seat of an existing occupant; updates the icon.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_rear_view_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_rear_view_group)

#define ZR_SAEWIZ_REAR_VIEW_STEP_FIELDS(F, G)                 \
  G(STRINGS, ProfValue, 0x24, ZR_SAEWIZ_REAR_VIEW_PROF_COUNT) \
  G(STRINGS, IngValue, 0x25, ZR_SAEWIZ_REAR_VIEW_ING_COUNT)   \
  F(BOOL, ProfOption, 0x26, 0, askProfOption, setProfOption)  \
  F(BOOL, ArmSwitch, 0x27, 0, askArmSwitch, setArmSwitch)

class ZR_SAEWIZ_rear_view_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_rear_view_step)
  ZR_FIELDS(ZR_SAEWIZ_REAR_VIEW_STEP_FIELDS)

 public:
  int uiMain() override;

  // Copies rear view value `index` (0-4) into a buffer of
  // ZR_SAEWIZ_TEXT_SIZE and evaluates it without a message (0 when it does
  // not evaluate); any other index does nothing.
  virtual void ask2DValueStr(int index, char* text, double* value);
  virtual void set2DValueStr(int index, const char* text);
  // The same for the egress values, indexes 0-2.
  virtual void askIngValueStr(int index, char* text, double* value);
  virtual void setIngValueStr(int index, const char* text);
  // The range checks of all eight stored values, whatever the boxes show;
  // the first failure is shown in the "Input Validation" dialog and false
  // returned.
  virtual bool CheckInput();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_rear_view_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_rear_view_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" when the occupant has a rear view
// child, "checkbox_unchecked_sc" when the step has been visited,
// "questionmark_sc" otherwise.
void ZR_SAEWIZ_update_rear_view_icon(Corvane::ZR_SAEWIZ_rear_view_group* group);
// The dialog's post-constructor (fills the items: the step's values, the
// rear view child's on the first display of an edit, or the defaults) and
// destructor (stores the items in the step and marks the group ready).
void ZR_SAEWIZ_rear_view_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_rear_view_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// The sensitivity rule, also the value callback of the criteria box, the
// four room fields and the armrest box: with the criteria geometry on
// every field can be typed, the armrest height only with the armrest box
// on; off, the fields and the armrest box are greyed.
void ZR_SAEWIZ_rear_view_sensitivity_cb(MT_dialog_p dialog, int item = 0, void* client = nullptr);
