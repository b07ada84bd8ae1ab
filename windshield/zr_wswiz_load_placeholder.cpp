// The load of a run until its reader comes: a create run takes the next
// automatic instance name and starts every step afresh; an edit takes the
// edited instance's name, starts every step done and makes the run's step
// expressions.
#include <string>

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/rules.h"
#include "windshield/zr_wswiz_app.h"

namespace {

using namespace Corvane;

void loadCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// An integer parameter of the instance; one it does not hold keeps `value`.
void readInteger(const char* path, const char* parameter, int* value) {
  const std::string full = std::string(path) + parameter + ":";
  const int rc = ZR_RL_ask_integer(full.c_str(), value);
  if (rc != 0 && rc != 620003) ERROR_raise(rc);
}

}  // namespace

void ZR_WSWIZ_load_parameters(int mode, tag_t object) {
  ZR_WSWIZ_app* app = ZR_WSWIZ_ask_running_app();
  const bool edit = mode == 1;
  app->setEdit(edit);
  app->initAllStepStatus(edit);
  app->initAllStepResult(edit);
  if (!edit) {
    char* name = nullptr;
    loadCheck(CK_RL_auto_get_next_rule_name("windshield_vision_zones", &name));
    tessun::HostString held(name);
    app->setRuleName(name);
    return;
  }
  static_cast<ZR_WSWIZ_display_group*>(app->getGroupAtIndex(ZR_WSWIZ_DISPLAY_GROUP))->setClickApply(false);
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  loadCheck(KLINK_ask_klink_of_object(object, &klink));
  if (klink != NULL_TAG) loadCheck(KLINK_ask_instance_of_klink(klink, &instance));
  if (instance == NULL_TAG) return;
  char* chain = nullptr;
  loadCheck(KBL_ask_instance_namechain(instance, &chain));
  tessun::HostString heldChain(chain);
  char* name = nullptr;
  loadCheck(ZR_ask_rule_string(chain, &name));
  tessun::HostString heldName(name);
  app->setRuleName(name);
  const std::string path = std::string("root:") + name + ":";
  int standard = 0, method = 0;
  readInteger(path.c_str(), "Standard", &standard);
  readInteger(path.c_str(), "Input_Method", &method);
  static_cast<ZR_WSWIZ_sd_group*>(app->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP))->setStandard(standard);
  auto* methodStep = static_cast<ZR_WSWIZ_ece_method_step*>(
      app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP)->getStepAtIndex(ZR_WSWIZ_EXP_ECE_METHOD));
  methodStep->setVPointMethod(method);
  ZR_WSWIZ_create_step_exps(name);
  bool flags[ZR_WSWIZ_EXP_COUNT] = {};
  if (standard == ZR_WSWIZ_ECE || standard == ZR_WSWIZ_GB) {
    if (method < 0 || method > 2) return;
    flags[ZR_WSWIZ_EXP_ECE_METHOD] = true;
    flags[ZR_WSWIZ_EXP_ECE_PARA + method] = true;
  } else {
    flags[ZR_WSWIZ_EXP_SAE_EYE] = true;
    if (standard == ZR_WSWIZ_SAE_CLASS_B) flags[ZR_WSWIZ_EXP_SAE_VCLASS] = true;
    if (standard == ZR_WSWIZ_FMVSS_104) flags[ZR_WSWIZ_EXP_FMVSS_STD] = true;
  }
  ZR_WSWIZ_set_step_exps(name, flags);
}
