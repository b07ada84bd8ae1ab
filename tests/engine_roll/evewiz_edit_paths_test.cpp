// The everyday paths of the engine roll envelope wizard, played through the
// scripted user on the engine assembly of the examples and judged by the
// part and the folder the session plays in: an edit that changes nothing,
// finished on its first step or after Next to the end (which builds the
// clearance datasets again), in the sitting of the create or on the saved
// part opened again, leaves both as they were, the datasets' zone
// expressions going with the datasets they replace; an edit with accepted
// changes that is cancelled, and a create cancelled halfway, leave them as
// they were; a change on the first step is written and the next edit opens
// on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "tests/part_compare.h"
#include "tests/session_folder.h"
#include "tests/session_text.h"
#include "tests/transcript_util.h"

namespace evewiz_edit_paths_test {

using Json = nlohmann::ordered_json;

const std::string kExamples = std::string(TESSUN_SOURCE_DIR) + "/examples/";

// A part's saved form without the rule parameters named: what a case
// expects to change, left out of the comparison.
nlohmann::json withoutParameters(nlohmann::json part, const std::set<std::string>& names) {
  for (nlohmann::json& rule : part["rules"]) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& p : rule.value("parameters", nlohmann::json::array()))
      if (!p.is_array() || p.empty() || !names.count(p[0].get<std::string>())) kept.push_back(p);
    rule["parameters"] = kept;
  }
  return part;
}

void* entry(const std::string& call) {
  if (call == "ZR_EVEWIZ_create_ui") return reinterpret_cast<void*>(&ZR_EVEWIZ_create_ui);
  if (call == "ZR_EVEWIZ_edit_ui") return reinterpret_cast<void*>(&ZR_EVEWIZ_edit_ui);
  return nullptr;
}

// The create of engine-roll-edit.json: both portions, the roll file's three
// load cases, the static dataset of block and gearbox, the reports.
Json createRun() {
  std::ifstream in(kExamples + "engine-roll-edit.json");
  return Json::parse(in)["run"][0];
}

Json step(const char* dialog, const char* action) { return {{"dialog", dialog}, {"do", action}}; }

// Next from the first step up to `last`, which takes `action` (the steps of
// the stored envelope, both portions).
Json walk(const char* last, const char* action) {
  Json answers = Json::array();
  for (const char* dialog : {"Welcome Step", "comments Step", "studyfile Step", "partname Step", "component Step",
                             "Engine Orientation Step", "Select Roll File", "offset Step", "Select faces",
                             "Clearance Analysis", "Set Zone", "Report Step", "Finish Step"}) {
    if (std::string(dialog) == last) {
      answers.push_back(step(dialog, action));
      break;
    }
    answers.push_back(step(dialog, "next"));
  }
  return answers;
}

Json editRun(const Json& answers) {
  return {{"call", "ZR_EVEWIZ_edit_ui"}, {"object", "EVE_ENVELOPE1"}, {"answers", answers}};
}

class EveEditPaths : public testutil::SessionFolderTest {
 protected:
  void SetUp() override {
    makeFolder("eve-edit-paths", {"examples/parts/engine-assembly.json", "examples/rolls/engine-3-cases.roll"});
  }
  // Plays runs on the engine assembly, or on a part saved in the folder the
  // sessions play in; the run error's text, or "" when every run ran.
  std::string play(const Json& runs, const std::string& saved = std::string()) {
    Json session = {{"env", {{"KZII_TMP_DIR", "."}}}, {"run", runs}};
    if (saved.empty()) {
      session["part"] = {{"load", "engine-assembly.json"}};
      session["inputs"] = {"engine-3-cases.roll"};
    } else {
      session["part"] = {{"load", saved}};
    }
    return testutil::playSessionText(session.dump(), (dir_ / (saved.empty() ? "in" : "run")).string(),
                                     "edit-paths", entry);
  }
  static std::string parameter(const char* name) { return ruleParameter("EVE_ENVELOPE1", name); }
  // Plays the create, keeps the part and the folder it left, then the edit
  // in the same sitting or on the saved part opened again.
  void createThenEdit(const Json& answers, bool reopened, nlohmann::json* before,
                      std::map<std::string, std::string>* files) {
    freshFolder();
    ASSERT_EQ(play(Json::array({createRun()})), "");
    host::writePart(host::workPart().tag, "created.json");
    *before = part();
    *files = folder();
    if (reopened) {
      ASSERT_EQ(play(Json::array({editRun(answers)}), "created.json"), "");
    } else {
      freshFolder();
      ASSERT_EQ(play(Json::array({createRun(), editRun(answers)})), "");
      host::writePart(host::workPart().tag, "created.json");
    }
  }
};

