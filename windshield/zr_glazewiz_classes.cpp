// Registration and factories of the glazing shade band wizard's
// application, groups and steps. Every class registers at load under the
// ZR_GLAZEWIZ schema, with its unqualified name and the unqualified schema
// as the older names, in the order of its class number. The 13 attributes
// take the schema's numbers 0 to 0xc, the nine classes 0xd to 0x15.
#include "windshield/zr_glazewiz_classes.h"

namespace Corvane {

namespace {
constexpr const char* kGlazeSchema = "Corvane::ZR_GLAZEWIZ";
}  // namespace

ZR_DEFINE_CLASS(ZR_GLAZEWIZ_app, ZR_WIZ_app, 0xd, "Corvane::ZR_WIZ_app", kGlazeSchema)

ZR_GLAZEWIZ_app* ZR_GLAZEWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                                const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_GLAZEWIZ_app, ZR_WIZ_app>(ZR_GLAZEWIZ_appClassId, title, label, smallBitmap,
                                                             bannerBitmap);
}

ZR_DEFINE_GROUP_CLASS(ZR_GLAZEWIZ_wel_group, 0xe, kGlazeSchema)
ZR_DEFINE_GROUP_CLASS(ZR_GLAZEWIZ_eye_group, 0xf, kGlazeSchema)
ZR_DEFINE_GROUP_CLASS(ZR_GLAZEWIZ_type_group, 0x10, kGlazeSchema)
ZR_DEFINE_GROUP_CLASS(ZR_GLAZEWIZ_geometry_group, 0x11, kGlazeSchema)

ZR_DEFINE_STEP_CLASS(ZR_GLAZEWIZ_welcome_step, 0x12, kGlazeSchema)
ZR_DEFINE_CLASS(ZR_GLAZEWIZ_eye_step, ZR_WIZ_eye_step, 0x13, "Corvane::ZR_WIZ_eye_step", kGlazeSchema)
ZR_DEFINE_STEP_FACTORY(ZR_GLAZEWIZ_eye_step, ZR_WIZ_design_step)
ZR_DEFINE_STEP_CLASS(ZR_GLAZEWIZ_type_step, 0x14, kGlazeSchema)
ZR_DEFINE_STEP_CLASS(ZR_GLAZEWIZ_geometry_step, 0x15, kGlazeSchema)

namespace {
const tessun::ClassRegistrar<ZR_GLAZEWIZ_app, ZR_GLAZEWIZ_wel_group, ZR_GLAZEWIZ_eye_group, ZR_GLAZEWIZ_type_group,
                             ZR_GLAZEWIZ_geometry_group, ZR_GLAZEWIZ_welcome_step, ZR_GLAZEWIZ_eye_step,
                             ZR_GLAZEWIZ_type_step, ZR_GLAZEWIZ_geometry_step>
    glazewizClasses;
}  // namespace

}  // namespace Corvane
