// Leaving the motion scenario environment.
#include "tire_envelope/zr_evtwiz_scenario.h"

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/motion.h"

void ZR_EVTWIZ_leave_scenario(tag_t scenarioPart, tag_t masterPart) {
  SFMOD_scen_ui_s* ui = nullptr;
  if (int rc = SFMOD_ask_scen_ui(&ui)) ERROR_raise(rc);
  // No scenario is open: the root part is the master part's own, and
  // unloading it would take the user's part away.
  if (!ui) return;
  ZR_UTIL_begin_api();
  int rc = HK_PART_set_display_part(masterPart);
  ZR_UTIL_end_api();
  if (rc) ERROR_raise(rc);
  if ((rc = SFMOD_unload_part(scenarioPart))) ERROR_raise(rc);
  if ((rc = SFMOD_delete_scen_ui(ui))) ERROR_raise(rc);
  if ((rc = CONTEXT_set_root_part(masterPart))) ERROR_raise(rc);
  if ((rc = CONTEXT_set_work_part(masterPart))) ERROR_raise(rc);
}
