// Tests of the hand reach occupant position step through the scripted user:
// its checks (ranges by unit, expressions, the driver-side question once
// per run), the dialog's labels and markers, picking SgRP and AHP, and
// referring to an H-point design through the instance dialog; with the host
// queries on H-point designs the step relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/eyedata.h"
#include "host/hpd.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "hpoint/zr_hrwiz_app.h"
#include "tests/transcript_util.h"

namespace hr_occupant_test {

using testutil::events;
using testutil::Message;
using testutil::messages;

using json = nlohmann::ordered_json;
using Corvane::ZR_HRWIZ_app;
using Corvane::ZR_HRWIZ_occupant_step;

// The rule class each H-point design is created with and looked up by in these tests.
constexpr const char* kHpdClass = "%kz_zr_H_point_design_tool";
// The dialog name that the scripted answers for the occupant step must carry.
constexpr const char* kStep = "OccupantStep";
// The whole warning text, compared line-for-line against the message the driver-side question
// shows.
constexpr const char* kDriverSideText =
    "It's not possible to determine which side of the vehicle the\ndriver is on when \"W20-1 - SgRP Y Coordinate - "
    "Front\"\nis set to zero. Please choose which side the driver is on or\nchoose Cancel to return to this step and "
    "redefine the input.";

// Value indices of the step.
enum { A40 = 0, A42, H30, L53, L8, W20, H70 };

// Each test resets the session. start() makes a part and the first run, and newRun() simulates a
// further launch in the same session.
class HrOccupant : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }

  // A work part (0 millimetre, 1 inch) and a new wizard on it, as a launch
  // in create mode builds it.
  void start(int units) {
    // The part must be made ready for rules before the wizard is created, because design instances
    // are made as child rules under "root:".
    part = host::newPart("cockpit", units);
    KBL_init_part(part);
    newRun();
  }
  // Another launch in the same session.
  void newRun() {
    // Mode 0 with NULL_TAG is create mode. Resetting the driver-side question afterwards is what
    // makes each run ask again, as the once-per-run test checks.
    app = ZR_HRWIZ_create_app(0);
    ZR_HRWIZ_init_app(app, 0, NULL_TAG);
    ZR_HRWIZ_reset_driver_side_question();
    step = app->askOccupantStep();
  }

  // Writes the raw text of a value index. Nothing is checked until check() or the dialog runs.
  void set(int index, const char* text) { step->setParaArray(index, text); }
  std::string text(int index) {
    char t[Corvane::ZR_HRWIZ_TEXT_SIZE] = "";
    step->askParaArray(index, t);
    return t;
  }
  bool driverLeft() {
    // The start value is true, and the next helper's is 99999, so a test can tell an unwritten
    // result from a written one.
    bool left = true;
    step->askDriverSide(&left);
    return left;
  }
  tag_t hpdTag() {
    tag_t tag = 99999;
    step->askHpdTag(&tag);
    return tag;
  }

  // Runs the step's dialog with the answers; every answer must be taken.
  int runStep(const json& answers) {
    host::user().addAll(answers);
    const int result = step->uiMain();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  // Runs CheckInput directly without showing the dialog. With no answers, any message shown would
  // have no scripted reply.
  bool check(const json& answers = json::array()) {
    host::user().addAll(answers);
    const bool ok = step->CheckInput();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return ok;
  }

  // Transcript readers.
  // The items of the n-th showing of a dialog.
  static json shown(const std::string& title, int n = 0) {
    // n counts only showings of this title that carry items. For example, n = 1 skips the first
    // showing and returns the second; if there are too few showings, the result is null.
    for (const auto& e : host::session().transcript)
      if (e.contains("dialog") && e["dialog"] == title && e.contains("items") && n-- == 0) return e["items"];
    return json();
  }
  static json item(const json& items, int index) {
    // Returns null for a non-array or an index past the end, so lookups on a missing dialog fail
    // as mismatches rather than crash.
    return items.is_array() && index < static_cast<int>(items.size()) ? items[index] : json();
  }
  static bool sensitive(const json& i) { return i.value("sensitive", true); }
  // Labelled positions of the step's dialog: the value fields start at 6.
  static int fieldAt(int index) { return 6 + index; }
  static std::string fieldName(const json& items, int index) { return item(items, fieldAt(index)).value("name", ""); }

  // An H-point design instance of the work part, posed at these values.
  tag_t makeDesign(const char* name, double back, double seat, const double sgrp[3], double ahpX) {
    auto number = [](double v) {
      char t[64];
      std::snprintf(t, sizeof t, "%f", v);
      return std::string(t);
    };
    const std::vector<std::string> values = {number(back),    number(seat),    number(sgrp[0]),
                                             number(sgrp[1]), number(sgrp[2]), number(ahpX)};
    const char* names[] = {"target_back_angle", "Input_Seat_Height", "input_sgrp_x",
                           "input_sgrp_y",      "input_sgrp_z",      "rt_ahp_x"};
    // The pointers refer into values, which lives until the create call returns.
    const char* literals[6];
    for (int i = 0; i < 6; ++i) literals[i] = values[i].c_str();
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", name, kHpdClass, 6, names, literals), 0);
    tag_t feature = NULL_TAG;
    EXPECT_EQ(0, ZR_ask_feature_tag_and_name(name, &feature, nullptr));
    return feature;
  }
  // Lets the host find the design behind its leg object (a line it made).
  tag_t legOf(const char* name) {
    host::RuleInstance* r = host::findRule(part, name);
    tag_t leg = NULL_TAG;
    for (const auto& [tag, o] : host::findPart(part)->objects)
      if (o.name == std::string(name) + "_Right_Leg_thigh") leg = tag;
    host::setRuleOutput(*r, "children", "{" + std::to_string(leg) + "}");
    return leg;
  }
  // Sets the rule's satisfied output to "False", so the host queries treat that design as
  // unsatisfied.
  void unsatisfied(const char* name) { host::setRuleOutput(*host::findRule(part, name), "satisfied", "False"); }

  tag_t part = NULL_TAG;
  ZR_HRWIZ_app* app = nullptr;
  ZR_HRWIZ_occupant_step* step = nullptr;
};

