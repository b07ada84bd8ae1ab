// The format step of "Object Definition": the tire given as sheet or solid
// bodies (0) or as a 2D tire profile (1), kept in the group's "Definition"
// with the format in force on entry in "OriginChoice".
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace Corvane {

namespace {

enum { kFormatRadio = 1, kFormatItems = 4 };

void formatOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_format_step*>(client);
  auto* group = dynamic_cast<ZR_EVTWIZ_obj_group*>(step->askGroup());
  if (step->askStatus() || step->isAppEdit()) {
    const int definition = group->askDefinition() == 0 ? 0 : 1;
    group->setOriginChoice(definition);
    tessun::selectChoice(*mtAskItem(dialog, kFormatRadio), definition);
    // An edit keeps the format the envelope was made with.
    if (step->isAppEdit()) mtChangeItemSensitivity(dialog, kFormatRadio, false);
  } else {
    group->setDefinition(1);
    group->setOriginChoice(1);
  }
  group->setReadyForApply(true);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Choose the format of the tire definition");
}

void formatChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_format_step*>(client);
  dynamic_cast<ZR_EVTWIZ_obj_group*>(step->askGroup())->setDefinition(mtAskItem(dialog, item)->ivalue);
}

}  // namespace

int ZR_EVTWIZ_format_step::uiMain() {
  if (isAppEdit()) WIZ_set_to_da2_dialog(askDialogDefinition());
  MT_item_s items[kFormatItems];
  tessun::setLabel(items[0], "What is the format of the tire definition?");
  tessun::setChoice(items[kFormatRadio], MT_RADIO_BOX, "", {"Sheet/Solid/Solids", "2D Tire Profile"}, 1);
  items[kFormatRadio].choicePictures = {"sheet_and_block", "tire_2d_profile"};
  items[kFormatRadio].valueChanged = formatChanged;
  items[kFormatRadio].valueClient = this;
  tessun::setLabel(items[2], "Sheet/Solid/Solids");
  tessun::setLabel(items[3], "2D Tire Profile");
  WIZ_add_post_constructor(this, formatOpened, this);
  return WIZ_dialog(this, items, kFormatItems);
}

}  // namespace Corvane
