// The wheel positions a motion visits: the six driver graphs over the
// steering (X) and jounce (Y) ranges, and the five-link axle's parallel
// jounce and roll sequences. The order of the positions is the order the
// articulation steps through them and the rule stores them in.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/error.h"
#include "host/eyedata.h"
#include "host/intersect.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/plane.h"
#include "host/select.h"
#include "host/undo.h"
#include "tire_envelope/zr_evtwiz_motion.h"

namespace {

using Positions = std::vector<std::pair<double, double>>;

// n values from a to b: a + (b - a)/(n - 1)·i.
std::vector<double> spread(double a, double b, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(n > 1 ? a + (b - a) / (n - 1) * i : a);
  return out;
}

std::vector<double> sortedSpread(double a, double b, int n) {
  std::vector<double> out = spread(a, b, n);
  std::sort(out.begin(), out.end());
  return out;
}

double clampPercent(double p) {
  if (p < -1e-10) return 0.0;
  if (p > 100.0000000001) return 100.0;
  return p;
}

int countOf(int steps) { return steps > 0 ? steps + 1 : 2; }

// The result takes these positions; graph 6 keeps one Y value only.
void store(ZR_EVTWIZ_motion_results_s* result, const Positions& positions, bool singleY) {
  const int count = static_cast<int>(positions.size());
  if (count == 0) return;
  result->values1 = static_cast<double*>(SM_alloc(sizeof(double) * positions.size()));
  // A single Y value (graph 6) is kept in every entry, so that a reader
  // of `count` pairs never runs past the array.
  result->values2 = static_cast<double*>(SM_alloc(sizeof(double) * positions.size()));
  for (int i = 0; i < count; ++i) {
    result->values1[i] = positions[i].first;
    result->values2[i] = singleY ? positions[0].second : positions[i].second;
  }
  result->count = count;
}

// Full grid, jounce-major.
Positions grid(double su, double sl, int ns, double ju, double jl, int nj) {
  Positions out;
  const std::vector<double> steer = sortedSpread(sl, su, countOf(ns));
  for (double j : sortedSpread(jl, ju, countOf(nj)))
    for (double s : steer) out.emplace_back(s, j);
  return out;
}

// The taper of graphs 2 and 3 as (cross value, level) pairs: levels along
// [lo, hi] cut by levelSteps, each level carrying crossSteps + 1 values of
// the cross range, narrowing towards both level limits outside the share p.
Positions taper(double lo, double hi, int levelSteps, double crossLo, double crossHi, int crossSteps, double p) {
  const int nLevel = std::max(levelSteps, 1);
  const int nCross = std::max(crossSteps, 1);
  int g = nLevel, h = 0;
  if (std::fabs(p) > 1e-10) {
    g = static_cast<int>(std::ceil(nLevel * (100 - p) * 0.01));
    h = static_cast<int>(std::ceil(nLevel * p * 0.01));
  }
  if (g % 2 == 1) g += 1;
  const int m = g + h;
  const double half = g / 2;
  const double w = (hi - lo) * (100 - p) * 0.005;
  const double a = lo + w, c = hi - w;
  const double centre = (crossHi + crossLo) * 0.5;
  Positions out;
  out.emplace_back(centre, lo);
  for (int i = 1; i < m; ++i) {
    double r;
    if (i <= half)
      r = lo + i * w / half;
    else if (i <= half + h)
      r = a + (c - a) * (i - half) / h;
    else
      r = c + (i - half - h) * w / half;
    double from = crossLo, to = crossHi;
    if (r > c + 1e-10) {
      const double x = (crossHi - crossLo) * (hi - r) / (2 * w);
      from = centre - x;
      to = centre + x;
    } else if (r < a - 1e-10) {
      const double x = (crossHi - crossLo) * (r - lo) / (2 * w);
      from = centre - x;
      to = centre + x;
    }
    for (int k = 0; k <= nCross; ++k) out.emplace_back(from + (to - from) * k / nCross, r);
  }
  out.emplace_back(centre, hi);
  return out;
}

// Graph 4: the full steering range up to location A, narrowing above it
// to location B's share at the jounce upper limit.
Positions narrowing(double su, double sl, int ns, double ju, double jl, int nj, double locA, double locB) {
  const double range = ju - jl;
  double h;
  if (locA < -1e-10)
    h = -jl * 100 / range;
  else if (locA > 100.0000000001)
    h = 100;
  else
    h = (ju * locA * 0.01 - jl) * 100 / range;
  const double b = clampPercent(locB);
  double l = h >= 99.9999999999 ? ju : ju - range * (100 - h) * 0.01;
  if (l > ju + 1e-10) l = ju;
  const double t = b >= 99.9999999999 ? su : su - (su - sl) * (100 - b) * 0.005;
  if (std::fabs(l - ju) <= 1e-10 || std::fabs(std::min(t, su) - su) <= 1e-10) return grid(su, sl, ns, ju, jl, nj);
  const int njj = std::max(nj, 2), nss = std::max(ns, 2);
  const int k = static_cast<int>(std::ceil((100 - h) * njj * 0.01));
  const int u = static_cast<int>(std::ceil(njj * h * 0.01));
  Positions out;
  if (u >= 0) {
    const std::vector<double> steer = sortedSpread(sl, su, nss + 1);
    const std::vector<double> rows = u == 0 ? std::vector<double>{jl} : sortedSpread(jl, l, u + 1);
    for (double j : rows)
      for (double s : steer) out.emplace_back(s, j);
  }
  for (int q = 1; q <= k; ++q) {
    const double jounce = l + (ju - l) * q / k;
    const double kept = 100 - q * (100 - b) / k;
    const int e = static_cast<int>(std::ceil(nss * kept * 0.01));
    if (e <= 0) {
      out.emplace_back((su + sl) * 0.5, jounce);
      continue;
    }
    const double d = (100 - kept) * 0.005 * (su - sl);
    for (double s : spread(sl + d, su - d, e + 1)) out.emplace_back(s, jounce);
  }
  return out;
}

}  // namespace

void ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_motion_results_s* result) {
  if (result->count > 0 || result->values1 || result->values2) {
    SM_free(result->values1);
    SM_free(result->values2);
  }
  result->values1 = nullptr;
  result->values2 = nullptr;
  result->count = 0;
}

namespace {

void posCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// Graph 5: at each jounce level the sketch's curves are cut by the plane
// through the level normal to the sketch's Y axis; the level's steering
// range runs from the smallest to the largest sketch X of the cuts. A level
// no curve meets has no range and gives no position.
void sketchOutline(double su, double sl, int ns, double ju, double jl, int nj, tag_t sketch, Positions* out) {
  (void)su;
  (void)sl;
  int count = 0;
  tag_t* curves = nullptr;
  double origin[3], m[9];
  posCheck(ZR_EVT_ask_sketch_matrix_information(sketch, &count, &curves, origin, m));
  const std::vector<tag_t> sketchCurves(curves, curves + (curves ? count : 0));
  SM_free(curves);
  const int nSteer = countOf(ns);
  for (double y : spread(jl, ju, countOf(nj))) {
    const double through[3] = {origin[0] + y * m[3], origin[1] + y * m[4], origin[2] + y * m[5]};
    const double normal[3] = {m[3], m[4], m[5]};
    tag_t plane = NULL_TAG;
    posCheck(HK_MODL_create_plane(through, normal, &plane));
    bool any = false;
    double g = 0, f = 0;
    for (tag_t curve : sketchCurves) {
      int hits = 0;
      double* points = nullptr;
      posCheck(HK_MODL_intersect_curve_plane(curve, plane, 0.001, &hits, &points));
      for (int i = 0; i < hits; ++i) {
        const double* p = points + 3 * i;
        const double x = (p[0] - origin[0]) * m[0] + (p[1] - origin[1]) * m[1] + (p[2] - origin[2]) * m[2];
        if (!any) g = f = x;
        g = std::min(g, x);
        f = std::max(f, x);
        any = true;
      }
      SM_free(points);
    }
    posCheck(HK_OBJ_delete_object(plane));
    if (!any) continue;
    if (f - g > 1e-4) {
      for (double x : spread(g, f, nSteer)) out->emplace_back(x, y);
    } else {
      out->emplace_back(g, y);
    }
  }
}

}  // namespace

