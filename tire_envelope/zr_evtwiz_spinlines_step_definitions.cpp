// The "Spindle Lines Step": for the motion from spindle lines, the spindle
// in its design position, the end of it where the wheel centre lies, and
// the lines of the spindle in its articulated positions. The motion group
// writes them into the spindle file.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/display.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/point.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_spindle_file.h"
#include "tire_envelope/zr_evtwiz_steps.h"

// Accepts a point gesture when it is 3 or 24, or whenever `mode` is anything but 0 (kModeDesign).
// The point filter passes the dialog's current mode, so in mode 1 every gesture passes, while in
// mode 0 only those two do.
bool ZR_EVTWIZ_spinlines_gesture_taken(int mode, int gesture) { return gesture == 3 || gesture == 24 || mode != 0; }

namespace Corvane {

void ZR_EVTWIZ_spinlines_created_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_spinlines_destroyed_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
void ZR_EVTWIZ_spinlines_mode_cb(MT_dialog_p dialog, int item, void* client);
void ZR_EVTWIZ_spinlines_design_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_spinlines_lines_cb(MT_dialog_p dialog, void* client);
// A no-op selection callback. linesSelect compares its callback with this one to decide whether
// the curve filter is enabled.
void ZR_EVTWIZ_spinlines_none_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_spinlines_wheel_end_cb(UI_POINT_frame_s* frame, const double point[3], void* client);
int ZR_EVTWIZ_spinlines_point_filter(UI_POINT_frame_s* frame, int gesture, void* client);

// The record the spindle lines dialog and its callbacks share.
struct ZR_EVTWIZ_spindle_lines_context {
  // Compared in the mode callback so that choosing the current mode again does nothing. uiMain
  // sets -1 for a revisited or edited step and kModeDesign for a new one.
  int mode = -1;  // -1 none, 0 "Spindle Design", 1 "Wheel End", 2 "Spindle Lines"
  bool wheelEndShown = false;  // the wheel end is shown as a temporary marker
  int wheelEndLabel = 0;       // the temporary display's label it is drawn under; 0 none
  // The point the marker is drawn at. It is copied from the design line's chosen end when the
  // Wheel End mode opens, or from the picked point when that point matched an end.
  double wheelEnd[3] = {0, 0, 0};
  ZR_EVTWIZ_spinlines_step* step = nullptr;
  MT_dialog_p dialog = nullptr;
  KZUI_selection_s* selection = nullptr;
  // The point tool's state. uiMain sets its options and filter, the created callback binds it to
  // the dialog, and it is active only in the Wheel End mode.
  UI_POINT_frame_s frame;
};

namespace {

// Indexes into the items array handed to runStepDialog. kLinesMode is also the item looked up to
// grey out choices and to read the chosen mode.
enum { kLinesLabel = 0, kLinesSelection = 1, kLinesMode = 2, kLinesItems = 3 };
// Values of the radio box, in the order of its choices and of kLinesPrompts.
enum { kModeDesign, kModeWheelEnd, kModeLines };
const char* const kLinesPrompts[] = {"Select line for spindle axis", "Specify position of wheel center end",
                                     "Select articulated spindle lines"};

// Step-ready and wheel-end-defined flags of the open dialog.
bool linesReady = false;
// Set once a picked point matched a design end in this dialog. It lets the Wheel End mode show the
// stored end again even when the step has no status yet. It is reset by the created callback.
bool linesWheelEndDefined = false;
// One shared record whose address is the client of the selection and point callbacks. uiMain
// resets it at the start of each run.
ZR_EVTWIZ_spindle_lines_context linesContext;

// Asked anew on each call, so callers always work on the selection as the host holds it at that
// moment.
SEL_list_p linesList() { return SEL_ask_selected_objects(linesContext.selection); }

// Keeps the flag uiMain checks and the Next button's sensitivity in step.
void linesNext(bool on) {
  linesReady = on;
  WIZ_change_next_sensitivity(linesContext.dialog, on);
}

void linesWarn(const char* title, const char* line) {
  const char* lines[] = {line};
  mtWarningDialog(title, lines, 1);
}

// The previous insensitive set is always cleared first. With `on` false, Wheel End and Spindle
// Lines are greyed out. With `on` true, no choice is greyed.
void linesOffer(bool on) {
  std::vector<int>& off = mtAskItem(linesContext.dialog, kLinesMode)->insensitiveChoices;
  off.clear();
  if (!on) off = {kModeWheelEnd, kModeLines};
}

// An empty handle, or one the host cannot resolve, gives NULL_TAG, so callers skip objects that no
// longer resolve.
tag_t linesTagOf(const std::string& handle) {
  tag_t t = NULL_TAG;
  if (handle.empty() || ZR_ask_handle_tag(handle.c_str(), &t) != 0) return NULL_TAG;
  return t;
}

// Copies each host string into an owned std::string, then frees every string and the array. A null
// entry becomes an empty string, which linesTagOf turns into NULL_TAG.
std::vector<std::string> linesHandles(ZR_EVTWIZ_spinlines_step* step) {
  int count = 0;
  char** handles = nullptr;
  step->askSpinLinesHandle(&count, &handles);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(handles[i] ? handles[i] : "");
    SM_free(handles[i]);
  }
  SM_free(handles);
  return out;
}

// The const char* pointers point into `handles`, so they are valid only while that vector is
// unchanged during the call.
void linesSetHandles(ZR_EVTWIZ_spinlines_step* step, const std::vector<std::string>& handles) {
  std::vector<const char*> texts;
  for (const std::string& h : handles) texts.push_back(h.c_str());
  step->setSpinLinesHandle(static_cast<int>(texts.size()), texts.data());
}

// A null array or a non-positive count gives an empty vector. The host array is freed in every
// case.
std::vector<tag_t> linesTags(ZR_EVTWIZ_spinlines_step* step) {
  int count = 0;
  tag_t* tags = nullptr;
  step->askSpinLines(&count, &tags);
  std::vector<tag_t> out(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return out;
}

// Installs `options` and `callback` as selection defaults, with the shared context as client. With
// the no-op callback the filter count is 0, so the curve filter pair is not enabled.
void linesSelect(int options, SEL_select_cb_f callback) {
  SEL_set_defaults(linesContext.selection, options, 0, nullptr, callback, &linesContext);
  const SEL_filter_triple_s curves[] = {{3, 0, -1}, {9, 0, -1}};
  SEL_enable_filter_triples(linesContext.selection, callback == ZR_EVTWIZ_spinlines_none_cb ? 0 : 2, curves);
}

// Takes the temporary wheel-end point off the display.
void linesEraseWheelEnd() {
  // Label 0 means nothing is shown. Resetting to 0 keeps a second erase from deleting the label
  // again.
  if (linesContext.wheelEndLabel) DSS_TEMP_delete_label(linesContext.wheelEndLabel);
  linesContext.wheelEndLabel = 0;
}

// Shows the temporary wheel-end point, in place of the one shown before.
void linesShowWheelEnd() {
  // Erasing first keeps at most one marker on screen. When wheelEndShown is false, the label stays
  // 0.
  linesEraseWheelEnd();
  if (!linesContext.wheelEndShown) return;
  DSS_TEMP_open_label(&linesContext.wheelEndLabel);
  DSS_TEMP_display_marker(linesContext.wheelEnd, 1, nullptr);
  DSS_TEMP_close_label(linesContext.wheelEndLabel);
}

}  // namespace

// Appends without a duplicate check. The lines callback skips tags already held before it calls
// this.
void ZR_EVTWIZ_spinlines_step::addSpinLines(int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  std::vector<tag_t> held = linesTags(this);
  held.insert(held.end(), tags, tags + count);
  setSpinLines(static_cast<int>(held.size()), held.data());
}

// Removes every occurrence of each given tag and writes the rest with tessun::setTags, including
// when nothing remains.
void ZR_EVTWIZ_spinlines_step::removeSpinLines(int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  std::vector<tag_t> held = linesTags(this);
  held.erase(std::remove_if(held.begin(), held.end(), [&](tag_t t) { return std::find(tags, tags + count, t) != tags + count; }),
             held.end());
  tessun::setTags(this, SpinLinesAttId, static_cast<int>(held.size()), held.data());
}

// Appends in order. The lines callback adds tags and handles in the same order, which keeps index
// i of both lists on the same line.
void ZR_EVTWIZ_spinlines_step::addSpinLinesHandle(int count, const char* const* handles) {
  if (count <= 0 || !handles) return;
  std::vector<std::string> held = linesHandles(this);
  held.insert(held.end(), handles, handles + count);
  linesSetHandles(this, held);
}

// Removes every held handle equal to one given. Null entries in `handles` match nothing.
void ZR_EVTWIZ_spinlines_step::removeSpinLinesHandle(int count, const char* const* handles) {
  if (count <= 0 || !handles) return;
  std::vector<std::string> held = linesHandles(this);
  held.erase(std::remove_if(held.begin(), held.end(),
                            [&](const std::string& h) {
                              return std::any_of(handles, handles + count, [&](const char* g) { return g && h == g; });
                            }),
             held.end());
  linesSetHandles(this, held);
}

void ZR_EVTWIZ_spinlines_none_cb(MT_dialog_p, void*) {}

// The client is the shared context, so the mode current when a point is offered decides the
// answer.
int ZR_EVTWIZ_spinlines_point_filter(UI_POINT_frame_s*, int gesture, void* client) {
  return ZR_EVTWIZ_spinlines_gesture_taken(static_cast<ZR_EVTWIZ_spindle_lines_context*>(client)->mode, gesture) ? 1
                                                                                                                  : 0;
}

void ZR_EVTWIZ_spinlines_created_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_spinlines_step*>(client);
  linesContext.dialog = dialog;
  UI_POINT_set_dialog_data(&linesContext.frame, dialog);
  linesWheelEndDefined = false;
  // On a revisit or an edit, the stored design and line handles are resolved back to tags and
  // shown selected, and Next is on. No mode is chosen (ivalue -1), so picks are ignored until the
  // user picks a mode. Handles that no longer resolve are skipped.
  if (step->askStatus() || step->isAppEdit()) {
    SEL_free_list(linesList());
    char* design = nullptr;
    step->askSpindleDesignHandle(&design);
    if (tag_t t = linesTagOf(design ? design : "")) SEL_add_tag_to_list(linesList(), t);
    SM_free(design);
    for (const std::string& h : linesHandles(step))
      if (tag_t t = linesTagOf(h)) SEL_add_tag_to_list(linesList(), t);
    SEL_highlight_list(linesList());
    linesNext(true);
    mtAskItem(dialog, kLinesMode)->ivalue = -1;
    mtPromptArea("Select line for spindle axis; Specify position of wheel center end; Select articulated spindle lines");
  } else {
    // A new step starts in Spindle Design mode (set by uiMain), with the other two modes greyed
    // out until a design line is accepted.
    linesNext(false);
    linesOffer(false);
    mtPromptArea("Select line for spindle axis");
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
}

void ZR_EVTWIZ_spinlines_mode_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_spinlines_step*>(client);
  const int mode = mtAskItem(dialog, item)->ivalue;
  // Re-choosing the current mode returns early, so the selection and the point tool are not reset.
  if (mode == linesContext.mode) return;
  // Tears down the previous mode before setting up the new one. It unhighlights, stops the point
  // tool and installs the no-op callback with the filter off, so nothing picked in between reaches
  // the old mode's callback.
  SEL_unhighlight_list(linesList());
  UI_POINT_deactivate_selection(&linesContext.frame);
  linesContext.mode = mode;
  linesSelect(164, ZR_EVTWIZ_spinlines_none_cb);
  // A mode of -1 or out of range gets no prompt.
  if (mode >= kModeDesign && mode <= kModeLines) mtPromptArea(kLinesPrompts[mode]);
  // The wheel end is shown only while it is being given.
  linesEraseWheelEnd();
  linesContext.wheelEndShown = false;
  tag_t design = step->askSpindleDesign();
  if (mode == kModeDesign) {
    linesSelect(132, ZR_EVTWIZ_spinlines_design_cb);
    SEL_free_list(linesList());
    if (design) SEL_add_tag_to_list(linesList(), design);
    SEL_highlight_list(linesList());
  } else if (mode == kModeWheelEnd && design) {
    // The stored end is shown only once one is known, either from an earlier run (askStatus) or
    // from a point matched in this dialog. askWheelEnd 1 takes the curve's end point; any other
    // value takes its start point.
    if (step->askStatus() || linesWheelEndDefined) {
      double start[3], end[3];
      ZR_EVTWIZ_ask_curve_ends(design, start, end);
      const double* at = step->askWheelEnd() == 1 ? end : start;
      std::copy(at, at + 3, linesContext.wheelEnd);
      linesContext.wheelEndShown = true;
      linesShowWheelEnd();
    }
    // The design line stays highlighted while the wheel end is being given. The wheel end callback
    // unhighlights it once a matching end is picked.
    DSS_HILT_highlight_object(design);
    if (int rc = UI_POINT_activate_selection(&linesContext.frame, "Define wheel end point",
                                             ZR_EVTWIZ_spinlines_wheel_end_cb, &linesContext))
      ERROR_raise(rc);
  } else if (mode == kModeLines) {
    // Leaving for Spindle Lines drops the highlight the Wheel End mode put on the design line.
    if (design) DSS_HILT_unhighlight_object(design);
    linesSelect(164, ZR_EVTWIZ_spinlines_lines_cb);
    // The selection is rebuilt from the step's held lines, so it shows exactly the lines that will
    // be written.
    SEL_free_list(linesList());
    for (tag_t t : linesTags(step)) SEL_add_tag_to_list(linesList(), t);
    SEL_highlight_list(linesList());
  }
}

