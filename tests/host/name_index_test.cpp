// The host's look-ups by name over a long session: the lowest free numbered
// expression name after a removal and after an undo, step expressions found
// again after an undo and a delete, and a look-up that does not read the
// whole part at every call.
#include <gtest/gtest.h>

#include <string>

#include "host/expr.h"
#include "host/groups.h"
#include "host/internal/modelindex.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/internal/session.h"
#include "host/stepexp.h"
#include "host/undo.h"

namespace name_index_test {

class NameIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("test", PART_UNITS_MM);
  }
  static std::string create(const char* base) {
    char formula[] = "1";
    char* created = nullptr;
    EXPECT_EQ(ZR_create_expression_value_units("owner1", base, formula, EXP_UNIT_NONE, &created), 0);
    std::string name = created ? created : "<null>";
    SM_free(created);
    return name;
  }
  static int mark() {
    int id = 0;
    EXPECT_EQ(UNDO_KZ_set_mark(1, "Step", &id), 0);
    return id;
  }
  tag_t part_ = NULL_TAG;
};

TEST_F(NameIndex, TheLowestFreeSuffixIsTakenAgainAfterAnUndo) {
  EXPECT_EQ(create("len"), "len");
  EXPECT_EQ(create("len"), "len_1");
  const int beforeSecond = mark();
  EXPECT_EQ(create("len"), "len_2");
  EXPECT_EQ(create("len"), "len_3");
  ASSERT_EQ(UNDO_KZ_undo_to_mark(beforeSecond, nullptr), 0);
  EXPECT_EQ(create("len"), "len_2");
  // Undoing to a mark before the base name frees it and every suffix.
  host::resetSession();
  host::newPart("again", PART_UNITS_MM);
  const int first = mark();
  EXPECT_EQ(create("len"), "len");
  EXPECT_EQ(create("len"), "len_1");
  ASSERT_EQ(UNDO_KZ_undo_to_mark(first, nullptr), 0);
  EXPECT_EQ(create("len"), "len");
  EXPECT_EQ(create("len"), "len_1");
}

TEST_F(NameIndex, AnUndoneRemovalGivesTheNameBackAndTheNextFreeOneFollowsIt) {
  for (const char* expected : {"w", "w_1", "w_2", "w_3"}) EXPECT_EQ(create("w"), expected);
  // A removal the index does not hear of, in the middle of the sequence.
  host::findPart(part_)->expressions.erase("w_1");
  const int removed = mark();
  EXPECT_EQ(create("w"), "w_1");
  EXPECT_EQ(create("w"), "w_4");
  ASSERT_EQ(UNDO_KZ_undo_to_mark(removed, nullptr), 0);
  EXPECT_EQ(create("w"), "w_1");
  EXPECT_EQ(create("w"), "w_4");
}

TEST_F(NameIndex, StepExpressionsAreFoundAfterUndoAndDelete) {
  tag_t a = NULL_TAG, b = NULL_TAG, found = NULL_TAG;
  ASSERT_EQ(ZR_create_step_exp("sba1", "welcome", false, &a), 0);
  const int beforeB = mark();
  ASSERT_EQ(ZR_create_step_exp("sba1", "options", false, &b), 0);
  EXPECT_TRUE(ZR_ask_step_exp_exist("sba1", "options", &found));
  EXPECT_EQ(found, b);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(beforeB, nullptr), 0);
  EXPECT_FALSE(ZR_ask_step_exp_exist("sba1", "options", &found));
  EXPECT_EQ(found, NULL_TAG);
  EXPECT_TRUE(ZR_ask_step_exp_exist("sba1", "welcome", &found));
  EXPECT_EQ(found, a);
  // Undoing the delete brings the same object back under its name.
  const int beforeDelete = mark();
  ASSERT_EQ(ZR_delete_step_exp("sba1", "welcome"), 0);
  EXPECT_FALSE(ZR_ask_step_exp_exist("sba1", "welcome", &found));
  ASSERT_EQ(UNDO_KZ_undo_to_mark(beforeDelete, nullptr), 0);
  EXPECT_TRUE(ZR_ask_step_exp_exist("sba1", "welcome", &found));
  EXPECT_EQ(found, a);
  // Another object renamed to the name: the lowest tag answers, as a walk
  // through the part in tag order does.
  tag_t c = NULL_TAG;
  ASSERT_EQ(ZR_create_step_exp("sba1", "other", false, &c), 0);
  EXPECT_TRUE(ZR_ask_step_exp_exist("sba1", "other", &found));
  EXPECT_EQ(found, c);
  ASSERT_EQ(ES_add_entity_name(a, "sba1:other"), 0);
  EXPECT_TRUE(ZR_ask_step_exp_exist("sba1", "other", &found));
  EXPECT_EQ(found, a);
  EXPECT_FALSE(ZR_ask_step_exp_exist("sba1", "welcome", &found));
}

TEST_F(NameIndex, ManyStepExpressionsAreFoundWithoutReadingThePartEachTime) {
  constexpr int kSteps = 300;
  for (int i = 0; i < kSteps; ++i) {
    const std::string rule = "sba" + std::to_string(i);
    tag_t made = NULL_TAG, found = NULL_TAG;
    EXPECT_FALSE(ZR_ask_step_exp_exist(rule.c_str(), "welcome", &found));
    ASSERT_EQ(ZR_create_step_exp(rule.c_str(), "welcome", false, &made), 0);
    EXPECT_TRUE(ZR_ask_step_exp_exist(rule.c_str(), "welcome", &found));
    EXPECT_EQ(found, made);
  }
  // A walk through the part at every look-up reads about 3 * kSteps^2 / 2
  // objects; the index reads the part once.
  EXPECT_LE(host::modelIndex().objectsRead, static_cast<std::size_t>(kSteps));
}

}  // namespace name_index_test
