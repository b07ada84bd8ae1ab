// What the steering-wheel group and its steps share: which part of the
// wheel a step works on, its check, and the group's tags and collectors by
// part.
#include "vision/zr_ipvwiz_sw_steps.h"

#include "host/error.h"
#include "host/memory.h"

namespace ipvsw {

using namespace Corvane;

// Assumes that the step's group is the steering-wheel group.
ZR_IPVWIZ_sw_group* groupOf(WIZARD_step* step) { return static_cast<ZR_IPVWIZ_sw_group*>(step->askGroup()); }

namespace {

// Returns false when the step is not a Step, so that the || chain in graphicTypeOf tries the next
// class. A match stops the chain.
template <typename Step>
bool typeOf(WIZARD_step* step, int* type) {
  auto* s = dynamic_cast<Step*>(step);
  if (!s) return false;
  SW_GraphicType_t t = SW_OUTER_RIM;
  s->askSWGraphicType(&t);
  *type = t;
  return true;
}

template <typename Step>
bool checkOf(WIZARD_step* step, bool* passed) {
  auto* s = dynamic_cast<Step*>(step);
  if (!s) return false;
  *passed = s->check_input();
  return true;
}

}  // namespace

// The first class that matches supplies the part. If no class matches, as with the type step, -1
// is returned.
int graphicTypeOf(WIZARD_step* step) {
  int type = -1;
  typeOf<ZR_IPVWIZ_sw_outerrim_step>(step, &type) || typeOf<ZR_IPVWIZ_sw_innerrim_step>(step, &type) ||
      typeOf<ZR_IPVWIZ_sw_section_step>(step, &type) || typeOf<ZR_IPVWIZ_sw_ctpt_step>(step, &type) ||
      typeOf<ZR_IPVWIZ_sw_hub_step>(step, &type) || typeOf<ZR_IPVWIZ_sw_seethru_step>(step, &type) ||
      typeOf<ZR_IPVWIZ_sw_solid_rim_step>(step, &type) || typeOf<ZR_IPVWIZ_sw_solid_hub_step>(step, &type);
  return type;
}

// passed starts as true, so a step of none of these classes passes without a check.
bool checkStep(WIZARD_step* step) {
  bool passed = true;
  checkOf<ZR_IPVWIZ_sw_outerrim_step>(step, &passed) || checkOf<ZR_IPVWIZ_sw_innerrim_step>(step, &passed) ||
      checkOf<ZR_IPVWIZ_sw_section_step>(step, &passed) || checkOf<ZR_IPVWIZ_sw_ctpt_step>(step, &passed) ||
      checkOf<ZR_IPVWIZ_sw_hub_step>(step, &passed) || checkOf<ZR_IPVWIZ_sw_seethru_step>(step, &passed) ||
      checkOf<ZR_IPVWIZ_sw_solid_rim_step>(step, &passed) || checkOf<ZR_IPVWIZ_sw_solid_hub_step>(step, &passed);
  return passed;
}

// The group's array is copied into a vector and then released. A null array gives an empty vector
// whatever count was reported.
std::vector<tag_t> storedTags(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askSWGraphics(type, &count, &tags);
  std::vector<tag_t> out(tags, tags + (tags ? count : 0));
  SM_free(tags);
  return out;
}

// A copy is made so that a non-const pointer can be passed. An empty list is sent as a count of 0
// with nullptr.
void storeTags(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type, const std::vector<tag_t>& tags) {
  std::vector<tag_t> copy(tags);
  group->setSWGraphics(type, static_cast<int>(copy.size()), copy.empty() ? nullptr : copy.data());
}

// The center point and the solid parts have no collector, so they return NULL_TAG.
tag_t askCollector(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type) {
  tag_t collector = NULL_TAG;
  switch (type) {
    case SW_OUTER_RIM:
      group->askOuterRimCollector(&collector);
      break;
    case SW_INNER_RIM:
      group->askInnerRimCollector(&collector);
      break;
    case SW_RIM_SECTION:
      group->askSectionCollector(&collector);
      break;
    case SW_HUB_CURVES:
      group->askHubCollector(&collector);
      break;
    case SW_SEETHRU_HOLES:
      group->askSeeThruCollector(&collector);
      break;
    default:
      break;
  }
  return collector;
}

void setCollector(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type, tag_t collector) {
  switch (type) {
    case SW_OUTER_RIM:
      group->setOuterRimCollector(collector);
      break;
    case SW_INNER_RIM:
      group->setInnerRimCollector(collector);
      break;
    case SW_RIM_SECTION:
      group->setSectionCollector(collector);
      break;
    case SW_HUB_CURVES:
      group->setHubCollector(collector);
      break;
    case SW_SEETHRU_HOLES:
      group->setSeeThruCollector(collector);
      break;
    default:
      break;
  }
}

// The wizard's application is taken to be a ZR_WIZ_app.
void setCurrentDialog(WIZARD_step* step, MT_dialog_p dialog) {
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

}  // namespace ipvsw
