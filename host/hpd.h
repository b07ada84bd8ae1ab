// Host H-point design interface: the posture, target, SgRP-curve and check
// functions on H-point designs, the report and parameter-file services on
// the H-point record, and the modelling and vector calls the H-point tool
// makes on the geometry it selects.
//
// Most posture functions belong to the host's vehicle-design library, whose
// algorithms the plug-in does not know: here they are stand-ins with a
// documented result that a session or test overrides through
// host::session().outputs[NAME] (NAME the function's name, the value's shape
// given with each call); each is declared in host/standins.cpp. Where the
// plug-in relies on plain geometry (plan-view rotation, distances, curve
// points, bounding boxes) the call computes it with the host's geometry
// module (host/internal/geometry.h).
// Every call asks host::fault(NAME, ...) first: a call with a result code
// returns an armed fault's code, any other call throws it.
//
// Geometry this module reads from an object (its polyline): a point its
// `pos`; a line (type 3) from `pos` to data[0..2]; any other object whose
// `data` holds 3n coordinates (a curve, a face's boundary) those n points;
// anything else its `pos`.
#pragma once

#include <cstdio>

#include "host/hpd_record.h"
#include "host/lists.h"
#include "host/model.h"

// ---------------------------------------------------------------------------
// Vectors and geometry (compute).

// compute: out = a - b.
void HK_VEC3_sub(const double a[3], const double b[3], double out[3]);
// compute: turns a point about the vertical axis (z) through `center` by
// `angle` degrees, counter-clockwise seen from +z: the plan-view rotation of
// the H-point design. `out` may be `point`.
void HPD_transform_point_to_pv(const double point[3], const double center[3], double angle, double out[3]);
// compute: turns a point about the axis through `axisPoint` along
// `axisDirection` by `angle` degrees (right-hand rule). A zero direction
// gives 630001 and leaves `out` the point. Returns 0.
[[nodiscard]] int HK_ZR_vec3_rotate_point(const double point[3], const double axisPoint[3],
                                          const double axisDirection[3], double angle, double out[3]);
// compute: the angle in radians (0 to pi) between two vectors; 0 when one is
// zero. Returns 0.
[[nodiscard]] int HK_MODL_ask_vector_angle(const double a[3], const double b[3], double* angle);
// compute: the smallest distance between two objects' polylines. An object
// 0 with its guess flag set stands for the point `guess`. `point1`,
// `point2` receive the nearest points. Returns 0, or 630001 for an object
// that does not exist (or 0 without a guess).
[[nodiscard]] int HK_MODL_ask_minimum_dist(tag_t object1, tag_t object2, int guess1Given, const double guess1[3],
                                           int guess2Given, const double guess2[3], double* distance, double point1[3],
                                           double point2[3]);
// compute: the box around an object's polyline: min x, y, z, then max x,
// y, z. Returns 0 or 630001.
[[nodiscard]] int HK_MODL_ask_bounding_box(tag_t object, double box[6]);
// compute: the normalised arclength parameter (0 at the first point, 1 at
// the last) of the point of a curve's polyline nearest to `point`, and that
// curve point. Returns 0 or 630001 (no object, or a single point).
[[nodiscard]] int HK_MODL_ask_curve_parm(tag_t curve, const double point[3], double* parameter, double curvePoint[3]);
// compute: the point and unit tangent of a curve at a normalised arclength
// parameter (clamped to 0..1); normal and binormal complete a right-handed
// frame, torsion and radius are 0 (polylines). Returns 0 or 630001.
[[nodiscard]] int HK_MODL_ask_curve_props(tag_t curve, double parameter, double point[3], double tangent[3],
                                          double normal[3], double binormal[3], double* torsion, double* radius);
