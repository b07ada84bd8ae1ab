// The direct field of view's angle checkers: the validation object the rule
// class builds for a view through an aperture, and the check report the user
// sees of it (criterion, current value and picture per row), with the
// session's angles and requirement settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/validation.h"
#include "tests/vision/dfvwiz_test_util.h"

namespace dfvwiz_check_test {

using dfvtest::json;
using testutil::concat;
using testutil::step;

// One report row as shown: picture, angle, criterion, current value.
using Row = std::vector<std::string>;

class DfvCheck : public dfvtest::DfvWizard {
 protected:
  // Sets the criteria minimums (left, right, up, down) as customer defaults.
  static void criteria(const char* left, const char* right, const char* up, const char* down) {
    auto& d = host::session().customerDefaults;
    d["ZR_DFV_REQUIREMENT_ANG_LEFT"] = left;
    d["ZR_DFV_REQUIREMENT_ANG_RIGHT"] = right;
    d["ZR_DFV_REQUIREMENT_ANG_UP"] = up;
    d["ZR_DFV_REQUIREMENT_ANG_DOWN"] = down;
  }
  // A run through a square aperture with checkers on, ending on the report.
  void runToReport(bool checkers = true) {
    square("L", 0.0);
    run(concat({step("Welcome"), individual(), step("View Limitation"),
                {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}}, {"do", "next"}},
                step("Output Options", checkers ? "next" : "finish", {{"Add Requirement Checkers", checkers}}),
                checkers ? step("Check Report", "finish") : json::array()}));
  }
  // A picture's item name without the "#n" of a repeated picture.
  static std::string picture(const std::string& name) { return name.substr(0, name.find('#')); }
  // The four rows of the last report shown: the texts and pictures of the
  // items after the "Current Value" heading.
  static std::vector<Row> reportRows() {
    const json items = lastItems("Check Report");
    std::vector<std::string> cells;
    bool inTable = false;
    for (const json& it : items) {
      if (inTable && cells.size() < 16) {
        if (it.contains("text")) cells.push_back(it["text"]);
        else if (it.contains("name")) cells.push_back(picture(it["name"]));
      }
      if (it.value("text", "") == "Current Value" || it.value("name", "") == "Current Value") inTable = true;
    }
    std::vector<Row> rows;
    for (std::size_t i = 0; i + 4 <= cells.size(); i += 4) rows.push_back(Row(cells.begin() + i, cells.begin() + i + 4));
    return rows;
  }
  // The checkers of the instance's validation object: name and result
  // (-1 without one).
  static std::vector<std::pair<std::string, int>> checkers(const char* instance) {
    std::vector<std::pair<std::string, int>> out;
    tag_t object = NULL_TAG;
    if (ZR_find_validation_app_object(instance, "%kz_zr_dfv", &object) || object == NULL_TAG) return out;
    int count = 0;
    VALIDATION_checker_s* list = nullptr;
    if (VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &list)) return out;
    for (int i = 0; i < count; ++i) {
      int result = -1;
      if (list[i].result != NULL_TAG) JAX_VALIDATION_get_check_result(list[i].result, &result);
      out.emplace_back(list[i].name ? list[i].name : "", result);
    }
    VALIDATION_APPLICATION_free_checker_objects(count, list);
    return out;
  }
};

TEST_F(DfvCheck, TheReportShowsEachAngleAgainstItsMinimumWithItsPicture) {
  criteria("30", "70", "17", "10");
  runToReport();
  // Default angles 60, 60, 20, 8: the passenger side and the down angle
  // fall short of their minimums.
  const std::vector<Row> expected = {
      {"checkgreen_sc.bmp", "Driver Side Angle", ">30.0", "60.00"},
      {"delete_sc.bmp", "Passenger Side Angle", ">70.0", "60.00"},
      {"checkgreen_sc.bmp", "Up Angle", ">17.0", "20.00"},
      {"delete_sc.bmp", "Down Angle", ">10.0", "8.00"},
  };
  EXPECT_EQ(reportRows(), expected);
  const std::vector<std::pair<std::string, int>> made = {
      {"Driver_Side_Angle", 0}, {"Passenger_Side_Angle", 3}, {"Up_Angle", 0}, {"Down_Angle", 3}};
  EXPECT_EQ(checkers("ZR_DFV1"), made);
  // The checker reads the angle from the part expression the output names.
  ASSERT_EQ(host::workPart().expressions.count("Down_Angle_exp"), 1u);
  EXPECT_EQ(host::workPart().expressions.at("Down_Angle_exp").formula, "8.000000");
}

