// The mirror certification wizard application: its tree of eight groups
// and twenty-three steps, the launch in create and edit mode, its own
// wizard loop, the navigation that skips the steps a location and standard
// do not use, the step expressions that remember the finished steps, the
// navigator's jump and the names the wizard keeps.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "host/select.h"
#include "mirrors/zr_mcwiz_classes.h"

namespace Corvane {

// Length of a name buffer: 132 characters and the terminator.
constexpr int ZR_MCWIZ_TEXT_SIZE = 133;

#define ZR_MCWIZ_APP_FIELDS(F, G) \
  G(STRING, name, 0x0, 0)           \
  G(STRING, rule_name, 0x1, 0)

class ZR_MCWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_app)
  ZR_FIELDS(ZR_MCWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  // The next step by the location, the standard, the mirror rotation and
  // the vehicle loading (ZR_MCWIZ_next_position); null after the report.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  void onQuit(bool save) override;
  void onFinish() override;

  // Copy the name into a buffer of ZR_MCWIZ_TEXT_SIZE.
  virtual void askEditName(char* name);
  // A name longer than a buffer holds is refused (tessun::checkNameFits):
  // the stored name stays and the refusal, shown already, is raised as a
  // reported failure, so that no run goes on under a name cut into another.
  virtual void setEditName(const char* name);
  virtual void askRuleName(char* name);
  virtual void setRuleName(const char* name);
  // Writes the rule instance of the run and returns its error code (0: the
  // rule class built it); a host call that fails is raised.
  virtual int createMirrorRule();
  // Whether the written instance passes its certification check.
  virtual bool isCertify();

  // The groups and steps, typed.
  ZR_WIZ_design_step* askStep(int group, int step);
  ZR_MCWIZ_lsd_group* askLocstanGroup();
  ZR_MCWIZ_mpd_group* askMirrorGroup();
  ZR_MCWIZ_aod_group* askOptionsGroup();
  ZR_MCWIZ_opt_group* askOutputGroup();
  // The location and standard code the location-and-standard group holds.
  int askLocation();
  int askStandard();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_MCWIZ_app)

struct ZR_MCWIZ_appFactory {
  static ZR_MCWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                              const char* bannerBitmap);
};

}  // namespace Corvane

// Entries: the create entry runs the wizard and then the host's event loop;
// the edit entry answers in status[2] (-2 finished, -3 cancelled, 0 after a
// reported failure).
ZR_EXPORT void ZR_MCWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_MCWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 creates, 1 edits the feature.
int ZR_MCWIZ_run_wizard(int mode, tag_t feature);
// Builds the application with its groups and steps; the title says the mode.
Corvane::ZR_MCWIZ_app* ZR_MCWIZ_build_wizard(int mode);
// The values a run starts from: in edit mode those of the edited instance.
void ZR_MCWIZ_load_edit_values(Corvane::ZR_MCWIZ_app* app, int mode, tag_t feature);

// The running application; null when no wizard of this kind runs.
Corvane::ZR_MCWIZ_app* ZR_MCWIZ_ask_running_app();
// The selection record the selecting steps share.
SEL_selection_p ZR_MCWIZ_ask_selection();

// ---- step expressions -------------------------------------------------------

// The step expressions, one per step after the welcome step, in tree order.
enum ZR_MCWIZ_step_exp_t {
  ZR_MCWIZ_EXP_LOCSTAN = 0,
  ZR_MCWIZ_EXP_EYELLIPSE,
  ZR_MCWIZ_EXP_EYEPOINTDIST,
  ZR_MCWIZ_EXP_HIPPOINT,
  ZR_MCWIZ_EXP_MIRRORSHEET,
  ZR_MCWIZ_EXP_PIVOT,
  ZR_MCWIZ_EXP_PRIME,
  ZR_MCWIZ_EXP_DRIVERM,
  ZR_MCWIZ_EXP_BEZEL,
  ZR_MCWIZ_EXP_GROUNDWIDE,
  ZR_MCWIZ_EXP_WHEELP,
  ZR_MCWIZ_EXP_GROUNDP,
  ZR_MCWIZ_EXP_BACKLITE,
  ZR_MCWIZ_EXP_CONDEV,
  ZR_MCWIZ_EXP_LOADING,
  ZR_MCWIZ_EXP_DESIGNREF,
  ZR_MCWIZ_EXP_FRONTLOAD,
  ZR_MCWIZ_EXP_REARLOAD,
  ZR_MCWIZ_EXP_EMRESTRICT,
  ZR_MCWIZ_EXP_MTRESTRICT,
  ZR_MCWIZ_EXP_OUTPUT,
  ZR_MCWIZ_EXP_REPORT,
  ZR_MCWIZ_EXP_COUNT,
};
// The expression's name ("mc_Locstan", ...); null outside the range.
const char* ZR_MCWIZ_step_exp_name(int expression);
// The step (group and index) an expression stands for.
void ZR_MCWIZ_step_exp_step(int expression, int* group, int* step);
// Makes the expression for the run's rule name; a host failure is raised.
void ZR_MCWIZ_create_step_exp(Corvane::ZR_MCWIZ_app* app, int expression);
// The expression's tag, or NULL_TAG when it does not exist.
tag_t ZR_MCWIZ_ask_step_exp(Corvane::ZR_MCWIZ_app* app, int expression);
// Deletes all the run's expressions that exist; a host failure is raised
// once every expression has been tried.
void ZR_MCWIZ_delete_step_exps(Corvane::ZR_MCWIZ_app* app);
// The new location or standard of a second visit: every later expression
// that exists goes and its step counts as not done; the mirror sheet,
// driver mirror, bezel curves, backlite and restriction faces are cleared
// with theirs.
void ZR_MCWIZ_reset_later_steps(Corvane::ZR_MCWIZ_app* app);

