// The packaging writers: the records the vehicle and occupant packaging
// tools fill, and the functions that write the part's vehicle packaging
// instance, an occupant's modifiable parameters and the occupant's child
// rule instances from them. Every writer runs inside an undo mark of its
// own and reports a host failure itself, rolled back to that mark; the
// failure does not reach the caller, which goes on with its other work.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_schema.h"

// The vehicle packaging data.
// The most rows a vehicle holds, and the most seating positions in a row.
constexpr int ZR_VPACK_MAX_ROWS = 8;
constexpr int ZR_VPACK_MAX_POSITIONS = 5;

struct ZR_vpack_vehicle_data_s {
  int vehicle_class;      // 0 class A, other values class B
  int transmission_type;  // 0 manual, other values automatic
  int driver_side;        // 0 left, 1 right
  int row_count;
  int positions_per_row;
  bool job_header;
  char vehicle_code[133];
  char analyst[133];
  char department[133];
  char date[133];
  int comment_count;
  char** comments;
  char* spreadsheet_path;  // null: none imported
  int sheet_instance_count;
  int* sheet_instance_rows;
  int* sheet_instance_positions;
  char** sheet_instances;
  int manager_mode;  // 1: the workbook path is a product-data manager item
};

// The vehicle packaging instance's parameters over the record, in the rule
// class's order; the writer writes them all, the vehicle packaging wizard
// reads its settings back with them.
const std::vector<tessun::ParamRow<ZR_vpack_vehicle_data_s>>& ZR_VPACK_vehicle_rows();

// The occupant record: the seat and the modifiable parameters of the
// occupant instance.
struct ZR_vpack_occupant_data_s {
  int is_driver;
  int layout_row;
  int layout_pos;
  int occupant_row;
  int row_position;
  int positions_in_row;
  int male_female_ratio;
  double seat_track_travel;
  int restraint_system_type;
  double row_spacing;  // fore-aft distance from one seat row to the next
  double sgrp[3];      // seating reference point: L31, W20, H70
  double seat_height;  // H30
  double target_back_angle;
  double target_lumbar_support;
  double target_cushion_angle;
  double dis_dpoint_floor;
  double upper_leg_length;
  double lower_leg_length;
  double ahp[3];  // accelerator heel point: L8, H8, W8 (in this order)
};

// Eyellipse and head position.
struct ZR_vpack_eye_head_data_s {
  int standard;  // 0: the first standard the eye step offers
  bool eye_option;
  bool head_option;
  bool eec_option;
  int eye_percentile;
  int head_percentile;
  bool clearance_on[7];  // W27, W35, H35, H61, H41, L38, L39
  double clearance_value[7];
  int clearance_position[3];
  double clearance_point[3][3];
};

// The steering wheel.
struct ZR_vpack_steer_data_s {
  bool geom_option;
  int swc_method;  // centre by 0 coordinates, 1 L11 and H17, 2 L7 and H13
  double swc_input_x;
  double swc_input_y;
  double swc_input_z;
  double swc_y;
  double ahp_swc_len;            // L11
  double ahp_swc_heg;            // H17
  double steer_torso_clearance;  // L7
  double steer_thigh_clearance;  // H13
  double steering_wheel_angle;   // A18
  double swc_outside_diameter;   // W9
  double cross_section_width;
  double cross_section_height;
};

// Seat dimensions.
struct ZR_vpack_seat_dim_data_s {
  bool seat_dim_option;
  double cushion_deflection;       // SH32
  double dis_dpoint_floor;         // H56
  double seatback_height;          // SH77
  double seatback_thickness;       // SL14
  double cushion_depth;            // SL9
  double effective_cushion_depth;  // SL10
  double cushion_width;            // SW16
  double cushion_height;
};

// Hip-point travel.
struct ZR_vpack_hip_travel_data_s {
  bool hip_travel_option;
  int hip_travel_which_way;      // 0 two-way, 1 four-way, 2 six-way
  double hip_travel_len;         // TL1
  double hip_travel_heg;         // TH1
  double sgrp_rl_hip_len;        // TL2
  double sgrp_rl_hip_heg;        // TH2
  double seat_track_rise_angle;  // A19
  double seat_track_travel;      // TL23
  double seat_travel_extra;      // kept for the seat-travel step
  double tlb;
  double thc;
  double thd;
};

// The seat belt.
struct ZR_vpack_seat_belt_data_s {
  bool j383_option;
  bool j1369_option;
  int anchorage_location;
  int belt_routing_type;
};

// The rear view.
struct ZR_vpack_rear_view_data_s {
  bool rear_view_option;
  bool armrest_switch;
  double shoulder_room;  // W3
  double elbow_room;     // W31
  double hip_room;       // W5
  double belt_height;    // H25
  double height_armrest;
  double body_width_sgrp;  // W117
  double entrance_height;  // H11
  double br_plane;
};

// The side view.
struct ZR_vpack_side_view_data_s {
  bool floor_covering_option;
  bool knee_clearance_option;
  double undepressed_fct;    // H67
  double depressed_percent;  // per cent
  double knee_clearance;     // L62
};

// Vision angles and the EEC options.
struct ZR_vpack_vision_angle_data_s {
  bool vision_angle_option;
  double a60_1;
  double a60_2;
  double a61_1;
  double a61_2;
  bool eec_windshield_datum_option;
  bool eec_no_obstruction_option;
};

// What an occupant's child refers to: the occupant it belongs to and,
// as the child's class needs them, the occupant's steering wheel, its EEC
// vision points or its eyellipse (rule paths), and the hand reach's
// envelopes.
struct ZR_vpack_child_refs {
  std::string occupant;
  bool wheelGiven = false;  // the occupant has exactly one steering wheel
  std::string wheel;
  std::string eecPoints;
  std::string eyellipse;
  bool envelopes[3] = {};  // three-finger, extended-finger, full-hand
};

