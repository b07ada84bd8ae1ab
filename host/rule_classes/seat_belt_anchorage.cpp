// The seat-belt anchorage zones rule class (%kz_zr_seat_belt_anchorage_zones):
// the occupant's SgRP and floor, the zone angles of SAE J383 for the
// pelvic restraint, the child restraint tether dimensions of SAE J1369 for
// the seating position, and one stand-in surface per zone the standard
// asks for. The zones themselves are the host's.
#include <string>
#include <vector>

#include "host/rule_classes/kit.h"

namespace {

// SAE J1369 tether dimensions (mm) a, b, A, B by seating position: left,
// right, non-outboard.
const double kTether[3][4] = {{26, 20, 175, 100}, {20, 26, 100, 175}, {26, 26, 175, 175}};

// Reads one parameter through host::kit::number with 0.0 as its fallback; callers cast the result
// to int, so a fractional value is truncated toward zero (1.9 becomes 1).
double integer(const host::Part& part, const host::RuleInstance& inst, const char* name) {
  return host::kit::number(part, inst, {name}, 0.0);
}

// Sets SgRP, back_angle and floor_height first, for every standard, then makes the zone surfaces
// the standard asks for; each coordinate is looked up under its _v1 name and its plain name, with
// 0 when neither gives a value.
void buildAnchorageZones(host::Part& part, host::RuleInstance& inst) {
  const double sgrp[3] = {host::kit::number(part, inst, {"L31_exp_v1", "L31_exp"}, 0.0),
                          host::kit::number(part, inst, {"W20_exp_v1", "W20_exp"}, 0.0),
                          host::kit::number(part, inst, {"H70_exp_v1", "H70_exp"}, 0.0)};
  const double floor = host::kit::number(part, inst, {"FLOOR_exp_v1", "FLOOR_exp"}, 0.0);
  host::setRuleOutput(inst, "SgRP", host::kit::pointLiteral(sgrp));
  host::setRuleOutput(inst, "back_angle",
                      host::kit::fmt(host::kit::number(part, inst, {"A40_exp_v1", "A40_exp"}, 0.0)));
  host::setRuleOutput(inst, "floor_height", host::kit::fmt(floor));

  // 0 makes only the J383 zones, 1 only the J1369 tether zone, and 2 both; any other value makes
  // no surface and leaves Output_Geometry an empty list.
  const int standard = static_cast<int>(integer(part, inst, "standard"));
  std::vector<tag_t> made;
  // The pelvic zone is placed at the SgRP's length and width but down at the floor height, while
  // the upper torso zone sits at the SgRP itself.
  const double floorPoint[3] = {sgrp[0], sgrp[1], floor};
  if (standard == 0 || standard == 2) {
    made.push_back(host::kit::makeEntity(part, inst, host::kTypeSolid, "pelvic_zone", floorPoint, true));
    made.push_back(host::kit::makeEntity(part, inst, host::kTypeSolid, "upper_torso_zone", sgrp, true));
  }
  if (standard == 1 || standard == 2) {
    // A position outside 0 to 2 falls back to 0, the left row: 5 gives tether_a 26, tether_b 20, A
    // 175, B 100.
    int position = static_cast<int>(integer(part, inst, "seat_position"));
    if (position < 0 || position > 2) position = 0;
    static const char* const kNames[4] = {"tether_a", "tether_b", "tether_A_length", "tether_B_length"};
    // The four tether outputs are written only on this branch, so standard 0 leaves them
    // unwritten.
    for (int i = 0; i < 4; ++i) host::setRuleOutput(inst, kNames[i], host::kit::fmt(kTether[position][i]));
    made.push_back(host::kit::makeEntity(part, inst, host::kTypeSolid, "tether_zone", sgrp, true));
  }
  // Subtype 2 is set on every surface made above, whichever standard made it.
  for (tag_t tag : made) part.objects[tag].subtype = 2;
  // Tags are listed in the order they were made: pelvic, upper torso, then tether, so standard 2
  // gives three tags.
  host::setRuleOutput(inst, "Output_Geometry", host::kit::tagList(made));
}

}  // namespace

// pelvic_angle_min and pelvic_angle_max carry only their defaults; the build never writes them.
HOST_RULE_CLASS(SeatBeltAnchorageZones,
                {"%kz_zr_seat_belt_anchorage_zones",
                 "the recommended seat-belt anchorage zones (SAE J383) and child restraint tether anchorage "
                 "(SAE J1369) of one seating position",
                 {
                     {"SgRP", "the SgRP (L31, W20, H70) the zones refer to, vehicle coordinates"},
                     {"back_angle", "the back angle A40 the upper torso zone turns with, degrees"},
                     {"floor_height", "the vertical position of the floor the pelvic zone stands on"},
                     {"pelvic_angle_min",
                      "SAE J383: the least angle of the pelvic restraint to the horizontal, degrees", "30.0"},
                     {"pelvic_angle_max",
                      "SAE J383: the greatest angle of the pelvic restraint to the horizontal, degrees", "75.0"},
                     {"tether_a", "SAE J1369: dimension a of the seating position, mm (26, 20, 26 for left, "
                                  "right, non-outboard); set with J1369 only"},
                     {"tether_b", "SAE J1369: dimension b, mm (20, 26, 26)"},
                     {"tether_A_length", "SAE J1369: dimension A, mm (175, 100, 175)"},
                     {"tether_B_length", "SAE J1369: dimension B, mm (100, 175, 175)"},
                     {"Output_Geometry",
                      "one surface per zone: <instance>_pelvic_zone and _upper_torso_zone for J383, "
                      "_tether_zone for J1369",
                      nullptr, host::kit::Output::kMade},
                 },
                 {},
                 buildAnchorageZones})
