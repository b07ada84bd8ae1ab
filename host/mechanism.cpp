// Host mechanism and articulation services: scenario folders holding their
// mechanism's definition, the scenario part made from it when it opens, the
// suspension templates' joints, and the documented motion of the spindle
// axis and the joints under the drive joints' displacements.
#include "host/mechanism.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/files.h"
#include "host/internal/geometry.h"
#include "host/internal/motion.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/motion.h"

namespace {

using nlohmann::json;

// 630001 for an object that is missing or of the wrong type, 630002 when no scenario or root part
// is there, 630010 for a scenario name already used in the root part.
constexpr int kNoMechanismObject = 630001;
constexpr int kNoMechanism = 630002;
constexpr int kScenarioNameTaken = 630010;
// The lever of the roll where a mechanism's definition gives none: a
// passenger car's track, about 1500 mm.
constexpr double kRollTrack = 1500.0;  // millimetres
constexpr double kPi = 3.14159265358979323846;

// Only live scenario folders of the given part match, and the first with exactly that name is
// returned; a null name or an unknown part gives null.
host::Entity* folderNamed(tag_t root, const char* name) {
  host::Part* p = host::findPart(root);
  if (!p || !name) return nullptr;
  for (auto& [tag, e] : p->objects)
    if (e.alive && e.type == ZR_TYPE_SCENARIO_FOLDER && e.name == name) return &e;
  return nullptr;
}

// Parses without exceptions, so text that is not JSON yields a discarded value instead of a throw;
// callers that need an object check is_object. A folder with no definition gives an empty object.
json definitionOf(const host::Entity& folder) {
  for (const auto& [key, value] : folder.properties)
    if (key == "definition") return json::parse(value, nullptr, false);
  return json::object();
}

void storeDefinition(host::Entity& folder, const json& definition) {
  host::journalObject(folder.part, folder.tag);
  // The folder is journaled before the change so the change can be undone; the assignment replaces
  // every property of the folder with the single definition entry.
  folder.properties = {{"definition", definition.dump()}};
}

host::Entity* jointOf(tag_t joint) {
  host::Entity* e = host::findObject(joint);
  return e && e->type == ZR_TYPE_MOTION_JOINT ? e : nullptr;
}

// The scenario part made from a folder's definition, opened.
void openFromFolder(tag_t root, const host::Entity& folder) {
  // The part takes the root part's units (0 when the root is unknown). Each joint's data holds
  // role, side, drive flag (1 or 0) and a driver kind starting at 0, the layout that poseOf,
  // joints and KMC_set_motion_driver read.
  const host::Part* rootPart = host::findPart(root);
  const tag_t part = host::newPart(folder.name, rootPart ? rootPart->units : 0, false);
  const json def = definitionOf(folder);
  if (def.contains("joints"))
    for (const json& j : def["joints"]) {
      host::Entity e;
      e.type = ZR_TYPE_MOTION_JOINT;
      e.name = j.value("name", "");
      for (int k = 0; k < 3; ++k) e.pos[k] = j["origin"][k].get<double>();
      e.data = {j.value("role", 0.0), j.value("side", 0.0), j.value("drive", true) ? 1.0 : 0.0, 0.0};
      host::addObject(part, e);
    }
  // The spindle axis is a line whose pos is its start and whose data holds its end point.
  if (def.contains("axis")) {
    host::Entity line;
    line.type = host::kTypeLine;
    line.name = def["axis"].value("name", "");
    for (int k = 0; k < 3; ++k) line.pos[k] = def["axis"]["start"][k].get<double>();
    line.data = def["axis"]["end"].get<std::vector<double>>();
    host::addObject(part, line);
  }
  host::openScenario(part, folder.name, root);
}

const SFMOD_scen_ui_s* openScenario() { return host::session().scenario.get(); }

host::Part* scenarioPart() {
  const SFMOD_scen_ui_s* ui = openScenario();
  return ui ? host::findPart(ui->part) : nullptr;
}

// A drive joint is one whose third data value is nonzero; with driveOnly false every live joint of
// the scenario part is listed, and no open scenario gives an empty list.
std::vector<tag_t> joints(bool driveOnly) {
  std::vector<tag_t> out;
  if (host::Part* p = scenarioPart())
    for (const auto& [tag, e] : p->objects)
      if (e.alive && e.type == ZR_TYPE_MOTION_JOINT && (!driveOnly || (e.data.size() > 2 && e.data[2] != 0)))
        out.push_back(tag);
  return out;
}

// The state of the mechanism under some displacements.
struct Pose {
  // steer sums the steering displacements in degrees and jounce the vertical ones; left and right
  // sum the displacements of side 1 and side 2 joints, and lever turns their difference into a
  // roll angle.
  double steer = 0, jounce = 0, left = 0, right = 0;
  double lever = kRollTrack;  // part units
};

// The lever that turns the open scenario's mechanism about X: the
// distance between the points of its two sides whose heights hL and hR are
// (the definition's "roll_lever", in the scenario part's units), else the
// default track in those units.
double rollLever() {
  const SFMOD_scen_ui_s* ui = openScenario();
  const host::Part* part = ui ? host::findPart(ui->part) : nullptr;
  // The 1500 mm default is divided by 25.4 when the part's units are 1, giving about 59.06.
  const double fallback = part && part->units == 1 ? kRollTrack / 25.4 : kRollTrack;
  const host::Entity* folder = ui ? folderNamed(ui->root, ui->name) : nullptr;
  if (!folder) return fallback;
  // Every pose of an articulation asks for the lever: the definition's text
  // is read once for as long as it stays the same.
  static std::string readText;
  static double readLever = 0.0;
  const std::string* text = nullptr;
  for (const auto& [key, value] : folder->properties)
    if (key == "definition") text = &value;
  // Reads again when the text differs from the cached text or the cache is empty; a folder without
  // a definition caches empty text, so the next call reads again too.
  if (!text || *text != readText || readText.empty()) {
    const json def = definitionOf(*folder);
    const json* lever = def.is_object() && def.contains("roll_lever") ? &def["roll_lever"] : nullptr;
    readLever = lever && lever->is_number() ? lever->get<double>() : 0.0;
    readText = text ? *text : std::string();
  }
  // A lever that is zero, negative or not a number gives the fallback, which keeps the roll
  // angle's divisor away from zero.
  return readLever > 1e-9 ? readLever : fallback;
}

Pose poseOf(const std::map<tag_t, double>& displacement) {
  Pose pose;
  pose.lever = rollLever();
  // Displacements add up by role and by side independently: a side 1 joint moved 5 adds 5 to left,
  // and adds to steer as well if its role is steer. Tags that are not joints, or joints without
  // role and side, are skipped.
  for (const auto& [tag, d] : displacement) {
    const host::Entity* e = jointOf(tag);
    if (!e || e->data.size() < 2) continue;
    const int role = static_cast<int>(e->data[0]), side = static_cast<int>(e->data[1]);
    if (role == KMC_ROLE_STEER) pose.steer += d;
    if (role == KMC_ROLE_JOUNCE) pose.jounce += d;
    if (side == 1) pose.left += d;
    if (side == 2) pose.right += d;
  }
  return pose;
}

// Rolls about X through the pivot, then steers about Z, then lifts by jounce plus the mean of left
// and right. Left 10 and right -10 with lever 1500 roll by atan(20/1500) ≈ 0.0133 rad and lift
// nothing; both at 10 roll nothing and lift 10.
void movePoint(const Pose& pose, const double pivot[3], const double in[3], double out[3]) {
  double v[3] = {in[0] - pivot[0], in[1] - pivot[1], in[2] - pivot[2]};
  const double roll = std::atan((pose.left - pose.right) / pose.lever);
  const double y = v[1] * std::cos(roll) - v[2] * std::sin(roll), z = v[1] * std::sin(roll) + v[2] * std::cos(roll);
  v[1] = y;
  v[2] = z;
  // Steer is given in degrees; the roll is already in radians from atan.
  const double steer = pose.steer * kPi / 180.0;
  const double x = v[0] * std::cos(steer) - v[1] * std::sin(steer), y2 = v[0] * std::sin(steer) + v[1] * std::cos(steer);
  out[0] = pivot[0] + x;
  out[1] = pivot[1] + y2;
  out[2] = pivot[2] + v[2] + pose.jounce + (pose.left + pose.right) / 2;
}

char* copyName(const char* text) { return SM_string_copy(text); }

// Index axisNumber names the spindle axis, and any other index gets prefix_OBJECT_n: 5 with MAC
// gives MAC_OBJECT_5. The name is copied with SM_string_copy.
int nthName(const char* call, const char* prefix, int axisNumber, int n, char** name) {
  *name = nullptr;
  if (int rc = host::fault(call, true)) return rc;
  if (n == axisNumber) {
    *name = copyName("SPINDLE_AXIS");
  } else {
    char text[64];
    std::snprintf(text, sizeof text, "%s_OBJECT_%d", prefix, n);
    *name = copyName(text);
  }
  return 0;
}

// The template's mechanism added to the open scenario and to its folder.
int buildMotion(const char* call, const char* kind, const json& jointDefs, const double wheel[3],
                std::vector<tag_t>* made, bool fiveLink, double lever = 0.0) {
  if (int rc = host::fault(call, true)) return rc;
  const SFMOD_scen_ui_s* ui = openScenario();
  if (!ui || !scenarioPart()) return kNoMechanism;
  // The axis runs 150 units from the wheel centre toward y = 0: a wheel at y 700 ends at 550 and
  // one at -700 at -550, while y exactly 0 ends at +150.
  const double toward = wheel[1] > 0 ? -150.0 : 150.0;
  const double axisEnd[3] = {wheel[0], wheel[1] + toward, wheel[2]};
  // Every coordinate is checked before anything is stored, so a point that is not finite changes
  // neither the folder nor the part.
  bool finite = host::geom::finite(wheel) && host::geom::finite(axisEnd);
  for (const json& j : jointDefs)
    for (int k = 0; k < 3; ++k) finite = finite && std::isfinite(j["origin"][k].get<double>());
  if (!finite) return host::kNotFiniteCoordinate;
  json def = json::object();
  host::Entity* folder = folderNamed(ui->root, ui->name);
  // Keys already in the folder's definition, such as saved, are kept, while joints, axis and
  // five_link are overwritten.
  if (folder) def = definitionOf(*folder);
  if (!def.is_object()) def = json::object();
  def["joints"] = jointDefs;
  def["axis"] = {{"name", "SPINDLE_AXIS"},
                 {"start", {wheel[0], wheel[1], wheel[2]}},
                 {"end", {wheel[0], wheel[1] + toward, wheel[2]}}};
  def["five_link"] = fiveLink;
  // Only a positive lever is stored; otherwise any earlier roll_lever is removed, so rollLever
  // falls back to the default track.
  if (lever > 1e-9) def["roll_lever"] = lever;
  else def.erase("roll_lever");
  // Without a folder of the scenario's name the definition is not stored, yet the joints and axis
  // are still added to the open part.
  if (folder) storeDefinition(*folder, def);
  for (const json& j : jointDefs) {
    host::Entity e;
    e.type = ZR_TYPE_MOTION_JOINT;
    e.name = j["name"].get<std::string>();
    for (int k = 0; k < 3; ++k) e.pos[k] = j["origin"][k].get<double>();
    e.data = {j["role"].get<double>(), j["side"].get<double>(), j["drive"].get<bool>() ? 1.0 : 0.0, 0.0};
    // made follows the order of jointDefs, and the template calls pick their joints from it by
    // index.
    made->push_back(host::addObject(ui->part, e));
  }
  host::Entity line;
  line.type = host::kTypeLine;
  line.name = "SPINDLE_AXIS";
  for (int k = 0; k < 3; ++k) line.pos[k] = wheel[k];
  line.data = {wheel[0], wheel[1] + toward, wheel[2]};
  host::addObject(ui->part, line);
  host::record({{"build_motion", kind}});
  return 0;
}

json jointDef(const char* name, const double origin[3], int role, int side, bool drive) {
  return {{"name", name}, {"origin", {origin[0], origin[1], origin[2]}}, {"role", role}, {"side", side}, {"drive", drive}};
}

// A name already taken in the root part is refused before anything is made. The new folder is
// opened at once, so the scenario part exists when this returns.
int createScenario(const char* call, const char* name, tag_t* folder, bool saved) {
  *folder = NULL_TAG;
  if (int rc = host::fault(call, true)) return rc;
  const tag_t root = CONTEXT_ask_root_part();
  if (!host::findPart(root)) return kNoMechanism;
  if (folderNamed(root, name)) return kScenarioNameTaken;
  host::Entity e;
  e.type = ZR_TYPE_SCENARIO_FOLDER;
  e.name = name;
  e.builder = "scenario";
  // A new folder's definition holds only the saved flag; joints and axis are added by a later
  // build_motion call.
  e.properties = {{"definition", json({{"saved", saved}}).dump()}};
  *folder = host::addObject(root, e);
  openFromFolder(root, *host::viewObject(*folder));
  host::record({{"create_scenario", name}, {"saved", saved}});
  return 0;
}

// The traced line as the mechanism stands now, a new line of the trace's
// part added to the trace's samples.
void addTraceSample(tag_t trace) {
  // A trace's data[0] holds its line's tag as a double; a trace or line without that data adds no
  // sample.
  const host::Entity* e = host::viewObject(trace);
  if (!e || e->data.empty()) return;
  const host::Entity* line = host::viewObject(static_cast<tag_t>(e->data[0]));
  if (!line || line->data.size() < 3) return;
  const Pose pose = poseOf(host::session().mechanism.displacement);
  host::Entity out;
  out.type = host::kTypeLine;
  out.name = "TRACE_SAMPLE";
  double end[3];
  // The line's start is the pivot, so it only rises by jounce plus the mean side displacement,
  // while the end also turns with roll and steer.
  movePoint(pose, line->pos, line->pos, out.pos);
  movePoint(pose, line->pos, line->data.data(), end);
  out.data = {end[0], end[1], end[2]};
  const tag_t part = e->part;
  const tag_t sample = host::addObject(part, out);
  // The sample joins the trace's children, so deleting the trace removes it too.
  host::findObject(trace)->children.push_back(sample);
}

// Whether the mechanism under these displacements, and every trace of the
// work part's line as it would then stand, stay finite.
bool tracesStayFinite(const std::map<tag_t, double>& displacement) {
  // Any displacement that is not finite fails at once; without a work part there are no traces to
  // check.
  for (const auto& [joint, d] : displacement)
    if (!std::isfinite(d)) return false;
  const host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return true;
  const Pose pose = poseOf(displacement);
  for (const auto& [tag, e] : p->objects) {
    if (!e.alive || e.type != ZR_TYPE_MOTION_TRACE || e.data.empty()) continue;
    const host::Entity* line = host::findObject(static_cast<tag_t>(e.data[0]));
    if (!line || line->data.size() < 3) continue;
    double start[3], end[3];
    movePoint(pose, line->pos, line->pos, start);
    movePoint(pose, line->pos, line->data.data(), end);
    if (!host::geom::finite(start) || !host::geom::finite(end)) return false;
  }
  return true;
}

// Every trace of the work part takes the mechanism's new state.
void sampleTraces() {
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return;
  // Tags are gathered first because addTraceSample adds objects to the same part while it is being
  // walked.
  std::vector<tag_t> traces;
  for (const auto& [tag, e] : p->objects)
    if (e.alive && e.type == ZR_TYPE_MOTION_TRACE) traces.push_back(tag);
  for (tag_t trace : traces) addTraceSample(trace);
}

}  // namespace

