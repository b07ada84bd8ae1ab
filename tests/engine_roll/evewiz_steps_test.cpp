// The engine roll wizard's front steps driven as a user drives them: the
// portions chosen on the welcome step with the warning for none, the comment
// lines kept with the welcome group, and the roll file checked for load
// cases before the wizard goes on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/memory.h"
#include "tests/engine_roll/engine_assembly.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace evewiz_steps_test {

using Json = nlohmann::ordered_json;
using namespace Corvane;

// Remembers the running application's state when the run ends: the
// portions, the comment lines and the roll file name.
struct Seen {
  int portions = -1;
  std::vector<std::string> comments;
  std::string rollFile;
  std::vector<std::string> shown;  // the step dialogs, in order
};

class EveSteps : public testutil::WizardFixture {
 protected:
  EveSteps() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {
    editStatusHoldsResult_ = false;
  }
  // Every run starts in a part that holds an engine assembly, so that the
  // master part step passes without a name and the component step has a
  // component to choose.
  void start(int units) {
    WizardFixture::start(units);
    eve_assembly::buildEngineAssembly(part);
  }
  void SetUp() override { start(0); }
  void TearDown() override {
    std::remove(roll_.c_str());
    WizardFixture::TearDown();
  }
  static Json step(const char* label, const char* action, Json set = Json()) {
    Json a = {{"dialog", label}};
    if (!set.is_null()) a["set"] = set;
    a["do"] = action;
    return a;
  }
  // The answers up to the roll file step with the given portions.
  static Json toRollFile(bool envelope, bool clearance) {
    return Json::array({step("Welcome Step", "next",
                             {{"Create Motion Envelope", envelope},
                              {"Load Clearance Browser and Generate Reports", clearance}}),
                        step("comments Step", "next"), step("studyfile Step", "next"), step("partname Step", "next"),
                        step("component Step", "next", {{"@2", {"block"}}}), step("Engine Orientation Step", "next")});
  }
  // Writes a roll file and returns its path.
  const std::string& rollFile(const std::string& text) {
    std::ofstream(roll_, std::ios::binary | std::ios::trunc) << text;
    return roll_;
  }
  static std::vector<std::string> shownSteps() {
    std::vector<std::string> out;
    for (const Json& d : testutil::events("dialog"))
      if (d.contains("group")) out.push_back(d["dialog"]);
    return out;
  }
  const std::string roll_ = "/tmp/tessun_eve_steps_" + std::to_string(::getpid()) + ".roll";
};

TEST_F(EveSteps, NoPortionChosenWarnsAndEitherCancelsOrShowsTheWelcomeStepAgain) {
  const Json none = step("Welcome Step", "next",
                         {{"Create Motion Envelope", false}, {"Load Clearance Browser and Generate Reports", false}});
  host::user().addAll(Json::array({none, {{"message", "Select step you will go through"}, {"press", "Cancel"}},
                                   step("Welcome Step", "next", {{"Create Motion Envelope", true}}),
                                   step("comments Step", "cancel")}));
  EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), -3);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome Step", "Welcome Step", "comments Step"}));
  const Json warning = testutil::events("message");
  ASSERT_EQ(warning.size(), 1u);

  start(0);
  host::user().addAll(Json::array({none, {{"message", "Select step you will go through"}, {"press", "OK"}}}));
  EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), -3);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome Step"}));
}

TEST_F(EveSteps, TheWelcomeStepShowsThePortionsChosenBefore) {
  host::user().addAll(Json::array(
      {step("Welcome Step", "next", {{"Load Clearance Browser and Generate Reports", false}}),
       step("comments Step", "back"),
       {{"dialog", "Welcome Step"},
        {"expect", {{"Create Motion Envelope", true}, {"Load Clearance Browser and Generate Reports", false}}},
        {"do", "cancel"}}}));
  EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), -3);
}

TEST_F(EveSteps, CommentLinesAreKeptAndAnEmptyBoxKeepsThem) {
  ZR_EVEWIZ_app* app = ZR_EVEWIZ_build_wizard();
  auto* group = static_cast<ZR_EVEWIZ_wel_group*>(app->groupAt(ZR_EVEWIZ_WELCOME_GROUP));
  const char* three[] = {"front engine", "", "rev 2"};
  TEXT_lines_s lines;
  ZR_create_text_lines(3, three, &lines);
  group->setComment(&lines);
  TEXT_free_lines(&lines);
  TEXT_lines_s none;
  group->setComment(&none);
  TEXT_lines_s back;
  group->askComment(&back);
  ASSERT_EQ(back.count, 3);
  EXPECT_STREQ(back.lines[0], "front engine");
  EXPECT_STREQ(back.lines[1], "");
  EXPECT_STREQ(back.lines[2], "rev 2");
  EXPECT_EQ(back.lines[3], nullptr);
  TEXT_free_lines(&back);
  OM_delete_object(app);

  host::user().addAll(Json::array(
      {step("Welcome Step", "next"), step("comments Step", "next", {{"@1", {"front engine", "rev 2"}}}),
       step("studyfile Step", "back"),
       {{"dialog", "comments Step"}, {"expect", {{"@1", {"front engine", "rev 2"}}}}, {"do", "cancel"}}}));
  EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), -3);
}

TEST_F(EveSteps, ARollFileWithLoadCasesTakesTheWizardOnByThePortions) {
  const std::string& path = rollFile("A 0 0 0 1 0 0 0 1 0\nB 0 0 1 1 0 1 0 1 1\nC 0 1 0 1 1 0 0 2 0\n");
  struct Case {
    bool envelope, clearance;
    const char* then;
  };
  for (const Case& c : {Case{true, false, "offset Step"}, Case{false, true, "Clearance Analysis"}}) {
    SCOPED_TRACE(c.then);
    start(0);
    Json answers = toRollFile(c.envelope, c.clearance);
    answers.push_back({{"dialog", "Select Roll File"}, {"next_available", false}, {"set", {{"@2", path}}},
                       {"do", "next"}});
    answers.push_back(step(c.then, "cancel"));
    host::user().addAll(answers);
    EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), -3);
    EXPECT_TRUE(testutil::events("message").empty());
  }
}

TEST_F(EveSteps, AFileWithoutLoadCasesWarnsOnceAndAMissingFileTwice) {
  struct Case {
    std::string file;
    std::vector<std::string> warnings;
  };
  const std::string format = "Roll file format is not right, Please input the file name again";
  const std::string missing = "Roll file do not exists, Please input the file name again";
  for (const Case& c : {Case{rollFile("# no load case\n"), {format}},
                        Case{"/nonexistent/engine.roll", {format, missing}}}) {
    SCOPED_TRACE(c.file);
    start(0);
    Json answers = toRollFile(true, true);
    answers.push_back(step("Select Roll File", "next", {{"@2", c.file}}));
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
      answers.push_back({{"message", "Load Roll file"}, {"press", "&Ok"}});
    answers.push_back(step("Select Roll File", "cancel"));
    host::user().addAll(answers);
    EXPECT_EQ(testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }), -3);
    std::vector<std::string> shown;
    for (const Json& m : testutil::events("message")) shown.push_back(m["lines"][0]);
    EXPECT_EQ(shown, c.warnings);
  }
}

}  // namespace evewiz_steps_test
