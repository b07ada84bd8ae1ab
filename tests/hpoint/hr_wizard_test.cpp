// The hand reach wizard end to end through the scripted user: its tree,
// the rule instance a finish writes (with and without an H-point design),
// reading an instance back in an edit, the restraint warning, the type
// step's check, the finish check's order, cancel, host failures and the
// navigator's "Edit" action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "hpoint/zr_hrwiz_app.h"
#include "host/error.h"
#include "hpoint/zr_hrwiz_rule.h"
#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "tests/transcript_util.h"

namespace hr_wizard_test {

using testutil::events;

using json = nlohmann::ordered_json;
using Corvane::ZR_HRWIZ_app;
using Corvane::ZR_HRWIZ_rule_data;
using Corvane::ZR_HRWIZ_rule_rows;

// Builds one dialog answer. The order is dialog, then an optional set, then do, because
// ordered_json keeps insertion order. The default action is Next.
json step(const char* label, const char* action = "next", json set = json()) {
  json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["do"] = action;
  return a;
}

// Welcome, options, occupant and steering wheel with their values as they
// stand; the type step ticks what `types` gives and ends with `last`.
json run(json types = {{"Three-finger grasping reach", true}}, const char* last = "finish",
         json options = json()) {
  // One answer for each of the five groups in tree order. Option values go to OptionStep, and the
  // tick list and final action go to DisplayStep.
  return json::array({step("WelcomeStep"), step("OptionStep", "next", std::move(options)), step("OccupantStep"),
                      step("SwStep"), step("DisplayStep", last, std::move(types))});
}

// Each test starts with a fresh millimetre part. The helpers read the rule instances the wizard
// writes and the session transcript.
class HrWizard : public ::testing::Test {
 protected:
  void SetUp() override { start(0); }
  // Also clears the restraint warning's suppression, so a suppression in one test cannot silence
  // another.
  void start(int units) {
    host::resetSession();
    ZR_HRWIZ_reset_restraint_warning();
    part = host::newPart("cockpit", units);
    KBL_init_part(part);
  }
  // Queues every answer, runs a create, and then checks that the scripted user used them all;
  // describeNext names the first answer left over.
  void play(const json& answers) {
    host::user().addAll(answers);
    ZR_HRWIZ_ui_main();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  // Runs an edit of the named instance. A missing instance is reported and replaced by NULL_TAG so
  // the test can go on. The wizard fills status: element 0 must be 7 and element 2 must match the
  // returned code.
  int edit(const char* instance, const json& answers) {
    host::user().addAll(answers);
    host::RuleInstance* r = host::findRule(part, instance);
    EXPECT_NE(r, nullptr);
    int status[3] = {0, 0, 0};
    int rc = ZR_HRWIZ_edit_ui(r ? r->feature : NULL_TAG, nullptr, status);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], rc);
    return rc;
  }
  // The instance's parameters in order.
  std::vector<std::pair<std::string, std::string>> params(const char* instance) {
    std::vector<std::pair<std::string, std::string>> out;
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& q : r->params) out.emplace_back(q.name, q.value);
    return out;
  }
  std::vector<std::string> names(const char* instance) {
    std::vector<std::string> out;
    for (auto& p : params(instance)) out.push_back(p.first);
    return out;
  }
  std::string value(const char* instance, const char* name) {
    for (auto& p : params(instance))
      if (p.first == name) return p.second;
    return "<none>";
  }
  // The formula of the expression a parameter names.
  std::string formula(const char* instance, const char* name) {
    std::string listed = value(instance, name);
    auto it = host::workPart().expressions.find(listed);
    return it == host::workPart().expressions.end() ? "<none>" : it->second.formula;
  }
  // The message dialogs shown.
  std::vector<json> messages() { return events("message"); }
  std::vector<std::string> messageTitles() {
    std::vector<std::string> out;
    for (const json& e : messages()) out.push_back(e["message"].get<std::string>());
    return out;
  }
  // Looks up an undo mark by name among the session's marks.
  bool hasMark(const char* name) {
    std::vector<std::string> marks = host::markNames();
    return std::find(marks.begin(), marks.end(), name) != marks.end();
  }
  tag_t part = NULL_TAG;
};

