// The class A glazing shade band rule class (%kz_zr_glazing_shade_bands):
// the glazing faces each area of an instance uses, given back for the
// wizard's edit (from the area's face list or its smart collector). The
// shade band geometry and its checks against the eyellipse are the host's
// and are not modelled.
#include <vector>

#include "host/internal/session.h"
#include "host/rule_classes/kit.h"

namespace {

// An area's faces are used only while its glazing switch is on.
struct GlazingArea {
  const char* output;
  const char* surfaces;
  const char* collector;
};
const GlazingArea kGlazingAreas[] = {
    {"forward_used", "forward_glazing_surface", "forward_collector"},
    {"side_used", "fixed_glazing_surface", "side_collector"},
    {"rear_used", "rear_glazing_surface", "rear_collector"},
};

void buildGlazingShadeBands(host::Part&, host::RuleInstance& inst) {
  const std::vector<host::RuleValue> switches = host::kit::list(inst, "glazing_switch");
  for (std::size_t i = 0; i < 3; ++i) {
    const GlazingArea& area = kGlazingAreas[i];
    const bool on = i < switches.size() && switches[i].kind == host::RuleValue::kBoolean && switches[i].boolean;
    std::vector<tag_t> used;
    if (on) used = host::kit::existing(host::kit::objectsUsed(inst, area.surfaces, area.collector));
    host::setRuleOutput(inst, area.output, host::kit::tagList(used));
  }
}

}  // namespace

namespace {
// The model update's check: the eyellipse the instance was made from,
// ellipses of a class A vehicle not of the 99th percentile alone.
std::string glazingEyellipseInputs(const host::Part& part, const host::RuleInstance& inst) {
  host::kit::EyellipseNeeds needs;
  needs.ellipseForm = 1;
  needs.vehicleClass = 0;
  needs.offers95 = true;
  return host::kit::eyellipseInputs(part, inst, "eyellipse", nullptr, needs);
}
}  // namespace

HOST_RULE_CLASS(GlazingShadeBands,
                {"%kz_zr_glazing_shade_bands",
                 "class A glazing shade bands (SAE J100) of the forward, fixed side and rear glazing against an "
                 "eyellipse: the faces each area uses, given back for the wizard's edit; the shade band geometry "
                 "and its checks are not modelled",
                 {
                     {"forward_used",
                      "the forward glazing faces that exist, while glazing switch 0 is on: those the rules of the "
                      "single smart collector in \"forward_collector\" select, else the objects of "
                      "\"forward_glazing_surface\"",
                      "{}"},
                     {"side_used",
                      "the fixed side glazing faces that exist, while glazing switch 1 is on: those the rules of the "
                      "single smart collector in \"side_collector\" select, else the objects of "
                      "\"fixed_glazing_surface\"",
                      "{}"},
                     {"rear_used",
                      "the rear glazing faces that exist, while glazing switch 2 is on: those the rules of the "
                      "single smart collector in \"rear_collector\" select, else the objects of "
                      "\"rear_glazing_surface\"",
                      "{}"},
                 },
                 {},
                 buildGlazingShadeBands, false, nullptr, glazingEyellipseInputs})
