// The emulator's own side of host/curvecheck.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/curvecheck.h"

namespace host {

// compute: the loops and chains that `count` curves form, as
// HK_ZR_CURVE_make_loop_curve_from_array counts them, for the host's other
// checks (no fault point of its own). Returns 0 or 630010.
int curveLoops(int count, const tag_t* curves, double tolerance, int* loops, int* chains);

// Where a point lies with respect to a planar face.
enum FacePlace { kOffFace = -1, kOnFaceBoundary = 1, kInsideFace = 2 };
// compute: the place of `point` on the planar face `face` (type 70, subtype
// 2): off it (off its plane by more than the tolerance, or outside its
// boundary), within the tolerance of its boundary, or inside. Returns 0
// with `place` set; 630010 for a tag that is no object, 630001 for no face
// with a boundary of three points, 630011 for a face that is not planar.
int placeOnPlanarFace(tag_t face, const double point[3], double tolerance, int* place);

}  // namespace host
