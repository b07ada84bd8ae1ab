// Runs the test wizard in-process through the scripted user: what a create,
// a cancel and an edit leave in the part and in the undo marks, the length
// check that keeps the user on its step, and host errors undone to the mark.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "testwiz/testwiz.h"

namespace wizard_run_test {

using nlohmann::json;
using Params = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

// The one line the length step's warning shows. Every test that leaves the length at zero or below
// compares the message's lines with it, so a change to that text must be made here too.
const Lines kLengthWarning = {"Length must be greater than 0."};

// Builds one scripted answer: the dialog title the script expects next, the button it presses,
// and, when set is not null, item values it sets first under "set". With the default null the key
// is left out, and the dialog keeps the values it opened with.
json step(const char* dialog, const char* action, json set = nullptr) {
  json a = {{"dialog", dialog}, {"do", action}};
  if (!set.is_null()) a["set"] = set;
  return a;
}

// Builds a scripted answer to a message box with this title, pressing OK. In a script it follows
// the step action that raised the message, before the step is answered again.
json ok(const char* title) { return {{"message", title}, {"press", "OK"}}; }

// Fixture for in-process runs on a fresh millimetre part. The tabled tests call SetUp again for
// each case, so every case starts from its own reset session, empty transcript and new part.
class WizardRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("wizard", PART_UNITS_MM);
    // The rule engine is ready before the run, so that a snapshot taken now
    // is what an undone run must give back.
    KBL_init_part(part_);
  }
  // Only resets the session. Objects are not deleted here, so each test checks host::liveObjects()
  // itself to see that a run left nothing behind.
  void TearDown() override { host::resetSession(); }

  // Returns the named instance's parameters as name/value strings, in the instance's own order
  // (Length, Mirror, Side), because the tests compare whole lists. An instance that is not found
  // gives an empty list instead of a null dereference.
  Params params(const char* name) {
    const host::RuleInstance* r = host::findRule(part_, name);
    Params p;
    if (r)
      for (const host::RuleParam& q : r->params) p.push_back({q.name, q.value});
    return p;
  }

  // Titles of the step dialogs shown, in order.
  static Lines dialogs() {
    // Walks the whole transcript, so a step that opens again appears once for each opening. For
    // example, Welcome, Length, Length, Options is the result when a length check keeps the user
    // on its step.
    Lines titles;
    for (const json& e : host::session().transcript)
      if (e.contains("dialog")) titles.push_back(e["dialog"]);
    return titles;
  }

  // The message events shown.
  static std::vector<json> messages() {
    // Keeps only events that have a "message" key. Step dialogs and reported exceptions are left
    // out.
    std::vector<json> shown;
    for (const json& e : host::session().transcript)
      if (e.contains("message")) shown.push_back(e);
    return shown;
  }

  // The item values a dialog showed the last time it opened, by item name.
  static json shownValues(const char* title) {
    // A dialog that was never shown gives an empty object.
    json values = json::object();
    for (const json& e : host::session().transcript) {
      if (!e.contains("dialog") || e["dialog"] != title) continue;
      // Each later opening of the same title starts the values again, so only its last opening
      // counts. Items that lack a name or a value, such as labels and buttons, are skipped.
      values = json::object();
      for (const json& item : e["items"])
        if (item.contains("name") && item.contains("value")) values[item["name"].get<std::string>()] = item["value"];
    }
    return values;
  }

  // Queues the answers, then runs the create entry. The script must match the dialogs in order, or
  // the run throws host::ScriptError.
  static void play(const json& answers) {
    host::user().addAll(answers);
    TESTWIZ_ui_main();
  }

  // Queues the answers and runs the edit entry on the feature. The tests read the entry's return
  // value and fill status with three entries, of which they check status[0] and status[2].
  static int edit(tag_t feature, const json& answers, int status[3]) {
    host::user().addAll(answers);
    return TESTWIZ_edit_ui(feature, nullptr, status);
  }

  // A create run that finishes with these values.
  void create(double length, bool mirror, const char* side) {
    // Runs Welcome, Length and Options with these values, then Finish.
    play({step("Welcome", "next"), step("Length", "next", {{"Length", length}}),
          step("Options", "finish", {{"Mirror", mirror}, {"Side", side}})});
    // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
    // failure here.
    ASSERT_TRUE(host::user().done());
    ASSERT_NE(host::findRule(part_, "test1"), nullptr);
    // Clearing the transcript means dialogs(), messages() and shownValues() later see only the run
    // that follows the create.
    host::session().transcript = json::array();
  }

  // Callers run create first, so that instance "test1" exists when this looks it up.
  tag_t feature() { return host::findRule(part_, "test1")->feature; }

  tag_t part_ = NULL_TAG;
};

