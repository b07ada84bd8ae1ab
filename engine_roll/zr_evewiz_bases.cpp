// The engine roll wizard's group and step bases: the navigator's "Edit"
// actions of the groups and their children, the steps' status and intro
// lines, and the envelope analysis group, available once the offsets were
// accepted.
#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_ui.h"

#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/ui.h"

namespace Corvane {

namespace {

// The base group's own navigator action calls this, so choosing it does nothing.
void ignoreAction(void*) {}

// Builds the target that an Edit action carries, as leaf, group and step. It is allocated with
// SM_alloc_persistent and not freed here, so it stays valid after the call that made the record.
ZR_EVEWIZ_nav_target* navTarget(int leaf, int group, int step) {
  auto* target = static_cast<ZR_EVEWIZ_nav_target*>(SM_alloc_persistent(sizeof(ZR_EVEWIZ_nav_target)));
  *target = {leaf, group, step};
  return target;
}

}  // namespace

}  // namespace Corvane

// Copies the text into a fresh 133-byte buffer. snprintf truncates longer text to 132 characters
// and always ends the copy with a terminator.
char* ZR_EVEWIZ_node_text(const char* text) {
  char* copy = static_cast<char*>(SM_alloc(133));
  std::snprintf(copy, 133, "%s", text);
  return copy;
}

namespace Corvane {

// ---- group base ---------------------------------------------------------------------

int ZR_EVEWIZ_step_group::askNumMb3Actions() { return 1; }
// Each group offers one action, and so does each of its leaves.
int ZR_EVEWIZ_step_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_step_group::askMb3Actions() { return tessun::editActionRecord(ignoreAction, nullptr); }

// A leaf's Edit action targets step 0 of this group, with the child's tag as the leaf.
WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_step_group::askLeafMb3Actions(unsigned int child) {
  return leafEditAction(child, 0);
}

// By default a group holds no children, so askNumChildNodes gives 0 and addChildNode gives null.
void ZR_EVEWIZ_step_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
}

// Only the count is needed, so the list is freed at once. A negative count is read as no children.
unsigned int ZR_EVEWIZ_step_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return count > 0 ? static_cast<unsigned int>(count) : 0u;
}

WIZ_wiznav_child_node_data_s* ZR_EVEWIZ_step_group::addChildNode(unsigned int index) {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  // An index at or past the count, or a list with no entries, gives NULL_TAG, so no node is built.
  const unsigned int child = static_cast<int>(index) < count ? objects[index] : NULL_TAG;
  SM_free(objects);
  if (child == NULL_TAG) return nullptr;
  auto* node =
      static_cast<WIZ_wiznav_child_node_data_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_child_node_data_s)));
  WIZNAV_init_wiznav_child_data(node);
  node->name = askChildNodeName(child);
  node->icon = askChildNodeIcon(child);
  // The child's tag is stored as the node's index, and the same tag is passed to the name, icon
  // and leaf-action calls.
  node->childIndex = child;
  node->field1 = 0;
  node->numLeafMb3Actions = askNumLeafMb3Actions();
  node->leafMb3Actions = askLeafMb3Actions(child);
  node->flag = false;
  node->field2 = 0;
  return node;
}

char* ZR_EVEWIZ_step_group::askChildNodeName(unsigned int) { return nullptr; }

int ZR_EVEWIZ_step_group::groupNumber() { return askGroupNumber(); }

WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_step_group::groupEditAction() {
  return tessun::editActionRecord(ZR_EVEWIZ_edit_action_cb, navTarget(0, groupNumber(), 0));
}

WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_step_group::leafEditAction(unsigned int child, int step) {
  return tessun::editActionRecord(ZR_EVEWIZ_edit_action_cb, navTarget(static_cast<int>(child), groupNumber(), step));
}

// ---- step base ----------------------------------------------------------------------

void ZR_EVEWIZ_design_step::drawIntroArea(MT_item_s* items, int index) {
  // Shows the first two intro lines on rows index and index + 1. A row with no line gets an empty
  // label.
  const char** lines = nullptr;
  int count = 0;
  askIntro(&lines, &count);
  addMtLabel(items, index, count > 0 ? lines[0] : "");
  addMtLabel(items, index + 1, count > 1 ? lines[1] : "");
}

bool ZR_EVEWIZ_design_step::isAppEdit() {
  bool edit = false;
  static_cast<ZR_EVEWIZ_app*>(askGroup()->askApp())->isEdit(&edit);
  return edit;
}

// ---- envelope analysis group -----------------------------------------------------------

bool ZR_EVEWIZ_analysis_group::isAvailable() {
  // This group opens only after the offset step, step 0 of the envelope group, has recorded its
  // status.
  auto* offset =
      static_cast<ZR_EVEWIZ_design_step*>(askApp()->getGroupAtIndex(ZR_EVEWIZ_ENVELOPE_GROUP)->getStepAtIndex(0));
  return offset->askStatus();
}

void ZR_EVEWIZ_analysis_group::apply() {
  // Applying the group marks the step the wizard is on as done.
  static_cast<ZR_EVEWIZ_design_step*>(askApp()->getCurrentStep())->setStatus(true);
}

WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_analysis_group::askMb3Actions() { return groupEditAction(); }

// The welcome, envelope options, envelope analysis and report groups
// reopen the wizard at their first step; the others' own action does
// nothing.
WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_wel_group::askMb3Actions() { return groupEditAction(); }
WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_envelope_group::askMb3Actions() { return groupEditAction(); }
WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_report_group::askMb3Actions() { return groupEditAction(); }

}  // namespace Corvane
