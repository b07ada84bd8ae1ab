// The rule engine core: literals, paths, typed queries, replacement, the
// expressions it made for child rules with the removal of unused ones, and
// the instance an output expression belongs to, also once it is deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/select.h"
#include "host/undo.h"

namespace rules_test {

using host::RuleValue;

TEST(RuleLiterals, ParseEverySpellingTheLibraryWrites) {
  struct Case {
    const char* text;
    RuleValue::Kind kind;
    double number;
    const char* str;
  } cases[] = {
      {"12", RuleValue::kInteger, 12, ""},
      {"-3", RuleValue::kInteger, -3, ""},
      {"2.5", RuleValue::kNumber, 2.5, ""},
      {"1e3", RuleValue::kNumber, 1000, ""},
      {"\"eyellipse1\"", RuleValue::kString, 0, "eyellipse1"},
      {"\"a \\\"q\\\" b\"", RuleValue::kString, 0, "a \"q\" b"},
      {"True", RuleValue::kBoolean, 1, ""},
      {"TRUE", RuleValue::kBoolean, 1, ""},
      {"false", RuleValue::kBoolean, 0, ""},
      {"point(1.000000,2.000000,3.000000)", RuleValue::kPoint, 0, ""},
      {"Point(1, 2, 3)", RuleValue::kPoint, 0, ""},
      {"vector(0,0,1)", RuleValue::kVector, 0, ""},
      {"root:eye1:", RuleValue::kReference, 0, "root:eye1:"},
      {"L31_exp_v1", RuleValue::kName, 0, "L31_exp_v1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RuleValue v = host::parseRuleLiteral(c.text);
    EXPECT_EQ(v.kind, c.kind);
    if (c.kind == RuleValue::kInteger || c.kind == RuleValue::kNumber) {
      EXPECT_DOUBLE_EQ(v.number, c.number);
    }
    if (c.kind == RuleValue::kBoolean) {
      EXPECT_EQ(v.boolean, c.number != 0);
    }
    if (*c.str) {
      EXPECT_EQ(v.text, c.str);
    }
  }
  RuleValue p = host::parseRuleLiteral("Point(1, 2, 3)");
  EXPECT_EQ(p.xyz[2], 3.0);
}

TEST(RuleLiterals, ListsNestAndTolerateATrailingComma) {
  RuleValue v = host::parseRuleLiteral("{1, {2, 3,}, \"x\",}");
  ASSERT_EQ(v.kind, RuleValue::kList);
  ASSERT_EQ(v.items.size(), 3u);
  EXPECT_EQ(v.items[1].items.size(), 2u);
  EXPECT_EQ(host::parseRuleLiteral("{}").items.size(), 0u);
}

TEST(RuleLiterals, MalformedTextRaises) {
  // A number that is not finite could be written but never read back from
  // a saved part: it is no literal.
  for (const char* bad : {"", "\"open", "{1, 2", "point(1,2)", "1 2", "(3)", "1e999", "-1e999", "-inf", "+nan",
                          "point(inf, -370, 330)", "{1, 1e400}"}) {
    SCOPED_TRACE(bad);
    try {
      host::parseRuleLiteral(bad);
      ADD_FAILURE() << "accepted";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 620005);
    }
  }
}

// Whole numbers a long cannot hold stay numbers, with their value; only
// whole numbers within its range read as integers.
TEST(RuleLiterals, WholeNumbersBeyondALongStayNumbers) {
  struct Case {
    const char* text;
    RuleValue::Kind kind;
    double number;
    long integer;
  } cases[] = {
      {"9007199254740992", RuleValue::kInteger, 9007199254740992.0, 9007199254740992L},
      {"-42", RuleValue::kInteger, -42.0, -42L},
      {"100000000000000000000000", RuleValue::kNumber, 1e23, 0},
      {"-100000000000000000000000", RuleValue::kNumber, -1e23, 0},
      {"1e300", RuleValue::kNumber, 1e300, 0},
      {"1e308", RuleValue::kNumber, 1e308, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RuleValue v = host::parseRuleLiteral(c.text);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_DOUBLE_EQ(v.number, c.number);
    EXPECT_EQ(v.integer, c.integer);
  }
}

// An int read from a literal a saved part may hold: within an int's range
// only, so that 1e300 never reaches a cast to int.
TEST(RuleLiterals, AnIntIsReadOnlyWithinItsRange) {
  const struct {
    const char* text;
    bool read;
    int value;
  } cases[] = {
      {"12", true, 12},          {"-3.7", true, -3},        {"2147483647", true, 2147483647},
      {"2147483648", false, 0},  {"-2147483649", false, 0}, {"1e300", false, 0},
      {"\"12\"", false, 0},      {"True", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int value = 0;
    EXPECT_EQ(host::intOfRuleValue(host::parseRuleLiteral(c.text), &value), c.read);
    EXPECT_EQ(value, c.value);
  }
}

class Rules : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("front", 0);
  }
  int create(const char* name, const char* value) {
    const char* names[] = {"Percentile", "Name", "Show"};
    const char* values[] = {value, "\"eye\"", "True"};
    return ZR_RL_create_child_rule(part, "Root:", name, "%kz_test", 3, names, values);
  }
  tag_t part = NULL_TAG;
};

TEST_F(Rules, CreationNeedsTheEngineOnThePart) {
  EXPECT_EQ(create("e1", "95"), 620001);
  KBL_init_part(part);
  EXPECT_EQ(create("e1", "95"), 0);
}

// A saved part that holds rule instances opens with its rule engine running,
// so an edit entry that starts no engine of its own can write again; a part
// without any opens as a new part does.
TEST_F(Rules, ALoadedPartWithInstancesHasItsEngineRunning) {
  KBL_init_part(part);
  ASSERT_EQ(create("e1", "95"), 0);
  const nlohmann::json withRules = host::savedPartJson(part);
  const tag_t empty = host::newPart("empty", 0);
  const nlohmann::json withoutRules = host::savedPartJson(empty);
  for (const auto& [saved, ready] : {std::make_pair(withRules, true), std::make_pair(withoutRules, false)}) {
    SCOPED_TRACE(ready);
    host::resetSession();
    part = host::openSavedPart(saved, "loaded.part.json");
    EXPECT_EQ(host::findPart(part)->ruleEngineReady, ready);
    EXPECT_EQ(create("e2", "95"), ready ? 0 : 620001);
  }
}

// A wizard asks for the automatic name when it starts (its step markers
// take it) and again when it writes: both answers must be the same name,
// so the name moves on only once an instance of it exists.
TEST_F(Rules, TheAutomaticNameStaysUntilAnInstanceTakesIt) {
  KBL_init_part(part);
  auto next = [](const char* prefix) {
    char* name = nullptr;
    EXPECT_EQ(CK_RL_auto_get_next_rule_name(prefix, &name), 0);
    std::string out = name ? name : "";
    SM_free(name);
    return out;
  };
  EXPECT_EQ(next("sba"), "sba1");
  EXPECT_EQ(next("sba"), "sba1");
  ASSERT_EQ(create("sba1", "95"), 0);
  EXPECT_EQ(next("sba"), "sba2");
  EXPECT_EQ(next("sba"), "sba2");
  // Numbers never go back: past an instance further on, the gap before it
  // (a deleted instance's number) stays.
  ASSERT_EQ(create("sba3", "95"), 0);
  EXPECT_EQ(next("sba"), "sba4");
  EXPECT_EQ(next("ZR_STLN"), "ZR_STLN1");
}

// A name that a live instance's parameter or a live builder feature's
// property still refers to is not given out again, as a whole name in any
// form or case; a longer name that begins with it, or a feature deleted,
// holds nothing.
TEST_F(Rules, ANameSomethingStillRefersToIsNotGivenOutAgain) {
  const struct Case {
    const char* id;
    const char* parameter;  // of a live instance, null for none
    const char* property;   // of a builder's feature, null for none
    bool featureAlive;
    const char* next;
  } cases[] = {
      {"nothing refers to it", "\"eye\"", nullptr, true, "sba1"},
      {"a reference", "root:sba1:", nullptr, true, "sba2"},
      {"a name chain", "sba1:", nullptr, true, "sba2"},
      {"a string in another case", "\"SBA1\"", nullptr, true, "sba2"},
      {"a list", "{sba2, sba1}", nullptr, true, "sba3"},
      {"a longer name", "\"sba1_13\"", nullptr, true, "sba1"},
      {"a feature's objects", nullptr, "{sba1}", true, "sba2"},
      {"a feature's picked point", nullptr, "{point(1,2,3),sba1}", true, "sba2"},
      {"a deleted feature's objects", nullptr, "{sba1}", false, "sba1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    KBL_init_part(part);
    if (c.parameter) {
      const char* names[] = {"Name"};
      ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "user1", "%kz_test", 1, names, &c.parameter), 0);
    }
    if (c.property) {
      host::Entity feature;
      feature.type = host::kTypeFeature;
      feature.name = "VISION_PLANES(1)";
      feature.builder = "Corvane::ZR::VisionPlaneBuilder";
      feature.properties = {{"eyeFeature", c.property}};
      feature.alive = c.featureAlive;
      host::addObject(part, feature);
    }
    char* name = nullptr;
    ASSERT_EQ(CK_RL_auto_get_next_rule_name("sba", &name), 0);
    EXPECT_STREQ(name, c.next);
    SM_free(name);
  }
}

