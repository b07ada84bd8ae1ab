// The three posture steps of the 2D manikin wizard: SgRP and back angle,
// heel point and pedal angle, steering wheel.
#include "occupant_checks/zr_2dmwiz_app.h"

namespace Corvane {

int ZR_2DMWIZ_pos_defpos_step::uiMain() { return -5; }
int ZR_2DMWIZ_pos_ahp_step::uiMain() { return -5; }
void ZR_2DMWIZ_pos_ahp_step::apply() {}
int ZR_2DMWIZ_pos_sw_step::uiMain() { return -5; }

}  // namespace Corvane