std::vector<tag_t> host::scenarioDriveJoints() { return joints(true); }

// The name is cut to fit the record's buffer, and a missing role or side reads as 0.
bool host::scenarioJointRecord(tag_t joint, KMC_joint_s* record) {
  const host::Entity* e = jointOf(joint);
  if (!e) return false;
  std::snprintf(record->name, sizeof record->name, "%s", e->name.c_str());
  for (int k = 0; k < 3; ++k) record->origin[k] = e->pos[k];
  record->role = e->data.size() > 0 ? static_cast<int>(e->data[0]) : 0;
  record->side = e->data.size() > 1 ? static_cast<int>(e->data[1]) : 0;
  return true;
}

std::vector<std::string> host::scenarioFolderNames(const char* partName) {
  std::vector<std::string> out;
  if (!partName) return out;
  for (const auto& [tag, part] : session().model.parts) {
    if (part.name != partName) continue;
    for (const auto& [t, e] : part.objects)
      if (e.alive && e.type == ZR_TYPE_SCENARIO_FOLDER) out.push_back(e.name);
  }
  return out;
}

// Unlike createScenario, this checks no fault and no name and opens nothing: the folder is only
// added with the given definition.
tag_t host::addScenarioFolder(tag_t root, const std::string& name, const nlohmann::json& definition) {
  host::Entity e;
  e.type = ZR_TYPE_SCENARIO_FOLDER;
  e.name = name;
  e.builder = "scenario";
  e.properties = {{"definition", definition.dump()}};
  return addObject(root, e);
}

