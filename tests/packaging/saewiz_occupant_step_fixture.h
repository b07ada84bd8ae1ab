// An occupant of a vehicle packaging layout as the H-point design service
// leaves it, for one feature step of the occupant packaging wizard: the
// part's vehicle coordinate system and packaging instance, the occupant
// with its step-status list, its children as earlier runs left them; the
// step driven through the scripted user, either by an edit run that jumps
// from the first step to it by the navigator's "Edit" action or by the
// wizard's loop started at its group; readers of the children and of what
// each showing of a dialog showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "tests/wizard_fixture.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_vpack_util.h"
#include "tests/transcript_util.h"

namespace saewiztest {

// Parameters of an instance as (name, literal) pairs, in their order.
using Params = std::vector<std::pair<std::string, std::string>>;

// Makes a child of the occupant `occupant` (its rule name) as an earlier run
// left it: the occupant's flags, then `params`; the host's result.
inline int createOccupantChild(tag_t part, const std::string& occupant, const char* name, const char* ruleClass,
                               Params params) {
  params.insert(params.begin(), {{"isOccApp", "True"}, {"hpd", "Root:" + occupant + ":"}});
  std::vector<const char*> n, v;
  for (const auto& p : params) {
    n.push_back(p.first.c_str());
    v.push_back(p.second.c_str());
  }
  return ZR_RL_create_child_rule(part, "Root:", name, ruleClass, static_cast<int>(n.size()), n.data(), v.data());
}

// Readers of what a wizard run left in the work part and showed in the
// transcript, for any fixture that drives the occupant packaging wizard.
struct StepReaders {
  using json = nlohmann::ordered_json;

  // The names of the part's instances of a rule class, in creation order.
  static std::vector<std::string> instances(const char* ruleClass) {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) out.push_back(r.name);
    return out;
  }
  // Every parameter of the instance of that name (none when there is none).
  static Params paramList(const std::string& name) {
    Params out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.name, name))
        for (const host::RuleParam& q : r.params) out.push_back({q.name, q.value});
    return out;
  }
  // The same, "name=literal" a line.
  static std::string params(const std::string& name) {
    std::string out;
    for (const auto& [n, v] : paramList(name)) out += n + "=" + v + "\n";
    return out;
  }
  // The parameters of the only instance of a class.
  static Params only(const char* ruleClass) {
    const auto all = instances(ruleClass);
    EXPECT_EQ(all.size(), 1u) << ruleClass;
    return all.size() == 1 ? paramList(all[0]) : Params();
  }

  // An item of a showing by name (a failure when it has none).
  static json itemNamed(const json& items, const std::string& name) {
    for (const json& i : items)
      if (i.value("name", std::string()) == name) return i;
    ADD_FAILURE() << "no item " << name;
    return json();
  }
  static bool hasItem(const json& items, const std::string& name) {
    for (const json& i : items)
      if (i.value("name", std::string()) == name) return true;
    return false;
  }
  static json valueOf(const json& items, const std::string& name) { return itemNamed(items, name)["value"]; }
  static bool sensitive(const json& items, const std::string& name) {
    return itemNamed(items, name).value("sensitive", true);
  }
  static bool visible(const json& items, const std::string& name) {
    return itemNamed(items, name).value("visible", true);
  }
  // The texts of the labels of a showing, in order.
  static std::vector<std::string> labels(const json& items) {
    std::vector<std::string> out;
    for (const json& i : items)
      if (i.value("kind", std::string()) == "label") out.push_back(i.value("text", std::string()));
    return out;
  }
  // The items of the n-th showing of a dialog (0 the first).
  static json shownItems(const std::string& dialog, int n) {
    int at = 0;
    for (const json& d : testutil::events("dialog"))
      if (d["dialog"] == dialog && d.contains("items") && at++ == n) return d["items"];
    ADD_FAILURE() << dialog << " was not shown " << n + 1 << " times";
    return json::array();
  }
  // How many times a dialog was shown.
  static int showingsOf(const std::string& dialog) {
    int n = 0;
    for (const json& d : testutil::events("dialog"))
      if (d["dialog"] == dialog && d.contains("items")) ++n;
    return n;
  }

  // The wizard's loop in edit mode on an occupant of the part, started at a
  // group's step as the navigator's jump leaves it, with these answers.
  static int runLoopFrom(tag_t part, const char* occupant, int group, const json& answers) {
    host::user().addAll(answers);
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
    ZR_SAEWIZ_init_app(app, 1, host::findRule(part, occupant)->feature);
    *ZR_SAEWIZ_running_slot() = app;
    app->setCurrentStepAt(group, 0);
    int rc = 0;
    try {
      rc = app->doWizard();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what() << "\n" << host::session().transcript.back().dump();
    }
    *ZR_SAEWIZ_running_slot() = nullptr;
    OM_delete_object(app);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return rc;
  }
};

class OccupantStep : public testutil::WizardFixture, public StepReaders {
 protected:
  using json = StepReaders::json;
  static constexpr const char* kOccupant = "occupant_packaging1";

  // `label` is the step's dialog and navigator node, `group` its index.
  OccupantStep(const char* label, int group)
      : WizardFixture("vehicle", ZR_SAEWIZ_ui_main, ZR_SAEWIZ_edit_ui), label_(label), group_(group) {}

