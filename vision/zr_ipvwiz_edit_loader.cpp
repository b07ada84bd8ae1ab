// The values an instrument panel visibility run starts from, as far as they
// go yet: the mode, the steps' state for it and, in edit mode, the edited
// feature's record and its instance's name. The name must fit the wizard's
// name buffers; a longer one ends the launch as a reported failure instead
// of running on a name cut into another.
#include "foundation/zrint_util_api.h"
#include "host/eyedata.h"
#include "host/rules.h"
#include "vision/zr_ipvwiz_app.h"

void ZR_IPVWIZ_load_edit_values(Corvane::ZR_IPVWIZ_app* app, int mode, tag_t feature) {
  const bool edit = mode == 1;
  app->setEdit(edit);
  app->setFrec(edit && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  app->askEllipseStep()->setPercentItemOnoff(true);
  app->initAllStepStatus(edit);
  if (!edit || feature == NULL_TAG) return;
  app->initAllStepResult(true);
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
  app->setRuleName(name);
}
