// Tests of the eyellipse defaults: the reader in both unit systems, with and
// without customer defaults, the type conversions, the work-layer and
// default-colour switches, the vehicle-class refresh and the one-byte
// logical keys; and the host's customer-default reader they stand on.
#include "eyellipse/zr_elwiz_defaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/defaults.h"
#include "host/internal/error.h"
#include "host/internal/session.h"

namespace elwiz_defaults_test {

// Fixture for the default-reader tests: each test starts from a reset host session and a new
// millimetre part, and reads the library defaults through read().
class ElwizDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("test", 0);
  }
  // Writes a customer-default key straight into the session map. A second call with the same name
  // overwrites the first. Keys last until the session is reset or the map is cleared.
  void key(const std::string& name, const std::string& value) { host::session().customerDefaults[name] = value; }
  // Zeroes the record, then sets travel_band to 77 and eec_travel_band to 78 before reading. The
  // tests can then see that the reader leaves these two fields alone, and that any field it skips
  // reads as 0.
  ZR_ELWIZ_param_s read() {
    ZR_ELWIZ_param_s rec;
    std::memset(&rec, 0, sizeof rec);
    rec.travel_band = 77;
    rec.eec_travel_band = 78;
    ZR_ELWIZ_read_default_parameters(&rec);
    return rec;
  }
};

// The reader in a millimetre (0) and an inch (1) part.
class ElwizDefaultsUnits : public ElwizDefaults, public ::testing::WithParamInterface<int> {
 protected:
  // Replaces the base fixture's millimetre part with one whose units come from the test parameter,
  // 0 or 1.
  void SetUp() override {
    host::resetSession();
    host::newPart("test", GetParam());
  }
};

// The head clearance criteria and the head movement distance by unit system.
struct UnitKey {
  // A pointer to member, so one table row can both name the keys to set and pick the field to
  // check.
  double ZR_ELWIZ_param_s::*field;
  const char* metricKey;
  double metricBuiltIn;
  const char* inchKey;
  double inchBuiltIn;
};
// Each unit system has its own built-in value rather than a conversion of the other. For example,
// 150 mm / 25.4 ≈ 5.906, but the inch value is 5.91. Only the key of the part's system is
// consulted.
const UnitKey kUnitKeys[] = {
    {&ZR_ELWIZ_param_s::hc_w27, "ZR_HC_W27_MU", 150.0, "ZR_HC_W27_EU", 5.91},
    {&ZR_ELWIZ_param_s::hc_w35, "ZR_HC_W35_MU", 150.0, "ZR_HC_W35_EU", 5.91},
    {&ZR_ELWIZ_param_s::hc_h35, "ZR_HC_H35_MU", 100.0, "ZR_HC_H35_EU", 3.94},
    {&ZR_ELWIZ_param_s::hc_h61, "ZR_HC_H61_MU", 800.0, "ZR_HC_H61_EU", 31.5},
    {&ZR_ELWIZ_param_s::hc_h41, "ZR_HC_H41_MU", 105.0, "ZR_HC_H41_EU", 4.13},
    {&ZR_ELWIZ_param_s::hc_l38, "ZR_HC_L38_MU", 180.0, "ZR_HC_L38_EU", 7.09},
    {&ZR_ELWIZ_param_s::hc_l39, "ZR_HC_L39_MU", 180.0, "ZR_HC_L39_EU", 7.09},
    {&ZR_ELWIZ_param_s::head_movement_distance, "ZR_EL_DISTANCE_MU", 50.0, "ZR_EL_DISTANCE_EU", 2.0},
};

