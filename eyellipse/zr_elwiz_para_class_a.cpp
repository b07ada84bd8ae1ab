// The vehicle-parameter group, the mechanics its steps share (point picking
// and its point-dialog fallback, the illustration button, the back-angle
// slider, the driver-side question) and the class A step of JUN1997 and
// OCT1985 with its seat-track-travel lists and codes.
#include "eyellipse/zr_elwiz_para_class_a.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_para_2002_pages.h"
#include "eyellipse/zr_elwiz_para_class_b.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util.h"
#include "host/display.h"
#include "host/vehicle.h"
#include "host/wizard.h"

// ---------------------------------------------------------------------------
// Shared mechanics of the parameter steps.

namespace {

// Writes the value as formatted text into the dialog item. If the dialog has no such item, nothing
// is written.
void writeField(MT_dialog_p dialog, int item, double value) {
  if (MT_item_s* field = mtAskItem(dialog, item)) field->text = tessun::formatValue(value);
}

// Declared ahead because pointPicked re-arms the selection through activatePick, and activatePick
// passes pointPicked as its callback.
bool activatePick(ZR_ELWIZ_point_pick_s* pick);

// A point picked in the graphics window goes into the coordinate fields.
void pointPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  // The picked point arrives in work coordinates and is turned into vehicle coordinates before it
  // fills the fields. A field index below zero skips that axis, so one pick can fill fewer than
  // three fields.
  auto* pick = static_cast<ZR_ELWIZ_point_pick_s*>(client);
  double vehicle[3];
  ZR_ELWIZ_work_to_vehicle(pick->step, point, vehicle);
  for (int i = 0; i < 3; ++i)
    if (pick->fields[i] >= 0) writeField(frame->dialog, pick->fields[i], vehicle[i]);
  // Clears the old temporary display so that only the newest marker stays on screen.
  DSS_TEMP_erase_temp_display();
  ZR_ELWIZ_show_point_marker(pick->step, vehicle, pick->marker);
  UI_POINT_deactivate_selection(frame);
  // After each pick the selection is switched off and armed again so the user can keep picking. If
  // arming fails, the dialog ends with ZR_ELWIZ_POINT_DIALOG_RESULT, and ZR_ELWIZ_run_sgrp_page
  // then asks for the point through the point dialog instead.
  if (!activatePick(pick)) mtEndEventLoop(frame->dialog, ZR_ELWIZ_POINT_DIALOG_RESULT);
}

// Succeeds only when UI_POINT_activate_selection returns zero. The pick record is the callback's
// client, so it must outlive the armed selection until ZR_ELWIZ_stop_point_pick.
bool activatePick(ZR_ELWIZ_point_pick_s* pick) {
  return UI_POINT_activate_selection(&pick->frame, pick->prompt, pointPicked, pick) == 0;
}

// The vehicle coordinate system is asked of the step's app, seen as a ZR_WIZ_app.
Corvane::ZR_WIZ_app* wizardOf(Corvane::ZR_WIZ_design_step* step) {
  return dynamic_cast<Corvane::ZR_WIZ_app*>(step->askApp());
}

// Copies the slider's value into the angle text field, so that dragging keeps both showing the
// same angle.
void sliderMoved(MT_dialog_p dialog, int, void* client) {
  auto* angle = static_cast<ZR_ELWIZ_back_angle_s*>(client);
  writeField(dialog, angle->text, mtAskItem(dialog, angle->slider)->dvalue);
}

// Only a value within the step's range moves the slider. The emulated
// toolkit reports a text only when it is committed, so each report here is
// a commit.
void angleTyped(MT_dialog_p dialog, int, void* client) {
  auto* angle = static_cast<ZR_ELWIZ_back_angle_s*>(client);
  double value = tessun::textValue(mtAskItem(dialog, angle->text)->text);
  // With the class A limits of 5 and 40, typing 45 shows the rule text and returns. The slider
  // keeps its old position while the text still reads 45.
  if (tessun::outsideRange(value, angle->low, angle->high)) {
    ZR_ELWIZ_show_back_angle_error(angle->rule);
    return;
  }
  mtAskItem(dialog, angle->slider)->dvalue = value;
}

}  // namespace

