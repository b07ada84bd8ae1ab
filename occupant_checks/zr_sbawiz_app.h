// The seat-belt anchorage wizard application: its tree of three groups and
// four steps, the launch in create and edit mode, navigation by the chosen
// standard, the check before finish and the finish that writes one
// %kz_zr_seat_belt_anchorage_zones rule instance.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "occupant_checks/zr_sbawiz_classes.h"

namespace Corvane {

// Groups of the wizard, by index.
enum ZR_SBAWIZ_group_index {
  ZR_SBAWIZ_WELCOME_GROUP = 0,
  ZR_SBAWIZ_OPTIONS_GROUP = 1,
  ZR_SBAWIZ_PARAMETERS_GROUP = 2,
};

// The rule name, copied into a buffer of ZR_SBAWIZ_TEXT_SIZE.
#define ZR_SBAWIZ_APP_FIELDS(F, G) F(STRING, rule_name, 0x0, ZR_SBAWIZ_TEXT_SIZE, askRuleName, setRuleName)

class ZR_SBAWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_app)
  ZR_FIELDS(ZR_SBAWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  // Deletes the step markers of the rule name; the launch undoes the run.
  void onQuit(bool save) override;
  void onFinish() override;

  // Checks the steps the standard needs in order; on the first failure
  // makes its step current and returns -1, else 0.
  int checkStepsBeforeFinish();

  // The steps, typed.
  ZR_SBAWIZ_welcome_step* askWelcomeStep();
  ZR_SBAWIZ_gen_opt_step* askGeneralOptionsStep();
  ZR_SBAWIZ_chi_opt_step* askChildOptionsStep();
  ZR_SBAWIZ_parameters_step* askParametersStep();
  // The welcome step's standard.
  int askStandard();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_app)

struct ZR_SBAWIZ_appFactory {
  static ZR_SBAWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

}  // namespace Corvane

// Entries. The create entry runs the wizard and then the host's event loop;
// the edit entry takes the feature of the navigator's edit action and
// answers in status[2] (-2 finished, -3 cancelled, 0 after an exception).
ZR_EXPORT void ZR_SBAWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_SBAWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 create, 1 edit (with the feature object).
int ZR_SBAWIZ_run_wizard(int mode, tag_t object);
// Builds the application and its tree (mode 1 titles it for an edit).
Corvane::ZR_SBAWIZ_app* ZR_SBAWIZ_build_wizard(int mode);
// Fills the steps from the defaults, then in an edit from the instance.
void ZR_SBAWIZ_init_wizard_data(Corvane::ZR_SBAWIZ_app* app, int mode, tag_t object);

// The running application; null when no seat-belt anchorage wizard runs.
Corvane::ZR_SBAWIZ_app* ZR_SBAWIZ_ask_running_app();

// Creates / deletes a step marker of the application's rule name.
void ZR_SBAWIZ_create_marker(Corvane::ZR_SBAWIZ_app* app, const char* marker);
void ZR_SBAWIZ_delete_marker(Corvane::ZR_SBAWIZ_app* app, const char* marker);
// Whether the marker exists for the application's rule name, and its tag.
bool ZR_SBAWIZ_marker_exists(Corvane::ZR_SBAWIZ_app* app, const char* marker, tag_t* tag);

// The navigator's "Edit" action that makes (group, step) current
// (persistent host memory, handed to the navigator).
WIZ_wiznav_3mb_action_s* ZR_SBAWIZ_edit_action(int group, int step);
// Makes (group, step) current in the running wizard and ends the dialog
// shown with 0; without a running wizard shows why it cannot.
void ZR_SBAWIZ_jump_to_step(int group, int step);
