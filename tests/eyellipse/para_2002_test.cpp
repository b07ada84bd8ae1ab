// Tests of the SEP2002 class A parameter steps. Page 1: the seat-track-
// travel lists and their codes (crossed with the inclusive percentile and
// the EEC points), the seat position and the fixed-seat back angle, and the
// check with its EEC warning. Page 2: the adjustable-seat step (defaults,
// the crossed L1/L31 fields, the four-point "Select Point" sequence and its
// markers, the H30 and L6 ranges in both unit systems) and the fixed-seat
// step (SgRP picking, fallback and check).
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_para_2002_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "elwiz_output_fixture.h"
#include "host/display.h"
#include "host/internal/error.h"
#include "host/vehicle.h"
#include "tests/transcript_util.h"

namespace para_2002_test {

using testutil::kOutside;

using elwiz_test::json;
using elwiz_test::Lines;
using elwiz_test::events;
using elwiz_test::inputErrors;
using elwiz_test::itemNamed;
using elwiz_test::labels;
using elwiz_test::lastItems;
using elwiz_test::shownItems;
using elwiz_test::toWork;
using Corvane::ZR_ELWIZ_para_2002_as_step;
using Corvane::ZR_ELWIZ_para_2002_fs_step;
using Corvane::ZR_ELWIZ_para_2002_step;

// Dialog title and item names the tests look up. kSlider and kA40 show the same text, "Back Angle
// (A40)"; kA40 adds the "#2" suffix, which tells the text field apart from the slider in the item
// list.
const char* kLabel = "Class A Parameter";
const char* kTL23 = "Seat Track Travel (TL23)";
const char* kSeat = "Seat Position";
const char* kSlider = "Back Angle (A40)";
const char* kA40 = "Back Angle (A40)#2";
const char* kDriver = "Driver and Front Outboard Passenger";
const char* kCenter = "Front Center Passenger";
const char* kOtherRows = "All Other Rows";
const char* kPrpLength = "PRP Length Coordinate (L1)";
const char* kSgrpLength = "SgRP Length Coordinate (L31)";
const char* kW20 = "SgRP Width Coordinate (W20)";
const char* kH8 = "AHP Height Coordinate (H8)";
const char* kH30 = "Seat Height (H30)";
const char* kL6 = "PRP to SWC Length (L6)";
const char* kH70 = "SgRP Height Coordinate (H70)";

// Each test starts from a rebuilt app in millimetres (units 0) with the SEP2002 standard, class
// settings 0, 0 and a default parameter record. The record's point values are chosen so that the
// adjustable and fixed-seat steps show known defaults.
class Elwiz2002 : public elwiz_test::ElwizOutputTest {
 protected:
  void SetUp() override {
    ElwizOutputTest::SetUp();
    setUp(0);
  }
  // Cases that switch units call setUp again in their loop. That repeats the whole rebuild, so
  // each case stores its own values afresh afterwards.
  void setUp(int units) {
    rebuild(units);
    elwiz_test::setTestVehicleCsys(app);
    setStandard(Corvane::ZR_ELWIZ_SEP2002, 1, 0, 0);
    setClass(0, 0);
    // These record fields come back as the step defaults. For example, sgrp_x 1300 shows as
    // "1300.000000", and transmission_type 1 shows as "Without Clutch Pedal".
    rec = ZR_ELWIZ_ask_default_parameters();
    rec->prp_x = 100.0;
    rec->sgrp_x = 1300.0;
    rec->sgrp_y = -350.0;
    rec->sgrp_z = 600.0;
    rec->heel_z = 300.0;
    rec->seat_height = 300.0;
    rec->prp_to_swc = 600.0;
    rec->transmission_type = 1;
  }

  // The three steps of interest sit in group 3 at indexes 3, 4 and 5; run takes the same index.
  ZR_ELWIZ_para_2002_step* page1() { return step<ZR_ELWIZ_para_2002_step>(3, 3); }
  ZR_ELWIZ_para_2002_as_step* adjustable() { return step<ZR_ELWIZ_para_2002_as_step>(3, 4); }
  ZR_ELWIZ_para_2002_fs_step* fixedSeat() { return step<ZR_ELWIZ_para_2002_fs_step>(3, 5); }
  // Makes the step current before calling uiMain and returns its result, which the tests compare
  // with MT_NEXT, 3 (after Select Point) or 888 (after the point-dialog fallback).
  int run(int index) {
    app->setCurrentStepAt(3, index);
    return app->askStep(3, index)->uiMain();
  }

  // Mirrors the outputs of askpara2002Parameters: travel code, EEC travel code, seat code and back
  // angle text.
  struct Page1 {
    int tl23 = 0, tl23Eec = 0, seat = 0;
    std::string l40;
  };
  Page1 values1() {
    Page1 v;
    // The step writes the back angle text into this 133-character buffer; the same size is used
    // for every text buffer below.
    char l40[133];
    page1()->askpara2002Parameters(&v.tl23, &v.tl23Eec, l40, &v.seat);
    v.l40 = l40;
    return v;
  }
  // Reads the raw attribute, which can differ from the reported tl23. With percentile 2, a fixed
  // seat is stored as 1 but reported as 2.
  int storedTL23() { return OM_ask_int(page1(), ZR_ELWIZ_para_2002_step::TL23AttId); }
  // The status is set true as well, because check_input reports "No parameters entered" while the
  // status is false (see the end of Page1Check).
  void store1(int tl23, int tl23Eec, const char* l40, int seat) {
    page1()->setpara2002Parameters(tl23, tl23Eec, l40, seat);
    page1()->setStatus(true);
  }

