// Host mechanism and articulation services: motion scenarios of the root
// part, the suspension templates' motion, the joints of the open scenario's
// mechanism with their drivers, articulation steps, traces of an object and
// the displacement results of a joint.
//
// This host's mechanism. A scenario is a scenario folder object of the root
// (displayed) part, named by the scenario, that keeps the mechanism's
// definition: its joints (name, origin, role, side, drive joint or not) and
// the spindle axis line of a template. Opening a scenario makes a new
// scenario part of that name from the definition (the joints as joint
// objects, the axis as a line) and makes it the displayed and work part;
// leaving it unloads that part (host/motion.h). Every joint stands at
// displacement 0 when the scenario opens.
//
// The documented motion: each articulation step moves every drive joint by
// its step size. The mechanism's state is then the displacements: S, the
// sum of the steering joints' (degrees), Z, the sum of the jounce joints'
// (part units), and the heights of the two sides, hL and hR, the sums of the
// displacements of the joints on side 1 and on side 2 (part units). A line
// of the scenario part (the spindle axis) follows that state: about its
// start point it is first turned about the X axis by the roll angle
// atan((hL - hR) / w), then about the Z axis by S degrees, then moved
// along Z by Z + (hL + hR) / 2. A joint's position is its origin moved along
// Z by its side's height (side 0: by Z). w, the lever between the two
// sides, is the definition's "roll_lever" (part units): a five-link
// template's is the distance between its lower shock centre and that
// point's mirror through the template's plane, the axle's two shocks; a
// definition without one uses a track of 1500 mm.
#pragma once

#include "host/model.h"
#include "host/motion.h"
#include "host/suspension.h"

enum {
  ZR_TYPE_MOTION_JOINT = 307,
  ZR_TYPE_SCENARIO_FOLDER = 308,
  ZR_TYPE_MOTION_TRACE = 210,
};

// The roles of a joint in this host's mechanism.
enum { KMC_ROLE_NONE = 0, KMC_ROLE_STEER = 1, KMC_ROLE_JOUNCE = 2, KMC_ROLE_SHOCK = 3 };

// ---- scenarios ----------------------------------------------------------------

// compute: whether the root part has a scenario of that name. Returns 0, or
// an armed fault's code (fault name "HK_ZR_MOTION_is_scenario_exist";
// *exists 0).
[[nodiscard]] int HK_ZR_MOTION_is_scenario_exist(const char* name, int* exists);
// model: a new scenario of the root part, with no mechanism yet, opened
// (its part made the displayed and work part); *folder its folder. The
// saving variant also marks it saved on disk. Returns 0, 630010 for a name
// the root part already uses, 630002 without a root part, or an armed
// fault's code (fault names "HK_ZR_MOTION_create_scenario",
// "HK_ZR_MOTION_create_scenario_nosave"). Transcript: {"create_scenario":
// name, "saved": bool}.
[[nodiscard]] int HK_ZR_MOTION_create_scenario(const char* name, tag_t* folder);
[[nodiscard]] int HK_ZR_MOTION_create_scenario_nosave(const char* name, tag_t* folder);
// model: opens a scenario of the root part (see above); *folder its folder.
// Returns 0, 630001 for no scenario of that name, or an armed fault's code
// (fault name "SFMOD_open_scenario_from_root"). Transcript:
// {"open_scenario": name}.
[[nodiscard]] int SFMOD_open_scenario_from_root(const char* name, tag_t* folder);
// model: deletes a scenario of a part (its folder). Returns 0, 630001 for
// no scenario of that name, or an armed fault's code (fault name
// "SFMOD__delete_scenario"). Transcript: {"delete_scenario": name}.
[[nodiscard]] int SFMOD__delete_scenario(tag_t root, const char* name);
// HK_ZR_MOTION_locate_scenarios (host/motion.h) names a part's scenarios.
// model: removes a scenario folder. Returns 0, 630001 for a tag that is no
// folder, or an armed fault's code (fault name
// "HK_ZR_MOTION_remove_scenario_folder"). Transcript:
// {"remove_scenario_folder": name}.
[[nodiscard]] int HK_ZR_MOTION_remove_scenario_folder(tag_t folder);
// model: starts the simulation of the open scenario: its mechanism counts
// as initialised (KMC_ask_mech_initialized). Returns 0, 630002 with no scenario open, or an armed
// fault's code (fault name "KMC_UI_initialize_simulation").
[[nodiscard]] int KMC_UI_initialize_simulation();
// KMC_set_mech_initialized and KMC_ask_mech_initialized are in
// host/motion.h.
// compute: whether the open scenario's mechanism is a five-link solid axle
// (its definition says so). Returns 0, or -1 when no mechanism is
// initialised (*flag 0), or an armed fault's code (fault name
// "HK_ZR_is_fla_template").
[[nodiscard]] int HK_ZR_is_fla_template(int* flag);

