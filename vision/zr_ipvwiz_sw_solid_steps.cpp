// The steering-wheel steps that take solid bodies: the rim and the hub. The
// selection is kept as the plain tags of the bodies; the check asks only
// that there is one.
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_selection.h"
#include "vision/zr_ipvwiz_sw_steps.h"

namespace {

using namespace Corvane;

// These are the dialog's item slots in display order, and kSolidItemCount sizes the items array.
// The selected callback adds the step's item offset to kSolidSelection to find the selection item.
enum { kSolidIntro = 0, kSolidSeparator, kSolidBitmap, kSolidHint, kSolidSelection, kSolidItemCount };

// What the rim and hub steps show and say, by part.
struct SolidPart {
  const char* bitmap;
  const char* prompt;
  const char* missing;
};
// Any type other than SW_SOLID_RIM gets the hub's bitmap and texts.
const SolidPart& solidPart(SW_GraphicType_t type) {
  static const SolidPart rim = {"illu_solid_sw_rim.bmp", "Select a solid that defines the steering wheel rim",
                                "No solid rim is selected"};
  static const SolidPart hub = {"illu_solid_sw_hub.bmp", "Select solids that define the steering wheel hub",
                                "No solid hub is selected"};
  return type == SW_SOLID_RIM ? rim : hub;
}

SW_GraphicType_t solidTypeOf(WIZARD_step* step) { return static_cast<SW_GraphicType_t>(ipvsw::graphicTypeOf(step)); }

// The objects selected in the wizard's shared selection, the same one the filters and the dialog
// item use.
SEL_list_p solidSelectionList() { return SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection()); }

// When the step opens, apply readiness and the Next button follow whether the part already has
// bodies. Bodies that are already stored are shown and highlighted again. The dialog then becomes
// the current one.
void ZR_IPVWIZ_sw_solid_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  const SW_GraphicType_t type = solidTypeOf(step);
  std::vector<tag_t> tags = ipvsw::storedTags(ipvsw::groupOf(step), type);
  const bool stored = !tags.empty();
  step->askGroup()->setReadyForApply(stored);
  WIZ_change_next_sensitivity(dialog, stored);
  if (stored) {
    ZR_IPVWIZ_show_list(tags);
    SEL_highlight_list(solidSelectionList());
  }
  ipvsw::setCurrentDialog(step, dialog);
  // Only the first of the kBodies triples is enabled here, while UpdateFilter enables both for the
  // solid parts.
  const SEL_filter_triple_s body = {70, 0, 0};
  SEL_enable_filter_triples(ZR_IPVWIZ_ask_selection(), 1, &body);
  mtPromptArea(solidPart(type).prompt);
}

// The user selected or deselected bodies: the stored ones with the newly
// selected added and the deselected taken out become the part's bodies.
void ZR_IPVWIZ_sw_solid_selected_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  const SW_GraphicType_t type = solidTypeOf(step);
  ZR_IPVWIZ_sw_group* group = ipvsw::groupOf(step);
  // The new list is worked out from the stored tags and the dialog's selection event, then shown,
  // then stored, so the next event starts from it.
  const std::vector<tag_t> tags = ZR_IPVWIZ_apply_selection_event(
      ipvsw::storedTags(group, type), ZR_IPVWIZ_ask_selection_event(dialog, WIZ_get_item_offset(step) + kSolidSelection));
  ZR_IPVWIZ_show_list(tags);
  // Next stays enabled only while the part has at least one body.
  WIZ_change_next_sensitivity(dialog, !tags.empty());
  ipvsw::storeTags(group, type, tags);
  SEL_highlight_list(solidSelectionList());
}

void ZR_IPVWIZ_sw_solid_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<WIZARD_step*>(client);
  // Apply readiness goes back to true whether or not any body was chosen. The check at 318 is what
  // catches an empty part.
  step->askGroup()->setReadyForApply(true);
  SEL_free_list(solidSelectionList());
}

// The defaults must be set before the dialog runs. They register the part filter and the selected
// callback, with the step as their client, so that graphicTypeOf and groupOf can find the step's
// part and group.
int runSolidStep(ZR_WIZ_design_step* step, SW_GraphicType_t type) {
  SEL_set_defaults(ZR_IPVWIZ_ask_selection(), 32, 0, ZR_IPVWIZ_sw_selection_filter, ZR_IPVWIZ_sw_solid_selected_cb,
                   step);
  MT_item_s items[kSolidItemCount];
  step->drawIntroArea(items, kSolidIntro);
  tessun::setSeparator(items[kSolidSeparator]);
  tessun::setBitmap(items[kSolidBitmap], solidPart(type).bitmap);
  tessun::setLabel(items[kSolidHint], "Hint: F3 hides the wizard dialog.");
  tessun::setSelection(items[kSolidSelection]);
  items[kSolidSelection].selection = ZR_IPVWIZ_ask_selection();
  return tessun::runStepDialog(step, items, kSolidItemCount, ZR_IPVWIZ_sw_solid_construct_cb, ZR_IPVWIZ_sw_solid_destroy_cb,
                               step);
}

// Passes when the group stores any body for the part. A failure sets the status area and shows an
// error dialog with the part's message. Either way, the result is recorded on the step.
bool checkSolids(ZR_WIZ_design_step* step, SW_GraphicType_t type) {
  const bool passed = !ipvsw::storedTags(ipvsw::groupOf(step), type).empty();
  if (passed) {
    mtClearStatusArea();
  } else {
    mtStatusArea("No selection");
    const char* lines[] = {solidPart(type).missing};
    mtErrorDialog("No selection", lines, 1);
  }
  step->setResult(passed);
  return passed;
}

}  // namespace

namespace Corvane {

// Gives each solid step class the same uiMain and check_input. Each asks its own part before
// running, so the rim and the hub differ only by the part they report.
#define ZR_IPVWIZ_SOLID_STEP(Step)              \
  int Step::uiMain() {                          \
    SW_GraphicType_t type = SW_SOLID_RIM;       \
    askSWGraphicType(&type);                    \
    return runSolidStep(this, type);            \
  }                                             \
  bool Step::check_input() {                    \
    SW_GraphicType_t type = SW_SOLID_RIM;       \
    askSWGraphicType(&type);                    \
    return checkSolids(this, type);             \
  }
ZR_IPVWIZ_SOLID_STEP(ZR_IPVWIZ_sw_solid_rim_step)
ZR_IPVWIZ_SOLID_STEP(ZR_IPVWIZ_sw_solid_hub_step)
#undef ZR_IPVWIZ_SOLID_STEP

}  // namespace Corvane
