// Shared helpers: selection lists kept as smart collectors, the collector
// toolbar and its presets, the expansion of bodies into faces, what a
// selection event changed, and picks between the work and displayed parts.
#include "foundation/zrint_util_select.h"

#include <algorithm>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"

namespace {

constexpr unsigned int kSolidBodyMask = 0x805F;
constexpr int kFilterSolid = 2;        // filter triple of the a and c presets
constexpr int kFilterAnySubtype = 255;
constexpr int kFilterDetail = 9;
constexpr int kNoSuchObject = 630001;  // the host's answer for a missing object

// Type and subtype of an object; a missing object reads as type 0, which is
// neither a body, a curve nor a collector. Any other failure of the query is
// raised: guessing a type would load or store a selection wrongly.
int entityType(tag_t object, int* subtype = nullptr) {
  int type = 0, sub = 0;
  int rc = RM_ask_entity_type_and_subtype(object, &type, &sub);
  if (rc == kNoSuchObject) type = sub = 0;
  else if (rc != 0) ERROR_raise(rc);
  if (subtype) *subtype = sub;
  return type;
}

// Type of an object the host must answer for: a failed query is raised.
int askedType(tag_t object) {
  int type = 0, sub = 0;
  if (int rc = RM_ask_entity_type_and_subtype(object, &type, &sub)) ERROR_raise(rc);
  return type;
}

bool isPlainList(const SEL_list_s* list) {
  for (const auto& e : list->entries)
    if (entityType(e.tag) == ZR_TYPE_SMART_COLLECTOR || !e.rule.empty()) return false;
  return true;
}

void addUnlisted(SEL_list_p list, tag_t tag) {
  SEL_selected_object_s object;
  SEL_initialize_selected_object_full(&object, tag, nullptr);
  if (SEL_find_in_list(list, &object) < 0) SEL_add_to_list(list, &object);
}

// A collector that is gone already needs no deleting; a failed delete of
// one that is there is raised.
void deleteCollector(tag_t collector) {
  if (collector == NULL_TAG) return;
  int rc = UPDATE_log_entity_to_delete(collector);
  if (rc != 0 && rc != kNoSuchObject) ERROR_raise(rc);
}

// Builds a collector from the list's selection rules, if it has any. The
// old collector goes whenever the list is plain or has rules; a list of
// collectors without rules keeps it.
tag_t collectorFromRules(SEL_list_p list, tag_t owner, tag_t oldCollector) {
  if (isPlainList(list)) {
    deleteCollector(oldCollector);
    return NULL_TAG;
  }
  UI_SC_rules_p rules = UI_SC_ask_rules_from_selection_list_1(list, false);
  tag_t collector = NULL_TAG;
  if (!rules->texts.empty()) {
    deleteCollector(oldCollector);
    try {
      collector = SC_collectorFactory::from_rules(owner, rules);
    } catch (...) {
      UI_SC_release_rules(rules);
      throw;
    }
  }
  UI_SC_release_rules(rules);
  return collector;
}

// Adds one curve rule holding the list's curves, making an empty collector
// in the work part first when there is none.
void addCurveRule(const SEL_list_s* list, tag_t* collector) {
  std::vector<tag_t> curves;
  for (const auto& e : list->entries)
    if (askedType(e.tag) == ZR_TYPE_CURVE) curves.push_back(e.tag);
  if (curves.empty()) return;
  if (*collector == NULL_TAG) *collector = SC_collectorFactory::object(CONTEXT_ask_work_part());
  SC_input_data_s input;
  SC_init_input_data(SC_RULE_CURVES, &input);
  SC_CURVEFactory::sc_curve(*collector, &input, static_cast<int>(curves.size()), curves.data());
}

void setCommonPreset(UI_SC_data_s* data, int collectorType) {
  data->kind = 4;
  data->mask = kSolidBodyMask;
  data->collectorType = collectorType;
  data->distanceTol = TOLER_ask_distance_tol();
  data->chainingTol = 0.1 * data->distanceTol;
  data->angularTol = TOLER_ask_angular_tol();
  data->smartCollector = 1;
}

void setSolidFilterAndOptions(UI_SC_data_s* data) {
  data->filterType = kFilterSolid;
  data->filterSubtype = kFilterAnySubtype;
  data->filterDetail = kFilterDetail;
  data->stopAtIntersection = 0;
  data->followFillets = 0;
  data->tangentOnly = 0;
  data->smartCollector = 1;
}

}  // namespace