// A run's answers and the parameters it leaves in the instance.
struct RunCase {
  const char* id;
  json answers;
  // The strings the rule holds: numbers as written (12.25 stays 12.25), booleans as True or False,
  // and the side in quotes.
  Params expected;
};

// Each case runs on a fresh session, so the single "Test Wizard" mark it expects belongs to its
// own run. A finished create keeps its mark, writes no message and deletes the application object.
TEST_F(WizardRunTest, CreateAndFinishWritesTheInstanceAndKeepsTheMark) {
  using Case = RunCase;
  const Case cases[] = {
      {"defaults",
       {step("Welcome", "next"), step("Length", "next"), step("Options", "finish")},
       {{"Length", "100"}, {"Mirror", "False"}, {"Side", "\"Left\""}}},
      {"every value set",
       {step("Welcome", "next"), step("Length", "next", {{"Length", 120}}),
        step("Options", "finish", {{"Mirror", true}, {"Side", "Right"}})},
       {{"Length", "120"}, {"Mirror", "True"}, {"Side", "\"Right\""}}},
      {"a fraction, finished on the length step",
       {step("Welcome", "next"), step("Length", "finish", {{"Length", 12.25}})},
       {{"Length", "12.25"}, {"Mirror", "False"}, {"Side", "\"Left\""}}},
      {"back and forth",
       {step("Welcome", "next"), step("Length", "next", {{"Length", 7}}), step("Options", "back", {{"Mirror", true}}),
        step("Length", "next"), step("Options", "finish")},
       {{"Length", "7"}, {"Mirror", "True"}, {"Side", "\"Left\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    play(c.answers);
    EXPECT_TRUE(host::user().done());
    const host::RuleInstance* r = host::findRule(part_, "test1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ruleClass, "%test_rule");
    EXPECT_EQ(r->parent, "root:");
    EXPECT_EQ(params("test1"), c.expected);
    EXPECT_EQ(host::markNames(), Lines{"Test Wizard"});
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(host::liveObjects().empty()) << "the application is deleted";
  }
}

// Cancelling on any step gives back the whole model snapshot taken before the run and leaves no
// mark. Comparing whole models catches any object the run wrote on the way.
TEST_F(WizardRunTest, CancelInCreateModeLeavesThePartAsItWas) {
  const std::pair<const char*, json> cases[] = {
      {"on the welcome step", json::array({step("Welcome", "cancel")})},
      {"after a length", {step("Welcome", "next"), step("Length", "cancel", {{"Length", 50}})}},
      {"on the last step",
       {step("Welcome", "next"), step("Length", "next", {{"Length", 50}}),
        step("Options", "cancel", {{"Mirror", true}})}},
  };
  for (const auto& [id, answers] : cases) {
    SCOPED_TRACE(id);
    SetUp();
    const host::Model before = host::session().model;
    play(answers);
    EXPECT_TRUE(host::user().done());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_TRUE(host::liveObjects().empty());
  }
}

// After a finished create, a second run is cancelled. Only the second run's changes are undone,
// while the first instance and its mark stay.
TEST_F(WizardRunTest, CancelUndoesOnlyItsOwnRun) {
  create(120, true, "Right");
  const host::Model before = host::session().model;
  play({step("Welcome", "next"), step("Length", "cancel", {{"Length", 5}})});
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), Lines{"Test Wizard"}) << "the first run's mark stays";
}

// The edit opens its dialogs on the stored values: Length as the number 120.0, Mirror true and
// Side "Right" without quotes. Finishing without changes writes back the very same parameter
// strings.
TEST_F(WizardRunTest, EditReadsTheInstanceBackAndWritesItAgainUnchanged) {
  create(120, true, "Right");
  const Params written = params("test1");
  int status[3] = {0, 0, 0};
  int result = edit(feature(), {step("Welcome", "next"), step("Length", "next"), step("Options", "finish")}, status);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(result, MT_FINISH);
  EXPECT_EQ(status[0], 7);
  // In each edit here that opens dialogs, status[2] matches the value the call returns.
  EXPECT_EQ(status[2], MT_FINISH);
  EXPECT_EQ(shownValues("Length"), json({{"Length", 120.0}}));
  EXPECT_EQ(shownValues("Options"), json({{"Mirror", true}, {"Side", "Right"}}));
  EXPECT_EQ(params("test1"), written);
  EXPECT_EQ(host::markNames(), Lines{"Test Wizard"}) << "an edit deletes its own mark";
  EXPECT_TRUE(host::liveObjects().empty());
}

// A finished edit rewrites the one instance: Length becomes 80 while Mirror and Side keep their
// created values. The cancelled edit after it restores the model snapshot and adds no mark.
TEST_F(WizardRunTest, EditChangesTheInstanceOrCancelsWithoutATrace) {
  create(120, false, "Left");
  int status[3] = {0, 0, 0};
  edit(feature(), {step("Welcome", "next"), step("Length", "finish", {{"Length", 80}})}, status);
  EXPECT_EQ(status[2], MT_FINISH);
  EXPECT_EQ(params("test1"), (Params{{"Length", "80"}, {"Mirror", "False"}, {"Side", "\"Left\""}}));
  EXPECT_EQ(host::findPart(part_)->rules.size(), 1u) << "the instance is replaced, not added";

  const host::Model before = host::session().model;
  int result = edit(feature(), {step("Welcome", "next"), step("Length", "cancel", {{"Length", 3}})}, status);
  EXPECT_EQ(result, MT_CANCEL);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], MT_CANCEL);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), Lines{"Test Wizard"});
}

