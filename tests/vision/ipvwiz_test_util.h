// The instrument panel visibility wizard driven through the scripted user
// in a fresh part: the answers of its steps, an eyellipse to look from, an
// instance to edit, a built application to walk without dialogs, and what
// the run leaves (the dialogs shown, messages, marks).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "tests/answer_util.h"
#include "tests/wizard_fixture.h"
#include "vision/zr_ipvwiz_app.h"

namespace ipvtest {

using json = nlohmann::ordered_json;
using testutil::concat;
using testutil::step;

// The steps of the curve model of the steering wheel, in the order Next
// takes them.
inline const std::vector<std::string>& curveWheelSteps() {
  static const std::vector<std::string> steps = {
      "Steering Wheel Type Step",         "Steering Wheel Outer Rim Step",    "Steering Wheel Inner Rim Step",
      "Steering Wheel Rim Section Step",  "Steering Wheel Center Point Step", "Steering Wheel Hub Curve Step",
      "Steering Wheel Seethru Curves Step"};
  return steps;
}

using Corner = std::array<double, 3>;

// Lines of the work part named prefix_1, prefix_2, ... from corner to
// corner, back to the first corner when `closed`.
inline void addLines(const char* prefix, const std::vector<Corner>& corners, bool closed) {
  const std::size_t count = closed ? corners.size() : corners.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    host::Entity line;
    line.type = host::kTypeLine;
    line.name = std::string(prefix) + "_" + std::to_string(i + 1);
    const Corner& from = corners[i];
    const Corner& to = corners[(i + 1) % corners.size()];
    for (int k = 0; k < 3; ++k) line.pos[k] = from[k];
    line.data.assign(to.begin(), to.end());
    host::addObject(host::workPart().tag, line);
  }
}

inline void addBody(const char* name) {
  host::Entity body;
  body.type = host::kTypeSolid;
  body.subtype = host::kSolidBody;
  body.name = name;
  host::addObject(host::workPart().tag, body);
}

// The names of lines prefix_1 to prefix_count.
inline json lineNames(const char* prefix, int count) {
  json names = json::array();
  for (int i = 1; i <= count; ++i) names.push_back(std::string(prefix) + "_" + std::to_string(i));
  return names;
}

// Where the tests' steering wheel has its centre.
constexpr Corner kWheelCenter = {0.0, 0.0, 40.0};

// A steering-wheel step's answer: the objects picked and Next.
inline json picks(const char* label, const json& names, const char* action = "next") {
  json a = {{"dialog", label}, {"select", names}};
  if (action) a["do"] = action;
  return a;
}

