// Shared helpers of the steps that offer a rule instance's validation
// results: open them in the host's validation navigator, or write them as
// an XML log file and open it.
#pragma once

#include "host/ui.h"

// Opens the validation navigator on the instance's validation object; does
// nothing when the instance has none.
void ZR_UTIL_open_validation(char* instance, char* ruleClass);
// Button callback: `client` points to two strings, the instance name and
// the rule class. Writes the validation log and opens it in the browser.
void ZR_UTIL_write_validation_log(MT_dialog_p dialog, int item, void* client);
