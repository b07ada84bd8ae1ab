// The "Template Step" pages of the suspension template: the rows each page
// shows, the zero-point and Y-sign checks, the structure preview on the
// template layer and the mirror through the template's plane.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/point.h"
#include "host/suspension.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"
#include "tire_envelope/zr_evtwiz_template_points.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace {

const char* const kTplRowsMacpherson[] = {"(1) Bottom of Strut",  "(2) Ball Joint",      "(3) Outer Drive Joint",
                                          "(4) Inner Drive Joint", "(5) Wheel Centerline", "(6) Tirerod Outer",
                                          "(7) Tirerod Inner",     "(8) Strut Center",     "(9) Bushing Front",
                                          "(10) Bushing Rear"};
const char* const kTplRowsSla[] = {"(1) Ball Joint (Lower)", "(2) Front Bushing",       "(3) Rear Bushing",
                                   "(4) Ball Joint (Upper)", "(5) Front Bushing",       "(6) Rear Bushing",
                                   "(7) Lower Shock Center", "(8) Upper Shock Center",  "(9) Wheel Centerline",
                                   "(10) Outer Drive Joint", "(11) Tirerod Outer",      "(12) Tirerod Inner",
                                   "(13) Inner Drive Joint"};
const char* const kTplRowsFiveLink[] = {"(1) LCA Front Bushing",   "(2) LCA Rear Bushing",    "(3) UCA Front Bushing",
                                        "(4) UCA Rear Bushing",    "(5) Lower Shock Center",  "(6) Upper Shock Center",
                                        "(7) Lower Bumper Center", "(8) Upper Bumper Center", "(9) Wheel Centerline",
                                        "(10) Track Inner"};

void tplCheck(int code) {
  if (code != 0) ERROR_raise(code);
}

// The host programming-interface bracket, closed however the block ends.
struct TplApiBracket {
  TplApiBracket() { ZR_UTIL_begin_api(); }
  ~TplApiBracket() { ZR_UTIL_end_api(); }
  TplApiBracket(const TplApiBracket&) = delete;
  TplApiBracket& operator=(const TplApiBracket&) = delete;
};

}  // namespace

// Page 0 always shows the first 6 points and page 1 the rest: MacPherson and five-link (10 points)
// show 4 on page 1, the arm kinds (13 points) show 7. A kind with no dialog points gives 0 on both
// pages, and any page index other than 0 counts as page 1.
int ZR_EVTWIZ_template_page_point_count(int kind, int page) {
  if (ZR_EVTWIZ_template_dialog_point_count(kind) == 0) return 0;
  return page == 0 ? 6 : ZR_EVTWIZ_template_dialog_point_count(kind) - 6;
}

// Rows are 1 based per page. On page 1, row r is template point 6 + r, so kind 1, page 1, row 7 is
// point 13 and reads "(13) Inner Drive Joint". Kinds 1 and 2, and any kind other than 0 and 3, use
// the arm labels. A row outside the page gives "".
const char* ZR_EVTWIZ_template_row_label(int kind, int page, int row) {
  if (row < 1 || row > ZR_EVTWIZ_template_page_point_count(kind, page)) return "";
  const int n = page == 0 ? row : 6 + row;
  if (kind == 0) return kTplRowsMacpherson[n - 1];
  if (kind == 3) return kTplRowsFiveLink[n - 1];
  return kTplRowsSla[n - 1];
}

// A point counts as zero when its squared length is not above 1e-20, that is, its length is at
// most 1e-10. Because the comparison is negated, a NaN coordinate also counts as zero.
bool ZR_EVTWIZ_is_zero_point(const double point[3]) {
  return !(point[0] * point[0] + point[1] * point[1] + point[2] * point[2] > 1e-20);
}

// Page 0 checks only its own 6 points. Page 1 checks every dialog point of both pages, for example
// 1 to 13 for the arm kinds.
int ZR_EVTWIZ_template_checked_count(int kind, int page) {
  return page == 0 ? ZR_EVTWIZ_template_page_point_count(kind, 0) : ZR_EVTWIZ_template_dialog_point_count(kind);
}

bool ZR_EVTWIZ_template_page_points_set(int kind, int page) {
  // Page 1 begins at template point 7.
  const int first = page == 0 ? 1 : 7;
  for (int r = 0; r < ZR_EVTWIZ_template_page_point_count(kind, page); ++r)
    if (ZR_EVTWIZ_is_zero_point(ZR_EVTWIZ_template_point(kind, first + r))) return false;
  return true;
}

