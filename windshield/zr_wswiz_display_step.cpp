// The windshield vision zone wizard's output and display step: the test
// areas, the flat pattern curves, the offset curves and the wiped area,
// each shown or not and in which colour. From it the wizard finishes, or
// goes on to the report when the wiped area is computed and a test area is
// shown. The display group keeps the values and writes the instance.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "windshield/zr_wswiz_steps.h"

namespace {

using namespace Corvane;

enum {
  kOutIntro = 0,
  kOutSeparator = 1,
  kOutPicture,
  kOutFrame,
  kOutAreaA,  // ZR_WSWIZ_AREA_A_TOGGLE
  kOutAreaAColor,
  kOutAreaB,  // ZR_WSWIZ_AREA_B_TOGGLE
  kOutAreaBColor,
  kOutAreaC,  // ZR_WSWIZ_AREA_C_TOGGLE
  kOutAreaCColor,
  kOutFlat,
  kOutFlatColor,
  kOutOffsetLabel,
  kOutOffsetColor,
  kOutWipedLabel,
  kOutWipedColor,
  kOutFrameEnd,
  kOutItems
};
static_assert(int{kOutAreaA} == int{ZR_WSWIZ_AREA_A_TOGGLE} && int{kOutAreaB} == int{ZR_WSWIZ_AREA_B_TOGGLE} &&
                  int{kOutAreaC} == int{ZR_WSWIZ_AREA_C_TOGGLE},
              "the output navigation reads the toggles at these items");

// The ten values, in the display group's order.
struct DisplayValues {
  bool on[4] = {false, false, false, false};  // A, B, C, flat pattern curves
  int color[4] = {0, 0, 0, 0};
  int wipedColor = 0;
  int offsetColor = 0;
};
const int kToggles[4] = {kOutAreaA, kOutAreaB, kOutAreaC, kOutFlat};

bool wipedAreaOf(ZR_WSWIZ_app* app) {
  bool wiped = false;
  int pattern = 0;
  double v[11];
  static_cast<ZR_WSWIZ_option_group*>(app->getGroupAtIndex(ZR_WSWIZ_WIPER_GROUP))
      ->askOptionParameters(&wiped, &pattern, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                            &v[10]);
  return wiped;
}

ZR_WSWIZ_display_group* displayOf(WIZARD_step* step) {
  return static_cast<ZR_WSWIZ_display_group*>(step->askGroup());
}

// A toggle's colour follows it; an area toggle also changes Next or Finish.
void ZR_WSWIZ_display_toggle_cb(MT_dialog_p dialog, int item, void* client) {
  mtChangeItemSensitivity(dialog, item + 1, tessun::dialogItem(dialog, item).ivalue == 1);
  if (item != kOutFlat) ZR_WSWIZ_display_update_navigation(dialog, static_cast<WIZARD_step*>(client));
}

void ZR_WSWIZ_display_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_WSWIZ_app* app = wswiz::appOf(step);
  DisplayValues v;
  if (step->askStatus()) {
    displayOf(step)->askDisplayParameters(&v.on[0], &v.color[0], &v.on[1], &v.color[1], &v.on[2], &v.color[2],
                                          &v.on[3], &v.color[3], &v.wipedColor, &v.offsetColor);
  } else {
    const ZR_ws_default_value_s& d = *ZR_WSWIZ_ask_default_values();
    const int on[4] = {d.test_area_a, d.test_area_b, d.test_area_c, d.curves_flat};
    const int color[4] = {d.test_area_a_color, d.test_area_b_color, d.test_area_c_color, d.curves_flat_color};
    for (int i = 0; i < 4; ++i) v.on[i] = on[i] == 1, v.color[i] = color[i];
    v.wipedColor = d.wiped_area_color;
    v.offsetColor = d.offset_boundary_color;
  }
  for (int i = 0; i < 4; ++i) {
    tessun::dialogItem(dialog, kToggles[i]).ivalue = v.on[i] ? 1 : 0;
    tessun::dialogItem(dialog, kToggles[i] + 1).ivalue = v.color[i];
    mtChangeItemSensitivity(dialog, kToggles[i] + 1, v.on[i]);
  }
  tessun::dialogItem(dialog, kOutWipedColor).ivalue = v.wipedColor;
  tessun::dialogItem(dialog, kOutOffsetColor).ivalue = v.offsetColor;
  const bool areaC = !wswiz::withoutAreaC(wswiz::standardOf(app));
  if (!areaC) tessun::dialogItem(dialog, kOutAreaC).ivalue = 0;
  mtChangeItemVisibility(dialog, kOutAreaC, areaC);
  mtChangeItemVisibility(dialog, kOutAreaCColor, areaC);
  const bool wiped = wipedAreaOf(app);
  mtChangeItemVisibility(dialog, kOutWipedLabel, wiped);
  mtChangeItemVisibility(dialog, kOutWipedColor, wiped);
  ZR_WSWIZ_display_update_navigation(dialog, step);
  app->setCurrentDialogData(dialog);
  mtPromptArea("Set the display and output options");
}

