// Host defaults services: the customer-default reader, the general vehicle
// defaults of the vehicle-design library, the work layer and the creation
// display settings that tools take their first values from.
#pragma once

#include "host/model.h"

// Value types of the customer-default reader.
typedef enum {
  ZR_DEFFILE_INTEGER = 1,  // int
  ZR_DEFFILE_REAL = 2,     // double
  ZR_DEFFILE_COLOR = 3,    // int colour index
  ZR_DEFFILE_LOGICAL = 5,  // one byte, 0 or 1
  ZR_DEFFILE_TEXT = 6,     // char*: a copy in host memory (SM_free)
} ZR_DEFFILE_value_type_t;

// compute: reads one customer default and converts its text to `type`.
// A null `file` means the session's customer defaults (host::session()
// .customerDefaults). A named file (such as the one KZ_ZR_DEFAULTS_FILE
// names, which a session brings with "inputs") is plain text, one key a
// line: the key, then "=" or blanks, then the value to the line's end, of
// any length; blank lines and lines starting with "#" or "!" are remarks,
// and the first line of a key counts. A file that cannot be read reads as
// every key missing.
// Returns 0 when the key was found and written to `out`; non-zero when it is
// missing or its text does not convert, and `out` is then untouched.
// Integer: a whole number. Real: a number. Colour: a colour index, or one of
// the palette names black 0, white 1, red 2, green 3, blue 4, yellow 5,
// cyan 6, magenta 7, orange 8, grey/gray 9 (any case). Logical: writes ONE
// byte, 1 for "1", "true", "yes", "on" and 0 for "0", "false", "no", "off"
// (any case). Text: the value as it stands, without its surrounding blanks.
[[nodiscard]] int ZR_DEFFILE_read_value(const char* file, const char* key, ZR_DEFFILE_value_type_t type, void* out);

// compute: the preference service. A preference is a customer default of
// the session, kept as text; the service has no built-in values.
// PMAN_ask_string: a new copy in host memory (SM_free) of the preference's
// text without its surrounding blanks; an empty text when the key has no
// setting or is null. PMAN_ask_real: the preference's number; 0.0 when the
// key has no setting or its text is no number.
char* PMAN_ask_string(const char* key);
double PMAN_ask_real(const char* key);

// Codes of the defaults-file error report.
enum { ZR_DEFFILE_NOT_OPENED = -1, ZR_DEFFILE_KEY_MISSING = -2, ZR_DEFFILE_INVALID_VALUE = -3 };
// model: the host's report of a defaults or definition file that could not
// be read: the file (code -1) or the key (codes -2, -3) and the code, with
// the host's text, go to the host's log. Transcript: {"deffile_error":
// name, "code": code, "text": text}.
void ZR_DEFFILE_report_error(const char* name, int code);

