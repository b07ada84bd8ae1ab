// The windshield vision zone wizard's persistent application, groups and
// steps: the values each keeps with their accessors, and the factories.
// The classes register under the ZR_WSWIZ schema. What the application does
// between steps, what a group does when applied and what each step shows
// live with the wizard's navigation, groups and dialogs.
#pragma once

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_eye_step_definitions.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// ---- application --------------------------------------------------------------

// The name of the rule instance the run creates or edits (asked into a
// buffer of 133 characters, cut to fit) and where the percentage checks
// find their requirements.
#define ZR_WSWIZ_APP_FIELDS(F, G)                                    \
  F(STRING, rule_name, 0x0, 133, askRuleName, setRuleName)           \
  F(INT, ReqSourceType, 0x1, 0, askReqSourceType, setReqSourceType)

class ZR_WSWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_app)
  ZR_FIELDS(ZR_WSWIZ_APP_FIELDS)

 public:
  // Next applies the current group and moves to the step the standard and
  // the V-point method choose, writing the step expressions on the way;
  // Back goes to the step shown before; Quit and Finish delete the step
  // expressions, Finish writes the instance where the run has not (or has
  // gone back since it did).
  // The base loop; Finish in an edit takes the current step, its check
  // included, and writes the instance through the output group.
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  void onQuit(bool save) override;
  void onFinish() override;
  // The step Next leads to from `step`: the standard's first parameter
  // step, the method's V-point step, the report once the wiped area is on.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_WSWIZ_app)

struct ZR_WSWIZ_appFactory {
  static ZR_WSWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                              const char* bannerBitmap);
};

// ---- groups -------------------------------------------------------------------

// A group's navigator "Edit" action, which takes the running wizard to the
// group's first step (the parameter group's steps hang on the standard).
#define ZR_WSWIZ_EDIT_ACTION          \
  int askNumMb3Actions() override;    \
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

class ZR_WSWIZ_wel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_wel_group)

 public:
  void apply() override;
  bool isAvailable() override;
};

// The standard code: 0 SAE class A, 1 SAE class B, 2 ECE, 3 FMVSS No. 104,
// 4 GB.
#define ZR_WSWIZ_SD_GROUP_FIELDS(F, G) F(INT, Standard, 0x2, 0, askStandard, setStandard)

class ZR_WSWIZ_sd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_sd_group)
  ZR_FIELDS(ZR_WSWIZ_SD_GROUP_FIELDS)

 public:
  // Takes the standard and makes the run's seven step expressions anew.
  void apply() override;
  ZR_WSWIZ_EDIT_ACTION
  // Once the welcome step is done.
  bool isAvailable() override;
};

class ZR_WSWIZ_para_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_para_group)

 public:
  // Checks the current step: the V points, the eyellipse link.
  void apply() override;
  // Once the standard step is done.
  bool isAvailable() override;
  // The navigator's children: one per optional step the run uses (its step
  // expression reads 1), each with an "Edit" action that jumps to it. The
  // array is host memory the caller frees; names and icons are new texts.
  virtual void askChildObjects(int* count, tag_t** objects);
  unsigned int askNumChildNodes() override;
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
};

// The dark band offset, the windshield faces and the dark band curves with
// their collectors, and the windshield type (0 one piece, 1 multipiece).
// A list's ask gives its length and, with `tags`, a new copy (host memory)
// when it holds any tag. BandCurves_Num is stored and never used.
#define ZR_WSWIZ_WS_GROUP_FIELDS(F, G)                                               \
  F(REAL, Offset_Value, 0x9, 0, askOffsetValue, setOffsetValue)                      \
  F(TAG_LIST, Windshield_Objs, 0x4, 0, askWindshieldObjs, setWindshieldObjs)         \
  F(TAG_LIST, Dark_Band_Curves, 0x7, 0, askDarkBandCurves, setDarkBandCurves)        \
  F(INT, Windshield_Type, 0x3, 0, askWindshieldType, setWindsheildType)              \
  F(TAG, WindCollector, 0x5, 0, askWindCollector, setWindCollector)                  \
  G(INT, BandCurves_Num, 0x6, 0)                                                     \
  F(TAG, Dark_Band_Collector, 0x8, 0, askDarkBandCollector, setDarkBandCollector)

