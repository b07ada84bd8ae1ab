// The hand reach type step: which envelopes the rule instance builds, the
// reference coordinate system, and the colour of each.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "hpoint/zr_hrwiz_app.h"

namespace {

// Labels in ZR_HRWIZ_envelope order; toggle k edits TypeArray element k.
const char* const kToggleLabels[Corvane::ZR_HRWIZ_ENVELOPE_COUNT] = {
    "Three-finger grasping reach", "Extended finger Operated Control", "Full Hand Grasped Controls",
    "Reference Csystem"};

// One intro item at index 0 plus four items for each of the four kinds: 1 + 4*4 = 17.
constexpr int kHrDisplayItemCount = 17;

// Items of kind k: separator, toggle, "Color" label, colour choice.
int separatorItem(int kind) { return 1 + 4 * kind; }
// For kind 3 (reference system) the items are separator 13, toggle 14, label 15 and colour choice
// 16, the last of the 17.
int toggleItem(int kind) { return 2 + 4 * kind; }
int colorLabelItem(int kind) { return 3 + 4 * kind; }
int colorItem(int kind) { return 4 + 4 * kind; }

// A colour choice can be changed only for a kind that is created.
void updateSensitivity(MT_dialog_p dialog) {
  // Reads the dialog's toggles, not the step, so it reflects choices not yet stored.
  for (int k = 0; k < Corvane::ZR_HRWIZ_ENVELOPE_COUNT; ++k)
    mtChangeItemSensitivity(dialog, colorItem(k), mtAskItem(dialog, toggleItem(k))->ivalue != 0);
}

void hrDisplayStoreChoices(MT_dialog_p dialog, Corvane::ZR_HRWIZ_display_step* step) {
  for (int k = 0; k < Corvane::ZR_HRWIZ_ENVELOPE_COUNT; ++k) {
    // Any nonzero toggle value is stored as exactly 1.
    step->setTypeSelected(k, mtAskItem(dialog, toggleItem(k))->ivalue != 0 ? 1 : 0);
    step->setColor(k, mtAskItem(dialog, colorItem(k))->ivalue);
  }
}

void toggleChanged(MT_dialog_p dialog, int, void* client) {
  // Each toggle change stores all four kinds, including colours edited since the last store,
  // before the sensitivities are refreshed.
  hrDisplayStoreChoices(dialog, static_cast<Corvane::ZR_HRWIZ_display_step*>(client));
  updateSensitivity(dialog);
}

void openDisplay(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_HRWIZ_display_step*>(client);
  for (int k = 0; k < Corvane::ZR_HRWIZ_ENVELOPE_COUNT; ++k) {
    int selected = 0, color = 0;
    step->askTypeSelected(k, &selected);
    step->askColor(k, &color);
    mtAskItem(dialog, toggleItem(k))->ivalue = selected != 0 ? 1 : 0;
    mtAskItem(dialog, colorItem(k))->ivalue = color;
  }
  updateSensitivity(dialog);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose hand reach envelope types to be created");
}

void closeDisplay(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<Corvane::ZR_HRWIZ_display_step*>(client);
  // On close the group is marked ready to apply and the dialog's last toggles and colours are
  // written to the step, so colour edits made after the last toggle change are kept.
  step->askGroup()->setReadyForApply(true);
  hrDisplayStoreChoices(data->dialog, step);
}

}  // namespace

namespace Corvane {

int ZR_HRWIZ_display_step::uiMain() {
  MT_item_s items[kHrDisplayItemCount];
  drawIntroArea(items, 0);
  for (int k = 0; k < ZR_HRWIZ_ENVELOPE_COUNT; ++k) {
    tessun::setSeparator(items[separatorItem(k)]);
    tessun::setToggle(items[toggleItem(k)], kToggleLabels[k], false);
    items[toggleItem(k)].valueChanged = toggleChanged;
    items[toggleItem(k)].valueClient = this;
    tessun::setLabel(items[colorLabelItem(k)], "Color");
    // Colour choices answer to "Color#n" (n counts the "Color" items from 1).
    tessun::setIntegerField(items[colorItem(k)], "Color", 0);
  }
  return tessun::runStepDialog(this, items, kHrDisplayItemCount, openDisplay, closeDisplay, this);
}

bool ZR_HRWIZ_display_step::CheckInput() {
  bool any = false;
  // Only kinds 0 to 2 count, so choosing the reference coordinate system alone does not pass the
  // check.
  for (int k = ZR_HRWIZ_THREE_FINGER; k <= ZR_HRWIZ_FULL_HAND; ++k) {
    int selected = 0;
    askTypeSelected(k, &selected);
    any = any || selected != 0;
  }
  if (!any) {
    const char* lines[] = {"You should define one type of hand reach envelope at least"};
    mtErrorDialog("Lack of Definition", lines, 1);
  }
  // The status area is cleared whether or not the check passed, and the result is stored before it
  // is returned.
  mtClearStatusArea();
  setResult(any);
  return any;
}

}  // namespace Corvane
