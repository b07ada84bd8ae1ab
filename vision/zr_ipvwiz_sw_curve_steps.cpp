// The steering-wheel steps that take curves: outer rim, inner rim, rim
// section and hub, and the see-through holes of the hub when the user
// wants them considered. Each step keeps its selection in the group as
// plain tags and, after a change, as a smart collector; its check asks the
// host whether the curves chain into the loops the part needs.
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/curvecheck.h"
#include "host/eyedata.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_selection.h"
#include "vision/zr_ipvwiz_sw_steps.h"

namespace {

using namespace Corvane;

// Items of the four plain curve steps.
enum { kCurveIntro = 0, kCurveSeparator, kExplain, kBitmap, kHint, kCurveSelection, kCurveItemCount };
// Items of the see-through step.
enum {
  kSeeIntro = 0,
  kSeeSeparator,
  kSeeQuestion,
  kSeeChoice,
  kSeeLoops,
  kSeeSelectNow,
  kSeeBitmap,
  kSeeHint,
  kSeeSelection,
  kSeeItemCount
};

const char* const kHintText = "Hint: F3 hides the wizard dialog.";

// How a part's loop check judges the chain status of its curves (0 one
// closed loop, 1 an open loop, 2 several closed loops) and what it says.
struct LoopRule {
  bool passes[3];
  bool storesAlways;  // the check stores its outcome with setResult whatever it is
  const char* status;
  const char* title;
  std::vector<const char*> lines;
};

// What each curve part shows and how its loops are checked, by
// SW_GraphicType_t (the centre point and the solids have no entry).
struct CurvePart {
  const char* explain;
  const char* bitmap;
  LoopRule rule;
};

const CurvePart* curvePart(SW_GraphicType_t type) {
  static const char* const kModify = "Please modify your selection so that the curves form a closed loop.";
  static const CurvePart parts[] = {
      {"The outer rim is the steering wheel's outer edge. Please select a closed loop of curves that defines the "
       "outer rim.",
       "illu_steer_wheel_out.bmp",
       {{true, false, false},
        true,
        "Open loop of curves",
        "Open Loop of Curves",
        {"The definition of the outer rim is required to be a closed\nloop of curves. The selected curves form an "
         "open loop of curves.",
         kModify}}},
      {"The inner rim is the steering wheel's inner edge. Please select a closed loop of curves that defines the "
       "inner rim.",
       "illu_steer_wheel_inner.bmp",
       {{true, false, false},
        true,
        "Open loop of curves",
        "Open Loop of curves",
        {"The definition of the inner rim is required to be a closed\nloop of curves. The selected curves form an "
         "open loop of curves.",
         kModify}}},
      {"The rim section is the steering wheel's cross section at its highest point. Please select a closed loop of "
       "curves that defines the rim section.",
       "illu_steer_wheel_section.bmp",
       {{true, false, false},
        true,
        "Open loop of curves",
        "Open Loop of Curves",
        {"The definition of the rim section is required to be a closed\nloop of curves. The selected curves form an "
         "open loop of curves.",
         kModify}}},
      {"The hub curves are the lower edge of the upper opening in the steering wheel. Please select an open loop of "
       "curves that defines the hub.",
       "illu_steer_wheel_hub.bmp",
       {{false, true, false},
        false,
        "Closed loop of curves",
        "Closed Loop of Curves",
        {"The definition of the hub is required to be a open loop of curves.",
         "The selected curves form a closed loop of curves. Please modify your\nselection so that the curves form an "
         "open loop."}}},
      {nullptr,
       "illu_steer_wheel_seethr.bmp",
       {{true, false, true},
        true,
        "Open loop of curves",
        "Open Loop of Curves",
        {"The definition of the see-through holes are required to be one or\nmore closed loops of curves. Some of "
         "the selected curves form\nan open loop of curves. Please modify your selection so that\nthe curves form "
         "closed loops."}}},
  };
  switch (type) {
    case SW_OUTER_RIM:
      return &parts[0];
    case SW_INNER_RIM:
      return &parts[1];
    case SW_RIM_SECTION:
      return &parts[2];
    case SW_HUB_CURVES:
      return &parts[3];
    case SW_SEETHRU_HOLES:
      return &parts[4];
    default:
      return nullptr;
  }
}

// What a curve step keeps while its dialog is open (one wizard runs at a
// time): its collector data and whether its selection changed.
struct CurveState {
  UI_SC_data_s collectors{};
  bool changed = false;
};
CurveState curveStates[SW_GRAPHIC_TYPE_COUNT];
// Whether the see-through step's collectors are on.
bool seeThruCollectorsActive = false;

void curveResetState() {
  for (CurveState& s : curveStates) s = CurveState();
  seeThruCollectorsActive = false;
}
const tessun::LibraryStateReset kCurveReset(curveResetState);

CurveState& stateOf(SW_GraphicType_t type) { return curveStates[type]; }

SW_GraphicType_t curveTypeOf(WIZARD_step* step) { return static_cast<SW_GraphicType_t>(ipvsw::graphicTypeOf(step)); }

SEL_list_p selectionList() { return SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection()); }

