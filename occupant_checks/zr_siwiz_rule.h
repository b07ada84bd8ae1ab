// The stone impingement instance's parameters as rows over the values the
// finish gathers from the groups: the tyre, the axle's centre, the body and
// blocking faces (each as its faces or its collector, brought into the
// work part as they are written), the blocking and display options, the
// contour angles and their colours.
#pragma once

#include <vector>

#include "foundation/zr_rule_schema.h"
#include "host/rules.h"

// The faces a group holds, with the collector kept only when they all lie
// in the work part.
struct ZR_SIWIZ_face_set {
  std::vector<tag_t> faces;
  tag_t collector = NULL_TAG;
};

struct ZR_SIWIZ_rule_data {
  int version = 1;
  double tire[5] = {};  // free diameter, static load radius, patch width, full thread width, pass ground height
  double axle[3] = {};
  tag_t axleObject = NULL_TAG;  // the centre's point, when one was picked
  ZR_SIWIZ_face_set body;
  ZR_SIWIZ_face_set blocking;
  // The table the faces are mapped to work-part objects through.
  DIEDES_extraction_table_p table = nullptr;
  bool blockedRegion = false;
  bool blockedContour = false;
  double contourAngle = 0.0;
  bool useMinLength = false;
  bool stonePath = false;
  bool outerCurves = false;
  double minLength = 0.0;
  bool applyColor = false;
  bool crosshatch = false;
  int angles[3] = {};  // start, end, increment
  std::vector<int> colors;
};

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_SIWIZ_rule_data>>& ZR_SIWIZ_rule_rows();