// With no customer keys, every field comes from the reader's built-in values or from the host's
// vehicle defaults.
TEST_P(ElwizDefaultsUnits, NoKeysGiveBuiltInValues) {
  host::VehicleDefaults& v = host::session().vehicle;
  // The host's seatPosition of 3 is expected to read back as seat_position 2.
  v.seatPosition = 3;
  ZR_ELWIZ_param_s rec = read();
  bool inch = GetParam() == 1;
  EXPECT_EQ(rec.units, GetParam());
  EXPECT_STREQ(rec.name, "eyellipse1");
  EXPECT_EQ(rec.option_eye, 0);
  EXPECT_EQ(rec.option_head, 0);
  EXPECT_EQ(rec.option_eec, 0);
  EXPECT_EQ(rec.eyellipse_type, 4);  // host SEP2002, class A, travel 240
  // The sentinels set by read() survive, so the reader does not write either travel band.
  EXPECT_EQ(rec.travel_band, 77);
  EXPECT_EQ(rec.eec_travel_band, 78);
  for (const UnitKey& k : kUnitKeys) {
    SCOPED_TRACE(k.metricKey);
    EXPECT_DOUBLE_EQ(rec.*k.field, inch ? k.inchBuiltIn : k.metricBuiltIn);
  }
  EXPECT_DOUBLE_EQ(rec.hc_l38_angle, 135.0);
  EXPECT_DOUBLE_EQ(rec.hc_l39_angle, 45.0);
  EXPECT_EQ(rec.use_lean, 0);
  EXPECT_EQ(rec.use_head_movement, 0);
  EXPECT_EQ(rec.head_movement_dir, 0);
  EXPECT_DOUBLE_EQ(rec.head_movement_angle, 30.0);
  EXPECT_EQ(rec.use_work_layer, 0);
  EXPECT_EQ(rec.use_default_color, 0);
  // Host values are copied as the host gives them: lengths in the part's
  // units, without a conversion of the reader's own.
  const double scale = inch ? 1.0 / 25.4 : 1.0;
  EXPECT_EQ(rec.seat_position, 2);
  // In an inch part the host value is the millimetre value times 1/25.4. For example, an SgRP x of
  // 254 mm reads as 10.0.
  EXPECT_DOUBLE_EQ(rec.sgrp_x, v.sgrp[0] * scale);
  EXPECT_DOUBLE_EQ(rec.sgrp_y, v.sgrp[1] * scale);
  EXPECT_DOUBLE_EQ(rec.sgrp_z, v.sgrp[2] * scale);
  EXPECT_DOUBLE_EQ(rec.seat_track_travel, v.seatTrackTravel * scale);
  EXPECT_DOUBLE_EQ(rec.steering_center_y, v.steeringCenterY * scale);
  // Built-in layer and colour for a subset of entities, indexed as in entity_layer and
  // entity_color.
  struct {
    int entity, layer, colour;
  } builtIn[] = {{0, 1, 2},  {1, 2, 3},  {2, 3, 6},  {3, 3, 4},  {4, 1, 15}, {8, 1, 1},
                 {12, 3, 9}, {13, 3, 10}, {14, 1, 5}, {18, 1, 7}, {20, 2, 3}, {23, 3, 4}};
  // Without visibility keys, every entity is hidden.
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) EXPECT_EQ(rec.entity_visible[i], 0) << "entity " << i;
  for (const auto& b : builtIn) {
    SCOPED_TRACE(testing::Message() << "entity " << b.entity);
    EXPECT_EQ(rec.entity_layer[b.entity], b.layer);
    EXPECT_EQ(rec.entity_color[b.entity], b.colour);
  }
}

TEST_P(ElwizDefaultsUnits, ReadsOnlyTheKeysOfThePartsUnitSystem) {
  bool inch = GetParam() == 1;
  // Keys of the other unit system only: the built-in values stay.
  for (const UnitKey& k : kUnitKeys) key(inch ? k.metricKey : k.inchKey, "11.5");
  // Only the other system's keys, set to 11.5, are present at this point, so the built-in values
  // must stay.
  ZR_ELWIZ_param_s rec = read();
  for (const UnitKey& k : kUnitKeys) {
    SCOPED_TRACE(k.metricKey);
    EXPECT_DOUBLE_EQ(rec.*k.field, inch ? k.inchBuiltIn : k.metricBuiltIn);
  }
  // Keys of the part's own system are read.
  for (const UnitKey& k : kUnitKeys) key(inch ? k.inchKey : k.metricKey, "2.25");
  // Both systems' keys are now present, and only the part's own keys, set to 2.25, are taken.
  rec = read();
  for (const UnitKey& k : kUnitKeys) {
    SCOPED_TRACE(k.metricKey);
    EXPECT_DOUBLE_EQ(rec.*k.field, 2.25);
  }
}

