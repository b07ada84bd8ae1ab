// Host validation application.
#include "host/internal/validation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "host/defaults.h"
#include "host/internal/error.h"
#include "host/internal/undo.h"
#include "host/internal/expr.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/memory.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/undo.h"

namespace {

// Validation objects are entities of the work part. A validation object's
// name is its own name; `rules` holds the rule class, then one
// "check=status" text per result (what the XML log lists) and, marked by a
// leading '@', what the application keeps about the object: "@path=" the
// instance's rule path, "@kind=" its kind text, "@log=" one checker log
// line each. Its `children` are its checkers, in order.
// A requirement (kTypeValidationRequirement) is owned by its object:
// subtype the source type, `rules` project, property, file, server,
// account, criterion, minimum text, maximum text; `data` value type,
// minimum, maximum, login flag.
// A checker (kTypeValidationChecker) is owned by its object: `children`
// its requirement, its result (0 for none) and, for a checker bound by
// tag, its expression object; `rules` its expression name (empty for a
// checker bound by tag).
// A result (kTypeValidationResult) is owned by its checker: subtype 0
// passed, 1 failed; `data` the value checked.
enum RequirementText { kProject, kProperty, kFile, kServer, kAccount, kCriterion, kMinText, kMaxText, kTextCount };
// kTextCount and kNumberCount size a requirement's rules and data vectors, so every index above
// exists for any requirement made in this file.
enum RequirementNumber { kValueType, kMin, kMax, kLogin, kNumberCount };

// Null unless the tag names an entity of validation type.
host::Entity* validationObject(tag_t tag) {
  host::Entity* e = host::findObject(tag);
  return e && e->type == host::kTypeValidation ? e : nullptr;
}
// A null tag gives null without a lookup.
host::Entity* ofType(tag_t tag, int type) {
  host::Entity* e = tag ? host::findObject(tag) : nullptr;
  return e && e->type == type ? e : nullptr;
}

// Passwords of requirement-server requirements, by requirement: memory
// only, for the login. Tags start again with every session, so each
// password also names the session it was given in.
struct KeptPassword {
  // Compared only by address with the current session, so a password is not returned in a later
  // session.
  const host::Session* session;
  std::string text;
};
// A function-local static, so passwords outlive sessions; requirementPassword checks the session
// on every read.
std::map<tag_t, KeptPassword>& passwords() {
  static std::map<tag_t, KeptPassword> kept;
  return kept;
}

std::string text(const char* t) { return t ? t : ""; }

// The first match in the part's object order; rules[0] holds the rule class.
tag_t findIn(const host::Part& p, const char* name, const char* ruleClass) {
  for (const auto& [tag, e] : p.objects)
    if (e.type == host::kTypeValidation && e.name == name && !e.rules.empty() && e.rules[0] == ruleClass) return tag;
  return NULL_TAG;
}

// Removes everything an object owns (requirements, checkers and their
// results) and its results and log; keeps its path and kind.
// The tags of the requirements, checkers and results a validation object
// held before it was set up again: its new ones take them back in the order
// they are made, so that a validation set up again with the same
// requirements and checkers leaves the part as it was.
struct Recycled {
  // The validation object whose tags may be reused; a new owned object of another object gets a
  // new tag.
  tag_t object = NULL_TAG;
  std::vector<tag_t> tags;
  // Position of the next tag to hand out from tags.
  std::size_t next = 0;
};
Recycled& recycled() {
  static Recycled r;
  return r;
}

// Hands out the recycled tags in ascending order while the object matches. Example: old tags {12,
// 15, 18}: the first new owned object gets 12 and the second 15. Any other case goes to addObject.
tag_t addOwned(tag_t object, tag_t part, host::Entity e) {
  Recycled& r = recycled();
  if (r.object == object && r.next < r.tags.size()) {
    const tag_t tag = r.tags[r.next++];
    // Only a tag the session has given out and that is free again.
    if (tag < host::session().nextTag && !host::viewObject(tag)) {
      host::Part* p = host::findPart(part);
      if (!p) ERROR_raise(630001);
      e.tag = tag;
      e.part = part;
      // Kept before the object is stored, so undoing removes the reused tag's object.
      host::journalObject(part, tag);
      p->objects[tag] = e;
      return tag;
    }
  }
  return host::addObject(part, e);
}

void empty(host::Entity& object) {
  // Tags are collected first and removed afterwards, so the loop does not remove entries from the
  // map it walks.
  std::vector<tag_t> owned;
  host::Part* p = host::findPart(object.part);
  for (const auto& [tag, e] : p->objects)
    if (e.owner == object.tag &&
        (e.type == host::kTypeValidationChecker || e.type == host::kTypeValidationRequirement))
      owned.push_back(tag);
  for (tag_t tag : owned) {
    const host::Entity* e = host::viewObject(tag);
    // children[1] is the checker's result tag, 0 when it has none.
    if (e->type == host::kTypeValidationChecker && e->children.size() > 1 && e->children[1])
      host::removeObject(e->children[1]);
    // A removed requirement's password goes with it.
    passwords().erase(tag);
    host::removeObject(tag);
  }
  object.children.clear();
  // Keeps the rule class and the @path and @kind entries; results and @log lines are dropped.
  std::vector<std::string> kept = {object.rules[0]};
  for (std::size_t i = 1; i < object.rules.size(); ++i)
    if (object.rules[i].rfind("@path=", 0) == 0 || object.rules[i].rfind("@kind=", 0) == 0)
      kept.push_back(object.rules[i]);
  object.rules = kept;
}

// What a requirement of a source the host cannot reach says: the
// stand-in's entry for the requirement's property name (or its id), else
// its "*" entry, else the declared default.
void externalRequirement(const host::Entity& r, int* valueType, std::string* criterion, double* min, double* max) {
  *valueType = REQ_VALUE_RANGE;
  *criterion = "";
  *min = 0.0;
  *max = 180.0;
  const nlohmann::json* o = host::standInOverride("VALIDATION_APPLICATION_external_requirement");
  if (!o || !o->is_object()) return;
  const nlohmann::json* entry = nullptr;
  // An entry for the requirement's property name wins over "*".
  if (o->contains(r.rules[kProperty])) entry = &(*o)[r.rules[kProperty]];
  else if (o->contains("*")) entry = &(*o)["*"];
  if (!entry || !entry->is_object()) return;
  if (entry->contains("criterion") && (*entry)["criterion"].is_string()) {
    *valueType = REQ_VALUE_TEXT;
    *criterion = (*entry)["criterion"].get<std::string>();
    return;
  }
  *min = entry->value("min", *min);
  *max = entry->value("max", *max);
}

void detailOf(const host::Entity& r, int* valueType, std::string* criterion, double* min, double* max) {
  if (r.subtype != REQ_SOURCE_DATA) {
    externalRequirement(r, valueType, criterion, min, max);
    return;
  }
  *valueType = static_cast<int>(r.data[kValueType]);
  *criterion = r.rules[kCriterion];
  *min = r.data[kMin];
  *max = r.data[kMax];
}

struct StandInDeclarations {
  StandInDeclarations() {
    host::declareStandIn({"", "VALIDATION_APPLICATION_external_requirement",
                          "what a spreadsheet, XML file, requirement server or product-data-manager requirement "
                          "says, by property name or id (\"*\" for any): {\"min\": a, \"max\": b} or "
                          "{\"criterion\": text}",
                          "the range 0 to 180 (a joint angle in degrees)"});
    host::declareStandIn({"", "ZR_ask_pdm_mode", "whether the host runs under its product-data manager: true or false",
                          "false"});
  }
} standInDeclarations;

// Escapes the four characters that matter inside the double-quoted attributes and text written
// here. Example: "a<b" becomes "a&lt;b".
std::string escapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Its address serves as the main menu bar handle, which MB_activate_button compares against.
int menubar;

// What a checker is bound to: a part expression by name, or by tag.
struct Binding {
  std::string name;
  tag_t tag = NULL_TAG;
  // Bound by name or by tag; with neither, the checker gets no result.
  bool bound() const { return !name.empty() || tag != NULL_TAG; }
};

// The value of a checker's expression in the part; false when it does not
// evaluate (or its tag is no expression object of the part).
bool bindingValue(host::Part& part, const Binding& b, double* value) {
  // A tag binding is turned into the expression's name, and that expression must belong to this
  // part; expressionValue returning 0 is taken as success.
  std::string name = b.name;
  if (b.tag != NULL_TAG) {
    const host::Entity* e = ofType(b.tag, host::kTypeExpression);
    if (!e || e->part != part.tag) return false;
    name = e->name;
  }
  return !name.empty() && host::expressionValue(part, name, value) == 0;
}

int evalBound(tag_t object, int count, const tag_t* requirements, const std::vector<Binding>& bindings,
              const char* const* checkerNames);

}  // namespace

