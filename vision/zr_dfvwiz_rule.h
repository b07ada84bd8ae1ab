// The direct field of view instance's parameters as rows over the values
// the writer gathers from the wizard (points, references and lists already
// as their literal texts), with the flags that decide which are written.
// The requirement parameters follow them, as the requirement source gives.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"

struct ZR_DFVWIZ_rule_data {
  // What is written.
  bool eyePoints = false;  // by two eye points, else by the eyellipse
  bool eyellipseBased = true;
  bool angleLimit = false;  // limited by angles, else by geometry
  bool customEye = false;   // ... with the eye's own angles
  bool customHead = false;  // ... with the head's own angles
  bool edges = false;       // the geometry: opening lines
  bool windshield = false;  // ... or the windshield
  bool geometryLimit = false;

  int eyeType = 0;
  int limitType = 0;
  std::string leftEye, leftEyeId, rightEye, rightEyeId;
  std::string eyellipse;
  int percentile = 0;
  int eyeOption = 0;
  std::string eyeAngles[4];  // left, right, up, down
  int headOption = 0;
  std::string headAngles[2];  // left, right
  bool edge = false;
  std::string aperture;
  std::string apertureCollector;
  bool noExtension = false;
  double extensionLength = 0.0;
  bool visionBody = false;
  bool createChecker = false;
  int bodyLayer = 0;
  int bodyColour = 0;
  bool visionBoundary = false;
  int boundaryLayer = 0;
  int boundaryColour = 0;
};

// The instance's parameters before the requirement's, in the rule class's
// order.
const std::vector<tessun::ParamRow<ZR_DFVWIZ_rule_data>>& ZR_DFVWIZ_rule_rows();
