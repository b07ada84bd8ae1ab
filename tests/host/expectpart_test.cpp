// Tests of what a session expects of its part: rule-language literals that
// are the same value, the differences listed against a saved part, and the
// expectation's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/expectpart.h"

namespace expectpart_test {

using nlohmann::json;
using ojson = nlohmann::ordered_json;

// Every pair is checked in both argument orders, so sameLiteral must be symmetric. Numbers compare
// by value ("1e3" and "1000"), while booleans, constructor names such as Point, rule paths and
// bare names ignore case. Quoted strings must match exactly, including case and inner spaces.
// Lists compare element by element and in order, and a trailing comma is tolerated. Text that is
// no literal, such as "p12 + 1", only matches the very same text, so "p12+1" differs.
TEST(ExpectPart, LiteralsCompareAsRuleLanguageValues) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"1.0", "1", true},
      {"370", "370.000", true},
      {"1e3", "1000", true},
      {"-0.5", "-.5", true},
      {"1", "1.0001", false},
      {"1", "\"1\"", false},
      {"True", "TRUE", true},
      {"true", "True", true},
      {"False", "TRUE", false},
      {"1", "True", false},
      {"\"Right\"", "\"Right\"", true},
      {"\"Right\"", "\"right\"", false},
      {"\"a b\"", "\"a  b\"", false},
      {"{1, 2.0, True}", "{1.0,2,TRUE}", true},
      {"{1, 2,}", "{1, 2}", true},
      {"{1, 2}", "{2, 1}", false},
      {"{1, 2}", "{1, 2, 3}", false},
      {"{{1}, {\"x\"}}", "{{1.0}, {\"x\"}}", true},
      {"Point(1, 2, 3)", "point(1.0, 2, 3.0)", true},
      {"Point(1, 2, 3)", "Vector(1, 2, 3)", false},
      {"root:hpd1:", "Root:HPD1:", true},
      {"p12", "P12", true},
      {"p12 + 1", "p12 + 1", true},   // no literal: the same text only
      {"p12 + 1", "p12+1", false},
  };
  for (const Case& c : cases) {
    // The trace names the pair, so a failing expectation shows which case broke.
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(host::sameLiteral(c.a, c.b), c.same);
    EXPECT_EQ(host::sameLiteral(c.b, c.a), c.same);
  }
}

// A saved part with two eyellipses, one hand reach (with a child rule, saved
// with a third element) and two expressions.
json savedPart() {
  // Parameters are stored as [name, value] pairs whose values are rule-language text. hr1's
  // "Update?" pair carries a third element, true, and the first differences case still matches it
  // against the boolean expectation true. Only eyellipse has two instances, which the
  // ambiguous-class case relies on.
  return json::parse(R"({
    "units": "mm",
    "rules": [
      {"name": "eyellipse1", "class": "%kz_zr_eyellipse", "parameters": [["Percentile", "95"], ["Side", "\"Left\""]]},
      {"name": "eyellipse2", "class": "%kz_zr_eyellipse", "parameters": [["Percentile", "99"]]},
      {"name": "hr1", "class": "%kz_zr_hand_reach",
       "parameters": [["HR_W9_exp_v1", "370.0"], ["Display", "{True, False}"], ["Update?", "True", true]]}
    ],
    "expressions": [{"name": "hr1_W9", "formula": "370", "unit": "length"},
                    {"name": "hr1_H17", "formula": "hr1_W9 + 250", "unit": "length"}]
  })");
}

// The expectation is read as ordered_json, which keeps its keys in the order written, while the
// saved part is read as plain json.
std::vector<std::string> differences(const char* expectation) {
  return host::partDifferences(host::readPartExpectation(ojson::parse(expectation)), savedPart());
}

