// Host motion and clearance services: the scenario the session has open and
// its unloading, the root and displayed part, the clearance datasets of a
// part (objects of the part, so saved and undone with it) and the clearance
// navigator the session shows.
#include "host/motion.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/clearance.h"
#include "host/internal/motion.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/partload.h"

namespace {

// Error codes the functions below return: one for an unknown part or object, one for asking to
// unload the part on display.
constexpr int kNoMotionObject = 630001;
constexpr int kPartShown = 630002;

// A loaded part made the displayed part, on the transcript under `event`.
int showPart(tag_t part, const char* event) {
  const host::Part* p = host::findPart(part);
  if (!p) return kNoMotionObject;
  // The work parts are journaled before the displayed part is replaced.
  host::journalWorkParts();
  host::session().model.displayPart = part;
  host::record({{event, p->name}});
  return 0;
}

const host::Entity* datasetOf(tag_t dataset) {
  const host::Entity* e = host::viewObject(dataset);
  // Gives null for a missing object and for any object that is not a clearance dataset, so callers
  // answer both with kNoMotionObject.
  return e && e->type == ZR_TYPE_CLEARANCE_DATASET ? e : nullptr;
}

}  // namespace

// Replaces any scenario UI already open and resets the mechanism state. The name is copied with
// snprintf, which cuts it to the fixed buffer and always ends it with a terminator. The scenario
// part then becomes both the displayed part and the work part, with no work occurrence.
void host::openScenario(tag_t part, const std::string& name, tag_t root) {
  auto ui = std::make_unique<SFMOD_scen_ui_s>();
  ui->part = part;
  ui->root = root;
  session().mechanism = MechanismState{};
  std::snprintf(ui->name, sizeof ui->name, "%s", name.c_str());
  session().scenario = std::move(ui);
  journalWorkParts();
  session().model.displayPart = part;
  session().model.workPart = part;
  session().model.workOccurrence = NULL_TAG;
}

tag_t host::addClearanceDataset(tag_t part, const std::string& name) {
  Entity e;
  e.type = ZR_TYPE_CLEARANCE_DATASET;
  e.name = name;
  // The dataset is an ordinary object of the part, so it is counted, listed and deleted with the
  // part's other objects.
  return addObject(part, e);
}

// The out pointer is cleared before the fault check, so a failure leaves it null. The UI stays
// owned by the session and goes away on SFMOD_delete_scen_ui or the next openScenario.
int SFMOD_ask_scen_ui(SFMOD_scen_ui_s** ui) {
  *ui = nullptr;
  if (int rc = host::fault("SFMOD_ask_scen_ui", true)) return rc;
  *ui = host::session().scenario.get();
  return 0;
}

