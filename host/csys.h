// Host coordinate systems and 4x4 transforms: orientation matrix objects,
// coordinate-system objects made from an origin and a matrix object, what
// they hold, and the transform that carries one coordinate system onto
// another.
//
// A matrix object is an entity of type 55 (its `data` the nine values, rows
// the X, Y and Z axes); a coordinate system one of type 45 whose `pos` is its
// origin, `data` its nine values and first child its matrix object.
#pragma once

#include "host/model.h"

// model: a matrix object of the work part from nine values (rows the axes),
// which must be orthonormal within 1e-6. Returns 0 with its tag; 630007 for
// a value that is not finite, 630001 for values that are not an orthonormal
// frame, or an armed fault's code (fault
// name "HK_CSYS_create_matrix"), with tag 0 and nothing made.
[[nodiscard]] int HK_CSYS_create_matrix(const double values[9], tag_t* matrix);
// model: a coordinate system of the work part at `origin` oriented by a
// matrix object, on the part's work layer. Returns 0 with its tag; 630001 when `matrix` is no matrix
// object, 630007 for an origin that is not finite, or an armed fault's code
// (fault name "HK_CSYS_create_csys"), with tag 0 and nothing made.
// Transcript: {"create_csys": origin, "tag": t}.
[[nodiscard]] int HK_CSYS_create_csys(const double origin[3], tag_t matrix, tag_t* csys);
// compute: a coordinate system's matrix object and origin. Returns 0;
// 630001 for a tag that is no coordinate system (nothing written), or an
// armed fault's code (fault name "HK_CSYS_ask_csys_info").
[[nodiscard]] int HK_CSYS_ask_csys_info(tag_t csys, tag_t* matrix, double origin[3]);
// compute: a matrix object's nine values (rows the axes). Returns 0; 630001
// for a tag that is no matrix object, or an armed fault's code (fault name
// "HK_CSYS_ask_matrix_values").
[[nodiscard]] int HK_CSYS_ask_matrix_values(tag_t matrix, double values[9]);

// compute: the 4x4 transform (row-major, the translation in the last
// column) that carries the coordinate system `from` (origin, X and Y axes)
// onto `to`: a point given in absolute coordinates comes out in the
// coordinates `to` gives it relative to `from`, so with `to` the absolute
// system it gives a point's coordinates in `from`. The X and Y axes are
// orthonormalised (Z their cross product). Returns 0; 630007 for a
// coordinate that is not finite, given or computed (the matrix untouched);
// 630001 when either pair of axes is parallel or zero.
[[nodiscard]] int HK_MTX4_csys_to_csys(const double from_origin[3], const double from_x[3], const double from_y[3],
                                       const double to_origin[3], const double to_x[3], const double to_y[3],
                                       double matrix[16]);
// compute: an orthonormal matrix (rows the X, Y and Z axes) whose Z axis is
// the unit vector of `z`: X is the absolute axis least along Z with its Z
// part taken out, made a unit vector (the X axis first, then Y, then Z
// among equals), Y is Z × X. Returns 0; 630007 for a coordinate that is not
// finite, 630001 for a vector shorter than 1e-10 (the matrix the identity
// either way).
[[nodiscard]] int HK_MTX3_initialize_z(const double z[3], double matrix[9]);
// compute: the point `vec` carried by the 4x4 transform.
void HK_MTX4_vec3_multiply(const double vec[3], const double matrix[16], double out[3]);

// ---------------------------------------------------------------------------
// Moving objects by 4x4 transforms (row-major; a point p goes to R p + t,
// R the upper left 3x3 and t the last column).

// A coordinate frame: its origin and its unit X, Y and Z axes.
struct HK_frame_s {
  double origin[3];
  double x[3], y[3], z[3];
};
// compute: the transform that takes what stands at frame `from` to frame
// `to` (the same place relative to the frame). Returns 0, 630007 for a
// frame, or a transform computed from the frames, that is not finite, or an
// armed fault's code (fault name "compute_transform"), the matrix untouched.
[[nodiscard]] int compute_transform(const HK_frame_s* from, const HK_frame_s* to, double matrix[16]);
// compute: the transform that applies `first`, then `second`. Returns 0,
// or 630007 for a product that is not finite (`product` untouched).
[[nodiscard]] int HK_MTX4_multiply(const double first[16], const double second[16], double product[16]);
// compute: the translation by a vector. Returns 0, or 630007 for a vector
// that is not finite (the matrix untouched).
[[nodiscard]] int hk5943(const double vector[3], double matrix[16]);
// model: transforms objects by a matrix: mode 1 moves them, mode 2 makes
// transformed copies in their parts (named after them with "_copy"). A
// solid body goes with its faces (their copies become the copy's faces);
// points, coordinate systems and curves move by their positions and
// geometry. `layer` (0: the object's own) and `trace` are the host's,
// recorded only. `copies` (count entries) receives the copies in mode 2,
// the objects themselves in mode 1; `group` 0 (no group is made); `status`
// 0. Returns 0; 630001 for a tag of nothing loaded or a mode other than 1
// or 2, 630007 for a matrix that is not finite or one that would carry an
// object or face past what a number holds (nothing changed); or an armed
// fault's code (fault name "hk5947").
[[nodiscard]] int hk5947(const double matrix[16], const tag_t* objects, int count, int mode, int layer, int trace,
                         tag_t* copies, tag_t* group, int* status);
// compute: the minimum distance between two objects, with the two points
// it was measured between: between meshed bodies (an object's own, or
// those in a component) as the clearance analysis measures them
// (host/clearance.h), otherwise between the points that define them (a
// body's mesh vertices, a face's boundary points, a point's position). Returns 0; 630001 when either object has no such point (nothing
// measured); or an armed fault's code (fault name
// "ZR_ask_minimum_distance").
[[nodiscard]] int ZR_ask_minimum_distance(tag_t a, tag_t b, double* distance, double pointA[3], double pointB[3]);
