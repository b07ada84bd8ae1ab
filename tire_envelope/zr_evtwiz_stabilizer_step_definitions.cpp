// The "Stabilizer Bar Step": the curves of the stabilizer bar's left and
// right halves, picked in the model with a choice of the half the next picks
// belong to. The lists are the step's own; the MacPherson template record
// gets a copy each time the dialog closes, for the mechanism build.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/zr_wiz_registration.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/om.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace Corvane {

void ZR_EVTWIZ_stabilizer_dialog_created_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_stabilizer_dialog_destroyed_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
void ZR_EVTWIZ_stabilizer_side_cb(MT_dialog_p dialog, int item, void* client);
void ZR_EVTWIZ_stabilizer_curves_selected_cb(MT_dialog_p dialog, void* client);

namespace {

// Indexes into the items array handed to runStepDialog; the side item's value chooses the half.
enum { kStabLabel = 2, kStabFilter = 3, kStabSide = 4, kStabSelection = 5, kStabItems = 6 };

// The half new picks go to (0 left, 1 right), and whether both halves have
// curves, so that Next may go on: single-run state of the open dialog.
int stabSide = 0;
bool stabBothSides = false;

// Reads the OM tag array element by element. The result is empty when the attribute holds none.
std::vector<tag_t> stabTags(const OM::Object* object, const OM::AttributeId& id) {
  std::vector<tag_t> out;
  const int n = OM_ask_array_length(object, id);
  for (int i = 0; i < n; ++i) out.push_back(OM_ask_tag_elem(object, id, i));
  return out;
}

// `*count` is always set. The array is allocated with SM_alloc only when there are tags and `tags`
// is not null, and the caller frees it. With no tags, `*tags` is left untouched.
void stabAsk(const OM::Object* object, const OM::AttributeId& id, int* count, tag_t** tags) {
  const std::vector<tag_t> held = stabTags(object, id);
  *count = static_cast<int>(held.size());
  if (held.empty() || !tags) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * held.size()));
  std::copy(held.begin(), held.end(), *tags);
}

// An empty set is ignored, so this cannot clear a list. Clearing goes through stabRemove, which
// writes even an empty result.
void stabSet(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  tessun::setTags(object, id, count, tags);
}

// Appends without a duplicate check. The selection callback passes only tags that neither half
// holds.
void stabAdd(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  std::vector<tag_t> held = stabTags(object, id);
  held.insert(held.end(), tags, tags + count);
  tessun::setTags(object, id, static_cast<int>(held.size()), held.data());
}

// Removes every occurrence of each given tag and writes the result, also when it is empty.
void stabRemove(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  std::vector<tag_t> held = stabTags(object, id);
  held.erase(std::remove_if(held.begin(), held.end(), [&](tag_t t) { return std::find(tags, tags + count, t) != tags + count; }),
             held.end());
  tessun::setTags(object, id, static_cast<int>(held.size()), held.data());
}

SEL_list_p stabList() { return SEL_ask_selected_objects(ZR_EVTWIZ_ask_selection()); }

// Accepts every object the enabled curve filters let through.
int stabAcceptAll(tag_t, int, void*) { return 1; }

// A fresh copy of a list in host memory for the template record.
void stabCopyInto(const std::vector<tag_t>& tags, int* count, tag_t** array) {
  *count = static_cast<int>(tags.size());
  *array = nullptr;
  // An empty list gives count 0 and a null array rather than a zero-length allocation.
  if (tags.empty()) return;
  *array = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * tags.size()));
  std::copy(tags.begin(), tags.end(), *array);
}

// Pops the selection scope the dialog pushed, also when it is left by a
// failure.
struct StabScope {
  StabScope() { SEL_push_default_scope(); }
  ~StabScope() { SEL_pop_default_scope(); }
  StabScope(const StabScope&) = delete;
  StabScope& operator=(const StabScope&) = delete;
};

}  // namespace

