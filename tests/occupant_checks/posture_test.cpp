// Tests of the 2D manikin wizard's posture definition: the range check of
// each posture value by type, class, size and unit with its messages, the
// non-standard input warning, the order of the steering wheel checks, the
// leg and arm reach checks, the segment-length query leaving the part as
// it was, and the three step dialogs driven through the scripted user.
#include "occupant_checks/zr_2dmwiz_posture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/om.h"
#include "host/rules.h"
#include "occupant_test_util.h"
#include "transcript_util.h"

namespace posture_test {

using json = nlohmann::ordered_json;
using Corvane::ZR_2DMWIZ_app;
using Corvane::ZR_WIZ_design_step;
using testutil::Message;
using testutil::messages;

// Second line of every hard range error expected below. The single-text warnings of the
// non-standard test carry the same sentence as their middle line.
constexpr const char* kOutside = "The entered value is outside the allowed range.";
// Last line of each seat-height error and of the heel-above-SgRP error.
constexpr const char* kAhpZCorrection =
    "You may correct it by modifying the AHP Z(H8) in the current page or the SgRP Z (H70) in the previous page.";
// Last line of the error raised when the AHP x lies beyond the SgRP x.
constexpr const char* kAhpXCorrection =
    "You may correct it by modifying the AHP X(L8) in current page or the SgRP X (L31) in previous page.";
// Key that every user-controlled warning must carry; warnings() checks it on each such event, and
// switching a warning off records this key.
constexpr const char* kWarningKey = "Packaging_NonStandardInputWarnMesDisp";

// A posture every check accepts for a class A driver in millimetres.
const char* const kGoodDims[Corvane::ZR_2DM_DIM_COUNT] = {"3000", "-370", "600", "25",  "2150", "300",
                                                          "45",   "400",  "650", "23", "380"};

// Fixture for the posture tests. Each case gets its own part and wizard through fresh(), and the
// fixture owns the wizard in app_.
class Posture : public occtest::OccupantTest {
 protected:
  void TearDown() override {
    // The wizard is deleted before the base TearDown checks the scripted answers and resets the
    // session, so the deletion runs while the session that built it still exists.
    drop();
    occtest::OccupantTest::TearDown();
  }

  // The null check makes repeated calls harmless; fresh() calls this at every loop iteration and
  // TearDown calls it once more.
  void drop() {
    if (app_) OM_delete_object(app_);
    app_ = nullptr;
  }

  // A fresh part in the unit and a wizard on it as a create run starts,
  // holding the given posture texts.
  void fresh(int units = PART_UNITS_MM, int type = 0, int vehicleClass = 0) {
    // The previous case's wizard goes first, because start() resets the session it was built in.
    drop();
    start(units);
    // Runs on the work part that start() has just made, before the wizard is built on it.
    KBL_init_part(CONTEXT_ask_work_part());
    app_ = ZR_2DMWIZ_build_wizard(0);
    ZR_2DMWIZ_init_wizard_data(app_, 0, NULL_TAG);
    app_->setTypeOption(type);
    app_->setClassOption(vehicleClass);
    // Every posture text starts from kGoodDims, so only the value a case changes can fail a check.
    for (int i = 0; i < Corvane::ZR_2DM_DIM_COUNT; ++i) app_->setDimStr(i, kGoodDims[i]);
  }

  // Copies the stored text of one posture value and frees the host's buffer; a null text reads as
  // an empty string.
  std::string dim(int index) const {
    char* text = nullptr;
    app_->askDimStr(index, &text);
    std::string out = text ? text : "";
    SM_free(text);
    return out;
  }

  // The cast assumes every step of the posture group is a ZR_WIZ_design_step, which the step tests
  // below rely on for askResult and askStatus.
  ZR_WIZ_design_step* postureStep(int index) const {
    return static_cast<ZR_WIZ_design_step*>(
        app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_POSTURE_GROUP)->getStepAtIndex(index));
  }

  // Runs the posture group's apply on one of its steps, as Next does.
  void applyAt(int step) {
    // The group's apply works from its current step, so the step is selected first; otherwise
    // apply would check whichever step was current before.
    app_->setCurrentStepAt(Corvane::ZR_2DMWIZ_POSTURE_GROUP, step);
    app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_POSTURE_GROUP)->apply();
  }

  // Queues one scripted answer pressing OK on a message with this title. An answer left unused
  // makes user().done() false, and both the cases and TearDown check that.
  static void okTo(const char* title) { host::user().add({{"message", title}, {"press", "OK"}}); }

  // The user-controlled messages shown, by their one text.
  static std::vector<std::string> warnings() {
    // Only messages of kind "user controlled" count; the hard errors are plain messages and come
    // back through messages() instead.
    std::vector<std::string> out;
    for (const auto& e : testutil::events("message"))
      if (e.value("kind", std::string()) == "user controlled") {
        EXPECT_EQ(e["key"], kWarningKey);
        EXPECT_EQ(e["message"], "Input Validation");
        // A warning carries its whole text as one line joined by newlines, so only the first line
        // is kept; see the non-standard cases.
        out.push_back(e["lines"][0]);
      }
    return out;
  }

  // Owned by the fixture and deleted with OM_delete_object in drop().
  ZR_2DMWIZ_app* app_ = nullptr;
};

// ---------------------------------------------------------------------------
// validateDim.

struct DimCase {
  // Names the case in the SCOPED_TRACE output.
  const char* id;
  int units;
  // 0 for a driver and 1 for a passenger, as the case comments group them.
  int type;
  // 0 for class A and 1 for class B.
  int vehicleClass;
  // The DimStr index being checked, for example 3 for the back angle, 5 for AHP Z and 10 for W9.
  int index;
  const char* text;
  std::vector<std::string> error;  // the "Input Validation" lines; empty: passes
};

