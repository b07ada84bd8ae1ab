// The seat-belt anchorage wizard's occupant position step (the SgRP typed
// or picked, the back angle with its scale, the floor typed or picked, the
// two illustrations) with its check, and its group.
#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_point.h"
#include "host/eyedata.h"
#include "host/part.h"
#include "host/point.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_sbawiz_app.h"
#include "occupant_checks/zr_sbawiz_defaults.h"

namespace {

using Corvane::ZR_SBAWIZ_app;
using Corvane::ZR_SBAWIZ_parameters_step;

// Five texts in the order L31, W20, H70, A40, floor; this index order is shared with
// askParameters, setParameters, kFields and the text indexes below.
constexpr int kCount = ZR_SBAWIZ_parameters_step::kParamCount;
// Text indexes.
enum { kL31 = 0, kW20, kH70, kA40, kFloor };

// Items of the dialog.
enum {
  kParametersIntro = 0,
  kParametersSeparator,
  // The frame group holds the three SgRP fields in one column.
  kFrameStart,
  kL31Field,
  kW20Field,
  kH70Field,
  kFrameEnd,
  // The back angle row puts the A40 text and the scale side by side in two columns.
  kAngleRow,
  kA40Field,
  kScale,
  kAngleRowEnd,
  // The floor row puts the floor text next to the point button.
  kFloorRow,
  kFloorField,
  kFloorButton,
  kFloorRowEnd,
  // The three buttons end the dialog; uiMain recognises them as the dialog result offset by
  // WIZ_get_item_offset plus their index.
  kZoneButton,
  kTetherButton,
  kParametersItemCount
};

// Maps a text index to its dialog item, for example kFields[kA40] is kA40Field; the first three
// are the fields sgrpPicked fills.
const int kFields[kCount] = {kL31Field, kW20Field, kH70Field, kA40Field, kFloorField};

// The result that asks for the SgRP with the point dialog when the dialog
// cannot select in the graphics window.
constexpr int kParametersPointDialogResult = 888;

// These bounds serve three places: the slider's range, the check of a typed angle and the check in
// CheckInput.
constexpr double kMinBackAngle = 5.0;
constexpr double kMaxBackAngle = 40.0;

// What the dialog's handlers share while it is shown.
struct ParametersDialog {
  // The frame holds the point selection state; dialog is filled by openParameters and step by
  // uiMain before the run.
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_SBAWIZ_parameters_step* step = nullptr;
};

ZR_SBAWIZ_app* parametersAppOf(ZR_SBAWIZ_parameters_step* step) { return static_cast<ZR_SBAWIZ_app*>(step->askApp()); }

// The SgRP and floor are shown in the vehicle's coordinate system set on the app, while picks and
// labels work in absolute coordinates; these two helpers convert between them.
void vehicleToAbsolute(ZR_SBAWIZ_parameters_step* step, const double vehicle[3], double absolute[3]) {
  double origin[3], matrix[9];
  parametersAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, absolute);
}

void absoluteToVehicle(ZR_SBAWIZ_parameters_step* step, const double absolute[3], double vehicle[3]) {
  double origin[3], matrix[9];
  parametersAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, vehicle);
}

// Copies the step's stored text for one index into a std::string through a ZR_SBAWIZ_TEXT_SIZE
// buffer.
std::string paramText(ZR_SBAWIZ_parameters_step* step, int index) {
  char text[Corvane::ZR_SBAWIZ_TEXT_SIZE] = "";
  step->askParameters(index, text);
  return text;
}

// The point passed in is in absolute coordinates; the display is refreshed before the label is
// drawn.
void labelSgRP(double point[3]) {
  DISP_refresh();
  char text[] = "SgRP Point";
  ZR_UTIL_display_point_label(point, text);
}

// Declared ahead because the selection start and the pick handler call each other.
void sgrpPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Starts the in-dialog selection; a dialog that cannot select ends so that
// the point dialog asks instead.
void parametersActivateSelection(ParametersDialog* d, const char* prompt) {
  // A nonzero return from the activation ends the dialog with kParametersPointDialogResult, which
  // makes uiMain ask for the SgRP with pickSgRP instead.
  if (UI_POINT_activate_selection(&d->frame, prompt, sgrpPicked, d) != 0)
    mtEndEventLoop(d->dialog, kParametersPointDialogResult);
}

void sgrpPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* d = static_cast<ParametersDialog*>(client);
  double absolute[3] = {point[0], point[1], point[2]}, vehicle[3];
  absoluteToVehicle(d->step, absolute, vehicle);
  // The pick only fills the three text fields in vehicle coordinates; the step's stored texts
  // change only when the dialog closes.
  for (int i = 0; i < 3; ++i) mtAskItem(d->dialog, kFields[i])->text = tessun::formatValue(vehicle[i]);
  labelSgRP(absolute);
  UI_POINT_deactivate_selection(frame);
  // Selection is deactivated and started again so the user can pick again; if the restart fails,
  // the dialog ends for the point dialog.
  parametersActivateSelection(d, "Define SgRP Point");
}

