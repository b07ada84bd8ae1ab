// The glazing shade band instance as the finish writes it, per choice of
// glazing areas (golden texts: names, order and literals), a collector that
// stands for its faces, and the edit that loads an instance back and writes
// it again unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/select.h"
#include "host/select.h"
#include "tests/windshield/glazewiz_test_util.h"

namespace glazewiz_rule_test {

using namespace glazetest;

// The golden text with F, S and R standing for the three faces' tags.
std::string withTags(std::string text) {
  const char* marks[] = {"<F>", "<S>", "<R>"};
  for (int i = 0; i < 3; ++i)
    for (std::size_t at = text.find(marks[i]); at != std::string::npos; at = text.find(marks[i]))
      text.replace(at, 3, std::to_string(objectTag(kFaces[i])));
  return text;
}

struct WriteCase {
  const char* id;
  std::vector<bool> on;
  bool rearSwitch;
  double rearHeight;
  int finishGroup, finishStep;  // where Finish is pressed
  const char* golden;
};

const WriteCase kWrites[] = {
    {"forward only", {true, false, false}, false, 0.0, 3, 0,
     "eyellipse=Root:eyellipse1:\n"
     "glazing_switch={True,False,False}\n"
     "forward_glazing_surface={<F>}\n"
     "forward_collector={}\n"
     "upper_view_switch=False\n"
     "upper_view_height=0.000000\n"},
    {"rear only, switch off", {false, false, true}, false, 700.0, 3, 2,
     "eyellipse=Root:eyellipse1:\n"
     "glazing_switch={False,False,True}\n"
     "rear_glazing_surface={<R>}\n"
     "rear_collector={}\n"
     "upper_view_switch=False\n"
     "upper_view_height=0.000000\n"},
    {"all three, rear switch on at 850", {true, true, true}, true, 850.0, 3, 2,
     "eyellipse=Root:eyellipse1:\n"
     "glazing_switch={True,True,True}\n"
     "forward_glazing_surface={<F>}\n"
     "forward_collector={}\n"
     "fixed_glazing_surface={<S>}\n"
     "side_collector={}\n"
     "rear_glazing_surface={<R>}\n"
     "rear_collector={}\n"
     "upper_view_switch=True\n"
     "upper_view_height=850.000000\n"},
    {"forward and side; the stored rear switch is not written", {true, true, false}, true, 850.0, 3, 1,
     "eyellipse=Root:eyellipse1:\n"
     "glazing_switch={True,True,False}\n"
     "forward_glazing_surface={<F>}\n"
     "forward_collector={}\n"
     "fixed_glazing_surface={<S>}\n"
     "side_collector={}\n"
     "upper_view_switch=False\n"
     "upper_view_height=0.000000\n"},
};

TEST_F(GlazeWizard, TheFinishWritesTheRowsOfTheChosenAreasOnly) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.id);
    start(0);
    build();
    choose(c.on, c.rearSwitch, c.rearHeight);
    const char* label = ZR_GLAZEWIZ_areas[c.finishStep].label;
    EXPECT_EQ(drive(c.finishGroup, c.finishStep, json::array({step(label, "finish")})), MT_FINISH);
    EXPECT_EQ(written(), withTags(c.golden));
    // The rows declare the instance: the same names in the same order.
    ZR_GLAZEWIZ_rule_data d;
    for (int area = 0; area < 3; ++area) d.on(area) = c.on[area];
    std::string names;
    for (const std::string& n : tessun::rowNames(ZR_GLAZEWIZ_rule_rows(), d)) names += n + "=";
    std::string writtenNames;
    for (const host::RuleParam& q : host::findRule(part, kRule)->params) writtenNames += q.name + "=";
    EXPECT_EQ(names, writtenNames);
    EXPECT_TRUE(stepExpressions().empty());
    EXPECT_TRUE(hasMark("Create Glazing"));
    EXPECT_TRUE(testutil::messages().empty());
  }
}

