// Field tables: a fixed array of texts and a tag list set from const tags
// register the rows the host expects and store what their accessors are
// given; a base registered without a size callback says so to the host.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/memory.h"
#include "host/internal/session.h"

namespace Corvane {

// Each F row gives kind, name, number, count and the ask/set accessor names. The G row, Texts,
// names no accessors, so the test reaches it through `TextsAttId`. The numbers register with the
// high bit set, e.g. 0x2 becomes 0x80000002.
#define FIELDTEST_GROUP_FIELDS(F, G)                   \
  G(STRINGS, Texts, 0x1, 3)                            \
  F(TAG_LIST_C, Geom, 0x2, 0, askGeom, setGeom)        \
  F(INT, Kind, 0x3, 0, askKind, setKind)

// A step group whose members are generated from the table above. `TAG_LIST_C` makes `setGeom` take
// const tags.
class FIELDTEST_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(FIELDTEST_group)
  ZR_FIELDS(FIELDTEST_GROUP_FIELDS)
};
ZR_PERSISTENT_CLASS_GLOBALS(FIELDTEST_group)
ZR_DEFINE_CLASS(FIELDTEST_group, ZR_WIZ_step_group, 0x1, "Corvane::ZR_WIZ_step_group", "Corvane::FIELDTEST")

#define FIELDTEST_BASE_FIELDS(F, G) F(BOOL_R, Flag, 0x4, 0, askFlag, setFlag)

class FIELDTEST_base : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(FIELDTEST_base)
  ZR_FIELDS(FIELDTEST_BASE_FIELDS)
};
// Registered with explicit class flags. The test below expects no size callback and no older names
// or schemas, unlike the group, which has a size callback.
ZR_PERSISTENT_CLASS_GLOBALS(FIELDTEST_base)
ZR_DEFINE_CLASS_SIZED(FIELDTEST_base, ZR_WIZ_design_step, 0x2, tessun::kClassFlagsStepBase,
                      "Corvane::ZR_WIZ_design_step", "Corvane::FIELDTEST", false, nullptr)

}  // namespace Corvane

namespace field_table_kinds_test {

using Corvane::FIELDTEST_base;
using Corvane::FIELDTEST_group;

// Built as a namespace-scope object before the tests run. The tests here find both classes through
// `host::findClass` without registering them themselves.
const tessun::ClassRegistrar<FIELDTEST_group, FIELDTEST_base> registrar;

// One expected attribute row, compared field by field with what the host holds.
struct Row {
  const char* name;
  unsigned int number;
  int type;
  unsigned int flags;
  unsigned int elements;
};

// Texts registers as a three-element string array, Geom as a runtime-sized tag array, and Kind as
// a plain value.
TEST(FieldTableKinds, TextArrayAndConstTagListRegisterTheirRowsInMemberOrder) {
  // Listed in table order, which must also be the order of the members' offsets.
  const Row rows[] = {
      {"Texts", 0x80000001, Corvane::OM::kString, tessun::kAttFlagsString, 3},
      {"Geom", 0x80000002, Corvane::OM::kTag, tessun::kAttFlagsTagArray, Corvane::OM::kRuntimeArray},
      {"Kind", 0x80000003, Corvane::OM::kInteger, tessun::kAttFlagsValue, 0},
  };
  const Corvane::OM::ClassRegistrant* r = host::findClass("Corvane::FIELDTEST_group");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->numAttributes, 3);
  // A size callback is expected here, in contrast to the base class's null one.
  EXPECT_NE(r->size, nullptr);
  std::size_t lastOffset = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    const Corvane::OM::ClassAttributeStruct& a = r->attributes[i];
    EXPECT_STREQ(a.name, rows[i].name);
    EXPECT_EQ(a.number, rows[i].number);
    EXPECT_EQ(a.type, rows[i].type);
    EXPECT_EQ(a.flags, rows[i].flags);
    EXPECT_EQ(a.elements, rows[i].elements);
    EXPECT_EQ(a.numAllowedClasses, 0);
    // Offsets must rise strictly, proving the rows follow member order.
    EXPECT_GT(a.offset, lastOffset);
    lastOffset = a.offset;
    EXPECT_TRUE(a.attributeId->isSet());
  }
  // Three text pointers lie between the texts' row and the tag list's.
  EXPECT_GE(r->attributes[1].offset - r->attributes[0].offset, 3 * sizeof(char*));
}

// Only the base's own Flag row is expected, one attribute in all.
TEST(FieldTableKinds, BaseWithoutSizeCallbackRegistersItsFlagsAndNoOlderNames) {
  const Corvane::OM::ClassRegistrant* r = host::findClass("Corvane::FIELDTEST_base");
  ASSERT_NE(r, nullptr);
  // Null, because the class was defined through the sized macro with no callback.
  EXPECT_EQ(r->size, nullptr);
  EXPECT_NE(r->create, nullptr);
  EXPECT_EQ(r->classFlags, tessun::kClassFlagsStepBase);
  EXPECT_TRUE(r->oldNames.empty());
  EXPECT_TRUE(r->oldSchemas.empty());
  ASSERT_EQ(r->numAttributes, 1);
  EXPECT_STREQ(r->attributes[0].name, "Flag");
}

// The session is reset before the object is made, and the object is deleted at the end.
TEST(FieldTableKinds, ConstTagListStoresCopiesAndKeepsItsTagsOnANegativeCount) {
  host::resetSession();
  // Made through the object factory by class id, as the host would create it.
  auto* group = static_cast<FIELDTEST_group*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::FIELDTEST_groupClassId, 1, nullptr));
  const tag_t stored[] = {11, 12, 13};
  // The tags are copied from a const array, so the list must not depend on `stored` afterwards.
  group->setGeom(3, stored);
  group->setKind(4);

  struct Case {
    const char* what;
    int count;
    const tag_t* tags;
    int expected;
  };
  const tag_t other[] = {21};
  // The order matters because each case builds on the last: -1 keeps the three stored tags, one
  // tag then replaces them, and null tags with count 2 then empty the list.
  const Case cases[] = {
      {"a negative count leaves the list", -1, other, 3},
      {"one tag replaces the list", 1, other, 1},
      {"null tags empty the list", 2, nullptr, 0},
  };
  int count = 0;
  tag_t* tags = nullptr;
  group->askGeom(&count, &tags);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(tags[0], 11u);
  EXPECT_EQ(tags[2], 13u);
  // `askGeom` hands back an allocated copy that the caller frees with `SM_free`.
  SM_free(tags);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    group->setGeom(c.count, c.tags);
    tags = nullptr;
    group->askGeom(&count, &tags);
    EXPECT_EQ(count, c.expected);
    // An empty list comes back as a null pointer, not an empty allocation.
    EXPECT_EQ(tags == nullptr, c.expected == 0);
    if (c.expected == 1) { EXPECT_EQ(tags[0], 21u); }
    SM_free(tags);
  }
  int kind = 0;
  group->askKind(&kind);
  EXPECT_EQ(kind, 4);

  // Sets element 2 of the three-text array. Element 0, never set, must read back as "".
  OM_set_string_elem(group, FIELDTEST_group::TextsAttId, 2, "L31");
  EXPECT_STREQ(OM_ask_string_elem(group, FIELDTEST_group::TextsAttId, 2), "L31");
  EXPECT_STREQ(OM_ask_string_elem(group, FIELDTEST_group::TextsAttId, 0), "");
  OM_delete_object(group);
}

}  // namespace field_table_kinds_test
