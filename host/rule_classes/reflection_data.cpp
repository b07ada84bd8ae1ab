// The reflection data rule class (%kz_zr_reflection_data): the objects an
// instance uses, given back for the wizard's edit (the targets and the data
// to reflect, from their lists or their smart collectors), and one result
// code per data object. The reflection and refraction geometry itself is
// the host's and is not modelled: every data object counts as reflected
// fully unless a session gives the codes.
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/rule_classes/kit.h"

namespace {

void buildReflectionData(host::Part&, host::RuleInstance& inst) {
  using host::kit::existing;
  using host::kit::objectsUsed;
  host::setRuleOutput(inst, "Windshield_used",
                      host::kit::tagList(existing(objectsUsed(inst, "Windshield", "WindshieldCollector"))));
  const std::vector<tag_t> data = existing(objectsUsed(inst, "Input_data", "InputDataCollector"));
  host::setRuleOutput(inst, "InputData_used", host::kit::tagList(data));
  std::string codes = "{";
  for (std::size_t i = 0; i < data.size(); ++i) codes += i ? ",0" : "0";
  host::setRuleOutput(inst, "error_no", codes + "}");
}

}  // namespace

namespace {
// The live eye point of the name the instance was written with, the first
// of the part (what the wizard's edit picks when the tag is gone); 0 when
// none.
tag_t eyePointNamed(const host::Part& part, const std::string& name) {
  if (name.empty()) return NULL_TAG;
  for (const auto& [tag, o] : part.objects)
    if (o.name == name && o.alive && o.occurrenceOf == NULL_TAG) return tag;
  return NULL_TAG;
}

bool eyePointLives(tag_t eye) {
  const host::Entity* e = host::viewObject(eye);
  return e && e->alive;
}

// The model update follows the eye point by the name written beside its
// tag: what made the point (an eyellipse's eye points) makes it anew under
// a new tag when it is edited, and the instance then names the new one.
void reflectionFollowEye(host::Part& part, host::RuleInstance& inst) {
  const tag_t eye = host::kit::tagOf(inst, "Eye_Point");
  if (eye == NULL_TAG || eyePointLives(eye)) return;
  const tag_t found = eyePointNamed(part, host::kit::text(inst, "Eye_Point_Name"));
  if (found == NULL_TAG) return;
  host::journalRule(part, inst);
  for (host::RuleParam& q : inst.params)
    if (host::sameName(q.name, "Eye_Point")) q.value = std::to_string(found);
}

// The model update's check: the eye point, by its tag while that lives,
// else by the name it was written with.
std::string reflectionEyeInputs(const host::Part& part, const host::RuleInstance& inst) {
  const tag_t eye = host::kit::tagOf(inst, "Eye_Point");
  if (eye == NULL_TAG || eyePointLives(eye)) return "";
  const std::string name = host::kit::text(inst, "Eye_Point_Name");
  if (eyePointNamed(part, name) != NULL_TAG) return "";
  return name.empty() ? "its eye point no longer exists" : "its eye point \"" + name + "\" no longer exists";
}
}  // namespace

HOST_RULE_CLASS(ReflectionData,
                {"%kz_zr_reflection_data",
                 "data reflected onto target faces toward an eye point: the targets and data it uses, given back "
                 "for the wizard's edit, and a result code per data object; the reflected and refracted geometry "
                 "is not modelled",
                 {
                     {"Windshield_used",
                      "the target faces and planes that exist: those the rules of the single smart collector in "
                      "\"WindshieldCollector\" select, else the objects of \"Windshield\"",
                      "{}"},
                     {"InputData_used",
                      "the data to reflect that exist: those the rules of the single smart collector in "
                      "\"InputDataCollector\" select, else the objects of \"Input_data\"",
                      "{}"},
                     {"error_no",
                      "one code per data object of \"InputData_used\", in its order: 0 reflected fully, 1 partially "
                      "missed the face, 2 totally missed the face, 3 intersects the target face; the build gives 0 "
                      "for every object (a session gives other codes)",
                      "{}"},
                 },
                 {},
                 buildReflectionData, false, nullptr, reflectionEyeInputs, reflectionFollowEye})