int SFMOD_unload_part(tag_t part) {
  if (int rc = host::fault("SFMOD_unload_part", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return kNoMotionObject;
  // The displayed part is refused. Its name is recorded before closePart, while p still refers to
  // the loaded part.
  if (host::session().model.displayPart == part) return kPartShown;
  host::record({{"unload_scenario_part", p->name}});
  host::closePart(part);
  return 0;
}

int SFMOD_delete_scen_ui(SFMOD_scen_ui_s* ui) {
  if (int rc = host::fault("SFMOD_delete_scen_ui", true)) return rc;
  host::Session& s = host::session();
  // A null UI, or one that is not the session's current UI, is ignored and still reported as
  // success.
  if (!ui || ui != s.scenario.get()) return 0;
  host::record({{"delete_scenario_ui", std::string(ui->name)}});
  s.scenario.reset();
  return 0;
}

void SF_UI__register_all_cbs() { host::record({{"scenario_callbacks", true}}); }

int SFMOD_pre_enter_scenario() {
  if (int rc = host::fault("SFMOD_pre_enter_scenario", true)) return rc;
  const host::Part* work = host::findPart(host::session().model.workPart);
  // A missing work part gives 630002.
  if (!work) return 630002;
  host::record({{"pre_enter_scenario", work->name}});
  return 0;
}

// The root part is the displayed part; CONTEXT_set_root_part changes it through showPart.
tag_t CONTEXT_ask_root_part() { return host::session().model.displayPart; }

int CONTEXT_set_root_part(tag_t part) {
  if (int rc = host::fault("CONTEXT_set_root_part", true)) return rc;
  return showPart(part, "root_part");
}

int CONTEXT_set_work_part(tag_t partOrOccurrence) { return ASSY_set_work_part(partOrOccurrence); }

int CLEAR_count_datasets(tag_t part, int* count) {
  *count = 0;
  if (int rc = host::fault("CLEAR_count_datasets", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return kNoMotionObject;
  for (const auto& [tag, o] : p->objects)
    if (o.type == ZR_TYPE_CLEARANCE_DATASET) ++*count;
  return 0;
}

int CLEAR_ask_dataset_array(tag_t part, tag_t** datasets) {
  *datasets = nullptr;
  if (int rc = host::fault("CLEAR_ask_dataset_array", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return kNoMotionObject;
  std::vector<tag_t> found;
  for (const auto& [tag, o] : p->objects)
    if (o.type == ZR_TYPE_CLEARANCE_DATASET) found.push_back(tag);
  // With no datasets the array stays null and the call succeeds. Otherwise the SM_alloc'd array of
  // count tags belongs to the caller.
  if (found.empty()) return 0;
  *datasets = static_cast<tag_t*>(SM_alloc(found.size() * sizeof(tag_t)));
  std::memcpy(*datasets, found.data(), found.size() * sizeof(tag_t));
  return 0;
}

int CLEAR_ask_dataset_name(tag_t dataset, char** name, int* length) {
  *name = nullptr;
  *length = 0;
  if (int rc = host::fault("CLEAR_ask_dataset_name", true)) return rc;
  const host::Entity* e = datasetOf(dataset);
  if (!e) return kNoMotionObject;
  *name = SM_string_copy(e->name.c_str());
  *length = static_cast<int>(e->name.size());
  return 0;
}

int CLEAR_delete_dataset(tag_t dataset) {
  if (int rc = host::fault("CLEAR_delete_dataset", true)) return rc;
  const host::Entity* e = datasetOf(dataset);
  if (!e) return kNoMotionObject;
  host::record({{"delete_dataset", e->name}});
  host::Session& s = host::session();
  // A navigator showing this dataset is left with no dataset rather than a deleted tag. The name
  // was recorded first, while e is still valid.
  if (s.clearanceNavigator && s.clearanceNavigator->dataset == dataset) s.clearanceNavigator->dataset = NULL_TAG;
  // Its zone expressions go with it, unless something else uses them.
  host::deleteClearanceDataset(dataset);
  return 0;
}

int CLNAV_open(tag_t dataset, int option) {
  if (int rc = host::fault("CLNAV_open", true)) return rc;
  const host::Entity* e = datasetOf(dataset);
  // NULL_TAG is accepted and opens the navigator with no dataset. An open navigator is reused, so
  // its analyses count carries over.
  if (!e && dataset != NULL_TAG) return kNoMotionObject;
  host::Session& s = host::session();
  if (!s.clearanceNavigator) s.clearanceNavigator = std::make_unique<CLNAV_nav_s>();
  s.clearanceNavigator->dataset = dataset;
  host::record({{"clearance_navigator", e ? e->name : std::string()}, {"option", option}});
  return 0;
}

int CLNAV_close() {
  if (int rc = host::fault("CLNAV_close", true)) return rc;
  host::Session& s = host::session();
  // Closing when no navigator is open succeeds and records nothing.
  if (!s.clearanceNavigator) return 0;
  s.clearanceNavigator.reset();
  host::record({{"clearance_navigator", "closed"}});
  return 0;
}

CLNAV_nav_s* CLNAV_ask_current_navigator() { return host::session().clearanceNavigator.get(); }
CLNAV_nav_s* CLNAV__ask_current_navigator() { return CLNAV_ask_current_navigator(); }

int CLNAV_analyze_dataset(CLNAV_nav_s* navigator, tag_t dataset) {
  if (int rc = host::fault("CLNAV_analyze_dataset", true)) return rc;
  const host::Entity* e = datasetOf(dataset);
  // The navigator must be the session's current one. Each accepted call raises analyses by one.
  if (!e || !navigator || navigator != host::session().clearanceNavigator.get()) return kNoMotionObject;
  navigator->dataset = dataset;
  ++navigator->analyses;
  host::record({{"clearance_analysis", e->name}});
  // The navigator's analysis is the dataset's: its interferences are kept.
  if (!e->properties.empty()) host::runClearanceAnalysis(*host::findObject(dataset), false);
  return 0;
}

int CLNAV__analyze_dataset(CLNAV_nav_s* navigator, tag_t dataset) { return CLNAV_analyze_dataset(navigator, dataset); }

namespace {

// The names of the open mechanism's drive joints, as the stand-in gives them.
std::vector<std::string> driveJointNames() {
  std::vector<std::string> names;
  // With no override there are two joints, named J1 and J2.
  int n = 2;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_MOTION_ask_articulation_drive_joints")) {
    // An integer override changes only the count, which the loop caps at 1000; a negative count
    // gives no names.
    if (answer->is_number_integer()) n = answer->get<int>();
    if (answer->is_array()) {
      // An array override gives the names directly. Non-string items are taken as their JSON text,
      // so ["A", 5] gives "A" and "5".
      for (const auto& name : *answer) names.push_back(name.is_string() ? name.get<std::string>() : name.dump());
      return names;
    }
  }
  for (int i = 0; i < n && i < 1000; ++i) names.push_back("J" + std::to_string(i + 1));
  return names;
}

}  // namespace

int HK_ZR_MOTION_ask_articulation_drive_joints(int* count, tag_t** joints) {
  *count = 0;
  *joints = nullptr;
  if (int rc = host::fault("HK_ZR_MOTION_ask_articulation_drive_joints", true)) return rc;
  const std::vector<tag_t> mechanism = host::scenarioDriveJoints();
  // Joints of the open scenario are used first. Otherwise one made-up tag per name is returned,
  // KMC_JOINT_BASE+1 to KMC_JOINT_BASE+n, and KMC_get_joint maps these back to names.
  if (!mechanism.empty()) {
    *joints = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * mechanism.size()));
    for (std::size_t i = 0; i < mechanism.size(); ++i) (*joints)[i] = mechanism[i];
    *count = static_cast<int>(mechanism.size());
    return 0;
  }
  const std::size_t n = driveJointNames().size();
  if (n == 0) return 0;
  *joints = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * n));
  for (std::size_t i = 0; i < n; ++i) (*joints)[i] = KMC_JOINT_BASE + static_cast<tag_t>(i) + 1;
  *count = static_cast<int>(n);
  return 0;
}

int KMC_get_joint(tag_t joint, KMC_joint_s* record) {
  *record = KMC_joint_s{};
  if (int rc = host::fault("KMC_get_joint", true)) return rc;
  if (host::scenarioJointRecord(joint, record)) return 0;
  const std::vector<std::string> names = driveJointNames();
  // The first test keeps the unsigned subtraction from wrapping. KMC_JOINT_BASE+2 maps to
  // names[1], which is "J2" by default.
  if (joint <= KMC_JOINT_BASE || joint - KMC_JOINT_BASE > names.size()) return 630001;
  std::snprintf(record->name, sizeof record->name, "%s", names[joint - KMC_JOINT_BASE - 1].c_str());
  return 0;
}

int HK_ZR_MOTION_ask_trace_sample(tag_t trace, int k, tag_t* sample) {
  *sample = NULL_TAG;
  if (int rc = host::fault("HK_ZR_MOTION_ask_trace_sample", true)) return rc;
  const host::Entity* e = host::viewObject(trace);
  if (!e) return 630001;
  // An index out of range, or a sample curve that is no longer alive, gives NULL_TAG with success.
  if (k < 0 || k >= static_cast<int>(e->children.size())) return 0;
  const host::Entity* curve = host::viewObject(e->children[k]);
  if (curve && curve->alive) *sample = curve->tag;
  return 0;
}

int HK_ZR_MOTION_locate_scenarios(const char* part, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  if (int rc = host::fault("HK_ZR_MOTION_locate_scenarios", true)) return rc;
  // Folder names come first. Then override entries listed under this part's name are appended,
  // without removing duplicates. A null part skips the override.
  std::vector<std::string> list = host::scenarioFolderNames(part);
  const nlohmann::json* found = host::standInOverride("HK_ZR_MOTION_locate_scenarios");
  if (found && found->is_object() && part) {
    const auto it = found->find(part);
    if (it != found->end() && it->is_array())
      for (const auto& name : *it)
        if (name.is_string()) list.push_back(name.get<std::string>());
  }
  if (list.empty()) return 0;
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * list.size()));
  // The caller owns both the array and each copied string.
  for (std::size_t i = 0; i < list.size(); ++i) (*names)[i] = SM_string_copy(list[i].c_str());
  *count = static_cast<int>(list.size());
  return 0;
}