// Builds {"dialog": kStep, "set": ..., "do": action}. The "set" key is left out when no field
// values are given.
json stepAnswer(const char* action, json set = json()) {
  json a = {{"dialog", kStep}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["do"] = action;
  return a;
}

// An answer to a message box: the box with this title, and the button to press.
json press(const char* title, const char* button) { return {{"message", title}, {"press", button}}; }

// ---------------------------------------------------------------------------
// The check.

TEST_F(HrOccupant, RangesAtTheBoundAndJustBeyondInBothUnits) {
  struct Case {
    const char* id;
    int units;
    int index;
    const char* value;
    const char* title;  // null: passes
    const char* text;
  };
  // Bounds are inclusive, and 0.0001 past either bound fails. Expressions are evaluated first:
  // "30+3" gives 33 and passes, while "30+3.0001" fails. L53 zero passes; only negative values
  // show its message.
  const Case cases[] = {
      {"A40 upper bound", 0, A40, "33", nullptr, nullptr},
      {"A40 beyond upper", 0, A40, "33.0001", "Back Angle (A40)", "Enter a value between range 9.00 - 33.00 deg."},
      {"A40 lower bound", 0, A40, "9", nullptr, nullptr},
      {"A40 below lower", 0, A40, "8.9999", "Back Angle (A40)", "Enter a value between range 9.00 - 33.00 deg."},
      {"A40 inch beyond upper", 1, A40, "33.0001", "Back Angle (A40)", "Enter a value between range 9.00 - 33.00 deg."},
      {"A40 expression at bound", 0, A40, "30+3", nullptr, nullptr},
      {"A40 expression beyond", 0, A40, "30+3.0001", "Back Angle (A40)",
       "Enter a value between range 9.00 - 33.00 deg."},
      {"A42 upper bound", 0, A42, "180", nullptr, nullptr},
      {"A42 beyond upper", 0, A42, "180.0001", "Hip Angle (A42)", "Enter a value between range 0.00 - 180.00 deg."},
      {"A42 lower bound", 0, A42, "0", nullptr, nullptr},
      {"A42 below lower", 0, A42, "-0.0001", "Hip Angle (A42)", "Enter a value between range 0.00 - 180.00 deg."},
      {"H30 mm lower bound", 0, H30, "130", nullptr, nullptr},
      {"H30 mm below lower", 0, H30, "129.9999", "Seat Height (H30)",
       "Enter a value between range 130.00 - 520.00 mm."},
      {"H30 mm upper bound", 0, H30, "520", nullptr, nullptr},
      {"H30 mm beyond upper", 0, H30, "520.0001", "Seat Height (H30)",
       "Enter a value between range 130.00 - 520.00 mm."},
      {"H30 inch lower bound", 1, H30, "5.12", nullptr, nullptr},
      {"H30 inch below lower", 1, H30, "5.11", "Seat Height (H30)", "Enter a value between range 5.12 - 20.50 in."},
      {"H30 inch upper bound", 1, H30, "20.5", nullptr, nullptr},
      {"H30 inch beyond upper", 1, H30, "20.51", "Seat Height (H30)", "Enter a value between range 5.12 - 20.50 in."},
      // A millimetre value is no inch value: 130 in is beyond 20.5 in.
      {"H30 inch given millimetres", 1, H30, "130", "Seat Height (H30)",
       "Enter a value between range 5.12 - 20.50 in."},
      {"L53 zero", 0, L53, "0", nullptr, nullptr},
      {"L53 negative", 0, L53, "-1", "SgRP to AHP (L53)", "Enter a value greater than zero."},
      {"L53 inch negative", 1, L53, "-0.0001", "SgRP to AHP (L53)", "Enter a value greater than zero."},
      {"L8, W20 and H70 have no range", 0, L8, "-99999", nullptr, nullptr},
      {"H70 no range", 0, H70, "99999", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    start(c.units);
    set(c.index, c.value);
    // An OK press is scripted only when a message is expected. An unexpected message then has no
    // answer, and the check test fails.
    const bool ok = check(c.title ? json::array({press(c.title, "OK")}) : json::array());
    EXPECT_EQ(ok, c.title == nullptr);
    // askResult must agree with what CheckInput returned.
    EXPECT_EQ(step->askResult(), ok);
    const std::vector<Message> shown = messages();
    if (c.title) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].title, c.title);
      EXPECT_EQ(shown[0].lines, std::vector<std::string>{c.text});
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

// Each case sets a later index first. The message shown still belongs to the lowest failing index,
// and only one message appears.
TEST_F(HrOccupant, FirstFaultInIndexOrderIsTheOnlyOneShown) {
  struct Case {
    const char* id;
    std::vector<std::pair<int, const char*>> values;
    const char* title;
  };
  // In the expression case, H70 (index 6) comes after A40, yet its evaluation error is shown, so
  // every text is evaluated before any range is checked. In the last case, W20 is zero but the
  // range fault stops the check before the driver-side question.
  const Case cases[] = {
      {"A40 before H30", {{H30, "10"}, {A40, "40"}}, "Back Angle (A40)"},
      {"A42 before L53", {{L53, "-5"}, {A42, "200"}}, "Hip Angle (A42)"},
      {"H30 before L53", {{L53, "-5"}, {H30, "10"}}, "Seat Height (H30)"},
      // A text that does not evaluate stops the check before any range.
      {"expression before range", {{A40, "40"}, {H70, "nosuch_expression"}}, "Expression"},
      {"range check does not ask the driver side", {{W20, "0"}, {A42, "-1"}}, "Hip Angle (A42)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    start(0);
    for (const auto& [index, value] : c.values) set(index, value);
    EXPECT_FALSE(check(json::array({press(c.title, "OK")})));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, c.title);
  }
}

// The driver's side is asked once per run, and every run asks afresh.
TEST_F(HrOccupant, DriverSideAskedOncePerRunAndAgainInTheNextRun) {
  start(0);
  set(W20, "0");
  // W20 zero makes the check ask the side. Answering Left lets it pass and stores left.
  ASSERT_TRUE(check(json::array({press("Driver on Which Side?", "Left")})));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines, std::vector<std::string>{kDriverSideText});
  // The raw entry shows the question is a warning offering Left, Right and Cancel.
  const json asked = events("message")[0];
  EXPECT_EQ(asked["kind"], "warning");
  EXPECT_EQ(asked["buttons"], json::array({"Left", "Right", "Cancel"}));
  EXPECT_TRUE(driverLeft());

  // Later checks of the same run keep the answer without asking.
  EXPECT_TRUE(check());
  set(W20, "-0.0");
  // "-0.0" also counts as zero, but this run has already been answered, so no second question
  // appears.
  EXPECT_TRUE(check());
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_TRUE(driverLeft());

  // A new run starts on the right and asks again.
  newRun();
  // A fresh run starts with the driver on the right (false), regardless of the previous run's
  // answer.
  EXPECT_FALSE(driverLeft());
  set(W20, "0");
  ASSERT_TRUE(check(json::array({press("Driver on Which Side?", "Right")})));
  // The count is cumulative over the session's transcript: one question from each run.
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_FALSE(driverLeft());
}

// The same through whole launches: each finished instance carries the
// side its own run was given.
TEST_F(HrOccupant, EveryLaunchAsksForTheDriverSideAgain) {
  // No start() here: each ZR_HRWIZ_ui_main launch builds its own wizard on this part.
  part = host::newPart("cockpit", 0);
  KBL_init_part(part);
  // A vehicle SgRP y of zero makes W20 default to zero, so every launch meets the driver-side
  // question without any value being typed.
  host::session().vehicle.sgrp[1] = 0.0;  // W20 starts at zero
  for (const char* side : {"Left", "Right", "Left"}) {
    SCOPED_TRACE(side);
    // Walks every step of one launch. Ticking the three-finger reach on the display step lets
    // Finish create an instance.
    host::user().addAll(
        json::array({{{"dialog", "WelcomeStep"}, {"do", "next"}},
                     {{"dialog", "OptionStep"}, {"do", "next"}},
                     {{"dialog", kStep}, {"do", "next"}},
                     press("Driver on Which Side?", side),
                     {{"dialog", "SwStep"}, {"do", "next"}},
                     {{"dialog", "DisplayStep"}, {"set", {{"Three-finger grasping reach", true}}}, {"do", "finish"}}}));
    ZR_HRWIZ_ui_main();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  // Instances are looked up as hr1, hr2 and hr3 in launch order. Each one's Left_side? holds its
  // own run's answer as "true" or "false".
  const char* expected[] = {"true", "false", "true"};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "hr" + std::to_string(i + 1);
    SCOPED_TRACE(name);
    host::RuleInstance* r = host::findRule(part, name);
    ASSERT_NE(r, nullptr);
    const std::string* left = host::ruleValue(*r, "Left_side?");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(*left, expected[i]);
  }
}

TEST_F(HrOccupant, DriverSideAnswers) {
  struct Case {
    const char* id;
    const char* answer;
    bool passes;
    bool left;
    bool askedAgain;  // on the next check with W20 still zero
  };
  // Cancel fails the check and leaves the side unchanged. Because the question stays open, the
  // next check asks again, and answering Left then passes.
  const Case cases[] = {
      {"Left", "Left", true, true, false},
      {"Right", "Right", true, false, false},
      {"Cancel keeps the question", "Cancel", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    start(0);
    // The side starts on the right, so a Left answer visibly changes it.
    step->setDriverSide(false);
    set(W20, "0");
    EXPECT_EQ(check(json::array({press("Driver on Which Side?", c.answer)})), c.passes);
    EXPECT_EQ(step->askResult(), c.passes);
    EXPECT_EQ(driverLeft(), c.left);
    // The second check asks again only in the Cancel case. The other cases must pass with nothing
    // scripted.
    EXPECT_TRUE(check(c.askedAgain ? json::array({press("Driver on Which Side?", "Left")}) : json::array()));
    EXPECT_EQ(messages().size(), c.askedAgain ? 2u : 1u);
  }
}

// Any non-zero W20, even 0.0001, passes with no question and keeps the side set before.
TEST_F(HrOccupant, NonZeroW20NeverAsksAndKeepsTheSide) {
  start(0);
  step->setDriverSide(true);
  for (const char* w20 : {"-370", "0.0001", "-0.0001"}) {
    SCOPED_TRACE(w20);
    set(W20, w20);
    EXPECT_TRUE(check());
  }
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(driverLeft());
}

// ---------------------------------------------------------------------------
// The dialog.

TEST_F(HrOccupant, DialogShowsValuesBoundsByUnitMarkersAndPrompt) {
  struct Case {
    const char* id;
    int units;
    const char* labels[7];
  };
  // The labels show ranges with one decimal, so the inch lower bound 5.12 reads 5.1. L53, L8, W20
  // and H70 carry no range in their labels.
  const Case cases[] = {
      {"millimetre",
       0,
       {"Back Angle (A40) ( 9.0 - 33.0 deg )", "Hip Angle (A42) ( 0.0 - 180.0 deg )",
        "Seat Height (H30) ( 130.0 - 520.0 mm )", "SgRP to AHP (L53)", "AHP Length Coordinate (L8)",
        "SgRP Width Coordinate (W20)", "SgRP Height Coordinate (H70)"}},
      {"inch",
       1,
       {"Back Angle (A40) ( 9.0 - 33.0 deg )", "Hip Angle (A42) ( 0.0 - 180.0 deg )",
        "Seat Height (H30) ( 5.1 - 20.5 in )", "SgRP to AHP (L53)", "AHP Length Coordinate (L8)",
        "SgRP Width Coordinate (W20)", "SgRP Height Coordinate (H70)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    start(c.units);
    // The values are A40, A42, H30, L53, L8, W20 and H70, chosen so the marker positions below can
    // be worked out.
    const char* values[7] = {"25", "95", "10", "20", "2000", "-15", "30"};
    for (int i = 0; i < 7; ++i) set(i, values[i]);
    EXPECT_EQ(runStep(json::array({stepAnswer("next")})), MT_NEXT);
    const json items = shown(kStep);
    // The dialog has 13 items. The seven value fields take positions 6 to 12.
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(item(items, 2)["text"],
              "Select an HPD, or select SgRP and AHP,\nor input the following values directly:");
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(fieldName(items, i), c.labels[i]) << i;
      EXPECT_EQ(item(items, fieldAt(i))["value"], values[i]) << i;
      EXPECT_TRUE(sensitive(item(items, fieldAt(i)))) << i;
    }
    // With no design referred to, item 4 stays sensitive. It is the item that a selected design
    // locks.
    EXPECT_TRUE(sensitive(item(items, 4)));
    // SgRP (L8 + L53, W20, H70) and AHP (L8, W20, H70 - H30).
    std::vector<std::pair<std::string, json>> labels;
    // Text events are the two labelled markers. SgRP is at (L8 + L53, W20, H70) = (2000 + 20, -15,
    // 30). AHP is at (L8, W20, H70 - H30) = (2000, -15, 30 - 10 = 20).
    for (const json& e : events("text")) labels.emplace_back(e["text"], e["at"]);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].first, "SgRP");
    EXPECT_EQ(labels[0].second, json::array({2020.0, -15.0, 30.0}));
    EXPECT_EQ(labels[1].first, "AHP");
    EXPECT_EQ(labels[1].second, json::array({2000.0, -15.0, 20.0}));
    EXPECT_EQ(host::session().prompt, "Define parameters associated with occupant position");
    EXPECT_NE(app->askCurrentDialogData(), nullptr);
  }
}

TEST_F(HrOccupant, ConfirmedFieldIsStoredAndCheckedAtOnce) {
  start(0);
  // The field is confirmed with an out-of-range A40, so its message appears at once. Next still
  // returns MT_NEXT, but the stored result is false.
  const json answers = {stepAnswer("next", {{"Back Angle (A40) ( 9.0 - 33.0 deg )", "40"}}),
                        press("Back Angle (A40)", "OK")};
  EXPECT_EQ(runStep(answers), MT_NEXT);
  EXPECT_EQ(text(A40), "40");
  EXPECT_FALSE(step->askResult());
  EXPECT_TRUE(step->askGroup()->askReadyForApply());

  // W20 zero asks as it is confirmed; the check on Next does not ask again.
  host::resetSession();
  start(0);
  // Confirming W20 as zero asks the side right away. The check behind Next gets no second
  // question, because only one press is scripted.
  const json zero = {stepAnswer("next", {{"SgRP Width Coordinate (W20)", "0"}}),
                     press("Driver on Which Side?", "Left")};
  EXPECT_EQ(runStep(zero), MT_NEXT);
  EXPECT_EQ(text(W20), "0");
  EXPECT_TRUE(driverLeft());
  EXPECT_TRUE(check());
}

TEST_F(HrOccupant, IllustrationButtonShowsThePictureAndStaysOnTheStep) {
  start(0);
  const json answers = {stepAnswer("press:Illustration >>"),
                        {{"dialog", "Illustration-Dimensions Definition"}, {"do", "ok"}}};
  // The Illustration button returns 5 and shows a picture dialog whose first item names the
  // bitmap.
  EXPECT_EQ(runStep(answers), 5);
  const std::vector<json> headers = events("header");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["header"], "Display illustration for occupant position parameters");
  EXPECT_EQ(item(shown("Illustration-Dimensions Definition"), 0)["name"], "illu_hr_sae.bmp");
}

