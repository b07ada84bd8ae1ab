// Shared helpers of the steps that offer a rule instance's validation
// results: open them in the host's validation navigator, or write them as
// an XML log file and open it.
#pragma once

#include "host/ui.h"
#include "host/validation.h"

// Opens the validation navigator on the instance's validation object; does
// nothing when the instance has none.
void ZR_UTIL_open_validation(char* instance, char* ruleClass);
// Button callback: `client` points to two strings, the instance name and
// the rule class. Writes the validation log and opens it in the browser.
void ZR_UTIL_write_validation_log(MT_dialog_p dialog, int item, void* client);
// The value of a checker's expression: by the expression object when the
// checker is bound to one, else by the expression's name in the work part.
// Returns false, leaving *value, for a checker bound to no expression; a
// value the host cannot give is raised.
bool ZR_UTIL_ask_checker_value(const VALIDATION_checker_s& checker, double* value);
