// Tests of the hand reach wizard's steering wheel step driven through the
// scripted user: the range checks and their messages in millimetre and inch
// parts, the field labels, picking the steering wheel centre in the dialog
// and with the point dialog, the fallback when the dialog cannot select,
// and the illustration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/rules.h"
#include "hpoint/zr_hrwiz_app.h"
#include "tests/transcript_util.h"

namespace hr_sw_test {

using testutil::Message;
using testutil::messages;

using json = nlohmann::ordered_json;
using Corvane::ZR_HRWIZ_app;

// The label the steering wheel step's dialog carries in the transcript and in scripted answers;
// run() addresses bare answers to it and showings() filters on it.
constexpr const char* kStep = "SwStep";
// The selection prompt. count() looks for it under "point_selection" to tell how often selection
// in the dialog was started, and under "point" to tell how often the point dialog asked.
constexpr const char* kPrompt = "Define the Steering Wheel Center";

// Field names once the dialog is shown: the label with its range.
const char* const kMmFields[4] = {
    "AHP to SWC Length (L11) ( 152.0 - 660.0 mm )", "AHP to SWC Height (H17) ( 530.0 - 838.0 mm )",
    "Steering Wheel Diameter (W9) ( 330.0 - 600.0 mm )", "Steering Wheel Angle (A18) ( 10.0 - 77.0 deg )"};
// Inch bounds are their own numbers, not converted millimetres. The labels show one decimal while
// the check's messages show two, so H17's label reads 20.9 but 20.87 still passes.
const char* const kInchFields[4] = {
    "AHP to SWC Length (L11) ( 6.0 - 26.0 in )", "AHP to SWC Height (H17) ( 20.9 - 33.0 in )",
    "Steering Wheel Diameter (W9) ( 13.0 - 23.6 in )", "Steering Wheel Angle (A18) ( 10.0 - 77.0 deg )"};

// Each test builds a part and a wizard with start(), then drives the steering wheel step through
// the scripted user and reads the session transcript back.
class HrSw : public ::testing::Test {
 protected:
  // Starts every test from an empty session; start() resets again because the table-driven tests
  // call it once per case.
  void SetUp() override { host::resetSession(); }

  // A new part (0 millimetre, 1 inch) and a wizard on it, as a create run
  // starts: the defaults are in every step.
  void start(int units) {
    // Without this reset, the transcript and queued answers of an earlier case would leak into
    // messages(), showings() and count() for the next one.
    host::resetSession();
    // The unit argument follows the comment above: 0 makes a millimetre part, 1 an inch part.
    tag_t part = host::newPart("hand_reach", units);
    KBL_init_part(part);
    // Mode 0 is the create wizard; the wizard tests show mode 1 titled as an edit.
    app = ZR_HRWIZ_create_app(0);
    ZR_HRWIZ_init_app(app, 0, NULL_TAG);
    // sw and app stay null until start() runs, so every test must call start() before using the
    // helpers.
    sw = app->askSwStep();
  }

  // Writes occupant step values by index: L8 at 4, W20 at 5, H30 at 2 and H70 at 6. std::to_string
  // turns 800 into "800.000000". The pick tests' expected numbers agree with x = L8 + L11, y = W20
  // and z = H17 + H70 − H30. For example, 800 + 450 = 1250 and 650 + 600 − 350 = 900.
  void setOccupant(double l8, double w20, double h30, double h70) {
    const std::pair<int, double> values[] = {{4, l8}, {5, w20}, {2, h30}, {6, h70}};
    for (const auto& [index, value] : values) app->askOccupantStep()->setParaArray(index, std::to_string(value).c_str());
  }

  // Copies the first three origin values and nine matrix values into fixed arrays, so callers must
  // pass at least that many.
  void setVehicleCsys(const std::vector<double>& origin, const std::vector<double>& matrix) {
    double o[3], m[9];
    for (int i = 0; i < 3; ++i) o[i] = origin[i];
    for (int i = 0; i < 9; ++i) m[i] = matrix[i];
    app->setVehicleCsys(o, m);
  }

