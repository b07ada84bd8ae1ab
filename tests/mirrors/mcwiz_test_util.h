// The mirror certification wizard driven through the scripted user in a
// fresh part: the answers of its pages, the walks a location and standard
// take, an instance to edit, a built application to walk without dialogs,
// the step expressions of a run and what the run leaves (the pages shown,
// messages, marks).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "mirrors/zr_mcwiz_app.h"
#include "tests/answer_util.h"
#include "tests/wizard_fixture.h"

namespace mctest {

using json = nlohmann::ordered_json;
using testutil::concat;
using testutil::step;

// The location-and-standard page's answer: the location's radio text and
// the standard's row text.
inline json locstan(const char* location, const char* standard, const char* action = "next") {
  json set = {{"Rearview Mirror Location", location}};
  if (standard) set["@3"] = standard;
  return step("Location & Standard", action, set);
}

// Row texts of the standard lists the tests choose from.
constexpr const char* kUsa = "USA - Canada..........................FMVSS111 - CMVSS111";
constexpr const char* kAustralia = "Australia................................ADR 14/02";
constexpr const char* kJapan = "Japan...................................Article 44/TRIAS 29/TRIAS 39";

// A face of a sheet in the work part, as the sheet selections take it.
inline tag_t addFace(const char* name) {
  host::Entity face;
  face.type = host::kTypeSolid;
  face.subtype = host::kSolidFace;
  face.name = name;
  return host::addObject(host::workPart().tag, face);
}
constexpr const char* kMirrorFace = "mirror_face";

// A page's answer on a walk that goes on past it: what the page needs
// before its Next (or `action`) goes on. The hip point, pivot point and
// vehicle's point pages take a point; the mirror sheet page its face, with
// the mirror kept fixed so that no prime point is asked for; the backlite
// page a face (one face is one piece). Other pages take their defaults
// (the eyellipse page the part's one eyellipse, see addEyellipse).
inline json pageAnswer(const char* label, const char* action = "next") {
  json answer = step(label, action);
  const std::string page = label;
  if (page == "Hip Point") answer["pick"] = {2800.0, -370.0, 620.0};
  if (page == "Pivot Point") answer["pick"] = {1900.0, -900.0, 1000.0};
  if (page == "Mirror Sheet") {
    answer["set"] = {{"Allow Mirror Rotation", false}};
    answer["select"] = {kMirrorFace};
  }
  if (page == "Ground Wide Point" || page == "Wheel Protrusion Point" || page == "Ground Point")
    answer["pick"] = {1000.0, -900.0, 0.0};
  if (page == "Backlite Sheet") answer["select"] = {kMirrorFace};
  return answer;
}

// The answers of a walk through the pages: Next on each, `lastAction` on
// the last.
inline json through(const std::vector<const char*>& labels, const char* lastAction = "next") {
  json all = json::array();
  for (std::size_t i = 0; i < labels.size(); ++i)
    all.push_back(pageAnswer(labels[i], i + 1 == labels.size() ? lastAction : "next"));
  return all;
}

// An eyellipse of the work part, as the eyellipse page lists it unless its
// outputs say otherwise: the driver's lateral position W20 and the
// instance's further parameters (outputs of the eyellipse data among them).
constexpr const char* kEye = "eye_a";
inline void addEyellipse(const char* name = kEye, double w20 = -370.0,
                         std::vector<std::pair<std::string, std::string>> more = {}) {
  std::vector<std::pair<std::string, std::string>> params = {{"Population_Percentile", "0"},
                                                             {"W20", std::to_string(w20)}};
  params.insert(params.end(), more.begin(), more.end());
  std::vector<const char*> names, values;
  for (const auto& p : params) {
    names.push_back(p.first.c_str());
    values.push_back(p.second.c_str());
  }
  ASSERT_EQ(ZR_RL_create_child_rule(host::workPart().tag, "root:", name, "%kz_zr_eyellipse",
                                    static_cast<int>(names.size()), names.data(), values.data()),
            0);
}

class McWizard : public testutil::WizardFixture {
 protected:
  McWizard() : WizardFixture("mc", ZR_MCWIZ_ui_main, ZR_MCWIZ_edit_ui) {}

  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    WizardFixture::TearDown();
  }

  // An instance to edit: the host keeps only its parameters.
  void editable(const char* name) {
    const char* names[] = {"Algorithm_version"};
    const char* values[] = {"1"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_test", 1, names, values), 0);
  }
  // Whether the step expression exists for the rule name.
  static bool expressionExists(const char* rule, int expression) {
    tag_t tag = NULL_TAG;
    return ZR_ask_step_exp_exist(rule, ZR_MCWIZ_step_exp_name(expression), &tag);
  }
  // The step expressions of the rule name that exist, by name.
  static std::vector<std::string> expressions(const char* rule) {
    std::vector<std::string> out;
    for (int e = 0; e < ZR_MCWIZ_EXP_COUNT; ++e)
      if (expressionExists(rule, e)) out.push_back(ZR_MCWIZ_step_exp_name(e));
    return out;
  }
  // A built application in create mode (rule name "mirror_certification1"),
  // walked without its dialogs.
  Corvane::ZR_MCWIZ_app* build(int mode = 0) {
    app = ZR_MCWIZ_build_wizard(mode);
    ZR_MCWIZ_load_edit_values(app, mode, NULL_TAG);
    return app;
  }
  // The current position of the built application.
  ZR_MCWIZ_position_s position() const {
    Corvane::WIZARD_step* current = app->getCurrentStep();
    if (!current) return {-1, -1};
    Corvane::WIZARD_step_group* group = current->askGroup();
    for (int i = 0; i < group->askNumSteps(); ++i)
      if (group->getStepAtIndex(i) == current) return {group->askGroupNumber(), i};
    return {group->askGroupNumber(), -1};
  }
  // Frees a navigator action array of one action.
  static void freeAction(WIZ_wiznav_3mb_action_s* action) {
    SM_free(action[0].client);
    SM_free(action);
  }

  Corvane::ZR_MCWIZ_app* app = nullptr;
};

}  // namespace mctest