// ---- template motion ------------------------------------------------------------

// model: the template's mechanism in the open scenario (its joints and the
// spindle axis, added to the scenario's definition), the record's drive
// joint fields set. MacPherson: "J_RACK" (steering, at the inner tie-rod
// point) and "J_STRUTCENTER" (jounce, at the strut centre). Short/long arm:
// "J_STEER" (steering; left out without steering), "J_JAC_CENTER" (a drive
// joint that moves nothing) and "J_SHK_CENTER" (jounce). Five-link:
// "L_SHOCK" and "R_SHOCK" (shock drivers of sides 1 and 2), four link
// joints, "L_BUMPER" and "R_BUMPER" (sides 1 and 2; the seventh and eighth
// joints, both measured), and the roll lever between its shocks (above);
// its joint list is stored in the record (host memory). The spindle axis
// is a line from the wheel centreline point 150 towards the vehicle's XZ
// plane, named by the template's axis name.
// Returns 0, 630002 with no scenario open, 630007 for a joint origin or
// wheel point that is not finite (nothing made), or an armed fault's code
// (fault names "HK_ZR_MAC_SUSP_build_motion", "HK_ZR_SLA_SUSP_build_motion",
// "HK_ZR_FLA_SUSP_build_motion"). Transcript: {"build_motion": template}.
[[nodiscard]] int HK_ZR_MAC_SUSP_build_motion(sMacpherson_Suspension* record);
[[nodiscard]] int HK_ZR_SLA_SUSP_build_motion(sShortLongArm_Suspension* record);
[[nodiscard]] int HK_ZR_FLA_SUSP_build_motion(sFiveLinkAxle_Suspension* record);
// compute: the name of a template's n-th object, in host memory: number 32
// of the MacPherson and short/long arm templates and number 21 of the
// five-link template is the spindle axis "SPINDLE_AXIS"; any other number
// "<TEMPLATE>_OBJECT_<n>". Returns 0, or an armed fault's code (fault names
// "HK_ZR_MAC_SUSP_ask_nth_name", "HK_ZR_SLA_SUSP_ask_nth_name",
// "HK_ZR_FLA_SUSP_ask_nth_name").
[[nodiscard]] int HK_ZR_MAC_SUSP_ask_nth_name(int n, char** name);
[[nodiscard]] int HK_ZR_SLA_SUSP_ask_nth_name(int n, char** name);
[[nodiscard]] int HK_ZR_FLA_SUSP_ask_nth_name(int n, char** name);
// compute: the work part's first object of a name after `after` (0 from the
// start), 0 when there is none. Returns 0, or an armed fault's code (fault
// name "HK_OBJ_cycle_by_name").
[[nodiscard]] int HK_OBJ_cycle_by_name(const char* name, tag_t* object);

// ---- joints and drivers ---------------------------------------------------------

// KMC_get_joint, a joint's record, is in host/motion.h.
// compute: a joint's design origin. Returns 0, 630001 for no joint, or an
// armed fault's code (fault name "KMC_get_joint_origin").
[[nodiscard]] int KMC_get_joint_origin(tag_t joint, double origin[3]);
struct KMC_motion_driver_s {
  int kind;
};
void KMC_init_motion_driver_data(KMC_motion_driver_s* driver);
// model: a joint's driver kind (recorded on the joint). Returns 0, 630001
// for no joint, or an armed fault's code (fault name
// "KMC_set_motion_driver").
[[nodiscard]] int KMC_set_motion_driver(tag_t joint, const KMC_motion_driver_s* driver);

// ---- articulation ----------------------------------------------------------------

// model: open and close the motion services (the count of opens is kept).
// Return 0, or an armed fault's code (fault names "HK_MOTION_initialize",
// "HK_MOTION_terminate").
[[nodiscard]] int HK_MOTION_initialize();
[[nodiscard]] int HK_MOTION_terminate();
// The solver's parameters; the first field is the solver's mode.
struct HK_MOTION_solver_params_s {
  int mode;
  double tolerance;
};
[[nodiscard]] int HK_MOTION_ask_solver_parameters(HK_MOTION_solver_params_s* params);
[[nodiscard]] int HK_MOTION_edit_solver_parameters(const HK_MOTION_solver_params_s* params);
// The solver's name, for the titles of its failures: "Kinematics".
const char* HK_MOTION_ask_solver_name();
// model: starts an articulation of the open scenario's mechanism: every
// step size 0, the trace samples begin with the current state. Returns 0,
// 630002 with no mechanism, or an armed fault's code (fault name
// "HK_MOTION_init_articulation").
[[nodiscard]] int HK_MOTION_init_articulation();
// model: ends the articulation: the joints go back to displacement 0.
// Returns 0, or an armed fault's code (fault name
// "HK_MOTION_terminate_articulation").
[[nodiscard]] int HK_MOTION_terminate_articulation();
// model: the displacement a drive joint moves in each step from now on.
// Returns 0, 630001 for no joint, 630007 for a size that is not finite, or
// an armed fault's code (fault name
// "HK_MOTION_edit_artic_step_size").
[[nodiscard]] int HK_MOTION_edit_artic_step_size(tag_t joint, double size);
// model: one articulation step, forward (direction 1) or backward (-1):
// every trace of the work part takes a sample. *status 0 when the solver
// converged; an armed fault (fault name "kmp_ipc_step") makes it fail:
// *status the fault's code, nothing moves; so does a step that would carry
// a joint or a trace past what a number holds (*status 630007).
// Returns 0 or, outside an articulation, 630002.
[[nodiscard]] int kmp_ipc_step(int direction, int* status);

