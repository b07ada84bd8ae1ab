// The values a mirror certification run starts from, as far as they go
// yet: the mode, the steps' state for it, the edited feature's record and,
// for a new analysis, the next automatic rule name. A name that does not
// fit the wizard's name buffers ends the launch as a reported failure.
#include "foundation/zrint_util_api.h"
#include "host/eyedata.h"
#include "host/rules.h"
#include "mirrors/zr_mcwiz_app.h"

void ZR_MCWIZ_load_edit_values(Corvane::ZR_MCWIZ_app* app, int mode, tag_t feature) {
  const bool edit = mode == 1;
  app->setEdit(edit);
  app->setFrec(edit && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  app->initAllStepStatus(false);
  app->initAllStepResult(false);
  if (edit) return;
  char* name = nullptr;
  if (int rc = CK_RL_auto_get_next_rule_name("mirror_certification", &name)) ERROR_raise(rc);
  tessun::HostString held(name);
  app->setRuleName(name);
}
