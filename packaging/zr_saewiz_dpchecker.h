// The occupant packaging wizard's "Posture Checker" group and step: whether
// the driver gets the driving posture checkers (the occupant's posture
// checker child, whose rule class makes a validation object with them), and
// the results of the checkers that exist, each with its criteria, value and
// a pass or fail icon.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_DPCHECKER_CLASS "%kz_zr_sae_dp_checker"

namespace Corvane {

class ZR_SAEWIZ_dpchecker_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_dpchecker_group)

 public:
  // Deletes a checker child of the older class, then writes or deletes the
  // checker child by the step's toggle; the step counts as visited and
  // valid.
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Once the occupant has a steering wheel; updates the icon.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_dpchecker_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_dpchecker_group)

#define ZR_SAEWIZ_DPCHECKER_STEP_FIELDS(F, G)           \
  /* Whether the occupant gets the posture checkers. */ \
  F(BOOL, Option, 0x18, 0, askOption, setOption)

class ZR_SAEWIZ_dpchecker_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_dpchecker_step)
  ZR_FIELDS(ZR_SAEWIZ_DPCHECKER_STEP_FIELDS)

 public:
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_dpchecker_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_dpchecker_step)

}  // namespace Corvane

// The result rows of the step's dialog, top to bottom, and the items of a
// row from its first: status icon, check item, criteria, value.
enum {
  ZR_SAEWIZ_DPCHECKER_ROWS = 4,
  ZR_SAEWIZ_DPCHECKER_ROW_ITEMS = 4,
};
// The dialog's item of row `row`'s icon, from the step's first item; the
// row's other items follow it.
int ZR_SAEWIZ_dpchecker_row_item(int row);
// The row that shows the checker at place `checker` (from 0) of the
// validation object's checkers in the host's order; -1 past the four rows.
int ZR_SAEWIZ_dpchecker_row_of(int checker);

// The group's navigator icon: "check_sc" when the occupant has a posture
// checker child, "checkbox_unchecked_sc" when the step has been visited,
// "questionmark_sc" otherwise.
void ZR_SAEWIZ_update_dpchecker_icon(Corvane::ZR_SAEWIZ_dpchecker_group* group);
// The step dialog's opening and closing handlers; `client` is the step.
void ZR_SAEWIZ_dpchecker_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_dpchecker_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// Fills the result rows from the checker child's validation object: every
// checker the object has fills the row of its own name. Without a checker
// child the icons and values are hidden.
void ZR_SAEWIZ_dpchecker_step_show_results(MT_dialog_p dialog, Corvane::ZR_SAEWIZ_dpchecker_step* step);
