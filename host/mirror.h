// Host mirror checks of the vehicle-design library: where a mirror's prime
// point lies on the mirror sheet, whether bezel curves close into one loop,
// the convex radius of a mirror sheet, and whether backlite faces sew into
// one piece.
#pragma once

#include "host/model.h"

// compute: where the prime point lies on the mirror sheet (a planar face,
// or a sheet body of planar faces): -1 off the sheet, 2 on its surface but
// not on its perimeter, 1 on its perimeter (within the distance tolerance).
// A body's point is judged against each of its faces, the inside of any
// face first; the edges the faces share count as perimeter here. A sheet
// this host cannot judge (no face, or not planar) answers 0, which callers
// take as accepted; a tag that is no object answers -1. A session overrides
// the answer with outputs["HK_ZR_MC_check_prime_location"] (an integer). An
// armed fault answers -1: the point is refused.
int HK_ZR_MC_check_prime_location(const double prime[3], tag_t sheet);

// compute: 1 when the `count` curves or edges close into one loop (their
// ends joined within the distance tolerance), 0 otherwise (an open chain,
// several loops, no curves, or a tag that is no object). A session
// overrides the answer with outputs["HK_ZR_MC_check_curves_edges_loop"]
// (true or false). An armed fault answers 0: the loop counts as open.
int HK_ZR_MC_check_curves_edges_loop(int count, const tag_t* curves);

// stand-in: the convex radius of the mirror sheet, written to `calculated`,
// and whether it agrees with `radius` (within the distance tolerance)
// written to `agree`. This host keeps no curvature of a sheet: by default
// the calculated radius is the given one, which agrees. A session gives
// the sheet's radius with outputs["HK_ZR_MC_check_convex_value"] (a number
// in the part's units). Returns 0; 630010 for a sheet that is no object, or
// an armed fault's code, with both outputs untouched.
[[nodiscard]] int HK_ZR_MC_check_convex_value(tag_t sheet, double radius, double* calculated, bool* agree);

// compute: whether the `count` faces sew into one piece: every face is
// joined to the others through boundary edges they share (segments of
// their boundary polylines that coincide within the distance tolerance).
// No faces, or a tag that is no object, answer false. Faces this host
// keeps no boundary for (fewer than three points) cannot be judged: the
// answer is then true, which callers take as one piece. A session
// overrides the answer with outputs["HK_ZR_MC_check_backlite"] (true or
// false). An armed fault answers false: the faces count as not sewn.
bool HK_ZR_MC_check_backlite(int count, const tag_t* faces);
