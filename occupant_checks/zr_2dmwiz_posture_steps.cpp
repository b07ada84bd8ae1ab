// The three posture steps of the 2D manikin wizard: SgRP and back angle,
// heel point and pedal angle, steering wheel. Each shows its posture texts,
// takes its point from a pick in the graphics window (or, where the dialog
// cannot select, from the point dialog), and writes its fields back when
// it closes. One table row per step holds what differs between them.
#include "occupant_checks/zr_2dmwiz_posture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/display.h"
#include "host/part.h"
#include "host/point.h"
#include "host/vehicle.h"

namespace {

using Corvane::ZR_2DMWIZ_app;
using Corvane::ZR_WIZ_design_step;

// The result that asks for the point with the point dialog when the dialog
// cannot select in the graphics window.
constexpr int kPointDialogResult = 888;

constexpr const char* kSelectionPrompt = "Define parameters for manikin posture";

enum ItemKind { kPostureSeparator, kField, kPostureIllustration, kSelection };

struct ItemSpec {
  ItemKind kind;
  int dim;            // fields: the DimStr index, whose label they show
  const char* label;  // the button's label
};

enum PointKind { kSgrpPoint, kAhpPoint, kSwcPoint };

// What one step shows: its items after the intro line, its illustration,
// its point and the texts of its point selection.
struct StepSpec {
  ItemSpec items[8];
  int itemCount;
  const char* bitmap;
  PointKind point;
  const char* pointLabel;   // the marker's label after a pick
  const char* rearmPrompt;  // the selection's prompt after a pick
  const char* pickPrompt;   // the point dialog's prompt
};

const StepSpec kDefposSpec = {
    {{kPostureSeparator, -1, nullptr},
     {kField, Corvane::ZR_2DM_DIM_SGRP_X, nullptr},
     {kField, Corvane::ZR_2DM_DIM_SGRP_Y, nullptr},
     {kField, Corvane::ZR_2DM_DIM_SGRP_Z, nullptr},
     {kPostureSeparator, -1, nullptr},
     {kField, Corvane::ZR_2DM_DIM_BACK_ANGLE, nullptr},
     {kPostureIllustration, -1, "Illustration >>"},
     {kSelection, -1, nullptr}},
    8,
    "illu_eye_sae2.bmp",
    kSgrpPoint,
    "SgRP",
    "Define hip point",
    "Select location for hip point"};

const StepSpec kAhpSpec = {
    {{kPostureSeparator, -1, nullptr},
     {kField, Corvane::ZR_2DM_DIM_AHP_X, nullptr},
     {kField, Corvane::ZR_2DM_DIM_AHP_Z, nullptr},
     {kPostureSeparator, -1, nullptr},
     {kField, Corvane::ZR_2DM_DIM_PEDAL_ANGLE, nullptr},
     {kPostureIllustration, -1, "Illustration >>"},
     {kSelection, -1, nullptr}},
    7,
    "illu_2dm_sae2.bmp",
    kAhpPoint,
    "AHP",
    "Define heel point",
    "Select location for hip point"};

const StepSpec kSwSpec = {
    {{kPostureSeparator, -1, nullptr},
     {kField, Corvane::ZR_2DM_DIM_L11, nullptr},
     {kField, Corvane::ZR_2DM_DIM_H17, nullptr},
     {kPostureSeparator, -1, nullptr},
     {kField, Corvane::ZR_2DM_DIM_W9, nullptr},
     {kField, Corvane::ZR_2DM_DIM_SW_ANGLE, nullptr},
     {kPostureIllustration, -1, "Illustration >>"},
     {kSelection, -1, nullptr}},
    8,
    "illu_2dm_sae3.bmp",
    kSwcPoint,
    "Steering Wheel Center",
    "Define steering wheel center point",
    "Select location for steering wheel center point"};

// A passenger's plane under the heel is the floor.
constexpr const char* kFloorAngleLabel = "Floor Plane Angle (A48)";

// Dialog items are numbered from the intro line, which comes first.
int itemIndex(int row) { return row + 1; }

ZR_2DMWIZ_app* postureAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_2DMWIZ_app*>(step->askApp()); }

