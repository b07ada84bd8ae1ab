// The tire envelope wizard's 38 classes register at load in class number
// order under their names, numbers, parents and older names, with their
// attribute rows in member order; the step base registers as a base (its
// own flags, no size callback), and a part stored under the older class
// and schema names loads into the current classes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/internal/om.h"
#include "host/om.h"
#include "tests/registration_table.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace evtwiz_registration_test {

// The schema's qualified name. The order check keeps only registrants whose schemaName equals it,
// and the step base lists it first among its older schemas, ahead of the unqualified "ZR_EVTWIZ".
constexpr const char* kSchema = "Corvane::ZR_EVTWIZ";
constexpr const char* kGroup = "Corvane::ZR_EVTWIZ_step_group";
// The step base is the parent of every step class but has no row in kClasses. The order check
// splices it in by hand, and the base test checks its registrant on its own.
constexpr const char* kStep = "Corvane::ZR_EVTWIZ_design_step";
// The only class the two fileNewUi object-reference rows allow. The binding-record check expects
// it as the first entry of the allowed list at byte 96.
constexpr const char* kFileNew = "Corvane::Vestibel::FileNewUiType";
// Marks the runtime-array rows. In the binding-record cases, both rows carrying it (CleanTags,
// ClearanceZoneOffset) have an element count of -1 at byte 60, and the plain rows have 0.
constexpr unsigned int kList = Corvane::OM::kRuntimeArray;

// Every class but the step base, in class number order.
const testutil::SchemaClass kClasses[] = {
    {"Corvane::ZR_EVTWIZ_app", "Corvane::ZR_WIZ_app", 0x8000006c, 4},
    {"Corvane::ZR_EVTWIZ_step_group", "Corvane::WIZARD_step_group", 0x8000006d, 0},
    {"Corvane::ZR_EVTWIZ_wel_group", kGroup, 0x8000006e, 3},
    {"Corvane::ZR_EVTWIZ_study_group", kGroup, 0x8000006f, 1},
    {"Corvane::ZR_EVTWIZ_obj_group", kGroup, 0x80000070, 6},
    {"Corvane::ZR_EVTWIZ_motion_group", kGroup, 0x80000071, 12},
    {"Corvane::ZR_EVTWIZ_envelope_group", kGroup, 0x80000072, 0},
    {"Corvane::ZR_EVTWIZ_analysis_group", kGroup, 0x80000073, 3},
    {"Corvane::ZR_EVTWIZ_clearance_group", kGroup, 0x80000074, 2},
    {"Corvane::ZR_EVTWIZ_check_group", kGroup, 0x80000075, 1},
    {"Corvane::ZR_EVTWIZ_welcome_step", kStep, 0x80000077, 0},
    {"Corvane::ZR_EVTWIZ_comment_step", kStep, 0x80000078, 0},
    {"Corvane::ZR_EVTWIZ_part_step", kStep, 0x80000079, 3},
    {"Corvane::ZR_EVTWIZ_master_step", kStep, 0x8000007a, 2},
    {"Corvane::ZR_EVTWIZ_format_step", kStep, 0x8000007b, 0},
    {"Corvane::ZR_EVTWIZ_object_step", kStep, 0x8000007c, 1},
    {"Corvane::ZR_EVTWIZ_csys_step", kStep, 0x8000007d, 1},
    {"Corvane::ZR_EVTWIZ_profile_step", kStep, 0x8000007e, 4},
    {"Corvane::ZR_EVTWIZ_wheel_step", kStep, 0x8000007f, 3},
    {"Corvane::ZR_EVTWIZ_motion_step", kStep, 0x80000080, 0},
    {"Corvane::ZR_EVTWIZ_selection_step", kStep, 0x80000081, 4},
    {"Corvane::ZR_EVTWIZ_template_step", kStep, 0x80000082, 2},
    {"Corvane::ZR_EVTWIZ_option_step", kStep, 0x80000083, 2},
    {"Corvane::ZR_EVTWIZ_stabilizer_step", kStep, 0x80000084, 2},
    {"Corvane::ZR_EVTWIZ_spindle_step", kStep, 0x80000085, 2},
    {"Corvane::ZR_EVTWIZ_spinlines_step", kStep, 0x80000086, 5},
    {"Corvane::ZR_EVTWIZ_choose_step", kStep, 0x80000087, 4},
    {"Corvane::ZR_EVTWIZ_driver_step", kStep, 0x80000088, 24},
    {"Corvane::ZR_EVTWIZ_smooth_step", kStep, 0x80000089, 1},
    {"Corvane::ZR_EVTWIZ_angle_step", kStep, 0x8000008a, 2},
    {"Corvane::ZR_EVTWIZ_offset_step", kStep, 0x8000008b, 8},
    {"Corvane::ZR_EVTWIZ_tirebody_step", kStep, 0x8000008c, 2},
    {"Corvane::ZR_EVTWIZ_position_step", kStep, 0x8000008d, 0},
    {"Corvane::ZR_EVTWIZ_clearance_step", kStep, 0x8000008e, 1},
    {"Corvane::ZR_EVTWIZ_zone_step", kStep, 0x8000008f, 1},
    {"Corvane::ZR_EVTWIZ_check_step", kStep, 0x80000090, 0},
    {"Corvane::ZR_EVTWIZ_finish_step", kStep, 0x80000091, 1},
};

