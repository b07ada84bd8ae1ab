// The emulator's own side of host/wizard.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json.hpp>

#include "host/wizard.h"

namespace host {
// user: the scripted user's pick of a navigator action while a step dialog
// is shown (answer key "navigator"): a text names an action of the root
// node by its label; {"node": GROUP, "action": LABEL} an action of a group's
// node; {"node": GROUP, "child": NAME, "action": LABEL} an action of one of
// its child nodes. Runs the action's callback; an action that is missing or
// inactive fails the script, naming it. An action on the node of a group
// that is not available when the action is chosen (or on a child node under
// it) is refused as UnplayableAnswer, naming the group: the navigator never
// enters it.
void chooseNavigatorAction(MT_dialog_p dialog, const nlohmann::json& choice);
// Whether the navigator would enter what `choice` names now: false only for
// a node of a group (or a child node under it) that is not available.
bool navigatorChoiceAvailable(MT_dialog_p dialog, const nlohmann::json& choice);
}  // namespace host
