// The host's file services: file types and their extensions, the existence
// and write-permission queries, and the text-file writer.
#include "host/filesystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "file_text.h"
#include "host/memory.h"
#include "host/session.h"

namespace filesystem_test {

class FileServices : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    char* dir = nullptr;
    ASSERT_EQ(CFI_ask_temporary_directory(&dir), 0);
    dir_ = dir;
    SM_free(dir);
  }
  void TearDown() override { host::resetSession(); }

  std::string dir_;
};

TEST_F(FileServices, FileTypesKnowTheirExtensions) {
  const struct {
    const char* path;
    int type;
    bool of;
  } cases[] = {
      {"size.def", CFI_TYPE_DEF, true}, {"/a/SIZE.DEF", CFI_TYPE_DEF, true}, {"size.def.txt", CFI_TYPE_DEF, false},
      {"def", CFI_TYPE_DEF, false},     {"log.xml", CFI_TYPE_XML, true},     {"log.xml", CFI_TYPE_DEF, false},
      {"", CFI_TYPE_DEF, false},        {"x.def", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CFI_is_file_of_type(c.path, c.type), c.of);
  }
  char* path = nullptr;
  ASSERT_EQ(CFI_add_type_extension("/a/size", CFI_TYPE_DEF, &path), 0);
  EXPECT_STREQ(path, "/a/size.def");
  SM_free(path);
  path = nullptr;
  EXPECT_EQ(CFI_add_type_extension("/a/size", 0, &path), 650005);
  EXPECT_EQ(path, nullptr);
  ASSERT_EQ(CFI_merge_filespec("/a", "size", CFI_TYPE_DEF, &path), 0);
  EXPECT_STREQ(path, "/a/size.def");
  SM_free(path);
}

TEST_F(FileServices, ExistenceAndWritePermission) {
  const std::string file = dir_ + "/f.def";
  int exists = -1;
  int writable = -1;
  ASSERT_EQ(CFI_ask_file_exist(file.c_str(), &exists), 0);
  EXPECT_EQ(exists, 0);
  std::ofstream(file) << "x";
  ASSERT_EQ(CFI_ask_file_exist(file.c_str(), &exists), 0);
  EXPECT_EQ(exists, 1);
  ASSERT_EQ(CFI_ask_file_write_permission(file.c_str(), &writable), 0);
  EXPECT_EQ(writable, 1);
  // Read-only for its owner: not writable, whoever asks.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(CFI_ask_file_write_permission(file.c_str(), &writable), 0);
  EXPECT_EQ(writable, 0);
}

TEST_F(FileServices, TheTextWriterReplacesTheFileLineByLine) {
  const std::string file = dir_ + "/t.def";
  std::ofstream(file) << "old contents that are longer";
  TEXT_file_p text = nullptr;
  ASSERT_EQ(TEXT_open_for_write(file.c_str(), &text), 0);
  EXPECT_EQ(TEXT_write_line(text, "first"), 0);
  EXPECT_EQ(TEXT_write_line(text, ""), 0);
  EXPECT_EQ(TEXT_close(text), 0);
  EXPECT_EQ(testutil::fileText(file), "first\n\n");
  const auto& last = host::session().transcript.back();
  EXPECT_EQ(last.value("text_file", std::string()), file);

  EXPECT_EQ(TEXT_open_for_write((dir_ + "/no/such/t.def").c_str(), &text), 650001);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(TEXT_close(nullptr), 0);
}

}  // namespace filesystem_test
