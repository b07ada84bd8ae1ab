// The driver step driven by the scripted user on a MacPherson template: the
// scenario it builds and rebuilds, the defaults of a first display, the
// graph choice, the limit and symmetry checks, "X->Y", the five-link
// layout, and location B kept when a step applied with another graph than
// 4 is shown again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/motion.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/partload.h"
#include "host/om.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_driver_step_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

// The three objects every test drives: the wizard app, its motion group at index 3 and that
// group's driver step at index 9; the casts are not checked, so a tree built with another layout
// gives null pointers.
struct Tree {
  ZR_EVTWIZ_app* app;
  ZR_EVTWIZ_motion_group* group;
  ZR_EVTWIZ_driver_step* step;
};

// Builds a fresh session and wizard tree with step (3, 9) current, motion option 3, the given
// template type and the work part as master part, then initialises the MacPherson and five-link
// suspension data the step reads. The tests pass 0 for the MacPherson joints, 1 for the
// short-long-arm ones and 3 for the five-link ones.
Tree makeTree(int templateType) {
  host::resetSession();
  host::newPart("chassis", 0);
  Tree t;
  t.app = testutil::buildEvtwizTree();
  t.group = dynamic_cast<ZR_EVTWIZ_motion_group*>(t.app->getGroupAtIndex(3));
  t.step = dynamic_cast<ZR_EVTWIZ_driver_step*>(t.group->getStepAtIndex(9));
  t.app->setCurrentStepAt(3, 9);
  t.group->setMotionOption(3);
  t.group->setTemplateType(templateType);
  t.group->setMasterPartTag(CONTEXT_ask_work_part());
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void and
  // this one returns the tree.
  EXPECT_EQ(HK_ZR_MAC_SUSP_initial(ZR_EVTWIZ_ask_macpherson()), 0);
  sFiveLinkAxle_Suspension* fla = ZR_EVTWIZ_ask_fivelink();
  // The joints from an earlier initialisation are freed first, because the value-initialisation on
  // the next line drops that pointer.
  SM_free(fla->joints);
  *fla = sFiveLinkAxle_Suspension{};
  EXPECT_EQ(HK_ZR_FLA_SUSP_initial(fla), 0);
  return t;
}

