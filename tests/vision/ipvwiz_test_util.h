// The instrument panel visibility wizard driven through the scripted user
// in a fresh part: the answers of its steps, an eyellipse to look from, an
// instance to edit, a built application to walk without dialogs, and what
// the run leaves (the dialogs shown, messages, marks).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/model.h"
#include "host/select.h"
#include "host/session.h"
#include "host/ui.h"
#include "host/undo.h"
#include "tests/occupant_checks/wizard_fixture.h"
#include "vision/zr_ipvwiz_app.h"

namespace ipvtest {

using json = nlohmann::ordered_json;

// A step dialog's answer: its label, what to set and what to press.
inline json step(const char* label, const char* action = "next", json set = json()) {
  json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = set;
  if (action) a["do"] = action;
  return a;
}

// Joins answers and lists of answers into one list.
inline json concat(std::initializer_list<json> parts) {
  json all = json::array();
  for (const json& p : parts) {
    if (p.is_array())
      for (const json& a : p) all.push_back(a);
    else
      all.push_back(p);
  }
  return all;
}

// The steps of the curve model of the steering wheel, in the order Next
// takes them.
inline const std::vector<std::string>& curveWheelSteps() {
  static const std::vector<std::string> steps = {
      "Steering Wheel Type Step",         "Steering Wheel Outer Rim Step",    "Steering Wheel Inner Rim Step",
      "Steering Wheel Rim Section Step",  "Steering Wheel Center Point Step", "Steering Wheel Hub Curve Step",
      "Steering Wheel Seethru Curves Step"};
  return steps;
}

// What every fresh part of these tests holds for the selecting steps: a
// plane object for the instrument panel and a solid body for the smart
// switches and levers.
constexpr const char* kPanelPlane = "IP_PLANE";
constexpr const char* kSwitchBody = "SSL_BODY";

// The instrument panel step with the part's plane picked.
inline json panelStep(const char* action = "next") {
  return {{"dialog", "Instrument Panel Step"}, {"select", json::array({kPanelPlane})}, {"do", action}};
}
// The smart switch/lever step with the part's body picked as a solid.
inline json switchStep(const char* action = "next") {
  return {{"dialog", "Steering Wheel Smart Swtich Step"},
          {"set", {{"Toggle", true}}},
          {"select", json::array({kSwitchBody})},
          {"do", action}};
}

class IpvWizard : public occtest::WizardFixture {
 protected:
  IpvWizard() : WizardFixture("ipv", ZR_IPVWIZ_ui_main, ZR_IPVWIZ_edit_ui) {}

  void SetUp() override { start(0); }
  // A fresh part with the plane and the body the selecting steps pick.
  void start(int units) {
    // A fresh session has none of the objects of the last one, nor its
    // built application.
    app = nullptr;
    WizardFixture::start(units);
    host::Entity plane;
    plane.type = 46;
    plane.name = kPanelPlane;
    plane.pos[0] = 1200;
    plane.pos[2] = 700;
    plane.data = {1, 0, 0};
    host::addObject(part, plane);
    host::Entity body;
    body.type = host::kTypeSolid;
    body.subtype = host::kSolidBody;
    body.name = kSwitchBody;
    host::addObject(part, body);
  }

  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    WizardFixture::TearDown();
  }

  // A smart collector of the work part whose one rule selects the objects,
  // as a stored selection of an earlier visit leaves it.
  static tag_t collectorOf(const std::vector<tag_t>& objects) {
    UI_SC_rules_s rules;
    rules.texts.push_back(host::ruleText(1, objects));
    return SC_collectorFactory::from_rules(objects.front(), &rules);
  }
  static bool alive(tag_t object) {
    const host::Entity* e = host::findObject(object);
    return e && e->alive;
  }
  // Plays the answers through the create entry; a script error fails the
  // test with its text.
  void run(const json& answers) {
    try {
      play(answers);
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // The edit entry on an instance; a script error fails the test with its
  // text.
  int runEdit(const char* instance, const json& answers) {
    try {
      return edit(instance, answers);
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
      return 1;
    }
  }
  // An eyellipse instance of the work part drawn as ellipses (or not).
  void eyellipse(const char* name, bool ellipses = true) {
    host::session().outputs["%kz_zr_eyellipse"]["Eyellipse_Ellipse_Form"] = ellipses ? "True" : "False";
    const char* names[] = {"Population_Percentile"};
    const char* values[] = {"0"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_eyellipse", 1, names, values), 0);
  }
  // An instance to edit: the host keeps only its parameters.
  void editable(const char* name) {
    const char* names[] = {"Algorithm_version"};
    const char* values[] = {"1"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_test", 1, names, values), 0);
  }
  // The welcome and eyellipse steps with the eyellipse "eye_a" chosen.
  static json toPanel() {
    return json::array({step("WelcomeStep"), step("Eyellipse Step", "next", {{"@6", "eye_a"}})});
  }
  // Next through every step of the curve model of the wheel.
  static json throughWheel() {
    json all = json::array();
    for (const std::string& label : curveWheelSteps()) all.push_back(step(label.c_str()));
    return all;
  }
  // A whole create run for the steering wheel alone, finished on the
  // display step.
  static json wholeRun(json display = json()) {
    return concat({toPanel(), panelStep(), throughWheel(), step("Analysis Type Step"),
                   step("Display Step", "finish", display)});
  }
  // The labels of the step dialogs shown, in order.
  static std::vector<std::string> shownSteps() {
    std::vector<std::string> out;
    for (const json& e : testutil::events("dialog"))
      if (e.contains("group")) out.push_back(e["dialog"].get<std::string>());
    return out;
  }
  static bool hasMark(const char* name) {
    std::vector<std::string> marks = host::markNames();
    return std::find(marks.begin(), marks.end(), name) != marks.end();
  }
  // A built application in create mode, walked without its dialogs.
  Corvane::ZR_IPVWIZ_app* build(int mode = 0) {
    app = ZR_IPVWIZ_build_wizard(mode);
    ZR_IPVWIZ_load_edit_values(app, mode, NULL_TAG);
    return app;
  }
  // The current position of the built application.
  ZR_IPVWIZ_position_s position() const {
    Corvane::WIZARD_step* current = app->getCurrentStep();
    if (!current) return {-1, -1};
    Corvane::WIZARD_step_group* group = current->askGroup();
    for (int i = 0; i < group->askNumSteps(); ++i)
      if (group->getStepAtIndex(i) == current) return {group->askGroupNumber(), i};
    return {group->askGroupNumber(), -1};
  }
  // Marks every step done, as a run through all of them leaves them.
  void markAllDone() {
    for (int g = 0; g < app->askNumGroups(); ++g)
      for (int s = 0; s < app->getGroupAtIndex(g)->askNumSteps(); ++s) {
        app->askStep(g, s)->setStatus(true);
        app->askStep(g, s)->setResult(true);
      }
  }
  // Frees a navigator action array of one action.
  static void freeAction(WIZ_wiznav_3mb_action_s* action) {
    SM_free(action[0].client);
    SM_free(action);
  }

  Corvane::ZR_IPVWIZ_app* app = nullptr;
};

}  // namespace ipvtest
