// The A-pillar obstruction rule class (%kz_zr_a_pillar_obstruction_area):
// the eye and limit points and the geometry an instance uses (from its
// lists or their smart collectors), read back by the wizard's edit, the
// side of the pillar, and, unless the instance only limits the criteria
// geometry by eye and head turn angles (AnalysisMethod 1 with LimitMethod
// 2), the validation object named as the instance with the checkers of the
// obstruction, eye rotation (SAE standards 0 and 1 only) and head turn
// angles in this order. The sight lines and the obstruction area are the
// host's and are not modelled: the three angles, "rcode" and "obstruction?"
// are outputs with plausible defaults that a session replaces as it
// replaces any output; a session's angle that is no number leaves its
// checker without a value and without a result.
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/validation.h"
#include "host/rule_classes/kit.h"

namespace {
namespace apo {

// A checker: its name (also the output holding its angle), the output
// naming the part expression it reads, and the angle's default (degrees).
struct Checker {
  const char* name;
  const char* output;
  const char* angle;
};
const Checker kObstruction = {"Obstruction_Angle", "Obstruction_Angle_exp", "6.2"};
const Checker kEyeRotation = {"Eye_Rotation_Angle", "Eye_Rotation_Angle_exp", "30.0"};
const Checker kHeadTurn = {"Head_Turn_Angle", "Head_Turn_Angle_exp", "43.2"};
constexpr double kUnbounded = 1e30;

bool angleOf(const host::Part& part, const host::RuleInstance& inst, const Checker& c, double* angle) {
  return host::kit::outputNumber(part, inst, c.name, c.angle, angle);
}

// A point input: the position of the object it refers to, or the point
// literal itself; the origin when it is neither.
std::string pointUsed(const host::RuleInstance& inst, const char* name) {
  const std::string* v = host::ruleValue(inst, name);
  double p[3] = {0.0, 0.0, 0.0};
  if (v) {
    try {
      const host::RuleValue value = host::parseRuleLiteral(*v);
      if (value.kind == host::RuleValue::kPoint) {
        for (int i = 0; i < 3; ++i) p[i] = value.xyz[i];
      } else if (value.kind == host::RuleValue::kInteger) {
        if (const host::Entity* e = host::viewObject(static_cast<tag_t>(value.integer)))
          for (int i = 0; i < 3; ++i) p[i] = e->pos[i];
      }
    } catch (const Corvane::Error::Exception&) {
    }
  }
  return host::kit::pointLiteral(p);
}

// The validation object: each angle checked against its maximum from
// "Required_Data" (data and id sources) or against the named requirement of
// the project (the other sources). The SAE standards check the obstruction,
// eye rotation and head turn angles; EEC/ECE and GB the obstruction and head
// turn angles. An instance limiting the criteria geometry by angles, or
// naming a requirement source the validation application does not know,
// has none.
void angleValidation(host::Part& part, host::RuleInstance& inst) {
  const int analysis = host::kit::whole(part, inst, {"AnalysisMethod"}, 0);
  const int limit = host::kit::whole(part, inst, {"LimitMethod"}, 0);
  const int source = host::kit::whole(part, inst, {"Required_Source_Type"}, 0);
  const bool known = source == REQ_SOURCE_DATA || source == REQ_SOURCE_SPREADSHEET || source == REQ_SOURCE_SERVER ||
                     source == REQ_SOURCE_XML || source == REQ_SOURCE_PDM;
  if ((analysis == 1 && limit == 2) || !known) {
    host::removeValidation(part, inst.name.c_str(), "%kz_zr_a_pillar_obstruction_area");
    return;
  }
  const int standard = host::kit::whole(part, inst, {"standard"}, 0);
  std::vector<const Checker*> checkers = {&kObstruction};
  if (standard == 0 || standard == 1) checkers.push_back(&kEyeRotation);
  checkers.push_back(&kHeadTurn);
  const std::size_t count = checkers.size();
  std::vector<bool> valued(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    double angle = 0.0;
    valued[i] = angleOf(part, inst, *checkers[i], &angle);
    if (valued[i]) host::kit::outputExpression(part, inst, checkers[i]->output, angle, "angle");
  }
  const std::vector<host::RuleValue> data = host::kit::list(inst, "Required_Data");
  const std::vector<std::string> properties = host::kit::texts(inst, "Required_Property_Names");
  const std::vector<std::string> ids = host::kit::texts(inst, "Required_PQ_Ids");
  const std::string project = host::kit::text(inst, "Required_Project_Name");
  std::vector<VALIDATION_requirement_s> reqs(count);
  std::vector<std::string> maxText(count), property(count), expressions(count);
  std::vector<const char*> expressionNames(count), checkerNames(count);
  for (std::size_t i = 0; i < count; ++i) {
    VALIDATION_requirement_s& r = reqs[i];
    const bool numbers = source == REQ_SOURCE_DATA || source == REQ_SOURCE_PDM;
    r.source_type = numbers ? REQ_SOURCE_DATA : source;
    const std::vector<std::string>& names = source == REQ_SOURCE_PDM ? ids : properties;
    property[i] = i < names.size() ? names[i] : "";
    r.name = property[i].empty() ? checkers[i]->name : property[i].c_str();
    r.project_name = project.c_str();
    r.property_name = property[i].c_str();
    r.value_type = REQ_VALUE_RANGE;
    r.login = true;
    r.min = -kUnbounded;
    r.max = numbers && i < data.size() ? data[i].number : 0.0;
    maxText[i] = host::kit::fmt(r.max);
    r.min_text = "";
    r.max_text = maxText[i].c_str();
    expressions[i] = valued[i] ? host::kit::text(inst, checkers[i]->output) : "";
    expressionNames[i] = expressions[i].c_str();
    checkerNames[i] = checkers[i]->name;
  }
  const std::string path = "root:" + inst.name + ":";
  tag_t object = NULL_TAG;
  std::vector<tag_t> handles(count, NULL_TAG);
  const int n = static_cast<int>(count);
  if (int rc = host::createValidation(part, path.c_str(), inst.name.c_str(), "A_Pillar_Obstruction",
                                      "%kz_zr_a_pillar_obstruction_area", &object))
    ERROR_raise(rc);
  if (int rc = host::setValidationRequirements(object, n, reqs.data(), handles.data())) ERROR_raise(rc);
  if (int rc = host::evalValidation(object, n, handles.data(), expressionNames.data(), checkerNames.data()))
    ERROR_raise(rc);
}

void buildAPillarObstruction(host::Part& part, host::RuleInstance& inst) {
  host::setRuleOutput(inst, "Existing_P_point", pointUsed(inst, "Existing_P_point_input"));
  host::setRuleOutput(inst, "LimitPoint", pointUsed(inst, "LimitPoint_input"));
  host::setRuleOutput(inst, "APillarGeom_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "A_pillar_geometry", "APillarGeom_collector")));
  host::setRuleOutput(inst, "LimitGeometry_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "LimitGeometry", "LimitGeometry_collector")));
  host::setRuleOutput(
      inst, "AdditionalGeometry_used",
      host::kit::tagList(host::kit::objectsUsed(inst, "AdditionalGeometry", "AdditionalGeometry_collector")));
  const bool left = host::kit::number(part, inst, {"a_pillar_side_input"}, 0.0) == 0.0;
  host::setRuleOutput(inst, "left_side_a_pillar?", left ? "TRUE" : "FALSE");
  angleValidation(part, inst);
}

const char* const kAngle =
    " degrees; a value that is no number leaves its checker without a value and without a result";
const char* const kAngleExpression =
    " as the name of a part expression, outside the angle limits (AnalysisMethod 1 with LimitMethod 2) only; "
    "its checker in the validation object named as the instance reads it";
const char* const kUsed = ": the objects the rules of the single collector in \"";

}  // namespace apo
}  // namespace

namespace {
// The model update's check: the eyellipse the instance was made from, as
// the wizard's eyellipse step takes one for the instance's standard and eye
// method: ellipses of its class for SAE (with the SAE eye points for the
// eye points of class A), lines for EEC and GB (with the EEC eye points
// for the eye points).
std::string apoEyellipseInputs(const host::Part& part, const host::RuleInstance& inst) {
  const int standard = host::kit::whole(part, inst, {"standard"}, 0);
  const bool eyePoints = host::kit::whole(part, inst, {"EyeMethod"}, 0) == 0;
  host::kit::EyellipseNeeds needs;
  if (standard == 0 || standard == 1) {
    needs.ellipseForm = 1;
    needs.vehicleClass = standard;
    if (standard == 0 && eyePoints) needs.saeEyePoints = 1;
  } else {
    needs.lineForm = 1;
    if (eyePoints) needs.eecEyePoints = 1;
  }
  return host::kit::eyellipseInputs(part, inst, "eyellipse", "eyellipse_percentile", needs);
}
}  // namespace

HOST_RULE_CLASS(APillarObstruction,
                {"%kz_zr_a_pillar_obstruction_area",
                 "an A-pillar obstruction area: unless AnalysisMethod is 1 with LimitMethod 2 or "
                 "Required_Source_Type is none of 0, 1, 2, 3 and 5, the validation object "
                 "named as the instance with the checkers Obstruction_Angle, Eye_Rotation_Angle (standards 0 and 1 "
                 "only) and Head_Turn_Angle, in this order, each passing at or below its maximum of Required_Data",
                 {
                     {"rcode", "the result of the analysis: 0 when it succeeded, else the host's failure code", "0"},
                     {"obstruction?", "whether the A-pillar geometry forms an obstruction (AnalysisMethod 0)",
                      "TRUE"},
                     {"left_side_a_pillar?", "TRUE when \"a_pillar_side_input\" is 0 (the left side), else FALSE"},
                     {"Existing_P_point",
                      "the pivot point: the position of the point object \"Existing_P_point_input\" refers to, or "
                      "that parameter's point"},
                     {"LimitPoint",
                      "the limit point: the position of the point object \"LimitPoint_input\" refers to, or that "
                      "parameter's point"},
                     {"APillarGeom_used",
                      std::string("the A-pillar geometry") + apo::kUsed +
                          "APillarGeom_collector\" select, else the objects of \"A_pillar_geometry\"",
                      "{}"},
                     {"LimitGeometry_used",
                      std::string("the limitation geometry") + apo::kUsed +
                          "LimitGeometry_collector\" select, else the objects of \"LimitGeometry\"",
                      "{}"},
                     {"AdditionalGeometry_used",
                      std::string("the additional geometry") + apo::kUsed +
                          "AdditionalGeometry_collector\" select, else the objects of \"AdditionalGeometry\"",
                      "{}"},
                     {"Obstruction_Angle", std::string("the obstruction angle,") + apo::kAngle, "6.2"},
                     {"Eye_Rotation_Angle", std::string("the eye rotation angle (standards 0 and 1),") + apo::kAngle,
                      "30.0"},
                     {"Head_Turn_Angle", std::string("the head turn angle,") + apo::kAngle, "43.2"},
                     {"Obstruction_Angle_exp", std::string("Obstruction_Angle") + apo::kAngleExpression},
                     {"Eye_Rotation_Angle_exp", std::string("Eye_Rotation_Angle") + apo::kAngleExpression},
                     {"Head_Turn_Angle_exp", std::string("Head_Turn_Angle") + apo::kAngleExpression},
                 },
                 {},
                 apo::buildAPillarObstruction, false, nullptr, apoEyellipseInputs})
