// Host selection services: selected-object lists, smart collectors and their
// rule texts, the collector toolbar, tolerances, model queries and deletion,
// and the kernel view of solid bodies.
#include "host/internal/select.h"

#include <nlohmann/json.hpp>

#include "host/internal/geometry.h"
#include "host/internal/rules.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"

namespace {

// Error code returned, or raised, wherever a tag names no usable object or a call cannot go ahead
// on the selection it was given.
constexpr int kSelectInvalidTag = 630001;

// Raises kSelectInvalidTag when the tag names no object or names an object that is not a smart
// collector. It returns a mutable reference, so callers append rules and children to the stored
// entity in place.
host::Entity& collectorObject(tag_t tag) {
  host::Entity* o = host::findObject(tag);
  if (!o || o->type != host::kTypeSmartCollector) ERROR_raise(kSelectInvalidTag);
  return *o;
}

// Appends only the tags that are not already children, keeping first-seen order. A tag repeated
// within objects is also added once, because each push is seen by the later lookups.
void addChildren(host::Entity& collector, const std::vector<tag_t>& objects) {
  for (tag_t t : objects)
    if (std::find(collector.children.begin(), collector.children.end(), t) == collector.children.end())
      collector.children.push_back(t);
}

// Registers a fresh, empty smart collector in part and returns the tag that addObject gives it.
// The owner may be NULL_TAG.
tag_t newCollector(tag_t part, tag_t owner) {
  host::Entity e;
  e.type = host::kTypeSmartCollector;
  e.owner = owner;
  return host::addObject(part, e);
}

// Builds a JSON array of the entry tags in list order, for the recorded highlight events.
nlohmann::json listTags(const SEL_list_s* list) {
  nlohmann::json tags = nlohmann::json::array();
  for (const auto& e : list->entries) tags.push_back(e.tag);
  return tags;
}

// A numeric override registered under the call's name replaces the computed value. A missing
// override or a non-numeric one leaves value unchanged.
double overridden(const char* call, double value) {
  const nlohmann::json* standIn = host::standInOverride(call);
  return standIn && standIn->is_number() ? standIn->get<double>() : value;
}

}  // namespace

// ---------------------------------------------------------------------------

int RM_ask_alive_state(tag_t object) {
  // An unknown tag gives 0 rather than an error, so callers can use this to skip stale tags.
  const host::Entity* o = host::viewObject(object);
  return o && o->alive ? 1 : 0;
}

int RM_ask_entity_type_and_subtype(tag_t object, int* type, int* subtype) {
  *type = *subtype = 0;
  // A nonzero code from host::fault is returned as is, before any lookup, with both outputs
  // already zeroed.
  if (int rc = host::fault("RM_ask_entity_type_and_subtype", true)) return rc;
  const host::Entity* o = host::viewObject(object);
  if (!o) return kSelectInvalidTag;
  *type = o->type;
  *subtype = o->subtype;
  return 0;
}

// Marks the object dead and queues its tag in the session's delete log. UPDATE_do_delete_no_update
// later removes the logged objects.
int UPDATE_log_entity_to_delete(tag_t object) {
  if (int rc = host::fault("UPDATE_log_entity_to_delete", true)) return rc;
  host::Entity* o = host::findObject(object);
  // A tag that names a rule rather than an object is accepted and logged, but there is nothing to
  // mark dead.
  if (!o && !host::findRuleByTag(object)) return kSelectInvalidTag;
  if (o) o->alive = false;
  auto& log = host::session().deleteLog;
  // Each tag is logged once, however often it is passed in.
  if (std::find(log.begin(), log.end(), object) == log.end()) log.push_back(object);
  host::record({{"log_delete", object}});
  return 0;
}

