// The reflection data wizard driven through the scripted user in a fresh
// part that holds what its steps pick: an eye point, a planar face and a
// plane of the work part as targets, and four points as data to reflect.
// Helpers give the answers of a whole run and read back what the run left.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/select.h"
#include "mirrors/zr_rdwiz_app.h"
#include "tests/answer_util.h"
#include "tests/wizard_fixture.h"

namespace rdtest {

using json = nlohmann::ordered_json;
using testutil::concat;
using testutil::step;

// The step labels, in tree order.
constexpr const char* kWelcome = "Welcome";
constexpr const char* kEye = "Eye Point";
constexpr const char* kTarget = "Target Face";
constexpr const char* kData = "Input Data";
constexpr const char* kDisplay = "Output & Disaply";

inline json picks(const char* label, const json& names, const char* action = "next") {
  return {{"dialog", label}, {"select", names}, {"do", action}};
}

// The names of the data points data_1 to data_count.
inline json dataNames(int count) {
  json names = json::array();
  for (int i = 1; i <= count; ++i) names.push_back("data_" + std::to_string(i));
  return names;
}

// Welcome, the eye point "eye" picked, the targets and the data selected:
// the answers up to the output and display step.
inline json toDisplay(const json& targets = json::array({"glass"}), const json& data = dataNames(1)) {
  return json::array({step(kWelcome), {{"dialog", kEye}, {"pick", "eye"}, {"do", "next"}}, picks(kTarget, targets),
                      picks(kData, data)});
}

// A whole create run finished on the display step.
inline json wholeRun(const json& targets = json::array({"glass"}), const json& data = dataNames(1),
                     json display = json()) {
  return concat({toDisplay(targets, data), step(kDisplay, "finish", display)});
}

class RdWizard : public testutil::WizardFixture {
 protected:
  RdWizard() : WizardFixture("rd", ZR_RDWIZ_ui_main, ZR_RDWIZ_edit_ui) {}

  void SetUp() override { start(0); }
  void start(int units) {
    if (app) OM_delete_object(app);
    app = nullptr;
    clearSelection();
    WizardFixture::start(units);
    geometry();
  }
  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    clearSelection();
    WizardFixture::TearDown();
  }

  // The eye point above the targets, a square face in the plane z = 0
  // (its boundary counter-clockwise seen from above, so its normal is +z),
  // a plane through (0, 0, 10) with normal +z, and four data points.
  static void geometry() {
    host::Entity eye;
    eye.type = host::kTypePoint;
    eye.name = "eye";
    eye.pos[2] = 100;
    host::addObject(host::workPart().tag, eye);
    host::Entity face;
    face.type = host::kTypeSolid;
    face.subtype = host::kSolidFace;
    face.name = "glass";
    face.data = {-50, -50, 0, 150, -50, 0, 150, 50, 0, -50, 50, 0};
    host::addObject(host::workPart().tag, face);
    host::Entity plane;
    plane.type = host::kTypePlane;
    plane.name = "target_plane";
    plane.pos[2] = 10;
    plane.data = {0, 0, 1};
    host::addObject(host::workPart().tag, plane);
    for (int i = 1; i <= 4; ++i) {
      host::Entity p;
      p.type = host::kTypePoint;
      p.name = "data_" + std::to_string(i);
      p.pos[0] = 10.0 * i;
      p.pos[2] = 50;
      host::addObject(host::workPart().tag, p);
    }
  }

  // A built application in create mode with the defaults read.
  Corvane::ZR_RDWIZ_app* build(int mode = 0) {
    app = ZR_RDWIZ_build_wizard(mode);
    ZR_RDWIZ_init_wizard(app, mode, NULL_TAG);
    return app;
  }
  // Runs the built application's loop from a group on the answers.
  int drive(int group, const json& answers) {
    if (!app) build();
    app->setCurrentStepAt(group, 0);
    host::user().addAll(answers);
    int result = 0;
    try {
      result = app->doWizard();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
      clearSelection();
      return result;
    }
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  static void clearSelection() { *ZR_RDWIZ_ask_selection() = SEL_selection_s(); }

  // The one instance a create run wrote.
  static const host::RuleInstance* written() {
    for (const host::RuleInstance& r : host::workPart().rules)
      if (r.ruleClass == "%kz_zr_reflection_data") return &r;
    return nullptr;
  }

  Corvane::ZR_RDWIZ_app* app = nullptr;
};

}  // namespace rdtest
