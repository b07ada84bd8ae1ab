// The vehicle frame service: the part's vehicle coordinate system, its
// stand-in default, and mapping points through the host's calls.
#include "host/vehicle.h"

#include <gtest/gtest.h>

#include "host/host_test_util.h"
#include "host/internal/session.h"

namespace vehicle_test {

// Checks that a part has no vehicle coordinate system until ZR_create_csys_by_default makes one.
// That system comes from the session's vehicle_csys output when it is set, otherwise it is the
// absolute system, and it is made only once per part. The second test maps points and vectors
// between absolute and vehicle coordinates through a shifted frame with x and y negated. Each test
// starts from the fixture's fresh part.
class VehicleFrame : public hosttest::FreshPartTest {};

TEST_F(VehicleFrame, APartGetsItsFrameOnceFromTheDefaultOrTheSession) {
  const struct {
    const char* id;
    nlohmann::json standIn;
    double origin[3];
    double matrix[9];
  } cases[] = {
      {"the absolute system", nullptr, {0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"the session's frame",
       {{"origin", {1000, 0, -250}}, {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}},
       {1000, 0, -250},
       {-1, 0, 0, 0, -1, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // SetUp runs again for each case, so the second case also starts with a part that has no
    // frame, as the check below requires.
    SetUp();
    double origin[3], matrix[9];
    int type = 0;
    EXPECT_NE(ZR_get_csys(part, origin, matrix, &type), 0) << "no frame yet";
    if (!c.standIn.is_null()) host::session().outputs["vehicle_csys"] = c.standIn;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(origin[i], c.origin[i]);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(matrix[i], c.matrix[i]);
    // Only the absolute case keeps an identity matrix.
    EXPECT_EQ(ZR_csys_is_identity(matrix), c.standIn.is_null());
    // Made once: a later default changes nothing.
    host::session().outputs["vehicle_csys"] = {{"origin", {7, 7, 7}}};
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    ASSERT_EQ(ZR_get_csys(part, origin, matrix, &type), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(origin[i], c.origin[i]);
  }
}

TEST_F(VehicleFrame, PointsMapIntoTheFrameAndBack) {
  host::session().outputs["vehicle_csys"] = {{"origin", {1000, 0, -250}},
                                             {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}};
  double origin[3], matrix[9];
  // A null pointer for the type is accepted.
  ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, nullptr), 0);
  const double absolute[3] = {400, 30, 100};
  double vehicle[3], back[3];
  // Worked example: (400,30,100) minus the origin is (-600,30,350), and negating x and y gives
  // (600,-30,350).
  ZR_map_point_abs2csys(origin, matrix, absolute, vehicle);
  EXPECT_DOUBLE_EQ(vehicle[0], 600.0);
  EXPECT_DOUBLE_EQ(vehicle[1], -30.0);
  EXPECT_DOUBLE_EQ(vehicle[2], 350.0);
  ZR_map_point_csys2abs(origin, matrix, vehicle, back);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(back[k], absolute[k]);
  // A vector turns with the system and ignores its origin: the difference
  // of two mapped points.
  const double other[3] = {410, 25, 130};
  double otherVehicle[3], difference[3], mapped[3];
  ZR_map_point_abs2csys(origin, matrix, other, otherVehicle);
  for (int k = 0; k < 3; ++k) difference[k] = other[k] - absolute[k];
  // The difference (10,-5,30) maps to (-10,5,30) with no origin subtracted, which equals
  // (590,-25,380) minus (600,-30,350).
  ZR_map_vector_abs2csys(matrix, difference, mapped);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(mapped[k], otherVehicle[k] - vehicle[k]);
  EXPECT_DOUBLE_EQ(mapped[1], 5.0);
  // One axis of a mapped point at a time.
  EXPECT_DOUBLE_EQ(ZR_LOCAL_X(absolute, origin, matrix), vehicle[0]);
  EXPECT_DOUBLE_EQ(ZR_LOCAL_Y(absolute, origin, matrix), vehicle[1]);
  EXPECT_DOUBLE_EQ(ZR_LOCAL_Z(absolute, origin, matrix), vehicle[2]);
}

}  // namespace vehicle_test
