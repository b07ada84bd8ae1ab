// The 2D manikin wizard through the scripted user and through its
// application: the instance the output group writes (parameters by
// standard, type and options, the requirement blocks, texts that hold
// quotes), rewriting the same instance, the edit of an older release's
// instance, a posture value that cannot be made into an expression, host
// failures, cancel, the standard a customer default gives, the
// type-and-percentile step's items and its size dialog, the analysis
// options, and the navigation tables.
//
// Full runs of a create reach the analysis options as a user does, with
// Next through the posture steps (the navigator enters the "Output" group
// only once the last posture step of the type was applied); edits, whose
// groups are all available, jump there with the navigator's "Edit".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/filesystem.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/validation.h"
#include "host/vehicle.h"
#include "host/wizard.h"
#include "occupant_checks/zr_2dmwiz_app.h"
#include "occupant_checks/zr_2dmwiz_requirements.h"
#include "occupant_checks/zr_2dmwiz_rule.h"
#include "occupant_checks/zr_2dmwiz_size_dialog.h"
#include "occupant_checks/zr_2dmwiz_steps.h"
#include "tests/part_compare.h"
#include "tests/transcript_util.h"

namespace manikin_wizard_test {

using json = nlohmann::ordered_json;
using Corvane::ZR_2DMWIZ_app;
using testutil::events;

// Drives the 2D manikin wizard's create and edit entries with a scripted user, and also calls the
// application object directly. It then checks the rule instance, its expressions, the undo marks,
// the transcript events and the part model. Answers are JSON objects built by step and jump,
// strung together by toOptions, joined and run, and queued by the fixture's play or edit before
// the entry runs; the queue must be empty afterwards. Each case starts from a reset session with a
// new millimetre part. Faults armed in the host make chosen calls fail, so failure paths can be
// compared against a copy of the model taken beforehand.
const char kWelcome[] = "Welcome";
const char kPerc[] = "Type and Percentile";
const char kOptions[] = "Analysis Options";
const char kSizeDialog[] = "User Defined Manikin Size";
const char kPostureToggle[] = "Driving Posture Check (2D) - Triangular Method  (CybErg, 1999)";
const char kReportToggle[] = "Joint Angle Report (2D)";

// Builds one scripted answer: the dialog title expected, then the item values to type (added only
// when given, so a null set adds no key), then the action, which defaults to Next. Actions of the
// form "press:NAME" are used to press a button on the step instead of leaving it.
json step(const char* label, const char* action = "next", json set = json()) {
  json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["do"] = action;
  return a;
}

// An answer that takes the wizard to a group's step through the navigator.
json jump(const char* label, const char* group, json set = json()) {
  json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = std::move(set);
  // In place of a "do" action, the answer carries a navigator action, so the dialog is left by
  // moving to the named group.
  a["navigator"] = {{"node", group}, {"action", "Edit"}};
  return a;
}

// The AHP a smaller manikin than the large human reaches from the built-in
// SgRP: 200 mm nearer than the built-in one, which its legs do not reach
// (the posture step says so and stays).
const json kNearAhp = {{"AHP Length Coordinate (L8)", "2350"}};

// The type-and-percentile step (with its values) and the posture steps
// after it, each left with Next: a driver's two posture pages and the
// posture continuation, a passenger's two pages. `ahp` is typed on the
// second page (the AHP); a run of a smaller human than the large one takes
// the near AHP.
json toOptions(json perc = json(), json ahp = json()) {
  // A passenger is recognised only from an explicit "Type" of "Passenger"; an empty perc counts as
  // not a passenger and so gets the continuation page below.
  const bool passenger = perc.is_object() && perc.contains("Type") && perc["Type"] == "Passenger";
  // Small means any J833 percentile whose text does not begin with "Large"; rfind(..., 0) is a
  // prefix test. For example, "Medium Human -- Halfway Position" counts as small and gets the near
  // AHP. A run that sets no J833 percentile keeps the built-in AHP.
  const bool small = perc.is_object() && perc.contains("Percentile (SAE J833)") &&
                     perc["Percentile (SAE J833)"].get<std::string>().rfind("Large", 0) != 0;
  // An AHP given by the caller always wins; the near one is filled in only when none was given.
  if (ahp.is_null() && small) ahp = kNearAhp;
  // The first posture page is left untouched; the AHP values go on the second.
  json answers = json::array({step(kPerc, "next", std::move(perc)), step("Posture Definition"),
                              step("Posture Definition", "next", std::move(ahp))});
  // Only a driver has the third posture page, so a passenger's list ends after two posture
  // answers.
  if (!passenger) answers.push_back(step("Posture Definition Continue"));
  return answers;
}

// The answers of `parts`, each a list, one after the other.
json joined(std::initializer_list<json> parts) {
  json answers = json::array();
  // Flattens one level only: each part must itself be an array of answers, and the order of both
  // parts and answers is kept.
  for (const json& part : parts)
    for (const json& a : part) answers.push_back(a);
  return answers;
}

// Welcome (choosing the standard), the type-and-percentile step (with its
// values) and the posture steps, then the analysis options, which end with
// `last`.
json run(json welcome = json(), json perc = json(), const char* last = "finish", json options = json()) {
  // The standard is set only when welcome is non-null. The options answer is always last and is
  // left with `last`, so a test expecting a later step appends its answers after this list.
  json answers = json::array({step(kWelcome, "next", std::move(welcome))});
  for (json& a : toOptions(std::move(perc))) answers.push_back(std::move(a));
  answers.push_back(step(kOptions, last, std::move(options)));
  return answers;
}

// Fixture owning the part under test and the helpers that drive the wizard and read back what it
// wrote. Every lookup goes through `part`, so a test that reopens or restarts must reassign it.
class ManikinWizard : public ::testing::Test {
 protected:
  void SetUp() override { start(PART_UNITS_MM); }
  // The session is reset after each test as well as before, so what a test changed in the host
  // session is not carried into the next.
  void TearDown() override { host::resetSession(); }
  // Resets the whole session before making the part, so a case loop can call it to begin each case
  // from an empty model. KBL_init_part runs on the part before any rule is created in it.
  void start(int units) {
    host::resetSession();
    part = host::newPart("manikin", units);
    KBL_init_part(part);
  }
  // Queues the answers and runs the create entry. A script error fails the test at once, and any
  // answer left unconsumed also fails it, naming the next one.
  void play(const json& answers) {
    host::user().addAll(answers);
    try {
      ZR_2DMWIZ_create_ui();
    } catch (const host::ScriptError& e) {
      FAIL() << e.what();
    }
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  // Runs the edit entry on the feature of the named instance and returns its code. A missing
  // instance is reported, but the entry is still called with NULL_TAG. The first status slot must
  // come back as 7 and the third must echo the returned code; the second is not checked.
  int edit(const char* instance, const json& answers) {
    host::user().addAll(answers);
    host::RuleInstance* r = host::findRule(part, instance);
    EXPECT_NE(r, nullptr);
    int status[3] = {0, 0, 0};
    const int rc = ZR_2DMWIZ_edit_ui(r ? r->feature : NULL_TAG, nullptr, status);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], rc);
    return rc;
  }
  // An application filled as a launch fills it, standing on the output
  // step; its output group applied directly.
  ZR_2DMWIZ_app* appAtOutput(int mode = 0, tag_t object = NULL_TAG) {
    // Builds and initialises the application without showing a dialog; mode and object reach both
    // calls.
    ZR_2DMWIZ_app* app = ZR_2DMWIZ_build_wizard(mode);
    ZR_2DMWIZ_init_wizard_data(app, mode, object);
    // Standing on the output group's first step lets applyOutput write without walking the earlier
    // steps.
    app->setCurrentStepAt(Corvane::ZR_2DMWIZ_OUTPUT_GROUP, 0);
    return app;
  }
  static Corvane::ZR_WIZ_design_step* stepAt(ZR_2DMWIZ_app* app, int group, int index) {
    // The cast is unchecked, so the group and index must name a design step before status or
    // result are read.
    return static_cast<Corvane::ZR_WIZ_design_step*>(app->getGroupAtIndex(group)->getStepAtIndex(index));
  }
  // Applying the whole output group is what writes the instance, bypassing the dialogs and the
  // navigator.
  static void applyOutput(ZR_2DMWIZ_app* app) { app->getGroupAtIndex(Corvane::ZR_2DMWIZ_OUTPUT_GROUP)->apply(); }

