// The engine roll wizard's clearance browser group: the clearance-analysis
// step (the components the engine must clear, from the list of components,
// and solid bodies picked in the graphics window), the zone step (the
// clearance zone of each chosen component) and the group's apply, which
// rebuilds the static dataset of the envelope body and the displaced
// dataset whose engine components move through the roll file's load cases.
#include <algorithm>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_inner_mark.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/clearance.h"
#include "host/expr.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace {

using namespace Corvane;

// The source name that apply passes, together with __LINE__, to the inner mark and to its write.
constexpr const char* kClearanceSource = "zr_evewiz_clearance";

// A zero code passes through; any other host return code is raised as an error with that code,
// which leaves the current function.
void clrRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

// Goes from the step to its group and then to the group's application; the cast holds only for
// steps of this wizard.
ZR_EVEWIZ_app* clrAppOf(WIZARD_step* step) { return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp()); }

template <typename T>
T* clrStep(ZR_EVEWIZ_app* app, int group, int step) {
  // The position must name a step of type T. For example, (ZR_EVEWIZ_STUDY_GROUP, 2) is read as
  // the component step and (ZR_EVEWIZ_ENVELOPE_GROUP, 0) as the offset step.
  return static_cast<T*>(app->stepAt(group, step));
}
template <typename T>
T* clrGroup(ZR_EVEWIZ_app* app, int group) {
  return static_cast<T*>(app->groupAt(group));
}