tag_t ZR_find_validation_app_tag(const char* instance, const char* ruleClass) {
  // The fault call's code is not used. The search covers only the work part, as findIn does.
  host::fault("ZR_find_validation_app_tag", false);
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p || !instance || !ruleClass) return NULL_TAG;
  for (const auto& [tag, e] : p->objects)
    if (e.type == host::kTypeValidation && e.name == instance && !e.rules.empty() && e.rules[0] == ruleClass)
      return tag;
  return NULL_TAG;
}

void VALIDATION_set_partnav_vo_to_select(tag_t validation) {
  host::fault("VALIDATION_set_partnav_vo_to_select", false);
  if (!validationObject(validation)) ERROR_raise(640001);
  host::record({{"partnav_select", validation}});
}

void* MB_ask_main_menubar() { return &menubar; }

void MB_activate_button(void* bar, int button) {
  host::fault("MB_activate_button", false);
  host::record({{"menu_button", button}, {"main_menubar", bar == &menubar}});
}

// Writes the object's rule class, its @log lines and one check element per result. Example:
// "angle=pass" gives name angle and status pass; an entry without '=' gets an empty status. A null
// path opens an empty file name, which fails.
int MQC_log_xml_tavo_check_output(tag_t validation, const char* path) {
  if (int rc = host::fault("MQC_log_xml_tavo_check_output", true)) return rc;
  host::Entity* e = validationObject(validation);
  if (!e) return 640001;
  std::ofstream out(path ? path : "");
  if (!out) return 650001;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<validation instance=\"" << escapeXml(e->name) << "\" class=\"" << escapeXml(e->rules[0]) << "\">\n";
  for (std::size_t i = 1; i < e->rules.size(); ++i) {
    const std::string& r = e->rules[i];
    // A log line is written here and then skipped by the next test, since it starts with '@'.
    if (r.rfind("@log=", 0) == 0) out << "  <log>" << escapeXml(r.substr(5)) << "</log>\n";
    if (r.rfind("@", 0) == 0) continue;
    std::size_t eq = r.find('=');
    out << "  <check name=\"" << escapeXml(r.substr(0, eq)) << "\" status=\""
        << escapeXml(eq == std::string::npos ? "" : r.substr(eq + 1)) << "\"/>\n";
  }
  out << "</validation>\n";
  host::record({{"file_written", path}});
  return 0;
}

