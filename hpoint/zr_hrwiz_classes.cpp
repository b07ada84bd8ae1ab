// Registration, stored values and factories of the hand reach wizard's groups
// and steps. Every class registers at load under the ZR_HRWIZ schema, with
// its unqualified name and the unqualified schema as the older names.
#include "hpoint/zr_hrwiz_classes.h"

#include <cstdio>

#include "foundation/zrint_util_expression.h"

namespace Corvane {

namespace {

constexpr const char* kSchema = "Corvane::ZR_HRWIZ";

tessun::ClassSpec classSpec(const char* name, int* classId, unsigned int number, const char* parent,
                            OM::CreateCallback create, OM::SizeCallback size) {
  return {name, classId, number, tessun::kClassFlagsOrdinary, parent, kSchema, true, create, size};
}

// Copies a stored text into a caller's buffer of ZR_HRWIZ_TEXT_SIZE.
void copyText(const OM::Object* object, const OM::AttributeId& id, char* out) {
  const char* text = OM_ask_string(object, id);
  std::snprintf(out, ZR_HRWIZ_TEXT_SIZE, "%s", text ? text : "");
}

// Evaluates each text on its own, so that one bad text zeroes only itself.
void evaluateTexts(const OM::Object* object, const OM::AttributeId* const* ids, int count, double* values) {
  for (int i = 0; i < count; ++i) {
    char text[ZR_HRWIZ_TEXT_SIZE];
    copyText(object, *ids[i], text);
    char* texts[] = {text};
    double value = 0.0;
    int failing = -1;
    values[i] = ZR_UTIL_check_expression_strings(1, &value, texts, &failing, false) == 0 ? value : 0.0;
  }
}

bool validEnvelope(int index) { return index >= 0 && index < ZR_HRWIZ_ENVELOPE_COUNT; }

}  // namespace

// ---- groups ---------------------------------------------------------------

#define ZR_HRWIZ_DEFINE_GROUP(Group, Number)                                        \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group)                              \
  ZR_DEFINE_PLAIN_REGISTRATION(Group, Number, "Corvane::ZR_WIZ_step_group", kSchema) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)

ZR_HRWIZ_DEFINE_GROUP(ZR_HRWIZ_wel_group, 0x13)
ZR_HRWIZ_DEFINE_GROUP(ZR_HRWIZ_option_group, 0x14)
ZR_HRWIZ_DEFINE_GROUP(ZR_HRWIZ_occupant_group, 0x15)
ZR_HRWIZ_DEFINE_GROUP(ZR_HRWIZ_sw_group, 0x16)
ZR_HRWIZ_DEFINE_GROUP(ZR_HRWIZ_display_group, 0x17)

#undef ZR_HRWIZ_DEFINE_GROUP

// ---- steps ----------------------------------------------------------------

#define ZR_HRWIZ_DEFINE_STEP(Step)                        \
  ZR_DEFINE_PERSISTENT_CLASS(Step, ZR_WIZ_design_step)    \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

#define ZR_HRWIZ_STEP_SPEC(Step, Number)                                                               \
  classSpec("Corvane::" #Step, &Step##ClassId, Number, "Corvane::ZR_WIZ_design_step",                 \
            Create##Step##Callback, SizeOf##Step##Callback)

ZR_HRWIZ_DEFINE_STEP(ZR_HRWIZ_welcome_step)
ZR_HRWIZ_DEFINE_STEP(ZR_HRWIZ_option_step)
ZR_HRWIZ_DEFINE_STEP(ZR_HRWIZ_sw_step)
ZR_HRWIZ_DEFINE_STEP(ZR_HRWIZ_occupant_step)
ZR_HRWIZ_DEFINE_STEP(ZR_HRWIZ_display_step)

ZR_DEFINE_PLAIN_REGISTRATION(ZR_HRWIZ_welcome_step, 0x18, "Corvane::ZR_WIZ_design_step", kSchema)

// Option step.
OM::AttributeId ZR_HRWIZ_option_step::RestrainSystemAttId;
OM::AttributeId ZR_HRWIZ_option_step::M2FRatioAttId;

void ZR_HRWIZ_option_step::registerClass() {
  using S = ZR_HRWIZ_option_step;
  static OM::ClassAttributeStruct table[2];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&RestrainSystemAttId, "RestrainSystem", 1, OM::kInteger, value, ZR_MEMBER_OFFSET(S, RestrainSystem), 0,
       nullptr},
      {&M2FRatioAttId, "M2FRatio", 2, OM::kInteger, value, ZR_MEMBER_OFFSET(S, M2FRatio), 0, nullptr},
  };
  registrant = tessun::registerClass(ZR_HRWIZ_STEP_SPEC(ZR_HRWIZ_option_step, 0x19), rows, 2, table, filled);
}

