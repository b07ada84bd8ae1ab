// The 2D manikin instance's parameters as rows over the values the writer
// gathers from the wizard: its options, the two requirement blocks (the
// driving posture check and the joint angles), the posture texts made into
// expressions and the user-defined size, with the flags that decide which
// are written.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "occupant_checks/zr_2dmwiz_app.h"
#include "occupant_checks/zr_2dmwiz_requirements.h"

struct ZR_2DMWIZ_rule_data {
  // What is written.
  bool create = false;      // a new instance
  // The feature library's version: a create writes it, an update writes
  // back the one the instance holds (never a new one, and never drops it).
  bool udfVersionWritten = false;
  bool driver = false;      // the steering wheel's posture values
  bool percentage = false;  // a standard's percentile (any standard but the user's)
  bool user = false;        // the user-defined size
  bool posture = false;     // the posture check, with its requirement block
  bool report = false;      // the joint report, with its requirement block
  // What each requirement block's source gives: the criteria (data and
  // item ids), the item ids, the project and property names (files and
  // the server).
  bool postureCriteria = false, postureIds = false, postureProject = false;
  bool jointCriteria = false, jointIds = false, jointProject = false;

  int algorithmVersion = 1;
  int udfVersion = 1;
  int type = 0;  // the options as the steps hold them, from 0
  int standard = 0;
  int percentile = 0;
  int vehicleClass = 0;
  ZR_2dm_requirement_settings_s postureRequirement{};
  int postureCount = 4;  // criteria of the posture block
  ZR_2dm_requirement_settings_s jointRequirement{};
  int jointCount = 7;  // criteria of the joint block
  std::string dims[Corvane::ZR_2DM_DIM_COUNT];  // the posture texts, by ZR_2DMWIZ_dim_index
  std::string userFile;
  std::string userPercentage;
  double userPara[Corvane::ZR_2DMWIZ_PARA_COUNT] = {};
};

// Sets the flags of what is written from the options and the requirement
// blocks' sources.
void ZR_2DMWIZ_rule_decide(ZR_2DMWIZ_rule_data* d);

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_2DMWIZ_rule_data>>& ZR_2DMWIZ_rule_rows();
