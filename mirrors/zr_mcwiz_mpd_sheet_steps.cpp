// The mirror parameter steps that take one sheet face: the mirror sheet
// (with whether the mirror may rotate about its pivot) and the driver side
// mirror the area comparison measures against. Both keep the face in the
// mirror parameter group; the wizard's one selection serves them in turn.
#include "foundation/zr_wiz_step_util.h"
#include "host/eyedata.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_defaults.h"

namespace {

using namespace Corvane;

// Both steps keep their face in the mirror parameter group.
ZR_MCWIZ_mpd_group* sheetGroupOf(WIZARD_step* step) { return static_cast<ZR_MCWIZ_mpd_group*>(step->askGroup()); }
// Fetched fresh each time from the one selection that both steps share.
SEL_list_p sheetSelectionList() { return SEL_ask_selected_objects(ZR_MCWIZ_ask_selection()); }

// The list holds `sheet` alone (nothing for NULL_TAG).
void showOnly(tag_t sheet) {
  SEL_free_list(sheetSelectionList());
  if (sheet != NULL_TAG) SEL_add_tag_to_list(sheetSelectionList(), sheet);
}

// The face picked last, NULL_TAG when the list is empty.
tag_t lastPicked() {
  // The tail of the list is the most recent pick.
  SEL_selected_object_s* tail = SEL_find_tail_of_list(sheetSelectionList());
  return tail ? tail->tag : NULL_TAG;
}

// Both steps pick one face of a sheet.
void setUpSheetSelection(SEL_filter_cb_f filter, SEL_select_cb_f selected, void* client) {
  // The selection is shared, so the previous step's picks are dropped before this step's filter
  // and callback are installed.
  SEL_free_list(sheetSelectionList());
  SEL_set_defaults(ZR_MCWIZ_ask_selection(), 132, 0, filter, selected, client);
  const SEL_filter_triple_s face = {70, 2, 20};
  SEL_enable_filter_triples(ZR_MCWIZ_ask_selection(), 1, &face);
}

// Refreshes the display, registers the dialog as current, then shows the prompt.
void openDialog(WIZARD_step* step, MT_dialog_p dialog, const char* prompt) {
  DISP_refresh();
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea(prompt);
}

// ---- mirror sheet -------------------------------------------------------------

enum { kMsIntro = 0, kMsSeparator, kMsLabel, kMsBitmap, kMsRotation, kMsHint, kMsSelection, kMsItemCount };

// Accepts every face that passes the face filter triple.
int ZR_MCWIZ_mirror_filter_cb(tag_t, int, void*) { return 1; }

void ZR_MCWIZ_mirror_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_mpd_group* group = sheetGroupOf(step);
  // A first visit takes rotation from the defaults and keeps Next off until a face is picked. A
  // later visit restores the stored sheet and rotation and highlights the sheet.
  bool rotation = ZR_MCWIZ_ask_default_values()->allow_mirror_rotation;
  if (step->askResult()) {
    tag_t sheet = NULL_TAG;
    group->askMirrorSheet(&sheet);
    group->askMirrorRotation(&rotation);
    showOnly(sheet);
    SEL_highlight_list(sheetSelectionList());
  } else {
    WIZ_change_next_sensitivity(dialog, false);
  }
  tessun::dialogItem(dialog, kMsRotation).ivalue = rotation ? 1 : 0;
  openDialog(step, dialog, "Select a sheet body");
}

// The face picked last is the mirror sheet; deselecting it keeps the one
// stored, but Next waits for a new pick.
void ZR_MCWIZ_mirror_selected_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_mpd_group* group = sheetGroupOf(step);
  // Set even when the list ends up empty; in that case Next is turned off instead.
  group->setReadyForApply(true);
  const tag_t sheet = lastPicked();
  if (sheet != NULL_TAG) {
    group->setMirrorSheet(sheet);
    showOnly(sheet);
    WIZ_change_next_sensitivity(dialog, true);
  } else {
    WIZ_change_next_sensitivity(dialog, false);
    showOnly(NULL_TAG);
  }
  SEL_highlight_list(sheetSelectionList());
}

void ZR_MCWIZ_mirror_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_mpd_group* group = sheetGroupOf(step);
  // The toggle is stored even when no sheet exists. The step is ready to apply only when a sheet
  // is stored, possibly from an earlier pick.
  group->setMirrorRotation(tessun::dialogItem(data->dialog, kMsRotation).ivalue == 1);
  tag_t sheet = NULL_TAG;
  group->askMirrorSheet(&sheet);
  group->setReadyForApply(sheet != NULL_TAG);
  // Emptied so that the next step using the shared selection starts with nothing.
  SEL_free_list(sheetSelectionList());
}

// ---- driver mirror --------------------------------------------------------------

enum { kDmIntro = 0, kDmSeparator, kDmCompare, kDmBitmap, kDmLabel, kDmHint, kDmSelection, kDmItemCount };

// Faces are taken only while the comparison is on.
int ZR_MCWIZ_driverm_filter_cb(tag_t, int, void* client) {
  // While the comparison is off this returns 0 for every face, so nothing can be picked.
  bool skip = false;
  sheetGroupOf(static_cast<WIZARD_step*>(client))->askSkipAreaCom(&skip);
  return skip ? 0 : 1;
}

