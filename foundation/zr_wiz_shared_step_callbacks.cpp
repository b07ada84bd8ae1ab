// Small callbacks that the wizards' step dialogs register as they are.
#include "foundation/zr_wiz_shared_step_callbacks.h"

#include "foundation/zr_wiz_app.h"

void ZR_WIZ_welcome_post_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::WIZARD_step*>(client);
  static_cast<Corvane::ZR_WIZ_app*>(step->askGroup()->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose next to begin");
}

bool ZR_WIZ_return_true() { return true; }