INSTANTIATE_TEST_SUITE_P(Units, ElwizDefaultsUnits, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Names the two instances Millimetre and Inch in place of the default 0
                           // and 1.
                           return std::string(info.param == 0 ? "Millimetre" : "Inch");
                         });

// Logical keys accept "TRUE", "1" and "yes". Angle keys are read as reals, for example "60.5".
TEST_F(ElwizDefaults, KeysOverrideBuiltInValues) {
  key("ZR_EL_OPTIONS_EYE", "TRUE");
  key("ZR_EL_OPTIONS_HEAD", "1");
  key("ZR_EL_OPTIONS_EECP", "yes");
  key("ZR_HC_L38_ANG", "120");
  key("ZR_HC_L39_ANG", "60.5");
  key("ZR_EL_LEAN", "true");
  key("ZR_EL_HEAD_MOVEMENT", "1");
  key("ZR_EL_MOVE_DIR", "1");
  key("ZR_EL_ANGLE", "12.5");
  ZR_ELWIZ_param_s rec = read();
  EXPECT_EQ(rec.option_eye, 1);
  EXPECT_EQ(rec.option_head, 1);
  EXPECT_EQ(rec.option_eec, 1);
  EXPECT_DOUBLE_EQ(rec.hc_l38_angle, 120.0);
  EXPECT_DOUBLE_EQ(rec.hc_l39_angle, 60.5);
  EXPECT_EQ(rec.use_lean, 1);
  EXPECT_EQ(rec.use_head_movement, 1);
  EXPECT_EQ(rec.head_movement_dir, 1);
  EXPECT_DOUBLE_EQ(rec.head_movement_angle, 12.5);
}

