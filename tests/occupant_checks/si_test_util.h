// Fixture of the stone impingement wizard's tests: a fresh session with a
// millimetre part holding faces on the left and the right of the vehicle,
// the wizard's process state as at load, and the scripted runs the tests
// build on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "occupant_checks/zr_siwiz_app.h"
#include "tests/answer_util.h"
#include "tests/transcript_util.h"

namespace sitest {

using json = nlohmann::ordered_json;
using testutil::concat;
using testutil::step;

// The answer of a message dialog.
inline json ok(const char* title) { return {{"message", title}, {"press", "OK"}}; }

// The axle point the runs pick, on the left, above the first-run ground.
inline json pickAxle(const char* action = "next", json set = json(), double scale = 1.0) {
  json a = {{"dialog", "TireStep"}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["pick"] = {1787.0 * scale, -794.0 * scale, 481.9 * scale};
  a["do"] = action;
  return a;
}

// Body faces picked in the body-face step.
inline json pickBody(json names = {"FENDER", "LINER"}, const char* action = "next") {
  return {{"dialog", "BdfaceStep"}, {"select", std::move(names)}, {"do", action}};
}

// A whole create run to the second output step, which ends with `last`.
inline json createRun(const char* last = "finish") {
  return json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                      step("Option2Step", last)});
}

class SiWizard : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override { host::resetSession(); }

  void start() {
    host::resetSession();
    ZR_SIWIZ_reset_process_state();
    startPart(PART_UNITS_MM);
  }
  // A new work part in these units holding the faces (an inch part at the
  // same places in inches), the wizard's process state kept.
  void startPart(int units) {
    const double scale = units == PART_UNITS_INCH ? 1.0 / 25.4 : 1.0;
    part = host::newPart(units == PART_UNITS_INCH ? "fender_in" : "fender", units);
    KBL_init_part(part);
    faces.clear();
    // Left of the vehicle: negative Y.
    face("FENDER", {1650.0, -820.0, 620.0}, scale);
    face("LINER", {1787.0, -700.0, 700.0}, scale);
    face("SHIELD", {1500.0, -760.0, 420.0}, scale);
    face("FLAP", {2050.0, -790.0, 350.0}, scale);
    face("RIGHT_FENDER", {1650.0, 820.0, 620.0}, scale);
  }
  tag_t face(const char* name, std::vector<double> pos, double scale = 1.0) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    e.name = name;
    for (int k = 0; k < 3; ++k) e.pos[k] = pos[static_cast<std::size_t>(k)] * scale;
    tag_t tag = host::addObject(part, e);
    faces[name] = tag;
    return tag;
  }
  // A script error (a dialog with no answer, a button not available) fails
  // the test with its text.
  void play(const json& answers) {
    host::user().addAll(answers);
    try {
      ZR_SIWIZ_ui_main();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
      return;
    }
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  int edit(const char* instance, const json& answers) {
    host::user().addAll(answers);
    host::RuleInstance* r = host::findRule(part, instance);
    EXPECT_NE(r, nullptr);
    int status[3] = {0, 0, 0};
    const int rc = ZR_SIWIZ_edit_ui(r ? r->feature : NULL_TAG, nullptr, status);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], rc);
    return rc;
  }
  std::string value(const char* instance, const char* name) {
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& q : r->params)
        if (q.name == name) return q.value;
    return "<none>";
  }
  std::vector<std::string> names(const char* instance) {
    std::vector<std::string> out;
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& q : r->params) out.push_back(q.name);
    return out;
  }
  // The step dialogs shown, by label, in order.
  std::vector<std::string> shownSteps() {
    std::vector<std::string> out;
    for (const json& e : testutil::events("dialog"))
      if (e.contains("group")) out.push_back(e["dialog"].get<std::string>());
    return out;
  }
  // The items of the last showing of a step dialog.
  json lastItems(const char* label) {
    json items;
    for (const json& e : testutil::events("dialog"))
      if (e["dialog"] == label) items = e["items"];
    return items;
  }
  bool hasMark(const char* name) {
    std::vector<std::string> marks = host::markNames();
    return std::find(marks.begin(), marks.end(), name) != marks.end();
  }
  std::string ref(const char* name) { return std::to_string(faces[name]); }

  tag_t part = NULL_TAG;
  std::map<std::string, tag_t> faces;
};

}  // namespace sitest
