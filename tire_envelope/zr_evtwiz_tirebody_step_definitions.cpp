// The "Tire Body Step" of the "Tire Body" group: the name of the new part
// file the tire body is created in, typed or chosen through the File New
// dialog (or the host's older new-part dialog). The group's apply makes the
// part later and assembles it into the current work part; the step only
// takes and checks the name and marks the group for a new tire body.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace Corvane {

namespace {

enum { kBodyName = 1, kBodyBrowse = 2, kBodyItems = 3 };
constexpr const char* kBodyPartTitle = "New Part File";
constexpr const char* kBodyLoadedText = "Part already is loaded in current session, please reinput the part name.";

// Whether the name in the field was taken; Next leaves the step only then.
bool bodyNameAccepted = false;

void bodyRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

void bodySetAccepted(MT_dialog_p dialog, bool accepted) {
  bodyNameAccepted = accepted;
  WIZ_change_next_sensitivity(dialog, accepted);
}

void bodyWarn(const char* text) {
  const char* lines[] = {text};
  mtWarningDialog(kBodyPartTitle, lines, 1);
}

// Whether a new part may take a name: without product-data management not
// the name of an existing file nor of a part loaded in the session; the
// user is told (`existsText` for an existing file). Under product-data
// management no check is made.
enum BodyName { kBodyNameFree, kBodyFileExists, kBodyPartLoaded };

BodyName bodyNameCheck(const std::string& name, const char* existsText) {
  if (ZR_ask_pdm_integration_active()) return kBodyNameFree;
  int exists = 0;
  bodyRaise(CFI_ask_file_exist(name.c_str(), &exists));
  if (exists) {
    bodyWarn(existsText);
    return kBodyFileExists;
  }
  int status = 0;
  const int loaded = PART_is_part_loaded_tol(name.c_str(), &status);
  bodyRaise(status);
  if (loaded) {
    bodyWarn(kBodyLoadedText);
    return kBodyPartLoaded;
  }
  return kBodyNameFree;
}

void bodyTake(MT_dialog_p dialog, ZR_EVTWIZ_tirebody_step* step, const std::string& name) {
  step->setTireFilename(name.c_str());
  bodySetAccepted(dialog, true);
}

void ZR_EVTWIZ_tirebody_dialog_created_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_tirebody_step*>(client);
  if (step->askStatus() || step->isAppEdit()) {
    char* stored = nullptr;
    step->askTireFilename(&stored);
    const std::string name = stored ? stored : "";
    SM_free(stored);
    mtAskItem(dialog, kBodyName)->text = name;
    if (!name.empty()) {
      // A name once taken stays: the part is made under it.
      mtChangeItemSensitivity(dialog, kBodyName, false);
      mtChangeItemSensitivity(dialog, kBodyBrowse, false);
    }
    bodySetAccepted(dialog, !name.empty());
  } else {
    bodySetAccepted(dialog, false);
  }
  if (auto* group = dynamic_cast<ZR_EVTWIZ_analysis_group*>(step->askGroup())) {
    group->setAssemblyPartTag(CONTEXT_ask_work_part());
    group->setNewTireBody(true);
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Choose where to create the tire body part");
}

void ZR_EVTWIZ_tirebody_name_entered_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_tirebody_step*>(client);
  const std::string name = mtAskItem(dialog, item)->text;
  if (name.empty()) {
    bodySetAccepted(dialog, false);
    return;
  }
  if (bodyNameCheck(name, "Part already exists, please reinput the part name.") != kBodyNameFree) return;
  bodyTake(dialog, step, name);
}

void ZR_EVTWIZ_tirebody_browse_cb(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_tirebody_step*>(client);
  int units = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? 2 : 1;
  if (bui_Part_using_new_filenew()) {
    // Until the host's part templates are installed its File New dialog
    // cannot run: the button does nothing.
    if (bui_Part_needs_templates_installed()) return;
    char* chosen = nullptr;
    OM::Object* made = nullptr;
    const int result = ZR_UTIL_file_new_dialog("Create New Part", &units, &chosen, &made);
    const tessun::HostString name(chosen);
    // The dialog object is kept whatever the answer; one of an earlier
    // Browse goes with its builder.
    Vestibel::FileNewUiType* replaced = step->GetFileNewUi();
    step->SetFileNewUi(static_cast<Vestibel::FileNewUiType*>(made));
    if (replaced && replaced != made) ZR_UTIL_delete_builder_object(replaced);
    if (result == MT_FINISH && name) {
      mtAskItem(dialog, kBodyName)->text = name.get();
      bodyTake(dialog, step, name.get());
    }
  } else {
    char* typed = nullptr;
    int response = MT_CANCEL;
    bodyRaise(UI_PART_display_create_dialog("Enter name for new part file", 11, &units, &typed, &response));
    const tessun::HostString name(typed);
    if (response == MT_FINISH && name) {
      const bool pdm = ZR_ask_pdm_integration_active();
      const std::string entered = pdm ? std::string(name.get()) : ZR_EVTWIZ_with_part_ending(name.get());
      mtAskItem(dialog, kBodyName)->text = entered;
      // An existing file gets the prompt again, a loaded part does not.
      const BodyName check = bodyNameCheck(entered, "Part already exists, please reinput the part");
      if (check == kBodyFileExists) mtPromptArea("Choose where to create the tire body");
      if (check != kBodyNameFree) return;
      bodyTake(dialog, step, entered);
    }
  }
  mtPromptArea("Choose where to create the tire body");
}

void bodyClosed(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  if (WIZARD_step_group* group = static_cast<ZR_EVTWIZ_tirebody_step*>(client)->askGroup())
    group->setReadyForApply(true);
}

}  // namespace

int ZR_EVTWIZ_tirebody_step::uiMain() {
  MT_item_s items[kBodyItems];
  tessun::setLabel(items[0],
                   "The wizard creates a tire body in a new part file. The created tire body will be assembled into "
                   "the current work part for checking clearance at each tire position.");
  tessun::setTextField(items[kBodyName], "New File Name:", "");
  items[kBodyName].valueChanged = ZR_EVTWIZ_tirebody_name_entered_cb;
  items[kBodyName].valueClient = this;
  items[kBodyName].activate = ZR_EVTWIZ_tirebody_name_entered_cb;
  items[kBodyName].activateClient = this;
  tessun::setButton(items[kBodyBrowse], "Browse...", ZR_EVTWIZ_tirebody_browse_cb, this);
  items[kBodyBrowse].bitmap = "fileopen";
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kBodyItems, ZR_EVTWIZ_tirebody_dialog_created_cb, bodyClosed, this);
  if (result == MT_NEXT) return bodyNameAccepted ? MT_NEXT : 0;
  return result;
}

}  // namespace Corvane