int ZR_create_validation_app_object(const char* instancePath, const char* name, const char* kind,
                                    const char* ruleClass, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("ZR_create_validation_app_object", true)) return rc;
  return host::createValidation(host::workPart(), instancePath, name, kind, ruleClass, object);
}

int ZR_find_validation_app_object(const char* name, const char* ruleClass, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("ZR_find_validation_app_object", true)) return rc;
  host::Part* p = host::findPart(host::session().model.workPart);
  // Not found still returns 0, with *object NULL_TAG.
  if (p && name && ruleClass) *object = findIn(*p, name, ruleClass);
  return 0;
}

int VALIDATION_APPLICATION_set_requirements(tag_t object, int count, const VALIDATION_requirement_s* requirements,
                                            tag_t* handles) {
  if (int rc = host::fault("VALIDATION_APPLICATION_set_requirements", true)) return rc;
  return host::setValidationRequirements(object, count, requirements, handles);
}

int VALIDATION_APPLICATION_eval_results(tag_t object, int count, const tag_t* requirements,
                                        const char* const* expressions, const char* const* checkerNames) {
  if (int rc = host::fault("VALIDATION_APPLICATION_eval_results", true)) return rc;
  return host::evalValidation(object, count, requirements, expressions, checkerNames);
}

int VALIDATION_APPLICATION_eval_results_by_tag(tag_t object, int count, const tag_t* requirements,
                                               const tag_t* expressions, const char* const* checkerNames) {
  if (int rc = host::fault("VALIDATION_APPLICATION_eval_results_by_tag", true)) return rc;
  return host::evalValidationByTag(object, count, requirements, expressions, checkerNames);
}

