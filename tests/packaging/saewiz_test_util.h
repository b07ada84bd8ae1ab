// The occupant packaging wizard driven through the scripted user: a fresh
// part, optionally with a vehicle packaging instance, the seat the vehicle
// packaging wizard hands over, answers for the step dialogs and messages,
// and readers of the occupant instance the wizard leaves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "hpoint/zr_hpd_checks.h"
#include "packaging/zr_saepgwiz_seat.h"
#include "packaging/zr_saewiz_app.h"
#include "tests/wizard_fixture.h"
#include "tests/transcript_util.h"

namespace saewiztest {

using json = nlohmann::ordered_json;

inline json step(const char* label, const char* action = nullptr, json set = json()) {
  json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = std::move(set);
  if (action) a["do"] = action;
  return a;
}

inline json press(const char* title, const char* button = "OK") { return {{"message", title}, {"press", button}}; }

// The standard back angle question a driver's first target check asks once
// per load of the library.
inline json backAngleQuestion(bool standard) {
  return press("Input Validation", standard ? "&Standard Back Angle" : "&Input Back Angle");
}

class SaewizWizard : public testutil::WizardFixture {
 protected:
  SaewizWizard() : WizardFixture("vehicle", ZR_SAEWIZ_ui_main, ZR_SAEWIZ_edit_ui) {}
  // The same part and helpers with another wizard's entries (the vehicle
  // packaging wizard, which hands seats to this one).
  SaewizWizard(void (*create)(), int (*edit)(tag_t, void*, int[3])) : WizardFixture("vehicle", create, edit) {}
  void SetUp() override {
    WizardFixture::SetUp();
    restart(0);
  }
  // A fresh part (0 millimetres, 1 inches) with the front driver's seat
  // chosen, as after a load of the library.
  void restart(int units) {
    start(units);
    host::user().clear();
    ZR_HPD_reset_back_angle_prompt();
    ZR_SAEPGWIZ_set_selected_seat(0, 0);
  }

  // The vehicle packaging instance the occupant belongs to.
  void addVehicle(int vehicleClass = 0, int driverSide = 0, int positions = 3, int rows = 2) {
    const std::string values[] = {std::to_string(vehicleClass), "0", std::to_string(driverSide),
                                  std::to_string(positions), std::to_string(rows)};
    const char* names[] = {"vehicle_class", "transmission_type", "driver_side", "pos_acount", "row_acount"};
    const char* texts[] = {values[0].c_str(), values[1].c_str(), values[2].c_str(), values[3].c_str(),
                           values[4].c_str()};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "packaging_guideline_1", ZR_SAEWIZ_VEHICLE_CLASS, 5, names,
                                      texts),
              0);
  }
  static void seat(int row, int position) { ZR_SAEPGWIZ_set_selected_seat(row, position); }

  // The names of the part's occupant packaging instances.
  std::vector<std::string> occupants() const {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ZR_SAEWIZ_OCCUPANT_CLASS)) out.push_back(r.name);
    return out;
  }
  // A parameter of the only occupant instance, "<none>" when it is missing.
  std::string occupantValue(const char* parameter) {
    const std::vector<std::string> names = occupants();
    if (names.size() != 1) return "<" + std::to_string(names.size()) + " occupants>";
    return value(names[0].c_str(), parameter);
  }

  // What one showing of a step dialog showed: the value, sensitivity and
  // visibility of its items, by name.
  struct Item {
    json value;
    bool sensitive = true;
    bool visible = true;
    bool found = false;
  };
  static Item item(const json& items, const std::string& name) {
    Item out;
    for (const json& i : items)
      if (i.value("name", std::string()) == name) {
        out.value = i.contains("value") ? i["value"] : json();
        out.sensitive = i.value("sensitive", true);
        out.visible = i.value("visible", true);
        out.found = true;
      }
    return out;
  }
  // The items of every showing of the dialog, in order.
  static std::vector<json> shows(const char* label) {
    std::vector<json> out;
    for (const json& d : testutil::events("dialog"))
      if (d.contains("items") && d["dialog"] == label) out.push_back(d["items"]);
    return out;
  }
  // The status texts shown, and the model updates run.
  static int statusCount(const std::string& text) {
    int n = 0;
    for (const json& e : testutil::events("status"))
      if (e["status"] == text) ++n;
    return n;
  }
};

}  // namespace saewiztest