// A name is given once: what a delete left (step markers, output
// expressions, plain geometry, named from the instance that made them)
// never meets a new instance of its name, in a session, after the part is
// saved and read again, and in a part saved before the counters were kept.
// An undone create gives its number back.
TEST_F(Rules, ANumberOnceGivenIsNotGivenAgain) {
  // An older part: rule instances by name, and objects and expressions.
  auto older = [](std::vector<std::string> rules, std::vector<std::string> objects,
                  std::vector<std::pair<std::string, std::string>> expressions) {
    nlohmann::json j = {{"name", "older"}, {"units", "mm"}, {"tag", 1u}, {"objects", nlohmann::json::array()},
                        {"rules", nlohmann::json::array()}, {"expressions", nlohmann::json::array()}};
    tag_t tag = 10;
    for (const std::string& r : rules)
      j["rules"].push_back({{"name", r}, {"class", "%kz_test"}, {"parent", "root:"}, {"tag", tag++},
                            {"parameters", nlohmann::json::array()}});
    for (const std::string& o : objects) j["objects"].push_back({{"tag", tag++}, {"type", 302}, {"name", o}});
    for (const auto& [name, of] : expressions) {
      nlohmann::json e = {{"name", name}, {"formula", "1"}, {"unit", "length"}};
      if (!of.empty()) e["output_of"] = of, e["output_of_class"] = "%kz_test";
      j["expressions"].push_back(e);
    }
    host::resetSession();
    return host::openSavedPart(j, "older.part.json");
  };
  auto made = [this](const char* name) {
    EXPECT_EQ(create(name, "95"), 0);
    return host::findRule(part, name)->tag;
  };
  auto saveAndRead = [this] {
    const nlohmann::json saved = host::savedPartJson(part);
    host::resetSession();
    part = host::openSavedPart(saved, "again.part.json");
  };
  const struct Case {
    const char* id;
    std::function<void()> play;
    const char* next;
  } cases[] = {
      {"made and deleted", [&] { host::deleteAsUser(made("sba1")); }, "sba2"},
      {"two made, the first deleted",
       [&] {
         const tag_t first = made("sba1");
         made("sba2");
         host::deleteAsUser(first);
       },
       "sba3"},
      {"made, deleted, saved and read again",
       [&] {
         host::deleteAsUser(made("sba1"));
         saveAndRead();
       },
       "sba2"},
      {"made and undone",
       [&] {
         int mark = 0;
         ASSERT_EQ(UNDO_KZ_set_mark(1, "create", &mark), 0);
         made("sba1");
         ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
       },
       "sba1"},
      {"an older part with a deleted one's step markers", [&] { part = older({}, {"sba1:SBA_GENERAL_OPTIONS"}, {}); },
       "sba2"},
      {"an older part with a deleted one's output expressions",
       [&] { part = older({}, {}, {{"sba2_floor_exp_output", "sba2"}}); }, "sba3"},
      {"an older part with a deleted one's plain geometry", [&] { part = older({"sba1"}, {"sba3_tether_zone"}, {}); },
       "sba4"},
      {"an older part where nothing was deleted", [&] { part = older({"sba1", "sba2"}, {"sba1_zone"}, {}); }, "sba3"},
      {"an older part of other names", [&] { part = older({"hpd1"}, {"hpd1_zone", "sbax"}, {{"L31_exp_v1", ""}}); },
       "sba1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    KBL_init_part(part);
    c.play();
    KBL_init_part(part);
    char* name = nullptr;
    ASSERT_EQ(CK_RL_auto_get_next_rule_name("sba", &name), 0);
    EXPECT_STREQ(name, c.next);
    SM_free(name);
  }
}

TEST_F(Rules, SameNameReplacesTheInstanceAndKeepsItsFeature) {
  KBL_init_part(part);
  ASSERT_EQ(create("e1", "95"), 0);
  tag_t feature = NULL_TAG;
  ASSERT_EQ(ZR_RL_ask_object("root:e1:", &feature), 0);
  EXPECT_NE(feature, NULL_TAG);
  ASSERT_EQ(create("E1", "99"), 0);
  EXPECT_EQ(host::workPart().rules.size(), 1u);
  tag_t again = NULL_TAG;
  EXPECT_EQ(0, ZR_RL_ask_object("root:e1:", &again));
  EXPECT_EQ(again, feature);
  int percentile = 0;
  EXPECT_EQ(ZR_RL_ask_integer("root:e1:percentile:", &percentile), 0);
  EXPECT_EQ(percentile, 99);
}

TEST_F(Rules, TypedQueriesAndTheirErrors) {
  KBL_init_part(part);
  ASSERT_EQ(create("e1", "95"), 0);
  double number = 0;
  EXPECT_EQ(ZR_RL_ask_number("Root:e1:Percentile:", &number), 0);
  EXPECT_EQ(number, 95.0);
  bool show = false;
  EXPECT_EQ(ZR_RL_ask_boolean("@Root:e1:SHOW:", &show), 0);
  EXPECT_TRUE(show);
  char* name = nullptr;
  EXPECT_EQ(ZR_RL_ask_string("root:e1:Name:", &name), 0);
  EXPECT_STREQ(name, "eye");
  SM_free(name);
  EXPECT_EQ(ZR_RL_ask_integer("root:e1:Name:", nullptr), 620004);
  EXPECT_EQ(ZR_RL_ask_number("root:e1:Missing:", &number), 620003);
  EXPECT_EQ(ZR_RL_ask_number("root:nothing:Percentile:", &number), 620002);
  tag_t none = 1;
  EXPECT_EQ(ZR_RL_ask_object("root:nothing:", &none), 0);
  EXPECT_EQ(none, NULL_TAG);
  EXPECT_TRUE(ZR_RL_ask_rule_exist("root:e1:"));
  EXPECT_FALSE(ZR_RL_ask_rule_exist("root:e2:"));
}

// A reference parameter names its instance by its path, or by its name
// and a colon for an instance under the root; anything else is no
// reference.
TEST_F(Rules, AReferenceGivesTheNameChainOfItsInstance) {
  KBL_init_part(part);
  ASSERT_EQ(create("e1", "95"), 0);
  struct Case {
    const char* literal;
    int rc;
    const char* chain;
  };
  const Case cases[] = {{"root:e1:", 0, "root:e1:"},
                        {"e1:", 0, "root:e1:"},
                        {"e2:", 620002, nullptr},
                        {"e1", 620004, nullptr},
                        {"\"e1:\"", 620004, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    const char* names[] = {"eye"};
    const char* values[] = {c.literal};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "user", "%kz_test", 1, names, values), 0);
    char* chain = nullptr;
    EXPECT_EQ(ZR_RL_ask_instance_namechain("root:user:eye:", &chain), c.rc);
    if (c.chain) {
      EXPECT_STREQ(chain, c.chain);
    } else {
      EXPECT_EQ(chain, nullptr);
    }
    SM_free(chain);
  }
}

