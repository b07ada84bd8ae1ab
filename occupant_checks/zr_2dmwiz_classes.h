// The 2D manikin wizard's persistent groups and steps: their registration
// under the ZR_2DMWIZ schema and their factories. None stores values of its
// own: the choices live in the application. What each step shows and
// checks lives with its dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// A group of the wizard: applies its step, tells when it is available, and
// offers its navigator actions.
#define ZR_2DMWIZ_DECLARE_GROUP(Group)                 \
  class Group : public ZR_WIZ_step_group {             \
    ZR_PERSISTENT_CLASS(Group)                         \
                                                       \
   public:                                             \
    void apply() override;                             \
    int askNumMb3Actions() override;                   \
    WIZ_wiznav_3mb_action_s* askMb3Actions() override; \
    bool isAvailable() override;                       \
  };                                                   \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)                   \
  ZR_DECLARE_GROUP_FACTORY(Group)

ZR_2DMWIZ_DECLARE_GROUP(ZR_2DMWIZ_wel_group)
ZR_2DMWIZ_DECLARE_GROUP(ZR_2DMWIZ_perc_group)
ZR_2DMWIZ_DECLARE_GROUP(ZR_2DMWIZ_posture_group)
ZR_2DMWIZ_DECLARE_GROUP(ZR_2DMWIZ_output_group)
ZR_2DMWIZ_DECLARE_GROUP(ZR_2DMWIZ_chk_group)
ZR_2DMWIZ_DECLARE_GROUP(ZR_2DMWIZ_report_group)

#undef ZR_2DMWIZ_DECLARE_GROUP

// A step of the wizard: its dialog.
#define ZR_2DMWIZ_DECLARE_STEP(Step)      \
  class Step : public ZR_WIZ_design_step { \
    ZR_PERSISTENT_CLASS(Step)             \
                                          \
   public:                                \
    int uiMain() override;                \
  };                                      \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)       \
  ZR_DECLARE_STEP_FACTORY(Step)

ZR_2DMWIZ_DECLARE_STEP(ZR_2DMWIZ_welcome_step)
ZR_2DMWIZ_DECLARE_STEP(ZR_2DMWIZ_perc_step)
ZR_2DMWIZ_DECLARE_STEP(ZR_2DMWIZ_pos_defpos_step)
ZR_2DMWIZ_DECLARE_STEP(ZR_2DMWIZ_pos_sw_step)
ZR_2DMWIZ_DECLARE_STEP(ZR_2DMWIZ_output_step)
ZR_2DMWIZ_DECLARE_STEP(ZR_2DMWIZ_chk_triang_step)
ZR_2DMWIZ_DECLARE_STEP(ZR_2DMWIZ_rept_pos_step)

#undef ZR_2DMWIZ_DECLARE_STEP

// The AHP step also applies: for a passenger it is the posture group's last.
class ZR_2DMWIZ_pos_ahp_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_2DMWIZ_pos_ahp_step)

 public:
  int uiMain() override;
  void apply() override;
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_2DMWIZ_pos_ahp_step)
ZR_DECLARE_STEP_FACTORY(ZR_2DMWIZ_pos_ahp_step)

}  // namespace Corvane
