// Host vehicle-design services: the part's vehicle coordinate system and the
// mapping of points between absolute coordinates and it.
#pragma once

#include <string>

#include "host/model.h"

// model: the part's vehicle coordinate system, made from the session's
// default (outputs "vehicle_csys": {"origin": [...], "matrix": [...]},
// otherwise the absolute system) when the part has none. Matrix rows are the
// X, Y and Z axes. Returns 0.
[[nodiscard]] int ZR_create_csys_by_default(tag_t part, double origin[3], double matrix[9], int* type);
// compute: the part's vehicle coordinate system; non-zero when it has none.
[[nodiscard]] int ZR_get_csys(tag_t part, double origin[3], double matrix[9], int* type);
// compute: a point from absolute coordinates into the coordinate system.
void ZR_map_point_abs2csys(const double origin[3], const double matrix[9], const double point[3], double out[3]);
// compute: a point from the coordinate system into absolute coordinates.
void ZR_map_point_csys2abs(const double origin[3], const double matrix[9], const double point[3], double out[3]);
// compute: whether the 3x3 matrix is the identity (within 1e-10).
bool ZR_csys_is_identity(const double matrix[9]);
// compute: whether an object lies on the left of the vehicle: its position
// (a face's or body's reference point) mapped into the vehicle coordinate
// system has a negative Y (Y runs to the vehicle's right). Returns 0,
// 630001 for a missing object (*onLeft then false), or an armed fault's
// code (fault name "HK_ZR_SI_is_data_on_left").
[[nodiscard]] int HK_ZR_SI_is_data_on_left(tag_t object, const double origin[3], const double matrix[9], bool* onLeft);

// The vision planes dialog's defaults. The dialog reads the fields from the
// eye definition type on; `units` is the part's unit system code (1 metric,
// 2 inch) the lengths are given in.
struct ZR_VisionPlane_default_value_t {
  int units;
  int eye_type;           // 0 eye feature, 1 V1 point, 2 V2 point
  bool upper_plane;       // create the upper plane
  bool middle_plane;      // create the middle plane
  bool lower_plane;       // create the lower plane
  double base_size;       // part units
  double front_size;      // part units
  int vision_type;        // 0 standard angles, 1 custom angles
  double front_angle;     // degrees
  double driver_angle;    // degrees
  double passenger_angle; // degrees
  double middle_angle;    // degrees
};
// stand-in: fills the vision planes defaults for the work part: eye feature,
// all three planes, base size 1000 mm, front size 500 mm, standard angles,
// custom angles front 10, driver side 45, passenger side 45, middle 1
// degrees; lengths converted for an inch part. A session overrides any of
// them by field name under outputs "ZR_VisionPlane_read_default_value"
// (lengths as given, in the part's units). Nothing fails.
void ZR_VisionPlane_read_default_value(ZR_VisionPlane_default_value_t* values);

// The windshield datum points dialog's defaults, laid out as the vision
// planes' are.
struct ZR_WindDatum_default_value_t {
  int units;
  int eye_type;             // 0 eye feature, 1 V1 point, 2 V2 point
  bool show_points;
  bool show_rays;
  double ray_length;        // part units
  int vision_type;          // 0 standard angles, 1 custom angles
  double top_angle;         // degrees
  double bottom_angle;      // degrees
  double horizontal_angle;  // degrees
};
// stand-in: fills the windshield datum defaults for the work part: eye
// feature, points and rays shown, ray length 2000 mm, standard angles,
// custom angles top 7, bottom 5, horizontal 17 degrees (the datum angles of
// the windshield vision zones); the length converted for an inch part. A
// session overrides any of them by field name under outputs
// "ZR_WindDatum_read_default_value". Nothing fails.
void ZR_WindDatum_read_default_value(ZR_WindDatum_default_value_t* values);
