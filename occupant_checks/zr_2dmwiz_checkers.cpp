// The "Check" and "Report" groups of the 2D manikin wizard and their steps,
// which show the validation checkers' results.
#include "occupant_checks/zr_2dmwiz_app.h"

namespace Corvane {

void ZR_2DMWIZ_chk_group::apply() {}
int ZR_2DMWIZ_chk_group::askNumMb3Actions() { return 0; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_chk_group::askMb3Actions() { return nullptr; }
bool ZR_2DMWIZ_chk_group::isAvailable() { return false; }
void ZR_2DMWIZ_report_group::apply() {}
int ZR_2DMWIZ_report_group::askNumMb3Actions() { return 0; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_report_group::askMb3Actions() { return nullptr; }
bool ZR_2DMWIZ_report_group::isAvailable() { return false; }
int ZR_2DMWIZ_chk_triang_step::uiMain() { return -2; }
int ZR_2DMWIZ_rept_pos_step::uiMain() { return -2; }

}  // namespace Corvane