class ZR_WSWIZ_ws_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_ws_group)
  ZR_FIELDS(ZR_WSWIZ_WS_GROUP_FIELDS)

 public:
  void apply() override;
  ZR_WSWIZ_EDIT_ACTION
  bool isAvailable() override;
};

// The wiper system: precision, the left and right (or single) arm's
// lengths and angles, the pattern (0 to 2), the pivot points and whether
// they were picked, the wiped-area switch and whether the illustration was
// shown since the step was entered fresh. Wiped_Area_Color and the two
// point statuses are stored and never used.
#define ZR_WSWIZ_OPTION_GROUP_FIELDS(F, G)                                 \
  G(REAL, Precision, 0xd, 0)                                               \
  G(REAL, Left_Arm_Length, 0xe, 0)                                         \
  G(REAL, Right_Arm_Length, 0xf, 0)                                        \
  G(REAL, Left_Blade_Length, 0x10, 0)                                      \
  G(REAL, Right_Blade_Length, 0x11, 0)                                     \
  G(REAL, Left_Park_Angle, 0x12, 0)                                        \
  G(REAL, Right_Park_Angle, 0x13, 0)                                       \
  G(REAL, Left_Wipe_Angle, 0x14, 0)                                        \
  G(REAL, Right_Wipe_Angle, 0x15, 0)                                       \
  G(REAL, Left_Blade_Angle, 0x16, 0)                                       \
  G(REAL, Right_Blade_Angle, 0x17, 0)                                      \
  G(INT, Wiped_Area_Color, 0xb, 0)                                         \
  G(INT, Wiper_System_Type, 0xc, 0)                                        \
  G(TAG, Left_Pivot_Point, 0x18, 0)                                        \
  G(TAG, Right_Pivot_Point, 0x19, 0)                                       \
  G(INT, left_point_status, 0x1a, 0)                                       \
  G(INT, right_point_status, 0x1b, 0)                                      \
  G(BOOL, Wiped_Area_OnOff, 0xa, 0)                                        \
  F(BOOL_R, isSelectP1, 0x1c, 0, isSelectPoint1, setSelectPoint1)          \
  F(BOOL_R, isSelectP2, 0x1d, 0, isSelectPoint2, setSelectPoint2)          \
  F(BOOL_R, m_isIllustration, 0x1e, 0, isIllustration, setIllustration)

class ZR_WSWIZ_option_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_option_group)
  ZR_FIELDS(ZR_WSWIZ_OPTION_GROUP_FIELDS)

 public:
  void apply() override;
  ZR_WSWIZ_EDIT_ACTION
  bool isAvailable() override;
  // The thirteen values in this order: wiped-area switch, pattern,
  // precision, then left and right arm length, blade length, park angle,
  // wipe angle and blade angle.
  virtual void askOptionParameters(bool* wipedArea, int* pattern, double* precision, double* leftArmLength,
                                   double* rightArmLength, double* leftBladeLength, double* rightBladeLength,
                                   double* leftParkAngle, double* rightParkAngle, double* leftWipeAngle,
                                   double* rightWipeAngle, double* leftBladeAngle, double* rightBladeAngle);
  virtual void setOptionParameters(bool wipedArea, int pattern, double precision, double leftArmLength,
                                   double rightArmLength, double leftBladeLength, double rightBladeLength,
                                   double leftParkAngle, double rightParkAngle, double leftWipeAngle,
                                   double rightWipeAngle, double leftBladeAngle, double rightBladeAngle);
  // The left (or single) and the right pivot point, 0 when none.
  virtual void askOptionPoints(tag_t* left, tag_t* right);
  virtual void setOptionPoints(tag_t left, tag_t right);
};

// What the output shows: test areas A, B and C, the flat pattern curves,
// their colours, the wiped area's and the offset boundary's colours, and
// whether the output was applied.
#define ZR_WSWIZ_DISPLAY_GROUP_FIELDS(F, G)                         \
  G(INT, Area_A_Color, 0x20, 0)                                     \
  G(INT, Area_B_Color, 0x22, 0)                                     \
  G(INT, Area_C_Color, 0x24, 0)                                     \
  G(INT, Curves_Flat_Color, 0x26, 0)                                \
  G(INT, Wiper_Area_Color, 0x27, 0)                                 \
  G(INT, Offset_Boundary_Color, 0x28, 0)                            \
  G(BOOL, Area_A_OnOff, 0x1f, 0)                                    \
  G(BOOL, Area_B_OnOff, 0x21, 0)                                    \
  G(BOOL, Area_C_OnOff, 0x23, 0)                                    \
  G(BOOL, Curves_Flat_OnOff, 0x25, 0)                               \
  F(BOOL, Click_Apply, 0x29, 0, askClickApply, setClickApply)