// The general vehicle defaults of the vehicle-design library, by role.
// Lengths come as the host keeps them (host::VehicleDefaults), unconverted.
struct ZR_default_value_s {
  int standard;              // eyellipse standard revision: 0 SEP2002, 1 JUN1997, 2 OCT1985
  int vehicle_class;         // 0 A, 1 B
  int seat_position;         // seat position code, 1 based; 0 none
  int eyellipse_percentile;  // 0, 1, 2 or 5
  int head_percentile;       // 0, 1 or 5
  int transmission_type;     // 0 with clutch pedal, 1 without
  int male_female_ratio;     // 0 50/50, 1 75/25, 2 90/10 or 95/5
  int occupant;              // 0 the driver, any other value a passenger
  double back_angle;         // A40, degrees
  double sgrp[3];            // L31, W20, H70
  double prp_x;              // L1
  double heel_z;             // H8
  double seat_height;        // H30
  double prp_to_swc;         // L6
  double heel_x;             // L8
  double seat_track_travel;  // TL23
  double shoulder_room;      // W3
  double steering_center_y;  // W7
  double heel_to_sgrp_x;     // L53
  double steering_l11;       // L11
  double steering_h17;       // H17
  double steering_w9;        // W9
  double steering_a18;       // A18, degrees
  double hip_angle_a42;      // A42, degrees
  double heel_y;             // W8, the heel point's width coordinate
  double lumbar_support;     // L81
  double cushion_angle;      // A27, degrees
  double pedal_angle;        // A47, pedal plane angle, degrees
  // The seating layout (the occupant above is the seating position: 0
  // driver, 1 outboard passenger, 2 inboard passenger).
  int driver_side;             // 0 left-hand drive, 1 right-hand drive
  int positions_per_row;
  int row_count;               // seat rows
  double row_spacing;          // fore-aft distance between seat rows
  double dpoint_to_floor;      // H56
  // Options of the occupant packaging features made by default (1 made).
  int head_option;
  int seat_dim_option;
  int hip_travel_option;
  int rear_view_option;
  int floor_covering_option;
  int knee_clearance_option;
  int vision_angle_option;
  int eec_windshield_datum_option;
  int eec_no_obstruction_option;
  int dp_checker_option;
  int stomach_option;
  int shin_knee_option;
  int seatlines_option;
  int vision_feature_options[4];
  double steer_torso_clearance;  // L7
  double steer_thigh_clearance;  // H13
  double rim_section_width;
  double rim_section_height;
  double cushion_deflection;       // SH32
  double seatback_height;          // SH77
  double seatback_thickness;       // SL14
  double cushion_depth;            // SL9
  double effective_cushion_depth;  // SL10
  double cushion_width;            // SW16
  double cushion_height;
  int hip_travel_which_way;        // 0 two-way, 1 four-way, 2 six-way
  double hip_travel_len;           // TL1
  double hip_travel_heg;           // TH1
  double sgrp_rl_hip_len;          // TL2
  double sgrp_rl_hip_heg;          // TH2
  double seat_track_rise_angle;    // A19, degrees
  double hip_travel_tlb;
  double hip_travel_thc;
  double hip_travel_thd;
  double elbow_room;               // W31
  double hip_room;                 // W5
  double belt_height;              // H25
  double armrest_height;
  double body_width_sgrp;          // W117
  double entrance_height;          // H11
  double undepressed_fct;          // H67
  double depressed_percent;        // per cent
  double knee_clearance;           // L62
  double a60_1, a60_2, a61_1, a61_2;  // vision angles, degrees
};

// stand-in: fills `values` from the session's vehicle defaults
// (host::session().vehicle, lengths in millimetres), lengths in the work
// part's units. Returns 0, or an injected fault's code (the record is then
// untouched).
[[nodiscard]] int ZR_read_general_default_value(ZR_default_value_s* values);

// stand-in: overwrites the class values of `values` with those of the
// session's vehicle defaults for `vehicleClass` (0 A, anything else B):
// vehicle class, A40, H30, SgRP length and height and L53. The other members
// keep what they hold. Returns 0, or an injected fault's code.
[[nodiscard]] int ZR_reset_general_default_value_by_vehicle_class(int vehicleClass, ZR_default_value_s* values);

// The layers of a part and the numbers of the host's colour table, as a
// person can choose them (the palette names of the customer-default reader
// are numbers of the table).
enum { ZR_LAYER_FIRST = 1, ZR_LAYER_LAST = 256, ZR_COLOR_FIRST = 0, ZR_COLOR_LAST = 255 };

// compute: the work layer of the work part; raises 630002 without one.
int base_Layer_AskWork();

// stand-in: the creation display settings of `part` for an object type and
// selector (`minusOne` is -1 in every call): colour index, font and width.
// Documented colours: type 70 selector 2 (faces) 87, type 5 (arcs) 36,
// type 196 (datum axes) 108, type 2 (points) 181, anything else 1; font 1,
// width 0. A session overrides a colour with outputs
// {"ES_ask_creation_display_data": {"<type>:<selector>": colour}}.
// Returns 0, 630001 for an unknown part, or an injected fault's code.
[[nodiscard]] int ES_ask_creation_display_data(tag_t part, int objectType, int minusOne, int selector, int* colour,
                                               int* font, int* width);
// stand-in: the same settings of the work part (the second name of the
// service); outputs may be null.
[[nodiscard]] int ES_ask_work_creation_disp_data(int objectType, int minusOne, int selector, int* colour, int* font,
                                                 int* width);