// The twenty parameter names, in order, for an instance that carries its own occupant. A
// referenced occupant keeps only the first ten and the last three; the seven occupant expressions
// in between are dropped.
const std::vector<std::string> kOwnValues = {
    "Algorithm_version", "Restraint_System", "Male_Female_Ratio", "HR_L11_exp_v1", "HR_H17_exp_v1",
    "HR_W9_exp_v1",      "HR_A18_exp_v1",    "Left_side?",        "RefHPD?",       "hpd",
    "HR_A40_exp_v1",     "HR_A42_exp_v1",    "HR_H30_exp_v1",     "HR_L53_exp_v1", "HR_L8_exp_v1",
    "HR_W20_exp_v1",     "HR_H70_exp_v1",    "Envelope_Type",     "Envelope_Color", "inTree?"};

TEST_F(HrWizard, TheTreeHasFiveGroupsOfOneStepEach) {
  struct Row {
    const char* group;
    const char* small;
    const char* banner;
    const char* step;
    const char* intro;
  };
  // Steering Wheel shares the occupant group's banner, and every step's own bitmap is the same
  // handreach bitmap whatever its group's icons.
  const Row rows[] = {
      {"Welcome", "handreach_sc.bmp", "handreach_bc.bmp", "WelcomeStep", "Welcome to Driver Hand Control Reach."},
      {"Restraint & Population Mix", "choose_options_sc.bmp", "choose_options_bc.bmp", "OptionStep",
       "This step allows you to choose restraint system and population mix."},
      {"Occupant Position", "geometry_manikin_sc.bmp", "geometry_manikin_bc.bmp", "OccupantStep",
       "Specify parameters associated with occupant position."},
      {"Steering Wheel", "ipv_sw_solid_sc.bmp", "geometry_manikin_bc.bmp", "SwStep",
       "This step allows you to define parameters associated with the steering wheel."},
      {"Hand Reach Type", "display_output_sc.bmp", "display_output_bc.bmp", "DisplayStep",
       "This step allows you to choose output types and colors."},
  };
  // Mode 0 is a create and mode 1 an edit. Only the title differs; the groups are the same in
  // both.
  for (int mode : {0, 1}) {
    ZR_HRWIZ_app* app = ZR_HRWIZ_create_app(mode);
    EXPECT_STREQ(app->askTitle(), mode ? "Edit Driver Hand Control Reach" : "Driver Hand Control Reach");
    EXPECT_STREQ(app->askLabel(), "Driver Hand Control Reach");
    EXPECT_STREQ(app->askBannerBitmap(), "wizard_hr.bmp");
    ASSERT_EQ(app->askNumGroups(), 5);
    for (int g = 0; g < 5; ++g) {
      SCOPED_TRACE(rows[g].group);
      Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
      EXPECT_STREQ(group->askLabel(), rows[g].group);
      EXPECT_STREQ(group->askBannerIcon(), rows[g].banner);
      ASSERT_EQ(group->askNumSteps(), 1);
      // Each step is a design step, which is what gives it a label, an intro and a result.
      auto* s = static_cast<Corvane::ZR_WIZ_design_step*>(group->getStepAtIndex(0));
      EXPECT_STREQ(s->askLabel(), rows[g].step);
      EXPECT_STREQ(s->askBitmap(), "handreach_sc.bmp");
      // A step's result stays false until its check has run.
      EXPECT_FALSE(s->askResult());
      const char** intro = nullptr;
      int count = 0;
      s->askIntro(&intro, &count);
      // Every intro has two lines, and the second is empty.
      ASSERT_EQ(count, 2);
      EXPECT_STREQ(intro[0], rows[g].intro);
      EXPECT_STREQ(intro[1], "");
    }
    // The app was never run, so the test deletes it itself.
    OM_delete_object(app);
  }
}

