// The object manager: typed attribute access by id, its errors, run-time
// arrays, strings, and the stored form of objects under older names.
#include <gtest/gtest.h>

#include "foundation/zr_wiz_fields.h"
#include "host/error.h"
#include "host/internal/om.h"
#include "host/internal/session.h"

namespace Corvane {

// Each G entry gives an attribute's kind, its name, a number counting 0 to 6, and a length: values
// and labels have fixed lengths of 3 and 2, while tags and lengths have 0 and are sized at run
// time with OM_set_array_length.
#define OMTEST_THING_FIELDS(F, G) \
  G(BOOL, flag, 0, 0)             \
  G(INT, count, 1, 0)             \
  G(REALS, values, 2, 3)          \
  G(STRING, name, 3, 0)           \
  G(TAG_LIST, tags, 4, 0)         \
  G(REAL_LIST, lengths, 5, 0)     \
  G(STRINGS, labels, 6, 2)

// A tagged object carrying one attribute of each kind the tests use; the tests reach them through
// the ids the macros give it, such as OMTEST_thing::flagAttId.
class OMTEST_thing : public OM::TaggedObject {
  ZR_PERSISTENT_CLASS(OMTEST_thing)
  ZR_FIELDS(OMTEST_THING_FIELDS)
};
// The last two texts are the class's parent name and its schema, and the stored-form test below
// expects "Corvane::OMTEST" as the schema written out.
ZR_PERSISTENT_CLASS_GLOBALS(OMTEST_thing)
ZR_DEFINE_CLASS(OMTEST_thing, OM::TaggedObject, 7, "Corvane::OM::TaggedObject", "Corvane::OMTEST")

namespace om_test {
// A global whose constructor registers the class during static initialization, before any test
// runs, so that CreateObject can find OMTEST_thingClassId.
struct Registrar {
  Registrar() { OMTEST_thing::registerClass(); }
} registrar;

}  // namespace Corvane

namespace {

using Corvane::OMTEST_thing;

class ObjectManager : public ::testing::Test {
 protected:
  // Every test gets a fresh session and part, and a new object, so values written in one test
  // never reach the next.
  void SetUp() override {
    host::resetSession();
    host::newPart("p", 0);
    thing = Corvane::OM::ObjectFactory::CreateObject(Corvane::OMTEST_thingClassId, 1, nullptr);
  }
  Corvane::OM::Object* thing = nullptr;
};

// Returns the code of the object manager's exception that f throws, or 0 when f returns; an
// exception of another type is not caught and fails the test.
int codeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  return 0;
}

// A fresh object reads as false, 0, "" and an empty run-time array, while the fixed array of reals
// already has its declared 3 elements.
TEST_F(ObjectManager, NewObjectsHoldEmptyValues) {
  EXPECT_FALSE(OM_ask_logical(thing, OMTEST_thing::flagAttId));
  EXPECT_EQ(OM_ask_int(thing, OMTEST_thing::countAttId), 0);
  EXPECT_STREQ(OM_ask_string(thing, OMTEST_thing::nameAttId), "");
  EXPECT_EQ(OM_ask_array_length(thing, OMTEST_thing::tagsAttId), 0);
  EXPECT_EQ(OM_ask_array_length(thing, OMTEST_thing::valuesAttId), 3);
}

// Writing the name twice checks that the second text replaces the first; labels is written at
// index 1 without a length call because its 2 elements are fixed.
TEST_F(ObjectManager, TypedAccessReadsWhatItWrote) {
  OM_set_logical(thing, OMTEST_thing::flagAttId, true);
  OM_set_int(thing, OMTEST_thing::countAttId, 42);
  OM_set_real_elem(thing, OMTEST_thing::valuesAttId, 2, 2.5);
  OM_set_string(thing, OMTEST_thing::nameAttId, "first");
  OM_set_string(thing, OMTEST_thing::nameAttId, "second");
  OM_set_array_length(thing, OMTEST_thing::tagsAttId, 2);
  OM_set_tag_elem(thing, OMTEST_thing::tagsAttId, 1, 77);
  OM_set_array_length(thing, OMTEST_thing::lengthsAttId, 1);
  OM_set_real_elem(thing, OMTEST_thing::lengthsAttId, 0, 9.0);
  OM_set_string_elem(thing, OMTEST_thing::labelsAttId, 1, "b");
  EXPECT_TRUE(OM_ask_logical(thing, OMTEST_thing::flagAttId));
  EXPECT_EQ(OM_ask_int(thing, OMTEST_thing::countAttId), 42);
  EXPECT_EQ(OM_ask_real_elem(thing, OMTEST_thing::valuesAttId, 2), 2.5);
  EXPECT_STREQ(OM_ask_string(thing, OMTEST_thing::nameAttId), "second");
  EXPECT_EQ(OM_ask_tag_elem(thing, OMTEST_thing::tagsAttId, 0), NULL_TAG);
  EXPECT_EQ(OM_ask_tag_elem(thing, OMTEST_thing::tagsAttId, 1), 77u);
  EXPECT_EQ(OM_ask_real_elem(thing, OMTEST_thing::lengthsAttId, 0), 9.0);
  EXPECT_STREQ(OM_ask_string_elem(thing, OMTEST_thing::labelsAttId, 1), "b");
  // Growing a run-time array keeps its elements.
  OM_set_array_length(thing, OMTEST_thing::tagsAttId, 4);
  EXPECT_EQ(OM_ask_tag_elem(thing, OMTEST_thing::tagsAttId, 1), 77u);
}

// The default AttributeId is never set to any attribute, so asking with it is refused like an id
// of another class, with 600001.
TEST_F(ObjectManager, MisuseRaisesTheObjectManagersCodes) {
  Corvane::OM::AttributeId unset;
  struct Case {
    const char* id;
    std::function<void()> call;
    int code;
  } cases[] = {
      {"unset id", [&] { OM_ask_int(thing, unset); }, 600001},
      {"wrong type", [&] { OM_ask_real(thing, OMTEST_thing::countAttId); }, 600003},
      {"index beyond fixed array", [&] { OM_ask_real_elem(thing, OMTEST_thing::valuesAttId, 3); }, 600004},
      {"index beyond run-time array", [&] { OM_ask_tag_elem(thing, OMTEST_thing::tagsAttId, 0); }, 600004},
      {"length of a fixed array", [&] { OM_set_array_length(thing, OMTEST_thing::valuesAttId, 2); }, 600004},
      {"attribute of another class",
       [&] { OM_ask_logical(thing, Corvane::OM::AttributeId{0, 999, 0}); }, 600001},
      {"unknown class", [&] { Corvane::OM::ObjectFactory::CreateObject(9999, 1, nullptr); }, 600005},
  };
  // Each case names itself in the trace so a failing code points at its row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(codeOf(c.call), c.code);
  }
}

