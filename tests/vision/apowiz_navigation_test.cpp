// The A-pillar obstruction wizard's tree and navigation: the groups and
// steps in order with their bitmaps and introduction lines, where Next and
// Back go by standard, eye method and analysis method, when each group is
// available, and the navigator's "Edit" action with and without a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory.h"
#include "host/om.h"
#include "host/stepexp.h"
#include "tests/vision/apowiz_test_util.h"

namespace apowiz_navigation_test {

using namespace apotest;
using namespace Corvane;

// This test builds its own session and part rather than using the fixture, and it resets the
// session again at the end.
TEST(ApowizTree, FiveGroupsHoldTheNineStepsInOrder) {
  host::resetSession();
  host::newPart("pillar", PART_UNITS_MM);
  struct Row {
    int group;
    int step;
    const char* groupLabel;
    const char* small;
    const char* banner;
    const char* stepLabel;
    const char* intro;
  };
  // The three eye steps in group 2 share their labels and introduction; which one a run uses
  // follows the standard.
  const char* eye = "This step allows you to define the eye position of the driver. ";
  const Row rows[] = {
      {0, 0, "Welcome", "apo_sc.bmp", "apo_bc.bmp", "WelcomeStep", "Welcome to A-Pillar Obstruction."},
      {1, 0, "Standard", "standard_option_sc.bmp", "standard_option_bc.bmp", "Standard Step",
       "What standard would you like to apply? "},
      {2, 0, "Eye Definition", "reflectdata_eye_sc.bmp", "apo_eye_bc.bmp", "Eye Definition Step", eye},
      {2, 1, "Eye Definition", "reflectdata_eye_sc.bmp", "apo_eye_bc.bmp", "Eye Definition Step", eye},
      {2, 2, "Eye Definition", "reflectdata_eye_sc.bmp", "apo_eye_bc.bmp", "Eye Definition Step", eye},
      {2, 3, "Eye Definition", "reflectdata_eye_sc.bmp", "apo_eye_bc.bmp", "Eyellipse Feature Selection Step",
       "This step allows you to specify an eyellipse feature to define the eye location. "},
      {3, 0, "Obstruction Definition", "apo_geom_sc.bmp", "apo_geom_bc.bmp", "Obstruction Geometry Step",
       "This step allows you to define the analysis method and the obstruction geometry. "},
      {3, 1, "Obstruction Definition", "apo_geom_sc.bmp", "apo_geom_bc.bmp",
       "EEC Additional Obstruction Geometry Step",
       "This step allows you to define the additional geometry such as shade bands or dot matrix. "},
      {4, 0, "Result", "report_sc.bmp", "sw_step_report.bmp", "Report Step",
       "This step shows the result of A-pillar obstruction analysis."},
  };
  ZR_APOWIZ_app* app = ZR_APOWIZ_build_wizard();
  EXPECT_STREQ(app->askTitle(), "A-Pillar Obstruction");
  EXPECT_STREQ(app->askLabel(), "A-Pillar Obstruction");
  EXPECT_STREQ(app->askSmallBitmap(), "apo_sc.bmp");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_apo.bmp");
  // The wizard asks for a finish result.
  EXPECT_TRUE(app->askFinishResult());
  ASSERT_EQ(app->askNumGroups(), 5);
  EXPECT_EQ(app->askTotalNumSteps(), 9);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.group) + "/" + std::to_string(r.step));
    WIZARD_step_group* group = app->getGroupAtIndex(r.group);
    EXPECT_STREQ(group->askLabel(), r.groupLabel);
    EXPECT_STREQ(group->askIcon(), r.small);
    EXPECT_STREQ(group->askBannerIcon(), r.banner);
    EXPECT_FALSE(group->askFlag());
    auto* step = static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(r.step));
    ASSERT_NE(step, nullptr);
    EXPECT_STREQ(step->askLabel(), r.stepLabel);
    EXPECT_FALSE(step->askResult());
    // The introduction area takes two items: the first holds the step's text and the second is
    // left empty.
    MT_item_s intro[2];
    step->drawIntroArea(intro, 0);
    EXPECT_EQ(intro[0].label, r.intro);
    EXPECT_EQ(intro[1].label, "");
  }
  OM_delete_object(app);
  host::resetSession();
}

