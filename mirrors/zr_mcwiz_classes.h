// The mirror certification wizard's persistent groups and steps: their
// stored values with plain accessors and their factories. The classes
// register under the ZR_MCWIZ schema. What a group does when applied and
// when it is available lives with its steps; what each step shows lives
// with the step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_eye_step_definitions.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Group positions of the tree (the index is how the wizard finds a group).
enum ZR_MCWIZ_group_index {
  ZR_MCWIZ_WELCOME_GROUP = 0,
  ZR_MCWIZ_LOCSTAN_GROUP = 1,
  ZR_MCWIZ_ELLIPSE_GROUP = 2,
  ZR_MCWIZ_SGRP_GROUP = 3,
  ZR_MCWIZ_MIRROR_GROUP = 4,
  ZR_MCWIZ_VEHICLE_GROUP = 5,
  ZR_MCWIZ_OPTIONS_GROUP = 6,
  ZR_MCWIZ_OUTPUT_GROUP = 7,
  ZR_MCWIZ_GROUP_COUNT = 8,
};

// Steps of the groups, by index within their group.
enum ZR_MCWIZ_step_index {
  ZR_MCWIZ_EYELLIPSE_STEP = 0,
  ZR_MCWIZ_EYEDIST_STEP = 1,
  ZR_MCWIZ_MIRROR_SHEET_STEP = 0,
  ZR_MCWIZ_PIVOT_STEP = 1,
  ZR_MCWIZ_PRIME_STEP = 2,
  ZR_MCWIZ_DRIVERM_STEP = 3,
  ZR_MCWIZ_BEZEL_STEP = 4,
  ZR_MCWIZ_GROUNDWIDE_STEP = 0,
  ZR_MCWIZ_WHEELP_STEP = 1,
  ZR_MCWIZ_GROUNDP_STEP = 2,
  ZR_MCWIZ_BACKLITE_STEP = 3,
  ZR_MCWIZ_CONDEV_STEP = 0,
  ZR_MCWIZ_LOADING_STEP = 1,
  ZR_MCWIZ_DESIGNREF_STEP = 2,
  ZR_MCWIZ_FRONTLOAD_STEP = 3,
  ZR_MCWIZ_REARLOAD_STEP = 4,
  ZR_MCWIZ_EMRESTRICT_STEP = 5,
  ZR_MCWIZ_MTRESTRICT_STEP = 6,
  ZR_MCWIZ_OUTPUT_STEP = 0,
  ZR_MCWIZ_REPORT_STEP = 1,
};

// Where the mirror sits (the location-and-standard group's location).
enum ZR_MCWIZ_location_t { ZR_MCWIZ_INSIDE = 0, ZR_MCWIZ_DRIVER_SIDE = 1, ZR_MCWIZ_PASSENGER_SIDE = 2 };

// The seven colours of the result geometry.
constexpr int ZR_MCWIZ_COLOR_COUNT = 7;

#define ZR_MCWIZ_GROUP_BEHAVIOUR \
 public:                         \
  void apply() override;         \
  bool isAvailable() override;

class ZR_MCWIZ_wel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_wel_group)
  ZR_MCWIZ_GROUP_BEHAVIOUR
};

// The mirror location and the standard code chosen for it.
#define ZR_MCWIZ_LSD_GROUP_FIELDS(F, G)                   \
  F(INT, Location, 0x2, 0, askLocation, setLocation)      \
  F(INT, Standard, 0x3, 0, askStandard, setStandard)

class ZR_MCWIZ_lsd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_lsd_group)
  ZR_FIELDS(ZR_MCWIZ_LSD_GROUP_FIELDS)
  ZR_MCWIZ_GROUP_BEHAVIOUR

 public:
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

#undef ZR_MCWIZ_GROUP_BEHAVIOUR

// The method the eye point is found with (0 maximum, 1 minimum, 2 mean
// distance).
#define ZR_MCWIZ_ELP_GROUP_FIELDS(F, G) F(INT, EyePointDist, 0x4, 0, askEyePointDist, setEyePointDist)

