// A class declared as a table of its fields registers one attribute row per
// field, of the field's kind, and its generated accessors read and write the
// stored values through the object manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/internal/session.h"

namespace Corvane {

// Thirteen rows, one of each field kind. F rows get ask/set accessors; G rows get none. The fourth
// column is a fixed count: Origin's 3, Colors' 4 and Values' 2 register as elements, while Name's
// 8 does not and instead limits the stored text.
#define FIELD_TABLE_TEST_FIELDS(F, G)                          \
  F(INT, Count, 0x100, 0, askCount, setCount)                  \
  F(BOOL, Flag, 0x101, 0, askFlag, setFlag)                    \
  F(REAL, Length, 0x102, 0, askLength, setLength)              \
  F(TAG, Point, 0x103, 0, askPoint, setPoint)                  \
  F(INT_R, Mode, 0x104, 0, askMode, setMode)                   \
  F(STRING, Name, 0x105, 8, askName, setName)                  \
  F(REALS, Origin, 0x106, 3, askOrigin, setOrigin)             \
  F(INTS_I, Colors, 0x107, 4, askColor, setColor)              \
  F(TAG_LIST, Faces, 0x108, 0, askFaces, setFaces)             \
  F(POINTER, Data, 0x109, 0, askData, setData)                 \
  G(STRING_LIST, Remarks, 0x10a, 0)                            \
  G(INT_LIST, Codes, 0x10b, 0)                                 \
  G(STRINGS, Values, 0x10c, 2)

class FIELD_TABLE_test_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(FIELD_TABLE_test_group)
  ZR_FIELDS(FIELD_TABLE_TEST_FIELDS)
};
ZR_PERSISTENT_CLASS_GLOBALS(FIELD_TABLE_test_group)

// A class with no table of its own registers no rows, not its base's.
class FIELD_TABLE_plain_group : public FIELD_TABLE_test_group {
  // Declares no table, so the test expects zero rows for it rather than a copy of its base's 13.
  ZR_PERSISTENT_CLASS(FIELD_TABLE_plain_group)
};
ZR_PERSISTENT_CLASS_GLOBALS(FIELD_TABLE_plain_group)

ZR_DEFINE_CLASS(FIELD_TABLE_test_group, ZR_WIZ_step_group, 0x7f0, "Corvane::ZR_WIZ_step_group",
                "Corvane::FIELD_TABLE")
ZR_DEFINE_CLASS(FIELD_TABLE_plain_group, FIELD_TABLE_test_group, 0x7f1, "Corvane::FIELD_TABLE_test_group",
                "Corvane::FIELD_TABLE")

}  // namespace Corvane

namespace field_table_test {

using Corvane::FIELD_TABLE_test_group;

// One expected attribute row: name, host number, type code, flags and element count.
struct Row {
  const char* name;
  unsigned int number;
  int type;
  unsigned int flags;
  unsigned int elements;
};

// The rows as the host registers them. INT and INT_R share a type and flags, TAG rows add a flag
// bit, and list kinds use `kRuntimeArray` as their element count.
const Row kRows[] = {
    {"Count", 0x80000100, 3, 0x1, 0},
    {"Flag", 0x80000101, 0, 0x1, 0},
    {"Length", 0x80000102, 6, 0x1, 0},
    {"Point", 0x80000103, 9, 0x1000001, 0},
    {"Mode", 0x80000104, 3, 0x1, 0},
    {"Name", 0x80000105, 13, 0x201, 0},
    {"Origin", 0x80000106, 6, 0x1, 3},
    {"Colors", 0x80000107, 3, 0x1, 4},
    {"Faces", 0x80000108, 9, 0x1000201, Corvane::OM::kRuntimeArray},
    {"Data", 0x80000109, 15, 0x1, 0},
    {"Remarks", 0x8000010a, 13, 0x201, Corvane::OM::kRuntimeArray},
    {"Codes", 0x8000010b, 3, 0x201, Corvane::OM::kRuntimeArray},
    {"Values", 0x8000010c, 13, 0x201, 2},
};

// Registers both classes after each session reset, so `findClass` and `CreateObject` can see them.
class FieldTable : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    FIELD_TABLE_test_group::registerClass();
    Corvane::FIELD_TABLE_plain_group::registerClass();
  }
};

