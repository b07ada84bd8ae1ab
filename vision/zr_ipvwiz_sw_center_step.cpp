// The steering wheel's centre point: a point on the wheel's rotation axis,
// picked with the point toolbar inside the step's dialog or, when the
// dialog cannot take picks, through the point dialog. The group keeps the
// point object, the step its coordinates.
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_selection.h"
#include "vision/zr_ipvwiz_sw_steps.h"

namespace {

using namespace Corvane;

enum { kCenterIntro = 0, kCenterSeparator, kCenterExplain, kCenterBitmap, kCenterHint, kCenterItemCount };

// The result that ends the dialog when point selection cannot start: the
// step then asks through the point dialog and is shown again.
constexpr int kCenterPointDialogResult = 888;

const char* const kFirstPrompt = "Define point for center of steering wheel";
const char* const kPrompt = "Steering Wheel Center";

// What the point callbacks receive: the toolbar frame, the step's dialog
// and the step (one wizard runs at a time).
struct ZR_IPVWIZ_center_pick_s {
  UI_POINT_frame_s* frame;
  MT_dialog_p dialog;
  ZR_IPVWIZ_sw_ctpt_step* step;
};
UI_POINT_options_s centerPointOptions;
UI_POINT_frame_s pointFrame;
ZR_IPVWIZ_center_pick_s centerPick = {&pointFrame, nullptr, nullptr};

void centerResetState() {
  centerPointOptions = UI_POINT_options_s();
  pointFrame = UI_POINT_frame_s();
  centerPick = {&pointFrame, nullptr, nullptr};
}
const tessun::LibraryStateReset kCenterReset(centerResetState);

void showCenter(const double point[3]) {
  double at[3] = {point[0], point[1], point[2]};
  char text[] = "Steering Wheel Center";
  ZR_UTIL_display_point_label(at, text);
}

// The point and its coordinates become the wheel's centre, replacing any
// earlier one.
void storeCenter(ZR_IPVWIZ_sw_ctpt_step* step, tag_t point, const double xyz[3]) {
  step->setPointData(xyz);
  tag_t one[1] = {point};
  ipvsw::groupOf(step)->setSWGraphics(SW_CENTER_POINT, 1, one);
}

void ZR_IPVWIZ_sw_center_picked_cb(UI_POINT_frame_s* frame, const double point[3], void* client);

// The point object of a picked position: a new point of the work part
// there.
tag_t makeCenterPoint(const double xyz[3]) {
  tag_t point = NULL_TAG;
  ZR_UTIL_begin_api();
  const int rc = HK_CURVE_create_point(xyz, &point);
  ZR_UTIL_end_api();
  if (rc != 0) ERROR_raise(rc);
  return point;
}

// Arms point selection in the dialog; a dialog that cannot take picks ends
// so that the point dialog asks instead.
void armSelection(ZR_IPVWIZ_center_pick_s* pick, const char* prompt) {
  if (UI_POINT_activate_selection(pick->frame, prompt, ZR_IPVWIZ_sw_center_picked_cb, pick) != 0)
    mtEndEventLoop(pick->dialog, kCenterPointDialogResult);
}

void ZR_IPVWIZ_sw_center_picked_cb(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* pick = static_cast<ZR_IPVWIZ_center_pick_s*>(client);
  pick->step->setStatus(true);
  DISP_refresh();
  double xyz[3] = {point[0], point[1], point[2]};
  tag_t center = UI_POINT_ask_picked_point(frame);
  if (center == NULL_TAG) center = makeCenterPoint(xyz);
  if (int rc = ES_ask_coordinates_of_point(center, xyz)) ERROR_raise(rc);
  showCenter(xyz);
  storeCenter(pick->step, center, xyz);
  WIZ_change_next_sensitivity(pick->dialog, true);
  UI_POINT_deactivate_selection(frame);
  // The point just picked is the step's now; a selection that cannot be
  // armed again ends the dialog, and the point dialog asks for a point
  // that replaces it (its cancel keeps it).
  armSelection(pick, kPrompt);
}

void ZR_IPVWIZ_sw_center_construct_cb(MT_dialog_p dialog, void* client) {
  auto* pick = static_cast<ZR_IPVWIZ_center_pick_s*>(client);
  ZR_IPVWIZ_sw_ctpt_step* step = pick->step;
  pick->dialog = dialog;
  DISP_refresh();
  ZR_UTIL_init_point_frame(pick->frame, dialog, &centerPointOptions);
  armSelection(pick, kFirstPrompt);
  WIZ_change_next_sensitivity(dialog, false);
  if (step->askStatus()) {
    double xyz[3];
    step->askPointData(xyz);
    showCenter(xyz);
  }
  std::vector<tag_t> center = ipvsw::storedTags(ipvsw::groupOf(step), SW_CENTER_POINT);
  step->setResult(!center.empty());
  step->setStatus(!center.empty());
  if (!center.empty()) {
    ZR_IPVWIZ_show_list({center[0]});
    SEL_highlight_list(SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection()));
    WIZ_change_next_sensitivity(dialog, true);
  }
  step->askGroup()->setReadyForApply(true);
  ipvsw::setCurrentDialog(step, dialog);
}

