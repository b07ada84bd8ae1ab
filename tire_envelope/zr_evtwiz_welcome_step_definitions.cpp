// The welcome step: the overview of the wizard and the two choices of what
// it runs, "Create Motion Envelope" and "Load Clearance Browser", which the
// welcome group keeps. In edit mode it also offers the listing of the
// inputs.
#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "host/error.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_listing.h"

namespace Corvane {

// The welcome dialog's callbacks (the step as client data).
void ZR_EVTWIZ_welcome_init_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_welcome_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
void ZR_EVTWIZ_welcome_envelope_toggle_cb(MT_dialog_p dialog, int item, void* client);
void ZR_EVTWIZ_welcome_browser_toggle_cb(MT_dialog_p dialog, int item, void* client);
void ZR_EVTWIZ_welcome_listing_cb(MT_dialog_p dialog, int item, void* client);

namespace {

// Items of the welcome dialog.
enum { kWelcomeEnvelopeItem = 6, kWelcomeBrowserItem = 7, kWelcomeListingItem = 8, kWelcomeItems = 9 };

ZR_EVTWIZ_wel_group* welcomeGroupOf(void* client) {
  return dynamic_cast<ZR_EVTWIZ_wel_group*>(static_cast<ZR_EVTWIZ_welcome_step*>(client)->askGroup());
}

}  // namespace

void ZR_EVTWIZ_welcome_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_welcome_step*>(client);
  ZR_EVTWIZ_wel_group* group = welcomeGroupOf(client);
  // A first visit keeps both choices on; later the stored choices show.
  if (group && step->askStatus()) {
    mtAskItem(dialog, kWelcomeEnvelopeItem)->ivalue = group->askMotionEnvelope() ? 1 : 0;
    mtAskItem(dialog, kWelcomeBrowserItem)->ivalue = group->askClearanceBrowser() ? 1 : 0;
  }
  if (!step->isAppEdit()) mtChangeItemVisibility(dialog, kWelcomeListingItem, false);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Choose portions of wizard to execute");
}

void ZR_EVTWIZ_welcome_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_EVTWIZ_wel_group* group = welcomeGroupOf(client);
  if (!group) return;
  group->setMotionEnvelope(mtAskItem(data->dialog, kWelcomeEnvelopeItem)->ivalue != 0);
  group->setClearanceBrowser(mtAskItem(data->dialog, kWelcomeBrowserItem)->ivalue != 0);
  group->setReadyForApply(true);
}

void ZR_EVTWIZ_welcome_envelope_toggle_cb(MT_dialog_p dialog, int item, void* client) {
  if (ZR_EVTWIZ_wel_group* group = welcomeGroupOf(client)) group->setMotionEnvelope(mtAskItem(dialog, item)->ivalue != 0);
}

void ZR_EVTWIZ_welcome_browser_toggle_cb(MT_dialog_p dialog, int item, void* client) {
  if (ZR_EVTWIZ_wel_group* group = welcomeGroupOf(client))
    group->setClearanceBrowser(mtAskItem(dialog, item)->ivalue != 0);
}

// Writes the defaults and every input of the run to the listing window; a
// host failure is reported and the step stays.
void ZR_EVTWIZ_welcome_listing_cb(MT_dialog_p, int, void*) {
  try {
    ZR_EVTWIZ_output_to_listing_window();
  } catch (const Error::Exception& failure) {
    failure.report("zr_evtwiz_welcome_step_definitions", __LINE__);
    char message[133];
    if (ERROR_decode(failure.askCode(), message) != 0) std::snprintf(message, sizeof message, "%s", failure.what());
    const char* lines[] = {message};
    mtErrorDialog("Error", lines, 1);
  }
}

int ZR_EVTWIZ_welcome_step::uiMain() {
  if (isAppEdit()) WIZ_set_to_da2_dialog(askDialogDefinition());
  MT_item_s items[kWelcomeItems];
  drawIntroArea(items, 0);
  tessun::setSeparator(items[2]);
  tessun::setLabel(items[3], "Overview");
  tessun::setLabel(items[4],
                   "This wizard helps you build a motion envelope from a tire definition and a collection of "
                   "orientations. The envelope contains the tire's range of motion.");
  tessun::setLabel(items[5], "What portions of the Tire Envelope Wizard would you like to execute?");
  tessun::setToggle(items[kWelcomeEnvelopeItem], "Create Motion Envelope", true);
  items[kWelcomeEnvelopeItem].valueChanged = ZR_EVTWIZ_welcome_envelope_toggle_cb;
  items[kWelcomeEnvelopeItem].valueClient = this;
  tessun::setToggle(items[kWelcomeBrowserItem], "Load Clearance Browser", true);
  items[kWelcomeBrowserItem].valueChanged = ZR_EVTWIZ_welcome_browser_toggle_cb;
  items[kWelcomeBrowserItem].valueClient = this;
  tessun::setButton(items[kWelcomeListingItem], "Write inputs to listing window", ZR_EVTWIZ_welcome_listing_cb, this);
  WIZ_add_post_constructor(this, ZR_EVTWIZ_welcome_init_cb, this);
  WIZ_add_destructor(this, ZR_EVTWIZ_welcome_destroy_cb, this);
  return WIZ_dialog(this, items, kWelcomeItems);
}

}  // namespace Corvane
