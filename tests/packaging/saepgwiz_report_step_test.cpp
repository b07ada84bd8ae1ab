// The vehicle packaging wizard's report step driven through the scripted
// user: its items, the job header and comments it shows and stores in the
// vehicle packaging instance (cut, empty lines dropped), the two report
// buttons that rewrite the instance before they report, a write that
// fails, and a part with two vehicle packaging instances.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/om.h"
#include "host/wizard.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_report.h"
#include "packaging/zr_saewiz_report.h"
#include "packaging/zr_vpack_util.h"
#include "saewiz_test_util.h"
#include "tests/file_text.h"

namespace saepgwiz_report_step_test {

namespace fs = std::filesystem;

using saewiztest::json;
using saewiztest::press;
using saewiztest::step;
using testutil::Message;

constexpr const char* kVehicle = "vehicle setting";
constexpr const char* kOccupants = "occupant list";
constexpr const char* kReport = "report";
constexpr const char* kInformation = "press:Display in information window";
constexpr const char* kBrowser = "press:Display in web browser";
constexpr const char* kInstance = "packaging_guideline1";
// The line that opens and closes a report.
const std::string kRule(50, '=');

class ReportStep : public saewiztest::SaewizWizard {
 protected:
  ReportStep() : SaewizWizard(ZR_SAEPGWIZ_ui_main, ZR_SAEPGWIZ_edit_ui) {}

  // A stored vehicle packaging instance with a job header and comments.
  static void addVehicle(const char* code, bool jobHeader, std::vector<std::string> comments) {
    ZR_vpack_vehicle_data_s v;
    ZR_VPACK_init_vehicle_data(&v);
    v.vehicle_class = 1;
    v.row_count = 2;
    v.positions_per_row = 2;
    v.job_header = jobHeader;
    std::snprintf(v.vehicle_code, sizeof v.vehicle_code, "%s", code);
    std::snprintf(v.analyst, sizeof v.analyst, "%s", "R. Okafor");
    std::snprintf(v.department, sizeof v.department, "%s", "Packaging");
    std::snprintf(v.date, sizeof v.date, "%s", "2026-12-13");
    std::vector<char*> lines;
    for (std::string& c : comments) lines.push_back(&c[0]);
    v.comment_count = static_cast<int>(lines.size());
    v.comments = lines.data();
    ZR_VPACK_create_packaging_guideline(&v, false);
  }
  // A second instance of the class, beside the first.
  void addSecondVehicle() {
    const char* names[] = {"vehicle_class"};
    const char* values[] = {"0"};
    ASSERT_EQ(
        ZR_RL_create_child_rule(part, "Root:", "packaging_guideline2", ZR_SAEPGWIZ_VEHICLE_CLASS, 1, names, values), 0);
  }
  // The way from the first step to the report, in a create run.
  static json toReport() { return json::array({step(kVehicle, "next"), step(kOccupants, "next")}); }
  static json typed(bool jobHeader, json comments = json::array({"First comment", "", "Second comment"})) {
    return {{"Job Header", jobHeader},    {"Vehicle Code", "VX-7"}, {"Analyst", "A. Analyst"},
            {"Department", "Ergonomics"}, {"Date", "2026-12-14"},   {"Comments", std::move(comments)}};
  }
  static std::vector<std::string> listing() { return host::session().listing; }
  static int count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  static std::string itemLine(const char* label, const char* value) {
    return label + ZR_SAEWIZ_report_pad(label) + value;
  }
  static std::vector<std::string> reported() {
    std::vector<std::string> out;
    for (const json& e : testutil::events("exception")) out.push_back(e.dump());
    return out;
  }
  std::string stored(const char* parameter) { return value(kInstance, parameter); }