class ZR_WSWIZ_display_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_display_group)
  ZR_FIELDS(ZR_WSWIZ_DISPLAY_GROUP_FIELDS)

 public:
  // The ten values in this order: area A on and colour, area B on and
  // colour, area C on and colour, flat pattern curves on and colour, wiped
  // area colour, offset boundary colour.
  virtual void askDisplayParameters(bool* areaA, int* colorA, bool* areaB, int* colorB, bool* areaC, int* colorC,
                                    bool* curvesFlat, int* curvesFlatColor, int* wipedAreaColor,
                                    int* offsetBoundaryColor);
  virtual void setDisplayParameters(bool areaA, int colorA, bool areaB, int colorB, bool areaC, int colorC,
                                    bool curvesFlat, int curvesFlatColor, int wipedAreaColor,
                                    int offsetBoundaryColor);
  // Writes the run's rule instance (zr_wswiz_writer).
  void apply() override;
  ZR_WSWIZ_EDIT_ACTION
  bool isAvailable() override;
};

// Its navigator action is "Display", which shows the report.
class ZR_WSWIZ_report_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_report_group)

 public:
  void apply() override;
  ZR_WSWIZ_EDIT_ACTION
  bool isAvailable() override;
};

#define ZR_WSWIZ_GROUP_GLOBALS(Group) \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)  \
  ZR_DECLARE_GROUP_FACTORY(Group)
ZR_WSWIZ_GROUP_GLOBALS(ZR_WSWIZ_wel_group)
ZR_WSWIZ_GROUP_GLOBALS(ZR_WSWIZ_sd_group)
ZR_WSWIZ_GROUP_GLOBALS(ZR_WSWIZ_para_group)
ZR_WSWIZ_GROUP_GLOBALS(ZR_WSWIZ_ws_group)
ZR_WSWIZ_GROUP_GLOBALS(ZR_WSWIZ_option_group)
ZR_WSWIZ_GROUP_GLOBALS(ZR_WSWIZ_display_group)
ZR_WSWIZ_GROUP_GLOBALS(ZR_WSWIZ_report_group)
#undef ZR_WSWIZ_GROUP_GLOBALS
#undef ZR_WSWIZ_EDIT_ACTION

// ---- steps --------------------------------------------------------------------

#define ZR_WSWIZ_DECLARE_STEP(Step, Base) \
  class Step : public Base {              \
    ZR_PERSISTENT_CLASS(Step)             \
                                          \
   public:                                \
    int uiMain() override;                \
  };

ZR_WSWIZ_DECLARE_STEP(ZR_WSWIZ_welcome_step, ZR_WIZ_design_step)
ZR_WSWIZ_DECLARE_STEP(ZR_WSWIZ_standard_step, ZR_WIZ_design_step)

// The SAE vehicle type.
#define ZR_WSWIZ_SAE_VCLASS_STEP_FIELDS(F, G) F(INT, Vehicle_Type, 0x2a, 0, askVehicleType, setVehicleType)

class ZR_WSWIZ_sae_vclass_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_sae_vclass_step)
  ZR_FIELDS(ZR_WSWIZ_SAE_VCLASS_STEP_FIELDS)

 public:
  int uiMain() override;
};

// The FMVSS No. 104 vehicle overall width class.
#define ZR_WSWIZ_FMVSS_STD_STEP_FIELDS(F, G) F(INT, Car_Width, 0x2b, 0, askCarWidth, setCarWidth)

class ZR_WSWIZ_fmvss_std_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_fmvss_std_step)
  ZR_FIELDS(ZR_WSWIZ_FMVSS_STD_STEP_FIELDS)

 public:
  int uiMain() override;
};

// The eyellipse of an SAE or FMVSS No. 104 run: one of the standard's
// vehicle class, for the 95th percentile (alone or with the 99th), without
// head movement.
class ZR_WSWIZ_sae_eye_step : public ZR_WIZ_eye_step {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_sae_eye_step)

 public:
  bool checkEyellipse(bool allowLinked, char* instance) override;
};

