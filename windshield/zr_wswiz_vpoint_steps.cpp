// The windshield vision zone wizard's two ways of giving V1 and V2 for the
// ECE and GB standards by hand: the SgRP and back angle the rule class
// computes them from (typed, or the SgRP picked in the graphics window or
// the point dialog), or two existing points picked with the point dialog.
// Each page's check, run by the parameter group's apply, also settles which
// side the driver sits on, asking the user when the numbers cannot tell.
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/vehicle.h"
#include "host/wizard.h"
#include "windshield/zr_wswiz_app.h"
#include "windshield/zr_wswiz_defaults.h"
#include "windshield/zr_wswiz_steps.h"

namespace {

using namespace Corvane;

constexpr int kMinBackAngle = 5;
constexpr int kMaxBackAngle = 40;

// The side question when the V points sit on the vehicle's centre plane
// (or at the edge the regulation sets): 0 left, 1 right, 2 cancel, which
// the giving-up user takes.
enum { kDriverLeft = 0, kDriverRight = 1, kDriverCancel = 2 };

int askDriverSide() {
  const char* lines[] = {
      "It's not possible to determine which side of the vehicle the\ndriver is on when \"SgRP Width Coordinate "
      "(W20)\"\nis set to zero. Please choose which side the driver is on or\nchoose Cancel to return to this step "
      "and redefine the input.\n"};
  const char* buttons[] = {"Left", "Right", "Cancel"};
  return mtMessageDialog("warning", "Driver on Which Side?", lines, 1, buttons, 3, kDriverCancel);
}

// Sets the step's driver side from the user's answer; false for Cancel.
template <class Step>
bool driverSideAsked(Step* step) {
  const int side = askDriverSide();
  if (side == kDriverCancel) return false;
  step->setleftside(side == kDriverLeft);
  return true;
}

// ---- calculate V points ----------------------------------------------------------

enum {
  kCalcIntro = 0,
  kCalcSeparator,
  kL31,
  kW20,
  kH70,
  kAngleSeparator,
  kAngleLabel,
  kAngleScale,
  kAngleText,
  kIllustration,
  kCalcSelection,
  kCalcItems
};

constexpr const char* kHipPrompt = "Define hip point (SgRP)";

// The calculation page asks to show the stored values again once the
// illustration was shown over it (set then, cleared whenever the page
// loads them).
bool reloadVPointParameters = false;
const tessun::LibraryStateReset kVPointReset([] { reloadVPointParameters = false; });

struct CalcRecord {
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_WSWIZ_ece_para_step* step = nullptr;
};

CalcRecord calcRecord;
UI_POINT_options_s calcPointOptions;

void vehicleFrame(WIZARD_step* step, double origin[3], double matrix[9]) {
  static_cast<ZR_WIZ_app*>(step->askApp())->askVehicleCsys(origin, matrix);
}

void setText(MT_dialog_p dialog, int item, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  tessun::dialogItem(dialog, item).text = text;
}

void showSgrp(MT_dialog_p dialog, const double vehicle[3]) {
  setText(dialog, kL31, "%f", vehicle[0]);
  setText(dialog, kW20, "%f", vehicle[1]);
  setText(dialog, kH70, "%f", vehicle[2]);
}

// The scale takes the whole degrees of the typed angle.
void moveScale(MT_dialog_p dialog, double angle) {
  tessun::dialogItem(dialog, kAngleScale).dvalue = std::floor(angle);
}

// The scale and the back-angle text follow each other: a move of the scale
// writes its degrees into the text; a typed angle within 5 to 40 moves the
// scale, and one outside it is refused when the user presses Enter.
void syncBackAngle(MT_dialog_p dialog, int item, bool entered) {
  if (item == kAngleScale) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(tessun::dialogItem(dialog, kAngleScale).dvalue));
    tessun::dialogItem(dialog, kAngleText).text = text;
    return;
  }
  const double angle = tessun::typedValue(tessun::dialogItem(dialog, kAngleText).text);
  if (angle >= kMinBackAngle && angle <= kMaxBackAngle) {
    moveScale(dialog, angle);
  } else if (entered) {
    tessun::showRangeError("Back Angle - A40(L40):", {"The Back Angle must be in the range 5-40 degrees."});
  }
}

