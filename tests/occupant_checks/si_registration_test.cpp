// The stone impingement wizard's classes register under their names,
// numbers, parents and older names with their attribute rows in table order
// (the stored format of the wizard's objects); the group accessors keep
// their values and ignore the indices they must ignore.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/internal/om.h"
#include "host/memory.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "tests/registration_table.h"
#include "host/part.h"
#include "occupant_checks/zr_siwiz_app.h"

namespace si_registration_test {

using namespace Corvane;

// Each of the twelve rows names a class, its parent, its class number and how many attribute rows
// it registers; the class numbers run consecutively from 0x80000010 to 0x8000001b, so a duplicated
// or shifted number fails on its own row.
TEST(SiwizRegistration, EveryClassRegistersUnderItsNamesNumberAndParent) {
  struct Row {
    const char* name;
    const char* parent;
    unsigned int number;
    int attributes;
  };
  const Row rows[] = {
      {"Corvane::ZR_SIWIZ_app", "Corvane::ZR_WIZ_app", 0x80000010, 2},
      {"Corvane::ZR_SIWIZ_wel_group", "Corvane::ZR_WIZ_step_group", 0x80000011, 0},
      {"Corvane::ZR_SIWIZ_tire_group", "Corvane::ZR_WIZ_step_group", 0x80000012, 3},
      {"Corvane::ZR_SIWIZ_bdface_group", "Corvane::ZR_WIZ_step_group", 0x80000013, 2},
      {"Corvane::ZR_SIWIZ_bkface_group", "Corvane::ZR_WIZ_step_group", 0x80000014, 4},
      {"Corvane::ZR_SIWIZ_display_group", "Corvane::ZR_WIZ_step_group", 0x80000015, 5},
      {"Corvane::ZR_SIWIZ_welcome_step", "Corvane::ZR_WIZ_design_step", 0x80000016, 0},
      {"Corvane::ZR_SIWIZ_tire_step", "Corvane::ZR_WIZ_design_step", 0x80000017, 0},
      {"Corvane::ZR_SIWIZ_bdface_step", "Corvane::ZR_WIZ_design_step", 0x80000018, 0},
      {"Corvane::ZR_SIWIZ_bkface_step", "Corvane::ZR_WIZ_design_step", 0x80000019, 0},
      {"Corvane::ZR_SIWIZ_option1_step", "Corvane::ZR_WIZ_design_step", 0x8000001a, 0},
      {"Corvane::ZR_SIWIZ_option2_step", "Corvane::ZR_WIZ_design_step", 0x8000001b, 0},
  };
  for (const Row& c : rows) {
    SCOPED_TRACE(c.name);
    // A null result means no registration matched, and the attribute count is then not compared,
    // so one missing class gives one failure rather than a crash.
    const OM::ClassRegistrant* r = testutil::expectClassRegistered("Corvane::ZR_SIWIZ", c.name, c.parent, c.number);
    if (r) {
      EXPECT_EQ(r->numAttributes, c.attributes);
    }
  }
}

// Attribute rows are compared by position, so the expected table must list each class's rows in
// the order the class registers them, not in the order of their numbers.
TEST(SiwizRegistration, AttributeRowsStandInTableOrderWithTheirNumbersTypesAndCounts) {
  struct Row {
    const char* cls;
    const char* name;
    unsigned int number;
    int type;
    unsigned int flags;
    unsigned int elements;
  };
  const unsigned int kVariable = OM::kRuntimeArray;
  // Within the blocking-face group, BlockOptions (0x80000007) stands after bkFaces (0x80000009);
  // sorting these rows by number would make this test fail.
  const Row rows[] = {
      {"Corvane::ZR_SIWIZ_app", "name", 0x80000000, 13, 513, 0},
      {"Corvane::ZR_SIWIZ_app", "rule_name", 0x80000001, 13, 513, 0},
      {"Corvane::ZR_SIWIZ_tire_group", "tire_data", 0x80000002, 6, 1, 5},
      {"Corvane::ZR_SIWIZ_tire_group", "center_point", 0x80000003, 6, 1, 3},
      {"Corvane::ZR_SIWIZ_tire_group", "CenterPointID", 0x80000004, 9, 0x1000001, 0},
      {"Corvane::ZR_SIWIZ_bdface_group", "bdFaces", 0x80000005, 9, 0x1000201, kVariable},
      {"Corvane::ZR_SIWIZ_bdface_group", "bdFaceCollector", 0x80000006, 9, 0x1000001, 0},
      {"Corvane::ZR_SIWIZ_bkface_group", "ContourAngle", 0x80000008, 6, 1, 0},
      {"Corvane::ZR_SIWIZ_bkface_group", "bkFaces", 0x80000009, 9, 0x1000201, kVariable},
      {"Corvane::ZR_SIWIZ_bkface_group", "BlockOptions", 0x80000007, 3, 1, 2},
      {"Corvane::ZR_SIWIZ_bkface_group", "bkFaceCollector", 0x8000000a, 9, 0x1000001, 0},
      {"Corvane::ZR_SIWIZ_display_group", "Min_len", 0x8000000c, 6, 1, 0},
      {"Corvane::ZR_SIWIZ_display_group", "color_array", 0x8000000f, 3, 513, kVariable},
      {"Corvane::ZR_SIWIZ_display_group", "output_option1", 0x8000000b, 3, 1, 3},
      {"Corvane::ZR_SIWIZ_display_group", "output_option2", 0x8000000d, 3, 1, 2},
      {"Corvane::ZR_SIWIZ_display_group", "angle_array", 0x8000000e, 3, 1, 3},
  };
  std::string cls;
  int index = 0;
  for (const Row& a : rows) {
    SCOPED_TRACE(std::string(a.cls) + "." + a.name);
    // The index restarts at zero whenever the class changes, so the rows of one class must stay
    // together; a class listed in two separate runs would be compared from its first attribute
    // again.
    if (cls != a.cls) {
      cls = a.cls;
      index = 0;
    }
    const OM::ClassRegistrant* r = host::findClass(a.cls);
    ASSERT_NE(r, nullptr);
    // This stops the index from reading past the class's attribute array when the table expects
    // more rows than were registered.
    ASSERT_LT(index, r->numAttributes);
    const OM::ClassAttributeStruct& row = r->attributes[index++];
    EXPECT_STREQ(row.name, a.name);
    EXPECT_EQ(row.number, a.number);
    EXPECT_EQ(row.type, a.type);
    EXPECT_EQ(row.flags, a.flags);
    EXPECT_EQ(row.elements, a.elements);
    EXPECT_TRUE(row.attributeId->isSet());
  }
}

// Each test gets a fresh session with a part before the application object is built, and the
// object is deleted before the session is reset, so nothing carries over between tests.
class SiwizGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("fender", 0);
    app = ZR_SIWIZ_build_app(0);
  }
  void TearDown() override {
    OM_delete_object(app);
    host::resetSession();
  }
  ZR_SIWIZ_app* app = nullptr;
};