int VALIDATION_APPLICATION_ask_all_checker_objects(tag_t object, int* count, VALIDATION_checker_s** checkers) {
  *count = 0;
  *checkers = nullptr;
  if (int rc = host::fault("VALIDATION_APPLICATION_ask_all_checker_objects", true)) return rc;
  host::Entity* o = validationObject(object);
  if (!o) return 640001;
  if (o->children.empty()) return 0;
  // One SM_alloc block for all checkers; each name and expression text is its own copy, released
  // by VALIDATION_APPLICATION_free_checker_objects.
  auto* out = static_cast<VALIDATION_checker_s*>(SM_alloc(sizeof(VALIDATION_checker_s) * o->children.size()));
  for (std::size_t i = 0; i < o->children.size(); ++i) {
    const host::Entity* c = host::viewObject(o->children[i]);
    VALIDATION_checker_s& k = out[i];
    k.name = SM_string_copy(c->name.c_str());
    // Children hold the requirement, the result and, for a checker bound by tag, the expression
    // object; missing slots give NULL_TAG.
    k.requirement = c->children.size() > 0 ? c->children[0] : NULL_TAG;
    k.result = c->children.size() > 1 ? c->children[1] : NULL_TAG;
    k.expression = c->children.size() > 2 ? c->children[2] : NULL_TAG;
    k.expression_text = c->rules.empty() || c->rules[0].empty() ? nullptr : SM_string_copy(c->rules[0].c_str());
  }
  *count = static_cast<int>(o->children.size());
  *checkers = out;
  return 0;
}

void VALIDATION_APPLICATION_free_checker_objects(int count, VALIDATION_checker_s* checkers) {
  // Frees each checker's strings before the array itself.
  for (int i = 0; checkers && i < count; ++i) {
    SM_free(checkers[i].name);
    SM_free(checkers[i].expression_text);
  }
  SM_free(checkers);
}

int JAX_VALIDATION_get_check_result(tag_t result, int* value) {
  if (int rc = host::fault("JAX_VALIDATION_get_check_result", true)) return rc;
  const host::Entity* r = ofType(result, host::kTypeValidationResult);
  if (!r) return 640005;
  *value = r->subtype == 0 ? 0 : 3;
  return 0;
}

int VALIDATION_APPLICATION_ask_requirement_detail(tag_t requirement, VALIDATION_requirement_detail_s* detail) {
  // Set to null first, so a failed call leaves nothing to free.
  detail->criterion = nullptr;
  if (int rc = host::fault("VALIDATION_APPLICATION_ask_requirement_detail", true)) return rc;
  const host::Entity* r = ofType(requirement, host::kTypeValidationRequirement);
  if (!r) return 640004;
  std::string criterion;
  detailOf(*r, &detail->value_type, &criterion, &detail->min, &detail->max);
  detail->criterion = SM_string_copy(criterion.c_str());
  return 0;
}

