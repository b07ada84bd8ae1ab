// The A-pillar obstruction wizard's edit as a user meets it: an instance
// made by a create run and walked through again without a change is
// written back as it was; a cancel undoes what the run wrote in either
// mode; an exception once the instance is written undoes the run unless
// it asks to keep the work, also one raised while the eyellipse step lists
// the part's eyellipses.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/vision/apowiz_test_util.h"

namespace apowiz_edit_test {

using namespace apotest;
using Params = std::vector<std::pair<std::string, std::string>>;

const char* const kEyeItem = "How would you like to define the Eye-Point?";
const char* const kAnalysisItem = "How would you like to do the obstruction analysis?";
const char* const kLimitItem = "Position Criteria Geometry by ";
const char* const kCriteria = "Create criteria geometry by target obstruction angle";

class ApowizEdit : public ApoWizard {
 protected:
  void SetUp() override {
    ApoWizard::SetUp();
    auto& d = host::session().customerDefaults;
    d["ZR_REQUIREMENT_SETTING_APO_TYPE_UNX"] = "0";
    d["ZR_APO_CRT_ANG_OBSTRUCTION_SAE"] = "6";
    d["ZR_APO_CRT_ANG_EYE_ROTATION_SAE"] = "30";
    d["ZR_APO_CRT_ANG_HEAD_TURN_SAE"] = "60";
    d["ZR_APO_CRT_ANG_OBSTRUCTION_EEC"] = "5";
    d["ZR_APO_CRT_ANG_HEAD_TURN_EEC"] = "60";
    d["ZR_APO_CRT_ANG_OBSTRUCTION_GB"] = "5";
    d["ZR_APO_CRT_ANG_HEAD_TURN_GB"] = "60";
    // An SAE class A eyellipse offering both percentiles, and an eyellipse
    // of lines carrying the EEC eye points.
    writeRule("EYE", "%kz_zr_eyellipse", {{"Population_Percentile", "5"}});
    writeRule(
        "EEC_EYE", "%kz_zr_eyellipse",
        {{"Eyellipse_Ellipse_Form", "False"}, {"Eyellipse_Line_Form", "True"}, {"Eyellipse_EEC_Eye_Points", "True"}});
    face("F1");
    face("F2");
    face("B1");
    point("P", 2600.0, -370.0, 1150.0);
    point("LP", 1850.0, -700.0, 1250.0);
  }
  void writeRule(const char* name, const char* ruleClass, const Params& params) {
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) {
      names.push_back(n.c_str());
      values.push_back(v.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, ruleClass, static_cast<int>(names.size()), names.data(),
                                      values.data()),
              0);
  }
  void point(const char* name, double x, double y, double z) {
    host::Entity e;
    e.type = host::kTypePoint;
    e.name = name;
    e.pos[0] = x;
    e.pos[1] = y;
    e.pos[2] = z;
    host::addObject(part, e);
  }
  Params written() {
    Params out;
    if (host::RuleInstance* r = host::findRule(part, "apo1"))
      for (const host::RuleParam& p : r->params) out.emplace_back(p.name, p.value);
    return out;
  }
};

// A step dialog's answer with more than its button; without one the
// dialog ends by what the answer does in it.
json answer(const char* label, json fields, const char* action = "next") {
  fields["dialog"] = label;
  if (action) fields["do"] = action;
  return fields;
}

// The create run of an SAE class A check measuring two faces from the
// eyellipse point closest to the pillar, up to the report step.
json measuringToReport() {
  return json::array({step("WelcomeStep"), step("Standard Step"),
                      answer("Eye Definition Step",
                             {{"set", {{kEyeItem, "Use the closest point on the Eyellipse to the A-pillar section"}}}}),
                      step("Eyellipse Feature Selection Step"),
                      answer("Obstruction Geometry Step", {{"select", {"F1", "F2"}}})});
}

