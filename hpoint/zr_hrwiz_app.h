// The hand reach wizard application: the tree of five groups with one step
// each, the launch in create and edit mode, navigation, the completeness
// check before finish and the finish that writes one %kz_zr_hand_reach rule
// instance; with the module state the steps share (the running application,
// one selection object) and the step helpers they call on one another.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "hpoint/zr_hrwiz_classes.h"
#include "host/select.h"

namespace Corvane {

// Groups of the wizard, by index; each holds one step at index 0.
enum ZR_HRWIZ_group_index {
  ZR_HRWIZ_WELCOME_GROUP = 0,
  ZR_HRWIZ_OPTION_GROUP = 1,
  ZR_HRWIZ_OCCUPANT_GROUP = 2,
  ZR_HRWIZ_SW_GROUP = 3,
  ZR_HRWIZ_DISPLAY_GROUP = 4,
  ZR_HRWIZ_GROUP_COUNT = 5,
};

#define ZR_HRWIZ_APP_FIELDS(F, G) \
  G(STRING, rule_name, 0x0, 0)

class ZR_HRWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_HRWIZ_app)
  ZR_FIELDS(ZR_HRWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  // The step Next leads to: the next group's, the wizard having no fork.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  void onBack() override;
  // Nothing to do: the launch undoes the run.
  void onQuit(bool save) override;
  void onFinish() override;

  // Copies rule_name into a buffer of 133 characters.
  virtual void askRuleName(char* name);
  virtual void setRuleName(const char* name);

  // Runs the steering wheel, occupant and type checks in that order; on the
  // first failure makes its group current and returns -1, else 0.
  int checkInputsForFinish();

  // The steps, typed.
  ZR_HRWIZ_option_step* askOptionStep();
  ZR_HRWIZ_occupant_step* askOccupantStep();
  ZR_HRWIZ_sw_step* askSwStep();
  ZR_HRWIZ_display_step* askDisplayStep();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HRWIZ_app)

struct ZR_HRWIZ_appFactory {
  static ZR_HRWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                              const char* bannerBitmap);
};

}  // namespace Corvane

// Entries. The create entry runs the wizard and then the host's event loop;
// the edit entry takes the feature of the navigator's edit action and
// answers in status[2] (-2 finished, -3 cancelled, 0 after an exception).
ZR_EXPORT void ZR_HRWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_HRWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch road: mode 0 create, 1 edit (with the feature object).
int ZR_HRWIZ_launch(int mode, tag_t object);
// Builds the application and its tree (mode 1 titles it for an edit).
Corvane::ZR_HRWIZ_app* ZR_HRWIZ_create_app(int mode);
// Fills the steps for a new run, or from the edited rule instance.
void ZR_HRWIZ_init_app(Corvane::ZR_HRWIZ_app* app, int mode, tag_t object);

// The running application; null when no hand reach wizard runs.
Corvane::ZR_HRWIZ_app* ZR_HRWIZ_ask_running_app();
// The selection object the occupant step and its instance dialog share.
SEL_selection_p ZR_HRWIZ_ask_selection();

// The navigator's "Edit" action of a group (one action, step 0).
WIZ_wiznav_3mb_action_s* ZR_HRWIZ_group_edit_actions(Corvane::WIZARD_step_group* group);

// The modal one-picture illustration dialog of the occupant and steering
// wheel steps.
void ZR_HRWIZ_show_illustration(const char* bitmap, const char* header, const char* title);

// The restraint warning of the option group's apply: an inch part with
// "Unrestrained Reach" warns until the user suppresses it for the session.
void ZR_HRWIZ_restraint_warning(Corvane::ZR_HRWIZ_option_step* step);
// The warning's state as when the library is loaded (for tests that load it
// once for many sessions).
void ZR_HRWIZ_reset_restraint_warning();

// Starts the driver-side question afresh: every run asks it again when W20
// is zero (a run's answer must not decide another run's driver side).
void ZR_HRWIZ_reset_driver_side_question();

// The derived points of the occupant values in vehicle coordinates:
// AHP = (L8, W20, H70 - H30), SgRP = (L8 + L53, W20, H70).
void ZR_HRWIZ_ask_occupant_points(const double values[7], double sgrp[3], double ahp[3]);
// Picks SgRP and AHP and sets H30, L53, L8, W20 and H70 from them.
void ZR_HRWIZ_pick_sgrp_ahp(Corvane::ZR_HRWIZ_occupant_step* step);
// The instance dialog of the occupant step: the H-point design tool
// instance to refer to. Returns the tag to keep (the one given unless the
// dialog ended with OK).
tag_t ZR_HRWIZ_select_hpd_dialog(tag_t current);

// The steering wheel centre in vehicle coordinates from the occupant and
// steering wheel values: (L8 + L11, W20, H70 - H30 + H17).
void ZR_HRWIZ_ask_swc(Corvane::ZR_HRWIZ_occupant_step* occupant, Corvane::ZR_HRWIZ_sw_step* sw, double swc[3]);
// Picks the steering wheel centre in a modal point dialog.
void ZR_HRWIZ_pick_swc(Corvane::ZR_HRWIZ_sw_step* step);
