// Undo marks restore the model exactly and deleting marks keeps it.
#include <gtest/gtest.h>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/rules.h"

namespace undo_test {

class Undo : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("front", 0);
    KBL_init_part(part);
  }
  void write(const char* name, const char* value) {
    const char* names[] = {"Length"};
    const char* values[] = {value};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_test", 1, names, values), 0);
  }
  tag_t part = NULL_TAG;
};

TEST_F(Undo, UndoToMarkRestoresTheSnapshotExactly) {
  write("a", "1.0");
  host::Model before = host::session().model;
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Edit", &mark), 0);
  write("a", "2.0");   // replaced
  write("b", "3.0");   // added
  host::Entity point;
  point.type = host::kTypePoint;
  host::addObject(part, point);
  host::workPart().expressions["e"] = {"e", "5", "length"};
  int later = 0;
  EXPECT_EQ(0, UNDO_KZ_set_mark(1, "Later", &later));
  EXPECT_FALSE(host::session().model == before);

  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(UNDO_KZ_ask_mark_exist(mark));
  EXPECT_FALSE(UNDO_KZ_ask_mark_exist(later));
}

TEST_F(Undo, DeletingMarksKeepsTheModel) {
  int first = 0, second = 0, third = 0;
  EXPECT_EQ(0, UNDO_KZ_set_mark(0, "First", &first));
  write("a", "1.0");
  EXPECT_EQ(0, UNDO_KZ_set_mark(1, "Second", &second));
  EXPECT_EQ(0, UNDO_KZ_set_mark(1, "Third", &third));
  host::Model now = host::session().model;

  ASSERT_EQ(UNDO_KZ_delete_mark(first, nullptr), 0);
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Second", "Third"}));
  ASSERT_EQ(UNDO_KZ_delete_to_mark(second, nullptr), 0);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(host::session().model == now);
  EXPECT_NE(UNDO_KZ_undo_to_mark(second, nullptr), 0);
}

TEST_F(Undo, MarkImportanceAndNextMark) {
  int a = 0, b = 0, previous = -1;
  EXPECT_EQ(0, UNDO_KZ_set_mark(1, "A", &a));
  EXPECT_EQ(0, UNDO_KZ_set_mark(1, "B", &b));
  EXPECT_EQ(UNDO_KZ_ask_next_mark(a), b);
  EXPECT_EQ(UNDO_KZ_ask_next_mark(b), 0);
  EXPECT_EQ(UNDO_KZ_set_mark_importance(a, 2, &previous), 0);
  EXPECT_EQ(previous, 0);
  EXPECT_EQ(UNDO_KZ_restore_mark_importance(a, previous), 0);
}

TEST_F(Undo, InjectedFaultsReturnTheirCode) {
  host::armFault({"UNDO_KZ_set_mark", 12345, 1, 1, "auto"});
  int mark = -1;
  EXPECT_EQ(UNDO_KZ_set_mark(0, "X", &mark), 12345);
  EXPECT_EQ(mark, 0);
  EXPECT_EQ(UNDO_KZ_set_mark(0, "X", &mark), 0);  // only the first call fails
  EXPECT_NE(mark, 0);
}

}  // namespace undo_test

namespace undo_test {

// What the fault sweep reads to tell a recovery: the marks open when the
// first armed fault fired, and the marks undone to after it, in order.
TEST_F(Undo, MarksAroundAFiredFaultAreRecorded) {
  int outer = 0, inner = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Run", &outer), 0);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(outer, nullptr), 0);  // before any fault: not recorded
  host::Fault f;
  f.call = "ZR_RL_create_child_rule";
  f.code = 999001;
  f.mode = "return";
  host::armFault(f);
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Writer", &inner), 0);
  EXPECT_FALSE(host::session().faultFired);
  const char* names[] = {"Length"};
  const char* values[] = {"1.0"};
  EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", "a", "%kz_test", 1, names, values), 999001);
  EXPECT_TRUE(host::session().faultFired);
  int later = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Later", &later), 0);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(inner, nullptr), 0);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(outer, nullptr), 0);
  EXPECT_TRUE(host::session().unchangedSinceMarkAtFault);  // nothing written since "Writer"
  EXPECT_EQ(host::session().marksOpenAtFault, std::vector<int>({outer, inner}));
  EXPECT_EQ(host::session().marksUndoneAfterFault, std::vector<int>({inner, outer}));

  // A fault that fires after something was written since the newest mark.
  host::clearFaults();
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Writer", &inner), 0);
  write("b", "2.0");
  host::armFault(f);
  EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", "c", "%kz_test", 1, names, values), 999001);
  EXPECT_FALSE(host::session().unchangedSinceMarkAtFault);

  host::clearFaults();
  EXPECT_FALSE(host::session().faultFired);
  EXPECT_FALSE(host::session().unchangedSinceMarkAtFault);
  EXPECT_TRUE(host::session().marksOpenAtFault.empty());
  EXPECT_TRUE(host::session().marksUndoneAfterFault.empty());
}

}  // namespace undo_test