int HK_ZR_MOTION_is_scenario_exist(const char* name, int* exists) {
  *exists = 0;
  if (int rc = host::fault("HK_ZR_MOTION_is_scenario_exist", true)) return rc;
  *exists = folderNamed(CONTEXT_ask_root_part(), name) ? 1 : 0;
  return 0;
}

int HK_ZR_MOTION_create_scenario(const char* name, tag_t* folder) {
  return createScenario("HK_ZR_MOTION_create_scenario", name, folder, true);
}

int HK_ZR_MOTION_create_scenario_nosave(const char* name, tag_t* folder) {
  return createScenario("HK_ZR_MOTION_create_scenario_nosave", name, folder, false);
}

int SFMOD_open_scenario_from_root(const char* name, tag_t* folder) {
  *folder = NULL_TAG;
  if (int rc = host::fault("SFMOD_open_scenario_from_root", true)) return rc;
  const tag_t root = CONTEXT_ask_root_part();
  host::Entity* f = folderNamed(root, name);
  if (!f) return kNoMechanismObject;
  *folder = f->tag;
  openFromFolder(root, *f);
  host::record({{"open_scenario", name}});
  return 0;
}

int SFMOD__delete_scenario(tag_t root, const char* name) {
  if (int rc = host::fault("SFMOD__delete_scenario", true)) return rc;
  host::Entity* f = folderNamed(root, name);
  if (!f) return kNoMechanismObject;
  host::removeObject(f->tag);
  host::record({{"delete_scenario", name}});
  return 0;
}

