// The occupant child writers: each writes its class under the occupant's
// existing child or a new name, with exactly the parameters and texts the
// rule classes read, and shows its status text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "packaging/zr_vpack_util.h"
#include "tests/packaging/vpack_test_util.h"

namespace child_writers_test {

using vpacktest::Params;

// Fixed eye and head data for a given standard. Clearance value i is 10*(i+1)+0.5, e.g. i=0 gives
// 10.5 and i=6 gives 70.5, the ends of the expected Clearance_value list. Point [i][j] is
// 100*i+j+0.25, e.g. [1][2] gives 102.25, the last coordinate of the second expected Point.
ZR_vpack_eye_head_data_s eyeHead(int standard) {
  ZR_vpack_eye_head_data_s d{};
  d.standard = standard;
  d.eye_percentile = 95;
  d.head_percentile = 99;
  // The on flags appear in order in the expected Clearance_Onoff text.
  const bool on[7] = {true, false, true, false, false, true, false};
  for (int i = 0; i < 7; ++i) {
    d.clearance_on[i] = on[i];
    d.clearance_value[i] = 10.0 * (i + 1) + 0.5;
  }
  d.clearance_position[0] = 1;
  d.clearance_position[1] = 0;
  d.clearance_position[2] = 2;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d.clearance_point[i][j] = 100.0 * i + j + 0.25;
  return d;
}

// Each field set here is written by the steering wheel writer under its own name with six
// decimals, e.g. 700.25 becomes "700.250000".
ZR_vpack_steer_data_s steer() {
  ZR_vpack_steer_data_s d{};
  d.geom_option = true;
  d.swc_method = 2;
  d.swc_input_x = 1.5;
  d.swc_input_y = -370.0;
  d.swc_input_z = 700.25;
  d.swc_y = -370.0;
  d.ahp_swc_len = 420.0;
  d.ahp_swc_heg = 640.0;
  d.steer_torso_clearance = 380.0;
  d.steer_thigh_clearance = 120.0;
  d.steering_wheel_angle = 23.5;
  d.swc_outside_diameter = 375.0;
  d.cross_section_width = 30.0;
  d.cross_section_height = 35.0;
  return d;
}

const char* const kOcc = vpacktest::WriterTest::kOccupant;
// The hpd reference every writer gives its child for the test's occupant.
const std::string kRef = "Root:occupant_1:";

// One writer under test. write takes the update flag. Its run is expected to produce one instance
// of ruleClass named newName, with exactly the expected parameters in order, and to show the
// status text once.
struct ChildCase {
  const char* id;
  std::function<void(bool update)> write;
  const char* ruleClass;
  const char* newName;
  const char* status;
  Params expected;
};

// The data are static because the lambdas below capture nothing. A captureless lambda can use them
// only if they have static storage duration.
std::vector<ChildCase> childCases() {
  static const ZR_vpack_eye_head_data_s eh = eyeHead(0);
  static const ZR_vpack_steer_data_s st = steer();
  // Positional aggregate values. The expected lists show which fields each writer reads, e.g. seat
  // dimension writes 10.5 as cushion_deflection and 800.0 as seatback_height.
  static const ZR_vpack_seat_dim_data_s sd = {true, 10.5, 285.0, 800.0, 90.0, 500.0, 480.0, 520.0, 360.0};
  static const ZR_vpack_hip_travel_data_s ht = {true, 1, 240.0, 40.0, 180.0, 20.0, 7.5, 120.0, 9.0, 11.0, 12.0, 13.0};
  static const ZR_vpack_seat_belt_data_s sb = {true, false, 2, 1};
  static const ZR_vpack_rear_view_data_s rv = {true, true, 1400.0, 1450.0, 1350.0, 500.0, 250.0, 600.0, 700.0, 5.0};
  static const ZR_vpack_side_view_data_s sv = {false, true, 25.0, 50.0, 600.0};
  // Params is compared in order. Each expected list therefore follows the writer's order, not the
  // struct's. Rear view, for example, writes 500.0, the sixth value in rv, first as belt_height,
  // and elbow_room (1450) after hip_room (1350).
  return {
      {"head_contour",
       [](bool u) { ZR_VPACK_create_head_contour(kOcc, &eh, u); },
       "%kz_zr_extract_eyellipse",
       "head_contour1",
       "creating/updating Head Contour or Head Clearance...",
       {{"isOccApp", "True"},
        {"hpd", kRef},
        {"Options", "{False,True,False}"},
        {"Standard", "0"},
        {"Headp_Percentile", "99"},
        {"Clearance_Onoff", "{True, False, True, False, False, True, False}"},
        {"Clearance_value", "{10.500000, 20.500000, 30.500000, 40.500000, 50.500000, 60.500000, 70.500000}"},
        {"Clearance_Position", "{1, 0, 2}"},
        {"Clearance_Point", "{Point(0.250000, 1.250000, 2.250000),Point(100.250000, 101.250000, 102.250000),"
                            "Point(200.250000, 201.250000, 202.250000),}"}}},
      {"eec_points",
       [](bool u) { ZR_VPACK_create_eec_points(kOcc, u); },
       "%kz_zr_extract_eyellipse",
       "eec_vision1",
       "creating/updating EEC Vision Points...",
       {{"isOccApp", "True"}, {"hpd", kRef}, {"Options", "{False, False, True}"}}},
      {"steering_wheel",
       [](bool u) { ZR_VPACK_create_steering_wheel(kOcc, &st, u); },
       "%kz_zr_sae_steering_wheel_position",
       "sae_steer1",
       "creating/updating Steering Wheel...",
       {{"isOccApp", "True"},
        {"hpd", kRef},
        {"geom_option", "True"},
        {"swc_method", "2"},
        {"swc_input_x", "1.500000"},
        {"swc_input_y", "-370.000000"},
        {"swc_input_z", "700.250000"},
        {"swc_y", "-370.000000"},
        {"ahp_swc_len", "420.000000"},
        {"ahp_swc_heg", "640.000000"},
        {"steer_torso_clearance", "380.000000"},
        {"steer_thigh_clearance", "120.000000"},
        {"steering_wheel_angle", "23.500000"},
        {"swc_outside_diameter", "375.000000"},
        {"cross_section_width", "30.000000"},
        {"cross_section_height", "35.000000"}}},
      {"dp_checker",
       [](bool u) { ZR_VPACK_create_dp_checker(kOcc, u); },
       "%kz_zr_sae_dp_checker",
       "dp_checker1",
       "creating/updating Driver Position Checker...",
       {{"isOccApp", "True"}, {"hpd", kRef}}},
      {"seat_dimension",
       [](bool u) { ZR_VPACK_create_seat_dimension(kOcc, &sd, u); },
       "%kz_zr_sae_seat_position",
       "seat_dimension1",
       "creating/updating Seat Dimension...",
       {{"isOccApp", "True"},
        {"hpd", kRef},
        {"cushion_deflection", "10.500000"},
        {"seatback_height", "800.000000"},
        {"seatback_thickness", "90.000000"},
        {"cushion_depth", "500.000000"},
        {"effective_cushion_depth", "480.000000"},
        {"cushion_width", "520.000000"},
        {"cushion_height", "360.000000"}}},
      {"seatlines",
       [](bool u) { ZR_VPACK_create_seatlines(kOcc, u); },
       "%kz_zr_extract_seatlines",
       "seatlines1",
       "creating/updating Driver Seat Position Curves...",
       {{"isOccApp", "True"}, {"hpd", kRef}}},
      {"hip_travel",
       [](bool u) { ZR_VPACK_create_hip_travel(kOcc, &ht, u); },
       "%kz_zr_sae_hip_track_travel_graph",
       "hip_travel1",
       "creating/updating Hip Point Track Travel...",
       {{"isOccApp", "True"},
        {"hpd", kRef},
        {"hip_travel_which_way", "1"},
        {"hip_travel_len", "240.000000"},
        {"hip_travel_heg", "40.000000"},
        {"sgrp_rl_hip_len", "180.000000"},
        {"sgrp_rl_hip_heg", "20.000000"},
        {"seat_track_rise_angle", "7.500000"},
        {"tlb", "11.000000"},
        {"thc", "12.000000"},
        {"thd", "13.000000"}}},
      {"seat_belt",
       [](bool u) { ZR_VPACK_create_seat_belt(kOcc, &sb, u); },
       "%kz_zr_extract_seatbelt",
       "seat_belt_anchorage1",
       "creating/updating Seat Belt Anchorage...",
       {{"isOccApp", "True"},
        {"hpd", kRef},
        {"options", "{True, False}"},
        {"anchorage_location", "2"},
        {"belt_routing_type", "1"}}},
      {"rear_view",
       [](bool u) { ZR_VPACK_create_rear_view(kOcc, &rv, u); },
       "%kz_zr_sae_rear_view",
       "sae_rear_view1",
       "creating/updating Rear View Profile...",
       {{"isOccApp", "True"},
        {"hpd", kRef},
        {"belt_height", "500.000000"},
        {"shoulder_room", "1400.000000"},
        {"hip_room", "1350.000000"},
        {"elbow_room", "1450.000000"},
        {"armrest_switch?", "TRUE"},
        {"height_armrest", "250.000000"},
        {"body_width_sgrp", "600.000000"},
        {"entrance_height", "700.000000"},
        {"br_plane", "5.000000"}}},
      {"side_view",
       [](bool u) { ZR_VPACK_create_side_view(kOcc, &sv, u); },
       "%kz_zr_sae_side_view",
       "sae_side_view1",
       "creating/updating Floor Covering Dimension or Knee Clearance...",
       {{"isOccApp", "True"},
        {"hpd", kRef},
        {"options", "{False, True}"},
        {"depressed_percent", "50.000000"},
        {"undepressed_fct", "25.000000"},
        {"knee_clearance", "600.000000"}}},
      {"stomach",
       [](bool u) { ZR_VPACK_create_stomach(kOcc, u); },
       "%kz_zr_extract_stomach",
       "stomach_contour1",
       "creating/updating Stomach Contour...",
       {{"isOccApp", "True"}, {"hpd", kRef}}},
      {"shin_knee",
       [](bool u) { ZR_VPACK_create_shin_knee(kOcc, u); },
       "%kz_zr_extract_shin_knee",
       "shin_knee_contour1",
       "creating/updating Shin Knee Contour...",
       {{"isOccApp", "True"}, {"hpd", kRef}}},
  };
}

using ChildWriterTest = vpacktest::WriterTest;

// A new child takes a new name for its base; writing again for the same
// occupant redefines it under that name and makes no second one.
TEST_F(ChildWriterTest, WritesEachChildUnderANewNameThenRedefinesIt) {
  // SetUp is called again for each case, so every writer starts from the same fresh part.
  for (const ChildCase& c : childCases()) {
    SCOPED_TRACE(c.id);
    SetUp();
    // The first write uses update false. The second uses update true on the same occupant and must
    // redefine the one instance in place, keeping its name and parameters.
    c.write(false);
    auto found = instancesOf(c.ruleClass);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name, c.newName);
    EXPECT_EQ(params(*found[0]), c.expected);
    EXPECT_EQ(statuses(), std::vector<std::string>{c.status});
    // A good write reports nothing, leaves no undo mark, and clears the status line afterwards,
    // even though statuses() recorded its text.
    EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{}));
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_TRUE(host::session().status.empty());
    c.write(true);
    found = instancesOf(c.ruleClass);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name, c.newName);
    EXPECT_EQ(params(*found[0]), c.expected);
  }
}

