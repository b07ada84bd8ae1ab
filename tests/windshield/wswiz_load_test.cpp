// The load of a windshield vision zone run: a create from the customer
// defaults, an edit read back into the steps (with the step expressions
// made to match, the older hip-point names, the wiper defaults of the
// driving side when the wiped area is off, a missing precision), and a
// write, load and write that gives the instance back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "host/expr.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "tests/windshield/wswiz_fixture.h"
#include "windshield/zr_wswiz_step_exps.h"

namespace wswiz_load_test {

using namespace Corvane;
using wswiz_fixture::Params;
using wswiz_fixture::WsRun;

class WswizLoad : public wswiz_fixture::WswizTree {
 protected:
  // Writes a create run, then loads its instance into a new tree as an
  // edit; returns the instance's name.
  std::string writeAndEdit(const WsRun& r) {
    write(r);
    const std::string name = ruleName();
    EXPECT_TRUE(app->askFinishResult());
    rebuild();
    editInstance(name);
    return name;
  }
  void editInstance(const std::string& name) {
    const host::RuleInstance* r = instance(name);
    ASSERT_NE(r, nullptr);
    ZR_WSWIZ_load_parameters(app, 1, r->feature);
  }
  std::vector<bool> statuses() {
    std::vector<bool> out;
    for (int s = 0; s < 7; ++s) out.push_back(stepAt(2, s)->askStatus());
    return out;
  }
  std::vector<bool> stepExps(const std::string& name) {
    bool f[7] = {};
    ZR_WSWIZ_ask_step_exps(name.c_str(), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]);
    return std::vector<bool>(f, f + 7);
  }
  std::string eyellipse(int index) {
    char *feature = nullptr, *name = nullptr;
    para<ZR_WIZ_eye_step>(index)->askEyellipse(&feature, &name);
    std::string out = name ? name : "";
    SM_free(feature);
    SM_free(name);
    return out;
  }
  struct Wiper {
    bool on;
    int pattern;
    double v[11];
  };
  Wiper wiper() {
    Wiper w{};
    ZR_WSWIZ_wiper_group(app)->askOptionParameters(&w.on, &w.pattern, &w.v[0], &w.v[1], &w.v[2], &w.v[3], &w.v[4],
                                                   &w.v[5], &w.v[6], &w.v[7], &w.v[8], &w.v[9], &w.v[10]);
    return w;
  }
};

TEST_F(WswizLoad, ACreateTakesTheNextAutomaticNameAndTheDefaultsAndStartsEveryStepAfresh) {
  write(WsRun{});
  rebuild();
  host::session().customerDefaults["ZR_REQUIREMENT_SETTING_WVZ_TYPE_UNX"] = "3";
  ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
  EXPECT_EQ(ruleName(), "windshield_vision_zones2");
  EXPECT_FALSE(app->isEdit());
  EXPECT_EQ(app->askFrec(), nullptr);
  int source = -1;
  app->askReqSourceType(&source);
  EXPECT_EQ(source, 3);
  EXPECT_EQ(ZR_WSWIZ_ask_default_values()->req_source_type, 3);
  for (int g = 0; g < 7; ++g)
    for (int s = 0; s < app->getGroupAtIndex(g)->askNumSteps(); ++s) EXPECT_FALSE(stepAt(g, s)->askStatus()) << g << s;
  for (int eye : {2, 6}) {
    EXPECT_FALSE(para<ZR_WIZ_eye_step>(eye)->askPercentItemOnoff());
    EXPECT_EQ(eyellipse(eye), "");
  }
}

