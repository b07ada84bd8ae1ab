// What the occupant packaging wizard's groups and steps share: whether the
// occupant instance exists and the navigator icon that follows it.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "host/wizard.h"

// True when the work part holds the %kz_zr_occupant_packaging instance of
// exactly that name.
bool ZR_SAEWIZ_occupant_exists(const char* ruleName);

// The icon of the Setting and H-Point Design groups: "check_sc" when the
// occupant instance exists, "checkbox_unchecked_sc" when the step has been
// visited, "questionmark_sc" otherwise.
void ZR_SAEWIZ_update_occupant_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                    const char* ruleName);
// The icon of a feature group: the same rule with the occupant's child of
// the rule class in place of the occupant instance.
void ZR_SAEWIZ_update_child_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                 const char* ruleName, const char* childClass);

// The navigator's one right-button action of an occupant packaging group:
// "Edit", which frees the wizard's selection list and makes step 0 of the
// group current in the running wizard (or says why it cannot). The array
// and its client data are host memory the navigator frees.
constexpr int ZR_SAEWIZ_GROUP_NUM_ACTIONS = 1;
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_group_edit_actions(Corvane::WIZARD_step_group* group);