// An existing child of the class belonging to the occupant is reused (the
// first the host lists); another occupant's child is not.
TEST_F(ChildWriterTest, ReusesTheOccupantsFirstChildOfTheClass) {
  for (const ChildCase& c : childCases()) {
    // The eyellipse class is shared by several writers, which find their child by its Options role
    // rather than by class alone.
    if (std::string(c.ruleClass) == "%kz_zr_extract_eyellipse") continue;  // found by role, below
    SCOPED_TRACE(c.id);
    SetUp();
    // The part gets a child of the same class under another occupant, then two under the test's
    // occupant. The writer must rewrite old_a, the first of its own, and add nothing, so the count
    // stays three.
    addOccupant("occupant_2");
    addChild("other_child", c.ruleClass, "occupant_2");
    addChild("old_a", c.ruleClass, kOcc);
    addChild("old_b", c.ruleClass, kOcc);
    c.write(false);
    auto found = instancesOf(c.ruleClass);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(params(*instance("old_a")), c.expected);
    // The other occupant's child keeps only the two references it was created with.
    EXPECT_EQ(params(*instance("other_child")), (Params{{"isOccApp", "True"}, {"hpd", "Root:occupant_2:"}}));
  }
}

// The eyellipse-class writers find their child by role and take the last
// one of it; the writers that refer to an eyellipse take the first.
TEST_F(ChildWriterTest, EyellipseRoleWritersTakeTheLastChildOfTheirRole) {
  struct RoleCase {
    const char* id;
    std::function<void()> write;
    // The seeded spelling differs from the written one in case and spacing, e.g. "{true, false,
    // false}" against "{True,False,False}". It must still match the role.
    const char* seeded;   // the role as an earlier run spelled it
    const char* written;  // the role as the writer spells it
  };
  static const ZR_vpack_eye_head_data_s eh = eyeHead(3);
  const RoleCase cases[] = {
      {"eyellipse", [] { ZR_VPACK_create_eyellipse(kOcc, &eh, false); }, "{true, false, false}",
       "{True,False,False}"},
      {"head_contour", [] { ZR_VPACK_create_head_contour(kOcc, &eh, false); }, "{false, true, false}",
       "{False,True,False}"},
      {"eec_points", [] { ZR_VPACK_create_eec_points(kOcc, false); }, "{false,false,true}", "{False, False, True}"},
  };
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // Two children of the role sit around one of another role. Only role_last is rewritten, in the
    // writer's spelling; the other two keep their text.
    addChild("role_first", "%kz_zr_extract_eyellipse", kOcc, c.seeded);
    addChild("other_role", "%kz_zr_extract_eyellipse", kOcc, "{False,False,False}");
    addChild("role_last", "%kz_zr_extract_eyellipse", kOcc, c.seeded);
    c.write();
    EXPECT_EQ(instancesOf("%kz_zr_extract_eyellipse").size(), 3u);
    EXPECT_EQ(*host::ruleValue(*instance("role_last"), "Options"), c.written);
    EXPECT_EQ(*host::ruleValue(*instance("role_first"), "Options"), c.seeded);
    EXPECT_EQ(*host::ruleValue(*instance("other_role"), "Options"), "{False,False,False}");
  }
}

