// Plays a session given as text, as the shell plays a session file, in a
// fresh host session with the plug-in's library state as a fresh load has
// it: for tests that walk a wizard through the scripted user on a saved
// part of their own.
#pragma once

#include <string>

#include "foundation/zr_library_state.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"

namespace testutil {

// The run error's text, or "" when every entry ran; `dir` is the folder of
// the parts the session opens and the files it brings.
inline std::string playSessionText(const std::string& text, const std::string& dir, const std::string& name,
                                   const host::EntryResolver& entry) {
  host::resetSession();
  ZR_reset_library_state();
  const host::SessionFile file = host::readSessionText(text, dir, name);
  host::applySessionSetup(file);
  try {
    host::runSessionEntries(file, entry);
  } catch (const host::RunError& e) {
    return e.what();
  }
  return "";
}

}  // namespace testutil
