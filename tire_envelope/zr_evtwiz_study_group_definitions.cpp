// The "Construct Study" group: where the envelope is built. Its apply makes
// the study part the work part (loaded, committed from the File New dialog,
// from the default template or new) with the wizard's vehicle coordinate
// system, and puts the master part into it as a component, replacing an
// earlier master.
#include <string>

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/om.h"
#include "host/part.h"
#include "host/partcreate.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/assembly.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace Corvane {

namespace {

void studyRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

ZR_EVTWIZ_design_step* studyStep(WIZARD_app* app, int group, int step) {
  WIZARD_step_group* g = app ? app->getGroupAtIndex(group) : nullptr;
  return g ? dynamic_cast<ZR_EVTWIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
}

// What the object definition built on the earlier part goes: the tire
// bodies and profile curves, and the five steps undone.
void studyResetObjectDefinition(WIZARD_app* app) {
  ZR_EVTWIZ_design_step* format = studyStep(app, 2, 0);
  if (!format || !format->askStatus()) return;
  auto* objects = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  int count = 0;
  tag_t* tags = nullptr;
  objects->askTireObjs(&count, &tags);
  if (count > 0) {
    objects->removeTireObjs(count, tags);
    SM_free(tags);
  }
  objects->clearProfileCurves();
  for (int s = 0; s < 5; ++s)
    if (ZR_EVTWIZ_design_step* step = studyStep(app, 2, s)) step->setStatus(false);
}

// The part of a file, loaded quietly when it is not.
tag_t studyLoadedPart(const char* file) {
  if (tag_t part = PART_ask_part_tag(file)) return part;
  tag_t part = NULL_TAG;
  PART_load_status_s status;
  studyRaise(BASE_open_part_quietly(file, &part, &status));
  return part;
}

// The component name of a part file: its leaf name.
std::string studyLeafName(const char* file) {
  char* leaf = nullptr;
  studyRaise(PART_file_name_for_display(file, 5, &leaf));
  std::string name = leaf ? leaf : "";
  SM_free(leaf);
  return name;
}

// Removes the component of the old master part from the work part.
void studyRemoveMaster(const char* oldPart) {
  tag_t instance = NULL_TAG;
  studyRaise(HK_ASSEM_ask_instance_of_name(CONTEXT_ask_work_part(), studyLeafName(oldPart).c_str(), &instance));
  if (instance) studyRaise(HK_ASSEM_remove_instance(instance));
}

// Settles the study part of the part step; true when the object
// definition made so far is to go.
bool studySettlePart(ZR_EVTWIZ_part_step* step, bool pdm) {
  char* name = nullptr;
  step->askStudyPart(&name);
  const std::string file = name ? name : "";
  SM_free(name);
  ZR_UTIL_begin_api();
  try {
    if (tag_t loaded = PART_ask_part_tag(file.c_str())) {
      const bool wasWork = loaded == CONTEXT_ask_work_part();
      studyRaise(HK_PART_set_display_part(loaded));
      studyRaise(ASSY_set_work_part(loaded));
      ZR_UTIL_end_api();
      return !wasWork;
    }
    tag_t part = NULL_TAG;
    bool made = false;
    if (Vestibel::FileNewUiType* fileNew = step->GetFileNewUi()) {
      // The File New dialog makes the part only when the user accepted it
      // for the name the step holds: after a cancelled Browse, or a name
      // typed since, the name is made as any other.
      made = tessun::commitFileNew(fileNew, file.c_str(), &part);
      step->SetFileNewUi(nullptr);
      ZR_UTIL_delete_builder_object(fileNew);
    }
    if (made) {
    } else if (pdm) {
      // This host has no template service: under product-data management
      // the part is made as a native part of the name.
      studyRaise(HK_PART_new(file.c_str(), step->askStudyPartUnit(), &part));
    } else {
      studyRaise(HK_PART_new(file.c_str(), step->askStudyPartUnit(), &part));
    }
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  return true;
}

// The work part takes the wizard's vehicle coordinate system, or is
// compared with it.
void studyVehicleCsys() {
  int type = 0;
  double origin[3], matrix[9];
  ZR_EVTWIZ_ask_vehicle_csys(&type, origin, matrix);
  const tag_t part = CONTEXT_ask_work_part();
  KBL_init_part(part);
  if (ZR_csys_is_modifable(part)) {
    studyRaise(ZR_update_csys(part, type, origin, matrix));
    return;
  }
  int partType = 0;
  double partOrigin[3], partMatrix[9];
  studyRaise(ZR_get_csys(part, partOrigin, partMatrix, &partType));
  if (!ZR_csys_is_equal(origin, matrix, partOrigin, partMatrix)) {
    const char* lines[] = {
        "The vehicle coordinate system in master part and the one in tire body part do not match with each other."};
    mtWarningDialog("Vehicle Coordinate System Mismatch", lines, 1);
  }
}

void studyApplyMaster(ZR_EVTWIZ_study_group* group) {
  WIZARD_app* app = group->askApp();
  auto* step = dynamic_cast<ZR_EVTWIZ_master_step*>(group->getStepAtIndex(1));
  const bool before = step->askStatus();
  step->setStatus(true);
  char* masterText = nullptr;
  step->askMasterPart(&masterText);
  char* oldText = nullptr;
  step->askOldPart(&oldText);
  const std::string master = masterText ? masterText : "", old = oldText ? oldText : "";
  SM_free(masterText);
  SM_free(oldText);
  bool removed = false;
  if (!master.empty()) {
    const tag_t masterPart = studyLoadedPart(master.c_str());
    if (before && !old.empty() && studyLoadedPart(old.c_str()) != masterPart) {
      studyRemoveMaster(old.c_str());
      removed = true;
    }
    const tag_t work = CONTEXT_ask_work_part();
    if (!HK_ASSEM_part_is_descendant(work, masterPart)) {
      const double origin[3] = {0, 0, 0}, axes[6] = {1, 0, 0, 0, 1, 0};
      tag_t instance = NULL_TAG;
      PART_load_status_s status;
      studyRaise(HK_ASSEM_add_part_to_assembly(work, master.c_str(), nullptr, studyLeafName(master.c_str()).c_str(),
                                               origin, axes, -1, &instance, &status));
    }
    ZR_UTIL_fit_view(NULL_TAG, 1.0);
  } else if (before && !old.empty()) {
    studyRemoveMaster(old.c_str());
    removed = true;
  }
  if (removed) studyResetObjectDefinition(app);
}

}  // namespace

bool ZR_EVTWIZ_study_group::isAvailable() {
  ZR_EVTWIZ_design_step* comment = studyStep(askApp(), 0, 1);
  return comment && comment->askStatus();
}

void ZR_EVTWIZ_study_group::apply() {
  const bool pdm = ZR_ask_pdm_integration_active();
  if (getCurrentStepInt() != 0) {
    studyApplyMaster(this);
    return;
  }
  auto* app = dynamic_cast<ZR_WIZ_app*>(askApp());
  if (app && app->isEdit()) return;
  auto* step = dynamic_cast<ZR_EVTWIZ_part_step*>(getStepAtIndex(0));
  step->setStatus(true);
  if (askPartOption() == 0) return;
  if (studySettlePart(step, pdm)) studyResetObjectDefinition(askApp());
  studyVehicleCsys();
}

}  // namespace Corvane