// A value its field does not take reads as a key without a value: the
// built-in value stays. The limits are the steps' own: a layer of the part,
// a colour of the host's table, a head clearance greater than 0, an entry
// of the direction list, the options step's angle and distance scales.
TEST_F(ElwizDefaults, ValuesTheirFieldsRefuseKeepTheBuiltInValues) {
  using Get = double (*)(const ZR_ELWIZ_param_s&);
  // Captureless lambdas convert to plain function pointers, so each case can carry its own field
  // getter. Entities 0, 15 and 23 are the layers checked.
  const Get leftSurfaceLayer = [](const ZR_ELWIZ_param_s& r) { return double(r.entity_layer[0]); };
  const Get headContourLayer = [](const ZR_ELWIZ_param_s& r) { return double(r.entity_layer[15]); };
  const Get eecEPointsLayer = [](const ZR_ELWIZ_param_s& r) { return double(r.entity_layer[23]); };
  const Get leftSurfaceColour = [](const ZR_ELWIZ_param_s& r) { return double(r.entity_color[0]); };
  const Get direction = [](const ZR_ELWIZ_param_s& r) { return double(r.head_movement_dir); };
  const Get angle = [](const ZR_ELWIZ_param_s& r) { return r.head_movement_angle; };
  const Get distance = [](const ZR_ELWIZ_param_s& r) { return r.head_movement_distance; };
  const Get w27 = [](const ZR_ELWIZ_param_s& r) { return r.hc_w27; };
  const Get l39 = [](const ZR_ELWIZ_param_s& r) { return r.hc_l39; };
  const Get l38Direction = [](const ZR_ELWIZ_param_s& r) { return r.hc_l38_angle; };
  // Worked limits: layers 1 to 256 are taken, so 257, -5 and 0 keep the built-in value. Colours 0
  // to 255 are taken. Direction takes 0 or 1. The angle takes -90 to 90. The distance takes 0 to
  // 76.2 mm, or 3 inches (3 × 25.4 = 76.2). Head clearances must exceed 0. The L38 direction angle
  // is taken even at -400.
  struct {
    const char* key;
    const char* text;
    int units;
    Get get;
    double value;
  } cases[] = {
      {"ZR_EL_ENTITY_LAYER_EYE_LEFT_3D", "1", 0, leftSurfaceLayer, 1},
      {"ZR_EL_ENTITY_LAYER_EYE_LEFT_3D", "256", 0, leftSurfaceLayer, 256},
      {"ZR_EL_ENTITY_LAYER_EYE_LEFT_3D", "257", 0, leftSurfaceLayer, 1},
      {"ZR_EL_ENTITY_LAYER_EYE_LEFT_3D", "-5", 0, leftSurfaceLayer, 1},
      {"ZR_EL_ENTITY_LAYER_HEAD_ORG_2D", "0", 0, headContourLayer, 2},
      {"ZR_EL_ENTITY_LAYER_EECP_E_POINTS", "99999999", 1, eecEPointsLayer, 3},
      {"ZR_EL_ENTITY_COLOR_EYE_LEFT_3D", "0", 0, leftSurfaceColour, 0},
      {"ZR_EL_ENTITY_COLOR_EYE_LEFT_3D", "255", 0, leftSurfaceColour, 255},
      {"ZR_EL_ENTITY_COLOR_EYE_LEFT_3D", "256", 0, leftSurfaceColour, 2},
      {"ZR_EL_ENTITY_COLOR_EYE_LEFT_3D", "99999999", 0, leftSurfaceColour, 2},
      {"ZR_EL_MOVE_DIR", "1", 0, direction, 1},
      {"ZR_EL_MOVE_DIR", "2", 0, direction, 0},
      {"ZR_EL_MOVE_DIR", "-1", 0, direction, 0},
      {"ZR_EL_ANGLE", "-90", 0, angle, -90},
      {"ZR_EL_ANGLE", "90", 1, angle, 90},
      {"ZR_EL_ANGLE", "90.5", 0, angle, 30},
      {"ZR_EL_ANGLE", "-91", 1, angle, 30},
      {"ZR_EL_DISTANCE_MU", "0", 0, distance, 0},
      {"ZR_EL_DISTANCE_MU", "76.2", 0, distance, 76.2},
      {"ZR_EL_DISTANCE_MU", "76.3", 0, distance, 50},
      {"ZR_EL_DISTANCE_MU", "-1", 0, distance, 50},
      {"ZR_EL_DISTANCE_EU", "3", 1, distance, 3},
      {"ZR_EL_DISTANCE_EU", "3.01", 1, distance, 2},
      {"ZR_HC_W27_MU", "0.001", 0, w27, 0.001},
      {"ZR_HC_W27_MU", "0", 0, w27, 150},
      {"ZR_HC_W27_MU", "-5", 0, w27, 150},
      {"ZR_HC_L39_EU", "0", 1, l39, 7.09},
      {"ZR_HC_L39_EU", "0.5", 1, l39, 0.5},
      {"ZR_HC_L38_ANG", "-400", 0, l38Direction, -400},
  };
  // Each case gets a fresh session and a part of its own units, so no key from an earlier case is
  // still set.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.text << (c.units ? " (inch)" : " (mm)"));
    host::resetSession();
    host::newPart("test", c.units);
    key(c.key, c.text);
    EXPECT_DOUBLE_EQ(c.get(read()), c.value);
  }
}

