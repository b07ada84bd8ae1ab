// The glazing shade band wizard's groups and the steps other than the
// glazing geometry: the welcome text, the class A eyellipse filter, the
// choice of glazing areas with its check, each group's availability and
// apply (linking an eyellipse of another part, turning a glazing selection
// into work-part objects and checking it), and the navigator: the "Edit"
// actions, the glazing areas done as child nodes, and the jump.
#include <cstring>

#include "foundation/zr_library_state.h"
#include "foundation/zr_rule_params.h"
#include "foundation/zr_rule_selection.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "windshield/zr_glazewiz_app.h"

namespace {

using namespace Corvane;

// The navigator's texts are buffers of this size.
constexpr std::size_t kGlazeNodeTextSize = 133;

// The application's current step when it belongs to `group`; else null.
ZR_WIZ_design_step* glazeStepOf(WIZARD_step_group* group) {
  WIZARD_step* step = group->askApp()->getCurrentStep();
  return step && step->askGroup() == group ? static_cast<ZR_WIZ_design_step*>(step) : nullptr;
}

ZR_GLAZEWIZ_app* glazeAppOf(WIZARD_step_group* group) { return static_cast<ZR_GLAZEWIZ_app*>(group->askApp()); }

// Whether the first step of group `group` passed its check.
bool glazeGroupChecked(WIZARD_step_group* group, int index) {
  return static_cast<ZR_WIZ_design_step*>(group->askApp()->getGroupAtIndex(index)->getStepAtIndex(0))->askResult();
}

// One navigator "Edit" action whose client record names the node, the
// group and the step to open. The navigator frees both.
WIZ_wiznav_3mb_action_s* glazeEditAction(tag_t node, int group, int step) {
  auto* jump = static_cast<ZR_GLAZEWIZ_jump_s*>(SM_alloc_persistent(sizeof(ZR_GLAZEWIZ_jump_s)));
  *jump = {node, group, step};
  return tessun::editActionRecord(ZR_GLAZEWIZ_jump_to_step, jump);
}

// The child nodes in the navigator's order: rear, fixed side, forward.
constexpr int kGlazeChildOrder[ZR_GLAZEWIZ_AREA_COUNT] = {2, 1, 0};

// The area whose step expression of the rule has this tag; -1 when none.
int glazeAreaOfNode(ZR_GLAZEWIZ_app* app, tag_t node) {
  char rule[1024];
  app->askRuleName(rule);
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area) {
    tag_t tag = NULL_TAG;
    if (ZR_ask_step_exp_exist(rule, ZR_GLAZEWIZ_areas[area].key, &tag) && tag == node) return area;
  }
  return -1;
}

// The tag of child node `index`; 0 when there is no such child.
tag_t glazeChildAt(ZR_GLAZEWIZ_geometry_group* group, unsigned int index) {
  int count = 0;
  tag_t* objects = nullptr;
  group->askChildObjects(&count, &objects);
  tessun::HostArray<tag_t> held(objects);
  return index < static_cast<unsigned int>(count) ? objects[index] : NULL_TAG;
}

char* glazeNodeText(const char* text) {
  auto* out = static_cast<char*>(SM_alloc(kGlazeNodeTextSize));
  std::memset(out, 0, kGlazeNodeTextSize);
  std::strncpy(out, text, kGlazeNodeTextSize - 1);
  return out;
}

void glazeRaise(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

// ---- welcome ----------------------------------------------------------------------

enum { kWelcomeIntro = 0, kWelcomeSeparator = 2, kWelcomePurpose, kWelcomeBands, kWelcomeStandard, kWelcomeItems };

void ZR_GLAZEWIZ_welcome_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  WIZ_change_next_sensitivity(dialog, true);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose next to begin");
}

// ---- glazing types ----------------------------------------------------------------

enum { kTypeIntro = 0, kTypeSeparator = 2, kTypeFrame, kTypeToggles, kTypeFrameEnd = kTypeToggles + 3, kTypeItems };

void ZR_GLAZEWIZ_type_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  bool options[ZR_GLAZEWIZ_AREA_COUNT] = {false, false, false};
  ZR_GLAZEWIZ_type_group_of(glazeAppOf(step->askGroup()))->askOptions(options);
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area)
    tessun::dialogItem(dialog, kTypeToggles + area).ivalue = options[area] ? 1 : 0;
  WIZ_change_next_sensitivity(dialog, true);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose glazing areas");
}

void ZR_GLAZEWIZ_type_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  bool options[ZR_GLAZEWIZ_AREA_COUNT];
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area)
    options[area] = tessun::dialogItem(data->dialog, kTypeToggles + area).ivalue == 1;
  step->setStatus(true);
  ZR_GLAZEWIZ_type_group_of(glazeAppOf(step->askGroup()))->setOptions(options);
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