int ZR_UTIL_enable_collectors(UI_SC_data_s* data, SEL_selection_p selection, int value) {
  data->selection = selection;
  data->value = value;
  data->active = 1;
  return UI_SC_enable_collectors(data);
}

void ZR_UTIL_disable_collectors(int* toolbarMethod, SEL_selection_p selection) {
  // The collectors go off even when the toolbar cannot be read; the first
  // failure is raised after that, with the caller's method left as it was.
  int method = 0;
  int asked = UI_SC_ask_toolbar_method(selection, &method);
  int disabled = UI_SC_disable_collectors(selection);
  if (asked != 0) ERROR_raise(asked);
  *toolbarMethod = method;
  if (disabled != 0) ERROR_raise(disabled);
}

double ZR_UTIL_init_collector_data_a(UI_SC_data_s* data) {
  UI_SC_init_sc_data(data);
  setCommonPreset(data, 21);
  data->selectMultiple = 1;
  setSolidFilterAndOptions(data);
  return data->angularTol;
}

double ZR_UTIL_init_collector_data_b(UI_SC_data_s* data) {
  UI_SC_init_sc_data(data);
  setCommonPreset(data, 16);
  data->filterType = 0;
  data->filterSubtype = 0;
  return data->angularTol;
}

void ZR_UTIL_init_collector_data_c(UI_SC_data_s* data) {
  UI_SC_init_sc_data(data);
  data->collectorType = 5;
  setSolidFilterAndOptions(data);
}

int ZR_UTIL_load_selection_list(SEL_list_p list, int count, tag_t* tags, tag_t* collector) {
  *collector = NULL_TAG;
  if (count <= 0) return -1;
  if (entityType(tags[0]) != ZR_TYPE_SMART_COLLECTOR) {
    for (int i = 0; i < count; ++i) addUnlisted(list, tags[i]);
    return 0;
  }
  // Several tags starting with a collector are no stored selection this
  // function wrote: load nothing.
  if (count > 1) return 0;
  *collector = tags[0];
  UI_SC_rules_p rules = SC_collector(tags[0]).ask_rules();
  int rc = 0;
  try {
    rc = UI_SC_ask_selection_list_from_rules(rules, list);
  } catch (...) {
    // The rules are released on every way out.
    UI_SC_release_rules(rules);
    throw;
  }
  UI_SC_release_rules(rules);
  if (rc != 0) ERROR_raise(rc);
  SEL_unhighlight_list(list);
  return 0;
}

void ZR_UTIL_store_selection_list(SEL_list_p list, int count, tag_t* tags, tag_t oldCollector, tag_t* collector) {
  *collector = NULL_TAG;
  if (!ZRINT_objs_is_in_work_part(count, tags, true)) {
    deleteCollector(oldCollector);
    return;
  }
  tag_t owner = count > 0 ? tags[0] : NULL_TAG;
  *collector = collectorFromRules(list, owner, oldCollector);
  addCurveRule(list, collector);
}

