// The A-pillar obstruction rule instance: its parameters as rows over the
// values the writer gathers from the steps (references, points given by
// value and geometry lists already as their literal texts), with the flags
// that decide which are written.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"

struct ZR_APOWIZ_rule_data {
  // What is written.
  bool pivot = false;          // the eye by a pivot point, else by an eyellipse
  bool byEyellipse = false;
  bool measure = false;        // the obstruction measured on the A-pillar geometry
  bool criteria = false;       // ... else judged against a limit
  bool limitPoint = false;     // the limit by a point
  bool limitGeometry = false;  // ... or by geometry
  bool additional = false;     // additional geometry (measured, other than SAE)
  bool requiredData = false;   // the requirement's own values (source 0)
  bool requiredProject = false;  // ... by a project (sources 1 to 3)
  bool requiredNames = false;    // the property names (sources 0 to 3)
  bool requiredIds = false;      // ... or by ids (source 5)

  int standard = 0;
  int eyeMethod = 0;
  std::string pivotPoint;  // the point's reference, or the point itself
  std::string eyellipse;
  int eyellipsePercentile = 0;
  int analysisMethod = 0;
  std::string pillarGeometry;
  std::string pillarCollector;
  int limitMethod = 0;
  double targetAngle = 0.0;
  std::string limitPointInput;  // the point's reference, or the point itself
  std::string limitGeometryList;
  std::string limitCollector;
  std::string additionalGeometry;
  std::string additionalCollector;
  int pillarSide = 0;
  double headAngle = 0.0;
  double eyeAngle = 0.0;
  bool inTree = false;
  int requiredSourceType = 0;
  std::string requiredDataList;
  std::string requiredProjectName;
  std::string requiredPropertyNames;
  std::string requiredIdList;
};

// Sets the flags of what is written from the eye and analysis methods, the
// limit, the standard and the requirement's source type.
void ZR_APOWIZ_rule_decide(ZR_APOWIZ_rule_data* d);

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_APOWIZ_rule_data>>& ZR_APOWIZ_rule_rows();