void ZR_EVTWIZ_spinlines_design_cb(MT_dialog_p, void* client) {
  ZR_EVTWIZ_spinlines_step* step = static_cast<ZR_EVTWIZ_spindle_lines_context*>(client)->step;
  const SEL_selected_object_s* last = SEL_find_tail_of_list(linesList());
  // A non-occurrence is mapped to its first occurrence in the displayed part. If it has none, it
  // is kept as it is.
  const tag_t object = last ? ZR_EVTWIZ_first_occurrence(last->tag) : NULL_TAG;
  // Only the object picked last counts.
  SEL_free_list(linesList());
  // With nothing selected, the later modes are greyed out and Next goes off. The stored design is
  // left as it was.
  if (object == NULL_TAG) {
    linesOffer(false);
    linesNext(false);
    return;
  }
  SEL_add_tag_to_list(linesList(), object);
  if (!ZR_EVTWIZ_is_line_or_spline(object)) {
    linesWarn("Spindle in Design Location", "Error: Spindle is not line or spline type.");
    linesNext(false);
    SEL_free_list(linesList());
  } else if (ZR_EVTWIZ_spindle_crosses_xz(object)) {
    step->setSpindleDesign(object);
    step->setSpindleDesignHandle(ZR_EVTWIZ_handle_of(object).c_str());
    linesOffer(true);
  } else {
    SEL_free_list(linesList());
    linesWarn("Spindle in Design Location", "Error: spindle vector is parallel to XZ plane.");
    linesNext(false);
  }
}

