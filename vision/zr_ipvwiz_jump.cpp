// The instrument panel visibility wizard's navigator "Edit" actions: the
// action record a group (or a child node of one) offers, and the jump to
// the step it names.
#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "vision/zr_ipvwiz_app.h"

WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_edit_action(tag_t node, int group, int step) {
  auto* jump = static_cast<ZR_IPVWIZ_jump_s*>(SM_alloc_persistent(sizeof(ZR_IPVWIZ_jump_s)));
  *jump = {node, group, step};
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_IPVWIZ_navigator_edit_cb;
  actions[0].client = jump;
  actions[0].byteFlag2 = 1;
  return actions;
}

void ZR_IPVWIZ_navigator_edit_cb(void* client) { ZR_IPVWIZ_jump_to_step(static_cast<const ZR_IPVWIZ_jump_s*>(client)); }

void ZR_IPVWIZ_jump_to_step(const ZR_IPVWIZ_jump_s* jump) {
  // Whatever the selecting steps had selected does not follow the user to
  // another step.
  SEL_free_list(SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection()));
  tessun::jumpToStep(ZR_IPVWIZ_ask_running_app(), jump->group, jump->step);
}
