// The windshield vision zone wizard's step expressions: one hidden
// expression of the work part per optional parameter step, named from the
// rule name and the step's key, whose value (1 or 0) records whether the
// run uses the step. Every function takes the seven flags in the order of
// the keys: sae_vclass, fmvss_std, sae_eye, ece_method, ece_para,
// ece_point, ece_feature.
#pragma once

// The number of step expressions, and their keys in order.
constexpr int ZR_WSWIZ_STEP_EXP_COUNT = 7;
extern const char* const ZR_WSWIZ_STEP_EXP_KEYS[ZR_WSWIZ_STEP_EXP_COUNT];

// Creates the seven step expressions of the rule name with value 0.
void ZR_WSWIZ_create_step_exps(const char* ruleName);
// Gives each step expression of the rule name the value text
// "%d//step create or not", 1 for a true flag and 0 otherwise.
void ZR_WSWIZ_set_step_exps(const char* ruleName, bool saeVclass, bool fmvssStd, bool saeEye, bool eceMethod,
                            bool ecePara, bool ecePoint, bool eceFeature);
// Reads the seven flags: true when the expression's value, truncated to an
// integer, is 1; a step expression that does not exist reads false.
// Returns the last flag.
bool ZR_WSWIZ_ask_step_exps(const char* ruleName, bool* saeVclass, bool* fmvssStd, bool* saeEye, bool* eceMethod,
                            bool* ecePara, bool* ecePoint, bool* eceFeature);
// Deletes the seven step expressions of the rule name.
void ZR_WSWIZ_delete_step_exps(const char* ruleName);
