// Host step expressions: named objects that stand for a wizard step of a
// rule instance, so that navigator nodes can find the step by key.
#pragma once

#include "host/model.h"

// A step expression also has a value: 1 when it was created with the flag
// true, 0 when created with it false, until it is edited.
//
// model: creates the step expression of (rule name, key) in the work part,
// or finds the existing one (its value stays); its tag goes to *tag when
// `tag` is given. Returns 0 or an error code.
[[nodiscard]] int ZR_create_step_exp(const char* ruleName, const char* key, bool flag, tag_t* tag = nullptr);
// model: edits the step expression of (rule name, key) of the work part, as
// a hidden expression, to the value text: a number, optionally followed by
// a "//" comment ("1//step create or not"). Returns 0, 1050001 when there is
// no such step expression, 1050000 when the text before the comment is no
// number, 1050009 for one that is not finite ("1e999", "inf"), or an armed
// fault's code.
[[nodiscard]] int ZR_edit_step_exp(const char* ruleName, const char* key, const char* text);
// compute: the value of the step expression of (rule name, key) of the work
// part. Returns 0, 1050001 (value 0) when there is none, or an armed
// fault's code.
[[nodiscard]] int ZR_ask_step_exp_value(const char* ruleName, const char* key, double* value);
// model: deletes the step expression of (rule name, key); 0 also when none.
[[nodiscard]] int ZR_delete_step_exp(const char* ruleName, const char* key);
// compute: whether the step expression exists, and its tag.
bool ZR_ask_step_exp_exist(const char* ruleName, const char* key, tag_t* tag);