void curveEnableCollectors(CurveState& state) {
  if (int rc = ZR_UTIL_enable_collectors(&state.collectors, ZR_IPVWIZ_ask_selection(), 0)) ERROR_raise(rc);
}

void curveDisableCollectors(CurveState& state) { ZR_UTIL_disable_collectors(&state.collectors.kind, ZR_IPVWIZ_ask_selection()); }

// The opening common to the curve steps: the step's collector data, the
// stored selection in the shared list (from the collector when there is
// one), and the group's readiness and Next by whether anything is stored.
// Returns whether anything is stored.
bool loadCurveSelection(WIZARD_step* step) {
  const SW_GraphicType_t type = curveTypeOf(step);
  CurveState& state = stateOf(type);
  state.changed = false;
  ZR_UTIL_init_collector_data_c(&state.collectors);
  state.collectors.filter = ZR_IPVWIZ_sw_collector_filter;
  state.collectors.filterClient = step;
  DISP_refresh();
  ZR_IPVWIZ_sw_group* group = ipvsw::groupOf(step);
  std::vector<tag_t> tags = ipvsw::storedTags(group, type);
  // Whatever another showing left in the shared list is not this step's.
  ZR_IPVWIZ_load_list(ipvsw::askCollector(group, type), tags);
  return !tags.empty();
}

void ZR_IPVWIZ_sw_curve_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  const bool stored = loadCurveSelection(step);
  step->askGroup()->setReadyForApply(stored);
  WIZ_change_next_sensitivity(dialog, stored);
  SEL_highlight_list(selectionList());
  curveEnableCollectors(stateOf(curveTypeOf(step)));
  ipvsw::groupOf(step)->UpdateFilter(curveTypeOf(step));
  ipvsw::setCurrentDialog(step, dialog);
}

// The user selected or deselected curves: the stored tags with the newly
// selected added and the deselected taken out become the part's tags.
void ZR_IPVWIZ_sw_curve_selected_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  const SW_GraphicType_t type = curveTypeOf(step);
  ZR_IPVWIZ_sw_group* group = ipvsw::groupOf(step);
  const ZR_IPVWIZ_selection_event_s event = ZR_IPVWIZ_ask_selection_event();
  std::vector<tag_t> tags = ZR_IPVWIZ_apply_selection_event(ipvsw::storedTags(group, type), event);
  WIZ_change_next_sensitivity(dialog, !tags.empty());
  if (event.changed()) stateOf(type).changed = true;
  ipvsw::storeTags(group, type, tags);
  SEL_highlight_list(selectionList());
}

// The closing common to the curve steps: a changed selection becomes the
// part's collector (or none), the group becomes ready for apply and the
// shared list is emptied.
void storeCurveSelection(WIZARD_step* step) {
  const SW_GraphicType_t type = curveTypeOf(step);
  ZR_IPVWIZ_sw_group* group = ipvsw::groupOf(step);
  std::vector<tag_t> tags = ipvsw::storedTags(group, type);
  const tag_t old = ipvsw::askCollector(group, type);
  ipvsw::setCollector(group, type, stateOf(type).changed ? ZR_IPVWIZ_store_list(tags, old) : old);
  step->askGroup()->setReadyForApply(true);
}

