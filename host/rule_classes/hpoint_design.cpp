// The H-point design rule classes (%kz_zr_H_point_design_tool,
// %kz_zr_occupant_packaging) with their child classes (%hpd_geometry,
// %hpd_leg). The posture the real classes solve for is the host's: here the
// computed values equal the inputs of the same meaning, and every output can
// be overridden by a session (outputs[CLASS][NAME]).
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "host/rule_classes/kit.h"

namespace {

using host::kit::fmt;
using host::kit::Output;
using host::kit::pointLiteral;

// Turns a millimetre value into part units: a part with units 1 divides by 25.4 mm per inch (445
// mm becomes about 17.52), any other unit setting keeps the value unchanged.
double mm(const host::Part& part, double value) { return part.units == 1 ? value / 25.4 : value; }

// One shoe's inputs: the heel point (AHP) and the shoe and ankle angles.
struct Shoe {
  // The heel point x, y, z in part units, 0 for each axis the instance does not give.
  double ahp[3];
  double shoeAngle;
  double ankleAngle;
};

// Inputs the instance lacks take mid-range values of a seated adult: shoe
// angle 51 degrees and ankle angle 90 degrees (within the SAE J826 ranges of
// 30-70 and 78-105 degrees).
Shoe readShoe(const host::Part& part, const host::RuleInstance& inst, const std::string& prefix) {
  // Value-initialised so every field starts at 0 before the reads below.
  Shoe s{};
  const char* axes[3] = {"x", "y", "z"};
  for (int k = 0; k < 3; ++k) {
    std::string plain = prefix + "ahp_" + axes[k];
    std::string exp = plain + "_exp_v1";
    // Unlike the hand reach class, the plain parameter name is listed before its "_exp_v1"
    // expression name.
    s.ahp[k] = host::kit::number(part, inst, {plain.c_str(), exp.c_str()}, 0.0);
  }
  std::string shoe = prefix + "shoe_angle", shoeExp = shoe + "_exp_v1";
  s.shoeAngle = host::kit::number(part, inst, {shoe.c_str(), shoeExp.c_str()}, 51.0);
  std::string ankle = prefix + "ankle_angle", ankleExp = ankle + "_exp_v1";
  s.ankleAngle = host::kit::number(part, inst, {ankle.c_str(), ankleExp.c_str()}, 90.0);
  return s;
}

// A leg child: its name under "HPD_geometry" and the shoe it stands on.
struct Leg {
  // The child's name as it appears after "HPD_geometry:" in output names.
  const char* child;
  // Points at a Shoe local to buildHpd, so a Leg must not outlive that call.
  const Shoe* shoe;
};

// Every leg child the class declares outputs for; a build writes only the subset its display mode
// and switches choose.
const char* const kLegs[] = {"Right_Leg", "Left_Leg", "Right_Leg_2nd", "Center_Leg", "Center_Leg_2nd"};
// Prefixes that both readShoe and the "_internal" outputs use; their order (right, left, second
// right) matches shoes[] in buildHpd and the order of AHPs and A47s.
const char* const kShoes[] = {"rt_", "lt_", "rt_2nd_"};
// The identity frame at the origin, used as the referenceFrame default and written to the geometry
// child's ReferenceFrame.
const char* const kAbsoluteFrame =
    "{point(0.000000, 0.000000, 0.000000), vector(1, 0, 0), vector(0, 1, 0), vector(0, 0, 1)}";
// The comfort angles the stand-in posture reports (hip 95, knee 120
// degrees: mid-range of the SAE J1517 driver postures).
constexpr double kHipAngle = 95.0, kKneeAngle = 120.0;

// Output expressions: (output, input names, unit type). Lengths first.
struct ExpressionOutput {
  // The output parameter that names the part expression written for this value.
  const char* output;
  const char* meaning;
  // Chooses the unit type passed to outputExpression: "angle" when true, "length" otherwise.
  bool angle;
};
// Paired by index with expressionValues in buildHpd; the static_assert there checks only that the
// counts agree, so reordering one table without the other writes values into the wrong
// expressions.
const ExpressionOutput kExpressionOutputs[] = {
    {"upper_leg_length_exp_output", "upper leg length", false},
    {"lower_leg_length_exp_output", "lower leg length", false},
    {"lumbar_support_exp_output", "lumbar support", false},
    {"rt_ahp_x_exp_output", "right AHP x", false},
    {"rt_ahp_y_exp_output", "right AHP y", false},
    {"rt_ahp_z_exp_output", "right AHP z", false},
    {"rt_lateral_offset_exp_output", "right lateral offset", false},
    {"sgrp_x_exp_output", "SgRP x", false},
    {"sgrp_y_exp_output", "SgRP y", false},
    {"sgrp_z_exp_output", "SgRP z", false},
    {"seat_height_exp_output", "seat height H30", false},
    {"lt_ahp_x_exp_output", "left AHP x", false},
    {"lt_ahp_y_exp_output", "left AHP y", false},
    {"lt_ahp_z_exp_output", "left AHP z", false},
    {"rt_2nd_ahp_x_exp_output", "second right AHP x", false},
    {"rt_2nd_ahp_y_exp_output", "second right AHP y", false},
    {"rt_2nd_ahp_z_exp_output", "second right AHP z", false},
    {"prp_x_exp", "pedal reference point x (the right AHP x)", false},
    {"back_angle_exp_output", "back angle A40", true},
    {"cushion_angle_exp_output", "cushion angle", true},
    {"rt_shoe_angle_exp_output", "right shoe angle A47", true},
    {"rt_ankle_angle_exp_output", "right ankle angle A46", true},
    {"pv_angle_exp_output", "plan-view angle", true},
    {"lt_shoe_angle_exp_output", "left shoe angle", true},
    {"rt_2nd_shoe_angle_exp_output", "second right shoe angle", true},
    {"rt_hip_angle_exp", "right hip angle A42 (95 degrees)", true},
    {"rt_thigh_angle_exp", "right thigh angle (back angle + 70 degrees)", true},
    {"rt_knee_angle_exp", "right knee angle A44 (120 degrees)", true},
};

// Reads the inputs and sets every output; see the declaration below.
void buildHpd(host::Part& part, host::RuleInstance& inst) {
  using host::kit::number;
  // Inputs the plug-in always writes; the fallbacks only keep a bare
  // instance buildable (leg lengths of a 50th percentile adult male).
  const double upper = number(part, inst, {"upper_leg_length", "upper_leg_length_exp_v1"}, mm(part, 445.0));
  // Defaults are given in millimetres and converted with mm(), so an inch part gets the same
  // physical leg length.
  const double lower = number(part, inst, {"lower_leg_length", "lower_leg_length_exp_v1"}, mm(part, 400.0));
  // Back angle lists its expression before the plain target parameter; most of the other reads
  // list the plain parameter first.
  const double back = number(part, inst, {"back_angle_exp_v1", "target_back_angle"}, 22.0);
  const double lumbar = number(part, inst, {"lumbar_support_exp_v1", "target_lumbar_support"}, 0.0);
  const double cushion = number(part, inst, {"cushion_angle_exp_v1", "target_cushion_angle"}, 0.0);
  const double pv = number(part, inst, {"pv_angle", "pv_angle_exp_v1", "target_pv_angle"}, 0.0);
  const double offset = number(part, inst, {"rt_lateral_offset", "rt_lateral_offset_exp_v1"}, 0.0);
  const double sgrp[3] = {number(part, inst, {"input_sgrp_x", "sgrp_x_exp_v1"}, 0.0),
                          number(part, inst, {"input_sgrp_y", "sgrp_y_exp_v1"}, 0.0),
                          number(part, inst, {"input_sgrp_z", "sgrp_z_exp_v1"}, 0.0)};
  // Seat height has no fallback beyond 0, unlike the leg lengths.
  const double seat = number(part, inst, {"Input_Seat_Height", "seat_height_exp_v1"}, 0.0);
  const Shoe right = readShoe(part, inst, "rt_");
  const Shoe left = readShoe(part, inst, "lt_");
  const Shoe second = readShoe(part, inst, "rt_2nd_");

  // Each value is written as a plain number output; the seat height feeds both update_seat_height
  // and chair_height, and the SgRP both the update_ and the _internal outputs.
  const std::pair<const char*, double> values[] = {
      {"upper_leg_length_internal", upper},  {"lower_leg_length_internal", lower},
      {"target_back_angle_internal", back},  {"target_lumbar_support_internal", lumbar},
      {"target_cushion_angle_internal", cushion}, {"pv_angle_internal", pv},
      {"rt_lateral_offset_internal", offset}, {"update_sgrp_x", sgrp[0]},
      {"update_sgrp_y", sgrp[1]},            {"update_sgrp_z", sgrp[2]},
      {"update_seat_height", seat},          {"chair_height", seat},
      {"sgrp_x_internal", sgrp[0]},          {"sgrp_y_internal", sgrp[1]},
      {"sgrp_z_internal", sgrp[2]},
  };
  for (const auto& [name, value] : values) host::setRuleOutput(inst, name, fmt(value));
  // Same order as kShoes, so prefix i names the outputs of shoe i.
  const Shoe* shoes[] = {&right, &left, &second};
  for (int i = 0; i < 3; ++i) {
    const std::string prefix = kShoes[i];
    host::setRuleOutput(inst, prefix + "shoe_angle_internal", fmt(shoes[i]->shoeAngle));
    host::setRuleOutput(inst, prefix + "ankle_angle_internal", fmt(shoes[i]->ankleAngle));
    host::setRuleOutput(inst, prefix + "ahp_x_internal", fmt(shoes[i]->ahp[0]));
    host::setRuleOutput(inst, prefix + "ahp_y_internal", fmt(shoes[i]->ahp[1]));
    host::setRuleOutput(inst, prefix + "ahp_z_internal", fmt(shoes[i]->ahp[2]));
  }
  // Right, left and second right AHP, in the same order as the three shoe angles in A47s.
  host::setRuleOutput(inst, "AHPs",
                      "{" + pointLiteral(right.ahp) + ", " + pointLiteral(left.ahp) + ", " + pointLiteral(second.ahp) +
                          "}");
  host::setRuleOutput(inst, "A47s",
                      "{" + fmt(right.shoeAngle) + ", " + fmt(left.shoeAngle) + ", " + fmt(second.shoeAngle) + "}");
  // The SgRP point first, then the right AHP point.
  std::vector<tag_t> output = {host::kit::makeEntity(part, inst, host::kTypePoint, "SgRP", sgrp, true),
                               host::kit::makeEntity(part, inst, host::kTypePoint, "AHP", right.ahp, true)};
  host::setRuleOutput(inst, "Output_Geometry", host::kit::tagList(output));

  const double expressionValues[] = {
      upper,        lower,        lumbar,        right.ahp[0],      right.ahp[1],   right.ahp[2],
      offset,       sgrp[0],      sgrp[1],       sgrp[2],           seat,           left.ahp[0],
      left.ahp[1],  left.ahp[2],  second.ahp[0], second.ahp[1],     second.ahp[2],  right.ahp[0],
      back,         cushion,      right.shoeAngle, right.ankleAngle, pv,            left.shoeAngle,
      second.shoeAngle, kHipAngle, back + 70.0,  kKneeAngle,
  };
  static_assert(sizeof expressionValues / sizeof expressionValues[0] ==
                    sizeof kExpressionOutputs / sizeof kExpressionOutputs[0],
                "one value per output expression");
  // Each listed output names a part expression holding its value, of the unit type the table
  // gives.
  for (std::size_t i = 0; i < sizeof kExpressionOutputs / sizeof kExpressionOutputs[0]; ++i)
    host::kit::outputExpression(part, inst, kExpressionOutputs[i].output, expressionValues[i],
                                kExpressionOutputs[i].angle ? "angle" : "length");

  // The geometry child is described through "HPD_geometry:member" outputs, with the parent output
  // holding the child's class name.
  host::setRuleOutput(inst, "HPD_geometry", "%hpd_geometry");
  host::setRuleOutput(inst, "HPD_geometry:ReferenceFrame", kAbsoluteFrame);
  host::setRuleOutput(inst, "HPD_geometry:Init_center", pointLiteral(sgrp));
  // A right AHP y of -370 with SgRP y -350 gives -20; an SgRP x of 1200 with right AHP x 300 gives
  // rt_L31 900.
  host::setRuleOutput(inst, "HPD_geometry:init_rt_ahp_to_sgrp_Y", fmt(right.ahp[1] - sgrp[1]));
  host::setRuleOutput(inst, "HPD_geometry:rt_L31", fmt(sgrp[0] - right.ahp[0]));

  const bool addSecond = host::kit::flag(inst, "add_2nd_right_leg?");
  std::vector<Leg> legs;
  // Display_Mode 1 shows centre legs only, so the left leg is never shown there; any other mode
  // shows the right leg, plus the left one when "position_left_shoe?" is set. "add_2nd_right_leg?"
  // adds a second leg in either mode.
  if (host::kit::whole(part, inst, {"Display_Mode"}, 0) == 1) {
    legs.push_back({"Center_Leg", &right});
    if (addSecond) legs.push_back({"Center_Leg_2nd", &second});
  } else {
    legs.push_back({"Right_Leg", &right});
    if (host::kit::flag(inst, "position_left_shoe?")) legs.push_back({"Left_Leg", &left});
    if (addSecond) legs.push_back({"Right_Leg_2nd", &second});
  }
  // Every leg gets three lines named after it, such as Right_Leg_thigh, all placed at its shoe's
  // AHP.
  for (const Leg& leg : legs) {
    const std::string child = std::string("HPD_geometry:") + leg.child;
    std::vector<tag_t> made;
    for (const char* piece : {"thigh", "lower_leg", "shoe"})
      made.push_back(host::kit::makeEntity(part, inst, host::kTypeLine, std::string(leg.child) + "_" + piece,
                                           leg.shoe->ahp, true));
    host::setRuleOutput(inst, child, "%hpd_leg");
    host::setRuleOutput(inst, child + ":Display_Geometry", host::kit::tagList(made));
    // Hip, knee, the shoe's ankle and shoe angles, and a legroom of 1000 mm in part units (about
    // 39.37 in an inch part).
    host::setRuleOutput(inst, child + ":angles_and_legroom",
                        "{" + fmt(kHipAngle) + ", " + fmt(kKneeAngle) + ", " + fmt(leg.shoe->ankleAngle) + ", " +
                            fmt(leg.shoe->shoeAngle) + ", " + fmt(mm(part, 1000.0)) + "}");
  }
}

std::vector<host::kit::OutputDecl> hpdOutputs() {
  // One description shared by every output that only echoes an input.
  const char* const same = "the input of the same meaning (the parameter, or the value of the expression it names)";
  std::vector<host::kit::OutputDecl> o = {
      {"rcode", "the rule's result code", "0"},
      {"referenceFrame", "the H-point frame {point(origin), vector(X), vector(Y), vector(Z)}", kAbsoluteFrame},
      {"AHPs", "{right AHP, left AHP, second right AHP} as points, absolute"},
      {"A47s", "the three shoe angles, in the order of AHPs"},
      {"Output_Geometry", "the SgRP and right AHP points made", nullptr, Output::kMade},
      {"chair_height", "seat height H30: " + std::string(same)},
  };
  for (const char* name : {"upper_leg_length_internal", "lower_leg_length_internal", "target_back_angle_internal",
                           "target_lumbar_support_internal", "target_cushion_angle_internal", "pv_angle_internal",
                           "rt_lateral_offset_internal", "update_sgrp_x", "update_sgrp_y", "update_sgrp_z",
                           "update_seat_height", "sgrp_x_internal", "sgrp_y_internal", "sgrp_z_internal"})
    o.push_back({name, same});
  // Five internal outputs per shoe prefix, fifteen in all.
  for (const char* shoe : kShoes)
    for (const char* value : {"shoe_angle_internal", "ankle_angle_internal", "ahp_x_internal", "ahp_y_internal",
                              "ahp_z_internal"})
      o.push_back({std::string(shoe) + value, same});
  // One declaration per entry of kExpressionOutputs, so the table alone decides which expression
  // outputs exist.
  for (const ExpressionOutput& e : kExpressionOutputs)
    o.push_back({e.output, std::string("names the part expression of the ") + e.meaning});
  o.push_back({"HPD_geometry", "the child instance's class", nullptr, Output::kRebuilt});
  o.push_back({"HPD_geometry:ReferenceFrame", "as referenceFrame", nullptr, Output::kRebuilt});
  o.push_back({"HPD_geometry:Init_center", "the SgRP", nullptr, Output::kRebuilt});
  o.push_back({"HPD_geometry:init_rt_ahp_to_sgrp_Y", "right AHP y less SgRP y", nullptr, Output::kRebuilt});
  o.push_back({"HPD_geometry:rt_L31", "SgRP x less right AHP x", nullptr, Output::kRebuilt});
  // Outputs are declared for all five leg children, although one build writes at most three of
  // them.
  for (const char* leg : kLegs) {
    const std::string child = std::string("HPD_geometry:") + leg;
    o.push_back({child, "the leg child's class (%hpd_leg) when the display mode shows it", nullptr,
                 Output::kRebuilt});
    o.push_back({child + ":Display_Geometry", "the thigh, lower leg and shoe lines made", nullptr,
                 Output::kRebuiltMade});
    o.push_back({child + ":angles_and_legroom", "{95.0 hip, 120.0 knee, ankle angle, shoe angle, 1000 mm legroom}",
                 nullptr, Output::kRebuilt});
  }
  return o;
}

// The member list shared by both H-point design classes at registration.
const std::vector<std::string> kHpdMembers = {"rcode",         "referenceFrame", "AHPs",
                                              "Output_Geometry", "HPD_geometry",  "chair_height",
                                              "update_sgrp_x", "update_sgrp_y",  "update_sgrp_z",
                                              "update_seat_height"};

}  // namespace

