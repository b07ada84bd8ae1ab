// The stone impingement wizard's face steps: the body faces, all on one side
// of the vehicle, and the blocking options with their faces (at most
// 10000). Both select with the one shared selection and the host's
// collectors; a selection changed in a step is stored as a smart collector
// when its faces all lie in the work part.
#include <algorithm>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/select.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_siwiz_app.h"

namespace {

using namespace Corvane;

// Upper bound on stored blocking faces. Past it, Next is switched off, the check fails and the
// filter accepts only faces already stored.
constexpr int kMaxBlockingFaces = 10000;
// The side of the vehicle the body faces lie on; it stays kUndecided until a stored face decides
// it.
enum Side { kUndecided = -1, kLeft = 0, kRight = 1 };

// Process-wide state of the two steps.
int bodySide = kUndecided;
// Set when a selection event altered the stored body faces, so the destroy callback stores a new
// smart collector; each construct clears it.
bool bodyChanged = false;
UI_SC_data_s bodyCollectors;
// The toolbar kind given to the body collectors on construct; its address is passed when they are
// disabled.
int bodyToolbarMethod = 1;
bool blockingChanged = false;
UI_SC_data_s blockingCollectors;
int blockingToolbarMethod = 1;
// Records whether the blocking collectors are enabled, so each enable is matched by one disable.
// They are enabled only while a blocking option is on.
bool blockingCollectorsOn = false;

// Item indices of the body face dialog; kBdCount sizes its item array.
enum { kBdIntro = 0, kBdSeparator, kBdBitmap, kBdHint, kBdSelection, kBdCount };
// Item indices of the blocking dialog in display order; kBkCount sizes its item array.
enum {
  kBkIntro = 0,
  kBkSeparator,
  kBkDefinitions,
  kBkRegionText,
  kBkContourText,
  kBkSeparator2,
  kBkRegion,
  kBkContour,
  kBkAngle,
  kBkHint,
  kBkSelection,
  kBkCount
};

ZR_SIWIZ_app* facesAppOf(WIZARD_step* step) { return static_cast<ZR_SIWIZ_app*>(step->askApp()); }
ZR_SIWIZ_bdface_group* bodyGroup(WIZARD_step* step) { return static_cast<ZR_SIWIZ_bdface_group*>(step->askGroup()); }
ZR_SIWIZ_bkface_group* blockingGroup(WIZARD_step* step) {
  return static_cast<ZR_SIWIZ_bkface_group*>(step->askGroup());
}
// The one selection object both steps share; its list is what gets loaded, highlighted and freed.
SEL_list_p sharedList() { return SEL_ask_selected_objects(ZR_SIWIZ_ask_selection()); }

// A copy of the stored body faces. held releases the host array on return, and a null array gives
// an empty vector whatever count says.
std::vector<tag_t> storedBodyFaces(WIZARD_step* step) {
  int count = 0;
  tag_t* tags = nullptr;
  bodyGroup(step)->askbdFaces(&count, &tags);
  tessun::HostArray<tag_t> held(tags);
  return std::vector<tag_t>(tags, tags + (tags ? count : 0));
}

std::vector<tag_t> storedBlockingFaces(WIZARD_step* step) {
  int count = 0;
  tag_t* tags = nullptr;
  blockingGroup(step)->askbkFaces(&count, &tags);
  tessun::HostArray<tag_t> held(tags);
  return std::vector<tag_t>(tags, tags + (tags ? count : 0));
}

// Classifies a face against the app's vehicle coordinate system. A host error is raised rather
// than treated as a side.
int sideOf(WIZARD_step* step, tag_t face) {
  double origin[3], matrix[9];
  facesAppOf(step)->askVehicleCsys(origin, matrix);
  bool left = false;
  if (int rc = HK_ZR_SI_is_data_on_left(face, origin, matrix, &left)) ERROR_raise(rc);
  return left ? kLeft : kRight;
}

// Settles an undecided side from the first stored face.
void settleSide(WIZARD_step* step) {
  // Once decided, the side is kept until a construct, a destroy, a reset or an emptied selection
  // clears it.
  if (bodySide != kUndecided) return;
  std::vector<tag_t> faces = storedBodyFaces(step);
  if (!faces.empty()) bodySide = sideOf(step, faces[0]);
}

bool ZR_SIWIZ_same_side_as_body_faces(WIZARD_step* step, tag_t candidate) {
  settleSide(step);
  // With no stored faces any side is accepted, so the first face picked decides the side.
  if (bodySide == kUndecided) return true;
  return sideOf(step, candidate) == bodySide;
}

int ZR_SIWIZ_body_face_filter(tag_t candidate, int, void* client) {
  int type = 0, subtype = 0;
  // A host failure of the type query is raised. A candidate is kept (1) only when it lies on the
  // body faces' side.
  if (int rc = RM_ask_entity_type_and_subtype(candidate, &type, &subtype)) ERROR_raise(rc);
  return ZR_SIWIZ_same_side_as_body_faces(static_cast<WIZARD_step*>(client), candidate) ? 1 : 0;
}

void ZR_SIWIZ_body_face_prompt(WIZARD_step* step) {
  settleSide(step);
  // The prompt names the settled side, or no side while it is undecided.
  mtPromptArea(bodySide == kLeft    ? "Select body faces on left to be analyzed"
               : bodySide == kRight ? "Select body faces on right to be analyzed"
                                    : "Select body faces to be analyzed");
}

// The stored faces with what the current selection event selected added and
// what it deselected removed; whether it changed anything.
bool updatedFaces(std::vector<tag_t>* faces) {
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(ZR_SIWIZ_ask_selection(), &numSelected, &selected, &numDeselected,
                                         &deselected);
  tessun::HostArray<tag_t> heldSelected(selected), heldDeselected(deselected);
  bool changed = false;
  // Example: stored {A, B}, selected {B, C} and deselected {A, D} give {B, C}. Adding C and
  // removing A make changed true; B and D alone would not.
  for (int i = 0; i < numSelected; ++i)
    if (std::find(faces->begin(), faces->end(), selected[i]) == faces->end()) {
      faces->push_back(selected[i]);
      changed = true;
    }
  for (int i = 0; i < numDeselected; ++i) {
    auto it = std::find(faces->begin(), faces->end(), deselected[i]);
    if (it == faces->end()) continue;
    faces->erase(it);
    changed = true;
  }
  return changed;
}

// Loads the shared list from the stored collector, or else the stored faces.
void loadList(tag_t collector, std::vector<tag_t> faces) {
  // A stored collector takes precedence; the face list is loaded only when there is none.
  tag_t loaded = NULL_TAG;
  if (collector != NULL_TAG) {
    tag_t one[1] = {collector};
    ZR_UTIL_load_selection_list(sharedList(), 1, one, &loaded);
  } else {
    ZR_UTIL_load_selection_list(sharedList(), static_cast<int>(faces.size()), faces.data(), &loaded);
  }
}

// A new smart collector of the shared list, when its faces all lie in the
// work part; none otherwise.
tag_t storeCollector(std::vector<tag_t> faces, tag_t old) {
  // An empty face list is passed as null and old is handed over with the list. The result stays
  // NULL_TAG when no collector is made.
  tag_t collector = NULL_TAG;
  ZR_UTIL_store_selection_list(sharedList(), static_cast<int>(faces.size()), faces.empty() ? nullptr : faces.data(),
                               old, &collector);
  return collector;
}

// ---- body faces -------------------------------------------------------------

void ZR_SIWIZ_bdface_selection_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SIWIZ_bdface_step*>(client);
  // The stored list, not the shared selection, is the base, so each event is applied on top of
  // what was saved after the previous one.
  std::vector<tag_t> faces = storedBodyFaces(step);
  const bool changed = updatedFaces(&faces);
  // Emptying the selection frees the side, so the next face picked may lie on either side.
  if (faces.empty()) bodySide = kUndecided;
  WIZ_change_next_sensitivity(dialog, !faces.empty());
  // The faces are stored on every event, changed or not, so the group always mirrors the dialog.
  bodyGroup(step)->setbdFaces(static_cast<int>(faces.size()), faces.data());
  SEL_highlight_list(sharedList());
  // Latched until the destroy callback; a later event that changes nothing does not clear it.
  if (changed) bodyChanged = true;
  ZR_SIWIZ_body_face_prompt(step);
}

