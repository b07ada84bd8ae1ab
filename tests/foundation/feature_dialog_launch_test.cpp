// The feature dialogs' create and edit road and its finish, with a small
// test dialog whose command acts as the block-dialog framework does: a
// committed feature comes under a mark named with the dialog's title.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "host/error.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/internal/session.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "testwiz/testwiz_app.h"
#include "transcript_util.h"

namespace feature_dialog_launch_test {

using Lines = std::vector<std::string>;

// How the test dialog ends: OK commits the feature under a mark of this
// name; cancel commits nothing; a failure raises after the feature's mark.
const char* commitMark = "Test Dialog";
// Shared by `command` and the tests: `dialogEnd` picks how the next `command` call ends. `SetUp`
// puts it back to `kOk`, so a case changes it only for itself.
enum class End { kOk, kCancel, kFail } dialogEnd = End::kOk;
// The code `command` raises for `kFail`. The guarded test sets `tessun::kNoUndoCode` here to check
// that this code keeps the work while 12345 is undone.
int failCode = 12345;
// Each `command` call appends its (mode, feature) pair, so a test can check that the command ran
// exactly once and in which mode.
std::vector<std::pair<int, tag_t>> commands;

// Stands in for a block-dialog command. Cancel returns 2 at once. Otherwise it sets a mark named
// `commitMark`, creates the child rule "dialog1" with three parameters, and then raises on `kFail`
// or returns 1. The tests expect the launch to pass this 1 or 2 back unchanged.
int command(int mode, tag_t feature) {
  commands.push_back({mode, feature});
  // Returning before the mark means a cancel leaves no mark and no feature behind.
  if (dialogEnd == End::kCancel) return 2;
  int mark = 0;
  // The mark comes before the rule so that the feature lies under it. A host error from either
  // call becomes an exception rather than a return code.
  if (int rc = UNDO_KZ_set_mark(1, commitMark, &mark)) ERROR_raise(rc);
  const char* names[] = {"Length", "Mirror", "Side"};
  const char* values[] = {"40", "False", "\"Left\""};
  // `hasFeature` looks for this rule name, "dialog1", to tell whether a feature exists.
  if (int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", "dialog1", Corvane::kTestRuleClass, 3,
                                       names, values))
    ERROR_raise(rc);
  // Raising after the rule exists means the launch must undo a real change, not just a mark.
  if (dialogEnd == End::kFail) ERROR_raise(failCode);
  return 1;
}

// The title equals the default `commitMark`. A following mark of exactly this name is what the
// tests treat as a committed feature.
const tessun::FeatureDialogLaunch kDialog = {"Test Dialog", command};
// A dialog that keeps both modes inside its one mark.
const tessun::FeatureDialogLaunch kGuarded = {"Guarded", command, "guarded_entry"};

// Each test gets a fresh session and a new millimetre part called "dialog". `TearDown` resets the
// session again.
class FeatureDialogLaunchTest : public ::testing::Test {
 protected:
  // Looping tests call `SetUp` again for each case, because gtest runs it only once per test. That
  // is why every global the cases change is reset here.
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("dialog", PART_UNITS_MM);
    KBL_init_part(part_);
    // Reset here because one case of the create test renames the commit mark.
    commitMark = "Test Dialog";
    dialogEnd = End::kOk;
    failCode = 12345;
    commands.clear();
  }
  void TearDown() override { host::resetSession(); }

  // Gives the part its coordinate system up front, so the launch finds one and has nothing to
  // make.
  void giveCsys() {
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part_, origin, matrix, &type), 0);
  }
  // True only when `ZR_get_csys` answers 0 for the part.
  bool hasCsys() {
    double origin[3], matrix[9];
    int type = 0;
    return ZR_get_csys(part_, origin, matrix, &type) == 0;
  }
  bool hasFeature() { return host::findRule(part_, "dialog1") != nullptr; }
  // Collects the values of the host's "ui_special" events in the order they came, e.g. {"begin",
  // "end"} for one bracketed launch.
  static Lines brackets() {
    Lines out;
    for (const auto& e : testutil::events("ui_special")) out.push_back(e["ui_special"]);
    return out;
  }

  tag_t part_ = NULL_TAG;
};