// With the host on the 1985 standard (2), the head or EEC option switches the type to the 2002
// type for the same class and travel. An eyellipse-only option does not switch it, and the 1997
// standard (1) keeps type 2.
TEST_F(ElwizDefaults, HostOct1985GivesWayToSep2002WithHeadOrEec) {
  struct {
    const char* id;
    int standard, vehicleClass;
    double travel;
    const char* eye;
    const char* head;
    const char* eec;
    int type;
  } cases[] = {
      {"1985 A, no options", 2, 0, 240, nullptr, nullptr, nullptr, 1},
      {"1985 A, eyellipse only", 2, 0, 240, "1", "0", "0", 1},
      {"1985 B, eyellipse only", 2, 1, 240, "1", nullptr, nullptr, 5},
      {"1985 A, head, adjustable", 2, 0, 240, nullptr, "1", nullptr, 4},
      {"1985 A, eec, fixed", 2, 0, 0, nullptr, nullptr, "TRUE", 3},
      {"1985 B, head and eec", 2, 1, 240, "1", "1", "1", 7},
      {"1997 A, head stays 1997", 1, 0, 240, nullptr, "1", nullptr, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Customer keys are cleared per case; the vehicle record is reused, but every field the case
    // depends on is overwritten.
    host::session().customerDefaults.clear();
    host::VehicleDefaults& v = host::session().vehicle;
    v.standard = c.standard;
    v.vehicleClass = c.vehicleClass;
    v.seatTrackTravel = c.travel;
    if (c.eye) key("ZR_EL_OPTIONS_EYE", c.eye);
    if (c.head) key("ZR_EL_OPTIONS_HEAD", c.head);
    if (c.eec) key("ZR_EL_OPTIONS_EECP", c.eec);
    EXPECT_EQ(read().eyellipse_type, c.type);
  }
}

// Worked mapping for class A: standard 0 gives 4 when the travel is above 0 (even 1e-9) and 3 when
// it is 0 or negative (-1e-11). Standard 1 gives 2, and 2 or an unknown 9 gives 1 whatever the
// travel. For class B (or class 3), types are 7, 6 and 5, with -1 giving 5.
TEST_F(ElwizDefaults, EyellipseTypeOfStandardClassAndTravel) {
  struct {
    int standard, vehicleClass;
    double travel;
    int type;
  } cases[] = {
      {0, 0, 0.0, 3},  {0, 0, 1e-9, 4},  {0, 0, -1e-11, 3}, {0, 0, 240, 4}, {1, 0, 0.0, 2},
      {2, 0, 0.0, 1},  {9, 0, 100, 1},   {0, 1, 0.0, 7},    {1, 1, 0.0, 6}, {2, 1, 0.0, 5},
      {-1, 3, 0.0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.standard << "/" << c.vehicleClass << "/" << c.travel);
    EXPECT_EQ(ZR_ELWIZ_ask_eyellipse_type(c.standard, c.vehicleClass, c.travel), c.type);
  }
  // Through the reader, from the host's seat track travel.
  host::session().vehicle.seatTrackTravel = 0.0;
  // Through the reader, the host's seat track travel decides between the fixed type (3) and the
  // adjustable type (4).
  EXPECT_EQ(read().eyellipse_type, 3);
  host::session().vehicle.seatTrackTravel = 1e-9;
  EXPECT_EQ(read().eyellipse_type, 4);
}

// Inverse of the type mapping: types below 1 answer as type 1, and types above 7 answer as type 7.
TEST_F(ElwizDefaults, StandardAndClassOfTypeClampsToOneToSeven) {
  struct {
    int type, standard, vehicleClass;
  } cases[] = {{-5, 2, 0}, {0, 2, 0}, {1, 2, 0}, {2, 1, 0}, {3, 0, 0}, {4, 0, 0},
               {5, 2, 1},  {6, 1, 1}, {7, 0, 1}, {8, 0, 1}, {99, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    // The -1 starting values show that both outputs are written for every type.
    int standard = -1, vehicleClass = -1;
    ZR_ELWIZ_ask_standard_and_class(c.type, &standard, &vehicleClass);
    EXPECT_EQ(standard, c.standard);
    EXPECT_EQ(vehicleClass, c.vehicleClass);
  }
}

// The first read takes the entity-0 layer key (77) and the built-in layer for entity 1 (2), and
// records how many value reads it made. With the switch on, every layer becomes the work layer.
// The reader also makes exactly ZR_ELWIZ_ENTITY_COUNT fewer reads, one layer key per entity
// skipped.
TEST_F(ElwizDefaults, WorkLayerReplacesEveryLayerWithoutReadingLayerKeys) {
  host::workPart().workLayer = 42;
  key("ZR_EL_ENTITY_LAYER_EYE_LEFT_3D", "77");
  ZR_ELWIZ_param_s rec = read();
  EXPECT_EQ(rec.entity_layer[0], 77);
  EXPECT_EQ(rec.entity_layer[1], 2);
  int readsWithLayerKeys = host::callCount("ZR_DEFFILE_read_value");

  key("ZR_EL_ENTITY_USE_WORK_LAYER", "TRUE");
  rec = read();
  EXPECT_EQ(rec.use_work_layer, 1);
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) EXPECT_EQ(rec.entity_layer[i], 42) << "entity " << i;
  EXPECT_EQ(host::callCount("ZR_DEFFILE_read_value") - readsWithLayerKeys,
            readsWithLayerKeys - ZR_ELWIZ_ENTITY_COUNT);
}

// Colour keys take a number or a name from the host's colour table. "Magenta" is expected to give
// 7. Unreadable text keeps the built-in value, and without the switch the host's creation colours
// are never asked for.
TEST_F(ElwizDefaults, ColourKeysOrHostCreationColours) {
  key("ZR_EL_ENTITY_COLOR_EYE_LEFT_3D", "40");
  key("ZR_EL_ENTITY_COLOR_HEAD_ORG_AXIS", "Magenta");
  key("ZR_EL_ENTITY_COLOR_EECP_V_POINTS", "no colour");
  ZR_ELWIZ_param_s rec = read();
  EXPECT_EQ(rec.entity_color[0], 40);
  EXPECT_EQ(rec.entity_color[16], 7);
  EXPECT_EQ(rec.entity_color[21], 4);  // unreadable: built-in
  EXPECT_EQ(rec.entity_color[4], 15);
  EXPECT_EQ(host::callCount("ES_ask_creation_display_data"), 0);

  key("ZR_EL_ENTITY_USE_DEFAULT_COLOR", "1");
  // Scripts the host's answer for object kind 5 only. The other kinds are expected to give 87, 108
  // and 181, the values of the unscripted host.
  host::session().outputs["ES_ask_creation_display_data"] = {{"5:0", 55}};
  rec = read();
  EXPECT_EQ(rec.use_default_color, 1);
  // Creation colours are asked once per object kind (four kinds), not once per entity.
  EXPECT_EQ(host::callCount("ES_ask_creation_display_data"), 4);  // once per object kind
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) {
    SCOPED_TRACE(testing::Message() << "entity " << i);
    const ZR_ELWIZ_entity_s& e = ZR_ELWIZ_entities[i];
    int expected = e.object_type == 70 ? 87 : e.object_type == 5 ? 55 : e.object_type == 196 ? 108 : 181;
    EXPECT_EQ(rec.entity_color[i], expected);
  }
}

