// Host part services.
#include "host/part.h"

#include "host/error.h"
#include "host/internal/session.h"

tag_t CONTEXT_ask_work_part() { return host::session().model.workPart; }
tag_t CONTEXT_ask_displayed_part() { return host::session().model.displayPart; }
tag_t CONTEXT_ask_work_occurrence() { return host::session().model.workOccurrence; }

int PART_ask_units(tag_t part) {
  host::Part* p = host::findPart(part);
  if (!p) ERROR_raise(630001);
  return p->units;
}

const char* PART_ask_name(tag_t part) {
  host::Part* p = host::findPart(part);
  if (!p) ERROR_raise(630001);
  return p->name.c_str();
}

tag_t OBJ_ask_owning_part(tag_t object) {
  const host::Entity* o = host::viewObject(object);
  return o ? o->part : NULL_TAG;
}

double zr_convert_unit(double value, int fromUnit, int toUnit) {
  if (fromUnit == toUnit) return value;
  // Only the two unit codes are told apart: any differing pair that does not start at millimetres
  // is taken as inches to millimetres, so 50.8 from ZR_UNIT_MM to ZR_UNIT_INCH gives 2.0, and 2.0
  // the other way gives 50.8.
  return fromUnit == ZR_UNIT_MM ? value / 25.4 : value * 25.4;
}

int HK_PART_ask_units(tag_t part, int* units) {
  if (int rc = host::fault("HK_PART_ask_units", true)) return rc;
  host::Part* p = host::findPart(part);
  // The part's stored code (0 millimetre, 1 inch) becomes this call's code: 1 gives 2, and any
  // other value gives 1.
  if (!p) return 630001;
  *units = p->units == 1 ? 2 : 1;
  return 0;
}
