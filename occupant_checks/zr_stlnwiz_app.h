// The driver selected seat position lines wizard: its application with the
// vehicle class, male/female ratio and reference point texts, the groups
// and steps of its three pages, the launch in create and edit mode and the
// finish that writes one %kz_zr_seatlines rule instance.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Groups of the wizard, by index; each holds one step.
enum ZR_STLNWIZ_group_index {
  ZR_STLNWIZ_WELCOME_GROUP = 0,
  ZR_STLNWIZ_CLASS_GROUP = 1,
  ZR_STLNWIZ_INPUT_GROUP = 2,
};

// The reference point texts, by index.
enum ZR_STLNWIZ_dim_index {
  ZR_STLNWIZ_LENGTH = 0,  // PRP L1 (class A) or AHP L8 (class B)
  ZR_STLNWIZ_WIDTH = 1,   // SgRP W20
  ZR_STLNWIZ_HEIGHT = 2,  // AHP H8
  ZR_STLNWIZ_DIM_COUNT = 3,
};

#define ZR_STLNWIZ_APP_FIELDS(F, G)                                \
  G(STRING, RuleName, 0, 0)                                        \
  G(STRING_LIST, DimStr, 3, 0)                                     \
  F(INT, ClassOption, 1, 0, askClassOption, setClassOption)        \
  F(INT, RatioOption, 2, 0, askRatioOption, setRatioOption)

class ZR_STLNWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_STLNWIZ_app)
  ZR_FIELDS(ZR_STLNWIZ_APP_FIELDS)

 public:
  // Applies the current group when it is ready, then the framework's Next.
  void onNext() override;
  // Nothing to do: the launch undoes a cancelled create.
  void onQuit(bool save) override;
  void onFinish() override;

  virtual void setRuleName(const char* name);
  // A copy in host memory (SM_free).
  virtual void askRuleName(char** name);
  // A copy in host memory (SM_free); null for an index out of range.
  virtual void askDimStr(int index, char** text);
  // An index out of range is ignored.
  virtual void setDimStr(int index, const char* text);
  // Sets the number of reference point texts.
  virtual void initDimStr(int count);
  // Whether the text evaluates in the work part; otherwise the expression
  // error dialog has been shown.
  virtual bool validateDim(const char* text);
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_STLNWIZ_app)

struct ZR_STLNWIZ_appFactory {
  static ZR_STLNWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                                const char* bannerBitmap);
};

// The groups of the vehicle class and input pages: each applies its step
// (the step's status), is available once the step before has its status,
// and offers the navigator's "Edit" action.
#define ZR_STLNWIZ_DECLARE_GROUP(Group)                \
  class Group : public ZR_WIZ_step_group {             \
    ZR_PERSISTENT_CLASS(Group)                         \
                                                       \
   public:                                             \
    void apply() override;                             \
    bool isAvailable() override;                       \
    int askNumMb3Actions() override;                   \
    WIZ_wiznav_3mb_action_s* askMb3Actions() override; \
  };                                                   \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)                   \
  ZR_DECLARE_GROUP_FACTORY(Group)

ZR_STLNWIZ_DECLARE_GROUP(ZR_STLNWIZ_class_group)
ZR_STLNWIZ_DECLARE_GROUP(ZR_STLNWIZ_input_group)

#undef ZR_STLNWIZ_DECLARE_GROUP

// The steps keep nothing of their own: the application holds the values.
#define ZR_STLNWIZ_DECLARE_STEP(Step)       \
  class Step : public ZR_WIZ_design_step {  \
    ZR_PERSISTENT_CLASS(Step)               \
                                            \
   public:                                  \
    int uiMain() override;                  \
  };                                        \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)         \
  ZR_DECLARE_STEP_FACTORY(Step)

ZR_STLNWIZ_DECLARE_STEP(ZR_STLNWIZ_welcome_step)
ZR_STLNWIZ_DECLARE_STEP(ZR_STLNWIZ_class_step)
ZR_STLNWIZ_DECLARE_STEP(ZR_STLNWIZ_input_step)

#undef ZR_STLNWIZ_DECLARE_STEP

}  // namespace Corvane

// Entries. The create entry runs the wizard (the launch then runs the
// host's event loop); the edit entry takes the feature of the navigator's
// edit action and answers in status[2].
ZR_EXPORT void ZR_STLNWIZ_create_ui();
extern "C" ZR_EXPORT int ZR_STLNWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 create, 1 edit (with the feature object).
int ZR_STLNWIZ_run_wizard(int mode, tag_t object);
Corvane::ZR_STLNWIZ_app* ZR_STLNWIZ_build_wizard(int mode);
// Fills the values from the general vehicle defaults or the edited instance.
void ZR_STLNWIZ_init_wizard_data(Corvane::ZR_STLNWIZ_app* app, int mode, tag_t object);
// The running application; null when no seat lines wizard runs.
Corvane::ZR_STLNWIZ_app* ZR_STLNWIZ_ask_running_app();

// The reference point of the texts (0 for a text that does not evaluate),
// in absolute coordinates.
void ZR_STLNWIZ_ask_reference_point(Corvane::ZR_STLNWIZ_app* app, double point[3]);
// Stores a point given in vehicle coordinates as the texts ("%f").
void ZR_STLNWIZ_set_reference_point(Corvane::ZR_STLNWIZ_app* app, const double point[3]);

// The navigator's "Edit" action of a group (step 0).
WIZ_wiznav_3mb_action_s* ZR_STLNWIZ_edit_action(int group);
// Makes (group, step) current in the running wizard and ends the dialog
// shown with 0; without a running wizard shows why it cannot.
void ZR_STLNWIZ_jump_to_step(int group, int step);
