// The wizard transaction under policy rows of its own: how a run ends
// (marks kept, undone or deleted, the event loop), how failures are
// reported and undone, a failed mark by policy, and a scripted user's
// failure passing through with everything the run held released. The
// wizard is the test wizard's application with its Length and Options
// steps, driven through the scripted user.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/zr_wiz_step_group.h"
#include "foundation/zr_wiz_transaction.h"
#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "host/stepexp.h"
#include "testwiz/testwiz_app.h"
#include "testwiz/testwiz_value_step.h"
#include "transcript_util.h"

namespace wizard_transaction_test {

using nlohmann::json;
using tessun::EventLoop;
using tessun::LaunchPolicy;
using tessun::MarkCheck;
using Lines = std::vector<std::string>;

Corvane::ZR_WIZ_app* running = nullptr;

Corvane::ZR_WIZ_app* build(int) {
  auto* app = Corvane::TESTWIZ_appFactory::object("Run", "Run");
  auto* group = Corvane::ZR_WIZ_step_groupFactory::object(app, "Values", "", "", false);
  app->addGroup(group);
  static const char* intro[] = {"A value."};
  Corvane::TESTWIZ_value_stepFactory::object(app, group, "Length", Corvane::TESTWIZ_value_step::kLength, intro, 1);
  Corvane::TESTWIZ_value_stepFactory::object(app, group, "Options", Corvane::TESTWIZ_value_step::kOptions, intro,
                                             1);
  return app;
}

void init(Corvane::ZR_WIZ_app* wizard, int mode, tag_t) {
  auto* app = static_cast<Corvane::TESTWIZ_app*>(wizard);
  app->setEdit(mode != 0);
  app->setInstanceName("test1");
  if (mode != 0) app->readRule();
  app->initAllStepStatus(mode != 0);
  app->initAllStepResult(mode != 0);
}

const tessun::LaunchHooks kHooks = {build, init, nullptr, &running};

// The row the cases start from: a create mark hidden, an edit mark shown,
// every failed undo call an internal error with its own text.
LaunchPolicy row() {
  LaunchPolicy p;
  p.sourceName = "transaction_test";
  p.markName = "Run";
  p.markInRun = true;
  p.markChecks = {{MarkCheck::kInternal, "Mark failed: %d."},
                  {MarkCheck::kInternal, "Undo failed: %d."},
                  {MarkCheck::kInternal, "Delete failed: %d."}};
  p.helpContext = "HELP_run";
  p.eventLoop = EventLoop::kAfterCreateRun;
  return p;
}

json finishWith(double length) { return json::array({{{"dialog", "Length"}, {"set", {{"Length", length}}}, {"do", "finish"}}}); }
json cancel() { return json::array({{{"dialog", "Length"}, {"do", "cancel"}}}); }

class WizardTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    running = nullptr;
    part_ = host::newPart("transaction", PART_UNITS_MM);
    KBL_init_part(part_);
  }
  void TearDown() override { host::resetSession(); }

  // An instance for the edit cases, written before the run's mark.
  void writeInstance() {
    const char* names[] = {"Length", "Mirror", "Side"};
    const char* values[] = {"120", "False", "\"Left\""};
    ASSERT_EQ(ZR_RL_create_child_rule(part_, "root:", "test1", Corvane::kTestRuleClass, 3, names, values), 0);
  }

  std::string length() {
    const host::RuleInstance* r = host::findRule(part_, "test1");
    return r && !r->params.empty() ? r->params[0].value : "";
  }

  static int launch(const LaunchPolicy& policy, int mode, const json& answers) {
    host::user().addAll(answers);
    return tessun::launchWizard(policy, kHooks, mode, NULL_TAG);
  }

  // Nothing of the run is held any more.
  static void expectReleased() {
    EXPECT_TRUE(host::liveObjects().empty()) << "the application is deleted";
    EXPECT_TRUE(host::session().helpContexts.empty());
    EXPECT_EQ(host::session().selectionScopes, 0);
    EXPECT_EQ(running, nullptr);
  }

  tag_t part_ = NULL_TAG;
};

