// The glazing shade band wizard's geometry steps, one per glazing area: the
// user selects the area's glazing faces (kept from one showing to the next,
// stored back as a smart collector when the selection changed), and on the
// rear glazing sets the upper view boundary height, typed or picked as a
// point. The check asks the host whether the faces lie where the area's
// glazing lies seen from the chosen eyellipse.
#include <algorithm>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_rule_params.h"
#include "foundation/zr_rule_selection.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "host/wizard.h"
#include "windshield/zr_glazewiz_app.h"

namespace {

using namespace Corvane;

// What the geometry steps share (one of their dialogs is open at a time):
// the selection with its list, the collector data, whether the user
// selected or deselected anything in the open dialog, and whether that
// dialog is the wizard's last (Finish instead of Next).
struct GlazeSelectState {
  // Its select callback and client are set in uiMain before each dialog runs; the geometry select
  // callback reads its selected and deselected objects from it.
  SEL_selection_s selection;
  UI_SC_data_s collectors{};
  // Cleared by the init callback on each showing, set by the select callback, and read by the
  // destroy callback to decide whether the collector is rebuilt.
  bool changed = false;
  // Set by uiMain before the dialog opens and cleared by the destroy callback, so the next step
  // starts without Finish.
  bool last = false;
};
// One instance serves all three areas, which holds because only one geometry dialog is open at a
// time.
GlazeSelectState glazeSelect;

// Frees the list before overwriting the struct; the plain assignment alone would drop the list
// without freeing it.
void glazeResetSelect() {
  SEL_free_list(SEL_ask_selected_objects(&glazeSelect.selection));
  glazeSelect = GlazeSelectState();
}
const tessun::LibraryStateReset kGlazeSelectReset(glazeResetSelect);

SEL_list_p glazeList() { return SEL_ask_selected_objects(&glazeSelect.selection); }

// Item indices into the uiMain items array, in the same order as they are filled; index 1 is left
// unnamed, and kGeoItems comes to 11.
enum {
  kGeoIntro = 0,
  kGeoSeparator = 2,
  kGeoBitmap,
  kGeoRow,
  kGeoToggle,
  kGeoHeight,
  kGeoPick,
  kGeoRowEnd,
  kGeoHint,
  kGeoSelection,
  kGeoItems
};
// Matches the third kGlazeTexts entry; only this area shows the upper view toggle, height and pick
// button.
constexpr int kRearArea = 2;

// Per area: the illustration and the prompt of its dialog, and the
// messages of its check.
struct GlazeAreaTexts {
  const char* illustration;
  const char* prompt;
  const char* noObjects;
  const char* misplaced;
};
// Indexed by area: 0 forward, 1 fixed side, 2 rear.
const GlazeAreaTexts kGlazeTexts[ZR_GLAZEWIZ_AREA_COUNT] = {
    {"illu_glaze_front.bmp", "Select forward glazing geometry", "You did not select any forward glazing geometry.",
     "Some selected forward glazing geometries are located behind the selected Eyellipse."},
    {"illu_glaze_fix.bmp", "Select fixed side glazing geometry",
     "You did not select any fixed-side glazing geometry.",
     "Some selected fixed-side glazing geometries are in invalid positions related to the selected Eyellipse."},
    {"illu_glaze_rear.bmp", "Select rear glazing geometry", "You did not select rear glazing geometry.",
     "Some selected rear glazing geometries are located in the front of the selected Eyellipse."},
};

ZR_GLAZEWIZ_app* glazeGeoApp(ZR_WIZ_design_step* step) { return static_cast<ZR_GLAZEWIZ_app*>(step->askApp()); }
ZR_GLAZEWIZ_geometry_group* glazeGeoGroup(ZR_WIZ_design_step* step) {
  return static_cast<ZR_GLAZEWIZ_geometry_group*>(step->askGroup());
}

// The objects of a host array, which the call takes and frees.
std::vector<tag_t> glazeTake(int count, tag_t* tags) { return tessun::heldSelection(count, tags, NULL_TAG).objects; }

// The area's stored objects and collector.
std::vector<tag_t> glazeObjects(ZR_WIZ_design_step* step, tag_t* collector) {
  // The area's entry supplies member pointers, so one body reads the surfaces and collector of any
  // of the three areas.
  const ZR_GLAZEWIZ_area_s& a = ZR_GLAZEWIZ_areas[step->askIndex()];
  ZR_GLAZEWIZ_geometry_group* group = glazeGeoGroup(step);
  int count = 0;
  tag_t* tags = nullptr;
  (group->*a.askSurface)(&count, &tags);
  std::vector<tag_t> objects = glazeTake(count, tags);
  // A null collector pointer reads only the objects, which is how the select callback calls it.
  if (collector) (group->*a.askCollector)(collector);
  return objects;
}

// When this step ends the wizard, Finish takes the role Next has elsewhere.
void glazeSetNextOrFinish(MT_dialog_p dialog, bool sensitive) {
  if (glazeSelect.last)
    WIZ_change_finish_sensitivity(dialog, sensitive);
  else
    WIZ_change_next_sensitivity(dialog, sensitive);
}

void ZR_GLAZEWIZ_upper_view_toggle_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  DISP_refresh();
  // The height field and pick button are usable only while the toggle is on, and the group keeps
  // the switch for the next showing.
  const bool on = tessun::dialogItem(dialog, item).ivalue == 1;
  mtChangeItemSensitivity(dialog, kGeoPick, on);
  mtChangeItemSensitivity(dialog, kGeoHeight, on);
  glazeGeoGroup(step)->setRearViewSwitch(on);
}

