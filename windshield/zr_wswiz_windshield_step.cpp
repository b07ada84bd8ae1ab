// The windshield vision zone wizard's windshield step and its group: the
// user picks the windshield faces and sheet bodies (kept from one showing
// to the next, stored back as a smart collector when the selection
// changed) and, for SAE class B, the windshield type. The group checks the
// windshield on the windshield step and the shade band on the dark band
// step, and is open once the parameter group has given the eyes or V
// points.
#include "foundation/zr_rule_selection.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_select.h"
#include "host/curvecheck.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "windshield/zr_wswiz_steps.h"
#include "windshield/zr_wswiz_writer.h"

namespace {

using namespace Corvane;

// Item indexes in dialog order; init and destroy reach the radio box by kWsType, so an item added
// before it shifts what they read and hide. kWsItems sizes the array.
enum {
  kWsIntro = 0,
  kWsSelection = 1,
  kWsSeparator,
  kWsText,
  kWsPicture,
  kWsType,
  kWsHint,
  kWsItems
};

// Shared by the select, init and destroy callbacks of one showing: its member pointers route reads
// and writes to the group's windshield objects and collector, and init resets changed and the
// collector data before loading.
wswiz::PickedList windshieldList = {&ZR_WSWIZ_ws_group::askWindshieldObjs, &ZR_WSWIZ_ws_group::setWindshieldObjs,
                                    &ZR_WSWIZ_ws_group::askWindCollector,  &ZR_WSWIZ_ws_group::setWindCollector,
                                    UI_SC_data_s(),                         false};

ZR_WSWIZ_ws_group* wsGroupOf(WIZARD_step* step) { return static_cast<ZR_WSWIZ_ws_group*>(step->askGroup()); }

// Each pick or drop rewrites the stored tags at once, so Next follows the list after every change:
// enabled while one tag is left, disabled when the last is dropped.
void ZR_WSWIZ_windshield_select_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  const std::vector<tag_t> tags = wswiz::takePicks(wsGroupOf(step), &windshieldList);
  WIZ_change_next_sensitivity(dialog, !tags.empty());
}

void ZR_WSWIZ_windshield_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_WSWIZ_ws_group* group = wsGroupOf(step);
  const bool classB = wswiz::standardOf(wswiz::appOf(step)) == ZR_WSWIZ_SAE_CLASS_B;
  // Cleared before loading, so that only a pick made in this showing makes storePicked write a new
  // collector.
  windshieldList.changed = false;
  ZR_UTIL_init_collector_data_b(&windshieldList.collectors);
  DISP_refresh();
  MT_item_s& type = tessun::dialogItem(dialog, kWsType);
  // The stored windshield is shown whenever there is one, also when the
  // user went back before the step was applied: what the run writes is what
  // the user sees and can take out again.
  const std::vector<tag_t> tags = wswiz::loadPicked(group, &windshieldList);
  WIZ_change_next_sensitivity(dialog, !tags.empty());
  // Four cases: applied and class B shows the stored type; applied and not class B resets the
  // stored type to 0; not applied and class B shows the default; not applied and not class B
  // leaves both alone.
  if (step->askStatus()) {
    if (classB) {
      int stored = 0;
      group->askWindshieldType(&stored);
      tessun::selectChoice(type, stored);
    } else {
      group->setWindsheildType(0);
    }
  } else if (classB) {
    tessun::selectChoice(type, ZR_WSWIZ_ask_default_values()->windshield_type);
  }
  // The radio box exists for every standard and is hidden unless class B.
  mtChangeItemVisibility(dialog, kWsType, classB);
  wswiz::finishOpening(dialog, step, &windshieldList, "Select one or multiple windshields");
}

void ZR_WSWIZ_windshield_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_WSWIZ_ws_group* group = wsGroupOf(step);
  wswiz::storePicked(group, &windshieldList);
  const bool classB = wswiz::standardOf(wswiz::appOf(step)) == ZR_WSWIZ_SAE_CLASS_B;
  // Any standard but class B stores type 0, whatever the hidden radio box holds; readiness then
  // lets the group's apply check the step.
  group->setWindsheildType(classB ? tessun::dialogItem(data->dialog, kWsType).ivalue : 0);
  group->setReadyForApply(true);
}