TEST_F(WizardTransactionTest, ARunEndsWithTheMarkThePolicyAsksFor) {
  struct Case {
    const char* id;
    int mode;
    json answers;
    int result;
    std::string length;  // the instance's length after the run, "" for none
    Lines marks;
    bool eventLoop;
  };
  const Case cases[] = {
      {"a finished create keeps its mark and its changes", 0, finishWith(40), MT_FINISH, "40", {"Run"}, true},
      {"a cancelled create leaves the part as it was", 0, cancel(), MT_CANCEL, "", {}, true},
      {"a finished edit keeps its changes without a mark", 1, finishWith(80), MT_FINISH, "80", {}, false},
      {"a cancelled edit deletes its mark", 1, cancel(), MT_CANCEL, "120", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    if (c.mode == 1) writeInstance();
    const host::Model before = host::session().model;
    EXPECT_EQ(launch(row(), c.mode, c.answers), c.result);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(length(), c.length);
    EXPECT_EQ(host::markNames(), c.marks);
    if (c.result == MT_CANCEL) {
      EXPECT_TRUE(host::session().model == before);
    }
    EXPECT_EQ(testutil::events("event_loop").size(), c.eventLoop ? 1u : 0u);
    EXPECT_TRUE(testutil::events("exception").empty());
    expectReleased();
  }
}

// Whatever a run's steps wrote on the way (here its initialisation: a step
// marker and, in an edit, the instance written with other values) goes with its
// cancel, in a create as in an edit, whatever the row: Cancel leaves the
// part as the user had it.
TEST_F(WizardTransactionTest, ACancelledRunTakesBackWhatItsStepsWrote) {
  static const tessun::LaunchHooks writingHooks = {
      build,
      [](Corvane::ZR_WIZ_app* wizard, int mode, tag_t object) {
        init(wizard, mode, object);
        tag_t marker = NULL_TAG;
        ASSERT_EQ(ZR_create_step_exp("test1", "WRITTEN", true, &marker), 0);
        if (mode != 0) {
          const char* names[] = {"Length", "Mirror", "Side"};
          const char* values[] = {"999", "True", "\"Right\""};
          ASSERT_EQ(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", "test1", Corvane::kTestRuleClass, 3,
                                            names, values),
                    0);
        }
      },
      nullptr, &running};
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "create" : "edit");
    SetUp();
    if (mode == 1) writeInstance();
    const host::Model before = host::session().model;
    host::user().addAll(json::array({{{"dialog", "Length"}, {"set", {{"Length", 55}}}, {"do", "cancel"}}}));
    EXPECT_EQ(tessun::launchWizard(row(), writingHooks, mode, NULL_TAG), MT_CANCEL);
    EXPECT_TRUE(host::user().done());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(ZR_ask_step_exp_exist("test1", "WRITTEN", nullptr));
    EXPECT_EQ(length(), mode == 1 ? "120" : "");
    EXPECT_TRUE(host::markNames().empty());
    expectReleased();
  }
}

TEST_F(WizardTransactionTest, AFailureIsReportedAndUndoneAsThePolicySays) {
  struct Case {
    const char* id;
    void (*adjust)(LaunchPolicy& policy);
    host::Fault fault;
    int reported;           // the code the report names
    const char* internal;   // the internal error's text, or null
    Lines marks;
    bool eventLoop;
  };
  const Case cases[] = {
      {"a host exception is reported and undone", [](LaunchPolicy&) {},
       {"ZR_RL_create_child_rule", 12345, 1, 1, "throw"}, 12345, nullptr, {}, false},
      {"code 900000 keeps the work and its mark", [](LaunchPolicy&) {},
       {"ZR_RL_create_child_rule", tessun::kNoUndoCode, 1, 1, "throw"}, tessun::kNoUndoCode, nullptr, {"Run"},
       false},
      {"the event loop follows a failed create", [](LaunchPolicy& p) { p.eventLoop = EventLoop::kAfterEveryCreate; },
       {"ZR_RL_create_child_rule", 12345, 1, 1, "throw"}, 12345, nullptr, {}, true},
      {"a failed mark reported with the policy's text", [](LaunchPolicy&) {},
       {"UNDO_KZ_set_mark", 777, 1, 1, "auto"}, ERROR_INTERNAL_CODE, "Mark failed: 777.", {}, false},
      {"a failed mark raised as the host's code", [](LaunchPolicy& p) { p.markChecks.set = {MarkCheck::kRaise, nullptr}; },
       {"UNDO_KZ_set_mark", 777, 1, 1, "auto"}, 777, nullptr, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    LaunchPolicy policy = row();
    c.adjust(policy);
    const host::Model before = host::session().model;
    host::armFault(c.fault);
    json answers = c.fault.call == "UNDO_KZ_set_mark" ? json::array() : finishWith(40);
    EXPECT_EQ(launch(policy, 0, answers), 0);
    EXPECT_TRUE(host::user().done());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::markNames(), c.marks);
    auto reports = testutil::events("exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["exception"], c.reported);
    EXPECT_EQ(reports[0]["file"], "transaction_test");
    auto internal = testutil::events("internal_error");
    ASSERT_EQ(internal.size(), c.internal ? 1u : 0u);
    if (c.internal) {
      EXPECT_EQ(internal[0]["internal_error"], c.internal);
    }
    EXPECT_EQ(testutil::events("event_loop").size(), c.eventLoop ? 1u : 0u);
    expectReleased();
  }
}

TEST_F(WizardTransactionTest, AMarkOutsideTheRunLeavesTheLaunchWhenItFails) {
  LaunchPolicy policy = row();
  policy.markInRun = false;
  host::armFault({"UNDO_KZ_set_mark", 777, 1, 1, "auto"});
  try {
    launch(policy, 0, json::array());
    ADD_FAILURE() << "the failed mark left the launch without an exception";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), ERROR_INTERNAL_CODE);
    EXPECT_STREQ(e.what(), "Mark failed: 777.");
  }
  EXPECT_TRUE(testutil::events("exception").empty()) << "not reported by the run";
  EXPECT_TRUE(host::markNames().empty());
  expectReleased();
}

