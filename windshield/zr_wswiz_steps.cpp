// What the windshield vision zone wizard's step dialogs share: the groups
// of a step's application, the windshield group's picked lists and the
// wiper arms' default sets.
#include "windshield/zr_wswiz_steps.h"

#include <algorithm>

#include "foundation/zr_rule_selection.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "windshield/zr_wswiz_writer.h"

namespace wswiz {

using namespace Corvane;

// Casts without a check, so it needs a step of this wizard's application.
ZR_WSWIZ_app* appOf(WIZARD_step* step) { return static_cast<ZR_WSWIZ_app*>(step->askApp()); }

int standardOf(ZR_WSWIZ_app* app) {
  int standard = 0;
  ZR_WSWIZ_standard_group(app)->askStandard(&standard);
  return standard;
}

// ECE and GB are the two standards without area C; the report hides that row for them.
bool withoutAreaC(int standard) { return standard == ZR_WSWIZ_ECE || standard == ZR_WSWIZ_GB; }

ZR_WIZ_design_step* currentStepOf(WIZARD_step_group* group) {
  WIZARD_step* step = group->askApp()->getCurrentStep();
  // Null when there is no current step or it belongs to another group, so callers can skip
  // marking.
  return step && step->askGroup() == group ? static_cast<ZR_WIZ_design_step*>(step) : nullptr;
}

void markDone(ZR_WIZ_design_step* step) {
  step->setStatus(true);
  step->setResult(true);
}

namespace {

// The selected objects of the single selection data that every picking page shares.
SEL_list_p sharedList() { return SEL_ask_selected_objects(ZR_WSWIZ_ask_selection_data()); }

std::vector<tag_t> takeArray(int count, tag_t* tags) { return tessun::heldSelection(count, tags, NULL_TAG).objects; }

}  // namespace

std::vector<tag_t> storedTags(ZR_WSWIZ_ws_group* group, const PickedList& list) {
  int count = 0;
  tag_t* tags = nullptr;
  (group->*list.ask)(&count, &tags);
  return takeArray(count, tags);
}

// The old list is freed before the structure is reset, since the reset drops its pointer. The
// picked callback gets the step as its client data.
SEL_selection_p armSelection(WIZARD_step* step, SEL_select_cb_f picked) {
  SEL_selection_p selection = ZR_WSWIZ_ask_selection_data();
  SEL_free_list(SEL_ask_selected_objects(selection));
  *selection = SEL_selection_s();
  SEL_set_defaults(selection, 32, 0, nullptr, picked, step);
  return selection;
}

std::vector<tag_t> loadPicked(ZR_WSWIZ_ws_group* group, PickedList* list) {
  std::vector<tag_t> tags = storedTags(group, *list);
  SEL_free_list(sharedList());
  // Clearing the shared list first means an empty stored list loads nothing.
  if (tags.empty()) return tags;
  tag_t collector = NULL_TAG, loaded = NULL_TAG;
  (group->*list->askCollector)(&collector);
  // An existing collector is loaded on its own in place of the stored tags.
  if (collector != NULL_TAG)
    ZR_UTIL_load_selection_list(sharedList(), 1, &collector, &loaded);
  else
    ZR_UTIL_load_selection_list(sharedList(), static_cast<int>(tags.size()), tags.data(), &loaded);
  return tags;
}

void finishOpening(MT_dialog_p dialog, WIZARD_step* step, PickedList* list, const char* prompt) {
  SEL_highlight_list(sharedList());
  if (int rc = ZR_UTIL_enable_collectors(&list->collectors, ZR_WSWIZ_ask_selection_data(), 0)) ERROR_raise(rc);
  appOf(step)->setCurrentDialogData(dialog);
  mtPromptArea(prompt);
}

std::vector<tag_t> takePicks(ZR_WSWIZ_ws_group* group, PickedList* list) {
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(ZR_WSWIZ_ask_selection_data(), &numSelected, &selected, &numDeselected,
                                         &deselected);
  // Stored {a, b}, selected {b, c} and deselected {a} give {b, c}. A tag already stored is not
  // added twice, and a deselected tag is removed wherever it appears.
  const std::vector<tag_t> in = takeArray(numSelected, selected), out = takeArray(numDeselected, deselected);
  std::vector<tag_t> tags = storedTags(group, *list);
  for (tag_t t : in)
    if (std::find(tags.begin(), tags.end(), t) == tags.end()) tags.push_back(t);
  for (tag_t t : out) tags.erase(std::remove(tags.begin(), tags.end(), t), tags.end());
  (group->*list->set)(static_cast<int>(tags.size()), tags.empty() ? nullptr : tags.data());
  SEL_highlight_list(sharedList());
  // Only an actual selection or deselection marks the list changed, which is what lets storePicked
  // write it.
  if (!in.empty() || !out.empty()) list->changed = true;
  return tags;
}

void storePicked(ZR_WSWIZ_ws_group* group, PickedList* list) {
  std::vector<tag_t> tags = storedTags(group, *list);
  tag_t collector = NULL_TAG;
  (group->*list->askCollector)(&collector);
  // An unchanged list keeps its collector. A changed one is stored with the old collector, and the
  // collector returned replaces it.
  if (list->changed) {
    tag_t made = NULL_TAG;
    ZR_UTIL_store_selection_list(sharedList(), static_cast<int>(tags.size()), tags.empty() ? nullptr : tags.data(),
                                 collector, &made);
    (group->*list->setCollector)(made);
  }
  // The collectors are disabled and the shared list freed, whether or not anything was stored.
  ZR_UTIL_disable_collectors(&list->collectors.kind, ZR_WSWIZ_ask_selection_data());
  SEL_free_list(sharedList());
}

bool pointPosition(tag_t point, double xyz[3]) {
  // The host's answer for a tag that names no point (any more).
  constexpr int kNoPoint = 630001;
  xyz[0] = xyz[1] = xyz[2] = 0.0;
  if (point == NULL_TAG) return false;
  const int rc = HK_POINT_ask_coordinates(point, xyz);
  if (rc == kNoPoint) {
    // Zeroed again because the failed call may have written into xyz.
    xyz[0] = xyz[1] = xyz[2] = 0.0;
    return false;
  }
  if (rc != 0) ERROR_raise(rc);
  return true;
}

// Only entries marked picked are checked. One whose point has no readable position loses its tag
// and its flag, and the return value says whether any did.
bool forgetGonePoints(tag_t points[2], bool picked[2]) {
  bool forgot = false;
  for (int i = 0; i < 2; ++i) {
    double xyz[3];
    if (!picked[i] || pointPosition(points[i], xyz)) continue;
    points[i] = NULL_TAG;
    picked[i] = false;
    forgot = true;
  }
  return forgot;
}

void defaultArms(const ZR_ws_default_value_s& v, int pattern, bool leftHandDrive, ZR_ws_wiper_arm_s* left,
                 ZR_ws_wiper_arm_s* right) {
  // Pattern 0 takes the tandem pair for the drive side, 1 the opposite pair, and any other value
  // the single arm for both sides.
  if (pattern == 0) {
    *left = v.wiper[leftHandDrive ? ZR_WS_LHD_TANDEM_LEFT : ZR_WS_RHD_TANDEM_LEFT];
    *right = v.wiper[leftHandDrive ? ZR_WS_LHD_TANDEM_RIGHT : ZR_WS_RHD_TANDEM_RIGHT];
  } else if (pattern == 1) {
    *left = v.wiper[ZR_WS_OPPOSITE_LEFT];
    *right = v.wiper[ZR_WS_OPPOSITE_RIGHT];
  } else {
    *left = *right = v.wiper[ZR_WS_SINGLE];
  }
}

}  // namespace wswiz
