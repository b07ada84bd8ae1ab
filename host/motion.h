// Host motion and clearance services, as far as the tire envelope wizard uses
// them: the motion scenario's user-interface data and leaving a scenario
// (its part unloaded, the root part set back), the clearance datasets of a
// part (objects of the part, saved and undone with it) and the clearance
// navigator (beside the model, on the transcript). In this host the root
// part of the assembly being worked on is the displayed part.
#pragma once

#include "host/model.h"

// The motion service's record of the scenario it has open: the scenario's
// part and name. The plug-in only passes it back.
struct SFMOD_scen_ui_s {
  tag_t part = NULL_TAG;
  char name[133] = {0};
  tag_t root = NULL_TAG;  // the part whose scenario folder it opened, 0 none
};

// compute: the scenario user-interface data of the scenario open now, null
// when none is. Returns 0 or an armed fault's code (fault name
// "SFMOD_ask_scen_ui"; *ui null).
[[nodiscard]] int SFMOD_ask_scen_ui(SFMOD_scen_ui_s** ui);
// model: unloads a scenario's part: the part and its objects leave the
// session (as a closed part; a work part unloaded leaves the displayed part
// the work part). Returns 0, 630001 for a tag of no loaded part, 630002 for
// the displayed part (a part being shown is not unloaded), or an armed fault's code (fault name "SFMOD_unload_part").
// Transcript: {"unload_scenario_part": name}.
[[nodiscard]] int SFMOD_unload_part(tag_t part);
// model: deletes the scenario user-interface data (the session's motion
// service, beside the parts): no scenario is open any more. Null, or a record that is not the open one, does nothing. Returns 0
// or an armed fault's code (fault name "SFMOD_delete_scen_ui").
// Transcript: {"delete_scenario_ui": name}.
[[nodiscard]] int SFMOD_delete_scen_ui(SFMOD_scen_ui_s* ui);

// user: registers the motion scenario environment's user-interface
// callbacks (the host's own; nothing to undo). Transcript:
// {"scenario_callbacks": true}.
void SF_UI__register_all_cbs();
// user: prepares entering the motion scenario environment from the work
// part; the scenario itself is made when its mechanism is built. Returns
// 0, 630002 without a work part, or an armed fault's code (fault name
// "SFMOD_pre_enter_scenario"). Transcript: {"pre_enter_scenario": name}.
[[nodiscard]] int SFMOD_pre_enter_scenario();

// The root part: the displayed part of this host.
tag_t CONTEXT_ask_root_part();
// model: makes a loaded part the root (displayed) part. Returns 0, 630001
// for a tag of no loaded part, or an armed fault's code (fault name
// "CONTEXT_set_root_part"). Transcript: {"root_part": name}.
[[nodiscard]] int CONTEXT_set_root_part(tag_t part);
// HK_PART_set_display_part, which makes a loaded part the displayed part,
// is in host/partload.h.
// model: makes a part or a component the work part, as ASSY_set_work_part
// does (the same call under the name the motion services give it).
[[nodiscard]] int CONTEXT_set_work_part(tag_t partOrOccurrence);

// Clearance datasets: objects of their part of the host's dataset type,
// named by their dataset name.
enum { ZR_TYPE_CLEARANCE_DATASET = 306 };
// compute: the number of clearance datasets of a part. Returns 0, 630001
// for a tag of no part (count 0), or an armed fault's code (fault name
// "CLEAR_count_datasets").
[[nodiscard]] int CLEAR_count_datasets(tag_t part, int* count);
// compute: the clearance datasets of a part in the order they were made, in
// host memory (SM_free), null when there are none. Returns 0, 630001 for a
// tag of no part, or an armed fault's code (fault name
// "CLEAR_ask_dataset_array").
[[nodiscard]] int CLEAR_ask_dataset_array(tag_t part, tag_t** datasets);
// compute: a dataset's name in host memory (SM_free) and its length. Returns
// 0, 630001 for a tag that is no dataset (name null), or an armed fault's
// code (fault name "CLEAR_ask_dataset_name").
[[nodiscard]] int CLEAR_ask_dataset_name(tag_t dataset, char** name, int* length);
// model: deletes a clearance dataset from its part; a navigator open on it
// is left on none. Returns 0, 630001 for a tag that is no dataset, or an
// armed fault's code (fault name "CLEAR_delete_dataset").
// Transcript: {"delete_dataset": name}.
[[nodiscard]] int CLEAR_delete_dataset(tag_t dataset);