// A host array of tags as a vector (released here).
std::vector<tag_t> clrTakeTags(int count, tag_t* tags) {
  // Copies only when the array is non-null and the count positive, so a null array or a count of 0
  // or less gives an empty vector; the host array goes to SM_free in every case.
  std::vector<tag_t> out(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return out;
}
std::vector<double> clrTakeValues(int count, double* values) {
  std::vector<double> out(values, values + (values && count > 0 ? count : 0));
  SM_free(values);
  return out;
}

std::vector<tag_t> clrEngineObjects(ZR_EVEWIZ_app* app) {
  int count = 0;
  tag_t* tags = nullptr;
  // The engine components are the ones the component step stores, at position 2 of the study
  // group.
  clrStep<ZR_EVEWIZ_component_step>(app, ZR_EVEWIZ_STUDY_GROUP, 2)->askEveObjs(&count, &tags);
  return clrTakeTags(count, tags);
}

std::vector<tag_t> clrPartTags(tag_t object) {
  int count = 0;
  tag_t* tags = nullptr;
  // The child part tags of `object`, as the wizard's helper returns them; a failing call raises
  // before anything is copied.
  clrRaise(ZR_EVEWIZ_ask_child_part_tags(object, &count, &tags));
  return clrTakeTags(count, tags);
}

int clrTypeOf(tag_t object) {
  int type = 0, subtype = 0;
  clrRaise(RM_ask_entity_type_and_subtype(object, &type, &subtype));
  // Only the type is returned; the subtype is read and dropped.
  return type;
}

bool clrHolds(const std::vector<tag_t>& tags, tag_t tag) {
  // A linear scan, used for every membership test in this file.
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// ---- the clearance-analysis dialog -------------------------------------------------------

// While the dialog is open: the component of each list row, the objects
// chosen now, and the solids picked with the "Solid" filter; with what
// the accept test refuses (the engine and what lies in it, the envelope
// body).
struct ClearanceState {
  // Row i of the dialog's list shows component rows[i]; the list's picked indices map back to
  // components through this vector.
  std::vector<tag_t> rows;
  // The objects chosen now, list rows and graphics picks alike; after each graphics change it
  // matches the selection list.
  std::vector<tag_t> current;
  // Picks made while the filter is nonzero; it only grows while the dialog is open, and at close
  // it is cut down to those still in current.
  std::vector<tag_t> solids;
  // Tested by acceptsClearanceObject: the engine objects, the parts of each non-solid one, and the
  // envelope body.
  std::vector<tag_t> refused;
  // Set by openClearance so that clearanceGraphicsChanged can read the filter; null outside an
  // open dialog.
  ZR_EVEWIZ_clranalysis_step* step = nullptr;
};
// One state for the one open dialog; it is replaced by a fresh value on library reset, on open, on
// close, and when uiMain's dialog throws.
ClearanceState clearance;

void resetClearanceState() { clearance = ClearanceState(); }
const tessun::LibraryStateReset kClearanceReset(resetClearanceState);

// Positions in the items array that uiMain builds; kClrItems is its length.
enum { kClrAbout = 0, kClrFilter, kClrList, kClrSelection, kClrItems };

void clrHighlight(const std::vector<tag_t>& tags, bool on) {
  for (tag_t tag : tags) {
    if (on)
      DSS_HILT_highlight_object(tag);
    else
      DSS_HILT_unhighlight_object(tag);
  }
}

// Marks row i when rows[i] is in current; members of current that are not list rows, such as
// picked solids, mark nothing.
void clrSelectRows(MT_dialog_p dialog) {
  std::vector<int>& picked = mtAskItem(dialog, kClrList)->picked;
  picked.clear();
  for (std::size_t i = 0; i < clearance.rows.size(); ++i)
    if (clrHolds(clearance.current, clearance.rows[i])) picked.push_back(static_cast<int>(i));
}

void openClearance(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_clranalysis_step*>(client);
  ZR_EVEWIZ_app* app = clrAppOf(step);
  app->setCurrentDialogData(dialog);
  // The study part is found by the part name the study group stores; its occurrences are kept out
  // of the list below.
  const tag_t study = PART_ask_part_tag(clrGroup<ZR_EVEWIZ_cs_group>(app, ZR_EVEWIZ_STUDY_GROUP)->askpartname());
  mtPromptArea("Choose components to check against");
  tag_t* tags = nullptr;
  char** names = nullptr;
  int count = 0;
  clrRaise(ZR_ask_all_component_name(&tags, &names, &count, 1));
  // Taken over at once: what follows may raise.
  const std::vector<tag_t> all = clrTakeTags(count, tags);
  std::vector<std::string> allNames;
  for (int i = 0; i < count; ++i) {
    // A null name becomes an empty row text; each name is freed once copied, and then the array.
    allNames.push_back(names[i] ? names[i] : "");
    SM_free(names[i]);
  }
  SM_free(names);
  // Cleared here, after the component query, so rows from an earlier dialog never mix with this
  // one's.
  clearance = ClearanceState();
  clearance.step = step;
  const std::vector<tag_t> engine = clrEngineObjects(app);
  std::vector<tag_t> engineParts;  // what lies in the engine's components
  for (tag_t object : engine) {
    clearance.refused.push_back(object);
    // A solid engine object is refused itself, but its child parts are neither gathered nor
    // refused.
    if (clrTypeOf(object) == ZR_TYPE_SOLID) continue;
    for (tag_t part : clrPartTags(object)) engineParts.push_back(part);
  }
  clearance.refused.insert(clearance.refused.end(), engineParts.begin(), engineParts.end());
  clearance.refused.push_back(clrStep<ZR_EVEWIZ_offset_step>(app, ZR_EVEWIZ_ENVELOPE_GROUP, 0)->askEveTag());
  MT_item_s* list = mtAskItem(dialog, kClrList);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const tag_t component = all[i];
    // A component is left out when its prototype is the study part; with a NULL_TAG study, this
    // test keeps every component.
    bool listed = !(study != NULL_TAG && HK_ASSEM_ask_prototype_of_occ(component) == study);
    // A non-solid component is also left out when any engine object is among its child parts, and
    // any component is left out when it lies among the engine's parts.
    if (listed && clrTypeOf(component) != ZR_TYPE_SOLID) {
      const std::vector<tag_t> parts = clrPartTags(component);
      for (tag_t object : engine)
        if (clrHolds(parts, object)) listed = false;
    }
    if (listed && clrHolds(engineParts, component)) listed = false;
    if (listed) {
      list->choices.push_back(allNames[i]);
      clearance.rows.push_back(component);
      // A fresh dialog starts with every listed row chosen.
      clearance.current.push_back(component);
    }
  }
  auto* group = clrGroup<ZR_EVEWIZ_clearance_group>(app, ZR_EVEWIZ_CLEARANCE_GROUP);
  // A done step shows the stored choice instead: the group's components plus the step's solids,
  // with the stored filter restored, the list rows marked and the graphics selection rebuilt to
  // match.
  if (step->askStatus()) {
    int n = 0;
    tag_t* stored = nullptr;
    group->askCompsObj(&n, &stored);
    clearance.current = clrTakeTags(n, stored);
    step->askEveClrObjs(&n, &stored);
    clearance.solids = clrTakeTags(n, stored);
    const int filter = step->askClrObjFilter();
    ZR_EVEWIZ_enable_object_filter(filter);
    // The option menu has two entries, so any nonzero stored filter shows the second.
    mtAskItem(dialog, kClrFilter)->ivalue = filter == 0 ? 0 : 1;
    clearance.current.insert(clearance.current.end(), clearance.solids.begin(), clearance.solids.end());
    clrSelectRows(dialog);
    SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
    SEL_free_list(&selection->selected);
    for (tag_t tag : clearance.current) SEL_add_tag_to_list(&selection->selected, tag);
  } else {
    clrSelectRows(dialog);
  }
  // Highlighting starts from whatever current holds; clearanceListChanged and closeClearance take
  // it off again.
  clrHighlight(clearance.current, true);
}

// The filter is stored on the step at once and the graphics selection is emptied; current and its
// highlight stay as they were.
void clearanceFilterChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_clranalysis_step*>(client);
  const int filter = mtAskItem(dialog, item)->ivalue;
  step->setClrObjFilter(filter);
  ZR_EVEWIZ_enable_object_filter(filter);
  SEL_free_list(&ZR_EVEWIZ_ask_selection()->selected);
}

