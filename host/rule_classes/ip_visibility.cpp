// The instrument panel visibility rule class (%kz_zr_ip_visibility): what
// an instance uses, read back by the wizard's edit: the instrument panel's
// objects (the faces, from the list or its smart collector, or the plane)
// and, for a plane, its origin and normal; the objects each steering-wheel
// and smart switch selection designates; and the steering wheel's centre.
// The obstruction and vision geometry itself is the host's and is not
// modelled.
#include <string>
#include <vector>

#include "host/internal/plane.h"
#include "host/internal/session.h"
#include "host/rule_classes/kit.h"

namespace {

bool planePanel(const host::RuleInstance& inst) {
  const std::string* type = host::ruleValue(inst, "panel_type");
  return type && host::parseRuleLiteral(*type).integer == 0;
}

// The panel's objects: the faces (list or collector) or the plane.
std::vector<tag_t> panelUsed(const host::RuleInstance& inst) {
  return host::kit::existing(planePanel(inst) ? host::kit::objectsUsed(inst, "panel", "") :
                                     host::kit::objectsUsed(inst, "panel", "panel_collector"));
}

// "{point(origin),vector(normal)}" of a plane panel whose plane object
// exists; empty otherwise (the output is then not set).
std::string planeParam(const host::RuleInstance& inst, const std::vector<tag_t>& panel) {
  if (!planePanel(inst) || panel.empty()) return std::string();
  const host::Entity* plane = host::viewObject(panel.front());
  if (!plane || !host::isPlane(*plane)) return std::string();
  const double normal[3] = {plane->data[0], plane->data[1], plane->data[2]};
  return "{" + host::kit::pointLiteral(plane->pos) + ",vector(" + host::kit::fmt(normal[0]) + "," +
         host::kit::fmt(normal[1]) + "," + host::kit::fmt(normal[2]) + ")}";
}

// The centre: the position of the point object "sw_center_id" names, else
// "sw_center"; null when the instance gives neither.
bool centre(const host::RuleInstance& inst, double out[3]) {
  if (const host::Entity* p = host::viewObject(host::kit::tagOf(inst, "sw_center_id")))
    if (p->type == host::kTypePoint) {
      for (int k = 0; k < 3; ++k) out[k] = p->pos[k];
      return true;
    }
  const std::string* literal = host::ruleValue(inst, "sw_center");
  if (!literal) return false;
  const host::RuleValue v = host::parseRuleLiteral(*literal);
  if (v.kind != host::RuleValue::kPoint) return false;
  for (int k = 0; k < 3; ++k) out[k] = v.xyz[k];
  return true;
}

// The selections whose designated objects an instance gives back: the
// output, the list parameter and its collector parameter.
struct Used {
  const char* output;
  const char* objects;
  const char* collector;
};
const Used kIpvUsed[] = {
    {"sw_outer_rim_used", "sw_outer_rim", "sw_outer_rim_collector"},
    {"sw_inner_rim_used", "sw_inner_rim", "sw_inner_rim_collector"},
    {"sw_rim_section_used", "sw_rim_section", "sw_rim_section_collector"},
    {"sw_hub_curve_used", "sw_hub_curve", "sw_hub_curve_collector"},
    {"sw_see_thru_used", "sw_see_thru", "sw_see_thru_collector"},
    {"ss_curves_used", "ss_curves", "ss_curves_collector"},
};

void buildIpVisibility(host::Part&, host::RuleInstance& inst) {
  const std::vector<tag_t> panel = panelUsed(inst);
  host::setRuleOutput(inst, "panel_used", host::kit::tagList(panel));
  const std::string plane = planeParam(inst, panel);
  if (!plane.empty()) host::setRuleOutput(inst, "plane_param", plane);
  for (const Used& u : kIpvUsed)
    host::setRuleOutput(inst, u.output,
                        host::kit::tagList(host::kit::existing(host::kit::objectsUsed(inst, u.objects, u.collector))));
  double c[3];
  if (centre(inst, c)) host::setRuleOutput(inst, "sw_center_coords", host::kit::pointLiteral(c));
}

const char* const kUsedMeaning =
    "the objects the rules of the single smart collector in \"%s_collector\" select, else the objects of \"%s\" "
    "(those that exist)";

std::string used(const char* name) {
  std::string text = kUsedMeaning;
  for (std::size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, name);
  return text;
}

}  // namespace

namespace {
// The model update's check: the eyellipse the instance was made from,
// given as ellipses.
std::string ipvEyellipseInputs(const host::Part& part, const host::RuleInstance& inst) {
  host::kit::EyellipseNeeds needs;
  needs.ellipseForm = 1;
  return host::kit::eyellipseInputs(part, inst, "eyellipse", "ipv_percentile", needs);
}
}  // namespace

HOST_RULE_CLASS(IpVisibility,
                {"%kz_zr_ip_visibility",
                 "an instrument panel visibility analysis: the instrument panel, steering wheel and smart switch "
                 "objects it uses, given back for the wizard's edit; the obstruction and vision geometry is not "
                 "modelled",
                 {
                     {"panel_used",
                      "the instrument panel's objects that exist: for \"panel_type\" 1 the faces (from the single "
                      "collector in \"panel_collector\", else \"panel\"), for 0 the plane of \"panel\"",
                      "{}"},
                     {"plane_param",
                      "for a plane instrument panel whose plane object exists, {point(origin),vector(normal)} of "
                      "the plane; otherwise not set, so that reading it gives 620003 (a session gives the pair "
                      "for a plane that is gone)"},
                     {"sw_outer_rim_used", "the outer rim curves: " + used("sw_outer_rim"), "{}"},
                     {"sw_inner_rim_used", "the inner rim curves: " + used("sw_inner_rim"), "{}"},
                     {"sw_rim_section_used", "the rim section curves: " + used("sw_rim_section"), "{}"},
                     {"sw_hub_curve_used", "the hub curves: " + used("sw_hub_curve"), "{}"},
                     {"sw_see_thru_used", "the see-through curves: " + used("sw_see_thru"), "{}"},
                     {"ss_curves_used", "the smart switch curves: " + used("ss_curves"), "{}"},
                     {"sw_center_coords",
                      "the steering wheel's centre: the position of the point object \"sw_center_id\" names, else "
                      "\"sw_center\"; the origin when the instance gives neither (a solid wheel)",
                      "point(0.000000,0.000000,0.000000)"},
                 },
                 {},
                 buildIpVisibility, false, nullptr, ipvEyellipseInputs})