void ZR_IPVWIZ_sw_curve_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<WIZARD_step*>(client);
  storeCurveSelection(step);
  curveDisableCollectors(stateOf(curveTypeOf(step)));
  SEL_free_list(selectionList());
}

// The shared selection set up for a curve step before its dialog is built.
void setUpSelection(WIZARD_step* step) {
  SEL_set_defaults(ZR_IPVWIZ_ask_selection(), 32, 0, ZR_IPVWIZ_sw_selection_filter, ZR_IPVWIZ_sw_curve_selected_cb,
                   step);
}

void setSelectionItem(MT_item_s& item) {
  tessun::setSelection(item);
  item.selection = ZR_IPVWIZ_ask_selection();
}

// ---------------------------------------------------------------------------
// See-through holes.

void showSeeThruChoice(MT_dialog_p dialog, bool yes) {
  mtChangeItemSensitivity(dialog, kSeeLoops, yes);
  mtChangeItemSensitivity(dialog, kSeeSelectNow, yes);
}

ZR_IPVWIZ_sw_seethru_step* seeThruStep(void* client) { return static_cast<ZR_IPVWIZ_sw_seethru_step*>(client); }

void ZR_IPVWIZ_sw_seethru_construct_cb(MT_dialog_p dialog, void* client) {
  ZR_IPVWIZ_sw_seethru_step* step = seeThruStep(client);
  const bool stored = loadCurveSelection(step);
  int define = 0;
  step->askDefineSeeThrHoles(&define);
  if (define == 1) {
    seeThruCollectorsActive = true;
    step->askGroup()->setReadyForApply(stored);
    WIZ_change_next_sensitivity(dialog, stored);
    SEL_highlight_list(selectionList());
    curveEnableCollectors(stateOf(SW_SEETHRU_HOLES));
  } else {
    seeThruCollectorsActive = false;
    step->askGroup()->setReadyForApply(true);
    WIZ_change_next_sensitivity(dialog, true);
  }
  ipvsw::groupOf(step)->UpdateFilter(SW_SEETHRU_HOLES);
  tessun::selectChoice(tessun::dialogItem(dialog, kSeeChoice), define);
  showSeeThruChoice(dialog, define == 1);
  ipvsw::setCurrentDialog(step, dialog);
}

// "Yes" takes hub openings (Next once some are selected), "No" none; the
// stored curves are kept either way.
void ZR_IPVWIZ_sw_seethru_choice_cb(MT_dialog_p dialog, int item, void* client) {
  ZR_IPVWIZ_sw_seethru_step* step = seeThruStep(client);
  const bool yes = tessun::dialogItem(dialog, item).ivalue == 1;
  CurveState& state = stateOf(SW_SEETHRU_HOLES);
  if (yes) {
    const bool stored = !ipvsw::storedTags(ipvsw::groupOf(step), SW_SEETHRU_HOLES).empty();
    step->askGroup()->setReadyForApply(stored);
    WIZ_change_next_sensitivity(dialog, stored);
    SEL_highlight_list(selectionList());
    if (!seeThruCollectorsActive) curveEnableCollectors(state);
  } else {
    step->askGroup()->setReadyForApply(true);
    WIZ_change_next_sensitivity(dialog, true);
    SEL_unhighlight_list(selectionList());
    if (seeThruCollectorsActive) curveDisableCollectors(state);
  }
  seeThruCollectorsActive = yes;
  showSeeThruChoice(dialog, yes);
  step->setDefineSeeThrHoles(yes ? 1 : 0);
  ipvsw::groupOf(step)->UpdateFilter(SW_SEETHRU_HOLES);
}

void ZR_IPVWIZ_sw_seethru_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  ZR_IPVWIZ_sw_seethru_step* step = seeThruStep(client);
  storeCurveSelection(step);
  if (seeThruCollectorsActive) curveDisableCollectors(stateOf(SW_SEETHRU_HOLES));
  seeThruCollectorsActive = false;
  SEL_free_list(selectionList());
}

