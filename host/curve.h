// Host curve services: a cubic spline through points, the parameter range of
// a curve and its point at a parameter. A spline is an object of the host's
// spline type whose geometry is its defining points; it is deleted as any
// object is (HK_OBJ_delete_object).
#pragma once

#include "host/model.h"

// The host's object type of a spline made through points.
enum { ZR_TYPE_SPLINE = 9 };

// A defining point of a spline through points, with the slope and the
// curvature the caller may give there (type 0: none given).
struct HK_CURVE_pt_slope_crvatr_s {
  double point[3];
  int slope_type;
  double slope[3];
  int crvatr_type;
  double crvatr[3];
};

// model: a new spline of the work part through the points in their order.
// This host makes degree-3, open splines with no slopes or curvatures: the
// natural cubic spline (no bending at either end), each coordinate
// interpolated over the chord-length parameters of the points scaled to
// 0..1. Two points give the straight segment. `parameters` must be null (the
// host chooses them) and `save_def_data` is recorded only. Returns 0 with the
// spline's tag, 630001 for another degree, a periodic spline, a slope,
// curvature or parameters given, fewer than two points, or two consecutive
// points at the same place (tag 0, nothing made), 630007 for a coordinate
// that is not finite, or an armed fault's code (fault name
// "HK_CURVE_create_spline_thru_pts"). Transcript: {"create_spline": n,
// "tag": t}.
[[nodiscard]] int HK_CURVE_create_spline_thru_pts(int degree, int periodicity, int num_points,
                                                  const HK_CURVE_pt_slope_crvatr_s* point_data,
                                                  const double* parameters, int save_def_data, tag_t* spline);
// compute: the parameter range of a curve and whether it is periodic: a
// spline through points runs from 0 to 1 over its defining points; any other
// object with a polyline of two points or more from 0 to 1 along its
// arclength (as HK_MODL_ask_curve_props takes it). Returns 0, 630001 for a
// tag that is no curve (range and periodicity 0), or an armed fault's code
// (fault name "HK_CURVE_ask_parameterization").
[[nodiscard]] int HK_CURVE_ask_parameterization(tag_t curve, double range[2], int* periodicity);
// compute: the point of a curve at a parameter of its range (clamped to the
// range): on a spline the cubic spline's point, on another curve the point
// at that normalised arclength of its polyline. Returns 0, 630001 for a tag
// that is no curve (the point untouched), or an armed fault's code (fault
// name "HK_CURVE_evaluate_curve").
[[nodiscard]] int HK_CURVE_evaluate_curve(tag_t curve, double parameter, double point[3]);
// compute: a spline's definition through points: its degree (3), its
// periodicity (0), the number of defining points, the points (slope and
// curvature types 0) and their parameters (chord length scaled to 0..1),
// both arrays in host memory (SM_free). Returns 0; 630001 for a tag that is
// no spline through points (count 0, arrays null), or an armed fault's code
// (fault name "HK_CURVE_ask_spline_thru_pts").
[[nodiscard]] int HK_CURVE_ask_spline_thru_pts(tag_t spline, int* degree, int* periodicity, int* num_points,
                                               HK_CURVE_pt_slope_crvatr_s** point_data, double** parameters);

// A line by its two ends.
struct HK_CURVE_line_s {
  double start_point[3];
  double end_point[3];
};
// model: a new line of the work part (host line type) from the start point
// to the end point, on the work layer. Returns 0 with its tag; 630002
// without a work part, 630007 for a coordinate that is not finite, or an
// armed fault's code (fault name "HK_CURVE_create_line"), tag 0 and nothing
// made.
[[nodiscard]] int HK_CURVE_create_line(const HK_CURVE_line_s* line, tag_t* tag);
