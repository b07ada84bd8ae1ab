// The feature dialogs' rules that need no block: the value checks of the
// vision planes and windshield datum dialogs at and just beyond their
// bounds, the eye blocks by type, the windshield toggles, the seat belt
// dialog's blocks by standard, its zone picture, back-angle clamp and SgRP
// mapping with and without a vehicle coordinate system, the eyellipse
// filter and the default readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "feature_dialogs/zr_sba_dialog_rules.h"
#include "feature_dialogs/zr_vision_plane_dialog_rules.h"
#include "feature_dialogs/zr_ws_datum_dialog_rules.h"
#include "host/builders.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_sbawiz_defaults.h"
#include "tests/transcript_util.h"

namespace dialog_rules_test {

class DialogRules : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("dialogs", PART_UNITS_MM);
  }
  void TearDown() override { host::resetSession(); }
  tag_t part = NULL_TAG;
};

TEST_F(DialogRules, ValueChecksAtAndBeyondTheirBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* block;
    double value;
    int message;  // 0: accepted
  };
  const Case vision[] = {
      {"baseDim", 1e-10, 0},           {"baseDim", 1e-10 - 1e-20, 3771801}, {"baseDim", 0.0, 3771801},
      {"baseDim", nan, 3771801},       {"baseDim", 1e9, 0},                 {"frontDim", 1e-10, 0},
      {"frontDim", 0.0, 3771802},      {"frontDim", -5.0, 3771802},         {"frontDim", nan, 3771802},
      {"frontPlane", 1e-10, 0},        {"frontPlane", 0.0, 3771803},        {"frontPlane", 89.9999999999, 0},
      {"frontPlane", 89.9999999999 + 1e-10, 3771803}, {"frontPlane", 90.0, 3771803},
      {"driverPlane", 89.9999999999, 0}, {"driverPlane", 90.0, 3771804},   {"driverPlane", 1e-10 - 1e-20, 3771804},
      {"passengerPlane", 45.0, 0},     {"passengerPlane", 90.0, 3771805},   {"passengerPlane", nan, 3771805},
      {"midPlane", 1e-10, 0},          {"midPlane", 90.0, 3771806},         {"midPlane", -1.0, 3771806},
      {"upperPlane", -1.0, 0},  // no check on that block
  };
  for (const Case& c : vision) {
    SCOPED_TRACE(std::string("vision planes ") + c.block + " " + std::to_string(c.value));
    EXPECT_EQ(tessun::dialogCheckMessage(tessun::kVisionPlaneChecks, c.block, c.value), c.message);
  }
  const Case datum[] = {
      {"rayLength", 1e-10, 0},          {"rayLength", 1e-10 - 1e-20, 3771901}, {"rayLength", 0.0, 3771901},
      {"rayLength", nan, 3771901},      {"topAngle", 89.9999999999, 0},        {"topAngle", 89.9999999999 + 1e-10, 3771902},
      {"topAngle", 90.0, 3771902},      {"topAngle", 1e-10, 0},                {"bottomAngle", 0.0, 3771903},
      {"bottomAngle", 90.0, 3771903},   {"bottomAngle", 5.0, 0},               {"horizontalAngle", 90.0, 3771904},
      {"horizontalAngle", nan, 3771904}, {"horizontalAngle", 17.0, 0},         {"showRays", 0.0, 0},
  };
  for (const Case& c : datum) {
    SCOPED_TRACE(std::string("windshield datum ") + c.block + " " + std::to_string(c.value));
    EXPECT_EQ(tessun::dialogCheckMessage(tessun::kWindshieldDatumChecks, c.block, c.value), c.message);
  }
}

TEST_F(DialogRules, EyeBlocksByTypeAndCustomAnglesByVisionType) {
  struct Case {
    int eyeType;
    bool feature, v1, v2;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eyeType);
    const tessun::EyeTypeVisibility v = tessun::eyeTypeVisibility(c.eyeType);
    EXPECT_EQ(v.eyeFeature, c.feature);
    EXPECT_EQ(v.pointV1, c.v1);
    EXPECT_EQ(v.pointV2, c.v2);
  }
  EXPECT_FALSE(tessun::customAnglesShown(0));
  EXPECT_TRUE(tessun::customAnglesShown(1));
}

