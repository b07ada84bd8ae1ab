// Entering and leaving the motion scenario environment.
#include "tire_envelope/zr_evtwiz_scenario.h"

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"

void ZR_EVTWIZ_leave_scenario(tag_t scenarioPart, tag_t masterPart) {
  SFMOD_scen_ui_s* ui = nullptr;
  if (int rc = SFMOD_ask_scen_ui(&ui)) ERROR_raise(rc);
  // No scenario is open: the root part is the master part's own, and
  // unloading it would take the user's part away.
  if (!ui) return;
  ZR_UTIL_begin_api();
  // The return code is kept so that ZR_UTIL_end_api runs before any error is raised.
  int rc = HK_PART_set_display_part(masterPart);
  ZR_UTIL_end_api();
  if (rc) ERROR_raise(rc);
  // The scenario part is unloaded only after the master part is displayed, so it is never shown
  // while it is unloaded.
  if ((rc = SFMOD_unload_part(scenarioPart))) ERROR_raise(rc);
  if ((rc = SFMOD_delete_scen_ui(ui))) ERROR_raise(rc);
  if ((rc = CONTEXT_set_root_part(masterPart))) ERROR_raise(rc);
  if ((rc = CONTEXT_set_work_part(masterPart))) ERROR_raise(rc);
}

bool ZR_EVTWIZ_scenario_exists(const std::string& name) {
  int exists = 0;
  if (int rc = HK_ZR_MOTION_is_scenario_exist(name.c_str(), &exists)) ERROR_raise(rc);
  // Any nonzero answer from the host counts as existing.
  return exists != 0;
}

std::string ZR_EVTWIZ_group_scenario_name(Corvane::ZR_EVTWIZ_motion_group* group) {
  char* name = nullptr;
  group->askScenarioName(&name);
  // A null name becomes "", and the host string is freed after copying.
  std::string out = name ? name : "";
  SM_free(name);
  return out;
}

bool ZR_EVTWIZ_work_is_motion_part() {
  SFMOD_scen_ui_s* ui = nullptr;
  if (int rc = SFMOD_ask_scen_ui(&ui)) ERROR_raise(rc);
  // False when no scenario is open.
  return ui && ui->part == CONTEXT_ask_work_part();
}

// The master step is step 1 of group 1. A null app, a missing group, a step of another type, or an
// empty file name all give NULL_TAG.
tag_t ZR_EVTWIZ_loaded_master_part(Corvane::WIZARD_app* app) {
  using namespace Corvane;
  WIZARD_step_group* study = app ? app->getGroupAtIndex(1) : nullptr;
  auto* masterStep = study ? dynamic_cast<ZR_EVTWIZ_master_step*>(study->getStepAtIndex(1)) : nullptr;
  if (!masterStep) return NULL_TAG;
  char* file = nullptr;
  masterStep->askMasterPart(&file);
  const tag_t master = file && *file ? PART_ask_part_tag(file) : NULL_TAG;
  SM_free(file);
  return master;
}

void ZR_EVTWIZ_open_scenario(const std::string& name) {
  tag_t folder = NULL_TAG;
  // The scenario is opened first, and the simulation is initialised only once opening has
  // succeeded.
  if (int rc = SFMOD_open_scenario_from_root(name.c_str(), &folder)) ERROR_raise(rc);
  if (int rc = KMC_UI_initialize_simulation()) ERROR_raise(rc);
}
