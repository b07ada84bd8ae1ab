// The mirror parameter step that takes the bezel curves: curves or edges
// along the inside of the cover around the mirror glass. They are optional,
// but once given they must close into one loop. The group keeps them as
// plain tags and, after a change, as a smart collector.
#include <algorithm>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/mirror.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

enum { kBezelIntro = 0, kBezelSeparator, kLabel, kBezelBitmap, kBezelSelection, kBezelItemCount };

// What the page keeps while its dialog is shown: its collector data and
// whether the user changed the selection.
struct BezelState {
  UI_SC_data_s collectors{};
  bool changed = false;
};
BezelState bezelState;

ZR_MCWIZ_mpd_group* bezelGroupOf(WIZARD_step* step) { return static_cast<ZR_MCWIZ_mpd_group*>(step->askGroup()); }
SEL_list_p bezelSelectionList() { return SEL_ask_selected_objects(ZR_MCWIZ_ask_selection()); }

// The stored curves as a list (the group's array released).
std::vector<tag_t> storedCurves(ZR_MCWIZ_mpd_group* group) {
  int count = 0;
  tag_t* curves = nullptr;
  group->askBezelCurves(&count, &curves);
  std::vector<tag_t> out(curves, curves + (curves ? count : 0));
  SM_free(curves);
  return out;
}

// A tag array of the host's (or null) as a list, released.
std::vector<tag_t> takeTags(int count, tag_t* tags) {
  std::vector<tag_t> out(tags, tags + (tags ? count : 0));
  SM_free(tags);
  return out;
}

void ZR_MCWIZ_bezel_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  bezelState = BezelState();
  ZR_UTIL_init_collector_data_c(&bezelState.collectors);
  if (step->askResult()) {
    ZR_MCWIZ_mpd_group* group = bezelGroupOf(step);
    tag_t section = NULL_TAG;
    group->askBezelSection(&section);
    tag_t collector = NULL_TAG;
    if (section != NULL_TAG) {
      ZR_UTIL_load_selection_list(bezelSelectionList(), 1, &section, &collector);
    } else {
      std::vector<tag_t> curves = storedCurves(group);
      ZR_UTIL_load_selection_list(bezelSelectionList(), static_cast<int>(curves.size()), curves.data(), &collector);
    }
  }
  SEL_highlight_list(bezelSelectionList());
  if (int rc = ZR_UTIL_enable_collectors(&bezelState.collectors, ZR_MCWIZ_ask_selection(), 0)) ERROR_raise(rc);
  DISP_refresh();
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Select bezel curves or click next to continue.");
}

// The stored curves with the newly selected added and the deselected taken
// out become the bezel curves.
void ZR_MCWIZ_bezel_step_selected_cb(MT_dialog_p, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_mpd_group* group = bezelGroupOf(step);
  group->setReadyForApply(true);
  int selectedCount = 0, deselectedCount = 0;
  tag_t *selectedTags = nullptr, *deselectedTags = nullptr;
  ZR_ask_selected_and_deselected_objects(ZR_MCWIZ_ask_selection(), &selectedCount, &selectedTags, &deselectedCount,
                                         &deselectedTags);
  const std::vector<tag_t> selected = takeTags(selectedCount, selectedTags);
  const std::vector<tag_t> deselected = takeTags(deselectedCount, deselectedTags);
  std::vector<tag_t> curves = storedCurves(group);
  for (tag_t t : selected)
    if (std::find(curves.begin(), curves.end(), t) == curves.end()) curves.push_back(t);
  curves.erase(std::remove_if(curves.begin(), curves.end(),
                              [&](tag_t t) {
                                return std::find(deselected.begin(), deselected.end(), t) != deselected.end();
                              }),
               curves.end());
  group->setBezelCurves(static_cast<int>(curves.size()), curves.data());
  SEL_highlight_list(bezelSelectionList());
  if (!selected.empty() || !deselected.empty()) bezelState.changed = true;
}

// Bezel curves must close into one loop.
bool curvesCloseALoop(std::vector<tag_t>& curves) {
  if (HK_ZR_MC_check_curves_edges_loop(static_cast<int>(curves.size()), curves.data()) != 0) return true;
  const char* lines[] = {"The definition of the Bezel Curves is required to be a closed loop.",
                         "The selected curves form an open loop of curves.",
                         "Please modify your selection so that the curves form a closed loop."};
  mtWarningDialog("Open Loop of Curves", lines, 3);
  return false;
}

void ZR_MCWIZ_bezel_step_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_mpd_group* group = bezelGroupOf(step);
  std::vector<tag_t> curves = storedCurves(group);
  tag_t section = NULL_TAG;
  group->askBezelSection(&section);
  if (bezelState.changed) {
    const tag_t old = section;
    ZR_UTIL_store_selection_list(bezelSelectionList(), static_cast<int>(curves.size()), curves.data(), old, &section);
  }
  group->setBezelSection(section);
  // The bezel is optional: no curves is a finished step.
  step->setStatus(curves.empty() || curvesCloseALoop(curves));
  group->setReadyForApply(true);
  ZR_UTIL_disable_collectors(&bezelState.collectors.kind, ZR_MCWIZ_ask_selection());
  SEL_free_list(bezelSelectionList());
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_bezel_step::uiMain() {
  SEL_free_list(bezelSelectionList());
  SEL_set_defaults(ZR_MCWIZ_ask_selection(), 32, 0, nullptr, ZR_MCWIZ_bezel_step_selected_cb, this);
  MT_item_s items[kBezelItemCount];
  drawIntroArea(items, kBezelIntro);
  tessun::setSeparator(items[kBezelSeparator]);
  tessun::setLabel(items[kLabel],
                   "Bezel curves are some curves or edges which represent the inside perimeter of the closed "
                   "protective cover (or shell) around a mirror and must be a closed loop of curves.");
  tessun::setBitmap(items[kBezelBitmap], "illu_mirror_curves.bmp");
  tessun::setSelection(items[kBezelSelection]);
  items[kBezelSelection].selection = ZR_MCWIZ_ask_selection();
  return tessun::runStepDialog(this, items, kBezelItemCount, ZR_MCWIZ_bezel_step_construct_cb,
                               ZR_MCWIZ_bezel_step_destroy_cb, this);
}

}  // namespace Corvane
