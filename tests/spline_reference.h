// An independent cubic spline for tests of the host's spline through
// points: the natural cubic spline at chord-length parameters scaled to
// 0..1, its second derivatives solved as one dense system (Gauss with
// pivoting) rather than the host's tridiagonal sweep.
#pragma once

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace testutil {

using Points = std::vector<std::array<double, 3>>;

// The spline's point at parameter u, per coordinate.
inline std::array<double, 3> referenceSpline(const Points& p, double u) {
  const std::size_t n = p.size();
  std::vector<double> t(n, 0.0);
  for (std::size_t i = 1; i < n; ++i)
    t[i] = t[i - 1] + std::sqrt(std::pow(p[i][0] - p[i - 1][0], 2) + std::pow(p[i][1] - p[i - 1][1], 2) +
                                std::pow(p[i][2] - p[i - 1][2], 2));
  for (double& v : t) v /= t[n - 1];
  std::array<double, 3> out{};
  for (int c = 0; c < 3; ++c) {
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    a[0][0] = 1.0;
    a[n - 1][n - 1] = 1.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
      a[i][i - 1] = h0;
      a[i][i] = 2 * (h0 + h1);
      a[i][i + 1] = h1;
      a[i][n] = 6 * ((p[i + 1][c] - p[i][c]) / h1 - (p[i][c] - p[i - 1][c]) / h0);
    }
    for (std::size_t col = 0; col < n; ++col) {
      std::size_t pivot = col;
      for (std::size_t r = col; r < n; ++r)
        if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
      std::swap(a[col], a[pivot]);
      for (std::size_t r = 0; r < n; ++r) {
        if (r == col || a[r][col] == 0.0) continue;
        const double f = a[r][col] / a[col][col];
        for (std::size_t k = col; k <= n; ++k) a[r][k] -= f * a[col][k];
      }
    }
    std::vector<double> m(n);
    for (std::size_t i = 0; i < n; ++i) m[i] = a[i][n] / a[i][i];
    std::size_t k = 0;
    while (k + 2 < n && u > t[k + 1]) ++k;
    const double h = t[k + 1] - t[k];
    const double s0 = (t[k + 1] - u) / h, s1 = (u - t[k]) / h;
    out[c] = s0 * p[k][c] + s1 * p[k + 1][c] + ((s0 * s0 * s0 - s0) * m[k] + (s1 * s1 * s1 - s1) * m[k + 1]) * h * h / 6;
  }
  return out;
}

}  // namespace testutil
