// The emulator's own side of host/geometry.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/geometry.h"
#include "host/internal/model.h"

namespace host {
// The code of a call that makes or moves geometry for a coordinate that is
// not finite, given or computed (it returns it, or raises it where its
// interface raises): nothing is made or moved, since what the model held
// could not be saved and read back.
constexpr int kNotFiniteCoordinate = 630007;

namespace geom {

using Vec3 = std::array<double, 3>;

constexpr double kRadiansPerDegree = 0.01745329251994328;
constexpr double kMillimetresPerInch = 25.4;

// Vectors.
inline Vec3 vec(const double p[3]) { return {p[0], p[1], p[2]}; }
// Whether all three coordinates are finite numbers: a position or direction
// with an infinite or undefined coordinate is refused where it would enter
// the model (it could not be saved and read back).
inline bool finite(const double p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }
// The same for `count` numbers, and for a list of them.
inline bool finite(const double* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}
inline bool finite(const std::vector<double>& values) { return finite(values.data(), values.size()); }
// Whether every number an entity holds is finite: its position, its
// further geometry and its mesh.
inline bool finite(const Entity& e) { return finite(e.pos) && finite(e.data) && finite(e.meshVertices); }
inline void put(const Vec3& v, double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = v[k];
}
inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 scale(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norm(const Vec3& a);
// The angle between two vectors in radians (0 when either is zero); exact
// near 0 and pi.
double angleBetween(const Vec3& a, const Vec3& b);
// `point` turned by `degrees` about the axis through `axisPoint` along
// `axis` (right hand); false, with the point unchanged, for a zero axis.
bool rotateAboutAxis(const Vec3& point, const Vec3& axisPoint, const Vec3& axis, double degrees, Vec3* out);
// A unit vector across `direction`, taken against the axis least along it.
Vec3 normalAcross(const Vec3& direction);

// Frames: an origin and a matrix whose rows are the frame's axes.
// A point from absolute coordinates into the frame, and back.
void toFrame(const double origin[3], const double matrix[9], const double point[3], double out[3]);
void fromFrame(const double origin[3], const double matrix[9], const double point[3], double out[3]);
// Whether the matrix is the identity within the tolerance.
bool isIdentity(const double matrix[9], double tolerance = 1e-10);

// The plan-view turn: `point` turned by `degrees` about the vertical (Z)
// through `center`; z stays.
void turnPlanView(const double point[3], const double center[3], double degrees, double out[3]);

// Polylines.
using Polyline = std::vector<Vec3>;
inline bool finite(const Polyline& points) {
  for (const Vec3& p : points)
    if (!finite(p.data())) return false;
  return true;
}
// The polyline of an entity: a point or a plane its `pos`; a line from `pos` to
// data[0..2]; any other entity whose `data` holds 3n coordinates (a curve,
// a face's boundary) those n points; anything else its `pos`.
Polyline polylineOf(const Entity& e);
double length(const Polyline& points);
// The closest points of two segments p1-q1 and p2-q2 (either may be a single
// point).
void closestOfSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3* c1, Vec3* c2);
// The smallest distance between two polylines and the points that give it
// (a single point is one degenerate segment).
double minimumDistance(const Polyline& a, const Polyline& b, Vec3* onA, Vec3* onB);
// The point at a normalised arclength parameter (clamped to 0..1) and the
// unit direction there.
void pointAt(const Polyline& points, double parameter, Vec3* at, Vec3* direction);
// The normalised arclength parameter of the polyline's point closest to `p`
// and that point. False for fewer than two points or zero length.
bool closestParameter(const Polyline& points, const Vec3& p, double* parameter, Vec3* closest);

// Side view: a point of the vehicle's length-height plane.
struct SidePoint {
  double x, z;
};
// The angle at `at` between the directions to `a` and `b`, degrees;
// `degenerate` when either direction has no length.
double angleAt(SidePoint at, SidePoint a, SidePoint b, double degenerate);

}  // namespace geom
}  // namespace host
