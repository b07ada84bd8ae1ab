// Registration, stored values and factories of the occupant packaging
// wizard's groups and steps. Every class registers at load under the
// ZR_SAEWIZ schema, with its unqualified name and the unqualified schema as
// the older names.
#include <cstdio>
#include <string>

#include "foundation/zrint_util_expression.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_feature_steps.h"
#include "packaging/zr_saewiz_hpd.h"
#include "packaging/zr_saewiz_occ.h"

namespace Corvane {

namespace {

constexpr const char* kSchema = "Corvane::ZR_SAEWIZ";

// The value of a typed text, 0 when it does not evaluate (no message).
double textValue(const char* text) {
  double value = 0.0;
  int failed = 0;
  std::string copy = text ? text : "";
  char* texts[] = {&copy[0]};
  if (ZR_UTIL_check_expression_strings(1, &value, texts, &failed, false) != 0) return 0.0;
  return value;
}

void copyText(const char* stored, char* text) { std::snprintf(text, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : ""); }

}  // namespace

#define ZR_SAEWIZ_DEFINE_GROUP(Group)                    \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group)   \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)
#define ZR_SAEWIZ_DEFINE_PLAIN_GROUP(Group, Number) \
  ZR_SAEWIZ_DEFINE_GROUP(Group)                     \
  ZR_DEFINE_PLAIN_REGISTRATION(Group, Number, "Corvane::ZR_WIZ_step_group", kSchema)
#define ZR_SAEWIZ_DEFINE_STEP(Step)                     \
  ZR_DEFINE_PERSISTENT_CLASS(Step, ZR_WIZ_design_step)  \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)
#define ZR_SAEWIZ_DEFINE_PLAIN_STEP(Step, Number) \
  ZR_SAEWIZ_DEFINE_STEP(Step)                     \
  ZR_DEFINE_PLAIN_REGISTRATION(Step, Number, "Corvane::ZR_WIZ_design_step", kSchema)

// Setting group.
ZR_SAEWIZ_DEFINE_GROUP(ZR_SAEWIZ_occ_group)

OM::AttributeId ZR_SAEWIZ_occ_group::TL23StrAttId;
OM::AttributeId ZR_SAEWIZ_occ_group::OccInstanceAttId;
OM::AttributeId ZR_SAEWIZ_occ_group::MFRatioAttId;
OM::AttributeId ZR_SAEWIZ_occ_group::RestraintTypeAttId;

void ZR_SAEWIZ_occ_group::registerClass() {
  using G = ZR_SAEWIZ_occ_group;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int text = tessun::kAttFlagsString, value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&TL23StrAttId, "TL23Str", 0x1, OM::kString, text, ZR_MEMBER_OFFSET(G, TL23Str), 0, nullptr},
      {&OccInstanceAttId, "OccInstance", 0x4, OM::kString, text, ZR_MEMBER_OFFSET(G, OccInstance), 0, nullptr},
      {&MFRatioAttId, "MFRatio", 0x2, OM::kInteger, value, ZR_MEMBER_OFFSET(G, MFRatio), 0, nullptr},
      {&RestraintTypeAttId, "RestraintType", 0x3, OM::kInteger, value, ZR_MEMBER_OFFSET(G, RestraintType), 0,
       nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_SAEWIZ_occ_group", &ZR_SAEWIZ_occ_groupClassId, 0x43,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_step_group", kSchema, true,
                                 CreateZR_SAEWIZ_occ_groupCallback, SizeOfZR_SAEWIZ_occ_groupCallback};
  registrant = tessun::registerClass(cls, rows, 4, table, filled);
}

