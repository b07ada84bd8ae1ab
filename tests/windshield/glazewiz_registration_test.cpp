// The glazing shade band wizard's nine classes register at load in class
// number order under their names, numbers, parents and older names, with
// their attribute rows in table order; single values register as arrays
// of one element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/om.h"
#include "tests/registration_table.h"
#include "windshield/zr_glazewiz_classes.h"

namespace glazewiz_registration_test {

constexpr const char* kGroup = "Corvane::ZR_WIZ_step_group";
constexpr const char* kStep = "Corvane::ZR_WIZ_design_step";

// Each row gives the name, parent and class number; the numbers run 0x8000000d to 0x80000015 in
// row order. The last column matches the number of rows each class has in kAttributes: 1 for the
// app and the type group, 11 for the geometry group.
const testutil::SchemaClass kClasses[] = {
    {"Corvane::ZR_GLAZEWIZ_app", "Corvane::ZR_WIZ_app", 0x8000000d, 1},
    {"Corvane::ZR_GLAZEWIZ_wel_group", kGroup, 0x8000000e, 0},
    {"Corvane::ZR_GLAZEWIZ_eye_group", kGroup, 0x8000000f, 0},
    {"Corvane::ZR_GLAZEWIZ_type_group", kGroup, 0x80000010, 1},
    {"Corvane::ZR_GLAZEWIZ_geometry_group", kGroup, 0x80000011, 11},
    {"Corvane::ZR_GLAZEWIZ_welcome_step", kStep, 0x80000012, 0},
    {"Corvane::ZR_GLAZEWIZ_eye_step", "Corvane::ZR_WIZ_eye_step", 0x80000013, 0},
    {"Corvane::ZR_GLAZEWIZ_type_step", kStep, 0x80000014, 0},
    {"Corvane::ZR_GLAZEWIZ_geometry_step", kStep, 0x80000015, 0},
};

constexpr const char* kGeometry = "Corvane::ZR_GLAZEWIZ_geometry_group";
// Used as the element count of the three surface tag lists; every other row has a fixed count of
// 1, or 3 for Options.
constexpr unsigned int kList = Corvane::OM::kRuntimeArray;

// In table order within each class (types: 0 logical, 3 integer, 6 real,
// 9 tag, 13 string).
const testutil::AttributeRow kAttributes[] = {
    {"Corvane::ZR_GLAZEWIZ_app", "rule_name", 0x80000000, 13, 0x201, 1},
    {"Corvane::ZR_GLAZEWIZ_type_group", "Options", 0x80000001, 0, 0x1, 3},
    {kGeometry, "RearViewHeight", 0x8000000c, 6, 0x1, 1},
    {kGeometry, "ForwardSurface", 0x80000003, 9, 0x1000201, kList},
    {kGeometry, "SideSurface", 0x80000006, 9, 0x1000201, kList},
    {kGeometry, "RearSurface", 0x80000009, 9, 0x1000201, kList},
    {kGeometry, "nForwardSurface", 0x80000002, 3, 0x1, 1},
    {kGeometry, "ForwardCollector", 0x80000004, 9, 0x1000001, 1},
    {kGeometry, "nSideSurface", 0x80000005, 3, 0x1, 1},
    {kGeometry, "SideCollector", 0x80000007, 9, 0x1000001, 1},
    {kGeometry, "nRearSurface", 0x80000008, 3, 0x1, 1},
    {kGeometry, "RearCollector", 0x8000000a, 9, 0x1000001, 1},
    {kGeometry, "RearViewSwitch", 0x8000000b, 0, 0x1, 1},
};

// Collects this schema's registrants in the order they were registered and compares them with
// kClasses, so the table's row order is the expected load order.
TEST(GlazewizRegistration, EveryClassRegistersInNumberOrderWithItsParentAndOlderNames) {
  testutil::expectSchemaClasses("Corvane::ZR_GLAZEWIZ", kClasses);
  std::vector<std::string> order;
  for (const Corvane::OM::ClassRegistrant* r : host::registeredClasses())
    if (r->schemaName == std::string("Corvane::ZR_GLAZEWIZ")) order.push_back(r->name);
  std::vector<std::string> expected;
  for (const testutil::SchemaClass& c : kClasses) expected.push_back(c.name);
  EXPECT_EQ(order, expected);
}

TEST(GlazewizRegistration, AttributeRowsInTableOrder) { testutil::expectAttributeRows(kAttributes); }

TEST(GlazewizRegistration, AttributeNumbersRunThroughTheSchemaOnce) {
  // The thirteen rows use the attribute numbers 0x80000000 to 0x8000000c, one each, though not in
  // row order.
  testutil::expectAttributeNumbersCover(kAttributes, 13);
}

}  // namespace glazewiz_registration_test