  // Copies the instance's parameters as name/value pairs in stored order; an unknown instance
  // gives an empty list rather than a failure.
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
  std::string formula(const char* instance, const char* name) {
    auto it = host::workPart().expressions.find(value(instance, name));
    return it == host::workPart().expressions.end() ? "<none>" : it->second.formula;
  }
  // Reads a string parameter through the rule-language query at "root:INSTANCE:NAME:", which gives
  // the text as typed, without the quoting that value shows. The returned text is freed here, and
  // a null result becomes an empty string.
  std::string stringParam(const char* instance, const char* name) {
    char* text = nullptr;
    const std::string path = std::string("root:") + instance + ":" + name + ":";
    EXPECT_EQ(ZR_RL_ask_string(path.c_str(), &text), 0) << name;
    std::string out = text ? text : "";
    SM_free(text);
    return out;
  }
  // Counts instances of the manikin rule class; each returned name is freed, then the array
  // itself.
  int countRules() {
    int count = 0;
    char** list = nullptr;
    EXPECT_EQ(0, ZR_RL_ask_rules("%kz_zr_2dmanikin", &count, &list));
    for (int i = 0; i < count; ++i) SM_free(list[i]);
    SM_free(list);
    return count;
  }
  // The items of the last shown dialog of that title.
  json lastItems(const char* title) {
    json items;
    // Every matching dialog event overwrites the last, so the result is the latest one's items. A
    // title never shown gives null.
    for (const json& e : events("dialog"))
      if (e["dialog"] == title && e.contains("items")) items = e["items"];
    return items;
  }
  // Returns the first item with that name; items without a name key are skipped. A miss gives a
  // null json, on which value(key, default) falls back to its default.
  static json item(const json& items, const char* name) {
    for (const json& i : items)
      if (i.contains("name") && i["name"] == name) return i;
    return json();
  }
  tag_t part = NULL_TAG;
};

// Posture expressions written for both types, after the option parameters, in the writer's order.
const std::vector<std::string> kPostureExpressions = {"L31_exp_v1",   "W20_exp_v1", "H70_exp_v1",
                                                      "AHP_X_exp_v1", "AHP_Z_exp_v1", "L40_exp_v1",
                                                      "Theta_AHP_exp_v1"};
// Written only for a driver: the passenger cases' expected names end without them.
const std::vector<std::string> kDriverExpressions = {"L11_exp_v1", "H17_exp_v1", "W9_exp_v1", "H18_exp_v1"};

// Joins the lists in argument order, keeping duplicates.
std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// ---------------------------------------------------------------------------
// The instance

