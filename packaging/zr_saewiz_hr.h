// The occupant packaging wizard's "Hand Reach Envelope" group and step: which
// of the three hand reach envelopes the driver gets (three-finger grasping
// reach, extended-finger operated controls, full-hand grasped controls),
// written as the occupant's hand reach child, with the general package
// factor and the table the child computed.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_HAND_REACH_CLASS "%kz_zr_extract_hand_reach"

namespace Corvane {

class ZR_SAEWIZ_hr_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_hr_group)

 public:
  // Writes the hand reach child when any envelope is wanted, deletes it
  // when none is; the step counts as visited and valid.
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Once the occupant has a steering wheel; updates the icon.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_hr_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_hr_group)

// The envelopes by index of HROptions.
enum {
  ZR_SAEWIZ_HR_THREE_FINGER = 0,
  ZR_SAEWIZ_HR_EXTENDED_FINGER = 1,
  ZR_SAEWIZ_HR_FULL_HAND = 2,
  ZR_SAEWIZ_HR_OPTION_COUNT = 3,
};

#define ZR_SAEWIZ_HR_STEP_FIELDS(F, G)                 \
  G(BOOLS, HROptions, 0x23, ZR_SAEWIZ_HR_OPTION_COUNT)

class ZR_SAEWIZ_hr_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_hr_step)
  ZR_FIELDS(ZR_SAEWIZ_HR_STEP_FIELDS)

 public:
  int uiMain() override;

  // The three envelopes wanted.
  virtual void askHROption(bool options[ZR_SAEWIZ_HR_OPTION_COUNT]);
  virtual void setHROption(const bool options[ZR_SAEWIZ_HR_OPTION_COUNT]);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_hr_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_hr_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" when the occupant has a hand reach
// child, "checkbox_unchecked_sc" when the step has been visited,
// "questionmark_sc" otherwise.
void ZR_SAEWIZ_update_hr_icon(Corvane::ZR_SAEWIZ_hr_group* group);
// The step dialog's opening and closing handlers; `client` is the step.
void ZR_SAEWIZ_hr_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_hr_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
