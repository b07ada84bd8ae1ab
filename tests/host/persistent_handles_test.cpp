// Contract tests of the persistent handles: a handle carries the file of its
// object's part, and names the object as long as the part is known by that
// file (its current one, or one it was saved under or loaded from before),
// so saving a part under another name breaks no handle; the work
// coordinate system's handle names the current part; handles of older
// parts name their object by its tag alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/undo.h"
#include "host_test_util.h"

namespace persistent_handles_test {

class PersistentHandles : public hosttest::FreshPartTest {
 protected:
  void SetUp() override {
    FreshPartTest::SetUp();
    std::filesystem::create_directories(dir_);
    host::Entity body;
    body.type = host::kTypeSolid;
    body.name = "bracket";
    bracket = host::addObject(part, body);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    FreshPartTest::TearDown();
  }
  static std::string handleOf(tag_t object) {
    char* handle = nullptr;
    EXPECT_EQ(ZR_ask_tag_handle(object, &handle), 0);
    const std::string text = handle ? handle : "<none>";
    SM_free(handle);
    return text;
  }
  static tag_t objectOf(const std::string& handle) {
    tag_t object = 99;
    EXPECT_EQ(ZR_ask_handle_tag(handle.c_str(), &object), 0);
    return object;
  }
  const std::string dir_ = "/tmp/tessun_handles_" + std::to_string(::getpid());
  tag_t bracket = NULL_TAG;
};

TEST_F(PersistentHandles, AHandleCarriesItsPartsFileAndStillNamesItsObjectOnceThePartIsSavedUnderAnotherName) {
  const std::string bodyType = std::to_string(host::kTypeSolid);
  // A part not saved yet is known by its name.
  const std::string unsaved = handleOf(bracket);
  EXPECT_EQ(unsaved, "HANDLE:1:front:" + std::to_string(bracket) + ":" + bodyType);
  EXPECT_EQ(objectOf(unsaved), bracket);
  host::writePart(part, dir_ + "/study_a.part.json");
  const std::string first = handleOf(bracket);
  EXPECT_EQ(first, "HANDLE:1:study_a.part.json:" + std::to_string(bracket) + ":" + bodyType);
  EXPECT_EQ(objectOf(first), bracket);
  EXPECT_EQ(objectOf(unsaved), bracket);
  host::writePart(part, dir_ + "/study_b.part.json");
  EXPECT_EQ(handleOf(bracket), "HANDLE:1:study_b.part.json:" + std::to_string(bracket) + ":" + bodyType);
  for (const std::string& handle : {unsaved, first, handleOf(bracket)}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(objectOf(handle), bracket);
  }
  // A file the part was never known by names nothing.
  EXPECT_EQ(objectOf("HANDLE:1:study_c.part.json:" + std::to_string(bracket) + ":" + bodyType), NULL_TAG);
  // Saved again under a name it had, it stays known by the others.
  host::writePart(part, dir_ + "/study_a.part.json");
  EXPECT_EQ(host::findPart(part)->earlierFiles, std::vector<std::string>({"front", "study_b.part.json"}));
  EXPECT_EQ(objectOf(first), bracket);
  // The work coordinate system's handle names the current part.
  EXPECT_EQ(WCS_ask_tag(), part);
  char* current = nullptr;
  ASSERT_EQ(TAG_ask_handle_of_tag(WCS_ask_tag(), &current), 0);
  EXPECT_EQ(std::string(current), "HANDLE:1:study_a.part.json:" + std::to_string(part) + ":1");
  EXPECT_EQ(objectOf(current), part);
  SM_free(current);
}

// The names a part was known by are saved with it and come back with it, so
// that the handles another session gave out under them name its objects;
// the save's undo gives the part the names it had.
TEST_F(PersistentHandles, APartOpenedAgainAfterASaveUnderAnotherNameKeepsItsHandles) {
  host::writePart(part, dir_ + "/study_a.part.json");
  const std::string first = handleOf(bracket);
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "save", &mark), 0);
  host::writePart(part, dir_ + "/study_b.part.json");
  EXPECT_EQ(host::findPart(part)->earlierFiles, std::vector<std::string>({"front", "study_a.part.json"}));
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, "save"), 0);
  EXPECT_EQ(host::findPart(part)->earlierFiles, std::vector<std::string>({"front"}));
  EXPECT_EQ(host::findPart(part)->file, dir_ + "/study_a.part.json");
  host::writePart(part, dir_ + "/study_b.part.json");
  host::resetSession();
  const tag_t opened = host::loadPart(dir_ + "/study_b.part.json");
  EXPECT_EQ(host::findPart(opened)->earlierFiles, std::vector<std::string>({"front", "study_a.part.json"}));
  EXPECT_EQ(objectOf(first), bracket);
  EXPECT_EQ(objectOf(handleOf(bracket)), bracket);
}

