// The rule class kit: declaration of a class to the engine and the stand-in
// registry, and the parameter readers and output writers the classes share.
#include "host/internal/numbers.h"
#include "host/rule_classes/kit.h"

#include "host/internal/select.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/internal/eyedata.h"
#include "host/internal/geometry.h"
#include "host/internal/select.h"
#include "host/internal/standins.h"
#include "host/select.h"
#include "host/internal/standins.h"
#include "host/internal/undo.h"

namespace host {
namespace kit {
namespace {

}  // namespace

void declareRuleClass(const ClassDecl& decl) {
  RuleClass c;
  c.name = decl.name;
  c.build = decl.build;
  c.members = decl.members;
  c.madeGoWithInstance = decl.madeGoWithInstance;
  // A null deleteAction leaves the RuleClass's own value in place instead of overwriting it.
  if (decl.deleteAction) c.deleteAction = decl.deleteAction;
  c.inputs = decl.inputs;
  c.follow = decl.follow;
  for (const OutputDecl& o : decl.outputs) {
    declareStandIn({decl.name, o.name, o.meaning, o.fallback ? o.fallback : "computed (see its meaning)"});
    if (o.kind == Output::kMade || o.kind == Output::kRebuiltMade) c.madeOutputs.push_back(o.name);
    if (o.kind == Output::kRebuilt || o.kind == Output::kRebuiltMade) c.rebuiltOutputs.push_back(o.name);
    if (o.fallback) c.defaults.push_back({o.name, o.fallback});
  }
  registerRuleClass(c);
}

// Candidates are tried in the order given, and within one candidate every parameter with that name
// is tried. A matching parameter whose literal is no number passes on to the next one rather than
// ending the search.
double number(const Part& part, const RuleInstance& inst, std::initializer_list<const char*> names,
              double fallback) {
  for (const char* name : names) {
    double v = 0.0;
    for (const RuleParam& q : inst.params)
      if (host::sameName(q.name, name) && ruleLiteralNumber(part, q.value, &v)) return v;
  }
  return fallback;
}

int whole(const Part& part, const RuleInstance& inst, std::initializer_list<const char*> names, int fallback) {
  const double v = number(part, inst, names, fallback);
  // The bounds are exclusive and the cast truncates toward zero. For example, 3.9 gives 3, -3.9
  // gives -3, and NaN or -2147483648.0 itself give the fallback.
  return std::isfinite(v) && v > -2147483648.0 && v < 2147483648.0 ? static_cast<int>(v) : fallback;
}

// Only the first parameter matching the name decides. "TRUE" and "true" both give true; any other
// literal, or no parameter at all, gives false.
bool flag(const RuleInstance& inst, const char* name) {
  for (const RuleParam& q : inst.params)
    if (host::sameName(q.name, name)) return host::lowerName(q.value) == "true";
  return false;
}

// A literal that fails to parse with the engine's exception type reads as an empty list, just like
// an absent parameter or a non-list value.
std::vector<RuleValue> list(const RuleInstance& inst, const std::string& name) {
  const std::string* v = ruleValue(inst, name);
  if (!v) return {};
  try {
    RuleValue value = parseRuleLiteral(*v);
    return value.kind == RuleValue::kList ? value.items : std::vector<RuleValue>();
  } catch (const Corvane::Error::Exception&) {
    return {};
  }
}

std::string text(const RuleInstance& inst, const char* name) {
  const std::string* v = ruleValue(inst, name);
  return v ? parseRuleLiteral(*v).text : "";
}

// A session override at outputs[class][output] replaces the fallback. A JSON string is used as the
// literal as it stands, while any other JSON value is dumped to text (2.5 becomes "2.5"). Either
// way the result is then parsed like a rule literal.
bool outputNumber(const Part& part, const RuleInstance& inst, const char* output, const char* fallback,
                  double* value) {
  std::string literal = fallback;
  const nlohmann::json& outputs = session().outputs;
  if (outputs.contains(inst.ruleClass) && outputs[inst.ruleClass].contains(output)) {
    const nlohmann::json& v = outputs[inst.ruleClass][output];
    literal = v.is_string() ? v.get<std::string>() : v.dump();
  }
  return ruleLiteralNumber(part, literal, value);
}

std::vector<std::string> texts(const RuleInstance& inst, const char* name) {
  std::vector<std::string> out;
  for (const RuleValue& v : list(inst, name)) out.push_back(v.text);
  return out;
}

// Order and duplicates of the input are kept; only tags that viewObject cannot find are dropped.
std::vector<tag_t> existing(const std::vector<tag_t>& tags) {
  std::vector<tag_t> out;
  for (tag_t t : tags)
    if (viewObject(t)) out.push_back(t);
  return out;
}

// A non-integer literal, or one that fails to parse, gives NULL_TAG, the same as an absent
// parameter.
tag_t tagOf(const RuleInstance& inst, const char* name) {
  const std::string* v = ruleValue(inst, name);
  if (!v) return NULL_TAG;
  try {
    RuleValue value = parseRuleLiteral(*v);
    return value.kind == RuleValue::kInteger ? static_cast<tag_t>(value.integer) : NULL_TAG;
  } catch (const Corvane::Error::Exception&) {
    return NULL_TAG;
  }
}

std::string eyellipseLost(const Part& part, const std::string& name, const EyellipseNeeds& needs) {
  const RuleInstance* eyellipse = findRule(part.tag, name);
  if (!eyellipse) return "its eyellipse \"" + name + "\" no longer exists";
  // Read as the wizards' filters read it: each need against its field.
  ZR_eyellipse_param_s data;
  // A negative need ignores the field. Otherwise only truthiness is compared, so need 1 accepts
  // any nonzero value: need 1 against has 0 makes the eyellipse unusable.
  const auto meets = [](int need, int has) { return need < 0 || (need != 0) == (has != 0); };
  const bool usable = eyellipseData(part, *eyellipse, &data) == 0 && data.valid &&
                      meets(needs.ellipseForm, data.ellipseForm) && meets(needs.lineForm, data.lineForm) &&
                      meets(needs.saeEyePoints, data.saeEyePoints) && meets(needs.eecEyePoints, data.eecEyePoints) &&
                      (needs.vehicleClass < 0 || data.vehicleClass == needs.vehicleClass) &&
                      (!needs.offers95 || data.populationPercentile != 1) &&
                      (!needs.fixedHead || !data.useHeadMovement);
  return usable ? "" : "its eyellipse \"" + name + "\" can no longer be used by it";
}

std::string eyellipseInputs(const Part& part, const RuleInstance& inst, const char* reference,
                            const char* percentile, const EyellipseNeeds& needs) {
  const std::string* v = ruleValue(inst, reference);
  if (!v) return "";
  std::string name;
  try {
    const RuleValue value = parseRuleLiteral(*v);
    if (value.kind != RuleValue::kReference && value.kind != RuleValue::kName && value.kind != RuleValue::kString)
      return "";
    // A chain names the instance under the root it starts with.
    name = value.text;
    if (!name.empty() && name.front() == '@') name.erase(0, 1);
    if (lowerName(name.substr(0, 5)) == "root:") name.erase(0, 5);
  } catch (const Corvane::Error::Exception&) {
    return "";
  }
  name = name.substr(0, name.find(':'));
  if (name.empty()) return "";
  const std::string lost = eyellipseLost(part, name, needs);
  // Without a percentile parameter, only the existence and needs check applies.
  if (!lost.empty() || !percentile) return lost;
  // This is never null here, because an empty result from eyellipseLost means findRule found the
  // instance.
  const RuleInstance* eyellipse = findRule(part.tag, name);
  // The numbers as they are stored (a saved part may hold any), never cut
  // to whole ones.
  const double chosen = number(part, inst, {percentile}, -1.0);
  // Only exactly 0 or 1 is checked. An absent parameter reads as -1, and any other stored number
  // also reports nothing.
  if (chosen != 0 && chosen != 1) return "";
  constexpr double kBoth = 5;
  // An eyellipse without "Population_Percentile" reads as 5, both percentiles, so nothing is lost.
  const double offered = number(part, *eyellipse, {"Population_Percentile"}, kBoth);
  if (offered == kBoth) return "";
  // For example, chosen 1 with offered 0 is gone, chosen 0 with offered 1 is gone, and chosen 0
  // with offered 0 is kept.
  const bool gone = chosen == 1 ? offered != 1 : offered == 1;
  if (!gone) return "";
  return "its eyellipse \"" + name + "\" no longer offers the " + (chosen == 1 ? "99%" : "95%") +
         " eyellipse it was made with";
}

std::vector<tag_t> objectsUsed(const RuleInstance& inst, const char* objects, const char* collector) {
  std::vector<tag_t> out;
  std::vector<RuleValue> collectors = list(inst, collector);
  // The collector branch is taken only for a list of exactly one integer item. It then returns
  // even when that collector object is missing (giving empty), and never falls back to the list
  // parameter.
  if (collectors.size() == 1 && collectors[0].kind == RuleValue::kInteger) {
    if (const Entity* c = viewObject(static_cast<tag_t>(collectors[0].integer)))
      for (const std::string& rule : c->rules)
        for (tag_t t : ruleObjects(rule)) out.push_back(t);
    return out;
  }
  // List items that are not integers are skipped.
  for (const RuleValue& v : list(inst, objects))
    if (v.kind == RuleValue::kInteger) out.push_back(static_cast<tag_t>(v.integer));
  return out;
}

double expressionFormula(const Part& part, const RuleInstance& inst, std::initializer_list<const char*> names,
                         double fallback) {
  for (const char* name : names) {
    const std::string* v = ruleValue(inst, name);
    if (!v) continue;
    // Only the first candidate present as a parameter is used. If its value names no expression,
    // the fallback is returned without trying later candidates. atof gives 0 for a non-numeric
    // formula.
    auto it = part.expressions.find(*v);
    return it != part.expressions.end() ? std::atof(it->second.formula.c_str()) : fallback;
  }
  return fallback;
}

std::string fmt(double value) {
  // An output the engine could not read back: the build fails instead.
  if (!std::isfinite(value)) ERROR_raise(kNotFiniteCoordinate);
  return fixedText(value);
}

std::string pointLiteral(const double p[3]) {
  return "point(" + fmt(p[0]) + ", " + fmt(p[1]) + ", " + fmt(p[2]) + ")";
}

std::string tagList(const std::vector<tag_t>& tags) {
  std::string s = "{";
  // For example, tags {3, 7} give "{3, 7}", and an empty vector gives "{}".
  for (std::size_t i = 0; i < tags.size(); ++i) s += (i ? ", " : "") + std::to_string(tags[i]);
  return s + "}";
}

void outputExpression(Part& part, RuleInstance& inst, const char* output, double value, const char* unitType) {
  std::string name;
  if (const std::string* old = ruleValue(inst, output)) {
    // A literal that fails to parse, or one that is not a name of an existing expression, leaves
    // name empty, so a new expression is made.
    try {
      RuleValue v = parseRuleLiteral(*old);
      if (v.kind == RuleValue::kName && part.expressions.count(v.text)) name = v.text;
    } catch (const Corvane::Error::Exception&) {
    }
  }
  if (name.empty()) {
    name = output;
    // For example, with "len" and "len_1" both taken, the new expression is named "len_2".
    for (int n = 1; part.expressions.count(name); ++n) name = std::string(output) + "_" + std::to_string(n);
    Entity e;
    e.type = kTypeExpression;
    e.name = name;
    addObject(part.tag, e);
  }
  // This is called before the assignment below, so it runs while the expression still holds its
  // previous value, or none for a new one.
  journalExpression(part.tag, name);
  part.expressions[name] = Expression{name, fmt(value), unitType};
  // The output stores the expression's name, not the number.
  setRuleOutput(inst, output, name);
}

tag_t makeEntity(Part& part, const RuleInstance& inst, int type, const std::string& suffix, const double* pos,
                 bool owned, std::vector<double> data) {
  Entity e;
  e.type = type;
  // For example, instance "IPV1" with suffix "line" gives "IPV1_line". Without pos, the position
  // is whatever Entity holds by default.
  e.name = inst.name + "_" + suffix;
  if (pos)
    for (int k = 0; k < 3; ++k) e.pos[k] = pos[k];
  e.data = std::move(data);
  // Ownership is set only when asked; otherwise the entity has no owner link to the instance.
  if (owned) e.owner = inst.tag;
  // addObject refuses a position or geometry that is not finite.
  return addObject(part.tag, e);
}

}  // namespace kit
}  // namespace host
