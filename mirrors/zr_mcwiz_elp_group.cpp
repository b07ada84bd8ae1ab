// The mirror certification wizard's eyellipse driver position: the group
// used with an eye-based standard, its apply (the eyellipse step links an
// eyellipse of another part into the work part; the eye point distance step
// is done once applied) and the eyellipses its eyellipse step accepts.
#include "host/error.h"
#include "host/eyedata.h"
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

namespace {

ZR_MCWIZ_app* elpAppOf(WIZARD_step_group* group) { return static_cast<ZR_MCWIZ_app*>(group->askApp()); }

// Which of the group's steps is current; -1 when none of them is.
int currentIndex(WIZARD_step_group* group) {
  WIZARD_step* current = group->askApp()->getCurrentStep();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == current) return i;
  return -1;
}

}  // namespace

void ZR_MCWIZ_elp_group::apply() {
  ZR_MCWIZ_app* app = elpAppOf(this);
  const int index = currentIndex(this);
  if (index == ZR_MCWIZ_EYELLIPSE_STEP) {
    auto* step = static_cast<ZR_MCWIZ_eyellipse_step*>(getStepAtIndex(index));
    if (!step->askStatus()) return;
    ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_EYELLIPSE);
    step->setResult(step->createLinkEyellipse(app->askFrec()) == 0);
  } else if (index == ZR_MCWIZ_EYEDIST_STEP) {
    auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(index));
    step->setStatus(true);
    step->setResult(true);
    ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_EYEPOINTDIST);
  }
}

bool ZR_MCWIZ_elp_group::isAvailable() {
  ZR_MCWIZ_app* app = elpAppOf(this);
  if (!ZR_MCWIZ_is_eye_based(app->askLocation(), app->askStandard())) return false;
  return app->askStep(ZR_MCWIZ_LOCSTAN_GROUP, 0)->askResult();
}

int ZR_MCWIZ_elp_group::askNumMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_MCWIZ_elp_group::askMb3Actions() { return ZR_MCWIZ_edit_action(askGroupNumber(), 0); }

// Only an eyellipse of two ellipses made for a passenger car (vehicle class
// A) gives the eye points the mirror check measures from; an eyellipse that
// also carries the point-and-line form is another kind of feature.
bool ZR_MCWIZ_eyellipse_step::checkEyellipse(bool allowLinked, char* instance) {
  if (!filterEyellipse(allowLinked, instance)) return false;
  ZR_eyellipse_param_s data{};
  if (!ZR_WIZ_ask_eyellipse_data(instance, &data)) return false;
  return data.valid && data.ellipseForm && data.vehicleClass == 0 && data.lineForm == 0;
}

}  // namespace Corvane