TEST_F(Rules, InvalidLiteralIsRefusedAndNothingIsWritten) {
  KBL_init_part(part);
  EXPECT_EQ(create("e1", "{1,"), 620005);
  EXPECT_TRUE(host::workPart().rules.empty());
}

TEST_F(Rules, DeletingAnInstanceRemovesItsFeature) {
  KBL_init_part(part);
  create("e1", "95");
  tag_t feature = host::workPart().rules[0].feature;
  EXPECT_EQ(KBL_kz_delete_rule("root:e1:", "root:", "e1", KBL_ask_dynamic_rules(), true), 0);
  EXPECT_TRUE(host::workPart().rules.empty());
  EXPECT_EQ(host::findObject(feature), nullptr);
  EXPECT_NE(KBL_kz_delete_rule("root:e1:", "root:", "e1", KBL_ask_dynamic_rules(), true), 0);
}

namespace {

TEST(RuleChildren, ChildRulesOutliveAReplacementThatDoesNotNameThem) {
  host::resetSession();
  tag_t part = host::newPart("p", 0);
  KBL_init_part(part);
  const char* names[] = {"A", "B"};
  const char* values[] = {"1", "2"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "i1", "%kz_test", 2, names, values), 0);
  ASSERT_EQ(ZR_RL_create_rule("root:i1:", "Display_Mode", "Integer", "1"), 0);
  ASSERT_EQ(ZR_RL_create_rule("root:i1:", "B", "Integer", "5"), 0);
  // Written again: A and B from the writer, Display_Mode kept.
  const char* again[] = {"3", "4"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "i1", "%kz_test", 2, names, again), 0);
  int v = 0;
  EXPECT_EQ(ZR_RL_ask_integer("root:i1:Display_Mode:", &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(ZR_RL_ask_integer("root:i1:B:", &v), 0);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(host::workPart().rules[0].params.size(), 3u);
}

}  // namespace

