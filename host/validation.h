// Host validation application: the persistent validation objects of rule
// instances, their results, the part navigator's validation selection, the
// main menu bar, and the XML log of a validation object.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/model.h"

// compute: the validation object of (instance name, rule class) in the work
// part, 0 when there is none.
tag_t ZR_find_validation_app_tag(const char* instance, const char* ruleClass);
// model: makes the validation object the part navigator's selection.
void VALIDATION_set_partnav_vo_to_select(tag_t validation);
// The host's main menu bar.
void* MB_ask_main_menubar();
// user: presses a button of a menu bar (10296 opens the validation navigator
// on the part navigator's validation selection).
void MB_activate_button(void* menubar, int button);
// model: writes a validation object's result as XML to a path.
int MQC_log_xml_tavo_check_output(tag_t validation, const char* path);

namespace host {
// model: a validation object for an instance in the work part, with its
// results (a JSON list of {"check", "status"}); returns its tag.
tag_t addValidationObject(const std::string& instance, const std::string& ruleClass,
                          const nlohmann::json& results);
}  // namespace host
