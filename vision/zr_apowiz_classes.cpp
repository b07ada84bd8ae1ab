// Registration, stored values, factories and group behaviour of the A-pillar
// obstruction wizard's application, groups and steps. Every class registers
// at load under the ZR_APOWIZ schema, with its unqualified name and the
// unqualified schema as the older names, in the order of the tree.
#include "vision/zr_apowiz_classes.h"

#include "host/memory.h"
#include "vision/zr_apowiz_app.h"

namespace Corvane {

namespace {

constexpr const char* kApoSchema = "Corvane::ZR_APOWIZ";
constexpr const char* kApoGroupBase = "Corvane::ZR_WIZ_step_group";
constexpr const char* kApoStepBase = "Corvane::ZR_WIZ_design_step";

tessun::ClassSpec apoClassSpec(const char* name, int* classId, unsigned int number, const char* parent,
                            OM::CreateCallback create, OM::SizeCallback size) {
  return {name, classId, number, tessun::kClassFlagsOrdinary, parent, kApoSchema, true, create, size};
}

using tessun::askTags;
using tessun::setTags;

void askPoint(const OM::Object* object, const OM::AttributeId& id, double point[3]) {
  for (int i = 0; i < 3; ++i) point[i] = OM_ask_real_elem(object, id, i);
}

void setPoint(OM::Object* object, const OM::AttributeId& id, const double point[3]) {
  for (int i = 0; i < 3; ++i) OM_set_real_elem(object, id, i, point[i]);
}

ZR_WIZ_design_step* apoStepOf(WIZARD_step_group* group, int index) {
  return static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(index));
}

ZR_WIZ_design_step* stepAt(WIZARD_step_group* group, int groupIndex, int stepIndex) {
  WIZARD_step_group* other = group->askApp()->getGroupAtIndex(groupIndex);
  return other ? apoStepOf(other, stepIndex) : nullptr;
}

bool statusOf(ZR_WIZ_design_step* step) { return step && step->askStatus(); }

ZR_APOWIZ_app* apoAppOf(WIZARD_step_group* group) { return static_cast<ZR_APOWIZ_app*>(group->askApp()); }

// The group's step the wizard shows, or its first.
ZR_WIZ_design_step* currentStep(WIZARD_step_group* group) {
  WIZARD_step* current = group->askApp()->getCurrentStep();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == current) return apoStepOf(group, i);
  return apoStepOf(group, 0);
}

void markDone(ZR_WIZ_design_step* step) {
  if (!step) return;
  step->setResult(true);
  step->setStatus(true);
}

}  // namespace

int ZR_APOWIZ_eye_step_of_standard(int standard) {
  return standard == ZR_APOWIZ_SAE_CLASS_A ? 0 : standard == ZR_APOWIZ_SAE_CLASS_B ? 1 : 2;
}

// ---- application ------------------------------------------------------------

ZR_DEFINE_PERSISTENT_CLASS(ZR_APOWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_APOWIZ_app::rule_nameAttId;

void ZR_APOWIZ_app::registerClass() {
  static OM::ClassAttributeStruct table[1];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&rule_nameAttId, "rule_name", 0x0, OM::kString, tessun::kAttFlagsString,
       ZR_MEMBER_OFFSET(ZR_APOWIZ_app, rule_name), 0, nullptr},
  };
  registrant = tessun::registerClass(apoClassSpec("Corvane::ZR_APOWIZ_app", &ZR_APOWIZ_appClassId, 0x13,
                                               "Corvane::ZR_WIZ_app", CreateZR_APOWIZ_appCallback,
                                               SizeOfZR_APOWIZ_appCallback),
                                     rows, 1, table, filled);
}

ZR_APOWIZ_app* ZR_APOWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_APOWIZ_app, ZR_WIZ_app>(ZR_APOWIZ_appClassId, title, label, smallBitmap,
                                                           bannerBitmap);
}

// ---- groups -----------------------------------------------------------------

#define ZR_APOWIZ_GROUP(Group, Number)                                   \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group)                   \
  ZR_DEFINE_PLAIN_REGISTRATION(Group, Number, kApoGroupBase, kApoSchema)       \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)