void ZR_HRWIZ_option_step::askRestrainSystem(int* value) { *value = OM_ask_int(this, RestrainSystemAttId); }
void ZR_HRWIZ_option_step::askM2FRatio(int* value) { *value = OM_ask_int(this, M2FRatioAttId); }
void ZR_HRWIZ_option_step::setRestrainSystem(int value) { OM_set_int(this, RestrainSystemAttId, value); }
void ZR_HRWIZ_option_step::setM2FRatio(int value) { OM_set_int(this, M2FRatioAttId, value); }

// Steering wheel step.
OM::AttributeId ZR_HRWIZ_sw_step::L11AttId;
OM::AttributeId ZR_HRWIZ_sw_step::H17AttId;
OM::AttributeId ZR_HRWIZ_sw_step::W9AttId;
OM::AttributeId ZR_HRWIZ_sw_step::A18AttId;

namespace {
const OM::AttributeId* const kSwIds[ZR_HRWIZ_sw_step::kParaCount] = {
    &ZR_HRWIZ_sw_step::L11AttId, &ZR_HRWIZ_sw_step::H17AttId, &ZR_HRWIZ_sw_step::W9AttId,
    &ZR_HRWIZ_sw_step::A18AttId};
}  // namespace

void ZR_HRWIZ_sw_step::registerClass() {
  using S = ZR_HRWIZ_sw_step;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int text = tessun::kAttFlagsString;
  const tessun::AttributeSpec rows[] = {
      {&L11AttId, "L11", 3, OM::kString, text, ZR_MEMBER_OFFSET(S, L11), 0, nullptr},
      {&H17AttId, "H17", 4, OM::kString, text, ZR_MEMBER_OFFSET(S, H17), 0, nullptr},
      {&W9AttId, "W9", 5, OM::kString, text, ZR_MEMBER_OFFSET(S, W9), 0, nullptr},
      {&A18AttId, "A18", 6, OM::kString, text, ZR_MEMBER_OFFSET(S, A18), 0, nullptr},
  };
  registrant = tessun::registerClass(ZR_HRWIZ_STEP_SPEC(ZR_HRWIZ_sw_step, 0x1a), rows, 4, table, filled);
}

void ZR_HRWIZ_sw_step::askParaArray(int index, char* out) {
  if (index >= 0 && index < kParaCount) copyText(this, *kSwIds[index], out);
}
void ZR_HRWIZ_sw_step::setParaArray(int index, const char* text) {
  if (index >= 0 && index < kParaCount) OM_set_string(this, *kSwIds[index], text);
}
void ZR_HRWIZ_sw_step::askAllParaValue(double values[kParaCount]) {
  evaluateTexts(this, kSwIds, kParaCount, values);
}

// Occupant step.
OM::AttributeId ZR_HRWIZ_occupant_step::A40AttId;
OM::AttributeId ZR_HRWIZ_occupant_step::A42AttId;
OM::AttributeId ZR_HRWIZ_occupant_step::H30AttId;
OM::AttributeId ZR_HRWIZ_occupant_step::L53AttId;
OM::AttributeId ZR_HRWIZ_occupant_step::L8AttId;
OM::AttributeId ZR_HRWIZ_occupant_step::W20AttId;
OM::AttributeId ZR_HRWIZ_occupant_step::H70AttId;
OM::AttributeId ZR_HRWIZ_occupant_step::HpdTagAttId;
OM::AttributeId ZR_HRWIZ_occupant_step::DriverSideAttId;

namespace {
using Occ = ZR_HRWIZ_occupant_step;
const OM::AttributeId* const kOccupantIds[Occ::kParaCount] = {&Occ::A40AttId, &Occ::A42AttId, &Occ::H30AttId,
                                                              &Occ::L53AttId, &Occ::L8AttId,  &Occ::W20AttId,
                                                              &Occ::H70AttId};
}  // namespace

void ZR_HRWIZ_occupant_step::registerClass() {
  using S = ZR_HRWIZ_occupant_step;
  static OM::ClassAttributeStruct table[9];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int text = tessun::kAttFlagsString;
  const tessun::AttributeSpec rows[] = {
      {&A40AttId, "A40", 7, OM::kString, text, ZR_MEMBER_OFFSET(S, A40), 0, nullptr},
      {&A42AttId, "A42", 8, OM::kString, text, ZR_MEMBER_OFFSET(S, A42), 0, nullptr},
      {&H30AttId, "H30", 9, OM::kString, text, ZR_MEMBER_OFFSET(S, H30), 0, nullptr},
      {&L53AttId, "L53", 10, OM::kString, text, ZR_MEMBER_OFFSET(S, L53), 0, nullptr},
      {&L8AttId, "L8", 11, OM::kString, text, ZR_MEMBER_OFFSET(S, L8), 0, nullptr},
      {&W20AttId, "W20", 12, OM::kString, text, ZR_MEMBER_OFFSET(S, W20), 0, nullptr},
      {&H70AttId, "H70", 13, OM::kString, text, ZR_MEMBER_OFFSET(S, H70), 0, nullptr},
      {&HpdTagAttId, "HpdTag", 15, OM::kTag, tessun::kAttFlagsTag, ZR_MEMBER_OFFSET(S, HpdTag), 0, nullptr},
      {&DriverSideAttId, "DriverSide", 14, OM::kLogical, tessun::kAttFlagsValue, ZR_MEMBER_OFFSET(S, DriverSide),
       0, nullptr},
  };
  registrant = tessun::registerClass(ZR_HRWIZ_STEP_SPEC(ZR_HRWIZ_occupant_step, 0x1b), rows, 9, table, filled);
}