void ZR_SIWIZ_bdface_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SIWIZ_bdface_step*>(client);
  // Each opening starts from clean state: the changed flag and the side are reset before the
  // stored faces are read.
  bodyChanged = false;
  bodySide = kUndecided;
  ZR_UTIL_init_collector_data_b(&bodyCollectors);
  bodyCollectors.kind = bodyToolbarMethod;
  bodyCollectors.filter = ZR_SIWIZ_body_face_filter;
  // The filter receives the step, through which it reads the stored faces and the app's vehicle
  // coordinate system.
  bodyCollectors.filterClient = step;
  DISP_refresh();
  std::vector<tag_t> faces = storedBodyFaces(step);
  // Only a visited step with stored faces reopens its selection. The side then comes from the
  // first face, the group can apply and Next is on.
  if (step->askStatus() && !faces.empty()) {
    bodySide = sideOf(step, faces[0]);
    step->askGroup()->setReadyForApply(true);
    WIZ_change_next_sensitivity(dialog, true);
    tag_t collector = NULL_TAG;
    bodyGroup(step)->askbdFaceCollector(&collector);
    loadList(collector, faces);
  } else {
    // A visited step without faces can no longer apply; an unvisited step is left as the wizard
    // set it.
    if (step->askStatus()) step->askGroup()->setReadyForApply(false);
    WIZ_change_next_sensitivity(dialog, false);
  }
  SEL_highlight_list(sharedList());
  // The side of the body faces holds through the collectors' filter: a
  // toolbar the host cannot switch on is the run's failure.
  if (int rc = ZR_UTIL_enable_collectors(&bodyCollectors, ZR_SIWIZ_ask_selection(), 0)) ERROR_raise(rc);
  ZR_SIWIZ_body_face_prompt(step);
  facesAppOf(step)->setCurrentDialogData(dialog);
}

