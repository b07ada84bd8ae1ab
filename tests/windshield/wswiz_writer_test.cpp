// The windshield vision zone instance as the output group's apply writes
// it: every parameter of one run as a golden text, the rows that depend on
// the standard and V points method and on the requirement source (a table
// each), the texts quoted into it, and a failed write that leaves the part
// as it was.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zrint_util_rule_text.h"
#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host/validation.h"
#include "tests/assembly_util.h"
#include "tests/transcript_util.h"
#include "tests/windshield/wswiz_fixture.h"
#include "windshield/zr_wswiz_step_exps.h"

namespace wswiz_writer_test {

using wswiz_fixture::Params;
using wswiz_fixture::WsRun;

// Fixture for checking the rule instance the output step writes. It adds a reader for the host log
// lines recorded in the session transcript.
class WswizWriter : public wswiz_fixture::WswizTree {
 protected:
  // Collects the text of each transcript entry that has a "syslog" field, in transcript order.
  std::vector<std::string> syslog() {
    std::vector<std::string> out;
    for (const auto& entry : host::session().transcript)
      if (entry.contains("syslog")) out.push_back(entry["syslog"].get<std::string>());
    return out;
  }
};

TEST_F(WswizWriter, AnSaeClassARunWritesEveryParameterInTheRuleClassesOrder) {
  // A default run names its instance windshield_vision_zones1. The right-side values (510, 490,
  // 171, 91, 11) differ from the left ones, so a swapped side would show up in the rows below.
  write(WsRun{});
  const std::string name = ruleName();
  EXPECT_EQ(name, "windshield_vision_zones1");
  // 43 rows in all. Strings are written quoted, reals with six decimals, switches as True or
  // False, picked objects through tagText, and lists in braces. The rows from Unit through
  // Required_Percent_Source_Type are the 39 common ones.
  const Params expected = {
      {"Algorithm_version", "1"},
      {"Eyellipse_Instance_Name", "\"eye1\""},
      {"Unit", "0"},
      {"Standard", "0"},
      {"Windshield_Type", "0"},
      {"Windshield", "{" + tagText(faces[0]) + "," + tagText(faces[1]) + "}"},
      {"windshield_collector", "{}"},
      {"Dark_Band_Curves", "{" + tagText(curve) + "}"},
      {"dark_band_collector", "{}"},
      {"Offset_Value", "20.000000"},
      {"Offset_Boundary_Color", "7"},
      {"Wiped_Area_visi", "True"},
      {"Wiped_Area_color", "5"},
      {"Wiper_System_Type", "0"},
      {"Wiper_Precision", "2.000000"},
      {"Wiper_Arm_Length", "500.000000"},
      {"Wiper_Left_Arm_Length", "500.000000"},
      {"Wiper_Right_Arm_Length", "510.000000"},
      {"Wiper_Blade_Length", "480.000000"},
      {"Wiper_Left_Blade_Length", "480.000000"},
      {"Wiper_Right_Blade_Length", "490.000000"},
      {"Wiper_Left_Park_Angle", "170.000000"},
      {"Wiper_Right_Park_Angle", "171.000000"},
      {"Wiper_Left_Wipe_Angle", "90.000000"},
      {"Wiper_Right_Wipe_Angle", "91.000000"},
      {"Wiper_Left_Blade_Angle", "10.000000"},
      {"Wiper_Right_Blade_Angle", "11.000000"},
      {"Wiper_Left_Pivot_Point", tagText(pivots[0])},
      {"Wiper_Right_Pivot_Point", tagText(pivots[1])},
      {"Area_A_visi", "True"},
      {"Area_A_color", "2"},
      {"Area_B_visi", "True"},
      {"Area_B_color", "3"},
      {"Area_C_visi", "False"},
      {"Area_C_color", "4"},
      {"Curves_Flat_visi", "False"},
      {"Curves_Flat_color", "6"},
      {"Area_A_Required_Percent", "80.000000"},
      {"Area_B_Required_Percent", "94.000000"},
      {"Area_C_Required_Percent", "99.000000"},
      {"Required_Percent_Source_Type", "0"},
      {"Required_Percent_Project_Name", "\"Pre-Defined Standard\""},
      {"Required_Percent_Property_Names", "{\"Percent Area A\",\"Percent Area B\",\"Percent Area C\"}"},
  };
  EXPECT_EQ(written(name), expected);
  // The instance belongs to the %kz_zr_windshield_vision_zones class and sits under root:.
  EXPECT_EQ(instance(name)->ruleClass, "%kz_zr_windshield_vision_zones");
  EXPECT_EQ(instance(name)->parent, "root:");
  // The requirement literals are echoed to the host's log.
  EXPECT_EQ(syslog(), (std::vector<std::string>{"\"Pre-Defined Standard\"",
                                                "{\"Percent Area A\",\"Percent Area B\",\"Percent Area C\"}"}));
  // Written: the wizard goes on, the next write rewrites this instance, and
  // the apply's mark is gone.
  EXPECT_TRUE(app->askFinishResult());
  // askClickApply reports through its out-parameter that apply was pressed.
  bool clicked = false;
  output()->askClickApply(&clicked);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(stepAt(5, 0)->askStatus());
  EXPECT_TRUE(stepAt(5, 0)->askResult());
  // No mark is left on the host after a successful write.
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(WswizWriter, TheStandardAndVPointsMethodChooseTheLeadingRows) {
  struct Case {
    const char* id;
    WsRun run;
    // slice(name, from, to) returns the rows from `from` up to but not including `to`. Head
    // therefore holds Algorithm_version but not Unit.
    Params head;  // the rows before "Unit"
  };
  // WsRun's first two fields are the standard and the points method. SAE class B adds Vehicle_Type
  // and FMVSS adds Car_Width. ECE and GB replace the eyellipse row with Input_Method and
  // ECE_Left_Side, followed by the hip-point expressions, the two V points or the EEC eyellipse.
  const Case cases[] = {
      {"SAE class A", {0, 0}, {{"Algorithm_version", "1"}, {"Eyellipse_Instance_Name", "\"eye1\""}}},
      {"SAE class B: the vehicle type",
       {1, 0},
       {{"Algorithm_version", "1"}, {"Eyellipse_Instance_Name", "\"eye1\""}, {"Vehicle_Type", "2"}}},
      {"FMVSS No. 104: the car width",
       {3, 0},
       {{"Algorithm_version", "1"}, {"Eyellipse_Instance_Name", "\"eye1\""}, {"Car_Width", "1"}}},
      {"ECE calculated from the hip point: its four expressions, no eyellipse",
       {2, 0},
       {{"Algorithm_version", "1"},
        {"Input_Method", "0"},
        {"ECE_Left_Side", "False"},
        {"Hip_Point_X_exp_v1", "Hip_Point_X_exp_v1"},
        {"Hip_Point_Y_exp_v1", "Hip_Point_Y_exp_v1"},
        {"Hip_Point_Z_exp_v1", "Hip_Point_Z_exp_v1"},
        {"Back_Angle_exp_v1", "Back_Angle_exp_v1"}}},
      {"GB with two V points picked",
       {4, 1},
       {{"Algorithm_version", "1"},
        {"Input_Method", "1"},
        {"ECE_Left_Side", "False"},
        {"V1_Point", "V1"},
        {"V2_Point", "V2"}}},
      {"ECE by an EEC points feature: its eyellipse, the left side true",
       {2, 2},
       {{"Algorithm_version", "1"},
        {"Input_Method", "2"},
        {"ECE_Left_Side", "True"},
        {"Eyellipse_Instance_Name", "\"eec1\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    write(c.run);
    const std::string name = ruleName();
    // The picked points are written as their references.
    Params head = c.head;
    // The binding is by reference, so the V1 and V2 markers in the copy are replaced in place with
    // the picked points' references.
    for (auto& [parameter, value] : head) {
      if (value == "V1") value = tagText(v1);
      if (value == "V2") value = tagText(v2);
    }
    EXPECT_EQ(slice(name, "Algorithm_version", "Unit"), head);
    // 39 common parameters, the leading rows and the two requirement rows
    // of source 0.
    EXPECT_EQ(written(name).size(), 39 + c.head.size() + 2);
  }
  // The expressions of the hip point hold the typed formulas, in the
  // part's length and angle units.
  start();
  // An ECE hip-point run. The formulas read back are 650 for Z and 25 for the back angle, as
  // written.
  write(WsRun{2, 0});
  char* formula = nullptr;
  // EXP_ask_formula allocates the text, so each answer is freed with SM_free before the variable
  // is reused.
  ASSERT_EQ(EXP_ask_formula(part, "Hip_Point_Z_exp_v1", &formula), 0);
  EXPECT_STREQ(formula, "650");
  SM_free(formula);
  ASSERT_EQ(EXP_ask_formula(part, "Back_Angle_exp_v1", &formula), 0);
  EXPECT_STREQ(formula, "25");
  SM_free(formula);
}

TEST_F(WswizWriter, TheRequirementSourceChoosesThePercentsAndTheRequirementNames) {
  // Customer defaults naming each standard's project, property names and ids. Sources that read
  // the defaults take their names from here.
  const Params names = {
      {"ZR_WS_SAE_CLASSA_PROJ_NAME", "Class A project"},
      {"ZR_WS_SAE_CLASSA_TEST_AREA_A_PROPERTY_NAME", "sae a"},
      {"ZR_WS_SAE_CLASSA_TEST_AREA_B_PROPERTY_NAME", "sae b"},
      {"ZR_WS_SAE_CLASSA_TEST_AREA_C_PROPERTY_NAME", "sae c"},
      {"ZR_WS_SAE_CLASSB_PROJ_NAME", "Class B project"},
      {"ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_A_PROPERTY_NAME", "multi a"},
      {"ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_B_PROPERTY_NAME", "multi b"},
      {"ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_C_PROPERTY_NAME", "multi c"},
      {"ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_A_ID_REV", "mid-a/1"},
      {"ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_B_ID_REV", "mid-b/1"},
      {"ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_C_ID_REV", "mid-c/1"},
      {"ZR_WS_EEC_PROJ_NAME", "ECE project"},
      {"ZR_WS_EEC_TEST_AREA_A_PROPERTY_NAME", "ece a"},
      {"ZR_WS_EEC_TEST_AREA_B_PROPERTY_NAME", "ece b"},
      {"ZR_WS_EEC_TEST_AREA_A_ID_REV", "eid-a/2"},
      {"ZR_WS_EEC_TEST_AREA_B_ID_REV", "eid-b/2"},
  };
  struct Case {
    const char* id;
    const char* source;
    WsRun run;
    // The tail runs from Area_A_Required_Percent to the last row, since a nullptr end reads to the
    // end.
    Params tail;  // from "Area_A_Required_Percent" on
  };
  // Source 0 keeps the standard's percents and the fixed "Pre-Defined Standard" names. Source 5
  // adds Required_PQ_Ids from the defaults. Sources 1, 2 and 3 write zero percents with names from
  // the defaults, or empty ones where none are set. ECE has areas A and B only, so its C percent
  // is 0 and its lists hold two items. With the wiped area off (fourth WsRun field false), sources
  // 5 and 2 write empty lists.
  const Case cases[] = {
      {"pre-defined, SAE class B multipiece",
       "0",
       {1, 0, 1},
       {{"Area_A_Required_Percent", "65.000000"},
        {"Area_B_Required_Percent", "70.000000"},
        {"Area_C_Required_Percent", "84.000000"},
        {"Required_Percent_Source_Type", "0"},
        {"Required_Percent_Project_Name", "\"Pre-Defined Standard\""},
        {"Required_Percent_Property_Names", "{\"Percent Area A\",\"Percent Area B\",\"Percent Area C\"}"}}},
      {"product data, ECE: the ECE percents and ids",
       "5",
       {2, 2},
       {{"Area_A_Required_Percent", "98.000000"},
        {"Area_B_Required_Percent", "80.000000"},
        {"Area_C_Required_Percent", "0.000000"},
        {"Required_Percent_Source_Type", "5"},
        {"Required_Percent_Project_Name", "\"Pre-Defined Standard\""},
        {"Required_Percent_Property_Names", "{\"Percent Area A\",\"Percent Area B\"}"},
        {"Required_PQ_Ids", "{\"eid-a/2\",\"eid-b/2\"}"}}},
      {"product data, SAE class B multipiece ids",
       "5",
       {1, 0, 1},
       {{"Area_A_Required_Percent", "65.000000"},
        {"Area_B_Required_Percent", "70.000000"},
        {"Area_C_Required_Percent", "84.000000"},
        {"Required_Percent_Source_Type", "5"},
        {"Required_Percent_Project_Name", "\"Pre-Defined Standard\""},
        {"Required_Percent_Property_Names", "{\"Percent Area A\",\"Percent Area B\",\"Percent Area C\"}"},
        {"Required_PQ_Ids", "{\"mid-a/1\",\"mid-b/1\",\"mid-c/1\"}"}}},
      {"product data without the wiped area: empty lists",
       "5",
       {0, 0, 0, false},
       {{"Area_A_Required_Percent", "80.000000"},
        {"Area_B_Required_Percent", "94.000000"},
        {"Area_C_Required_Percent", "99.000000"},
        {"Required_Percent_Source_Type", "5"},
        {"Required_Percent_Project_Name", "\"Pre-Defined Standard\""},
        {"Required_Percent_Property_Names", "{}"},
        {"Required_PQ_Ids", "{}"}}},
      {"spreadsheet, SAE class A: the standard's project and properties, no percents",
       "1",
       {0, 0},
       {{"Area_A_Required_Percent", "0.000000"},
        {"Area_B_Required_Percent", "0.000000"},
        {"Area_C_Required_Percent", "0.000000"},
        {"Required_Percent_Source_Type", "1"},
        {"Required_Percent_Project_Name", "\"Class A project\""},
        {"Required_Percent_Property_Names", "{\"sae a\",\"sae b\",\"sae c\"}"}}},
      {"XML, GB without names set: empty names",
       "3",
       {4, 2},
       {{"Area_A_Required_Percent", "0.000000"},
        {"Area_B_Required_Percent", "0.000000"},
        {"Area_C_Required_Percent", "0.000000"},
        {"Required_Percent_Source_Type", "3"},
        {"Required_Percent_Project_Name", "\"\""},
        {"Required_Percent_Property_Names", "{\"\",\"\"}"}}},
      {"server, ECE, without the wiped area: the project an empty text",
       "2",
       {2, 2, 0, false},
       {{"Area_A_Required_Percent", "0.000000"},
        {"Area_B_Required_Percent", "0.000000"},
        {"Area_C_Required_Percent", "0.000000"},
        {"Required_Percent_Source_Type", "2"},
        {"Required_Percent_Project_Name", "\"\""},
        {"Required_Percent_Property_Names", "{}"}}},
      // A number that names no source is no setting: the data source.
      {"a number that names no source",
       "4",
       {0, 0},
       {{"Area_A_Required_Percent", "80.000000"},
        {"Area_B_Required_Percent", "94.000000"},
        {"Area_C_Required_Percent", "99.000000"},
        {"Required_Percent_Source_Type", "0"},
        {"Required_Percent_Project_Name", "\"Pre-Defined Standard\""},
        {"Required_Percent_Property_Names", "{\"Percent Area A\",\"Percent Area B\",\"Percent Area C\"}"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Params defaults = names;
    // The requirement source goes in as its number, alongside the names.
    defaults.emplace_back("ZR_REQUIREMENT_SETTING_WVZ_TYPE_UNX", c.source);
    start(0, defaults);
    write(c.run);
    const std::string name = ruleName();
    EXPECT_EQ(slice(name, "Area_A_Required_Percent", nullptr), c.tail);
  }
  // The server source with the wiped area off names no project even when a
  // previous run's record held one: the record of this run is read afresh.
  start(0, {{"ZR_REQUIREMENT_SETTING_WVZ_TYPE_UNX", "2"}, {"ZR_WS_EEC_PROJ_NAME", "ECE project"}});
  // 39 common rows, 4 ECE-by-EEC leading rows and the 2 requirement rows make 45. There is no
  // Required_PQ_Ids row, because the source is not 5.
  write(WsRun{2, 2, 0, false});
  EXPECT_EQ(instance(ruleName())->params.size(), 39u + 4u + 2u);
}

TEST_F(WswizWriter, NamesTheUserGaveAreQuotedAsRuleStringsAndReadBackExactly) {
  // The project name holds quotes and a backslash, so the written literal must escape both and
  // still read back unchanged.
  const char* project = "Wiper \"2027\" \\ main";
  start(0, {{"ZR_REQUIREMENT_SETTING_WVZ_TYPE_UNX", "1"},
            {"ZR_WS_SAE_CLASSA_PROJ_NAME", project},
            {"ZR_WS_SAE_CLASSA_TEST_AREA_A_PROPERTY_NAME", "A \"wiped\""}});
  ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
  fill(WsRun{});
  // An empty feature name with an eyellipse name that also holds a quote and a backslash.
  char feature[] = "";
  char eye[] = "eye\"1\\";
  para<Corvane::ZR_WSWIZ_sae_eye_step>(2)->setEyellipse(feature, eye);
  output()->apply();
  const std::string name = ruleName();
  // Between Eyellipse_Instance_Name and Unit there is exactly the eyellipse row, written as
  // tessun::ruleStringLiteral produces it.
  const Params quoted = slice(name, "Eyellipse_Instance_Name", "Unit");
  ASSERT_EQ(quoted.size(), 1u);
  EXPECT_EQ(quoted[0].second, tessun::ruleStringLiteral(eye));
  auto readString = [&](const char* parameter) {
    char* text = nullptr;
    const std::string path = "root:" + name + ":" + parameter + ":";
    EXPECT_EQ(ZR_RL_ask_string(path.c_str(), &text), 0) << parameter;
    // A null answer reads as empty text before the buffer is freed.
    std::string out = text ? text : "";
    SM_free(text);
    return out;
  };
  EXPECT_EQ(readString("Eyellipse_Instance_Name"), eye);
  EXPECT_EQ(readString("Required_Percent_Project_Name"), project);
  const Params names = slice(name, "Required_Percent_Property_Names", nullptr);
  ASSERT_EQ(names.size(), 1u);
  // Only area A's property name is set in the defaults, so the list holds its quoted name followed
  // by two empty literals.
  EXPECT_EQ(names[0].second, "{" + tessun::ruleStringLiteral("A \"wiped\"") + ",\"\",\"\"}");
}

TEST_F(WswizWriter, ASingleArmWritesTheLeftArmAsTheArmAndNoRightPivot) {
  // The fifth WsRun field, 2, is the single-arm pattern. The lengths and angles are written as for
  // tandem, and Wiper_Arm_Length equals the left arm's 500.
  write(WsRun{0, 0, 0, true, 2});
  const Params arms = slice(ruleName(), "Wiper_System_Type", "Area_A_visi");
  const Params expected = {{"Wiper_System_Type", "2"},         {"Wiper_Precision", "2.000000"},
                           {"Wiper_Arm_Length", "500.000000"}, {"Wiper_Left_Arm_Length", "500.000000"},
                           {"Wiper_Right_Arm_Length", "510.000000"}, {"Wiper_Blade_Length", "480.000000"},
                           {"Wiper_Left_Blade_Length", "480.000000"}, {"Wiper_Right_Blade_Length", "490.000000"},
                           {"Wiper_Left_Park_Angle", "170.000000"},   {"Wiper_Right_Park_Angle", "171.000000"},
                           {"Wiper_Left_Wipe_Angle", "90.000000"},    {"Wiper_Right_Wipe_Angle", "91.000000"},
                           {"Wiper_Left_Blade_Angle", "10.000000"},   {"Wiper_Right_Blade_Angle", "11.000000"},
                           {"Wiper_Left_Pivot_Point", tagText(pivots[0])}, {"Wiper_Right_Pivot_Point", "0"}};
  // The right pivot is written as "0" because a single arm has no right pivot.
  EXPECT_EQ(arms, expected);
}

TEST_F(WswizWriter, FacesOutsideTheWorkPartAreWrittenAsAListAndTheirOldCollectorGoes) {
  // The work part is a component of the displayed assembly; the faces are
  // the assembly's own.
  tag_t component = NULL_TAG;
  // Adds a component part "body" to the displayed part and makes it the work part, so the
  // windshield faces belong to the assembly rather than the work part.
  const tag_t body = testutil::addComponentPart(part, "body", "BODY", &component);
  testutil::makeWork(body, component);
  ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
  fill(WsRun{});
  host::Entity c;
  c.type = host::kTypeSmartCollector;
  // The collector is made in the work part and set as the windshield collector before apply.
  const tag_t collector = host::addObject(body, c);
  Corvane::ZR_WSWIZ_ws_group* ws = ZR_WSWIZ_windshield_group(app);
  ws->setWindCollector(collector);
  output()->apply();
  ASSERT_TRUE(app->askFinishResult());
  // The instance is written into the work part, body, not into the displayed part.
  const host::RuleInstance* r = host::findRule(body, ruleName());
  ASSERT_NE(r, nullptr);
  std::string list, written;
  for (const host::RuleParam& q : r->params) {
    if (q.name == "Windshield") list = q.value;
    if (q.name == "windshield_collector") written = q.value;
  }
  // The faces go in as a two-item list, the collector row is written empty, and the old collector
  // object no longer exists.
  EXPECT_EQ(written, "{}");
  EXPECT_EQ(testutil::listItems(list).size(), 2u);
  EXPECT_EQ(host::findObject(collector), nullptr);
}

TEST_F(WswizWriter, AnExpressionThatCannotBeMadeReturnsToTheCalculateStepWithThePartAsItWas) {
  struct Case {
    const char* id;
    int field;  // which of L31, W20, H70, L40 is bad
  };
  for (const Case& c : {Case{"X", 0}, Case{"Y", 1}, Case{"Z", 2}, Case{"back angle", 3}}) {
    SCOPED_TRACE(c.id);
    start();
    ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
    fill(WsRun{2, 0});
    // The hip point X, Y and Z and the back angle. The field at the case's index becomes "1200 +",
    // which cannot be made into an expression.
    std::string values[4] = {"1200", "-370", "650", "25"};
    values[c.field] = "1200 +";
    para<Corvane::ZR_WSWIZ_ece_para_step>(4)->setECEParameters(values[0].c_str(), values[1].c_str(),
                                                               values[2].c_str(), values[3].c_str());
    // The script expects exactly one "Expression" message and answers OK. done() then confirms it
    // was shown.
    host::user().add({{"message", "Expression"}, {"press", "OK"}});
    output()->apply();
    EXPECT_TRUE(host::user().done());
    // After the failure there is no instance and no expression in the part. The finish and output
    // results are false, the wizard is back on step (2, 4), and no mark remains.
    EXPECT_EQ(instance(ruleName()), nullptr);
    EXPECT_TRUE(host::findPart(part)->expressions.empty());
    EXPECT_FALSE(app->askFinishResult());
    EXPECT_FALSE(stepAt(5, 0)->askResult());
    EXPECT_EQ(app->getCurrentStep(), stepAt(2, 4));
    EXPECT_TRUE(host::markNames().empty());
  }
  // Any other failure shows the host's message and stays on the output step.
  start();
  ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
  fill(WsRun{});
  // Arms a fault in ZR_RL_create_child_rule so the write fails when it creates the instance. The
  // error message is answered with OK, no instance is written, and the wizard has no current step.
  host::armFault({"ZR_RL_create_child_rule", 620006, 1, 1, "return"});
  host::user().add({{"message", "Error"}, {"press", "OK"}});
  output()->apply();
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(instance(ruleName()), nullptr);
  EXPECT_FALSE(app->askFinishResult());
  EXPECT_EQ(app->getCurrentStep(), nullptr);
}

TEST_F(WswizWriter, ACreateRunRewritesItsInstanceAndNeverListsExpressionsOfAnInstanceNotYetWritten) {
  ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
  fill(WsRun{2, 0});
  output()->apply();
  ASSERT_TRUE(app->askFinishResult());
  // Back to the calculate step, a new hip point, and Next again.
  para<Corvane::ZR_WSWIZ_ece_para_step>(4)->setECEParameters("1300", "-370", "650", "25");
  output()->apply();
  EXPECT_TRUE(app->askFinishResult());
  // The second apply rewrites the same instance instead of adding one, and the X expression now
  // holds 1300.
  EXPECT_EQ(zoneInstances(), 1u);
  char* formula = nullptr;
  ASSERT_EQ(EXP_ask_formula(part, "Hip_Point_X_exp_v1", &formula), 0);
  EXPECT_STREQ(formula, "1300");
  SM_free(formula);
  // The hip point's expressions keep their names: none is made twice.
  std::vector<std::string> hip;
  // Collects every expression named Hip_Point... or Back_Angle.... Exactly four names, each listed
  // once, show that the second apply reused them rather than making new ones.
  for (const auto& [exp, e] : host::findPart(part)->expressions)
    if (exp.rfind("Hip_Point", 0) == 0 || exp.rfind("Back_Angle", 0) == 0) hip.push_back(exp);
  EXPECT_EQ(hip, (std::vector<std::string>{"Back_Angle_exp_v1", "Hip_Point_X_exp_v1", "Hip_Point_Y_exp_v1",
                                           "Hip_Point_Z_exp_v1"}));
}

TEST_F(WswizWriter, AnEditedObjectWithoutAnInstanceWritesANewAutomaticNameNeverAnEmptyOne) {
  const tag_t plain = point();
  // Edits a plain point that carries no instance. The wizard still names the run
  // windshield_vision_zones1 both before and after apply, and every rule in the part has a
  // non-empty name.
  ZR_WSWIZ_load_parameters(app, 1, plain);
  EXPECT_EQ(ruleName(), "windshield_vision_zones1");
  fill(WsRun{});
  output()->apply();
  EXPECT_TRUE(app->askFinishResult());
  EXPECT_EQ(ruleName(), "windshield_vision_zones1");
  EXPECT_NE(instance("windshield_vision_zones1"), nullptr);
  for (const host::RuleInstance& r : host::findPart(part)->rules) EXPECT_FALSE(r.name.empty());
}

TEST_F(WswizWriter, TheOutputStepIsAvailableOnceTheWiperStepIsAppliedAndChecked) {
  // The output step is available only when step (4, 0) has both its status and its result set.
  // Status false with result true, or status true with result false, keeps it closed.
  stepAt(4, 0)->setStatus(false);
  stepAt(4, 0)->setResult(true);
  EXPECT_FALSE(output()->isAvailable());
  stepAt(4, 0)->setStatus(true);
  EXPECT_TRUE(output()->isAvailable());
  stepAt(4, 0)->setResult(false);
  EXPECT_FALSE(output()->isAvailable());
}

TEST_F(WswizWriter, TheInstancesCheckersCompareEachWipedPercentWithItsRequiredPercent) {
  struct Case {
    const char* id;
    int standard;
    std::vector<std::pair<std::string, int>> results;
  };
  // The required B percent is 94 for SAE class A and 80 for ECE, and the B output is set to 90.0.
  // B's checker therefore gives 3 in the SAE case and 0 in the ECE case. ECE has no C checker.
  const Case cases[] = {
      {"SAE class A: B wiped below its 94", 0, {{"Percent_Wiped_A", 0}, {"Percent_Wiped_B", 3}, {"Percent_Wiped_C", 0}}},
      {"ECE: areas A and B only, B above its 80", 2, {{"Percent_Wiped_A", 0}, {"Percent_Wiped_B", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    // The output value is registered for the rule class before write, so the instance's checkers
    // compare against 90.0.
    host::session().outputs["%kz_zr_windshield_vision_zones"]["Percent_Wiped_B"] = "90.0";
    write(WsRun{c.standard, 2});
    tag_t object = NULL_TAG;
    ASSERT_EQ(ZR_find_validation_app_object(ruleName().c_str(), "%kz_zr_windshield_vision_zones", &object), 0);
    ASSERT_NE(object, NULL_TAG);
    int count = 0;
    VALIDATION_checker_s* checkers = nullptr;
    ASSERT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &checkers), 0);
    std::vector<std::pair<std::string, int>> got;
    for (int i = 0; i < count; ++i) {
      // Result stays -1 for a checker that carries no result object.
      int result = -1;
      if (checkers[i].result) { EXPECT_EQ(JAX_VALIDATION_get_check_result(checkers[i].result, &result), 0); }
      got.emplace_back(checkers[i].name, result);
    }
    // Names and results are copied into `got` before the checker array is freed.
    VALIDATION_APPLICATION_free_checker_objects(count, checkers);
    EXPECT_EQ(got, c.results);
  }
  // Without the wiped area there is nothing to check.
  start();
  // With the wiped area off, the search still returns 0 but finds no validation object.
  write(WsRun{0, 0, 0, false});
  tag_t object = NULL_TAG;
  EXPECT_EQ(ZR_find_validation_app_object(ruleName().c_str(), "%kz_zr_windshield_vision_zones", &object), 0);
  EXPECT_EQ(object, NULL_TAG);
}

}  // namespace wswiz_writer_test
