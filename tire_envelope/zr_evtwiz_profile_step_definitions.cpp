// The profile step of "Object Definition" (tire given as a 2D profile): the
// profile curves picked in the work part or linked from a sketch of another
// part file, and the check that the profile crosses its sketch's YC axis at
// most once before the wizard moves on.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/filesystem.h"
#include "host/groups.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/select.h"
#include "host/sketch.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"

#include "host/curvecheck.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_module.h"

// Gathers every curve's crossings with the sketch's YC axis and counts the distinct points. Each
// curve reports n points as 3n doubles, which are copied before the host array is freed. A point
// counts only if no later point lies within a squared distance of 1.0e-20 of it. For example,
// points A, B and A' (where A' coincides with A) give A not counted, B counted and A' counted, so
// the result is 2. A host failure is raised with its code.
int ZR_EVTWIZ_count_axis_crossings(int count, const tag_t* curves) {
  std::vector<double> all;
  for (int i = 0; i < count; ++i) {
    int n = 0;
    double* points = nullptr;
    if (int rc = ZR_EVT_check_curve_intersect_Y_axis(curves[i], &n, &points)) ERROR_raise(rc);
    all.insert(all.end(), points, points + 3 * n);
    SM_free(points);
  }
  // Each point takes three consecutive doubles, so 12 doubles make 4 points.
  const int total = static_cast<int>(all.size() / 3);
  int distinct = 0;
  for (int i = 0; i < total; ++i) {
    bool later = false;
    // The inner loop stops at the first later point that coincides, so only the last member of
    // each group of coincident points is counted.
    for (int j = i + 1; j < total && !later; ++j) {
      double d2 = 0.0;
      for (int k = 0; k < 3; ++k) d2 += (all[3 * i + k] - all[3 * j + k]) * (all[3 * i + k] - all[3 * j + k]);
      later = d2 < 1.0e-20;
    }
    if (!later) ++distinct;
  }
  return distinct;
}

// Returns true for zero or one distinct crossing. Otherwise it shows an error dialog and returns
// false, and the caller stays on the step.
bool ZR_EVTWIZ_check_profile_axis(int count, const tag_t* curves) {
  if (ZR_EVTWIZ_count_axis_crossings(count, curves) <= 1) return true;
  const char* lines[] = {"Profile intersects YC axis of sketch more than once."};
  mtErrorDialog("Profile Y Axis Intersections", lines, 1);
  return false;
}

// ---- the part file's sketches ---------------------------------------------------

namespace {

// Turns a nonzero host return code into a raised error; zero passes through.
void profRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

// Null when the step's group is not an obj group.
Corvane::ZR_EVTWIZ_obj_group* profGroup(Corvane::ZR_EVTWIZ_profile_step* step) {
  return dynamic_cast<Corvane::ZR_EVTWIZ_obj_group*>(step->askGroup());
}

// Copies the group's profile curves into a vector. The host array is freed only when the count is
// positive, and a count of zero or less gives an empty vector.
std::vector<tag_t> profCurves(Corvane::ZR_EVTWIZ_obj_group* group) {
  int count = 0;
  tag_t* curves = nullptr;
  group->askProfileCurves(&count, &curves);
  std::vector<tag_t> out(curves, curves + (count > 0 ? count : 0));
  if (count > 0) SM_free(curves);
  return out;
}

// Discards the linked profile curves: onto the application's clean-up list
// in edit mode (they belong to the edited envelope), deleted at once in
// create mode.
void profDiscardCurves(Corvane::ZR_EVTWIZ_profile_step* step) {
  auto* app = dynamic_cast<Corvane::ZR_EVTWIZ_app*>(step->askApp());
  // The curves are read from the group, which still holds them here; callers clear the group only
  // after this returns.
  for (tag_t curve : profCurves(profGroup(step))) {
    if (app && app->isEdit())
      app->addCleanTags(1, &curve);
    else
      profRaise(HK_OBJ_delete_object(curve));
  }
}

}  // namespace

