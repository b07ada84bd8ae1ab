// The mirror certification rule class (%kz_zr_mirror_certification): the
// objects an instance uses (from its lists or their smart collectors), read
// back by the wizard's edit, the error code and certification flag the
// wizard reads after a write, and the validation object named as the
// instance with the two checkers its location and standard code call for.
// The vision rays and field-of-view geometry are the host's and are not
// modelled: the checked values are outputs with plausible defaults that a
// session replaces as it replaces any output.
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/validation.h"
#include "host/rule_classes/kit.h"

namespace mirror_certification_class {

constexpr const char* kClass = "%kz_zr_mirror_certification";

// A checker: its name in the validation object, the output holding its
// value (a session may replace it) and the output naming the part
// expression the checker reads.
struct Checker {
  const char* name;
  const char* output;
  const char* expression;
  const char* fallback;
};
const Checker kCheckers[6] = {
    {"Up Ambinocular Angle", "Up_Ambinocular_Angle", "Up_Ambinocular_Angle_exp", "20.0"},
    {"Down Ambinocular Angle", "Down_Ambinocular_Angle", "Down_Ambinocular_Angle_exp", "20.0"},
    {"Up Target Width", "Up_Target_Width", "Up_Target_Width_exp", "20.0"},
    {"Down Target Width", "Down_Target_Width", "Down_Target_Width_exp", "20.0"},
    {"Outboard Deviation", "Outboard_Deviation", "Outboard_Deviation_exp", "0.0"},
    {"Inboard Deviation", "Inboard_Deviation", "Inboard_Deviation_exp", "0.0"},
};
constexpr double kUnbounded = 1e30;

// The first of the two checkers the location and code call for: the
// ambinocular angles inside under the angle standards (codes 0 and 3), the
// target widths inside under the others, the deviations outside.
int firstChecker(int location, int code) {
  if (location != 0) return 4;
  return code == 0 || code == 3 ? 0 : 2;
}

bool valueOf(const host::Part& part, const host::RuleInstance& inst, const Checker& c, double* value) {
  return host::kit::outputNumber(part, inst, c.output, c.fallback, value);
}

// The validation object: the two checkers against the requirements the
// instance names (project and property names, or item ids), or against a
// minimum of 0 from data.
void mirrorValidation(host::Part& part, host::RuleInstance& inst) {
  const int location = host::kit::whole(part, inst, {"location"}, 0);
  const int code = host::kit::whole(part, inst, {"standard"}, 0);
  const int first = firstChecker(location, code);
  const int source = host::kit::whole(part, inst, {"Required_Source_Type"}, 0);
  const std::vector<std::string> properties = host::kit::texts(inst, "Required_Property_Names");
  const std::vector<std::string> ids = host::kit::texts(inst, "Required_PQ_Ids");
  const std::string project = host::kit::text(inst, "Required_Project_Name");
  VALIDATION_requirement_s reqs[2] = {};
  std::string property[2], expressions[2];
  const char* expressionNames[2];
  const char* checkerNames[2];
  for (int i = 0; i < 2; ++i) {
    const Checker& c = kCheckers[first + i];
    double value = 0.0;
    const bool valued = valueOf(part, inst, c, &value);
    if (valued) host::kit::outputExpression(part, inst, c.expression, value, "length");
    const auto n = static_cast<std::size_t>(i);
    const bool numbers = source == REQ_SOURCE_DATA || source == REQ_SOURCE_PDM;
    VALIDATION_requirement_s& r = reqs[i];
    r.source_type = numbers ? REQ_SOURCE_DATA : source;
    const std::vector<std::string>& names = source == REQ_SOURCE_PDM ? ids : properties;
    property[i] = n < names.size() ? names[n] : "";
    r.name = property[i].empty() ? c.name : property[i].c_str();
    r.project_name = project.c_str();
    r.property_name = property[i].c_str();
    r.value_type = REQ_VALUE_RANGE;
    r.login = true;
    r.min = 0.0;
    r.max = kUnbounded;
    r.min_text = "0.000000";
    r.max_text = "";
    expressions[i] = valued ? host::kit::text(inst, c.expression) : "";
    expressionNames[i] = expressions[i].c_str();
    checkerNames[i] = c.name;
  }
  const std::string path = "root:" + inst.name + ":";
  tag_t object = NULL_TAG, handles[2] = {};
  if (int rc = host::createValidation(part, path.c_str(), inst.name.c_str(), "Mirror_Certification", kClass, &object))
    ERROR_raise(rc);
  if (int rc = host::setValidationRequirements(object, 2, reqs, handles)) ERROR_raise(rc);
  if (int rc = host::evalValidation(object, 2, handles, expressionNames, checkerNames)) ERROR_raise(rc);
}

void used(host::RuleInstance& inst, const char* output, const char* list, const char* collector) {
  host::setRuleOutput(inst, output, host::kit::tagList(host::kit::objectsUsed(inst, list, collector)));
}

void buildMirrorCertification(host::Part& part, host::RuleInstance& inst) {
  used(inst, "bezel_curves_used", "bezel_curves", "bezel_section");
  used(inst, "backlite_sheet_used", "backlite_sheet", "backlite_collector");
  used(inst, "eye_mirror_sheets_used", "eye_mirror_sheets", "eye_mirror_collector");
  used(inst, "mirror_target_sheets_used", "mirror_target_sheets", "mirror_target_collector");
  mirrorValidation(part, inst);
}

const char* const kValue = "; a value that is no number leaves its checker without a value and without a result";
const char* const kExpression =
    " as the name of a part expression; the checker of the same name (spaces for underscores) in the "
    "validation object named as the instance reads it";

std::vector<host::kit::OutputDecl> outputs() {
  std::vector<host::kit::OutputDecl> out = {
      {"error_code", "0 when the rays and field-of-view geometry were built from the parameters, else the host's code",
       "0"},
      {"is_certify", "true when the instance's results may certify the mirror, false when they serve for study only",
       "true"},
      {"bezel_curves_used",
       "the bezel curves: the objects the rules of the single collector in \"bezel_section\" select, else the "
       "objects of \"bezel_curves\"",
       "{}"},
      {"backlite_sheet_used", "the backlite faces, from \"backlite_collector\" or \"backlite_sheet\"", "{}"},
      {"eye_mirror_sheets_used", "the eye-mirror restriction faces, from \"eye_mirror_collector\" or "
                                 "\"eye_mirror_sheets\"",
       "{}"},
      {"mirror_target_sheets_used", "the mirror-target restriction faces, from \"mirror_target_collector\" or "
                                    "\"mirror_target_sheets\"",
       "{}"},
  };
  for (const Checker& c : kCheckers) {
    out.push_back({c.output, std::string("the value of the checker ") + c.name + kValue, c.fallback});
    out.push_back({c.expression, std::string(c.output) + kExpression});
  }
  return out;
}

}  // namespace mirror_certification_class

