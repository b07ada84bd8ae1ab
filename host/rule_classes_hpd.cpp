// The host's H-point design rule classes (%kz_zr_H_point_design_tool,
// %kz_zr_occupant_packaging and their %hpd_leg children), the hand reach
// class built on the same occupant values (%kz_zr_hand_reach), and the rule-engine
// services their instances are written and read with. The posture the real
// classes solve for is a stand-in: the computed values equal the inputs, and
// every output can be overridden by a session (outputs[CLASS][NAME]).
#include "host/hpd_record.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/session.h"

namespace {

constexpr int kNoInstance = 620002;
constexpr int kNoParameter = 620003;

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Members each class declares, by lower-case class name.
std::map<std::string, std::vector<std::string>>& classMembers() {
  static auto* members = new std::map<std::string, std::vector<std::string>>;
  return *members;
}

std::string fmt(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}

std::string pointLiteral(const double p[3]) {
  return "point(" + fmt(p[0]) + ", " + fmt(p[1]) + ", " + fmt(p[2]) + ")";
}

std::string tagList(const std::vector<tag_t>& tags) {
  std::string s = "{";
  for (std::size_t i = 0; i < tags.size(); ++i) s += (i ? ", " : "") + std::to_string(tags[i]);
  return s + "}";
}

// The value of a literal as a number: numbers, and names of expressions of
// the part (their value). Anything else is absent.
bool literalNumber(const host::Part& part, const std::string& literal, double* out) {
  try {
    host::RuleValue v = host::parseRuleLiteral(literal);
    if (v.kind == host::RuleValue::kNumber || v.kind == host::RuleValue::kInteger) {
      *out = v.number;
      return true;
    }
    if (v.kind == host::RuleValue::kName && part.expressions.count(v.text))
      return EXP_ask_value(part.tag, v.text.c_str(), out) == 0;
  } catch (const Corvane::Error::Exception&) {
  }
  return false;
}

// The first of the named parameters the instance has, as a number.
double input(const host::Part& part, const host::RuleInstance& inst, std::initializer_list<const char*> names,
             double fallback) {
  for (const char* name : names) {
    double v = 0.0;
    for (const host::RuleParam& q : inst.params)
      if (lower(q.name) == lower(name) && literalNumber(part, q.value, &v)) return v;
  }
  return fallback;
}

bool flagParam(const host::RuleInstance& inst, const char* name) {
  for (const host::RuleParam& q : inst.params)
    if (lower(q.name) == lower(name)) return lower(q.value) == "true";
  return false;
}

double mm(const host::Part& part, double value) { return part.units == 1 ? value / 25.4 : value; }

// Removes what an earlier build made: the objects of the output lists and
// every child output.
void removeMade(host::Part& part, host::RuleInstance& inst) {
  std::vector<host::RuleParam> kept;
  for (const host::RuleParam& q : inst.outputs) {
    std::string name = lower(q.name);
    bool made = name == "output_geometry" || (name.rfind("hpd_geometry:", 0) == 0 &&
                                              name.size() > 17 && name.substr(name.size() - 17) == ":display_geometry");
    if (made) {
      try {
        for (const host::RuleValue& v : host::parseRuleLiteral(q.value).items)
          if (v.kind == host::RuleValue::kInteger) part.objects.erase(static_cast<tag_t>(v.integer));
      } catch (const Corvane::Error::Exception&) {
      }
    }
    if (name == "hpd_geometry" || name.rfind("hpd_geometry:", 0) == 0) continue;
    kept.push_back(q);
  }
  inst.outputs = kept;
}

tag_t makeObject(host::Part& part, const host::RuleInstance& inst, int type, const std::string& name,
                 const double pos[3]) {
  host::Entity e;
  e.type = type;
  e.name = inst.name + "_" + name;
  for (int k = 0; k < 3; ++k) e.pos[k] = pos[k];
  e.owner = inst.tag;
  return host::addObject(part.tag, e);
}

// An output expression of the instance: the output names a part expression
// holding the value. Writing the instance again gives the expression it
// already names the new value, so renames and prefixes made since stay.
void outputExpression(host::Part& part, host::RuleInstance& inst, const char* output, double value,
                      const char* unitType) {
  std::string name;
  if (const std::string* old = host::ruleValue(inst, output)) {
    try {
      host::RuleValue v = host::parseRuleLiteral(*old);
      if (v.kind == host::RuleValue::kName && part.expressions.count(v.text)) name = v.text;
    } catch (const Corvane::Error::Exception&) {
    }
  }
  if (name.empty()) {
    name = output;
    for (int n = 1; part.expressions.count(name); ++n) name = std::string(output) + "_" + std::to_string(n);
    host::Entity e;
    e.type = host::kTypeExpression;
    e.name = name;
    host::addObject(part.tag, e);
  }
  part.expressions[name] = host::Expression{name, fmt(value), unitType};
  host::setRuleOutput(inst, output, name);
}

// One shoe's inputs: AHP and the shoe and ankle angles.
struct Shoe {
  double ahp[3];
  double shoeAngle;
  double ankleAngle;
};

Shoe readShoe(const host::Part& part, const host::RuleInstance& inst, const std::string& prefix) {
  Shoe s{};
  const char* axes[3] = {"x", "y", "z"};
  for (int k = 0; k < 3; ++k) {
    std::string plain = prefix + "ahp_" + axes[k];
    std::string exp = plain + "_exp_v1";
    s.ahp[k] = input(part, inst, {plain.c_str(), exp.c_str()}, 0.0);
  }
  std::string shoe = prefix + "shoe_angle", shoeExp = shoe + "_exp_v1";
  s.shoeAngle = input(part, inst, {shoe.c_str(), shoeExp.c_str()}, 51.0);
  std::string ankle = prefix + "ankle_angle", ankleExp = ankle + "_exp_v1";
  s.ankleAngle = input(part, inst, {ankle.c_str(), ankleExp.c_str()}, 90.0);
  return s;
}

// The legs of a display mode: three-dimensional (0) right, left and second
// right; two-dimensional (1) the centre legs.
struct Leg {
  const char* child;
  const Shoe* shoe;
};

// %kz_zr_H_point_design_tool and %kz_zr_occupant_packaging. The stand-in
// posture keeps the inputs: every computed value is the input of the same
// meaning (parameter or the value of the expression it names). Outputs:
//   "rcode" 0 (the rule's result code);
//   "referenceFrame" the H-point frame {point(origin), vector(X), vector(Y),
//     vector(Z)}, the absolute frame;
//   computed values "upper_leg_length_internal", "lower_leg_length_internal",
//     "target_back_angle_internal", "target_lumbar_support_internal",
//     "target_cushion_angle_internal", "pv_angle_internal",
//     "rt_shoe_angle_internal", "rt_ankle_angle_internal", "rt_ahp_x_internal"
//     (y, z), "rt_lateral_offset_internal", and the same for the "lt_" and
//     "rt_2nd_" shoes, "update_sgrp_x" (y, z), "update_seat_height",
//     "chair_height";
//   "AHPs" {right AHP, left AHP, second right AHP} as points, absolute, and
//     "A47s" their shoe angles; "sgrp_x_internal" (y, z) the SgRP;
//   "Output_Geometry" the SgRP and right AHP points it makes;
//   the 28 output expressions ("upper_leg_length_exp_output", ...,
//     "prp_x_exp", "rt_hip_angle_exp", "rt_thigh_angle_exp",
//     "rt_knee_angle_exp"): each names a part expression of the value, made
//     with the output's name (or "<name>_<n>" when taken);
//   child "HPD_geometry" (%hpd_geometry) with "ReferenceFrame" (as
//     referenceFrame), "Init_center" (the SgRP), "init_rt_ahp_to_sgrp_Y" (right
//     AHP y less SgRP y, the lateral step from the SgRP to the heel) and
//     "rt_L31" (SgRP x less right AHP x);
//   legs (%hpd_leg) under "HPD_geometry": with "Display_Mode" 0 "Right_Leg",
//     "Left_Leg" when "position_left_shoe?" is TRUE and "Right_Leg_2nd" when
//     "add_2nd_right_leg?" is TRUE; with "Display_Mode" 1 "Center_Leg" and
//     "Center_Leg_2nd" (second right leg added). Each has "Display_Geometry"
//     (three lines it makes: thigh, lower leg, shoe) and
//     "angles_and_legroom" {95.0 hip, 120.0 knee, the ankle angle, the shoe
//     angle, 1000 mm legroom}.
void buildHpd(host::Part& part, host::RuleInstance& inst) {
  removeMade(part, inst);
  const double upper = input(part, inst, {"upper_leg_length", "upper_leg_length_exp_v1"}, mm(part, 445.0));
  const double lower = input(part, inst, {"lower_leg_length", "lower_leg_length_exp_v1"}, mm(part, 400.0));
  const double back = input(part, inst, {"back_angle_exp_v1", "target_back_angle"}, 22.0);
  const double lumbar = input(part, inst, {"lumbar_support_exp_v1", "target_lumbar_support"}, 0.0);
  const double cushion = input(part, inst, {"cushion_angle_exp_v1", "target_cushion_angle"}, 0.0);
  const double pv = input(part, inst, {"pv_angle", "pv_angle_exp_v1", "target_pv_angle"}, 0.0);
  const double offset = input(part, inst, {"rt_lateral_offset", "rt_lateral_offset_exp_v1"}, 0.0);
  double sgrp[3];
  sgrp[0] = input(part, inst, {"input_sgrp_x", "sgrp_x_exp_v1"}, 0.0);
  sgrp[1] = input(part, inst, {"input_sgrp_y", "sgrp_y_exp_v1"}, 0.0);
  sgrp[2] = input(part, inst, {"input_sgrp_z", "sgrp_z_exp_v1"}, 0.0);
  const double seat = input(part, inst, {"Input_Seat_Height", "seat_height_exp_v1"}, 0.0);
  const Shoe right = readShoe(part, inst, "rt_");
  const Shoe left = readShoe(part, inst, "lt_");
  const Shoe second = readShoe(part, inst, "rt_2nd_");

  host::setRuleOutput(inst, "rcode", "0");
  const char* frame = "{point(0.000000, 0.000000, 0.000000), vector(1, 0, 0), vector(0, 1, 0), vector(0, 0, 1)}";
  host::setRuleOutput(inst, "referenceFrame", frame);
  const std::pair<const char*, double> values[] = {
      {"upper_leg_length_internal", upper},  {"lower_leg_length_internal", lower},
      {"target_back_angle_internal", back},  {"target_lumbar_support_internal", lumbar},
      {"target_cushion_angle_internal", cushion}, {"pv_angle_internal", pv},
      {"rt_lateral_offset_internal", offset}, {"update_sgrp_x", sgrp[0]},
      {"update_sgrp_y", sgrp[1]},            {"update_sgrp_z", sgrp[2]},
      {"update_seat_height", seat},          {"chair_height", seat},
      // The SgRP as the SgRP step compares it.
      {"sgrp_x_internal", sgrp[0]},          {"sgrp_y_internal", sgrp[1]},
      {"sgrp_z_internal", sgrp[2]},
  };
  for (const auto& [name, value] : values) host::setRuleOutput(inst, name, fmt(value));
  for (const auto& [prefix, shoe] : {std::pair<std::string, const Shoe*>{"rt_", &right},
                                     {"lt_", &left},
                                     {"rt_2nd_", &second}}) {
    host::setRuleOutput(inst, prefix + "shoe_angle_internal", fmt(shoe->shoeAngle));
    host::setRuleOutput(inst, prefix + "ankle_angle_internal", fmt(shoe->ankleAngle));
    host::setRuleOutput(inst, prefix + "ahp_x_internal", fmt(shoe->ahp[0]));
    host::setRuleOutput(inst, prefix + "ahp_y_internal", fmt(shoe->ahp[1]));
    host::setRuleOutput(inst, prefix + "ahp_z_internal", fmt(shoe->ahp[2]));
  }
  host::setRuleOutput(inst, "AHPs",
                      "{" + pointLiteral(right.ahp) + ", " + pointLiteral(left.ahp) + ", " + pointLiteral(second.ahp) +
                          "}");
  host::setRuleOutput(inst, "A47s",
                      "{" + fmt(right.shoeAngle) + ", " + fmt(left.shoeAngle) + ", " + fmt(second.shoeAngle) + "}");
  std::vector<tag_t> output = {makeObject(part, inst, host::kTypePoint, "SgRP", sgrp),
                               makeObject(part, inst, host::kTypePoint, "AHP", right.ahp)};
  host::setRuleOutput(inst, "Output_Geometry", tagList(output));

  const double hip = 95.0, knee = 120.0, thigh = back + 70.0;
  const std::pair<const char*, double> lengths[] = {
      {"upper_leg_length_exp_output", upper}, {"lower_leg_length_exp_output", lower},
      {"lumbar_support_exp_output", lumbar},  {"rt_ahp_x_exp_output", right.ahp[0]},
      {"rt_ahp_y_exp_output", right.ahp[1]},  {"rt_ahp_z_exp_output", right.ahp[2]},
      {"rt_lateral_offset_exp_output", offset}, {"sgrp_x_exp_output", sgrp[0]},
      {"sgrp_y_exp_output", sgrp[1]},         {"sgrp_z_exp_output", sgrp[2]},
      {"seat_height_exp_output", seat},       {"lt_ahp_x_exp_output", left.ahp[0]},
      {"lt_ahp_y_exp_output", left.ahp[1]},   {"lt_ahp_z_exp_output", left.ahp[2]},
      {"rt_2nd_ahp_x_exp_output", second.ahp[0]}, {"rt_2nd_ahp_y_exp_output", second.ahp[1]},
      {"rt_2nd_ahp_z_exp_output", second.ahp[2]}, {"prp_x_exp", right.ahp[0]},
  };
  for (const auto& [name, value] : lengths) outputExpression(part, inst, name, value, "length");
  const std::pair<const char*, double> angles[] = {
      {"back_angle_exp_output", back},      {"cushion_angle_exp_output", cushion},
      {"rt_shoe_angle_exp_output", right.shoeAngle}, {"rt_ankle_angle_exp_output", right.ankleAngle},
      {"pv_angle_exp_output", pv},          {"lt_shoe_angle_exp_output", left.shoeAngle},
      {"rt_2nd_shoe_angle_exp_output", second.shoeAngle}, {"rt_hip_angle_exp", hip},
      {"rt_thigh_angle_exp", thigh},        {"rt_knee_angle_exp", knee},
  };
  for (const auto& [name, value] : angles) outputExpression(part, inst, name, value, "angle");

  host::setRuleOutput(inst, "HPD_geometry", "%hpd_geometry");
  host::setRuleOutput(inst, "HPD_geometry:ReferenceFrame", frame);
  host::setRuleOutput(inst, "HPD_geometry:Init_center", pointLiteral(sgrp));
  host::setRuleOutput(inst, "HPD_geometry:init_rt_ahp_to_sgrp_Y", fmt(right.ahp[1] - sgrp[1]));
  host::setRuleOutput(inst, "HPD_geometry:rt_L31", fmt(sgrp[0] - right.ahp[0]));

  int displayMode = static_cast<int>(input(part, inst, {"Display_Mode"}, 0.0));
  bool addSecond = flagParam(inst, "add_2nd_right_leg?");
  std::vector<Leg> legs;
  if (displayMode == 1) {
    legs.push_back({"Center_Leg", &right});
    if (addSecond) legs.push_back({"Center_Leg_2nd", &second});
  } else {
    legs.push_back({"Right_Leg", &right});
    if (flagParam(inst, "position_left_shoe?")) legs.push_back({"Left_Leg", &left});
    if (addSecond) legs.push_back({"Right_Leg_2nd", &second});
  }
  for (const Leg& leg : legs) {
    std::string child = std::string("HPD_geometry:") + leg.child;
    std::vector<tag_t> made;
    for (const char* piece : {"thigh", "lower_leg", "shoe"})
      made.push_back(makeObject(part, inst, host::kTypeLine, std::string(leg.child) + "_" + piece, leg.shoe->ahp));
    host::setRuleOutput(inst, child, "%hpd_leg");
    host::setRuleOutput(inst, child + ":Display_Geometry", tagList(made));
    host::setRuleOutput(inst, child + ":angles_and_legroom",
                        "{" + fmt(hip) + ", " + fmt(knee) + ", " + fmt(leg.shoe->ankleAngle) + ", " +
                            fmt(leg.shoe->shoeAngle) + ", " + fmt(mm(part, 1000.0)) + "}");
  }
}

// The hand reach class (%kz_zr_hand_reach). The envelopes themselves are the
// host's; here each chosen kind is one stand-in entity. What it reads:
//   the seven occupant values from "HR_A40_exp_v1" ... "HR_H70_exp_v1" (or
//     the names without "_v1" of version-0 instances), or, with "RefHPD?"
//     TRUE, from the H-point design instance "hpd" names (its back angle,
//     hip angle, seat height, SgRP and right AHP outputs); a reference that
//     names no instance raises 620002;
//   the four steering wheel values "HR_L11_exp_v1" ... "HR_A18_exp_v1";
//   "Envelope_Type" and "Envelope_Color" (four entries each).
// What it sets:
//   "Back_Angle_Input", "Hip_Angle_Input", "Chair_Height_Input",
//     "Chair_Distance_Input", "AHP_X_Input", "SgRP_Y_Input", "SgRP_Z_Input":
//     the occupant values it used;
//   "SgRP" (L8 + L53, W20, H70), "AHP" (L8, W20, H70 - H30) and "SWC"
//     (L8 + L11, W20, H70 - H30 + H17) as points in vehicle coordinates;
//   "Output_Geometry": one entity per chosen kind in its colour: three
//     surfaces (solid, subtype 2) named "<instance>_three_finger",
//     "_extended_finger", "_full_hand", and a coordinate system
//     "<instance>_reference_csys" at the SgRP.
double hpdOutput(const host::Part& part, const host::RuleInstance& hpd, const char* output) {
  const std::string* literal = host::ruleValue(hpd, output);
  double value = 0.0;
  return literal && literalNumber(part, *literal, &value) ? value : 0.0;
}

void buildHandReach(host::Part& part, host::RuleInstance& inst) {
  removeMade(part, inst);
  static const char* const occupantNames[] = {"HR_A40_exp", "HR_A42_exp", "HR_H30_exp", "HR_L53_exp",
                                              "HR_L8_exp",  "HR_W20_exp", "HR_H70_exp"};
  double occupant[7];
  if (flagParam(inst, "RefHPD?")) {
    const std::string* reference = host::ruleValue(inst, "hpd");
    host::RuleInstance* hpd = reference ? host::resolveRulePath(*reference, nullptr) : nullptr;
    if (!hpd) ERROR_raise(kNoInstance);
    const double sgrpX = hpdOutput(part, *hpd, "sgrp_x_exp_output");
    const double ahpX = hpdOutput(part, *hpd, "rt_ahp_x_exp_output");
    const double values[7] = {hpdOutput(part, *hpd, "back_angle_exp_output"),
                              hpdOutput(part, *hpd, "rt_hip_angle_exp"),
                              hpdOutput(part, *hpd, "seat_height_exp_output"),
                              sgrpX - ahpX,
                              ahpX,
                              hpdOutput(part, *hpd, "sgrp_y_exp_output"),
                              hpdOutput(part, *hpd, "sgrp_z_exp_output")};
    for (int i = 0; i < 7; ++i) occupant[i] = values[i];
  } else {
    for (int i = 0; i < 7; ++i) {
      const std::string v1 = std::string(occupantNames[i]) + "_v1";
      occupant[i] = input(part, inst, {v1.c_str(), occupantNames[i]}, 0.0);
    }
  }
  static const char* const inputs[] = {"Back_Angle_Input",     "Hip_Angle_Input", "Chair_Height_Input",
                                       "Chair_Distance_Input", "AHP_X_Input",     "SgRP_Y_Input",
                                       "SgRP_Z_Input"};
  for (int i = 0; i < 7; ++i) host::setRuleOutput(inst, inputs[i], fmt(occupant[i]));
  const double l11 = input(part, inst, {"HR_L11_exp_v1", "HR_L11_exp"}, 0.0);
  const double h17 = input(part, inst, {"HR_H17_exp_v1", "HR_H17_exp"}, 0.0);
  const double h30 = occupant[2], l53 = occupant[3], l8 = occupant[4], w20 = occupant[5], h70 = occupant[6];
  const double sgrp[3] = {l8 + l53, w20, h70};
  const double ahp[3] = {l8, w20, h70 - h30};
  const double swc[3] = {l8 + l11, w20, h70 - h30 + h17};
  host::setRuleOutput(inst, "SgRP", pointLiteral(sgrp));
  host::setRuleOutput(inst, "AHP", pointLiteral(ahp));
  host::setRuleOutput(inst, "SWC", pointLiteral(swc));

  std::vector<bool> types(4, false);
  std::vector<long> colors(4, 1);
  try {
    if (const std::string* t = host::ruleValue(inst, "Envelope_Type")) {
      host::RuleValue v = host::parseRuleLiteral(*t);
      for (std::size_t i = 0; i < v.items.size() && i < 4; ++i) types[i] = v.items[i].boolean;
    }
    if (const std::string* c = host::ruleValue(inst, "Envelope_Color")) {
      host::RuleValue v = host::parseRuleLiteral(*c);
      for (std::size_t i = 0; i < v.items.size() && i < 4; ++i) colors[i] = v.items[i].integer;
    }
  } catch (const Corvane::Error::Exception&) {
  }
  static const char* const kinds[] = {"three_finger", "extended_finger", "full_hand", "reference_csys"};
  std::vector<tag_t> made;
  for (int k = 0; k < 4; ++k) {
    if (!types[k]) continue;
    tag_t tag = makeObject(part, inst, k == 3 ? host::kTypeCsys : host::kTypeSolid, kinds[k], k == 3 ? sgrp : swc);
    host::Entity& e = part.objects[tag];
    if (k != 3) e.subtype = 2;
    e.color = static_cast<int>(colors[k]);
    made.push_back(tag);
  }
  host::setRuleOutput(inst, "Output_Geometry", tagList(made));
}

struct Classes {
  Classes() {
    const std::vector<std::string> hpdMembers = {
        "rcode", "referenceFrame", "AHPs", "Output_Geometry", "HPD_geometry", "chair_height",
        "update_sgrp_x", "update_sgrp_y", "update_sgrp_z", "update_seat_height"};
    for (const char* cls : {"%kz_zr_H_point_design_tool", "%kz_zr_occupant_packaging"}) {
      host::registerRuleClass(cls, buildHpd);
      classMembers()[lower(cls)] = hpdMembers;
    }
    classMembers()["%hpd_geometry"] = {"ReferenceFrame", "Init_center", "init_rt_ahp_to_sgrp_Y", "rt_L31"};
    classMembers()["%hpd_leg"] = {"Display_Geometry", "angles_and_legroom"};
    host::registerRuleClass("%kz_zr_hand_reach", buildHandReach);
  }
} classes;

}  // namespace

