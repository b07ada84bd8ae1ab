// Registration, stored values and factories of the mirror certification
// wizard's application, groups and steps. Every class registers at load
// under the ZR_MCWIZ schema, with its unqualified name and the unqualified
// schema as the older names, in the order of its class number. Attribute
// and class numbers are one sequence of the schema: the 51 attributes take
// 0 to 0x32, the 32 classes 0x33 to 0x52.
#include "mirrors/zr_mcwiz_classes.h"

#include <cstring>

#include "host/memory.h"
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

namespace {

constexpr const char* kSchema = "Corvane::ZR_MCWIZ";
constexpr const char* kGroupBase = "Corvane::ZR_WIZ_step_group";
constexpr const char* kStepBase = "Corvane::ZR_WIZ_design_step";

tessun::ClassSpec classSpec(const char* name, int* classId, unsigned int number, const char* parent,
                            OM::CreateCallback create, OM::SizeCallback size) {
  return {name, classId, number, tessun::kClassFlagsOrdinary, parent, kSchema, true, create, size};
}

using tessun::askTags;
using tessun::setTags;

void askReals(const OM::Object* object, const OM::AttributeId& id, double* values, int count) {
  for (int i = 0; i < count; ++i) values[i] = OM_ask_real_elem(object, id, i);
}

void setReals(OM::Object* object, const OM::AttributeId& id, const double* values, int count) {
  for (int i = 0; i < count; ++i) OM_set_real_elem(object, id, i, values[i]);
}

}  // namespace

// ---- application --------------------------------------------------------------

ZR_DEFINE_PERSISTENT_CLASS(ZR_MCWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_MCWIZ_app::nameAttId;
OM::AttributeId ZR_MCWIZ_app::rule_nameAttId;

void ZR_MCWIZ_app::registerClass() {
  static OM::ClassAttributeStruct table[2];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&nameAttId, "name", 0x0, OM::kString, tessun::kAttFlagsString, ZR_MEMBER_OFFSET(ZR_MCWIZ_app, name), 0,
       nullptr},
      {&rule_nameAttId, "rule_name", 0x1, OM::kString, tessun::kAttFlagsString,
       ZR_MEMBER_OFFSET(ZR_MCWIZ_app, rule_name), 0, nullptr},
  };
  registrant = tessun::registerClass(classSpec("Corvane::ZR_MCWIZ_app", &ZR_MCWIZ_appClassId, 0x33,
                                               "Corvane::ZR_WIZ_app", CreateZR_MCWIZ_appCallback,
                                               SizeOfZR_MCWIZ_appCallback),
                                     rows, 2, table, filled);
}

ZR_MCWIZ_app* ZR_MCWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_MCWIZ_app, ZR_WIZ_app>(ZR_MCWIZ_appClassId, title, label, smallBitmap,
                                                          bannerBitmap);
}

// ---- classes -------------------------------------------------------------------

#define ZR_MCWIZ_GROUP(Group)                          \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)

ZR_MCWIZ_GROUP(ZR_MCWIZ_wel_group)
ZR_MCWIZ_GROUP(ZR_MCWIZ_lsd_group)
ZR_MCWIZ_GROUP(ZR_MCWIZ_elp_group)
ZR_DEFINE_CLASS(ZR_MCWIZ_sgrp_group, ZR_WIZ_step_group, 0x37, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_MCWIZ_sgrp_group, WIZARD_step_group)
ZR_MCWIZ_GROUP(ZR_MCWIZ_mpd_group)
ZR_MCWIZ_GROUP(ZR_MCWIZ_vpd_group)
ZR_MCWIZ_GROUP(ZR_MCWIZ_aod_group)
ZR_MCWIZ_GROUP(ZR_MCWIZ_opt_group)

#undef ZR_MCWIZ_GROUP

#define ZR_MCWIZ_STEP(Step, Parent)        \
  ZR_DEFINE_PERSISTENT_CLASS(Step, Parent) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

