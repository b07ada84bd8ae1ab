// The posture group of the 2D manikin wizard: the range check of each
// posture value for the chosen type, class and size, the reach checks of
// the legs and arms, and the standard sizes' segment lengths, read from the
// host's rule function through a dynamic rule that is undone at once.
#include "occupant_checks/zr_2dmwiz_posture.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "host/error.h"
#include "host/manikin.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/ui.h"

namespace {

using Corvane::ZR_2DMWIZ_app;

// A tiny slack used by the hard limits and by any range whose lower end is zero.
constexpr double kTolerance = 1e-10;
// The soft-range slack for angles. The length slack below is converted from millimetres into part
// units where it is used.
constexpr double kAngleTolerance = 0.1;       // degrees
constexpr double kLengthToleranceMm = 0.5;    // millimetres
// The passenger's upper chair height is leg plus thigh plus this extra. The fallback applies when
// no segment lengths are found.
constexpr double kPassengerSeatExtraMm = 107.0;
constexpr double kPassengerSeatFallbackMm = 1022.0;
// The hard limits for the back angle (checked only when non-standard input is allowed), the pedal
// angle and the steering wheel angle.
constexpr double kHardAngleLow = 0.0;
constexpr double kHardAngleHigh = 90.0;

// The key of the warning shown through mtUserControlledMessage when non-standard input turns a
// soft failure into a warning.
constexpr const char* kWarningKey = "Packaging_NonStandardInputWarnMesDisp";
constexpr const char* kTitle = "Input Validation";
constexpr const char* kOutside = "The entered value is outside the allowed range.";

// Indexes into the segment length list and into the user para array. Hand minus grip comes before
// the hand, as in para[6] and para[7].
enum { kLeg = 0, kThigh, kForearm, kArm, kTorso, kShoulderToHip, kHandMinusGrip, kHand, kSegmentCount };

// The labels of the checked values, by DimStr index.
const char* const kLabels[Corvane::ZR_2DM_DIM_COUNT] = {
    "SgRP Length Coordinate (L31)", "SgRP Width Coordinate (W20)", "SgRP Height Coordinate (H70)",
    "Back Angle (A40)",             "AHP Length Coordinate (L8)",  "AHP Height Coordinate (H8)",
    "Pedal Plane Angle (A47)",      "AHP to SWC Length (L11)",     "AHP to SWC Height (H17)",
    "Steering Wheel Angle (A18)",   "Steering Wheel Diameter (W9)",
};

constexpr const char* kAhpXCorrection =
    "You may correct it by modifying the AHP X(L8) in current page or the SgRP X (L31) in previous page.";
constexpr const char* kAhpZCorrection =
    "You may correct it by modifying the AHP Z(H8) in the current page or the SgRP Z (H70) in the previous page.";

struct Range {
  double low;
  double high;
};

// The standard ranges of the soft-checked values, lengths in part units.
struct Limits {
  Range back;
  // seat bounds the chair height H30 = H70 - H8, and w9 bounds the steering wheel width.
  Range seat;
  Range w9;
};

// Driver ranges by class (0 A, 1 B); lengths in millimetres.
const Limits kDriverLimitsMm[2] = {
    {{5.0, 40.0}, {127.0, 405.0}, {0.0, 450.0}},
    {{11.0, 18.0}, {405.0, 530.0}, {450.0, 560.0}},
};

// Text longer than 511 characters is cut off by vsnprintf. The attribute lets the compiler check
// the arguments against the pattern.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  char text[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

// The upper end always gets 0.1 degree of slack. The lower end gets 0.1 degree too, unless it is
// zero, where only kTolerance applies. For the range 5 - 40: 4.95 and 40.1 pass, 40.11 fails. For
// the range 0 - 25, -0.05 fails.
bool angleOutside(double v, const Range& r) {
  const double below = r.low == 0.0 ? kTolerance : kAngleTolerance;
  return v < r.low - below || v > r.high + kAngleTolerance;
}

// Works the same way as angleOutside, with 0.5 mm of slack expressed in part units.
bool lengthOutside(double v, const Range& r) {
  const double tolerance = tessun::fromMillimetres(kLengthToleranceMm);
  const double below = r.low == 0.0 ? kTolerance : tolerance;
  return v < r.low - below || v > r.high + tolerance;
}

bool outsideHard(double v, double low, double high) { return v < low - kTolerance || v > high + kTolerance; }

// The passenger's upper seat height, in part units.
double passengerSeatHigh(ZR_2DMWIZ_app* app) {
  // With leg 450 and thigh 430 in a millimetre part, the upper bound is 450 + 430 + 107 = 987.
  bool found = false;
  const std::vector<double> lengths = ZR_2DMWIZ_segment_lengths_in_part_units(app, &found);
  if (!found) return tessun::fromMillimetres(kPassengerSeatFallbackMm);
  return lengths[kLeg] + lengths[kThigh] + tessun::fromMillimetres(kPassengerSeatExtraMm);
}

// Angles stay in degrees, while driver lengths are converted from millimetres. A class other than
// 1 uses the class A row. A passenger gets a back range of 0 - 25, a chair height up to
// passengerSeatHigh, and a W9 range of 0 - 0.
Limits limitsOf(ZR_2DMWIZ_app* app, int type, int vehicleClass) {
  if (type == Corvane::ZR_2DM_TYPE_PASSENGER) return {{0.0, 25.0}, {0.0, passengerSeatHigh(app)}, {0.0, 0.0}};
  const Limits& mm = kDriverLimitsMm[vehicleClass == 1 ? 1 : 0];
  auto part = [](const Range& r) { return Range{tessun::fromMillimetres(r.low), tessun::fromMillimetres(r.high)}; };
  return {mm.back, part(mm.seat), part(mm.w9)};
}

// Evaluates a text with the expression error dialog; false when it fails.
bool evaluate(const char* text, double* value) {
  // The text is copied into a writable, null-terminated buffer because the checking call takes an
  // array of char pointers. Which entry failed is not used.
  std::vector<char> buffer(text, text + std::char_traits<char>::length(text) + 1);
  char* texts[] = {buffer.data()};
  int failing = -1;
  return ZR_UTIL_check_expression_strings(1, value, texts, &failing, true) == 0;
}

bool evaluateDim(ZR_2DMWIZ_app* app, int index, double* value) {
  char* text = nullptr;
  app->askDimStr(index, &text);
  tessun::HostString held(text);
  return evaluate(text, value);
}

// What a check found: nothing, a refusal (error) or a soft failure that
// non-standard input turns into a warning.
struct Finding {
  // kNone passes, kError refuses the value, and kWarning accepts it after showing a message.
  enum Kind { kNone, kError, kWarning } kind = kNone;
  std::string message;
  const char* correction = nullptr;
};

Finding error(std::string message, const char* correction = nullptr) {
  return {Finding::kError, std::move(message), correction};
}

// A soft range failure: a warning with non-standard input allowed, else
// an error.
Finding soft(bool allowNonStandard, std::string warning, std::string errorText, const char* correction = nullptr) {
  // The correction hint is kept only for the error, never for the warning.
  if (allowNonStandard) return {Finding::kWarning, std::move(warning), nullptr};
  return error(std::move(errorText), correction);
}

// Checks one evaluated value v against its rule. *evaluated turns false only when a value this
// check depends on (SgRP X for AHP X, SgRP Z for AHP Z) cannot be evaluated; validateDim then
// refuses the value without a message of its own. The SgRP values fall to the default case and are
// never refused here.
Finding checkValue(ZR_2DMWIZ_app* app, int index, double v, const Limits& limits, bool allow, const char* unit,
                   bool* evaluated) {
  *evaluated = true;
  switch (index) {
    // With non-standard input allowed, 0 - 90 is still enforced. Inside that, a driver of class A
    // at 45 degrees gets a warning. Without the allowance, the same value is an error that names 5
    // - 40.
    case Corvane::ZR_2DM_DIM_BACK_ANGLE: {
      const char* must = "The back angle must be in the range %.1f - %1.f degree.";
      if (allow && outsideHard(v, kHardAngleLow, kHardAngleHigh))
        return error(format(must, kHardAngleLow, kHardAngleHigh));
      if (!angleOutside(v, limits.back)) return {};
      return soft(allow, format("The back angle should be in the range %.1f - %1.f degree.", limits.back.low,
                                limits.back.high),
                  format(must, limits.back.low, limits.back.high));
    }
    // AHP X must not exceed SgRP X beyond kTolerance, whatever the allowance.
    case Corvane::ZR_2DM_DIM_AHP_X: {
      double sgrpX = 0.0;
      if (!evaluateDim(app, Corvane::ZR_2DM_DIM_SGRP_X, &sgrpX)) {
        *evaluated = false;
        return {};
      }
      if (v <= sgrpX + kTolerance) return {};
      return error(format("The x of AHP must be smaller than the x of SGRP %.1f.", sgrpX), kAhpXCorrection);
    }
    // The chair height H70 - H8 is checked against limits.seat. The messages turn the range back
    // into H8 bounds: with H70 = 600 and a seat range of 127 - 405, H8 must lie between 195 and
    // 473.
    case Corvane::ZR_2DM_DIM_AHP_Z: {
      double h70 = 0.0;
      if (!evaluateDim(app, Corvane::ZR_2DM_DIM_SGRP_Z, &h70)) {
        *evaluated = false;
        return {};
      }
      const double seat = h70 - v;
      if (allow && seat < kTolerance)
        return error(format("AHP Z(H8) must be less than SgRP Z(H70) %.1f.", h70), kAhpZCorrection);
      if (!lengthOutside(seat, limits.seat)) return {};
      const Range& r = limits.seat;
      const char* tail = " \n since the Chair Height(H30 = H70 -H8) must be between %.1f - %.1f %s";
      return soft(allow,
                  format((std::string("AHP Z(H8) should be between %.1f and %.1f %s") + tail).c_str(), h70 - r.high,
                         h70 - r.low, unit, r.low, r.high, unit),
                  format((std::string("AHP Z(H8) must be between %.1f and %.1f %s") + tail).c_str(), h70 - r.high,
                         h70 - r.low, unit, r.low, r.high, unit),
                  kAhpZCorrection);
    }
    // The pedal and steering wheel angles are bounded to 0 - 90, whatever the allowance.
    case Corvane::ZR_2DM_DIM_PEDAL_ANGLE:
      if (!outsideHard(v, kHardAngleLow, kHardAngleHigh)) return {};
      return error("The pedal angle must be in the range 0 - 90 degree.");
    case Corvane::ZR_2DM_DIM_L11:
    case Corvane::ZR_2DM_DIM_H17:
      if (v >= kTolerance) return {};
      return error("The value must be greater than zero.");
    case Corvane::ZR_2DM_DIM_SW_ANGLE:
      if (!outsideHard(v, kHardAngleLow, kHardAngleHigh)) return {};
      return error("The steering wheel angle must be in the range 0 - 90 degree.");
    // With non-standard input allowed the width only has to be positive, and the class range gives
    // a warning. For class B, a width of 400 falls outside 450 - 560.
    case Corvane::ZR_2DM_DIM_W9: {
      if (allow && v < kTolerance) return error(format("The steering wheel width must be greater than %.1f %s.", 0.0, unit));
      if (!lengthOutside(v, limits.w9)) return {};
      const Range& r = limits.w9;
      return soft(allow,
                  format("The steering wheel width should be between %.1f and %.1f %s according to the standard.",
                         r.low, r.high, unit),
                  format("The steering wheel width must be between %.1f and %.1f %s.", r.low, r.high, unit));
    }
    default:
      return {};
  }
}

// Non-standard input is off unless the ZR_ALLOW_NON_STANDARD_INPUT default is set to a nonzero
// value.
bool allowNonStandardInput() {
  return tessun::defaultLogical("ZR_ALLOW_NON_STANDARD_INPUT", 0) != 0;
}

void showReachFailure(const char* first, const char* second) { tessun::showInputError({first, second}); }

}  // namespace

