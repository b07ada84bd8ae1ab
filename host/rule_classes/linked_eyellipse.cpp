// The linked eyellipse rule class (%kz_zr_linked_eyellipse): an eyellipse
// of another part brought into this part through a linked curve (parameter
// "pxform_feat", the linked-curve feature) and foreign expressions
// (parameter "link_eyellipse_exps"). It makes nothing; it reads the source
// eyellipse's data back through the link.
#include <string>
#include <vector>

#include "host/rule_classes/kit.h"

namespace {

// The eyellipse of a loaded part whose "link_origin_line" is the line.
const host::RuleInstance* sourceEyellipse(tag_t line) {
  const host::Entity* l = host::viewObject(line);
  const host::Part* p = l ? host::findPart(l->part) : nullptr;
  if (!p) return nullptr;
  for (const host::RuleInstance& r : p->rules)
    if (host::kit::tagOf(r, "link_origin_line") == line) return &r;
  return nullptr;
}

bool copiedFromSource(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // What the eyellipse data of the source read, so the linked eyellipse
  // reports the same class, form and eye points.
  return name == "population_percentile" || name == "options" || name == "hip_point_x" || name == "w20" ||
         name == "vehicle_class" || name == "standard" || name == "seat_track_travel" ||
         name == "entity_visible" || name == "eec_visible" || name.rfind("eyellipse_", 0) == 0;
}

void buildLinkedEyellipse(host::Part& part, host::RuleInstance& inst) {
  auto it = part.objects.find(host::kit::tagOf(inst, "pxform_feat"));
  if (it == part.objects.end()) return;
  const host::Entity& feature = it->second;
  host::setRuleOutput(inst, "children", host::kit::tagList(feature.children));
  if (feature.data.empty()) return;
  const host::RuleInstance* source = sourceEyellipse(static_cast<tag_t>(feature.data[0]));
  if (!source) return;
  // The source's outputs, then its parameters: what the instance wrote wins
  // over its class's own values, as it does when the source is read.
  for (const std::vector<host::RuleParam>* list : {&source->outputs, &source->params})
    for (const host::RuleParam& q : *list)
      if (copiedFromSource(q.name)) host::setRuleOutput(inst, q.name, q.value);
}

const char* const kCopied = "copied from the source eyellipse; absent without a source in the session";

const host::kit::ClassDecl kLinkedEyellipse = {
    "%kz_zr_linked_eyellipse",
    "an eyellipse of another part, linked into this part",
    {
        {"Name", "the class's display name", "\"LINKED_EYELLIPSE\""},
        {"children", "the linked line of the linked-curve feature (so that picking it finds the instance)", "{}"},
        {"Population_Percentile", kCopied},
        {"Options", kCopied},
        {"Hip_Point_X", kCopied},
        {"W20", kCopied},
        {"Vehicle_Class", kCopied},
        {"Standard", kCopied},
        {"Seat_Track_Travel", kCopied},
        {"entity_visible", kCopied},
        {"eec_visible", kCopied},
        {"satisfied", "whether the instance is satisfied (absent: True)"},
        {"Eyellipse_Valid", kCopied},
        {"Eyellipse_Ellipse_Form", kCopied},
        {"Eyellipse_Line_Form", kCopied},
        {"Eyellipse_Vehicle_Class", kCopied},
        {"Eyellipse_SAE_Eye_Points", kCopied},
        {"Eyellipse_EEC_Eye_Points", kCopied},
        {"Eyellipse_Population_Percentile", kCopied},
        {"Eyellipse_Axis_Lengths", kCopied},
        {"Eyellipse_Axis_Directions", kCopied},
        {"Eyellipse_Centroids", kCopied},
        {"Eyellipse_Line_Points", kCopied},
    },
    {},
    buildLinkedEyellipse};

}  // namespace

HOST_RULE_CLASS(LinkedEyellipse, kLinkedEyellipse)
