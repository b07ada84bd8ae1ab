// The engine roll wizard's engine component step and the motion group's
// orientation step: what moves with the engine (assembly components, from
// the list of every component or picked in the graphics window, or solid
// bodies of the study part), with the list and the graphics selection kept
// in step and a change of the choice flagged so that the envelope is built
// again; and how the engine's positions are given (the roll file only).
#include <algorithm>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_registration.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/select.h"
#include "host/ui.h"

namespace {

using namespace Corvane;

// The component dialog's working data while it is open: every component
// of the assembly in list order, and the objects chosen now (from the list
// or the graphics window) with whether there is one.
struct ComponentState {
  std::vector<tag_t> components;
  std::vector<tag_t> chosen;
  bool anyChosen = false;
};
// One shared instance serves the dialog, because the host callbacks below reach it without any
// client data of their own.
ComponentState components;

void resetComponentState() { components = ComponentState(); }
// The reset object is given resetComponentState, which puts the dialog data back to empty vectors
// and no choice.
const tessun::LibraryStateReset kComponentReset(resetComponentState);

// ZR_EVEWIZ_enable_object_filter uses the first triple when the filter is 0 and the second for any
// other value.
constexpr SEL_filter_triple_s kComponentTriple = {ZR_TYPE_COMPONENT, 0, -1};
constexpr SEL_filter_triple_s kSolidTriple = {ZR_TYPE_SOLID, 0, 0};

ZR_EVEWIZ_app* componentAppOf(WIZARD_step* step) {
  return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp());
}
ZR_EVEWIZ_cs_group* componentGroupOf(WIZARD_step* step) {
  return static_cast<ZR_EVEWIZ_cs_group*>(componentAppOf(step)->groupAt(ZR_EVEWIZ_STUDY_GROUP));
}

void raiseIf(int rc) {
  if (rc) ERROR_raise(rc);
}

// These indices are the positions of the items that uiMain builds, in the same order.
enum { kComponentAbout = 0, kComponentFilter, kComponentList, kComponentSelection, kComponentItems };

bool isSolidBody(tag_t tag) {
  int type = 0, subtype = 0;
  // A failing type query raises instead of answering false.
  raiseIf(RM_ask_entity_type_and_subtype(tag, &type, &subtype));
  return type == ZR_TYPE_SOLID;
}

void highlightChosen(bool on) {
  for (tag_t tag : components.chosen) {
    if (on)
      DSS_HILT_highlight_object(tag);
    else
      DSS_HILT_unhighlight_object(tag);
  }
}

void chosenChanged(MT_dialog_p dialog) {
  // Next is sensitive exactly while something is chosen, so emptying the choice disables it again.
  components.anyChosen = !components.chosen.empty();
  WIZ_change_next_sensitivity(dialog, components.anyChosen);
}

// The list entries of the chosen objects that are listed components.
void selectListedEntries(MT_dialog_p dialog) {
  // The indices are rebuilt from the chosen objects alone. Chosen solid bodies match no entry and
  // add nothing. For example, with list {A,B,C} and chosen {C,A,S}, picked becomes {2,0} and is
  // sorted to {0,2}.
  std::vector<int>& picked = mtAskItem(dialog, kComponentList)->picked;
  picked.clear();
  for (tag_t tag : components.chosen)
    for (std::size_t i = 0; i < components.components.size(); ++i)
      if (components.components[i] == tag) picked.push_back(static_cast<int>(i));
  // Sorting and removing duplicates keeps each entry once, even when a tag appears more than once
  // in chosen or in the list.
  std::sort(picked.begin(), picked.end());
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
}

void openComponents(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_component_step*>(client);
  componentAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Select the engine components or engine solids");
  // Next stays off until the restored or new choice holds something.
  WIZ_change_next_sensitivity(dialog, false);
  tag_t* tags = nullptr;
  char** names = nullptr;
  int count = 0;
  raiseIf(ZR_ask_all_component_name(&tags, &names, &count, 1));
  MT_item_s* list = mtAskItem(dialog, kComponentList);
  // The state is emptied before the list is filled, so nothing from an earlier opening of the
  // dialog remains.
  components = ComponentState();
  for (int i = 0; i < count; ++i) {
    list->choices.push_back(names[i]);
    components.components.push_back(tags[i]);
    SM_free(names[i]);
  }
  SM_free(names);
  SM_free(tags);
  // A step that already has a status gets its stored filter and objects back in the dialog, the
  // highlight and the graphics selection.
  if (step->askStatus()) {
    int filter = step->askObjFilter();
    ZR_EVEWIZ_enable_object_filter(filter);
    // Any nonzero stored filter shows as the second menu entry, Solid.
    mtAskItem(dialog, kComponentFilter)->ivalue = filter == 0 ? 0 : 1;
    int stored = 0;
    tag_t* objects = nullptr;
    step->askEveObjs(&stored, &objects);
    // A negative stored count gives an empty choice.
    components.chosen.assign(objects, objects + std::max(stored, 0));
    SM_free(objects);
    selectListedEntries(dialog);
    highlightChosen(true);
    SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
    // The graphics selection is rebuilt from the restored choice, so the later picks in
    // graphicsChanged start from it.
    SEL_free_list(&selection->selected);
    for (tag_t tag : components.chosen) SEL_add_tag_to_list(&selection->selected, tag);
    if (!components.chosen.empty()) chosenChanged(dialog);
  }
  bool edit = false;
  componentAppOf(step)->isEdit(&edit);
  // A first pass through the step outside edit flags the components as changed, so the envelope
  // build reduces whatever this dialog ends with.
  if (!edit && !step->askStatus()) componentGroupOf(step)->setComponentsChange(true);
}

void filterChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_component_step*>(client);
  const int filter = mtAskItem(dialog, item)->ivalue;
  step->setObjFilter(filter);
  ZR_EVEWIZ_enable_object_filter(filter);
  // Changing the filter empties the graphics selection but leaves the chosen objects; the next
  // pick merges with them again.
  SEL_free_list(&ZR_EVEWIZ_ask_selection()->selected);
}

void listChanged(MT_dialog_p dialog, int item, void*) {
  // The API bracket is closed on both paths, and on a throw it is closed before the exception is
  // rethrown.
  ZR_UTIL_begin_api();
  try {
    highlightChosen(false);
    // The choice is replaced wholly by the list's picks, so a solid body picked in the graphics
    // window is dropped by any change to the list.
    components.chosen.clear();
    for (int i : mtAskItem(dialog, item)->picked) components.chosen.push_back(components.components[i]);
    highlightChosen(true);
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  chosenChanged(dialog);
}

// A pick or a deselection in the graphics window: the picked list becomes
// the chosen objects with what was just selected and without what was just
// deselected, and the list shows the chosen components.
void graphicsChanged(MT_dialog_p dialog, void*) {
  SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
  std::vector<tag_t> selected, deselected;
  // Only entries that are not already chosen count as just selected.
  for (const SEL_selected_object_s& e : selection->selected.entries)
    if (std::find(components.chosen.begin(), components.chosen.end(), e.tag) == components.chosen.end())
      selected.push_back(e.tag);
  for (const SEL_selected_object_s& e : SEL_ask_deselected_objects(selection)->entries) deselected.push_back(e.tag);
  SEL_free_list(&selection->selected);
  std::vector<tag_t> picked;
  // Merging the old choice first and then the new picks keeps the earlier order and each tag once.
  // With chosen {A,B}, a new pick C and B deselected, the list goes {A,B,C} and then {A,C}.
  for (const std::vector<tag_t>* from : {&components.chosen, &selected})
    for (tag_t tag : *from)
      if (std::find(picked.begin(), picked.end(), tag) == picked.end()) picked.push_back(tag);
  for (tag_t tag : picked) SEL_add_tag_to_list(&selection->selected, tag);
  for (tag_t tag : deselected) SEL_find_and_remove_from_list(&selection->selected, tag);
  components.chosen.clear();
  // The chosen objects are read back from the selection list, so the choice and the graphics
  // selection agree afterwards.
  for (const SEL_selected_object_s& e : selection->selected.entries) components.chosen.push_back(e.tag);
  selectListedEntries(dialog);
  SEL_highlight_list(&selection->selected);
  chosenChanged(dialog);
}

// Solid bodies of components cannot be picked: only the study part's own.
int acceptsEngineObject(tag_t object, int type, void*) {
  // A solid occurrence gives 0. Components and the study part's own solids give 1.
  return type == ZR_TYPE_SOLID && OCC_is_occurrence(object) ? 0 : 1;
}

void closeComponents(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVEWIZ_component_step*>(client);
  highlightChosen(false);
  std::vector<tag_t> result;
  // The stored result is the list's components in list order followed by the chosen solid bodies.
  // Chosen objects that are neither are left out.
  for (int i : mtAskItem(data->dialog, kComponentList)->picked) result.push_back(components.components[i]);
  for (tag_t tag : components.chosen)
    if (isSolidBody(tag)) result.push_back(tag);
  bool edit = false;
  componentAppOf(step)->isEdit(&edit);
  // The comparison is made only in edit or on a revisit. Order counts, so the same objects in
  // another order also mark the envelope for rebuilding.
  if (edit || step->askStatus()) {
    int stored = 0;
    tag_t* objects = nullptr;
    step->askEveObjs(&stored, &objects);
    const bool same = stored == static_cast<int>(result.size()) && std::equal(result.begin(), result.end(), objects);
    SM_free(objects);
    if (!same) {
      componentAppOf(step)->setUpdate(true);
      componentGroupOf(step)->setComponentsChange(true);
    }
  }
  // setEveObjs ignores an empty result, so leaving with nothing chosen keeps the objects stored
  // before.
  step->setEveObjs(static_cast<int>(result.size()), result.data());
  components.components.clear();
  components.chosen.clear();
}

// ---- orientation ---------------------------------------------------------------------------------

enum {
  kOrientTwo = 0,
  kOrientKinds,
  kOrientQuestion,
  kOrientMethod,
  kOrientRollLabel,
  kOrientPathLabel,
  kOrientItems
};

void openOrientation(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_orientation_step*>(client);
  componentAppOf(step)->setCurrentDialogData(dialog);
  // Reaching this step makes the motion group ready for apply.
  componentAppOf(step)->groupAt(ZR_EVEWIZ_MOTION_GROUP)->setReadyForApply(true);
  // Choice 1, Motion Path Object, is made insensitive, leaving the roll file as the only method
  // that can be picked.
  mtAskItem(dialog, kOrientMethod)->insensitiveChoices = {1};
  mtPromptArea("Choose method to define motion of engine");
}

}  // namespace

