// The tire envelope wizard's module state: the running application, the one
// selection record of its steps, the three suspension-template records, the
// results of the last motion run and the table of profile points and offset
// sections; their reset at each launch, and the clean-up of the profile
// points before they are written into a rule.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "host/select.h"
#include "host/suspension.h"

// The table's bounds. Every writer stays within them: what lies beyond is
// dropped, and the status area says so.
constexpr int ZR_EVTWIZ_MAX_PROFILE_POINTS = 100;
constexpr int ZR_EVTWIZ_MAX_SECTIONS = 36;
constexpr int ZR_EVTWIZ_MAX_SECTION_VALUES = 80;

// The tire profile points (tire coordinates) and the per-section offsets.
struct ZR_EVTWIZ_profile_table_s {
  int num_profile_points;
  double profile_points[ZR_EVTWIZ_MAX_PROFILE_POINTS][3];
  // Per section, the offset values from inboard to outboard.
  double offset_values[ZR_EVTWIZ_MAX_SECTIONS][ZR_EVTWIZ_MAX_SECTION_VALUES];
  int num_offset_values[ZR_EVTWIZ_MAX_SECTIONS];
  double section_angles[ZR_EVTWIZ_MAX_SECTIONS];  // degrees
  int num_sections;
  bool mirror;  // the profile is a half to be mirrored
};

// The results of the last motion run.
struct ZR_EVTWIZ_motion_results_s {
  double spindle_point[3];  // the driver step's spindle axis point
  double wheel_point[3];    // the wheel end of the spindle axis
  int count;                // wheel positions: the length of both arrays
  double* values1;          // per position, the X driver's value (host memory)
  double* values2;          // per position, the Y driver's value (host memory)
  double lower1, upper1;    // steering limits
  double lower2, upper2;    // jounce limits
  int failed;               // 1 after an articulation step did not converge
  unsigned char five_link;  // driven by roll angle, jounce and rebound
  double jounce, rebound;   // the shock driver's travel
};

// The running application, none outside a run (set and cleared by the
// launch).
extern Corvane::ZR_WIZ_app* ZR_EVTWIZ_current_app;

KZUI_selection_s* ZR_EVTWIZ_ask_selection();
sMacpherson_Suspension* ZR_EVTWIZ_ask_macpherson();
sShortLongArm_Suspension* ZR_EVTWIZ_ask_sla();
sFiveLinkAxle_Suspension* ZR_EVTWIZ_ask_fivelink();
ZR_EVTWIZ_motion_results_s* ZR_EVTWIZ_ask_motion_results();
ZR_EVTWIZ_profile_table_s* ZR_EVTWIZ_ask_profile_table();

// The launch's reset: the table and the motion results as a run starts
// (the arrays' references dropped without release; the shock-driver flag,
// travels, suspension records and selection record stay), no work file or
// saved part file of the run yet, and no radial angles left refused.
void ZR_EVTWIZ_reset_module_state();

// The run's work files: the spindle and joints-displacement files each
// motion generation makes anew (never the user's own spindle file). The
// joints-displacement file of the last generation is the one the listing
// reads and the finish stores; empty before a generation made one.
void ZR_EVTWIZ_note_work_file(const std::string& path);
void ZR_EVTWIZ_set_joints_file(const std::string& path);
const std::string& ZR_EVTWIZ_ask_joints_file();
// Deletes every work file the run made except those in `kept` (which the
// envelope refers to), and forgets them all. A file that cannot be deleted
// is reported and stays; the others still go.
void ZR_EVTWIZ_remove_work_files(const std::vector<std::string>& kept);
// Deletes one work file of the run now and forgets it; when it cannot be
// deleted it stays, forgotten, and the host's failure is raised.
void ZR_EVTWIZ_remove_work_file(const std::string& path);

// The part files the run saves (the tire body part): the first time a run
// saves a part, what its file held is noted (or that there was no file),
// then the part is saved as the host saves it; a host failure is raised.
void ZR_EVTWIZ_save_run_part(tag_t part);
// The end of a run that is cancelled or that a failure ended: every work
// file goes, and every part file the run saved holds again what it held
// before the run (a file the run made is deleted). What cannot be put back
// is reported and the rest still are.
void ZR_EVTWIZ_put_back_run_files();
// The end of a finished run: the work files go but those in `kept` (which
// the envelope stores), and the part files it saved stay as saved.
void ZR_EVTWIZ_keep_run_files(const std::vector<std::string>& kept);

// The running application's vehicle coordinate system; returns its type.
// Only while a wizard runs.
int ZR_EVTWIZ_ask_vehicle_csys(int* type, double origin[3], double matrix[9]);

// Orders, trims and resamples the table's profile points: the on-axis trim,
// the lowest point first, the nearest-neighbour chain, and, above 11 points
// (mirror) or 22, the host's cubic spline through them sampled at that many
// equal parameter steps, with the display switched off meanwhile. Host curve
// failures are raised.
void ZR_EVTWIZ_clean_profile_points();

