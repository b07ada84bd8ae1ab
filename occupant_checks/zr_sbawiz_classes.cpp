// Registration, stored values and factories of the seat-belt anchorage
// wizard's groups and steps. Every class registers at load under the
// ZR_SBAWIZ schema, with its unqualified name and the unqualified schema as
// the older names.
#include "occupant_checks/zr_sbawiz_classes.h"

#include <cstdio>

namespace Corvane {

namespace {

constexpr const char* kSbaSchema = "Corvane::ZR_SBAWIZ";

tessun::ClassSpec stepSpec(const char* name, int* classId, unsigned int number, OM::CreateCallback create,
                           OM::SizeCallback size) {
  return {name, classId, number, tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_design_step", kSbaSchema, true, create,
          size};
}

bool validParam(int index) { return index >= 0 && index < ZR_SBAWIZ_parameters_step::kParamCount; }

}  // namespace

#define ZR_SBAWIZ_DEFINE_GROUP(Group, Number)                                           \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group)                                  \
  ZR_DEFINE_PLAIN_REGISTRATION(Group, Number, "Corvane::ZR_WIZ_step_group", kSbaSchema) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)

ZR_SBAWIZ_DEFINE_GROUP(ZR_SBAWIZ_welcome_group, 0x08)
ZR_SBAWIZ_DEFINE_GROUP(ZR_SBAWIZ_options_group, 0x09)
ZR_SBAWIZ_DEFINE_GROUP(ZR_SBAWIZ_parameters_group, 0x0a)

#undef ZR_SBAWIZ_DEFINE_GROUP

#define ZR_SBAWIZ_DEFINE_STEP(Step)                    \
  ZR_DEFINE_PERSISTENT_CLASS(Step, ZR_WIZ_design_step) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

#define ZR_SBAWIZ_STEP_SPEC(Step, Number) \
  stepSpec("Corvane::" #Step, &Step##ClassId, Number, Create##Step##Callback, SizeOf##Step##Callback)

ZR_SBAWIZ_DEFINE_STEP(ZR_SBAWIZ_welcome_step)
ZR_SBAWIZ_DEFINE_STEP(ZR_SBAWIZ_gen_opt_step)
ZR_SBAWIZ_DEFINE_STEP(ZR_SBAWIZ_chi_opt_step)
ZR_SBAWIZ_DEFINE_STEP(ZR_SBAWIZ_parameters_step)

// Welcome step.
OM::AttributeId ZR_SBAWIZ_welcome_step::StandardAttId;

void ZR_SBAWIZ_welcome_step::registerClass() {
  using S = ZR_SBAWIZ_welcome_step;
  static OM::ClassAttributeStruct table[1];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&StandardAttId, "Standard", 1, OM::kInteger, tessun::kAttFlagsValue, ZR_MEMBER_OFFSET(S, Standard), 0,
       nullptr},
  };
  registrant = tessun::registerClass(ZR_SBAWIZ_STEP_SPEC(ZR_SBAWIZ_welcome_step, 0x0b), rows, 1, table, filled);
}

void ZR_SBAWIZ_welcome_step::askStandard(int* standard) { *standard = OM_ask_int(this, StandardAttId); }
void ZR_SBAWIZ_welcome_step::setStandard(int standard) { OM_set_int(this, StandardAttId, standard); }

// General options step.
OM::AttributeId ZR_SBAWIZ_gen_opt_step::AnchoragesLocationAttId;
OM::AttributeId ZR_SBAWIZ_gen_opt_step::RountingTypeAttId;
OM::AttributeId ZR_SBAWIZ_gen_opt_step::SeatTypeAttId;

void ZR_SBAWIZ_gen_opt_step::registerClass() {
  using S = ZR_SBAWIZ_gen_opt_step;
  static OM::ClassAttributeStruct table[3];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&AnchoragesLocationAttId, "AnchoragesLocation", 2, OM::kInteger, value,
       ZR_MEMBER_OFFSET(S, AnchoragesLocation), 0, nullptr},
      {&RountingTypeAttId, "RountingType", 3, OM::kInteger, value, ZR_MEMBER_OFFSET(S, RountingType), 0, nullptr},
      {&SeatTypeAttId, "SeatType", 4, OM::kInteger, value, ZR_MEMBER_OFFSET(S, SeatType), 0, nullptr},
  };
  registrant = tessun::registerClass(ZR_SBAWIZ_STEP_SPEC(ZR_SBAWIZ_gen_opt_step, 0x0c), rows, 3, table, filled);
}