TEST_F(HrWizard, ACreateWritesTwentyParametersWithTheOccupantExpressions) {
  // With Three-finger and Full Hand ticked, the first and third flags of Envelope_Type are true;
  // the four kinds go in the type step's order.
  play(run({{"Three-finger grasping reach", true}, {"Full Hand Grasped Controls", true}}));
  ASSERT_NE(host::findRule(part, "hr1"), nullptr);
  EXPECT_EQ(host::findRule(part, "hr1")->ruleClass, "%kz_zr_hand_reach");
  EXPECT_EQ(names("hr1"), kOwnValues);
  // These are the defaults for a create with untouched options: restrained, ratio 0, right side,
  // no H-point design.
  EXPECT_EQ(value("hr1", "Algorithm_version"), "1");
  EXPECT_EQ(value("hr1", "Restraint_System"), "true");
  EXPECT_EQ(value("hr1", "Male_Female_Ratio"), "0");
  EXPECT_EQ(value("hr1", "Left_side?"), "false");
  EXPECT_EQ(value("hr1", "RefHPD?"), "FALSE");
  EXPECT_EQ(value("hr1", "hpd"), "0");
  EXPECT_EQ(value("hr1", "Envelope_Type"), "{true,false,true,false}");
  EXPECT_EQ(value("hr1", "Envelope_Color"), "{1,2,3,4}");
  EXPECT_EQ(value("hr1", "inTree?"), "FALSE");
  // The expressions hold what the steps held, in the part's units.
  const std::pair<const char*, double> expected[] = {
      {"HR_L11_exp_v1", 400}, {"HR_H17_exp_v1", 620}, {"HR_W9_exp_v1", 380},   {"HR_A18_exp_v1", 23},
      {"HR_A40_exp_v1", 25},  {"HR_A42_exp_v1", 95},  {"HR_H30_exp_v1", 270},  {"HR_L53_exp_v1", 850},
      {"HR_L8_exp_v1", 2150}, {"HR_W20_exp_v1", -370}, {"HR_H70_exp_v1", 600}};
  // Each formula is parsed as a number, so a default of 400 matches whether it is written "400" or
  // "400.000000".
  for (const auto& [name, number] : expected) {
    SCOPED_TRACE(name);
    EXPECT_DOUBLE_EQ(std::stod(formula("hr1", name)), number);
  }
  // Angle and length values get different unit types, so an inch part would read them in its own
  // units.
  EXPECT_EQ(host::workPart().expressions.at(value("hr1", "HR_A40_exp_v1")).unitType, "angle");
  EXPECT_EQ(host::workPart().expressions.at(value("hr1", "HR_L8_exp_v1")).unitType, "length");
  // The host places the steering wheel centre from the same values.
  EXPECT_EQ(*host::ruleValue(*host::findRule(part, "hr1"), "SWC"),
            "point(2550.000000, -370.000000, 950.000000)");
  // The finish's own mark is gone, the launch's stays as the undo point.
  EXPECT_TRUE(hasMark("Driver Hand Control Reach"));
  EXPECT_FALSE(hasMark("Create Hand Reach Rule"));
  // A finished wizard leaves no running app behind.
  EXPECT_EQ(ZR_HRWIZ_ask_running_app(), nullptr);
}

