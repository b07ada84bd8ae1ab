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
class ZR_MCWIZ_lsd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_lsd_group)
  ZR_MCWIZ_GROUP_BEHAVIOUR

 public:
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  virtual void askLocation(int* location);
  virtual void setLocation(int location);
  virtual void askStandard(int* standard);
  virtual void setStandard(int standard);

  static OM::AttributeId LocationAttId;
  static OM::AttributeId StandardAttId;

 private:
  int Location;
  int Standard;
};

#undef ZR_MCWIZ_GROUP_BEHAVIOUR

// The method the eye point is found with (0 maximum, 1 minimum, 2 mean
// distance).
class ZR_MCWIZ_elp_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_elp_group)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  virtual void askEyePointDist(int* method);
  virtual void setEyePointDist(int method);
  static OM::AttributeId EyePointDistAttId;

 private:
  int EyePointDist;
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
// the bezel curves (a list or the collector standing for it).
class ZR_MCWIZ_mpd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_mpd_group)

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
  virtual void askMirrorSheet(tag_t* sheet);
  virtual void setMirrorSheet(tag_t sheet);
  virtual void askMirrorRotation(bool* rotation);
  virtual void setMirrorRotation(bool rotation);
  virtual void askSkipAreaCom(bool* skip);
  virtual void setSkipAreaCom(bool skip);
  virtual void askDriverMirror(tag_t* sheet);
  virtual void setDriverMirror(tag_t sheet);
  virtual void askUseBezel(bool* use);
  virtual void setUseBezel(bool use);
  // The count, and with `curves` a new array (host memory) when there are any.
  virtual void askBezelCurves(int* count, tag_t** curves);
  virtual void setBezelCurves(int count, tag_t* curves);
  virtual void askBezelSection(tag_t* collector);
  virtual void setBezelSection(tag_t collector);
  virtual void askPivotPoint(double point[3]);
  virtual void setPivotPoint(const double point[3]);
  virtual void askPivotPointID(tag_t* point);
  virtual void setPivotPointID(tag_t point);
  virtual void askPrimePoint(double point[3]);
  virtual void setPrimePoint(const double point[3]);
  virtual void askPrimePointID(tag_t* point);
  virtual void setPrimePointID(tag_t point);

  static OM::AttributeId PivotPointAttId;
  static OM::AttributeId PrimePointAttId;
  static OM::AttributeId BezelCurvesAttId;
  static OM::AttributeId MirrorAttId;
  static OM::AttributeId PivotPointIDAttId;
  static OM::AttributeId PrimePointIDAttId;
  static OM::AttributeId DriverMirrorAttId;
  static OM::AttributeId BezelSectionAttId;
  static OM::AttributeId MirrorRotationAttId;
  static OM::AttributeId SkipAreaComAttId;
  static OM::AttributeId UseBezelAttId;

 private:
  double PivotPoint[3];
  double PrimePoint[3];
  OM::VarArray BezelCurves;
  tag_t Mirror;
  tag_t PivotPointID;
  tag_t PrimePointID;
  tag_t DriverMirror;
  tag_t BezelSection;
  bool MirrorRotation;
  bool SkipAreaCom;
  bool UseBezel;
};

// The vehicle: ground wide, wheel protrusion and ground points with their
// point objects, and the backlite faces (a list or their collector).
class ZR_MCWIZ_vpd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_vpd_group)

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
  virtual void askBackliteSheet(int* count, tag_t** faces);
  virtual void setBackliteSheet(int count, tag_t* faces);
  virtual void askBackliteCollector(tag_t* collector);
  virtual void setBackliteCollector(tag_t collector);
  virtual void askGroundWideP(double point[3]);
  virtual void setGroundWideP(const double point[3]);
  virtual void askGroundWidePID(tag_t* point);
  virtual void setGroundWidePID(tag_t point);
  virtual void askWheelProtrusionP(double point[3]);
  virtual void setWheelProtrusionP(const double point[3]);
  virtual void askWheelProtrusionPID(tag_t* point);
  virtual void setWheelProtrusionPID(tag_t point);
  virtual void askGroundPoint(double point[3]);
  virtual void setGroundPoint(const double point[3]);
  virtual void askGroundPointID(tag_t* point);
  virtual void setGroundPointID(tag_t point);

  static OM::AttributeId GroundWidePAttId;
  static OM::AttributeId WheelProtrusionPAttId;
  static OM::AttributeId GroundPointAttId;
  static OM::AttributeId BackliteSheetAttId;
  static OM::AttributeId GroundWidePIDAttId;
  static OM::AttributeId WheelProtrusionPIDAttId;
  static OM::AttributeId GroundPointIDAttId;
  static OM::AttributeId BackliteCollectorAttId;

 private:
  double GroundWideP[3];
  double WheelProtrusionP[3];
  double GroundPoint[3];
  OM::VarArray BackliteSheet;
  tag_t GroundWidePID;
  tag_t WheelProtrusionPID;
  tag_t GroundPointID;
  tag_t BackliteCollector;
};

