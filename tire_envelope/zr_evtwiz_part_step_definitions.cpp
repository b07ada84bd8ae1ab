// The part step of "Construct Study": the envelope goes into the work part
// or into a new study part file, named in the field, through the File New
// dialog or through the older create-part dialog.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/partcreate.h"
#include "host/pdm.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace Corvane {

namespace {

// Indices into the seven dialog items built in uiMain; the radio box's value 1 stands for a new
// part file and 0 for the work part, as the callbacks below read it.
enum { kPartRadio = 2, kPartName = 5, kPartBrowse = 6, kPartItems = 7 };
constexpr const char* kPartPrompt = "Choose where to create the tire envelope";

// Whether Next may leave the part step.
bool partStepReady = false;

ZR_EVTWIZ_study_group* partStudyGroup(ZR_EVTWIZ_part_step* step) {
  return dynamic_cast<ZR_EVTWIZ_study_group*>(step->askGroup());
}

// The flag and Next's sensitivity move together, and uiMain reads the flag again after the dialog
// closes.
void partSetReady(MT_dialog_p dialog, bool ready) {
  partStepReady = ready;
  WIZ_change_next_sensitivity(dialog, ready);
}

// The name field can be typed in only for a new part while product-data management is off, but
// Browse stays available for any new part.
void partNameItems(MT_dialog_p dialog, bool newPart) {
  mtChangeItemSensitivity(dialog, kPartName, newPart && !ZR_ask_pdm_integration_active());
  mtChangeItemSensitivity(dialog, kPartBrowse, newPart);
}

// Whether a new part may take the name: any name under product-data
// management, otherwise one of no existing file.
bool partNameFree(const std::string& name) {
  if (ZR_ask_pdm_integration_active()) return true;
  int exists = 0;
  // A failing existence query raises rather than counting as free.
  if (int rc = CFI_ask_file_exist(name.c_str(), &exists)) ERROR_raise(rc);
  return exists == 0;
}

// The name typed or browsed: stored when a new part may take it (with the
// unit when one came with it), otherwise the user is told.
bool partTakeName(MT_dialog_p dialog, ZR_EVTWIZ_part_step* step, const std::string& name, int unit) {
  // A taken name leaves the stored part, its unit and the ready flag as they were.
  if (!partNameFree(name)) {
    const char* lines[] = {"Part already exists, please reinput the part"};
    mtWarningDialog("New Part File", lines, 1);
    return false;
  }
  step->setStudyPart(name.c_str());
  // A typed name comes with unit 0, so the unit set earlier is kept.
  if (unit) step->setStudyPartUnit(unit);
  partSetReady(dialog, true);
  return true;
}

void partOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_part_step*>(client);
  ZR_EVTWIZ_study_group* group = partStudyGroup(step);
  // A nonzero status means the step was visited before: the radio and name field are restored from
  // the group and step, and Next is enabled straight away.
  if (step->askStatus()) {
    const int option = group->askPartOption();
    tessun::selectChoice(*mtAskItem(dialog, kPartRadio), option == 1 ? 1 : 0);
    if (option == 1) {
      char* name = nullptr;
  step->askStudyPart(&name);
      mtAskItem(dialog, kPartName)->text = name ? name : "";
      SM_free(name);
    }
    partNameItems(dialog, option == 1);
    partSetReady(dialog, true);
  } else {
    // On a first visit Next is enabled only if a work part exists, and the unit starts at 1.
    const bool workPart = CONTEXT_ask_work_part() != NULL_TAG;
    if (workPart) {
      partNameItems(dialog, false);
    } else {
      // Without a work part only a new part will do.
      MT_item_s* where = mtAskItem(dialog, kPartRadio);
      tessun::selectChoice(*where, 1);
      where->insensitiveChoices = {0};
      group->setPartOption(1);
    }
    partSetReady(dialog, workPart);
    step->setStudyPartUnit(1);
  }
  group->setReadyForApply(true);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  // In application edit the name and Browse items are disabled after the settings above,
  // overriding what partNameItems chose.
  if (step->isAppEdit()) {
    mtChangeItemSensitivity(dialog, kPartName, false);
    mtChangeItemSensitivity(dialog, kPartBrowse, false);
  }
  mtPromptArea(kPartPrompt);
}

void partOptionChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_part_step*>(client);
  // Choosing New part disables Next until a name is accepted, while Work part allows Next at once.
  // In application edit only the option is recorded.
  const int option = mtAskItem(dialog, item)->ivalue;
  partStudyGroup(step)->setPartOption(option);
  if (step->isAppEdit()) return;
  partNameItems(dialog, option == 1);
  partSetReady(dialog, option != 1);
}