// A collector in use stands for its faces: the surface list is written
// empty and the collector named; the rule class gives the faces back.
TEST_F(GlazeWizard, ACollectorInUseStandsForItsFaces) {
  build();
  choose({false, true, false});
  const tag_t face = tagOf(kFaces[1]);
  UI_SC_rules_s rules;
  rules.texts.push_back(host::ruleText(1, {face}));
  const tag_t collector = SC_collectorFactory::from_rules(face, &rules);
  ZR_GLAZEWIZ_geometry_group_of(app)->setSideCollector(collector);
  EXPECT_EQ(drive(3, 1, json::array({step("Fixed Side Glazing", "finish")})), MT_FINISH);
  host::RuleInstance* r = host::findRule(part, kRule);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*host::ruleValue(*r, "fixed_glazing_surface"), "{}");
  EXPECT_EQ(*host::ruleValue(*r, "side_collector"), "{" + std::to_string(collector) + "}");
  EXPECT_EQ(*host::ruleValue(*r, "side_used"), "{" + std::to_string(face) + "}");
  EXPECT_EQ(*host::ruleValue(*r, "forward_used"), "{}");
}

// The collector of an area switched off before the finish goes with the
// written instance, which names none of that area's parameters.
TEST_F(GlazeWizard, TheCollectorOfAnAreaSwitchedOffIsDeletedWithTheWrite) {
  build();
  choose({true, false, false});
  const tag_t face = tagOf(kFaces[2]);
  UI_SC_rules_s rules;
  rules.texts.push_back(host::ruleText(1, {face}));
  const tag_t collector = SC_collectorFactory::from_rules(face, &rules);
  ZR_GLAZEWIZ_geometry_group_of(app)->setRearCollector(collector);
  EXPECT_EQ(drive(3, 0, json::array({step("Forward Glazing", "finish")})), MT_FINISH);
  EXPECT_EQ(host::findRule(part, kRule)->params.size(), 6u);
  const host::Entity* gone = host::findObject(collector);
  EXPECT_TRUE(!gone || !gone->alive);
  EXPECT_TRUE(host::findObject(face)->alive);
}

// The rule class gives back the faces of the areas switched on that exist.
TEST_F(GlazeWizard, TheRuleClassGivesBackTheFacesOfTheAreasSwitchedOn) {
  const std::string f = std::to_string(tagOf(kFaces[0])), s = std::to_string(tagOf(kFaces[1])),
                    r = std::to_string(tagOf(kFaces[2]));
  const char* names[] = {"eyellipse", "glazing_switch", "forward_glazing_surface", "forward_collector",
                         "fixed_glazing_surface", "side_collector", "rear_glazing_surface", "rear_collector"};
  const std::string forward = "{" + f + "," + s + ",99999}", side = "{" + s + "}", rear = "{" + r + "}";
  const char* values[] = {"Root:eyellipse1:", "{True,False,True}", forward.c_str(), "{}", side.c_str(), "{}",
                          rear.c_str(), "{}"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "bands", kRuleClass, 8, names, values), 0);
  host::RuleInstance* instance = host::findRule(part, "bands");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(*host::ruleValue(*instance, "forward_used"), "{" + f + ", " + s + "}");
  EXPECT_EQ(*host::ruleValue(*instance, "side_used"), "{}");
  EXPECT_EQ(*host::ruleValue(*instance, "rear_used"), "{" + r + "}");
}

