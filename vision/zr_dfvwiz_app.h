// The direct field of view wizard: its application, which keeps every input
// of a run (eye position, view limitation, output options), the group and
// step classes of its tree, and the operations its files share: the launch,
// the loading of a run's values, the rule-value readers, the navigator
// actions and the input error dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_eye_step_definitions.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Groups of the wizard, by index.
enum ZR_DFVWIZ_group_index {
  ZR_DFVWIZ_WELCOME_GROUP = 0,
  ZR_DFVWIZ_EYE_GROUP = 1,
  ZR_DFVWIZ_LIMIT_GROUP = 2,
  ZR_DFVWIZ_OUTPUT_GROUP = 3,
  ZR_DFVWIZ_CHECK_GROUP = 4,
  ZR_DFVWIZ_GROUP_COUNT = 5,
};

// Output rows of the display options.
enum { ZR_DFVWIZ_BOUNDARY_ROW = 0, ZR_DFVWIZ_VISION_FACE_ROW = 1 };

// Length of a name buffer: 132 characters and the terminator.
constexpr int ZR_DFVWIZ_TEXT_SIZE = 133;

// EyeTypeOption: 0 a group of drivers (eyellipse), 1 an individual driver
// (eye points). LimitTypeOption: 0 by an aperture, 1 by head turn and eye
// rotation. Filter: 0 curves or edges, 1 faces.
#define ZR_DFVWIZ_APP_FIELDS(F, G)                                             \
  G(REALS, EyePoints, 2, 6)                                                    \
  G(REALS, EyeRotationAngs, 9, 4)                                              \
  G(REALS, HeadTurnAngs, 11, 2)                                                \
  G(REAL, ExtensionLength, 21, 0)                                              \
  G(STRING, RuleName, 0, 0)                                                    \
  G(TAG_LIST, BoundaryContainer, 13, 0)                                        \
  G(TAG_LIST, FaceContainer, 14, 0)                                            \
  G(INT_LIST, DisplayOutput_OnOff, 17, 0)                                      \
  G(INT_LIST, DisplayOutput_Layer, 18, 0)                                      \
  G(INT_LIST, DisplayOutput_Color, 19, 0)                                      \
  F(INT, EyeTypeOption, 1, 0, askEyeTypeOption, setEyeTypeOption)              \
  F(TAG, LeftPointID, 3, 0, askLeftPointID, setLeftPointID)                    \
  F(TAG, RightPointID, 4, 0, askRightPointID, setRightPointID)                 \
  F(INT, LimitTypeOption, 7, 0, askLimitTypeOption, setLimitTypeOption)        \
  G(INT, EyeRotationOption, 8, 0)                                              \
  G(INT, HeadTurnOption, 10, 0)                                                \
  F(INT, Filter, 12, 0, askGeoFilter, setGeoFilter)                            \
  F(TAG, BoundaryCollector, 15, 0, askBoundaryCollector, setBoundaryCollector) \
  F(TAG, FaceCollector, 16, 0, askFaceCollector, setFaceCollector)             \
  G(INT, ExtensionOption, 20, 0)                                               \
  F(INT, CheckOption, 22, 0, askCheckOption, setCheckOption)                   \
  F(BOOL_R, isSelectLPt, 5, 0, isLPtSelected, setSelectLPt)                    \
  F(BOOL_R, isSelectRPt, 6, 0, isRPtSelected, setSelectRPt)                    \
  F(BOOL_R, Click_Apply, 23, 0, askClickApply, setClickApply)

