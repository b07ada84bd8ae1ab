// Undo marks restore the model exactly and deleting marks keeps it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>
#include "host/error.h"
#include "host/eyedata.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/partload.h"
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
  tag_t expression = NULL_TAG;
  ASSERT_EQ(EXP_create_system_exp_tag("e=5", &expression), 0);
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

// The mark directly after another, by visibility, and a mark's name.
TEST_F(Undo, TheFollowingMarkAndAMarksName) {
  int a = 0, b = 0, next = -1;
  ASSERT_EQ(UNDO_KZ_set_mark(0, "A", &a), 0);
  ASSERT_EQ(UNDO_KZ_set_mark(0, "B", &b), 0);
  ASSERT_EQ(UNDO_KZ_ask_next_mark(a, 0, &next), 0);
  EXPECT_EQ(next, b);
  ASSERT_EQ(UNDO_KZ_ask_next_mark(a, 1, &next), 0);
  EXPECT_EQ(next, 0) << "the following mark is hidden";
  ASSERT_EQ(UNDO_KZ_ask_next_mark(b, 0, &next), 0);
  EXPECT_EQ(next, 0);
  char* name = nullptr;
  ASSERT_EQ(UNDO_KZ_ask_mark_name(b, &name), 0);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "B");
  SM_free(name);
  EXPECT_NE(UNDO_KZ_ask_mark_name(b + 100, &name), 0);
  EXPECT_EQ(name, nullptr);
  for (const char* call : {"UNDO_KZ_ask_next_mark", "UNDO_KZ_ask_mark_name"}) {
    SCOPED_TRACE(call);
    host::armFault({call, 777, 1, 1, "auto"});
    next = -1;
    name = nullptr;
    const int rc = std::string(call) == "UNDO_KZ_ask_next_mark" ? UNDO_KZ_ask_next_mark(a, 0, &next)
                                                                  : UNDO_KZ_ask_mark_name(a, &name);
    EXPECT_EQ(rc, 777);
    EXPECT_TRUE(next <= 0 && name == nullptr);
  }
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

namespace undo_test {

// Every kind of change the model takes, made after a mark: undoing to the
// mark gives back the model as a copy taken at the mark holds it.
struct Change {
  const char* what;
  void (*make)(tag_t part);
};

void makeRule(tag_t part, const char* name, const char* value) {
  const char* names[] = {"Length"};
  const char* values[] = {value};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_test", 1, names, values), 0);
}

const Change kChanges[] = {
    {"a rule instance replaced", [](tag_t part) { makeRule(part, "a", "9.0"); }},
    {"a rule instance added", [](tag_t part) { makeRule(part, "c", "4.0"); }},
    {"a rule instance deleted",
     [](tag_t) { ASSERT_EQ(KBL_kz_delete_rule("root:a:", "root:", "a", 0, false), 0); }},
    {"the first of several rule instances deleted, then one added",
     [](tag_t part) {
       ASSERT_EQ(KBL_kz_delete_rule("root:a:", "root:", "a", 0, false), 0);
       makeRule(part, "d", "5.0");
       makeRule(part, "b", "6.0");
     }},
    {"a child rule added to an instance",
     [](tag_t) { ASSERT_EQ(ZR_RL_create_rule("root:b:", "Colour", "Integer", "3"), 0); }},
    {"a dynamic rule of the part", [](tag_t) { ASSERT_EQ(ZR_RL_create_rule("root:", "dyn", "Number", "2.5"), 0); }},
    {"an object changed", [](tag_t) { host::findObject(3u)->pos[0] = 12.0; }},
    {"an object removed and another made",
     [](tag_t part) {
       host::removeObject(3u);
       host::Entity e;
       e.type = host::kTypePoint;
       host::addObject(part, e);
     }},
    {"an expression made, and an earlier one deleted with its object",
     [](tag_t) {
       tag_t made = NULL_TAG;
       ASSERT_EQ(EXP_create_system_exp_tag("f=7", &made), 0);
       for (const auto& [tag, e] : host::workPart().objects)
         if (e.type == host::kTypeExpression && e.name == "e") {
           host::deleteEntity(tag);
           break;
         }
       ASSERT_FALSE(host::workPart().expressions.count("e"));
     }},
    {"an expression made", [](tag_t) {
       tag_t made = NULL_TAG;
       ASSERT_EQ(EXP_create_system_exp_tag("g=8", &made), 0);
     }},
    {"a new work part with a rule instance",
     [](tag_t) {
       tag_t other = host::newPart("rear", 1);
       KBL_init_part(other);
       makeRule(other, "r", "1.0");
     }},
    {"the part closed", [](tag_t part) { ASSERT_EQ(base_Part_Close(part, 0, 0), 0); }},
};

class UndoJournal : public Undo, public ::testing::WithParamInterface<Change> {
 protected:
  void SetUp() override {
    Undo::SetUp();
    // Objects and instances made before the mark keep no journal entry.
    write("a", "1.0");
    write("b", "2.0");
    tag_t expression = NULL_TAG;
    ASSERT_EQ(EXP_create_system_exp_tag("e=5", &expression), 0);
  }
};

TEST_P(UndoJournal, UndoingToTheMarkGivesBackTheModelAsItWas) {
  ASSERT_TRUE(host::findObject(3u)) << "the first instance's feature";
  const host::Model atMark = host::session().model;
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Edit", &mark), 0);
  EXPECT_EQ(host::journalSize(), 0u) << "a mark copies nothing";
  GetParam().make(part);
  const host::Model changed = host::session().model;
  ASSERT_FALSE(changed == atMark);
  EXPECT_FALSE(host::unchangedSinceNewestMark()) << "the change shows from its mark";
  // A mark set after the change, and the same change made again after it.
  int inner = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(0, "Inner", &inner), 0);
  EXPECT_TRUE(host::unchangedSinceNewestMark());
  host::newPart("inner", 0);
  EXPECT_FALSE(host::unchangedSinceNewestMark());
  ASSERT_EQ(UNDO_KZ_undo_to_mark(inner, nullptr), 0);
  EXPECT_TRUE(host::session().model == changed);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_TRUE(host::session().model == atMark);
  EXPECT_EQ(host::journalSize(), 0u);
  // The mark stays and works again.
  GetParam().make(part);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_TRUE(host::session().model == atMark);
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoJournal, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Deleting a mark joins its changes to the step before it: undoing to the
// earlier mark still takes them back, and undoing to a later one keeps them.
TEST_F(Undo, DeletedMarksJoinTheirChangesToTheStepBefore) {
  write("a", "1.0");
  int first = 0, second = 0, third = 0;
  const host::Model atFirst = host::session().model;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "First", &first), 0);
  write("a", "2.0");
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Second", &second), 0);
  write("b", "3.0");
  const host::Model atThird = host::session().model;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Third", &third), 0);
  write("a", "4.0");
  ASSERT_EQ(UNDO_KZ_delete_mark(second, nullptr), 0);

  // The oldest mark deleted: what only it could undo is dropped.
  int extra = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Extra", &extra), 0);
  ASSERT_EQ(UNDO_KZ_delete_to_mark(extra, nullptr), 0);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(third, nullptr), 0);
  EXPECT_TRUE(host::session().model == atThird);
  write("c", "5.0");
  ASSERT_EQ(UNDO_KZ_undo_to_mark(first, nullptr), 0);
  EXPECT_TRUE(host::session().model == atFirst);
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"First"}));

  write("a", "6.0");
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Later", &second), 0);
  const std::size_t kept = host::journalSize();
  EXPECT_GT(kept, 0u);
  ASSERT_EQ(UNDO_KZ_delete_mark(first, nullptr), 0);
  EXPECT_EQ(host::journalSize(), 0u) << "no mark can undo the changes before \"Later\"";
  ASSERT_EQ(UNDO_KZ_delete_to_mark(second, nullptr), 0);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(host::journalSize(), 0u);
  write("a", "7.0");
  EXPECT_EQ(host::journalSize(), 0u) << "a change with no mark keeps nothing";
}

