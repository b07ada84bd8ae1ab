// Plays an example session in a folder of its own, with a run of the
// test's own in place of the example's runs from one on: what a table of
// cases over the examples plays.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "tests/part_compare.h"
#include "tests/plugin_entries.h"

namespace testutil {

// `dir` made empty and the current directory, a fresh host session and
// plug-in state, and the example `session` as its file reads.
inline host::SessionFile openExample(const std::filesystem::path& dir, const std::string& session) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  host::resetSession();
  resetPluginState();
  return host::readSessionFile((std::filesystem::path(TESSUN_SOURCE_DIR) / "examples" / session).string());
}

// What the run played: the value `check` names (savedValue) in the part
// just before it and after it, the part after it, and its result.
struct RunPlayed {
  nlohmann::json before, after, part;
  int result = 0;
};

// Plays `file`'s runs before `keep`, then `run`, without the example's
// saves and expectations.
inline RunPlayed playInPlaceOf(host::SessionFile file, std::size_t keep, const host::RunEntry& run,
                               const nlohmann::json& check) {
  file.runs.resize(keep);
  file.runs.push_back(run);
  file.save.clear();
  file.expectPart = host::PartExpectation();
  RunPlayed p;
  host::EntryHooks hooks;
  hooks.before = [&](int entry) {
    if (entry == static_cast<int>(keep))
      p.before = savedValue(host::savedPartJson(host::session().model.workPart), check);
  };
  host::applySessionSetup(file);
  try {
    host::runSessionEntries(file, pluginEntry, &hooks);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  p.part = host::savedPartJson(host::session().model.workPart);
  p.after = savedValue(p.part, check);
  for (const auto& e : host::session().transcript)
    if (e.contains("entry") && e["entry"] == run.call) p.result = e.value("result", 0);
  return p;
}

// A table's test that plays in a folder of its own under the one it began
// in: that folder comes back, and the host session is reset, when it ends.
template <class Param>
class PlayedInFolder : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override { home_ = std::filesystem::current_path(); }
  void TearDown() override {
    host::resetSession();
    std::filesystem::current_path(home_);
  }
  // The folder `name` under the first one, made empty and the current one.
  std::filesystem::path enter(const std::string& name) {
    const std::filesystem::path dir = home_ / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    return dir;
  }
  std::filesystem::path home_;
};

// Plays a session given as its document (an example's, as the test changed
// it; its relative paths start in examples/) in a fresh host session and
// plug-in state; a run that stops fails the test with its reason.
inline void playSessionDocument(const nlohmann::ordered_json& doc, const std::string& name) {
  host::resetSession();
  resetPluginState();
  const std::filesystem::path examples = std::filesystem::path(TESSUN_SOURCE_DIR) / "examples";
  host::SessionFile file = host::parseSession(doc, examples.string(), name);
  host::applySessionSetup(file);
  try {
    host::runSessionEntries(file, pluginEntry);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace testutil
