// Registration, stored values and factories of the seat-belt anchorage
// wizard's groups and steps. Every class registers at load under the
// ZR_SBAWIZ schema, with its unqualified name and the unqualified schema as
// the older names.
#include "occupant_checks/zr_sbawiz_classes.h"

#include <cstdio>

namespace Corvane {

namespace {

constexpr const char* kSbaSchema = "Corvane::ZR_SBAWIZ";

bool validParam(int index) { return index >= 0 && index < ZR_SBAWIZ_parameters_step::kParamCount; }

}  // namespace


ZR_DEFINE_GROUP_CLASS(ZR_SBAWIZ_welcome_group, 0x08, kSbaSchema)
ZR_DEFINE_GROUP_CLASS(ZR_SBAWIZ_options_group, 0x09, kSbaSchema)
ZR_DEFINE_GROUP_CLASS(ZR_SBAWIZ_parameters_group, 0x0a, kSbaSchema)



ZR_DEFINE_STEP_CLASS(ZR_SBAWIZ_welcome_step, 0x0b, kSbaSchema)
ZR_DEFINE_STEP_CLASS(ZR_SBAWIZ_gen_opt_step, 0x0c, kSbaSchema)
ZR_DEFINE_STEP_CLASS(ZR_SBAWIZ_chi_opt_step, 0x0d, kSbaSchema)
ZR_DEFINE_STEP_CLASS(ZR_SBAWIZ_parameters_step, 0x0e, kSbaSchema)


// General options step.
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
bool ZR_SBAWIZ_chi_opt_step::CheckInput() { return true; }

// Occupant position step.
void ZR_SBAWIZ_parameters_step::askParameters(int index, char* text) {
  if (!validParam(index)) return;
  const char* stored = OM_ask_string_elem(this, PARAMAttId, index);
  std::snprintf(text, ZR_SBAWIZ_TEXT_SIZE, "%s", stored ? stored : "");
}
void ZR_SBAWIZ_parameters_step::setParameters(int index, const char* text) {
  if (validParam(index)) OM_set_string_elem(this, PARAMAttId, index, text);
}

namespace {
const tessun::ClassRegistrar<ZR_SBAWIZ_welcome_group, ZR_SBAWIZ_options_group, ZR_SBAWIZ_parameters_group,
                             ZR_SBAWIZ_welcome_step, ZR_SBAWIZ_gen_opt_step, ZR_SBAWIZ_chi_opt_step,
                             ZR_SBAWIZ_parameters_step>
    sbaClassRegistrar;
}  // namespace

}  // namespace Corvane
