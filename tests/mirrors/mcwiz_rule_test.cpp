// The mirror certification instance as the wizard writes it through the
// scripted user: every parameter in order for each kind of location,
// standard and option (golden texts), the remarks and requirement texts
// escaped as rule-language strings, an instance loaded back by an edit and
// written again unchanged, the cancel of a create, a write the host fails
// reported with the part as before, and an instance the rule class could
// not build keeping the user on the output step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "foundation/zr_wiz_transaction.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/memory.h"
#include "mirrors/zr_mcwiz_rule.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_rule_test {

using namespace mctest;
using namespace Corvane;
using testutil::events;

using Params = std::vector<std::pair<std::string, std::string>>;

const std::vector<const char*> kDriverUsa = {
    "Eyellipse",       "Eye Point Distance",      "Mirror Sheet",    "Pivot Point",
    "Bezel Curves",    "Ground Wide Point",       "Convex & Deviate from Standard",
    "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions"};
const std::vector<const char*> kInsideEye = {
    "Eyellipse",      "Eye Point Distance",           "Mirror Sheet",    "Pivot Point",
    "Ground Point",   "Backlite Sheet",               "Convex & Deviate from Standard",
    "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions"};
const std::vector<const char*> kDriverJapan = {
    "Hip Point",       "Mirror Sheet",            "Pivot Point",          "Bezel Curves", "Ground Wide Point",
    "Convex & Deviate from Standard", "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions"};
constexpr const char* kEurope = "Europe..................................ECE R46";
constexpr const char* kClass = "%kz_zr_mirror_certification";

// The tail every case shares after its own parameters: the restrictions
// (none chosen), the colours and remarks of a first visit.
Params noRestrictions() {
  return {{"eye_mirror_sheet_num", "0"},       {"eye_mirror_sheets", "{}"},    {"eye_mirror_collector", "{}"},
          {"mirror_target_restrict_num", "0"}, {"mirror_target_sheets", "{}"}, {"mirror_target_collector", "{}"},
          {"geometry_color", "{2,2,2,2,2,2,2}"}, {"user_remarks_num", "0"},    {"user_remarks", "{}"}};
}

