// The occupant packaging wizard's "Side View Dimension" group and step: the
// floor covering (undepressed thickness H67 and how far it is depressed)
// and the minimum knee clearance (L62 in the front row, L48 behind it),
// written as the occupant's side view child, and for the driver of a class
// B vehicle the stomach and shin-knee contour children; each child is
// deleted when it is not wanted. The group lists step markers as its
// navigator children.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_SIDE_VIEW_CLASS "%kz_zr_sae_side_view"
#define ZR_SAEWIZ_STOMACH_CLASS "%kz_zr_extract_stomach"
#define ZR_SAEWIZ_SHIN_KNEE_CLASS "%kz_zr_extract_shin_knee"

namespace Corvane {

class ZR_SAEWIZ_side_view_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_side_view_group)

 public:
  // Checks the step's input; when it passes, writes or deletes the side
  // view child (either display box on) and the two contour children (their
  // own boxes).
  void apply() override;
  // The step markers of the occupant, made when missing: for a class B
  // driver SHIN_KNEE_CONTOUR, STOMACH_CONTOUR, KNEE_CLEARANCE,
  // FLOOR_COVERING; for any other seat FLOOR_COVERING, KNEE_CLEARANCE. The
  // array is host memory (SM_free).
  virtual void askChildObjects(int* count, tag_t** objects);
  // The markers' count while the group is available, else none.
  unsigned int askNumChildNodes() override;
  // One "Edit" action on the group node and on each child node.
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Icon and name of a child node (new host texts, null for another tag);
  // by the navigator's child index and by the marker's tag.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeIconOfTag(tag_t child);
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  // Whether the occupant instance exists, whatever the seat; also sets the
  // navigator icon.
  bool isAvailable() override;
  char* askChildNodeName(unsigned int index) override;
  char* askChildNodeNameOfTag(tag_t child);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_side_view_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_side_view_group)

#define ZR_SAEWIZ_SIDE_VIEW_STEP_FIELDS(F, G)                             \
  G(STRING, DeprPer, 0x29, 0)                                             \
  G(STRING, H67Str, 0x2a, 0)                                              \
  G(STRING, KneeClearance, 0x2c, 0)                                       \
  G(STRING, SH32Str, 0x2e, 0)                                             \
  G(STRING, H56Str, 0x2f, 0)                                              \
  G(STRING, A60Str, 0x31, 0)                                              \
  G(STRING, A61Str, 0x32, 0)                                              \
  /* Whether the floor covering dimensions are wanted. */                 \
  F(BOOL, FloorOption, 0x28, 0, askFloorOption, setFloorOption)           \
  /* Whether the knee clearance is wanted. */                             \
  F(BOOL, KneeOption, 0x2b, 0, askKneeOption, setKneeOption)              \
  G(BOOL, CushionOption, 0x2d, 0)                                         \
  G(BOOL, FVOption, 0x30, 0)                                              \
  /* Whether the stomach contour and the shin-knee contour are wanted. */ \
  F(BOOL, StomachOption, 0x33, 0, askStomachOption, setStomachOption)     \
  F(BOOL, ShinKneeOption, 0x34, 0, askShinKneeOption, setShinKneeOption)

class ZR_SAEWIZ_side_view_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_side_view_step)
  ZR_FIELDS(ZR_SAEWIZ_SIDE_VIEW_STEP_FIELDS)

 public:
  int uiMain() override;

  // The depress percentage and H67 as typed, into buffers of
  // ZR_SAEWIZ_TEXT_SIZE, with their values (0 for a text that does not
  // evaluate).
  virtual void askFloorValue(char* percentText, double* percent, char* h67Text, double* h67);
  virtual void setFloorValue(const char* percentText, const char* h67Text);
  // The knee clearance L62/L48 as typed, with its value.
  virtual void askKneeValue(char* text, double* value);
  virtual void setKneeValue(const char* text);
  // Whatever the boxes: the depress percentage must lie within 0-100, H67
  // and the knee clearance above 0; the first that does not is shown in the
  // "Input Validation" dialog and false returned.
  virtual bool CheckInput();

 private:
  // SH32Str, H56Str, A60Str, A61Str, CushionOption and FVOption are kept in
  // the stored layout of the class; nothing reads or writes them.
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_side_view_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_side_view_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" once the occupant has a side
// view, stomach contour or shin-knee contour child, else
// "checkbox_unchecked_sc" when the step has been visited, else
// "questionmark_sc".
void ZR_SAEWIZ_update_side_view_icon(Corvane::ZR_SAEWIZ_side_view_group* group);
// The layout row of the dialog's button frame: 10 for a class B driver,
// whose dialog shows the two contour boxes, else 8.
int ZR_SAEWIZ_side_view_ask_button_row(Corvane::WIZARD_app* app);
// The step dialog's opening and closing handlers; `client` is the step.
void ZR_SAEWIZ_side_view_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_side_view_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// The floor covering fields follow their box, the knee clearance field its
// box; also the callback of both boxes.
void ZR_SAEWIZ_side_view_sensitivity_cb(MT_dialog_p dialog, int item = 0, void* client = nullptr);
// The step's picture dialog: floor covering and knee clearance, and for a
// class B driver (by the defaults record) the two contours.
void ZR_SAEWIZ_side_view_show_illustration();
void ZR_SAEWIZ_side_view_illustration_construct_cb(MT_dialog_p dialog, void* client);