void ZR_SIWIZ_bdface_step_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SIWIZ_bdface_step*>(client);
  // Only a changed selection gets a new collector; it is built from the faces as stored now and
  // replaces the old one.
  if (bodyChanged) {
    tag_t old = NULL_TAG;
    bodyGroup(step)->askbdFaceCollector(&old);
    bodyGroup(step)->setbdFaceCollector(storeCollector(storedBodyFaces(step), old));
  }
  ZR_UTIL_disable_collectors(&bodyToolbarMethod, ZR_SIWIZ_ask_selection());
  SEL_free_list(sharedList());
  // The group is ready for apply after every closing; whether it passes is decided by the step's
  // check.
  step->askGroup()->setReadyForApply(true);
  bodySide = kUndecided;
}

// ---- blocking faces ---------------------------------------------------------

int ZR_SIWIZ_blocking_face_filter(tag_t candidate, int, void* client) {
  // While the stored count is within the limit, every candidate passes; over it, only faces
  // already stored pass. Example: with 10001 faces stored, only those 10001 are accepted.
  std::vector<tag_t> faces = storedBlockingFaces(static_cast<WIZARD_step*>(client));
  if (static_cast<int>(faces.size()) <= kMaxBlockingFaces) return 1;
  return std::find(faces.begin(), faces.end(), candidate) != faces.end() ? 1 : 0;
}

int ZR_SIWIZ_blocking_face_limit_filter(tag_t candidate, int type, void* client) {
  // The filter given to the selection defaults. It forwards to the collectors' filter, so both
  // apply the same limit.
  return ZR_SIWIZ_blocking_face_filter(candidate, type, client);
}

void ZR_SIWIZ_bkface_store_values(MT_dialog_p dialog, ZR_SIWIZ_bkface_step* step) {
  ZR_SIWIZ_bkface_group* group = blockingGroup(step);
  // Option 0 is the blocked region toggle and option 1 the contour toggle. The angle is stored
  // even while its field is insensitive.
  group->setBlockOptions(0, mtAskItem(dialog, kBkRegion)->ivalue);
  group->setBlockOptions(1, mtAskItem(dialog, kBkContour)->ivalue);
  group->setContourAngle(mtAskItem(dialog, kBkAngle)->dvalue);
}