// Deletes only logged objects that still exist and are still dead. Rule tags and objects made
// alive again since they were logged are dropped from the log without being deleted.
int UPDATE_do_delete_no_update() {
  if (int rc = host::fault("UPDATE_do_delete_no_update", true)) return rc;
  std::vector<tag_t> log;
  // Swapping empties the session log, so a second call finds nothing left to do.
  log.swap(host::session().deleteLog);
  nlohmann::json deleted = nlohmann::json::array();
  for (tag_t t : log) {
    const host::Entity* o = host::viewObject(t);
    if (!o || o->alive) continue;
    host::deleteEntity(t);
    deleted.push_back(t);
  }
  // The event is recorded even when nothing was deleted.
  host::record({{"delete", deleted}});
  return 0;
}

// The face tags are gathered before the body is deleted, because o and its children list belong to
// the entity that deleteEntity removes. The recorded event lists only the object itself.
int HK_OBJ_delete_object(tag_t object) {
  if (int rc = host::fault("HK_OBJ_delete_object", true)) return rc;
  const host::Entity* o = host::viewObject(object);
  if (!o) return kSelectInvalidTag;
  // A solid body goes with its faces.
  std::vector<tag_t> faces;
  if (o->type == host::kTypeSolid && o->subtype == host::kSolidBody)
    for (tag_t child : o->children) {
      const host::Entity* face = host::viewObject(child);
      if (face && face->type == host::kTypeSolid && face->subtype == host::kSolidFace) faces.push_back(child);
    }
  host::deleteEntity(object);
  for (tag_t face : faces) host::deleteEntity(face);
  host::record({{"delete", nlohmann::json::array({object})}});
  return 0;
}

// A null array or a count of zero or less deletes nothing and returns 0.
int HK_OBJ_delete_array_of_objects(int count, const tag_t* objects) {
  if (int rc = host::fault("HK_OBJ_delete_array_of_objects", true)) return rc;
  nlohmann::json deleted = nlohmann::json::array();
  int rc = 0;
  // An object that went with one deleted before it in the same call (a
  // coordinate system's matrix) is no tag of no object.
  std::vector<bool> there;
  // This first pass notes which tags named an object before any deletion took place.
  for (int i = 0; objects && i < count; ++i) there.push_back(host::viewObject(objects[i]) != nullptr);
  // Example: [A, M, X], where deleting A also removes M and X never existed. A is deleted, M is
  // skipped, and X stops the loop with 630001. A stays deleted and is recorded.
  for (int i = 0; objects && i < count; ++i) {
    if (!host::viewObject(objects[i])) {
      if (there[static_cast<std::size_t>(i)]) continue;
      rc = kSelectInvalidTag;
      break;
    }
    host::deleteEntity(objects[i]);
    deleted.push_back(objects[i]);
  }
  if (!deleted.empty()) host::record({{"delete", deleted}});
  return rc;
}

// ---------------------------------------------------------------------------

SEL_selection_p MT_ask_selection_ptr(MT_dialog_p dialog, int item) {
  // Returns the selection only for an item of kind MT_SELECTION. Other items and missing items
  // give null.
  MT_item_s* it = mtAskItem(dialog, item);
  if (!it || it->kind != MT_SELECTION) return nullptr;
  return static_cast<SEL_selection_p>(it->selection);
}

// Both lists live inside the selection object. The returned pointers stay valid only as long as
// the selection does.
SEL_list_p SEL_ask_selected_objects(SEL_selection_p selection) { return selection ? &selection->selected : nullptr; }

SEL_list_p SEL_ask_deselected_objects(SEL_selection_p selection) {
  return selection ? &selection->deselected : nullptr;
}

int SEL_ask_num_objects_in_list(SEL_list_p list, int* count) {
  *count = 0;
  // The count is zeroed first, so a null list reports 0 along with the error.
  if (!list) return 630001;
  *count = static_cast<int>(list->entries.size());
  return 0;
}

int SEL_ask_tags_in_list(SEL_list_p list, tag_t** tags) {
  *tags = nullptr;
  if (!list) return 630001;
  // An empty list leaves *tags null and is not an error. Otherwise the caller receives an SM_alloc
  // array that holds the tags in list order.
  if (list->entries.empty()) return 0;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * list->entries.size()));
  for (std::size_t i = 0; i < list->entries.size(); ++i) (*tags)[i] = list->entries[i].tag;
  return 0;
}

