// The "Clearance Tolerances Step": the clearance value of each checked
// component, kept by position as the components come and go.
#include <algorithm>
#include <vector>

#include "tire_envelope/zr_evtwiz_steps.h"

double ZR_EVTWIZ_default_clearance(bool inch) { return inch ? 1.0 : 20.0; }

std::vector<double> ZR_EVTWIZ_zone_values(bool stored, const std::vector<double>& values, int count,
                                          double builtIn) {
  std::vector<double> result(static_cast<std::size_t>(std::max(count, 0)), builtIn);
  if (stored)
    for (std::size_t i = 0; i < result.size() && i < values.size(); ++i) result[i] = values[i];
  return result;
}

double ZR_EVTWIZ_zone_smallest(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}