TEST_F(HrWizard, RestraintAndPopulationMixReachTheInstanceAndComeBackInAnEdit) {
  play(run({{"Three-finger grasping reach", true}}, "finish",
           {{"Restraint Systems Types", "Unrestrained Reach"}, {"Population Mix (Male to Female Ratio)", "90 : 10"}}));
  EXPECT_EQ(value("hr1", "Restraint_System"), "false");
  EXPECT_EQ(value("hr1", "Male_Female_Ratio"), "2");
  // Clearing the transcript leaves only the edit's dialogs for events() to see.
  host::session().transcript.clear();
  // Cancelling at the option step makes two dialogs; the second is the option step filled from the
  // instance.
  EXPECT_EQ(edit("hr1", json::array({step("WelcomeStep"), step("OptionStep", "cancel")})), MT_CANCEL);
  std::vector<json> dialogs = events("dialog");
  ASSERT_EQ(dialogs.size(), 2u);
  json restraint, ratio;
  for (const json& item : dialogs[1]["items"]) {
    if (item.value("name", "") == "Restraint Systems Types") restraint = item["value"];
    if (item.value("name", "") == "Population Mix (Male to Female Ratio)") ratio = item["value"];
  }
  EXPECT_EQ(restraint, "Unrestrained Reach");
  EXPECT_EQ(ratio, "90 : 10");
}

TEST_F(HrWizard, TheRestraintWarningShowsForUnrestrainedReachInInchPartsUntilSuppressed) {
  const json unrestrained = {{"Restraint Systems Types", "Unrestrained Reach"}};
  const json warning = {{"message", "Warning"}, {"press", "OK"}};
  const json suppress = {{"message", "Warning"}, {"press", "Suppress this Message"}};
  // Neither a millimetre part with the unrestrained system nor an inch part
  // with the restrained one is warned.
  play(json::array({step("WelcomeStep"), step("OptionStep", "next", unrestrained), step("OccupantStep", "cancel")}));
  // start(1) resets the session, so the messages() check below covers only the inch run.
  start(1);
  play(json::array({step("WelcomeStep"), step("OptionStep"), step("OccupantStep", "cancel")}));
  EXPECT_TRUE(messages().empty());
  // An inch part with the unrestrained system: every Next warns until the
  // user suppresses it; then it stays silent, also in a later run.
  play(json::array({step("WelcomeStep"), step("OptionStep", "next", unrestrained), warning,
                    step("OccupantStep", "back"), step("OptionStep"), warning, step("OccupantStep", "back"),
                    step("OptionStep"), suppress, step("OccupantStep", "back"), step("OptionStep"),
                    step("OccupantStep", "cancel")}));
  // No start() call sits between these runs, so the suppression carries into the later run and the
  // total is three warnings.
  play(json::array({step("WelcomeStep"), step("OptionStep", "next", unrestrained), step("OccupantStep", "cancel")}));
  EXPECT_EQ(messageTitles(), std::vector<std::string>({"Warning", "Warning", "Warning"}));
}

TEST_F(HrWizard, TheReferenceCsysAloneIsNoEnvelopeAndFinishReturnsToTheTypeStep) {
  // The first finish fails with Reference Csystem alone and returns to the type step. The second
  // adds Extended finger while Reference stays ticked, giving the second and fourth flags.
  play(json::array({step("WelcomeStep"), step("OptionStep"), step("OccupantStep"), step("SwStep"),
                    step("DisplayStep", "finish", {{"Reference Csystem", true}}),
                    {{"message", "Lack of Definition"}, {"press", "OK"}},
                    step("DisplayStep", "finish", {{"Extended finger Operated Control", true}})}));
  std::vector<json> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"], json({"You should define one type of hand reach envelope at least"}));
  EXPECT_EQ(value("hr1", "Envelope_Type"), "{false,true,false,true}");
}

TEST_F(HrWizard, AColourOfAKindLeftOutIsGreyedButStillWritten) {
  // Full Hand is the third kind, so Color#3 = 186 is its colour; the other colours keep their
  // defaults 1, 2 and 4.
  play(run({{"Full Hand Grasped Controls", true}, {"Color#3", 186}}));
  EXPECT_EQ(value("hr1", "Envelope_Type"), "{false,false,true,false}");
  EXPECT_EQ(value("hr1", "Envelope_Color"), "{1,2,186,4}");
  // The type step opened with every colour insensitive (no kind ticked).
  std::vector<json> dialogs = events("dialog");
  ASSERT_FALSE(dialogs.empty());
  int insensitive = 0;
  // The last dialog is the type step as first shown. rfind(..., 0) == 0 tests for the "Color"
  // prefix, and an item with no "sensitive" key counts as sensitive.
  for (const json& item : dialogs.back()["items"])
    if (item.value("name", "").rfind("Color", 0) == 0 && item.value("sensitive", true) == false) ++insensitive;
  EXPECT_EQ(insensitive, 4);
}