  // A folder of the test's own for the HTML report.
  void SetUp() override {
    SaewizWizard::SetUp();
    dir_ = fs::temp_directory_path() / ("saepgwiz_report_step_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SaewizWizard::TearDown();
    fs::remove_all(dir_);
  }
  void useReportFolder() { host::session().env["KZII_TMP_DIR"] = dir_.string(); }

  fs::path dir_;
};

// ---------------------------------------------------------------------------
// The items, as the step builds them.

struct ShownItem {
  int kind;
  std::string label;
  std::string bitmap;
};

void captureItems(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* shown = static_cast<std::vector<ShownItem>*>(client);
  for (int i = 0; i < data->dialog->count; ++i)
    shown->push_back({data->dialog->items[i].kind, data->dialog->items[i].label, data->dialog->items[i].bitmap});
}

TEST_F(ReportStep, ItsItemsComeInOrderWithTheirLabelsAndPictures) {
  addVehicle("VX-7", false, {});
  Corvane::ZR_SAEPGWIZ_app* app = ZR_SAEPGWIZ_build_app(0);
  ZR_SAEPGWIZ_init_app(app);
  Corvane::ZR_WIZ_design_step* report = app->askStepOfGroup(ZR_SAEPGWIZ_REPORT_GROUP);
  std::vector<ShownItem> shown;
  WIZ_add_destructor(report, captureItems, &shown);
  host::user().add(step(kReport, "cancel"));
  report->uiMain();
  OM_delete_object(app);
  const ShownItem expected[] = {
      {MT_LABEL, "This step allows you to generate a report. ", ""},
      {MT_SEPARATOR, "", ""},
      {MT_TOGGLE, "Job Header", ""},
      {MT_BEGIN_GROUP, "", ""},
      {MT_TEXT, "Vehicle Code", ""},
      {MT_TEXT, "Analyst", ""},
      {MT_TEXT, "Department", ""},
      {MT_TEXT, "Date", ""},
      {MT_END_GROUP, "", ""},
      {MT_MULTI_TEXT, "Comments", ""},
      {MT_SEPARATOR, "", ""},
      {MT_LABEL, "Generate Report and Display", ""},
      {MT_BUTTON, "Display in information window", "information"},
      {MT_BUTTON, "Display in web browser", "ant_export_to_browser"},
  };
  ASSERT_EQ(shown.size(), std::size(expected));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].kind, expected[i].kind);
    EXPECT_EQ(shown[i].label, expected[i].label);
    EXPECT_EQ(shown[i].bitmap, expected[i].bitmap);
  }
}

// ---------------------------------------------------------------------------
// What the step shows.

