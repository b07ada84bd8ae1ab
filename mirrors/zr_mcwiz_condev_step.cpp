// The mirror certification wizard's convex and deviation step: whether the
// mirror is planar or convex, its convex radius checked against the
// system's and the chosen standard's ranges and against the radius of the
// mirror sheet, and the user's own target distance and width in place of
// the standard's.
#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "host/eyedata.h"
#include "host/mirror.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_defaults.h"
#include "mirrors/zr_mcwiz_standards.h"

namespace {

using namespace Corvane;

enum { kCondevIntro = 0, kCondevSeparator, kType, kRadius, kDeviate, kDistance, kWidth, kCondevItemCount };
enum { kPlanar = 0, kConvex = 1 };

ZR_MCWIZ_app* condevAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_MCWIZ_app*>(step->askApp()); }
ZR_MCWIZ_aod_group* condevGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_MCWIZ_aod_group*>(step->askGroup());
}

// The standard's target distance and width for the location and code.
void standardTargets(int location, int code, const ZR_mc_default_value_s* record, double targets[2],
                     double* radius) {
  ZR_mc_legal_values_s legal = {};
  ZR_MCWIZ_ask_legal_values(location, code, record, &legal);
  targets[0] = legal.standard_distance;
  targets[1] = legal.standard_width_angular;
  *radius = 0.0;
  if (location == ZR_MC_DRIVER_SIDE && code >= 0 && code < ZR_MC_DRIVER_CODES)
    *radius = record->driver_default_radius[code];
  else if (location != ZR_MC_INSIDE && location != ZR_MC_DRIVER_SIDE && code >= 0 && code < ZR_MC_PASSENGER_CODES)
    *radius = record->passenger_default_radius[code];
}

void ZR_MCWIZ_condev_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_aod_group* group = condevGroupOf(step);
  ZR_MCWIZ_app* app = condevAppOf(step);
  DISP_refresh();
  const int location = app->askLocation();
  const int code = app->askStandard();
  int type = kPlanar;
  double radius = 0.0;
  bool deviate = false;
  double targets[2] = {0.0, 0.0};
  if (step->askResult()) {
    group->askMirTypeOption(&type);
    group->askConvexRadius(&radius);
    group->askDeviateStandard(&deviate);
    group->askDeviateValue(targets);
  } else {
    standardTargets(location, code, ZR_MCWIZ_ask_default_values(), targets, &radius);
  }
  tessun::selectChoice(tessun::dialogItem(dialog, kType), type);
  tessun::dialogItem(dialog, kRadius).dvalue = radius;
  tessun::dialogItem(dialog, kDeviate).ivalue = deviate ? 1 : 0;
  tessun::dialogItem(dialog, kDistance).dvalue = targets[0];
  tessun::dialogItem(dialog, kWidth).dvalue = targets[1];
  mtChangeItemSensitivity(dialog, kRadius, type != kPlanar);
  mtChangeItemSensitivity(dialog, kDistance, deviate);
  mtChangeItemSensitivity(dialog, kWidth, deviate);
  // An inside mirror is planar by every standard.
  if (location == ZR_MC_INSIDE) mtChangeItemSensitivity(dialog, kType, false);
  app->setCurrentDialogData(dialog);
  mtPromptArea("Define analysis options");
}

void ZR_MCWIZ_condev_type_cb(MT_dialog_p dialog, int, void*) {
  mtChangeItemSensitivity(dialog, kRadius, tessun::dialogItem(dialog, kType).ivalue == kConvex);
}

void ZR_MCWIZ_condev_deviate_cb(MT_dialog_p dialog, int, void*) {
  const bool on = tessun::dialogItem(dialog, kDeviate).ivalue == 1;
  mtChangeItemSensitivity(dialog, kDistance, on);
  mtChangeItemSensitivity(dialog, kWidth, on);
}

// A range as the messages quote it: the record's values in the part's
// units, with the precision that tells the bounds apart in each.
std::string rangeText(double low, double high, int units) {
  char text[128];
  if (units == PART_UNITS_MM)
    std::snprintf(text, sizeof text, "%.1f - %.1f mm", low, high);
  else
    std::snprintf(text, sizeof text, "%.4f - %.4f inch", low, high);
  return text;
}

bool confirmUncertifiable() {
  const char* lines[] = {"The standard you chose doesn't certify a convex mirror.",
                         "A non-standard setup will be used for study purpose only."};
  const char* buttons[] = {"Ok", "Cancel"};
  return mtMessageDialog("warning", "Cannot Certify Convex Mirror", lines, 2, buttons, 2, 0) == 0;
}

void showOutsideSystemRange(const ZR_mc_default_value_s* record) {
  const std::string rule = "The convex radius must between " +
                           rangeText(record->system_radius_min, record->system_radius_max, record->units) + ".";
  tessun::showRangeError("Convex radius:", {rule});
}

