// The emulator's own side of host/chull.h: the hull computations that the
// host's rule classes build bodies with.
#pragma once

#include <cstddef>
#include <vector>

#include "host/chull.h"

namespace host {

// The extreme vertices of `xyz` (x, y, z each) as CHULL_convex_hull finds
// them: indexes into the points, ascending; every point within twice the
// tolerance of their hull (and the roundoff allowance CHULL_convex_hull
// states), none of them within the tolerance of the hull of the others.
// `merged` (may be null) is set when the tolerance dropped or merged a
// point.
std::vector<int> hullVertices(const std::vector<double>& xyz, double tolerance, bool* merged);

// The triangles of the convex hull of `xyz`: three point indexes each,
// counter-clockwise seen from outside. Empty when the points span no
// volume (fewer than four, or flat).
std::vector<int> hullTriangles(const std::vector<double>& xyz);

// The ball a positive offset grows a hull by: unit directions (x, y, z
// each, a geodesic sphere of 162), the scale that makes the polyhedron of
// the directions so scaled hold the unit sphere (its faces' planes lie at
// least 1 from the centre), and the slack of the directions an extreme
// point of a sum with it can take (twice the sine of half the widest
// angle between a direction and the normal of a face around it).
struct OffsetBall {
  std::vector<double> directions;
  double scale = 1;
  double slack = 0;
};
const OffsetBall& offsetBall();

// How far past the offset a grown hull may reach, as a fraction of the
// offset: the ball's scale less 1.
double offsetBound();

// The points (x, y, z each) whose hull is the hull of `xyz` offset by
// `offset`. A positive offset: every vertex of the hull moved by the offset
// times the ball's scale along each of the ball's directions in which it
// can be extreme (every direction where the points span no volume), so
// that the result holds every point within the offset of the hull and
// lies within offset x (1 + offsetBound()) of it; a plate grows on both
// sides and around its rim, a line and a point all round. A negative
// offset: every face's plane moved in along its normal, the intersection
// of the moved half-spaces (exact for a convex body), empty when they
// leave no room or the points span no volume. No offset: the points as
// they stand.
std::vector<double> offsetHull(const std::vector<double>& xyz, double offset);

// How many Qhull runs the host has made so far, a count that only grows:
// a test compares it before and after a computation.
std::size_t qhullRuns();

}  // namespace host
