// A part with a vehicle packaging instance and one occupant made by the
// H-point service, for the occupant packaging wizard's feature steps: the
// occupant's seat and step-status list, its children as earlier runs left
// them, the wizard's loop in edit mode started at a group, an application
// built outside a run, and readers of what the dialogs showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/om.h"
#include "host/rules.h"
#include "host/session.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_vpack_util.h"
#include "tests/occupant_checks/wizard_fixture.h"
#include "tests/transcript_util.h"

namespace saewiztest {

using Params = std::vector<std::pair<std::string, std::string>>;

class FeatureStep : public occtest::WizardFixture {
 protected:
  using json = nlohmann::ordered_json;
  static constexpr const char* kOccupant = "occupant_packaging1";

  FeatureStep() : WizardFixture("vehicle", ZR_SAEWIZ_ui_main, ZR_SAEWIZ_edit_ui) {}

  // The occupant of a seat (0/0 the driver) with the step-status list
  // marking Setting, H-Point Design and the groups of `done` done; a
  // steering wheel child when `wheel`.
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
    ASSERT_EQ(ZR_RL_create_rule("root:occupant_packaging1:", "step_status", "List Modifiable Parameter",
                                (status + "}").c_str()),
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
  void prepareDriver(std::vector<int> done = {}) { prepare(0, 0, std::move(done), true); }

  // A child of the occupant, as an earlier run left it.
  void addChild(const char* name, const char* ruleClass, Params params = {}) {
    params.insert(params.begin(), {{"isOccApp", "True"}, {"hpd", "Root:occupant_packaging1:"}});
    std::vector<const char*> n, v;
    for (const auto& p : params) {
      n.push_back(p.first.c_str());
      v.push_back(p.second.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ruleClass, static_cast<int>(n.size()), n.data(), v.data()),
              0);
    ASSERT_EQ(UPDATE_do_update(), 0);
  }

  // The wizard's loop in edit mode on the occupant, started at `group`'s
  // step as the navigator's jump leaves it.
  int runFrom(int group, const json& answers) {
    host::user().addAll(answers);
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
    ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOccupant)->feature);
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

  // A wizard on the occupant as an edit builds it, outside a run.
  Corvane::ZR_SAEWIZ_app* open() {
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
    ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOccupant)->feature);
    return app;
  }

  static json answer(const char* dialog, json set, const char* action) {
    json a = {{"dialog", dialog}};
    if (!set.is_null()) a["set"] = std::move(set);
    a["do"] = action;
    return a;
  }
  static json ok(const char* title) { return {{"message", title}, {"press", "OK"}}; }

  // The instances of a class, in creation order.
  static std::vector<const host::RuleInstance*> instances(const char* ruleClass) {
    std::vector<const host::RuleInstance*> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) out.push_back(&r);
    return out;
  }
  static Params params(const host::RuleInstance* r) {
    Params out;
    if (r)
      for (const host::RuleParam& q : r->params) out.push_back({q.name, q.value});
    return out;
  }
  // The parameters of the only instance of a class.
  static Params only(const char* ruleClass) {
    const auto all = instances(ruleClass);
    EXPECT_EQ(all.size(), 1u) << ruleClass;
    return all.size() == 1 ? params(all[0]) : Params();
  }

  // The items of the n-th display of a dialog (0 the first).
  static json shownItems(const char* dialog, int n) {
    int seen = 0;
    for (const json& d : testutil::events("dialog"))
      if (d.contains("items") && d["dialog"] == dialog && seen++ == n) return d["items"];
    ADD_FAILURE() << dialog << " shown fewer than " << n + 1 << " times";
    return json::array();
  }
  static int shownCount(const char* dialog) {
    int seen = 0;
    for (const json& d : testutil::events("dialog")) seen += d.contains("items") && d["dialog"] == dialog;
    return seen;
  }
  static json item(const json& items, const std::string& name) {
    for (const json& i : items)
      if (i.value("name", std::string()) == name) return i;
    ADD_FAILURE() << "no item " << name;
    return json();
  }
  static json shown(const char* dialog, int n, const std::string& name) {
    return item(shownItems(dialog, n), name).value("value", json());
  }
  static bool sensitive(const json& items, const std::string& name) {
    return item(items, name).value("sensitive", true);
  }
  static bool visible(const json& items, const std::string& name) { return item(items, name).value("visible", true); }
  // The texts of the labels of a display, in order.
  static std::vector<std::string> labels(const json& items) {
    std::vector<std::string> out;
    for (const json& i : items)
      if (i.value("kind", std::string()) == "label") out.push_back(i.value("text", std::string()));
    return out;
  }
};

}  // namespace saewiztest
