// The mirror certification rule instance: where an inside mirror's
// requirement comes from, the rule class the wizard writes and reads, and
// the instance's parameters as rows over the values the writer gathers.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"

// The host rule class of the wizard's instance.
constexpr const char* ZR_MCWIZ_RULE_CLASS = "%kz_zr_mirror_certification";

// The requirement source of an inside mirror's standard code: the source
// type from the customer default, and for the codes 0 to 5 the project
// name, the two property names (both from one key) and the two ids (both
// from one key). The texts and arrays are host memory the caller frees
// (SM_free); for another code they are null.
void ZR_MCWIZ_ask_requirement_source(int code, int* sourceType, char** project, char*** properties, char*** ids);

// A remark line as the output step keeps it: a line ending in a semicolon
// loses that one semicolon, then a line starting with a double quote loses
// its first and its last character. An empty result is no remark.
std::string ZR_MCWIZ_clean_remark(const char* line);

// The values of one certification instance as the writer gathers them from
// the steps (references and lists already as their literal texts), and the
// flags that decide which parameters are written.
struct ZR_MCWIZ_rule_data {
  // What is written.
  bool eyeBased = false;  // by the eyellipse, else by the hip point
  bool hipBased = false;
  bool outside = false;  // a side mirror, else the inside mirror
  bool inside = false;
  bool comparesDriver = false;   // the passenger mirror compared with the driver's
  bool wheelPoint = false;       // the wheel protrusion point
  bool loading = false;          // the vehicle loading points
  bool requiredProject = false;  // the inside mirror's requirement by project and property names
  bool requiredIds = false;      // ... or by ids

  int location = 0;
  int standard = 0;
  int unit = 0;
  std::string eyellipse;
  int eyePercentile = 0;
  int eyePointDistance = 0;
  double hipPoint[3] = {0.0, 0.0, 0.0};
  std::string hipPointId;
  int backAngle = 0;
  int seatTrackTravel = 0;
  bool eyeHeadRotate = false;
  std::string mirrorSheet;
  double pivotPoint[3] = {0.0, 0.0, 0.0};
  std::string pivotPointId;
  double primePoint[3] = {0.0, 0.0, 0.0};
  std::string primePointId;
  bool skipAreaComparison = false;
  std::string driverSheet;
  int bezelCurveCount = 0;
  std::string bezelCurves;
  std::string bezelSection;
  double groundWidePoint[3] = {0.0, 0.0, 0.0};
  std::string groundWidePointId;
  double wheelProtrusionPoint[3] = {0.0, 0.0, 0.0};
  std::string wheelProtrusionPointId;
  double groundPoint[3] = {0.0, 0.0, 0.0};
  std::string groundPointId;
  std::string backliteSheet;
  std::string backliteCollector;
  int mirrorType = 0;
  double convexRadius = 0.0;
  bool deviate = false;
  double targetDistance = 0.0;
  double targetWidth = 0.0;
  double designReferencePoint[3] = {0.0, 0.0, 0.0};
  std::string designReferencePointId;
  double frontLoadPoint[3] = {0.0, 0.0, 0.0};
  std::string frontLoadPointId;
  double rearLoadPoint[3] = {0.0, 0.0, 0.0};
  std::string rearLoadPointId;
  int eyeMirrorCount = 0;
  std::string eyeMirrorSheets;
  std::string eyeMirrorCollector;
  int mirrorTargetCount = 0;
  std::string mirrorTargetSheets;
  std::string mirrorTargetCollector;
  std::string geometryColor;
  int remarkCount = 0;
  std::string remarks;
  double legalRadiusMin = 0.0;
  double legalRadiusMax = 0.0;
  double standardDistance = 0.0;
  double standardWidth = 0.0;
  bool mirrorRotate = false;
  int requiredSourceType = 0;
  std::string requiredProjectName;
  std::string requiredPropertyNames;
  std::string requiredIdList;
};

// Sets the flags of what is written from the location and the standard
// code (the loading and requirement flags come from their own values).
void ZR_MCWIZ_rule_decide(ZR_MCWIZ_rule_data* d);

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_MCWIZ_rule_data>>& ZR_MCWIZ_rule_rows();
