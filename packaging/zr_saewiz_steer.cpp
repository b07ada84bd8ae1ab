// The occupant packaging wizard's "Steering Wheel" group and step. Until the step
// has a dialog of its own the wizard shows its introduction and passes on.
#include "packaging/zr_saewiz_steer.h"

#include "packaging/zr_saewiz_classes.h"

namespace Corvane {

ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_steer_group, 0x45)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_steer_step, 0x55)

}  // namespace Corvane