// A length of zero or less is refused, by Next and by Finish alike. The refusal shows one warning
// and opens the Length step again. The later answer of 30 passes, and 30 is what gets written.
TEST_F(WizardRunTest, AnInvalidLengthKeepsTheUserOnTheStep) {
  struct Case {
    const char* id;
    json length;
    const char* action;
  };
  const Case cases[] = {
      {"zero, next", 0, "next"},
      {"negative, next", -5, "next"},
      {"zero, finish", 0, "finish"},
      {"negative, finish", -0.5, "finish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // The ok() answer sits between the two Length answers, because the warning comes up before the
    // step reopens.
    play({step("Welcome", "next"), step("Length", c.action, {{"Length", c.length}}), ok("Input Validation"),
          step("Length", "next", {{"Length", 30}}), step("Options", "finish")});
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(dialogs(), (Lines{"Welcome", "Length", "Length", "Options"}));
    std::vector<json> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["message"], "Input Validation");
    EXPECT_EQ(shown[0]["kind"], "warning");
    EXPECT_EQ(shown[0]["lines"].get<Lines>(), kLengthWarning);
    EXPECT_EQ(params("test1")[0], (std::pair<std::string, std::string>{"Length", "30"}));
  }
}

TEST_F(WizardRunTest, FinishTakesTheUserToAStepLeftInvalid) {
  // The length is left invalid through Back; Finish on the first step takes
  // the user to the length step with its own message, and nothing is
  // written until it is mended.
  play({step("Welcome", "next"), step("Length", "back", {{"Length", 0}}), step("Welcome", "finish"),
        ok("Input Validation"), step("Length", "finish", {{"Length", 9}})});
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(dialogs(), (Lines{"Welcome", "Length", "Welcome", "Length"}));
  std::vector<json> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"].get<Lines>(), kLengthWarning);
  // Only the mended value reaches the instance. The 0 left through Back is never written.
  EXPECT_EQ(params("test1")[0], (std::pair<std::string, std::string>{"Length", "9"}));
}

