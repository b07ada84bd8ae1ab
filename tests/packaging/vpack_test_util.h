// The packaging writers' fixture: a fresh session whose work part holds one
// occupant instance, and readers of what the writers left in the part.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/part.h"
#include "host/undo.h"

namespace vpacktest {

using Params = std::vector<std::pair<std::string, std::string>>;

class WriterTest : public ::testing::Test {
 public:
  static constexpr const char* kOccupant = "occupant_1";

 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("vehicle", PART_UNITS_MM);
    KBL_init_part(part);
    addOccupant(kOccupant);
  }
  void TearDown() override { host::resetSession(); }

  // An occupant packaging instance as the H-point service leaves it, with
  // the modifiable parameters the writers compare against.
  void addOccupant(const char* name) {
    const char* names[] = {"male_female_ratio",    "seat_track_travel",     "restraint_system_type",
                           "target_back_angle",    "target_lumbar_support", "target_cushion_angle",
                           "dis_dpoint_floor"};
    const char* values[] = {"1", "120.000000", "0", "22.000000", "10.000000", "14.000000", "285.000000"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, "%hpd_test_instance", 7, names, values), 0);
  }

  // Writes a child directly, as an earlier run would have left it.
  void addChild(const std::string& name, const char* ruleClass, const char* occupant, const char* options = nullptr) {
    std::vector<std::string> n = {"isOccApp", "hpd"}, v = {"True", std::string("Root:") + occupant + ":"};
    if (options) {
      n.push_back("Options");
      v.push_back(options);
    }
    std::vector<const char*> np, vp;
    for (std::size_t i = 0; i < n.size(); ++i) {
      np.push_back(n[i].c_str());
      vp.push_back(v[i].c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name.c_str(), ruleClass, static_cast<int>(n.size()), np.data(),
                                      vp.data()),
              0);
  }

  // The instances of a class in the work part, in creation order.
  std::vector<const host::RuleInstance*> instancesOf(const char* ruleClass) const {
    std::vector<const host::RuleInstance*> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) out.push_back(&r);
    return out;
  }
  const host::RuleInstance* instance(const std::string& name) const { return host::findRule(part, name); }

  static Params params(const host::RuleInstance& r) {
    Params out;
    for (const host::RuleParam& p : r.params) out.push_back({p.name, p.value});
    return out;
  }

  // The exceptions reported, as (code, file) pairs.
  static std::vector<std::pair<int, std::string>> reports() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : host::session().transcript)
      if (e.contains("exception")) out.push_back({e["exception"].get<int>(), e["file"].get<std::string>()});
    return out;
  }

  // The status texts shown.
  static std::vector<std::string> statuses() {
    std::vector<std::string> out;
    for (const auto& e : host::session().transcript)
      if (e.contains("status")) out.push_back(e["status"].get<std::string>());
    return out;
  }

  tag_t part = NULL_TAG;
};

}  // namespace vpacktest
