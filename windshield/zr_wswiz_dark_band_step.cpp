// The windshield vision zone wizard's dark band step: the optional shade
// band curves or edges (kept from one showing to the next, stored back as a
// smart collector when the selection changed) and the offset of the offset
// curves. The windshield group checks them on the windshield.
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_select.h"
#include "host/eyedata.h"
#include "windshield/zr_wswiz_steps.h"

namespace {

using namespace Corvane;

enum {
  kBandIntro = 0,
  kBandSelection = 1,
  kBandSeparator,
  kBandText,
  kBandOffset,
  kBandPicture,
  kBandLegend,
  kBandItems
};

wswiz::PickedList darkBandList = {&ZR_WSWIZ_ws_group::askDarkBandCurves,    &ZR_WSWIZ_ws_group::setDarkBandCurves,
                                  &ZR_WSWIZ_ws_group::askDarkBandCollector, &ZR_WSWIZ_ws_group::setDarkBandCollector,
                                  UI_SC_data_s(),                            false};

ZR_WSWIZ_ws_group* bandGroupOf(WIZARD_step* step) { return static_cast<ZR_WSWIZ_ws_group*>(step->askGroup()); }

// The curves are optional: a pick never changes Next.
void ZR_WSWIZ_dark_band_select_cb(MT_dialog_p, void* client) {
  wswiz::takePicks(bandGroupOf(static_cast<WIZARD_step*>(client)), &darkBandList);
}

void ZR_WSWIZ_dark_band_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_WSWIZ_ws_group* group = bandGroupOf(step);
  darkBandList.changed = false;
  ZR_UTIL_init_collector_data_c(&darkBandList.collectors);
  DISP_refresh();
  double offset = ZR_WSWIZ_ask_default_values()->dark_band_offset;
  // The stored curves are shown whenever there are any, also when the user
  // went back before the step was applied: what the run writes is what the
  // user sees and can take out again.
  if (!wswiz::loadPicked(group, &darkBandList).empty()) WIZ_change_next_sensitivity(dialog, true);
  if (step->askStatus()) group->askOffsetValue(&offset);
  tessun::dialogItem(dialog, kBandOffset).dvalue = offset;
  wswiz::finishOpening(dialog, step, &darkBandList, "Select optional shade band curves and define offset value");
}

void ZR_WSWIZ_dark_band_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_WSWIZ_ws_group* group = bandGroupOf(step);
  wswiz::storePicked(group, &darkBandList);
  group->setOffsetValue(tessun::dialogItem(data->dialog, kBandOffset).dvalue);
  group->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

int ZR_WSWIZ_dark_band_step::uiMain() {
  MT_item_s items[kBandItems];
  drawIntroArea(items, kBandIntro);
  tessun::setSelection(items[kBandSelection]);
  items[kBandSelection].selection = wswiz::armSelection(this, ZR_WSWIZ_dark_band_select_cb);
  tessun::setSeparator(items[kBandSeparator]);
  tessun::setLabel(items[kBandText],
                   "Shade band curves are the curves\nor edges which represent the inside\nperimeter of the shade "
                   "band on the\nwindshield. They will be used to \ncalculate the offset curves.\nIf the shade band "
                   "curves are not \ndefined, the borders of the \nwindshield will be used to\ncalculate the offset "
                   "curves.");
  tessun::setRealField(items[kBandOffset], "Offset Value", 0.0);
  tessun::setLabel(items[kBandPicture], "Select Shade Band Curves");
  items[kBandPicture].bitmap = "illu_dark_band_offset.bmp";
  tessun::setLabel(items[kBandLegend], "SB - Shade Band Curves\nOF - Offset Curves");
  return tessun::runStepDialog(this, items, kBandItems, ZR_WSWIZ_dark_band_dialog_init_cb,
                               ZR_WSWIZ_dark_band_dialog_destroy_cb, this);
}

}  // namespace Corvane
