// The everyday paths of the tire envelope wizard, played through the
// scripted user on the front-end part of the examples and judged by the
// part and the folder the session plays in: an edit that changes nothing,
// finished on its first step or after Next to the end, in the sitting of
// the create or on the saved part opened again, leaves both as they were
// (no matrix of a tire csys made again, no second tire body component);
// an edit with accepted changes that is cancelled puts back the tire body
// part file it rewrote; a create cancelled halfway removes the tire body
// part file it made, so that the next create takes the same name; a change
// on the first step is written and the next edit opens on it; a start
// angle off the 15-degree steps is never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "tests/part_compare.h"
#include "tests/session_folder.h"
#include "tests/session_text.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace evtwiz_edit_paths_test {

using Json = nlohmann::ordered_json;

const std::string kExamples = std::string(TESSUN_SOURCE_DIR) + "/examples/";

void* entry(const std::string& call) {
  if (call == "ZR_EVTWIZ_create_ui") return reinterpret_cast<void*>(&ZR_EVTWIZ_create_ui);
  if (call == "ZR_EVTWIZ_edit_ui") return reinterpret_cast<void*>(&ZR_EVTWIZ_edit_ui);
  return nullptr;
}

// The first run of an example session: its entry and its answers.
Json exampleRun(const char* example) {
  std::ifstream in(kExamples + example);
  return Json::parse(in)["run"][0];
}

Json step(const char* dialog, const char* action) { return {{"dialog", dialog}, {"do", action}}; }

// Next through every step of the stored envelope (a 2D profile, a spindle
// file, the clearance browser), Finish on the finish step.
Json nextToTheEnd() {
  Json answers = Json::array();
  for (const char* dialog : {"Welcome Step", "Comment Step", "Part Step", "Format Step", "Profile Step",
                             "Wheel Options Step", "Motion Path Step", "Selection Step", "Smoothness Step",
                             "Radial Angle Step", "Offset Values Step", "Tire Body Step", "Tire Position Step",
                             "Components Checking Step", "Clearance Tolerances Step"})
    answers.push_back(step(dialog, "next"));
  answers.push_back(step("Finish Step", "finish"));
  return answers;
}

Json editRun(const Json& answers) {
  return {{"call", "ZR_EVTWIZ_edit_ui"}, {"object", "%Tire_Envelope_0"}, {"answers", answers}};
}

class EvtEditPaths : public testutil::SessionFolderTest {
 protected:
  void SetUp() override {
    makeFolder("evt-edit-paths", {"examples/parts/tire-front.json", "examples/parts/tire-profile.json",
                                  "examples/spindles/front-left.spindle"});
  }
  // Plays runs on the front-end part, or on a part saved in the folder the
  // sessions play in; the run error's text, or "" when every run ran.
  std::string play(const Json& runs, const std::string& saved = std::string()) {
    Json session = {{"env", {{"KZ_VPACK_DIR", "vpack"}, {"KZII_TMP_DIR", "."}}}, {"run", runs}};
    if (saved.empty()) {
      session["part"] = {{"load", "tire-front.json"}};
      session["inputs"] = {"tire-profile.json", "front-left.spindle"};
    } else {
      session["part"] = {{"load", saved}};
    }
    return testutil::playSessionText(session.dump(), (dir_ / (saved.empty() ? "in" : "run")).string(),
                                     "edit-paths", entry);
  }
  // The part's envelope parameter, "<none>" without it.
  static std::string parameter(const char* name) { return ruleParameter("%Tire_Envelope_0", name); }
};

