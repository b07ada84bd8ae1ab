// The wizard step base: stored status flags, the introduction area, and the
// class's registration.
#include "foundation/zr_wiz_design_step.h"

#include "foundation/zr_wiz_app.h"

namespace Corvane {

// The step base is never created on its own: no size callback.
ZR_DEFINE_CLASS_SIZED(ZR_WIZ_design_step, WIZARD_step, 0x16, tessun::kClassFlagsStepBase, "Corvane::WIZARD_step",
                      "Corvane::ZR_WIZ", true, nullptr)

namespace {
const tessun::ClassRegistrar<ZR_WIZ_design_step> designStepRegistrar;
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

}  // namespace Corvane
