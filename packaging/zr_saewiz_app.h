// The occupant packaging wizard: the application with its fourteen groups
// of one step each, the three entries (menu, edit action, the vehicle
// packaging wizard's hand-off) with the hand-off to the H-point design tool,
// the initialisation of a run, its loop and navigation, and the module
// state the steps share.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "packaging/zr_saewiz_defaults.h"

struct SEL_selection_s;

// Text buffers of the wizard: 132 characters and the terminator.
#define ZR_SAEWIZ_TEXT_SIZE 133
#define ZR_SAEWIZ_OCCUPANT_CLASS "%kz_zr_occupant_packaging"
#define ZR_SAEWIZ_VEHICLE_CLASS "%kz_zr_sae_packaging_guideline"

// The groups by index: the navigation, the step-status list and the finish
// use these numbers.
enum ZR_SAEWIZ_group_index {
  ZR_SAEWIZ_SETTING_GROUP = 0,
  ZR_SAEWIZ_HPD_GROUP = 1,
  ZR_SAEWIZ_STEER_GROUP = 2,
  ZR_SAEWIZ_DPCHECKER_GROUP = 3,
  ZR_SAEWIZ_EYE_GROUP = 4,
  ZR_SAEWIZ_REAR_VIEW_GROUP = 5,
  ZR_SAEWIZ_SIDE_VIEW_GROUP = 6,
  ZR_SAEWIZ_HEAD_GROUP = 7,
  ZR_SAEWIZ_HAND_REACH_GROUP = 8,
  ZR_SAEWIZ_SEAT_TRAVEL_GROUP = 9,
  ZR_SAEWIZ_SEAT_DIM_GROUP = 10,
  ZR_SAEWIZ_SEAT_BELT_GROUP = 11,
  ZR_SAEWIZ_VISION_ANGLE_GROUP = 12,
  ZR_SAEWIZ_VISION_GROUP = 13,
  ZR_SAEWIZ_GROUP_COUNT = 14,
};

// The result with which a run hands the occupant to the H-point design tool.
constexpr int ZR_SAEWIZ_HAND_OFF = -98;

namespace Corvane {

#define ZR_SAEWIZ_APP_FIELDS(F, G) \
  G(STRING, rule_name, 0x0, 0)

class ZR_SAEWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_app)
  ZR_FIELDS(ZR_SAEWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  void onQuit(bool save) override;
  void onFinish() override;
  void createRootNode(WIZ_wiznav_root_node_s* root) override;
  // The step Next leads to from a step: by the seat role, and for the
  // driver by whether the occupant has a steering wheel.
  WIZARD_step* stepAfter(WIZARD_step* step) override;

  // Copies rule_name into a buffer of ZR_SAEWIZ_TEXT_SIZE.
  virtual void askRuleName(char* name);
  virtual void setRuleName(const char* name);
  // Writes the step-status list into the occupant instance when it differs
  // from the stored one.
  virtual void createStepStatus();

  // The steering-wheel widths of the defaults record follow the SgRP width
  // of the occupant instance.
  void updateSgrpY();
  // Writes the features of the groups the user did not visit.
  void createDefaultFeatures();

  // The step of group `index`.
  ZR_WIZ_design_step* askStepOfGroup(int index);
  // The root node's name (the seat label) for the navigator.
  void setRootNodeName(const char* name);
  const char* askRootNodeLabel() const;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_app)

struct ZR_SAEWIZ_appFactory {
  static ZR_SAEWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

}  // namespace Corvane

// Entries. Each keeps one undo mark around every run of its launch,
// hand-offs to the H-point design tool included. The menu command's export
// name carries the type of a function without arguments; the edit action's
// is plain. The edit entry answers in status[2] (-2 finished, -3 cancelled,
// the last run's result after an exception).
ZR_EXPORT void ZR_SAEWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_SAEWIZ_edit_ui(tag_t object, void* unused, int status[3]);
// The vehicle packaging wizard's hand-off: mode 0 creates the occupant of
// the chosen seat, mode 1 edits the occupant whose feature is given.
// Answers the last run's result: -2 finished, -3 cancelled, 0 after a
// failure it reported (its work undone).
int ZR_SAEWIZ_run_for_vehicle_packaging(int mode, tag_t feature);

Corvane::ZR_SAEWIZ_app* ZR_SAEWIZ_build_app(int mode);
void ZR_SAEWIZ_init_app(Corvane::ZR_SAEWIZ_app* app, int mode, tag_t feature);
// The host feature of the application's occupant instance; `feature` is left
// as it is when the instance does not exist.
void ZR_SAEWIZ_ask_occupant_feature(Corvane::ZR_SAEWIZ_app* app, tag_t* feature);

// The running application; null when no occupant wizard runs. The slot is
// the launch's pointer to it.
Corvane::ZR_WIZ_app** ZR_SAEWIZ_running_slot();
Corvane::ZR_SAEWIZ_app* ZR_SAEWIZ_ask_running_app();
// The wizard's selection holder (the "Vision - Front View" step's picks).
SEL_selection_s* ZR_SAEWIZ_ask_selection();
void ZR_SAEWIZ_free_selection();

// The hand-off memo: written when a run hands off, consumed by the next
// run's loop.
void ZR_SAEWIZ_set_hand_off_memo(const char* ruleName);
bool ZR_SAEWIZ_take_hand_off_memo(char ruleName[ZR_SAEWIZ_TEXT_SIZE]);

// A navigator action's record: the group and step it makes current, the
// action's index, whether it is the root node's, and the group's child
// node it was chosen on (-1 for a group's or the root's own node).
struct ZR_SAEWIZ_action_s {
  int group;
  int step;
  int action;
  bool root;
  int child = -1;
};
// The one right-button action of every group, "Edit" (persistent host
// memory, which the navigator frees).
constexpr int ZR_SAEWIZ_GROUP_NUM_ACTIONS = 1;
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_group_actions(int group);
// The same "Edit" action for child node `child` of a group's node: its
// record names the child too.
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_child_actions(int group, int child);
// The root node's action "Display Current Result", greyed while the
// occupant instance does not exist.
void ZR_SAEWIZ_build_root_actions(Corvane::ZR_SAEWIZ_app* app, WIZ_wiznav_root_node_s* root);
// Runs a navigator action of the running wizard; without one shows why it
// cannot.
void ZR_SAEWIZ_navigator_action_cb(void* record);
