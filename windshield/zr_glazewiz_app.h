// The class A glazing shade band wizard (SAE J100): its entries and launch,
// the tree of four groups and six steps, the setting up of a run from the
// customer defaults (and in edit mode from the edited instance), the
// finish check, the glazing areas everything is indexed by, and the rows of
// the %kz_zr_glazing_shade_bands instance the finish writes.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_export.h"
#include "foundation/zr_rule_schema.h"
#include "host/select.h"
#include "windshield/zr_glazewiz_classes.h"

// The groups, by index in the tree.
enum ZR_GLAZEWIZ_group_index {
  ZR_GLAZEWIZ_WELCOME_GROUP = 0,
  ZR_GLAZEWIZ_EYE_GROUP = 1,
  ZR_GLAZEWIZ_TYPE_GROUP = 2,
  ZR_GLAZEWIZ_GEOMETRY_GROUP = 3,
  ZR_GLAZEWIZ_GROUP_COUNT = 4,
};

// A glazing area: its index is also the index of its glazing switch and of
// its step in the geometry group.
struct ZR_GLAZEWIZ_area_s {
  const char* label;           // the geometry step's label
  const char* key;             // its step expression's key
  const char* surfaceParam;    // the rule parameter of its faces
  const char* collectorParam;  // and of its smart collector
  const char* usedParam;       // the faces the rule class says it uses
  void (Corvane::ZR_GLAZEWIZ_geometry_group::*askSurface)(int* count, tag_t** tags);
  void (Corvane::ZR_GLAZEWIZ_geometry_group::*setSurface)(int count, tag_t* tags);
  void (Corvane::ZR_GLAZEWIZ_geometry_group::*askCollector)(tag_t* collector);
  void (Corvane::ZR_GLAZEWIZ_geometry_group::*setCollector)(tag_t collector);
};
constexpr int ZR_GLAZEWIZ_AREA_COUNT = 3;
// 0 forward glazing, 1 fixed side glazing, 2 rear glazing.
extern const ZR_GLAZEWIZ_area_s ZR_GLAZEWIZ_areas[ZR_GLAZEWIZ_AREA_COUNT];

// Entries: the create entry runs the wizard and then the host's event loop;
// the edit entry answers in status[2] (-2 finished, -3 cancelled, 0 after a
// reported failure).
ZR_EXPORT void ZR_GLAZEWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_GLAZEWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 creates, 1 edits the feature.
int ZR_GLAZEWIZ_run_wizard(int mode, tag_t feature);
// Builds the application with its groups and steps, every step not done and
// not checked; the title says the mode.
Corvane::ZR_GLAZEWIZ_app* ZR_GLAZEWIZ_create_wizard(int mode);
// Sets the application up for the mode: the customer defaults, and in edit
// mode the values of the instance the feature's knowledge link names.
void ZR_GLAZEWIZ_init_wizard(Corvane::ZR_GLAZEWIZ_app* app, int mode, tag_t feature);
// 0 when the wizard may finish; -1 once it has made the first step that is
// not ready the current one.
int ZR_GLAZEWIZ_check_ready_for_finish(Corvane::ZR_GLAZEWIZ_app* app);

// The running application; null when no glazing shade band wizard runs.
Corvane::ZR_GLAZEWIZ_app* ZR_GLAZEWIZ_ask_running_app();

// The selection the geometry steps share (one of their dialogs is open at a
// time), with its list of selected objects.
SEL_selection_p ZR_GLAZEWIZ_ask_selection();
// Lets the user pick the upper view boundary point of the rear glazing,
// starting from the vehicle point (0, 0, stored height); the pick's vehicle
// Z becomes the height and the step counts as entered. A cancelled pick
// changes nothing.
void ZR_GLAZEWIZ_pick_upper_view_point(Corvane::ZR_GLAZEWIZ_geometry_step* step);

// The client record of a navigator "Edit" action: the child node it was
// offered on (0 for a group's action), the group and the step to open.
struct ZR_GLAZEWIZ_jump_s {
  tag_t node;
  int group;
  int step;
};
// The action's callback: opens the record's step in the running wizard;
// without one it tells the user it cannot.
void ZR_GLAZEWIZ_jump_to_step(void* client);

// Typed access to the application's groups and steps.
Corvane::ZR_GLAZEWIZ_type_group* ZR_GLAZEWIZ_type_group_of(Corvane::ZR_GLAZEWIZ_app* app);
Corvane::ZR_GLAZEWIZ_geometry_group* ZR_GLAZEWIZ_geometry_group_of(Corvane::ZR_GLAZEWIZ_app* app);
Corvane::ZR_GLAZEWIZ_eye_step* ZR_GLAZEWIZ_eye_step_of(Corvane::ZR_GLAZEWIZ_app* app);
Corvane::ZR_GLAZEWIZ_type_step* ZR_GLAZEWIZ_type_step_of(Corvane::ZR_GLAZEWIZ_app* app);
Corvane::ZR_GLAZEWIZ_geometry_step* ZR_GLAZEWIZ_geometry_step_of(Corvane::ZR_GLAZEWIZ_app* app, int area);

// The step expression of an area of the rule, made (value true) or gone;
// a failure is raised with the host's code.
void ZR_GLAZEWIZ_create_step_exp(const char* ruleName, int area);
void ZR_GLAZEWIZ_delete_step_exps(const char* ruleName);

// ---- the rule instance ----------------------------------------------------------

// What the finish writes, gathered from the groups: references and object
// lists already in their literal form.
struct ZR_GLAZEWIZ_rule_data {
  std::string eyellipse;  // "Root:NAME:" of the chosen eyellipse
  // The glazing switches; an area's faces ("{}" while a collector stands
  // for them) and its collector ("{}" when none) are written while it is on.
  bool forwardOn = false, sideOn = false, rearOn = false;
  std::string forwardSurface = "{}", forwardCollector = "{}";
  std::string sideSurface = "{}", sideCollector = "{}";
  std::string rearSurface = "{}", rearCollector = "{}";
  bool upperViewSwitch = false;  // on only with the rear glazing
  double upperViewHeight = 0.0;  // 0 unless the switch is on

  // The same fields by area index.
  bool& on(int area);
  std::string& surface(int area);
  std::string& collector(int area);
};

const std::vector<tessun::ParamRow<ZR_GLAZEWIZ_rule_data>>& ZR_GLAZEWIZ_rule_rows();
