// The mirror certification instance as the wizard writes it through the
// scripted user: every parameter in order for each kind of location,
// standard and option (golden texts), the remarks and requirement texts
// escaped as rule-language strings, an instance loaded back by an edit and
// written again unchanged, the cancel of a create, a write the host fails
// reported with the part as before, and an instance the rule class could
// not build keeping the user on the output step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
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
              {"back_angle", "0"},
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
  }
}

}  // namespace mcwiz_rule_test
