// The reflection data wizard's customer defaults: one record, read at every
// launch before the application is set up, that the dialogs of steps not
// yet done start from. A loaded instance's values are never replaced by it.
#pragma once

struct ZR_rd_default_value_s {
  int units;                  // the work part's units: 0 millimetres, otherwise inches
  double refraction_index;    // ZR_RD_REFRACTION_INDEX
  double thickness;           // ZR_RD_THICKNESS_MU or ZR_RD_THICKNESS_EU, by the units
  int resolution;             // ZR_RD_RESOLUTION: 0 low, 1 medium, 2 high, 3 customised
  int accuracy;               // ZR_RD_ACCURANCY
  int reflect_data;           // ZR_RD_REFLECT_DATA (0/1)
  int reflect_data_color;     // ZR_RD_REFLECT_DATA_COLOR
  int reflect_data_layer;     // the work layer
  int refract_data;           // ZR_RD_REFRACT_DATA (0/1)
  int refract_data_color;     // ZR_RD_REFRACT_DATA_COLOR
  int refract_data_layer;     // the work layer
  int reflect_trace;          // ZR_RD_REFLECT_TRACE_CURVES (0/1)
  int reflect_trace_color;    // ZR_RD_REFLECT_TRACE_CURVES_COLOR
  int reflect_trace_layer;    // the work layer
  int refract_trace;          // ZR_RD_REFRACT_TRACE_CURVES (0/1)
  int refract_trace_color;    // ZR_RD_REFRACT_TRACE_CURVES_COLOR
  int refract_trace_layer;    // the work layer
};

// Fills the record: the work part's units first, then every key in record
// order, a key that is not found, or whose value its field does not take,
// taking its built-in value, then the four layers from the work layer.
void ZR_RDWIZ_read_default_values(ZR_rd_default_value_s* values);

// The module's one record; zeros until a launch has read it.
ZR_rd_default_value_s* ZR_RDWIZ_ask_default_values();