ZR_MCWIZ_STEP(ZR_MCWIZ_welcome_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_locstan_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_eyellipse_step, ZR_WIZ_eye_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_eyedist_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_hippoint_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_mirror_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_pivot_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_prime_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_driverm_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_bezel_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_groundwide_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_wheelp_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_groundp_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_backlite_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_condev_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_loading_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_designref_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_frontload_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_rearload_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_emrestrict_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_mtrestrict_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_output_step, ZR_WIZ_design_step)
ZR_MCWIZ_STEP(ZR_MCWIZ_report_step, ZR_WIZ_design_step)

#undef ZR_MCWIZ_STEP

ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_wel_group, 0x34, kGroupBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_welcome_step, 0x3c, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_locstan_step, 0x3d, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_eyellipse_step, 0x3e, "Corvane::ZR_WIZ_eye_step", kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_eyedist_step, 0x3f, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_hippoint_step, 0x40, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_mirror_step, 0x41, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_pivot_step, 0x42, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_prime_step, 0x43, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_driverm_step, 0x44, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_bezel_step, 0x45, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_groundwide_step, 0x46, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_wheelp_step, 0x47, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_groundp_step, 0x48, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_backlite_step, 0x49, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_condev_step, 0x4a, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_loading_step, 0x4b, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_designref_step, 0x4c, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_frontload_step, 0x4d, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_rearload_step, 0x4e, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_emrestrict_step, 0x4f, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_mtrestrict_step, 0x50, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_output_step, 0x51, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_MCWIZ_report_step, 0x52, kStepBase, kSchema)

