// The "Spindle Axis Step": the line or spline a mechanism articulates as the
// wheel spindle, for a scenario motion model, picked with the motion
// group's scenario open. It is refused when it runs
// parallel to the vehicle's XZ plane, and, in a part with one mechanism,
// when it belongs to none of that mechanism's links.
#include <cmath>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_scenario.h"
#include "tire_envelope/zr_evtwiz_spindle_file.h"
#include "tire_envelope/zr_evtwiz_steps.h"

bool ZR_EVTWIZ_spindle_crosses_xz(tag_t curve) {
  double start[3], end[3];
  ZR_EVTWIZ_ask_curve_ends(curve, start, end);
  int type = 0;
  double origin[3], matrix[9], a[3], b[3];
  ZR_EVTWIZ_ask_vehicle_csys(&type, origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, start, a);
  ZR_map_point_abs2csys(origin, matrix, end, b);
  return std::fabs(a[1] - b[1]) > 1e-10;
}

std::string ZR_EVTWIZ_handle_of(tag_t object) {
  char* handle = nullptr;
  if (int rc = ZR_ask_tag_handle(object, &handle)) ERROR_raise(rc);
  std::string out = handle ? handle : "";
  SM_free(handle);
  return out;
}

tag_t ZR_EVTWIZ_first_occurrence(tag_t object) {
  if (object == NULL_TAG || OCC_is_occurrence(object)) return object;
  int count = 0;
  tag_t* occurrences = nullptr;
  if (int rc = OCC_ask_occs_of_entity_in_part(CONTEXT_ask_displayed_part(), object, &count, &occurrences))
    ERROR_raise(rc);
  const tag_t first = count > 0 && occurrences ? occurrences[0] : object;
  SM_free(occurrences);
  return first;
}

namespace Corvane {

void ZR_EVTWIZ_spindle_step_created_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_spindle_step_destroyed_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
void ZR_EVTWIZ_spindle_step_selected_cb(MT_dialog_p dialog, void* client);

namespace {

enum { kAxisLabel = 2, kAxisSelection = 3, kAxisItems = 4 };

// Whether a spindle axis is held: Next goes on only then.
bool axisReady = false;

SEL_list_p axisList() { return SEL_ask_selected_objects(ZR_EVTWIZ_ask_selection()); }

void axisReadyFor(MT_dialog_p dialog, bool ready) {
  axisReady = ready;
  WIZ_change_next_sensitivity(dialog, ready);
}

void axisRefuse(MT_dialog_p dialog, ZR_EVTWIZ_spindle_step* step) {
  axisReadyFor(dialog, false);
  step->setSpindle(NULL_TAG);
  SEL_free_list(axisList());
}

// Whether the axis may be articulated: with exactly one mechanism in the
// work part it must belong to one of its links.
bool axisOnALink(tag_t object) {
  int count = 0;
  tag_t* mechanisms = nullptr;
  if (int rc = HK_ZR_MOTION_ask_mechanisms(CONTEXT_ask_work_part(), &count, &mechanisms)) ERROR_raise(rc);
  const tag_t only = count == 1 ? mechanisms[0] : NULL_TAG;
  SM_free(mechanisms);
  if (only == NULL_TAG) return true;
  int isLink = 0;
  if (int rc = HK_ZR_MOTION_is_link_object(only, object, &isLink)) ERROR_raise(rc);
  return isLink != 0;
}

void axisShowPart(tag_t part) {
  if (int rc = HK_PART_set_display_part(part)) ERROR_raise(rc);
}

// The motion the axis is picked in. For a new study part the work part's
// scenarios are looked for, and without one the master part is shown. The
// motion group's scenario is then opened and its simulation initialised,
// unless the work part is its part already: with the master part loaded
// it is opened from the master part, otherwise only when it exists.
void axisPrepareMotion(ZR_EVTWIZ_spindle_step* step) {
  WIZARD_app* app = step->askApp();
  auto* study = dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1));
  if (study && study->askPartOption() == 1 && ZR_EVTWIZ_locate_work_scenarios(nullptr) == 0) {
    if (const tag_t master = ZR_EVTWIZ_loaded_master_part(app)) axisShowPart(master);
  }
  auto* group = dynamic_cast<ZR_EVTWIZ_motion_group*>(step->askGroup());
  if (!group || ZR_EVTWIZ_work_is_motion_part()) return;
  const std::string name = ZR_EVTWIZ_group_scenario_name(group);
  if (const tag_t master = ZR_EVTWIZ_loaded_master_part(app)) {
    axisShowPart(master);
    ZR_EVTWIZ_open_scenario(name);
  } else if (ZR_EVTWIZ_scenario_exists(name)) {
    ZR_EVTWIZ_open_scenario(name);
  }
}

}  // namespace