TEST_F(WizardRunTest, FinishInACreateWritesAChangeLeftWithBack) {
  // The options set and left with Back, Finish on the length step: every
  // step passes its check and the finish writes what each holds.
  play({step("Welcome", "next"), step("Length", "next", {{"Length", 40}}),
        step("Options", "back", {{"Mirror", true}, {"Side", "Right"}}), step("Length", "finish")});
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(messages().empty());
  // The Options values were set and then left with Back, and they are written even though Options
  // was not shown again before Finish.
  EXPECT_EQ(params("test1"), (Params{{"Length", "40"}, {"Mirror", "True"}, {"Side", "\"Right\""}}));
}

// Each case first creates with Length 120, Mirror False and Side Left. Finish on Welcome writes
// the length left through Back. Finish on Options writes the new side and keeps the created length
// of 120.
TEST_F(WizardRunTest, FinishInAnEditWritesTheChangeFromAnyStep) {
  using Case = RunCase;
  const Case cases[] = {
      {"a length left through Back, Finish on the first step",
       {step("Welcome", "next"), step("Length", "back", {{"Length", 50}}), step("Welcome", "finish")},
       {{"Length", "50"}, {"Mirror", "False"}, {"Side", "\"Left\""}}},
      {"an option, Finish on its step",
       {step("Welcome", "next"), step("Length", "next"), step("Options", "finish", {{"Side", "Right"}})},
       {{"Length", "120"}, {"Mirror", "False"}, {"Side", "\"Right\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    create(120, false, "Left");
    int status[3] = {0, 0, 0};
    EXPECT_EQ(edit(feature(), c.answers, status), MT_FINISH);
    EXPECT_TRUE(host::user().done());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(params("test1"), c.expected);
  }
}

TEST_F(WizardRunTest, FinishInAnEditNeverWritesAValueAStepRefuses) {
  // The edit's finish handler writes whatever the steps hold: the loop
  // keeps the user on the refusing step, or takes them to it, with the
  // step's own message, and the cancelled run writes nothing.
  struct Case {
    const char* id;
    json answers;
    Lines shown;
    Lines dialogs;
  };
  const Case cases[] = {
      {"on the refusing step",
       {step("Welcome", "next"), step("Length", "finish", {{"Length", 0}}), ok("Input Validation"),
        step("Length", "cancel")},
       kLengthWarning,
       {"Welcome", "Length", "Length"}},
      {"on another step after Back",
       {step("Welcome", "next"), step("Length", "back", {{"Length", -3}}), step("Welcome", "finish"),
        ok("Input Validation"), step("Length", "cancel")},
       kLengthWarning,
       {"Welcome", "Length", "Welcome", "Length"}},
      {"on a later step after Back twice",
       {step("Welcome", "next"), step("Length", "next"), step("Options", "back", {{"Side", "Left"}}),
        step("Length", "back", {{"Length", -3}}), step("Welcome", "next"), step("Length", "back"),
        step("Welcome", "finish"), ok("Input Validation"), step("Length", "cancel")},
       kLengthWarning,
       {"Welcome", "Length", "Options", "Length", "Welcome", "Length", "Welcome", "Length"}},
  };
  // The third case opens eight step dialogs, but only one message, which is raised when Finish on
  // Welcome meets the length of -3 left through Back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    create(120, true, "Right");
    const Params written = params("test1");
    int status[3] = {0, 0, 0};
    EXPECT_EQ(edit(feature(), c.answers, status), MT_CANCEL);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(dialogs(), c.dialogs);
    std::vector<json> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["lines"].get<Lines>(), c.shown);
    // Compared with the parameters from create, so the cancelled edit leaves Length 120, Mirror
    // True and Side Right as they were.
    EXPECT_EQ(params("test1"), written);
  }
}

// A fault in ZR_RL_create_child_rule, whether thrown or returned, leaves the model as before. With
// an ordinary code the mark goes as well. With ERROR_NO_UNDO_CODE the "Test Wizard" mark stays. In
// every case the last transcript event reports the fault's code from file "testwiz".
TEST_F(WizardRunTest, AHostErrorInACreateRunIsReportedAndUndone) {
  struct Case {
    const char* id;
    host::Fault fault;
    bool undone;
  };
  const Case cases[] = {
      {"thrown by the rule engine", {"ZR_RL_create_child_rule", 12345, 1, 1, "throw"}, true},
      {"returned by the rule engine", {"ZR_RL_create_child_rule", 4711, 1, 1, "auto"}, true},
      {"already reported", {"ZR_RL_create_child_rule", ERROR_NO_UNDO_CODE, 1, 1, "throw"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const host::Model before = host::session().model;
    host::armFault(c.fault);
    play({step("Welcome", "next"), step("Length", "next", {{"Length", 40}}), step("Options", "finish")});
    EXPECT_TRUE(host::user().done());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::markNames(), c.undone ? Lines{} : Lines{"Test Wizard"});
    EXPECT_TRUE(host::liveObjects().empty());
    const json& last = host::session().transcript.back();
    ASSERT_TRUE(last.contains("exception"));
    EXPECT_EQ(last["exception"], c.fault.code);
    EXPECT_EQ(last["file"], "testwiz");
  }
}

// With code 12345 the rewrite is undone: the length is back at 120 and the create's mark is the
// only one left. With ERROR_NO_UNDO_CODE the length stays at 80 and the edit's mark remains, so
// there are two marks. Both cases return 0 and leave status[2] at 0.
TEST_F(WizardRunTest, AHostErrorInAnEditRunIsUndoneUnlessAlreadyReported) {
  // The edit's closing call fails after the instance was rewritten.
  const std::pair<int, bool> cases[] = {{12345, true}, {ERROR_NO_UNDO_CODE, false}};
  for (const auto& [code, undone] : cases) {
    SCOPED_TRACE(code);
    SetUp();
    create(120, false, "Left");
    host::armFault({"UNDO_KZ_delete_to_mark", code, 1, 1, "throw"});
    int status[3] = {0, 0, 0};
    int result = edit(feature(), {step("Welcome", "next"), step("Length", "finish", {{"Length", 80}})}, status);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], 0);
    EXPECT_EQ(params("test1")[0].second, undone ? "120" : "80");
    EXPECT_EQ(host::markNames(), undone ? Lines{"Test Wizard"} : (Lines{"Test Wizard", "Test Wizard"}));
    EXPECT_TRUE(host::liveObjects().empty());
  }
}