// One registration function per group with stored values: the rows in the
// order the stored form lists them.
#define ZR_MCWIZ_REGISTER(Group, Number, Count, ...)                                                      \
  void Group::registerClass() {                                                                          \
    using S = Group;                                                                                     \
    static OM::ClassAttributeStruct table[Count];                                                        \
    static bool filled = false;                                                                          \
    [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;                                   \
    const tessun::AttributeSpec rows[] = {__VA_ARGS__};                                                  \
    registrant = tessun::registerClass(classSpec("Corvane::" #Group, &Group##ClassId, Number, kGroupBase, \
                                                 Create##Group##Callback, SizeOf##Group##Callback),      \
                                       rows, Count, table, filled);                                      \
  }

#define ZR_MCWIZ_ROW(Name, Number, Type, Flags, Elements) \
  {&Name##AttId, #Name, Number, OM::Type, tessun::Flags, ZR_MEMBER_OFFSET(S, Name), Elements, nullptr}
#define ZR_MCWIZ_INT(Name, Number) ZR_MCWIZ_ROW(Name, Number, kInteger, kAttFlagsValue, 0)
#define ZR_MCWIZ_BOOL(Name, Number) ZR_MCWIZ_ROW(Name, Number, kLogical, kAttFlagsValue, 0)
#define ZR_MCWIZ_REALS(Name, Number, Count) ZR_MCWIZ_ROW(Name, Number, kReal, kAttFlagsValue, Count)
#define ZR_MCWIZ_TAG(Name, Number) ZR_MCWIZ_ROW(Name, Number, kTag, kAttFlagsTag, 0)
#define ZR_MCWIZ_TAGS(Name, Number) ZR_MCWIZ_ROW(Name, Number, kTag, kAttFlagsTagArray, OM::kRuntimeArray)

ZR_MCWIZ_REGISTER(ZR_MCWIZ_lsd_group, 0x35, 2, ZR_MCWIZ_INT(Location, 0x2), ZR_MCWIZ_INT(Standard, 0x3))
ZR_MCWIZ_REGISTER(ZR_MCWIZ_elp_group, 0x36, 1, ZR_MCWIZ_INT(EyePointDist, 0x4))
ZR_MCWIZ_REGISTER(ZR_MCWIZ_mpd_group, 0x38, 11, ZR_MCWIZ_REALS(PivotPoint, 0xc, 3),
                  ZR_MCWIZ_REALS(PrimePoint, 0xe, 3), ZR_MCWIZ_TAGS(BezelCurves, 0x13), ZR_MCWIZ_TAG(Mirror, 0xa),
                  ZR_MCWIZ_TAG(PivotPointID, 0xd), ZR_MCWIZ_TAG(PrimePointID, 0xf), ZR_MCWIZ_TAG(DriverMirror, 0x11),
                  ZR_MCWIZ_TAG(BezelSection, 0x14), ZR_MCWIZ_BOOL(MirrorRotation, 0xb),
                  ZR_MCWIZ_BOOL(SkipAreaCom, 0x10), ZR_MCWIZ_BOOL(UseBezel, 0x12))
ZR_MCWIZ_REGISTER(ZR_MCWIZ_vpd_group, 0x39, 8, ZR_MCWIZ_REALS(GroundWideP, 0x15, 3),
                  ZR_MCWIZ_REALS(WheelProtrusionP, 0x16, 3), ZR_MCWIZ_REALS(GroundPoint, 0x17, 3),
                  ZR_MCWIZ_TAGS(BackliteSheet, 0x1b), ZR_MCWIZ_TAG(GroundWidePID, 0x18),
                  ZR_MCWIZ_TAG(WheelProtrusionPID, 0x19), ZR_MCWIZ_TAG(GroundPointID, 0x1a),
                  ZR_MCWIZ_TAG(BackliteCollector, 0x1c))
ZR_MCWIZ_REGISTER(ZR_MCWIZ_aod_group, 0x3a, 19, ZR_MCWIZ_REALS(ConvexRadius, 0x1e, 0),
                  ZR_MCWIZ_REALS(DeviateValue, 0x20, 2), ZR_MCWIZ_REALS(DesignRefPoint, 0x22, 3),
                  ZR_MCWIZ_REALS(FrontLoadPoint, 0x23, 3), ZR_MCWIZ_REALS(RearLoadPoint, 0x24, 3),
                  ZR_MCWIZ_TAGS(EMRestrictions, 0x2a), ZR_MCWIZ_TAGS(MTRestrictions, 0x2e),
                  ZR_MCWIZ_INT(MirrType, 0x1d), ZR_MCWIZ_TAG(DesignRefPointID, 0x25),
                  ZR_MCWIZ_TAG(FrontLoadPointID, 0x26), ZR_MCWIZ_TAG(RearLoadPointID, 0x27),
                  ZR_MCWIZ_INT(nEMRestricions, 0x29), ZR_MCWIZ_TAG(EMCollector, 0x2b),
                  ZR_MCWIZ_INT(nMTRestrictions, 0x2d), ZR_MCWIZ_TAG(MTCollector, 0x2f),
                  ZR_MCWIZ_BOOL(DeviateStandard, 0x1f), ZR_MCWIZ_BOOL(UseLoading, 0x21), ZR_MCWIZ_BOOL(UseEM, 0x28),
                  ZR_MCWIZ_BOOL(UseMT, 0x2c))
ZR_MCWIZ_REGISTER(ZR_MCWIZ_opt_group, 0x3b, 3,
                  ZR_MCWIZ_ROW(UserRemarks, 0x32, kString, kAttFlagsString, OM::kRuntimeArray),
                  ZR_MCWIZ_ROW(ObjectsColor, 0x30, kInteger, kAttFlagsValue, ZR_MCWIZ_COLOR_COUNT),
                  ZR_MCWIZ_INT(nRemarks, 0x31))

#undef ZR_MCWIZ_TAGS
#undef ZR_MCWIZ_TAG
#undef ZR_MCWIZ_REALS
#undef ZR_MCWIZ_BOOL
#undef ZR_MCWIZ_INT
#undef ZR_MCWIZ_ROW
#undef ZR_MCWIZ_REGISTER

// ---- accessors -------------------------------------------------------------------

// Plain stored values: an ask into an out argument and a set.
#define ZR_MCWIZ_SCALAR(Class, Ask, Set, Attr, Type, OmType)                                      \
  OM::AttributeId Class::Attr##AttId;                                                            \
  void Class::Ask(Type* value) { *value = OM_ask_##OmType(this, Attr##AttId); }                  \
  void Class::Set(Type value) { OM_set_##OmType(this, Attr##AttId, value); }
#define ZR_MCWIZ_POINT(Class, Ask, Set, Attr, Count)                                               \
  OM::AttributeId Class::Attr##AttId;                                                            \
  void Class::Ask(double* values) { askReals(this, Attr##AttId, values, Count); }                \
  void Class::Set(const double* values) { setReals(this, Attr##AttId, values, Count); }
#define ZR_MCWIZ_TAG_LIST(Class, Ask, Set, Attr)                                                  \
  OM::AttributeId Class::Attr##AttId;                                                            \
  void Class::Ask(int* count, tag_t** tags) { askTags(this, Attr##AttId, count, tags); }         \
  void Class::Set(int count, tag_t* tags) { setTags(this, Attr##AttId, count, tags); }
#define ZR_MCWIZ_UNUSED(Class, Attr) OM::AttributeId Class::Attr##AttId;

ZR_MCWIZ_SCALAR(ZR_MCWIZ_lsd_group, askLocation, setLocation, Location, int, int)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_lsd_group, askStandard, setStandard, Standard, int, int)

ZR_MCWIZ_SCALAR(ZR_MCWIZ_elp_group, askEyePointDist, setEyePointDist, EyePointDist, int, int)


ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askMirrorSheet, setMirrorSheet, Mirror, tag_t, tag)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askMirrorRotation, setMirrorRotation, MirrorRotation, bool, logical)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askSkipAreaCom, setSkipAreaCom, SkipAreaCom, bool, logical)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askDriverMirror, setDriverMirror, DriverMirror, tag_t, tag)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askUseBezel, setUseBezel, UseBezel, bool, logical)
ZR_MCWIZ_TAG_LIST(ZR_MCWIZ_mpd_group, askBezelCurves, setBezelCurves, BezelCurves)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askBezelSection, setBezelSection, BezelSection, tag_t, tag)
ZR_MCWIZ_POINT(ZR_MCWIZ_mpd_group, askPivotPoint, setPivotPoint, PivotPoint, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askPivotPointID, setPivotPointID, PivotPointID, tag_t, tag)
ZR_MCWIZ_POINT(ZR_MCWIZ_mpd_group, askPrimePoint, setPrimePoint, PrimePoint, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_mpd_group, askPrimePointID, setPrimePointID, PrimePointID, tag_t, tag)

ZR_MCWIZ_TAG_LIST(ZR_MCWIZ_vpd_group, askBackliteSheet, setBackliteSheet, BackliteSheet)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_vpd_group, askBackliteCollector, setBackliteCollector, BackliteCollector, tag_t, tag)
ZR_MCWIZ_POINT(ZR_MCWIZ_vpd_group, askGroundWideP, setGroundWideP, GroundWideP, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_vpd_group, askGroundWidePID, setGroundWidePID, GroundWidePID, tag_t, tag)
ZR_MCWIZ_POINT(ZR_MCWIZ_vpd_group, askWheelProtrusionP, setWheelProtrusionP, WheelProtrusionP, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_vpd_group, askWheelProtrusionPID, setWheelProtrusionPID, WheelProtrusionPID, tag_t, tag)
ZR_MCWIZ_POINT(ZR_MCWIZ_vpd_group, askGroundPoint, setGroundPoint, GroundPoint, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_vpd_group, askGroundPointID, setGroundPointID, GroundPointID, tag_t, tag)

ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askMirTypeOption, setMirTypeOption, MirrType, int, int)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askConvexRadius, setConvexRadius, ConvexRadius, double, real)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askDeviateStandard, setDeviateStandard, DeviateStandard, bool, logical)
ZR_MCWIZ_POINT(ZR_MCWIZ_aod_group, askDeviateValue, setDeviateValue, DeviateValue, 2)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askUseLoading, setUseLoading, UseLoading, bool, logical)
ZR_MCWIZ_POINT(ZR_MCWIZ_aod_group, askDesignRefPoint, setDesignRefPoint, DesignRefPoint, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askDesignRefPointID, setDesignRefPointID, DesignRefPointID, tag_t, tag)
ZR_MCWIZ_POINT(ZR_MCWIZ_aod_group, askFrontLoadPoint, setFrontLoadPoint, FrontLoadPoint, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askFrontLoadPointID, setFrontLoadPointID, FrontLoadPointID, tag_t, tag)
ZR_MCWIZ_POINT(ZR_MCWIZ_aod_group, askRearLoadPoint, setRearLoadPoint, RearLoadPoint, 3)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askRearLoadPointID, setRearLoadPointID, RearLoadPointID, tag_t, tag)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askUseEM, setUseEM, UseEM, bool, logical)
ZR_MCWIZ_TAG_LIST(ZR_MCWIZ_aod_group, askEMRestrictions, setEMRestrictions, EMRestrictions)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askEMCollector, setEMCollector, EMCollector, tag_t, tag)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askUseMT, setUseMT, UseMT, bool, logical)
ZR_MCWIZ_TAG_LIST(ZR_MCWIZ_aod_group, askMTRestrictions, setMTRestrictions, MTRestrictions)
ZR_MCWIZ_SCALAR(ZR_MCWIZ_aod_group, askMTCollector, setMTCollector, MTCollector, tag_t, tag)
ZR_MCWIZ_UNUSED(ZR_MCWIZ_aod_group, nEMRestricions)
ZR_MCWIZ_UNUSED(ZR_MCWIZ_aod_group, nMTRestrictions)

