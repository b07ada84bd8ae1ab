// The H-point design tool's navigator actions: the record each right-button
// action carries, the one callback every action of the tool registers, and
// the handler that carries out root, edit and leg actions.
#pragma once

#include "host/wizard.h"

// One record per right-button action, allocated persistent (SM_alloc_persistent)
// and handed to the host navigator as the action's client data; the
// navigator frees it with the action.
struct ZR_HPDWIZ_nav_action_data {
  int child;       // the child node's tag for a child node's action, else 0 (not read by the handler)
  int group;       // group index to make current
  int step;        // step index to make current
  int kind;        // ZR_HPDWIZ_NAV_LEG_ACTION for a shoe node's leg action, else 0
  int node_group;  // group number of the node offering the action (4 to 7 for leg actions)
  int action;      // the action's index among its node's actions
  char root;       // 1 for an action of the root node
  int leg;         // 0 right, 1 left, 2 second right, 3 centre, 4 second centre
};

enum { ZR_HPDWIZ_NAV_LEG_ACTION = 1 };

// A zeroed action record in persistent host memory.
ZR_HPDWIZ_nav_action_data* ZR_HPDWIZ_new_nav_action_data();
// Fills a navigator action the way the host navigator expects it (type 1,
// shown): the label as given (the root's labels must be host copies, the
// framework frees them), the tool's callback, the record, and the enabled
// flag when `active`.
void ZR_HPDWIZ_fill_nav_action(WIZ_wiznav_3mb_action_s* action, const char* label, bool active,
                               ZR_HPDWIZ_nav_action_data* data);

// The navigator callback of every action of the tool; the client is a
// ZR_HPDWIZ_nav_action_data.
void ZR_HPDWIZ_navigator_cb(void* client);
// Carries out an action on the current application: makes its group and
// step current, does the root or leg action, and ends the current step
// dialog so that the wizard loop shows the step (or runs the spreadsheet
// dialog for the results -901 and -902).
void ZR_HPDWIZ_do_navigator_action(ZR_HPDWIZ_nav_action_data* data);