void ZR_GLAZEWIZ_geometry_select_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  const int area = step->askIndex();
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(&glazeSelect.selection, &numSelected, &selected, &numDeselected,
                                         &deselected);
  // Both host arrays are taken into vectors at once, so they are freed even when empty.
  const std::vector<tag_t> in = glazeTake(numSelected, selected), out = glazeTake(numDeselected, deselected);
  std::vector<tag_t> objects = glazeObjects(step, nullptr);
  // Adds only objects not already stored. For example, stored {A,B}, selected {C,A} and deselected
  // {B} give {A,C}.
  for (tag_t t : in)
    if (std::find(objects.begin(), objects.end(), t) == objects.end()) objects.push_back(t);
  for (tag_t t : out) objects.erase(std::remove(objects.begin(), objects.end(), t), objects.end());
  ZR_GLAZEWIZ_geometry_group* group = glazeGeoGroup(step);
  (group->*ZR_GLAZEWIZ_areas[area].setSurface)(static_cast<int>(objects.size()),
                                               objects.empty() ? nullptr : objects.data());
  SEL_highlight_list(glazeList());
  // A callback that neither adds nor removes leaves the collector as it was.
  if (!in.empty() || !out.empty()) glazeSelect.changed = true;
  if (!objects.empty()) {
    // The status is set only here; an empty selection clears readiness but leaves any earlier
    // status set.
    group->setReadyForApply(true);
    step->setStatus(true);
    // The rear area always moves on with Next, and a non-empty selection marks its result at once.
    if (area == kRearArea) {
      WIZ_change_next_sensitivity(dialog, true);
      step->setResult(true);
    } else {
      glazeSetNextOrFinish(dialog, true);
    }
  } else {
    group->setReadyForApply(false);
    if (area == kRearArea)
      WIZ_change_next_sensitivity(dialog, false);
    else
      glazeSetNextOrFinish(dialog, false);
  }
}

void ZR_GLAZEWIZ_geometry_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  const int area = step->askIndex();
  ZR_GLAZEWIZ_app* app = glazeGeoApp(step);
  ZR_GLAZEWIZ_geometry_group* group = glazeGeoGroup(step);
  // Each showing starts unchanged, so reopening a step and closing it without selecting keeps the
  // stored collector.
  glazeSelect.changed = false;
  ZR_UTIL_init_collector_data_b(&glazeSelect.collectors);
  DISP_refresh();

  tessun::dialogItem(dialog, kGeoBitmap).bitmap = kGlazeTexts[area].illustration;
  if (area != kRearArea) {
    // A last non-rear step offers Finish, so Next is turned off.
    if (glazeSelect.last) WIZ_change_next_sensitivity(dialog, false);
    for (int item : {kGeoToggle, kGeoHeight, kGeoPick}) mtChangeItemVisibility(dialog, item, false);
  } else {
    bool on = false;
    double height = 0.0;
    // The rear controls show the group's stored switch and height, and their sensitivity follows
    // the switch as the toggle callback does.
    group->askRearViewSwitch(&on);
    group->askRearViewHeight(&height);
    tessun::dialogItem(dialog, kGeoToggle).ivalue = on ? 1 : 0;
    tessun::dialogItem(dialog, kGeoHeight).dvalue = height;
    mtChangeItemSensitivity(dialog, kGeoPick, on);
    mtChangeItemSensitivity(dialog, kGeoHeight, on);
  }
  mtPromptArea(kGlazeTexts[area].prompt);

  bool options[ZR_GLAZEWIZ_AREA_COUNT] = {false, false, false};
  ZR_GLAZEWIZ_type_group_of(app)->askOptions(options);
  tag_t collector = NULL_TAG;
  std::vector<tag_t> objects = glazeObjects(step, &collector);
  // The list is emptied before loading, so the dialog shows exactly the stored objects.
  SEL_free_list(glazeList());
  if (!objects.empty()) {
    // Next is forced on when a later area was chosen: forward with fixed side chosen, or fixed
    // side with rear chosen.
    if ((area == 0 && options[1]) || (area == 1 && options[2])) WIZ_change_next_sensitivity(dialog, true);
    tag_t loaded = NULL_TAG;
    // A stored collector is preferred and loaded as the single source; otherwise the raw objects
    // are loaded.
    if (collector != NULL_TAG)
      ZR_UTIL_load_selection_list(glazeList(), 1, &collector, &loaded);
    else
      ZR_UTIL_load_selection_list(glazeList(), static_cast<int>(objects.size()), objects.data(), &loaded);
  } else if (area == kRearArea) {
    WIZ_change_next_sensitivity(dialog, false);
  } else {
    glazeSetNextOrFinish(dialog, false);
  }
  SEL_highlight_list(glazeList());
  // A non-zero code from enabling the collectors is raised as a host error.
  if (int rc = ZR_UTIL_enable_collectors(&glazeSelect.collectors, &glazeSelect.selection, 0)) ERROR_raise(rc);
  app->setCurrentDialogData(dialog);
}

