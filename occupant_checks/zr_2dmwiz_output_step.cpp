// The "Analysis Options" step of the 2D manikin wizard and the output
// group's availability and navigator action.
#include "occupant_checks/zr_2dmwiz_app.h"

namespace Corvane {

int ZR_2DMWIZ_output_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_output_group::askMb3Actions() { return ZR_2DMWIZ_group_edit_action(this); }
bool ZR_2DMWIZ_output_group::isAvailable() { return true; }
int ZR_2DMWIZ_output_step::uiMain() { return -5; }

}  // namespace Corvane