// ---- the shade band check -------------------------------------------------------

struct SerigraphyWarning {
  int code;
  const char* title;
  // Lines shown in the warning in this order; a line may hold its own line breaks.
  std::vector<const char*> lines;
};

// Codes 1 to 4 have one text each; code 5 is left out because its text depends on whether shade
// band curves were given.
const SerigraphyWarning kSerigraphyWarnings[] = {
    {1, "Multiple Loops of Curves",
     {"The definition of the shade band curves is required to be one\nsingle loop of curves.",
      "The selected curves form mutilple loops of curves.",
      "Please modify your selection so that the curves form one loop."}},
    {2, "Failed to Sew",
     {"Fail to sew selected windshield faces into one piece.",
      "Please modify your selection of windshield faces so that\nthe faces form one piece."}},
    {3, "No Projection Found",
     {"No projection when project shade band curves onto windshield.",
      "Please modify your selection so that the shade band curves can\nbe projected on windshield."}},
    {4, "Failed to Trim",
     {"Fail to trim windshield by projected shade band curves.",
      "Please modify your selection so that the projected shade band\ncurves form a closed loop or form a open loop "
      "and reach the\nboundary of windshield."}},
};
const SerigraphyWarning kOffsetBoundaryWarning = {
    5, "Failed to Offset Windshield Boundary Curves",
    {"Fail to offset boundary curves on windshield surface.",
     "Please modify your selection of windshield faces to avoid corner\nof small radius or decrease the offset value."}};
const SerigraphyWarning kOffsetBandWarning = {
    5, "Failed to Offset Shade Band Curves",
    {"Fail to offset effective shade band curves on windshield surface.",
     "Please modify your selection of shade band curves to avoid corner\nof small radius or decrease the offset "
     "value."}};

void showWarning(const char* title, const std::vector<const char*>& lines) {
  mtWarningDialog(title, lines.data(), static_cast<int>(lines.size()));
}

// The warning of a failed check: the code's own, or the host's text for a
// code the check does not name (none when the host has no text for it).
void showSerigraphyFailure(int code, bool withCurves) {
  // For code 5 with no curves the failed offset is the windshield boundary's; with curves it is
  // the shade band's.
  if (code == 5) {
    const SerigraphyWarning& w = withCurves ? kOffsetBandWarning : kOffsetBoundaryWarning;
    return showWarning(w.title, w.lines);
  }
  for (const SerigraphyWarning& w : kSerigraphyWarnings)
    if (w.code == code) return showWarning(w.title, w.lines);
  char text[133];
  if (ERROR_decode(code, text) == 0) showWarning("Error Occurred", {text});
}

// Runs the host's shade band check on the stored curves, windshield objects and offset, and shows
// one warning for any failure; true only for code 0.
bool checkDarkBand(ZR_WSWIZ_ws_group* group) {
  std::vector<tag_t> curves, windshields;
  {
    // The block keeps count and tags to the two reads; each read's tags become a vector before the
    // next read reuses them.
    int count = 0;
    tag_t* tags = nullptr;
    group->askDarkBandCurves(&count, &tags);
    curves = tessun::heldSelection(count, tags, NULL_TAG).objects;
    group->askWindshieldObjs(&count, &tags);
    windshields = tessun::heldSelection(count, tags, NULL_TAG).objects;
  }
  double offset = 0.0;
  group->askOffsetValue(&offset);
  // A negative offset stops here, before the host check; 0.0 passes on.
  if (offset < 0.0) {
    showWarning("Input Validation", {"Offset Value:", "The entered value is outside the allowed range.",
                                     "Offset Value must be more than or equal to 0.0."});
    return false;
  }
  // An empty list goes to the host as a null pointer with a count of 0, never as the data of an
  // empty vector.
  const int code = HK_ZR_WS_check_serigrafia_status(
      static_cast<int>(windshields.size()), windshields.empty() ? nullptr : windshields.data(),
      static_cast<int>(curves.size()), curves.empty() ? nullptr : curves.data(), offset);
  if (code == 0) return true;
  showSerigraphyFailure(code, !curves.empty());
  return false;
}

