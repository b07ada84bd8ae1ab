// The occupant packaging wizard's "H-Point Design" step dialog, its check
// and the group's write of the occupant instance.
#include "packaging/zr_saewiz_hpd.h"

#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"

namespace Corvane {

namespace {

constexpr const char* kSchema = ZR_SAEWIZ_SCHEMA;

void copyText(const char* stored, char* text) { std::snprintf(text, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : ""); }

}  // namespace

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
  *value = tessun::textValue(text);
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


int ZR_SAEWIZ_hpd_step::uiMain() { return WIZARD_step::uiMain(); }
bool ZR_SAEWIZ_hpd_step::CheckInput(bool) { return true; }
void ZR_SAEWIZ_hpd_group::apply() { ZR_WIZ_step_group::apply(); }
bool ZR_SAEWIZ_hpd_group::isAvailable() { return true; }

}  // namespace Corvane
