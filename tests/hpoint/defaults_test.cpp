// Tests of the H-point design defaults: what comes from the host's general
// vehicle defaults by class and units, the four ZR_HPD_* customer defaults
// and their passenger overrides, and the zeroed navigator action record.
#include "hpoint/zr_hpd_defaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/select.h"
#include "hpoint/zr_hpdwiz_navigator.h"

namespace defaults_test {

// Every test starts from a reset session holding one new part in units 0, the millimetre case in
// the table below, so customer keys and vehicle settings from earlier tests cannot leak in.
class HpdDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("defaults", 0);
  }
  // Writes straight into the session's customer-default map, so the next read sees the text
  // exactly as given, unconverted.
  void key(const char* name, const char* value) { host::session().customerDefaults[name] = value; }
  // Returns a fresh record by value. The 0xff fill differs from every expected value here, which
  // are zeros and small numbers.
  static ZR_HPD_default_values_s read(int vehicleClass) {
    ZR_HPD_default_values_s d;
    std::memset(&d, 0xff, sizeof d);  // every field must be written
    ZR_HPD_read_default_values(&d, vehicleClass);
    return d;
  }
};

TEST_F(HpdDefaults, VehicleValuesByClassInBothUnits) {
  struct Case {
    const char* id;
    int units;
    int vehicleClass;
    double a40, h30;
  };
  // Only the seat height and the positions depend on the part's units. Both angles keep their
  // values in an inch part.
  const Case cases[] = {
      {"class A mm", 0, 0, 25.0, 270.0},
      {"class B mm", 0, 1, 18.0, 450.0},
      {"class A inch", 1, 0, 25.0, 270.0 / 25.4},
      {"class B inch", 1, 1, 18.0, 450.0 / 25.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Part units are fixed when the part is made, so each case needs its own session and part.
    host::resetSession();
    host::newPart("p", c.units);
    // Positions are given in millimetres and divided by 25.4 for an inch part. For example, sgrp_x
    // 3000 mm is expected as about 118.11.
    const double unit = c.units == 1 ? 1.0 / 25.4 : 1.0;
    ZR_HPD_default_values_s d = read(c.vehicleClass);
    EXPECT_DOUBLE_EQ(d.back_angle, c.a40);
    EXPECT_NEAR(d.seat_height, c.h30, 1e-9);
    EXPECT_NEAR(d.sgrp_x, 3000.0 * unit, 1e-9);
    EXPECT_NEAR(d.sgrp_y, -370.0 * unit, 1e-9);
    EXPECT_NEAR(d.sgrp_z, 600.0 * unit, 1e-9);
    EXPECT_NEAR(d.heel_x, 2150.0 * unit, 1e-9);
    EXPECT_NEAR(d.heel_y, -370.0 * unit, 1e-9);
    EXPECT_NEAR(d.heel_z, 330.0 * unit, 1e-9);
    EXPECT_DOUBLE_EQ(d.lumbar_support, 0.0);
    EXPECT_DOUBLE_EQ(d.cushion_angle, 14.0);
    EXPECT_EQ(d.vehicle_class, c.vehicleClass);
    EXPECT_EQ(d.male_female_ratio, 0);
    EXPECT_EQ(d.seating_position, 0);
  }
}

// With no ZR_HPD_* keys set, all four key-driven fields come out as zero.
TEST_F(HpdDefaults, WithoutKeysTheBuiltInValues) {
  ZR_HPD_default_values_s d = read(0);
  EXPECT_EQ(d.leg_length_type, 0);
  EXPECT_EQ(d.occ_position_method, 0);
  EXPECT_DOUBLE_EQ(d.pv_angle, 0.0);
  EXPECT_EQ(d.move_along, 0);
}

TEST_F(HpdDefaults, CustomerKeysForDriverAndPassenger) {
  key("ZR_HPD_LEG_LENGTH_TYPE", "2");
  key("ZR_HPD_OCC_POSITION_METHOD", "1");
  key("ZR_HPD_PV_ANGLE", "5");
  // The text "true" converts to 1.
  key("ZR_HPD_MOVE_ALONG_SGRP_CURVE", "true");
  // The male/female ratio is copied from the session's vehicle settings, not from a customer key.
  host::session().vehicle.maleFemaleRatio = 2;
  ZR_HPD_default_values_s driver = read(0);
  EXPECT_EQ(driver.seating_position, 0);
  EXPECT_EQ(driver.leg_length_type, 2);
  EXPECT_EQ(driver.occ_position_method, 1);
  EXPECT_DOUBLE_EQ(driver.pv_angle, 5.0);
  EXPECT_EQ(driver.move_along, 1);
  EXPECT_EQ(driver.male_female_ratio, 2);

  host::session().vehicle.seatPosition = 2;  // a seat other than the driver's
  // The same keys are still set. Only the seat position changes, yet the plan-view angle and
  // move-along come back as 0.
  ZR_HPD_default_values_s passenger = read(0);
  EXPECT_EQ(passenger.seating_position, 1);
  EXPECT_DOUBLE_EQ(passenger.pv_angle, 0.0);
  EXPECT_EQ(passenger.move_along, 0);
  EXPECT_EQ(passenger.leg_length_type, 2);  // only the angle and move-along are forced
  EXPECT_EQ(passenger.occ_position_method, 1);
}

// Text that does not parse as a number, an empty value and an unknown word all fall back to the
// built-in value.
TEST_F(HpdDefaults, KeysThatDoNotConvertGiveTheBuiltInValues) {
  key("ZR_HPD_LEG_LENGTH_TYPE", "two");
  key("ZR_HPD_PV_ANGLE", "");
  key("ZR_HPD_MOVE_ALONG_SGRP_CURVE", "maybe");
  ZR_HPD_default_values_s d = read(0);
  EXPECT_EQ(d.leg_length_type, 0);
  EXPECT_DOUBLE_EQ(d.pv_angle, 0.0);
  EXPECT_EQ(d.move_along, 0);
}

// A value its field does not take reads as a key without a value: an entry
// of the type step's three leg length types, of the targets step's two
// position methods, a plan-view angle the target check accepts (-90 to 90).
TEST_F(HpdDefaults, ValuesTheirFieldsRefuseGiveTheBuiltInValues) {
  // Exactly one of the two member pointers is set in each case, so one table can cover both real
  // and integer fields.
  struct {
    const char* key;
    const char* text;
    double ZR_HPD_default_values_s::*real;
    int ZR_HPD_default_values_s::*integer;
    double value;
  } cases[] = {
      {"ZR_HPD_LEG_LENGTH_TYPE", "2", nullptr, &ZR_HPD_default_values_s::leg_length_type, 2},
      {"ZR_HPD_LEG_LENGTH_TYPE", "3", nullptr, &ZR_HPD_default_values_s::leg_length_type, 0},
      {"ZR_HPD_LEG_LENGTH_TYPE", "-1", nullptr, &ZR_HPD_default_values_s::leg_length_type, 0},
      {"ZR_HPD_OCC_POSITION_METHOD", "1", nullptr, &ZR_HPD_default_values_s::occ_position_method, 1},
      {"ZR_HPD_OCC_POSITION_METHOD", "2", nullptr, &ZR_HPD_default_values_s::occ_position_method, 0},
      {"ZR_HPD_OCC_POSITION_METHOD", "-5", nullptr, &ZR_HPD_default_values_s::occ_position_method, 0},
      {"ZR_HPD_PV_ANGLE", "-90", &ZR_HPD_default_values_s::pv_angle, nullptr, -90},
      {"ZR_HPD_PV_ANGLE", "90", &ZR_HPD_default_values_s::pv_angle, nullptr, 90},
      {"ZR_HPD_PV_ANGLE", "90.01", &ZR_HPD_default_values_s::pv_angle, nullptr, 0},
      {"ZR_HPD_PV_ANGLE", "-99999999", &ZR_HPD_default_values_s::pv_angle, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    // The map is cleared so that only the key under test is set in each case.
    host::session().customerDefaults.clear();
    key(c.key, c.text);
    const ZR_HPD_default_values_s d = read(0);
    // The integer field is widened to double so that both kinds go through one comparison.
    EXPECT_DOUBLE_EQ(c.real ? d.*c.real : d.*c.integer, c.value);
  }
}

TEST_F(HpdDefaults, MoveAlongFalseKey) {
  // "0" reads as false. Because false is also the built-in value, this shows only that "0" is not
  // taken as true.
  key("ZR_HPD_MOVE_ALONG_SGRP_CURVE", "0");
  EXPECT_EQ(read(0).move_along, 0);
}

TEST_F(HpdDefaults, InitMb3ActionZeroesEveryField) {
  ZR_HPDWIZ_nav_action_data data;
  // The 0x5a fill makes every byte, padding included, start non-zero. Each byte is then checked on
  // its own.
  std::memset(&data, 0x5a, sizeof data);
  ZR_HPD_init_mb3_action(&data);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&data);
  for (std::size_t i = 0; i < sizeof data; ++i) EXPECT_EQ(bytes[i], 0u) << "byte " << i;
}

}  // namespace defaults_test
