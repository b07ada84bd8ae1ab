// The windshield vision zone wizard: its tree of seven groups and fourteen
// steps, the launch in create and edit mode with the entries around it, the
// navigation that chooses the parameter steps by standard and V-point
// method, the output step's Next or Finish, the navigator's jump and the
// application of the run in progress.
#pragma once

#include "foundation/zr_export.h"
#include "host/ui.h"
#include "windshield/zr_wswiz_classes.h"
#include "windshield/zr_wswiz_step_exps.h"

// The groups, by index in the application.
enum ZR_WSWIZ_group_t {
  ZR_WSWIZ_WELCOME_GROUP = 0,
  ZR_WSWIZ_STANDARD_GROUP = 1,
  ZR_WSWIZ_PARAMETER_GROUP = 2,
  ZR_WSWIZ_WINDSHIELD_GROUP = 3,
  ZR_WSWIZ_WIPER_GROUP = 4,
  ZR_WSWIZ_DISPLAY_GROUP = 5,
  ZR_WSWIZ_REPORT_GROUP = 6,
  ZR_WSWIZ_GROUP_COUNT = 7,
};

// The steps of the parameter group are those of the step expressions, by
// the same numbers (ZR_WSWIZ_EXP_SAE_VCLASS ... ZR_WSWIZ_EXP_ECE_FEATURE);
// the windshield group's two:
enum { ZR_WSWIZ_WINDSHIELD_STEP = 0, ZR_WSWIZ_DARK_BAND_STEP = 1 };

// The standards and the V-point methods.
enum {
  ZR_WSWIZ_SAE_CLASS_A = 0,
  ZR_WSWIZ_SAE_CLASS_B = 1,
  ZR_WSWIZ_ECE = 2,
  ZR_WSWIZ_FMVSS_104 = 3,
  ZR_WSWIZ_GB = 4,
};
enum { ZR_WSWIZ_V_CALCULATE = 0, ZR_WSWIZ_V_SELECT_POINTS = 1, ZR_WSWIZ_V_SELECT_FEATURE = 2 };

// The output step's test-area toggles, by item of its dialog.
enum { ZR_WSWIZ_AREA_A_TOGGLE = 4, ZR_WSWIZ_AREA_B_TOGGLE = 6, ZR_WSWIZ_AREA_C_TOGGLE = 8 };

// Entries (C linkage): the create entry runs the wizard and then the
// host's event loop; the edit entry answers in status[2] (-2 finished, -3
// cancelled, 0 after a reported failure).
extern "C" ZR_EXPORT void ZR_WSWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_WSWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 creates, 1 edits the object.
int ZR_WSWIZ_run_wizard(int mode, tag_t object);
// Builds the application with its groups and steps, every step with status
// and check result false.
Corvane::ZR_WSWIZ_app* ZR_WSWIZ_build_wizard();
// The application of the run in progress; null when no run goes on.
Corvane::ZR_WSWIZ_app* ZR_WSWIZ_ask_running_app();

// The navigator's jump: `record` is a ZR_WSWIZ_jump_s. Makes that step
// current in the running wizard and ends the dialog shown, so that the
// wizard shows it next; without a running wizard says that it cannot.
struct ZR_WSWIZ_jump_s {
  int group;
  int step;
};
void ZR_WSWIZ_jump_to_step(void* record);
// The navigator's "Edit" action that jumps to (group, step); the navigator
// frees the array and its record.
WIZ_wiznav_3mb_action_s* ZR_WSWIZ_edit_action(int group, int step);

// The output step's Next or Finish, for the dialog as shown: Next (and no
// Finish) when the wiped area is on and a test area is shown, else Finish
// (and no Next), so that the report is reached only with something to
// report.
void ZR_WSWIZ_display_update_navigation(MT_dialog_p dialog, Corvane::WIZARD_step* step);

// The parameter group's checks of the two V-point steps: the typed SgRP
// and back angle (5 to 40 degrees), or two picked points where the
// regulation places V1 and V2 (V1 76 mm above V2, at least 5 mm off the
// centre plane). Each shows what is wrong and returns false, and on
// success records the driver's side, asking the user when the numbers
// cannot tell (Cancel fails the check).
bool ZR_WSWIZ_check_calculated_vpoints(Corvane::ZR_WSWIZ_ece_para_step* step);
bool ZR_WSWIZ_check_selected_vpoints(Corvane::ZR_WSWIZ_ece_point_step* step);
