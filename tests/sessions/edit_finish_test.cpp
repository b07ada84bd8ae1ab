// The most ordinary edit, on every tool that edits what it made, played as
// a user plays it: open the instance, change one value on an early step
// and press Finish there (OK in a feature dialog); and type a value that
// step refuses, then press Finish (OK). The first must end finished with
// the change in the part; the second must not end finished: the user sees
// the step's own message, stays on the step and cancels, and the part
// keeps its value.
//
// Each row starts from an example session: its part, defaults and inputs,
// and its runs before its edit (the create that makes the instance), then
// plays the row's edit in their place. A row checks one rule parameter
// of the edited instance, the expression it names, or a feature's property.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "tests/plugin_entries.h"
#include "tests/transcript_util.h"

namespace edit_finish_test {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// The rows: a tool, the example session it starts from, the edit entry and
// its instance (taken from the example's edit run when the row names
// none), the answers that "walk" to the early step both cases play on,
// what is checked (a rule's "parameter", an "expression" or a
// feature's "property"), and its two cases. "accept" gives the answers and the value
// that must land, with the edit's "result" where it has one; "refuse" the
// answers, the title of the message the step shows and the edit's result,
// or "skip" with the reason the tool has no such case.
const char* const kRows = R"json([
{ "tool": "eyellipse", "session": "eyellipse-edit.json", "check": { "rule": "eyellipse1", "parameter": "Population_Percentile" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Name & Standard", "do": "next" } ],
  "accept": { "value": "1", "result": -2, "answers": [
    { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Tangent Cutoff Eyellipse 99%" },
      "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "result": -3, "answers": [
    { "dialog": "Class & Percentile", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Class A Parameter", "set": { "Seat Height (H30)": "600" } },
    { "dialog": "Class A Parameter", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
    { "dialog": "Class A Parameter", "do": "cancel" } ] } },
{ "tool": "H-point design tool", "session": "hpoint-import.json", "check": { "expression": "back_angle_exp_v1" },
  "walk": [ { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Type", "dialog": "WelcomeStep", "do": "next" } ],
  "accept": { "value": "23", "result": -2, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "23" },
      "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "result": -3, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "60" } },
    { "message": "Input Validation", "press": "OK" },
    { "group": "Targets & Options", "dialog": "WelcomeStep", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "cancel" } ] } },
{ "tool": "hand reach", "session": "handreach.json", "check": { "expression": "HR_A40_exp_v1" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "OptionStep", "do": "next" } ],
  "accept": { "value": "23", "result": -2, "answers": [
    { "dialog": "OccupantStep", "set": { "Back Angle (A40) ( 9.0 - 33.0 deg )": "23" }, "finish_available": true,
      "do": "finish" } ] },
  "refuse": { "message": "Back Angle (A40)", "result": -3, "answers": [
    { "dialog": "OccupantStep", "set": { "Back Angle (A40) ( 9.0 - 33.0 deg )": "40" } },
    { "message": "Back Angle (A40)", "press": "OK" },
    { "dialog": "OccupantStep", "finish_available": true, "do": "finish" },
    { "message": "Back Angle (A40)", "press": "OK" },
    { "dialog": "OccupantStep", "do": "cancel" } ] } }
])json";

// A saved part's rule parameter or feature property, as its literal; null
// when the part holds no such value.
json valueIn(const json& part, const ordered_json& check) {
  if (check.contains("expression")) {
    for (const json& x : part.value("expressions", json::array()))
      if (x.value("name", "") == check["expression"].get<std::string>()) return x.value("formula", "");
    return nullptr;
  }
  if (check.contains("feature")) {
    for (const json& o : part.value("objects", json::array()))
      if (o.value("name", "") == check["feature"].get<std::string>() && o.contains("builder"))
        for (const json& p : o.value("properties", json::array()))
          if (p.is_array() && p.size() == 2 && p[0] == check["property"].get<std::string>()) return p[1];
    return nullptr;
  }
  for (const json& r : part.value("rules", json::array()))
    if (r.value("name", "") == check["rule"].get<std::string>())
      for (const json& p : r.value("parameters", json::array()))
        if (p.is_array() && p.size() == 2 && p[0] == check["parameter"].get<std::string>()) return p[1];
  return nullptr;
}

std::string describe(const ordered_json& check) {
  if (check.contains("expression")) return "expression " + check["expression"].get<std::string>();
  return check.contains("feature")
             ? "feature " + check["feature"].get<std::string>() + " " + check["property"].get<std::string>()
             : "rule " + check["rule"].get<std::string>() + " " + check["parameter"].get<std::string>();
}

struct Row {
  ordered_json doc;
  std::string name() const {
    std::string id = doc["tool"].get<std::string>();
    for (char& c : id)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return id;
  }
};

std::vector<Row> rows() {
  std::vector<Row> out;
  for (const ordered_json& r : ordered_json::parse(kRows)) out.push_back({r});
  return out;
}

class EditFinish : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    // Each play in an empty folder of its own: the files an example brings
    // and what a run writes stay apart from the other rows'.
    const fs::path dir = home_ / ("edit-finish-" + GetParam().name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    host::resetSession();
    fs::current_path(home_);
  }

  // Plays the row's example up to its edit, then the edit with `answers`;
  // the part's checked value before and after the edit, and the edit's
  // result.
  struct Played {
    json before, after;
    int result = 0;
  };
  Played play(const ordered_json& own) {
    const ordered_json& row = GetParam().doc;
    host::resetSession();
    testutil::resetPluginState();
    host::SessionFile file =
        host::readSessionFile((fs::path(TESSUN_SOURCE_DIR) / "examples" / row["session"].get<std::string>()).string());
    host::RunEntry edit;
    std::size_t keep = file.runs.size();
    for (std::size_t i = 0; i < file.runs.size(); ++i)
      if (host::isEditEntry(file.runs[i].call)) {
        keep = i;
        edit.call = file.runs[i].call;
        edit.object = file.runs[i].object;
        break;
      }
    file.runs.resize(keep);
    if (row.contains("call")) edit.call = row["call"].get<std::string>();
    if (row.contains("object")) edit.object = row["object"].get<std::string>();
    // The steps walked to the row's early step, then the case's own answers.
    edit.answers = row.value("walk", ordered_json::array());
    for (const ordered_json& a : own) edit.answers.push_back(a);
    file.runs.push_back(edit);
    file.save.clear();
    file.expectPart = host::PartExpectation();
    Played p;
    host::EntryHooks hooks;
    hooks.before = [&](int entry) {
      if (entry == static_cast<int>(keep))
        p.before = valueIn(host::savedPartJson(host::session().model.workPart), row["check"]);
    };
    host::applySessionSetup(file);
    try {
      host::runSessionEntries(file, testutil::pluginEntry, &hooks);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    p.after = valueIn(host::savedPartJson(host::session().model.workPart), row["check"]);
    for (const auto& e : host::session().transcript)
      if (e.contains("entry") && e["entry"] == edit.call) p.result = e.value("result", 0);
    return p;
  }

  fs::path home_;
};

// One value changed on an early step, Finish (OK) there: the run ends
// finished and the part holds the new value.
TEST_P(EditFinish, FinishWritesTheAcceptedChange) {
  const ordered_json& row = GetParam().doc;
  const ordered_json& accept = row["accept"];
  const Played p = play(accept["answers"]);
  SCOPED_TRACE(describe(row["check"]));
  ASSERT_FALSE(p.before.is_null()) << "the instance holds no such value before the edit";
  EXPECT_FALSE(host::sameLiteral(p.before.get<std::string>(), accept["value"].get<std::string>()))
      << "the row changes nothing";
  ASSERT_FALSE(p.after.is_null()) << "the instance holds no such value after the edit";
  EXPECT_TRUE(host::sameLiteral(p.after.get<std::string>(), accept["value"].get<std::string>()))
      << "expected " << accept["value"] << ", found " << p.after;
  if (accept.contains("result")) EXPECT_EQ(p.result, accept["result"].get<int>());
}

// A value the step refuses, Finish (OK): the step's message, the user
// stays on the step (and cancels there), and the part keeps its value.
TEST_P(EditFinish, FinishNeverWritesARefusedValue) {
  const ordered_json& row = GetParam().doc;
  const ordered_json& refuse = row["refuse"];
  if (refuse.contains("skip")) GTEST_SKIP() << refuse["skip"].get<std::string>();
  const Played p = play(refuse["answers"]);
  SCOPED_TRACE(describe(row["check"]));
  bool shown = false;
  for (const testutil::Message& m : testutil::messages()) shown = shown || m.title == refuse["message"].get<std::string>();
  EXPECT_TRUE(shown) << "no message \"" << refuse["message"].get<std::string>() << "\"";
  ASSERT_FALSE(p.before.is_null()) << "the instance holds no such value before the edit";
  EXPECT_EQ(p.after, p.before);
  if (refuse.contains("result")) EXPECT_EQ(p.result, refuse["result"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Tools, EditFinish, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name(); });

}  // namespace edit_finish_test
