// The occupant packaging wizard's "H-Point Design" step dialog, its check
// and the group's write of the occupant instance.
#include "packaging/zr_saewiz_hpd.h"

namespace Corvane {

int ZR_SAEWIZ_hpd_step::uiMain() { return WIZARD_step::uiMain(); }
bool ZR_SAEWIZ_hpd_step::CheckInput(bool) { return true; }
void ZR_SAEWIZ_hpd_group::apply() { ZR_WIZ_step_group::apply(); }
bool ZR_SAEWIZ_hpd_group::isAvailable() { return true; }

}  // namespace Corvane
