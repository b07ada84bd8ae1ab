// The eye position steps of the direct field of view wizard: the driver
// type, the eyellipse filter (eyellipses drawn as ellipses only) and the two
// picked eye points of an individual driver.
#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "vision/zr_dfvwiz_app.h"

namespace {

using Corvane::ZR_DFVWIZ_app;
using Corvane::ZR_WIZ_design_step;

// Every callback below reaches the wizard application through this cast of the step's app, so it
// holds only while these steps run inside a ZR_DFVWIZ_app.
ZR_DFVWIZ_app* dfvEyeAppOf(Corvane::WIZARD_step* step) { return static_cast<ZR_DFVWIZ_app*>(step->askApp()); }

// ---- driver type ------------------------------------------------------------

enum { kEyeTypeIntro = 0, kEyeTypeSeparator, kEyeTypeQuestion, kEyeTypeMenu, kEyeTypeCount };

// Copies the menu's current index into the application, but only for 0 (a group of drivers) or 1
// (an individual driver); any other value leaves the stored option as it was, and the navigation
// reads this option to choose the next eye step.
void storeEyeType(MT_dialog_p dialog, ZR_DFVWIZ_app* app) {
  const int value = tessun::dialogItem(dialog, kEyeTypeMenu).ivalue;
  if (value == 0 || value == 1) app->setEyeTypeOption(value);
}

// Menu callback: the client is the step registered in uiMain, so the stored option follows every
// change of the menu.
void eyeTypeChanged(MT_dialog_p dialog, int, void* client) {
  storeEyeType(dialog, dfvEyeAppOf(static_cast<ZR_WIZ_design_step*>(client)));
}

// Shows the stored driver type, then stores it straight back so the application holds the menu's
// value even if the user never touches it, and marks the group ready so Next applies it.
void openEyeType(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_DFVWIZ_app* app = dfvEyeAppOf(step);
  int option = 0;
  app->askEyeTypeOption(&option);
  tessun::selectChoice(tessun::dialogItem(dialog, kEyeTypeMenu), option);
  app->setCurrentDialogData(dialog);
  storeEyeType(dialog, app);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Choose driver type for eye position definition");
}

// ---- eye points -------------------------------------------------------------

enum {
  kPointIntro = 0,
  kPointSeparator,
  kPointTable,
  kLeftButton,
  kLeftLabel,
  kRightButton,
  kRightLabel,
  kPointTableEnd,
  kPointCount
};

// A side's label, drawn beside its point in the graphic window, and its selection prompt; kSides
// is indexed by side, 0 left and 1 right.
struct Side {
  const char* label;
  const char* prompt;
};

const Side kSides[2] = {
    {"Left Eye Point", "Select location for left eye point"},
    {"Right Eye Point", "Select location for right eye point"},
};

// The application's values of a side (0 left, 1 right).
bool eyePicked(ZR_DFVWIZ_app* app, int side) { return side == 0 ? app->isLPtSelected() : app->isRPtSelected(); }

// The result starts as NULL_TAG, which currentEye and the rule writer treat as a side without a
// point object.
tag_t eyePointObject(ZR_DFVWIZ_app* app, int side) {
  tag_t point = NULL_TAG;
  if (side == 0)
    app->askLeftPointID(&point);
  else
    app->askRightPointID(&point);
  return point;
}

// A side's picked point object; the side counts as picked from then on.
void storeEyePointObject(ZR_DFVWIZ_app* app, int side, tag_t point) {
  if (side == 0) {
    app->setLeftPointID(point);
    app->setSelectLPt(true);
  } else {
    app->setRightPointID(point);
    app->setSelectRPt(true);
  }
}

// Where a side's eye is now: its point object's position when it has one,
// else the stored coordinates.
void currentEye(ZR_DFVWIZ_app* app, int side, double xyz[3]) {
  // The stored coordinates are read first and stay the answer without a point object; a point
  // object's host coordinates overwrite them, and a failing host call is raised.
  app->askEyePoints(side, xyz);
  const tag_t point = eyePointObject(app, side);
  if (point != NULL_TAG)
    if (int rc = HK_POINT_ask_coordinates(point, xyz)) ERROR_raise(rc);
}

// The refresh clears earlier labels before each picked side is labelled at its current position;
// Next is enabled only once both sides are picked.
void openEyePoints(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_DFVWIZ_app* app = dfvEyeAppOf(step);
  DISP_refresh();
  for (int side = 0; side < 2; ++side) {
    if (!eyePicked(app, side)) continue;
    double xyz[3];
    currentEye(app, side, xyz);
    char label[Corvane::ZR_DFVWIZ_TEXT_SIZE];
    // The label is copied into a buffer of the application's text size, cut short if longer.
    std::snprintf(label, sizeof label, "%s", kSides[side].label);
    ZR_UTIL_display_point_label(xyz, label);
  }
  WIZ_change_next_sensitivity(dialog, app->isLPtSelected() && app->isRPtSelected());
  app->setCurrentDialogData(dialog);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Select eye points for left eye and right eye");
}

// Close callback: the refresh takes the temporary eye labels off the screen.
void closeEyePoints(DLG_cb_data_s*, void*, KZUI_item_destruct_cb_t) { DISP_refresh(); }

// The current eye position is offered as the pick's default. Responses -3 and -4 end the pick with
// nothing stored; any other response stores both the returned coordinates and point object, which
// marks the side as picked.
void pickEye(ZR_DFVWIZ_app* app, int side) {
  double xyz[3];
  currentEye(app, side, xyz);
  int response = 0;
  const tag_t point = ZR_UTIL_pick_associative_point(kSides[side].prompt, xyz, &response);
  if (response == -3 || response == -4) return;
  app->setEyePoints(side, xyz);
  storeEyePointObject(app, side, point);
}

}  // namespace