// Resets every field first, so no earlier contents survive. A null rule becomes empty, and an
// empty rule is what marks a single pick in UI_SC_ask_rules_from_selection_list_1.
void SEL_initialize_selected_object_full(SEL_selected_object_s* object, tag_t tag, const char* rule) {
  *object = SEL_selected_object_s();
  object->tag = tag;
  object->rule = rule ? rule : "";
}

// Entries match on tag alone; their rules are ignored. The result is the index of the first match,
// or -1.
int SEL_find_in_list(const SEL_list_s* list, const SEL_selected_object_s* object) {
  for (std::size_t i = 0; i < list->entries.size(); ++i)
    if (list->entries[i].tag == object->tag) return static_cast<int>(i);
  return -1;
}

// Performs no duplicate check. UI_SC_ask_selection_list_from_rules calls SEL_find_in_list first to
// avoid duplicates.
void SEL_add_to_list(SEL_list_p list, const SEL_selected_object_s* object) { list->entries.push_back(*object); }

// Builds a default entry in which only the tag is set, so its rule is empty.
void SEL_add_tag_to_list(SEL_list_p list, tag_t tag) {
  SEL_selected_object_s o;
  o.tag = tag;
  list->entries.push_back(o);
}

// The event is recorded even for an empty list.
void SEL_highlight_list(SEL_list_p list) {
  for (auto& e : list->entries) e.highlighted = true;
  host::record({{"highlight", listTags(list)}});
}

void SEL_unhighlight_list(SEL_list_p list) {
  for (auto& e : list->entries) e.highlighted = false;
  host::record({{"unhighlight", listTags(list)}});
}

// Copies the position that pickObjects stored for the most recent accepted pick.
void SEL_ask_pick_position(SEL_selection_p selection, double position[3]) {
  for (int k = 0; k < 3; ++k) position[k] = selection->pickPosition[k];
}

// Only records the event; no list entry changes.
void DSS_HILT_highlight_object(tag_t object) { host::record({{"highlight", {object}}}); }

void DSS_HILT_unhighlight_object(tag_t object) { host::record({{"unhighlight", {object}}}); }

// ---------------------------------------------------------------------------

namespace host {

// Example: kind 3 with tags 12 and 40 gives "3:12,40". An empty list gives "3:".
std::string ruleText(int kind, const std::vector<tag_t>& objects) {
  std::string text = std::to_string(kind) + ":";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + std::to_string(objects[i]);
  return text;
}

// Reverses ruleText. Text with no colon, or with a colon first, yields nothing. The kind is never
// parsed or checked.
std::vector<tag_t> ruleObjects(const std::string& text) {
  std::vector<tag_t> objects;
  std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return objects;
  std::stringstream rest(text.substr(colon + 1));
  std::string item;
  while (std::getline(rest, item, ','))
    if (!item.empty()) objects.push_back(static_cast<tag_t>(std::strtoul(item.c_str(), nullptr, 10)));
  return objects;
}

}  // namespace host

UI_SC_rules_p SC_collector::ask_rules() const {
  // The result of host::fault is ignored here. This call reports failure only by raising.
  host::fault("SC_collector::ask_rules", false);
  // Returns a new heap copy of the collector's rule texts, which the caller frees with
  // UI_SC_release_rules.
  return new UI_SC_rules_s{collectorObject(tag_).rules};
}

tag_t SC_collectorFactory::from_rules(tag_t owner, const UI_SC_rules_s* rules) {
  host::fault("SC_collectorFactory::from_rules", false);
  tag_t part = OBJ_ask_owning_part(owner);
  // An owner with no owning part puts the collector in the work part.
  if (!part) part = host::workPart().tag;
  tag_t tag = newCollector(part, owner);
  host::Entity& c = collectorObject(tag);
  for (const std::string& r : rules->texts) {
    c.rules.push_back(r);
    // Each rule's parsed tags become children of the collector, without duplicates.
    addChildren(c, host::ruleObjects(r));
  }
  return tag;
}

tag_t SC_collectorFactory::object(tag_t part) {
  host::fault("SC_collectorFactory::object", false);
  return newCollector(part, NULL_TAG);
}