void ZR_UTIL_expand_bodies_to_faces(int count, tag_t* tags, int* newCount, tag_t** newTags) {
  *newCount = 0;
  *newTags = nullptr;
  if (count < 1) return;
  std::vector<tag_t> out;
  for (int i = 0; i < count; ++i) {
    int subtype = 0;
    if (entityType(tags[i], &subtype) != ZR_TYPE_SOLID || subtype != ZR_SOLID_BODY) {
      out.push_back(tags[i]);
      continue;
    }
    KB_entity_t body = es7010_occ(tags[i]);
    int faceCount = 0;
    KB_entity_t* faces = nullptr;
    if (int rc = KB_BODY_ask_faces(body, &faceCount, &faces)) ERROR_raise(rc);
    bool occurrence = OCC_is_occurrence(tags[i]);
    tag_t component = occurrence ? OCC_ask_part_occurrence(tags[i]) : NULL_TAG;
    for (int f = 0; f < faceCount; ++f) {
      tag_t face = pxlook(faces[f]);
      if (occurrence && face != NULL_TAG) face = OCC_find_occurrence(component, face);
      out.push_back(face);
    }
    SM_free(faces);
  }
  *newCount = static_cast<int>(out.size());
  *newTags = static_cast<tag_t*>(SM_alloc(out.size() * sizeof(tag_t)));
  for (std::size_t i = 0; i < out.size(); ++i) (*newTags)[i] = out[i];
}

bool ZRINT_objs_is_in_work_part(int count, tag_t* tags, bool all) {
  for (int i = 0; i < count; ++i) {
    bool in = ZR_UTIL_is_in_work_part(tags[i]);
    if (all && !in) return false;
    if (!all && in) return true;
  }
  return all;
}

void ZRINT_convert_selected_objs_to_work_part(int count, tag_t* objects) {
  tag_t work = CONTEXT_ask_work_part();
  for (int i = 0; i < count; ++i) {
    if (objects[i] == NULL_TAG || !OCC_is_occurrence(objects[i])) continue;
    tag_t prototype = OCC_ask_prototype(objects[i]);
    if (prototype != NULL_TAG && OBJ_ask_owning_part(prototype) == work) objects[i] = prototype;
  }
}

void ZRINT_get_selected_objs_in_display_part(int count, tag_t* objects) {
  tag_t work = CONTEXT_ask_work_part();
  if (work == CONTEXT_ask_displayed_part()) return;
  tag_t workOccurrence = CONTEXT_ask_work_occurrence();
  for (int i = 0; i < count; ++i) {
    if (objects[i] == NULL_TAG || OBJ_ask_owning_part(objects[i]) != work) continue;
    tag_t occurrence = OCC_find_occurrence(workOccurrence, objects[i]);
    if (occurrence != NULL_TAG) objects[i] = occurrence;
  }
}

std::vector<tag_t> ZRINT_ask_rule_objs_in_display_part(const char* path) {
  int count = 0;
  tag_t* tags = nullptr;
  const int rc = ZR_RL_ask_objs_list(path, &count, &tags);
  tessun::HostArray<tag_t> held(tags);
  std::vector<tag_t> out;
  if (!tessun::ruleParameterFound(rc) || !tags || count <= 0) return out;
  out.assign(tags, tags + count);
  ZRINT_get_selected_objs_in_display_part(count, out.data());
  return out;
}

tag_t ZRINT_ask_rule_collector(const char* path) {
  const std::vector<tag_t> list = ZRINT_ask_rule_objs_in_display_part(path);
  return list.size() == 1 ? list.front() : NULL_TAG;
}

namespace {

void selectionListTags(SEL_list_p list, int* count, tag_t** tags) {
  *count = 0;
  *tags = nullptr;
  if (!list) return;
  if (int rc = SEL_ask_num_objects_in_list(list, count)) ERROR_raise(rc);
  if (*count > 0) {
    if (int rc = SEL_ask_tags_in_list(list, tags)) ERROR_raise(rc);
  }
}

}  // namespace

void ZR_ask_selected_and_deselected_objects(SEL_selection_p selection, int* numSelected, tag_t** selected,
                                            int* numDeselected, tag_t** deselected) {
  selectionListTags(selection ? SEL_ask_selected_objects(selection) : nullptr, numSelected, selected);
  selectionListTags(selection ? SEL_ask_deselected_objects(selection) : nullptr, numDeselected, deselected);
}

void ZR_add_entities_to_array(int count, const tag_t* entities, std::vector<tag_t>* array) {
  for (int i = 0; i < count; ++i)
    if (entities[i] != NULL_TAG && std::find(array->begin(), array->end(), entities[i]) == array->end())
      array->push_back(entities[i]);
}