bool confirmIllegal(const ZR_mc_legal_values_s& legal, int units) {
  const std::string range = "The legal range of the convex radius is between " +
                            rangeText(legal.legal_radius_min, legal.legal_radius_max, units) + ".";
  const char* lines[] = {range.c_str(),
                         "The value you supplied is outside the legal range and does not permit \nthe mirror to "
                         "be certified.",
                         "Results can be used for study purposes only."};
  const char* buttons[] = {"Ok", "Cancel"};
  return mtMessageDialog("warning", "Illegal Convex Radius", lines, 3, buttons, 2, 0) == 0;
}

bool useCalculated(double typed, double calculated) {
  char entered[128];
  char found[128];
  std::snprintf(entered, sizeof entered, "You entered a convex radius of  %.4f.", typed);
  std::snprintf(found, sizeof found, "The calculated value based on the selected mirror sheet is %.4f.", calculated);
  const char* lines[] = {entered, found, "Do you want to use the calculated convex radius?"};
  const char* buttons[] = {"Yes", "No"};
  return mtMessageDialog("warning", "Different Convex Radius Found", lines, 3, buttons, 2, 0) == 0;
}

// The convex radius checks, in order; returns whether the step is done and
// updates the radius to store when the user takes the sheet's.
bool checkConvex(ZR_MCWIZ_app* app, double* radius) {
  const int location = app->askLocation();
  const int code = app->askStandard();
  const ZR_mc_default_value_s* record = ZR_MCWIZ_ask_default_values();
  if (location == ZR_MC_DRIVER_SIDE && (code == 0 || code == 3) && !confirmUncertifiable()) return false;
  const double r = *radius;
  if (tessun::outsideRange(r, record->system_radius_min, record->system_radius_max)) {
    showOutsideSystemRange(record);
    return false;
  }
  ZR_mc_legal_values_s legal = {};
  ZR_MCWIZ_ask_legal_values(location, code, record, &legal);
  if (tessun::outsideRange(r, legal.legal_radius_min, legal.legal_radius_max) && !confirmIllegal(legal, record->units))
    return false;
  tag_t sheet = NULL_TAG;
  app->askMirrorGroup()->askMirrorSheet(&sheet);
  // The sheet's own radius is a comparison offered to the user, not a
  // condition of the step: the call's code is not looked at. Agreement
  // starts true and the calculated radius as typed, so a sheet the host
  // could not measure keeps the typed radius and the step is done.
  double calculated = r;
  bool agree = true;
  (void)HK_ZR_MC_check_convex_value(sheet, r, &calculated, &agree);
  if (!agree && useCalculated(r, calculated)) *radius = calculated;
  return true;
}

void ZR_MCWIZ_condev_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_aod_group* group = condevGroupOf(step);
  MT_dialog_p dialog = data->dialog;
  const int type = tessun::dialogItem(dialog, kType).ivalue;
  double radius = tessun::dialogItem(dialog, kRadius).dvalue;
  if (type == kPlanar) {
    group->setReadyForApply(true);
    step->setStatus(true);
  } else {
    step->setStatus(checkConvex(condevAppOf(step), &radius));
  }
  // The entries are kept whatever the checks said, so that the page shows
  // them again for the user to correct.
  group->setMirTypeOption(type);
  group->setDeviateStandard(tessun::dialogItem(dialog, kDeviate).ivalue == 1);
  group->setConvexRadius(radius);
  const double targets[2] = {tessun::dialogItem(dialog, kDistance).dvalue, tessun::dialogItem(dialog, kWidth).dvalue};
  group->setDeviateValue(targets);
}

}  // namespace

bool ZR_MCWIZ_check_condev_again(ZR_WIZ_design_step* step) {
  ZR_MCWIZ_aod_group* group = condevGroupOf(step);
  int type = kPlanar;
  group->askMirTypeOption(&type);
  double radius = 0.0;
  group->askConvexRadius(&radius);
  const bool done = type == kPlanar || checkConvex(condevAppOf(step), &radius);
  group->setConvexRadius(radius);
  step->setStatus(done);
  return done;
}

namespace Corvane {

int ZR_MCWIZ_condev_step::uiMain() {
  MT_item_s items[kCondevItemCount];
  drawIntroArea(items, kCondevIntro);
  tessun::setSeparator(items[kCondevSeparator]);
  tessun::setChoice(items[kType], MT_OPTION_MENU, "Mirror Construction", {"Planar", "Convex"}, kPlanar);
  items[kType].valueChanged = ZR_MCWIZ_condev_type_cb;
  tessun::setRealField(items[kRadius], "Convex Radius", 0.0);
  items[kRadius].sensitive = false;
  tessun::setToggle(items[kDeviate], "Deviate from Standard", false);
  items[kDeviate].valueChanged = ZR_MCWIZ_condev_deviate_cb;
  tessun::setRealField(items[kDistance], "Target Distance", 0.0);
  items[kDistance].sensitive = false;
  tessun::setRealField(items[kWidth], "Target Width (Angular)", 0.0);
  items[kWidth].sensitive = false;
  return tessun::runStepDialog(this, items, kCondevItemCount, ZR_MCWIZ_condev_step_construct_cb,
                               ZR_MCWIZ_condev_step_destroy_cb, this);
}

}  // namespace Corvane
