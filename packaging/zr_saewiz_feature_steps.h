// The occupant packaging wizard's feature groups and steps that show their
// introduction only: each writes its occupant children once its own dialog
// is built, and until then the wizard passes through it.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Declares a wizard step group class that adds only the persistent-class machinery, its globals
// and its group factory, with no overrides, so each group made here keeps every behaviour of
// ZR_WIZ_step_group. The expansion ends in complete declarations, so a use needs no trailing
// semicolon.
#define ZR_SAEWIZ_DECLARE_PLAIN_GROUP(Group)  \
  class Group : public ZR_WIZ_step_group {    \
    ZR_PERSISTENT_CLASS(Group)                \
  };                                          \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)          \
  ZR_DECLARE_GROUP_FACTORY(Group)

// Declares a design step class in the same way, deriving from ZR_WIZ_design_step. It overrides
// nothing, so uiMain and every other step method come from the base class.
#define ZR_SAEWIZ_DECLARE_PLAIN_STEP(Step)    \
  class Step : public ZR_WIZ_design_step {    \
    ZR_PERSISTENT_CLASS(Step)                 \
  };                                          \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)           \
  ZR_DECLARE_STEP_FACTORY(Step)

// Each feature gets a group and a step, listed in pairs. Both macros are undefined at the end of
// the namespace, so files that include this header cannot use them.
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_steer_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_steer_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_dpchecker_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_dpchecker_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_eye_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_eye_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_rear_view_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_rear_view_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_side_view_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_side_view_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_head_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_head_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_hr_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_hr_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_seat_travel_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_seat_travel_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_seat_dim_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_seat_dim_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_seat_belt_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_seat_belt_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_vis_ang_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_vis_ang_step)
ZR_SAEWIZ_DECLARE_PLAIN_GROUP(ZR_SAEWIZ_vision_group)
ZR_SAEWIZ_DECLARE_PLAIN_STEP(ZR_SAEWIZ_vision_step)

#undef ZR_SAEWIZ_DECLARE_PLAIN_GROUP
#undef ZR_SAEWIZ_DECLARE_PLAIN_STEP

}  // namespace Corvane