void ZR_SAEWIZ_occ_group::askTL23Str(char* text, double* value) {
  const char* stored = OM_ask_string(this, TL23StrAttId);
  copyText(stored, text);
  *value = textValue(text);
}
void ZR_SAEWIZ_occ_group::setTL23Str(const char* text) { OM_set_string(this, TL23StrAttId, text); }
void ZR_SAEWIZ_occ_group::askMFRatio(int* ratio) { *ratio = OM_ask_int(this, MFRatioAttId); }
void ZR_SAEWIZ_occ_group::setMFRatio(int ratio) { OM_set_int(this, MFRatioAttId, ratio); }
void ZR_SAEWIZ_occ_group::askRestraintType(int* type) { *type = OM_ask_int(this, RestraintTypeAttId); }
void ZR_SAEWIZ_occ_group::setRestraintType(int type) { OM_set_int(this, RestraintTypeAttId, type); }
void ZR_SAEWIZ_occ_group::askOccInstance(char* text) { copyText(OM_ask_string(this, OccInstanceAttId), text); }
void ZR_SAEWIZ_occ_group::setOccInstance(const char* text) { OM_set_string(this, OccInstanceAttId, text); }

// Setting step.
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_occ_step, 0x51)

// H-Point Design group and step.
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_hpd_group, 0x44)
ZR_SAEWIZ_DEFINE_STEP(ZR_SAEWIZ_hpd_step)

OM::AttributeId ZR_SAEWIZ_hpd_step::HPDValueAttId;
OM::AttributeId ZR_SAEWIZ_hpd_step::SAE_pointAttId;
OM::AttributeId ZR_SAEWIZ_hpd_step::FRP_pointAttId;
OM::AttributeId ZR_SAEWIZ_hpd_step::method_optionAttId;

void ZR_SAEWIZ_hpd_step::registerClass() {
  using S = ZR_SAEWIZ_hpd_step;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int tag = tessun::kAttFlagsTag;
  const tessun::AttributeSpec rows[] = {
      {&HPDValueAttId, "HPDValue", 0x5, OM::kString, tessun::kAttFlagsString, ZR_MEMBER_OFFSET(S, HPDValue),
       ZR_SAEWIZ_HPD_VALUE_COUNT, nullptr},
      {&SAE_pointAttId, "SAE_point", 0x6, OM::kTag, tag, ZR_MEMBER_OFFSET(S, SAE_point), 0, nullptr},
      {&FRP_pointAttId, "FRP_point", 0x7, OM::kTag, tag, ZR_MEMBER_OFFSET(S, FRP_point), 0, nullptr},
      {&method_optionAttId, "method_option", 0x8, OM::kInteger, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(S, method_option), 0, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_SAEWIZ_hpd_step", &ZR_SAEWIZ_hpd_stepClassId, 0x52,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_design_step", kSchema, true,
                                 CreateZR_SAEWIZ_hpd_stepCallback, SizeOfZR_SAEWIZ_hpd_stepCallback};
  registrant = tessun::registerClass(cls, rows, 4, table, filled);
}

void ZR_SAEWIZ_hpd_step::askHPDValueStr(int index, char* text, double* value) {
  if (index < 0 || index >= ZR_SAEWIZ_HPD_VALUE_COUNT) return;
  copyText(OM_ask_string_elem(this, HPDValueAttId, index), text);
  *value = textValue(text);
}
void ZR_SAEWIZ_hpd_step::setHPDValueStr(int index, const char* text) {
  if (index >= 0 && index < ZR_SAEWIZ_HPD_VALUE_COUNT) OM_set_string_elem(this, HPDValueAttId, index, text);
}
void ZR_SAEWIZ_hpd_step::set_FRP_point_tag(tag_t point) { OM_set_tag(this, FRP_pointAttId, point); }
void ZR_SAEWIZ_hpd_step::ask_FRP_point_tag(tag_t* point) { *point = OM_ask_tag(this, FRP_pointAttId); }
void ZR_SAEWIZ_hpd_step::set_SAE_point_tag(tag_t point) { OM_set_tag(this, SAE_pointAttId, point); }
void ZR_SAEWIZ_hpd_step::ask_SAE_point_tag(tag_t* point) { *point = OM_ask_tag(this, SAE_pointAttId); }
void ZR_SAEWIZ_hpd_step::set_method_option(int method) { OM_set_int(this, method_optionAttId, method); }
void ZR_SAEWIZ_hpd_step::ask_method_option(int* method) { *method = OM_ask_int(this, method_optionAttId); }

// The feature groups and steps.
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_steer_group, 0x45)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_steer_step, 0x55)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_dpchecker_group, 0x46)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_dpchecker_step, 0x56)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_eye_group, 0x47)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_eye_step, 0x53)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_rear_view_group, 0x48)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_rear_view_step, 0x5b)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_side_view_group, 0x49)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_side_view_step, 0x5c)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_head_group, 0x4a)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_head_step, 0x54)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_hr_group, 0x4b)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_hr_step, 0x5a)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_seat_travel_group, 0x4c)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_seat_travel_step, 0x57)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_seat_dim_group, 0x4d)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_seat_dim_step, 0x58)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_seat_belt_group, 0x4e)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_seat_belt_step, 0x59)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_vis_ang_group, 0x4f)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_vis_ang_step, 0x5d)
ZR_SAEWIZ_DEFINE_PLAIN_GROUP(ZR_SAEWIZ_vision_group, 0x50)
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_vision_step, 0x5e)

