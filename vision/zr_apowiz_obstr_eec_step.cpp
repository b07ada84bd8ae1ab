// The A-pillar obstruction wizard's EEC additional step: further geometry
// that hides the view under EEC/ECE and GB (shade bands, dot matrix),
// selected in the dialog and kept as a list and, after a change in the work
// part, a collector. The list may stay empty.
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/wizard.h"
#include "vision/zr_apowiz_app.h"
#include "vision/zr_apowiz_selection.h"

namespace {

using Corvane::ZR_APOWIZ_obstr_eec_step;

enum { kEecIntro = 0, kEecSeparator, kPicture, kEecGeometry, kEecItemCount };

UI_SC_data_s& collectors() { return ZR_APOWIZ_selection_state().collectors[ZR_APOWIZ_ADDITIONAL_LIST]; }
bool& modified() { return ZR_APOWIZ_selection_state().modified[ZR_APOWIZ_ADDITIONAL_LIST]; }

std::vector<tag_t> eecStoredList(ZR_APOWIZ_obstr_eec_step* step) {
  int count = 0;
  tag_t* tags = nullptr;
  step->askAdditionalGeom(&count, &tags);
  return ZR_APOWIZ_take_tags(count, tags);
}

void eecOpen(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_APOWIZ_obstr_eec_step*>(client);
  modified() = false;
  ZR_UTIL_init_collector_data_a(&collectors());
  ZR_APOWIZ_load_list(step->askAdditionalGeomCollector(), eecStoredList(step));
  if (int rc = ZR_UTIL_enable_collectors(&collectors(), ZR_APOWIZ_ask_selection(), 0)) ERROR_raise(rc);
  mtPromptArea("Select shade bands or dot matrix geometry to be analyzed");
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

// Next stays as it is: the additional geometry may be empty.
void eecGeometrySelected(MT_dialog_p, void* client) {
  auto* step = static_cast<ZR_APOWIZ_obstr_eec_step*>(client);
  bool changed = false;
  const std::vector<tag_t> objects = ZR_APOWIZ_apply_selection_event(eecStoredList(step), &changed);
  if (changed) modified() = true;
  step->setAdditionalGeom(static_cast<int>(objects.size()), objects.data());
}

void eecClose(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_APOWIZ_obstr_eec_step*>(client);
  if (modified()) {
    step->setAdditionalGeomCollector(ZR_APOWIZ_store_list(eecStoredList(step), step->askAdditionalGeomCollector()));
    modified() = false;
  }
  ZR_APOWIZ_release_list(&collectors());
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

int ZR_APOWIZ_obstr_eec_step::uiMain() {
  MT_item_s items[kEecItemCount];
  drawIntroArea(items, kEecIntro);
  tessun::setSeparator(items[kEecSeparator]);
  tessun::setBitmap(items[kPicture], "illu_apo_eec_additional_geometry.bmp");
  tessun::setSelection(items[kEecGeometry]);
  items[kEecGeometry].selection = ZR_APOWIZ_ask_selection();
  SEL_set_defaults(ZR_APOWIZ_ask_selection(), 32, 0, nullptr, eecGeometrySelected, this);
  return tessun::runStepDialog(this, items, kEecItemCount, eecOpen, eecClose, this);
}

}  // namespace Corvane