// A run that leaves an object in the part for its length and releases it
// with its application, as the H-point tool's step expressions.
void initWithStepObject(Corvane::ZR_WIZ_app* app, int mode, tag_t object) {
  init(app, mode, object);
  tag_t made = NULL_TAG;
  if (int rc = ZR_create_step_exp("test1", "Length", true, &made)) ERROR_raise(rc);
}
void releaseStepObject(Corvane::ZR_WIZ_app*) {
  if (int rc = ZR_delete_step_exp("test1", "Length")) ERROR_raise(rc);
}
const tessun::LaunchHooks kStepObjectHooks = {build, initWithStepObject, releaseStepObject, &running};

// What the tool releases on the normal path would be saved with the part
// when its release fails: the failure is the run's, reported once and
// undone to the run's mark, with everything else released. When another
// failure already ends the run, that one is reported and the release's
// dropped.
TEST_F(WizardTransactionTest, AFailedReleaseIsTheRunsFailure) {
  const struct Case {
    const char* id;
    std::vector<host::Fault> faults;
    int result;
    int reported;  // the code reported, 0 for none
    std::string length;
    Lines marks;
  } cases[] = {
      {"released", {}, MT_FINISH, 0, "40", {"Run"}},
      {"the release fails after a finish", {{"ZR_delete_step_exp", 630001, 1, 1, "auto"}}, 0, 630001, "", {}},
      {"the release throws after a finish", {{"ZR_delete_step_exp", 630002, 1, 1, "throw"}}, 0, 630002, "", {}},
      {"the run fails and so does the release",
       {{"ZR_RL_create_child_rule", 12345, 1, 1, "throw"}, {"ZR_delete_step_exp", 630001, 1, 1, "auto"}},
       0,
       12345,
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const host::Model before = host::session().model;
    for (const host::Fault& f : c.faults) host::armFault(f);
    host::user().addAll(finishWith(40));
    EXPECT_EQ(tessun::launchWizard(row(), kStepObjectHooks, 0, NULL_TAG), c.result);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(length(), c.length);
    EXPECT_EQ(host::markNames(), c.marks);
    EXPECT_FALSE(ZR_ask_step_exp_exist("test1", "Length", nullptr));
    auto reports = testutil::events("exception");
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(reports[0]["exception"], c.reported);
      EXPECT_TRUE(host::session().model == before);
    }
    expectReleased();
  }
}