TEST_F(ApowizEdit, AnEditThatChangesNothingWritesTheInstanceBackAsItWas) {
  // The eye steps' pivot: the existing point P picked in the dialog.
  const json pivot = json::array(
      {answer("Eye Definition Step", {{"set", {{kEyeItem, "By selecting Pivot Point"}}}, {"pick", "P"}})});
  auto withPivot = [&](const char* standard, json rest) {
    json out = json::array({step("WelcomeStep"), answer("Standard Step", {{"set", {{"Standards", standard}}}})});
    for (const json& a : pivot) out.push_back(a);
    for (const json& a : rest) out.push_back(a);
    return out;
  };
  struct Case {
    const char* id;
    json create;
    std::vector<std::string> steps;  // the steps an edit walks with Next
  };
  const std::vector<std::string> eyellipseRun = {"WelcomeStep",
                                                 "Standard Step",
                                                 "Eye Definition Step",
                                                 "Eyellipse Feature Selection Step",
                                                 "Obstruction Geometry Step",
                                                 "Report Step"};
  const std::vector<std::string> pivotRun = {"WelcomeStep", "Standard Step", "Eye Definition Step",
                                             "Obstruction Geometry Step", "Report Step"};
  json sae =
      json::array({step("WelcomeStep"), step("Standard Step"),
                   answer("Eye Definition Step",
                          {{"set", {{kEyeItem, "Use the closest point on the Eyellipse to the A-pillar section"}}}}),
                   answer("Eyellipse Feature Selection Step", {{"set", {{"Available Eyellipse Percentile", "99%"}}}}),
                   answer("Obstruction Geometry Step", {{"select", {"F1", "F2"}}}), step("Report Step", "finish")});
  json gb = json::array(
      {step("WelcomeStep"), answer("Standard Step", {{"set", {{"Standards", "GB - Chinese Standard"}}}}),
       step("Eye Definition Step"), step("Eyellipse Feature Selection Step"),
       answer("Obstruction Geometry Step",
              {{"set", {{kAnalysisItem, kCriteria}, {kLimitItem, "Outer Edge of A-Pillar"}}}, {"select", {"F2"}}}),
       step("Report Step", "finish")});
  const Case cases[] = {
      {"SAE class A measuring from the closest eyellipse point at 99%", sae, eyellipseRun},
      {"EEC/ECE measuring from a pivot point with a shade band",
       withPivot("EEC/ECE", json::array({answer("Obstruction Geometry Step", {{"select", {"F1"}}}),
                                         answer("EEC Additional Obstruction Geometry Step", {{"select", {"B1"}}}),
                                         step("Report Step", "finish")})),
       {"WelcomeStep", "Standard Step", "Eye Definition Step", "Obstruction Geometry Step",
        "EEC Additional Obstruction Geometry Step", "Report Step"}},
      {"GB criteria by the pillar's outer edge from the EEC eye points", gb, eyellipseRun},
      {"SAE class A criteria by a limit point picked in the dialog",
       withPivot("SAE - Class A Vehicle",
                 json::array({answer("Obstruction Geometry Step",
                                     {{"set", {{kAnalysisItem, kCriteria}, {"Target Obstruction Angle", 4.5}}},
                                      {"pick", "LP"}}),
                              step("Report Step", "finish")})),
       pivotRun},
      {"SAE class A criteria by the turn angles, head turned to the right",
       withPivot("SAE - Class A Vehicle",
                 json::array({answer("Obstruction Geometry Step",
                                     {{"set", {{kAnalysisItem, kCriteria}, {kLimitItem, "Eye/Head Turn Angle"}}}}),
                              answer("Report Step", {{"set", {{"@35", "Right Side"}, {"@33", 10.0}}}}, "finish")})),
       pivotRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    json walk = json::array();
    for (const std::string& label : c.steps)
      walk.push_back(step(label.c_str(), label == "Report Step" ? "finish" : "next"));
    try {
      play(c.create);
      const Params made = written();
      ASSERT_FALSE(made.empty());
      EXPECT_EQ(edit("apo1", walk), MT_FINISH);
      EXPECT_EQ(written(), made);
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(ApowizEdit, FinishBeforeTheReportStepOfAnEditWritesTheChangeAsTheReportStepWould) {
  json finish = measuringToReport();
  finish.push_back(step("Report Step", "finish"));
  play(finish);
  const Params before = written();
  const std::vector<std::string> marks = host::markNames();
  auto pillar = [&] {
    for (const auto& [name, value] : written())
      if (name == "A_pillar_geometry") return value;
    return std::string("<none>");
  };
  const std::string twoFaces = pillar();
  // A face added, Finish on the obstruction step.
  EXPECT_EQ(edit("apo1", json::array({step("WelcomeStep"), step("Standard Step"), step("Eye Definition Step"),
                                      step("Eyellipse Feature Selection Step"),
                                      answer("Obstruction Geometry Step", {{"select", {"B1"}}}, "finish")})),
            MT_FINISH);
  const Params finished = written();
  EXPECT_NE(pillar(), twoFaces);
  EXPECT_EQ(host::markNames(), marks);
  // What the report step writes of the same faces is what Finish wrote.
  EXPECT_EQ(edit("apo1", json::array({step("WelcomeStep"), step("Standard Step"), step("Eye Definition Step"),
                                      step("Eyellipse Feature Selection Step"), step("Obstruction Geometry Step"),
                                      step("Report Step", "finish")})),
            MT_FINISH);
  EXPECT_EQ(written(), finished);
  EXPECT_NE(finished, before);
}

TEST_F(ApowizEdit, ACancelAfterTheReportStepWroteUndoesTheRunInEitherMode) {
  json toReport = measuringToReport();
  toReport.push_back(step("Report Step", "cancel"));
  // The create: nothing of the run stays.
  const host::Model empty = host::session().model;
  play(toReport);
  EXPECT_TRUE(host::session().model == empty);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
  // The edit of a finished instance: a changed selection written by the
  // report step goes again with the cancel.
  json finish = measuringToReport();
  finish.push_back(step("Report Step", "finish"));
  play(finish);
  const host::Model made = host::session().model;
  const std::vector<std::string> marks = host::markNames();
  const Params before = written();
  EXPECT_EQ(edit("apo1", json::array({step("WelcomeStep"), step("Standard Step"), step("Eye Definition Step"),
                                      step("Eyellipse Feature Selection Step"),
                                      answer("Obstruction Geometry Step", {{"deselect", {"F2"}}}),
                                      step("Report Step", "cancel")})),
            MT_CANCEL);
  EXPECT_TRUE(host::session().model == made);
  EXPECT_EQ(written(), before);
  EXPECT_EQ(host::markNames(), marks);
}

TEST_F(ApowizEdit, AnExceptionAfterTheInstanceIsWrittenUndoesTheRunUnlessItAsksToKeepTheWork) {
  struct Case {
    int code;
    bool kept;
  };
  for (const Case& c : {Case{4242, false}, Case{900000, true}}) {
    SCOPED_TRACE(c.code);
    SetUp();
    const host::Model before = host::session().model;
    // The report step writes the instance, Back shows the geometry step
    // again: its dialog, the seventh of the run, throws.
    json answers = measuringToReport();
    answers.push_back(step("Report Step", "back"));
    host::armFault({"WIZ_dialog", c.code, 7, 1, "throw"});
    play(answers);
    std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(ZR_APOWIZ_ask_running_app(), nullptr);
    EXPECT_EQ(!written().empty(), c.kept);
    if (!c.kept) {
      EXPECT_TRUE(host::session().model == before);
    }
    EXPECT_EQ(hasMark("A-Pillar Obstruction Area"), c.kept);
  }
}

// The edit's readiness check judges the loaded eye choice through the
// eye group: a pivot point method whose point is missing is refused with
// the host's message and listed as the standard's eye step; an eyellipse
// method passes. The run still starts at the welcome step.
TEST_F(ApowizEdit, TheEditsReadinessCheckJudgesTheLoadedEyeChoice) {
  struct Case {
    const char* standard;
    const char* method;
    bool refused;
  };
  for (const Case& c : {Case{"0", "1", true}, Case{"2", "1", true}, Case{"0", "2", false}}) {
    SCOPED_TRACE(testing::Message() << "standard " << c.standard << ", eye method " << c.method);
    SetUp();
    writeRule("apo1", kRuleClass,
              {{"standard", c.standard}, {"EyeMethod", c.method}, {"eyellipse", "root:EYE:"},
               {"AnalysisMethod", "1"}, {"LimitMethod", "2"}});
    json answers = json::array();
    if (c.refused) {
      answers.push_back({{"message", "A-Pillar Obstruction"}, {"press", "OK"}});
      answers.push_back({{"message", "Input Validation"}, {"press", "OK"}});
    }
    answers.push_back(step("WelcomeStep", "cancel"));
    EXPECT_EQ(edit("apo1", answers), MT_CANCEL);
    std::vector<json> messages = testutil::events("message");
    ASSERT_EQ(messages.size(), c.refused ? 2u : 0u);
    if (c.refused) {
      EXPECT_EQ(messages[0]["lines"], json({"Select the pivot point P."}));
      EXPECT_EQ(messages[1]["lines"][0], "Eye Definition Step");
    }
    EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep"}));
  }
}

TEST_F(ApowizEdit, AHostExceptionWhileTheEyellipsesAreListedIsReportedAndTheRunUndone) {
  // Each call raises while names of eyellipse instances are held: the names
  // of the first class when the second is asked for, a name whose instance
  // is looked up, and all of them while the filter reads an eyellipse.
  const host::Fault faults[] = {{"ZR_RL_ask_rules", 5151, 2, 1, "throw"},
                                {"KBL_ask_tag_from_name", 5152, 2, 1, "throw"},
                                {"ZR_ask_eyellipse_data", 5153, 1, 1, "throw"}};
  for (const host::Fault& f : faults) {
    SCOPED_TRACE(f.call);
    SetUp();
    const host::Model before = host::session().model;
    host::armFault(f);
    const json run = measuringToReport();
    play(json::array({run[0], run[1], run[2]}));
    host::clearFaults();
    std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], f.code);
    EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Standard Step", "Eye Definition Step"}));
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
  }
}

}  // namespace apowiz_edit_test
