// The mirror parameter steps that take one point: the pivot point the
// mirror rotates about and the prime point, the highest inboard point of
// the mirror, which is judged against the mirror sheet when its page is
// left. Both pick in the graphics window or, when the dialog cannot pick,
// with the host's point dialog, and keep the point in the mirror group.
#include <cstdio>
#include <string>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/mirror.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

// The tolerance of the lateral comparison that chooses the illustration.
constexpr double kLateralTolerance = 1e-10;

// What tells the two point pages apart.
struct MirrorPointPage {
  const char* label;        // the marker's text at the point
  const char* firstPrompt;  // the first activation's prompt
  const char* prompt;       // after a pick, and the point dialog's
  const char* pagePrompt;   // the page's prompt
  void (ZR_MCWIZ_mpd_group::*askPoint)(double point[3]);
  void (ZR_MCWIZ_mpd_group::*setPoint)(const double point[3]);
  void (ZR_MCWIZ_mpd_group::*setPointID)(tag_t point);
  void (ZR_MCWIZ_mpd_group::*askPointID)(tag_t* point);
};

const MirrorPointPage kPivotPage = {"Pivot Point",
                              "Select a pivot point.",
                              "Select a pivot point",
                              "Define a pivot point",
                              &ZR_MCWIZ_mpd_group::askPivotPoint,
                              &ZR_MCWIZ_mpd_group::setPivotPoint,
                              &ZR_MCWIZ_mpd_group::setPivotPointID,
                              &ZR_MCWIZ_mpd_group::askPivotPointID};
const MirrorPointPage kPrimePage = {"Prime Point",
                              "Select Prime Point",
                              "Select Prime Point",
                              "Define a prime point",
                              &ZR_MCWIZ_mpd_group::askPrimePoint,
                              &ZR_MCWIZ_mpd_group::setPrimePoint,
                              &ZR_MCWIZ_mpd_group::setPrimePointID,
                              &ZR_MCWIZ_mpd_group::askPrimePointID};

// What a page's callbacks share while its dialog is shown.
struct MirrorPointRecord {
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_WIZ_design_step* step = nullptr;
  const MirrorPointPage* page = nullptr;
  UI_POINT_options_s* options = nullptr;  // the page's own point options
  // The point and object the page opened with: what a refused pick gives
  // back to the group.
  double opened[3] = {0.0, 0.0, 0.0};
  tag_t openedID = NULL_TAG;
};

MirrorPointRecord pivotRecord;
MirrorPointRecord primeRecord;
UI_POINT_options_s pivotOptions;
UI_POINT_options_s primeOptions;

ZR_MCWIZ_mpd_group* mirrorGroupOf(WIZARD_step* step) { return static_cast<ZR_MCWIZ_mpd_group*>(step->askGroup()); }
ZR_MCWIZ_app* mirrorAppOf(WIZARD_step* step) { return static_cast<ZR_MCWIZ_app*>(step->askApp()); }

void mirrorShowLabel(const double point[3], const char* text) {
  double at[3] = {point[0], point[1], point[2]};
  char label[32];
  std::snprintf(label, sizeof label, "%s", text);
  ZR_UTIL_display_point_label(at, label);
}

void storePoint(const MirrorPointRecord& r, const double point[3], tag_t object) {
  ZR_MCWIZ_mpd_group* group = mirrorGroupOf(r.step);
  (group->*r.page->setPoint)(point);
  (group->*r.page->setPointID)(object);
}

void mirrorPointPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Selection in the dialog; when the host cannot give it, the dialog ends so
// that the point dialog takes the point.
void mirrorActivateSelection(MirrorPointRecord* r, const char* prompt) {
  ZR_UTIL_arm_point_selection(r->dialog, &r->frame, prompt, mirrorPointPicked, r);
}

void mirrorPointPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* r = static_cast<MirrorPointRecord*>(client);
  const tag_t object = UI_POINT_ask_picked_point(frame);
  WIZ_change_next_sensitivity(r->dialog, true);
  r->step->setResult(true);
  r->step->setStatus(true);
  DISP_refresh();
  mirrorShowLabel(point, r->page->label);
  storePoint(*r, point, object);
  UI_POINT_deactivate_selection(frame);
  // The user may pick again; the pick just taken stays stored either way.
  mirrorActivateSelection(r, r->page->prompt);
}

