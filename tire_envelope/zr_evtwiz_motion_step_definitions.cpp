// The "Motion Path Step": how the tire moves. An existing spindle file,
// spindle lines of the part, a scenario motion model (offered only when the
// work part, or for a new study part its master part, has one) or a
// suspension template; the choice is the motion group's MotionOption.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace {

// Appends the scenarios the host finds for a part (by its name).
void locateScenariosOf(const char* part, std::vector<std::string>* found) {
  // The host's list is copied entry by entry (a null name becomes an empty string) and each entry
  // and the list itself are freed; a failing query raises before anything is appended.
  int count = 0;
  char** list = nullptr;
  if (int rc = HK_ZR_MOTION_locate_scenarios(part, &count, &list)) ERROR_raise(rc);
  for (int i = 0; i < count; ++i) {
    found->push_back(list[i] ? list[i] : "");
    SM_free(list[i]);
  }
  SM_free(list);
}

}  // namespace

int ZR_EVTWIZ_locate_work_scenarios(std::vector<std::string>* names) {
  std::vector<std::string> found;
  const tag_t work = CONTEXT_ask_work_part();
  // A work part the product-data manager already holds is not searched.
  bool searchWork = true;
  if (ZR_ask_pdm_integration_active()) {
    int saved = 0;
    char* file = nullptr;
    // The file name is freed before the existence check's code is raised, so a failure does not
    // leak it.
    if (int rc = PART_ask_file_name(work, &file)) ERROR_raise(rc);
    const int rc = KZMGR_check_file_existence(file, &saved);
    SM_free(file);
    if (rc) ERROR_raise(rc);
    searchWork = saved == 0;
  }
  if (searchWork) locateScenariosOf(PART_ask_name(work), &found);
  // The caller's vector is replaced, not appended to; the count is returned in either case.
  if (names) *names = found;
  return static_cast<int>(found.size());
}

// Scenarios of the work part come first; the study's master part is searched only when the work
// part gave none and the study group's part option is not 0. The count decides whether the dialog
// offers the scenario option.
int ZR_EVTWIZ_count_scenarios(Corvane::WIZARD_app* app, std::vector<std::string>* names) {
  using namespace Corvane;
  std::vector<std::string> found;
  ZR_EVTWIZ_locate_work_scenarios(&found);
  auto locate = [&found](const char* part) { locateScenariosOf(part, &found); };
  auto* study = app ? dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1)) : nullptr;
  if (found.empty() && study && study->askPartOption() != 0) {
    auto* master = dynamic_cast<ZR_EVTWIZ_master_step*>(study->getStepAtIndex(1));
    char* file = nullptr;
    if (master) master->askMasterPart(&file);
    // The master part is looked up by its bare name, e.g. "/data/front_wheel.prt" gives
    // "front_wheel"; no master file gives an empty name and no search.
    const std::string name = ZR_EVTWIZ_part_name_of_file(file ? file : "");
    SM_free(file);
    if (!name.empty()) locate(name.c_str());
  }
  if (names) *names = found;
  return static_cast<int>(found.size());
}

