// The occupant's steering wheel rule class
// (%kz_zr_sae_steering_wheel_position): the steering wheel centre from the
// way the instance gives it, and the four position values the occupant
// packaging wizard shows back. The wheel and its criteria geometry are not
// modelled.
#include <string>

#include "host/internal/geometry.h"
#include "host/internal/vehicle.h"
#include "host/rule_classes/kit.h"

namespace {

// An output of the occupant instance, as a number (0 when it has none).
double occupantOutput(const host::Part& part, const host::RuleInstance* occupant, const char* output) {
  // Without an occupant every output reads as 0, so methods 1 and 2 then measure from the origin.
  if (!occupant) return 0.0;
  const std::string* literal = host::ruleValue(*occupant, output);
  double value = 0.0;
  // A missing output, or a literal that gives no number, also yields 0.
  return literal && host::ruleLiteralNumber(part, *literal, &value) ? value : 0.0;
}

// The torso line is taken as the vertical and the thigh line as the
// horizontal through the SgRP.
void buildSteeringWheel(host::Part& part, host::RuleInstance& inst) {
  using host::kit::fmt;
  using host::kit::number;
  // The occupant is the instance that the rule path held in hpd resolves to; with no hpd, or a
  // path that resolves to nothing, it stays null.
  const std::string* reference = host::ruleValue(inst, "hpd");
  const host::RuleInstance* occupant = reference ? host::readRulePath(*reference, nullptr) : nullptr;
  // Only the length and height of the AHP and SgRP are read; their width is fixed at 0, and the
  // centre's width comes from swc_y or swc_input_y alone.
  const double ahp[3] = {occupantOutput(part, occupant, "rt_ahp_x_internal"), 0.0,
                         occupantOutput(part, occupant, "rt_ahp_z_internal")};
  const double sgrp[3] = {occupantOutput(part, occupant, "sgrp_x_internal"), 0.0,
                          occupantOutput(part, occupant, "sgrp_z_internal")};
  // Method 0, or any value other than 1 and 2, keeps the centre given by swc_input_x, swc_input_y
  // and swc_input_z.
  const int method = host::kit::whole(part, inst, {"swc_method"}, 0);
  const double y = number(part, inst, {"swc_y"}, 0.0);
  double swc[3] = {number(part, inst, {"swc_input_x"}, 0.0), number(part, inst, {"swc_input_y"}, 0.0),
                   number(part, inst, {"swc_input_z"}, 0.0)};
  // Example: AHP x 800 and z 200, ahp_swc_len 500 and ahp_swc_heg 600 give the centre (1300,
  // swc_y, 800).
  if (method == 1) {
    swc[0] = ahp[0] + number(part, inst, {"ahp_swc_len"}, 0.0);
    swc[1] = y;
    swc[2] = ahp[2] + number(part, inst, {"ahp_swc_heg"}, 0.0);
  } else if (method == 2) {
    // The torso clearance is taken off the SgRP's length, and the thigh clearance is added to its
    // height.
    swc[0] = sgrp[0] - number(part, inst, {"steer_torso_clearance"}, 0.0);
    swc[1] = y;
    swc[2] = sgrp[2] + number(part, inst, {"steer_thigh_clearance"}, 0.0);
  }
  // swc stays in vehicle coordinates for every output below; only SWC is mapped through the part's
  // vehicle frame into absolute coordinates.
  double origin[3], matrix[9], absolute[3];
  host::vehicleFrame(part.tag, origin, matrix);
  host::geom::fromFrame(origin, matrix, swc, absolute);
  host::setRuleOutput(inst, "SWC", host::kit::pointLiteral(absolute));
  // Order L11, H17, L7, H13; with the method 1 example the first two are 500 and 600.
  host::setRuleOutput(inst, "Calculate_Param", "{" + fmt(swc[0] - ahp[0]) + ", " + fmt(swc[2] - ahp[2]) + ", " +
                                                   fmt(sgrp[0] - swc[0]) + ", " + fmt(swc[2] - sgrp[2]) + "}");
  host::setRuleOutput(inst, "A18", fmt(number(part, inst, {"steering_wheel_angle"}, 0.0)));
  host::setRuleOutput(inst, "W9", fmt(number(part, inst, {"swc_outside_diameter"}, 0.0)));
  host::setRuleOutput(inst, "W7", fmt(swc[1]));
  // 200 mm, or 200 / 25.4 (about 7.874) when the part's units are 1, so L6 stays in the part's
  // units; an L11 of 500 in millimetres gives L6 300.
  const double toBallOfFoot = part.units == 1 ? 200.0 / 25.4 : 200.0;
  host::setRuleOutput(inst, "L6", fmt(swc[0] - ahp[0] - toBallOfFoot));
}

}  // namespace

// %inquire_dialog is given the default True.
HOST_RULE_CLASS(SaeSteeringWheel,
                {"%kz_zr_sae_steering_wheel_position",
                 "an occupant's steering wheel position",
                 {
                     {"%inquire_dialog", "the inquiry dialog, shown as the rule is evaluated", "True"},
                     {"SWC",
                      "the steering wheel centre, absolute: by swc_method 0 (swc_input_x, swc_input_y, "
                      "swc_input_z), 1 the occupant's right AHP + (ahp_swc_len, -, ahp_swc_heg) with swc_y, 2 the "
                      "occupant's SgRP + (-steer_torso_clearance, -, steer_thigh_clearance) with swc_y; vehicle "
                      "coordinates mapped by the part's vehicle coordinate system"},
                     {"Calculate_Param",
                      "{L11, H17, L7, H13} of the centre: its length and height from the right AHP, its length "
                      "ahead of and height above the SgRP"},
                     {"A18", "the steering wheel angle as given"},
                     {"W9", "the steering wheel diameter as given"},
                     {"W7", "the steering wheel centre's width coordinate, vehicle coordinates"},
                     {"L6", "the centre's length from the ball of foot: L11 less the 200 mm from heel to ball of foot"},
                 },
                 {},
                 buildSteeringWheel})
