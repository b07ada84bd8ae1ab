// The clearance tolerances step's values: one per checked component, kept
// by position when components are added or removed, the built-in value of
// the part's units for new ones.
#include <gtest/gtest.h>

#include <vector>

#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_zone_test {

struct ZoneCase {
  const char* name;
  bool stored;
  std::vector<double> values;
  int count;
  bool inch;
  std::vector<double> result;
  double smallest;
};

const ZoneCase kZoneCases[] = {
    {"first visit, three components, millimetres", false, {}, 3, false, {20, 20, 20}, 0},
    {"first visit, three components, inches", false, {}, 3, true, {1, 1, 1}, 0},
    {"first visit ignores what is stored", false, {5, 8}, 2, false, {20, 20}, 5},
    {"a fourth component added", true, {5, 8, 5}, 4, false, {5, 8, 5, 20}, 5},
    {"a component removed: cut by position", true, {5, 8, 3}, 2, false, {5, 8}, 3},
    {"applied but nothing stored", true, {}, 2, true, {1, 1}, 0},
    {"no components", true, {5, 8}, 0, false, {}, 5},
    {"negative values stay", true, {-2, 0}, 2, false, {-2, 0}, -2},
};

TEST(EvtwizZone, TheValuesFollowTheComponentsByPosition) {
  for (const ZoneCase& c : kZoneCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZR_EVTWIZ_zone_values(c.stored, c.values, c.count, ZR_EVTWIZ_default_clearance(c.inch)), c.result);
    EXPECT_DOUBLE_EQ(ZR_EVTWIZ_zone_smallest(c.values), c.smallest);
  }
}

}  // namespace evtwiz_zone_test
