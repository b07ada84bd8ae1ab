// The mirror certification wizard's hip point driver position: the group
// used with a standard that is not eye-based. Its one step decides its own
// status on leaving; the group remembers every visit with its expression.
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

void ZR_MCWIZ_sgrp_group::apply() {
  ZR_MCWIZ_create_step_exp(static_cast<ZR_MCWIZ_app*>(askApp()), ZR_MCWIZ_EXP_HIPPOINT);
}

bool ZR_MCWIZ_sgrp_group::isAvailable() {
  auto* app = static_cast<ZR_MCWIZ_app*>(askApp());
  if (ZR_MCWIZ_is_eye_based(app->askLocation(), app->askStandard())) return false;
  return app->askStep(ZR_MCWIZ_LOCSTAN_GROUP, 0)->askResult();
}

int ZR_MCWIZ_sgrp_group::askNumMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_MCWIZ_sgrp_group::askMb3Actions() { return ZR_MCWIZ_edit_action(askGroupNumber(), 0); }

}  // namespace Corvane