// The mark's end outside the run (after the run has released what it held):
// its failure leaves the launch as the policy says, with the part as it was
// before the run, not with the run's work in it.
TEST_F(WizardTransactionTest, AFailedEndOfTheMarkAfterTheRunLeavesThePartAsItWas) {
  const struct Case {
    const char* id;
    int mode;
    json answers;
    const char* call;
    const char* text;
  } cases[] = {
      {"a finished edit", 1, finishWith(80), "UNDO_KZ_delete_to_mark", "Delete failed: 777."},
      {"a cancelled create", 0, cancel(), "UNDO_KZ_undo_to_mark_no_status", "Undo failed: 777."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    if (c.mode == 1) writeInstance();
    const host::Model before = host::session().model;
    LaunchPolicy policy = row();
    policy.endMarkInRun = false;
    host::armFault({c.call, 777, 1, 1, "auto"});
    try {
      launch(policy, c.mode, c.answers);
      ADD_FAILURE() << "the failed end of the mark left the launch without an exception";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), ERROR_INTERNAL_CODE);
      EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_TRUE(host::user().done());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    expectReleased();
  }
}

// A row whose failed mark calls are reported and let the launch go on: a
// mark that cannot be set leaves the run without one (its work stays, as
// after any finished run); a delete that fails after an edit leaves the
// edit's result and work, with the mark still there.
TEST_F(WizardTransactionTest, AReportedMarkFailureLetsTheLaunchGoOn) {
  const struct Case {
    const char* id;
    int mode;
    json answers;
    const char* call;
    const char* text;
    int result;
    std::string length;
    Lines marks;
  } cases[] = {
      {"a mark that cannot be set", 0, finishWith(40), "UNDO_KZ_set_mark", "Mark failed: 777.", MT_FINISH, "40", {}},
      {"a cancelled create without its mark", 0, cancel(), "UNDO_KZ_set_mark", "Mark failed: 777.", MT_CANCEL, "",
       {}},
      {"a delete that fails after an edit", 1, finishWith(80), "UNDO_KZ_delete_to_mark", "Delete failed: 777.",
       MT_FINISH, "80", {"Run"}},
  };
  for (bool inRun : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.id << (inRun ? " (mark in the run)" : ""));
      SetUp();
      if (c.mode == 1) writeInstance();
      LaunchPolicy policy = row();
      policy.markInRun = inRun;
      policy.markImportant = true;
      policy.markChecks.set = {MarkCheck::kReport, "Mark failed: %d."};
      policy.markChecks.remove = {MarkCheck::kReport, "Delete failed: %d."};
      host::armFault({c.call, 777, 1, 1, "auto"});
      EXPECT_EQ(launch(policy, c.mode, c.answers), c.result);
      EXPECT_TRUE(host::user().done());
      EXPECT_EQ(length(), c.length);
      EXPECT_EQ(host::markNames(), c.marks);
      auto internal = testutil::events("internal_error");
      ASSERT_EQ(internal.size(), 1u);
      EXPECT_EQ(internal[0]["internal_error"], c.text);
      auto reports = testutil::events("exception");
      ASSERT_EQ(reports.size(), 1u) << "shown to the user";
      EXPECT_EQ(reports[0]["file"], "transaction_test");
      expectReleased();
    }
  }
}

// A finished create can give its kept mark back the importance it had
// before the launch made it important; without the row's word it stays
// important.
TEST_F(WizardTransactionTest, AFinishedCreateGivesItsMarkItsImportanceBackWhereThePolicySays) {
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore);
    SetUp();
    LaunchPolicy policy = row();
    policy.markImportant = true;
    policy.restoreFinishedImportance = restore;
    EXPECT_EQ(launch(policy, 0, finishWith(40)), MT_FINISH);
    ASSERT_EQ(host::session().marks.size(), 1u);
    EXPECT_EQ(host::session().marks[0].importance, restore ? 0 : 1);
  }
}

TEST_F(WizardTransactionTest, AScriptedUsersFailurePassesThroughWithEverythingReleased) {
  static_assert(!std::is_base_of<std::exception, host::ScriptError>::value,
                "a plug-in catching std::exception must not catch a script error");
  const int modes[] = {0, 1};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    SetUp();
    if (mode == 1) writeInstance();
    // The run opens on "Length"; the script expects "Options".
    EXPECT_THROW(launch(row(), mode, json::array({{{"dialog", "Options"}, {"do", "finish"}}})), host::ScriptError);
    EXPECT_TRUE(testutil::events("exception").empty()) << "a script error is not the run's failure";
    EXPECT_TRUE(testutil::events("event_loop").empty());
    EXPECT_EQ(host::markNames(), Lines{"Run"}) << "nothing is undone on the way out";
    expectReleased();
  }
}

