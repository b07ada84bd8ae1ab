// The engine roll envelope wizard as the host runs it: the tree it builds,
// the order of its steps by the portions the user chose and what the
// clearance steps hold, the launch's undo mark after a finished or
// cancelled create, a cancelled edit and a host failure, the clean-up of a
// cancelled run, the navigator's jump and the delete entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/rules.h"
#include "tests/engine_roll/engine_assembly.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace evewiz_wizard_test {

using Json = nlohmann::ordered_json;
using namespace Corvane;

class EveWizard : public testutil::WizardFixture {
 protected:
  EveWizard() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {
    editStatusHoldsResult_ = false;
  }
  void TearDown() override {
    if (app_) OM_delete_object(app_);
    WizardFixture::TearDown();
  }
  // A built wizard at a position, with the portions chosen.
  ZR_EVEWIZ_app* built(int portions) {
    app_ = ZR_EVEWIZ_build_wizard();
    static_cast<ZR_EVEWIZ_wel_group*>(app_->groupAt(ZR_EVEWIZ_WELCOME_GROUP))->setDefinition(portions);
    return app_;
  }
  std::pair<int, int> at() const { return {app_->currentGroupIndex(), app_->currentStepIndex()}; }
  // Makes an expression of the work part under that name.
  static void expression(const char* name) {
    char* created = nullptr;
    char formula[] = "5";
    ASSERT_EQ(ZR_create_expression_value_units(nullptr, name, formula, 0, &created), 0);
    SM_free(created);
  }
  static bool hasExpression(const char* name) { return host::workPart().expressions.count(name) > 0; }
  static Json step(const char* label, const char* action) { return {{"dialog", label}, {"do", action}}; }
  ZR_EVEWIZ_app* app_ = nullptr;
};

TEST_F(EveWizard, TheTreeHasSevenGroupsAndFourteenStepsWithTheirLabelsAndIntroLines) {
  ZR_EVEWIZ_app* app = built(0);
  EXPECT_STREQ(app->askTitle(), "Engine Roll");
  EXPECT_STREQ(app->askLabel(), "Engine Roll");
  EXPECT_STREQ(app->askSmallBitmap(), "engine_roll_sc.bmp");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_engine_roll.bmp");
  struct GroupRow {
    const char* label;
    const char* icon;
    const char* banner;
    std::vector<std::pair<const char*, const char*>> steps;  // label, first intro line
  };
  const std::vector<GroupRow> groups = {
      {"Welcome", "engine_roll_sc", "engine_roll_bc",
       {{"Welcome Step", "Welcome to the Engine Roll Wizard of Zarvan."},
        {"comments Step", "Add comments of Engine Roll"}}},
      {"Construct study", "construct_study_sc.bmp", "engine_construct_bc.bmp",
       {{"studyfile Step", "Select study file"},
        {"partname Step", "input master part name"},
        {"component Step", "Select engine assembly component"}}},
      {"Motion Path", "motion_path_sc.bmp", "engine_motion_bc.bmp",
       {{"Engine Orientation Step", "Select methods to indicate orientation of engine"},
        {"Select Roll File", "Select roll file"},
        {"Select Master Model", "Select master model"}}},
      {"Envelope Options", "motion_envelope_sc.bmp", "engine_envelope_bc.bmp", {{"offset Step", "Change load cases"}}},
      {"Envelope Analysis", "calculator_sc.bmp", "engine_analyze_bc.bmp", {{"Select faces", "Select faces"}}},
      {"Clearance Browser", "assy_clearance_sc.bmp", "engine_clearance_bc.bmp",
       {{"Clearance Analysis", "Select components"}, {"Set Zone", "Set zone value"}}},
      {"Report", "report", "sw_step_report.bmp", {{"Report Step", "Select report style"}, {"Finish Step", "Finish"}}},
  };
  ASSERT_EQ(app->askNumGroups(), static_cast<int>(groups.size()));
  for (int g = 0; g < app->askNumGroups(); ++g) {
    SCOPED_TRACE(groups[g].label);
    WIZARD_step_group* group = app->getGroupAtIndex(g);
    EXPECT_STREQ(group->askLabel(), groups[g].label);
    EXPECT_STREQ(group->askIcon(), groups[g].icon);
    EXPECT_STREQ(group->askBannerIcon(), groups[g].banner);
    ASSERT_EQ(group->askNumSteps(), static_cast<int>(groups[g].steps.size()));
    for (int s = 0; s < group->askNumSteps(); ++s) {
      auto* step = static_cast<ZR_EVEWIZ_design_step*>(group->getStepAtIndex(s));
      EXPECT_STREQ(step->askLabel(), groups[g].steps[s].first);
      const char** intro = nullptr;
      int count = 0;
      step->askIntro(&intro, &count);
      ASSERT_EQ(count, 2);
      EXPECT_STREQ(intro[0], groups[g].steps[s].second);
      EXPECT_STREQ(intro[1], "");
      EXPECT_FALSE(step->askStatus());
    }
  }
  EXPECT_FALSE(app->askEnvelopeDone());
  EXPECT_FALSE(static_cast<ZR_EVEWIZ_cs_group*>(app->groupAt(ZR_EVEWIZ_STUDY_GROUP))->askComponentsChange());
}

