// The eyellipse wizard's 22 classes register under their names, numbers,
// parents and older names, with their attribute rows in table order: the
// stored format of the wizard's objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "host/internal/om.h"
#include "host/om.h"
#include "tests/registration_table.h"

namespace elwiz_registration_test {

// One row per class: its qualified name, its parent class, its class number and how many
// attributes it stores. The numbers run without gaps from 0x80000049 to 0x8000005e, which makes 22
// rows. The groups derive from ZR_WIZ_step_group, the steps from ZR_WIZ_design_step and the app
// from ZR_WIZ_app. A count of 0 marks a class that stores nothing, such as the non-associate step
// at 0x80000051. Each count must equal that class's rows in kAttributes below; for example,
// option_group has 15 and clearance_two_step has 6.
const testutil::SchemaClass kClasses[] = {
    {"Corvane::ZR_ELWIZ_app", "Corvane::ZR_WIZ_app", 0x80000049, 2},
    {"Corvane::ZR_ELWIZ_wel_group", "Corvane::ZR_WIZ_step_group", 0x8000004a, 4},
    {"Corvane::ZR_ELWIZ_sd_group", "Corvane::ZR_WIZ_step_group", 0x8000004b, 3},
    {"Corvane::ZR_ELWIZ_para_class_group", "Corvane::ZR_WIZ_step_group", 0x8000004c, 3},
    {"Corvane::ZR_ELWIZ_para_group", "Corvane::ZR_WIZ_step_group", 0x8000004d, 0},
    {"Corvane::ZR_ELWIZ_option_group", "Corvane::ZR_WIZ_step_group", 0x8000004e, 15},
    {"Corvane::ZR_ELWIZ_display_group", "Corvane::ZR_WIZ_step_group", 0x8000004f, 3},
    {"Corvane::ZR_ELWIZ_welcome_step", "Corvane::ZR_WIZ_design_step", 0x80000050, 0},
    {"Corvane::ZR_ELWIZ_non_associate_step", "Corvane::ZR_WIZ_design_step", 0x80000051, 0},
    {"Corvane::ZR_ELWIZ_standard_step", "Corvane::ZR_WIZ_design_step", 0x80000052, 0},
    {"Corvane::ZR_ELWIZ_para_class_step", "Corvane::ZR_WIZ_design_step", 0x80000053, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "Corvane::ZR_WIZ_design_step", 0x80000054, 7},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "Corvane::ZR_WIZ_design_step", 0x80000055, 7},
    {"Corvane::ZR_ELWIZ_para_class_b2_step", "Corvane::ZR_WIZ_design_step", 0x80000056, 3},
    {"Corvane::ZR_ELWIZ_para_2002_step", "Corvane::ZR_WIZ_design_step", 0x80000057, 4},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "Corvane::ZR_WIZ_design_step", 0x80000058, 12},
    {"Corvane::ZR_ELWIZ_para_2002_fs_step", "Corvane::ZR_WIZ_design_step", 0x80000059, 4},
    {"Corvane::ZR_ELWIZ_option_step", "Corvane::ZR_WIZ_design_step", 0x8000005a, 0},
    {"Corvane::ZR_ELWIZ_clearance_step", "Corvane::ZR_WIZ_design_step", 0x8000005b, 0},
    {"Corvane::ZR_ELWIZ_clearance_two_step", "Corvane::ZR_WIZ_design_step", 0x8000005c, 6},
    {"Corvane::ZR_ELWIZ_display_step", "Corvane::ZR_WIZ_design_step", 0x8000005d, 0},
    {"Corvane::ZR_ELWIZ_headp_display_step", "Corvane::ZR_WIZ_design_step", 0x8000005e, 0},
};

