// Shared helpers: the seat-track-travel band lookup. The eyellipse and head
// contour data are tabulated by seat-track travel TL23; tools store the band
// index a travel falls in, looked up in threshold tables kept in millimetres.
#pragma once

// The output the caller wants, choosing the table of the seat-travel lookup.
struct ZR_UTIL_travel_selector_s {
  int sae_output;  // SAE output (eyellipse, or eyellipse or head contour) wanted
  int eec_points;  // EEC vision points wanted
};

// Band of `value` (work part units) in the basic table of standard revision
// `k` (0 SEP2002, 1 JUN1997, 2 OCT1985), class flag (0 class A, else B) and
// eyellipse percentile code. The 1985 revision takes the nearest band.
int ZR_UTIL_ask_travel_class(double value, int k, int vehicleClass, int percentile);
// Band 0 to 5 of `value` in the fine (EEC) table; 5 below the last threshold.
int ZR_UTIL_ask_travel_class_fine(double value);
// Band of `value` in the basic table merged with the fine thresholds.
int ZR_UTIL_ask_travel_class_merged(double value, int k, int vehicleClass, int percentile);
// The fine band without SAE output, the basic band without EEC points, else
// the merged band.
int ZR_UTIL_ask_seat_travel_class(double value, int k, int vehicleClass, int percentile,
                                  const ZR_UTIL_travel_selector_s* selector);

// Internal operations of the lookups.

// A new descending table (work part units, released with SM_free) of the
// basic thresholds for (k, class flag, percentile code) and its count.
void ZR_UTIL_build_travel_table(int k, int vehicleClass, int percentile, int* count, double** table);
// As ZR_UTIL_build_travel_table, with the fine thresholds inserted.
void ZR_UTIL_build_merged_travel_table(int k, int vehicleClass, int percentile, int* count, double** table);
// Inserts `value` into the descending table keeping its order, unless an
// entry lies within 1e-10 of it; the table (SM_alloc memory) is reallocated.
void ZR_UTIL_insert_travel_threshold(double value, int* count, double** table);
// Band index of `value` in a descending table: an entry within 1e-10 gives
// its index; strictly between two entries gives the lower one's band with
// `lowerBand` set, else the nearer one's (the midpoint goes to the lower).
int ZR_UTIL_travel_band_index(double value, int count, const double* table, int lowerBand);
