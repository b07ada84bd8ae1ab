// The vehicle packaging wizard: the application with its three groups of
// one step each (vehicle setting, occupant list, report), the two entries,
// the run of one wizard with its loop and the hand-off of a seat to the
// occupant packaging wizard, the navigator's actions, and the load and
// write of the part's single vehicle packaging instance.
#pragma once

#include "foundation/zr_export.h"
#include "packaging/zr_saepgwiz_classes.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"

struct SEL_selection_s;

// Text buffers of the wizard: 132 characters and the terminator.
#define ZR_SAEPGWIZ_TEXT_SIZE 133
#define ZR_SAEPGWIZ_VEHICLE_CLASS "%kz_zr_sae_packaging_guideline"
#define ZR_SAEPGWIZ_OCCUPANT_CLASS "%kz_zr_occupant_packaging"

// The groups by index.
enum ZR_SAEPGWIZ_group_index {
  ZR_SAEPGWIZ_VEHICLE_GROUP = 0,
  ZR_SAEPGWIZ_OCC_GROUP = 1,
  ZR_SAEPGWIZ_REPORT_GROUP = 2,
  ZR_SAEPGWIZ_GROUP_COUNT = 3,
};

// The result with which a run hands the chosen seat to the occupant
// packaging wizard, and the one with which the navigator asks for the
// workbook import.
constexpr int ZR_SAEPGWIZ_HAND_OFF = -99;
constexpr int ZR_SAEPGWIZ_IMPORT = -97;

// The occupants a workbook import made: count, and per occupant its layout
// row, layout position and instance name. The arrays are absent for a count
// of 0.
struct sht_instance_data_t {
  int count;
  int* rows;
  int* positions;
  char** names;
};
// Releases the arrays askShtInstances made.
void ZR_SAEPGWIZ_free_sht_instances(sht_instance_data_t* data);

namespace Corvane {

#define ZR_SAEPGWIZ_APP_FIELDS(F, G)                             \
  G(STRING, rule_name, ZR_SAEPGWIZ_ATT_RULE_NAME, 0)             \
  G(STRING, SprshtName, ZR_SAEPGWIZ_ATT_SPRSHT_NAME, 0)          \
  G(INT_LIST, ShtInstRow, ZR_SAEPGWIZ_ATT_SHT_INST_ROW, 0)       \
  G(INT_LIST, ShtInstPos, ZR_SAEPGWIZ_ATT_SHT_INST_POS, 0)       \
  G(STRING_LIST, ShtInstances, ZR_SAEPGWIZ_ATT_SHT_INSTANCES, 0) \
  G(INT, TavomanagerMode, ZR_SAEPGWIZ_ATT_TAVOMANAGER_MODE, 0)   \
  G(INT, nShtInstance, ZR_SAEPGWIZ_ATT_N_SHT_INSTANCE, 0)

class ZR_SAEPGWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_app)
  ZR_FIELDS(ZR_SAEPGWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  // The step Next leads to: the next group's, whether or not the report is
  // available.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  void onFinish() override;
  void createRootNode(WIZ_wiznav_root_node_s* root) override;

  // Copies rule_name into a buffer of ZR_SAEPGWIZ_TEXT_SIZE.
  virtual void askRuleName(char* name);
  virtual void setRuleName(const char* name);
  // The current step counts as applied and valid; with `write` the vehicle
  // packaging instance is written. The step's group is no longer ready for
  // apply.
  virtual void applyGroup(bool write);
  // Writes the vehicle packaging instance from the groups and the
  // application.
  virtual void updateVehicle();
  // Loads the groups and the application from the part's single vehicle
  // packaging instance; with none or more than one nothing changes.
  virtual void updateVpackData();
  // The spreadsheet kept for re-import; a new host copy, null for none.
  virtual char* askSprshtName();
  virtual void setSprshtName(const char* name);
  virtual int askTavomanagerMode();
  virtual void setTavomanagerMode(int mode);
  // New arrays and name copies; release with ZR_SAEPGWIZ_free_sht_instances.
  virtual void askShtInstances(sht_instance_data_t* data);
  virtual void setShtInstances(sht_instance_data_t data);

  // The step of group `index`.
  ZR_WIZ_design_step* askStepOfGroup(int index);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_app)