// Current becomes exactly the picked rows, so solids picked in graphics drop out of it; they stay
// in solids and are cut at close.
void clearanceListChanged(MT_dialog_p dialog, int item, void*) {
  clrHighlight(clearance.current, false);
  clearance.current.clear();
  for (int i : mtAskItem(dialog, item)->picked) clearance.current.push_back(clearance.rows[i]);
  clrHighlight(clearance.current, true);
}

// Merges the graphics selection with current. Example: with current {A,B}, selection {A,B,C} and
// deselected {B}, C is new; the list is rebuilt as A, B, C, then B is removed, and current becomes
// {A,C}.
void clearanceGraphicsChanged(MT_dialog_p dialog, void*) {
  SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
  std::vector<tag_t> selected, deselected;
  for (const SEL_selected_object_s& e : selection->selected.entries)
    if (!clrHolds(clearance.current, e.tag)) selected.push_back(e.tag);
  for (const SEL_selected_object_s& e : SEL_ask_deselected_objects(selection)->entries) deselected.push_back(e.tag);
  // The new and deselected tags are read before the list is freed and rebuilt.
  SEL_free_list(&selection->selected);
  for (const std::vector<tag_t>* from : {&clearance.current, &selected})
    for (tag_t tag : *from) SEL_add_tag_to_list(&selection->selected, tag);
  for (tag_t tag : deselected) SEL_find_and_remove_from_list(&selection->selected, tag);
  // New picks join solids only while the filter is nonzero; nothing is removed from solids here.
  if (clearance.step && clearance.step->askClrObjFilter() != 0)
    clearance.solids.insert(clearance.solids.end(), selected.begin(), selected.end());
  clearance.current.clear();
  for (const SEL_selected_object_s& e : selection->selected.entries) clearance.current.push_back(e.tag);
  clrSelectRows(dialog);
  SEL_highlight_list(&selection->selected);
  // Next is made sensitive once anything is chosen; this callback never makes it insensitive
  // again.
  if (!clearance.current.empty()) WIZ_change_next_sensitivity(dialog, true);
}

// Solids in components, the engine and what lies in it, and the envelope
// body cannot be picked.
int acceptsClearanceObject(tag_t object, int type, void*) {
  // A solid that is an occurrence is refused, as is anything in refused; every other object is
  // accepted.
  if (type == ZR_TYPE_SOLID && OCC_is_occurrence(object)) return 0;
  return clrHolds(clearance.refused, object) ? 0 : 1;
}

void closeClearance(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVEWIZ_clranalysis_step*>(client);
  ZR_EVEWIZ_app* app = clrAppOf(step);
  clrHighlight(clearance.current, false);
  std::vector<tag_t> chosen;
  // Only list rows go to the group; with no row picked, setCompsObj's count check keeps the
  // earlier stored components.
  for (int i : mtAskItem(data->dialog, kClrList)->picked) chosen.push_back(clearance.rows[i]);
  auto* group = clrGroup<ZR_EVEWIZ_clearance_group>(app, ZR_EVEWIZ_CLEARANCE_GROUP);
  group->setCompsObj(static_cast<int>(chosen.size()), chosen.data());
  // The solids are rewritten from empty, so a solid that was picked and later deselected is not
  // kept.
  step->setEveClrObjs(0, nullptr);
  for (tag_t solid : clearance.solids)
    if (clrHolds(clearance.current, solid)) step->addEveClrObjs(1, &solid);
  // Marks the group ready for apply before the state is reset.
  group->setReadyForApply(true);
  clearance = ClearanceState();
}

