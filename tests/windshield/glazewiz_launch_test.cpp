// The glazing shade band wizard's loop and launch as a user drives them:
// Next and Back between the chosen glazing areas, the finish check that
// sends the user to a step not ready, cancel in both modes, a host
// exception in the run (undone unless it asks to keep the work), a rule
// engine that refuses the instance, and a finish that cannot write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "tests/windshield/glazewiz_test_util.h"

namespace glazewiz_launch_test {

using namespace glazetest;
using testutil::events;
using testutil::messages;

struct MoveCase {
  std::vector<bool> on;
  const char* from;
  const char* next;  // where Next goes
  const char* back;  // where Back goes
};

// The moves of the navigation tables, by the areas chosen.
const MoveCase kMoves[] = {
    {{false, false, false}, "0.0", "1.0", "0.0"},
    {{false, false, false}, "1.0", "2.0", "0.0"},
    // No area chosen: the types step's check keeps the user there.
    {{false, false, false}, "2.0", "2.0", "1.0"},
    {{true, false, true}, "2.0", "3.0", "1.0"},
    {{false, true, true}, "2.0", "3.1", "1.0"},
    {{false, false, true}, "2.0", "3.2", "1.0"},
    {{true, false, true}, "3.0", "3.2", "2.0"},
    {{true, true, false}, "3.0", "3.1", "2.0"},
    {{true, false, false}, "3.0", "3.0", "2.0"},
    {{true, true, true}, "3.1", "3.2", "3.0"},
    {{false, true, false}, "3.1", "3.1", "2.0"},
    {{true, true, true}, "3.2", "3.2", "3.1"},
    {{true, false, true}, "3.2", "3.2", "3.0"},
    {{false, false, true}, "3.2", "3.2", "2.0"},
};

TEST_F(GlazeWizard, NextAndBackMoveBetweenTheChosenAreasOnly) {
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(std::string(c.from) + " with " + std::to_string(c.on[0]) + std::to_string(c.on[1]) +
                 std::to_string(c.on[2]));
    start(0);
    build();
    choose(c.on);
    const int group = c.from[0] - '0', index = c.from[2] - '0';
    app->setCurrentStepAt(group, index);
    if (group == 2 && !c.on[0] && !c.on[1] && !c.on[2])
      host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    app->onNext();
    EXPECT_EQ(current(), c.next);
    app->setCurrentStepAt(group, index);
    app->onBack();
    EXPECT_EQ(current(), c.back);
    ZR_GLAZEWIZ_delete_step_exps(kRule);
  }
}

// Next stays on a step whose check fails after its group's apply.
TEST_F(GlazeWizard, NextStaysOnAStepThatIsNotChecked) {
  build();
  choose({true, false, true});
  ZR_GLAZEWIZ_geometry_step_of(app, 0)->setStatus(false);
  ZR_GLAZEWIZ_geometry_step_of(app, 0)->setResult(false);
  app->setCurrentStepAt(3, 0);
  app->onNext();
  EXPECT_EQ(current(), "3.0");
  EXPECT_TRUE(stepExpressions().empty());
}

