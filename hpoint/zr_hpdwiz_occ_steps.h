// The accelerator shoe steps of the H-point design tool (driver only): pedal,
// heel and lock steps, the occupant-method step that is registered so parts
// holding one load but is never created, and the selection, collector and
// sensitivity mechanics every shoe step shares.
#pragma once

#include <vector>

#include "foundation/zr_wiz_design_step.h"
#include "host/select.h"
#include "host/ui.h"

namespace Corvane {

class ZR_HPDWIZ_app;

// Registered and buildable, never shown: its dialog returns 0.
class ZR_HPDWIZ_occ_method_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_occ_method_step)

 public:
  int uiMain() override;
};

// Step 0 of the accelerator shoe group.
class ZR_HPDWIZ_occ_pedal_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_occ_pedal_step)

 public:
  int uiMain() override;
  // Pedal geometry when it is used, A47 in [0, 77]. Shows the failure with
  // `report`, clears the status area and keeps the outcome as the step's
  // check result.
  virtual bool CheckInput(bool report);
};

// Step 1 of the accelerator shoe group.
class ZR_HPDWIZ_occ_heel_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_occ_heel_step)

 public:
  int uiMain() override;
  // Floor geometry or point by the heel source, PW14 not negative, and the
  // host's leg length and width checks.
  virtual bool CheckInput(bool report);
};

// Step 2 of the accelerator shoe group (reverse engineering).
class ZR_HPDWIZ_occ_lock_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_occ_lock_step)

 public:
  int uiMain() override;
  // The control values of the posture and the additional adjustable
  // variable within their ranges.
  virtual bool CheckInput(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_occ_method_step)
ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_occ_pedal_step)
ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_occ_heel_step)
ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_occ_lock_step)

ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_occ_method_step)
ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_occ_pedal_step)
ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_occ_heel_step)
ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_occ_lock_step)

// Shared mechanics of the tool's shoe steps (accelerator and other shoes).

// The selection the shoe steps share: the tool's one host selection.
SEL_selection_p ZR_HPDWIZ_shoe_selection();
// Sets the shared selection up for a step dialog: picking with the filter
// that refuses the rule's output geometry, and the step's callback (both
// get the step as client).
void ZR_HPDWIZ_setup_shoe_selection(SEL_select_cb_f onSelect, WIZARD_step* step);
// The filter: refuses the objects of the rule's "Output_Geometry" (client:
// the step).
int ZR_HPDWIZ_output_geometry_filter(tag_t object, int type, void* client);
// The collector set-up of a selection over stored objects and their
// collector: the toolbar method or fresh collector data, the collector type
// by the objects' kind, the list loaded and the collectors switched on.
void ZR_HPDWIZ_setup_collectors(UI_SC_data_s* data, SEL_selection_p selection, int count, const tag_t* tags,
                                tag_t collector);
// Switches the collectors off when the host has collector data.
void ZR_HPDWIZ_disable_collectors(UI_SC_data_s* data, SEL_selection_p selection);
// The selection callback: the stored objects with the newly selected ones
// added and the deselected ones removed, and the smart collector they are
// stored as (0 when none).
void ZR_HPDWIZ_update_selection(SEL_selection_p selection, int storedCount, const tag_t* stored,
                                std::vector<tag_t>* objects, tag_t* collector);
// Next follows `valid`; the "Update" button also needs the rule instance
// (or a run from occupant packaging).
void ZR_HPDWIZ_apply_sensitivity(MT_dialog_p dialog, ZR_HPDWIZ_app* app, bool valid, int updateItem);
// The same on the shared selection over stored objects given as a list.
void ZR_HPDWIZ_update_shoe_selection(const std::vector<tag_t>& stored, std::vector<tag_t>* objects,
                                     tag_t* collector);
// Highlights (or unhighlights) the shared selection's list.
void ZR_HPDWIZ_highlight_shoe_selection(bool on);
// The end of a step's check: the status area cleared and the result set.
void ZR_HPDWIZ_finish_check(bool valid, ZR_WIZ_design_step* step);
// Dialog building: the intro area with its separator (items 0 and 1); the
// button row from `first` to `last` with the "Update" button and, when
// `illustration` is positive, the "Illustration >>" button; a value-changed
// callback on an item.
void ZR_HPDWIZ_add_intro(ZR_WIZ_design_step* step, MT_item_s* items);
void ZR_HPDWIZ_add_button_row(MT_item_s* items, int first, int last, int update, int illustration);
void ZR_HPDWIZ_set_value_changed(MT_item_s& item, MT_item_cb_f cb, void* client);

}  // namespace Corvane
