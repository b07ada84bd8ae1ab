// The windshield vision zone wizard's Finish on a built tree: when it
// writes the instance (the output group's apply) and marks the report
// done, by mode, wiped area, test areas and whether the run has written
// the instance since the user last went back into its steps; the step
// expressions going with a finished run; and the road of a create run that
// goes back from the report and finishes there again.
#include <gtest/gtest.h>

#include "host/rules.h"
#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_finish_test {

using namespace wstest;

// The run's instance stands in the part with one parameter before the
// finish; the output group's apply writes it whole.
class WsFinish : public WsWizard {
 protected:
  void prepare(bool edit, bool wiped, bool areaA, bool written, bool clickApply) {
    const char* names[] = {"Algorithm_version"};
    const char* values[] = {"0"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", kRule, "%kz_zr_windshield_vision_zones", 1, names, values), 0);
    build();
    app->setEdit(edit);
    setWipedArea(wiped);
    setTestAreas(areaA, false, false);
    stepAt(5, 0)->setStatus(written);
    display()->setClickApply(clickApply);
    display()->setReadyForApply(true);
    app->getGroupAtIndex(6)->setReadyForApply(true);
  }
  bool outputApplied() { return names(kRule).size() > 1; }
  bool reportDone() { return stepAt(6, 0)->askStatus(); }
};

TEST_F(WsFinish, FinishWritesWhereTheRunHasNotWrittenWhatTheUserLastSaw) {
  struct Case {
    const char* id;
    bool edit, wiped, areaA, written, clickApply;
    bool applied, reportApplied;
  };
  const Case cases[] = {
      {"an edit that has not written", true, true, true, true, false, true, true},
      {"an edit written by Next", true, true, true, true, true, false, true},
      {"a create written by Next", false, true, true, true, true, false, true},
      {"a create gone back since it wrote", false, true, true, true, false, true, true},
      {"a create that never wrote", false, true, true, false, false, false, true},
      {"wiped area off", false, false, true, false, false, true, false},
      {"wiped area off in an edit written", true, false, true, true, true, true, false},
      {"no test area shown", false, true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    prepare(c.edit, c.wiped, c.areaA, c.written, c.clickApply);
    at({6, 0});
    app->onFinish();
    EXPECT_EQ(outputApplied(), c.applied);
    EXPECT_EQ(reportDone(), c.reportApplied);
    EXPECT_EQ(expressionCount(kRule), 0);
    OM_delete_object(app);
    app = nullptr;
  }
}

// A create run that wrote its instance when Next left the output step goes
// back from the report into the wiper system, and returns to the report
// through the navigator: Finish writes what the user may have changed.
TEST_F(WsFinish, GoingBackFromTheReportMakesFinishWriteAgain) {
  prepare(false, true, true, true, true);
  at({6, 0});
  app->onBack();
  app->onBack();
  EXPECT_EQ(position(), (Pos{4, 0}));
  bool clickApply = true;
  display()->askClickApply(&clickApply);
  EXPECT_FALSE(clickApply);
  app->setCurrentStepAt(6, 0);
  app->onFinish();
  EXPECT_TRUE(outputApplied());
}

// Back within the steps before the output leaves the written instance as
// it is: nothing the instance holds has been shown again.
TEST_F(WsFinish, BackBeforeTheOutputStepLeavesTheWriteStanding) {
  prepare(false, true, true, true, true);
  at({3, 1});
  app->onBack();
  bool clickApply = false;
  display()->askClickApply(&clickApply);
  EXPECT_TRUE(clickApply);
}

// A write that fails at Finish keeps the wizard open on the run's step
// expressions, so that the user's next Next still finds them.
TEST_F(WsFinish, AFinishWhoseWriteFailsKeepsTheStepExpressions) {
  prepare(true, true, true, true, false);
  setFlags(kRule, "0010000");
  at({6, 0});
  host::armFault({"ZR_RL_create_child_rule", 4711, 1, 1, "return"});
  host::user().addAll(json::array({{{"message", "Error"}, {"press", "OK"}}}));
  app->onFinish();
  EXPECT_TRUE(host::user().done());
  EXPECT_FALSE(app->askFinishResult());
  EXPECT_FALSE(outputApplied());
  EXPECT_EQ(flags(kRule), "0010000");
}

}  // namespace wswiz_finish_test
