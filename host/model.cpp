// Value semantics and the stored (JSON) form of the session model.
#include "host/internal/model.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

namespace host {

bool Entity::operator==(const Entity& o) const {
  // Each field is compared exactly, pos component by component as doubles, so a position holding
  // NaN never equals itself.
  return tag == o.tag && type == o.type && subtype == o.subtype && name == o.name && part == o.part &&
         pos[0] == o.pos[0] && pos[1] == o.pos[1] && pos[2] == o.pos[2] && data == o.data &&
         children == o.children && rules == o.rules && occurrenceOf == o.occurrenceOf &&
         partOccurrence == o.partOccurrence && partFile == o.partFile && owner == o.owner &&
         meshVertices == o.meshVertices &&
         meshTriangles == o.meshTriangles && layer == o.layer && color == o.color && alive == o.alive &&
         builder == o.builder && properties == o.properties && outOfDate == o.outOfDate;
}

namespace {
bool sameParams(const std::vector<RuleParam>& a, const std::vector<RuleParam>& b) {
  // Order counts: the same parameters in another order compare unequal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].value != b[i].value || a[i].child != b[i].child) return false;
  return true;
}
nlohmann::json paramsToJson(const std::vector<RuleParam>& params) {
  nlohmann::json out = nlohmann::json::array();
  for (const RuleParam& q : params) {
    nlohmann::json p = {q.name, q.value};
    // The third element is written only for a child parameter, giving the two forms paramsFromJson
    // accepts.
    if (q.child) p.push_back(true);
    out.push_back(std::move(p));
  }
  return out;
}
// A body's mesh in its saved form: vertices and triangles as triples.
nlohmann::json meshToJson(const Entity& o) {
  nlohmann::json vertices = nlohmann::json::array(), triangles = nlohmann::json::array();
  // Only whole triples are written: a vertex list of 7 numbers saves 2 vertices and drops the last
  // number, and triangles are cut the same way.
  for (std::size_t i = 0; i + 2 < o.meshVertices.size(); i += 3)
    vertices.push_back({o.meshVertices[i], o.meshVertices[i + 1], o.meshVertices[i + 2]});
  for (std::size_t i = 0; i + 2 < o.meshTriangles.size(); i += 3)
    triangles.push_back({o.meshTriangles[i], o.meshTriangles[i + 1], o.meshTriangles[i + 2]});
  return {{"vertices", std::move(vertices)}, {"triangles", std::move(triangles)}};
}
}  // namespace

bool RuleInstance::operator==(const RuleInstance& o) const {
  return tag == o.tag && name == o.name && ruleClass == o.ruleClass && parent == o.parent &&
         feature == o.feature && sameParams(params, o.params) && sameParams(outputs, o.outputs);
}

bool Expression::operator==(const Expression& o) const {
  return name == o.name && formula == o.formula && unitType == o.unitType && childRule == o.childRule &&
         outputOf == o.outputOf && outputOfClass == o.outputOfClass;
}

bool Part::operator==(const Part& o) const {
  // sameContents leaves out the file and the rule-engine flag, so two parts that differ only in
  // those compare equal there but not here.
  return file == o.file && ruleEngineReady == o.ruleEngineReady && sameContents(o);
}

bool Part::sameContents(const Part& o) const {
  return tag == o.tag && name == o.name && units == o.units && workLayer == o.workLayer && objects == o.objects &&
         rules == o.rules && expressions == o.expressions && autoNameCounters == o.autoNameCounters &&
         lastObjectNumber == o.lastObjectNumber && earlierFiles == o.earlierFiles;
}

namespace {
std::string simpleFileName(const std::string& file) {
  // The text after the last '/': "a/b/c.prt" gives "c.prt", a name without a slash stays whole,
  // and a trailing slash gives an empty name.
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}
}  // namespace

// A part without a file is known by its name.
std::string partFileName(const Part& part) { return simpleFileName(part.file.empty() ? part.name : part.file); }

bool partKnownAs(const Part& part, const std::string& file) {
  return partFileName(part) == file ||
         std::find(part.earlierFiles.begin(), part.earlierFiles.end(), file) != part.earlierFiles.end();
}

// With file "old.prt", earlier files ["x.prt", "new.prt"] and a save to "dir/new.prt", the result
// is ["x.prt", "old.prt"]: the new name leaves the list and the current name joins it once.
std::vector<std::string> earlierFilesAfterSave(const Part& part, const std::string& path) {
  const std::string now = partFileName(part), next = simpleFileName(path);
  std::vector<std::string> out;
  for (const std::string& name : part.earlierFiles)
    if (name != next) out.push_back(name);
  if (now != next && std::find(out.begin(), out.end(), now) == out.end()) out.push_back(now);
  return out;
}

void advanceObjectNumber(Part& part) {
  // The count stops at kObjectNumbersUsedUp and never moves past it.
  if (part.lastObjectNumber < kObjectNumbersUsedUp) ++part.lastObjectNumber;
}

bool Model::operator==(const Model& o) const {
  return parts == o.parts && workPart == o.workPart && displayPart == o.displayPart &&
         workOccurrence == o.workOccurrence;
}

// The pieces are moved into their places, not copied: the sweep and the
// session tests take a part's saved form again and again.
nlohmann::json partToJson(const Part& p) {
  using nlohmann::json;
  json j;
  j["name"] = p.name;
  // Units 1 save as "in" and every other value as "mm", the only two values partFromJson reads
  // back.
  j["units"] = p.units == 1 ? "in" : "mm";
  j["tag"] = p.tag;
  j["work_layer"] = p.workLayer;
  json objs = json::array();
  for (const auto& [tag, o] : p.objects) {
    json oj = {{"tag", o.tag}, {"type", o.type}, {"subtype", o.subtype}, {"name", o.name},
               {"pos", {o.pos[0], o.pos[1], o.pos[2]}}, {"layer", o.layer}, {"color", o.color}};
    // Optional fields are written only when they differ from what the reader assumes when they are
    // missing; layer and colour are always written.
    if (!o.data.empty()) oj["data"] = o.data;
    if (!o.children.empty()) oj["children"] = o.children;
    if (!o.rules.empty()) oj["rules"] = o.rules;
    if (o.occurrenceOf) oj["occurrence_of"] = o.occurrenceOf;
    if (o.partOccurrence) oj["part_occurrence"] = o.partOccurrence;
    if (!o.partFile.empty()) oj["part_file"] = o.partFile;
    if (o.owner) oj["owner"] = o.owner;
    if (!o.meshVertices.empty() || !o.meshTriangles.empty()) oj["mesh"] = meshToJson(o);
    if (!o.alive) oj["alive"] = false;
    if (!o.builder.empty()) oj["builder"] = o.builder;
    // A builder's feature, or a clearance dataset, keeps its settings as
    // properties.
    if (!o.builder.empty() || !o.properties.empty()) {
      json props = json::array();
      for (const auto& [name, value] : o.properties) props.push_back({name, value});
      oj["properties"] = std::move(props);
    }
    if (!o.outOfDate.empty()) oj["out_of_date"] = o.outOfDate;
    objs.push_back(std::move(oj));
  }
  j["objects"] = std::move(objs);
  json rules = json::array();
  for (const RuleInstance& r : p.rules) {
    json rj = {{"name", r.name}, {"class", r.ruleClass}, {"parent", r.parent}, {"tag", r.tag},
               {"feature", r.feature}, {"parameters", paramsToJson(r.params)}};
    // Parameters are always written and outputs only when there are some; partFromJson reads a
    // missing list as empty.
    if (!r.outputs.empty()) rj["outputs"] = paramsToJson(r.outputs);
    rules.push_back(std::move(rj));
  }
  j["rules"] = std::move(rules);
  json exps = json::array();
  for (const auto& [name, e] : p.expressions) {
    json ej = {{"name", e.name}, {"formula", e.formula}, {"unit", e.unitType}};
    // child_rule is written only when true, and output_of_class only together with output_of.
    if (e.childRule) ej["child_rule"] = true;
    if (!e.outputOf.empty()) {
      ej["output_of"] = e.outputOf;
      ej["output_of_class"] = e.outputOfClass;
    }
    exps.push_back(std::move(ej));
  }
  j["expressions"] = std::move(exps);
  if (!p.autoNameCounters.empty()) j["auto_names"] = p.autoNameCounters;
  j["last_object_number"] = p.lastObjectNumber;
  if (!p.earlierFiles.empty()) j["earlier_files"] = p.earlierFiles;
  return j;
}

namespace {

using nlohmann::json;

// The message is the place followed by the complaint, for example "objects[2].pos must be a list
// of 3 numbers".
[[noreturn]] void wrong(const std::string& where, const std::string& what) { throw PartFormError(where + " " + what); }

// Typed fields of an object of the saved form; a missing field gives the
// default, a field of another kind stops the reading with its place.
const json* field(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}
std::string textField(const json& j, const char* key, const std::string& where, std::string fallback) {
  const json* v = field(j, key);
  if (!v) return fallback;
  if (!v->is_string()) wrong(where + "." + key, "must be a text");
  return v->get<std::string>();
}
int wholeField(const json& j, const char* key, const std::string& where, int fallback) {
  const json* v = field(j, key);
  if (!v) return fallback;
  // Fractions and integers outside int are refused: 1.5 and 3000000000 both stop the reading.
  if (!v->is_number_integer() || *v < INT_MIN || *v > INT_MAX) wrong(where + "." + key, "must be a whole number");
  return v->get<int>();
}
// Only unsigned integers up to kMaxSavedTag pass; the library keeps negative integers as signed,
// so -1 is refused.
bool isTag(const json& v) { return v.is_number_unsigned() && v.get<std::uint64_t>() <= kMaxSavedTag; }
tag_t tagField(const json& j, const char* key, const std::string& where, tag_t fallback) {
  const json* v = field(j, key);
  if (!v) return fallback;
  if (!isTag(*v)) wrong(where + "." + key, "must be a tag (a whole number from 0 to 2147483647)");
  return v->get<tag_t>();
}
const json& listField(const json& j, const char* key, const std::string& where) {
  // A missing list reads as this shared empty array, so the reference returned stays valid after
  // the call.
  static const json empty = json::array();
  const json* v = field(j, key);
  if (!v) return empty;
  if (!v->is_array()) wrong(where + "." + key, "must be a list");
  return *v;
}
const json& objectIn(const json& list, std::size_t i, const std::string& where) {
  if (!list[i].is_object()) wrong(where + "[" + std::to_string(i) + "]", "must be an object");
  return list[i];
}
// at("objects", 2) gives "objects[2]".
std::string at(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

// A body's mesh: every vertex three numbers, every triangle three indexes
// of vertices the mesh holds.
void meshFromJson(const json& mesh, const std::string& where, Entity& o) {
  if (!mesh.is_object()) wrong(where, "must be an object with \"vertices\" and \"triangles\"");
  const json& vertices = listField(mesh, "vertices", where);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const json& v = vertices[i];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      wrong(at(where + ".vertices", i), "must be a list of 3 numbers");
    for (int k = 0; k < 3; ++k) o.meshVertices.push_back(v[k].get<double>());
  }
  const json& triangles = listField(mesh, "triangles", where);
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    const json& t = triangles[i];
    bool ok = t.is_array() && t.size() == 3;
    for (std::size_t k = 0; ok && k < 3; ++k)
      ok = t[k].is_number_integer() && t[k].get<std::int64_t>() >= 0 &&
           t[k].get<std::uint64_t>() < vertices.size();
    if (!ok) wrong(at(where + ".triangles", i), "must be 3 indexes of the mesh's vertices");
    for (int k = 0; k < 3; ++k) o.meshTriangles.push_back(t[k].get<int>());
  }
}

std::vector<RuleParam> paramsFromJson(const json& list, const std::string& where) {
  std::vector<RuleParam> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& q = list[i];
    if (!q.is_array() || q.size() < 2 || q.size() > 3 || !q[0].is_string() || !q[1].is_string() ||
        (q.size() == 3 && !q[2].is_boolean()))
      wrong(at(where, i), "must be [name, value] or [name, value, true]");
    // A third element of false reads the same as a missing one, a parameter that is not a child.
    out.push_back({q[0].get<std::string>(), q[1].get<std::string>(), q.size() > 2 && q[2].get<bool>()});
  }
  return out;
}

