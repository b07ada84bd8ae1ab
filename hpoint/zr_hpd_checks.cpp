// Input checks of the H-point design tool: the messages by code, the range
// messages, the seat-height and posture-target checks, the heel point's
// reach and the faces-or-curves test. Limits written in millimetres are
// converted to the part's units before comparing, and a value counts as
// outside only beyond 1e-10.
#include "hpoint/zr_hpd_checks.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/hpd.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/select.h"
#include "host/ui.h"

namespace {

// Title of every dialog shown here, the range and message errors and the standard back angle
// prompt alike.
const char kTitle[] = "Input Validation";
// What the host's reach checks answer for a heel point out of reach.
constexpr int kOutOfReach = 1;
// Second line shared by every range message and by several fixed messages in the table.
const char kOutside[] = "The entered value is outside the allowed range.";
// A value may pass a bound by up to this much and still count as inside, so a back angle of
// 90.00000000005 against a high of 90 passes.
constexpr double kTolerance = 1e-10;

// Cleared by the first standard back angle prompt; only a new load of the
// library allows it again.
bool promptAllowed = true;

// A code and its dialog lines; a code whose lines are empty is found but shows no dialog.
struct Message {
  int code;
  std::vector<const char*> lines;  // empty: silent
};

// Built once on the first call and kept for the library's lifetime; lookups stop at the first
// entry with the code.
const std::vector<Message>& messages() {
  static const std::vector<Message> table = {
      {10, {"No pedal geometry is selected."}},
      {11, {}},
      {12, {"W20:", "The entered value will result that body and leg are separate."}},
      {13, {"Heel point X must be less than SgRP X."}},
      {14, {"Heel point Z must be less than SgRP Z."}},
      {15, {}},
      {16, {"No floor geometry selected"}},
      {17, {"No point selected."}},
      {18, {"No point selected."}},
      {19, {"No point selected."}},
      {20, {"No point selected."}},
      {21, {"No BOF geometry selected"}},
      {22,
       {"Lateral offset:", kOutside, "The latteral offset angle must be greater than zero."}},
      {23, {}},
      {24, {"%Arclength:", kOutside, "The arclength value  must be in the range 0 - 100."}},
      {25, {}},
      {26,
       {"The input curves or the intersection curves of the input faces \ncould not be combined into a single "
        "curve. \nPlease modify your selection making sure there are no gaps\nand there are intersection curves "
        "for the input faces "}},
      {27, {"Only faces or curves, not both, can be selected."}},
      {28, {"AHP to PRP lateral offset(PW14):\nThe entered value must be positive."}},
      {29, {"Unit error:\nThe part unit of imported spreadsheet is different from current part unit."}},
      {30, {}},
      {31, {}},
      {32,
       {"L53:\nThe entered value is outside the allowed range.\n\nThe entered value must exceeds zero and smaller "
        "than leg length."}},
      {33,
       {"A42:\nThe entered value is outside the allowed range.\n\nThe entered value must exceeds back_angle and "
        "smaller than 180+back_angle degree."}},
      {34, {kOutside, "The A57 must be in the range -90 - 90 degree."}},
      {35, {kOutside, "The A44 must be in the range 0 - 180 degree."}},
  };
  // A code missing here, like one with empty lines, shows nothing.
  return table;
}

// One range message; the label and the shared out-of-range line come before the formatted range in
// the dialog.
struct RangeMessage {
  int code;
  const char* label;
  const char* range;  // formatted with low, high and, for lengths, the units text
};

// Codes 6 and 25 share a text: checkTargets uses 25 for a passenger's back angle and 6 for a
// driver's. Angle formats have no %s, so the units text passed to them is ignored.
const RangeMessage kRangeMessages[] = {
    {3, "Upper leg length:", "The upper leg length must be in the range %.4f - %.4f %s."},
    {4, "Lower leg length:", "The lower leg length must be in the range %.4f - %.4f %s."},
    {5, "Seat Hight - H30:", "The seat height must be in the range %.4f - %.4f %s."},
    {6, "Back Angle - A40:", "The back angle must be in the range %.4f - %.4f deg."},
    {25, "Back Angle - A40:", "The back angle must be in the range %.4f - %.4f deg."},
    {7, "Cushion Angle - A27:", "The cushion angle must be in the range %.4f - %.4f deg."},
    {8, "Lumbar Support - L81:", "The lumbar support must be in the range %.4f - %.4f %s."},
    {9, "Top View Angle:", "The plan view angle must be in the range %.4f - %.4f deg."},
    {11, "Pedal Plane Angle - A47:", "The pedal plane angle must be in the range %.4f - %.4f deg."},
    {15, "Ankle Plane Angle - A46:", "The ankle angle must be in the range %.4f - %.4f deg."},
    {23, "Floor plane angle - A48:", "The floor plane angle must be in the range %.4f - %.4f deg."},
};

// Asked on every call, so the units always follow the current work part.
int checksPartUnits() { return PART_ask_units(CONTEXT_ask_work_part()); }

// Any unit other than millimetres is labelled inch.
const char* unitsText() { return checksPartUnits() == PART_UNITS_MM ? "mm" : "inch"; }

// A millimetre constant in the work part's units.
double fromMm(double value) { return zr_convert_unit(value, ZR_UNIT_MM, checksPartUnits()); }

// Each bound is widened by kTolerance before comparing, so a value exactly on a bound passes.
bool inRange(double value, double low, double high) {
  return !(value < low - kTolerance) && !(value > high + kTolerance);
}

// Checks a value against a range and shows the range message on failure
// when asked.
bool checkRange(double value, double low, double high, int code, bool show) {
  // Inside the range there is nothing to show.
  if (inRange(value, low, high)) return true;
  // With show false a failure stays silent and is only seen in the false returned.
  if (show) ZR_HPD_show_range_message(code, low, high);
  return false;
}

// The answer of one reach check: within reach, out of reach, or raised.
bool withinReach(int rc) {
  // Zero from the host check means within reach.
  if (rc == 0) return true;
  // Any code other than 0 and kOutOfReach is a host failure, not an answer, and is raised.
  if (rc != kOutOfReach) ERROR_raise(rc);
  return false;
}

}  // namespace