bool eitherOption(MT_dialog_p dialog) {
  // True when either blocking option is on; only then are blocking faces wanted.
  return mtAskItem(dialog, kBkRegion)->ivalue != 0 || mtAskItem(dialog, kBkContour)->ivalue != 0;
}

void ZR_SIWIZ_bkface_update_selection(MT_dialog_p dialog) {
  if (eitherOption(dialog)) {
    // Enables this step's one filter triple and prompts for faces.
    const SEL_filter_triple_s faces = {70, 2, 20};
    SEL_enable_filter_triples(ZR_SIWIZ_ask_selection(), 1, &faces);
    mtPromptArea("Select blocking faces");
  } else {
    // With both options off, no filter triple is enabled and the prompt offers Next instead.
    SEL_enable_filter_triples(ZR_SIWIZ_ask_selection(), 0, nullptr);
    mtPromptArea("Turn on desired blocking face option or choose Next >  to continue");
  }
}

void ZR_SIWIZ_bkface_start_selection(MT_dialog_p dialog, ZR_SIWIZ_bkface_step* step) {
  // The changed flag restarts with each start of selection.
  blockingChanged = false;
  ZR_UTIL_init_collector_data_b(&blockingCollectors);
  blockingCollectors.kind = blockingToolbarMethod;
  blockingCollectors.filter = ZR_SIWIZ_blocking_face_filter;
  blockingCollectors.filterClient = step;
  DISP_refresh();
  std::vector<tag_t> faces = storedBlockingFaces(step);
  const int count = static_cast<int>(faces.size());
  // A stored list of 1 to 10000 faces is reloaded with Next on. An empty or oversized list turns
  // Next off and makes the group unready.
  if (count >= 1 && count <= kMaxBlockingFaces) {
    WIZ_change_next_sensitivity(dialog, true);
    tag_t collector = NULL_TAG;
    blockingGroup(step)->askbkFaceCollector(&collector);
    loadList(collector, faces);
  } else {
    step->askGroup()->setReadyForApply(false);
    WIZ_change_next_sensitivity(dialog, false);
  }
  SEL_highlight_list(sharedList());
  if (int rc = ZR_UTIL_enable_collectors(&blockingCollectors, ZR_SIWIZ_ask_selection(), 0)) ERROR_raise(rc);
  // Recorded only after the enable succeeded; a failure has already been raised.
  blockingCollectorsOn = true;
}

void ZR_SIWIZ_block_option_changed_cb(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_SIWIZ_bkface_step*>(client);
  // The angle field is editable only while the contour option is on.
  mtChangeItemSensitivity(dialog, kBkAngle, mtAskItem(dialog, kBkContour)->ivalue != 0);
  // Collectors are disabled first, so the start of selection below enables them afresh.
  if (blockingCollectorsOn) {
    ZR_UTIL_disable_collectors(&blockingToolbarMethod, ZR_SIWIZ_ask_selection());
    blockingCollectorsOn = false;
  }
  if (eitherOption(dialog)) {
    ZR_SIWIZ_bkface_start_selection(dialog, step);
  } else {
    // With both options off no faces are needed, so the list is dropped and Next is allowed.
    SEL_free_list(sharedList());
    WIZ_change_next_sensitivity(dialog, true);
  }
  // The values are stored after the selection is set up; the filter and prompt then follow the
  // options.
  ZR_SIWIZ_bkface_store_values(dialog, step);
  ZR_SIWIZ_bkface_update_selection(dialog);
}