namespace {

// A part as an older session saved it: instance i1 names a_exp by a
// parameter, and c_exp (a child-rule expression the rule engine made) and
// d_exp (a plain one) only by child rules; instance i2 names b_exp;
// free_exp and spare_exp are named by nothing.
nlohmann::json olderPart() {
  nlohmann::json j = nlohmann::json::parse(R"({
    "name": "older", "units": "mm", "tag": 1,
    "objects": [
      {"tag": 2, "type": 205, "name": "i1", "owner": 3},
      {"tag": 4, "type": 205, "name": "i2", "owner": 5}],
    "rules": [
      {"name": "i1", "class": "%kz_test", "tag": 3, "feature": 2,
       "parameters": [["A", "a_exp"], ["C", "c_exp", true], ["D", "d_exp", true]]},
      {"name": "i2", "class": "%kz_test", "tag": 5, "feature": 4, "parameters": [["B", "b_exp"]]}],
    "expressions": [
      {"name": "a_exp", "formula": "1", "unit": "length"},
      {"name": "b_exp", "formula": "2", "unit": "length"},
      {"name": "c_exp", "formula": "3", "unit": "length", "child_rule": true},
      {"name": "d_exp", "formula": "4", "unit": "length"},
      {"name": "free_exp", "formula": "5", "unit": "length"},
      {"name": "spare_exp", "formula": "6", "unit": "length"}]
  })");
  // Every expression is an object of the part as well.
  tag_t tag = 10;
  for (const nlohmann::json& e : nlohmann::json(j["expressions"]))
    j["objects"].push_back({{"tag", tag++}, {"type", host::kTypeExpression}, {"name", e["name"]}});
  return j;
}

