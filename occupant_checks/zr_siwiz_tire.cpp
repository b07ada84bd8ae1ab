// The stone impingement wizard's tyre data step: the four tyre dimensions,
// the ground height and the axle centre-line point (picked in the dialog or,
// when the dialog cannot pick, with the point dialog), their checks against
// each other and the illustration of the dimensions.
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_siwiz_app.h"

namespace {

using Corvane::ZR_SIWIZ_app;
using Corvane::ZR_SIWIZ_tire_group;
using Corvane::ZR_SIWIZ_tire_step;

// Item indices into the step's dialog array; the five data fields must stay consecutive and in
// tyre-data order (diameter, radius, patch width, tread width, ground), because every loop
// addresses them as kDiameter + i, and kTireItemCount sizes the array.
enum {
  kTireIntro = 0,
  kTireSeparator,
  kDiameter,
  kRadius,
  kPatchWidth,
  kTreadWidth,
  kGround,
  kTireIllustration,
  kTireItemCount
};

// The result that asks for the point with the point dialog when the dialog
// cannot pick in the graphics window.
constexpr int kTirePointDialogResult = 888;

// Indexed like the tyre data, so label i heads field kDiameter + i.
const char* const kFieldLabels[ZR_SIWIZ_tire_group::kTireDataCount] = {
    "Free Tire Diameter", "Static Load Radius", "Tire Patch Width", "Full Tread Width",
    "Z Coordinate of Ground (One Passenger)"};

// The point-constructor options and frame serve every run of the process.
UI_POINT_options_s pointOptions;
// Shared by the construct and destroy callbacks and the selection start: the construct callback
// binds it to the current dialog before selection is activated on it.
UI_POINT_frame_s pointFrame;

// What the dialog's handlers share while it is shown.
struct TireDialog {
  // Set by the construct callback, so it is null until the dialog exists.
  MT_dialog_p dialog = nullptr;
  // Set by uiMain before the dialog runs; every handler reaches the tyre group and the app through
  // it.
  ZR_SIWIZ_tire_step* step = nullptr;
};

// The step's group is always the tyre group, so the cast gives access to the tyre data and the
// centre point.
ZR_SIWIZ_tire_group* tireGroupOf(ZR_SIWIZ_tire_step* step) {
  return static_cast<ZR_SIWIZ_tire_group*>(step->askGroup());
}
ZR_SIWIZ_app* tireAppOf(ZR_SIWIZ_tire_step* step) { return static_cast<ZR_SIWIZ_app*>(step->askApp()); }

// Copies the point and the label into local arrays and shows "Center Point" at that position.
void markCentre(const double point[3]) {
  double at[3] = {point[0], point[1], point[2]};
  char label[] = "Center Point";
  ZR_UTIL_display_point_label(at, label);
}

// Copies every field into the tyre data at the same index, so the dialog and the group stay in
// step only while both use the enum's order.
void ZR_SIWIZ_tire_store_values(MT_dialog_p dialog, ZR_SIWIZ_tire_step* step) {
  for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i)
    tireGroupOf(step)->setTireData(i, mtAskItem(dialog, kDiameter + i)->dvalue);
}

// Declared ahead because the selection start registers this callback and the callback starts the
// selection again.
void ZR_SIWIZ_center_point_picked_cb(UI_POINT_frame_s* frame, const double point[3], void* client);

// Starts the in-dialog point selection. A dialog that cannot pick reports
// the host's refusal and ends, so that the point dialog asks instead; the
// wizard shows the step again afterwards.
void tireActivateSelection(TireDialog* d, const char* prompt) {
  // A nonzero return is raised as an exception so that it takes the same reporting path as an
  // error thrown by the host.
  try {
    if (int rc = UI_POINT_activate_selection(&pointFrame, prompt, ZR_SIWIZ_center_point_picked_cb, d))
      ERROR_raise(rc);
  } catch (const Corvane::Error::Exception& e) {
    e.report("zr_siwiz_tire", __LINE__);
    // Closing with this result makes uiMain call ZR_SIWIZ_pick_center_point after the dialog is
    // gone.
    mtEndEventLoop(d->dialog, kTirePointDialogResult);
  }
}