int HK_ZR_MOTION_remove_scenario_folder(tag_t folder) {
  if (int rc = host::fault("HK_ZR_MOTION_remove_scenario_folder", true)) return rc;
  const host::Entity* e = host::viewObject(folder);
  if (!e || e->type != ZR_TYPE_SCENARIO_FOLDER) return kNoMechanismObject;
  const std::string name = e->name;
  host::removeObject(folder);
  host::record({{"remove_scenario_folder", name}});
  return 0;
}

int KMC_UI_initialize_simulation() {
  if (int rc = host::fault("KMC_UI_initialize_simulation", true)) return rc;
  // Marks the session only; it needs an open scenario but reads no joints.
  if (!openScenario()) return kNoMechanism;
  host::session().mechanismInitialized = true;
  return 0;
}

int HK_ZR_is_fla_template(int* flag) {
  *flag = 0;
  if (int rc = host::fault("HK_ZR_is_fla_template", true)) return rc;
  const SFMOD_scen_ui_s* ui = openScenario();
  // Gives -1 when no scenario is open or the mechanism is not initialised; a missing folder leaves
  // the flag at 0 and still returns 0.
  if (!ui || !KMC_ask_mech_initialized()) return -1;
  if (const host::Entity* f = folderNamed(ui->root, ui->name)) *flag = definitionOf(*f).value("five_link", false) ? 1 : 0;
  return 0;
}