int ZR_EVEWIZ_enable_object_filter(int filter) {
  SEL_enable_filter_triples(ZR_EVEWIZ_ask_selection(), 1, filter == 0 ? &kComponentTriple : &kSolidTriple);
  // The function answers 0 whatever the filter.
  return 0;
}

namespace Corvane {

void ZR_EVEWIZ_component_step::askEveObjs(int* count, tag_t** tags) {
  // The caller owns the returned array and frees it with SM_free, as the callers here do.
  tessun::askTags(this, EveObjsAttId, count, tags);
}

void ZR_EVEWIZ_component_step::setEveObjs(int count, const tag_t* tags) {
  // A zero or negative count leaves the stored objects unchanged rather than clearing them.
  if (count <= 0) return;
  tessun::setTags(this, EveObjsAttId, count, tags);
}

void ZR_EVEWIZ_component_step::addEveObjs(int count, const tag_t* tags) {
  if (count <= 0) return;
  // New tags are appended after the existing elements; the array is lengthened first so that
  // positions old..old+count-1 exist.
  const int old = OM_ask_array_length(this, EveObjsAttId);
  OM_set_array_length(this, EveObjsAttId, old + count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(this, EveObjsAttId, old + i, tags[i]);
}

int ZR_EVEWIZ_component_step::uiMain() {
  MT_item_s items[kComponentItems];
  tessun::setLabel(items[kComponentAbout], "Select the engine assembly components that are to be repositioned.");
  // The menu order matches the filter values, with 0 for component and 1 for Solid.
  tessun::setChoice(items[kComponentFilter], MT_OPTION_MENU, "Filter", {"component", "Solid"}, 0);
  items[kComponentFilter].choicePictures = {"select_comp", "solid"};
  items[kComponentFilter].valueChanged = filterChanged;
  items[kComponentFilter].valueClient = this;
  // The list starts empty with nothing picked, and openComponents fills it.
  tessun::setChoice(items[kComponentList], MT_LIST, "", {}, -1);
  items[kComponentList].multiple = true;
  items[kComponentList].valueChanged = listChanged;
  tessun::setSelection(items[kComponentSelection]);
  SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
  items[kComponentSelection].selection = selection;
  SEL_free_list(&selection->selected);
  // acceptsEngineObject screens each candidate, and graphicsChanged runs after each pick or
  // deselection.
  SEL_set_defaults(selection, 32, 0, acceptsEngineObject, graphicsChanged, this);
  ZR_EVEWIZ_enable_object_filter(0);
  // The pushed selection scope is popped on both the normal path and the exception path.
  SEL_push_default_scope();
  int result = 0;
  try {
    result = tessun::runStepDialog(this, isAppEdit(), items, kComponentItems, openComponents, closeComponents, this);
  } catch (...) {
    SEL_pop_default_scope();
    throw;
  }
  SEL_pop_default_scope();
  // Next with nothing chosen is reported as 0 rather than MT_NEXT.
  if (result == MT_NEXT && !components.anyChosen) return 0;
  return result;
}

int ZR_EVEWIZ_orientation_step::uiMain() {
  MT_item_s items[kOrientItems];
  tessun::setLabel(items[kOrientTwo], "Two methods exist to indicate the various positions of the engine:");
  tessun::setLabel(items[kOrientKinds], "A motion path object or a roll file.");
  tessun::setLabel(items[kOrientQuestion], "What method do you want to use to define the motion of the engine?");
  // The radio box starts on choice 0, the roll file.
  tessun::setChoice(items[kOrientMethod], MT_RADIO_BOX, "", {"Data form Roll File", "Motion Path Object"}, 0);
  items[kOrientMethod].choicePictures = {"textfile", "motion_path"};
  tessun::setLabel(items[kOrientRollLabel], "Data from Roll File");
  tessun::setLabel(items[kOrientPathLabel], "Motion Path Object");
  return tessun::runStepDialog(this, isAppEdit(), items, kOrientItems, openOrientation, nullptr, this);
}

}  // namespace Corvane
