// Stand-in results the host declares: every result a session may override
// under host.outputs is declared here once, with its meaning and its
// default. Host functions declare theirs in standins.cpp; host rule classes
// declare their outputs through the rule class kit. A session naming an
// undeclared stand-in is refused when it is loaded.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace host {

// A stand-in a session can override: a host function's result, keyed by
// its name at the top of host.outputs, or a rule class's output, keyed by
// the class and the output name (outputs[CLASS][NAME]).
struct StandIn {
  std::string owner;    // the rule class, empty for a host function's result
  std::string name;     // the function's or the output's name
  std::string meaning;  // what the value stands for
  std::string fallback; // the default: a literal, or how it is computed
};

// Declares a stand-in (once per owner and name; a second declaration of the
// same pair is a programming error and aborts at load).
void declareStandIn(const StandIn& standIn);
// Every declared stand-in, host functions first, in declaration order.
const std::vector<StandIn>& standIns();
// The declaration of a host function's stand-in or of a class output
// (class names and output names match without regard to case); null when
// none is declared.
const StandIn* findStandIn(const std::string& owner, const std::string& name);
// What the session's host.outputs names that nothing declares, one text per
// name: "\"NAME\"" for a top-level name, "\"CLASS\".\"NAME\"" for an output
// of a declared class.
std::vector<std::string> undeclaredOutputs(const nlohmann::json& outputs);
// The session's override of a declared host function's stand-in, null when
// the session gives none. Asking for an undeclared name is a programming
// error and throws std::logic_error.
const nlohmann::json* standInOverride(const char* name);

}  // namespace host
