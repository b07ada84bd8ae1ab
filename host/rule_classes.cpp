// The host's vehicle-design rule classes that the plug-in writes instances
// of. Each makes the instance's geometry as plain entities and sets the
// outputs the plug-in reads back. What the real classes compute (the
// eyellipse surfaces themselves) is a stand-in: entities of the right kind,
// name, layer and colour, and documented output values a session can
// override (outputs[CLASS][NAME]).
#include <cstdlib>
#include <string>
#include <vector>

#include "host/rules.h"
#include "host/session.h"

namespace {

// Display entities of an eyellipse instance: the object type made for each
// of the 24 entities (3D surfaces are solid bodies, contours arcs, axes
// datum axes, centroids and points points).
const int kEntityTypes[24] = {
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // left
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // centre
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // right
    host::kTypePoint, host::kTypePoint,                                        // pivot, eye points
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // head contour
    host::kTypeSolid, host::kTypeArc, host::kTypeArc,                          // head clearance
    host::kTypePoint, host::kTypePoint, host::kTypePoint,                      // EEC V, P, E
};

std::vector<host::RuleValue> listOf(const host::RuleInstance& inst, const char* name) {
  const std::string* v = host::ruleValue(inst, name);
  if (!v) return {};
  try {
    host::RuleValue value = host::parseRuleLiteral(*v);
    return value.kind == host::RuleValue::kList ? value.items : std::vector<host::RuleValue>();
  } catch (const Corvane::Error::Exception&) {
    return {};
  }
}

// The entities of a block of the instance's display lists
// ("<prefix>_visible", "_layer", "_color") that are visible.
void makeEntities(host::Part& part, const host::RuleInstance& inst, const char* prefix, int first,
                  std::vector<tag_t>* made) {
  std::vector<host::RuleValue> visible = listOf(inst, (std::string(prefix) + "_visible").c_str());
  std::vector<host::RuleValue> layer = listOf(inst, (std::string(prefix) + "_layer").c_str());
  std::vector<host::RuleValue> color = listOf(inst, (std::string(prefix) + "_color").c_str());
  for (std::size_t i = 0; i < visible.size() && first + i < 24; ++i) {
    if (!visible[i].boolean) continue;
    host::Entity e;
    e.type = kEntityTypes[first + i];
    e.subtype = e.type == host::kTypeSolid ? host::kSolidBody : 0;
    e.name = inst.name + "_" + std::to_string(first + i);
    if (i < layer.size()) e.layer = static_cast<int>(layer[i].integer);
    if (i < color.size()) e.color = static_cast<int>(color[i].integer);
    made->push_back(host::addObject(part.tag, e));
  }
}

std::string tagList(const std::vector<tag_t>& tags) {
  std::string s = "{";
  for (std::size_t i = 0; i < tags.size(); ++i) s += (i ? ", " : "") + std::to_string(tags[i]);
  return s + "}";
}

// Removes the geometry an earlier build of the instance made.
void removeMade(host::Part& part, const host::RuleInstance& inst) {
  for (const char* list : {"children", "Head_Contour_Geom_list"})
    for (const host::RuleValue& v : listOf(inst, list))
      if (v.kind == host::RuleValue::kInteger) part.objects.erase(static_cast<tag_t>(v.integer));
}

// What another part links to: the eyellipse's origin line (one of its
// children), and its expressions as pairs of {objects} and parameter name.
void publishLinks(host::Part& part, host::RuleInstance& inst, std::vector<tag_t>* children) {
  host::Entity line;
  line.type = host::kTypeLine;
  line.name = inst.name + "_origin_line";
  tag_t lineTag = host::addObject(part.tag, line);
  children->push_back(lineTag);
  host::setRuleOutput(inst, "link_origin_line", std::to_string(lineTag));
  std::string pairs = "{";
  for (const host::RuleParam& q : inst.params) {
    if (q.name.find("_exp") == std::string::npos) continue;
    for (const auto& [tag, e] : part.objects) {
      if (e.type != host::kTypeExpression || e.name != q.value) continue;
      pairs += std::string(pairs.size() > 1 ? ", " : "") + "{{" + std::to_string(tag) + "}, \"" + q.name + "\"}";
    }
  }
  host::setRuleOutput(inst, "link_eyellipse_exps", pairs + "}");
}

bool option(const host::RuleInstance& inst, int index) {
  std::vector<host::RuleValue> options = listOf(inst, "Options");
  return index < static_cast<int>(options.size()) && options[index].boolean;
}

// %kz_zr_eyellipse (and the extracted eyellipse): the eyellipse, head contour
// and EEC point geometry by the display lists, and these outputs:
// "Name" "EYELLIPSE"; "children" the eyellipse and EEC entities and the
// origin line;
// "Head_Contour_Geom_list" the head contour entities; "Hip_Point_X" the
// SgRP length coordinate (the hip X expression's formula evaluated as a
// number when it is one, else 0); "Head_Vertical_Two_Point",
// "Head_Windshield_Point", "Head_Backlight_Point" {100.0};
// "link_origin_line" a line entity other parts link to (the last of the
// children), and
// "link_eyellipse_exps" the instance's expressions as {{object}, "parameter"}
// pairs.
void buildEyellipse(host::Part& part, host::RuleInstance& inst) {
  removeMade(part, inst);
  std::vector<tag_t> children, head;
  if (option(inst, 0)) makeEntities(part, inst, "entity", 0, &children);
  if (option(inst, 1)) makeEntities(part, inst, "headp", 14, &head);
  if (option(inst, 2)) makeEntities(part, inst, "eec", 21, &children);
  publishLinks(part, inst, &children);
  host::setRuleOutput(inst, "Name", "\"EYELLIPSE\"");
  host::setRuleOutput(inst, "children", tagList(children));
  host::setRuleOutput(inst, "Head_Contour_Geom_list", tagList(head));
  double hipX = 0.0;
  for (const char* name : {"Hip_Point_X_exp_v1", "Hip_Point_X_exp"}) {
    const std::string* v = host::ruleValue(inst, name);
    if (!v) continue;
    auto it = part.expressions.find(*v);
    if (it != part.expressions.end()) hipX = std::atof(it->second.formula.c_str());
    break;
  }
  host::setRuleOutput(inst, "Hip_Point_X", std::to_string(hipX));
  for (const char* name : {"Head_Vertical_Two_Point", "Head_Windshield_Point", "Head_Backlight_Point"})
    host::setRuleOutput(inst, name, "{100.000000}");
}

struct Classes {
  Classes() {
    host::registerRuleClass("%kz_zr_eyellipse", buildEyellipse);
    host::registerRuleClass("%kz_zr_extract_eyellipse", buildEyellipse);
  }
} classes;

}  // namespace

