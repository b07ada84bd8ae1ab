// What a session states its part must hold: reading "expect_part",
// comparing rule-language literals, and listing what differs.
#include "host/internal/expectpart.h"

#include <cctype>

#include "host/error.h"
#include "host/internal/rules.h"

namespace host {

namespace {

// Every reading failure leaves through here as std::invalid_argument, its text led by the path of
// the offending entry, such as "rules[1].parameters.depth".
[[noreturn]] void badExpectation(const std::string& what) { throw std::invalid_argument(what); }

// An expected value as a literal text: strings as written, numbers as JSON
// writes them, booleans as the rule language does.
std::string literalOf(const nlohmann::ordered_json& v, const std::string& where) {
  // A string is kept exactly as written and is only parsed as a rule literal later, by
  // sameLiteral.
  if (v.is_string()) return v.get<std::string>();
  // true becomes "True" and false becomes "False".
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  // dump() writes the number the way JSON does, so 2.5 gives "2.5".
  if (v.is_number()) return v.dump();
  // Null, arrays and objects reach this line and are refused. badExpectation never returns, so the
  // function needs no return value here.
  badExpectation(where + " must be a literal text, a number or a boolean");
}

// The pairs keep the object's own order because the input is ordered_json. Each value's error path
// is where + "." + name.
std::vector<std::pair<std::string, std::string>> literals(const nlohmann::ordered_json& j, const std::string& where) {
  if (!j.is_object()) badExpectation(where + " must be an object");
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, value] : j.items()) out.push_back({name, literalOf(value, where + "." + name)});
  return out;
}

// Reports failure only when parseRuleLiteral raises Corvane::Error::Exception. Any other exception
// passes through to the caller.
bool parse(const std::string& text, RuleValue* value) {
  try {
    *value = parseRuleLiteral(text);
    return true;
  } catch (const Corvane::Error::Exception&) {
    return false;
  }
}

bool isNumber(const RuleValue& v) { return v.kind == RuleValue::kNumber || v.kind == RuleValue::kInteger; }

bool sameValue(const RuleValue& a, const RuleValue& b) {
  // Both numeric kinds compare by value, so an integer and a number that hold the same value are
  // equal. A number never equals a value that is not a number.
  if (isNumber(a) || isNumber(b)) return isNumber(a) && isNumber(b) && a.number == b.number;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case RuleValue::kBoolean: return a.boolean == b.boolean;
    case RuleValue::kString: return a.text == b.text;
    case RuleValue::kReference:
    // References and names compare through host::sameName, the same name rule this file uses for
    // rule names and parameter names.
    case RuleValue::kName: return host::sameName(a.text, b.text);
    case RuleValue::kPoint:
    // Points and vectors must match exactly in all three components, with no tolerance.
    case RuleValue::kVector: return a.xyz[0] == b.xyz[0] && a.xyz[1] == b.xyz[1] && a.xyz[2] == b.xyz[2];
    case RuleValue::kList:
      // Lists are equal only when they have the same length and each pair of items, taken in
      // order, is equal by this same function.
      if (a.items.size() != b.items.size()) return false;
      for (std::size_t i = 0; i < a.items.size(); ++i)
        if (!sameValue(a.items[i], b.items[i])) return false;
      return true;
    // Any other kind counts as equal once the two kinds agree.
    default: return true;
  }
}

// A list of the saved form by key, empty when the part has none; a
// reference into the part, so that pointers to its elements stay valid.
const nlohmann::json& listOf(const nlohmann::json& j, const char* key) {
  // The empty array is static, so the reference returned for a missing key, or for a value that is
  // not an array, stays valid after the call.
  static const nlohmann::json none = nlohmann::json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : none;
}

// A saved parameter's literal by name, without regard to case as the rule
// engine finds it; null when the instance has none.
const nlohmann::json* parameterOf(const nlohmann::json& rule, const std::string& name) {
  // The first matching entry wins. Entries that are not arrays of at least two items are skipped.
  for (const nlohmann::json& p : listOf(rule, "parameters"))
    if (p.is_array() && p.size() >= 2 && host::sameName(p[0].get<std::string>(), name)) return &p[1];
  return nullptr;
}

