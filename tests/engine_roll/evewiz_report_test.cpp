// The engine roll wizard's reports written from the report step as a user
// writes them: the short report's interferences and configurations of the
// displaced dataset, the long report's distance of each engine part to each
// checked component at every load case, and the full report as an HTML
// page in which every text from the part is escaped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/clearance.h"
#include "host/internal/motion.h"
#include "tests/engine_roll/engine_assembly.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace evewiz_report_test {

using Json = nlohmann::ordered_json;
using namespace Corvane;

host::Entity meshed(const char* name, double x, tag_t component) {
  return eve_assembly::tetrahedronBody(name, x, 1, component);
}

class EveReport : public testutil::WizardFixture {
 protected:
  EveReport() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {
    editStatusHoldsResult_ = false;
  }
  void SetUp() override {
    start(0);
    host::Entity c;
    c.type = host::kTypeComponent;
    c.name = "engine_block";
    const tag_t block = host::addObject(part, c);
    host::addObject(part, meshed("block_body", 0, block));
    c.name = "radiator";
    const tag_t radiator = host::addObject(part, c);
    host::addObject(part, meshed("radiator_body", 3, radiator));  // 2 away at rest
    c.name = "cross <&> member";
    const tag_t cross = host::addObject(part, c);
    host::addObject(part, meshed("cross_body", 30, cross));
    // The clearance navigator open, as the finish of an earlier run left it.
    ASSERT_EQ(CLNAV_open(host::addClearanceDataset(part, "OTHER"), 1), 0);
    std::ofstream(roll_) << "rest 0 0 0 1 0 0 0 1 0\nforward 1 0 0 2 0 0 1 1 0\nback -10 0 0 -9 0 0 -10 1 0\n";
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
  // To the report step, clearance work only, zone 5 for both components.
  Json toReport() const {
    return Json::array({step("Welcome Step", "next", {{"Create Motion Envelope", false}}), step("comments Step", "next"),
                        step("studyfile Step", "next"), step("partname Step", "next"),
                        step("component Step", "next", {{"@2", {"engine_block"}}}),
                        step("Engine Orientation Step", "next"), step("Select Roll File", "next", {{"@2", roll_}}),
                        step("Clearance Analysis", "next"),
                        step("Set Zone", "next", {{"Default Clearance Value", "5"}})});
  }
  static std::string listing() {
    std::string text;
    for (const Json& e : testutil::events("listing")) text += e["listing"].get<std::string>() + "\n";
    return text;
  }
  const std::string roll_ = "/tmp/tessun_eve_report_" + std::to_string(::getpid()) + ".roll";
  const std::string dir_ = "/tmp/tessun_eve_report_dir_" + std::to_string(::getpid());
};

TEST_F(EveReport, TheShortReportListsWhatIsTooNearByLoadCase) {
  Json answers = toReport();
  answers.push_back({{"dialog", "Report Step"}, {"do", "press:List Window"}});
  answers.push_back(step("Report Step", "cancel"));
  run(answers);
  const std::string text = listing();
  EXPECT_NE(text.find("Clearance Analysis Summary: EVE_ENVELOPE1_NAV"), std::string::npos) << text;
  EXPECT_NE(text.find("<<< Load conditions less than adequate clearance>>>"), std::string::npos);
  // Nearer than 5 at rest (2) and forward (1); 12 away when braking.
  EXPECT_NE(text.find("    1            rest                                           2.0000e+00"), std::string::npos)
      << text;
  EXPECT_NE(text.find("    2            forward                                        1.0000e+00"),
            std::string::npos);
  EXPECT_EQ(text.find("    3            back"), std::string::npos);
  EXPECT_EQ(text.find("All load conditions distance"), std::string::npos);
}

TEST_F(EveReport, TheLongReportMeasuresEveryLoadCaseAndLeavesThePartAsItWas) {
  Json answers = toReport();
  answers.push_back({{"dialog", "Report Step"}, {"do", "press:List Window#2"}});
  answers.push_back(step("Report Step", "cancel"));
  run(answers);
  const std::string text = listing();
  struct Row {
    const char* loadCase;
    const char* line;
  };
  for (const Row& r : {Row{"rest", "   1         1        engine_block                       radiator                               2.000000       5.000000"},
                       Row{"forward", "   1         2        engine_block                       radiator                               1.000000       5.000000"},
                       Row{"back", "   2         3        engine_block                       cross <&> member                       39.000000      5.000000"}}) {
    SCOPED_TRACE(r.loadCase);
    EXPECT_NE(text.find(std::string("\n") + r.loadCase + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(r.line), std::string::npos) << text;
  }
  // The engine's moves were undone with the report's marks.
  const tag_t block = testutil::objectTag("engine_block");
  EXPECT_TRUE(host::findObject(block)->data.empty() || host::findObject(block)->data[0] == 1.0);
  EXPECT_DOUBLE_EQ(host::findObject(block)->pos[0], 0.0);
}

// The engine as modelled stands at the roll file's first load case, also
// when that case is no identity (raised 6.5 and tilted, as the example
// roll file's is): the first table measures it where it stands, a later
// case where that case carries it, as the envelope and the displaced
// dataset place it.
TEST_F(EveReport, TheLongReportMeasuresTheFirstLoadCaseWhereTheEngineStands) {
  std::ofstream(roll_, std::ios::trunc) << "rest 0 0 6.5 100 0 7.2 0 100 6.1\nforward 1 0 6.5 101 0 7.2 1 100 6.1\n";
  Json answers = toReport();
  answers.push_back({{"dialog", "Report Step"}, {"do", "press:List Window#2"}});
  answers.push_back(step("Report Step", "cancel"));
  run(answers);
  const std::string text = listing();
  for (const char* line :
       {"   1         1        engine_block                       radiator                               2.000000",
        "   1         2        engine_block                       radiator                               1.000000"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(text.find(line), std::string::npos) << text;
  }
}

TEST_F(EveReport, TheFullReportAsAPageEscapesTheTextsOfThePart) {
  Json answers = toReport();
  answers.push_back({{"dialog", "Report Step"}, {"do", "press:Browse#2"}});
  answers.push_back(step("Report Step", "cancel"));
  run(answers);
  std::ifstream in(dir_ + "/report.html");
  std::stringstream page;
  page << in.rdbuf();
  const std::string html = page.str();
  ASSERT_FALSE(html.empty());
  EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
  EXPECT_NE(html.find("cross&nbsp;&lt;&amp;&gt;&nbsp;member"), std::string::npos);
  EXPECT_EQ(html.find("cross <&> member"), std::string::npos);
  EXPECT_NE(html.find("</pre></BODY></HTML>"), std::string::npos);
  // Interferences once (only the displaced dataset), then the table.
  EXPECT_NE(html.find("Load&nbsp;condition&nbsp;names&nbsp;less&nbsp;than&nbsp;adequate&nbsp;clearance"),
            std::string::npos);
  EXPECT_EQ(html.find("Load&nbsp;conditions&nbsp;less&nbsp;than&nbsp;adequate&nbsp;clearance"), std::string::npos);
  // Nothing printed later reaches the page.
  CLEAR__call_printf_cb("%s\n", "later");
  EXPECT_TRUE(testutil::events("listing").empty());
  bool shown = false;
  for (const auto& e : host::session().transcript)
    if (e.dump().find("report.html") != std::string::npos) shown = true;
  EXPECT_TRUE(shown);
}

TEST_F(EveReport, AReportThatFailsIsReportedAndTheUserStaysOnTheReportStep) {
  struct Case {
    const char* id;
    const char* call;
    const char* mode;
    const char* button;
  };
  const Case cases[] = {
      {"the summary of the short report", "CLEAR_print_summary", "auto", "press:List Window"},
      {"a move of the long report's tables", "OCC_set_part_occ_transform", "auto", "press:List Window#2"},
      {"a distance of the full page", "CLEAR_build_name_string", "throw", "press:Browse#2"},
      // The failed report's mark is undone on the way out, which may not
      // raise in its turn.
      {"the undo of a failed report", "UNDO_KZ_undo_to_mark_no_status", "throw", "press:List Window#2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    eve_assembly::armFault(c.call, 1, c.mode);
    // The report fails first, then the undo of its mark.
    if (std::string(c.call) == "UNDO_KZ_undo_to_mark_no_status") eve_assembly::armFault("CLEAR_build_name_string");
    Json answers = toReport();
    answers.push_back({{"dialog", "Report Step"}, {"do", c.button}});
    answers.push_back({{"dialog", "Report Step"}, {"do", "press:List Window"}});
    answers.push_back(step("Report Step", "next"));
    answers.push_back(step("Finish Step", "finish"));
    EXPECT_EQ(eve_assembly::launchCreate(answers), -2);
    const std::vector<Json> failures = eve_assembly::reportedFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["file"], "zr_evewiz_report");
    // The second report went out whole, the dataset stays, and what the
    // failed one moved is back where it was.
    EXPECT_NE(listing().find("Clearance Analysis Summary: EVE_ENVELOPE1_NAV"), std::string::npos);
    bool dataset = false;
    for (const auto& [tag, o] : host::workPart().objects)
      if (o.type == ZR_TYPE_CLEARANCE_DATASET && o.name == "EVE_ENVELOPE1_NAV") dataset = true;
    EXPECT_TRUE(dataset);
    EXPECT_DOUBLE_EQ(host::findObject(testutil::objectTag("engine_block"))->pos[0], 0.0);
    EXPECT_TRUE(host::markNames().size() == 1u && host::markNames()[0] == "Engine Envelope");
  }
}

}  // namespace evewiz_report_test
