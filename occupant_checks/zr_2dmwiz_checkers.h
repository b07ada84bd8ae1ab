// The 2D manikin wizard's "Check" and "Report" steps: what their tables
// show and the navigator's "Info" actions.
#pragma once

#include "host/ui.h"

namespace Corvane {
class ZR_WIZ_design_step;
class ZR_2DMWIZ_app;
}

// The navigator's "Info" actions: open the host's listing window, write
// "2D Manikin Infomation" and "Checker summary content" (check) or
// "Summary content" (report), and close it.
void ZR_2DMWIZ_list_checker_info();
void ZR_2DMWIZ_list_report_info();

// Post-constructors of the two step dialogs (client: the step).
void ZR_2DMWIZ_chk_triang_step_construct_cb(MT_dialog_p dialog, void* step);
void ZR_2DMWIZ_rept_pos_step_construct_cb(MT_dialog_p dialog, void* step);

// Fill the steps' tables from the instance's validation objects. Row i
// shows checker i of the object when its name is one of the table's
// checker names; other rows keep their texts. A row's parts that its
// checker cannot give stand empty: no check result shows no status
// bitmap, no requirement an empty criteria text, no expression (or one
// that does not evaluate) an empty value.
void ZR_2DMWIZ_fill_posture_check_table(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step);
void ZR_2DMWIZ_fill_joint_angle_table(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step);

// Whether the check step lets the user go on with Next: one flag for the
// process, true at load, set by every check-step dialog.
bool ZR_2DMWIZ_check_step_next_allowed();

// Item indexes of the two step dialogs (relative to the step's first item).
enum {
  ZR_2DMWIZ_TABLE_FIRST_ROW = 8,  // status bitmap of row 1; then item, criteria, value
  ZR_2DMWIZ_TABLE_ROW_ITEMS = 4,
  ZR_2DMWIZ_CHECK_VIEW_BUTTON = 27,
  ZR_2DMWIZ_CHECK_LOG_BUTTON = 29,
  ZR_2DMWIZ_CHECK_ITEM_COUNT = 32,
  ZR_2DMWIZ_REPORT_VIEW_BUTTON = 39,
  ZR_2DMWIZ_REPORT_LOG_BUTTON = 41,
  ZR_2DMWIZ_REPORT_ILLUSTRATION_BUTTON = 44,
  ZR_2DMWIZ_REPORT_ITEM_COUNT = 45,
};
