// The H-point design tool end to end through the scripted user: a driver's
// design created and finished, cancel and edit with their undo marks, a host
// failure during the run, navigation and the finish check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/expr.h"
#include "host/hpd_record.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/stepexp.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "tests/transcript_util.h"

namespace wizard_test {

using testutil::events;

using json = nlohmann::ordered_json;

json step(const char* action = "next") { return {{"dialog", "WelcomeStep"}, {"do", action}}; }

// A driver positioned by the accelerator pedal, through every step.
json driverRun(const char* last = "finish") {
  return json::array({step(), step(), {{"message", "Input Validation"}, {"press", "&Standard Back Angle"}},
                      {{"dialog", "WelcomeStep"}, {"set", {{"Target Back Angle (A40)", "22"}}}, {"do", "next"}},
                      step(), step(), step(), step(), step(last)});
}

class HpdWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    ZR_HPD_reset_back_angle_prompt();
    part = host::newPart("front", 0);
    KBL_init_part(part);
  }
  void play(const json& answers) {
    host::user().addAll(answers);
    ZR_HPDWIZ_ui_main();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  bool hasMark(const char* name) {
    std::vector<std::string> marks = host::markNames();
    return std::find(marks.begin(), marks.end(), name) != marks.end();
  }
  tag_t part = NULL_TAG;
};

TEST_F(HpdWizard, ADriversDesignIsWrittenWithItsOutputExpressionsAndKeepsItsMark) {
  play(driverRun());
  host::RuleInstance* r = host::findRule(part, "hpd1");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ruleClass, "%kz_zr_H_point_design_tool");
  EXPECT_EQ(*host::ruleValue(*r, "Invoke_UI?"), "False");
  // Renamed, prefixed with the rule name and given their units.
  const auto& expressions = host::workPart().expressions;
  ASSERT_EQ(expressions.count("hpd1_rt_ahp_l_exp_output"), 1u);
  EXPECT_EQ(expressions.at("hpd1_rt_ahp_l_exp_output").unitType, "length");
  ASSERT_EQ(expressions.count("hpd1_back_angle_exp_output"), 1u);
  EXPECT_EQ(expressions.at("hpd1_back_angle_exp_output").unitType, "angle");
  EXPECT_EQ(expressions.count("rt_ahp_x_exp_output"), 0u);
  EXPECT_TRUE(hasMark("H-Point Design Tool"));
  // The run's step expressions and application are gone.
  EXPECT_FALSE(ZR_ask_step_exp_exist("hpd1", "Hpd_app", nullptr));
  EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
}

// A class B driver who keeps every default finishes the tool, in a
// millimetre and an inch part: the SgRP lies on the class B SgRP line,
// 900.23 mm - 0.471 H30 aft of the heel point, at a class B seat height.
TEST_F(HpdWizard, AClassBDriverKeepingTheDefaultsFinishesWithTheSgrpOnTheClassBLine) {
  for (int units : {0, 1}) {
    SCOPED_TRACE(units ? "inch" : "mm");
    host::resetSession();
    ZR_HPD_reset_back_angle_prompt();
    part = host::newPart("front", units);
    KBL_init_part(part);
    // Welcome, type (class B), targets, accelerator shoe steps, left shoe
    // option, SgRP, report.
    json answers = json::array(
        {step(), {{"dialog", "WelcomeStep"}, {"set", {{"Vehicle Classification", "Class B"}}}, {"do", "next"}}});
    for (int i = 0; i < 5; ++i) answers.push_back(step());
    answers.push_back(step("finish"));
    play(answers);
    host::RuleInstance* r = host::findRule(part, "hpd1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(*host::ruleValue(*r, "vehicle_class"), "1");
    EXPECT_EQ(*host::ruleValue(*r, "Invoke_UI?"), "False");  // finished
    auto value = [&](const char* name) {
      double v = 0.0;
      EXPECT_EQ(EXP_ask_value(part, name, &v), 0) << name;
      return v;
    };
    const double perMm = units ? 1.0 / 25.4 : 1.0;
    const double heelX = value("hpd1_rt_ahp_l_exp_output"), heelZ = value("hpd1_rt_ahp_h_exp_output");
    const double sgrpX = value("hpd1_sgrp_l_exp_output"), sgrpZ = value("hpd1_sgrp_h_exp_output");
    const double h30 = sgrpZ - heelZ;
    EXPECT_NEAR(value("hpd1_seat_height_exp_output"), h30, 1e-6);
    EXPECT_GE(h30, 405.0 * perMm - 1e-6);
    EXPECT_LE(h30, 530.0 * perMm + 1e-6);
    EXPECT_NEAR(sgrpX - heelX, 900.23 * perMm - 0.471 * h30, 1e-4);
  }
}

TEST_F(HpdWizard, APassengersDesignInAnInchPartGoesThroughTheRightShoeSteps) {
  host::resetSession();
  ZR_HPD_reset_back_angle_prompt();
  part = host::newPart("rear", 1);
  KBL_init_part(part);
  // Type, targets, SgRP, right shoe heel and floor, left shoe option, report.
  json answers = json::array({step(), {{"dialog", "WelcomeStep"}, {"set", {{"Seating Position", "Passenger"}}},
                                       {"do", "next"}}});
  for (int i = 0; i < 5; ++i) answers.push_back(step());
  answers.push_back(step("finish"));
  play(answers);
  host::RuleInstance* r = host::findRule(part, "hpd1");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*host::ruleValue(*r, "seating_position"), "1");
  std::vector<json> dialogs = events("dialog");
  ASSERT_EQ(dialogs.size(), 8u);
  bool floorStep = false;
  for (const json& item : dialogs[5]["items"])
    floorStep = floorStep || item.value("name", "") == "Floor Plane Angle (A48)";
  EXPECT_TRUE(floorStep);
  EXPECT_TRUE(hasMark("H-Point Design Tool"));
}

