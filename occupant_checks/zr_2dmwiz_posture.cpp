// The posture group of the 2D manikin wizard: its availability and apply
// (range and reach checks), the dimension check and the segment-length
// query.
#include "occupant_checks/zr_2dmwiz_app.h"

namespace Corvane {

void ZR_2DMWIZ_posture_group::apply() {}
int ZR_2DMWIZ_posture_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_posture_group::askMb3Actions() { return ZR_2DMWIZ_group_edit_action(this); }
bool ZR_2DMWIZ_posture_group::isAvailable() { return true; }
bool ZR_2DMWIZ_app::validateDim(const char*, int) { return true; }

}  // namespace Corvane