// ---- the zone dialog --------------------------------------------------------------------------

enum { kZoneAbout = 0, kZoneHow, kZoneDefault, kZoneList, kZoneValue, kZoneItems };

double zoneUnitDefault() {
  int units = 1;
  ZR_UTIL_begin_api();
  // The call is bracketed by begin and end, and any error is raised only after the end, so the
  // pair always closes.
  const int rc = HK_PART_ask_units(CONTEXT_ask_work_part(), &units);
  ZR_UTIL_end_api();
  clrRaise(rc);
  // A units value of 1 gives 20.0 and any other value gives 1.0; openZone and uiMain use the
  // result as the starting zone.
  return units == 1 ? 20.0 : 1.0;
}

std::vector<double> zoneValues(ZR_EVEWIZ_zone_step* step) {
  int count = 0;
  double* values = nullptr;
  step->askZoneOffset(&count, &values);
  return clrTakeValues(count, values);
}

void openZone(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_zone_step*>(client);
  ZR_EVEWIZ_app* app = clrAppOf(step);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Specify tolerance to use for clearance checking");
  app->setCurrentDialogData(dialog);
  bool masterChanged = false;
  // A changed master part marks the step done, so the stored values below are reused as if the
  // step had been finished.
  clrGroup<ZR_EVEWIZ_cs_group>(app, ZR_EVEWIZ_STUDY_GROUP)->isMasterChange(&masterChanged);
  if (masterChanged) step->setStatus(true);
  int count = 0;
  tag_t* tags = nullptr;
  clrGroup<ZR_EVEWIZ_clearance_group>(app, ZR_EVEWIZ_CLEARANCE_GROUP)->askCompsObj(&count, &tags);
  const std::vector<tag_t> components = clrTakeTags(count, tags);
  MT_item_s* list = mtAskItem(dialog, kZoneList);
  ZR_UTIL_begin_api();
  for (tag_t component : components) {
    char* name = nullptr;
    // On failure the API bracket is closed before raising, which keeps begin and end paired.
    if (int rc = HK_OBJ_ask_name(component, &name)) {
      ZR_UTIL_end_api();
      ERROR_raise(rc);
    }
    list->choices.push_back(name ? name : "");
    SM_free(name);
  }
  ZR_UTIL_end_api();
  // The value field is labelled with the first component, the row the list starts on.
  if (!list->choices.empty()) mtChangeItemLabel(dialog, kZoneValue, list->choices[0].c_str());
  list->ivalue = 0;
  const double unitDefault = zoneUnitDefault();
  // Each component starts at the unit default, and a done step's stored values override by
  // position. Example: with units 1, three components and stored {5, 7} give {5, 7, 20}; stored
  // values beyond the component count are dropped.
  std::vector<double> values(components.size(), unitDefault);
  if (step->askStatus()) {
    const std::vector<double> stored = zoneValues(step);
    if (!stored.empty()) mtAskItem(dialog, kZoneValue)->dvalue = stored[0];
    for (std::size_t j = 0; j < values.size() && j < stored.size(); ++j) values[j] = stored[j];
  }
  // Written back at once, so the stored list holds one value per component before any row or value
  // callback reads it.
  step->setZoneOffset(static_cast<int>(values.size()), values.data());
}

void zoneRowChosen(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_zone_step*>(client);
  const MT_item_s* list = mtAskItem(dialog, item);
  const int row = list->ivalue;
  // An out-of-range row changes nothing; the value is shown only when the stored list has an entry
  // for the row, but the label follows the row either way.
  if (row < 0 || row >= static_cast<int>(list->choices.size())) return;
  const std::vector<double> values = zoneValues(step);
  if (row < static_cast<int>(values.size())) mtAskItem(dialog, kZoneValue)->dvalue = values[row];
  mtChangeItemLabel(dialog, kZoneValue, list->choices[row].c_str());
}

void zoneValueChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_zone_step*>(client);
  const int row = mtAskItem(dialog, kZoneList)->ivalue;
  std::vector<double> values = zoneValues(step);
  // A whole-list round trip: read the list, change the current row, write it all back; a row
  // beyond the list changes nothing.
  if (row < 0 || row >= static_cast<int>(values.size())) return;
  values[row] = mtAskItem(dialog, item)->dvalue;
  step->setZoneOffset(static_cast<int>(values.size()), values.data());
}

// ---- the datasets --------------------------------------------------------------------------------

tag_t clrExpression(double value) {
  char text[64];
  // Formatted with %f to six decimals, so 2.5 becomes the text 2.500000, from which the expression
  // is created.
  std::snprintf(text, sizeof text, "%f", value);
  tag_t expression = NULL_TAG;
  clrRaise(HK_MODL_create_exp_tag(text, &expression));
  return expression;
}

// Deletes the root part's datasets named exactly one of `names` (their
// upper-case forms).
void clrDeleteNamed(const std::vector<std::string>& names) {
  const tag_t root = CONTEXT_ask_root_part();
  int count = 0;
  clrRaise(CLEAR_count_datasets(root, &count));
  // A count of 0 or less returns before the array is requested; each match is deleted, and every
  // name is freed.
  if (count <= 0) return;
  tag_t* datasets = nullptr;
  clrRaise(CLEAR_ask_dataset_array(root, &datasets));
  const std::vector<tag_t> all = clrTakeTags(count, datasets);
  for (tag_t dataset : all) {
    char* name = nullptr;
    int length = 0;
    clrRaise(CLEAR_ask_dataset_name(dataset, &name, &length));
    const std::string stored = name ? name : "";
    SM_free(name);
    if (std::find(names.begin(), names.end(), stored) != names.end()) clrRaise(CLEAR_delete_dataset(dataset));
  }
}

std::string clrUpper(const std::string& text) {
  std::string out(text.size(), '\0');
  ZR_convert_char_toupper(text.c_str(), &out[0]);
  return out;
}

// Builds one static dataset on the work part: its default zone is the smallest zone, the first
// object-list call gets the components' objects followed by the solids, the second gets only the
// envelope body, and the analysis runs last.
void buildStatic(tag_t work, const std::string& name, double smallest, const std::vector<tag_t>& components,
                 const std::vector<double>& zones, const std::vector<tag_t>& solids, tag_t envelope) {
  tag_t dataset = NULL_TAG;
  clrRaise(CLEAR_create_dataset(work, name.c_str(), &dataset));
  clrRaise(HK_CLEAR_set_analysis_mode(dataset, 3));
  clrRaise(CLEAR_set_default_clear_zone(dataset, clrExpression(smallest)));
  std::vector<tag_t> objects;
  std::vector<std::pair<tag_t, tag_t>> zoned;
  for (std::size_t j = 0; j < components.size(); ++j) {
    tag_t object = NULL_TAG;
    clrRaise(ZR_EVEWIZ_ask_obj_tag_of_component(components[j], &object));
    // A component with no object is skipped and gets no zone of its own.
    if (object == NULL_TAG) continue;
    objects.push_back(object);
    // The zone is taken by the component's position j, so a skipped component does not shift later
    // zones; a component without an entry gets the smallest zone.
    zoned.emplace_back(object, clrExpression(j < zones.size() ? zones[j] : smallest));
  }
  objects.insert(objects.end(), solids.begin(), solids.end());
  clrRaise(HK_CLEAR_set_obj_list(dataset, 2, 4, static_cast<int>(objects.size()), objects.data()));
  clrRaise(HK_CLEAR_set_obj_list(dataset, 1, 4, 1, &envelope));
  for (const auto& [object, expression] : zoned) clrRaise(HK_CLEAR_set_object_clear_zone(dataset, object, expression));
  clrRaise(HK_CLEAR_do_clearance_analysis(dataset));
}