// Tag 9999 is not the feature of any instance here. The edit returns 0, changes nothing, adds no
// mark and reports 620002 with the text "Rule instance not found".
TEST_F(WizardRunTest, EditingAnObjectThatIsNoInstanceReportsIt) {
  create(120, false, "Left");
  const host::Model before = host::session().model;
  int status[3] = {0, 0, 0};
  EXPECT_EQ(TESTWIZ_edit_ui(9999, nullptr, status), 0);
  EXPECT_EQ(status[2], 0);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), Lines{"Test Wizard"});
  const json& last = host::session().transcript.back();
  EXPECT_EQ(last["exception"], 620002);
  EXPECT_EQ(last["text"], "Rule instance not found");
}

TEST_F(WizardRunTest, AFailedKnowledgeLinkLookupIsReportedAndTheEditDoesNotRun) {
  // The edit entry's lookup fails the way its interface says, with a code:
  // the failure is reported and no dialog opens on an instance not found.
  create(120, false, "Left");
  const host::Model before = host::session().model;
  // The lookup returns 4711. status[0] is still 7 even though no dialog opens, and the model and
  // marks are as they were before.
  host::armFault({"KLINK_ask_klink_of_object", 4711, 1, 1, "return"});
  int status[3] = {0, 0, 0};
  EXPECT_EQ(TESTWIZ_edit_ui(feature(), nullptr, status), 0);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], 0);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), Lines{"Test Wizard"});
  ASSERT_FALSE(host::session().transcript.empty());
  const json& last = host::session().transcript.back();
  EXPECT_EQ(last["exception"], 4711);
  EXPECT_EQ(last["file"], "testwiz");
}

TEST_F(WizardRunTest, AScriptMismatchLeavesNoObjectBehind) {
  // The ScriptError escapes TESTWIZ_ui_main, and the empty live-object list afterwards shows that
  // the application was still deleted on the way out.
  host::user().add(step("Length", "next"));  // the run opens on "Welcome"
  EXPECT_THROW(TESTWIZ_ui_main(), host::ScriptError);
  EXPECT_TRUE(host::liveObjects().empty());
}

}  // namespace wizard_run_test