class ChildRuleExpressions : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { host::resetSession(); }
  void open() {
    host::resetSession();
    nlohmann::json saved = olderPart();
    part = host::openSavedPart(saved, "older.part.json");
  }
  bool has(const std::string& name) {
    bool object = false;
    for (const auto& [tag, e] : host::workPart().objects)
      object = object || (e.type == host::kTypeExpression && e.name == name);
    EXPECT_EQ(object, host::workPart().expressions.count(name) == 1) << name << ": object and expression differ";
    return host::workPart().expressions.count(name) == 1;
  }
  tag_t part = NULL_TAG;
};

TEST_F(ChildRuleExpressions, TheTestTellsTheRuleEnginesOwnFromTheRest) {
  const struct Case {
    const char* id;
    const char* name;
    host::Fault fault;  // none when the call is empty
    int rc;
    bool childRule;
  } cases[] = {
      {"made for a child rule", "c_exp", {}, 0, true},
      {"named by a child rule only", "d_exp", {}, 0, false},
      {"an input of an instance", "a_exp", {}, 0, false},
      {"no such expression", "nothing_exp", {}, 1050001, false},
      {"no name", nullptr, {}, 1050001, false},
      {"the host fails", "c_exp", {"ZR_RL_is_child_rule_expression", 4711}, 4711, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open();
    if (!c.fault.call.empty()) host::armFault(c.fault);
    bool childRule = !c.childRule;
    EXPECT_EQ(ZR_RL_is_child_rule_expression(c.name, &childRule), c.rc);
    EXPECT_EQ(childRule, c.childRule);
  }
  host::resetSession();
  bool childRule = true;
  EXPECT_EQ(ZR_RL_is_child_rule_expression("c_exp", &childRule), 630002);  // no work part
  EXPECT_FALSE(childRule);
}

// The list of an instance holds what its child rules name as well; the
// removal counts only what instances' own parameters name as a use.
TEST_F(ChildRuleExpressions, RemovalTakesWhatOnlyChildRulesNameAndKeepsWhatAParameterNames) {
  int count = 0;
  char** listed = nullptr;
  ASSERT_EQ(ZR_ask_expressions_of_rl_feature("i1", &count, &listed), 0);
  std::vector<std::string> names(listed, listed + count);
  for (int i = 0; i < count; ++i) SM_free(listed[i]);
  SM_free(listed);
  EXPECT_EQ(names, (std::vector<std::string>{"a_exp", "c_exp", "d_exp"}));

  const struct Case {
    const char* id;
    std::vector<std::string> list;
    std::vector<std::string> removed;
  } cases[] = {
      {"a parameter's", {"a_exp"}, {}},
      {"another instance's", {"b_exp"}, {}},
      {"a child-rule expression", {"c_exp"}, {"c_exp"}},
      {"a plain one named by a child rule", {"d_exp"}, {"d_exp"}},
      {"one named by nothing", {"free_exp"}, {"free_exp"}},
      {"no such expression", {"nothing_exp"}, {}},
      {"the instance's whole list", {"a_exp", "c_exp", "d_exp"}, {"c_exp", "d_exp"}},
  };
  const std::vector<std::string> all = {"a_exp", "b_exp", "c_exp", "d_exp", "free_exp", "spare_exp"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open();
    std::vector<char*> list;
    for (const std::string& name : c.list) list.push_back(const_cast<char*>(name.c_str()));
    EXPECT_EQ(ZR_remove_unused_rl_feature_expressions(static_cast<int>(list.size()), list.data()), 0);
    for (const std::string& name : all) {
      const bool removed = std::find(c.removed.begin(), c.removed.end(), name) != c.removed.end();
      EXPECT_EQ(has(name), !removed) << name;
    }
    // The child rules stay: what they name is the host's to remove.
    EXPECT_EQ(host::workPart().rules[0].params.size(), 3u);
  }
}

TEST_F(ChildRuleExpressions, TheMarkIsSavedOnlyWhereItIsSet) {
  const nlohmann::json saved = host::savedPartJson(part);
  for (const nlohmann::json& e : saved["expressions"]) {
    SCOPED_TRACE(e.dump());
    EXPECT_EQ(e.contains("child_rule"), e["name"] == "c_exp");
  }
  EXPECT_EQ(host::partFromJson(saved).expressions, host::workPart().expressions);
  // Without the mark (a part saved before there was one) it is a plain
  // expression, and no longer the same.
  nlohmann::json plain = saved;
  for (nlohmann::json& e : plain["expressions"]) e.erase("child_rule");
  const auto expressions = host::partFromJson(plain).expressions;
  EXPECT_FALSE(expressions.at("c_exp").childRule);
  EXPECT_NE(expressions, host::workPart().expressions);
}

}  // namespace

