// A test that plays sessions in a folder of its own under the system's
// temporary directory: in/ holds the files a session reads, run/ is the
// folder the sessions play in (the current directory while the test runs)
// and tmp/ the host's temporary directory. The session is reset and the
// folder removed as the test ends.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "tests/part_compare.h"

namespace testutil {

class SessionFolderTest : public ::testing::Test {
 protected:
  // Makes the folders, named after `name` and the process, and copies each
  // of `inputs` (paths in the source tree) into in/.
  void makeFolder(const std::string& name, const std::vector<std::string>& inputs) {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("tessun-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    for (const char* sub : {"in", "run", "tmp"}) std::filesystem::create_directories(dir_ / sub);
    for (const std::string& input : inputs) {
      const std::filesystem::path from = std::filesystem::path(TESSUN_SOURCE_DIR) / input;
      std::filesystem::copy_file(from, dir_ / "in" / from.filename());
    }
    std::filesystem::current_path(dir_ / "run");
  }
  void TearDown() override {
    host::resetSession();
    if (!home_.empty()) std::filesystem::current_path(home_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // Empties the folder the sessions play in.
  void freshFolder() const {
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dir_ / "run"))
      std::filesystem::remove_all(e.path());
  }
  // The files of the folder the sessions play in, as folderFiles gives them.
  std::map<std::string, std::string> folder() const { return folderFiles(dir_ / "run"); }
  // `text` with its "@TMP@" standing for tmp/.
  std::string withTmp(std::string text) const {
    const std::size_t at = text.find("@TMP@");
    if (at != std::string::npos) text.replace(at, 5, (dir_ / "tmp").string());
    return text;
  }
  // The work part as it would be saved.
  static nlohmann::json part() { return host::savedPartJson(host::workPart().tag); }
  // A parameter of a rule instance of the work part, "<none>" without the
  // instance or the parameter.
  static std::string ruleParameter(const char* rule, const char* name) {
    const host::RuleInstance* instance = host::findRule(host::workPart().tag, rule);
    const std::string* value = instance ? host::ruleValue(*instance, name) : nullptr;
    return value ? *value : "<none>";
  }

  std::filesystem::path home_, dir_;
};

}  // namespace testutil
