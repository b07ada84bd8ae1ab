// The glazing shade band wizard in a fresh part that holds what a run
// chooses: an eyellipse instance and a glass face per glazing area. Helpers
// build an application set up as the steps would leave it, drive its loop
// through the scripted user, and read back the instance a run wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "tests/answer_util.h"
#include "tests/wizard_fixture.h"
#include "windshield/zr_glazewiz_app.h"

namespace glazetest {

using json = nlohmann::ordered_json;
using testutil::concat;
using testutil::objectTag;
using testutil::step;

constexpr const char* kRuleClass = "%kz_zr_glazing_shade_bands";
constexpr const char* kRule = "glazing_shade_bands1";
// The glass faces of the three areas, in area order.
const char* const kFaces[] = {"FORWARD_GLASS", "SIDE_GLASS", "REAR_GLASS"};

class GlazeWizard : public testutil::WizardFixture {
 protected:
  GlazeWizard() : WizardFixture("glaze", ZR_GLAZEWIZ_ui_main, ZR_GLAZEWIZ_edit_ui) {}

  void SetUp() override { start(0); }
  void start(int units) {
    dropApp();
    WizardFixture::start(units);
    const char* names[] = {"Population_Percentile"};
    const char* values[] = {"0"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eyellipse1", "%kz_zr_eyellipse", 1, names, values), 0);
    // The eyellipse's centroids stand at X 0 (Y -/+32.5): the forward
    // glass ahead of them, the side glass outboard facing across, the rear
    // glass behind.
    const std::vector<double> boundaries[3] = {
        {-1500, -500, 900, -1200, -500, 900, -1200, 500, 1200},
        {-300, -750, 900, 300, -750, 900, 300, -750, 1200, -300, -750, 1200},
        {1200, -500, 1200, 1500, -500, 900, 1500, 500, 900}};
    for (int i = 0; i < 3; ++i) {
      host::Entity face;
      face.type = host::kTypeSolid;
      face.subtype = host::kSolidFace;
      face.name = kFaces[i];
      face.data = boundaries[i];
      host::addObject(part, face);
    }
  }
  void TearDown() override {
    dropApp();
    WizardFixture::TearDown();
  }
  void dropApp() {
    if (app) OM_delete_object(app);
    app = nullptr;
  }

  // An application built and set up for the mode (edit: on the feature of
  // the named instance).
  Corvane::ZR_GLAZEWIZ_app* build(int mode = 0, const char* edited = nullptr) {
    dropApp();
    app = ZR_GLAZEWIZ_create_wizard(mode);
    host::RuleInstance* r = edited ? host::findRule(part, edited) : nullptr;
    ZR_GLAZEWIZ_init_wizard(app, mode, r ? r->feature : NULL_TAG);
    return app;
  }
  // Leaves the built application as a user who chose "eyellipse1", the
  // areas `on` (their faces each) and the rear view values would, every
  // step done and checked.
  void choose(const std::vector<bool>& on, bool rearSwitch = false, double rearHeight = 0.0) {
    if (!app) build();
    char instance[] = "eyellipse1";
    ZR_GLAZEWIZ_eye_step_of(app)->setEyellipse(nullptr, instance);
    bool options[3] = {on[0], on[1], on[2]};
    ZR_GLAZEWIZ_type_group_of(app)->setOptions(options);
    Corvane::ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(app);
    for (int area = 0; area < 3; ++area) {
      tag_t face = tagOf(kFaces[area]);
      (geometry->*ZR_GLAZEWIZ_areas[area].setSurface)(1, &face);
    }
    geometry->setRearViewSwitch(rearSwitch);
    geometry->setRearViewHeight(rearHeight);
    app->initAllStepStatus(true);
    app->initAllStepResult(true);
  }
  // Runs the built application's loop from (group, step) on the answers.
  int drive(int group, int stepIndex, const json& answers) {
    if (!app) build();
    app->setCurrentStepAt(group, stepIndex);
    host::user().addAll(answers);
    int result = 0;
    try {
      result = app->doWizard();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
      return result;
    }
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  // The current step of the built application as "group.step".
  std::string current() const {
    Corvane::WIZARD_step* s = app->getCurrentStep();
    return std::to_string(s->askGroup()->askGroupNumber()) + "." + std::to_string(s->askIndex());
  }

  // The instance's parameters as "name=value" lines, in writing order;
  // "<none>" when there is no such instance.
  std::string written(const char* rule = kRule) {
    host::RuleInstance* r = host::findRule(part, rule);
    if (!r) return "<none>";
    std::string out;
    for (const host::RuleParam& q : r->params)
      if (!q.child) out += q.name + "=" + q.value + "\n";
    return out;
  }
  // The step expressions of the rule that exist, by area key.
  static std::vector<std::string> stepExpressions(const char* rule = kRule) {
    std::vector<std::string> out;
    for (const ZR_GLAZEWIZ_area_s& area : ZR_GLAZEWIZ_areas) {
      tag_t tag = NULL_TAG;
      if (ZR_ask_step_exp_exist(rule, area.key, &tag)) out.push_back(area.key);
    }
    return out;
  }

  Corvane::ZR_GLAZEWIZ_app* app = nullptr;
};

}  // namespace glazetest
