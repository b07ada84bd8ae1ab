// The windshield wizard's seven step expressions: made at 0, set and read
// back flag by flag in the keys' order, deleted, undone with the part; a
// step expression that is missing reads false, and a failing host call is
// raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/undo.h"
#include "windshield/zr_wswiz_step_exps.h"

namespace wswiz_step_exps_test {

// Each test gets a reset session and a new part named "steps" in units 0, initialised with
// KBL_init_part before any step expression is made.
class WswizStepExps : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("steps", 0);
    KBL_init_part(part);
  }
  void TearDown() override { host::resetSession(); }
  // Returns the seven flags in key order, and also checks that the call's return value is the
  // seventh flag.
  std::vector<bool> flags(const char* rule) {
    // Zero-initialised, so a flag the call leaves unset reads false.
    bool f[7] = {};
    const bool last = ZR_WSWIZ_ask_step_exps(rule, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]);
    EXPECT_EQ(last, f[6]);
    return std::vector<bool>(f, f + 7);
  }
  tag_t part = NULL_TAG;
};

TEST_F(WswizStepExps, MadeAtZeroSetFlagByFlagAndDeleted) {
  ZR_WSWIZ_create_step_exps("ws1");
  EXPECT_EQ(flags("ws1"), std::vector<bool>(7, false));
  const std::vector<std::vector<bool>> settings = {{true, false, true, false, false, false, false},
                                                   {false, false, false, true, false, false, true},
                                                   {false, true, true, false, false, false, false}};
  for (const std::vector<bool>& s : settings) {
    ZR_WSWIZ_set_step_exps("ws1", s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
    EXPECT_EQ(flags("ws1"), s);
  }
  // Each key is its own expression of the rule name; another rule's are
  // apart.
  EXPECT_EQ(flags("ws2"), std::vector<bool>(7, false));
  for (const char* key : ZR_WSWIZ_STEP_EXP_KEYS) EXPECT_TRUE(ZR_ask_step_exp_exist("ws1", key, nullptr)) << key;
  ZR_WSWIZ_delete_step_exps("ws1");
  for (const char* key : ZR_WSWIZ_STEP_EXP_KEYS) EXPECT_FALSE(ZR_ask_step_exp_exist("ws1", key, nullptr)) << key;
  // Once deleted, the expressions read all false again.
  EXPECT_EQ(flags("ws1"), std::vector<bool>(7, false));
}

TEST_F(WswizStepExps, AValueIsReadTruncatedAndUndoneWithThePart) {
  ZR_WSWIZ_create_step_exps("ws1");
  // Written through the host as raw text, a value with a trailing // comment; the check below
  // gives the flags these two texts read as.
  ASSERT_EQ(ZR_edit_step_exp("ws1", "sae_eye", "1.9//step create or not"), 0);
  ASSERT_EQ(ZR_edit_step_exp("ws1", "ece_point", "2//step create or not"), 0);
  EXPECT_EQ(flags("ws1"), (std::vector<bool>{false, false, true, false, false, false, false}));
  int mark = 0;
  // The undo below must bring back the row from before the set.
  ASSERT_EQ(UNDO_KZ_set_mark(1, "steps", &mark), 0);
  ZR_WSWIZ_set_step_exps("ws1", true, false, false, false, false, false, true);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_EQ(flags("ws1"), (std::vector<bool>{false, false, true, false, false, false, false}));
}

TEST_F(WswizStepExps, TheHostAnswersAMissingOrMalformedStepExpressionAndOtherToolsReadOne) {
  double value = -1;
  // A missing expression is refused with the same code, both when asked and when edited.
  EXPECT_EQ(ZR_ask_step_exp_value("r", "k", &value), 1050001);
  EXPECT_EQ(ZR_edit_step_exp("r", "k", "1"), 1050001);
  ASSERT_EQ(ZR_create_step_exp("r", "k", true), 0);
  ASSERT_EQ(ZR_ask_step_exp_value("r", "k", &value), 0);
  EXPECT_EQ(value, 1.0);
  // Text that is not a number is refused with another code, and the stored value stays 1.0.
  EXPECT_EQ(ZR_edit_step_exp("r", "k", "one//step create or not"), 1050000);
  ASSERT_EQ(ZR_ask_step_exp_value("r", "k", &value), 0);
  EXPECT_EQ(value, 1.0);
}

TEST_F(WswizStepExps, AFailingHostCallIsRaisedWithItsCode) {
  // Made first, so that each wrapped call below finds the expressions it works on.
  ZR_WSWIZ_create_step_exps("ws1");
  struct Case {
    const char* call;
    // Captureless lambdas, so each converts to this plain function pointer.
    void (*run)();
  };
  const Case cases[] = {
      {"ZR_create_step_exp", [] { ZR_WSWIZ_create_step_exps("ws1"); }},
      {"ZR_edit_step_exp", [] { ZR_WSWIZ_set_step_exps("ws1", true, true, true, true, true, true, true); }},
      {"ZR_ask_step_exp_value",
       [] {
         bool f[7];
         ZR_WSWIZ_ask_step_exps("ws1", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]);
       }},
      {"ZR_delete_step_exp", [] { ZR_WSWIZ_delete_step_exps("ws1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Faults armed by the previous case are cleared, so only this case's host call fails.
    host::clearFaults();
    host::armFault({c.call, 4711, 1, 1, "return"});
    try {
      c.run();
      // Reached only when the call returned without raising.
      ADD_FAILURE() << "not raised";
    } catch (const Corvane::Error::Exception& e) {
      // The host's failing code is carried through unchanged in the exception.
      EXPECT_EQ(e.askCode(), 4711);
    }
  }
}

}  // namespace wswiz_step_exps_test
