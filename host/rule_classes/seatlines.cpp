// The driver selected seat position lines rule class (%kz_zr_seatlines):
// the reference point of SAE J1516 (PRP for class A, AHP for class B) and
// one stand-in line per percentile of drivers the standard gives. The lines
// themselves are the host's.
#include <string>
#include <vector>

#include "host/rule_classes/kit.h"

namespace {

// The percentiles of drivers the lines stand for, as entity suffixes.
const char* const kPercentiles[] = {"2_5", "5", "10", "50", "90", "95", "97_5"};

void buildSeatLines(host::Part& part, host::RuleInstance& inst) {
  const double reference[3] = {host::kit::number(part, inst, {"X_AHP_exp_v1", "X_AHP_exp"}, 0.0),
                               host::kit::number(part, inst, {"Y_AHP_exp_v1", "Y_AHP_exp"}, 0.0),
                               host::kit::number(part, inst, {"Z_AHP_exp_v1", "Z_AHP_exp"}, 0.0)};
  host::setRuleOutput(inst, "reference_point", host::kit::pointLiteral(reference));
  std::vector<tag_t> made;
  for (const char* p : kPercentiles)
    made.push_back(host::kit::makeEntity(part, inst, host::kTypeLine, std::string("line_") + p, reference, true));
  host::setRuleOutput(inst, "Output_Geometry", host::kit::tagList(made));
}

}  // namespace

HOST_RULE_CLASS(SeatLines,
                {"%kz_zr_seatlines",
                 "the driver selected seat position lines of SAE J1516 for a class A or B vehicle",
                 {
                     {"reference_point",
                      "the reference point (L1 or L8, W20, H8) the lines are drawn from, vehicle coordinates"},
                     {"seat_track_travel",
                      "the seat track travel between the 2.5 and 97.5 percentile lines, mm (a typical "
                      "passenger car's)",
                      "240.0"},
                     {"Output_Geometry",
                      "one line per percentile of drivers: <instance>_line_2_5, _5, _10, _50, _90, _95, _97_5",
                      nullptr, host::kit::Output::kMade},
                 },
                 {},
                 buildSeatLines})