// A class A driver whose back angle is 25 takes the standard back angle
// when the targets step opens: the field shows 22 at once and Next is
// available. Neither typing another target nor a visit of the illustration
// puts the declined angle back, and the finished design holds 22.
TEST_F(HpdWizard, TheStandardBackAngleTheDriverTakesIsShownAndKept) {
  const json standard = {{"message", "Input Validation"}, {"press", "&Standard Back Angle"}};
  const json shows22 = {{"Target Back Angle (A40)", "22.000000"}};
  const json targetsNext = {{"dialog", "WelcomeStep"}, {"expect", shows22}, {"next_available", true}, {"do", "next"}};
  struct Case {
    const char* id;
    json targets;  // the answers at the targets step
  };
  const Case cases[] = {
      {"Next at once", json::array({targetsNext})},
      {"another target typed",
       json::array({{{"dialog", "WelcomeStep"},
                     {"expect", shows22},
                     {"set", {{"Target Lumbar Support (L81)", "6"}}},
                     {"next_available", true},
                     {"do", "next"}}})},
      {"the illustration visited",
       json::array({{{"dialog", "WelcomeStep"}, {"expect", shows22}, {"do", "press:Illustration >>"}},
                    {{"dialog", "Illustration"}, {"do", "ok"}},
                    targetsNext})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    json answers = json::array({step(), step(), standard});
    for (const json& a : c.targets) answers.push_back(a);
    for (int i = 0; i < 4; ++i) answers.push_back(step());
    answers.push_back(step("finish"));
    play(answers);
    // Asked once.
    EXPECT_EQ(events("message").size(), 1u);
    host::RuleInstance* r = host::findRule(part, "hpd1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(*host::ruleValue(*r, "Invoke_UI?"), "False");
    double backAngle = 0.0;
    ASSERT_EQ(EXP_ask_value(part, "hpd1_back_angle_exp_output", &backAngle), 0);
    EXPECT_NEAR(backAngle, 22.0, 1e-9);
  }
}

TEST_F(HpdWizard, CancelledCreateUndoesAndDeletesTheMark) {
  host::Model before = host::session().model;
  play(json::array({step(), step(), {{"message", "Input Validation"}, {"press", "&Standard Back Angle"}},
                    step("cancel")}));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_FALSE(hasMark("H-Point Design Tool"));
}

TEST_F(HpdWizard, AnEditDeletesItsMarkAndACancelledEditUndoes) {
  play(driverRun());
  host::Model after = host::session().model;
  std::vector<std::string> marks = host::markNames();
  host::RuleInstance* r = host::findRule(part, "hpd1");
  ASSERT_NE(r, nullptr);
  int status[3] = {0, 0, 0};
  host::user().addAll(json::array({step("cancel")}));
  EXPECT_EQ(ZR_HPDWIZ_edit_ui(r->feature, nullptr, status), MT_CANCEL);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], MT_CANCEL);
  EXPECT_TRUE(host::session().model == after);  // "Invoke_UI?" set at the start is undone
  EXPECT_EQ(host::markNames(), marks);
}