// Only records the step, texts and the dialog item numbers for X, Y and Z, where an index below
// zero leaves that axis unwritten. The pick frame itself is set up later by
// ZR_ELWIZ_start_point_pick.
void ZR_ELWIZ_init_point_pick(ZR_ELWIZ_point_pick_s* pick, Corvane::ZR_WIZ_design_step* step, const char* prompt,
                              const char* marker, int x, int y, int z) {
  pick->step = step;
  pick->prompt = prompt;
  pick->marker = marker;
  pick->fields[0] = x;
  pick->fields[1] = y;
  pick->fields[2] = z;
}

// Binds the pick frame to this dialog before arming the selection, because the pick callback
// writes into the dialog held by the frame. If arming fails, the dialog closes at once with the
// point-dialog result, so the user falls back to the point dialog.
void ZR_ELWIZ_start_point_pick(MT_dialog_p dialog, ZR_ELWIZ_point_pick_s* pick) {
  UI_POINT_frame_p frame = &pick->frame;
  UI_POINT_show_toolbar(frame);
  UI_POINT_set_reset_frame(frame, false);
  UI_POINT_set_dialog_data(frame, dialog);
  UI_POINT_set_method(frame, 0);
  UI_POINT_set_point_type(frame, 0);
  UI_POINT_init_options(UI_POINT_ask_options_ptr(frame));
  if (!activatePick(pick)) mtEndEventLoop(dialog, ZR_ELWIZ_POINT_DIALOG_RESULT);
}

void ZR_ELWIZ_stop_point_pick(ZR_ELWIZ_point_pick_s* pick) { UI_POINT_deactivate_selection(&pick->frame); }

// Maps a point from the wizard's vehicle coordinate system, given by its origin and 3x3 matrix,
// into absolute work coordinates. ZR_ELWIZ_work_to_vehicle is the inverse mapping.
void ZR_ELWIZ_vehicle_to_work(Corvane::ZR_WIZ_design_step* step, const double vehicle[3], double work[3]) {
  double origin[3], matrix[9];
  wizardOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, work);
}

void ZR_ELWIZ_work_to_vehicle(Corvane::ZR_WIZ_design_step* step, const double work[3], double vehicle[3]) {
  double origin[3], matrix[9];
  wizardOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, work, vehicle);
}

// The marker is placed at the work-coordinate position of the vehicle point. The label call is
// given a writable copy of the text, including its terminating null.
void ZR_ELWIZ_show_point_marker(Corvane::ZR_WIZ_design_step* step, const double vehicle[3], const char* text) {
  double work[3];
  ZR_ELWIZ_vehicle_to_work(step, vehicle, work);
  std::vector<char> label(text, text + std::char_traits<char>::length(text) + 1);
  ZR_UTIL_display_point_label(work, label.data());
}

// vehicle is both input and output. Its current value, converted to work coordinates, seeds the
// point dialog. On Cancel the function returns false and vehicle is left unchanged; otherwise
// vehicle takes the answer converted back.
bool ZR_ELWIZ_ask_point_by_dialog(Corvane::ZR_WIZ_design_step* step, const char* prompt, double vehicle[3]) {
  double point[3];
  ZR_ELWIZ_vehicle_to_work(step, vehicle, point);
  int response = 0;
  ZR_UTIL_pick_point_location(prompt, point, &response);
  if (response == MT_CANCEL) return false;
  ZR_ELWIZ_work_to_vehicle(step, point, vehicle);
  return true;
}