int HK_ZR_MAC_SUSP_build_motion(sMacpherson_Suspension* r) {
  const json defs = json::array({jointDef("J_RACK", r->tirerod_inner, KMC_ROLE_STEER, 0, true),
                                 jointDef("J_STRUTCENTER", r->strut_center, KMC_ROLE_JOUNCE, 0, true)});
  std::vector<tag_t> made;
  if (int rc = buildMotion("HK_ZR_MAC_SUSP_build_motion", "MacPherson", defs, r->wheel_centerline, &made, false))
    return rc;
  // made[0] and made[1] are the rack and strut joints, in the order of defs.
  r->rack_joint = made[0];
  r->strut_center_joint = made[1];
  return 0;
}

int HK_ZR_SLA_SUSP_build_motion(sShortLongArm_Suspension* r) {
  json defs = json::array();
  if (!r->without_steering) defs.push_back(jointDef("J_STEER", r->tirerod_inner, KMC_ROLE_STEER, 0, true));
  defs.push_back(jointDef("J_JAC_CENTER", r->lower_shock_center, KMC_ROLE_NONE, 0, true));
  defs.push_back(jointDef("J_SHK_CENTER", r->upper_shock_center, KMC_ROLE_JOUNCE, 0, true));
  std::vector<tag_t> made;
  if (int rc = buildMotion("HK_ZR_SLA_SUSP_build_motion", "short/long arm", defs, r->wheel_centerline, &made, false))
    return rc;
  // Without steering no J_STEER joint is made, so the other joints sit one place earlier in made.
  const std::size_t first = r->without_steering ? 0 : 1;
  r->steer_joint = r->without_steering ? NULL_TAG : made[0];
  r->jack_center_joint = made[first];
  r->shock_center_joint = made[first + 1];
  return 0;
}

int HK_ZR_FLA_SUSP_build_motion(sFiveLinkAxle_Suspension* r) {
  const json defs = json::array({jointDef("L_SHOCK", r->shock_center_lower, KMC_ROLE_SHOCK, 1, true),
                                 jointDef("R_SHOCK", r->shock_center_upper, KMC_ROLE_SHOCK, 2, true),
                                 jointDef("LCA_FRONT", r->front_bushing_lca, KMC_ROLE_NONE, 0, false),
                                 jointDef("LCA_REAR", r->rear_bushing_lca, KMC_ROLE_NONE, 0, false),
                                 jointDef("UCA_FRONT", r->front_bushing_uca, KMC_ROLE_NONE, 0, false),
                                 jointDef("UCA_REAR", r->rear_bushing_uca, KMC_ROLE_NONE, 0, false),
                                 jointDef("L_BUMPER", r->bumper_center_lower, KMC_ROLE_SHOCK, 1, true),
                                 jointDef("R_BUMPER", r->bumper_center_upper, KMC_ROLE_SHOCK, 2, true)});
  // The axle rolls about the lever between its two shocks: the lower shock
  // centre and its mirror through the template's plane.
  const double normal[3] = {r->vector_mplane[0], r->vector_mplane[1], r->vector_mplane[2]};
  const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  double lever = 0.0;
  if (length > 1e-12) {
    double along = 0.0;
    // The lever is twice the distance of the lower shock centre from the plane: plane origin 0,
    // normal (0, 2, 0) and shock at y 600 give along = 600 · 2 / 2 = 600 and lever 1200. A normal
    // shorter than 1e-12 leaves lever 0, which means the default track.
    for (int k = 0; k < 3; ++k) along += (r->shock_center_lower[k] - r->origin_mplane[k]) * normal[k] / length;
    lever = 2.0 * std::fabs(along);
  }
  std::vector<tag_t> made;
  if (int rc =
          buildMotion("HK_ZR_FLA_SUSP_build_motion", "five-link", defs, r->wheel_centerline, &made, true, lever))
    return rc;
  // Any earlier joint array is freed before the new one of all eight joints is allocated; indexes
  // 0, 1, 6 and 7 are the shocks and bumpers, in defs order.
  SM_free(r->joints);
  r->joints = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * made.size()));
  for (std::size_t i = 0; i < made.size(); ++i) r->joints[i] = made[i];
  r->num_joints = static_cast<int>(made.size());
  r->left_shock_joint = made[0];
  r->right_shock_joint = made[1];
  r->left_bumper_joint = made[6];
  r->right_bumper_joint = made[7];
  return 0;
}