class ZR_DFVWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_DFVWIZ_app)
  ZR_FIELDS(ZR_DFVWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  void onQuit(bool save) override;
  void onFinish() override;

  // Copies in host memory (SM_free); null for an empty name.
  virtual void setRuleName(const char* name);
  virtual void askRuleName(char** name);
  // Side 0 left, 1 right.
  virtual void askEyePoints(int side, double xyz[3]);
  virtual void setEyePoints(int side, const double xyz[3]);
  // Eye rotation option with its angles (left, right, up, down) and head
  // turn option with its angles (left, right), in degrees.
  virtual void setAngLimitValue(int eyeOption, const double eyeAngles[4], int headOption,
                                const double headAngles[2]);
  virtual void askAngLimitValue(int* eyeOption, double eyeAngles[4], int* headOption, double headAngles[2]);
  // The count; with `tags` (and a positive count) a copy in host memory.
  virtual void askBoundaryContainer(int* count, tag_t** tags);
  virtual void setBoundaryContainer(int count, const tag_t* tags);
  virtual void askFaceContainer(int* count, tag_t** tags);
  virtual void setFaceContainer(int count, const tag_t* tags);
  // One output row: on, layer and colour; each output optional. On and
  // layer read -1 for a row the arrays do not hold.
  virtual void askDisplayOptions(int row, int* on, int* layer, int* colour);
  // A negative colour leaves the row's colour as it is.
  virtual void setDisplayOptions(int row, int on, int layer, int colour);
  virtual void askExtensionOptions(int* option, double* length);
  virtual void setExtensionOptions(int option, double length);
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_DFVWIZ_app)

struct ZR_DFVWIZ_appFactory {
  static ZR_DFVWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

// Declares a group of the wizard with its apply, navigator actions and
// availability.
#define ZR_DFVWIZ_DECLARE_GROUP(Group)                     \
  class Group : public ZR_WIZ_step_group {                 \
    ZR_PERSISTENT_CLASS(Group)                             \
   public:                                                 \
    void apply() override;                                 \
    int askNumMb3Actions() override;                       \
    WIZ_wiznav_3mb_action_s* askMb3Actions() override;     \
    bool isAvailable() override;                           \
  };                                                       \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)                       \
  ZR_DECLARE_GROUP_FACTORY(Group)

ZR_DFVWIZ_DECLARE_GROUP(ZR_DFVWIZ_eye_group)
ZR_DFVWIZ_DECLARE_GROUP(ZR_DFVWIZ_limit_group)
ZR_DFVWIZ_DECLARE_GROUP(ZR_DFVWIZ_output_group)
ZR_DFVWIZ_DECLARE_GROUP(ZR_DFVWIZ_chk_group)

#undef ZR_DFVWIZ_DECLARE_GROUP

// Declares a step of the wizard showing its own dialog; `Extra` lists
// further overrides.
#define ZR_DFVWIZ_DECLARE_STEP(Step, Extra) \
  class Step : public ZR_WIZ_design_step {  \
    ZR_PERSISTENT_CLASS(Step)               \
   public:                                  \
    int uiMain() override;                  \
    Extra                                   \
  };                                        \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)         \
  ZR_DECLARE_STEP_FACTORY(Step)

#define ZR_DFVWIZ_STEP_APPLY void apply() override;

ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_welcome_step, )
ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_eye_type_step, )
ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_eye_pt_step, )
ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_limit_type_step, )
ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_limit_geo_step, ZR_DFVWIZ_STEP_APPLY)
ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_limit_para_step, ZR_DFVWIZ_STEP_APPLY)
ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_output_step, ZR_DFVWIZ_STEP_APPLY)
ZR_DFVWIZ_DECLARE_STEP(ZR_DFVWIZ_chk_step, )

#undef ZR_DFVWIZ_STEP_APPLY
#undef ZR_DFVWIZ_DECLARE_STEP

// The eyellipse step: the shared eye step, listing only eyellipses drawn as
// ellipses.
class ZR_DFVWIZ_eye_ellipse_step : public ZR_WIZ_eye_step {
  ZR_PERSISTENT_CLASS(ZR_DFVWIZ_eye_ellipse_step)

 public:
  bool checkEyellipse(bool allowLinked, char* instance) override;
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_DFVWIZ_eye_ellipse_step)
ZR_DECLARE_STEP_FACTORY(ZR_DFVWIZ_eye_ellipse_step)

}  // namespace Corvane

