// The hand reach instance's parameters as rows over the values the finish
// gathers from the steps, with the flag that decides which are written.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"

namespace Corvane {

struct ZR_HRWIZ_rule_data {
  // The occupant is given by an H-point design instance, else by its own
  // dimensions.
  bool referenced = false;
  bool own = true;

  int algorithmVersion = 1;
  bool restraint = false;  // the restraint system is the first
  int ratio = 0;
  // The steering wheel's dimensions as typed.
  std::string l11, h17, w9, a18;
  bool left = false;
  std::string hpd = "0";  // the H-point design instance's rule path
  // The occupant's dimensions as typed.
  std::string a40, a42, h30, l53, l8, w20, h70;
  std::string envelopeTypes;
  std::string envelopeColors;
  bool inTree = false;
};

// The typed dimensions in the order of the steps' fields.
extern std::string ZR_HRWIZ_rule_data::*const ZR_HRWIZ_wheel_fields[4];
extern std::string ZR_HRWIZ_rule_data::*const ZR_HRWIZ_occupant_fields[7];

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_HRWIZ_rule_data>>& ZR_HRWIZ_rule_rows();

}  // namespace Corvane
