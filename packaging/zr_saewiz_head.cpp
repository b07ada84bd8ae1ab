// The occupant packaging wizard's "Head Position" group and step. Until the step
// has a dialog of its own the wizard shows its introduction and passes on.
#include "packaging/zr_saewiz_head.h"

#include "packaging/zr_saewiz_classes.h"

namespace Corvane {

ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_head_group, 0x4a)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_head_step, 0x54)

}  // namespace Corvane
