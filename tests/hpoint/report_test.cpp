// Tests of the H-point design tool's report step and the eyellipse associated
// with a design: the step run by the scripted user through the whole tool,
// the "Create Associated Features" dialog (items, entries, initial values,
// what OK stores) and the written %kz_zr_eyellipse instance with its
// expressions, undo mark and failure handling.
#include "hpoint/zr_hpd_associated.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/om.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_display.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "tests/hpoint/hpd_test_util.h"
#include "tests/transcript_util.h"

namespace report_test {

using testutil::events;

using json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

// The title the scripted user's dialog answers are keyed on, and the title dialogItems matches in
// the transcript, so one constant ties the answer to the items it reads back.
const char kDialog[] = "Create Associated Features";
// The undo mark the writer sets around its work; both the success and the failure tests expect it
// gone afterwards, so the writer removes it on both paths.
const char kMark[] = "Create Associated Eyellipse Rule";

// Seat track choices when EEC points are not asked for; the chosen index is stored as
// seat_track_travel, e.g. ">133mm" gives 0, "1~133mm" gives 1 and "Fixed" gives 2 in the OK test.
const Strings kSaeMm = {">133mm", "1~133mm", "Fixed"};
// The same three bands as shown in an inch part; "0.04~5.23inch" stores 1, as the "inch part, SAE"
// case checks.
const Strings kSaeInch = {">5.23inch", "0.04~5.23inch", "Fixed"};
// Choices when EEC points are the only option; the index is stored as eec_seat_track_travel, so
// "146~158mm" gives 1 and "<108mm" gives 5, while seat_track_travel stays 0.
const Strings kEecMm = {">158mm", "146~158mm", "133~145mm", "121~132mm", "108~120mm", "<108mm"};
const Strings kEecInch = {">6.22inch", "5.75~6.22inch", "5.23~5.75inch", "4.76~5.23inch", "4.25~4.76inch",
                          "<4.25inch"};
// Choices when EEC points come with an eyellipse or head contour; each entry sets both stored
// bands, e.g. "133~145mm" gives 0 and 2, "121~132mm" gives 1 and 3, "1~108mm" gives 1 and 5 and
// "Fixed" gives 2 and 5.
const Strings kMergedMm = {">158mm", "146~158mm", "133~145mm", "121~132mm", "108~120mm", "1~108mm", "Fixed"};
const Strings kMergedInch = {">6.22inch",     "5.71~6.22inch", "5.23~5.71inch", "4.72~5.23inch",
                             "4.25~4.72inch", "0.04~4.25inch", "Fixed"};

// The five dialog item names in the order the dialog lists them; the tests index items by this
// order (2 seat track, 3 L6, 4 transmission).
const Strings kItems = {"Eyellipse Percentile", "Head Contour Percentile", "Seat Track Travel (TL23)",
                        "PRP to SWC Length (L6)", "Transmission Type"};

// Fixture for the dialog and writer tests, each starting from a part that already holds the
// H-point instance the writer reads from.
class Report : public hpdtest::HpdDialogTest {
 protected:
  void SetUp() override { fresh(0); }

  // A fresh session with a part (0 millimetre, 1 inch) holding the H-point
  // instance "hpd1" and its output expressions.
  void fresh(int units) {
    // Looped tests call fresh once per case, so the session and the back angle prompt state are
    // both reset here before the new part is made.
    host::resetSession();
    ZR_HPD_reset_back_angle_prompt();
    part = host::newPart("front", units);
    KBL_init_part(part);
    // Six inputs of hpd1, paired by position with values; rt_ahp_x at 2150 is what the PRP
    // fallback test subtracts 200 from to get 1950.
    const char* names[] = {"input_sgrp_x", "input_sgrp_y", "input_sgrp_z", "Input_Seat_Height", "rt_ahp_x",
                           "rt_ahp_z"};
    const char* values[] = {"3000.0", "-370.0", "600.0", "270.0", "2150.0", "330.0"};
    // An ASSERT inside this helper only returns from fresh, so a failed creation lets the calling
    // test go on and fail at its later checks.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%kz_zr_H_point_design_tool", 6, names, values), 0);
  }

  // Starts from ZR_HPD_init_associated_feature's values and sets only the instance name, the three
  // options and the vehicle class; class 0 is the one the tests label A and 1 is labelled B.
  static ZR_HPD_associated_feature_s settings(bool eyellipse, bool head, bool eec, int vehicleClass = 0) {
    ZR_HPD_associated_feature_s s;
    ZR_HPD_init_associated_feature(&s);
    std::strcpy(s.hpd_name, "hpd1");
    s.create_eyellipse = eyellipse;
    s.create_head_contour = head;
    s.create_eec_points = eec;
    s.vehicle_class = vehicleClass;
    return s;
  }

  // Runs the dialog over the settings with one answer.
  static int runDialog(ZR_HPD_associated_feature_s* s, json answer) {
    // The dialog key makes the scripted user match this answer only against the "Create Associated
    // Features" dialog.
    answer["dialog"] = kDialog;
    host::user().add(answer);
    // Returns MT_CANCEL for a cancel answer and MT_FINISH for OK, which also runs the writer.
    int rc = ZR_HPD_associated_feature_dialog(s);
    // EXPECT rather than ASSERT, so rc is still returned when an answer was left unused.
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return rc;
  }

  // The items of the last "Create Associated Features" dialog shown.
  static json dialogItems() {
    // Every matching transcript entry overwrites the last one, so the result is the latest dialog
    // shown, or a null json when none was shown.
    json items;
    for (const auto& e : host::session().transcript)
      if (e.value("dialog", std::string()) == kDialog && e.contains("items")) items = e["items"];
    return items;
  }
  // The message dialogs shown.
  static std::vector<json> messages() { return events("message"); }
  // Message dialog titles in the order they were shown, used to check which messages appeared and
  // in what sequence.
  static std::vector<std::string> messageTitles() {
    std::vector<std::string> titles;
    for (const json& m : messages()) titles.push_back(m["message"]);
    return titles;
  }