// Both OK and cancel run from a fresh `SetUp`. With a coordinate system already present, the
// launch adds no mark of its own.
TEST_F(FeatureDialogLaunchTest, ACreateOnAPartWithItsCoordinateSystemSetsNoMark) {
  for (End end : {End::kOk, End::kCancel}) {
    SCOPED_TRACE(end == End::kOk ? "ok" : "cancel");
    SetUp();
    giveCsys();
    dialogEnd = end;
    // Mode 0 with `NULL_TAG` is a create. The result is `command`'s 1 on OK or 2 on cancel.
    EXPECT_EQ(tessun::launchFeatureDialog(kDialog, 0, NULL_TAG), end == End::kOk ? 1 : 2);
    EXPECT_EQ(hasFeature(), end == End::kOk);
    // Only the framework's own mark of the feature, left as it is.
    EXPECT_EQ(host::markNames(), end == End::kOk ? Lines{"Test Dialog"} : Lines{});
    // The begin/end bracket is recorded even when no coordinate system had to be made.
    EXPECT_EQ(brackets(), (Lines{"begin", "end"}));
  }
}

// With no coordinate system given, the launch makes one itself. Whether it stays depends on the
// feature being committed.
TEST_F(FeatureDialogLaunchTest, ACreateThatMakesTheCoordinateSystemKeepsItOnlyWithACommittedFeature) {
  struct Case {
    const char* id;
    End end;
    const char* commitMark;
    int result;
    bool committed;
  };
  // The third case's command returns 1 and sets a mark. Because that mark's name differs from the
  // title in case only, the launch sees no commit and rolls the part back, yet still returns 1.
  const Case cases[] = {
      {"OK: one mark covers the system and the feature", End::kOk, "Test Dialog", 1, true},
      {"cancel: the system is undone", End::kCancel, "Test Dialog", 2, false},
      {"a following mark named otherwise, in case only, commits nothing", End::kOk, "test dialog", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    dialogEnd = c.end;
    commitMark = c.commitMark;
    // A copy of the whole model, compared afterwards to prove an uncommitted create leaves
    // nothing.
    const host::Model before = host::session().model;
    EXPECT_EQ(tessun::launchFeatureDialog(kDialog, 0, NULL_TAG), c.result);
    EXPECT_EQ(brackets(), (Lines{"begin", "end"}));
    if (c.committed) {
      EXPECT_TRUE(hasCsys());
      EXPECT_TRUE(hasFeature());
      ASSERT_EQ(host::markNames(), Lines{"Test Dialog"});
      // After OK, one mark is left, with visibility 0 and importance 1.
      EXPECT_EQ(host::session().marks[0].visibility, 0) << "the create's own mark stays, the feature's goes";
      EXPECT_EQ(host::session().marks[0].importance, 1);
    } else {
      EXPECT_TRUE(host::session().model == before) << "the part is as it was";
      EXPECT_EQ(host::markNames(), Lines{});
    }
  }
}

// `failCode` is 12345 here, so the caught code must be that same value.
TEST_F(FeatureDialogLaunchTest, AFailedCreateLeavesThePartAsItWasAndPassesTheError) {
  dialogEnd = End::kFail;
  const host::Model before = host::session().model;
  try {
    tessun::launchFeatureDialog(kDialog, 0, NULL_TAG);
    // Reached only if the launch returned normally instead of passing the error on.
    ADD_FAILURE() << "the command's error did not pass on";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 12345);
  }
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), Lines{});
  // The bracket closes even though the launch left by an exception.
  EXPECT_EQ(brackets(), (Lines{"begin", "end"})) << "the bracket is closed";
}

// These two calls read the mark that follows the launch's own. Each one fails in turn, from a
// fresh session.
TEST_F(FeatureDialogLaunchTest, AFailedQueryOfTheFollowingMarkIsRaisedWithThePartAsItWas) {
  for (const char* call : {"UNDO_KZ_ask_next_mark", "UNDO_KZ_ask_mark_name"}) {
    SCOPED_TRACE(call);
    SetUp();
    const host::Model before = host::session().model;
    // Arms the named host call to fail with 777.
    host::armFault({call, 777, 1, 1, "auto"});
    int code = 0;
    try {
      tessun::launchFeatureDialog(kDialog, 0, NULL_TAG);
    } catch (const Corvane::Error::Exception& e) {
      code = e.askCode();
    }
    // `code` stays 0 if nothing was raised, so a launch that read the failure as "nothing
    // committed" fails this check.
    EXPECT_EQ(code, 777) << "never passed over as nothing committed";
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::markNames(), Lines{});
  }
}

