// The windshield vision zones rule class (%kz_zr_windshield_vision_zones):
// the windshield objects and dark band curves an instance uses (from its
// lists or their smart collectors), read back by the wizard's edit, and,
// with the wiped area shown and a requirement source the validation
// application knows, the validation object named as the instance with one
// checker per test area ("Percent_Wiped_A", "Percent_Wiped_B" and, outside
// ECE and GB, "Percent_Wiped_C"). The test areas, the wiped area and the
// percentage each area is wiped are the host's and are not modelled: the
// percentages are outputs with plausible defaults that a session replaces
// as it replaces any output; a percentage that is no number leaves its
// checker without a value and without a result.
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/validation.h"
#include "host/rule_classes/kit.h"

namespace {
namespace wsvz {

constexpr const char* kClass = "%kz_zr_windshield_vision_zones";

// A checker: its name (also the output holding its wiped percent), the
// output naming the part expression it reads, the percent's default and
// the parameter giving the required percent.
struct Checker {
  const char* name;
  const char* output;
  const char* percent;
  const char* required;
};
// Defaults that meet every standard's built-in requirement (SAE 80/94/99,
// ECE and GB 98/80).
const Checker kChecks[3] = {
    {"Percent_Wiped_A", "Percent_Wiped_A_exp", "98.500000", "Area_A_Required_Percent"},
    {"Percent_Wiped_B", "Percent_Wiped_B_exp", "95.000000", "Area_B_Required_Percent"},
    {"Percent_Wiped_C", "Percent_Wiped_C_exp", "99.500000", "Area_C_Required_Percent"},
};
constexpr double kFull = 100.0;

// The validation object: each test area's wiped percent checked to be at
// least its required percent. Without the wiped area, or with a source the
// validation application does not know, there is none.
void percentValidation(host::Part& part, host::RuleInstance& inst) {
  const int source = static_cast<int>(host::kit::number(part, inst, {"Required_Percent_Source_Type"}, -1.0));
  const bool known = source == REQ_SOURCE_DATA || source == REQ_SOURCE_SPREADSHEET || source == REQ_SOURCE_SERVER ||
                     source == REQ_SOURCE_XML || source == REQ_SOURCE_PDM;
  if (!host::kit::flag(inst, "Wiped_Area_visi") || !known) {
    host::removeValidation(part, inst.name.c_str(), kClass);
    return;
  }
  const int standard = static_cast<int>(host::kit::number(part, inst, {"Standard"}, 0.0));
  const std::size_t count = standard == 2 || standard == 4 ? 2 : 3;
  const std::vector<std::string> properties = host::kit::texts(inst, "Required_Percent_Property_Names");
  const std::vector<std::string> ids = host::kit::texts(inst, "Required_PQ_Ids");
  const std::string project = host::kit::text(inst, "Required_Percent_Project_Name");
  std::vector<VALIDATION_requirement_s> reqs(count);
  std::vector<std::string> minText(count), maxText(count), property(count), expressions(count);
  std::vector<const char*> expressionNames(count), checkerNames(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Checker& c = kChecks[i];
    double percent = 0.0;
    const bool valued = host::kit::outputNumber(part, inst, c.name, c.percent, &percent);
    if (valued) host::kit::outputExpression(part, inst, c.output, percent, "none");
    VALIDATION_requirement_s& r = reqs[i];
    const std::vector<std::string>& names = source == REQ_SOURCE_PDM ? ids : properties;
    property[i] = i < names.size() ? names[i] : "";
    r.source_type = source == REQ_SOURCE_PDM ? REQ_SOURCE_DATA : source;
    r.name = property[i].empty() ? c.name : property[i].c_str();
    r.project_name = project.c_str();
    r.property_name = property[i].c_str();
    r.value_type = REQ_VALUE_RANGE;
    r.login = true;
    r.min = host::kit::number(part, inst, {c.required}, 0.0);
    r.max = kFull;
    minText[i] = host::kit::fmt(r.min);
    maxText[i] = host::kit::fmt(r.max);
    r.min_text = minText[i].c_str();
    r.max_text = maxText[i].c_str();
    expressions[i] = valued ? host::kit::text(inst, c.output) : "";
    expressionNames[i] = expressions[i].c_str();
    checkerNames[i] = c.name;
  }
  const std::string path = "root:" + inst.name + ":";
  tag_t object = NULL_TAG;
  std::vector<tag_t> handles(count, NULL_TAG);
  const int n = static_cast<int>(count);
  if (int rc = host::createValidation(part, path.c_str(), inst.name.c_str(), "Windshield_Vision_Zones", kClass,
                                      &object))
    ERROR_raise(rc);
  if (int rc = host::setValidationRequirements(object, n, reqs.data(), handles.data())) ERROR_raise(rc);
  if (int rc = host::evalValidation(object, n, handles.data(), expressionNames.data(), checkerNames.data()))
    ERROR_raise(rc);
}

void buildWindshieldVisionZones(host::Part& part, host::RuleInstance& inst) {
  host::setRuleOutput(inst, "Windshield_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "Windshield", "windshield_collector")));
  host::setRuleOutput(inst, "Dark_Band_Curves_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "Dark_Band_Curves", "dark_band_collector")));
  percentValidation(part, inst);
}

const char* const kPercent = " percent of the test area the wipers clear; a value that is no number leaves its "
                             "checker without a value and without a result";
const char* const kPercentExpression =
    " as the name of a part expression, with the wiped area shown only; its checker in the validation object "
    "named as the instance reads it";
const char* const kUsed = ": the objects the rules of the single collector in \"";

}  // namespace wsvz
}  // namespace

HOST_RULE_CLASS(WindshieldVisionZones,
                {wsvz::kClass,
                 "the test areas A, B and C and the wiped area of a windshield: with Wiped_Area_visi True and "
                 "Required_Percent_Source_Type one of 0, 1, 2, 3 and 5, the validation object named as the "
                 "instance with the checkers Percent_Wiped_A, Percent_Wiped_B and (Standard other than 2 and 4) "
                 "Percent_Wiped_C, in this order, each passing at or above its Area_X_Required_Percent",
                 {
                     {"Windshield_used",
                      std::string("the windshield objects") + wsvz::kUsed +
                          "windshield_collector\" select, else the objects of \"Windshield\"",
                      "{}"},
                     {"Dark_Band_Curves_used",
                      std::string("the dark band curves") + wsvz::kUsed +
                          "dark_band_collector\" select, else the objects of \"Dark_Band_Curves\"",
                      "{}"},
                     {"Percent_Wiped_A", std::string("test area A: the") + wsvz::kPercent + " (absent: 98.5)"},
                     {"Percent_Wiped_B", std::string("test area B: the") + wsvz::kPercent + " (absent: 95.0)"},
                     {"Percent_Wiped_C",
                      std::string("test area C (Standard other than 2 and 4): the") + wsvz::kPercent + " (absent: 99.5)"},
                     {"Percent_Wiped_A_exp", std::string("Percent_Wiped_A") + wsvz::kPercentExpression},
                     {"Percent_Wiped_B_exp", std::string("Percent_Wiped_B") + wsvz::kPercentExpression},
                     {"Percent_Wiped_C_exp", std::string("Percent_Wiped_C") + wsvz::kPercentExpression},
                 },
                 {},
                 wsvz::buildWindshieldVisionZones})