// A fault on the first creation-colour call keeps the built-in colours of entities 0 and 4. Entity
// 1 is still expected to take a colour other than its built-in 3.
TEST_F(ElwizDefaults, CreationColourFailureKeepsBuiltInColours) {
  key("ZR_EL_ENTITY_USE_DEFAULT_COLOR", "1");
  host::armFault({"ES_ask_creation_display_data", 5555, 1, 1, "auto"});  // the first kind: faces
  ZR_ELWIZ_param_s rec = read();
  EXPECT_EQ(rec.entity_color[0], 2);
  EXPECT_EQ(rec.entity_color[4], 15);
  EXPECT_EQ(rec.entity_color[1], 36);
}

// Visibility keys map to indices 0 to 23. "false" and a missing key both hide the entity, while
// "1", "TRUE" and "yes" show it.
TEST_F(ElwizDefaults, MissingVisibilityKeyHidesThatEntity) {
  key("ZR_EL_ENTITY_VIS_EYE_LEFT_3D", "1");
  key("ZR_EL_ENTITY_VIS_EYE_LEFT_2D", "TRUE");
  key("ZR_EL_ENTITY_VIS_EYE_LEFT_AXIS", "yes");
  key("ZR_EL_ENTITY_VIS_EYE_CENTER_3D", "false");
  key("ZR_EL_ENTITY_VIS_EECP_E_POINTS", "1");
  ZR_ELWIZ_param_s rec = read();
  int expected[ZR_ELWIZ_ENTITY_COUNT] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < ZR_ELWIZ_ENTITY_COUNT; ++i) EXPECT_EQ(rec.entity_visible[i], expected[i]) << "entity " << i;
}