// A first visit turns the comparison on, clears skip and keeps Next off. A later visit shows the
// stored driver mirror and highlights it only while comparing.
void ZR_MCWIZ_driverm_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_mpd_group* group = sheetGroupOf(step);
  bool compare = true;
  if (step->askResult()) {
    tag_t driver = NULL_TAG;
    bool skip = false;
    group->askDriverMirror(&driver);
    group->askSkipAreaCom(&skip);
    showOnly(driver);
    compare = !skip;
    if (compare) SEL_highlight_list(sheetSelectionList());
  } else {
    group->setSkipAreaCom(false);
    WIZ_change_next_sensitivity(dialog, false);
  }
  tessun::dialogItem(dialog, kDmCompare).ivalue = compare ? 1 : 0;
  openDialog(step, dialog, "Select a driver mirror sheet body");
}

// Turning comparison on enables Next only when a driver mirror is stored. Turning it off always
// enables Next and removes the highlight, but the stored face stays.
void ZR_MCWIZ_driverm_compare_cb(MT_dialog_p dialog, int, void* client) {
  ZR_MCWIZ_mpd_group* group = sheetGroupOf(static_cast<WIZARD_step*>(client));
  tag_t driver = NULL_TAG;
  group->askDriverMirror(&driver);
  showOnly(driver);
  if (tessun::dialogItem(dialog, kDmCompare).ivalue == 1) {
    group->setSkipAreaCom(false);
    WIZ_change_next_sensitivity(dialog, driver != NULL_TAG);
    if (driver != NULL_TAG) SEL_highlight_list(sheetSelectionList());
  } else {
    group->setSkipAreaCom(true);
    WIZ_change_next_sensitivity(dialog, true);
    SEL_unhighlight_list(sheetSelectionList());
  }
}

// The face picked last is the driver mirror; deselecting it clears it.
void ZR_MCWIZ_driverm_selected_cb(MT_dialog_p dialog, void* client) {
  ZR_MCWIZ_mpd_group* group = sheetGroupOf(static_cast<WIZARD_step*>(client));
  group->setReadyForApply(true);
  const tag_t driver = lastPicked();
  // An empty pick stores NULL_TAG, clearing the driver mirror, and Next goes off.
  group->setDriverMirror(driver);
  showOnly(driver);
  WIZ_change_next_sensitivity(dialog, driver != NULL_TAG);
  SEL_highlight_list(sheetSelectionList());
}

void ZR_MCWIZ_driverm_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_MCWIZ_mpd_group* group = sheetGroupOf(static_cast<WIZARD_step*>(client));
  // Toggle value 0 means skip. Apply then accepts the step when skip is set or a driver mirror is
  // stored.
  group->setSkipAreaCom(tessun::dialogItem(data->dialog, kDmCompare).ivalue == 0);
  group->setReadyForApply(true);
  SEL_free_list(sheetSelectionList());
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_mirror_step::uiMain() {
  // The shared selection must be set up before the dialog runs, because the dialog's selection
  // item uses it.
  setUpSheetSelection(ZR_MCWIZ_mirror_filter_cb, ZR_MCWIZ_mirror_selected_cb, this);
  MT_item_s items[kMsItemCount];
  drawIntroArea(items, kMsIntro);
  tessun::setSeparator(items[kMsSeparator]);
  tessun::setLabel(items[kMsLabel], "Select a face that represents the closed mirror profile.");
  tessun::setBitmap(items[kMsBitmap], "illu_mirror_sheet.bmp");
  tessun::setToggle(items[kMsRotation], "Allow Mirror Rotation", false);
  tessun::setLabel(items[kMsHint], "Hint: F3 hides the wizard dialog.");
  tessun::setSelection(items[kMsSelection]);
  items[kMsSelection].selection = ZR_MCWIZ_ask_selection();
  return tessun::runStepDialog(this, items, kMsItemCount, ZR_MCWIZ_mirror_construct_cb, ZR_MCWIZ_mirror_destroy_cb,
                               this);
}

int ZR_MCWIZ_driverm_step::uiMain() {
  setUpSheetSelection(ZR_MCWIZ_driverm_filter_cb, ZR_MCWIZ_driverm_selected_cb, this);
  MT_item_s items[kDmItemCount];
  drawIntroArea(items, kDmIntro);
  tessun::setSeparator(items[kDmSeparator]);
  // The default shown here is overridden by the construct callback.
  tessun::setToggle(items[kDmCompare], "Enable Area Comparison", true);
  items[kDmCompare].valueChanged = ZR_MCWIZ_driverm_compare_cb;
  // The compare callback needs the step as its client to reach the group.
  items[kDmCompare].valueClient = this;
  tessun::setBitmap(items[kDmBitmap], "illu_mirror_driversheet.bmp");
  tessun::setLabel(items[kDmLabel], "Select a sheet body that represents the face of the driver side mirror.");
  tessun::setLabel(items[kDmHint], "Hint: F3 hides the wizard dialog.");
  tessun::setSelection(items[kDmSelection]);
  items[kDmSelection].selection = ZR_MCWIZ_ask_selection();
  return tessun::runStepDialog(this, items, kDmItemCount, ZR_MCWIZ_driverm_construct_cb,
                               ZR_MCWIZ_driverm_destroy_cb, this);
}

}  // namespace Corvane