// Passed means applied and checked: a step the user never applied fails even when its result is
// true.
bool checkedWithStatus(WIZARD_step_group* group, int index) {
  auto* step = static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(index));
  return step->askStatus() && step->askResult();
}

}  // namespace

namespace Corvane {

// The selection item takes the shared selection armed with this page's pick callback; init decides
// whether the type box shows and what it holds.
int ZR_WSWIZ_windshield_step::uiMain() {
  MT_item_s items[kWsItems];
  drawIntroArea(items, kWsIntro);
  tessun::setSelection(items[kWsSelection]);
  items[kWsSelection].selection = wswiz::armSelection(this, ZR_WSWIZ_windshield_select_cb);
  tessun::setSeparator(items[kWsSeparator]);
  tessun::setLabel(items[kWsText],
                   "Select the windshield to generate the test areas, generally, input could be both faces and sheet "
                   "bodies.");
  tessun::setLabel(items[kWsPicture], "Select Windshield");
  items[kWsPicture].bitmap = "illu_windshield.bmp";
  // The default choice 0 (One Piece) is replaced by init whenever the box is shown.
  tessun::setChoice(items[kWsType], MT_RADIO_BOX, "Windshield Type", {"One Piece", "Multipiece"}, 0);
  tessun::setLabel(items[kWsHint], "Hint: F3 hides the wizard dialog.");
  return tessun::runStepDialog(this, items, kWsItems, ZR_WSWIZ_windshield_dialog_init_cb,
                               ZR_WSWIZ_windshield_dialog_destroy_cb, this);
}

// Only the current step of this group is settled, and only the windshield and dark band steps; any
// other step index is left as it is.
void ZR_WSWIZ_ws_group::apply() {
  ZR_WIZ_design_step* step = wswiz::currentStepOf(this);
  if (!step) return;
  if (step->askIndex() == ZR_WSWIZ_WINDSHIELD_STEP) {
    step->setStatus(true);
    int count = 0;
    tag_t* tags = nullptr;
    askWindshieldObjs(&count, &tags);
    // The tags are read only for their count; they are freed when there are any.
    SM_free(count > 0 ? tags : nullptr);
    step->setResult(count > 0);
  } else if (step->askIndex() == ZR_WSWIZ_DARK_BAND_STEP) {
    step->setStatus(true);
    step->setResult(checkDarkBand(this));
  }
}

// Open once the eyellipse, or the V points by the chosen method, passed.
bool ZR_WSWIZ_ws_group::isAvailable() {
  // Example: the V point selecting step applied with a true result, and the method step's result
  // true, opens the group even when the eyellipse step was never applied; the method step's status
  // is not asked.
  WIZARD_step_group* parameters = askApp()->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP);
  auto checked = [&](int index) {
    return static_cast<ZR_WIZ_design_step*>(parameters->getStepAtIndex(index))->askResult();
  };
  if (checkedWithStatus(parameters, ZR_WSWIZ_EXP_SAE_EYE)) return true;
  for (int index : {ZR_WSWIZ_EXP_ECE_PARA, ZR_WSWIZ_EXP_ECE_POINT, ZR_WSWIZ_EXP_ECE_FEATURE}) {
    auto* step = static_cast<ZR_WIZ_design_step*>(parameters->getStepAtIndex(index));
    if (step->askStatus() && checked(ZR_WSWIZ_EXP_ECE_METHOD) && checked(index)) return true;
  }
  return false;
}

// One navigator action, which jumps to step 0 of this group, the windshield step.
int ZR_WSWIZ_ws_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_WSWIZ_ws_group::askMb3Actions() { return ZR_WSWIZ_edit_action(askGroupNumber(), 0); }

}  // namespace Corvane
