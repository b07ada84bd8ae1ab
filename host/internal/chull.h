// The emulator's own side of host/chull.h: the hull computations that the
// host's rule classes build bodies with.
#pragma once

#include <vector>

#include "host/chull.h"

namespace host {

// The extreme vertices of `xyz` (x, y, z each) as CHULL_convex_hull finds
// them: indexes into the points, ascending. `merged` (may be null) is set
// when the tolerance dropped or merged a point.
std::vector<int> hullVertices(const std::vector<double>& xyz, double tolerance, bool* merged);

// The triangles of the convex hull of `xyz`: three point indexes each,
// counter-clockwise seen from outside. Empty when the points span no
// volume (fewer than four, or flat).
std::vector<int> hullTriangles(const std::vector<double>& xyz);

}  // namespace host