void ZR_SBAWIZ_gen_opt_step::askGeneralOptions(int* location, int* routing, int* seatType) {
  *location = OM_ask_int(this, AnchoragesLocationAttId);
  *routing = OM_ask_int(this, RountingTypeAttId);
  *seatType = OM_ask_int(this, SeatTypeAttId);
}
void ZR_SBAWIZ_gen_opt_step::setGeneralOptions(int location, int routing, int seatType) {
  OM_set_int(this, AnchoragesLocationAttId, location);
  OM_set_int(this, RountingTypeAttId, routing);
  OM_set_int(this, SeatTypeAttId, seatType);
}
bool ZR_SBAWIZ_gen_opt_step::CheckInput() { return true; }

// Child options step.
OM::AttributeId ZR_SBAWIZ_chi_opt_step::SeatPositionAttId;

void ZR_SBAWIZ_chi_opt_step::registerClass() {
  using S = ZR_SBAWIZ_chi_opt_step;
  static OM::ClassAttributeStruct table[1];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&SeatPositionAttId, "SeatPosition", 5, OM::kInteger, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(S, SeatPosition), 0, nullptr},
  };
  registrant = tessun::registerClass(ZR_SBAWIZ_STEP_SPEC(ZR_SBAWIZ_chi_opt_step, 0x0d), rows, 1, table, filled);
}

void ZR_SBAWIZ_chi_opt_step::askChildOptions(int* position) { *position = OM_ask_int(this, SeatPositionAttId); }
void ZR_SBAWIZ_chi_opt_step::setChildOptions(int position) { OM_set_int(this, SeatPositionAttId, position); }
bool ZR_SBAWIZ_chi_opt_step::CheckInput() { return true; }

// Occupant position step.
OM::AttributeId ZR_SBAWIZ_parameters_step::PARAMAttId;

void ZR_SBAWIZ_parameters_step::registerClass() {
  using S = ZR_SBAWIZ_parameters_step;
  static OM::ClassAttributeStruct table[1];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&PARAMAttId, "PARAM", 6, OM::kString, tessun::kAttFlagsString, ZR_MEMBER_OFFSET(S, PARAM), kParamCount,
       nullptr},
  };
  registrant =
      tessun::registerClass(ZR_SBAWIZ_STEP_SPEC(ZR_SBAWIZ_parameters_step, 0x0e), rows, 1, table, filled);
}

void ZR_SBAWIZ_parameters_step::askParameters(int index, char* text) {
  if (!validParam(index)) return;
  const char* stored = OM_ask_string_elem(this, PARAMAttId, index);
  std::snprintf(text, ZR_SBAWIZ_TEXT_SIZE, "%s", stored ? stored : "");
}
void ZR_SBAWIZ_parameters_step::setParameters(int index, const char* text) {
  if (validParam(index)) OM_set_string_elem(this, PARAMAttId, index, text);
}

#undef ZR_SBAWIZ_DEFINE_STEP
#undef ZR_SBAWIZ_STEP_SPEC

namespace {
struct SbaClassRegistrar {
  SbaClassRegistrar() {
    OM::AttributeId* const ids[] = {
        &ZR_SBAWIZ_welcome_step::StandardAttId, &ZR_SBAWIZ_gen_opt_step::AnchoragesLocationAttId,
        &ZR_SBAWIZ_gen_opt_step::RountingTypeAttId, &ZR_SBAWIZ_gen_opt_step::SeatTypeAttId,
        &ZR_SBAWIZ_chi_opt_step::SeatPositionAttId, &ZR_SBAWIZ_parameters_step::PARAMAttId};
    tessun::resetAttributeIds(ids, static_cast<int>(sizeof ids / sizeof ids[0]));
    ZR_SBAWIZ_welcome_group::registerClass();
    ZR_SBAWIZ_options_group::registerClass();
    ZR_SBAWIZ_parameters_group::registerClass();
    ZR_SBAWIZ_welcome_step::registerClass();
    ZR_SBAWIZ_gen_opt_step::registerClass();
    ZR_SBAWIZ_chi_opt_step::registerClass();
    ZR_SBAWIZ_parameters_step::registerClass();
  }
} sbaClassRegistrar;
}  // namespace

}  // namespace Corvane
