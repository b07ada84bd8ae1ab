// The eyellipse defaults: the entity table, the reader that fills the
// defaults record from the host, the type conversions and the class refresh.
// Each field has one source: the host general defaults, a key, or a constant.
#include "eyellipse/zr_elwiz_defaults.h"

#include "host/error.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/model.h"
#include "host/part.h"

// The order of this table is the entity index used everywhere: entity_visible, entity_layer and
// entity_color in the record, the keys entityKey builds, and the display steps' row entities all
// index by position here. Each entry holds the key suffix, the built-in layer, the built-in
// colour, the host object type and the selector.
const ZR_ELWIZ_entity_s ZR_ELWIZ_entities[ZR_ELWIZ_ENTITY_COUNT] = {
    {"EYE_LEFT_3D", 1, 2, 70, 2},      {"EYE_LEFT_2D", 2, 3, 5, 0},      {"EYE_LEFT_AXIS", 3, 6, 196, 0},
    {"EYE_LEFT_CENT", 3, 4, 2, 0},     {"EYE_CENTER_3D", 1, 15, 70, 2},  {"EYE_CENTER_2D", 2, 3, 5, 0},
    {"EYE_CENTER_AXIS", 3, 6, 196, 0}, {"EYE_CENTER_CENT", 3, 4, 2, 0},  {"EYE_RIGHT_3D", 1, 1, 70, 2},
    {"EYE_RIGHT_2D", 2, 3, 5, 0},      {"EYE_RIGHT_AXIS", 3, 6, 196, 0}, {"EYE_RIGHT_CENT", 3, 4, 2, 0},
    {"EYE_PIVOT_POINTS", 3, 9, 2, 0},  {"EYE_EYE_POINTS", 3, 10, 2, 0},  {"HEAD_ORG_3D", 1, 5, 70, 2},
    {"HEAD_ORG_2D", 2, 3, 5, 0},       {"HEAD_ORG_AXIS", 3, 6, 196, 0},  {"HEAD_ORG_CENT", 3, 4, 2, 0},
    {"HEAD_TRANS_3D", 1, 7, 70, 2},    {"HEAD_TRANS_2D", 2, 3, 5, 0},    {"HEAD_TRANS_SECT", 2, 3, 5, 0},
    {"EECP_V_POINTS", 3, 4, 2, 0},     {"EECP_P_POINTS", 3, 4, 2, 0},    {"EECP_E_POINTS", 3, 4, 2, 0},
};

namespace {

using tessun::defaultColour;
using tessun::defaultInteger;
using tessun::defaultLogical;
using tessun::defaultReal;
using tessun::Takes;

// The lengths keyed by unit system, each with what its field takes in
// either system: a head clearance the clearance steps refuse unless it is
// greater than 0, and a head movement distance within the options step's
// scale (0 to 76.2 mm, 0 to 3 in).
struct UnitLength {
  // The record member that readUnitLength writes, so one row of the table can serve any double
  // field of ZR_ELWIZ_param_s.
  double ZR_ELWIZ_param_s::*field;
  const char* metricKey;
  double metricValue;
  Takes metricTakes;
  const char* inchKey;
  double inchValue;
  Takes inchTakes;
};
// Each inch value is its metric value divided by 25.4 and rounded, e.g. 150 mm gives 5.905, stored
// as 5.91, and 800 mm gives 31.496, stored as 31.5.
const UnitLength kCriteria[] = {
    {&ZR_ELWIZ_param_s::hc_w27, "ZR_HC_W27_MU", 150.0, Takes::above(0), "ZR_HC_W27_EU", 5.91, Takes::above(0)},
    {&ZR_ELWIZ_param_s::hc_w35, "ZR_HC_W35_MU", 150.0, Takes::above(0), "ZR_HC_W35_EU", 5.91, Takes::above(0)},
    {&ZR_ELWIZ_param_s::hc_h35, "ZR_HC_H35_MU", 100.0, Takes::above(0), "ZR_HC_H35_EU", 3.94, Takes::above(0)},
    {&ZR_ELWIZ_param_s::hc_h61, "ZR_HC_H61_MU", 800.0, Takes::above(0), "ZR_HC_H61_EU", 31.5, Takes::above(0)},
    {&ZR_ELWIZ_param_s::hc_h41, "ZR_HC_H41_MU", 105.0, Takes::above(0), "ZR_HC_H41_EU", 4.13, Takes::above(0)},
    {&ZR_ELWIZ_param_s::hc_l38, "ZR_HC_L38_MU", 180.0, Takes::above(0), "ZR_HC_L38_EU", 7.09, Takes::above(0)},
    {&ZR_ELWIZ_param_s::hc_l39, "ZR_HC_L39_MU", 180.0, Takes::above(0), "ZR_HC_L39_EU", 7.09, Takes::above(0)},
};
// The two ranges are the same length, since 3 in is 76.2 mm. The built-in values are not: 2.0 in
// is 50.8 mm, not 50.
const UnitLength kHeadMovementDistance = {&ZR_ELWIZ_param_s::head_movement_distance,
                                          "ZR_EL_DISTANCE_MU",
                                          50.0,
                                          Takes::range(0.0, 76.2),
                                          "ZR_EL_DISTANCE_EU",
                                          2.0,
                                          Takes::range(0.0, 3.0)};

// The key, built-in value and range are taken together from one unit system, so a metric part
// never reads an _EU key and an inch part never reads an _MU key.
void readUnitLength(ZR_ELWIZ_param_s* rec, const UnitLength& l, bool inch) {
  rec->*l.field = inch ? defaultReal(l.inchKey, l.inchValue, l.inchTakes)
                       : defaultReal(l.metricKey, l.metricValue, l.metricTakes);
}

// The head movement direction is an entry of the options step's list
// ("Left", "Right"); its angle is within the step's scale.
constexpr int kMoveDirections = 2;
// Degrees, matching the built-in 30.0 that ZR_ELWIZ_read_default_parameters passes with it.
const Takes kMoveAngle = Takes::range(-90.0, 90.0);

// Builds, for example, "ZR_EL_ENTITY_VIS_EYE_LEFT_3D" for kind "VIS" and entity 0. snprintf keeps
// the result within the 133-character buffer.
void entityKey(char key[133], const char* kind, int entity) {
  std::snprintf(key, 133, "ZR_EL_ENTITY_%s_%s", kind, ZR_ELWIZ_entities[entity].key_suffix);
}

// The built-in layers are written first so that each LAYER key falls back to its table layer. When
// use_work_layer is 1, every entity goes on the work layer and no per-entity LAYER key is read.
void readEntityLayers(ZR_ELWIZ_param_s* rec) {
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) rec->entity_layer[i] = ZR_ELWIZ_entities[i].layer;
  rec->use_work_layer = defaultLogical("ZR_EL_ENTITY_USE_WORK_LAYER", 0);
  if (rec->use_work_layer == 1) {
    int work = base_Layer_AskWork();
    for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) rec->entity_layer[i] = work;
    return;
  }
  char key[133];
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) {
    entityKey(key, "LAYER", i);
    // The display steps take a layer of the part only.
    rec->entity_layer[i] = defaultInteger(key, rec->entity_layer[i], Takes::layer());
  }
}