void ZR_SIWIZ_bkface_selection_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SIWIZ_bkface_step*>(client);
  std::vector<tag_t> faces = storedBlockingFaces(step);
  const bool changed = updatedFaces(&faces);
  // Next is off for no faces or for more than 10000. The faces are stored in every case, so the
  // check at Next sees the same count.
  if (faces.empty()) {
    WIZ_change_next_sensitivity(dialog, false);
  } else if (static_cast<int>(faces.size()) > kMaxBlockingFaces) {
    const char* lines[] = {"The number of blocking faces is larger than the allowed range."};
    mtErrorDialog("Selection", lines, 1);
    WIZ_change_next_sensitivity(dialog, false);
  } else {
    WIZ_change_next_sensitivity(dialog, true);
  }
  blockingGroup(step)->setbkFaces(static_cast<int>(faces.size()), faces.data());
  SEL_highlight_list(sharedList());
  if (changed) blockingChanged = true;
}

void ZR_SIWIZ_contour_angle_activate_cb(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_SIWIZ_bkface_step*>(client);
  // The dialog's values are stored first, because check_input reads them from the group.
  ZR_SIWIZ_bkface_store_values(dialog, step);
  step->check_input();
}

void ZR_SIWIZ_bkface_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SIWIZ_bkface_step*>(client);
  ZR_SIWIZ_bkface_group* group = blockingGroup(step);
  int region = 0, contour = 0;
  double angle = 0.0;
  group->askBlockOptions(0, &region);
  group->askBlockOptions(1, &contour);
  group->askContourAngle(&angle);
  // Stored options show as 0 or 1, whatever nonzero value the group holds.
  mtAskItem(dialog, kBkRegion)->ivalue = region ? 1 : 0;
  mtAskItem(dialog, kBkContour)->ivalue = contour ? 1 : 0;
  mtAskItem(dialog, kBkAngle)->dvalue = angle;
  mtChangeItemSensitivity(dialog, kBkAngle, contour != 0);
  // Next starts on, because with both options off no faces are needed; the start of selection may
  // turn it off.
  WIZ_change_next_sensitivity(dialog, true);
  if (region || contour) ZR_SIWIZ_bkface_start_selection(dialog, step);
  ZR_SIWIZ_bkface_update_selection(dialog);
  step->askGroup()->setReadyForApply(true);
  facesAppOf(step)->setCurrentDialogData(dialog);
}

void ZR_SIWIZ_bkface_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SIWIZ_bkface_step*>(client);
  // As in the body step, a new collector is made only for a changed selection, and it replaces the
  // old one.
  if (blockingChanged) {
    tag_t old = NULL_TAG;
    blockingGroup(step)->askbkFaceCollector(&old);
    blockingGroup(step)->setbkFaceCollector(storeCollector(storedBlockingFaces(step), old));
  }
  if (blockingCollectorsOn) {
    ZR_UTIL_disable_collectors(&blockingToolbarMethod, ZR_SIWIZ_ask_selection());
    blockingCollectorsOn = false;
  }
  SEL_free_list(sharedList());
  // The options and angle are stored from the closing dialog after the selection is freed.
  ZR_SIWIZ_bkface_store_values(data->dialog, step);
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

// Puts every process-wide value of both face steps back to its start, and the shared selection to
// a default-constructed one.
void ZR_SIWIZ_reset_face_state() {
  bodySide = kUndecided;
  bodyChanged = false;
  bodyCollectors = UI_SC_data_s{};
  bodyToolbarMethod = 1;
  blockingChanged = false;
  blockingCollectors = UI_SC_data_s{};
  blockingToolbarMethod = 1;
  blockingCollectorsOn = false;
  SEL_selection_p selection = ZR_SIWIZ_ask_selection();
  *selection = SEL_selection_s();
}