// Linear search by code; an unknown code shows no dialog.
void ZR_HPD_show_message(int code) {
  for (const Message& m : messages()) {
    if (m.code != code) continue;
    if (!m.lines.empty()) mtErrorDialog(kTitle, m.lines.data(), static_cast<int>(m.lines.size()));
    return;
  }
}

void ZR_HPD_show_range_message(int code, double low, double high) {
  for (const RangeMessage& m : kRangeMessages) {
    if (m.code != code) continue;
    // Holds the range line formatted from the message's format, low, high and the units text.
    char range[256];
    std::snprintf(range, sizeof range, m.range, low, high, unitsText());
    const char* lines[3] = {m.label, kOutside, range};
    mtErrorDialog(kTitle, lines, 3);
    return;
  }
}

// Fails with range message 5 when the seat height is outside the allowed range.
bool ZR_HPD_check_seat_height(int seatingPosition, int vehicleClass, double seatHeight, double upperLegLength,
                              double lowerLegLength, int legLengthType, double postureAngle, bool showMessage) {
  double low = 0.0, high = 0.0;
  // Only a driver with leg length type 0 uses fixed limits; every other case asks the host for the
  // range valid for the target posture.
  if (seatingPosition == 0 && legLengthType == 0) {
    // Class 0 allows 127 to 405 mm and any other class 405 to 530 mm; a class 1 seat height of 400
    // mm therefore fails.
    low = fromMm(vehicleClass == 0 ? 127.0 : 405.0);
    high = fromMm(vehicleClass == 0 ? 405.0 : 530.0);
  } else {
    // The host answers the high limit before the low one, hence &high, &low in that order.
    if (int rc = HK_ZR_HPD_ask_valid_h30_for_target_posture(seatingPosition, upperLegLength, lowerLegLength,
                                                            postureAngle, &high, &low, vehicleClass))
      ERROR_raise(rc);
  }
  return checkRange(seatHeight, low, high, 5, showMessage);
}

namespace {

// The posture targets in order. `prompt` allows the one-time standard back
// angle question; `seatHeightMessage` shows the driver's seat height message.
bool checkTargets(int seatingPosition, int vehicleClass, double seatHeight, double upperLegLength,
                  double lowerLegLength, int legLengthType, double backAngle, bool* useStandardBackAngle,
                  double lumbarSupport, double cushionAngle, double pvAngle, bool showMessages, bool prompt,
                  bool seatHeightMessage) {
  // Cleared first so every return leaves it false unless the user picks the standard angle at the
  // prompt.
  if (useStandardBackAngle) *useStandardBackAngle = false;
  const bool driver = seatingPosition == 0;
  // Only a driver's seat height is checked, with the back angle serving as the posture angle.
  if (driver && !ZR_HPD_check_seat_height(seatingPosition, vehicleClass, seatHeight, upperLegLength, lowerLegLength,
                                          legLengthType, backAngle, seatHeightMessage))
    return false;

  // Back angle limits: a passenger 0 to 90, a driver with leg length type other than 0 also 0 to
  // 90, a class 0 driver 5 to 40, any other driver 11 to 18 degrees.
  if (!driver) {
    if (!checkRange(backAngle, 0.0, 90.0, 25, showMessages)) return false;
  } else if (legLengthType != 0) {
    if (!checkRange(backAngle, 0.0, 90.0, 6, showMessages)) return false;
  } else if (vehicleClass == 0) {
    if (!checkRange(backAngle, 5.0, 40.0, 6, showMessages)) return false;
  } else {
    if (!checkRange(backAngle, 11.0, 18.0, 6, showMessages)) return false;
  }

  // Asked at most once per library load, and only once the back angle has passed its range; 22
  // itself passes the 22.0001 threshold. The check fails whichever button is pressed, so the
  // caller must check again.
  if (prompt && driver && legLengthType == 0 && backAngle > 22.0001 && promptAllowed) {
    const char* lines[] = {
        "Back Angle(A40):\nTha back angle is required to be 22 degrees for establishing SgRP\nfor driver and taking "
        "measaurements defined in SAEJ1100. \nAny other value will lead to the result for study purpose only. "
        "\nPlease choose the back angle you would like to use:"};
    const char* buttons[] = {"&Standard Back Angle", "&Input Back Angle"};
    // The host numbers buttons from 0: the first, the standard angle, is the default.
    int pressed = mtMessageDialog("warning", kTitle, lines, 1, buttons, 2, 0);
    if (pressed == 0 && useStandardBackAngle) *useStandardBackAngle = true;
    // Cleared whatever button was pressed, so later checks of a larger angle go on to the
    // remaining targets.
    promptAllowed = false;
    return false;
  }

  // The lumbar limits are millimetre constants converted to the part's units before comparing.
  if (!checkRange(lumbarSupport, fromMm(-20.0), fromMm(40.0), 8, showMessages)) return false;
  if (!checkRange(cushionAngle, 0.0, 45.0, 7, showMessages)) return false;
  if (!checkRange(pvAngle, -90.0, 90.0, 9, showMessages)) return false;
  return true;
}

}  // namespace

