// The seat-belt anchorage and seat position lines wizards' classes register
// under their names, numbers, parents, schema and older names, with their
// attribute rows in table order (the stored format of the wizards' objects).
#include <gtest/gtest.h>

#include "host/om.h"
#include "tests/registration_table.h"
#include "occupant_checks/zr_sbawiz_app.h"
#include "occupant_checks/zr_stlnwiz_app.h"

namespace registration_test {

using testutil::expectClasses;

// The seat-belt anchorage wizard registers eight classes under one schema, numbered without gaps
// from 0x80000007 to 0x8000000e: the app derives from the wizard app base, the three groups from
// the step-group base and the four steps from the design-step base.
TEST(OccupantChecksRegistration, SeatBeltAnchorageClasses) {
  // Each row gives class name, parent, class number and its attribute rows as
  // name:number:type:flags:elements; the groups have none, the general options step has three
  // attributes numbered 80000002 to 80000004 in table order, and PARAM on the parameters step has
  // five elements.
  expectClasses("Corvane::ZR_SBAWIZ",
                {
                    {"Corvane::ZR_SBAWIZ_app", "Corvane::ZR_WIZ_app", 0x80000007, {"rule_name:80000000:13:201:0"}},
                    {"Corvane::ZR_SBAWIZ_welcome_group", "Corvane::ZR_WIZ_step_group", 0x80000008, {}},
                    {"Corvane::ZR_SBAWIZ_options_group", "Corvane::ZR_WIZ_step_group", 0x80000009, {}},
                    {"Corvane::ZR_SBAWIZ_parameters_group", "Corvane::ZR_WIZ_step_group", 0x8000000a, {}},
                    {"Corvane::ZR_SBAWIZ_welcome_step", "Corvane::ZR_WIZ_design_step", 0x8000000b,
                     {"Standard:80000001:3:1:0"}},
                    {"Corvane::ZR_SBAWIZ_gen_opt_step",
                     "Corvane::ZR_WIZ_design_step",
                     0x8000000c,
                     {"AnchoragesLocation:80000002:3:1:0", "RountingType:80000003:3:1:0", "SeatType:80000004:3:1:0"}},
                    {"Corvane::ZR_SBAWIZ_chi_opt_step", "Corvane::ZR_WIZ_design_step", 0x8000000d,
                     {"SeatPosition:80000005:3:1:0"}},
                    {"Corvane::ZR_SBAWIZ_parameters_step", "Corvane::ZR_WIZ_design_step", 0x8000000e,
                     {"PARAM:80000006:13:201:5"}},
                });
}

// The seat position lines wizard registers six classes numbered 0x80000004 to 0x80000009, and only
// its app carries attributes.
TEST(OccupantChecksRegistration, SeatPositionLinesClasses) {
  // The app's rows follow table order, not attribute number: DimStr (80000003) comes second,
  // before ClassOption (80000001) and RatioOption (80000002), so the expected list must keep that
  // order.
  expectClasses("Corvane::ZR_STLNWIZ",
                {
                    {"Corvane::ZR_STLNWIZ_app",
                     "Corvane::ZR_WIZ_app",
                     0x80000004,
                     {"RuleName:80000000:13:201:0", "DimStr:80000003:13:201:ffffffff", "ClassOption:80000001:3:1:0",
                      "RatioOption:80000002:3:1:0"}},
                    {"Corvane::ZR_STLNWIZ_class_group", "Corvane::ZR_WIZ_step_group", 0x80000005, {}},
                    {"Corvane::ZR_STLNWIZ_input_group", "Corvane::ZR_WIZ_step_group", 0x80000006, {}},
                    {"Corvane::ZR_STLNWIZ_welcome_step", "Corvane::ZR_WIZ_design_step", 0x80000007, {}},
                    {"Corvane::ZR_STLNWIZ_class_step", "Corvane::ZR_WIZ_design_step", 0x80000008, {}},
                    {"Corvane::ZR_STLNWIZ_input_step", "Corvane::ZR_WIZ_design_step", 0x80000009, {}},
                });
}

}  // namespace registration_test