void VALIDATION_APPLICATION_free_requirement_detail(VALIDATION_requirement_detail_s* detail) {
  SM_free(detail->criterion);
  detail->criterion = nullptr;
}

void VALIDATION_APPLICATION_add_checker_log(tag_t object, const char* line) {
  host::fault("VALIDATION_APPLICATION_add_checker_log", false);
  // Tag 0 means no object: the line is only recorded. Any other tag must be a validation object.
  host::Entity* o = object ? validationObject(object) : nullptr;
  if (object && !o) ERROR_raise(640001);
  if (o) o->rules.push_back("@log=" + text(line));
  host::record({{"validation_log", text(line)}, {"object", o ? nlohmann::json(o->name) : nlohmann::json()}});
}

int ZR_read_def_validation_req_source_type(const char* windowsKey, const char* unixKey, int* sourceType) {
  if (int rc = host::fault("ZR_read_def_validation_req_source_type", true)) return rc;
  // A number that names no source of the host's is no setting of the key.
  auto source = [](const char* key, int* value) {
    return ZR_DEFFILE_read_value(nullptr, key, ZR_DEFFILE_INTEGER, value) == 0 &&
           (*value == REQ_SOURCE_DATA || *value == REQ_SOURCE_SPREADSHEET || *value == REQ_SOURCE_SERVER ||
            *value == REQ_SOURCE_XML || *value == REQ_SOURCE_PDM);
  };
  int value = 0;
  // The unix key is tried before the windows key; with neither set, the source is REQ_SOURCE_DATA.
  if (!source(unixKey, &value) && !source(windowsKey, &value)) value = REQ_SOURCE_DATA;
  *sourceType = value;
  return 0;
}

bool ZR_ask_pdm_mode() {
  const nlohmann::json* o = host::standInOverride("ZR_ask_pdm_mode");
  return o && o->is_boolean() && o->get<bool>();
}