// Calls one of the step's name getters, which hands back an allocated string, copies it into a
// std::string (empty when the getter gives null) and frees the original with SM_free.
std::string name(void (ZR_EVTWIZ_driver_step::*ask)(char**), ZR_EVTWIZ_driver_step* step) {
  char* text = nullptr;
  (step->*ask)(&text);
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

// The step's dialog run; a script the dialog does not follow fails the test
// with what was shown.
int run(ZR_EVTWIZ_driver_step* step) {
  // A script error becomes a test failure carrying what the dialog showed, and the run then gives
  // 0 instead of the step's result.
  try {
    return step->uiMain();
  } catch (const host::ScriptError& e) {
    ADD_FAILURE() << e.what();
    return 0;
  }
}

// Undoes an open scenario so that the next uiMain shows the step again rather than continuing in
// the scenario. Without a scenario UI there is nothing to leave.
void leaveScenario(Tree& t) {
  SFMOD_scen_ui_s* ui = nullptr;
  ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
  if (!ui) return;
  const tag_t scenarioPart = ui->part;
  // The display part goes back to the master before the scenario part is unloaded, so the unloaded
  // part is no longer the one shown; root and work part are reset last.
  ASSERT_EQ(HK_PART_set_display_part(t.group->askMasterPartTag()), 0);
  ASSERT_EQ(SFMOD_unload_part(scenarioPart), 0);
  ASSERT_EQ(SFMOD_delete_scen_ui(ui), 0);
  ASSERT_EQ(CONTEXT_set_root_part(t.group->askMasterPartTag()), 0);
  ASSERT_EQ(CONTEXT_set_work_part(t.group->askMasterPartTag()), 0);
}

TEST(EvtwizDriverStep, FirstDisplayBuildsTheScenarioAndStartsFromTheBuiltInDefaults) {
  Tree t = makeTree(0);
  // The built-in defaults: rows X and Y run from -50 to 50 in 10 steps, graph "1" is chosen; the
  // script switches to graph 2.
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "next_available": true,
     "expect": {"@10": -50, "@11": 50, "@12": 10, "@14": -50, "@15": 50, "@16": 10, "@25": "1"},
     "set": {"@25": "2"}, "do": "next"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  // The template's scenario, under the first free name, open with the
  // template's motion; its drive joints drive the two rows.
  char* scenario = nullptr;
  t.group->askScenarioName(&scenario);
  EXPECT_STREQ(scenario, "scen_mac_1");
  SM_free(scenario);
  EXPECT_TRUE(t.group->askTemplateDone());
  EXPECT_TRUE(t.group->askScenarioDone());
  EXPECT_NE(t.group->askScenarioTag(), NULL_TAG);
  EXPECT_EQ(t.step->askDriveJointCount(), 2);
  EXPECT_EQ(name(&ZR_EVTWIZ_driver_step::askSteeringJointName, t.step), "J_RACK");
  EXPECT_EQ(name(&ZR_EVTWIZ_driver_step::askJouceJointName, t.step), "J_STRUTCENTER");
  tag_t j1 = NULL_TAG, j2 = NULL_TAG;
  t.step->askDriveJoints(&j1, &j2);
  EXPECT_EQ(j1, ZR_EVTWIZ_ask_macpherson()->rack_joint);
  EXPECT_EQ(j2, ZR_EVTWIZ_ask_macpherson()->strut_center_joint);
  const std::string shown = testutil::events("dialog").back().dump();
  EXPECT_NE(shown.find("J_RACK (X)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("J_STRUTCENTER (Y)"), std::string::npos) << shown;
  // Graph 2 takes the location built-in of a chosen graph; the closing
  // stores what the rows show.
  EXPECT_EQ(t.step->askGraphNo(), 2);
  // Graph 2 fills in its own location built-ins: 10 percent, A at 10 and B at 40.
  EXPECT_TRUE(t.step->askXtoY());
  EXPECT_DOUBLE_EQ(t.step->askLocPercent(), 10.0);
  EXPECT_DOUBLE_EQ(t.step->askLocationA(), 10.0);
  EXPECT_DOUBLE_EQ(t.step->askLocationB(), 40.0);
  double upper = 0, lower = 0;
  int steps = 0;
  t.step->askSteering(&upper, &lower, &steps);
  EXPECT_EQ(upper, 50);
  EXPECT_EQ(lower, -50);
  EXPECT_EQ(steps, 10);
  EXPECT_TRUE(t.step->askSymCheck());
  EXPECT_TRUE(t.group->askReadyForApply());

  // Shown again in the same run after the scenario was left: the scenario
  // built the first time is deleted and built again under its name.
  t.step->setStatus(true);
  leaveScenario(t);
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "expect": {"@25": "2", "@18": 10, "@22": 40}, "do": "next"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  t.group->askScenarioName(&scenario);
  EXPECT_STREQ(scenario, "scen_mac_1");
  SM_free(scenario);
  // Across both runs, one delete and two creates: the first scenario is removed and rebuilt under
  // the same name.
  EXPECT_EQ(testutil::events("delete_scenario").size(), 1u);
  EXPECT_EQ(testutil::events("create_scenario").size(), 2u);
  OM_delete_object(t.app);
  host::resetSession();
}

TEST(EvtwizDriverStep, ASchemeOfAnotherRunTakesTheNextCounter) {
  Tree t = makeTree(1);
  *ZR_EVTWIZ_ask_sla() = sShortLongArm_Suspension{};
  ASSERT_EQ(HK_ZR_SLA_SUSP_initial(ZR_EVTWIZ_ask_sla()), 0);
  // An existing folder named "scen_sla_1" in the root part makes the step take the next free
  // counter, 2.
  host::addScenarioFolder(CONTEXT_ask_root_part(), "scen_sla_1", Json::object());
  host::user().addAll(Json::parse(R"([{"dialog": "Driver Step", "do": "back"}])"));
  EXPECT_EQ(run(t.step), MT_BACK);
  char* scenario = nullptr;
  t.group->askScenarioName(&scenario);
  EXPECT_STREQ(scenario, "scen_sla_2");
  SM_free(scenario);
  EXPECT_EQ(name(&ZR_EVTWIZ_driver_step::askSteeringJointName, t.step), "J_STEER");
  EXPECT_EQ(name(&ZR_EVTWIZ_driver_step::askJouceJointName, t.step), "J_SHK_CENTER");
  OM_delete_object(t.app);
  host::resetSession();
}

TEST(EvtwizDriverStep, LimitsOfTheWrongSignKeepNextOffAndAsymmetricRangesAreTold) {
  Tree t = makeTree(0);
  // A lower limit of 0 is refused on X->Y with its message, and Next stays off until Back, which
  // reports the limits.
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "set": {"@10": 0}, "do": "press:X->Y"},
    {"message": "X Lower Limit", "press": "OK"},
    {"message": "Wheel CenterLine Shift", "press": "OK"},
    {"dialog": "Driver Step", "next_available": false, "do": "press:X->Y"},
    {"message": "Wheel CenterLine Shift", "press": "OK"},
    {"dialog": "Driver Step", "next_available": false, "do": "back"},
    {"message": "X Lower and Upper Limit", "press": "OK"}])"));
  EXPECT_EQ(run(t.step), MT_BACK);
  EXPECT_TRUE(host::user().done());
  // An X range -30 to 50 is stored but not symmetric.
  t.step->setStatus(true);
  leaveScenario(t);
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "set": {"@10": -30}, "do": "next"},
    {"message": "X Lower and Upper Limit", "press": "OK"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_FALSE(t.step->askSymCheck());
  double upper = 0, lower = 0;
  int steps = 0;
  t.step->askSteering(&upper, &lower, &steps);
  // The asymmetric lower limit is still stored; only the symmetry flag records the mismatch.
  EXPECT_EQ(lower, -30);
  // Graph 2 also wants the Y range symmetric; graph 1 does not.
  leaveScenario(t);
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "set": {"@10": -50, "@14": -20, "@15": 60}, "do": "next"}])"));
  // Graph 1 is forced before the run, so a Y range of -20 to 60 passes with no message and the
  // symmetry flag stays set.
  t.step->setGraphNo(1);
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_TRUE(t.step->askSymCheck());
  leaveScenario(t);
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "set": {"@25": "2"}, "do": "next"},
    {"message": "Y Lower and Upper Limit", "press": "OK"}])"));
  // The same Y range with graph 2 chosen is told on leaving and clears the flag.
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_FALSE(t.step->askSymCheck());
  OM_delete_object(t.app);
  host::resetSession();
}