void ZR_EVTWIZ_spinlines_wheel_end_cb(UI_POINT_frame_s*, const double point[3], void* client) {
  ZR_EVTWIZ_spinlines_step* step = static_cast<ZR_EVTWIZ_spindle_lines_context*>(client)->step;
  const tag_t design = step->askSpindleDesign();
  double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
  if (design) ZR_EVTWIZ_ask_curve_ends(design, start, end);
  // A point matches an end only when every coordinate differs by less than 1e-10, so the pick must
  // land exactly on the end. For example, a point 0.001 off gives the error.
  auto near = [point](const double* p) {
    return std::fabs(p[0] - point[0]) < 1e-10 && std::fabs(p[1] - point[1]) < 1e-10 && std::fabs(p[2] - point[2]) < 1e-10;
  };
  if (design && (near(start) || near(end))) {
    // The start is tested first, so 0 marks the start and 1 the end, which is how the mode
    // callback reads askWheelEnd. When both ends coincide, 0 wins.
    step->setWheelEnd(near(start) ? 0 : 1);
    linesNext(true);
    linesWheelEndDefined = true;
    DSS_HILT_unhighlight_object(design);
    std::copy(point, point + 3, linesContext.wheelEnd);
    linesContext.wheelEndShown = true;
  } else {
    linesWarn("Wheel End Point", "Error: Wheel end point is not end point on spindle.");
    // A failed pick leaves the previous marker and the stored wheel end unchanged.
    linesNext(false);
  }
  linesShowWheelEnd();
  // The point tool is reactivated after every pick, matching or not, so the user can pick again
  // without changing mode.
  if (int rc = UI_POINT_activate_selection(&linesContext.frame, "Specify position of wheel center end",
                                           ZR_EVTWIZ_spinlines_wheel_end_cb, &linesContext))
    ERROR_raise(rc);
}