#undef ZR_SAEWIZ_DEFINE_GROUP
#undef ZR_SAEWIZ_DEFINE_PLAIN_GROUP
#undef ZR_SAEWIZ_DEFINE_STEP
#undef ZR_SAEWIZ_DEFINE_PLAIN_STEP

namespace {
// Registers the groups and steps at load, in the order of the wizard's
// tree: each group, then its step.
struct Registrar {
  Registrar() {
    OM::AttributeId* const ids[] = {
        &ZR_SAEWIZ_occ_group::TL23StrAttId,      &ZR_SAEWIZ_occ_group::OccInstanceAttId,
        &ZR_SAEWIZ_occ_group::MFRatioAttId,      &ZR_SAEWIZ_occ_group::RestraintTypeAttId,
        &ZR_SAEWIZ_hpd_step::HPDValueAttId,      &ZR_SAEWIZ_hpd_step::SAE_pointAttId,
        &ZR_SAEWIZ_hpd_step::FRP_pointAttId,     &ZR_SAEWIZ_hpd_step::method_optionAttId,
    };
    tessun::resetAttributeIds(ids, 8);
    ZR_SAEWIZ_occ_group::registerClass();
    ZR_SAEWIZ_occ_step::registerClass();
    ZR_SAEWIZ_hpd_group::registerClass();
    ZR_SAEWIZ_hpd_step::registerClass();
    ZR_SAEWIZ_steer_group::registerClass();
    ZR_SAEWIZ_steer_step::registerClass();
    ZR_SAEWIZ_dpchecker_group::registerClass();
    ZR_SAEWIZ_dpchecker_step::registerClass();
    ZR_SAEWIZ_eye_group::registerClass();
    ZR_SAEWIZ_eye_step::registerClass();
    ZR_SAEWIZ_rear_view_group::registerClass();
    ZR_SAEWIZ_rear_view_step::registerClass();
    ZR_SAEWIZ_side_view_group::registerClass();
    ZR_SAEWIZ_side_view_step::registerClass();
    ZR_SAEWIZ_head_group::registerClass();
    ZR_SAEWIZ_head_step::registerClass();
    ZR_SAEWIZ_hr_group::registerClass();
    ZR_SAEWIZ_hr_step::registerClass();
    ZR_SAEWIZ_seat_travel_group::registerClass();
    ZR_SAEWIZ_seat_travel_step::registerClass();
    ZR_SAEWIZ_seat_dim_group::registerClass();
    ZR_SAEWIZ_seat_dim_step::registerClass();
    ZR_SAEWIZ_seat_belt_group::registerClass();
    ZR_SAEWIZ_seat_belt_step::registerClass();
    ZR_SAEWIZ_vis_ang_group::registerClass();
    ZR_SAEWIZ_vis_ang_step::registerClass();
    ZR_SAEWIZ_vision_group::registerClass();
    ZR_SAEWIZ_vision_step::registerClass();
  }
} registrar;
}  // namespace

}  // namespace Corvane