bool ZR_EVTWIZ_template_y_signs_agree(int kind, int page, const double origin[3], const double matrix[9]) {
  const int count = ZR_EVTWIZ_template_checked_count(kind, page);
  // 13 is the largest dialog point count, so every count passed here fits.
  double ys[13];
  for (int n = 1; n <= count; ++n) {
    const double* p = ZR_EVTWIZ_template_point(kind, n);
    // The y value is the dot product of (p - origin) with matrix elements 3 to 5, the second row
    // of the row-major 3x3 matrix.
    ys[n - 1] = (p[0] - origin[0]) * matrix[3] + (p[1] - origin[1]) * matrix[4] + (p[2] - origin[2]) * matrix[5];
  }
  return ZR_EVTWIZ_y_signs_agree(count, ys);
}

// The five-link kind always passes. Without a matrix, the raw y coordinate is used and the origin
// is ignored.
bool ZR_EVTWIZ_option_y_signs_agree(int kind, const double origin[3], const double matrix[9]) {
  if (kind == 3) return true;
  // 18 is the largest slot count. Opposite points are skipped, so count never exceeds it.
  double ys[18];
  int count = 0;
  for (int n = 1; n <= ZR_EVTWIZ_template_slot_count(kind); ++n) {
    if (ZR_EVTWIZ_template_point_is_opposite(kind, n)) continue;
    const double* p = ZR_EVTWIZ_template_point(kind, n);
    ys[count++] = matrix ? (p[0] - origin[0]) * matrix[3] + (p[1] - origin[1]) * matrix[4] +
                               (p[2] - origin[2]) * matrix[5]
                         : p[1];
  }
  return ZR_EVTWIZ_y_signs_agree(count, ys);
}

void ZR_EVTWIZ_build_template_preview(int kind) {
  // The template layer comes from the default setting and falls back to 1.
  const int layer = ZR_EVTWIZ_default_integer("ZR_TE_TEMPLATE_GEOMETRY_LAYER", 1);
  TplApiBracket bracket;
  int workLayer = 1;
  // The current work layer is saved so it can be restored after the template layer has been made
  // work for the build.
  tplCheck(HK_LAYER_ask_work_layer(&workLayer));
  tplCheck(HK_LAYER_set_status(layer, 1));
  int built = 0;
  if (kind == 0) {
    built = HK_ZR_MAC_SUSP_build_structure(ZR_EVTWIZ_ask_macpherson());
  } else if (kind == 3) {
    built = HK_ZR_FLA_SUSP_build_structure(ZR_EVTWIZ_ask_fivelink());
  } else {
    // The shared arm record holds both arm kinds, so its without_steering flag is set before every
    // build: 1 for kind 2, 0 for kind 1.
    ZR_EVTWIZ_ask_sla()->without_steering = kind == 2 ? 1 : 0;
    built = HK_ZR_SLA_SUSP_build_structure(ZR_EVTWIZ_ask_sla());
  }
  // The work layer goes back also when the build failed.
  const int restored = HK_LAYER_set_status(workLayer, 1);
  // The build's code is raised first, so a restore failure is raised only when the build itself
  // succeeded.
  tplCheck(built);
  tplCheck(restored);
}

void ZR_EVTWIZ_mirror_through_template_plane(int kind, const double point[3], double mirrored[3]) {
  // The record is chosen by kind as elsewhere: 0 MacPherson, 3 five-link, any other kind the arm
  // record. A host failure of the mirror is raised.
  const double* origin = kind == 0   ? ZR_EVTWIZ_ask_macpherson()->origin_mplane
                         : kind == 3 ? ZR_EVTWIZ_ask_fivelink()->origin_mplane
                                     : ZR_EVTWIZ_ask_sla()->origin_mplane;
  const double* vector = kind == 0   ? ZR_EVTWIZ_ask_macpherson()->vector_mplane
                         : kind == 3 ? ZR_EVTWIZ_ask_fivelink()->vector_mplane
                                     : ZR_EVTWIZ_ask_sla()->vector_mplane;
  tplCheck(HK_ZR_mirror_point_through_plane(point, origin, vector, mirrored));
}

// ---- the step's dialog --------------------------------------------------------