void backAngleChanged(MT_dialog_p dialog, int item, void*) { syncBackAngle(dialog, item, false); }
void backAngleEntered(MT_dialog_p dialog, int item, void*) { syncBackAngle(dialog, item, true); }
void sgrpEntered(MT_dialog_p, int, void*) {}

void sgrpPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

bool armSgrpSelection(CalcRecord* r) {
  return ZR_UTIL_arm_point_selection(r->dialog, &r->frame, kHipPrompt, sgrpPicked, r);
}

void sgrpPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* r = static_cast<CalcRecord*>(client);
  double origin[3], matrix[9], vehicle[3];
  vehicleFrame(r->step, origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, point, vehicle);
  showSgrp(r->dialog, vehicle);
  UI_POINT_deactivate_selection(frame);
  armSgrpSelection(r);
}

void ZR_WSWIZ_ece_para_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* r = static_cast<CalcRecord*>(client);
  ZR_WSWIZ_ece_para_step* step = r->step;
  r->dialog = dialog;
  ZR_UTIL_init_point_frame(&r->frame, dialog, &calcPointOptions);
  // A selection that cannot start ends the page for the point dialog; the
  // fields are still filled, so that the page stores what it showed.
  armSgrpSelection(r);
  if (step->askStatus() || reloadVPointParameters) {
    char l31[133], w20[133], h70[133], l40[133];
    step->askECEParameters(l31, w20, h70, l40);
    tessun::dialogItem(dialog, kL31).text = l31;
    tessun::dialogItem(dialog, kW20).text = w20;
    tessun::dialogItem(dialog, kH70).text = h70;
    tessun::dialogItem(dialog, kAngleText).text = l40;
    moveScale(dialog, tessun::textValue(l40));
    reloadVPointParameters = false;
  } else {
    const ZR_ws_default_value_s* defaults = ZR_WSWIZ_ask_default_values();
    showSgrp(dialog, defaults->sgrp);
    char angle[32];
    std::snprintf(angle, sizeof angle, "%d", defaults->back_angle);
    tessun::dialogItem(dialog, kAngleText).text = angle;
    tessun::dialogItem(dialog, kAngleScale).dvalue = defaults->back_angle;
  }
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Define parameters to calculate V points");
}

void ZR_WSWIZ_ece_para_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* r = static_cast<CalcRecord*>(client);
  UI_POINT_deactivate_selection(&r->frame);
  r->step->setECEParameters(
      tessun::dialogItem(data->dialog, kL31).text.c_str(), tessun::dialogItem(data->dialog, kW20).text.c_str(),
      tessun::dialogItem(data->dialog, kH70).text.c_str(), tessun::dialogItem(data->dialog, kAngleText).text.c_str());
  r->step->askGroup()->setReadyForApply(true);
}

// The point dialog in place of the page's pick, starting at the stored
// SgRP; a cancel keeps what the step holds.
void sgrpPointDialog(ZR_WSWIZ_ece_para_step* step) {
  char l31[133], w20[133], h70[133], l40[133];
  step->askECEParameters(l31, w20, h70, l40);
  const double vehicle[3] = {tessun::textValue(l31), tessun::textValue(w20), tessun::textValue(h70)};
  double origin[3], matrix[9], point[3];
  vehicleFrame(step, origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, point);
  int response = 0;
  ZR_UTIL_pick_point_location(kHipPrompt, point, &response);
  if (response == MT_CANCEL) return;
  double picked[3];
  ZR_map_point_abs2csys(origin, matrix, point, picked);
  const std::string x = tessun::formatValue(picked[0]);
  const std::string y = tessun::formatValue(picked[1]);
  const std::string z = tessun::formatValue(picked[2]);
  step->setECEParameters(x.c_str(), y.c_str(), z.c_str(), l40);
  step->setStatus(true);
}

// ---- select V points ----------------------------------------------------------------

enum { kPointIntro = 0, kPointSeparator, kV1Label, kV1Button, kV2Label, kV2Button, kPointItems };

