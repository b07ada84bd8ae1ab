// The selection service: entity liveness and logged deletion, selection
// lists and their rules, collectors, and the modelling tolerances.
#include "host/internal/select.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/host_test_util.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"

namespace select_test {

class Selection : public hosttest::FreshPartTest {
 protected:
  // Only the entity's type is filled in before it is registered in the fixture's part; the
  // returned tag is how every check below reaches it.
  tag_t add(int type) {
    host::Entity e;
    e.type = type;
    return host::addObject(part, e);
  }
};

TEST_F(Selection, ALoggedEntityIsDeadAtOnceAndGoesAtTheNextDelete) {
  // Three entities: one never logged, one logged and left dead, and one logged and then marked
  // alive again before the delete runs.
  const tag_t kept = add(host::kTypeLine), logged = add(host::kTypeLine), revived = add(host::kTypePoint);
  ASSERT_EQ(UPDATE_log_entity_to_delete(logged), 0);
  ASSERT_EQ(UPDATE_log_entity_to_delete(revived), 0);
  // Logging alone already makes the entity report not alive, before any delete has run.
  EXPECT_EQ(RM_ask_alive_state(logged), 0);
  // Because this entity is alive again when the delete runs, the delete below must spare it.
  host::findObject(revived)->alive = true;  // an undo brought it back
  ASSERT_EQ(UPDATE_do_delete_no_update(), 0);
  const struct {
    tag_t tag;
    int alive;
    bool exists;
  } cases[] = {{kept, 1, true}, {logged, 0, false}, {revived, 1, true}, {NULL_TAG, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(RM_ask_alive_state(c.tag), c.alive);
    EXPECT_EQ(host::findObject(c.tag) != nullptr, c.exists);
  }
  int type = -1, subtype = -1;
  // Once the entity is gone, logging it again and asking its type give the same nonzero code, and
  // type is set to 0 rather than left at -1.
  EXPECT_EQ(UPDATE_log_entity_to_delete(logged), 630001);
  EXPECT_EQ(RM_ask_entity_type_and_subtype(logged, &type, &subtype), 630001);
  EXPECT_EQ(type, 0);
}

TEST_F(Selection, ListsKeepOrderAndRulesGiveBackTheirLiveObjects) {
  const tag_t a = add(host::kTypeLine), b = add(host::kTypeLine), c = add(host::kTypeArc);
  SEL_list_s list;
  SEL_selected_object_s byRule;
  // byRule picks a through a rule text covering a and b, so the list holds one entry made by a
  // rule and one single pick, c.
  SEL_initialize_selected_object_full(&byRule, a, host::ruleText(SC_RULE_CURVES, {a, b}).c_str());
  SEL_add_to_list(&list, &byRule);
  SEL_add_tag_to_list(&list, c);
  int count = 0;
  ASSERT_EQ(SEL_ask_num_objects_in_list(&list, &count), 0);
  // The count is 2 entries, not 3 objects: the rule's members are not expanded inside the list.
  EXPECT_EQ(count, 2);
  tag_t* tags = nullptr;
  ASSERT_EQ(SEL_ask_tags_in_list(&list, &tags), 0);
  EXPECT_EQ(tags[0], a);
  EXPECT_EQ(tags[1], c);
  // The tag array is allocated by the call, and the caller frees it with SM_free.
  SM_free(tags);

  // The list's rules: its rule text, and its single picks as one rule.
  UI_SC_rules_p rules = UI_SC_ask_rules_from_selection_list_1(&list, true);
  ASSERT_EQ(rules->texts.size(), 2u);
  EXPECT_EQ(host::ruleObjects(rules->texts[0]), (std::vector<tag_t>{a, b}));
  EXPECT_EQ(host::ruleObjects(rules->texts[1]), (std::vector<tag_t>{c}));
  // Back to a list: every live object once.
  ASSERT_EQ(UPDATE_log_entity_to_delete(b), 0);
  SEL_list_s back;
  // b was logged for deletion after the rules were taken, so the rebuild drops it: the rules {a,
  // b} and {c} come back as {a, c}.
  ASSERT_EQ(UI_SC_ask_selection_list_from_rules(rules, &back), 0);
  UI_SC_release_rules(rules);
  std::vector<tag_t> objects;
  for (const auto& e : back.entries) objects.push_back(e.tag);
  EXPECT_EQ(objects, (std::vector<tag_t>{a, c}));
  EXPECT_TRUE(host::ruleObjects("no rule").empty());
}

TEST_F(Selection, TolerancesAreStandInsInThePartsUnits) {
  const struct {
    const char* id;
    int units;
    nlohmann::json distance, angle;
    double wantDistance, wantAngle;
  } cases[] = {
      {"millimetre defaults", PART_UNITS_MM, nullptr, nullptr, 0.01, 0.5},
      {"inch defaults", PART_UNITS_INCH, nullptr, nullptr, 0.01 / 25.4, 0.5},
      {"session values", PART_UNITS_MM, 0.001, 0.1, 0.001, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // A null json leaves the session output unset, so the part's defaults apply: 0.01 mm becomes
    // 0.01 / 25.4 ≈ 0.000394 in an inch part, while the angle stays 0.5.
    if (!c.distance.is_null()) host::session().outputs["TOLER_ask_distance_tol"] = c.distance;
    if (!c.angle.is_null()) host::session().outputs["TOLER_ask_angular_tol"] = c.angle;
    EXPECT_DOUBLE_EQ(TOLER_ask_distance_tol(), c.wantDistance);
    EXPECT_DOUBLE_EQ(TOLER_ask_angular_tol(), c.wantAngle);
  }
}

}  // namespace select_test