namespace Corvane {

// The item order must match the kEyeType enum, since the callbacks fetch items by those indices.
int ZR_DFVWIZ_eye_type_step::uiMain() {
  MT_item_s items[kEyeTypeCount];
  drawIntroArea(items, kEyeTypeIntro);
  tessun::setSeparator(items[kEyeTypeSeparator]);
  tessun::setLabel(items[kEyeTypeQuestion], "What type of drivers do you wish to consider?");
  // The menu starts at entry 0; openEyeType then selects the stored option.
  tessun::setChoice(items[kEyeTypeMenu], MT_OPTION_MENU, "Type", {"A Group of Drivers", "An Individual Driver"}, 0);
  items[kEyeTypeMenu].valueChanged = eyeTypeChanged;
  items[kEyeTypeMenu].valueClient = this;
  return tessun::runStepDialog(this, items, kEyeTypeCount, openEyeType, nullptr, this);
}

// The dialog's result is the index of the item that ended it; for the left or right button the
// pick for that side runs after the dialog has closed, and the same result is still returned to
// the caller.
int ZR_DFVWIZ_eye_pt_step::uiMain() {
  MT_item_s items[kPointCount];
  drawIntroArea(items, kPointIntro);
  tessun::setSeparator(items[kPointSeparator]);
  tessun::setBeginGroup(items[kPointTable], 2);
  tessun::setButton(items[kLeftButton], "Push Button");
  items[kLeftButton].bitmap = "topointdialog";
  tessun::setLabel(items[kLeftLabel], "Left Eye");
  tessun::setButton(items[kRightButton], "Push Button");
  items[kRightButton].bitmap = "topointdialog";
  tessun::setLabel(items[kRightLabel], "Right Eye");
  tessun::setEndGroup(items[kPointTableEnd]);
  const int result = tessun::runStepDialog(this, items, kPointCount, openEyePoints, closeEyePoints, this);
  if (result == kLeftButton) pickEye(static_cast<ZR_DFVWIZ_app*>(askApp()), 0);
  else if (result == kRightButton) pickEye(static_cast<ZR_DFVWIZ_app*>(askApp()), 1);
  return result;
}

// Only eyellipses the host draws as ellipses give a field of view.
bool ZR_DFVWIZ_eye_ellipse_step::checkEyellipse(bool allowLinked, char* instance) {
  // The host's own eyellipse filter runs first; an eyellipse whose data cannot be read, is not
  // valid, or is not in ellipse form is then rejected.
  if (!filterEyellipse(allowLinked, instance)) return false;
  ZR_eyellipse_param_s data{};
  if (!ZR_WIZ_ask_eyellipse_data(instance, &data)) return false;
  return data.valid && data.ellipseForm;
}

}  // namespace Corvane