TEST_F(ChildWriterTest, ReferringWritersTakeTheFirstChildOfTheRole) {
  struct RefCase {
    const char* id;
    std::function<void()> write;
    const char* ruleClass;
    const char* options;
    const char* param;
  };
  static const ZR_vpack_vision_angle_data_s va = {true, 1.0, 2.0, 3.0, 4.0, false, false};
  const RefCase cases[] = {
      {"vision_angle", [] { ZR_VPACK_create_vision_angle(kOcc, &va, false); }, "%kz_zr_sae_vision_angle",
       "{True,False,False}", "Eye"},
      {"eec_wind", [] { ZR_VPACK_create_eec_vision_wind(kOcc, false); }, "%kz_zr_eec_vision_wind",
       "{False, False, True}", "eec_points"},
      {"eec_obstruction", [] { ZR_VPACK_create_eec_vision_obstruction(kOcc, false); },
       "%kz_zr_eec_vision_obstruction", "{False, False, True}", "eec_points"},
  };
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // Two children share the role. The referring writer's new instance must point at the first,
    // role_first.
    addChild("role_first", "%kz_zr_extract_eyellipse", kOcc, c.options);
    addChild("role_last", "%kz_zr_extract_eyellipse", kOcc, c.options);
    c.write();
    auto found = instancesOf(c.ruleClass);
    ASSERT_EQ(found.size(), 1u);
    const std::string* ref = host::ruleValue(*found[0], c.param);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(*ref, "Root:role_first:");
  }
}

