// The engine roll wizard's finish driven through every step as a user
// drives it: the envelope instance with one parameter for every input
// (texts escaped as rule-language strings and written whole), the browser
// opened on the run's dataset, and an edit that reads the same inputs back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/clearance.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/memory.h"
#include "tests/engine_roll/engine_assembly.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace evewiz_finish_test {

using Json = nlohmann::ordered_json;
using namespace Corvane;

host::Entity tetraBody(const char* name, double x, tag_t component) {
  return eve_assembly::tetrahedronBody(name, x, 60, component);
}

class EveFinish : public testutil::WizardFixture {
 protected:
  EveFinish() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {
    editStatusHoldsResult_ = false;
  }
  void SetUp() override {
    start(0);
    bracket = host::addObject(part, tetraBody("bracket", 0, NULL_TAG));
    host::Entity c;
    c.type = host::kTypeComponent;
    c.name = "radiator \"A\"";
    radiator = host::addObject(part, c);
    host::addObject(part, tetraBody("radiator_body", 300, radiator));
    std::ofstream(roll_) << "throttle 0 0 6.5 100 0 7.2 0 100 6.1\nbraking 0 0 -4 100 0 -4.6 0 100 -3.8\n";
    std::filesystem::create_directories(dir_);
    host::session().env["KZII_TMP_DIR"] = dir_;
  }
  void TearDown() override {
    std::remove(roll_.c_str());
    std::filesystem::remove_all(dir_);
    WizardFixture::TearDown();
  }
  static Json step(const char* label, const char* action, Json set = Json()) {
    Json a = {{"dialog", label}};
    if (!set.is_null()) a["set"] = set;
    a["do"] = action;
    return a;
  }
  Json toFinish(bool clearance) const {
    Json answers = Json::array(
        {step("Welcome Step", "next", {{"Load Clearance Browser and Generate Reports", clearance}}),
         step("comments Step", "next", {{"@1", {"Front engine; \"soft\" mounts", "rev {2}"}}}),
         step("studyfile Step", "next"), step("partname Step", "next"),
         {{"dialog", "component Step"}, {"set", {{"Filter", "Solid"}}}, {"select", {"bracket"}}},
         step("component Step", "next"), step("Engine Orientation Step", "next"),
         step("Select Roll File", "next", {{"@2", roll_}}),
         {{"dialog", "offset Step"}, {"set", {{"Default Clearance Value", "15"}}}, {"enter", "Default Clearance Value"},
          {"do", "next"}},
         step("Select faces", "next")});
    if (clearance) {
      answers.push_back(step("Clearance Analysis", "next"));
      answers.push_back(step("Set Zone", "next", {{"Default Clearance Value", "7.5"}}));
      answers.push_back(step("Report Step", "next"));
    }
    answers.push_back(step("Finish Step", "finish"));
    return answers;
  }
  static std::string param(const char* name) {
    const host::RuleInstance* r = host::findRule(host::workPart().tag, "EVE_ENVELOPE1");
    if (!r) return "<no instance>";
    for (const host::RuleParam& p : r->params)
      if (host::sameName(p.name, name)) return p.value;
    return "<none>";
  }
  static std::vector<std::string> messageLines(const char* title) {
    std::vector<std::string> out;
    for (const Json& m : testutil::events("message"))
      if (m["message"] == title)
        for (const Json& l : m["lines"]) out.push_back(l);
    return out;
  }
  tag_t bracket = NULL_TAG, radiator = NULL_TAG;
  const std::string roll_ = "/tmp/tessun_eve_finish_" + std::to_string(::getpid()) + ".roll";
  const std::string dir_ = "/tmp/tessun_eve_finish_dir_" + std::to_string(::getpid());
};