// Only '/' is taken as a directory separator. The last dot ends the name unless it is the first
// character: "a.b.prt" gives "a.b", ".prt" stays ".prt".
std::string ZR_EVTWIZ_part_name_of_file(const std::string& file) {
  std::string name = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

namespace Corvane {

void ZR_EVTWIZ_motion_step_created_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_motion_step_destroyed_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
void ZR_EVTWIZ_motion_step_option_cb(MT_dialog_p dialog, int item, void* client);

namespace {

// The dialog: two intro lines, the question, the radio box of the five
// options and a label beside each option.
enum { kMotionQuestion = 2, kMotionRadio = 3, kMotionLabels = 4, kMotionItems = 9 };
// These values are the radio box's choice indices and the motion group's MotionOption values
// alike.
enum { kMotionSpindleFile, kMotionSpindleLines, kMotionScenario, kMotionTemplate, kMotionPathObject };

const char* const kMotionOptionTexts[] = {"Existing Spindle File", "From Spindle Lines",
                                          "Existing Scenario Motion Model", "Suspension Template",
                                          "Motion Path Object"};
const char* const kMotionOptionBitmaps[] = {"textfile", "motion_path", "links_and_arrow", "spring_damper",
                                            "motion_path"};

ZR_EVTWIZ_motion_group* motionGroupOf(ZR_EVTWIZ_motion_step* step) {
  return dynamic_cast<ZR_EVTWIZ_motion_group*>(step->askGroup());
}

// Makes option `option` of the radio box (and its label) available or not.
void motionSensitive(MT_dialog_p dialog, int option, bool sensitive) {
  // The option is first taken out of the insensitive list so that it never appears there twice,
  // then added back only when it is to be unavailable; the label beside it (item kMotionLabels +
  // option) follows the same state.
  std::vector<int>& off = mtAskItem(dialog, kMotionRadio)->insensitiveChoices;
  off.erase(std::remove(off.begin(), off.end(), option), off.end());
  if (!sensitive) off.push_back(option);
  mtChangeItemSensitivity(dialog, kMotionLabels + option, sensitive);
}

}  // namespace

void ZR_EVTWIZ_motion_step_created_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_motion_step*>(client);
  ZR_EVTWIZ_motion_group* group = motionGroupOf(step);
  MT_item_s* radio = mtAskItem(dialog, kMotionRadio);
  // The group's earlier choice is shown only once the step has been done; otherwise the radio
  // keeps its initial choice 0.
  if (step->askStatus()) radio->ivalue = group->askMotionOption();
  // The motion path object is never offered.
  motionSensitive(dialog, kMotionPathObject, false);
  mtChangeItemVisibility(dialog, kMotionLabels + kMotionPathObject, false);
  motionSensitive(dialog, kMotionScenario, ZR_EVTWIZ_count_scenarios(step->askApp(), nullptr) > 0);
  motionSensitive(dialog, kMotionSpindleLines, true);
  // In an edit the kind of motion may not change. A file or spindle-lines motion may switch only
  // between those two. A scenario motion allows only the scenario option. A template motion allows
  // the scenario option only when the scenario was saved.
  if (step->isAppEdit()) {
    switch (group->askMotionOption()) {
      case kMotionSpindleFile:
      case kMotionSpindleLines:
        motionSensitive(dialog, kMotionScenario, false);
        motionSensitive(dialog, kMotionTemplate, false);
        break;
      case kMotionScenario:
        motionSensitive(dialog, kMotionTemplate, false);
        motionSensitive(dialog, kMotionSpindleFile, false);
        motionSensitive(dialog, kMotionSpindleLines, false);
        break;
      case kMotionTemplate:
        motionSensitive(dialog, kMotionSpindleFile, false);
        motionSensitive(dialog, kMotionSpindleLines, false);
        if (!group->askScenarioSave()) motionSensitive(dialog, kMotionScenario, false);
        break;
      default:
        break;
    }
  }
  // The master part is set to the current work part every time the dialog is created.
  group->setMasterPartTag(CONTEXT_ask_work_part());
  group->setReadyForApply(true);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Choose method to define the tire motion");
}

void ZR_EVTWIZ_motion_step_option_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_motion_step*>(client);
  ZR_EVTWIZ_motion_group* group = motionGroupOf(step);
  const int option = mtAskItem(dialog, item)->ivalue;
  // The changed flag is compared before the new option is stored, and it is updated only for a
  // done step or an edit; on a first visit it is left as it was.
  if (step->askStatus() || step->isAppEdit()) group->setMotionOptionChanged(option != group->askMotionOption());
  group->setMotionOption(option);
}

void ZR_EVTWIZ_motion_step_destroyed_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_motion_step*>(client);
  // The radio's value is stored again when the dialog closes, so the group holds the last choice
  // even when no value-changed callback ran for it.
  if (ZR_EVTWIZ_motion_group* group = motionGroupOf(step))
    group->setMotionOption(mtAskItem(data->dialog, kMotionRadio)->ivalue);
}

int ZR_EVTWIZ_motion_step::uiMain() {
  MT_item_s items[kMotionItems];
  drawIntroArea(items, 0);
  tessun::setLabel(items[kMotionQuestion],
                   "The geometrical definition of the tire is now completed. What method do you want to use to "
                   "define the motion of the tire?");
  std::vector<std::string> options(std::begin(kMotionOptionTexts), std::end(kMotionOptionTexts));
  // Choice 0, the existing spindle file, is the initial selection until the created callback
  // restores the group's option.
  tessun::setChoice(items[kMotionRadio], MT_RADIO_BOX, "", options, 0);
  items[kMotionRadio].choicePictures.assign(std::begin(kMotionOptionBitmaps), std::end(kMotionOptionBitmaps));
  items[kMotionRadio].valueChanged = ZR_EVTWIZ_motion_step_option_cb;
  items[kMotionRadio].valueClient = this;
  // One label per option fills items 4 to 8, which is why kMotionItems is 9.
  for (int i = 0; i < 5; ++i) tessun::setLabel(items[kMotionLabels + i], kMotionOptionTexts[i]);
  return tessun::runStepDialog(this, isAppEdit(), items, kMotionItems, ZR_EVTWIZ_motion_step_created_cb,
                               ZR_EVTWIZ_motion_step_destroyed_cb, this);
}

}  // namespace Corvane
