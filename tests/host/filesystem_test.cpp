// The host's file services: file types and their extensions, the existence
// and write-permission queries, and the text-file writer.
#include "host/internal/filesystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "file_text.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/memory.h"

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

// A file written through a link planted at its name replaces the link: the
// file the link points at keeps its contents. A write that fails leaves
// what the name held.
TEST_F(FileServices, WritersReplaceALinkAtTheNameAndKeepTheOldFileOnFailure) {
  const std::string target = dir_ + "/elsewhere.txt";
  std::ofstream(target) << "not yours";
  const struct {
    const char* id;
    std::function<bool(const std::string&)> write;
    std::string written;
  } writers[] = {
      {"the text writer",
       [](const std::string& path) {
         TEXT_file_p text = nullptr;
         if (TEXT_open_for_write(path.c_str(), &text) != 0) return false;
         EXPECT_EQ(0, TEXT_write_line(text, "size"));
         return TEXT_close(text) == 0;
       },
       "size\n"},
      {"whole files", [](const std::string& path) { return host::replaceFile(path, "{}\n"); }, "{}\n"},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.id);
    const std::string link = dir_ + "/planted.def";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(w.write(link));
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testutil::fileText(link), w.written);
    EXPECT_EQ(testutil::fileText(target), "not yours");
  }

  // A line that fails, or a close that does, keeps the file as it was and
  // leaves nothing beside it.
  const std::string file = dir_ + "/kept.def";
  for (const char* call : {"TEXT_write_line", "TEXT_close"}) {
    SCOPED_TRACE(call);
    std::ofstream(file, std::ios::trunc) << "before\n";
    host::Fault f;
    f.call = call;
    f.code = 650001;
    host::armFault(f);
    TEXT_file_p text = nullptr;
    ASSERT_EQ(TEXT_open_for_write(file.c_str(), &text), 0);
    EXPECT_EQ(TEXT_write_line(text, "after") != 0, std::string(call) == "TEXT_write_line");
    EXPECT_NE(TEXT_close(text), 0);
    host::clearFaults();
    EXPECT_EQ(testutil::fileText(file), "before\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 3u);  // elsewhere.txt, planted.def, kept.def
  }
}

// Whole files are read only when they are regular files within the limit: a
// pipe would block the reader and a device never end.
TEST_F(FileServices, OnlyRegularFilesWithinTheLimitAreReadWhole) {
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string small = dir_ + "/small.json";
  std::ofstream(small) << "{\"units\": \"mm\"}";
  const struct {
    const char* id;
    std::string path;
    std::uintmax_t limit;
    std::string problem;
  } cases[] = {
      {"a regular file", small, host::kMaxReadBytes, ""},
      {"a file at the limit", small, 15, ""},
      {"a file past the limit", small, 14, "is larger than 14 bytes"},
      {"a folder", dir_, host::kMaxReadBytes, "is not a regular file"},
      {"a pipe", fifo, host::kMaxReadBytes, "is not a regular file"},
      {"a device", "/dev/zero", host::kMaxReadBytes, "is not a regular file"},
      {"no file", dir_ + "/none.json", host::kMaxReadBytes, "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::string text = "untouched";
    EXPECT_EQ(host::readRegularFile(c.path, &text, c.limit), c.problem);
    if (c.problem.empty()) { EXPECT_EQ(text, "{\"units\": \"mm\"}"); }
  }
}

// A large file is read a block at a time into the reader's own buffer:
// the bytes as they stand, line ends included, then 0 at the end; a file
// opened to write, or no room to read into, is refused.
TEST_F(FileServices, PlainFilesAreReadABlockAtATime) {
  const std::string path = dir_ + "/blocks.dat";
  std::ofstream(path, std::ios::binary) << "1 2 3\r\n4 5 6\n7";
  CFI_file_p file = nullptr;
  ASSERT_EQ(CFI_open_file(path.c_str(), CFI_READ, &file), 0);
  char buffer[8];
  std::string read;
  for (int count = -1; count != 0;) {
    ASSERT_EQ(CFI_read_chars(file, buffer, 5, &count), 0);
    EXPECT_LE(count, 5);
    read.append(buffer, static_cast<std::size_t>(count));
  }
  EXPECT_EQ(read, "1 2 3\r\n4 5 6\n7");
  int count = 7;
  EXPECT_EQ(CFI_read_chars(file, buffer, 0, &count), CFI_ERR_FILE);
  EXPECT_EQ(count, 0);
  host::armFault({"CFI_read_chars", 4713});
  EXPECT_EQ(CFI_read_chars(file, buffer, 8, &count), 4713);
  ASSERT_EQ(CFI_close_file(file), 0);
  ASSERT_EQ(CFI_open_file((dir_ + "/written.dat").c_str(), CFI_WRITE, &file), 0);
  EXPECT_EQ(CFI_read_chars(file, buffer, 8, &count), CFI_ERR_FILE);
  ASSERT_EQ(CFI_close_file(file), 0);
}

}  // namespace filesystem_test