double dimValue(ZR_2DMWIZ_app* app, int index) {
  char* text = nullptr;
  app->askDimStr(index, &text);
  tessun::HostString held(text);
  return tessun::textValue(text);
}

void setDimValue(ZR_2DMWIZ_app* app, int index, double value) {
  app->setDimStr(index, tessun::formatValue(value).c_str());
}

void toAbsolute(ZR_2DMWIZ_app* app, const double vehicle[3], double point[3]) {
  double origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, point);
}

void toVehicle(ZR_2DMWIZ_app* app, const double point[3], double vehicle[3]) {
  double origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, point, vehicle);
}

void askPoint(ZR_2DMWIZ_app* app, PointKind kind, double point[3]) {
  if (kind == kSgrpPoint) ZR_2DMWIZ_ask_sgrp_point(app, point);
  else if (kind == kAhpPoint) ZR_2DMWIZ_ask_ahp_point(app, point);
  else ZR_2DMWIZ_ask_swc_point(app, point);
}

void setPoint(ZR_2DMWIZ_app* app, PointKind kind, const double vehicle[3]) {
  if (kind == kSgrpPoint) ZR_2DMWIZ_set_sgrp_point(app, vehicle);
  else if (kind == kAhpPoint) ZR_2DMWIZ_set_ahp_point(app, vehicle);
  else ZR_2DMWIZ_set_swc_point(app, vehicle);
}

// Stores a point given in absolute coordinates as the step's point.
void takePoint(ZR_2DMWIZ_app* app, PointKind kind, const double point[3]) {
  double vehicle[3];
  toVehicle(app, point, vehicle);
  setPoint(app, kind, vehicle);
}

// What the dialog's handlers share while it is shown.
struct PostureDialog {
  const StepSpec* spec = nullptr;
  ZR_WIZ_design_step* step = nullptr;
  MT_dialog_p dialog = nullptr;
  UI_POINT_frame_s frame;
};

void fillItems(MT_dialog_p dialog, const PostureDialog* d) {
  ZR_2DMWIZ_app* app = postureAppOf(d->step);
  for (int row = 0; row < d->spec->itemCount; ++row) {
    const ItemSpec& item = d->spec->items[row];
    if (item.kind != kField) continue;
    char* text = nullptr;
    app->askDimStr(item.dim, &text);
    tessun::HostString held(text);
    mtAskItem(dialog, itemIndex(row))->text = text ? text : "";
  }
}

void readItems(MT_dialog_p dialog, const PostureDialog* d) {
  ZR_2DMWIZ_app* app = postureAppOf(d->step);
  for (int row = 0; row < d->spec->itemCount; ++row) {
    const ItemSpec& item = d->spec->items[row];
    if (item.kind == kField) app->setDimStr(item.dim, mtAskItem(dialog, itemIndex(row))->text.c_str());
  }
}

// The step's point on opening: a plain marker for the SgRP and the heel
// point, a labelled one for the steering wheel centre.
void showStepPoint(const PostureDialog* d) {
  double point[3];
  askPoint(postureAppOf(d->step), d->spec->point, point);
  if (d->spec->point == kSwcPoint) {
    char label[] = "Steering Wheel Center";
    ZR_UTIL_display_point_label(point, label);
    return;
  }
  double absolute[3];
  CONTEXT_adjust_point(point, CONTEXT_WORK_PART, CONTEXT_ABSOLUTE, absolute);
  const DSS_view_spec_s allViews = {0, -1};
  DSS_TEMP_display_marker(absolute, DSS_MARKER_CROSS, &allViews);
}

void pointSelected(UI_POINT_frame_s* frame, const double point[3], void* client);

