// The mirror certification wizard's location-and-standard step: the mirror
// location and, from the list of that location, the national standard.
// Changing either on a later visit loses every later input, so it is asked
// first.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_locstan_lists.h"

namespace {

using namespace Corvane;

// Indexes into the items array built in uiMain. The callbacks find the radio box and the list
// through kLocation and kStandards.
enum { kLocstanIntro = 0, kLocstanSeparator, kLocation, kStandardLabel, kStandards, kLocstanItemCount };

ZR_MCWIZ_lsd_group* lsdGroupOf(ZR_WIZ_design_step* step) { return static_cast<ZR_MCWIZ_lsd_group*>(step->askGroup()); }

// Fills the list with the location's standards and selects `row`.
void showList(MT_item_s& list, int location, int row) {
  // Replaces the whole choice list with the location's rows; a location outside the three known
  // ones gets an empty list.
  list.choices = ZR_MCWIZ_locstan_rows(location);
  tessun::selectChoice(list, row);
}

void ZR_MCWIZ_locstan_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  // A first visit shows driver side with row 0. A later visit restores the stored location and the
  // row that holds the stored code.
  int location = ZR_MCWIZ_DRIVER_SIDE;
  int row = 0;
  if (step->askResult()) {
    int code = 0;
    lsdGroupOf(step)->askLocation(&location);
    lsdGroupOf(step)->askStandard(&code);
    row = ZR_MCWIZ_locstan_row_of_code(location, code);
  }
  MT_item_s& radio = tessun::dialogItem(dialog, kLocation);
  radio.ivalue = location;
  showList(tessun::dialogItem(dialog, kStandards), location, row);
  mtPromptArea("Choose a mirror location and a national standard");
}

// A new location keeps the standard the user had chosen when the new list
// has it too.
void ZR_MCWIZ_locstan_location_cb(MT_dialog_p dialog, int, void*) {
  // The list still holds the previous location's rows here, so the chosen text must be read before
  // showList replaces them. A selection outside the list gives an empty text.
  MT_item_s& list = tessun::dialogItem(dialog, kStandards);
  const std::string chosen = list.ivalue >= 0 && list.ivalue < static_cast<int>(list.choices.size())
                                 ? list.choices[static_cast<std::size_t>(list.ivalue)]
                                 : std::string();
  // The radio box already holds the newly chosen location when this callback runs.
  const int location = tessun::dialogItem(dialog, kLocation).ivalue;
  const std::vector<std::string>& rows = ZR_MCWIZ_locstan_rows(location);
  int row = 0;
  // For example, if the chosen text is row 3 of the new location's list, row 3 is selected. If the
  // text is not in the new list, row 0 is selected.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == chosen) {
      row = static_cast<int>(i);
      break;
    }
  showList(list, location, row);
}

bool confirmLoss() {
  const char* lines[] = {"You have changed the mirror location and/or the national standard.",
                         "This will result in the loss of all input data supplied earlier.",
                         "Do you want to continue?"};
  const char* buttons[] = {"Yes", "No"};
  // True only when the first button ("Yes") is pressed.
  return mtMessageDialog("warning", "Loss of Input Data", lines, 3, buttons, 2, 0) == 0;
}

void ZR_MCWIZ_locstan_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_lsd_group* group = lsdGroupOf(step);
  const int location = tessun::dialogItem(data->dialog, kLocation).ivalue;
  // -1 when the selected row is outside the location's list.
  const int code = ZR_MCWIZ_locstan_code_of_row(location, tessun::dialogItem(data->dialog, kStandards).ivalue);
  int oldLocation = 0;
  int oldCode = 0;
  group->askLocation(&oldLocation);
  group->askStandard(&oldCode);
  // Compares the dialog against what the group holds now, which on a first visit is whatever the
  // group started with.
  const bool changed = location != oldLocation || code != oldCode;
  // The loss is asked about only on a later visit. Answering No writes the old values back, so the
  // dialog's choice is dropped.
  if (step->askResult() && changed && !confirmLoss()) {
    group->setLocation(oldLocation);
    group->setStandard(oldCode);
  } else {
    group->setLocation(location);
    group->setStandard(code);
    // On Yes, the later steps are reset so that none keeps input made under the old location or
    // standard.
    if (step->askResult() && changed) ZR_MCWIZ_reset_later_steps(static_cast<ZR_MCWIZ_app*>(step->askApp()));
  }
  // Set in every branch, so Next always applies.
  group->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_locstan_step::uiMain() {
  MT_item_s items[kLocstanItemCount];
  drawIntroArea(items, kLocstanIntro);
  tessun::setSeparator(items[kLocstanSeparator]);
  tessun::setChoice(items[kLocation], MT_RADIO_BOX, "Rearview Mirror Location",
                    {"Inside", "Driver Side", "Passenger Side"}, ZR_MCWIZ_DRIVER_SIDE);
  // No valueClient is set; the callback ignores its client.
  items[kLocation].valueChanged = ZR_MCWIZ_locstan_location_cb;
  tessun::setLabel(items[kStandardLabel], "Standard - Country and Designation");
  // Starts with the driver side rows to match the radio default; the construct callback then shows
  // the real list.
  tessun::setChoice(items[kStandards], MT_LIST, "", ZR_MCWIZ_locstan_rows(ZR_MCWIZ_DRIVER_SIDE), 0);
  return tessun::runStepDialog(this, items, kLocstanItemCount, ZR_MCWIZ_locstan_step_construct_cb,
                               ZR_MCWIZ_locstan_step_destroy_cb, this);
}

}  // namespace Corvane