// A back angle typed in the range moves the scale; a confirmed one out of
// it is refused.
void backAngleTyped(MT_dialog_p dialog, int, void*) {
  const double angle = tessun::textValue(mtAskItem(dialog, kA40Field)->text);
  // For example, 30 moves the scale to 30, while 45 leaves both the text and the scale as they are
  // and shows the range error; the out-of-range text stays until CheckInput refuses it.
  if (angle >= kMinBackAngle && angle <= kMaxBackAngle) {
    mtAskItem(dialog, kScale)->dvalue = angle;
    return;
  }
  tessun::showRangeError("Back Angle - A40:", {"The Back Angle must be in the range 5-40 degrees."});
}

void scaleMoved(MT_dialog_p dialog, int, void*) {
  // The scale's value is written back as text, replacing any expression that was typed.
  mtAskItem(dialog, kA40Field)->text = tessun::formatValue(mtAskItem(dialog, kScale)->dvalue);
}

void openParameters(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<ParametersDialog*>(client);
  // The dialog must be stored before the selection starts, because a failed activation ends the
  // loop of d->dialog.
  d->dialog = dialog;
  UI_POINT_set_reset_frame(&d->frame, false);
  UI_POINT_set_dialog_data(&d->frame, dialog);
  UI_POINT_set_method(&d->frame, 0);
  UI_POINT_set_point_type(&d->frame, 0);
  parametersActivateSelection(d, "Define Sgrp Point");
  for (int i = 0; i < kCount; ++i) mtAskItem(dialog, kFields[i])->text = paramText(d->step, i);
  // The scale starts from the stored A40 text's value, not from the slider's built-in minimum.
  mtAskItem(dialog, kScale)->dvalue = tessun::textValue(paramText(d->step, kA40));
  const int standard = parametersAppOf(d->step)->askStandard();
  // Standard 0 (J383) greys the tether button and standard 1 (J1369) greys the zone button;
  // standard 2 keeps both.
  if (standard == 0) mtChangeItemSensitivity(dialog, kTetherButton, false);
  if (standard == 1) mtChangeItemSensitivity(dialog, kZoneButton, false);
  parametersAppOf(d->step)->setCurrentDialogData(dialog);
  mtPromptArea("Input the parameter and select the anchorage plane");
}

void closeParameters(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<ParametersDialog*>(client);
  // Selection stops before the texts are stored; all five are saved exactly as typed, expressions
  // included, and evaluated only in CheckInput.
  UI_POINT_deactivate_selection(&d->frame);
  for (int i = 0; i < kCount; ++i) d->step->setParameters(i, mtAskItem(data->dialog, kFields[i])->text.c_str());
  tessun::markStepEntered(d->step);
}

}  // namespace

