// The reflection data wizard's eye point step: the point the reflected
// rays are focused to, picked in the graphics window while the step's
// dialog is open (the point-constructor frame embedded in it), or through
// the point dialog when the point selection cannot be activated.
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "mirrors/zr_rdwiz_app.h"

namespace {

using namespace Corvane;

enum { kEyeIntro = 0, kEyeSeparator, kText, kEyeSelection, kEyeBitmap, kEyeItemCount };

constexpr const char* kPrompt = "Define eye point for the reflection data";

// The point-pick record: the frame, the open dialog and the step, with the
// work part's point options beside it.
struct PointPick {
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_WIZ_design_step* step = nullptr;
  UI_POINT_options_s options{};
  SEL_selection_s selection;  // the dialog's own selection item
};
PointPick pick;

void resetPick() { pick = PointPick(); }
const tessun::LibraryStateReset kEyeReset(resetPick);

ZR_RDWIZ_eye_group* groupOf(ZR_WIZ_design_step* step) { return static_cast<ZR_RDWIZ_eye_group*>(step->askGroup()); }

void showEyePoint(double xyz[3]) {
  char label[] = "Eye Point";
  ZR_UTIL_display_point_label(xyz, label);
}

void ZR_RDWIZ_eye_pick_cb(UI_POINT_frame_s* frame, const double point[3], void* client);

// Starts (again) the point selection; a selection that cannot start ends
// the dialog for the point dialog.
void activate(PointPick* record) {
  ZR_UTIL_arm_point_selection(record->dialog, &record->frame, kPrompt, ZR_RDWIZ_eye_pick_cb, record);
}

void ZR_RDWIZ_eye_pick_cb(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* record = static_cast<PointPick*>(client);
  double xyz[3] = {point[0], point[1], point[2]};
  // A bare position becomes a point object of the work part.
  tag_t picked = UI_POINT_ask_picked_point(frame);
  if (picked == NULL_TAG)
    if (int rc = HK_CURVE_create_point(xyz, &picked)) ERROR_raise(rc);
  DISP_refresh();
  showEyePoint(xyz);
  groupOf(record->step)->setEyePoint(picked);
  WIZ_change_next_sensitivity(record->dialog, true);
  UI_POINT_deactivate_selection(frame);
  // The user may pick again; the pick just taken stays stored either way.
  activate(record);
}

void ZR_RDWIZ_eye_construct_cb(MT_dialog_p dialog, void* client) {
  auto* record = static_cast<PointPick*>(client);
  record->dialog = dialog;
  ZR_UTIL_init_point_frame(&record->frame, dialog, &record->options);
  activate(record);
  ZR_RDWIZ_eye_group* group = groupOf(record->step);
  tag_t eye = NULL_TAG;
  group->askEyePoint(&eye);
  if (eye != NULL_TAG) {
    double xyz[3] = {0.0, 0.0, 0.0};
    if (int rc = ES_ask_coordinates_of_point(eye, xyz)) ERROR_raise(rc);
    WIZ_change_next_sensitivity(dialog, true);
    showEyePoint(xyz);
  } else {
    WIZ_change_next_sensitivity(dialog, false);
    group->setEyePoint(NULL_TAG);
  }
  static_cast<ZR_WIZ_app*>(record->step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Select the eye point");
}

void ZR_RDWIZ_eye_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info) {
  ZR_WIZ_refresh_and_ready_group_cb(data, static_cast<PointPick*>(client)->step, info);
}

}  // namespace

namespace Corvane {

int ZR_RDWIZ_eye_step::uiMain() {
  pick = PointPick();
  pick.step = this;
  ZR_UTIL_init_point_options(&pick.options);
  UI_POINT_show_toolbar(&pick.frame);
  MT_item_s items[kEyeItemCount];
  drawIntroArea(items, kEyeIntro);
  tessun::setSeparator(items[kEyeSeparator]);
  tessun::setLabel(items[kText],
                   "Please select an eye point. (The eye point is the point to which the reflected light rays are "
                   "focused.)");
  tessun::setSelection(items[kEyeSelection]);
  items[kEyeSelection].selection = &pick.selection;
  SEL_set_defaults(&pick.selection, 0, 0x4000, nullptr, nullptr, nullptr);
  tessun::setBitmap(items[kEyeBitmap], "illu_reflectdata_eye.bmp");
  const int result =
      tessun::runStepDialog(this, items, kEyeItemCount, ZR_RDWIZ_eye_construct_cb, ZR_RDWIZ_eye_destroy_cb, &pick);
  if (result != ZR_UTIL_POINT_DIALOG_RESULT) return result;
  ZR_RDWIZ_eye_group* group = static_cast<ZR_RDWIZ_eye_group*>(askGroup());
  tag_t eye = NULL_TAG;
  group->askEyePoint(&eye);
  double xyz[3] = {0.0, 0.0, 0.0};
  if (eye != NULL_TAG)
    if (int rc = ES_ask_coordinates_of_point(eye, xyz)) ERROR_raise(rc);
  int response = 0;
  const tag_t point = ZR_UTIL_pick_associative_point(kPrompt, xyz, &response);
  if (response != MT_CANCEL && response != MT_BACK) group->setEyePoint(point);
  return result;
}

}  // namespace Corvane
