// The instrument panel visibility wizard's classes register under their
// names, numbers, parents and older names with their attribute rows in
// table order (the stored form of the wizard's objects), apart from the
// classes of other schemas that carry the same numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/om.h"
#include "tests/registration_table.h"
#include "vision/zr_ipvwiz_app.h"

namespace ipvwiz_registration_test {

// The class numbers run from 0x8000002b for the app to 0x80000041 for the display step, one per
// class in tree order: 1 + 7 + 15 = 23 classes. The attribute numbers 80000000 to 8000002a cover
// all 43 rows. Rows are compared in registration order, not number order. For example, the panel
// group lists 03, 02, 04, 06, 05.
TEST(IpvwizRegistration, EveryClassRegistersWithItsNumberParentAndAttributeRows) {
  char runtime[16];
  // The hex text of kRuntimeArray is the elements field of every tag and integer array row. Scalar
  // rows carry 0, and the center point's PointData carries 3.
  std::snprintf(runtime, sizeof runtime, "%x", Corvane::OM::kRuntimeArray);
  const std::string rt = runtime;
  // Attribute rows: name, number, type (0 logical, 3 integer, 6 real, 9
  // tag, 13 string), flags, elements.
  auto tags = [&](const char* name, const char* number) {
    return std::string(name) + ":" + number + ":9:1000201:" + rt;
  };
  // An array of integers: type 3 with flags 201. A scalar integer row has flags 1.
  auto ints = [&](const char* name, const char* number) { return std::string(name) + ":" + number + ":3:201:" + rt; };
  const char* group = "Corvane::ZR_WIZ_step_group";
  const char* step = "Corvane::ZR_WIZ_design_step";
  // Every class is checked under the schema Corvane::ZR_IPVWIZ, apart from other schemas' classes
  // that reuse these numbers. Groups derive from the step group class and steps from the design
  // step class. The eyellipse step is the one exception: it derives from ZR_WIZ_eye_step.
  testutil::expectClasses(
      "Corvane::ZR_IPVWIZ",
      {
          {"Corvane::ZR_IPVWIZ_app",
           "Corvane::ZR_WIZ_app",
           0x8000002b,
           {"name:80000000:13:201:0", "rule_name:80000001:13:201:0"}},
          {"Corvane::ZR_IPVWIZ_wel_group", group, 0x8000002c, {}},
          {"Corvane::ZR_IPVWIZ_elp_group", group, 0x8000002d, {}},
          {"Corvane::ZR_IPVWIZ_ip_group",
           group,
           0x8000002e,
           {tags("IPGraphics", "80000003"), "IPOption:80000002:3:1:0", "IPCollector:80000004:9:1000001:0",
            "IPplane:80000006:9:1000001:0", "DefineTemp:80000005:0:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_group",
           group,
           0x8000002f,
           {tags("SolidRimGraphics", "80000008"), tags("SolidHubGraphics", "80000009"),
            tags("OuterRimGraphics", "8000000a"), tags("InnerRimGraphics", "80000010"),
            tags("RimSecGraphic", "80000011"), tags("HubGraphics", "80000012"), tags("CenterPnt", "80000013"),
            tags("SeeThrHoles", "80000014"), "SwModelType:80000007:3:1:0", "OuterRimCollector:8000000b:9:1000001:0",
            "InnerRimCollector:8000000c:9:1000001:0", "SectionCollector:8000000d:9:1000001:0",
            "HubCollector:8000000e:9:1000001:0", "SeeThruCollector:8000000f:9:1000001:0"}},
          {"Corvane::ZR_IPVWIZ_analysis_group", group, 0x80000030, {"AnalysisOption:80000015:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_ssl_group",
           group,
           0x80000031,
           {tags("SSLCurveGraphics", "80000017"), tags("SSLFaceCurveGraphics", "80000018"),
            tags("SSLFaceGraphics", "80000019"), tags("SSLBodyGraphics", "8000001a"), ints("SSLBreakIdx", "8000001b"),
            "SSLOption:80000016:3:1:0", "CurrentFace:8000001c:9:1000001:0", "SSLCollector:8000001d:9:1000001:0"}},
          {"Corvane::ZR_IPVWIZ_display_group",
           group,
           0x80000032,
           {ints("DisplayOutput_OnOff", "8000001e"), ints("DisplayOutput_Layer", "8000001f"),
            ints("DisplayOutput_Color", "80000020")}},
          {"Corvane::ZR_IPVWIZ_welcome_step", step, 0x80000033, {}},
          {"Corvane::ZR_IPVWIZ_ellipse_step", "Corvane::ZR_WIZ_eye_step", 0x80000034, {}},
          {"Corvane::ZR_IPVWIZ_ip_step", step, 0x80000035, {}},
          {"Corvane::ZR_IPVWIZ_sw_type_step", step, 0x80000036, {}},
          {"Corvane::ZR_IPVWIZ_sw_outerrim_step", step, 0x80000037, {"SWGraphicType:80000021:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_innerrim_step", step, 0x80000038, {"SWGraphicType:80000022:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_section_step", step, 0x80000039, {"SWGraphicType:80000023:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_ctpt_step",
           step,
           0x8000003a,
           {"PointData:80000025:6:1:3", "SWGraphicType:80000024:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_hub_step", step, 0x8000003b, {"SWGraphicType:80000026:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_seethru_step",
           step,
           0x8000003c,
           {"SWGraphicType:80000027:3:1:0", "DefineSeeThrHoles:80000028:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_solid_rim_step", step, 0x8000003d, {"SWGraphicType:80000029:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_sw_solid_hub_step", step, 0x8000003e, {"SWGraphicType:8000002a:3:1:0"}},
          {"Corvane::ZR_IPVWIZ_analysis_step", step, 0x8000003f, {}},
          {"Corvane::ZR_IPVWIZ_ssl_step", step, 0x80000040, {}},
          {"Corvane::ZR_IPVWIZ_display_step", step, 0x80000041, {}},
      });
}

}  // namespace ipvwiz_registration_test