// Finish checks the steering wheel, then the occupant, then the type step. Each failure returns −1
// and makes the faulty step current.
TEST_F(HrWizard, FinishChecksTheSteeringWheelBeforeTheOccupant) {
  ZR_HRWIZ_app* app = ZR_HRWIZ_create_app(0);
  ZR_HRWIZ_init_app(app, 0, NULL_TAG);
  app->askSwStep()->setParaArray(3, "90");       // A18 above 77
  app->askOccupantStep()->setParaArray(0, "40");  // A40 above 33
  host::user().add({{"message", "Steering Wheel Angle (A18)"}, {"press", "OK"}});
  // Only one message answer is queued, so the occupant's A40 fault must not be reported while A18
  // is still out of range.
  EXPECT_EQ(app->checkInputsForFinish(), -1);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(app->getCurrentStep(), app->askSwStep());
  // Mended steering wheel: the occupant's fault is next.
  app->askSwStep()->setParaArray(3, "23");
  host::user().add({{"message", "Back Angle (A40)"}, {"press", "OK"}});
  EXPECT_EQ(app->checkInputsForFinish(), -1);
  EXPECT_EQ(app->getCurrentStep(), app->askOccupantStep());
  app->askOccupantStep()->setParaArray(0, "25");
  // A fresh app has no type ticked, so the type step's check fails next.
  host::user().add({{"message", "Lack of Definition"}, {"press", "OK"}});
  EXPECT_EQ(app->checkInputsForFinish(), -1);
  EXPECT_EQ(app->getCurrentStep(), app->askDisplayStep());
  // Ticking one kind is enough for Finish to pass with 0.
  app->askDisplayStep()->setTypeSelected(0, 1);
  EXPECT_EQ(app->checkInputsForFinish(), 0);
  EXPECT_TRUE(host::user().done());
  OM_delete_object(app);
}

// An H-point design instance "hpd1": SgRP (1300, -370, 620), right AHP x
// 450, seat height 300, back angle 24; its hip angle output is the host's 95.
tag_t writeHpd(tag_t part) {
  // These names and values make a design whose SgRP, seat height, back angle and right AHP x match
  // the comment above.
  const char* names[] = {"input_sgrp_x", "input_sgrp_y", "input_sgrp_z", "Input_Seat_Height", "target_back_angle",
                         "rt_ahp_x"};
  const char* values[] = {"1300", "-370", "620", "300", "24", "450"};
  EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%kz_zr_H_point_design_tool", 6, names, values), 0);
  // The update makes the host compute the design before its feature is looked up.
  EXPECT_EQ(UPDATE_do_update(), 0);
  tag_t feature = NULL_TAG;
  char* featureName = nullptr;
  EXPECT_EQ(ZR_ask_feature_tag_and_name("hpd1", &feature, &featureName), 0);
  // The name is returned in host memory and released with SM_free; only the tag is kept.
  SM_free(featureName);
  return feature;
}

