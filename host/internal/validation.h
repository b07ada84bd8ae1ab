// The emulator's own side of host/validation.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "host/internal/model.h"
#include "host/validation.h"

namespace host {
// The validation application's services without their fault points, for
// the host's own rule classes: a class's build is part of the host's
// update and fails with it. As the calls above, on a given part.
int createValidation(Part& part, const char* instancePath, const char* name, const char* kind,
                     const char* ruleClass, tag_t* object);
int setValidationRequirements(tag_t object, int count, const VALIDATION_requirement_s* requirements,
                              tag_t* handles);
int evalValidation(tag_t object, int count, const tag_t* requirements, const char* const* expressions,
                   const char* const* checkerNames);
int evalValidationByTag(tag_t object, int count, const tag_t* requirements, const tag_t* expressions,
                        const char* const* checkerNames);
// model: removes the validation object of (name, rule class) with its
// requirements, checkers and results; nothing when there is none.
void removeValidation(Part& part, const char* name, const char* ruleClass);
// The password a requirement-server requirement was given, for the login;
// "" for any other requirement. Kept in memory only.
std::string requirementPassword(tag_t requirement);
// What a requirement object holds, for inspection: {"source", "name",
// "project", "property", "file", "server", "account", "login", "min",
// "max", "min_text", "max_text"}; null for no requirement.
nlohmann::json requirementJson(tag_t requirement);
// model: a validation object for an instance in the work part, with its
// results (a JSON list of {"check", "status"}); returns its tag.
tag_t addValidationObject(const std::string& instance, const std::string& ruleClass,
                          const nlohmann::json& results);
}  // namespace host
