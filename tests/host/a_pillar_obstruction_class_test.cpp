// Contract of the A-pillar obstruction rule class's validation object: its
// checkers by standard, their maxima from the requirement parameters, the
// angles a session sets, none in the angle limit mode; the point and
// collector outputs the wizard's edit reads back; and the instance
// manager's delete of single rules of an instance.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/expr.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/validation.h"
#include "transcript_util.h"

namespace a_pillar_obstruction_class_test {

using Params = std::vector<std::pair<std::string, std::string>>;
// Every create and every lookup of the instance's validation object uses this class, so the rows
// always come from the class the rule was made with.
constexpr const char* kClass = "%kz_zr_a_pillar_obstruction_area";

// One checker as the validation application reports it.
struct Row {
  std::string name;
  int result;  // -1: none
  // The requirement's maximum as std::to_string prints a double, with six decimals, so a maximum
  // of 6 reads "6.000000".
  std::string criterion;
  // True when the checker carries a non-empty expression text, false when that text is null or
  // empty.
  bool valued;
  bool operator==(const Row& o) const {
    return name == o.name && result == o.result && criterion == o.criterion && valued == o.valued;
  }
};
// Lets gtest print a row in failure messages, so a mismatching checker shows all four fields.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.name << " " << r.result << " " << r.criterion << " " << r.valued;
}

class APillarClass : public ::testing::Test {
 protected:
  // Resets the host session and makes a fresh part before KBL_init_part runs on it; the table
  // tests call it again for each case so that every case starts from a clean part.
  void SetUp() override {
    host::resetSession();
    part = host::newPart("pillar", 0);
    KBL_init_part(part);
  }
  void TearDown() override { host::resetSession(); }
  // names and values hold c_str pointers into params, which stay valid because params outlives the
  // call. The default name apo1 is the one that output and the tests read back, so creating it
  // again re-applies the same instance.
  int create(const Params& params, const char* name = "apo1") {
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) {
      names.push_back(n.c_str());
      values.push_back(v.c_str());
    }
    return ZR_RL_create_child_rule(part, "root:", name, kClass, static_cast<int>(names.size()), names.data(),
                                   values.data());
  }
  // Reads a value of instance apo1 only, whatever name create was given; "(none)" stands for a
  // rule with no value.
  std::string output(const char* name) const {
    const std::string* v = host::ruleValue(*host::findRule(part, "apo1"), name);
    return v ? *v : "(none)";
  }
  // An instance with no validation object, or a failed lookup, yields no rows; otherwise there is
  // one row per checker, in the order the application lists them.
  static std::vector<Row> rows(const char* instance) {
    std::vector<Row> out;
    tag_t object = NULL_TAG;
    if (ZR_find_validation_app_object(instance, kClass, &object) || object == NULL_TAG) return out;
    int count = 0;
    VALIDATION_checker_s* list = nullptr;
    EXPECT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &list), 0);
    for (int i = 0; i < count; ++i) {
      // The row starts with result -1, so a checker with no result tag keeps that value.
      Row r{list[i].name, -1, "", list[i].expression_text && *list[i].expression_text};
      if (list[i].result != NULL_TAG) {
        EXPECT_EQ(JAX_VALIDATION_get_check_result(list[i].result, &r.result), 0);
      }
      VALIDATION_requirement_detail_s detail{};
      // The criterion comes from the requirement linked to the checker, not from the checker
      // itself. Its detail is freed on each pass, and the checker list is freed once after the
      // loop.
      EXPECT_EQ(VALIDATION_APPLICATION_ask_requirement_detail(list[i].requirement, &detail), 0);
      r.criterion = std::to_string(detail.max);
      VALIDATION_APPLICATION_free_requirement_detail(&detail);
      out.push_back(r);
    }
    VALIDATION_APPLICATION_free_checker_objects(count, list);
    return out;
  }
  tag_t part = NULL_TAG;
};

