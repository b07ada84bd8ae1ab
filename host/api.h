// Host programming-interface services: entering and leaving the old-style
// interface, the old coordinate-system dialog, and view fitting.
#pragma once

#include "host/model.h"

// model: the host run-time environment's mode (5 is the interactive mode).
void UI_RTE_set_mode(int mode);
int UI_RTE_ask_mode();
// model: the user-exit bracket of a kind.
void USER_EXIT_open(int kind);
void USER_EXIT_close(int kind);
// model: initialises and terminates the programming interface (nested).
[[nodiscard]] int HK_initialize();
[[nodiscard]] int HK_terminate();
// Whether the programming interface is initialised now.
bool HK_is_active();

// user: the old-style coordinate-system constructor. Shows a dialog titled
// with the prompt whose items are "Option", "Origin X/Y/Z" and the rows of
// the matrix "X Axis X" ... "Z Axis Z"; updates them in place. Returns the
// response: 3 accepted (OK), 1 back, 2 cancel.
int hk1630(const char* prompt, int* option, double matrix[9], double origin[3]);

// model: fits a view (0 = the work view) to the fraction of its area.
[[nodiscard]] int HK_VIEW_fit_view(tag_t view, double fraction);
