// The values a mirror certification run starts from, as far as they go
// yet: the customer defaults, the mode, the steps' state for it, the
// edited feature's record and the names: a new analysis takes the next
// automatic rule name, an edit the edited instance's. A name that does not
// fit the wizard's name buffers ends the launch as a reported failure,
// never a run on a name cut into another.
#include "foundation/zrint_util_api.h"
#include "host/eyedata.h"
#include "host/rules.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_defaults.h"

void ZR_MCWIZ_load_edit_values(Corvane::ZR_MCWIZ_app* app, int mode, tag_t feature) {
  const bool edit = mode == 1;
  // Every run reads the customer defaults afresh, in the work part's units.
  ZR_MCWIZ_read_default_values(ZR_MCWIZ_ask_default_values());
  app->setEdit(edit);
  app->setFrec(edit && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  app->initAllStepStatus(false);
  app->initAllStepResult(false);
  if (!edit) {
    char* name = nullptr;
    if (int rc = CK_RL_auto_get_next_rule_name("mirror_certification", &name)) ERROR_raise(rc);
    tessun::HostString held(name);
    app->setRuleName(name);
    return;
  }
  if (feature == NULL_TAG) return;
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(feature, &klink)) ERROR_raise(rc);
  if (klink != NULL_TAG)
    if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  if (instance == NULL_TAG) return;
  char* chain = nullptr;
  if (int rc = KBL_ask_instance_namechain(instance, &chain)) ERROR_raise(rc);
  tessun::HostString heldChain(chain);
  char* name = nullptr;
  if (int rc = ZR_ask_rule_string(chain, &name)) ERROR_raise(rc);
  tessun::HostString heldName(name);
  app->setEditName(name);
  app->setRuleName(name);
}