// A committed feature is the user's work: a create's mark that cannot be
// made important, or the feature's mark that cannot be merged into it, is
// reported and the feature stays (under two marks when the merge failed).
TEST_F(FeatureDialogLaunchTest, AFailedImportanceOrMergeOfTheMarksKeepsTheCommittedFeature) {
  // `call` is the undo call made to fail, `marks` the mark names expected afterwards, and `text`
  // the report expected.
  struct Case {
    const char* call;
    Lines marks;
    const char* text;
  } cases[] = {
      {"UNDO_KZ_set_mark_importance", {"Test Dialog"}, "Error from UNDO_KZ_set_mark_importance: 777."},
      {"UNDO_KZ_delete_mark", {"Test Dialog", "Test Dialog"}, "Error from UNDO_KZ_delete_mark: 777."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    SetUp();
    host::armFault({c.call, 777, 1, 1, "auto"});
    // The failure is reported, not raised: the launch still returns `command`'s 1.
    EXPECT_EQ(tessun::launchFeatureDialog(kDialog, 0, NULL_TAG), 1);
    EXPECT_TRUE(hasFeature());
    EXPECT_TRUE(hasCsys());
    EXPECT_EQ(host::markNames(), c.marks);
    // Exactly one exception event is expected, and its file field names the transaction code, not
    // the dialog.
    const auto reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["text"], c.text);
    EXPECT_EQ(reported[0]["file"], "zr_wiz_transaction");
  }
}

// Mode 1 is an edit. Feature 4711 must reach the command as it is, with no bracket and no
// coordinate system.
TEST_F(FeatureDialogLaunchTest, AnEditRunsTheEditCommandAloneOnTheFeature) {
  const tag_t feature = 4711;
  EXPECT_EQ(tessun::launchFeatureDialog(kDialog, 1, feature), 1);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].first, 1);
  EXPECT_EQ(commands[0].second, feature);
  // No bracket events are expected: an edit gets no begin/end.
  EXPECT_EQ(host::markNames(), Lines{"Test Dialog"}) << "only the framework's mark";
  EXPECT_TRUE(brackets().empty());
  EXPECT_FALSE(hasCsys()) << "an edit makes no coordinate system";
}

// `kGuarded`'s third field, "guarded_entry", is the file name that its reported failures carry.
TEST_F(FeatureDialogLaunchTest, AGuardedDialogRunsBothModesInsideItsMarkAndReportsItsFailures) {
  struct Case {
    const char* id;
    int mode;
    End end;
    int failCode;
    const char* fault;  // a failed undo call, or null
    bool kept;          // the feature stays
    int reported;       // the code reported, 0: none
    const char* internal;
  };
  // Each case gives a mode, how the command ends, an optional failing undo call, whether the
  // feature stays, the code reported (0 for none) and any internal error text.
  const Case cases[] = {
      {"a create keeps its feature, the marks gone", 0, End::kOk, 0, nullptr, true, 0, nullptr},
      {"an edit keeps its feature, the marks gone", 1, End::kOk, 0, nullptr, true, 0, nullptr},
      {"a failure is reported and undone", 0, End::kFail, 12345, nullptr, false, 12345, nullptr},
      {"code 900000 is reported and keeps the work", 1, End::kFail, tessun::kNoUndoCode, nullptr, true,
       tessun::kNoUndoCode, nullptr},
      {"a failed mark is reported and the road goes on", 0, End::kOk, 0, "UNDO_KZ_set_mark", true,
       ERROR_INTERNAL_CODE, "Error from UNDO_KZ_set_mark: 777."},
      {"a failed delete is reported", 0, End::kOk, 0, "UNDO_KZ_delete_to_mark", true, ERROR_INTERNAL_CODE,
       "Error from UNDO_KZ_delete_to_mark: 777."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    dialogEnd = c.end;
    failCode = c.failCode;
    const host::Model before = host::session().model;
    // Only the two mark cases arm a fault. 777 is the code their internal error text shows.
    if (c.fault) host::armFault({c.fault, 777, 1, 1, "auto"});
    // A guarded launch returns 0 in every case, whatever the command returned or raised.
    EXPECT_EQ(tessun::launchFeatureDialog(kGuarded, c.mode, 4711), 0);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, c.mode);
    EXPECT_EQ(brackets(), (Lines{"begin", "end"}));
    EXPECT_FALSE(hasCsys()) << "no coordinate system is made";
    EXPECT_EQ(hasFeature(), c.kept);
    if (!c.kept) {
      EXPECT_TRUE(host::session().model == before);
    }
    // Marks are checked only when no undo call failed, since a failed call may leave marks in
    // place.
    if (!c.fault) {
      EXPECT_EQ(host::markNames(), Lines{});
    }
    auto reports = testutil::events("exception");
    // At most one exception event is allowed. Its "exception" field holds the code, and its file
    // is the guarded entry.
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(reports[0]["exception"], c.reported);
      EXPECT_EQ(reports[0]["file"], "guarded_entry");
    }
    // A failed undo call shows up as an "internal_error" event carrying the host call's message.
    auto internal = testutil::events("internal_error");
    ASSERT_EQ(internal.size(), c.internal ? 1u : 0u);
    if (c.internal) {
      EXPECT_EQ(internal[0]["internal_error"], c.internal);
    }
  }
}

}  // namespace feature_dialog_launch_test