// %kz_zr_linked_eyellipse: an eyellipse of another part brought into this
// part through a linked curve (parameter "pxform_feat", the reference of
// the linked-curve feature) and foreign expressions (parameter
// "link_eyellipse_exps"). Outputs: "Name" "LINKED_EYELLIPSE"; "children"
// the linked line of the linked-curve feature (so that picking it finds the
// instance); and, copied from the source eyellipse -- the instance of a
// loaded part whose output "link_origin_line" is the linked curve's source
// line -- its "Population_Percentile", "Options", "Hip_Point_X" and every
// "Eyellipse_..." output (the eyellipse data, host/eyedata.h). Without a
// source in the session those are absent.
namespace {

tag_t tagValue(const host::RuleInstance& inst, const char* name) {
  const std::string* v = host::ruleValue(inst, name);
  if (!v) return NULL_TAG;
  try {
    host::RuleValue value = host::parseRuleLiteral(*v);
    return value.kind == host::RuleValue::kInteger ? static_cast<tag_t>(value.integer) : NULL_TAG;
  } catch (const Corvane::Error::Exception&) {
    return NULL_TAG;
  }
}

const host::RuleInstance* sourceEyellipse(tag_t line) {
  const host::Entity* l = host::findObject(line);
  const host::Part* p = l ? host::findPart(l->part) : nullptr;
  if (!p) return nullptr;
  for (const host::RuleInstance& r : p->rules)
    if (tagValue(r, "link_origin_line") == line) return &r;
  return nullptr;
}

void buildLinkedEyellipse(host::Part& part, host::RuleInstance& inst) {
  host::setRuleOutput(inst, "Name", "\"LINKED_EYELLIPSE\"");
  auto it = part.objects.find(tagValue(inst, "pxform_feat"));
  if (it == part.objects.end()) {
    host::setRuleOutput(inst, "children", "{}");
    return;
  }
  const host::Entity& feature = it->second;
  host::setRuleOutput(inst, "children", tagList(feature.children));
  if (feature.data.empty()) return;
  const host::RuleInstance* source = sourceEyellipse(static_cast<tag_t>(feature.data[0]));
  if (!source) return;
  for (const std::vector<host::RuleParam>* list : {&source->params, &source->outputs})
    for (const host::RuleParam& q : *list) {
      std::string lowered = q.name;
      for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (lowered == "population_percentile" || lowered == "options" || lowered == "hip_point_x" ||
          lowered.rfind("eyellipse_", 0) == 0)
        host::setRuleOutput(inst, q.name, q.value);
    }
}

struct LinkedClasses {
  LinkedClasses() { host::registerRuleClass("%kz_zr_linked_eyellipse", buildLinkedEyellipse); }
} linkedClasses;

}  // namespace