// The object number a name made from one carries: the digits after its
// last "_" ("%Tire_Envelope_5": 5), at most the largest whole number; -1
// for a name that ends otherwise.
long long numberOfName(const std::string& name) {
  const std::size_t underscore = name.rfind('_');
  if (underscore == std::string::npos || underscore + 1 == name.size()) return -1;
  long long number = 0;
  for (std::size_t i = underscore + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    // The cap is applied digit by digit, so a long run of digits such as "a_99999999999" gives
    // INT_MAX without overflowing; "a_" and "a_1x" give -1.
    number = std::min<long long>(number * 10 + (name[i] - '0'), INT_MAX);
  }
  return number;
}

}  // namespace

Part partFromJson(const json& j) {
  if (!j.is_object()) throw PartFormError("the part must be an object");
  Part p;
  p.name = textField(j, "name", "part", "part");
  const std::string units = textField(j, "units", "part", "mm");
  // Any units other than "mm" or "in" stop the reading, and a missing field reads as "mm".
  if (units != "mm" && units != "in") wrong("units", "must be \"mm\" or \"in\"");
  p.units = units == "in" ? 1 : 0;
  p.tag = tagField(j, "tag", "part", 0u);
  p.workLayer = wholeField(j, "work_layer", "part", 1);
  const json& objects = listField(j, "objects", "part");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string where = at("objects", i);
    const json& oj = objectIn(objects, i, "objects");
    Entity o;
    // A tag is required, so tagField's fallback here is never used.
    if (!field(oj, "tag")) wrong(where, "needs a \"tag\"");
    o.tag = tagField(oj, "tag", where, 0u);
    o.type = wholeField(oj, "type", where, 0);
    o.subtype = wholeField(oj, "subtype", where, 0);
    o.name = textField(oj, "name", where, std::string());
    if (const json* pos = field(oj, "pos")) {
      if (!pos->is_array() || pos->size() != 3) wrong(where + ".pos", "must be a list of 3 numbers");
      for (int k = 0; k < 3; ++k) {
        if (!(*pos)[k].is_number()) wrong(where + ".pos", "must be a list of 3 numbers");
        o.pos[k] = (*pos)[k].get<double>();
      }
    }
    for (const json& d : listField(oj, "data", where)) {
      if (!d.is_number()) wrong(where + ".data", "must be a list of numbers");
      o.data.push_back(d.get<double>());
    }
    for (const json& c : listField(oj, "children", where)) {
      if (!isTag(c)) wrong(where + ".children", "must be a list of tags");
      o.children.push_back(c.get<tag_t>());
    }
    for (const json& r : listField(oj, "rules", where)) {
      if (!r.is_string()) wrong(where + ".rules", "must be a list of texts");
      o.rules.push_back(r.get<std::string>());
    }
    o.occurrenceOf = tagField(oj, "occurrence_of", where, 0u);
    o.partOccurrence = tagField(oj, "part_occurrence", where, 0u);
    o.partFile = textField(oj, "part_file", where, std::string());
    o.owner = tagField(oj, "owner", where, 0u);
    if (const json* mesh = field(oj, "mesh")) meshFromJson(*mesh, where + ".mesh", o);
    // A missing layer or colour reads as 1.
    o.layer = wholeField(oj, "layer", where, 1);
    o.color = wholeField(oj, "color", where, 1);
    if (const json* alive = field(oj, "alive")) {
      if (!alive->is_boolean()) wrong(where + ".alive", "must be true or false");
      o.alive = alive->get<bool>();
    }
    o.builder = textField(oj, "builder", where, std::string());
    for (const json& pj : listField(oj, "properties", where)) {
      if (!pj.is_array() || pj.size() != 2 || !pj[0].is_string() || !pj[1].is_string())
        wrong(where + ".properties", "must be a list of [name, literal] pairs");
      o.properties.emplace_back(pj[0].get<std::string>(), pj[1].get<std::string>());
    }
    o.outOfDate = textField(oj, "out_of_date", where, std::string());
    // Every object of a saved part is owned by it.
    o.part = p.tag;
    // Objects are keyed by tag, so a later object with a tag already read replaces the earlier
    // one; expressions of the same name do the same below.
    p.objects[o.tag] = o;
  }
  const json& rules = listField(j, "rules", "part");
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::string where = at("rules", i);
    const json& rj = objectIn(rules, i, "rules");
    RuleInstance r;
    r.name = textField(rj, "name", where, std::string());
    r.ruleClass = textField(rj, "class", where, std::string());
    // A rule without a parent reads as "root:".
    r.parent = textField(rj, "parent", where, "root:");
    r.tag = tagField(rj, "tag", where, 0u);
    r.feature = tagField(rj, "feature", where, 0u);
    r.params = paramsFromJson(listField(rj, "parameters", where), where + ".parameters");
    r.outputs = paramsFromJson(listField(rj, "outputs", where), where + ".outputs");
    p.rules.push_back(r);
  }
  const json& expressions = listField(j, "expressions", "part");
  for (std::size_t i = 0; i < expressions.size(); ++i) {
    const std::string where = at("expressions", i);
    const json& ej = objectIn(expressions, i, "expressions");
    Expression e{textField(ej, "name", where, std::string()), textField(ej, "formula", where, std::string()),
                 textField(ej, "unit", where, std::string())};
    if (const json* childRule = field(ej, "child_rule")) {
      if (!childRule->is_boolean()) wrong(where + ".child_rule", "must be true or false");
      e.childRule = childRule->get<bool>();
    }
    e.outputOf = textField(ej, "output_of", where, std::string());
    e.outputOfClass = textField(ej, "output_of_class", where, std::string());
    p.expressions[e.name] = e;
  }
  if (const json* names = field(j, "auto_names")) {
    if (!names->is_object()) wrong("auto_names", "must be an object of whole numbers");
    for (const auto& [name, n] : names->items()) {
      if (!n.is_number_integer() || n < INT_MIN || n > INT_MAX) wrong("auto_names." + name, "must be a whole number");
      p.autoNameCounters[name] = n.get<int>();
    }
  }
  if (const json* saved = field(j, "last_object_number")) {
    // A part that has given every whole number keeps the number past them.
    if (!saved->is_number_integer() || *saved < INT_MIN || *saved > kObjectNumbersUsedUp)
      wrong("part.last_object_number", "must be a whole number");
    p.lastObjectNumber = saved->get<long long>();
    if (p.lastObjectNumber < 0) wrong("part.last_object_number", "must be a whole number from 0");
  } else {
    // An older part: its instances and the increments it kept.
    auto kept = p.autoNameCounters.find(kLegacyObjectNumberKey);
    // A part with 3 rules and a kept increment of 5 starts at 8.
    const long long number = static_cast<long long>(p.rules.size()) +
                             (kept == p.autoNameCounters.end() ? 0 : kept->second);
    if (number < 0 || number > INT_MAX)
      wrong(std::string("auto_names.") + kLegacyObjectNumberKey, "must leave an object number from 0");
    p.lastObjectNumber = static_cast<int>(number);
  }
  // The old key is always removed, so partToJson never writes it back into auto_names.
  p.autoNameCounters.erase(kLegacyObjectNumberKey);
  // The number starts past every number a live instance's name carries: an
  // older part's count of instances and kept increments can fall below one
  // (instances deleted before it was saved), and a name made from the
  // number would then fall on that instance and replace it. Past the
  // largest whole number, no number is left to give.
  for (const RuleInstance& r : p.rules) {
    const long long number = numberOfName(r.name);
    // With the number at 8 and a rule named "Hub_12", the number becomes 13; a name ending
    // otherwise gives -1, which never passes since the number is at least 0 here.
    if (number >= p.lastObjectNumber) p.lastObjectNumber = number + 1;
  }
  // Names as read are recorded: each object's name, each expression's name and each output_of
  // name.
  for (const auto& [tag, o] : p.objects) p.namesWhenRead.push_back(o.name);
  for (const auto& [name, e] : p.expressions) {
    p.namesWhenRead.push_back(name);
    if (!e.outputOf.empty()) p.namesWhenRead.push_back(e.outputOf);
  }
  // earlier_files must hold only texts; a missing list leaves none.
  for (const json& name : listField(j, "earlier_files", "part")) {
    if (!name.is_string()) wrong("part.earlier_files", "must be a list of texts");
    p.earlierFiles.push_back(name.get<std::string>());
  }
  return p;
}

}  // namespace host