// Each class's rows in member order (types: 0 logical, 3 integer,
// 4 object reference, 6 real, 9 tag, 13 string, 15 raw pointer).
const testutil::AttributeRow kAttributes[] = {
    {"Corvane::ZR_EVTWIZ_app", "EnvelopeName", 0x80000001, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_app", "dialog_data", 0x80000002, 15, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_app", "CleanTags", 0x80000003, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_app", "Mode", 0x80000000, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_wel_group", "Comment", 0x80000004, 13, 0x201, kList},
    {"Corvane::ZR_EVTWIZ_wel_group", "MotionEnvelope", 0x80000005, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_wel_group", "ClearanceBrowser", 0x80000006, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_study_group", "PartOption", 0x80000007, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_obj_group", "WheelOffset", 0x80000009, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_obj_group", "TireObjs", 0x8000000b, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_obj_group", "ProfileCurves", 0x8000000c, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_obj_group", "Definition", 0x80000008, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_obj_group", "TireCSYS", 0x8000000a, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_obj_group", "OriginChoice", 0x8000000d, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "ScenarioName", 0x80000011, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "Spindles", 0x80000016, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_motion_group", "SpindlesHandle", 0x80000017, 13, 0x201, kList},
    {"Corvane::ZR_EVTWIZ_motion_group", "MotionFile", 0x80000019, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "MotionOption", 0x8000000e, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "TemplateType", 0x8000000f, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "MasterPartTag", 0x80000010, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "ScenarioTag", 0x80000012, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "TemplateDone", 0x80000013, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "ScenarioDone", 0x80000014, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "ScenarioSave", 0x80000015, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_motion_group", "MotionOptionChanged", 0x80000018, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_analysis_group", "AssemblyPartTag", 0x8000001a, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_analysis_group", "MovingCompInstTag", 0x8000001b, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_analysis_group", "NewTireBody", 0x8000001c, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_clearance_group", "SolidObjs", 0x8000001d, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_clearance_group", "CompObjs", 0x8000001e, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_check_group", "QuickCheck", 0x8000001f, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_design_step", "status", 0x80000020, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_part_step", "StudyPart", 0x80000021, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_part_step", "fileNewUi", 0x80000023, 4, 0x1, 0, kFileNew},
    {"Corvane::ZR_EVTWIZ_part_step", "StudyPartUnit", 0x80000022, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_master_step", "MasterPart", 0x80000024, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_master_step", "OldPart", 0x80000025, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_object_step", "ObjFilter", 0x80000026, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_csys_step", "IntPlane", 0x80000027, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_profile_step", "ProfilePart", 0x80000029, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_profile_step", "SketchName", 0x8000002b, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_profile_step", "ProfileOption", 0x80000028, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_profile_step", "SelIndex", 0x8000002a, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_wheel_step", "RimDiameter", 0x8000002d, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_wheel_step", "RimOption", 0x8000002c, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_wheel_step", "RimMirror", 0x8000002e, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_selection_step", "SpindleFile", 0x8000002f, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_selection_step", "ItemName", 0x80000031, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_selection_step", "SelIndex", 0x80000030, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_selection_step", "ExistingFileChanged", 0x80000032, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_template_step", "PageIndex", 0x80000033, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_template_step", "PointIndex", 0x80000034, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_option_step", "PointIndex", 0x80000035, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_option_step", "UseStabBar", 0x80000036, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_stabilizer_step", "CenterLineCurves", 0x80000037, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_stabilizer_step", "RightLineCurves", 0x80000038, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_spindle_step", "SpindleHandle", 0x8000003a, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_spindle_step", "Spindle", 0x80000039, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_spinlines_step", "SpindleDesignHandle", 0x8000003c, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_spinlines_step", "SpinLines", 0x8000003e, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_spinlines_step", "SpinLinesHandle", 0x8000003f, 13, 0x201, kList},
    {"Corvane::ZR_EVTWIZ_spinlines_step", "SpindleDesign", 0x8000003b, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_spinlines_step", "WheelEnd", 0x8000003d, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_choose_step", "SelName1", 0x80000042, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_choose_step", "SelName2", 0x80000043, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_choose_step", "SelIndex1", 0x80000040, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_choose_step", "SelIndex2", 0x80000041, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "SteeringUpper", 0x8000004b, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "SteeringLower", 0x8000004c, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "JouceUpper", 0x8000004e, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "JouceLower", 0x8000004f, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "LocPercent", 0x80000051, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "LocationA", 0x80000052, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "LocationB", 0x80000053, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "RollAngle", 0x80000056, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "Jounce", 0x80000057, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "Rebound", 0x80000058, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "SteeringJointName", 0x80000047, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "JouceJointName", 0x80000048, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "SketchHandle", 0x80000055, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "FLADrvJoints", 0x8000005a, 9, 0x1000201, kList},
    {"Corvane::ZR_EVTWIZ_driver_step", "DriveJointCount", 0x80000044, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "Joint1", 0x80000045, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "Joint2", 0x80000046, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "GraphNo", 0x80000049, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "SteeringNumSteps", 0x8000004d, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "JouceNumSteps", 0x80000050, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "Sketch", 0x80000054, 9, 0x1000001, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "ShkDrvSteps", 0x80000059, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "XtoY", 0x8000004a, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_driver_step", "SymCheck", 0x8000005b, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_smooth_step", "ConCavSensi", 0x8000005c, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_angle_step", "StartAngle", 0x8000005d, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_angle_step", "EndAngle", 0x8000005e, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "OffsetLeft", 0x8000005f, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "OffsetUp", 0x80000060, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "OffsetBottom", 0x80000061, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "OffsetRight", 0x80000062, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "OffsetInboard", 0x80000063, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "OffsetOutboard", 0x80000064, 6, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "EnvelopeOffset", 0x80000065, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_offset_step", "CustomerOffset", 0x80000066, 0, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_tirebody_step", "TireFilename", 0x80000067, 13, 0x201, 0},
    {"Corvane::ZR_EVTWIZ_tirebody_step", "fileNewUi", 0x80000068, 4, 0x1, 0, kFileNew},
    {"Corvane::ZR_EVTWIZ_clearance_step", "ClrObjFilter", 0x80000069, 3, 0x1, 0},
    {"Corvane::ZR_EVTWIZ_zone_step", "ClearanceZoneOffset", 0x8000006a, 6, 0x201, kList},
    {"Corvane::ZR_EVTWIZ_finish_step", "OutputListWin", 0x8000006b, 0, 0x1, 0},
};

// Checks each kClasses row through the shared helper, then compares the host's full registration
// order for this schema with the table order. The step base is inserted where its number falls.
TEST(EvtwizRegistration, EveryClassRegistersInNumberOrderWithItsParentAndOlderNames) {
  testutil::expectSchemaClasses(kSchema, kClasses);
  std::vector<std::string> order;
  // Filtering on the schema name keeps other modules' registrations from shifting the comparison.
  // The vector therefore holds only this schema's classes, in the order the host registered them.
  for (const Corvane::OM::ClassRegistrant* r : host::registeredClasses())
    if (r->schemaName == std::string(kSchema)) order.push_back(r->name);
  std::vector<std::string> expected;
  for (const testutil::SchemaClass& c : kClasses) {
    expected.push_back(c.name);
    // The step base's number 0x80000076 lies between check_group (0x80000075) and welcome_step
    // (0x80000077), so number order puts it right after check_group.
    if (std::string(c.name) == "Corvane::ZR_EVTWIZ_check_group") expected.push_back(kStep);
  }
  // Comparing whole vectors makes a single misplaced or missing class show up with both sequences
  // printed.
  EXPECT_EQ(order, expected);
}

TEST(EvtwizRegistration, TheStepBaseRegistersAsABaseWithoutSizeCallback) {
  // The registrant is looked up by its qualified name. The ASSERT stops the test before any null
  // dereference if the base was never registered.
  const Corvane::OM::ClassRegistrant* r = host::findClass(kStep);
  ASSERT_NE(r, nullptr);
  // This is the number left free in kClasses' otherwise consecutive run.
  EXPECT_EQ(r->classNumber, 0x80000076u);
  EXPECT_EQ(r->classFlags, 0x1001u);
  EXPECT_EQ(r->parentName, "Corvane::WIZARD_step");
  // The single attribute is status (0x80000020), the only row in kAttributes for the design step.
  EXPECT_EQ(r->numAttributes, 1);
  EXPECT_NE(r->create, nullptr);
  // The registrant carries a create callback but no size callback.
  EXPECT_EQ(r->size, nullptr);
  // Only the unqualified class name is kept as an older name, while both schema spellings are
  // accepted, so stored parts naming either schema resolve.
  EXPECT_EQ(r->oldNames, std::vector<std::string>({"ZR_EVTWIZ_design_step"}));
  EXPECT_EQ(r->oldSchemas, std::vector<std::string>({kSchema, "ZR_EVTWIZ"}));
  // Its size callback exists all the same, and the create callback given
  // no memory makes nothing.
  EXPECT_EQ(Corvane::SizeOfZR_EVTWIZ_design_stepCallback(nullptr), sizeof(Corvane::ZR_EVTWIZ_design_step));
  // Create is given no memory, with 1 as its second argument, and must return null rather than
  // build an object.
  EXPECT_EQ(Corvane::CreateZR_EVTWIZ_design_stepCallback(nullptr, 1, nullptr), nullptr);
}

// Compares every kAttributes row, in member order, against what each class registered.
TEST(EvtwizRegistration, AttributeRowsInMemberOrder) { testutil::expectAttributeRows(kAttributes); }

// The rows the host receives are the binding 128-byte record: read back as
// bytes, the member's position is 4 bytes at 56, the element count at 60,
// the referenced-class count at 88 and its list at 96.
TEST(EvtwizRegistration, AttributeRowsAreTheBindingRecord) {
  // elements is the expected 32-bit value at byte 60, and referenced is the expected count at byte
  // 88. A nonzero count also requires a non-null list at byte 96.
  struct Case {
    const char* cls;
    const char* attribute;
    int elements;
    int referenced;
  };
  // The four cases cover one object reference with one allowed class, two runtime arrays (-1
  // elements) of different types, and a plain integer (0 elements, no references).
  const Case cases[] = {
      {"Corvane::ZR_EVTWIZ_part_step", "fileNewUi", 0, 1},
      {"Corvane::ZR_EVTWIZ_app", "CleanTags", -1, 0},
      {"Corvane::ZR_EVTWIZ_driver_step", "ShkDrvSteps", 0, 0},
      {"Corvane::ZR_EVTWIZ_zone_step", "ClearanceZoneOffset", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.attribute);
    const Corvane::OM::ClassRegistrant* r = host::findClass(c.cls);
    ASSERT_NE(r, nullptr);
    const Corvane::OM::ClassAttributeStruct* row = nullptr;
    // This is a linear search by name over the registrant's rows. If the name is absent, row stays
    // null and the ASSERT below stops the case.
    for (int i = 0; i < r->numAttributes; ++i)
      if (std::string(r->attributes[i].name) == c.attribute) row = &r->attributes[i];
    ASSERT_NE(row, nullptr);
    // The size is checked before any offset is read, so every read below, the last being 4 bytes
    // at 124, stays inside the record.
    ASSERT_EQ(sizeof *row, 128u);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(row);
    // The bytes are copied with memcpy instead of reading through a cast pointer, which avoids
    // alignment and aliasing problems at arbitrary offsets.
    auto int32 = [&](std::size_t at) {
      std::int32_t v = 0;
      std::memcpy(&v, bytes + at, sizeof v);
      return v;
    };
    // Each read copies sizeof(void*) bytes. Byte 104 is checked as zero below, which fits an
    // 8-byte pointer at 96 ending at 104.
    auto pointer = [&](std::size_t at) {
      const void* v = nullptr;
      std::memcpy(&v, bytes + at, sizeof v);
      return v;
    };
    // Byte 0 holds the same class id the registrant carries.
    EXPECT_EQ(pointer(0), r->classId);
    // Byte 32 is compared by pointer, not by content, so the record must point at the row's own
    // name storage.
    EXPECT_EQ(pointer(32), static_cast<const void*>(row->name));
    // The number is cast to unsigned because numbers such as 0x80000023 exceed the int32 range and
    // read back negative.
    EXPECT_EQ(static_cast<std::uint32_t>(int32(40)), row->number);
    EXPECT_EQ(int32(48), row->type);
    // The member's position as the class lays it out: inside the object,
    // where the typed access finds the value.
    EXPECT_GT(int32(56), 0);
    EXPECT_LT(int32(56), 4096);
    EXPECT_EQ(int32(60), c.elements);
    EXPECT_EQ(int32(88), c.referenced);
    // The allowed-class list is an array of C strings, and its first entry must equal kFileNew by
    // content.
    const auto* const* allowed = static_cast<const char* const*>(pointer(96));
    if (c.referenced) {
      ASSERT_NE(allowed, nullptr);
      EXPECT_STREQ(allowed[0], kFileNew);
    } else {
      EXPECT_EQ(allowed, nullptr);
    }
    // What lies between the fields is zero.
    for (std::size_t at : {64u, 68u, 72u, 76u, 80u, 84u, 92u, 104u, 108u, 112u, 116u, 120u, 124u})
      EXPECT_EQ(int32(at), 0) << "at " << at;
  }
}

// kAttributes numbers run from 0x80000000 to 0x8000006b, which is 108 values. Each must appear
// exactly once across the schema.
TEST(EvtwizRegistration, AttributeNumbersRunThroughTheSchemaOnce) {
  testutil::expectAttributeNumbersCover(kAttributes, 108);
}

// A part of an earlier release stored its objects under the unqualified
// class and schema names; they load into the current classes with their
// values.
TEST(EvtwizRegistration, ObjectsStoredUnderTheOlderNamesLoad) {
  // The class and the schema are both given unqualified, as an earlier release stored them.
  // Comment is a two-line string array, and the two logicals differ so that a swap would show.
  nlohmann::json stored = {{"class", "ZR_EVTWIZ_wel_group"},
                           {"schema", "ZR_EVTWIZ"},
                           {"attributes",
                            {{"Comment", {"front left", "rebound 80"}},
                             {"MotionEnvelope", true},
                             {"ClearanceBrowser", false}}}};
  // The host must map both older names onto the current wel_group class for the cast below to
  // succeed.
  Corvane::OM::Object* object = host::objectFromJson(stored);
  // dynamic_cast yields null if the object was built as some other class, and the ASSERT then
  // stops the test.
  auto* group = dynamic_cast<Corvane::ZR_EVTWIZ_wel_group*>(object);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->askMotionEnvelope());
  EXPECT_FALSE(group->askClearanceBrowser());
  int count = 0;
  char** lines = nullptr;
  // Returns the count and a newly allocated array of strings. The caller frees each string and
  // then the array with SM_free, as the lines below do.
  group->askComment(&count, &lines);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(lines[0], "front left");
  EXPECT_STREQ(lines[1], "rebound 80");
  for (int i = 0; i < count; ++i) SM_free(lines[i]);
  SM_free(lines);
  // The object is deleted before the second load, so the test leaves nothing behind.
  OM_delete_object(object);

  // This mixes spellings: an unqualified class with the qualified schema. It also sets status,
  // which belongs to the design-step base, to show inherited attributes load too.
  nlohmann::json driver = {{"class", "ZR_EVTWIZ_driver_step"},
                           {"schema", "Corvane::ZR_EVTWIZ"},
                           {"attributes",
                            {{"SteeringUpper", 30.0},
                             {"SteeringLower", -30.0},
                             {"SteeringNumSteps", 7},
                             {"FLADrvJoints", {11u, 12u}},
                             {"status", true}}}};
  object = host::objectFromJson(driver);
  auto* step = dynamic_cast<Corvane::ZR_EVTWIZ_driver_step*>(object);
  ASSERT_NE(step, nullptr);
  double upper = 0, lower = 0;
  int steps = 0;
  // A single call returns the upper bound, lower bound and step count together.
  step->askSteering(&upper, &lower, &steps);
  EXPECT_EQ(upper, 30.0);
  EXPECT_EQ(lower, -30.0);
  EXPECT_EQ(steps, 7);
  EXPECT_TRUE(step->askStatus());
  tag_t* joints = nullptr;
  // count is reused from the first object. The joints array is allocated for the caller and freed
  // below.
  step->askFLADrvJoints(&count, &joints);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(joints[1], 12u);
  SM_free(joints);
  OM_delete_object(object);
}

}  // namespace evtwiz_registration_test
