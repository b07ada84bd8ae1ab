// The keys each kind of answer takes: a session's answer with a key its
// kind does not take is refused when the session is read, naming the key and
// the keys the kind takes; what the plug-in shows narrows the kind (a plain
// message, a file box), and an answer it does not fit cannot be played.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"

namespace answer_keys_test {

using json = nlohmann::ordered_json;
using Keys = std::vector<std::string>;

// Each kind maps to its keys in the order compared here. A block dialog takes a subset of a
// dialog's keys, and a user-controlled message adds switch_off to a message's.
TEST(AnswerKeys, EachKindTakesItsOwnKeys) {
  struct Case {
    const char* kind;
    Keys keys;
  };
  const Case cases[] = {
      {"dialog",
       {"dialog", "group", "expect", "next_available", "finish_available", "set", "enter", "focus", "pick",
        "gesture", "deselect", "select", "navigator", "do"}},
      {"block dialog", {"dialog", "expect", "set", "do"}},
      {"message", {"message", "press"}},
      {"user-controlled message", {"message", "press", "switch_off"}},
      {"point", {"point"}},
      {"select", {"select"}},
      {"file box", {"file"}},
      {"new part dialog", {"file", "units"}},
      {"plane", {"plane"}},
      {"pdm", {"pdm"}},
      {"spreadsheet", {"spreadsheet", "actions"}},
      {"spreadsheet action", {"set", "press", "expect"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(host::answerKeys(c.kind), c.keys);
  }
  // A kind with no entry throws rather than giving an empty list.
  EXPECT_THROW(host::answerKeys("window"), std::invalid_argument);
}

TEST(AnswerKeys, AnAnswerWithAKeyItsKindDoesNotTakeIsRefusedWhenRead) {
  struct Case {
    const char* id;
    json answer;
    std::string problem;  // "" when the answer is taken
  };
  // In the expected texts, the taken keys are listed closest to the refused key first. "did you
  // mean" is added only for a near miss such as slect, pres or unit, never for gave_up or do.
  // Actions are numbered from 1, and an action with two keys gets a message about its shape rather
  // than about a key.
  const Case cases[] = {
      {"a step dialog's keys", {{"dialog", "Eye Point"}, {"pick", "EYE"}, {"select", {"HOOD"}}, {"do", "next"}}, ""},
      {"a misspelt key, the closest first",
       {{"dialog", "Eye Point"}, {"slect", {"HOOD"}}},
       "a dialog answer takes no key \"slect\" (did you mean \"select\"?); it takes \"select\", \"set\", \"expect\", "
       "\"deselect\", \"pick\", \"group\", \"enter\", \"focus\", \"do\", \"dialog\", \"gesture\", "
       "\"navigator\", \"next_available\" and \"finish_available\""},
      {"the sweep's own mark", {{"dialog", "Eye Point"}, {"do", "cancel"}, {"gave_up", true}},
       "a dialog answer takes no key \"gave_up\"; it takes \"group\", \"expect\", \"set\", \"enter\", \"focus\", "
       "\"gesture\", \"select\", \"dialog\", \"pick\", \"deselect\", \"navigator\", \"do\", \"next_available\" "
       "and \"finish_available\""},
      {"a message's button misspelt", {{"message", "Note"}, {"pres", "OK"}},
       "a message answer takes no key \"pres\" (did you mean \"press\"?); it takes \"press\", \"message\" and "
       "\"switch_off\""},
      {"a message takes no dialog action", {{"message", "Note"}, {"do", "ok"}},
       "a message answer takes no key \"do\"; it takes \"press\", \"message\" and \"switch_off\""},
      {"a point takes only its position", {{"point", {1, 2, 3}}, {"select", "P1"}},
       "a point answer takes no key \"select\"; it takes \"point\""},
      {"a file answer's units misspelt", {{"file", "study.prt"}, {"unit", "mm"}},
       "a file answer takes no key \"unit\" (did you mean \"units\"?); it takes \"units\" and \"file\""},
      {"a plane's origin belongs in its value", {{"plane", "cancel"}, {"origin", {0, 0, 0}}},
       "a plane answer takes no key \"origin\"; it takes \"plane\""},
      {"a pdm answer", {{"pdm", "ITEM/A"}, {"press", "OK"}}, "a pdm answer takes no key \"press\"; it takes \"pdm\""},
      {"a spreadsheet's actions misspelt", {{"spreadsheet", "Offsets"}, {"action", json::array()}},
       "a spreadsheet answer takes no key \"action\" (did you mean \"actions\"?); it takes \"actions\" and "
       "\"spreadsheet\""},
      {"an action's key", {{"spreadsheet", "Offsets"}, {"actions", {{{"type", {{"R1C1", 2}}}}}}},
       "action 1 takes no key \"type\"; it takes \"set\", \"expect\" and \"press\""},
      {"an action of two keys",
       {{"spreadsheet", "Offsets"}, {"actions", {{{"set", {{"R1C1", 2}}}}, {{"press", "Save"}, {"expect", json::object()}}}}},
       "action 2 must be one of {\"set\": ...}, {\"press\": LABEL} or {\"expect\": ...}"},
      {"the actions of a spreadsheet", {{"spreadsheet", "Offsets"}, {"actions", {{{"press", "Save"}}}}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // An empty string means the answer is taken; otherwise the whole message must match word for
    // word.
    EXPECT_EQ(host::answerProblem(c.answer), c.problem);
  }
}

class ShownAnswers : public ::testing::Test {
 protected:
  // Each test starts from a reset session with one new part in millimetres.
  void SetUp() override {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
  }
  void TearDown() override { host::resetSession(); }
  // What the scripted user refuses to play, "" when it plays.
  template <typename F>
  static std::string refusal(const json& answer, F show) {
    // Clears any answers left from an earlier case and queues only this one, so show() plays
    // exactly it.
    host::user().clear();
    host::user().add(answer);
    try {
      show();
    } catch (const host::UnplayableAnswer& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ShownAnswers, WhatThePluginShowsNarrowsTheKind) {
  const char* lines[] = {"Saved."};
  // lines is captured by reference; it outlives every call of the lambda, since each call runs
  // within this test.
  auto plainMessage = [&] { (void)mtInformationDialog("Note", lines, 1); };
  auto userControlled = [] { (void)mtUserControlledMessage("KeyA", "Note", "Saved."); };
  auto fileBox = [] {
    char* file = nullptr;
    int response = 0;
    EXPECT_EQ(UI_create_filebox("File", "Size File", "*.def", "", &file, &response), 0);
    SM_free(file);
  };
  auto newPartDialog = [] {
    char* name = nullptr;
    int units = 1, response = 0;
    // The dialog is opened with units 1, and the answer's "in" turns that into 2.
    EXPECT_EQ(UI_PART_display_create_dialog("New Part", 11, &units, &name, &response), 0);
    EXPECT_EQ(units, 2);
    SM_free(name);
  };
  struct Case {
    const char* id;
    json answer;
    std::function<void()> show;
    std::string refusal;
  };
  // answerProblem takes each of these answers on its own, since message, press and switch_off are
  // message keys and file and units are new-part keys. What the plug-in calls narrows the kind,
  // though: a plain message refuses switch_off, a file box refuses units, and the refusal names
  // the dialog that was shown.
  const Case cases[] = {
      {"a plain message has no box to tick", {{"message", "Note"}, {"press", "OK"}, {"switch_off", true}},
       plainMessage,
       "message \"Note\" is a message: its answer takes no key \"switch_off\"; it takes \"message\" and \"press\""},
      {"a user-controlled message has one", {{"message", "Note"}, {"press", "OK"}, {"switch_off", true}},
       userControlled, ""},
      {"a file box asks no units", {{"file", "tall.def"}, {"units", "in"}}, fileBox,
       "file box \"Size File\" is a file box: its answer takes no key \"units\"; it takes \"file\""},
      {"a new part's dialog does", {{"file", "study.prt"}, {"units", "in"}}, newPartDialog, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(refusal(c.answer, c.show), c.refusal);
  }
}

TEST_F(ShownAnswers, TheSweepsOwnAnswersPass) {
  // The sweep's user gives up on a file box it did not expect: its made-up
  // answer is no script's and is not checked.
  host::user().sweep = true;
  char* file = nullptr;
  int response = 0;
  // With no scripted answer, the sweep gives up on the file box; the call still returns 0 and
  // leaves file null.
  EXPECT_EQ(UI_create_filebox("File", "Size File", "*.def", "", &file, &response), 0);
  EXPECT_EQ(file, nullptr);
  // The transcript records the made-up answer with gave_up true, a key that answerProblem refuses
  // for a dialog, yet playing it raised nothing.
  EXPECT_EQ(host::session().transcript.back()["answer"]["gave_up"], true);
}

}  // namespace answer_keys_test
