// The eyellipse defaults record every new eyellipse starts from, its reader
// (host general vehicle defaults and ZR_EL_* / ZR_HC_* customer defaults),
// the eyellipse type conversions and the vehicle-class refresh.
#pragma once

// The display entities of an eyellipse, always in this order.
constexpr int ZR_ELWIZ_ENTITY_COUNT = 24;

// One display entity: the suffix of its ZR_EL_ENTITY_VIS_/LAYER_/COLOR_ keys,
// its built-in layer and colour, and the host object type and selector whose
// creation colour it takes when the host's default colours are used.
struct ZR_ELWIZ_entity_s {
  const char* key_suffix;
  int layer;
  int color;
  int object_type;
  int selector;
};

// The 24 display entities, in display order.
extern const ZR_ELWIZ_entity_s ZR_ELWIZ_entities[ZR_ELWIZ_ENTITY_COUNT];

// Lengths are in part units (millimetres in a metric part, inches in an inch
// part); logical fields hold 0 or 1.
struct ZR_ELWIZ_param_s {
  int units;                 // 0 metric, 1 inch
  int eyellipse_type;        // 1 to 7
  char name[133];
  int option_eye;            // eyellipse (SAE J941)
  int option_head;           // head position contour (SAE J1052)
  int option_eec;            // EEC vision points
  int seat_position;         // 2002 seat position code
  int eyellipse_percentile;  // 0 tangent 95 %, 1 tangent 99 %, 2 inclusive 95 %, 5 both
  int travel_band;           // TL23 band; filled by the application, not the reader
  int eec_travel_band;       // fine (EEC) band; filled by the application
  int transmission_type;     // 0 "With Clutch Pedal", 1 "Without Clutch Pedal"
  int male_female_ratio;     // 0 "50/50", 1 "75/25", 2 "90/10 or 95/5"
  double back_angle;         // A40, degrees
  double sgrp_x, sgrp_y, sgrp_z;  // L31, W20, H70
  double prp_x;              // L1
  double heel_z;             // H8
  double seat_height;        // H30
  double prp_to_swc;         // L6
  double heel_x;             // L8
  double seat_track_travel;  // TL23
  int head_percentile;       // 0 95 %, 1 99 %, 5 both
  double hc_w27, hc_w35, hc_h35, hc_h61, hc_h41, hc_l38, hc_l39;  // head clearance criteria
  double hc_l38_angle, hc_l39_angle;  // degrees
  int use_lean;
  double shoulder_room;      // W3
  double steering_center_y;  // W7
  int use_head_movement;
  int head_movement_dir;     // choice index
  double head_movement_angle;     // degrees
  double head_movement_distance;  // part units
  int entity_visible[ZR_ELWIZ_ENTITY_COUNT];
  int entity_color[ZR_ELWIZ_ENTITY_COUNT];
  int entity_layer[ZR_ELWIZ_ENTITY_COUNT];
  int use_default_color;     // colours from the host's creation display settings
  int use_work_layer;        // every entity on the work layer
};

// Fills every field of `rec` but travel_band and eec_travel_band from the
// host's general vehicle defaults and the customer defaults; a missing or
// unreadable key takes its built-in value. Never fails.
void ZR_ELWIZ_read_default_parameters(ZR_ELWIZ_param_s* rec);

// Eyellipse type 1 to 7 of a standard (0 SEP2002, 1 JUN1997, other OCT1985),
// a vehicle class (0 A, other B) and a seat track travel (class A SEP2002:
// 3 for a fixed seat, travel within 1e-10 of zero, else 4).
int ZR_ELWIZ_ask_eyellipse_type(int standard, int vehicleClass, double seatTrackTravel);

// The standard and vehicle class of a type; types are clamped to 1 to 7.
void ZR_ELWIZ_ask_standard_and_class(int type, int* standard, int* vehicleClass);

// Reloads the class-dependent body values (back angle, seat height, heel
// point height and length) for a vehicle class; other fields stay.
void ZR_ELWIZ_reset_defaults_by_vehicle_class(int vehicleClass, ZR_ELWIZ_param_s* rec);

// The eyellipse wizard's own record, one for the whole library.
ZR_ELWIZ_param_s* ZR_ELWIZ_ask_default_parameters();
