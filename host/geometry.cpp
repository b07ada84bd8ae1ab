// The host's geometry: vector, frame and polyline computations shared by the
// modelling, vehicle and rule-class services, and the MTX3_ matrix calls.
#include "host/internal/geometry.h"
#include "host/internal/plane.h"

#include <algorithm>
#include <cmath>

void MTX3_ortho_normalize(double m[9]) {
  using namespace host::geom;
  Vec3 x = {m[0], m[1], m[2]}, y = {m[3], m[4], m[5]};
  const double nx = norm(x);
  if (nx > 1e-12)
    for (double& c : x) c /= nx;
  // This is the Gram-Schmidt step, removing from y its part along the unit x. For rows x=(2,0,0)
  // and y=(1,1,0), x becomes (1,0,0), y becomes (0,1,0) and z becomes (0,0,1).
  y = sub(y, scale(x, dot(x, y)));
  const double ny = norm(y);
  // A near-zero first row, or a second row parallel to it, resets the whole matrix to the
  // identity. i % 4 == 0 picks indices 0, 4 and 8, the diagonal.
  if (nx <= 1e-12 || ny <= 1e-12) {
    for (int i = 0; i < 9; ++i) m[i] = i % 4 == 0 ? 1.0 : 0.0;
    return;
  }
  for (double& c : y) c /= ny;
  // The third row is rebuilt as x cross y, so the frame is right-handed and the original third row
  // is discarded.
  const Vec3 z = cross(x, y);
  put(x, m);
  put(y, m + 3);
  put(z, m + 6);
}

bool MTX3_is_equal(const double a[9], const double b[9], double tolerance) {
  for (int i = 0; i < 9; ++i)
    if (std::fabs(a[i] - b[i]) > tolerance) return false;
  return true;
}

void MTX3_multiply_transpose(const double a[9], const double b[9], double out[9]) {
  double r[9];
  // r[3i+j] is row i of a dotted with row j of b, which is a times transpose(b). The result is
  // collected in r first, so out may alias a or b. A rotation multiplied with itself gives the
  // identity.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[3 * i + j] = a[3 * i] * b[3 * j] + a[3 * i + 1] * b[3 * j + 1] + a[3 * i + 2] * b[3 * j + 2];
  for (int i = 0; i < 9; ++i) out[i] = r[i];
}