namespace host {

int createValidation(Part& p, const char* instancePath, const char* name, const char* kind, const char* ruleClass,
                     tag_t* object) {
  *object = NULL_TAG;
  // Instance path, name and rule class are required; kind may be null.
  if (!name || !*name || !ruleClass || !*ruleClass || !instancePath || !*instancePath) return 640002;
  // An existing object with this name and class is set up again in place, so its tag stays the
  // same.
  if (tag_t found = findIn(p, name, ruleClass)) {
    host::Entity& e = *host::findObject(found);
    Recycled& r = recycled();
    r = Recycled{found, {}, 0};
    // Collects the tags of its requirements and checkers and each checker's result, so the new
    // ones can take them back.
    for (const auto& [tag, owned] : p.objects)
      if (owned.owner == found &&
          (owned.type == host::kTypeValidationChecker || owned.type == host::kTypeValidationRequirement)) {
        r.tags.push_back(tag);
        if (owned.type == host::kTypeValidationChecker && owned.children.size() > 1 && owned.children[1])
          r.tags.push_back(owned.children[1]);
      }
    // Sorted so the tags are reused in ascending order, the order addOwned hands them out.
    std::sort(r.tags.begin(), r.tags.end());
    empty(e);
    // The new path and kind replace the old ones.
    e.rules = {e.rules[0], "@path=" + text(instancePath), "@kind=" + text(kind)};
    *object = found;
    return 0;
  }
  // A new object has no old tags, so no earlier list can be reused.
  recycled() = Recycled{};
  host::Entity e;
  e.type = host::kTypeValidation;
  e.name = name;
  e.rules = {ruleClass, "@path=" + text(instancePath), "@kind=" + text(kind)};
  *object = host::addObject(p.tag, e);
  return 0;
}

int setValidationRequirements(tag_t object, int count, const VALIDATION_requirement_s* requirements,
                              tag_t* handles) {
  host::Entity* o = validationObject(object);
  if (!o) return 640001;
  // Every source type is checked before anything changes, so a bad entry leaves the object as it
  // was.
  for (int i = 0; i < count; ++i) {
    const int source = requirements[i].source_type;
    if (source != REQ_SOURCE_DATA && source != REQ_SOURCE_SPREADSHEET && source != REQ_SOURCE_SERVER &&
        source != REQ_SOURCE_XML && source != REQ_SOURCE_PDM)
      return 640003;
  }
  // The old requirements go, and with them the checkers bound to them.
  empty(*o);
  const tag_t part = o->part;
  for (int i = 0; i < count; ++i) {
    const VALIDATION_requirement_s& r = requirements[i];
    host::Entity e;
    e.type = host::kTypeValidationRequirement;
    e.subtype = r.source_type;
    e.owner = object;
    // An empty or null name falls back to the property name.
    e.name = r.name && *r.name ? r.name : text(r.property_name);
    e.rules.assign(kTextCount, "");
    e.rules[kProject] = text(r.project_name);
    e.rules[kProperty] = text(r.property_name);
    e.rules[kFile] = text(r.file);
    e.rules[kServer] = text(r.server);
    e.rules[kAccount] = text(r.account);
    e.rules[kCriterion] = text(r.criterion);
    e.rules[kMinText] = text(r.min_text);
    e.rules[kMaxText] = text(r.max_text);
    e.data.assign(kNumberCount, 0.0);
    e.data[kValueType] = r.value_type;
    e.data[kMin] = r.min;
    e.data[kMax] = r.max;
    e.data[kLogin] = r.login ? 1.0 : 0.0;
    // handles must have room for count tags; recycled tags are taken first.
    handles[i] = addOwned(object, part, e);
    if (r.source_type == REQ_SOURCE_SERVER) {
      // Keyed by the requirement's tag, with the session it was given in.
      passwords()[handles[i]] = {&host::session(), text(r.password)};
      host::record({{"requirement_login", text(r.server)}, {"account", text(r.account)}, {"login", r.login}});
    }
  }
  return 0;
}

int evalValidation(tag_t object, int count, const tag_t* requirements, const char* const* expressions,
                   const char* const* checkerNames) {
  // A negative count gives no bindings; with expressions null every checker is unbound and gets no
  // result.
  std::vector<Binding> bindings(count > 0 ? count : 0);
  for (int i = 0; expressions && i < count; ++i) bindings[i].name = text(expressions[i]);
  return evalBound(object, count, requirements, bindings, checkerNames);
}

int evalValidationByTag(tag_t object, int count, const tag_t* requirements, const tag_t* expressions,
                        const char* const* checkerNames) {
  std::vector<Binding> bindings(count > 0 ? count : 0);
  for (int i = 0; expressions && i < count; ++i) bindings[i].tag = expressions[i];
  return evalBound(object, count, requirements, bindings, checkerNames);
}

}  // namespace host

