// The eyellipse wizard application: registration, stored values, the typed
// access to its groups and steps, and the readings of them its steps share.
#include "eyellipse/zr_elwiz_app.h"

#include <cstdio>

#include "eyellipse/zr_elwiz_standard.h"
#include "host/ui.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_ELWIZ_app, ZR_WIZ_app, 0x49, "Corvane::ZR_WIZ_app", "Corvane::ZR_ELWIZ")

namespace {
const tessun::ClassRegistrar<ZR_ELWIZ_app> registrar;
}  // namespace

void ZR_ELWIZ_app::init_object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap) {
  ZR_WIZ_app::init_object(title, label, smallBitmap, bannerBitmap);
}

ZR_ELWIZ_app* ZR_ELWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  return tessun::createObject<ZR_ELWIZ_app>(ZR_ELWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

ZR_ELWIZ_wel_group* ZR_ELWIZ_app::askWelcomeGroup() {
  return reinterpret_cast<ZR_ELWIZ_wel_group*>(getGroupAtIndex(ZR_ELWIZ_WELCOME_GROUP));
}
ZR_ELWIZ_sd_group* ZR_ELWIZ_app::askStandardGroup() {
  return reinterpret_cast<ZR_ELWIZ_sd_group*>(getGroupAtIndex(ZR_ELWIZ_STANDARD_GROUP));
}
ZR_ELWIZ_para_class_group* ZR_ELWIZ_app::askClassGroup() {
  return reinterpret_cast<ZR_ELWIZ_para_class_group*>(getGroupAtIndex(ZR_ELWIZ_CLASS_GROUP));
}
ZR_ELWIZ_para_group* ZR_ELWIZ_app::askParameterGroup() {
  return reinterpret_cast<ZR_ELWIZ_para_group*>(getGroupAtIndex(ZR_ELWIZ_PARAMETER_GROUP));
}
ZR_ELWIZ_option_group* ZR_ELWIZ_app::askOptionGroup() {
  return reinterpret_cast<ZR_ELWIZ_option_group*>(getGroupAtIndex(ZR_ELWIZ_OPTION_GROUP));
}
ZR_ELWIZ_display_group* ZR_ELWIZ_app::askDisplayGroup() {
  return reinterpret_cast<ZR_ELWIZ_display_group*>(getGroupAtIndex(ZR_ELWIZ_DISPLAY_GROUP));
}

ZR_WIZ_design_step* ZR_ELWIZ_app::askStep(int group, int step) {
  WIZARD_step_group* g = getGroupAtIndex(group);
  return g ? dynamic_cast<ZR_WIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
}

int ZR_ELWIZ_app::askStandard() {
  char name[133];
  int standard = 0;
  askStandardGroup()->askStandardOptions(name, &standard);
  return standard;
}

bool ZR_ELWIZ_app::isEyeOrHeadChosen() {
  int options[3];
  askStandardGroup()->askEyeHeadOptions(options);
  return options[ZR_ELWIZ_OPTION_EYE] || options[ZR_ELWIZ_OPTION_HEAD];
}

bool ZR_ELWIZ_app::isEecChosen() {
  int options[3];
  askStandardGroup()->askEyeHeadOptions(options);
  return options[ZR_ELWIZ_OPTION_EEC] != 0;
}

bool ZR_ELWIZ_app::isStepChecked(int group, int step) {
  ZR_WIZ_design_step* s = askStep(group, step);
  return s && s->askResult();
}

bool ZR_ELWIZ_app::isStepPassed(int group, int step) {
  ZR_WIZ_design_step* s = askStep(group, step);
  return s && s->askStatus() && s->askResult();
}

ZR_ELWIZ_app* ZR_ELWIZ_app_of(WIZARD_step_group* group) { return static_cast<ZR_ELWIZ_app*>(group->askApp()); }

ZR_ELWIZ_app* ZR_ELWIZ_app_of(WIZARD_step* step) { return ZR_ELWIZ_app_of(step->askGroup()); }

void ZR_ELWIZ_show_step_dialog(ZR_WIZ_design_step* step, MT_dialog_p dialog, const char* prompt) {
  ZR_ELWIZ_app_of(step)->setCurrentDialogData(dialog);
  mtPromptArea(prompt);
}

}  // namespace Corvane