// Joins the names with commas: {"A", "B"} gives "A, B".
std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// The saved instance an expectation names, or the line saying why none.
const nlohmann::json* ruleOf(const RuleExpectation& e, const nlohmann::json& part, std::string* problem) {
  // With a name, the first instance of that name decides the outcome: if its class differs, that
  // is reported and no later instance is tried.
  if (!e.name.empty()) {
    for (const nlohmann::json& r : listOf(part, "rules")) {
      if (!host::sameName(r.value("name", ""), e.name)) continue;
      if (host::sameName(r.value("class", ""), e.ruleClass)) return &r;
      *problem = "rule " + e.name + " is of class " + r.value("class", "") + ", expected " + e.ruleClass;
      return nullptr;
    }
    *problem = "rule " + e.name + " (" + e.ruleClass + "): no instance of that name in the part";
    return nullptr;
  }
  // Without a name, the class must match exactly one instance. Two instances A and B of the class
  // give "2 instances (A, B); name the one meant".
  const nlohmann::json* found = nullptr;
  std::vector<std::string> names;
  for (const nlohmann::json& r : listOf(part, "rules")) {
    if (!host::sameName(r.value("class", ""), e.ruleClass)) continue;
    found = &r;
    names.push_back(r.value("name", ""));
  }
  if (names.size() == 1) return found;
  *problem = "rule of class " + e.ruleClass + ": " +
             (names.empty() ? std::string("no instance in the part")
                            : std::to_string(names.size()) + " instances (" + joined(names) + "); name the one meant");
  return nullptr;
}

}  // namespace

// Accepts only the keys "rules", "expressions" and "features" and refuses any other key. The first
// invalid entry throws, so no partial result is returned.
PartExpectation readPartExpectation(const nlohmann::ordered_json& j) {
  if (!j.is_object()) badExpectation("must be an object");
  PartExpectation expected;
  for (const auto& [key, value] : j.items()) {
    if (key == "rules") {
      if (!value.is_array()) badExpectation("rules must be a list");
      int n = 0;
      for (const nlohmann::ordered_json& r : value) {
        std::string where = "rules[" + std::to_string(n++) + "]";
        if (!r.is_object()) badExpectation(where + " must be an object");
        RuleExpectation e;
        bool classGiven = false;
        for (const auto& [k, v] : r.items()) {
          if (k == "class" || k == "name") {
            // A root-level (dynamic) rule has no class: "" names it, with its name.
            if (!v.is_string() || (v.get<std::string>().empty() && k == "name"))
              badExpectation(where + "." + k + " must be a name");
            (k == "class" ? e.ruleClass : e.name) = v.get<std::string>();
            if (k == "class") classGiven = true;
          } else if (k == "parameters") {
            e.parameters = literals(v, where + ".parameters");
          } else {
            badExpectation(where + ": unknown key \"" + k + "\"");
          }
        }
        // The "class" key is required even for a rule with no class, where it must be written as
        // "".
        if (!classGiven) badExpectation(where + " needs \"class\", the instance's rule class");
        if (e.ruleClass.empty() && e.name.empty()) badExpectation(where + ".class must be a name");
        // Parameters given as {} produce an empty list and are refused just like missing
        // parameters.
        if (e.parameters.empty()) badExpectation(where + " needs \"parameters\", the values the instance must hold");
        expected.rules.push_back(e);
      }
      // Only an empty list, "rules": [], sets noRules, which requires the part to hold no rule
      // instances at all.
      expected.noRules = value.empty();
    } else if (key == "expressions") {
      expected.expressions = literals(value, "expressions");
      // "expressions": {} likewise requires the part to hold no expressions.
      expected.noExpressions = expected.expressions.empty();
    } else if (key == "features") {
      if (!value.is_array()) badExpectation("features must be a list");
      int n = 0;
      for (const nlohmann::ordered_json& f : value) {
        std::string where = "features[" + std::to_string(n++) + "]";
        if (!f.is_object()) badExpectation(where + " must be an object");
        FeatureExpectation e;
        for (const auto& [k, v] : f.items()) {
          if (k == "name" || k == "builder") {
            // Both the feature's name and its builder must be non-empty strings. The builder may
            // be left out entirely.
            if (!v.is_string() || v.get<std::string>().empty()) badExpectation(where + "." + k + " must be a name");
            (k == "name" ? e.name : e.builder) = v.get<std::string>();
          } else if (k == "properties") {
            e.properties = literals(v, where + ".properties");
          } else {
            badExpectation(where + ": unknown key \"" + k + "\"");
          }
        }
        if (e.name.empty()) badExpectation(where + " needs \"name\", the feature's name");
        if (e.properties.empty()) badExpectation(where + " needs \"properties\", the values the feature must hold");
        expected.features.push_back(e);
      }
    } else {
      badExpectation("unknown key \"" + key + "\"");
    }
  }
  return expected;
}

