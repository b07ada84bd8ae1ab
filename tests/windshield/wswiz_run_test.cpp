// Whole runs of the windshield vision zone wizard through its entry: the
// user picks the windshield, goes back and forth and through the
// navigator, and finishes from the report (the instance holds what the
// steps hold); a run cancelled on the wiper step, and one whose pivot point
// the host cannot read, leave the part as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rules.h"
#include "host/select.h"
#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_run_test {

using namespace wstest;
using testutil::events;

class WsRun : public WsWizard {
 protected:
  void SetUp() override {
    WsWizard::SetUp();
    host::session().customerDefaults["ZR_WS_WIPED_AREA"] = "1";
    host::session().customerDefaults["ZR_WS_TEST_AREA_A"] = "1";
    addObject(host::kTypeLine, 0, "BAND");
    addEyellipse();
  }
  // A class A eyellipse of the 95th percentile, which the eyellipse step
  // offers and keeps.
  void addEyellipse() {
    const char* names[] = {"Options", "Vehicle_Class", "Population_Percentile", "Use_Head_Movement"};
    const char* values[] = {"{True, False, False}", "0", "0", "False"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eyellipse1", "%kz_zr_eyellipse", 4, names, values), 0);
  }
  // To the wiper step with the windshield and the shade band picked; Back
  // from the dark band step returns to the windshield with its pick kept.
  static json toWiper() {
    return concat({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse"), pickWindshield(),
                   json{{"dialog", "Dark Band"}, {"select", {"BAND"}}, {"do", "back"}},
                   json{{"dialog", "Windshield"}, {"next_available", true}, {"do", "next"}},
                   json{{"dialog", "Dark Band"}, {"set", {{"Offset Value", 12.5}}}, {"do", "next"}}});
  }
  static json pivots() {
    return json::array({{{"dialog", "Wiper System"}, {"do", "press:Select Left Pivot Point"}},
                        {{"point", {1300, -400, 900}}},
                        {{"dialog", "Wiper System"}, {"do", "press:Select Right Pivot Point"}},
                        {{"point", {1300, 100, 900}}}});
  }
  std::string param(const char* name) {
    for (const auto& [n, v] : written("windshield_vision_zones1"))
      if (n == name) return v;
    return "";
  }
  std::vector<std::pair<std::string, std::string>> written(const char* instance) {
    std::vector<std::pair<std::string, std::string>> out;
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& q : r->params) out.emplace_back(q.name, q.value);
    return out;
  }
};

TEST_F(WsRun, ACreateRunWithNavigationFinishesFromTheReport) {
  run(concat({toWiper(), pivots(),
              json{{"dialog", "Wiper System"},
                   {"navigator", {{"node", "Windshield"}, {"action", "Edit"}}}},
              json{{"dialog", "Windshield"}, {"do", "next"}}, step("Dark Band"),
              json{{"dialog", "Wiper System"}, {"set", {{"Blade Length", 455}}}, {"do", "next"}},
              json{{"dialog", "Output & Display"}, {"next_available", true}, {"do", "next"}},
              step("Report", "finish")}));
  EXPECT_EQ(param("Eyellipse_Instance_Name"), "\"eyellipse1\"");
  EXPECT_EQ(param("Windshield"), "{" + std::to_string(windshield) + "}");
  EXPECT_EQ(param("Offset_Value"), "12.500000");
  EXPECT_EQ(param("Wiped_Area_visi"), "True");
  EXPECT_EQ(param("Wiper_Left_Blade_Length"), "455.000000");
  EXPECT_NE(param("Wiper_Left_Pivot_Point"), "0");
  EXPECT_NE(param("Dark_Band_Curves"), "{}");
  expectReleased();
}