// Opens the part quietly and lists its sketch names. It returns 1 when the file is missing, 2 when
// the part's units differ from the work part's, and 0 otherwise. A return of 0 with no sketches
// leaves *count at 0 and *names null. *part is set even when 2 is returned. The names array and
// each string are allocated with SM_alloc and SM_string_copy for the caller to free.
int ZR_EVTWIZ_list_part_sketches(const char* file, tag_t* part, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  // The file is checked on disk only without PDM integration; with it, opening the part is the
  // only check.
  if (!ZR_ask_pdm_integration_active()) {
    int exists = 0;
    profRaise(CFI_ask_file_exist(file, &exists));
    if (!exists) return 1;
  }
  PART_load_status_s status;
  profRaise(BASE_open_part_quietly(file, part, &status));
  int units = 0, workUnits = 0;
  profRaise(HK_PART_ask_units(*part, &units));
  profRaise(HK_PART_ask_units(CONTEXT_ask_work_part(), &workUnits));
  // The unit check comes before any sketch is read, so a part with other units lists nothing.
  if (units != workUnits) return 2;
  std::vector<std::string> found;
  // Cycling starts from NULL_TAG and ends when NULL_TAG comes back.
  for (tag_t sketch = HK_OBJ_cycle_objs_in_part(*part, HK_SKETCH_TYPE, NULL_TAG); sketch != NULL_TAG;
       sketch = HK_OBJ_cycle_objs_in_part(*part, HK_SKETCH_TYPE, sketch)) {
    char* name = nullptr;
    profRaise(HK_OBJ_ask_name(sketch, &name));
    // An unnamed sketch is stored as "" so that rows and sketches stay in step.
    found.push_back(name ? name : "");
    SM_free(name);
  }
  if (found.empty()) return 0;
  *count = static_cast<int>(found.size());
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * found.size()));
  for (std::size_t i = 0; i < found.size(); ++i) (*names)[i] = SM_string_copy(found[i].c_str());
  return 0;
}