// A null entry in texts starts that axis at 0 and is never written back. On Cancel nothing changes
// and store is not called. Otherwise the texts are updated, stored, the step is marked done and
// the marker moves to the new point.
void ZR_ELWIZ_ask_point_texts(Corvane::ZR_WIZ_design_step* step, const char* prompt, const char* marker,
                              std::string* const texts[3], const std::function<void()>& store) {
  double point[3];
  for (int i = 0; i < 3; ++i) point[i] = texts[i] ? tessun::textValue(*texts[i]) : 0.0;
  if (!ZR_ELWIZ_ask_point_by_dialog(step, prompt, point)) return;
  for (int i = 0; i < 3; ++i)
    if (texts[i]) *texts[i] = tessun::formatValue(point[i]);
  store();
  step->setStatus(true);
  DSS_TEMP_erase_temp_display();
  ZR_ELWIZ_show_point_marker(step, point, marker);
}

// With stored texts the three fields show them as they are. Without them, each field shows what
// the app's openingValue returns for that row name and the formatted default SgRP coordinate.
void ZR_ELWIZ_show_sgrp_fields(MT_dialog_p dialog, const ZR_ELWIZ_point_pick_s* pick, const char* const* stored) {
  if (stored) {
    for (int i = 0; i < 3; ++i) tessun::dialogItem(dialog, pick->fields[i]).text = stored[i];
    return;
  }
  const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  const double sgrp[3] = {rec->sgrp_x, rec->sgrp_y, rec->sgrp_z};
  const char* const rows[3] = {"Hip_Point_X_exp_v1", "Hip_Point_Y_exp_v1", "Hip_Point_Z_exp_v1"};
  Corvane::ZR_ELWIZ_app* app = Corvane::ZR_ELWIZ_app_of(pick->step);
  for (int i = 0; i < 3; ++i)
    tessun::dialogItem(dialog, pick->fields[i]).text = app->openingValue(rows[i], tessun::formatValue(sgrp[i]));
}

// Reads the three field texts as numbers and marks that point, so the marker matches what the
// dialog shows.
void ZR_ELWIZ_mark_pick_fields(MT_dialog_p dialog, const ZR_ELWIZ_point_pick_s* pick, const char* marker) {
  double point[3];
  for (int i = 0; i < 3; ++i) point[i] = tessun::textValue(tessun::dialogItem(dialog, pick->fields[i]).text);
  ZR_ELWIZ_show_point_marker(pick->step, point, marker);
}

// Ends the dialog with the button's own item number, which ZR_ELWIZ_run_sgrp_page compares with
// kIllustration.
void ZR_ELWIZ_illustration_cb(MT_dialog_p dialog, int item, void*) { mtEndEventLoop(dialog, item); }

// The flag is set so that the next opening of the page fills the dialog from stored values, even
// while the step's status is still false.
void ZR_ELWIZ_show_step_illustration(const char* bitmap, bool* shown) {
  *shown = true;
  std::vector<char> name(bitmap, bitmap + std::char_traits<char>::length(bitmap) + 1);
  ZR_UTIL_show_illustration(name.data());
}

// Takes three consecutive items: the label at first, the slider at first + 1 and the text at first
// + 2. The slider starts at the low limit. Both callbacks hold angle as their client, so angle
// must live as long as the dialog.
void ZR_ELWIZ_set_back_angle_items(MT_item_s* items, int first, ZR_ELWIZ_back_angle_s* angle) {
  angle->slider = first + 1;
  angle->text = first + 2;
  tessun::setLabel(items[first], "Back Angle (A40)");
  tessun::setSlider(items[angle->slider], angle->low, angle->high, angle->low);
  items[angle->slider].valueChanged = sliderMoved;
  items[angle->slider].valueClient = angle;
  tessun::setTextField(items[angle->text], "", "");
  items[angle->text].valueChanged = angleTyped;
  items[angle->text].valueClient = angle;
}