namespace {

int evalBound(tag_t object, int count, const tag_t* requirements, const std::vector<Binding>& bindings,
              const char* const* checkerNames) {
  host::Entity* o = validationObject(object);
  if (!o) return 640001;
  for (int i = 0; i < count; ++i) {
    const host::Entity* r = ofType(requirements ? requirements[i] : NULL_TAG, host::kTypeValidationRequirement);
    // A null requirement tag is allowed; any other must name a requirement owned by this object.
    if (requirements && requirements[i] && (!r || r->owner != object)) return 640004;
  }
  // The old checkers and results go; the requirements stay.
  for (tag_t checker : o->children) {
    const host::Entity* c = host::viewObject(checker);
    if (c && c->children.size() > 1 && c->children[1]) host::removeObject(c->children[1]);
    if (c) host::removeObject(checker);
  }
  // The object is looked up again after the removals rather than through the earlier pointer.
  o = validationObject(object);
  o->children.clear();
  std::vector<std::string> rules;
  for (const std::string& r : o->rules)
    if (&r == &o->rules[0] || r.rfind("@", 0) == 0) rules.push_back(r);
  host::Part& p = *host::findPart(o->part);
  const tag_t part = o->part;
  std::vector<tag_t> checkers;
  for (int i = 0; i < count; ++i) {
    const tag_t requirement = requirements ? requirements[i] : NULL_TAG;
    const Binding& binding = bindings[i];
    double value = 0.0;
    // Passes only when bound and the expression evaluates. With a requirement, a range requirement
    // also needs min <= value <= max; a text requirement passes on evaluation alone. Example:
    // range 0 to 180 gives pass for 95 and fail for 200.
    bool passed = binding.bound() && bindingValue(p, binding, &value);
    if (passed && requirement) {
      int valueType = 0;
      std::string criterion;
      double min = 0.0, max = 0.0;
      detailOf(*host::viewObject(requirement), &valueType, &criterion, &min, &max);
      passed = valueType == REQ_VALUE_TEXT || (value >= min && value <= max);
    }
    host::Entity checker;
    checker.type = host::kTypeValidationChecker;
    checker.name = checkerNames ? text(checkerNames[i]) : "";
    checker.owner = object;
    checker.rules = {binding.name};
    const tag_t c = addOwned(object, part, checker);
    // A checker bound to no expression has nothing to check: no result.
    tag_t resultTag = NULL_TAG;
    if (binding.bound()) {
      host::Entity result;
      result.type = host::kTypeValidationResult;
      result.subtype = passed ? 0 : 1;
      result.data = {value};
      result.owner = c;
      resultTag = addOwned(object, part, result);
    }
    // The requirement goes first and the result second, the order the readers of a checker's
    // children expect.
    host::findObject(c)->children = {requirement, resultTag};
    if (binding.tag != NULL_TAG) host::findObject(c)->children.push_back(binding.tag);
    checkers.push_back(c);
    // "name=pass", "name=fail", or "name=" for an unbound checker.
    rules.push_back(checker.name + "=" + (!binding.bound() ? "" : passed ? "pass" : "fail"));
  }
  o = validationObject(object);
  o->children = checkers;
  o->rules = rules;
  // Cleared so a later object's owned entries take no tags meant for this one.
  recycled() = Recycled{};
  return 0;
}

}  // namespace

namespace host {

void removeValidation(Part& p, const char* name, const char* ruleClass) {
  // A missing object is left alone; otherwise everything it owns goes before the object itself.
  if (tag_t found = findIn(p, name, ruleClass)) {
    empty(*findObject(found));
    removeObject(found);
  }
}


// Empty when no password was given, when it was given in another session, or when the tag no
// longer names a requirement.
std::string requirementPassword(tag_t requirement) {
  auto it = passwords().find(requirement);
  if (it == passwords().end() || it->second.session != &session() ||
      !ofType(requirement, kTypeValidationRequirement))
    return std::string();
  return it->second.text;
}

nlohmann::json requirementJson(tag_t requirement) {
  const Entity* r = ofType(requirement, kTypeValidationRequirement);
  // Null JSON for a tag that is no requirement; the criterion and value type are not included.
  if (!r) return nullptr;
  return {{"source", r->subtype},          {"name", r->name},
          {"project", r->rules[kProject]}, {"property", r->rules[kProperty]},
          {"file", r->rules[kFile]},       {"server", r->rules[kServer]},
          {"account", r->rules[kAccount]}, {"login", r->data[kLogin] != 0.0},
          {"min", r->data[kMin]},          {"max", r->data[kMax]},
          {"min_text", r->rules[kMinText]}, {"max_text", r->rules[kMaxText]}};
}

// Each result adds "check=status" from its "check" and "status" fields, empty when missing. The
// object has no @path or @kind entries and goes into the work part.
tag_t addValidationObject(const std::string& instance, const std::string& ruleClass,
                          const nlohmann::json& results) {
  Entity e;
  e.type = kTypeValidation;
  e.name = instance;
  e.rules.push_back(ruleClass);
  for (const auto& r : results)
    e.rules.push_back(r.value("check", std::string()) + "=" + r.value("status", std::string()));
  return addObject(session().model.workPart, e);
}

}  // namespace host