// Returns -1 for a null part, -2 for a null name, 3 when the part has no sketch of that name, and
// 0 otherwise. Every path, thrown or returned, pairs ZR_UTIL_begin_api with ZR_UTIL_end_api.
int ZR_EVTWIZ_link_sketch_profile(Corvane::ZR_EVTWIZ_profile_step* step, tag_t part, const char* sketchName) {
  if (part == NULL_TAG) return -1;
  if (!sketchName) return -2;
  ZR_UTIL_begin_api();
  try {
    tag_t sketch = NULL_TAG;
    profRaise(HK_OBJ_cycle_by_name_and_type(part, sketchName, HK_SKETCH_TYPE, &sketch));
    // A missing sketch returns before anything is discarded, so the group keeps its previous
    // profile.
    if (sketch == NULL_TAG) {
      ZR_UTIL_end_api();
      return 3;
    }
    int count = 0;
    tag_t* geoms = nullptr;
    profRaise(HK_SKET_ask_geoms_of_sketch(sketch, &count, &geoms));
    // The geometry tags are copied before the host array is freed.
    const std::vector<tag_t> curves(geoms, geoms + count);
    SM_free(geoms);
    // The old curves are discarded before the group is cleared, because profDiscardCurves reads
    // them from the group.
    profDiscardCurves(step);
    profGroup(step)->clearProfileCurves();
    // The profile part is the work part while the curves are linked into
    // the part that was the work part; that part is the work part again
    // however the linking ends.
    std::vector<tag_t> linked;
    const tag_t previous = CONTEXT_ask_work_part();
    profRaise(CONTEXT_set_work_part_quiet(part));
    try {
      for (tag_t curve : curves) {
        int type = 0, subtype = 0;
        profRaise(RM_ask_entity_type_and_subtype(curve, &type, &subtype));
        // Geometry of any other entity type in the sketch is skipped and never linked.
        if (type != 3 && type != 5 && type != 6 && type != 7 && type != 9) continue;
        tag_t copy = NULL_TAG;
        // Each linked curve is created in the previous work part, which is the part being edited,
        // not the profile part.
        profRaise(HK_QUILLO_create_linked_curve(curve, previous, &copy));
        linked.push_back(copy);
        profRaise(ES_add_entity_name(copy, "TIRE_PROFILE_CURVE"));
      }
    } catch (...) {
      // On a failure the previous work part is restored before the error is rethrown.
      tessun::releaseQuietly([&] { (void)CONTEXT_set_work_part_quiet(previous); });
      throw;
    }
    profRaise(CONTEXT_set_work_part_quiet(previous));
    // When nothing was linked, the group stays cleared rather than being set with zero curves.
    if (!linked.empty()) profGroup(step)->setProfileCurves(static_cast<int>(linked.size()), linked.data());
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  return 0;
}

// Codes 1 and 2 from listing are passed on as they are, and -1 means the part has no sketches.
// Otherwise the first sketch is linked, and row 0 and its name are recorded whatever the link
// returns. The link's code is returned. The names stay with the caller.
int ZR_EVTWIZ_load_profile_part(Corvane::ZR_EVTWIZ_profile_step* step, const char* file, tag_t* part, int* count,
                                char*** names) {
  const int listed = ZR_EVTWIZ_list_part_sketches(file, part, count, names);
  if (listed != 0) return listed;
  if (*count == 0) return -1;
  const int linked = ZR_EVTWIZ_link_sketch_profile(step, *part, (*names)[0]);
  step->setSelIndex(0);
  step->setSketchName((*names)[0]);
  return linked;
}

// ---- the step's dialog ---------------------------------------------------------

namespace Corvane {

namespace {

// Indices into the step's item array. Items 3 and 4 are the two labels that uiMain sets by number,
// and kProfItems is the length of the array.
enum {
  kProfRadio = 2,
  kProfField = 5,
  kProfBrowse = 6,
  kProfListLabel = 7,
  kProfList = 8,
  kProfSelection = 9,
  kProfItems = 10
};
constexpr const char* kProfPrompt = "Choose method to define tire profile";

// Whether Next may leave the profile step.
bool profStepReady = false;

// Keeps the flag and the Next button in step; uiMain reads the flag after the dialog closes.
void profSetReady(MT_dialog_p dialog, bool ready) {
  profStepReady = ready;
  WIZ_change_next_sensitivity(dialog, ready);
}

// The field, Browse, the list's label and the list: the "Part file" items.
void profPartItems(MT_dialog_p dialog, bool sensitive) {
  // The file field stays locked under PDM integration even when the other part-file items are on.
  mtChangeItemSensitivity(dialog, kProfField, sensitive && !ZR_ask_pdm_integration_active());
  for (int item : {kProfBrowse, kProfListLabel, kProfList}) mtChangeItemSensitivity(dialog, item, sensitive);
}

// The list of the wizard's shared selection, which uiMain resets before the dialog opens.
SEL_list_p profList() { return SEL_ask_selected_objects(ZR_EVTWIZ_ask_selection()); }

// Shows the sketch names in the list with `row` selected.
void profFillList(MT_dialog_p dialog, int count, char** names, int row) {
  // The list's choices are replaced, not appended to.
  MT_item_s* list = mtAskItem(dialog, kProfList);
  list->choices.clear();
  for (int i = 0; i < count; ++i) list->choices.push_back(names[i]);
  list->ivalue = row;
}

// A part file named in the field or chosen with Browse: its first sketch is
// linked and listed; a part of other units is refused.
void profTakePartFile(MT_dialog_p dialog, ZR_EVTWIZ_profile_step* step, const std::string& file) {
  // On 0 the part file is stored, the sketches are listed with row 0 selected, and Next and the
  // step's status are turned on. On 2 a warning is shown. Any other code leaves the dialog and
  // Next as they were, with no message.
  tag_t part = NULL_TAG;
  tessun::HostStringArray names;
  const int result = ZR_EVTWIZ_load_profile_part(step, file.c_str(), &part, names.count(), names.strings());
  if (result == 0) {
    step->setProfilePart(file.c_str());
    profFillList(dialog, names.size(), names.data(), 0);
    profSetReady(dialog, true);
    step->setStatus(true);
  } else if (result == 2) {
    const char* lines[] = {"Mismatch part units, please reselect the part"};
    mtWarningDialog("Part Units", lines, 1);
  }
}

// Lets the selection accept objects only while the "Select curves" option (0) is chosen.
int profFilter(tag_t, int, void* client) {
  return static_cast<ZR_EVTWIZ_profile_step*>(client)->askProfileOption() == 0 ? 1 : 0;
}

// Deselected curves are taken out first, then new picks are judged. A single curve decides for the
// whole batch: the tail of the selection list, or the last new tag when the list is empty. That
// curve passes if it lies in a sketch, or if the plane check returns 0. On a pass every new tag
// joins the group. On a refusal only the deciding curve is dropped and unhighlighted, and none of
// the batch joins the group.
void profSelected(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_profile_step*>(client);
  ZR_EVTWIZ_obj_group* group = profGroup(step);
  SEL_list_p list = profList();
  SEL_unhighlight_list(list);
  // The group is marked ready for apply on every call, whatever the outcome.
  group->setReadyForApply(true);
  bool ready = true;
  int count = 0;
  tag_t* gone = nullptr;
  ZR_EVTWIZ_ask_deselected_objects(dialog, &count, &gone);
  const tessun::HostArray<tag_t> goneHeld(gone);
  if (count > 0) {
    std::vector<tag_t> curves = profCurves(group);
    for (int i = 0; i < count; ++i) {
      // Erase-remove drops every copy of the deselected tag from the curves.
      curves.erase(std::remove(curves.begin(), curves.end(), gone[i]), curves.end());
      SEL_find_and_remove_from_list(list, gone[i]);
    }
    // An emptied profile clears the group instead of setting it with zero curves.
    if (curves.empty())
      group->clearProfileCurves();
    else
      group->setProfileCurves(static_cast<int>(curves.size()), curves.data());
  }
  tag_t* tags = nullptr;
  ZR_EVTWIZ_ask_selected_objects(dialog, &count, &tags);
  const tessun::HostArray<tag_t> tagsHeld(tags);
  if (count > 0) {
    const SEL_selected_object_s* last = SEL_find_tail_of_list(list);
    const tag_t decides = last ? last->tag : tags[count - 1];
    bool inSketch = false;
    profRaise(ZR_EVT_is_curve_in_sketch(decides, &inSketch));
    int inPlane = 1;
    if (!inSketch) {
      inPlane = ZR_EVT_check_curve_in_XOY_plane(decides);
      // The plane check returns 0 to accept and 1 to refuse; any other value is a host failure and
      // is raised.
      if (inPlane != 0 && inPlane != 1) profRaise(inPlane);
    }
    if (inSketch || inPlane == 0) {
      std::vector<tag_t> curves = profCurves(group);
      for (int i = 0; i < count; ++i) {
        curves.push_back(tags[i]);
        SEL_selected_object_s entry;
        SEL_initialize_selected_object_full(&entry, tags[i], nullptr);
        // The find before the add keeps each tag in the selection list at most once.
        if (SEL_find_in_list(list, &entry) < 0) SEL_add_tag_to_list(list, tags[i]);
      }
      group->setProfileCurves(static_cast<int>(curves.size()), curves.data());
    } else {
      const char* lines[] = {"Profile must be in XC - YC plane of sketch."};
      mtErrorDialog("Profile Plane", lines, 1);
      SEL_find_and_remove_from_list(list, decides);
      DSS_HILT_unhighlight_object(decides);
      // After a refusal, Next stays on only while some other picked curve remains in the list.
      ready = !list->entries.empty();
    }
  }
  // Everything left in the list is highlighted again, after the whole list was unhighlighted at
  // the start.
  SEL_highlight_list(list);
  profSetReady(dialog, ready);
}

// Picking the option already chosen does nothing. When leaving "Select curves", the selection list
// is freed. When leaving "Part file", the linked curves are discarded. Either way the group is
// cleared and Next is turned off until a new profile is given.
void profOptionChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_profile_step*>(client);
  const int option = mtAskItem(dialog, item)->ivalue;
  if (option == step->askProfileOption()) return;
  if (step->askProfileOption() == 0)
    SEL_free_list(profList());  // picked curves are the user's and stay
  else
    profDiscardCurves(step);
  profGroup(step)->clearProfileCurves();
  step->setProfileOption(option);
  if (option == 1) {
    SEL_free_list(profList());
    profPartItems(dialog, true);
  } else {
    profPartItems(dialog, false);
    // With no sketch row selected, an old part's list shows no choice.
    mtAskItem(dialog, kProfList)->ivalue = -1;
  }
  profSetReady(dialog, false);
}

// An out-of-range row is ignored. The stored part file is used if it is already loaded under its
// orvi name, and is opened quietly otherwise. The link's return code is not checked: the row,
// sketch name and Next are set in any case.
void profSketchChosen(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_profile_step*>(client);
  const MT_item_s* list = mtAskItem(dialog, item);
  const int row = list->ivalue;
  if (row < 0 || row >= static_cast<int>(list->choices.size())) return;
  const std::string sketch = list->choices[static_cast<std::size_t>(row)];
  char* file = nullptr;
  step->askProfilePart(&file);
  const tessun::HostString held(file);
  char* orvi = nullptr;
  // A null stored file is passed as "".
  profRaise(ZR_ask_orvi_name(file ? file : "", &orvi));
  const tessun::HostString partName(orvi);
  tag_t part = PART_ask_part_tag(orvi);
  if (part == NULL_TAG) {
    PART_load_status_s status;
    profRaise(BASE_open_part_quietly(file ? file : "", &part, &status));
  }
  ZR_EVTWIZ_link_sketch_profile(step, part, sketch.c_str());
  step->setSelIndex(row);
  step->setSketchName(sketch.c_str());
  profSetReady(dialog, true);
}

// The text in the field is taken as a part file name.
void profFileEntered(MT_dialog_p dialog, int item, void* client) {
  profTakePartFile(dialog, static_cast<ZR_EVTWIZ_profile_step*>(client), mtAskItem(dialog, item)->text);
}

void profBrowse(MT_dialog_p dialog, int, void* client) {
  char* chosen = nullptr;
  int response = MT_CANCEL;
  profRaise(UI_PART_display_open_dialog("Choose part with tire profiles", 12, &chosen, &response));
  const tessun::HostString file(chosen);
  // The file is taken only when the dialog finishes with a name; a cancel changes nothing.
  if (response == MT_FINISH && file) {
    // The name is capped at 256 characters before it is shown and loaded.
    std::string name(file.get(), strnlen(file.get(), 256));
    mtAskItem(dialog, kProfField)->text = name;
    profTakePartFile(dialog, static_cast<ZR_EVTWIZ_profile_step*>(client), name);
  }
  // The prompt is restored after any response to the file dialog.
  mtPromptArea(kProfPrompt);
}

// A step already done is restored: the stored option is shown, where any value other than 1 is
// shown as "Select curves". For "Part file" the sketches are re-listed from the stored file. For
// curves, the group's curves are put back into the selection and highlighted. A fresh step starts
// on curves, with the part items and Next off.
void profOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_profile_step*>(client);
  if (step->askStatus()) {
    const int option = step->askProfileOption() == 1 ? 1 : 0;
    tessun::selectChoice(*mtAskItem(dialog, kProfRadio), option);
    if (option == 1) {
      char* file = nullptr;
      step->askProfilePart(&file);
      const tessun::HostString held(file);
      mtAskItem(dialog, kProfField)->text = file ? file : "";
      tag_t part = NULL_TAG;
      tessun::HostStringArray names;
      // Only the list is rebuilt; the group's linked curves are left as they are and are not
      // linked again.
      const int listed = ZR_EVTWIZ_list_part_sketches(file ? file : "", &part, names.count(), names.strings());
      const int count = names.size();
      if (listed == 0 && count > 0) {
        // The list is read from the part again: a row it no longer has
        // falls back to the first.
        int row = step->askSelIndex();
        if (row < 0 || row >= count) row = 0;
        profFillList(dialog, count, names.data(), row);
        // The stored sketch name follows the row actually shown, which may be the fallback row 0.
        step->setSketchName(names.data()[row]);
        profSetReady(dialog, true);
      } else {
        profSetReady(dialog, false);
      }
      profPartItems(dialog, true);
    } else {
      profPartItems(dialog, false);
      SEL_list_p list = profList();
      for (tag_t curve : profCurves(profGroup(step))) SEL_add_tag_to_list(list, curve);
      SEL_highlight_list(list);
      profSetReady(dialog, true);
    }
  } else {
    step->setProfileOption(0);
    profPartItems(dialog, false);
    profSetReady(dialog, false);
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea(kProfPrompt);
}

// Stores the radio value as the option and frees the selection list; the group's curves are kept.
void profClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_profile_step*>(client);
  step->setProfileOption(mtAskItem(data->dialog, kProfRadio)->ivalue);
  SEL_free_list(profList());
}

}  // namespace