ZR_MCWIZ_UNUSED(ZR_MCWIZ_opt_group, UserRemarks)
ZR_MCWIZ_UNUSED(ZR_MCWIZ_opt_group, ObjectsColor)
ZR_MCWIZ_UNUSED(ZR_MCWIZ_opt_group, nRemarks)

#undef ZR_MCWIZ_UNUSED
#undef ZR_MCWIZ_TAG_LIST
#undef ZR_MCWIZ_POINT
#undef ZR_MCWIZ_SCALAR

void ZR_MCWIZ_opt_group::askObjectColor(int colors[ZR_MCWIZ_COLOR_COUNT]) {
  for (int i = 0; i < ZR_MCWIZ_COLOR_COUNT; ++i) colors[i] = OM_ask_int_elem(this, ObjectsColorAttId, i);
}

void ZR_MCWIZ_opt_group::setObjectColor(const int colors[ZR_MCWIZ_COLOR_COUNT]) {
  for (int i = 0; i < ZR_MCWIZ_COLOR_COUNT; ++i) OM_set_int_elem(this, ObjectsColorAttId, i, colors[i]);
}

void ZR_MCWIZ_opt_group::askUserRemarks(int* count, char*** lines) {
  *count = OM_ask_array_length(this, UserRemarksAttId);
  if (!lines) return;
  *lines = nullptr;
  if (*count <= 0) return;
  *lines = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*lines)[i] = nullptr;
  for (int i = 0; i < *count; ++i) {
    const char* line = OM_ask_string_elem(this, UserRemarksAttId, i);
    (*lines)[i] = SM_string_copy(line ? line : "");
  }
}