// An index outside the label table gives an empty label.
const char* ZR_2DMWIZ_dim_label(int index) {
  return index >= 0 && index < Corvane::ZR_2DM_DIM_COUNT ? kLabels[index] : "";
}

// Creates a dynamic rule that calls the host's segment length function, reads its number list, and
// undoes back to a logged point. For percOption 1 and standard 3, the formula is
// kz_zr_2dmanikin_query_segment_length("50",3). The return value is always 0; failures are raised.
int ZR_2DMWIZ_query_segment_lengths(int standard, int percOption, int* count, double** lengths) {
  static const char* const kPercentiles[3] = {"95", "50", "10"};
  *count = 0;
  *lengths = nullptr;
  int point = 0;
  // The undo point is logged before the rule is created, so undoing to it removes the rule.
  if (int rc = ZR_RL_log_undo_point("Evaluate Check", &point)) ERROR_raise(rc);
  const char* percentile = percOption >= 0 && percOption < 3 ? kPercentiles[percOption] : "";
  char formula[256];
  std::snprintf(formula, sizeof formula, "%s(\"%s\",%d)", "kz_zr_2dmanikin_query_segment_length", percentile,
                standard);
  // The lengths stay held until they are handed over, so that no way out
  // of here leaves them behind.
  int found = 0;
  double* raw = nullptr;
  tessun::HostArray<double> held;
  int rc = 0;
  try {
    rc = ZR_RL_create_rule("root:", "%ask_2dm_segement_lengths", "List", formula);
    if (rc == 0) rc = ZR_RL_ask_number_list("root:%ask_2dm_segement_lengths:", &found, &raw);
    // held takes the list at once, so a raise below frees it.
    held.reset(raw);
  } catch (...) {
    // The dynamic rule goes again; the failure that came first is the one
    // passed on.
    tessun::releaseQuietly([&] { (void)ZR_RL_undo_to_point(point); });
    throw;
  }
  // The dynamic rule goes again whatever happened; a failure before is the
  // one reported.
  const int undone = ZR_RL_undo_to_point(point);
  if (rc == 0) rc = undone;
  if (rc != 0) ERROR_raise(rc);
  *count = found;
  *lengths = held.release();
  return 0;
}

