// The A-pillar obstruction wizard's classes register under their names,
// numbers, parents and older names with their attribute rows in table order
// (the stored form of the wizard's objects), apart from the classes of
// other schemas that carry the same numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/om.h"
#include "tests/registration_table.h"
#include "vision/zr_apowiz_app.h"

namespace apowiz_registration_test {

// The table names every class of the wizard's schema with its parent, its class number and its
// attribute rows. The eyellipse step is the one step whose parent is the foundation eye step
// rather than the design step. Rows follow table order, not their numbers: the eye step lists
// EyePoint (80000003) before EyeMethod (80000002), and the report step lists APillarSide
// (80000010) last.
TEST(ApowizRegistration, EveryClassRegistersWithItsNumberParentAndAttributeRows) {
  // A tag array of run-time length.
  char runtime[16];
  // "%x" prints the tag in lowercase hex without a prefix. A 32-bit value needs at most eight
  // digits plus the terminator, so 16 bytes is enough.
  std::snprintf(runtime, sizeof runtime, "%x", Corvane::OM::kRuntimeArray);
  // Three geometry rows take this text as their last field, so the expectation follows whatever
  // value the host gives the run-time array tag.
  const std::string rt = runtime;
  // The whole list is checked under the schema name as one table, so a class added to or dropped
  // from the schema also shows here.
  testutil::expectClasses(
      "Corvane::ZR_APOWIZ",
      {
          {"Corvane::ZR_APOWIZ_app", "Corvane::ZR_WIZ_app", 0x80000013, {"rule_name:80000000:13:201:0"}},
          {"Corvane::ZR_APOWIZ_wel_group", "Corvane::ZR_WIZ_step_group", 0x80000014, {}},
          {"Corvane::ZR_APOWIZ_standard_group", "Corvane::ZR_WIZ_step_group", 0x80000015, {}},
          {"Corvane::ZR_APOWIZ_eye_group", "Corvane::ZR_WIZ_step_group", 0x80000016, {}},
          {"Corvane::ZR_APOWIZ_obstruction_group", "Corvane::ZR_WIZ_step_group", 0x80000017, {}},
          {"Corvane::ZR_APOWIZ_report_group", "Corvane::ZR_WIZ_step_group", 0x80000018, {}},
          {"Corvane::ZR_APOWIZ_welcome_step", "Corvane::ZR_WIZ_design_step", 0x80000019, {}},
          {"Corvane::ZR_APOWIZ_standard_step", "Corvane::ZR_WIZ_design_step", 0x8000001a,
           {"Standard:80000001:3:1:0"}},
          {"Corvane::ZR_APOWIZ_eye_step",
           "Corvane::ZR_WIZ_design_step",
           0x8000001b,
           {"EyePoint:80000003:6:1:3", "EyeMethod:80000002:3:1:0", "EyePointTag:80000004:9:1000001:0"}},
          {"Corvane::ZR_APOWIZ_eyellipse_step", "Corvane::ZR_WIZ_eye_step", 0x8000001c, {}},
          {"Corvane::ZR_APOWIZ_obstruction_step",
           "Corvane::ZR_WIZ_design_step",
           0x8000001d,
           {"ObstructionAngle:80000009:6:1:0", "LimitPoint:8000000a:6:1:3", "APillarGeom:80000005:9:1000201:" + rt,
            "LimitationGeom:80000006:9:1000201:" + rt, "ObstructionMethod:80000007:3:1:0",
            "LimitMethod:80000008:3:1:0", "LimitPointTag:8000000b:9:1000001:0",
            "APillarGeomCollector:8000000c:9:1000001:0", "LimitationGeomCollector:8000000d:9:1000001:0"}},
          {"Corvane::ZR_APOWIZ_obstr_eec_step",
           "Corvane::ZR_WIZ_design_step",
           0x8000001e,
           {"AdditionalGeom:8000000e:9:1000201:" + rt, "AdditionalGeomCollector:8000000f:9:1000001:0"}},
          {"Corvane::ZR_APOWIZ_report_step",
           "Corvane::ZR_WIZ_design_step",
           0x8000001f,
           {"EyeAngle:80000011:6:1:0", "HeadAngle:80000012:6:1:0", "APillarSide:80000010:3:1:0"}},
      });
}

}  // namespace apowiz_registration_test
