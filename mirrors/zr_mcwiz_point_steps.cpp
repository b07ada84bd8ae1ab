// The mirror certification wizard's point steps: the ground wide, wheel
// protrusion and ground points of the vehicle, and the design reference,
// front load and rear load points of the vehicle loading. One page serves
// all six: the user picks a point in the graphics window (or, where the
// point toolbar cannot take a selection, in the host's point dialog); the
// step keeps its coordinates and the point object in its group and counts
// as done; a marker with a label shows the stored point whenever the page
// opens again. The loading points also offer an illustration of the
// loading geometry.
#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

// Where a step keeps its point: the point and the point object it came from.
using AskPoint = void (*)(WIZARD_step_group* group, double point[3]);
using StorePoint = void (*)(WIZARD_step_group* group, const double point[3], tag_t object);

template <typename Group, void (Group::*Ask)(double*), void (Group::*Set)(const double*), void (Group::*SetId)(tag_t)>
struct PointAccess {
  static void ask(WIZARD_step_group* group, double point[3]) { (static_cast<Group*>(group)->*Ask)(point); }
  static void store(WIZARD_step_group* group, const double point[3], tag_t object) {
    (static_cast<Group*>(group)->*Set)(point);
    (static_cast<Group*>(group)->*SetId)(object);
  }
};

// What one point step shows and where it keeps its point.
struct PointPage {
  const char* name;         // the marker's label and the point dialog's title
  const char* firstCue;     // the selection cue when the page opens
  const char* pickCue;      // the selection cue after a pick
  const char* prompt;       // the prompt area's text
  const char* description;  // the label under the introduction
  const char* bitmaps[2];   // one or two pictures (null when one)
  bool illustration;        // an "Illustration >>" button for the loading geometry
  AskPoint ask;
  StorePoint store;
};

using Vehicle = ZR_MCWIZ_vpd_group;
using Options = ZR_MCWIZ_aod_group;

const PointPage kGroundWide = {
    "Ground Wide Point",
    "Select Ground Wide Point.",
    "Select Ground Wide Point.",
    "Define a ground wide point",
    "The ground wide point represents the widest (farthest left or right) position of the vehicle body at the "
    "ground level.",
    {"illu_mirror_planview.bmp", "illu_mirror_rearview.bmp"},
    false,
    PointAccess<Vehicle, &Vehicle::askGroundWideP, &Vehicle::setGroundWideP, &Vehicle::setGroundWidePID>::ask,
    PointAccess<Vehicle, &Vehicle::askGroundWideP, &Vehicle::setGroundWideP, &Vehicle::setGroundWidePID>::store};

const PointPage kWheelProtrusion = {
    "Wheel Protrusion Point",
    "Select a wheel protrusion point.",
    "Select Wheel Protrusion Point",
    "Define a wheel protrusion point",
    "The wheel protrusion point is used to calculate close targets near the rear axle centerline. This only "
    "pertains to standards that require dual targets (currently Japan standard on the passenger side).",
    {"illu_mirror_planviewwh.bmp", nullptr},
    false,
    PointAccess<Vehicle, &Vehicle::askWheelProtrusionP, &Vehicle::setWheelProtrusionP,
                &Vehicle::setWheelProtrusionPID>::ask,
    PointAccess<Vehicle, &Vehicle::askWheelProtrusionP, &Vehicle::setWheelProtrusionP,
                &Vehicle::setWheelProtrusionPID>::store};

const PointPage kGround = {
    "Ground Point",
    "Select a ground point.",
    "Select Ground Point",
    "Define a ground point",
    "The ground point defines the 'Z' value of the horizontal ground plane.",
    {"illu_mirror_sideview.bmp", nullptr},
    false,
    PointAccess<Vehicle, &Vehicle::askGroundPoint, &Vehicle::setGroundPoint, &Vehicle::setGroundPointID>::ask,
    PointAccess<Vehicle, &Vehicle::askGroundPoint, &Vehicle::setGroundPoint, &Vehicle::setGroundPointID>::store};