void ZR_EVTWIZ_spindle_step_created_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_spindle_step*>(client);
  axisPrepareMotion(step);
  SEL_free_list(axisList());
  tag_t axis = NULL_TAG;
  if (step->askStatus()) {
    char* handle = nullptr;
    step->askSpindleHandle(&handle);
    if (handle && *handle && ZR_ask_handle_tag(handle, &axis) != 0) axis = NULL_TAG;
    SM_free(handle);
  }
  if (axis != NULL_TAG) {
    SEL_add_tag_to_list(axisList(), axis);
    SEL_highlight_list(axisList());
  }
  axisReadyFor(dialog, axis != NULL_TAG);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Select line for spindle axis");
}

void ZR_EVTWIZ_spindle_step_selected_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_spindle_step*>(client);
  axisReadyFor(dialog, true);
  const SEL_selected_object_s* last = SEL_find_tail_of_list(axisList());
  if (!last) return;
  const tag_t object = ZR_EVTWIZ_first_occurrence(last->tag);
  if (!ZR_EVTWIZ_spindle_crosses_xz(object)) {
    const char* lines[] = {"Error: Spindle vector is parallel to XZ plane"};
    mtWarningDialog("Spindle Vector", lines, 1);
    axisRefuse(dialog, step);
  } else if (!axisOnALink(object)) {
    const char* lines[] = {" Spindle Axis:", "The selected spindle axis doesn't belong to a link.",
                           "Please re-select the spindle axis."};
    mtErrorDialog("Input Validation", lines, 3);
    axisRefuse(dialog, step);
  } else {
    step->setSpindle(object);
    step->setSpindleHandle(ZR_EVTWIZ_handle_of(object).c_str());
    SEL_free_list(axisList());
    SEL_add_tag_to_list(axisList(), object);
  }
  SEL_highlight_list(axisList());
}

void ZR_EVTWIZ_spindle_step_destroyed_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_spindle_step*>(client);
  SEL_free_list(axisList());
  step->askGroup()->setReadyForApply(true);
}

int ZR_EVTWIZ_spindle_step::uiMain() {
  KZUI_selection_s* selection = ZR_EVTWIZ_ask_selection();
  SEL_free_list(SEL_ask_selected_objects(selection));
  SEL_set_defaults(selection, 4, 0, nullptr, ZR_EVTWIZ_spindle_step_selected_cb, this);
  const SEL_filter_triple_s curves[] = {{3, 0, -1}, {9, 0, -1}};
  SEL_enable_filter_triples(selection, 2, curves);
  MT_item_s items[kAxisItems];
  drawIntroArea(items, 0);
  tessun::setLabel(items[kAxisLabel], "Select the spindle axis that is being articulated.");
  tessun::setSelection(items[kAxisSelection]);
  items[kAxisSelection].selection = selection;
  int result = 0;
  {
    struct Scope {
      Scope() { SEL_push_default_scope(); }
      ~Scope() { SEL_pop_default_scope(); }
    } scope;
    result = tessun::runStepDialog(this, isAppEdit(), items, kAxisItems, ZR_EVTWIZ_spindle_step_created_cb,
                                   ZR_EVTWIZ_spindle_step_destroyed_cb, this);
  }
  return result == MT_NEXT && !axisReady ? 0 : result;
}

}  // namespace Corvane