// CenterLineCurvesAttId holds the left half's curves: picks made while the side is 0 are added to
// it.
void ZR_EVTWIZ_stabilizer_step::askCenterLineCurves(int* count, tag_t** tags) {
  stabAsk(this, CenterLineCurvesAttId, count, tags);
}
void ZR_EVTWIZ_stabilizer_step::setCenterLineCurves(int count, const tag_t* tags) {
  stabSet(this, CenterLineCurvesAttId, count, tags);
}
void ZR_EVTWIZ_stabilizer_step::addCenterLineCurves(int count, const tag_t* tags) {
  stabAdd(this, CenterLineCurvesAttId, count, tags);
}
void ZR_EVTWIZ_stabilizer_step::removeCenterLineCurves(int count, const tag_t* tags) {
  stabRemove(this, CenterLineCurvesAttId, count, tags);
}
void ZR_EVTWIZ_stabilizer_step::askRightLineCurves(int* count, tag_t** tags) {
  stabAsk(this, RightLineCurvesAttId, count, tags);
}
void ZR_EVTWIZ_stabilizer_step::setRightLineCurves(int count, const tag_t* tags) {
  stabSet(this, RightLineCurvesAttId, count, tags);
}
void ZR_EVTWIZ_stabilizer_step::addRightLineCurves(int count, const tag_t* tags) {
  stabAdd(this, RightLineCurvesAttId, count, tags);
}
void ZR_EVTWIZ_stabilizer_step::removeRightLineCurves(int count, const tag_t* tags) {
  stabRemove(this, RightLineCurvesAttId, count, tags);
}

void ZR_EVTWIZ_stabilizer_dialog_created_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_stabilizer_step*>(client);
  // The side and the both-halves flag start fresh each time the dialog opens, matching the radio
  // box's initial left choice.
  stabSide = 0;
  stabBothSides = false;
  if (step->askStatus()) {
    SEL_free_list(stabList());
    std::vector<tag_t> all = stabTags(step, ZR_EVTWIZ_stabilizer_step::CenterLineCurvesAttId);
    const std::vector<tag_t> right = stabTags(step, ZR_EVTWIZ_stabilizer_step::RightLineCurvesAttId);
    all.insert(all.end(), right.begin(), right.end());
    for (tag_t t : all) SEL_add_tag_to_list(stabList(), t);
    // On a revisit, Next is allowed as soon as either half holds a curve. The next selection event
    // checks both halves again.
    stabBothSides = !all.empty();
    SEL_highlight_list(stabList());
  }
  WIZ_change_next_sensitivity(dialog, stabBothSides);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Select the left stabilizer bar curves");
}

void ZR_EVTWIZ_stabilizer_side_cb(MT_dialog_p dialog, int item, void*) {
  // Any value other than 1 counts as the left half.
  stabSide = mtAskItem(dialog, item)->ivalue == 1 ? 1 : 0;
  mtPromptArea(stabSide == 1 ? "Select the right stabilizer bar curves" : "Select the left stabilizer bar curves");
}

void ZR_EVTWIZ_stabilizer_curves_selected_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_stabilizer_step*>(client);
  // Next is turned on first and turned off again at the end when a half is left empty.
  WIZ_change_next_sensitivity(dialog, true);
  stabBothSides = true;
  // What this selection event took out leaves both halves.
  const SEL_list_p deselected = SEL_ask_deselected_objects(ZR_EVTWIZ_ask_selection());
  std::vector<tag_t> gone;
  for (const SEL_selected_object_s& e : deselected->entries) gone.push_back(e.tag);
  if (!gone.empty()) {
    // The half a curve belongs to is not looked up, so it is removed from both.
    step->removeCenterLineCurves(static_cast<int>(gone.size()), gone.data());
    step->removeRightLineCurves(static_cast<int>(gone.size()), gone.data());
    for (tag_t t : gone) SEL_find_and_remove_from_list(stabList(), t);
  }
  // What the selection holds and neither half does is new: it goes to the
  // chosen half.
  std::vector<tag_t> held = stabTags(step, ZR_EVTWIZ_stabilizer_step::CenterLineCurvesAttId);
  const std::vector<tag_t> right = stabTags(step, ZR_EVTWIZ_stabilizer_step::RightLineCurvesAttId);
  held.insert(held.end(), right.begin(), right.end());
  std::vector<tag_t> fresh;
  // The check against `fresh` also keeps a tag listed twice in the selection from being added
  // twice.
  for (const SEL_selected_object_s& e : stabList()->entries)
    if (std::find(held.begin(), held.end(), e.tag) == held.end() &&
        std::find(fresh.begin(), fresh.end(), e.tag) == fresh.end())
      fresh.push_back(e.tag);
  if (!fresh.empty()) {
    if (stabSide == 1)
      step->addRightLineCurves(static_cast<int>(fresh.size()), fresh.data());
    else
      step->addCenterLineCurves(static_cast<int>(fresh.size()), fresh.data());
  }
  SEL_highlight_list(stabList());
  // For example, three left curves and no right curves turn Next off and prompt for both halves.
  if (OM_ask_array_length(step, ZR_EVTWIZ_stabilizer_step::CenterLineCurvesAttId) == 0 ||
      OM_ask_array_length(step, ZR_EVTWIZ_stabilizer_step::RightLineCurvesAttId) == 0) {
    WIZ_change_next_sensitivity(dialog, false);
    stabBothSides = false;
    mtPromptArea("Please select curves for both left and right stabilizer bar");
  }
}