// The same part and folder, whether the edit ends on its first step or
// after Next to the end (the clearance datasets built again, their zones
// taking the names of those they replace), in the sitting or reopened. A
// part opened under another name than the create's stores its own file as
// the study file, as the edit shows it.
TEST_F(EveEditPaths, AnEditThatChangesNothingLeavesThePartAndTheFolderAsTheyWere) {
  const Json finishFirst = Json::array({{{"dialog", "Welcome Step"}, {"finish_available", true}, {"do", "finish"}}});
  struct Case {
    const char* id;
    bool reopened;
    Json answers;
  };
  const Case cases[] = {{"finish on the first step", false, finishFirst},
                        {"next to the end", false, walk("Finish Step", "finish")},
                        {"finish on the first step, reopened", true, finishFirst},
                        {"next to the end, reopened", true, walk("Finish Step", "finish")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    nlohmann::json before;
    std::map<std::string, std::string> files;
    createThenEdit(c.answers, c.reopened, &before, &files);
    const std::set<std::string> ignored =
        c.reopened ? std::set<std::string>{"study_file"} : std::set<std::string>{};
    EXPECT_EQ(testutil::partChanges(withoutParameters(before, ignored), withoutParameters(part(), ignored)), std::vector<std::string>());
    EXPECT_EQ(testutil::folderDifferences(files, folder()), std::vector<std::string>());
    std::vector<std::string> expressions;
    for (const auto& [name, e] : host::workPart().expressions) expressions.push_back(name);
    EXPECT_EQ(expressions, (std::vector<std::string>{"p1", "p2", "p3"}));
    if (c.reopened) {
      EXPECT_EQ(parameter("study_file"), "\"" + (dir_ / "run" / "created.json").string() + "\"");
    }
  }
}

// A comment line, offsets that build the envelope again and a zone that
// builds the clearance datasets again, then Cancel on the report step: the
// part and the folder as they were.
TEST_F(EveEditPaths, ACancelledEditLeavesThePartAndTheFolderAsTheyWere) {
  Json answers = walk("Report Step", "cancel");
  answers[1] = {{"dialog", "comments Step"}, {"set", {{"@1", {"Engine E5"}}}}, {"do", "next"}};
  answers[7] = {{"dialog", "offset Step"},
                {"set", {{"Default Clearance Value", 25}}},
                {"enter", "Default Clearance Value"},
                {"do", "next"}};
  answers[10] = {{"dialog", "Set Zone"}, {"set", {{"@3", "gearbox"}, {"gearbox", 12.5}}}, {"do", "next"}};
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "reopened" : "same sitting");
    nlohmann::json before;
    std::map<std::string, std::string> files;
    createThenEdit(answers, reopened, &before, &files);
    EXPECT_EQ(testutil::partChanges(before, part()), std::vector<std::string>());
    EXPECT_EQ(testutil::folderDifferences(files, folder()), std::vector<std::string>());
    EXPECT_EQ(parameter("comment"), "{\"Engine \\\"E4\\\" <front>, mounts & brackets\"}");
  }
}

// A create cancelled on the report step, once the envelope and the
// clearance datasets are built: the part as it was loaded, the folder as
// the session found it.
TEST_F(EveEditPaths, ACreateCancelledHalfwayLeavesThePartAndTheFolderAsTheyWere) {
  ASSERT_EQ(play(Json::array()), "");
  const nlohmann::json loaded = part();
  const auto files = folder();
  Json run = createRun();
  Json& answers = run["answers"];
  while (answers.back()["dialog"] != "Set Zone") answers.erase(answers.size() - 1);
  answers.push_back(step("Report Step", "cancel"));
  ASSERT_EQ(play(Json::array({run})), "");
  EXPECT_FALSE(testutil::events("create_dataset").empty());
  EXPECT_EQ(testutil::partChanges(loaded, part()), std::vector<std::string>());
  EXPECT_EQ(testutil::folderDifferences(files, folder()), std::vector<std::string>());
}

// The clearance portion switched off on the welcome step, then Next through
// every step the envelope alone needs to Finish: written, and the next
// edit opens on it, in the sitting and on the saved part.
TEST_F(EveEditPaths, AChangeOnTheFirstStepIsWrittenAndTheNextEditOpensOnIt) {
  Json answers = walk("Finish Step", "finish");
  answers[0] = {{"dialog", "Welcome Step"},
                {"set", {{"Load Clearance Browser and Generate Reports", false}}},
                {"do", "next"}};
  // Without the clearance portion the face step leads to the finish step.
  answers.erase(answers.begin() + 9, answers.begin() + 12);
  const Json opens = Json::array({{{"dialog", "Welcome Step"},
                                   {"expect",
                                    {{"Create Motion Envelope", true},
                                     {"Load Clearance Browser and Generate Reports", false}}},
                                   {"do", "cancel"}}});
  ASSERT_EQ(play(Json::array({createRun(), editRun(answers), editRun(opens)})), "");
  EXPECT_EQ(parameter("eve_wel_def"), "1");
  host::writePart(host::workPart().tag, "edited.json");
  ASSERT_EQ(play(Json::array({editRun(opens)}), "edited.json"), "");
  EXPECT_EQ(parameter("eve_wel_def"), "1");
}

}  // namespace evewiz_edit_paths_test
