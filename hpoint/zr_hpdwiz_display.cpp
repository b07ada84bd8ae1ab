// The report group of the H-point design tool (the last choices of the
// associated-feature options) and its step's dialog, with their
// registrations.
#include "hpoint/zr_hpdwiz_display.h"

#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "host/hpd.h"
#include "hpoint/zr_hpd_associated.h"
#include "hpoint/zr_hpd_spreadsheet.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_welcome.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// Report group.

ZR_DEFINE_CLASS(ZR_HPDWIZ_display_group, ZR_WIZ_step_group, 0x27, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_HPDWIZ_display_group, WIZARD_step_group)

void ZR_HPDWIZ_display_group::apply() {
  // Only the first step is touched; when it is not a design step, apply does nothing.
  if (auto* step = dynamic_cast<ZR_WIZ_design_step*>(getStepAtIndex(0))) {
    step->setResult(true);
    step->setStatus(true);
  }
}

bool ZR_HPDWIZ_display_group::isAvailable() {
  // Availability follows ZR_HPDWIZ_rule_exists alone, so the report opens only once the rule
  // instance has been written.
  return ZR_HPDWIZ_rule_exists(static_cast<ZR_HPDWIZ_app*>(askApp()));
}

int ZR_HPDWIZ_display_group::askNumMb3Actions() { return ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_display_group::askMb3Actions() { return ZR_HPDWIZ_group_edit_actions(this); }

void ZR_HPDWIZ_display_group::askOption(int options[3]) {
  // Reads all three elements that setOption stores.
  for (int i = 0; i < 3; ++i) options[i] = OM_ask_int_elem(this, OptionAttId, i);
}

void ZR_HPDWIZ_display_group::setOption(int index, int value) {
  // Guards the three-element Option array; any other index is dropped without a word.
  if (index < 0 || index > 2) return;
  OM_set_int_elem(this, OptionAttId, index, value);
}

// ---------------------------------------------------------------------------
// Report step.

ZR_DEFINE_CLASS(ZR_HPDWIZ_display_step, ZR_WIZ_design_step, 0x33, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_display_step, ZR_WIZ_design_step)

namespace {

// One registrar covers both the group and the step class of this file.
const tessun::ClassRegistrar<ZR_HPDWIZ_display_group, ZR_HPDWIZ_display_step> displayRegistrar;

// Items of the report step, from the wizard's first item.
enum {
  // The enum order is the dialog's layout order, and kDisplayItemCount sizes the items array; a
  // new item must come before it.
  kDisplayIntro = 0,
  kSeparator1,
  kDisplayLabel,
  kInformationWindow,
  kBrowser,
  kSeparator2,
  kCreateLabel,
  kToggleRowBegin,
  kEyellipse,
  kHeadContour,
  kEecPoints,
  kToggleRowEnd,
  kCreate,
  kDisplayItemCount
};

ZR_HPDWIZ_app* displayAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_HPDWIZ_app*>(step->askApp()); }

void setCreateSensitivity(MT_dialog_p dialog) {
  bool any = false;
  // Create is sensitive while at least one toggle is on; with all three off it is greyed.
  for (int item : {kEyellipse, kHeadContour, kEecPoints}) any = any || mtAskItem(dialog, item)->ivalue != 0;
  mtChangeItemSensitivity(dialog, kCreate, any);
}

// Runs on every toggle change, so Create follows the toggles live.
void toggleCallback(MT_dialog_p dialog, int, void*) { setCreateSensitivity(dialog); }

std::string ruleNameOf(ZR_HPDWIZ_display_step* step) {
  // 133 matches the size of the app's rule_name field.
  char name[133] = "";
  displayAppOf(step)->askRuleName(name);
  return name;
}

void showInWindow(MT_dialog_p, int, void* client) {
  // A non-zero return from the window display is raised as an error.
  if (int rc = HK_ZR_HPD_DisplayResultInWindow(ruleNameOf(static_cast<ZR_HPDWIZ_display_step*>(client)).c_str()))
    ERROR_raise(rc);
}

void showInBrowser(MT_dialog_p, int, void* client) {
  // Writes the HTML report for the same rule name that the information window uses.
  ZR_HPD_write_html_report(ruleNameOf(static_cast<ZR_HPDWIZ_display_step*>(client)).c_str());
}

void openReport(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_display_step*>(client);
  ZR_HPDWIZ_app* app = displayAppOf(step);
  int options[3] = {0, 0, 0};
  static_cast<ZR_HPDWIZ_display_group*>(step->askGroup())->askOption(options);
  int seatPosition = 0;
  app->askInitGroup()->askSeatPosition(&seatPosition);
  const bool fromSae = app->askFromSAE();
  // From the packaging wizard, all three stored options are treated as off, whatever the group
  // holds.
  if (fromSae) options[0] = options[1] = options[2] = 0;
  // A passenger's eyes are not this tool's to place.
  if (seatPosition == ZR_HPDWIZ_PASSENGER) {
    mtChangeItemSensitivity(dialog, kEyellipse, false);
    mtChangeItemSensitivity(dialog, kEecPoints, false);
  }
  // The toggles take the stored options after the passenger greying; a greyed toggle still shows
  // its stored value.
  mtAskItem(dialog, kEyellipse)->ivalue = options[0];
  mtAskItem(dialog, kHeadContour)->ivalue = options[1];
  mtAskItem(dialog, kEecPoints)->ivalue = options[2];
  if (fromSae)
    for (int item = kSeparator2; item <= kCreate; ++item) mtChangeItemVisibility(dialog, item, false);
  app->setCurrentDialogData(dialog);
  mtPromptArea(
      "Display information button or Choose associative features to create, and then click Finish to end the "
      "wizard.");
  // Runs after the toggles are filled, so Create matches them; in the packaging case all toggles
  // are 0 and Create starts greyed.
  setCreateSensitivity(dialog);
}

void closeReport(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_display_step*>(client);
  auto* group = static_cast<ZR_HPDWIZ_display_group*>(step->askGroup());
  // The toggles are stored on every close; in the packaging case they were set to 0, so the
  // options are stored as 0.
  group->setOption(ZR_HPDWIZ_REPORT_EYELLIPSE, mtAskItem(data->dialog, kEyellipse)->ivalue);
  group->setOption(ZR_HPDWIZ_REPORT_HEAD_CONTOUR, mtAskItem(data->dialog, kHeadContour)->ivalue);
  group->setOption(ZR_HPDWIZ_REPORT_EEC_POINTS, mtAskItem(data->dialog, kEecPoints)->ivalue);
  // Marks the group ready, so that its apply runs after the dialog.
  group->setReadyForApply(true);
}

// The associated-feature settings the step knows: the instance, the type
// group's occupant and the stored creation options (the closing handler has
// stored the toggles by now).
void fillAssociatedSettings(ZR_HPDWIZ_display_step* step, ZR_HPD_associated_feature_s* settings) {
  ZR_HPDWIZ_app* app = displayAppOf(step);
  // Starts from the library defaults; the fields that follow override only what the step knows.
  ZR_HPD_init_associated_feature(settings);
  app->askRuleName(settings->hpd_name);
  ZR_HPDWIZ_init_group* type = app->askInitGroup();
  type->askSeatPosition(&settings->seat_position);
  type->askVehicleClass(&settings->vehicle_class);
  type->askMaleFemaleRatio(&settings->male_female_ratio);
  int options[3] = {0, 0, 0};
  static_cast<ZR_HPDWIZ_display_group*>(step->askGroup())->askOption(options);
  // Options are stored as ints and passed on as flags: any non-zero value counts as on.
  settings->create_eyellipse = options[ZR_HPDWIZ_REPORT_EYELLIPSE] != 0;
  settings->create_head_contour = options[ZR_HPDWIZ_REPORT_HEAD_CONTOUR] != 0;
  settings->create_eec_points = options[ZR_HPDWIZ_REPORT_EEC_POINTS] != 0;
  // A passenger's seat counts as fixed.
  if (settings->seat_position == ZR_HPDWIZ_PASSENGER) settings->seat_track_travel = ZR_HPD_SEAT_TRACK_FIXED;
}

}  // namespace