// ---------------------------------------------------------------------------
// Picking SgRP and AHP.

TEST_F(HrOccupant, PickedPointsSetTheFiveDerivedValues) {
  struct Case {
    const char* id;
    json csys;       // the part's vehicle coordinate system; null: absolute
    json sgrp, ahp;  // the picks, absolute
    json sgrpStart;  // where the SgRP pick starts, absolute
  };
  // In the absolute frame, L53 = 1200 - 800 = 400 and H30 = 600 - 250 = 350. The SgRP pick starts
  // at (2150 + 850, -370, 600) from the defaults. In the turned frame, (470, 1250, 610) minus the
  // origin is (370, 1200, 600), which gives vehicle X 1200, Y -370 and Z 600, the same values.
  const Case cases[] = {
      {"absolute frame", json(), {1200, -370, 600}, {800, -370, 250}, {3000, -370, 600}},
      // X along absolute y, Y along absolute -x, origin (100, 50, 10).
      {"turned and moved frame",
       {{"origin", {100, 50, 10}}, {"matrix", {0, 1, 0, -1, 0, 0, 0, 0, 1}}},
       {470, 1250, 610},
       {470, 850, 260},
       {470, 3050, 610}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    // The output must be in place before start(), so the step reads the turned frame when it
    // converts picks.
    if (!c.csys.is_null()) host::session().outputs["vehicle_csys"] = c.csys;
    start(0);
    const json answers = {stepAnswer("press:Select Points"), {{"point", c.sgrp}}, {{"point", c.ahp}}};
    // Select Points returns 4. A40 and A42 keep their defaults 25 and 95, because picks set only
    // the five lengths.
    EXPECT_EQ(runStep(answers), 4);
    EXPECT_EQ(text(A40), "25.000000");
    EXPECT_EQ(text(A42), "95.000000");
    EXPECT_EQ(text(H30), "350.000000");
    EXPECT_EQ(text(L53), "400.000000");
    EXPECT_EQ(text(L8), "800.000000");
    EXPECT_EQ(text(W20), "-370.000000");
    EXPECT_EQ(text(H70), "600.000000");
    const std::vector<json> picks = events("point");
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0]["point"], "Define SgRP point");
    EXPECT_EQ(picks[1]["point"], "Define AHP point");
    // The first pick starts at the SgRP of the values as they stood.
    json lastMarker;
    for (const auto& e : host::session().transcript) {
      if (e.contains("point")) break;
      if (e.contains("marker")) lastMarker = e["at"];
    }
    EXPECT_EQ(lastMarker, c.sgrpStart);
  }
}

