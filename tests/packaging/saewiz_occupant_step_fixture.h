// An occupant of a vehicle packaging layout as the H-point design service
// leaves it, edited through the scripted user from its first step to one
// of its feature steps by the navigator's "Edit" action: the part's
// vehicle coordinate system and packaging instance (left-hand drive, four
// rows of three, class A or B), the occupant with its step-status list, and
// readers of the children and of what a step's dialog showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/rules.h"
#include "host/session.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "occupant_checks/wizard_fixture.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_vpack_util.h"
#include "tests/transcript_util.h"

namespace saewiztest {

class OccupantStep : public occtest::WizardFixture {
 protected:
  using json = nlohmann::ordered_json;
  static constexpr const char* kOcc = "occupant_packaging1";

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

  // The occupant of a seat in a fresh part (H56 285).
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
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, values.get(), kOcc), 0);
    setStepDone(stepDone);
  }
  void setStepDone(bool stepDone) {
    ASSERT_EQ(ZR_RL_create_rule((std::string("root:") + kOcc + ":").c_str(), "step_status",
                                "List Modifiable Parameter", stepStatus(stepDone).c_str()),
              0);
    ASSERT_EQ(UPDATE_do_update(), 0);
  }

  // A child of the occupant, as an earlier run left it.
  void addChild(const char* name, const char* ruleClass, std::vector<std::pair<std::string, std::string>> params) {
    params.insert(params.begin(), {{"isOccApp", "True"}, {"hpd", std::string("Root:") + kOcc + ":"}});
    std::vector<const char*> n, v;
    for (const auto& p : params) {
      n.push_back(p.first.c_str());
      v.push_back(p.second.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ruleClass, static_cast<int>(n.size()), n.data(), v.data()),
              0);
  }

  // An answer to the step's dialog.
  json answer(json set, const char* action) const {
    json a = {{"dialog", label_}};
    if (!set.is_null()) a["set"] = std::move(set);
    a["do"] = action;
    return a;
  }
  // An edit run that jumps from the first step to this one, then gives
  // these answers.
  int run(const std::vector<json>& answers) {
    json all = json::array(
        {{{"dialog", "Setting"}, {"navigator", {{"node", label_}, {"action", "Edit"}}}, {"do", "next"}}});
    for (const json& a : answers) all.push_back(a);
    return edit(kOcc, all);
  }

  // The part's instances of a rule class, in creation order.
  static std::vector<std::string> instances(const char* ruleClass) {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) out.push_back(r.name);
    return out;
  }
  // Every parameter of an instance, "name=literal" a line.
  std::string params(const std::string& name) {
    std::string out;
    for (const std::string& n : names(name.c_str())) out += n + "=" + value(name.c_str(), n.c_str()) + "\n";
    return out;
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
  // The items of the n-th showing of a dialog (0 the first); of this step's
  // by default.
  json shown(int n, const char* dialog = nullptr) const {
    const std::string label = dialog ? dialog : label_;
    int at = 0;
    for (const json& d : testutil::events("dialog"))
      if (d["dialog"] == label && d.contains("items") && at++ == n) return d["items"];
    ADD_FAILURE() << label << " was not shown " << n + 1 << " times";
    return json::array();
  }

  // A wizard on the occupant as an edit builds it, outside a run.
  Corvane::ZR_SAEWIZ_app* open() {
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
    ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOcc)->feature);
    return app;
  }

  const char* label_;
  int group_;
};

}  // namespace saewiztest