void SC_init_input_data(int kind, SC_input_data_s* input) {
  *input = SC_input_data_s();
  input->kind = kind;
}

void SC_CURVEFactory::sc_curve(tag_t collector, const SC_input_data_s* input, int count, const tag_t* curves) {
  host::fault("SC_CURVEFactory::sc_curve", false);
  host::Entity& c = collectorObject(collector);
  // Reads count tags from curves. They become one rule of the input's kind and are added as
  // children.
  std::vector<tag_t> objects(curves, curves + count);
  c.rules.push_back(host::ruleText(input->kind, objects));
  addChildren(c, objects);
}

// ---------------------------------------------------------------------------

void UI_SC_init_sc_data(UI_SC_data_s* d) {
  *d = UI_SC_data_s{};
  // Kind 1 becomes the selection's toolbar method when UI_SC_enable_collectors runs.
  d->kind = 1;
  d->mask = 0xFFFF;
  d->filterType = d->filterSubtype = d->filterDetail = -1;
  d->stopAtIntersection = 1;
  d->followFillets = 1;
}

int UI_SC_enable_collectors(UI_SC_data_s* data) {
  if (int rc = host::fault("UI_SC_enable_collectors", true)) return rc;
  if (!data->selection) return kSelectInvalidTag;
  data->selection->collectorsEnabled = true;
  // Stores the caller's structure by pointer, not by copy. pickObjects calls its filter later, so
  // the structure must outlive the enabled state.
  data->selection->collectorData = data;
  data->selection->toolbarMethod = data->kind;
  host::record({{"collectors", "on"}, {"kind", data->kind}});
  return 0;
}

int UI_SC_disable_collectors(SEL_selection_p selection) {
  if (int rc = host::fault("UI_SC_disable_collectors", true)) return rc;
  if (!selection) return kSelectInvalidTag;
  selection->collectorsEnabled = false;
  // toolbarMethod keeps its last value after collectors are disabled.
  selection->collectorData = nullptr;
  host::record({{"collectors", "off"}});
  return 0;
}

int UI_SC_ask_toolbar_method(SEL_selection_p selection, int* method) {
  *method = 0;
  if (int rc = host::fault("UI_SC_ask_toolbar_method", true)) return rc;
  if (!selection) return kSelectInvalidTag;
  *method = selection->toolbarMethod;
  return 0;
}

// Appends the living objects that each rule names, each tagged with the rule text it came from.
// Entries already in the list are left untouched.
int UI_SC_ask_selection_list_from_rules(const UI_SC_rules_s* rules, SEL_list_p list) {
  if (int rc = host::fault("UI_SC_ask_selection_list_from_rules", true)) return rc;
  for (const std::string& r : rules->texts) {
    for (tag_t t : host::ruleObjects(r)) {
      if (!RM_ask_alive_state(t)) continue;
      SEL_selected_object_s o;
      SEL_initialize_selected_object_full(&o, t, r.c_str());
      // A tag already listed keeps its earlier entry, so the first rule to name an object wins.
      if (SEL_find_in_list(list, &o) >= 0) continue;
      o.highlighted = true;
      SEL_add_to_list(list, &o);
    }
  }
  return 0;
}

// Example: entries (5,""), (7,"3:7,8"), (8,"3:7,8") and (9,"") with singles set give "3:7,8" and
// then "0:5,9". Without singles, 5 and 9 are dropped. The caller frees the result with
// UI_SC_release_rules.
UI_SC_rules_p UI_SC_ask_rules_from_selection_list_1(const SEL_list_s* list, bool singles) {
  host::fault("UI_SC_ask_rules_from_selection_list_1", false);
  UI_SC_rules_p rules = new UI_SC_rules_s;
  std::vector<tag_t> single;
  for (const auto& e : list->entries) {
    if (e.rule.empty()) {
      single.push_back(e.tag);
    } else if (std::find(rules->texts.begin(), rules->texts.end(), e.rule) == rules->texts.end()) {
      rules->texts.push_back(e.rule);
    }
  }
  if (singles && !single.empty()) rules->texts.push_back(host::ruleText(0, single));
  return rules;
}