// Each limit is probed just inside and just outside. The lengths are accepted with a 0.5 mm
// tolerance and the angles with 0.1 degree: for class A the back angle 4.9 passes and 4.89 fails.
TEST_F(Posture, ValidateDimChecksEachValueAtItsBoundsByTypeClassAndUnit) {
  const std::string back = "Back Angle (A40):";
  const std::string h8 = "AHP Height Coordinate (H8):";
  const std::string w9 = "Steering Wheel Diameter (W9):";
  // With H70 at 600 and a chair height of 127 to 405 mm, H8 lies between 600 − 405 = 195 and 600 −
  // 127 = 473. So H8 473.5 gives chair 126.5, which is inside the tolerance, while 473.6 gives
  // 126.4 and fails.
  const std::string seatA = "AHP Z(H8) must be between 195.0 and 473.0 mm \n since the Chair Height(H30 = H70 -H8) "
                            "must be between 127.0 - 405.0 mm";
  const std::string seatB = "AHP Z(H8) must be between 70.0 and 195.0 mm \n since the Chair Height(H30 = H70 -H8) "
                            "must be between 405.0 - 530.0 mm";
  // With H70 at 24 inch, the chair limits are 127/25.4 = 5.0 and 405/25.4 ≈ 15.94, so H8 runs from
  // 24 − 15.94 ≈ 8.1 to 19.0. The tolerance is 0.5/25.4 ≈ 0.0197, so 19.0196 passes and 19.03
  // fails.
  const std::string seatInch = "AHP Z(H8) must be between 8.1 and 19.0 inch \n since the Chair Height(H30 = H70 "
                               "-H8) must be between 5.0 - 15.9 inch";
  // In the inch W9 case, 17.74 inch is about 450.6 mm, past the class A limit of 450 plus the 0.5
  // mm tolerance.
  const DimCase cases[] = {
      // Driver, class A, millimetres (H70 600).
      {"A back 4.9 passes", 0, 0, 0, 3, "4.9", {}},
      {"A back 4.89 fails", 0, 0, 0, 3, "4.89", {back, kOutside, "The back angle must be in the range 5.0 - 40 degree."}},
      {"A back 40.1 passes", 0, 0, 0, 3, "40.1", {}},
      {"A back 40.11 fails", 0, 0, 0, 3, "40.11", {back, kOutside, "The back angle must be in the range 5.0 - 40 degree."}},
      {"A seat 126.5 passes", 0, 0, 0, 5, "473.5", {}},
      {"A seat 126.4 fails", 0, 0, 0, 5, "473.6", {h8, kOutside, seatA, kAhpZCorrection}},
      {"A seat 405.5 passes", 0, 0, 0, 5, "194.5", {}},
      {"A seat 405.6 fails", 0, 0, 0, 5, "194.4", {h8, kOutside, seatA, kAhpZCorrection}},
      {"A seat as an expression", 0, 0, 0, 5, "400+73.5", {}},
      {"A W9 0 passes", 0, 0, 0, 10, "0", {}},
      {"A W9 450.5 passes", 0, 0, 0, 10, "450.5", {}},
      {"A W9 450.6 fails", 0, 0, 0, 10, "450.6", {w9, kOutside, "The steering wheel width must be between 0.0 and 450.0 mm."}},
      // Driver, class B.
      {"B back 10.9 passes", 0, 0, 1, 3, "10.9", {}},
      {"B back 10.89 fails", 0, 0, 1, 3, "10.89", {back, kOutside, "The back angle must be in the range 11.0 - 18 degree."}},
      {"B back 18.1 passes", 0, 0, 1, 3, "18.1", {}},
      {"B back 18.11 fails", 0, 0, 1, 3, "18.11", {back, kOutside, "The back angle must be in the range 11.0 - 18 degree."}},
      {"B seat 404.5 passes", 0, 0, 1, 5, "195.5", {}},
      {"B seat 404.4 fails", 0, 0, 1, 5, "195.6", {h8, kOutside, seatB, kAhpZCorrection}},
      {"B seat 530.5 passes", 0, 0, 1, 5, "69.5", {}},
      {"B seat 530.6 fails", 0, 0, 1, 5, "69.4", {h8, kOutside, seatB, kAhpZCorrection}},
      {"B W9 449.5 passes", 0, 0, 1, 10, "449.5", {}},
      {"B W9 449.4 fails", 0, 0, 1, 10, "449.4", {w9, kOutside, "The steering wheel width must be between 450.0 and 560.0 mm."}},
      {"B W9 560.5 passes", 0, 0, 1, 10, "560.5", {}},
      {"B W9 560.6 fails", 0, 0, 1, 10, "560.6", {w9, kOutside, "The steering wheel width must be between 450.0 and 560.0 mm."}},
      // Passenger: back angle 0 to 25, whatever the class.
      {"passenger back -1e-11 passes", 0, 1, 0, 3, "-0.00000000001", {}},
      {"passenger back -0.001 fails", 0, 1, 0, 3, "-0.001", {back, kOutside, "The back angle must be in the range 0.0 - 25 degree."}},
      {"passenger back 25.1 passes", 0, 1, 1, 3, "25.1", {}},
      {"passenger back 25.11 fails", 0, 1, 1, 3, "25.11", {back, kOutside, "The back angle must be in the range 0.0 - 25 degree."}},
      // Inch part, class A: the millimetre limits converted, the unit text "inch" (H70 24).
      {"inch seat 5.0 less the tolerance passes", 1, 0, 0, 5, "19.0196", {}},
      {"inch seat below fails", 1, 0, 0, 5, "19.03", {h8, kOutside, seatInch, kAhpZCorrection}},
      {"inch seat at 405/25.4 passes", 1, 0, 0, 5, "8.055118", {}},
      {"inch W9 over 450.5 mm fails", 1, 0, 0, 10, "17.74", {w9, kOutside, "The steering wheel width must be between 0.0 and 17.7 inch."}},
      // The heel point lies before the SgRP (SgRP x 3000).
      {"AHP x equal to SgRP x passes", 0, 0, 0, 4, "3000", {}},
      {"AHP x beyond SgRP x fails", 0, 0, 0, 4, "3000.000001",
       {"AHP Length Coordinate (L8):", kOutside, "The x of AHP must be smaller than the x of SGRP 3000.0.", kAhpXCorrection}},
      // Angles of 0 to 90 degrees.
      {"pedal 90 passes", 0, 0, 0, 6, "90", {}},
      {"pedal 90.1 fails", 0, 0, 0, 6, "90.1", {"Pedal Plane Angle (A47):", kOutside, "The pedal angle must be in the range 0 - 90 degree."}},
      {"passenger floor angle keeps the pedal label", 0, 1, 0, 6, "-1", {"Pedal Plane Angle (A47):", kOutside, "The pedal angle must be in the range 0 - 90 degree."}},
      {"steering wheel angle 90 passes", 0, 0, 0, 9, "90", {}},
      {"steering wheel angle 90.1 fails", 0, 0, 0, 9, "90.1", {"Steering Wheel Angle (A18):", kOutside, "The steering wheel angle must be in the range 0 - 90 degree."}},
      {"L11 0 fails", 0, 0, 0, 7, "0", {"AHP to SWC Length (L11):", kOutside, "The value must be greater than zero."}},
      {"H17 0 fails", 0, 0, 0, 8, "0", {"AHP to SWC Height (H17):", kOutside, "The value must be greater than zero."}},
      {"L11 small passes", 0, 0, 0, 7, "0.001", {}},
      // The SgRP's own values have no range.
      {"SgRP x any value", 0, 0, 0, 0, "-99999", {}},
  };
  // Every case gets a fresh part and wizard, so no message, answer or text carries over between
  // cases.
  for (const DimCase& c : cases) {
    SCOPED_TRACE(c.id);
    fresh(c.units, c.type, c.vehicleClass);
    // The default H70 of 600 is a millimetre value; an inch part needs 24 for the seat ranges to
    // make sense.
    if (c.units == PART_UNITS_INCH) app_->setDimStr(Corvane::ZR_2DM_DIM_SGRP_Z, "24");
    // An answer is queued only when an error is expected. A message shown on a passing case would
    // then find no answer, and an unused answer would fail the done() check.
    if (!c.error.empty()) okTo("Input Validation");
    // validateDim returns true exactly when the text passes, and it shows at most one "Input
    // Validation" message when it fails.
    EXPECT_EQ(app_->validateDim(c.text, c.index), c.error.empty());
    std::vector<Message> expected;
    if (!c.error.empty()) expected.push_back({"Input Validation", c.error});
    // Compares the full list of messages, so a passing case must show none at all.
    EXPECT_EQ(messages(), expected);
    EXPECT_TRUE(host::user().done());
  }
}

