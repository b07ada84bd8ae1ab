// The profile step of "Object Definition" (tire given as a 2D profile): the
// check that the profile crosses its sketch's YC axis at most once before
// the wizard moves on.
#include <vector>

#include "host/curvecheck.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_module.h"

int ZR_EVTWIZ_count_axis_crossings(int count, const tag_t* curves) {
  std::vector<double> all;
  for (int i = 0; i < count; ++i) {
    int n = 0;
    double* points = nullptr;
    if (int rc = ZR_EVT_check_curve_intersect_Y_axis(curves[i], &n, &points)) ERROR_raise(rc);
    all.insert(all.end(), points, points + 3 * n);
    SM_free(points);
  }
  const int total = static_cast<int>(all.size() / 3);
  int distinct = 0;
  for (int i = 0; i < total; ++i) {
    bool later = false;
    for (int j = i + 1; j < total && !later; ++j) {
      double d2 = 0.0;
      for (int k = 0; k < 3; ++k) d2 += (all[3 * i + k] - all[3 * j + k]) * (all[3 * i + k] - all[3 * j + k]);
      later = d2 < 1.0e-20;
    }
    if (!later) ++distinct;
  }
  return distinct;
}

bool ZR_EVTWIZ_check_profile_axis(int count, const tag_t* curves) {
  if (ZR_EVTWIZ_count_axis_crossings(count, curves) <= 1) return true;
  const char* lines[] = {"Profile intersects YC axis of sketch more than once."};
  mtErrorDialog("Profile Y Axis Intersections", lines, 1);
  return false;
}
