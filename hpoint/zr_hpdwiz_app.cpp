// The H-point design tool application: registration, stored values and the
// typed access to its groups and steps.
#include "hpoint/zr_hpdwiz_app.h"

#include <cstdio>

namespace Corvane {

// Defines the application as a persistent class whose parent is ZR_WIZ_app.
ZR_DEFINE_CLASS(ZR_HPDWIZ_app, ZR_WIZ_app, 0x20, "Corvane::ZR_WIZ_app", "Corvane::ZR_HPDWIZ")

namespace {
// Namespace-scope registrar object, constructed at static initialisation, so the class is
// registered before anything in the tool asks for it.
const tessun::ClassRegistrar<ZR_HPDWIZ_app> appRegistrar;
}  // namespace

void ZR_HPDWIZ_app::init_object(const char* title, const char* label, const char* smallBitmap,
                                const char* bannerBitmap) {
  // Only forwards to the base class; the tool adds nothing of its own when the object is
  // initialised.
  ZR_WIZ_app::init_object(title, label, smallBitmap, bannerBitmap);
}

ZR_HPDWIZ_app* ZR_HPDWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  // Builds the object through the class id rather than with new, and passes the four texts on to
  // init_object.
  return tessun::createObject<ZR_HPDWIZ_app>(ZR_HPDWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

ZR_HPDWIZ_init_group* ZR_HPDWIZ_app::askInitGroup() {
  // No type check is made here: the result is only correct because the tree puts the type group at
  // index 1, and it is null when getGroupAtIndex returns null.
  return reinterpret_cast<ZR_HPDWIZ_init_group*>(getGroupAtIndex(ZR_HPDWIZ_INIT_GROUP));
}
ZR_HPDWIZ_target_group* ZR_HPDWIZ_app::askTargetGroup() {
  return reinterpret_cast<ZR_HPDWIZ_target_group*>(getGroupAtIndex(ZR_HPDWIZ_TARGET_GROUP));
}
ZR_HPDWIZ_occ_group* ZR_HPDWIZ_app::askOccGroup() {
  return reinterpret_cast<ZR_HPDWIZ_occ_group*>(getGroupAtIndex(ZR_HPDWIZ_OCC_GROUP));
}
// The caller picks the index; only 5, 6 and 7 hold shoe groups, as the header lists.
ZR_HPDWIZ_shoe_group* ZR_HPDWIZ_app::askShoeGroup(int group) {
  return reinterpret_cast<ZR_HPDWIZ_shoe_group*>(getGroupAtIndex(group));
}
ZR_HPDWIZ_sgrp_group* ZR_HPDWIZ_app::askSgrpGroup(int group) {
  return reinterpret_cast<ZR_HPDWIZ_sgrp_group*>(getGroupAtIndex(group));
}
ZR_HPDWIZ_display_group* ZR_HPDWIZ_app::askDisplayGroup() {
  return reinterpret_cast<ZR_HPDWIZ_display_group*>(getGroupAtIndex(ZR_HPDWIZ_DISPLAY_GROUP));
}

// Unlike the group getters, this one checks: it gives null when the group is missing or when the
// step there is not a ZR_WIZ_design_step.
ZR_WIZ_design_step* ZR_HPDWIZ_app::askStep(int group, int step) {
  WIZARD_step_group* g = getGroupAtIndex(group);
  return g ? dynamic_cast<ZR_WIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
}

}  // namespace Corvane
