// The occupant packaging wizard's "Seat Belt Anchorage" group and step. Until the step
// has a dialog of its own the wizard shows its introduction and passes on.
#include "packaging/zr_saewiz_seat_belt.h"

#include "packaging/zr_saewiz_classes.h"

namespace Corvane {

ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_seat_belt_group, 0x4e)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_seat_belt_step, 0x59)

}  // namespace Corvane
