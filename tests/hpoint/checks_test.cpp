// Tests of the H-point input checks: seat-height and target ranges at their
// bounds and 1e-10 beyond them in millimetre and inch parts, the exact range
// and table messages, the one-time standard back angle prompt, the heel
// point's reach, and the faces-or-curves classification.
#include "hpoint/zr_hpd_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "tests/transcript_util.h"

namespace checks_test {

using testutil::kOutside;

using Lines = std::vector<std::string>;

class HpdChecks : public ::testing::Test {
 protected:
  // Every test starts from a fresh session and a millimetre part (units 0). The back angle prompt
  // is reset here because it shows only once while the library stays loaded, and
  // StandardBackAnglePromptOnlyOnce needs it unshown.
  void SetUp() override {
    host::resetSession();
    host::newPart("checks", 0);
    ZR_HPD_reset_back_angle_prompt();
  }
  // Replaces the session with an inch part (units 1). Answers queued before this call are dropped
  // with the old session, so queue them afterwards.
  void inchPart() {
    host::resetSession();
    host::newPart("checks_in", 1);
  }
  // The lines of every message shown, in order.
  static std::vector<Lines> shown() {
    // Collects only transcript entries that carry a "message" key, in the order they were shown.
    // Each entry adds its "lines" array as one element.
    std::vector<Lines> all;
    for (const auto& e : host::session().transcript)
      if (e.contains("message")) all.push_back(e["lines"].get<Lines>());
    return all;
  }
  // Queues `times` presses of `button` on the "Input Validation" message. Queue exactly as many as
  // the call should show: the tests then check host::user().done() to confirm that every queued
  // answer was used.
  static void answer(int times, const char* button = "OK") {
    for (int i = 0; i < times; ++i) host::user().add({{"message", "Input Validation"}, {"press", button}});
  }
  // The argument order differs from the check's own: `standard` comes before l81. The fixed 445.0
  // and 400.0 are the same values the seat height calls below pass.
  static bool targets(int seat, int cls, double h30, int legType, double a40, double l81, double a27, double pv,
                      bool show, bool* standard) {
    return ZR_HPD_check_target_values(seat, cls, h30, 445.0, 400.0, legType, a40, standard, l81, a27, pv, show);
  }
};

struct SeatCase {
  const char* id;
  int units;
  int vehicleClass;
  double h30;
  bool valid;
  // The full third line of the message, including the unit the part is in.
  const char* range;  // range sentence shown when invalid
};

TEST_F(HpdChecks, DriverSeatHeightRangeByClassAndUnits) {
  // Converts millimetres to inches. For example, 127 * in = 5.0000 and 405 * in = 15.9449, the
  // inch range in the last case's message.
  const double in = 1.0 / 25.4;
  // Both bounds are inclusive. A value 0.5e-10 past a bound still passes, while 2e-10 past it
  // fails, so the tolerance lies between the two. In the inch case, 2e-10 is added to the inch
  // value, so the tolerance applies in the part's own unit.
  const SeatCase cases[] = {
      {"A at low bound", 0, 0, 127.0, true, nullptr},
      {"A at high bound", 0, 0, 405.0, true, nullptr},
      {"A within tolerance below", 0, 0, 127.0 - 0.5e-10, true, nullptr},
      {"A beyond low bound", 0, 0, 127.0 - 2e-10, false, "The seat height must be in the range 127.0000 - 405.0000 mm."},
      {"A 126.99", 0, 0, 126.99, false, "The seat height must be in the range 127.0000 - 405.0000 mm."},
      {"A beyond high bound", 0, 0, 405.0 + 2e-10, false, "The seat height must be in the range 127.0000 - 405.0000 mm."},
      {"B at bounds low", 0, 1, 405.0, true, nullptr},
      {"B at bounds high", 0, 1, 530.0, true, nullptr},
      {"B too low", 0, 1, 404.9, false, "The seat height must be in the range 405.0000 - 530.0000 mm."},
      {"A inch low", 1, 0, 127.0 * in, true, nullptr},
      {"A inch high", 1, 0, 405.0 * in, true, nullptr},
      {"A inch beyond", 1, 0, 405.0 * in + 2e-10, false,
       "The seat height must be in the range 5.0000 - 15.9449 inch."},
  };
  for (const SeatCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case gets its own session and a part in its units. An answer is queued only when a
    // message is expected.
    host::resetSession();
    host::newPart("p", c.units);
    if (!c.valid) answer(1);
    // Seat 0 (the driver), leg type 0, back angle 22.0, with messages shown.
    EXPECT_EQ(ZR_HPD_check_seat_height(0, c.vehicleClass, c.h30, 445.0, 400.0, 0, 22.0, true), c.valid);
    std::vector<Lines> messages = shown();
    if (c.valid) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      // An invalid height shows three lines: the field title, the shared "outside" line, and the
      // range sentence.
      EXPECT_EQ(messages[0], (Lines{"Seat Hight - H30:", kOutside, c.range}));
    }
    EXPECT_TRUE(host::user().done());
  }
}

