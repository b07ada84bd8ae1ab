// The A-pillar obstruction wizard's persistent groups and steps: their
// stored values with the accessors, the group behaviour (availability,
// apply, the navigator's "Edit" action) and their factories. The classes
// register under the ZR_APOWIZ schema; what each step shows and checks
// lives with the step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_eye_step_definitions.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Codes the wizard stores.
enum ZR_APOWIZ_standard_t { ZR_APOWIZ_SAE_CLASS_A = 0, ZR_APOWIZ_SAE_CLASS_B = 1, ZR_APOWIZ_EEC = 2, ZR_APOWIZ_GB = 3 };
enum ZR_APOWIZ_eye_method_t { ZR_APOWIZ_EYE_POINTS = 0, ZR_APOWIZ_EYE_PIVOT = 1, ZR_APOWIZ_EYE_CLOSEST = 2 };
enum ZR_APOWIZ_analysis_t { ZR_APOWIZ_MEASURE = 0, ZR_APOWIZ_CRITERIA = 1 };
enum ZR_APOWIZ_limit_t { ZR_APOWIZ_LIMIT_POINT = 0, ZR_APOWIZ_LIMIT_GEOMETRY = 1, ZR_APOWIZ_LIMIT_ANGLES = 2 };

// Group and step positions of the tree.
enum ZR_APOWIZ_group_index {
  ZR_APOWIZ_WELCOME_GROUP = 0,
  ZR_APOWIZ_STANDARD_GROUP = 1,
  ZR_APOWIZ_EYE_GROUP = 2,
  ZR_APOWIZ_OBSTRUCTION_GROUP = 3,
  ZR_APOWIZ_REPORT_GROUP = 4,
  ZR_APOWIZ_GROUP_COUNT = 5,
};
// Within the eye group: the three eye steps (one per standard) and the
// eyellipse step; within the obstruction group: the geometry step and the
// EEC additional step.
constexpr int ZR_APOWIZ_EYELLIPSE_STEP = 3;
constexpr int ZR_APOWIZ_OBSTRUCTION_STEP = 0;
constexpr int ZR_APOWIZ_EEC_STEP = 1;

// The eye step of a standard: 0 for SAE class A, 1 for SAE class B, 2 for
// any other.
int ZR_APOWIZ_eye_step_of_standard(int standard);

#define ZR_APOWIZ_GROUP_BEHAVIOUR \
 public:                          \
  void apply() override;          \
  bool isAvailable() override;    \
  int askNumMb3Actions() override; \
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

#define ZR_APOWIZ_DECLARE_GROUP(Group)            \
  class Group : public ZR_WIZ_step_group {        \
    ZR_PERSISTENT_CLASS(Group)                    \
    ZR_APOWIZ_GROUP_BEHAVIOUR                     \
  };                                              \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)              \
  ZR_DECLARE_GROUP_FACTORY(Group)

ZR_APOWIZ_DECLARE_GROUP(ZR_APOWIZ_wel_group)
ZR_APOWIZ_DECLARE_GROUP(ZR_APOWIZ_standard_group)
ZR_APOWIZ_DECLARE_GROUP(ZR_APOWIZ_obstruction_group)
ZR_APOWIZ_DECLARE_GROUP(ZR_APOWIZ_report_group)

// The eye group keeps the host's group actions; its one navigator child
// is the step expression of the current standard's eye choice, with an
// "Edit" action to that standard's eye step.
class ZR_APOWIZ_eye_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_eye_group)

 public:
  void apply() override;
  bool isAvailable() override;
  unsigned int askNumChildNodes() override;
  const char* askChildNodeIcon(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
  // The step expression standing for the current standard's eye choice
  // (none while the run has not made it): one object, or none.
  virtual void askChildObjects(int* count, tag_t** objects);
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_APOWIZ_eye_group)
ZR_DECLARE_GROUP_FACTORY(ZR_APOWIZ_eye_group)

#undef ZR_APOWIZ_DECLARE_GROUP

#define ZR_APOWIZ_STEP_DIALOG \
 public:                      \
  int uiMain() override;

class ZR_APOWIZ_welcome_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_welcome_step)
  ZR_APOWIZ_STEP_DIALOG
};

// The standard (ZR_APOWIZ_standard_t).
#define ZR_APOWIZ_STANDARD_STEP_FIELDS(F, G)           \
  F(INT_R, Standard, 0x1, 0, askStandard, setStandard)

class ZR_APOWIZ_standard_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_standard_step)
  ZR_FIELDS(ZR_APOWIZ_STANDARD_STEP_FIELDS)
  ZR_APOWIZ_STEP_DIALOG
};

// One eye step per standard: the eye method (ZR_APOWIZ_eye_method_t), the
// picked pivot point and its point object (or none).
#define ZR_APOWIZ_EYE_STEP_FIELDS(F, G)                         \
  F(REALS, EyePoint, 0x3, 3, askEyePoint, setEyePoint)          \
  F(INT_R, EyeMethod, 0x2, 0, askEyeMethod, setEyeMethod)       \
  F(TAG_R, EyePointTag, 0x4, 0, askEyePointTag, setEyePointTag)

