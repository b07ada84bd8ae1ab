// The engine roll envelope wizard's launch, its entries, the assembly of its
// tree, the navigator's "Edit" jump and the module state its steps share.
#pragma once

#include "engine_roll/zr_evewiz_classes.h"
#include "foundation/zr_export.h"
#include "host/select.h"

#include <string>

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

// The host's entries: the menu's create under its decorated name, the
// edit and delete under their plain ones.
ZR_EXPORT void ZR_EVEWIZ_create_ui();
extern "C" {
ZR_EXPORT int ZR_EVEWIZ_edit_ui(tag_t object, void* unused, int status[3]);
ZR_EXPORT int ZR_EVEWIZ_on_delete(tag_t object, void* unused, int status[3]);
}
