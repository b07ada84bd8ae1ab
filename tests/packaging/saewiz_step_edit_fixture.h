// One step of the occupant packaging wizard driven through an edit run: a
// part with a vehicle packaging layout (left-hand drive, 4 rows of 3) and
// the occupant of one seat as the H-point design service leaves it, whose
// step-status list marks every group done but the step's own (so that the
// finish writes nothing but what the step wrote); the run jumps from the
// first step to this one through the navigator's "Edit" action. Readers of
// the instances of a class and of what each showing of the step showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/rules.h"
#include "host/session.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_vpack_util.h"
#include "tests/occupant_checks/wizard_fixture.h"
#include "tests/transcript_util.h"

namespace saewiztest {

class StepEdit : public occtest::WizardFixture {
 protected:
  using json = nlohmann::ordered_json;
  static constexpr const char* kOcc = "occupant_packaging1";

  StepEdit(const char* label, int group)
      : WizardFixture("vehicle", ZR_SAEWIZ_ui_main, ZR_SAEWIZ_edit_ui), label_(label), group_(group) {}

  // The step-status list: every group done, this step's group as given.
  std::string stepStatus(bool done) const {
    std::string text = "{";
    for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i)
      text += std::string(i ? "," : "") + (i != group_ || done ? "True" : "False");
    return text + "}";
  }

  // The layout, the occupant of the seat and its step-status list.
  void seat(int row, int position, bool done = false) {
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
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, values.get(), kOcc), 0);
    ASSERT_EQ(ZR_RL_create_rule((std::string("root:") + kOcc + ":").c_str(), "step_status",
                                "List Modifiable Parameter", stepStatus(done).c_str()),
              0);
    ASSERT_EQ(UPDATE_do_update(), 0);
  }

  // A child of the occupant with the given parameters after its owner.
  void child(const char* name, const char* ruleClass, std::vector<std::pair<std::string, std::string>> params = {}) {
    const std::string owner = std::string("Root:") + kOcc + ":";
    params.insert(params.begin(), {{"isOccApp", "True"}, {"hpd", owner}});
    std::vector<const char*> names, values;
    for (const auto& p : params) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ruleClass, static_cast<int>(params.size()),
                                      names.data(), values.data()),
              0);
  }
  // The occupant's eyellipse and EEC vision points as the eye step writes
  // them: the vision groups need the one, the EEC features the other.
  void eyeChildren() {
    child("sae_eyellipse1", "%kz_zr_extract_eyellipse", {{"Options", "{True,False,False}"}});
    child("eec_vision1", "%kz_zr_extract_eyellipse", {{"Options", "{False, False, True}"}});
  }

  // An answer to this step's dialog.
  json answer(json set, const std::string& action) const {
    json a = {{"dialog", label_}};
    if (!set.is_null()) a["set"] = std::move(set);
    a["do"] = action;
    return a;
  }
  // The edit run: from the first step to this one, then these answers.
  int run(const std::vector<json>& answers) {
    json all = json::array(
        {{{"dialog", "Setting"}, {"navigator", {{"node", label_}, {"action", "Edit"}}}, {"do", "next"}}});
    for (const json& a : answers) all.push_back(a);
    return edit(kOcc, all);
  }

  // The names of the part's instances of a class, in the part's order.
  static std::vector<std::string> instances(const char* ruleClass) {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) out.push_back(r.name);
    return out;
  }
  // Every parameter of an instance, one "name=value" line each.
  std::string params(const std::string& name) {
    std::string out;
    for (const std::string& n : names(name.c_str())) out += n + "=" + value(name.c_str(), n.c_str()) + "\n";
    return out;
  }

  static json itemNamed(const json& items, const std::string& name) {
    for (const json& i : items)
      if (i.value("name", std::string()) == name) return i;
    ADD_FAILURE() << "no item " << name;
    return json();
  }
  static bool sensitive(const json& items, const std::string& name) {
    return itemNamed(items, name).value("sensitive", true);
  }
  // The items of the n-th showing of the step.
  json shown(int n) const {
    int at = 0;
    for (const json& d : testutil::events("dialog"))
      if (d["dialog"] == label_ && d.contains("items") && at++ == n) return d["items"];
    ADD_FAILURE() << "the step was not shown " << n + 1 << " times";
    return json::array();
  }
  int showings() const {
    int n = 0;
    for (const json& d : testutil::events("dialog"))
      if (d["dialog"] == label_ && d.contains("items")) ++n;
    return n;
  }

  int vehicleClass = 0;

 private:
  const char* label_;
  int group_;
};

}  // namespace saewiztest
