// The occupant packaging wizard's "Vision - Front View" step: its dialog with
// the four feature boxes, "Create" and the windshield pick (kept in the
// wizard's selection holder while the dialog is open, in the step between
// displays), and the group's creation of the chosen vision features.
#include "packaging/zr_saewiz_vision.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/select.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"
#include "packaging/zr_vpack_vision.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_vision_step;

// Items of the dialog, from the step's first item.
enum {
  kVisionIntro = 0,
  kVisionSeparator,
  kVisZone,
  kGlaze,
  kDFV,
  kAPO,
  kVisionFrame,
  kColumn,
  kVisionCreate,
  kColumnEnd,
  kVisionFrameEnd,
  kVisionSelection,
  kVisionItemCount
};

constexpr int kOptionCount = 4;
constexpr int kOptionItems[kOptionCount] = {kVisZone, kGlaze, kDFV, kAPO};
// The boxes of the features made from the windshield.
constexpr int kGeometryItems[] = {kVisZone, kGlaze, kDFV};

// What a step held when its group last made its features in this run: a
// dialog closed with the same options and pick does not ask for them again,
// so that Next after "Create" does not make the same features a second
// time.
struct Applied {
  ZR_SAEWIZ_vision_step* step = nullptr;
  bool options[kOptionCount] = {false, false, false, false};
  std::vector<tag_t> pick;
};

// Module state of the step's dialog.
struct VisionState {
  UI_SC_data_s collectorData;
  int toolbarMethod = 0;
  bool selectionChanged = false;
  int vehicleClass = 0;
  Applied lastApplied;
};
VisionState visionState;
const tessun::LibraryStateReset visionReset([] { visionState = VisionState(); });

SEL_list_p selectionList() { return SEL_ask_selected_objects(ZR_SAEWIZ_ask_selection()); }

ZR_SAEWIZ_vision_step* visionStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_vision_step*>(group->getStepAtIndex(0));
}

std::vector<tag_t> storedPick(ZR_SAEWIZ_vision_step* step) {
  int count = 0;
  tag_t* tags = nullptr;
  step->askWindshieldGeom(&count, &tags);
  tessun::HostArray<tag_t> held(tags);
  return tags ? std::vector<tag_t>(tags, tags + count) : std::vector<tag_t>();
}

void storedOptions(ZR_SAEWIZ_vision_step* step, bool options[kOptionCount]) {
  step->askVisZoneOption(&options[0]);
  step->askGlazeOption(&options[1]);
  step->askDFVOption(&options[2]);
  step->askAPOOption(&options[3]);
}

Applied snapshot(ZR_SAEWIZ_vision_step* step) {
  Applied c;
  c.step = step;
  storedOptions(step, c.options);
  c.pick = storedPick(step);
  return c;
}

bool sameAsApplied(ZR_SAEWIZ_vision_step* step) {
  const Applied& applied = visionState.lastApplied;
  if (applied.step != step) return false;
  const Applied now = snapshot(step);
  return std::equal(now.options, now.options + kOptionCount, applied.options) && now.pick == applied.pick;
}

// The windshield boxes are usable with objects picked, the glazing box never
// in a class B vehicle.
void geometrySensitivity(MT_dialog_p dialog, bool picked) {
  for (int item : kGeometryItems) mtChangeItemSensitivity(dialog, item, picked);
  if (picked && visionState.vehicleClass == 1) mtChangeItemSensitivity(dialog, kGlaze, false);
}

void toggleChanged(MT_dialog_p dialog, int, void*) { ZR_SAEWIZ_vision_step_toggle_cb(dialog); }

// Frees the extraction table when the apply ends, also by a failure.
struct TableFree {
  void operator()(DIEDES_extraction_table_s* table) const { DIEDES_UTILS_free_extraction_table(table); }
};

}  // namespace

void ZR_SAEWIZ_vision_step_toggle_cb(MT_dialog_p dialog) {
  bool usable = false;
  for (int item : kOptionItems) {
    const MT_item_s* box = mtAskItem(dialog, item);
    usable = usable || (box->sensitive && box->ivalue != 0);
  }
  mtChangeItemSensitivity(dialog, kVisionCreate, usable);
}