void ZR_EVTWIZ_stabilizer_dialog_destroyed_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_stabilizer_step*>(client);
  // The record owns its arrays. The old ones are freed before being replaced with fresh copies of
  // the step's lists, including empty ones.
  sMacpherson_Suspension* record = ZR_EVTWIZ_ask_macpherson();
  SM_free(record->center_line_curves);
  SM_free(record->right_line_curves);
  stabCopyInto(stabTags(step, ZR_EVTWIZ_stabilizer_step::CenterLineCurvesAttId), &record->num_center_line_curves,
               &record->center_line_curves);
  stabCopyInto(stabTags(step, ZR_EVTWIZ_stabilizer_step::RightLineCurvesAttId), &record->num_right_line_curves,
               &record->right_line_curves);
  SEL_free_list(stabList());
}

int ZR_EVTWIZ_stabilizer_step::uiMain() {
  KZUI_selection_s* selection = ZR_EVTWIZ_ask_selection();
  SEL_free_list(SEL_ask_selected_objects(selection));
  // Selection events go to the curves callback with this step as client. stabAcceptAll lets every
  // filtered object through.
  SEL_set_defaults(selection, 32, 0, stabAcceptAll, ZR_EVTWIZ_stabilizer_curves_selected_cb, this);
  const SEL_filter_triple_s curves[] = {{3, 0, -1}, {5, 0, -1}, {9, 0, -1}};
  SEL_enable_filter_triples(selection, 3, curves);
  MT_item_s items[kStabItems];
  drawIntroArea(items, 0);
  tessun::setLabel(items[kStabLabel], "Select the stabilizer bar curves.");
  tessun::setChoice(items[kStabFilter], MT_OPTION_MENU, "Filter", {"Curves"}, 0);
  tessun::setChoice(items[kStabSide], MT_RADIO_BOX, "Select Curves Position",
                    {"Left Stabilize bar curves", "Right Stabilize bar curves"}, 0);
  items[kStabSide].choicePictures = {"bridge_curve1", "bridge_curve2"};
  items[kStabSide].valueChanged = ZR_EVTWIZ_stabilizer_side_cb;
  items[kStabSide].valueClient = this;
  tessun::setSelection(items[kStabSelection]);
  items[kStabSelection].selection = selection;
  int result = 0;
  {
    StabScope scope;
    result = tessun::runStepDialog(this, isAppEdit(), items, kStabItems, ZR_EVTWIZ_stabilizer_dialog_created_cb,
                                   ZR_EVTWIZ_stabilizer_dialog_destroyed_cb, this);
  }
  // Results other than Next pass through. Next with a half empty becomes 0, so the wizard stays on
  // the step.
  if (result != MT_NEXT) return result;
  if (!stabBothSides) return 0;
  // Before leaving, a pending update runs, the callbacks are registered and the scenario pre-entry
  // runs. Any failure is raised.
  if (UPDATE_ask_update_pending())
    if (int rc = ZR_update_do_update()) ERROR_raise(rc);
  SF_UI__register_all_cbs();
  if (int rc = SFMOD_pre_enter_scenario()) ERROR_raise(rc);
  // With PDM integration, the work part's file must already exist. A master part never saved gets
  // a warning and returns 0, which keeps the wizard on this step.
  if (ZR_ask_pdm_integration_active()) {
    int saved = 0;
    char* file = nullptr;
    if (int rc = PART_ask_file_name(CONTEXT_ask_work_part(), &file)) ERROR_raise(rc);
    const int rc = KZMGR_check_file_existence(file, &saved);
    SM_free(file);
    if (rc) ERROR_raise(rc);
    if (saved == 0) {
      const char* lines[] = {"The master part is a new part and has not been saved.",
                             "It should be saved before entering next step."};
      mtWarningDialog("Master Part", lines, 2);
      return 0;
    }
  }
  return MT_NEXT;
}

}  // namespace Corvane
