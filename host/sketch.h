// Host sketches: a named set of curves in a plane of a part, with its
// placement; finding objects by name, reading a sketch's curves and
// placement, whether a curve lies in a sketch (and which) or in the XY
// plane, curves linked into another part, and the work coordinate system
// that a frame falls back on when no sketch gives one.
//
// A sketch is an object of type 134. Its origin is the object's `pos`, its
// orientation (three rows: X, Y and Z axis) the nine values of its `data`
// (none: the absolute axes), and the curves it holds its `children`. The
// sketches of this host lie in the XY plane of absolute coordinates.
#pragma once

#include "host/model.h"

enum { HK_SKETCH_TYPE = 134 };

// compute: the first object of `part` (tag order) of the host type named
// `name`, 0 when none. Returns 0; 630001 for a tag of no loaded part, or an
// armed fault's code (fault name "HK_OBJ_cycle_by_name_and_type"; *object 0).
[[nodiscard]] int HK_OBJ_cycle_by_name_and_type(tag_t part, const char* name, int type, tag_t* object);

// compute: the curves of a sketch, in host memory (SM_free; null when none).
// Returns 0; 630001 for an object that is no sketch, or an armed fault's
// code (fault name "HK_SKET_ask_geoms_of_sketch").
[[nodiscard]] int HK_SKET_ask_geoms_of_sketch(tag_t sketch, int* count, tag_t** geoms);

// compute: a sketch's origin and orientation (rows X, Y, Z). Returns 0;
// 630001 for an object that is no sketch, or an armed fault's code (fault
// name "HK_SKET_ask_sketch_info"; nothing written).
[[nodiscard]] int HK_SKET_ask_sketch_info(tag_t sketch, double origin[3], double matrix[9]);

// compute: whether a curve is one of the curves of a sketch of its part.
// Returns 0 with *inSketch; 630001 for a tag of no object, or an armed
// fault's code (fault name "ZR_EVT_is_curve_in_sketch"; *inSketch false).
[[nodiscard]] int ZR_EVT_is_curve_in_sketch(tag_t curve, bool* inSketch);

// compute: the sketch of its part that holds a curve, 0 when none (the
// first in tag order). Returns 0; 630001 for a tag of no object, or an armed
// fault's code (fault name "ZR_EVT_ask_curve_sketch"; *sketch 0).
[[nodiscard]] int ZR_EVT_ask_curve_sketch(tag_t curve, tag_t* sketch);

// compute: the work coordinate system, a frame the session holds (the
// absolute system unless a test or session reorients it): its origin and
// orientation (rows X, Y, Z). Returns 0, or an armed fault's code (fault
// name "HK_CSYS_ask_wcs"; nothing written).
[[nodiscard]] int HK_CSYS_ask_wcs(double origin[3], double matrix[9]);

// compute: whether a curve lies in the XY plane of absolute coordinates
// (the plane of this host's sketches): 0 when every point of its polyline
// has |z| <= 1e-6, 1 when one does not, 630001 for a tag of no object, or
// an armed fault's code (fault name "ZR_EVT_check_curve_in_XOY_plane").
[[nodiscard]] int ZR_EVT_check_curve_in_XOY_plane(tag_t curve);

// model: a curve of part `part` linked to `curve` (of any loaded part): a
// copy of its geometry, of its type, unnamed, made in `part` without a
// transformation. Returns 0 with *linked; 630001 for a tag of no object or
// no loaded part, 630007 for a curve whose geometry is not finite, or an
// armed fault's code (fault name
// "HK_QUILLO_create_linked_curve"; nothing made, *linked 0).
// Transcript: {"linked_curve": linked, "source": curve}.
[[nodiscard]] int HK_QUILLO_create_linked_curve(tag_t curve, tag_t part, tag_t* linked);