void ZR_MCWIZ_mpd_point_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* r = static_cast<MirrorPointRecord*>(client);
  r->dialog = dialog;
  (mirrorGroupOf(r->step)->*r->page->askPoint)(r->opened);
  (mirrorGroupOf(r->step)->*r->page->askPointID)(&r->openedID);
  DISP_refresh();
  ZR_UTIL_init_point_frame(&r->frame, dialog, r->options);
  mirrorActivateSelection(r, r->page->firstPrompt);
  if (r->step->askResult()) {
    double point[3];
    (mirrorGroupOf(r->step)->*r->page->askPoint)(point);
    mirrorShowLabel(point, r->page->label);
  } else {
    r->step->setStatus(false);
    WIZ_change_next_sensitivity(dialog, false);
  }
  mirrorAppOf(r->step)->setCurrentDialogData(dialog);
  mtPromptArea(r->page->pagePrompt);
}

void ZR_MCWIZ_pivot_step_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* r = static_cast<MirrorPointRecord*>(client);
  UI_POINT_deactivate_selection(&r->frame);
  DISP_refresh();
  r->step->askGroup()->setReadyForApply(true);
}

// ---- the prime location check ------------------------------------------------

constexpr const char* kCheckMark = "check prime location";

// Where the prime point lies on the mirror sheet (the host check's answer).
// The check may extract the sheet into the work part; it runs inside a mark
// of its own, always undone and deleted, so that it leaves the part as it
// was. A failed host call is raised once the mark is gone; a call that
// throws leaves the same way, the table freed and the mark undone first.
int primeLocation(ZR_MCWIZ_app* app, ZR_MCWIZ_mpd_group* group) {
  tessun::InnerMark mark(kCheckMark, false);
  mark.scratch();
  tag_t sheet = NULL_TAG;
  double prime[3];
  group->askMirrorSheet(&sheet);
  group->askPrimePoint(prime);
  DIEDES_extraction_table_p table = nullptr;
  int failure = 0;
  int place = 0;
  try {
    failure = DIEDES_UTILS_create_extraction_table(app->askFrec(), 1, &sheet, &table);
    tag_t mapped = NULL_TAG;
    if (failure == 0) failure = ZR_map_from_extraction_table(table, 1, &sheet, &mapped);
    if (failure == 0) place = HK_ZR_MC_check_prime_location(prime, mapped);
  } catch (...) {
    // The throw is the failure to report; the mark, undone and deleted as
    // it goes, adds nothing to it.
    DIEDES_UTILS_free_extraction_table(table);
    throw;
  }
  DIEDES_UTILS_free_extraction_table(table);
  const int undoAndRemove = mark.end();
  for (int rc : {failure, undoAndRemove})
    if (rc != 0) ERROR_raise(rc);
  return place;
}

// A refused pick never stands in the group: the point the page opened
// with is given back, so that a Finish on a road that no longer shows the
// page writes the point the user had, not the one refused.
void refusePrime(MirrorPointRecord* r) {
  storePoint(*r, r->opened, r->openedID);
  r->step->setStatus(false);
  WIZ_change_next_sensitivity(r->dialog, false);
}

void showOffSheet() {
  static const char kModify[] =
      "Please modify your definition so that the point is located somewhere on the perimeter of\nthe mirror sheet "
      "selected previously.";
  const char* lines[] = {
      "The definitions of the prime point are required to be on the perimeter of the mirror sheet.",
      "The defined point does not meet this requirement.", kModify};
  mtErrorDialog("Point Not On Mirror Sheet's Periphery", lines, 3);
}

// A point on the sheet's surface serves a study only: the user may go on
// with it ("&Yes") or refuse it ("&No"). Returns whether the user goes on.
bool acceptOnSurface() {
  const char* buttons[] = {"&Yes", "&No"};
  enum { kYes = 0, kNo = 1 };
  return mtUserControlledQuestion(
             "Automotive_MirrorAllowPrimePointOnSurface", "Point on Mirror Sheet's Surface",
             "The prime point you selected is not on the perimeter of the mirror sheet, \nbut it is on the surface of "
             "the mirror sheet. This prime point will be used \nfor study purpose only. Do you want to continue?",
             buttons, 2, kYes) != kNo;
}

void ZR_MCWIZ_prime_step_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* r = static_cast<MirrorPointRecord*>(client);
  UI_POINT_deactivate_selection(&r->frame);
  if (r->step->askStatus()) {
    const int place = primeLocation(mirrorAppOf(r->step), mirrorGroupOf(r->step));
    if (place == -1) {
      refusePrime(r);
      showOffSheet();
    } else if (place == 2 && !acceptOnSurface()) {
      refusePrime(r);
    }
  }
  DISP_refresh();
  r->step->askGroup()->setReadyForApply(true);
}

// ---- the page ---------------------------------------------------------------------