TEST_F(HpdChecks, SeatHeightWithoutMessageShowsNothing) {
  // With messages off, an invalid height returns false and shows nothing, so no answer is queued.
  EXPECT_FALSE(ZR_HPD_check_seat_height(0, 0, 100.0, 445.0, 400.0, 0, 22.0, false));
  EXPECT_TRUE(shown().empty());
}

TEST_F(HpdChecks, NonStandardLegsAskTheHostForTheRange) {
  // The host's stand-in range follows the class: class A 127 to 405 mm; the
  // same range comes back for a passenger and for typed leg lengths.
  answer(1);
  // Seat 1 with height 450 in class A fails and reports the class A range, 127 to 405 mm.
  EXPECT_FALSE(ZR_HPD_check_seat_height(1, 0, 450.0, 445.0, 400.0, 0, 22.0, true));
  EXPECT_EQ(shown().at(0).at(2), "The seat height must be in the range 127.0000 - 405.0000 mm.");
  // Leg type 2 with a class A height of 300 passes and shows nothing.
  EXPECT_TRUE(ZR_HPD_check_seat_height(0, 0, 300.0, 445.0, 400.0, 2, 22.0, true));
}

TEST_F(HpdChecks, PassengerSeatHeightIsNotCheckedWithTheTargets) {
  bool standard = true;
  // A height of 5000 would fail any seat range, yet the passenger call passes. `standard` comes
  // back false.
  EXPECT_TRUE(targets(1, 0, 5000.0, 0, 30.0, 0.0, 10.0, 0.0, true, &standard));
  EXPECT_FALSE(standard);
  EXPECT_TRUE(shown().empty());
}

TEST_F(HpdChecks, DriverSeatHeightFailureShowsEvenWithoutMessages) {
  bool standard = true;
  answer(1);
  // Messages are off, but the driver's seat height failure is still shown, so one answer is queued
  // for it.
  EXPECT_FALSE(targets(0, 0, 100.0, 0, 22.0, 0.0, 10.0, 0.0, false, &standard));
  EXPECT_FALSE(standard);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0][0], "Seat Hight - H30:");
}

struct TargetCase {
  const char* id;
  int seat, cls, legType;
  double a40, l81, a27, pv;
  bool valid;
  // The three lines expected when invalid. Empty means the call is expected to show no message.
  Lines message;  // empty: none
};