// Builds the displaced dataset in order: the roll file is processed, the components are listed,
// the moving engine parts are copied and listed, the per-component zones are set, the model is
// updated, and the current navitor, if there is one, analyzes the dataset.
void buildDisplaced(ZR_EVEWIZ_app* app, tag_t work, const std::string& name, double smallest,
                    const std::vector<tag_t>& components, const std::vector<double>& zones,
                    const std::vector<tag_t>& leading, const char* roll) {
  tag_t dataset = NULL_TAG;
  clrRaise(CLEAR_create_displaced_dataset(work, name.c_str(), &dataset));
  bool masterChanged = false;
  clrGroup<ZR_EVEWIZ_cs_group>(app, ZR_EVEWIZ_STUDY_GROUP)->isMasterChange(&masterChanged);
  // When the master part has changed, the dataset first gets an empty list call, ahead of the roll
  // file.
  if (masterChanged) clrRaise(ENGINE_ROLL_add_objects_to_list(dataset, 1, 0, nullptr));
  clrRaise(ENGINE_ROLL_process_displace_file(dataset, roll));
  clrRaise(CLEAR_set_default_clear_zone(dataset, clrExpression(smallest)));
  std::vector<tag_t> expressions;
  for (std::size_t j = 0; j < components.size(); ++j)
    expressions.push_back(clrExpression(j < zones.size() ? zones[j] : smallest));
  clrRaise(ENGINE_ROLL_add_objects_to_list(dataset, 2, static_cast<int>(components.size()), components.data()));
  std::vector<tag_t> moving;
  for (tag_t component : leading) {
    const std::vector<tag_t> parts = clrPartTags(component);
    // A leading component with exactly one child part tag moves itself; otherwise its parts from
    // index 1 on move, skipping nulls and duplicates. Example: parts {P0, P1, P2} add P1 and P2.
    if (parts.size() == 1) {
      if (!clrHolds(moving, component)) moving.push_back(component);
    } else {
      for (std::size_t k = 1; k < parts.size(); ++k)
        if (parts[k] != NULL_TAG && !clrHolds(moving, parts[k])) moving.push_back(parts[k]);
    }
  }
  clrRaise(ENGINE_ROLL_copy_moving_comp(work, dataset, moving.data(), static_cast<int>(moving.size())));
  clrRaise(ENGINE_ROLL_add_objects_to_list(dataset, 1, static_cast<int>(moving.size()), moving.data()));
  for (std::size_t j = 0; j < components.size(); ++j) {
    bool found = false;
    clrRaise(CLEAR_find_clear_object(dataset, components[j], &found));
    // Zones are set only for components that the dataset holds.
    if (found) clrRaise(CLEAR_set_object_clearance_zone(dataset, components[j], expressions[j]));
  }
  clrRaise(ZR_update_do_update());
  // The analysis runs only while a clearance navigator is current.
  if (CLNAV_nav_s* navigator = CLNAV__ask_current_navigator())
    clrRaise(CLNAV__analyze_dataset(navigator, dataset));
}

}  // namespace

namespace Corvane {

// ---- the group ------------------------------------------------------------------------------------

void ZR_EVEWIZ_clearance_group::askCompsObj(int* count, tag_t** tags) { tessun::askTags(this, CompsObjAttId, count, tags); }

void ZR_EVEWIZ_clearance_group::setCompsObj(int count, const tag_t* tags) {
  // A count of 0 or less keeps the stored components, so an empty choice never clears them.
  if (count <= 0) return;
  tessun::setTags(this, CompsObjAttId, count, tags);
}

bool ZR_EVEWIZ_clearance_group::isAvailable() {
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  const int portions = clrGroup<ZR_EVEWIZ_wel_group>(app, ZR_EVEWIZ_WELCOME_GROUP)->askDefinition();
  // There is no clearance group for no portions or for the envelope alone. With both, it is
  // available once the analysis group's first step is done; otherwise, once the motion group's
  // second step is done.
  if (portions == ZR_EVEWIZ_PORTIONS_NONE || portions == ZR_EVEWIZ_PORTIONS_ENVELOPE) return false;
  if (portions == ZR_EVEWIZ_PORTIONS_BOTH) return app->stepAt(ZR_EVEWIZ_ANALYSIS_GROUP, 0)->askStatus();
  return app->stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->askStatus();
}

void ZR_EVEWIZ_clearance_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  const tag_t root = CONTEXT_ask_root_part();
  std::vector<tag_t> children;
  // The children depend on progress: with the zone step done, the expression named
  // expression_name_0 (when the root part has one) and the root part; with only the analysis step
  // done, the root part alone.
  if (app->stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 1)->askStatus()) {
    tag_t expression = NULL_TAG;
    clrRaise(EXP_ask_exp_tag_of_var(root, "expression_name_0", &expression));
    if (expression != NULL_TAG) children.push_back(expression);
    children.push_back(root);
  } else if (app->stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 0)->askStatus()) {
    children.push_back(root);
  }
  if (children.empty()) return;
  *objects = static_cast<tag_t*>(SM_alloc(children.size() * sizeof(tag_t)));
  std::copy(children.begin(), children.end(), *objects);
  *count = static_cast<int>(children.size());
}

