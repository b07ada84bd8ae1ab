// Host intersection of a body with a plane: the section curves of a
// (faceted) body's faces cut by a plane object.
#pragma once

#include "host/model.h"

// One result of an intersection: its kind (2 a curve) and the object made.
struct HK_MODL_intersect_result_s {
  int kind;
  tag_t curve;
};

// model: intersects a solid or sheet body with a plane object: every face's
// boundary is cut by the plane, the cut segments are joined end to end
// (within 1e-6) into chains, and each chain becomes a curve of the work part
// (type 46, its points in `data`), one result of kind 2 each, in the order
// the chains begin along the body's faces. `tolerance` is recorded only. A
// plane that misses the body gives no result. Results in host memory
// (SM_free), null when none. Returns 0; 630001 when `body` is no body or
// `plane` no plane object, 630007 for a cut that is not finite, or an armed
// fault's code (fault name "HK_MODL_intersect_objects"), nothing made.
// Transcript: {"intersect": n} with the number of curves made.
[[nodiscard]] int HK_MODL_intersect_objects(tag_t body, tag_t plane, double tolerance, int* count,
                                            HK_MODL_intersect_result_s** results);

// compute: where a curve meets a plane object: the points where the
// curve's polyline (host/internal/geometry.h) crosses the plane within
// `tolerance`; a stretch of the polyline lying in the plane gives both of its
// ends. Points (x, y, z each) in host memory (SM_free), null when the curve
// misses the plane. Returns 0; 630001 when `plane` is no plane object or
// `curve` no object, or an armed fault's code (fault name
// "HK_MODL_intersect_curve_plane").
[[nodiscard]] int HK_MODL_intersect_curve_plane(tag_t curve, tag_t plane, double tolerance, int* count,
                                                double** points);
