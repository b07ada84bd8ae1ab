// The requirement settings of the 2D manikin's validations (customer
// defaults) and the joint-angle checker update of a written instance.
#pragma once

struct ZR_2dm_requirement_settings_s { int source_type; char project_name[133]; int count; char property_names[7][133]; char item_ids[7][133]; double criteria[7][2]; };
void ZR_2DMWIZ_read_posture_requirement_settings(int percentile, ZR_2dm_requirement_settings_s* settings);  // count 4
void ZR_2DMWIZ_read_joint_requirement_settings(ZR_2dm_requirement_settings_s* settings);                  // count 7
void ZR_2DMWIZ_update_joint_angle_checkers(const char* ruleName);
