// A copy of one of the fixture workbooks of tests/packaging/workbooks (a
// folder of one CSV file per worksheet) in a folder of the test's own,
// whose worksheets a test edits row by row before it is opened.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/sheet.h"

namespace vpacktest {

class WorkbookCopy {
 public:
  explicit WorkbookCopy(const std::string& fixture = "sedan") {
    namespace fs = std::filesystem;
    static int copies = 0;
    dir_ = fs::temp_directory_path() /
           ("tessun_import_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(++copies));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path source = fs::path(TESSUN_SOURCE_DIR) / "tests/packaging/workbooks" / fixture;
    for (const auto& entry : fs::directory_iterator(source))
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
  }
  ~WorkbookCopy() {
    if (book_) {
      EXPECT_EQ(0, SS_close_workbook(book_));
    }
    std::filesystem::remove_all(dir_);
  }
  WorkbookCopy(const WorkbookCopy&) = delete;
  WorkbookCopy& operator=(const WorkbookCopy&) = delete;

  // The folder, as the import takes the workbook's path.
  std::string path() const { return dir_.string(); }

  // Sets a key's row to the cells given (after the key), adding the row
  // when the key has none.
  void set(const std::string& sheet, const std::string& key, const std::string& cells) {
    edit(sheet, key, key + "," + cells);
  }
  void remove(const std::string& sheet, const std::string& key) { edit(sheet, key, ""); }
  void write(const std::string& sheet, const std::string& text) { std::ofstream(dir_ / (sheet + ".csv")) << text; }
  void drop(const std::string& sheet) { std::filesystem::remove(dir_ / (sheet + ".csv")); }

  SS_workbook_t open() {
    EXPECT_EQ(SS_open_workbook(dir_.c_str(), &book_), 0);
    return book_;
  }
  int sheet(const char* name) const {
    int index = -1;
    EXPECT_EQ(SS_ask_worksheet_index(book_, name, &index), 0) << name;
    return index;
  }

 private:
  void edit(const std::string& sheet, const std::string& key, const std::string& line) {
    const std::filesystem::path p = dir_ / (sheet + ".csv");
    std::ifstream in(p);
    std::string text, row;
    bool found = false;
    while (std::getline(in, row)) {
      if (row.compare(0, key.size() + 1, key + ",") == 0) {
        found = true;
        if (!line.empty()) text += line + "\n";
      } else {
        text += row + "\n";
      }
    }
    if (!found && !line.empty()) text += line + "\n";
    std::ofstream(p) << text;
  }

  std::filesystem::path dir_;
  SS_workbook_t book_ = nullptr;
};

}  // namespace vpacktest