void ZR_WSWIZ_display_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  MT_dialog_p dialog = data->dialog;
  auto on = [&](int item) { return tessun::dialogItem(dialog, item).ivalue == 1; };
  auto color = [&](int item) { return tessun::dialogItem(dialog, item).ivalue; };
  displayOf(step)->setDisplayParameters(on(kOutAreaA), color(kOutAreaAColor), on(kOutAreaB), color(kOutAreaBColor),
                                        on(kOutAreaC), color(kOutAreaCColor), on(kOutFlat), color(kOutFlatColor),
                                        color(kOutWipedColor), color(kOutOffsetColor));
  step->askGroup()->setReadyForApply(true);
  step->setResult(true);
}

}  // namespace

namespace Corvane {

int ZR_WSWIZ_display_step::uiMain() {
  const bool withoutC = wswiz::withoutAreaC(wswiz::standardOf(wswiz::appOf(this)));
  MT_item_s items[kOutItems];
  drawIntroArea(items, kOutIntro);
  tessun::setSeparator(items[kOutSeparator]);
  tessun::setBitmap(items[kOutPicture], withoutC ? "illu_wiped_area_ece.bmp" : "illu_wiped_area.bmp");
  tessun::setBeginGroup(items[kOutFrame], 2);
  const char* toggles[4] = {"Test Area A", "Test Area B", "Test Area C", "Flat Pattern Curves"};
  for (int i = 0; i < 4; ++i) {
    tessun::setToggle(items[kToggles[i]], toggles[i], false);
    items[kToggles[i]].valueChanged = ZR_WSWIZ_display_toggle_cb;
    items[kToggles[i]].valueClient = this;
    tessun::setIntegerField(items[kToggles[i] + 1], (std::string(toggles[i]) + " Color").c_str(), 0);
  }
  tessun::setLabel(items[kOutOffsetLabel], "Offset Curves");
  tessun::setIntegerField(items[kOutOffsetColor], "Offset Curves Color", 0);
  tessun::setLabel(items[kOutWipedLabel], "Wiped Area");
  tessun::setIntegerField(items[kOutWipedColor], "Wiped Area Color", 0);
  tessun::setEndGroup(items[kOutFrameEnd]);
  // The run finishes here, or goes on to the report.
  return tessun::runFinishingStepDialog(this, items, kOutItems, ZR_WSWIZ_display_dialog_init_cb,
                                        ZR_WSWIZ_display_dialog_destroy_cb, this);
}

}  // namespace Corvane

namespace Corvane {

// The output group's navigator node offers "Edit", which jumps to its step.
int ZR_WSWIZ_display_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_WSWIZ_display_group::askMb3Actions() {
  return ZR_WSWIZ_edit_action(askGroupNumber(), 0);
}

}  // namespace Corvane
