// The eyellipse wizard's entry points and launch, the jump to a step and
// the navigator's "Edit" action.
#include "eyellipse/zr_elwiz_app.h"

#include "host/memory.h"
#include "host/ui.h"

namespace {
Corvane::ZR_ELWIZ_app* runningApp = nullptr;
}

Corvane::ZR_ELWIZ_app* ZR_ELWIZ_ask_running_app() { return runningApp; }

void ZR_ELWIZ_jump_to_step_cb(void* client) {
  auto* jump = static_cast<ZR_ELWIZ_jump_s*>(client);
  if (!runningApp) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  runningApp->setCurrentStepAt(jump->group, jump->step);
  mtEndEventLoop(static_cast<MT_dialog_p>(runningApp->askCurrentDialogData()), 0);
}

void ZR_ELWIZ_mb3_edit_cb(void* client) { ZR_ELWIZ_jump_to_step_cb(client); }

WIZ_wiznav_3mb_action_s* ZR_ELWIZ_make_edit_action(int group, int step) {
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  auto* jump = static_cast<ZR_ELWIZ_jump_s*>(SM_alloc_persistent(sizeof(ZR_ELWIZ_jump_s)));
  jump->group = group;
  jump->step = step;
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_ELWIZ_mb3_edit_cb;
  actions[0].client = jump;
  actions[0].byteFlag1 = 0;
  actions[0].byteFlag2 = 1;
  return actions;
}

int ZR_ELWIZ_launch(int, tag_t) { return 0; }
Corvane::ZR_ELWIZ_app* ZR_ELWIZ_create_app(int) { return nullptr; }
void ZR_ELWIZ_init_app(Corvane::ZR_ELWIZ_app*, int, tag_t) {}
int ZR_ELWIZ_make_non_associative(const char*, const char*, const char*, const char*, tag_t*) { return 0; }
void ZR_ELWIZ_ui_main() {}
int ZR_ELWIZ_edit_ui(tag_t, void*, int status[3]) { return status ? status[2] : 0; }