// How V1 and V2 are found: 0 from the hip point and back angle, 1 two
// existing points, 2 an EEC vision points feature.
#define ZR_WSWIZ_ECE_METHOD_STEP_FIELDS(F, G) F(INT, V_Point_Method, 0x2c, 0, askVPointMethod, setVPointMethod)

class ZR_WSWIZ_ece_method_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_ece_method_step)
  ZR_FIELDS(ZR_WSWIZ_ECE_METHOD_STEP_FIELDS)

 public:
  int uiMain() override;
};

// The SgRP coordinates and the back angle as typed (numbers or expressions
// of the work part), and whether the driver sits on the left.
#define ZR_WSWIZ_ECE_PARA_STEP_FIELDS(F, G)                   \
  G(STRING, L31, 0x2d, 0)                                     \
  G(STRING, W20, 0x2e, 0)                                     \
  G(STRING, H70, 0x2f, 0)                                     \
  G(STRING, L40, 0x30, 0)                                     \
  F(BOOL, Left_Side, 0x31, 0, askleftside, setleftside)

class ZR_WSWIZ_ece_para_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_ece_para_step)
  ZR_FIELDS(ZR_WSWIZ_ECE_PARA_STEP_FIELDS)

 public:
  int uiMain() override;
  // Each text into a buffer of 133 characters, cut to fit.
  virtual void askECEParameters(char* l31, char* w20, char* h70, char* l40);
  virtual void setECEParameters(const char* l31, const char* w20, const char* h70, const char* l40);
};

// The two V points picked (0 when none) and whether each was picked, and
// whether the driver sits on the left. The two statuses are stored and
// never used.
#define ZR_WSWIZ_ECE_POINT_STEP_FIELDS(F, G)                         \
  G(TAG, V1, 0x32, 0)                                                \
  G(TAG, V2, 0x33, 0)                                                \
  G(INT, v1_status, 0x34, 0)                                         \
  G(INT, v2_status, 0x35, 0)                                         \
  F(BOOL_R, isSelectV1, 0x36, 0, isSelectPoint1, setSelectPoint1)    \
  F(BOOL_R, isSelectV2, 0x37, 0, isSelectPoint2, setSelectPoint2)    \
  F(BOOL, Left_Side, 0x38, 0, askleftside, setleftside)

class ZR_WSWIZ_ece_point_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_ece_point_step)
  ZR_FIELDS(ZR_WSWIZ_ECE_POINT_STEP_FIELDS)

 public:
  int uiMain() override;
  virtual void askECEVPoints(tag_t* v1, tag_t* v2);
  virtual void setECEVPoints(tag_t v1, tag_t v2);
};

// The EEC vision points feature of an ECE or GB run: an eyellipse that
// carries the EEC vision points.
class ZR_WSWIZ_ece_feature_step : public ZR_WIZ_eye_step {
  ZR_PERSISTENT_CLASS(ZR_WSWIZ_ece_feature_step)

 public:
  bool checkEyellipse(bool allowLinked, char* instance) override;
};
ZR_WSWIZ_DECLARE_STEP(ZR_WSWIZ_windshield_step, ZR_WIZ_design_step)
ZR_WSWIZ_DECLARE_STEP(ZR_WSWIZ_dark_band_step, ZR_WIZ_design_step)
ZR_WSWIZ_DECLARE_STEP(ZR_WSWIZ_option_step, ZR_WIZ_design_step)
ZR_WSWIZ_DECLARE_STEP(ZR_WSWIZ_display_step, ZR_WIZ_design_step)
ZR_WSWIZ_DECLARE_STEP(ZR_WSWIZ_report_step, ZR_WIZ_design_step)

#undef ZR_WSWIZ_DECLARE_STEP

#define ZR_WSWIZ_STEP_GLOBALS(Step) \
  ZR_PERSISTENT_CLASS_GLOBALS(Step) \
  ZR_DECLARE_STEP_FACTORY(Step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_welcome_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_standard_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_sae_vclass_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_fmvss_std_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_sae_eye_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_ece_method_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_ece_para_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_ece_point_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_ece_feature_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_windshield_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_dark_band_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_option_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_display_step)
ZR_WSWIZ_STEP_GLOBALS(ZR_WSWIZ_report_step)
#undef ZR_WSWIZ_STEP_GLOBALS

}  // namespace Corvane
