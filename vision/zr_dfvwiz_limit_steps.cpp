// The view limitation steps of the direct field of view wizard: the
// limitation type, the aperture (a closed loop of curves, edges or faces,
// kept as a list and, after a change in the work part, a smart collector)
// and the eye rotation and head turn angles with their tables and range
// checks.
#include <algorithm>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/curvecheck.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/select.h"
#include "vision/zr_dfvwiz_app.h"

namespace {

using Corvane::ZR_DFVWIZ_app;
using Corvane::ZR_WIZ_design_step;

// The same cast as in the eye steps: the step's app is taken to be the field of view application.
ZR_DFVWIZ_app* appOf(Corvane::WIZARD_step* step) { return static_cast<ZR_DFVWIZ_app*>(step->askApp()); }

// ---- limitation type --------------------------------------------------------

enum { kTypeIntro = 0, kTypeSeparator, kTypeQuestion, kTypeMenu, kTypeCount };

// Stores the limitation menu's index, only for 0 (aperture) or 1 (head turn and eye rotation);
// other values leave the stored option, which stepAfter and the rule writer read.
void storeLimitType(MT_dialog_p dialog, ZR_DFVWIZ_app* app) {
  const int value = tessun::dialogItem(dialog, kTypeMenu).ivalue;
  if (value == 0 || value == 1) app->setLimitTypeOption(value);
}

void limitTypeChanged(MT_dialog_p dialog, int, void* client) {
  storeLimitType(dialog, appOf(static_cast<ZR_WIZ_design_step*>(client)));
}

// The menu's starting entry is set in uiMain from the stored option, so opening only stores it
// back and marks the group ready.
void openLimitType(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  appOf(step)->setCurrentDialogData(dialog);
  storeLimitType(dialog, appOf(step));
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Choose limitation type for view");
}

// ---- aperture ---------------------------------------------------------------

enum { kGeoIntro = 0, kGeoSeparator, kGeoQuestion, kGeoFilter, kGeoPicture, kGeoHint, kGeoSelection, kGeoCount };

// The aperture step's selection: the record, its collectors and whether the
// user changed the selection since it was loaded.
SEL_selection_s apertureSelection;
// Reset for faces or curves on each reload; its kind is copied from toolbarMethod just before the
// collectors are enabled.
UI_SC_data_s apertureCollectors;
// Set by apertureSelected on any select or deselect and cleared by reloadSelection; storeSelection
// writes a collector only while it is set.
bool selectionChanged = false;
// Passed by address when the collectors are disabled and copied into apertureCollectors.kind on
// the next reload, so a value written there carries into the next load.
int toolbarMethod = 1;

SEL_list_p apertureList() { return SEL_ask_selected_objects(&apertureSelection); }

// The geometry filter: 1 means faces and any other value curves and edges; every helper below
// tests filter == 1 the same way.
int filterOf(ZR_DFVWIZ_app* app) {
  int filter = 0;
  app->askGeoFilter(&filter);
  return filter;
}

// Copies the host-allocated array into a vector, and HostArray frees the host array on return; a
// null array or a count of zero or less gives an empty vector.
std::vector<tag_t> container(ZR_DFVWIZ_app* app, int filter) {
  int count = 0;
  tag_t* tags = nullptr;
  if (filter == 1) app->askFaceContainer(&count, &tags);
  else app->askBoundaryContainer(&count, &tags);
  tessun::HostArray<tag_t> held(tags);
  return std::vector<tag_t>(tags, tags + (tags && count > 0 ? count : 0));
}

// Replaces the whole stored list for the filter; an empty vector passes a count of 0.
void setContainer(ZR_DFVWIZ_app* app, int filter, const std::vector<tag_t>& tags) {
  const int count = static_cast<int>(tags.size());
  if (filter == 1) app->setFaceContainer(count, tags.data());
  else app->setBoundaryContainer(count, tags.data());
}

tag_t collector(ZR_DFVWIZ_app* app, int filter) {
  tag_t tag = NULL_TAG;
  if (filter == 1) app->askFaceCollector(&tag);
  else app->askBoundaryCollector(&tag);
  return tag;
}

// Loads the aperture selection for the current filter: the old list is freed, the collectors are
// reset for faces or curves, and the list is filled from the stored collector if there is one,
// else from the stored object list. Readiness and Next follow only whether the stored object list
// is empty.
void reloadSelection(MT_dialog_p dialog, ZR_WIZ_design_step* step) {
  ZR_DFVWIZ_app* app = appOf(step);
  // Cleared first, so loading the stored objects does not count as a user change.
  selectionChanged = false;
  SEL_free_list(apertureList());
  DISP_refresh();
  const int filter = filterOf(app);
  if (filter == 1) ZR_UTIL_init_collector_data_b(&apertureCollectors);
  else ZR_UTIL_init_collector_data_c(&apertureCollectors);
  apertureCollectors.kind = toolbarMethod;
  std::vector<tag_t> objects = container(app, filter);
  tag_t stored = collector(app, filter), loaded = NULL_TAG;
  // A stored collector takes precedence over the object list, so the selection comes back as that
  // collector.
  if (stored != NULL_TAG) ZR_UTIL_load_selection_list(apertureList(), 1, &stored, &loaded);
  else ZR_UTIL_load_selection_list(apertureList(), static_cast<int>(objects.size()), objects.data(), &loaded);
  SEL_highlight_list(apertureList());
  if (int rc = ZR_UTIL_enable_collectors(&apertureCollectors, &apertureSelection, 0)) ERROR_raise(rc);
  step->askGroup()->setReadyForApply(!objects.empty());
  WIZ_change_next_sensitivity(dialog, !objects.empty());
}

// Runs on close and before a filter switch. Only a user change writes the object list into a
// collector, with the old collector passed in and the resulting one stored for the filter. In
// every case the collectors are disabled and the list freed, so reloadSelection must run before
// the selection is used again.
void storeSelection(ZR_WIZ_design_step* step) {
  ZR_DFVWIZ_app* app = appOf(step);
  const int filter = filterOf(app);
  if (selectionChanged) {
    std::vector<tag_t> objects = container(app, filter);
    tag_t made = NULL_TAG;
    ZR_UTIL_store_selection_list(apertureList(), static_cast<int>(objects.size()),
                                 objects.empty() ? nullptr : objects.data(), collector(app, filter), &made);
    if (filter == 1) app->setFaceCollector(made);
    else app->setBoundaryCollector(made);
  }
  ZR_UTIL_disable_collectors(&toolbarMethod, &apertureSelection);
  SEL_free_list(apertureList());
}

// Adds each newly selected tag not already in the stored list, then removes every deselected tag.
// For example, stored {a, b} with selected {b, c} and deselected {a} becomes {b, c}. Both host
// arrays are freed on return.
void apertureSelected(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_DFVWIZ_app* app = appOf(step);
  const int filter = filterOf(app);
  std::vector<tag_t> objects = container(app, filter);
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(&apertureSelection, &numSelected, &selected, &numDeselected, &deselected);
  tessun::HostArray<tag_t> heldSelected(selected), heldDeselected(deselected);
  for (int i = 0; i < numSelected; ++i)
    if (std::find(objects.begin(), objects.end(), selected[i]) == objects.end()) objects.push_back(selected[i]);
  for (int i = 0; i < numDeselected; ++i)
    objects.erase(std::remove(objects.begin(), objects.end(), deselected[i]), objects.end());
  setContainer(app, filter, objects);
  SEL_highlight_list(apertureList());
  // A callback with nothing selected or deselected leaves the change flag as it was.
  if (numSelected > 0 || numDeselected > 0) selectionChanged = true;
  WIZ_change_next_sensitivity(dialog, !objects.empty());
}

// Choosing the current filter again does nothing. Otherwise the order matters: the selection is
// stored under the old filter before the new filter is set, and only then is the new filter's
// selection loaded.
void filterChanged(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  const int chosen = tessun::dialogItem(dialog, kGeoFilter).ivalue;
  if (chosen == filterOf(appOf(step))) return;
  storeSelection(step);
  appOf(step)->setGeoFilter(chosen);
  reloadSelection(dialog, step);
}

// Shows the stored filter and loads its selection; readiness and Next are set inside
// reloadSelection.
void openAperture(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  tessun::selectChoice(tessun::dialogItem(dialog, kGeoFilter), filterOf(appOf(step)));
  reloadSelection(dialog, step);
  appOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Select a closed loop of curves for aperture boudary");
}

// Closing the page saves a changed selection into a collector and frees the list.
void closeAperture(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  storeSelection(static_cast<ZR_WIZ_design_step*>(client));
}

// The message differs by filter: for faces it speaks of their edges, for curves of the curves
// themselves.
void showOpenLoop(int filter) {
  const char* lines[] = {"The definition of the aperture boundary is required to be a closed loop of curves.",
                         filter == 1 ? "The edges of the selected faces form an open loop of curves."
                                     : "The selected curves form a open loop of curves.",
                         filter == 1 ? "Please modify your selection so that the edges form a closed loop."
                                     : "Please modify your selection so that the curves form a closed loop."};
  mtErrorDialog("Open Loop of Curves", lines, 3);
}

// Whether the aperture's objects close into one loop. Any answer of the
// host's check other than a closed loop, a failed check included, is an
// open loop: the user is told and stays on the step to change the
// selection.
bool apertureClosed(int filter, const std::vector<tag_t>& objects) {
  const int count = static_cast<int>(objects.size());
  // For faces, the check runs between the utility API begin and end calls, only the return code
  // counts, and the edge count is not used.
  if (filter == 1) {
    ZR_UTIL_begin_api();
    int edges = 0;
    const int rc = HK_ZR_get_loop_edges(count, objects.data(), 0, &edges);
    ZR_UTIL_end_api();
    return rc == 0;
  }
  // For curves, the host must report exactly one loop and one chain within the distance tolerance;
  // two separate closed loops, for instance, give loops 2 and fail.
  int loops = 0, chains = 0;
  const int rc =
      HK_ZR_CURVE_make_loop_curve_from_array(count, objects.data(), TOLER_ask_distance_tol(), &loops, &chains);
  return rc == 0 && loops == 1 && chains == 1;
}

// ---- angles -----------------------------------------------------------------

enum {
  kAngIntro = 0,
  kAngSeparator,
  kEyeLabel,
  kEyeMenu,
  kEyeTable,
  kEyeLeft,
  kEyeRight,
  kEyeUp,
  kEyeDown,
  kEyeTableEnd,
  kAngSeparator2,
  kHeadLabel,
  kHeadMenu,
  kHeadTable,
  kHeadLeft,
  kHeadRight,
  kHeadTableEnd,
  kAngCount
};

// The angle fields are editable only for Customize (index 2). For any other entry the fields are
// overwritten with that option's table row, so a switch to Customize starts from the row last
// shown. Both options and all six values are then stored in the application.
void applyAngleOptions(MT_dialog_p dialog, ZR_DFVWIZ_app* app) {
  int eyeOption = tessun::dialogItem(dialog, kEyeMenu).ivalue;
  int headOption = tessun::dialogItem(dialog, kHeadMenu).ivalue;
  double eye[4], head[2];
  const bool customEye = eyeOption == 2, customHead = headOption == 2;
  const double* eyeRow = ZR_DFVWIZ_eye_rotation_angles(eyeOption);
  const double* headRow = ZR_DFVWIZ_head_turn_angles(headOption);
  for (int i = 0; i < 4; ++i) {
    MT_item_s& field = tessun::dialogItem(dialog, kEyeLeft + i);
    field.sensitive = customEye;
    if (!customEye) field.dvalue = eyeRow[i];
    eye[i] = field.dvalue;
  }
  for (int i = 0; i < 2; ++i) {
    MT_item_s& field = tessun::dialogItem(dialog, kHeadLeft + i);
    field.sensitive = customHead;
    if (!customHead) field.dvalue = headRow[i];
    head[i] = field.dvalue;
  }
  app->setAngLimitValue(eyeOption, eye, headOption, head);
}

// Any change of a menu or an angle field reruns the whole update, so the stored values match what
// the fields show.
void angleChanged(MT_dialog_p dialog, int, void* client) {
  applyAngleOptions(dialog, appOf(static_cast<ZR_WIZ_design_step*>(client)));
}

// Menus and fields are filled from the stored values before applyAngleOptions, so stored custom
// angles survive while non-custom fields show their table rows.
void openAngles(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_DFVWIZ_app* app = appOf(step);
  int eyeOption = 0, headOption = 0;
  double eye[4], head[2];
  app->askAngLimitValue(&eyeOption, eye, &headOption, head);
  tessun::selectChoice(tessun::dialogItem(dialog, kEyeMenu), eyeOption);
  tessun::selectChoice(tessun::dialogItem(dialog, kHeadMenu), headOption);
  for (int i = 0; i < 4; ++i) tessun::dialogItem(dialog, kEyeLeft + i).dvalue = eye[i];
  for (int i = 0; i < 2; ++i) tessun::dialogItem(dialog, kHeadLeft + i).dvalue = head[i];
  app->setCurrentDialogData(dialog);
  applyAngleOptions(dialog, app);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Define angles for eye rotation and head turn");
}

// Closing the page stores the fields once more from the dialog being closed.
void closeAngles(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  applyAngleOptions(data->dialog, appOf(static_cast<ZR_WIZ_design_step*>(client)));
}

// Inclusive bounds: both 0 and 90 pass.
bool inRange(double angle) { return angle >= 0.0 && angle <= 90.0; }

}  // namespace

