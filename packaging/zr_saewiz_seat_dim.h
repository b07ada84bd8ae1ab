// The occupant packaging wizard's "Seat Dimension" group and step: eight
// basic dimensions of the occupant's seat, the D-point to floor distance
// H56 among them, written into the occupant and its seat dimension child,
// or the child deleted when its criteria geometry is not wanted.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_SEAT_DIM_CLASS "%kz_zr_sae_seat_position"

// The seat values by index, the order of the step's list and dialog fields.
enum ZR_SAEWIZ_seat_dim_value {
  ZR_SAEWIZ_SEAT_DIM_SL9 = 0,   // cushion depth
  ZR_SAEWIZ_SEAT_DIM_SL10 = 1,  // effective cushion depth
  ZR_SAEWIZ_SEAT_DIM_SL14 = 2,  // seat back thickness
  ZR_SAEWIZ_SEAT_DIM_SH77 = 3,  // seat back height
  ZR_SAEWIZ_SEAT_DIM_SW16 = 4,  // cushion width
  ZR_SAEWIZ_SEAT_DIM_CUSHION_HEIGHT = 5,
  ZR_SAEWIZ_SEAT_DIM_SH32 = 6,  // cushion deflection
  ZR_SAEWIZ_SEAT_DIM_H56 = 7,   // D-point to floor, the occupant's
  ZR_SAEWIZ_SEAT_DIM_COUNT = 8,
};

namespace Corvane {

class ZR_SAEWIZ_seat_dim_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_seat_dim_group)

 public:
  // Checks the step's input; when it passes, writes H56 into the occupant
  // and the seat dimension child (box on) or deletes the child (off).
  void apply() override;
  // The navigator's "Edit" action, which makes this group's step current.
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Whether the occupant instance exists, whatever the seat; also sets the
  // navigator icon.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_seat_dim_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_seat_dim_group)

#define ZR_SAEWIZ_SEAT_DIM_STEP_FIELDS(F, G)                                \
  G(STRINGS, SeatDimValue, 0x1d, ZR_SAEWIZ_SEAT_DIM_COUNT)                  \
  /* Whether the criteria geometry (the seat dimension child) is wanted. */ \
  F(BOOL, SeatDimOption, 0x1e, 0, askSeatDimOption, setSeatDimOption)

class ZR_SAEWIZ_seat_dim_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_seat_dim_step)
  ZR_FIELDS(ZR_SAEWIZ_SEAT_DIM_STEP_FIELDS)

 public:
  int uiMain() override;

  // Copies the text of value `index` (0-7) into a buffer of
  // ZR_SAEWIZ_TEXT_SIZE and evaluates it without a message: 0 when it does
  // not evaluate. Other indices leave both as they are.
  virtual void askSeatDimValueStr(int index, char* text, double* value);
  // Other indices are ignored.
  virtual void setSeatDimValueStr(int index, const char* text);
  // Every value, box on or off, must be 0 or more; the first that is not is
  // shown in the "Input Validation" dialog and false returned.
  virtual bool CheckInput();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_seat_dim_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_seat_dim_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" once the occupant has a seat
// dimension child, else "checkbox_unchecked_sc" when the step has been
// visited, else "questionmark_sc".
void ZR_SAEWIZ_update_seat_dim_icon(Corvane::ZR_SAEWIZ_seat_dim_group* group);
// The step dialog's opening and closing handlers; `client` is the step.
void ZR_SAEWIZ_seat_dim_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_seat_dim_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// The check box's callback: the eight fields follow it.
void ZR_SAEWIZ_seat_dim_option_cb(MT_dialog_p dialog, int item, void* client);