void ZR_ELWIZ_show_back_angle(MT_dialog_p dialog, const ZR_ELWIZ_back_angle_s* angle, const std::string& text) {
  mtAskItem(dialog, angle->text)->text = text;
  double value = tessun::textValue(text);
  // The text is shown unchanged, but the slider is clamped. For example, text "50" with limits 5
  // and 40 puts the slider at 40.
  mtAskItem(dialog, angle->slider)->dvalue = std::min(std::max(value, angle->low), angle->high);
}

// A null rule shows an empty line under the heading.
void ZR_ELWIZ_show_back_angle_error(const char* rule) {
  tessun::showRangeError("Back Angle - A40(L40):", {rule ? rule : ""});
}

// The sign of W20 decides the side: for example, -370 gives left and 370 gives right. At zero the
// user is asked only when report is set. Left or Right sets the side, while any other answer marks
// the step's result false and leaves *leftSide as it was. At zero without report, *leftSide is not
// touched. The return value is always true.
bool ZR_ELWIZ_decide_driver_side(Corvane::ZR_WIZ_design_step* step, double w20, bool report, bool* leftSide) {
  if (w20 < 0.0) {
    *leftSide = true;
  } else if (w20 > 0.0) {
    *leftSide = false;
  } else if (report) {
    const char* lines[] = {"It's not possible to determine which side of the vehicle the",
                           "driver is on when \"Y Coordinate of Hip Point (SgRP) - W20\"",
                           "is set to zero. Please choose which side the driver is on or",
                           "choose Cancel to return to this step and redefine the input."};
    const char* buttons[] = {"Left", "Right", "Cancel"};
    switch (mtMessageDialog("warning", "Driver on Which Side?", lines, 4, buttons, 3, 0)) {
      case 0: *leftSide = true; break;
      case 1: *leftSide = false; break;
      default: step->setResult(false); break;
    }
  }
  return true;
}

// Builds the SgRP page, runs it and handles the two results that end the dialog for more work.
// Every result, including these two, is returned to the caller.
int ZR_ELWIZ_run_sgrp_page(ZR_ELWIZ_sgrp_page_s* page, MT_post_constructor_f open, MT_destructor_f close,
                           void* client) {
  using namespace ZR_ELWIZ_sgrp_page;
  Corvane::ZR_WIZ_design_step* step = page->step;
  // The pick's X, Y and Z go to the L31, W20 and H70 fields.
  ZR_ELWIZ_init_point_pick(&page->pick, step, ZR_ELWIZ_SGRP_PROMPT, ZR_ELWIZ_SGRP_MARKER, kL31, kW20, kH70);
  MT_item_s items[kItemCount];
  step->drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setTextField(items[kL31], "SgRP Length Coordinate (L31)", "");
  tessun::setTextField(items[kW20], "SgRP Width Coordinate (W20)", "");
  tessun::setTextField(items[kH70], "SgRP Height Coordinate (H70)", "");
  tessun::setSeparator(items[kAngleSeparator]);
  ZR_ELWIZ_set_back_angle_items(items, kAngleLabel, &page->angle);
  // The list starts empty. ZR_ELWIZ_open_sgrp_page fills it from page->travelChoices.
  tessun::setChoice(items[kTravel], MT_OPTION_MENU, "Seat Track Travel (TL23)", {}, 0);
  tessun::setButton(items[kIllustration], "Illustration>>", ZR_ELWIZ_illustration_cb, step);
  tessun::setSelection(items[kSelection]);

  int result = tessun::runStepDialog(step, items, kItemCount, open, close, client);
  if (result == kIllustration) {
    ZR_ELWIZ_show_step_illustration("illu_eye_sae2.bmp", page->illustrationShown);
  } else if (result == ZR_ELWIZ_POINT_DIALOG_RESULT) {
    // This fallback starts from the stored values. Only the three SgRP texts are edited; L40 and
    // the travel codes keep their stored values.
    ZR_ELWIZ_sgrp_values_s values;
    page->ask(&values);
    std::string sgrp[3] = {values.l31, values.w20, values.h70};
    std::string* const texts[3] = {&sgrp[0], &sgrp[1], &sgrp[2]};
    ZR_ELWIZ_ask_point_texts(step, ZR_ELWIZ_SGRP_PROMPT, ZR_ELWIZ_SGRP_MARKER, texts, [&] {
      // snprintf cuts each text to its fixed buffer and always ends it with a null. This runs only
      // when the point dialog was not cancelled.
      std::snprintf(values.l31, sizeof values.l31, "%s", sgrp[0].c_str());
      std::snprintf(values.w20, sizeof values.w20, "%s", sgrp[1].c_str());
      std::snprintf(values.h70, sizeof values.h70, "%s", sgrp[2].c_str());
      page->store(values);
    });
  }
  return result;
}

