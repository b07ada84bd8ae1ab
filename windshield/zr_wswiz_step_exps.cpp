// The windshield vision zone wizard's seven step expressions: made with
// value 0, edited to 1 or 0 as the navigation chooses the parameter steps,
// read back as flags and deleted when the run ends.
#include "windshield/zr_wswiz_step_exps.h"

#include <cstdio>

#include "host/error.h"
#include "host/stepexp.h"

namespace {

// The host's answer for a step expression it does not have.
constexpr int kNoStepExpression = 1050001;

}  // namespace

const char* const ZR_WSWIZ_STEP_EXP_KEYS[ZR_WSWIZ_STEP_EXP_COUNT] = {
    "sae_vclass", "fmvss_std", "sae_eye", "ece_method", "ece_para", "ece_point", "ece_feature"};

const char* ZR_WSWIZ_step_exp_key(int expression) {
  return expression >= 0 && expression < ZR_WSWIZ_EXP_COUNT ? ZR_WSWIZ_STEP_EXP_KEYS[expression] : nullptr;
}

void ZR_WSWIZ_create_step_exps(const char* ruleName) {
  for (const char* key : ZR_WSWIZ_STEP_EXP_KEYS) {
    tag_t made = NULL_TAG;
    if (int rc = ZR_create_step_exp(ruleName, key, false, &made)) ERROR_raise(rc);
  }
}

void ZR_WSWIZ_set_step_exps(const char* ruleName, const bool flags[ZR_WSWIZ_EXP_COUNT]) {
  for (int i = 0; i < ZR_WSWIZ_EXP_COUNT; ++i) {
    char text[133];
    std::snprintf(text, sizeof text, "%d//step create or not", flags[i] ? 1 : 0);
    if (int rc = ZR_edit_step_exp(ruleName, ZR_WSWIZ_STEP_EXP_KEYS[i], text)) ERROR_raise(rc);
  }
}

void ZR_WSWIZ_set_step_exps(const char* ruleName, bool saeVclass, bool fmvssStd, bool saeEye, bool eceMethod,
                            bool ecePara, bool ecePoint, bool eceFeature) {
  const bool flags[ZR_WSWIZ_EXP_COUNT] = {saeVclass, fmvssStd, saeEye, eceMethod, ecePara, ecePoint, eceFeature};
  ZR_WSWIZ_set_step_exps(ruleName, flags);
}

void ZR_WSWIZ_ask_step_exps(const char* ruleName, bool flags[ZR_WSWIZ_EXP_COUNT]) {
  for (int i = 0; i < ZR_WSWIZ_EXP_COUNT; ++i) {
    double value = 0.0;
    const int rc = ZR_ask_step_exp_value(ruleName, ZR_WSWIZ_STEP_EXP_KEYS[i], &value);
    // An expression that does not exist gives no value: its step is not in
    // the run. Any other failure is the host's.
    if (rc != 0 && rc != kNoStepExpression) ERROR_raise(rc);
    flags[i] = rc == 0 && static_cast<int>(value) == 1;
  }
}

bool ZR_WSWIZ_ask_step_exps(const char* ruleName, bool* saeVclass, bool* fmvssStd, bool* saeEye, bool* eceMethod,
                            bool* ecePara, bool* ecePoint, bool* eceFeature) {
  bool flags[ZR_WSWIZ_EXP_COUNT];
  ZR_WSWIZ_ask_step_exps(ruleName, flags);
  bool* out[ZR_WSWIZ_EXP_COUNT] = {saeVclass, fmvssStd, saeEye, eceMethod, ecePara, ecePoint, eceFeature};
  for (int i = 0; i < ZR_WSWIZ_EXP_COUNT; ++i)
    if (out[i]) *out[i] = flags[i];
  return flags[ZR_WSWIZ_EXP_COUNT - 1];
}

void ZR_WSWIZ_delete_step_exps(const char* ruleName) {
  // One that cannot go leaves no other behind; the first failure is the
  // answer.
  int failure = 0;
  for (const char* key : ZR_WSWIZ_STEP_EXP_KEYS) {
    const int rc = ZR_delete_step_exp(ruleName, key);
    if (rc != 0 && failure == 0) failure = rc;
  }
  if (failure != 0) ERROR_raise(failure);
}
