// Starting values of the hand reach wizard (from the host's general vehicle
// defaults and the ZR_HR_* customer defaults) and the range messages its
// value checks show.
#include "hpoint/zr_hrwiz_defaults.h"

#include <cstdio>
#include <cstring>

#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/part.h"
#include "host/ui.h"
#include "hpoint/zr_hrwiz_classes.h"

namespace {

// Picks the column of each range message: 1 for an inch work part, 0 for any other unit.
bool inchPart() { return PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH; }

// Indexed by ZR_HRWIZ_envelope (three finger, extended finger, full hand, reference system), so
// entry i feeds type_selected[i] and color[i], which become the display step's kind i.
constexpr const char* kOptionKeys[4] = {ZR_HR_CREATE_OPTION_THREE_FINGER_KEY, ZR_HR_CREATE_OPTION_EXTENDED_FINGER_KEY,
                                        ZR_HR_CREATE_OPTION_FULL_HAND_KEY, ZR_HR_CREATE_OPTION_REF_SYS_KEY};
constexpr const char* kColorKeys[4] = {ZR_HR_CREATE_COLOR_THREE_FINGER_KEY, ZR_HR_CREATE_COLOR_EXTENDED_FINGER_KEY,
                                       ZR_HR_CREATE_COLOR_FULL_HAND_KEY, ZR_HR_CREATE_COLOR_REF_SYS_KEY};
constexpr int kBuiltInColors[4] = {1, 2, 3, 4};
// "Restrained Reach", "Unrestrained Reach".
constexpr int kRestraintSystems = 2;

// One range message: bounds and unit per unit system (index 0 millimetre,
// 1 inch). A null unit means the message has a fixed text instead.
struct HrDefaultsRangeMessage {
  int code;
  const char* title;
  double low[2], high[2];
  const char* unit[2];
  const char* fixedText;
};

// Searched in order by code; for W9 the text reads "Enter a value between range 13.00 - 23.60 in."
// in an inch part and "330.00 - 600.00 mm" in a millimetre part, while L53 always shows its fixed
// text.
const HrDefaultsRangeMessage kMessages[] = {
    {ZR_HRWIZ_MSG_W9, "Steering Wheel Diameter (W9)", {330.0, 13.0}, {600.0, 23.6}, {"mm", "in"}, nullptr},
    {ZR_HRWIZ_MSG_L11, "AHP to SWC Length (L11)", {152.0, 6.0}, {660.0, 26.0}, {"mm", "in"}, nullptr},
    {ZR_HRWIZ_MSG_H17, "AHP to SWC Height (H17)", {530.0, 20.87}, {838.0, 33.0}, {"mm", "in"}, nullptr},
    {ZR_HRWIZ_MSG_H30, "Seat Height (H30)", {130.0, 5.12}, {520.0, 20.5}, {"mm", "in"}, nullptr},
    {ZR_HRWIZ_MSG_A40, "Back Angle (A40)", {9.0, 9.0}, {33.0, 33.0}, {"deg", "deg"}, nullptr},
    {ZR_HRWIZ_MSG_A18, "Steering Wheel Angle (A18)", {10.0, 10.0}, {77.0, 77.0}, {"deg", "deg"}, nullptr},
    {ZR_HRWIZ_MSG_A42, "Hip Angle (A42)", {0.0, 0.0}, {180.0, 180.0}, {"deg", "deg"}, nullptr},
    {ZR_HRWIZ_MSG_L53, "SgRP to AHP (L53)", {0.0, 0.0}, {0.0, 0.0}, {nullptr, nullptr},
     "Enter a value greater than zero."},
};

}  // namespace