  // findRule gives nullptr when no instance has the name; "eyellipse1" is the name the first write
  // in a part takes.
  host::RuleInstance* eyellipse(const char* name = "eyellipse1") { return host::findRule(part, name); }
  // Keeps the instance's parameter order, so comparing with an expected vector also checks that
  // order.
  std::vector<std::pair<std::string, std::string>> params(const host::RuleInstance& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const host::RuleParam& q : r.params) out.push_back({q.name, q.value});
    return out;
  }
  // Looks in the work part's expressions by exact name; nullptr means no such expression.
  const host::Expression* expression(const std::string& name) {
    auto& all = host::workPart().expressions;
    auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
  }
  // The expression an instance parameter names.
  const host::Expression* expressionOf(const host::RuleInstance& r, const char* param) {
    // Instance parameters holding expressions store the expression's name as their value; a
    // missing parameter gives nullptr instead of a lookup.
    const std::string* v = host::ruleValue(r, param);
    return v ? expression(*v) : nullptr;
  }
  // Searches the current undo mark names, so tests can tell whether a mark was left behind.
  static bool hasMark(const char* name) {
    Strings marks = host::markNames();
    return std::find(marks.begin(), marks.end(), name) != marks.end();
  }

  // Set by fresh or SetUp; stays NULL_TAG until one of them runs.
  tag_t part = NULL_TAG;
};

// ---------------------------------------------------------------------------
// The report step in the running tool.

json step(const char* action = "next") { return {{"dialog", "WelcomeStep"}, {"do", action}}; }

// A driver's design positioned by the pedal, every step up to the report.
json driverToReport() {
  // Answers in the order the tool asks: two next steps, the Input Validation message answered with
  // the standard back angle, target back angle 22 set with next, then four more nexts, which end
  // at the report step.
  return json::array({step(), step(), {{"message", "Input Validation"}, {"press", "&Standard Back Angle"}},
                      {{"dialog", "WelcomeStep"}, {"set", {{"Target Back Angle (A40)", "22"}}}, {"do", "next"}},
                      step(), step(), step(), step()});
}

// Works on a copy and pushes each element of more, so more must be an array of answers.
json append(json answers, const json& more) {
  for (const json& a : more) answers.push_back(a);
  return answers;
}

// Runs the whole tool through ZR_HPDWIZ_ui_main with a scripted answer list, instead of calling
// the dialog or writer directly.
class ReportInTool : public Report {
 protected:
  // Like fresh(0) but without hpd1, since the tool's run creates the H-point instance itself.
  void SetUp() override {
    host::resetSession();
    ZR_HPD_reset_back_angle_prompt();
    part = host::newPart("front", 0);
    KBL_init_part(part);
  }
  // All answers are queued before the tool starts; the done check afterwards shows the run
  // consumed every one of them.
  void play(const json& answers) {
    host::user().addAll(answers);
    ZR_HPDWIZ_ui_main();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  // The report step's dialogs shown, in order.
  static std::vector<json> reportDialogs() {
    // A report step dialog is recognised by having an item named "Create"; itemNamed gives null
    // for other dialogs.
    std::vector<json> out;
    for (const auto& e : host::session().transcript)
      if (e.contains("items") && !itemNamed(e["items"], "Create").is_null()) out.push_back(e["items"]);
    return out;
  }
};

TEST_F(ReportInTool, TheReportGroupIsOfferedOnceTheInstanceExists) {
  tag_t p = NULL_TAG;
  Corvane::ZR_HPDWIZ_app* app = hpdtest::newDesignApp(0, &p);
  // The navigator is built and cleaned up on each call, so the Report group's availability
  // reflects the part as it is at that moment.
  auto reportNode = [&] {
    WIZ_navigator_s* navigator = app->setupNavigator();
    bool available = false;
    for (const auto& node : navigator->groups)
      if (node.label == "Report") available = node.available;
    app->cleanupNavigator();
    return available;
  };
  EXPECT_FALSE(reportNode());
  // An instance with no inputs is enough to make the Report group available.
  ASSERT_EQ(ZR_RL_create_child_rule(p, "root:", "hpd1", "%kz_zr_H_point_design_tool", 0, nullptr, nullptr), 0);
  EXPECT_TRUE(reportNode());
  OM_delete_object(app);
}

TEST_F(ReportInTool, ADriverCreatesTheAssociatedEyellipseAndFinishes) {
  play(append(driverToReport(),
              json::array({{{"dialog", "WelcomeStep"},
                            {"set", {{"Eyellipse", true}, {"EEC Vision Points", true}}},
                            {"do", "press:Create"}},
                           {{"dialog", kDialog},
                            {"set", {{"Eyellipse Percentile", "Both"}, {"Seat Track Travel (TL23)", "121~132mm"}}},
                            {"do", "ok"}},
                           step("finish")})));
  // One report dialog before Create is pressed and one after the dialog's OK, when the step is
  // shown again.
  std::vector<json> reports = reportDialogs();
  ASSERT_EQ(reports.size(), 2u);
  // Shown with every option off, "Create" waits for one.
  EXPECT_FALSE(sensitive(itemNamed(reports[0], "Create")));
  // Shown again after the creation with the choices kept.
  EXPECT_EQ(itemNamed(reports[1], "Eyellipse")["value"], true);
  EXPECT_EQ(itemNamed(reports[1], "Head Contour")["value"], false);
  EXPECT_EQ(itemNamed(reports[1], "EEC Vision Points")["value"], true);
  EXPECT_TRUE(sensitive(itemNamed(reports[1], "Create")));

  host::RuleInstance* r = eyellipse();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ruleClass, "%kz_zr_eyellipse");
  // The braces list eyellipse, head contour and EEC points in that order, matching the
  // true,false,true ticks set above.
  EXPECT_EQ(*host::ruleValue(*r, "Options"), "{true,false,true}");
  // "Both" is stored as 5; the merged band "121~132mm" stores 1 for the SAE travel and 3 for the
  // EEC travel.
  EXPECT_EQ(*host::ruleValue(*r, "Population_Percentile"), "5");
  EXPECT_EQ(*host::ruleValue(*r, "Seat_Track_Travel"), "1");
  EXPECT_EQ(*host::ruleValue(*r, "Seat_Track_Travel_EEC"), "3");
  // The inputs follow the design's outputs under the names the tool gave
  // them (renamed and prefixed with the instance name).
  const struct {
    const char* param;
    const char* formula;
  } follows[] = {{"Hip_Point_X_exp_v1", "hpd1_sgrp_l_exp_output"},
                 {"Hip_Point_Z_exp_v1", "hpd1_sgrp_h_exp_output"},
                 {"Heel_Point_X_exp_v1", "hpd1_rt_ahp_l_exp_output"},
                 {"PRP_X_exp_v1", "hpd1_prp_l_exp"},
                 {"Back_Angle_exp_v1", "hpd1_back_angle_exp_output"}};
  // Each input's formula must be the design output's current name, and that name must exist as an
  // expression, so the eyellipse follows the renamed output.
  for (const auto& f : follows) {
    SCOPED_TRACE(f.param);
    const host::Expression* e = expressionOf(*r, f.param);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->formula, f.formula);
    EXPECT_NE(expression(f.formula), nullptr);
  }
  // The tool's own mark stays after the run, while the writer's mark is removed.
  EXPECT_TRUE(hasMark("H-Point Design Tool"));
  EXPECT_FALSE(hasMark(kMark));
}