ZR_APOWIZ_GROUP(ZR_APOWIZ_wel_group, 0x14)
ZR_APOWIZ_GROUP(ZR_APOWIZ_standard_group, 0x15)
ZR_APOWIZ_GROUP(ZR_APOWIZ_eye_group, 0x16)
ZR_APOWIZ_GROUP(ZR_APOWIZ_obstruction_group, 0x17)
ZR_APOWIZ_GROUP(ZR_APOWIZ_report_group, 0x18)

#undef ZR_APOWIZ_GROUP

#define ZR_APOWIZ_EDIT_ACTION(Group)                           \
  int Group::askNumMb3Actions() { return 1; }                  \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_APOWIZ_group_edit_actions(this); }

ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_wel_group)
ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_standard_group)
ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_obstruction_group)
ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_report_group)

#undef ZR_APOWIZ_EDIT_ACTION

bool ZR_APOWIZ_wel_group::isAvailable() { return true; }
void ZR_APOWIZ_wel_group::apply() { markDone(apoStepOf(this, 0)); }

bool ZR_APOWIZ_standard_group::isAvailable() { return statusOf(stepAt(this, ZR_APOWIZ_WELCOME_GROUP, 0)); }
void ZR_APOWIZ_standard_group::apply() { markDone(apoStepOf(this, 0)); }

bool ZR_APOWIZ_eye_group::isAvailable() { return statusOf(stepAt(this, ZR_APOWIZ_STANDARD_GROUP, 0)); }

bool ZR_APOWIZ_obstruction_group::isAvailable() { return statusOf(apoAppOf(this)->askEyeStep()); }
void ZR_APOWIZ_obstruction_group::apply() { markDone(currentStep(this)); }

bool ZR_APOWIZ_report_group::isAvailable() {
  ZR_APOWIZ_app* app = apoAppOf(this);
  const bool eec = app->askStandardStep()->askStandard() == ZR_APOWIZ_EEC &&
                   app->askObstructionStep()->askObstructionMethod() == ZR_APOWIZ_MEASURE;
  return statusOf(stepAt(this, ZR_APOWIZ_OBSTRUCTION_GROUP, eec ? ZR_APOWIZ_EEC_STEP : ZR_APOWIZ_OBSTRUCTION_STEP));
}
void ZR_APOWIZ_report_group::apply() { markDone(apoStepOf(this, 0)); }

// ---- steps ------------------------------------------------------------------

#define ZR_APOWIZ_STEP(Step, Parent)                    \
  ZR_DEFINE_PERSISTENT_CLASS(Step, Parent)              \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

ZR_APOWIZ_STEP(ZR_APOWIZ_welcome_step, ZR_WIZ_design_step)
ZR_APOWIZ_STEP(ZR_APOWIZ_standard_step, ZR_WIZ_design_step)
ZR_APOWIZ_STEP(ZR_APOWIZ_eye_step, ZR_WIZ_design_step)
ZR_APOWIZ_STEP(ZR_APOWIZ_eyellipse_step, ZR_WIZ_eye_step)
ZR_APOWIZ_STEP(ZR_APOWIZ_obstruction_step, ZR_WIZ_design_step)
ZR_APOWIZ_STEP(ZR_APOWIZ_obstr_eec_step, ZR_WIZ_design_step)
ZR_APOWIZ_STEP(ZR_APOWIZ_report_step, ZR_WIZ_design_step)

#undef ZR_APOWIZ_STEP

ZR_DEFINE_PLAIN_REGISTRATION(ZR_APOWIZ_welcome_step, 0x19, kApoStepBase, kApoSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_APOWIZ_eyellipse_step, 0x1c, "Corvane::ZR_WIZ_eye_step", kApoSchema)

