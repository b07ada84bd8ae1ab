// The step-group base: navigator child nodes, and the class's registration.
#include "foundation/zr_wiz_step_group.h"

#include "foundation/zr_wiz_fields.h"
#include "host/memory.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_WIZ_step_group, WIZARD_step_group, 0x15, "Corvane::WIZARD_step_group", "Corvane::ZR_WIZ")

namespace {
const tessun::ClassRegistrar<ZR_WIZ_step_group> stepGroupRegistrar;
}  // namespace

ZR_DEFINE_GROUP_FACTORY(ZR_WIZ_step_group, ZR_WIZ_step_group)

WIZ_wiznav_child_node_data_s* ZR_WIZ_step_group::addChildNode(unsigned int index) {
  auto* node = static_cast<WIZ_wiznav_child_node_data_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_child_node_data_s)));
  WIZNAV_init_wiznav_child_data(node);
  try {
    node->name = askChildNodeName(index);
    node->icon = askChildNodeIcon(index);
    node->childIndex = index;
    node->field1 = 0;
    node->field2 = 0;
    node->flag = false;
    node->numLeafMb3Actions = askNumLeafMb3Actions();
    node->leafMb3Actions = askLeafMb3Actions(index);
  } catch (...) {
    // A host error while the node is filled: nobody has it yet.
    SM_free(node->name);
    SM_free(const_cast<char*>(node->icon));
    SM_free(node);
    throw;
  }
  return node;
}

char* ZR_WIZ_step_group::askChildNodeName(unsigned int) { return nullptr; }

}  // namespace Corvane