TEST_F(EveFinish, EveryInputBecomesAParameterOfTheInstance) {
  run(toFinish(true));
  const std::string rollLiteral = "\"" + roll_ + "\"";
  struct Row {
    const char* name;
    std::string value;
  };
  const std::string handle = "{\"HANDLE:1:engine:" + std::to_string(bracket) + ":70\"}";
  const std::string radiatorHandle = "{\"HANDLE:1:engine:" + std::to_string(radiator) + ":63\"}";
  for (const Row& r : {Row{"eve_wel_def", "3"}, Row{"sel_comp_filter", "1"}, Row{"sel_comp_tag", handle},
                       Row{"roll_file", rollLiteral}, Row{"obj_offset", "{15.000000,15.000000}"},
                       Row{"clr_filter", "0"}, Row{"clr_obj", "{}"}, Row{"clr_comps", radiatorHandle},
                       Row{"zone_offset", "{7.500000}"},
                       Row{"comment", "{\"Front engine; \\\"soft\\\" mounts\",\"rev {2}\"}"},
                       Row{"offset", "{{1,15.000000},{2,15.000000}}"}}) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(param(r.name), r.value);
  }
  EXPECT_EQ(param("study_file").front(), '"');
  EXPECT_NE(param("eve_tag"), "<none>");
  EXPECT_NE(param("points_list_attri_name"), "<none>");
  // The browser opens on the static dataset of the envelope body.
  bool opened = false;
  for (const Json& e : testutil::events("clearance_navigator"))
    if (e["clearance_navigator"] == "EVE_ENVELOPE1") opened = true;
  EXPECT_TRUE(opened);
}

