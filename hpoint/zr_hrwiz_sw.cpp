// The steering wheel step of the hand reach wizard: the four steering wheel
// values (L11, H17, W9, A18), typed or set by picking the steering wheel
// centre relative to the occupant's accelerator heel point, with their
// range checks and the centre marker.
#include "hpoint/zr_hrwiz_app.h"

#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_point.h"
#include "hpoint/zr_hrwiz_defaults.h"
#include "host/eyedata.h"
#include "host/part.h"
#include "host/point.h"
#include "host/vehicle.h"

namespace {

using Corvane::ZR_HRWIZ_app;
using Corvane::ZR_HRWIZ_occupant_step;
using Corvane::ZR_HRWIZ_sw_step;

// Dialog positions from the step's first item.
enum { kHrSwIntro = 0, kHrSwSeparator, kL11, kH17, kW9, kA18, kHrSwIllustration, kHrSwItemCount };

// Value indices of the step, and of the occupant values the centre needs.
enum { kL11Value = 0, kH17Value = 1 };
enum { kOccH30 = 2, kOccL8 = 4, kOccW20 = 5, kOccH70 = 6 };

// The result that asks for the centre with the point dialog when the dialog
// cannot select in the graphics window.
constexpr int kHrSwPointDialogResult = 888;

constexpr const char* kPickPrompt = "Define the Steering Wheel Center";

// The allowed range of a value by the part's units (index 0 millimetre,
// 1 inch), with the code of its message. The checks run in table order.
struct Limit {
  int index;
  int code;
  const char* label;
  double low[2];
  double high[2];
  bool angle;
};

const Limit kLimits[ZR_HRWIZ_sw_step::kParaCount] = {
    {0, ZR_HRWIZ_MSG_L11, "AHP to SWC Length (L11)", {152.0, 6.0}, {660.0, 26.0}, false},
    {1, ZR_HRWIZ_MSG_H17, "AHP to SWC Height (H17)", {530.0, 20.87}, {838.0, 33.0}, false},
    {2, ZR_HRWIZ_MSG_W9, "Steering Wheel Diameter (W9)", {330.0, 13.0}, {600.0, 23.6}, false},
    {3, ZR_HRWIZ_MSG_A18, "Steering Wheel Angle (A18)", {10.0, 10.0}, {77.0, 77.0}, true},
};

// What the dialog's handlers share while it is shown: the field texts, the
// point frame of the in-dialog selection, the dialog and the step.
struct SwDialog {
  char texts[ZR_HRWIZ_sw_step::kParaCount][Corvane::ZR_HRWIZ_TEXT_SIZE] = {};
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_HRWIZ_sw_step* step = nullptr;
};

ZR_HRWIZ_app* hrSwAppOf(ZR_HRWIZ_sw_step* step) { return static_cast<ZR_HRWIZ_app*>(step->askApp()); }

void vehicleToWork(ZR_HRWIZ_sw_step* step, const double vehicle[3], double work[3]) {
  double origin[3], matrix[9];
  hrSwAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, work);
}

void workToVehicle(ZR_HRWIZ_sw_step* step, const double work[3], double vehicle[3]) {
  double origin[3], matrix[9];
  hrSwAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, work, vehicle);
}

// The steering wheel centre of the current values, in work-part coordinates.
void centreInWork(ZR_HRWIZ_sw_step* step, double work[3]) {
  double swc[3];
  ZR_HRWIZ_ask_swc(hrSwAppOf(step)->askOccupantStep(), step, swc);
  vehicleToWork(step, swc, work);
}

// Sets L11 and H17 from a centre given in work-part coordinates; y plays no
// part. A value that has not moved keeps the text the user typed.
void takeCentre(ZR_HRWIZ_sw_step* step, const double work[3]) {
  double swc[3], occupant[ZR_HRWIZ_occupant_step::kParaCount];
  workToVehicle(step, work, swc);
  hrSwAppOf(step)->askOccupantStep()->askAllParaValue(occupant);
  const double values[2] = {swc[0] - occupant[kOccL8], swc[2] - (occupant[kOccH70] - occupant[kOccH30])};
  const int indices[2] = {kL11Value, kH17Value};
  for (int i = 0; i < 2; ++i) {
    char current[Corvane::ZR_HRWIZ_TEXT_SIZE] = "";
    step->askParaArray(indices[i], current);
    std::string text = current;
    if (tessun::updateText(text, values[i])) step->setParaArray(indices[i], text.c_str());
  }
}

void showCentreMarker(ZR_HRWIZ_sw_step* step) {
  DISP_refresh();
  double work[3];
  centreInWork(step, work);
  char label[] = "SWC";
  ZR_UTIL_display_point_label(work, label);
}

// "%s ( %.1f - %.1f %s )": the field's name, its range and unit.
void setLabels(MT_dialog_p dialog) {
  const int u = tessun::isInchPart() ? 1 : 0;
  for (const Limit& limit : kLimits) {
    const char* unit = limit.angle ? "deg" : u == 1 ? "in" : "mm";
    char label[200];
    std::snprintf(label, sizeof label, "%s ( %.1f - %.1f %s )", limit.label, limit.low[u], limit.high[u], unit);
    mtChangeItemLabel(dialog, kL11 + limit.index, label);
  }
}

// The step's texts into the record and the fields.
void showTexts(SwDialog* d) {
  for (int i = 0; i < ZR_HRWIZ_sw_step::kParaCount; ++i) {
    d->step->askParaArray(i, d->texts[i]);
    mtAskItem(d->dialog, kL11 + i)->text = d->texts[i];
  }
}

