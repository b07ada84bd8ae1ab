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
#include "host/internal/rules.h"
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
  EveFinish() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {}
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
  const std::string handle = "{\"HANDLE:" + std::to_string(bracket) + "\"}";
  const std::string radiatorHandle = "{\"HANDLE:" + std::to_string(radiator) + "\"}";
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

}  // namespace evewiz_finish_test