// model: a copy of an object in the work part (named "MAPPED(<name>)", of
// the same type and subtype) whose position and geometry points are mapped
// from absolute coordinates into the coordinate system. Returns 0, 630001
// for an unknown object or without a work part, or 630007 for a frame, or a
// mapped copy, that is not finite (nothing made).
[[nodiscard]] int ZR_map_geom_abs2csys(tag_t object, const double origin[3], const double matrix[9], tag_t* mapped);
// compute: the features of a face: a list holding the face's owning
// feature (`owner`), empty when it has none. Returns 0 or 630001.
[[nodiscard]] int HK_MODL_ask_face_feats(tag_t face, HK_list_p* features);

// ---------------------------------------------------------------------------
// Posture and target functions on an H-point design. Lengths in part units,
// angles in degrees, points in vehicle coordinates unless said otherwise.
// leg lengths: [0] upper, [1] lower.

// stand-in: the initial pedal reference point of pedal objects: the centre
// of their common bounding box, in the coordinates the objects are given in
// (the caller has mapped them into the vehicle frame; the frame passed
// along is not applied again); the shoe angle stays. Override: {"prp": [x,
// y, z], "shoe_angle": a}. No object gives 1 and leaves both.
[[nodiscard]] int HK_ZR_HPD_ask_init_prp(const double matrix[9], const double origin[3], int count,
                                         const tag_t* objects, double prp[3], double* shoeAngle, double pvAngle);
// model: one curve of the list's curves (faces give their boundary), their
// polylines joined in list order into a new curve object (type 46) of the
// work part; `seed` and the angle choose nothing in this host. An empty list
// or a list of no geometry gives the curve 0 (not combined); curves whose
// points are not finite give 630007 (nothing made). Override:
// false makes every combination fail (curve 0). Returns 0.
[[nodiscard]] int HK_ZR_HPD_combine_curves(HK_list_p list, const double seed[3], double pvAngle, tag_t* curve);
// stand-in: a passenger's (or left, second right) shoe target: shoe angle,
// heel point and SgRP stay as given. Override: {"shoe_angle", "ahp": [..],
// "sgrp": [..]} (each optional).
[[nodiscard]] int HK_ZR_HPD_ask_shoe_target(int useBof, tag_t bofCurve, double* shoeAngle, int floorType,
                                            tag_t floorCurve, double ahp[3], double pvAngle, double sgrp[3]);
// stand-in: the driver's accelerator shoe target: as HK_ZR_HPD_ask_shoe_target
// (values stay; same override keys).
[[nodiscard]] int HK_ZR_HPD_ask_occ_target(int usePedal, tag_t pedalCurve, double* shoeAngle, int floorType,
                                           tag_t floorCurve, double ahp[3], double pvAngle, double sgrp[3],
                                           double lateralOffset);
// stand-in: the standard right shoe target of an occupant, in the leg's
// side view (the caller turns it by the plan-view angle): the heel point
// 850 mm forward (minus x) of the SgRP and H30 below it (H30 = the seat
// height, 270 mm when it is not positive); the shoe angle 77 - 0.08 x H30
// (H30 in mm) for a driver, 87.0 for a passenger. Override: {"ahp": [..],
// "shoe_angle": a}.
[[nodiscard]] int HK_ZR_HPD_ask_right_shoe_target(int seatingPosition, const double sgrp[3], double backAngle,
                                                  const double legLengths[2], double seatHeight, double pvAngle,
                                                  double ahp[3], double* shoeAngle, int vehicleClass, int ratio);
// stand-in: the joint angles of a leg, into the shoe block: ankle angle A46
// 87.0 (ankle_angle), hip A42 95.0 (host_values_1[0]), knee A44 120.0
// (host_values_1[1]), A47 the given shoe angle (shoe_angle), A57 22.0
// (host_values_2[0]); the heel point copied. Override: [A46, A42, A44, A47,
// A57].
[[nodiscard]] int HK_ZR_HPD_AskAnglesRoom(const double sgrp[3], double pvAngle, double backAngle,
                                          const double legLengths[2], const double ahp[3], double shoeAngle,
                                          bool report, HPD_apf_shoe_values_s* result);
