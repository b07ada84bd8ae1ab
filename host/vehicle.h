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
// compute: a vector (a direction, or the difference of two points) from
// absolute coordinates into the coordinate system: turned by the matrix,
// not moved by the origin.
void ZR_map_vector_abs2csys(const double matrix[9], const double vector[3], double out[3]);
// compute: a point's coordinate along one axis of the coordinate system
// (of a vehicle system: length X, width Y, height Z): (point - origin)
// along the matrix's row of that axis.
double ZR_LOCAL_X(const double point[3], const double origin[3], const double matrix[9]);
double ZR_LOCAL_Y(const double point[3], const double origin[3], const double matrix[9]);
double ZR_LOCAL_Z(const double point[3], const double origin[3], const double matrix[9]);
// compute: whether the 3x3 matrix is the identity (within 1e-10).
bool ZR_csys_is_identity(const double matrix[9]);
// compute: whether an object lies on the left of the vehicle: its position
// (a face's or body's reference point) mapped into the vehicle coordinate
// system has a negative Y (Y runs to the vehicle's right). Returns 0,
// 630001 for a missing object (*onLeft then false), or an armed fault's
// code (fault name "HK_ZR_SI_is_data_on_left").
[[nodiscard]] int HK_ZR_SI_is_data_on_left(tag_t object, const double origin[3], const double matrix[9], bool* onLeft);

// compute: whether the part's vehicle coordinate system may still be set:
// true while the part has none (nothing of the part was placed in one yet).
bool ZR_csys_is_modifable(tag_t part);
// model: sets the part's vehicle coordinate system (made when it has none)
// to the origin and matrix (rows the axes); the type is recorded only.
// Returns 0; 630001 for a tag of no part, 630007 for an origin or matrix
// that is not finite, or an armed fault's code (fault name "ZR_update_csys"), nothing
// changed.
[[nodiscard]] int ZR_update_csys(tag_t part, int type, const double origin[3], const double matrix[9]);
// compute: whether two coordinate systems are the same: origins within
// 1e-4 and matrix elements within 1e-6.
bool ZR_csys_is_equal(const double origin1[3], const double matrix1[9], const double origin2[3],
                      const double matrix2[9]);