// Counts one check per literal. For example, 2 expressions, a rule with 3 parameters and a feature
// with 1 property give 6. The "none expected" demands add nothing to the count.
std::size_t PartExpectation::count() const {
  std::size_t checked = expressions.size();
  for (const RuleExpectation& r : rules) checked += r.parameters.size();
  for (const FeatureExpectation& f : features) checked += f.properties.size();
  return checked;
}

// If either text fails to parse, the two texts must match character for character. Otherwise they
// are compared by value through sameValue.
bool sameLiteral(const std::string& a, const std::string& b) {
  RuleValue va, vb;
  if (!parse(a, &va) || !parse(b, &vb)) return a == b;
  return sameValue(va, vb);
}

// Produces one line per mismatch, and an empty result means the part holds everything expected.
// Lines come in this order: rules, then rules and expressions present where none were expected,
// then expressions, then features.
std::vector<std::string> partDifferences(const PartExpectation& expected, const nlohmann::json& part) {
  std::vector<std::string> lines;
  for (const RuleExpectation& e : expected.rules) {
    std::string problem;
    const nlohmann::json* rule = ruleOf(e, part, &problem);
    if (!rule) {
      lines.push_back(problem);
      continue;
    }
    // The line's prefix uses the saved instance's own name and class, not the spelling used in the
    // expectation.
    const std::string where = "rule " + rule->value("name", "") + " (" + rule->value("class", "") + "): ";
    for (const auto& [name, literal] : e.parameters) {
      // The parameter is looked up without regard to case, and its saved value is read as a
      // string.
      const nlohmann::json* found = parameterOf(*rule, name);
      if (!found)
        lines.push_back(where + "no parameter " + name + " (expected " + literal + ")");
      else if (!sameLiteral(literal, found->get<std::string>()))
        lines.push_back(where + name + " expected " + literal + ", found " + found->get<std::string>());
    }
  }
  // When no rules are expected, every saved instance produces its own line.
  if (expected.noRules)
    for (const nlohmann::json& r : listOf(part, "rules"))
      lines.push_back("rule " + r.value("name", "") + " (" + r.value("class", "") + "): none expected");
  if (expected.noExpressions)
    for (const nlohmann::json& x : listOf(part, "expressions"))
      lines.push_back("expression " + x.value("name", "") + ": none expected");
  for (const auto& [name, formula] : expected.expressions) {
    const nlohmann::json* found = nullptr;
    // Expression names must match exactly. Because the loop keeps going, the last match wins.
    for (const nlohmann::json& x : listOf(part, "expressions"))
      if (x.value("name", "") == name) found = &x;
    if (!found)
      lines.push_back("expression " + name + ": none of that name in the part (expected " + formula + ")");
    else if (!sameLiteral(formula, found->value("formula", "")))
      lines.push_back("expression " + name + " expected " + formula + ", found " + found->value("formula", ""));
  }
  for (const FeatureExpectation& e : expected.features) {
    const nlohmann::json* found = nullptr;
    // Only objects that carry a "builder" key count as features. When several share the name, the
    // last one is used.
    for (const nlohmann::json& o : listOf(part, "objects"))
      if (o.value("name", "") == e.name && o.contains("builder")) found = &o;
    const std::string where = "feature " + e.name + ": ";
    if (!found) {
      lines.push_back(where + "no feature of that name in the part");
      continue;
    }
    // The builder is checked only when the expectation names one.
    if (!e.builder.empty() && found->value("builder", "") != e.builder)
      lines.push_back(where + "made by " + found->value("builder", "") + ", expected " + e.builder);
    for (const auto& [name, literal] : e.properties) {
      const nlohmann::json* value = nullptr;
      // A property's name must match exactly, and only two-item array entries are considered. The
      // last match wins.
      for (const nlohmann::json& p : listOf(*found, "properties"))
        if (p.is_array() && p.size() == 2 && p[0] == name) value = &p[1];
      if (!value)
        lines.push_back(where + "no property " + name + " (expected " + literal + ")");
      else if (!sameLiteral(literal, value->get<std::string>()))
        lines.push_back(where + name + " expected " + literal + ", found " + value->get<std::string>());
    }
  }
  return lines;
}

}  // namespace host
