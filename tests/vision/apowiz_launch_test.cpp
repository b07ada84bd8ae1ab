// The A-pillar obstruction wizard's launch through its entries: the mark,
// the help context and the step expressions of a run, cancel undone in both
// modes, host exceptions reported and undone unless they ask to keep the
// work, a mark that cannot be set, and the navigator's jump in a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/om.h"
#include "host/stepexp.h"
#include "tests/vision/apowiz_test_util.h"

namespace apowiz_launch_test {

using namespace apotest;
using testutil::events;

std::vector<std::string> stepExpressions(const char* rule) {
  std::vector<std::string> out;
  for (const char* key : {"SAE_CLASS_A", "SAE_CLASS_B", "EEC_EYE", "P_POINT", "EYELLIPSE", "LIMIT_POINT"}) {
    tag_t tag = NULL_TAG;
    if (ZR_ask_step_exp_exist(rule, key, &tag)) out.push_back(key);
  }
  return out;
}

TEST_F(ApoWizard, TheStepExpressionsOfARunAreMadeForItsRuleAndAllGoAfterIt) {
  Corvane::ZR_APOWIZ_app* app = ZR_APOWIZ_build_wizard();
  ZR_APOWIZ_init_values(app, 0, NULL_TAG);
  ZR_APOWIZ_create_step_exps(app);
  EXPECT_EQ(stepExpressions("apo1"), std::vector<std::string>({"SAE_CLASS_A", "SAE_CLASS_B", "EEC_EYE"}));
  tag_t stale = NULL_TAG;
  ASSERT_EQ(ZR_create_step_exp("apo1", "LIMIT_POINT", true, &stale), 0);
  ZR_APOWIZ_delete_step_exps(app);
  EXPECT_TRUE(stepExpressions("apo1").empty());
  OM_delete_object(app);
}

TEST_F(ApoWizard, ACancelledCreateLeavesThePartAndNoMarkNorRun) {
  const host::Model before = host::session().model;
  play(json::array({step("WelcomeStep"), step("Standard Step", "cancel")}));
  EXPECT_TRUE(stepExpressions("apo1").empty());
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
}

TEST_F(ApoWizard, ACancelledEditIsUndoneAndItsMarkDeleted) {
  writeClassBInstance("apo1");
  const host::Model before = host::session().model;
  const std::vector<std::string> marks = host::markNames();
  EXPECT_EQ(edit("apo1", json::array({step("WelcomeStep"), step("Standard Step", "cancel")})), MT_CANCEL);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), marks);
  EXPECT_TRUE(stepExpressions("apo1").empty());
}

TEST_F(ApoWizard, AHostExceptionInTheRunIsReportedAndUndoneUnlessItAsksToKeepTheWork) {
  struct Case {
    int code;
    bool undone;
  };
  for (const Case& c : {Case{4242, true}, Case{900000, false}}) {
    SCOPED_TRACE(c.code);
    start(PART_UNITS_MM);
    const host::Model before = host::session().model;
    host::armFault({"WIZ_dialog", c.code, 2, 1, "throw"});
    play(json::array({step("WelcomeStep")}));
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_apowiz_ui");
    EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
    // The run's step expressions go either way; a failure that keeps the
    // work keeps the mark too.
    EXPECT_TRUE(stepExpressions("apo1").empty());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::markNames().empty(), c.undone);
  }
}

// A failure after the wizard returned (the run's step expressions cannot
// be deleted) is reported and keeps the wizard's result; an edit deletes
// its mark even when the failure asked to keep the work.
TEST_F(ApoWizard, AFailureAfterTheWizardReturnedKeepsItsResultAndTheEditsMarkGoes) {
  struct Case {
    int code;
    bool undone;
  };
  for (const Case& c : {Case{4242, true}, Case{900000, false}}) {
    SCOPED_TRACE(c.code);
    start(PART_UNITS_MM);
    writeClassBInstance("apo1");
    const host::Model before = host::session().model;
    host::armFault({"ZR_delete_step_exp", c.code, 1, 1, "return"});
    EXPECT_EQ(edit("apo1", json::array({{{"dialog", "WelcomeStep"}, {"navigator", {{"node", "Result"}, {"action", "Edit"}}}},
                                        step("Report Step", "finish")})),
              MT_FINISH);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_apowiz_ui");
    EXPECT_EQ(host::session().model == before, c.undone);
    if (!c.undone) {
      EXPECT_NE(host::ruleValue(*host::findRule(part, "apo1"), "inTree?"), nullptr) << "the edit's writing stays";
    }
    EXPECT_FALSE(hasMark("A-Pillar Obstruction Area"));
    EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
  }
}

TEST_F(ApoWizard, AMarkThatCannotBeSetIsAnInternalErrorBeforeTheRun) {
  const host::Model before = host::session().model;
  host::armFault({"UNDO_KZ_set_mark", 77, 1, 1, "return"});
  try {
    ZR_APOWIZ_ui_main();
    ADD_FAILURE() << "the launch went on without its mark";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_STREQ(e.what(), "Can't set undo mark");
  }
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
  EXPECT_TRUE(shownSteps().empty());
}

TEST_F(ApoWizard, TheNavigatorsEditActionShowsTheGroupsFirstStepWithoutApplyingAGroup) {
  writeClassBInstance("apo1");
  EXPECT_EQ(edit("apo1", json::array({{{"dialog", "WelcomeStep"},
                                       {"navigator", {{"node", "Obstruction Definition"}, {"action", "Edit"}}}},
                                      step("Obstruction Geometry Step", "back"),
                                      step("Eyellipse Feature Selection Step", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Obstruction Geometry Step",
                                                    "Eyellipse Feature Selection Step"}));
}

}  // namespace apowiz_launch_test