TEST_F(HpdWizard, AHostFailureIsReportedUndoneAndTheRunReleased) {
  host::Model before = host::session().model;
  // The welcome step shows; the type step's dialog fails.
  host::armFault({"WIZ_dialog", 4711, 2, 1, "throw"});
  host::user().add(step());
  ZR_HPDWIZ_ui_main();
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(reported[0]["file"], "zr_hpdwiz_ui");
  EXPECT_TRUE(host::session().model == before);
  EXPECT_FALSE(hasMark("H-Point Design Tool"));
  EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
  EXPECT_TRUE(host::session().helpContexts.empty());
  EXPECT_EQ(host::session().selectionScopes, 0);
}

// The host failing to evaluate a field's text is no value of 0: in the
// driver's run the 75th evaluation reads the heel point's x (2150) from the
// accelerator shoe group. The run stops there, reported and undone, where
// the design was once finished with the heel point at 0.
TEST_F(HpdWizard, AFailingEvaluationOfATypedValueStopsTheRunUndone) {
  host::Model before = host::session().model;
  host::armFault({"UI_FEAT_check_exp_strings", 4242, 75});
  host::user().addAll(driverRun());
  ZR_HPDWIZ_ui_main();
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4242);
  EXPECT_EQ(reported[0]["file"], "zr_hpdwiz_ui");
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::findRule(part, "hpd1"), nullptr);
  EXPECT_FALSE(hasMark("H-Point Design Tool"));
  EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
}

TEST_F(HpdWizard, TheNoUndoCodeKeepsTheWork) {
  host::armFault({"WIZ_dialog", 900000, 2, 1, "throw"});
  host::user().add(step());
  ZR_HPDWIZ_ui_main();
  EXPECT_TRUE(hasMark("H-Point Design Tool"));
  EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
}

