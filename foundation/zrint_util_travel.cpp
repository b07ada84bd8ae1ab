// The seat-track-travel band lookup. Thresholds are written in millimetres
// and converted to the work part's units on every call; nothing is cached,
// so a change of work part or units is always honoured.
#include "foundation/zrint_util_travel.h"

#include <cmath>
#include <cstring>

#include "host/memory.h"
#include "host/part.h"

namespace {

// Two thresholds, or a value and a threshold, count as equal within this distance in part units.
const double kTolerance = 1e-10;
// The fine thresholds, descending, in millimetres; ZR_UTIL_ask_travel_class_fine numbers their
// bands 0 to 4 and puts anything below the last in 5.
const double kFineMm[] = {158.0, 146.0, 133.0, 121.0, 108.0};
const int kFineCount = 5;

double toPartUnits(double mm) {
  // Zero is zero in any units, so the work part is not asked about it.
  if (mm == 0.0) return 0.0;
  return zr_convert_unit(mm, ZR_UNIT_MM, PART_ask_units(CONTEXT_ask_work_part()));
}

// The caller owns the SM_alloc block in *table and releases it with SM_free.
void newTable(const double* mm, int n, int* count, double** table) {
  double* t = static_cast<double*>(SM_alloc(sizeof(double) * n));
  for (int i = 0; i < n; ++i) t[i] = toPartUnits(mm[i]);
  *count = n;
  *table = t;
}

}  // namespace

void ZR_UTIL_build_travel_table(int k, int vehicleClass, int percentile, int* count, double** table) {
  static const double r1985A[] = {165.0, 152.0, 140.0, 127.0, 114.0, 102.0, 0.0};
  static const double r1997A[] = {133.0, 100.0, 0.0};
  static const double r2002B[] = {133.0, 100.0};
  // Class A 2002: 1 mm parts an adjustable seat from a fixed one (travel 0).
  static const double r2002AInclusive[] = {1.0, 0.0};
  static const double r2002A[] = {133.0, 1.0, 0.0};
  bool classB = vehicleClass != 0;
  // k 2 picks the 1985 array, k 1 the 1997 array, and any other k the 2002 arrays. Class B uses
  // the same 1985 and 1997 arrays with a count one shorter, which drops the trailing 0.0.
  if (k == 2) newTable(r1985A, classB ? 6 : 7, count, table);
  else if (k == 1) newTable(r1997A, classB ? 2 : 3, count, table);
  else if (classB) newTable(r2002B, 2, count, table);
  else if (percentile == 2) newTable(r2002AInclusive, 2, count, table);
  else newTable(r2002A, 3, count, table);
}

void ZR_UTIL_build_merged_travel_table(int k, int vehicleClass, int percentile, int* count, double** table) {
  ZR_UTIL_build_travel_table(k, vehicleClass, percentile, count, table);
  // Each fine value goes in by sorted insertion, and a value already present is skipped. For 2002
  // class A with percentile code other than 2, {133, 1, 0} becomes {158, 146, 133, 121, 108, 1,
  // 0}.
  for (int i = 0; i < kFineCount; ++i) ZR_UTIL_insert_travel_threshold(toPartUnits(kFineMm[i]), count, table);
}

void ZR_UTIL_insert_travel_threshold(double value, int* count, double** table) {
  int n = *count;
  double* t = *table;
  // An entry within kTolerance already stands for this value, so the table is left unchanged.
  for (int i = 0; i < n; ++i)
    if (std::fabs(t[i] - value) <= kTolerance) return;
  int at = n;
  // An empty table, or a value above the first entry, takes slot 0.
  if (n == 0 || value > t[0] + kTolerance) {
    at = 0;
  } else if (value < t[n - 1] - kTolerance) {
    at = n;
  } else {
    // Otherwise the value lies strictly between entries j and j + 1 and goes in after entry j.
    for (int j = 0; j + 1 < n; ++j)
      if (t[j] > value + kTolerance && t[j + 1] < value - kTolerance) {
        at = j + 1;
        break;
      }
  }
  // The old block is freed, so a caller must not keep the previous table pointer.
  double* grown = static_cast<double*>(SM_alloc(sizeof(double) * (n + 1)));
  if (at > 0) std::memcpy(grown, t, sizeof(double) * at);
  grown[at] = value;
  if (n > at) std::memcpy(grown + at + 1, t + at, sizeof(double) * (n - at));
  SM_free(t);
  *table = grown;
  *count = n + 1;
}

int ZR_UTIL_travel_band_index(double value, int count, const double* table, int lowerBand) {
  if (count <= 0) return -1;  // an empty table has no band
  for (int i = 0; i < count; ++i)
    if (std::fabs(value - table[i]) <= kTolerance) return i;
  // A value above the largest threshold falls in band 0.
  if (value > table[0] + kTolerance) return 0;
  for (int j = 0; j + 1 < count; ++j) {
    if (value < table[j] - kTolerance && value > table[j + 1] + kTolerance) {
      if (lowerBand) return j + 1;
      // Nearest band: with entries 165 and 152 the midpoint is 158.5, so 159 gives j and 158.5
      // itself gives j + 1.
      return value > (table[j] + table[j + 1]) * 0.5 + kTolerance ? j : j + 1;
    }
  }
  // A value below the last entry falls in the last band.
  return count - 1;
}

int ZR_UTIL_ask_travel_class(double value, int k, int vehicleClass, int percentile) {
  int count = 0;
  double* table = nullptr;
  ZR_UTIL_build_travel_table(k, vehicleClass, percentile, &count, &table);
  // The 1985 revision tabulates discrete travels: take the nearest.
  int band = ZR_UTIL_travel_band_index(value, count, table, k != 2);
  SM_free(table);
  return band;
}

int ZR_UTIL_ask_travel_class_fine(double value) {
  int count = 0;
  double* table = nullptr;
  newTable(kFineMm, kFineCount, &count, &table);
  // In a millimetre part, 100 gives 5 and 130 gives 3, because 130 lies between 133 (index 2) and
  // 121 (index 3).
  int band = value < table[count - 1] - kTolerance ? 5 : ZR_UTIL_travel_band_index(value, count, table, 1);
  SM_free(table);
  return band;
}

int ZR_UTIL_ask_travel_class_merged(double value, int k, int vehicleClass, int percentile) {
  int count = 0;
  double* table = nullptr;
  ZR_UTIL_build_merged_travel_table(k, vehicleClass, percentile, &count, &table);
  int band = ZR_UTIL_travel_band_index(value, count, table, 1);
  SM_free(table);
  return band;
}

int ZR_UTIL_ask_seat_travel_class(double value, int k, int vehicleClass, int percentile,
                                  const ZR_UTIL_travel_selector_s* selector) {
  // With sae_output off, the fine table is used whatever eec_points holds.
  if (!selector->sae_output) return ZR_UTIL_ask_travel_class_fine(value);
  if (!selector->eec_points) return ZR_UTIL_ask_travel_class(value, k, vehicleClass, percentile);
  return ZR_UTIL_ask_travel_class_merged(value, k, vehicleClass, percentile);
}