class ZR_MCWIZ_elp_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_elp_group)
  ZR_FIELDS(ZR_MCWIZ_ELP_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

// The hip point (SgRP) with the point object it came from, the back angle,
// the seat track travel and whether the eye or head may rotate.
#define ZR_MCWIZ_SGRP_GROUP_FIELDS(F, G)                                   \
  F(REALS, HipPoint, 0x5, 3, askHipPoint, setHipPoint)                     \
  F(TAG, HipPointID, 0x6, 0, askHipPointID, setHipPointID)                 \
  F(INT, BackAngle, 0x7, 0, askBackAngle, setBackAngle)                    \
  F(INT, SeatTrackTravel, 0x8, 0, askSeatTrackTravel, setSeatTrackTravel) \
  F(BOOL, EyeHeadRotate, 0x9, 0, askEyeHeadRotate, setEyeHeadRotate)

class ZR_MCWIZ_sgrp_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_sgrp_group)
  ZR_FIELDS(ZR_MCWIZ_SGRP_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

// The mirror: its sheet, pivot and prime points with their point objects,
// the rotation and area-comparison switches, the driver side mirror and
// the bezel curves (a list or the collector standing for it). The bezel
// curves' ask gives the count, and with `tags` a new array (host memory)
// when there are any.
#define ZR_MCWIZ_MPD_GROUP_FIELDS(F, G)                                    \
  F(REALS, PivotPoint, 0xc, 3, askPivotPoint, setPivotPoint)               \
  F(REALS, PrimePoint, 0xe, 3, askPrimePoint, setPrimePoint)               \
  F(TAG_LIST, BezelCurves, 0x13, 0, askBezelCurves, setBezelCurves)        \
  F(TAG, Mirror, 0xa, 0, askMirrorSheet, setMirrorSheet)                   \
  F(TAG, PivotPointID, 0xd, 0, askPivotPointID, setPivotPointID)           \
  F(TAG, PrimePointID, 0xf, 0, askPrimePointID, setPrimePointID)           \
  F(TAG, DriverMirror, 0x11, 0, askDriverMirror, setDriverMirror)          \
  F(TAG, BezelSection, 0x14, 0, askBezelSection, setBezelSection)          \
  F(BOOL, MirrorRotation, 0xb, 0, askMirrorRotation, setMirrorRotation)    \
  F(BOOL, SkipAreaCom, 0x10, 0, askSkipAreaCom, setSkipAreaCom)            \
  F(BOOL, UseBezel, 0x12, 0, askUseBezel, setUseBezel)

class ZR_MCWIZ_mpd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_mpd_group)
  ZR_FIELDS(ZR_MCWIZ_MPD_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  // The navigator's children: the step expressions of the done steps of
  // the job's path, newest first; `objects` is a new array (host memory)
  // when the count is positive.
  virtual void askChildObjects(int* count, tag_t** objects);
  unsigned int askNumChildNodes() override;
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
};

// The vehicle: ground wide, wheel protrusion and ground points with their
// point objects, and the backlite faces (a list or their collector).
#define ZR_MCWIZ_VPD_GROUP_FIELDS(F, G)                                                \
  F(REALS, GroundWideP, 0x15, 3, askGroundWideP, setGroundWideP)                       \
  F(REALS, WheelProtrusionP, 0x16, 3, askWheelProtrusionP, setWheelProtrusionP)        \
  F(REALS, GroundPoint, 0x17, 3, askGroundPoint, setGroundPoint)                       \
  F(TAG_LIST, BackliteSheet, 0x1b, 0, askBackliteSheet, setBackliteSheet)              \
  F(TAG, GroundWidePID, 0x18, 0, askGroundWidePID, setGroundWidePID)                   \
  F(TAG, WheelProtrusionPID, 0x19, 0, askWheelProtrusionPID, setWheelProtrusionPID)    \
  F(TAG, GroundPointID, 0x1a, 0, askGroundPointID, setGroundPointID)                   \
  F(TAG, BackliteCollector, 0x1c, 0, askBackliteCollector, setBackliteCollector)

class ZR_MCWIZ_vpd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_vpd_group)
  ZR_FIELDS(ZR_MCWIZ_VPD_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  // The navigator's children: the step expressions of the done steps the
  // location and standard use; `objects` is a new array (host memory) when
  // the count is positive.
  virtual void askChildObjects(int* count, tag_t** objects);
  unsigned int askNumChildNodes() override;
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
};

// The analysis options: mirror type and convex radius, the deviation from
// the standard's targets, the vehicle loading with its three points, and
// the faces that may restrict the sight lines (lists or collectors). The
// deviation's values are [0] the target distance, [1] the target width or
// angle. The two face counts are stored but never read or written.
#define ZR_MCWIZ_AOD_GROUP_FIELDS(F, G)                                                  \
  F(REAL, ConvexRadius, 0x1e, 0, askConvexRadius, setConvexRadius)                       \
  F(REALS, DeviateValue, 0x20, 2, askDeviateValue, setDeviateValue)                      \
  F(REALS, DesignRefPoint, 0x22, 3, askDesignRefPoint, setDesignRefPoint)                \
  F(REALS, FrontLoadPoint, 0x23, 3, askFrontLoadPoint, setFrontLoadPoint)                \
  F(REALS, RearLoadPoint, 0x24, 3, askRearLoadPoint, setRearLoadPoint)                   \
  F(TAG_LIST, EMRestrictions, 0x2a, 0, askEMRestrictions, setEMRestrictions)             \
  F(TAG_LIST, MTRestrictions, 0x2e, 0, askMTRestrictions, setMTRestrictions)             \
  F(INT, MirrType, 0x1d, 0, askMirTypeOption, setMirTypeOption)                          \
  F(TAG, DesignRefPointID, 0x25, 0, askDesignRefPointID, setDesignRefPointID)            \
  F(TAG, FrontLoadPointID, 0x26, 0, askFrontLoadPointID, setFrontLoadPointID)            \
  F(TAG, RearLoadPointID, 0x27, 0, askRearLoadPointID, setRearLoadPointID)               \
  G(INT, nEMRestricions, 0x29, 0)                                                        \
  F(TAG, EMCollector, 0x2b, 0, askEMCollector, setEMCollector)                           \
  G(INT, nMTRestrictions, 0x2d, 0)                                                       \
  F(TAG, MTCollector, 0x2f, 0, askMTCollector, setMTCollector)                           \
  F(BOOL, DeviateStandard, 0x1f, 0, askDeviateStandard, setDeviateStandard)              \
  F(BOOL, UseLoading, 0x21, 0, askUseLoading, setUseLoading)                             \
  F(BOOL, UseEM, 0x28, 0, askUseEM, setUseEM)                                            \
  F(BOOL, UseMT, 0x2c, 0, askUseMT, setUseMT)