int ZR_EVTWIZ_generate_sketch_positions(double su, double sl, int ns, double ju, double jl, int nj, tag_t sketch,
                                        ZR_EVTWIZ_motion_results_s* result) {
  int mark = 0;
  if (int rc = UNDO_KZ_set_mark(1, "ZR_MOT_SAMPLE_PTS", &mark)) return rc;
  Positions positions;
  HK_DISP_set_display(HK_DISP_SUPPRESS_DISPLAY);
  try {
    sketchOutline(su, sl, ns, ju, jl, nj, sketch, &positions);
  } catch (const Corvane::Error::Exception& e) {
    e.report(ZR_EVTWIZ_MOTION_SOURCE, __LINE__);
  }
  HK_DISP_set_display(HK_DISP_UNSUPPRESS_DISPLAY);
  // The planes go with the mark, which leaves nothing of the cut behind.
  if (int rc = UNDO_KZ_undo_to_mark_no_status(mark, "ZR_MOT_SAMPLE_PTS"))
    Corvane::Error::Exception(rc).report(ZR_EVTWIZ_MOTION_SOURCE, __LINE__);
  if (int rc = UNDO_KZ_delete_to_mark(mark, "ZR_MOT_SAMPLE_PTS"))
    Corvane::Error::Exception(rc).report(ZR_EVTWIZ_MOTION_SOURCE, __LINE__);
  store(result, positions, false);
  return 0;
}

int ZR_EVTWIZ_generate_positions(int graph, double su, double sl, int ns, double ju, double jl, int nj,
                                 double percent, double locationA, double locationB, tag_t sketch,
                                 ZR_EVTWIZ_motion_results_s* result) {
  ZR_EVTWIZ_clear_positions(result);
  if (graph < 1 || graph > 6) return 0;
  result->lower1 = sl;
  result->upper1 = su;
  result->lower2 = jl;
  result->upper2 = ju;
  switch (graph) {
    case 1:
      store(result, grid(su, sl, ns, ju, jl, nj), false);
      return 0;
    case 2:
    case 3: {
      const double p = clampPercent(percent);
      if (std::fabs(p - 100) <= 1e-10) {
        store(result, grid(su, sl, ns, ju, jl, nj), false);
        return 0;
      }
      if (graph == 2) {
        store(result, taper(jl, ju, nj, sl, su, ns, p), false);
        return 0;
      }
      Positions swapped = taper(sl, su, ns, jl, ju, nj, p);
      for (auto& position : swapped) std::swap(position.first, position.second);
      store(result, swapped, false);
      return 0;
    }
    case 4:
      store(result, narrowing(su, sl, ns, ju, jl, nj, locationA, locationB), false);
      return 0;
    case 5:
      return ZR_EVTWIZ_generate_sketch_positions(su, sl, ns, ju, jl, nj, sketch, result);
    default: {
      const double y = jl + (ju - jl) * clampPercent(percent) * 0.01;
      Positions sweep;
      for (double s : sortedSpread(sl, su, countOf(ns))) sweep.emplace_back(s, y);
      store(result, sweep, true);
      return 0;
    }
  }
}

void ZR_EVTWIZ_generate_five_link_positions(int sequence, double first, double second, double constant, int count,
                                            ZR_EVTWIZ_motion_results_s* result) {
  ZR_EVTWIZ_clear_positions(result);
  if (!result->five_link) return;
  const int n = std::max(count, 2);
  Positions out;
  if (sequence == 0) {
    result->jounce = first;
    result->rebound = second;
    for (double v : spread(second, first, n)) out.emplace_back(v, v);
  } else if (sequence == 1 || sequence == 2) {
    for (double v : spread(first, second, n)) out.emplace_back(v, constant);
  }
  store(result, out, false);
}

int ZR_EVTWIZ_five_link_file_mode(int side, bool secondSweep, int* mode) {
  switch (side) {
    case 0:
      *mode = 0;
      return 0;
    case 1:
      *mode = secondSweep ? 2 : 1;
      return 0;
    case 2:
      *mode = secondSweep ? 4 : 3;
      return 0;
    default:
      return 1;
  }
}
