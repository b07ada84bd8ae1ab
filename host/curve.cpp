// Host curve services: the natural cubic spline through points (its
// parameters by chord length, its second derivatives by the tridiagonal
// system of the interior points) and the parameter range and point of a
// curve, a spline's from its spline and any other curve's from its polyline.
#include "host/curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace {

constexpr int kBadCurve = 630001;

using CurvePoint = host::geom::Vec3;

// The chord-length parameters of the points, scaled to 0..1; empty when two
// consecutive points coincide.
std::vector<double> chordParameters(const std::vector<CurvePoint>& points) {
  std::vector<double> t(points.size(), 0.0);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double chord = host::geom::norm(host::geom::sub(points[i], points[i - 1]));
    // Accepts only t[i] > t[i-1]; a zero or NaN chord gives the empty vector. For example,
    // (0,0,0), (3,4,0), (3,4,5) have chords 5 and 5, so t runs 0, 5, 10 and scales to 0, 0.5, 1.
    if (!(chord > 0.0)) return {};
    t[i] = t[i - 1] + chord;
  }
  for (double& v : t) v /= t.back();
  // Sets the last parameter to exactly 1, whatever rounding the division left.
  t.back() = 1.0;
  return t;
}

// The defining points of a spline object.
std::vector<CurvePoint> definingPoints(const host::Entity& e) {
  std::vector<CurvePoint> points;
  // Reads `data` as consecutive x, y, z triples in the order the spline was created; one or two
  // trailing values are ignored.
  for (std::size_t i = 0; i + 2 < e.data.size(); i += 3) points.push_back({e.data[i], e.data[i + 1], e.data[i + 2]});
  return points;
}

// The natural cubic spline's point at t through the points at parameters
// `t`: second derivatives 0 at both ends, those of the interior points from
// the tridiagonal system (Thomas algorithm), per coordinate.
CurvePoint splinePoint(const std::vector<CurvePoint>& points, const std::vector<double>& t, double at) {
  const std::size_t n = points.size();
  // Parameters outside the range are clamped to the first or last point.
  at = std::min(std::max(at, t.front()), t.back());
  std::size_t k = 0;
  while (k + 2 < n && at > t[k + 1]) ++k;
  const double h = t[k + 1] - t[k];
  // These are linear weights that sum to 1: at t[k], a is 1 and b is 0.
  const double a = (t[k + 1] - at) / h, b = (at - t[k]) / h;
  CurvePoint result{0, 0, 0};
  for (int c = 0; c < 3; ++c) {
    // `m` holds the second derivatives. Its first and last entries stay 0, which makes the spline
    // natural; with two points it stays all 0 and the result is the straight segment.
    std::vector<double> m(n, 0.0);
    if (n > 2) {
      // Rows i = 1..n-2: h[i-1] m[i-1] + 2 (h[i-1] + h[i]) m[i] + h[i] m[i+1] = r[i].
      std::vector<double> diag(n, 0.0), upper(n, 0.0), rhs(n, 0.0);
      // This is forward elimination. Row i's lower coefficient h0 equals upper[i-1], so
      // subtracting w times the already reduced row i-1 removes the m[i-1] term.
      for (std::size_t i = 1; i + 1 < n; ++i) {
        const double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
        diag[i] = 2.0 * (h0 + h1);
        upper[i] = h1;
        rhs[i] = 6.0 * ((points[i + 1][c] - points[i][c]) / h1 - (points[i][c] - points[i - 1][c]) / h0);
        if (i > 1) {
          const double w = h0 / diag[i - 1];
          diag[i] -= w * upper[i - 1];
          rhs[i] -= w * rhs[i - 1];
        }
      }
      // This is back substitution from row n-2 down to row 1. The system is solved again for each
      // coordinate and each evaluation.
      for (std::size_t i = n - 2; i >= 1; --i) {
        // The last interior row has no m[n-1] term, because that end value is 0.
        m[i] = (rhs[i] - (i + 2 < n ? upper[i] * m[i + 1] : 0.0)) / diag[i];
        if (i == 1) break;
      }
    }
    // The point is the chord's linear interpolation plus the cubic correction from the second
    // derivatives at both ends of interval k.
    result[c] = a * points[k][c] + b * points[k + 1][c] +
                ((a * a * a - a) * m[k] + (b * b * b - b) * m[k + 1]) * h * h / 6.0;
  }
  return result;
}

}  // namespace

