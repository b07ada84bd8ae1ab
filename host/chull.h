// Host convex hull service: the extreme points of a point cloud, computed
// through Qhull (its reentrant library), and the modelling tolerances that
// scale the hull's tolerance.
#pragma once

// The geometry library's modelling tolerances, exported as data: the hull
// tolerance of a point-cloud reduction is their product (part units).
// pxsfac is a scale factor (1.0) and srfc1 the surface tolerance (0.01).
extern const double pxsfac;
extern const double srfc1;

// A convex hull call record. In: `merged` cleared, `mode` 2 (the host's;
// recorded only), the tolerance, `reserved` 0.0, the point count and the
// points (x, y, z each). Out: the hull's vertices in `n_points` and
// `points` (host memory that CHULL_free_hull releases).
struct CHULL_hull_s {
  bool merged = false;
  int mode = 2;
  double tolerance = 0.0;
  double reserved = 0.0;
  int n_points = 0;
  double* points = nullptr;
};

// compute: the extreme vertices of the input's points within the
// tolerance t: each output vertex is an input point (in the order of the
// input); every input point lies within 2t of the hull of the output
// vertices (within 2t + 2e, where e is 1e-12 of the cloud's size, its span
// and its distance from the origin: the roundoff within which points count
// as on a line or a plane), and no output vertex lies within t of the hull
// of the other output vertices. Qhull builds the hull once, making no
// vertex of a point within t above the plane of a facet built so far; the
// points it so left out that lie farther than t from the hull (past a
// sharp edge) become vertices, the farthest past each facet first, until
// none lies farther out; of the vertices, each within t of the hull of the
// others kept is then dropped, the nearest first (down to one vertex, on
// a cloud too thin for a solid), wherever every point left out (a vertex
// dropped among them) stays within 2t of the hull kept. Equal points count as one. Fewer than four points, and
// clouds that are flat, have defined answers: no point gives no vertex;
// points that all lie within t of the first give that point; collinear
// points (within t or e of the line through the first and the farthest
// from it) give the two extremes; points within t/2 (or e) of a plane are
// reduced in that plane, in about the time of a 2D hull: of the corners of
// their polygon there, a walk round it keeps from each corner kept the
// farthest whose chord leaves every corner between within r - t, r the
// distance in the plane that keeps a point 2t away across the plate's
// thickness h (r^2 + h^2 = 4t^2); then each corner kept within t of the
// chord of its neighbours kept is dropped, the nearest first, wherever the
// corners between stay within r of the new chord (two corners left within
// t of each other give the first). A negative tolerance
// counts as 0. `output->merged` is set when equal points were merged, or
// the tolerance left out a point that stands outside the hull or dropped a
// vertex. Returns 0; 660001 for a negative count or a null array with
// points; or an armed fault's code (fault name "CHULL_convex_hull"), the
// output then empty.
[[nodiscard]] int CHULL_convex_hull(const CHULL_hull_s* input, CHULL_hull_s* output);
// model: releases what CHULL_convex_hull gave a record: its points, and
// sets its count to 0. A null record or one holding none is fine.
void CHULL_free_hull(CHULL_hull_s* hull);
