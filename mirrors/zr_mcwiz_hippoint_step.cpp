// The mirror certification wizard's hip point step: the hip point (SgRP)
// picked in the graphics window or with the point dialog, the back angle
// A40 and seat-track-travel class TL23 the standard needs, and whether head
// or eye rotation is allowed for a study.
#include <cstdio>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

enum {
  kHipIntro = 0,
  kHipSeparator,
  kPurpose,
  kBackAngle,
  kSeatTrack,
  kRotationSeparator,
  kRotationNote,
  kRotation,
  kHint,
  kHipSelection,
  kHipItemCount
};

constexpr const char* kSelectPrompt = "Select hip point (SgRP)";
constexpr int kMinBackAngle = 5;
constexpr int kMaxBackAngle = 40;

// What the dialog's callbacks share while it is shown.
struct HipPointRecord {
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_WIZ_design_step* step = nullptr;
};

HipPointRecord hipRecord;
UI_POINT_options_s hipPointOptions;

ZR_MCWIZ_sgrp_group* hipGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_MCWIZ_sgrp_group*>(step->askGroup());
}
ZR_MCWIZ_app* hipAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_MCWIZ_app*>(step->askApp()); }

void showLabel(const double point[3], const char* text) {
  double at[3] = {point[0], point[1], point[2]};
  char label[32];
  std::snprintf(label, sizeof label, "%s", text);
  ZR_UTIL_display_point_label(at, label);
}

// Whether the standard takes its eye position from the back angle and the
// seat track travel.
bool usesPosture(int location, int code) {
  switch (location) {
    case ZR_MCWIZ_INSIDE:
      return code == 1 || code == 5;
    case ZR_MCWIZ_DRIVER_SIDE:
      return code >= 5 && code <= 7;
    default:
      return code >= 8 && code <= 12;
  }
}

void hipPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Point selection in the page; when the host cannot start it, the page
// ends so that the point dialog asks instead.
void hipActivateSelection(HipPointRecord* r) {
  ZR_UTIL_arm_point_selection(r->dialog, &r->frame, kSelectPrompt, hipPicked, r);
}

void storeHipPoint(ZR_WIZ_design_step* step, const double point[3], tag_t object) {
  hipGroupOf(step)->setHipPoint(point);
  hipGroupOf(step)->setHipPointID(object);
}

void hipPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* r = static_cast<HipPointRecord*>(client);
  const tag_t object = UI_POINT_ask_picked_point(frame);
  r->step->setResult(true);
  WIZ_change_next_sensitivity(r->dialog, true);
  DISP_refresh();
  showLabel(point, "hip point (SgRP)");
  storeHipPoint(r->step, point, object);
  UI_POINT_deactivate_selection(frame);
  // The user may pick again; the pick just taken stays stored either way.
  hipActivateSelection(r);
}

// The back angle a page without input starts from: the preference in whole
// degrees (the key has no built-in value), put back to the nearer bound, as
// the field's check does, when it is outside 5 to 40, so that the page never
// stores an angle the field refuses.
int defaultBackAngle() {
  const double angle = tessun::preferenceReal("ZR_A40", kMinBackAngle, tessun::Takes::atLeast(kMinBackAngle));
  return angle >= kMaxBackAngle ? kMaxBackAngle : static_cast<int>(angle);
}

void backAngleChecked(MT_dialog_p dialog, int item, void*) {
  MT_item_s& field = tessun::dialogItem(dialog, item);
  if (field.ivalue >= kMinBackAngle && field.ivalue <= kMaxBackAngle) return;
  tessun::showRangeError("Back Angle - A40(L40):", {"The Back Angle must be in the range 5-40 degrees."});
  field.ivalue = field.ivalue < kMinBackAngle ? kMinBackAngle : kMaxBackAngle;
}

void ZR_MCWIZ_hippoint_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* r = static_cast<HipPointRecord*>(client);
  ZR_WIZ_design_step* step = r->step;
  r->dialog = dialog;
  DISP_refresh();
  ZR_MCWIZ_app* app = hipAppOf(step);
  const int location = app->askLocation();
  const int code = app->askStandard();
  ZR_UTIL_init_point_frame(&r->frame, dialog, &hipPointOptions);
  hipActivateSelection(r);
  ZR_MCWIZ_sgrp_group* group = hipGroupOf(step);
  if (step->askResult()) {
    bool rotate = false;
    int angle = 0;
    int travel = 0;
    double point[3];
    group->askBackAngle(&angle);
    group->askSeatTrackTravel(&travel);
    group->askEyeHeadRotate(&rotate);
    group->askHipPoint(point);
    tessun::dialogItem(dialog, kBackAngle).ivalue = angle;
    tessun::selectChoice(tessun::dialogItem(dialog, kSeatTrack), travel);
    tessun::dialogItem(dialog, kRotation).ivalue = rotate ? 1 : 0;
    showLabel(point, "Hip Point");
  } else {
    tessun::dialogItem(dialog, kBackAngle).ivalue = defaultBackAngle();
    tessun::selectChoice(tessun::dialogItem(dialog, kSeatTrack), ZR_MCWIZ_default_seat_track_class());
    step->setStatus(false);
    WIZ_change_next_sensitivity(dialog, false);
  }
  const bool posture = usesPosture(location, code);
  mtChangeItemVisibility(dialog, kBackAngle, posture);
  mtChangeItemVisibility(dialog, kSeatTrack, posture);
  app->setCurrentDialogData(dialog);
  mtPromptArea("Define a hip point (SgRP)");
}