// The cases show the matching rules. A rule is found by its name, or by its class when that class
// has exactly one instance. Parameter names match ignoring case ("percentile" finds "Percentile").
// Values may be JSON numbers, booleans or literal texts and are compared as literals. Found values
// are quoted as the part stores them, e.g. "found 370.0". An absent "expressions" key leaves
// expressions unchecked, but an empty list or object means every rule or expression in the part is
// reported as "none expected".
TEST(ExpectPart, DifferencesNameInstanceParameterExpectedAndFound) {
  struct Case {
    const char* id;
    const char* expectation;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"all held, by name and by the class's only instance",
       R"({"rules": [{"class": "%kz_zr_eyellipse", "name": "eyellipse1", "parameters": {"percentile": 95.0}},
                     {"class": "%kz_zr_hand_reach",
                      "parameters": {"HR_W9_exp_v1": 370, "Display": "{TRUE, false}", "Update?": true}}],
           "expressions": {"hr1_W9": 370.0, "hr1_H17": "hr1_W9 + 250"}})",
       {}},
      {"a value that differs",
       R"({"rules": [{"class": "%kz_zr_hand_reach", "name": "hr1", "parameters": {"HR_W9_exp_v1": "380"}}]})",
       {"rule hr1 (%kz_zr_hand_reach): HR_W9_exp_v1 expected 380, found 370.0"}},
      {"a string that differs in case",
       R"({"rules": [{"class": "%kz_zr_eyellipse", "name": "eyellipse1", "parameters": {"Side": "\"left\""}}]})",
       {"rule eyellipse1 (%kz_zr_eyellipse): Side expected \"left\", found \"Left\""}},
      {"a list that differs",
       R"({"rules": [{"class": "%kz_zr_hand_reach", "name": "hr1", "parameters": {"Display": "{True, True}"}}]})",
       {"rule hr1 (%kz_zr_hand_reach): Display expected {True, True}, found {True, False}"}},
      {"a parameter the instance lacks",
       R"({"rules": [{"class": "%kz_zr_hand_reach", "name": "hr1", "parameters": {"HR_W10": 1}}]})",
       {"rule hr1 (%kz_zr_hand_reach): no parameter HR_W10 (expected 1)"}},
      {"no instance of that name",
       R"({"rules": [{"class": "%kz_zr_hand_reach", "name": "hr2", "parameters": {"HR_W9_exp_v1": 1}}]})",
       {"rule hr2 (%kz_zr_hand_reach): no instance of that name in the part"}},
      {"an instance of another class",
       R"({"rules": [{"class": "%kz_zr_eyellipse", "name": "hr1", "parameters": {"HR_W9_exp_v1": 1}}]})",
       {"rule hr1 is of class %kz_zr_hand_reach, expected %kz_zr_eyellipse"}},
      {"a class with two instances",
       R"({"rules": [{"class": "%kz_zr_eyellipse", "parameters": {"Percentile": 95}}]})",
       {"rule of class %kz_zr_eyellipse: 2 instances (eyellipse1, eyellipse2); name the one meant"}},
      {"a class with none",
       R"({"rules": [{"class": "%kz_zr_occupant_packaging", "parameters": {"A40": 25}}]})",
       {"rule of class %kz_zr_occupant_packaging: no instance in the part"}},
      {"expressions",
       R"({"expressions": {"hr1_W9": "371", "hr1_H17": "hr1_W9+250", "hr1_L11": "400"}})",
       {"expression hr1_W9 expected 371, found 370", "expression hr1_H17 expected hr1_W9+250, found hr1_W9 + 250",
        "expression hr1_L11: none of that name in the part (expected 400)"}},
      {"none stated, and the part holds some",
       R"({"rules": [], "expressions": {}})",
       {"rule eyellipse1 (%kz_zr_eyellipse): none expected", "rule eyellipse2 (%kz_zr_eyellipse): none expected",
        "rule hr1 (%kz_zr_hand_reach): none expected", "expression hr1_W9: none expected",
        "expression hr1_H17: none expected"}},
      {"every difference, in order",
       R"({"rules": [{"class": "%kz_zr_eyellipse", "name": "eyellipse2", "parameters": {"Percentile": 95, "Side": 1}}],
           "expressions": {"hr1_W9": 1}})",
       {"rule eyellipse2 (%kz_zr_eyellipse): Percentile expected 95, found 99",
        "rule eyellipse2 (%kz_zr_eyellipse): no parameter Side (expected 1)", "expression hr1_W9 expected 1, found 370"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Comparing whole vectors checks the order of the lines as well as their text. Rule lines come
    // before expression lines.
    EXPECT_EQ(differences(c.expectation), c.lines);
  }
}

// A rule whose class is empty can only be stated with its name. Its unnamed parameter is written
// under the key "". Without a name, an empty class is refused; see the malformed case for
// rules[1].
TEST(ExpectPart, ARootLevelRuleIsStatedByItsNameWithTheEmptyClass) {
  const json part = json::parse(R"({"units": "mm", "rules": [
      {"name": "eve_points_list1_count", "class": "", "parameters": [["", "1", true]]}]})");
  auto check = [&](const char* expectation) {
    return host::partDifferences(host::readPartExpectation(ojson::parse(expectation)), part);
  };
  EXPECT_EQ(check(R"({"rules": [{"class": "", "name": "eve_points_list1_count", "parameters": {"": 1}}]})"),
            std::vector<std::string>());
  // Expecting 2 where the part holds "1" must give exactly one difference line.
  EXPECT_EQ(check(R"({"rules": [{"class": "", "name": "eve_points_list1_count", "parameters": {"": 2}}]})").size(),
            1u);
}

// Each text must throw std::invalid_argument with exactly the stated message, which locates the
// problem by a path such as rules[0].parameters.A. In the rules[1] case, rules[0] is valid, so
// rule-level checks run on every entry. Unknown keys are refused both at the top level and inside
// a rule. Null and list values are refused for parameters and expressions alike.
TEST(ExpectPart, AMalformedExpectationIsRefusedWithItsProblem) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([])", "must be an object"},
      {R"({"instances": []})", "unknown key \"instances\""},
      {R"({"rules": {}})", "rules must be a list"},
      {R"({"rules": [{"name": "hr1", "parameters": {"A": 1}}]})", "rules[0] needs \"class\", the instance's rule class"},
      {R"({"rules": [{"class": "%c"}]})", "rules[0] needs \"parameters\", the values the instance must hold"},
      {R"({"rules": [{"class": "%c", "parameters": {"A": 1}}, {"class": "", "parameters": {"A": 1}}]})",
       "rules[1].class must be a name"},
      {R"({"rules": [{"class": "%c", "parameters": {"A": null}}]})",
       "rules[0].parameters.A must be a literal text, a number or a boolean"},
      {R"({"rules": [{"class": "%c", "params": {"A": 1}}]})", "rules[0]: unknown key \"params\""},
      {R"({"expressions": {"p1": [1]}})", "expressions.p1 must be a literal text, a number or a boolean"},
  };
  for (const auto& [text, problem] : cases) {
    SCOPED_TRACE(text);
    try {
      host::readPartExpectation(ojson::parse(text));
      // This line is reached only when reading did not throw, so a malformed text that is accepted
      // fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), problem);
    }
  }
}

}  // namespace expectpart_test