// One move: the portions, the position, what the offset step and the
// clearance lists hold, and where Next and Back go.
struct Move {
  int portions;
  int group, step;
  bool offsetDone;
  bool clearanceListed;
  std::pair<int, int> next;
  std::pair<int, int> back;
};

TEST_F(EveWizard, NextAndBackFollowThePortionsTheOffsetsAndTheClearanceLists) {
  const std::vector<Move> moves = {
      {1, 0, 0, false, false, {0, 1}, {0, 0}},
      {1, 0, 1, false, false, {1, 0}, {0, 0}},
      {1, 1, 0, false, false, {1, 1}, {0, 1}},
      {1, 1, 1, false, false, {1, 2}, {1, 0}},
      {1, 1, 2, false, false, {2, 0}, {1, 1}},
      {1, 2, 0, false, false, {2, 1}, {1, 2}},
      {1, 2, 1, false, false, {3, 0}, {2, 0}},
      {2, 2, 1, false, false, {5, 0}, {2, 0}},
      {3, 2, 2, false, false, {3, 0}, {2, 1}},
      {3, 3, 0, false, false, {3, 0}, {2, 1}},
      {3, 3, 0, true, false, {4, 0}, {2, 1}},
      {1, 4, 0, false, false, {6, 1}, {3, 0}},
      {0, 4, 0, false, false, {6, 1}, {3, 0}},
      {3, 4, 0, false, false, {5, 0}, {3, 0}},
      {3, 5, 0, false, false, {6, 1}, {4, 0}},
      {2, 5, 0, false, false, {6, 1}, {2, 1}},
      {3, 5, 0, false, true, {5, 1}, {4, 0}},
      {3, 5, 1, false, true, {6, 0}, {5, 0}},
      {0, 5, 1, false, true, {6, 1}, {5, 0}},
      {3, 6, 0, false, true, {6, 1}, {5, 1}},
      {3, 6, 1, false, true, {6, 1}, {6, 0}},
      {3, 6, 1, false, false, {6, 1}, {5, 0}},
      {1, 6, 1, false, true, {6, 1}, {4, 0}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE("portions " + std::to_string(m.portions) + " at (" + std::to_string(m.group) + "," +
                 std::to_string(m.step) + ")");
    for (bool forward : {true, false}) {
      if (app_) OM_delete_object(app_);
      ZR_EVEWIZ_app* app = built(m.portions);
      app->stepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0)->setStatus(m.offsetDone);
      if (m.clearanceListed) {
        const tag_t body = 42;
        static_cast<ZR_EVEWIZ_clranalysis_step*>(app->stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 0))->setEveClrObjs(1, &body);
      }
      app->setCurrentStepAt(m.group, m.step);
      if (forward) {
        app->onNext();
        EXPECT_EQ(at(), m.next) << "Next";
      } else {
        app->onBack();
        EXPECT_EQ(at(), m.back) << "Back";
      }
    }
  }
}

