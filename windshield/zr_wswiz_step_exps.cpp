// The windshield vision zone wizard's step expressions, made, set, read and
// deleted through the host's step-expression service; a failing host call
// is raised with its code.
#include "windshield/zr_wswiz_step_exps.h"

#include <cstdio>

#include "host/error.h"
#include "host/stepexp.h"

const char* const ZR_WSWIZ_STEP_EXP_KEYS[ZR_WSWIZ_STEP_EXP_COUNT] = {
    "sae_vclass", "fmvss_std", "sae_eye", "ece_method", "ece_para", "ece_point", "ece_feature"};

namespace {
// The host's answer for a step expression it does not have.
constexpr int kNoStepExpression = 1050001;
}  // namespace

void ZR_WSWIZ_create_step_exps(const char* ruleName) {
  for (const char* key : ZR_WSWIZ_STEP_EXP_KEYS)
    if (int rc = ZR_create_step_exp(ruleName, key, false)) ERROR_raise(rc);
}

void ZR_WSWIZ_set_step_exps(const char* ruleName, bool saeVclass, bool fmvssStd, bool saeEye, bool eceMethod,
                            bool ecePara, bool ecePoint, bool eceFeature) {
  const bool flags[ZR_WSWIZ_STEP_EXP_COUNT] = {saeVclass, fmvssStd, saeEye, eceMethod, ecePara, ecePoint, eceFeature};
  for (int i = 0; i < ZR_WSWIZ_STEP_EXP_COUNT; ++i) {
    char text[133];
    std::snprintf(text, sizeof text, "%d//step create or not", flags[i] ? 1 : 0);
    if (int rc = ZR_edit_step_exp(ruleName, ZR_WSWIZ_STEP_EXP_KEYS[i], text)) ERROR_raise(rc);
  }
}

bool ZR_WSWIZ_ask_step_exps(const char* ruleName, bool* saeVclass, bool* fmvssStd, bool* saeEye, bool* eceMethod,
                            bool* ecePara, bool* ecePoint, bool* eceFeature) {
  bool* flags[ZR_WSWIZ_STEP_EXP_COUNT] = {saeVclass, fmvssStd, saeEye, eceMethod, ecePara, ecePoint, eceFeature};
  for (int i = 0; i < ZR_WSWIZ_STEP_EXP_COUNT; ++i) {
    double value = 0.0;
    const int rc = ZR_ask_step_exp_value(ruleName, ZR_WSWIZ_STEP_EXP_KEYS[i], &value);
    if (rc != 0 && rc != kNoStepExpression) ERROR_raise(rc);
    *flags[i] = rc == 0 && static_cast<int>(value) == 1;
  }
  return *flags[ZR_WSWIZ_STEP_EXP_COUNT - 1];
}

void ZR_WSWIZ_delete_step_exps(const char* ruleName) {
  for (const char* key : ZR_WSWIZ_STEP_EXP_KEYS)
    if (int rc = ZR_delete_step_exp(ruleName, key)) ERROR_raise(rc);
}