// Under the user standard, the user para array is returned as it stands. Otherwise up to
// kSegmentCount queried lengths are converted from millimetres, and missing entries stay 0. found
// may be null, and is true only when the query returned at least one length.
std::vector<double> ZR_2DMWIZ_segment_lengths_in_part_units(ZR_2DMWIZ_app* app, bool* found) {
  std::vector<double> out(kSegmentCount, 0.0);
  int standard = 0, perc = 0;
  app->askStandardOption(&standard);
  app->askPercOption(&perc);
  if (standard == Corvane::ZR_2DM_STANDARD_USER) {
    app->askUsrPara(out.data());
    if (found) *found = true;
    return out;
  }
  int count = 0;
  double* lengths = nullptr;
  ZR_2DMWIZ_query_segment_lengths(standard, perc, &count, &lengths);
  tessun::HostArray<double> held(lengths);
  for (int i = 0; i < count && i < kSegmentCount; ++i) out[i] = tessun::fromMillimetres(lengths[i]);
  if (found) *found = count > 0;
  return out;
}

void ZR_2DMWIZ_read_posture_values(ZR_2DMWIZ_app* app, ZR_2dm_posture_values_s* values) {
  *values = ZR_2dm_posture_values_s{};
  app->askTypeOption(&values->type);
  // A passenger has no steering wheel values, so only the indexes up to the pedal angle are read.
  // The rest stay 0.
  const int last = values->type == Corvane::ZR_2DM_TYPE_DRIVER ? Corvane::ZR_2DM_DIM_COUNT
                                                               : Corvane::ZR_2DM_DIM_PEDAL_ANGLE + 1;
  double dims[Corvane::ZR_2DM_DIM_COUNT] = {};
  for (int i = 0; i < last; ++i) {
    char* text = nullptr;
    app->askDimStr(i, &text);
    tessun::HostString held(text);
    dims[i] = tessun::textValue(text);
  }
  using namespace Corvane;
  for (int i = 0; i < 3; ++i) values->sgrp[i] = dims[i];
  values->ahp[0] = dims[ZR_2DM_DIM_AHP_X];
  // The heel point takes the SgRP width coordinate, so both points share one side plane.
  values->ahp[1] = dims[ZR_2DM_DIM_SGRP_Y];
  values->ahp[2] = dims[ZR_2DM_DIM_AHP_Z];
  values->back_angle = dims[ZR_2DM_DIM_BACK_ANGLE];
  values->pedal_angle = dims[ZR_2DM_DIM_PEDAL_ANGLE];
  values->l11 = dims[ZR_2DM_DIM_L11];
  values->h17 = dims[ZR_2DM_DIM_H17];
  values->sw_angle = dims[ZR_2DM_DIM_SW_ANGLE];
  values->w9 = dims[ZR_2DM_DIM_W9];
}