// compute: the SgRP on the SgRP curve for a heel point: the PRP of the heel
// point (HK_ZR_HPD_ask_prp_by_ahp_no_offset, plan-view angle 0 after turning
// the heel point back about the SgRP); x = PRP x + 913.7 mm + 0.672316 H30
// - 0.0019553/mm H30^2 for class A (class B: heel x + ZR_HPDWIZ_SGRPX_B),
// z = heel z + H30, y the SgRP's (in the turned frame); turned by the
// plan-view angle about the heel point. The lateral offset moves nothing
// here. Override: {"sgrp": [..]}.
[[nodiscard]] int HK_ZR_HPD_ask_sgrp_on_curve(const double ahp[3], double shoeAngle, double seatHeight, double pvAngle,
                                              double sgrp[3], double lateralOffset, int vehicleClass, int ratio);
// compute: the pedal reference point of a heel point: 200 mm along the
// shoe, forward (minus x) and up at the shoe angle, turned by the plan-view
// angle about the heel point. Override: {"prp": [..]}.
[[nodiscard]] int HK_ZR_HPD_ask_prp_by_ahp_no_offset(const double ahp[3], double shoeAngle, double pvAngle,
                                                     double prp[3]);
// compute: the inverse: the heel point of a pedal reference point.
// Override: {"ahp": [..]}.
[[nodiscard]] int HK_ZR_HPD_ask_ahp_by_prp_no_offset(const double prp[3], double shoeAngle, double pvAngle,
                                                     double ahp[3]);
// compute: the heel point's y from the PRP's y (W1), as the inverse above.
[[nodiscard]] int HK_ZR_HPD_ask_ahp_y_no_offset(double w1, double shoeAngle, double pvAngle, double* ahpY);
// stand-in: the plan-view angle the pedal geometry defines: 0.0. Override:
// a number.
[[nodiscard]] int HK_ZR_HPD_ask_pv_angle(int count, const tag_t* objects, const double prp[3], double* angle);
// stand-in: the reverse-engineered posture: the lock values are taken
// (lock type 3: H30 = value 0 and A47 = 77 - 0.08 x H30 in mm; 1: A47 =
// value 0, H30 = value 1; 0: H30 = value 1; 2: A47 = value 1), then the
// heel point's z is SgRP z - H30; SgRP, heel x and y stay. Override:
// {"sgrp", "ahp", "shoe_angle", "seat_height"} (each optional).
[[nodiscard]] int HK_ZR_HPD_reverse_engineering(int lockType, double sgrp[3], double pvAngle,
                                                const double legLengths[2], const double lockValues[2], double ahp[3],
                                                int useVariable, int variableKind, double adjustValue,
                                                double* shoeAngle, double backAngle, int vehicleClass,
                                                double* seatHeight, int ratio);
// stand-in: the class B SgRP curve: the SgRP's x from the heel point's x
// for a seat height (part units in and out): 900.23 mm - 0.471 x H30 for
// every ratio, the SAE J1517 SgRP line of a 50:50 driver population.
// Override: a number, returned as it is.
double ZR_HPDWIZ_SGRPX_B(double seatHeight, int ratio);

// model: an SgRP curve in absolute coordinates through the SgRP of seat
// heights 127 to 405 mm (class A, x = PRP x + the class A formula above)
// or 405 to 530 mm (class B, x = heel x + ZR_HPDWIZ_SGRPX_B), 10 mm apart
// plus the end; y is `y`, z = heel z + H30; turned by the plan-view angle
// about the heel point and mapped from the vehicle coordinate system into
// absolute coordinates. Returns the curve (type 46) of the work part;
// raises 630007, nothing made, for a point that is not finite.
tag_t ZR_HPD_update_sgrp_curve_A(double prpX, double y, double ahpZ, double pvAngle, const double origin[3],
                                 const double matrix[9], const double ahp[3]);
tag_t ZR_HPD_update_sgrp_curve_B(double y, double pvAngle, int ratio, const double origin[3], const double matrix[9],
                                 const double ahp[3]);
