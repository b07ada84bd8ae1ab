// The reflection data wizard's classes register under their names, numbers,
// parents and older names, with their attribute rows in table order (the
// stored form of the wizard's objects).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/om.h"
#include "mirrors/zr_rdwiz_app.h"
#include "tests/registration_table.h"

namespace rdwiz_registration_test {

TEST(RdwizRegistration, EveryClassRegistersWithItsNumberParentAndAttributeRows) {
  // The runtime array marker is written in lowercase hex with no 0x prefix, the same way the rows
  // write their attribute numbers.
  char runtime[16];
  std::snprintf(runtime, sizeof runtime, "%x", Corvane::OM::kRuntimeArray);
  // The four array attributes (face_objs, face_pnt, face_normal, data_objs) carry this value in
  // their elements field, where the scalar rows carry 0.
  const std::string rt = runtime;
  // Rows: name:number:type:flags:elements (type 0 logical, 3 integer, 6
  // real, 9 tag, 13 string).
  auto integer = [](const char* name, const char* number) { return std::string(name) + ":" + number + ":3:1:0"; };
  // A logical row differs from an integer row only in type 0 instead of 3; both have flags 1 and
  // no elements.
  auto logical = [](const char* name, const char* number) { return std::string(name) + ":" + number + ":0:1:0"; };
  // Each of the five group classes derives from this base and each of the five step classes from
  // the design step base; only the app class has another parent.
  const char* group = "Corvane::ZR_WIZ_step_group";
  const char* step = "Corvane::ZR_WIZ_design_step";
  // In the display group the integer rows come before the logical ones even though their numbers
  // interleave (RED_OnOff is 8000000c, between accuracy at 8000000b and RED_color at 8000000d), so
  // each list keeps table order rather than number order.
  testutil::expectClasses(
      "Corvane::ZR_RDWIZ",
      {
          {"Corvane::ZR_RDWIZ_app", "Corvane::ZR_WIZ_app", 0x80000018, {"rule_name:80000000:13:201:0"}},
          {"Corvane::ZR_RDWIZ_wel_group", group, 0x80000019, {}},
          {"Corvane::ZR_RDWIZ_eye_group", group, 0x8000001a, {"eye_point:80000001:9:1000001:0"}},
          {"Corvane::ZR_RDWIZ_face_group",
           group,
           0x8000001b,
           {"refractive_index:80000006:6:1:0", "thickness:80000007:6:1:0", "face_objs:80000002:9:1000201:" + rt,
            "face_pnt:80000004:6:201:" + rt, "face_normal:80000005:6:201:" + rt,
            "FaceCollector:80000003:9:1000001:0"}},
          {"Corvane::ZR_RDWIZ_data_group",
           group,
           0x8000001c,
           {"data_objs:80000008:9:1000201:" + rt, "DataCollector:80000009:9:1000001:0"}},
          {"Corvane::ZR_RDWIZ_display_group",
           group,
           0x8000001d,
           {integer("resolution", "8000000a"), integer("accuracy", "8000000b"), integer("RED_color", "8000000d"),
            integer("RED_layer", "8000000e"), integer("RAD_color", "80000010"), integer("RAD_layer", "80000011"),
            integer("RETC_Color", "80000013"), integer("RETC_Layer", "80000014"),
            integer("RATC_Color", "80000016"), integer("RATC_Layer", "80000017"),
            logical("RED_OnOff", "8000000c"), logical("RAD_OnOff", "8000000f"), logical("RETC_OnOff", "80000012"),
            logical("RATC_OnOff", "80000015")}},
          {"Corvane::ZR_RDWIZ_welcome_step", step, 0x8000001e, {}},
          {"Corvane::ZR_RDWIZ_eye_step", step, 0x8000001f, {}},
          {"Corvane::ZR_RDWIZ_face_step", step, 0x80000020, {}},
          {"Corvane::ZR_RDWIZ_data_step", step, 0x80000021, {}},
          {"Corvane::ZR_RDWIZ_display_step", step, 0x80000022, {}},
      });
}

}  // namespace rdwiz_registration_test