// Sets the step's result to true, then checks the listed values in order. It stops at the first
// refused value and clears the result.
bool ZR_2DMWIZ_validate_step_dims(ZR_2DMWIZ_app* app, Corvane::ZR_WIZ_design_step* step, const int* indexes,
                                  int count) {
  step->setResult(true);
  for (int i = 0; i < count; ++i) {
    char* text = nullptr;
    app->askDimStr(indexes[i], &text);
    tessun::HostString held(text);
    if (!app->validateDim(text, indexes[i])) {
      step->setResult(false);
      return false;
    }
  }
  return true;
}

namespace Corvane {

// Evaluates the text, then checks it against the limits for the current type and class. A warning
// is shown and the value accepted. An error lists the label, the range notice, the message and any
// correction hint, then refuses the value.
bool ZR_2DMWIZ_app::validateDim(const char* text, int index) {
  const bool inch = tessun::isInchPart();
  const char* unit = inch ? "inch" : "mm";
  int vehicleClass = 0, type = 0;
  askClassOption(&vehicleClass);
  askTypeOption(&type);
  const bool allow = allowNonStandardInput();
  const Limits limits = limitsOf(this, type, vehicleClass);

  double v = 0.0;
  if (!evaluate(text ? text : "", &v)) return false;
  bool evaluated = true;
  const Finding found = checkValue(this, index, v, limits, allow, unit, &evaluated);
  if (!evaluated) return false;
  if (found.kind == Finding::kNone) return true;
  const std::string label = std::string(ZR_2DMWIZ_dim_label(index)) + ":";
  if (found.kind == Finding::kWarning) {
    const std::string joined = format("%s\n%s\n%s", label.c_str(), kOutside, found.message.c_str());
    mtUserControlledMessage(kWarningKey, kTitle, joined.c_str());
    return true;
  }
  std::vector<std::string> lines = {label, kOutside, found.message};
  if (found.correction) lines.push_back(found.correction);
  tessun::showInputError(lines);
  return false;
}

// Checks only the posture step now shown. The status is set before the checks, and a failed reach
// check clears it together with the result. A failed value check clears only the result.
void ZR_2DMWIZ_posture_group::apply() {
  auto* app = static_cast<ZR_2DMWIZ_app*>(askApp());
  auto* step = static_cast<ZR_WIZ_design_step*>(app->getCurrentStep());
  // Only the shown posture step has values to check.
  if (!step || step->askGroup() != this) return;
  const int stepIndex = step->askIndex();
  int type = 0;
  app->askTypeOption(&type);
  ZR_2dm_posture_values_s values;
  ZR_2DMWIZ_read_posture_values(app, &values);
  const std::vector<double> lengths = ZR_2DMWIZ_segment_lengths_in_part_units(app);
  step->setStatus(true);

  switch (stepIndex) {
    case ZR_2DMWIZ_DEFPOS_STEP: {
      const int dims[] = {ZR_2DM_DIM_SGRP_X, ZR_2DM_DIM_SGRP_Y, ZR_2DM_DIM_SGRP_Z, ZR_2DM_DIM_BACK_ANGLE};
      ZR_2DMWIZ_validate_step_dims(app, step, dims, 4);
      break;
    }
    case ZR_2DMWIZ_AHP_STEP: {
      const int dims[] = {ZR_2DM_DIM_AHP_X, ZR_2DM_DIM_AHP_Z, ZR_2DM_DIM_PEDAL_ANGLE};
      if (!ZR_2DMWIZ_validate_step_dims(app, step, dims, 3)) break;
      const double heel[2] = {values.ahp[0], values.ahp[2]};
      const double sgrp[2] = {values.sgrp[0], values.sgrp[2]};
      const double legs[2] = {lengths[kLeg], lengths[kThigh]};
      // The leg check works in the x-z plane, from heel point to SgRP, with the pedal angle and
      // the leg and thigh lengths. A true result means the position can be reached.
      if (hk_zr_2dm_check_leg_positions(heel, sgrp, values.pedal_angle, legs)) break;
      showReachFailure("SgRP and shoe position would exceed current leg lengths.",
                       "Solution: Adjust the pedal angle, heel point or SgRP point.");
      step->setResult(false);
      step->setStatus(false);
      break;
    }
    case ZR_2DMWIZ_SW_STEP: {
      const int dims[] = {ZR_2DM_DIM_L11, ZR_2DM_DIM_H17, ZR_2DM_DIM_W9, ZR_2DM_DIM_SW_ANGLE};
      // A passenger skips the arm reach check even when the values pass.
      if (!ZR_2DMWIZ_validate_step_dims(app, step, dims, 4) || type != ZR_2DM_TYPE_DRIVER) break;
      const double sgrp[2] = {values.sgrp[0], values.sgrp[2]};
      // The steering wheel centre is the heel point offset by L11 and H17: AHP (800, 250) with L11
      // 500 and H17 600 gives (1300, 850).
      const double swc[2] = {values.ahp[0] + values.l11, values.ahp[2] + values.h17};
      const double arms[3] = {lengths[kArm], lengths[kForearm], lengths[kHandMinusGrip]};
      if (hk_zr_2dm_check_arm_positions(sgrp, swc, values.back_angle, arms, lengths[kShoulderToHip])) break;
      showReachFailure("SgRP and hand position would exceed current arm lengths.",
                       "Solution: Adjust the steering wheel center point, back angle or SgRP point.");
      step->setResult(false);
      step->setStatus(false);
      break;
    }
    default:
      break;
  }
  // Readiness is cleared after every apply, so onNext applies this group again only once something
  // marks it ready.
  setReadyForApply(false);
}

int ZR_2DMWIZ_posture_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_posture_group::askMb3Actions() { return ZR_2DMWIZ_group_edit_action(this); }

// Open once the type and percentile have been applied.
bool ZR_2DMWIZ_posture_group::isAvailable() {
  // The dynamic_cast and the null checks keep a missing group or a step of another class from
  // counting as applied.
  WIZARD_step_group* perc = askApp()->getGroupAtIndex(ZR_2DMWIZ_PERC_GROUP);
  auto* step = perc ? dynamic_cast<ZR_WIZ_design_step*>(perc->getStepAtIndex(0)) : nullptr;
  return step && step->askStatus();
}

}  // namespace Corvane
