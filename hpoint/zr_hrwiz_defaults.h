// Starting values of the hand reach wizard (the host's general vehicle
// defaults, built-in values for what the host does not keep, and the
// ZR_HR_* customer defaults) and the range messages of its value checks.
#pragma once

#include <string>

namespace Corvane {
class ZR_HRWIZ_option_step;
class ZR_HRWIZ_sw_step;
class ZR_HRWIZ_occupant_step;
class ZR_HRWIZ_display_step;
}  // namespace Corvane

// Customer-default keys of the wizard; one key serves both unit systems.
#define ZR_HR_RESRAIN_SYSTEM_KEY "ZR_HR_RESRAIN_SYSTEM"
#define ZR_HR_CREATE_OPTION_THREE_FINGER_KEY "ZR_HR_CREATE_OPTION_THREE_FINGER"
#define ZR_HR_CREATE_OPTION_EXTENDED_FINGER_KEY "ZR_HR_CREATE_OPTION_EXTENDED_FINGER"
#define ZR_HR_CREATE_OPTION_FULL_HAND_KEY "ZR_HR_CREATE_OPTION_FULL_HAND"
#define ZR_HR_CREATE_OPTION_REF_SYS_KEY "ZR_HR_CREATE_OPTION_REF_SYS"
#define ZR_HR_CREATE_COLOR_THREE_FINGER_KEY "ZR_HR_CREATE_COLOR_THREE_FINGER"
#define ZR_HR_CREATE_COLOR_EXTENDED_FINGER_KEY "ZR_HR_CREATE_COLOR_EXTENDED_FINGER"
#define ZR_HR_CREATE_COLOR_FULL_HAND_KEY "ZR_HR_CREATE_COLOR_FULL_HAND"
#define ZR_HR_CREATE_COLOR_REF_SYS_KEY "ZR_HR_CREATE_COLOR_REF_SYS"

// What a hand reach run starts from. Lengths in the work part's unit,
// angles in degrees.
struct ZR_HRWIZ_default_values_s {
  int restrain_system;       // 0 "Restrained Reach", 1 "Unrestrained Reach"
  int male_female_ratio;     // 0 "50 : 50", 1 "75 : 25", 2 "90 : 10"
  double sw[4];              // L11, H17, W9, A18
  double occupant[7];        // A40, A42, H30, L53, L8, W20, H70
  int type_selected[4];      // 1 when the envelope kind is created; order of ZR_HRWIZ_envelope
  int color[4];
};

// Fills every field: the host's general vehicle defaults (A40, H30, L53, L8,
// W20, H70, population mix), built-in values by the work part's unit for
// L11, H17, W9, A18 and A42, and the customer defaults with their built-in
// values when a key is missing or does not convert. Needs a work part.
void ZR_HRWIZ_read_default_values(ZR_HRWIZ_default_values_s* values);

// Writes a record into the steps: restraint system and population mix,
// the four steering wheel and seven occupant texts (each "%f"), no H-point
// design tool instance, and the four envelope kinds with their colours.
// The driver's side is left as it is.
void ZR_HRWIZ_apply_default_values(const ZR_HRWIZ_default_values_s* values, Corvane::ZR_HRWIZ_option_step* option,
                                   Corvane::ZR_HRWIZ_sw_step* sw, Corvane::ZR_HRWIZ_occupant_step* occupant,
                                   Corvane::ZR_HRWIZ_display_step* display);

// Reads the defaults and writes them into the steps; what a launch runs.
void ZR_HRWIZ_set_default_values(Corvane::ZR_HRWIZ_option_step* option, Corvane::ZR_HRWIZ_sw_step* sw,
                                 Corvane::ZR_HRWIZ_occupant_step* occupant, Corvane::ZR_HRWIZ_display_step* display);

// Range message codes of the value checks.
enum ZR_HRWIZ_input_message {
  ZR_HRWIZ_MSG_W9 = -100,
  ZR_HRWIZ_MSG_L11 = -200,
  ZR_HRWIZ_MSG_H17 = -300,
  ZR_HRWIZ_MSG_H30 = -400,
  ZR_HRWIZ_MSG_A40 = -500,
  ZR_HRWIZ_MSG_A18 = -600,
  ZR_HRWIZ_MSG_A42 = -700,
  ZR_HRWIZ_MSG_L53 = -800,
};

// The title and text of a code for the work part's unit; false (outputs
// untouched) for a code without a message.
bool ZR_HRWIZ_ask_input_message(int code, std::string* title, std::string* text);

// Shows the message of a code as an input-validation message; an unknown
// code shows nothing.
void ZR_HRWIZ_show_input_message(int code);