// The clearance navigator: the host's browser of a dataset's results.
struct CLNAV_nav_s {
  tag_t dataset = NULL_TAG;
  int analyses = 0;
};
// user: opens the clearance navigator on a dataset (a navigator already
// open shows that dataset instead); with no dataset (0) it opens empty.
// `option` is recorded. Returns 0, 630001 for a tag that is neither 0 nor a
// dataset, or an armed fault's code (fault name "CLNAV_open"). Transcript:
// {"clearance_navigator": name ("" for none), "option": n}.
[[nodiscard]] int CLNAV_open(tag_t dataset, int option);
// user: closes the clearance navigator, if open. Returns 0 or an armed
// fault's code (fault name "CLNAV_close"). Transcript:
// {"clearance_navigator": "closed"} when one was open.
[[nodiscard]] int CLNAV_close();
// compute: the open clearance navigator, null when none is open.
CLNAV_nav_s* CLNAV_ask_current_navigator();
CLNAV_nav_s* CLNAV__ask_current_navigator();
// user: the navigator analyses a dataset and shows its results. Returns 0,
// 630001 for a navigator that is not the open one or a tag that is no
// dataset, or an armed fault's code (fault name "CLNAV_analyze_dataset").
// Transcript: {"clearance_analysis": name}.
[[nodiscard]] int CLNAV_analyze_dataset(CLNAV_nav_s* navigator, tag_t dataset);
[[nodiscard]] int CLNAV__analyze_dataset(CLNAV_nav_s* navigator, tag_t dataset);

// compute: the drive joints of the mechanism of the open scenario: their
// count and, when above 0, an array in host memory the caller frees. A
// scenario part that holds joints (host/mechanism.h) gives its drive
// joints, objects of that part. stand-in otherwise: the joints are the
// motion service's own, not objects of a part: this host hands back
// KMC_JOINT_BASE + 1, + 2, ... (KMC_get_joint reads them). The stand-in's
// value is the count (the joints then named "J1", "J2", ...) or the list of
// the joints' names; without it, 2. Returns 0 or an armed fault's code
// (fault name "HK_ZR_MOTION_ask_articulation_drive_joints"; count 0, array
// null).
[[nodiscard]] int HK_ZR_MOTION_ask_articulation_drive_joints(int* count, tag_t** joints);
constexpr tag_t KMC_JOINT_BASE = 0x70000000u;

// The motion service's record of a joint: its name and, for a joint of a
// scenario part's mechanism (host/mechanism.h), its design origin, its role
// and its side (0 for the motion service's own joints).
struct KMC_joint_s {
  char name[133];
  double origin[3];
  int role;
  int side;
};
// compute: the record of a drive joint that
// HK_ZR_MOTION_ask_articulation_drive_joints handed out, or of any joint of
// the open scenario's mechanism. Returns 0; 630001 for anything else (the
// record empty), or an armed fault's code (fault name "KMC_get_joint").
[[nodiscard]] int KMC_get_joint(tag_t joint, KMC_joint_s* record);

// A trace of the motion service: the curves a traced object (a spindle
// axis) takes at the steps of an articulation, kept by the service as the
// children of its trace object, sample 0 the position before the first
// step.
// model: hands out sample k of a trace: *sample its curve, which the
// caller deletes once used (HK_OBJ_delete_object), or 0 when the trace has
// no sample k (k beyond the steps, or a sample handed out and deleted
// before). Returns 0; 630001 for a tag that is no object, or an armed
// fault's code (fault name "HK_ZR_MOTION_ask_trace_sample"; *sample 0).
[[nodiscard]] int HK_ZR_MOTION_ask_trace_sample(tag_t trace, int k, tag_t* sample);

// compute: the motion scenarios found for a part (by its name, as
// PART_ask_name gives it): their names, in host memory (the array and each
// name, SM_free), null when there are none: the scenario folders of the
// loaded parts of that name (host/mechanism.h), then, stand-in, the
// scenarios the stand-in "HK_ZR_MOTION_locate_scenarios" gives, which maps
// part names to lists of scenario names ({"front": ["scen_front_1"]});
// without it a part has no more.
// Returns 0, or an armed fault's code (fault name
// "HK_ZR_MOTION_locate_scenarios"; count 0, names null).
[[nodiscard]] int HK_ZR_MOTION_locate_scenarios(const char* part, int* count, char*** names);

// model: marks the motion service's mechanism as initialised or not (the
// next articulation sets it up anew). Transcript:
// {"mechanism_initialized": b}.
void KMC_set_mech_initialized(bool initialized);
// compute: whether the mechanism counts as initialised (false when a
// session starts).
bool KMC_ask_mech_initialized();


// stand-in: the mechanisms of a part's motion scenario: their count and,
// when above 0, an array in host memory the caller frees. Mechanisms are
// the motion service's own, handed back as KMC_MECH_BASE + 1, + 2, ....
// The stand-in "HK_ZR_MOTION_ask_mechanisms" lists them, each as the list
// of the names of its links' objects ([["ARM", "SPINDLE_AXIS"]]); without
// it a part has none. Returns 0, 630001 for a tag of no part, or an armed
// fault's code (fault name "HK_ZR_MOTION_ask_mechanisms"; count 0, array
// null).
[[nodiscard]] int HK_ZR_MOTION_ask_mechanisms(tag_t part, int* count, tag_t** mechanisms);
constexpr tag_t KMC_MECH_BASE = 0x71000000u;
// compute: whether an object belongs to a link of a mechanism (its name is
// one of the mechanism's link objects). Returns 0 with *isLink 1 or 0;
// 630001 for a mechanism that is none, or an armed fault's code (fault name
// "HK_ZR_MOTION_is_link_object").
[[nodiscard]] int HK_ZR_MOTION_is_link_object(tag_t mechanism, tag_t object, int* isLink);
