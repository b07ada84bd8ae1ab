// The direct field of view wizard's classes register under the ZR_DFVWIZ
// schema with their numbers, parents and older names, the application with
// its 24 attribute rows in table order (the stored format of its objects).
#include <gtest/gtest.h>

#include "tests/registration_table.h"
#include "vision/zr_dfvwiz_app.h"

namespace dfvwiz_registration_test {

// Checks the whole schema in one call: each class's parent and number, and the application's 24
// attribute rows in the order listed. That order is not the order of their numbers (EyePoints,
// 0x80000002, comes before RuleName, 0x80000000), so a row moved within the table fails here even
// if its number stays the same.
TEST(DfvwizRegistration, EveryClassRegistersWithItsNumberParentAndAttributeRows) {
  // Every step class but the eye ellipse step takes this parent; that one derives from
  // ZR_WIZ_eye_step.
  const char* const step = "Corvane::ZR_WIZ_design_step";
  // All four group classes take this parent and, like the steps, have no attribute rows of their
  // own.
  const char* const group = "Corvane::ZR_WIZ_step_group";
  // The class numbers run without a gap from 0x80000018 for the application to 0x80000025 for the
  // check step, starting just past the last attribute number, 0x80000017, so no class shares a
  // number with an attribute.
  testutil::expectClasses(
      "Corvane::ZR_DFVWIZ",
      {{"Corvane::ZR_DFVWIZ_app",
        "Corvane::ZR_WIZ_app",
        0x80000018,
        {"EyePoints:80000002:6:1:6",           "EyeRotationAngs:80000009:6:1:4",
         "HeadTurnAngs:8000000b:6:1:2",        "ExtensionLength:80000015:6:1:0",
         "RuleName:80000000:13:201:0",          "BoundaryContainer:8000000d:9:1000201:ffffffff",
         "FaceContainer:8000000e:9:1000201:ffffffff", "DisplayOutput_OnOff:80000011:3:201:ffffffff",
         "DisplayOutput_Layer:80000012:3:201:ffffffff", "DisplayOutput_Color:80000013:3:201:ffffffff",
         "EyeTypeOption:80000001:3:1:0",       "LeftPointID:80000003:9:1000001:0",
         "RightPointID:80000004:9:1000001:0",  "LimitTypeOption:80000007:3:1:0",
         "EyeRotationOption:80000008:3:1:0",   "HeadTurnOption:8000000a:3:1:0",
         "Filter:8000000c:3:1:0",              "BoundaryCollector:8000000f:9:1000001:0",
         "FaceCollector:80000010:9:1000001:0", "ExtensionOption:80000014:3:1:0",
         "CheckOption:80000016:3:1:0",         "isSelectLPt:80000005:0:1:0",
         "isSelectRPt:80000006:0:1:0",         "Click_Apply:80000017:0:1:0"}},
       {"Corvane::ZR_DFVWIZ_eye_group", group, 0x80000019, {}},
       {"Corvane::ZR_DFVWIZ_limit_group", group, 0x8000001a, {}},
       {"Corvane::ZR_DFVWIZ_output_group", group, 0x8000001b, {}},
       {"Corvane::ZR_DFVWIZ_chk_group", group, 0x8000001c, {}},
       {"Corvane::ZR_DFVWIZ_welcome_step", step, 0x8000001d, {}},
       {"Corvane::ZR_DFVWIZ_eye_type_step", step, 0x8000001e, {}},
       {"Corvane::ZR_DFVWIZ_eye_ellipse_step", "Corvane::ZR_WIZ_eye_step", 0x8000001f, {}},
       {"Corvane::ZR_DFVWIZ_eye_pt_step", step, 0x80000020, {}},
       {"Corvane::ZR_DFVWIZ_limit_type_step", step, 0x80000021, {}},
       {"Corvane::ZR_DFVWIZ_limit_geo_step", step, 0x80000022, {}},
       {"Corvane::ZR_DFVWIZ_limit_para_step", step, 0x80000023, {}},
       {"Corvane::ZR_DFVWIZ_output_step", step, 0x80000024, {}},
       {"Corvane::ZR_DFVWIZ_chk_step", step, 0x80000025, {}}});
}

}  // namespace dfvwiz_registration_test