void ZR_EVTWIZ_spinlines_lines_cb(MT_dialog_p, void* client) {
  ZR_EVTWIZ_spinlines_step* step = static_cast<ZR_EVTWIZ_spindle_lines_context*>(client)->step;
  const SEL_list_p deselected = SEL_ask_deselected_objects(linesContext.selection);
  for (const SEL_selected_object_s& e : deselected->entries) {
    const tag_t t = e.tag;
    // Re-read for each deselected tag, because the previous iteration may already have changed
    // both lists.
    const std::vector<tag_t> held = linesTags(step);
    const std::vector<std::string> handles = linesHandles(step);
    // The handle at the same index as the deselected tag is removed by value, so every held handle
    // equal to it goes.
    for (std::size_t i = 0; i < held.size(); ++i)
      if (held[i] == t && i < handles.size()) {
        const char* h = handles[i].c_str();
        step->removeSpinLinesHandle(1, &h);
      }
    step->removeSpinLines(1, &t);
    SEL_find_and_remove_from_list(linesList(), t);
  }
  // A snapshot taken after the removals. A selected tag already held is skipped, so reselecting
  // adds no duplicates.
  const std::vector<tag_t> held = linesTags(step);
  std::vector<tag_t> taken;
  std::vector<std::string> takenHandles;
  std::vector<tag_t> refused;
  for (const SEL_selected_object_s& e : linesList()->entries) {
    if (std::find(held.begin(), held.end(), e.tag) != held.end()) continue;
    // A new pick must be a line or spline that is not parallel to the vehicle XZ plane. The rest
    // are collected and then taken off the selection.
    if (ZR_EVTWIZ_is_line_or_spline(e.tag) && ZR_EVTWIZ_spindle_crosses_xz(e.tag)) {
      taken.push_back(e.tag);
      takenHandles.push_back(ZR_EVTWIZ_handle_of(e.tag));
    } else {
      refused.push_back(e.tag);
    }
  }
  // One warning dialog per refused line; for example, three refused picks give three dialogs.
  for (tag_t t : refused) {
    linesWarn("Spindle Lines in Articulated Location",
              "Warning: There are spindle vectors that are parallel to XZ plane in articulated location.");
    SEL_find_and_remove_from_list(linesList(), t);
  }
  if (!taken.empty()) {
    std::vector<const char*> texts;
    for (const std::string& h : takenHandles) texts.push_back(h.c_str());
    // Tags and handles are appended in the same order. `texts` points into takenHandles, which
    // outlives both calls.
    step->addSpinLines(static_cast<int>(taken.size()), taken.data());
    step->addSpinLinesHandle(static_cast<int>(texts.size()), texts.data());
  }
  SEL_highlight_list(linesList());
}