void ZR_IPVWIZ_sw_center_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* pick = static_cast<ZR_IPVWIZ_center_pick_s*>(client);
  // The frame outlives the dialog: it keeps no selection of a dialog gone.
  UI_POINT_deactivate_selection(pick->frame);
  UI_POINT_set_dialog_data(pick->frame, nullptr);
  pick->dialog = nullptr;
  DISP_refresh();
  pick->step->askGroup()->setReadyForApply(true);
  SEL_free_list(SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection()));
}

// The point dialog in place of the dialog's own selection; a cancel keeps
// the stored point.
void askThroughPointDialog(ZR_IPVWIZ_sw_ctpt_step* step) {
  double xyz[3];
  step->askPointData(xyz);
  int response = 0;
  const tag_t point = ZR_UTIL_pick_associative_point(kPrompt, xyz, &response);
  if (response == MT_CANCEL || point == NULL_TAG) return;
  if (int rc = ES_ask_coordinates_of_point(point, xyz)) ERROR_raise(rc);
  storeCenter(step, point, xyz);
  step->setStatus(true);
}

}  // namespace

namespace Corvane {

int ZR_IPVWIZ_sw_ctpt_step::uiMain() {
  centerPick.step = this;
  centerPick.dialog = nullptr;
  MT_item_s items[kCenterItemCount];
  drawIntroArea(items, kCenterIntro);
  tessun::setSeparator(items[kCenterSeparator]);
  tessun::setLabel(items[kCenterExplain], "The center point is located at the steering wheel's center line axis (rotation axis).");
  tessun::setBitmap(items[kCenterBitmap], "illu_steer_wheel_point.bmp");
  tessun::setLabel(items[kCenterHint], "Hint: F3 hides the wizard dialog.");
  ZR_UTIL_init_point_options(&centerPointOptions);
  UI_POINT_show_toolbar(&pointFrame);
  const int result = tessun::runStepDialog(this, items, kCenterItemCount, ZR_IPVWIZ_sw_center_construct_cb,
                                           ZR_IPVWIZ_sw_center_destroy_cb, &centerPick);
  if (result != kCenterPointDialogResult) return result;
  askThroughPointDialog(this);
  return kCenterPointDialogResult;
}

bool ZR_IPVWIZ_sw_ctpt_step::check_input() {
  const bool passed = !ipvsw::storedTags(ipvsw::groupOf(this), SW_CENTER_POINT).empty();
  if (passed) {
    mtClearStatusArea();
  } else {
    mtStatusArea("No selection");
    const char* lines[] = {"The center point of steering wheel is not defined."};
    mtErrorDialog("No selection", lines, 1);
  }
  setResult(passed);
  return passed;
}

}  // namespace Corvane
