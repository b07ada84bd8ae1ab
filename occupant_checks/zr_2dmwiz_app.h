// The 2D manikin wizard application: its stored choices (type, standard,
// percentile, class, the eleven posture texts, the user-defined size, the
// analysis options), the tree of six groups and eight steps, the launch in
// create and edit mode, navigation, the finish, and the rule writer of the
// %kz_zr_2dmanikin instance.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "occupant_checks/zr_2dmwiz_classes.h"
#include "occupant_checks/zr_2dmwiz_human_size.h"

namespace Corvane {

// Groups of the wizard, by index.
enum ZR_2DMWIZ_group_index {
  ZR_2DMWIZ_WELCOME_GROUP = 0,
  ZR_2DMWIZ_PERC_GROUP = 1,
  ZR_2DMWIZ_POSTURE_GROUP = 2,
  ZR_2DMWIZ_OUTPUT_GROUP = 3,
  ZR_2DMWIZ_CHECK_GROUP = 4,
  ZR_2DMWIZ_REPORT_GROUP = 5,
  ZR_2DMWIZ_GROUP_COUNT = 6,
};

// Steps of the posture group, by index.
enum ZR_2DMWIZ_posture_step_index {
  ZR_2DMWIZ_DEFPOS_STEP = 0,
  ZR_2DMWIZ_AHP_STEP = 1,
  ZR_2DMWIZ_SW_STEP = 2,
};

// Standards (StandardOption).
enum { ZR_2DM_STANDARD_J833 = 0, ZR_2DM_STANDARD_J826 = 1, ZR_2DM_STANDARD_USER = 2 };
// Manikin types (TypeOption).
enum { ZR_2DM_TYPE_DRIVER = 0, ZR_2DM_TYPE_PASSENGER = 1 };

// Indexes of the eleven posture texts of DimStr.
enum ZR_2DMWIZ_dim_index {
  ZR_2DM_DIM_SGRP_X = 0,
  ZR_2DM_DIM_SGRP_Y = 1,
  ZR_2DM_DIM_SGRP_Z = 2,
  ZR_2DM_DIM_BACK_ANGLE = 3,
  ZR_2DM_DIM_AHP_X = 4,
  ZR_2DM_DIM_AHP_Z = 5,
  ZR_2DM_DIM_PEDAL_ANGLE = 6,
  ZR_2DM_DIM_L11 = 7,
  ZR_2DM_DIM_H17 = 8,
  ZR_2DM_DIM_SW_ANGLE = 9,
  ZR_2DM_DIM_W9 = 10,
  ZR_2DM_DIM_COUNT = 11,
};

// Length of a text buffer of the wizard: 132 characters and the terminator.
constexpr int ZR_2DMWIZ_TEXT_SIZE = 133;
// Number of the user-defined size's segment lengths (UsrPara).
constexpr int ZR_2DMWIZ_PARA_COUNT = 8;

#define ZR_2DMWIZ_APP_FIELDS(F, G)                                               \
  G(STRING, RuleName, 0x0, 0)                                                    \
  F(INT, TypeOption, 0x1, 0, askTypeOption, setTypeOption)                       \
  F(INT, StandardOption, 0x2, 0, askStandardOption, setStandardOption)           \
  F(INT, PercOption, 0x3, 0, askPercOption, setPercOption)                       \
  F(INT, ClassOption, 0x4, 0, askClassOption, setClassOption)                    \
  F(BOOL, PosOption, 0x5, 0, askPosOption, setPosOption)                         \
  F(BOOL, ReportOption, 0x6, 0, askReportOption, setReportOption)                \
  G(STRING_LIST, DimStr, 0x7, 0)                                                 \
  G(STRING, UsrFile, 0x8, 0)                                                     \
  G(STRING, UsrPerc, 0x9, 0)                                                     \
  G(REAL_LIST, UsrPara, 0xa, 0)

class ZR_2DMWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_2DMWIZ_app)
  ZR_FIELDS(ZR_2DMWIZ_APP_FIELDS)

 public:
  // The base loop; Finish in an edit takes the current step and writes
  // through the output group.
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  // Nothing to do: the launch undoes a cancelled run.
  void onQuit(bool save) override;
  void onFinish() override;

  virtual void setRuleName(const char* name);
  // A copy of the rule name; the caller frees it with SM_free.
  virtual void askRuleName(char** name);
  // A copy of DimStr[index] (SM_free by the caller); "" past the end.
  virtual void askDimStr(int index, char** text);
  virtual void setDimStr(int index, const char* text);
  virtual void initDimStr(int count);
  // Checks one posture value (DimStr index) against the ranges of the
  // chosen type, class and standard; shows the failure and answers false.
  virtual bool validateDim(const char* text, int index);
  // Copies of UsrFile and UsrPerc (SM_free by the caller).
  virtual void askUsrFile(char** text);
  virtual void setUsrFile(const char* text);
  virtual void askUsrPerc(char** text);
  virtual void setUsrPerc(const char* text);
  virtual void askUsrPara(double para[ZR_2DMWIZ_PARA_COUNT]);
  virtual void setUsrPara(const double para[ZR_2DMWIZ_PARA_COUNT]);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_2DMWIZ_app)

struct ZR_2DMWIZ_appFactory {
  static ZR_2DMWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

}  // namespace Corvane

struct ZR_2dm_requirement_settings_s;

// The 2D manikin customer defaults.
struct ZR_2dm_default_value_s {
  int standard;      // ZR_2DM_STANDARD
  bool add_checker;  // ZR_2DM_ADD_CHECKER
  bool add_report;   // ZR_2DM_ADD_REPORT
};

// Entries. The create entry runs the wizard and then the host's event loop;
// the edit entry takes the feature of the navigator's edit action and
// answers in status[2] (-2 finished, -3 cancelled, 0 after an exception).
ZR_EXPORT void ZR_2DMWIZ_create_ui();
extern "C" ZR_EXPORT int ZR_2DMWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch road: mode 0 create, 1 edit (with the rule instance object).
int ZR_2DMWIZ_run_wizard(int mode, tag_t ruleObject);
// Builds the application with its six groups and eight steps.
Corvane::ZR_2DMWIZ_app* ZR_2DMWIZ_build_wizard(int mode);
// Fills the application for a new run, or from the edited rule instance.
void ZR_2DMWIZ_init_wizard_data(Corvane::ZR_2DMWIZ_app* app, int mode, tag_t ruleObject);
// Fills the customer defaults; a missing key gives its built-in value.
int ZR_2DMWIZ_read_default_values(ZR_2dm_default_value_s* values);

// The running application; null when no 2D manikin wizard runs.
Corvane::ZR_2DMWIZ_app* ZR_2DMWIZ_ask_running_app();

// Where a navigator jump goes.
struct ZR_2DMWIZ_jump_target_s {
  int group;
  int step;
};
// The navigator's right-button callback of the jump actions ("Edit",
// "View"); the client data is a ZR_2DMWIZ_jump_target_s.
void ZR_2DMWIZ_jump_to_step_cb(void* client);
void ZR_2DMWIZ_jump_to_step(const ZR_2DMWIZ_jump_target_s* target);
// The one "Edit" action of the welcome, percentile, posture and output
// groups, allocated for the navigator.
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_group_edit_action(Corvane::WIZARD_step_group* group);

// Writes the %kz_zr_2dmanikin instance of the application's values (create
// true: a new instance of that name; false: the existing one rewritten).
// Raises the host's error on failure, the part left as before the call.
void ZR_2DMWIZ_write_manikin_rule(Corvane::ZR_2DMWIZ_app* app, const char* ruleName, bool create);

