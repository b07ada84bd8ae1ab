// The direct field of view rule class (%kz_zr_dfv): the aperture objects an
// instance uses (from its lists or their smart collectors), read back by the
// wizard's edit, and, for a view through an aperture that asks for checkers
// ("CreateChecker?"), the validation object named as the instance with the
// checkers of the driver-side, passenger-side, up and down angles in this
// order. The vision zones and sightlines themselves are the host's and are
// not modelled: the four angles are outputs with plausible defaults that a
// session replaces as it replaces any output; a session's angle that is no
// number leaves its checker without a value and without a result.
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/validation.h"
#include "host/rule_classes/kit.h"

namespace {

// A checker and its angle: the output of the angle (the checker's name)
// and the output naming the part expression the checker reads.
struct Checker {
  const char* name;
  const char* output;
  const char* angle;  // the angle's default, degrees
};
const Checker kCheckers[4] = {
    {"Driver_Side_Angle", "Driver_Side_Angle_exp", "60.0"},
    {"Passenger_Side_Angle", "Passenger_Side_Angle_exp", "60.0"},
    {"Up_Angle", "Up_Angle_exp", "20.0"},
    {"Down_Angle", "Down_Angle_exp", "8.0"},
};
constexpr double kUnbounded = 1e30;

bool angleOf(const host::Part& part, const host::RuleInstance& inst, const Checker& c, double* angle) {
  return host::kit::outputNumber(part, inst, c.name, c.angle, angle);
}

// The validation object of an instance that asks for checkers: each angle
// checked against its minimum from "Required_Data" (data and id sources) or
// against the named requirement of the project (the other sources). An
// instance that does not ask for them has none.
void angleValidation(host::Part& part, host::RuleInstance& inst) {
  const bool wanted = host::kit::flag(inst, "CreateChecker?") &&
                      host::kit::number(part, inst, {"Geometry_or_Angle?"}, 0.0) == 0.0;
  if (!wanted) {
    host::removeValidation(part, inst.name.c_str(), "%kz_zr_dfv");
    return;
  }
  bool valued[4] = {};
  for (int i = 0; i < 4; ++i) {
    double angle = 0.0;
    valued[i] = angleOf(part, inst, kCheckers[i], &angle);
    if (valued[i]) host::kit::outputExpression(part, inst, kCheckers[i].output, angle, "angle");
  }
  const int source = host::kit::whole(part, inst, {"Required_Source_Type"}, 0);
  const std::vector<host::RuleValue> data = host::kit::list(inst, "Required_Data");
  const std::vector<std::string> properties = host::kit::texts(inst, "Required_Property_Names");
  const std::vector<std::string> ids = host::kit::texts(inst, "Required_PQ_Ids");
  const std::string project = host::kit::text(inst, "Required_Project_Name");
  VALIDATION_requirement_s reqs[4] = {};
  std::string minText[4], property[4], expressions[4];
  const char* expressionNames[4];
  const char* checkerNames[4];
  for (int i = 0; i < 4; ++i) {
    const auto n = static_cast<std::size_t>(i);
    VALIDATION_requirement_s& r = reqs[i];
    const bool numbers = source == REQ_SOURCE_DATA || source == REQ_SOURCE_PDM;
    r.source_type = numbers ? REQ_SOURCE_DATA : source;
    const std::vector<std::string>& names = source == REQ_SOURCE_PDM ? ids : properties;
    property[i] = n < names.size() ? names[n] : "";
    r.name = property[i].empty() ? kCheckers[i].name : property[i].c_str();
    r.project_name = project.c_str();
    r.property_name = property[i].c_str();
    r.value_type = REQ_VALUE_RANGE;
    r.login = true;
    r.min = numbers && n < data.size() ? data[n].number : 0.0;
    r.max = kUnbounded;
    minText[i] = host::kit::fmt(r.min);
    r.min_text = minText[i].c_str();
    r.max_text = "";
    expressions[i] = valued[i] ? host::kit::text(inst, kCheckers[i].output) : "";
    expressionNames[i] = expressions[i].c_str();
    checkerNames[i] = kCheckers[i].name;
  }
  const std::string path = "root:" + inst.name + ":";
  tag_t object = NULL_TAG, handles[4] = {};
  if (int rc = host::createValidation(part, path.c_str(), inst.name.c_str(), "Direct_Field_Of_View", "%kz_zr_dfv",
                                      &object))
    ERROR_raise(rc);
  if (int rc = host::setValidationRequirements(object, 4, reqs, handles)) ERROR_raise(rc);
  if (int rc = host::evalValidation(object, 4, handles, expressionNames, checkerNames)) ERROR_raise(rc);
}

void buildDirectFieldOfView(host::Part& part, host::RuleInstance& inst) {
  host::setRuleOutput(inst, "openinglines_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "openinglines", "openinglines_collector")));
  host::setRuleOutput(inst, "windshield_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "windshield", "windshield_collector")));
  angleValidation(part, inst);
}

const char* const kAngle =
    " degrees; a value that is no number leaves its checker without a value and without a result";
const char* const kAngleExpression =
    " as the name of a part expression, with CreateChecker? true and a view through an aperture only; its "
    "checker in the validation object named as the instance reads it";

}  // namespace

namespace {
// The model update's check: the eyellipse the instance was made from,
// given as ellipses.
std::string dfvEyellipseInputs(const host::Part& part, const host::RuleInstance& inst) {
  host::kit::EyellipseNeeds needs;
  needs.ellipseForm = 1;
  return host::kit::eyellipseInputs(part, inst, "Eye", "dfv_percentile", needs);
}
}  // namespace

HOST_RULE_CLASS(DirectFieldOfView,
                {"%kz_zr_dfv",
                 "a direct field of view: with CreateChecker? true and a view through an aperture, the validation "
                 "object named as the instance with the checkers Driver_Side_Angle, Passenger_Side_Angle, Up_Angle "
                 "and Down_Angle, in this order, each passing at or above its minimum of Required_Data",
                 {
                     {"openinglines_used",
                      "the aperture curves or edges: the objects the rules of the single collector in "
                      "\"openinglines_collector\" select, else the objects of \"openinglines\"",
                      "{}"},
                     {"windshield_used",
                      "the aperture faces, as the curves from \"windshield_collector\" or \"windshield\"",
                      "{}"},
                     {"Driver_Side_Angle", std::string("the driver-side angle of the view,") + kAngle, "60.0"},
                     {"Passenger_Side_Angle", std::string("the passenger-side angle of the view,") + kAngle, "60.0"},
                     {"Up_Angle", std::string("the up angle of the view,") + kAngle, "20.0"},
                     {"Down_Angle", std::string("the down angle of the view,") + kAngle, "8.0"},
                     {"Driver_Side_Angle_exp", std::string("Driver_Side_Angle") + kAngleExpression},
                     {"Passenger_Side_Angle_exp", std::string("Passenger_Side_Angle") + kAngleExpression},
                     {"Up_Angle_exp", std::string("Up_Angle") + kAngleExpression},
                     {"Down_Angle_exp", std::string("Down_Angle") + kAngleExpression},
                 },
                 {},
                 buildDirectFieldOfView, false, nullptr, dfvEyellipseInputs})