void markVPoint(tag_t point, const char* label) {
  double xyz[3];
  wswiz::pointPosition(point, xyz);
  char text[16];
  std::snprintf(text, sizeof text, "%s", label);
  ZR_UTIL_display_point_label(xyz, text);
}

// A picked V point that is gone (deleted since it was picked) counts as not
// picked: the user picks it again, from the origin.
void forgetGoneVPoints(ZR_WSWIZ_ece_point_step* step) {
  tag_t v[2] = {NULL_TAG, NULL_TAG};
  step->askECEVPoints(&v[0], &v[1]);
  bool picked[2] = {step->isSelectPoint1(), step->isSelectPoint2()};
  if (!wswiz::forgetGonePoints(v, picked)) return;
  step->setECEVPoints(v[0], v[1]);
  step->setSelectPoint1(picked[0]);
  step->setSelectPoint2(picked[1]);
}

void ZR_WSWIZ_ece_point_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WSWIZ_ece_point_step*>(client);
  DISP_refresh();
  forgetGoneVPoints(step);
  tag_t v1 = NULL_TAG, v2 = NULL_TAG;
  step->askECEVPoints(&v1, &v2);
  const bool picked1 = step->isSelectPoint1();
  const bool picked2 = step->isSelectPoint2();
  if (picked1) markVPoint(v1, "V1 Point");
  if (picked2) markVPoint(v2, "V2 Point");
  WIZ_change_next_sensitivity(dialog, picked1 && picked2);
  if (!picked1 && !picked2) {
    step->setECEVPoints(NULL_TAG, NULL_TAG);
    step->setSelectPoint1(false);
    step->setSelectPoint2(false);
  }
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Select the existing V points");
}

// Picks V1 (first) or V2 with the point dialog, starting at the point held;
// a cancel or back keeps it.
void pickVPoint(ZR_WSWIZ_ece_point_step* step, bool first) {
  tag_t v1 = NULL_TAG, v2 = NULL_TAG;
  step->askECEVPoints(&v1, &v2);
  double xyz[3];
  wswiz::pointPosition(first ? v1 : v2, xyz);
  int response = 0;
  const tag_t point = ZR_UTIL_pick_associative_point(
      first ? "Select the existing V1 point" : "Select the existing V2 point", xyz, &response);
  if (response == MT_CANCEL || response == MT_BACK) return;
  if (first) {
    step->setECEVPoints(point, v2);
    step->setSelectPoint1(true);
  } else {
    step->setECEVPoints(v1, point);
    step->setSelectPoint2(true);
  }
}

}  // namespace

namespace Corvane {

int ZR_WSWIZ_ece_para_step::uiMain() {
  calcRecord = CalcRecord();
  calcRecord.step = this;
  ZR_UTIL_init_point_options(&calcPointOptions);
  UI_POINT_show_toolbar(&calcRecord.frame);

  MT_item_s items[kCalcItems];
  drawIntroArea(items, kCalcIntro);
  tessun::setSeparator(items[kCalcSeparator]);
  tessun::setTextField(items[kL31], "SgRP Length Coordinate (L31)", "");
  tessun::setTextField(items[kW20], "SgRP Width Coordinate (W20)", "");
  tessun::setTextField(items[kH70], "SgRP Height Coordinate (H70)", "");
  for (int item : {kL31, kW20, kH70}) items[item].activate = sgrpEntered;
  tessun::setSeparator(items[kAngleSeparator]);
  tessun::setLabel(items[kAngleLabel], "Back Angle (A40)");
  tessun::setSlider(items[kAngleScale], kMinBackAngle, kMaxBackAngle, kMinBackAngle);
  items[kAngleScale].decimals = 0;
  items[kAngleScale].valueChanged = backAngleChanged;
  tessun::setTextField(items[kAngleText], "", "");
  items[kAngleText].valueChanged = backAngleChanged;
  items[kAngleText].activate = backAngleEntered;
  tessun::setButton(items[kIllustration], "Illustration >>");
  tessun::setSelection(items[kCalcSelection]);
  const int result = tessun::runStepDialog(this, items, kCalcItems, ZR_WSWIZ_ece_para_dialog_init_cb,
                                           ZR_WSWIZ_ece_para_dialog_destroy_cb, &calcRecord);
  calcRecord = CalcRecord();
  if (result == ZR_UTIL_POINT_DIALOG_RESULT) {
    sgrpPointDialog(this);
  } else if (result == kIllustration) {
    char bitmap[] = "illu_eye_sae2.bmp";
    ZR_UTIL_show_illustration(bitmap);
    reloadVPointParameters = true;
  }
  return result;
}

int ZR_WSWIZ_ece_point_step::uiMain() {
  MT_item_s items[kPointItems];
  drawIntroArea(items, kPointIntro);
  tessun::setSeparator(items[kPointSeparator]);
  tessun::setLabel(items[kV1Label], "Select V1 Point");
  tessun::setButton(items[kV1Button], "Select V1 Point");
  items[kV1Button].bitmap = "topointdialog";
  tessun::setLabel(items[kV2Label], "Select V2 Point");
  tessun::setButton(items[kV2Button], "Select V2 Point");
  items[kV2Button].bitmap = "topointdialog";
  const int result = tessun::runStepDialog(this, items, kPointItems, ZR_WSWIZ_ece_point_dialog_init_cb,
                                           ZR_WIZ_refresh_and_ready_group_cb, this);
  if (result == kV1Button || result == kV2Button) pickVPoint(this, result == kV1Button);
  return result;
}

}  // namespace Corvane