TEST_F(ChildWriterTest, ReferringWritersGoldenParameters) {
  // The angle values land as follows: the second field 1.5 goes to a60_1, the third 2.5 to a60_2,
  // the fourth 3.5 to a61_1 and the fifth 4.5 to a61_2. These writers put hpd before isOccApp.
  static const ZR_vpack_vision_angle_data_s va = {true, 1.5, 2.5, 3.5, 4.5, false, false};
  addChild("eye", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
  addChild("eec", "%kz_zr_extract_eyellipse", kOcc, "{False, False, True}");
  ZR_VPACK_create_vision_angle(kOcc, &va, false);
  ZR_VPACK_create_eec_vision_wind(kOcc, false);
  ZR_VPACK_create_eec_vision_obstruction(kOcc, false);
  EXPECT_EQ(params(*instance("sae_vision_angle1")), (Params{{"hpd", kRef},
                                                            {"isOccApp", "True"},
                                                            {"Eye", "Root:eye:"},
                                                            {"a60_1", "1.500000"},
                                                            {"a61_1", "3.500000"},
                                                            {"a60_2", "2.500000"},
                                                            {"a61_2", "4.500000"}}));
  const Params eec = {{"hpd", kRef}, {"isOccApp", "True"}, {"eec_points", "Root:eec:"}};
  EXPECT_EQ(params(*instance("eec_vision_wind1")), eec);
  EXPECT_EQ(params(*instance("eec_vision_obstruction1")), eec);
  // The three status texts appear once each, in call order.
  EXPECT_EQ(statuses(), (std::vector<std::string>{"creating/updating View Angle...",
                                                  "creating/updating Windshield Datum Points(EEC)...",
                                                  "creating/updating No Obstruction Area(EEC)..."}));
}

// A writer that needs an eyellipse or EEC points the occupant lacks reports
// the failure and writes nothing, rather than a reference to no instance.
TEST_F(ChildWriterTest, MissingReferencedChildIsReportedAndNothingWritten) {
  static const ZR_vpack_vision_angle_data_s va = {true, 1.0, 2.0, 3.0, 4.0, false, false};
  // These writers run with update true. Even then, a missing referenced child stops the write.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"vision_angle", [] { ZR_VPACK_create_vision_angle(kOcc, &va, true); }},
      {"eec_wind", [] { ZR_VPACK_create_eec_vision_wind(kOcc, true); }},
      {"eec_obstruction", [] { ZR_VPACK_create_eec_vision_obstruction(kOcc, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    SetUp();
    // An eyellipse of the wrong role does not count.
    addChild("head", "%kz_zr_extract_eyellipse", kOcc, "{False,True,False}");
    const host::Model before = host::session().model;
    // The writer reports instead of throwing. It leaves the model equal to its snapshot and
    // reports once, with zr_vpack_util as the reporting file.
    EXPECT_NO_THROW(c.second());
    EXPECT_TRUE(host::session().model == before);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].second, "zr_vpack_util");
    EXPECT_TRUE(host::markNames().empty());
  }
}

// The steering-wheel references are written only for an occupant with
// exactly one steering wheel (and, for the eyellipse and head contour, the
// first standard); the hand reach is written only then.
TEST_F(ChildWriterTest, SteeringWheelReferencesNeedExactlyOneWheel) {
  struct WheelCase {
    const char* id;
    int wheels;
    int standard;
    bool referenced;
  };
  // With one wheel under standard 0, the eyellipse and head contour refer to the wheel. Any other
  // wheel count, or another standard, leaves the reference out.
  const WheelCase cases[] = {
      {"no wheel", 0, 0, false}, {"one wheel", 1, 0, true}, {"two wheels", 2, 0, false},
      {"one wheel, other standard", 1, 2, false}};
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    for (int i = 0; i < c.wheels; ++i)
      addChild("wheel" + std::to_string(i), "%kz_zr_sae_steering_wheel_position", kOcc);
    const ZR_vpack_eye_head_data_s eh = eyeHead(c.standard);
    ZR_VPACK_create_eyellipse(kOcc, &eh, false);
    ZR_VPACK_create_head_contour(kOcc, &eh, false);
    ZR_VPACK_create_dp_checker(kOcc, false);
    ZR_VPACK_create_hand_reach(kOcc, true, false, true, false);
    const std::string* eyeRef = host::ruleValue(*instance("sae_eyellipse1"), "swc_instance");
    const std::string* headRef = host::ruleValue(*instance("head_contour1"), "swc_instance");
    // The one extra parameter in the referenced case is swc_instance, so the eyellipse has 6
    // instead of 5 and the head contour 10 instead of 9.
    EXPECT_EQ(params(*instance("sae_eyellipse1")).size(), c.referenced ? 6u : 5u);
    EXPECT_EQ(params(*instance("head_contour1")).size(), c.referenced ? 10u : 9u);
    // ruleValue gives null for a parameter the instance lacks. The null is compared as the empty
    // string.
    EXPECT_EQ(eyeRef ? *eyeRef : "", c.referenced ? "Root:wheel0:" : "");
    EXPECT_EQ(headRef ? *headRef : "", c.referenced ? "Root:wheel0:" : "");
    // The checker and the hand reach depend only on the wheel count. In the "one wheel, other
    // standard" case both still refer to wheel0.
    const bool oneWheel = c.wheels == 1;
    const Params checker = oneWheel ? Params{{"steer_wheel_instance", "Root:wheel0:"}, {"isOccApp", "True"}, {"hpd", kRef}}
                                    : Params{{"isOccApp", "True"}, {"hpd", kRef}};
    EXPECT_EQ(params(*instance("dp_checker1")), checker);
    auto reach = instancesOf("%kz_zr_extract_hand_reach");
    ASSERT_EQ(reach.size(), oneWheel ? 1u : 0u);
    if (oneWheel) {
      // The four envelope flags passed above (true, false, true, false) appear in order in
      // Envelope_Type.
      const Params expected = {{"steering_wheel", "Root:wheel0:"},
                               {"isOccApp", "True"},
                               {"hpd", kRef},
                               {"Envelope_Type", "{True, False, True, FALSE}"}};
      EXPECT_EQ(params(*reach[0]), expected);
    }
    EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{}));
    EXPECT_TRUE(host::markNames().empty());
  }
}

