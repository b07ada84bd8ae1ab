// The scripted user: answers matched in order, items set by the names the
// transcript shows, and clear failures naming what was shown and expected.
#include <gtest/gtest.h>

#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"
#include "host/point.h"

namespace ui_test {

using json = nlohmann::ordered_json;

// Each test gets a dialog titled "Values" with six items. Two labels come first, and only the
// second of them names what follows. Then come a menu with no label of its own, two reals that
// share one label, and a toggle the user cannot change. Together they cover every way the scripted
// user names items.
class ScriptedUser : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first keeps one test's state out of the next: queued answers, the transcript and
    // switched-off message keys all belong to the session.
    host::resetSession();
    items[0].kind = MT_LABEL;
    items[0].label = "Intro";
    // As an intro label it gets an empty name, so no answer can reach it by label.
    items[0].intro = true;
    items[1].kind = MT_LABEL;
    // This label is not an item to set. Its text names the unlabeled menu after it, which answers
    // to "Side", while the label itself shows with an empty name.
    items[1].label = "Side";
    items[2].kind = MT_OPTION_MENU;
    // Choices are stored by index: "Left" is 0 and "Right" is 1, the value that ivalue holds after
    // a set.
    items[2].choices = {"Left", "Right"};
    items[3].kind = MT_REAL;
    items[3].label = "Length";
    items[4].kind = MT_REAL;
    // The repeated label is told apart by number: the second "Length" answers to "Length#2".
    items[4].label = "Length";
    items[5].kind = MT_TOGGLE;
    items[5].label = "Mirror";
    // Setting "Mirror" is refused with "is not sensitive" rather than silently ignored.
    items[5].sensitive = false;
    dialog.title = "Values";
    dialog.items = items;
    dialog.count = 6;
  }
  // Queues one answer, runs the fixture dialog, and returns the ScriptError text. It returns an
  // empty string if the run ends without one, so a case that should fail but passes shows up as a
  // mismatch against "". Callers clear the user between cases.
  std::string failure(const json& answer) {
    host::user().add(answer);
    try {
      mtRunDialog(&dialog);
    } catch (const host::ScriptError& e) {
      return e.what();
    }
    return "";
  }
  MT_item_s items[6];
  MT_dialog_s dialog;
};

