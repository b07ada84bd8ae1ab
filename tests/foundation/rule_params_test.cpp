// The shared rule-parameter helpers: every kind of literal as the writers
// write it, the parameter list a child rule is created from (an expression
// parameter that cannot be made raises its own code and adds nothing), and
// the rule path a reader asks by.
#include "foundation/zr_rule_params.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/internal/session.h"
#include "host/ui.h"
#include "testwiz/testwiz_app.h"

namespace rule_params_test {

// Each case pairs a writer's output with its exact text. A number is written with six decimals, so
// 1.0/3.0 gives "0.333333", while the pattern "%.1f" rounds 2.46 to "2.5". A null integer array
// still writes its count of zeros, so two gives "{0,0}". In string lists a quote or backslash gets
// a backslash before it, and a null entry is written as "".
TEST(RuleParams, LiteralsAreWrittenAsTheRuleClassesRead) {
  // Each coordinate of the point is written with six decimals, in the order x, y, z.
  const double p[3] = {1.5, -2.0, 0.25};
  const int ints[3] = {3, 0, -7};
  // The null second entry checks that a missing text is written as the empty literal "".
  const char* texts[2] = {"a\"b", nullptr};
  // Buffers of eight characters each. The backslash in the second one must come out doubled inside
  // its quotes.
  const char fixed[2][8] = {"x", "y\\"};
  struct Case {
    const char* id;
    std::string literal;
    const char* expected;
  } cases[] = {
      {"flag lower true", tessun::ruleFlag(true, tessun::Spelling::kLower), "true"},
      {"flag lower false", tessun::ruleFlag(false, tessun::Spelling::kLower), "false"},
      {"flag title true", tessun::ruleFlag(true, tessun::Spelling::kTitle), "True"},
      {"flag title false", tessun::ruleFlag(false, tessun::Spelling::kTitle), "False"},
      {"flag upper true", tessun::ruleFlag(true, tessun::Spelling::kUpper), "TRUE"},
      {"flag upper false", tessun::ruleFlag(false, tessun::Spelling::kUpper), "FALSE"},
      {"integer", tessun::ruleInteger(-12), "-12"},
      {"number", tessun::ruleNumber(1.0 / 3.0), "0.333333"},
      {"number in a pattern", tessun::ruleNumber("%.1f", 2.46), "2.5"},
      {"point lower", tessun::rulePoint(p, tessun::Spelling::kLower), "point(1.500000,-2.000000,0.250000)"},
      {"point title", tessun::rulePoint(p, tessun::Spelling::kTitle), "Point(1.500000,-2.000000,0.250000)"},
      {"empty list", tessun::ruleList({}), "{}"},
      {"list", tessun::ruleList({"1", "2"}), "{1,2}"},
      {"list with its separator", tessun::ruleList({"1", "2"}, ", "), "{1, 2}"},
      {"integer list", tessun::ruleIntegerList(ints, 3), "{3,0,-7}"},
      {"no integers", tessun::ruleIntegerList(nullptr, 2), "{0,0}"},
      {"string list", tessun::ruleStringList(texts, 2), "{\"a\\\"b\",\"\"}"},
      {"string list of buffers", tessun::ruleStringList(fixed, 2, ", "), "{\"x\", \"y\\\\\"}"},
  };
  for (const Case& c : cases) {
    // The case id names the failing row, since every case runs through the same EXPECT_EQ.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.literal, c.expected);
  }
}

// Each test gets a fresh session and a millimetre part prepared for rule calls, so child rules can
// be created and read in it.
class ParameterListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first drops any parts and rules an earlier test left behind.
    host::resetSession();
    part_ = host::newPart("params", PART_UNITS_MM);
    KBL_init_part(part_);
  }
  // Resetting again on the way out keeps this test's objects from reaching the next test.
  void TearDown() override { host::resetSession(); }
  tag_t part_ = NULL_TAG;
};