TEST_F(GlazeWizard, TheLoopShowsTheChosenAreasAndCancelRemovesTheStepExpressions) {
  build();
  choose({true, false, true});
  EXPECT_EQ(drive(2, 0,
                  json::array({step("Glazing Types"), step("Forward Glazing"), step("Rear Glazing", "back"),
                               step("Forward Glazing", "back"), step("Glazing Types", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Glazing Types", "Forward Glazing", "Rear Glazing",
                                                    "Forward Glazing", "Glazing Types"}));
  EXPECT_TRUE(stepExpressions().empty());
  EXPECT_EQ(written(), "<none>");
}

// Finish pressed while an earlier chosen area is not ready: the wizard goes
// to that area's step and writes nothing until it is.
TEST_F(GlazeWizard, FinishGoesToTheFirstChosenAreaThatIsNotReady) {
  build();
  choose({true, false, true});
  ZR_GLAZEWIZ_geometry_step_of(app, 0)->setStatus(false);
  ZR_GLAZEWIZ_geometry_step_of(app, 0)->setResult(false);
  EXPECT_EQ(drive(3, 2, json::array({step("Rear Glazing", "finish"), step("Forward Glazing", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Rear Glazing", "Forward Glazing"}));
  EXPECT_EQ(written(), "<none>");
}

TEST_F(GlazeWizard, ACancelledCreateLeavesThePartAsItWas) {
  const host::Model before = host::session().model;
  run(json::array({step("Welcome"), {{"dialog", "Eyellipse"}, {"do", "cancel"}}}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Eyellipse"}));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(ZR_GLAZEWIZ_ask_running_app(), nullptr);
  const std::vector<json> windows = events("dialog");
  ASSERT_FALSE(windows.empty());
}

TEST_F(GlazeWizard, ACancelledEditLeavesTheInstanceAndRemovesItsMark) {
  build();
  choose({true, true, false});
  ASSERT_EQ(drive(3, 1, json::array({step("Fixed Side Glazing", "finish")})), MT_FINISH);
  dropApp();
  const std::string first = written();
  const host::Model before = host::session().model;
  EXPECT_EQ(runEdit(kRule, json::array({step("Welcome"), {{"dialog", "Eyellipse"}, {"do", "next"}},
                                        step("Glazing Types"), step("Forward Glazing", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(written(), first);
  EXPECT_TRUE(stepExpressions().empty());
  EXPECT_FALSE(hasMark("Glazing Shade Bands"));
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(GlazeWizard, AHostExceptionInTheRunIsReportedAndUndoneUnlessItAsksToKeepTheWork) {
  struct Case {
    int code;
    bool undone;
  };
  for (const Case& c : {Case{4242, true}, Case{900000, false}}) {
    SCOPED_TRACE(c.code);
    start(0);
    build();
    choose({true, false, false});
    ASSERT_EQ(drive(3, 0, json::array({step("Forward Glazing", "finish")})), MT_FINISH);
    dropApp();
    const host::Model before = host::session().model;
    // The edit made the forward step's expression; the third page fails.
    host::armFault({"WIZ_dialog", c.code, 3, 1, "throw"});
    EXPECT_EQ(runEdit(kRule, json::array({step("Welcome"), {{"dialog", "Eyellipse"}, {"do", "next"}}})), 0);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_glazewiz_ui");
    EXPECT_EQ(ZR_GLAZEWIZ_ask_running_app(), nullptr);
    // An edit deletes its mark however it ends: the work a failure asks to
    // keep joins the user's history.
    EXPECT_FALSE(hasMark("Glazing Shade Bands"));
    // What the run held goes with the run: its step expressions too.
    EXPECT_TRUE(stepExpressions().empty());
    if (c.undone) { EXPECT_TRUE(host::session().model == before); }
  }
}

// A failure once the wizard has returned (here the release of the run's
// step expressions) is reported and undone, and the run's result is the
// wizard's: a finished edit answers -2, a cancelled one -3.
TEST_F(GlazeWizard, AFailureAfterTheWizardReturnedKeepsTheWizardsResult) {
  struct Case {
    const char* action;
    int result;
  };
  for (const Case& c : {Case{"finish", MT_FINISH}, Case{"cancel", MT_CANCEL}}) {
    SCOPED_TRACE(c.action);
    start(0);
    host::session().outputs["HK_ZR_GLAZE_check_glazing_face"] = true;
    build();
    choose({true, false, false});
    ASSERT_EQ(drive(3, 0, json::array({step("Forward Glazing", "finish")})), MT_FINISH);
    dropApp();
    const host::Model before = host::session().model;
    // The finish deletes the run's three step expressions, the release
    // deletes them again: the fourth delete fails (a cancel's release is
    // its fourth too, after the quit's three).
    host::armFault({"ZR_delete_step_exp", 4242, 4, 1, "return"});
    EXPECT_EQ(runEdit(kRule, json::array({step("Welcome", c.action)})), c.result);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 4242);
    EXPECT_FALSE(hasMark("Glazing Shade Bands"));
    EXPECT_TRUE(host::session().model == before);
  }
}

// A code from the rule engine is a failed write: reported, shown in the
// "Error" dialog, undone to the finish's mark; nothing passes as written.
TEST_F(GlazeWizard, AnInstanceTheRuleEngineRefusesIsAReportedFailure) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    start(0);
    build();
    choose({false, false, true}, true, 850.0);
    if (mode == 1) {
      ASSERT_EQ(drive(3, 2, json::array({step("Rear Glazing", "finish")})), MT_FINISH);
      build(1, kRule);
      choose({false, false, true}, false, 0.0);
    }
    const std::string first = written();
    host::session().transcript.clear();
    host::armFault({"ZR_RL_create_child_rule", 620006, 1, 1, "return"});
    EXPECT_EQ(drive(3, 2, json::array({step("Rear Glazing", "finish"), {{"message", "Error"}, {"press", "OK"}}})),
              MT_FINISH);
    EXPECT_EQ(written(), first);
    EXPECT_FALSE(app->askFinishResult());
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 620006);
    EXPECT_EQ(reported[0]["file"], "zr_glazewiz_app_definitions");
    const std::vector<testutil::Message> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(shown[0].lines, std::vector<std::string>({"Unknown rule class"}));
  }
}

// A finish without an eyellipse writes nothing and says what is missing:
// here an edit's eyellipse step in a part that holds no eyellipse to choose
// (the host's face check passing all the same). The user stays on the step.
TEST_F(GlazeWizard, AFinishWithoutAnEyellipseNamesItAndStaysOnTheStep) {
  dropApp();
  testutil::WizardFixture::start(0);
  host::session().outputs["HK_ZR_GLAZE_check_glazing_face"] = true;
  build();
  choose({true, false, false});
  ZR_GLAZEWIZ_eye_step_of(app)->setStatus(false);
  // Only the edit form offers Finish on the eyellipse step.
  app->setEdit(true);
  const host::Model before = host::session().model;
  EXPECT_EQ(drive(1, 0,
                  json::array({{{"dialog", "Eyellipse"}, {"do", "finish"}},
                               {{"message", "Input Data not Ready"}, {"press", "OK"}},
                               {{"dialog", "Eyellipse"}, {"do", "cancel"}}})),
            MT_CANCEL);
  EXPECT_EQ(written(), "<none>");
  const std::vector<testutil::Message> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].lines,
            std::vector<std::string>({"Eyellipse not defined.", "Go to the eyellipse selection step to choose one."}));
  EXPECT_TRUE(host::session().model == before);
}

}  // namespace glazewiz_launch_test
