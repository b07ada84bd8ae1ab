// Fixtures of the occupant-check tests: a fresh session with a part in the
// chosen unit, a temporary folder for definition files, and the host's
// defaults-file error reports of the transcript.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "file_text.h"
#include "host/filesystem.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"

namespace occtest {

class OccupantTest : public ::testing::Test {
 protected:
  void SetUp() override { start(PART_UNITS_MM); }
  void TearDown() override {
    EXPECT_TRUE(host::user().done()) << "answer left: " << host::user().describeNext();
    host::resetSession();
  }

  void start(int units) {
    host::resetSession();
    host::newPart("manikin", units);
    char* dir = nullptr;
    EXPECT_EQ(0, CFI_ask_temporary_directory(&dir));
    dir_ = dir;
    SM_free(dir);
  }

  // Writes a file of the temporary folder and returns its path.
  std::string writeFile(const std::string& name, const std::string& text) const {
    const std::string path = dir_ + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return path;
  }

  static std::string readFile(const std::string& path) { return testutil::fileText(path); }

  std::string dir_;
};

// The defaults-file error reports, as (name, code).
inline std::vector<std::pair<std::string, int>> deffileErrors() {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& e : host::session().transcript)
    if (e.contains("deffile_error")) out.emplace_back(e["deffile_error"].get<std::string>(), e["code"].get<int>());
  return out;
}

}  // namespace occtest