// The spindle axis is item 32 of the MacPherson and short/long arm templates and item 21 of the
// five-link one.
int HK_ZR_MAC_SUSP_ask_nth_name(int n, char** name) { return nthName("HK_ZR_MAC_SUSP_ask_nth_name", "MAC", 32, n, name); }
int HK_ZR_SLA_SUSP_ask_nth_name(int n, char** name) { return nthName("HK_ZR_SLA_SUSP_ask_nth_name", "SLA", 32, n, name); }
int HK_ZR_FLA_SUSP_ask_nth_name(int n, char** name) { return nthName("HK_ZR_FLA_SUSP_ask_nth_name", "FLA", 21, n, name); }

int HK_OBJ_cycle_by_name(const char* name, tag_t* object) {
  // The incoming tag is where the search resumes, since only a greater tag matches; feeding each
  // result back walks the live objects of that name. When none is left the result is NULL_TAG and
  // the call returns 0.
  const tag_t after = *object;
  *object = NULL_TAG;
  if (int rc = host::fault("HK_OBJ_cycle_by_name", true)) return rc;
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p || !name) return 0;
  for (const auto& [tag, e] : p->objects)
    if (tag > after && e.alive && e.name == name) {
      *object = tag;
      return 0;
    }
  return 0;
}

int KMC_get_joint_origin(tag_t joint, double origin[3]) {
  if (int rc = host::fault("KMC_get_joint_origin", true)) return rc;
  const host::Entity* e = jointOf(joint);
  if (!e) return kNoMechanismObject;
  for (int k = 0; k < 3; ++k) origin[k] = e->pos[k];
  return 0;
}

void KMC_init_motion_driver_data(KMC_motion_driver_s* driver) { driver->kind = 0; }

int KMC_set_motion_driver(tag_t joint, const KMC_motion_driver_s* driver) {
  if (int rc = host::fault("KMC_set_motion_driver", true)) return rc;
  host::Entity* e = jointOf(joint);
  if (!e) return kNoMechanismObject;
  // Joints with fewer values are padded to four, and the object is journaled only when the kind
  // really changes.
  if (e->data.size() < 4) e->data.resize(4, 0.0);
  if (e->data[3] != driver->kind) {
    host::journalObject(e->part, e->tag);
    e->data[3] = driver->kind;
  }
  return 0;
}

int HK_MOTION_initialize() {
  if (int rc = host::fault("HK_MOTION_initialize", true)) return rc;
  // A counter, so nested initialise calls need as many terminations; terminating never takes it
  // below zero.
  ++host::session().mechanism.motionOpen;
  return 0;
}

int HK_MOTION_terminate() {
  if (int rc = host::fault("HK_MOTION_terminate", true)) return rc;
  if (host::session().mechanism.motionOpen > 0) --host::session().mechanism.motionOpen;
  return 0;
}

int HK_MOTION_ask_solver_parameters(HK_MOTION_solver_params_s* params) {
  if (int rc = host::fault("HK_MOTION_ask_solver_parameters", true)) return rc;
  *params = host::session().mechanism.solver;
  return 0;
}

int HK_MOTION_edit_solver_parameters(const HK_MOTION_solver_params_s* params) {
  if (int rc = host::fault("HK_MOTION_edit_solver_parameters", true)) return rc;
  host::session().mechanism.solver = *params;
  return 0;
}

const char* HK_MOTION_ask_solver_name() { return "Kinematics"; }

int HK_MOTION_init_articulation() {
  if (int rc = host::fault("HK_MOTION_init_articulation", true)) return rc;
  if (!scenarioPart()) return kNoMechanism;
  host::MechanismState& m = host::session().mechanism;
  m.articulating = true;
  m.displacement.clear();
  m.stepSize.clear();
  // Every joint, drive or not, starts at zero, and that zero state is the first sample. Step sizes
  // are cleared, so a joint without an edited size steps by 0.
  for (tag_t j : joints(false)) m.displacement[j] = 0.0;
  m.samples = {m.displacement};
  return 0;
}