// A changed selection becomes the area's smart collector (none when its
// objects are not all in the work part); the collectors go off and the
// shared list is emptied.
void ZR_GLAZEWIZ_geometry_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  const ZR_GLAZEWIZ_area_s& a = ZR_GLAZEWIZ_areas[step->askIndex()];
  ZR_GLAZEWIZ_geometry_group* group = glazeGeoGroup(step);
  // Finish is turned off here for every area; uiMain turns it on again only for a last step.
  glazeSelect.last = false;
  WIZ_step_disable_finish_button(step->askDialogDefinition());
  // The typed height is read as the dialog closes, so it is kept even without a pick.
  if (step->askIndex() == kRearArea) group->setRearViewHeight(tessun::dialogItem(data->dialog, kGeoHeight).dvalue);
  tag_t collector = NULL_TAG;
  std::vector<tag_t> objects = glazeObjects(step, &collector);
  // Only a changed selection builds a new collector from the list and objects; otherwise the
  // stored one is written back as it was.
  if (glazeSelect.changed) {
    tag_t made = NULL_TAG;
    ZR_UTIL_store_selection_list(glazeList(), static_cast<int>(objects.size()),
                                 objects.empty() ? nullptr : objects.data(), collector, &made);
    collector = made;
  }
  (group->*a.setCollector)(collector);
  // The collectors are turned off and the list freed after the store, which still needs the list.
  ZR_UTIL_disable_collectors(&glazeSelect.collectors.kind, &glazeSelect.selection);
  SEL_free_list(glazeList());
}

}  // namespace

// Gives the jump action access to the shared selection so it can free its list before moving to
// another step.
SEL_selection_p ZR_GLAZEWIZ_ask_selection() { return &glazeSelect.selection; }

void ZR_GLAZEWIZ_pick_upper_view_point(Corvane::ZR_GLAZEWIZ_geometry_step* step) {
  ZR_GLAZEWIZ_app* app = static_cast<ZR_GLAZEWIZ_app*>(step->askApp());
  ZR_GLAZEWIZ_geometry_group* group = ZR_GLAZEWIZ_geometry_group_of(app);
  double origin[3], matrix[9];
  // The picker starts at the stored height on the vehicle Z axis, mapped to absolute coordinates.
  // For example, height 1200 starts at vehicle (0,0,1200).
  app->askVehicleCsys(origin, matrix);
  double height = 0.0;
  group->askRearViewHeight(&height);
  const double vehicle[3] = {0.0, 0.0, height};
  double point[3];
  ZR_map_point_csys2abs(origin, matrix, vehicle, point);
  int response = 0;
  ZR_UTIL_pick_point_location("Define upper view boundary point", point, &response);
  // On cancel the height and the status stay as they were.
  if (response == MT_CANCEL) return;
  double picked[3];
  // Only the vehicle Z of the picked point is kept. A pick at vehicle (3000,400,1150) stores 1150
  // and discards X and Y.
  ZR_map_point_abs2csys(origin, matrix, point, picked);
  group->setRearViewHeight(picked[2]);
  step->setStatus(true);
}

