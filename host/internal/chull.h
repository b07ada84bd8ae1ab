// The emulator's own side of host/chull.h: the hull computations that the
// host's rule classes build bodies with.
#pragma once

#include <cstddef>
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

// The vertices (x, y, z each) of the hull of `xyz` offset by `offset`:
// every face's plane moved out along its normal by the offset, the
// intersection of the moved half-spaces (through Qhull, as the hull of
// their polar dual about the hull's centre), so that every face of the
// result clears the hull by the offset, and every vertex by at least it.
// A negative offset moves the planes in; one that passes the hull's centre
// leaves that centre alone. Empty when the points span no volume (fewer
// than four, or flat).
std::vector<double> offsetHull(const std::vector<double>& xyz, double offset);

// How many Qhull runs the host has made so far, a count that only grows:
// a test compares it before and after a computation.
std::size_t qhullRuns();

}  // namespace host
