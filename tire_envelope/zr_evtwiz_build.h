// The tire envelope wizard's tree (its application, eight groups and 27
// steps) and the navigator's "Edit" jump that every group offers.
#pragma once

#include "tire_envelope/zr_evtwiz_classes.h"

// Builds the wizard: the application with its edit flag cleared, its groups
// and steps with their starting settings. The caller deletes it.
Corvane::ZR_EVTWIZ_app* ZR_EVTWIZ_build_wizard();

// What an "Edit" action of the navigator names: the child node (0 for a
// group node), the group and the step to show.
struct ZR_EVTWIZ_action_data_s {
  int child;
  int group;
  int step;
};
// The action's callback: the jump to its group.
void ZR_EVTWIZ_edit_action_cb(void* client);
// Makes the action's group and step current in the running wizard (leaving
// the motion scenario first when the wizard stands on a scenario step of
// the motion group and goes elsewhere) and ends the shown step's dialog, so
// that the wizard loop shows the step now current.
void ZR_EVTWIZ_jump_to_step(const ZR_EVTWIZ_action_data_s* data);

// The running application, none outside a run.
Corvane::ZR_EVTWIZ_app* ZR_EVTWIZ_ask_current_app();