// The passenger's upper seat height: leg + thigh of the chosen size + 107 mm.
TEST_F(Posture, PassengerSeatHeightFollowsTheSizesLegAndThigh) {
  // Each case sets the size and H70, then probes the lower bound of AHP Z around H70 minus the
  // upper seat height.
  struct Case {
    const char* id;
    int units;
    int standard;
    int perc;
    std::vector<double> usrPara;  // standard 2
    double h70;
    double high;                  // the upper seat height, part units
    double tolerance;             // part units
  };
  // For J826 95th the upper seat height is 459 + 456 + 107 = 1022 mm. With H70 at 2000, H8 must be
  // at least 2000 − 1022 = 978, which is 977.5 once the tolerance is allowed.
  const Case cases[] = {
      {"J826 95th", 0, 1, 0, {}, 2000.0, 459.0 + 456.0 + 107.0, 0.5},
      {"J826 10th", 0, 1, 2, {}, 2000.0, 391.9 + 407.9 + 107.0, 0.5},
      {"J833 large", 0, 0, 0, {}, 2000.0, 470.0 + 465.0 + 107.0, 0.5},
      {"user size in inch", 1, 2, 0, {17.2, 18.47, 10, 12, 20, 18, 4, 8}, 60.0, 17.2 + 18.47 + 107 / 25.4, 0.5 / 25.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A passenger (type 1), whose seat range is derived from the leg and thigh lengths rather than
    // fixed limits.
    fresh(c.units, 1);
    app_->setStandardOption(c.standard);
    app_->setPercOption(c.perc);
    // Only the user-defined standard (2) takes lengths from setUsrPara; its first two values act
    // as leg and thigh.
    if (!c.usrPara.empty()) app_->setUsrPara(c.usrPara.data());
    app_->setDimStr(Corvane::ZR_2DM_DIM_SGRP_Z, std::to_string(c.h70).c_str());
    // In the inch case the edge is 60 − (17.2 + 18.47 + 107/25.4) − 0.5/25.4, about 20.10 inch.
    const double edge = c.h70 - c.high - c.tolerance;
    // Just above the edge, including the tolerance, is accepted without a message.
    EXPECT_TRUE(app_->validateDim(std::to_string(edge + 1e-6).c_str(), Corvane::ZR_2DM_DIM_AHP_Z));
    okTo("Input Validation");
    // Just below the edge is refused with a single message, which the next line checks.
    EXPECT_FALSE(app_->validateDim(std::to_string(edge - 1e-3).c_str(), Corvane::ZR_2DM_DIM_AHP_Z));
    ASSERT_EQ(messages().size(), 1u);
    const char* unit = c.units == PART_UNITS_INCH ? "inch" : "mm";
    // The expected range runs from H70 − high up to H70 for H8, and from 0 to high for the chair
    // height, printed to one decimal place.
    char expected[300];
    std::snprintf(expected, sizeof expected,
                  "AHP Z(H8) must be between %.1f and %.1f %s \n since the Chair Height(H30 = H70 -H8) must be "
                  "between %.1f - %.1f %s",
                  c.h70 - c.high, c.h70, unit, 0.0, c.high, unit);
    EXPECT_EQ(messages()[0].lines[2], expected);
    // The query leaves nothing behind.
    EXPECT_FALSE(ZR_RL_ask_rule_exist("root:%ask_2dm_segement_lengths:"));
  }
}

// With ZR_ALLOW_NON_STANDARD_INPUT set, a value outside the standard but within the hard limits is
// accepted with a warning, while a value past the hard limits is still refused.
TEST_F(Posture, NonStandardInputWarnsOutsideTheStandardAndRefusesBeyondTheHardLimits) {
  struct Case {
    const char* id;
    int index;
    const char* text;
    bool accepted;
    // For an accepted value with a warning this holds the one warning text; for a refusal it holds
    // the error's lines.
    std::vector<std::string> lines;  // the error's lines or the warning's one text
  };
  const Case cases[] = {
      {"back 50 warns", 3, "50", true,
       {"Back Angle (A40):\nThe entered value is outside the allowed range.\nThe back angle should be in the range "
        "5.0 - 40 degree."}},
      {"back 95 fails", 3, "95", false,
       {"Back Angle (A40):", kOutside, "The back angle must be in the range 0.0 - 90 degree."}},
      {"back 30 passes quietly", 3, "30", true, {}},
      {"seat 100 warns", 5, "500", true,
       {"AHP Height Coordinate (H8):\nThe entered value is outside the allowed range.\nAHP Z(H8) should be between "
        "195.0 and 473.0 mm \n since the Chair Height(H30 = H70 -H8) must be between 127.0 - 405.0 mm"}},
      {"heel above the SgRP fails", 5, "600", false,
       {"AHP Height Coordinate (H8):", kOutside, "AHP Z(H8) must be less than SgRP Z(H70) 600.0.", kAhpZCorrection}},
      {"W9 600 warns", 10, "600", true,
       {"Steering Wheel Diameter (W9):\nThe entered value is outside the allowed range.\nThe steering wheel width "
        "should be between 0.0 and 450.0 mm according to the standard."}},
      {"W9 0 fails", 10, "0", false,
       {"Steering Wheel Diameter (W9):", kOutside, "The steering wheel width must be greater than 0.0 mm."}},
      // The hard checks stay hard.
      {"pedal 91 fails", 6, "91", false,
       {"Pedal Plane Angle (A47):", kOutside, "The pedal angle must be in the range 0 - 90 degree."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh();
    // Set after fresh(), because start() resets the session and would drop the default.
    host::session().customerDefaults["ZR_ALLOW_NON_STANDARD_INPUT"] = "1";
    // A warning needs an OK answer just as an error does.
    if (!c.lines.empty()) okTo("Input Validation");
    EXPECT_EQ(app_->validateDim(c.text, c.index), c.accepted);
    // An accepted value with lines must show only the warning. Every other case must show no
    // warning and exactly the expected errors, if any.
    if (c.accepted && !c.lines.empty()) {
      EXPECT_EQ(warnings(), c.lines);
    } else {
      EXPECT_TRUE(warnings().empty());
      std::vector<Message> expected;
      if (!c.lines.empty()) expected.push_back({"Input Validation", c.lines});
      EXPECT_EQ(messages(), expected);
    }
    EXPECT_TRUE(host::user().done());
  }
}

// One answer with switch_off both confirms the first warning and turns the key off. The W9 warning
// that follows is therefore not shown, and no answer is queued for it.
TEST_F(Posture, AWarningSwitchedOffIsNotShownAgain) {
  fresh();
  host::session().customerDefaults["ZR_ALLOW_NON_STANDARD_INPUT"] = "1";
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}, {"switch_off", true}});
  EXPECT_TRUE(app_->validateDim("50", Corvane::ZR_2DM_DIM_BACK_ANGLE));
  EXPECT_TRUE(app_->validateDim("600", Corvane::ZR_2DM_DIM_W9));
  EXPECT_EQ(warnings().size(), 1u);
  const auto off = testutil::events("message_switched_off");
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0]["message_switched_off"], kWarningKey);
  // Errors are no warnings: they still show.
  okTo("Input Validation");
  // The refusal needs the freshly queued answer; had the error been suppressed with the warnings,
  // that answer would be left unused.
  EXPECT_FALSE(app_->validateDim("95", Corvane::ZR_2DM_DIM_BACK_ANGLE));
}