void ZR_SIWIZ_center_point_picked_cb(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* d = static_cast<TireDialog*>(client);
  // The coordinates are copied first; every later call in this callback works on the copy.
  const double picked[3] = {point[0], point[1], point[2]};
  // The point object the user picked, or none for a position.
  const tag_t object = UI_POINT_ask_picked_point(frame);
  // Clears the earlier temporary display, so only the new centre label remains.
  DISP_refresh();
  markCentre(picked);
  // The object and the coordinates are both stored; for a picked position the object is NULL_TAG
  // and only the coordinates count.
  tireGroupOf(d->step)->setCenterPointID(object);
  tireGroupOf(d->step)->setCenterPoint(picked);
  // A picked centre completes the step, so Next is enabled and the status that the construct
  // callback checks later is set.
  WIZ_change_next_sensitivity(d->dialog, true);
  d->step->setStatus(true);
  // Selection is ended and then started again with an empty prompt, so the user can pick a
  // different centre.
  UI_POINT_deactivate_selection(frame);
  // The pick is stored: when the host refuses to pick again, the point
  // dialog offers the stored point and the step shows again.
  tireActivateSelection(d, "");
}

// Runs once the dialog exists: binds the point frame, starts picking, fills the fields from the
// group and sets Next from the step's status.
void ZR_SIWIZ_tire_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<TireDialog*>(client);
  d->dialog = dialog;
  DISP_refresh();
  ZR_UTIL_init_point_frame(&pointFrame, dialog, &pointOptions);
  // When the host refuses, this already ends the event loop with the point-dialog result, and the
  // fields below are still filled.
  tireActivateSelection(d, "Define tire center line point");
  for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i) {
    double value = 0.0;
    tireGroupOf(d->step)->askTireData(i, &value);
    mtAskItem(dialog, kDiameter + i)->dvalue = value;
  }
  // A true status means a centre is already held, from an earlier pick or an edited instance, so
  // its label is shown again and Next stays enabled.
  if (d->step->askStatus()) {
    WIZ_change_next_sensitivity(dialog, true);
    double point[3];
    tireGroupOf(d->step)->askCenterPoint(point);
    markCentre(point);
  } else {
    WIZ_change_next_sensitivity(dialog, false);
  }
  // The app keeps the dialog so the navigator's Edit action can end this dialog's event loop.
  tireAppOf(d->step)->setCurrentDialogData(dialog);
  mtPromptArea("Define point for tire axle center line");
}

// Runs on every close of the dialog, whatever button closed it: stops picking and saves the typed
// values before the step's result is used.
void ZR_SIWIZ_tire_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_SIWIZ_tire_step* step = static_cast<TireDialog*>(client)->step;
  UI_POINT_deactivate_selection(&pointFrame);
  DISP_refresh();
  ZR_SIWIZ_tire_store_values(data->dialog, step);
  step->askGroup()->setReadyForApply(true);
}

// Each edit stores all five fields, not just the changed one, and then runs the full input check.
void ZR_SIWIZ_tire_value_activate_cb(MT_dialog_p dialog, int, void* client) {
  auto* d = static_cast<TireDialog*>(client);
  ZR_SIWIZ_tire_store_values(dialog, d->step);
  d->step->check_input();
}

// Fallback picking through the point dialog, seeded with the stored centre.
void ZR_SIWIZ_pick_center_point(ZR_SIWIZ_tire_step* step) {
  ZR_SIWIZ_tire_group* group = tireGroupOf(step);
  double point[3];
  group->askCenterPoint(point);
  tag_t stored = NULL_TAG;
  group->askCenterPointID(&stored);
  // A stored point object may have moved since it was picked, so its current coordinates replace
  // the stored ones.
  if (stored != NULL_TAG)
    if (int rc = HK_POINT_ask_coordinates(stored, point)) ERROR_raise(rc);
  int response = 0;
  tag_t picked = ZR_UTIL_pick_associative_point("Center Point", point, &response);
  // Cancel or Back leaves the stored centre and the step status as they were.
  if (response == MT_CANCEL || response == MT_BACK) return;
  group->setCenterPoint(point);
  group->setCenterPointID(picked);
  step->setStatus(true);
}

// A modal picture of the tyre dimensions with one bitmap-and-label pair for each dimension.
void ZR_SIWIZ_show_tire_illustration() {
  struct Legend {
    const char* bitmap;
    const char* label;
  };
  static const Legend kLegend[] = {{"dim_tw.bmp", "- Full Tread Width"},
                                   {"dim_pw.bmp", "- Tire Patch Width"},
                                   {"dim_d_uppercase.bmp", "- Free Tire Diameter"},
                                   {"dim_r.bmp", "- Static Load Radius"},
                                   {"dim_h_uppercase.bmp", "- Ground Height"}};
  constexpr int kLegendCount = sizeof kLegend / sizeof kLegend[0];
  // Twelve items: index 0 is the main picture, 1 to 10 hold the five legend pairs, and 11 is the
  // close button.
  MT_item_s items[2 + 2 * kLegendCount];
  int result = 0;
  tessun::setBitmap(items[0], "illu_stone_tiredata.bmp");
  for (int i = 0; i < kLegendCount; ++i) {
    // Legend i takes items 1 + 2i and 2 + 2i; for example, the ground height (i = 4) uses items 9
    // and 10.
    tessun::setBitmap(items[1 + 2 * i], kLegend[i].bitmap);
    tessun::setLabel(items[2 + 2 * i], kLegend[i].label);
  }
  items[1 + 2 * kLegendCount].kind = MT_CLOSE;
  items[1 + 2 * kLegendCount].bound = &result;
  mtExtendedDialog("Display illustration for tire data", "Illustration", items, 2 + 2 * kLegendCount);
  mtPromptArea("Display illustration for tire data");
}

}  // namespace