// A host failure while the associated features are made is the writer's
// own: reported once with the writer's source, shown as the H-point failure
// message and undone to the writer's mark. The step shows again and the
// design the user finished stays: the part is the one a run that never
// asked for the features leaves.
TEST_F(ReportInTool, AFailedCreationIsShownAndTheDesignStays) {
  // The model left by a run that only finishes the design, used as the expected result of each
  // failing case below.
  play(append(driverToReport(), json::array({step("finish")})));
  const host::Model designOnly = host::session().model;
  // A fault names the host function, the code it fails with and, in the third field, which call of
  // it fails (compare the nth field in the expression test).
  const struct Case {
    const char* id;
    host::Fault fault;
    bool expressionDialog;  // the expression helper's own message first
  } cases[] = {
      {"instance", {"ZR_RL_create_child_rule", 620006, 2}, false},
      {"update", {"UPDATE_do_update", 630002, 2}, false},
      {"output name", {"ZR_ask_rl_expression_name", 620005, 2}, false},
      {"expression", {"ZR_create_expression_value_units2", 630001, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // SetUp runs again so each case starts from a new session and part before its fault is armed.
    SetUp();
    host::armFault(c.fault);
    json answers = append(driverToReport(), json::array({{{"dialog", "WelcomeStep"},
                                                           {"set", {{"Head Contour", true}}},
                                                           {"do", "press:Create"}},
                                                          {{"dialog", kDialog}, {"do", "ok"}}}));
    // Only the expression case shows the expression helper's message before the H-point failure
    // message.
    if (c.expressionDialog) answers.push_back({{"message", "Expression"}, {"press", "OK"}});
    answers.push_back({{"message", "H-Point Design Tool"}, {"press", "OK"}});
    // Unticking Head Contour before finishing keeps the final part comparable with designOnly.
    answers.push_back({{"dialog", "WelcomeStep"}, {"set", {{"Head Contour", false}}}, {"do", "finish"}});
    play(answers);
    // The single exception comes from the writer, not the tool's UI, as the file field shows.
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.fault.code);
    EXPECT_EQ(reported[0]["file"], "zr_hpd_create_associated_feature");
    ASSERT_FALSE(messageTitles().empty());
    EXPECT_EQ(messageTitles().back(), "H-Point Design Tool");
    EXPECT_EQ(reportDialogs().size(), 2u);
    EXPECT_EQ(eyellipse(), nullptr);
    // The failed write is undone, so the part matches a run that never asked for the features.
    EXPECT_TRUE(host::session().model == designOnly);
    EXPECT_TRUE(hasMark("H-Point Design Tool"));
    EXPECT_FALSE(hasMark(kMark));
  }
}

// What the dialog needs before the writer runs (the general vehicle
// defaults it starts from) has no recovery of its own: the run reports it
// and is undone.
TEST_F(ReportInTool, AFailedDialogEndsTheRunUndone) {
  // Captured before the tool runs, since this run is expected to be undone entirely, the design
  // included.
  const host::Model before = host::session().model;
  host::armFault({"ZR_read_general_default_value", 630002, 2});
  play(append(driverToReport(), json::array({{{"dialog", "WelcomeStep"},
                                              {"set", {{"Head Contour", true}}},
                                              {"do", "press:Create"}}})));
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 630002);
  // Reported from the tool's UI source, unlike the writer's failures, and no dialog answer is
  // queued because the dialog never opens.
  EXPECT_EQ(reported[0]["file"], "zr_hpdwiz_ui");
  EXPECT_TRUE(host::session().model == before);
  // Not even the tool's own mark survives, and no current app remains.
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
}