TEST_F(HpdChecks, TargetRangesAndMessages) {
  const char* back = "Back Angle - A40:";
  // Ranges traced by these cases: passenger and typed-leg back angle 0 to 90; class A 5 to 40;
  // class B 11 to 18; L81 -20 to 40 mm; A27 0 to 45; plan view -90 to 90.
  const TargetCase cases[] = {
      {"passenger 30 passes without prompt", 1, 0, 0, 30.0, 0.0, 10.0, 0.0, true, {}},
      {"passenger 90 + 2e-10", 1, 0, 0, 90.0 + 2e-10, 0.0, 10.0, 0.0, false,
       {back, kOutside, "The back angle must be in the range 0.0000 - 90.0000 deg."}},
      {"driver typed legs 90", 0, 0, 2, 90.0, 0.0, 10.0, 0.0, true, {}},
      {"driver typed legs -1", 0, 0, 1, -1.0, 0.0, 10.0, 0.0, false,
       {back, kOutside, "The back angle must be in the range 0.0000 - 90.0000 deg."}},
      {"class A 5", 0, 0, 0, 5.0, 0.0, 10.0, 0.0, true, {}},
      {"class A 4.9", 0, 0, 0, 4.9, 0.0, 10.0, 0.0, false,
       {back, kOutside, "The back angle must be in the range 5.0000 - 40.0000 deg."}},
      {"class B 20", 0, 1, 0, 20.0, 0.0, 10.0, 0.0, false,
       {back, kOutside, "The back angle must be in the range 11.0000 - 18.0000 deg."}},
      {"class B 11", 0, 1, 0, 11.0, 0.0, 10.0, 0.0, true, {}},
      {"L81 -20", 1, 0, 0, 22.0, -20.0, 10.0, 0.0, true, {}},
      {"L81 40", 1, 0, 0, 22.0, 40.0, 10.0, 0.0, true, {}},
      {"L81 beyond", 1, 0, 0, 22.0, 40.0 + 2e-10, 10.0, 0.0, false,
       {"Lumbar Support - L81:", kOutside, "The lumbar support must be in the range -20.0000 - 40.0000 mm."}},
      {"A27 45", 1, 0, 0, 22.0, 0.0, 45.0, 0.0, true, {}},
      {"A27 below 0", 1, 0, 0, 22.0, 0.0, -2e-10, 0.0, false,
       {"Cushion Angle - A27:", kOutside, "The cushion angle must be in the range 0.0000 - 45.0000 deg."}},
      {"pv -90", 1, 0, 0, 22.0, 0.0, 10.0, -90.0, true, {}},
      {"pv 90.1", 1, 0, 0, 22.0, 0.0, 10.0, 90.1, false,
       {"Top View Angle:", kOutside, "The plan view angle must be in the range -90.0000 - 90.0000 deg."}},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    host::newPart("p", 0);
    if (!c.message.empty()) answer(1);
    bool standard = true;
    // Picks a seat height inside the class's own range, so the seat check never decides the
    // result. Class A spans 127–405 and class B 405–530.
    const double h30 = c.cls == 0 ? 300.0 : 450.0;  // a valid seat height of the class
    EXPECT_EQ(targets(c.seat, c.cls, h30, c.legType, c.a40, c.l81, c.a27, c.pv, true, &standard), c.valid);
    // No case here presses a back angle prompt button, and each case expects `standard` to end
    // false.
    EXPECT_FALSE(standard);
    std::vector<Lines> messages = shown();
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.message);
    }
    // Without messages the same result and nothing shown.
    host::session().transcript = nlohmann::json::array();
    EXPECT_EQ(targets(c.seat, c.cls, h30, c.legType, c.a40, c.l81, c.a27, c.pv, false, &standard), c.valid);
    EXPECT_TRUE(shown().empty());
  }
}

TEST_F(HpdChecks, LumbarLimitsInAnInchPart) {
  // The lumbar bounds convert to inches: -20 / 25.4 = -0.7874 and 40 / 25.4 = 1.5748. Passenger
  // seat 1 is used, so the height of 0.0 goes unchecked.
  inchPart();
  bool standard = false;
  EXPECT_TRUE(targets(1, 0, 0.0, 0, 22.0, 40.0 / 25.4, 10.0, 0.0, true, &standard));
  EXPECT_TRUE(targets(1, 0, 0.0, 0, 22.0, -20.0 / 25.4, 10.0, 0.0, true, &standard));
  answer(1);
  EXPECT_FALSE(targets(1, 0, 0.0, 0, 22.0, 40.0 / 25.4 + 2e-10, 10.0, 0.0, true, &standard));
  EXPECT_EQ(shown().at(0).at(2), "The lumbar support must be in the range -0.7874 - 1.5748 inch.");
}

const char* kPrompt =
    "Back Angle(A40):\nTha back angle is required to be 22 degrees for establishing SgRP\nfor driver and taking "
    "measaurements defined in SAEJ1100. \nAny other value will lead to the result for study purpose only. \nPlease "
    "choose the back angle you would like to use:";

TEST_F(HpdChecks, StandardBackAnglePromptOnlyOnce) {
  bool standard = false;
  // Pressing "&Standard Back Angle" makes the call return false and sets `standard` to true.
  host::user().add({{"message", "Input Validation"}, {"press", "&Standard Back Angle"}});
  EXPECT_FALSE(targets(0, 0, 300.0, 0, 25.0, 0.0, 10.0, 0.0, true, &standard));
  EXPECT_TRUE(standard);
  // The prompt is a "warning" entry with a single text line and two buttons, unlike the "error"
  // entries of the range checks.
  const auto& e = host::session().transcript.back();
  EXPECT_EQ(e["kind"], "warning");
  EXPECT_EQ(e["lines"].get<Lines>(), Lines{kPrompt});
  EXPECT_EQ(e["buttons"].get<Lines>(), (Lines{"&Standard Back Angle", "&Input Back Angle"}));
  // The prompt is not shown again while the library stays loaded.
  EXPECT_TRUE(targets(0, 0, 300.0, 0, 25.0, 0.0, 10.0, 0.0, true, &standard));
  EXPECT_FALSE(standard);
  // The transcript still holds only the first prompt; the second call showed nothing.
  EXPECT_EQ(shown().size(), 1u);
}