// A text that does not evaluate shows a message titled "Expression" whose first line is the raw
// text, instead of the range error.
TEST_F(Posture, ATextThatDoesNotEvaluateIsRefusedWithTheExpressionError) {
  fresh();
  okTo("Expression");
  EXPECT_FALSE(app_->validateDim("frob+1", Corvane::ZR_2DM_DIM_BACK_ANGLE));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines[0], "frob+1");
}

// ---------------------------------------------------------------------------
// The group's apply.

TEST_F(Posture, TheSteeringWheelStepChecksL11H17W9ThenTheAngle) {
  // Each case repairs one more value than the case before, so the first value still wrong is the
  // one reported. Only one message ever appears, so the step stops at the first failure.
  struct Case {
    const char* id;
    std::vector<const char*> texts;  // L11, H17, W9, A18
    const char* label;               // the one message's first line; null: none
  };
  const Case cases[] = {
      {"all wrong: L11 first", {"0", "0", "1000", "100"}, "AHP to SWC Length (L11):"},
      {"H17 before W9", {"400", "0", "1000", "100"}, "AHP to SWC Height (H17):"},
      {"W9 before the angle", {"400", "650", "1000", "100"}, "Steering Wheel Diameter (W9):"},
      {"the angle last", {"400", "650", "380", "100"}, "Steering Wheel Angle (A18):"},
      {"all good", {"400", "650", "380", "23"}, nullptr},
  };
  // Same order as Case::texts, which is the order the step checks them in.
  const int dims[4] = {Corvane::ZR_2DM_DIM_L11, Corvane::ZR_2DM_DIM_H17, Corvane::ZR_2DM_DIM_W9,
                       Corvane::ZR_2DM_DIM_SW_ANGLE};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh();
    for (int i = 0; i < 4; ++i) app_->setDimStr(dims[i], c.texts[i]);
    if (c.label) okTo("Input Validation");
    applyAt(Corvane::ZR_2DMWIZ_SW_STEP);
    ZR_WIZ_design_step* step = postureStep(Corvane::ZR_2DMWIZ_SW_STEP);
    // A range failure only clears the step's result; its status stays true, unlike the failed
    // reach checks below.
    EXPECT_EQ(step->askResult(), c.label == nullptr);
    EXPECT_TRUE(step->askStatus());
    const auto shown = messages();
    ASSERT_EQ(shown.size(), c.label ? 1u : 0u);
    if (c.label) {
      EXPECT_EQ(shown[0].lines[0], c.label);
    }
  }
}

