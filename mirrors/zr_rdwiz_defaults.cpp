// Reads the reflection data wizard's customer defaults into the module's one
// record: each key in record order with its built-in value when the key is
// not found or its field does not take the key's value, the thickness by
// the work part's units, the layers from the work layer.
#include "mirrors/zr_rdwiz_defaults.h"

#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/part.h"

namespace {

ZR_rd_default_value_s g_rdValues;

using tessun::Takes;

// One key of the record: where it goes, how it reads, its built-in value
// and what its field takes.
struct Key {
  const char* name;
  ZR_DEFFILE_value_type_t type;
  double builtin;
  int ZR_rd_default_value_s::*field;
  Takes takes;
};

#define ZR_RD_FIELD(field) &ZR_rd_default_value_s::field

// The keys after the thickness, in record order: the resolution is an item
// of the display step's menu; an accuracy is at least 1, as the host takes
// it; a colour is one of the host's table.
const Key kKeys[] = {
    {"ZR_RD_RESOLUTION", ZR_DEFFILE_INTEGER, 1, ZR_RD_FIELD(resolution), Takes::itemOf(4)},
    {"ZR_RD_ACCURANCY", ZR_DEFFILE_INTEGER, 20, ZR_RD_FIELD(accuracy), Takes::atLeast(1)},
    {"ZR_RD_REFLECT_DATA", ZR_DEFFILE_LOGICAL, 0, ZR_RD_FIELD(reflect_data), Takes::anything()},
    {"ZR_RD_REFLECT_DATA_COLOR", ZR_DEFFILE_COLOR, 4, ZR_RD_FIELD(reflect_data_color), Takes::colour()},
    {"ZR_RD_REFRACT_DATA", ZR_DEFFILE_LOGICAL, 0, ZR_RD_FIELD(refract_data), Takes::anything()},
    {"ZR_RD_REFRACT_DATA_COLOR", ZR_DEFFILE_COLOR, 1, ZR_RD_FIELD(refract_data_color), Takes::colour()},
    {"ZR_RD_REFLECT_TRACE_CURVES", ZR_DEFFILE_LOGICAL, 0, ZR_RD_FIELD(reflect_trace), Takes::anything()},
    {"ZR_RD_REFLECT_TRACE_CURVES_COLOR", ZR_DEFFILE_COLOR, 1, ZR_RD_FIELD(reflect_trace_color), Takes::colour()},
    {"ZR_RD_REFRACT_TRACE_CURVES", ZR_DEFFILE_LOGICAL, 0, ZR_RD_FIELD(refract_trace), Takes::anything()},
    {"ZR_RD_REFRACT_TRACE_CURVES_COLOR", ZR_DEFFILE_COLOR, 6, ZR_RD_FIELD(refract_trace_color), Takes::colour()},
};

#undef ZR_RD_FIELD

// The target face step takes an index of refraction above 1.0 and any
// thickness.
const Takes kRdRefractionIndex = Takes::above(1.0);
const Takes kRdThickness = Takes::anything();

// An integer, colour or logical key into an int field; the logical reader
// writes one byte, stored as 1 or 0.
int readInteger(const Key& key) {
  if (key.type == ZR_DEFFILE_LOGICAL) {
    unsigned char flag = 0;
    if (!tessun::readDefault(nullptr, key.name, key.type, &flag, key.takes)) return static_cast<int>(key.builtin);
    return flag ? 1 : 0;
  }
  int value = 0;
  return tessun::readDefault(nullptr, key.name, key.type, &value, key.takes) ? value
                                                                             : static_cast<int>(key.builtin);
}

}  // namespace

void ZR_RDWIZ_read_default_values(ZR_rd_default_value_s* values) {
  values->units = PART_ask_units(CONTEXT_ask_work_part());
  values->refraction_index = tessun::defaultReal("ZR_RD_REFRACTION_INDEX", 1.5, kRdRefractionIndex);
  values->thickness = values->units == 0 ? tessun::defaultReal("ZR_RD_THICKNESS_MU", 5.0, kRdThickness)
                                         : tessun::defaultReal("ZR_RD_THICKNESS_EU", 0.2, kRdThickness);
  for (const Key& key : kKeys)
    values->*key.field = readInteger(key);
  const int layer = base_Layer_AskWork();
  values->reflect_data_layer = layer;
  values->refract_data_layer = layer;
  values->reflect_trace_layer = layer;
  values->refract_trace_layer = layer;
}

ZR_rd_default_value_s* ZR_RDWIZ_ask_default_values() { return &g_rdValues; }
