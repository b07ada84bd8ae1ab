// The engine roll envelope rule class (%kz_zr_eve_envelope): the engine's
// motion envelope as one solid body. The engine's extreme points (the
// host's points-list file as it stands when the instance is written) stand
// at the reference frame "objs_csys"; each load case of "motion_path"
// (origin, X point, Y point) carries them to its own frame, each point
// pushed out from the load case's centre by the case's "offset" ({case,
// value} pairs, cases from 1; "ENLARGE" is the only method). The body is
// the convex hull of every load case's points, a triangle mesh with one
// planar face per triangle. Fewer than four points, or a flat cloud, give
// a body without a mesh. The body and its faces are the feature's own and
// go with the instance.
#include <cmath>
#include <string>
#include <vector>

#include "host/internal/chull.h"
#include "host/internal/engineroll.h"
#include "host/internal/geometry.h"
#include "host/rule_classes/kit.h"

namespace {

struct EveFrame {
  double origin[3];
  double axis[3][3];  // X, Y, Z, unit and square
};

double eveDot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A frame from an origin and points on its X and Y axes; the world's axes
// where they do not span a plane.
EveFrame eveFrameOf(const double v[9]) {
  EveFrame f{};
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) {
    f.origin[k] = v[k];
    x[k] = v[3 + k] - v[k];
    y[k] = v[6 + k] - v[k];
  }
  const double lx = std::sqrt(eveDot(x, x));
  if (lx > 0)
    for (double& c : x) c /= lx;
  const double d = eveDot(x, y);
  for (int k = 0; k < 3; ++k) y[k] -= d * x[k];
  const double ly = std::sqrt(eveDot(y, y));
  if (lx <= 0 || ly <= 1e-12) {
    const EveFrame world = {{v[0], v[1], v[2]}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    return world;
  }
  for (int k = 0; k < 3; ++k) {
    f.axis[0][k] = x[k];
    f.axis[1][k] = y[k] / ly;
  }
  const double* a = f.axis[0];
  const double* b = f.axis[1];
  const double z[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  for (int k = 0; k < 3; ++k) f.axis[2][k] = z[k];
  return f;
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

std::string frameLiteral(const EveFrame& f) {
  auto vec = [](const double v[3]) {
    return host::kit::fmt(v[0]) + ", " + host::kit::fmt(v[1]) + ", " + host::kit::fmt(v[2]);
  };
  return "{point(" + vec(f.origin) + "), vector(" + vec(f.axis[0]) + "), vector(" + vec(f.axis[1]) + "), vector(" +
         vec(f.axis[2]) + ")}";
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
  double reference[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  if (const std::string* csys = host::ruleValue(inst, "objs_csys")) {
    double v[9];
    if (nineNumbers(host::parseRuleLiteral(*csys), v)) {
      // The reference frame is given as origin, unit X and unit Y.
      for (int k = 0; k < 3; ++k) {
        reference[k] = v[k];
        reference[3 + k] = v[k] + v[3 + k];
        reference[6 + k] = v[k] + v[6 + k];
      }
    }
  }
  const EveFrame ref = eveFrameOf(reference);
  std::vector<EveFrame> frames;
  for (const host::RuleValue& item : host::kit::list(inst, "motion_path")) {
    double v[9];
    if (nineNumbers(item, v)) frames.push_back(eveFrameOf(v));
  }
  const std::vector<double> offsets = caseOffsets(inst, frames.size());
  std::vector<double> points;
  host::readPointsFile(host::pointsListPath(), &points);
  const std::size_t n = points.size() / 3;

  std::vector<double> cloud;
  for (std::size_t c = 0; c < frames.size(); ++c) {
    const EveFrame& f = frames[c];
    std::vector<double> moved;
    double centre[3] = {0, 0, 0};
    for (std::size_t i = 0; i < n; ++i) {
      double d[3], local[3], world[3];
      for (int k = 0; k < 3; ++k) d[k] = points[3 * i + k] - ref.origin[k];
      for (int k = 0; k < 3; ++k) local[k] = eveDot(d, ref.axis[k]);
      for (int k = 0; k < 3; ++k)
        world[k] = f.origin[k] + local[0] * f.axis[0][k] + local[1] * f.axis[1][k] + local[2] * f.axis[2][k];
      moved.insert(moved.end(), world, world + 3);
      for (int k = 0; k < 3; ++k) centre[k] += world[k] / static_cast<double>(n);
    }
    for (std::size_t i = 0; i < n; ++i) {
      double out[3];
      for (int k = 0; k < 3; ++k) out[k] = moved[3 * i + k] - centre[k];
      const double len = std::sqrt(eveDot(out, out));
      for (int k = 0; k < 3; ++k) moved[3 * i + k] += len > 0 ? offsets[c] * out[k] / len : 0.0;
    }
    cloud.insert(cloud.end(), moved.begin(), moved.end());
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
    made.push_back(host::addObject(part.tag, face));
  }
  host::findObject(bodyTag)->children.assign(made.begin() + 1, made.end());

  std::string frameList = "{";
  for (std::size_t c = 0; c < frames.size(); ++c) frameList += (c ? ", " : "") + frameLiteral(frames[c]);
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
                 true})