TEST_F(ReportInTool, CancellingTheToolTakesTheAssociatedEyellipseAlong) {
  // Cancel undoes the design and the eyellipse written during the run, leaving the model as it
  // was.
  host::Model before = host::session().model;
  play(append(driverToReport(),
              json::array({{{"dialog", "WelcomeStep"}, {"set", {{"Head Contour", true}}}, {"do", "press:Create"}},
                           {{"dialog", kDialog}, {"do", "ok"}},
                           step("cancel")})));
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(ReportInTool, TheChoicesStayInTheGroupWhenTheUserGoesBackAndReturns) {
  // Going back and then next shows the report again; no Create was pressed, so no eyellipse is
  // written.
  play(append(driverToReport(),
              json::array({{{"dialog", "WelcomeStep"}, {"set", {{"Head Contour", true}}}, {"do", "back"}}, step(),
                           step("finish")})));
  std::vector<json> reports = reportDialogs();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(itemNamed(reports[1], "Head Contour")["value"], true);
  EXPECT_EQ(itemNamed(reports[1], "Eyellipse")["value"], false);
  EXPECT_TRUE(sensitive(itemNamed(reports[1], "Create")));
  EXPECT_EQ(eyellipse(), nullptr);
}

TEST_F(ReportInTool, APassengerAsksForTheHeadContourOnly) {
  // Passenger is chosen on the second step, then five next answers reach the report step.
  json answers = json::array({step(), {{"dialog", "WelcomeStep"}, {"set", {{"Seating Position", "Passenger"}}},
                                       {"do", "next"}}});
  for (int i = 0; i < 5; ++i) answers.push_back(step());
  answers.push_back({{"dialog", "WelcomeStep"}, {"set", {{"Head Contour", true}}}, {"do", "press:Create"}});
  answers.push_back({{"dialog", kDialog}, {"set", {{"Seat Track Travel (TL23)", "Fixed"}}}, {"do", "ok"}});
  answers.push_back(step("finish"));
  play(answers);
  std::vector<json> reports = reportDialogs();
  ASSERT_EQ(reports.size(), 2u);
  // For a passenger only Head Contour can be ticked at the report step.
  EXPECT_FALSE(sensitive(itemNamed(reports[0], "Eyellipse")));
  EXPECT_FALSE(sensitive(itemNamed(reports[0], "EEC Vision Points")));
  EXPECT_TRUE(sensitive(itemNamed(reports[0], "Head Contour")));
  json items = dialogItems();
  EXPECT_FALSE(visible(itemNamed(items, "Eyellipse Percentile")));
  EXPECT_TRUE(visible(itemNamed(items, "Head Contour Percentile")));
  host::RuleInstance* r = eyellipse();
  ASSERT_NE(r, nullptr);
  // Seat_Position is 1 for the passenger; "Fixed" stores seat track travel 2.
  EXPECT_EQ(*host::ruleValue(*r, "Seat_Position"), "1");
  EXPECT_EQ(*host::ruleValue(*r, "Options"), "{false,true,false}");
  EXPECT_EQ(*host::ruleValue(*r, "Seat_Track_Travel"), "2");
}

// Run for the packaging wizard, the associated-feature part (items 5 to 12)
// is hidden and the stored choices count as off.
TEST_F(ReportInTool, ThePackagingWizardSeesOnlyTheDisplayPart) {
  tag_t p = NULL_TAG;
  Corvane::ZR_HPDWIZ_app* app = hpdtest::newDesignApp(0, &p);
  // setFromSAE(true) puts the app into the mode this test checks; the display group's option 0 is
  // set to 1 before the step is shown.
  app->setFromSAE(true);
  app->askDisplayGroup()->setOption(0, 1);
  // The answer is keyed on step (9, 0)'s own label, so it matches the dialog that step shows.
  host::user().add({{"dialog", app->askStep(9, 0)->askLabel()}, {"do", "next"}});
  app->setCurrentStepAt(9, 0);
  EXPECT_EQ(app->askStep(9, 0)->uiMain(), MT_NEXT);
  // shownItems(0) is the first dialog's items; all 13 are present but only the first five are
  // visible.
  json items = shownItems(0);
  ASSERT_EQ(items.size(), 13u);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(visible(items[i]), i < 5) << "item " << i;
  EXPECT_EQ(itemNamed(items, "Eyellipse")["value"], false);
  OM_delete_object(app);
}

// ---------------------------------------------------------------------------
// The dialog.

TEST_F(Report, TheItemsShownFollowTheOptionsTheClassAndTheUnits) {
  const struct Case {
    const char* id;
    int units;
    bool eyellipse, head, eec;
    int vehicleClass;
    bool visible[5];
    const Strings* seatTrack;
  } cases[] = {
      {"eyellipse, class A", 0, true, false, false, 0, {true, false, true, true, true}, &kSaeMm},
      {"head contour, inch part", 1, false, true, false, 0, {false, true, true, true, true}, &kSaeInch},
      {"eyellipse and head contour, class B", 0, true, true, false, 1, {true, true, true, false, false}, &kSaeMm},
      {"EEC points only", 0, false, false, true, 0, {false, false, true, false, false}, &kEecMm},
      {"EEC points only, inch part", 1, false, false, true, 0, {false, false, true, false, false}, &kEecInch},
      {"eyellipse and EEC points", 0, true, false, true, 0, {true, false, true, true, true}, &kMergedMm},
      {"head contour and EEC points, inch part", 1, false, true, true, 0, {false, true, true, true, true},
       &kMergedInch},
      {"all three, class B, inch part", 1, true, true, true, 1, {true, true, true, false, false}, &kMergedInch},
  };
  // Visibility follows the options and the class: class B hides L6 and transmission; EEC points
  // alone show only the seat track. The seat track list is the SAE one without EEC points, the EEC
  // one for EEC points alone, and the merged one otherwise, in the part's units.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh(c.units);
    ZR_HPD_associated_feature_s s = settings(c.eyellipse, c.head, c.eec, c.vehicleClass);
    // Each case cancels, so only what was shown is checked and nothing is written.
    EXPECT_EQ(runDialog(&s, {{"do", "cancel"}}), MT_CANCEL);
    json items = dialogItems();
    // All five items are always listed; hidden ones are only marked invisible.
    ASSERT_EQ(items.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(items[i].value("name", std::string()), kItems[i]);
      EXPECT_EQ(visible(items[i]), c.visible[i]) << kItems[i];
    }
    EXPECT_EQ(items[2]["choices"].get<Strings>(), *c.seatTrack);
    EXPECT_EQ(items[0]["choices"].get<Strings>(),
              (Strings{"Tangent Cutoff Eyellipse 95%", "Tangent Cutoff Eyellipse 99%", "Both",
                       "Inclusive Eyellipse 95%"}));
    EXPECT_EQ(items[1]["choices"].get<Strings>(), (Strings{"95%", "99%", "Both"}));
    EXPECT_EQ(items[4]["choices"].get<Strings>(), (Strings{"With Clutch Pedal", "Without Clutch Pedal"}));
    // Cancel writes nothing.
    EXPECT_EQ(eyellipse(), nullptr);
    EXPECT_FALSE(hasMark(kMark));
  }
  // The header event carries the header text and the dialog title.
  std::vector<json> headers = events("header");
  ASSERT_FALSE(headers.empty());
  EXPECT_EQ(headers.back()["header"], "Define parameters to create associated feature");
  EXPECT_EQ(headers.back()["title"], kDialog);
}