TEST_F(EveWizard, ACancelledCreateIsUndoneToItsMarkAndDeletesIt) {
  // What the part held at the launch stays, the navigator's placeholders
  // too; what the run made goes with the undo.
  expression("expression_name_0");
  expression("kept");
  host::user().addAll(Json::array({step("Welcome Step", "next"), step("comments Step", "next"),
                                   step("studyfile Step", "cancel")}));
  EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), -3);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(hasExpression("expression_name_0"));
  EXPECT_FALSE(hasExpression("expression_name_1"));
  EXPECT_TRUE(hasExpression("kept"));
  EXPECT_EQ(testutil::events("event_loop").size(), 1u);
}

TEST_F(EveWizard, ACancelledEditIsUndoneAndReportsItsResult) {
  const char* names[] = {"note"};
  const char* values[] = {"\"x\""};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "envelope", "%test", 1, names, values), 0);
  expression("expression_name_0");
  EXPECT_EQ(runEdit("envelope", Json::array({step("Welcome Step", "cancel")})), -3);
  EXPECT_TRUE(hasExpression("expression_name_0"));
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(testutil::events("event_loop").empty());
  EXPECT_NE(host::findRule(part, "envelope"), nullptr);
}

TEST_F(EveWizard, AHostFailureIsReportedAndUndoneUnlessItAsksToKeepTheWork) {
  for (int code : {4711, 900000}) {
    SCOPED_TRACE(code);
    start(0);
    expression("expression_name_0");
    expression("expression_name_1");
    host::Fault f;
    f.call = "EXP_delete_exp_tag";
    f.code = code;
    f.nth = 2;
    f.mode = "throw";
    host::armFault(f);
    host::user().addAll(Json::array({step("Welcome Step", "cancel")}));
    EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), 0);
    const Json failures = testutil::events("exception");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["exception"], code);
    EXPECT_EQ(failures[0]["file"], "zr_evewiz_ui");
    EXPECT_EQ(hasExpression("expression_name_0"), code != 900000);
    EXPECT_EQ(ZR_EVEWIZ_current_app, nullptr);
  }
}

TEST_F(EveWizard, ACancelledCreateRemovesTheEnvelopeItWroteButAnEditKeepsIt) {
  const char* names[] = {"note"};
  const char* values[] = {"\"x\""};
  for (bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edit" : "create");
    if (app_) OM_delete_object(app_);
    start(0);
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eve_envelope1", "%test", 1, names, values), 0);
    ZR_EVEWIZ_app* app = built(1);
    app->setRuleName("eve_envelope1");
    app->setEdit(edit);
    app->onQuit(false);
    EXPECT_EQ(host::findRule(part, "eve_envelope1") != nullptr, edit);
  }
}

TEST_F(EveWizard, TheNavigatorsEditOnTheReportGroupShowsTheFinishStepWithoutClearanceWork) {
  for (int portions : {0, 1, 2, 3}) {
    SCOPED_TRACE(portions);
    if (app_) OM_delete_object(app_);
    ZR_EVEWIZ_app* app = built(portions);
    ZR_EVEWIZ_current_app = app;
    const ZR_EVEWIZ_nav_target target = {0, ZR_EVEWIZ_REPORT_GROUP, 0};
    ZR_EVEWIZ_edit_at_step(&target);
    ZR_EVEWIZ_current_app = nullptr;
    EXPECT_EQ(at(), std::make_pair(6, portions <= 1 ? 1 : 0));
  }
}

