// The reflection data wizard's selecting steps: the target faces and planes
// (with the glass's index of refraction and thickness, and the thickness
// direction the first target gives, shown as a cone arrow and reversible)
// and the data to reflect. Both share the wizard's selection record; what
// the user changed becomes a smart collector when the dialog closes.
#include <algorithm>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/display.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/face.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "mirrors/zr_rdwiz_app.h"
#include "mirrors/zr_rdwiz_defaults.h"

namespace {

using namespace Corvane;

// Entity type values compared with the result of RM_ask_entity_type_and_subtype. They are also
// used in the face step's filter triples.
constexpr int kPlaneType = 46;
constexpr int kSolidType = 70;
constexpr int kDatumPlaneType = 197;

// What a selecting step keeps while its dialog is open: the collector data
// and whether the user selected or deselected anything.
struct SelectState {
  // Passed to ZR_UTIL_enable_collectors when the dialog opens and to ZR_UTIL_disable_collectors
  // when it closes.
  UI_SC_data_s collectors{};
  // Sticky. A select event sets it and only the construct callback clears it. closeSelection reads
  // it to decide whether to store a new collector.
  bool changed = false;
};
// Kept at file scope so that the construct, select and destroy callbacks of one dialog all see the
// same record.
SelectState faceState;
SelectState dataState;

// Returns both records to their defaults and is registered through kSelectReset.
void resetStates() {
  faceState = SelectState();
  dataState = SelectState();
}
const tessun::LibraryStateReset kSelectReset(resetStates);

// Every selection call in this file goes through the wizard's single shared selection record.
SEL_selection_p selection() { return ZR_RDWIZ_ask_selection(); }
SEL_list_p sharedList() { return SEL_ask_selected_objects(selection()); }

// Copies a host array into a vector after first wrapping it in its holder. A null array, or a
// count of 0 or less, gives an empty vector.
std::vector<tag_t> take(int count, tag_t* tags) {
  tessun::HostArray<tag_t> held(tags);
  return std::vector<tag_t>(tags, tags + (tags && count > 0 ? count : 0));
}

// The stored list with the user's last selection event: the objects now
// selected that it does not hold are appended, the deselected ones leave.
// `changed` tells whether the event selected or deselected anything.
std::vector<tag_t> updated(std::vector<tag_t> objects, bool* changed) {
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(selection(), &numSelected, &selected, &numDeselected, &deselected);
  const std::vector<tag_t> in = take(numSelected, selected), out = take(numDeselected, deselected);
  // Tags already present are not added again, so there are no duplicates and the earlier order is
  // kept. Example: stored {A,B}, and the event selects B and C and deselects A, giving {B,C}.
  for (tag_t t : in)
    if (std::find(objects.begin(), objects.end(), t) == objects.end()) objects.push_back(t);
  // erase-remove drops every copy of a deselected tag.
  for (tag_t t : out) objects.erase(std::remove(objects.begin(), objects.end(), t), objects.end());
  *changed = !in.empty() || !out.empty();
  return objects;
}

// The selection list from the collector when one is stored, else the list;
// nothing another dialog left in the shared list stays in it.
void loadList(tag_t collector, std::vector<tag_t> objects) {
  // The list is emptied before loading, so it holds only this step's objects.
  SEL_free_list(sharedList());
  tag_t loaded = NULL_TAG;
  // A stored collector takes precedence over the object list.
  if (collector != NULL_TAG)
    ZR_UTIL_load_selection_list(sharedList(), 1, &collector, &loaded);
  else
    ZR_UTIL_load_selection_list(sharedList(), static_cast<int>(objects.size()), objects.data(), &loaded);
}

// What both steps do as their dialog closes: a changed selection becomes
// the stored collector (0 when not all objects lie in the work part), the
// collectors go off and the shared list is emptied.
tag_t closeSelection(SelectState* state, std::vector<tag_t> objects, tag_t collector) {
  // When nothing changed, the collector passed in is returned as it was.
  if (state->changed) {
    tag_t made = NULL_TAG;
    ZR_UTIL_store_selection_list(sharedList(), static_cast<int>(objects.size()),
                                 objects.empty() ? nullptr : objects.data(), collector, &made);
    collector = made;
  }
  // The collectors are switched off before the shared list is freed.
  ZR_UTIL_disable_collectors(&state->collectors.kind, selection());
  SEL_free_list(sharedList());
  return collector;
}

// ---- target faces ---------------------------------------------------------------

enum {
  // Item indices into the items array, with kFaceItems as its size. The callbacks address
  // kReverse, kIndex and kThickness by these values, so the order must match the items set in
  // uiMain.
  kFaceIntro = 0,
  kFaceSelection,
  kFaceSeparator,
  kFaceText,
  kReverse,
  kIndex,
  kThickness,
  kFaceBitmap,
  kFaceHint,
  kFaceItems
};

ZR_RDWIZ_face_group* faceGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_RDWIZ_face_group*>(step->askGroup());
}
std::vector<tag_t> targetsOf(ZR_RDWIZ_face_group* group) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askFaceObjs(&count, &tags);
  return take(count, tags);
}

