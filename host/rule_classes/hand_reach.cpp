// The hand reach rule class (%kz_zr_hand_reach): the occupant and steering
// wheel reference points of a hand reach design and one stand-in entity per
// envelope kind the instance asks for. The envelopes themselves are the
// host's.
#include <string>
#include <vector>

#include "host/error.h"
#include "host/rule_classes/kit.h"

namespace {

// The error raised by readOccupant when "RefHPD?" is set but the instance's "hpd" parameter is
// absent or does not resolve to a rule instance.
constexpr int kNoHpdInstance = 620002;

// An output of the referenced H-point design instance, as a number (0 when
// it has none).
double hpdOutput(const host::Part& part, const host::RuleInstance& hpd, const char* output) {
  // A missing output and a literal that ruleLiteralNumber cannot read both give 0, so a partly
  // built design yields zeros rather than an error.
  const std::string* literal = host::ruleValue(hpd, output);
  double value = 0.0;
  return literal && host::ruleLiteralNumber(part, *literal, &value) ? value : 0.0;
}

// The seven occupant values: back angle A40, hip angle A42, seat height H30,
// L53, heel x L8, W20, H70.
void readOccupant(const host::Part& part, const host::RuleInstance& inst, double occupant[7]) {
  // With "RefHPD?" set, all seven values come from the referenced H-point design's outputs and the
  // instance's own HR_ expressions are ignored; otherwise only the instance's expressions are
  // read.
  if (host::kit::flag(inst, "RefHPD?")) {
    const std::string* reference = host::ruleValue(inst, "hpd");
    const host::RuleInstance* hpd = reference ? host::readRulePath(*reference, nullptr) : nullptr;
    // Raised here so that an unresolved design reference is not silently built at the origin with
    // zero angles.
    if (!hpd) ERROR_raise(kNoHpdInstance);
    // L53 is not an output of the design, so it is derived as SgRP x minus right AHP x: SgRP x
    // 1200 and AHP x 300 give L53 900 and L8 300, and buildHandReach's SgRP x of L8 + L53 gives
    // back 1200.
    const double sgrpX = hpdOutput(part, *hpd, "sgrp_x_exp_output");
    const double ahpX = hpdOutput(part, *hpd, "rt_ahp_x_exp_output");
    // The order must match names[] below and kInputs, because buildHandReach reads occupant[] by
    // position (index 2 H30, 3 L53, 4 L8, 5 W20, 6 H70).
    const double values[7] = {hpdOutput(part, *hpd, "back_angle_exp_output"),
                              hpdOutput(part, *hpd, "rt_hip_angle_exp"),
                              hpdOutput(part, *hpd, "seat_height_exp_output"),
                              sgrpX - ahpX,
                              ahpX,
                              hpdOutput(part, *hpd, "sgrp_y_exp_output"),
                              hpdOutput(part, *hpd, "sgrp_z_exp_output")};
    for (int i = 0; i < 7; ++i) occupant[i] = values[i];
    return;
  }
  // The instance's own expression parameters, in the same index order as the values read from a
  // referenced design.
  static const char* const names[] = {"HR_A40_exp", "HR_A42_exp", "HR_H30_exp", "HR_L53_exp",
                                      "HR_L8_exp",  "HR_W20_exp", "HR_H70_exp"};
  for (int i = 0; i < 7; ++i) {
    const std::string v1 = std::string(names[i]) + "_v1";
    // The "_v1" name is listed first and the older name second; a value that neither gives is 0.
    occupant[i] = host::kit::number(part, inst, {v1.c_str(), names[i]}, 0.0);
  }
}

// Output names that echo occupant[] back, index for index, so the dialog shows the values actually
// used.
const char* const kInputs[] = {"Back_Angle_Input", "Hip_Angle_Input", "Chair_Height_Input", "Chair_Distance_Input",
                               "AHP_X_Input",      "SgRP_Y_Input",    "SgRP_Z_Input"};
// Indexed like Envelope_Type and Envelope_Color; only the last kind is a coordinate system, the
// others are surfaces.
const char* const kKinds[] = {"three_finger", "extended_finger", "full_hand", "reference_csys"};

void buildHandReach(host::Part& part, host::RuleInstance& inst) {
  double occupant[7];
  readOccupant(part, inst, occupant);
  for (int i = 0; i < 7; ++i) host::setRuleOutput(inst, kInputs[i], host::kit::fmt(occupant[i]));
  // L11 and H17 always come from the instance, even when the occupant values come from a
  // referenced design.
  const double l11 = host::kit::number(part, inst, {"HR_L11_exp_v1", "HR_L11_exp"}, 0.0);
  const double h17 = host::kit::number(part, inst, {"HR_H17_exp_v1", "HR_H17_exp"}, 0.0);
  const double h30 = occupant[2], l53 = occupant[3], l8 = occupant[4], w20 = occupant[5], h70 = occupant[6];
  // With L8 300, L53 900, W20 -370, H70 650, H30 270, L11 450 and H17 600: SgRP (1200, -370, 650),
  // AHP (300, -370, 380) and SWC (750, -370, 980).
  const double sgrp[3] = {l8 + l53, w20, h70};
  const double ahp[3] = {l8, w20, h70 - h30};
  const double swc[3] = {l8 + l11, w20, h70 - h30 + h17};
  host::setRuleOutput(inst, "SgRP", host::kit::pointLiteral(sgrp));
  host::setRuleOutput(inst, "AHP", host::kit::pointLiteral(ahp));
  host::setRuleOutput(inst, "SWC", host::kit::pointLiteral(swc));

  std::vector<host::RuleValue> types = host::kit::list(inst, "Envelope_Type");
  std::vector<host::RuleValue> colors = host::kit::list(inst, "Envelope_Color");
  std::vector<tag_t> made;
  // Only the first four Envelope_Type entries are looked at; a missing or false entry means that
  // kind is not made.
  for (std::size_t k = 0; k < 4; ++k) {
    if (k >= types.size() || !types[k].boolean) continue;
    const bool csys = k == 3;
    // The reference csys is placed at the SgRP and each envelope surface at the steering wheel
    // centre.
    tag_t tag = host::kit::makeEntity(part, inst, csys ? host::kTypeCsys : host::kTypeSolid, kKinds[k],
                                      csys ? sgrp : swc, true);
    host::Entity& e = part.objects[tag];
    // Surfaces get subtype 2; the csys keeps the subtype makeEntity gave it.
    if (!csys) e.subtype = 2;
    // A kind without a matching Envelope_Color entry gets colour 1.
    e.color = k < colors.size() ? static_cast<int>(colors[k].integer) : 1;
    made.push_back(tag);
  }
  // The list holds only the chosen kinds, in Envelope_Type order, and is empty when none is
  // chosen.
  host::setRuleOutput(inst, "Output_Geometry", host::kit::tagList(made));
}

// One description shared by all seven echoed inputs.
const char* const kUsed = "the occupant value used: from \"HR_..._exp_v1\" (or the older name without \"_v1\"), or "
                          "with \"RefHPD?\" TRUE from the H-point design instance \"hpd\" names";

}  // namespace

HOST_RULE_CLASS(HandReach,
                {"%kz_zr_hand_reach",
                 "a hand reach design: its reference points and envelopes",
                 {
                     {"Back_Angle_Input", kUsed},
                     {"Hip_Angle_Input", kUsed},
                     {"Chair_Height_Input", kUsed},
                     {"Chair_Distance_Input", kUsed},
                     {"AHP_X_Input", kUsed},
                     {"SgRP_Y_Input", kUsed},
                     {"SgRP_Z_Input", kUsed},
                     {"SgRP", "the SgRP (L8 + L53, W20, H70), vehicle coordinates"},
                     {"AHP", "the heel point (L8, W20, H70 - H30), vehicle coordinates"},
                     {"SWC", "the steering wheel centre (L8 + L11, W20, H70 - H30 + H17), vehicle coordinates"},
                     {"Output_Geometry",
                      "one entity per chosen envelope kind in its colour: surfaces <instance>_three_finger, "
                      "_extended_finger, _full_hand and a csys <instance>_reference_csys at the SgRP",
                      nullptr, host::kit::Output::kMade},
                 },
                 {},
                 buildHandReach})
