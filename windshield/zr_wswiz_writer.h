// The windshield vision zone instance (%kz_zr_windshield_vision_zones) as
// rows over the values the output group gathers from the wizard (references
// and lists already as their literal texts), with the flags that decide
// which are written; the requirement values the rows take from the customer
// defaults; and the wizard's groups and steps by their place in the tree.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "windshield/zr_wswiz_classes.h"
#include "windshield/zr_wswiz_defaults.h"

constexpr const char* ZR_WSWIZ_RULE_CLASS = "%kz_zr_windshield_vision_zones";
// The base of a new instance's automatic name.
constexpr const char* ZR_WSWIZ_RULE_PREFIX = "windshield_vision_zones";

// The expressions of the calculated V points could not be made: the codes
// of the hip point's X, Y, Z and of the back angle.
constexpr int ZR_WSWIZ_HIP_X_ERROR = 3772106;
constexpr int ZR_WSWIZ_HIP_Y_ERROR = 3772107;
constexpr int ZR_WSWIZ_HIP_Z_ERROR = 3772108;
constexpr int ZR_WSWIZ_BACK_ANGLE_ERROR = 3772123;

struct ZR_WSWIZ_rule_data {
  // Which rows are written.
  bool ece = false;        // standard 2 or 4: the V points method
  bool hipPoint = false;   // ... calculated from the hip point and back angle
  bool vPoints = false;    // ... two V points picked
  bool eyellipse = false;  // the eyellipse (standards 0, 1, 3; ECE or GB by an EEC points feature)
  bool classB = false;     // standard 1
  bool fmvss = false;      // standard 3
  bool requirementNames = false;  // source 0, 1, 2, 3 or 5
  bool productIds = false;        // source 5

  int version = 1;
  int inputMethod = 0;
  bool leftSide = true;
  std::string hipX, hipY, hipZ, backAngle;  // formulas
  std::string v1, v2;                       // references
  std::string eyellipseName;
  int vehicleType = 0;
  int carWidth = 0;
  int units = 0;
  int standard = 0;
  int windshieldType = 0;
  std::string windshield = "{}", windshieldCollector = "{}";
  std::string darkBand = "{}", darkBandCollector = "{}";
  double offset = 0.0;
  int offsetBoundaryColor = 0;
  bool wipedArea = false;
  int wipedAreaColor = 0;
  int wiperSystemType = 0;
  double precision = 0.0;
  double leftArm = 0.0, rightArm = 0.0, leftBlade = 0.0, rightBlade = 0.0;
  double leftPark = 0.0, rightPark = 0.0, leftWipe = 0.0, rightWipe = 0.0;
  double leftBladeAngle = 0.0, rightBladeAngle = 0.0;
  std::string leftPivot = "0", rightPivot = "0";  // references, 0 for none
  bool areaA = false, areaB = false, areaC = false, curvesFlat = false;
  int colorA = 0, colorB = 0, colorC = 0, curvesFlatColor = 0;
  double requiredA = 0.0, requiredB = 0.0, requiredC = 0.0;
  int sourceType = 0;
  std::string projectName;
  std::string propertyNames = "{}", productIdList = "{}";  // lists of string literals
};

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_WSWIZ_rule_data>>& ZR_WSWIZ_rule_rows();

// Sets the requirement values of `d` (required percents, project name,
// property names, product-data ids and the flags of their rows) from the
// defaults for its source type, standard, windshield type and wiped-area
// switch.
void ZR_WSWIZ_requirement_values(const ZR_ws_default_value_s& defaults, ZR_WSWIZ_rule_data* d);

// The wizard's groups by index: 1 standard, 2 parameters, 3 windshield,
// 4 wiper system, 5 output and display; the parameter steps by their index
// in group 2.
Corvane::ZR_WSWIZ_sd_group* ZR_WSWIZ_standard_group(Corvane::ZR_WSWIZ_app* app);
Corvane::ZR_WSWIZ_ws_group* ZR_WSWIZ_windshield_group(Corvane::ZR_WSWIZ_app* app);
Corvane::ZR_WSWIZ_option_group* ZR_WSWIZ_wiper_group(Corvane::ZR_WSWIZ_app* app);
Corvane::ZR_WSWIZ_display_group* ZR_WSWIZ_output_group(Corvane::ZR_WSWIZ_app* app);
template <typename Step>
Step* ZR_WSWIZ_parameter_step(Corvane::ZR_WSWIZ_app* app, int index) {
  return static_cast<Step*>(app->getGroupAtIndex(2)->getStepAtIndex(index));
}
