// Shared helpers: point. Letting the user give a point through the host's
// point dialog, temporary markers with labels, highlighting a rule instance,
// the last object picked in a dialog selection, and the point-constructor
// options and frame that steps embed in their own dialogs.
#pragma once

#include "host/model.h"
#include "host/point.h"
#include "host/select.h"
#include "host/ui.h"

// Lets the user give a point, starting at `point` (shown with a marker), and
// writes the dialog's final position back into `point` whatever the
// response (-3 cancelled, -4 back, anything else accepted). A point the
// dialog made only for the pick is deleted; a picked existing point is kept.
// Returns the kept point's tag, or 0.
tag_t ZR_UTIL_pick_point_location(const char* prompt, double point[3], int* response);
// The same with associative output: the point the dialog made or picked is
// kept and its tag returned.
tag_t ZR_UTIL_pick_associative_point(const char* prompt, double point[3], int* response);

// Draws a marker at the point (work-part coordinates) and the text beside it.
void ZR_UTIL_display_point_label(double point[3], char* text);

// Adds the object of the rule instance of that name to the selection's
// selected objects and highlights them. A null or empty name does nothing;
// an instance that does not exist adds the null tag. A failing evaluation
// of the instance is raised with the selection untouched.
void ZR_UTIL_select_rule_instance(const char* name, SEL_selection_p selection);

// The object picked last in a dialog's selection item, 0 if none.
tag_t ZR_UTIL_ask_last_selected(MT_dialog_p dialog, int item);

// Fills point-constructor options for the point dialogs steps embed: the
// host's defaults, the work part as context and the fixed settings. Returns
// the work part.
tag_t ZR_UTIL_init_point_options(UI_POINT_options_s* options);

// Configures a point-constructor frame for a step's dialog: no reset frame,
// the dialog, base method 0, allowed point type 2, and the options.
void ZR_UTIL_init_point_frame(UI_POINT_frame_p frame, MT_dialog_p dialog, const UI_POINT_options_s* options);

// The result a step's dialog ends with when its point selection cannot
// start: the step then asks for the point in the host's point dialog and
// shows its page again.
constexpr int ZR_UTIL_POINT_DIALOG_RESULT = 888;

// Starts the frame's point selection in the step's dialog with the cue and
// the pick callback, when the page opens and again after each pick. When
// the host cannot start it, reports the host's failure, ends the dialog
// with ZR_UTIL_POINT_DIALOG_RESULT, so that the point dialog asks instead,
// and returns false.
bool ZR_UTIL_arm_point_selection(MT_dialog_p dialog, UI_POINT_frame_p frame, const char* cue,
                                 UI_POINT_pick_cb_f pick, void* client);
