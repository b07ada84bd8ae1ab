// Registration and factories of the seat position lines wizard's classes:
// the application with its stored values, the two group classes and the
// three steps, all under the ZR_STLNWIZ schema with their unqualified names
// and the unqualified schema as the older names.
#include "occupant_checks/zr_stlnwiz_app.h"

namespace Corvane {

namespace {
constexpr const char* kStlnSchema = "Corvane::ZR_STLNWIZ";
}  // namespace

ZR_DEFINE_PERSISTENT_CLASS(ZR_STLNWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_STLNWIZ_app::RuleNameAttId;
OM::AttributeId ZR_STLNWIZ_app::DimStrAttId;
OM::AttributeId ZR_STLNWIZ_app::ClassOptionAttId;
OM::AttributeId ZR_STLNWIZ_app::RatioOptionAttId;

void ZR_STLNWIZ_app::registerClass() {
  using A = ZR_STLNWIZ_app;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int value = tessun::kAttFlagsValue, text = tessun::kAttFlagsString;
  const tessun::AttributeSpec rows[] = {
      {&RuleNameAttId, "RuleName", 0, OM::kString, text, ZR_MEMBER_OFFSET(A, RuleName), 0, nullptr},
      {&DimStrAttId, "DimStr", 3, OM::kString, text, ZR_MEMBER_OFFSET(A, DimStr), OM::kRuntimeArray, nullptr},
      {&ClassOptionAttId, "ClassOption", 1, OM::kInteger, value, ZR_MEMBER_OFFSET(A, ClassOption), 0, nullptr},
      {&RatioOptionAttId, "RatioOption", 2, OM::kInteger, value, ZR_MEMBER_OFFSET(A, RatioOption), 0, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_STLNWIZ_app", &ZR_STLNWIZ_appClassId, 0x04,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_app", kStlnSchema, true,
                                 CreateZR_STLNWIZ_appCallback, SizeOfZR_STLNWIZ_appCallback};
  registrant = tessun::registerClass(cls, rows, 4, table, filled);
}

ZR_STLNWIZ_app* ZR_STLNWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                              const char* bannerBitmap) {
  return tessun::createObject<ZR_STLNWIZ_app>(ZR_STLNWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

#define ZR_STLNWIZ_DEFINE_GROUP(Group, Number)                                           \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group)                                   \
  ZR_DEFINE_PLAIN_REGISTRATION(Group, Number, "Corvane::ZR_WIZ_step_group", kStlnSchema) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)

ZR_STLNWIZ_DEFINE_GROUP(ZR_STLNWIZ_class_group, 0x05)
ZR_STLNWIZ_DEFINE_GROUP(ZR_STLNWIZ_input_group, 0x06)

#undef ZR_STLNWIZ_DEFINE_GROUP

#define ZR_STLNWIZ_DEFINE_STEP(Step, Number)                                             \
  ZR_DEFINE_PERSISTENT_CLASS(Step, ZR_WIZ_design_step)                                   \
  ZR_DEFINE_PLAIN_REGISTRATION(Step, Number, "Corvane::ZR_WIZ_design_step", kStlnSchema) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

ZR_STLNWIZ_DEFINE_STEP(ZR_STLNWIZ_welcome_step, 0x07)
ZR_STLNWIZ_DEFINE_STEP(ZR_STLNWIZ_class_step, 0x08)
ZR_STLNWIZ_DEFINE_STEP(ZR_STLNWIZ_input_step, 0x09)

#undef ZR_STLNWIZ_DEFINE_STEP

namespace {
struct StlnClassRegistrar {
  StlnClassRegistrar() {
    OM::AttributeId* const ids[] = {&ZR_STLNWIZ_app::RuleNameAttId, &ZR_STLNWIZ_app::DimStrAttId,
                                    &ZR_STLNWIZ_app::ClassOptionAttId, &ZR_STLNWIZ_app::RatioOptionAttId};
    tessun::resetAttributeIds(ids, 4);
    ZR_STLNWIZ_app::registerClass();
    ZR_STLNWIZ_class_group::registerClass();
    ZR_STLNWIZ_input_group::registerClass();
    ZR_STLNWIZ_welcome_step::registerClass();
    ZR_STLNWIZ_class_step::registerClass();
    ZR_STLNWIZ_input_step::registerClass();
  }
} stlnClassRegistrar;
}  // namespace

}  // namespace Corvane
