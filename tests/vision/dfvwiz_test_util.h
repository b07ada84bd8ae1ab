// The direct field of view wizard driven through the scripted user in a
// fresh part: the answers of its steps, aperture curves and faces, and what
// the run leaves (the instance's parameters, messages, marks).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/undo.h"
#include "tests/answer_util.h"
#include "tests/wizard_fixture.h"
#include "vision/zr_dfvwiz_app.h"

namespace dfvtest {

using json = nlohmann::ordered_json;
using testutil::concat;
using testutil::step;

inline void createEntry() { ZR_DFVWIZ_create_ui(); }

class DfvWizard : public testutil::WizardFixture {
 protected:
  DfvWizard() : WizardFixture("dfv", createEntry, ZR_DFVWIZ_edit_ui) {}

  // The eye points of an individual driver: left then right picked.
  static json individual(std::vector<double> left = {10, -30, 5}, std::vector<double> right = {10, 30, 5}) {
    return json::array({step("Eye Type", "next", {{"Type", "An Individual Driver"}}),
                        step("Eye Points", "press:Push Button"),
                        {{"point", left}},
                        step("Eye Points", "press:Push Button#2"),
                        {{"point", right}},
                        step("Eye Points")});
  }
  static json byAngles(json angles = json::object()) {
    return json::array({step("View Limitation", "next", {{"Limitation Type", "By Head Turn and Eye Rotation"}}),
                        step("Limitation Angles", "next", angles.empty() ? json() : angles)});
  }
  // A curve of the work part from a to b.
  tag_t line(const char* name, std::vector<double> a, std::vector<double> b) {
    host::Entity e;
    e.type = host::kTypeCurve;
    e.name = name;
    for (int i = 0; i < 3; ++i) e.pos[i] = a[static_cast<std::size_t>(i)];
    e.data = a;
    e.data.insert(e.data.end(), b.begin(), b.end());
    return host::addObject(part, e);
  }
  // Four lines around the square of side 100 at height z.
  void square(const char* prefix, double z) {
    const std::vector<std::vector<double>> corners = {{0, 0, z}, {100, 0, z}, {100, 100, z}, {0, 100, z}};
    for (std::size_t i = 0; i < 4; ++i)
      line((std::string(prefix) + std::to_string(i)).c_str(), corners[i], corners[(i + 1) % 4]);
  }
  std::vector<std::string> instancesOf(const char* ruleClass) const {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (r.ruleClass == ruleClass) out.push_back(r.name);
    return out;
  }
  // The parameters of an instance as name=value lines.
  std::vector<std::string> written(const char* instance) {
    std::vector<std::string> out;
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& q : r->params) out.push_back(q.name + "=" + q.value);
    return out;
  }
  // The first lines of the messages shown, with their titles.
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const json& m : testutil::events("message")) {
      std::string text = m["message"].get<std::string>();
      if (m.contains("lines") && !m["lines"].empty()) text += ": " + m["lines"][0].get<std::string>();
      out.push_back(text);
    }
    return out;
  }
  static std::vector<std::string> dialogsShown() {
    std::vector<std::string> out;
    for (const json& d : testutil::events("dialog"))
      if (d.contains("items")) out.push_back(d["dialog"]);
    return out;
  }
};

}  // namespace dfvtest