// Each accessor keeps what it is given at its indices and leaves the value
// alone at any other index.
TEST_F(SiwizGroups, IndexedAccessorsKeepTheirValuesAndIgnoreOtherIndices) {
  ZR_SIWIZ_tire_group* tire = app->askTireGroup();
  ZR_SIWIZ_bkface_group* blocking = app->askBkfaceGroup();
  ZR_SIWIZ_display_group* display = app->askDisplayGroup();
  struct Case {
    const char* id;
    int valid;
    // The setter and getter pairs are given one integer shape so that a single loop can drive
    // every accessor; the tyre data, held as doubles, are cast to int when read back.
    std::function<void(int, int)> set;
    std::function<int(int)> ask;
  };
  const Case cases[] = {
      {"tire data", 5, [&](int i, int v) { tire->setTireData(i, v); },
       [&](int i) {
         // The sentinel -7 is left in place when the accessor rejects the index, so reading -7
         // back shows that nothing was written.
         double d = -7;
         tire->askTireData(i, &d);
         return static_cast<int>(d);
       }},
      {"block options", 2, [&](int i, int v) { blocking->setBlockOptions(i, v); },
       [&](int i) {
         int v = -7;
         blocking->askBlockOptions(i, &v);
         return v;
       }},
      {"option 1", 3, [&](int i, int v) { display->setOption1(i, v); },
       [&](int i) {
         int v = -7;
         display->askOption1(i, &v);
         return v;
       }},
      {"option 2", 2, [&](int i, int v) { display->setOption2(i, v); },
       [&](int i) {
         int v = -7;
         display->askOption2(i, &v);
         return v;
       }},
      {"angles", 3, [&](int i, int v) { display->setAngle(i, v); },
       [&](int i) {
         int v = -7;
         display->askAngle(i, &v);
         return v;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each valid index i stores 10 + i; for the tyre data, which has five valid indices, index 4
    // holds 14.
    for (int i = 0; i < c.valid; ++i) c.set(i, 10 + i);
    for (int i = 0; i < c.valid; ++i) EXPECT_EQ(c.ask(i), 10 + i);
    // Writes at -1 and at the first index past the end must be ignored; the check on the next line
    // after the reads confirms they did not overwrite any stored value.
    c.set(-1, 99);
    c.set(c.valid, 99);
    EXPECT_EQ(c.ask(-1), -7);
    EXPECT_EQ(c.ask(c.valid), -7);
    for (int i = 0; i < c.valid; ++i) EXPECT_EQ(c.ask(i), 10 + i);
  }
}

TEST_F(SiwizGroups, FaceListsAndColoursKeepTheirLengthAndANegativeCountIsIgnored) {
  ZR_SIWIZ_bdface_group* body = app->askBdfaceGroup();
  const tag_t faces[] = {11, 12, 13};
  body->setbdFaces(3, faces);
  int count = 0;
  // A null array pointer asks for the count alone.
  body->askbdFaces(&count, nullptr);
  EXPECT_EQ(count, 3);
  tag_t* copy = nullptr;
  // The returned array is newly allocated by the getter and must be released with SM_free.
  body->askbdFaces(&count, &copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::vector<tag_t>(copy, copy + count), std::vector<tag_t>({11, 12, 13}));
  SM_free(copy);

  ZR_SIWIZ_display_group* display = app->askDisplayGroup();
  const int colors[] = {4, 5};
  display->setColor(2, colors);
  // A negative count is ignored, so the two colours set just before stay in place.
  display->setColor(-1, nullptr);
  int* held = nullptr;
  display->askColor(&count, &held);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(held[1], 5);
  SM_free(held);
  // A count of zero empties the colour list, after which the getter reports zero and gives back a
  // null pointer.
  display->setColor(0, nullptr);
  display->askColor(&count, &held);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(held, nullptr);
}

}  // namespace si_registration_test
