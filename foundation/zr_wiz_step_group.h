// The base of the library's step groups: builds the navigator's child-node
// records from what a group says of its children.
#pragma once

#include "foundation/zr_wiz_registration.h"
#include "host/wizard.h"

namespace Corvane {

class ZR_WIZ_step_group : public WIZARD_step_group {
  ZR_PERSISTENT_CLASS(ZR_WIZ_step_group)

 public:
  WIZ_wiznav_child_node_data_s* addChildNode(unsigned int index) override;
  // The navigator name of child `index`; null in the base.
  virtual char* askChildNodeName(unsigned int index);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_WIZ_step_group)

ZR_DECLARE_GROUP_FACTORY(ZR_WIZ_step_group)

}  // namespace Corvane
