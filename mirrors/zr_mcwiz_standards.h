// Mirror locations and the standards of each: the lists the user picks from,
// the mapping between a list row and the stored standard code, and the
// lookup of a standard's legal convex-radius range and target values.
#pragma once

#include "mirrors/zr_mcwiz_defaults.h"

// Mirror location codes. Every service treats a location other than 0 and
// 1 as the passenger side.
enum { ZR_MC_INSIDE = 0, ZR_MC_DRIVER_SIDE = 1, ZR_MC_PASSENGER_SIDE = 2 };

// One row of a location's standard list.
struct ZR_mc_standard_row_s {
  int code;        // the standard code stored for the row
  int key_number;  // the number the customer-default keys of the code carry
  const char* text;
};

// The rows of a location's list, in list order, and their count.
const ZR_mc_standard_row_s* ZR_MCWIZ_ask_standard_list(int location, int* count);

// With `rowToCode` true reads *row and writes *code; otherwise reads *code
// and writes *row. Numbers outside the list pass through by the same rules.
void ZR_MCWIZ_map_standard_index(bool rowToCode, int location, int* code, int* row);

// The lookup's result, named after the rule parameters it feeds.
struct ZR_mc_legal_values_s {
  double legal_radius_min;
  double legal_radius_max;
  double standard_distance;
  double standard_width_angular;
};

// Fills `legal` for the (location, code) pair from `values`, so in the units
// the record was read in. The inside mirror's radius range is 0 to 0. A code
// outside its location's range sets nothing more: callers start from a
// zeroed result.
void ZR_MCWIZ_ask_legal_values(int location, int code, const ZR_mc_default_value_s* values,
                               ZR_mc_legal_values_s* legal);