Params join(std::initializer_list<Params> parts) {
  Params all;
  for (const Params& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const host::RuleInstance* written(const char* name = "mirror_certification1") {
  const host::RuleInstance* r = host::findRule(host::workPart().tag, name);
  return r && r->ruleClass == kClass ? r : nullptr;
}

Params paramsOf(const host::RuleInstance& r) {
  Params out;
  for (const host::RuleParam& p : r.params) out.emplace_back(p.name, p.value);
  return out;
}

// The instance against the rows the writer walks: read back through the
// rows (the location and standard first, which decide the rest, then the
// loading and requirement source), the rows name exactly the instance's
// parameters in its order, and every field row writes again the literal
// the instance holds.
void expectTheRowsOf(const host::RuleInstance& r) {
  const std::vector<tessun::ParamRow<ZR_MCWIZ_rule_data>>& rows = ZR_MCWIZ_rule_rows();
  const std::string chain = "Root:" + r.name + ":";
  const auto path = [&](const char* parameter) { return chain + parameter + ":"; };
  const auto found = [](int rc) { return rc == 0; };
  ZR_MCWIZ_rule_data d;
  tessun::readRows(rows, {"location", "standard"}, path, found, &d);
  ZR_MCWIZ_rule_decide(&d);
  tessun::readRows(rows, {"vechile_loading_sw", "Required_Source_Type"}, path, found, &d);
  d.requiredProject = d.inside && d.requiredSourceType >= 1 && d.requiredSourceType <= 3;
  d.requiredIds = d.inside && d.requiredSourceType == 5;
  std::vector<std::string> names;
  for (const host::RuleParam& p : r.params) names.push_back(p.name);
  EXPECT_EQ(tessun::rowNames(rows, d), names);
  for (const auto& row : rows) {
    if (!row.readsBack() || !row.writtenFor(d)) continue;
    SCOPED_TRACE(row.name);
    tessun::readRows(rows, {row.name}, path, found, &d);
    const auto held =
        std::find_if(r.params.begin(), r.params.end(), [&](const host::RuleParam& p) { return p.name == row.name; });
    ASSERT_NE(held, r.params.end());
    EXPECT_EQ(tessun::ruleLiteral(row.literal, row.source(d)), held->value);
  }
}

class McRule : public McWizard {
 protected:
  // A fresh part with the mirror face and the eyellipse; returns the face.
  tag_t begin(const std::map<std::string, std::string>& customer = {}) {
    start(0);
    for (const auto& k : customer) host::session().customerDefaults[k.first] = k.second;
    const tag_t face = addFace(kMirrorFace);
    addEyellipse();
    return face;
  }
  // A whole create run that finishes on the output step.
  void create(const char* location, const char* standard, const std::vector<const char*>& pages,
              json output = step("Output Options", "finish"), std::map<std::string, json> pageSets = {}) {
    json walk = through(pages);
    for (json& answer : walk) {
      auto it = pageSets.find(answer["dialog"].get<std::string>());
      if (it != pageSets.end()) answer["set"] = it->second;
    }
    run(concat({step("Welcome"), locstan(location, standard), walk, output}));
  }
};

TEST_F(McRule, TheInstanceHoldsTheParametersOfItsLocationStandardAndOptionsInOrder) {
  struct Case {
    const char* id;
    const char* location;
    const char* standard;
    std::vector<const char*> pages;
    std::map<std::string, std::string> customer;
    std::map<std::string, json> sets;
    Params expected;  // "@" in a value stands for the mirror face's reference
  };
  const Params eyeHead = {{"eyellipse", "eye_a:"}, {"eye_percentile", "-1"}, {"eye_point_distance", "0"}};
  const Params sheetPivot = {{"mirror_sheet", "{@}"},
                             {"pivot_point", "Point(1900.000000,-900.000000,1000.000000)"},
                             {"pivot_point_id", "0"}};
  const Params prime = {{"prime_point", "Point(0.000000,0.000000,0.000000)"}, {"prime_point_id", "0"}};
  const Params bezelGround = {{"bezel_curve_num", "0"},
                              {"bezel_curves", "{}"},
                              {"bezel_section", "{}"},
                              {"ground_wide_point", "Point(1000.000000,-900.000000,0.000000)"},
                              {"ground_wide_point_id", "0"}};
  auto analysis = [](const char* radius, const char* distance, const char* width) {
    return Params{{"mirror_type", "0"},        {"convex_radiu", radius},
                  {"deviate_from_standard_sw", "False"}, {"target_distance", distance},
                  {"target_width_angular", width}, {"vechile_loading_sw", "False"}};
  };
  auto legal = [](const char* min, const char* max, const char* distance, const char* width) {
    return Params{{"legal_radius_min", min},
                  {"legal_radius_max", max},
                  {"standard_distance", distance},
                  {"standard_width_angular", width},
                  {"mirror_rotate_sw", "false"}};
  };
  const Params insideHead = {{"ground_point", "Point(1000.000000,-900.000000,0.000000)"},
                             {"ground_point_id", "0"},
                             {"backlite_sheet", "{@}"},
                             {"backlite_collector", "{}"}};
  const Case cases[] = {
      {"driver side, eye based",
       "Driver Side",
       kUsa,
       kDriverUsa,
       {},
       {},
       join({{{"location", "1"}, {"standard", "0"}, {"unit", "0"}},
             eyeHead,
             sheetPivot,
             prime,
             bezelGround,
             analysis("1016.000000", "10668.000000", "2438.000000"),
             noRestrictions(),
             legal("100.000000", "999999.000000", "10668.000000", "2438.000000"),
             {{"Required_Source_Type", "0"}}})},
      {"driver side, hip point based",
       "Driver Side",
       kJapan,
       kDriverJapan,
       {},
       {},
       join({{{"location", "1"},
              {"standard", "2"},
              {"unit", "0"},
              {"hip_point", "Point(2800.000000,-370.000000,620.000000)"},
              {"hip_point_id", "0"},
              {"back_angle", "5"},
              {"seat_track_travel", "0"},
              {"eye_head_rotate_sw", "False"}},
             sheetPivot,
             prime,
             bezelGround,
             analysis("1400.000000", "10000.000000", "2500.000000"),
             noRestrictions(),
             legal("1200.000000", "999999.000000", "10000.000000", "2500.000000"),
             {{"Required_Source_Type", "0"}}})},
      {"passenger side skipping the area comparison",
       "Passenger Side",
       kUsa,
       {"Eyellipse", "Eye Point Distance", "Mirror Sheet", "Pivot Point", "Driver Mirror", "Bezel Curves",
        "Ground Wide Point", "Convex & Deviate from Standard", "Vehicle Loading", "Eye-Mirror Restrictions",
        "Mirror-Target Restrictions"},
       {},
       {{"Driver Mirror", {{"Enable Area Comparison", false}}}},
       {}},
      {"inside, angle standard, no requirement source",
       "Inside",
       kAustralia,
       kInsideEye,
       {},
       {},
       join({{{"location", "0"}, {"standard", "3"}, {"unit", "0"}},
             eyeHead,
             sheetPivot,
             insideHead,
             analysis("0.000000", "60000.000000", "20.000000"),
             noRestrictions(),
             legal("0.000000", "0.000000", "60000.000000", "20.000000"),
             {{"Required_Source_Type", "0"}}})},
      {"inside, project and property names escaped",
       "Inside",
       kAustralia,
       kInsideEye,
       {{"ZR_REQUIREMENT_SETTING_MC_TYPE_UNX", "1"},
        {"ZR_MC_INSIDE_AS_PROJ_NAME", "Mirror \"A\" {1}"},
        {"ZR_MC_INSIDE_AS_ANG_PROPERTY_NAME", "up\\angle"}},
       {},
       join({{{"location", "0"}, {"standard", "3"}, {"unit", "0"}},
             eyeHead,
             sheetPivot,
             insideHead,
             analysis("0.000000", "60000.000000", "20.000000"),
             noRestrictions(),
             legal("0.000000", "0.000000", "60000.000000", "20.000000"),
             {{"Required_Source_Type", "1"},
              {"Required_Project_Name", "\"Mirror \\\"A\\\" {1}\""},
              {"Required_Property_Names", "{\"up\\\\angle\", \"up\\\\angle\"}"}}})},
      {"inside, item ids",
       "Inside",
       kAustralia,
       kInsideEye,
       {{"ZR_REQUIREMENT_SETTING_MC_TYPE_UNX", "5"}, {"ZR_MC_INSIDE_AS_ANG_ID_REV", "PQ-7/B"}},
       {},
       join({{{"location", "0"}, {"standard", "3"}, {"unit", "0"}},
             eyeHead,
             sheetPivot,
             insideHead,
             analysis("0.000000", "60000.000000", "20.000000"),
             noRestrictions(),
             legal("0.000000", "0.000000", "60000.000000", "20.000000"),
             {{"Required_Source_Type", "5"}, {"Required_PQ_Ids", "{\"PQ-7/B\", \"PQ-7/B\"}"}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const tag_t face = begin(c.customer);
    create(c.location, c.standard, c.pages, step("Output Options", "finish"), c.sets);
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(testutil::messages().empty());
    Params expected = c.expected;
    if (expected.empty()) {
      // The passenger side: as the driver side, with the comparison skipped
      // and no driver side sheet.
      expected = join({{{"location", "2"}, {"standard", "0"}, {"unit", "0"}},
                       eyeHead,
                       sheetPivot,
                       prime,
                       {{"skip_area_comparison", "True"}, {"driver_sheet", "{}"}},
                       bezelGround});
      const Params rest = paramsOf(*r);
      bool after = false;
      for (const auto& p : rest) {
        if (p.first == "mirror_type") after = true;
        if (after) expected.push_back(p);
      }
    }
    for (auto& p : expected)
      if (p.second.find('@') != std::string::npos) p.second.replace(p.second.find('@'), 1, std::to_string(face));
    EXPECT_EQ(paramsOf(*r), expected);
    expectTheRowsOf(*r);
  }
}

// The user's remark lines as the output step keeps them and the instance
// holds them: a quote, a backslash or a brace cannot end the literal, and
// the text reads back as written.
TEST_F(McRule, RemarksAreWrittenAsEscapedStringsAndReadBackAsWritten) {
  begin();
  const json remarks = json::array({"plain", "say \"hi\"", "a}b,{c", "back\\slash", "\"quoted\";", ";", ""});
  create("Driver Side", kUsa, kDriverUsa, step("Output Options", "finish", {{"User Remarks", remarks}}));
  const host::RuleInstance* r = written();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*host::ruleValue(*r, "user_remarks_num"), "5");
  EXPECT_EQ(*host::ruleValue(*r, "user_remarks"),
            "{\"plain\",\"say \\\"hi\\\"\",\"a}b,{c\",\"back\\\\slash\",\"quoted\"}");
  int count = 0;
  char** lines = nullptr;
  ASSERT_EQ(ZR_RL_ask_string_list("Root:mirror_certification1:user_remarks:", &count, &lines), 0);
  std::vector<std::string> read;
  for (int i = 0; i < count; ++i) {
    read.emplace_back(lines[i]);
    SM_free(lines[i]);
  }
  SM_free(lines);
  EXPECT_EQ(read, (std::vector<std::string>{"plain", "say \"hi\"", "a}b,{c", "back\\slash", "quoted"}));
}

// An edit loads every value back: the readiness check writes the instance
// again from them, and finishing writes it unchanged.
TEST_F(McRule, AnEditLoadsTheInstanceAndWritesItAgainUnchanged) {
  struct Case {
    const char* id;
    const char* location;
    const char* standard;
    std::vector<const char*> pages;
    json colors;  // the colour fields the location shows
    const char* written;
  };
  const json outside = {{"General", 5}, {"Left Eye", 6}, {"Right Eye", 7}};
  const Case cases[] = {{"driver side", "Driver Side", kUsa, kDriverUsa, outside, "{5,6,7,2,2,2,2}"},
                        {"inside", "Inside", kAustralia, kInsideEye, {{"Left Eye-Up", 6}, {"Right Eye-Down", 9}}, "{2,2,2,6,2,2,9}"},
                        {"hip point", "Driver Side", kJapan, kDriverJapan, outside, "{5,6,7,2,2,2,2}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    begin({{"ZR_REQUIREMENT_SETTING_MC_TYPE_UNX", "1"}, {"ZR_MC_INSIDE_AS_PROJ_NAME", "P \"1\""}});
    json set = c.colors;
    set["User Remarks"] = json::array({"first", "with \"quotes\" {and braces}"});
    create(c.location, c.standard, c.pages, step("Output Options", "finish", set));
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    const Params first = paramsOf(*r);
    EXPECT_EQ(*host::ruleValue(*r, "geometry_color"), c.written);
    // The lookup values are written, never read: gone before the edit, they
    // are back only when the edit writes the instance again.
    host::RuleInstance* stored = host::findRule(part, "mirror_certification1");
    for (auto it = stored->params.begin(); it != stored->params.end(); ++it)
      if (it->name == "standard_distance") {
        stored->params.erase(it);
        break;
      }
    const std::size_t shown = shownSteps().size();
    EXPECT_EQ(runEdit("mirror_certification1", json::array({step("Welcome", "finish")})), MT_FINISH);
    EXPECT_EQ(shownSteps().size(), shown + 1);
    EXPECT_TRUE(testutil::messages().empty());
    r = written();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(paramsOf(*r), first);
  }
}

TEST_F(McRule, ACancelOnTheOutputStepUndoesTheCreateRun) {
  begin();
  const host::Model before = host::session().model;
  create("Driver Side", kUsa, kDriverUsa, step("Output Options", "cancel"));
  EXPECT_EQ(written(), nullptr);
  EXPECT_TRUE(host::session().model == before);
  // Written on Next, then cancelled on the report: still undone.
  begin();
  const host::Model again = host::session().model;
  run(concat({step("Welcome"), locstan("Driver Side", kUsa), through(kDriverUsa), step("Output Options"),
              step("Report", "cancel")}));
  EXPECT_TRUE(host::session().model == again);
}

// A write the host fails is reported and the part is left as before the
// run; the instance never stands half written.
TEST_F(McRule, AWriteTheHostFailsIsReportedWithThePartAsBefore) {
  for (const char* call : {"DIEDES_UTILS_create_extraction_table", "ZR_RL_create_child_rule", "UPDATE_do_update"}) {
    SCOPED_TRACE(call);
    // The walk to the output page may make the call already (the
    // certification check maps the prime point): the fault hits the first
    // call the finish makes.
    begin();
    const int atStart = host::callCount(call);
    create("Driver Side", kUsa, kDriverUsa, step("Output Options", "cancel"));
    const int onTheWay = host::callCount(call) - atStart;
    begin();
    const host::Model before = host::session().model;
    host::armFault({call, 4242, onTheWay + 1, 1, "return"});
    create("Driver Side", kUsa, kDriverUsa, step("Output Options", "finish"));
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 4242);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
  }
}

// An instance the rule class could not build keeps the output step not
// done: Next stays on it, with no expression for it.
TEST_F(McRule, AnErrorCodeKeepsTheUserOnTheOutputStep) {
  begin();
  host::session().outputs[kClass]["error_code"] = "3";
  run(concat({step("Welcome"), locstan("Driver Side", kUsa), through(kDriverUsa), step("Output Options"),
              step("Output Options", "cancel")}));
  const std::vector<std::string> pages = shownSteps();
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages[pages.size() - 2], "Output Options");
  EXPECT_EQ(pages.back(), "Output Options");
}

// The loader marks the steps the instance's route took as done with their
// expressions; the report counts only for a certified instance.
TEST_F(McRule, AnEditMarksTheStepsOfTheRouteAndTheReportOnlyWhenCertified) {
  const std::vector<std::string> route = {"mc_Locstan",  "mc_Eyellipse",   "mc_EyePointDist", "mc_MirrorSheet",
                                          "mc_Pivot",    "mc_Prime",       "mc_Bezel",        "mc_Groundwide",
                                          "mc_Condev",   "mc_Loading",     "mc_Emrestrict",   "mc_Mtrestrict",
                                          "mc_Output"};
  for (bool certified : {true, false}) {
    SCOPED_TRACE(certified);
    begin();
    if (!certified) host::session().outputs[kClass]["is_certify"] = "false";
    create("Driver Side", kUsa, kDriverUsa,
           step("Output Options", "finish", {{"User Remarks", json::array({"kept \"as\" typed"})}}));
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    app = ZR_MCWIZ_build_wizard(1);
    ZR_MCWIZ_load_edit_values(app, 1, r->feature);
    std::vector<std::string> expected = route;
    if (certified) expected.push_back("mc_report");
    EXPECT_EQ(expressions("mirror_certification1"), expected);
    EXPECT_EQ(app->askStep(ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_REPORT_STEP)->askStatus(), certified);
    EXPECT_FALSE(app->askStep(ZR_MCWIZ_SGRP_GROUP, 0)->askStatus());
    EXPECT_TRUE(app->askStep(ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_OUTPUT_STEP)->askStatus());
    EXPECT_EQ(app->askLocation(), ZR_MCWIZ_DRIVER_SIDE);
    char* instance = nullptr;
    static_cast<ZR_WIZ_eye_step*>(app->askStep(ZR_MCWIZ_ELLIPSE_GROUP, 0))->askEyellipse(nullptr, &instance);
    EXPECT_STREQ(instance, kEye);
    SM_free(instance);
    double pivot[3];
    app->askMirrorGroup()->askPivotPoint(pivot);
    EXPECT_EQ(std::vector<double>(pivot, pivot + 3), (std::vector<double>{1900.0, -900.0, 1000.0}));
    int count = 0;
    char** lines = nullptr;
    app->askOutputGroup()->askUserRemarks(&count, &lines);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(lines[0], "kept \"as\" typed");
    SM_free(lines[0]);
    SM_free(lines);
    ZR_MCWIZ_delete_step_exps(app);
    tessun::releaseFeatureRecord(app);
    OM_delete_object(app);
    app = nullptr;
  }
}

}  // namespace mcwiz_rule_test
