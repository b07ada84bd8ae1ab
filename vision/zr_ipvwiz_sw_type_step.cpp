// The steering wheel's model type: curves or solids, chosen with two
// picture toggles that act as one choice. Leaving the step with the other
// model type than the one it was entered with discards the geometry of
// every part of the wheel.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_sw_steps.h"

namespace {

using namespace Corvane;

enum { kSwTypeIntro = 0, kSwTypeSeparator, kCurves, kCurvesText, kSolids, kSolidsText, kSwTypeItemCount };

struct TypeDialog {
  ZR_IPVWIZ_sw_type_step* step;
  int entryType;  // the group's model type when the step opened
};

bool isOn(MT_dialog_p dialog, int item) { return tessun::dialogItem(dialog, item).ivalue != 0; }
void setOn(MT_dialog_p dialog, int item, bool on) { tessun::dialogItem(dialog, item).ivalue = on ? 1 : 0; }

// One toggle's callback: the other goes off when this one is on, this one
// comes back on when both are off, and the model type becomes this one's.
void toggled(MT_dialog_p dialog, TypeDialog* d, int self, int other, int modelType) {
  if (isOn(dialog, self)) setOn(dialog, other, false);
  if (!isOn(dialog, self) && !isOn(dialog, other)) setOn(dialog, self, true);
  ipvsw::groupOf(d->step)->setModelType(modelType);
}

void ZR_IPVWIZ_sw_curves_toggled_cb(MT_dialog_p dialog, int, void* client) {
  toggled(dialog, static_cast<TypeDialog*>(client), kCurves, kSolids, ZR_IPVWIZ_SW_CURVES);
}

void ZR_IPVWIZ_sw_solids_toggled_cb(MT_dialog_p dialog, int, void* client) {
  toggled(dialog, static_cast<TypeDialog*>(client), kSolids, kCurves, ZR_IPVWIZ_SW_SOLIDS);
}

void ZR_IPVWIZ_sw_type_construct_cb(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<TypeDialog*>(client);
  ipvsw::groupOf(d->step)->askModelType(&d->entryType);
  if (d->entryType == ZR_IPVWIZ_SW_CURVES) {
    setOn(dialog, kCurves, true);
    ZR_IPVWIZ_sw_curves_toggled_cb(dialog, kCurves, d);
  } else {
    setOn(dialog, kSolids, true);
    ZR_IPVWIZ_sw_solids_toggled_cb(dialog, kSolids, d);
  }
  d->step->askGroup()->setReadyForApply(true);
  WIZ_change_next_sensitivity(dialog, true);
  ipvsw::setCurrentDialog(d->step, dialog);
  mtPromptArea("Choose steering wheel model type");
}

void ZR_IPVWIZ_sw_type_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<TypeDialog*>(client);
  ZR_IPVWIZ_sw_group* group = ipvsw::groupOf(d->step);
  const int chosen = isOn(data->dialog, kCurves) ? ZR_IPVWIZ_SW_CURVES : ZR_IPVWIZ_SW_SOLIDS;
  if (chosen != d->entryType) {
    // The other model's parts are no longer the wheel's.
    for (int index = ZR_IPVWIZ_SW_OUTER_RIM_STEP; index <= ZR_IPVWIZ_SW_SOLID_HUB_STEP; ++index) {
      group->setSWGraphics(static_cast<SW_GraphicType_t>(index - 1), 0, nullptr);
      auto* step = static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(index));
      step->setStatus(false);
      step->setResult(false);
    }
  }
  group->setModelType(chosen);
  d->step->setStatus(true);
  d->step->setResult(true);
}

}  // namespace

namespace Corvane {

int ZR_IPVWIZ_sw_type_step::uiMain() {
  TypeDialog d{this, ZR_IPVWIZ_SW_CURVES};
  MT_item_s items[kSwTypeItemCount];
  drawIntroArea(items, kSwTypeIntro);
  tessun::setSeparator(items[kSwTypeSeparator]);
  const struct {
    int toggle;
    const char* bitmap;
    const char* text;
    MT_item_cb_f changed;
  } choices[] = {{kCurves, "ipv_sw_curve_lc.bmp", "Define Steering Wheel using Curves", ZR_IPVWIZ_sw_curves_toggled_cb},
                 {kSolids, "ipv_sw_solid_lc.bmp", "Define Steering Wheel using Solids", ZR_IPVWIZ_sw_solids_toggled_cb}};
  for (const auto& c : choices) {
    MT_item_s& toggle = items[c.toggle];
    tessun::setToggle(toggle, nullptr, false);
    toggle.bitmap = c.bitmap;
    toggle.valueChanged = c.changed;
    toggle.valueClient = &d;
    tessun::setLabel(items[c.toggle + 1], c.text);
  }
  return tessun::runStepDialog(this, items, kSwTypeItemCount, ZR_IPVWIZ_sw_type_construct_cb, ZR_IPVWIZ_sw_type_destroy_cb,
                               &d);
}

}  // namespace Corvane
