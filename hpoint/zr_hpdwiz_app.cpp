// The H-point design tool application: registration, stored values and the
// typed access to its groups and steps.
#include "hpoint/zr_hpdwiz_app.h"

#include <cstdio>

namespace Corvane {

ZR_DEFINE_PERSISTENT_CLASS(ZR_HPDWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_HPDWIZ_app::incrementAttId;
OM::AttributeId ZR_HPDWIZ_app::rule_nameAttId;
OM::AttributeId ZR_HPDWIZ_app::IsContextCallAttId;
OM::AttributeId ZR_HPDWIZ_app::FromSAEAttId;
OM::AttributeId ZR_HPDWIZ_app::update_statusAttId;

void ZR_HPDWIZ_app::registerClass() {
  using A = ZR_HPDWIZ_app;
  static OM::ClassAttributeStruct table[5];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&incrementAttId, "increment", 0x1, OM::kReal, tessun::kAttFlagsValue, ZR_MEMBER_OFFSET(A, increment), 2,
       nullptr},
      {&rule_nameAttId, "rule_name", 0x0, OM::kString, tessun::kAttFlagsString, ZR_MEMBER_OFFSET(A, rule_name), 0,
       nullptr},
      {&IsContextCallAttId, "IsContextCall", 0x2, OM::kLogical, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(A, IsContextCall), 0, nullptr},
      {&FromSAEAttId, "FromSAE", 0x3, OM::kLogical, tessun::kAttFlagsValue, ZR_MEMBER_OFFSET(A, FromSAE), 0,
       nullptr},
      {&update_statusAttId, "update_status", 0x4, OM::kLogical, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(A, update_status), 0, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_HPDWIZ_app", &ZR_HPDWIZ_appClassId, 0x20,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_app", "Corvane::ZR_HPDWIZ", true,
                                 CreateZR_HPDWIZ_appCallback, SizeOfZR_HPDWIZ_appCallback};
  registrant = tessun::registerClass(cls, rows, 5, table, filled);
}

namespace {
struct AppRegistrar {
  AppRegistrar() {
    OM::AttributeId* const ids[] = {&ZR_HPDWIZ_app::incrementAttId, &ZR_HPDWIZ_app::rule_nameAttId,
                                    &ZR_HPDWIZ_app::IsContextCallAttId, &ZR_HPDWIZ_app::FromSAEAttId,
                                    &ZR_HPDWIZ_app::update_statusAttId};
    tessun::resetAttributeIds(ids, 5);
    ZR_HPDWIZ_app::registerClass();
  }
} appRegistrar;
}  // namespace

void ZR_HPDWIZ_app::init_object(const char* title, const char* label, const char* smallBitmap,
                                const char* bannerBitmap) {
  ZR_WIZ_app::init_object(title, label, smallBitmap, bannerBitmap);
}

ZR_HPDWIZ_app* ZR_HPDWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObject<ZR_HPDWIZ_app>(ZR_HPDWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

void ZR_HPDWIZ_app::askRuleName(char* out) { std::snprintf(out, 133, "%s", OM_ask_string(this, rule_nameAttId)); }
void ZR_HPDWIZ_app::setRuleName(const char* value) { OM_set_string(this, rule_nameAttId, value); }
void ZR_HPDWIZ_app::SetIsContextCall(bool value) { OM_set_logical(this, IsContextCallAttId, value); }
bool ZR_HPDWIZ_app::AskIsContextCall() { return OM_ask_logical(this, IsContextCallAttId); }
void ZR_HPDWIZ_app::setFromSAE(bool value) { OM_set_logical(this, FromSAEAttId, value); }
bool ZR_HPDWIZ_app::askFromSAE() { return OM_ask_logical(this, FromSAEAttId); }
bool ZR_HPDWIZ_app::askUpdateModelStatus() { return OM_ask_logical(this, update_statusAttId); }
void ZR_HPDWIZ_app::setUpdateModelStatus(bool value) { OM_set_logical(this, update_statusAttId, value); }

ZR_HPDWIZ_init_group* ZR_HPDWIZ_app::askInitGroup() {
  return reinterpret_cast<ZR_HPDWIZ_init_group*>(getGroupAtIndex(ZR_HPDWIZ_INIT_GROUP));
}
ZR_HPDWIZ_target_group* ZR_HPDWIZ_app::askTargetGroup() {
  return reinterpret_cast<ZR_HPDWIZ_target_group*>(getGroupAtIndex(ZR_HPDWIZ_TARGET_GROUP));
}
ZR_HPDWIZ_occ_group* ZR_HPDWIZ_app::askOccGroup() {
  return reinterpret_cast<ZR_HPDWIZ_occ_group*>(getGroupAtIndex(ZR_HPDWIZ_OCC_GROUP));
}
ZR_HPDWIZ_shoe_group* ZR_HPDWIZ_app::askShoeGroup(int group) {
  return reinterpret_cast<ZR_HPDWIZ_shoe_group*>(getGroupAtIndex(group));
}
ZR_HPDWIZ_sgrp_group* ZR_HPDWIZ_app::askSgrpGroup(int group) {
  return reinterpret_cast<ZR_HPDWIZ_sgrp_group*>(getGroupAtIndex(group));
}
ZR_HPDWIZ_display_group* ZR_HPDWIZ_app::askDisplayGroup() {
  return reinterpret_cast<ZR_HPDWIZ_display_group*>(getGroupAtIndex(ZR_HPDWIZ_DISPLAY_GROUP));
}

ZR_WIZ_design_step* ZR_HPDWIZ_app::askStep(int group, int step) {
  WIZARD_step_group* g = getGroupAtIndex(group);
  return g ? dynamic_cast<ZR_WIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
}

}  // namespace Corvane
