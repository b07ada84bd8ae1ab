// Host step expressions: named objects that stand for a wizard step of a
// rule instance, so that navigator nodes can find the step by key. Each
// carries a value, which a wizard may use as a flag: 1 when made with the
// flag set, 0 otherwise, until its text is edited.
#pragma once

#include "host/model.h"

// model: creates the step expression of (rule name, key) in the work part,
// or finds the existing one; its tag goes to *tag. Returns 0 or an error code.
[[nodiscard]] int ZR_create_step_exp(const char* ruleName, const char* key, bool flag, tag_t* tag);
// model: deletes the step expression of (rule name, key); 0 also when none.
[[nodiscard]] int ZR_delete_step_exp(const char* ruleName, const char* key);
// compute: whether the step expression exists, and its tag.
bool ZR_ask_step_exp_exist(const char* ruleName, const char* key, tag_t* tag);
// model: edits the step expression of (rule name, key) in the work part to
// `text`, a value followed by a comment ("1//what it means"): the number
// before the comment becomes its value. Returns 0, 1050001 when the work
// part has no such step expression, or 1050000 when the text does not start
// with a finite number.
[[nodiscard]] int ZR_edit_step_exp(const char* ruleName, const char* key, const char* text);
// compute: whether the step expression exists; its value goes to *value
// (0.0 when there is none).
bool ZR_ask_step_exp_value(const char* ruleName, const char* key, double* value);
