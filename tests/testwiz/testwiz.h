// Entry points of the test wizard, a small plug-in library built only for
// the tests: it proves the shell, session files, undo and the wizard bases
// end to end without depending on any production tool.
#pragma once

#include "host/model.h"

extern "C" {
// Starts the test wizard in create mode.
void TESTWIZ_ui_main();
// Edits the rule instance whose feature is `feature`; sets status[0] to 7
// and status[2] to -2, then stores the run's result in status[2] and
// returns it.
int TESTWIZ_edit_ui(tag_t feature, void* unused, int status[3]);
// Writes the parameters of the instance "test1" to the listing window.
// Host errors are not caught: they reach the caller.
void TESTWIZ_list();
}
