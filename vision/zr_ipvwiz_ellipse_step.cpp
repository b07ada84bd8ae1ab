// The instrument panel visibility wizard's eyellipse group: the shared eye
// step lists the eyellipses given as ellipses, and applying the group links
// an eyellipse of another part into the work part; the step stays while
// that fails. A failed query of an eyellipse's data is raised; only an
// instance that is gone or of another class is left out quietly.
#include "host/error.h"
#include "host/eyedata.h"
#include "vision/zr_ipvwiz_app.h"

namespace Corvane {

bool ZR_IPVWIZ_ellipse_step::checkEyellipse(bool allowLinked, char* instance) {
  if (!filterEyellipse(allowLinked, instance)) return false;
  ZR_eyellipse_param_s data{};
  if (!ZR_WIZ_ask_eyellipse_data(instance, &data)) return false;
  // Head contours and EEC points alone give the analysis no eyellipse.
  return data.valid && data.ellipseForm;
}

void ZR_IPVWIZ_elp_group::apply() {
  auto* app = static_cast<ZR_IPVWIZ_app*>(askApp());
  ZR_IPVWIZ_ellipse_step* step = app->askEllipseStep();
  step->setStatus(true);
  step->setResult(step->createLinkEyellipse(app->askFrec()) == 0);
}

bool ZR_IPVWIZ_elp_group::isAvailable() {
  ZR_WIZ_design_step* welcome = static_cast<ZR_IPVWIZ_app*>(askApp())->askStep(ZR_IPVWIZ_WELCOME_GROUP, 0);
  return welcome && welcome->askStatus();
}

int ZR_IPVWIZ_elp_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_elp_group::askMb3Actions() {
  return ZR_IPVWIZ_edit_action(NULL_TAG, askGroupNumber(), 0);
}

}  // namespace Corvane