TEST_F(HpdChecks, InputBackAngleAnswerStillFailsOnce) {
  bool standard = true;
  // The prompt is answered even though messages are off. The first call fails, the second passes,
  // and `standard` stays false.
  host::user().add({{"message", "Input Validation"}, {"press", "&Input Back Angle"}});
  EXPECT_FALSE(targets(0, 0, 300.0, 0, 22.01, 0.0, 10.0, 0.0, false, &standard));
  EXPECT_FALSE(standard);
  EXPECT_TRUE(targets(0, 0, 300.0, 0, 22.01, 0.0, 10.0, 0.0, false, &standard));
}

TEST_F(HpdChecks, NoPromptAtTheStandardAngleOrForTypedLegs) {
  bool standard = false;
  // An angle of 22.0001 with standard legs passes without a prompt, and so does 30 with typed legs
  // (leg type 2).
  EXPECT_TRUE(targets(0, 0, 300.0, 0, 22.0001, 0.0, 10.0, 0.0, true, &standard));
  EXPECT_TRUE(targets(0, 0, 300.0, 2, 30.0, 0.0, 10.0, 0.0, true, &standard));
  EXPECT_TRUE(shown().empty());
}

TEST_F(HpdChecks, MessageTable) {
  struct Case {
    int code;
    Lines lines;
  };
  // Codes absent from this table are checked in SilentAndUnknownCodesShowNothing.
  const Case cases[] = {
      {10, {"No pedal geometry is selected."}},
      {12, {"W20:", "The entered value will result that body and leg are separate."}},
      {13, {"Heel point X must be less than SgRP X."}},
      {14, {"Heel point Z must be less than SgRP Z."}},
      {16, {"No floor geometry selected"}},
      {17, {"No point selected."}},
      {20, {"No point selected."}},
      {21, {"No BOF geometry selected"}},
      {22, {"Lateral offset:", kOutside, "The latteral offset angle must be greater than zero."}},
      {24, {"%Arclength:", kOutside, "The arclength value  must be in the range 0 - 100."}},
      {26,
       {"The input curves or the intersection curves of the input faces \ncould not be combined into a single "
        "curve. \nPlease modify your selection making sure there are no gaps\nand there are intersection curves for "
        "the input faces "}},
      {27, {"Only faces or curves, not both, can be selected."}},
      {28, {"AHP to PRP lateral offset(PW14):\nThe entered value must be positive."}},
      {29, {"Unit error:\nThe part unit of imported spreadsheet is different from current part unit."}},
      {32,
       {"L53:\nThe entered value is outside the allowed range.\n\nThe entered value must exceeds zero and smaller "
        "than leg length."}},
      {33,
       {"A42:\nThe entered value is outside the allowed range.\n\nThe entered value must exceeds back_angle and "
        "smaller than 180+back_angle degree."}},
      {34, {kOutside, "The A57 must be in the range -90 - 90 degree."}},
      {35, {kOutside, "The A44 must be in the range 0 - 180 degree."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The transcript is cleared and one answer queued per code, so shown() holds only this code's
    // message.
    host::session().transcript = nlohmann::json::array();
    answer(1);
    ZR_HPD_show_message(c.code);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], c.lines);
    // Every table message is an "error" titled "Input Validation".
    EXPECT_EQ(host::session().transcript.back()["kind"], "error");
    EXPECT_EQ(host::session().transcript.back()["message"], "Input Validation");
  }
}

TEST_F(HpdChecks, SilentAndUnknownCodesShowNothing) {
  // Codes 11, 15 and 23 show nothing here, yet ZR_HPD_show_range_message shows them in the next
  // test. No answers are queued in this test.
  for (int code : {11, 15, 23, 25, 30, 31, 0, 9, 36, -1}) {
    SCOPED_TRACE(code);
    ZR_HPD_show_message(code);
  }
  for (int code : {0, 1, 2, 10, 24, 26}) ZR_HPD_show_range_message(code, 1.0, 2.0);
  EXPECT_TRUE(shown().empty());
}

