// The mirror certification wizard's navigator: the location-and-standard
// group's "Edit" action takes a run back to its page; a jump without a
// running wizard, or without a step to go to, is refused with a message;
// a group's children are the step expressions that exist, never an entry
// for a step not done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_jump_test {

using namespace mctest;
using namespace Corvane;

TEST_F(McWizard, TheLocationAndStandardGroupsEditActionShowsItsPageAgainInARun) {
  run(json::array({step("Welcome"), locstan("Driver Side", kUsa),
                   {{"dialog", "Eyellipse"}, {"navigator", {{"node", "Location & Standard"}, {"action", "Edit"}}}},
                   step("Location & Standard", "cancel")}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard", "Eyellipse", "Location & Standard"}));
  EXPECT_TRUE(expressions("mirror_certification1").empty());
}

TEST_F(McWizard, TheLocationAndStandardGroupOffersOneEditActionToItsStep) {
  build();
  ZR_MCWIZ_lsd_group* group = app->askLocstanGroup();
  ASSERT_EQ(group->askNumMb3Actions(), 1);
  WIZ_wiznav_3mb_action_s* action = group->askMb3Actions();
  EXPECT_STREQ(action[0].label, "Edit");
  EXPECT_EQ(action[0].type, 1);
  EXPECT_EQ(action[0].callback, ZR_MCWIZ_jump_to_step_cb);
  const auto* jump = static_cast<const ZR_MCWIZ_jump_s*>(action[0].client);
  EXPECT_EQ(jump->group, ZR_MCWIZ_LOCSTAN_GROUP);
  EXPECT_EQ(jump->step, 0);
  freeAction(action);
}

TEST_F(McWizard, AJumpWithoutARunningWizardOrWithoutAStepIsRefused) {
  ASSERT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
  const ZR_MCWIZ_jump_s jump = {ZR_MCWIZ_MIRROR_GROUP, 1};
  for (void* data : {const_cast<void*>(static_cast<const void*>(&jump)), static_cast<void*>(nullptr)}) {
    SCOPED_TRACE(data ? "no wizard" : "no step");
    host::session().transcript.clear();
    host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
    ZR_MCWIZ_jump_to_step_cb(data);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(testutil::messages(),
              std::vector<testutil::Message>(
                  {{"Can Not Jump to Specified Step", {"Error occurred while jumping to selected step."}}}));
    EXPECT_TRUE(shownSteps().empty());
  }
}

TEST_F(McWizard, AGroupsChildrenAreTheStepExpressionsThatExistWithTheirSteps) {
  build();
  const int mirror[] = {ZR_MCWIZ_EXP_MIRRORSHEET, ZR_MCWIZ_EXP_PIVOT, ZR_MCWIZ_EXP_PRIME, ZR_MCWIZ_EXP_DRIVERM,
                        ZR_MCWIZ_EXP_BEZEL};
  struct Case {
    std::vector<int> made;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {{}, {}},
      {{ZR_MCWIZ_EXP_MIRRORSHEET, ZR_MCWIZ_EXP_PIVOT}, {0, 1}},
      // A step in the middle not done: the children after it keep their steps.
      {{ZR_MCWIZ_EXP_BEZEL}, {0, 1, 4}},
  };
  for (const Case& c : cases) {
    for (int e : c.made) ZR_MCWIZ_create_step_exp(app, e);
    int count = -1;
    tag_t* objects = nullptr;
    int* steps = nullptr;
    ZR_MCWIZ_step_exp_children(app, mirror, 5, &count, &objects, &steps);
    ASSERT_EQ(count, static_cast<int>(c.steps.size()));
    EXPECT_EQ(objects == nullptr, count == 0);
    for (int i = 0; i < count; ++i) {
      EXPECT_NE(objects[i], NULL_TAG);
      EXPECT_EQ(steps[i], c.steps[static_cast<std::size_t>(i)]);
      int group = -1, step = -1;
      ZR_MCWIZ_step_exp_step(mirror[steps[i]], &group, &step);
      EXPECT_EQ(group, ZR_MCWIZ_MIRROR_GROUP);
    }
    SM_free(objects);
    SM_free(steps);
  }
}

}  // namespace mcwiz_jump_test
