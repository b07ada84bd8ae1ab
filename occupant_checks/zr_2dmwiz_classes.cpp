// Registration and factories of the 2D manikin wizard's groups and steps.
// Every class registers at load under the ZR_2DMWIZ schema, with its
// unqualified name and the unqualified schema as the older names; none has
// stored attributes.
#include "occupant_checks/zr_2dmwiz_classes.h"

#include "foundation/zr_wiz_fields.h"

namespace Corvane {

namespace {
constexpr const char* kSchema = "Corvane::ZR_2DMWIZ";
}  // namespace


ZR_DEFINE_GROUP_CLASS(ZR_2DMWIZ_wel_group, 0xc, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_2DMWIZ_perc_group, 0xd, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_2DMWIZ_posture_group, 0xe, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_2DMWIZ_output_group, 0xf, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_2DMWIZ_chk_group, 0x10, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_2DMWIZ_report_group, 0x11, kSchema)



ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_welcome_step, 0x12, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_perc_step, 0x13, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_pos_defpos_step, 0x14, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_pos_ahp_step, 0x15, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_pos_sw_step, 0x16, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_output_step, 0x17, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_chk_triang_step, 0x18, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_2DMWIZ_rept_pos_step, 0x19, kSchema)


namespace {
const tessun::ClassRegistrar<ZR_2DMWIZ_wel_group, ZR_2DMWIZ_perc_group, ZR_2DMWIZ_posture_group,
                             ZR_2DMWIZ_output_group, ZR_2DMWIZ_chk_group, ZR_2DMWIZ_report_group,
                             ZR_2DMWIZ_welcome_step, ZR_2DMWIZ_perc_step, ZR_2DMWIZ_pos_defpos_step,
                             ZR_2DMWIZ_pos_ahp_step, ZR_2DMWIZ_pos_sw_step, ZR_2DMWIZ_output_step,
                             ZR_2DMWIZ_chk_triang_step, ZR_2DMWIZ_rept_pos_step>
    manikinClasses;
}  // namespace

}  // namespace Corvane