// A trace of an object through the articulation: a trace object (type
// 210) of the work part whose children are its samples, the traced line
// as the mechanism stood when the trace was made (sample 0) and after each
// step since; samples are handed out by HK_ZR_MOTION_ask_trace_sample
// (host/motion.h).
struct HK_MOTION_trace_desc_s {
  tag_t object;
};
void HK_MOTION_init_trace_desc(HK_MOTION_trace_desc_s* description);
// model: a trace of the description's line. Returns 0, 630001 when the
// object is no line, or an armed fault's code (fault name
// "HK_MOTION_create_trace").
[[nodiscard]] int HK_MOTION_create_trace(const HK_MOTION_trace_desc_s* description, tag_t* trace);
// model: deletes a trace object with the samples it still holds. Returns 0,
// 630001 for no trace, or an armed fault's code (fault name
// "HK_MOTION_delete_trace").
[[nodiscard]] int HK_MOTION_delete_trace(tag_t trace);
// compute: a joint's position along axis 0, 1 or 2 (x, y, z) after each
// step of the current articulation (sample 0 first), in host memory.
// Returns 0, 630001 for no joint, or an armed fault's code (fault name
// "HK_MOTION_ask_trans_displacement_results").
[[nodiscard]] int HK_MOTION_ask_trans_displacement_results(tag_t joint, int axis, int* count, double** values);
// compute: a line's two ends. Returns 0, 630001 for no line, or an armed
// fault's code (fault name "HK_CURVE_ask_line_ends").
[[nodiscard]] int HK_CURVE_ask_line_ends(tag_t line, double start[3], double end[3]);

// ---- sketches ------------------------------------------------------------------------

// A sketch of this host: an object of type 134 whose children are its
// curves, its origin `pos` and its orientation the 9 numbers of `data`
// (rows: the sketch's X, Y and Z directions), the absolute axes without.
enum { ZR_TYPE_SKETCH = 134 };

// compute: a sketch's curves (host memory, SM_free; null when it has none),
// its origin and its orientation matrix (rows X, Y, Z). Returns 0, 630001
// for no sketch, or an armed fault's code (fault name
// "ZR_EVT_ask_sketch_matrix_information").
[[nodiscard]] int ZR_EVT_ask_sketch_matrix_information(tag_t sketch, int* count, tag_t** curves, double origin[3],
                                                       double matrix[9]);

// compute: the four limits a driver graph takes from a sketch: the smallest
// and largest x and the smallest and largest y of the ends of its curves
// (lines and the sketch's other curves' end points), in the order lower x,
// upper x, lower y, upper y. Returns 0, 630001 for no curve, or an armed
// fault's code (fault name "ZR_EVT_ask_joint_limits_from_sketch").
[[nodiscard]] int ZR_EVT_ask_joint_limits_from_sketch(tag_t sketch, double limits[4]);

// ---- saving a scenario part ----------------------------------------------------------

// What a save could not do: one code per failure (host memory, released
// with PART_free_save_failures).
struct PART_save_failures_s {
  int count;
  int* codes;
};
// model: saves a part alone, without its components, to its file, or, when
// it has none, to "<name>.prt" in the folder the session plays in.
// *failures is null when the part was saved; otherwise it lists why not
// (650001: the file cannot be written). Returns 0, or an armed fault's code
// (fault name "PART_save_no_components"; *failures null, nothing saved).
[[nodiscard]] int PART_save_no_components(tag_t part, PART_save_failures_s** failures);
// user: tells the failures of a part's save in the listing window, one line
// each. Returns 0, or an armed fault's code (fault name
// "PART_process_save_failures").
[[nodiscard]] int PART_process_save_failures(tag_t part, const PART_save_failures_s* failures);
void PART_free_save_failures(PART_save_failures_s* failures);
// compute: the file type a new scenario part is saved as: this host's
// scenario parts are part files (type 2, ".prt"); 190 would be ".sim".
int PART__ask_new_scenario_file_type();
// compute: whether nothing waits for the model update (no object logged
// for deletion, host/select.h).
bool UPDATE_is_list_empty();