// The same part and the same folder, whether the edit ends on the first
// step that offers Finish or after Next to the end, in the create's sitting
// or on the saved part opened again.
TEST_F(EvtEditPaths, AnEditThatChangesNothingLeavesThePartAndTheFolderAsTheyWere) {
  const Json create = exampleRun("tire-envelope-body-finish.json");
  const Json finishFirst = Json::array({{{"dialog", "Welcome Step"}, {"finish_available", true}, {"do", "finish"}}});
  struct Case {
    const char* id;
    bool reopened;
    Json answers;
  };
  const Case cases[] = {{"finish on the first step", false, finishFirst},
                        {"next to the end", false, nextToTheEnd()},
                        {"finish on the first step, reopened", true, finishFirst},
                        {"next to the end, reopened", true, nextToTheEnd()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    freshFolder();
    ASSERT_EQ(play(Json::array({create})), "");
    host::writePart(host::workPart().tag, "created.json");
    const nlohmann::json before = part();
    const auto files = folder();
    if (c.reopened) {
      ASSERT_EQ(play(Json::array({editRun(c.answers)}), "created.json"), "");
    } else {
      freshFolder();
      ASSERT_EQ(play(Json::array({create, editRun(c.answers)})), "");
      host::writePart(host::workPart().tag, "created.json");
    }
    EXPECT_EQ(testutil::partChanges(before, part()), std::vector<std::string>());
    EXPECT_EQ(testutil::folderDifferences(files, folder()), std::vector<std::string>());
    // No warning that the tire body component was lost, no matrix left of
    // a tire csys made again.
    EXPECT_TRUE(testutil::messages().empty());
    int matrices = 0;
    for (const auto& [tag, o] : host::workPart().objects) matrices += o.type == host::kTypeMatrix ? 1 : 0;
    EXPECT_EQ(matrices, 1);
  }
}

// Two changes taken by Next (a comment line, a start angle that the tire
// body part is rewritten with), then Cancel on a later step: the part and
// every file as they were, the tire body part file holding its former
// angle; the next edit opens on the stored values.
TEST_F(EvtEditPaths, ACancelledEditLeavesThePartAndPutsBackTheFilesItRewrote) {
  const Json create = exampleRun("tire-envelope-body-finish.json");
  Json answers = Json::array();
  for (const char* dialog : {"Welcome Step", "Part Step", "Format Step", "Profile Step", "Wheel Options Step",
                             "Motion Path Step", "Selection Step", "Smoothness Step"}) {
    answers.push_back(step(dialog, "next"));
    if (std::string(dialog) == "Welcome Step")
      answers.push_back({{"dialog", "Comment Step"},
                         {"set", {{"Enter comments to be stored with the envelope feature.", {"front left"}}}},
                         {"do", "next"}});
  }
  answers.push_back(
      {{"dialog", "Radial Angle Step"}, {"set", {{"Start Angle:", -60}}}, {"enter", "Start Angle:"}, {"do", "next"}});
  answers.push_back(step("Offset Values Step", "next"));
  answers.push_back(step("Tire Body Step", "next"));
  answers.push_back(step("Tire Position Step", "cancel"));
  const Json reopenedEdit = Json::array(
      {{{"dialog", "Welcome Step"}, {"do", "next"}},
       {{"dialog", "Comment Step"}, {"expect", {{"Enter comments to be stored with the envelope feature.", Json::array()}}},
        {"do", "cancel"}}});
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "reopened" : "same sitting");
    freshFolder();
    ASSERT_EQ(play(Json::array({create})), "");
    host::writePart(host::workPart().tag, "created.json");
    const nlohmann::json before = part();
    const auto files = folder();
    ASSERT_NE(files.count("tire_body.prt"), 0u);
    if (reopened) {
      ASSERT_EQ(play(Json::array({editRun(answers)}), "created.json"), "");
    } else {
      freshFolder();
      ASSERT_EQ(play(Json::array({create, editRun(answers)})), "");
      host::writePart(host::workPart().tag, "created.json");
    }
    // The tire body part was written with the new angle before the Cancel.
    EXPECT_FALSE(testutil::events("written").empty());
    EXPECT_EQ(testutil::partChanges(before, part()), std::vector<std::string>());
    EXPECT_EQ(testutil::folderDifferences(files, folder()), std::vector<std::string>());
    EXPECT_TRUE(folder()["tire_body.prt"] == files.at("tire_body.prt")) << "tire_body.prt is not put back";
    EXPECT_EQ(parameter("radial_angstart"), "-75.000000");
  }
}

// A create cancelled on the tire position step, once the tire body part
// file is made: the part as it was loaded and the folder as the session
// found it; the next create takes the default name again and finishes.
TEST_F(EvtEditPaths, ACreateCancelledHalfwayRemovesTheFilesItMade) {
  ASSERT_EQ(play(Json::array()), "");
  const nlohmann::json loaded = part();
  const auto files = folder();
  ASSERT_EQ(play(Json::array({exampleRun("tire-envelope-body.json")})), "");
  EXPECT_FALSE(testutil::events("written").empty());
  EXPECT_EQ(testutil::partChanges(loaded, part()), std::vector<std::string>());
  EXPECT_EQ(testutil::folderDifferences(files, folder()), std::vector<std::string>());
  // The same name for the next tire body: no "Part already exists".
  ASSERT_EQ(play(Json::array({exampleRun("tire-envelope-body-finish.json")})), "");
  EXPECT_EQ(parameter("evt_tirebody_step_tirepartname"), "\"tire_body.prt\"");
  EXPECT_NE(folder().count("tire_body.prt"), 0u);
}

// A failure that ends a create once the tire body part file is made (the
// component cannot be added) is reported and undone, and the file goes
// too.
TEST_F(EvtEditPaths, ACreateAFailureEndsRemovesTheFilesItMade) {
  ASSERT_EQ(play(Json::array()), "");
  const nlohmann::json loaded = part();
  const auto files = folder();
  Json run = exampleRun("tire-envelope-body.json");
  Json& answers = run["answers"];
  // The run ends with the failure on Next from the tire body step.
  answers.erase(answers.size() - 1);
  Json session = {{"env", {{"KZ_VPACK_DIR", "vpack"}, {"KZII_TMP_DIR", "."}}},
                  {"part", {{"load", "tire-front.json"}}},
                  {"inputs", {"tire-profile.json", "front-left.spindle"}},
                  {"host", {{"fail", {{{"call", "HK_ASSEM_add_part_to_assembly"}, {"code", 4711}}}}}},
                  {"run", {run}}};
  const std::string error =
      testutil::playSessionText(session.dump(), (dir_ / "in").string(), "edit-paths-failure", entry);
  EXPECT_EQ(error, "");
  ASSERT_EQ(testutil::events("exception").size(), 1u);
  EXPECT_EQ(testutil::events("exception")[0]["exception"], 4711);
  EXPECT_EQ(testutil::partChanges(loaded, part()), std::vector<std::string>());
  EXPECT_EQ(testutil::folderDifferences(files, folder()), std::vector<std::string>());
}