// model: the SgRP curve of an H-point instance: the object its output
// "SgRP_curve" refers to; else a curve built (or rebuilt in place) as
// ZR_HPD_update_sgrp_curve_A/B from its outputs "AHPs" (first point,
// absolute), "A47s" (first), "pv_angle_internal", "referenceFrame" and its
// "vehicle_class" and "male_female_ratio"; the curve is the work part's
// object named "<instance>_SgRP_curve". Returns 0, or 1 with curve 0 when
// the instance or those outputs are missing, or 630007 with curve 0 for a
// curve whose points would not be finite (nothing made or changed).
// Override: false (no curve).
[[nodiscard]] int HK_ZR_HPD_ask_sgrp_curve(const char* instance, tag_t* curve);

// compute: the leg-length check: the heel point turned back by the
// plan-view angle about the SgRP must lie within upper + lower leg length
// of the SgRP in the side view (x, z), with a tolerance of 1e-10. Returns 0
// when it does; else 1, after an error dialog "Input Validation" ("Leg
// Length:", "The SgRP is out of reach of the heel point for the given leg
// lengths.") when `report`. Override: a code to return.
[[nodiscard]] int HK_ZR_HPD_check_hpd_length(const double ahp[3], const double sgrp[3], double pvAngle,
                                             const double legLengths[2], double shoeAngle, bool report);
// compute: the width check: the heel point turned back by the plan-view
// angle about the SgRP must lie within 250 mm of the SgRP in y. Returns 0,
// else 1 after an error dialog "Input Validation" ("W20:", "The entered
// value will result that body and leg are separate.") when `report`.
// Override: a code to return.
[[nodiscard]] int HK_ZR_HPD_check_hpd_width(const double ahp[3], const double sgrp[3], double pvAngle, bool report);
// stand-in: the valid seat-height range for a posture: 127 to 405 mm for
// class A, 405 to 530 mm otherwise, in part units; note the order (upper
// limit first). Override: [upper, lower] in part units. Returns 0.
[[nodiscard]] int HK_ZR_HPD_ask_valid_h30_for_target_posture(int seatingPosition, double upperLeg, double lowerLeg,
                                                             double postureAngle, double* upperLimit,
                                                             double* lowerLimit, int vehicleClass);
// stand-in: bring a passenger's ankle angle within `limit` by keeping the
// ball of foot, by adjusting the shoe angle, or by moving the heel point:
// values stay and the result is 0. Override (per function): {"shoe_angle",
// "heel": [..]} or a non-zero code to return (failure).
[[nodiscard]] int HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location(const double sgrp[3], double pvAngle,
                                                                       double limit, const double legLengths[2],
                                                                       double heel[3], double* shoeAngle);
[[nodiscard]] int HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment(const double sgrp[3], double pvAngle,
                                                                           double limit, const double legLengths[2],
                                                                           double heel[3], double* shoeAngle);
[[nodiscard]] int HK_ZR_HPD_lock_pass_ankle_angle_by_coordinate_adjustment(const double sgrp[3], double pvAngle,
                                                                           double* shoeAngle, double limit,
                                                                           const double legLengths[2], double heel[3]);
// compute: the lock type kept in an older record's lock value: the value
// when it is 0 to 3, else 1 (A47 and H30). Returns 0.
[[nodiscard]] int HK_HPD_parse_reverse_option(int lockValue, int* lockType);

// ---------------------------------------------------------------------------
// Results, reports and parameter files of an H-point instance.

