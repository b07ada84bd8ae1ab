// The "Radial Angle Step": the radial start and end angles of the envelope
// sheet, whole degrees in steps of 15, less than a full turn apart.
#include <cmath>
#include <cstdlib>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/filesystem.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace {
// An angle's whole degrees, truncated; angles beyond a billion degrees are
// no angles and are held there first, so that the cut stays defined.
int angleWhole(double angle) {
  return std::isnan(angle) ? 0 : static_cast<int>(std::fmax(std::fmin(angle, 1e9), -1e9));
}
}  // namespace

int ZR_EVTWIZ_check_radial_angles(double start, double end) {
  if (angleWhole(start) % 15 != 0 || angleWhole(end) % 15 != 0) return -1;
  if (start >= end) return -2;
  if (std::fabs(end - start) >= 360.0) return -3;
  return 0;
}

int ZR_EVTWIZ_radial_angle_default(double angle) {
  const int whole = angleWhole(angle);
  return whole - whole % 15;
}

namespace Corvane {

namespace {

enum { kAngleStartItem = 1, kAngleEndItem = 2, kAngleItemCount = 6 };

// Whether Next may leave the step: cleared while the angles last checked
// were refused.
bool angleGoOn = true;
tessun::LibraryStateReset angleGoOnReset([] { angleGoOn = true; });

double angleDefault(const char* key, double builtIn) {
  double value = builtIn;
  if (ZR_DEFFILE_read_value(ZR_ask_env_value("KZ_ZR_DEFAULTS_FILE"), key, ZR_DEFFILE_REAL, &value) != 0)
    value = builtIn;
  return value;
}

void angleRefuse(MT_dialog_p dialog, const char* title, const char* text) {
  MT_input_validation_message(title, text);
  WIZ_change_next_sensitivity(dialog, false);
  angleGoOn = false;
}

void angleOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_angle_step*>(client);
  MT_item_s* start = mtAskItem(dialog, kAngleStartItem);
  MT_item_s* end = mtAskItem(dialog, kAngleEndItem);
  if (auto* group = step->askGroup()) group->setReadyForApply(true);
  if (step->askStatus()) {
    start->ivalue = angleWhole(step->askStartAngle());
    end->ivalue = angleWhole(step->askEndAngle());
    if (start->ivalue % 15 != 0 || end->ivalue % 15 != 0)
      angleRefuse(dialog, "Angle values", "Enter a value by the increment of 15 degree. ");
  } else {
    start->ivalue = ZR_EVTWIZ_radial_angle_default(angleDefault("ZR_TE_RADIAL_ANGSTART", -75.0));
    end->ivalue = ZR_EVTWIZ_radial_angle_default(angleDefault("ZR_TE_RADIAL_ANGEND", 255.0));
    angleGoOn = true;
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Enter start and end angles for the tire motion envelope");
}

void angleEntered(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_angle_step*>(client);
  const double start = mtAskItem(dialog, kAngleStartItem)->ivalue;
  const double end = mtAskItem(dialog, kAngleEndItem)->ivalue;
  switch (ZR_EVTWIZ_check_radial_angles(start, end)) {
    case -1:
      angleRefuse(dialog, "Angle values", "Enter a value by increment of 15 degree. ");
      return;
    case -2:
      angleRefuse(dialog, "Start angle", "Enter a value less than end angle. ");
      return;
    case -3:
      angleRefuse(dialog, "Start and end angle difference",
                  "The difference between start angle and end angle should be less than 360 degrees.");
      return;
    default:
      break;
  }
  step->setStartAngle(start);
  step->setEndAngle(end);
  WIZ_change_next_sensitivity(dialog, true);
  angleGoOn = true;
}

void angleClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_angle_step*>(client);
  step->setStartAngle(mtAskItem(data->dialog, kAngleStartItem)->ivalue);
  step->setEndAngle(mtAskItem(data->dialog, kAngleEndItem)->ivalue);
}

}  // namespace

int ZR_EVTWIZ_angle_step::uiMain() {
  MT_item_s items[kAngleItemCount];
  tessun::setLabel(items[0],
                   "The constructed motion envelope for the tire will be a sheet body. This sheet can be closed, or "
                   "start and end at a particular radial angle. What start and end radial values do you want for "
                   "the tire motion envelope?");
  tessun::setIntegerField(items[kAngleStartItem], "Start Angle:", -75);
  tessun::setIntegerField(items[kAngleEndItem], "End Angle:", 255);
  for (int item : {kAngleStartItem, kAngleEndItem}) {
    items[item].activate = angleEntered;
    items[item].activateClient = this;
  }
  tessun::setLabel(items[3], "Front of Vehicle");
  tessun::setBitmap(items[4], "illu_tire_offset.bmp");
  tessun::setLabel(items[5], "Rear of Vehicle");
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kAngleItemCount, angleOpened, angleClosed, this);
  return result == MT_NEXT && !angleGoOn ? 0 : result;
}

}  // namespace Corvane