namespace Corvane {

namespace {

constexpr const char* kTplSource = "zr_evtwiz_template_step_definitions";
// The point toolbar of the open page and the row the next picked point
// fills (1 to 7).
UI_POINT_frame_s tplPointFrame;
UI_POINT_options_s tplPointOptions;
// This is a row of the open page, not a template point number; tplPointOfRow turns it into one.
int tplCurrentPoint = 1;

// A fresh load: row 1 current, no point toolbar.
void tplResetLoadState() {
  tplPointFrame = UI_POINT_frame_s{};
  tplPointOptions = UI_POINT_options_s{};
  tplCurrentPoint = 1;
}
// tplResetLoadState is handed to the library's state reset, so the toolbar and the current row
// also start fresh then.
const tessun::LibraryStateReset kTplStateReset(tplResetLoadState);

// The item layout: 0 heading, 1 load button, 2 illustration button, 3 group begin, 4 to 31 seven
// rows of four items (label, x, y, z), 32 group end, 33 selection.
constexpr int kTplItemCount = 34;
constexpr int kTplLoadButton = 1;
constexpr int kTplIllustrationButton = 2;

// Row 1 starts at item 4 and row 7 at item 28, whose fields are 29 to 31.
int tplRowLabelItem(int row) { return 4 + 4 * (row - 1); }

ZR_EVTWIZ_motion_group* tplMotionGroup(ZR_EVTWIZ_template_step* step) {
  // This is null when the step's group is not a motion group, and every caller checks for that.
  return dynamic_cast<ZR_EVTWIZ_motion_group*>(step->askGroup());
}

int tplKind(ZR_EVTWIZ_template_step* step) {
  ZR_EVTWIZ_motion_group* group = tplMotionGroup(step);
  // Without a motion group the kind is 0.
  return group ? group->askTemplateType() : 0;
}

// Template point n of the page's row r.
int tplPointOfRow(int page, int row) { return page == 0 ? row : 6 + row; }

void tplShowError(const char* title, const char* line) {
  const char* lines[] = {line};
  mtErrorDialog(title, lines, 1);
}

constexpr const char* kTplYTitle = "Y Value Input Validation";
constexpr const char* kTplYText = "All Y values must be positive or all must be negative. ";

// The vehicle coordinate system of the running wizard (the part's own
// outside a run).
void tplVehicleCsys(double origin[3], double matrix[9]) {
  for (int k = 0; k < 3; ++k) origin[k] = 0.0;
  for (int k = 0; k < 9; ++k) matrix[k] = k % 4 == 0 ? 1.0 : 0.0;
  int type = 0;
  if (ZR_EVTWIZ_current_app) ZR_EVTWIZ_ask_vehicle_csys(&type, origin, matrix);
}

// Builds the preview and reports a host failure; the dialog goes on.
void tplPreview(int kind, int line) {
  // Only host exceptions are caught. They are reported under this file's name and the caller's
  // line, and the dialog stays open.
  try {
    ZR_EVTWIZ_build_template_preview(kind);
  } catch (const Corvane::Error::Exception& failure) {
    failure.report(kTplSource, line);
  }
}

void tplRebuild(ZR_EVTWIZ_template_step* step) {
  ZR_EVTWIZ_motion_group* group = tplMotionGroup(step);
  // The preview is drawn only once the group's template is marked done.
  if (group && group->askTemplateDone()) tplPreview(tplKind(step), __LINE__);
}

// Shows the page's rows from the kind's record, hides the rows the page
// does not have, and the load button on page 1.
void tplFillPage(MT_dialog_p dialog, int page, int kind) {
  const int count = ZR_EVTWIZ_template_page_point_count(kind, page);
  // All seven rows are visited so that rows past the page's count are hidden; MacPherson page 1,
  // for example, hides rows 5 to 7.
  for (int row = 1; row <= 7; ++row) {
    const int label = tplRowLabelItem(row);
    const bool shown = row <= count;
    if (shown) {
      mtChangeItemLabel(dialog, label, ZR_EVTWIZ_template_row_label(kind, page, row));
      const double* p = ZR_EVTWIZ_template_point(kind, tplPointOfRow(page, row));
      for (int k = 0; k < 3; ++k) mtAskItem(dialog, label + 1 + k)->dvalue = p[k];
    }
    for (int item = label; item < label + 4; ++item) mtChangeItemVisibility(dialog, item, shown);
  }
  // Page 0 leaves the load button's visibility as it is.
  if (page == 1) mtChangeItemVisibility(dialog, kTplLoadButton, false);
}

// Copies the page's fields into the record and checks the Y signs.
void tplReadPage(MT_dialog_p dialog, int page, int kind, bool rebuild) {
  double origin[3], matrix[9];
  tplVehicleCsys(origin, matrix);
  const int count = ZR_EVTWIZ_template_page_point_count(kind, page);
  // The fields are stored into the record before the check, and they stay stored when the Y-sign
  // dialog appears.
  for (int row = 1; row <= count; ++row) {
    double* p = ZR_EVTWIZ_template_point(kind, tplPointOfRow(page, row));
    for (int k = 0; k < 3; ++k) p[k] = mtAskItem(dialog, tplRowLabelItem(row) + 1 + k)->dvalue;
  }
  if (!ZR_EVTWIZ_template_y_signs_agree(kind, page, origin, matrix)) tplShowError(kTplYTitle, kTplYText);
  // The preview is redrawn whether or not the Y signs agreed.
  if (rebuild) tplPreview(kind, __LINE__);
}

void tplValuesChanged(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_template_step*>(client);
  ZR_EVTWIZ_motion_group* group = tplMotionGroup(step);
  // The preview is rebuilt only after the template is done.
  tplReadPage(dialog, step->askPageIndex(), tplKind(step), group && group->askTemplateDone());
}

void tplClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  // Point picking stops first, then the page's fields are taken into the record as on any value
  // change.
  UI_POINT_deactivate_selection(&tplPointFrame);
  tplValuesChanged(data->dialog, 0, client);
}

void tplLoadFile(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_template_step*>(client);
  const int kind = tplKind(step);
  static const char* const cues[] = {"MacPherson Template Points", "Short Long Arm Template Points",
                                     "Short Long Arm without Steering Template Points",
                                     "Five-Link Solid Axle without Steering Points"};
  char* file = nullptr;
  int response = UI_FILEBOX_CANCEL;
  // A kind outside 0 to 3 uses the MacPherson cue. A failure to create the file box is reported
  // and nothing is loaded.
  if (int rc = UI_create_filebox(cues[kind >= 0 && kind < 4 ? kind : 0], "Choose file with template points", "*.txt",
                                 "", &file, &response)) {
    Corvane::Error::Exception(rc).report(kTplSource, __LINE__);
    return;
  }
  // A cancel, or no chosen file, ends the load here.
  if (response != UI_FILEBOX_OK || !file) {
    SM_free(file);
    return;
  }
  char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
  const int result = ZR_EVTWIZ_load_template_points(file, kind, name);
  SM_free(file);
  // Unlike the other failures, -20 shows its own dialog and then falls through to the page refill
  // below.
  if (result == ZR_EVTWIZ_TEMPLATE_Y_SIGN) tplShowError(kTplYTitle, kTplYText);
  // Every other nonzero code shows its one-line message and leaves the page as it was.
  if (result != 0 && result != ZR_EVTWIZ_TEMPLATE_Y_SIGN) {
    char buffer[ZR_EVTWIZ_TEMPLATE_NAME_SIZE];
    tplShowError("Error", ZR_EVTWIZ_template_load_message(result, name, buffer));
    return;
  }
  tplFillPage(dialog, step->askPageIndex(), kind);
  // A true status makes tplOpened rebuild the preview on later visits instead of loading the
  // host's initial template.
  step->setStatus(true);
  // The loaded template is done whether or not its preview could be drawn
  // now: the next change of a point draws it again.
  tplPreview(kind, __LINE__);
  if (ZR_EVTWIZ_motion_group* group = tplMotionGroup(step)) group->setTemplateDone(true);
}

void ZR_EVTWIZ_template_point_picked_cb(UI_POINT_frame_s* frame, const double point[3], void* client);

// Clicking into a field of row Row makes the row current: the next picked
// point fills it.
template <int Row>
void ZR_EVTWIZ_template_point_focus_cb(MT_dialog_p, int, void* client) {
  tplCurrentPoint = Row;
  // The module's current row and the step's point index are set together.
  static_cast<ZR_EVTWIZ_template_step*>(client)->setPointIndex(Row);
}
// Each row has one instantiation, indexed by row - 1 in uiMain.
const MT_item_cb_f kTplRowFocus[7] = {ZR_EVTWIZ_template_point_focus_cb<1>, ZR_EVTWIZ_template_point_focus_cb<2>,
                                      ZR_EVTWIZ_template_point_focus_cb<3>, ZR_EVTWIZ_template_point_focus_cb<4>,
                                      ZR_EVTWIZ_template_point_focus_cb<5>, ZR_EVTWIZ_template_point_focus_cb<6>,
                                      ZR_EVTWIZ_template_point_focus_cb<7>};

// Stores a position at the current row's point of the kind's record,
// rebuilds the preview and moves the current row on (it stays on the last
// row of the page).
void tplTakePoint(ZR_EVTWIZ_template_step* step, const double position[3]) {
  const int kind = tplKind(step), page = step->askPageIndex();
  const int count = ZR_EVTWIZ_template_page_point_count(kind, page);
  // When the current row is outside the page (count 0 for an unknown kind), nothing is stored, but
  // the preview is still rebuilt.
  if (tplCurrentPoint >= 1 && tplCurrentPoint <= count) {
    double* p = ZR_EVTWIZ_template_point(kind, tplPointOfRow(page, tplCurrentPoint));
    for (int k = 0; k < 3; ++k) p[k] = position[k];
  }
  tplRebuild(step);
  // The current row stops at the page's last row: MacPherson page 1 has 4 rows, so from row 4,
  // min(5, 4) keeps it at 4. With count 0 it becomes 0.
  tplCurrentPoint = std::min(tplCurrentPoint + 1, count);
  step->setPointIndex(tplCurrentPoint);
}

void ZR_EVTWIZ_template_point_picked_cb(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* step = static_cast<ZR_EVTWIZ_template_step*>(client);
  MT_dialog_p dialog = frame->dialog;
  const int count = ZR_EVTWIZ_template_page_point_count(tplKind(step), step->askPageIndex());
  // The fields are written before tplTakePoint advances tplCurrentPoint, so the picked point lands
  // in the row that was current.
  if (tplCurrentPoint >= 1 && tplCurrentPoint <= count)
    for (int k = 0; k < 3; ++k) mtAskItem(dialog, tplRowLabelItem(tplCurrentPoint) + 1 + k)->dvalue = point[k];
  tplTakePoint(step, point);
  UI_POINT_deactivate_selection(frame);
  // Selection is armed again after deactivation, so the next pick fills the following row.
  ZR_UTIL_arm_point_selection(dialog, frame, "Define point", ZR_EVTWIZ_template_point_picked_cb, step);
}

// The modal point dialog for the current row, when the page could not pick.
void ZR_EVTWIZ_template_step_define_point(ZR_EVTWIZ_template_step* step) {
  const int kind = tplKind(step), page = step->askPageIndex();
  // The modal dialog starts from the stored point of the current row, or from the origin when that
  // row is not on the page.
  double position[3] = {0, 0, 0};
  if (tplCurrentPoint >= 1 && tplCurrentPoint <= ZR_EVTWIZ_template_page_point_count(kind, page)) {
    const double* p = ZR_EVTWIZ_template_point(kind, tplPointOfRow(page, tplCurrentPoint));
    for (int k = 0; k < 3; ++k) position[k] = p[k];
  }
  int response = MT_CANCEL;
  ZR_UTIL_pick_point_location("Define point", position, &response);
  // A cancel leaves both the record and the current row unchanged.
  if (response == MT_CANCEL) return;
  tplTakePoint(step, position);
}

// The kind's default template from the host, for a first visit.
void tplInitial(int kind) {
  ZR_UTIL_begin_api();
  const int rc = kind == 0   ? HK_ZR_MAC_SUSP_initial(ZR_EVTWIZ_ask_macpherson())
                 : kind == 3 ? HK_ZR_FLA_SUSP_initial(ZR_EVTWIZ_ask_fivelink())
                             : HK_ZR_SLA_SUSP_initial(ZR_EVTWIZ_ask_sla());
  // The interface bracket is closed before the host code is raised.
  ZR_UTIL_end_api();
  if (rc != 0) ERROR_raise(rc);
}

void tplOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_template_step*>(client);
  ZR_UTIL_init_point_frame(&tplPointFrame, dialog, &tplPointOptions);
  UI_POINT_set_point_type(&tplPointFrame, 0);
  ZR_UTIL_arm_point_selection(dialog, &tplPointFrame, "Define point", ZR_EVTWIZ_template_point_picked_cb, step);
  ZR_EVTWIZ_motion_group* group = tplMotionGroup(step);
  // The kind comes from the selection index of the group's step 1, which is 0 when there is no
  // group or no selection step.
  auto* selection = group ? dynamic_cast<ZR_EVTWIZ_selection_step*>(group->getStepAtIndex(1)) : nullptr;
  int kind = selection ? selection->askSelIndex() : 0;
  // For example, template set 2 with selection 2 gives kind 3, the five-link axle; any result
  // outside 0 to 3 becomes 0.
  if (ZR_EVTWIZ_ask_template_set() == 2 && kind == 2) kind = 3;
  if (kind < 0 || kind > 3) kind = 0;
  if (group) group->setTemplateType(kind);
  tplCurrentPoint = 1;
  step->setPointIndex(1);
  const int page = step->askPageIndex();
  // Only page 0 touches the template: a first visit (status false) loads the host's initial
  // template, and later visits redraw the preview. A host failure is reported and the page still
  // fills.
  if (page == 0) {
    try {
      if (!step->askStatus())
        tplInitial(kind);
      else
        tplRebuild(step);
    } catch (const Corvane::Error::Exception& failure) {
      failure.report(kTplSource, __LINE__);
    }
  }
  tplFillPage(dialog, page, kind);
  // A failure to fit the view is only reported.
  if (int rc = ZR_UTIL_fit_view(NULL_TAG, 1.0)) Corvane::Error::Exception(rc).report(kTplSource, __LINE__);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea(" Specify coordinates associated with either vehicle side");
}

}  // namespace