void ZR_MCWIZ_opt_group::setUserRemarks(int count, char** lines) {
  if (count < 0) return;
  OM_set_array_length(this, UserRemarksAttId, lines ? count : 0);
  for (int i = 0; lines && i < count; ++i) OM_set_string_elem(this, UserRemarksAttId, i, lines[i]);
}

void ZR_MCWIZ_opt_group::addUserRemarks(int count, char** lines) {
  if (count <= 0 || !lines) return;
  const int stored = OM_ask_array_length(this, UserRemarksAttId);
  OM_set_array_length(this, UserRemarksAttId, stored + count);
  for (int i = 0; i < count; ++i) OM_set_string_elem(this, UserRemarksAttId, stored + i, lines[i]);
}

namespace {
struct Registrar {
  Registrar() {
    using L = ZR_MCWIZ_lsd_group;
    using M = ZR_MCWIZ_mpd_group;
    using V = ZR_MCWIZ_vpd_group;
    using O = ZR_MCWIZ_aod_group;
    using P = ZR_MCWIZ_opt_group;
    OM::AttributeId* const ids[] = {
        &ZR_MCWIZ_app::nameAttId, &ZR_MCWIZ_app::rule_nameAttId, &L::LocationAttId, &L::StandardAttId,
        &ZR_MCWIZ_elp_group::EyePointDistAttId, &M::PivotPointAttId, &M::PrimePointAttId,
        &M::BezelCurvesAttId, &M::MirrorAttId, &M::PivotPointIDAttId, &M::PrimePointIDAttId,
        &M::DriverMirrorAttId, &M::BezelSectionAttId, &M::MirrorRotationAttId, &M::SkipAreaComAttId,
        &M::UseBezelAttId, &V::GroundWidePAttId, &V::WheelProtrusionPAttId, &V::GroundPointAttId,
        &V::BackliteSheetAttId, &V::GroundWidePIDAttId, &V::WheelProtrusionPIDAttId, &V::GroundPointIDAttId,
        &V::BackliteCollectorAttId, &O::ConvexRadiusAttId, &O::DeviateValueAttId, &O::DesignRefPointAttId,
        &O::FrontLoadPointAttId, &O::RearLoadPointAttId, &O::EMRestrictionsAttId, &O::MTRestrictionsAttId,
        &O::MirrTypeAttId, &O::DesignRefPointIDAttId, &O::FrontLoadPointIDAttId, &O::RearLoadPointIDAttId,
        &O::nEMRestricionsAttId, &O::EMCollectorAttId, &O::nMTRestrictionsAttId, &O::MTCollectorAttId,
        &O::DeviateStandardAttId, &O::UseLoadingAttId, &O::UseEMAttId, &O::UseMTAttId, &P::UserRemarksAttId,
        &P::ObjectsColorAttId, &P::nRemarksAttId,
    };
    tessun::resetAttributeIds(ids, static_cast<int>(sizeof ids / sizeof ids[0]));
    ZR_MCWIZ_app::registerClass();
    ZR_MCWIZ_wel_group::registerClass();
    ZR_MCWIZ_lsd_group::registerClass();
    ZR_MCWIZ_elp_group::registerClass();
    ZR_MCWIZ_sgrp_group::registerClass();
    ZR_MCWIZ_mpd_group::registerClass();
    ZR_MCWIZ_vpd_group::registerClass();
    ZR_MCWIZ_aod_group::registerClass();
    ZR_MCWIZ_opt_group::registerClass();
    ZR_MCWIZ_welcome_step::registerClass();
    ZR_MCWIZ_locstan_step::registerClass();
    ZR_MCWIZ_eyellipse_step::registerClass();
    ZR_MCWIZ_eyedist_step::registerClass();
    ZR_MCWIZ_hippoint_step::registerClass();
    ZR_MCWIZ_mirror_step::registerClass();
    ZR_MCWIZ_pivot_step::registerClass();
    ZR_MCWIZ_prime_step::registerClass();
    ZR_MCWIZ_driverm_step::registerClass();
    ZR_MCWIZ_bezel_step::registerClass();
    ZR_MCWIZ_groundwide_step::registerClass();
    ZR_MCWIZ_wheelp_step::registerClass();
    ZR_MCWIZ_groundp_step::registerClass();
    ZR_MCWIZ_backlite_step::registerClass();
    ZR_MCWIZ_condev_step::registerClass();
    ZR_MCWIZ_loading_step::registerClass();
    ZR_MCWIZ_designref_step::registerClass();
    ZR_MCWIZ_frontload_step::registerClass();
    ZR_MCWIZ_rearload_step::registerClass();
    ZR_MCWIZ_emrestrict_step::registerClass();
    ZR_MCWIZ_mtrestrict_step::registerClass();
    ZR_MCWIZ_output_step::registerClass();
    ZR_MCWIZ_report_step::registerClass();
  }
} registrar;
}  // namespace

}  // namespace Corvane
