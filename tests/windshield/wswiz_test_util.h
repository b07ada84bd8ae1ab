// The windshield vision zone wizard driven through the scripted user in a
// fresh part, or built and walked through its handlers without dialogs:
// positions in the tree, the step expressions as a row of seven digits and
// what a run leaves (the pages shown, the marks).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/stepexp.h"
#include "host/om.h"
#include "tests/answer_util.h"
#include "tests/wizard_fixture.h"
#include "windshield/zr_wswiz_app.h"
#include "windshield/zr_wswiz_load.h"

namespace wstest {

using json = nlohmann::ordered_json;
using testutil::concat;
using testutil::step;

// A step of the tree, as group.step.
struct Pos {
  int group;
  int step;
  bool operator==(const Pos& o) const { return group == o.group && step == o.step; }
};
inline std::ostream& operator<<(std::ostream& out, const Pos& p) { return out << p.group << "." << p.step; }

// The step expressions of a rule name as seven digits in key order: 1 for
// a flag that reads true, 0 otherwise.
inline std::string flags(const char* rule) {
  bool f[ZR_WSWIZ_EXP_COUNT];
  ZR_WSWIZ_ask_step_exps(rule, f);
  std::string out;
  for (bool b : f) out += b ? '1' : '0';
  return out;
}
inline void setFlags(const char* rule, const std::string& digits) {
  bool f[ZR_WSWIZ_EXP_COUNT];
  for (int i = 0; i < ZR_WSWIZ_EXP_COUNT; ++i) f[i] = digits[i] == '1';
  ZR_WSWIZ_set_step_exps(rule, f);
}
// How many of the seven step expressions of the rule name exist.
inline int expressionCount(const char* rule) {
  int n = 0;
  for (int i = 0; i < ZR_WSWIZ_EXP_COUNT; ++i) {
    tag_t tag = NULL_TAG;
    if (ZR_ask_step_exp_exist(rule, ZR_WSWIZ_step_exp_key(i), &tag)) ++n;
  }
  return n;
}

// The windshield step's answer that picks the windshield face of a
// WsWizard part.
inline json pickWindshield(const char* action = "next") {
  return {{"dialog", "Windshield"}, {"select", {"WINDSHIELD"}}, {"do", action}};
}

class WsWizard : public testutil::WizardFixture {
 protected:
  WsWizard() : WizardFixture("ws", ZR_WSWIZ_ui_main, ZR_WSWIZ_edit_ui) {}