void KMC_set_mech_initialized(bool initialized) {
  host::session().mechanismInitialized = initialized;
  host::record({{"mechanism_initialized", initialized}});
}

bool KMC_ask_mech_initialized() { return host::session().mechanismInitialized; }


namespace {

// The mechanisms the stand-in gives, each the names of its link objects.
std::vector<std::vector<std::string>> mechanismLinks() {
  std::vector<std::vector<std::string>> out;
  const nlohmann::json* given = host::standInOverride("HK_ZR_MOTION_ask_mechanisms");
  if (!given || !given->is_array()) return out;
  // Each element of the override makes one mechanism. A non-array element gives an empty link
  // list, so the positions still line up with the mechanism tags.
  for (const auto& mechanism : *given) {
    std::vector<std::string> links;
    if (mechanism.is_array())
      for (const auto& name : mechanism)
        if (name.is_string()) links.push_back(name.get<std::string>());
    out.push_back(links);
  }
  return out;
}

}  // namespace

int HK_ZR_MOTION_ask_mechanisms(tag_t part, int* count, tag_t** mechanisms) {
  *count = 0;
  *mechanisms = nullptr;
  if (int rc = host::fault("HK_ZR_MOTION_ask_mechanisms", true)) return rc;
  // The part must exist. The mechanisms themselves come from the override alone, so any existing
  // part gets the same list, tagged KMC_MECH_BASE+1 onward.
  if (!host::findPart(part)) return 630001;
  const std::size_t n = mechanismLinks().size();
  if (n == 0) return 0;
  *mechanisms = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * n));
  for (std::size_t i = 0; i < n; ++i) (*mechanisms)[i] = KMC_MECH_BASE + static_cast<tag_t>(i) + 1;
  *count = static_cast<int>(n);
  return 0;
}

int HK_ZR_MOTION_is_link_object(tag_t mechanism, tag_t object, int* isLink) {
  *isLink = 0;
  if (int rc = host::fault("HK_ZR_MOTION_is_link_object", true)) return rc;
  const std::vector<std::vector<std::string>> all = mechanismLinks();
  // The first test keeps the unsigned subtraction from wrapping. An unknown object gives 0 with
  // success.
  if (mechanism <= KMC_MECH_BASE || mechanism - KMC_MECH_BASE > all.size()) return 630001;
  const host::Entity* e = host::viewObject(object);
  if (!e) return 0;
  for (const std::string& name : all[mechanism - KMC_MECH_BASE - 1])
    if (name == e->name) *isLink = 1;
  return 0;
}
