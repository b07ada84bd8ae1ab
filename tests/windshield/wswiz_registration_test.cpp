// The windshield vision zone wizard's 22 classes register at load in class
// number order under their names, numbers, parents and older names, with
// their attribute rows in table order: the stored form of the wizard's
// objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/om.h"
#include "tests/registration_table.h"
#include "windshield/zr_wswiz_classes.h"

namespace wswiz_registration_test {

// The parents that 21 of the 22 wizard classes share: seven groups derive from kGroup, twelve
// steps from kStep and the two eye steps from kEyeStep; only the application class names its
// parent inline.
constexpr const char* kGroup = "Corvane::ZR_WIZ_step_group";
constexpr const char* kStep = "Corvane::ZR_WIZ_design_step";
constexpr const char* kEyeStep = "Corvane::ZR_WIZ_eye_step";

// Rows are in class number order, 0x80000039 through 0x8000004E with no gap, which starts right
// after the last attribute number, 0x80000038. The last field equals the class's row count in
// kAttributes; for example, option_group has 21 rows there, and a group with 0 has none.
const testutil::SchemaClass kClasses[] = {
    {"Corvane::ZR_WSWIZ_app", "Corvane::ZR_WIZ_app", 0x80000039, 2},
    {"Corvane::ZR_WSWIZ_wel_group", kGroup, 0x8000003A, 0},
    {"Corvane::ZR_WSWIZ_sd_group", kGroup, 0x8000003B, 1},
    {"Corvane::ZR_WSWIZ_para_group", kGroup, 0x8000003C, 0},
    {"Corvane::ZR_WSWIZ_ws_group", kGroup, 0x8000003D, 7},
    {"Corvane::ZR_WSWIZ_option_group", kGroup, 0x8000003E, 21},
    {"Corvane::ZR_WSWIZ_display_group", kGroup, 0x8000003F, 11},
    {"Corvane::ZR_WSWIZ_report_group", kGroup, 0x80000040, 0},
    {"Corvane::ZR_WSWIZ_welcome_step", kStep, 0x80000041, 0},
    {"Corvane::ZR_WSWIZ_standard_step", kStep, 0x80000042, 0},
    {"Corvane::ZR_WSWIZ_sae_vclass_step", kStep, 0x80000043, 1},
    {"Corvane::ZR_WSWIZ_fmvss_std_step", kStep, 0x80000044, 1},
    {"Corvane::ZR_WSWIZ_sae_eye_step", kEyeStep, 0x80000045, 0},
    {"Corvane::ZR_WSWIZ_ece_method_step", kStep, 0x80000046, 1},
    {"Corvane::ZR_WSWIZ_ece_para_step", kStep, 0x80000047, 5},
    {"Corvane::ZR_WSWIZ_ece_point_step", kStep, 0x80000048, 7},
    {"Corvane::ZR_WSWIZ_ece_feature_step", kEyeStep, 0x80000049, 0},
    {"Corvane::ZR_WSWIZ_windshield_step", kStep, 0x8000004A, 0},
    {"Corvane::ZR_WSWIZ_dark_band_step", kStep, 0x8000004B, 0},
    {"Corvane::ZR_WSWIZ_option_step", kStep, 0x8000004C, 0},
    {"Corvane::ZR_WSWIZ_display_step", kStep, 0x8000004D, 0},
    {"Corvane::ZR_WSWIZ_report_step", kStep, 0x8000004E, 0},
};

// Types: 0 logical, 3 integer, 6 real, 9 tag, 13 string.
constexpr int L = Corvane::OM::kLogical;
constexpr int I = Corvane::OM::kInteger;
constexpr int R = Corvane::OM::kReal;
constexpr int T = Corvane::OM::kTag;
constexpr int S = Corvane::OM::kString;
// Only Windshield_Objs and Dark_Band_Curves carry kList. They are also the only rows that pair the
// tag type with the flags 0x1000201; the single tags use 0x1000001.
constexpr unsigned int kList = Corvane::OM::kRuntimeArray;

// In table order within each class.
const testutil::AttributeRow kAttributes[] = {
    {"Corvane::ZR_WSWIZ_app", "rule_name", 0x80000000, S, 0x201, 0},
    {"Corvane::ZR_WSWIZ_app", "ReqSourceType", 0x80000001, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_sd_group", "Standard", 0x80000002, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ws_group", "Offset_Value", 0x80000009, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ws_group", "Windshield_Objs", 0x80000004, T, 0x1000201, kList},
    {"Corvane::ZR_WSWIZ_ws_group", "Dark_Band_Curves", 0x80000007, T, 0x1000201, kList},
    {"Corvane::ZR_WSWIZ_ws_group", "Windshield_Type", 0x80000003, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ws_group", "WindCollector", 0x80000005, T, 0x1000001, 0},
    {"Corvane::ZR_WSWIZ_ws_group", "BandCurves_Num", 0x80000006, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ws_group", "Dark_Band_Collector", 0x80000008, T, 0x1000001, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Precision", 0x8000000d, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Left_Arm_Length", 0x8000000e, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Right_Arm_Length", 0x8000000f, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Left_Blade_Length", 0x80000010, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Right_Blade_Length", 0x80000011, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Left_Park_Angle", 0x80000012, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Right_Park_Angle", 0x80000013, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Left_Wipe_Angle", 0x80000014, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Right_Wipe_Angle", 0x80000015, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Left_Blade_Angle", 0x80000016, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Right_Blade_Angle", 0x80000017, R, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Wiped_Area_Color", 0x8000000b, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Wiper_System_Type", 0x8000000c, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Left_Pivot_Point", 0x80000018, T, 0x1000001, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Right_Pivot_Point", 0x80000019, T, 0x1000001, 0},
    {"Corvane::ZR_WSWIZ_option_group", "left_point_status", 0x8000001a, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "right_point_status", 0x8000001b, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "Wiped_Area_OnOff", 0x8000000a, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "isSelectP1", 0x8000001c, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "isSelectP2", 0x8000001d, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_option_group", "m_isIllustration", 0x8000001e, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Area_A_Color", 0x80000020, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Area_B_Color", 0x80000022, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Area_C_Color", 0x80000024, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Curves_Flat_Color", 0x80000026, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Wiper_Area_Color", 0x80000027, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Offset_Boundary_Color", 0x80000028, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Area_A_OnOff", 0x8000001f, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Area_B_OnOff", 0x80000021, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Area_C_OnOff", 0x80000023, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Curves_Flat_OnOff", 0x80000025, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_display_group", "Click_Apply", 0x80000029, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_sae_vclass_step", "Vehicle_Type", 0x8000002a, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_fmvss_std_step", "Car_Width", 0x8000002b, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ece_method_step", "V_Point_Method", 0x8000002c, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ece_para_step", "L31", 0x8000002d, S, 0x201, 0},
    {"Corvane::ZR_WSWIZ_ece_para_step", "W20", 0x8000002e, S, 0x201, 0},
    {"Corvane::ZR_WSWIZ_ece_para_step", "H70", 0x8000002f, S, 0x201, 0},
    {"Corvane::ZR_WSWIZ_ece_para_step", "L40", 0x80000030, S, 0x201, 0},
    {"Corvane::ZR_WSWIZ_ece_para_step", "Left_Side", 0x80000031, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ece_point_step", "V1", 0x80000032, T, 0x1000001, 0},
    {"Corvane::ZR_WSWIZ_ece_point_step", "V2", 0x80000033, T, 0x1000001, 0},
    {"Corvane::ZR_WSWIZ_ece_point_step", "v1_status", 0x80000034, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ece_point_step", "v2_status", 0x80000035, I, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ece_point_step", "isSelectV1", 0x80000036, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ece_point_step", "isSelectV2", 0x80000037, L, 0x1, 0},
    {"Corvane::ZR_WSWIZ_ece_point_step", "Left_Side", 0x80000038, L, 0x1, 0},
};

// The test has two halves. The first checks each row against the schema. The second compares the
// order in which the host lists this schema's classes with the order of kClasses.
TEST(WswizRegistration, EveryClassRegistersInNumberOrderWithItsParentAndOlderNames) {
  testutil::expectSchemaClasses("Corvane::ZR_WSWIZ", kClasses);
  // The names are collected in the order host::registeredClasses() yields them. The comparison
  // below therefore fails on a missing or extra class as well as on two classes swapped.
  std::vector<std::string> order;
  // Registrants of other schemas are skipped, so only this wizard's classes are compared. The
  // std::string on the right makes the == compare by content.
  for (const Corvane::OM::ClassRegistrant* r : host::registeredClasses())
    if (r->schemaName == std::string("Corvane::ZR_WSWIZ")) order.push_back(r->name);
  // The expected order is kClasses' own row order, so a reordered table breaks this test too.
  std::vector<std::string> expected;
  for (const testutil::SchemaClass& c : kClasses) expected.push_back(c.name);
  // Comparing whole vectors reports both sequences on failure, so a misplaced class shows where it
  // landed.
  EXPECT_EQ(order, expected);
}

// Table order is not number order. The ws_group rows begin with 0x80000009, then 0x80000004 and
// 0x80000007, and option_group's logical attributes come last. A table sorted by number would not
// match this expectation.
TEST(WswizRegistration, AttributeRowsInTableOrder) { testutil::expectAttributeRows(kAttributes); }

// This check concerns the numbers alone. Between them, the rows must take each attribute number of
// the schema exactly once.
TEST(WswizRegistration, AttributeNumbersRunThroughTheSchemaOnce) {
  // 57 is the number of rows in kAttributes and the sum of kClasses' last fields:
  // 2+1+7+21+11+1+1+1+5+7 = 57. It is also the span 0x80000000 to 0x80000038, since 0x38 is 56.
  // Adding an attribute means raising this count, the owning class's count and the class numbers
  // that follow.
  testutil::expectAttributeNumbersCover(kAttributes, 57);
}

}  // namespace wswiz_registration_test