// The analysis options: mirror type and convex radius, the deviation from
// the standard's targets, the vehicle loading with its three points, and
// the faces that may restrict the sight lines (lists or collectors).
class ZR_MCWIZ_aod_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_aod_group)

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
  virtual void askMirTypeOption(int* type);
  virtual void setMirTypeOption(int type);
  virtual void askConvexRadius(double* radius);
  virtual void setConvexRadius(double radius);
  virtual void askDeviateStandard(bool* deviate);
  virtual void setDeviateStandard(bool deviate);
  // [0] target distance, [1] target width or angle.
  virtual void askDeviateValue(double values[2]);
  virtual void setDeviateValue(const double values[2]);
  virtual void askUseLoading(bool* use);
  virtual void setUseLoading(bool use);
  virtual void askDesignRefPoint(double point[3]);
  virtual void setDesignRefPoint(const double point[3]);
  virtual void askDesignRefPointID(tag_t* point);
  virtual void setDesignRefPointID(tag_t point);
  virtual void askFrontLoadPoint(double point[3]);
  virtual void setFrontLoadPoint(const double point[3]);
  virtual void askFrontLoadPointID(tag_t* point);
  virtual void setFrontLoadPointID(tag_t point);
  virtual void askRearLoadPoint(double point[3]);
  virtual void setRearLoadPoint(const double point[3]);
  virtual void askRearLoadPointID(tag_t* point);
  virtual void setRearLoadPointID(tag_t point);
  virtual void askUseEM(bool* use);
  virtual void setUseEM(bool use);
  virtual void askEMRestrictions(int* count, tag_t** faces);
  virtual void setEMRestrictions(int count, tag_t* faces);
  virtual void askEMCollector(tag_t* collector);
  virtual void setEMCollector(tag_t collector);
  virtual void askUseMT(bool* use);
  virtual void setUseMT(bool use);
  virtual void askMTRestrictions(int* count, tag_t** faces);
  virtual void setMTRestrictions(int count, tag_t* faces);
  virtual void askMTCollector(tag_t* collector);
  virtual void setMTCollector(tag_t collector);

  static OM::AttributeId ConvexRadiusAttId;
  static OM::AttributeId DeviateValueAttId;
  static OM::AttributeId DesignRefPointAttId;
  static OM::AttributeId FrontLoadPointAttId;
  static OM::AttributeId RearLoadPointAttId;
  static OM::AttributeId EMRestrictionsAttId;
  static OM::AttributeId MTRestrictionsAttId;
  static OM::AttributeId MirrTypeAttId;
  static OM::AttributeId DesignRefPointIDAttId;
  static OM::AttributeId FrontLoadPointIDAttId;
  static OM::AttributeId RearLoadPointIDAttId;
  static OM::AttributeId nEMRestricionsAttId;
  static OM::AttributeId EMCollectorAttId;
  static OM::AttributeId nMTRestrictionsAttId;
  static OM::AttributeId MTCollectorAttId;
  static OM::AttributeId DeviateStandardAttId;
  static OM::AttributeId UseLoadingAttId;
  static OM::AttributeId UseEMAttId;
  static OM::AttributeId UseMTAttId;

 private:
  double ConvexRadius;
  double DeviateValue[2];
  double DesignRefPoint[3];
  double FrontLoadPoint[3];
  double RearLoadPoint[3];
  OM::VarArray EMRestrictions;
  OM::VarArray MTRestrictions;
  int MirrType;
  tag_t DesignRefPointID;
  tag_t FrontLoadPointID;
  tag_t RearLoadPointID;
  int nEMRestricions;
  tag_t EMCollector;
  int nMTRestrictions;
  tag_t MTCollector;
  bool DeviateStandard;
  bool UseLoading;
  bool UseEM;
  bool UseMT;
};

// The output: the colours of the result geometry and the user's remarks.
class ZR_MCWIZ_opt_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_MCWIZ_opt_group)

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
  virtual void askObjectColor(int colors[ZR_MCWIZ_COLOR_COUNT]);
  virtual void setObjectColor(const int colors[ZR_MCWIZ_COLOR_COUNT]);
  // The count, and with `lines` (when there are any) a new array of new
  // copies in host memory; the caller frees the strings and the array.
  virtual void askUserRemarks(int* count, char*** lines);
  virtual void setUserRemarks(int count, char** lines);
  // Appends the lines; a count of 0 or less adds nothing.
  virtual void addUserRemarks(int count, char** lines);

  static OM::AttributeId UserRemarksAttId;
  static OM::AttributeId ObjectsColorAttId;
  static OM::AttributeId nRemarksAttId;

 private:
  OM::VarArray UserRemarks;
  int ObjectsColor[ZR_MCWIZ_COLOR_COUNT];
  int nRemarks;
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
