// Host curve checks: whether a set of curves or edges, or the outer edges of
// a set of faces, close into one loop or several, whether a body is closed
// (solid) or open (sheet), and whether a curve lies on a planar face.
#pragma once

#include "host/lists.h"
#include "host/model.h"

// compute: the loops that `count` curves form, their ends joined where
// they lie within `tolerance` of each other: `chains` the connected chains,
// `loops` those of them that close (every joint of the chain joins exactly
// two ends). One closed loop gives 1 and 1. Returns 0, 630010 for a tag
// that is no object, or an armed fault's code.
[[nodiscard]] int HK_ZR_CURVE_make_loop_curve_from_array(int count, const tag_t* curves, double tolerance, int* loops,
                                                         int* chains);

// compute: the outer edges of `count` faces (the segments of the faces'
// boundaries that no second face shares, within the distance tolerance)
// and whether they close into one loop. `option` is not read. Writes the
// number of outer edges. Returns 0 for one closed loop, 1 when the outer
// edges do not close into one loop (or there are no faces), 630010 for a
// tag that is no object, or an armed fault's code.
[[nodiscard]] int HK_ZR_get_loop_edges(int count, const tag_t* faces, int option, int* edges);

// Kinds of body (HK_MODL_ask_body_type).
enum { HK_MODL_SOLID_BODY = 5601, HK_MODL_SHEET_BODY = 5602 };
// compute: whether a body (type 70, subtype 0) is a solid or a sheet body:
// its faces (its children) close into a shell when every segment of their
// boundaries is shared by a second face (within the distance tolerance);
// such a body, and one without faces, is a solid body (5601), any other a
// sheet body (5602). Returns 0 with *type; 630001 for a tag that is no
// body, 630010 for a face that is no object, or an armed fault's code
// (fault name "HK_MODL_ask_body_type"); *type untouched on failure.
[[nodiscard]] int HK_MODL_ask_body_type(tag_t body, int* type);

// Chain status of a set of curves (HK_ZR_CURVE_ask_curve_chain_status).
enum {
  HK_ZR_CHAIN_CLOSED_LOOP = 0,   // the curves form one closed loop
  HK_ZR_CHAIN_OPEN = 1,          // some chain does not close (or there are no curves)
  HK_ZR_CHAIN_CLOSED_LOOPS = 2,  // the curves form several closed loops, each closed
};
// compute: the chain status of the list's curves, their ends joined where
// they lie within `tolerance` of each other (the loops of
// HK_ZR_CURVE_make_loop_curve_from_array): 0 one closed loop, 2 several
// loops that all close, 1 otherwise (an open chain among them, or no
// curves). Returns 0; 630001 for a null list, 630010 for a tag that is no
// object, or an armed fault's code, with the status 1.
[[nodiscard]] int HK_ZR_CURVE_ask_curve_chain_status(HK_list_p curves, double tolerance, int* status);

// compute: whether a curve lies on a planar face: every point of the
// curve's polyline (its vertices and points along each segment) lies within
// the distance tolerance of the face's plane and inside its boundary or
// within the tolerance of it. Returns 0 with `on` set; 630010 for a tag
// that is no object; 630001 when `face` is no face (type 70, subtype 2)
// with a boundary of at least three points; 630011 for a face that is not
// planar (a boundary point off the plane of the boundary by more than the
// tolerance, or no area), which this host cannot judge; or an armed
// fault's code. `on` is untouched on every failure.
[[nodiscard]] int HK_ZR_ipv_is_curve_on_face(tag_t curve, tag_t face, bool* on);

// compute: whether a tire profile curve begins on the YC axis of its sketch
// (the sketches of this host lie in the XY plane of absolute coordinates):
// 0 when the curve's first point has |x| ≤ 1e-6, 1 when it does not,
// 630001 for an unknown tag or an object without points, or an armed
// fault's code (fault name "ZR_EVT_check_curve_begin_Y_axis").
[[nodiscard]] int ZR_EVT_check_curve_begin_Y_axis(tag_t curve);
// compute: where a curve crosses the Y axis of its sketch: the points of its
// polyline's segments at x = 0 (this host's sketches lie in the absolute XY
// plane, their Y axis the absolute one), each three doubles, in host memory
// (SM_free), null when none. A segment lying on the axis gives its two ends.
// Returns 0; 630010 for a tag that is no object, or an armed fault's code
// (fault name "ZR_EVT_check_curve_intersect_Y_axis").
[[nodiscard]] int ZR_EVT_check_curve_intersect_Y_axis(tag_t curve, int* count, double** points);

// compute: whether a windshield's shade band can be worked on the
// windshield: the `count` windshield faces or bodies (their faces) are sewn
// into one piece, the `curveCount` shade band curves (none: the
// windshield's border stands for them) projected onto it, the windshield
// trimmed by them and the curves offset by `offset` on its surface. Returns
// 0 when all of it succeeds, else the step that failed: 1 the curves form
// several chains (loops), 2 the faces do not sew into one piece, 3 the
// curves do not project onto the windshield, 4 the projected curves do not
// trim it, 5 the offset fails. Computed on the faces' boundaries in their
// mean plane, with the distance tolerance: no windshield, or a tag that is
// no live object, cannot be sewn (2), nor faces that share no edges; a
// curve tag that is no live object, or a point of a curve's polyline whose
// projection falls off every face, cannot be projected (3); an open chain
// of curves must end on the windshield's border (4); the offset (5), never
// negative, moves the border, a closed chain or an open one (the larger side
// it cuts off is kept in view) by `offset` into the region in view at the
// middle of each edge, which must stay in that region and `offset` away
// from the edges that bound it. Curves of a single point, and windshields
// without faces with a boundary, give nothing to judge: then only the
// liveness and the offset's sign count. A session overrides the code with
// outputs["HK_ZR_WS_check_serigrafia_status"] (an integer; other codes are
// the host's error codes). An armed fault answers its code.
int HK_ZR_WS_check_serigrafia_status(int count, const tag_t* windshields, int curveCount, const tag_t* curves,
                                     double offset);
