// The occupant packaging wizard's "Vision Angle" group and step: the vision
// angles from the eyes to the upper and lower daylight opening of the
// windshield and the backlite (A60-1, A60-2, A61-1, A61-2), written as the
// occupant's vision angle child, and the EEC windshield datum points and
// no-obstruction area children, each written or deleted by its own box.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_VISION_ANGLE_CLASS "%kz_zr_sae_vision_angle"
#define ZR_SAEWIZ_EEC_WIND_CLASS "%kz_zr_eec_vision_wind"
#define ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS "%kz_zr_eec_vision_obstruction"

namespace Corvane {

class ZR_SAEWIZ_vis_ang_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_vis_ang_group)

 public:
  // Checks the step's angles; writes or deletes each of the three children
  // by its box. Nothing when the check fails.
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Whether the occupant has an eyellipse (whatever the seat); updates the
  // icon.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_vis_ang_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_vis_ang_group)

#define ZR_SAEWIZ_VIS_ANG_STEP_FIELDS(F, G)                  \
  G(STRING, A601Str, 0x36, 0)                                \
  G(STRING, A602Str, 0x37, 0)                                \
  G(STRING, A611Str, 0x38, 0)                                \
  G(STRING, A612Str, 0x39, 0)                                \
  F(BOOL, FVOption, 0x35, 0, askFVOption, setFVOption)       \
  F(BOOL, EECWOption, 0x3a, 0, askEECWOption, setEECWOption) \
  F(BOOL, EECOOption, 0x3b, 0, askEECOOption, setEECOOption)

class ZR_SAEWIZ_vis_ang_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_vis_ang_step)
  ZR_FIELDS(ZR_SAEWIZ_VIS_ANG_STEP_FIELDS)

 public:
  int uiMain() override;

  // The four angles in the order A60-1, A60-2, A61-1, A61-2: each text into
  // a buffer of ZR_SAEWIZ_TEXT_SIZE and its value without a message (0 when
  // it does not evaluate).
  virtual void askFVValStr(char* a601, double* v601, char* a602, double* v602, char* a611, double* v611,
                           char* a612, double* v612);
  virtual void setFVValStr(const char* a601, const char* a602, const char* a611, const char* a612);
  // Each angle must lie within 0-90 degrees, whatever the boxes show; the
  // first failure is shown in the "Input Validation" dialog and false
  // returned.
  virtual bool CheckInput();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_vis_ang_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_vis_ang_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" when the occupant has a vision
// angle, EEC windshield datum points or no-obstruction area child,
// "checkbox_unchecked_sc" when the step has been visited, "questionmark_sc"
// otherwise.
void ZR_SAEWIZ_update_vis_ang_icon(Corvane::ZR_SAEWIZ_vis_ang_group* group);
// The dialog's post-constructor (fills the items: the step's values, the
// children's on the first display of an edit, or the defaults) and
// destructor (stores the items in the step and marks the group ready).
void ZR_SAEWIZ_vis_ang_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_vis_ang_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// The sensitivity rule, also the value callback of "Display Geometry": the
// angle grid follows the box, the EEC boxes and the buttons stay usable.
void ZR_SAEWIZ_vis_ang_sensitivity_cb(MT_dialog_p dialog);
// The picture dialog of the vision angles and the two EEC features.
void ZR_SAEWIZ_vis_ang_show_illustration();