// The finish: whatever ends the tool's writer, the host's exception or any
// other, is reported once, undone to the finish's own mark (the run's mark
// and what came before the finish stay), leaves the finish result false and
// the wizard on its step or in the "Error" dialog, and never leaves the
// finish.
TEST_F(WizardTransactionTest, AFailedFinishIsReportedOnceAndUndoneToItsOwnMark) {
  struct Case {
    const char* id;
    std::function<void()> fail;
    bool stepTakesIt;     // the tool's map sends the code to a step
    int reported;         // the code the report names
    const char* text;     // the report's text
    const char* dialog;   // the "Error" dialog's line, null when a step took it
  };
  const Case cases[] = {
      {"a host exception", [] { ERROR_raise(620003); }, false, 620003, "Rule parameter not found",
       "Rule parameter not found"},
      {"a host exception the map sends to its step", [] { ERROR_raise(620003); }, true, 620003,
       "Rule parameter not found", nullptr},
      {"a runtime error of the writer", [] { throw std::runtime_error("the writer broke"); }, false,
       ERROR_INTERNAL_CODE, "the writer broke", "Internal error"},
      {"out of memory", [] { throw std::bad_alloc(); }, false, ERROR_INTERNAL_CODE, std::bad_alloc().what(),
       "Internal error"},
  };
  const tessun::FinishPolicy policy = {"finish_test", "Finish", "test", true, true, true};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    int runMark = 0;
    ASSERT_EQ(UNDO_KZ_set_mark(0, "Run", &runMark), 0);
    writeInstance();  // the run's work before the finish
    const host::Model before = host::session().model;
    auto* app = Corvane::TESTWIZ_appFactory::object("Run", "Run");
    if (c.dialog) host::user().add({{"message", "Error"}, {"press", "OK"}});
    std::vector<int> stepCodes;
    auto write = [&](tessun::FinishWrite& run) {
      const char* names[] = {"Length"};
      const char* values[] = {"75"};
      ASSERT_EQ(ZR_RL_create_child_rule(part_, "root:", run.instance().c_str(), Corvane::kTestRuleClass, 1, names,
                                        values),
                0);
      c.fail();
    };
    auto errorStep = [&](int code) {
      stepCodes.push_back(code);
      return c.stepTakesIt;
    };
    EXPECT_NO_THROW(tessun::runFinish(app, policy, nullptr, write, errorStep));
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    EXPECT_FALSE(app->askFinishResult());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::markNames(), Lines{"Run"});
    auto reports = testutil::events("exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["exception"], c.reported);
    EXPECT_EQ(reports[0]["text"], c.text);
    EXPECT_EQ(reports[0]["file"], "finish_test");
    EXPECT_EQ(stepCodes, std::vector<int>{c.reported});
    auto shown = testutil::events("message");
    ASSERT_EQ(shown.size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
      ASSERT_EQ(shown[0]["lines"].size(), 1u);
      EXPECT_EQ(shown[0]["lines"][0], c.dialog);
    }
    OM_delete_object(app);
  }
}

// A tool that writes its instance more than once in a run says itself
// whether the finish rewrites: then the named instance is rewritten (with
// the expressions it owns) also in create mode; otherwise a new automatic
// name is taken whatever the mode.
TEST_F(WizardTransactionTest, ARewriteFinishRewritesTheNamedInstanceWhateverTheMode) {
  writeInstance();
  auto* app = Corvane::TESTWIZ_appFactory::object("Run", "Run");
  ASSERT_FALSE(app->isEdit());
  const tessun::FinishPolicy policy = {"finish_test", "Finish", "test", true, true, true};
  std::vector<std::string> written;
  auto write = [&](tessun::FinishWrite& run) {
    written.push_back(run.instance());
    const char* names[] = {"Length"};
    const char* values[] = {"90"};
    ASSERT_EQ(ZR_RL_create_child_rule(part_, "root:", run.instance().c_str(), Corvane::kTestRuleClass, 1, names,
                                      values),
              0);
  };
  tessun::runFinish(app, policy, true, "test1", write, nullptr);
  EXPECT_TRUE(app->askFinishResult());
  EXPECT_EQ(length(), "90");
  tessun::runFinish(app, policy, false, "test1", write, nullptr);
  EXPECT_EQ(written, (std::vector<std::string>{"test1", "test2"}));
  EXPECT_NE(host::findRule(part_, "test2"), nullptr);
  EXPECT_TRUE(host::markNames().empty());
  OM_delete_object(app);
}