// A create run offers Finish on the output step and the report only: on
// the output step while no report follows (the wiped area off, or no test
// area shown), on the report, the wizard's last step; nowhere before the
// instance can be written, and no longer once the user goes back past the
// output step.
TEST_F(WsRun, ACreateRunOffersFinishOnlyWhereTheInstanceIsWritten) {
  struct Case {
    const char* id;
    bool wiped;
  };
  for (const Case& c : {Case{"wiped area off: finished from the output step", false},
                        Case{"wiped area on: finished from the report", true}}) {
    SCOPED_TRACE(c.id);
    SetUp();
    auto page = [](const char* label, const char* action, bool finish) {
      return json{{"dialog", label}, {"finish_available", finish}, {"do", action}};
    };
    json answers = json::array({page("Welcome", "next", false), page("Standard & Vehicle Class", "next", false),
                                page("Eyellipse", "next", false),
                                {{"dialog", "Windshield"}, {"select", {"WINDSHIELD"}}, {"finish_available", false},
                                 {"do", "next"}},
                                page("Dark Band", "next", false)});
    if (c.wiped) {
      answers = concat({answers, pivots()});
      answers.push_back(page("Wiper System", "next", false));
      // Greyed out while the report follows; gone again once the user goes
      // back past the output step.
      answers.push_back(page("Output & Display", "back", false));
      answers.push_back(page("Wiper System", "next", false));
      answers.push_back(page("Output & Display", "next", false));
      answers.push_back(page("Report", "finish", true));
    } else {
      answers.push_back({{"dialog", "Wiper System"}, {"set", {{"Wiped Area", false}}}, {"finish_available", false},
                         {"do", "next"}});
      answers.push_back(page("Output & Display", "finish", true));
    }
    run(answers);
    EXPECT_EQ(param("Wiped_Area_visi"), c.wiped ? "True" : "False");
    EXPECT_EQ(host::markNames(), std::vector<std::string>{"Windshield Vision Zone"});
    EXPECT_EQ(expressionCount("windshield_vision_zones1"), 0);
    expectReleased();
  }
}

// In an edit Finish on any step writes what the user changed, as leaving
// the output step would, but never an offset the dark band step refuses:
// the user stays on the step with its message and nothing is written.
TEST_F(WsRun, FinishInAnEditWritesTheChangedOffsetButNeverARefusedOne) {
  run(concat({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse"), pickWindshield(),
              json{{"dialog", "Dark Band"}, {"set", {{"Offset Value", 25.4}}}, {"do", "next"}},
              json{{"dialog", "Wiper System"}, {"set", {{"Wiped Area", false}}}, {"do", "next"}},
              step("Output & Display", "finish")}));
  ASSERT_EQ(param("Offset_Value"), "25.400000");
  ASSERT_EQ(param("Wiped_Area_visi"), "False");
  const std::vector<std::string> marks = host::markNames();
  const json toDarkBand = concat({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse"), step("Windshield")});

  host::session().transcript = json::array();
  EXPECT_EQ(runEdit("windshield_vision_zones1",
                    concat({toDarkBand, json{{"dialog", "Dark Band"}, {"set", {{"Offset Value", -5}}}, {"do", "finish"}},
                            json{{"message", "Input Validation"}, {"press", "OK"}}, step("Dark Band", "cancel")})),
            MT_CANCEL);
  const std::vector<json> refused = events("message");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["lines"][0], "Offset Value:");
  EXPECT_EQ(param("Offset_Value"), "25.400000");

  // The refused offset left with Back: Finish on the windshield step takes
  // the user to the dark band step with its own message and never writes
  // it.
  host::session().transcript = json::array();
  EXPECT_EQ(runEdit("windshield_vision_zones1",
                    concat({toDarkBand, json{{"dialog", "Dark Band"}, {"set", {{"Offset Value", -5}}}, {"do", "back"}},
                            step("Windshield", "finish"), json{{"message", "Input Validation"}, {"press", "OK"}},
                            step("Dark Band", "cancel")})),
            MT_CANCEL);
  const std::vector<json> named = events("message");
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0]["lines"][0], "Offset Value:");
  EXPECT_EQ(param("Offset_Value"), "25.400000");

  host::session().transcript = json::array();
  EXPECT_EQ(runEdit("windshield_vision_zones1",
                    concat({toDarkBand, json{{"dialog", "Dark Band"}, {"set", {{"Offset Value", 10}}}, {"do", "next"}},
                            step("Wiper System", "finish")})),
            MT_FINISH);
  EXPECT_TRUE(events("message").empty());
  EXPECT_EQ(param("Offset_Value"), "10.000000");
  EXPECT_EQ(param("Wiped_Area_visi"), "False");
  EXPECT_EQ(host::markNames(), marks);
  EXPECT_EQ(expressionCount("windshield_vision_zones1"), 0);
  expectReleased();
}