namespace Corvane {

int ZR_SBAWIZ_parameters_step::uiMain() {
  // The struct lives on this stack frame for the whole dialog run, since every handler reaches it
  // through the client pointer &d.
  ParametersDialog d;
  d.step = this;
  MT_item_s items[kParametersItemCount];
  drawIntroArea(items, kParametersIntro);
  tessun::setSeparator(items[kParametersSeparator]);
  tessun::setBeginGroup(items[kFrameStart], 1);
  items[kFrameStart].label = "Select SgRP or Input Coordinates Directly";
  tessun::setTextField(items[kL31Field], "SgRP Length Coordinate (L31)", "");
  tessun::setTextField(items[kW20Field], "SgRP Width Coordinate (W20)", "");
  tessun::setTextField(items[kH70Field], "SgRP Height Coordinate (H70)", "");
  tessun::setEndGroup(items[kFrameEnd]);
  tessun::setBeginGroup(items[kAngleRow], 2);
  tessun::setTextField(items[kA40Field], "Back Angle (A40)", "");
  items[kA40Field].valueChanged = backAngleTyped;
  // The scale starts at the minimum only until openParameters moves it to the stored angle.
  tessun::setSlider(items[kScale], kMinBackAngle, kMaxBackAngle, kMinBackAngle);
  items[kScale].valueChanged = scaleMoved;
  tessun::setEndGroup(items[kAngleRowEnd]);
  tessun::setBeginGroup(items[kFloorRow], 2);
  tessun::setTextField(items[kFloorField], "Vertical Position of Floor", "");
  tessun::setButton(items[kFloorButton], "Select a point to define the position");
  items[kFloorButton].bitmap = "topointdialog";
  tessun::setEndGroup(items[kFloorRowEnd]);
  tessun::setButton(items[kZoneButton], "Illustation(J383)>>");
  tessun::setButton(items[kTetherButton], "Illustration(J1369)>>");

  // Point options are set on the frame before the toolbar is shown and the dialog runs, with the
  // work part as context.
  UI_POINT_options_s* options = UI_POINT_ask_options_ptr(&d.frame);
  UI_POINT_init_options(options);
  options->contextPart = CONTEXT_ask_work_part();
  UI_POINT_show_toolbar(&d.frame);

  // The run finishes from here, in both modes; the offer stays for the
  // steps shown after it.
  WIZ_step_enable_finish_button(askDialogDefinition());
  // Button actions run after the dialog has ended, and the result is returned unchanged to the
  // caller.
  const int result = tessun::runStepDialog(this, items, kParametersItemCount, openParameters, closeParameters, &d);
  const int offset = WIZ_get_item_offset(this);
  if (result == kParametersPointDialogResult) {
    pickSgRP();
  } else if (result == offset + kFloorButton) {
    DISP_refresh();
    pickFloor();
  } else if (result == offset + kZoneButton) {
    showZoneIllustration();
  } else if (result == offset + kTetherButton) {
    ZR_SBAWIZ_display_tether_illustration();
  }
  return result;
}

void ZR_SBAWIZ_parameters_step::pickSgRP() {
  double vehicle[3], point[3];
  // The stored SgRP texts are evaluated and converted to absolute coordinates to seed the point
  // dialog.
  for (int i = 0; i < 3; ++i) vehicle[i] = tessun::textValue(paramText(this, i));
  vehicleToAbsolute(this, vehicle, point);
  int response = 0;
  ZR_UTIL_pick_point_location("Define SgRP point", point, &response);
  // Cancel or Back leaves the stored SgRP texts untouched.
  if (response == MT_CANCEL || response == MT_BACK) return;
  absoluteToVehicle(this, point, vehicle);
  for (int i = 0; i < 3; ++i) setParameters(i, tessun::formatValue(vehicle[i]).c_str());
  labelSgRP(point);
}

void ZR_SBAWIZ_parameters_step::pickFloor() {
  // The point dialog is seeded at the vehicle point (0, 0, floor).
  double vehicle[3] = {0.0, 0.0, tessun::textValue(paramText(this, kFloor))}, point[3];
  vehicleToAbsolute(this, vehicle, point);
  int response = 0;
  ZR_UTIL_pick_point_location("Define the floor point", point, &response);
  if (response == MT_CANCEL || response == MT_BACK) return;
  // Only the height counts.
  absoluteToVehicle(this, point, vehicle);
  // For example, a pick at vehicle (1200, -350, 310) stores only 310 as the floor.
  setParameters(kFloor, tessun::formatValue(vehicle[2]).c_str());
}

void ZR_SBAWIZ_parameters_step::showZoneIllustration() {
  int location = 0, routing = 0, seatType = 0;
  // The picture follows the stored general options; the zone button is greyed under standard 1.
  parametersAppOf(this)->askGeneralOptionsStep()->askGeneralOptions(&location, &routing, &seatType);
  ZR_SBAWIZ_display_zone_illustration(ZR_SBAWIZ_zone_picture_index(location, routing, seatType),
                                      "Display illustration for pelvic restraint and upper torso restraint.",
                                      "Illustration");
}

bool ZR_SBAWIZ_parameters_step::CheckInput() {
  // An unentered step fails before any text is evaluated.
  if (!tessun::checkStepEntered(this, "No parameters entered for the Occupant Position Step.")) return false;
  std::vector<std::string> texts;
  for (int i = 0; i < kCount; ++i) texts.push_back(paramText(this, i));
  double values[kCount] = {};
  bool ok = tessun::checkExpressionTexts(texts, values);
  // The range test runs only when all five texts evaluate; for example, an A40 of 45 shows the
  // error and returns false.
  if (ok && (values[kA40] < kMinBackAngle || values[kA40] > kMaxBackAngle)) {
    tessun::showRangeError("Back Angle - A40:", {"The Back Angle (A40) must be in the range 5-40 degree."});
    ok = false;
  }
  mtClearStatusArea();
  // The step's result always mirrors this check, so a failed check clears a result set earlier.
  setResult(ok);
  return ok;
}

void ZR_SBAWIZ_parameters_group::apply() {
  setReadyForApply(false);
  // The group has one step, at index 0, which apply marks as done.
  static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0))->setResult(true);
}

bool ZR_SBAWIZ_parameters_group::isAvailable() {
  auto* app = static_cast<ZR_SBAWIZ_app*>(askApp());
  // Standard 0 needs the general options step's result; standards 1 and 2 need the child options
  // step's result, so with both standards the general step does not gate this group.
  return app->askStandard() == 0 ? app->askGeneralOptionsStep()->askResult()
                                 : app->askChildOptionsStep()->askResult();
}

int ZR_SBAWIZ_parameters_group::askNumMb3Actions() { return 1; }
// One action, jumping to this group's step 0.
WIZ_wiznav_3mb_action_s* ZR_SBAWIZ_parameters_group::askMb3Actions() {
  return ZR_SBAWIZ_edit_action(askGroupNumber(), 0);
}

}  // namespace Corvane
