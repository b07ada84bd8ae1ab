// The dialogs of the 2D manikin wizard's first steps and of its analysis
// options: their callbacks, the reading of their items into the
// application, and the user-defined size handed to and from the size
// dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "host/ui.h"
#include "occupant_checks/zr_2dmwiz_human_size.h"

// Welcome: the dialog's opening handler and the "Standard" menu's
// callback; `client` is the step.
void ZR_2DMWIZ_welcome_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_2DMWIZ_welcome_standard_changed_cb(MT_dialog_p dialog, int item, void* client);

// Type and percentile: the opening handler, the callbacks of "Type" (which
// also makes the posture group wait for its steps again) and of the
// percentile and class boxes, and the reading of the three boxes.
void ZR_2DMWIZ_perc_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_2DMWIZ_perc_type_changed_cb(MT_dialog_p dialog, int item, void* client);
void ZR_2DMWIZ_perc_value_changed_cb(MT_dialog_p dialog, int item, void* client);
void ZR_2DMWIZ_perc_read_items(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step);

// The application's user-defined size as the size dialog's record (in the
// part's unit), and the record stored back into the application.
void ZR_2DMWIZ_size_record_from_app(Corvane::ZR_WIZ_design_step* step, ZR_2dm_size_dialog_s* record);
void ZR_2DMWIZ_size_record_to_app(Corvane::ZR_WIZ_design_step* step, const ZR_2dm_size_dialog_s* record);

// Analysis options: the opening handler, the toggles' callback and the
// reading of the toggles, which also decides between Next and Finish.
void ZR_2DMWIZ_output_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_2DMWIZ_output_value_changed_cb(MT_dialog_p dialog, int item, void* client);
void ZR_2DMWIZ_output_read_items(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step);
