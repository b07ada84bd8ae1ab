// The mirror certification wizard's navigator "Edit" actions: the action
// record a group (or a child node of one) offers, and the jump to the step
// it names.
#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "mirrors/zr_mcwiz_app.h"

WIZ_wiznav_3mb_action_s* ZR_MCWIZ_edit_action(int group, int step) {
  auto* jump = static_cast<ZR_MCWIZ_jump_s*>(SM_alloc_persistent(sizeof(ZR_MCWIZ_jump_s)));
  *jump = {group, step};
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_MCWIZ_jump_to_step_cb;
  actions[0].client = jump;
  actions[0].byteFlag2 = 1;
  return actions;
}

void ZR_MCWIZ_jump_to_step_cb(void* nodeData) {
  const auto* jump = static_cast<const ZR_MCWIZ_jump_s*>(nodeData);
  // Whatever the selecting steps had selected does not follow the user to
  // another step.
  SEL_free_list(SEL_ask_selected_objects(ZR_MCWIZ_ask_selection()));
  // Without a run, or without a step to go to, there is nowhere to take
  // the user: the jump says so.
  Corvane::ZR_WIZ_app* running = jump ? ZR_MCWIZ_ask_running_app() : nullptr;
  tessun::jumpToStep(running, jump ? jump->group : 0, jump ? jump->step : 0);
}