void ZR_GLAZEWIZ_jump_to_step(void* client) {
  const auto* jump = static_cast<const ZR_GLAZEWIZ_jump_s*>(client);
  // What a glazing step had selected does not follow the user elsewhere.
  SEL_free_list(SEL_ask_selected_objects(ZR_GLAZEWIZ_ask_selection()));
  ZR_WIZ_app* running = jump ? ZR_GLAZEWIZ_ask_running_app() : nullptr;
  tessun::jumpToStep(running, jump ? jump->group : 0, jump ? jump->step : 0);
}

namespace Corvane {

// ---- steps ------------------------------------------------------------------------

int ZR_GLAZEWIZ_welcome_step::uiMain() {
  MT_item_s items[kWelcomeItems];
  drawIntroArea(items, kWelcomeIntro);
  tessun::setSeparator(items[kWelcomeSeparator]);
  tessun::setLabel(items[kWelcomePurpose],
                   "This wizard helps you to establish boundaries for shade bands on glazed surfaces in class A "
                   "vehicles.");
  tessun::setLabel(items[kWelcomeBands],
                   "These boundaries are located so that the shade band will provide driver vision protection from "
                   "glare, and occupant comfort with respect to solar radiation. Since shade bands transmit less "
                   "visible light than surrounding glazed surfaces, the boundaries establish limits for the "
                   "driver's field of view");
  tessun::setLabel(items[kWelcomeStandard], "It meets the recommendations of SAE J100 JAN2005.");
  return tessun::runStepDialog(this, items, kWelcomeItems, ZR_GLAZEWIZ_welcome_dialog_init_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

bool ZR_GLAZEWIZ_eye_step::checkEyellipse(bool allowLinked, char* instance) {
  if (!filterEyellipse(allowLinked, instance)) return false;
  ZR_eyellipse_param_s data{};
  if (!ZR_WIZ_ask_eyellipse_data(instance, &data)) return false;
  // Shade bands are laid out from the ellipses of a passenger car's
  // eyellipse; an eyellipse of the 99th percentile alone is not the one
  // the recommendation takes.
  return data.valid && data.ellipseForm && data.vehicleClass == 0 && data.populationPercentile != 1;
}

int ZR_GLAZEWIZ_type_step::uiMain() {
  MT_item_s items[kTypeItems];
  drawIntroArea(items, kTypeIntro);
  tessun::setSeparator(items[kTypeSeparator]);
  tessun::setBeginGroup(items[kTypeFrame], 1);
  items[kTypeFrame].label = "Glazing Areas";
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area)
    tessun::setToggle(items[kTypeToggles + area], ZR_GLAZEWIZ_areas[area].label, true);
  tessun::setEndGroup(items[kTypeFrameEnd]);
  return tessun::runStepDialog(this, items, kTypeItems, ZR_GLAZEWIZ_type_dialog_init_cb,
                               ZR_GLAZEWIZ_type_dialog_destroy_cb, this);
}

bool ZR_GLAZEWIZ_type_step::check_input() {
  if (!askStatus()) {
    tessun::showInputError({"No parameters entered for the Type Step."});
    return false;
  }
  bool options[ZR_GLAZEWIZ_AREA_COUNT] = {false, false, false};
  ZR_GLAZEWIZ_type_group_of(glazeAppOf(askGroup()))->askOptions(options);
  if (options[0] || options[1] || options[2]) return true;
  mtClearStatusArea();
  mtStatusArea("No glazing area has been chosen to be analyzed");
  tessun::showInputError({"You must choose one or more glazing areas to be analyzed."});
  return false;
}

// ---- groups -----------------------------------------------------------------------

void ZR_GLAZEWIZ_wel_group::apply() {
  if (ZR_WIZ_design_step* step = glazeStepOf(this)) {
    step->setStatus(true);
    step->setResult(true);
  }
  setReadyForApply(false);
}

bool ZR_GLAZEWIZ_wel_group::isAvailable() { return true; }

void ZR_GLAZEWIZ_eye_group::apply() {
  setReadyForApply(false);
  ZR_WIZ_design_step* step = glazeStepOf(this);
  if (!step || !step->askStatus()) return;
  // An eyellipse of another part is linked into the work part first; the
  // step stays unchecked when that fails.
  auto* eye = static_cast<ZR_GLAZEWIZ_eye_step*>(step);
  step->setResult(eye->createLinkEyellipse(glazeAppOf(this)->askFrec()) == 0);
}

bool ZR_GLAZEWIZ_eye_group::isAvailable() { return glazeGroupChecked(this, ZR_GLAZEWIZ_WELCOME_GROUP); }
int ZR_GLAZEWIZ_eye_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_GLAZEWIZ_eye_group::askMb3Actions() {
  return glazeEditAction(NULL_TAG, askGroupNumber(), 0);
}

void ZR_GLAZEWIZ_type_group::apply() {
  setReadyForApply(false);
  ZR_WIZ_design_step* step = glazeStepOf(this);
  if (step && step->askStatus()) step->setResult(static_cast<ZR_GLAZEWIZ_type_step*>(step)->check_input());
}

bool ZR_GLAZEWIZ_type_group::isAvailable() { return glazeGroupChecked(this, ZR_GLAZEWIZ_EYE_GROUP); }
int ZR_GLAZEWIZ_type_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_GLAZEWIZ_type_group::askMb3Actions() {
  return glazeEditAction(NULL_TAG, askGroupNumber(), 0);
}

// The area's selection becomes objects of the work part: a collector
// cannot stand for objects of another part (it is logged for deletion),
// and the objects go through the edited feature's extraction table. The
// area passes when its check does, and then keeps its step expression.
void ZR_GLAZEWIZ_geometry_group::apply() {
  setReadyForApply(false);
  ZR_WIZ_design_step* step = glazeStepOf(this);
  if (!step || !step->askStatus()) return;
  ZR_GLAZEWIZ_app* app = glazeAppOf(this);
  char rule[1024];
  app->askRuleName(rule);
  const int area = step->askIndex();
  const ZR_GLAZEWIZ_area_s& a = ZR_GLAZEWIZ_areas[area];
  int count = 0;
  tag_t* tags = nullptr;
  (this->*a.askSurface)(&count, &tags);
  tag_t collector = NULL_TAG;
  (this->*a.askCollector)(&collector);
  tessun::RuleSelection selection = tessun::heldSelection(count, tags, collector);
  std::vector<tag_t>& objects = selection.objects;
  if (!ZRINT_objs_is_in_work_part(static_cast<int>(objects.size()), objects.empty() ? nullptr : objects.data(),
                                  true)) {
    if (collector != NULL_TAG) glazeRaise(UPDATE_log_entity_to_delete(collector));
    (this->*a.setCollector)(NULL_TAG);
  }
  tessun::ExtractionTableHold table;
  glazeRaise(DIEDES_UTILS_create_extraction_table(app->askFrec(), static_cast<int>(objects.size()),
                                                  objects.empty() ? nullptr : objects.data(), &table.table));
  if (!objects.empty()) {
    std::vector<tag_t> mapped(objects.size(), NULL_TAG);
    glazeRaise(ZR_map_from_extraction_table(table.table, static_cast<int>(objects.size()), objects.data(),
                                            mapped.data()));
    (this->*a.setSurface)(static_cast<int>(mapped.size()), mapped.data());
  }
  if (static_cast<ZR_GLAZEWIZ_geometry_step*>(step)->check_input(area)) {
    step->setResult(true);
    ZR_GLAZEWIZ_create_step_exp(rule, area);
  } else {
    step->setResult(false);
  }
}

bool ZR_GLAZEWIZ_geometry_group::isAvailable() { return glazeGroupChecked(this, ZR_GLAZEWIZ_TYPE_GROUP); }

void ZR_GLAZEWIZ_geometry_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
  char rule[1024];
  glazeAppOf(this)->askRuleName(rule);
  tag_t found[ZR_GLAZEWIZ_AREA_COUNT];
  int n = 0;
  for (int area : kGlazeChildOrder) {
    tag_t tag = NULL_TAG;
    if (ZR_ask_step_exp_exist(rule, ZR_GLAZEWIZ_areas[area].key, &tag)) found[n++] = tag;
  }
  if (n == 0) return;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(n)));
  std::memcpy(*objects, found, sizeof(tag_t) * static_cast<std::size_t>(n));
  *count = n;
}

unsigned int ZR_GLAZEWIZ_geometry_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}

char* ZR_GLAZEWIZ_geometry_group::askChildNodeName(unsigned int index) {
  const int area = glazeAreaOfNode(glazeAppOf(this), glazeChildAt(this, index));
  return area < 0 ? nullptr : glazeNodeText(ZR_GLAZEWIZ_areas[area].label);
}

const char* ZR_GLAZEWIZ_geometry_group::askChildNodeIcon(unsigned int index) {
  const int area = glazeAreaOfNode(glazeAppOf(this), glazeChildAt(this, index));
  return area < 0 ? nullptr : glazeNodeText("glaze_select_sc.bmp");
}

int ZR_GLAZEWIZ_geometry_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_GLAZEWIZ_geometry_group::askLeafMb3Actions(unsigned int index) {
  const tag_t node = glazeChildAt(this, index);
  const int area = glazeAreaOfNode(glazeAppOf(this), node);
  return glazeEditAction(node, askGroupNumber(), area < 0 ? 0 : area);
}

}  // namespace Corvane
