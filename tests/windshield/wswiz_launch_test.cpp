// The windshield vision zone wizard's launch through its entries: a cancel
// undone in both modes, a finished edit without its mark, host exceptions
// reported and undone unless they ask to keep the work, everything a run
// held released after a failure however often it fails, and the jump
// refused without a running wizard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_launch_test {

using namespace wstest;
using testutil::events;

// The pages of a create run that takes the defaults (SAE class A, the
// wiped area off) and finishes from the output step, writing its instance
// "windshield_vision_zones1".
json createRun() {
  return concat({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse"), pickWindshield(),
                 step("Dark Band"), step("Wiper System"), step("Output & Display", "finish")});
}
constexpr const char* kCreated = "windshield_vision_zones1";

// The wiper system step's answers that pick a tandem wiper's left and right
// pivots (the left one at the smaller vehicle Y) and go on.
json pickPivots() {
  return json::array({{{"dialog", "Wiper System"}, {"do", "press:Select Left Pivot Point"}},
                      {{"point", {0, -300, 0}}},
                      {{"dialog", "Wiper System"}, {"do", "press:Select Right Pivot Point"}},
                      {{"point", {0, 300, 0}}},
                      step("Wiper System")});
}

// The eyellipse step takes an eyellipse of the part: a fresh millimetre
// part with a class A eyellipse of the 95th percentile.
#define startWithEyellipse()                                                                      \
  do {                                                                                            \
    start(0);                                                                                     \
    const char* eyeNames[] = {"Population_Percentile"};                                           \
    const char* eyeValues[] = {"0"};                                                              \
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eyellipse1", "%kz_zr_eyellipse", 1, eyeNames, \
                                      eyeValues),                                                 \
              0);                                                                                 \
  } while (false)

TEST_F(WsWizard, ACancelledCreateIsUndoneAndEndsInTheEventLoop) {
  const host::Model before = host::session().model;
  run(concat({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse", "cancel")}));
  EXPECT_EQ(shownSteps(), (std::vector<std::string>{"Welcome", "Standard & Vehicle Class", "Eyellipse"}));
  EXPECT_TRUE(host::session().model == before) << "the step expressions went with the run";
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(events("event_loop").size(), 1u);
  EXPECT_EQ(host::session().helpContexts, std::vector<std::string>());
  expectReleased();
}

TEST_F(WsWizard, AnEditEndsWithoutItsMarkAndACancelledEditIsUndone) {
  struct Case {
    const char* action;
    int result;
  };
  for (const Case& c : {Case{"cancel", MT_CANCEL}, Case{"finish", MT_FINISH}}) {
    SCOPED_TRACE(c.action);
    startWithEyellipse();
    run(createRun());
    host::deleteMarks(0, host::markNames().size());
    const host::Model before = host::session().model;
    const std::size_t shown = shownSteps().size();
    const std::size_t loops = events("event_loop").size();
    // In the edit the instance is written when no Next has written it: at
    // the finish, unchanged.
    const int result = runEdit(kCreated, concat({step("Welcome"), step("Standard & Vehicle Class"),
                                                  step("Eyellipse", c.action)}));
    EXPECT_EQ(result, c.result);
    const std::vector<std::string> pages = shownSteps();
    EXPECT_EQ(std::vector<std::string>(pages.begin() + static_cast<long>(shown), pages.end()),
              (std::vector<std::string>{"Welcome", "Standard & Vehicle Class", "Eyellipse"}));
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(expressionCount(kCreated), 0);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(events("event_loop").size(), loops);
    expectReleased();
  }
}

// A failure is reported with the launch's source; it is undone to the mark
// unless its code asks to keep the work, and an edit deletes its mark in
// both cases. The edit's status block holds 0.
TEST_F(WsWizard, AHostExceptionIsReportedAndUndoneUnlessItAsksToKeepTheWork) {
  struct Case {
    int mode;
    int code;
    bool undone;
  };
  const Case cases[] = {{0, 4242, true}, {0, 900000, false}, {1, 4242, true}, {1, 900000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " code " << c.code);
    startWithEyellipse();
    if (c.mode == 1) {
      run(createRun());
      host::deleteMarks(0, host::markNames().size());
    }
    const host::Model before = host::session().model;
    const char* rule = kCreated;
    const std::size_t reportedBefore = events("exception").size();
    // The third page fails to show, after the standard's Next wrote the
    // step expressions.
    host::armFault({"WIZ_dialog", c.code, 3, 1, "throw"});
    const json answers = json::array({step("Welcome"), step("Standard & Vehicle Class")});
    int result = -1;
    if (c.mode == 0) {
      run(answers);
    } else {
      result = runEdit(kCreated, answers);
      EXPECT_EQ(result, 0);
    }
    const std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), reportedBefore + 1);
    EXPECT_EQ(reported.back()["exception"], c.code);
    EXPECT_EQ(reported.back()["file"], "zr_wswiz_ui");
    EXPECT_EQ(host::session().model == before, c.undone);
    EXPECT_EQ(expressionCount(rule), c.undone ? 0 : 7);
    // A create that keeps its work keeps its mark; an edit never does.
    EXPECT_EQ(hasMark("Windshield Vision Zone"), c.mode == 0 && !c.undone);
    expectReleased();
  }
}

// Failures one after another: each run's help context, selection scope
// and application are released, so nothing stacks up.
TEST_F(WsWizard, RepeatedFailuresLeaveNothingStacked) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    host::armFault({"WIZ_dialog", 4242, 1, 1, "throw"});
    run(json::array());
    EXPECT_EQ(events("exception").size(), static_cast<std::size_t>(i + 1));
    expectReleased();
  }
  // A run after them starts as the first did.
  run(json::array({step("Welcome", "cancel")}));
  EXPECT_EQ(shownSteps(), (std::vector<std::string>{"Welcome"}));
  expectReleased();
}

