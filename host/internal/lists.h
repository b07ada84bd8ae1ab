// The emulator's own side of host/lists.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/lists.h"

namespace host {
// The host's own access to a list: a new list (the caller hands it out,
// HK_MODL_delete_list releases it) and its objects.
HK_list_p newList();
std::vector<tag_t>& listItems(HK_list_p list);
}  // namespace host