TEST_F(EveFinish, TheEnvelopeAloneWritesNoClearanceParameter) {
  run(toFinish(false));
  EXPECT_EQ(param("eve_wel_def"), "1");
  for (const char* name : {"clr_filter", "clr_obj", "clr_comps", "zone_offset"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(param(name), "<none>");
  }
  EXPECT_TRUE(testutil::events("clearance_navigator").empty());
}

TEST_F(EveFinish, AnEditShowsTheStoredInputsAndAnUnchangedFinishKeepsTheInstance) {
  run(toFinish(true));
  const std::string before = param("obj_offset") + param("sel_comp_tag") + param("clr_comps") + param("comment");
  const Json answers = Json::array(
      {{{"dialog", "Welcome Step"},
        {"expect", {{"Create Motion Envelope", true}, {"Load Clearance Browser and Generate Reports", true}}},
        {"do", "next"}},
       {{"dialog", "comments Step"}, {"expect", {{"@1", {"Front engine; \"soft\" mounts", "rev {2}"}}}}, {"do", "next"}},
       step("studyfile Step", "next"), step("partname Step", "next"),
       {{"dialog", "component Step"}, {"expect", {{"Filter", "Solid"}}}, {"do", "next"}},
       step("Engine Orientation Step", "next"),
       {{"dialog", "Select Roll File"}, {"expect", {{"@2", roll_}}}, {"do", "next"}},
       {{"dialog", "offset Step"}, {"expect", {{"throttle", 15.0}}}, {"do", "next"}},
       step("Select faces", "next"),
       {{"dialog", "Clearance Analysis"}, {"expect", {{"@2", {"radiator \"A\""}}}}, {"do", "next"}},
       {{"dialog", "Set Zone"}, {"expect", {{"radiator \"A\"", 7.5}}}, {"do", "next"}},
       step("Report Step", "next"), step("Finish Step", "finish")});
  EXPECT_EQ(testutil::scripted([&] { return edit("EVE_ENVELOPE1", answers); }), -2);
  EXPECT_EQ(param("obj_offset") + param("sel_comp_tag") + param("clr_comps") + param("comment"), before);
}

TEST_F(EveFinish, TheStudyFileStepPassedAgainKeepsTheEnvelopesName) {
  // Back from the face step to the study file step, then on to Finish:
  // the envelope written before keeps its name and takes the parameters.
  Json answers = toFinish(false);
  for (int i = 0; i < 2; ++i) answers.erase(answers.size() - 1);
  for (const char* label : {"Select faces", "offset Step", "Select Roll File", "Engine Orientation Step",
                            "component Step", "partname Step"})
    answers.push_back(step(label, "back"));
  for (const char* label : {"studyfile Step", "partname Step", "component Step", "Engine Orientation Step",
                            "Select Roll File", "offset Step", "Select faces"})
    answers.push_back(step(label, "next"));
  answers.push_back(step("Finish Step", "finish"));
  EXPECT_EQ(eve_assembly::launchCreate(answers), -2);
  EXPECT_TRUE(eve_assembly::reportedFailures().empty());
  EXPECT_EQ(param("eve_wel_def"), "1");
  EXPECT_EQ(param("obj_offset"), "{15.000000,15.000000}");
  EXPECT_EQ(host::findRule(part, "EVE_ENVELOPE2"), nullptr);
}

TEST_F(EveFinish, ACancelledCreateLeavesThePartAsItWas) {
  // The envelope, its point list, the static dataset and its zone
  // expressions are made on the way; Cancel takes them all back.
  const nlohmann::json before = host::savedPartJson(part);
  Json answers = toFinish(true);
  answers.back() = step("Finish Step", "cancel");
  EXPECT_EQ(eve_assembly::launchCreate(answers), -3);
  EXPECT_EQ(host::savedPartJson(part), before);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(EveFinish, AFinishedClearanceOnlyCreateKeepsItsMarkAndEndsInTheEventLoop) {
  // Clearance work only: Next through the study, the motion and the
  // clearance steps to the finish step, whose Finish builds no envelope and
  // ends the run.
  Json answers = toFinish(true);
  answers[0]["set"] = {{"Create Motion Envelope", false}};
  answers[1]["finish_available"] = false;  // the comments step offers no Finish
  answers.erase(answers.begin() + 8, answers.begin() + 10);  // no envelope: no offset step, no face selection
  EXPECT_EQ(eve_assembly::launchCreate(answers), -2);
  EXPECT_EQ(param("eve_wel_def"), "<no instance>");
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Engine Envelope"}));
  EXPECT_EQ(testutil::events("event_loop").size(), 1u);
  EXPECT_EQ(ZR_EVEWIZ_current_app, nullptr);
}

TEST_F(EveFinish, AFinishThatCannotBuildWarnsAndKeepsTheWizardOpen) {
  // A component without a body: the envelope built on the offset step is
  // built anew at the finish once the user changed the components (back on
  // the component step through the navigator, then on to the report), and
  // there is nothing to build it from.
  eve_assembly::addEntity(part, host::kTypeComponent, "empty", host::newPart("empty_part", 0, false), NULL_TAG);
  const nlohmann::json before = host::savedPartJson(part);
  Json answers = toFinish(false);
  answers.back() = {{"dialog", "Finish Step"},
                    {"navigator", {{"node", "Construct study"}, {"child", "Component"}, {"action", "Edit"}}}};
  for (const Json& a : Json::array(
           {{{"dialog", "component Step"},
             {"set", {{"Filter", "component"}, {"@2", {"empty"}}}},
             {"navigator", {{"node", "Report"}, {"action", "Edit"}}}},
            step("Finish Step", "finish"), {{"message", "Engine Roll"}, {"press", "OK"}}, step("Finish Step", "cancel")}))
    answers.push_back(a);
  EXPECT_EQ(eve_assembly::launchCreate(answers), -3);
  EXPECT_EQ(messageLines("Engine Roll"),
            (std::vector<std::string>{"Invalid Components", "No solid body is found in the selected components.",
                                      "Please reselect the components or change the reference set of the components."}));
  const std::vector<std::string> shown = shownSteps();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "Finish Step");
  EXPECT_EQ(shown.back(), "Finish Step");
  EXPECT_EQ(host::savedPartJson(part), before);
}

TEST_F(EveFinish, AFailedBuildAtTheFinishIsUndoneToItsMarkAndTheWizardStaysOpen) {
  // The envelope built on the offset step is built anew at the finish once
  // the user changed an offset (back on the offset step through the
  // navigator, then on to the report). That build stores the point list,
  // then its instance cannot be written: both go with the build's mark,
  // the user is told, and Next on the offset step builds the envelope anew.
  // The offset step's build makes two writes; the third is the finish's.
  eve_assembly::armFault("ZR_RL_create_rule_no_update", 3);
  const Json toOffset = {{"node", "Envelope Options"}, {"action", "Edit"}};
  Json answers = toFinish(false);
  answers.back() = {{"dialog", "Finish Step"}, {"navigator", toOffset}};
  answers.push_back({{"dialog", "offset Step"},
                     {"set", {{"Default Clearance Value", "20"}}},
                     {"enter", "Default Clearance Value"},
                     {"navigator", {{"node", "Report"}, {"action", "Edit"}}}});
  answers.push_back(step("Finish Step", "finish"));
  answers.push_back({{"dialog", "Finish Step"}, {"navigator", toOffset}});
  answers.push_back(step("offset Step", "next"));
  answers.push_back(step("Select faces", "next"));
  answers.push_back(step("Finish Step", "finish"));
  EXPECT_EQ(eve_assembly::launchCreate(answers), -2);
  const std::vector<Json> reported = eve_assembly::reportedFailures();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(reported[0]["file"], "zr_evewiz_envelope");
  EXPECT_EQ(param("points_list_attri_name"), "\"eve_points_list1\"");
  EXPECT_FALSE(ZR_RL_ask_rule_exist("root:", "eve_points_list2"));
  EXPECT_EQ(param("eve_wel_def"), "1");
}

TEST_F(EveFinish, AParameterThatCannotBeWrittenIsReportedByNameAndTheOthersAreWritten) {
  // The envelope is written on the offset step (its instance and point
  // list name); the finish's sixth write is its fourth parameter.
  eve_assembly::armFault("ZR_RL_create_rule_no_update", 6);
  EXPECT_EQ(eve_assembly::launchCreate(toFinish(false)), -2);
  const std::vector<Json> reported = eve_assembly::reportedFailures();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(reported[0]["file"], "zr_evewiz_finish");
  EXPECT_EQ(reported[0]["text"], "Failed to write the parameter sel_comp_filter");
  const host::RuleInstance* envelope = host::findRule(part, "EVE_ENVELOPE1");
  ASSERT_NE(envelope, nullptr);
  EXPECT_NE(host::findObject(envelope->feature), nullptr);
  EXPECT_NE(param("motion_path"), "<none>");
  EXPECT_NE(param("points_list_attri_name"), "<none>");
  // Every other input is written, so that an edit finds it.
  EXPECT_EQ(param("sel_comp_filter"), "<none>");
  for (const char* name : {"eve_wel_def", "study_file", "master_file", "sel_comp_tag", "roll_file", "obj_offset",
                           "eve_tag"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(param(name), "<none>");
  }
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Engine Envelope"}));
}

// Once the envelope and its parameters are written, a failure of the rest
// of the finish (the model update, the deletion of the study expressions,
// the clearance browser) is reported, undone to its own mark, and the
// finish goes on: the run ends finished with the envelope it wrote.
TEST_F(EveFinish, AFailureAfterTheEnvelopeIsReportedAndTheEnvelopeStays) {
  struct Case {
    const char* call;
    int fromEnd;  // 0: the run's last call of it, 1: the one before
  };
  for (const Case& c : {Case{"UPDATE_do_update", 1}, Case{"UPDATE_do_update", 0}, Case{"CLNAV_close", 0},
                        Case{"CLNAV_open", 0}, Case{"EXP_ask_exp_tag_of_var", 0}, Case{"EXP_delete_exp_tag", 0}}) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.fromEnd));
    // A normal run counts the calls, a fresh one fails the chosen call.
    TearDown();
    SetUp();
    int before = host::session().calls[c.call];
    run(toFinish(true));
    const int calls = host::session().calls[c.call] - before;
    ASSERT_GT(calls, c.fromEnd);
    const std::string clean = param("eve_wel_def");
    TearDown();
    SetUp();
    eve_assembly::armFault(c.call, calls - c.fromEnd);
    EXPECT_EQ(eve_assembly::launchCreate(toFinish(true)), -2);
    const std::vector<Json> reported = eve_assembly::reportedFailures();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 4711);
    EXPECT_EQ(reported[0]["file"], "zr_evewiz_finish");
    const host::RuleInstance* envelope = host::findRule(part, "EVE_ENVELOPE1");
    ASSERT_NE(envelope, nullptr);
    EXPECT_NE(host::findObject(envelope->feature), nullptr);
    EXPECT_EQ(param("eve_wel_def"), clean);
    EXPECT_EQ(param("zone_offset"), "{7.500000}");
    EXPECT_NE(param("points_list_attri_name"), "<none>");
    // The finished create keeps the run's mark alone.
    EXPECT_EQ(host::markNames(), std::vector<std::string>({"Engine Envelope"}));
  }
}