// Maximum (0) and Customize (2) share the row left 30, right 30, up 45, down 60; every other
// option, Easy included, gives 15 in each direction. For Customize the row is not shown, because
// applyAngleOptions keeps the user's fields.
const double* ZR_DFVWIZ_eye_rotation_angles(int option) {
  static const double kMaximum[4] = {30.0, 30.0, 45.0, 60.0};
  static const double kEasy[4] = {15.0, 15.0, 15.0, 15.0};
  return option == 0 || option == 2 ? kMaximum : kEasy;
}

// Options 0 to 2 index their own row, with Customize reusing 60 and 60; option 3, the head menu's
// fourth entry, and any out-of-range option give 0 and 0.
const double* ZR_DFVWIZ_head_turn_angles(int option) {
  static const double kRows[4][2] = {{60.0, 60.0}, {45.0, 45.0}, {60.0, 60.0}, {0.0, 0.0}};
  return option >= 0 && option <= 2 ? kRows[option] : kRows[3];
}

// Returns the first failed check, or -1 if none fails: 0 to 3 for an eye angle (left, right, up,
// down), 4 and 5 for a head angle, 6 and 7 for left or right eye plus head. Checks run per index,
// so eye 30 with head left 70 fails at 6 (sum 100) before the right side is tested. Up and down
// have no head sum.
int ZR_DFVWIZ_first_angle_error(const double eye[4], const double head[2]) {
  for (int i = 0; i < 4; ++i) {
    if (!inRange(eye[i])) return i;
    if (i > 1) continue;
    if (!inRange(head[i])) return 4 + i;
    if (!inRange(eye[i] + head[i])) return 6 + i;
  }
  return -1;
}