// A step's apply checks only the values its own dialog shows: an H8 of 9999 passes the SgRP step,
// and a back angle of 50 passes the AHP step.
TEST_F(Posture, EachStepChecksItsOwnValues) {
  struct Case {
    const char* id;
    int step;
    int badIndex;
    const char* badText;
    const char* label;
  };
  const Case cases[] = {
      {"SgRP step checks the back angle", Corvane::ZR_2DMWIZ_DEFPOS_STEP, 3, "50", "Back Angle (A40):"},
      {"SgRP step ignores the heel point", Corvane::ZR_2DMWIZ_DEFPOS_STEP, 5, "9999", nullptr},
      {"AHP step checks the pedal angle", Corvane::ZR_2DMWIZ_AHP_STEP, 6, "95", "Pedal Plane Angle (A47):"},
      {"AHP step ignores the back angle", Corvane::ZR_2DMWIZ_AHP_STEP, 3, "50", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh();
    app_->setDimStr(c.badIndex, c.badText);
    if (c.label) okTo("Input Validation");
    applyAt(c.step);
    EXPECT_EQ(postureStep(c.step)->askResult(), c.label == nullptr);
    ASSERT_EQ(messages().size(), c.label ? 1u : 0u);
    if (c.label) {
      EXPECT_EQ(messages()[0].lines[0], c.label);
    }
  }
}

// A reach check answering false and a reach check whose host call fails end the same way: one
// message, and both result and status false, so the user stays on the step.
TEST_F(Posture, AReachThatFailsKeepsTheUserOnTheStep) {
  struct Case {
    const char* id;
    int step;
    const char* call;
    bool fault;  // an armed fault instead of the stand-in's answer
    std::vector<std::string> lines;
  };
  const std::vector<std::string> legs = {"SgRP and shoe position would exceed current leg lengths.",
                                         "Solution: Adjust the pedal angle, heel point or SgRP point."};
  const std::vector<std::string> arms = {"SgRP and hand position would exceed current arm lengths.",
                                         "Solution: Adjust the steering wheel center point, back angle or SgRP point."};
  const Case cases[] = {
      {"legs refused", Corvane::ZR_2DMWIZ_AHP_STEP, "hk_zr_2dm_check_leg_positions", false, legs},
      {"legs check failing", Corvane::ZR_2DMWIZ_AHP_STEP, "hk_zr_2dm_check_leg_positions", true, legs},
      {"arms refused", Corvane::ZR_2DMWIZ_SW_STEP, "hk_zr_2dm_check_arm_positions", false, arms},
      {"arms check failing", Corvane::ZR_2DMWIZ_SW_STEP, "hk_zr_2dm_check_arm_positions", true, arms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh();
    // The armed fault makes the named call fail instead of answering; the other branch makes the
    // call answer false.
    if (c.fault) host::armFault({c.call, 630001, 1, 1, "return"});
    else host::session().outputs[c.call] = false;
    okTo("Input Validation");
    applyAt(c.step);
    ZR_WIZ_design_step* step = postureStep(c.step);
    EXPECT_FALSE(step->askResult());
    EXPECT_FALSE(step->askStatus());
    // The message lines depend only on which limb is checked, not on how the check failed.
    EXPECT_EQ(messages(), (std::vector<Message>{{"Input Validation", c.lines}}));
  }
}

// The default posture passes both reach checks. With the SgRP at x 3000 and the heel moved to
// 2000, the horizontal distance of 1000 mm alone exceeds the 935 mm of leg and thigh.
TEST_F(Posture, TheDefaultPostureReachesWithTheStandInsOwnCheck) {
  fresh();
  applyAt(Corvane::ZR_2DMWIZ_AHP_STEP);
  applyAt(Corvane::ZR_2DMWIZ_SW_STEP);
  EXPECT_TRUE(postureStep(Corvane::ZR_2DMWIZ_AHP_STEP)->askResult());
  EXPECT_TRUE(postureStep(Corvane::ZR_2DMWIZ_SW_STEP)->askResult());
  // A heel point out of reach of the legs (leg + thigh 935 mm).
  app_->setDimStr(Corvane::ZR_2DM_DIM_AHP_X, "2000");
  okTo("Input Validation");
  applyAt(Corvane::ZR_2DMWIZ_AHP_STEP);
  EXPECT_FALSE(postureStep(Corvane::ZR_2DMWIZ_AHP_STEP)->askResult());
}

// The arm check is set to answer false for both types. For a passenger, the group counts as done
// after the AHP step, and the steering wheel step later passes with no message, so no arm check
// runs.
TEST_F(Posture, APassengersGroupEndsAtTheHeelPointStepWithoutAnArmCheck) {
  struct Case {
    const char* id;
    int type;
    bool done;
  };
  const Case cases[] = {{"passenger", 1, true}, {"driver", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh(PART_UNITS_MM, c.type);
    host::session().outputs["hk_zr_2dm_check_arm_positions"] = false;
    ZR_WIZ_design_step* ahp = postureStep(Corvane::ZR_2DMWIZ_AHP_STEP);
    // Calls the step's own apply directly, without selecting it as the current step first.
    ahp->apply();
    EXPECT_EQ(ahp->askGroup()->askDone(), c.done);
    if (c.type == 1) {
      // A passenger's steering wheel diameter range is 0 to 0.
      app_->setDimStr(Corvane::ZR_2DM_DIM_W9, "0");
      applyAt(Corvane::ZR_2DMWIZ_SW_STEP);
      EXPECT_TRUE(postureStep(Corvane::ZR_2DMWIZ_SW_STEP)->askResult());
      EXPECT_TRUE(messages().empty());
    }
  }
}

// Availability follows the status of the first step of the type-and-percentile group, which is
// false in a fresh wizard until it is set.
TEST_F(Posture, TheGroupIsAvailableOnceTheTypeAndPercentileStepIsDone) {
  fresh();
  auto* group = app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_POSTURE_GROUP);
  auto* perc = static_cast<ZR_WIZ_design_step*>(app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_PERC_GROUP)->getStepAtIndex(0));
  EXPECT_FALSE(group->isAvailable());
  perc->setStatus(true);
  EXPECT_TRUE(group->isAvailable());
}

// The group offers exactly one MB3 action, "Edit", whose client data is a jump target naming the
// posture group and step 0.
TEST_F(Posture, TheGroupsEditActionJumpsToItsFirstStep) {
  fresh();
  auto* group = app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_POSTURE_GROUP);
  ASSERT_EQ(group->askNumMb3Actions(), 1);
  WIZ_wiznav_3mb_action_s* action = group->askMb3Actions();
  ASSERT_NE(action, nullptr);
  EXPECT_STREQ(action->label, "Edit");
  EXPECT_EQ(action->callback, ZR_2DMWIZ_jump_to_step_cb);
  auto* target = static_cast<ZR_2DMWIZ_jump_target_s*>(action->client);
  EXPECT_EQ(target->group, Corvane::ZR_2DMWIZ_POSTURE_GROUP);
  EXPECT_EQ(target->step, 0);
  // The test frees both the client data and the action, so the caller owns what askMb3Actions
  // returns.
  SM_free(action->client);
  SM_free(action);
}

