// The occupant packaging children whose dimensions the packaging report
// reads back beside the parameters the writers gave them: the side view,
// the hip-point travel graph and the hand reach (the steering wheel has a
// file of its own). The
// geometry the real classes solve for is the host's; here each dimension
// follows from the inputs of the same meaning, and every output can be
// overridden by a session (outputs[CLASS][NAME]).
#include <cmath>
#include <string>

#include "host/internal/geometry.h"
#include "host/rule_classes/kit.h"

namespace {

using host::kit::fmt;
using host::kit::number;



// The side view: the depressed floor covering H68, the undepressed
// thickness H67 less the depressed per cent of it.
void buildSideView(host::Part& part, host::RuleInstance& inst) {
  const double h67 = number(part, inst, {"undepressed_fct"}, 0.0);
  const double percent = number(part, inst, {"depressed_percent"}, 0.0);
  host::setRuleOutput(inst, "depressed_fct", fmt(h67 * (100.0 - percent) / 100.0));
}

// The hip-point travel graph: A19, TL1, TH1, TL2, TH2 as given, TL23 the
// occupant's seat track travel; the whole
// travel TL18 = TL1 + TL2 and TH18 = TH1 + TH2; TH17 the rise of the whole
// travel along the track at A19; TH8 the rise over TL1.
void buildHipTravel(host::Part& part, host::RuleInstance& inst) {
  // TL23 is the occupant's seat track travel.
  double tl23 = 0.0;
  if (const std::string* reference = host::ruleValue(inst, "hpd"))
    if (const host::RuleInstance* occupant = host::readRulePath(*reference, nullptr)) {
      const std::string* literal = host::ruleValue(*occupant, "seat_track_travel");
      if (!literal || !host::ruleLiteralNumber(part, *literal, &tl23)) tl23 = 0.0;
    }
  host::setRuleOutput(inst, "tl23", fmt(tl23));
  const double a19 = number(part, inst, {"seat_track_rise_angle"}, 0.0);
  const double tl1 = number(part, inst, {"hip_travel_len"}, 0.0), th1 = number(part, inst, {"hip_travel_heg"}, 0.0);
  const double tl2 = number(part, inst, {"sgrp_rl_hip_len"}, 0.0), th2 = number(part, inst, {"sgrp_rl_hip_heg"}, 0.0);
  const double rise = std::tan(a19 * host::geom::kRadiansPerDegree);
  host::setRuleOutput(inst, "a19", fmt(a19));
  host::setRuleOutput(inst, "tl1", fmt(tl1));
  host::setRuleOutput(inst, "th1", fmt(th1));
  host::setRuleOutput(inst, "tl2", fmt(tl2));
  host::setRuleOutput(inst, "th2", fmt(th2));
  host::setRuleOutput(inst, "tl18", fmt(tl1 + tl2));
  host::setRuleOutput(inst, "th18", fmt(th1 + th2));
  host::setRuleOutput(inst, "th17", fmt((tl1 + tl2) * rise));
  host::setRuleOutput(inst, "th8", fmt(tl1 * rise));
}

}  // namespace

HOST_RULE_CLASS(SaeSideView, {"%kz_zr_sae_side_view",
                              "an occupant's side view dimensions",
                              {{"depressed_fct", "H68: H67 less the depressed per cent of it"}},
                              {},
                              buildSideView})
HOST_RULE_CLASS(SaeHipTravel,
                {"%kz_zr_sae_hip_track_travel_graph",
                 "an occupant's hip-point travel graph",
                 {{"a19", "A19 as given"},
                  {"tl1", "TL1 as given"},
                  {"th1", "TH1 as given"},
                  {"tl2", "TL2 as given"},
                  {"th2", "TH2 as given"},
                  {"tl18", "TL18: TL1 + TL2"},
                  {"th18", "TH18: TH1 + TH2"},
                  {"th17", "TH17: TL18 times the tangent of A19"},
                  {"th8", "TH8: TL1 times the tangent of A19"},
                  {"tl23", "TL23: the seat_track_travel of the occupant (hpd)", "0.000000"}},
                 {},
                 buildHipTravel})
// The hand reach child: the general package factor G of SAE J287 and the
// table of envelopes it selects, stand-ins of a mid-size package.
HOST_RULE_CLASS(ExtractHandReach, {"%kz_zr_extract_hand_reach",
                                   "an occupant's hand reach envelopes",
                                   {{"G", "the general package factor", "0.000000"},
                                    {"table_name", "the envelope table the factor selects", "\"G0\""}},
                                   {}})
