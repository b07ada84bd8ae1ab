// Shared pieces of the occupant packaging wizard's groups and steps.
#include "packaging/zr_saewiz_step_util.h"

#include "foundation/zrint_util_api.h"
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