// One registration function per class with stored values: the rows in the
// order the stored form lists them.
#define ZR_APOWIZ_REGISTER(Step, Number, Count, ...)                                                     \
  void Step::registerClass() {                                                                           \
    using S = Step;                                                                                      \
    static OM::ClassAttributeStruct table[Count];                                                        \
    static bool filled = false;                                                                          \
    [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;                                   \
    const tessun::AttributeSpec rows[] = {__VA_ARGS__};                                                  \
    registrant = tessun::registerClass(apoClassSpec("Corvane::" #Step, &Step##ClassId, Number, kApoStepBase,    \
                                                 Create##Step##Callback, SizeOf##Step##Callback),        \
                                       rows, Count, table, filled);                                      \
  }

#define ZR_APOWIZ_ROW(Name, Number, Type, Flags, Elements) \
  {&Name##AttId, #Name, Number, OM::Type, tessun::Flags, ZR_MEMBER_OFFSET(S, Name), Elements, nullptr}

ZR_APOWIZ_REGISTER(ZR_APOWIZ_standard_step, 0x1a, 1, ZR_APOWIZ_ROW(Standard, 0x1, kInteger, kAttFlagsValue, 0))
ZR_APOWIZ_REGISTER(ZR_APOWIZ_eye_step, 0x1b, 3, ZR_APOWIZ_ROW(EyePoint, 0x3, kReal, kAttFlagsValue, 3),
                   ZR_APOWIZ_ROW(EyeMethod, 0x2, kInteger, kAttFlagsValue, 0),
                   ZR_APOWIZ_ROW(EyePointTag, 0x4, kTag, kAttFlagsTag, 0))
ZR_APOWIZ_REGISTER(ZR_APOWIZ_obstruction_step, 0x1d, 9,
                   ZR_APOWIZ_ROW(ObstructionAngle, 0x9, kReal, kAttFlagsValue, 0),
                   ZR_APOWIZ_ROW(LimitPoint, 0xa, kReal, kAttFlagsValue, 3),
                   ZR_APOWIZ_ROW(APillarGeom, 0x5, kTag, kAttFlagsTagArray, OM::kRuntimeArray),
                   ZR_APOWIZ_ROW(LimitationGeom, 0x6, kTag, kAttFlagsTagArray, OM::kRuntimeArray),
                   ZR_APOWIZ_ROW(ObstructionMethod, 0x7, kInteger, kAttFlagsValue, 0),
                   ZR_APOWIZ_ROW(LimitMethod, 0x8, kInteger, kAttFlagsValue, 0),
                   ZR_APOWIZ_ROW(LimitPointTag, 0xb, kTag, kAttFlagsTag, 0),
                   ZR_APOWIZ_ROW(APillarGeomCollector, 0xc, kTag, kAttFlagsTag, 0),
                   ZR_APOWIZ_ROW(LimitationGeomCollector, 0xd, kTag, kAttFlagsTag, 0))
ZR_APOWIZ_REGISTER(ZR_APOWIZ_obstr_eec_step, 0x1e, 2,
                   ZR_APOWIZ_ROW(AdditionalGeom, 0xe, kTag, kAttFlagsTagArray, OM::kRuntimeArray),
                   ZR_APOWIZ_ROW(AdditionalGeomCollector, 0xf, kTag, kAttFlagsTag, 0))
ZR_APOWIZ_REGISTER(ZR_APOWIZ_report_step, 0x1f, 3, ZR_APOWIZ_ROW(EyeAngle, 0x11, kReal, kAttFlagsValue, 0),
                   ZR_APOWIZ_ROW(HeadAngle, 0x12, kReal, kAttFlagsValue, 0),
                   ZR_APOWIZ_ROW(APillarSide, 0x10, kInteger, kAttFlagsValue, 0))

#undef ZR_APOWIZ_ROW
#undef ZR_APOWIZ_REGISTER

OM::AttributeId ZR_APOWIZ_standard_step::StandardAttId;
int ZR_APOWIZ_standard_step::askStandard() { return OM_ask_int(this, StandardAttId); }
void ZR_APOWIZ_standard_step::setStandard(int standard) { OM_set_int(this, StandardAttId, standard); }

OM::AttributeId ZR_APOWIZ_eye_step::EyePointAttId;
OM::AttributeId ZR_APOWIZ_eye_step::EyeMethodAttId;
OM::AttributeId ZR_APOWIZ_eye_step::EyePointTagAttId;
int ZR_APOWIZ_eye_step::askEyeMethod() { return OM_ask_int(this, EyeMethodAttId); }
void ZR_APOWIZ_eye_step::setEyeMethod(int method) { OM_set_int(this, EyeMethodAttId, method); }
void ZR_APOWIZ_eye_step::askEyePoint(double point[3]) { askPoint(this, EyePointAttId, point); }
void ZR_APOWIZ_eye_step::setEyePoint(const double point[3]) { setPoint(this, EyePointAttId, point); }
tag_t ZR_APOWIZ_eye_step::askEyePointTag() { return OM_ask_tag(this, EyePointTagAttId); }
void ZR_APOWIZ_eye_step::setEyePointTag(tag_t point) { OM_set_tag(this, EyePointTagAttId, point); }

OM::AttributeId ZR_APOWIZ_obstruction_step::ObstructionAngleAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::LimitPointAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::APillarGeomAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::LimitationGeomAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::ObstructionMethodAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::LimitMethodAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::LimitPointTagAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::APillarGeomCollectorAttId;
OM::AttributeId ZR_APOWIZ_obstruction_step::LimitationGeomCollectorAttId;
double ZR_APOWIZ_obstruction_step::askObstructionAngle() { return OM_ask_real(this, ObstructionAngleAttId); }
void ZR_APOWIZ_obstruction_step::setObstructionAngle(double angle) { OM_set_real(this, ObstructionAngleAttId, angle); }
void ZR_APOWIZ_obstruction_step::askLimitPoint(double point[3]) { askPoint(this, LimitPointAttId, point); }
void ZR_APOWIZ_obstruction_step::setLimitPoint(const double point[3]) { setPoint(this, LimitPointAttId, point); }
void ZR_APOWIZ_obstruction_step::askAPillarGeom(int* count, tag_t** tags) {
  askTags(this, APillarGeomAttId, count, tags);
}
void ZR_APOWIZ_obstruction_step::setAPillarGeom(int count, const tag_t* tags) {
  setTags(this, APillarGeomAttId, count, tags);
}
void ZR_APOWIZ_obstruction_step::askLimitationGeom(int* count, tag_t** tags) {
  askTags(this, LimitationGeomAttId, count, tags);
}
void ZR_APOWIZ_obstruction_step::setLimitationGeom(int count, const tag_t* tags) {
  setTags(this, LimitationGeomAttId, count, tags);
}
int ZR_APOWIZ_obstruction_step::askObstructionMethod() { return OM_ask_int(this, ObstructionMethodAttId); }
void ZR_APOWIZ_obstruction_step::setObstructionMethod(int method) { OM_set_int(this, ObstructionMethodAttId, method); }
int ZR_APOWIZ_obstruction_step::askLimitMethod() { return OM_ask_int(this, LimitMethodAttId); }
void ZR_APOWIZ_obstruction_step::setLimitMethod(int method) { OM_set_int(this, LimitMethodAttId, method); }
tag_t ZR_APOWIZ_obstruction_step::askLimitPointTag() { return OM_ask_tag(this, LimitPointTagAttId); }
void ZR_APOWIZ_obstruction_step::setLimitPointTag(tag_t point) { OM_set_tag(this, LimitPointTagAttId, point); }
tag_t ZR_APOWIZ_obstruction_step::askAPillarGeomCollector() { return OM_ask_tag(this, APillarGeomCollectorAttId); }
void ZR_APOWIZ_obstruction_step::setAPillarGeomCollector(tag_t collector) {
  OM_set_tag(this, APillarGeomCollectorAttId, collector);
}
tag_t ZR_APOWIZ_obstruction_step::askLimitationGeomCollector() {
  return OM_ask_tag(this, LimitationGeomCollectorAttId);
}
void ZR_APOWIZ_obstruction_step::setLimitationGeomCollector(tag_t collector) {
  OM_set_tag(this, LimitationGeomCollectorAttId, collector);
}

OM::AttributeId ZR_APOWIZ_obstr_eec_step::AdditionalGeomAttId;
OM::AttributeId ZR_APOWIZ_obstr_eec_step::AdditionalGeomCollectorAttId;
void ZR_APOWIZ_obstr_eec_step::askAdditionalGeom(int* count, tag_t** tags) {
  askTags(this, AdditionalGeomAttId, count, tags);
}
void ZR_APOWIZ_obstr_eec_step::setAdditionalGeom(int count, const tag_t* tags) {
  setTags(this, AdditionalGeomAttId, count, tags);
}
tag_t ZR_APOWIZ_obstr_eec_step::askAdditionalGeomCollector() {
  return OM_ask_tag(this, AdditionalGeomCollectorAttId);
}
void ZR_APOWIZ_obstr_eec_step::setAdditionalGeomCollector(tag_t collector) {
  OM_set_tag(this, AdditionalGeomCollectorAttId, collector);
}

OM::AttributeId ZR_APOWIZ_report_step::EyeAngleAttId;
OM::AttributeId ZR_APOWIZ_report_step::HeadAngleAttId;
OM::AttributeId ZR_APOWIZ_report_step::APillarSideAttId;
double ZR_APOWIZ_report_step::askEyeAngle() { return OM_ask_real(this, EyeAngleAttId); }
void ZR_APOWIZ_report_step::setEyeAngle(double angle) { OM_set_real(this, EyeAngleAttId, angle); }
double ZR_APOWIZ_report_step::askHeadAngle() { return OM_ask_real(this, HeadAngleAttId); }
void ZR_APOWIZ_report_step::setHeadAngle(double angle) { OM_set_real(this, HeadAngleAttId, angle); }
int ZR_APOWIZ_report_step::askAPillarSide() { return OM_ask_int(this, APillarSideAttId); }
void ZR_APOWIZ_report_step::setAPillarSide(int side) { OM_set_int(this, APillarSideAttId, side); }

namespace {
struct ApoRegistrar {
  ApoRegistrar() {
    OM::AttributeId* const ids[] = {
        &ZR_APOWIZ_app::rule_nameAttId,
        &ZR_APOWIZ_standard_step::StandardAttId,
        &ZR_APOWIZ_eye_step::EyePointAttId,
        &ZR_APOWIZ_eye_step::EyeMethodAttId,
        &ZR_APOWIZ_eye_step::EyePointTagAttId,
        &ZR_APOWIZ_obstruction_step::ObstructionAngleAttId,
        &ZR_APOWIZ_obstruction_step::LimitPointAttId,
        &ZR_APOWIZ_obstruction_step::APillarGeomAttId,
        &ZR_APOWIZ_obstruction_step::LimitationGeomAttId,
        &ZR_APOWIZ_obstruction_step::ObstructionMethodAttId,
        &ZR_APOWIZ_obstruction_step::LimitMethodAttId,
        &ZR_APOWIZ_obstruction_step::LimitPointTagAttId,
        &ZR_APOWIZ_obstruction_step::APillarGeomCollectorAttId,
        &ZR_APOWIZ_obstruction_step::LimitationGeomCollectorAttId,
        &ZR_APOWIZ_obstr_eec_step::AdditionalGeomAttId,
        &ZR_APOWIZ_obstr_eec_step::AdditionalGeomCollectorAttId,
        &ZR_APOWIZ_report_step::EyeAngleAttId,
        &ZR_APOWIZ_report_step::HeadAngleAttId,
        &ZR_APOWIZ_report_step::APillarSideAttId,
    };
    tessun::resetAttributeIds(ids, static_cast<int>(sizeof ids / sizeof ids[0]));
    ZR_APOWIZ_app::registerClass();
    ZR_APOWIZ_wel_group::registerClass();
    ZR_APOWIZ_standard_group::registerClass();
    ZR_APOWIZ_eye_group::registerClass();
    ZR_APOWIZ_obstruction_group::registerClass();
    ZR_APOWIZ_report_group::registerClass();
    ZR_APOWIZ_welcome_step::registerClass();
    ZR_APOWIZ_standard_step::registerClass();
    ZR_APOWIZ_eye_step::registerClass();
    ZR_APOWIZ_eyellipse_step::registerClass();
    ZR_APOWIZ_obstruction_step::registerClass();
    ZR_APOWIZ_obstr_eec_step::registerClass();
    ZR_APOWIZ_report_step::registerClass();
  }
} apoRegistrar;
}  // namespace

}  // namespace Corvane