// What the run writes is what the user sees: windshield faces picked and
// left with Back are shown again when the windshield step opens, so that
// the user can take one out; the instance holds the faces shown last.
TEST_F(WsRun, TheWindshieldWrittenIsTheSelectionShownLast) {
  const tag_t glass2 = addObject(host::kTypeSolid, host::kSolidFace, "GLASS2");
  run(concat({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse"),
              json{{"dialog", "Windshield"}, {"select", {"WINDSHIELD", "GLASS2"}}, {"do", "back"}},
              step("Eyellipse"),
              json{{"dialog", "Windshield"}, {"next_available", true}, {"deselect", {"WINDSHIELD"}}, {"do", "next"}},
              step("Dark Band"),
              json{{"dialog", "Wiper System"}, {"set", {{"Wiped Area", false}}}, {"do", "next"}},
              step("Output & Display", "finish")}));
  EXPECT_EQ(param("Windshield"), "{" + std::to_string(glass2) + "}");
  std::vector<json> deselected = events("deselect");
  ASSERT_EQ(deselected.size(), 1u);
  EXPECT_EQ(deselected[0]["listed"], true);
}

// A pivot point deleted since the instance was written does not end the
// edit: the wiper step opens without it, its pick starts at the origin and
// Next waits for the user to pick it again; the edit writes the new pivot.
TEST_F(WsRun, AnEditWhosePivotIsGoneAsksForItAgain) {
  run(concat({toWiper(), pivots(), step("Wiper System"), step("Output & Display"), step("Report", "finish")}));
  const tag_t gone = static_cast<tag_t>(std::stoul(param("Wiper_Left_Pivot_Point")));
  ASSERT_EQ(HK_OBJ_delete_object(gone), 0);
  const std::size_t reported = events("exception").size();
  const std::size_t asked = events("point").size();
  EXPECT_EQ(runEdit("windshield_vision_zones1",
                    json::array({step("Welcome"), step("Standard & Vehicle Class"), step("Eyellipse"),
                                 step("Windshield"), step("Dark Band"),
                                 {{"dialog", "Wiper System"},
                                  {"next_available", false},
                                  {"do", "press:Select Left Pivot Point"}},
                                 {{"point", {1310, -420, 905}}},
                                 {{"dialog", "Wiper System"}, {"next_available", true}, {"do", "next"}},
                                 step("Output & Display"), step("Report", "finish")})),
            MT_FINISH);
  EXPECT_EQ(events("exception").size(), reported);
  const std::vector<json> points = events("point");
  ASSERT_EQ(points.size(), asked + 1);
  EXPECT_EQ(points.back()["start"], json({0.0, 0.0, 0.0}));
  const std::string left = param("Wiper_Left_Pivot_Point");
  EXPECT_NE(left, std::to_string(gone));
  EXPECT_EQ(left, std::to_string(points.back()["tag"].get<tag_t>()));
}