const PointPage kDesignRef = {
    "Design Reference Point",
    "Select a designref reference point.",
    "Design Reference Point",
    "Define a design reference point",
    "Design reference point is a point that marks the common height (Z) of the unloaded position of the front and "
    "rear load points.",
    {"illu_mirror_loading_p1.bmp", nullptr},
    true,
    PointAccess<Options, &Options::askDesignRefPoint, &Options::setDesignRefPoint, &Options::setDesignRefPointID>::ask,
    PointAccess<Options, &Options::askDesignRefPoint, &Options::setDesignRefPoint,
                &Options::setDesignRefPointID>::store};

const PointPage kFrontLoad = {
    "Front Load Point",
    "Front Load Point",
    "Front Load Point",
    "Define a front load point",
    "Front load point is a point that marks a point on the forward part of loaded vehicle body. This point is "
    "usually defined at the X value of the front axle.",
    {"illu_mirror_loading_p2.bmp", nullptr},
    true,
    PointAccess<Options, &Options::askFrontLoadPoint, &Options::setFrontLoadPoint, &Options::setFrontLoadPointID>::ask,
    PointAccess<Options, &Options::askFrontLoadPoint, &Options::setFrontLoadPoint,
                &Options::setFrontLoadPointID>::store};

// The rear load point has no prompt of its own in the loading pages; it
// says what it asks for like the others.
const PointPage kRearLoad = {
    "Rear Load Point",
    "Select Rear Load Point",
    "Select Rear Load Point",
    "Define a rear load point",
    "Rear Load Point is a point that marks a point on the rear part of the loaded vehicle body. This point is "
    "usually defined at the X value of the rear axle.",
    {"illu_mirror_loading_p3.bmp", nullptr},
    true,
    PointAccess<Options, &Options::askRearLoadPoint, &Options::setRearLoadPoint, &Options::setRearLoadPointID>::ask,
    PointAccess<Options, &Options::askRearLoadPoint, &Options::setRearLoadPoint, &Options::setRearLoadPointID>::store};

// What the dialog's callbacks share while the page is up.
struct PointRecord {
  UI_POINT_frame_s frame;
  UI_POINT_options_s options;
  MT_dialog_p dialog = nullptr;
  ZR_WIZ_design_step* step = nullptr;
  const PointPage* page = nullptr;
};

void showMarker(const double point[3], const char* text) {
  double at[3] = {point[0], point[1], point[2]};
  char label[ZR_MCWIZ_TEXT_SIZE];
  std::snprintf(label, sizeof label, "%s", text);
  ZR_UTIL_display_point_label(at, label);
}

// The coordinates of a picked point object; a bare position stays as
// given. A failed query is raised: a point the host could not read is
// never stored.
void readCoordinates(tag_t object, double point[3]) {
  if (object == NULL_TAG) return;
  if (int rc = ES_ask_coordinates_of_point(object, point)) ERROR_raise(rc);
}

void pointPicked(UI_POINT_frame_s* frame, const double position[3], void* client);

// Point selection in the page; when the host cannot start it, the page
// ends so that the point dialog asks instead.
void activateSelection(PointRecord* r, const char* cue) {
  ZR_UTIL_arm_point_selection(r->dialog, &r->frame, cue, pointPicked, r);
}

void pointPicked(UI_POINT_frame_s* frame, const double position[3], void* client) {
  auto* r = static_cast<PointRecord*>(client);
  const tag_t object = UI_POINT_ask_picked_point(frame);
  double point[3] = {position[0], position[1], position[2]};
  readCoordinates(object, point);
  WIZ_change_next_sensitivity(r->dialog, true);
  r->step->setStatus(true);
  r->step->setResult(true);
  DISP_refresh();
  showMarker(point, r->page->name);
  r->page->store(r->step->askGroup(), point, object);
  UI_POINT_deactivate_selection(frame);
  // The user may pick again; the pick just taken stays stored either way.
  activateSelection(r, r->page->pickCue);
}

void ZR_MCWIZ_point_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* r = static_cast<PointRecord*>(client);
  ZR_WIZ_design_step* step = r->step;
  r->dialog = dialog;
  DISP_refresh();
  ZR_UTIL_init_point_frame(&r->frame, dialog, &r->options);
  activateSelection(r, r->page->firstCue);
  if (step->askResult()) {
    double point[3];
    r->page->ask(step->askGroup(), point);
    showMarker(point, r->page->name);
  } else {
    step->setStatus(false);
    WIZ_change_next_sensitivity(dialog, false);
  }
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea(r->page->prompt);
}