int HK_MOTION_terminate_articulation() {
  if (int rc = host::fault("HK_MOTION_terminate_articulation", true)) return rc;
  host::MechanismState& m = host::session().mechanism;
  m.articulating = false;
  // Displacements go back to zero but the samples stay, so results can still be asked for after
  // termination.
  for (auto& [tag, d] : m.displacement) d = 0.0;
  return 0;
}

int HK_MOTION_edit_artic_step_size(tag_t joint, double size) {
  if (int rc = host::fault("HK_MOTION_edit_artic_step_size", true)) return rc;
  if (!jointOf(joint)) return kNoMechanismObject;
  if (!std::isfinite(size)) return host::kNotFiniteCoordinate;
  host::session().mechanism.stepSize[joint] = size;
  return 0;
}

int kmp_ipc_step(int direction, int* status) {
  *status = 0;
  host::MechanismState& m = host::session().mechanism;
  if (!m.articulating) return kNoMechanism;
  // An armed fault comes back through status, not the return code, and only once articulation is
  // on.
  if (int rc = host::fault("kmp_ipc_step", true)) {
    *status = rc;
    return 0;
  }
  std::map<tag_t, double> next = m.displacement;
  // Each drive joint moves by direction times its step size: size 2.5 and direction -1 subtract
  // 2.5. A joint with no size gets 0 from the map lookup.
  for (tag_t j : joints(true)) next[j] += direction * m.stepSize[j];
  // A step that would carry the mechanism past what a number holds does not
  // converge: nothing moves.
  if (!tracesStayFinite(next)) {
    *status = host::kNotFiniteCoordinate;
    return 0;
  }
  // The new state is kept as a sample, and every trace of the work part adds a line for it.
  m.displacement = next;
  m.samples.push_back(m.displacement);
  sampleTraces();
  return 0;
}

void HK_MOTION_init_trace_desc(HK_MOTION_trace_desc_s* description) { description->object = NULL_TAG; }

int HK_MOTION_create_trace(const HK_MOTION_trace_desc_s* description, tag_t* trace) {
  *trace = NULL_TAG;
  if (int rc = host::fault("HK_MOTION_create_trace", true)) return rc;
  const host::Entity* line = host::viewObject(description->object);
  if (!line || line->type != host::kTypeLine || line->data.size() < 3) return kNoMechanismObject;
  host::Entity e;
  e.type = ZR_TYPE_MOTION_TRACE;
  e.name = "TRACE";
  // The line's tag is kept as a double in data[0], where addTraceSample reads it back.
  e.data = {static_cast<double>(description->object)};
  const tag_t part = host::session().model.workPart;
  *trace = host::addObject(part, e);
  // The first sample shows the line as the mechanism stands when the trace is made.
  addTraceSample(*trace);
  return 0;
}

int HK_MOTION_delete_trace(tag_t trace) {
  if (int rc = host::fault("HK_MOTION_delete_trace", true)) return rc;
  const host::Entity* e = host::viewObject(trace);
  if (!e || e->type != ZR_TYPE_MOTION_TRACE) return kNoMechanismObject;
  // Works from a copy of the sample tags and skips any sample already gone.
  const std::vector<tag_t> samples = e->children;
  for (tag_t sample : samples)
    if (host::viewObject(sample)) host::removeObject(sample);
  host::removeObject(trace);
  return 0;
}

int HK_MOTION_ask_trans_displacement_results(tag_t joint, int axis, int* count, double** values) {
  *count = 0;
  *values = nullptr;
  if (int rc = host::fault("HK_MOTION_ask_trans_displacement_results", true)) return rc;
  const host::Entity* e = jointOf(joint);
  if (!e || axis < 0 || axis > 2) return kNoMechanismObject;
  const host::MechanismState& m = host::session().mechanism;
  // With no articulation run there are no samples, so the call gives a count of 0 and a null
  // array.
  if (m.samples.empty()) return 0;
  const int side = e->data.size() > 1 ? static_cast<int>(e->data[1]) : 0;
  *values = static_cast<double*>(SM_alloc(sizeof(double) * m.samples.size()));
  for (std::size_t i = 0; i < m.samples.size(); ++i) {
    const Pose pose = poseOf(m.samples[i]);
    // Only Z changes: a side 1 joint follows left, side 2 follows right, any other follows jounce.
    // A joint at z 100 with jounce samples 0 and 5 gives 100 and 105; X and Y stay at the origin
    // for every sample.
    const double shift = side == 1 ? pose.left : side == 2 ? pose.right : pose.jounce;
    (*values)[i] = e->pos[axis] + (axis == 2 ? shift : 0.0);
  }
  *count = static_cast<int>(m.samples.size());
  return 0;
}

