// The 2D manikin wizard's classes register under their names, numbers,
// parents, schema and older names, the application with its attribute rows
// in table order (the stored format of the wizard's objects); and the tree
// the builder makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "tests/registration_table.h"
#include "host/part.h"
#include "occupant_checks/zr_2dmwiz_app.h"

namespace manikin_registration_test {

using namespace Corvane;

// Each row gives a class, its parent, its number and its attribute count. Only the application
// class has attributes; the six groups and eight steps have none. Classes are looked up under the
// wizard's schema name.
TEST(ManikinRegistration, EveryClassRegistersUnderItsNamesNumberAndSchema) {
  struct Row {
    const char* name;
    const char* parent;
    unsigned int number;
    int attributes;
  };
  const Row rows[] = {
      {"Corvane::ZR_2DMWIZ_app", "Corvane::ZR_WIZ_app", 0x8000000b, 11},
      {"Corvane::ZR_2DMWIZ_wel_group", "Corvane::ZR_WIZ_step_group", 0x8000000c, 0},
      {"Corvane::ZR_2DMWIZ_perc_group", "Corvane::ZR_WIZ_step_group", 0x8000000d, 0},
      {"Corvane::ZR_2DMWIZ_posture_group", "Corvane::ZR_WIZ_step_group", 0x8000000e, 0},
      {"Corvane::ZR_2DMWIZ_output_group", "Corvane::ZR_WIZ_step_group", 0x8000000f, 0},
      {"Corvane::ZR_2DMWIZ_chk_group", "Corvane::ZR_WIZ_step_group", 0x80000010, 0},
      {"Corvane::ZR_2DMWIZ_report_group", "Corvane::ZR_WIZ_step_group", 0x80000011, 0},
      {"Corvane::ZR_2DMWIZ_welcome_step", "Corvane::ZR_WIZ_design_step", 0x80000012, 0},
      {"Corvane::ZR_2DMWIZ_perc_step", "Corvane::ZR_WIZ_design_step", 0x80000013, 0},
      {"Corvane::ZR_2DMWIZ_pos_defpos_step", "Corvane::ZR_WIZ_design_step", 0x80000014, 0},
      {"Corvane::ZR_2DMWIZ_pos_ahp_step", "Corvane::ZR_WIZ_design_step", 0x80000015, 0},
      {"Corvane::ZR_2DMWIZ_pos_sw_step", "Corvane::ZR_WIZ_design_step", 0x80000016, 0},
      {"Corvane::ZR_2DMWIZ_output_step", "Corvane::ZR_WIZ_design_step", 0x80000017, 0},
      {"Corvane::ZR_2DMWIZ_chk_triang_step", "Corvane::ZR_WIZ_design_step", 0x80000018, 0},
      {"Corvane::ZR_2DMWIZ_rept_pos_step", "Corvane::ZR_WIZ_design_step", 0x80000019, 0},
  };
  for (const Row& c : rows) {
    SCOPED_TRACE(c.name);
    const OM::ClassRegistrant* r = testutil::expectClassRegistered("Corvane::ZR_2DMWIZ", c.name, c.parent, c.number);
    // The lookup gives null for a class that is not registered, so the attribute count is read
    // only from a found class.
    if (r) {
      EXPECT_EQ(r->numAttributes, c.attributes);
    }
  }
}

TEST(ManikinRegistration, TheApplicationsAttributesStandInTableOrder) {
  struct Row {
    const char* name;
    unsigned int number;
    int type;
    unsigned int flags;
    unsigned int elements;
  };
  // DimStr and UsrPara are registered as runtime arrays with this element value; every other
  // attribute has 0 elements.
  const unsigned int kRuntime = OM::kRuntimeArray;
  // Row i is compared with attribute i, so the attributes must stand in exactly this order, with
  // their numbers running on one by one.
  const Row rows[] = {
      {"RuleName", 0x80000000, 13, 0x201, 0},     {"TypeOption", 0x80000001, 3, 0x1, 0},
      {"StandardOption", 0x80000002, 3, 0x1, 0},  {"PercOption", 0x80000003, 3, 0x1, 0},
      {"ClassOption", 0x80000004, 3, 0x1, 0},     {"PosOption", 0x80000005, 0, 0x1, 0},
      {"ReportOption", 0x80000006, 0, 0x1, 0},    {"DimStr", 0x80000007, 13, 0x201, kRuntime},
      {"UsrFile", 0x80000008, 13, 0x201, 0},      {"UsrPerc", 0x80000009, 13, 0x201, 0},
      {"UsrPara", 0x8000000a, 6, 0x201, kRuntime},
  };
  const OM::ClassRegistrant* r = host::findClass("Corvane::ZR_2DMWIZ_app");
  ASSERT_NE(r, nullptr);
  // This count guards the loop below, which reads attributes 0 to 10.
  ASSERT_EQ(r->numAttributes, 11);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(rows[i].name);
    const OM::ClassAttributeStruct& a = r->attributes[i];
    EXPECT_STREQ(a.name, rows[i].name);
    EXPECT_EQ(a.number, rows[i].number);
    EXPECT_EQ(a.type, rows[i].type);
    EXPECT_EQ(a.flags, rows[i].flags);
    EXPECT_EQ(a.elements, rows[i].elements);
    // Registration must also have set each attribute's id.
    EXPECT_TRUE(a.attributeId->isSet());
  }
}