int ZR_HPDWIZ_display_step::uiMain() {
  MT_item_s items[kDisplayItemCount];
  drawIntroArea(items, kDisplayIntro);
  tessun::setSeparator(items[kSeparator1]);
  tessun::setLabel(items[kDisplayLabel], "Display Current Result");
  tessun::setButton(items[kInformationWindow], "Display in information window", showInWindow, this);
  // The button bitmaps are set after setButton, so the setter does not override them.
  items[kInformationWindow].bitmap = "information.bmp";
  tessun::setButton(items[kBrowser], "Display in web browser", showInBrowser, this);
  items[kBrowser].bitmap = "ant_export_to_browser.bmp";
  tessun::setSeparator(items[kSeparator2]);
  tessun::setLabel(items[kCreateLabel], "Create Associated Features");
  tessun::setBeginGroup(items[kToggleRowBegin], 3);
  tessun::setToggle(items[kEyellipse], "Eyellipse", false);
  tessun::setToggle(items[kHeadContour], "Head Contour", false);
  tessun::setToggle(items[kEecPoints], "EEC Vision Points", false);
  tessun::setEndGroup(items[kToggleRowEnd]);
  tessun::setButton(items[kCreate], "Create");
  // No valueClient is set, because toggleCallback reads only the dialog.
  for (int item : {kEyellipse, kHeadContour, kEecPoints}) items[item].valueChanged = toggleCallback;
  // "Create" ends the dialog with its item code; the features are made here
  // and the wizard loop shows the step again.
  const int result = tessun::runStepDialog(this, items, kDisplayItemCount, openReport, closeReport, this);
  // Only the Create ending makes features; every other result goes back to the loop unchanged.
  if (result == kCreate) {
    ZR_HPD_associated_feature_s settings;
    fillAssociatedSettings(this, &settings);
    // The writer reports and undoes its own failure; the design stays and
    // the step shows again, where the user may create again or finish.
    ZR_HPD_associated_feature_dialog(&settings);
  }
  // The raw dialog result goes back to the wizard loop, which decides where to go next.
  return result;
}

// The step never refuses, so the finish check never stops on the report.
bool ZR_HPDWIZ_display_step::CheckInput(bool) { return true; }

}  // namespace Corvane