// A plane must lie in the work part; every other object is accepted.
int ZR_RDWIZ_target_filter(tag_t object, int, void*) {
  // Returns 1 to accept the object and 0 to reject it. A failed type query raises.
  int type = 0, subtype = 0;
  if (int rc = RM_ask_entity_type_and_subtype(object, &type, &subtype)) ERROR_raise(rc);
  // Any type other than kPlaneType is accepted without a work-part check.
  if (type != kPlaneType) return 1;
  return ZRINT_objs_is_in_work_part(1, &object, false) ? 1 : 0;
}

void showArrow(const double point[3], const double direction[3]) { SMDF_display_labeled_conehead(point, direction, nullptr); }

// The thickness direction from the first target: a plane's origin and
// normal, a face's point nearest the pick and its normal there, anything
// else the origin and (1, 1, 1).
void directionOf(tag_t first, double point[3], double direction[3]) {
  int type = 0, subtype = 0;
  if (int rc = RM_ask_entity_type_and_subtype(first, &type, &subtype)) ERROR_raise(rc);
  if (type == kPlaneType || type == kDatumPlaneType) {
    if (int rc = ES_ask_plane_data(first, point, direction)) ERROR_raise(rc);
    return;
  }
  // The pick position is projected onto the face to get its parameters. The point and normal are
  // then taken at those parameters.
  if (type == kSolidType) {
    double at[3], parm[2], nearest[3];
    SEL_ask_pick_position(selection(), at);
    if (int rc = MODL_ask_face_parm(first, at, parm, nearest)) ERROR_raise(rc);
    if (int rc = MODL_ask_face_props(first, parm, point, direction)) ERROR_raise(rc);
    return;
  }
  // Fallback for any other type: the origin and (1,1,1), which is not unit length.
  for (int k = 0; k < 3; ++k) {
    point[k] = 0.0;
    direction[k] = 1.0;
  }
}

// Runs on each selection event. It merges the event into the stored targets, updates Next and
// Reverse, stores the list and redraws the thickness arrow.
int ZR_RDWIZ_target_selected(MT_dialog_p dialog, ZR_WIZ_design_step* step) {
  ZR_RDWIZ_face_group* group = faceGroupOf(step);
  bool changed = false;
  std::vector<tag_t> targets = updated(targetsOf(group), &changed);
  // Next and Reverse are enabled only while at least one target exists.
  WIZ_change_next_sensitivity(dialog, !targets.empty());
  mtChangeItemSensitivity(dialog, kReverse, !targets.empty());
  group->setFaceObjs(static_cast<int>(targets.size()), targets.empty() ? nullptr : targets.data());
  SEL_highlight_list(sharedList());
  // Only sets the flag, so a later event with no change cannot clear it.
  if (changed) faceState.changed = true;
  // With no targets no arrow is drawn, and the stored face direction is left as it was.
  if (targets.empty()) {
    DISP_refresh();
    return 0;
  }
  double point[3], direction[3];
  // Only the first target decides the direction. Each event recomputes it, so a direction reversed
  // earlier is replaced.
  directionOf(targets.front(), point, direction);
  showArrow(point, direction);
  group->setFaceDir(point, direction);
  return 0;
}

// Adapts the selection callback signature. The return value is dropped.
void ZR_RDWIZ_target_select_cb(MT_dialog_p dialog, void* client) {
  ZR_RDWIZ_target_selected(dialog, static_cast<ZR_WIZ_design_step*>(client));
}

