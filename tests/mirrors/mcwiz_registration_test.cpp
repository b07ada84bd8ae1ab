// The mirror certification wizard's classes register under their names,
// numbers, parents and older names with their attribute rows in table
// order (the stored form of the wizard's objects), apart from the classes
// of other schemas that carry the same numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/om.h"
#include "mirrors/zr_mcwiz_app.h"
#include "tests/registration_table.h"

namespace mcwiz_registration_test {

// The whole class table is checked in one call.
TEST(McwizRegistration, EveryClassRegistersWithItsNumberParentAndAttributeRows) {
  // Holds the hex text of OM::kRuntimeArray, used as the elements field of the tags rows and of
  // UserRemarks.
  char runtime[16];
  // %x prints lowercase hex, in the same form as the attribute numbers written below.
  std::snprintf(runtime, sizeof runtime, "%x", Corvane::OM::kRuntimeArray);
  const std::string rt = runtime;
  // Attribute rows: name, number, type (0 logical, 3 integer, 6 real, 9
  // tag, 13 string), flags, elements.
  auto row = [](const char* name, const char* number, const char* rest) {
    return std::string(name) + ":" + number + ":" + rest;
  };
  // Integers and logicals are scalars with flags 1 and no elements; they differ only in the type
  // code.
  auto integer = [&](const char* name, const char* number) { return row(name, number, "3:1:0"); };
  auto logical = [&](const char* name, const char* number) { return row(name, number, "0:1:0"); };
  // A point is a real with three elements; other reals are written with row directly, ConvexRadius
  // with 0 elements and DeviateValue with 2.
  auto point = [&](const char* name, const char* number) { return row(name, number, "6:1:3"); };
  // A single tag differs from a tag list in its flags and in having no elements.
  auto tag = [&](const char* name, const char* number) { return row(name, number, "9:1000001:0"); };
  // The temporary string's c_str stays valid until row returns, and row copies it into the result.
  auto tags = [&](const char* name, const char* number) { return row(name, number, ("9:1000201:" + rt).c_str()); };
  // Parents shared by most classes; the app derives from ZR_WIZ_app and the eyellipse step from
  // ZR_WIZ_eye_step instead.
  const char* group = "Corvane::ZR_WIZ_step_group";
  const char* step = "Corvane::ZR_WIZ_design_step";
  // Classes under the Corvane::ZR_MCWIZ prefix, each with its parent, class number and attribute
  // rows. Class numbers run consecutively from 0x80000033 for the app to 0x80000052 for the report
  // step, and each attribute number from 80000000 to 80000032 is used once across all classes.
  // Rows follow table order rather than number order: in mpd_group PivotPoint (8000000c) comes
  // before Mirror (8000000a), with points first, then the tag list, single tags and logicals.
  // ObjectsColor is an integer with seven elements; wel_group and every step have empty row lists.
  testutil::expectClasses(
      "Corvane::ZR_MCWIZ",
      {
          {"Corvane::ZR_MCWIZ_app",
           "Corvane::ZR_WIZ_app",
           0x80000033,
           {"name:80000000:13:201:0", "rule_name:80000001:13:201:0"}},
          {"Corvane::ZR_MCWIZ_wel_group", group, 0x80000034, {}},
          {"Corvane::ZR_MCWIZ_lsd_group",
           group,
           0x80000035,
           {integer("Location", "80000002"), integer("Standard", "80000003")}},
          {"Corvane::ZR_MCWIZ_elp_group", group, 0x80000036, {integer("EyePointDist", "80000004")}},
          {"Corvane::ZR_MCWIZ_sgrp_group",
           group,
           0x80000037,
           {point("HipPoint", "80000005"), tag("HipPointID", "80000006"), integer("BackAngle", "80000007"),
            integer("SeatTrackTravel", "80000008"), logical("EyeHeadRotate", "80000009")}},
          {"Corvane::ZR_MCWIZ_mpd_group",
           group,
           0x80000038,
           {point("PivotPoint", "8000000c"), point("PrimePoint", "8000000e"), tags("BezelCurves", "80000013"),
            tag("Mirror", "8000000a"), tag("PivotPointID", "8000000d"), tag("PrimePointID", "8000000f"),
            tag("DriverMirror", "80000011"), tag("BezelSection", "80000014"), logical("MirrorRotation", "8000000b"),
            logical("SkipAreaCom", "80000010"), logical("UseBezel", "80000012")}},
          {"Corvane::ZR_MCWIZ_vpd_group",
           group,
           0x80000039,
           {point("GroundWideP", "80000015"), point("WheelProtrusionP", "80000016"), point("GroundPoint", "80000017"),
            tags("BackliteSheet", "8000001b"), tag("GroundWidePID", "80000018"),
            tag("WheelProtrusionPID", "80000019"), tag("GroundPointID", "8000001a"),
            tag("BackliteCollector", "8000001c")}},
          {"Corvane::ZR_MCWIZ_aod_group",
           group,
           0x8000003a,
           {row("ConvexRadius", "8000001e", "6:1:0"), row("DeviateValue", "80000020", "6:1:2"),
            point("DesignRefPoint", "80000022"), point("FrontLoadPoint", "80000023"),
            point("RearLoadPoint", "80000024"), tags("EMRestrictions", "8000002a"),
            tags("MTRestrictions", "8000002e"), integer("MirrType", "8000001d"), tag("DesignRefPointID", "80000025"),
            tag("FrontLoadPointID", "80000026"), tag("RearLoadPointID", "80000027"),
            integer("nEMRestricions", "80000029"), tag("EMCollector", "8000002b"),
            integer("nMTRestrictions", "8000002d"), tag("MTCollector", "8000002f"),
            logical("DeviateStandard", "8000001f"), logical("UseLoading", "80000021"), logical("UseEM", "80000028"),
            logical("UseMT", "8000002c")}},
          {"Corvane::ZR_MCWIZ_opt_group",
           group,
           0x8000003b,
           {row("UserRemarks", "80000032", ("13:201:" + rt).c_str()), row("ObjectsColor", "80000030", "3:1:7"),
            integer("nRemarks", "80000031")}},
          {"Corvane::ZR_MCWIZ_welcome_step", step, 0x8000003c, {}},
          {"Corvane::ZR_MCWIZ_locstan_step", step, 0x8000003d, {}},
          {"Corvane::ZR_MCWIZ_eyellipse_step", "Corvane::ZR_WIZ_eye_step", 0x8000003e, {}},
          {"Corvane::ZR_MCWIZ_eyedist_step", step, 0x8000003f, {}},
          {"Corvane::ZR_MCWIZ_hippoint_step", step, 0x80000040, {}},
          {"Corvane::ZR_MCWIZ_mirror_step", step, 0x80000041, {}},
          {"Corvane::ZR_MCWIZ_pivot_step", step, 0x80000042, {}},
          {"Corvane::ZR_MCWIZ_prime_step", step, 0x80000043, {}},
          {"Corvane::ZR_MCWIZ_driverm_step", step, 0x80000044, {}},
          {"Corvane::ZR_MCWIZ_bezel_step", step, 0x80000045, {}},
          {"Corvane::ZR_MCWIZ_groundwide_step", step, 0x80000046, {}},
          {"Corvane::ZR_MCWIZ_wheelp_step", step, 0x80000047, {}},
          {"Corvane::ZR_MCWIZ_groundp_step", step, 0x80000048, {}},
          {"Corvane::ZR_MCWIZ_backlite_step", step, 0x80000049, {}},
          {"Corvane::ZR_MCWIZ_condev_step", step, 0x8000004a, {}},
          {"Corvane::ZR_MCWIZ_loading_step", step, 0x8000004b, {}},
          {"Corvane::ZR_MCWIZ_designref_step", step, 0x8000004c, {}},
          {"Corvane::ZR_MCWIZ_frontload_step", step, 0x8000004d, {}},
          {"Corvane::ZR_MCWIZ_rearload_step", step, 0x8000004e, {}},
          {"Corvane::ZR_MCWIZ_emrestrict_step", step, 0x8000004f, {}},
          {"Corvane::ZR_MCWIZ_mtrestrict_step", step, 0x80000050, {}},
          {"Corvane::ZR_MCWIZ_output_step", step, 0x80000051, {}},
          {"Corvane::ZR_MCWIZ_report_step", step, 0x80000052, {}},
      });
}

}  // namespace mcwiz_registration_test
