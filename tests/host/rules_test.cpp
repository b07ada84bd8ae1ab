// The rule engine core: literals, paths, typed queries, replacement.
#include <gtest/gtest.h>

#include "host/error.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/session.h"

namespace {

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
  for (const char* bad : {"", "\"open", "{1, 2", "point(1,2)", "1 2", "(3)"}) {
    SCOPED_TRACE(bad);
    try {
      host::parseRuleLiteral(bad);
      ADD_FAILURE() << "accepted";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 620005);
    }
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

TEST_F(Rules, SameNameReplacesTheInstanceAndKeepsItsFeature) {
  KBL_init_part(part);
  ASSERT_EQ(create("e1", "95"), 0);
  tag_t feature = NULL_TAG;
  ASSERT_EQ(ZR_RL_ask_object("root:e1:", &feature), 0);
  EXPECT_NE(feature, NULL_TAG);
  ASSERT_EQ(create("E1", "99"), 0);
  EXPECT_EQ(host::workPart().rules.size(), 1u);
  tag_t again = NULL_TAG;
  ZR_RL_ask_object("root:e1:", &again);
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

}  // namespace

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
