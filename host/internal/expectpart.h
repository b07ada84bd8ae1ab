// What a session states its part must hold after the run: parameters of
// rule instances and expressions by name, compared as rule-language
// literals, so that a wrong value written fails the session.
//
//   "expect_part": {
//     "rules": [
//       { "class": "%kz_zr_hand_reach", "name": "hr1",
//         "parameters": { "HR_W9_exp_v1": "370", "Restraint_Type": 1 } },
//       { "class": "%kz_zr_eyellipse", "parameters": { ... } }
//     ],
//     "expressions": { "hr1_W9": "370" },
//     "features": [
//       { "name": "HOOD_VISIBILITY_LINE(1)", "builder": "Corvane::ZR::HoodVisibilityBuilder",
//         "properties": { "pitchAngle": 4 } }
//     ]
//   }
//
// A feature names a feature a feature builder committed, by its name, and
// the builder's properties it must hold.
// A rule without "name" is the part's only instance of its class. Values
// are literal texts ("\"Right\"" for a string); numbers and booleans may be
// written as JSON. Expressions are compared by their formula.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

struct RuleExpectation {
  std::string ruleClass;
  std::string name;  // "" for the only instance of the class
  std::vector<std::pair<std::string, std::string>> parameters;  // name, literal, in the order written
};

struct FeatureExpectation {
  std::string name;
  std::string builder;  // the builder class's type name
  std::vector<std::pair<std::string, std::string>> properties;  // name, literal
};

struct PartExpectation {
  std::vector<RuleExpectation> rules;
  std::vector<std::pair<std::string, std::string>> expressions;  // name, formula
  std::vector<FeatureExpectation> features;
  bool empty() const { return rules.empty() && expressions.empty() && features.empty(); }
  // The values checked.
  std::size_t count() const;
};

// Reads "expect_part". Throws std::invalid_argument naming the problem
// (relative to "expect_part").
PartExpectation readPartExpectation(const nlohmann::ordered_json& j);

// compute: whether two texts are the same rule-language value. Both are
// parsed as literals: numbers by value (1.0 and 1), booleans in any case
// (True and TRUE), points and vectors by their coordinates, lists element
// by element, references and names without regard to case, strings
// exactly. A text that is no literal equals only the same text.
bool sameLiteral(const std::string& a, const std::string& b);

// compute: what differs between the expectation and a part in its saved
// form (host::savedPartJson), one line each, in the order the expectation
// lists them; empty when the part holds everything. Lines read
// "rule hr1 (%kz_zr_hand_reach): HR_W9_exp_v1 expected 370, found 380".
std::vector<std::string> partDifferences(const PartExpectation& expected, const nlohmann::json& part);

}  // namespace host