// An edit loads every value the instance holds back into the groups and
// steps, and finishing it at once writes the same instance again.
TEST_F(GlazeWizard, AnEditLoadsTheInstanceAndWritesItBackUnchanged) {
  build();
  choose({true, false, true}, true, 850.0);
  ASSERT_EQ(drive(3, 2, json::array({step("Rear Glazing", "finish")})), MT_FINISH);
  const std::string first = written();
  ASSERT_NE(first, "<none>");

  build(1, kRule);
  EXPECT_TRUE(app->isEdit());
  char name[1024];
  app->askRuleName(name);
  EXPECT_STREQ(name, kRule);
  char* feature = nullptr;
  char* instance = nullptr;
  ZR_GLAZEWIZ_eye_step_of(app)->askEyellipse(&feature, &instance);
  ASSERT_NE(instance, nullptr);
  EXPECT_STREQ(instance, "eyellipse1");
  SM_free(feature);
  SM_free(instance);
  bool options[3];
  ZR_GLAZEWIZ_type_group_of(app)->askOptions(options);
  EXPECT_EQ(std::vector<bool>(options, options + 3), std::vector<bool>({true, false, true}));
  Corvane::ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(app);
  for (int area = 0; area < 3; ++area) {
    SCOPED_TRACE(area);
    int count = 0;
    tag_t* tags = nullptr;
    (geometry->*ZR_GLAZEWIZ_areas[area].askSurface)(&count, &tags);
    EXPECT_EQ(count, options[area] ? 1 : 0);
    if (count == 1) { EXPECT_EQ(tags[0], tagOf(kFaces[area])); }
    SM_free(tags);
    auto* s = ZR_GLAZEWIZ_geometry_step_of(app, area);
    EXPECT_EQ(s->askStatus(), options[area]);
    EXPECT_EQ(s->askResult(), options[area]);
  }
  bool rearSwitch = false;
  double height = 0.0;
  geometry->askRearViewSwitch(&rearSwitch);
  geometry->askRearViewHeight(&height);
  EXPECT_TRUE(rearSwitch);
  EXPECT_EQ(height, 850.0);
  EXPECT_EQ(stepExpressions(), std::vector<std::string>({"GLAZE_FORWARD", "GLAZE_REAR"}));
  for (int g = 0; g < 3; ++g) {
    auto* s = static_cast<Corvane::ZR_WIZ_design_step*>(app->getGroupAtIndex(g)->getStepAtIndex(0));
    EXPECT_TRUE(s->askStatus() && s->askResult()) << g;
  }
  dropApp();
  ZR_GLAZEWIZ_delete_step_exps(kRule);

  host::session().transcript.clear();
  EXPECT_EQ(runEdit(kRule, json::array({step("Welcome", "finish")})), MT_FINISH);
  EXPECT_EQ(written(), first);
  EXPECT_TRUE(stepExpressions().empty());
  EXPECT_FALSE(hasMark("Glazing Shade Bands"));
  EXPECT_TRUE(testutil::messages().empty());
}

// The upper view height is read only while its switch is on, and a missing
// customer default gives the built-in value: every switch off, height 0.
TEST_F(GlazeWizard, CustomerDefaultsFillACreateRunInThePartsUnits) {
  struct Case {
    const char* id;
    int units;
    std::vector<std::pair<const char*, const char*>> keys;
    std::vector<bool> options;
    bool rearSwitch;
    double height;
  };
  const Case cases[] = {
      {"none set", 0, {}, {false, false, false}, false, 0.0},
      {"metric", 0,
       {{"ZR_GLAZE_FORWARD_SWITCH", "1"},
        {"ZR_GLAZE_REAR_SWITCH", "1"},
        {"ZR_GLAZE_UPPER_VIEW_SWITCH", "1"},
        {"ZR_GLAZE_UPPER_VIEW_POINT_HEIGHT_MU", "900"},
        {"ZR_GLAZE_UPPER_VIEW_POINT_HEIGHT_EU", "35"}},
       {true, false, true}, true, 900.0},
      {"inch", 1,
       {{"ZR_GLAZE_FIXED_SIDE_SWITCH", "1"},
        {"ZR_GLAZE_UPPER_VIEW_POINT_HEIGHT_MU", "900"},
        {"ZR_GLAZE_UPPER_VIEW_POINT_HEIGHT_EU", "35"}},
       {false, true, false}, false, 35.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    for (const auto& [key, value] : c.keys) host::session().customerDefaults[key] = value;
    build();
    bool options[3];
    ZR_GLAZEWIZ_type_group_of(app)->askOptions(options);
    EXPECT_EQ(std::vector<bool>(options, options + 3), c.options);
    bool rearSwitch = true;
    double height = -1.0;
    ZR_GLAZEWIZ_geometry_group_of(app)->askRearViewSwitch(&rearSwitch);
    ZR_GLAZEWIZ_geometry_group_of(app)->askRearViewHeight(&height);
    EXPECT_EQ(rearSwitch, c.rearSwitch);
    EXPECT_EQ(height, c.height);
    char name[1024];
    app->askRuleName(name);
    EXPECT_STREQ(name, kRule);
    EXPECT_FALSE(app->isEdit());
  }
}

}  // namespace glazewiz_rule_test
