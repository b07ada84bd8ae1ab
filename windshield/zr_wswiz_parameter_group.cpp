// The windshield vision zone wizard's parameter group: where the driver's
// eyes are. Its apply checks the step shown (the V points, the eyellipse
// linked into the work part), it is available once the standard is chosen,
// and its V points method step chooses how V1 and V2 are given for the ECE
// and GB standards.
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "windshield/zr_wswiz_app.h"
#include "windshield/zr_wswiz_defaults.h"

namespace {

using namespace Corvane;

enum { kMethodIntro = 0, kMethodSeparator, kMethodNote, kMethodSeparator2, kMethodChoice, kMethodItems };

const std::vector<std::string> kMethodLabels = {"Use Hip Point and Back Angle", "Use Existing V-Points",
                                                "Use Existing EEC Vision Points Feature"};

void ZR_WSWIZ_ece_method_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WSWIZ_ece_method_step*>(client);
  int method = ZR_WSWIZ_ask_default_values()->input_method;
  if (step->askStatus()) step->askVPointMethod(&method);
  tessun::selectChoice(tessun::dialogItem(dialog, kMethodChoice), method);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose a method to define V points");
}

void ZR_WSWIZ_ece_method_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WSWIZ_ece_method_step*>(client);
  step->setVPointMethod(tessun::dialogItem(data->dialog, kMethodChoice).ivalue);
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

int ZR_WSWIZ_ece_method_step::uiMain() {
  MT_item_s items[kMethodItems];
  drawIntroArea(items, kMethodIntro);
  tessun::setSeparator(items[kMethodSeparator]);
  tessun::setLabel(items[kMethodNote],
                   "You can use existing vision points (V1 and V2), or existing vision points feature or let the "
                   "system calculate the V points from the Hip Point and the Seat Back Angle.");
  tessun::setSeparator(items[kMethodSeparator2]);
  tessun::setChoice(items[kMethodChoice], MT_RADIO_BOX, "Definition Method", kMethodLabels, 0);
  return tessun::runStepDialog(this, items, kMethodItems, ZR_WSWIZ_ece_method_dialog_init_cb,
                               ZR_WSWIZ_ece_method_dialog_destroy_cb, this);
}

void ZR_WSWIZ_para_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  switch (step->askIndex()) {
    case ZR_WSWIZ_EXP_SAE_VCLASS:
    case ZR_WSWIZ_EXP_FMVSS_STD:
    case ZR_WSWIZ_EXP_ECE_METHOD:
      step->setStatus(true);
      step->setResult(true);
      break;
    case ZR_WSWIZ_EXP_SAE_EYE:
    case ZR_WSWIZ_EXP_ECE_FEATURE: {
      // An eyellipse of another part is linked into the work part here.
      step->setStatus(true);
      auto* eye = static_cast<ZR_WIZ_eye_step*>(step);
      step->setResult(eye->createLinkEyellipse(static_cast<ZR_WIZ_app*>(askApp())->askFrec()) == 0);
      break;
    }
    case ZR_WSWIZ_EXP_ECE_PARA:
      step->setStatus(true);
      step->setResult(true);
      step->setResult(ZR_WSWIZ_check_calculated_vpoints(static_cast<ZR_WSWIZ_ece_para_step*>(step)));
      break;
    case ZR_WSWIZ_EXP_ECE_POINT:
      step->setStatus(true);
      step->setResult(true);
      step->setResult(ZR_WSWIZ_check_selected_vpoints(static_cast<ZR_WSWIZ_ece_point_step*>(step)));
      break;
    default:
      break;
  }
}

bool ZR_WSWIZ_para_group::isAvailable() {
  auto* standard =
      static_cast<ZR_WIZ_design_step*>(askApp()->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP)->getStepAtIndex(0));
  return standard->askStatus() && standard->askResult();
}

}  // namespace Corvane
