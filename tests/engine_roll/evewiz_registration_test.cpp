// The engine roll envelope wizard's 24 classes register at load in class
// number order under their names, numbers, parents and older names, with
// their attribute rows in member order: the stored form of the wizard's
// objects. A part stored under the older names loads into the same classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "host/om.h"
#include "tests/registration_table.h"

namespace evewiz_registration_test {

// Parent of each group class in kClasses below except ZR_EVEWIZ_step_group itself, which sits
// under Corvane::WIZARD_step_group.
constexpr const char* kGroup = "Corvane::ZR_EVEWIZ_step_group";
// The step base: parent of every step class in kClasses, and itself left out of that table because
// its flags and size callback differ.
constexpr const char* kStep = "Corvane::ZR_EVEWIZ_design_step";
// Schema name used to pick this wizard's registrants out of all registered classes.
constexpr const char* kSchema = "Corvane::ZR_EVEWIZ";

// Every class but the step base, which registers with flags of its own and
// no size callback (checked below).
const testutil::SchemaClass kClasses[] = {
    {"Corvane::ZR_EVEWIZ_app", "Corvane::WIZARD_app", 0x80000018, 6},
    {"Corvane::ZR_EVEWIZ_step_group", "Corvane::WIZARD_step_group", 0x80000019, 0},
    {"Corvane::ZR_EVEWIZ_wel_group", kGroup, 0x8000001A, 2},
    {"Corvane::ZR_EVEWIZ_cs_group", kGroup, 0x8000001B, 6},
    {"Corvane::ZR_EVEWIZ_motion_group", kGroup, 0x8000001C, 1},
    {"Corvane::ZR_EVEWIZ_envelope_group", kGroup, 0x8000001D, 0},
    {"Corvane::ZR_EVEWIZ_analysis_group", kGroup, 0x8000001E, 0},
    {"Corvane::ZR_EVEWIZ_clearance_group", kGroup, 0x8000001F, 1},
    {"Corvane::ZR_EVEWIZ_report_group", kGroup, 0x80000020, 0},
    {"Corvane::ZR_EVEWIZ_welcome_step", kStep, 0x80000022, 0},
    {"Corvane::ZR_EVEWIZ_comments_step", kStep, 0x80000023, 0},
    {"Corvane::ZR_EVEWIZ_studyfile_step", kStep, 0x80000024, 0},
    {"Corvane::ZR_EVEWIZ_partname_step", kStep, 0x80000025, 0},
    {"Corvane::ZR_EVEWIZ_component_step", kStep, 0x80000026, 2},
    {"Corvane::ZR_EVEWIZ_orientation_step", kStep, 0x80000027, 0},
    {"Corvane::ZR_EVEWIZ_roll_file_step", kStep, 0x80000028, 0},
    {"Corvane::ZR_EVEWIZ_model_step", kStep, 0x80000029, 0},
    {"Corvane::ZR_EVEWIZ_offset_step", kStep, 0x8000002A, 2},
    {"Corvane::ZR_EVEWIZ_face_step", kStep, 0x8000002B, 0},
    {"Corvane::ZR_EVEWIZ_clranalysis_step", kStep, 0x8000002C, 2},
    {"Corvane::ZR_EVEWIZ_zone_step", kStep, 0x8000002D, 1},
    {"Corvane::ZR_EVEWIZ_report_step", kStep, 0x8000002E, 0},
    {"Corvane::ZR_EVEWIZ_finish_step", kStep, 0x8000002F, 0},
};

// Types: 0 logical, 3 integer, 4 object reference, 6 real, 9 tag, 13
// string, 15 untyped pointer.
constexpr int L = Corvane::OM::kLogical;
constexpr int I = Corvane::OM::kInteger;
constexpr int O = Corvane::OM::kReference;
constexpr int R = Corvane::OM::kReal;
constexpr int T = Corvane::OM::kTag;
constexpr int S = Corvane::OM::kString;
constexpr int P = Corvane::OM::kPointer;
// Placed in the last column of a row whose member is a runtime array (Comment, CompsObj, EveObjs,
// EVEOffset, EveClrObjs, EVEZoneOffset); 0 there marks a member holding a single value.
constexpr unsigned int kList = Corvane::OM::kRuntimeArray;

// In member order within each class.
const testutil::AttributeRow kAttributes[] = {
    {"Corvane::ZR_EVEWIZ_app", "DialogData", 0x80000000, P, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_app", "name", 0x80000002, S, 0x201, 0},
    {"Corvane::ZR_EVEWIZ_app", "rule_name", 0x80000003, S, 0x201, 0},
    {"Corvane::ZR_EVEWIZ_app", "edit", 0x80000001, L, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_app", "is_update", 0x80000004, L, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_app", "EnvelopeDone", 0x80000005, L, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_wel_group", "Comment", 0x80000006, S, 0x201, kList},
    {"Corvane::ZR_EVEWIZ_wel_group", "Definition", 0x80000007, I, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_cs_group", "Filename", 0x80000008, S, 0x201, 0},
    {"Corvane::ZR_EVEWIZ_cs_group", "Partname", 0x80000009, S, 0x201, 0},
    {"Corvane::ZR_EVEWIZ_cs_group", "fileNewUi", 0x8000000D, O, 0x1, 0, "Corvane::Vestibel::FileNewUiType"},
    {"Corvane::ZR_EVEWIZ_cs_group", "Units", 0x8000000B, I, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_cs_group", "MasterChange", 0x8000000A, L, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_cs_group", "ComponentsChange", 0x8000000C, L, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_motion_group", "Rollfilename", 0x8000000E, S, 0x201, 0},
    {"Corvane::ZR_EVEWIZ_clearance_group", "CompsObj", 0x8000000F, T, 0x1000201, kList},
    {"Corvane::ZR_EVEWIZ_design_step", "status", 0x80000010, L, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_component_step", "EveObjs", 0x80000012, T, 0x1000201, kList},
    {"Corvane::ZR_EVEWIZ_component_step", "ObjFilter", 0x80000011, I, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_offset_step", "EVEOffset", 0x80000014, R, 0x201, kList},
    {"Corvane::ZR_EVEWIZ_offset_step", "EveTag", 0x80000013, T, 0x1000001, 0},
    {"Corvane::ZR_EVEWIZ_clranalysis_step", "EveClrObjs", 0x80000016, T, 0x1000201, kList},
    {"Corvane::ZR_EVEWIZ_clranalysis_step", "ClrObjFilter", 0x80000015, I, 0x1, 0},
    {"Corvane::ZR_EVEWIZ_zone_step", "EVEZoneOffset", 0x80000017, R, 0x201, kList},
};

// The expected order is kClasses in table order, which already runs by class number 0x80000018 to
// 0x8000002F, with the step base added where its number falls.
TEST(EvewizRegistration, EveryClassRegistersInNumberOrderWithItsParentAndOlderNames) {
  testutil::expectSchemaClasses(kSchema, kClasses);
  std::vector<std::string> order;
  // Only registrants whose schema name is kSchema are kept, so classes registered by any other
  // schema cannot disturb the order compared.
  for (const Corvane::OM::ClassRegistrant* r : host::registeredClasses())
    if (r->schemaName == std::string(kSchema)) order.push_back(r->name);
  std::vector<std::string> expected;
  for (const testutil::SchemaClass& c : kClasses) {
    expected.push_back(c.name);
    // The step base, 0x80000021, is missing from kClasses, so it goes in right after the report
    // group, 0x80000020, and before the welcome step, 0x80000022.
    if (c.number == 0x80000020) expected.push_back(kStep);
  }
  EXPECT_EQ(order, expected);
}

// Checks the one class kept out of kClasses: parent Corvane::WIZARD_step, number 0x80000021, flags
// 0x1001 instead of the 0x80000000-range numbers' usual row data, and a null size callback.
TEST(EvewizRegistration, TheStepBaseHasItsOwnFlagsAndNoSizeCallback) {
  const Corvane::OM::ClassRegistrant* r = host::findClass(kStep);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->parentName, std::string("Corvane::WIZARD_step"));
  EXPECT_EQ(r->classNumber, 0x80000021u);
  EXPECT_EQ(r->classFlags, 0x1001u);
  EXPECT_EQ(r->size, nullptr);
  // The older name is the bare class name without the Corvane:: prefix.
  EXPECT_EQ(r->oldNames, std::vector<std::string>({"ZR_EVEWIZ_design_step"}));
  // A stored class name under the schema's bare name must resolve to this very registrant pointer,
  // so objects saved under the older names load into the current class.
  EXPECT_EQ(host::resolveStoredClass("ZR_EVEWIZ_design_step", "ZR_EVEWIZ"), r);
}

// kAttributes lists each class's rows in member order, which differs from attribute number order,
// e.g. the app's edit (0x80000001) follows rule_name (0x80000003).
TEST(EvewizRegistration, AttributeRowsInMemberOrder) { testutil::expectAttributeRows(kAttributes); }

TEST(EvewizRegistration, AttributeNumbersRunThroughTheSchemaOnce) {
  // The 24 rows carry numbers 0x80000000 to 0x80000017, each exactly once; the class numbers begin
  // at 0x80000018, just past them.
  testutil::expectAttributeNumbersCover(kAttributes, 24);
}

}  // namespace evewiz_registration_test