// The refresh takes back angle and seat height from the host's class table and derives the heel
// point. For class 1, heel z is 1020 − 410 = 610 and heel x is 2710 − 640 = 2070. Class 5 is
// expected to give the same values as class 1.
TEST_F(ElwizDefaults, VehicleClassRefreshReloadsClassBodyValues) {
  host::VehicleDefaults& v = host::session().vehicle;
  v.classBackAngle[1] = 19.0;
  v.classSeatHeight[1] = 410.0;
  v.classSgrpZ[1] = 1020.0;
  v.classSgrpX[1] = 2710.0;
  v.classHeelToSgrpX[1] = 640.0;
  struct {
    int vehicleClass;
    double backAngle, seatHeight, heelZ, heelX;
  } cases[] = {{1, 19.0, 410.0, 610.0, 2070.0}, {0, 25.0, 270.0, 330.0, 2150.0}, {5, 19.0, 410.0, 610.0, 2070.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.vehicleClass);
    ZR_ELWIZ_param_s rec = read();
    // A copy taken before the refresh, so the fields it must not touch can be compared.
    ZR_ELWIZ_param_s before = rec;
    ZR_ELWIZ_reset_defaults_by_vehicle_class(c.vehicleClass, &rec);
    EXPECT_DOUBLE_EQ(rec.back_angle, c.backAngle);
    EXPECT_DOUBLE_EQ(rec.seat_height, c.seatHeight);
    EXPECT_DOUBLE_EQ(rec.heel_z, c.heelZ);
    EXPECT_DOUBLE_EQ(rec.heel_x, c.heelX);
    // Everything else stays, SgRP included.
    EXPECT_DOUBLE_EQ(rec.sgrp_x, before.sgrp_x);
    EXPECT_DOUBLE_EQ(rec.sgrp_z, before.sgrp_z);
    EXPECT_DOUBLE_EQ(rec.prp_x, before.prp_x);
    EXPECT_DOUBLE_EQ(rec.seat_track_travel, before.seat_track_travel);
    EXPECT_EQ(rec.eyellipse_type, before.eyellipse_type);
    EXPECT_EQ(rec.travel_band, before.travel_band);
  }
}

// The record starts as all 0xFF bytes. The host writes one byte for a logical, so the reader must
// still leave each logical field exactly 1 or 0, missing keys included.
TEST_F(ElwizDefaults, LogicalKeysFillWholeIntegers) {
  key("ZR_EL_OPTIONS_EYE", "TRUE");
  key("ZR_EL_OPTIONS_HEAD", "0");
  key("ZR_EL_LEAN", "yes");
  key("ZR_EL_HEAD_MOVEMENT", "false");
  key("ZR_EL_ENTITY_USE_WORK_LAYER", "1");
  key("ZR_EL_ENTITY_USE_DEFAULT_COLOR", "no");
  key("ZR_EL_ENTITY_VIS_EYE_LEFT_3D", "1");
  key("ZR_EL_ENTITY_VIS_EYE_LEFT_2D", "0");
  ZR_ELWIZ_param_s rec;
  std::memset(&rec, 0xFF, sizeof rec);
  ZR_ELWIZ_read_default_parameters(&rec);
  EXPECT_EQ(rec.option_eye, 1);
  EXPECT_EQ(rec.option_head, 0);
  EXPECT_EQ(rec.option_eec, 0);  // missing
  EXPECT_EQ(rec.use_lean, 1);
  EXPECT_EQ(rec.use_head_movement, 0);
  EXPECT_EQ(rec.use_work_layer, 1);
  EXPECT_EQ(rec.use_default_color, 0);
  EXPECT_EQ(rec.entity_visible[0], 1);
  EXPECT_EQ(rec.entity_visible[1], 0);
  EXPECT_EQ(rec.entity_visible[2], 0);  // missing
  // All 0xFF bytes read as -1, so travel_band was not written.
  EXPECT_EQ(rec.travel_band, -1);       // not the reader's
}