TEST_F(ManikinWizard, TheWriterWritesItsParametersInOrderByStandardTypeAndOptions) {
  // One writer configuration: the option indices given to the application, the full expected order
  // of parameter names, and a few values checked by name. Values not listed are not checked in
  // that case.
  struct Case {
    const char* id;
    int standard, type, perc, vehicleClass;
    bool pos, report;
    std::vector<std::string> names;
    std::vector<std::pair<const char*, const char*>> values;
  };
  const std::vector<std::string> head = {"Algorithm_version", "occ_udf_version", "Occ_Location", "Standard"};
  const std::vector<std::string> options = {"Vehicle_class", "add_report?", "add_validation_checker?"};
  // The user-defined size parameters come after the expressions and take the place of
  // Percentage_acc, which only the standard sizes write.
  const std::vector<std::string> user = {"usr_def_file", "Percentage_usr", "usr_def_para"};
  const std::vector<std::string> dp = {"DP_Required_Source_Type", "DP_Required_Data"};
  const std::vector<std::string> joint = {"Joint_Required_Source_Type", "Joint_Required_Data"};
  // Location, percentile and class are stored one above their option index, while Standard keeps
  // the raw index. For example, J826 passenger case: type 1 gives Occ_Location 2, perc 2 gives
  // Percentage_acc 3, class 1 gives Vehicle_class 2. The report adds the joint block, and with the
  // posture check off there is no DP block and, for a passenger, no driver expressions.
  const Case cases[] = {
      {"J833 driver, large human, class A",
       0, 0, 0, 0, false, false,
       concat({head, {"Percentage_acc"}, options, kPostureExpressions, kDriverExpressions}),
       {{"Algorithm_version", "1"}, {"occ_udf_version", "1"}, {"Occ_Location", "1"}, {"Standard", "0"},
        {"Percentage_acc", "1"}, {"Vehicle_class", "1"}, {"add_report?", "FALSE"},
        {"add_validation_checker?", "FALSE"}}},
      {"J826 passenger, 10th percentile, class B, report",
       1, 1, 2, 1, false, true,
       concat({head, {"Percentage_acc"}, options, joint, kPostureExpressions}),
       {{"Occ_Location", "2"}, {"Standard", "1"}, {"Percentage_acc", "3"}, {"Vehicle_class", "2"},
        {"add_report?", "TRUE"}, {"Joint_Required_Source_Type", "0"},
        {"Joint_Required_Data",
         "{0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, "
         "0.000000, 0.000000, 0.000000, 0.000000, 0.000000}"}}},
      {"J826 driver, 50th percentile, posture check and report",
       1, 0, 1, 0, true, true,
       concat({head, {"Percentage_acc"}, options, dp, joint, kPostureExpressions, kDriverExpressions}),
       {{"Percentage_acc", "2"}, {"add_validation_checker?", "TRUE"}, {"DP_Required_Source_Type", "0"},
        {"DP_Required_Data",
         "{0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000}"}}},
      {"user defined driver",
       2, 0, 1, 0, false, false,
       concat({head, options, kPostureExpressions, kDriverExpressions, user}),
       {{"Standard", "2"}, {"usr_def_file", "\"\""}, {"Percentage_usr", "\"SAE J826 99%\""}}},
      {"user defined passenger",
       2, 1, 0, 1, false, false,
       concat({head, options, kPostureExpressions, user}),
       {{"Occ_Location", "2"}, {"Vehicle_class", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts on a new session and part, so each write creates ZR_2DM1 afresh.
    start(PART_UNITS_MM);
    ZR_2DMWIZ_app* app = appAtOutput();
    app->setStandardOption(c.standard);
    app->setTypeOption(c.type);
    app->setPercOption(c.perc);
    app->setClassOption(c.vehicleClass);
    app->setPosOption(c.pos);
    app->setReportOption(c.report);
    applyOutput(app);
    // askFinishResult is true after a successful write; the failure tests below expect false.
    EXPECT_TRUE(app->askFinishResult());
    EXPECT_EQ(names("ZR_2DM1"), c.names);
    // The instance is its rows.
    ZR_2DMWIZ_rule_data d;
    // A rule_data built from the same choices as a first write, with the udf version flagged as
    // written. Decide then fills in what depends on them.
    d.create = true;
    d.udfVersionWritten = true;
    d.type = c.type;
    d.standard = c.standard;
    d.posture = c.pos;
    d.report = c.report;
    ZR_2DMWIZ_rule_decide(&d);
    // The instance's names must equal the row table's names for these settings, tying the writer
    // to the same table that requirementBlock reads.
    EXPECT_EQ(names("ZR_2DM1"), tessun::rowNames(ZR_2DMWIZ_rule_rows(), d));
    for (const auto& [name, expected] : c.values) EXPECT_EQ(value("ZR_2DM1", name), expected) << name;
    char* ruleName = nullptr;
    // The first instance of a part is named ZR_2DM1; the returned name must be freed.
    app->askRuleName(&ruleName);
    EXPECT_STREQ(ruleName, "ZR_2DM1");
    SM_free(ruleName);
    // Applying the group directly leaves no undo mark; the create entry's run is what leaves one.
    EXPECT_TRUE(host::markNames().empty());
  }
}

// The parameters the instance's rows write of one requirement block (the
// rows named PREFIX_Required_...), in order.
std::vector<std::pair<std::string, std::string>> requirementBlock(const ZR_2DMWIZ_rule_data& d,
                                                                  const std::string& prefix) {
  // Keeps only the table rows whose name starts with PREFIX_Required_, in table order, and lets
  // the real writer evaluate them. Rows the data does not call for write nothing, so the block can
  // come back empty.
  std::vector<tessun::ParamRow<ZR_2DMWIZ_rule_data>> rows;
  for (const auto& row : ZR_2DMWIZ_rule_rows())
    if (std::string(row.name).rfind(prefix + "_Required_", 0) == 0) rows.push_back(row);
  tessun::ParameterList list;
  tessun::writeRows(rows, d, &list);
  std::vector<std::pair<std::string, std::string>> block;
  for (int i = 0; i < list.count(); ++i) block.emplace_back(list.names()[i], list.values()[i]);
  return block;
}

TEST(ManikinRequirements, EachSourceWritesItsOwnParametersOfTheBlock) {
  ZR_2dm_requirement_settings_s s{};
  // The project name holds quotes and every item id ends in a backslash, so the expected literals
  // show the escaping.
  std::snprintf(s.project_name, sizeof s.project_name, "%s", "Proj \"7\"");
  for (int i = 0; i < 7; ++i) {
    std::snprintf(s.property_names[i], sizeof s.property_names[i], "P%d", i);
    std::snprintf(s.item_ids[i], sizeof s.item_ids[i], "ID%d\\", i);
    // Criteria rows hold i and 10+i, so two rows write {0, 10, 1, 11}: both columns of one row
    // before the next.
    s.criteria[i][0] = i;
    s.criteria[i][1] = 10 + i;
  }
  using Block = std::vector<std::pair<std::string, std::string>>;
  // Only two entries appear because postureCount is 2 below. Inside quotes, each backslash is
  // doubled and each quote escaped.
  const std::string data2 = "{0.000000, 10.000000, 1.000000, 11.000000}";
  const std::string names2 = "{\"P0\", \"P1\"}";
  const std::string ids2 = "{\"ID0\\\\\", \"ID1\\\\\"}";
  const std::string project = "\"Proj \\\"7\\\"\"";
  // Expected blocks: sources 1 to 3 write the project and property names; 0 and 5 write the
  // criteria data; 5 also writes the item ids; 4 writes only its source type.
  struct Case {
    int source;
    Block block;
  } cases[] = {
      {0, {{"DP_Required_Source_Type", "0"}, {"DP_Required_Data", data2}}},
      {1, {{"DP_Required_Source_Type", "1"}, {"DP_Required_Project_Name", project},
           {"DP_Required_Property_Names", names2}}},
      {2, {{"DP_Required_Source_Type", "2"}, {"DP_Required_Project_Name", project},
           {"DP_Required_Property_Names", names2}}},
      {3, {{"DP_Required_Source_Type", "3"}, {"DP_Required_Project_Name", project},
           {"DP_Required_Property_Names", names2}}},
      {5, {{"DP_Required_Source_Type", "5"}, {"DP_Required_Data", data2}, {"DP_Required_PQ_Ids", ids2}}},
      {4, {{"DP_Required_Source_Type", "4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // One settings record is reused; only its source changes from case to case.
    s.source_type = c.source;
    ZR_2DMWIZ_rule_data d;
    d.posture = true;
    d.postureRequirement = s;
    // Only the first postureCount entries of each list are written.
    d.postureCount = 2;
    ZR_2DMWIZ_rule_decide(&d);
    const Block block = requirementBlock(d, "DP");
    EXPECT_EQ(block, c.block);
    // Every value reads as a rule literal.
    for (const auto& [name, literal] : block) EXPECT_NO_THROW(host::parseRuleLiteral(literal)) << name;
  }
  // The joint block: seven criteria under its own prefix.
  s.source_type = 1;
  // A new rule_data with only the report on. The joint block comes from jointRequirement with
  // source 1: type, project name and a property-name list of all seven entries.
  ZR_2DMWIZ_rule_data d;
  d.report = true;
  d.jointRequirement = s;
  ZR_2DMWIZ_rule_decide(&d);
  const Block joint = requirementBlock(d, "Joint");
  ASSERT_EQ(joint.size(), 3u);
  EXPECT_EQ(joint[0].first, "Joint_Required_Source_Type");
  EXPECT_EQ(host::parseRuleLiteral(joint[2].second).items.size(), 7u);
  // parseRuleLiteral undoes the escaping and gives the project name back as typed.
  EXPECT_EQ(host::parseRuleLiteral(joint[1].second).text, "Proj \"7\"");
  // A block the user did not ask for writes nothing, whatever its source.
  d.report = false;
  // Deciding again with the report off drops the whole block, although jointRequirement is still
  // filled.
  ZR_2DMWIZ_rule_decide(&d);
  EXPECT_TRUE(requirementBlock(d, "Joint").empty());
}

TEST_F(ManikinWizard, ACreateRunWritesThePostureValuesOfTheGeneralDefaults) {
  // The session's vehicle SgRP x, back angle and steering W9 are the general defaults the run
  // picks up. Defaults are written with six decimals.
  host::session().vehicle.sgrp[0] = 3020.5;
  host::session().vehicle.backAngle = 24.0;
  host::session().vehicle.steeringW9 = 380.0;
  play(run());
  ASSERT_EQ(countRules(), 1);
  EXPECT_EQ(formula("ZR_2DM1", "L31_exp_v1"), "3020.500000");
  EXPECT_EQ(formula("ZR_2DM1", "L40_exp_v1"), "24.000000");
  EXPECT_EQ(formula("ZR_2DM1", "W9_exp_v1"), "380.000000");
  // The create keeps its mark as the user's undo point.
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"2D Manikin"}));
}

TEST_F(ManikinWizard, TheFirstCreateOfASessionConfiguresTheFeatureLibraryLoading) {
  play(run());
  // Two full creates in one session give two instances, but the configuration event is recorded
  // once.
  play(run());
  EXPECT_EQ(countRules(), 2);
  EXPECT_EQ(events("udf_configured").size(), 1u);
}

TEST_F(ManikinWizard, AFailedFeatureLibraryConfigurationWritesNothing) {
  // Makes the feature library configuration call return an error code. The script acknowledges the
  // error and then cancels on the options step, which the wizard shows again.
  host::armFault({"UDF_configure_load", 12345, 1, 1, "return"});
  // A copy of the model from before the run, compared with == afterwards, shows that nothing was
  // added.
  const host::Model before = host::session().model;
  json answers = run();
  answers.push_back({{"message", "Error"}, {"press", "OK"}});
  answers.push_back(step(kOptions, "cancel"));
  play(answers);
  EXPECT_EQ(events("exception").size(), 1u);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(events("udf_configured").empty());
}

TEST_F(ManikinWizard, AUserDefinedSizeWithoutASpecifiedSizeWritesTheBuiltInLengths) {
  // Only the standard changes and no size is specified, so the built-in size is written.
  play(run({{"Standard", "User Defined"}}));
  EXPECT_EQ(value("ZR_2DM1", "Standard"), "2");
  EXPECT_EQ(value("ZR_2DM1", "usr_def_file"), "\"\"");
  EXPECT_EQ(value("ZR_2DM1", "Percentage_usr"), "\"SAE J826 99%\"");
  const std::string para = value("ZR_2DM1", "usr_def_para");
  // usr_def_para is a braced list of eight values with no spaces, hence seven commas.
  EXPECT_EQ(para.rfind("{436.820000,", 0), 0u) << para;
  EXPECT_NE(para.find(",244.090000}"), std::string::npos) << para;
  EXPECT_EQ(std::count(para.begin(), para.end(), ','), 7);
  // A user-defined instance writes no Percentage_acc at all.
  EXPECT_EQ(value("ZR_2DM1", "Percentage_acc"), "<none>");
}

TEST_F(ManikinWizard, QuotesAndBackslashesInTheSizeNameAndFileComeBackAsTyped) {
  // The name holds quotes and a backslash, and the file is a backslash path with quotes. Both must
  // survive escaping into the rule literal and reading back.
  const std::string name = "Tall \"A\" \\ 5\"";
  const std::string file = "C:\\sizes\\a \"b\".def";
  ZR_2DMWIZ_app* app = appAtOutput();
  app->setStandardOption(Corvane::ZR_2DM_STANDARD_USER);
  app->setUsrPerc(name.c_str());
  app->setUsrFile(file.c_str());
  applyOutput(app);
  // ASSERT stops here if the write failed, since the string reads below would fail too.
  ASSERT_TRUE(app->askFinishResult());
  EXPECT_EQ(stringParam("ZR_2DM1", "Percentage_usr"), name);
  EXPECT_EQ(stringParam("ZR_2DM1", "usr_def_file"), file);
  // Nothing of the texts leaked into other parameters.
  EXPECT_EQ(names("ZR_2DM1").size(), 4u + 3u + 7u + 4u + 3u);
}

TEST_F(ManikinWizard, TheSizeDialogFromTheStepStoresTheTypedSizeForTheInstance) {
  // The size dialog opens from the type-and-percentile step and is confirmed with OK. The wizard
  // then shows that step again, which is why toOptions starts with it.
  json answers = json::array(
      {step(kWelcome, "next", {{"Standard", "User Defined"}}), step(kPerc, "press:Specify Manikin Size"),
       step(kSizeDialog, "ok",
            {{"Name", "Typed \"Q\""}, {"Thigh Length (L1)", 401}, {"Leg Length (L2)", 402},
             {"Hand Length (L7)", 207}, {"Hand Grip Length (L8)", 100}})});
  // The typed legs are short: the manikin reaches the near AHP.
  answers = joined({answers, toOptions(json(), kNearAhp), json::array({step(kOptions, "finish")})});
  play(answers);
  // The step shows the new size's name when it comes back.
  EXPECT_EQ(lastItems(kPerc)[8]["text"], "Typed \"Q\"");
  EXPECT_EQ(stringParam("ZR_2DM1", "Percentage_usr"), "Typed \"Q\"");
  const std::string para = value("ZR_2DM1", "usr_def_para");
  // The stored list does not follow the dialog's order: leg 402 comes before thigh 401. The
  // seventh slot holds hand length minus grip length, 207 − 100 = 107, followed by the hand length
  // 207.
  EXPECT_EQ(para.rfind("{402.000000,401.000000,", 0), 0u) << para;
  EXPECT_NE(para.find(",107.000000,207.000000}"), std::string::npos) << para;
}

TEST_F(ManikinWizard, CancellingTheSizeDialogStoresBackTheSameSize) {
  ZR_2DMWIZ_app* app = appAtOutput();
  // Eight values as the application stores them; the record converts them into the dialog's
  // fields.
  const double para[8] = {430.5, 250.25, 280.0, 360.0, 530.0, 520.0, 92.5, 190.0};
  app->setUsrPara(para);
  app->setUsrFile("sizes/own.def");
  app->setUsrPerc("Own");
  auto* perc = stepAt(app, Corvane::ZR_2DMWIZ_PERC_GROUP, 0);
  ZR_2dm_size_dialog_s record;
  ZR_2DMWIZ_size_record_from_app(perc, &record);
  EXPECT_EQ(record.file, "sizes/own.def");
  EXPECT_STREQ(record.size.percentile, "Own");
  EXPECT_EQ(record.size.hand_length, 190.0);
  // The record's grip is derived: hand length 190 minus slot seven 92.5 gives 97.5, the reverse of
  // what OK stores.
  EXPECT_EQ(record.size.hand_grip_length, 97.5);
  // Cancel leaves the record as it was, so converting it back must reproduce every stored value
  // exactly, the derived slot included.
  host::user().add(step(kSizeDialog, "cancel"));
  ZR_2DMWIZ_size_dialog(&record);
  ZR_2DMWIZ_size_record_to_app(perc, &record);
  double back[8];
  app->askUsrPara(back);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(back[i], para[i]) << i;
  char* text = nullptr;
  // Each asked text is a new allocation freed after the check.
  app->askUsrFile(&text);
  EXPECT_STREQ(text, "sizes/own.def");
  SM_free(text);
  app->askUsrPerc(&text);
  EXPECT_STREQ(text, "Own");
  SM_free(text);
}

// ---------------------------------------------------------------------------
// Rewrites and edits

TEST_F(ManikinWizard, ApplyingTheOutputGroupAgainRewritesTheSameInstance) {
  ZR_2DMWIZ_app* app = appAtOutput();
  applyOutput(app);
  // The output step's status marks a completed write.
  ASSERT_TRUE(stepAt(app, Corvane::ZR_2DMWIZ_OUTPUT_GROUP, 0)->askStatus());
  EXPECT_EQ(value("ZR_2DM1", "occ_udf_version"), "1");
  const std::size_t expressions = host::workPart().expressions.size();
  // Back to the posture values and Next again.
  app->setDimStr(Corvane::ZR_2DM_DIM_AHP_Z, "345.5");
  app->setReportOption(true);
  applyOutput(app);
  EXPECT_EQ(countRules(), 1);
  // A value set as text is written as given, without the six-decimal form of the general defaults.
  EXPECT_EQ(formula("ZR_2DM1", "AHP_Z_exp_v1"), "345.5");
  EXPECT_EQ(value("ZR_2DM1", "add_report?"), "TRUE");
  // An update writes no new version of the feature, and keeps the one the
  // create wrote.
  EXPECT_EQ(value("ZR_2DM1", "occ_udf_version"), "1");
  // The expressions of the first write that the instance no longer uses are gone.
  EXPECT_EQ(host::workPart().expressions.size(), expressions);
  // Neither write left an undo mark, since the group was applied without the create entry.
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(ManikinWizard, AnEditReadsTheInstanceAndRewritesItUnderItsName) {
  // The create stores a passenger (Occ_Location 2), the small percentile and class B.
  play(run(json(), {{"Type", "Passenger"}, {"Percentile (SAE J833)", "Small Human  -- 5th Female"},
                    {"Vehicle Classification", "Class B"}}));
  ASSERT_EQ(value("ZR_2DM1", "Occ_Location"), "2");
  // The marks after the create; the edit must leave this list unchanged.
  std::vector<std::string> marks = host::markNames();
  // The navigator jumps from the type-and-percentile step to the output group after switching the
  // type to driver, and the options step is finished.
  EXPECT_EQ(edit("ZR_2DM1", json::array({step(kWelcome), jump(kPerc, "Output", {{"Type", "Driver"}}),
                                         step(kOptions, "finish")})),
            MT_FINISH);
  // The edit starts from what the instance holds.
  json perc = lastItems(kPerc);
  EXPECT_EQ(item(perc, "Percentile (SAE J833)")["value"], "Small Human  -- 5th Female");
  EXPECT_EQ(item(perc, "Vehicle Classification")["value"], "Class B");
  EXPECT_EQ(countRules(), 1);
  // Only the type changed: location becomes 1, while percentile 3 and class 2 stay as the create
  // wrote them.
  EXPECT_EQ(value("ZR_2DM1", "Occ_Location"), "1");
  EXPECT_EQ(value("ZR_2DM1", "Percentage_acc"), "3");
  EXPECT_EQ(value("ZR_2DM1", "Vehicle_class"), "2");
  EXPECT_EQ(value("ZR_2DM1", "add_report?"), "FALSE");
  // The driver's steering wheel values come from the general defaults.
  EXPECT_NE(formula("ZR_2DM1", "L11_exp_v1"), "<none>");
  EXPECT_EQ(host::markNames(), marks);
}

TEST_F(ManikinWizard, FinishOnAPostureStepOfAnEditWritesTheChangeButNeverARefusedValue) {
  // A create through every step with Next.
  play(json::array({step(kWelcome), step(kPerc), step("Posture Definition"), step("Posture Definition"),
                    step("Posture Definition Continue"), step(kOptions, "finish")}));
  ASSERT_EQ(countRules(), 1);
  const std::string before = formula("ZR_2DM1", "L40_exp_v1");
  // The accepted value must differ from the stored one, or its case could not tell a write from no
  // write.
  ASSERT_NE(before, "23");
  const std::vector<std::string> marks = host::markNames();

  struct Case {
    const char* id;
    const char* back;
    bool refused;
  };
  // 95 is refused by the posture step and 23 accepted. In the refused case the message is
  // acknowledged and the step cancelled, so the edit returns cancel and the formula keeps its
  // earlier value.
  const Case cases[] = {{"a refused back angle", "95", true}, {"an accepted back angle", "23", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Clearing the transcript makes events("message") see only this case's messages.
    host::session().transcript = json::array();
    json answers = json::array({step(kWelcome), step(kPerc),
                                step("Posture Definition", "finish", {{"Back Angle (A40)", c.back}})});
    if (c.refused) {
      answers.push_back({{"message", "Input Validation"}, {"press", "OK"}});
      answers.push_back(step("Posture Definition", "cancel"));
    }
    EXPECT_EQ(edit("ZR_2DM1", answers), c.refused ? MT_CANCEL : MT_FINISH);
    EXPECT_EQ(formula("ZR_2DM1", "L40_exp_v1"), c.refused ? before : std::string(c.back));
    const std::vector<json> shown = events("message");
    if (c.refused) {
      ASSERT_EQ(shown.size(), 1u);
      // The message's first line names the refused field.
      EXPECT_EQ(shown[0]["lines"][0], "Back Angle (A40):");
    } else {
      EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(countRules(), 1);
    // Neither a refused nor an accepted edit adds or removes a mark.
    EXPECT_EQ(host::markNames(), marks);
  }
}

TEST_F(ManikinWizard, AnOlderReleasesInstanceIsRewrittenWithNewNamesAndLosesItsChecker) {
  // An instance of algorithm version 0 with the older expression names and
  // the checker instance older releases attached.
  const char* older[][2] = {{"L31_exp", "3001"},     {"W20_exp", "-371"},       {"H70_exp", "602"},
                            {"L40_exp", "23"},       {"Theta_AHP_exp", "61"},   {"AHP_X_exp", "2151"},
                            {"AHP_Z_exp", "331"},    {"L11_exp", "401"},        {"H17_exp", "601"},
                            {"W9_exp", "381"},       {"H18_exp", "21"}};
  // The older instance's own parameters: algorithm version 0, the add_checker? flag and a
  // reference to the checker instance. The older expressions are appended below.
  std::vector<std::string> names = {"Algorithm_version", "Occ_Location", "Standard", "Percentage_acc",
                                    "Vehicle_class", "add_checker?", "checker_instance"};
  std::vector<std::string> values = {"0", "1", "1", "2", "1", "TRUE", "\"root:OLD_CHECK:\""};
  for (auto& e : older) {
    char* created = nullptr;
    std::string text = e[1];
    // Each older expression is created under the instance's name in length units. The name
    // returned, not the short one, becomes the parameter value and is then freed.
    ASSERT_EQ(ZR_create_expression_value_units("ZR_2DM7", e[0], &text[0], EXP_UNIT_LENGTH, &created), 0);
    names.push_back(e[0]);
    values.push_back(created);
    SM_free(created);
  }
  // Creates a child rule of root in the manikin class from parallel name and value lists. An
  // ASSERT inside the lambda only returns from the lambda.
  auto create = [&](const char* name, const std::vector<std::string>& n, const std::vector<std::string>& v) {
    std::vector<const char*> np, vp;
    for (std::size_t i = 0; i < n.size(); ++i) {
      np.push_back(n[i].c_str());
      vp.push_back(v[i].c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_2dmanikin", static_cast<int>(np.size()),
                                      np.data(), vp.data()),
              0);
  };
  double origin[3], matrix[9];
  int csysType = 0;
  ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &csysType), 0);
  // The checker is created first, so checker_instance names a rule that exists.
  create("OLD_CHECK", {"Algorithm_version"}, {"1"});
  create("ZR_2DM7", names, values);

  // The options step is finished with the posture check turned off.
  EXPECT_EQ(edit("ZR_2DM7", json::array({step(kWelcome), jump(kPerc, "Output"),
                                         step(kOptions, "finish", {{kPostureToggle, false}})})),
            MT_FINISH);
  // Any reported exception fails the test with its dump.
  for (const json& e : events("exception")) ADD_FAILURE() << e.dump();
  // The posture check of the older release is shown chosen.
  EXPECT_EQ(item(lastItems(kOptions), kPostureToggle)["value"], true);
  // After the rewrite the algorithm version is 1. The checker parameters and the older expression
  // names are gone, the values move unchanged to the _v1 names, and the old checker instance is
  // deleted.
  EXPECT_EQ(value("ZR_2DM7", "Algorithm_version"), "1");
  EXPECT_EQ(value("ZR_2DM7", "add_validation_checker?"), "FALSE");
  EXPECT_EQ(value("ZR_2DM7", "add_checker?"), "<none>");
  EXPECT_EQ(value("ZR_2DM7", "L31_exp"), "<none>");
  EXPECT_EQ(formula("ZR_2DM7", "L31_exp_v1"), "3001");
  EXPECT_EQ(formula("ZR_2DM7", "Theta_AHP_exp_v1"), "61");
  EXPECT_EQ(formula("ZR_2DM7", "H18_exp_v1"), "21");
  EXPECT_EQ(host::findRule(part, "OLD_CHECK"), nullptr);
  EXPECT_NE(host::findRule(part, "ZR_2DM7"), nullptr);
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(ManikinWizard, AnExpressionThatCannotBeMadeLeavesThePartAndSendsTheUserToItsStep) {
  // Expressions are made in the order L31, W20, H70, AHP x, AHP z, back
  // angle, pedal angle, then the driver's L11, H17, W9, A18.
  struct Case {
    // Which expression creation fails, counted from 1 in the order above.
    int nth;
    // The exception code the wizard must report for that expression.
    int code;
    // The posture step the wizard must send the user back to.
    int step;
  } cases[] = {{1, 3772106, Corvane::ZR_2DMWIZ_DEFPOS_STEP},
               {5, 3772105, Corvane::ZR_2DMWIZ_AHP_STEP},
               {6, 3772123, Corvane::ZR_2DMWIZ_DEFPOS_STEP},
               {7, 3772127, Corvane::ZR_2DMWIZ_AHP_STEP},
               {9, 3772117, Corvane::ZR_2DMWIZ_SW_STEP},
               {11, 3772122, Corvane::ZR_2DMWIZ_SW_STEP}};
  // With the order above, calls 1 (L31) and 6 (back angle) belong to the first posture step, 5
  // (AHP z) and 7 (pedal angle) to the AHP step, and 9 (H17) and 11 (A18) to the steering step.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nth);
    start(PART_UNITS_MM);
    ZR_2DMWIZ_app* app = appAtOutput();
    const host::Model before = host::session().model;
    // The expression call returns an error on the nth creation; the one Expression message that
    // follows is acknowledged.
    host::armFault({"ZR_create_expression_value_units", 1050001, c.nth, 1, "return"});
    host::user().add({{"message", "Expression"}, {"press", "OK"}});
    applyOutput(app);
    EXPECT_TRUE(host::user().done());
    // The model equals the copy taken before the apply, so expressions made before the failing one
    // were removed again.
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_FALSE(app->askFinishResult());
    auto* output = stepAt(app, Corvane::ZR_2DMWIZ_OUTPUT_GROUP, 0);
    EXPECT_FALSE(output->askStatus());
    EXPECT_FALSE(output->askResult());
    // The current step is moved back from the output group to the step that owns the failed value.
    EXPECT_EQ(app->getCurrentStep(), stepAt(app, Corvane::ZR_2DMWIZ_POSTURE_GROUP, c.step));
    const std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_2dmwiz_output_group_definitions");
  }
}

TEST_F(ManikinWizard, AFailedWriteShowsTheHostErrorKeepsThePartAndStaysOnTheStep) {
  // Creating the child rule returns an error, shown to the user as "Error code 12345". The run
  // returns to the options step, where it is cancelled.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  const host::Model before = host::session().model;
  json answers = run();
  answers.push_back({{"message", "Error"}, {"press", "OK"}});
  answers.push_back(step(kOptions, "cancel"));
  play(answers);
  const std::vector<json> shown = events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"], json({"Error code 12345"}));
  const std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_2dmwiz_output_group_definitions");
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
}

// A human size file whose lengths are finite but whose manikin's joints
// lie past what a number holds: the instance's creation refuses the
// geometry where it is made, the wizard reports the failure and stays on
// its step, and the part saved afterwards reads back.
TEST_F(ManikinWizard, ASizeFileOfLengthsPastWhatANumberHoldsIsRefusedWhereTheManikinIsMade) {
  // A size file kept with the test sources; TESSUN_SOURCE_DIR must be defined when the test is
  // built.
  const std::string sizes = std::string(TESSUN_SOURCE_DIR) + "/tests/occupant_checks/far-out-driver.def";
  const host::Model before = host::session().model;
  // The file button opens a prompt answered with the path. The dialog then shows the loaded name
  // and a thigh length of 1e308, finite but near the largest double, and is confirmed.
  json answers = json::array(
      {step(kWelcome, "next", {{"Standard", "User Defined"}}), step(kPerc, "press:Specify Manikin Size"),
       step(kSizeDialog, "press:User Defined Manikin Size File#2"), {{"file", sizes}},
       {{"dialog", kSizeDialog}, {"expect", {{"Name", "Far out"}, {"Thigh Length (L1)", 1e308}}}, {"do", "ok"}}});
  // toOptions() without values adds no near AHP. Finish fails, the error is acknowledged and the
  // options step cancelled.
  answers = joined({answers, toOptions(),
                    {step(kOptions, "finish"), {{"message", "Error"}, {"press", "OK"}}, step(kOptions, "cancel")}});
  play(answers);
  // The host records one failed build of the manikin class with the same code the wizard reports.
  const std::vector<json> failed = events("rule_build_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["class"], "%kz_zr_2dmanikin");
  EXPECT_EQ(failed[0]["code"], 630007);
  const std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 630007);
  EXPECT_EQ(reported[0]["file"], "zr_2dmwiz_output_group_definitions");
  const std::vector<json> shown = events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"], json({"A coordinate is not finite"}));
  EXPECT_TRUE(host::session().model == before) << "no instance, and nothing it would have made";
  EXPECT_TRUE(host::markNames().empty());

  // Saving and reading the part back shows the failed create left nothing the saved-part reader
  // rejects. An empty result from readRegularFile means the read succeeded, and the file is
  // removed afterwards.
  const std::string file = ::testing::TempDir() + "manikin_far_out.part.json";
  host::savePart(part, file);
  std::string text;
  ASSERT_TRUE(host::readRegularFile(file, &text).empty());
  EXPECT_NO_THROW(host::readSavedPartText(text));
  std::remove(file.c_str());
}

TEST_F(ManikinWizard, AHostExceptionInTheRunIsReportedAndUndone) {
  const host::Model before = host::session().model;
  // The create entry is called directly rather than through play, because it must return normally
  // after a WIZ_dialog call throws.
  host::armFault({"WIZ_dialog", 4242, 3, 1, "throw"});
  host::user().addAll(json::array({step(kWelcome), step(kPerc)}));
  ZR_2DMWIZ_create_ui();
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  const std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4242);
  EXPECT_EQ(reported[0]["file"], "zr_2dmwiz_ui");
  // No application stays registered as running once the run has ended.
  EXPECT_EQ(ZR_2DMWIZ_ask_running_app(), nullptr);

  // A failure inside an edit: the edit entry answers 0 and the instance
  // stays as it was.
  play(run());
  const host::Model written = host::session().model;
  // This fault ends the edit: edit() returns 0, and the model equals the one the create wrote.
  host::armFault({"WIZ_dialog", 4343, 2, 1, "throw"});
  EXPECT_EQ(edit("ZR_2DM1", json::array({step(kWelcome, "next", {{"Standard", "User Defined"}})})), 0);
  EXPECT_TRUE(host::session().model == written);

  // The code that asks to keep the work: a create keeps its mark, an edit
  // deletes it.
  const std::vector<std::string> marks = host::markNames();
  host::armFault({"WIZ_dialog", 900000, 1, 1, "throw"});
  ZR_2DMWIZ_create_ui();
  // Expected marks: the earlier ones plus the new create's "2D Manikin" mark at the end.
  std::vector<std::string> kept = marks;
  kept.push_back("2D Manikin");
  EXPECT_EQ(host::markNames(), kept);
  host::armFault({"WIZ_dialog", 900000, 1, 1, "throw"});
  // The edit gets an empty script, since the fault ends it before any answer is needed.
  EXPECT_EQ(edit("ZR_2DM1", json::array()), 0);
  EXPECT_EQ(host::markNames(), kept);
}

// An edit that changes nothing leaves the part as it was, finished on the
// first step that offers Finish or after Next through every step, in the
// sitting of the create or on the saved part opened again: above all the
// feature library's version the create wrote stays.
TEST_F(ManikinWizard, AnEditThatChangesNothingLeavesThePartAsItWas) {
  struct Case {
    const char* id;
    bool reopen;
    json answers;
  };
  // No values are typed, so every step shows what the instance already holds.
  const json nextToTheEnd = joined({json::array({step(kWelcome)}), toOptions(), json::array({step(kOptions, "finish")})});
  const Case cases[] = {
      {"finished on the welcome step", false, json::array({step(kWelcome, "finish")})},
      {"finished after Next to the end", false, nextToTheEnd},
      {"finished on the welcome step of the part opened again", true, json::array({step(kWelcome, "finish")})},
      {"finished after Next to the end of the part opened again", true, nextToTheEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    play(run());
    ASSERT_EQ(value("ZR_2DM1", "occ_udf_version"), "1");
    // Saves the part, opens the file again and makes `part` the reopened one, which the fixture's
    // lookups follow.
    if (c.reopen) part = testutil::reopenSavedPart(::testing::TempDir() + "manikin-reopened.part.json");
    // The saved form before the edit is compared with the one after; partChanges lists every
    // difference and must find none.
    const nlohmann::json before = host::savedPartJson(part);
    EXPECT_EQ(edit("ZR_2DM1", c.answers), MT_FINISH);
    EXPECT_EQ(testutil::partChanges(before, host::savedPartJson(part)), std::vector<std::string>());
    EXPECT_EQ(value("ZR_2DM1", "occ_udf_version"), "1");
  }
  // An instance that never had the version (an older release's) is not
  // given one by an edit.
  start(PART_UNITS_MM);
  play(run());
  host::RuleInstance* r = host::findRule(part, "ZR_2DM1");
  ASSERT_NE(r, nullptr);
  // Removing the version parameter by hand makes the instance look like an older release's.
  r->params.erase(std::remove_if(r->params.begin(), r->params.end(),
                                 [](const host::RuleParam& q) { return q.name == "occ_udf_version"; }),
                  r->params.end());
  EXPECT_EQ(edit("ZR_2DM1", json::array({step(kWelcome, "finish")})), MT_FINISH);
  EXPECT_EQ(value("ZR_2DM1", "occ_udf_version"), "<none>");
}

TEST_F(ManikinWizard, CancellingACreateOrAnEditLeavesThePartAsItWas) {
  const host::Model before = host::session().model;
  // Cancel on the second step of a create.
  play(json::array({step(kWelcome), step(kPerc, "cancel")}));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());

  play(run());
  const host::Model written = host::session().model;
  const std::vector<std::string> marks = host::markNames();
  // The type change and the report toggle are both dropped by the cancel.
  EXPECT_EQ(edit("ZR_2DM1", json::array({step(kWelcome), jump(kPerc, "Output", {{"Type", "Passenger"}}),
                                         step(kOptions, "cancel", {{kReportToggle, true}})})),
            MT_CANCEL);
  EXPECT_TRUE(host::session().model == written);
  EXPECT_EQ(host::markNames(), marks);
}

// ---------------------------------------------------------------------------
// The steps' dialogs

TEST_F(ManikinWizard, TheTypeAndPercentileStepShowsThePercentilesOfTheStandardOrTheUserSize) {
  struct Case {
    const char* standard;
    const char* percentileBox;  // null: hidden
    std::vector<std::string> choices;
  } cases[] = {
      {"SAE J833(Cancelled)", "Percentile (SAE J833)",
       {"Large Human  -- 95th Male", "Medium Human -- Halfway Position", "Small Human  -- 5th Female"}},
      {"SAE J826 Jul 1995", "Percentile (SAE J826 JUL95)",
       {"95th Percentile", "50th Percentile", "10th Percentile"}},
      {"User Defined", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    start(PART_UNITS_MM);
    play(json::array({step(kWelcome, "next", {{"Standard", c.standard}}), step(kPerc, "cancel")}));
    const json items = lastItems(kPerc);
    ASSERT_EQ(items.size(), 11u);
    const json box = items[4];
    // An item without a "visible" key counts as visible. Index 4 is the percentile box, and 6 to
    // 10 the user size's frame, each switching with the standard.
    EXPECT_EQ(box.value("visible", true), c.percentileBox != nullptr);
    if (c.percentileBox) {
      EXPECT_EQ(box["name"], c.percentileBox);
      EXPECT_EQ(box["choices"], json(c.choices));
    }
    // The frame of the user-defined size: title, heading, name, button, end.
    for (int i = 6; i <= 10; ++i) EXPECT_EQ(items[i].value("visible", true), c.percentileBox == nullptr) << i;
    if (!c.percentileBox) {
      EXPECT_EQ(items[6]["text"], "User Defined Data");
      // The frame names the built-in size when none was specified.
      EXPECT_EQ(items[8]["text"], "SAE J826 99%");
    }
    EXPECT_EQ(item(items, "Type")["choices"], json({"Driver", "Passenger"}));
    EXPECT_EQ(item(items, "Vehicle Classification")["choices"], json({"Class A", "Class B"}));
  }
}

TEST_F(ManikinWizard, ChangingTheTypeMakesThePostureGroupWaitForItsSteps) {
  ZR_2DMWIZ_app* app = appAtOutput();
  // Standing on the type-and-percentile step lets its dialog run by itself.
  app->setCurrentStepAt(Corvane::ZR_2DMWIZ_PERC_GROUP, 0);
  Corvane::WIZARD_step_group* posture = app->getGroupAtIndex(Corvane::ZR_2DMWIZ_POSTURE_GROUP);
  // The group is marked ready before each run, and a type choice in the dialog must clear that
  // again.
  for (const char* type : {"Passenger", "Driver"}) {
    posture->setReadyForApply(true);
    host::user().add(step(kPerc, "cancel", {{"Type", type}}));
    // Cancel still keeps the type chosen in the dialog, since the type read afterwards is driver.
    stepAt(app, Corvane::ZR_2DMWIZ_PERC_GROUP, 0)->uiMain();
    EXPECT_FALSE(posture->askReadyForApply()) << type;
  }
  int type = -1;
  app->askTypeOption(&type);
  EXPECT_EQ(type, Corvane::ZR_2DM_TYPE_DRIVER);
}

TEST_F(ManikinWizard, TheWelcomeStepShowsTheStandardAndItsTextByMode) {
  // The customer default selects the J826 entry on the welcome step.
  host::session().customerDefaults["ZR_2DM_STANDARD"] = "1";
  play(json::array({step(kWelcome, "cancel")}));
  json items = lastItems(kWelcome);
  EXPECT_EQ(item(items, "Standard")["value"], "SAE J826 Jul 1995");
  // Item 3 holds the mode text: the create wording here, the edit wording below.
  EXPECT_EQ(items[3]["text"].get<std::string>().rfind("This wizard allows you to create", 0), 0u);
  EXPECT_EQ(items[5]["text"], "Please note that J833 was cancelled by SAE in May 2003.");

  play(run());
  edit("ZR_2DM1", json::array({step(kWelcome, "cancel")}));
  items = lastItems(kWelcome);
  EXPECT_EQ(items[3]["text"].get<std::string>().rfind("This wizard helps you to edit", 0), 0u);
}

TEST_F(ManikinWizard, TheStandardKeyTakesOnlyAnEntryOfTheWelcomeList) {
  struct Case {
    const char* key;
    int standard;
    const char* shown;
  } cases[] = {{"0", 0, "SAE J833(Cancelled)"},  {"1", 1, "SAE J826 Jul 1995"}, {"2", 2, "User Defined"},
               {"3", 0, "SAE J833(Cancelled)"},  {"-1", 0, "SAE J833(Cancelled)"},
               {"99999999", 0, "SAE J833(Cancelled)"}, {"abc", 0, "SAE J833(Cancelled)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    start(PART_UNITS_MM);
    host::session().customerDefaults["ZR_2DM_STANDARD"] = c.key;
    ZR_2dm_default_value_s values{};
    // Keys 0 to 2 pass through; 3, -1, an oversized number and text all fall back to 0, both when
    // read directly and on the welcome step.
    ZR_2DMWIZ_read_default_values(&values);
    EXPECT_EQ(values.standard, c.standard);
    play(json::array({step(kWelcome, "cancel")}));
    EXPECT_EQ(item(lastItems(kWelcome), "Standard")["value"], c.shown);
  }
  // What the welcome step shows is what the instance gets.
  start(PART_UNITS_MM);
  // A key of 7 is out of range, so the instance gets standard 0, as the step shows.
  host::session().customerDefaults["ZR_2DM_STANDARD"] = "7";
  play(run());
  EXPECT_EQ(value("ZR_2DM1", "Standard"), "0");
}

TEST_F(ManikinWizard, TheAnalysisOptionsOfferThePostureCheckOnlyToADriverOfALargerPercentile) {
  struct Case {
    const char* type;
    const char* percentile;
    bool offered;
  } cases[] = {{"Driver", "Large Human  -- 95th Male", true},
               {"Driver", "Medium Human -- Halfway Position", true},
               {"Driver", "Small Human  -- 5th Female", false},
               {"Passenger", "Large Human  -- 95th Male", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ", " + c.percentile);
    start(PART_UNITS_MM);
    // A posture check chosen before is dropped where it is not offered.
    host::session().customerDefaults["ZR_2DM_ADD_CHECKER"] = "1";
    json options;
    if (c.offered) options = {{kPostureToggle, false}};
    play(run(json(), {{"Type", c.type}, {"Percentile (SAE J833)", c.percentile}}, "finish", options));
    const json toggle = item(lastItems(kOptions), kPostureToggle);
    EXPECT_EQ(toggle.value("visible", true), c.offered);
    if (c.offered) {
      EXPECT_EQ(toggle["value"], true);
    }
    // Either way add_validation_checker? is FALSE.
    EXPECT_EQ(value("ZR_2DM1", "add_validation_checker?"), "FALSE");
  }
}

TEST_F(ManikinWizard, WithoutAnAnalysisNextIsNotOfferedAndWithOneFinishIsNot) {
  // No analysis: Finish writes the instance.
  play(run(json(), json(), "finish"));
  EXPECT_EQ(countRules(), 1);
  // Next is not offered.
  start(PART_UNITS_MM);
  host::user().addAll(run(json(), json(), "next"));
  // A Next the options step does not offer makes the scripted user throw. The queue is cleared so
  // the next case starts empty, and no instance was written.
  EXPECT_THROW(ZR_2DMWIZ_create_ui(), host::ScriptError);
  host::user().clear();
  EXPECT_EQ(countRules(), 0);
  // With the report, Finish is not offered.
  start(PART_UNITS_MM);
  host::user().addAll(run(json(), json(), "finish", {{kReportToggle, true}}));
  EXPECT_THROW(ZR_2DMWIZ_create_ui(), host::ScriptError);
  host::user().clear();
  EXPECT_EQ(countRules(), 0);
}

TEST_F(ManikinWizard, ANextThatArrivesWithoutAnAnalysisKeepsTheStep) {
  ZR_2DMWIZ_app* app = appAtOutput();
  auto* output = stepAt(app, Corvane::ZR_2DMWIZ_OUTPUT_GROUP, 0);
  // A Next that arrives however the button stood: the dialog ends with it
  // as soon as it opens.
  auto nextAtOnce = [](MT_dialog_p dialog, void*) { mtEndEventLoop(dialog, MT_NEXT); };
  for (bool report : {false, true}) {
    SCOPED_TRACE(report);
    app->setReportOption(report);
    WIZ_add_post_constructor(output, nextAtOnce, nullptr);
    // With the report, uiMain returns Next and the group becomes ready to apply. Without an
    // analysis it returns 0 and the group stays not ready.
    EXPECT_EQ(output->uiMain(), report ? MT_NEXT : 0);
    EXPECT_EQ(app->getGroupAtIndex(Corvane::ZR_2DMWIZ_OUTPUT_GROUP)->askReadyForApply(), report);
  }
}

TEST_F(ManikinWizard, TheOutputGroupIsAvailableOnceTheLastPostureStepOfTheTypeWasApplied) {
  ZR_2DMWIZ_app* app = appAtOutput();
  Corvane::WIZARD_step_group* output = app->getGroupAtIndex(Corvane::ZR_2DMWIZ_OUTPUT_GROUP);
  auto* ahp = stepAt(app, Corvane::ZR_2DMWIZ_POSTURE_GROUP, Corvane::ZR_2DMWIZ_AHP_STEP);
  auto* sw = stepAt(app, Corvane::ZR_2DMWIZ_POSTURE_GROUP, Corvane::ZR_2DMWIZ_SW_STEP);
  // A driver (type 0) needs the steering step applied, a passenger (type 1) the AHP step. For
  // example, a driver with only the AHP step done does not make the group available.
  struct Case {
    int type;
    bool ahpDone, swDone, available;
  } cases[] = {{0, true, false, false}, {0, false, true, true}, {1, true, false, true}, {1, false, true, false}};
  for (const Case& c : cases) {
    app->setTypeOption(c.type);
    ahp->setStatus(c.ahpDone);
    sw->setStatus(c.swDone);
    EXPECT_EQ(output->isAvailable(), c.available) << c.type << c.ahpDone << c.swDone;
  }
}

// ---------------------------------------------------------------------------
// Navigation

TEST_F(ManikinWizard, NextAndBackFollowTheTypeThePercentileAndThePostureCheck) {
  struct Case {
    int type, perc;
    bool pos;
    int group, step;          // where the wizard stands
    int nextGroup, nextStep;  // after Next
    int backGroup, backStep;  // after Back
  };
  using namespace Corvane;
  // Short names for the group indices used in the table.
  const int W = ZR_2DMWIZ_WELCOME_GROUP, P = ZR_2DMWIZ_PERC_GROUP, G = ZR_2DMWIZ_POSTURE_GROUP,
            O = ZR_2DMWIZ_OUTPUT_GROUP, C = ZR_2DMWIZ_CHECK_GROUP, R = ZR_2DMWIZ_REPORT_GROUP;
  // A passenger's Next from the AHP page goes to the output group. With the posture check, a
  // driver of percentile 0 or 1 goes on to the check group, but percentile 2 goes to the report.
  // Next on the report stays put, and its Back returns to the check only when the check applies.
  const Case cases[] = {
      {0, 0, false, W, 0, P, 0, W, 0},
      {0, 0, false, P, 0, G, 0, W, 0},
      {0, 0, false, G, 0, G, 1, P, 0},
      {0, 0, false, G, 1, G, 2, G, 0},
      {1, 0, false, G, 1, O, 0, G, 0},
      {0, 0, false, G, 2, O, 0, G, 1},
      {0, 0, false, O, 0, R, 0, G, 2},
      {1, 0, true, O, 0, R, 0, G, 1},
      {0, 0, true, O, 0, C, 0, G, 2},
      {0, 1, true, O, 0, C, 0, G, 2},
      {0, 2, true, O, 0, R, 0, G, 2},
      {0, 0, true, C, 0, R, 0, O, 0},
      {0, 0, true, R, 0, R, 0, C, 0},
      {0, 2, true, R, 0, R, 0, O, 0},
      {1, 0, true, R, 0, R, 0, O, 0},
      {0, 0, false, R, 0, R, 0, O, 0},
  };
  ZR_2DMWIZ_app* app = appAtOutput();
  // One application serves every case; options and position are set before each move.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " perc " << c.perc << " pos " << c.pos << " at "
                                      << c.group << "," << c.step);
    app->setTypeOption(c.type);
    app->setPercOption(c.perc);
    app->setPosOption(c.pos);
    app->setCurrentStepAt(c.group, c.step);
    app->onNext();
    EXPECT_EQ(app->getCurrentStep(), stepAt(app, c.nextGroup, c.nextStep)) << "next";
    // The position is set again before Back, since onNext moved it.
    app->setCurrentStepAt(c.group, c.step);
    app->onBack();
    EXPECT_EQ(app->getCurrentStep(), stepAt(app, c.backGroup, c.backStep)) << "back";
  }
  // A step whose check failed stays on Next.
  app->setCurrentStepAt(P, 0);
  // With the step's result false and its group not ready, Next keeps the step and no rule is
  // written.
  stepAt(app, P, 0)->setResult(false);
  app->getGroupAtIndex(P)->setReadyForApply(false);
  app->onNext();
  EXPECT_EQ(app->getCurrentStep(), stepAt(app, P, 0));
  EXPECT_TRUE(host::workPart().rules.empty());
}

}  // namespace manikin_wizard_test

namespace manikin_wizard_test {

// A failure inside the joint-angle checker update is reported and stays
// there: the instance the user finished is kept, without a half-made joint
// validation, and the run ends as a finished create.
TEST_F(ManikinWizard, AFailedCheckerUpdateIsReportedAndTheInstanceStays) {
  // Makes the validation application's result evaluation fail with code 123456.
  host::armFault({"VALIDATION_APPLICATION_eval_results", 123456});
  // With the report on, the options step continues with Next to the Joint Angles Report step,
  // where the run finishes.
  json answers = run(json(), json(), "next", {{kReportToggle, true}});
  answers.push_back(step("Joint Angles Report", "finish"));
  play(answers);
  EXPECT_EQ(countRules(), 1);
  EXPECT_EQ(value("ZR_2DM1", "add_report?"), "TRUE");
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 123456);
  EXPECT_EQ(reported[0]["file"], "zr_2dmwiz_output_group_definitions");
  tag_t object = NULL_TAG;
  // The lookup succeeds with 0, but no validation object named after the instance with the
  // _Joint_Angle suffix exists.
  EXPECT_EQ(0, ZR_find_validation_app_object("ZR_2DM1_Joint_Angle", "%kz_zr_2dmanikin", &object));
  EXPECT_EQ(object, NULL_TAG);
  // The create's mark stays, so the run counts as a finished create.
  EXPECT_FALSE(host::markNames().empty());
}

}  // namespace manikin_wizard_test
