// The tire envelope rule class (%kz_zr_evt_envelope): the tire swept through
// the wheel positions of a motion file, with its offsets, as one body and
// the section curves of the sweep. The tire envelope wizard writes one
// instance per envelope, and its tire body part one more (%evt_tirebody).
// The sweep itself is the host's and is not modelled: the build makes a
// body and the curves of the envelope's outline that a user keeping the
// defaults can see, check clearance against and edit.
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/rule_classes/kit.h"

namespace {

// The profile points of "tire_points": each item a list of at least two
// numbers.
int evtProfilePointCount(const host::RuleInstance& inst) {
  int count = 0;
  for (const host::RuleValue& item : host::kit::list(inst, "tire_points"))
    if (item.kind == host::RuleValue::kList && item.items.size() >= 2) ++count;
  return count;
}

void buildEvtEnvelope(host::Part& part, host::RuleInstance& inst) {
  // A profile of fewer than two points sweeps nothing.
  if (evtProfilePointCount(inst) < 2) return;
  tag_t body = host::kit::makeEntity(part, inst, host::kTypeSolid, "envelope", nullptr, true);
  host::setRuleOutput(inst, "envelope_body", host::kit::tagList({body}));
  host::setRuleOutput(inst, "target_obj_tag", std::to_string(body));
  // The outline curves stay as plain geometry when the instance is written
  // again: the wizard deletes those of the previous build itself.
  const tag_t inboard = host::kit::makeEntity(part, inst, host::kTypeCurve, "inboard_outline");
  const tag_t outboard = host::kit::makeEntity(part, inst, host::kTypeCurve, "outboard_outline");
  host::setRuleOutput(inst, "output_curve_list", host::kit::tagList({inboard, outboard}));
}

}  // namespace

HOST_RULE_CLASS(EvtEnvelope,
                {"%kz_zr_evt_envelope",
                 "a tire swept through the wheel positions of its motion file, with its radial angles, "
                 "smoothness and offsets: one envelope body and its outline curves; the sweep is not modelled",
                 {
                     {"output_curve_list",
                      "the envelope's outline curves, inboard and outboard, made by each build when \"tire_points\" "
                      "holds at least two points; they stay as plain geometry when the instance is written again",
                      "{}"},
                     {"target_obj_tag",
                      "the geometry-kernel tag of the envelope body (HK_PS_ask_object_of_ps_tag gives its object), "
                      "0 when the profile sweeps nothing",
                      "0"},
                     {"envelope_body", "the envelope body the build made; it goes with the next build", "{}",
                      host::kit::Output::kMade},
                 },
                 {"comment", "motion_file", "tire_points", "concav_sens", "radial_angstart", "radial_angend",
                  "wheel_cl_offset", "rim_diameter", "mirror_flag", "envelope_offset", "offvalues", "layer_option",
                  "wireframe_layer", "sec_1_layer", "surface_layer", "profile_layer", "spindle_line_layer",
                  "trim_dist_spindle", "surface_tol", "wheel_csys_layer", "template_geometry_layer"},
                 buildEvtEnvelope})