namespace {
// The model update's check: the eyellipse the instance was made from,
// ellipses of a class A vehicle without the lines of the EEC points.
std::string mirrorEyellipseInputs(const host::Part& part, const host::RuleInstance& inst) {
  host::kit::EyellipseNeeds needs;
  needs.ellipseForm = 1;
  needs.vehicleClass = 0;
  needs.lineForm = 0;
  return host::kit::eyellipseInputs(part, inst, "eyellipse", "eye_percentile", needs);
}
}  // namespace

HOST_RULE_CLASS(MirrorCertification,
                {mirror_certification_class::kClass,
                 "a rear-view mirror certification: the objects it uses, given back for the wizard's edit, its "
                 "error code and certification flag, and the validation object named as the instance with two "
                 "checkers, passing at or above 0: \"Up Ambinocular Angle\" and \"Down Ambinocular Angle\" inside "
                 "under standard codes 0 and 3, \"Up Target Width\" and \"Down Target Width\" inside under the "
                 "others, \"Outboard Deviation\" and \"Inboard Deviation\" outside; the rays and field-of-view "
                 "geometry are not modelled",
                 mirror_certification_class::outputs(),
                 {},
                 mirror_certification_class::buildMirrorCertification, false, nullptr, mirrorEyellipseInputs})