void UI_SC_release_rules(UI_SC_rules_p rules) { delete rules; }

// ---------------------------------------------------------------------------

double TOLER_ask_distance_tol() {
  double mm = 0.01;
  // The tolerance is 0.01 in millimetre parts. Inch parts get 0.01/25.4, about 0.000394.
  double value = PART_ask_units(host::workPart().tag) == PART_UNITS_INCH ? mm / 25.4 : mm;
  return overridden("TOLER_ask_distance_tol", value);
}

int HK_MODL_ask_distance_tolerance(double* tolerance) {
  *tolerance = 0.0;
  if (int rc = host::fault("HK_MODL_ask_distance_tolerance", true)) return rc;
  *tolerance = TOLER_ask_distance_tol();
  return 0;
}

double TOLER_ask_angular_tol() { return overridden("TOLER_ask_angular_tol", 0.5); }

// ---------------------------------------------------------------------------

KB_entity_t es7010_occ(tag_t body) {
  // The result of host::fault is ignored here. This call reports failure only by raising.
  host::fault("es7010_occ", false);
  const host::Entity* o = host::viewObject(body);
  // An occurrence shows its prototype's body; follow the chain to the
  // object that defines it.
  for (int depth = 0; o && o->occurrenceOf != NULL_TAG && depth < 64; ++depth) o = host::viewObject(o->occurrenceOf);
  // Raises unless the object at the end of the chain is a solid body. The kernel entity returned
  // is that object's tag.
  if (!o || o->type != host::kTypeSolid || o->subtype != host::kSolidBody) ERROR_raise(kSelectInvalidTag);
  return o->tag;
}

int KB_BODY_ask_faces(KB_entity_t body, int* count, KB_entity_t** faces) {
  *count = 0;
  *faces = nullptr;
  if (int rc = host::fault("KB_BODY_ask_faces", true)) return rc;
  const host::Entity* o = host::viewObject(body);
  if (!o || o->type != host::kTypeSolid || o->subtype != host::kSolidBody) return kSelectInvalidTag;
  if (o->children.empty()) return 0;
  *count = static_cast<int>(o->children.size());
  *faces = static_cast<KB_entity_t*>(SM_alloc(o->children.size() * sizeof(KB_entity_t)));
  // Copies every child of the body, in order, with no check of subtype. A body with no children
  // leaves the outputs null and zero.
  std::copy(o->children.begin(), o->children.end(), *faces);
  return 0;
}

// Maps an entity to the same tag when an object with that tag exists, and to NULL_TAG otherwise.
tag_t pxlook(KB_entity_t entity) { return host::viewObject(entity) ? entity : NULL_TAG; }

// ---------------------------------------------------------------------------
// Graphics picking in a dialog's selection.

void SEL_set_defaults(SEL_selection_p selection, int scope, int mode, SEL_filter_cb_f filter,
                      SEL_select_cb_f select, void* client) {
  // Replaces any earlier pick settings, including filter triples, with a new shared object.
  // pickObjects holds its own reference, so a callback can call this without freeing settings
  // still in use.
  selection->pick = std::make_shared<SEL_pick_s>();
  selection->pick->scope = scope;
  selection->pick->mode = mode;
  selection->pick->filter = filter;
  selection->pick->select = select;
  selection->pick->client = client;
}

void SEL_enable_filter_triples(SEL_selection_p selection, int count, const SEL_filter_triple_s* triples) {
  // Creates the pick settings if none exist, then replaces the triples wholesale.
  if (!selection->pick) selection->pick = std::make_shared<SEL_pick_s>();
  selection->pick->triples.assign(triples, triples + count);
}

SEL_selected_object_s* SEL_find_tail_of_list(SEL_list_p list) {
  // The returned pointer becomes invalid once the list grows or is cleared.
  return list && !list->entries.empty() ? &list->entries.back() : nullptr;
}