class ZR_MCWIZ_aod_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_aod_group)
  ZR_FIELDS(ZR_MCWIZ_AOD_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  // The navigator's children: the step expressions of the done convex,
  // loading and restriction steps, newest first; `objects` is a new array
  // (host memory) when the count is positive.
  virtual void askChildObjects(int* count, tag_t** objects);
  unsigned int askNumChildNodes() override;
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
};

// The output: the colours of the result geometry and the user's remarks.
// The remark count is stored but never read or written.
#define ZR_MCWIZ_OPT_GROUP_FIELDS(F, G)                                                  \
  G(STRING_LIST, UserRemarks, 0x32, 0)                                                   \
  F(INTS, ObjectsColor, 0x30, ZR_MCWIZ_COLOR_COUNT, askObjectColor, setObjectColor)      \
  G(INT, nRemarks, 0x31, 0)

class ZR_MCWIZ_opt_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_opt_group)
  ZR_FIELDS(ZR_MCWIZ_OPT_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  // The navigator's children: the report's and the output's step
  // expressions that exist, in this order; `objects` is a new array (host
  // memory) when the count is positive.
  virtual void askChildObjects(int* count, tag_t** objects);
  unsigned int askNumChildNodes() override;
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  // The count, and with `lines` (when there are any) a new array of new
  // copies in host memory; the caller frees the strings and the array.
  virtual void askUserRemarks(int* count, char*** lines);
  virtual void setUserRemarks(int count, char** lines);
  // Appends the lines; a count of 0 or less adds nothing.
  virtual void addUserRemarks(int count, char** lines);
};

#define ZR_MCWIZ_DECLARE_STEP(Step, Base) \
  class Step : public Base {              \
    ZR_PERSISTENT_CLASS(Step)             \
                                          \
   public:                                \
    int uiMain() override;                \
  };

ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_welcome_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_locstan_step, ZR_WIZ_design_step)

// The eyellipse step lists and accepts only eyellipses made of two ellipses
// for a passenger car.
class ZR_MCWIZ_eyellipse_step : public ZR_WIZ_eye_step {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_eyellipse_step)

 public:
  bool checkEyellipse(bool allowLinked, char* instance) override;
};

ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_eyedist_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_hippoint_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_mirror_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_pivot_step, ZR_WIZ_design_step)

// The prime point, judged against the mirror sheet when the page is left.
class ZR_MCWIZ_prime_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_prime_step)

 public:
  int uiMain() override;
  // Whether the page shows the driver side illustration: always for an
  // inside mirror, otherwise while the pivot point's lateral coordinate
  // stays below the driver's (the eyellipse's W20, or the hip point's Y),
  // within 1e-10.
  bool isDriverSide();
};

ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_driverm_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_bezel_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_groundwide_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_wheelp_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_groundp_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_backlite_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_condev_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_loading_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_designref_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_frontload_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_rearload_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_emrestrict_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_mtrestrict_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_output_step, ZR_WIZ_design_step)
ZR_MCWIZ_DECLARE_STEP(ZR_MCWIZ_report_step, ZR_WIZ_design_step)

#undef ZR_MCWIZ_DECLARE_STEP

#define ZR_MCWIZ_GROUP_GLOBALS(Group) \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)  \
  ZR_DECLARE_GROUP_FACTORY(Group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_wel_group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_lsd_group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_elp_group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_sgrp_group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_mpd_group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_vpd_group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_aod_group)
ZR_MCWIZ_GROUP_GLOBALS(ZR_MCWIZ_opt_group)
#undef ZR_MCWIZ_GROUP_GLOBALS

#define ZR_MCWIZ_STEP_GLOBALS(Step)  \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)  \
  ZR_DECLARE_STEP_FACTORY(Step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_welcome_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_locstan_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_eyellipse_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_eyedist_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_hippoint_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_mirror_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_pivot_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_prime_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_driverm_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_bezel_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_groundwide_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_wheelp_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_groundp_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_backlite_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_condev_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_loading_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_designref_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_frontload_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_rearload_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_emrestrict_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_mtrestrict_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_output_step)
ZR_MCWIZ_STEP_GLOBALS(ZR_MCWIZ_report_step)
#undef ZR_MCWIZ_STEP_GLOBALS

}  // namespace Corvane