TEST_F(HrOccupant, CancelOrBackWhilePickingChangesNothingExceptBackToSgrp) {
  struct Case {
    const char* id;
    json picks;
    bool changed;
  };
  const json sgrp = {{"point", {1200, -370, 600}}}, ahp = {{"point", {800, -370, 250}}};
  // In the last case, a throw-away SgRP (1, 2, 3) is discarded by Back at the AHP pick. The real
  // SgRP and AHP that follow are the ones applied.
  const Case cases[] = {
      {"cancel at SgRP", json::array({{{"point", "cancel"}}}), false},
      {"back at SgRP", json::array({{{"point", "back"}}}), false},
      {"cancel at AHP", json::array({sgrp, {{"point", "cancel"}}}), false},
      {"back at AHP returns to SgRP", json::array({{{"point", {1, 2, 3}}}, {{"point", "back"}}, sgrp, ahp}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    start(0);
    json answers = json::array({stepAnswer("press:Select Points")});
    for (const json& p : c.picks) answers.push_back(p);
    EXPECT_EQ(runStep(answers), 4);
    // Unchanged values stay at the defaults 270, 850 and 2150. W20 and H70 read the same either
    // way, because the picks share the default -370 and 600.
    EXPECT_EQ(text(H30), c.changed ? "350.000000" : "270.000000");
    EXPECT_EQ(text(L53), c.changed ? "400.000000" : "850.000000");
    EXPECT_EQ(text(L8), c.changed ? "800.000000" : "2150.000000");
    EXPECT_EQ(text(W20), "-370.000000");
    EXPECT_EQ(text(H70), "600.000000");
  }
}

TEST_F(HrOccupant, PickingStartsOnlyAfterAPassingCheck) {
  start(0);
  // Out of range: the message, and no point dialog.
  EXPECT_EQ(runStep({stepAnswer("press:Select Points", {{"Hip Angle (A42) ( 0.0 - 180.0 deg )", "200"}}),
                     press("Hip Angle (A42)", "OK"), press("Hip Angle (A42)", "OK")}),
            4);
  EXPECT_TRUE(events("point").empty());
  EXPECT_EQ(text(L8), "2150.000000");
}

// ---------------------------------------------------------------------------
// Referring to an H-point design.

TEST_F(HrOccupant, SelectedDesignLocksTheFieldsAndFillsItsValues) {
  start(0);
  const double sgrp[3] = {1200, -370, 600};
  const tag_t feature = makeDesign("hpd1", 24.0, 300.0, sgrp, 800.0);
  EXPECT_EQ(
      runStep({stepAnswer("press:Select HPD"), {{"dialog", "HPD list"}, {"set", {{"@1", "hpd1"}}}, {"do", "ok"}}}), 3);
  EXPECT_EQ(hpdTag(), feature);
  const std::vector<json> headers = events("header");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["header"], "Select a HPD from the list");

  EXPECT_EQ(runStep(json::array({stepAnswer("next")})), MT_NEXT);
  // This is the second showing of the step, the one made by the Next run after the design was
  // chosen.
  const json items = shown(kStep, 1);
  EXPECT_TRUE(sensitive(item(items, 3)));
  EXPECT_FALSE(sensitive(item(items, 4)));
  EXPECT_TRUE(sensitive(item(items, 5)));
  // The values come from the design: A40 24 and H30 300, L53 = 1200 - 800 = 400, L8 800, W20 -370
  // and H70 600. A42 is 95, the design's hip angle.
  const char* expected[7] = {"24.000000",  "95.000000",   "300.000000", "400.000000",
                             "800.000000", "-370.000000", "600.000000"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(sensitive(item(items, fieldAt(i)))) << i;
    EXPECT_EQ(item(items, fieldAt(i))["value"], expected[i]) << i;
    EXPECT_EQ(text(i), expected[i]) << i;
  }
  // The design is highlighted while the step shows.
  tag_t instanceFeature = NULL_TAG;
  // The highlight must name the instance object at "root:hpd1:", not the feature tag from
  // makeDesign.
  EXPECT_EQ(0, ZR_RL_ask_object("root:hpd1:", &instanceFeature));
  bool highlighted = false;
  for (const json& e : events("highlight"))
    highlighted = highlighted || e["highlight"] == json::array({instanceFeature});
  EXPECT_TRUE(highlighted);

  // The dialog shows the design selected; breaking the association and OK
  // unlock the fields on the next showing.
  const json breakAnswers = {stepAnswer("press:Select HPD"),
                             {{"dialog", "HPD list"}, {"do", "press:Break Association"}},
                             {{"dialog", "HPD list"}, {"do", "ok"}}};
  EXPECT_EQ(runStep(breakAnswers), 3);
  // The list's second showing still shows hpd1 chosen. The third showing comes after Break
  // Association and has no value.
  EXPECT_EQ(item(shown("HPD list", 1), 1)["value"], "hpd1");
  EXPECT_EQ(item(shown("HPD list", 2), 1).contains("value"), false);
  EXPECT_EQ(hpdTag(), NULL_TAG);
  EXPECT_EQ(runStep(json::array({stepAnswer("next", {{"SgRP to AHP (L53)", "410"}})})), MT_NEXT);
  // Step showings so far: the Select HPD run, Next, the break run, and this Next at index 3. Here
  // all fields and item 4 are sensitive again.
  const json unlocked = shown(kStep, 3);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(sensitive(item(unlocked, fieldAt(i)))) << i;
  EXPECT_TRUE(sensitive(item(unlocked, 4)));
  EXPECT_EQ(text(L53), "410");
  // Breaking the association keeps the values the design filled in; only L53, typed afterwards,
  // differs.
  EXPECT_EQ(text(A40), "24.000000");
}

TEST_F(HrOccupant, CancellingTheInstanceDialogKeepsTheTagFromBefore) {
  struct Case {
    const char* id;
    bool referred;  // the step refers to the design before the dialog
    json inDialog;  // what the user does before cancelling
  };
  const Case cases[] = {
      {"chosen then cancelled", false, {{"set", {{"@1", "hpd1"}}}}},
      {"broken then cancelled", true, {{"do", "press:Break Association"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    start(0);
    const double sgrp[3] = {1200, -370, 600};
    const tag_t feature = makeDesign("hpd1", 24.0, 300.0, sgrp, 800.0);
    // The step refers to the design only in the "broken" case, so cancelling must restore exactly
    // this tag.
    step->setHpdTag(c.referred ? feature : NULL_TAG);
    json first = {{"dialog", "HPD list"}};
    for (const auto& [k, v] : c.inDialog.items()) first[k] = v;
    json answers = {stepAnswer("press:Select HPD"), first};
    // A case that already presses a button gets the cancel as a separate answer, because the
    // dialog shows again. A case that only chooses cancels in that same answer.
    if (first.contains("do"))
      answers.push_back({{"dialog", "HPD list"}, {"do", "cancel"}});
    else
      answers[1]["do"] = "cancel";
    EXPECT_EQ(runStep(answers), 3);
    EXPECT_EQ(hpdTag(), c.referred ? feature : NULL_TAG);
  }
}

TEST_F(HrOccupant, InstanceDialogListsSatisfiedDesignsAndTakesGraphicsPicks) {
  start(0);
  const double sgrp[3] = {1200, -370, 600};
  const tag_t first = makeDesign("hpd1", 24.0, 300.0, sgrp, 800.0);
  const tag_t second = makeDesign("hpd2", 20.0, 280.0, sgrp, 820.0);
  const tag_t third = makeDesign("hpd3", 22.0, 290.0, sgrp, 810.0);
  (void)first;
  // hpd3 is made unsatisfied. Giving hpd2 and hpd3 leg objects lets a graphics pick resolve to a
  // design.
  unsatisfied("hpd3");
  legOf("hpd2");
  legOf("hpd3");

  // Only satisfied designs are listed; a pick of a satisfied design's
  // object chooses it, one of another design is refused.
  const json answers = {stepAnswer("press:Select HPD"),
                        {{"dialog", "HPD list"}, {"select", {"hpd3_Right_Leg_thigh"}}, {"do", "press:Information"}},
                        {{"dialog", "HPD list"}, {"select", {"hpd2_Right_Leg_thigh"}}, {"do", "ok"}}};
  EXPECT_EQ(runStep(answers), 3);
  const json list = item(shown("HPD list"), 1);
  EXPECT_EQ(list["choices"], json::array({"hpd1", "hpd2"}));
  const std::vector<json> picks = events("select");
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_FALSE(picks[0]["accepted"].get<bool>());
  EXPECT_TRUE(picks[1]["accepted"].get<bool>());
  EXPECT_EQ(hpdTag(), second);
  // Information without a choice shows nothing.
  EXPECT_TRUE(host::session().listing.empty());

  // A referred design that is no longer satisfied is listed as "(?)" and
  // stays chosen; Information reports it.
  step->setHpdTag(third);
  EXPECT_EQ(runStep({stepAnswer("press:Select HPD"),
                     {{"dialog", "HPD list"}, {"do", "press:Information"}},
                     {{"dialog", "HPD list"}, {"do", "ok"}}}),
            3);
  // The first run showed the list twice (Information shows it again), so index 2 is this run's
  // first showing.
  const json marked = item(shown("HPD list", 2), 1);
  EXPECT_EQ(marked["choices"], json::array({"hpd1", "hpd2", "(?)hpd3"}));
  EXPECT_EQ(marked["value"], "(?)hpd3");
  EXPECT_EQ(hpdTag(), third);
  ASSERT_FALSE(host::session().listing.empty());
  EXPECT_EQ(host::session().listing[0], "H-Point Design Tool Result: hpd3");
}

// ---------------------------------------------------------------------------
// The host queries on H-point designs.

TEST_F(HrOccupant, HostDesignDataFollowsTheOutputExpressions) {
  start(0);
  const double sgrp[3] = {1200, -370, 600};
  makeDesign("hpd1", 24.0, 300.0, sgrp, 800.0);
  // Starts zeroed. The expectations then see only what ZR_ask_hpd_data writes.
  ZR_hpd_param_s data{};
  ASSERT_EQ(ZR_ask_hpd_data("hpd1", &data), 0);
  EXPECT_EQ(data.valid, 1);
  EXPECT_DOUBLE_EQ(data.back_angle, 24.0);
  EXPECT_DOUBLE_EQ(data.hip_angle, 95.0);
  EXPECT_DOUBLE_EQ(data.seat_height, 300.0);
  // sgrp_to_ahp is derived from the inputs: SgRP x 1200 minus AHP x 800 gives 400.
  EXPECT_DOUBLE_EQ(data.sgrp_to_ahp, 400.0);
  EXPECT_DOUBLE_EQ(data.ahp_x, 800.0);
  EXPECT_DOUBLE_EQ(data.sgrp_y, -370.0);
  EXPECT_DOUBLE_EQ(data.sgrp_z, 600.0);

  // Renamed and prefixed outputs are still read, through "root:NAME:" too.
  ASSERT_EQ(ZR_add_prefix_to_rl_expression_name("hpd1", "sgrp_x_exp_output", "hpd1"), 0);
  ASSERT_EQ(ZR_rename_rl_expression_name("hpd1", "seat_height_exp_output", "my_h30"), 0);
  ASSERT_EQ(ZR_ask_hpd_data("root:hpd1:", &data), 0);
  EXPECT_EQ(data.valid, 1);
  EXPECT_DOUBLE_EQ(data.seat_height, 300.0);
  EXPECT_DOUBLE_EQ(data.sgrp_to_ahp, 400.0);

  // An output that names no expression any more makes the data invalid.
  host::setRuleOutput(*host::findRule(part, "hpd1"), "rt_hip_angle_exp", "42");
  ASSERT_EQ(ZR_ask_hpd_data("hpd1", &data), 0);
  EXPECT_EQ(data.valid, 0);
  EXPECT_EQ(data.back_angle, 0.0);

  // An unknown name returns the code 620002. The armed fault makes the next call return 4711
  // instead.
  EXPECT_EQ(ZR_ask_hpd_data("nosuch", &data), 620002);
  host::armFault({"ZR_ask_hpd_data", 4711});
  EXPECT_EQ(ZR_ask_hpd_data("hpd1", &data), 4711);
}

TEST_F(HrOccupant, HostDesignQueriesTellDesignsFromOtherInstances) {
  start(0);
  const double sgrp[3] = {1200, -370, 600};
  const tag_t design = makeDesign("hpd1", 24.0, 300.0, sgrp, 800.0);
  // An instance of another class, so the HPD queries can be checked against a rule that is not a
  // design.
  const tag_t occupant = [&] {
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", "occ1", "%kz_zr_occupant_packaging", 0, nullptr, nullptr), 0);
    tag_t f = NULL_TAG;
    EXPECT_EQ(0, ZR_ask_feature_tag_and_name("occ1", &f, nullptr));
    return f;
  }();
  ASSERT_NE(occupant, NULL_TAG);

  ZR_hpd_param_s data{};
  // For a rule of another class, the data call still returns 0 but marks the record invalid.
  EXPECT_EQ(ZR_ask_hpd_data("occ1", &data), 0);
  EXPECT_EQ(data.valid, 0);

  struct Case {
    const char* name;
    bool satisfied;
    int rc;
    tag_t feature;
  };
  // A name or root path of a design is satisfied and returns its feature. occ1 is treated like an
  // unknown name, returning 620002 and writing NULL_TAG over the 99999 start value.
  for (const Case& c : {Case{"hpd1", true, 0, design}, Case{"root:hpd1:", true, 0, design},
                        Case{"occ1", false, 620002, NULL_TAG}, Case{"nosuch", false, 620002, NULL_TAG}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZR_is_hpd_satisfied(c.name, 7), c.satisfied);
    tag_t feature = 99999;
    EXPECT_EQ(ZR_ask_feature_tag_by_name(c.name, kHpdClass, &feature), c.rc);
    EXPECT_EQ(feature, c.feature);
  }
  unsatisfied("hpd1");
  EXPECT_FALSE(ZR_is_hpd_satisfied("hpd1", 7));

  // The satisfied list with features, parallel to the names.
  const tag_t second = makeDesign("hpd2", 24.0, 300.0, sgrp, 800.0);
  int count = -1;
  char** names = nullptr;
  tag_t* features = nullptr;
  ASSERT_EQ(ZR_ask_all_rules_satisfied(kHpdClass, 7, &count, &names, &features), 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names[0], "hpd2");
  EXPECT_EQ(features[0], second);
  // The caller frees each name, then the name array, then the feature array.
  SM_free(names[0]);
  SM_free(names);
  SM_free(features);
  // On a failed query, the count is set to 0 and the feature array to null.
  host::armFault({"ZR_ask_all_rules_satisfied", 4712});
  EXPECT_EQ(ZR_ask_all_rules_satisfied(kHpdClass, 7, &count, &names, &features), 4712);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(features, nullptr);
}

}  // namespace hr_occupant_test