// Negates the stored direction and redraws the arrow with it. Example: (0,0,1) becomes (0,0,-1).
// Pressing twice restores the original.
void ZR_RDWIZ_reverse_cb(MT_dialog_p, int, void* client) {
  ZR_RDWIZ_face_group* group = faceGroupOf(static_cast<ZR_WIZ_design_step*>(client));
  double point[3] = {0.0, 0.0, 0.0}, direction[3] = {0.0, 0.0, 0.0};
  group->askFaceDir(point, direction);
  for (double& d : direction) d = -d;
  DISP_refresh();
  showArrow(point, direction);
  group->setFaceDir(point, direction);
}

void ZR_RDWIZ_face_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_RDWIZ_face_group* group = faceGroupOf(step);
  // Each opening starts unchanged, so revisiting a step does not rebuild its collector unless the
  // user selects or deselects again.
  faceState.changed = false;
  SEL_free_list(sharedList());
  ZR_UTIL_init_collector_data_b(&faceState.collectors);
  // Installs the plane filter on the collectors, with the step as client.
  faceState.collectors.filter = ZR_RDWIZ_target_filter;
  faceState.collectors.filterClient = step;
  DISP_refresh();
  // References into the dialog's real fields. Both branches below overwrite the 1.5 and 5.0 set in
  // uiMain.
  auto& index = tessun::dialogItem(dialog, kIndex);
  auto& thickness = tessun::dialogItem(dialog, kThickness);
  // A step already done restores the stored targets, arrow and parameters. Otherwise the fields
  // take the wizard's default values.
  if (step->askStatus()) {
    const std::vector<tag_t> targets = targetsOf(group);
    tag_t collector = NULL_TAG;
    group->askFaceCollector(&collector);
    const bool any = !targets.empty();
    WIZ_change_next_sensitivity(dialog, any);
    mtChangeItemSensitivity(dialog, kReverse, any);
    if (any) {
      loadList(collector, targets);
      DISP_refresh();
      double point[3] = {0.0, 0.0, 0.0}, direction[3] = {0.0, 0.0, 0.0};
      group->askFaceDir(point, direction);
      showArrow(point, direction);
    }
    group->askFaceParameters(&index.dvalue, &thickness.dvalue);
  } else {
    WIZ_change_next_sensitivity(dialog, false);
    mtChangeItemSensitivity(dialog, kReverse, false);
    index.dvalue = ZR_RDWIZ_ask_default_values()->refraction_index;
    thickness.dvalue = ZR_RDWIZ_ask_default_values()->thickness;
  }
  SEL_highlight_list(sharedList());
  // The collectors are enabled only after the list has been loaded and highlighted.
  if (int rc = ZR_UTIL_enable_collectors(&faceState.collectors, selection(), 0)) ERROR_raise(rc);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Select the target faces/planes");
}

void ZR_RDWIZ_face_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_RDWIZ_face_group* group = faceGroupOf(step);
  tag_t collector = NULL_TAG;
  group->askFaceCollector(&collector);
  // The stored collector is replaced only when the selection changed during this dialog.
  group->setFaceCollector(closeSelection(&faceState, targetsOf(group), collector));
  // The index and thickness are read from the dialog's fields as it closes.
  group->setFaceParameters(tessun::dialogItem(data->dialog, kIndex).dvalue,
                           tessun::dialogItem(data->dialog, kThickness).dvalue);
  group->setReadyForApply(true);
}

// ---- data to reflect ------------------------------------------------------------

enum { kDataIntro = 0, kDataSelection, kDataSeparator, kDataText, kDataBitmap, kDataHint, kDataItems };

ZR_RDWIZ_data_group* dataGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_RDWIZ_data_group*>(step->askGroup());
}
std::vector<tag_t> dataOf(ZR_RDWIZ_data_group* group) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askDataObjs(&count, &tags);
  return take(count, tags);
}

// Same merge as for the targets, but with no direction to compute or Reverse button to update.
void ZR_RDWIZ_data_select_cb(MT_dialog_p dialog, void* client) {
  ZR_RDWIZ_data_group* group = dataGroupOf(static_cast<ZR_WIZ_design_step*>(client));
  bool changed = false;
  std::vector<tag_t> data = updated(dataOf(group), &changed);
  WIZ_change_next_sensitivity(dialog, !data.empty());
  group->setDataObjs(static_cast<int>(data.size()), data.empty() ? nullptr : data.data());
  SEL_highlight_list(sharedList());
  if (changed) dataState.changed = true;
}

