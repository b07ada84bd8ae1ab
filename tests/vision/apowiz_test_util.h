// Fixture of the A-pillar obstruction wizard's tests: a fresh session with a
// part, the wizard's two entries driven through the scripted user, an
// instance of the rule class written straight into the part for the edit
// loader, and the transcript queries the tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "host/vehicle.h"
#include "tests/answer_util.h"
#include "tests/transcript_util.h"
#include "vision/zr_apowiz_app.h"

namespace apotest {

using json = nlohmann::ordered_json;

constexpr const char* kRuleClass = "%kz_zr_a_pillar_obstruction_area";

using testutil::step;

class ApoWizard : public ::testing::Test {
 protected:
  void SetUp() override { start(PART_UNITS_MM); }
  void TearDown() override { host::resetSession(); }

  void start(int units) {
    host::resetSession();
    part = host::newPart("pillar", units);
    KBL_init_part(part);
    // The vehicle frame a create run makes, which an edit reads.
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
  }
  void play(const json& answers) {
    host::user().addAll(answers);
    ZR_APOWIZ_ui_main();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  int edit(const char* instance, const json& answers) {
    host::user().addAll(answers);
    host::RuleInstance* r = host::findRule(part, instance);
    EXPECT_NE(r, nullptr);
    int status[3] = {0, 0, 0};
    const int rc = ZR_APOWIZ_edit_ui(r ? r->feature : NULL_TAG, nullptr, status);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], rc);
    return rc;
  }
  // Writes an instance of the rule class with these parameters (name,
  // literal).
  void writeInstance(const char* name, const std::vector<std::pair<std::string, std::string>>& params) {
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) {
      names.push_back(n.c_str());
      values.push_back(v.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, kRuleClass, static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
  }
  // The instance an edit opens on: SAE class B with the closest point of
  // the class B eyellipse "EYE", criteria limited by the turn angles.
  void writeClassBInstance(const char* name) {
    const char* names[] = {"Eyellipse_Vehicle_Class"};
    const char* values[] = {"1"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "EYE", "%kz_zr_eyellipse", 1, names, values), 0);
    writeInstance(name, {{"standard", "1"},
                         {"EyeMethod", "2"},
                         {"eyellipse", "root:EYE:"},
                         {"AnalysisMethod", "1"},
                         {"LimitMethod", "2"}});
  }
  // A face of the part, as an object tag and as the text a list literal
  // holds.
  tag_t face(const char* name) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    e.name = name;
    return host::addObject(part, e);
  }
  // The labels of the step dialogs shown, in order.
  static std::vector<std::string> shownSteps() {
    std::vector<std::string> out;
    for (const json& e : testutil::events("dialog"))
      if (e.contains("group")) out.push_back(e["dialog"].get<std::string>());
    return out;
  }
  static bool hasMark(const char* name) {
    std::vector<std::string> marks = host::markNames();
    return std::find(marks.begin(), marks.end(), name) != marks.end();
  }

  tag_t part = NULL_TAG;
};

}  // namespace apotest
