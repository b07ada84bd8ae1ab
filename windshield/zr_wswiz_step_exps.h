// The windshield vision zone wizard's step expressions: seven hidden
// expressions of the work part, one per optional step of the parameter
// group, whose value says whether the step belongs to the run (1) or not
// (0). The navigation writes them as the standard and the V-point method
// choose the steps, the parameter group shows the steps marked 1, and they
// go when the run ends.
#pragma once

// The optional steps' keys, in the order every operation takes the flags.
enum ZR_WSWIZ_step_exp_t {
  ZR_WSWIZ_EXP_SAE_VCLASS = 0,
  ZR_WSWIZ_EXP_FMVSS_STD = 1,
  ZR_WSWIZ_EXP_SAE_EYE = 2,
  ZR_WSWIZ_EXP_ECE_METHOD = 3,
  ZR_WSWIZ_EXP_ECE_PARA = 4,
  ZR_WSWIZ_EXP_ECE_POINT = 5,
  ZR_WSWIZ_EXP_ECE_FEATURE = 6,
  ZR_WSWIZ_EXP_COUNT = 7,
};

// The keys in order, and the key of an optional step ("sae_vclass" ...
// "ece_feature"; null out of range). The step's index in the parameter group
// is the key's own number.
constexpr int ZR_WSWIZ_STEP_EXP_COUNT = ZR_WSWIZ_EXP_COUNT;
extern const char* const ZR_WSWIZ_STEP_EXP_KEYS[ZR_WSWIZ_STEP_EXP_COUNT];
const char* ZR_WSWIZ_step_exp_key(int expression);

// Makes the seven step expressions of the rule name with value 0 (an
// existing one is kept as it is). A host failure is raised.
void ZR_WSWIZ_create_step_exps(const char* ruleName);
// Edits each of the seven, in key order, to "1//step create or not" for a
// true flag and "0//step create or not" otherwise. A host failure (an
// expression that does not exist among them) is raised.
void ZR_WSWIZ_set_step_exps(const char* ruleName, bool saeVclass, bool fmvssStd, bool saeEye, bool eceMethod,
                            bool ecePara, bool ecePoint, bool eceFeature);
void ZR_WSWIZ_set_step_exps(const char* ruleName, const bool flags[ZR_WSWIZ_EXP_COUNT]);
// Reads the seven flags in key order: true where the expression's value,
// cut to an integer, is 1; false where it is anything else or the
// expression does not exist. Returns the last flag. A host failure is
// raised.
bool ZR_WSWIZ_ask_step_exps(const char* ruleName, bool* saeVclass, bool* fmvssStd, bool* saeEye, bool* eceMethod,
                            bool* ecePara, bool* ecePoint, bool* eceFeature);
void ZR_WSWIZ_ask_step_exps(const char* ruleName, bool flags[ZR_WSWIZ_EXP_COUNT]);
// Deletes the seven step expressions of the rule name. Every one is tried;
// the first host failure is then raised.
void ZR_WSWIZ_delete_step_exps(const char* ruleName);