void ZR_SAEWIZ_vision_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_vision_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const bool status = step->askStatus(), firstEdit = step->askFirstEdit();
  const std::string occupant = ZR_SAEWIZ_group_rule_name(step->askGroup());

  visionState.selectionChanged = false;
  ZR_UTIL_init_collector_data_b(&visionState.collectorData);
  DISP_refresh();
  visionState.vehicleClass = zrvpack::readInteger(occupant, "vehicle_class", 0);

  // The first display of a run or of an edit starts from the defaults with
  // nothing picked; later displays show what the step holds.
  bool options[kOptionCount];
  std::vector<tag_t> pick;
  tag_t collector = NULL_TAG;
  if (!status || firstEdit) {
    std::copy(record.vision_feature_options, record.vision_feature_options + kOptionCount, options);
    step->setWindshieldGeom(0, nullptr);
    visionState.lastApplied = Applied();
  } else {
    storedOptions(step, options);
    pick = storedPick(step);
    step->askWindCollector(&collector);
  }
  for (int i = 0; i < kOptionCount; ++i) mtAskItem(dialog, kOptionItems[i])->ivalue = options[i] ? 1 : 0;

  if (!pick.empty()) {
    step->setWindshieldGeom(static_cast<int>(pick.size()), pick.data());
    tag_t loaded = NULL_TAG;
    if (collector != NULL_TAG)
      ZR_UTIL_load_selection_list(selectionList(), 1, &collector, &loaded);
    else
      ZR_UTIL_load_selection_list(selectionList(), static_cast<int>(pick.size()), pick.data(), &loaded);
  }
  geometrySensitivity(dialog, !pick.empty());
  if (visionState.vehicleClass == 1) mtAskItem(dialog, kGlaze)->ivalue = 0;

  ZR_SAEWIZ_vision_step_toggle_cb(dialog);
  SEL_highlight_list(selectionList());
  zrvpack::check(ZR_UTIL_enable_collectors(&visionState.collectorData, ZR_SAEWIZ_ask_selection(), 0));
  ZR_SAEWIZ_finish_construct(
      dialog, step,
      "Create A-Pillar Obstruction feature directly or select windshield geometry to create other vision "
      "features as well");
}

void ZR_SAEWIZ_vision_step_select_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_vision_step*>(client);
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(ZR_SAEWIZ_ask_selection(), &numSelected, &selected, &numDeselected,
                                         &deselected);
  tessun::HostArray<tag_t> heldSelected(selected), heldDeselected(deselected);
  std::vector<tag_t> pick = storedPick(step);
  for (int i = 0; selected && i < numSelected; ++i)
    if (std::find(pick.begin(), pick.end(), selected[i]) == pick.end()) pick.push_back(selected[i]);
  for (int i = 0; deselected && i < numDeselected; ++i)
    pick.erase(std::remove(pick.begin(), pick.end(), deselected[i]), pick.end());
  step->setWindshieldGeom(static_cast<int>(pick.size()), pick.empty() ? nullptr : pick.data());

  geometrySensitivity(dialog, !pick.empty());
  // "Create" follows what the pick made usable.
  ZR_SAEWIZ_vision_step_toggle_cb(dialog);
  SEL_highlight_list(selectionList());
  if (numSelected > 0 || numDeselected > 0) visionState.selectionChanged = true;
}

void ZR_SAEWIZ_vision_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_vision_step*>(client);
  MT_dialog_p dialog = data->dialog;
  std::vector<tag_t> pick = storedPick(step);
  if (visionState.selectionChanged) {
    tag_t old = NULL_TAG, made = NULL_TAG;
    step->askWindCollector(&old);
    ZR_UTIL_store_selection_list(selectionList(), static_cast<int>(pick.size()), pick.empty() ? nullptr : pick.data(),
                                 old, &made);
    step->setWindCollector(made);
  }
  ZR_UTIL_disable_collectors(&visionState.toolbarMethod, ZR_SAEWIZ_ask_selection());
  SEL_free_list(selectionList());

  step->setVisZoneOption(mtAskItem(dialog, kVisZone)->ivalue != 0);
  step->setGlazeOption(mtAskItem(dialog, kGlaze)->ivalue != 0);
  step->setDFVOption(mtAskItem(dialog, kDFV)->ivalue != 0);
  step->setAPOOption(mtAskItem(dialog, kAPO)->ivalue != 0);
  // Features the group has made already are not asked for again.
  step->askGroup()->setReadyForApply(!sameAsApplied(step));
}

namespace Corvane {

// Vision - Front View group.
ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_vision_group, 0x50, ZR_SAEWIZ_SCHEMA)

int ZR_SAEWIZ_vision_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_vision_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

