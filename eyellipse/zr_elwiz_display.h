// The eyellipse wizard's "Output & Display" group and its eyellipse display
// step: visibility, layer and colour of the 24 display entities the rule
// instance builds; the step sets entities 0 to 13 (eyellipses and SAE eye
// and pivot points).
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/om.h"
#include "host/ui.h"

namespace Corvane {

// Group 5: the eyellipse display step (0) and the head contour and EEC
// vision points display step (1).
#define ZR_ELWIZ_DISPLAY_GROUP_FIELDS(F, G) \
  G(INT_LIST, DisplayOutput_OnOff, 0x1b, 0) \
  G(INT_LIST, DisplayOutput_Layer, 0x1c, 0) \
  G(INT_LIST, DisplayOutput_Color, 0x1d, 0)

class ZR_ELWIZ_display_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_display_group)
  ZR_FIELDS(ZR_ELWIZ_DISPLAY_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  // "Edit": the eyellipse display step with the eyellipse option, else the
  // head contour display step.
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // Visibility (1 visible), layer and colour of an entity 0 to 23; each out
  // argument may be null. Every value is -1 until the arrays hold the entity.
  virtual void askDisplayOptions(int entity, int* visible, int* layer, int* color);
  // Sizes the arrays to 24 on the first store; a negative value leaves its
  // element as it is.
  virtual void setDisplayOptions(int entity, int visible, int layer, int color);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_display_group)

ZR_DECLARE_GROUP_FACTORY(ZR_ELWIZ_display_group)

// The eyellipse display step (entities 0 to 13).
class ZR_ELWIZ_display_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_display_step)

 public:
  int uiMain() override;
  // Every stored layer of entities 0 to 13 lies in 1 to 256.
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_display_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_display_step)

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Mechanics shared by the two display steps.

// A row of a display dialog: the entity it shows, its toggle's label and
// picture. Its three items are the toggle, the layer and the colour.
struct ZR_ELWIZ_display_row_s {
  int entity;
  const char* label;
  const char* picture;
};

// A section: a label, a three-column block (with the column labels "Disp",
// "Layer", "Color" when `columnLabels`) holding its rows, the block's end.
// Sections after the first are preceded by a separator.
struct ZR_ELWIZ_display_section_s {
  const char* label;
  bool columnLabels;
  const ZR_ELWIZ_display_row_s* rows;
  int numRows;
};

// The number of items of a display dialog over these sections, the intro
// line and its separator included.
int ZR_ELWIZ_count_display_items(const ZR_ELWIZ_display_section_s* sections, int numSections);
// Builds the sections' items from item 2 on; rowItems receives the toggle
// item of each row, in section order.
void ZR_ELWIZ_build_display_items(MT_item_s* items, const ZR_ELWIZ_display_section_s* sections, int numSections,
                                  int* rowItems);
// Runs a display step's dialog: the intro line, its separator and the
// sections' items; rowItems receives the toggle item of each row.
int ZR_ELWIZ_run_display_step(Corvane::ZR_WIZ_design_step* step, const ZR_ELWIZ_display_section_s* sections,
                              int numSections, int* rowItems, MT_post_constructor_f open, MT_destructor_f close);
// Shows each row's entity: the display group's values once the step was
// visited, the defaults record's before.
void ZR_ELWIZ_show_display_rows(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step,
                                const ZR_ELWIZ_display_section_s* sections, int numSections, const int* rowItems);
// Stores each row into the display group under its entity.
void ZR_ELWIZ_store_display_rows(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step,
                                 const ZR_ELWIZ_display_section_s* sections, int numSections, const int* rowItems);
// Shows an entity's values in the row at `item`; the layer and colour are
// available exactly when it is visible.
void ZR_ELWIZ_show_display_row(MT_dialog_p dialog, int item, int visible, int layer, int color);
// Reads the row at `item`.
void ZR_ELWIZ_read_display_row(MT_dialog_p dialog, int item, int* visible, int* layer, int* color);
// Changes availability of the row's three items.
void ZR_ELWIZ_set_display_row_sensitivity(MT_dialog_p dialog, int item, bool sensitive);
// Checks the stored layers of entities first to last, in order: a layer
// outside 1 to 256 shows the "Input Validation" message and fails.
bool ZR_ELWIZ_check_display_layers(Corvane::ZR_ELWIZ_display_group* group, int first, int last);