TEST_F(DialogRules, RequiredInputAndWindshieldSensitivity) {
  for (int bits = 0; bits < 8; ++bits) {
    SCOPED_TRACE(bits);
    EXPECT_EQ(tessun::visionPlanesMissing(bits & 1, bits & 2, bits & 4), bits == 0);
  }
  struct Case {
    bool points, rays, face, length, missing;
  } cases[] = {{true, true, true, true, false},
               {true, false, true, false, false},
               {false, true, false, true, false},
               {false, false, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + std::to_string(c.rays));
    const tessun::WindshieldDatumSensitivity s = tessun::windshieldDatumSensitivity(c.points, c.rays);
    EXPECT_EQ(s.selectWindshield, c.face);
    EXPECT_EQ(s.rayLength, c.length);
    EXPECT_EQ(tessun::windshieldDatumOutputMissing(c.points, c.rays), c.missing);
  }
}

TEST_F(DialogRules, SeatBeltBlocksByStandard) {
  struct Case {
    int standard;
    bool j383, j1369, pelvic, position;
  } cases[] = {{0, true, false, true, false}, {1, false, true, false, true}, {2, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    const tessun::SbaStandardVisibility v = tessun::sbaStandardVisibility(c.standard);
    EXPECT_EQ(v.j383Illustration, c.j383);
    EXPECT_EQ(v.j1369Illustration, c.j1369);
    EXPECT_EQ(v.pelvicOptions, c.pelvic);
    EXPECT_EQ(v.seatPosition, c.position);
  }
}

TEST_F(DialogRules, ZonePictureFirstRuleWins) {
  struct Case {
    const char* id;
    int location, routing, seatType, picture;
  } cases[] = {
      {"seat assembly wins over routing and seat", 1, 1, 1, 4},
      {"seat assembly, outside routing, fixed", 1, 0, 2, 4},
      {"to anchorage wins over the seat type", 0, 1, 1, 3},
      {"to anchorage, fixed seat", 0, 1, 2, 3},
      {"movable rear", 0, 0, 1, 1},
      {"fixed", 0, 0, 2, 2},
      {"movable front", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ZR_SBAWIZ_zone_picture_index(c.location, c.routing, c.seatType), c.picture);
  }
}

TEST_F(DialogRules, BackAngleClampsToFiveAndForty) {
  const double cases[][2] = {{3.0, 5.0},  {5.0 - 1e-10, 5.0}, {5.0, 5.0},   {22.5, 22.5},
                             {40.0, 40.0}, {40.0 + 1e-10, 40.0}, {45.0, 40.0}, {-100.0, 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(tessun::sbaClampBackAngle(c[0]), c[1]);
  }
}

// Maps the dimensions to the point and back, through the frame the dialog
// asks for.
void expectRoundTrip(const double dims[3], const double expectedPoint[3]) {
  const tessun::SbaSgrpFrame frame = tessun::sbaSgrpFrame();
  double point[3], back[3];
  tessun::sbaSgrpToAbsolute(frame, dims, point);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(point[i], expectedPoint[i], 1e-9) << i;
  tessun::sbaSgrpToVehicle(frame, point, back);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], dims[i], 1e-9) << i;
}

TEST_F(DialogRules, SgrpRoundTripThroughTheVehicleSystem) {
  // The vehicle faces the other way, its origin moved: X and Y turned over.
  host::session().outputs["vehicle_csys"] = {{"origin", {100.0, 20.0, 50.0}},
                                             {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}};
  double origin[3], matrix[9];
  int type = 0;
  ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
  const double dims[3] = {1250.0, -370.0, 640.0};
  const double point[3] = {100.0 - 1250.0, 20.0 + 370.0, 50.0 + 640.0};
  expectRoundTrip(dims, point);
}

TEST_F(DialogRules, WithoutAVehicleSystemTheAbsoluteOneServes) {
  // Through a zeroed system every point would land on the origin and every
  // picked point would read 0, 0, 0.
  const double dims[3] = {1250.0, -370.0, 640.0};
  expectRoundTrip(dims, dims);
}

TEST_F(DialogRules, AFailedVehicleSystemQueryRaisesItsCode) {
  host::armFault({"ZR_get_csys", 4711, 1, 1, "return"});
  try {
    tessun::sbaSgrpFrame();
    FAIL() << "no exception";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 4711);
  }
}

// The eyellipse filter: instances made the way the wizards make them.
class EyellipseFilter : public DialogRules {
 protected:
  void SetUp() override {
    DialogRules::SetUp();
    KBL_init_part(part);
  }
  tag_t feature(const std::string& name, const char* ruleClass) {
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", name.c_str(), ruleClass, 0, nullptr, nullptr), 0);
    tag_t tag = NULL_TAG;
    char* featureName = nullptr;
    EXPECT_EQ(ZR_ask_feature_tag_and_name(name.c_str(), &tag, &featureName), 0);
    SM_free(featureName);
    return tag;
  }
};