struct ZR_SAEPGWIZ_appFactory {
  static ZR_SAEPGWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                                 const char* bannerBitmap);
};

}  // namespace Corvane

// Entries. Each keeps one undo mark "Vehicle Packaging" around every run of
// its launch and the occupant packaging wizard's runs between them. The
// menu command's export name carries the type of a function without
// arguments; the edit action's is plain and edits the part's single vehicle
// packaging instance whatever object it is given; it answers in status[2].
ZR_EXPORT void ZR_SAEPGWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_SAEPGWIZ_edit_ui(tag_t object, void* unused, int status[3]);

Corvane::ZR_SAEPGWIZ_app* ZR_SAEPGWIZ_build_app(int mode);
void ZR_SAEPGWIZ_init_app(Corvane::ZR_SAEPGWIZ_app* app);
// The general vehicle defaults of the run, kept in the module state.
void ZR_SAEPGWIZ_read_general_defaults();
struct ZR_SAEPGWIZ_general_defaults_s {
  int vehicle_class;
  int transmission_type;
  int driver_side;
  int row_count;
  int positions_per_row;
};
void ZR_SAEPGWIZ_ask_general_defaults(ZR_SAEPGWIZ_general_defaults_s* defaults);
// The seat of a run that ended with the hand-off: the seat and the edit
// flag go to the module state; for an edit, `occupant` becomes the chosen
// occupant's feature. An edit whose occupant can't be found raises a
// failure it has shown.
void ZR_SAEPGWIZ_ask_occupant_handoff(Corvane::ZR_SAEPGWIZ_app* app, int* row, int* position, bool* edit,
                                      tag_t* occupant);
// Whether the last hand-off edits an occupant (true) or creates one.
bool ZR_SAEPGWIZ_ask_handoff_edits();
// The resume flag: set by a hand-off that found its seat, consumed by the
// next run's loop, which then opens at the occupant list. An entry clears
// it before its first run.
void ZR_SAEPGWIZ_set_resume(bool resume);
bool ZR_SAEPGWIZ_take_resume();
// What the occupant list's Create and Edit do: the occupant group records
// the kind, is applied (which writes the vehicle packaging instance), and
// the hand-off code is returned.
int ZR_SAEPGWIZ_hand_off_seat(Corvane::ZR_WIZ_design_step* step, bool edit);

// The running application; null when no vehicle packaging wizard runs.
Corvane::ZR_WIZ_app** ZR_SAEPGWIZ_running_slot();
Corvane::ZR_SAEPGWIZ_app* ZR_SAEPGWIZ_ask_running_app();
// The selection holder of the occupant list's highlights.
SEL_selection_s* ZR_SAEPGWIZ_ask_selection();

// The number of vehicle packaging instances in the work part.
int ZR_SAEPGWIZ_count_vehicles();

// A navigator action's record.
struct ZR_SAEPGWIZ_action_s {
  int group;
  int step;
  int action;
  bool root;
};
constexpr int ZR_SAEPGWIZ_GROUP_NUM_ACTIONS = 1;
// The one right-button action "Edit" of a group.
WIZ_wiznav_3mb_action_s* ZR_SAEPGWIZ_group_actions(int group);
// The root node's actions "Import from Spreadsheet" and "Display Current
// Result", the second greyed while the part holds no vehicle packaging
// instance.
void ZR_SAEPGWIZ_build_root_actions(Corvane::ZR_SAEPGWIZ_app* app, WIZ_wiznav_root_node_s* root);
void ZR_SAEPGWIZ_nav_action_cb(void* record);
