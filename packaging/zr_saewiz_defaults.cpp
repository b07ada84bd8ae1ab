// The occupant packaging wizard's defaults record and its loader.
#include "packaging/zr_saewiz_defaults.h"

#include <string>

#include "eyellipse/zr_elwiz_defaults.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_defaults.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "occupant_checks/zr_sbawiz_defaults.h"

namespace {

// The module record that every step copies through ZR_SAEWIZ_ask_occupant_defaults and that the
// initialisation fills through ZR_SAEWIZ_module_defaults; it is state shared by the whole wizard
// run.
ZR_SAEWIZ_occupant_defaults_s moduleRecord;
// On a library state reset the record goes back to a value-initialised record, so no values from
// an earlier run remain.
const tessun::LibraryStateReset defaultsReset([] { moduleRecord = ZR_SAEWIZ_occupant_defaults_s(); });

// A length given in millimetres, in the work part's units.
double partLength(double millimetres) {
  // When the work part's units are 1, the value is converted from millimetres to inches; for
  // example, 456 goes through zr_convert_unit(456, ZR_UNIT_MM, ZR_UNIT_INCH). Any other units
  // return the millimetre value unchanged.
  return PART_ask_units(CONTEXT_ask_work_part()) == 1 ? zr_convert_unit(millimetres, ZR_UNIT_MM, ZR_UNIT_INCH)
                                                      : millimetres;
}

// A customer default switch, read as a number: any number but 0 is on;
// false when the key has no value.
bool customerSwitch(const char* key) { return tessun::defaultInteger(key, 0, tessun::Takes::anything()) != 0; }

// "Wearing both lap and shoulder belt", "Wearing lap belt only": the
// setting step's restraint system list.
constexpr int kRestraintSystems = 2;

// The default seat of the general defaults' seating position, driver side
// and positions per row.
void defaultSeat(int seatingPosition, int driverSide, int n, ZR_vpack_occupant_data_s* o) {
  // Seating position 0 takes the driver-side end of the front row and 1 takes the other end.
  // Position 2 takes the place next to the end that position 1 takes. For example, with n = 3 and
  // driverSide 0: position 0 gives layout_pos 0, position 1 gives 2 and position 2 gives 1. Any
  // other position gives the second row's first place.
  switch (seatingPosition) {
    case 0:
      o->layout_row = 0;
      o->layout_pos = driverSide == 0 ? 0 : n - 1;
      o->occupant_row = 0;
      o->row_position = 0;
      break;
    case 1:
      o->layout_row = 0;
      o->layout_pos = driverSide == 1 ? 0 : n - 1;
      o->occupant_row = 0;
      o->row_position = 1;
      break;
    case 2:
      o->layout_row = 0;
      // With a single position per row (n = 1), both branches give layout_pos 0.
      if (driverSide == 1) o->layout_pos = n > 1 ? 1 : 0;
      else o->layout_pos = n > 1 ? n - 2 : n - 1;
      o->occupant_row = 0;
      o->row_position = 2;
      break;
    default:
      o->layout_row = 1;
      o->layout_pos = 0;
      o->occupant_row = 1;
      o->row_position = 0;
      break;
  }
}

// vehicle_class and transmission_type of the part's only vehicle packaging
// instance; both 0 when the part has none or several.
void readVehicle(ZR_vpack_vehicle_data_s* vehicle) {
  // Asks for the names of the part's instances of the packaging guideline class. A count other
  // than one leaves the vehicle fields as the caller set them.
  tessun::HostStringArray names;
  zrvpack::check(ZR_RL_ask_rules("%kz_zr_sae_packaging_guideline", names.count(), names.strings()));
  if (names.size() != 1) return;
  // The rule path is built from the instance name; for instance "car1" it gives
  // "Root:car1:vehicle_class:".
  const std::string root = std::string("Root:") + names.data()[0] + ":";
  zrvpack::check(ZR_RL_ask_integer((root + "vehicle_class:").c_str(), &vehicle->vehicle_class));
  zrvpack::check(ZR_RL_ask_integer((root + "transmission_type:").c_str(), &vehicle->transmission_type));
}

}  // namespace