TEST_F(WswizLoad, AnEditRestoresTheStepsTheStandardUsesAndItsStepExpressions) {
  struct Case {
    const char* id;
    WsRun run;
    std::vector<bool> statuses;  // steps 2.0 to 2.6
    std::vector<bool> exps;      // sae_vclass ... ece_feature
    int eyeStep;                 // where the eyellipse goes, -1 none
    const char* eye;
  };
  const Case cases[] = {
      {"SAE class A", {0}, {false, false, true, false, false, false, true}, {0, 0, 1, 0, 0, 0, 0}, 2, "eye1"},
      {"SAE class B", {1}, {true, false, true, false, false, false, true}, {1, 0, 1, 0, 0, 0, 0}, 2, "eye1"},
      {"FMVSS No. 104", {3}, {false, true, true, false, false, false, true}, {0, 1, 1, 0, 0, 0, 0}, 2, "eye1"},
      {"ECE from the hip point", {2, 0}, {false, false, false, true, true, false, true}, {0, 0, 0, 1, 1, 0, 0}, -1,
       ""},
      {"GB with V points", {4, 1}, {false, false, false, true, false, true, true}, {0, 0, 0, 1, 0, 1, 0}, -1, ""},
      // The eyellipse goes to the EEC points feature step; the eyellipse
      // step keeps the status every step of an edit starts with.
      {"ECE by an EEC points feature", {2, 2}, {false, false, true, true, false, false, true},
       {0, 0, 0, 1, 0, 0, 1}, 6, "eec1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    const std::string name = writeAndEdit(c.run);
    EXPECT_TRUE(app->isEdit());
    EXPECT_EQ(ruleName(), name);
    EXPECT_EQ(statuses(), c.statuses);
    EXPECT_EQ(stepExps(name), std::vector<bool>(c.exps.begin(), c.exps.end()));
    if (c.eyeStep >= 0) { EXPECT_EQ(eyellipse(c.eyeStep), c.eye); }
    bool clicked = true;
    output()->askClickApply(&clicked);
    EXPECT_FALSE(clicked);
    int standard = -1;
    ZR_WSWIZ_standard_group(app)->askStandard(&standard);
    EXPECT_EQ(standard, c.run.standard);
  }
  // The values of the steps.
  start();
  writeAndEdit(WsRun{1});
  int value = -1;
  para<ZR_WSWIZ_sae_vclass_step>(0)->askVehicleType(&value);
  EXPECT_EQ(value, 2);
  start();
  writeAndEdit(WsRun{4, 1});
  tag_t p1 = NULL_TAG, p2 = NULL_TAG;
  para<ZR_WSWIZ_ece_point_step>(5)->askECEVPoints(&p1, &p2);
  EXPECT_EQ(p1, v1);
  EXPECT_EQ(p2, v2);
  EXPECT_TRUE(para<ZR_WSWIZ_ece_point_step>(5)->isSelectPoint1());
  EXPECT_TRUE(para<ZR_WSWIZ_ece_point_step>(5)->isSelectPoint2());
  bool left = true;
  para<ZR_WSWIZ_ece_point_step>(5)->askleftside(&left);
  EXPECT_FALSE(left);
}

TEST_F(WswizLoad, AnInstanceOfTheFirstVersionGivesItsHipPointAndIsWrittenBackUnderTheCurrentNames) {
  const char* names[] = {"Hip_Point_X_exp", "Hip_Point_Y_exp", "Hip_Point_Z_exp", "Back_Angle_exp"};
  const char* formulas[] = {"1100", "-360", "640", "22"};
  std::vector<std::string> params = {"Standard", "Input_Method", "ECE_Left_Side", "Wiped_Area_visi"};
  std::vector<std::string> values = {"2", "0", "True", "False"};
  for (int i = 0; i < 4; ++i) {
    char* created = nullptr;
    std::string formula = formulas[i];
    ASSERT_EQ(ZR_create_expression_value_units("ws_old", names[i], &formula[0], i < 3 ? EXP_UNIT_LENGTH : EXP_UNIT_ANGLE,
                                               &created),
              0);
    params.push_back(names[i]);
    values.push_back(created);
    SM_free(created);
  }
  std::vector<const char*> n, v;
  for (std::size_t i = 0; i < params.size(); ++i) {
    n.push_back(params[i].c_str());
    v.push_back(values[i].c_str());
  }
  double origin[3], matrix[9];
  int type = 0;
  ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "ws_old", "%kz_zr_windshield_vision_zones",
                                    static_cast<int>(n.size()), n.data(), v.data()),
            0);
  editInstance("ws_old");
  char x[133], y[133], z[133], angle[133];
  para<ZR_WSWIZ_ece_para_step>(4)->askECEParameters(x, y, z, angle);
  EXPECT_EQ(std::vector<std::string>({x, y, z, angle}), std::vector<std::string>(formulas, formulas + 4));
  bool left = false;
  para<ZR_WSWIZ_ece_para_step>(4)->askleftside(&left);
  EXPECT_TRUE(left);

  output()->apply();
  ASSERT_TRUE(app->askFinishResult());
  const Params head = slice("ws_old", "Algorithm_version", "Unit");
  const Params expected = {{"Algorithm_version", "1"},
                           {"Input_Method", "0"},
                           {"ECE_Left_Side", "True"},
                           {"Hip_Point_X_exp_v1", "Hip_Point_X_exp_v1"},
                           {"Hip_Point_Y_exp_v1", "Hip_Point_Y_exp_v1"},
                           {"Hip_Point_Z_exp_v1", "Hip_Point_Z_exp_v1"},
                           {"Back_Angle_exp_v1", "Back_Angle_exp_v1"}};
  EXPECT_EQ(head, expected);
  // The older expressions are no longer used and go.
  for (const char* old : names) EXPECT_EQ(host::findPart(part)->expressions.count(old), 0u) << old;
  char* formula = nullptr;
  ASSERT_EQ(EXP_ask_formula(part, "Hip_Point_X_exp_v1", &formula), 0);
  EXPECT_STREQ(formula, "1100");
  SM_free(formula);
}