  struct Page2 {
    std::string l1, l31, w20, h8, h30, l6;
    int transmission = 0;
  };
  Page2 values2() {
    char l1[133], l31[133], w20[133], h8[133], h30[133], l6[133];
    Page2 v;
    adjustable()->askpara2002asParameters(l1, l31, w20, h8, h30, l6, &v.transmission);
    // v.transmission is written by the ask call first; rebuilding v from the buffers carries that
    // value over.
    v = {l1, l31, w20, h8, h30, l6, v.transmission};
    return v;
  }
  void store2(const char* l1, const char* l31, const char* w20, const char* h8, const char* h30, const char* l6) {
    // The final argument, transmission 0, corresponds to "With Clutch Pedal", as the first-visit
    // test shows.
    adjustable()->setpara2002asParameters(l1, l31, w20, h8, h30, l6, 0);
    adjustable()->setStatus(true);
  }

  ZR_ELWIZ_param_s* rec = nullptr;
};

// ---------------------------------------------------------------------------
// Page 1.

TEST_F(Elwiz2002, Page1ItemsFollowTheLayout) {
  // Answers are queued before run. "cancel" closes the dialog after its first showing, so
  // shownItems(0) is that showing.
  store1(0, 0, "25", 0);
  answer(kLabel, nullptr, "cancel");
  run(3);
  json items = shownItems(0);
  // Seven items in order: title label, separator, travel option, seat radio, back angle label,
  // slider and text field.
  ASSERT_EQ(items.size(), 7u);
  const char* kinds[] = {"label", "separator", "option", "radio", "label", "slider", "text"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(items[2]["name"], kTL23);
  EXPECT_EQ(items[3]["name"], kSeat);
  EXPECT_EQ(items[4]["text"], "Back Angle (A40)");
  EXPECT_EQ(items[5]["name"], kSlider);
  EXPECT_EQ(items[6]["name"], kA40);
  EXPECT_EQ(host::session().prompt, "Define vehicle parameters for the eyellipse");
  EXPECT_NE(app->askCurrentDialogData(), nullptr);
}

// EEC travel choices in millimetres. Their order matters: the list position becomes the EEC code,
// e.g. "133mm<TL23<145mm" at position 2 gives tl23Eec 2, and "Fixed" gives 5.
const Lines kEecMm = {"TL23>158mm",       "146mm<TL23<158mm", "133mm<TL23<145mm", "121mm<TL23<132mm",
                      "108mm<TL23<120mm", "1mm<TL23<108mm",   "Fixed"};
// The same ranges in inches, each the millimetre bound divided by 25.4, e.g. 158 / 25.4 ≈ 6.22.
const Lines kEecInch = {"TL23>6.22inch",          "5.75inch<TL23<6.22inch", "5.24inch<TL23<5.71inch",
                        "4.76inch<TL23<5.20inch", "4.25inch<TL23<4.72inch", "0.04inch<TL23<4.25inch",
                        "Fixed"};

// The fourth argument of setStandard is the EEC flag, and the second argument of setClass is the
// percentile. Without EEC, percentile 2 offers only the two seat kinds, while percentiles 1 and 5
// split at one 133 mm (5.23 inch) threshold.
TEST_F(Elwiz2002, Page1TravelListsByOutputsPercentileAndUnits) {
  struct Case {
    const char* id;
    int units, eec, percentile;
    Lines choices;
  };
  const Case cases[] = {
      {"EEC mm", 0, 1, 0, kEecMm},
      {"EEC inclusive inch", 1, 1, 2, kEecInch},
      {"inclusive mm", 0, 0, 2, {"Adjustable Seat", "Fixed Seat"}},
      {"inclusive inch", 1, 0, 2, {"Adjustable Seat", "Fixed Seat"}},
      {"tangent 99 mm", 0, 0, 1, {"TL23>133mm", "1mm<TL23<133mm", "Fixed Seat"}},
      {"both inch", 1, 0, 5, {"TL23>5.23inch", "0.04inch<TL23<5.23inch", "Fixed Seat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Rebuilding per case keeps the units and the stored codes of one case from leaking into the
    // next.
    setUp(c.units);
    setStandard(0, 1, 0, c.eec);
    setClass(0, c.percentile);
    store1(0, 0, "25", 0);
    answer(kLabel, nullptr, "cancel");
    run(3);
    EXPECT_EQ(itemNamed(shownItems(0), kTL23)["choices"].get<Lines>(), c.choices);
  }
}

// A choice stores its codes; readers see a fixed seat as 2; the next
// showing shows the choice again.
TEST_F(Elwiz2002, Page1TravelChoiceCodesAndReopening) {
  // stored is the raw TL23 attribute, reported is the tl23 that readers get, and tl23Eec is the
  // EEC code.
  struct Case {
    int eec, percentile;
    const char* choice;
    int stored, reported, tl23Eec;
  };
  // With EEC and percentile 0, the upper ranges store 0, the lower ranges 1 and Fixed 2. With
  // percentile 2, the tested ranges store 0 and Fixed stores 1 but reports 2. A fixed seat always
  // carries EEC code 5.
  const Case cases[] = {
      {1, 0, "TL23>158mm", 0, 0, 0},
      {1, 0, "133mm<TL23<145mm", 0, 0, 2},
      {1, 0, "121mm<TL23<132mm", 1, 1, 3},
      {1, 0, "1mm<TL23<108mm", 1, 1, 5},
      {1, 0, "Fixed", 2, 2, 5},
      {1, 2, "108mm<TL23<120mm", 0, 0, 4},
      {1, 2, "1mm<TL23<108mm", 0, 0, 5},
      {1, 2, "Fixed", 1, 2, 5},
      {0, 0, "TL23>133mm", 0, 0, 0},
      {0, 1, "1mm<TL23<133mm", 1, 1, 3},
      {0, 5, "Fixed Seat", 2, 2, 5},
      {0, 2, "Adjustable Seat", 0, 0, 0},
      {0, 2, "Fixed Seat", 1, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice + std::string(" percentile ") + std::to_string(c.percentile));
    // Clearing the transcript restarts the showing count, so shownItems(1) below means the second
    // showing of this case.
    host::session().transcript = json::array();
    setStandard(0, 1, 0, c.eec);
    setClass(0, c.percentile);
    store1(0, 0, "25", 0);
    // The first queued answer picks the travel and presses next, ending the run on the following
    // line. The cancel is consumed by the second run, which reopens the dialog.
    answer(kLabel, {{kTL23, c.choice}}, "next");
    answer(kLabel, nullptr, "cancel");
    EXPECT_EQ(run(3), MT_NEXT);
    EXPECT_EQ(storedTL23(), c.stored);
    EXPECT_EQ(values1().tl23, c.reported);
    EXPECT_EQ(values1().tl23Eec, c.tl23Eec);
    run(3);
    // The reopened dialog must show the same travel entry that was picked, even though the stored
    // codes for different picks can coincide.
    EXPECT_EQ(itemNamed(shownItems(1), kTL23)["value"], c.choice);
  }
}

// Codes the dialog itself never writes still open on a sensible entry.
TEST_F(Elwiz2002, Page1OpensOnTheChoiceOfStoredCodes) {
  struct Case {
    int eec, percentile, tl23, tl23Eec;
    const char* choice;
  };
  // Pairs of codes the dialog never writes still open on an entry. With EEC and percentile 0,
  // codes 0/1 open on "146mm<TL23<158mm", 0/4 on "133mm<TL23<145mm" and 1/0 on "1mm<TL23<108mm".
  // tl23 2 always opens on Fixed, as does tl23 1 with percentile 2.
  const Case cases[] = {
      {1, 0, 0, 1, "146mm<TL23<158mm"},
      {1, 0, 0, 4, "133mm<TL23<145mm"},
      {1, 0, 1, 4, "108mm<TL23<120mm"},
      {1, 0, 1, 0, "1mm<TL23<108mm"},
      {1, 0, 2, 0, "Fixed"},
      {1, 2, 0, 3, "121mm<TL23<132mm"},
      {1, 2, 0, 5, "1mm<TL23<108mm"},
      {1, 2, 1, 0, "Fixed"},
      {1, 2, 2, 0, "Fixed"},
      {0, 2, 1, 5, "Fixed Seat"},
      {0, 0, 1, 0, "1mm<TL23<133mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tl23) + "/" + std::to_string(c.tl23Eec) + " " + c.choice);
    host::session().transcript = json::array();
    setStandard(0, 1, 0, c.eec);
    setClass(0, c.percentile);
    store1(c.tl23, c.tl23Eec, "25", 0);
    answer(kLabel, nullptr, "cancel");
    run(3);
    EXPECT_EQ(itemNamed(shownItems(0), kTL23)["value"], c.choice);
  }
}

// The back angle by seat: a fixed front seat has 22 degrees, fixed rear rows
// the stored value, an adjustable seat no back angle (and no rear rows).
TEST_F(Elwiz2002, Page1OpeningShowsTheBackAngleBySeat) {
  // visible and enabled apply to items 4 to 6 (label, slider, text field). text is the expected
  // content of the A40 field, and seatChoices the radio entries.
  struct Case {
    const char* id;
    int tl23, seat;
    const char* seatChoice;
    bool visible, enabled;
    const char* text;
    Lines seatChoices;
  };
  const Lines all = {kDriver, kCenter, kOtherRows};
  const Lines front = {kDriver, kCenter};
  // In the default setup (no EEC, percentile 0), tl23 2 is the fixed seat. Seat code 1 is the rear
  // rows, which an adjustable travel does not offer, so that case opens on the driver.
  const Case cases[] = {
      {"fixed driver", 2, 0, kDriver, true, false, "22.000000", all},
      {"fixed centre", 2, 2, kCenter, true, false, "22.000000", all},
      {"fixed rear rows", 2, 1, kOtherRows, true, true, "12", all},
      {"adjustable centre", 1, 2, kCenter, false, false, "12", front},
      {"adjustable rear rows", 0, 1, kDriver, false, false, "12", front},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    // The stored back angle is "12". A fixed front seat shows 22.000000 in its place, while fixed
    // rear rows keep the 12.
    store1(c.tl23, 5, "12", c.seat);
    answer(kLabel, nullptr, "cancel");
    run(3);
    json items = shownItems(0);
    EXPECT_EQ(itemNamed(items, kSeat)["choices"].get<Lines>(), c.seatChoices);
    EXPECT_EQ(itemNamed(items, kSeat)["value"], c.seatChoice);
    EXPECT_EQ(itemNamed(items, kA40)["value"], c.text);
    for (int i = 4; i <= 6; ++i) {
      // Sensitivity is only compared when the items are visible, because hidden items are not
      // checked for it.
      EXPECT_EQ(visible(items[i]), c.visible) << i;
      if (c.visible) {
        EXPECT_EQ(sensitive(items[i]), c.enabled) << i;
      }
    }
  }
}

// Every answer without an action redraws the dialog once. Showings 0 to 5 are therefore the
// opening, then the state after each of the five changes, and "next" ends the run.
TEST_F(Elwiz2002, Page1ReactsToTravelAndSeat) {
  store1(0, 0, "25", 0);
  answer(kLabel, {{kTL23, "Fixed Seat"}}, nullptr);
  answer(kLabel, {{kSeat, kOtherRows}}, nullptr);
  answer(kLabel, {{kA40, "12"}}, nullptr);
  answer(kLabel, {{kSeat, kCenter}}, nullptr);
  // Both changes arrive in one answer. The adjustable travel that follows the rear-rows pick
  // removes the rear rows and returns the seat to the driver.
  answer(kLabel, {{kSeat, kOtherRows}, {kTL23, "TL23>133mm"}}, nullptr);
  answer(kLabel, nullptr, "next");
  run(3);
  // Fixed seat: all three positions, the driver's 22 degrees, not editable.
  json fixedSeat = shownItems(1);
  EXPECT_EQ(itemNamed(fixedSeat, kSeat)["choices"].get<Lines>(), (Lines{kDriver, kCenter, kOtherRows}));
  EXPECT_TRUE(visible(fixedSeat[6]));
  EXPECT_FALSE(sensitive(fixedSeat[6]));
  EXPECT_EQ(itemNamed(fixedSeat, kA40)["value"], "22.000000");
  EXPECT_EQ(itemNamed(fixedSeat, kSlider)["value"], 22.0);
  // Rear rows: 30 degrees, editable.
  json rearRows = shownItems(2);
  EXPECT_TRUE(sensitive(rearRows[6]));
  EXPECT_EQ(itemNamed(rearRows, kA40)["value"], "30.000000");
  EXPECT_EQ(itemNamed(rearRows, kSlider)["value"], 30.0);
  // A typed value within 0-30 moves the slider.
  EXPECT_EQ(itemNamed(shownItems(3), kSlider)["value"], 12.0);
  // Front centre: back to 22, not editable.
  EXPECT_FALSE(sensitive(shownItems(4)[6]));
  EXPECT_EQ(itemNamed(shownItems(4), kA40)["value"], "22.000000");
  // An adjustable travel hides the back angle and gives the rear rows up.
  json adjustableSeat = shownItems(5);
  EXPECT_FALSE(visible(adjustableSeat[4]));
  EXPECT_FALSE(visible(adjustableSeat[5]));
  EXPECT_FALSE(visible(adjustableSeat[6]));
  EXPECT_EQ(itemNamed(adjustableSeat, kSeat)["choices"].get<Lines>(), (Lines{kDriver, kCenter}));
  EXPECT_EQ(itemNamed(adjustableSeat, kSeat)["value"], kDriver);
  // The stored back angle is 30.000000: the last rear-rows switch set it, and hiding the field
  // does not clear it. The typed 12 was replaced by the centre seat's 22 before that switch.
  Page1 v = values1();
  EXPECT_EQ(v.tl23, 0);
  EXPECT_EQ(v.seat, Corvane::ZR_ELWIZ_SEAT_DRIVER);
  EXPECT_EQ(v.l40, "30.000000");
  EXPECT_TRUE(page1()->askStatus());
  EXPECT_TRUE(app->askParameterGroup()->askReadyForApply());
}

// The radio box lists the positions 0, 2, 1; the slider writes its value.
TEST_F(Elwiz2002, Page1StoresSeatCodesAndTheSliderValue) {
  struct Case {
    const char* choice;
    int code;
  };
  // The radio lists driver, centre, rear rows, but the stored codes are 0, 2, 1 in that order.
  const Case cases[] = {{kDriver, 0}, {kCenter, 2}, {kOtherRows, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // Each case starts from a fixed seat in the rear rows (seat 1), so every pick is a change.
    store1(2, 5, "25", 1);
    answer(kLabel, {{kSeat, c.choice}}, "next");
    run(3);
    EXPECT_EQ(values1().seat, c.code);
  }
  // Moving the slider to 7.5 writes the text "7.500000".
  answer(kLabel, {{kSlider, 7.5}}, "next");
  run(3);
  EXPECT_EQ(values1().l40, "7.500000");
  answer(kLabel, {{kA40, "31"}}, nullptr);
  ok("Input Validation");
  answer(kLabel, nullptr, "cancel");
  // shownItems(1) is the redraw after 31 was rejected; the slider still holds 7.5 from the earlier
  // next.
  host::session().transcript = json::array();
  run(3);
  EXPECT_EQ(itemNamed(shownItems(1), kSlider)["value"], 7.5);
  EXPECT_EQ(inputErrors(), (std::vector<Lines>{{"Back Angle - A40(L40):", kOutside,
                                                "The Back Angle must be in the range 0-30 degrees."}}));
}

TEST_F(Elwiz2002, Page1Check) {
  // The error lines expected when the back angle is out of range.
  const Lines range = {"Back Angle - A40(L40):", kOutside, "The Back Angle must be in the range 0-30 degrees."};
  struct Case {
    const char* id;
    int tl23, seat;
    const char* l40;
    Lines error;
    bool expression;  // the expression dialog shows
  };
  // The bounds 0 and 30 are inclusive, and even 2e-10 beyond either one is rejected. Only a fixed
  // seat in the rear rows is checked, so a fixed driver with a bad expression and adjustable rear
  // rows with 45 both pass.
  const Case cases[] = {
      {"rear rows 0", 2, 1, "0", {}, false},
      {"rear rows 30", 2, 1, "30", {}, false},
      {"rear rows just below 0", 2, 1, "-0.0000000002", range, false},
      {"rear rows just above 30", 2, 1, "30.0000000002", range, false},
      {"rear rows bad expression", 2, 1, "bad_a40", {}, true},
      {"fixed driver not checked", 2, 0, "bad_a40", {}, false},
      {"adjustable rear rows not checked", 1, 1, "45", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    store1(c.tl23, 5, c.l40, c.seat);
    // The Input Validation dialog is acknowledged in advance for error cases, and the Expression
    // dialog is answered for the bad-expression case.
    if (!c.error.empty()) ok("Input Validation");
    if (c.expression) host::user().add({{"message", "Expression"}, {"press", "OK"}});
    // The check passes only when there is neither a range error nor an expression failure.
    EXPECT_EQ(page1()->check_input(true), c.error.empty() && !c.expression);
    if (c.error.empty()) {
      EXPECT_TRUE(inputErrors().empty());
    } else {
      EXPECT_EQ(inputErrors(), std::vector<Lines>{c.error});
    }
  }
  host::session().transcript = json::array();
  // With the status false, the check fails with "No parameters entered" even though values are
  // stored.
  page1()->setStatus(false);
  ok("Input Validation");
  EXPECT_FALSE(page1()->check_input(false));
  EXPECT_EQ(inputErrors(), std::vector<Lines>{{"No parameters entered for the 2002 Class A Step."}});
}

// With the EEC points a back angle below 5 is told, but accepted.
TEST_F(Elwiz2002, Page1WarnsOfBackAnglesTheEecPointsDoNotSupport) {
  struct Case {
    const char* id;
    int eec;
    bool report;
    const char* l40;
    bool warned;
  };
  // Only a value below 5 with both EEC and report on is warned: 4.9 warns, 5.0 does not, and 4.9
  // without report or without EEC stays silent.
  const Case cases[] = {
      {"4.9 with EEC", 1, true, "4.9", true},
      {"5.0 with EEC", 1, true, "5.0", false},
      {"4.9 without report", 1, false, "4.9", false},
      {"4.9 without EEC", 0, true, "4.9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(0, 1, 0, c.eec);
    store1(2, 5, c.l40, 1);
    if (c.warned) host::user().add({{"message", "Back Angle A40"}, {"press", "OK"}});
    // The check returns true in every case, because the warning only informs and does not reject.
    EXPECT_TRUE(page1()->check_input(c.report));
    std::vector<json> shownMessages = events("message");
    ASSERT_EQ(shownMessages.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(shownMessages[0]["kind"], "warning");
      EXPECT_EQ(shownMessages[0]["lines"].get<Lines>(),
                (Lines{"Back Angle - A40(L40):", "The entered value isn't supported by EEC standard.",
                       "The Back Angle will be set to 5.0 degree when calculating EEC V Point."}));
    }
  }
}

// ---------------------------------------------------------------------------
// Adjustable seat.

TEST_F(Elwiz2002, AdjustableFirstVisitTakesTheDefaults) {
  // The temporary points are set away from the origin so that the reset on the first visit
  // (checked further down) can be seen.
  const double somewhere[3] = {1, 2, 3};
  adjustable()->setTempPoint(somewhere, somewhere, somewhere, somewhere);
  answer(kLabel, nullptr, "next");
  run(4);
  json items = shownItems(0);
  // Twelve items: labels, the Select Point button, six text fields, the transmission radio and the
  // illustration button.
  ASSERT_EQ(items.size(), 12u);
  const char* kinds[] = {"label", "separator", "label", "button", "text", "text",
                         "text",  "text",      "text",  "text",   "radio", "button"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(items[2]["text"], "Select PRP, SgRP,AHP, Steering Wheel Center\nor input the value directly:");
  EXPECT_EQ(items[3]["name"], "Select Point");
  EXPECT_EQ(items[11]["name"], "Illustration >>");
  // Each field shows the corresponding value from the setup record, formatted with six decimals.
  EXPECT_EQ(itemNamed(items, kPrpLength)["value"], "100.000000");
  EXPECT_EQ(itemNamed(items, kSgrpLength)["value"], "1300.000000");
  // Without the EEC points the SgRP length is shown but cannot be edited.
  EXPECT_FALSE(sensitive(itemNamed(items, kSgrpLength)));
  EXPECT_EQ(itemNamed(items, kW20)["value"], "-350.000000");
  EXPECT_EQ(itemNamed(items, kH8)["value"], "300.000000");
  EXPECT_EQ(itemNamed(items, kH30)["value"], "300.000000");
  EXPECT_EQ(itemNamed(items, kL6)["value"], "600.000000");
  EXPECT_EQ(itemNamed(items, "Transmission Type")["choices"].get<Lines>(),
            (Lines{"With Clutch Pedal", "Without Clutch Pedal"}));
  EXPECT_EQ(itemNamed(items, "Transmission Type")["value"], "Without Clutch Pedal");
  EXPECT_EQ(host::session().prompt, "Define vehicle parameters for the eyellipse");
  // The picked points start again at the origin; the fields do not match them.
  double p[4][3];
  adjustable()->askTempPoint(p[0], p[1], p[2], p[3]);
  for (auto& point : p)
    for (double x : point) EXPECT_EQ(x, 0.0);
  // No "text" markers are drawn, because the origin points do not agree with the fields.
  EXPECT_TRUE(events("text").empty());
  // The SgRP length goes to L1, the PRP length to L31.
  Page2 v = values2();
  EXPECT_EQ(v.l1, "1300.000000");
  EXPECT_EQ(v.l31, "100.000000");
  EXPECT_EQ(v.transmission, 1);

  // With the EEC points the SgRP length may be typed; the fields cross.
  host::session().transcript = json::array();
  // Turns the EEC flag on, which makes the SgRP length editable on the next showing.
  setStandard(0, 1, 0, 1);
  // After typing 111 into the PRP length and 1222 into the SgRP length, l1 reads 1222 and l31
  // reads 111. "With Clutch Pedal" stores transmission 0.
  answer(kLabel, {{kPrpLength, "111"}, {kSgrpLength, "1222"}, {"Transmission Type", "With Clutch Pedal"}}, "next");
  run(4);
  EXPECT_TRUE(sensitive(itemNamed(shownItems(0), kSgrpLength)));
  v = values2();
  EXPECT_EQ(v.l1, "1222");
  EXPECT_EQ(v.l31, "111");
  EXPECT_EQ(v.transmission, 0);
}

// Points in vehicle coordinates, converted by toWork before they are picked. The expected fields
// match L1 = SgRP x 1300, L31 = PRP x 100, W20 = SgRP y −350, H8 = AHP z 300, H30 = 600 − 300 and
// L6 = 700 − 100.
const std::vector<double> kPrp = {100, 0, 0};
const std::vector<double> kSgrp = {1300, -350, 600};
const std::vector<double> kAhp = {900, -350, 300};
const std::vector<double> kSwc = {700, -350, 900};

TEST_F(Elwiz2002, SelectPointStoresTheDerivedDimensionsAndMarksThePoints) {
  store2("1", "2", "3", "4", "5", "6");
  adjustable()->setStatus(false);
  answer(kLabel, nullptr, "press:Select Point");
  // Four picks are queued in prompt order: PRP, SgRP, AHP, then steering wheel centre.
  for (const auto& p : {kPrp, kSgrp, kAhp, kSwc}) host::user().add({{"point", toWork(p)}});
  EXPECT_EQ(run(4), 3);
  Page2 v = values2();
  EXPECT_EQ(v.l1, "1300.000000");
  EXPECT_EQ(v.l31, "100.000000");
  EXPECT_EQ(v.w20, "-350.000000");
  EXPECT_EQ(v.h8, "300.000000");
  EXPECT_EQ(v.h30, "300.000000");
  EXPECT_EQ(v.l6, "600.000000");
  EXPECT_TRUE(adjustable()->askStatus());
  double p[4][3];
  adjustable()->askTempPoint(p[0], p[1], p[2], p[3]);
  // The temporary points keep the picked SgRP and SWC, which later showings compare with the
  // fields to decide on markers.
  EXPECT_EQ(std::vector<double>(p[1], p[1] + 3), kSgrp);
  EXPECT_EQ(std::vector<double>(p[3], p[3] + 3), kSwc);
  std::vector<std::string> prompts;
  for (const json& e : events("point")) prompts.push_back(e["point"]);
  EXPECT_EQ(prompts, (Lines{"Define PRP point", "Define SgRP point", "Define AHP point",
                            "Define the Steering Wheel Center"}));
  // Each point dialog started at the stored point (the origin before).
  EXPECT_EQ(events("marker").at(0)["at"].get<std::vector<double>>(), toWork({0, 0, 0}));

  // The next showing marks all four points while the fields still agree.
  host::session().transcript = json::array();
  answer(kLabel, nullptr, "cancel");
  run(4);
  std::vector<json> texts = events("text");
  ASSERT_EQ(texts.size(), 4u);
  const char* names[] = {"PRP Point", "SgRP Point", "AHP Point", "SWC Point"};
  const std::vector<double>* points[] = {&kPrp, &kSgrp, &kAhp, &kSwc};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i]["text"], names[i]);
    EXPECT_EQ(texts[i]["at"].get<std::vector<double>>(), toWork(*points[i]));
  }

  // A derived field moved by more than the tolerance (0.01) hides them.
  struct Change {
    const char* field;
    const char* text;
    std::size_t markers;
  };
  // The tolerance is 0.01. A PRP length of 100.005 differs by 0.005 and keeps all 4 markers, while
  // 100.02 differs by 0.02 and hides them. Moving any other derived field by 1 also hides them.
  const Change changes[] = {
      {kPrpLength, "100.005", 4}, {kPrpLength, "100.02", 0}, {kW20, "-349", 0},
      {kH8, "301", 0},            {kH30, "299", 0},          {kL6, "601", 0},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    // Fields that match the picked points are restored before each change, so only that change can
    // hide the markers.
    store2("1300", "100", "-350", "300", "300", "600");
    answer(kLabel, {{c.field, c.text}}, "next");
    run(4);
    host::session().transcript = json::array();
    answer(kLabel, nullptr, "cancel");
    run(4);
    EXPECT_EQ(events("text").size(), c.markers);
  }
}

// Back returns to the previous point; Cancel, or Back at the first point,
// abandons the sequence and nothing is stored.
TEST_F(Elwiz2002, SelectPointBackAndCancel) {
  const std::vector<double> otherSgrp = {1250, -340, 610};
  struct Case {
    const char* id;
    std::vector<json> answers;
    bool stored;
    const char* l1;
  };
  // Back at the second point asks for the PRP again. Back at the third asks for the SgRP again,
  // and the re-picked otherSgrp then gives L1 1250. Back at the first point, or cancel, leaves L1
  // at the stored "1".
  const Case cases[] = {
      {"back at the first", {"back"}, false, "1"},
      {"cancel at the third", {toWork(kPrp), toWork(kSgrp), "cancel"}, false, "1"},
      {"back at the second",
       {toWork(kPrp), "back", toWork(kPrp), toWork(kSgrp), toWork(kAhp), toWork(kSwc)}, true, "1300.000000"},
      {"back at the third",
       {toWork(kPrp), toWork(kSgrp), "back", toWork(otherSgrp), toWork(kAhp), toWork(kSwc)}, true, "1250.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    store2("1", "2", "3", "4", "5", "6");
    const double zero[3] = {0, 0, 0};
    // Resetting the temporary points to zero means a PRP x of 100 afterwards can only come from a
    // completed sequence.
    adjustable()->setTempPoint(zero, zero, zero, zero);
    answer(kLabel, nullptr, "press:Select Point");
    for (const json& a : c.answers) host::user().add({{"point", a}});
    // Closing the dialog stores the fields and sets the status.
    run(4);
    EXPECT_EQ(values2().l1, c.l1);
    double p[4][3];
    adjustable()->askTempPoint(p[0], p[1], p[2], p[3]);
    EXPECT_EQ(p[0][0], c.stored ? 100.0 : 0.0);
  }
}

TEST_F(Elwiz2002, AdjustableIllustrationKeepsTheValuesJustEntered) {
  // Argument order for the adjustable step: step index 4, dialog, button, field, typed text "555",
  // item index 11, image.
  expectIllustrationKeepsTyped(4, kLabel, "Illustration >>", kL6, "555", 11, "illu_eye_sae1.bmp");
}

// Expected error lines. The inch limits are the millimetre limits divided by 25.4: 127 / 25.4 = 5
// and 405 / 25.4 ≈ 15.9449.
const Lines kH30Mm = {"AHP to SgRP Vertical Distance - H30:", kOutside,
                      "The vertical distance between AHP and SgRP (H30)", "must be in the range 127-405 mm."};
const Lines kH30Inch = {"AHP to SgRP Vertical Distance - H30:", kOutside,
                        "The vertical distance between AHP and SgRP (H30)\nmust be in the range 5-15.9449 inch."};
const Lines kL6Error = {"PRP to Steering Wheel Center Horizontal Distance - L6:", kOutside,
                        "The horizontal distance between PRP and Steering Wheel Center\nmust be greater than zero."};

TEST_F(Elwiz2002, AdjustableCheckRanges) {
  struct Case {
    const char* id;
    int units;
    const char* h30;
    const char* l6;
    Lines error;
  };
  // Both H30 bounds are inclusive, and the inch cases type exact quotients such as "127/25.4" to
  // hit them. L6 must be strictly positive: 0 and −5 fail, while 0.001 passes.
  const Case cases[] = {
      {"H30 127 mm", 0, "127", "600", {}},
      {"H30 405 mm", 0, "405", "600", {}},
      {"H30 126.9 mm", 0, "126.9", "600", kH30Mm},
      {"H30 just above 405 mm", 0, "405.0000000002", "600", kH30Mm},
      {"H30 5 inch", 1, "127/25.4", "20", {}},
      {"H30 405 mm in inch", 1, "405/25.4", "20", {}},
      {"H30 4.99 inch", 1, "4.99", "20", kH30Inch},
      {"H30 15.95 inch", 1, "15.95", "20", kH30Inch},
      {"L6 zero", 0, "300", "0", kL6Error},
      {"L6 negative", 0, "300", "-5", kL6Error},
      {"L6 small", 0, "300", "0.001", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    setUp(c.units);
    store2("1300", "100", "-350", "300", c.h30, c.l6);
    if (!c.error.empty()) ok("Input Validation");
    EXPECT_EQ(adjustable()->check_input(true), c.error.empty());
    if (c.error.empty()) {
      EXPECT_TRUE(inputErrors().empty());
    } else {
      EXPECT_EQ(inputErrors(), std::vector<Lines>{c.error});
    }
  }
}

TEST_F(Elwiz2002, AdjustableCheckExpressionsAndDriverSide) {
  // On a fresh step the status is still false, so the check fails before any field is read.
  ok("Input Validation");
  EXPECT_FALSE(adjustable()->check_input(true));
  EXPECT_EQ(inputErrors(), std::vector<Lines>{{"No parameters entered for the 2002 Class A Step."}});

  // The SgRP length is checked only with the EEC points, after the PRP length.
  struct Expression {
    const char* id;
    int eec;
    const char* l1;
    const char* l31;
    const char* w20;
    const char* failing;  // null: passes
  };
  // With EEC, the PRP length (l31) is evaluated before the SgRP length (l1), and l1 before W20, so
  // only the first bad expression is reported. Without EEC, a bad l1 is not evaluated at all.
  const Expression expressions[] = {
      {"SgRP length without EEC", 0, "bad_l1", "100", "-350", nullptr},
      {"SgRP length with EEC", 1, "bad_l1", "100", "bad_w20", "bad_l1"},
      {"PRP length first", 1, "bad_l1", "bad_l31", "-350", "bad_l31"},
      {"W20", 0, "1300", "100", "bad_w20", "bad_w20"},
  };
  for (const Expression& c : expressions) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(0, 1, 0, c.eec);
    store2(c.l1, c.l31, c.w20, "300", "300", "600");
    if (c.failing) host::user().add({{"message", "Expression"}, {"press", "OK"}});
    EXPECT_EQ(adjustable()->check_input(true), c.failing == nullptr);
    if (c.failing) {
      // The first line of the Expression message is the expression that failed.
      EXPECT_EQ(events("message").at(0)["lines"][0], c.failing);
    }
  }

  // No question at W20 = 0: it counts as the left side.
  struct Side {
    const char* w20;
    bool before, left;
  };
  // before is the side flag held beforehand. W20 of 0 or below gives the left side and 1 gives the
  // right, whatever the prior flag, without any question.
  const Side sides[] = {{"0", false, true}, {"-1", false, true}, {"1", true, false}};
  for (const Side& s : sides) {
    SCOPED_TRACE(s.w20);
    host::session().transcript = json::array();
    store2("1300", "100", s.w20, "300", "300", "600");
    adjustable()->setleftside(s.before);
    EXPECT_TRUE(adjustable()->check_input(true));
    // Starting from the opposite value shows that askleftside writes the result.
    bool left = !s.left;
    adjustable()->askleftside(&left);
    EXPECT_EQ(left, s.left);
    EXPECT_TRUE(events("message").empty());
  }
}

// ---------------------------------------------------------------------------
// Fixed seat.

TEST_F(Elwiz2002, FixedSeatDefaultsMarkerAndPick) {
  // The pick on the selection item supplies the new SgRP, which replaces the three defaults.
  std::vector<double> picked = toWork({1280.0, -360.0, 620.0});
  host::user().add({{"dialog", kLabel}, {"pick", picked}, {"do", "next"}});
  EXPECT_EQ(run(5), MT_NEXT);
  json items = shownItems(0);
  ASSERT_EQ(items.size(), 7u);
  const char* kinds[] = {"label", "separator", "text", "text", "text", "button", "selection"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(items[5]["name"], "Illustration >>");
  EXPECT_EQ(itemNamed(items, kSgrpLength)["value"], "1300.000000");
  EXPECT_EQ(itemNamed(items, kW20)["value"], "-350.000000");
  EXPECT_EQ(itemNamed(items, kH70)["value"], "600.000000");
  // The selection prompt for the SgRP pick.
  EXPECT_EQ(events("point_selection").at(0)["point_selection"], "Define hip point (SgRP) for the eyellipse");
  EXPECT_EQ(host::session().prompt, "Define vehicle parameters for the eyellipse");
  std::vector<json> texts = events("text");
  // The step draws two markers: "SGRP Point" at the default SgRP and "SgRP Point" at the picked
  // point.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]["text"], "SGRP Point");
  EXPECT_EQ(texts[0]["at"].get<std::vector<double>>(), toWork({1300.0, -350.0, 600.0}));
  EXPECT_EQ(texts[1]["text"], "SgRP Point");
  EXPECT_EQ(texts[1]["at"].get<std::vector<double>>(), picked);
  char l31[133], w20[133], h70[133];
  fixedSeat()->askpara2002fsParameters(l31, w20, h70);
  // The picked coordinates are stored as the three fields and the status becomes true.
  EXPECT_EQ(std::string(l31) + " " + w20 + " " + h70, "1280.000000 -360.000000 620.000000");
  EXPECT_TRUE(fixedSeat()->askStatus());
}

TEST_F(Elwiz2002, FixedSeatFallsBackToThePointDialog) {
  fixedSeat()->setpara2002fsParameters("1000", "-300", "700");
  fixedSeat()->setStatus(true);
  // A fault armed on UI_POINT_activate_selection makes the step ask through the point dialog
  // instead; the run then returns 888.
  host::armFault({"UI_POINT_activate_selection", 5});
  host::user().add({{"point", toWork({1010.0, -310.0, 710.0})}});
  EXPECT_EQ(run(5), 888);
  char l31[133], w20[133], h70[133];
  fixedSeat()->askpara2002fsParameters(l31, w20, h70);
  EXPECT_EQ(std::string(l31) + " " + w20 + " " + h70, "1010.000000 -310.000000 710.000000");
  EXPECT_EQ(events("point").at(0)["point"], "Define hip point (SgRP) for the eyellipse");
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0].first, "SgRP Point");
}

TEST_F(Elwiz2002, FixedSeatIllustrationKeepsTheValuesJustEntered) {
  // Argument order for the fixed-seat step: step index 5, field H70, typed text "650", item index
  // 5, image.
  expectIllustrationKeepsTyped(5, kLabel, "Illustration >>", kH70, "650", 5, "illu_eye_sae2.bmp");
}

TEST_F(Elwiz2002, FixedSeatCheck) {
  ok("Input Validation");
  EXPECT_FALSE(fixedSeat()->check_input(true));
  EXPECT_EQ(inputErrors(), std::vector<Lines>{{"No parameters entered for the 2002 Class A Step."}});

  struct Case {
    const char* l31;
    const char* w20;
    const char* h70;
    const char* failing;  // null: passes
    bool left;
  };
  // Expressions are evaluated in the order L31, W20, H70, so the first bad one is reported. No
  // range applies on this step, and W20 of 0 or below gives the left side without a message.
  const Case cases[] = {
      {"bad_l31", "bad_w20", "700", "bad_l31", false},
      {"1000", "bad_w20", "bad_h70", "bad_w20", false},
      {"1000", "-300", "bad_h70", "bad_h70", false},
      // No range on this step; W20 = 0 counts as the left side, silently.
      {"-99999", "0", "99999", nullptr, true},
      {"1000", "-1", "700", nullptr, true},
      {"1000", "1", "700", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.l31) + " " + c.w20 + " " + c.h70);
    host::session().transcript = json::array();
    fixedSeat()->setpara2002fsParameters(c.l31, c.w20, c.h70);
    fixedSeat()->setStatus(true);
    // The prior side flag is set opposite to the expected result, so a passing check must
    // overwrite it.
    fixedSeat()->setleftside(!c.left);
    if (c.failing) host::user().add({{"message", "Expression"}, {"press", "OK"}});
    EXPECT_EQ(fixedSeat()->check_input(true), c.failing == nullptr);
    if (c.failing) {
      EXPECT_EQ(events("message").at(0)["lines"][0], c.failing);
    } else {
      EXPECT_TRUE(events("message").empty());
      bool left = !c.left;
      fixedSeat()->askleftside(&left);
      EXPECT_EQ(left, c.left);
    }
  }
}

}  // namespace para_2002_test
