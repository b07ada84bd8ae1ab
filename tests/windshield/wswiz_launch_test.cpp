// The windshield vision zone wizard's launch through its entries: a cancel
// undone in both modes, a finished edit without its mark, host exceptions
// reported and undone unless they ask to keep the work, everything a run
// held released after a failure however often it fails, and the jump
// refused without a running wizard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/rules.h"
#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_launch_test {

using namespace wstest;
using testutil::events;

// An instance to edit: ECE with the selected V points.
void editable(tag_t part, const char* name) {
  const char* names[] = {"Algorithm_version", "Standard", "Input_Method"};
  const char* values[] = {"1", "2", "1"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_windshield_vision_zones", 3, names, values), 0);
}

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
    start(0);
    editable(part, "ws_edit");
    const host::Model before = host::session().model;
    const int result = runEdit("ws_edit", concat({step("Welcome"), step("Standard & Vehicle Class"),
                                                   step("V Points Method"), step("Select V Points", c.action)}));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shownSteps(), (std::vector<std::string>{"Welcome", "Standard & Vehicle Class", "V Points Method",
                                                      "Select V Points"}));
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(expressionCount("ws_edit"), 0);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(events("event_loop").empty());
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
    start(0);
    editable(part, "ws_edit");
    const host::Model before = host::session().model;
    const char* rule = c.mode == 0 ? "windshield_vision_zones1" : "ws_edit";
    // The third page fails to show, after the standard's Next wrote the
    // step expressions.
    host::armFault({"WIZ_dialog", c.code, 3, 1, "throw"});
    const json answers = json::array({step("Welcome"), step("Standard & Vehicle Class")});
    int result = -1;
    if (c.mode == 0) {
      run(answers);
    } else {
      result = runEdit("ws_edit", answers);
      EXPECT_EQ(result, 0);
    }
    const std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_wswiz_ui");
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
