// The engine roll envelope rule class (%kz_zr_eve_envelope): the engine's
// motion envelope as one solid body. The engine's extreme points (the
// host's points-list file as it stands when the instance is written) stand
// at the reference frame "objs_csys"; each load case of "motion_path"
// (origin, X point, Y point) carries them to its own frame by the rigid
// motion between the two (host::loadCaseMotion, the frames the displaced
// clearance dataset uses too), and the case's "offset" ({case, value}
// pairs, cases from 1; "ENLARGE" is the only method) grows their hull by
// that distance (host::offsetHull: every point within the offset of the
// engine inside, none farther than a small stated bound past it; a flat
// engine, a line or a point grow all round) or shrinks it by moving its
// faces in. The body is the convex hull of every load case's offset hull,
// a triangle mesh with one planar face per triangle.
// Fewer than four points, or a flat cloud, give a body without a mesh. The
// body and its faces are the feature's own and go with the instance.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/chull.h"
#include "host/internal/engineroll.h"
#include "host/internal/geometry.h"
#include "host/rule_classes/kit.h"

namespace {

// The nine numbers of a load case (origin, X point, Y point) as the roll
// file gives them.
ENGINE_ROLL_points_s eveCase(const double v[9]) {
  ENGINE_ROLL_points_s c{};
  for (int k = 0; k < 3; ++k) {
    c.origin[k] = v[k];
    c.x_point[k] = v[3 + k];
    c.y_point[k] = v[6 + k];
  }
  return c;
}

// Nine numbers of a list value; false when it holds other than nine.
bool nineNumbers(const host::RuleValue& value, double out[9]) {
  if (value.kind != host::RuleValue::kList || value.items.size() != 9) return false;
  for (int k = 0; k < 9; ++k) {
    const host::RuleValue& item = value.items[static_cast<std::size_t>(k)];
    if (item.kind != host::RuleValue::kNumber && item.kind != host::RuleValue::kInteger) return false;
    out[k] = item.number;
  }
  return true;
}

std::string frameLiteral(const ENGINE_ROLL_points_s& c) {
  double f[9];
  host::loadCaseFrame(c, f);
  const double* x = f + 3;
  const double* y = f + 6;
  const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  auto vec = [](const double v[3]) {
    return host::kit::fmt(v[0]) + ", " + host::kit::fmt(v[1]) + ", " + host::kit::fmt(v[2]);
  };
  return "{point(" + vec(f) + "), vector(" + vec(x) + "), vector(" + vec(y) + "), vector(" + vec(z) + ")}";
}

// The offset of each load case, from {case, value} pairs (cases from 1).
std::vector<double> caseOffsets(const host::RuleInstance& inst, std::size_t cases) {
  std::vector<double> out(cases, 0.0);
  for (const host::RuleValue& pair : host::kit::list(inst, "offset")) {
    if (pair.kind != host::RuleValue::kList || pair.items.size() != 2) continue;
    const long k = static_cast<long>(pair.items[0].number);
    if (k >= 1 && static_cast<std::size_t>(k) <= cases) out[static_cast<std::size_t>(k - 1)] = pair.items[1].number;
  }
  return out;
}

void buildEveEnvelope(host::Part& part, host::RuleInstance& inst) {
  // The reference frame is given as origin, unit X and unit Y.
  double reference[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  if (const std::string* csys = host::ruleValue(inst, "objs_csys")) {
    double v[9];
    if (nineNumbers(host::parseRuleLiteral(*csys), v))
      for (int k = 0; k < 3; ++k) {
        reference[k] = v[k];
        reference[3 + k] = v[k] + v[3 + k];
        reference[6 + k] = v[k] + v[6 + k];
      }
  }
  const ENGINE_ROLL_points_s ref = eveCase(reference);
  std::vector<ENGINE_ROLL_points_s> cases;
  for (const host::RuleValue& item : host::kit::list(inst, "motion_path")) {
    double v[9];
    if (nineNumbers(item, v)) cases.push_back(eveCase(v));
  }
  const std::vector<double> offsets = caseOffsets(inst, cases.size());
  std::vector<double> points;
  host::readPointsFile(host::pointsListPath(), &points);
  const std::size_t n = points.size() / 3;

  // Each load case carries the engine from the reference frame to its own
  // (the frames every engine-roll service shares), and its offset grows
  // the engine's hull by that distance.
  std::vector<double> cloud;
  for (std::size_t c = 0; c < cases.size(); ++c) {
    double m[16];
    host::loadCaseMotion(ref, cases[c], m);
    std::vector<double> moved(3 * n);
    for (std::size_t i = 0; i < n; ++i)
      for (int r = 0; r < 3; ++r)
        moved[3 * i + r] = m[4 * r] * points[3 * i] + m[4 * r + 1] * points[3 * i + 1] +
                           m[4 * r + 2] * points[3 * i + 2] + m[4 * r + 3];
    // The engine grown by its offset (a flat engine, a line or a point
    // too), or shrunk by a negative one: nothing where it leaves no room.
    const std::vector<double> here = host::offsetHull(moved, offsets[c]);
    cloud.insert(cloud.end(), here.begin(), here.end());
  }

  host::Entity body;
  body.type = host::kTypeSolid;
  body.subtype = host::kSolidBody;
  body.name = inst.name + "_envelope";
  body.owner = inst.tag;
  // Frames far out move the points past what a number holds: no body.
  if (!host::geom::finite(cloud)) ERROR_raise(host::kNotFiniteCoordinate);
  const std::vector<int> triangles = host::hullTriangles(cloud);
  // The mesh keeps the hull's vertices only, renumbered in cloud order.
  std::vector<int> index(cloud.size() / 3, -1);
  for (int t : triangles) index[static_cast<std::size_t>(t)] = 0;
  for (std::size_t i = 0; i < index.size(); ++i)
    if (index[i] == 0) {
      index[i] = static_cast<int>(body.meshVertices.size() / 3);
      body.meshVertices.insert(body.meshVertices.end(), cloud.begin() + 3 * static_cast<long>(i),
                               cloud.begin() + 3 * static_cast<long>(i) + 3);
    }
  for (int t : triangles) body.meshTriangles.push_back(index[static_cast<std::size_t>(t)]);
  const tag_t bodyTag = host::addObject(part.tag, body);
  std::vector<tag_t> made = {bodyTag};
  for (std::size_t t = 0; t + 2 < body.meshTriangles.size(); t += 3) {
    host::Entity face;
    face.type = host::kTypeSolid;
    face.subtype = host::kSolidFace;
    face.name = inst.name + "_face_" + std::to_string(t / 3 + 1);
    face.owner = inst.tag;
    for (int k = 0; k < 3; ++k) {
      const int v = body.meshTriangles[t + static_cast<std::size_t>(k)];
      face.data.insert(face.data.end(), body.meshVertices.begin() + 3 * v, body.meshVertices.begin() + 3 * v + 3);
    }
    made.push_back(host::addObject(part.tag, std::move(face)));
  }
  host::findObject(bodyTag)->children.assign(made.begin() + 1, made.end());

  std::string frameList = "{";
  for (std::size_t c = 0; c < cases.size(); ++c) frameList += (c ? ", " : "") + frameLiteral(cases[c]);
  host::setRuleOutput(inst, "motion_path_frame", frameList + "}");
  host::setRuleOutput(inst, "target_obj_tag", std::to_string(bodyTag));
  host::setRuleOutput(inst, "envelope_body", host::kit::tagList(made));
}

}  // namespace

HOST_RULE_CLASS(EveEnvelope,
                {"%kz_zr_eve_envelope",
                 "the engine roll envelope: the convex hull of the engine's extreme points at every load case",
                 {{"target_obj_tag", "the tag of the envelope's solid body (its modeller tag in this host)"},
                  {"motion_path_frame",
                   "one frame {point(origin), vector(X), vector(Y), vector(Z)} per load case of motion_path"},
                  {"envelope_body", "the body and its faces the build made", nullptr, host::kit::Output::kMade}},
                 {"objs", "motion_path", "offset_method", "offset", "comps", "objs_csys", "comment", "ref_chain",
                  "envelope_option", "target_obj_tag", "motion_path_frame"},
                 buildEveEnvelope,
                 true,
                 // Deleting an envelope deletes the point lists it was built from.
                 "ZR_EVEWIZ_on_delete"})
