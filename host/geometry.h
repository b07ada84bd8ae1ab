// Host geometry: vectors, 3x3 frames (rows are the X, Y and Z axes),
// mapping points between absolute coordinates and a frame, the plan-view
// turn, and polylines (the geometry the host reads from an entity). The
// host's modelling, vehicle and rule-class services compute with these;
// the MTX3_ calls below are the host's programming interface for matrices.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "host/model.h"

// ---------------------------------------------------------------------------
// 3x3 matrices, row by row (programming interface).

// compute: true when every element differs by no more than the tolerance.
bool MTX3_is_equal(const double a[9], const double b[9], double tolerance);
// compute: makes the rows an orthonormal, right-handed frame (Gram-Schmidt
// on the first two rows, the third their cross product). A matrix whose
// first two rows are parallel or zero becomes the identity.
void MTX3_ortho_normalize(double m[9]);
// compute: out = a x transpose(b). `out` may be a or b.
void MTX3_multiply_transpose(const double a[9], const double b[9], double out[9]);
