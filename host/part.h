// Host part services: the work and displayed parts, units, names, and the
// vehicle-design library's unit conversion.
#pragma once

#include "host/model.h"

enum { PART_UNITS_MM = 0, PART_UNITS_INCH = 1 };

tag_t CONTEXT_ask_work_part();
tag_t CONTEXT_ask_displayed_part();
// The work part's component in the displayed assembly, 0 at the top.
tag_t CONTEXT_ask_work_occurrence();
// compute: 0 millimetre, 1 inch; raises for an unknown part.
int PART_ask_units(tag_t part);
// The part's name (owned by the host).
const char* PART_ask_name(tag_t part);
// The part an object lies in, 0 for none.
tag_t OBJ_ask_owning_part(tag_t object);

// Unit codes of zr_convert_unit.
enum { ZR_UNIT_MM = 0, ZR_UNIT_INCH = 1 };
// compute: converts a length between millimetres and inches.
double zr_convert_unit(double value, int fromUnit, int toUnit);
// compute: a part's unit system code, 1 metric (millimetres) or 2 inch.
// Returns 0, 630001 for an unknown part, or an armed fault's code (fault
// name "HK_PART_ask_units"; *units untouched).
[[nodiscard]] int HK_PART_ask_units(tag_t part, int* units);
