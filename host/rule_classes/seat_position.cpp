// The occupant's seat dimension rule class (%kz_zr_sae_seat_position): the
// instance holds the seat dimensions it was given (cushion depth and
// effective depth, seat back thickness and height, cushion width, height
// and deflection) and takes the D-point to floor distance H56 from its
// occupant, whose parameter it is. The seat's criteria geometry is not
// modelled.
#include <string>

#include "host/rule_classes/kit.h"

namespace {

void buildSeatPosition(host::Part& part, host::RuleInstance& inst) {
  const std::string* reference = host::ruleValue(inst, "hpd");
  const host::RuleInstance* occupant = reference ? host::readRulePath(*reference, nullptr) : nullptr;
  if (!occupant) return;
  host::setRuleOutput(inst, "dis_dpoint_floor",
                      host::kit::fmt(host::kit::number(part, *occupant, {"dis_dpoint_floor"}, 0.0)));
}

}  // namespace

HOST_RULE_CLASS(SaeSeatPosition,
                {"%kz_zr_sae_seat_position",
                 "an occupant's seat dimensions",
                 {{"dis_dpoint_floor",
                   "H56, the D-point to floor distance of the occupant the instance's hpd names; 285 mm (the "
                   "general default) without one",
                   "285.000000"}},
                 {},
                 buildSeatPosition})