// The host's point dialog in place of the in-dialog pick, starting at the
// stored point; a cancel keeps what the step held.
void mirrorPointDialog(MirrorPointRecord* r) {
  double point[3];
  (mirrorGroupOf(r->step)->*r->page->askPoint)(point);
  int response = 0;
  const tag_t object = ZR_UTIL_pick_associative_point(r->page->prompt, point, &response);
  if (response == MT_CANCEL) return;
  storePoint(*r, point, object);
  r->step->setStatus(true);
  r->step->setResult(true);
}

// Runs a point page over its items; after the point dialog the wizard
// shows the page again.
int runMirrorPointPage(MirrorPointRecord* r, MT_item_s* items, int count, MT_destructor_f close) {
  ZR_UTIL_init_point_options(r->options);
  UI_POINT_show_toolbar(&r->frame);
  const int result = tessun::runStepDialog(r->step, items, count, ZR_MCWIZ_mpd_point_step_construct_cb, close, r);
  r->dialog = nullptr;
  if (result == ZR_UTIL_POINT_DIALOG_RESULT) mirrorPointDialog(r);
  *r = MirrorPointRecord();
  return result;
}

void startRecord(MirrorPointRecord* r, ZR_WIZ_design_step* step, const MirrorPointPage* page,
                 UI_POINT_options_s* options) {
  *r = MirrorPointRecord();
  r->step = step;
  r->page = page;
  r->options = options;
}

enum { kPvIntro = 0, kPvSeparator, kPvLabel, kPvBitmap, kPvSelection, kPvHint, kPvItemCount };
enum { kPrIntro = 0, kPrIntroSecond, kPrSeparator, kPrLabel, kPrBitmap, kPrSelection, kPrItemCount };

}  // namespace

namespace Corvane {

int ZR_MCWIZ_pivot_step::uiMain() {
  startRecord(&pivotRecord, this, &kPivotPage, &pivotOptions);
  MT_item_s items[kPvItemCount];
  drawIntroArea(items, kPvIntro);
  tessun::setSeparator(items[kPvSeparator]);
  tessun::setLabel(items[kPvLabel], "The pivot point is a point about which the mirror rotates.");
  tessun::setBitmap(items[kPvBitmap], "illu_mirror_pivot.bmp");
  tessun::setSelection(items[kPvSelection]);
  tessun::setLabel(items[kPvHint], "Hint: F3 hides the wizard dialog.");
  return runMirrorPointPage(&pivotRecord, items, kPvItemCount, ZR_MCWIZ_pivot_step_destroy_cb);
}

int ZR_MCWIZ_prime_step::uiMain() {
  startRecord(&primeRecord, this, &kPrimePage, &primeOptions);
  MT_item_s items[kPrItemCount];
  drawIntroArea(items, kPrIntro);
  tessun::setSeparator(items[kPrSeparator]);
  tessun::setLabel(items[kPrLabel],
                   "The prime point is the highest inboard point on the mirror, which defines the horizontal ray (in "
                   "side view) parallel to vehicle centerline (in top view). Normally it is located some where on the "
                   "perimeter of the mirror sheet selected previously. However it may be located on the surface of "
                   "the mirror sheet for the study purpose.");
  tessun::setBitmap(items[kPrBitmap], isDriverSide() ? "illu_mirror_prime.bmp" : "illu_mirror_prime_passenger.bmp");
  tessun::setSelection(items[kPrSelection]);
  return runMirrorPointPage(&primeRecord, items, kPrItemCount, ZR_MCWIZ_prime_step_destroy_cb);
}

bool ZR_MCWIZ_prime_step::isDriverSide() {
  ZR_MCWIZ_app* app = mirrorAppOf(this);
  const int location = app->askLocation();
  if (location == ZR_MCWIZ_INSIDE) return true;
  double lateral = 0.0;
  if (ZR_MCWIZ_is_eye_based(location, app->askStandard())) {
    auto* eye = static_cast<ZR_MCWIZ_eyellipse_step*>(app->askStep(ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP));
    char* instance = nullptr;
    eye->askEyellipse(nullptr, &instance);
    const std::string path = std::string(instance ? instance : "") + ":W20:";
    SM_free(instance);
    if (int rc = ZR_RL_ask_number(path.c_str(), &lateral)) ERROR_raise(rc);
  } else {
    double hip[3];
    static_cast<ZR_MCWIZ_sgrp_group*>(app->getGroupAtIndex(ZR_MCWIZ_SGRP_GROUP))->askHipPoint(hip);
    lateral = hip[1];
  }
  double pivot[3];
  app->askMirrorGroup()->askPivotPoint(pivot);
  return pivot[1] < lateral + kLateralTolerance;
}

}  // namespace Corvane

int ZR_MCWIZ_prime_location(Corvane::ZR_MCWIZ_app* app) { return primeLocation(app, app->askMirrorGroup()); }
