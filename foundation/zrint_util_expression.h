// Shared helpers: expression. Named part expressions made from typed values,
// the check of expression texts typed into numeric fields, the error dialog
// both share, and the test whether an object belongs to the work part.
#pragma once

#include "host/model.h"

// Shows the "Expression" error dialog for an expression text and a host
// error code: the text, the host's message for the code and, for the
// host's expression errors, the text and part of the expression that failed
// when they tell the user more.
void ZR_UTIL_show_expression_error(char* text, int code);

// True for the host's codes of an expression that does not parse or
// evaluate, as against a failure of the host's services.
bool ZR_UTIL_is_expression_error(int code);

// Creates a named expression in the work part for an owner (the rule
// instance it serves) from a base name such as "L31_exp_v1" and a formula
// text, in a host unit type (EXP_UNIT_...). The created name comes back in
// host memory (SM_free). A failure shows the error dialog for the formula
// and returns the host's code; 0 on success.
int ZR_UTIL_create_expression(const char* owner, const char* baseName, char* formula, int unitType,
                              char** createdName);
// The same, also giving the expression's tag and its second name.
int ZR_UTIL_create_expression_tag(const char* owner, const char* baseName, char* formula, int unitType,
                                  char** createdName, tag_t* expression, char** secondName);

// Evaluates the texts of numeric fields in the work part into values. A
// text that fails gives the host's code and its index; with `show` the
// error dialog is shown for it. Returns 0 or the code. A failure of the
// host that names no failing text (no work part, a failing service) is
// raised (ERROR_raise) with the host's code.
int ZR_UTIL_check_expression_strings(int count, double values[], char* texts[], int* failingIndex, bool show);

// True when the object belongs to the work part: always when the work part
// is the displayed part, never for NULL_TAG otherwise, for an occurrence
// when it lies under the work occurrence, else when its part is the work
// part.
bool ZR_UTIL_is_in_work_part(tag_t object);
