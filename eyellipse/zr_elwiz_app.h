// The eyellipse wizard application: its stored values, the tree of groups
// and steps it builds, parameter initialisation, navigation, the finish
// check, and the launch behind the wizard's entry points.
#pragma once

#include <string>

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"

namespace Corvane {

class ZR_ELWIZ_wel_group;
class ZR_ELWIZ_sd_group;
class ZR_ELWIZ_para_class_group;
class ZR_ELWIZ_para_group;
class ZR_ELWIZ_option_group;
class ZR_ELWIZ_display_group;
struct ZR_ELWIZ_followed_design_s;

// Groups of the wizard, by index.
enum ZR_ELWIZ_group_index {
  ZR_ELWIZ_WELCOME_GROUP = 0,
  ZR_ELWIZ_STANDARD_GROUP = 1,
  ZR_ELWIZ_CLASS_GROUP = 2,
  ZR_ELWIZ_PARAMETER_GROUP = 3,
  ZR_ELWIZ_OPTION_GROUP = 4,
  ZR_ELWIZ_DISPLAY_GROUP = 5,
};

// Steps of the vehicle-parameter group, by index.
enum ZR_ELWIZ_parameter_step_index {
  ZR_ELWIZ_CLASS_A_STEP = 0,
  ZR_ELWIZ_CLASS_B1_STEP = 1,
  ZR_ELWIZ_CLASS_B2_STEP = 2,
  ZR_ELWIZ_2002_STEP = 3,
  ZR_ELWIZ_2002_AS_STEP = 4,
  ZR_ELWIZ_2002_FS_STEP = 5,
};

#define ZR_ELWIZ_APP_FIELDS(F, G)                          \
  F(STRING, name, 0x0, 133, askEditName, setEditName)      \
  F(STRING, rule_name, 0x1, 133, askRuleName, setRuleName)

class ZR_ELWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_app)
  ZR_FIELDS(ZR_ELWIZ_APP_FIELDS)

 public:
  void init_object(const char* title, const char* label, const char* smallBitmap, const char* bannerBitmap);

  int doWizard() override;
  void onNext() override;
  void onBack() override;
  void onQuit(bool save) override;
  void onFinish() override;

  // Fills groups and steps from the defaults record: mode 0 at launch, 1
  // when the standard changes, 2 when the class or a percentile changes.
  virtual void init_parameters(int mode);
  // Clears status and check result: mode 0 all steps, 1 from the class and
  // percentile step on, otherwise the parameter, options and display steps.
  virtual void reset_step_status(int mode);
  // Fills groups and steps from an existing instance.
  virtual void initialize_ui_data(char* instanceName);
  // Keeps what an edit opened on, once the instance is read back (and
  // forgets the last run's: outside an edit, and before the instance is
  // read, nothing is kept): a finish that would write the same (the user
  // changed nothing) writes nothing. An instance of an older form is
  // written again in the current one.
  void rememberOpenedRows();
  // Keeps, once the opened rows are, what the edited instance holds where
  // it follows an H-point design (forgotten with them).
  void rememberFollowedDesign(const ZR_ELWIZ_followed_design_s& followed);
  // Whether the running edit is of an instance that follows an H-point
  // design: its finish keeps, whatever the user changed, what the instance
  // holds beyond the finish's own write (the links to the design and its
  // male/female ratio).
  bool followsDesign();
  // What a vehicle-parameter page the user has not entered in this run
  // opens with for the value the row `row` writes: in an edit of an
  // instance that follows an H-point design, what the instance holds there
  // (a link to the design stays a link when a change of standard, class,
  // seat or options leads to another page); `otherwise` elsewhere.
  std::string openingValue(const char* row, const std::string& otherwise);
  int openingValue(const char* row, int otherwise);

  // The finish check: 0 complete, -1 not (the failing step is made current).
  int checkStepsForFinish();
  // Makes the step that holds the value behind a finish error code current.
  void gotoErrorStep(int code);

  // Groups and steps by index, typed.
  ZR_ELWIZ_wel_group* askWelcomeGroup();
  ZR_ELWIZ_sd_group* askStandardGroup();
  ZR_ELWIZ_para_class_group* askClassGroup();
  ZR_ELWIZ_para_group* askParameterGroup();
  ZR_ELWIZ_option_group* askOptionGroup();
  ZR_ELWIZ_display_group* askDisplayGroup();
  ZR_WIZ_design_step* askStep(int group, int step);

  // What the standard group holds, as the steps read it: the standard
  // index, whether the eyellipse or the head contour is chosen, and whether
  // the EEC points are.
  int askStandard();
  bool isEyeOrHeadChosen();
  bool isEecChosen();
  // Whether the step at (group, step) exists and passed its check; "passed"
  // also wants it visited (its status set).
  bool isStepChecked(int group, int step);
  bool isStepPassed(int group, int step);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_app)

struct ZR_ELWIZ_appFactory {
  static ZR_ELWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                              const char* bannerBitmap);
};

// The application a group or a step belongs to.
ZR_ELWIZ_app* ZR_ELWIZ_app_of(WIZARD_step_group* group);
ZR_ELWIZ_app* ZR_ELWIZ_app_of(WIZARD_step* step);

// Makes a step's dialog the application's current one and shows the step's
// prompt; every opening handler ends so.
void ZR_ELWIZ_show_step_dialog(ZR_WIZ_design_step* step, MT_dialog_p dialog, const char* prompt);

// A group's apply of its current step: the check result is true unless the
// step's own check fails (a check may itself leave it false).
template <class Step>
void ZR_ELWIZ_apply_check(Step* step) {
  step->setResult(true);
  if (!step->check_input(true)) step->setResult(false);
}

}  // namespace Corvane

// The client data of the jump-to-step operation.
struct ZR_ELWIZ_jump_s {
  int group;
  int step;
};

// The launch: mode 0 create, 1 edit (with the feature object).
int ZR_ELWIZ_launch(int mode, tag_t object);
Corvane::ZR_ELWIZ_app* ZR_ELWIZ_create_app(int edit);
void ZR_ELWIZ_init_app(Corvane::ZR_ELWIZ_app* app, int mode, tag_t object);
// Makes the record's group and step current in the running wizard.
void ZR_ELWIZ_jump_to_step_cb(void* client);
// The callback of every group's navigator "Edit" action: passes its client
// data (a ZR_ELWIZ_jump_s) to the jump-to-step operation.
void ZR_ELWIZ_mb3_edit_cb(void* client);
// A group's one navigator action "Edit" that jumps to (group, step); the
// action array and its client data live in persistent host memory and
// belong to the navigator.
WIZ_wiznav_3mb_action_s* ZR_ELWIZ_make_edit_action(int group, int step);
// The running application, null between runs.
Corvane::ZR_ELWIZ_app* ZR_ELWIZ_ask_running_app();
// Converts an instance's geometry into a group of plain objects and deletes
// the instance. Returns 0 or the host's error code.
int ZR_ELWIZ_make_non_associative(const char* prefix, const char* parent, const char* instance,
                                  const char* group, tag_t* groupTag);

// The menu command's entry, exported under its decorated (C++) name.
ZR_EXPORT void ZR_ELWIZ_ui_main();
// The feature's edit action, exported under its plain name.
extern "C" ZR_EXPORT int ZR_ELWIZ_edit_ui(tag_t object, void* unused, int status[3]);