// ---------------------------------------------------------------------------
// The segment-length query.

TEST_F(Posture, TheSegmentQueryGivesTheSizesLengthsAndLeavesThePartAsItWas) {
  // The query returns the chosen size's segment lengths. The user-defined standard returns a count
  // of 0, and the model compares equal before and after.
  struct Case {
    const char* id;
    int standard;
    int perc;
    std::vector<double> lengths;
  };
  const Case cases[] = {
      {"J826 95th", 1, 0, {459.0, 456.0, 285.0, 370.0, 550.0, 540.0, 110.0, 205.0}},
      {"J833 small", 0, 2, {380.0, 400.0, 240.0, 305.0, 480.0, 470.0, 92.0, 172.0}},
      {"user defined: none", 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh();
    const host::Model before = host::session().model;
    int count = -1;
    double* lengths = nullptr;
    EXPECT_EQ(ZR_2DMWIZ_query_segment_lengths(c.standard, c.perc, &count, &lengths), 0);
    // Building a vector from lengths to lengths + count also holds for the empty result, where the
    // count is 0.
    EXPECT_EQ(std::vector<double>(lengths, lengths + count), c.lengths);
    SM_free(lengths);
    EXPECT_TRUE(host::session().model == before);
  }
}

// Each of the four host calls is made to fail in turn. The query must raise the fault's code and
// still leave count and lengths cleared.
TEST_F(Posture, AFailingHostCallInTheSegmentQueryIsRaisedWithThePartAsItWas) {
  // The undo that removes the dynamic rule failing is raised too: the
  // caller's own mark then takes the rule away.
  const char* const calls[] = {"ZR_RL_log_undo_point", "ZR_RL_create_rule", "ZR_RL_ask_number_list",
                               "ZR_RL_undo_to_point"};
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    fresh();
    const host::Model before = host::session().model;
    host::armFault({call, 620001, 1, 1, "return"});
    int count = -1;
    double* lengths = nullptr;
    // Reaching ADD_FAILURE means the query returned normally even though a call was armed to fail.
    try {
      ZR_2DMWIZ_query_segment_lengths(1, 0, &count, &lengths);
      ADD_FAILURE() << "no exception";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 620001);
    }
    // The outputs are reset even when the query throws, so the caller never sees a stale count or
    // pointer.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lengths, nullptr);
    if (std::string(call) != "ZR_RL_undo_to_point") {
      EXPECT_TRUE(host::session().model == before);
    }
  }
}

// ---------------------------------------------------------------------------
// The step dialogs.

struct StepView {
  // The step index within the posture group.
  int step;
  // Title of the dialog the step opens; the two steps before the steering wheel share one title.
  const char* dialog;
  // Fields in display order. The steering wheel step shows W9 (index 10) before A18 (index 9), so
  // display order differs from index order.
  std::vector<std::pair<std::string, int>> fields;  // label, DimStr index
  // Bitmap that the step's Illustration dialog shows.
  const char* bitmap;
};

