// The occupant's driving posture checker rule class (%kz_zr_sae_dp_checker):
// the triangle of the occupant's SgRP, its right accelerator heel point and
// the steering wheel centre in side view, checked against the driving
// posture ranges by the validation object "<instance>_Driver_Posture" with
// four checkers, each bound by tag to the output expression it checks. The
// checkers come in the order hip point angle, heel point angle, steering
// wheel centre angle, heel to steering wheel centre distance.
#include <cmath>
#include <string>
#include <vector>

#include "host/internal/geometry.h"
#include "host/internal/validation.h"
#include "host/rule_classes/kit.h"

namespace {

using P2 = host::geom::SidePoint;
using host::geom::kMillimetresPerInch;

// An output of another instance as a number; 0 when it has none.
double outputOf(const host::Part& part, const host::RuleInstance* inst, const char* name) {
  if (!inst) return 0.0;
  const std::string* literal = host::ruleValue(*inst, name);
  double value = 0.0;
  return literal && host::ruleLiteralNumber(part, *literal, &value) ? value : 0.0;
}

const host::RuleInstance* referenced(const host::RuleInstance& inst, const char* parameter) {
  const std::string* reference = host::ruleValue(inst, parameter);
  return reference ? host::readRulePath(*reference, nullptr) : nullptr;
}

struct Check {
  const char* checker;
  const char* output;
  const char* unitType;
  double min, max;  // lengths in millimetres
};
// The expression object of a part expression, 0 when it has none.
tag_t expressionObject(const host::Part& part, const std::string& name) {
  for (const auto& [tag, e] : part.objects)
    if (e.type == host::kTypeExpression && e.name == name) return tag;
  return NULL_TAG;
}

const Check kChecks[4] = {
    {"Hip_Point_Angle", "Hip_Point_Angle_exp", "angle", 50.67, 69.64},
    {"Heel_Point_Angle", "Heel_Point_Angle_exp", "angle", 45.0, 55.0},
    {"SWC_Point_Angle", "SWC_Point_Angle_exp", "angle", 80.55, 85.55},
    {"Heel_SWC_Distance", "Heel_SWC_Distance_exp", "length", 720.4, 810.8},
};

void buildDpChecker(host::Part& part, host::RuleInstance& inst) {
  const host::RuleInstance* occupant = referenced(inst, "hpd");
  const host::RuleInstance* wheel = referenced(inst, "steer_wheel_instance");
  const P2 hip{outputOf(part, occupant, "sgrp_x_internal"), outputOf(part, occupant, "sgrp_z_internal")};
  const P2 heel{outputOf(part, occupant, "rt_ahp_x_internal"), outputOf(part, occupant, "rt_ahp_z_internal")};
  // The wheel gives its centre's length and height from the heel point.
  std::vector<host::RuleValue> offsets;
  if (wheel) offsets = host::kit::list(*wheel, "Calculate_Param");
  const P2 swc{heel.x + (offsets.size() > 1 ? offsets[0].number : 0.0),
               heel.z + (offsets.size() > 1 ? offsets[1].number : 0.0)};
  using host::geom::angleAt;
  const double values[4] = {angleAt(hip, heel, swc, 0.0), angleAt(heel, hip, swc, 0.0), angleAt(swc, hip, heel, 0.0),
                            std::hypot(swc.x - heel.x, swc.z - heel.z)};

  const double scale = part.units == 1 ? 1.0 / kMillimetresPerInch : 1.0;
  VALIDATION_requirement_s reqs[4] = {};
  std::string minText[4], maxText[4];
  tag_t expressions[4] = {};
  const char* checkerNames[4];
  for (int i = 0; i < 4; ++i) {
    const Check& c = kChecks[i];
    host::kit::outputExpression(part, inst, c.output, values[i], c.unitType);
    const double unit = i == 3 ? scale : 1.0;
    VALIDATION_requirement_s& r = reqs[i];
    r.source_type = REQ_SOURCE_DATA;
    r.name = c.checker;
    r.property_name = c.checker;
    r.value_type = REQ_VALUE_RANGE;
    r.min = c.min * unit;
    r.max = c.max * unit;
    minText[i] = host::kit::fmt(r.min);
    maxText[i] = host::kit::fmt(r.max);
    r.min_text = minText[i].c_str();
    r.max_text = maxText[i].c_str();
    const std::string* name = host::ruleValue(inst, c.output);
    expressions[i] = name ? expressionObject(part, host::parseRuleLiteral(*name).text) : NULL_TAG;
    checkerNames[i] = c.checker;
  }
  const std::string objectName = inst.name + "_Driver_Posture";
  const std::string path = "root:" + inst.name + ":";
  tag_t object = NULL_TAG, handles[4] = {};
  if (int rc = host::createValidation(part, path.c_str(), objectName.c_str(), "Driver_Posture",
                                      "%kz_zr_sae_dp_checker", &object))
    ERROR_raise(rc);
  if (int rc = host::setValidationRequirements(object, 4, reqs, handles)) ERROR_raise(rc);
  if (int rc = host::evalValidationByTag(object, 4, handles, expressions, checkerNames)) ERROR_raise(rc);
}

const char* const kValueMeaning = ", as the name of a part expression its validation object checks";

}  // namespace

HOST_RULE_CLASS(SaeDpChecker,
                {"%kz_zr_sae_dp_checker",
                 "an occupant's driving posture checker: the validation object <instance>_Driver_Posture with "
                 "the checkers Hip_Point_Angle (50.67-69.64 degrees), Heel_Point_Angle (45-55), SWC_Point_Angle "
                 "(80.55-85.55) and Heel_SWC_Distance (720.4-810.8 mm), in this order",
                 {
                     {"Hip_Point_Angle_exp",
                      std::string("the angle at the occupant's SgRP between its right AHP and the steering wheel "
                                  "centre (the AHP + L11, H17 of steer_wheel_instance), degrees") +
                          kValueMeaning},
                     {"Heel_Point_Angle_exp",
                      std::string("the angle at the right AHP between SgRP and steering wheel centre, degrees") +
                          kValueMeaning},
                     {"SWC_Point_Angle_exp",
                      std::string("the angle at the steering wheel centre between SgRP and right AHP, degrees") +
                          kValueMeaning},
                     {"Heel_SWC_Distance_exp",
                      std::string("the right AHP to steering wheel centre distance, part units") + kValueMeaning},
                 },
                 {},
                 buildDpChecker})
