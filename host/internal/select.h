// The emulator's own side of host/select.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json.hpp>

#include "host/select.h"

// compute: rule texts: make one, and the objects one selects (empty for a text that
// is no rule).
namespace host {
std::string ruleText(int kind, const std::vector<tag_t>& objects);
std::vector<tag_t> ruleObjects(const std::string& text);
}  // namespace host

namespace host {
// Delivers a scripted pick to the dialog's first selection item that is set
// up for picking; a dialog without one is a script error.
void pickObjects(MT_dialog_p dialog, const nlohmann::json& names);
// Deselects objects by name in that selection (the dialog answer
// {"deselect": ["NAME", ...]}): each one the list holds leaves it,
// unhighlighted, becomes the event's deselected object and the selection
// callback runs; a name the list does not hold deselects nothing.
// Transcript per name: {"deselect": name, "tag": t, "listed": bool}.
void deselectObjects(MT_dialog_p dialog, const nlohmann::json& names);
}  // namespace host
