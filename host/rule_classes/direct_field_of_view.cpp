// The direct field of view rule class (%kz_zr_dfv): the aperture objects an
// instance uses (from its lists or their smart collectors), read back by the
// wizard's edit. The vision zones and sightlines themselves are the host's
// and are not modelled.
#include <string>
#include <vector>

#include "host/rule_classes/kit.h"
#include "host/select.h"

namespace {

// The objects of a list parameter, or of the single smart collector its
// collector parameter names: the objects the collector's rules select.
std::vector<tag_t> dfvObjectsUsed(const host::RuleInstance& inst, const char* objects, const char* collector) {
  std::vector<tag_t> out;
  std::vector<host::RuleValue> collectors = host::kit::list(inst, collector);
  if (collectors.size() == 1 && collectors[0].kind == host::RuleValue::kInteger) {
    if (const host::Entity* c = host::findObject(static_cast<tag_t>(collectors[0].integer)))
      for (const std::string& rule : c->rules)
        for (tag_t t : host::ruleObjects(rule)) out.push_back(t);
    return out;
  }
  for (const host::RuleValue& v : host::kit::list(inst, objects))
    if (v.kind == host::RuleValue::kInteger) out.push_back(static_cast<tag_t>(v.integer));
  return out;
}

void buildDirectFieldOfView(host::Part&, host::RuleInstance& inst) {
  host::setRuleOutput(inst, "openinglines_used",
                      host::kit::tagList(dfvObjectsUsed(inst, "openinglines", "openinglines_collector")));
  host::setRuleOutput(inst, "windshield_used",
                      host::kit::tagList(dfvObjectsUsed(inst, "windshield", "windshield_collector")));
}

}  // namespace

HOST_RULE_CLASS(DirectFieldOfView,
                {"%kz_zr_dfv",
                 "a direct field of view",
                 {
                     {"openinglines_used",
                      "the aperture curves or edges: the objects the rules of the single collector in "
                      "\"openinglines_collector\" select, else the objects of \"openinglines\"",
                      "{}"},
                     {"windshield_used",
                      "the aperture faces, as the curves from \"windshield_collector\" or \"windshield\"",
                      "{}"},
                 },
                 {},
                 buildDirectFieldOfView})