int HK_RL_ask_instance_class(const char* path, char** ruleClass) {
  *ruleClass = nullptr;
  if (int rc = host::fault("HK_RL_ask_instance_class", true)) return rc;
  std::string child;
  host::RuleInstance* inst = host::resolveRulePath(path ? path : "", &child);
  if (!inst) return kNoInstance;
  if (child.empty()) {
    *ruleClass = SM_string_copy(inst->ruleClass.c_str());
    return 0;
  }
  for (const host::RuleParam& q : inst->outputs)
    if (lower(q.name) == lower(child) && !q.value.empty() && q.value[0] == '%') {
      *ruleClass = SM_string_copy(q.value.c_str());
      return 0;
    }
  return kNoInstance;
}

bool HK_RL_is_rule_in_class(const char* ruleClass, const char* member) {
  auto it = classMembers().find(lower(ruleClass ? ruleClass : ""));
  if (it == classMembers().end()) return false;
  for (const std::string& m : it->second)
    if (lower(m) == lower(member ? member : "")) return true;
  return false;
}

int ZR_ask_input_expression_str(const char* instance, int version, const char* oldName, const char* newName,
                                const char* valueName, char** text, bool* isExpression) {
  *text = nullptr;
  *isExpression = false;
  if (int rc = host::fault("ZR_ask_input_expression_str", true)) return rc;
  std::string name = instance ? instance : "";
  if (lower(name).rfind("root:", 0) == 0) name = name.substr(5);
  if (!name.empty() && name.back() == ':') name.pop_back();
  host::Part* part = host::findPart(host::session().model.workPart);
  host::RuleInstance* inst = part ? host::findRule(part->tag, name) : nullptr;
  if (!inst) return kNoInstance;
  const char* inputName = version == 0 ? oldName : newName;
  const std::string* literal = nullptr;
  for (const host::RuleParam& q : inst->params)
    if (lower(q.name) == lower(inputName ? inputName : "")) literal = &q.value;
  if (literal) {
    try {
      host::RuleValue v = host::parseRuleLiteral(*literal);
      if (v.kind == host::RuleValue::kName && part->expressions.count(v.text)) {
        *text = SM_string_copy(part->expressions[v.text].formula.c_str());
        *isExpression = true;
        return 0;
      }
    } catch (const Corvane::Error::Exception&) {
    }
  }
  double value = 0.0;
  const std::string* computed = valueName ? host::ruleValue(*inst, valueName) : nullptr;
  if (!(computed && literalNumber(*part, *computed, &value)) && !(literal && literalNumber(*part, *literal, &value)))
    return kNoParameter;
  *text = SM_string_copy(fmt(value).c_str());
  return 0;
}