// The loop check of a curve part.
bool checkLoops(ZR_WIZ_design_step* step, SW_GraphicType_t type) {
  std::vector<tag_t> tags = ipvsw::storedTags(ipvsw::groupOf(step), type);
  const LoopRule& rule = curvePart(type)->rule;
  if (tags.empty()) {
    mtClearStatusArea();
    step->setResult(false);
    return false;
  }
  const int status = ZR_IPVWIZ_ask_chain_status(tags);
  const bool passed = status >= HK_ZR_CHAIN_CLOSED_LOOP && status <= HK_ZR_CHAIN_CLOSED_LOOPS && rule.passes[status];
  if (passed) {
    mtClearStatusArea();
  } else {
    mtStatusArea(rule.status);
    mtErrorDialog(rule.title, rule.lines.data(), static_cast<int>(rule.lines.size()));
  }
  if (rule.storesAlways || !passed) step->setResult(passed);
  return passed;
}

int runCurveStep(ZR_WIZ_design_step* step, SW_GraphicType_t type) {
  setUpSelection(step);
  MT_item_s items[kCurveItemCount];
  step->drawIntroArea(items, kCurveIntro);
  tessun::setSeparator(items[kCurveSeparator]);
  tessun::setLabel(items[kExplain], curvePart(type)->explain);
  tessun::setBitmap(items[kBitmap], curvePart(type)->bitmap);
  tessun::setLabel(items[kHint], kHintText);
  setSelectionItem(items[kCurveSelection]);
  return tessun::runStepDialog(step, items, kCurveItemCount, ZR_IPVWIZ_sw_curve_construct_cb, ZR_IPVWIZ_sw_curve_destroy_cb,
                               step);
}

}  // namespace

namespace Corvane {

#define ZR_IPVWIZ_CURVE_STEP(Step)                                       \
  int Step::uiMain() {                                                   \
    SW_GraphicType_t type = SW_OUTER_RIM;                                \
    askSWGraphicType(&type);                                             \
    return runCurveStep(this, type);                                     \
  }                                                                      \
  bool Step::check_input() {                                             \
    SW_GraphicType_t type = SW_OUTER_RIM;                                \
    askSWGraphicType(&type);                                             \
    return checkLoops(this, type);                                       \
  }
ZR_IPVWIZ_CURVE_STEP(ZR_IPVWIZ_sw_outerrim_step)
ZR_IPVWIZ_CURVE_STEP(ZR_IPVWIZ_sw_innerrim_step)
ZR_IPVWIZ_CURVE_STEP(ZR_IPVWIZ_sw_section_step)
ZR_IPVWIZ_CURVE_STEP(ZR_IPVWIZ_sw_hub_step)
#undef ZR_IPVWIZ_CURVE_STEP

int ZR_IPVWIZ_sw_seethru_step::uiMain() {
  setUpSelection(this);
  MT_item_s items[kSeeItemCount];
  drawIntroArea(items, kSeeIntro);
  tessun::setSeparator(items[kSeeSeparator]);
  tessun::setLabel(items[kSeeQuestion], "Do you wish to consider hub openings in the analysis?");
  tessun::setChoice(items[kSeeChoice], MT_OPTION_MENU, "", {"No", "Yes"}, 0);
  items[kSeeChoice].valueChanged = ZR_IPVWIZ_sw_seethru_choice_cb;
  items[kSeeChoice].valueClient = this;
  tessun::setLabel(items[kSeeLoops], "Hub openings are defined as one or more closed loops of curves.");
  tessun::setLabel(items[kSeeSelectNow], "Please select them now.");
  tessun::setBitmap(items[kSeeBitmap], curvePart(SW_SEETHRU_HOLES)->bitmap);
  tessun::setLabel(items[kSeeHint], kHintText);
  setSelectionItem(items[kSeeSelection]);
  return tessun::runStepDialog(this, items, kSeeItemCount, ZR_IPVWIZ_sw_seethru_construct_cb,
                               ZR_IPVWIZ_sw_seethru_destroy_cb, this);
}

bool ZR_IPVWIZ_sw_seethru_step::check_input() {
  int define = 0;
  askDefineSeeThrHoles(&define);
  if (define == 0) {
    mtClearStatusArea();
    return true;
  }
  return checkLoops(this, SW_SEETHRU_HOLES);
}

}  // namespace Corvane
