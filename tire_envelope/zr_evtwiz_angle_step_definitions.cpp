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
#include "tire_envelope/zr_evtwiz_defaults.h"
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

namespace {

// What the radial angles' one check refuses, as the step tells it; no
// title when the angles hold. Angles the step reads back from what it
// stores name "the increment" as its reopening does.
struct AngleRefusal {
  const char* title = nullptr;
  const char* text = nullptr;
};

AngleRefusal angleRefusal(double start, double end, bool readBack) {
  switch (ZR_EVTWIZ_check_radial_angles(start, end)) {
    case -1:
      return {"Angle values", readBack ? "Enter a value by the increment of 15 degree. "
                                       : "Enter a value by increment of 15 degree. "};
    case -2:
      return {"Start angle", "Enter a value less than end angle. "};
    case -3:
      return {"Start and end angle difference",
              "The difference between start angle and end angle should be less than 360 degrees."};
    default:
      return {};
  }
}

// Whether the angles the step holds were refused when its dialog last
// closed in this run (the launch forgets it): a finish takes the user back
// to them rather than write them.
bool angleLeftRefused = false;
// Whether Next has just refused them: the step is shown again on them,
// with Next unavailable, the refusal told already.
bool angleNextRefused = false;
tessun::LibraryStateReset angleStateReset([] { angleLeftRefused = angleNextRefused = false; });

}  // namespace

void ZR_EVTWIZ_forget_radial_angle_entry() { angleLeftRefused = angleNextRefused = false; }

bool ZR_EVTWIZ_radial_angles_hold() { return !angleLeftRefused; }

namespace Corvane {

namespace {

enum { kAngleStartItem = 1, kAngleEndItem = 2, kAngleItemCount = 6 };

// Tells a refusal and keeps Next unavailable; false when there is none.
bool angleRefuse(MT_dialog_p dialog, const AngleRefusal& refusal) {
  if (!refusal.title) return false;
  MT_input_validation_message(refusal.title, refusal.text);
  if (dialog) WIZ_change_next_sensitivity(dialog, false);
  return true;
}

void angleOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_angle_step*>(client);
  MT_item_s* start = mtAskItem(dialog, kAngleStartItem);
  MT_item_s* end = mtAskItem(dialog, kAngleEndItem);
  if (auto* group = step->askGroup()) group->setReadyForApply(true);
  if (angleNextRefused) {
    // Back from a refused Next: the angles as the user left them.
    angleNextRefused = false;
    start->ivalue = angleWhole(step->askStartAngle());
    end->ivalue = angleWhole(step->askEndAngle());
    WIZ_change_next_sensitivity(dialog, false);
  } else if (step->askStatus()) {
    // The stored angles go through the same check as typed ones.
    start->ivalue = angleWhole(step->askStartAngle());
    end->ivalue = angleWhole(step->askEndAngle());
    angleRefuse(dialog, angleRefusal(step->askStartAngle(), step->askEndAngle(), true));
  } else {
    start->ivalue = ZR_EVTWIZ_radial_angle_default(ZR_EVTWIZ_default_real("ZR_TE_RADIAL_ANGSTART", -75.0));
    end->ivalue = ZR_EVTWIZ_radial_angle_default(ZR_EVTWIZ_default_real("ZR_TE_RADIAL_ANGEND", 255.0));
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Enter start and end angles for the tire motion envelope");
}

void angleEntered(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_angle_step*>(client);
  const double start = mtAskItem(dialog, kAngleStartItem)->ivalue;
  const double end = mtAskItem(dialog, kAngleEndItem)->ivalue;
  if (angleRefuse(dialog, angleRefusal(start, end, false))) return;
  step->setStartAngle(start);
  step->setEndAngle(end);
  WIZ_change_next_sensitivity(dialog, true);
}

void angleClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_angle_step*>(client);
  const double start = mtAskItem(data->dialog, kAngleStartItem)->ivalue;
  const double end = mtAskItem(data->dialog, kAngleEndItem)->ivalue;
  step->setStartAngle(start);
  step->setEndAngle(end);
  angleLeftRefused = ZR_EVTWIZ_check_radial_angles(start, end) != 0;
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
  // Next takes the angles as the fields hold them, through the same check
  // as a value entered: a refused pair is told and keeps the user here, on
  // the angles typed.
  if (result == MT_NEXT && angleRefuse(nullptr, angleRefusal(askStartAngle(), askEndAngle(), false))) {
    angleNextRefused = true;
    return 0;
  }
  return result;
}

}  // namespace Corvane