int ZR_create_extractions(int count, tag_t* objects, Corvane::FEATURE_RECORD* record, int* extracted) {
  *extracted = 0;
  if (int rc = host::fault("ZR_create_extractions", true)) return rc;
  host::Part* work = host::findPart(host::session().model.workPart);
  if (!work) return 630002;
  std::vector<tag_t> made;
  for (int i = 0; i < count; ++i) {
    const host::Entity* source = host::findObject(objects[i]);
    if (!source || source->part == work->tag) continue;
    std::string name = "EXTRACT(" + source->name + ")";
    tag_t extract = NULL_TAG;
    for (const auto& [tag, e] : work->objects)
      if (e.name == name && e.occurrenceOf == NULL_TAG && e.data.size() == 1 &&
          static_cast<tag_t>(e.data[0]) == objects[i])
        extract = tag;
    if (extract == NULL_TAG) {
      host::Entity e;
      e.type = source->type;
      e.subtype = source->subtype;
      e.name = name;
      for (int k = 0; k < 3; ++k) e.pos[k] = source->pos[k];
      e.data = {static_cast<double>(objects[i])};
      extract = host::addObject(work->tag, e);
    }
    made.push_back(extract);
    objects[i] = extract;
    ++*extracted;
  }
  host::record({{"extractions", made}, {"record", record ? 1 : 0}});
  return 0;
}
