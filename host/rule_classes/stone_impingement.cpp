// The stone impingement rule class (%kz_zr_stone_impingement): the faces an
// analysis uses (from the face lists or their smart collectors), the tyre's
// contact point, and one stand-in curve per impingement contour angle in its
// interval colour, with the optional stone paths and outer tyre curves. The
// impingement geometry itself is the host's.
#include <string>
#include <vector>

#include "host/internal/select.h"
#include "host/rule_classes/kit.h"

namespace {

// The faces of a face list parameter, or of the single smart collector its
// collector parameter names: the objects the collector's rules select.
std::vector<tag_t> facesUsed(const host::RuleInstance& inst, const char* faces, const char* collector) {
  // When the collector parameter holds exactly one integer, the collector's rules decide and the
  // face list is ignored; otherwise the face list is read and any entry that is not an integer is
  // skipped.
  std::vector<tag_t> out;
  std::vector<host::RuleValue> collectors = host::kit::list(inst, collector);
  if (collectors.size() == 1 && collectors[0].kind == host::RuleValue::kInteger) {
    // A collector tag that names no object gives an empty result rather than falling back to the
    // face list.
    if (const host::Entity* c = host::viewObject(static_cast<tag_t>(collectors[0].integer)))
      for (const std::string& rule : c->rules)
        for (tag_t t : host::ruleObjects(rule)) out.push_back(t);
    return out;
  }
  for (const host::RuleValue& v : host::kit::list(inst, faces))
    if (v.kind == host::RuleValue::kInteger) out.push_back(static_cast<tag_t>(v.integer));
  return out;
}

// An integer literal is returned as it stands; any other kind is passed to intOfRuleValue, and an
// absent parameter, a parse exception or a failed conversion all give the fallback.
long integer(const host::RuleInstance& inst, const char* name, long fallback) {
  const std::string* literal = host::ruleValue(inst, name);
  if (!literal) return fallback;
  try {
    host::RuleValue v = host::parseRuleLiteral(*literal);
    if (v.kind == host::RuleValue::kInteger) return v.integer;
    int number = 0;
    if (host::intOfRuleValue(v, &number)) return number;
  } catch (const Corvane::Error::Exception&) {
  }
  return fallback;
}

void buildStoneImpingement(host::Part& part, host::RuleInstance& inst) {
  // Body faces are always reported; blocking faces are gathered only when Blocked_Region or
  // Blocked_Contour is set, else the list is empty.
  host::setRuleOutput(inst, "Body_Faces_used", host::kit::tagList(facesUsed(inst, "Body_Faces", "BodyFaceCollector")));
  const bool blocking = host::kit::flag(inst, "Blocked_Region") || host::kit::flag(inst, "Blocked_Contour");
  host::setRuleOutput(inst, "Blocking_Faces_used",
                      host::kit::tagList(blocking ? facesUsed(inst, "Blocking_Faces", "BlockingFaceCollector")
                                                  : std::vector<tag_t>()));

  // The axle stays at the origin when Axle_Cl_Point is missing, fails to parse or is not a point.
  double axle[3] = {0, 0, 0};
  if (const std::string* literal = host::ruleValue(inst, "Axle_Cl_Point")) {
    try {
      host::RuleValue v = host::parseRuleLiteral(*literal);
      if (v.kind == host::RuleValue::kPoint)
        for (int k = 0; k < 3; ++k) axle[k] = v.xyz[k];
    } catch (const Corvane::Error::Exception&) {
    }
  }
  const double radius = host::kit::number(part, inst, {"Static_Load_Radius"}, 0.0);
  // The axle is lowered in z by the radius: an axle z of 350 with a radius of 300 puts the contact
  // at z 50.
  const double contact[3] = {axle[0], axle[1], axle[2] - radius};
  host::setRuleOutput(inst, "Tire_Contact_Point", host::kit::pointLiteral(contact));

  // One contour per angle start, start + increment, ... up to the end.
  const long start = integer(inst, "Start_Angle", 10), end = integer(inst, "End_angle", 30),
             step = integer(inst, "Angle_Increment", 5);
  // Colours are matched to the contours by position: the k-th colour goes with the k-th angle.
  std::vector<host::RuleValue> colors = host::kit::list(inst, "contour_angle_color");
  std::vector<tag_t> contours;
  // With the defaults 10, 30 and 5 this makes angles 10, 15, 20, 25 and 30, five curves. A step of
  // 0 or less, or an end below the start, makes no curve; the step > 0 test also keeps the loop
  // from running forever.
  for (long angle = start, k = 0; step > 0 && angle <= end; angle += step, ++k) {
    tag_t tag = host::kit::makeEntity(part, inst, host::kTypeCurve, "contour_" + std::to_string(angle), axle, true);
    // The integer field of the k-th colour is used whatever the entry's kind; contours beyond the
    // end of the list get colour 1.
    part.objects[tag].color =
        static_cast<std::size_t>(k) < colors.size() ? static_cast<int>(colors[static_cast<std::size_t>(k)].integer) : 1;
    contours.push_back(tag);
  }
  host::setRuleOutput(inst, "Contour_Curves", host::kit::tagList(contours));
  // Stone paths are listed before the outer tyre curves; with neither flag set, Output_Curves is
  // an empty list.
  std::vector<tag_t> extra;
  if (host::kit::flag(inst, "Generate_Stone_Path"))
    extra.push_back(host::kit::makeEntity(part, inst, host::kTypeCurve, "stone_paths", axle, true));
  if (host::kit::flag(inst, "Generate_Outer_Curves"))
    extra.push_back(host::kit::makeEntity(part, inst, host::kTypeCurve, "outer_tire_curves", axle, true));
  host::setRuleOutput(inst, "Output_Curves", host::kit::tagList(extra));
}

}  // namespace

// Every output is given a default, so an instance that the build never reaches still reads empty
// lists and a point at the origin.
HOST_RULE_CLASS(StoneImpingement,
                {"%kz_zr_stone_impingement",
                 "a stone impingement analysis of body faces by a rolling tyre",
                 {
                     {"Body_Faces_used",
                      "the body faces analysed: the objects the rules of the single collector in "
                      "\"BodyFaceCollector\" select, else the faces of \"Body_Faces\"",
                      "{}"},
                     {"Blocking_Faces_used",
                      "the blocking faces used, as for the body faces from \"BlockingFaceCollector\" or "
                      "\"Blocking_Faces\"; none when both blocking options are off",
                      "{}"},
                     {"Tire_Contact_Point", "the tyre's contact point: the axle point lowered by the static load radius",
                      "point(0, 0, 0)"},
                     {"Contour_Curves",
                      "one curve <instance>_contour_<angle> per contour angle (start, start + increment, ... up to "
                      "the end angle) in its interval colour",
                      "{}", host::kit::Output::kMade},
                     {"Output_Curves",
                      "the curves <instance>_stone_paths and <instance>_outer_tire_curves when asked for",
                      "{}", host::kit::Output::kMade},
                 },
                 {},
                 buildStoneImpingement})