TEST(ApowizNavigation, NextAndBackFollowTheStandardTheEyeMethodAndTheAnalysisMethod) {
  struct Case {
    int group, step, standard, eyeMethod, analysis;
    ZR_APOWIZ_position_s next, back;
  };
  // A position of -1,-1 marks no next step, at the end, or no back step, at the start.
  const ZR_APOWIZ_position_s none = {-1, -1};
  // Fields: group, step, standard, eye method, analysis, expected Next, expected Back. From the
  // standard step, standard 0 goes to eye step 0, standard 1 to eye step 1, and standards 2 and 3
  // to eye step 2. Eye method 1 on the eye step skips the eyellipse step and goes to geometry.
  const Case cases[] = {
      {0, 0, 0, 0, 0, {1, 0}, none},
      {1, 0, 0, 0, 0, {2, 0}, {0, 0}},
      {1, 0, 1, 2, 0, {2, 1}, {0, 0}},
      {1, 0, 2, 0, 0, {2, 2}, {0, 0}},
      {1, 0, 3, 0, 0, {2, 2}, {0, 0}},
      // An eye step: a picked pivot point skips the eyellipse step.
      {2, 0, 0, 0, 0, {2, 3}, {1, 0}},
      {2, 0, 0, 1, 0, {3, 0}, {1, 0}},
      {2, 1, 1, 2, 0, {2, 3}, {1, 0}},
      {2, 2, 3, 1, 0, {3, 0}, {1, 0}},
      {2, 3, 0, 0, 0, {3, 0}, {2, 0}},
      {2, 3, 1, 2, 0, {3, 0}, {2, 1}},
      {2, 3, 2, 0, 1, {3, 0}, {2, 2}},
      // The geometry step: EEC/ECE and GB measuring go on to the additional
      // geometry; Back returns to the eye step with a pivot point.
      {3, 0, 2, 0, 0, {3, 1}, {2, 3}},
      {3, 0, 3, 0, 0, {3, 1}, {2, 3}},
      {3, 0, 2, 0, 1, {4, 0}, {2, 3}},
      {3, 0, 0, 0, 0, {4, 0}, {2, 3}},
      {3, 0, 0, 1, 0, {4, 0}, {2, 0}},
      {3, 0, 3, 1, 1, {4, 0}, {2, 2}},
      {3, 1, 2, 0, 0, {4, 0}, {3, 0}},
      {3, 1, 3, 1, 1, {4, 0}, {3, 0}},
      {3, 1, 0, 1, 0, {4, 0}, {2, 0}},
      {3, 1, 1, 2, 0, {4, 0}, {2, 3}},
      {4, 0, 2, 0, 0, none, {3, 1}},
      {4, 0, 3, 0, 0, none, {3, 1}},
      {4, 0, 3, 0, 1, none, {3, 0}},
      {4, 0, 0, 0, 0, none, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.step) + " standard " +
                 std::to_string(c.standard) + " eye " + std::to_string(c.eyeMethod) + " analysis " +
                 std::to_string(c.analysis));
    // Both positions are computed from the position and the three codes alone; no wizard is built.
    const ZR_APOWIZ_position_s next =
        ZR_APOWIZ_next_position({c.group, c.step}, c.standard, c.eyeMethod, c.analysis);
    const ZR_APOWIZ_position_s back =
        ZR_APOWIZ_back_position({c.group, c.step}, c.standard, c.eyeMethod, c.analysis);
    EXPECT_EQ(next.group, c.next.group);
    EXPECT_EQ(next.step, c.next.step);
    EXPECT_EQ(back.group, c.back.group);
    EXPECT_EQ(back.step, c.back.step);
  }
}

// The wizard is built but not initialised. Tests that need its values call init_values themselves.
class ApowizGroups : public ApoWizard {
 protected:
  void SetUp() override {
    ApoWizard::SetUp();
    app = ZR_APOWIZ_build_wizard();
  }
  void TearDown() override {
    OM_delete_object(app);
    ApoWizard::TearDown();
  }
  ZR_WIZ_design_step* at(int group, int step) {
    return static_cast<ZR_WIZ_design_step*>(app->getGroupAtIndex(group)->getStepAtIndex(step));
  }
  // This returns the groups' availability in group order.
  std::vector<bool> available() {
    std::vector<bool> out;
    for (int g = 0; g < app->askNumGroups(); ++g) out.push_back(app->getGroupAtIndex(g)->isAvailable());
    return out;
  }
  ZR_APOWIZ_app* app = nullptr;
};

