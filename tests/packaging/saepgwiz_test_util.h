// The vehicle packaging wizard driven through the scripted user: a fresh
// part with the vehicle packaging and occupant instances a case needs, the
// instances the wizard leaves, and the step dialogs it showed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "packaging/zr_saepgwiz_app.h"
#include "saewiz_test_util.h"

namespace saepgwiztest {

using saewiztest::json;

constexpr const char* kVehicle = "vehicle setting";
constexpr const char* kOccupants = "occupant list";

class VehicleWizard : public saewiztest::SaewizWizard {
 protected:
  VehicleWizard() : SaewizWizard(ZR_SAEPGWIZ_ui_main, ZR_SAEPGWIZ_edit_ui) {}
  void restart() { SaewizWizard::restart(0); }
  // A vehicle packaging instance: class, rows, positions and driver side,
  // with the further parameters given as names and literals.
  void addVehicle(int vehicleClass, int rows, int positions, const char* name, int driverSide = 0,
                  const std::vector<std::pair<std::string, std::string>>& more = {}) {
    std::vector<std::pair<std::string, std::string>> params = {
        {"vehicle_class", std::to_string(vehicleClass)}, {"transmission_type", "0"},
        {"driver_side", std::to_string(driverSide)},     {"pos_acount", std::to_string(positions)},
        {"row_acount", std::to_string(rows)}};
    params.insert(params.end(), more.begin(), more.end());
    create(name, ZR_SAEPGWIZ_VEHICLE_CLASS, params);
  }
  // An occupant packaging instance at a seat, with the further parameters
  // given as names and literals.
  void addOccupant(const char* name, int row = 0, int position = 0,
                   const std::vector<std::pair<std::string, std::string>>& more = {}) {
    std::vector<std::pair<std::string, std::string>> params = {{"layout_row", std::to_string(row)},
                                                               {"layout_pos", std::to_string(position)}};
    params.insert(params.end(), more.begin(), more.end());
    create(name, ZR_SAEPGWIZ_OCCUPANT_CLASS, params);
  }
  std::vector<std::string> instancesOf(const char* ruleClass) const {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) out.push_back(r.name);
    return out;
  }
  // A parameter of the only vehicle packaging instance.
  std::string vehicleValue(const char* parameter) {
    const std::vector<std::string> names = instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS);
    if (names.size() != 1) return "<" + std::to_string(names.size()) + " vehicles>";
    return value(names[0].c_str(), parameter);
  }
  // The step dialogs shown, in order.
  static std::vector<std::string> dialogsShown() {
    std::vector<std::string> out;
    for (const json& d : testutil::events("dialog"))
      if (d.contains("items")) out.push_back(d["dialog"]);
    return out;
  }

 private:
  void create(const char* name, const char* ruleClass, const std::vector<std::pair<std::string, std::string>>& params) {
    std::vector<const char*> names, values;
    for (const auto& p : params) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ruleClass, static_cast<int>(params.size()), names.data(),
                                      values.data()),
              0);
  }
};

}  // namespace saepgwiztest