bool ZR_WSWIZ_check_calculated_vpoints(Corvane::ZR_WSWIZ_ece_para_step* step) {
  char l31[133], w20[133], h70[133], l40[133];
  step->askECEParameters(l31, w20, h70, l40);
  double values[4];
  if (!tessun::checkExpressionTexts({l31, w20, h70, l40}, values)) return false;
  if (values[3] < kMinBackAngle || values[3] > kMaxBackAngle) {
    tessun::showRangeError("Back Angle - A40(L40):", {"The Back Angle must be in the range 5-40degrees."});
    return false;
  }
  const double width = values[1];
  if (width == 0.0) return driverSideAsked(step);
  step->setleftside(width < 0.0);
  return true;
}

bool ZR_WSWIZ_check_selected_vpoints(Corvane::ZR_WSWIZ_ece_point_step* step) {
  if (!step->isSelectPoint1() || !step->isSelectPoint2()) return false;
  tag_t v1 = NULL_TAG, v2 = NULL_TAG;
  step->askECEVPoints(&v1, &v2);
  double p1[3], p2[3];
  // A point that is gone is missing: picked again, no message.
  if (!wswiz::pointPosition(v1, p1) || !wswiz::pointPosition(v2, p2)) return false;
  double origin[3], matrix[9], apart[3];
  vehicleFrame(step, origin, matrix);
  const double width = ZR_LOCAL_Y(p1, origin, matrix);
  const double difference[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
  // The difference in the vehicle system: length, width, height.
  ZR_map_vector_abs2csys(matrix, difference, apart);
  // The width and height tests allow 0.01 in the part's own units.
  const double sideLimit = tessun::fromMillimetres(5.0);
  struct Rule {
    bool failed;
    const char* label;
    const char* text;
  };
  const Rule rules[] = {
      {std::fabs(apart[0]) > tessun::fromMillimetres(0.000001), "Select V2 Point:",
       "The Length coordinate of V2 point must equal V1 point."},
      {std::fabs(apart[1]) > 0.01, "Select V2 Point:",
       "The Width coordinate of V2 point must equal V1 point."},
      {std::fabs(apart[2] - tessun::fromMillimetres(76.0)) > 0.01, "Select V2 Point:",
       "The vertical distance between V1 and V2 point must equal 76mm."},
      {width > -sideLimit && width < sideLimit, "Select V1 Point:",
       "The Width coordinate of V1 point must be less than -5mm or greater than 5mm."},
  };
  for (const Rule& rule : rules) {
    if (!rule.failed) continue;
    tessun::showRangeError(rule.label, {rule.text});
    return false;
  }
  const double edge = tessun::fromMillimetres(0.0001);
  if (std::fabs(width + sideLimit) <= edge || std::fabs(width - sideLimit) <= edge) return driverSideAsked(step);
  step->setleftside(width < -sideLimit);
  return true;
}