int HK_CURVE_ask_line_ends(tag_t line, double start[3], double end[3]) {
  if (int rc = host::fault("HK_CURVE_ask_line_ends", true)) return rc;
  const host::Entity* e = host::viewObject(line);
  if (!e || e->type != host::kTypeLine || e->data.size() < 3) return kNoMechanismObject;
  for (int k = 0; k < 3; ++k) {
    start[k] = e->pos[k];
    end[k] = e->data[static_cast<std::size_t>(k)];
  }
  return 0;
}

int ZR_EVT_ask_joint_limits_from_sketch(tag_t sketch, double limits[4]) {
  if (int rc = host::fault("ZR_EVT_ask_joint_limits_from_sketch", true)) return rc;
  const host::Entity* s = host::viewObject(sketch);
  if (!s) return kNoMechanismObject;
  bool any = false;
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  // The first point sets both bounds, so a single point gives limits of zero width.
  auto take = [&](double x, double y) {
    if (!any) {
      lo[0] = hi[0] = x;
      lo[1] = hi[1] = y;
      any = true;
      return;
    }
    lo[0] = std::min(lo[0], x);
    hi[0] = std::max(hi[0], x);
    lo[1] = std::min(lo[1], y);
    hi[1] = std::max(hi[1], y);
  };
  // Takes each child's start, plus its end when the child has three data values, reading only X
  // and Y; limits come out as x min, x max, y min, y max.
  for (tag_t c : s->children)
    if (const host::Entity* curve = host::viewObject(c)) {
      take(curve->pos[0], curve->pos[1]);
      if (curve->data.size() >= 3) take(curve->data[0], curve->data[1]);
    }
  if (!any) return kNoMechanismObject;
  limits[0] = lo[0];
  limits[1] = hi[0];
  limits[2] = lo[1];
  limits[3] = hi[1];
  return 0;
}

int ZR_EVT_ask_sketch_matrix_information(tag_t sketch, int* count, tag_t** curves, double origin[3],
                                         double matrix[9]) {
  *count = 0;
  *curves = nullptr;
  if (int rc = host::fault("ZR_EVT_ask_sketch_matrix_information", true)) return rc;
  const host::Entity* s = host::viewObject(sketch);
  if (!s || s->type != ZR_TYPE_SKETCH) return kNoMechanismObject;
  for (int k = 0; k < 3; ++k) origin[k] = s->pos[k];
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Fewer than nine data values give the identity matrix.
  for (int k = 0; k < 9; ++k) matrix[k] = s->data.size() >= 9 ? s->data[static_cast<std::size_t>(k)] : identity[k];
  if (s->children.empty()) return 0;
  *curves = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * s->children.size()));
  for (std::size_t i = 0; i < s->children.size(); ++i) (*curves)[i] = s->children[i];
  *count = static_cast<int>(s->children.size());
  return 0;
}

int PART_save_no_components(tag_t part, PART_save_failures_s** failures) {
  *failures = nullptr;
  if (int rc = host::fault("PART_save_no_components", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return kNoMechanismObject;
  // A part never saved goes to its name plus .prt.
  const std::string path = p->file.empty() ? p->name + ".prt" : p->file;
  int code = 0;
  try {
    host::savePart(part, path);
  } catch (const Corvane::Error::Exception& e) {
    code = e.askCode();
  }
  // A save error becomes one failure record holding its code, while the call still returns 0; the
  // caller frees the record with PART_free_save_failures.
  if (code == 0) return 0;
  *failures = static_cast<PART_save_failures_s*>(SM_alloc(sizeof(PART_save_failures_s)));
  (*failures)->codes = static_cast<int*>(SM_alloc(sizeof(int)));
  (*failures)->codes[0] = code;
  (*failures)->count = 1;
  return 0;
}

int PART_process_save_failures(tag_t part, const PART_save_failures_s* failures) {
  if (int rc = host::fault("PART_process_save_failures", true)) return rc;
  const host::Part* p = host::findPart(part);
  for (int i = 0; failures && i < failures->count; ++i) {
    // ERROR_decode writes into this buffer, and each message goes to the session's listing after
    // the part's name, or after ? for an unknown part.
    char message[133] = {0};
    ERROR_decode(failures->codes[i], message);
    host::session().listing.push_back((p ? p->name : std::string("?")) + ": " + message);
  }
  return 0;
}

void PART_free_save_failures(PART_save_failures_s* failures) {
  if (!failures) return;
  SM_free(failures->codes);
  SM_free(failures);
}

int PART__ask_new_scenario_file_type() { return 2; }

// True when the session's delete log holds nothing.
bool UPDATE_is_list_empty() { return host::session().deleteLog.empty(); }