void partNameEntered(MT_dialog_p dialog, int item, void* client) {
  partTakeName(dialog, static_cast<ZR_EVTWIZ_part_step*>(client), mtAskItem(dialog, item)->text, 0);
}

void partBrowse(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_part_step*>(client);
  // The unit starts at 2 for an inch work part and 1 otherwise; either dialog may change it.
  int unit = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? 2 : 1;
  if (UI_uses_file_new_dialog()) {
    // When the File New templates are missing, Browse does nothing apart from resetting the
    // prompt.
    if (!UI_file_new_templates_missing()) {
      char* chosen = nullptr;
      OM::Object* made = nullptr;
      const int result = ZR_UTIL_file_new_dialog("Create New Part", &unit, &chosen, &made);
      const tessun::HostString name(chosen);
      // The new dialog object replaces the one of an earlier Browse, which
      // goes with its builder.
      Vestibel::FileNewUiType* replaced = step->GetFileNewUi();
      step->SetFileNewUi(static_cast<Vestibel::FileNewUiType*>(made));
      // The earlier object is deleted only when it differs from the one just stored, so the step
      // never keeps a deleted object.
      if (replaced && replaced != made) OM_delete_object(replaced);
      if (result == MT_FINISH && name) {
        mtAskItem(dialog, kPartName)->text = name.get();
        // A name from File New is stored without the existing-file check that typed and
        // older-dialog names go through.
        step->setStudyPart(name.get());
        step->setStudyPartUnit(unit);
        partSetReady(dialog, true);
      }
    }
  } else {
    char* typed = nullptr;
    int response = HK_UI_CREATE_PART_CANCEL;
    if (int rc = HK_UI_create_part_dialog("Enter name for new part file", &typed, &unit, &response)) ERROR_raise(rc);
    const tessun::HostString name(typed);
    if (response == HK_UI_CREATE_PART_OK && name) {
      std::string chosen = name.get();
      // Without product-data management the part ending is added before the existence check, so
      // the check sees the full file name.
      if (!ZR_ask_pdm_integration_active()) chosen = ZR_EVTWIZ_with_part_ending(chosen);
      mtAskItem(dialog, kPartName)->text = chosen;
      partTakeName(dialog, step, chosen, unit);
    }
  }
  mtPromptArea(kPartPrompt);
}

void partClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_part_step*>(client);
  ZR_EVTWIZ_study_group* group = partStudyGroup(step);
  // On leaving, the radio's value and, for a new part, the field's text are written back, which
  // picks up text the field never reported through its callback.
  const int option = mtAskItem(data->dialog, kPartRadio)->ivalue;
  group->setPartOption(option);
  if (option == 1) step->setStudyPart(mtAskItem(data->dialog, kPartName)->text.c_str());
  group->setReadyForApply(true);
}

}  // namespace

int ZR_EVTWIZ_part_step::uiMain() {
  // The dialog definition is switched before the items are built and the dialog is shown.
  if (isAppEdit()) WIZ_set_to_da2_dialog(askDialogDefinition());
  MT_item_s items[kPartItems];
  tessun::setLabel(items[0], "The wizard creates the envelope in a new part file, or a work part.");
  tessun::setLabel(items[1], "Where do you want the tire envelope?");
  tessun::setChoice(items[kPartRadio], MT_RADIO_BOX, "", {"Work part", "New part"}, 0);
  items[kPartRadio].choicePictures = {"piecepart", "filenew"};
  items[kPartRadio].valueChanged = partOptionChanged;
  items[kPartRadio].valueClient = this;
  tessun::setLabel(items[3], "Create tire envelope in work part");
  tessun::setLabel(items[4], "Create tire envelope in new part file");
  tessun::setTextField(items[kPartName], "New File Name:", "");
  items[kPartName].valueChanged = partNameEntered;
  items[kPartName].valueClient = this;
  tessun::setButton(items[kPartBrowse], "Browse...", partBrowse, this);
  items[kPartBrowse].bitmap = "fileopen";
  // The open callback fills the items and the close callback stores them, so both are registered
  // before WIZ_dialog runs.
  WIZ_add_post_constructor(this, partOpened, this);
  WIZ_add_destructor(this, partClosed, this);
  const int result = WIZ_dialog(this, items, kPartItems);
  // Next pressed while not ready turns into 0; for example, choosing New part without ever
  // accepting a name returns 0 instead of MT_NEXT.
  return result == MT_NEXT && !partStepReady ? 0 : result;
}

}  // namespace Corvane
