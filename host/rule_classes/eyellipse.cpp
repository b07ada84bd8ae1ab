// The eyellipse rule classes (%kz_zr_eyellipse, %kz_zr_extract_eyellipse):
// the eyellipse, head contour and EEC geometry an instance's display lists
// ask for, as plain entities of the right kind, name, layer and colour, and
// the outputs the plug-in reads back. The surfaces themselves are the
// host's; their entities stand in for them.
#include <cmath>
#include <string>
#include <vector>

#include "host/rule_classes/kit.h"

namespace {

using host::kit::Output;

// The object type made for each of the 24 display entities (3D surfaces are
// solid bodies, contours arcs, axes datum axes, centroids and points points).
const int kEntityTypes[24] = {
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // left
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // centre
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // right
    host::kTypePoint, host::kTypePoint,                                        // pivot, eye points
    host::kTypeSolid, host::kTypeArc, host::kTypeDatumAxis, host::kTypePoint,  // head contour
    host::kTypeSolid, host::kTypeArc, host::kTypeArc,                          // head clearance
    host::kTypePoint, host::kTypePoint, host::kTypePoint,                      // EEC V, P, E
};

// The visible entities of a block of the display lists ("<prefix>_visible",
// "_layer", "_color"), the block's first entity being `first` of the 24.
void makeEntities(host::Part& part, const host::RuleInstance& inst, const std::string& prefix, int first,
                  std::vector<tag_t>* made) {
  std::vector<host::RuleValue> visible = host::kit::list(inst, prefix + "_visible");
  std::vector<host::RuleValue> layer = host::kit::list(inst, prefix + "_layer");
  std::vector<host::RuleValue> color = host::kit::list(inst, prefix + "_color");
  for (std::size_t i = 0; i < visible.size() && first + i < 24; ++i) {
    if (!visible[i].boolean) continue;
    const int type = kEntityTypes[first + i];
    tag_t tag = host::kit::makeEntity(part, inst, type, std::to_string(first + i));
    host::Entity& e = part.objects[tag];
    e.subtype = type == host::kTypeSolid ? host::kSolidBody : 0;
    if (i < layer.size()) e.layer = static_cast<int>(layer[i].integer);
    if (i < color.size()) e.color = static_cast<int>(color[i].integer);
    made->push_back(tag);
  }
}

// What another part links to: the origin line (one of the children), and
// the instance's expressions as pairs of {objects} and parameter name.
void publishLinks(host::Part& part, host::RuleInstance& inst, std::vector<tag_t>* children) {
  tag_t line = host::kit::makeEntity(part, inst, host::kTypeLine, "origin_line");
  children->push_back(line);
  host::setRuleOutput(inst, "link_origin_line", std::to_string(line));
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

bool option(const host::RuleInstance& inst, std::size_t index) {
  std::vector<host::RuleValue> options = host::kit::list(inst, "Options");
  return index < options.size() && options[index].boolean;
}

// "Options" {eyellipse, head contour, EEC} choose the blocks made.
void buildEyellipse(host::Part& part, host::RuleInstance& inst) {
  std::vector<tag_t> children, head;
  if (option(inst, 0)) makeEntities(part, inst, "entity", 0, &children);
  if (option(inst, 1)) makeEntities(part, inst, "headp", 14, &head);
  if (option(inst, 2)) makeEntities(part, inst, "eec", 21, &children);
  publishLinks(part, inst, &children);
  host::setRuleOutput(inst, "children", host::kit::tagList(children));
  host::setRuleOutput(inst, "Head_Contour_Geom_list", host::kit::tagList(head));
  const double hipX = host::kit::expressionFormula(part, inst, {"Hip_Point_X_exp_v1", "Hip_Point_X_exp"}, 0.0);
  host::setRuleOutput(inst, "Hip_Point_X", host::kit::fmt(hipX));
  // The SgRP width coordinate W20, which the mirror wizard reads as the
  // driver's lateral position.
  const double w20 =
      host::kit::expressionFormula(part, inst, {"Hip_Point_Y_exp_v1", "Hip_Point_Y_exp"}, std::nan(""));
  if (!std::isnan(w20)) host::setRuleOutput(inst, "W20", host::kit::fmt(w20));
}

// The outputs both classes declare. The eyellipse data outputs are read by
// ZR_ask_eyellipse_data (host/eyedata.h), whose defaults stand when the
// instance has none.
std::vector<host::kit::OutputDecl> eyellipseOutputs(const char* name) {
  return {
      {"Name", "the class's display name", name},
      {"children", "the eyellipse and EEC entities made, and the origin line", nullptr, Output::kMade},
      {"Head_Contour_Geom_list", "the head contour entities made", nullptr, Output::kMade},
      {"Hip_Point_X",
       "the SgRP length coordinate: the formula of the expression Hip_Point_X_exp_v1 (or Hip_Point_X_exp) "
       "names, as a number; 0 without one"},
      // 100 mm: a head clearance to the roof and glazing well inside what
      // passenger cars give (published head clearances run 50 to 150 mm), so
      // no clearance check stops a user who keeps it.
      {"W20",
       "the SgRP width coordinate: the formula of the expression Hip_Point_Y_exp_v1 (or Hip_Point_Y_exp) names, "
       "as a number; absent without one"},
      {"Driving_Side", "the driver's side: TRUE for a left-hand-drive vehicle, FALSE for right-hand drive", "TRUE"},
      {"Head_Vertical_Two_Point", "the head contour's vertical clearance, mm", "{100.000000}"},
      {"Head_Windshield_Point", "the head contour's clearance to the windshield, mm", "{100.000000}"},
      {"Head_Backlight_Point", "the head contour's clearance to the backlight, mm", "{100.000000}"},
      {"link_origin_line", "the line entity another part links to (the last of the children)"},
      {"link_eyellipse_exps", "the instance's expressions as {{object}, \"parameter\"} pairs"},
      {"satisfied", "whether the instance is satisfied (absent: True)"},
      {"Eyellipse_Valid", "the eyellipse data may be used (absent: True)"},
      {"Eyellipse_Ellipse_Form", "the eyellipse is given as ellipses (absent: the eyellipse option, else True)"},
      {"Eyellipse_Line_Form", "the eyellipse is given as lines (absent: the EEC points option, else False)"},
      {"Eyellipse_Vehicle_Class", "the vehicle class, 0 A, 1 B (absent: Vehicle_Class, else 0)"},
      {"Eyellipse_SAE_Eye_Points",
       "the eyellipse carries the SAE eye and pivot points (absent: from the class, revision, percentile, seat "
       "and the eye points' display, else False)"},
      {"Eyellipse_EEC_Eye_Points",
       "the eyellipse carries the EEC eye points (absent: the EEC option with the E points displayed, else "
       "False)"},
      {"Eyellipse_Population_Percentile",
       "the tangent cut-off code, 1 the 99th percentile alone (absent: Population_Percentile, else 0)"},
      {"Eyellipse_Axis_Lengths", "{common, axis 0, axis 1} (absent: the 95th percentile eyellipse, 86.0, 198.9, "
                                 "105.0 mm)"},
      {"Eyellipse_Axis_Directions", "{vector(common), vector(axis 0), vector(axis 1)} (absent: Z, X, Y)"},
      {"Eyellipse_Centroids", "{point(left), point(right)} (absent: Hip_Point_X, -/+32.5 mm, 635.0 mm)"},
      {"Eyellipse_Line_Points", "{P0, P1, P2, P3, Q0, Q1} (absent: from the axes and centroids)"},
  };
}

// The eyellipse class's own display, which an instance that writes no
// display lists (the eyellipse an H-point design associates) shows: the
// left and right eyellipse surfaces and the head contour surface, on the
// layers and in the colours the eyellipse wizard offers first; no EEC points
// and no eye points, which the tools that read the eye points take as not
// there. An instance's own lists win.
std::vector<host::kit::OutputDecl> displayOutputs() {
  return {
      {"entity_visible", "which of the 14 eyellipse entities are shown (the left and right surfaces)",
       "{True,False,False,False,False,False,False,False,True,False,False,False,False,False}"},
      {"entity_color", "the eyellipse entities' colours", "{2,3,6,4,15,3,6,4,1,3,6,4,9,10}"},
      {"entity_layer", "the eyellipse entities' layers", "{1,2,3,3,1,2,3,3,1,2,3,3,3,3}"},
      {"headp_visible", "which of the 7 head contour entities are shown (the surface)",
       "{True,False,False,False,False,False,False}"},
      {"headp_color", "the head contour entities' colours", "{5,3,6,4,7,3,3}"},
      {"headp_layer", "the head contour entities' layers", "{1,2,3,3,1,2,2}"},
      {"eec_visible", "which of the EEC points V, P and E are shown (none)", "{False,False,False}"},
      {"eec_color", "the EEC points' colours", "{4,4,4}"},
      {"eec_layer", "the EEC points' layers", "{3,3,3}"},
  };
}

std::vector<host::kit::OutputDecl> eyellipseClassOutputs() {
  std::vector<host::kit::OutputDecl> outputs = eyellipseOutputs("\"EYELLIPSE\"");
  for (host::kit::OutputDecl& d : displayOutputs()) outputs.push_back(d);
  return outputs;
}

// The model update's check: the H-point design the eyellipse follows gone.
// An expression parameter follows a design when the formula of the
// expression it names is the name of one of the design's output
// expressions (as the design's associated eyellipse is written, and as a
// user links a value to the design); those expressions stay when the
// design is deleted, and keep which design they came from.
std::string eyellipseDesignInputs(const host::Part& part, const host::RuleInstance& inst) {
  for (const host::RuleParam& q : inst.params) {
    if (q.name.find("_exp") == std::string::npos) continue;
    auto linked = part.expressions.find(q.value);
    if (linked == part.expressions.end()) continue;
    std::string formula = linked->second.formula;
    const std::size_t first = formula.find_first_not_of(" \t");
    formula = first == std::string::npos ? "" : formula.substr(first, formula.find_last_not_of(" \t") - first + 1);
    host::ExpressionOwner owner;
    if (!host::expressionOwner(part, formula, &owner) || owner.exists) continue;
    if (owner.ruleClass == "%kz_zr_H_point_design_tool" || owner.ruleClass == "%kz_zr_occupant_packaging")
      return "its H-point design \"" + owner.instance + "\" no longer exists";
  }
  return "";
}

const host::kit::ClassDecl kEyellipse = {"%kz_zr_eyellipse",
                                         "the eyellipse of a driver or passenger",
                                         eyellipseClassOutputs(),
                                         {},
                                         buildEyellipse,
                                         false,
                                         nullptr,
                                         eyellipseDesignInputs};
// The extracted eyellipse is also an occupant's eyellipse child, whose
// inquiry dialog the packaging tools open.
std::vector<host::kit::OutputDecl> extractOutputs() {
  std::vector<host::kit::OutputDecl> outputs = eyellipseOutputs("\"EYELLIPSE\"");
  outputs.push_back({"%inquire_dialog", "the inquiry dialog, shown as the rule is evaluated", "True"});
  return outputs;
}

const host::kit::ClassDecl kExtractEyellipse = {
    "%kz_zr_extract_eyellipse", "an eyellipse extracted from another part", extractOutputs(), {}, buildEyellipse};

}  // namespace

HOST_RULE_CLASS(Eyellipse, kEyellipse)
HOST_RULE_CLASS(ExtractEyellipse, kExtractEyellipse)