// In an inch part, only the leg lengths (codes 3 and 4) say "inch"; the angles say "deg". The
// bounds print unconverted, to four decimals: 1.5 becomes 1.5000.
TEST_F(HpdChecks, RangeMessagesCarryUnitsOnlyForLengths) {
  struct Case {
    int code;
    Lines lines;
  };
  const Case cases[] = {
      {3, {"Upper leg length:", kOutside, "The upper leg length must be in the range 1.5000 - 2.2500 inch."}},
      {4, {"Lower leg length:", kOutside, "The lower leg length must be in the range 1.5000 - 2.2500 inch."}},
      {11, {"Pedal Plane Angle - A47:", kOutside, "The pedal plane angle must be in the range 1.5000 - 2.2500 deg."}},
      {15, {"Ankle Plane Angle - A46:", kOutside, "The ankle angle must be in the range 1.5000 - 2.2500 deg."}},
      {23, {"Floor plane angle - A48:", kOutside, "The floor plane angle must be in the range 1.5000 - 2.2500 deg."}},
  };
  inchPart();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    host::session().transcript = nlohmann::json::array();
    answer(1);
    ZR_HPD_show_range_message(c.code, 1.5, 2.25);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], c.lines);
  }
}

// The reach checks' own answer "out of reach" (1) is false; any other code
// of either host check is a failure of the call and is raised with it,
// never read as an answer.
TEST_F(HpdChecks, HeelReachTellsOutOfReachFromAFailedCheck) {
  // SgRP is at the origin, and the legs are 456 and 459. `near` lies 500 back and 300 down, about
  // 583 away; `far` is about 2022 away; `wide` adds a lateral offset of 400 to `near`.
  const double sgrp[3] = {0, 0, 0}, legs[2] = {456, 459};
  const double near[3] = {-500, 0, -300}, far[3] = {-2000, 0, -300}, wide[3] = {-500, 400, -300};
  // A value no answer takes: `result` keeps it when the call raises instead of returning.
  constexpr int kRaised = -1;
  struct Case {
    const char* id;
    const double* heel;
    const char* failing;  // the check made to return `code`, or null
    int code;
    int expected;  // 1 within reach, 0 out of reach, kRaised
  } cases[] = {
      {"within reach", near, nullptr, 0, 1},
      {"beyond the leg length", far, nullptr, 0, 0},
      {"beyond the width", wide, nullptr, 0, 0},
      {"the length check answers out of reach", near, "HK_ZR_HPD_check_hpd_length", 1, 0},
      {"the length check fails", near, "HK_ZR_HPD_check_hpd_length", 4711, kRaised},
      {"the width check fails", near, "HK_ZR_HPD_check_hpd_width", 4712, kRaised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Clears faults armed by the previous case, so each case fails only the check it names.
    host::clearFaults();
    if (c.failing) host::armFault({c.failing, c.code, 1, 1, "return"});
    int result = kRaised;
    try {
      result = ZR_HPD_heel_within_reach(c.heel, sgrp, 0.0, legs, 77.0, false) ? 1 : 0;
    } catch (const Corvane::Error::Exception& e) {
      // The raised error carries the very code the failing check was made to return.
      EXPECT_EQ(e.askCode(), c.code);
    }
    EXPECT_EQ(result, c.expected);
  }
  // No reach case shows a message, whether the heel is out of reach or a check fails.
  EXPECT_TRUE(shown().empty());
}

TEST_F(HpdChecks, ClassifyFacesOrCurves) {
  // Adds a bare entity of the given type and subtype to the part. Here type 70 with subtype 2
  // stands for a face, subtype 0 for a solid body, and types 3 and 5 for curves.
  auto make = [](int type, int subtype, tag_t part) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    return host::addObject(part, e);
  };
  tag_t part = host::session().model.workPart;
  tag_t face1 = make(70, 2, part), face2 = make(70, 2, part);
  tag_t curve1 = make(3, 0, part), curve2 = make(5, 0, part);
  tag_t body = make(70, 0, part);
  struct Case {
    const char* id;
    std::vector<tag_t> tags;
    int expected;
  };
  // Expected values: 1 for faces only, 2 for curves only, 0 for a mix, an empty list or a body.
  // Null tags are skipped, so a list of only nulls gives 0.
  const Case cases[] = {
      {"two faces", {face1, face2}, 1},
      {"two curves", {curve1, curve2}, 2},
      {"face and curve", {face1, curve1}, 0},
      {"empty", {}, 0},
      {"only nulls", {NULL_TAG, NULL_TAG}, 0},
      {"faces and a null", {face1, NULL_TAG, face2}, 1},
      {"a solid body is neither", {body}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ZR_HPD_classify_faces_or_curves(static_cast<int>(c.tags.size()), c.tags.data()), c.expected);
  }
}

}  // namespace checks_test