// The fields' texts into the record and the step.
void hrSwStoreFields(SwDialog* d, MT_dialog_p dialog) {
  for (int i = 0; i < ZR_HRWIZ_sw_step::kParaCount; ++i) {
    std::snprintf(d->texts[i], sizeof d->texts[i], "%s", mtAskItem(dialog, kL11 + i)->text.c_str());
    d->step->setParaArray(i, d->texts[i]);
  }
}

void centrePicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Starts the in-dialog selection; a dialog that cannot select ends so that
// the point dialog asks instead.
void activateSelection(SwDialog* d) {
  if (UI_POINT_activate_selection(&d->frame, kPickPrompt, centrePicked, d) != 0)
    mtEndEventLoop(d->dialog, kHrSwPointDialogResult);
}

void centrePicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* d = static_cast<SwDialog*>(client);
  const double picked[3] = {point[0], point[1], point[2]};
  UI_POINT_deactivate_selection(frame);
  activateSelection(d);
  takeCentre(d->step, picked);
  showTexts(d);
  showCentreMarker(d->step);
}

void hrSwFieldConfirmed(MT_dialog_p dialog, int, void* client) {
  auto* d = static_cast<SwDialog*>(client);
  hrSwStoreFields(d, dialog);
  d->step->CheckInput();
}

void openSw(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<SwDialog*>(client);
  d->dialog = dialog;
  UI_POINT_set_reset_frame(&d->frame, false);
  UI_POINT_set_dialog_data(&d->frame, dialog);
  UI_POINT_set_method(&d->frame, 0);
  UI_POINT_set_point_type(&d->frame, 0);
  activateSelection(d);
  showTexts(d);
  setLabels(dialog);
  showCentreMarker(d->step);
  hrSwAppOf(d->step)->setCurrentDialogData(dialog);
  mtPromptArea("Define parameters associated with the steering wheel");
}

void closeSw(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<SwDialog*>(client);
  UI_POINT_deactivate_selection(&d->frame);
  DISP_refresh();
  d->step->askGroup()->setReadyForApply(true);
  hrSwStoreFields(d, data->dialog);
}

}  // namespace

namespace Corvane {

int ZR_HRWIZ_sw_step::uiMain() {
  SwDialog d;
  d.step = this;
  for (int i = 0; i < kParaCount; ++i) askParaArray(i, d.texts[i]);

  MT_item_s items[kHrSwItemCount];
  drawIntroArea(items, kHrSwIntro);
  tessun::setSeparator(items[kHrSwSeparator]);
  for (const Limit& limit : kLimits) {
    MT_item_s& field = items[kL11 + limit.index];
    tessun::setTextField(field, limit.label, d.texts[limit.index]);
    field.valueChanged = hrSwFieldConfirmed;
    field.valueClient = &d;
  }
  tessun::setButton(items[kHrSwIllustration], "Illustration >>");

  UI_POINT_options_s* options = UI_POINT_ask_options_ptr(&d.frame);
  UI_POINT_init_options(options);
  options->contextPart = CONTEXT_ask_work_part();
  UI_POINT_show_toolbar(&d.frame);

  const int result = tessun::runStepDialog(this, items, kHrSwItemCount, openSw, closeSw, &d);
  if (result == WIZ_get_item_offset(this) + kHrSwIllustration) {
    ZR_HRWIZ_show_illustration("illu_hr_sw.bmp", "Display illustration for steering wheel parameters",
                               "Illustration-Dimensions Definition");
  } else if (result == kHrSwPointDialogResult) {
    ZR_HRWIZ_pick_swc(this);
  }
  return result;
}

bool ZR_HRWIZ_sw_step::CheckInput() {
  char texts[kParaCount][ZR_HRWIZ_TEXT_SIZE];
  double values[kParaCount] = {};
  bool ok = true;
  for (int i = 0; i < kParaCount && ok; ++i) {
    askParaArray(i, texts[i]);
    char* text = texts[i];
    int failing = -1;
    ok = ZR_UTIL_check_expression_strings(1, &values[i], &text, &failing, true) == 0;
  }
  if (ok) {
    const int u = tessun::isInchPart() ? 1 : 0;
    for (const Limit& limit : kLimits) {
      if (!tessun::outsideRange(values[limit.index], limit.low[u], limit.high[u])) continue;
      ZR_HRWIZ_show_input_message(limit.code);
      ok = false;
      break;
    }
  }
  mtClearStatusArea();
  setResult(ok);
  return ok;
}

}  // namespace Corvane

void ZR_HRWIZ_ask_swc(Corvane::ZR_HRWIZ_occupant_step* occupant, Corvane::ZR_HRWIZ_sw_step* sw, double swc[3]) {
  double occ[ZR_HRWIZ_occupant_step::kParaCount], values[ZR_HRWIZ_sw_step::kParaCount];
  occupant->askAllParaValue(occ);
  sw->askAllParaValue(values);
  swc[0] = occ[kOccL8] + values[kL11Value];
  swc[1] = occ[kOccW20];
  swc[2] = occ[kOccH70] - occ[kOccH30] + values[kH17Value];
}

void ZR_HRWIZ_pick_swc(Corvane::ZR_HRWIZ_sw_step* step) {
  double point[3];
  centreInWork(step, point);
  int response = 0;
  ZR_UTIL_pick_point_location(kPickPrompt, point, &response);
  if (response == MT_CANCEL) return;
  takeCentre(step, point);
}