TEST_F(EyellipseFilter, OnlyValidEyellipsesPassTheEyeFeatureBlock) {
  const tag_t eye = feature("driver_eyellipse", "%kz_zr_eyellipse");
  const tag_t unnamed = feature("DRIVER_EYE", "%kz_zr_eyellipse");
  const tag_t lines = feature("eyellipse_lines", "%kz_zr_seatlines");
  // Longer than 143 characters, "eyellipse" only near its end: read whole,
  // not cut to a fixed room.
  const std::string longName = std::string(150, 'x') + "_eyellipse";
  const tag_t longEye = feature(longName, "%kz_zr_eyellipse");
  host::Entity point;
  point.type = host::kTypePoint;
  const tag_t notAFeature = host::addObject(part, point);
  struct Case {
    const char* id;
    tag_t candidate;
    bool eyeFeatureBlock;
    bool accepted;
  } cases[] = {
      {"eyellipse in the eye-feature block", eye, true, true},
      {"eyellipse in a point block", eye, false, false},
      {"name without \"eyellipse\"", unnamed, true, false},
      {"another class named eyellipse", lines, true, false},
      {"name longer than 143 characters", longEye, true, true},
      {"not a feature, eye-feature block", notAFeature, true, true},
      {"not a feature, point block", notAFeature, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(tessun::eyellipseFilterAccepts(c.candidate, c.eyeFeatureBlock), c.accepted);
  }
  host::armFault({"ZR_ask_eyellipse_data", 4711, 1, 1, "return"});
  EXPECT_FALSE(tessun::eyellipseFilterAccepts(eye, true)) << "an eyellipse the host cannot read";
  const std::vector<nlohmann::ordered_json> reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u) << "the failed read is reported";
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(reported[0]["file"], "ZRUI_VisionPlane");
  host::setRuleOutput(*host::findRule(part, "driver_eyellipse"), "Eyellipse_Valid", "False");
  EXPECT_FALSE(tessun::eyellipseFilterAccepts(eye, true)) << "an eyellipse whose data is not valid";
  EXPECT_EQ(testutil::events("exception").size(), 1u) << "no other report";
}

TEST_F(DialogRules, DefaultReadersByUnitsAndOverrides) {
  static_assert(offsetof(ZR_VisionPlane_default_value_t, eye_type) == 4);
  static_assert(offsetof(ZR_VisionPlane_default_value_t, upper_plane) == 8);
  static_assert(offsetof(ZR_VisionPlane_default_value_t, lower_plane) == 10);
  static_assert(offsetof(ZR_VisionPlane_default_value_t, base_size) == 16);
  static_assert(offsetof(ZR_VisionPlane_default_value_t, vision_type) == 32);
  static_assert(offsetof(ZR_VisionPlane_default_value_t, middle_angle) == 64);
  static_assert(offsetof(ZR_WindDatum_default_value_t, show_rays) == 9);
  static_assert(offsetof(ZR_WindDatum_default_value_t, ray_length) == 16);
  static_assert(offsetof(ZR_WindDatum_default_value_t, vision_type) == 24);
  static_assert(offsetof(ZR_WindDatum_default_value_t, horizontal_angle) == 48);
  ZR_VisionPlane_default_value_t vision;
  ZR_VisionPlane_read_default_value(&vision);
  EXPECT_EQ(vision.units, 1);
  EXPECT_EQ(vision.base_size, 1000.0);
  EXPECT_EQ(vision.front_angle, 10.0);
  ZR_WindDatum_default_value_t datum;
  ZR_WindDatum_read_default_value(&datum);
  EXPECT_EQ(datum.ray_length, 2000.0);
  EXPECT_EQ(datum.top_angle, 7.0);

  host::resetSession();
  host::newPart("inch", PART_UNITS_INCH);
  host::session().outputs["ZR_VisionPlane_read_default_value"] = {{"front_size", 30.0}, {"vision_type", 1},
                                                                  {"lower_plane", false}};
  ZR_VisionPlane_read_default_value(&vision);
  EXPECT_EQ(vision.units, 2);
  EXPECT_DOUBLE_EQ(vision.base_size, 1000.0 / 25.4);
  EXPECT_EQ(vision.front_size, 30.0);
  EXPECT_EQ(vision.vision_type, 1);
  EXPECT_FALSE(vision.lower_plane);
  EXPECT_TRUE(vision.upper_plane);
  host::session().outputs["ZR_WindDatum_read_default_value"] = {{"ray_lenght", 30.0}};
  EXPECT_THROW(ZR_WindDatum_read_default_value(&datum), Corvane::Error::Exception) << "a misspelt field";
}

}  // namespace dialog_rules_test