TEST_F(Report, TheFirstValuesComeFromTheVehicleDefaultsAndTheTravelBand) {
  const struct Case {
    const char* id;
    int units;
    bool eyellipse, head, eec;
    int eyellipsePercentile, headPercentile, transmission;
    double travel, l6;  // millimetres
    const char* expected[4];  // eyellipse, head, seat track, transmission
    double expectedL6;       // part units
  } cases[] = {
      {"class A defaults", 0, true, true, false, 0, 0, 0, 240.0, 500.0,
       {"Tangent Cutoff Eyellipse 95%", "95%", ">133mm", "With Clutch Pedal"}, 500.0},
      {"both eyellipses, short travel", 0, true, false, false, 5, 1, 1, 120.0, 650.0,
       {"Both", "99%", "1~133mm", "Without Clutch Pedal"}, 650.0},
      {"99 %, fixed seat", 0, false, true, false, 1, 5, 0, 0.0, 500.0,
       {"Tangent Cutoff Eyellipse 99%", "Both", "Fixed", "With Clutch Pedal"}, 500.0},
      {"inclusive with EEC points", 0, true, false, true, 2, 0, 0, 125.0, 500.0,
       {"Inclusive Eyellipse 95%", "95%", "121~132mm", "With Clutch Pedal"}, 500.0},
      {"EEC points only, short travel", 0, false, false, true, 0, 0, 0, 100.0, 500.0,
       {"Tangent Cutoff Eyellipse 95%", "95%", "<108mm", "With Clutch Pedal"}, 500.0},
      {"EEC points with a fixed seat", 0, false, true, true, 0, 0, 0, 0.0, 500.0,
       {"Tangent Cutoff Eyellipse 95%", "95%", "Fixed", "With Clutch Pedal"}, 500.0},
      {"inch part", 1, true, false, true, 0, 0, 0, 125.0, 508.0,
       {"Tangent Cutoff Eyellipse 95%", "95%", "4.72~5.23inch", "With Clutch Pedal"}, 20.0},
  };
  // Stored percentile codes pick the choice: eyellipse 0, 1, 2 and 5 give 95%, 99%, inclusive and
  // Both; head 0, 1 and 5 give 95%, 99% and Both. Travel picks the band: 240 mm with no EEC gives
  // ">133mm", 0 gives "Fixed", and 125 mm merged in an inch part gives "4.72~5.23inch".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh(c.units);
    // Set after fresh so the session reset done there cannot undo these values.
    host::VehicleDefaults& v = host::session().vehicle;
    v.eyellipsePercentile = c.eyellipsePercentile;
    v.headPercentile = c.headPercentile;
    v.transmissionType = c.transmission;
    v.seatTrackTravel = c.travel;
    v.prpToSwc = c.l6;
    ZR_HPD_associated_feature_s s = settings(c.eyellipse, c.head, c.eec);
    runDialog(&s, {{"do", "cancel"}});
    json items = dialogItems();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]["value"], c.expected[0]);
    EXPECT_EQ(items[1]["value"], c.expected[1]);
    EXPECT_EQ(items[2]["value"], c.expected[2]);
    EXPECT_EQ(items[4]["value"], c.expected[3]);
    // L6 is shown in part units: 508 mm becomes 508 / 25.4 = 20 in the inch part, hence a
    // tolerance rather than exact equality.
    EXPECT_NEAR(items[3]["value"].get<double>(), c.expectedL6, 1e-9);
  }
}

TEST_F(Report, OkStoresTheEntriesAsBandsAndPercentilesAndWritesThem) {
  const struct Case {
    const char* id;
    int units;
    bool eyellipse, head, eec;
    json set;
    int eyellipsePercentile, headPercentile, sae, eecBand;
  } cases[] = {
      {"99 % and both head contours, adjustable", 0, true, true, false,
       {{"Eyellipse Percentile", "Tangent Cutoff Eyellipse 99%"},
        {"Head Contour Percentile", "Both"},
        {"Seat Track Travel (TL23)", "1~133mm"}},
       1, 5, 1, 0},
      {"both eyellipses, fixed", 0, true, false, false,
       {{"Eyellipse Percentile", "Both"}, {"Seat Track Travel (TL23)", "Fixed"}}, 5, 0, 2, 0},
      {"inclusive, long travel", 0, true, false, false,
       {{"Eyellipse Percentile", "Inclusive Eyellipse 95%"}, {"Seat Track Travel (TL23)", ">133mm"}}, 2, 0, 0, 0},
      {"head contour 99 %", 0, false, true, false, {{"Head Contour Percentile", "99%"}}, 0, 1, 0, 0},
      {"EEC only, below 108", 0, false, false, true, {{"Seat Track Travel (TL23)", "<108mm"}}, 0, 0, 0, 5},
      {"EEC only, 146 to 158", 0, false, false, true, {{"Seat Track Travel (TL23)", "146~158mm"}}, 0, 0, 0, 1},
      {"merged, above 158", 0, true, false, true, {{"Seat Track Travel (TL23)", ">158mm"}}, 0, 0, 0, 0},
      {"merged, 133 to 145", 0, true, false, true, {{"Seat Track Travel (TL23)", "133~145mm"}}, 0, 0, 0, 2},
      {"merged, 121 to 132", 0, false, true, true, {{"Seat Track Travel (TL23)", "121~132mm"}}, 0, 0, 1, 3},
      {"merged, 108 to 120", 0, true, true, true, {{"Seat Track Travel (TL23)", "108~120mm"}}, 0, 0, 1, 4},
      {"merged, 1 to 108", 0, true, false, true, {{"Seat Track Travel (TL23)", "1~108mm"}}, 0, 0, 1, 5},
      {"merged, fixed", 0, true, false, true, {{"Seat Track Travel (TL23)", "Fixed"}}, 0, 0, 2, 5},
      {"inch part, SAE", 1, true, false, false, {{"Seat Track Travel (TL23)", "0.04~5.23inch"}}, 0, 0, 1, 0},
      {"inch part, merged", 1, true, false, true, {{"Seat Track Travel (TL23)", "0.04~4.25inch"}}, 0, 0, 1, 5},
      {"inch part, EEC only", 1, false, false, true, {{"Seat Track Travel (TL23)", "4.76~5.23inch"}}, 0, 0, 0, 3},
  };
  // Each case sets entries and presses OK, then checks the stored numbers and the written instance
  // agree, e.g. "merged, 108 to 120" stores 1 and 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh(c.units);
    ZR_HPD_associated_feature_s s = settings(c.eyellipse, c.head, c.eec);
    // OK returns MT_FINISH and also writes the eyellipse instance.
    EXPECT_EQ(runDialog(&s, {{"set", c.set}, {"do", "ok"}}), MT_FINISH);
    EXPECT_EQ(s.eyellipse_percentile, c.eyellipsePercentile);
    EXPECT_EQ(s.head_percentile, c.headPercentile);
    EXPECT_EQ(s.seat_track_travel, c.sae);
    EXPECT_EQ(s.eec_seat_track_travel, c.eecBand);
    host::RuleInstance* r = eyellipse();
    ASSERT_NE(r, nullptr);
    // Each stored number is written as its decimal text in the matching instance parameter.
    EXPECT_EQ(*host::ruleValue(*r, "Population_Percentile"), std::to_string(c.eyellipsePercentile));
    EXPECT_EQ(*host::ruleValue(*r, "Headp_Percentile"), std::to_string(c.headPercentile));
    EXPECT_EQ(*host::ruleValue(*r, "Seat_Track_Travel"), std::to_string(c.sae));
    EXPECT_EQ(*host::ruleValue(*r, "Seat_Track_Travel_EEC"), std::to_string(c.eecBand));
  }
}

