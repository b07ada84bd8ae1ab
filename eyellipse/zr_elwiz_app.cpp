// The eyellipse wizard application: registration, stored values, the typed
// access to its groups and steps, and the readings of them its steps share.
#include "eyellipse/zr_elwiz_app.h"

#include <cstdio>

#include "eyellipse/zr_elwiz_standard.h"
#include "host/ui.h"

namespace Corvane {

ZR_DEFINE_PERSISTENT_CLASS(ZR_ELWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_ELWIZ_app::nameAttId;
OM::AttributeId ZR_ELWIZ_app::rule_nameAttId;

void ZR_ELWIZ_app::registerClass() {
  static OM::ClassAttributeStruct table[2];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&nameAttId, "name", 0x0, OM::kString, tessun::kAttFlagsString, ZR_MEMBER_OFFSET(ZR_ELWIZ_app, name), 0,
       nullptr},
      {&rule_nameAttId, "rule_name", 0x1, OM::kString, tessun::kAttFlagsString,
       ZR_MEMBER_OFFSET(ZR_ELWIZ_app, rule_name), 0, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_ELWIZ_app", &ZR_ELWIZ_appClassId, 0x49,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_app", "Corvane::ZR_ELWIZ", true,
                                 CreateZR_ELWIZ_appCallback, SizeOfZR_ELWIZ_appCallback};
  registrant = tessun::registerClass(cls, rows, 2, table, filled);
}

namespace {
struct Registrar {
  Registrar() {
    OM::AttributeId* const ids[] = {&ZR_ELWIZ_app::nameAttId, &ZR_ELWIZ_app::rule_nameAttId};
    tessun::resetAttributeIds(ids, 2);
    ZR_ELWIZ_app::registerClass();
  }
} registrar;
}  // namespace

void ZR_ELWIZ_app::init_object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap) {
  ZR_WIZ_app::init_object(title, label, smallBitmap, bannerBitmap);
}

ZR_ELWIZ_app* ZR_ELWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  return tessun::createObject<ZR_ELWIZ_app>(ZR_ELWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

void ZR_ELWIZ_app::askEditName(char* out) { std::snprintf(out, 133, "%s", OM_ask_string(this, nameAttId)); }
void ZR_ELWIZ_app::setEditName(char* value) { OM_set_string(this, nameAttId, value); }
void ZR_ELWIZ_app::askRuleName(char* out) { std::snprintf(out, 133, "%s", OM_ask_string(this, rule_nameAttId)); }
void ZR_ELWIZ_app::setRuleName(char* value) { OM_set_string(this, rule_nameAttId, value); }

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
