// The engine roll wizard's motion path group with its roll file and master
// model steps: the roll file the engine's load cases come from, checked for
// at least one load case the host can read before the wizard goes on.
#include <cstdio>
#include <string>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/engineroll.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/pdm.h"
#include "host/ui.h"

namespace {

using namespace Corvane;

// Whether the roll file step's input is acceptable; kept from one opening
// of the step to the next.
bool rollAccepted = false;

// Registered below with the library state reset, so the acceptance flag returns to false whenever
// that reset runs instead of carrying over into a later run.
void resetRollAccepted() { rollAccepted = false; }
const tessun::LibraryStateReset kRollReset(resetRollAccepted);

constexpr const char* kRollTitle = " Choose roll file name";
constexpr const char* kRollPrompt = " Enter the roll file name";

// The step's app is reached through its group; the cast holds only while every step of this file
// belongs to the engine roll wizard's app.
ZR_EVEWIZ_app* rollAppOf(WIZARD_step* step) { return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp()); }
ZR_EVEWIZ_motion_group* motionGroupOf(WIZARD_step* step) {
  return static_cast<ZR_EVEWIZ_motion_group*>(rollAppOf(step)->groupAt(ZR_EVEWIZ_MOTION_GROUP));
}

// The positions of the dialog items: uiMain fills its array in this order and the callbacks look
// items up by these indices, so an item added here needs a matching slot there; kRollItems is the
// count.
enum { kRollAbout = 0, kRollQuestion, kRollName, kRollBrowse, kRollKvta, kRollItems };

// An empty name leaves Next and the flag as they were; any other text enables Next and accepts it
// for now, since the file itself is checked only after Next.
void rollNameActivated(MT_dialog_p dialog, int item, void*) {
  if (mtAskItem(dialog, item)->text.empty()) return;
  WIZ_change_next_sensitivity(dialog, true);
  rollAccepted = true;
}

// A browsed name replaces the text field's content and is accepted the same way as a typed one.
void rollChosen(MT_dialog_p dialog, const char* name) {
  mtAskItem(dialog, kRollName)->text = name;
  WIZ_change_next_sensitivity(dialog, true);
  rollAccepted = true;
}

// Only a finished browse that returns a name is taken; the client is the dialog that browseRoll
// handed to the item browser.
void pdmRollChosen(int response, const char* name, void* client) {
  if (response == MT_FINISH && name) rollChosen(static_cast<MT_dialog_p>(client), name);
}

// With PDM integration the choice comes back through pdmRollChosen; otherwise the file box's
// answer is used here, and its string is freed on both the error path and the normal path.
void browseRoll(MT_dialog_p dialog, int, void*) {
  const char* filter = "*.roll";
  if (ZR_ask_pdm_integration_active()) {
    if (int rc = PDM_open_item_browser(kRollTitle, filter, pdmRollChosen, dialog)) ERROR_raise(rc);
  } else {
    char* chosen = nullptr;
    int response = UI_FILEBOX_CANCEL;
    if (int rc = UI_create_filebox("Roll File Name", kRollTitle, filter, "", &chosen, &response)) {
      SM_free(chosen);
      ERROR_raise(rc);
    }
    if (response == UI_FILEBOX_OK && chosen) rollChosen(dialog, chosen);
    SM_free(chosen);
  }
  mtPromptArea(" Enter the roll file name ");
}

void ignoreKvta(MT_dialog_p, int, void*) {}

// A changed master model marks the step as done, so the stored roll file name is shown and
// accepted; a step never done starts with Next disabled until a name is entered.
void openRoll(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_roll_file_step*>(client);
  rollAppOf(step)->setCurrentDialogData(dialog);
  auto* study = static_cast<ZR_EVEWIZ_cs_group*>(rollAppOf(step)->groupAt(ZR_EVEWIZ_STUDY_GROUP));
  bool masterChanged = false;
  study->isMasterChange(&masterChanged);
  if (masterChanged) step->setStatus(true);
  if (step->askStatus()) {
    mtAskItem(dialog, kRollName)->text = motionGroupOf(step)->askrollfilename();
    rollAccepted = true;
  } else {
    WIZ_change_next_sensitivity(dialog, false);
  }
  mtPromptArea(kRollPrompt);
}

// The typed name is stored on every close, and only a name that differs from the stored one asks
// for the envelope to be built again.
void closeRoll(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVEWIZ_roll_file_step*>(client);
  const std::string name = mtAskItem(data->dialog, kRollName)->text;
  ZR_EVEWIZ_motion_group* group = motionGroupOf(step);
  group->setReadyForApply(true);
  // Another roll file gives the envelope other load cases: it is built
  // again, in a new envelope as in an edit.
  if (name != group->askrollfilename()) rollAppOf(step)->setUpdate(true);
  group->setrollfilename(name.c_str());
  mtPromptArea(kRollPrompt);
}

// The warning of a roll file the wizard cannot use.
void rollWarning(const char* line) {
  const char* lines[] = {line};
  const char* buttons[] = {"&Ok"};
  mtMessageDialog("warning", "Load Roll file", lines, 1, buttons, 1, 0);
}

