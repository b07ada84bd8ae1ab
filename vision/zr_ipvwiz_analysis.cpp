// The instrument panel visibility wizard's analysis type: what hides the
// instrument panel in the analysis (the steering wheel, the smart switches
// and levers, or both), chosen with three toggles that act as one choice.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_app.h"

namespace {

using namespace Corvane;

// Item slots in dialog order. The three toggles lie between the frame's begin and end items, so a
// toggle moved outside that pair leaves the frame. kAnalysisItemCount sizes the item array and is
// the count given to the dialog.
enum {
  kAnalysisIntro = 0,
  kAnalysisSeparator,
  kAnalysisFrame,
  kWheel,
  kSwitches,
  kCombined,
  kAnalysisFrameEnd,
  kWheelText,
  kWheelNote,
  kSwitchesText,
  kSwitchesNote,
  kCombinedText,
  kCombinedNote,
  kAnalysisItemCount
};

// The toggles by option.
constexpr int kToggles[3] = {kWheel, kSwitches, kCombined};

ZR_IPVWIZ_analysis_group* analysisGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_IPVWIZ_analysis_group*>(step->askGroup());
}

// Turns on only the toggle at position option in kToggles and clears the other two. An option
// outside 0 to 2 clears all three.
void analysisShowOption(MT_dialog_p dialog, int option) {
  for (int i = 0; i < 3; ++i) tessun::dialogItem(dialog, kToggles[i]).ivalue = i == option ? 1 : 0;
}

// Whichever toggle the user touched is the choice, even one set already.
void ZR_IPVWIZ_analysis_toggled_cb(MT_dialog_p dialog, int item, void* client) {
  // Any item other than kWheel or kSwitches counts as the combined option. For example, touching
  // kSwitches gives 1, so only kSwitches stays set and the group stores 1.
  const int option = item == kWheel ? 0 : item == kSwitches ? 1 : 2;
  analysisShowOption(dialog, option);
  analysisGroupOf(static_cast<ZR_WIZ_design_step*>(client))->setAnalysisOption(option);
}

void ZR_IPVWIZ_analysis_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  int option = 0;
  analysisGroupOf(step)->askAnalysisOption(&option);
  // A stored option other than 0 or 1 shows as combined. For example, a stored 5 sets kCombined,
  // while the group still holds 5 until a toggle is touched. The group is marked ready for apply
  // each time the dialog opens.
  analysisShowOption(dialog, option == 0 || option == 1 ? option : 2);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Select the type of obstruction analysis");
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

}  // namespace

namespace Corvane {

int ZR_IPVWIZ_analysis_step::uiMain() {
  MT_item_s items[kAnalysisItemCount];
  drawIntroArea(items, kAnalysisIntro);
  tessun::setSeparator(items[kAnalysisSeparator]);
  tessun::setBeginGroup(items[kAnalysisFrame], 1);
  const struct {
    int item;
    const char* label;
    const char* bitmap;
  } toggles[] = {{kWheel, "Steering Wheel Obstruction Analysis", "ipv_sw_type_lc.bmp"},
                 {kSwitches, "Smart Switches/levers Obstruction Analysis", "ipv_ssl_type_lc.bmp"},
                 {kCombined, "Combined Obstruction Analysis", "ipv_combine_type_lc.bmp"}};
  for (const auto& t : toggles) {
    // Every toggle starts off; the construct callback then sets the one the group holds.
    tessun::setToggle(items[t.item], t.label, false);
    items[t.item].bitmap = t.bitmap;
    // All three toggles share one callback, and this step is its client, read back as a
    // ZR_WIZ_design_step.
    items[t.item].valueChanged = ZR_IPVWIZ_analysis_toggled_cb;
    items[t.item].valueClient = this;
  }
  tessun::setEndGroup(items[kAnalysisFrameEnd]);
  tessun::setLabel(items[kWheelText], "Steering Wheel Obstruction Analysis");
  tessun::setLabel(items[kWheelNote], "(Gives the area obstructed by steering wheel)");
  tessun::setLabel(items[kSwitchesText], "Smart Switches/Levers Obstruction Analysis");
  tessun::setLabel(items[kSwitchesNote], "(Gives the area obstructed by smart switches/levers");
  tessun::setLabel(items[kCombinedText], "Combined Obstruction Analysis");
  tessun::setLabel(items[kCombinedNote], "(Gives the area obstructed by both of the above)");
  return tessun::runStepDialog(this, items, kAnalysisItemCount, ZR_IPVWIZ_analysis_construct_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

// Applying marks the group's first step as done and as having a result.
void ZR_IPVWIZ_analysis_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  step->setStatus(true);
  step->setResult(true);
}

// Available once the last steering-wheel step of the model type is done.
bool ZR_IPVWIZ_analysis_group::isAvailable() {
  auto* app = static_cast<ZR_IPVWIZ_app*>(askApp());
  // The steering-wheel step that must be finished depends on the model type. For
  // ZR_IPVWIZ_SW_CURVES it is the see-through step, and for any other type it is the solid hub
  // step. The group is unavailable while that step is missing or its status is false.
  const int last = app->askModelType() != ZR_IPVWIZ_SW_CURVES ? ZR_IPVWIZ_SW_SOLID_HUB_STEP : ZR_IPVWIZ_SW_SEETHRU_STEP;
  ZR_WIZ_design_step* step = app->askStep(ZR_IPVWIZ_SW_GROUP, last);
  return step && step->askStatus();
}

// One action, matching askMb3Actions: a group-level "Edit" (node NULL_TAG) that jumps to step 0 of
// this group.
int ZR_IPVWIZ_analysis_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_analysis_group::askMb3Actions() {
  return ZR_IPVWIZ_edit_action(NULL_TAG, askGroupNumber(), 0);
}

}  // namespace Corvane