TEST_F(DfvCheck, TheSessionsAnglesDecideTheResultsAndAnAngleThatIsNoNumberShowsNoValue) {
  criteria("30", "30", "17", "4");
  host::session().outputs["%kz_zr_dfv"] = {{"Driver_Side_Angle", 25.5}, {"Up_Angle", "none"}};
  runToReport();
  const std::vector<Row> expected = {
      {"delete_sc.bmp", "Driver Side Angle", ">30.0", "25.50"},
      {"checkgreen_sc.bmp", "Passenger Side Angle", ">30.0", "60.00"},
      // No value and no result: the row keeps its value and picture.
      {"checkgreen_sc.bmp", "Up Angle", ">17.0", "No Value"},
      {"checkgreen_sc.bmp", "Down Angle", ">4.0", "8.00"},
  };
  EXPECT_EQ(reportRows(), expected);
  const std::vector<std::pair<std::string, int>> made = {
      {"Driver_Side_Angle", 3}, {"Passenger_Side_Angle", 0}, {"Up_Angle", -1}, {"Down_Angle", 0}};
  EXPECT_EQ(checkers("ZR_DFV1"), made);
}

TEST_F(DfvCheck, AnExternalRequirementReadsAsTheSessionsCriterion) {
  criteria("0", "0", "0", "0");
  auto& d = host::session().customerDefaults;
  d["ZR_REQUIREMENT_SETTING_DFV_TYPE_UNX"] = "1";
  d["ZR_DFV_PROJ_NAME"] = "Car";
  d["ZR_DFV_DRIVER_ANGLE_PROPERTY_NAME"] = "drv";
  host::session().outputs["VALIDATION_APPLICATION_external_requirement"] = {
      {"drv", {{"criterion", "wide enough"}}}, {"*", {{"min", 50.0}, {"max", 1e31}}}};
  runToReport();
  const std::vector<Row> rows = reportRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][2], "wide enough");
  EXPECT_EQ(rows[1][2], ">50.0");
  EXPECT_EQ(rows[1][0], "checkgreen_sc.bmp");
  EXPECT_EQ(rows[3][0], "delete_sc.bmp");  // 8 below 50
}

TEST_F(DfvCheck, OnlyAnApertureViewWithCheckersOnHasAValidationObjectAndItGoesWhenTheyAreOff) {
  runToReport(false);
  EXPECT_TRUE(checkers("ZR_DFV1").empty());
  EXPECT_EQ(value("ZR_DFV1", "CreateChecker?"), "false");

  host::RuleInstance* inst = host::findRule(part, "ZR_DFV1");
  ASSERT_NE(inst, nullptr);
  // Asking for checkers makes them; asking no more removes them again.
  const char* names[] = {"Geometry_or_Angle?", "CreateChecker?"};
  const char* on[] = {"0", "true"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "V", "%kz_zr_dfv", 2, names, on), 0);
  EXPECT_EQ(checkers("V").size(), 4u);
  const char* off[] = {"0", "false"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "V", "%kz_zr_dfv", 2, names, off), 0);
  EXPECT_TRUE(checkers("V").empty());
  const char* angles[] = {"1", "true"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "W", "%kz_zr_dfv", 2, names, angles), 0);
  EXPECT_TRUE(checkers("W").empty());
}

}  // namespace dfvwiz_check_test

namespace dfvwiz_check_test {

// A host query whose failure would change what the run writes is
// reported and the model stays as it was, where a quiet fallback would
// have written an aperture without one of its curves. (A colour the host
// cannot tell falls back to the general colour, which the output step
// shows the user.)
TEST_F(DfvCheck, AFailedQueryThatDecidesTheInstanceIsReportedAndUndone) {
  struct Case {
    const char* call;
    int nth;     // the type of the first curve put in the collector
    bool shown;  // whether the run got as far as the aperture
  };
  for (const Case c : {Case{"RM_ask_entity_type_and_subtype", 5, true}}) {
    SCOPED_TRACE(c.call);
    start(0);
    square("L", 0.0);
    const host::Model before = host::session().model;
    host::armFault({c.call, 12345, c.nth, 1, "return"});
    run(c.shown ? concat({step("Welcome"), individual(), step("View Limitation"),
                          {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}}, {"do", "next"}}})
                : json::array());
    EXPECT_FALSE(testutil::events("exception").empty());
    EXPECT_TRUE(host::session().model == before);
  }
}

}  // namespace dfvwiz_check_test
