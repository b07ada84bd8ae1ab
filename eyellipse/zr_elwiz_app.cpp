// The eyellipse wizard application: registration, stored values and the
// typed access to its groups and steps.
#include "eyellipse/zr_elwiz_app.h"

#include <cstdio>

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
  auto* app = static_cast<ZR_ELWIZ_app*>(OM::ObjectFactory::CreateObject(ZR_ELWIZ_appClassId, 1, nullptr));
  app->init_object(title, label, smallBitmap, bannerBitmap);
  return app;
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

}  // namespace Corvane