// The rule engine's undo points undo the same journal and go with the undo.
TEST_F(Undo, RuleEngineUndoPointsUndoTheJournal) {
  write("a", "1.0");
  const host::Model before = host::session().model;
  int point = 0;
  ASSERT_EQ(ZR_RL_log_undo_point("Rules", &point), 0);
  write("a", "2.0");
  write("b", "3.0");
  ASSERT_EQ(ZR_RL_undo_to_point(point), 0);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(host::journalSize(), 0u);
}

// A mark costs what changes after it, not the size of the model: with ten
// times the objects and instances, one change keeps as many entries.
TEST_F(Undo, AMarkCostsWhatChangesNotTheModelsSize) {
  std::vector<std::size_t> entries;
  for (int size : {100, 1000}) {
    host::resetSession();
    part = host::newPart("front", 0);
    KBL_init_part(part);
    for (int i = 0; i < size; ++i) {
      host::Entity e;
      e.type = host::kTypePoint;
      host::addObject(part, e);
      write(("r" + std::to_string(i)).c_str(), "1.0");
    }
    int mark = 0;
    ASSERT_EQ(UNDO_KZ_set_mark(1, "Edit", &mark), 0);
    write("r7", "2.0");
    write("new", "3.0");
    host::findObject(5u)->pos[1] = 1.0;
    entries.push_back(host::journalSize());
    const std::size_t objects = host::workPart().objects.size();
    ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
    EXPECT_EQ(host::workPart().objects.size(), objects - 1) << "the new instance's feature goes";
  }
  EXPECT_EQ(entries[0], entries[1]);
  EXPECT_LE(entries[1], 5u);
}

// Looking through every instance (the next automatic name, an instance by
// its feature's name) or reading parameters by their paths only reads:
// no journal entry per instance.
TEST_F(Undo, LookingThroughTheInstancesKeepsNothing) {
  for (int i = 1; i <= 50; ++i) write(("kz_test" + std::to_string(i)).c_str(), "1.0");
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Edit", &mark), 0);
  char* name = nullptr;
  ASSERT_EQ(CK_RL_auto_get_next_rule_name("%kz_test", &name), 0);
  EXPECT_STREQ(name, "kz_test51");
  SM_free(name);
  ASSERT_EQ(ZR_ask_instance_name_by_feature_name("kz_test50", &name), 0);
  EXPECT_STREQ(name, "kz_test50");
  SM_free(name);
  // Parameters read by their paths.
  double length = 0.0;
  for (int i = 1; i <= 50; ++i)
    ASSERT_EQ(ZR_RL_ask_number(("root:kz_test" + std::to_string(i) + ":Length").c_str(), &length), 0);
  EXPECT_EQ(length, 1.0);
  EXPECT_TRUE(ZR_RL_ask_rule_exist("root:kz_test7:"));
  EXPECT_EQ(host::journalSize(), 0u);
}

// The sweep's reading of the newest mark: a change and its reversal within
// one step leave the model as the mark keeps it.
TEST_F(Undo, AChangeTakenBackInTheStepLeavesTheModelAsTheMarkKeepsIt) {
  write("a", "1.0");
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Edit", &mark), 0);
  write("a", "2.0");
  write("a", "1.0");
  EXPECT_TRUE(host::unchangedSinceNewestMark());
  write("b", "1.0");
  EXPECT_FALSE(host::unchangedSinceNewestMark());
}

}  // namespace undo_test