// The object is written out, its class and schema are renamed to the forms without the namespace,
// and the load must still map them to the same class and attribute values.
TEST_F(ObjectManager, StoredObjectsLoadUnderOlderClassAndSchemaNames) {
  OM_set_int(thing, OMTEST_thing::countAttId, 5);
  OM_set_string(thing, OMTEST_thing::nameAttId, "kept");
  OM_set_array_length(thing, OMTEST_thing::lengthsAttId, 2);
  OM_set_real_elem(thing, OMTEST_thing::lengthsAttId, 1, 1.5);
  nlohmann::json stored = host::objectToJson(thing);
  EXPECT_EQ(stored["class"], "Corvane::OMTEST_thing");
  EXPECT_EQ(stored["schema"], "Corvane::OMTEST");
  stored["class"] = "OMTEST_thing";
  stored["schema"] = "OMTEST";
  Corvane::OM::Object* loaded = host::objectFromJson(stored);
  EXPECT_EQ(loaded->askClassId(), Corvane::OMTEST_thingClassId);
  EXPECT_EQ(OM_ask_int(loaded, OMTEST_thing::countAttId), 5);
  EXPECT_STREQ(OM_ask_string(loaded, OMTEST_thing::nameAttId), "kept");
  EXPECT_EQ(OM_ask_real_elem(loaded, OMTEST_thing::lengthsAttId, 1), 1.5);
  stored["class"] = "Unknown";
  // An unknown class name is refused with the same 600005 that CreateObject gives for an unknown
  // class id.
  EXPECT_EQ(codeOf([&] { host::objectFromJson(stored); }), 600005);
}

TEST_F(ObjectManager, ObjectsAreFoundByTagAndDeleted) {
  tag_t tag = thing->askTag();
  EXPECT_EQ(OM_object_of_tag(tag), thing);
  // After deletion the tag no longer finds the object, and deleting nullptr must return without
  // throwing.
  OM_delete_object(thing);
  EXPECT_EQ(OM_object_of_tag(tag), nullptr);
  OM_delete_object(nullptr);
}

}  // namespace

}  // namespace om_test