// Picking is armed before the fields are filled.
void ZR_ELWIZ_open_sgrp_page(MT_dialog_p dialog, ZR_ELWIZ_sgrp_page_s* page) {
  using namespace ZR_ELWIZ_sgrp_page;
  Corvane::ZR_WIZ_design_step* step = page->step;
  ZR_ELWIZ_start_point_pick(dialog, &page->pick);
  MT_item_s& travel = tessun::dialogItem(dialog, kTravel);
  travel.choices = page->travelChoices;

  int choice = 0;
  // Stored values are used once the step has been done or right after its illustration was shown.
  // Otherwise defaults are used, and the travel choice comes from the record's travel_band.
  if (step->askStatus() || *page->illustrationShown) {
    ZR_ELWIZ_sgrp_values_s values;
    page->ask(&values);
    const char* const sgrp[3] = {values.l31, values.w20, values.h70};
    ZR_ELWIZ_show_sgrp_fields(dialog, &page->pick, sgrp);
    // When angleShown is set, the stored L40 is passed through it before it is displayed.
    ZR_ELWIZ_show_back_angle(dialog, &page->angle, page->angleShown ? page->angleShown(values.l40) : values.l40);
    choice = page->choiceOfCodes(values.tl23, values.tl23Eec);
  } else {
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    ZR_ELWIZ_show_sgrp_fields(dialog, &page->pick, nullptr);
    ZR_ELWIZ_show_back_angle(
        dialog, &page->angle,
        Corvane::ZR_ELWIZ_app_of(step)->openingValue("Back_Angle_exp_v1", tessun::formatValue(rec->back_angle)));
    choice = rec->travel_band;
  }
  *page->illustrationShown = false;
  tessun::selectChoice(travel, choice);

  ZR_ELWIZ_mark_pick_fields(dialog, &page->pick, ZR_ELWIZ_SGRP_MARKER);
  ZR_ELWIZ_show_step_dialog(step, dialog, ZR_ELWIZ_VEHICLE_PROMPT);
}

// Selection is switched off before the fields are read. The travel choice is turned back into
// codes by the page's own codesOfChoice, and every text is cut to its buffer.
void ZR_ELWIZ_close_sgrp_page(MT_dialog_p dialog, ZR_ELWIZ_sgrp_page_s* page) {
  using namespace ZR_ELWIZ_sgrp_page;
  ZR_ELWIZ_stop_point_pick(&page->pick);
  ZR_ELWIZ_sgrp_values_s values;
  page->codesOfChoice(tessun::dialogItem(dialog, kTravel).ivalue, &values.tl23, &values.tl23Eec);
  std::snprintf(values.l31, sizeof values.l31, "%s", tessun::dialogItem(dialog, kL31).text.c_str());
  std::snprintf(values.w20, sizeof values.w20, "%s", tessun::dialogItem(dialog, kW20).text.c_str());
  std::snprintf(values.h70, sizeof values.h70, "%s", tessun::dialogItem(dialog, kH70).text.c_str());
  std::snprintf(values.l40, sizeof values.l40, "%s", tessun::dialogItem(dialog, kAngleText).text.c_str());
  page->store(values);
  // Erasing the temporary display removes the SgRP marker when the page closes.
  DSS_TEMP_erase_temp_display();
  tessun::markStepEntered(page->step);
}