TEST_F(PersistentHandles, AHandleNamesOnlyALiveObjectOfItsTagAndType) {
  const std::string handle = handleOf(bracket);
  struct Case {
    const char* id;
    std::string text;
    tag_t expected;
  };
  const std::string tag = std::to_string(bracket);
  const std::vector<Case> cases = {
      {"the handle", handle, bracket},
      {"another type", "HANDLE:1:front:" + tag + ":63", NULL_TAG},
      {"another file", "HANDLE:1:rear:" + tag + ":70", NULL_TAG},
      {"an older handle", "HANDLE:" + tag, bracket},
      {"no tag", "HANDLE:1:front::70", NULL_TAG},
      {"text after the number", "HANDLE:" + tag + "x", NULL_TAG},
      {"a number beyond a tag", "HANDLE:1:front:99999999999:70", NULL_TAG},
      {"no handle", "front#12", NULL_TAG},
      {"empty", "", NULL_TAG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(objectOf(c.text), c.expected);
  }
  host::deleteEntity(bracket);
  EXPECT_EQ(objectOf(handle), NULL_TAG);
  char* none = nullptr;
  EXPECT_EQ(ZR_ask_tag_handle(bracket, &none), 630001);
  EXPECT_EQ(none, nullptr);
}

TEST_F(PersistentHandles, AHandleSplitsIntoItsPartsAndIsComposedFromThem) {
  struct Case {
    const char* id;
    const char* text;
    int rc;
    int kind;
    const char* file;
    unsigned int tag, type;
  };
  const Case cases[] = {
      {"a handle", "HANDLE:1:study.prt:106:70", 0, 1, "study.prt", 106, 70},
      {"a file text with colons", "HANDLE:2:c:/parts/a:b.prt:7:63", 0, 2, "c:/parts/a:b.prt", 7, 63},
      {"an empty file text", "HANDLE:1::5:1", 0, 1, "", 5, 1},
      {"an older handle", "HANDLE:106", 630006, 0, nullptr, 0, 0},
      {"a kind beyond a byte", "HANDLE:256:a:1:1", 630006, 0, nullptr, 0, 0},
      {"no number", "HANDLE:1:a:x:1", 630006, 0, nullptr, 0, 0},
      {"no handle", "study.prt", 630006, 0, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int kind = 9;
    char* file = nullptr;
    unsigned int tag = 9, type = 9;
    EXPECT_EQ(TAG_decompose_handle(c.text, &kind, &file, &tag, &type), c.rc);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(tag, c.tag);
    EXPECT_EQ(type, c.type);
    if (!c.file) {
      EXPECT_EQ(file, nullptr);
      continue;
    }
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file, c.file);
    char* composed = nullptr;
    EXPECT_EQ(TAG_compose_handle(kind, file, tag, type, &composed), 0);
    EXPECT_STREQ(composed, c.text);
    SM_free(composed);
    SM_free(file);
  }
  char* composed = nullptr;
  EXPECT_EQ(TAG_compose_handle(300, "a", 1, 1, &composed), 630006);
  EXPECT_EQ(composed, nullptr);
  EXPECT_EQ(TAG_compose_handle(1, nullptr, 1, 1, &composed), 630006);
}

TEST_F(PersistentHandles, EachCallFailsAsItsFaultSays) {
  struct Case {
    const char* call;
    int (*run)();
  };
  const Case cases[] = {
      {"TAG_ask_handle_of_tag",
       [] {
         char* h = nullptr;
         return TAG_ask_handle_of_tag(WCS_ask_tag(), &h);
       }},
      {"TAG_decompose_handle",
       [] {
         int kind = 0;
         char* file = nullptr;
         unsigned int tag = 0, type = 0;
         return TAG_decompose_handle("HANDLE:1:a:1:1", &kind, &file, &tag, &type);
       }},
      {"TAG_compose_handle",
       [] {
         char* h = nullptr;
         return TAG_compose_handle(1, "a", 1, 1, &h);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    host::armFault({c.call, 4242, 1, 1, "return"});
    EXPECT_EQ(c.run(), 4242);
  }
}

}  // namespace persistent_handles_test