HOST_RULE_CLASS(HpointDesign, {"%kz_zr_H_point_design_tool", "an H-point design of one seating position",
                               hpdOutputs(), kHpdMembers, buildHpd})
namespace {

// An integer parameter of the vehicle packaging instance, `fallback` when
// the instance or the parameter is missing or not an integer.
int vehicleInteger(const host::RuleInstance* vehicle, const char* name, int fallback) {
  // A null instance, a missing parameter or a value that is not a whole decimal integer all give
  // the fallback.
  if (!vehicle) return fallback;
  // The first parameter whose name matches decides; later duplicates are not looked at.
  for (const host::RuleParam& q : vehicle->params)
    if (host::sameName(q.name, name)) {
      char* end = nullptr;
      const long value = std::strtol(q.value.c_str(), &end, 10);
      // The whole string must be consumed and be non-empty: "3" gives 3, while "3a" and "" give
      // the fallback.
      return end && *end == '\0' && end != q.value.c_str() ? static_cast<int>(value) : fallback;
    }
  return fallback;
}

// The occupant's seat in the vehicle: the class, the driver side and the
// positions of a row come from the vehicle packaging instance its
// vehicle_setting names; the row class is the layout row, and the role in
// the row follows from the layout position and the driver side.
void buildOccupant(host::Part& part, host::RuleInstance& inst) {
  // The full H-point design build runs first, so all its outputs are written before the occupant
  // ones.
  buildHpd(part, inst);
  std::string setting;
  // The loop does not stop at a match, so the last vehicle_setting parameter wins.
  for (const host::RuleParam& q : inst.params)
    if (host::sameName(q.name, "vehicle_setting")) setting = q.value;
  // A trailing colon is dropped before lookup, so "VEHICLE:" and "VEHICLE" name the same instance.
  if (!setting.empty() && setting.back() == ':') setting.pop_back();
  const host::RuleInstance* vehicle = setting.empty() ? nullptr : host::findRule(part.tag, setting);
  const int vehicleClass = vehicleInteger(vehicle, "vehicle_class", 0);
  const int side = vehicleInteger(vehicle, "driver_side", 0);
  // Three positions per row when there is no vehicle instance or it gives none.
  const int n = vehicleInteger(vehicle, "pos_acount", 3);
  const int row = host::kit::whole(part, inst, {"layout_row"}, 0);
  const int pos = host::kit::whole(part, inst, {"layout_pos"}, 0);
  int role = 0;
  // With 3 positions: a rear row gives 0 at positions 0 and 2 and 1 at position 1; a front row
  // with driver side 0 gives 0 at position 0, 1 at position 2 and 2 at position 1; driver side 1
  // swaps the ends; any other side gives 2.
  if (row != 0) role = pos == 0 || pos == n - 1 ? 0 : 1;
  else if (side == 0) role = pos == 0 ? 0 : pos == n - 1 ? 1 : 2;
  else if (side == 1) role = pos == n - 1 ? 0 : pos == 0 ? 1 : 2;
  else role = 2;
  // Written even without a vehicle instance, then holding the defaults 0, 0 and 3.
  host::setRuleOutput(inst, "vehicle_class", std::to_string(vehicleClass));
  host::setRuleOutput(inst, "driver_side", std::to_string(side));
  host::setRuleOutput(inst, "pos_acount", std::to_string(n));
  host::setRuleOutput(inst, "occupant_row", std::to_string(row));
  host::setRuleOutput(inst, "row_position", std::to_string(role));
}

std::vector<host::kit::OutputDecl> occupantOutputs() {
  // The occupant class declares every H-point design output plus its own five.
  std::vector<host::kit::OutputDecl> o = hpdOutputs();
  o.push_back({"vehicle_class", "the vehicle packaging instance's vehicle_class (0 without one)"});
  o.push_back({"driver_side", "the vehicle packaging instance's driver_side, 0 left (0 without one)"});
  o.push_back({"pos_acount", "the vehicle packaging instance's positions per row (3 without one)"});
  o.push_back({"occupant_row", "the layout row: 0 the front row"});
  o.push_back({"row_position",
               "the seat's role in its row: front row 0 driver, 1 outboard passenger, 2 inboard passenger; rear "
               "rows 0 outboard, 1 inboard"});
  return o;
}

}  // namespace

// The child classes have no build function; their members are set only through the parent's
// "HPD_geometry:" outputs.
HOST_RULE_CLASS(OccupantPackaging, {"%kz_zr_occupant_packaging", "an occupant packaging H-point design",
                                    occupantOutputs(), kHpdMembers, buildOccupant})
HOST_RULE_CLASS(HpdGeometry, {"%hpd_geometry", "the geometry child of an H-point design",
                              {},
                              {"ReferenceFrame", "Init_center", "init_rt_ahp_to_sgrp_Y", "rt_L31"}})
HOST_RULE_CLASS(HpdLeg, {"%hpd_leg", "a leg child of an H-point design", {}, {"Display_Geometry",
                                                                               "angles_and_legroom"}})