namespace Corvane {

// ---------------------------------------------------------------------------
// Vehicle-parameter group.

ZR_DEFINE_CLASS(ZR_ELWIZ_para_group, ZR_WIZ_step_group, 0x4d, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_ELWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_ELWIZ_para_group, WIZARD_step_group)

namespace {

// Runs a parameter step's check when `step` is of class Step.
template <class Step>
bool checkAs(WIZARD_step* step) {
  // Returns true only when step is of class Step. This lets the chain in apply stop at the first
  // class that matches, so at most one check runs.
  auto* typed = dynamic_cast<Step*>(step);
  if (!typed) return false;
  ZR_ELWIZ_apply_check(typed);
  return true;
}

}  // namespace

// Does nothing unless the current step belongs to this group.
void ZR_ELWIZ_para_group::apply() {
  WIZARD_step* current = askApp()->getCurrentStep();
  if (!current || current->askGroup() != this) return;
  checkAs<ZR_ELWIZ_para_class_a_step>(current) || checkAs<ZR_ELWIZ_para_class_b1_step>(current) ||
      checkAs<ZR_ELWIZ_para_class_b2_step>(current) || checkAs<ZR_ELWIZ_para_2002_step>(current) ||
      checkAs<ZR_ELWIZ_para_2002_as_step>(current) || checkAs<ZR_ELWIZ_para_2002_fs_step>(current);
}

// Agrees with askMb3Actions, which builds exactly one action.
int ZR_ELWIZ_para_group::askNumMb3Actions() { return 1; }

// The edit action targets the class B1 step unless eye or head is chosen and the class option is
// zero. In that case it targets the 2002 step under SEP2002 and the class A step under any other
// standard.
WIZ_wiznav_3mb_action_s* ZR_ELWIZ_para_group::askMb3Actions() {
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(this);
  int step = ZR_ELWIZ_CLASS_B1_STEP;
  if (app->isEyeOrHeadChosen()) {
    int standard = app->askStandard(), vehicleClass = 0, percentile = 0;
    app->askClassGroup()->askClassOptions(&vehicleClass, &percentile);
    if (vehicleClass == 0) step = standard == ZR_ELWIZ_SEP2002 ? ZR_ELWIZ_2002_STEP : ZR_ELWIZ_CLASS_A_STEP;
  }
  return ZR_ELWIZ_make_edit_action(askIndex(), step);
}

// The group opens once the class group has passed when eye or head is chosen, and once the
// standard group has passed otherwise.
bool ZR_ELWIZ_para_group::isAvailable() {
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(this);
  return app->isStepPassed(app->isEyeOrHeadChosen() ? ZR_ELWIZ_CLASS_GROUP : ZR_ELWIZ_STANDARD_GROUP, 0);
}

// ---------------------------------------------------------------------------
// Class A step of JUN1997 and OCT1985.

ZR_DEFINE_CLASS(ZR_ELWIZ_para_class_a_step, ZR_WIZ_design_step, 0x54, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

namespace {

const tessun::ClassRegistrar<ZR_ELWIZ_para_group, ZR_ELWIZ_para_class_a_step> classARegistrar;

using namespace ZR_ELWIZ_sgrp_page;

// These limits and the rule text feed both the dialog slider and check_input. They must be changed
// together.
const char* const kClassAAngleRule = "The Back Angle must be in the range 5-40 degrees.";
constexpr double kClassAAngleLow = 5.0;
constexpr double kClassAAngleHigh = 40.0;

// Set when the step's illustration was just shown; the next opening then
// takes the stored values and clears it.
bool classAIllustrationShown = false;

// The three seat-track-travel lists of the step.
enum ClassATravelCase { kClassAOct1985, kJun1997, kJun1997Eec };

// OCT1985 has a single list whatever the EEC choice. Any other standard takes the EEC list only
// when EEC is chosen.
ClassATravelCase classATravelCaseOf(ZR_ELWIZ_app* app) {
  int standard = app->askStandard();
  bool eec = app->isEecChosen();
  if (standard == ZR_ELWIZ_OCT1985) return kClassAOct1985;
  return eec ? kJun1997Eec : kJun1997;
}

// The lists have 7, 3 and 7 entries, each ending with the fixed-seat entry. inch changes only the
// labels, not the positions, and classACodesOfChoice depends on these positions.
std::vector<std::string> classATravelChoices(ClassATravelCase travel, bool inch) {
  switch (travel) {
    case kClassAOct1985:
      if (inch) return {"6.5 inch", "6.0 inch", "5.5 inch", "5.0 inch", "4.5 inch", "4.0 inch", "Fixed Seat"};
      return {"165mm", "152mm", "140mm", "127mm", "114mm", "102mm", "Fixed Seat"};
    case kJun1997:
      if (inch) return {"TL23> 5.23inch", "3.94inch<TL23<5.23 inch", "Fixed Seat(not part of SAE)"};
      return {"TL23>133mm", "100mm<TL23<133mm", "Fixed Seat(not part of SAE)"};
    case kJun1997Eec:
      if (inch)
        return {"TL23>6.22inch",          "5.75inch<TL23<6.22inch", "5.24inch<TL23<5.71inch",
                "4.76inch<TL23<5.20inch", "4.25inch<TL23<4.72inch", "3.94inch<TL23<4.25inch",
                "Fixed Seat(not part of SAE)"};
      return {"TL23>158mm",        "146mm<TL23<158mm", "133mm<TL23<145mm", "121mm<TL23<132mm",
              "108mm<TL23<120mm", "100mm<TL23<108mm", "Fixed Seat(not part of SAE)"};
  }
  return {};
}

// The TL23 code and fine band behind a choice. The fine bands number the
// six EEC bands >158, 146-158, 133-145, 121-132, 108-120 and <108 mm.
void classACodesOfChoice(ClassATravelCase travel, int choice, int* tl23, int* tl23Eec) {
  switch (travel) {
    case kClassAOct1985:
      *tl23 = choice;
      *tl23Eec = choice == 6 ? 5 : choice;
      return;
    case kJun1997: {
      static const int fine[] = {0, 3, 5};
      *tl23 = choice;
      *tl23Eec = choice >= 0 && choice < 3 ? fine[choice] : 5;
      return;
    }
    case kJun1997Eec:
      *tl23 = choice <= 2 ? 0 : choice <= 5 ? 1 : 2;
      *tl23Eec = choice == 6 ? 5 : choice;
      return;
  }
}

// Only the EEC list needs the fine band. TL23 2 always maps to the fixed-seat choice, for example
// codes 1 and 4 give choice 4 and codes 2 and 5 give 6. The other lists take TL23 directly as the
// choice.
int classAChoiceOfCodes(ClassATravelCase travel, int tl23, int tl23Eec) {
  if (travel != kJun1997Eec) return tl23;
  return tl23 == 2 ? 6 : tl23Eec;
}

// Passed as the client of both the opening and closing callbacks. The lambdas hold a pointer to
// it, so they read travel at the moment they are called.
struct ClassADialog {
  ZR_ELWIZ_sgrp_page_s page;
  ClassATravelCase travel = kJun1997;
};

// The travel case and the inch or metric labels are worked out again at each opening, from the
// app's current standard and EEC choice.
void openClassA(MT_dialog_p dialog, void* client) {
  auto* state = static_cast<ClassADialog*>(client);
  state->travel = classATravelCaseOf(ZR_ELWIZ_app_of(state->page.step));
  state->page.travelChoices = classATravelChoices(state->travel, tessun::isInchPart());
  state->page.choiceOfCodes = [state](int tl23, int tl23Eec) { return classAChoiceOfCodes(state->travel, tl23, tl23Eec); };
  state->page.codesOfChoice = [state](int choice, int* tl23, int* tl23Eec) {
    classACodesOfChoice(state->travel, choice, tl23, tl23Eec);
  };
  ZR_ELWIZ_open_sgrp_page(dialog, &state->page);
}

void closeClassA(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_ELWIZ_close_sgrp_page(data->dialog, &static_cast<ClassADialog*>(client)->page);
}

}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_para_class_a_step, ZR_WIZ_design_step)

int ZR_ELWIZ_para_class_a_step::uiMain() {
  // The page state lives on the stack for the whole dialog run. ask and store go through the
  // step's own accessors.
  ClassADialog state;
  ZR_ELWIZ_sgrp_page_s& page = state.page;
  page.step = this;
  page.angle.low = kClassAAngleLow;
  page.angle.high = kClassAAngleHigh;
  page.angle.rule = kClassAAngleRule;
  page.illustrationShown = &classAIllustrationShown;
  page.ask = [this](ZR_ELWIZ_sgrp_values_s* v) {
    askparaclassaParameters(v->l31, v->w20, v->h70, v->l40, &v->tl23, &v->tl23Eec);
  };
  page.store = [this](const ZR_ELWIZ_sgrp_values_s& v) {
    setparaclassaParameters(v.l31, v.w20, v.h70, v.l40, v.tl23, v.tl23Eec);
  };
  return ZR_ELWIZ_run_sgrp_page(&page, openClassA, closeClassA, &state);
}

void ZR_ELWIZ_para_class_a_step::askparaclassaParameters(char* l31, char* w20, char* h70, char* l40, int* tl23,
                                                         int* tl23Eec) {
  ZR_ELWIZ_ask_sgrp_values(this, l31, w20, h70, l40, tl23, tl23Eec);
}

void ZR_ELWIZ_para_class_a_step::setparaclassaParameters(const char* l31, const char* w20, const char* h70,
                                                         const char* l40, int tl23, int tl23Eec) {
  ZR_ELWIZ_set_sgrp_values(this, l31, w20, h70, l40, tl23, tl23Eec);
}

bool ZR_ELWIZ_para_class_a_step::check_input(bool report) {
  if (!tessun::checkStepEntered(this, "No parameters entered for the  97/85 Class A  Step.")) return false;
  char l31[133], w20[133], h70[133], l40[133];
  int tl23 = 0, tl23Eec = 0;
  askparaclassaParameters(l31, w20, h70, l40, &tl23, &tl23Eec);
  bool eec = ZR_ELWIZ_app_of(this)->isEecChosen();

  // L31 is checked only when the EEC points are made.
  double value = 0.0, w20Value = 0.0, a40 = 0.0;
  // L31 and H70 are parsed only to check them; their values land in a scratch variable.
  if (eec && !tessun::checkExpressionTexts({l31}, &value)) return false;
  if (!tessun::checkExpressionTexts({w20}, &w20Value)) return false;
  if (!tessun::checkExpressionTexts({h70}, &value)) return false;
  if (!tessun::checkExpressionTexts({l40}, &a40)) return false;
  // Range errors are shown whatever report says. Only the driver-side question depends on report.
  if (tessun::outsideRange(a40, kClassAAngleLow, kClassAAngleHigh)) {
    ZR_ELWIZ_show_back_angle_error(kClassAAngleRule);
    return false;
  }
  bool leftSide = false;
  // The stored side is read first, so that a zero W20 without a report writes it back unchanged. A
  // Cancel in the side question shows up only through the step's result.
  askleftside(&leftSide);
  ZR_ELWIZ_decide_driver_side(this, w20Value, report, &leftSide);
  setleftside(leftSide);
  return true;
}

}  // namespace Corvane