void ZR_HRWIZ_occupant_step::askParaArray(int index, char* out) {
  if (index >= 0 && index < kParaCount) copyText(this, *kOccupantIds[index], out);
}
void ZR_HRWIZ_occupant_step::setParaArray(int index, const char* text) {
  if (index >= 0 && index < kParaCount) OM_set_string(this, *kOccupantIds[index], text);
}
void ZR_HRWIZ_occupant_step::askAllParaValue(double values[kParaCount]) {
  evaluateTexts(this, kOccupantIds, kParaCount, values);
}
void ZR_HRWIZ_occupant_step::setDriverSide(bool left) { OM_set_logical(this, DriverSideAttId, left); }
void ZR_HRWIZ_occupant_step::askDriverSide(bool* left) { *left = OM_ask_logical(this, DriverSideAttId); }
void ZR_HRWIZ_occupant_step::askHpdTag(tag_t* tag) { *tag = OM_ask_tag(this, HpdTagAttId); }
void ZR_HRWIZ_occupant_step::setHpdTag(tag_t tag) { OM_set_tag(this, HpdTagAttId, tag); }

// Display step.
OM::AttributeId ZR_HRWIZ_display_step::TypeArrayAttId;
OM::AttributeId ZR_HRWIZ_display_step::ColorArrayAttId;

void ZR_HRWIZ_display_step::registerClass() {
  using S = ZR_HRWIZ_display_step;
  static OM::ClassAttributeStruct table[2];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&TypeArrayAttId, "TypeArray", 16, OM::kInteger, value, ZR_MEMBER_OFFSET(S, TypeArray),
       ZR_HRWIZ_ENVELOPE_COUNT, nullptr},
      {&ColorArrayAttId, "ColorArray", 17, OM::kInteger, value, ZR_MEMBER_OFFSET(S, ColorArray),
       ZR_HRWIZ_ENVELOPE_COUNT, nullptr},
  };
  registrant = tessun::registerClass(ZR_HRWIZ_STEP_SPEC(ZR_HRWIZ_display_step, 0x1c), rows, 2, table, filled);
}

void ZR_HRWIZ_display_step::askTypeSelected(int index, int* value) {
  if (validEnvelope(index)) *value = OM_ask_int_elem(this, TypeArrayAttId, index);
}
void ZR_HRWIZ_display_step::askColor(int index, int* value) {
  if (validEnvelope(index)) *value = OM_ask_int_elem(this, ColorArrayAttId, index);
}
void ZR_HRWIZ_display_step::setTypeSelected(int index, int value) {
  if (validEnvelope(index)) OM_set_int_elem(this, TypeArrayAttId, index, value);
}
void ZR_HRWIZ_display_step::setColor(int index, int value) {
  if (validEnvelope(index)) OM_set_int_elem(this, ColorArrayAttId, index, value);
}

#undef ZR_HRWIZ_DEFINE_STEP
#undef ZR_HRWIZ_STEP_SPEC

namespace {
struct HrClassesRegistrar {
  HrClassesRegistrar() {
    OM::AttributeId* const ids[] = {
        &ZR_HRWIZ_option_step::RestrainSystemAttId, &ZR_HRWIZ_option_step::M2FRatioAttId,
        &ZR_HRWIZ_sw_step::L11AttId,                &ZR_HRWIZ_sw_step::H17AttId,
        &ZR_HRWIZ_sw_step::W9AttId,                 &ZR_HRWIZ_sw_step::A18AttId,
        &Occ::A40AttId,                             &Occ::A42AttId,
        &Occ::H30AttId,                             &Occ::L53AttId,
        &Occ::L8AttId,                              &Occ::W20AttId,
        &Occ::H70AttId,                             &Occ::HpdTagAttId,
        &Occ::DriverSideAttId,                      &ZR_HRWIZ_display_step::TypeArrayAttId,
        &ZR_HRWIZ_display_step::ColorArrayAttId};
    tessun::resetAttributeIds(ids, static_cast<int>(sizeof ids / sizeof ids[0]));
    ZR_HRWIZ_wel_group::registerClass();
    ZR_HRWIZ_option_group::registerClass();
    ZR_HRWIZ_occupant_group::registerClass();
    ZR_HRWIZ_sw_group::registerClass();
    ZR_HRWIZ_display_group::registerClass();
    ZR_HRWIZ_welcome_step::registerClass();
    ZR_HRWIZ_option_step::registerClass();
    ZR_HRWIZ_sw_step::registerClass();
    ZR_HRWIZ_occupant_step::registerClass();
    ZR_HRWIZ_display_step::registerClass();
  }
} hrClassesRegistrar;
}  // namespace

}  // namespace Corvane
