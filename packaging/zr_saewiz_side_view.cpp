// The occupant packaging wizard's "Side View Dimension" group and step. Until the step
// has a dialog of its own the wizard shows its introduction and passes on.
#include "packaging/zr_saewiz_side_view.h"

#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"

namespace Corvane {

ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_side_view_group, 0x49)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_side_view_step, 0x5c)

int ZR_SAEWIZ_side_view_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_side_view_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

}  // namespace Corvane
