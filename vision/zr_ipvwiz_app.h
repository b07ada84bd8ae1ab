// The instrument panel visibility wizard application: its tree of seven
// groups and fifteen steps, the launch in create and edit mode, the wizard
// loop with its completeness check, the navigation between the steps, the
// navigator's jump and the names the wizard keeps.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "host/select.h"
#include "vision/zr_ipvwiz_classes.h"

namespace Corvane {

// Length of a name buffer: 132 characters and the terminator.
constexpr int ZR_IPVWIZ_TEXT_SIZE = 133;

#define ZR_IPVWIZ_APP_FIELDS(F, G) \
  G(STRING, name, 0x0, 0)          \
  G(STRING, rule_name, 0x1, 0)

class ZR_IPVWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_app)
  ZR_FIELDS(ZR_IPVWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  // The next step by the steering wheel's model type and the analysis
  // option (ZR_IPVWIZ_next_position); null after the display step.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  void onQuit(bool save) override;
  void onFinish() override;

  // Copy the name into a buffer of ZR_IPVWIZ_TEXT_SIZE.
  virtual void askEditName(char* name);
  // A name longer than a buffer holds is refused (see
  // ZR_IPVWIZ_check_name_fits): the stored name stays and the refusal,
  // shown already, is raised as a reported failure, so that no run goes on
  // under a name cut into another.
  virtual void setEditName(const char* name);
  virtual void askRuleName(char* name);
  virtual void setRuleName(const char* name);

  // 0 when the inputs are complete; -1 once it has made the first
  // incomplete step current (that step's check has shown why). Only the
  // steps the current choices lead through are checked.
  int checkAllSteps();

  // The groups and steps, typed.
  ZR_IPVWIZ_ellipse_step* askEllipseStep();
  ZR_IPVWIZ_ip_group* askIPGroup();
  ZR_IPVWIZ_sw_group* askSWGroup();
  ZR_IPVWIZ_analysis_group* askAnalysisGroup();
  ZR_IPVWIZ_ssl_group* askSSLGroup();
  ZR_IPVWIZ_display_group* askDisplayGroup();
  ZR_WIZ_design_step* askStep(int group, int step);
  // The steering wheel's model type and the analysis option.
  int askModelType();
  int askAnalysisOption();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_IPVWIZ_app)

struct ZR_IPVWIZ_appFactory {
  static ZR_IPVWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

}  // namespace Corvane

// Entries: the create entry runs the wizard and then the host's event loop;
// the edit entry answers in status[2] (-2 finished, -3 cancelled, 0 after a
// reported failure).
ZR_EXPORT void ZR_IPVWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_IPVWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 creates, 1 edits the feature.
int ZR_IPVWIZ_run_wizard(int mode, tag_t feature);
// Builds the application with its groups and steps; the title says the mode.
Corvane::ZR_IPVWIZ_app* ZR_IPVWIZ_build_wizard(int mode);
// The values a run starts from: in edit mode those of the edited instance.
void ZR_IPVWIZ_load_edit_values(Corvane::ZR_IPVWIZ_app* app, int mode, tag_t feature);
// The integer value of an instance's parameter (or its rule class's
// output) by name; 0 when the instance has none or it cannot be read.
int ZR_IPVWIZ_ask_rule_integer(tag_t instance, const char* name);
// A plane's origin and normal from a rule path that gives a list of a point
// and a vector: 0 with both filled; 0 with both untouched when the path has
// no value; the rule engine's code when it cannot evaluate the path; -1 for
// a text that is not plain ASCII or a value of another form.
int ZR_IPVWIZ_ask_plane_param(const char* path, double origin[3], double normal[3]);

// The running application; null when no wizard of this kind runs.
Corvane::ZR_IPVWIZ_app* ZR_IPVWIZ_ask_running_app();
// The selection record the selecting steps share.
SEL_selection_p ZR_IPVWIZ_ask_selection();

// What a navigator "Edit" action carries: the navigator node it belongs to
// (0 for a group's own action), the group and the step.
struct ZR_IPVWIZ_jump_s {
  unsigned int node;
  int group;
  int step;
};
// A navigator "Edit" action (one action, persistent host memory the
// navigator frees) that jumps to (group, step).
WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_edit_action(tag_t node, int group, int step);
// The callback of every "Edit" action: passes its data to the jump.
void ZR_IPVWIZ_navigator_edit_cb(void* client);
// Empties the shared selection and makes (group, step) current in the
// running wizard, whose dialog then ends with 0; with no wizard running it
// shows why it cannot jump.
void ZR_IPVWIZ_jump_to_step(const ZR_IPVWIZ_jump_s* jump);

// A position in the tree: group and step.
struct ZR_IPVWIZ_position_s {
  int group;
  int step;
};
// Where Next and Back go from a position, for the steering wheel's model
// type and the analysis option; Next from the last step, Back from the
// first and any position outside the tree stay where they are.
ZR_IPVWIZ_position_s ZR_IPVWIZ_next_position(ZR_IPVWIZ_position_s from, int modelType, int analysis);
ZR_IPVWIZ_position_s ZR_IPVWIZ_back_position(ZR_IPVWIZ_position_s from, int modelType, int analysis);

// Whether a name fits the wizard's name buffers (at most 132 characters).
// A name that does not fit is refused, never cut into another name: the
// "Name Too Long" dialog says which name and how long it is, and the answer
// is false. `what` names the kind of name ("rule name", ...).
bool ZR_IPVWIZ_check_name_fits(const char* name, const char* what);
// The rule path of a parameter of an instance: its name chain (ending in a
// colon), the parameter name and a colon, into a buffer of
// ZR_IPVWIZ_TEXT_SIZE. A path that does not fit is refused as a name is,
// and the buffer is left empty.
bool ZR_IPVWIZ_rule_path(const char* chain, const char* parameter, char* path);