// Gives other code the aperture page's selection record, the same static object the page uses.
SEL_selection_p ZR_DFVWIZ_ask_selection() { return &apertureSelection; }

namespace Corvane {

// The menu's starting entry comes from the stored option, read before the dialog is built.
int ZR_DFVWIZ_limit_type_step::uiMain() {
  MT_item_s items[kTypeCount];
  drawIntroArea(items, kTypeIntro);
  tessun::setSeparator(items[kTypeSeparator]);
  tessun::setLabel(items[kTypeQuestion], "How is the dirver's view limited?");
  int option = 0;
  appOf(this)->askLimitTypeOption(&option);
  tessun::setChoice(items[kTypeMenu], MT_OPTION_MENU, "Limitation Type",
                    {"By an Aperture (Through A Window)", "By Head Turn and Eye Rotation"}, option);
  items[kTypeMenu].valueChanged = limitTypeChanged;
  items[kTypeMenu].valueClient = this;
  return tessun::runStepDialog(this, items, kTypeCount, openLimitType, nullptr, this);
}

// The selection item points to the file's static selection, whose callback is apertureSelected
// with this step as client. The banner icon is swapped for this page and put back after the dialog
// returns.
int ZR_DFVWIZ_limit_geo_step::uiMain() {
  MT_item_s items[kGeoCount];
  drawIntroArea(items, kGeoIntro);
  tessun::setSeparator(items[kGeoSeparator]);
  tessun::setLabel(items[kGeoQuestion], "Select a closed loop of curves that defines the aperture boundary.");
  tessun::setChoice(items[kGeoFilter], MT_RADIO_BOX, "Filter", {"Curves/Edges", "Faces"}, 0);
  items[kGeoFilter].valueChanged = filterChanged;
  items[kGeoFilter].valueClient = this;
  tessun::setBitmap(items[kGeoPicture], "illu_windshield.bmp");
  tessun::setLabel(items[kGeoHint], "Hint: F3 hides the wizard dialog.");
  tessun::setSelection(items[kGeoSelection]);
  items[kGeoSelection].selection = &apertureSelection;
  SEL_set_defaults(&apertureSelection, 32, 0, nullptr, apertureSelected, this);
  WIZARD_dialog_definition_s* definition = askDialogDefinition();
  const char* banner = definition->bannerIcon;
  definition->bannerIcon = "directview_thru_opening_bc.bmp";
  const int result = tessun::runStepDialog(this, items, kGeoCount, openAperture, closeAperture, this);
  definition->bannerIcon = banner;
  return result;
}

// The closed-loop check of the aperture when the user goes on.
void ZR_DFVWIZ_limit_geo_step::apply() {
  // An empty list fails without a message, while a non-empty list fails only if not closed, after
  // the open loop dialog. Both the result and readiness carry the outcome, so Next stays on the
  // step after a failure.
  ZR_DFVWIZ_app* app = appOf(this);
  const int filter = filterOf(app);
  const std::vector<tag_t> objects = container(app, filter);
  bool closed = false;
  if (!objects.empty()) {
    closed = apertureClosed(filter, objects);
    if (!closed) showOpenLoop(filter);
  }
  setResult(closed);
  askGroup()->setReadyForApply(closed);
}

// Both menus start at entry 0 and the fields at 0.0 until openAngles loads the stored values;
// every menu and field reports its changes to angleChanged.
int ZR_DFVWIZ_limit_para_step::uiMain() {
  MT_item_s items[kAngCount];
  drawIntroArea(items, kAngIntro);
  tessun::setSeparator(items[kAngSeparator]);
  tessun::setLabel(items[kEyeLabel], "Eye Rotation");
  tessun::setChoice(items[kEyeMenu], MT_OPTION_MENU, "", {"Maximum", "Easy", "Customize"}, 0);
  tessun::setBeginGroup(items[kEyeTable], 2);
  static const char* const kEyeFields[] = {"Left", "Right", "Up", "Down"};
  for (int i = 0; i < 4; ++i) tessun::setRealField(items[kEyeLeft + i], kEyeFields[i], 0.0);
  tessun::setEndGroup(items[kEyeTableEnd]);
  tessun::setSeparator(items[kAngSeparator2]);
  tessun::setLabel(items[kHeadLabel], "Head   Turn");
  // The fourth entry has index 3, which ZR_DFVWIZ_head_turn_angles maps to zero head turn.
  tessun::setChoice(items[kHeadMenu], MT_OPTION_MENU, "", {"Maximum", "Easy", "Customize", "##01No"}, 0);
  tessun::setBeginGroup(items[kHeadTable], 2);
  tessun::setRealField(items[kHeadLeft], "Left", 0.0);
  tessun::setRealField(items[kHeadRight], "Right", 0.0);
  tessun::setEndGroup(items[kHeadTableEnd]);
  for (int index : {kEyeMenu, kEyeLeft, kEyeRight, kEyeUp, kEyeDown, kHeadMenu, kHeadLeft, kHeadRight}) {
    items[index].valueChanged = angleChanged;
    items[index].valueClient = this;
  }
  WIZARD_dialog_definition_s* definition = askDialogDefinition();
  const char* banner = definition->bannerIcon;
  definition->bannerIcon = "directview_eye_rotation_bc.bmp";
  const int result = tessun::runStepDialog(this, items, kAngCount, openAngles, closeAngles, this);
  definition->bannerIcon = banner;
  return result;
}

// The range check: each angle and each sum of eye rotation and head turn
// within 0 to 90 degrees; the first failure is shown.
void ZR_DFVWIZ_limit_para_step::apply() {
  // The check reads the stored values that applyAngleOptions keeps up to date, not the dialog; the
  // first failing index goes to the error display.
  int eyeOption = 0, headOption = 0;
  double eye[4], head[2];
  appOf(this)->askAngLimitValue(&eyeOption, eye, &headOption, head);
  const int error = ZR_DFVWIZ_first_angle_error(eye, head);
  if (error >= 0) ZR_DFVWIZ_show_input_error(0, error);
  setResult(error < 0);
  askGroup()->setReadyForApply(error < 0);
}

}  // namespace Corvane
