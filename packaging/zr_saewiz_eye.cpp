// The occupant packaging wizard's "Eye Position" group and step. Until the step
// has a dialog of its own the wizard shows its introduction and passes on.
#include "packaging/zr_saewiz_eye.h"

#include "packaging/zr_saewiz_classes.h"

namespace Corvane {

ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_eye_group, 0x47)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_eye_step, 0x53)

}  // namespace Corvane
