// The stone impingement wizard application: the tree of five groups and six
// steps, the launch in create and edit mode, the values a create run starts
// from, navigation, the check before finishing and the finish that writes
// one %kz_zr_stone_impingement rule instance; with the module state the
// steps share (the running application, one face selection).
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "host/select.h"
#include "occupant_checks/zr_siwiz_classes.h"

namespace Corvane {

// Groups of the wizard, by index.
enum ZR_SIWIZ_group_index {
  ZR_SIWIZ_WELCOME_GROUP = 0,
  ZR_SIWIZ_TIRE_GROUP = 1,
  ZR_SIWIZ_BDFACE_GROUP = 2,
  ZR_SIWIZ_BKFACE_GROUP = 3,
  ZR_SIWIZ_DISPLAY_GROUP = 4,
  ZR_SIWIZ_GROUP_COUNT = 5,
};

// Length of a name buffer: 132 characters and the terminator.
constexpr int ZR_SIWIZ_TEXT_SIZE = 133;

// The edited instance's name and the rule name, each copied into a buffer
// of ZR_SIWIZ_TEXT_SIZE.
#define ZR_SIWIZ_APP_FIELDS(F, G)                                          \
  F(STRING, name, 0x0, ZR_SIWIZ_TEXT_SIZE, askEditName, setEditName)       \
  F(STRING, rule_name, 0x1, ZR_SIWIZ_TEXT_SIZE, askRuleName, setRuleName)

class ZR_SIWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_SIWIZ_app)
  ZR_FIELDS(ZR_SIWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  void onQuit(bool save) override;
  void onFinish() override;

  // The groups and steps, typed.
  ZR_SIWIZ_tire_group* askTireGroup();
  ZR_SIWIZ_bdface_group* askBdfaceGroup();
  ZR_SIWIZ_bkface_group* askBkfaceGroup();
  ZR_SIWIZ_display_group* askDisplayGroup();
  ZR_SIWIZ_tire_step* askTireStep();
  ZR_SIWIZ_bdface_step* askBdfaceStep();
  ZR_SIWIZ_bkface_step* askBkfaceStep();
  ZR_SIWIZ_option1_step* askOption1Step();
  ZR_SIWIZ_option2_step* askOption2Step();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SIWIZ_app)

struct ZR_SIWIZ_appFactory {
  static ZR_SIWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                              const char* bannerBitmap);
};

}  // namespace Corvane

// The number of interval colours the remembered values hold.
constexpr int ZR_SIWIZ_REMEMBERED_COLORS = 10;

// The values a create run starts from: the first-run values, then those of
// the last create run that reached its finish.
struct ZR_SIWIZ_remembered_s {
  double tireData[5];
  double centerPoint[3];
  int blockOptions[2];
  double contourAngle;
  int option1[3];
  double minLength;
  int option2[2];
  int angles[3];
  int colors[ZR_SIWIZ_REMEMBERED_COLORS];
};

// Entries. The create entry runs the wizard and then the host's event loop;
// the edit entry answers in status[2] (-2 finished, -3 cancelled, 0 after a
// reported failure).
ZR_EXPORT void ZR_SIWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_SIWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch road: mode 0 create, 1 edit (with the feature).
int ZR_SIWIZ_launch(int mode, tag_t feature);
// Builds the application and its tree (edit titles it for an edit).
Corvane::ZR_SIWIZ_app* ZR_SIWIZ_build_app(int edit);
// Fills the groups from the remembered values, or from the edited instance.
void ZR_SIWIZ_init_app(Corvane::ZR_SIWIZ_app* app, int mode, tag_t feature);

// The process-wide remembered values (the first-run values, in the work
// part's units, until a create run's finish is remembered), and the
// first-run values in the work part's units.
ZR_SIWIZ_remembered_s* ZR_SIWIZ_ask_remembered_values();
void ZR_SIWIZ_init_remembered_values(ZR_SIWIZ_remembered_s* values);
// Copies the application's values into the record: at most the record's
// ten colours, the first ones of the run.
void ZR_SIWIZ_remember_values(Corvane::ZR_SIWIZ_app* app, ZR_SIWIZ_remembered_s* values);
// The remembered values and the steps' process-wide state as at load (for
// tests that load the library once for many sessions).
void ZR_SIWIZ_reset_process_state();

// Runs the five input checks in order; the first failing step becomes the
// current one and -1 is returned, else 0.
int ZR_SIWIZ_check_steps_for_finish(Corvane::ZR_SIWIZ_app* app);

// The running application; null when no stone impingement wizard runs.
Corvane::ZR_SIWIZ_app* ZR_SIWIZ_ask_running_app();
// The one face selection the body-face and blocking-face steps share.
SEL_selection_p ZR_SIWIZ_ask_selection();
// The navigator's "Edit" action of a data group (one action, step 0).
WIZ_wiznav_3mb_action_s* ZR_SIWIZ_group_edit_actions(Corvane::WIZARD_step_group* group);

// The output step's process-wide values: a create run's second output
// dialog shows them, as at load.
void ZR_SIWIZ_reset_option2_values();
// The face steps' process-wide state (side, flags, toolbar methods).
void ZR_SIWIZ_reset_face_state();