// The user of a run that wrote its instance when Next left the output
// step goes back from the report into the wiper system and returns to the
// report through the navigator: Finish writes the instance again, so that
// what the steps hold now is what the part keeps. Without going back, the
// finish from the report writes nothing more.
TEST_F(WsWizard, FinishFromTheReportReachedThroughTheNavigatorWritesAgain) {
  struct Case {
    const char* id;
    json answers;
    std::size_t writes;
  };
  const json toReport = concat({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse"),
                                step("Windshield"), step("Dark Band"), pickPivots(), step("Output & Display")});
  const Case cases[] = {
      {"straight to the finish", concat({toReport, step("Report", "finish")}), 1},
      {"back from the report and through the navigator",
       concat({toReport, step("Report", "back"), step("Output & Display", "back"),
               json{{"dialog", "Wiper System"}, {"navigator", {{"node", "Report"}, {"action", "Display"}}}},
               step("Report", "finish")}),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    startWithEyellipse();
    run(createRun());
    // The created instance as an edit finds it: the wiped area and test
    // area A on, so that the report follows the output step.
    host::RuleInstance* r = host::findRule(part, kCreated);
    ASSERT_NE(r, nullptr);
    for (host::RuleParam& q : r->params)
      if (q.name == "Wiped_Area_visi" || q.name == "Area_A_visi") q.value = "True";
    const std::size_t before = events("update").size();
    EXPECT_EQ(runEdit(kCreated, c.answers), MT_FINISH);
    // Each write ends in the host's model update; so does each Next.
    std::size_t nexts = 0;
    for (const json& a : c.answers)
      if (a.value("do", "") == "next") ++nexts;
    EXPECT_EQ(events("update").size() - before - nexts, c.writes);
    expectReleased();
  }
}

TEST_F(WsWizard, TheJumpWithoutARunningWizardSaysItCannot) {
  host::user().addAll(json::array({{{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}}}));
  ZR_WSWIZ_jump_s target = {3, 1};
  ZR_WSWIZ_jump_to_step(&target);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(testutil::messages(), (std::vector<testutil::Message>{
                                     {"Can Not Jump to Specified Step",
                                      {"Error occurred while jumping to selected step."}}}));
}

}  // namespace wswiz_launch_test