TEST_F(Report, OkStoresTheLengthAndTheTransmission) {
  ZR_HPD_associated_feature_s s = settings(true, true, false);
  // "Without Clutch Pedal" is the second transmission choice and stores 1.
  runDialog(&s, {{"set", {{"PRP to SWC Length (L6)", "640.5"}, {"Transmission Type", "Without Clutch Pedal"}}},
                 {"do", "ok"}});
  EXPECT_DOUBLE_EQ(s.prp_to_swc, 640.5);
  EXPECT_EQ(s.transmission_type, 1);
  host::RuleInstance* r = eyellipse();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*host::ruleValue(*r, "Transmission_Type"), "1");
  // The L6 entry becomes a number-only expression formatted with six decimals, "640.500000".
  EXPECT_EQ(expressionOf(*r, "PRP_SWC_Length_exp_v1")->formula, "640.500000");
}

// ---------------------------------------------------------------------------
// The writer.

TEST_F(Report, TheInstanceHoldsItsParametersInOrderAndFollowsTheDesign) {
  // The fields are set directly, skipping the dialog, so the writer is checked on its own.
  ZR_HPD_associated_feature_s s = settings(true, false, true);
  s.seat_position = 0;
  s.male_female_ratio = 2;
  s.eyellipse_percentile = 1;
  s.head_percentile = 5;
  s.seat_track_travel = 1;
  s.eec_seat_track_travel = 4;
  s.transmission_type = 1;
  const size_t before = host::workPart().expressions.size();
  ASSERT_EQ(ZR_HPD_create_associated_eyellipse(&s), 0);
  host::RuleInstance* r = eyellipse();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ruleClass, "%kz_zr_eyellipse");
  EXPECT_EQ(r->parent, "root:");
  // The first ten parameters hold values; the last nine name expressions, and on a first write
  // each expression takes the parameter's own name.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Algorithm_version", "1"},
      {"Options", "{true,false,true}"},
      {"Seat_Position", "0"},
      {"Vehicle_Class", "0"},
      {"Male_Female_Ratio", "2"},
      {"Population_Percentile", "1"},
      {"Headp_Percentile", "5"},
      {"Seat_Track_Travel", "1"},
      {"Seat_Track_Travel_EEC", "4"},
      {"Transmission_Type", "1"},
      {"Back_Angle_exp_v1", "Back_Angle_exp_v1"},
      {"PRP_X_exp_v1", "PRP_X_exp_v1"},
      {"Hip_Point_X_exp_v1", "Hip_Point_X_exp_v1"},
      {"Hip_Point_Y_exp_v1", "Hip_Point_Y_exp_v1"},
      {"Hip_Point_Z_exp_v1", "Hip_Point_Z_exp_v1"},
      {"Heel_Point_X_exp_v1", "Heel_Point_X_exp_v1"},
      {"Heel_Point_Z_exp_v1", "Heel_Point_Z_exp_v1"},
      {"Chair_Height_exp_v1", "Chair_Height_exp_v1"},
      {"PRP_SWC_Length_exp_v1", "PRP_SWC_Length_exp_v1"},
  };
  EXPECT_EQ(params(*r), expected);
  // Eight formulas refer to hpd1's outputs by name, here unrenamed since fresh renamed nothing; L6
  // is a plain number, so it does not follow the design.
  const struct {
    const char* param;
    const char* formula;
    const char* unit;
  } expressions[] = {
      {"Back_Angle_exp_v1", "back_angle_exp_output", "angle"},
      {"PRP_X_exp_v1", "prp_x_exp", "length"},
      {"Hip_Point_X_exp_v1", "sgrp_x_exp_output", "length"},
      {"Hip_Point_Y_exp_v1", "sgrp_y_exp_output", "length"},
      {"Hip_Point_Z_exp_v1", "sgrp_z_exp_output", "length"},
      {"Heel_Point_X_exp_v1", "rt_ahp_x_exp_output", "length"},
      {"Heel_Point_Z_exp_v1", "rt_ahp_z_exp_output", "length"},
      {"Chair_Height_exp_v1", "seat_height_exp_output", "length"},
      {"PRP_SWC_Length_exp_v1", "609.000000", "length"},
  };
  for (const auto& e : expressions) {
    SCOPED_TRACE(e.param);
    const host::Expression* x = expressionOf(*r, e.param);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->formula, e.formula);
    EXPECT_EQ(x->unitType, e.unit);
  }
  // Exactly the nine, each in use; the mark is gone and the work kept.
  EXPECT_EQ(host::workPart().expressions.size(), before + 9);
  EXPECT_FALSE(hasMark(kMark));
  // A successful write shows no message.
  EXPECT_TRUE(messageTitles().empty());
  // A change of the design reaches the eyellipse's input.
  host::workPart().expressions["sgrp_x_exp_output"].formula = "3100";
  double value = 0.0;
  ASSERT_EQ(EXP_ask_value(part, "Hip_Point_X_exp_v1", &value), 0);
  EXPECT_DOUBLE_EQ(value, 3100.0);
}