TEST_F(WswizLoad, WithoutTheWipedAreaTheWiperTakesThePatternsDefaultsForTheDrivingSide) {
  struct Case {
    const char* id;
    const char* drivingSide;  // the eyellipse's, null: as the class gives it
    double park[2], blade[2];
  };
  const Case cases[] = {{"left-hand drive", nullptr, {170, 170}, {10, 10}},
                        {"right-hand drive", "FALSE", {10, 10}, {-10, -10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    if (c.drivingSide) host::session().outputs["%kz_zr_eyellipse"]["Driving_Side"] = c.drivingSide;
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eye1", "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
    writeAndEdit(WsRun{0, 0, 0, false, 0});
    const Wiper w = wiper();
    EXPECT_FALSE(w.on);
    EXPECT_EQ(w.pattern, 0);
    EXPECT_EQ(w.v[0], 1.0);  // the default precision
    EXPECT_EQ(std::vector<double>(w.v + 1, w.v + 5), std::vector<double>({500, 500, 500, 500}));
    EXPECT_EQ(w.v[5], c.park[0]);
    EXPECT_EQ(w.v[6], c.park[1]);
    EXPECT_EQ(w.v[9], c.blade[0]);
    EXPECT_EQ(w.v[10], c.blade[1]);
    tag_t left = 1, right = 1;
    ZR_WSWIZ_wiper_group(app)->askOptionPoints(&left, &right);
    EXPECT_EQ(left, NULL_TAG);
    EXPECT_EQ(right, NULL_TAG);
    // The output keeps its toggles and takes the default wiped-area colour,
    // and must be confirmed again.
    bool a = false, b = false, cc = true, flat = true;
    int colors[6] = {};
    output()->askDisplayParameters(&a, &colors[0], &b, &colors[1], &cc, &colors[2], &flat, &colors[3], &colors[4],
                                   &colors[5]);
    EXPECT_EQ(std::vector<bool>({a, b, cc, flat}), std::vector<bool>({true, true, false, false}));
    EXPECT_EQ(std::vector<int>(colors, colors + 6), std::vector<int>({2, 3, 4, 6, 4, 7}));
    EXPECT_FALSE(stepAt(5, 0)->askResult());
  }
}

TEST_F(WswizLoad, ASingleArmLeavesTheRightPivotUnreadAndAMissingPrecisionTakesTheDefault) {
  start(0, {{"ZR_WS_WIPER_PRECISION", "1.5"}});
  write(WsRun{0, 0, 0, true, 2});
  const std::string name = ruleName();
  // An instance that lacks the precision, and names a right pivot point.
  const std::string path = "root:" + name + ":";
  ASSERT_EQ(KBL_delete_instance_rule(path.c_str(), "Wiper_Precision"), 0);
  const tag_t stray = point();
  const std::string strayText = tagText(stray);
  host::RuleInstance* r = host::findRule(part, name);
  ASSERT_NE(r, nullptr);
  for (host::RuleParam& q : r->params)
    if (q.name == "Wiper_Right_Pivot_Point") q.value = strayText;
  rebuild();
  editInstance(name);
  const Wiper w = wiper();
  EXPECT_TRUE(w.on);
  EXPECT_EQ(w.pattern, 2);
  EXPECT_EQ(w.v[0], 1.5);
  EXPECT_EQ(w.v[1], 500);
  EXPECT_EQ(w.v[2], 510);
  tag_t left = NULL_TAG, right = 1;
  ZR_WSWIZ_wiper_group(app)->askOptionPoints(&left, &right);
  EXPECT_EQ(left, pivots[0]);
  EXPECT_EQ(right, NULL_TAG);
  EXPECT_TRUE(ZR_WSWIZ_wiper_group(app)->isSelectPoint1());
  EXPECT_FALSE(ZR_WSWIZ_wiper_group(app)->isSelectPoint2());
  EXPECT_TRUE(stepAt(5, 0)->askResult());
}

TEST_F(WswizLoad, AWriteLoadedAndWrittenAgainGivesTheSameInstance) {
  // (Without the wiped area an edit starts the wiper from the defaults.)
  const WsRun runs[] = {{0}, {1, 0, 1}, {3}, {2, 0}, {4, 1}, {2, 2}, {0, 0, 0, true, 2}};
  for (const WsRun& run : runs) {
    SCOPED_TRACE(std::to_string(run.standard) + "/" + std::to_string(run.method));
    start(0, {{"ZR_REQUIREMENT_SETTING_WVZ_TYPE_UNX", "5"}, {"ZR_WS_EEC_TEST_AREA_A_ID_REV", "e/1"}});
    const std::string name = writeAndEdit(run);
    const Params first = written(name);
    output()->apply();
    EXPECT_TRUE(app->askFinishResult());
    EXPECT_EQ(written(name), first);
    EXPECT_EQ(zoneInstances(), 1u);
  }
}

// An edited object without an instance loads the mode and takes the next
// automatic name, as a create does: the run's step expressions are named
// by it, never by an empty name.
TEST_F(WswizLoad, AnEditedObjectWithoutAnInstanceLoadsTheModeAndANewName) {
  const tag_t plain = point();
  ZR_WSWIZ_load_parameters(app, 1, plain);
  EXPECT_TRUE(app->isEdit());
  EXPECT_EQ(ruleName(), "windshield_vision_zones1");
  EXPECT_TRUE(stepAt(2, 0)->askStatus());
  EXPECT_TRUE(host::findPart(part)->rules.empty());
}

// A driving side that cannot be read, for whatever reason, is left-hand
// drive: a host failure is reported on the way, never raised.
TEST_F(WswizLoad, TheDrivingSideComesFromTheVPointsStepOrTheChosenEyellipse) {
  struct Case {
    const char* id;
    WsRun run;
    const char* eyellipseSide;  // "Driving_Side" of the instance eye1; null: no instance
    int readFails;              // the code the side's read fails with; 0: none
    bool left;
  };
  const Case cases[] = {
      {"ECE from the hip point, right side", {2, 0, 0, true, 0, false}, nullptr, 0, false},
      {"GB with V points, left side", {4, 1, 0, true, 0, true}, nullptr, 0, true},
      {"ECE by an EEC points feature", {2, 2, 0, true, 0, false}, "FALSE", 0, true},
      {"SAE class A, a right-hand-drive eyellipse", {0}, "FALSE", 0, false},
      {"SAE class A, a left-hand-drive eyellipse", {0}, "TRUE", 0, true},
      {"SAE class A, the eyellipse gone", {0}, nullptr, 0, true},
      {"SAE class A, a side that is no flag", {0}, "17", 0, true},
      {"SAE class A, the rule engine fails", {0}, "FALSE", 4242, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    if (c.eyellipseSide) {
      host::session().outputs["%kz_zr_eyellipse"]["Driving_Side"] = c.eyellipseSide;
      ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eye1", "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
    }
    fill(c.run);
    if (c.readFails) host::armFault({"ZR_RL_ask_boolean", c.readFails, 1, 1, "return"});
    bool left = !c.left;
    EXPECT_NO_THROW(left = ZR_WSWIZ_ask_driving_side(app));
    EXPECT_EQ(left, c.left);
    std::vector<int> reported;
    for (const auto& e : host::session().transcript)
      if (e.contains("exception")) reported.push_back(e["exception"].get<int>());
    EXPECT_EQ(reported, c.readFails ? std::vector<int>{c.readFails} : std::vector<int>{});
  }
}

}  // namespace wswiz_load_test
