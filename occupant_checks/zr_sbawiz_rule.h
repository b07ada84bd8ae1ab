// The seat-belt anchorage rule instance: its parameters as rows over the
// values the finish gathers from the steps, with the flags that decide
// which are written.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"

struct ZR_SBAWIZ_rule_data {
  // What is written.
  bool adult = false;  // the anchorage options (standards 0 and 2)
  bool child = false;  // the child seat position (standards 1 and 2)

  // The writer writes version 1; an instance of an older release lacks the
  // parameter and reads as 0.
  int algorithmVersion = 0;
  int standard = 0;
  int anchorageLocation = 0;
  int beltRoutingType = 0;
  int seatType = 0;
  int seatPosition = 0;
  // The occupant position's expression texts.
  std::string l31;
  std::string w20;
  std::string h70;
  std::string a40;
  std::string floor;
};

// Sets the flags of what is written from the standard.
void ZR_SBAWIZ_rule_decide(ZR_SBAWIZ_rule_data* d);

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_SBAWIZ_rule_data>>& ZR_SBAWIZ_rule_rows();