const StepView kViews[] = {
    {Corvane::ZR_2DMWIZ_DEFPOS_STEP,
     "Posture Definition",
     {{"SgRP Length Coordinate (L31)", 0}, {"SgRP Width Coordinate (W20)", 1}, {"SgRP Height Coordinate (H70)", 2},
      {"Back Angle (A40)", 3}},
     "illu_eye_sae2.bmp"},
    {Corvane::ZR_2DMWIZ_AHP_STEP,
     "Posture Definition",
     {{"AHP Length Coordinate (L8)", 4}, {"AHP Height Coordinate (H8)", 5}, {"Pedal Plane Angle (A47)", 6}},
     "illu_2dm_sae2.bmp"},
    {Corvane::ZR_2DMWIZ_SW_STEP,
     "Posture Definition Continue",
     {{"AHP to SWC Length (L11)", 7}, {"AHP to SWC Height (H17)", 8}, {"Steering Wheel Diameter (W9)", 10},
      {"Steering Wheel Angle (A18)", 9}},
     "illu_2dm_sae3.bmp"},
};

// Adds helpers that script a step dialog and read back what the transcript recorded about it.
class PostureDialog : public Posture {
 protected:
  // Queues the answers in order, then runs the step's dialog loop and returns its result code.
  int run(int step, const std::vector<json>& answers) {
    for (const json& a : answers) host::user().add(a);
    return postureStep(step)->uiMain();
  }

  // One entry per time the dialog was displayed with items, in transcript order.
  static std::vector<json> shownItems(const char* dialog) {
    std::vector<json> out;
    for (const auto& e : host::session().transcript)
      if (e.value("dialog", std::string()) == dialog && e.contains("items")) out.push_back(e["items"]);
    return out;
  }

  // Returns the first item with that name, or a null json when there is none; the passenger test
  // relies on the null.
  static json field(const json& items, const std::string& name) {
    for (const auto& i : items)
      if (i.value("name", std::string()) == name) return i;
    return json();
  }

  // Counts the transcript entries whose key holds exactly this string.
  static int count(const char* key, const std::string& value) {
    int n = 0;
    for (const auto& e : host::session().transcript)
      if (e.contains(key) && e[key].is_string() && e[key] == value) ++n;
    return n;
  }
};

// The first field holds the expression "100+1", so the test sees the dialog show the stored text,
// not its value. The user sets each field to "index*2" and presses Back, and the texts are still
// stored unevaluated.
TEST_F(PostureDialog, EachStepShowsItsFieldsFromTheTextsAndStoresThemOnClose) {
  for (const StepView& v : kViews) {
    SCOPED_TRACE(v.step);
    fresh();
    app_->setDimStr(v.fields[0].second, "100+1");
    json set = json::object();
    for (const auto& [label, index] : v.fields) set[label] = std::to_string(index) + "*2";
    EXPECT_EQ(run(v.step, {{{"dialog", v.dialog}, {"set", set}, {"do", "back"}}}), MT_BACK);
    const auto shown = shownItems(v.dialog);
    ASSERT_EQ(shown.size(), 1u);
    const json& items = shown[0];
    ASSERT_EQ(items.size(), v.fields.size() + 5u);  // intro, two separators, button, selection
    EXPECT_EQ(items[1]["kind"], "separator");
    EXPECT_EQ(field(items, v.fields[0].first)["value"], "100+1");
    for (std::size_t i = 1; i < v.fields.size(); ++i)
      EXPECT_EQ(field(items, v.fields[i].first)["value"], kGoodDims[v.fields[i].second]) << v.fields[i].first;
    EXPECT_EQ(field(items, "Illustration >>")["kind"], "button");
    EXPECT_EQ(items.back()["kind"], "selection");
    // The new texts are stored even though the dialog was left with Back rather than Next.
    for (const auto& [label, index] : v.fields) EXPECT_EQ(dim(index), std::to_string(index) + "*2") << label;
    EXPECT_TRUE(postureStep(v.step)->askGroup()->askReadyForApply());
    // Point selection is armed once, with the posture prompt.
    EXPECT_EQ(count("point_selection", "Define parameters for manikin posture"), 1);
    EXPECT_EQ(app_->askCurrentDialogData() != nullptr, true);
  }
}

// For a passenger, the AHP step labels index 6 "Floor Plane Angle (A48)" and shows its text 45; no
// pedal plane field exists.
TEST_F(PostureDialog, APassengersHeelStepNamesTheFloorPlaneAngle) {
  fresh(PART_UNITS_MM, 1);
  run(Corvane::ZR_2DMWIZ_AHP_STEP, {{{"dialog", "Posture Definition"}, {"do", "cancel"}}});
  const auto shown = shownItems("Posture Definition");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(field(shown[0], "Floor Plane Angle (A48)")["value"], "45");
  EXPECT_TRUE(field(shown[0], "Pedal Plane Angle (A47)").is_null());
}

struct PickCase {
  // The posture step whose dialog receives the pick.
  int step;
  const char* dialog;
  // The picked point as x, y, z.
  std::vector<double> pick;
  // Texts expected after the pick, including untouched ones that show the pick did not reach them.
  std::vector<std::pair<int, std::string>> stored;  // DimStr index, text
  // Text of the marker placed at the picked point.
  const char* label;
  // Prompt with which point selection is armed again after the pick.
  const char* rearm;
};