TEST_F(APillarClass, CheckersFollowTheStandardEachPassingAtOrBelowItsMaximum) {
  struct Case {
    const char* id;
    Params params;
    std::vector<Row> rows;
  };
  // The first case's id shows the pattern: 6.2 above 6 fails with 3, while 30 at its maximum of 30
  // and 43.2 below 60 pass with 0. The standard decides which checkers exist, and Required_Data
  // gives their maxima in checker order; GB and EEC/ECE have no eye rotation checker.
  const Case cases[] = {
      {"SAE class A: obstruction 6.2 above 6, eye 30 at 30, head 43.2 below 60",
       {{"standard", "0"}, {"AnalysisMethod", "0"}, {"Required_Source_Type", "0"},
        {"Required_Data", "{6.000000, 30.000000, 60.000000}"}},
       {{"Obstruction_Angle", 3, "6.000000", true},
        {"Eye_Rotation_Angle", 0, "30.000000", true},
        {"Head_Turn_Angle", 0, "60.000000", true}}},
      {"SAE class B with criteria geometry limited by a point",
       {{"standard", "1"}, {"AnalysisMethod", "1"}, {"LimitMethod", "0"}, {"Required_Source_Type", "0"},
        {"Required_Data", "{7.000000, 20.000000, 40.000000}"}},
       {{"Obstruction_Angle", 0, "7.000000", true},
        {"Eye_Rotation_Angle", 3, "20.000000", true},
        {"Head_Turn_Angle", 3, "40.000000", true}}},
      {"GB: no eye rotation checker, the two maxima in order",
       {{"standard", "3"}, {"AnalysisMethod", "0"}, {"Required_Source_Type", "0"},
        {"Required_Data", "{6.000000, 40.000000}"}},
       {{"Obstruction_Angle", 3, "6.000000", true}, {"Head_Turn_Angle", 3, "40.000000", true}}},
      {"EEC/ECE", {{"standard", "2"}, {"Required_Source_Type", "0"}, {"Required_Data", "{7.000000, 40.000000}"}},
       {{"Obstruction_Angle", 0, "7.000000", true}, {"Head_Turn_Angle", 3, "40.000000", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // SetUp resets the session again and makes a new part, so no case sees the previous case's
    // apo1.
    SetUp();
    ASSERT_EQ(create(c.params), 0);
    EXPECT_EQ(rows("apo1"), c.rows);
  }
}

TEST_F(APillarClass, AngleLimitsOrAnUnknownSourceHaveNoValidationObjectAndLoseAnEarlierOne) {
  // Neither case gives Required_Data: the first chooses LimitMethod 2 under AnalysisMethod 1, the
  // second a source type of 7. Either one must remove the three checkers made just before it.
  const Params cases[] = {{{"standard", "0"}, {"AnalysisMethod", "1"}, {"LimitMethod", "2"}},
                          {{"standard", "0"}, {"Required_Source_Type", "7"}}};
  for (const Params& without : cases) {
    // The last parameter's name labels the case: LimitMethod or Required_Source_Type.
    SCOPED_TRACE(without.back().first);
    SetUp();
    ASSERT_EQ(create({{"standard", "0"}, {"Required_Data", "{6.0, 30.0, 60.0}"}}), 0);
    ASSERT_EQ(rows("apo1").size(), 3u);
    // The name is again apo1, so this re-applies the rule instead of making a second instance.
    ASSERT_EQ(create(without), 0);
    EXPECT_TRUE(rows("apo1").empty());
    tag_t object = NULL_TAG;
    // Finding no object is not an error: the lookup returns 0 and leaves the tag null.
    EXPECT_EQ(ZR_find_validation_app_object("apo1", kClass, &object), 0);
    EXPECT_EQ(object, NULL_TAG);
  }
}

TEST_F(APillarClass, ASessionSetsTheAnglesAndAnAngleThatIsNoNumberLeavesItsCheckerBare) {
  // Outputs set in the session for this class become the instance's outputs. 5.5 is at or below
  // the maximum of 6 and passes with 0, while the quoted "far" is no number, so its checker gets
  // no result tag (-1) and no expression text.
  host::session().outputs[kClass]["Obstruction_Angle"] = "5.5";
  host::session().outputs[kClass]["Head_Turn_Angle"] = "\"far\"";
  host::session().outputs[kClass]["rcode"] = "3";
  ASSERT_EQ(create({{"standard", "2"}, {"Required_Data", "{6.0, 60.0}"}}), 0);
  EXPECT_EQ(rows("apo1"), (std::vector<Row>{{"Obstruction_Angle", 0, "6.000000", true},
                                            {"Head_Turn_Angle", -1, "60.000000", false}}));
  // The rcode set in the session comes back unchanged as the instance's output.
  EXPECT_EQ(output("rcode"), "3");
  double value = 0.0;
  // Obstruction_Angle_exp holds a rule literal that names an expression; parsing it and asking the
  // part for that expression's value gives back the 5.5 set above.
  EXPECT_EQ(EXP_ask_value(part, host::parseRuleLiteral(output("Obstruction_Angle_exp")).text.c_str(), &value), 0);
  EXPECT_DOUBLE_EQ(value, 5.5);
}

TEST_F(APillarClass, PointsComeFromTheirObjectsAndGeometryFromItsCollector) {
  host::Entity point;
  point.type = host::kTypePoint;
  point.pos[0] = 10.0;
  point.pos[1] = 20.0;
  point.pos[2] = 30.0;
  const tag_t pointTag = host::addObject(part, point);
  host::Entity collector;
  collector.type = host::kTypeSmartCollector;
  const tag_t collectorTag = host::addObject(part, collector);
  // The collector's rule refers to the point, so LimitGeometry_used comes out as that point's tag
  // even though LimitGeometry itself is an empty list.
  host::findObject(collectorTag)->rules.push_back(host::ruleText(0, {pointTag}));
  ASSERT_EQ(create({{"standard", "0"},
                    {"Existing_P_point_input", std::to_string(pointTag)},
                    {"AnalysisMethod", "1"},
                    {"LimitMethod", "1"},
                    {"LimitGeometry", "{}"},
                    {"LimitGeometry_collector", "{" + std::to_string(collectorTag) + "}"},
                    {"a_pillar_side_input", "0"}}),
            0);
  // Existing_P_point is rebuilt from the point object's position. LimitPoint, which is never
  // given, reads as the origin, and side input 0 gives left_side_a_pillar? TRUE.
  EXPECT_EQ(output("Existing_P_point"), "point(10.000000, 20.000000, 30.000000)");
  EXPECT_EQ(output("LimitPoint"), "point(0.000000, 0.000000, 0.000000)");
  EXPECT_EQ(output("LimitGeometry_used"), "{" + std::to_string(pointTag) + "}");
  EXPECT_EQ(output("left_side_a_pillar?"), "TRUE");
  EXPECT_EQ(output("obstruction?"), "TRUE");
}

TEST_F(APillarClass, TheInstanceManagerDeletesOneNamedRuleOfAnInstance) {
  ASSERT_EQ(create({{"standard", "0"}, {"EyeMethod", "2"}}), 0);
  ASSERT_EQ(ZR_RL_create_rule("root:apo1:", "display_layer", "Integer", "5"), 0);
  // The rule is asked for as EYEMETHOD and EyeMethod is removed, so the name matches without
  // regard to case; an unknown rule name also returns 0.
  EXPECT_EQ(KBL_delete_instance_rule("root:apo1:", "EYEMETHOD"), 0);
  EXPECT_EQ(KBL_delete_instance_rule("root:apo1:", "no_such_rule"), 0);
  EXPECT_EQ(output("EyeMethod"), "(none)");
  EXPECT_EQ(output("standard"), "0");
  EXPECT_EQ(output("display_layer"), "5");
  // An instance that does not exist gives a nonzero code instead.
  EXPECT_EQ(KBL_delete_instance_rule("root:apo2:", "standard"), 620002);
  // The last "call" event names no_such_rule, so the failed call on apo2 adds no call event after
  // it.
  const auto calls = testutil::events("call");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back()["rule"], "no_such_rule");
}

}  // namespace a_pillar_obstruction_class_test