char* ZR_EVEWIZ_clearance_group::askChildNodeName(unsigned int child) {
  // The root part's node is the static object; every other child is named as the clearance value.
  return ZR_EVEWIZ_node_text(child == CONTEXT_ask_root_part() ? "Static object" : "Clearance Value");
}
const char* ZR_EVEWIZ_clearance_group::askChildNodeIcon(unsigned int) { return ZR_EVEWIZ_node_text("block"); }
WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_clearance_group::askLeafMb3Actions(unsigned int child) {
  // The root part's node reopens the wizard at step 0, and any other child at step 1.
  return leafEditAction(child, child == CONTEXT_ask_root_part() ? 0 : 1);
}

void ZR_EVEWIZ_clearance_group::apply() {
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  // Each step's apply marks that step done; only the zone step (position 1) goes on to build
  // datasets.
  static_cast<ZR_EVEWIZ_design_step*>(getCurrentStep())->setStatus(true);
  if (getCurrentStepInt() != 1) return;
  const std::vector<double> zones = zoneValues(clrStep<ZR_EVEWIZ_zone_step>(app, ZR_EVEWIZ_CLEARANCE_GROUP, 1));
  // The smallest zone serves as each dataset's default: zones {20, 5, 12} give 5, and no zones
  // give 1.0.
  const double smallest = zones.empty() ? 1.0 : *std::min_element(zones.begin(), zones.end());
  const int portions = clrGroup<ZR_EVEWIZ_wel_group>(app, ZR_EVEWIZ_WELCOME_GROUP)->askDefinition();
  tag_t envelope = NULL_TAG;
  std::vector<tag_t> solids;
  // Solids and the envelope body are used for any portions value except
  // ZR_EVEWIZ_PORTIONS_CLEARANCE.
  if (portions != ZR_EVEWIZ_PORTIONS_CLEARANCE) {
    auto* analysis = clrStep<ZR_EVEWIZ_clranalysis_step>(app, ZR_EVEWIZ_CLEARANCE_GROUP, 0);
    int n = 0;
    tag_t* tags = nullptr;
    analysis->askEveClrObjs(&n, &tags);
    solids = clrTakeTags(n, tags);
    envelope = clrStep<ZR_EVEWIZ_offset_step>(app, ZR_EVEWIZ_ENVELOPE_GROUP, 0)->askEveTag();
  }
  const std::string roll = clrGroup<ZR_EVEWIZ_motion_group>(app, ZR_EVEWIZ_MOTION_GROUP)->askrollfilename();
  const std::vector<tag_t> engine = clrEngineObjects(app);
  int n = 0;
  tag_t* tags = nullptr;
  askCompsObj(&n, &tags);
  const std::vector<tag_t> components = clrTakeTags(n, tags);
  // Nothing is deleted or built when there are neither components nor solids.
  if (components.empty() && solids.empty()) return;
  const tag_t work = CONTEXT_ask_work_part();
  // The static dataset takes the rule name whole and the displaced one the same name with _NAV
  // appended; both are first deleted under their upper-case forms.
  const std::string staticName = app->ruleName(), displacedName = staticName + "_NAV";
  // The wizard goes on whatever the clearance service answers: the datasets
  // are rebuilt under a mark of their own, and a failure is reported and
  // undone to it (the datasets of the names stay as they were), the
  // envelope and the rest of the run with it.
  try {
    tessun::InnerMark mark("Engine Clearance Datasets", false, tessun::MarkSetFailure::kReport, kClearanceSource,
                           __LINE__);
    mark.write(kClearanceSource, __LINE__, [&] {
      clrDeleteNamed({clrUpper(staticName), clrUpper(displacedName)});
      // The static dataset needs the envelope body, so it is built only when the offset step holds
      // one.
      if (envelope != NULL_TAG) buildStatic(work, staticName, smallest, components, zones, solids, envelope);
      std::vector<tag_t> leading;
      for (tag_t object : engine) {
        // Only the leading engine objects count: the scan stops at the first one that is not a
        // component. Example: {C1, C2, S, C3} gives {C1, C2}.
        if (clrTypeOf(object) != ZR_TYPE_COMPONENT) break;
        leading.push_back(object);
      }
      // The displaced dataset needs both something to check against and a moving component.
      if (!components.empty() && !leading.empty())
        buildDisplaced(app, work, displacedName, smallest, components, zones, leading, roll.c_str());
    });
  } catch (const tessun::ReportedFailure&) {
  }
}