TEST_F(HrWizard, WithAnHPointDesignTheInstanceRefersToItInsteadOfCarryingTheOccupant) {
  tag_t feature = writeHpd(part);
  ZR_HRWIZ_app* app = ZR_HRWIZ_create_app(0);
  ZR_HRWIZ_init_app(app, 0, NULL_TAG);
  // Giving the occupant step a design makes the finish refer to it instead of writing the seven
  // occupant expressions.
  app->askOccupantStep()->setHpdTag(feature);
  app->askDisplayStep()->setTypeSelected(1, 1);
  app->onFinish();
  EXPECT_TRUE(app->askFinishResult());
  OM_delete_object(app);
  // The ten leading names plus the three envelope names: thirteen parameters for a referenced
  // occupant.
  std::vector<std::string> expected(kOwnValues.begin(), kOwnValues.begin() + 10);
  expected.insert(expected.end(), {"Envelope_Type", "Envelope_Color", "inTree?"});
  EXPECT_EQ(names("hr1"), expected);
  // The rows the finish walks name the same parameters for a referenced
  // occupant, and all of them for an occupant of its own.
  ZR_HRWIZ_rule_data referenced;
  // The rows list the same names the finish wrote for a referenced occupant, and all twenty for a
  // default rule data.
  referenced.referenced = true;
  referenced.own = false;
  EXPECT_EQ(tessun::rowNames(ZR_HRWIZ_rule_rows(), referenced), expected);
  EXPECT_EQ(tessun::rowNames(ZR_HRWIZ_rule_rows(), ZR_HRWIZ_rule_data()), kOwnValues);
  EXPECT_EQ(value("hr1", "RefHPD?"), "TRUE");
  EXPECT_EQ(value("hr1", "hpd"), "root:hpd1:");
  // No A40 expression is made when the occupant comes from the design.
  EXPECT_EQ(formula("hr1", "HR_A40_exp_v1"), "<none>");
  // The host took the occupant from the design.
  host::RuleInstance* r = host::findRule(part, "hr1");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*host::ruleValue(*r, "Chair_Distance_Input"), "850.000000");
  // The host's back angle matches the design's target_back_angle of 24.
  EXPECT_EQ(*host::ruleValue(*r, "Back_Angle_Input"), "24.000000");

  // An edit shows the design's values and keeps the reference.
  EXPECT_EQ(edit("hr1", json::array({step("WelcomeStep"), step("OptionStep"), step("OccupantStep"),
                                     step("SwStep"), step("DisplayStep", "finish")})),
            MT_FINISH);
  // An edit that finishes through every step keeps the reference and the thirteen names.
  EXPECT_EQ(value("hr1", "hpd"), "root:hpd1:");
  EXPECT_EQ(names("hr1"), expected);
}

TEST_F(HrWizard, AnEditReadsTheInstanceBackAndWritesItUnchanged) {
  // An instance with a non-default tick set and colour, so that an unchanged rewrite is a real
  // check.
  play(run({{"Extended finger Operated Control", true}, {"Reference Csystem", true}, {"Color#4", 7}}));
  auto before = params("hr1");
  std::size_t expressions = host::workPart().expressions.size();
  // An empty tick list leaves the type step as the edit read it from the instance.
  EXPECT_EQ(edit("hr1", run(json::object(), "finish")), MT_FINISH);
  EXPECT_EQ(params("hr1"), before);
  // An unchanged count shows the edit rewrote the instance without adding expressions.
  EXPECT_EQ(host::workPart().expressions.size(), expressions);
  // An edit keeps no mark of its own: only the create's is left.
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Driver Hand Control Reach"}));
}

