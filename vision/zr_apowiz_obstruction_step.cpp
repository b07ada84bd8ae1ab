// The A-pillar obstruction wizard's obstruction step: the analysis method
// and its input -- the A-pillar geometry to measure, or for criteria
// geometry the target angle and what limits it (a limit point picked in the
// dialog or, when the dialog cannot pick, with the point dialog; the
// pillar's outer edge; or the eye and head turn angles alone).
#include <cstdio>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/wizard.h"
#include "vision/zr_apowiz_app.h"
#include "vision/zr_apowiz_selection.h"

namespace {

using Corvane::ZR_APOWIZ_app;
using Corvane::ZR_APOWIZ_obstruction_step;

// Item indices in the order uiMain fills the items array. applyVisibility loops from kLimitLabel
// to kAngle, so those three must stay adjacent. The Illustration button's dialog result is the
// step's item offset plus kIllustration.
enum { kObstructionIntro = 0, kObstructionSeparator, kAnalysis, kIllustration, kLimitLabel, kLimit, kAngle, kGeometry, kObstructionItemCount };

// The result that asks for the limit point with the point dialog.
constexpr int kPointDialogResult = 888;
// No geometry list belongs to the limit point and the angle limits.
constexpr int kNoList = -1;

// A choice's index is the limit method value, because kLimit's ivalue is copied to and from
// setLimitMethod. applyVisibility drops the last entry when angles are not allowed, so the angle
// choice must stay last.
const std::vector<std::string> kLimitChoices = {"Outer Point of A-Pillar Section", "Outer Edge of A-Pillar",
                                                "Eye/Head Turn Angle"};

// The state the dialog callbacks share through their client pointer. It lives on uiMain's stack
// for the whole dialog run; the one exception is geometrySelected, which gets the step itself.
struct ObstructionDialog {
  MT_dialog_p dialog = nullptr;
  // The point selection lives with its dialog: it refers to the dialog.
  UI_POINT_frame_s frame;
  ZR_APOWIZ_obstruction_step* step = nullptr;
};

// Collectors and modified flags are indexed by list number (pillar or limitation).
ZR_APOWIZ_selection_state_s& obstructionState() { return ZR_APOWIZ_selection_state(); }
ZR_APOWIZ_app* obstructionAppOf(ZR_APOWIZ_obstruction_step* step) { return static_cast<ZR_APOWIZ_app*>(step->askApp()); }
int eyeMethodOf(ZR_APOWIZ_obstruction_step* step) { return obstructionAppOf(step)->askEyeStep()->askEyeMethod(); }

// The list that an analysis and limit method select geometry for.
int listOf(int analysis, int limit) {
  if (analysis == Corvane::ZR_APOWIZ_MEASURE) return ZR_APOWIZ_PILLAR_LIST;
  if (limit == Corvane::ZR_APOWIZ_LIMIT_GEOMETRY) return ZR_APOWIZ_LIMITATION_LIST;
  return kNoList;
}

// Returns the step's current tags for the given list.
std::vector<tag_t> storedList(ZR_APOWIZ_obstruction_step* step, int list) {
  int count = 0;
  tag_t* tags = nullptr;
  if (list == ZR_APOWIZ_PILLAR_LIST) step->askAPillarGeom(&count, &tags);
  else if (list == ZR_APOWIZ_LIMITATION_LIST) step->askLimitationGeom(&count, &tags);
  return ZR_APOWIZ_take_tags(count, tags);
}

// The label buffer holds 15 characters plus the terminator, and snprintf cuts longer text; "Limit
// Point" fits.
void markLimitPoint(const double point[3], const char* text) {
  double at[3] = {point[0], point[1], point[2]};
  char label[16];
  std::snprintf(label, sizeof label, "%s", text);
  ZR_UTIL_display_point_label(at, label);
}

// A limit point the eye's eyellipse does not allow is still taken: the
// user hears of it, and the host rule decides what to build from it.
void takeLimitPoint(ZR_APOWIZ_obstruction_step* step, const double point[3], tag_t object) {
  if (!ZR_APOWIZ_check_limit_point(step, point)) HK_ZR_APO_display_failmessage(8);
  markLimitPoint(point, "Limit Point");
  step->setLimitPoint(point);
  step->setLimitPointTag(object);
}

// For methods without a list, this only re-marks an already picked limit point. Otherwise it
// resets the list's collector data, clears its modified flag, loads the step's collector and tags
// into the selection, and enables the collectors, raising any non-zero return.
void loadLists(ObstructionDialog* d) {
  ZR_APOWIZ_obstruction_step* step = d->step;
  const int analysis = step->askObstructionMethod(), limit = step->askLimitMethod();
  const int list = listOf(analysis, limit);
  if (list == kNoList) {
    if (analysis == Corvane::ZR_APOWIZ_CRITERIA && limit == Corvane::ZR_APOWIZ_LIMIT_POINT &&
        step->askLimitPointTag() != NULL_TAG) {
      double point[3];
      step->askLimitPoint(point);
      markLimitPoint(point, "Limit point");
    }
    return;
  }
  UI_SC_data_s& collectors = obstructionState().collectors[list];
  if (list == ZR_APOWIZ_PILLAR_LIST) ZR_UTIL_init_collector_data_a(&collectors);
  else ZR_UTIL_init_collector_data_c(&collectors);
  // Clearing the flag means that a list the user does not touch is not written back by storeLists.
  obstructionState().modified[list] = false;
  DISP_refresh();
  ZR_APOWIZ_load_list(list == ZR_APOWIZ_PILLAR_LIST ? step->askAPillarGeomCollector()
                                                    : step->askLimitationGeomCollector(),
                      storedList(step, list));
  if (int rc = ZR_UTIL_enable_collectors(&collectors, ZR_APOWIZ_ask_selection(), 0)) ERROR_raise(rc);
}

// Keeps what the user changed in the list of these methods as the step's
// collector; an unchanged list keeps the collector it was loaded from.
void storeLists(ObstructionDialog* d, int analysis, int limit) {
  ZR_APOWIZ_obstruction_step* step = d->step;
  const int list = listOf(analysis, limit);
  if (list != kNoList && obstructionState().modified[list]) {
    if (list == ZR_APOWIZ_PILLAR_LIST)
      step->setAPillarGeomCollector(ZR_APOWIZ_store_list(storedList(step, list), step->askAPillarGeomCollector()));
    else
      step->setLimitationGeomCollector(
          ZR_APOWIZ_store_list(storedList(step, list), step->askLimitationGeomCollector()));
    obstructionState().modified[list] = false;
  }
  ZR_APOWIZ_release_list(list == kNoList ? nullptr : &obstructionState().collectors[list]);
}

// This must run before storeValues in open; otherwise the dialog's defaults would overwrite the
// step's stored methods and angle.
void showValues(ObstructionDialog* d) {
  ZR_APOWIZ_obstruction_step* step = d->step;
  // The eyellipse point closest to the pillar cannot go with limits by the
  // turn angles alone.
  if (eyeMethodOf(step) == Corvane::ZR_APOWIZ_EYE_CLOSEST && step->askLimitMethod() == Corvane::ZR_APOWIZ_LIMIT_ANGLES)
    step->setLimitMethod(Corvane::ZR_APOWIZ_LIMIT_POINT);
  tessun::dialogItem(d->dialog, kAnalysis).ivalue = step->askObstructionMethod();
  tessun::dialogItem(d->dialog, kLimit).ivalue = step->askLimitMethod();
  tessun::dialogItem(d->dialog, kAngle).dvalue = step->askObstructionAngle();
}

void applyVisibility(ObstructionDialog* d) {
  const bool criteria = tessun::dialogItem(d->dialog, kAnalysis).ivalue != Corvane::ZR_APOWIZ_MEASURE;
  for (int item = kLimitLabel; item <= kAngle; ++item) mtChangeItemVisibility(d->dialog, item, criteria);
  const int eyeMethod = eyeMethodOf(d->step);
  // Angles are offered only for criteria geometry with the eye points or pivot method. For
  // example, the closest-point eye method cuts the list to its first two choices, so ivalue 2
  // cannot be chosen.
  const bool angles = tessun::dialogItem(d->dialog, kAnalysis).ivalue == Corvane::ZR_APOWIZ_CRITERIA &&
                      (eyeMethod == Corvane::ZR_APOWIZ_EYE_POINTS || eyeMethod == Corvane::ZR_APOWIZ_EYE_PIVOT);
  MT_item_s& limit = tessun::dialogItem(d->dialog, kLimit);
  limit.choices.assign(kLimitChoices.begin(), kLimitChoices.end() - (angles ? 0 : 1));
}

void storeValues(ObstructionDialog* d) {
  d->step->setObstructionMethod(tessun::dialogItem(d->dialog, kAnalysis).ivalue);
  d->step->setLimitMethod(tessun::dialogItem(d->dialog, kLimit).ivalue);
  d->step->setObstructionAngle(tessun::dialogItem(d->dialog, kAngle).dvalue);
}

// Uses the same conditions as CheckInput, without messages, to enable Next; limiting by angles is
// always ready.
void updateNext(ObstructionDialog* d) {
  ZR_APOWIZ_obstruction_step* step = d->step;
  bool ready = true;
  int count = 0;
  if (step->askObstructionMethod() == Corvane::ZR_APOWIZ_MEASURE) {
    step->askAPillarGeom(&count, nullptr);
    ready = count > 0;
  } else if (step->askLimitMethod() == Corvane::ZR_APOWIZ_LIMIT_POINT) {
    ready = step->askLimitPointTag() != NULL_TAG;
  } else if (step->askLimitMethod() == Corvane::ZR_APOWIZ_LIMIT_GEOMETRY) {
    step->askLimitationGeom(&count, nullptr);
    ready = count > 0;
  }
  WIZ_change_next_sensitivity(d->dialog, ready);
}

// The limit point's selection keeps its own cue.
void prompt(ObstructionDialog* d) {
  // Criteria with a limit point set no prompt here; the cue passed to startPointSelection serves
  // instead.
  const int limit = d->step->askLimitMethod();
  if (d->step->askObstructionMethod() == Corvane::ZR_APOWIZ_MEASURE || limit == Corvane::ZR_APOWIZ_LIMIT_GEOMETRY)
    mtPromptArea("Select A-Pillar geometry to be analyzed");
  else if (limit == Corvane::ZR_APOWIZ_LIMIT_ANGLES)
    mtPromptArea("Choose Next > to create the A-Pillar criteria geometries");
}

// Declared ahead because this callback and startPointSelection call each other.
void limitPointPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Starts the limit point's selection; when the dialog cannot pick, the
// dialog ends so that the point dialog asks for the point.
void startPointSelection(ObstructionDialog* d, const char* cue) {
  // A non-zero activation ends the dialog with kPointDialogResult, and uiMain then runs
  // pickLimitPoint after the dialog has closed.
  if (UI_POINT_activate_selection(&d->frame, cue, limitPointPicked, d) != 0)
    mtEndEventLoop(d->dialog, kPointDialogResult);
}

// A pick on an object replaces the picked location with that object's coordinates. The point is
// then stored, Next is refreshed, and selection restarts with an empty cue, so each further pick
// replaces the point.
void limitPointPicked(UI_POINT_frame_s* frame, const double picked[3], void* client) {
  auto* d = static_cast<ObstructionDialog*>(client);
  DISP_refresh();
  const tag_t object = UI_POINT_ask_picked_point(frame);
  double point[3] = {picked[0], picked[1], picked[2]};
  if (object != NULL_TAG)
    if (int rc = HK_POINT_ask_coordinates(object, point)) ERROR_raise(rc);
  takeLimitPoint(d->step, point, object);
  updateNext(d);
  UI_POINT_deactivate_selection(frame);
  startPointSelection(d, "");
}

// The client here is the step, as registered with SEL_set_defaults in uiMain. The event is applied
// to the stored list of the current methods, and the list is marked modified only when the event
// changed it.
void geometrySelected(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_APOWIZ_obstruction_step*>(client);
  const int list = listOf(step->askObstructionMethod(), step->askLimitMethod());
  bool changed = false;
  const std::vector<tag_t> objects =
      ZR_APOWIZ_apply_selection_event(list == kNoList ? std::vector<tag_t>() : storedList(step, list), &changed);
  const int count = static_cast<int>(objects.size());
  if (list == ZR_APOWIZ_PILLAR_LIST) step->setAPillarGeom(count, objects.data());
  else if (list == ZR_APOWIZ_LIMITATION_LIST) step->setLimitationGeom(count, objects.data());
  if (changed && list != kNoList) obstructionState().modified[list] = true;
  WIZ_change_next_sensitivity(dialog, !objects.empty());
}

// Visibility is applied first so the limit choices match the analysis; the new methods are read
// from the dialog and the old ones from the step. The step's methods are set before loadLists
// because loadLists reads them from the step. In the limit-point branch, storeValues sets them
// afterwards.
void choiceChanged(MT_dialog_p, int, void* client) {
  auto* d = static_cast<ObstructionDialog*>(client);
  ZR_APOWIZ_obstruction_step* step = d->step;
  applyVisibility(d);
  const int analysis = tessun::dialogItem(d->dialog, kAnalysis).ivalue;
  const int limit = tessun::dialogItem(d->dialog, kLimit).ivalue;
  const int wasAnalysis = step->askObstructionMethod(), wasLimit = step->askLimitMethod();
  if (analysis == Corvane::ZR_APOWIZ_CRITERIA && limit == Corvane::ZR_APOWIZ_LIMIT_POINT) {
    // The guard skips storing when the old methods had no list.
    if (listOf(wasAnalysis, wasLimit) != kNoList) storeLists(d, wasAnalysis, wasLimit);
    ZR_UTIL_init_point_frame(&d->frame, d->dialog, &obstructionState().pointOptions);
    startPointSelection(d, "Define limit point");
  } else {
    UI_POINT_deactivate_selection(&d->frame);
    storeLists(d, wasAnalysis, wasLimit);
    step->setObstructionMethod(analysis);
    step->setLimitMethod(limit);
    loadLists(d);
  }
  storeValues(d);
  updateNext(d);
  prompt(d);
}

// d->dialog must be set first, because every helper below addresses items through it.
void open(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<ObstructionDialog*>(client);
  d->dialog = dialog;
  loadLists(d);
  showValues(d);
  applyVisibility(d);
  storeValues(d);
  updateNext(d);
  obstructionAppOf(d->step)->setCurrentDialogData(dialog);
  prompt(d);
}

// Point selection is stopped before the values and the final methods' list are stored, and the
// group is marked ready for apply.
void close(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<ObstructionDialog*>(client);
  UI_POINT_deactivate_selection(&d->frame);
  storeValues(d);
  d->step->askGroup()->setReadyForApply(true);
  storeLists(d, d->step->askObstructionMethod(), d->step->askLimitMethod());
}

// Runs after the dialog has ended and starts from the current limit point; a cancel keeps the old
// point.
void pickLimitPoint(ZR_APOWIZ_obstruction_step* step) {
  double point[3];
  step->askLimitPoint(point);
  int response = 0;
  const tag_t picked = ZR_UTIL_pick_point_location("Define limit point", point, &response);
  if (response == MT_CANCEL) return;
  takeLimitPoint(step, point, picked);
}

}  // namespace

