// The wizard step base: stored status flags, the introduction area, and the
// class's registration.
#include "foundation/zr_wiz_design_step.h"

#include "foundation/zr_wiz_app.h"

namespace Corvane {

ZR_DEFINE_PERSISTENT_CLASS(ZR_WIZ_design_step, WIZARD_step)

OM::AttributeId ZR_WIZ_design_step::Step_StatusAttId;
OM::AttributeId ZR_WIZ_design_step::Check_ResultAttId;
OM::AttributeId ZR_WIZ_design_step::FirstEditAttId;

void ZR_WIZ_design_step::registerClass() {
  static OM::ClassAttributeStruct table[3];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&Step_StatusAttId, "Step_Status", 0x7, OM::kLogical, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(ZR_WIZ_design_step, Step_Status), 0, nullptr},
      {&Check_ResultAttId, "Check_Result", 0x8, OM::kLogical, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(ZR_WIZ_design_step, Check_Result), 0, nullptr},
      {&FirstEditAttId, "FirstEdit", 0x9, OM::kLogical, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(ZR_WIZ_design_step, FirstEdit), 0, nullptr},
  };
  // The step base is never created on its own: no size callback.
  const tessun::ClassSpec cls = {"Corvane::ZR_WIZ_design_step", &ZR_WIZ_design_stepClassId, 0x16,
                                 tessun::kClassFlagsStepBase, "Corvane::WIZARD_step", "Corvane::ZR_WIZ", true,
                                 CreateZR_WIZ_design_stepCallback, nullptr};
  registrant = tessun::registerClass(cls, rows, 3, table, filled);
}

namespace {
struct DesignStepRegistrar {
  DesignStepRegistrar() {
    OM::AttributeId* const ids[] = {&ZR_WIZ_design_step::Step_StatusAttId, &ZR_WIZ_design_step::Check_ResultAttId,
                                    &ZR_WIZ_design_step::FirstEditAttId};
    tessun::resetAttributeIds(ids, 3);
    ZR_WIZ_design_step::registerClass();
  }
} designStepRegistrar;
}  // namespace

void ZR_WIZ_design_step::init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1,
                                     int setting2, bool flag, int setting3, const char** intro, int introCount) {
  WIZARD_step::init_object(app, label, bitmap, setting1, setting2, flag, setting3, intro, introCount);
  setResult(true);
  setStatus(false);
}

void ZR_WIZ_design_step::drawIntroArea(MT_item_s* items, int index) {
  const char** lines = nullptr;
  int count = 0;
  askIntro(&lines, &count);
  if (count < 1) return;
  addMtLabel(items, index, lines[0]);
  items[index].intro = true;
  if (count > 1) {
    addMtLabel(items, index + 1, lines[1]);
    items[index + 1].intro = true;
  }
}

bool ZR_WIZ_design_step::isAppEdit() {
  WIZARD_step_group* group = askGroup();
  auto* app = group ? dynamic_cast<ZR_WIZ_app*>(group->askApp()) : nullptr;
  return app && app->isEdit();
}

bool ZR_WIZ_design_step::askStatus() { return OM_ask_logical(this, Step_StatusAttId); }
void ZR_WIZ_design_step::setStatus(bool value) { OM_set_logical(this, Step_StatusAttId, value); }
bool ZR_WIZ_design_step::askResult() { return OM_ask_logical(this, Check_ResultAttId); }
void ZR_WIZ_design_step::setResult(bool value) { OM_set_logical(this, Check_ResultAttId, value); }
bool ZR_WIZ_design_step::askFirstEdit() { return OM_ask_logical(this, FirstEditAttId); }
void ZR_WIZ_design_step::setFirstEdit(bool value) { OM_set_logical(this, FirstEditAttId, value); }

}  // namespace Corvane
