// Fixture pieces the H-point design tool's tests share: a base fixture that
// starts each test from a fresh session, and readers of the session
// transcript for the step dialogs shown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/internal/session.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"

namespace hpdtest {

using json = nlohmann::ordered_json;

class HpdDialogTest : public ::testing::Test {
 protected:
  // The items of the `answer`-th dialog shown (counting from 0), null when
  // there were fewer.
  static json shownItems(int answer) {
    int n = 0;
    for (const auto& e : host::session().transcript)
      if (e.contains("dialog") && e.contains("items") && n++ == answer) return e["items"];
    return json();
  }
  static json itemNamed(const json& items, const std::string& name) {
    for (const auto& i : items)
      if (i.value("name", std::string()) == name) return i;
    return json();
  }
  static bool sensitive(const json& item) { return item.value("sensitive", true); }
  static bool visible(const json& item) { return item.value("visible", true); }
};

// A test that builds the tool's application (with newDesignApp) and has it
// deleted after the test.
class HpdAppTest : public HpdDialogTest {
 protected:
  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
  }
  tag_t part = 0;
  Corvane::ZR_HPDWIZ_app* app = nullptr;
};

// A fresh session with a new work part (0 millimetre, 1 inch) made ready
// for rules, and the tool's wizard tree on it: rule name "hpd1", the vehicle
// frame the absolute one, the back angle prompt not yet given.
inline Corvane::ZR_HPDWIZ_app* newDesignApp(int units, tag_t* part) {
  host::resetSession();
  *part = host::newPart("t", units);
  KBL_init_part(*part);
  ZR_HPD_reset_back_angle_prompt();
  Corvane::ZR_HPDWIZ_app* app = ZR_HPDWIZ_build_tree();
  app->setRuleName("hpd1");
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  app->setVehicleCsys(origin, matrix);
  return app;
}

}  // namespace hpdtest
