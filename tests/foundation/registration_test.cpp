// The wizard bases register with the object manager under their class and
// schema names, older names, numbers, flags, parents and attribute rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "host/internal/session.h"
#include "tests/registration_table.h"

namespace registration_test {

using Corvane::OM::AttributeId;

// One expected registration per base; hasSize tells whether a size function is registered, and
// numAttributes counts the attribute rows, where 0 means the table pointer is null.
struct ClassRow {
  const char* name;
  const char* oldName;
  unsigned int number;
  unsigned int flags;
  const char* parent;
  bool hasSize;
  int numAttributes;
};

// The design step differs from the other two in its flags and in having no size function.
const ClassRow kClasses[] = {
    {"Corvane::ZR_WIZ_app", "ZR_WIZ_app", 0x80000014, 0x1000, "Corvane::WIZARD_app", true, 7},
    {"Corvane::ZR_WIZ_step_group", "ZR_WIZ_step_group", 0x80000015, 0x1000, "Corvane::WIZARD_step_group", true, 0},
    {"Corvane::ZR_WIZ_design_step", "ZR_WIZ_design_step", 0x80000016, 0x1001, "Corvane::WIZARD_step", false, 3},
};

// Besides each row's own fields, every class must have the schema Corvane::ZR_WIZ, the older
// schemas Corvane::ZR_WIZ and ZR_WIZ, a zero field of 0, a create function and a positive class
// id.
TEST(BaseRegistration, ClassesDeclareNamesNumbersFlagsAndParents) {
  for (const ClassRow& row : kClasses) {
    SCOPED_TRACE(row.name);
    const Corvane::OM::ClassRegistrant* r = host::findClass(row.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->oldNames, std::vector<std::string>({row.oldName}));
    EXPECT_EQ(r->classNumber, row.number);
    EXPECT_EQ(r->classFlags, row.flags);
    EXPECT_EQ(r->parentName, row.parent);
    EXPECT_EQ(r->schemaName, "Corvane::ZR_WIZ");
    EXPECT_EQ(r->oldSchemas, std::vector<std::string>({"Corvane::ZR_WIZ", "ZR_WIZ"}));
    EXPECT_EQ(r->zero, 0);
    EXPECT_NE(r->create, nullptr);
    EXPECT_EQ(r->size != nullptr, row.hasSize);
    EXPECT_EQ(r->numAttributes, row.numAttributes);
    EXPECT_EQ(r->attributes == nullptr, row.numAttributes == 0);
    EXPECT_GT(*r->classId, 0);
  }
  EXPECT_EQ(Corvane::ZR_WIZ_app::ThisClassId, Corvane::ZR_WIZ_appClassId);
  // Comparing addresses shows the design step's ThisClassId is the same object as the global, not
  // only an equal value.
  EXPECT_EQ(&Corvane::ZR_WIZ_design_step::ThisClassId, &Corvane::ZR_WIZ_design_stepClassId);
}

// Seven rows belong to the app and three to the design step, matching the numAttributes counts
// above; the step group has none.
const testutil::AttributeRow kAttributes[] = {
    {"Corvane::ZR_WIZ_app", "matrix", 0x80000002, 6, 0x1, 9, nullptr},
    {"Corvane::ZR_WIZ_app", "origin", 0x80000003, 6, 0x1, 3, nullptr},
    {"Corvane::ZR_WIZ_app", "DialogData", 0x80000001, 15, 0x1, 0, nullptr},
    {"Corvane::ZR_WIZ_app", "frec", 0x80000005, 4, 0x1404001, 0, "Corvane::FEATURE_RECORD"},
    {"Corvane::ZR_WIZ_app", "type", 0x80000004, 3, 0x1, 0, nullptr},
    {"Corvane::ZR_WIZ_app", "edit", 0x80000000, 0, 0x1, 0, nullptr},
    {"Corvane::ZR_WIZ_app", "FinishResult", 0x80000006, 0, 0x1, 0, nullptr},
    {"Corvane::ZR_WIZ_design_step", "Step_Status", 0x80000007, 0, 0x1, 0, nullptr},
    {"Corvane::ZR_WIZ_design_step", "Check_Result", 0x80000008, 0, 0x1, 0, nullptr},
    {"Corvane::ZR_WIZ_design_step", "FirstEdit", 0x80000009, 0, 0x1, 0, nullptr},
};

TEST(BaseRegistration, AttributeRowsStandInMemberOrderWithTheirNumbers) {
  testutil::expectAttributeRows(kAttributes);
}

TEST(BaseRegistration, ObjectsStoredUnderOlderNamesLoadAsCurrentClasses) {
  for (const ClassRow& row : kClasses) {
    SCOPED_TRACE(row.name);
    // Both the old class name under the old schema and the current name under the current schema
    // resolve to the registrant found under the current name.
    EXPECT_EQ(host::resolveStoredClass(row.oldName, "ZR_WIZ"), host::findClass(row.name));
    EXPECT_EQ(host::resolveStoredClass(row.name, "Corvane::ZR_WIZ"), host::findClass(row.name));
  }
}

TEST(BaseRegistration, CallingARegistrationAgainBuildsASecondRegistrantFromTheSameTable) {
  host::resetSession();
  const Corvane::OM::ClassRegistrant* first = host::findClass("Corvane::ZR_WIZ_design_step");
  const Corvane::OM::ClassAttributeStruct* table = first->attributes;
  std::size_t before = host::registeredClasses().size();
  // Registering again after the reset appends one more registrant rather than replacing the first,
  // and the new one points at the same attribute table.
  Corvane::ZR_WIZ_design_step::registerClass();
  std::vector<const Corvane::OM::ClassRegistrant*> all = host::registeredClasses();
  ASSERT_EQ(all.size(), before + 1);
  EXPECT_EQ(all.back()->attributes, table);
  EXPECT_STREQ(all.back()->name, "Corvane::ZR_WIZ_design_step");
  // The class id global now names the newer registrant; the attribute ids
  // follow it, so objects and attribute access keep working together.
  EXPECT_EQ(host::classOfId(Corvane::ZR_WIZ_design_stepClassId), all.back());
}

TEST(BaseRegistration, FactoryMakesAnApplicationWithFinishResultTrue) {
  host::resetSession();
  // The factory takes a title, a label and two bitmap names and returns an object with a tag;
  // FinishResult starts true and edit false.
  Corvane::ZR_WIZ_app* app = Corvane::ZR_WIZ_appFactory::object("Title", "Label", "small.bmp", "banner.bmp");
  EXPECT_EQ(app->askClassId(), Corvane::ZR_WIZ_appClassId);
  EXPECT_NE(app->askTag(), NULL_TAG);
  EXPECT_TRUE(app->askFinishResult());
  EXPECT_FALSE(app->isEdit());
  EXPECT_STREQ(app->askTitle(), "Title");
  EXPECT_STREQ(app->askBannerBitmap(), "banner.bmp");
  // The test deletes the object it made through the object manager.
  OM_delete_object(app);
}

}  // namespace registration_test