// user: an error dialog titled "H-Point Design Tool" with the host's text
// for the code (ERROR_decode), or "H-point design failed (code N)." when it
// has none.
void HK_ZR_HPD_display_failmessage(int code);
// The report lines of an instance ("root:NAME:" of the work part): a
// heading "H-Point Design Tool Result: NAME", then one line per parameter
// and per computed output, "name = literal", in the instance's order.
// Empty when there is no such instance.
// model: writes them to the listing window. Returns 0, or 620002.
[[nodiscard]] int HK_ZR_HPD_DisplayResultInWindow(const char* instance);
// model: writes them, each with a line feed, into an open file. Returns 0,
// or 620002 (nothing written).
[[nodiscard]] int HK_ZR_HPD_OutputReport(const char* instance, FILE* file);
// compute: the instance's current design into a record the caller has
// filled (with its defaults, or by an earlier call): every value the
// instance holds replaces the record's, the computed ("_internal", "AHPs",
// "A47s") before the written ones; what the instance does not hold stays as
// the caller gave it. The shoes' tag lists are released and left empty; the
// adjustable-variable text is replaced (the old one released) only when the
// instance holds the variable. The results of the design come with it:
// the PRP of the accelerator shoe (prp_values: L1, W1, H1), and in the
// right shoe the hip and knee angles A42, A44 (host_values_1) and the thigh
// angle A57 and effective leg room L51 (L34 of a passenger) (host_values_2
// [0], [1]) of the right leg the instance shows; what it does not hold
// stays. An occupant packaging instance, which holds its seat rather than
// a seating position, is the driver's (0) when it is the front row's driver
// seat (outputs occupant_row and row_position 0), else a passenger's (1).
// Returns 0, or 620002 when there is no such instance.
[[nodiscard]] int HK_ZR_HPD_ask_result(const char* instance, HPD_apf_values_s* record);
// model: writes the record as a parameter file: one "KEY,description,value"
// line per key the tool's import reads (UNIT from the work part). Returns
// 0, or 650001 when the file cannot be written. Transcript: {"written": file}.
[[nodiscard]] int HK_ZR_HPD_write_spreadsheet_value(const char* file, const HPD_apf_values_s* record);
// compute: checks a parameter-file name for import (1) or export (0); a
// name without the ".csv" extension gets it. Returns 0 with `validated`
// the name to use, or 1 with `message`: "Specify a spreadsheet file name."
// (empty name), "The spreadsheet file NAME does not exist." (import),
// "The folder of NAME does not exist." (export). Both texts are host memory
// (SM_free); the one not given is null.
[[nodiscard]] int HK_ZR_HPD_validate_file_name(const char* name, int import, char** message, char** validated);
// compute: the spreadsheet file associated with an instance for import (1)
// or export (0): the text of its child rule "ImportAssociatedSheetName" or
// "ExportAssociatedSheetName"; empty when there is none. Host memory (SM_free).
char* AskAssociatedSheetName(const char* instance, int import);

// ---------------------------------------------------------------------------
// What other tools read of an H-point design instance.

// The seating values of an H-point design: lengths in the part's units,
// angles in degrees, coordinates as the design gives them (vehicle frame).
struct ZR_hpd_param_s {
  int valid;           // 1 when the values below could be read
  double back_angle;   // A40
  double hip_angle;    // A42 of the right leg
  double seat_height;  // H30
  double sgrp_to_ahp;  // SgRP x less right AHP x (L53)
  double ahp_x;        // right AHP x (L8)
  double sgrp_y;       // W20
  double sgrp_z;       // H70
};
// compute: the data of the work part's %kz_zr_H_point_design_tool instance
// NAME (a bare name or "root:NAME:"), from the values of its output
// expressions "back_angle_exp_output", "rt_hip_angle_exp",
// "seat_height_exp_output", "rt_ahp_x_exp_output", "sgrp_x_exp_output",
// "sgrp_y_exp_output" and "sgrp_z_exp_output" under their current names.
// `valid` is 1 when the instance is of that class and all seven evaluate;
// otherwise 0 with every value 0. Returns 0 (valid or not), 620002 when the
// work part has no instance of that name, or an armed fault's code (fault
// name "ZR_ask_hpd_data").
[[nodiscard]] int ZR_ask_hpd_data(const char* instance, ZR_hpd_param_s* data);
// stand-in: whether NAME (a bare name or "root:NAME:") is a satisfied
// H-point design: an instance of %kz_zr_H_point_design_tool of the work
// part whose output (or parameter) "satisfied" is not False. The module
// number is the host's and is not read. An armed fault (fault name
// "ZR_is_hpd_satisfied") makes it answer false.
bool ZR_is_hpd_satisfied(const char* instance, int module);