// Checks the stored roll file after Next: it must exist and hold at least
// one load case the host can read.
void checkRollFile(const char* name) {
  // The host calls are bracketed by begin and end of the API, and the end also runs when
  // extraction throws, so the bracket stays balanced on every path.
  int exists = 0;
  ZR_UTIL_begin_api();
  int rc = CFI_ask_file_exist(name, &exists);
  char** names = nullptr;
  ENGINE_ROLL_points_p* points = nullptr;
  int count = 0;
  if (rc == 0) {
    try {
      ENGINE_ROLL_extract_displace_data(name, &names, &points, &count);
    } catch (...) {
      ZR_UTIL_end_api();
      throw;
    }
  }
  ZR_UTIL_end_api();
  // The existence check's error is raised only after the bracket is closed.
  if (rc) ERROR_raise(rc);
  // A missing file and an unreadable one are reported separately, and both warnings can appear for
  // one file; each clears the flag that uiMain returns on.
  if (count < 1) {
    rollWarning("Roll file format is not right, Please input the file name again");
    rollAccepted = false;
  }
  if (!exists) {
    rollWarning("Roll file do not exists, Please input the file name again");
    rollAccepted = false;
  }
  // Each extracted load case name and its points are freed, then the two arrays, so count must
  // match what extraction returned.
  for (int i = 0; i < count; ++i) {
    SM_free(names[i]);
    SM_free(points[i]);
  }
  SM_free(names);
  SM_free(points);
}

enum { kModelAbout = 0, kModelList, kModelItems };

void ignoreModel(MT_dialog_p, int, void*) {}

// The model step only records its dialog as the current one and shows its prompt.
void openModel(MT_dialog_p dialog, void* client) {
  rollAppOf(static_cast<ZR_EVEWIZ_model_step*>(client))->setCurrentDialogData(dialog);
  mtPromptArea("Choose model for Engine Roll");
}

}  // namespace

// The flag is set first so that only checkRollFile's warnings can clear it; the result is then the
// verdict on the stored name alone.
bool ZR_EVEWIZ_roll_file_accepted(Corvane::ZR_EVEWIZ_app* app) {
  rollAccepted = true;
  checkRollFile(static_cast<ZR_EVEWIZ_motion_group*>(app->groupAt(ZR_EVEWIZ_MOTION_GROUP))->askrollfilename());
  return rollAccepted;
}

namespace Corvane {

// The current step is taken to be the design step and marked done before the application moves on.
void ZR_EVEWIZ_motion_group::apply() {
  // The application's Next, which follows, takes the wizard past the
  // master model step to the group the portions call for.
  static_cast<ZR_EVEWIZ_design_step*>(askApp()->getCurrentStep())->setStatus(true);
}

// The motion group opens only after the study group's component step (step 2) is done.
bool ZR_EVEWIZ_motion_group::isAvailable() {
  return static_cast<ZR_EVEWIZ_app*>(askApp())->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2)->askStatus();
}

// No child until the motion group's second step is done; then a one-element array allocated with
// SM_alloc holds the root part.
void ZR_EVEWIZ_motion_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
  if (!static_cast<ZR_EVEWIZ_app*>(askApp())->stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->askStatus()) return;
  *count = 1;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
  (*objects)[0] = CONTEXT_ask_root_part();
}

char* ZR_EVEWIZ_motion_group::askChildNodeName(unsigned int) { return ZR_EVEWIZ_node_text("Roll File"); }
const char* ZR_EVEWIZ_motion_group::askChildNodeIcon(unsigned int) { return ZR_EVEWIZ_node_text("block"); }
WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_motion_group::askLeafMb3Actions(unsigned int child) {
  return leafEditAction(child, 1);
}

// Anything but Next is returned unchanged; after Next the name that closeRoll stored is checked,
// and a rejected file gives 0 instead of MT_NEXT.
int ZR_EVEWIZ_roll_file_step::uiMain() {
  MT_item_s items[kRollItems];
  tessun::setLabel(items[kRollAbout],
                   "The engine assembly is repositioned based on the .roll file that\ncontains the transformations.");
  tessun::setLabel(items[kRollQuestion], "What is the name of the .roll file?");
  tessun::setTextField(items[kRollName], "", "");
  items[kRollName].valueChanged = rollNameActivated;
  tessun::setButton(items[kRollBrowse], "Browse...", browseRoll);
  items[kRollBrowse].bitmap = "fileopen";
  tessun::setToggle(items[kRollKvta], "Roll File Uses KVTA Coordinate System", true);
  items[kRollKvta].valueChanged = ignoreKvta;
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kRollItems, openRoll, closeRoll, this);
  if (result != MT_NEXT) return result;
  checkRollFile(motionGroupOf(this)->askrollfilename());
  return rollAccepted ? MT_NEXT : 0;
}

int ZR_EVEWIZ_model_step::uiMain() {
  MT_item_s items[kModelItems];
  tessun::setLabel(items[kModelAbout],
                   "Motion has the ability to create a motion path in a scenario model and export is to\nthe master "
                   "model. Below are the list of Motion Paths found in the current master\nmodel. Choose the one to "
                   "be used as the motion to be applied to the engine");
  // The motion path list starts empty with nothing chosen, and its changes go to a callback that
  // does nothing.
  tessun::setChoice(items[kModelList], MT_LIST, "", {}, -1);
  items[kModelList].valueChanged = ignoreModel;
  return tessun::runStepDialog(this, isAppEdit(), items, kModelItems, openModel, nullptr, this);
}

}  // namespace Corvane
