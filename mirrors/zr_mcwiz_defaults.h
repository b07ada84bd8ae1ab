// The mirror certification wizard's customer defaults: one record per
// library holding every standard's target field of view and convex-radius
// limits, in the work part's units at the time it was read.
#pragma once

// Numbers of standards per mirror location.
enum { ZR_MC_INSIDE_CODES = 6, ZR_MC_DRIVER_CODES = 8, ZR_MC_PASSENGER_CODES = 13 };

struct ZR_mc_default_value_s {
  int units;  // the work part's units: 0 millimetres, otherwise inches
  bool allow_mirror_rotation;
  double system_radius_min;
  double system_radius_max;
  // Per inside code: target distance, then target width (codes 1, 2, 4, 5)
  // or target angle in degrees (codes 0 and 3).
  double inside_target[ZR_MC_INSIDE_CODES][2];
  double driver_target[ZR_MC_DRIVER_CODES][2];  // target distance, target width
  double driver_default_radius[ZR_MC_DRIVER_CODES];
  double driver_legal_min[ZR_MC_DRIVER_CODES];
  double driver_legal_max[ZR_MC_DRIVER_CODES];
  double passenger_target[ZR_MC_PASSENGER_CODES][2];
  double passenger_default_radius[ZR_MC_PASSENGER_CODES];
  double passenger_legal_min[ZR_MC_PASSENGER_CODES];
  double passenger_legal_max[ZR_MC_PASSENGER_CODES];
};

// Fills every field of `values` from the customer defaults, in field order:
// the units of the work part, then each key with the `_MU` suffix and the
// metric built-in in a millimetre part, the `_EU` suffix and the inch
// built-in otherwise (the two inside angle keys have no suffix). A key whose
// value its field does not take (a length of 0 or less, a radius outside
// the system's bounds) reads as one without a value. Returns the status of
// the last key read: 0 when it gave the field its value, else not 0.
int ZR_MCWIZ_read_default_values(ZR_mc_default_value_s* values);

// The library's one record; zeros until a launch has read it.
ZR_mc_default_value_s* ZR_MCWIZ_ask_default_values();
