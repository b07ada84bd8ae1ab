// The instrument panel visibility instance's parameters as rows over the
// values the finish gathers from the groups and steps (selections already
// as their literal texts), with the flags that decide which are written.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"

struct ZR_IPVWIZ_rule_data {
  // What is written.
  bool panelFaces = false;     // the panel by faces (with a collector), else by a plane
  bool wheelCurves = false;    // the steering wheel by curves, else by bodies
  bool seeThruCurves = false;  // ... with its see-through holes
  bool switchCurves = false;   // switches: planar curves, or none (wheel analysis)
  bool switchCurvesCollector = false;
  bool switchFaces = false;       // switches: faces, or none (wheel analysis)
  bool switchFaceCurves = false;  // ... with the curves on them
  bool switchBodies = false;      // switches: bodies, or none (wheel analysis)

  int algorithmVersion = 1;
  std::string eyellipse;
  int percentile = 0;
  int panelType = 0;
  std::string panel;
  std::string panelCollector;
  int wheelModelType = 0;
  std::string wheelCurveLists[4];  // outer rim, inner rim, rim section, hub
  std::string wheelCurveCollectors[4];
  double wheelCentre[3] = {0.0, 0.0, 0.0};
  std::string wheelCentreId;
  int defineSeeThru = 0;
  std::string seeThru;
  std::string seeThruCollector;
  std::string rimBodies;
  std::string hubBodies;
  int analysisType = 0;
  int switchModelType = 0;
  std::string switchCurveList;
  std::string switchCollector;
  std::string switchFaceList;
  std::string switchFaceCurveList;
  std::string switchBodyList;
  int display[4][3] = {};  // per output: saved, layer, colour
};

// Sets the flags of what is written from the panel, wheel and switch
// options and the analysis type.
void ZR_IPVWIZ_rule_decide(ZR_IPVWIZ_rule_data* d);

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_IPVWIZ_rule_data>>& ZR_IPVWIZ_rule_rows();