// Entries: the create entry runs the wizard (and then the host's event
// loop); the edit entry answers in status[2] (-2 finished, -3 cancelled, 0
// after a reported failure).
extern "C" ZR_EXPORT int ZR_DFVWIZ_create_ui();
extern "C" ZR_EXPORT int ZR_DFVWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 create, 1 edit of `object`.
int ZR_DFVWIZ_run_wizard(int mode, tag_t object);
// The application with its five groups and nine steps.
Corvane::ZR_DFVWIZ_app* ZR_DFVWIZ_build_wizard(int mode);
// Fills the application and the steps from customer defaults (mode 0) or
// from the edited instance (mode 1).
void ZR_DFVWIZ_load_edit_values(Corvane::ZR_DFVWIZ_app* app, int mode, tag_t object);
// The "Input Validation" dialog: kind 0 angles (index 0-7), 1 layer, 2
// extension length; other kinds and indices show nothing.
void ZR_DFVWIZ_show_input_error(int kind, int index);
// The running application; null when no wizard runs.
Corvane::ZR_DFVWIZ_app* ZR_DFVWIZ_ask_running_app();
// The navigator actions of a group: `count` actions with these labels
// jumping to these steps of the group (persistent host memory).
WIZ_wiznav_3mb_action_s* ZR_DFVWIZ_group_actions(Corvane::WIZARD_step_group* group, int count,
                                                 const char* const* labels, const int* steps);
// Makes (group, step) current in the running wizard and ends its dialog.
void ZR_DFVWIZ_jump_to_step(int group, int step);

// Rule-value readers of "<prefix><name>:": a value the engine cannot give
// (a parameter the instance lacks) reads as 0, 0.0 or false; a failure of
// the host is raised.
int ZR_DFVWIZ_ask_rule_integer(const char* prefix, const char* name);
double ZR_DFVWIZ_ask_rule_number(const char* prefix, const char* name);
bool ZR_DFVWIZ_ask_rule_boolean(const char* prefix, const char* name);

// The typed steps of the application's tree.
Corvane::ZR_WIZ_design_step* ZR_DFVWIZ_step(Corvane::ZR_DFVWIZ_app* app, int group, int step);
Corvane::ZR_DFVWIZ_eye_ellipse_step* ZR_DFVWIZ_eyellipse_step(Corvane::ZR_DFVWIZ_app* app);

// The limitation angles step's tables: the eye rotation angles (left,
// right, up, down) of an option other than "Customize", and the head turn
// angles (left, right).
const double* ZR_DFVWIZ_eye_rotation_angles(int option);
const double* ZR_DFVWIZ_head_turn_angles(int option);
// The index of the first angle outside 0 to 90 degrees in the order eye
// left, head left, sum left, eye right, head right, sum right, eye up, eye
// down (the indices of the "Input Validation" dialog), or -1.
int ZR_DFVWIZ_first_angle_error(const double eye[4], const double head[2]);
// The aperture step's selection record.
SEL_selection_p ZR_DFVWIZ_ask_selection();

// The requirement settings of the customer defaults, in the order driver
// side, passenger side, up, down.
struct ZR_DFVWIZ_requirement_settings_s {
  int source_type = 0;
  char project_name[Corvane::ZR_DFVWIZ_TEXT_SIZE] = "";
  char property_names[4][Corvane::ZR_DFVWIZ_TEXT_SIZE] = {};
  char ids[4][Corvane::ZR_DFVWIZ_TEXT_SIZE] = {};
  double criteria[4] = {0, 0, 0, 0};
};
void ZR_DFVWIZ_read_requirement_settings(ZR_DFVWIZ_requirement_settings_s* settings);
// The requirement parameters of the settings (texts quoted as rule-language
// strings).
void ZR_DFVWIZ_requirement_parameters(const ZR_DFVWIZ_requirement_settings_s& settings,
                                      std::vector<std::pair<std::string, std::string>>* out);
// The instance's parameters from the application, in the order written.
void ZR_DFVWIZ_rule_parameters(Corvane::ZR_DFVWIZ_app* app, std::vector<std::pair<std::string, std::string>>* out);
// Writes (or replaces) the instance `name` inside the writer's own mark
// (important in a create). A failure is reported, undone to that mark and
// raised on as reported.
void ZR_DFVWIZ_create_rule(Corvane::ZR_DFVWIZ_app* app, const char* name, bool create);
// Whether the inputs the instance needs are there; shows what is missing.
bool ZR_DFVWIZ_check_input_ready(Corvane::ZR_DFVWIZ_app* app);
// The check report's rows from the instance's validation checkers.
void ZR_DFVWIZ_fill_check_report(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step);
// The dialog index of a report cell: row 0-3, column 0 picture, 1 angle, 2
// criterion, 3 current value.
int ZR_DFVWIZ_report_row_item(int row, int column);
// The check group's "Info" action: lists this wizard's checkers.
void ZR_DFVWIZ_list_checker_info(void* client);
