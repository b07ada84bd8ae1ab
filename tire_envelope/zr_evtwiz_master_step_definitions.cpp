// The master step of "Construct Study": the master part whose steering and
// suspension components go into a new study part, checked to exist and to
// share the work part's units.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

// Returns 0 and sets *part to the opened part when the file opens with the work part's units, 1
// when no such file or loaded part exists, and 2 on a units mismatch; on 1 and 2, *part stays
// NULL_TAG, and host failures are raised.
int ZR_EVTWIZ_check_master_part(const char* file, tag_t* part) {
  *part = NULL_TAG;
  // Under PDM integration the existence test is skipped, so a missing part shows up as a raised
  // open failure, never as 1.
  if (!ZR_ask_pdm_integration_active()) {
    int exists = 0;
    if (int rc = CFI_ask_file_exist(file, &exists)) ERROR_raise(rc);
    // A part already loaded (one made in this session has no file yet)
    // counts as there.
    if (!exists && !PART_ask_part_tag(file)) return 1;
  }
  tag_t opened = NULL_TAG;
  PART_load_status_s status;
  if (int rc = BASE_open_part_quietly(file, &opened, &status)) ERROR_raise(rc);
  // A part with mismatched units stays open; the caller just never receives its tag.
  if (PART_ask_units(opened) != PART_ask_units(CONTEXT_ask_work_part())) return 2;
  *part = opened;
  return 0;
}

namespace Corvane {

namespace {

// Indices into uiMain's items array; items 0 and 1 are labels.
enum { kMasterName = 2, kMasterBrowse = 3, kMasterItems = 4 };

// Shared by the callbacks and uiMain: the callbacks set it, and uiMain reads it after the dialog
// returns to decide whether Next stands.
bool masterStepReady = false;

// Keeps the flag and the Next button's sensitivity in step.
void masterSetReady(MT_dialog_p dialog, bool ready) {
  masterStepReady = ready;
  WIZ_change_next_sensitivity(dialog, ready);
}

void masterUnitsWarning() {
  const char* lines[] = {"Mismatch part units, please reselect the part"};
  mtWarningDialog("Part Units", lines, 1);
}

void masterOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_master_step*>(client);
  // Under PDM the name field is greyed out, so Browse is the only way in.
  if (ZR_ask_pdm_integration_active()) mtChangeItemSensitivity(dialog, kMasterName, false);
  char* master = nullptr;
  step->askMasterPart(&master);
  // The field is prefilled only when the step has a status and a nonempty stored master name.
  if (step->askStatus() && master && *master) {
    step->setOldPart(master);
    mtAskItem(dialog, kMasterName)->text = master;
  }
  SM_free(master);
  masterSetReady(dialog, true);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Enter the master part name");
}

void masterNameEntered(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_master_step*>(client);
  const std::string name = mtAskItem(dialog, item)->text;
  // An empty entry keeps Next enabled and leaves the stored master part as it was.
  if (name.empty()) {
    masterSetReady(dialog, true);
    return;
  }
  tag_t part = NULL_TAG;
  switch (ZR_EVTWIZ_check_master_part(name.c_str(), &part)) {
    case 0:
      step->setMasterPart(name.c_str());
      masterSetReady(dialog, true);
      break;
    case 2:
      masterUnitsWarning();
      masterSetReady(dialog, false);
      break;
    // Result 1, a missing part.
    default: {
      const char* lines[] = {"Part does not exist, please reinput the master part"};
      mtWarningDialog("Master Part", lines, 1);
      masterSetReady(dialog, false);
    }
  }
}

void masterBrowse(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_master_step*>(client);
  char* chosen = nullptr;
  int response = MENU_PART_CANCEL;
  if (int rc = MENU_select_part_filename("Choose master part name", nullptr, nullptr, &chosen, &response))
    ERROR_raise(rc);
  const tessun::HostString file(chosen);
  // Cancel, no chosen file, or a check result of 1 changes neither the stored part nor readiness.
  if (response == MENU_PART_OK && file) {
    mtAskItem(dialog, kMasterName)->text = file.get();
    tag_t part = NULL_TAG;
    const int check = ZR_EVTWIZ_check_master_part(file.get(), &part);
    if (check == 0) {
      step->setMasterPart(file.get());
      masterSetReady(dialog, true);
    } else if (check == 2) {
      masterUnitsWarning();
      masterSetReady(dialog, false);
    }
  }
}

void masterClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  // The field's text is stored as it stands when the dialog closes, whether or not it passed the
  // check.
  static_cast<ZR_EVTWIZ_master_step*>(client)->setMasterPart(mtAskItem(data->dialog, kMasterName)->text.c_str());
}

}  // namespace

int ZR_EVTWIZ_master_step::uiMain() {
  if (isAppEdit()) WIZ_set_to_da2_dialog(askDialogDefinition());
  MT_item_s items[kMasterItems];
  tessun::setLabel(items[0],
                   "The master part contains the steering and suspension components that are to be added to the "
                   "new part file.");
  tessun::setLabel(items[1], "What is the master part name?");
  tessun::setTextField(items[kMasterName], "Master Part Name:", "");
  items[kMasterName].valueChanged = masterNameEntered;
  items[kMasterName].valueClient = this;
  tessun::setButton(items[kMasterBrowse], "Browse...", masterBrowse, this);
  items[kMasterBrowse].bitmap = "fileopen";
  WIZ_add_post_constructor(this, masterOpened, this);
  WIZ_add_destructor(this, masterClosed, this);
  const int result = WIZ_dialog(this, items, kMasterItems);
  // Next pressed while not ready becomes 0. For example, a units mismatch sets the flag false, so
  // MT_NEXT turns into 0; any other result passes through unchanged.
  return result == MT_NEXT && !masterStepReady ? 0 : result;
}

}  // namespace Corvane
