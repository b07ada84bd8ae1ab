// Shared helpers: point picking through the host's point dialog, temporary
// markers, rule-instance highlighting and point-constructor set-up.
#include "foundation/zrint_util_point.h"

#include <cstdio>

#include "host/display.h"
#include "host/error.h"
#include "host/part.h"
#include "host/rules.h"

namespace {

constexpr int kStartMarker = DSS_MARKER_CIRCLE;
constexpr int kLabelMarker = DSS_MARKER_CROSS;
constexpr double kLabelTextHeight = 0.125;  // in the part's units

const DSS_view_spec_s kAllViews = {0, -1};

void drawMarker(const double workPoint[3], int kind) {
  double absolute[3];
  CONTEXT_adjust_point(workPoint, CONTEXT_WORK_PART, CONTEXT_ABSOLUTE, absolute);
  DSS_TEMP_display_marker(absolute, kind, &kAllViews);
}

// The settings every embedded and associative point dialog shares.
void setAssociativeOptions(UI_POINT_options_s* o) {
  o->associative = 1;
  o->showMethodList = 1;
  o->allowInferred = 1;
  o->snapLevel = 2;
  o->inferredOnly = 0;
}

// Draws the start marker inside a temporary label so that it can be removed once the dialog
// returns, runs the point dialog, copies its final position back into point whatever the response,
// and redraws the marker there; a pick that is not associative keeps its tag only when it is null
// or alive.
tag_t pickPoint(const char* prompt, double point[3], int* response, bool associative) {
  int label = 0;
  // Everything drawn until the label closes belongs to it, so DSS_TEMP_delete_label below removes
  // just this start marker.
  DSS_TEMP_open_label(&label);
  drawMarker(point, kStartMarker);
  DSS_TEMP_close_label(label);

  UI_POINT_options_s options;
  UI_POINT_init_options(&options);
  // The prompt goes in as "%s" text, cut to the buffer's size, and a null prompt becomes an empty
  // one.
  std::snprintf(options.prompt, sizeof options.prompt, "%s", prompt ? prompt : "");
  options.contextPart = CONTEXT_ask_work_part();
  for (int i = 0; i < 3; ++i) options.start[i] = point[i];
  options.previewOnly = 0;
  options.selectExisting = 1;
  options.offsetEnabled = 0;
  if (associative) setAssociativeOptions(&options);

  double finalPoint[3];
  tag_t picked = UI_POINT_construct(&options, finalPoint, response);
  // Written back for every response, cancel and back included, so callers must test response
  // before using the position.
  for (int i = 0; i < 3; ++i) point[i] = finalPoint[i];

  DSS_TEMP_delete_label(label);
  // Drawn outside any label, so this marker at the final point outlasts the call.
  drawMarker(point, kStartMarker);

  // An associative pick, a null tag or a point that RM_ask_alive_state reports keeps its tag;
  // anything else is deleted.
  if (associative || picked == NULL_TAG || RM_ask_alive_state(picked)) return picked;
  // A point the dialog made only to answer the pick: remove it again.
  if (int rc = UPDATE_log_entity_to_delete(picked)) ERROR_raise(rc);
  // Deletes the logged point without an update; a failure of either step is raised.
  if (int rc = UPDATE_do_delete_no_update()) ERROR_raise(rc);
  return NULL_TAG;
}

}  // namespace

tag_t ZR_UTIL_pick_point_location(const char* prompt, double point[3], int* response) {
  return pickPoint(prompt, point, response, false);
}

tag_t ZR_UTIL_pick_associative_point(const char* prompt, double point[3], int* response) {
  return pickPoint(prompt, point, response, true);
}

// The point is converted from work-part to absolute coordinates, and the marker and the text share
// that position.
void ZR_UTIL_display_point_label(double point[3], char* text) {
  double absolute[3];
  CONTEXT_adjust_point(point, CONTEXT_WORK_PART, CONTEXT_ABSOLUTE, absolute);
  DSS_TEMP_display_marker(absolute, kLabelMarker, &kAllViews);
  DSS_TEMP_display_text(absolute, text, kLabelTextHeight, &kAllViews);
}

void ZR_UTIL_select_rule_instance(const char* name, SEL_selection_p selection) {
  if (!name || !*name) return;
  char path[160];
  // The instance path is "root:<name>:", cut to the buffer for very long names.
  std::snprintf(path, sizeof path, "root:%s:", name);
  tag_t object = NULL_TAG;
  // A missing instance answers 0 with the null tag; a failing evaluation is
  // raised before the selection is touched.
  if (int rc = ZR_RL_ask_object(path, &object)) ERROR_raise(rc);
  SEL_list_p list = SEL_ask_selected_objects(selection);
  SEL_add_tag_to_list(list, object);
  SEL_highlight_list(list);
}

tag_t ZR_UTIL_ask_last_selected(MT_dialog_p dialog, int item) {
  SEL_list_p list = SEL_ask_selected_objects(MT_ask_selection_ptr(dialog, item));
  // A missing list or an empty selection gives NULL_TAG; otherwise the last entry's tag is
  // returned.
  if (!list || list->entries.empty()) return NULL_TAG;
  return list->entries.back().tag;
}

tag_t ZR_UTIL_init_point_options(UI_POINT_options_s* options) {
  // The host's defaults go in first, and the fixed settings below then overwrite them.
  UI_POINT_init_options(options);
  tag_t workPart = CONTEXT_ask_work_part();
  options->contextPart = workPart;
  setAssociativeOptions(options);
  options->selectExisting = 1;
  options->offsetEnabled = 0;
  return workPart;
}

void ZR_UTIL_init_point_frame(UI_POINT_frame_p frame, MT_dialog_p dialog, const UI_POINT_options_s* options) {
  UI_POINT_set_reset_frame(frame, false);
  UI_POINT_set_dialog_data(frame, dialog);
  UI_POINT_set_method(frame, 0);
  UI_POINT_set_point_type(frame, 2);
  *UI_POINT_ask_options_ptr(frame) = *options;
}

bool ZR_UTIL_arm_point_selection(MT_dialog_p dialog, UI_POINT_frame_p frame, const char* cue,
                                 UI_POINT_pick_cb_f pick, void* client) {
  const int rc = UI_POINT_activate_selection(frame, cue, pick, client);
  if (rc == 0) return true;
  // The user learns why the point dialog asks instead.
  Corvane::Error::Exception(rc).report("zrint_util_point", __LINE__);
  // The caller's event loop ends with this result and can fall back to the point dialog.
  mtEndEventLoop(dialog, ZR_UTIL_POINT_DIALOG_RESULT);
  return false;
}