// In table order within each class.
const testutil::AttributeRow kAttributes[] = {
    {"Corvane::ZR_ELWIZ_app", "name", 0x80000000, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_app", "rule_name", 0x80000001, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_clearance_two_step", "H41Point", 0x80000043, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_clearance_two_step", "L38Point", 0x80000044, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_clearance_two_step", "L39Point", 0x80000045, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_clearance_two_step", "SnapH41", 0x80000046, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_clearance_two_step", "SnapL38", 0x80000047, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_clearance_two_step", "SnapL39", 0x80000048, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_display_group", "DisplayOutput_OnOff", 0x8000001b, 3, 0x201, Corvane::OM::kRuntimeArray},
    {"Corvane::ZR_ELWIZ_display_group", "DisplayOutput_Layer", 0x8000001c, 3, 0x201, Corvane::OM::kRuntimeArray},
    {"Corvane::ZR_ELWIZ_display_group", "DisplayOutput_Color", 0x8000001d, 3, 0x201, Corvane::OM::kRuntimeArray},
    {"Corvane::ZR_ELWIZ_option_group", "Shoulder_Room_W3", 0x8000000d, 6, 0x1, 0},
    {"Corvane::ZR_ELWIZ_option_group", "Steering_Wheel_Center_Y_W7", 0x8000000e, 6, 0x1, 0},
    {"Corvane::ZR_ELWIZ_option_group", "Angle", 0x80000011, 6, 0x1, 0},
    {"Corvane::ZR_ELWIZ_option_group", "Distance", 0x80000012, 6, 0x1, 0},
    {"Corvane::ZR_ELWIZ_option_group", "Clearance_Value", 0x80000014, 6, 0x1, 4},
    {"Corvane::ZR_ELWIZ_option_group", "ClearanceH41_Point", 0x80000017, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_option_group", "ClearanceL38_Point", 0x80000018, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_option_group", "ClearanceL39_Point", 0x80000019, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_option_group", "ClearanceTwo_Value", 0x8000001a, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_option_group", "Movement_Direction", 0x80000010, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_option_group", "ClearanceTwo_Position", 0x80000016, 3, 0x1, 3},
    {"Corvane::ZR_ELWIZ_option_group", "Lean_OnOff", 0x8000000c, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_option_group", "Head_Movement_OnOff", 0x8000000f, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_option_group", "Clearance_Onoff", 0x80000013, 0, 0x1, 4},
    {"Corvane::ZR_ELWIZ_option_group", "ClearanceTwo_Onoff", 0x80000015, 0, 0x1, 3},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "tempprp", 0x8000003b, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "tempsgrp", 0x8000003c, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "tempahp", 0x8000003d, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "tempswc", 0x8000003e, 6, 0x1, 3},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "L1", 0x80000033, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "L31", 0x80000034, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "W20", 0x80000035, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "H8", 0x80000036, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "H30", 0x80000037, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "L6", 0x80000038, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "Transmission_Type", 0x80000039, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_2002_as_step", "Left_Side", 0x8000003a, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_2002_fs_step", "L31", 0x8000003f, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_fs_step", "W20", 0x80000040, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_fs_step", "H70", 0x80000041, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_fs_step", "Left_Side", 0x80000042, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_2002_step", "L40", 0x80000031, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_2002_step", "TL23", 0x8000002f, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_2002_step", "TL23_EEC", 0x80000030, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_2002_step", "Seat_Position", 0x80000032, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "L31", 0x8000001e, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "W20", 0x8000001f, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "H70", 0x80000020, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "L40", 0x80000021, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "TL23", 0x80000022, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "TL23_EEC", 0x80000023, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_a_step", "Left_Side", 0x80000024, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "L31", 0x80000025, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "W20", 0x80000026, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "H70", 0x80000027, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "L40", 0x80000028, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "TL23", 0x80000029, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "TL23_EEC", 0x8000002a, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_b1_step", "Left_Side", 0x8000002b, 0, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_b2_step", "L8", 0x8000002c, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_b2_step", "H8", 0x8000002d, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_para_class_b2_step", "MF_Ratio", 0x8000002e, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_group", "Vehicle_Class", 0x80000009, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_group", "Eyellipse_Percentile", 0x8000000a, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_para_class_group", "Head_Percentile", 0x8000000b, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_sd_group", "Eyellipse_Name", 0x80000006, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_sd_group", "Eyellipse_Standard", 0x80000007, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_sd_group", "EyeHeadOptions", 0x80000008, 3, 0x1, 3},
    {"Corvane::ZR_ELWIZ_wel_group", "Feature_Name", 0x80000004, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_wel_group", "Instance_Name", 0x80000005, 13, 0x201, 0},
    {"Corvane::ZR_ELWIZ_wel_group", "CreateType", 0x80000003, 3, 0x1, 0},
    {"Corvane::ZR_ELWIZ_wel_group", "NonAssociate", 0x80000002, 0, 0x1, 0},
};

// Checks the whole class table against what is registered under the schema "Corvane::ZR_ELWIZ".
// That is the same schema name the non-associate test reads back as schemaName for one of these
// classes.
TEST(ElwizRegistration, EveryClassRegistersUnderItsNamesAndNumber) {
  // The schema name is passed with its "Corvane::" prefix; an unqualified form would not match the
  // registrants' schemaName.
  testutil::expectSchemaClasses("Corvane::ZR_ELWIZ", kClasses);
}

// Rows are compared in the order they stand in the table, not by attribute number. For example,
// option_group's Lean_OnOff (0x8000000c) comes after ClearanceTwo_Position (0x80000016), so
// sorting the rows by number would break this test. The classes follow one another in name order,
// with each class's rows kept together.
TEST(ElwizRegistration, AttributeRowsStandInTableOrderWithTheirNumbersTypesAndCounts) {
  // The last field of each row is the element count. It is 0 for a single value, a fixed size such
  // as 3 or 4, or kRuntimeArray for display_group's three DisplayOutput rows.
  testutil::expectAttributeRows(kAttributes);
}

// The rows carry 73 attribute numbers, 0x80000000 through 0x80000048, and none appears twice.
// Adding an attribute means taking 0x80000049 and raising the bound passed here.
TEST(ElwizRegistration, AttributeNumbersRunOverTheWholeSchema) {
  // 0x49 is 73, the sum of the per-class counts in kClasses: 2+4+3+3+0+15+3+7+7+3+4+12+4+6.
  testutil::expectAttributeNumbersCover(kAttributes, 0x49);
}

}  // namespace elwiz_registration_test
