// The "Selection Step": the source of the chosen motion. For an existing
// spindle file its path (typed or browsed, checked as a spindle file), for a
// scenario motion model the scenario, for a suspension template its kind.
// Next opens once the step holds a usable choice.
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_spindle_file.h"
#include "tire_envelope/zr_evtwiz_steps.h"

// The order matters: a list row's index is stored as the template type, so row 2 means "Short Long
// Arm(SLA) without Steering".
const char* const ZR_EVTWIZ_template_names[4] = {"Macpherson Strut", "Short Long    Arm(SLA) with Steering",
                                                 "Short Long    Arm(SLA) without Steering",
                                                 "Five-Link Solid Axle without Steering"};

namespace Corvane {

// The dialog callbacks, declared here so that uiMain and the callbacks can refer to each other.
void ZR_EVTWIZ_selection_step_created_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_selection_step_destroyed_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
void ZR_EVTWIZ_selection_step_list_cb(MT_dialog_p dialog, int item, void* client);
void ZR_EVTWIZ_selection_step_file_cb(MT_dialog_p dialog, int item, void* client);
void ZR_EVTWIZ_selection_step_browse_cb(MT_dialog_p dialog, int item, void* client);
void ZR_EVTWIZ_selection_step_toggle_cb(MT_dialog_p dialog, int item, void* client);

namespace {

// Indices into the step's item array; kSelItems is the length of the array.
enum { kSelQuestion = 2, kSelList = 3, kSelFile = 4, kSelBrowse = 5, kSelSave = 6, kSelItems = 7 };
// Motion options in the order askMotionOption returns them, from 0 to 4. The scenario, template
// and path-object options (2 to 4) use the list.
enum { kSelSpindleFile, kSelSpindleLines, kSelScenario, kSelTemplate, kSelPathObject };
// The indices, within the motion group, of the steps whose answers depend on the chosen
// suspension.
constexpr int kSelTemplateSteps[] = {2, 3, 4, 9};

// Whether the step holds a usable choice: Next goes on only then. Shared by
// every selection dialog and set anew as each opens.
bool selectionReady = false;

ZR_EVTWIZ_motion_group* selGroup(ZR_EVTWIZ_selection_step* step) {
  return dynamic_cast<ZR_EVTWIZ_motion_group*>(step->askGroup());
}

// Calls the given getter through the member pointer and copies its string, freeing the host copy;
// null gives "".
std::string selText(ZR_EVTWIZ_selection_step* step, void (ZR_EVTWIZ_selection_step::*ask)(char**)) {
  char* text = nullptr;
  (step->*ask)(&text);
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

void selReady(MT_dialog_p dialog, bool ready) {
  selectionReady = ready;
  WIZ_change_next_sensitivity(dialog, ready);
}

// The question of edit mode: keep the saved spindle data of the envelope?
bool selKeepSavedData(const char* title, const std::vector<const char*>& lines) {
  static const char* const buttons[] = {"Yes", "No"};
  return mtMessageDialog("warning", title, lines.data(), static_cast<int>(lines.size()), buttons, 2, 0) == 0;
}

void selWarn(const char* title, const char* line) {
  const char* lines[] = {line};
  mtWarningDialog(title, lines, 1);
}

// The list's entries for the group's option; the scenario names are the
// ones the motion step offers.
std::vector<std::string> selEntries(ZR_EVTWIZ_selection_step* step, int option) {
  std::vector<std::string> entries;
  if (option == kSelScenario) ZR_EVTWIZ_count_scenarios(step->askApp(), &entries);
  if (option == kSelTemplate) entries.assign(std::begin(ZR_EVTWIZ_template_names), std::end(ZR_EVTWIZ_template_names));
  return entries;
}

// A spindle file the user names, typed (`typed`) or browsed: the four
// cases of a missing, good or refused file.
void selTakeFile(MT_dialog_p dialog, ZR_EVTWIZ_selection_step* step, const std::string& path, bool typed) {
  const bool edit = step->isAppEdit();
  int exists = 0;
  if (int rc = CFI_ask_file_exist(path.c_str(), &exists)) ERROR_raise(rc);
  const std::vector<const char*> question = {
      "The specified spindle file doesn't exist. Do you want to use the saved spindle data?"};
  if (!exists) {
    if (edit) {
      if (selKeepSavedData("Select spindle file", question)) selReady(dialog, true);
      return;
    }
    // The title tells a typed name from a browsed one.
    selWarn(typed ? "Spindle File" : "Existing Spindle File", "File does not exist, please reinput the spindle file");
    selReady(dialog, false);
    return;
  }
  if (ZR_EVTWIZ_check_spindle_file(path.c_str(), edit)) {
    // The path is compared with the stored one before it is overwritten, so re-entering the same
    // file does not mark it changed.
    if (path != selText(step, &ZR_EVTWIZ_selection_step::askSpindleFile)) step->setExistingFileChanged(true);
    step->setSpindleFile(path.c_str());
    selReady(dialog, true);
    return;
  }
  selReady(dialog, edit && selKeepSavedData("Select spindle file", question));
}

}  // namespace

// Fits the dialog to the motion option: question text, shown items and prompt. The spindle-lines
// option matches no case and keeps every item. For a step already done it then restores the list
// row or the file and decides Next. A fresh step starts with Next off.
void ZR_EVTWIZ_selection_step_created_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_selection_step*>(client);
  ZR_EVTWIZ_motion_group* group = selGroup(step);
  const int option = group->askMotionOption();
  const bool edit = step->isAppEdit();
  MT_item_s* list = mtAskItem(dialog, kSelList);
  switch (option) {
    case kSelSpindleFile:
      mtChangeItemLabel(dialog, kSelQuestion,
                        "The existing spindle file is used to define the range of motion of\n a tire.\n\n"
                        "What is the existing spindle file name?");
      mtChangeItemVisibility(dialog, kSelList, false);
      mtChangeItemVisibility(dialog, kSelSave, false);
      if (ZR_ask_pdm_integration_active()) mtChangeItemSensitivity(dialog, kSelFile, false);
      mtPromptArea("Choose existing spindle file");
      break;
    case kSelScenario:
      mtChangeItemLabel(dialog, kSelQuestion,
                        "What scenario motion model should be used to describe the motion of the tire?");
      mtChangeItemVisibility(dialog, kSelFile, false);
      mtChangeItemVisibility(dialog, kSelBrowse, false);
      mtChangeItemVisibility(dialog, kSelSave, false);
      list->choices = selEntries(step, option);
      if (edit) mtChangeItemSensitivity(dialog, kSelList, false);
      mtPromptArea("Choose scenario motion model to define the tire motion");
      break;
    case kSelTemplate:
      mtChangeItemLabel(dialog, kSelQuestion, "What suspension type should be used to describe the motion of the tire?");
      list->choices = selEntries(step, option);
      mtChangeItemVisibility(dialog, kSelFile, false);
      mtChangeItemVisibility(dialog, kSelBrowse, false);
      mtChangeItemVisibility(dialog, kSelSave, true);
      if (edit) mtChangeItemSensitivity(dialog, kSelList, false);
      mtPromptArea("Choose suspension type to define the tire motion");
      break;
    case kSelPathObject:
      mtChangeItemLabel(dialog, kSelQuestion, "Which motion path do you want to apply to the tire?");
      mtChangeItemVisibility(dialog, kSelFile, false);
      mtChangeItemVisibility(dialog, kSelBrowse, false);
      mtChangeItemVisibility(dialog, kSelSave, false);
      mtPromptArea("Choose motion path to define the tire motion");
      break;
    default:
      break;
  }
  const bool done = step->askStatus();
  if (done) {
    bool ready = true;
    const bool changed = group->askMotionOptionChanged();
    if (option >= kSelScenario && option <= kSelPathObject) {
      if (option == kSelTemplate) mtAskItem(dialog, kSelSave)->ivalue = group->askScenarioSave() ? 1 : 0;
      // A changed motion option drops the old row.
      int pre = changed ? -1 : step->askSelIndex();
      // The scenario row is found by name: the group's scenario name if the option changed, else
      // the step's item name. A name missing from the list gives -1.
      if (option == kSelScenario) {
        char* wanted = nullptr;
        if (changed)
          group->askScenarioName(&wanted);
        else
          step->askItemName(&wanted);
        pre = -1;
        for (std::size_t i = 0; wanted && i < list->choices.size() && pre < 0; ++i)
          if (list->choices[i] == wanted) pre = static_cast<int>(i);
        SM_free(wanted);
      }
      // The template row falls back to the group's template type when there is none, or when the
      // scenario is done and the types differ. For example, a stored row 1 with a done scenario of
      // type 2 gives row 2, which is stored back.
      if (option == kSelTemplate && (pre < 0 || (group->askScenarioDone() && group->askTemplateType() != pre))) {
        pre = group->askTemplateType();
        step->setSelIndex(pre);
      }
      // A row outside the list leaves Next off and the item name unchanged.
      if (pre < 0 || pre >= static_cast<int>(list->choices.size())) {
        ready = false;
      } else {
        list->ivalue = pre;
        step->setItemName(list->choices[pre].c_str());
      }
    }
    if (option == kSelSpindleFile || option == kSelSpindleLines) {
      const std::string file = selText(step, &ZR_EVTWIZ_selection_step::askSpindleFile);
      // An empty stored path skips the check and keeps Next on.
      if (!file.empty() && !ZR_EVTWIZ_check_spindle_file(file.c_str(), edit)) {
        ready = edit && selKeepSavedData("Spindle Point File", {"The specified spindle point file doesn't exist.",
                                                                "Do you want to use the saved spindle data?"});
      }
      mtAskItem(dialog, kSelFile)->text = file;
    }
    selReady(dialog, ready);
  } else {
    // For a fresh step the save toggle in the group is on only for templates.
    group->setScenarioSave(option == kSelTemplate);
    selReady(dialog, false);
  }
  // True only for a fresh spindle-file step in create mode; it is cleared in every other case.
  step->setExistingFileChanged(option == kSelSpindleFile && !edit && !done);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
}

void ZR_EVTWIZ_selection_step_list_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_selection_step*>(client);
  ZR_EVTWIZ_motion_group* group = selGroup(step);
  const MT_item_s* list = mtAskItem(dialog, item);
  const int index = list->ivalue;
  // A row outside the list, such as -1 when nothing is selected, is ignored.
  if (index < 0 || index >= static_cast<int>(list->choices.size())) return;
  step->setSelIndex(index);
  const int option = group->askMotionOption();
  if (option == kSelScenario) group->setScenarioName(list->choices[index].c_str());
  // Picking the suspension already stored keeps the answers of the later steps.
  if (option == kSelTemplate && index != group->askTemplateType()) {
    // Another suspension: its points, options and drivers are asked anew.
    for (int s : kSelTemplateSteps)
      if (auto* other = dynamic_cast<ZR_EVTWIZ_design_step*>(group->getStepAtIndex(s))) other->setStatus(false);
    KMC_set_mech_initialized(false);
    group->setTemplateType(index);
  }
  step->setItemName(list->choices[index].c_str());
  selReady(dialog, true);
}

