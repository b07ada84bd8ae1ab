// Shared pieces of the occupant packaging wizard's groups and steps.
#include "packaging/zr_saewiz_step_util.h"

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_vpack_util.h"

namespace {

void setIcon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step, bool exists) {
  group->setIcon(exists ? "check_sc" : step->askStatus() ? "checkbox_unchecked_sc" : "questionmark_sc");
}

}  // namespace

bool ZR_SAEWIZ_occupant_exists(const char* ruleName) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEWIZ_OCCUPANT_CLASS, names.count(), names.strings()));
  for (int i = 0; i < names.size(); ++i)
    if (std::string(names.data()[i]) == (ruleName ? ruleName : "")) return true;
  return false;
}

void ZR_SAEWIZ_update_occupant_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                    const char* ruleName) {
  setIcon(group, step, ZR_SAEWIZ_occupant_exists(ruleName));
}

void ZR_SAEWIZ_update_child_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                 const char* ruleName, const char* childClass) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(ruleName, childClass, names.count(), names.strings()));
  setIcon(group, step, names.size() > 0);
}

namespace {

struct EditTarget {
  int group;
  int step;
};

void editChosen(void* client) {
  const auto* target = static_cast<const EditTarget*>(client);
  ZR_SAEWIZ_free_selection();
  tessun::jumpToStep(ZR_SAEWIZ_ask_running_app(), target->group, target->step);
}

}  // namespace

WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_group_edit_actions(Corvane::WIZARD_step_group* group) {
  auto* target = static_cast<EditTarget*>(SM_alloc_persistent(sizeof(EditTarget)));
  *target = {group->askGroupNumber(), 0};
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(
      SM_alloc_persistent(ZR_SAEWIZ_GROUP_NUM_ACTIONS * sizeof(WIZ_wiznav_3mb_action_s)));
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = editChosen;
  actions[0].client = target;
  actions[0].byteFlag2 = 1;
  return actions;
}