TEST_F(Report, ASecondEyellipseTakesTheNextNameAndItsOwnExpressions) {
  ZR_HPD_associated_feature_s s = settings(false, true, false);
  ASSERT_EQ(ZR_HPD_create_associated_eyellipse(&s), 0);
  // The same settings written twice make two instances in the part.
  ASSERT_EQ(ZR_HPD_create_associated_eyellipse(&s), 0);
  host::RuleInstance* first = eyellipse("eyellipse1");
  host::RuleInstance* second = eyellipse("eyellipse2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The second instance's expression names differ from the first's, so the two do not share
  // inputs, though both refer to the same output.
  EXPECT_NE(*host::ruleValue(*first, "Hip_Point_X_exp_v1"), *host::ruleValue(*second, "Hip_Point_X_exp_v1"));
  EXPECT_EQ(expressionOf(*second, "Hip_Point_X_exp_v1")->formula, "sgrp_x_exp_output");
}

TEST_F(Report, WithoutAPrpOutputThePrpIsTwoHundredMillimetresBeforeTheHeel) {
  host::RuleInstance* hpd = host::findRule(part, "hpd1");
  ASSERT_NE(hpd, nullptr);
  // Removing prp_x_exp from hpd1's outputs leaves the writer without a PRP output to refer to.
  hpd->outputs.erase(std::remove_if(hpd->outputs.begin(), hpd->outputs.end(),
                                    [](const host::RuleParam& q) { return q.name == "prp_x_exp"; }),
                     hpd->outputs.end());
  ZR_HPD_associated_feature_s s = settings(true, false, false);
  ASSERT_EQ(ZR_HPD_create_associated_eyellipse(&s), 0);
  host::RuleInstance* r = eyellipse();
  ASSERT_NE(r, nullptr);
  // The fallback formula is the heel x output minus 200mm: 2150 - 200 = 1950.
  EXPECT_EQ(expressionOf(*r, "PRP_X_exp_v1")->formula, "rt_ahp_x_exp_output-200mm");
  double value = 0.0;
  ASSERT_EQ(EXP_ask_value(part, "PRP_X_exp_v1", &value), 0);
  EXPECT_DOUBLE_EQ(value, 1950.0);
}

TEST_F(Report, TheOutputExpressionNameFollowsRenames) {
  // After the rename and the prefix, the output first listed as sgrp_x_exp_output is known by a
  // new expression name.
  ASSERT_EQ(ZR_rename_rl_expression_name("hpd1", "sgrp_x_exp_output", "sgrp_l_exp_output"), 0);
  ASSERT_EQ(ZR_add_prefix_to_rl_expression_name("hpd1", "sgrp_x_exp_output", "hpd1"), 0);
  const struct {
    const char* instance;
    const char* listed;
    int code;
    const char* name;
  } cases[] = {
      {"hpd1", "sgrp_x_exp_output", 0, "hpd1_sgrp_l_exp_output"},
      {"HPD1", "PRP_X_EXP", 0, "prp_x_exp"},
      {"hpd1", "no_such_output", 620003, nullptr},
      {"hpd1", "rcode", 620003, nullptr},  // an output that names no expression
      {"hpd9", "prp_x_exp", 620003, nullptr},
  };
  // Lookup by the listed name gives the current name; instance and output names match regardless
  // of case ("HPD1", "PRP_X_EXP"). An unknown output, one naming no expression, or an unknown
  // instance gives 620003.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.instance) + ":" + c.listed);
    // Starts as nullptr so the failing cases show the output is left unset.
    char* name = nullptr;
    EXPECT_EQ(ZR_ask_rl_expression_name(c.instance, c.listed, &name), c.code);
    if (c.name) {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, c.name);
    } else {
      EXPECT_EQ(name, nullptr);
    }
    // The returned name is allocated for the caller and freed with SM_free.
    SM_free(name);
  }
}

// An output expression that cannot be made from what the H-point instance
// gives is the writer's own failure: reported with the writer's source
// name, shown as the H-point failure message, and undone; the mark goes and
// nothing escapes.
TEST_F(Report, AnExpressionFailureIsShownUndoneAndGoesNoFurther) {
  const struct Case {
    const char* id;
    int nth;                   // of the expressions made
    int code;                  // reported
    const char* formula;       // the failing expression's text
    const char* failMessage;   // the H-point failure message
  } cases[] = {
      {"back angle", 1, 3772123, "back_angle_exp_output", "Invalid back angle (A40)"},
      {"PRP x", 2, 3772101, "prp_x_exp", "Invalid PRP X coordinate (L1)"},
      {"SgRP x", 3, 3772106, "sgrp_x_exp_output", "Invalid SgRP X coordinate (L31)"},
      {"SgRP y", 4, 3772107, "sgrp_y_exp_output", "Invalid SgRP Y coordinate (W20)"},
      {"SgRP z", 5, 3772108, "sgrp_z_exp_output", "Invalid SgRP Z coordinate (H70)"},
      {"heel x", 6, 3772103, "rt_ahp_x_exp_output", "Invalid heel point X coordinate (L8)"},
      {"heel z", 7, 3772105, "rt_ahp_z_exp_output", "Invalid heel point Z coordinate (H8)"},
      {"seat height", 8, 3772109, "seat_height_exp_output", "Invalid seat height (H30)"},
      {"L6", 9, 3772115, "609.000000", "Invalid PRP to steering wheel center length (L6)"},
  };
  // The failing call's number follows the order the writer makes expressions, back angle first and
  // L6 ninth, the same order as the instance's expression parameters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh(0);
    host::Model before = host::session().model;
    // The host fails with 1050000, yet the writer returns and reports its own code for that
    // expression (e.g. 3772123 for the back angle).
    host::armFault({"ZR_create_expression_value_units2", 1050000, c.nth});
    // The expression helper's message comes first, then the H-point failure message; both answers
    // are queued ahead.
    host::user().add({{"message", "Expression"}, {"press", "OK"}});
    host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
    ZR_HPD_associated_feature_s s = settings(true, true, true);
    int rc = -1;
    // The writer catches the failure itself and returns the code.
    EXPECT_NO_THROW(rc = ZR_HPD_create_associated_eyellipse(&s));
    EXPECT_EQ(rc, c.code);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    std::vector<json> shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["message"], "Expression");
    // The expression message's first line is the formula that failed.
    EXPECT_EQ(shown[0]["lines"][0], c.formula);
    EXPECT_EQ(shown.back()["message"], "H-Point Design Tool");
    EXPECT_EQ(shown.back()["lines"], json::array({c.failMessage}));
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_hpd_create_associated_feature");
    // The model is back to its state before the write.
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(hasMark(kMark));
  }
}