// The library record lives at a single address: reading into it and asking again give the same
// pointer, and the new name is seen through it.
TEST_F(ElwizDefaults, LibraryRecordIsOneInstance) {
  ZR_ELWIZ_param_s& a = *ZR_ELWIZ_ask_default_parameters();
  ZR_ELWIZ_read_default_parameters(&a);
  EXPECT_EQ(&a, ZR_ELWIZ_ask_default_parameters());
  EXPECT_STREQ(ZR_ELWIZ_ask_default_parameters()->name, "eyellipse1");
}

// The host's customer-default reader the eyellipse reader stands on.
TEST_F(ElwizDefaults, HostReaderConvertsKeyTexts) {
  // On failure the output stays at its starting 99. Integers allow surrounding spaces but not
  // trailing text. Reals refuse empty text, overflow ("1e999") and "nan". Colours take a number,
  // or a name from the host's table ("RED" gives 2).
  struct {
    const char* id;
    const char* text;  // null: key missing
    ZR_DEFFILE_value_type_t type;
    int rc;            // 0 found, non-zero otherwise
    double value;      // value written (or the untouched 99)
  } cases[] = {
      {"integer", " 12 ", ZR_DEFFILE_INTEGER, 0, 12},   {"integer text", "12a", ZR_DEFFILE_INTEGER, 1, 99},
      {"real", "-2.5", ZR_DEFFILE_REAL, 0, -2.5},       {"real empty", "", ZR_DEFFILE_REAL, 1, 99},
      {"real beyond a double", "1e999", ZR_DEFFILE_REAL, 1, 99}, {"real not a number", "nan", ZR_DEFFILE_REAL, 1, 99},
      {"colour number", "186", ZR_DEFFILE_COLOR, 0, 186}, {"colour name", "RED", ZR_DEFFILE_COLOR, 0, 2},
      {"colour unknown", "mauve", ZR_DEFFILE_COLOR, 1, 99}, {"missing", nullptr, ZR_DEFFILE_INTEGER, 1, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().customerDefaults.clear();
    if (c.text) key("K", c.text);
    int rc = 0;
    double value = 99;
    // A real is written as a double, while integer and colour values are written as an int, so
    // those use an int buffer.
    if (c.type == ZR_DEFFILE_REAL) {
      rc = ZR_DEFFILE_read_value(nullptr, "K", c.type, &value);
    } else {
      int i = 99;
      rc = ZR_DEFFILE_read_value(nullptr, "K", c.type, &i);
      value = i;
    }
    // Only whether the return code is zero is compared, not its exact value.
    EXPECT_EQ(rc != 0, c.rc != 0);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

// A logical writes only the first byte of the output: 1 or 0 on success. A refused text such as
// "maybe" or "2" leaves the byte as it was, and bytes 1 and 3 are never touched.
TEST_F(ElwizDefaults, HostReaderWritesOneByteForLogicals) {
  struct {
    const char* text;
    int rc;
    unsigned char byte;
  } cases[] = {{"1", 0, 1},    {"TRUE", 0, 1}, {"yes", 0, 1},  {"On", 0, 1},   {"0", 0, 0},
               {"false", 0, 0}, {"NO", 0, 0},  {"maybe", 1, 0xFF}, {"2", 1, 0xFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The same key is overwritten in each case, so no clear is needed.
    key("L", c.text);
    unsigned char out[4];
    std::memset(out, 0xFF, sizeof out);
    EXPECT_EQ(ZR_DEFFILE_read_value(nullptr, "L", ZR_DEFFILE_LOGICAL, out) != 0, c.rc != 0);
    EXPECT_EQ(out[0], c.byte);
    EXPECT_EQ(out[1], 0xFF);
    EXPECT_EQ(out[3], 0xFF);
  }
  // Given a file name instead of nullptr, the call is expected to return non-zero.
  EXPECT_NE(ZR_DEFFILE_read_value("other.def", "L", ZR_DEFFILE_LOGICAL, nullptr), 0);
}

}  // namespace elwiz_defaults_test