namespace {

// A hand-off after a finished run: the other tool sees the object the run
// named, and the launch runs again in edit mode on it.
struct HandOffLog {
  std::vector<int> modes;     // the mode of every run, in order
  std::vector<tag_t> tools;   // the object the other tool ran on
  int failInTool = 0;  // 1 the tool raises, 2 it reports a failure and returns
} handOffLog;

void logInit(Corvane::ZR_WIZ_app* wizard, int mode, tag_t object) {
  handOffLog.modes.push_back(mode);
  init(wizard, mode, object);
}

const tessun::LaunchHooks::HandOff kFinishHandsOff = {
    MT_FINISH, [](Corvane::ZR_WIZ_app*, tag_t* object) { *object = 4242; },
    [](tag_t object) {
      handOffLog.tools.push_back(object);
      if (handOffLog.failInTool == 1) ERROR_raise(12345);
      return handOffLog.failInTool != 2;
    }};

}  // namespace

TEST_F(WizardTransactionTest, AHandOffRunsTheOtherToolAndTheWizardAgainInsideTheOneMark) {
  struct Case {
    const char* id;
    bool keepCreateMark;
    int failInTool;
    json answers;
    int result;
    std::vector<int> modes;
    std::vector<tag_t> tools;
    Lines marks;
    bool unchanged;  // the part is as before the launch
  };
  const json finishThenCancel = json::array({{{"dialog", "Length"}, {"set", {{"Length", 40}}}, {"do", "finish"}},
                                             {{"dialog", "Length"}, {"do", "cancel"}}});
  const json finishTwiceThenCancel =
      json::array({{{"dialog", "Length"}, {"set", {{"Length", 40}}}, {"do", "finish"}},
                   {{"dialog", "Length"}, {"set", {{"Length", 50}}}, {"do", "finish"}},
                   {{"dialog", "Length"}, {"do", "cancel"}}});
  const Case cases[] = {
      {"a cancel after the hand-off undoes every run's work", true, 0, finishThenCancel, MT_CANCEL, {0, 1},
       {4242}, {}, true},
      {"each finish hands off again", true, 0, finishTwiceThenCancel, MT_CANCEL, {0, 1, 1}, {4242, 4242}, {},
       true},
      {"a failure of the other tool is reported and undone, the result the hand-off's", true, 1,
       json::array({{{"dialog", "Length"}, {"set", {{"Length", 40}}}, {"do", "finish"}}}), MT_FINISH, {0}, {4242},
       {}, true},
      {"a failure the other tool reported itself ends the launch undone, not reported again", true, 2,
       json::array({{{"dialog", "Length"}, {"set", {{"Length", 40}}}, {"do", "finish"}}}), MT_FINISH, {0}, {4242},
       {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    handOffLog = HandOffLog();
    handOffLog.failInTool = c.failInTool;
    LaunchPolicy policy = row();
    policy.eventLoop = EventLoop::kNone;
    policy.keepFinishedCreateMark = c.keepCreateMark;
    tessun::LaunchHooks hooks = {build, logInit, nullptr, &running};
    hooks.handOff = &kFinishHandsOff;
    const host::Model before = host::session().model;
    host::user().addAll(c.answers);
    EXPECT_EQ(tessun::launchWizard(policy, hooks, 0, NULL_TAG), c.result);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(handOffLog.modes, c.modes);
    EXPECT_EQ(handOffLog.tools, c.tools);
    EXPECT_EQ(host::markNames(), c.marks);
    if (c.unchanged) {
      EXPECT_TRUE(host::session().model == before);
    }
    EXPECT_EQ(testutil::events("exception").size(), c.failInTool == 1 ? 1u : 0u);
    expectReleased();
  }
}

TEST_F(WizardTransactionTest, WithoutKeepingTheCreateMarkAFinishedCreateJoinsTheCallersWork) {
  LaunchPolicy policy = row();
  policy.eventLoop = EventLoop::kNone;
  policy.keepFinishedCreateMark = false;
  EXPECT_EQ(launch(policy, 0, finishWith(40)), MT_FINISH);
  EXPECT_EQ(length(), "40");
  EXPECT_TRUE(host::markNames().empty());
  expectReleased();
}

}  // namespace wizard_transaction_test