// Names come back in the order they were added. The expression parameter is listed under the
// expression's name, not under the rule name T1.
TEST_F(ParameterListTest, TheInstanceHoldsTheParametersInTheirOrder) {
  tessun::ParameterList list;
  list.add("Text", "\"one\"");
  // The last argument is the code raised if the expression cannot be made, as the next test shows.
  list.addExpression("T1", "Length_exp_v1", "2in", EXP_UNIT_LENGTH, 4711);
  list.add("Flag", tessun::ruleFlag(true, tessun::Spelling::kUpper));
  EXPECT_EQ(list.names(), (std::vector<std::string>{"Text", "Length_exp_v1", "Flag"}));
  ASSERT_NE(list.find("Length_exp_v1"), nullptr);
  // The parameter's value is the expression's own name, so the child rule refers to the expression
  // rather than to a copy of its value.
  EXPECT_EQ(*list.find("Length_exp_v1"), "Length_exp_v1");
  EXPECT_EQ(list.find("Missing"), nullptr);
  // Makes child T1 under "root:" from all three parameters. Zero means the host accepted it.
  ASSERT_EQ(list.createChildRule(part_, "root:", "T1", Corvane::kTestRuleClass), 0);
  char* text = nullptr;
  // A reader asks by the full path of chain, instance and parameter. The literal "\"one\"" comes
  // back without its quotes.
  ASSERT_EQ(ZR_RL_ask_string("root:T1:Text:", &text), 0);
  EXPECT_STREQ(text, "one");
  SM_free(text);
  double value = 0.0;
  ASSERT_EQ(EXP_ask_value(part_, "Length_exp_v1", &value), 0);
  // "2in" in a millimetre part is 2 × 25.4 = 50.8.
  EXPECT_NEAR(value, 50.8, 1e-9);
}

TEST_F(ParameterListTest, AnExpressionThatCannotBeMadeRaisesItsOwnCode) {
  // The host shows one "Expression" message, which this scripted answer closes with OK. done()
  // below checks the answer was used.
  host::user().add({{"message", "Expression"}, {"press", "OK"}});
  tessun::ParameterList list;
  list.add("Text", "\"one\"");
  try {
    list.addExpression("T1", "Length_exp_v1", "1/0", EXP_UNIT_LENGTH, 3772103);
    FAIL() << "no exception";
  } catch (const Corvane::Error::Exception& e) {
    // The exception carries the code given to addExpression, not a host code.
    EXPECT_EQ(e.askCode(), 3772103);
  }
  // Only "Text" remains, so the failed expression added nothing to the list.
  EXPECT_EQ(list.count(), 1);
  EXPECT_TRUE(host::user().done());
}

TEST_F(ParameterListTest, AReferenceOfNoObjectRaisesTheHostsCode) {
  try {
    tessun::ruleReference(NULL_TAG);
    FAIL() << "no exception";
  } catch (const Corvane::Error::Exception& e) {
    // Only a nonzero code is checked, because the value comes from the host.
    EXPECT_NE(e.askCode(), 0);
  }
}

TEST_F(ParameterListTest, AReaderPathThatDoesNotFitIsRefusedOnce) {
  // The chain "root:a:", the name and a closing ':' make "root:a:Text:", 12 characters, well
  // within 133.
  EXPECT_EQ(tessun::readerRulePath("root:a:", "Text", 133), "root:a:Text:");
  EXPECT_EQ(tessun::instanceRulePath("Root:", "a", "Text"), "Root:a:Text:");
  host::user().add({{"message", "Name Too Long"}, {"press", "OK"}});
  // This chain alone is 5 + 130 + 1 = 136 characters, already past the limit of 133 before the
  // name is added.
  const std::string chain = "root:" + std::string(130, 'n') + ":";
  // The failure is reported to the user once, through the single "Name Too Long" answer, and then
  // raised as ReportedFailure.
  EXPECT_THROW(tessun::readerRulePath(chain.c_str(), "Text", 133), tessun::ReportedFailure);
  EXPECT_TRUE(host::user().done());
}

}  // namespace rule_params_test
