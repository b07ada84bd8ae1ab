// The plug-in's entries by name, from its library as the shell loads it:
// for programs that play sessions in-process over the host library alone.
// TESSUN_PLUGIN names the library file.
#pragma once

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testutil {

// The address of the plug-in's entry `call` (a C name, or a C++ function
// of no arguments), null when the library exports none of that name. The
// library stays loaded, so each name is looked up once: a sweep asks for
// the same few names at every one of its runs, and a look-up in a library
// of the plug-in's size is not cheap.
inline void* pluginEntry(const std::string& call) {
  static void* library = [] {
    void* l = dlopen(TESSUN_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
    if (!l) ADD_FAILURE() << "cannot load the plug-in: " << dlerror();
    return l;
  }();
  if (!library) return nullptr;
  static std::map<std::string, void*> found;
  auto known = found.find(call);
  if (known != found.end()) return known->second;
  void* address = dlsym(library, call.c_str());
  if (!address) address = dlsym(library, ("_Z" + std::to_string(call.size()) + call + "v").c_str());
  found.emplace(call, address);
  return address;
}

// What the plug-in keeps for the life of its library goes back to how a
// fresh load has it (the H-point tool asks about the standard back angle
// once per load; requirement-server settings are read once; the stone
// impingement wizard remembers the values of its last create).
inline void resetPluginState() {
  using Reset = void (*)();
  if (auto reset = reinterpret_cast<Reset>(pluginEntry("ZR_reset_library_state"))) reset();
}

}  // namespace testutil