namespace Corvane {

int ZR_SIWIZ_bdface_step::uiMain() {
  MT_item_s items[kBdCount];
  drawIntroArea(items, kBdIntro);
  tessun::setSeparator(items[kBdSeparator]);
  tessun::setBitmap(items[kBdBitmap], "illu_stone_body.bmp");
  tessun::setLabel(items[kBdHint], "Hint: F3 hides the wizard dialog.");
  tessun::setSelection(items[kBdSelection]);
  items[kBdSelection].selection = ZR_SIWIZ_ask_selection();
  // The selection callback receives this step; no filter is given here, because the body
  // collectors carry the side filter.
  SEL_set_defaults(ZR_SIWIZ_ask_selection(), 32, 0, nullptr, ZR_SIWIZ_bdface_selection_cb, this);
  return tessun::runStepDialog(this, items, kBdCount, ZR_SIWIZ_bdface_step_construct_cb,
                               ZR_SIWIZ_bdface_step_destroy_cb, this);
}

bool ZR_SIWIZ_bdface_step::check_input() {
  int count = 0;
  // A null tags pointer asks for the count only, so nothing has to be freed.
  static_cast<ZR_SIWIZ_bdface_group*>(askGroup())->askbdFaces(&count, nullptr);
  const bool ok = count > 0;
  if (!ok) {
    const char* lines[] = {"No body face is selected."};
    mtErrorDialog("No Selection", lines, 1);
  }
  // The status area is cleared whether the check passes or not.
  mtClearStatusArea();
  setResult(ok);
  return ok;
}

int ZR_SIWIZ_bkface_step::uiMain() {
  MT_item_s items[kBkCount];
  drawIntroArea(items, kBkIntro);
  tessun::setSeparator(items[kBkSeparator]);
  tessun::setLabel(items[kBkDefinitions], "Definitions:");
  tessun::setLabel(items[kBkRegionText],
                   "Blocked Region: Area on the body face where the impingement of stones is Blocked.");
  tessun::setLabel(items[kBkContourText], "Blocked Contour: Curves on the blocking face representing stones that are "
                                          "blocked for a given impingement angle.");
  tessun::setSeparator(items[kBkSeparator2]);
  tessun::setToggle(items[kBkRegion], "Show Blocked Region", false);
  tessun::setToggle(items[kBkContour], "Display Contour on Blocking Face", false);
  // Both toggles share one callback, which restarts selection and stores the values.
  for (int item : {kBkRegion, kBkContour}) {
    items[item].valueChanged = ZR_SIWIZ_block_option_changed_cb;
    items[item].valueClient = this;
  }
  tessun::setRealField(items[kBkAngle], "Contour Angle", 0.0);
  // Confirming an angle stores and checks it at once; a failure shows the error but keeps the
  // value.
  items[kBkAngle].valueChanged = ZR_SIWIZ_contour_angle_activate_cb;
  items[kBkAngle].valueClient = this;
  tessun::setLabel(items[kBkHint], "Hint: F3 hides the wizard dialog.");
  tessun::setSelection(items[kBkSelection]);
  items[kBkSelection].selection = ZR_SIWIZ_ask_selection();
  SEL_set_defaults(ZR_SIWIZ_ask_selection(), 32, 0, ZR_SIWIZ_blocking_face_limit_filter,
                   ZR_SIWIZ_bkface_selection_cb, this);
  // The face filter starts off; the options switch it on.
  SEL_enable_filter_triples(ZR_SIWIZ_ask_selection(), 0, nullptr);
  return tessun::runStepDialog(this, items, kBkCount, ZR_SIWIZ_bkface_step_construct_cb,
                               ZR_SIWIZ_bkface_step_destroy_cb, this);
}

bool ZR_SIWIZ_bkface_step::check_input() {
  auto* group = static_cast<ZR_SIWIZ_bkface_group*>(askGroup());
  int region = 0, contour = 0, count = 0;
  double angle = 0.0;
  group->askBlockOptions(0, &region);
  group->askBlockOptions(1, &contour);
  group->askbkFaces(&count, nullptr);
  group->askContourAngle(&angle);
  bool ok = true;
  // With both options off, the step passes whatever faces and angle are stored.
  if (region || contour) {
    if (count == 0) {
      const char* lines[] = {"No blocking face is selected."};
      mtErrorDialog("No Selection", lines, 1);
      ok = false;
    } else if (count > kMaxBlockingFaces) {
      const char* lines[] = {"The number of blocking faces is larger than the allowed range."};
      mtErrorDialog("Selection", lines, 1);
      ok = false;
    } else if (contour && (angle < 0.0 || angle >= 90.0)) {
      tessun::showInputError(
          {"Contour Angle:", "The value is outside the allowed range.", "Enter a value between 0.0 and 90.0. "});
      ok = false;
    }
  }
  mtClearStatusArea();
  setResult(ok);
  return ok;
}

}  // namespace Corvane