// The first write of a driver's design, on the heel step, fails in the
// naming of its output expressions or in the rule engine itself: the
// failure is reported with the host's text, the write undone and the wizard
// kept on the step; Next writes again, and the finished design is the one
// a run without the failure writes, every output under its own name.
TEST_F(HpdWizard, AFailedRenamingOfTheOutputsIsReportedAndUndoneAndTheNextWriteIsWhole) {
  // The instance's outputs that name an expression, with the name.
  auto outputs = [](const host::RuleInstance& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const host::RuleParam& q : r.outputs)
      if (host::workPart().expressions.count(q.value)) out.push_back({q.name, q.value});
    return out;
  };
  play(driverRun());
  const auto normalExpressions = host::workPart().expressions;
  const auto normalOutputs = outputs(*host::findRule(part, "hpd1"));
  ASSERT_EQ(normalOutputs.size(), 28u);
  const struct Case {
    const char* id;
    host::Fault fault;
    const char* text;  // the "Error" dialog's line
  } cases[] = {
      {"first renaming", {"ZR_rename_rl_expression_name", 1050003, 1}, "Expression name already exists"},
      {"SgRP renaming", {"ZR_rename_rl_expression_name", 1050003, 8}, "Expression name already exists"},
      {"last renaming", {"ZR_rename_rl_expression_name", 1050003, 13}, "Expression name already exists"},
      {"first prefix", {"ZR_add_prefix_to_rl_expression_name", 1050003, 1}, "Expression name already exists"},
      {"SgRP prefix", {"ZR_add_prefix_to_rl_expression_name", 1050003, 8}, "Expression name already exists"},
      {"last prefix", {"ZR_add_prefix_to_rl_expression_name", 1050003, 28}, "Expression name already exists"},
      {"unit", {"ZR_set_rl_expression_units", 620003, 19}, "Rule parameter not found"},
      {"refused write", {"ZR_RL_create_child_rule", 620006, 1}, "Unknown rule class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    host::armFault(c.fault);
    json answers = driverRun();
    // The heel step (the sixth answer) writes the design first.
    answers.insert(answers.begin() + 6, json({{"message", "Error"}, {"press", "OK"}}));
    answers.insert(answers.begin() + 7, step());
    try {
      play(answers);
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.fault.code);
    EXPECT_EQ(reported[0]["file"], "zr_hpdwiz_app_definitions");
    std::vector<json> errors = events("message");
    bool shown = false;
    for (const json& m : errors)
      shown = shown || (m["message"] == "Error" && m["lines"] == json::array({c.text}));
    EXPECT_TRUE(shown);
    host::RuleInstance* r = host::findRule(part, "hpd1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(outputs(*r), normalOutputs);
    EXPECT_EQ(host::workPart().expressions, normalExpressions);
  }
}

// The step expressions go with the run; one that cannot be deleted would
// be saved with the part. Its failure, at the end of a finished create or
// edit, is the run's: reported once, the run undone to its mark and
// released, and the edit's result 0.
TEST_F(HpdWizard, AStepExpressionThatCannotBeDeletedFailsTheRunAndIsUndone) {
  const struct Case {
    const char* id;
    bool edit;
    int nth;  // of the run's 22 deletions
  } cases[] = {
      {"create, first", false, 1}, {"create, middle", false, 11}, {"create, last", false, 22},
      {"edit, first", true, 1},    {"edit, last", true, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    host::RuleInstance* r = nullptr;
    if (c.edit) {
      play(driverRun());
      r = host::findRule(part, "hpd1");
      ASSERT_NE(r, nullptr);
    }
    const host::Model before = host::session().model;
    const std::vector<std::string> marks = host::markNames();
    const std::size_t shown = host::session().transcript.size();
    host::armFault({"ZR_delete_step_exp", 630001, c.nth});
    if (c.edit) {
      int status[3] = {0, 0, 0};
      host::user().add(step("finish"));
      EXPECT_EQ(ZR_HPDWIZ_edit_ui(r->feature, nullptr, status), 0);
      EXPECT_EQ(status[2], 0);
      EXPECT_TRUE(host::user().done());
    } else {
      play(driverRun());
    }
    int reported = 0;
    const json& transcript = host::session().transcript;
    for (std::size_t i = shown; i < transcript.size(); ++i)
      if (transcript[i].contains("exception")) {
        ++reported;
        EXPECT_EQ(transcript[i]["exception"], 630001);
        EXPECT_EQ(transcript[i]["file"], "zr_hpdwiz_ui");
      }
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(ZR_ask_step_exp_exist("hpd1", "Report", nullptr));
    EXPECT_EQ(host::markNames(), marks);
    EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
    EXPECT_TRUE(host::session().helpContexts.empty());
    EXPECT_EQ(host::session().selectionScopes, 0);
  }
}

// The finish sets the instance's associated-sheet flag and ends its
// interactive state; a design saved without either is not the one the user
// finished. A failure of either is reported once and the run undone.
TEST_F(HpdWizard, AFailedParameterOfTheFinishIsReportedOnceAndTheRunUndone) {
  const struct Case {
    const char* id;
    int nth;
    const char* file;
  } cases[] = {
      {"associated-sheet flag", 1, "zr_hpdwiz_app_definitions"},
      {"interactive flag", 2, "zr_hpdwiz_ui"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const host::Model before = host::session().model;
    host::armFault({"ZR_RL_create_rule", 620005, c.nth});
    play(driverRun());
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 620005);
    EXPECT_EQ(reported[0]["file"], c.file);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(hasMark("H-Point Design Tool"));
    EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
  }
}

// Next and Back for a driver: from each group and step, by position method.
TEST_F(HpdWizard, DriverNavigationFollowsThePositionMethod) {
  struct Case {
    const char* id;
    int method;
    int from[2];
    int next[2];
    int back[2];
  } cases[] = {
      {"type", 0, {1, 0}, {2, 0}, {0, 0}},
      {"targets, pedal first", 0, {2, 0}, {4, 0}, {1, 0}},
      {"targets, SgRP first", 1, {2, 0}, {3, 0}, {1, 0}},
      {"pre-SgRP", 1, {3, 0}, {4, 2}, {2, 0}},
      {"pedal", 0, {4, 0}, {4, 1}, {2, 0}},
      {"heel, pedal first", 0, {4, 1}, {7, 0}, {4, 0}},
      {"lock", 1, {4, 2}, {7, 0}, {3, 0}},
      {"left shoe option, pedal first", 0, {7, 0}, {8, 0}, {4, 1}},
      {"left shoe option, SgRP first", 1, {7, 0}, {9, 0}, {4, 2}},
      {"SgRP", 0, {8, 0}, {9, 0}, {7, 0}},
      {"report, pedal first", 0, {9, 0}, {9, 0}, {8, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    Corvane::ZR_HPDWIZ_app* app = ZR_HPDWIZ_build_tree();
    app->InitRun(0, NULL_TAG);
    app->askOccGroup()->setOption(0, c.method);
    for (int direction = 0; direction < 2; ++direction) {
      app->setCurrentStepAt(c.from[0], c.from[1]);
      app->askStep(c.from[0], c.from[1])->setResult(true);
      if (direction == 0) app->onNext();
      else app->onBack();
      const int* expected = direction == 0 ? c.next : c.back;
      EXPECT_EQ(app->getCurrentStep()->askGroup()->askIndex(), expected[0]) << (direction ? "back" : "next");
      EXPECT_EQ(app->getCurrentStep()->askIndex(), expected[1]) << (direction ? "back" : "next");
    }
    OM_delete_object(app);
  }
}

TEST_F(HpdWizard, NextStaysWhileTheUpdateStatusIsFalse) {
  Corvane::ZR_HPDWIZ_app* app = ZR_HPDWIZ_build_tree();
  app->InitRun(0, NULL_TAG);
  app->setCurrentStepAt(2, 0);
  app->askStep(2, 0)->setResult(true);
  app->setUpdateModelStatus(false);
  app->onNext();
  EXPECT_EQ(app->getCurrentStep(), app->askStep(2, 0));
  OM_delete_object(app);
}

TEST_F(HpdWizard, AnUpdateWithNothingChangedWritesNothing) {
  play(driverRun());
  host::RuleInstance* r = host::findRule(part, "hpd1");
  ASSERT_NE(r, nullptr);
  auto inputs = [](const host::RuleInstance& inst) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const host::RuleParam& q : inst.params)
      if (q.name != "Invoke_UI?" && q.name != "UpdateAssociatedSheet?") out.push_back({q.name, q.value});
    return out;
  };
  auto before = inputs(*r);
  auto expressions = host::workPart().expressions;
  int status[3] = {0, 0, 0};
  host::user().addAll(json::array({step("finish")}));
  EXPECT_EQ(ZR_HPDWIZ_edit_ui(r->feature, nullptr, status), MT_FINISH);
  r = host::findRule(part, "hpd1");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(inputs(*r), before);
  EXPECT_EQ(host::workPart().expressions, expressions);
}

TEST_F(HpdWizard, TheRecordTakesTheLegLengthsAsTextsAndNumbers) {
  Corvane::ZR_HPDWIZ_app* app = ZR_HPDWIZ_build_tree();
  app->InitRun(0, NULL_TAG);
  app->askInitGroup()->setLegLengthStr(0, "451.5");
  app->askInitGroup()->setLegLengthStr(1, "460");
  auto* record = static_cast<HPD_apf_values_s*>(SM_alloc(sizeof(HPD_apf_values_s)));
  ZR_HPD_init_values(record);
  app->FillRecord(record);
  EXPECT_STREQ(record->value_str[HPD_TEXT_UPPER_LEG], "451.5");
  EXPECT_DOUBLE_EQ(record->upper_leg_length, 451.5);
  EXPECT_DOUBLE_EQ(record->lower_leg_length, 460.0);
  EXPECT_EQ(record->algorithm_version, 2);
  ZR_HPD_free_values(record);
  SM_free(record);
  OM_delete_object(app);
}

// A driver's design in a part an older session saved, as an instance of
// algorithm `version` holds it. Version 0 keeps its inputs under their old
// names ("back_angle_exp" for "back_angle_exp_v1") and its leg lengths as
// expressions. Both carry a child rule naming the expression the rule
// engine made for it ("hpd1_clearance_exp") and an input the writer no
// longer writes ("hpd1_head_room_exp").
class HpdOlderInstance : public HpdWizard {
 protected:
  void open(int version) {
    SetUp();
    play(driverRun());
    nlohmann::json saved = host::savedPartJson(part);
    tag_t next = saved["tag"].get<tag_t>();
    for (const auto& o : saved["objects"]) next = std::max(next, o["tag"].get<tag_t>());
    for (const auto& r : saved["rules"]) next = std::max({next, r["tag"].get<tag_t>(), r["feature"].get<tag_t>()});
    auto addExpression = [&](const std::string& name, const char* formula, bool childRule) {
      nlohmann::json e = {{"name", name}, {"formula", formula}, {"unit", "length"}};
      if (childRule) e["child_rule"] = true;
      saved["expressions"].push_back(e);
      saved["objects"].push_back({{"tag", ++next}, {"type", host::kTypeExpression}, {"name", name}});
    };
    auto oldName = [](std::string name) {
      const std::string v1 = "_exp_v1";
      if (name.size() > v1.size() && name.compare(name.size() - v1.size(), v1.size(), v1) == 0)
        name.resize(name.size() - 3);
      return name;
    };
    nlohmann::json& params = saved["rules"][0]["parameters"];
    for (auto& q : params) {
      const std::string name = q[0];
      if (name == "Algorithm_version") q[1] = std::to_string(version);
      if (version != 0) continue;
      if (name == "upper_leg_length" || name == "lower_leg_length") {
        q = {name + "_exp", name + "_exp"};
        addExpression(name + "_exp", name == "upper_leg_length" ? "456" : "459", false);
      } else if (oldName(name) != name) {
        q = {oldName(name), q[1] == name ? oldName(name) : q[1].get<std::string>()};
      }
    }
    if (version == 0) {
      for (auto& e : saved["expressions"]) e["name"] = oldName(e["name"]);
      for (auto& o : saved["objects"])
        if (o["type"] == host::kTypeExpression) o["name"] = oldName(o["name"]);
    }
    params.push_back({"Clearance_Check", "hpd1_clearance_exp", true});
    addExpression("hpd1_clearance_exp", "25", true);
    params.push_back({"head_room_exp", "hpd1_head_room_exp"});
    addExpression("hpd1_head_room_exp", "100", false);

    host::resetSession();
    ZR_HPD_reset_back_angle_prompt();
    part = host::openSavedPart(saved, "older.part.json");
    KBL_init_part(part);  // as the tool's launch does
    host::RuleInstance* r = host::findRule(part, "hpd1");
    ASSERT_NE(r, nullptr);
    feature = r->feature;
  }
  // An edit that writes the instance once: a version-0 instance is written
  // again at any update, here the finish's; a version-2 one when the
  // cushion angle changes.
  static json oneWrite(int version) {
    if (version == 0) return json::array({step("finish")});
    return json::array({step(), step(),
                        {{"dialog", "WelcomeStep"}, {"set", {{"Target Cushion Angle (A27)", "15"}}}, {"do", "finish"}}});
  }
  // The saved part's expression of that name, null when it has none.
  nlohmann::json savedExpression(const std::string& name) {
    const nlohmann::json saved = host::savedPartJson(part);
    for (const auto& e : saved["expressions"])
      if (e["name"] == name) return e;
    return nullptr;
  }
  tag_t feature = NULL_TAG;
};

TEST_F(HpdOlderInstance, AVersion0InstanceKeepsItsChildRuleExpressionsWhenTheUnusedOnesGo) {
  const struct Case {
    int version;
    bool childRuleKept;
  } cases[] = {{0, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    open(c.version);
    int status[3] = {0, 0, 0};
    host::user().addAll(oneWrite(c.version));
    EXPECT_EQ(ZR_HPDWIZ_edit_ui(feature, nullptr, status), MT_FINISH);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    host::RuleInstance* r = host::findRule(part, "hpd1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(*host::ruleValue(*r, "Algorithm_version"), "2");  // written again
    EXPECT_EQ(host::callCount("ZR_remove_unused_rl_feature_expressions"), 1);
    // What the instance no longer names is gone, the old names of a
    // version-0 instance's inputs too.
    EXPECT_TRUE(savedExpression("hpd1_head_room_exp").is_null());
    EXPECT_TRUE(savedExpression("back_angle_exp").is_null());
    EXPECT_TRUE(savedExpression("upper_leg_length_exp").is_null());
    const nlohmann::json kept = savedExpression("hpd1_clearance_exp");
    EXPECT_EQ(kept.is_null() ? "removed" : kept.dump(),
              c.childRuleKept ? R"({"child_rule":true,"formula":"25","name":"hpd1_clearance_exp","unit":"length"})"
                              : "removed");
    EXPECT_EQ(*host::ruleValue(*r, "Clearance_Check"), "hpd1_clearance_exp");
  }
}

// The expressions to remove cannot be gathered, or not told apart: the
// update fails before it writes, reported with the host's text; the design
// stays as it was and the cancelled edit leaves the part as it was.
TEST_F(HpdOlderInstance, AFailureGatheringTheExpressionsToRemoveIsReportedBeforeTheWrite) {
  const struct Case {
    const char* id;
    host::Fault fault;
    const char* text;
  } cases[] = {
      {"the list", {"ZR_ask_expressions_of_rl_feature", 620002, 1}, "Rule instance not found"},
      {"the first child-rule test", {"ZR_RL_is_child_rule_expression", 1050001, 1}, "Unknown expression name"},
      {"a later child-rule test", {"ZR_RL_is_child_rule_expression", 1050001, 4}, "Unknown expression name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open(0);
    const host::Model before = host::session().model;
    const std::size_t shown = host::session().transcript.size();
    host::armFault(c.fault);
    // The finish's update fails; the wizard stays on its step.
    json answers = oneWrite(0);
    answers.push_back({{"message", "Error"}, {"press", "OK"}});
    answers.push_back(step("cancel"));
    int status[3] = {0, 0, 0};
    host::user().addAll(answers);
    EXPECT_EQ(ZR_HPDWIZ_edit_ui(feature, nullptr, status), MT_CANCEL);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    int reported = 0;
    bool textShown = false;
    const json& transcript = host::session().transcript;
    for (std::size_t i = shown; i < transcript.size(); ++i) {
      if (transcript[i].contains("exception")) {
        ++reported;
        EXPECT_EQ(transcript[i]["exception"], c.fault.code);
        EXPECT_EQ(transcript[i]["file"], "zr_hpdwiz_app_definitions");
      }
      if (transcript[i].value("message", "") == "Error") textShown = transcript[i]["lines"] == json::array({c.text});
    }
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(textShown);
    EXPECT_EQ(host::callCount("ZR_RL_create_child_rule"), 0);  // never written
    EXPECT_TRUE(host::session().model == before);
  }
}

// Change tracking on an edited design: what counts as a change, and the
// rule's own result code.
class HpdChangeTracking : public HpdWizard {
 protected:
  void SetUp() override {
    HpdWizard::SetUp();
    play(driverRun());
    host::RuleInstance* r = host::findRule(part, "hpd1");
    ASSERT_NE(r, nullptr);
    feature = r->feature;
    app = ZR_HPDWIZ_build_tree();
    app->InitRun(1, feature);
  }
  void TearDown() override { OM_delete_object(app); }
  tag_t feature = NULL_TAG;
  Corvane::ZR_HPDWIZ_app* app = nullptr;
};

TEST_F(HpdChangeTracking, TheReadBackDesignMatchesItsInstance) { EXPECT_FALSE(app->askParamChangeStatus()); }

TEST_F(HpdChangeTracking, AnOptionAloneCountsAsAChange) {
  int floorType = 0;
  app->askOccGroup()->askOption(2, &floorType);
  app->askOccGroup()->setOption(2, floorType == 2 ? 0 : 2);
  EXPECT_TRUE(app->askParamChangeStatus());
}

TEST_F(HpdChangeTracking, AnInstanceOfAnotherAlgorithmVersionIsAlwaysRewritten) {
  ASSERT_EQ(ZR_RL_create_rule("root:hpd1:", "Algorithm_version", "Integer", "1"), 0);
  EXPECT_TRUE(app->askParamChangeStatus());
}

TEST_F(HpdChangeTracking, TheRulesFailureCodeUndoesTheWrite) {
  struct Case {
    const char* rcode;
    int ratio;  // a change, so that the design is written
    int result;
    bool status;
  } cases[] = {{"-1", 1, 0, true}, {"5", 2, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rcode);
    host::session().outputs["%kz_zr_H_point_design_tool"]["rcode"] = c.rcode;
    app->askInitGroup()->setMaleFemaleRatio(c.ratio);
    std::vector<host::RuleParam> before = host::findRule(part, "hpd1")->params;
    // While the tool runs on the instance, the rule's failure is shown.
    if (!c.status) host::user().add({{"message", "H-Point Design Tool"}, {"press", "OK"}});
    EXPECT_EQ(app->UpdateModel(), c.result);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(app->askUpdateModelStatus(), c.status);
    if (!c.status) {
      // Undone: the instance is as it was.
      const std::vector<host::RuleParam>& after = host::findRule(part, "hpd1")->params;
      ASSERT_EQ(after.size(), before.size());
      for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].value, before[i].value) << after[i].name;
    }
  }
}

}  // namespace wizard_test
