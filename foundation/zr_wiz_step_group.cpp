// The step-group base: navigator child nodes, and the class's registration.
#include "foundation/zr_wiz_step_group.h"

#include "host/memory.h"

namespace Corvane {

ZR_DEFINE_PERSISTENT_CLASS(ZR_WIZ_step_group, WIZARD_step_group)

void ZR_WIZ_step_group::registerClass() {
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  static bool filled = false;
  const tessun::ClassSpec cls = {"Corvane::ZR_WIZ_step_group", &ZR_WIZ_step_groupClassId, 0x15,
                                 tessun::kClassFlagsOrdinary, "Corvane::WIZARD_step_group", "Corvane::ZR_WIZ",
                                 true, CreateZR_WIZ_step_groupCallback, SizeOfZR_WIZ_step_groupCallback};
  registrant = tessun::registerClass(cls, nullptr, 0, nullptr, filled);
}

namespace {
struct Registrar {
  Registrar() { ZR_WIZ_step_group::registerClass(); }
} registrar;
}  // namespace

ZR_WIZ_step_group* ZR_WIZ_step_groupFactory::object(WIZARD_app* app, const char* label, const char* smallBitmap,
                                                    const char* bannerBitmap, bool flag) {
  return tessun::createObject<ZR_WIZ_step_group>(ZR_WIZ_step_groupClassId, app, label, smallBitmap, bannerBitmap, flag);
}

WIZ_wiznav_child_node_data_s* ZR_WIZ_step_group::addChildNode(unsigned int index) {
  auto* node = static_cast<WIZ_wiznav_child_node_data_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_child_node_data_s)));
  WIZNAV_init_wiznav_child_data(node);
  node->name = askChildNodeName(index);
  node->icon = askChildNodeIcon(index);
  node->childIndex = index;
  node->field1 = 0;
  node->field2 = 0;
  node->flag = false;
  node->numLeafMb3Actions = askNumLeafMb3Actions();
  node->leafMb3Actions = askLeafMb3Actions(index);
  return node;
}

char* ZR_WIZ_step_group::askChildNodeName(unsigned int) { return nullptr; }

}  // namespace Corvane