void ZR_HRWIZ_read_default_values(ZR_HRWIZ_default_values_s* values) {
  ZR_default_value_s general;
  // Zeroed so the host read starts from a known record; a nonzero return code is passed to
  // ERROR_raise.
  std::memset(&general, 0, sizeof general);
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);

  // A restraint system is one of the option step's two choices.
  values->restrain_system =
      tessun::defaultInteger(ZR_HR_RESRAIN_SYSTEM_KEY, 0, tessun::Takes::itemOf(kRestraintSystems));
  for (int i = 0; i < 4; ++i) values->type_selected[i] = tessun::defaultLogical(kOptionKeys[i], 0);
  // A colour the defaults do not give, or one outside the host's colour
  // table, keeps its built-in value.
  for (int i = 0; i < 4; ++i) values->color[i] = tessun::defaultColour(kColorKeys[i], kBuiltInColors[i]);

  // Indices follow the steps' attribute tables, so L53 comes from heel_to_sgrp_x, L8 from heel_x,
  // and W20 and H70 from the second and third SgRP coordinates.
  values->male_female_ratio = general.male_female_ratio;
  values->sw[0] = general.steering_l11;
  values->sw[1] = general.steering_h17;
  values->sw[2] = general.steering_w9;
  values->sw[3] = general.steering_a18;
  values->occupant[0] = general.back_angle;
  values->occupant[1] = general.hip_angle_a42;
  values->occupant[2] = general.seat_height;
  values->occupant[3] = general.heel_to_sgrp_x;
  values->occupant[4] = general.heel_x;
  values->occupant[5] = general.sgrp[1];
  values->occupant[6] = general.sgrp[2];
}

void ZR_HRWIZ_apply_default_values(const ZR_HRWIZ_default_values_s* values, Corvane::ZR_HRWIZ_option_step* option,
                                   Corvane::ZR_HRWIZ_sw_step* sw, Corvane::ZR_HRWIZ_occupant_step* occupant,
                                   Corvane::ZR_HRWIZ_display_step* display) {
  // "%f" writes six decimals, so 330 becomes "330.000000"; output longer than 63 characters is cut
  // by snprintf rather than overflowing.
  char text[64];
  // All four step pointers must be non-null, since every setter is called without a check.
  option->setRestrainSystem(values->restrain_system);
  option->setM2FRatio(values->male_female_ratio);
  for (int i = 0; i < Corvane::ZR_HRWIZ_sw_step::kParaCount; ++i) {
    std::snprintf(text, sizeof text, "%f", values->sw[i]);
    sw->setParaArray(i, text);
  }
  for (int i = 0; i < Corvane::ZR_HRWIZ_occupant_step::kParaCount; ++i) {
    std::snprintf(text, sizeof text, "%f", values->occupant[i]);
    occupant->setParaArray(i, text);
  }
  // Clears any stored H-point design tool reference; DriverSide is not written here.
  occupant->setHpdTag(NULL_TAG);
  // ZR_HRWIZ_ENVELOPE_COUNT is 4, the length of type_selected and color, so each kind's choice and
  // colour is written.
  for (int i = 0; i < Corvane::ZR_HRWIZ_ENVELOPE_COUNT; ++i) {
    display->setTypeSelected(i, values->type_selected[i]);
    display->setColor(i, values->color[i]);
  }
}

void ZR_HRWIZ_set_default_values(Corvane::ZR_HRWIZ_option_step* option, Corvane::ZR_HRWIZ_sw_step* sw,
                                 Corvane::ZR_HRWIZ_occupant_step* occupant, Corvane::ZR_HRWIZ_display_step* display) {
  ZR_HRWIZ_default_values_s values;
  ZR_HRWIZ_read_default_values(&values);
  ZR_HRWIZ_apply_default_values(&values, option, sw, occupant, display);
}

bool ZR_HRWIZ_ask_input_message(int code, std::string* title, std::string* text) {
  // Returns at the first entry with a matching code; a code missing from kMessages falls through
  // to the false return.
  for (const HrDefaultsRangeMessage& m : kMessages) {
    if (m.code != code) continue;
    *title = m.title;
    if (m.fixedText) {
      *text = m.fixedText;
    } else {
      // The unit is checked on each call, so the same code gives millimetre or inch bounds
      // depending on the current work part.
      const int u = inchPart() ? 1 : 0;
      // 160 characters hold the fixed wording plus two two-decimal bounds and the unit.
      char buffer[160];
      std::snprintf(buffer, sizeof buffer, "Enter a value between range %.2f - %.2f %s.", m.low[u], m.high[u],
                    m.unit[u]);
      *text = buffer;
    }
    return true;
  }
  return false;
}

void ZR_HRWIZ_show_input_message(int code) {
  std::string title, text;
  if (ZR_HRWIZ_ask_input_message(code, &title, &text)) MT_input_validation_message(title.c_str(), text.c_str());
}
