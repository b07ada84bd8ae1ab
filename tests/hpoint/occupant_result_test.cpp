// The host's H-point result of an occupant packaging instance: the seat
// role it stands for, the PRP of the accelerator shoe and the right leg's
// angles and leg room as the instance's class solved them.
#include <gtest/gtest.h>

#include <string>

#include "host/hpd.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_record.h"

namespace occupant_result_test {

class OccupantResult : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("vehicle", PART_UNITS_MM);
    KBL_init_part(part_);
    const char* names[] = {"vehicle_class", "driver_side", "pos_acount"};
    const char* values[] = {"0", "0", "3"};
    ASSERT_EQ(ZR_RL_create_child_rule(part_, "Root:", "vehicle", "%kz_zr_sae_packaging_guideline", 3, names, values),
              0);
  }
  void TearDown() override { host::resetSession(); }

  static void addOccupant(const char* name, int row, int pos) {
    ZR_HPD_values_ptr r = ZR_HPD_new_values();
    r->layout_row = row;
    r->layout_pos = pos;
    r->back_angle = 24.0;
    r->sgrp[0] = 3000.0;
    r->sgrp[2] = 600.0;
    r->right_shoe.heel_point[0] = 2150.0;
    r->right_shoe.heel_point[2] = 330.0;
    r->right_shoe.shoe_angle = 55.0;
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, r.get(), name), 0);
  }

  tag_t part_ = NULL_TAG;
};

TEST_F(OccupantResult, SeatRoleGivesTheSeatingPosition) {
  const struct {
    const char* name;
    int row, pos, seatingPosition;
  } cases[] = {{"front_left", 0, 0, 0}, {"front_middle", 0, 1, 1}, {"front_right", 0, 2, 1}, {"rear_left", 1, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    addOccupant(c.name, c.row, c.pos);
    ZR_HPD_values_ptr r = ZR_HPD_new_values();
    r->seating_position = 7;
    ASSERT_EQ(HK_ZR_HPD_ask_result(c.name, r.get()), 0);
    EXPECT_EQ(r->seating_position, c.seatingPosition);
  }
}

TEST_F(OccupantResult, PrpAndRightLegPostureFillTheResultMembers) {
  addOccupant("driver", 0, 0);
  ZR_HPD_values_ptr r = ZR_HPD_new_values();
  ASSERT_EQ(HK_ZR_HPD_ask_result("driver", r.get()), 0);
  double prp[3];
  ASSERT_EQ(HK_ZR_HPD_ask_prp_by_ahp_no_offset(r->right_shoe.heel_point, 55.0, 0.0, prp), 0);
  EXPECT_DOUBLE_EQ(r->prp_values[0], prp[0]);  // L1
  EXPECT_DOUBLE_EQ(r->prp_values[1], prp[1]);  // W1
  EXPECT_DOUBLE_EQ(r->prp_values[2], prp[2]);  // H1
  // The class's stand-in posture: hip 95, knee 120, thigh at the back
  // angle plus 70, leg room 1000 mm.
  EXPECT_EQ(r->right_shoe.host_values_1[0], 95.0);
  EXPECT_EQ(r->right_shoe.host_values_1[1], 120.0);
  EXPECT_EQ(r->right_shoe.host_values_2[0], 94.0);
  EXPECT_EQ(r->right_shoe.host_values_2[1], 1000.0);

  // What a session says the class solved reaches the record.
  host::session().outputs["%kz_zr_occupant_packaging"]["HPD_geometry:Right_Leg:angles_and_legroom"] =
      "{98.5, 112.0, 90.0, 55.0, 980.0}";
  addOccupant("second_driver", 0, 0);
  ASSERT_EQ(HK_ZR_HPD_ask_result("second_driver", r.get()), 0);
  EXPECT_EQ(r->right_shoe.host_values_1[0], 98.5);
  EXPECT_EQ(r->right_shoe.host_values_1[1], 112.0);
  EXPECT_EQ(r->right_shoe.host_values_2[1], 980.0);
}

}  // namespace occupant_result_test