namespace Corvane {

int ZR_APOWIZ_obstruction_step::uiMain() {
  // Every callback gets &d, so d must outlive runStepDialog; this holds because the dialog runs
  // within this call.
  ObstructionDialog d;
  d.step = this;
  MT_item_s items[kObstructionItemCount];
  drawIntroArea(items, kObstructionIntro);
  tessun::setSeparator(items[kObstructionSeparator]);
  tessun::setChoice(items[kAnalysis], MT_RADIO_BOX, "How would you like to do the obstruction analysis?",
                    {"Calculate and check obstruction angle by A-Pillar geometry",
                     "Create criteria geometry by target obstruction angle"},
                    0);
  items[kAnalysis].valueChanged = choiceChanged;
  items[kAnalysis].valueClient = &d;
  tessun::setButton(items[kIllustration], "Illustration>>");
  tessun::setLabel(items[kLimitLabel], "Position Criteria Geometry by ");
  tessun::setChoice(items[kLimit], MT_RADIO_BOX, "", kLimitChoices, 0);
  items[kLimit].valueChanged = choiceChanged;
  items[kLimit].valueClient = &d;
  tessun::setRealField(items[kAngle], "Target Obstruction Angle", 0.0);
  tessun::setSelection(items[kGeometry]);
  items[kGeometry].selection = ZR_APOWIZ_ask_selection();
  // geometrySelected receives this step as its client, not the ObstructionDialog.
  SEL_set_defaults(ZR_APOWIZ_ask_selection(), 32, 0, nullptr, geometrySelected, this);
  ZR_UTIL_init_point_options(&obstructionState().pointOptions);
  UI_POINT_show_toolbar(&d.frame);
  const int result = tessun::runStepDialog(this, items, kObstructionItemCount, open, close, &d);
  // The dialog result is returned unchanged in every branch, including the point-dialog result.
  if (result == kPointDialogResult) {
    pickLimitPoint(this);
  } else if (result == WIZ_get_item_offset(this) + kIllustration) {
    char limit[] = "illu_apo_limit.bmp", pillar[] = "illu_apo_a_pillar.bmp";
    ZR_UTIL_show_illustration(askObstructionMethod() != ZR_APOWIZ_MEASURE ? limit : pillar);
  }
  return result;
}

}  // namespace Corvane