void ZR_RDWIZ_data_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_RDWIZ_data_group* group = dataGroupOf(step);
  dataState.changed = false;
  SEL_free_list(sharedList());
  // No filter is installed here, unlike the face step.
  ZR_UTIL_init_collector_data_c(&dataState.collectors);
  DISP_refresh();
  bool any = false;
  if (step->askStatus()) {
    const std::vector<tag_t> data = dataOf(group);
    tag_t collector = NULL_TAG;
    group->askDataCollector(&collector);
    any = !data.empty();
    if (any) loadList(collector, data);
  }
  // Next stays disabled on a first visit until data is selected.
  WIZ_change_next_sensitivity(dialog, any);
  SEL_highlight_list(sharedList());
  if (int rc = ZR_UTIL_enable_collectors(&dataState.collectors, selection(), 0)) ERROR_raise(rc);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Select the data to reflect");
}

void ZR_RDWIZ_data_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  ZR_RDWIZ_data_group* group = dataGroupOf(static_cast<ZR_WIZ_design_step*>(client));
  tag_t collector = NULL_TAG;
  group->askDataCollector(&collector);
  // Stores the collector, rebuilt only when the selection changed, before the group is marked
  // ready for apply.
  group->setDataCollector(closeSelection(&dataState, dataOf(group), collector));
  group->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

int ZR_RDWIZ_face_step::uiMain() {
  MT_item_s items[kFaceItems];
  drawIntroArea(items, kFaceIntro);
  tessun::setSelection(items[kFaceSelection]);
  items[kFaceSelection].selection = selection();
  // The step itself is the client, which the filter and select callbacks cast back.
  SEL_set_defaults(selection(), 32, 0, ZR_RDWIZ_target_filter, ZR_RDWIZ_target_select_cb, this);
  // The three triples, with their values passed as they stand, give the object kinds the target
  // selection accepts.
  const SEL_filter_triple_s targets[] = {{kPlaneType, 0, -1}, {kSolidType, 2, 20}, {kDatumPlaneType, 0, 0}};
  SEL_enable_filter_triples(selection(), 3, targets);
  tessun::setSeparator(items[kFaceSeparator]);
  tessun::setLabel(items[kFaceText],
                   "If desired, you can specify a thickness value and an offset direction to simulate reflections "
                   "on a solid transparent object such as a sheet of glass.  In this case the light rays from the "
                   "eye point are refracted as they travel from the front to the back faces, and two sets of "
                   "reflections are created.");
  tessun::setButton(items[kReverse], "Reverse Thickness Direction", ZR_RDWIZ_reverse_cb, this);
  // 1.5 and 5.0 are only starting values. The construct callback replaces them.
  tessun::setRealField(items[kIndex], "Index of refraction", 1.5);
  tessun::setRealField(items[kThickness], "Thickness", 5.0);
  tessun::setBitmap(items[kFaceBitmap], "illu_reflectdata_target.bmp");
  tessun::setLabel(items[kFaceHint], "Hint: F3 hides the wizard dialog");
  return tessun::runStepDialog(this, items, kFaceItems, ZR_RDWIZ_face_construct_cb, ZR_RDWIZ_face_destroy_cb, this);
}

int ZR_RDWIZ_data_step::uiMain() {
  MT_item_s items[kDataItems];
  drawIntroArea(items, kDataIntro);
  tessun::setSelection(items[kDataSelection]);
  items[kDataSelection].selection = selection();
  SEL_set_defaults(selection(), 32, 0, nullptr, ZR_RDWIZ_data_select_cb, this);
  const SEL_filter_triple_s data[] = {{2, 0, -1}, {3, 0, -1}, {5, 0, -1}, {6, 2, -1},
                                      {6, 3, -1}, {6, 4, -1}, {9, 0, -1}, {70, 3, 1}};
  // The count 8 must match the length of the array above.
  SEL_enable_filter_triples(selection(), 8, data);
  tessun::setSeparator(items[kDataSeparator]);
  tessun::setLabel(items[kDataText],
                   "Please select data to be reflected. (The data may be one or more points, curves or edges).");
  tessun::setBitmap(items[kDataBitmap], "illu_reflectdata_data.bmp");
  tessun::setLabel(items[kDataHint], "Hint: F3 hides the wizard dialog");
  return tessun::runStepDialog(this, items, kDataItems, ZR_RDWIZ_data_construct_cb, ZR_RDWIZ_data_destroy_cb, this);
}

}  // namespace Corvane
