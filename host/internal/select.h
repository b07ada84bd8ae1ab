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
struct Entity;

// What a user picking by name in the graphics window reaches: an object of
// `part` (the work part; a point dialog may name a context part of its
// own), its own or an occurrence shown in it, or an occurrence the
// displayed assembly shows (a component, or an object in one), that lives
// and that `kind` takes (null: any kind). `object` is that object; otherwise `refusal`
// says why the object of that name cannot be picked (it lies in another
// part only, or it is deleted), or both are empty when there is no object
// of that name and kind at all.
struct Pickable {
  const Entity* object = nullptr;
  std::string refusal;
};
Pickable findPickable(tag_t part, const std::string& name, bool (*kind)(const Entity&));

// Delivers a scripted pick to the dialog's first selection item that is set
// up for picking; a dialog without one is a script error. The item must be
// shown and sensitive, in no hidden or unavailable group, and every object
// named must be pickable (findPickable); otherwise the answer is refused
// (RefusedAnswer).
void pickObjects(MT_dialog_p dialog, const nlohmann::json& names);
// Deselects objects by name in that selection (the dialog answer
// {"deselect": ["NAME", ...]}): each one the list holds leaves it,
// unhighlighted, becomes the event's deselected object and the selection
// callback runs. A name the list does not hold is refused (RefusedAnswer).
// Transcript per name: {"deselect": name, "tag": t, "listed": bool}.
void deselectObjects(MT_dialog_p dialog, const nlohmann::json& names);
}  // namespace host
