// The output group's apply, which writes the %kz_zr_2dmanikin instance, and
// the rule writer.
#include "occupant_checks/zr_2dmwiz_app.h"

namespace Corvane {

void ZR_2DMWIZ_output_group::apply() {}

}  // namespace Corvane

void ZR_2DMWIZ_write_manikin_rule(Corvane::ZR_2DMWIZ_app*, const char*, bool) {}
