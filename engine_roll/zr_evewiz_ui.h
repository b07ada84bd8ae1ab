// The engine roll envelope wizard's launch, its entries, the assembly of its
// tree, the navigator's "Edit" jump and the module state its steps share.
#pragma once

#include "engine_roll/zr_evewiz_classes.h"
#include "foundation/zr_export.h"
#include "host/select.h"

#include <cstdio>
#include <string>

// Whether the roll file the motion group holds is one the roll file step's
// Next takes: checked as that Next checks it, its warnings shown.
bool ZR_EVEWIZ_roll_file_accepted(Corvane::ZR_EVEWIZ_app* app);

// The target of a navigator "Edit" action: the navigator child it was made
// for, and the group and step it reopens the wizard at.
struct ZR_EVEWIZ_nav_target {
  int leaf;
  int group;
  int step;
};

// The running application, null outside a run.
extern Corvane::ZR_EVEWIZ_app* ZR_EVEWIZ_current_app;

// The wizard's application with its seven groups and fourteen steps.
Corvane::ZR_EVEWIZ_app* ZR_EVEWIZ_build_wizard();

// One run of the wizard: mode 0 creates an envelope, 1 edits `instance`.
// Returns -2 (finished), -3 (cancelled) or 0 after a reported failure.
int ZR_EVEWIZ_launch(int mode, tag_t instance);

// Deletes the point-list rules that belong to an envelope instance (its
// list, the numbered lists after it and their count rule). Returns 0; a
// host failure raises.
int ZR_EVEWIZ_delete_points_lists(tag_t instance);
// The same for the instance of a rule path ("Root:NAME:").
void ZR_EVEWIZ_delete_point_lists_at(const std::string& path);
// Deletes the instance `name` under "root:" when it exists.
void ZR_EVEWIZ_delete_root_rule(const std::string& name);

// The navigator's "Edit": shows the target's group and step, in the
// running wizard or in a new run.
void ZR_EVEWIZ_edit_at_step(const ZR_EVEWIZ_nav_target* target);
// The callback of an "Edit" action whose client data is its target.
void ZR_EVEWIZ_edit_action_cb(void* client);

// A navigator node's text: a new text of at most 132 characters in host
// memory, which the navigator keeps.
char* ZR_EVEWIZ_node_text(const char* text);

// The selection record the component, clearance-analysis and face steps
// share; never null.
KZUI_selection_s* ZR_EVEWIZ_ask_selection();

// Enables exactly one filter on the shared selection: components for 0,
// solid bodies for any other value. Returns 0.
int ZR_EVEWIZ_enable_object_filter(int filter);

// The master part check of the master part step: 0 the part is loaded (its
// tag in `part`), 1 its file is missing, 2 its unit system differs from
// the work part's (`workUnits`, 1 metric or 2 inch, in either case).
int ZR_EVEWIZ_load_master_part(const char* name, tag_t* part, int* workUnits);

// The reports: 0 short (only what has less than adequate clearance), 1
// long (every load case with the distance of each engine part to each
// checked object), 2 full (long and every interference).
enum ZR_EVEWIZ_report_kind { ZR_EVEWIZ_REPORT_SHORT = 0, ZR_EVEWIZ_REPORT_LONG = 1, ZR_EVEWIZ_REPORT_FULL = 2 };
// Writes one report through the clearance service's print callback: into
// the open HTML file, or (no file) to the listing window. What it moves and
// renames is undone to its marks "REPORT" and "LONG_REPORT".
void ZR_EVEWIZ_write_report(Corvane::ZR_EVEWIZ_report_step* step, int kind, std::FILE* file);
// Writes one report as "report.html" in the folder KZII_TMP_DIR names and
// has the browser show it.
void ZR_EVEWIZ_write_report_html(Corvane::ZR_EVEWIZ_report_step* step, int kind);
// The smallest distance between the measurable bodies of two objects (a
// component's bodies, or the object itself when it is a solid or faceted
// body), with its points; 0 when one was measured, else the last
// measurement's status (-1 when nothing could be measured).
int ZR_EVEWIZ_min_object_distance(tag_t a, tag_t b, double* distance, double pointA[3], double pointB[3]);
// The Euclidean distance of two points, also returned.
double ZR_point_distance(const double a[3], const double b[3], double* distance);
// The work part's clearance dataset of exactly that name; 0 when none. A
// host failure raises.
tag_t ZR_EVEWIZ_find_dataset(const char* name);

// A stored persistent handle made to name the same object of the part as
// it is now (saved under another name since); a new text in host memory.
char* ZR_EVEWIZ_remap_handle(const char* handle);

// The host's entries: the menu's create under its decorated name, the
// edit and delete under their plain ones.
ZR_EXPORT void ZR_EVEWIZ_create_ui();
extern "C" {
ZR_EXPORT int ZR_EVEWIZ_edit_ui(tag_t object, void* unused, int status[3]);
ZR_EXPORT int ZR_EVEWIZ_on_delete(tag_t object, void* unused, int status[3]);
}