TEST_F(ScriptedUser, ItemsAnswerToLabelHeadingNumberAndPosition) {
  EXPECT_EQ(host::itemNames(items, 6), std::vector<std::string>({"", "", "Side", "Length", "Length#2", "Mirror"}));
  // The set keys are applied in the order written. So "Side" becomes Right, and then "@1" sets the
  // same menu to Left. The text "7" is read as a number for the second Length.
  host::user().add({{"dialog", "Values"},
                    {"set", {{"Side", "Right"}, {"Length", 5.5}, {"Length#2", "7"}, {"@1", "Left"}}},
                    {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  EXPECT_EQ(items[2].ivalue, 0);  // set last, by position
  EXPECT_EQ(items[3].dvalue, 5.5);
  EXPECT_EQ(items[4].dvalue, 7.0);
  // The last transcript entry is the showing of the dialog, with each item under the name that
  // answers reach it by.
  const json& shown = host::session().transcript.back();
  EXPECT_EQ(shown["dialog"], "Values");
  EXPECT_EQ(shown["items"][2]["name"], "Side");
}

// An integer field takes a whole number within an int, as a number or as
// the text a user types; a fraction or an exponent beyond the range is no
// value, never cut down to its leading digits.
TEST_F(ScriptedUser, NumericFieldsTakeOnlyWhatAUserCanType) {
  // This dialog is built separately so that the cases below leave the fixture's dialog alone.
  MT_item_s field[2];
  field[0].kind = MT_INTEGER;
  field[0].label = "Rows";
  field[1].kind = MT_REAL;
  field[1].label = "Length";
  MT_dialog_s counts;
  counts.title = "Counts";
  counts.items = field;
  counts.count = 2;
  // Each row holds what is typed into Rows and Length, whether the dialog finishes, and the values
  // expected if it does. For example, " 12 " is trimmed to 12 and "-3e2" becomes -300.0.
  // 2147483648.0 is one past the largest int, so it is refused, and true is no number at all.
  const struct {
    json rows, length;
    bool taken;
    int ivalue;
    double dvalue;
  } cases[] = {
      {7, 2.5, true, 7, 2.5},           {" 12 ", "-3e2", true, 12, -300.0}, {"2.5", 1, false, 0, 0},
      {"1e308", 1, false, 0, 0},        {2147483648.0, 1, false, 0, 0},   {"many", 1, false, 0, 0},
      {true, 1, false, 0, 0},           {3, "nan", false, 0, 0},         {3, "-inf", false, 0, 0},
  };
  for (const auto& c : cases) {
    // Both inputs are dumped as JSON into the trace so a failing row can be told apart.
    SCOPED_TRACE(c.rows.dump() + " " + c.length.dump());
    // Clearing drops any answer a refused previous row left queued, so each row is matched against
    // its own answer.
    host::user().clear();
    host::user().add({{"dialog", "Counts"}, {"set", {{"Rows", c.rows}, {"Length", c.length}}}, {"do", "ok"}});
    try {
      // A refused row throws before these checks. A row that finishes but was meant to be refused
      // fails on EXPECT_TRUE(c.taken).
      EXPECT_EQ(mtRunDialog(&counts), MT_FINISH);
      EXPECT_TRUE(c.taken);
      EXPECT_EQ(field[0].ivalue, c.ivalue);
      EXPECT_EQ(field[1].dvalue, c.dvalue);
    } catch (const host::ScriptError& e) {
      EXPECT_FALSE(c.taken) << e.what();
    }
  }
  // Leaves no answer queued behind the last row.
  host::user().clear();
}

TEST_F(ScriptedUser, MismatchesNameWhatWasShownAndWhatWasExpected) {
  // Each case carries a label for the trace, the answer given, and the exact message the run must
  // fail with.
  struct Case {
    const char* id;
    json answer;
    const char* message;
  } cases[] = {
      {"other dialog", {{"dialog", "Welcome"}, {"do", "next"}},
       "unexpected dialog \"Values\": the script expected dialog \"Welcome\""},
      {"no such item", {{"dialog", "Values"}, {"set", {{"Width", 1}}}},
       "dialog \"Values\": no item named \"Width\""},
      {"no such choice", {{"dialog", "Values"}, {"set", {{"Side", "Up"}}}},
       "dialog \"Values\": \"Side\" has no choice \"Up\""},
      {"insensitive item", {{"dialog", "Values"}, {"set", {{"Mirror", true}}}},
       "dialog \"Values\": item \"Mirror\" is not sensitive"},
      {"no such button", {{"dialog", "Values"}, {"do", "press:Apply"}}, "dialog \"Values\": no button \"Apply\""},
      // A real field takes what a user can type into it: a finite number.
      {"a number beyond a double", {{"dialog", "Values"}, {"set", {{"Length", "1e999"}}}},
       "dialog \"Values\": real \"Length\" takes a finite number"},
      {"text in a real field", {{"dialog", "Values"}, {"set", {{"Length", "300mm"}}}},
       "dialog \"Values\": real \"Length\" takes a finite number"},
      {"no number at all", {{"dialog", "Values"}, {"set", {{"Length", ""}}}},
       "dialog \"Values\": real \"Length\" takes a finite number"},
      {"a list in a real field", {{"dialog", "Values"}, {"set", {{"Length", {1, 2}}}}},
       "dialog \"Values\": real \"Length\" takes a finite number"},
      {"no such action", {{"dialog", "Values"}, {"do", "apply"}},
       "dialog \"Values\": unknown action \"apply\" (an answer does next, back, finish, ok, cancel or press:LABEL)"},
      {"a title in another case", {{"dialog", "values"}, {"do", "next"}},
       "unexpected dialog \"Values\": the script expected dialog \"values\" (did you mean \"Values\"? titles "
       "match in case too)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::user().clear();
    // Clearing before each case makes sure the failure comes from this answer and not from one
    // left over.
    EXPECT_EQ(failure(c.answer), c.message);
  }
  host::user().clear();
  // With nothing queued, showing the dialog fails naming it. FAIL() catches a run that returns
  // instead of throwing.
  try {
    mtRunDialog(&dialog);
    FAIL();
  } catch (const host::ScriptError& e) {
    EXPECT_STREQ(e.what(), "unexpected dialog \"Values\": no answer left");
  }
}

TEST_F(ScriptedUser, ADialogAnswerThatNamesAGroupMatchesOnlyThatGroupsStep) {
  struct Case {
    const char* id;
    json answer;
    const char* title;
    const char* group;  // the shown step's group; "" a dialog outside a wizard
    const char* message;  // "" matched
  } cases[] = {
      {"label alone, any group", {{"dialog", "WelcomeStep"}}, "WelcomeStep", "SgRP", ""},
      {"label and group", {{"group", "SgRP"}, {"dialog", "WelcomeStep"}}, "WelcomeStep", "SgRP", ""},
      {"another group", {{"group", "Accelerator Shoe"}, {"dialog", "WelcomeStep"}}, "WelcomeStep", "SgRP",
       "unexpected dialog \"WelcomeStep\" (group \"SgRP\"): the script expected dialog \"WelcomeStep\" (group "
       "\"Accelerator Shoe\")"},
      {"the group's label as the dialog's", {{"group", "SgRP"}, {"dialog", "SgRP"}}, "WelcomeStep", "SgRP",
       "unexpected dialog \"WelcomeStep\" (group \"SgRP\"): the script expected dialog \"SgRP\" (group "
       "\"SgRP\")"},
      {"a group for a plain dialog", {{"group", "SgRP"}, {"dialog", "Export"}}, "Export", "",
       "unexpected dialog \"Export\": the script expected dialog \"Export\" (group \"SgRP\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::user().clear();
    host::user().add(c.answer);
    try {
      // take matches the queued answer against the shown kind, title and group. An answer without
      // a group matches any group, and one with a group must match the shown group exactly, empty
      // for a plain dialog. A matched answer is used up.
      host::user().take("dialog", c.title, c.group);
      // Reached only on a match, so it fails any case that expected a mismatch message.
      EXPECT_STREQ("", c.message);
      EXPECT_TRUE(host::user().done());
    } catch (const host::ScriptError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(ScriptedUser, MessagesArePressedByButtonLabel) {
  const char* lines[] = {"Length", "The entered value is outside the allowed range."};
  const char* buttons[] = {"Yes", "No"};
  host::user().add({{"message", "Question"}, {"press", "No"}});
  // Buttons count from 0, so pressing "No" returns 1. The last argument is the default button
  // index, which lenient and sweep modes fall back on.
  EXPECT_EQ(mtQuestionDialog("Question", lines, 2, buttons, 2, 0), 1);
  host::user().add({{"message", "Question"}, {"press", "Maybe"}});
  // A label that is not among the buttons stops the script.
  EXPECT_THROW(mtQuestionDialog("Question", lines, 2, buttons, 2, 0), host::ScriptError);
  // The showing is recorded before the press is checked, so even after the throw the transcript
  // holds the lines as given.
  const json& shown = host::session().transcript.back();
  EXPECT_EQ(shown["lines"], json({"Length", "The entered value is outside the allowed range."}));
}

TEST_F(ScriptedUser, AUserControlledMessageStaysOffOnceSwitchedOffForItsKey) {
  // Shown with its key until the answer switches it off.
  host::user().add({{"message", "Note"}, {"press", "OK"}});
  // Shown and answered returns 0.
  EXPECT_EQ(mtUserControlledMessage("KeyA", "Note", "first\nsecond"), 0);
  json shown = host::session().transcript.back();
  EXPECT_EQ(shown["kind"], "user controlled");
  EXPECT_EQ(shown["key"], "KeyA");
  // The text goes in as one line, line feed included, not split into lines.
  EXPECT_EQ(shown["lines"], json({"first\nsecond"}));
  EXPECT_EQ(shown["buttons"], json({"OK"}));
  // The switch is part of the answer and takes effect after this showing, which still returns 0.
  host::user().add({{"message", "Note"}, {"press", "OK"}, {"switch_off", true}});
  EXPECT_EQ(mtUserControlledMessage("KeyA", "Note", "again"), 0);
  EXPECT_EQ(host::session().transcript.back()["switch_off"], true);
  // Off now for that key only, without asking the user.
  EXPECT_EQ(mtUserControlledMessage("KeyA", "Note", "third"), 1);
  // The skipped showing is still recorded, naming the key that kept it off.
  EXPECT_EQ(host::session().transcript.back()["message_switched_off"], "KeyA");
  host::user().add({{"message", "Note"}, {"press", "OK"}});
  // A different key is unaffected. done() then proves that the switched-off call took no answer
  // from the script.
  EXPECT_EQ(mtUserControlledMessage("KeyB", "Note", "other"), 0);
  EXPECT_TRUE(host::user().done());
  // A new session shows it again.
  host::resetSession();
  host::user().add({{"message", "Note"}, {"press", "OK"}});
  EXPECT_EQ(mtUserControlledMessage("KeyA", "Note", "fresh"), 0);
  // The switch is a truth value.
  EXPECT_FALSE(host::answerProblem({{"message", "Note"}, {"switch_off", "yes"}}).empty());
  EXPECT_TRUE(host::answerProblem({{"message", "Note"}, {"switch_off", false}}).empty());
}

TEST_F(ScriptedUser, AUserControlledQuestionAnswersItsButtonUntilSwitchedOff) {
  // Labels keep their ampersands, and answers name buttons exactly as written, "&No" included.
  const char* buttons[] = {"&Yes", "&No"};
  host::user().add({{"message", "Surface"}, {"press", "&No"}});
  // The pressed button's index is returned, 1 for "&No", and the transcript records the label
  // pressed.
  EXPECT_EQ(mtUserControlledQuestion("KeyQ", "Surface", "Go on?", buttons, 2, 0), 1);
  const json shown = host::session().transcript.back();
  EXPECT_EQ(shown["kind"], "user controlled");
  EXPECT_EQ(shown["key"], "KeyQ");
  EXPECT_EQ(shown["buttons"], json({"&Yes", "&No"}));
  EXPECT_EQ(shown["press"], "&No");
  host::user().add({{"message", "Surface"}, {"press", "&Yes"}, {"switch_off", true}});
  // Pressing "&Yes" returns 0 and turns KeyQ off for the rest of the session.
  EXPECT_EQ(mtUserControlledQuestion("KeyQ", "Surface", "Go on?", buttons, 2, 0), 0);
  // Switched off, it answers its default button without asking.
  EXPECT_EQ(mtUserControlledQuestion("KeyQ", "Surface", "Go on?", buttons, 2, 1), 1);
  // Both answers were used and none was taken for the switched-off call.
  EXPECT_EQ(host::session().transcript.back()["message_switched_off"], "KeyQ");
  EXPECT_TRUE(host::user().done());
}

TEST_F(ScriptedUser, LenientModeAnswersUnexpectedMessagesWithTheirDefault) {
  host::user().lenient = true;
  const char* lines[] = {"x"};
  const char* buttons[] = {"Yes", "No"};
  // With no answer queued, the default index 1 comes back and the entry is marked lenient.
  EXPECT_EQ(mtQuestionDialog("Question", lines, 1, buttons, 2, 1), 1);
  EXPECT_EQ(host::session().transcript.back()["lenient"], true);
  EXPECT_THROW(mtRunDialog(&dialog), host::ScriptError);  // dialogs stay strict
}

TEST_F(ScriptedUser, SweepModeGivesUpOnWhatTheScriptDidNotExpect) {
  host::user().sweep = true;
  const char* lines[] = {"x"};
  const char* buttons[] = {"Yes", "No"};
  // An unexpected message gets its default button, marked as given up.
  host::user().add({{"dialog", "Values"}, {"do", "ok"}});
  EXPECT_EQ(mtQuestionDialog("Question", lines, 1, buttons, 2, 1), 1);
  EXPECT_EQ(host::session().transcript.back()["gave_up"], true);
  // A matching answer is taken as written.
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  // With the script run out, or another dialog expected, a dialog is cancelled.
  EXPECT_EQ(mtRunDialog(&dialog), MT_CANCEL);
  EXPECT_EQ(host::session().transcript.back()["answer"]["gave_up"], true);
  host::user().add({{"dialog", "Other"}, {"do", "next"}});
  // A queued answer for another dialog does not match, so this dialog is cancelled and that answer
  // is kept.
  EXPECT_EQ(mtRunDialog(&dialog), MT_CANCEL);
  EXPECT_FALSE(host::user().done()) << "the answer for another dialog stays";
  // Points and file boxes are cancelled.
  EXPECT_EQ(host::user().take("point", "Pick")["point"], "cancel");
  EXPECT_EQ(host::user().take("select", "Pick")["point"], "cancel");
  EXPECT_EQ(host::user().take("file", "Open")["file"], "cancel");
}

TEST_F(ScriptedUser, AnAnswerChecksWhatTheDialogShowsBeforeItActs) {
  // Set before showing so that the expected 2.5 matches. "Side" shows Left because its ivalue is
  // 0.
  items[3].dvalue = 2.5;
  host::user().add({{"dialog", "Values"}, {"expect", {{"Length", 2.5}, {"Side", "Left"}}}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  // A dialog that shows something else stops the script, naming the item...
  EXPECT_EQ(failure({{"dialog", "Values"}, {"expect", {{"Length#2", 4}}}, {"do", "ok"}}),
            "dialog \"Values\": item \"Length#2\" shows 0.0, expected 4");
  // ...and makes the sweep's user give up, cancelling the dialog.
  host::user().sweep = true;
  // In sweep mode the failed expect abandons the whole answer before any set, so Length keeps 2.5.
  host::user().add({{"dialog", "Values"}, {"expect", {{"Side", "Right"}}}, {"set", {{"Length", 9}}}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_CANCEL);
  EXPECT_EQ(items[3].dvalue, 2.5) << "nothing of the answer was set";
}

TEST_F(ScriptedUser, AnAnswerCanStateWhetherNextIsAvailable) {
  // Only a step dialog has a Next button; the flag stands for it here.
  dialog.nextEnabled = false;
  // next_available is compared with the dialog's nextEnabled before the answer acts.
  host::user().add({{"dialog", "Values"}, {"next_available", false}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  EXPECT_EQ(failure({{"dialog", "Values"}, {"next_available", true}, {"do", "ok"}}),
            "dialog \"Values\": Next is not available, expected otherwise");
  dialog.nextEnabled = true;
  // Each direction of mismatch has its own message.
  EXPECT_EQ(failure({{"dialog", "Values"}, {"next_available", false}, {"do", "ok"}}),
            "dialog \"Values\": Next is available, expected otherwise");
  host::user().sweep = true;
  // Here nextEnabled is still true, so the stated false mismatches and the sweep cancels.
  host::user().add({{"dialog", "Values"}, {"next_available", false}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_CANCEL);
}

// A button the run left unavailable stops the script; the sweep's user,
// whose run took another road, gives up and cancels the dialog instead.
TEST_F(ScriptedUser, SweepModeGivesUpOnAButtonThatIsNotAvailable) {
  // A dialog of one insensitive button, so pressing it is the only thing that can go wrong.
  MT_item_s buttons[1];
  buttons[0].kind = MT_BUTTON;
  buttons[0].label = "Apply";
  buttons[0].sensitive = false;
  MT_dialog_s shown;
  shown.title = "Buttons";
  shown.items = buttons;
  shown.count = 1;
  host::user().add({{"dialog", "Buttons"}, {"do", "press:Apply"}});
  EXPECT_THROW(mtRunDialog(&shown), host::ScriptError);
  // Clears whatever the failed strict run left in the script before trying again in sweep mode.
  host::user().clear();
  host::user().sweep = true;
  host::user().add({{"dialog", "Buttons"}, {"do", "press:Apply"}});
  EXPECT_EQ(mtRunDialog(&shown), MT_CANCEL);
  EXPECT_EQ(host::session().transcript.back()["answer"]["gave_up"], true);
  // Unlike an answer meant for another dialog, a given-up answer for this dialog is used up.
  EXPECT_TRUE(host::user().done());
}

TEST_F(ScriptedUser, APickGivesAPositionOrAnExistingPointWithItsObject) {
  tag_t part = host::newPart("picks", PART_UNITS_MM);
  host::Entity e;
  e.type = host::kTypePoint;
  e.name = "P1";
  e.pos[0] = 4.0;
  e.pos[1] = 5.0;
  e.pos[2] = 6.0;
  // The tag is kept to check that a pick by name reports this object.
  const tag_t p1 = host::addObject(part, e);
  struct Picked {
    std::vector<double> at;
    tag_t object;
  };
  std::vector<Picked> picks;
  UI_POINT_frame_s frame;
  frame.dialog = &dialog;
  // The callback is a lambda with no captures passed as a function pointer, so results reach the
  // test through the client pointer. It records the position and whatever object the frame reports
  // at that moment.
  ASSERT_EQ(UI_POINT_activate_selection(
                &frame, "Pick",
                [](UI_POINT_frame_s* f, const double at[3], void* client) {
                  static_cast<std::vector<Picked>*>(client)->push_back(
                      {{at[0], at[1], at[2]}, UI_POINT_ask_picked_point(f)});
                },
                &picks),
            0);
  // The first answer has no "do", so the dialog stays open and takes the next answer.
  host::user().add({{"dialog", "Values"}, {"pick", {1.0, 2.0, 3.0}}});
  host::user().add({{"dialog", "Values"}, {"pick", "P1"}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].at, std::vector<double>({1.0, 2.0, 3.0}));
  // A bare position picks no object.
  EXPECT_EQ(picks[0].object, NULL_TAG);
  // A pick by name delivers the point's stored position together with its tag.
  EXPECT_EQ(picks[1].at, std::vector<double>({4.0, 5.0, 6.0}));
  EXPECT_EQ(picks[1].object, p1);
  EXPECT_EQ(UI_POINT_ask_picked_point(&frame), NULL_TAG) << "only while the pick is delivered";
  // An unknown point name stops the script.
  EXPECT_EQ(failure({{"dialog", "Values"}, {"pick", "P9"}}), "dialog \"Values\": no point named \"P9\" to pick");
}

TEST_F(ScriptedUser, APickPassesTheFramesFilterWithItsGesture) {
  host::newPart("gestures", PART_UNITS_MM);
  std::vector<int> judged;
  int delivered = 0;
  UI_POINT_frame_s frame;
  frame.dialog = &dialog;
  // The filter records each gesture it is asked about and takes only gesture 3.
  UI_POINT_set_filter(
      &frame,
      [](UI_POINT_frame_s*, int gesture, void* client) {
        static_cast<std::vector<int>*>(client)->push_back(gesture);
        return gesture == 3 ? 1 : 0;
      },
      &judged);
  ASSERT_EQ(UI_POINT_activate_selection(
                &frame, "Pick", [](UI_POINT_frame_s*, const double*, void* client) { ++*static_cast<int*>(client); },
                &delivered),
            0);
  host::user().add({{"dialog", "Values"}, {"pick", {1.0, 2.0, 3.0}}, {"gesture", 3}});
  // A pick without a gesture reaches the filter as 0, and is refused there.
  host::user().add({{"dialog", "Values"}, {"pick", {1.0, 2.0, 3.0}}});
  host::user().add({{"dialog", "Values"}, {"pick", {1.0, 2.0, 3.0}}, {"gesture", 24}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  // The filter runs for every pick, refused or not.
  EXPECT_EQ(judged, std::vector<int>({3, 0, 24}));
  EXPECT_EQ(delivered, 1) << "only the pick the filter takes reaches the tool";
  decltype(host::session().transcript) picks;
  for (const auto& e : host::session().transcript)
    if (e.contains("pick")) picks.push_back(e);
  ASSERT_EQ(picks.size(), 3u);
  // Each pick is recorded in the transcript whether taken or refused. Only refused picks carry
  // "refused".
  EXPECT_FALSE(picks[0].contains("refused"));
  EXPECT_FALSE(picks[1].contains("gesture")) << "a pick without a gesture shows as before";
  EXPECT_EQ(picks[1]["refused"], true);
  // A gesture is recorded as given, even on a pick the filter refuses.
  EXPECT_EQ(picks[2]["gesture"], 24);
  // A gesture must be a whole number. Text stops the script.
  EXPECT_EQ(failure({{"dialog", "Values"}, {"pick", {1.0, 2.0, 3.0}}, {"gesture", "tap"}}),
            "dialog \"Values\": a pick's \"gesture\" must be a whole number");
}

TEST_F(ScriptedUser, ValueCallbacksRunAndCanEndTheDialog) {
  // Length is set first among the answer's keys, so its callback ends the loop with 17 before
  // "Length#2" is reached.
  items[3].valueChanged = [](MT_dialog_p d, int, void*) { mtEndEventLoop(d, 17); };
  host::user().add({{"dialog", "Values"}, {"set", {{"Length", 1}, {"Length#2", 2}}}, {"do", "ok"}});
  // The code given to mtEndEventLoop becomes the run's result.
  EXPECT_EQ(mtRunDialog(&dialog), 17);
  EXPECT_EQ(items[4].dvalue, 0.0);  // the dialog ended before the rest was set
}

TEST_F(ScriptedUser, AnOkCheckThatRefusesKeepsTheDialogOpen) {
  // The check refuses a length of 0; Cancel is not checked.
  dialog.okCheck = [](MT_dialog_p d, void* client) {
    ++*static_cast<int*>(client);
    return mtAskItem(d, 3)->dvalue != 0.0;
  };
  int checks = 0;
  dialog.okClient = &checks;
  // Length starts at 0, so this "ok" is refused and the dialog stays open for the next answer.
  host::user().add({{"dialog", "Values"}, {"do", "ok"}});
  // "finish" goes through the same check, which now passes, so the count reaches 2.
  host::user().add({{"dialog", "Values"}, {"set", {{"Length", 2}}}, {"do", "finish"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  EXPECT_EQ(checks, 2);
  host::user().add({{"dialog", "Values"}, {"set", {{"Length", 0}}}, {"do", "cancel"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_CANCEL);
  EXPECT_EQ(checks, 2);
}

// Enter in a field runs its activation after the answer's values are set;
// an item that takes no Enter, or one the user cannot reach, stops the
// script naming it.
TEST_F(ScriptedUser, EnterRunsAFieldsActivationAfterTheValuesAreSet) {
  // Static because the captureless lambda can reach only statics; cleared so reruns start empty.
  static std::vector<double> entered;
  entered.clear();
  items[3].activate = [](MT_dialog_p d, int item, void*) { entered.push_back(d->items[item].dvalue); };
  host::user().add({{"dialog", "Values"}, {"set", {{"Length", 5.5}}}, {"enter", "Length"}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  // The activation sees 5.5, showing the set came before Enter.
  EXPECT_EQ(entered, std::vector<double>{5.5});
  // The menu takes no Enter, so the script stops naming it.
  EXPECT_NE(failure({{"dialog", "Values"}, {"enter", "Side"}, {"do", "ok"}}).find("takes no Enter"),
            std::string::npos);
  // The second Length is made insensitive, so Enter on it is refused as not available.
  items[4].sensitive = false;
  EXPECT_NE(failure({{"dialog", "Values"}, {"enter", "Length#2"}, {"do", "ok"}}).find("not available"),
            std::string::npos);
  // A non-text "enter" is refused.
  EXPECT_NE(failure({{"dialog", "Values"}, {"enter", 3}, {"do", "ok"}}).find("\"enter\" must be a text"),
            std::string::npos);
}

// Clicking into a field runs its focus callback, after the answer's values
// are typed; each field tells which of them the user clicked into. A field
// the user cannot reach, or an item that takes no focus, stops the script.
TEST_F(ScriptedUser, FocusRunsTheFieldsCallbackAfterTheValuesAreSet) {
  // Static for the same reason as entered: the callbacks cannot capture.
  static std::vector<std::pair<int, double>> focused;
  focused.clear();
  for (int i : {3, 4}) {
    items[i].focus = [](MT_dialog_p d, int item, void* client) {
      focused.emplace_back(*static_cast<int*>(client), d->items[item].dvalue);
    };
  }
  int rows[2] = {1, 2};
  // Each field's client is its row number, so a recorded pair tells which field got focus.
  items[3].focusClient = &rows[0];
  items[4].focusClient = &rows[1];
  // No "do", so the dialog stays open for the second answer.
  host::user().add({{"dialog", "Values"}, {"set", {{"Length#2", 4.5}}}, {"focus", "Length#2"}});
  host::user().add({{"dialog", "Values"}, {"focus", "Length"}, {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  // The first field was never set, so its callback sees 0.0. The second saw the 4.5 typed before
  // the click.
  EXPECT_EQ(focused, (std::vector<std::pair<int, double>>{{2, 4.5}, {1, 0.0}}));
  struct Case {
    const char* id;
    json answer;
    const char* error;
  };
  // A hidden field counts as not available, like an insensitive one.
  items[4].visible = false;
  const Case cases[] = {
      {"no such item", {{"dialog", "Values"}, {"focus", "Width"}, {"do", "ok"}}, "no item named \"Width\""},
      {"a choice", {{"dialog", "Values"}, {"focus", "Side"}, {"do", "ok"}}, "takes no focus"},
      {"a toggle", {{"dialog", "Values"}, {"focus", "Mirror"}, {"do", "ok"}}, "takes no focus"},
      {"a hidden field", {{"dialog", "Values"}, {"focus", "Length#2"}, {"do", "ok"}}, "not available"},
      {"a number", {{"dialog", "Values"}, {"focus", 3}, {"do", "ok"}}, "\"focus\" must be a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Text names are checked by running the dialog. A number fails validation, so it is checked
    // through answerProblem without showing anything.
    if (c.answer["focus"].is_string()) {
      const std::string what = failure(c.answer);
      EXPECT_NE(what.find(c.error), std::string::npos) << what;
    } else {
      EXPECT_NE(host::answerProblem(c.answer).find(c.error), std::string::npos) << host::answerProblem(c.answer);
    }
    // Clears any answer a failed case left queued.
    host::user().clear();
  }
  // None of the refused cases ran a focus callback.
  EXPECT_EQ(focused.size(), 2u);
}

}  // namespace ui_test