TEST_F(EveFinish, AnEditAfterThePartWasSavedUnderAnotherNameRemapsItsHandles) {
  host::writePart(part, dir_ + "/study_a.part.json");
  run(toFinish(true));
  const std::string handle = [](tag_t tag, const char* file, int type) {
    return "{\"HANDLE:1:" + std::string(file) + ":" + std::to_string(tag) + ":" + std::to_string(type) + "\"}";
  }(bracket, "study_a.part.json", host::kTypeSolid);
  EXPECT_EQ(param("sel_comp_tag"), handle);
  host::writePart(part, dir_ + "/study_b.part.json");
  // Each handle names the objects again once remapped onto the new file.
  const Json answers = Json::array(
      {step("Welcome Step", "next"), step("comments Step", "next"),
       {{"dialog", "studyfile Step"}, {"expect", {{"@5", dir_ + "/study_b.part.json"}}}, {"do", "next"}},
       step("partname Step", "next"),
       {{"dialog", "component Step"}, {"expect", {{"Filter", "Solid"}}}, {"do", "next"}},
       step("Engine Orientation Step", "next"), step("Select Roll File", "next"), step("offset Step", "next"),
       step("Select faces", "next"),
       {{"dialog", "Clearance Analysis"}, {"expect", {{"@2", {"radiator \"A\""}}}}, {"do", "next"}},
       {{"dialog", "Set Zone"}, {"expect", {{"radiator \"A\"", 7.5}}}, {"do", "next"}},
       step("Report Step", "next"), step("Finish Step", "finish")});
  EXPECT_EQ(runEdit("EVE_ENVELOPE1", answers), -2);
  EXPECT_TRUE(eve_assembly::reportedFailures().empty());
  const auto handles = [](tag_t tag, int type) {
    return "{\"HANDLE:1:study_b.part.json:" + std::to_string(tag) + ":" + std::to_string(type) + "\"}";
  };
  EXPECT_EQ(param("sel_comp_tag"), handles(bracket, host::kTypeSolid));
  EXPECT_EQ(param("clr_comps"), handles(radiator, host::kTypeComponent));
}

TEST_F(EveFinish, ARemappedHandleTakesTheCurrentPartsFileWithTheStoredLastCharacter) {
  host::writePart(part, dir_ + "/rear.prt");
  struct Case {
    const char* stored;
    const char* remapped;
  };
  for (const Case& c : {Case{"HANDLE:1:front.prt:106:70", "HANDLE:1:rear.prt:106:70"},
                        Case{"HANDLE:2:front.prx:7:63", "HANDLE:2:rear.prx:7:63"},
                        Case{"HANDLE:1::7:63", "HANDLE:1:rear.prt:7:63"},
                        Case{"HANDLE:106", "HANDLE:106"}}) {
    SCOPED_TRACE(c.stored);
    char* remapped = ZR_EVEWIZ_remap_handle(c.stored);
    ASSERT_NE(remapped, nullptr);
    EXPECT_STREQ(remapped, c.remapped);
    SM_free(remapped);
  }
}

}  // namespace evewiz_finish_test
