// The occupant child query: the instances of a class whose `hpd` refers to
// the occupant, in creation order, whatever the case of "root" and the
// names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/memory.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "tests/host/host_test_util.h"

namespace packaging_query_test {

class ChildQueryTest : public hosttest::FreshPartTest {
 protected:
  void SetUp() override {
    FreshPartTest::SetUp();
    KBL_init_part(part);
  }
  void add(const char* name, const char* ruleClass, const char* hpd) {
    const char* names[] = {"hpd"};
    const char* values[] = {hpd};
    // Passes the `hpd` parameter only when it is given, so a null `hpd` makes an instance that has
    // no `hpd` parameter at all rather than an empty one.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ruleClass, hpd ? 1 : 0, names, values), 0);
  }
  std::vector<std::string> ask(const char* occupant, const char* ruleClass, int expectedRc = 0) {
    // The count starts at -1 so that a call that never writes it leaves the loop with nothing to
    // copy; each name is copied and freed, and then the array is freed.
    int count = -1;
    char** names = nullptr;
    EXPECT_EQ(ZR_SAEWIZ_ask_child_instance(occupant, ruleClass, &count, &names), expectedRc);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(names[i]);
      SM_free(names[i]);
    }
    SM_free(names);
    return out;
  }
};

TEST_F(ChildQueryTest, FindsTheOccupantsChildrenOfTheClassInCreationOrder) {
  add("b_first", "%kz_zr_sae_rear_view", "Root:occ:");
  add("other_occupant", "%kz_zr_sae_rear_view", "Root:occ_2:");
  add("other_class", "%kz_zr_sae_side_view", "Root:occ:");
  add("a_second", "%kz_zr_sae_rear_view", "root:OCC:");
  add("no_hpd", "%kz_zr_sae_rear_view", nullptr);
  add("not_a_reference", "%kz_zr_sae_rear_view", "\"Root:occ:\"");
  add("deeper", "%kz_zr_sae_rear_view", "Root:occ:child:");
  // Only b_first and a_second match. The other occupant, the other class, the missing `hpd`, the
  // quoted text (a string, not a reference) and the deeper path are all left out. "root:OCC:" and
  // the upper-case class still match.
  EXPECT_EQ(ask("occ", "%KZ_ZR_SAE_REAR_VIEW"), (std::vector<std::string>{"b_first", "a_second"}));
  EXPECT_EQ(ask("occ_2", "%kz_zr_sae_rear_view"), (std::vector<std::string>{"other_occupant"}));
  EXPECT_EQ(ask("occ", "%kz_zr_sae_vision_angle"), (std::vector<std::string>{}));
  // An empty occupant name matches no instance, not even those whose `hpd` is "Root:occ:".
  EXPECT_EQ(ask("", "%kz_zr_sae_rear_view"), (std::vector<std::string>{}));
}

TEST_F(ChildQueryTest, AnArmedFaultReturnsItsCodeAndNoNames) {
  add("view", "%kz_zr_sae_rear_view", "Root:occ:");
  host::armFault({"ZR_SAEWIZ_ask_child_instance", 4711, 1, 1, "return"});
  // With the fault armed, the call returns 4711 and gives no names, even though a matching
  // instance exists.
  EXPECT_EQ(ask("occ", "%kz_zr_sae_rear_view", 4711), (std::vector<std::string>{}));
}

}  // namespace packaging_query_test