// Both builder modes give the same tree, and only the title changes in edit mode. Eight steps fill
// six groups: group 2 holds the three posture steps and every other group holds one step.
TEST(ManikinRegistration, TheBuilderMakesSixGroupsOfEightSteps) {
  // A fresh session with an mm part gives the builder a part to work in. The session is reset
  // again at the end so that later tests start clean.
  host::resetSession();
  host::newPart("manikin", PART_UNITS_MM);
  struct Row {
    int group;
    const char* groupLabel;
    const char* banner;
    const char* step;
    const char* intro;
  };
  const Row rows[] = {
      {0, "Welcome", "manikin_bc", "Welcome", "Welcome to the 2D Manikin of Zarvan."},
      {1, "Type & Percentile", "manikin_percent_bc", "Type and Percentile",
       "This step allows you to choose manikin type and percentile."},
      {2, "Posture Definition", "geometry_manikin_bc", "Posture Definition",
       "This step allows you to define parameters for manikin posture."},
      {2, "Posture Definition", "geometry_manikin_bc", "Posture Definition",
       "This step allows you to define parameters for manikin posture(continued)."},
      {2, "Posture Definition", "geometry_manikin_bc", "Posture Definition Continue",
       "This step allows you to define parameters for manikin posture(continued)."},
      {3, "Output", "display_output_bc", "Analysis Options", "This step allows you to define analysis options."},
      {4, "Check", "manikin_check_bc", "Driving Posture Check",
       "This step shows the checker report for triangular method."},
      {5, "Report", "sw_step_report", "Joint Angles Report", "This step shows the report for each joint angle."},
  };
  for (int mode : {0, 1}) {
    ZR_2DMWIZ_app* app = ZR_2DMWIZ_build_wizard(mode);
    EXPECT_STREQ(app->askTitle(), mode ? "Edit 2D Manikin" : "2D Manikin");
    EXPECT_STREQ(app->askLabel(), "2D Manikin");
    EXPECT_STREQ(app->askSmallBitmap(), "manikin");
    EXPECT_STREQ(app->askBannerBitmap(), "wizard_manikin");
    ASSERT_EQ(app->askNumGroups(), 6);
    ASSERT_EQ(app->askTotalNumSteps(), 8);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      WIZARD_step* step = app->getStepAtTotalIndex(i);
      // The step's group must be the very object stored at the row's group index, not only a group
      // with the same label.
      EXPECT_EQ(step->askGroup(), app->getGroupAtIndex(rows[i].group));
      EXPECT_STREQ(step->askGroup()->askLabel(), rows[i].groupLabel);
      EXPECT_STREQ(step->askGroup()->askBannerIcon(), rows[i].banner);
      EXPECT_FALSE(step->askGroup()->askFlag());
      EXPECT_STREQ(step->askLabel(), rows[i].step);
      EXPECT_STREQ(step->askBitmap(), "manikin");
      // Setting 0 is 1 only for the first step. Settings 1 and 2 are the same for every step.
      EXPECT_EQ(step->askSetting(0), i == 0 ? 1 : 0);
      EXPECT_EQ(step->askSetting(1), 1);
      EXPECT_EQ(step->askSetting(2), 2);
      EXPECT_TRUE(step->askFlag());
      const char** lines = nullptr;
      int count = 0;
      // The intro comes back as an array of two lines, the second of them empty.
      step->askIntro(&lines, &count);
      ASSERT_EQ(count, 2);
      EXPECT_STREQ(lines[0], rows[i].intro);
      EXPECT_STREQ(lines[1], "");
    }
  }
  host::resetSession();
}

}  // namespace manikin_registration_test
