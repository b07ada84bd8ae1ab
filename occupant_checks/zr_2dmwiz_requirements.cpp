// Requirement settings of the 2D manikin's checkers: data given in the
// library (source type 0) with no names and zero criteria, and no checker
// update yet.
#include "occupant_checks/zr_2dmwiz_requirements.h"

#include <cstring>

namespace {
void clear(ZR_2dm_requirement_settings_s* settings, int count) {
  std::memset(settings, 0, sizeof *settings);
  settings->count = count;
}
}  // namespace

void ZR_2DMWIZ_read_posture_requirement_settings(int, ZR_2dm_requirement_settings_s* settings) { clear(settings, 4); }
void ZR_2DMWIZ_read_joint_requirement_settings(ZR_2dm_requirement_settings_s* settings) { clear(settings, 7); }
void ZR_2DMWIZ_update_joint_angle_checkers(const char*) {}
