// The windshield vision zone wizard's tree as the build makes it: the
// application's texts, the seven groups with their labels and bitmaps, the
// fourteen steps in their groups with labels, bitmaps, settings and
// introduction lines, every step starting not entered.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_tree_test {

using namespace wstest;

// One expected row per group, read by group index; small and banner are the names askIcon and
// askBannerIcon must return for that group.
struct GroupRow {
  const char* label;
  const char* small;
  const char* banner;
};

// One expected row per step in total step order; group is the index the step must report through
// askGroupNumber, and intro is the first of its two introduction lines.
struct StepRow {
  int group;
  const char* label;
  const char* bitmap;
  const char* intro;
};

// Seven rows, read by index g in the group loop, so their order must match the order in which the
// build creates the groups.
const GroupRow kGroups[] = {
    {"Welcome", "windshield_sc.bmp", "windshield_bc.bmp"},
    {"Standard & Vehicle Class", "standard_option_sc.bmp", "standard_option_bc.bmp"},
    {"Parameter", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
    {"Windshield", "windshield_windshield_sc.bmp", "windshield_windshield_bc.bmp"},
    {"Wiper System", "windshield_wipers_sc.bmp", "windshield_wipers_bc.bmp"},
    {"Output & Display", "display_output_sc.bmp", "display_output_bc.bmp"},
    {"Report", "report_sc.bmp", "sw_step_report.bmp"},
};

// Fourteen rows in total step order: Welcome, the standard step, seven parameter steps in group 2,
// two windshield steps in group 3, then one step each for wiper, output and report.
const StepRow kSteps[] = {
    {0, "Welcome", "windshield_sc.bmp", "Welcome to Windshield Vision Zones of Zarvan."},
    {1, "Standard & Vehicle Class", "standard_option_sc.bmp", "What standard would you like to apply?"},
    {2, "Detailed Vehicle Class", "windshield_sae_vclass_sc.bmp",
     "This step allows you to choose a vehicle classification."},
    {2, "Car Width", "windshield_sae_vclass_sc.bmp", "This step allows you to choose the car width."},
    {2, "Eyellipse", "eyellipse_sc.bmp", "The SAE standard requires selection of an eye ellipse."},
    {2, "V Points Method", "windshield_ece_method_sc.bmp", "This step allows you to select a method to define V points."},
    {2, "Calculate V Points", "windshield_ece_para_sc.bmp",
     "This step allows you to define V points using a hip point and back angle."},
    {2, "Select V Points", "windshield_ece_point_sc.bmp", "This step allows you to select existing V1 & V2 Points."},
    {2, "Select EEC Points Feature", "windshield_ece_point_sc.bmp",
     "This step allows you to select an existing EEC Vision Points feature."},
    {3, "Windshield", "windshield_windshield_sc.bmp", "This step allows you to define the windshield."},
    {3, "Dark Band", "windshield_windshield_sc.bmp",
     "This step allows you to define the optional shade band curves for the windshield and define the offset values "
     "for the offset curves. "},
    {4, "Wiper System", "windshield_wiper_sc.bmp", "This step allows you to select wiper system type and parameters."},
    {5, "Output & Display", "display_output_sc.bmp", "This step allows you to define the display and output options."},
    {6, "Report", "report_sc.bmp", "This step allows you to see the check report."},
};

// Builds the tree alone, without running any dialog, and compares it entry by entry against the
// tables above.
TEST_F(WsWizard, TheTreeHoldsItsGroupsAndStepsWithTheirTexts) {
  app = ZR_WSWIZ_build_wizard();
  EXPECT_STREQ(app->askTitle(), "Windshield Vision Zones");
  EXPECT_STREQ(app->askLabel(), "Windshield Vision Zones");
  EXPECT_STREQ(app->askSmallBitmap(), "windshield_sc.bmp");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_windshield.bmp");
  // ASSERT rather than EXPECT, so that the loop below never asks for a group index the tree lacks;
  // the step count below is asserted for the same reason.
  ASSERT_EQ(app->askNumGroups(), 7);
  for (int g = 0; g < 7; ++g) {
    SCOPED_TRACE(kGroups[g].label);
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
    EXPECT_STREQ(group->askLabel(), kGroups[g].label);
    EXPECT_STREQ(group->askIcon(), kGroups[g].small);
    EXPECT_STREQ(group->askBannerIcon(), kGroups[g].banner);
    // Each group reports its flag false, while each step below reports true.
    EXPECT_FALSE(group->askFlag());
  }
  ASSERT_EQ(app->askTotalNumSteps(), 14);
  for (int i = 0; i < 14; ++i) {
    const StepRow& row = kSteps[i];
    SCOPED_TRACE(row.label);
    // The cast is unchecked, so the test relies on every one of the fourteen steps being a design
    // step before it calls the design step accessors.
    auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(app->getStepAtTotalIndex(i));
    EXPECT_EQ(step->askGroup()->askGroupNumber(), row.group);
    EXPECT_STREQ(step->askLabel(), row.label);
    EXPECT_STREQ(step->askBitmap(), row.bitmap);
    // Setting 0 is 1 only on the first step (Welcome) and 0 on the other thirteen; settings 1 and
    // 2 read 1 and 2 on every step.
    EXPECT_EQ(step->askSetting(0), i == 0 ? 1 : 0);
    EXPECT_EQ(step->askSetting(1), 1);
    EXPECT_EQ(step->askSetting(2), 2);
    EXPECT_TRUE(step->askFlag());
    const char** lines = nullptr;
    int count = 0;
    step->askIntro(&lines, &count);
    // The count is asserted before lines[0] and lines[1] are read, so a step with fewer lines ends
    // this iteration instead of reading past the array.
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(lines[0], row.intro);
    EXPECT_STREQ(lines[1], "");
    // Not entered yet; the check result is the step base's, passed until a
    // check says otherwise.
    EXPECT_FALSE(step->askStatus());
    EXPECT_TRUE(step->askResult());
  }
  // The parameter group's steps stand at the numbers of their step
  // expressions, in the classes the navigation reads.
  EXPECT_NE(dynamic_cast<Corvane::ZR_WSWIZ_ece_method_step*>(
                app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP)->getStepAtIndex(ZR_WSWIZ_EXP_ECE_METHOD)),
            nullptr);
  // These lookups use the index inside the parameter group, not the total index used above, so
  // they tie the expression constants to the group's own order.
  EXPECT_NE(dynamic_cast<Corvane::ZR_WSWIZ_ece_feature_step*>(
                app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP)->getStepAtIndex(ZR_WSWIZ_EXP_ECE_FEATURE)),
            nullptr);
}

}  // namespace wswiz_tree_test
