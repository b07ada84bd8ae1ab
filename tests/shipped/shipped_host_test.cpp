// The host as it ships, without the tests' support: the rule classes only
// the tests write are not among its classes, so an instance of one is
// refused as of any class the host does not know, and its own
// parameters-only classes stay.
#include <gtest/gtest.h>

#include <string>

#include "host/part.h"
#include "host/rules.h"
#include "host/internal/session.h"

namespace shipped_host_test {

const char* const kTestClasses[] = {"%test_rule", "%test", "%kz_test", "%test_hpd", "%hpd_test_instance"};

TEST(ShippedHost, KnowsNoRuleClassOnlyTheTestsWrite) {
  for (const char* name : kTestClasses) EXPECT_EQ(host::findRuleClass(name), nullptr) << name;
  EXPECT_NE(host::findRuleClass("%kz_zr_sae_packaging_guideline"), nullptr);
}

TEST(ShippedHost, RefusesAnInstanceOfATestClassAndLeavesThePart) {
  host::resetSession();
  tag_t part = host::newPart("front", PART_UNITS_MM);
  KBL_init_part(part);
  const char* names[] = {"value"};
  const char* values[] = {"1"};
  for (const char* name : kTestClasses) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", "t1", name, 1, names, values), 620006);
    EXPECT_FALSE(ZR_RL_ask_rule_exist("root:t1:"));
  }
  EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", "guide", "%kz_zr_sae_packaging_guideline", 1, names, values), 0);
  EXPECT_TRUE(ZR_RL_ask_rule_exist("root:guide:"));
  host::resetSession();
}

}  // namespace shipped_host_test