// A failure of the host anywhere in the writer is the writer's own too:
// reported with its source name, shown as the H-point failure message,
// undone to its mark, the mark gone, and not raised. No output name or
// expression is read as missing.
TEST_F(Report, AHostFailureIsShownUndoneAndGoesNoFurther) {
  const struct Case {
    const char* id;
    host::Fault fault;
    int code;  // reported and returned
    int expressionDialogs;
  } cases[] = {
      {"name", {"CK_RL_auto_get_next_rule_name", 620001}, 620001, 0},
      {"back angle output name", {"ZR_ask_rl_expression_name", 620005, 1}, 620005, 0},
      {"PRP x output name", {"ZR_ask_rl_expression_name", 620005, 2}, 620005, 0},
      {"seat height output name", {"ZR_ask_rl_expression_name", 620001, 6}, 620001, 0},
      {"back angle expression", {"ZR_create_expression_value_units2", 630002, 1}, 630002, 1},
      {"L6 expression", {"ZR_create_expression_value_units2", 630001, 9}, 630001, 1},
      {"instance", {"ZR_RL_create_child_rule", 620006}, 620006, 0},
      {"update throws", {"UPDATE_do_update", 630002, 1, 1, "throw"}, 630002, 0},
      {"unused expressions", {"ZR_remove_unused_rl_feature_expressions", 630001}, 630001, 0},
  };
  // Unlike the expression test, the code returned and reported here is the host's own code.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh(0);
    host::Model before = host::session().model;
    host::armFault(c.fault);
    // The expression helper shows what the host said of the expression.
    for (int i = 0; i < c.expressionDialogs; ++i) host::user().add({{"message", "Expression"}, {"press", "OK"}});
    host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
    ZR_HPD_associated_feature_s s = settings(true, true, true);
    int rc = 0;
    EXPECT_NO_THROW(rc = ZR_HPD_create_associated_eyellipse(&s));
    EXPECT_EQ(rc, c.code);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    // Expected titles: one "Expression" per expression dialog, then the H-point message last.
    Strings titles(c.expressionDialogs, "Expression");
    titles.push_back("H-Point Design Tool");
    EXPECT_EQ(messageTitles(), titles);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_hpd_create_associated_feature");
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(hasMark(kMark));
  }
}

// The failure message itself failing is reported as well; the model is
// undone all the same.
TEST_F(Report, AFailureMessageThatCannotBeShownIsReportedAndTheWriteStillUndone) {
  host::Model before = host::session().model;
  host::armFault({"ZR_RL_create_child_rule", 620006});
  // Both faults are armed: the instance creation fails, and then displaying the failure message
  // throws.
  host::armFault({"HK_ZR_HPD_display_failmessage", 630001, 1, 1, "throw"});
  ZR_HPD_associated_feature_s s = settings(true, false, false);
  int rc = 0;
  EXPECT_NO_THROW(rc = ZR_HPD_create_associated_eyellipse(&s));
  EXPECT_EQ(rc, 620006);
  std::vector<json> reported = events("exception");
  // Both are reported, in order: the write's failure first, then the message's.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0]["exception"], 620006);
  EXPECT_EQ(reported[1]["exception"], 630001);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_FALSE(hasMark(kMark));
}

// An undo to the writer's mark that fails cannot take the part back: that
// failure goes on to the caller, whose run is undone.
TEST_F(Report, AnUndoThatFailsIsRaised) {
  host::armFault({"ZR_RL_create_child_rule", 620006});
  // The undo to the writer's mark fails, so the part cannot be taken back.
  host::armFault({"UNDO_KZ_undo_to_mark_no_status", 610004, 1, 1, "return"});
  host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
  ZR_HPD_associated_feature_s s = settings(true, false, false);
  // The failing undo escapes as a Corvane::Error::Exception carrying the undo's code.
  try {
    ZR_HPD_create_associated_eyellipse(&s);
    // Reached only if the writer returns normally.
    ADD_FAILURE() << "nothing raised";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 610004);
  }
  // The mark is removed even though the undo failed.
  EXPECT_FALSE(hasMark(kMark));
}

TEST_F(Report, AFailingMarkIsAnInternalErrorNamingTheCodeShownAndNotRaised) {
  host::Model before = host::session().model;
  host::armFault({"UNDO_KZ_set_mark", 610001});
  host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
  ZR_HPD_associated_feature_s s = settings(true, false, false);
  int rc = 0;
  EXPECT_NO_THROW(rc = ZR_HPD_create_associated_eyellipse(&s));
  // The return value is ERROR_INTERNAL_CODE, not the mark's own code.
  EXPECT_EQ(rc, ERROR_INTERNAL_CODE);
  EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  std::vector<json> internal = events("internal_error");
  ASSERT_EQ(internal.size(), 1u);
  // The code appears only inside the internal error's text, which names the failing call.
  EXPECT_EQ(internal[0]["internal_error"], "Error from UNDO_KZ_set_mark: 610001.");
  // Nothing is written when the mark cannot be set.
  EXPECT_EQ(eyellipse(), nullptr);
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(Report, AFailureInsideTheDialogIsShownWithTheDialogClosedAndNotRaised) {
  host::armFault({"ZR_RL_create_child_rule", 620006});
  host::user().add({{"dialog", kDialog}, {"do", "ok"}});
  host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
  ZR_HPD_associated_feature_s s = settings(true, false, false);
  host::Model before = host::session().model;
  int written = 0;
  // In this overload the second argument receives the writer's result, 620006 here.
  EXPECT_NO_THROW(ZR_HPD_associated_feature_dialog(&s, &written));
  EXPECT_EQ(written, 620006);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(host::session().model == before);
  // Only the H-point message is shown, after the dialog's OK was consumed, so the dialog is closed
  // by then.
  EXPECT_EQ(messageTitles(), Strings({"H-Point Design Tool"}));
}

}  // namespace report_test