void ZR_MCWIZ_point_step_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* r = static_cast<PointRecord*>(client);
  UI_POINT_deactivate_selection(&r->frame);
  DISP_refresh();
  r->step->askGroup()->setReadyForApply(true);
}

// The host's point dialog in place of the in-dialog pick, starting from
// the stored point; a cancel keeps what the step held.
void pointDialog(ZR_WIZ_design_step* step, const PointPage& page) {
  double point[3];
  page.ask(step->askGroup(), point);
  int response = 0;
  const tag_t object = ZR_UTIL_pick_associative_point(page.name, point, &response);
  if (response == MT_CANCEL || object == NULL_TAG) return;
  readCoordinates(object, point);
  page.store(step->askGroup(), point, object);
  step->setStatus(true);
  step->setResult(true);
}

// The loading geometry: the step's own picture over a legend of the three
// loading points. Its answer is not used.
void showLoadingIllustration(const PointPage& page) {
  // The legend: three columns, each a picture over its name.
  enum { kPicture = 0, kLegend, kLegendPictures, kLegendNames = kLegendPictures + 3, kLegendEnd = kLegendNames + 3,
         kClose, kCount };
  static const char* const kLegendBitmaps[] = {"dim_p1.bmp", "dim_p2.bmp", "dim_p3.bmp"};
  static const char* const kLegendLabels[] = {"- Design Reference Point", "- Front Load Point", "- Rear Load Point"};
  MT_item_s items[kCount];
  tessun::setBitmap(items[kPicture], page.bitmaps[0]);
  tessun::setBeginGroup(items[kLegend], 3);
  for (int i = 0; i < 3; ++i) {
    tessun::setBitmap(items[kLegendPictures + i], kLegendBitmaps[i]);
    tessun::setLabel(items[kLegendNames + i], kLegendLabels[i]);
  }
  tessun::setEndGroup(items[kLegendEnd]);
  int result = 0;
  items[kClose].kind = MT_CLOSE;
  items[kClose].bound = &result;
  mtExtendedDialog("Display illustration for design referance point", "Illustration", items, kCount);
}

int runPointPage(ZR_WIZ_design_step* step, const PointPage& page) {
  PointRecord record;
  record.step = step;
  record.page = &page;
  ZR_UTIL_init_point_options(&record.options);
  UI_POINT_show_toolbar(&record.frame);

  enum { kMaxItems = 8 };
  MT_item_s items[kMaxItems];
  step->drawIntroArea(items, 0);
  int n = 1;
  tessun::setSeparator(items[n++]);
  tessun::setLabel(items[n++], page.description);
  for (const char* bitmap : page.bitmaps)
    if (bitmap) tessun::setBitmap(items[n++], bitmap);
  int illustration = -1;
  if (page.illustration) {
    illustration = n;
    tessun::setButton(items[n++], "Illustration >>");
  }
  tessun::setSelection(items[n++]);
  const int result = tessun::runStepDialog(step, items, n, ZR_MCWIZ_point_step_construct_cb,
                                           ZR_MCWIZ_point_step_destroy_cb, &record);
  if (result == ZR_UTIL_POINT_DIALOG_RESULT) pointDialog(step, page);
  else if (illustration >= 0 && result == illustration) showLoadingIllustration(page);
  return result;
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_groundwide_step::uiMain() { return runPointPage(this, kGroundWide); }
int ZR_MCWIZ_wheelp_step::uiMain() { return runPointPage(this, kWheelProtrusion); }
int ZR_MCWIZ_groundp_step::uiMain() { return runPointPage(this, kGround); }
int ZR_MCWIZ_designref_step::uiMain() { return runPointPage(this, kDesignRef); }
int ZR_MCWIZ_frontload_step::uiMain() { return runPointPage(this, kFrontLoad); }
int ZR_MCWIZ_rearload_step::uiMain() { return runPointPage(this, kRearLoad); }

}  // namespace Corvane