void ZR_EVTWIZ_selection_step_file_cb(MT_dialog_p dialog, int item, void* client) {
  selTakeFile(dialog, static_cast<ZR_EVTWIZ_selection_step*>(client), mtAskItem(dialog, item)->text, true);
}

namespace {

// Carries the PDM browser's answer from selBrowseDone back to the Browse callback.
struct SelBrowsed {
  bool chosen = false;
  std::string path;
};

void selBrowseDone(int response, const char* name, void* client) {
  auto* browsed = static_cast<SelBrowsed*>(client);
  // Any response other than MT_FINISH, or a null name, counts as not chosen.
  browsed->chosen = response == MT_FINISH && name;
  if (browsed->chosen) browsed->path = name;
}

}  // namespace

// Browses through PDM, filtered to spindle files, or through the file box, which shows every file.
// Nothing changes unless a file was chosen. A chosen file is shown in the field and then judged
// like a typed one, but with the browse warning title.
void ZR_EVTWIZ_selection_step_browse_cb(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_selection_step*>(client);
  SelBrowsed browsed;
  if (ZR_ask_pdm_integration_active()) {
    if (int rc = PDM_open_item_browser("Choose existing spindle File", "*.spindle", selBrowseDone, &browsed))
      ERROR_raise(rc);
  } else {
    char* file = nullptr;
    int response = 0;
    if (int rc = UI_create_filebox("Existing Spindle File", "Choose existing spindle File", "*.*", "", &file,
                                   &response))
      ERROR_raise(rc);
    browsed.chosen = response == UI_FILEBOX_OK && file;
    // The path is copied before the host string is freed.
    if (browsed.chosen) browsed.path = file;
    SM_free(file);
  }
  if (!browsed.chosen) return;
  mtAskItem(dialog, kSelFile)->text = browsed.path;
  selTakeFile(dialog, step, browsed.path, false);
}