// Next through every step of the curve model of the wheel, with the
// wheel's curves picked and its centre given (no hub openings).
inline json throughWheel() {
  return json::array({step("Steering Wheel Type Step"),
                      picks("Steering Wheel Outer Rim Step", lineNames("outer_rim", 4)),
                      picks("Steering Wheel Inner Rim Step", lineNames("inner_rim", 4)),
                      picks("Steering Wheel Rim Section Step", lineNames("rim_section", 3)),
                      {{"dialog", "Steering Wheel Center Point Step"}, {"pick", "wheel_center"}, {"do", "next"}},
                      picks("Steering Wheel Hub Curve Step", lineNames("hub", 2)),
                      step("Steering Wheel Seethru Curves Step")});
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

// What an edit of an instance without an instrument panel meets before its
// first step: the loader's readiness check applies the panel group, whose
// check reports the missing panel, and then lists the step as invalid.
inline json noPanelWarnings() {
  return json::array({{{"message", "No selection"}, {"press", "OK"}}, {{"message", "Input Validation"}, {"press", "OK"}}});
}
// The two messages as the run records them.
inline std::vector<testutil::Message> noPanelMessages() {
  return {{"No selection", {"No instrument panel selected."}},
          {"Input Validation",
           {"Instrument Panel Step", "-------------------------", "Some parameters in above steps are invalid.",
            "Please fix them before jump to finish."}}};
}

class IpvWizard : public testutil::WizardFixture {
 protected:
  IpvWizard() : WizardFixture("ipv", ZR_IPVWIZ_ui_main, ZR_IPVWIZ_edit_ui) {}

  void SetUp() override { start(0); }
  // A fresh part (the built application goes with the old session) with
  // the test wheel, the plane and the body the selecting steps pick.
  void start(int units) {
    if (app) OM_delete_object(app);
    app = nullptr;
    clearSelection();
    WizardFixture::start(units);
    wheelGeometry();
    selectingObjects();
  }
  // A steering wheel in the work part: closed squares for the rims, a
  // closed triangle for the rim section, an open chain for the hub, two
  // separate closed triangles for hub openings, another open chain, the
  // centre point and solid bodies for the rim and the hub.
  static void wheelGeometry() {
    addLines("outer_rim", {{{0, -190, -190}}, {{0, 190, -190}}, {{0, 190, 190}}, {{0, -190, 190}}}, true);
    addLines("inner_rim", {{{0, -160, -160}}, {{0, 160, -160}}, {{0, 160, 160}}, {{0, -160, 160}}}, true);
    addLines("rim_section", {{{0, 175, 160}}, {{0, 190, 175}}, {{20, 175, 190}}}, true);
    addLines("hub", {{{0, -60, 0}}, {{0, 0, 30}}, {{0, 60, 0}}}, false);
    addLines("hole_a", {{{0, -40, -40}}, {{0, -20, -40}}, {{0, -30, -20}}}, true);
    addLines("hole_b", {{{0, 20, -40}}, {{0, 40, -40}}, {{0, 30, -20}}}, true);
    addLines("open", {{{0, 300, 0}}, {{0, 320, 0}}, {{0, 320, 20}}}, false);
    host::Entity center;
    center.type = host::kTypePoint;
    center.name = "wheel_center";
    for (int k = 0; k < 3; ++k) center.pos[k] = kWheelCenter[k];
    host::addObject(host::workPart().tag, center);
    addBody("rim_body");
    addBody("hub_body_1");
    addBody("hub_body_2");
  }
  // The plane the instrument panel step picks and the body the smart
  // switch/lever step picks.
  static void selectingObjects() {
    host::Entity plane;
    plane.type = 46;
    plane.name = kPanelPlane;
    plane.pos[0] = 1200;
    plane.pos[2] = 700;
    plane.data = {1, 0, 0};
    host::addObject(host::workPart().tag, plane);
    addBody(kSwitchBody);
  }

  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    clearSelection();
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
  // An eyellipse instance of the work part drawn as ellipses (or not), of
  // the 95th percentile (or with its percentile code: 5 both).
  void eyellipse(const char* name, bool ellipses = true, const char* percentile = "0") {
    host::session().outputs["%kz_zr_eyellipse"]["Eyellipse_Ellipse_Form"] = ellipses ? "True" : "False";
    const char* names[] = {"Population_Percentile"};
    const char* values[] = {percentile};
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
  // The tag of the work part's object of that name, 0 when there is none.
  static tag_t tagOf(const std::string& name) {
    for (const auto& [tag, object] : host::workPart().objects)
      if (object.name == name) return tag;
    return NULL_TAG;
  }
  static std::vector<tag_t> tagsOf(const json& names) {
    std::vector<tag_t> tags;
    for (const json& n : names) tags.push_back(tagOf(n.get<std::string>()));
    return tags;
  }
  // Runs the built application's wizard loop (built now when there is none)
  // from (group, step) on the answers; a script error fails the test with
  // its text. Returns the loop's result.
  int drive(int group, int step, const json& answers) {
    if (!app) build();
    app->setCurrentStepAt(group, step);
    host::user().addAll(answers);
    int result = 0;
    try {
      result = app->doWizard();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
      // The dialog did not close: what it had selected stays behind.
      clearSelection();
      return result;
    }
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  // The shared selection as no step has used it.
  static void clearSelection() { *ZR_IPVWIZ_ask_selection() = SEL_selection_s(); }
  // The tags the steering-wheel group keeps for a part of the wheel.
  std::vector<tag_t> stored(Corvane::SW_GraphicType_t type) const {
    int count = 0;
    tag_t* tags = nullptr;
    app->askSWGroup()->askSWGraphics(type, &count, &tags);
    std::vector<tag_t> out(tags, tags + (tags ? count : 0));
    SM_free(tags);
    return out;
  }
  void store(Corvane::SW_GraphicType_t type, std::vector<tag_t> tags) {
    app->askSWGroup()->setSWGraphics(type, static_cast<int>(tags.size()), tags.data());
  }
  // Every part of the wheel defined from the part's geometry, hub openings
  // not considered.
  void defineWheel() {
    using namespace Corvane;
    store(SW_OUTER_RIM, tagsOf(lineNames("outer_rim", 4)));
    store(SW_INNER_RIM, tagsOf(lineNames("inner_rim", 4)));
    store(SW_RIM_SECTION, tagsOf(lineNames("rim_section", 3)));
    store(SW_HUB_CURVES, tagsOf(lineNames("hub", 2)));
    store(SW_SEETHRU_HOLES, tagsOf(lineNames("hole_a", 3)));
    store(SW_SOLID_RIM, {tagOf("rim_body")});
    store(SW_SOLID_HUB, {tagOf("hub_body_1"), tagOf("hub_body_2")});
    const double center[3] = {kWheelCenter[0], kWheelCenter[1], kWheelCenter[2]};
    store(SW_CENTER_POINT, {tagOf("wheel_center")});
    static_cast<ZR_IPVWIZ_sw_ctpt_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP))
        ->setPointData(center);
  }
  // Frees a navigator action array of one action.
  static void freeAction(WIZ_wiznav_3mb_action_s* action) {
    SM_free(action[0].client);
    SM_free(action);
  }

  Corvane::ZR_IPVWIZ_app* app = nullptr;
};

}  // namespace ipvtest
