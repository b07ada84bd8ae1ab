// Seat-belt defaults, the zone picture rule and the two seat-belt
// illustration dialogs, shared by the seat-belt anchorage wizard and the
// other tools that place seat-belt anchorages.
#include "occupant_checks/zr_sbawiz_defaults.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/part.h"
#include "host/ui.h"

namespace {

// One integer key, the field it fills and the entries of the field's list:
// a value that is no entry of the list is no choice.
struct ChoiceKey {
  const char* key;
  int ZR_sba_default_value_s::*field;
  int entries;
};

const ChoiceKey kChoiceKeys[] = {
    {ZR_SBA_STANDARD_KEY, &ZR_sba_default_value_s::standard, 3},
    {ZR_SBA_ANCHORAGE_LOCATION_KEY, &ZR_sba_default_value_s::anchorage_location, 2},
    {ZR_SBA_BELT_ROUTING_TYPE_KEY, &ZR_sba_default_value_s::belt_routing_type, 2},
    {ZR_SBA_SEAT_TYPE_KEY, &ZR_sba_default_value_s::seat_type, 3},
    {ZR_SBA_SEAT_POSITION_KEY, &ZR_sba_default_value_s::seat_position, 3},
};

constexpr const char* kSbaDefaultsSource = "zr_sbawiz_defaults";

// Runs one read of the defaults. The reader never fails: a host failure is
// reported where it happened and the read keeps the built-in values it
// started from.
template <typename Read>
void sbaReadOrReport(Read read) {
  try {
    read();
  } catch (const Corvane::Error::Exception& e) {
    e.report(kSbaDefaultsSource, __LINE__);
  }
}

// Adds a label item.
void label(MT_item_s* items, int& n, const char* text) { tessun::setLabel(items[n++], text); }

}  // namespace

int ZR_SBAWIZ_read_default_values(ZR_sba_default_value_s* values) {
  bool inch = false;
  sbaReadOrReport([&] { inch = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH; });
  values->L31 = values->W20 = values->H70 = 0.0;
  values->A40 = ZR_SBA_BUILT_IN_BACK_ANGLE;
  sbaReadOrReport([&] {
    ZR_default_value_s general;
    std::memset(&general, 0, sizeof general);
    if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
    values->L31 = general.sgrp[0];
    values->W20 = general.sgrp[1];
    values->H70 = general.sgrp[2];
    values->A40 = general.back_angle;
  });
  for (const ChoiceKey& k : kChoiceKeys) {
    int value = 0;
    values->*k.field = 0;
    sbaReadOrReport([&] {
      if (tessun::readDefault(nullptr, k.key, ZR_DEFFILE_INTEGER, &value, tessun::Takes::itemOf(k.entries)))
        values->*k.field = value;
    });
  }
  // The reader leaves the value alone when the key has none.
  double floor = inch ? ZR_SBA_FLOOR_HEIGHT_IN : ZR_SBA_FLOOR_HEIGHT_MM;
  sbaReadOrReport([&] {
    double read = floor;
    if (tessun::readDefault(nullptr, inch ? ZR_SBA_FLOOR_HEIGHT_EU_KEY : ZR_SBA_FLOOR_HEIGHT_MU_KEY, ZR_DEFFILE_REAL,
                            &read, tessun::Takes::anything()))
      floor = read;
  });
  values->floor_height = floor;
  return 0;
}

int ZR_SBAWIZ_zone_picture_index(int anchorageLocation, int beltRoutingType, int seatType) {
  if (anchorageLocation != 0) return anchorageLocation == 1 ? 4 : 0;
  if (beltRoutingType != 0) return beltRoutingType == 1 ? 3 : 0;
  if (seatType == 1) return 1;
  if (seatType == 2) return 2;
  return 0;
}

int ZR_SBAWIZ_display_zone_illustration(int index, const char* header, const char* title) {
  if (index < 0 || index > 4) index = 0;
  char picture[64];
  std::snprintf(picture, sizeof picture, "seatbelt_zone_illustration_%d", index + 1);
  const char* fifth = index == 0 ? "BARP - Belt Angle Reference Point" : index == 3 ? "BCP - Belt Contact Point" : "";
  // Two columns, filled row by row: the pelvic restraint on the left, the
  // upper torso restraint on the right.
  const char* const left[] = {"For Pelvic Restraint", "H - Height of Floor", "AP - Anchorage Location Point",
                              "BA - Pelvic Restraint Angle"};
  const char* const right[] = {"For Upper Torso Restraint", "SRP  - Shoulder Reference Point",
                               "SgRP - Seating Reference Point", "A40 - Back Angle"};
  MT_item_s items[16];
  int n = 0;
  tessun::setBeginGroup(items[n++], 2);
  tessun::setBitmap(items[n++], picture, picture);
  tessun::setBitmap(items[n++], "seatbelt_zone_illustration_6", "seatbelt_zone_illustration_6");
  for (int i = 0; i < 4; ++i) {
    label(items, n, left[i]);
    label(items, n, right[i]);
  }
  label(items, n, fifth);
  tessun::setEndGroup(items[n++]);
  int result = 0;
  items[n] = MT_item_s();
  items[n].kind = MT_CLOSE;
  items[n++].bound = &result;
  mtExtendedDialog(header, title, items, n);
  return result;
}

void ZR_SBAWIZ_display_tether_illustration() {
  ZR_SBAWIZ_display_tether_illustration("Display illustration for child restraint tether straps.", "Illustration");
}

void ZR_SBAWIZ_display_tether_illustration(const char* header, const char* title) {
  static const char* const kTable[4][5] = {
      {"Seating Position      ", "a      ", "b      ", "A      ", "B      "},
      {"Left", "26", "20", "175", "100"},
      {"Non-Outboard", "26", "26", "175", "175"},
      {"Right", "20", "26", "100", "175"},
  };
  MT_item_s items[35];
  int n = 0;
  label(items, n, "R - Shoulder Reference Point");
  label(items, n, "X - Varies With Angle");
  tessun::setBitmap(items[n++], "seatbelt_illustration_j1369_lateral_section.bmp",
                    "seatbelt_illustration_j1369_lateral_section.bmp");
  label(items, n, "Lateral Section Through R-Point at Any Angle in Side View");
  tessun::setSeparator(items[n++]);
  // The table: a group of five columns, filled row by row.
  tessun::setBeginGroup(items[n++], 5);
  for (const auto& row : kTable)
    for (const char* cell : row) label(items, n, cell);
  tessun::setEndGroup(items[n++]);
  tessun::setSeparator(items[n++]);
  tessun::setBitmap(items[n++], "seatbelt_illustration_j1369_side.bmp", "seatbelt_illustration_j1369_side.bmp");
  label(items, n, "Side View Tether Anchorage Location");
  tessun::setSeparator(items[n++]);
  label(items, n, "Notes");
  label(items, n, "1. All Dimensions in mm.");
  label(items, n, "2. Tether Anchorage to be Located Within Shaded Area.");
  int result = 0;
  items[n] = MT_item_s();
  items[n].kind = MT_CLOSE;
  items[n++].bound = &result;
  mtExtendedDialog(header, title, items, n);
}