void SEL_free_list(SEL_list_p list) {
  // A null or empty list returns early and records no unhighlight event.
  if (!list || list->entries.empty()) return;
  SEL_unhighlight_list(list);
  list->entries.clear();
}

namespace host {

// Scans every part for an object with the name that also passes kind. The first live object
// reachable from part is returned at once. If none is found, a refusal explains the first dead
// match or the first unreachable match. When no object has the name at all, both object and
// refusal stay empty.
Pickable findPickable(tag_t part, const std::string& name, bool (*kind)(const Entity&)) {
  Pickable found;
  const Entity* dead = nullptr;
  const Entity* elsewhere = nullptr;
  // The displayed assembly shows its occurrences: the components and what
  // they show, in whichever component the work part lies.
  const tag_t display = session().model.displayPart;
  for (const auto& [partTag, p] : session().model.parts)
    for (const auto& [tag, o] : p.objects) {
      if (o.name != name || (kind && !kind(o))) continue;
      // An object is reachable when it lies in part, or when it is an occurrence shown in the
      // display part.
      if (partTag != part && !(partTag == display && o.occurrenceOf != NULL_TAG)) {
        if (!elsewhere) elsewhere = &o;
      } else if (!o.alive) {
        if (!dead) dead = &o;
      } else {
        found.object = &o;
        return found;
      }
    }
  // A deleted reachable object takes precedence over one in another part when the refusal is
  // chosen.
  if (dead) {
    found.refusal = "\"" + name + "\": it is deleted";
  } else if (elsewhere) {
    const Part* in = findPart(elsewhere->part);
    const Part* at = findPart(part);
    // The word "work" appears only when part is the session's work part.
    found.refusal = "\"" + name + "\": it lies in the part \"" + (in ? in->name : std::string()) +
                    "\", not in the " + (part == session().model.workPart ? "work " : "") + "part \"" +
                    (at ? at->name : std::string()) + "\" (only its own objects and the occurrences shown can " +
                    "be picked)";
  }
  return found;
}

namespace {

bool typeAllowed(const SEL_pick_s& pick, const Entity& o) {
  // With no triples, every type is accepted. A triple with subtype -1 matches every subtype of its
  // type.
  if (pick.triples.empty()) return true;
  for (const SEL_filter_triple_s& t : pick.triples)
    if (t.type == o.type && (t.subtype == -1 || t.subtype == o.subtype)) return true;
  return false;
}

// The dialog's first selection set up for picking; none is a script error,
// and one the user cannot reach refuses the answer.
SEL_selection_p pickingSelection(MT_dialog_p dialog) {
  // Only the first item that has pick settings is considered. If that item is unavailable, the
  // answer is refused rather than tried on a later item.
  for (int i = 0; i < dialog->count; ++i) {
    SEL_selection_p s = MT_ask_selection_ptr(dialog, i);
    if (!s || !s->pick) continue;
    const std::string why = itemUnavailable(*dialog, i);
    if (!why.empty()) throw RefusedAnswer("dialog \"" + dialog->title + "\": its selection " + why);
    return s;
  }
  throw ScriptError("dialog \"" + dialog->title + "\": no selection to pick with");
}

std::vector<std::string> nameList(const nlohmann::json& names) {
  std::vector<std::string> list;
  if (names.is_array()) {
    // Values that are not strings are serialized, so the number 42 gives the name "42".
    for (const auto& n : names) list.push_back(n.is_string() ? n.get<std::string>() : n.dump());
  } else {
    list.push_back(names.is_string() ? names.get<std::string>() : names.dump());
  }
  return list;
}

// The object of a name a user picks in the dialog's selection.
tag_t pickedObject(MT_dialog_p dialog, const std::string& name, const char* what) {
  // Names are resolved against the work part with no kind filter. A refusal becomes RefusedAnswer,
  // and no match at all becomes ScriptError.
  const Pickable p = findPickable(session().model.workPart, name, nullptr);
  if (!p.refusal.empty()) throw RefusedAnswer("dialog \"" + dialog->title + "\": cannot " + what + " " + p.refusal);
  if (!p.object)
    throw ScriptError("dialog \"" + dialog->title + "\": no object named \"" + name + "\" to " + what);
  return p.object->tag;
}
}  // namespace

// Each name must pass the filter triples, the pick filter and, while collectors are enabled, the
// collector filter. An accepted object is appended again even if it is already selected.
void pickObjects(MT_dialog_p dialog, const nlohmann::json& names) {
  SEL_selection_p selection = pickingSelection(dialog);
  for (const std::string& name : nameList(names)) {
    tag_t tag = pickedObject(dialog, name, "pick");
    const Entity* o = viewObject(tag);
    // Copy what the callbacks need: they may change the selection.
    std::shared_ptr<SEL_pick_s> pick = selection->pick;
    const UI_SC_data_s* collectors = selection->collectorsEnabled ? selection->collectorData : nullptr;
    bool accepted = typeAllowed(*pick, *o) && (!pick->filter || pick->filter(tag, o->type, pick->client)) &&
                    (!collectors || !collectors->filter || collectors->filter(tag, o->type, collectors->filterClient));
    record({{"select", name}, {"tag", tag}, {"accepted", accepted}});
    if (!accepted) continue;
    // An accepted pick clears the deselected list, so it reports only the latest deselection.
    selection->deselected.entries.clear();
    const geom::Polyline points = geom::polylineOf(*o);
    for (int k = 0; k < 3; ++k) {
      double sum = 0.0;
      for (const geom::Vec3& p : points) sum += p[k];
      // The pick position is the mean of the polyline's points. For example, (0,0,0) and (2,0,0)
      // give (1,0,0). An object with no points uses its own position instead.
      selection->pickPosition[k] = points.empty() ? o->pos[k] : sum / static_cast<double>(points.size());
    }
    SEL_add_tag_to_list(&selection->selected, tag);
    selection->selected.entries.back().highlighted = true;
    if (pick->select) pick->select(dialog, pick->client);
    // The callback may close the dialog, and any names still unprocessed are then ignored.
    if (!dialog->running) break;
  }
}

void deselectObjects(MT_dialog_p dialog, const nlohmann::json& names) {
  SEL_selection_p selection = pickingSelection(dialog);
  for (const std::string& name : nameList(names)) {
    // The object as the selection holds it: one deleted since it was
    // picked is still listed and can be taken out.
    tag_t tag = NULL_TAG;
    // If several listed entries have this name, the last one wins.
    for (const SEL_selected_object_s& e : selection->selected.entries)
      if (const Entity* o = viewObject(e.tag))
        if (o->name == name) tag = e.tag;
    // A name that matches no listed entry is resolved as a pick would be. A resolved object that
    // is not listed is still refused just below.
    if (!tag) tag = pickedObject(dialog, name, "deselect");
    auto& entries = selection->selected.entries;
    auto it = std::find_if(entries.begin(), entries.end(), [tag](const SEL_selected_object_s& e) { return e.tag == tag; });
    const bool listed = it != entries.end();
    record({{"deselect", name}, {"tag", tag}, {"listed", listed}});
    // A person deselects only what the selection holds.
    if (!listed) throw RefusedAnswer("dialog \"" + dialog->title + "\": cannot deselect \"" + name + "\": it is not selected");
    SEL_selected_object_s gone = *it;
    entries.erase(it);
    gone.highlighted = false;
    // The deselected list is replaced so that it holds only the entry just removed, unhighlighted.
    // The same select callback then runs as for a pick.
    selection->deselected.entries.assign(1, gone);
    std::shared_ptr<SEL_pick_s> pick = selection->pick;
    if (pick->select) pick->select(dialog, pick->client);
    if (!dialog->running) break;
  }
}

}  // namespace host

// Removes only the first entry with the tag and records no unhighlight event. Returns false when
// the tag is not in the list.
bool SEL_find_and_remove_from_list(SEL_list_p list, tag_t tag) {
  auto& entries = list->entries;
  auto it =
      std::find_if(entries.begin(), entries.end(), [tag](const SEL_selected_object_s& e) { return e.tag == tag; });
  if (it == entries.end()) return false;
  entries.erase(it);
  return true;
}