TEST(EvtwizDriverStep, SwappingTheAxesMovesTheLabelsNotTheValues) {
  Tree t = makeTree(0);
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "set": {"@10": -10, "@11": 10, "@14": -40, "@15": 40}, "do": "press:X->Y"},
    {"message": "Wheel CenterLine Shift", "press": "OK"},
    {"dialog": "Driver Step", "expect": {"@10": -10, "@14": -40}, "do": "next"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_FALSE(t.step->askXtoY());
  // Row 1 (the steering joint) is now the Y range.
  double upper = 0, lower = 0;
  int steps = 0;
  // After the swap, the jounce getter reads row 1, which still holds the -10 typed for the
  // steering joint.
  t.step->askJouce(&upper, &lower, &steps);
  EXPECT_EQ(lower, -10);
  t.step->askSteering(&upper, &lower, &steps);
  EXPECT_EQ(lower, -40);
  const std::string shown = testutil::events("dialog").back().dump();
  EXPECT_NE(shown.find("J_RACK (Y)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("J_STRUTCENTER (X)"), std::string::npos) << shown;
  OM_delete_object(t.app);
  host::resetSession();
}

TEST(EvtwizDriverStep, ReopeningAStepAppliedWithGraphTwoKeepsLocationB) {
  Tree t = makeTree(0);
  // Graph 4 lets location B be set; 25 is stored on Next.
  host::user().addAll(Json::parse(R"([{"dialog": "Driver Step", "set": {"@25": "4", "@22": 25}, "do": "next"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_DOUBLE_EQ(t.step->askLocationB(), 25);
  t.step->setStatus(true);
  leaveScenario(t);
  host::user().addAll(Json::parse(R"([{"dialog": "Driver Step", "set": {"@25": "2"}, "do": "next"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_EQ(t.step->askGraphNo(), 2);
  // Shown again and left with graph 2: location B stays what was stored,
  // and a later choice of graph 4 shows it.
  leaveScenario(t);
  // Left with graph 2 and no edits, location B keeps the 25 stored earlier instead of taking graph
  // 2's built-in of 40.
  host::user().addAll(Json::parse(R"([{"dialog": "Driver Step", "do": "next"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_DOUBLE_EQ(t.step->askLocationB(), 25);
  leaveScenario(t);
  // Choosing graph 4 again shows the kept 25 in the location B field.
  host::user().addAll(Json::parse(R"([{"dialog": "Driver Step", "set": {"@25": "4"}, "expect": {"@22": 25}, "do": "back"}])"));
  EXPECT_EQ(run(t.step), MT_BACK);
  EXPECT_TRUE(host::user().done());
  OM_delete_object(t.app);
  host::resetSession();
}

TEST(EvtwizDriverStep, TheFiveLinkAxleShowsItsShockDriverAndRollAngle) {
  Tree t = makeTree(3);
  // The five-link defaults: shock jounce 87.95, rebound -64.34, 20 steps and a roll angle of 7;
  // the script changes the steps to 12 and the roll angle to 4.
  host::user().addAll(Json::parse(R"([
    {"dialog": "Driver Step", "expect": {"@10": 87.95, "@11": -64.34, "@12": 20, "@14": 7},
     "set": {"@12": 12, "@14": 4}, "do": "next"}])"));
  EXPECT_EQ(run(t.step), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  double jounce = 0, rebound = 0;
  int steps = 0;
  t.step->askShockDriver(&jounce, &rebound, &steps);
  EXPECT_DOUBLE_EQ(jounce, 87.95);
  EXPECT_DOUBLE_EQ(rebound, -64.34);
  EXPECT_EQ(steps, 12);
  EXPECT_DOUBLE_EQ(t.step->askRollAngle(), 4);
  EXPECT_EQ(name(&ZR_EVTWIZ_driver_step::askSteeringJointName, t.step), "L_SHOCK");
  EXPECT_EQ(name(&ZR_EVTWIZ_driver_step::askJouceJointName, t.step), "R_SHOCK");
  EXPECT_TRUE(t.step->askSymCheck());
  OM_delete_object(t.app);
  host::resetSession();
}

TEST(EvtwizDriverStep, ASavedScenarioThatCannotBeWrittenIsUndoneAndRaised) {
  Tree t = makeTree(0);
  t.group->setScenarioSave(true);
  // The armed fault makes the save of the scenario part throw with code 650001.
  host::armFault({"savePart", 650001, 1, 1, "throw"});
  try {
    // uiMain is called directly, not through run, so the host exception reaches this catch.
    t.step->uiMain();
    ADD_FAILURE() << "the save's failure passes on";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 650001);
    EXPECT_STREQ(e.what(), "Unable to save scenario part.");
  }
  // The template's motion built inside the mark is gone again.
  tag_t joint = NULL_TAG;
  // No J_RACK remains, so the motion built before the failed save was rolled back.
  EXPECT_EQ(HK_OBJ_cycle_by_name("J_RACK", &joint), 0);
  EXPECT_EQ(joint, NULL_TAG);
  EXPECT_EQ(host::session().listing.size(), 1u) << "the failure is listed";
  OM_delete_object(t.app);
  host::resetSession();
}

// A default the step would refuse from the user is no default: the field
// shows the built-in value, as for a key the file lacks. One key at a time;
// a range left asymmetric is told on leaving.
TEST(EvtwizDriverStep, DefaultsTheChecksRefuseShowTheBuiltInValues) {
  // One case per default value: the template, the key and its value, the field checked, the value
  // expected there, an optional graph to choose, and an optional message expected on leaving.
  const struct {
    int templateType;
    const char* key;
    const char* value;
    const char* item;
    double shown;
    const char* graph;    // chosen before leaving: `shown` is then the stored percentage
    const char* message;  // told on leaving
  } cases[] = {
      {0, "ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_MU", "0", "@10", -50, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_MU", "7", "@14", -50, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_MU", "-5", "@10", -5, nullptr, "X Lower and Upper Limit"},
      {0, "ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_MU", "-5", "@11", 50, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_MU", "0", "@15", 50, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_MU", "7", "@11", 7, nullptr, "X Lower and Upper Limit"},
      {0, "ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", "0", "@12", 10, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", "-5", "@16", 10, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", "7", "@16", 7, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "-5", "@18", 100, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "99999999", "@18", 100, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "7", "@18", 7, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATIONB", "100.5", "@22", 40, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATIONB", "0", "@22", 0, nullptr, nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "99999999", "@18", 10, "2", nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "7", "@18", 7, "6", nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATIONA", "-5", "@18", 40, "4", nullptr},
      {0, "ZR_TE_WHEEL_DRIVER_LOCATIONA", "100", "@18", 100, "4", nullptr},
      {3, "ZR_TE_FLA_DRIVER_DEFAULT_STEPS", "0", "@12", 20, nullptr, nullptr},
      {3, "ZR_TE_FLA_DRIVER_DEFAULT_STEPS", "7", "@12", 7, nullptr, nullptr},
      {3, "ZR_TE_FLA_DRIVER_ROLLANGLE", "-5", "@14", -5, nullptr, nullptr},
  };
  // Each case starts from a fresh tree and puts its key only in the session's customer defaults,
  // so no other key changes the fields.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value + (c.graph ? std::string(" graph ") + c.graph : ""));
    Tree t = makeTree(c.templateType);
    host::session().customerDefaults[c.key] = c.value;
    Json answer = {{"dialog", "Driver Step"}, {"do", "back"}};
    // With a graph chosen, the field is not checked on screen; the stored location percentage is
    // read after the run instead. For example, a location percent of 99999999 with graph "2"
    // stores graph 2's built-in of 10.
    if (c.graph)
      answer["set"] = {{"@25", c.graph}};
    else
      answer["expect"] = {{c.item, c.shown}};
    Json script = Json::array({answer});
    // The message is queued after the dialog answer because it appears only when the step is left.
    // For example, a lower limit of -5 against the built-in upper of 50 leaves X asymmetric.
    if (c.message) script.push_back({{"message", c.message}, {"press", "OK"}});
    host::user().addAll(script);
    EXPECT_EQ(run(t.step), MT_BACK);
    EXPECT_TRUE(host::user().done());
    if (c.graph) {
      EXPECT_DOUBLE_EQ(t.step->askLocPercent(), c.shown);
    }
    OM_delete_object(t.app);
    host::resetSession();
  }
}

}  // namespace evtwiz_driver_step_test