TEST_F(ChildWriterTest, EyellipseGoldenParameters) {
  // The single wheel gives the eyellipse its swc_instance. Eye percentile 95 is written as
  // Population_Percentile.
  addChild("wheel", "%kz_zr_sae_steering_wheel_position", kOcc);
  const ZR_vpack_eye_head_data_s eh = eyeHead(0);
  ZR_VPACK_create_eyellipse(kOcc, &eh, false);
  EXPECT_EQ(params(*instance("sae_eyellipse1")), (Params{{"isOccApp", "True"},
                                                         {"hpd", kRef},
                                                         {"swc_instance", "Root:wheel:"},
                                                         {"Options", "{True,False,False}"},
                                                         {"Standard", "0"},
                                                         {"Population_Percentile", "95"}}));
  EXPECT_EQ(statuses(), std::vector<std::string>{"creating/updating Eyellipse..."});
}

}  // namespace child_writers_test

namespace child_writers_test {

// The children written from the occupant's references only are their rows:
// the instance holds exactly what the rows of its base name write for the
// references the part gives (the occupant, its one steering wheel, its EEC
// points).
TEST_F(ChildWriterTest, ReferenceChildrenAreTheirRows) {
  struct Case {
    const char* base;
    std::function<void()> write;
    // eec_vision finds the occupant's existing EEC points, so it writes into "eec" instead of a
    // new name.
    const char* written;  // the EEC points rewrite the occupant's existing ones
  };
  const Case cases[] = {
      {"dp_checker", [] { ZR_VPACK_create_dp_checker(kOcc, false); }, "dp_checker1"},
      {"hand_reach", [] { ZR_VPACK_create_hand_reach(kOcc, false, true, true, false); }, "hand_reach1"},
      {"eec_vision", [] { ZR_VPACK_create_eec_points(kOcc, false); }, "eec"},
      {"seatlines", [] { ZR_VPACK_create_seatlines(kOcc, false); }, "seatlines1"},
      {"stomach_contour", [] { ZR_VPACK_create_stomach(kOcc, false); }, "stomach_contour1"},
      {"shin_knee_contour", [] { ZR_VPACK_create_shin_knee(kOcc, false); }, "shin_knee_contour1"},
      {"eec_vision_wind", [] { ZR_VPACK_create_eec_vision_wind(kOcc, false); }, "eec_vision_wind1"},
      {"eec_vision_obstruction", [] { ZR_VPACK_create_eec_vision_obstruction(kOcc, false); },
       "eec_vision_obstruction1"},
  };
  // The references given to the rows are the same ones the part below offers. They are the
  // occupant, the one wheel, the EEC points, and the second and third envelopes, which match the
  // hand reach's flags false, true, true, false.
  ZR_vpack_child_refs refs;
  refs.occupant = kRef;
  refs.wheelGiven = true;
  refs.wheel = "Root:wheel:";
  refs.eecPoints = "Root:eec:";
  refs.envelopes[1] = refs.envelopes[2] = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    SetUp();
    // Every case adds a wheel and an EEC points child. Any writer that refers to either then finds
    // exactly one.
    addChild("wheel", "%kz_zr_sae_steering_wheel_position", kOcc);
    addChild("eec", "%kz_zr_extract_eyellipse", kOcc, "{False, False, True}");
    c.write();
    const host::RuleInstance* written = instance(c.written);
    ASSERT_NE(written, nullptr);
    tessun::ParameterList list;
    // The expected list is made by writing the base name's rows with the references. The instance
    // must hold exactly what those rows produce.
    tessun::writeRows(ZR_VPACK_child_reference_rows(c.base), refs, &list);
    Params rows;
    // The row list is copied in order, so the comparison also checks the order of the written
    // parameters.
    for (int i = 0; i < list.count(); ++i) rows.emplace_back(list.names()[i], list.values()[i]);
    EXPECT_EQ(params(*written), rows);
  }
}

}  // namespace child_writers_test