namespace {

// The H-point design "hpd1" (whose build makes its 28 output expressions,
// "back_angle_exp_output" among them) and the plain expression "plain_exp".
class OutputExpressionInstances : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { host::resetSession(); }
  void open() {
    host::resetSession();
    part = host::newPart("front", 0);
    KBL_init_part(part);
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%kz_zr_H_point_design_tool", 0, nullptr, nullptr), 0);
    char* made = nullptr;
    char formula[] = "12";
    ASSERT_EQ(ZR_create_expression_value_units("hpd1", "plain_exp", formula, 1, &made), 0);
    SM_free(made);
  }
  // What the host answers for an expression: "NAME CLASS exists" or
  // "NAME CLASS gone", "(none)" for no instance.
  std::string ask(const char* expression, int* rc) {
    char* instance = nullptr;
    char* ruleClass = nullptr;
    bool exists = true;
    *rc = ZR_ask_rl_expression_instance(expression, &instance, &ruleClass, &exists);
    std::string answer = instance ? std::string(instance) + " " + ruleClass + (exists ? " exists" : " gone") : "(none)";
    if (!instance) {
      EXPECT_FALSE(exists);
    }
    EXPECT_EQ(instance == nullptr, ruleClass == nullptr);
    SM_free(instance);
    SM_free(ruleClass);
    return answer;
  }
  tag_t instanceTag() { return host::findRule(part, "hpd1")->tag; }
  tag_t part = NULL_TAG;
};

