// Host suspension services: the default templates, the structure preview
// drawn on the work layer, the mirror through a template's plane, and the
// work layer of the work part.
#include "host/suspension.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/undo.h"

namespace {

// Returned by the drawing, by the work-layer query and by the layer setter when the session has no
// work part, before anything else is checked.
constexpr int kSuspNoWorkPart = 630002;
// The preview lines are found again by this name alone, so any live line in the work part with
// this name counts as part of the preview and is removed by the next build.
constexpr const char* kSuspStructureName = "SUSPENSION_STRUCTURE";

using SuspPoint = std::vector<double>;

// Fills the given points from the defaults (millimetres), the session's
// override replacing them in order, converted to the part's units.
void suspFillPoints(const char* standIn, std::initializer_list<double*> points,
                    const std::vector<SuspPoint>& defaults) {
  // The override replaces defaults by index. Entries past the last default are ignored, and a
  // shorter override leaves the remaining points at their defaults.
  std::vector<SuspPoint> values = defaults;
  // An override that is missing or is not an array leaves every default in place.
  if (const nlohmann::json* given = host::standInOverride(standIn); given && given->is_array())
    for (std::size_t i = 0; i < given->size() && i < values.size(); ++i) {
      const nlohmann::json& p = (*given)[i];
      // An entry that is not exactly three numbers keeps the default at its index: [[1, 2, 3],
      // "x"] replaces only the first point.
      if (p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
        values[i] = {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
    }
  const host::Part* part = host::findPart(host::session().model.workPart);
  // A part whose units field is 1 gets millimetres divided by 25.4, so a default of -640 becomes
  // about -25.197. A missing work part keeps millimetres unchanged.
  const double scale = part && part->units == 1 ? 1.0 / 25.4 : 1.0;
  std::size_t i = 0;
  // Points and values are paired by position, so a caller must pass no more points than defaults.
  // Every caller passes exactly as many (15, 18 and 13).
  for (double* point : points) {
    for (int k = 0; k < 3; ++k) point[k] = values[i][k] * scale;
    ++i;
  }
}

// Sets the mirror plane to the plane y = 0: origin (0, 0, 0) and normal (0, 1, 0). Any record with
// origin_mplane and vector_mplane fields can use it.
template <class Record>
void suspMirrorPlane(Record* record) {
  for (int k = 0; k < 3; ++k) {
    record->origin_mplane[k] = 0.0;
    record->vector_mplane[k] = k == 1 ? 1.0 : 0.0;
  }
}

// Replaces the work part's preview lines with lines between the given
// pairs of points. A preview that shows those lines already stays as it
// is: drawing the same structure again changes nothing.
int suspDrawStructure(const std::vector<std::pair<const double*, const double*>>& links) {
  host::Session& s = host::session();
  host::Part* part = host::findPart(s.model.workPart);
  if (!part) return kSuspNoWorkPart;
  // A point not finite draws nothing, and the preview stays as it was.
  for (const auto& [from, to] : links)
    if (!host::geom::finite(from) || !host::geom::finite(to)) return host::kNotFiniteCoordinate;
  // The wanted lines are built in full first, so that they can be compared with the existing
  // preview before anything is removed. pos holds the start of each line and data holds its end.
  std::vector<host::Entity> lines;
  for (const auto& [from, to] : links) {
    // Ends are compared exactly, coordinate by coordinate, so the preview can hold fewer lines
    // than there are links.
    if (from[0] == to[0] && from[1] == to[1] && from[2] == to[2]) continue;
    host::Entity line;
    line.type = host::kTypeLine;
    line.name = kSuspStructureName;
    for (int k = 0; k < 3; ++k) line.pos[k] = from[k];
    line.data = {to[0], to[1], to[2]};
    line.layer = part->workLayer;
    lines.push_back(line);
  }
  std::vector<tag_t> old;
  bool same = true;
  // Existing preview lines are matched to the new ones by position, in the order part->objects
  // yields them. The same lines in another order, or on another work layer, count as different and
  // are redrawn.
  for (const auto& [tag, object] : part->objects) {
    if (!object.alive || object.type != host::kTypeLine || object.name != kSuspStructureName) continue;
    const std::size_t i = old.size();
    same = same && i < lines.size() && object.layer == lines[i].layer && object.data == lines[i].data &&
           std::equal(object.pos, object.pos + 3, lines[i].pos);
    old.push_back(tag);
  }
  // The count check covers an old preview that is a matching prefix of the new one: seven old
  // lines against nine new ones still redraws.
  if (same && old.size() == lines.size()) return 0;
  // Every old preview line is removed before the new ones are added, so exactly one preview stands
  // at a time.
  for (tag_t tag : old) host::removeObject(tag);
  for (const host::Entity& line : lines) host::addObject(s.model.workPart, line);
  return 0;
}

}  // namespace

// The fault check comes first, so an armed fault returns before any field of the record is
// written.
int HK_ZR_MAC_SUSP_initial(sMacpherson_Suspension* r) {
  if (int rc = host::fault("HK_ZR_MAC_SUSP_initial", true)) return rc;
  suspFillPoints("HK_ZR_MAC_SUSP_initial",
                 {r->bottom_of_strut, r->ball_joint, r->outer_drive_joint, r->inner_drive_joint, r->wheel_centerline,
                  r->tirerod_outer, r->tirerod_inner, r->strut_center, r->bushing_front, r->bushing_rear,
                  r->upper_stabilizer_link, r->lower_stabilizer_link, r->stabilizer_bushing, r->opposite_inner_joint,
                  r->opposite_bushing},
                 {{10, -640, 200}, {0, -700, -120}, {0, -680, 0}, {20, -300, 10}, {0, -760, 0}, {130, -660, -60},
                  {150, -350, -40}, {-20, -560, 620}, {-40, -380, -110}, {300, -400, -90}, {60, -600, 150},
                  {60, -560, -100}, {80, -300, -80}, {0, 0, 0}, {0, 0, 0}});
  // These flags are fixed whatever the session override holds: no stabilizer bar, and both
  // symmetric flags set.
  r->use_stabilizer_bar = 0;
  r->symmetic_inner_joint = 1;
  r->symmetic_bushing = 1;
  suspMirrorPlane(r);
  return 0;
}

// Same as the MacPherson template, with the short/long arm's 18 points.
int HK_ZR_SLA_SUSP_initial(sShortLongArm_Suspension* r) {
  if (int rc = host::fault("HK_ZR_SLA_SUSP_initial", true)) return rc;
  suspFillPoints("HK_ZR_SLA_SUSP_initial",
                 {r->ball_joint_lower, r->front_bushing_lower, r->rear_bushing_lower, r->ball_joint_upper,
                  r->front_bushing_upper, r->rear_bushing_upper, r->lower_shock_center, r->upper_shock_center,
                  r->wheel_centerline, r->outer_drive_joint, r->tirerod_outer, r->tirerod_inner, r->inner_drive_joint,
                  r->upper_stabilizer_link, r->lower_stabilizer_link, r->stabilizer_bushing, r->opposite_inner_joint,
                  r->opposite_bushing},
                 {{0, -700, -150}, {-150, -350, -130}, {200, -360, -120}, {-10, -650, 200}, {-120, -450, 230},
                  {150, -460, 240}, {20, -600, -100}, {0, -560, 450}, {0, -780, 0}, {0, -690, 0}, {140, -670, -50},
                  {160, -340, -40}, {20, -320, 10}, {60, -620, 120}, {60, -580, -110}, {80, -320, -80}, {0, 0, 0},
                  {0, 0, 0}});
  r->use_stabilizer_bar = 0;
  r->symmetic_inner_joint = 1;
  r->symmetic_bushing = 1;
  suspMirrorPlane(r);
  return 0;
}

// The five-link axle has no stabilizer flag. Only its track-inner and bumper symmetry flags are
// set.
int HK_ZR_FLA_SUSP_initial(sFiveLinkAxle_Suspension* r) {
  if (int rc = host::fault("HK_ZR_FLA_SUSP_initial", true)) return rc;
  suspFillPoints("HK_ZR_FLA_SUSP_initial",
                 {r->front_bushing_lca, r->rear_bushing_lca, r->front_bushing_uca, r->rear_bushing_uca,
                  r->shock_center_lower, r->shock_center_upper, r->bumper_center_lower, r->opposite_bumper_lower,
                  r->bumper_center_upper, r->opposite_bumper_upper, r->wheel_centerline, r->track_inner,
                  r->opposite_track_inner},
                 {{-450, -500, -120}, {0, -560, -150}, {-400, -300, 150}, {0, -250, 100}, {80, -580, -120},
                  {60, -540, 350}, {-60, -500, -80}, {0, 0, 0}, {-60, -500, 120}, {0, 0, 0}, {0, -780, 0},
                  {-150, -400, -60}, {0, 0, 0}});
  r->symmetic_track_inner = 1;
  r->symmetic_bumper = 1;
  suspMirrorPlane(r);
  return 0;
}

// Eight links are always drawn. A nonzero use_stabilizer_bar adds two more, giving at most ten
// lines, fewer if some links have coinciding ends.
int HK_ZR_MAC_SUSP_build_structure(const sMacpherson_Suspension* r) {
  if (int rc = host::fault("HK_ZR_MAC_SUSP_build_structure", true)) return rc;
  std::vector<std::pair<const double*, const double*>> links = {
      {r->bottom_of_strut, r->strut_center},  {r->ball_joint, r->bottom_of_strut}, {r->ball_joint, r->bushing_front},
      {r->ball_joint, r->bushing_rear},       {r->outer_drive_joint, r->inner_drive_joint},
      {r->tirerod_outer, r->tirerod_inner},   {r->tirerod_outer, r->bottom_of_strut},
      {r->wheel_centerline, r->outer_drive_joint}};
  if (r->use_stabilizer_bar) {
    links.push_back({r->upper_stabilizer_link, r->lower_stabilizer_link});
    links.push_back({r->lower_stabilizer_link, r->stabilizer_bushing});
  }
  return suspDrawStructure(links);
}

// There are eight base links, plus the tie-rod unless without_steering is nonzero, plus two
// stabilizer links, giving eight to eleven.
int HK_ZR_SLA_SUSP_build_structure(const sShortLongArm_Suspension* r) {
  if (int rc = host::fault("HK_ZR_SLA_SUSP_build_structure", true)) return rc;
  std::vector<std::pair<const double*, const double*>> links = {
      {r->ball_joint_lower, r->front_bushing_lower}, {r->ball_joint_lower, r->rear_bushing_lower},
      {r->ball_joint_upper, r->front_bushing_upper}, {r->ball_joint_upper, r->rear_bushing_upper},
      {r->ball_joint_lower, r->ball_joint_upper},    {r->lower_shock_center, r->upper_shock_center},
      {r->wheel_centerline, r->outer_drive_joint},   {r->outer_drive_joint, r->inner_drive_joint}};
  if (!r->without_steering) links.push_back({r->tirerod_outer, r->tirerod_inner});
  if (r->use_stabilizer_bar) {
    links.push_back({r->upper_stabilizer_link, r->lower_stabilizer_link});
    links.push_back({r->lower_stabilizer_link, r->stabilizer_bushing});
  }
  return suspDrawStructure(links);
}

// Seven fixed links: the four arm bushings and the track inner each meet the wheel centreline, and
// the opposite points are never drawn.
int HK_ZR_FLA_SUSP_build_structure(const sFiveLinkAxle_Suspension* r) {
  if (int rc = host::fault("HK_ZR_FLA_SUSP_build_structure", true)) return rc;
  return suspDrawStructure({{r->front_bushing_lca, r->wheel_centerline},
                            {r->rear_bushing_lca, r->wheel_centerline},
                            {r->front_bushing_uca, r->wheel_centerline},
                            {r->rear_bushing_uca, r->wheel_centerline},
                            {r->shock_center_lower, r->shock_center_upper},
                            {r->bumper_center_lower, r->bumper_center_upper},
                            {r->track_inner, r->wheel_centerline}});
}

// distance is the projection of point minus origin onto the vector, divided by the squared length,
// so the vector need not be a unit vector. For point (0, -640, 0), origin (0, 0, 0) and vector (0,
// 2, 0): length2 is 4, distance is -320, and y becomes -640 - 2·(-320)·2 = 640.
int HK_ZR_mirror_point_through_plane(const double point[3], const double origin[3], const double vector[3],
                                     double result[3]) {
  if (int rc = host::fault("HK_ZR_mirror_point_through_plane", true)) return rc;
  const double length2 = vector[0] * vector[0] + vector[1] * vector[1] + vector[2] * vector[2];
  // The negated comparison also catches NaN, and an overflowing length such as components of 1e200
  // gives infinity. Both return 650010.
  if (!(length2 > 0.0) || !std::isfinite(length2)) return 650010;
  const double distance = ((point[0] - origin[0]) * vector[0] + (point[1] - origin[1]) * vector[1] +
                           (point[2] - origin[2]) * vector[2]) /
                          length2;
  // distance is computed before any write, and each coordinate is read before its own write, so
  // result may be the same array as point.
  for (int k = 0; k < 3; ++k) result[k] = point[k] - 2.0 * distance * vector[k];
  return 0;
}

int HK_LAYER_ask_work_layer(int* layer) {
  if (int rc = host::fault("HK_LAYER_ask_work_layer", true)) return rc;
  const host::Part* part = host::findPart(host::session().model.workPart);
  // On failure *layer is left as it was.
  if (!part) return kSuspNoWorkPart;
  *layer = part->workLayer;
  return 0;
}

int HK_LAYER_set_status(int layer, int status) {
  if (int rc = host::fault("HK_LAYER_set_status", true)) return rc;
  host::Session& s = host::session();
  host::Part* part = host::findPart(s.model.workPart);
  // The work-part check precedes the range check, so a missing work part returns 630002 even for a
  // bad layer.
  if (!part) return kSuspNoWorkPart;
  if (layer < 1 || layer > 256 || status < 1 || status > 4) return 650011;
  if (status != 1) {
    // Selectable, visible only or hidden: the display's business, recorded.
    host::record({{"layer_status", layer}, {"status", status}});
    return 0;
  }
  // Re-setting the current work layer returns early, leaving no journal entry. Otherwise the
  // part's fields are journaled before workLayer changes.
  if (part->workLayer == layer) return 0;
  host::journalPartFields(s.model.workPart);
  part->workLayer = layer;
  return 0;
}
