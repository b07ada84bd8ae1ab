// The occupant packaging wizard's "Head Position" group and step: whether
// the occupant gets a head contour (edition and percentile) and which of
// the seven head clearances go with it, typed or measured from a picked
// point; written or deleted as the occupant's head contour child.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

// The clearances by index, the order of every list of the step.
enum ZR_SAEWIZ_head_clearance {
  ZR_SAEWIZ_HEAD_W27 = 0,  // lateral
  ZR_SAEWIZ_HEAD_W35 = 1,  // diagonal
  ZR_SAEWIZ_HEAD_H35 = 2,  // vertical
  ZR_SAEWIZ_HEAD_H61 = 3,  // effective head room
  ZR_SAEWIZ_HEAD_H41 = 4,  // vertical, second
  ZR_SAEWIZ_HEAD_L38 = 5,  // to the windshield garnish
  ZR_SAEWIZ_HEAD_L39 = 6,  // to the backlight garnish
  ZR_SAEWIZ_HEAD_CLEARANCE_COUNT = 7,
};
// The three clearances that may be measured from a point, numbered among
// themselves: 0 H41, 1 L38, 2 L39.
constexpr int ZR_SAEWIZ_HEAD_POINT_COUNT = 3;
constexpr int ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE = ZR_SAEWIZ_HEAD_H41;

namespace Corvane {

class ZR_SAEWIZ_head_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_head_group)

 public:
  // Checks the step's input; when it passes writes the head contour (head
  // option on) or deletes every head contour of the occupant (off).
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // The driver once the occupant has a steering wheel; any other occupant
  // once its instance exists.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_head_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_head_group)

#define ZR_SAEWIZ_HEAD_STEP_FIELDS(F, G)                               \
  G(REALS, SnapValues, 0x11, 3 * ZR_SAEWIZ_HEAD_POINT_COUNT)           \
  G(STRINGS, ClearValue, 0xf, ZR_SAEWIZ_HEAD_CLEARANCE_COUNT)          \
  /* 0 "J1052 Aug 2002", 1 "J1052 Apr 1997". */                        \
  F(INT, HeadStandard, 0xc, 0, askHeadStandard, setHeadStandard)       \
  /* 0 "95%", 1 "99%", 5 both. */                                      \
  F(INT, HeadPercent, 0xd, 0, askHeadPercent, setHeadPercent)          \
  G(INTS, SnapOptions, 0x10, ZR_SAEWIZ_HEAD_POINT_COUNT)               \
  F(BOOL, HeadOption, 0xb, 0, askHeadOption, setHeadOption)            \
  G(BOOLS, ClearOptions, 0xe, ZR_SAEWIZ_HEAD_CLEARANCE_COUNT)          \
  /* Whether a point has been picked for the clearance in this run. */ \
  F(BOOL, H41Point, 0x12, 0, askIsH41Point, setIsH41Point)             \
  F(BOOL, L38Point, 0x13, 0, askIsL38Point, setIsL38Point)             \
  F(BOOL, L39Point, 0x14, 0, askIsL39Point, setIsL39Point)

class ZR_SAEWIZ_head_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_head_step)
  ZR_FIELDS(ZR_SAEWIZ_HEAD_STEP_FIELDS)

 public:
  int uiMain() override;

  // The switch of clearance `index` (0-6); other indices are ignored.
  virtual void askClearOptions(int index, bool* on);
  virtual void setClearOptions(int index, bool on);
  // Copies the value text of clearance `index` into a buffer of
  // ZR_SAEWIZ_TEXT_SIZE and evaluates it without a message: 0 when it does
  // not evaluate.
  virtual void askClearValusStr(int index, char* text, double* value);
  virtual void setClearValusStr(int index, const char* text);
  // The measuring methods of H41 (0 typed, 1 by the point) and of L38 and
  // L39 (0 typed, 1 typed in the point's direction, 2 by the point).
  virtual void askSnapOptions(int methods[3]);
  virtual void setSnapOptions(const int methods[3]);
  // The picked point of H41, L38 or L39 (0-2), work-part coordinates.
  virtual void askSnapValus(int point, double xyz[3]);
  virtual void setSnapValus(int point, const double xyz[3]);
  // Every clearance value, switched on or not, must be above 0; the first
  // that is not is shown in the "Input Validation" dialog and false
  // returned.
  virtual bool CheckInput();

  // The point flag of point clearance 0-2, through the three accessors.
  bool askPointPicked(int point);
  void setPointPicked(int point, bool picked);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_head_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_head_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" once the occupant has a head
// contour child, else "checkbox_unchecked_sc" when the step has been
// visited, else "questionmark_sc".
void ZR_SAEWIZ_update_head_icon(Corvane::ZR_SAEWIZ_head_group* group);
// The step dialog's opening and closing handlers; `client` is the step.
void ZR_SAEWIZ_head_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_head_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// Sensitivity of the items from "Display Head Contour" and the switches;
// also the callback of "Display Head Contour".
void ZR_SAEWIZ_head_step_update_sensitivity(MT_dialog_p dialog);
// Next is sensitive while no point clearance waits for its point.
void ZR_SAEWIZ_head_step_update_next(MT_dialog_p dialog, Corvane::ZR_SAEWIZ_head_step* step);
// The callbacks of the switches and "Define by point" toggles; `client` is
// the step.
void ZR_SAEWIZ_head_step_w27_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_w35_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_h35_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_h61_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_h41_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_l38_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_l39_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_h41_by_point_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_l38_by_point_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_head_step_l39_by_point_cb(MT_dialog_p dialog, int item, void* client);
// The point selection of point clearance `point` (0 H41, 1 L38, 2 L39).
void ZR_SAEWIZ_head_step_pick_point(Corvane::ZR_SAEWIZ_head_step* step, int point);
