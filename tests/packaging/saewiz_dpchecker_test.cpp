// The occupant packaging wizard's "Posture Checker" step through the
// scripted user, in edit runs on a driver's occupant: the checker child it
// writes and deletes (and the older class it always drops), the toggle's
// source, the result table filled from the child's validation object (the
// first four checkers by their place in the host's order, values read by
// expression tag or name),
// the validation and illustration buttons, availability and icon; and the
// registration of the posture checker, hand reach and seat track travel
// classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/validation.h"
#include "packaging/zr_saewiz_dpchecker.h"
#include "tests/registration_table.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"

namespace saewiz_dpchecker_test {

using json = nlohmann::ordered_json;

constexpr const char* kDialog = "Position Checker";
constexpr const char* kToggle = "Create driving posture checkers";
constexpr const char* kOlderClass = "%kz_zr_extract_dp_checker";

// A result row as a display showed it: icon ("" hidden), check item,
// criteria, value ("" hidden).
struct Row {
  std::string icon, item, criteria, value;
  bool operator==(const Row& o) const {
    return icon == o.icon && item == o.item && criteria == o.criteria && value == o.value;
  }
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.icon << " | " << r.item << " | " << r.criteria << " | " << r.value << "}";
}

// The four rows after the "Value" heading of a display.
std::vector<Row> rows(const json& items) {
  std::vector<Row> out;
  std::size_t i = 0;
  while (i < items.size() && items[i].value("text", std::string()) != "Value") ++i;
  for (++i; out.size() < 4 && i + 3 < items.size(); i += 4) {
    const json& icon = items[i];
    std::string name = icon.value("name", std::string());
    name = name.substr(0, name.find('#'));
    const json& value = items[i + 3];
    out.push_back({icon.value("visible", true) ? name : "",
                   items[i + 1].value("text", std::string()),
                   items[i + 2].value("text", std::string()),
                   value.value("visible", true) ? value.value("text", std::string()) : ""});
  }
  return out;
}

const std::vector<Row> kNoResults = {
    {"", "Angle\n-Hip Point", "50.67 ~ 69.64", ""},
    {"", "Angle\n-SWC", "80.55 ~ 85.55", ""},
    {"", "Angle\n-Heel", "45.00 ~ 55.00", ""},
    {"", "Dist.\n-Heel-SWC", "720.4 ~ 810.8 ", ""},
};

class DpChecker : public saewiztest::OccupantStep {
 protected:
  DpChecker() : OccupantStep(kDialog, ZR_SAEWIZ_DPCHECKER_GROUP) {}
  void SetUp() override {}
  // A part expression with its expression object.
  static tag_t expression(const char* name, const char* formula) {
    host::Expression e;
    e.name = name;
    e.formula = formula;
    host::workPart().expressions[name] = e;
    host::Entity object;
    object.type = host::kTypeExpression;
    object.name = name;
    return host::addObject(host::workPart().tag, object);
  }
  static VALIDATION_requirement_s range(double min, double max) {
    VALIDATION_requirement_s r{};
    r.min = min;
    r.max = max;
    return r;
  }
  struct Checker {
    const char* name;
    int requirement;  // index into the requirements, -1 none
    const char* expression;
  };
  // Replaces the checkers of the child's validation object, bound to their
  // expressions by name or by the expression objects' tags.
  static void checkers(const std::vector<VALIDATION_requirement_s>& requirements, const std::vector<Checker>& list,
                       bool byTag = false) {
    tag_t object = NULL_TAG;
    ASSERT_EQ(ZR_create_validation_app_object("root:dp_checker1:", "dp_checker1_Driver_Posture", "Driver_Posture",
                                              ZR_SAEWIZ_DPCHECKER_CLASS, &object),
              0);
    std::vector<tag_t> handles(requirements.size());
    ASSERT_EQ(VALIDATION_APPLICATION_set_requirements(object, static_cast<int>(requirements.size()),
                                                      requirements.data(), handles.data()),
              0);
    std::vector<tag_t> bound, tags;
    std::vector<const char*> names, expressions;
    for (const Checker& c : list) {
      bound.push_back(c.requirement < 0 ? NULL_TAG : handles[c.requirement]);
      names.push_back(c.name);
      expressions.push_back(c.expression);
      tag_t tag = NULL_TAG;
      for (const auto& [t, e] : host::workPart().objects)
        if (e.type == host::kTypeExpression && e.name == c.expression) tag = t;
      tags.push_back(tag);
    }
    const int n = static_cast<int>(list.size());
    if (byTag) {
      ASSERT_EQ(VALIDATION_APPLICATION_eval_results_by_tag(object, n, bound.data(), tags.data(), names.data()), 0);
    } else {
      ASSERT_EQ(VALIDATION_APPLICATION_eval_results(object, n, bound.data(), expressions.data(), names.data()), 0);
    }
  }
  // Element `group` of the occupant's stored step-status list.
  std::string storedStatus(int group) {
    std::string list = value(kOccupant, "step_status");
    list = list.substr(1, list.size() - 2) + ",";
    for (int g = 0; g < group; ++g) list = list.substr(list.find(',') + 1);
    return list.substr(0, list.find(','));
  }
  static int count(const char* key) {
    int n = 0;
    for (const auto& e : host::session().transcript) n += e.contains(key);
    return n;
  }
};

// ---------------------------------------------------------------- classes

TEST(SaeFeatureStepClasses, PostureHandReachAndSeatTravelClassesWithTheirAttributeRows) {
  testutil::expectClasses("Corvane::ZR_SAEWIZ", {
      {"Corvane::ZR_SAEWIZ_dpchecker_group", "Corvane::ZR_WIZ_step_group", 0x80000046, {}},
      {"Corvane::ZR_SAEWIZ_dpchecker_step", "Corvane::ZR_WIZ_design_step", 0x80000056, {"Option:80000018:0:1:0"}},
      {"Corvane::ZR_SAEWIZ_hr_group", "Corvane::ZR_WIZ_step_group", 0x8000004b, {}},
      {"Corvane::ZR_SAEWIZ_hr_step", "Corvane::ZR_WIZ_design_step", 0x8000005a, {"HROptions:80000023:0:1:3"}},
      {"Corvane::ZR_SAEWIZ_seat_travel_group", "Corvane::ZR_WIZ_step_group", 0x8000004c, {}},
      {"Corvane::ZR_SAEWIZ_seat_travel_step",
       "Corvane::ZR_WIZ_design_step",
       0x80000057,
       {"TravelValue:80000019:13:201:9", "TravelMethod:8000001a:3:1:0", "SeatPosOption:8000001b:0:1:0",
        "TravelOption:8000001c:0:1:0"}},
  });
}

// ------------------------------------------------------------------ apply

TEST_F(DpChecker, ApplyWritesOrDeletesTheCheckerChildAndAlwaysDropsTheOlderOne) {
  struct Case {
    const char* id;
    bool had;    // a checker child before
    bool older;  // a child of the older class before
    bool on;     // the toggle as the user leaves it
  } cases[] = {
      {"create", false, false, true},
      {"rewrite in place", true, true, true},
      {"delete", true, false, false},
      {"nothing to delete", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepareDriver();
    if (c.had) addChild("dp_checker1", ZR_SAEWIZ_DPCHECKER_CLASS);
    if (c.older) addChild("extract_dp_checker1", kOlderClass);
    EXPECT_EQ(loop(json::array({answer({{kToggle, c.on}}, "finish")})), -2);
    EXPECT_TRUE(instances(kOlderClass).empty());
    const auto checkers = instances(ZR_SAEWIZ_DPCHECKER_CLASS);
    ASSERT_EQ(checkers.size(), c.on ? 1u : 0u);
    if (c.on) {
      EXPECT_EQ(checkers[0], "dp_checker1");
      saewiztest::Params written = paramList(checkers[0]);
      std::sort(written.begin(), written.end());
      EXPECT_EQ(written, (saewiztest::Params{{"hpd", "Root:occupant_packaging1:"},
                                             {"isOccApp", "True"},
                                             {"steer_wheel_instance", "Root:sae_steer1:"}}));
    }
    // The finish stored the group as visited.
    EXPECT_EQ(storedStatus(ZR_SAEWIZ_DPCHECKER_GROUP), "True");
  }
}

TEST_F(DpChecker, TheToggleShowsTheDefaultsTheChildOrTheUsersChoice) {
  struct Case {
    const char* id;
    bool visited;  // the group's stored step status
    bool child;
    int defaultOption;
    bool shown;
  } cases[] = {
      {"create: the default on", false, false, 1, true},
      {"create: the default off", false, false, 0, false},
      {"never visited: the default even with a child", false, true, 0, false},
      {"first edit display: the child exists", true, true, 0, true},
      {"first edit display: no child", true, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepare(0, 0, c.visited ? std::vector<int>{ZR_SAEWIZ_DPCHECKER_GROUP} : std::vector<int>{}, true);
    host::session().vehicle.dpCheckerOption = c.defaultOption;
    if (c.child) addChild("dp_checker1", ZR_SAEWIZ_DPCHECKER_CLASS);
    // Illustration keeps the toggle the user chose over the next display.
    loop(json::array({answer({{kToggle, !c.shown}}, "press:Illustration"),
                      {{"dialog", "Illustration"}, {"do", "ok"}},
                      answer(json(), "cancel")}));
    EXPECT_EQ(valueOf(shown(0), kToggle), c.shown);
    EXPECT_EQ(valueOf(shown(1), kToggle), !c.shown);
    EXPECT_EQ(shownItems("Illustration", 0)[0].value("name", std::string()),
              "vpack_posture_checker_illustration.bmp");
  }
}

// ----------------------------------------------------------- result table

TEST_F(DpChecker, WithoutACheckerChildTheTableKeepsItsCriteriaAndTheValidationButtonsAreOff) {
  prepareDriver();
  loop(json::array({answer(json(), "cancel")}));
  const json items = shown(0);
  EXPECT_EQ(rows(items), kNoResults);
  EXPECT_FALSE(sensitive(items, "vetmark_results"));
  EXPECT_FALSE(sensitive(items, "textfile"));
  EXPECT_EQ(host::session().prompt, "Check driver posture");
}

// The host's first checker fills the hip point row, the second the heel
// row, the third the steering wheel centre row and the fourth the distance
// row, whatever their names say; a name the step does not know leaves its
// row as it was, and a fifth checker is not read. A checker bound to its
// expression by tag shows the same value as one bound by name.
TEST_F(DpChecker, TheFirstFourCheckersFillTheRowsOfTheirPlacesInTheHostsOrder) {
  for (bool byTag : {false, true}) {
    SCOPED_TRACE(byTag ? "bound by tag" : "bound by name");
    prepareDriver({ZR_SAEWIZ_DPCHECKER_GROUP});
    addChild("dp_checker1", ZR_SAEWIZ_DPCHECKER_CLASS);
    expression("dist_exp", "820");
    expression("hip_exp", "60.123");
    expression("swc_exp", "83");
    expression("heel_exp", "50");
    VALIDATION_requirement_s text = range(0, 0);
    text.value_type = REQ_VALUE_TEXT;
    text.criterion = "as drawn";
    checkers({range(720, 810), text, range(80, 90), range(45, 55)}, {{"Heel_SWC_Distance", 0, "dist_exp"},
                                                                     {"Unknown_Checker", 2, "swc_exp"},
                                                                     {"Hip_Point_Angle", 1, "hip_exp"},
                                                                     {"Heel_Point_Angle", -1, ""},
                                                                     {"SWC_Point_Angle", 3, "heel_exp"}},
             byTag);
    loop(json::array({answer(json(), "cancel")}));
    const std::vector<Row> want = {
        {"delete_sc", "Angle\n-Hip Point", "720.00 ~ 810.00", "820.00"},
        {"checkgreen_sc", "Angle\n-SWC", "as drawn", "60.12"},
        kNoResults[2],
        kNoResults[3],
    };
    const json items = shown(0);
    EXPECT_EQ(rows(items), want);
    EXPECT_TRUE(sensitive(items, "vetmark_results"));
  }
}

TEST_F(DpChecker, UpdateWritesTheCheckersAndShowsWhatTheHostComputedUnderTheirLabels) {
  prepareDriver();
  loop(json::array({answer({{kToggle, true}}, "press:Update"), answer(json(), "cancel")}));
  ASSERT_EQ(showings(), 2);
  EXPECT_EQ(rows(shown(0)), kNoResults);
  // The host's checkers come hip, heel, SWC, distance; each result stands
  // under its own label with the value of its own expression.
  const auto checker = instances(ZR_SAEWIZ_DPCHECKER_CLASS);
  ASSERT_EQ(checker.size(), 1u);
  struct Expect {
    const char* output;
    const char* item;
    const char* criteria;
    double min, max;
  } expect[] = {
      {"Hip_Point_Angle_exp", "Angle\n-Hip Point", "50.67 ~ 69.64", 50.67, 69.64},
      {"SWC_Point_Angle_exp", "Angle\n-SWC", "80.55 ~ 85.55", 80.55, 85.55},
      {"Heel_Point_Angle_exp", "Angle\n-Heel", "45.00 ~ 55.00", 45.0, 55.0},
      {"Heel_SWC_Distance_exp", "Dist.\n-Heel-SWC", "720.40 ~ 810.80", 720.4, 810.8},
  };
  std::vector<Row> want;
  for (const Expect& e : expect) {
    double v = 0.0;
    const std::string* name = host::ruleValue(*host::findRule(part, checker[0]), e.output);
    ASSERT_NE(name, nullptr) << e.output;
    ASSERT_EQ(EXP_ask_value(part, host::parseRuleLiteral(*name).text.c_str(), &v), 0);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    want.push_back({v >= e.min && v <= e.max ? "checkgreen_sc" : "delete_sc", e.item, e.criteria, text});
  }
  EXPECT_EQ(rows(shown(1)), want);
  // The heel to steering wheel centre distance of the fixture's L11 400 and
  // H17 620.
  EXPECT_EQ(want[3].value, "737.83");
}

TEST_F(DpChecker, TheValidationButtonsOpenTheResultsAndWriteTheLog) {
  prepareDriver({ZR_SAEWIZ_DPCHECKER_GROUP});
  addChild("dp_checker1", ZR_SAEWIZ_DPCHECKER_CLASS);
  // The log button keeps the dialog; the results button shows it again.
  loop(json::array(
      {answer(json(), "press:textfile"), answer(json(), "press:vetmark_results"), answer(json(), "cancel")}));
  EXPECT_EQ(count("file_written"), 1);
  EXPECT_EQ(count("menu_button"), 1);
}

// ------------------------------------------------ availability and icon

TEST_F(DpChecker, AvailableOnceTheOccupantHasASteeringWheelAndTheIconFollowsTheChild) {
  struct Case {
    const char* id;
    bool wheel, visited, child;
    bool available;
    const char* icon;
  } cases[] = {
      {"no wheel", false, false, false, false, "questionmark_sc"},
      {"wheel", true, false, false, true, "questionmark_sc"},
      {"visited", true, true, false, true, "checkbox_unchecked_sc"},
      {"checker child", true, true, true, true, "check_sc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepare(0, 0, c.visited ? std::vector<int>{ZR_SAEWIZ_DPCHECKER_GROUP} : std::vector<int>{}, c.wheel);
    if (c.child) addChild("dp_checker1", ZR_SAEWIZ_DPCHECKER_CLASS);
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_DPCHECKER_GROUP);
    EXPECT_EQ(group->isAvailable(), c.available);
    EXPECT_STREQ(group->askIcon(), c.icon);
    EXPECT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    EXPECT_STREQ(actions[0].label, "Edit");
    EXPECT_EQ(static_cast<ZR_SAEWIZ_action_s*>(actions[0].client)->group, ZR_SAEWIZ_DPCHECKER_GROUP);
    SM_free(actions[0].client);
    SM_free(actions);
    OM_delete_object(app);
  }
}

}  // namespace saewiz_dpchecker_test