  // Returns the stored text as it stands, unevaluated. "350+1" stays an expression, while a pick
  // writes fixed six-decimal numbers such as "450.000000".
  std::string text(int index) {
    char t[Corvane::ZR_HRWIZ_TEXT_SIZE] = "";
    sw->askParaArray(index, t);
    return t;
  }

  // Runs the step's dialog once with the answers; a dialog answer needs no
  // title of its own.
  int run(const std::vector<json>& answers) {
    // Takes each answer by value so it can be rewrapped before it is queued.
    for (json a : answers) {
      // An answer with no message, point or dialog key is made into a dialog answer for kStep. For
      // example, {"do":"cancel"} becomes {"dialog":"SwStep","do":"cancel"}, with dialog first
      // because ordered_json keeps insertion order.
      if (!a.contains("message") && !a.contains("point") && !a.contains("dialog")) {
        json dialog = {{"dialog", kStep}};
        for (const auto& [key, value] : a.items()) dialog[key] = value;
        a = dialog;
      }
      // Answers are queued in order, and the scripted user consumes them as dialogs and messages
      // appear.
      host::user().add(a);
    }
    // The step's own result code, for example MT_CANCEL or MT_NEXT, is handed back to the test.
    return sw->uiMain();
  }

  // The items of each showing of the step's dialog, in order.
  static std::vector<json> showings() {
    std::vector<json> shown;
    // Only entries carrying "items" count as a showing; other transcript entries naming the dialog
    // are skipped.
    for (const auto& e : host::session().transcript)
      if (e.value("dialog", std::string()) == kStep && e.contains("items")) shown.push_back(e["items"]);
    return shown;
  }

  // Returns the first item with that name, or a null json when none has it, so a missing field
  // makes the value comparison fail.
  static json field(const json& items, const std::string& name) {
    for (const auto& i : items)
      if (i.value("name", std::string()) == name) return i;
    return json();
  }

  // Where each "SWC" label was drawn, in order.
  static std::vector<std::vector<double>> swcMarkers() {
    // Each showing of the dialog draws one "SWC" label, so the tests expect as many markers as
    // showings; the last marker shows the latest centre.
    std::vector<std::vector<double>> at;
    for (const auto& e : host::session().transcript)
      if (e.value("text", std::string()) == "SWC") at.push_back(e["at"].get<std::vector<double>>());
    return at;
  }

  // Entries whose key holds a non-string value, such as coordinates, are not counted.
  static int count(const char* key, const std::string& value) {
    int n = 0;
    for (const auto& e : host::session().transcript)
      if (e.contains(key) && e[key].is_string() && e[key] == value) ++n;
    return n;
  }

