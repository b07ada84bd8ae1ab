// Host curve checks: whether a set of curves or edges, or the outer edges of
// a set of faces, close into one loop.
#pragma once

#include "host/model.h"

// compute: the loops that `count` curves form, their ends joined where
// they lie within `tolerance` of each other: `chains` the connected chains,
// `loops` those of them that close (every joint of the chain joins exactly
// two ends). One closed loop gives 1 and 1. Returns 0, 630010 for a tag
// that is no object, or an armed fault's code.
int HK_ZR_CURVE_make_loop_curve_from_array(int count, const tag_t* curves, double tolerance, int* loops,
                                           int* chains);

// compute: the outer edges of `count` faces (the segments of the faces'
// boundaries that no second face shares, within the distance tolerance)
// and whether they close into one loop. `option` is not read. Writes the
// number of outer edges. Returns 0 for one closed loop, 1 when the outer
// edges do not close into one loop (or there are no faces), 630010 for a
// tag that is no object, or an armed fault's code.
int HK_ZR_get_loop_edges(int count, const tag_t* faces, int option, int* edges);
