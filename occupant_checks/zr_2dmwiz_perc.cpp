// The "Type & Percentile" group and step of the 2D manikin wizard.
#include "occupant_checks/zr_2dmwiz_app.h"

namespace Corvane {

void ZR_2DMWIZ_perc_group::apply() {}
int ZR_2DMWIZ_perc_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_perc_group::askMb3Actions() { return ZR_2DMWIZ_group_edit_action(this); }
bool ZR_2DMWIZ_perc_group::isAvailable() { return true; }
int ZR_2DMWIZ_perc_step::uiMain() { return -5; }

}  // namespace Corvane