  ZR_HRWIZ_app* app = nullptr;
  Corvane::ZR_HRWIZ_sw_step* sw = nullptr;
};

// ---------------------------------------------------------------------------
// The check.

TEST_F(HrSw, ChecksEachValueAtItsBoundsInBothUnits) {
  // One check of one value. A null title means the text passes; otherwise title and rangeText are
  // the message's heading and single line.
  struct Case {
    const char* id;
    int units;
    int index;
    const char* text;
    const char* title;  // null: passes
    const char* rangeText;
  };
  const char* const l11 = "AHP to SWC Length (L11)";
  const char* const h17 = "AHP to SWC Height (H17)";
  const char* const w9 = "Steering Wheel Diameter (W9)";
  const char* const a18 = "Steering Wheel Angle (A18)";
  // Bounds are inclusive. Text is evaluated before the check, so "70+7" gives 77 and passes, while
  // "300*2+1" gives 601 and fails. The A18 pair puts the check's tolerance above the bound between
  // 5e-11, which passes, and 1e-9, which fails.
  const Case cases[] = {
      {"mm L11 at the lower bound", 0, 0, "152", nullptr, nullptr},
      {"mm L11 below", 0, 0, "151.99", l11, "Enter a value between range 152.00 - 660.00 mm."},
      {"mm L11 at the upper bound", 0, 0, "660", nullptr, nullptr},
      {"mm L11 above", 0, 0, "660.01", l11, "Enter a value between range 152.00 - 660.00 mm."},
      {"mm H17 below", 0, 1, "529.99", h17, "Enter a value between range 530.00 - 838.00 mm."},
      {"mm H17 at the upper bound", 0, 1, "838", nullptr, nullptr},
      {"mm W9 above", 0, 2, "600.01", w9, "Enter a value between range 330.00 - 600.00 mm."},
      {"mm W9 at the lower bound", 0, 2, "330", nullptr, nullptr},
      {"mm A18 at the upper bound", 0, 3, "77", nullptr, nullptr},
      {"mm A18 above", 0, 3, "77.01", a18, "Enter a value between range 10.00 - 77.00 deg."},
      {"mm A18 within the tolerance", 0, 3, "77.00000000005", nullptr, nullptr},
      {"mm A18 beyond the tolerance", 0, 3, "77.000000001", a18, "Enter a value between range 10.00 - 77.00 deg."},
      {"mm A18 below", 0, 3, "9.99", a18, "Enter a value between range 10.00 - 77.00 deg."},
      {"mm A18 as an expression", 0, 3, "70+7", nullptr, nullptr},
      {"mm W9 as an expression out of range", 0, 2, "300*2+1", w9, "Enter a value between range 330.00 - 600.00 mm."},
      // In an inch part the bounds are their own numbers, not converted millimetres.
      {"inch L11 at the lower bound", 1, 0, "6", nullptr, nullptr},
      {"inch L11 below", 1, 0, "5.99", l11, "Enter a value between range 6.00 - 26.00 in."},
      {"inch L11 at the upper bound", 1, 0, "26", nullptr, nullptr},
      {"inch L11 above", 1, 0, "26.01", l11, "Enter a value between range 6.00 - 26.00 in."},
      {"inch H17 at the lower bound", 1, 1, "20.87", nullptr, nullptr},
      {"inch H17 below", 1, 1, "20.86", h17, "Enter a value between range 20.87 - 33.00 in."},
      {"inch W9 at the upper bound", 1, 2, "23.6", nullptr, nullptr},
      {"inch W9 above", 1, 2, "23.61", w9, "Enter a value between range 13.00 - 23.60 in."},
      {"inch A18 above", 1, 3, "77.01", a18, "Enter a value between range 10.00 - 77.00 deg."},
      {"inch A18 at the lower bound", 1, 3, "10", nullptr, nullptr},
  };
  // Each case gets a fresh part, because the units differ between cases and because messages()
  // must see only this case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // Only one field changes. The other three keep start()'s defaults, which the passing cases
    // show to be in range in both units.
    sw->setParaArray(c.index, c.text);
    // A failing case queues the OK press for the message it expects; done() at the end proves that
    // answer was used.
    if (c.title) host::user().add({{"message", c.title}, {"press", "OK"}});
    // CheckInput's answer is also stored as the step's result, which askResult reports.
    const bool ok = sw->CheckInput();
    EXPECT_EQ(ok, c.title == nullptr);
    EXPECT_EQ(sw->askResult(), ok);
    std::vector<Message> expected;
    if (c.title) expected.push_back({c.title, {c.rangeText}});
    EXPECT_EQ(messages(), expected);
    EXPECT_TRUE(host::user().done());
  }
}

