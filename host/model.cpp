// Value semantics and the stored (JSON) form of the session model.
#include "host/model.h"

#include <nlohmann/json.hpp>

namespace host {

bool Entity::operator==(const Entity& o) const {
  return tag == o.tag && type == o.type && subtype == o.subtype && name == o.name && part == o.part &&
         pos[0] == o.pos[0] && pos[1] == o.pos[1] && pos[2] == o.pos[2] && data == o.data &&
         children == o.children && rules == o.rules && occurrenceOf == o.occurrenceOf &&
         partOccurrence == o.partOccurrence && owner == o.owner && layer == o.layer && color == o.color &&
         alive == o.alive;
}

namespace {
bool sameParams(const std::vector<RuleParam>& a, const std::vector<RuleParam>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].value != b[i].value || a[i].child != b[i].child) return false;
  return true;
}
nlohmann::json paramsToJson(const std::vector<RuleParam>& params) {
  nlohmann::json out = nlohmann::json::array();
  for (const RuleParam& q : params) {
    nlohmann::json p = {q.name, q.value};
    if (q.child) p.push_back(true);
    out.push_back(p);
  }
  return out;
}
std::vector<RuleParam> paramsFromJson(const nlohmann::json& j) {
  std::vector<RuleParam> out;
  for (const auto& q : j)
    out.push_back({q.at(0).get<std::string>(), q.at(1).get<std::string>(), q.size() > 2 && q.at(2).get<bool>()});
  return out;
}
}  // namespace

bool RuleInstance::operator==(const RuleInstance& o) const {
  return tag == o.tag && name == o.name && ruleClass == o.ruleClass && parent == o.parent &&
         feature == o.feature && sameParams(params, o.params) && sameParams(outputs, o.outputs);
}

bool Expression::operator==(const Expression& o) const {
  return name == o.name && formula == o.formula && unitType == o.unitType;
}

bool Part::operator==(const Part& o) const {
  return tag == o.tag && name == o.name && file == o.file && units == o.units &&
         ruleEngineReady == o.ruleEngineReady && workLayer == o.workLayer && objects == o.objects &&
         rules == o.rules && expressions == o.expressions && autoNameCounters == o.autoNameCounters;
}

bool Model::operator==(const Model& o) const {
  return parts == o.parts && workPart == o.workPart && displayPart == o.displayPart &&
         workOccurrence == o.workOccurrence;
}

nlohmann::json partToJson(const Part& p) {
  using nlohmann::json;
  json j;
  j["name"] = p.name;
  j["units"] = p.units == 1 ? "in" : "mm";
  j["tag"] = p.tag;
  j["work_layer"] = p.workLayer;
  json objs = json::array();
  for (const auto& [tag, o] : p.objects) {
    json oj = {{"tag", o.tag}, {"type", o.type}, {"subtype", o.subtype}, {"name", o.name},
               {"pos", {o.pos[0], o.pos[1], o.pos[2]}}, {"layer", o.layer}, {"color", o.color}};
    if (!o.data.empty()) oj["data"] = o.data;
    if (!o.children.empty()) oj["children"] = o.children;
    if (!o.rules.empty()) oj["rules"] = o.rules;
    if (o.occurrenceOf) oj["occurrence_of"] = o.occurrenceOf;
    if (o.partOccurrence) oj["part_occurrence"] = o.partOccurrence;
    if (o.owner) oj["owner"] = o.owner;
    if (!o.alive) oj["alive"] = false;
    objs.push_back(oj);
  }
  j["objects"] = objs;
  json rules = json::array();
  for (const RuleInstance& r : p.rules) {
    json rj = {{"name", r.name}, {"class", r.ruleClass}, {"parent", r.parent}, {"tag", r.tag},
               {"feature", r.feature}, {"parameters", paramsToJson(r.params)}};
    if (!r.outputs.empty()) rj["outputs"] = paramsToJson(r.outputs);
    rules.push_back(rj);
  }
  j["rules"] = rules;
  json exps = json::array();
  for (const auto& [name, e] : p.expressions)
    exps.push_back({{"name", e.name}, {"formula", e.formula}, {"unit", e.unitType}});
  j["expressions"] = exps;
  if (!p.autoNameCounters.empty()) j["auto_names"] = p.autoNameCounters;
  return j;
}

Part partFromJson(const nlohmann::json& j) {
  Part p;
  p.name = j.value("name", std::string("part"));
  p.units = j.value("units", std::string("mm")) == "in" ? 1 : 0;
  p.tag = j.value("tag", 0u);
  p.workLayer = j.value("work_layer", 1);
  for (const auto& oj : j.value("objects", nlohmann::json::array())) {
    Entity o;
    o.tag = oj.at("tag").get<tag_t>();
    o.type = oj.value("type", 0);
    o.subtype = oj.value("subtype", 0);
    o.name = oj.value("name", std::string());
    if (oj.contains("pos"))
      for (int i = 0; i < 3; ++i) o.pos[i] = oj["pos"][i].get<double>();
    o.data = oj.value("data", std::vector<double>());
    o.children = oj.value("children", std::vector<tag_t>());
    o.rules = oj.value("rules", std::vector<std::string>());
    o.occurrenceOf = oj.value("occurrence_of", 0u);
    o.partOccurrence = oj.value("part_occurrence", 0u);
    o.owner = oj.value("owner", 0u);
    o.layer = oj.value("layer", 1);
    o.color = oj.value("color", 1);
    o.alive = oj.value("alive", true);
    p.objects[o.tag] = o;
  }
  for (const auto& rj : j.value("rules", nlohmann::json::array())) {
    RuleInstance r;
    r.name = rj.value("name", std::string());
    r.ruleClass = rj.value("class", std::string());
    r.parent = rj.value("parent", std::string("root:"));
    r.tag = rj.value("tag", 0u);
    r.feature = rj.value("feature", 0u);
    r.params = paramsFromJson(rj.value("parameters", nlohmann::json::array()));
    r.outputs = paramsFromJson(rj.value("outputs", nlohmann::json::array()));
    p.rules.push_back(r);
  }
  for (const auto& ej : j.value("expressions", nlohmann::json::array())) {
    Expression e{ej.value("name", std::string()), ej.value("formula", std::string()),
                 ej.value("unit", std::string())};
    p.expressions[e.name] = e;
  }
  p.autoNameCounters = j.value("auto_names", std::map<std::string, int>());
  return p;
}

}  // namespace host