// ---- the steps --------------------------------------------------------------------------------------

void ZR_EVEWIZ_clranalysis_step::addEveClrObjs(int count, const tag_t* tags) {
  if (count <= 0) return;
  const int old = OM_ask_array_length(this, EveClrObjsAttId);
  // The array is lengthened first and the new tags are written at positions old to old+count-1, so
  // the earlier tags stay.
  OM_set_array_length(this, EveClrObjsAttId, old + count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(this, EveClrObjsAttId, old + i, tags[i]);
}

int ZR_EVEWIZ_clranalysis_step::uiMain() {
  // Items are filled in kClr* order, which openClearance and the callbacks rely on when they call
  // mtAskItem.
  MT_item_s items[kClrItems];
  tessun::setLabel(items[kClrAbout], "Select components to be analyzed for clearance.");
  tessun::setChoice(items[kClrFilter], MT_OPTION_MENU, "Filter", {"component", "Solid"}, 0);
  items[kClrFilter].choicePictures = {"select_comp", "solid"};
  items[kClrFilter].valueChanged = clearanceFilterChanged;
  items[kClrFilter].valueClient = this;
  // The list starts empty with no row picked; openClearance fills the rows.
  tessun::setChoice(items[kClrList], MT_LIST, "", {}, -1);
  items[kClrList].multiple = true;
  items[kClrList].valueChanged = clearanceListChanged;
  tessun::setSelection(items[kClrSelection]);
  SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
  items[kClrSelection].selection = selection;
  // The shared selection is emptied and given this dialog's accept and change callbacks, with the
  // step as client.
  SEL_free_list(&selection->selected);
  SEL_set_defaults(selection, 32, 0, acceptsClearanceObject, clearanceGraphicsChanged, this);
  // Filter 0 matches the option menu's starting entry; openClearance restores the stored filter of
  // a done step.
  ZR_EVEWIZ_enable_object_filter(0);
  // The default scope pushed here is popped on both the normal and the throwing path, and a throw
  // also clears the dialog state before it is rethrown.
  SEL_push_default_scope();
  int result = 0;
  try {
    result = tessun::runStepDialog(this, isAppEdit(), items, kClrItems, openClearance, closeClearance, this);
  } catch (...) {
    SEL_pop_default_scope();
    clearance = ClearanceState();
    throw;
  }
  SEL_pop_default_scope();
  return result;
}

int ZR_EVEWIZ_zone_step::uiMain() {
  // Computed before the dialog so that both real fields start at the unit default.
  const double unitDefault = zoneUnitDefault();
  MT_item_s items[kZoneItems];
  tessun::setLabel(items[kZoneAbout],
                   "Clearance checking is performed by repositioning the engine\ncomponent and comparing that "
                   "position against the fixed\nposition components.");
  tessun::setLabel(items[kZoneHow],
                   "Specify a defaullt clearance zone for all components and then\nmodify the value for any "
                   "specific component.");
  tessun::setRealField(items[kZoneDefault], "Default Clearance Value", unitDefault);
  // The default field uses the shared default-clearance callback, which reaches the stored list
  // through askClearanceZoneOffset and setClearanceZoneOffset.
  items[kZoneDefault].valueChanged = ZR_zone_step_apply_default_cb<ZR_EVEWIZ_zone_step>;
  items[kZoneDefault].valueClient = this;
  tessun::setChoice(items[kZoneList], MT_LIST, "", {}, -1);
  items[kZoneList].valueChanged = zoneRowChosen;
  items[kZoneList].valueClient = this;
  tessun::setRealField(items[kZoneValue], "Component", unitDefault);
  items[kZoneValue].valueChanged = zoneValueChanged;
  items[kZoneValue].valueClient = this;
  // There is no close callback: zone values are stored as they are edited, so nothing is left to
  // write at close.
  return tessun::runStepDialog(this, isAppEdit(), items, kZoneItems, openZone, nullptr, this);
}

}  // namespace Corvane