// Arms the dialog's point selection; a dialog that cannot select ends so
// that the point dialog asks instead.
void activateSelection(PostureDialog* d, const char* prompt) {
  if (UI_POINT_activate_selection(&d->frame, prompt, pointSelected, d) != 0)
    mtEndEventLoop(d->dialog, kPointDialogResult);
}

void pointSelected(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* d = static_cast<PostureDialog*>(client);
  double picked[3] = {point[0], point[1], point[2]};
  takePoint(postureAppOf(d->step), d->spec->point, picked);
  fillItems(d->dialog, d);
  DSS_TEMP_erase_temp_display();
  char label[64];
  std::snprintf(label, sizeof label, "%s", d->spec->pointLabel);
  ZR_UTIL_display_point_label(picked, label);
  UI_POINT_deactivate_selection(frame);
  activateSelection(d, d->spec->rearmPrompt);
}

void openPosture(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<PostureDialog*>(client);
  d->dialog = dialog;
  postureAppOf(d->step)->setCurrentDialogData(dialog);
  fillItems(dialog, d);
  showStepPoint(d);
  UI_POINT_set_reset_frame(&d->frame, false);
  UI_POINT_set_dialog_data(&d->frame, dialog);
  UI_POINT_set_method(&d->frame, 0);
  UI_POINT_set_point_type(&d->frame, 0);
  activateSelection(d, kSelectionPrompt);
}

void closePosture(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<PostureDialog*>(client);
  UI_POINT_deactivate_selection(&d->frame);
  readItems(data->dialog, d);
  d->step->askGroup()->setReadyForApply(true);
}

// Asks for the step's point with the point dialog; a cancel keeps it.
void pickStepPoint(ZR_WIZ_design_step* step, const StepSpec& spec) {
  ZR_2DMWIZ_app* app = postureAppOf(step);
  double point[3];
  askPoint(app, spec.point, point);
  int response = 0;
  ZR_UTIL_pick_point_location(spec.pickPrompt, point, &response);
  if (response == MT_CANCEL) return;
  takePoint(app, spec.point, point);
}

int runPostureStep(ZR_WIZ_design_step* step, const StepSpec& spec) {
  PostureDialog d;
  d.spec = &spec;
  d.step = step;
  int type = 0;
  postureAppOf(step)->askTypeOption(&type);

  MT_item_s items[9];
  step->drawIntroArea(items, 0);
  int illustration = -1;
  for (int row = 0; row < spec.itemCount; ++row) {
    const ItemSpec& item = spec.items[row];
    MT_item_s& shown = items[itemIndex(row)];
    switch (item.kind) {
      case kPostureSeparator: tessun::setSeparator(shown); break;
      case kField: {
        const bool floor = item.dim == Corvane::ZR_2DM_DIM_PEDAL_ANGLE && type == Corvane::ZR_2DM_TYPE_PASSENGER;
        char* text = nullptr;
        postureAppOf(step)->askDimStr(item.dim, &text);
        tessun::HostString held(text);
        tessun::setTextField(shown, floor ? kFloorAngleLabel : ZR_2DMWIZ_dim_label(item.dim), text ? text : "");
        break;
      }
      case kPostureIllustration:
        tessun::setButton(shown, item.label);
        illustration = itemIndex(row);
        break;
      case kSelection: tessun::setSelection(shown); break;
    }
  }

  UI_POINT_options_s* options = UI_POINT_ask_options_ptr(&d.frame);
  UI_POINT_init_options(options);
  options->contextPart = CONTEXT_ask_work_part();
  UI_POINT_show_toolbar(&d.frame);

  const int result = tessun::runStepDialog(step, items, itemIndex(spec.itemCount), openPosture, closePosture, &d);
  if (result == kPointDialogResult) {
    pickStepPoint(step, spec);
  } else if (illustration >= 0 && result == WIZ_get_item_offset(step) + illustration) {
    std::vector<char> bitmap(spec.bitmap, spec.bitmap + std::char_traits<char>::length(spec.bitmap) + 1);
    ZR_UTIL_show_illustration(bitmap.data());
  }
  return result;
}

}  // namespace