// ---- navigation ----------------------------------------------------------------

// A position in the tree: group and step.
struct ZR_MCWIZ_position_s {
  int group;
  int step;
};
// What the moves depend on: the location, the standard code, the mirror
// group's rotation and the options group's vehicle loading.
struct ZR_MCWIZ_route_s {
  int location;
  int standard;
  bool rotation;
  bool loading;
};
// Whether the location's standard code uses the eyellipse (the driver
// position groups' rule).
bool ZR_MCWIZ_is_eye_based(int location, int standard);
// Where Next and Back go from a position; a position that goes nowhere
// (Next from the report, Back from the welcome, any position outside the
// tree) stays where it is.
ZR_MCWIZ_position_s ZR_MCWIZ_next_position(ZR_MCWIZ_position_s from, const ZR_MCWIZ_route_s& route);
ZR_MCWIZ_position_s ZR_MCWIZ_back_position(ZR_MCWIZ_position_s from, const ZR_MCWIZ_route_s& route);

// ---- convex and deviation step ---------------------------------------------------

// The convex and deviation step refused as its dialog closed (its status
// false): its convex radius checked again as its closing does, its messages
// and questions shown again, and its status set by what the user answers
// now (a radius taken from the mirror sheet is stored). True when it is
// done.
bool ZR_MCWIZ_check_condev_again(Corvane::ZR_WIZ_design_step* step);

// ---- navigator -------------------------------------------------------------------

// What a navigator "Edit" action carries: the group and the step.
struct ZR_MCWIZ_jump_s {
  int group;
  int step;
};
// A navigator "Edit" action (one action, persistent host memory the
// navigator frees) that jumps to (group, step).
WIZ_wiznav_3mb_action_s* ZR_MCWIZ_edit_action(int group, int step);
// The callback of every "Edit" action: the jump with the node's data.
void ZR_MCWIZ_jump_to_step_cb(void* nodeData);
// A group's navigator children: of the given expressions, those that exist
// for the run, with the step each stands for. An expression that does not
// exist is left out, so no child stands for nothing. `objects` and `steps`
// are new arrays (host memory) when the count is positive, null otherwise;
// `steps` may be null.
void ZR_MCWIZ_step_exp_children(Corvane::ZR_MCWIZ_app* app, const int* expressions, int count, int* childCount,
                                tag_t** objects, int** steps);
// The step a group's navigator child `index` stands for, of the children
// ZR_MCWIZ_step_exp_children gives for the expressions; -1 when there is no
// such child.
int ZR_MCWIZ_step_exp_child_step(Corvane::ZR_MCWIZ_app* app, const int* expressions, int count, unsigned int index);
// A navigator child's name or icon: a new text of ZR_MCWIZ_TEXT_SIZE
// characters in host memory (SM_free), which the navigator takes over.
char* ZR_MCWIZ_node_text(const char* text);

// The seat-track-travel class (0 to 5) of the customer default
// ZR_TL23_MU, or ZR_TL23_EU in an inch part: the class a hip point step
// without input starts from.
int ZR_MCWIZ_default_seat_track_class();

// Where the mirror group's prime point lies on its mirror sheet, as the
// host's check answers (2: on the surface but not on the perimeter). The
// check runs inside an undo mark of its own, so the part is left as it
// was; a failed host call is raised once the mark is gone.
int ZR_MCWIZ_prime_location(Corvane::ZR_MCWIZ_app* app);