class ZR_APOWIZ_eye_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_eye_step)
  ZR_FIELDS(ZR_APOWIZ_EYE_STEP_FIELDS)
  ZR_APOWIZ_STEP_DIALOG

 public:
  // False, with the host's failure message 10, when the eye comes from a
  // pivot point and none is picked.
  virtual bool CheckInput();
};

// The eyellipse the eye comes from (the shared eye step's values).
class ZR_APOWIZ_eyellipse_step : public ZR_WIZ_eye_step {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_eyellipse_step)

 public:
  // Lists only the eyellipses the chosen standard and eye method can use.
  bool checkEyellipse(bool allowLinked, char* instance) override;
};

// The analysis method and its geometry: the target angle (degrees), the
// limit point with its object, the A-pillar and limitation geometry with
// their collectors (or none).
// A geometry's ask gives the count, and with `tags` a copy (host memory,
// SM_free; null for none).
#define ZR_APOWIZ_OBSTRUCTION_STEP_FIELDS(F, G)                                                     \
  F(REAL_R, ObstructionAngle, 0x9, 0, askObstructionAngle, setObstructionAngle)                     \
  F(REALS, LimitPoint, 0xa, 3, askLimitPoint, setLimitPoint)                                        \
  F(TAG_LIST_C, APillarGeom, 0x5, 0, askAPillarGeom, setAPillarGeom)                                \
  F(TAG_LIST_C, LimitationGeom, 0x6, 0, askLimitationGeom, setLimitationGeom)                       \
  F(INT_R, ObstructionMethod, 0x7, 0, askObstructionMethod, setObstructionMethod)                   \
  F(INT_R, LimitMethod, 0x8, 0, askLimitMethod, setLimitMethod)                                     \
  F(TAG_R, LimitPointTag, 0xb, 0, askLimitPointTag, setLimitPointTag)                               \
  F(TAG_R, APillarGeomCollector, 0xc, 0, askAPillarGeomCollector, setAPillarGeomCollector)          \
  F(TAG_R, LimitationGeomCollector, 0xd, 0, askLimitationGeomCollector, setLimitationGeomCollector)

class ZR_APOWIZ_obstruction_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_obstruction_step)
  ZR_FIELDS(ZR_APOWIZ_OBSTRUCTION_STEP_FIELDS)
  ZR_APOWIZ_STEP_DIALOG

 public:
  // Whether the analysis method has its input (A-pillar geometry, or by
  // limit method the limit point or the limitation geometry); a miss shows
  // the host's failure message 4, 11 or 5. Stored as the check result.
  virtual bool CheckInput();
};

// The additional geometry of EEC/ECE and GB (shade bands, dot matrix) with
// its collector (or none).
#define ZR_APOWIZ_OBSTR_EEC_STEP_FIELDS(F, G)                                                       \
  F(TAG_LIST_C, AdditionalGeom, 0xe, 0, askAdditionalGeom, setAdditionalGeom)                       \
  F(TAG_R, AdditionalGeomCollector, 0xf, 0, askAdditionalGeomCollector, setAdditionalGeomCollector)

class ZR_APOWIZ_obstr_eec_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_obstr_eec_step)
  ZR_FIELDS(ZR_APOWIZ_OBSTR_EEC_STEP_FIELDS)
  ZR_APOWIZ_STEP_DIALOG
};

// The eye and head turn angles (degrees, signed by the side) and the
// A-pillar side (0 left, 1 right).
#define ZR_APOWIZ_REPORT_STEP_FIELDS(F, G)                       \
  F(REAL_R, EyeAngle, 0x11, 0, askEyeAngle, setEyeAngle)         \
  F(REAL_R, HeadAngle, 0x12, 0, askHeadAngle, setHeadAngle)      \
  F(INT_R, APillarSide, 0x10, 0, askAPillarSide, setAPillarSide)

class ZR_APOWIZ_report_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_APOWIZ_report_step)
  ZR_FIELDS(ZR_APOWIZ_REPORT_STEP_FIELDS)
  ZR_APOWIZ_STEP_DIALOG
};

#undef ZR_APOWIZ_STEP_DIALOG
#undef ZR_APOWIZ_GROUP_BEHAVIOUR

#define ZR_APOWIZ_STEP_GLOBALS(Step) \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)  \
  ZR_DECLARE_STEP_FACTORY(Step)
ZR_APOWIZ_STEP_GLOBALS(ZR_APOWIZ_welcome_step)
ZR_APOWIZ_STEP_GLOBALS(ZR_APOWIZ_standard_step)
ZR_APOWIZ_STEP_GLOBALS(ZR_APOWIZ_eye_step)
ZR_APOWIZ_STEP_GLOBALS(ZR_APOWIZ_eyellipse_step)
ZR_APOWIZ_STEP_GLOBALS(ZR_APOWIZ_obstruction_step)
ZR_APOWIZ_STEP_GLOBALS(ZR_APOWIZ_obstr_eec_step)
ZR_APOWIZ_STEP_GLOBALS(ZR_APOWIZ_report_step)
#undef ZR_APOWIZ_STEP_GLOBALS

}  // namespace Corvane
