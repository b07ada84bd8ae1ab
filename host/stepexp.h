// Host step expressions: named objects that stand for a wizard step of a
// rule instance, so that navigator nodes can find the step by key.
#pragma once

#include "host/model.h"

// model: creates the step expression of (rule name, key) in the work part,
// or finds the existing one; its tag goes to *tag. Returns 0 or an error code.
[[nodiscard]] int ZR_create_step_exp(const char* ruleName, const char* key, bool flag, tag_t* tag);
// model: deletes the step expression of (rule name, key); 0 also when none.
[[nodiscard]] int ZR_delete_step_exp(const char* ruleName, const char* key);
// compute: whether the step expression exists, and its tag.
bool ZR_ask_step_exp_exist(const char* ruleName, const char* key, tag_t* tag);