// Works like readEntityLayers. The built-in colours are written first, then either the host's
// creation colours or the per-entity COLOR keys replace them, never both.
void readEntityColours(ZR_ELWIZ_param_s* rec) {
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) rec->entity_color[i] = ZR_ELWIZ_entities[i].color;
  rec->use_default_color = defaultLogical("ZR_EL_ENTITY_USE_DEFAULT_COLOR", 0);
  if (rec->use_default_color == 1) {
    // Ask the host once per object kind; a kind it cannot answer keeps the
    // built-in colours.
    struct Asked {
      // One cache entry per distinct (object_type, selector) pair. The table has four such pairs,
      // so at most four host calls cover all 24 entities. The array is sized to the entity count,
      // so it cannot overflow.
      int type, selector, rc, colour;
    } asked[ZR_ELWIZ_ENTITY_COUNT];
    int nAsked = 0;
    tag_t part = CONTEXT_ask_work_part();
    for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) {
      const ZR_ELWIZ_entity_s& e = ZR_ELWIZ_entities[i];
      int a = 0;
      while (a < nAsked && (asked[a].type != e.object_type || asked[a].selector != e.selector)) ++a;
      if (a == nAsked) {
        int font = 0, width = 0;
        asked[a] = {e.object_type, e.selector, 0, 0};
        // The return code is cached together with the colour, so a pair the host refused is not
        // asked again, and every entity of that pair keeps its built-in colour.
        asked[a].rc = ES_ask_creation_display_data(part, e.object_type, -1, e.selector, &asked[a].colour, &font,
                                                   &width);
        ++nAsked;
      }
      if (asked[a].rc == 0) rec->entity_color[i] = asked[a].colour;
    }
    return;
  }
  char key[133];
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) {
    entityKey(key, "COLOR", i);
    rec->entity_color[i] = defaultColour(key, rec->entity_color[i]);
  }
}

}  // namespace

