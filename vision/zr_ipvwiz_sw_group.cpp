// The steering-wheel group of the instrument panel visibility wizard: the
// check its apply runs for the step the user leaves, when it becomes
// available, and its navigator children (one per defined part of the wheel
// and the "Model Type" node), each with an "Edit" action to its step.
#include <cstdio>
#include <vector>

#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_sw_steps.h"

namespace {

using namespace Corvane;

// Navigator name and icon of each part of the wheel, by SW_GraphicType_t.
struct PartNode {
  const char* name;
  const char* icon;
};
constexpr PartNode kParts[SW_GRAPHIC_TYPE_COUNT] = {
    {"Outer Rim", "ipv_sw_outer_rim_sc.bmp"},          {"Inner Rim", "ipv_sw_inner_rim_sc.bmp"},
    {"Rim Section", "ipv_sw_rim_section_sc.bmp"},      {"Center Point", "ipv_sw_center_point_sc.bmp"},
    {"Hub Curves", "ipv_sw_hub_curve_sc.bmp"},         {"See-through Holes", "ipv_sw_seethru_curve_sc.bmp"},
    {"Solid Rim", "ipv_sw_solid_rim_sc.bmp"},          {"Solid Hub", "ipv_sw_solid_hub_sc.bmp"},
};

// The parts the navigator lists for a model type, in the order it lists them.
std::vector<SW_GraphicType_t> listedParts(int modelType) {
  if (modelType != ZR_IPVWIZ_SW_CURVES) return {SW_SOLID_HUB, SW_SOLID_RIM};
  return {SW_SEETHRU_HOLES, SW_HUB_CURVES, SW_CENTER_POINT, SW_RIM_SECTION, SW_INNER_RIM, SW_OUTER_RIM};
}

std::vector<tag_t> childTags(ZR_IPVWIZ_sw_group* group) {
  int modelType = 0;
  group->askModelType(&modelType);
  std::vector<tag_t> children;
  for (SW_GraphicType_t type : listedParts(modelType)) {
    std::vector<tag_t> tags = ipvsw::storedTags(group, type);
    if (!tags.empty()) children.push_back(tags[0]);
  }
  children.push_back(CONTEXT_ask_work_part());
  return children;
}

tag_t childAt(ZR_IPVWIZ_sw_group* group, unsigned int index) {
  std::vector<tag_t> children = childTags(group);
  return index < children.size() ? children[index] : NULL_TAG;
}

// The last part whose tags hold the child; -1 for the work part and any tag
// found in no part (the "Model Type" node).
int partOf(ZR_IPVWIZ_sw_group* group, tag_t child) {
  if (child == NULL_TAG || child == CONTEXT_ask_work_part()) return -1;
  int found = -1;
  for (int type = 0; type < SW_GRAPHIC_TYPE_COUNT; ++type)
    for (tag_t tag : ipvsw::storedTags(group, static_cast<SW_GraphicType_t>(type)))
      if (tag == child) found = type;
  return found;
}

char* nodeText(const char* text) {
  auto* out = static_cast<char*>(SM_alloc(ZR_IPVWIZ_TEXT_SIZE));
  std::snprintf(out, ZR_IPVWIZ_TEXT_SIZE, "%s", text);
  return out;
}

}  // namespace

namespace Corvane {

void ZR_IPVWIZ_sw_group::apply() {
  WIZARD_step* current = askApp()->getCurrentStep();
  const int index = current && current->askGroup() == this ? current->askIndex() : -1;
  if (index < ZR_IPVWIZ_SW_OUTER_RIM_STEP || index > ZR_IPVWIZ_SW_SOLID_HUB_STEP) {
    mtClearStatusArea();
    return;
  }
  auto* step = static_cast<ZR_WIZ_design_step*>(current);
  step->setStatus(true);
  step->setResult(ipvsw::checkStep(step));
}

// The wheel can be defined once the instrument panel is.
bool ZR_IPVWIZ_sw_group::isAvailable() {
  ZR_WIZ_design_step* panel = static_cast<ZR_IPVWIZ_app*>(askApp())->askStep(ZR_IPVWIZ_IP_GROUP, 0);
  return panel && panel->askStatus();
}

void ZR_IPVWIZ_sw_group::askChildObjects(int* count, tag_t** objects) {
  std::vector<tag_t> children = childTags(this);
  *count = static_cast<int>(children.size());
  if (!objects) return;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * children.size()));
  for (std::size_t i = 0; i < children.size(); ++i) (*objects)[i] = children[i];
}

unsigned int ZR_IPVWIZ_sw_group::askNumChildNodes() { return static_cast<unsigned int>(childTags(this).size()); }

char* ZR_IPVWIZ_sw_group::askChildNodeNameOfTag(tag_t child) {
  const int part = partOf(this, child);
  return nodeText(part >= 0 ? kParts[part].name : "Model Type");
}

char* ZR_IPVWIZ_sw_group::askChildNodeIconOfTag(tag_t child) {
  const int part = partOf(this, child);
  if (part >= 0) return nodeText(kParts[part].icon);
  int modelType = 0;
  askModelType(&modelType);
  return nodeText(modelType == ZR_IPVWIZ_SW_CURVES ? "ipv_sw_curve_sc.bmp" : "ipv_sw_solid_sc.bmp");
}

char* ZR_IPVWIZ_sw_group::askChildNodeName(unsigned int index) { return askChildNodeNameOfTag(childAt(this, index)); }

const char* ZR_IPVWIZ_sw_group::askChildNodeIcon(unsigned int index) {
  return askChildNodeIconOfTag(childAt(this, index));
}

int ZR_IPVWIZ_sw_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_sw_group::askLeafMb3ActionsOfTag(tag_t child) {
  // The "Model Type" node edits the type step; a part's node its step.
  return ZR_IPVWIZ_edit_action(child, askGroupNumber(), partOf(this, child) + 1);
}

WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_sw_group::askLeafMb3Actions(unsigned int index) {
  return askLeafMb3ActionsOfTag(childAt(this, index));
}

}  // namespace Corvane