void ZR_EVTWIZ_selection_step_toggle_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_selection_step*>(client);
  selGroup(step)->setScenarioSave(mtAskItem(dialog, item)->ivalue != 0);
}

// Saves what the dialog holds when it closes: the field text for the spindle-file option, and the
// list row (possibly -1) for every other option. With no motion group nothing is saved.
void ZR_EVTWIZ_selection_step_destroyed_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_selection_step*>(client);
  ZR_EVTWIZ_motion_group* group = selGroup(step);
  if (!group) return;
  if (group->askMotionOption() == kSelSpindleFile)
    step->setSpindleFile(mtAskItem(data->dialog, kSelFile)->text.c_str());
  else
    step->setSelIndex(mtAskItem(data->dialog, kSelList)->ivalue);
}

// Builds the items and runs the dialog. Any result other than MT_NEXT is passed on, and a step
// that is not ready returns 0. For the scenario and path-object options, a pending update is run,
// the callbacks are registered and the scenario is prepared before MT_NEXT is returned.
int ZR_EVTWIZ_selection_step::uiMain() {
  MT_item_s items[kSelItems];
  drawIntroArea(items, 0);
  tessun::setLabel(items[kSelQuestion], "What scenario motion model should be used to describe\nthe motion of the tire?");
  tessun::setChoice(items[kSelList], MT_LIST, "", {}, -1);
  items[kSelList].valueChanged = ZR_EVTWIZ_selection_step_list_cb;
  items[kSelList].valueClient = this;
  tessun::setTextField(items[kSelFile], "Existing Spindle File:", "");
  items[kSelFile].activate = ZR_EVTWIZ_selection_step_file_cb;
  items[kSelFile].activateClient = this;
  tessun::setButton(items[kSelBrowse], "Browse...", ZR_EVTWIZ_selection_step_browse_cb, this);
  items[kSelBrowse].bitmap = "fileopen";
  // The toggle starts on; when a template step is reopened, the created callback sets it from the
  // group.
  tessun::setToggle(items[kSelSave], "Save scenario in disk", true);
  items[kSelSave].valueChanged = ZR_EVTWIZ_selection_step_toggle_cb;
  items[kSelSave].valueClient = this;
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kSelItems, ZR_EVTWIZ_selection_step_created_cb,
                                           ZR_EVTWIZ_selection_step_destroyed_cb, this);
  if (result != MT_NEXT) return result;
  if (!selectionReady) return 0;
  const int option = dynamic_cast<ZR_EVTWIZ_motion_group*>(askGroup())->askMotionOption();
  if (option == kSelScenario || option == kSelPathObject) {
    // A pending update is finished before the scenario is prepared; a failure of either is raised
    // with its code.
    if (UPDATE_ask_update_pending())
      if (int rc = ZR_update_do_update()) ERROR_raise(rc);
    SF_UI__register_all_cbs();
    if (int rc = SFMOD_pre_enter_scenario()) ERROR_raise(rc);
  }
  return MT_NEXT;
}

}  // namespace Corvane