// Builds the items and resets the shared selection, which may pick only the three curve filter
// triples. The dialog runs inside a pushed default selection scope, which is popped on both return
// and throw. Any result other than MT_NEXT is passed on. Next returns 0 when the step is not ready
// or the profile crosses the YC axis more than once, and MT_NEXT otherwise.
int ZR_EVTWIZ_profile_step::uiMain() {
  MT_item_s items[kProfItems];
  drawIntroArea(items, 0);
  tessun::setChoice(items[kProfRadio], MT_RADIO_BOX, "", {"Select curves", "Part file"}, 0);
  items[kProfRadio].choicePictures = {"tire_2d_profile", "fileopen"};
  items[kProfRadio].valueChanged = profOptionChanged;
  items[kProfRadio].valueClient = this;
  tessun::setLabel(items[3], "Select curves to define the tire profile");
  tessun::setLabel(items[4], "Use sketch in a different part file for the tire profile");
  tessun::setTextField(items[kProfField], "Part File Name:", "");
  items[kProfField].valueChanged = profFileEntered;
  items[kProfField].valueClient = this;
  tessun::setButton(items[kProfBrowse], "Browse...", profBrowse, this);
  items[kProfBrowse].bitmap = "fileopen";
  tessun::setLabel(items[kProfListLabel], "Tire Profile Sketch");
  tessun::setChoice(items[kProfList], MT_LIST, "", {}, -1);
  items[kProfList].valueChanged = profSketchChosen;
  items[kProfList].valueClient = this;
  KZUI_selection_s* selection = ZR_EVTWIZ_ask_selection();
  // The list from an earlier run is freed before the selection is zeroed, so its entries are not
  // lost with the struct.
  SEL_free_list(&selection->selected);
  *selection = KZUI_selection_s{};
  tessun::setSelection(items[kProfSelection]);
  items[kProfSelection].selection = selection;
  SEL_set_defaults(selection, 1, 0, profFilter, profSelected, this);
  const SEL_filter_triple_s curves[] = {{3, 0, -1}, {5, 0, -1}, {9, 0, -1}};
  SEL_enable_filter_triples(selection, 3, curves);
  SEL_push_default_scope();
  int result = 0;
  try {
    result = tessun::runStepDialog(this, isAppEdit(), items, kProfItems, profOpened, profClosed, this);
  } catch (...) {
    SEL_pop_default_scope();
    throw;
  }
  SEL_pop_default_scope();
  if (result != MT_NEXT) return result;
  // profStepReady holds the last value set by profSetReady while the dialog was open.
  if (!profStepReady) return 0;
  const std::vector<tag_t> profile = profCurves(profGroup(this));
  if (!ZR_EVTWIZ_check_profile_axis(static_cast<int>(profile.size()), profile.data())) return 0;
  return MT_NEXT;
}

}  // namespace Corvane