// Rotation is outside every standard: only a study may allow it.
bool confirmRotation() {
  const char* lines[] = {"The standard you have chosen does not allow head or eye rotation for certification.",
                         "For study purposes only, a non-standard setup will be used."};
  const char* buttons[] = {"Ok", "Cancel"};
  return mtMessageDialog("warning", "Head or Eye Rotation", lines, 2, buttons, 2, 0) == 0;
}

void ZR_MCWIZ_hippoint_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* r = static_cast<HipPointRecord*>(client);
  ZR_WIZ_design_step* step = r->step;
  ZR_MCWIZ_sgrp_group* group = hipGroupOf(step);
  UI_POINT_deactivate_selection(&r->frame);
  const bool rotate = tessun::dialogItem(data->dialog, kRotation).ivalue == 1;
  group->setBackAngle(tessun::dialogItem(data->dialog, kBackAngle).ivalue);
  group->setSeatTrackTravel(tessun::dialogItem(data->dialog, kSeatTrack).ivalue);
  group->setEyeHeadRotate(rotate);
  step->setStatus(step->askResult() && (!rotate || confirmRotation()));
  group->setReadyForApply(true);
  DISP_refresh();
}

// The host's point dialog in place of the in-dialog pick; a cancel keeps
// what the step held.
void hipPointDialog(ZR_WIZ_design_step* step) {
  double point[3];
  hipGroupOf(step)->askHipPoint(point);
  int response = 0;
  const tag_t object = ZR_UTIL_pick_associative_point(kSelectPrompt, point, &response);
  if (response == MT_CANCEL) return;
  storeHipPoint(step, point, object);
  step->setResult(true);
  if (hipRecord.dialog) WIZ_change_next_sensitivity(hipRecord.dialog, true);
}

}  // namespace

int ZR_MCWIZ_default_seat_track_class() {
  const bool inch = tessun::isInchPart();
  // Every travel falls into one of the classes: any number is taken.
  const double travel = tessun::preferenceReal(inch ? "ZR_TL23_EU" : "ZR_TL23_MU", 0.0, tessun::Takes::anything());
  static const double kMillimetres[] = {108.0, 120.0, 132.0, 145.0, 158.0};
  static const double kInches[] = {4.25, 4.72, 5.2, 5.71, 6.22};
  const double* bounds = inch ? kInches : kMillimetres;
  if (travel < bounds[0]) return 0;
  for (int c = 1; c < 5; ++c)
    if (travel <= bounds[c]) return c;
  return 5;
}

namespace Corvane {

int ZR_MCWIZ_hippoint_step::uiMain() {
  hipRecord = HipPointRecord();
  hipRecord.step = this;
  ZR_UTIL_init_point_options(&hipPointOptions);
  UI_POINT_show_toolbar(&hipRecord.frame);

  MT_item_s items[kHipItemCount];
  drawIntroArea(items, kHipIntro);
  tessun::setSeparator(items[kHipSeparator]);
  tessun::setLabel(items[kPurpose], "The hip point establishes the rearmost normal driving position of a driver in "
                                    "the vehicle.");
  tessun::setIntegerField(items[kBackAngle], "Back Angle (A40)", 25);
  items[kBackAngle].activate = backAngleChecked;
  items[kBackAngle].valueChanged = backAngleChecked;
  const bool inch = tessun::isInchPart();
  tessun::setChoice(items[kSeatTrack], MT_OPTION_MENU, "Seat Track Travel (TL23)",
                    inch ? std::vector<std::string>{"TL23<4.25inch", "4.25inch<TL23<4.72inch",
                                                    "4.76inch<TL23<5.20inch", "5.24inch<TL23<5.71inch",
                                                    "5.75inch<TL23<6.22inch", "TL23>6.22inch"}
                         : std::vector<std::string>{"TL23<108mm", "108mm<TL23<120mm", "121mm<TL23<132mm",
                                                    "133mm<TL23<145mm", "146mm<TL23<158mm", "TL23>158mm"},
                    0);
  tessun::setSeparator(items[kRotationSeparator]);
  tessun::setLabel(items[kRotationNote], "Head or eye rotation is allowed for the study purpose only.");
  tessun::setToggle(items[kRotation], "Allow Head or Eye Rotation", false);
  tessun::setLabel(items[kHint], "Hint: F3 hides the wizard dialog.");
  tessun::setSelection(items[kHipSelection]);
  const int result = tessun::runStepDialog(this, items, kHipItemCount, ZR_MCWIZ_hippoint_step_construct_cb,
                                           ZR_MCWIZ_hippoint_step_destroy_cb, &hipRecord);
  hipRecord.dialog = nullptr;
  if (result == ZR_UTIL_POINT_DIALOG_RESULT) hipPointDialog(this);
  hipRecord = HipPointRecord();
  return result;
}

}  // namespace Corvane
