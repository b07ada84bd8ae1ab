// The vehicle packaging wizard's "Occupant List" group and step. The group
// keeps the chosen seat, the chosen occupant and whether the hand-off edits
// it; applying it writes the vehicle packaging instance. The step shows the
// vehicle's seats as a grid (rows as columns, positions as lines, the
// rightmost position on top), marks the seats that hold an occupant, lists
// the chosen seat's occupants and offers the hand-off to the occupant
// packaging wizard (Create for the chosen seat, Edit for the chosen
// occupant), the occupant's report (Information) and its deletion.
#pragma once

#include "packaging/zr_saepgwiz_classes.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/ui.h"

namespace Corvane {

#define ZR_SAEPGWIZ_OCC_GROUP_FIELDS(F, G)           \
  G(STRING, OccInst, ZR_SAEPGWIZ_ATT_OCC_INST, 0)    \
  G(INT, Row, ZR_SAEPGWIZ_ATT_ROW, 0)                \
  G(INT, Pos, ZR_SAEPGWIZ_ATT_POS, 0)                \
  G(BOOL, IsEditOcc, ZR_SAEPGWIZ_ATT_IS_EDIT_OCC, 0)

class ZR_SAEPGWIZ_occ_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_occ_group)
  ZR_FIELDS(ZR_SAEPGWIZ_OCC_GROUP_FIELDS)

 public:
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  virtual void askRowPos(int* row, int* position);
  virtual void setRowPos(int row, int position);
  virtual bool askIsEditOcc();
  virtual void setIsEditOcc(bool edit);
  // Copies OccInst into a buffer of ZR_SAEPGWIZ_TEXT_SIZE.
  virtual void askOccInst(char* name);
  virtual void setOccInst(const char* name);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_occ_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEPGWIZ_occ_group)

class ZR_SAEPGWIZ_occ_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_occ_step)

 public:
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_occ_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEPGWIZ_occ_step)

}  // namespace Corvane

// The step dialog's callbacks. The client of each is the dialog's own
// record of what it lists (kept by the step while the dialog is shown).
// Opening: the grid of the vehicle's layout, the occupied seats, the first
// row's leftmost seat chosen with its occupants.
void ZR_SAEPGWIZ_occ_step_init_cb(MT_dialog_p dialog, void* client);
// Closing, whatever closed it: the chosen occupant goes to the group, the
// highlight goes, and the group becomes ready for apply.
void ZR_SAEPGWIZ_occ_step_done_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// A seat cell activated: that seat becomes the chosen one, with its
// occupants listed and the first highlighted.
void ZR_SAEPGWIZ_seat_cell_cb(MT_dialog_p dialog, int item, void* client);
// An entry of "Selected Occupant" chosen: its occupant is highlighted.
void ZR_SAEPGWIZ_occupant_choice_cb(MT_dialog_p dialog, int item, void* client);
// "Information": the chosen occupant's report section in the listing
// window; the dialog stays open.
void ZR_SAEPGWIZ_occupant_info_cb(MT_dialog_p dialog, int item, void* client);