// The general defaults come first because the eyellipse type needs their standard, vehicle class
// and seat travel. The units come before any length so each length is read in the part's unit
// system.
void ZR_ELWIZ_read_default_parameters(ZR_ELWIZ_param_s* rec) {
  ZR_default_value_s general;
  // Zeroed so that any field the host does not fill reads as 0 instead of garbage.
  std::memset(&general, 0, sizeof general);
  // A record the host could not fill is no default: every value would be 0.
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  // A general seat position of 0 stays 0; any other value drops by one, e.g. 3 becomes 2.
  rec->seat_position = general.seat_position == 0 ? 0 : general.seat_position - 1;
  rec->eyellipse_percentile = general.eyellipse_percentile;
  rec->head_percentile = general.head_percentile;
  rec->transmission_type = general.transmission_type;
  rec->male_female_ratio = general.male_female_ratio;
  rec->back_angle = general.back_angle;
  rec->sgrp_x = general.sgrp[0];
  rec->sgrp_y = general.sgrp[1];
  rec->sgrp_z = general.sgrp[2];
  rec->prp_x = general.prp_x;
  rec->heel_z = general.heel_z;
  rec->seat_height = general.seat_height;
  rec->prp_to_swc = general.prp_to_swc;
  rec->heel_x = general.heel_x;
  rec->seat_track_travel = general.seat_track_travel;
  rec->shoulder_room = general.shoulder_room;
  rec->steering_center_y = general.steering_center_y;

  rec->option_eye = defaultLogical("ZR_EL_OPTIONS_EYE", 0);
  rec->option_head = defaultLogical("ZR_EL_OPTIONS_HEAD", 0);
  rec->option_eec = defaultLogical("ZR_EL_OPTIONS_EECP", 0);

  // OCT1985 offers neither the head contour nor the EEC points.
  int standard = general.standard;
  // Only the type calculation sees the changed standard. For class A with the head option on,
  // OCT1985 yields type 3 or 4 (the SEP2002 types) instead of 1.
  if (standard == 2 && (rec->option_head == 1 || rec->option_eec == 1)) standard = 0;
  rec->eyellipse_type = ZR_ELWIZ_ask_eyellipse_type(standard, general.vehicle_class, rec->seat_track_travel);

  rec->units = PART_ask_units(CONTEXT_ask_work_part());
  // Any unit code other than 0 selects the inch keys.
  bool inch = rec->units != 0;
  for (const UnitLength& c : kCriteria) readUnitLength(rec, c, inch);
  // Directions: any angle is one, and no step shows them.
  rec->hc_l38_angle = defaultReal("ZR_HC_L38_ANG", 135.0, Takes::anything());
  rec->hc_l39_angle = defaultReal("ZR_HC_L39_ANG", 45.0, Takes::anything());

  // The name is always "eyellipse1"; no key overrides it.
  std::snprintf(rec->name, sizeof rec->name, "%s", "eyellipse1");

  rec->use_lean = defaultLogical("ZR_EL_LEAN", 0);
  rec->use_head_movement = defaultLogical("ZR_EL_HEAD_MOVEMENT", 0);
  rec->head_movement_dir = defaultInteger("ZR_EL_MOVE_DIR", 0, Takes::itemOf(kMoveDirections));
  rec->head_movement_angle = defaultReal("ZR_EL_ANGLE", 30.0, kMoveAngle);
  readUnitLength(rec, kHeadMovementDistance, inch);

  char key[133];
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) {
    // Every entity is hidden unless its VIS key says otherwise.
    entityKey(key, "VIS", i);
    rec->entity_visible[i] = defaultLogical(key, 0);
  }
  readEntityLayers(rec);
  readEntityColours(rec);
}

// Class B gives 7, 6 or 5 for standard 0, 1 or other. Class A gives 2 for standard 1, 1 for any
// other non-zero standard, and for standard 0 either 3 (travel 0.0) or 4 (travel 25.0).
int ZR_ELWIZ_ask_eyellipse_type(int standard, int vehicleClass, double seatTrackTravel) {
  if (vehicleClass != 0) return standard == 0 ? 7 : standard == 1 ? 6 : 5;
  if (standard == 0) return std::fabs(seatTrackTravel) <= 1e-10 ? 3 : 4;
  return standard == 1 ? 2 : 1;
}

// The inverse of ZR_ELWIZ_ask_eyellipse_type, except that types 3 and 4 both give standard 0,
// class A. An out-of-range type is clamped first, e.g. 9 becomes 7, giving standard 0 and class 1.
void ZR_ELWIZ_ask_standard_and_class(int type, int* standard, int* vehicleClass) {
  // Standard and class of the types 1 to 7.
  static const int kStandard[] = {2, 1, 0, 0, 2, 1, 0};
  static const int kClass[] = {0, 0, 0, 0, 1, 1, 1};
  int t = type < 1 ? 1 : type > 7 ? 7 : type;
  *standard = kStandard[t - 1];
  *vehicleClass = kClass[t - 1];
}

// Both host calls come before any field of rec is written. The heel values are derived from the
// class's SgRP, e.g. SgRP z 600 and seat height 270 give heel_z 330. The record's own sgrp fields
// are not changed.
void ZR_ELWIZ_reset_defaults_by_vehicle_class(int vehicleClass, ZR_ELWIZ_param_s* rec) {
  ZR_default_value_s general;
  std::memset(&general, 0, sizeof general);
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  if (int rc = ZR_reset_general_default_value_by_vehicle_class(vehicleClass, &general)) ERROR_raise(rc);
  rec->back_angle = general.back_angle;
  rec->seat_height = general.seat_height;
  rec->heel_z = general.sgrp[2] - general.seat_height;
  rec->heel_x = general.sgrp[0] - general.heel_to_sgrp_x;
}

ZR_ELWIZ_param_s* ZR_ELWIZ_ask_default_parameters() {
  // Static storage, so the record is zero until the reader fills it, and every caller shares and
  // sees the same object.
  static ZR_ELWIZ_param_s record;
  return &record;
}