// Writers of the table within its bounds. Each returns false, and says in
// the status area what was dropped, when the entry lies beyond the bounds.
// Appends a profile point.
bool ZR_EVTWIZ_add_profile_point(ZR_EVTWIZ_profile_table_s* table, const double point[3]);
// Appends a section with its radial angle and values; values beyond 80 are
// dropped.
bool ZR_EVTWIZ_add_section(ZR_EVTWIZ_profile_table_s* table, double angle, int count, const double* values);
// Appends one value to a section in use.
bool ZR_EVTWIZ_add_section_value(ZR_EVTWIZ_profile_table_s* table, int section, double value);

// Samples one profile curve into the table in the tire coordinate system
// `csys` (11 samples for a 2D profile, `wheel_options`; 22 for a body cut):
// a spline's defining points, a line's two ends, an arc's, conic's or
// general curve's equal parameter steps, any other curve's ends and middle,
// each in tire coordinates, with the crossing of the tire Y axis found by
// bisection when no sample lies on it. Kept are the samples at y >= 0 (and
// x >= 0 while `mirror` is set) not already in the table (x and y within
// 1e-4); the table stops at its 100 points. Returns 0, or the spline query's
// status when the spline was sampled instead; other host failures are
// raised.
int ZR_EVTWIZ_add_profile_points(tag_t curve, tag_t csys, ZR_EVTWIZ_profile_table_s* table, bool wheel_options);

// Whether a master part can be used: 0 with the part (opened quietly when it
// was not loaded), 1 no such file (asked only without product-data
// management), 2 its units differ from the work part's. Host failures are
// raised.
int ZR_EVTWIZ_check_master_part(const char* file, tag_t* part);

// The CSYS step's "Specify CSYS": the tire coordinate system picked by the
// user, the plane through its origin normal to its Z axis, and the tire
// bodies cut by that plane into the profile curves, inside the undo mark
// "Tire CSYS" (rolled back, with an "Error" dialog, when the host fails).
namespace Corvane {
class ZR_EVTWIZ_csys_step;
class ZR_EVTWIZ_profile_step;
}
void ZR_EVTWIZ_specify_tire_csys(Corvane::ZR_EVTWIZ_csys_step* step);

// A tire coordinate system at `origin` oriented by `matrix` (rows X, Y, Z),
// named "TIRE_CSYS", made on the layer of the customer default
// ZR_TE_WHEEL_CSYS_LAYER (1 when it gives no layer); the work layer before
// it is the work layer again, also when the creation fails, which leaves
// nothing made behind. Host failures are raised.
tag_t ZR_EVTWIZ_create_tire_csys(const double origin[3], const double matrix[9]);

// The profile step's Y-axis check: the distinct points (none closer than a
// squared distance of 1e-20 to a later one) where the profile curves cross
// their sketch's YC axis. Host failures are raised.
int ZR_EVTWIZ_count_axis_crossings(int count, const tag_t* curves);
// True when the profile crosses the YC axis at most once; otherwise the
// user is told ("Profile Y Axis Intersections") and false is returned.
bool ZR_EVTWIZ_check_profile_axis(int count, const tag_t* curves);

// The selection lists of a selecting step's dialog (its selection item, the
// wizard's shared record when it has none): the objects the current
// selection event picked, and those it deselected. Each gives the count and
// a new host array (null for none) the caller frees; both return 0.
int ZR_EVTWIZ_ask_selected_objects(MT_dialog_p dialog, int* count, tag_t** tags);
int ZR_EVTWIZ_ask_deselected_objects(MT_dialog_p dialog, int* count, tag_t** tags);

// The sketches of a part file for the profile step: 0 with the part
// (opened quietly) and the names of its sketches in cycle order (a new
// array of new strings, host memory; null and 0 when there is none); 1 no
// such file (asked only without product-data management); 2 its units
// differ from the work part's. Host failures are raised.
int ZR_EVTWIZ_list_part_sketches(const char* file, tag_t* part, int* count, char*** names);
// Lists the part's sketches and links the first: the listing's code, -1
// for a part without sketches, else the link's result (the step's SelIndex
// 0 and SketchName the first name).
int ZR_EVTWIZ_load_profile_part(Corvane::ZR_EVTWIZ_profile_step* step, const char* file, tag_t* part, int* count,
                                char*** names);
// Links the lines, arcs, conics and splines of the part's sketch of that
// name into the work part as the group's profile curves (named
// "TIRE_PROFILE_CURVE"), the earlier ones discarded (deleted, or queued for
// the clean-up in an edit): -1 no part, -2 no name, 3 no such sketch, 0
// done. Host failures are raised.
int ZR_EVTWIZ_link_sketch_profile(Corvane::ZR_EVTWIZ_profile_step* step, tag_t part, const char* sketchName);