// The SgRP pick stores x, y and z in indices 0 to 2 and leaves AHP x at 2150. The AHP pick stores
// x and z in 4 and 5 and leaves the SgRP y at −370. The steering wheel pick is stored relative to
// the AHP: 2600 − 2150 = 450 and 1000 − 300 = 700.
const PickCase kPicks[] = {
    {Corvane::ZR_2DMWIZ_DEFPOS_STEP,
     "Posture Definition",
     {2900, -360, 620},
     {{0, "2900.000000"}, {1, "-360.000000"}, {2, "620.000000"}, {4, "2150"}},
     "SgRP",
     "Define hip point"},
    {Corvane::ZR_2DMWIZ_AHP_STEP,
     "Posture Definition",
     {2100, 50, 280},
     {{4, "2100.000000"}, {5, "280.000000"}, {1, "-370"}},
     "AHP",
     "Define heel point"},
    {Corvane::ZR_2DMWIZ_SW_STEP,
     "Posture Definition Continue",
     {2600, -370, 1000},
     {{7, "450.000000"}, {8, "700.000000"}, {4, "2150"}, {5, "300"}},
     "Steering Wheel Center",
     "Define steering wheel center point"},
};

// The dialog is shown once before the pick and once after it, then Next ends the step with
// MT_NEXT.
TEST_F(PostureDialog, APickInTheDialogStoresThePointAndRearmsTheSelection) {
  for (const PickCase& c : kPicks) {
    SCOPED_TRACE(c.label);
    fresh();
    EXPECT_EQ(run(c.step, {{{"dialog", c.dialog}, {"pick", c.pick}}, {{"dialog", c.dialog}, {"do", "next"}}}),
              MT_NEXT);
    for (const auto& [index, text] : c.stored) EXPECT_EQ(dim(index), text) << index;
    // The fields show the picked values, the marker the picked point.
    const auto shown = shownItems(c.dialog);
    ASSERT_EQ(shown.size(), 2u);
    bool labelled = false;
    for (const auto& e : host::session().transcript)
      if (e.value("text", std::string()) == c.label && e["at"].get<std::vector<double>>() == c.pick) labelled = true;
    EXPECT_TRUE(labelled);
    EXPECT_EQ(count("point_selection", c.rearm), 1);
    EXPECT_TRUE(host::user().done());
  }
}

// Each point step is run twice, once given a point and once cancelled. The cancelled run must
// leave all eleven texts exactly as they were.
TEST_F(PostureDialog, WithoutSelectionThePointDialogAsksAndACancelChangesNothing) {
  for (const PickCase& c : kPicks) {
    for (bool cancel : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (cancel ? " cancelled" : " given"));
      fresh();
      std::vector<std::string> before;
      for (int i = 0; i < Corvane::ZR_2DM_DIM_COUNT; ++i) before.push_back(dim(i));
      // Making selection activation fail sends the step to the separate point dialog, whose prompt
      // is counted below.
      host::armFault({"UI_POINT_activate_selection", 630001, 1, 1, "return"});
      // The dialog ends as it opens, before the user answers it.
      host::user().add({{"point", cancel ? json("cancel") : json(c.pick)}});
      EXPECT_EQ(postureStep(c.step)->uiMain(), 888);
      // Only the steering wheel step asks for its centre; every other step expects the hip-point
      // prompt.
      const char* prompt = c.step == Corvane::ZR_2DMWIZ_SW_STEP ? "Select location for steering wheel center point"
                                                               : "Select location for hip point";
      EXPECT_EQ(count("point", prompt), 1);
      if (cancel) {
        for (int i = 0; i < Corvane::ZR_2DM_DIM_COUNT; ++i) EXPECT_EQ(dim(i), before[i]) << i;
      } else {
        for (const auto& [index, text] : c.stored) EXPECT_EQ(dim(index), text) << index;
      }
      EXPECT_TRUE(host::user().done());
    }
  }
}

// Driven through doWizard with every step status true and AHP as the current step. The point
// dialog's answer is stored, and the step dialog is shown again with it before Cancel ends the
// wizard.
TEST_F(PostureDialog, TheWizardShowsTheStepAgainAfterThePointDialog) {
  fresh();
  app_->initAllStepStatus(true);
  app_->setCurrentStepAt(Corvane::ZR_2DMWIZ_POSTURE_GROUP, Corvane::ZR_2DMWIZ_AHP_STEP);
  host::armFault({"UI_POINT_activate_selection", 630001, 1, 1, "return"});
  host::user().add({{"point", {2100, -370, 280}}});
  host::user().add({{"dialog", "Posture Definition"}, {"do", "cancel"}});
  EXPECT_EQ(app_->doWizard(), MT_CANCEL);
  EXPECT_EQ(dim(Corvane::ZR_2DM_DIM_AHP_X), "2100.000000");
  EXPECT_EQ(dim(Corvane::ZR_2DM_DIM_AHP_Z), "280.000000");
  const auto shown = shownItems("Posture Definition");
  ASSERT_FALSE(shown.empty());
  // The last display of the dialog, after the point was given, must already show the stored x.
  EXPECT_EQ(field(shown.back(), "AHP Length Coordinate (L8)")["value"], "2100.000000");
  EXPECT_TRUE(host::user().done());
}

// The Illustration button opens a dialog showing the step's bitmap. Confirming it returns neither
// MT_NEXT nor MT_CANCEL, so the button does not end the step as Next or Cancel.
TEST_F(PostureDialog, IllustrationShowsTheStepsBitmap) {
  for (const StepView& v : kViews) {
    SCOPED_TRACE(v.bitmap);
    fresh();
    host::user().add({{"dialog", v.dialog}, {"do", "press:Illustration >>"}});
    host::user().add({{"dialog", "Illustration"}, {"do", "ok"}});
    const int result = postureStep(v.step)->uiMain();
    EXPECT_NE(result, MT_NEXT);
    EXPECT_NE(result, MT_CANCEL);
    const auto shown = shownItems("Illustration");
    ASSERT_EQ(shown.size(), 1u);
    // The bitmap name is read from the first item's text, falling back to its name.
    EXPECT_EQ(shown[0][0].value("text", shown[0][0].value("name", std::string())), v.bitmap);
    EXPECT_TRUE(host::user().done());
  }
}

}  // namespace posture_test
