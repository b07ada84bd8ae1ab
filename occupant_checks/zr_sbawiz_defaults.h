// The seat-belt defaults every tool that places seat-belt anchorages starts
// from (the host's general vehicle defaults and the ZR_SBA_* customer
// defaults), the rule that picks the anchorage-zone picture from the
// pelvic-restraint options, and the two illustration dialogs.
#pragma once

// Customer-default keys.
#define ZR_SBA_STANDARD_KEY "ZR_SBA_STANDARD"
#define ZR_SBA_ANCHORAGE_LOCATION_KEY "ZR_SBA_ANCHORAGE_LOCATION"
#define ZR_SBA_BELT_ROUTING_TYPE_KEY "ZR_SBA_BELT_ROUTING_TYPE"
#define ZR_SBA_SEAT_TYPE_KEY "ZR_SBA_SEAT_TYPE"
#define ZR_SBA_SEAT_POSITION_KEY "ZR_SBA_SEAT_POSITION"
#define ZR_SBA_FLOOR_HEIGHT_MU_KEY "ZR_SBA_FLOOR_HEIGHT_MU"
#define ZR_SBA_FLOOR_HEIGHT_EU_KEY "ZR_SBA_FLOOR_HEIGHT_EU"

// Built-in floor heights when the key of the part's units has no value.
constexpr double ZR_SBA_FLOOR_HEIGHT_MM = 325.0;
constexpr double ZR_SBA_FLOOR_HEIGHT_IN = 12.8;

// The seat-belt defaults. The choices are positions in the option lists
// the steps and dialogs show.
struct ZR_sba_default_value_s {
  int standard;            // 0 SAE J383, 1 SAE J1369, 2 both
  int anchorage_location;  // 0 on vehicle structure, 1 on seat assembly
  int belt_routing_type;   // 0 belt outside seat or through seat springs, 1 routing to anchorages
  int seat_type;           // 0 movable front, 1 movable rear, 2 fixed seats
  int seat_position;       // child restraint tether strap: 0 left, 1 right, 2 non-outboard
  double L31;              // SgRP length coordinate, part units
  double W20;              // SgRP width coordinate, part units
  double H70;              // SgRP height coordinate, part units
  double A40;              // back angle, degrees
  double floor_height;     // vertical position of the floor, part units
};

// The built-in back angle (degrees) when the general vehicle defaults cannot
// be read: the standard back angle of the H-point design. The SgRP then
// starts at the vehicle origin, for the user to type.
constexpr double ZR_SBA_BUILT_IN_BACK_ANGLE = 22.0;

// Fills every field: the SgRP and back angle from the host's general
// vehicle defaults (as they come, in part units), the choices from their
// integer keys (0 when missing) and the floor from the key of the part's
// units (built-in 325.0 mm or 12.8 in). No range is applied. It never
// fails: the occupant packaging wizard and the seat-belt feature dialog
// start from it. A host failure while reading is reported, and the fields
// it would have filled keep their built-in values (SgRP 0, 0, 0, back angle
// ZR_SBA_BUILT_IN_BACK_ANGLE, choices 0, the floor of the part's units).
// Returns 0.
int ZR_SBAWIZ_read_default_values(ZR_sba_default_value_s* values);

// The anchorage-zone picture (0 to 4) for the three pelvic-restraint
// options; the first deciding option wins: on the seat assembly 4, routing
// to anchorages 3, otherwise rear seats 1, fixed seats 2, else 0.
int ZR_SBAWIZ_zone_picture_index(int anchorageLocation, int beltRoutingType, int seatType);

// user: the modal anchorage-zone illustration for a picture index, with
// the caller's header line and window title; returns the dialog's response.
int ZR_SBAWIZ_display_zone_illustration(int index, const char* header, const char* title);

// user: the modal child restraint tether illustration with its table of
// dimensions (fixed millimetre texts, whatever the part's units), under the
// caller's header line and window title; without them, the wizard's header
// "Display illustration for child restraint tether straps." and title
// "Illustration".
void ZR_SBAWIZ_display_tether_illustration(const char* header, const char* title);
void ZR_SBAWIZ_display_tether_illustration();