TEST_F(OutputExpressionInstances, AnOutputExpressionKeepsItsInstanceWhenTheInstanceGoes) {
  const std::string kAlive = "hpd1 %kz_zr_H_point_design_tool exists";
  const std::string kGone = "hpd1 %kz_zr_H_point_design_tool gone";
  const struct Case {
    const char* id;
    void (*remove)(tag_t instance);  // null: the instance stays
    const char* expression;
    host::Fault fault;  // none when the call is empty
    int rc;
    std::string answer;
  } cases[] = {
      {"an output of a live instance", nullptr, "back_angle_exp_output", {}, 0, kAlive},
      {"deleted as a user deletes it", [](tag_t t) { host::deleteAsUser(t); }, "back_angle_exp_output", {}, 0,
       kGone},
      {"logged for deletion and updated",
       [](tag_t t) {
         ASSERT_EQ(UPDATE_log_entity_to_delete(t), 0);
         ASSERT_EQ(UPDATE_do_update(), 0);
       },
       "sgrp_x_exp_output", {}, 0, kGone},
      {"deleted by the rule engine",
       [](tag_t) { ASSERT_EQ(KBL_kz_delete_rule("root:hpd1:", "root:", "hpd1", KBL_ask_dynamic_rules(), true), 0); },
       "prp_x_exp", {}, 0, kGone},
      {"a plain expression", [](tag_t t) { host::deleteAsUser(t); }, "plain_exp", {}, 0, "(none)"},
      {"a formula", nullptr, "back_angle_exp_output + 1", {}, 0, "(none)"},
      {"no such expression", nullptr, "nothing_exp", {}, 0, "(none)"},
      {"no name", nullptr, nullptr, {}, 0, "(none)"},
      {"the host fails", nullptr, "back_angle_exp_output", {"ZR_ask_rl_expression_instance", 4711}, 4711, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open();
    if (c.remove) c.remove(instanceTag());
    ASSERT_EQ(host::findRule(part, "hpd1") == nullptr, c.remove != nullptr);
    if (!c.fault.call.empty()) host::armFault(c.fault);
    int rc = -1;
    EXPECT_EQ(ask(c.expression, &rc), c.answer);
    EXPECT_EQ(rc, c.rc);
  }
  host::resetSession();
  int rc = -1;
  EXPECT_EQ(ask("back_angle_exp_output", &rc), "(none)");
  EXPECT_EQ(rc, 630002);  // no work part
}

TEST_F(OutputExpressionInstances, AnUndoGivesTheExpressionItsLiveInstanceBack) {
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "delete", &mark), 0);
  host::deleteAsUser(instanceTag());
  int rc = -1;
  EXPECT_EQ(ask("back_angle_exp_output", &rc), "hpd1 %kz_zr_H_point_design_tool gone");
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_EQ(ask("back_angle_exp_output", &rc), "hpd1 %kz_zr_H_point_design_tool exists");
  EXPECT_TRUE(host::workPart().expressions.at("back_angle_exp_output").outputOf.empty());
}

TEST_F(OutputExpressionInstances, TheInstanceAnExpressionKeepsIsSavedOnlyWhereItIsSet) {
  host::deleteAsUser(instanceTag());
  const nlohmann::json saved = host::savedPartJson(part);
  std::size_t kept = 0;
  for (const nlohmann::json& e : saved["expressions"]) {
    SCOPED_TRACE(e.dump());
    EXPECT_EQ(e.contains("output_of"), e["name"] != "plain_exp");
    EXPECT_EQ(e.contains("output_of_class"), e["name"] != "plain_exp");
    if (!e.contains("output_of")) continue;
    EXPECT_EQ(e["output_of"], "hpd1");
    EXPECT_EQ(e["output_of_class"], "%kz_zr_H_point_design_tool");
    ++kept;
  }
  EXPECT_EQ(kept, 28u);  // the design's output expressions
  EXPECT_EQ(host::partFromJson(saved).expressions, host::workPart().expressions);
  nlohmann::json plain = saved;
  for (nlohmann::json& e : plain["expressions"]) e.erase("output_of");
  EXPECT_NE(host::partFromJson(plain).expressions, host::workPart().expressions);
  nlohmann::json wrong = saved;
  wrong["expressions"][0]["output_of"] = 1;
  EXPECT_THROW(host::partFromJson(wrong), std::exception);
}

}  // namespace

}  // namespace rules_test