// The fields are checked as L11, H17, W9, A18, and checking stops at the first fault, so exactly
// one message appears.
TEST_F(HrSw, StopsAtTheFirstFaultInFieldOrder) {
  struct Case {
    const char* id;
    std::vector<const char*> texts;  // L11, H17, W9, A18
    Message shown;
  };
  // In "W9 before A18", A18 = 90 is also out of range, but W9 = 700 is met first. The last case
  // puts L11 = 100 before a broken A18, yet only the expression error shows. So all four texts are
  // evaluated before any range is checked.
  const Case cases[] = {
      {"every value out of range",
       {"100", "100", "100", "100"},
       {"AHP to SWC Length (L11)", {"Enter a value between range 152.00 - 660.00 mm."}}},
      {"H17 before W9", {"400", "900", "700", "23"}, {"AHP to SWC Height (H17)", {"Enter a value between range 530.00 - 838.00 mm."}}},
      {"W9 before A18", {"400", "620", "700", "90"}, {"Steering Wheel Diameter (W9)", {"Enter a value between range 330.00 - 600.00 mm."}}},
      // A text that does not evaluate shows the expression error and no
      // range message, not even for values out of range after it.
      {"an unknown name", {"400", "frob", "100", "100"}, {"Expression", {}}},
      {"a broken expression before a range fault", {"100", "620", "380", "23+"}, {"Expression", {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    // All four fields are set so the order of faults is fully under the case's control.
    for (int i = 0; i < 4; ++i) sw->setParaArray(i, c.texts[i]);
    host::user().add({{"message", c.shown.title}, {"press", "OK"}});
    EXPECT_FALSE(sw->CheckInput());
    EXPECT_FALSE(sw->askResult());
    std::vector<Message> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, c.shown.title);
    // The expression cases leave lines empty, so only the title is compared; the failing text is
    // checked in the next test.
    if (!c.shown.lines.empty()) {
      EXPECT_EQ(shown[0].lines, c.shown.lines);
    }
  }
}

// The expression error's first line repeats the text that failed to evaluate.
TEST_F(HrSw, AnExpressionErrorNamesTheTextThatFailed) {
  start(0);
  sw->setParaArray(1, "frob");
  host::user().add({{"message", "Expression"}, {"press", "OK"}});
  EXPECT_FALSE(sw->CheckInput());
  std::vector<Message> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_FALSE(shown[0].lines.empty());
  EXPECT_EQ(shown[0].lines[0], "frob");
}

// ---------------------------------------------------------------------------
// The dialog.

TEST_F(HrSw, TheDialogShowsTheValuesWithRangesByUnitAndStartsSelection) {
  struct Case {
    const char* id;
    int units;
    const char* const* fields;
  };
  const Case cases[] = {{"millimetre", 0, kMmFields}, {"inch", 1, kInchFields}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // "400+1" checks that the dialog shows the stored expression, not its value.
    const char* texts[4] = {"400+1", "620", "380", "23"};
    for (int i = 0; i < 4; ++i) sw->setParaArray(i, texts[i]);
    // Cancel closes the dialog at once, so there is exactly one showing to inspect.
    EXPECT_EQ(run({{{"do", "cancel"}}}), MT_CANCEL);
    std::vector<json> shown = showings();
    ASSERT_EQ(shown.size(), 1u);
    const json& items = shown[0];
    // Seven items in order: the intro text, a separator, the four fields and the illustration
    // button.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0]["text"], "This step allows you to define parameters associated with the steering wheel.");
    EXPECT_EQ(items[1]["kind"], "separator");
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(c.fields[i]);
      json f = items[2 + i];
      EXPECT_EQ(f.value("name", std::string()), c.fields[i]);
      EXPECT_EQ(f["value"], texts[i]);
    }
    EXPECT_EQ(items[6].value("name", std::string()), "Illustration >>");
    // Showing the dialog starts point selection once with the step's prompt.
    EXPECT_EQ(count("point_selection", kPrompt), 1);
    EXPECT_EQ(host::session().prompt, "Define parameters associated with the steering wheel");
  }
}

// A field's value is stored and checked when it is confirmed, while the dialog is still open.
TEST_F(HrSw, ConfirmingAFieldStoresTheFieldsAndChecksAtOnce) {
  start(0);
  // A18 first takes a value out of range: its message comes while the
  // dialog is open; then L11 is set within range.
  int result = run({{{"set", {{kMmFields[3], "77.01"}}}},
                    {{"message", "Steering Wheel Angle (A18)"}, {"press", "OK"}},
                    {{"set", {{kMmFields[0], "500"}}}, {"do", "next"}},
                    {{"message", "Steering Wheel Angle (A18)"}, {"press", "OK"}}});
  // Next still ends the dialog with MT_NEXT although A18 stays out of range; the failed check
  // shows only in the step's result and in the second message.
  EXPECT_EQ(result, MT_NEXT);
  EXPECT_EQ(text(0), "500");
  EXPECT_EQ(text(3), "77.01");
  EXPECT_EQ(messages().size(), 2u);
  // The group reports it is ready for apply even though the step's own result is false.
  EXPECT_TRUE(sw->askGroup()->askReadyForApply());
  EXPECT_FALSE(sw->askResult());
  EXPECT_TRUE(host::user().done());
}

TEST_F(HrSw, APickInTheDialogSetsLengthAndHeightFromTheHeelPoint) {
  struct Case {
    const char* id;
    std::vector<double> origin, matrix;
    std::vector<double> pick;  // work-part coordinates
    std::vector<double> swc;   // where the marker belongs, work-part coordinates
  };
  // The identity case makes vehicle and work-part coordinates the same.
  const std::vector<double> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Turned half round about z and moved: vehicle (x, y, z) lies at
  // (1000 - x, 200 - y, z - 50).
  const std::vector<double> turned = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  // The turned case's pick (−250, 570, 850) maps to vehicle (1000 + 250, 200 − 570, 850 + 50) =
  // (1250, −370, 900), the same vehicle point as the first case. So both give the same L11 and
  // H17.
  const Case cases[] = {
      {"vehicle csys at the origin", {0, 0, 0}, identity, {1250, -370, 900}, {1250, -370, 900}},
      {"turned and moved vehicle csys", {1000, 200, -50}, turned, {-250, 570, 850}, {-250, 570, 850}},
      // The picked width plays no part: the centre stays on the SgRP's width.
      {"a pick off the driver's width", {0, 0, 0}, identity, {1250, 0, 900}, {1250, -370, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    setVehicleCsys(c.origin, c.matrix);
    // With L8 = 800, W20 = −370, H30 = 350 and H70 = 600, the pick gives L11 = 1250 − 800 = 450
    // and H17 = 900 − 600 + 350 = 650.
    setOccupant(800, -370, 350, 600);
    // W9 is set to an expression so the test can show that a pick leaves fields other than L11 and
    // H17 as they were.
    sw->setParaArray(2, "350+1");
    int result = run({{{"pick", c.pick}}, {{"do", "next"}}});
    EXPECT_EQ(result, MT_NEXT);
    // Picked values are written as six-decimal numbers, replacing whatever text was there.
    EXPECT_EQ(text(0), "450.000000");
    EXPECT_EQ(text(1), "650.000000");
    EXPECT_EQ(text(2), "350+1");
    EXPECT_EQ(text(3), "23.000000");
    // The dialog shows the new values and the marker the new centre.
    std::vector<json> shown = showings();
    // After a pick the dialog is shown again, giving two showings and two markers.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(field(shown[1], kMmFields[0])["value"], "450.000000");
    EXPECT_EQ(field(shown[1], kMmFields[1])["value"], "650.000000");
    std::vector<std::vector<double>> markers = swcMarkers();
    ASSERT_EQ(markers.size(), 2u);
    // The marker is compared in work-part coordinates with a tolerance, because the turned case
    // passes through the vehicle transform.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(markers[1][i], c.swc[i], 1e-9) << i;
    // Selection goes on after a pick.
    EXPECT_EQ(count("point_selection", kPrompt), 2);
  }
}

// The first marker comes from evaluating the current texts, so "400+50" places it at 800 + 450 =
// 1250 along x.
TEST_F(HrSw, TheMarkerStartsAtTheCentreOfTheCurrentValues) {
  start(0);
  setOccupant(800, -370, 350, 600);
  const char* texts[4] = {"400+50", "650", "380", "23"};
  for (int i = 0; i < 4; ++i) sw->setParaArray(i, texts[i]);
  run({{{"do", "cancel"}}});
  std::vector<std::vector<double>> markers = swcMarkers();
  ASSERT_EQ(markers.size(), 1u);
  // The marker is compared exactly here, because these coordinates need no transform.
  EXPECT_EQ(markers[0], (std::vector<double>{1250, -370, 900}));
}

TEST_F(HrSw, WithoutSelectionInTheDialogThePointDialogAsksAndTheStepShowsAgain) {
  struct Case {
    const char* id;
    json point;
    const char* l11;
    const char* h17;
  };
  // The point dialog's answer is coordinates, "cancel" or "back". Only coordinates change the
  // texts.
  const Case cases[] = {
      {"a point", {1250, -370, 900}, "450.000000", "650.000000"},
      {"cancel keeps the texts", "cancel", "400+1", "600+2"},
      // Back hands back the start, the centre of the current values.
      {"back keeps the texts", "back", "400+1", "600+2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    setOccupant(800, -370, 350, 600);
    sw->setParaArray(0, "400+1");
    sw->setParaArray(1, "600+2");
    // The armed fault makes the dialog's selection fail to start, so the step falls back to the
    // point dialog.
    host::armFault({"UI_POINT_activate_selection", 630001, 1, 1, "return"});
    host::user().add({{"point", c.point}});
    // The step's own loop: the fallback result shows the step again.
    app->initAllStepStatus(true);
    app->setCurrentStepAt(Corvane::ZR_HRWIZ_SW_GROUP, 0);
    // The dialog shown again after the point dialog is cancelled, ending the wizard with
    // MT_CANCEL.
    host::user().add({{"dialog", kStep}, {"do", "cancel"}});
    EXPECT_EQ(app->doWizard(), MT_CANCEL);
    EXPECT_EQ(text(0), c.l11);
    EXPECT_EQ(text(1), c.h17);
    std::vector<json> shown = showings();
    // The one showing with items comes after the point dialog, because its L11 field already holds
    // the value the point gave.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(field(shown[0], kMmFields[0])["value"], c.l11);
    EXPECT_EQ(count("point", kPrompt), 1);
    EXPECT_TRUE(host::user().done());
  }
}

// The pick's values are replaced by the point dialog's: 1300 − 800 = 500 and 950 − 600 + 350 =
// 700.
TEST_F(HrSw, ASelectionThatCannotRestartAfterAPickFallsBackToThePointDialog) {
  start(0);
  setOccupant(800, -370, 350, 600);
  // The first activation works; the one after the pick fails.
  host::armFault({"UI_POINT_activate_selection", 630001, 2, 1, "return"});
  host::user().add({{"dialog", kStep}, {"pick", {1250, -370, 900}}});
  host::user().add({{"point", {1300, -370, 950}}});
  // The point dialog asks once, and both queued answers are used.
  EXPECT_EQ(sw->uiMain(), 888);
  EXPECT_EQ(text(0), "500.000000");
  EXPECT_EQ(text(1), "700.000000");
  EXPECT_EQ(count("point", kPrompt), 1);
  EXPECT_TRUE(host::user().done());
}

// Pressing the illustration button opens a second dialog; its OK returns to the step.
TEST_F(HrSw, IllustrationShowsTheSteeringWheelPicture) {
  start(0);
  host::user().add({{"dialog", kStep}, {"do", "press:Illustration >>"}});
  host::user().add({{"dialog", "Illustration-Dimensions Definition"}, {"do", "ok"}});
  EXPECT_EQ(sw->uiMain(), 6);
  // The illustration must appear as a single entry carrying both the header and the title.
  bool found = false;
  for (const auto& e : host::session().transcript)
    if (e.value("header", std::string()) == "Display illustration for steering wheel parameters" &&
        e.value("title", std::string()) == "Illustration-Dimensions Definition")
      found = true;
  EXPECT_TRUE(found);
  std::vector<json> items;
  for (const auto& e : host::session().transcript)
    if (e.value("dialog", std::string()) == "Illustration-Dimensions Definition") items.push_back(e["items"]);
  ASSERT_EQ(items.size(), 1u);
  // The first item's text, or its name when it has no text, must be the steering wheel bitmap.
  EXPECT_EQ(items[0][0].value("text", items[0][0].value("name", std::string())), "illu_hr_sw.bmp");
}

}  // namespace hr_sw_test