  // The step-status list with every group done but this step's, or all done:
  // the finish writes the features of the groups not done, so with them
  // done the part holds what this step wrote and nothing else.
  std::string stepStatus(bool stepDone) const {
    std::string text = "{";
    for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i)
      text += std::string(i ? "," : "") + (i != group_ || stepDone ? "True" : "False");
    return text + "}";
  }

  // The occupant of a seat in a fresh part with a layout of four rows of
  // three, left-hand drive (H56 285).
  void seat(int row, int position, int vehicleClass = 0, bool stepDone = false) {
    start(0);
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    ZR_vpack_vehicle_data_s vehicle;
    ZR_VPACK_init_vehicle_data(&vehicle);
    vehicle.vehicle_class = vehicleClass;
    ZR_VPACK_create_packaging_guideline(&vehicle, false);
    ZR_HPD_values_ptr values = ZR_HPD_new_values();
    values->layout_row = row;
    values->layout_pos = position;
    values->vehicle_class = vehicleClass;
    values->seating_position = row == 0 && position == 0 ? 0 : 1;
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, values.get(), kOccupant), 0);
    setStepDone(stepDone);
  }
  void setStepDone(bool stepDone) {
    ASSERT_EQ(ZR_RL_create_rule((std::string("root:") + kOccupant + ":").c_str(), "step_status",
                                "List Modifiable Parameter", stepStatus(stepDone).c_str()),
              0);
    ASSERT_EQ(UPDATE_do_update(), 0);
  }

  // The occupant of a seat in a fresh part with a layout of two rows of
  // three, its SgRP and heel point set, the step-status list marking
  // Setting, H-Point Design and the groups of `done` done, and a steering
  // wheel child when `wheel`; the transcript starts empty.
  void prepare(int row, int position, std::vector<int> done, bool wheel) {
    start(0);
    const char* names[] = {"vehicle_class", "transmission_type", "driver_side", "pos_acount", "row_acount"};
    const char* values[] = {"0", "0", "0", "3", "2"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "vehicle_packaging1", ZR_SAEWIZ_VEHICLE_CLASS, 5, names, values),
              0);
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    ZR_HPD_values_ptr v = ZR_HPD_new_values();
    v->seating_position = row == 0 && position == 0 ? 0 : 1;
    v->layout_row = row;
    v->layout_pos = position;
    const double sgrp[3] = {2900.0, -370.0, 600.0}, ahp[3] = {2150.0, -370.0, 330.0};
    for (int i = 0; i < 3; ++i) {
      v->sgrp[i] = sgrp[i];
      v->right_shoe.heel_point[i] = ahp[i];
    }
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, v.get(), kOccupant), 0);
    done.push_back(ZR_SAEWIZ_SETTING_GROUP);
    done.push_back(ZR_SAEWIZ_HPD_GROUP);
    std::string status = "{";
    for (int g = 0; g < ZR_SAEWIZ_GROUP_COUNT; ++g) {
      bool on = false;
      for (int d : done) on = on || d == g;
      status += std::string(g ? "," : "") + (on ? "True" : "False");
    }
    ASSERT_EQ(ZR_RL_create_rule((std::string("root:") + kOccupant + ":").c_str(), "step_status",
                                "List Modifiable Parameter", (status + "}").c_str()),
              0);
    if (wheel) {
      ZR_vpack_steer_data_s steer{};
      steer.swc_method = 1;
      steer.ahp_swc_len = 400.0;
      steer.ahp_swc_heg = 620.0;
      steer.swc_outside_diameter = 380.0;
      steer.cross_section_width = 30.0;
      steer.cross_section_height = 35.0;
      ZR_VPACK_create_steering_wheel(kOccupant, &steer, true);
    }
    host::session().transcript.clear();
  }
  // The driver of `prepare`, with a steering wheel.
  void prepareDriver(std::vector<int> done = {}) { prepare(0, 0, std::move(done), true); }

  // A child of the occupant, as an earlier run left it, the part brought up
  // to date after it.
  void addChild(const char* name, const char* ruleClass, Params params = {}) {
    ASSERT_EQ(createOccupantChild(part, kOccupant, name, ruleClass, std::move(params)), 0);
    ASSERT_EQ(UPDATE_do_update(), 0);
  }
  // The occupant's eyellipse and EEC vision points as the eye step writes
  // them: the vision groups need the one, the EEC features the other.
  void eyeChildren() {
    addChild("sae_eyellipse1", "%kz_zr_extract_eyellipse", {{"Options", "{True,False,False}"}});
    addChild("eec_vision1", "%kz_zr_extract_eyellipse", {{"Options", "{False, False, True}"}});
  }

  // An answer to the step's dialog.
  json answer(json set, const char* action) const {
    json a = {{"dialog", label_}};
    if (!set.is_null()) a["set"] = std::move(set);
    a["do"] = action;
    return a;
  }
  static json ok(const char* title) { return {{"message", title}, {"press", "OK"}}; }
  // An edit run that jumps from the first step to this one, then gives
  // these answers.
  int run(const std::vector<json>& answers) {
    json all = json::array(
        {{{"dialog", "Setting"}, {"navigator", {{"node", label_}, {"action", "Edit"}}}, {"do", "next"}}});
    for (const json& a : answers) all.push_back(a);
    return edit(kOccupant, all);
  }
  // The wizard's loop in edit mode on the occupant, started at this step.
  int loop(const json& answers) { return runLoopFrom(part, kOccupant, group_, answers); }

  // A wizard on the occupant as an edit builds it, outside a run.
  Corvane::ZR_SAEWIZ_app* open() {
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
    ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOccupant)->feature);
    return app;
  }

  // The items of the n-th showing of a dialog (0 the first); of this step's
  // by default.
  json shown(int n, const char* dialog = nullptr) const { return shownItems(dialog ? dialog : label_, n); }
  // How many times a dialog was shown; this step's by default.
  int showings(const char* dialog = nullptr) const { return showingsOf(dialog ? dialog : label_); }

 private:
  const char* label_;
  int group_;
};

}  // namespace saewiztest