// The parameters a child writes from its references, in the rule class's
// order, by the child's base name ("dp_checker", "hand_reach",
// "eec_vision", "seatlines", "stomach_contour", "shin_knee_contour",
// "eec_vision_wind", "eec_vision_obstruction"; any other: the occupant's
// ownership pair and, for the eyellipse and head contour, the steering
// wheel, which the child's own parameters follow).
const std::vector<tessun::ParamRow<ZR_vpack_child_refs>>& ZR_VPACK_child_reference_rows(const char* base);

void ZR_VPACK_init_vehicle_data(ZR_vpack_vehicle_data_s* data);
void ZR_VPACK_init_occupant_data(ZR_vpack_occupant_data_s* data);

// The writers. `update` runs the model update after the write; a writer that
// creates the vehicle instance, an eyellipse or a steering wheel updates
// whatever the flag says.
void ZR_VPACK_create_packaging_guideline(const ZR_vpack_vehicle_data_s* data, bool update);
void ZR_VPACK_update_occupant_parameters(const ZR_vpack_occupant_data_s* data, const char* occupant, int target,
                                         bool update);
void ZR_VPACK_update_dpoint_floor(const char* occupant, double value);
void ZR_VPACK_update_seat_track_travel(const char* occupant, double value);
void ZR_VPACK_create_eyellipse(const char* occupant, const ZR_vpack_eye_head_data_s* data, bool update);
void ZR_VPACK_create_head_contour(const char* occupant, const ZR_vpack_eye_head_data_s* data, bool update);
void ZR_VPACK_create_eec_points(const char* occupant, bool update);
// True when the steering wheel child was written (false after a failure
// it reported and rolled back).
bool ZR_VPACK_create_steering_wheel(const char* occupant, const ZR_vpack_steer_data_s* data, bool update);
void ZR_VPACK_create_dp_checker(const char* occupant, bool update);
void ZR_VPACK_create_seat_dimension(const char* occupant, const ZR_vpack_seat_dim_data_s* data, bool update);
void ZR_VPACK_create_seatlines(const char* occupant, bool update);
void ZR_VPACK_create_hip_travel(const char* occupant, const ZR_vpack_hip_travel_data_s* data, bool update);
void ZR_VPACK_create_seat_belt(const char* occupant, const ZR_vpack_seat_belt_data_s* data, bool update);
void ZR_VPACK_create_hand_reach(const char* occupant, bool threeFinger, bool extendedFinger, bool fullHand,
                                bool update);
void ZR_VPACK_create_rear_view(const char* occupant, const ZR_vpack_rear_view_data_s* data, bool update);
void ZR_VPACK_create_side_view(const char* occupant, const ZR_vpack_side_view_data_s* data, bool update);
void ZR_VPACK_create_vision_angle(const char* occupant, const ZR_vpack_vision_angle_data_s* data, bool update);
void ZR_VPACK_create_stomach(const char* occupant, bool update);
void ZR_VPACK_create_shin_knee(const char* occupant, bool update);
void ZR_VPACK_create_eec_vision_wind(const char* occupant, bool update);
void ZR_VPACK_create_eec_vision_obstruction(const char* occupant, bool update);

// Deletes the occupant's first child of the class.
void ZR_VPACK_delete_child_instance(const char* occupant, const char* ruleClass, bool update);
// Deletes every head-contour child of the occupant.
void ZR_VPACK_delete_head_contours(const char* occupant, bool update);
// Shows the inquiry dialog of the occupant's steering wheel (which 0) or
// eyellipse (which 1). Host failures reach the caller.
void ZR_VPACK_inquire_child_dialog(const char* occupant, int which);

// The writing protocol, shared with the other packaging writers.
namespace zrvpack {

using Params = std::vector<std::pair<std::string, std::string>>;

// Runs `body` inside an important undo mark of its own, with the status text
// shown: a host failure is reported with this library's source name, then
// `onFailure` runs (when given) and the model is rolled back to the mark;
// the failure does not reach the caller, which goes on. A mark that cannot
// be set is reported and raised as tessun::ReportedFailure (nothing was
// written); a roll-back that fails raises the host's severe error. The
// mark and the status line are gone at the end.
void runProtected(const char* markName, const char* status, const std::function<void()>& body,
                  const std::function<void()>& onFailure = nullptr);
// Raises a non-zero host result.
void check(int rc);
// The next free name for the base.
std::string newName(const char* base);
// Appends the parameters the rows write for the record, in the rows' order.
template <typename Data>
void addRows(const std::vector<tessun::ParamRow<Data>>& rows, const Data& data, Params& params) {
  tessun::ParameterList list;
  tessun::writeRows(rows, data, &list);
  for (int i = 0; i < list.count(); ++i) params.emplace_back(list.names()[i], list.values()[i]);
}
// Writes the instance under "Root:" in the work part.
void writeInstance(const std::string& name, const char* ruleClass, const Params& params);
// The name of the occupant's first eyellipse; raises the missing-reference
// failure when the occupant has none.
std::string eyellipseName(const char* occupant);
// The rule path of an instance's parameter: "Root:NAME:PARAMETER:".
std::string rulePath(const std::string& instance, const char* parameter);
// An integer parameter of an instance; `fallback` when the instance lacks
// it (any other failure of the rule engine is raised).
int readInteger(const std::string& instance, const char* parameter, int fallback = 0);

}  // namespace zrvpack