// An edit of an object without an instance writes a new instance under the
// next automatic name; nothing of the run stays in the part under another
// name: neither the step expressions the standard group made nor any other.
// The edit chooses no eyellipse for the user, who picks one.
TEST_F(WsRun, AnEditOfAnObjectWithoutAnInstanceLeavesNoStepExpressionBehind) {
  const tag_t plain = addObject(host::kTypePoint, 0, "PLAIN");
  host::user().addAll(concat({step("Welcome"), step("Standard & Vehicle Class"),
                              step("Eyellipse", "next", {{"@6", "eyellipse1"}}), pickWindshield(),
                              step("Dark Band"),
                              json{{"dialog", "Wiper System"}, {"set", {{"Wiped Area", false}}}, {"do", "next"}},
                              step("Output & Display", "finish")}));
  int status[3] = {0, 0, 0};
  EXPECT_EQ(testutil::scripted([&] { return ZR_WSWIZ_edit_ui(plain, nullptr, status); }, 99), MT_FINISH);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(status[2], MT_FINISH);
  EXPECT_NE(host::findRule(part, "windshield_vision_zones1"), nullptr);
  for (const char* rule : {"", "windshield_vision_zones1"}) {
    SCOPED_TRACE(rule);
    EXPECT_EQ(expressionCount(rule), 0);
  }
  for (const auto& [name, e] : host::workPart().expressions) {
    SCOPED_TRACE(name);
    for (int i = 0; i < ZR_WSWIZ_EXP_COUNT; ++i)
      EXPECT_EQ(name.find(ZR_WSWIZ_step_exp_key(i)), std::string::npos);
  }
  expectReleased();
}

// The navigator takes the user to the report only once the output step
// has been passed: the user who asks for the report's "Display" from the
// wiper step is refused, naming the group; Next through the output step
// leads there, and the report's Finish ends the create the output step
// wrote.
TEST_F(WsRun, TheReportIsReachedPastTheOutputStepAndFinishesTheCreate) {
  host::user().addAll(concat({toWiper(), pivots(),
                              json{{"dialog", "Wiper System"}, {"navigator", {{"node", "Report"}, {"action", "Display"}}}}}));
  try {
    ZR_WSWIZ_ui_main();
    ADD_FAILURE() << "the navigator entered the report";
  } catch (const host::UnplayableAnswer& e) {
    EXPECT_NE(std::string(e.what()).find("cannot enter group \"Report\""), std::string::npos) << e.what();
  }
  host::user().clear();
  SetUp();
  run(concat({toWiper(), pivots(), step("Wiper System"),
              json{{"dialog", "Output & Display"}, {"next_available", true}, {"do", "next"}},
              json{{"dialog", "Report"}, {"finish_available", true}, {"do", "finish"}}}));
  EXPECT_EQ(param("Wiped_Area_visi"), "True");
  const std::vector<std::string> shown = shownSteps();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()),
            (std::vector<std::string>{"Wiper System", "Output & Display", "Report"}));
  expectReleased();
}

TEST_F(WsRun, ACancelledOrFailingRunLeavesThePartAsItWas) {
  struct Case {
    const char* id;
    bool fault;
  };
  for (const Case& c : {Case{"cancel", false}, Case{"the pivot cannot be read", true}}) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().customerDefaults["ZR_WS_WIPED_AREA"] = "1";
    addObject(host::kTypeLine, 0, "BAND");
    addEyellipse();
    const host::Model before = host::session().model;
    const std::size_t reported = events("exception").size();
    json answers = concat({toWiper(), pivots()});
    if (c.fault) {
      // The pivots' order is checked on the points' coordinates, read after
      // the step's two showings with their pivots (each reads the picked
      // pivots once to see that they are there and once for their markers).
      host::armFault({"HK_POINT_ask_coordinates", 4242, 7, 1, "return"});
      answers.push_back(step("Wiper System", "next"));
    } else {
      answers.push_back(step("Wiper System", "cancel"));
    }
    run(answers);
    EXPECT_EQ(events("exception").size(), reported + (c.fault ? 1 : 0));
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    expectReleased();
  }
}

}  // namespace wswiz_run_test