TEST_F(FieldTable, RowsRegisterInTableOrderWithTheKindsTypesFlagsAndElements) {
  const Corvane::OM::ClassRegistrant* r = host::findClass("Corvane::FIELD_TABLE_test_group");
  ASSERT_NE(r, nullptr);
  // Class number 0x7f0 registers as 0x800007f0, with the same high bit as the attribute numbers.
  EXPECT_EQ(r->classNumber, 0x800007f0u);
  EXPECT_EQ(r->parentName, "Corvane::ZR_WIZ_step_group");
  // The old name is the class name without its namespace.
  EXPECT_EQ(r->oldNames, std::vector<std::string>({"FIELD_TABLE_test_group"}));
  // One registered row per table line, 13 in all.
  ASSERT_EQ(r->numAttributes, static_cast<int>(std::size(kRows)));
  std::size_t lastOffset = 0;
  for (int i = 0; i < r->numAttributes; ++i) {
    const Row& row = kRows[i];
    const Corvane::OM::ClassAttributeStruct& a = r->attributes[i];
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(a.name, row.name);
    EXPECT_EQ(a.number, row.number);
    EXPECT_EQ(a.type, row.type);
    EXPECT_EQ(a.flags, row.flags);
    EXPECT_EQ(a.elements, row.elements);
    EXPECT_GT(a.offset, lastOffset);
    lastOffset = a.offset;
    EXPECT_TRUE(a.attributeId->isSet());
  }
  const Corvane::OM::ClassRegistrant* plain = host::findClass("Corvane::FIELD_TABLE_plain_group");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->numAttributes, 0);
}

// Every F kind is written once and then read back.
TEST_F(FieldTable, GeneratedAccessorsReadBackWhatTheyStore) {
  auto* g = static_cast<FIELD_TABLE_test_group*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::FIELD_TABLE_test_groupClassId, 1, nullptr));
  ASSERT_NE(g, nullptr);
  g->setCount(7);
  g->setFlag(true);
  g->setLength(12.5);
  g->setPoint(42);
  g->setMode(3);
  // Longer than the 8 the table gives Name, so reading it into an 8-byte buffer shows the cut.
  g->setName("a name longer than the buffer");
  const double origin[3] = {1, -2, 3.5};
  g->setOrigin(origin);
  // `INTS_I` accessors take an index: this sets element 2 of the four colors.
  g->setColor(2, 9);
  tag_t faces[2] = {11, 12};
  g->setFaces(2, faces);
  int marker = 0;
  // Data stores the pointer itself, so `askData` must give back the same address.
  g->setData(&marker);

  int count = 0;
  bool flag = false;
  double length = 0;
  tag_t point = 0;
  g->askCount(&count);
  g->askFlag(&flag);
  g->askLength(&length);
  g->askPoint(&point);
  EXPECT_EQ(count, 7);
  EXPECT_TRUE(flag);
  EXPECT_EQ(length, 12.5);
  EXPECT_EQ(point, 42u);
  EXPECT_EQ(g->askMode(), 3);
  char name[8];
  g->askName(name);
  EXPECT_STREQ(name, "a name ");  // cut to the caller's buffer
  double back[3] = {};
  g->askOrigin(back);
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(back[1], -2);
  EXPECT_EQ(back[2], 3.5);
  int color = 0;
  g->askColor(2, &color);
  EXPECT_EQ(color, 9);
  // Indices outside the array read and change nothing.
  g->setColor(4, 5);
  g->setColor(-1, 5);
  // A sentinel value: if either out-of-range ask wrote anything, `color` would no longer be -7.
  color = -7;
  g->askColor(4, &color);
  g->askColor(-1, &color);
  EXPECT_EQ(color, -7);
  int n = 0;
  tag_t* stored = nullptr;
  // Returns a fresh copy of the two faces, which the test frees.
  g->askFaces(&n, &stored);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(stored[0], 11u);
  EXPECT_EQ(stored[1], 12u);
  SM_free(stored);
  // The same address, so no copy of the pointed-to int was made.
  EXPECT_EQ(g->askData(), &marker);
  OM_delete_object(g);
}

// A string field never set must read as empty, not as garbage.
TEST_F(FieldTable, AnUnsetStringReadsEmpty) {
  auto* g = static_cast<FIELD_TABLE_test_group*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::FIELD_TABLE_test_groupClassId, 1, nullptr));
  ASSERT_NE(g, nullptr);
  // Prefilled with text, so passing shows that `askName` writes the empty string rather than
  // leaving the buffer alone.
  char name[8] = "junk";
  g->askName(name);
  EXPECT_STREQ(name, "");
  OM_delete_object(g);
}

}  // namespace field_table_test
