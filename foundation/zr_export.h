// The mark of what the host finds in the plug-in by name. The plug-in is
// built with hidden visibility, so its dynamic symbol table holds only what
// carries this mark: the entries the host's menus, feature edit actions and
// rule language call, and the one reset of the library's state.
#pragma once

#define ZR_EXPORT __attribute__((visibility("default")))