  // Every fresh part holds a windshield face, "WINDSHIELD", to pick.
  void SetUp() override { start(0); }
  void start(int units) {
    WizardFixture::start(units);
    windshield = addObject(host::kTypeSolid, host::kSolidFace, "WINDSHIELD");
  }
  tag_t addObject(int type, int subtype, const char* name) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.name = name;
    return host::addObject(part, e);
  }

  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    WizardFixture::TearDown();
  }

  // A built application under the rule name "ws1" with its step
  // expressions, every step unchecked, walked without dialogs.
  Corvane::ZR_WSWIZ_app* build(int standard = 0, int method = 0) {
    app = ZR_WSWIZ_build_wizard();
    app->setRuleName(kRule);
    ZR_WSWIZ_create_step_exps(kRule);
    static_cast<Corvane::ZR_WSWIZ_sd_group*>(app->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP))->setStandard(standard);
    methodStep()->setVPointMethod(method);
    // No step checked yet: only a group's apply passes its step.
    app->initAllStepResult(false);
    return app;
  }
  // V-point pages holding what their checks pass: an SgRP left of the
  // centre plane with a back angle of 25, and V1 76 mm above V2 on the
  // left, in the absolute frame.
  void readyVPoints() {
    auto* group = app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP);
    static_cast<Corvane::ZR_WSWIZ_ece_para_step*>(group->getStepAtIndex(ZR_WSWIZ_EXP_ECE_PARA))
        ->setECEParameters("1200", "-370", "650", "25");
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    app->setVehicleCsys(origin, matrix);
    auto* points = static_cast<Corvane::ZR_WSWIZ_ece_point_step*>(group->getStepAtIndex(ZR_WSWIZ_EXP_ECE_POINT));
    tag_t v[2];
    for (int i = 0; i < 2; ++i) {
      host::Entity e;
      e.type = host::kTypePoint;
      e.pos[0] = 1000;
      e.pos[1] = -370;
      e.pos[2] = i == 0 ? 700 : 624;
      v[i] = host::addObject(part, e);
    }
    points->setECEVPoints(v[0], v[1]);
    points->setSelectPoint1(true);
    points->setSelectPoint2(true);
  }
  // Eyellipses the two eyellipse steps hold and take: an SAE class A one
  // ("eye1") and one of EEC points ("eec1").
  void readyEyellipses() {
    struct Eye {
      const char* name;
      int step;
      std::vector<const char*> names, values;
    };
    const Eye eyes[] = {{"eye1", ZR_WSWIZ_EXP_SAE_EYE, {"Population_Percentile"}, {"0"}},
                        {"eec1", ZR_WSWIZ_EXP_ECE_FEATURE,
                         {"Eyellipse_Ellipse_Form", "Eyellipse_Line_Form"}, {"False", "True"}}};
    auto* group = app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP);
    for (const Eye& e : eyes) {
      ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", e.name, "%kz_zr_eyellipse", static_cast<int>(e.names.size()),
                                        e.names.data(), e.values.data()),
                0);
      std::string name = e.name;
      static_cast<Corvane::ZR_WIZ_eye_step*>(group->getStepAtIndex(e.step))->setEyellipse(nullptr, name.data());
    }
  }
  Corvane::ZR_WSWIZ_ece_method_step* methodStep() {
    return static_cast<Corvane::ZR_WSWIZ_ece_method_step*>(
        app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP)->getStepAtIndex(ZR_WSWIZ_EXP_ECE_METHOD));
  }
  Corvane::ZR_WIZ_design_step* stepAt(int group, int index) {
    return static_cast<Corvane::ZR_WIZ_design_step*>(app->getGroupAtIndex(group)->getStepAtIndex(index));
  }
  Corvane::ZR_WSWIZ_option_group* wiper() {
    return static_cast<Corvane::ZR_WSWIZ_option_group*>(app->getGroupAtIndex(ZR_WSWIZ_WIPER_GROUP));
  }
  Corvane::ZR_WSWIZ_display_group* display() {
    return static_cast<Corvane::ZR_WSWIZ_display_group*>(app->getGroupAtIndex(ZR_WSWIZ_DISPLAY_GROUP));
  }
  void setWipedArea(bool on) { wiper()->setOptionParameters(on, 0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }
  void setTestAreas(bool a, bool b, bool c) { display()->setDisplayParameters(a, 1, b, 1, c, 1, false, 1, 1, 1); }
  Pos position() const {
    Corvane::WIZARD_step* current = app->getCurrentStep();
    if (!current) return {-1, -1};
    return {current->askGroup()->askGroupNumber(), current->askIndex()};
  }
  // Puts the user on a step as its dialog left it: the group ready for
  // apply, so that Next applies it.
  void at(Pos p) {
    app->setCurrentStepAt(p.group, p.step);
    app->getGroupAtIndex(p.group)->setReadyForApply(true);
  }

  // Nothing of a run is held any more.
  static void expectReleased() {
    EXPECT_TRUE(host::liveObjects().empty()) << "the application is deleted";
    EXPECT_TRUE(host::session().helpContexts.empty());
    EXPECT_EQ(host::session().selectionScopes, 0);
    EXPECT_EQ(ZR_WSWIZ_ask_running_app(), nullptr);
  }

  // A create run's tree in the fixture's part, loaded as the launch loads
  // it, under the standard.
  Corvane::ZR_WSWIZ_app* loaded(int standard = 0) {
    app = ZR_WSWIZ_build_wizard();
    ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
    static_cast<Corvane::ZR_WSWIZ_sd_group*>(app->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP))->setStandard(standard);
    return app;
  }
  Corvane::ZR_WSWIZ_ws_group* wsGroup() {
    return static_cast<Corvane::ZR_WSWIZ_ws_group*>(app->getGroupAtIndex(ZR_WSWIZ_WINDSHIELD_GROUP));
  }
  // Runs the built application's loop from a step on the answers; the
  // script error's text, or "" when the answers were played out.
  std::string attempt(Pos from, const json& answers) {
    app->setCurrentStepAt(from.group, from.step);
    host::user().addAll(answers);
    try {
      app->doWizard();
    } catch (const host::ScriptError& e) {
      return e.what();
    }
    return host::user().done() ? "" : "left over: " + host::user().describeNext();
  }
  // An item of the dialog shown `back` dialogs before the last, by name.
  static json shownItem(const char* name, std::size_t back = 0) {
    const std::vector<json> shown = testutil::events("dialog");
    if (shown.size() <= back) return json();
    for (const json& item : shown[shown.size() - 1 - back]["items"])
      if (item.value("name", "") == name) return item;
    return json();
  }

  static constexpr const char* kRule = "ws1";
  Corvane::ZR_WSWIZ_app* app = nullptr;
  tag_t windshield = NULL_TAG;
};

}  // namespace wstest
