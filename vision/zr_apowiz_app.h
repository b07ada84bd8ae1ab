// The A-pillar obstruction wizard application: its tree of five groups and
// nine steps, the launch in create and edit mode, the wizard loop with its
// navigation, the step expressions of a run, the values a run starts from,
// the edit loading of an existing instance and the navigator's jump.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "host/select.h"
#include "vision/zr_apowiz_classes.h"

namespace Corvane {

// Length of a name buffer: 132 characters and the terminator.
constexpr int ZR_APOWIZ_TEXT_SIZE = 133;

#define ZR_APOWIZ_APP_FIELDS(F, G) \
  G(STRING, rule_name, 0x0, 0)

class ZR_APOWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_app)
  ZR_FIELDS(ZR_APOWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  // The next step by the standard, the eye method of the standard's eye
  // step and the analysis method (ZR_APOWIZ_next_position); null after the
  // report.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  void onQuit(bool save) override;
  void onFinish() override;

  // Copies the rule name into a buffer of ZR_APOWIZ_TEXT_SIZE.
  virtual void askRuleName(char* name);
  virtual void setRuleName(const char* name);
  // The eye step of the current standard.
  virtual ZR_APOWIZ_eye_step* askEyeStep();

  // The steps, typed.
  ZR_APOWIZ_standard_step* askStandardStep();
  ZR_APOWIZ_eye_step* askEyeStepAt(int index);
  ZR_APOWIZ_eyellipse_step* askEyellipseStep();
  ZR_APOWIZ_obstruction_step* askObstructionStep();
  ZR_APOWIZ_obstr_eec_step* askEecStep();
  ZR_APOWIZ_report_step* askReportStep();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_APOWIZ_app)

struct ZR_APOWIZ_appFactory {
  static ZR_APOWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

}  // namespace Corvane

// Entries: the create entry runs the wizard and then the host's event loop;
// the edit entry answers in status[2] (-2 finished, -3 cancelled, 0 after a
// reported failure).
ZR_EXPORT void ZR_APOWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_APOWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 create, 1 edit (with the edited object).
int ZR_APOWIZ_launch(int mode, tag_t object);
// Builds the application with its groups and steps.
Corvane::ZR_APOWIZ_app* ZR_APOWIZ_build_wizard();
// The values a run starts from: customer defaults, and in edit mode the
// edited instance's parameters.
void ZR_APOWIZ_init_values(Corvane::ZR_APOWIZ_app* app, int mode, tag_t object);
void ZR_APOWIZ_read_defaults(Corvane::ZR_APOWIZ_app* app);
// The step expressions of the application's rule name for the length of a
// run: made before the loop, deleted after it.
void ZR_APOWIZ_create_step_exps(Corvane::ZR_APOWIZ_app* app);
void ZR_APOWIZ_delete_step_exps(Corvane::ZR_APOWIZ_app* app);

// The running application; null when no A-pillar wizard runs.
Corvane::ZR_APOWIZ_app* ZR_APOWIZ_ask_running_app();
// The selection the geometry steps share.
SEL_selection_p ZR_APOWIZ_ask_selection();
// A navigator "Edit" action (one action, persistent host memory the
// navigator frees) that jumps to (group, step); `child` is the child node
// it belongs to, -1 for a group's own action.
WIZ_wiznav_3mb_action_s* ZR_APOWIZ_edit_action(int child, int group, int step);
// The navigator's "Edit" action of a group: jumps to the group's first step.
WIZ_wiznav_3mb_action_s* ZR_APOWIZ_group_edit_actions(Corvane::WIZARD_step_group* group);
// What an "Edit" action carries: the child node it stands for (-1 none),
// the group and the step.
struct ZR_APOWIZ_jump_s {
  int child;
  int group;
  int step;
};
// The callback of every "Edit" action: frees the shared selection and makes
// the step current in the running wizard, whose dialog then ends with 0;
// with no A-pillar wizard running the jump is refused.
void ZR_APOWIZ_jump_to_step(void* client);

// A position in the tree: group and step; group -1 for nowhere.
struct ZR_APOWIZ_position_s {
  int group;
  int step;
};
// Where Next and Back go from a position, for the standard, the eye
// method of the standard's eye step and the analysis method.
ZR_APOWIZ_position_s ZR_APOWIZ_next_position(ZR_APOWIZ_position_s from, int standard, int eyeMethod, int analysis);
ZR_APOWIZ_position_s ZR_APOWIZ_back_position(ZR_APOWIZ_position_s from, int standard, int eyeMethod, int analysis);

// Whether a limit point suits the eye: always with an eye from eye points
// or a pivot point; with the eyellipse point closest to the pillar, the
// host's verdict on the eyellipse, its percentile, the eye and the point in
// the vehicle system (false when the eyellipse cannot be read).
bool ZR_APOWIZ_check_limit_point(Corvane::ZR_APOWIZ_obstruction_step* step, const double point[3]);
