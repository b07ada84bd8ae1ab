// The mirror certification wizard's tree: eight groups of twenty-three
// steps with their classes, titles, pictures and introductions, every step
// not done, in both modes.
#include <gtest/gtest.h>

#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_tree_test {

using namespace mctest;
using namespace Corvane;

// Builds the create-mode application and checks it top-down: the application's own texts and
// pictures, then each group against `groups` by index, then each step against `steps` in wizard
// order, then the step count of each group and the rule name. A second build in mode 1 checks only
// the edit title.
TEST_F(McWizard, TheTreeHoldsEightGroupsOfTwentyThreeStepsWithTheirClassesTitlesAndPictures) {
  struct Group {
    int classId;
    const char* label;
    const char* small;
    const char* banner;
  };
  // Entry `g` must describe the application's group at index `g`. Groups 2 and 3 share the label
  // "Driver Position", so only their class ids and pictures tell them apart here.
  const Group groups[] = {
      {ZR_MCWIZ_wel_groupClassId, "Welcome", "mirror_sc.bmp", "mirror_bc.bmp"},
      {ZR_MCWIZ_lsd_groupClassId, "Location & Standard", "mirror_locate_standard_sc.bmp",
       "mirror_locate_standard_bc.bmp"},
      {ZR_MCWIZ_elp_groupClassId, "Driver Position", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
      {ZR_MCWIZ_sgrp_groupClassId, "Driver Position", "mirror_sgrp_sc.bmp", "mirror_sgrp_bc.bmp"},
      {ZR_MCWIZ_mpd_groupClassId, "Mirror Parameter", "mirror_input_sc.bmp", "mirror_input_bc.bmp"},
      {ZR_MCWIZ_vpd_groupClassId, "Vehicle Parameter", "mirror_vehicle_para_sc.bmp", "mirror_vehicle_para_bc.bmp"},
      {ZR_MCWIZ_aod_groupClassId, "Analysis Options", "choose_options_sc.bmp", "choose_options_bc.bmp"},
      {ZR_MCWIZ_opt_groupClassId, "Output Options", "display_output_sc.bmp", "display_output_bc.bmp"},
  };
  struct Step {
    int group;
    int classId;
    const char* label;
    const char* bitmap;
    const char* intro;
  };
  // Entries go in the wizard's step order. An entry's position inside its group comes from how
  // many entries of the same group precede it, so moving an entry within a group changes which
  // step it is compared with.
  const Step steps[] = {
      {0, ZR_MCWIZ_welcome_stepClassId, "Welcome", "mirror_sc.bmp", "Welcome to the Mirror Certification of Zarvan."},
      {1, ZR_MCWIZ_locstan_stepClassId, "Location & Standard", "mirror_locate_standard_sc.bmp",
       "This step allows you to choose a mirror location and a national standard."},
      {2, ZR_MCWIZ_eyellipse_stepClassId, "Eyellipse", "eyellipse_sc.bmp",
       "This step allows you to specify an eyellipse to define the driver position."},
      {2, ZR_MCWIZ_eyedist_stepClassId, "Eye Point Distance", "eyellipse_sc.bmp",
       "This step allows you to choose a method to calculate the eye point location based on the distance from the "
       "eyellipse to the mirror-pivot point."},
      {3, ZR_MCWIZ_hippoint_stepClassId, "Hip Point", "mirror_sgrp_sc.bmp",
       "This step allows you to select a hip point (SgRP) and indicate whether the head or eye rotation is allowed."},
      {4, ZR_MCWIZ_mirror_stepClassId, "Mirror Sheet", "mirror_sheet_sc.bmp",
       "This step allows you to define a mirror sheet."},
      {4, ZR_MCWIZ_pivot_stepClassId, "Pivot Point", "mirror_pivot_sc.bmp",
       "This step allows you to define a pivot point for the rearview mirror."},
      {4, ZR_MCWIZ_prime_stepClassId, "Prime Point", "mirror_prime_sc",
       "This step allows you to define a prime point for the rearview mirror."},
      {4, ZR_MCWIZ_driverm_stepClassId, "Driver Mirror", "mirror_sheet_sc.bmp",
       "This step allows you to compare the area of the passenger side mirror with the driver side mirror."},
      {4, ZR_MCWIZ_bezel_stepClassId, "Bezel Curves", "mirror_bezel_sc.bmp",
       "This step is optional and it allows you to define bezel curves for the outside mirror."},
      {5, ZR_MCWIZ_groundwide_stepClassId, "Ground Wide Point", "mirror_groundwide_sc.bmp",
       "This step allows you to define a ground wide point."},
      {5, ZR_MCWIZ_wheelp_stepClassId, "Wheel Protrusion Point", "mirror_wheel_sc.bmp",
       "This step allows you to define a wheel protrusion point."},
      {5, ZR_MCWIZ_groundp_stepClassId, "Ground Point", "mirror_ground_sc.bmp",
       "This step allows you to define a ground point."},
      {5, ZR_MCWIZ_backlite_stepClassId, "Backlite Sheet", "mirror_backlite_sc.bmp",
       "This step allows you to define a backlite sheet."},
      {6, ZR_MCWIZ_condev_stepClassId, "Convex & Deviate from Standard", "mirror_condev_sc.bmp",
       "This step allows you to identify the mirror construction type and the convex radius. Normally, the target "
       "distance and the width take the default values from the standard. However, you may enter non-standard input "
       "for their values."},
      {6, ZR_MCWIZ_loading_stepClassId, "Vehicle Loading", "mirror_loading_sc.bmp",
       "This step allows you to define the optional vehicle loading parameters."},
      {6, ZR_MCWIZ_designref_stepClassId, "Design Reference Point", "mirror_loading_sc.bmp",
       "This step allows you to define a design reference point."},
      {6, ZR_MCWIZ_frontload_stepClassId, "Front Load Point", "mirror_loading_sc.bmp",
       "This step allows you to define a front loading point."},
      {6, ZR_MCWIZ_rearload_stepClassId, "Rear Load Point", "mirror_loading_sc.bmp",
       "This step allows you to define a rearloading point."},
      {6, ZR_MCWIZ_emrestrict_stepClassId, "Eye-Mirror Restrictions", "mirror_outer_restrict1_sc.bmp",
       "This step is optional and it allows you to identify objects that may restrict vision from the eye to the "
       "mirror."},
      {6, ZR_MCWIZ_mtrestrict_stepClassId, "Mirror-Target Restrictions", "mirror_outer_restrict2_sc.bmp",
       "This step is optional and it allows you to identify objects that may restrict vision between the mirror and "
       "the target."},
      {7, ZR_MCWIZ_output_stepClassId, "Output Options", "display_output_sc.bmp",
       "This step allows you to assign color to the output geometry. You may also enter comments that are saved "
       "permanently with the analysis."},
      {7, ZR_MCWIZ_report_stepClassId, "Report", "report_sc.bmp", "This step allows you to view validation report."},
  };
  // Mode 0 is create mode. The fixture holds the result in `app`, and TearDown deletes whatever
  // `app` holds at the end.
  build();
  EXPECT_STREQ(app->askTitle(), "Mirror Certification");
  EXPECT_STREQ(app->askLabel(), "Mirror Certification");
  EXPECT_STREQ(app->askSmallBitmap(), "mirror_sc.bmp");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_mirror.bmp");
  // ASSERT stops the test here if the count differs, so the loop below never reads past the eight
  // entries of `groups`.
  ASSERT_EQ(app->askNumGroups(), ZR_MCWIZ_GROUP_COUNT);
  for (int g = 0; g < ZR_MCWIZ_GROUP_COUNT; ++g) {
    SCOPED_TRACE(g);
    WIZARD_step_group* group = app->getGroupAtIndex(g);
    EXPECT_EQ(group->askClassId(), groups[g].classId);
    EXPECT_STREQ(group->askLabel(), groups[g].label);
    EXPECT_STREQ(group->askIcon(), groups[g].small);
    EXPECT_STREQ(group->askBannerIcon(), groups[g].banner);
    // A freshly built group carries no flag.
    EXPECT_FALSE(group->askFlag());
  }
  // 23 is the sum of the group sizes in `steps`: 1 + 1 + 2 + 1 + 5 + 4 + 7 + 2.
  ASSERT_EQ(app->askTotalNumSteps(), 23);
  // One counter per group. While the loop runs it gives the next index inside that group;
  // afterwards it holds that group's step total.
  int inGroup[ZR_MCWIZ_GROUP_COUNT] = {};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    // The post-increment walks each group from index 0. In group 4, for example, Mirror Sheet
    // reads index 0, Pivot Point 1 and Bezel Curves 4. The cast gives access to the bitmap and
    // intro queries.
    auto* step = static_cast<ZR_WIZ_design_step*>(app->getGroupAtIndex(s.group)->getStepAtIndex(inGroup[s.group]++));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->askClassId(), s.classId);
    EXPECT_STREQ(step->askLabel(), s.label);
    EXPECT_STREQ(step->askBitmap(), s.bitmap);
    const char** intro = nullptr;
    int count = 0;
    step->askIntro(&intro, &count);
    // Every step has a two-line introduction, and the second line is empty.
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(intro[0], s.intro);
    EXPECT_STREQ(intro[1], "");
    // The welcome step starts the wizard: the first of the host's values.
    EXPECT_EQ(step->askSetting(0), s.group == 0 ? 1 : 0);
    // Nothing has been done on a fresh build, so both result and status are false on every step.
    EXPECT_FALSE(step->askResult());
    EXPECT_FALSE(step->askStatus());
  }
  // The total of 23 was checked above; this checks how those steps are spread over the groups, so
  // that no group holds a step missing from `steps`.
  for (int g = 0; g < ZR_MCWIZ_GROUP_COUNT; ++g) EXPECT_EQ(app->getGroupAtIndex(g)->askNumSteps(), inGroup[g]);
  // The rule name is written into a caller-owned buffer of ZR_MCWIZ_TEXT_SIZE characters.
  char rule[ZR_MCWIZ_TEXT_SIZE];
  app->askRuleName(rule);
  EXPECT_STREQ(rule, "mirror_certification1");
  // `app` is reassigned on the next line and TearDown deletes only the last object it holds, so
  // the create-mode application has to be deleted here.
  OM_delete_object(app);
  // Built directly, without loading edit values.
  app = ZR_MCWIZ_build_wizard(1);
  EXPECT_STREQ(app->askTitle(), "Edit Mirror Certification");
}

}  // namespace mcwiz_tree_test