void ZR_EVTWIZ_spinlines_destroyed_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_spinlines_step*>(client);
  SEL_free_list(linesList());
  step->askGroup()->setReadyForApply(true);
  // Drops the highlight in case the dialog closed while the Wheel End mode held it, and stops the
  // point tool.
  if (tag_t design = step->askSpindleDesign()) DSS_HILT_unhighlight_object(design);
  UI_POINT_deactivate_selection(&linesContext.frame);
}

int ZR_EVTWIZ_spinlines_step::uiMain() {
  // Resetting the shared context drops the previous run's mode, marker state and pointers before
  // the callbacks can use them.
  linesContext = ZR_EVTWIZ_spindle_lines_context();
  linesContext.step = this;
  linesContext.selection = ZR_EVTWIZ_ask_selection();
  SEL_free_list(SEL_ask_selected_objects(linesContext.selection));
  // A revisited or edited step opens with no mode and picks ignored. A new step opens in Spindle
  // Design mode with its callback.
  if (askStatus() || isAppEdit()) {
    linesContext.mode = -1;
    linesSelect(164, ZR_EVTWIZ_spinlines_none_cb);
  } else {
    linesContext.mode = kModeDesign;
    linesSelect(132, ZR_EVTWIZ_spinlines_design_cb);
  }
  // The point tool: a toolbar for the work part, inactive until the wheel
  // end is asked for.
  UI_POINT_options_s* pointOptions = UI_POINT_ask_options_ptr(&linesContext.frame);
  UI_POINT_init_options(pointOptions);
  pointOptions->contextPart = CONTEXT_ask_work_part();
  // The filter is given the shared context, so its answer follows the mode as it changes.
  UI_POINT_set_filter(&linesContext.frame, ZR_EVTWIZ_spinlines_point_filter, &linesContext);
  UI_POINT_show_toolbar(&linesContext.frame);
  MT_item_s items[kLinesItems];
  tessun::setLabel(items[kLinesLabel],
                   "Please select a line representing the centerline of the spindle located in design position, the "
                   "end point of the centerline where the tire is located, and a series of lines that represent the "
                   "spindle in its articulated positions.");
  tessun::setSelection(items[kLinesSelection]);
  items[kLinesSelection].selection = linesContext.selection;
  tessun::setChoice(items[kLinesMode], MT_RADIO_BOX, "Select spindle lines",
                    {"Spindle Design", "Wheel End", "Spindle Lines"}, linesContext.mode);
  items[kLinesMode].choicePictures = {"spindle_axis.bmp", "wheel_end.bmp", "spindle_lines.bmp"};
  items[kLinesMode].valueChanged = ZR_EVTWIZ_spinlines_mode_cb;
  items[kLinesMode].valueClient = this;
  int result = 0;
  {
    // Pushes the default selection scope for the dialog's life. The destructor pops it, also when
    // runStepDialog raises.
    struct Scope {
      Scope() { SEL_push_default_scope(); }
      ~Scope() { SEL_pop_default_scope(); }
    } scope;
    result = tessun::runStepDialog(this, isAppEdit(), items, kLinesItems, ZR_EVTWIZ_spinlines_created_cb,
                                   ZR_EVTWIZ_spinlines_destroyed_cb, this);
  }
  // Next with the ready flag off is turned into 0, so the wizard stays on the step. Other results
  // pass through.
  return result == MT_NEXT && !linesReady ? 0 : result;
}

}  // namespace Corvane