namespace host {
namespace geom {
namespace {

double clamp01(double t) { return t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t; }

// The segments of a polyline: a single point is one degenerate segment.
std::vector<std::pair<Vec3, Vec3>> segments(const Polyline& points) {
  std::vector<std::pair<Vec3, Vec3>> segs;
  // One point yields one zero-length segment, and an empty polyline yields no segments.
  if (points.size() == 1) segs.push_back({points[0], points[0]});
  for (std::size_t i = 1; i < points.size(); ++i) segs.push_back({points[i - 1], points[i]});
  return segs;
}

}  // namespace

double norm(const Vec3& a) { return std::sqrt(dot(a, a)); }

double angleBetween(const Vec3& a, const Vec3& b) {
  if (norm(a) <= 0.0 || norm(b) <= 0.0) return 0.0;
  // atan2 of |a x b| and a.b gives the angle in radians from 0 to pi. A zero vector gives 0.
  return std::atan2(norm(cross(a, b)), dot(a, b));
}

bool rotateAboutAxis(const Vec3& point, const Vec3& axisPoint, const Vec3& axis, double degrees, Vec3* out) {
  const double n = norm(axis);
  if (n <= 0.0) {
    *out = point;
    return false;
  }
  // A zero axis returns false with the point unchanged. Example: point (1,0,0), axis (0,0,2)
  // through the origin and 90 degrees give k=(0,0,1), c=0, s=1, and the result (0,1,0).
  const Vec3 k = scale(axis, 1.0 / n);
  // Rodrigues' rotation of point - axisPoint about k.
  const Vec3 v = sub(point, axisPoint);
  const double c = std::cos(degrees * kRadiansPerDegree), s = std::sin(degrees * kRadiansPerDegree);
  *out = add(axisPoint, add(add(scale(v, c), scale(cross(k, v), s)), scale(k, dot(k, v) * (1.0 - c))));
  return true;
}

Vec3 normalAcross(const Vec3& direction) {
  // Z is crossed unless the direction lies mostly along Z (|z| at least 0.9), in which case X is
  // used, so the cross product stays well away from zero. Direction (1,0,0) gives (0,1,0).
  const Vec3 axis = std::fabs(direction[2]) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Vec3 n = cross(axis, direction);
  return scale(n, 1.0 / norm(n));
}

void toFrame(const double origin[3], const double matrix[9], const double point[3], double out[3]) {
  const Vec3 d = sub(vec(point), vec(origin));
  double r[3];
  // Each output coordinate is a row of the matrix dotted with point minus origin. r is a temporary
  // so that out may alias point. Origin (1,0,0), the identity matrix and point (3,0,0) give
  // (2,0,0).
  for (int i = 0; i < 3; ++i) r[i] = dot(vec(matrix + 3 * i), d);
  for (int i = 0; i < 3; ++i) out[i] = r[i];
}

void fromFrame(const double origin[3], const double matrix[9], const double point[3], double out[3]) {
  double r[3];
  // This is the inverse of toFrame for orthonormal rows: the origin plus each row scaled by its
  // coordinate, so it uses the transpose.
  for (int j = 0; j < 3; ++j)
    r[j] = origin[j] + matrix[j] * point[0] + matrix[3 + j] * point[1] + matrix[6 + j] * point[2];
  for (int j = 0; j < 3; ++j) out[j] = r[j];
}

bool isIdentity(const double matrix[9], double tolerance) {
  for (int i = 0; i < 9; ++i)
    if (std::fabs(matrix[i] - (i % 4 == 0 ? 1.0 : 0.0)) > tolerance) return false;
  return true;
}

void turnPlanView(const double point[3], const double center[3], double degrees, double out[3]) {
  // Only x and y turn about the centre, counterclockwise for positive degrees, and z is kept.
  // Point (1,0,5) about the origin by 90 degrees gives about (0,1,5).
  const double c = std::cos(degrees * kRadiansPerDegree), s = std::sin(degrees * kRadiansPerDegree);
  const double dx = point[0] - center[0], dy = point[1] - center[1], z = point[2];
  out[0] = center[0] + c * dx - s * dy;
  out[1] = center[1] + s * dx + c * dy;
  out[2] = z;
}

Polyline polylineOf(const Entity& e) {
  Polyline points;
  // Cases are tried in order. A plane gives its position. A line with at least three data values
  // gives its position and an end point. Any other non-point whose data is a non-empty multiple of
  // three gives those triples. Anything else gives its position.
  if (isPlane(e)) {
    points.push_back({e.pos[0], e.pos[1], e.pos[2]});
  } else if (e.type == kTypeLine && e.data.size() >= 3) {
    points.push_back({e.pos[0], e.pos[1], e.pos[2]});
    points.push_back({e.data[0], e.data[1], e.data[2]});
  } else if (e.type != kTypePoint && !e.data.empty() && e.data.size() % 3 == 0) {
    for (std::size_t i = 0; i < e.data.size(); i += 3) points.push_back({e.data[i], e.data[i + 1], e.data[i + 2]});
  } else {
    points.push_back({e.pos[0], e.pos[1], e.pos[2]});
  }
  return points;
}

double length(const Polyline& points) {
  double total = 0.0;
  // Fewer than two points give a length of 0.
  for (std::size_t i = 1; i < points.size(); ++i) total += norm(sub(points[i], points[i - 1]));
  return total;
}

void closestOfSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3* c1, Vec3* c2) {
  // s and t are positions along each segment, from 0 to 1. When both segments have zero length,
  // both closest points are the start points.
  const Vec3 d1 = sub(q1, p1), d2 = sub(q2, p2), r = sub(p1, p2);
  const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  double s = 0.0, t = 0.0;
  // The threshold 1e-300 treats a squared length at or below it as a zero-length segment.
  if (a <= 1e-300 && e <= 1e-300) {
    s = t = 0.0;
  } else if (a <= 1e-300) {
    t = clamp01(f / e);
  } else {
    const double c = dot(d1, r);
    if (e <= 1e-300) {
      s = clamp01(-c / a);
    } else {
      // A zero denominator means parallel segments, where s starts at 0. Example: (0,0,0)-(2,0,0)
      // against (1,1,0)-(1,3,0) gives s=0.5 and t=-0.5, which clamps to t=0. s is recomputed as
      // 0.5, giving the points (1,0,0) and (1,1,0).
      const double b = dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-300 ? clamp01((b * f - c * e) / denom) : 0.0;
      // When t falls outside the segment, it is clamped to that end and s is recomputed against
      // the clamped end point.
      t = (b * s + f) / e;
      if (t < 0.0) {
        t = 0.0;
        s = clamp01(-c / a);
      } else if (t > 1.0) {
        t = 1.0;
        s = clamp01((b - c) / a);
      }
    }
  }
  *c1 = add(p1, scale(d1, s));
  *c2 = add(p2, scale(d2, t));
}

double minimumDistance(const Polyline& a, const Polyline& b, Vec3* onA, Vec3* onB) {
  double best = -1.0;
  // Every pair of segments is compared. When either polyline is empty the result is -1 and the
  // outputs are untouched. On a tie, the first pair found is kept.
  for (const auto& sa : segments(a))
    for (const auto& sb : segments(b)) {
      Vec3 c1, c2;
      closestOfSegments(sa.first, sa.second, sb.first, sb.second, &c1, &c2);
      const double d = norm(sub(c1, c2));
      if (best < 0.0 || d < best) {
        best = d;
        *onA = c1;
        *onB = c2;
      }
    }
  return best;
}

void pointAt(const Polyline& points, double parameter, Vec3* at, Vec3* direction) {
  const double total = length(points);
  // The parameter is clamped to [0,1] as a fraction of total length. For (0,0,0),(1,0,0),(1,1,0)
  // and parameter 0.75, remaining is 1.5: the first segment leaves 0.5, and the second gives
  // (1,0.5,0) with direction (0,1,0).
  double remaining = clamp01(parameter) * total;
  *direction = {1.0, 0.0, 0.0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 d = sub(points[i], points[i - 1]);
    const double n = norm(d);
    if (n <= 0.0) continue;
    *direction = scale(d, 1.0 / n);
    // Zero-length segments are skipped. On the last segment std::min keeps the point on it. If the
    // loop ends without a point, the result is the first point and direction stays +X.
    if (remaining <= n || i + 1 == points.size()) {
      *at = add(points[i - 1], scale(*direction, std::min(remaining, n)));
      return;
    }
    remaining -= n;
  }
  *at = points.empty() ? Vec3{0, 0, 0} : points.front();
}

bool closestParameter(const Polyline& points, const Vec3& p, double* parameter, Vec3* closest) {
  const double total = length(points);
  if (points.size() < 2 || total <= 0.0) return false;
  double best = -1.0, along = 0.0, bestAlong = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 d = sub(points[i], points[i - 1]);
    const double n2 = dot(d, d), n = std::sqrt(n2);
    // p is projected onto each segment and clamped. For the polyline above and p=(2,0.5,0), the
    // second segment wins at distance 1 with arc length 1.5, so the parameter is 0.75.
    const double t = n2 > 0.0 ? clamp01(dot(sub(p, points[i - 1]), d) / n2) : 0.0;
    const Vec3 c = add(points[i - 1], scale(d, t));
    const double dist = norm(sub(p, c));
    if (best < 0.0 || dist < best) {
      best = dist;
      bestAlong = along + t * n;
      *closest = c;
    }
    along += n;
  }
  *parameter = bestAlong / total;
  // Fewer than two points or a zero total length returns false earlier with both outputs
  // untouched. On a tie, the earliest segment is kept.
  return true;
}

double angleAt(SidePoint at, SidePoint a, SidePoint b, double degenerate) {
  const double ax = a.x - at.x, az = a.z - at.z, bx = b.x - at.x, bz = b.z - at.z;
  const double na = std::hypot(ax, az), nb = std::hypot(bx, bz);
  if (na <= 0.0 || nb <= 0.0) return degenerate;
  // The angle is taken in the x-z plane, in degrees from 0 to 180. The cosine is clamped to [-1,1]
  // against rounding. A zero-length arm returns the caller's degenerate value.
  const double c = std::fmax(-1.0, std::fmin(1.0, (ax * bx + az * bz) / (na * nb)));
  return std::acos(c) / kRadiansPerDegree;
}

}  // namespace geom
}  // namespace host
