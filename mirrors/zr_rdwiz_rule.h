// The reflection data rule instance: its parameters as rows over the
// values the finish gathers (references and lists already as their literal
// texts), in the rule class's order and under the names it reads.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "mirrors/zr_rdwiz_classes.h"

struct ZR_RDWIZ_rule_data {
  int unit = 0;
  std::string eyePoint;
  std::string windshield;
  std::string windshieldCollector;
  bool thicknessDir = false;  // the eye on the side the direction points to
  double refractionIndex = 0.0;
  double thickness = 0.0;
  std::string inputData;
  std::string inputDataCollector;
  int resolution = 0;
  // The display values of the four outputs, in ZR_RDWIZ_output order.
  bool createReflectData = false;
  int reflectDataColor = 0;
  int reflectDataLayer = 0;
  bool createRefractData = false;
  int refractDataColor = 0;
  int refractDataLayer = 0;
  bool createReflectTrace = false;
  int reflectTraceColor = 0;
  int reflectTraceLayer = 0;
  bool createRefractTrace = false;
  int refractTraceColor = 0;
  int refractTraceLayer = 0;
  int accuracy = 0;
  // The eye point's name, by which an edit finds the point again once what
  // made it made it anew (under a new tag); "" for an unnamed point.
  std::string eyePointName;
};

const std::vector<tessun::ParamRow<ZR_RDWIZ_rule_data>>& ZR_RDWIZ_rule_rows();

// The display values into the rows' fields, and back.
void ZR_RDWIZ_rule_set_display(ZR_RDWIZ_rule_data* d, const Corvane::ZR_RDWIZ_display_s& display);
Corvane::ZR_RDWIZ_display_s ZR_RDWIZ_rule_display(const ZR_RDWIZ_rule_data& d);