TEST_F(HrWizard, AVersionZeroInstanceIsReadFromItsOldExpressionsAndRewrittenAsVersionOne) {
  // An instance as an older release wrote it: expressions without "_v1".
  const std::pair<const char*, const char*> old[] = {
      {"HR_L11_exp", "410"}, {"HR_H17_exp", "630"}, {"HR_W9_exp", "370"},  {"HR_A18_exp", "24"},
      {"HR_A40_exp", "26"},  {"HR_A42_exp", "96"},  {"HR_H30_exp", "280"}, {"HR_L53_exp", "840"},
      {"HR_L8_exp", "2100"}, {"HR_W20_exp", "-360"}, {"HR_H70_exp", "610"}};
  // A version-zero instance carries the eleven values under names without "_v1". Each value names
  // an expression, created here under an "old_" name.
  std::vector<std::string> names = {"Algorithm_version", "Restraint_System", "Male_Female_Ratio"};
  std::vector<std::string> values = {"0", "false", "1"};
  for (const auto& [name, number] : old) {
    std::string expression = std::string("old_") + name;
    std::string formula = number;
    char* created = nullptr;
    // Every old expression is made with the length unit, angles included. The name the host
    // actually gave comes back in created and is copied before it is freed.
    ASSERT_EQ(ZR_create_expression_value_units("", expression.c_str(), &formula[0], EXP_UNIT_LENGTH, &created), 0);
    names.push_back(name);
    values.push_back(created);
    SM_free(created);
  }
  names.insert(names.end(), {"Left_side?", "RefHPD?", "hpd", "Envelope_Type", "Envelope_Color", "inTree?"});
  values.insert(values.end(), {"true", "FALSE", "0", "{true,true,false,false}", "{5,6,7,8}", "FALSE"});
  // The pointer arrays are built only after names and values stop growing, so the c_str pointers
  // cannot be moved by a later insertion.
  std::vector<const char*> n, v;
  for (std::size_t i = 0; i < names.size(); ++i) {
    n.push_back(names[i].c_str());
    v.push_back(values[i].c_str());
  }
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hr7", "%kz_zr_hand_reach", static_cast<int>(n.size()), n.data(),
                                    v.data()),
            0);
  ASSERT_EQ(UPDATE_do_update(), 0);

  // Finishing the edit rewrites the instance as version 1 and keeps its options, envelopes and
  // driver side.
  EXPECT_EQ(edit("hr7", run(json::object())), MT_FINISH);
  EXPECT_EQ(value("hr7", "Algorithm_version"), "1");
  EXPECT_EQ(value("hr7", "Restraint_System"), "false");
  EXPECT_EQ(value("hr7", "Male_Female_Ratio"), "1");
  EXPECT_EQ(value("hr7", "Envelope_Type"), "{true,true,false,false}");
  EXPECT_EQ(value("hr7", "Envelope_Color"), "{5,6,7,8}");
  // The driver side the instance recorded is kept.
  EXPECT_EQ(value("hr7", "Left_side?"), "true");
  for (const auto& [name, number] : old) {
    SCOPED_TRACE(name);
    std::string v1 = std::string(name) + "_v1";
    // Each old parameter is gone, and its _v1 replacement holds the old number.
    EXPECT_EQ(value("hr7", name), "<none>");
    EXPECT_DOUBLE_EQ(std::stod(formula("hr7", v1.c_str())), std::stod(number));
    // The old expression is no longer used and is gone.
    EXPECT_EQ(host::workPart().expressions.count(std::string("old_") + name), 0u);
  }
}

TEST_F(HrWizard, CancellingACreateLeavesNothingAndCancellingAnEditRestores) {
  // A model snapshot, compared whole after the cancel.
  host::Model before = host::session().model;
  // A create cancelled midway leaves the model as it was and no undo mark.
  play(json::array({step("WelcomeStep"), step("OptionStep"), step("OccupantStep", "cancel")}));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());

  play(run());
  host::Model written = host::session().model;
  std::vector<std::string> marks = host::markNames();
  // An edit that changes the mix and then cancels must restore the written model and keep the
  // marks exactly as they were.
  EXPECT_EQ(edit("hr1", json::array({step("WelcomeStep"), step("OptionStep", "next",
                                                                 {{"Population Mix (Male to Female Ratio)", "75 : 25"}}),
                                     step("OccupantStep"), step("SwStep"), step("DisplayStep", "cancel")})),
            MT_CANCEL);
  EXPECT_TRUE(host::session().model == written);
  EXPECT_EQ(host::markNames(), marks);
}