void ZR_2DMWIZ_ask_sgrp_point(ZR_2DMWIZ_app* app, double point[3]) {
  using namespace Corvane;
  const double vehicle[3] = {dimValue(app, ZR_2DM_DIM_SGRP_X), dimValue(app, ZR_2DM_DIM_SGRP_Y),
                             dimValue(app, ZR_2DM_DIM_SGRP_Z)};
  toAbsolute(app, vehicle, point);
}

void ZR_2DMWIZ_ask_ahp_point(ZR_2DMWIZ_app* app, double point[3]) {
  using namespace Corvane;
  const double vehicle[3] = {dimValue(app, ZR_2DM_DIM_AHP_X), dimValue(app, ZR_2DM_DIM_SGRP_Y),
                             dimValue(app, ZR_2DM_DIM_AHP_Z)};
  toAbsolute(app, vehicle, point);
}

void ZR_2DMWIZ_ask_swc_point(ZR_2DMWIZ_app* app, double point[3]) {
  using namespace Corvane;
  const double vehicle[3] = {dimValue(app, ZR_2DM_DIM_AHP_X) + dimValue(app, ZR_2DM_DIM_L11),
                             dimValue(app, ZR_2DM_DIM_SGRP_Y),
                             dimValue(app, ZR_2DM_DIM_AHP_Z) + dimValue(app, ZR_2DM_DIM_H17)};
  toAbsolute(app, vehicle, point);
}

void ZR_2DMWIZ_set_sgrp_point(ZR_2DMWIZ_app* app, const double point[3]) {
  setDimValue(app, Corvane::ZR_2DM_DIM_SGRP_X, point[0]);
  setDimValue(app, Corvane::ZR_2DM_DIM_SGRP_Y, point[1]);
  setDimValue(app, Corvane::ZR_2DM_DIM_SGRP_Z, point[2]);
}

void ZR_2DMWIZ_set_ahp_point(ZR_2DMWIZ_app* app, const double point[3]) {
  setDimValue(app, Corvane::ZR_2DM_DIM_AHP_X, point[0]);
  setDimValue(app, Corvane::ZR_2DM_DIM_AHP_Z, point[2]);
}

void ZR_2DMWIZ_set_swc_point(ZR_2DMWIZ_app* app, const double point[3]) {
  const double ahpX = dimValue(app, Corvane::ZR_2DM_DIM_AHP_X);
  const double ahpZ = dimValue(app, Corvane::ZR_2DM_DIM_AHP_Z);
  setDimValue(app, Corvane::ZR_2DM_DIM_L11, point[0] - ahpX);
  setDimValue(app, Corvane::ZR_2DM_DIM_H17, point[2] - ahpZ);
}

void ZR_2DMWIZ_pick_sgrp_point(ZR_WIZ_design_step* step) { pickStepPoint(step, kDefposSpec); }
void ZR_2DMWIZ_pick_ahp_point(ZR_WIZ_design_step* step) { pickStepPoint(step, kAhpSpec); }
void ZR_2DMWIZ_pick_swc_point(ZR_WIZ_design_step* step) { pickStepPoint(step, kSwSpec); }

namespace Corvane {

int ZR_2DMWIZ_pos_defpos_step::uiMain() { return runPostureStep(this, kDefposSpec); }
int ZR_2DMWIZ_pos_ahp_step::uiMain() { return runPostureStep(this, kAhpSpec); }
int ZR_2DMWIZ_pos_sw_step::uiMain() { return runPostureStep(this, kSwSpec); }

// For a passenger the heel point step is the group's last.
void ZR_2DMWIZ_pos_ahp_step::apply() {
  int type = 0;
  postureAppOf(this)->askTypeOption(&type);
  if (type == ZR_2DM_TYPE_PASSENGER) askGroup()->setDone(true);
}

}  // namespace Corvane