// A new vehicle shows the group's empty header; the edit of a stored one
// shows the instance's header and comment lines.
TEST_F(ReportStep, ItShowsTheHeaderOfTheGroupAndOfTheStoredVehicle) {
  struct Case {
    const char* id;
    bool stored;
    json header;
    json comments;
  } cases[] = {
      {"new vehicle", false, {false, "", "", "", ""}, json::array()},
      {"stored vehicle", true, {true, "VX-9", "R. Okafor", "Packaging", "2026-12-13"}, {"One", "Two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    json answers = toReport();
    answers.push_back(step(kReport, "cancel"));
    if (c.stored) {
      addVehicle("VX-9", true, {"One", "Two"});
      edit(kInstance, answers);
    } else {
      play(answers);
    }
    const std::vector<json> shown = shows(kReport);
    ASSERT_EQ(shown.size(), 1u);
    const char* names[] = {"Job Header", "Vehicle Code", "Analyst", "Department", "Date"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(item(shown[0], names[i]).value, c.header[i]) << names[i];
    EXPECT_EQ(item(shown[0], "Comments").value, c.comments);
    EXPECT_TRUE(testutil::messages().empty());
  }
}

// ---------------------------------------------------------------------------
// What the step stores.

// Every way out that writes (either report button, Finish) stores what was
// typed in the vehicle instance; the reports show it, written after the
// instance.
TEST_F(ReportStep, TypedValuesLandInTheVehicleOnEachButtonAndOnFinish) {
  const struct {
    const char* way;
    bool button;
    bool listed;  // the report went to the listing window
    bool page;    // the report went to the HTML page
  } cases[] = {
      {kInformation, true, true, false},
      {kBrowser, true, false, true},
      {"finish", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    restart(0);
    useReportFolder();
    fs::remove(dir_ / "report.html");
    json answers = toReport();
    answers.push_back(step(kReport, c.way, typed(true)));
    if (c.button) answers.push_back(step(kReport, "finish"));
    play(answers);
    EXPECT_EQ(stored("job_header?"), "True");
    EXPECT_EQ(stored("vehicle_code"), "\"VX-7\"");
    EXPECT_EQ(stored("analyst"), "\"A. Analyst\"");
    EXPECT_EQ(stored("department"), "\"Ergonomics\"");
    EXPECT_EQ(stored("date"), "\"2026-12-14\"");
    EXPECT_EQ(stored("comments"), "{\"First comment\",\"Second comment\"}");
    // After a report button the step came back, showing what was stored.
    const std::vector<json> shown = shows(kReport);
    ASSERT_EQ(shown.size(), c.button ? 2u : 1u);
    if (c.button) {
      EXPECT_EQ(item(shown[1], "Comments").value, json({"First comment", "Second comment"}));
      EXPECT_EQ(item(shown[1], "Job Header").value, true);
    }
    // The report read the instance the button had just written.
    EXPECT_EQ(count(listing(), itemLine("Vehicle code", "VX-7")), c.listed ? 1 : 0);
    const std::string page = (dir_ / "report.html").string();
    EXPECT_EQ(fs::exists(page), c.page);
    if (c.page) {
      EXPECT_NE(testutil::fileText(page).find("VX-7\n</p>"), std::string::npos);
    }
    EXPECT_TRUE(reported().empty()) << reported().front();
  }
}

// With the header off the texts stay in the instance; the report leaves
// them out, and the comments with them.
TEST_F(ReportStep, JobHeaderOffKeepsTheTextsButTheReportLeavesThemOut) {
  json answers = toReport();
  answers.push_back(step(kReport, kInformation, typed(false)));
  answers.push_back(step(kReport, "finish"));
  play(answers);
  EXPECT_EQ(stored("job_header?"), "False");
  EXPECT_EQ(stored("vehicle_code"), "\"VX-7\"");
  EXPECT_EQ(stored("comments"), "{\"First comment\",\"Second comment\"}");
  const std::vector<std::string> lines = listing();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(count(lines, kRule), 2);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("VX-7"), std::string::npos) << line;
    EXPECT_EQ(line.find("comment"), std::string::npos) << line;
  }
}

TEST_F(ReportStep, EmptyCommentLinesAreDropped) {
  struct Case {
    const char* id;
    json typed;
    const char* count;
    const char* comments;
  } cases[] = {
      {"lines between and after", {"", "One", "", "", "Two", ""}, "2", "{\"One\",\"Two\"}"},
      {"blanks are no empty line", {" ", ""}, "1", "{\" \"}"},
      {"only empty lines", {"", "", ""}, "0", "{}"},
      {"no lines", json::array(), "0", "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    json answers = toReport();
    answers.push_back(step(kReport, "finish", {{"Comments", c.typed}}));
    play(answers);
    EXPECT_EQ(stored("comments_num"), c.count);
    EXPECT_EQ(stored("comments"), c.comments);
  }
}

// The header texts keep 132 characters; a character of several bytes that
// does not fit whole is left out.
TEST_F(ReportStep, HeaderTextsAreCutTo132Characters) {
  const std::string a132(132, 'a');
  struct Case {
    const char* id;
    std::string typed;
    std::string kept;
  } cases[] = {
      {"132 characters", a132, a132},
      {"133 characters", a132 + "b", a132},
      {"200 characters", std::string(200, 'c'), std::string(132, 'c')},
      {"two bytes across the end", std::string(131, 'a') + "\xc3\xa9", std::string(131, 'a')},
      {"two bytes at the end", std::string(130, 'a') + "\xc3\xa9" + "z", std::string(130, 'a') + "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    json answers = toReport();
    answers.push_back(step(kReport, kInformation, {{"Analyst", c.typed}, {"Date", c.typed}}));
    answers.push_back(step(kReport, "finish"));
    play(answers);
    EXPECT_EQ(stored("analyst"), "\"" + c.kept + "\"");
    EXPECT_EQ(stored("date"), "\"" + c.kept + "\"");
    const std::vector<json> shown = shows(kReport);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(item(shown[1], "Analyst").value, c.kept);
  }
}

// ---------------------------------------------------------------------------
// The report buttons.

// Each press writes the instance and the whole report again.
TEST_F(ReportStep, PressingTheInformationButtonTwiceWritesTheReportTwice) {
  json answers = toReport();
  answers.push_back(step(kReport, kInformation, typed(true)));
  answers.push_back(step(kReport, kInformation));
  answers.push_back(step(kReport, "finish"));
  play(answers);
  const std::vector<std::string> lines = listing();
  ASSERT_EQ(lines.size() % 2, 0u);
  const std::vector<std::string> first(lines.begin(), lines.begin() + lines.size() / 2);
  const std::vector<std::string> second(lines.begin() + lines.size() / 2, lines.end());
  EXPECT_EQ(first, second);
  EXPECT_EQ(count(lines, kRule), 4);
  EXPECT_EQ(count(lines, itemLine("Analyst", "A. Analyst")), 2);
  EXPECT_EQ(count(lines, "First comment "), 2);
  // Next on the occupant list, two presses and Finish.
  EXPECT_EQ(statusCount("creating/updating Vehicle Packaging..."), 4);
  EXPECT_EQ(shows(kReport).size(), 3u);
}

TEST_F(ReportStep, TheBrowserButtonWritesTheHtmlReport) {
  useReportFolder();
  json answers = toReport();
  answers.push_back(step(kReport, kBrowser, typed(true)));
  answers.push_back(step(kReport, "finish"));
  play(answers);
  const std::string file = (dir_ / "report.html").string();
  const std::vector<json> opened = testutil::events("browser");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["browser"], file);
  const std::string html = testutil::fileText(file);
  EXPECT_NE(html.find("<p>Vehicle&nbsp;code"), std::string::npos);
  EXPECT_NE(html.find("VX-7\n</p>"), std::string::npos);
  EXPECT_NE(html.find("<p>First&nbsp;comment"), std::string::npos);
  EXPECT_TRUE(listing().empty());
}

// A write that fails is reported and rolled back by the writer, which does
// not pass it on: the report follows, of the instance as the part still
// holds it, and the step shows again, whose next press writes the instance
// and its report.
TEST_F(ReportStep, AWriteThatFailsIsReportedAndTheStepShowsAgain) {
  addVehicle("OLD", true, {"Old comment"});
  // The navigator leads to the report without a write on the way: the
  // first instance written after arming is the button's.
  host::armFault({"ZR_RL_create_child_rule", 620001, 1, 1, "return"});
  const json toReportStep = {{"dialog", kVehicle}, {"navigator", {{"node", "Report"}, {"action", "Edit"}}}};
  const int rc = edit(kInstance, json::array({toReportStep, step(kReport, kInformation, typed(true)),
                                              step(kReport, kInformation), step(kReport, "finish")}));
  EXPECT_EQ(rc, -2);
  EXPECT_TRUE(host::faultsNeverFired().empty());
  ASSERT_EQ(reported().size(), 1u);
  EXPECT_NE(reported()[0].find("620001"), std::string::npos) << reported()[0];
  // Two reports: the old header after the failed write, then the new one.
  EXPECT_EQ(count(listing(), kRule), 4);
  EXPECT_EQ(count(listing(), itemLine("Vehicle code", "OLD")), 1);
  EXPECT_EQ(count(listing(), itemLine("Vehicle code", "VX-7")), 1);
  EXPECT_EQ(shows(kReport).size(), 3u);
  EXPECT_EQ(stored("vehicle_code"), "\"VX-7\"");
}

// ---------------------------------------------------------------------------
// Two vehicle packaging instances.

// The report group is not available; reached anyway, the step says why and
// keeps the rule name it had (none), so the report has no vehicle section.
TEST_F(ReportStep, TwoVehiclesAreAnErrorAndTheRuleNameStays) {
  addVehicle("VX-7", true, {});
  addSecondVehicle();
  const Message vehicleStep("Initializing Error", {"Only one Vehicle Packaging feature allowed in a part file."});
  const Message reportStep("Initializing Error", {"One part only allows to have one Vehicle Packaging feature."});
  play(json::array({press("Initializing Error"), step(kVehicle, "next"), press("Initializing Error"),
                    step(kOccupants, "next"), press("Initializing Error"), step(kReport, kInformation),
                    press("Initializing Error"), step(kReport, "cancel")}));
  // The occupant list says it as the vehicle step does.
  EXPECT_EQ(testutil::messages(), (std::vector<Message>{vehicleStep, vehicleStep, reportStep, reportStep}));
  // The report of the rule name the run started with, none: the closing
  // line alone, no section of either vehicle.
  EXPECT_EQ(listing(), std::vector<std::string>{kRule});
}

}  // namespace saepgwiz_report_step_test