TEST_F(HrWizard, AFailedWriteShowsTheHostErrorAndKeepsTheWizardOpen) {
  // The armed fault makes the instance write fail with code 12345.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  host::Model before = host::session().model;
  json answers = run();
  // After the error message the wizard is back at the type step, where the queued cancel ends it.
  answers.push_back({{"message", "Error"}, {"press", "OK"}});
  answers.push_back(step("DisplayStep", "cancel"));
  play(answers);
  std::vector<json> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"], json({"Error code 12345"}));
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_hrwiz_app_definitions");
  // A failed write leaves the model as it was and no undo mark.
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(HrWizard, AnExpressionThatCannotBeMadeSendsTheUserToItsStep) {
  // Expressions are made in the order of the parameters: four steering
  // wheel values, then the seven occupant values.
  struct Case {
    int nth;
    const char* step;
    int code;
  } cases[] = {{2, "SwStep", 3772117}, {9, "OccupantStep", 3772103}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    start(0);
    // The case's nth goes in the fault's third field, choosing which expression creation fails.
    host::armFault({"ZR_create_expression_value_units", 1050001, c.nth, 1, "return"});
    json answers = run();
    answers.push_back({{"message", "Expression"}, {"press", "OK"}});
    answers.push_back(step(c.step, "cancel"));
    play(answers);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    // No instance is written, and no expression made before the failure is left in the part.
    EXPECT_EQ(host::findRule(part, "hr1"), nullptr);
    EXPECT_TRUE(host::workPart().expressions.empty());
  }
}

TEST_F(HrWizard, AHostExceptionInTheRunIsReportedAndUndone) {
  host::Model before = host::session().model;
  // The first dialog call, the welcome page, is answered. The second throws, so the exception ends
  // the run and the model is undone.
  host::armFault({"WIZ_dialog", 4242, 2, 1, "throw"});
  host::user().add(step("WelcomeStep"));
  ZR_HRWIZ_ui_main();
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4242);
  EXPECT_EQ(reported[0]["file"], "zr_hrwiz_ui");
  // The run leaves no running app behind after the exception.
  EXPECT_EQ(ZR_HRWIZ_ask_running_app(), nullptr);

  // The code that asks not to undo keeps the work and the mark.
  host::armFault({"WIZ_dialog", 900000, 1, 1, "throw"});
  ZR_HRWIZ_ui_main();
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Driver Hand Control Reach"}));
}

TEST_F(HrWizard, TheNavigatorsEditActionOpensTheChosenStep) {
  // In an edit every group is available: from the welcome page straight to
  // the steering wheel, and back to the options.
  play(run());
  host::session().transcript.clear();
  // The navigator's Edit action jumps straight to the named group, forwards from Welcome to
  // Steering Wheel and backwards to the options, with no Next in between.
  EXPECT_EQ(edit("hr1", json::array({{{"dialog", "WelcomeStep"}, {"navigator", {{"node", "Steering Wheel"}, {"action", "Edit"}}}},
                                     {{"dialog", "SwStep"}, {"navigator", {{"node", "Restraint & Population Mix"}, {"action", "Edit"}}}},
                                     step("OptionStep", "cancel")})),
            MT_CANCEL);
  std::vector<std::string> shown;
  for (const json& d : events("dialog"))
    if (d.contains("items")) shown.push_back(d["dialog"]);
  EXPECT_EQ(shown, std::vector<std::string>({"WelcomeStep", "SwStep", "OptionStep"}));

  // Without a running wizard there is nowhere to jump to.
  ZR_HRWIZ_app* app = ZR_HRWIZ_create_app(0);
  // Group index 3 is Steering Wheel; its one right-button action is Edit.
  WIZ_wiznav_3mb_action_s* actions = app->getGroupAtIndex(3)->askMb3Actions();
  EXPECT_EQ(app->getGroupAtIndex(3)->askNumMb3Actions(), 1);
  EXPECT_STREQ(actions[0].label, "Edit");
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  // Called on an app that is not running, the action shows the jump message instead of moving.
  actions[0].callback(actions[0].client);
  EXPECT_TRUE(host::user().done());
  // The caller releases both the client data and the action array with SM_free.
  SM_free(actions[0].client);
  SM_free(actions);
  OM_delete_object(app);
}

}  // namespace hr_wizard_test