TEST_F(ApowizGroups, EachGroupOpensWhenTheStepBeforeItIsDone) {
  EXPECT_EQ(available(), std::vector<bool>({true, false, false, false, false}));
  at(0, 0)->setStatus(true);
  EXPECT_EQ(available(), std::vector<bool>({true, true, false, false, false}));
  at(1, 0)->setStatus(true);
  EXPECT_EQ(available(), std::vector<bool>({true, true, true, false, false}));
  // The obstruction group follows the eye step of the current standard.
  at(2, 1)->setStatus(true);
  // Step 2/1 is SAE class B's eye step. It opens the obstruction group only once standard 1 is
  // chosen, and standard 3 needs step 2/2 instead.
  EXPECT_FALSE(app->getGroupAtIndex(3)->isAvailable());
  app->askStandardStep()->setStandard(1);
  EXPECT_TRUE(app->getGroupAtIndex(3)->isAvailable());
  app->askStandardStep()->setStandard(3);
  EXPECT_FALSE(app->getGroupAtIndex(3)->isAvailable());
  at(2, 2)->setStatus(true);
  EXPECT_TRUE(app->getGroupAtIndex(3)->isAvailable());
}

TEST_F(ApowizGroups, TheResultGroupWaitsForTheAdditionalGeometryOnlyWhenEecMeasures) {
  struct Case {
    int standard;
    int analysis;
    bool geometryDone;
    bool additionalDone;
    bool available;
  };
  // For standard 2 with analysis 0, the result group waits on the additional step, and the
  // geometry step alone is not enough. In the other cases only the geometry step's status counts.
  const Case cases[] = {
      {2, 0, true, false, false}, {2, 0, false, true, true},  {2, 1, true, false, true},
      {3, 0, true, false, true},  {3, 0, false, true, false}, {0, 0, true, false, true},
      {1, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.standard) + "/" + std::to_string(c.analysis));
    // Every case sets both statuses, so nothing carries over from the case before on the shared
    // wizard.
    app->askStandardStep()->setStandard(c.standard);
    app->askObstructionStep()->setObstructionMethod(c.analysis);
    at(3, 0)->setStatus(c.geometryDone);
    at(3, 1)->setStatus(c.additionalDone);
    EXPECT_EQ(app->getGroupAtIndex(4)->isAvailable(), c.available);
  }
}

// Each group except the eye group offers one "Edit" action that jumps with child -1 to its own
// first step. The caller owns the action array and its client and frees both with SM_free.
TEST_F(ApowizGroups, FourGroupsOfferOneEditActionForTheirFirstStepAndTheEyeGroupNone) {
  for (int g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    WIZARD_step_group* group = app->getGroupAtIndex(g);
    if (g == ZR_APOWIZ_EYE_GROUP) {
      EXPECT_EQ(group->askNumMb3Actions(), 0);
      continue;
    }
    ASSERT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    ASSERT_NE(actions, nullptr);
    EXPECT_STREQ(actions[0].label, "Edit");
    EXPECT_EQ(actions[0].callback, ZR_APOWIZ_jump_to_step);
    const auto* jump = static_cast<const ZR_APOWIZ_jump_s*>(actions[0].client);
    EXPECT_EQ(jump->child, -1);
    EXPECT_EQ(jump->group, g);
    EXPECT_EQ(jump->step, 0);
    SM_free(actions[0].client);
    SM_free(actions);
  }
}