bool ZR_HPD_check_target_values(int seatingPosition, int vehicleClass, double seatHeight, double upperLegLength,
                                double lowerLegLength, int legLengthType, double backAngle,
                                bool* useStandardBackAngle, double lumbarSupport, double cushionAngle,
                                double pvAngle, bool showMessages) {
  // The seat height's message is part of the driver's target check and is
  // shown whether or not the caller asked for messages.
  return checkTargets(seatingPosition, vehicleClass, seatHeight, upperLegLength, lowerLegLength, legLengthType,
                      backAngle, useStandardBackAngle, lumbarSupport, cushionAngle, pvAngle, showMessages, true,
                      true);
}

// Never prompts, and gives no standard angle choice; the seat height message follows showMessages
// here.
bool ZR_HPD_check_target_ranges(int seatingPosition, int vehicleClass, double seatHeight, double upperLegLength,
                                double lowerLegLength, int legLengthType, double backAngle, double lumbarSupport,
                                double cushionAngle, double pvAngle, bool showMessages) {
  return checkTargets(seatingPosition, vehicleClass, seatHeight, upperLegLength, lowerLegLength, legLengthType,
                      backAngle, nullptr, lumbarSupport, cushionAngle, pvAngle, showMessages, false, showMessages);
}

// Returns 1 for faces only, 2 for other objects only, and 0 for a mix or when nothing counts, such
// as an empty list.
int ZR_HPD_classify_faces_or_curves(int count, const tag_t* objects) {
  bool faces = false, others = false;
  for (int i = 0; i < count; ++i) {
    tag_t object = objects[i];
    if (object == NULL_TAG) continue;
    // An object outside the work part is classified by its prototype when it has one.
    if (!ZRINT_objs_is_in_work_part(1, &object, true)) {
      tag_t prototype = OCC_ask_prototype(object);
      if (prototype != NULL_TAG) object = prototype;
    }
    int type = 0, subtype = 0;
    if (int rc = RM_ask_entity_type_and_subtype(object, &type, &subtype)) ERROR_raise(rc);
    // Type 70 subtype 2 counts as a face; an object of type 70 with another subtype, or of another
    // type with subtype 2, counts as neither.
    if (type == 70 && subtype == 2) faces = true;
    else if (type != 70 && subtype != 2) others = true;
  }
  // Two faces and one curve make a mix, so 0.
  if (faces && !others) return 1;
  if (others && !faces) return 2;
  return 0;
}

// Lets the standard back angle prompt be asked again.
void ZR_HPD_reset_back_angle_prompt() { promptAllowed = true; }

namespace {
// A namespace-scope object that registers the reset with the library state when the library loads.
const tessun::LibraryStateReset backAnglePromptReset(ZR_HPD_reset_back_angle_prompt);
}  // namespace

// Within reach only when the host length check answers 0; report is passed on to that check.
bool ZR_HPD_heel_within_leg_length(const double ahp[3], const double sgrp[3], double pvAngle,
                                   const double legLengths[2], double shoeAngle, bool report) {
  return withinReach(HK_ZR_HPD_check_hpd_length(ahp, sgrp, pvAngle, legLengths, shoeAngle, report));
}

bool ZR_HPD_heel_within_reach(const double ahp[3], const double sgrp[3], double pvAngle,
                              const double legLengths[2], double shoeAngle, bool report) {
  // The width check runs only after the length check passes, and both must answer 0.
  return ZR_HPD_heel_within_leg_length(ahp, sgrp, pvAngle, legLengths, shoeAngle, report) &&
         withinReach(HK_ZR_HPD_check_hpd_width(ahp, sgrp, pvAngle, report));
}