int HK_CURVE_create_spline_thru_pts(int degree, int periodicity, int num_points,
                                    const HK_CURVE_pt_slope_crvatr_s* point_data, const double* parameters,
                                    int save_def_data, tag_t* spline) {
  *spline = NULL_TAG;
  // The armed fault is checked before any input, so it wins over bad arguments, with the tag
  // already 0.
  if (int rc = host::fault("HK_CURVE_create_spline_thru_pts", true)) return rc;
  // Only the degree-3, open spline with parameters chosen by the host is made.
  if (degree != 3 || periodicity != 0 || parameters || num_points < 2 || !point_data) return kBadCurve;
  std::vector<CurvePoint> points;
  for (int i = 0; i < num_points; ++i) {
    const HK_CURVE_pt_slope_crvatr_s& p = point_data[i];
    if (p.slope_type != 0 || p.crvatr_type != 0) return kBadCurve;
    if (!host::geom::finite(p.point)) return host::kNotFiniteCoordinate;
    points.push_back({p.point[0], p.point[1], p.point[2]});
  }
  // Coincident consecutive points are rejected here, so a spline that was created always has chord
  // parameters when evaluated.
  if (chordParameters(points).empty()) return kBadCurve;
  host::Entity e;
  e.type = ZR_TYPE_SPLINE;
  // `pos` holds the first point, and `data` holds every point in order for definingPoints to read
  // back.
  for (int k = 0; k < 3; ++k) e.pos[k] = points[0][k];
  for (const CurvePoint& p : points) e.data.insert(e.data.end(), p.begin(), p.end());
  *spline = host::addObject(host::session().model.workPart, e);
  host::record({{"create_spline", num_points}, {"save_def_data", save_def_data}, {"tag", *spline}});
  return 0;
}

int HK_CURVE_ask_parameterization(tag_t curve, double range[2], int* periodicity) {
  // The outputs are cleared before the fault check, so every failure leaves range 0..0 and
  // periodicity 0.
  range[0] = range[1] = 0.0;
  *periodicity = 0;
  if (int rc = host::fault("HK_CURVE_ask_parameterization", true)) return rc;
  const host::Entity* e = host::viewObject(curve);
  // Any object whose polyline has two points or more counts as a curve; its range is always 0 to
  // 1.
  if (!e || host::geom::polylineOf(*e).size() < 2) return kBadCurve;
  range[1] = 1.0;
  return 0;
}

int HK_CURVE_evaluate_curve(tag_t curve, double parameter, double point[3]) {
  if (int rc = host::fault("HK_CURVE_evaluate_curve", true)) return rc;
  const host::Entity* e = host::viewObject(curve);
  if (!e) return kBadCurve;
  CurvePoint at{0, 0, 0};
  // A spline is evaluated from its own defining points; any other object is evaluated by
  // normalised arclength along its polyline.
  if (e->type == ZR_TYPE_SPLINE) {
    const std::vector<CurvePoint> points = definingPoints(*e);
    const std::vector<double> t = chordParameters(points);
    if (t.empty()) return kBadCurve;
    at = splinePoint(points, t, parameter);
  } else {
    const host::geom::Polyline line = host::geom::polylineOf(*e);
    if (line.size() < 2) return kBadCurve;
    CurvePoint direction;
    host::geom::pointAt(line, parameter, &at, &direction);
  }
  // The point is written only on success.
  for (int k = 0; k < 3; ++k) point[k] = at[k];
  return 0;
}

int HK_CURVE_ask_spline_thru_pts(tag_t spline, int* degree, int* periodicity, int* num_points,
                                 HK_CURVE_pt_slope_crvatr_s** point_data, double** parameters) {
  *degree = *periodicity = *num_points = 0;
  *point_data = nullptr;
  *parameters = nullptr;
  if (int rc = host::fault("HK_CURVE_ask_spline_thru_pts", true)) return rc;
  const host::Entity* e = host::viewObject(spline);
  if (!e || e->type != ZR_TYPE_SPLINE) return kBadCurve;
  const std::vector<CurvePoint> points = definingPoints(*e);
  const std::vector<double> t = chordParameters(points);
  if (t.empty()) return kBadCurve;
  const std::size_t n = points.size();
  *point_data = static_cast<HK_CURVE_pt_slope_crvatr_s*>(SM_alloc(n * sizeof(HK_CURVE_pt_slope_crvatr_s)));
  *parameters = static_cast<double*>(SM_alloc(n * sizeof(double)));
  for (std::size_t i = 0; i < n; ++i) {
    HK_CURVE_pt_slope_crvatr_s& p = (*point_data)[i];
    // Value-initialisation leaves the slope and curvature types at 0.
    p = HK_CURVE_pt_slope_crvatr_s{};
    for (int k = 0; k < 3; ++k) p.point[k] = points[i][k];
    (*parameters)[i] = t[i];
  }
  *degree = 3;
  *num_points = static_cast<int>(n);
  return 0;
}

int HK_CURVE_create_line(const HK_CURVE_line_s* line, tag_t* tag) {
  *tag = NULL_TAG;
  if (int rc = host::fault("HK_CURVE_create_line", true)) return rc;
  host::Part* part = host::findPart(host::session().model.workPart);
  // A missing work part is reported before the coordinates are checked.
  if (!part) return 630002;
  if (!host::geom::finite(line->start_point) || !host::geom::finite(line->end_point)) return host::kNotFiniteCoordinate;
  host::Entity e;
  e.type = host::kTypeLine;
  for (int k = 0; k < 3; ++k) e.pos[k] = line->start_point[k];
  // The start point goes in `pos` and the end point in `data`.
  e.data = {line->end_point[0], line->end_point[1], line->end_point[2]};
  e.layer = part->workLayer;
  *tag = host::addObject(part->tag, e);
  return 0;
}
