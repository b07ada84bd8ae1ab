// The occupant packaging wizard's "Setting" step dialog, its check and the
// group's write of the occupant settings.
#include "packaging/zr_saewiz_occ.h"

namespace Corvane {

int ZR_SAEWIZ_occ_step::uiMain() { return WIZARD_step::uiMain(); }
bool ZR_SAEWIZ_occ_step::CheckInput() { return true; }
void ZR_SAEWIZ_occ_group::apply() { ZR_WIZ_step_group::apply(); }
bool ZR_SAEWIZ_occ_group::isAvailable() { return true; }

}  // namespace Corvane