int ZR_EVTWIZ_template_step::uiMain() {
  MT_item_s items[kTplItemCount];
  tessun::setLabel(items[0], "Enter the required coordinates (X,Y,Z) associated with either vehicle side.");
  tessun::setButton(items[kTplLoadButton], "Load points from file", tplLoadFile, this);
  items[kTplLoadButton].bitmap = "textfile";
  tessun::setButton(items[kTplIllustrationButton], "Illustration >>");
  tessun::setBeginGroup(items[3], 4);
  for (int row = 1; row <= 7; ++row) {
    const int label = tplRowLabelItem(row);
    // Placeholders such as "(1) PT1 Label" are replaced with real labels by tplFillPage when the
    // dialog opens.
    const std::string text = "(" + std::to_string(row) + ") PT" + std::to_string(row) + " Label";
    tessun::setLabel(items[label], text.c_str());
    for (int k = 1; k <= 3; ++k) {
      tessun::setRealField(items[label + k], "", 0.0);
      // The three fields of a row share one value callback and that row's focus callback.
      items[label + k].valueChanged = tplValuesChanged;
      items[label + k].valueClient = this;
      items[label + k].focus = kTplRowFocus[row - 1];
      items[label + k].focusClient = this;
    }
  }
  tessun::setEndGroup(items[32]);
  tessun::setSelection(items[33]);
  // The point options are filled in before the dialog runs, since tplOpened initialises the frame
  // with them.
  ZR_UTIL_init_point_options(&tplPointOptions);
  std::snprintf(tplPointOptions.prompt, sizeof tplPointOptions.prompt, "%s", "Define Point");
  UI_POINT_show_toolbar(&tplPointFrame);
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kTplItemCount, tplOpened, tplClosed, this);
  const int kind = tplKind(this);
  // The point-dialog result runs the modal point dialog for the current row and is returned as it
  // is.
  if (result == ZR_UTIL_POINT_DIALOG_RESULT) {
    ZR_EVTWIZ_template_step_define_point(this);
    return result;
  }
  if (result == kTplIllustrationButton) {
    ZR_EVTWIZ_show_template_illustration(kind);
    return result;
  }
  // Any result other than Next, the illustration button and the point-dialog result is returned
  // unchanged.
  if (result != MT_NEXT) return result;
  // The status is set before the checks, so the step counts as visited even when Next is refused
  // below.
  setStatus(true);
  const int page = askPageIndex();
  // A zero point on the page returns 0 instead of MT_NEXT, as does the Y-sign check below.
  if (!ZR_EVTWIZ_template_page_points_set(kind, page)) {
    tplShowError("Point Value Input Validation", "All points should be input without zero points. ");
    return 0;
  }
  double origin[3], matrix[9];
  tplVehicleCsys(origin, matrix);
  if (!ZR_EVTWIZ_template_y_signs_agree(kind, page, origin, matrix)) {
    tplShowError(kTplYTitle, kTplYText);
    return 0;
  }
  return MT_NEXT;
}

}  // namespace Corvane

void ZR_EVTWIZ_show_template_illustration(int kind) {
  char bitmap[32];
  // Each bitmap name is shorter than the 32-byte buffer. Kinds 1 and 2, and any other kind, use
  // the arm illustration.
  std::snprintf(bitmap, sizeof bitmap, "%s",
                kind == 0 ? "illu_macpherson.bmp" : kind == 3 ? "illu_fla_suspension.bmp" : "illu_arm_suspension.bmp");
  ZR_UTIL_show_illustration(bitmap);
}
