// Registration and factories of the seat position lines wizard's classes:
// the application with its stored values, the two group classes and the
// three steps, all under the ZR_STLNWIZ schema with their unqualified names
// and the unqualified schema as the older names.
#include "occupant_checks/zr_stlnwiz_app.h"

namespace Corvane {

namespace {
constexpr const char* kStlnSchema = "Corvane::ZR_STLNWIZ";
}  // namespace

ZR_DEFINE_CLASS(ZR_STLNWIZ_app, ZR_WIZ_app, 0x04, "Corvane::ZR_WIZ_app", kStlnSchema)

ZR_STLNWIZ_app* ZR_STLNWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                              const char* bannerBitmap) {
  return tessun::createObject<ZR_STLNWIZ_app>(ZR_STLNWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}


ZR_DEFINE_GROUP_CLASS(ZR_STLNWIZ_class_group, 0x05, kStlnSchema)
ZR_DEFINE_GROUP_CLASS(ZR_STLNWIZ_input_group, 0x06, kStlnSchema)



ZR_DEFINE_STEP_CLASS(ZR_STLNWIZ_welcome_step, 0x07, kStlnSchema)
ZR_DEFINE_STEP_CLASS(ZR_STLNWIZ_class_step, 0x08, kStlnSchema)
ZR_DEFINE_STEP_CLASS(ZR_STLNWIZ_input_step, 0x09, kStlnSchema)


namespace {
const tessun::ClassRegistrar<ZR_STLNWIZ_app, ZR_STLNWIZ_class_group, ZR_STLNWIZ_input_group,
                             ZR_STLNWIZ_welcome_step, ZR_STLNWIZ_class_step, ZR_STLNWIZ_input_step>
    stlnClassRegistrar;
}  // namespace

}  // namespace Corvane