namespace Corvane {

// Builds the items and runs the step dialog, then acts on the two results that close it for extra
// work; the result is returned to the wizard, which shows the step again.
int ZR_SIWIZ_tire_step::uiMain() {
  TireDialog d;
  d.step = this;
  MT_item_s items[kTireItemCount];
  drawIntroArea(items, kTireIntro);
  // The point options are reset on every run, before the construct callback binds the frame to
  // them.
  ZR_UTIL_init_point_options(&pointOptions);
  tessun::setSeparator(items[kTireSeparator]);
  for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i) {
    MT_item_s& field = items[kDiameter + i];
    tessun::setRealField(field, kFieldLabels[i], 0.0);
    field.valueChanged = ZR_SIWIZ_tire_value_activate_cb;
    // Every field points at d, a local of this call, so the handlers are valid only while
    // runStepDialog runs.
    field.valueClient = &d;
  }
  UI_POINT_show_toolbar(&pointFrame);
  tessun::setButton(items[kTireIllustration], "Illustration>>");
  const int result = tessun::runStepDialog(this, items, kTireItemCount, ZR_SIWIZ_tire_step_construct_cb,
                                           ZR_SIWIZ_tire_step_destroy_cb, &d);
  // The illustration button's result is its item index shifted by the wizard's item offset, so it
  // is compared with that sum.
  if (result == kTirePointDialogResult) ZR_SIWIZ_pick_center_point(this);
  else if (result == WIZ_get_item_offset(this) + kTireIllustration) ZR_SIWIZ_show_tire_illustration();
  return result;
}

// Validates the tyre data and the centre point and reports only the first failing rule; its result
// is both stored with setResult and returned.
bool ZR_SIWIZ_tire_step::check_input() {
  ZR_SIWIZ_tire_group* group = tireGroupOf(this);
  double d = 0.0, r = 0.0, p = 0.0, w = 0.0, g = 0.0;
  group->askTireData(0, &d);
  group->askTireData(1, &r);
  group->askTireData(2, &p);
  group->askTireData(3, &w);
  group->askTireData(4, &g);
  double point[3], origin[3], matrix[9], vehicle[3];
  group->askCenterPoint(point);
  tireAppOf(this)->askVehicleCsys(origin, matrix);
  // The centre is expressed in the vehicle coordinate system so that its Z can be compared with
  // the ground height, which is given in that frame.
  ZR_map_point_abs2csys(origin, matrix, point, vehicle);
  static const char* const kRange = "The value is outside the allowed range.";
  static const char* const kPositive = "The value must be positive.";
  // All conditions are evaluated at once, but they are reported in this order, so a positivity
  // message comes before a ratio message. For example, d = 686 and r = 318 pass, since 318 < 343,
  // while r = 350 fails with the radius message.
  const struct {
    bool fails;
    std::vector<std::string> lines;
  } kTests[] = {
      {d <= 0.0, {"Free Tire Diameter:", kRange, kPositive}},
      {r <= 0.0, {"Static Load Radius:", kRange, kPositive}},
      {p <= 0.0, {"Tire Patch Width:", kRange, kPositive}},
      {w <= 0.0, {"Full Tread Width:", kRange, kPositive}},
      {r >= 0.5 * d,
       {"Static Load Radius:", "The value is outside the allowed range. The value of static\nload radius must be "
                               "less than half of the free tire diameter."}},
      {p >= 0.5 * w,
       {"Tire Patch Width:", "The value is outside the allowed range. The value of tire\npatch width must be less "
                             "than half of the full tread width."}},
      {vehicle[2] <= g,
       {"Axle Center Line Point:", "The point selected is outside the allowed range. The Z coordinate\nof axle "
                                   "center line point must be larger than that of the ground."}},
  };
  bool ok = true;
  for (const auto& test : kTests) {
    if (!test.fails) continue;
    tessun::showInputError(test.lines);
    ok = false;
    // Stops at the first failure, so only one error dialog appears per check.
    break;
  }
  // The status area is cleared whether the check passed or failed.
  mtClearStatusArea();
  setResult(ok);
  return ok;
}

}  // namespace Corvane