void ZR_SAEWIZ_read_default_values(int vehicleClass, ZR_SAEWIZ_occupant_defaults_s* r) {
  ZR_default_value_s g{};
  // The general defaults are read first and then reset for the vehicle class. Either call failing
  // is raised by zrvpack::check before anything is written to the record.
  zrvpack::check(ZR_read_general_default_value(&g));
  zrvpack::check(ZR_reset_general_default_value_by_vehicle_class(vehicleClass, &g));

  // The restraint system is limited to an item of the two-entry list; a missing key gives item 0.
  const int restraint = tessun::defaultInteger("ZR_HR_RESRAIN_SYSTEM", 0, tessun::Takes::itemOf(kRestraintSystems));
  const bool threeFinger = customerSwitch("ZR_HR_CREATE_OPTION_THREE_FINGER");
  const bool extendedFinger = customerSwitch("ZR_HR_CREATE_OPTION_EXTENDED_FINGER");
  const bool fullHand = customerSwitch("ZR_HR_CREATE_OPTION_FULL_HAND");

  // The eyellipse and seat-belt defaults are read into locals before the record is reset, and then
  // copied into it field by field.
  ZR_ELWIZ_param_s eye{};
  ZR_ELWIZ_read_default_parameters(&eye);
  ZR_sba_default_value_s belt{};
  ZR_SBAWIZ_read_default_values(&belt);

  *r = ZR_SAEWIZ_occupant_defaults_s();
  // The vehicle is read after the reset, so a part without exactly one instance keeps the reset
  // values.
  readVehicle(&r->vehicle);

  ZR_vpack_occupant_data_s& o = r->occupant;
  defaultSeat(g.occupant, g.driver_side, g.positions_per_row, &o);
  o.male_female_ratio = g.male_female_ratio;
  o.seat_track_travel = g.seat_track_travel;
  o.restraint_system_type = restraint;
  o.row_spacing = g.row_spacing;
  // The three SgRP coordinates are copied one by one.
  for (int i = 0; i < 3; ++i) o.sgrp[i] = g.sgrp[i];
  o.seat_height = g.seat_height;
  o.target_back_angle = g.back_angle;
  o.target_lumbar_support = g.lumbar_support;
  o.target_cushion_angle = g.cushion_angle;
  o.dis_dpoint_floor = g.dpoint_to_floor;
  o.upper_leg_length = partLength(456.0);
  o.lower_leg_length = partLength(459.0);
  // The heel point is stored as x, z, y: index 1 takes heel_z and index 2 takes heel_y.
  o.ahp[0] = g.heel_x;
  o.ahp[1] = g.heel_z;
  o.ahp[2] = g.heel_y;

  ZR_vpack_eye_head_data_s& e = r->eye_head;
  e.standard = g.standard;
  e.eye_option = true;
  e.eec_option = true;
  e.head_option = g.head_option == 1;
  e.eye_percentile = g.eyellipse_percentile;
  e.head_percentile = g.head_percentile;
  // The seven eyellipse head clearances, in the order of clearance_value's indices. Each starts
  // switched off but keeps its value.
  const double clearances[7] = {eye.hc_w27, eye.hc_w35, eye.hc_h35, eye.hc_h61, eye.hc_h41, eye.hc_l38, eye.hc_l39};
  for (int i = 0; i < 7; ++i) {
    e.clearance_on[i] = false;
    e.clearance_value[i] = clearances[i];
  }

  ZR_vpack_steer_data_s& s = r->steer;
  s.geom_option = true;
  s.swc_method = 1;
  // The wheel centre is the heel point plus the L11 and H17 offsets; for example, heel_x 100 and
  // L11 400 give swc_input_x 500.
  s.swc_input_x = g.steering_l11 + g.heel_x;
  s.swc_input_y = g.steering_center_y;
  s.swc_y = g.steering_center_y;
  s.swc_input_z = g.steering_h17 + g.heel_z;
  s.ahp_swc_len = g.steering_l11;
  s.ahp_swc_heg = g.steering_h17;
  s.steer_torso_clearance = g.steer_torso_clearance;
  s.steer_thigh_clearance = g.steer_thigh_clearance;
  s.steering_wheel_angle = g.steering_a18;
  s.swc_outside_diameter = g.steering_w9;
  s.cross_section_width = g.rim_section_width;
  s.cross_section_height = g.rim_section_height;

  ZR_vpack_seat_dim_data_s& d = r->seat_dim;
  d.seat_dim_option = g.seat_dim_option == 1;
  d.cushion_deflection = g.cushion_deflection;
  d.dis_dpoint_floor = g.dpoint_to_floor;
  d.seatback_height = g.seatback_height;
  d.seatback_thickness = g.seatback_thickness;
  d.cushion_depth = g.cushion_depth;
  d.effective_cushion_depth = g.effective_cushion_depth;
  d.cushion_width = g.cushion_width;
  d.cushion_height = g.cushion_height;

  ZR_vpack_hip_travel_data_s& h = r->hip_travel;
  h.hip_travel_option = g.hip_travel_option == 1;
  h.hip_travel_which_way = g.hip_travel_which_way;
  h.hip_travel_len = g.hip_travel_len;
  h.hip_travel_heg = g.hip_travel_heg;
  h.sgrp_rl_hip_len = g.sgrp_rl_hip_len;
  h.sgrp_rl_hip_heg = g.sgrp_rl_hip_heg;
  h.seat_track_rise_angle = g.seat_track_rise_angle;
  h.seat_track_travel = g.seat_track_travel;
  h.seat_travel_extra = partLength(10.0);
  h.tlb = g.hip_travel_tlb;
  h.thc = g.hip_travel_thc;
  h.thd = g.hip_travel_thd;

  ZR_vpack_seat_belt_data_s& b = r->seat_belt;
  // Belt standard 0 turns on only J383, 1 turns on only J1369, and 2 turns on both; any other
  // value turns on neither.
  b.j383_option = belt.standard == 0 || belt.standard == 2;
  b.j1369_option = belt.standard == 1 || belt.standard == 2;
  b.anchorage_location = belt.anchorage_location;
  b.belt_routing_type = belt.belt_routing_type;

  // The hand-reach switches read from the customer defaults, in the order three-finger,
  // extended-finger, full-hand.
  r->hand_reach[0] = threeFinger;
  r->hand_reach[1] = extendedFinger;
  r->hand_reach[2] = fullHand;

  ZR_vpack_rear_view_data_s& rv = r->rear_view;
  rv.rear_view_option = g.rear_view_option == 1;
  rv.armrest_switch = false;
  rv.shoulder_room = g.shoulder_room;
  rv.elbow_room = g.elbow_room;
  rv.hip_room = g.hip_room;
  rv.belt_height = g.belt_height;
  rv.height_armrest = g.armrest_height;
  rv.body_width_sgrp = g.body_width_sgrp;
  rv.entrance_height = g.entrance_height;
  rv.br_plane = partLength(810.0);

  ZR_vpack_side_view_data_s& sv = r->side_view;
  sv.floor_covering_option = g.floor_covering_option == 1;
  sv.knee_clearance_option = g.knee_clearance_option == 1;
  sv.undepressed_fct = g.undepressed_fct;
  sv.depressed_percent = g.depressed_percent;
  sv.knee_clearance = g.knee_clearance;

  ZR_vpack_vision_angle_data_s& va = r->vision_angle;
  va.vision_angle_option = g.vision_angle_option == 1;
  va.a60_1 = g.a60_1;
  va.a60_2 = g.a60_2;
  va.a61_1 = g.a61_1;
  va.a61_2 = g.a61_2;
  va.eec_windshield_datum_option = g.eec_windshield_datum_option == 1;
  va.eec_no_obstruction_option = g.eec_no_obstruction_option == 1;

  // Unlike customerSwitch, these options are on only when the general default is exactly 1; a
  // value of 2 gives false.
  for (int i = 0; i < 4; ++i) r->vision_feature_options[i] = g.vision_feature_options[i] == 1;
  r->dp_checker_option = g.dp_checker_option == 1;
  r->stomach_option = g.stomach_option == 1;
  r->shin_knee_option = g.shin_knee_option == 1;
  r->seatlines_option = g.seatlines_option == 1;
}

// The caller gets its own copy; changes to it do not reach the module record.
void ZR_SAEWIZ_ask_occupant_defaults(ZR_SAEWIZ_occupant_defaults_s* record) { *record = moduleRecord; }

ZR_SAEWIZ_occupant_defaults_s* ZR_SAEWIZ_module_defaults() { return &moduleRecord; }

// Only the two steering wheel y values are copied; every other field of the module record stays as
// it is.
void ZR_SAEWIZ_store_sgrp_y(const ZR_SAEWIZ_occupant_defaults_s* record) {
  moduleRecord.steer.swc_input_y = record->steer.swc_input_y;
  moduleRecord.steer.swc_y = record->steer.swc_y;
}