bool ZR_SAEWIZ_vision_group::isAvailable() {
  const bool eyellipse = ZR_SAEWIZ_has_eyellipse(ZR_SAEWIZ_group_rule_name(this).c_str());
  // The features are no children of the occupant: there is no "done" icon.
  setIcon(ZR_SAEWIZ_feature_icon(visionStepOf(this), false));
  return eyellipse;
}

void ZR_SAEWIZ_vision_group::apply() {
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_vision_step* step = visionStepOf(this);
  const std::string occupant = ZR_SAEWIZ_group_rule_name(this);
  bool options[kOptionCount];
  storedOptions(step, options);
  std::vector<tag_t> pick = storedPick(step);
  tag_t collector = NULL_TAG;
  step->askWindCollector(&collector);
  const int count = static_cast<int>(pick.size());

  // A collector stands only for objects of the work part.
  if (count > 0 && !ZRINT_objs_is_in_work_part(count, pick.data(), true)) {
    if (collector != NULL_TAG) {
      zrvpack::check(UPDATE_log_entity_to_delete(collector));
      step->setWindCollector(NULL_TAG);
    }
    collector = NULL_TAG;
  }
  // Objects of other parts are linked into the work part and the pick
  // refers to the linked objects.
  std::unique_ptr<DIEDES_extraction_table_s, TableFree> table;
  if (count > 0) {
    DIEDES_extraction_table_p made = nullptr;
    zrvpack::check(DIEDES_UTILS_create_extraction_table(static_cast<ZR_SAEWIZ_app*>(askApp())->askFrec(), count,
                                                        pick.data(), &made));
    table.reset(made);
    std::vector<tag_t> mapped(pick.size(), NULL_TAG);
    zrvpack::check(ZR_map_from_extraction_table(table.get(), count, pick.data(), mapped.data()));
    ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
    pick = mapped;
  }

  step->setStatus(true);
  step->setResult(true);
  const char* name = occupant.c_str();
  if (count > 0) {
    if (options[0]) ZR_VPACK_create_vision_zones(name, count, pick.data(), collector);
    if (options[1]) ZR_VPACK_create_glazing_shade_bands(name, count, pick.data(), collector);
    if (options[2]) ZR_VPACK_create_dfv(name, count, pick.data(), collector);
  }
  table.reset();
  if (options[3]) ZR_VPACK_create_apo(name);
  visionState.lastApplied = snapshot(step);
}

// Vision - Front View step.
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_vision_step, 0x5e, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_vision_step::askWindshieldGeom(int* count, tag_t** tags) {
  *count = OM_ask_array_length(this, WindshieldGeomAttId);
  if (*count <= 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*tags)[i] = OM_ask_tag_elem(this, WindshieldGeomAttId, i);
}

void ZR_SAEWIZ_vision_step::setWindshieldGeom(int count, const tag_t* tags) {
  if (count < 0) return;
  OM_set_array_length(this, WindshieldGeomAttId, count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(this, WindshieldGeomAttId, i, tags[i]);
}

int ZR_SAEWIZ_vision_step::uiMain() {
  MT_item_s items[kVisionItemCount];
  drawIntroArea(items, kVisionIntro);
  tessun::setSeparator(items[kVisionSeparator]);
  const char* const labels[kOptionCount] = {"Windshield Vision Zones", "Front Glazing Shade Band",
                                            "Direct Field of View", "A Pillar Obstruction"};
  for (int i = 0; i < kOptionCount; ++i) {
    tessun::setToggle(items[kOptionItems[i]], labels[i], false);
    items[kOptionItems[i]].valueChanged = toggleChanged;
  }
  tessun::setBeginGroup(items[kVisionFrame], 1);
  tessun::setBeginGroup(items[kColumn], 1);
  ZR_SAEWIZ_set_bitmap_button(items[kVisionCreate], "Create", "filenew");
  tessun::setEndGroup(items[kColumnEnd]);
  tessun::setEndGroup(items[kVisionFrameEnd]);
  tessun::setSelection(items[kVisionSelection]);
  items[kVisionSelection].selection = ZR_SAEWIZ_ask_selection();
  SEL_set_defaults(ZR_SAEWIZ_ask_selection(), 32, 0, nullptr, ZR_SAEWIZ_vision_step_select_cb, this);

  const int result = tessun::runStepDialog(this, items, kVisionItemCount, ZR_SAEWIZ_vision_step_construct_cb,
                                           ZR_SAEWIZ_vision_step_destroy_cb, this);
  if (result == WIZ_get_item_offset(this) + kVisionCreate) askGroup()->apply();
  return result;
}

}  // namespace Corvane