TEST_F(ApowizGroups, TheEyeGroupsChildIsTheStepExpressionOfTheStandardsEyeChoice) {
  ZR_APOWIZ_init_values(app, 0, NULL_TAG);
  auto* eye = static_cast<ZR_APOWIZ_eye_group*>(app->getGroupAtIndex(ZR_APOWIZ_EYE_GROUP));
  // No child before the run has made its expressions.
  EXPECT_EQ(eye->askNumChildNodes(), 0u);
  ZR_APOWIZ_create_step_exps(app);
  struct Case {
    int standard;
    const char* expression;
    const char* name;
    int eyeStep;
  };
  // Standards 2 and 3 share the EEC_EYE expression and eye step 2.
  const Case cases[] = {{0, "SAE_CLASS_A", "SAE Class A Eye Definition", 0},
                        {1, "SAE_CLASS_B", "SAE Class B Eye Definition", 1},
                        {2, "EEC_EYE", "EEC Eye Definition", 2},
                        {3, "EEC_EYE", "EEC Eye Definition", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    app->askStandardStep()->setStandard(c.standard);
    tag_t expected = NULL_TAG;
    ASSERT_TRUE(ZR_ask_step_exp_exist("apo1", c.expression, &expected));
    int count = 0;
    tag_t* objects = nullptr;
    // The eye group's single child is the expression for the current standard, and it follows
    // setStandard with no rebuild.
    eye->askChildObjects(&count, &objects);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(objects[0], expected);
    SM_free(objects);
    // addChildNode returns an allocated node. Its name, icon, action client, action array and the
    // node itself are each freed with SM_free.
    WIZ_wiznav_child_node_data_s* node = eye->addChildNode(0);
    EXPECT_STREQ(node->name, c.name);
    EXPECT_STREQ(node->icon, "geometry_manikin_sc.bmp");
    ASSERT_EQ(node->numLeafMb3Actions, 1);
    EXPECT_STREQ(node->leafMb3Actions[0].label, "Edit");
    const auto* jump = static_cast<const ZR_APOWIZ_jump_s*>(node->leafMb3Actions[0].client);
    EXPECT_EQ(jump->child, 0);
    EXPECT_EQ(jump->group, ZR_APOWIZ_EYE_GROUP);
    EXPECT_EQ(jump->step, c.eyeStep);
    SM_free(node->name);
    SM_free(const_cast<char*>(node->icon));
    SM_free(node->leafMb3Actions[0].client);
    SM_free(node->leafMb3Actions);
    SM_free(node);
  }
  ZR_APOWIZ_delete_step_exps(app);
  // Deleting the run's expressions removes the child again.
  EXPECT_EQ(eye->askNumChildNodes(), 0u);
}

TEST_F(ApowizGroups, AJumpWithoutARunningWizardIsRefused) {
  ASSERT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
  // The fields are child, group and step, in the order the Edit actions above check them.
  ZR_APOWIZ_jump_s jump = {-1, 3, 0};
  host::user().addAll(json::array({{{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}}}));
  ZR_APOWIZ_jump_to_step(&jump);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(testutil::messages(),
            std::vector<testutil::Message>(
                {{"Can Not Jump to Specified Step", {"Error occurred while jumping to selected step."}}}));
  // The refusal opens no step and starts no run.
  EXPECT_TRUE(shownSteps().empty());
  EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
}

TEST_F(ApoWizard, NextWalksTheTreeForTheDefaultStandardAndCancelLeavesThePartAsItWas) {
  const host::Model before = host::session().model;
  // With standard 0 and eye method 0 by default, Next goes from the eye step to the eyellipse
  // step, and Back returns to the same eye step.
  play(json::array({step("WelcomeStep"), step("Standard Step"), step("Eye Definition Step"),
                    step("Eyellipse Feature Selection Step", "back"), step("Eye Definition Step"),
                    step("Eyellipse Feature Selection Step", "cancel")}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Standard Step", "Eye Definition Step",
                                                    "Eyellipse Feature Selection Step", "Eye Definition Step",
                                                    "Eyellipse Feature Selection Step"}));
  // After the cancel, the model compares equal to the copy taken before the run, and no undo mark
  // is left.
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
}

TEST_F(ApoWizard, TheChosenStandardPicksTheEyeStepAndItsMethodWhereNextGoes) {
  // With a picked pivot point as the customer's eye method, only SAE class
  // B (always the closest eyellipse point) goes on to the eyellipse; the
  // others pick their P point (the dialog's pick hands over to the point
  // dialog, and the step comes back with Next available).
  struct Case {
    const char* standard;
    bool picks;
    const char* afterEye;
  };
  const Case cases[] = {{"SAE - Class A Vehicle", true, "Obstruction Geometry Step"},
                        {"SAE - Class B Vehicle", false, "Eyellipse Feature Selection Step"},
                        {"EEC/ECE", true, "Obstruction Geometry Step"},
                        {"GB - Chinese Standard", true, "Obstruction Geometry Step"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    start(PART_UNITS_MM);
    // Eye method 1 is the picked pivot point, which class B's eye step does not offer.
    host::session().customerDefaults["ZR_APO_EYE_METHOD"] = "1";
    json answers = json::array(
        {step("WelcomeStep"), {{"dialog", "Standard Step"}, {"set", {{"Standards", c.standard}}}, {"do", "next"}}});
    std::vector<std::string> shown = {"WelcomeStep", "Standard Step", "Eye Definition Step"};
    if (c.picks) {
      // The pick answer hands over to the point dialog, and the second answer gives it the point.
      // The eye step is then shown once more.
      answers.push_back({{"dialog", "Eye Definition Step"}, {"pick", {1500.0, -370.0, 1100.0}}});
      answers.push_back({{"point", {1500.0, -370.0, 1100.0}}});
      shown.push_back("Eye Definition Step");
    }
    answers.push_back(step("Eye Definition Step"));
    answers.push_back(step(c.afterEye, "cancel"));
    play(answers);
    shown.push_back(c.afterEye);
    EXPECT_EQ(shownSteps(), shown);
  }
}

}  // namespace apowiz_navigation_test
