// The H-point design tool application: its stored values, the tree of ten
// groups and seventeen steps, initialisation of a new or edited run,
// navigation, the finish check, the model update that writes the rule
// instance after every change, the posture computations, and the
// navigator's actions.
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"

struct HPD_apf_values_s;

namespace Corvane {

class ZR_HPDWIZ_welcome_group;
class ZR_HPDWIZ_init_group;
class ZR_HPDWIZ_target_group;
class ZR_HPDWIZ_occ_group;
class ZR_HPDWIZ_shoe_group;
class ZR_HPDWIZ_sgrp_group;
class ZR_HPDWIZ_display_group;

// Groups of the tool, by index.
enum ZR_HPDWIZ_group_index {
  ZR_HPDWIZ_WELCOME_GROUP = 0,
  ZR_HPDWIZ_INIT_GROUP = 1,
  ZR_HPDWIZ_TARGET_GROUP = 2,
  ZR_HPDWIZ_PRE_SGRP_GROUP = 3,
  ZR_HPDWIZ_OCC_GROUP = 4,         // the driver's accelerator (right) shoe
  ZR_HPDWIZ_RIGHT_SHOE_GROUP = 5,  // the passenger's right shoe
  ZR_HPDWIZ_SECOND_SHOE_GROUP = 6, // the passenger's second right shoe
  ZR_HPDWIZ_LEFT_SHOE_GROUP = 7,
  ZR_HPDWIZ_SGRP_GROUP = 8,
  ZR_HPDWIZ_DISPLAY_GROUP = 9,
};

// Legs of the instance.
enum ZR_HPDWIZ_leg {
  ZR_HPDWIZ_RIGHT_LEG = 0,
  ZR_HPDWIZ_LEFT_LEG = 1,
  ZR_HPDWIZ_SECOND_RIGHT_LEG = 2,
  ZR_HPDWIZ_CENTER_LEG = 3,
  ZR_HPDWIZ_SECOND_CENTER_LEG = 4,
};

// Results of the navigator's spreadsheet actions, handled inside the loop.
enum { ZR_HPDWIZ_EXPORT_RESULT = -901, ZR_HPDWIZ_IMPORT_RESULT = -902 };

#define ZR_HPDWIZ_APP_FIELDS(F, G)                                             \
  F(REALS, increment, 0x1, 2, ask_increment, set_increment)                    \
  F(STRING, rule_name, 0x0, 133, askRuleName, setRuleName)                     \
  F(BOOL_R, IsContextCall, 0x2, 0, AskIsContextCall, SetIsContextCall)         \
  F(BOOL_R, FromSAE, 0x3, 0, askFromSAE, setFromSAE)                           \
  F(BOOL_R, update_status, 0x4, 0, askUpdateModelStatus, setUpdateModelStatus)

class ZR_HPDWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_app)
  ZR_FIELDS(ZR_HPDWIZ_APP_FIELDS)

 public:
  void init_object(const char* title, const char* label, const char* smallBitmap, const char* bannerBitmap);

  // Wizard loop, navigation and finish (launch and initialisation file).
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  void onQuit(bool save) override;
  void onFinish() override;
  // The step Next leads to from a step, by the seating position, the
  // position method, the shoes chosen and the display mode.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  // Navigator root node and its eight actions (navigator file).
  void createRootNode(WIZ_wiznav_root_node_s* root) override;

  // Model update (update file): 0 written or nothing to write, non-zero
  // when the write failed.
  virtual int UpdateModel();
  // Posture computations (posture file).
  virtual void AskTarget();
  virtual int ask_angles_legroom(int leg, double values[5]);
  virtual int ask_ahp_and_a47(int leg, double* shoeAngle, double ahp[3]);
  // Display of the instance and its legs (navigator file).
  virtual void ChangeDisplayMode(bool reference);
  virtual void AskDisplayMode(int* displayMode, int* referenceSet);
  virtual void ShowLeg(int leg, int blank);
  virtual void AskLegStatus(int leg, int* blank, bool* exists);
  virtual void ChangeLegStatus(bool left);
  // Posture computations (posture file).
  virtual void MoveHpd(const double sgrp[3]);
  // Spreadsheet exchange (navigator file).
  virtual int Export(const char* file);
  virtual int Import(const char* file);
  // Posture computations (posture file).
  virtual void AddLeg(bool left, bool copy);
  // Model update (update file).
  virtual void SetAssociatedUpdateFlag(bool update);
  // Posture computations (posture file).
  virtual bool IsSecondRightLegAvailable();
  virtual void UpdateSgrpOnCurve();
  virtual bool IsSgRPAdjust();
  // Model update (update file).
  virtual bool askParamChangeStatus();
  // Posture computations (posture file).
  virtual void CalculateAHP(int leg);

  // Launch and initialisation (ui file). The finish check: the listed
  // steps the road leads through, in the list's order; the first that
  // refuses is made current (-1), else 0.
  int CheckFinishInput();
  void RestoreRefusedShoe(int group, ZR_WIZ_design_step* step);
  void SetStepBanner();
  void ClearGroupValues();
  void SetDefaultValues();
  void SetValuesFromRecord(const HPD_apf_values_s* record);
  // Gives a shoe group back the shoe values of the record (its heel, floor,
  // angles and geometry; not the choices of its first step).
  void RestoreShoeValues(int group, const HPD_apf_values_s* record);
  void InitRun(int mode, tag_t object);
  void CreateStepExpressions();
  void DeleteStepExpressions();
  // Model update (update file).
  int UpdateModelCore();
  void FillRecord(HPD_apf_values_s* record);
  // Navigator (navigator file).
  WIZ_wiznav_3mb_action_s* CreateRootNodeActions();
  void SetImportedValues(const HPD_apf_values_s* record);
  void AdjustStepAfterImport();
  bool HasAssociatedSheet(int import);

  // Groups and steps by index, typed.
  ZR_HPDWIZ_init_group* askInitGroup();
  ZR_HPDWIZ_target_group* askTargetGroup();
  ZR_HPDWIZ_occ_group* askOccGroup();
  // The shoe groups: 5 passenger right, 6 second right, 7 left.
  ZR_HPDWIZ_shoe_group* askShoeGroup(int group);
  // The SgRP groups: 3 pre-SgRP, 8 SgRP.
  ZR_HPDWIZ_sgrp_group* askSgrpGroup(int group);
  ZR_HPDWIZ_display_group* askDisplayGroup();
  ZR_WIZ_design_step* askStep(int group, int step);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_app)

struct ZR_HPDWIZ_appFactory {
  static ZR_HPDWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

}  // namespace Corvane

// The tool's module state.
Corvane::ZR_HPDWIZ_app* ZR_HPDWIZ_ask_current_app();
bool ZR_HPDWIZ_ask_from_packaging();
// The host selection record the tool's steps share.
struct SEL_selection_s* ZR_HPDWIZ_ask_selection();

int ZR_HPDWIZ_launch(int mode, tag_t object);
Corvane::ZR_HPDWIZ_app* ZR_HPDWIZ_build_tree();

extern "C" {
ZR_EXPORT void ZR_HPDWIZ_ui_main();
ZR_EXPORT int ZR_HPDWIZ_edit_ui(tag_t object, void* unused, int status[3]);
}
