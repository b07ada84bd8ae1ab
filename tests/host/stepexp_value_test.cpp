// The value a step expression carries: the flag it was made with, a value
// text's number once edited, what an edit refuses, and an undo bringing the
// value back.
#include <gtest/gtest.h>

#include "host/internal/session.h"
#include "host/part.h"
#include "host/stepexp.h"
#include "host/undo.h"

namespace stepexp_value_test {

class StepExpValue : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("test", PART_UNITS_MM);
  }
  void TearDown() override { host::resetSession(); }
  static double value(const char* key) {
    double v = -1.0;
    EXPECT_EQ(ZR_ask_step_exp_value("r1", key, &v), 0) << key;
    return v;
  }
};

TEST_F(StepExpValue, AStepExpressionIsMadeWithItsFlagAndTakesTheNumberOfItsText) {
  tag_t tag = NULL_TAG;
  ASSERT_EQ(ZR_create_step_exp("r1", "on", true, &tag), 0);
  ASSERT_EQ(ZR_create_step_exp("r1", "off", false, &tag), 0);
  EXPECT_EQ(value("on"), 1.0);
  EXPECT_EQ(value("off"), 0.0);
  ASSERT_EQ(ZR_edit_step_exp("r1", "off", "1//step create or not"), 0);
  EXPECT_EQ(value("off"), 1.0);
  // Made again, an existing one keeps its value.
  ASSERT_EQ(ZR_create_step_exp("r1", "off", false, &tag), 0);
  EXPECT_EQ(value("off"), 1.0);

  struct Case {
    const char* key;
    const char* text;
    int code;
  };
  for (const Case& c : {Case{"none", "1//x", 1050001}, Case{"on", "//x", 1050000}, Case{"on", "", 1050000},
                        Case{"on", "1x//x", 1050000}, Case{"on", nullptr, 1050000}}) {
    SCOPED_TRACE(c.text ? c.text : "null");
    EXPECT_EQ(ZR_edit_step_exp("r1", c.key, c.text), c.code);
  }
  EXPECT_EQ(value("on"), 1.0);
  double v = 5.0;
  EXPECT_EQ(ZR_ask_step_exp_value("r1", "none", &v), 1050001);
  EXPECT_EQ(v, 0.0);
}

TEST_F(StepExpValue, AnUndoBringsTheValueBack) {
  tag_t tag = NULL_TAG;
  ASSERT_EQ(ZR_create_step_exp("r1", "k", false, &tag), 0);
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Edit", &mark), 0);
  ASSERT_EQ(ZR_edit_step_exp("r1", "k", "1//step create or not"), 0);
  EXPECT_EQ(value("k"), 1.0);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, "Edit"), 0);
  EXPECT_EQ(value("k"), 0.0);
}

}  // namespace stepexp_value_test