// The clearance browser switched off on the welcome step, then Next
// through every step the envelope alone needs to Finish: written, and the
// next edit opens on it, in the sitting and on the saved part.
TEST_F(EvtEditPaths, AChangeOnTheFirstStepIsWrittenAndTheNextEditOpensOnIt) {
  Json answers = Json::array({{{"dialog", "Welcome Step"}, {"set", {{"Load Clearance Browser", false}}}, {"do", "next"}}});
  for (const char* dialog : {"Comment Step", "Part Step", "Format Step", "Profile Step", "Wheel Options Step",
                             "Motion Path Step", "Selection Step", "Smoothness Step", "Radial Angle Step",
                             "Offset Values Step"})
    answers.push_back(step(dialog, "next"));
  answers.push_back(step("Finish Step", "finish"));
  const Json opens = Json::array(
      {{{"dialog", "Welcome Step"}, {"expect", {{"Create Motion Envelope", true}, {"Load Clearance Browser", false}}},
        {"do", "cancel"}}});
  ASSERT_EQ(play(Json::array({exampleRun("tire-envelope-body-finish.json"), editRun(answers), editRun(opens)})), "");
  EXPECT_EQ(parameter("evt_wel_group_clearancebrowser"), "FALSE");
  host::writePart(host::workPart().tag, "edited.json");
  ASSERT_EQ(play(Json::array({editRun(opens)}), "edited.json"), "");
  EXPECT_EQ(parameter("evt_wel_group_clearancebrowser"), "FALSE");
}

// A start angle of -70 typed and taken with Next is refused with the
// step's message and the user stays on it; left with Back, a Finish takes
// the user back to it with the same check. The envelope keeps its angle;
// -60 is taken and the next edit opens on it without a message.
TEST_F(EvtEditPaths, AStartAngleOffTheFifteenDegreeStepsIsNeverWritten) {
  Json answers = Json::array();
  for (const char* dialog : {"Welcome Step", "Comment Step", "Part Step", "Format Step", "Profile Step",
                             "Wheel Options Step", "Motion Path Step", "Selection Step", "Smoothness Step"})
    answers.push_back(step(dialog, "next"));
  answers.push_back({{"dialog", "Radial Angle Step"}, {"set", {{"Start Angle:", -70}}}, {"do", "next"}});
  answers.push_back({{"message", "Angle values"}, {"press", "OK"}});
  answers.push_back({{"dialog", "Radial Angle Step"}, {"expect", {{"Start Angle:", -70}}}, {"next_available", false},
                     {"do", "back"}});
  answers.push_back({{"dialog", "Smoothness Step"}, {"do", "finish"}});
  answers.push_back({{"message", "Angle values"}, {"press", "OK"}});
  answers.push_back({{"dialog", "Radial Angle Step"}, {"expect", {{"Start Angle:", -70}}}, {"next_available", false},
                     {"do", "cancel"}});
  ASSERT_EQ(play(Json::array({exampleRun("tire-envelope-body-finish.json"), editRun(answers)})), "");
  EXPECT_EQ(testutil::messages(),
            (std::vector<testutil::Message>{{"Angle values", {"Enter a value by increment of 15 degree. "}},
                                            {"Angle values", {"Enter a value by the increment of 15 degree. "}}}));
  EXPECT_EQ(parameter("radial_angstart"), "-75.000000");

  Json taken = Json::array();
  for (const char* dialog : {"Welcome Step", "Comment Step", "Part Step", "Format Step", "Profile Step",
                             "Wheel Options Step", "Motion Path Step", "Selection Step", "Smoothness Step"})
    taken.push_back(step(dialog, "next"));
  taken.push_back({{"dialog", "Radial Angle Step"}, {"set", {{"Start Angle:", -60}}}, {"do", "finish"}});
  Json reopens = Json::array();
  for (const char* dialog : {"Welcome Step", "Comment Step", "Part Step", "Format Step", "Profile Step",
                             "Wheel Options Step", "Motion Path Step", "Selection Step", "Smoothness Step"})
    reopens.push_back(step(dialog, "next"));
  reopens.push_back({{"dialog", "Radial Angle Step"}, {"expect", {{"Start Angle:", -60}}}, {"next_available", true},
                     {"do", "cancel"}});
  freshFolder();
  ASSERT_EQ(play(Json::array({exampleRun("tire-envelope-body-finish.json"), editRun(taken), editRun(reopens)})), "");
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_EQ(parameter("radial_angstart"), "-60.000000");
}

}  // namespace evtwiz_edit_paths_test