namespace Corvane {

int ZR_GLAZEWIZ_geometry_step::uiMain() {
  const int area = askIndex();
  bool options[ZR_GLAZEWIZ_AREA_COUNT] = {false, false, false};
  ZR_GLAZEWIZ_type_group_of(static_cast<ZR_GLAZEWIZ_app*>(askApp()))->askOptions(options);
  // The last chosen area's step finishes the wizard: it offers Finish until
  // its dialog closes. The rear step, the wizard's last, offers it anyway.
  glazeSelect.last = (area == 0 && !options[1] && !options[2]) || (area == 1 && !options[2]);
  // The finish button is enabled on the dialog definition before the dialog is built.
  if (glazeSelect.last) WIZ_step_enable_finish_button(askDialogDefinition());

  // The selection is reset before its defaults are set, so nothing from the previous showing
  // carries over; the select callback gets this step as its client.
  glazeSelect.selection = SEL_selection_s();
  SEL_set_defaults(&glazeSelect.selection, 32, 0, nullptr, ZR_GLAZEWIZ_geometry_select_cb, this);
  MT_item_s items[kGeoItems];
  drawIntroArea(items, kGeoIntro);
  tessun::setSeparator(items[kGeoSeparator]);
  tessun::setBitmap(items[kGeoBitmap], kGlazeTexts[area].illustration);
  tessun::setBeginGroup(items[kGeoRow], 3);
  tessun::setToggle(items[kGeoToggle], "", false);
  // The toggle callback gets this step as its client, through which it reaches the group.
  items[kGeoToggle].valueChanged = ZR_GLAZEWIZ_upper_view_toggle_cb;
  items[kGeoToggle].valueClient = this;
  tessun::setRealField(items[kGeoHeight], "Rear View Height on Rear Windshield", 0.0);
  tessun::setButton(items[kGeoPick], "Select upper boundary point");
  items[kGeoPick].bitmap = "pointset";
  tessun::setEndGroup(items[kGeoRowEnd]);
  tessun::setLabel(items[kGeoHint], "Hint: F3 hides the wizard dialog");
  tessun::setSelection(items[kGeoSelection]);
  items[kGeoSelection].selection = &glazeSelect.selection;
  const int result = tessun::runStepDialog(this, items, kGeoItems, ZR_GLAZEWIZ_geometry_dialog_init_cb,
                                           ZR_GLAZEWIZ_geometry_dialog_destroy_cb, this);
  // The pick button closes the dialog with its item index; the pick runs after the close, and that
  // index is returned to the wizard.
  if (result == kGeoPick) ZR_GLAZEWIZ_pick_upper_view_point(this);
  return result;
}

bool ZR_GLAZEWIZ_geometry_step::check_input(int area) {
  auto* app = static_cast<ZR_GLAZEWIZ_app*>(askApp());
  bool options[ZR_GLAZEWIZ_AREA_COUNT] = {false, false, false};
  ZR_GLAZEWIZ_type_group_of(app)->askOptions(options);
  char* feature = nullptr;
  char* instance = nullptr;
  ZR_GLAZEWIZ_eye_step_of(app)->askEyellipse(&feature, &instance);
  tessun::HostString heldFeature(feature), heldInstance(instance);
  // The host check names the eyellipse by instance. For instance "E1" the string is "root:E1:",
  // and a null instance gives "root::".
  const std::string eyellipse = std::string("root:") + (instance ? instance : "") + ":";
  double origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);

  // The status is tested before the area, so a step with no entries fails for any area.
  if (!askStatus()) {
    tessun::showInputError({"No parameters entered for the geometry Step."});
    return false;
  }
  // An area out of range or not chosen passes without any check.
  if (area < 0 || area >= ZR_GLAZEWIZ_AREA_COUNT || !options[area]) return true;
  int count = 0;
  tag_t* tags = nullptr;
  const auto askSurface = ZR_GLAZEWIZ_areas[area].askSurface;
  (ZR_GLAZEWIZ_geometry_group_of(app)->*askSurface)(&count, &tags);
  const std::vector<tag_t> objects = glazeTake(count, tags);
  if (objects.empty()) {
    tessun::showInputError({kGlazeTexts[area].noObjects});
    return false;
  }
  // Without a usable eyellipse the areas cannot be placed: the message
  // names the eyellipse that is missing.
  if (!ZR_GLAZEWIZ_eye_step_of(app)->checkChoiceReady()) return false;
  // The host decides placement from the area, the objects, the eyellipse name and the vehicle
  // coordinate system; a true answer passes without a message.
  if (HK_ZR_GLAZE_check_glazing_face(area, static_cast<int>(objects.size()), objects.data(), eyellipse.c_str(),
                                     origin, matrix))
    return true;
  tessun::showInputError({kGlazeTexts[area].misplaced});
  return false;
}

}  // namespace Corvane