TEST_F(EveWizard, TheLaunchStartsNoRuleEngineAndTheEditStatusKeepsMinusTwo) {
  const char* names[] = {"note"};
  const char* values[] = {"\"x\""};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "envelope", "%test", 1, names, values), 0);
  struct Case {
    const char* id;
    int mode;
    const char* action;
    int result;
  };
  for (const Case& c : {Case{"a cancelled create", 0, "cancel", -3}, Case{"a cancelled edit", 1, "cancel", -3},
                        Case{"a finished edit", 1, "finish", -2}}) {
    SCOPED_TRACE(c.id);
    // The study part group starts the rule engine on the part it chooses;
    // the launch leaves the part as it is.
    host::findPart(part)->ruleEngineReady = false;
    host::user().addAll(Json::array({step("Welcome Step", c.action)}));
    int status[3] = {0, 5, 0};
    const tag_t feature = host::findRule(part, "envelope")->feature;
    const int result = testutil::scripted([&] {
      return c.mode == 0 ? ZR_EVEWIZ_launch(0, NULL_TAG) : ZR_EVEWIZ_edit_ui(feature, nullptr, status);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(host::findPart(part)->ruleEngineReady);
    if (c.mode == 1) {
      EXPECT_EQ(status[0], 7);
      EXPECT_EQ(status[1], 5);
      EXPECT_EQ(status[2], -2);
    }
  }
}

TEST_F(EveWizard, TheDeleteEntryAnswersZeroAndLeavesThePointListsWholeWhenItFails) {
  const char* names[] = {"points_list_attri_name"};
  const char* values[] = {"\"L\""};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "envelope", "%test", 1, names, values), 0);
  for (const char* list : {"L", "L_1", "L_2"}) ASSERT_EQ(ZR_RL_create_rule("root:", list, "List", "{1,2,3}"), 0);
  ASSERT_EQ(ZR_RL_create_rule("root:", "L_count", "Integer", "3"), 0);
  const tag_t feature = host::findRule(part, "envelope")->feature;
  const std::vector<std::string> lists = {"L", "L_1", "L_2", "L_count"};
  struct Case {
    const char* call;
    int nth;
    const char* mode;
  };
  for (const Case& c : {Case{"ZR_RL_ask_string", 1, "auto"}, Case{"ZR_RL_ask_integer", 1, "throw"},
                        Case{"HK_RL_delete_instance_rule", 2, "return"}, Case{"HK_RL_delete_instance_rule", 4, "throw"}}) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.nth) + " " + c.mode);
    host::session().transcript.clear();
    eve_assembly::armFault(c.call, c.nth, c.mode);
    int status[3] = {0, 5, 0};
    EXPECT_EQ(ZR_EVEWIZ_on_delete(feature, nullptr, status), 0);
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[1], 5);
    EXPECT_EQ(status[2], 0);
    const std::vector<Json> failures = eve_assembly::reportedFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["exception"], 4711);
    EXPECT_EQ(failures[0]["file"], "zr_evewiz_ui");
    for (const std::string& list : lists) EXPECT_TRUE(ZR_RL_ask_rule_exist("root:", list.c_str())) << list;
    EXPECT_TRUE(host::markNames().empty());
    host::session().faults.clear();
  }
  host::session().transcript.clear();
  int status[3] = {0, 5, 0};
  EXPECT_EQ(ZR_EVEWIZ_on_delete(feature, nullptr, status), 0);
  for (const std::string& list : lists) EXPECT_FALSE(ZR_RL_ask_rule_exist("root:", list.c_str())) << list;
  EXPECT_NE(host::findRule(part, "envelope"), nullptr);
  EXPECT_TRUE(testutil::events("exception").empty());
}

TEST_F(EveWizard, TheDeleteEntryReportsNothingDeletedForAnInstanceWithoutPointLists) {
  const char* names[] = {"note"};
  const char* values[] = {"\"x\""};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "envelope", "%test", 1, names, values), 0);
  int status[3] = {0, 5, 0};
  EXPECT_EQ(ZR_EVEWIZ_on_delete(host::findRule(part, "envelope")->feature, nullptr, status), 0);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[1], 5);
  EXPECT_EQ(status[2], 0);
  EXPECT_NE(host::findRule(part, "envelope"), nullptr);
}

}  // namespace evewiz_wizard_test
