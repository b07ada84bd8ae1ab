// The occupant packaging wizard's application: its classes, its tree of
// fourteen groups, the defaults record and the seat a create or edit run
// starts from, the moves of Next and Back by seat role, the step-status
// list and quit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/stepexp.h"
#include "host/wizard.h"
#include "packaging/zr_saepgwiz_seat.h"
#include "packaging/zr_saewiz_app.h"
#include "tests/registration_table.h"

namespace saewiz_app_test {

using Corvane::ZR_SAEWIZ_app;

// Rule name of the occupant instance: a create run names its rule this, the edit-run occupant is
// created under it, and the steering wheel's hpd points at "Root:" plus this plus ":".
constexpr const char* kOccupant = "occupant_packaging1";

// Each test starts from a reset session, a seat selection of row 0, position 0, and a new
// millimetre part set up by KBL_init_part; app is deleted in TearDown only while it is non-null.
class SaewizApp : public ::testing::Test {
 protected:
  // Looped tests also call SetUp by hand at the top of each case; those loops delete app and set
  // it to nullptr first, so TearDown never deletes the same object twice.
  void SetUp() override {
    host::resetSession();
    // Resets the vehicle packaging wizard's chosen seat so that a seat set by an earlier case does
    // not decide the role and geometry of a later create run.
    ZR_SAEPGWIZ_set_selected_seat(0, 0);
    part = host::newPart("vehicle", PART_UNITS_MM);
    KBL_init_part(part);
  }
  // Tests that delete app themselves must null the pointer, or this deletes a freed object.
  void TearDown() override {
    if (app) OM_delete_object(app);
    host::resetSession();
  }

  // Creates a vehicle packaging instance under "Root:" with five parameters; row_acount is always
  // "4" and transmission_type defaults to 0.
  void addVehicle(const char* name, int vehicleClass, int driverSide, int positions, int transmission = 0) {
    // The numbers are held as std::string so that the c_str() pointers in v stay valid until the
    // create call returns.
    const std::string values[] = {std::to_string(vehicleClass), std::to_string(driverSide),
                                  std::to_string(positions), "4", std::to_string(transmission)};
    const char* names[] = {"vehicle_class", "driver_side", "pos_acount", "row_acount", "transmission_type"};
    const char* v[] = {values[0].c_str(), values[1].c_str(), values[2].c_str(), values[3].c_str(),
                       values[4].c_str()};
    // The count 5 must match the lengths of names and v.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ZR_SAEWIZ_VEHICLE_CLASS, 5, names, v), 0);
  }
  // An occupant instance of the seat, with the stored step-status list.
  void addOccupant(int row, int position, const char* stepStatus) {
    // Kept as named strings so their c_str() pointers outlive the create call.
    const std::string r = std::to_string(row), p = std::to_string(position);
    const char* names[] = {"vehicle_setting", "layout_row", "layout_pos", "step_status"};
    const char* values[] = {"guideline1:", r.c_str(), p.c_str(), stepStatus};
    // With a null stepStatus the count drops to 3, so the last name/value pair is never read and
    // no null value reaches the rule; "guideline1:" is the vehicle that addVehicle("guideline1",
    // ...) creates.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", kOccupant, ZR_SAEWIZ_OCCUPANT_CLASS, stepStatus ? 4 : 3,
                                      names, values),
              0);
  }
  // A steering wheel marked as belonging to the occupant application, with hpd naming the occupant
  // instance; the Next/Back table's "driver with a wheel" case needs it.
  void addSteeringWheel() {
    const char* names[] = {"isOccApp", "hpd"};
    const std::string hpd = std::string("Root:") + kOccupant + ":";
    const char* values[] = {"True", hpd.c_str()};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "steer1", "%kz_zr_sae_steering_wheel_position", 2, names,
                                      values),
              0);
  }
  // NULL_TAG when no occupant instance exists; edit runs pass this feature to start.
  tag_t occupantFeature() {
    host::RuleInstance* r = host::findRule(part, kOccupant);
    return r ? r->feature : NULL_TAG;
  }
  // Build and init both take the mode: 0 gives "Create" titles and isEdit false, 1 gives "Edit"
  // titles and isEdit true; the object is kept in app so that TearDown deletes it.
  ZR_SAEWIZ_app* start(int mode, tag_t feature = NULL_TAG) {
    app = ZR_SAEWIZ_build_app(mode);
    ZR_SAEWIZ_init_app(app, mode, feature);
    return app;
  }
  // Copies the defaults record that the running app currently holds.
  static ZR_SAEWIZ_occupant_defaults_s defaults() {
    ZR_SAEWIZ_occupant_defaults_s r;
    ZR_SAEWIZ_ask_occupant_defaults(&r);
    return r;
  }
  // The Next/Back tables are written as these group numbers and compared with the indices passed
  // to setCurrentStepAt.
  int currentGroup() const { return app->getCurrentStep()->askGroup()->askGroupNumber(); }
  std::string ruleName() const {
    // askRuleName fills a caller buffer of ZR_SAEWIZ_TEXT_SIZE characters, which is then copied
    // into the returned string.
    char name[ZR_SAEWIZ_TEXT_SIZE];
    app->askRuleName(name);
    return name;
  }

  tag_t part = NULL_TAG;
  ZR_SAEWIZ_app* app = nullptr;
};

// Each entry gives a class, its parent class, its number and its attribute rows; the twelve
// feature classes are checked separately below, without attribute rows.
TEST(SaewizRegistration, EveryClassRegistersUnderTheSchemaWithItsNumber) {
  using testutil::expectClassRegistered;
  testutil::expectClasses(
      "Corvane::ZR_SAEWIZ",
      {
          {"Corvane::ZR_SAEWIZ_app", "Corvane::ZR_WIZ_app", 0x80000042, {"rule_name:80000000:13:201:0"}},
          {"Corvane::ZR_SAEWIZ_occ_group",
           "Corvane::ZR_WIZ_step_group",
           0x80000043,
           {"TL23Str:80000001:13:201:0", "OccInstance:80000004:13:201:0", "MFRatio:80000002:3:1:0",
            "RestraintType:80000003:3:1:0"}},
          {"Corvane::ZR_SAEWIZ_hpd_group", "Corvane::ZR_WIZ_step_group", 0x80000044, {}},
          {"Corvane::ZR_SAEWIZ_occ_step", "Corvane::ZR_WIZ_design_step", 0x80000051, {}},
          {"Corvane::ZR_SAEWIZ_hpd_step",
           "Corvane::ZR_WIZ_design_step",
           0x80000052,
           {"HPDValue:80000005:13:201:d", "SAE_point:80000006:9:1000001:0", "FRP_point:80000007:9:1000001:0",
            "method_option:80000008:3:1:0"}},
      });
  // The feature groups and steps (their stored values are their steps').
  const struct {
    const char* name;
    // group and step are offsets from 0x80000000, e.g. steer gives group 0x80000045 and step
    // 0x80000055; the step numbers do not follow the group order (eye's step is 0x53 while its
    // group is 0x47).
    unsigned int group, step;
  } features[] = {{"steer", 0x45, 0x55},     {"dpchecker", 0x46, 0x56},   {"eye", 0x47, 0x53},
                  {"rear_view", 0x48, 0x5b}, {"side_view", 0x49, 0x5c},   {"head", 0x4a, 0x54},
                  {"hr", 0x4b, 0x5a},        {"seat_travel", 0x4c, 0x57}, {"seat_dim", 0x4d, 0x58},
                  {"seat_belt", 0x4e, 0x59}, {"vis_ang", 0x4f, 0x5d},     {"vision", 0x50, 0x5e}};
  for (const auto& f : features) {
    // Appending "_group" and "_step" to this base gives the two class names, e.g.
    // Corvane::ZR_SAEWIZ_steer_group.
    const std::string base = std::string("Corvane::ZR_SAEWIZ_") + f.name;
    SCOPED_TRACE(base);
    expectClassRegistered("Corvane::ZR_SAEWIZ", (base + "_group").c_str(), "Corvane::ZR_WIZ_step_group",
                          0x80000000u + f.group);
    expectClassRegistered("Corvane::ZR_SAEWIZ", (base + "_step").c_str(), "Corvane::ZR_WIZ_design_step",
                          0x80000000u + f.step);
  }
}

// The app is only built, not initialised, so every label, icon and status below is that of a fresh
// tree.
TEST_F(SaewizApp, TheTreeHasFourteenGroupsOfOneStep) {
  // Group label and banner icon, then the label and bitmap of the group's single step; they are
  // checked separately because the posture checker's group and step labels differ.
  struct Row {
    const char* group;
    const char* banner;
    const char* step;
    const char* bitmap;
  };
  const Row rows[] = {
      {"Setting", "manikin_bc.bmp", "Setting", "manikin_sc.bmp"},
      {"H-Point Design", "hpd_bc.bmp", "H-Point Design", "hpd_sc.bmp"},
      {"Steering Wheel", "ipv_wheel_bc.bmp", "Steering Wheel", "ipv_wheel_sc.bmp"},
      {"Posture Checker", "manikin_check_bc.bmp", "Position Checker", "manikin_check_sc.bmp"},
      {"Eye Position", "vpack_eyellipse_bc.bmp", "Eye Position", "eyellipse_sc.bmp"},
      {"Rear View Dimension", "vpack_rear_view_bc.bmp", "Rear View Dimension", "directview_sc.bmp"},
      {"Side View Dimension", "vpack_side_view_bc.bmp", "Side View Dimension", "directview_sc.bmp"},
      {"Head Position", "vpack_head_postion_bc.bmp", "Head Position", "eyellipse_sc.bmp"},
      {"Hand Reach Envelope", "handreach_bc.bmp", "Hand Reach Envelope", "hr_sc.bmp"},
      {"Seat Track Travel Graph", "vpack_seat_track_bc.bmp", "Seat Track Travel Graph", "seatlines_sc.bmp"},
      {"Seat Dimension", "vpack_seat_dimension_bc.bmp", "Seat Dimension", "seatlines_sc.bmp"},
      {"Seat Belt Anchorage", "seatbelt_welcome_bc.bmp", "Seat Belt Anchorage", "seatbelt_sc.bmp"},
      {"Vision Angle", "directview_bc.bmp", "Vision Angle", "view_plane_sc.bmp"},
      {"Vision - Front View", "directview_bc.bmp", "Vision - Front View", "view_plane_sc.bmp"},
  };
  // With mode 0 and no init, the title is already that of the front driver.
  app = ZR_SAEWIZ_build_app(0);
  EXPECT_STREQ(app->askTitle(), "Create Front Driver");
  EXPECT_STREQ(app->askLabel(), "Occupant Packaging");
  EXPECT_STREQ(app->askSmallBitmap(), "sphere_sc.bmp");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_vpack.bmp");
  // ASSERT stops the test before the loop reads rows[] under a different group count.
  ASSERT_EQ(app->askNumGroups(), ZR_SAEWIZ_GROUP_COUNT);
  for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) {
    SCOPED_TRACE(rows[i].group);
    Corvane::WIZARD_step_group* g = app->getGroupAtIndex(i);
    EXPECT_STREQ(g->askLabel(), rows[i].group);
    EXPECT_STREQ(g->askBannerIcon(), rows[i].banner);
    // Every group starts with the question-mark icon and its flag off.
    EXPECT_STREQ(g->askIcon(), "questionmark_sc.bmp");
    EXPECT_FALSE(g->askFlag());
    ASSERT_EQ(g->askNumSteps(), 1);
    Corvane::ZR_WIZ_design_step* s = app->askStepOfGroup(i);
    EXPECT_STREQ(s->askLabel(), rows[i].step);
    EXPECT_STREQ(s->askBitmap(), rows[i].bitmap);
    // A freshly built step has neither status nor result; only an edit run's stored list sets
    // them.
    EXPECT_FALSE(s->askStatus());
    EXPECT_FALSE(s->askResult());
  }
  // The create app is deleted here, and the edit app built next is left for TearDown to delete.
  OM_delete_object(app);
  app = ZR_SAEWIZ_build_app(1);
  EXPECT_STREQ(app->askTitle(), "Edit Front Driver");
}

// The default seat of the general defaults' seating position, driver side
// and positions per row.
TEST_F(SaewizApp, TheDefaultsLoaderPlacesTheDefaultSeat) {
  // Inputs are the general defaults' seating position, driver side and positions per row; the
  // expected values are the layout row and position, the occupant row and the position within the
  // row.
  struct Case {
    int seatingPosition, driverSide, positions;
    int layoutRow, layoutPos, occupantRow, rowPosition;
  };
  // E.g. {0, 1, 3} puts the driver at layout position 2 with row position 0, {1, 0, 3} puts a
  // passenger at layout position 2 with row position 1, {2, 0, 4} gives layout position 2, and
  // seating position 5 moves to layout row 1, occupant row 1.
  const Case cases[] = {
      {0, 0, 3, 0, 0, 0, 0}, {0, 1, 3, 0, 2, 0, 0}, {1, 0, 3, 0, 2, 0, 1}, {1, 1, 3, 0, 0, 0, 1},
      {2, 1, 3, 0, 1, 0, 2}, {2, 1, 1, 0, 0, 0, 2}, {2, 0, 3, 0, 1, 0, 2}, {2, 0, 4, 0, 2, 0, 2},
      {2, 0, 1, 0, 0, 0, 2}, {5, 0, 3, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seatingPosition) + "/" + std::to_string(c.driverSide) + "/" +
                 std::to_string(c.positions));
    // The session's vehicle defaults are set before each read; read_default_values takes
    // everything from the session, and no app is built.
    host::session().vehicle.occupant = c.seatingPosition;
    host::session().vehicle.driverSide = c.driverSide;
    host::session().vehicle.positionsPerRow = c.positions;
    ZR_SAEWIZ_occupant_defaults_s r;
    ZR_SAEWIZ_read_default_values(0, &r);
    EXPECT_EQ(r.occupant.layout_row, c.layoutRow);
    EXPECT_EQ(r.occupant.layout_pos, c.layoutPos);
    EXPECT_EQ(r.occupant.occupant_row, c.occupantRow);
    EXPECT_EQ(r.occupant.row_position, c.rowPosition);
  }
}

TEST_F(SaewizApp, TheDefaultsLoaderTakesCustomerAndToolDefaults) {
  struct Case {
    const char* id;
    // Customer default keys and values; an empty map means every key is missing.
    std::map<std::string, std::string> keys;
    int restraint;
    bool threeFinger, fullHand, j383, j1369;
  };
  // Worked standards: ZR_SBA_STANDARD 2 sets both J383 and J1369, 1 sets J1369 alone, and a
  // missing key or 7 leaves J383 alone.
  const Case cases[] = {
      {"keys missing", {}, 0, false, false, true, false},
      {"restraint 1, hand switches, both belt standards",
       {{"ZR_HR_RESRAIN_SYSTEM", "1"},
        {"ZR_HR_CREATE_OPTION_THREE_FINGER", "1"},
        {"ZR_HR_CREATE_OPTION_FULL_HAND", "1"},
        {"ZR_SBA_STANDARD", "2"}},
       1, true, true, true, true},
      {"J1369 only", {{"ZR_SBA_STANDARD", "1"}}, 0, false, false, false, true},
      // A standard no entry of the list names reads as none set: J383.
      {"an unknown standard", {{"ZR_SBA_STANDARD", "7"}}, 0, false, false, true, false},
      // A restraint system no entry of the setting step's list names keeps
      // the built-in one; a switch is on for any number but 0.
      {"a restraint past the list, switches of other numbers",
       {{"ZR_HR_RESRAIN_SYSTEM", "2"},
        {"ZR_HR_CREATE_OPTION_THREE_FINGER", "-5"},
        {"ZR_HR_CREATE_OPTION_FULL_HAND", "0"}},
       0, true, false, true, false},
      {"a negative restraint", {{"ZR_HR_RESRAIN_SYSTEM", "-1"}}, 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The whole map is replaced, so no key from an earlier case carries over.
    host::session().customerDefaults = c.keys;
    ZR_SAEWIZ_occupant_defaults_s r;
    ZR_SAEWIZ_read_default_values(0, &r);
    EXPECT_EQ(r.occupant.restraint_system_type, c.restraint);
    EXPECT_EQ(r.hand_reach[0], c.threeFinger);
    // The middle hand reach option stays off in every case; none of the keys sets it.
    EXPECT_FALSE(r.hand_reach[1]);
    EXPECT_EQ(r.hand_reach[2], c.fullHand);
    EXPECT_EQ(r.seat_belt.j383_option, c.j383);
    EXPECT_EQ(r.seat_belt.j1369_option, c.j1369);
  }
  // Cleared so that the mode-1 read below sees no customer keys.
  host::session().customerDefaults.clear();
  ZR_SAEWIZ_occupant_defaults_s r;
  ZR_SAEWIZ_read_default_values(1, &r);
  // The class B reset of the general defaults, the eyellipse wizard's head
  // clearances, fixed lengths and the options that are on when their
  // general default is 1.
  EXPECT_DOUBLE_EQ(r.occupant.seat_height, 450.0);
  EXPECT_DOUBLE_EQ(r.occupant.target_back_angle, 18.0);
  EXPECT_DOUBLE_EQ(r.eye_head.clearance_value[0], 150.0);
  EXPECT_DOUBLE_EQ(r.eye_head.clearance_value[3], 800.0);
  EXPECT_DOUBLE_EQ(r.occupant.upper_leg_length, 456.0);
  EXPECT_DOUBLE_EQ(r.occupant.lower_leg_length, 459.0);
  EXPECT_DOUBLE_EQ(r.rear_view.br_plane, 810.0);
  EXPECT_DOUBLE_EQ(r.hip_travel.seat_travel_extra, 10.0);
  // The steering wheel centre inputs are checked as sums: x is 400 + 2150 = 2550 and z is 620 +
  // 330 = 950.
  EXPECT_DOUBLE_EQ(r.steer.swc_input_x, 400.0 + 2150.0);
  EXPECT_DOUBLE_EQ(r.steer.swc_input_z, 620.0 + 330.0);
  EXPECT_TRUE(r.eye_head.eye_option && r.eye_head.eec_option && r.eye_head.head_option);
  // A head option of 2 rather than 1 turns head_option off.
  host::session().vehicle.headOption = 2;
  ZR_SAEWIZ_read_default_values(0, &r);
  EXPECT_FALSE(r.eye_head.head_option);
}

// With one vehicle instance its class 1 and transmission 1 are read; a second instance with the
// same values sets both back to 0, so they are taken only when exactly one vehicle instance
// exists.
TEST_F(SaewizApp, TheVehicleAndTransmissionComeFromTheOnlyVehicleInstance) {
  addVehicle("guideline1", 1, 0, 3, 1);
  ZR_SAEWIZ_occupant_defaults_s r;
  ZR_SAEWIZ_read_default_values(0, &r);
  EXPECT_EQ(r.vehicle.vehicle_class, 1);
  EXPECT_EQ(r.vehicle.transmission_type, 1);
  addVehicle("guideline2", 1, 0, 3, 1);
  ZR_SAEWIZ_read_default_values(0, &r);
  EXPECT_EQ(r.vehicle.vehicle_class, 0);
  EXPECT_EQ(r.vehicle.transmission_type, 0);
}

TEST_F(SaewizApp, InAnInchPartTheFixedLengthsAreInInches) {
  // The fixture's millimetre part is dropped with the session and replaced by an inch part.
  host::resetSession();
  part = host::newPart("inch", PART_UNITS_INCH);
  KBL_init_part(part);
  ZR_SAEWIZ_occupant_defaults_s r;
  ZR_SAEWIZ_read_default_values(0, &r);
  // The lengths are the millimetre ones divided by 25.4, e.g. 456 / 25.4 ≈ 17.95.
  EXPECT_NEAR(r.occupant.upper_leg_length, 456.0 / 25.4, 1e-9);
  EXPECT_NEAR(r.occupant.lower_leg_length, 459.0 / 25.4, 1e-9);
  EXPECT_NEAR(r.rear_view.br_plane, 810.0 / 25.4, 1e-9);
  // 150 mm is 5.9055 inches, and the expected value is 5.91 exactly, so the clearance is rounded
  // to two places where the leg lengths are not.
  EXPECT_NEAR(r.eye_head.clearance_value[0], 5.91, 1e-9);
}

// The seat chosen in the vehicle packaging wizard decides the role, the
// label and the default geometry of a new occupant.
TEST_F(SaewizApp, ACreateRunStartsFromTheChosenSeat) {
  struct Case {
    int row, position, driverSide;
    const char* title;
    int rowPosition, isDriver;
    double sgrpX, sgrpY, swcY, ahpX;
  };
  // Worked cases: driver side 0 at position 2 is the right passenger with row position 1 and y
  // +370, while driver side 1 at the same position is the driver; sgrp x steps 850 per row (3000,
  // 3850, 4700), ahp x is the sgrp x of the row in front, and the wheel centre y matches the sgrp
  // y.
  const Case cases[] = {
      {0, 0, 0, "Create Front Driver", 0, 1, 3000, -370, -370, 2150},
      {0, 2, 0, "Create Front Right Passenger", 1, 0, 3000, 370, 370, 2150},
      {0, 1, 0, "Create Front Inboard Passenger", 2, 0, 3000, 0, 0, 2150},
      {0, 2, 1, "Create Front Driver", 0, 1, 3000, 370, 370, 2150},
      {0, 0, 1, "Create Front Left Passenger", 1, 0, 3000, -370, -370, 2150},
      {0, 0, 2, "Create Front Inboard Passenger", 2, 0, 3000, -370, -370, 2150},
      {1, 0, 0, "Create 2nd Left Passenger", 0, 0, 3850, -370, -370, 3000},
      {1, 1, 0, "Create 2nd Inboard Passenger", 1, 0, 3850, 0, 0, 3000},
      {2, 2, 0, "Create 3rd Right Passenger", 0, 0, 4700, 370, 370, 3850},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::string(" ") + std::to_string(c.row) + "/" + std::to_string(c.position));
    // Each case gets a fresh session, part and seat before its vehicle and seat are set.
    SetUp();
    addVehicle("guideline1", 0, c.driverSide, 3);
    ZR_SAEPGWIZ_set_selected_seat(c.row, c.position);
    start(0);
    EXPECT_STREQ(app->askTitle(), c.title);
    // The root node label is the title without its "Create " prefix.
    EXPECT_EQ(std::string("Create ") + app->askRootNodeLabel(), c.title);
    EXPECT_EQ(ruleName(), "occupant_packaging1");
    EXPECT_FALSE(app->isEdit());
    const ZR_SAEWIZ_occupant_defaults_s r = defaults();
    EXPECT_EQ(r.occupant.layout_row, c.row);
    EXPECT_EQ(r.occupant.layout_pos, c.position);
    EXPECT_EQ(r.occupant.occupant_row, c.row);
    EXPECT_EQ(r.occupant.row_position, c.rowPosition);
    EXPECT_EQ(r.occupant.is_driver, c.isDriver);
    // Three positions come from the vehicle instance's pos_acount.
    EXPECT_EQ(r.occupant.positions_in_row, 3);
    EXPECT_DOUBLE_EQ(r.occupant.sgrp[0], c.sgrpX);
    EXPECT_DOUBLE_EQ(r.occupant.sgrp[1], c.sgrpY);
    EXPECT_DOUBLE_EQ(r.steer.swc_input_y, c.swcY);
    EXPECT_DOUBLE_EQ(r.steer.swc_y, c.swcY);
    EXPECT_DOUBLE_EQ(r.occupant.ahp[0], c.ahpX);
    OM_delete_object(app);
    app = nullptr;
  }
}

// Without a vehicle packaging instance the row is taken to hold three
// positions, so the seat geometry has a defined row to work with.
TEST_F(SaewizApp, ACreateRunWithoutAVehicleInstanceTakesThreePositions) {
  // No vehicle instance is added; only the seat selection is set.
  ZR_SAEPGWIZ_set_selected_seat(0, 2);
  start(0);
  const ZR_SAEWIZ_occupant_defaults_s r = defaults();
  EXPECT_EQ(r.occupant.positions_in_row, 3);
  // The title still follows the chosen seat, although the role below does not.
  EXPECT_STREQ(app->askTitle(), "Create Front Right Passenger");
  // The role keeps the defaults loader's: the driver's seat of the general
  // defaults.
  EXPECT_EQ(r.occupant.row_position, 0);
  EXPECT_EQ(r.occupant.is_driver, 1);
  EXPECT_DOUBLE_EQ(r.occupant.sgrp[1], 370.0);
}

TEST_F(SaewizApp, AnEditRunReadsTheSeatAndTheStepStatusFromTheOccupant) {
  struct Case {
    const char* id;
    const char* stepStatus;
    int done;  // steps that start with status, result and first-edit set
  };
  const Case cases[] = {
      {"fourteen entries", "{True,True,True,True,True,True,True,True,True,True,True,True,True,True}", 14},
      {"a shorter list", "{True,True}", 2},
      {"no list", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // Vehicle class 1 with driver side 1; the occupant at row 0, position 2 is then the driver, as
    // in the create case {0, 2, 1}, with sgrp y +370.
    addVehicle("guideline1", 1, 1, 3);
    addOccupant(0, 2, c.stepStatus);
    // The edit run starts from the occupant's feature, so the seat comes from its layout_row and
    // layout_pos, not from the seat selection.
    start(1, occupantFeature());
    EXPECT_TRUE(app->isEdit());
    EXPECT_EQ(ruleName(), kOccupant);
    EXPECT_STREQ(app->askTitle(), "Edit Front Driver");
    const ZR_SAEWIZ_occupant_defaults_s r = defaults();
    EXPECT_EQ(r.vehicle.vehicle_class, 1);
    EXPECT_EQ(r.occupant.layout_pos, 2);
    EXPECT_EQ(r.occupant.is_driver, 1);
    EXPECT_DOUBLE_EQ(r.occupant.sgrp[1], 370.0);
    for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) {
      Corvane::ZR_WIZ_design_step* s = app->askStepOfGroup(i);
      // A list shorter than the groups sets only its own entries; the remaining steps start unset,
      // as with no list at all.
      EXPECT_EQ(s->askStatus(), i < c.done) << i;
      EXPECT_EQ(s->askResult(), i < c.done) << i;
      EXPECT_EQ(s->askFirstEdit(), i < c.done) << i;
    }
    OM_delete_object(app);
    app = nullptr;
  }
}

// Next and Back from every group, by seat role and steering wheel.
TEST_F(SaewizApp, NextAndBackFollowTheSeatRole) {
  struct Case {
    const char* id;
    int occupantRow, rowPosition;
    bool wheel;
    // Expected group after Next (and after Back) from each group index.
    int next[ZR_SAEWIZ_GROUP_COUNT];
    int back[ZR_SAEWIZ_GROUP_COUNT];
  };
  // E.g. a driver without a wheel goes from 6 to 9 on Next and from 9 back to 6; a front outboard
  // passenger goes from 1 to 5 and back to 1; Next from the last group and Back from group 0 stay
  // where they are.
  const Case cases[] = {
      {"driver with a wheel", 0, 0, true,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13}, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"driver without a wheel", 0, 0, false,
       {1, 2, 3, 4, 5, 6, 9, 9, 9, 10, 11, 12, 13, 13}, {0, 0, 1, 2, 3, 4, 5, 6, 7, 6, 9, 10, 11, 12}},
      {"front outboard passenger", 0, 1, false,
       {1, 5, 3, 4, 7, 6, 7, 9, 9, 10, 11, 11, 13, 13}, {0, 0, 1, 2, 3, 1, 1, 6, 7, 7, 9, 10, 11, 12}},
      {"front inboard passenger", 0, 2, false,
       {1, 6, 3, 4, 7, 6, 7, 9, 9, 10, 11, 11, 13, 13}, {0, 0, 1, 2, 3, 1, 1, 6, 7, 7, 9, 10, 11, 12}},
      {"rear outboard", 1, 0, false,
       {1, 5, 3, 4, 5, 6, 7, 10, 10, 10, 11, 11, 13, 13}, {0, 0, 1, 2, 3, 1, 5, 6, 7, 7, 7, 10, 11, 12}},
      {"rear inboard", 1, 1, false,
       {1, 6, 3, 4, 7, 6, 7, 10, 10, 10, 11, 11, 13, 13}, {0, 0, 1, 2, 3, 1, 1, 6, 7, 7, 7, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    addVehicle("guideline1", 0, 0, 3);
    start(0);
    // The rule name is set so that the steering wheel's hpd, added after start, names this app's
    // occupant.
    app->setRuleName(kOccupant);
    if (c.wheel) addSteeringWheel();
    // The role is chosen by writing the app's defaults record directly, after start, instead of
    // going through the seat selection.
    ZR_SAEWIZ_module_defaults()->occupant.occupant_row = c.occupantRow;
    ZR_SAEWIZ_module_defaults()->occupant.row_position = c.rowPosition;
    for (int g = 0; g < ZR_SAEWIZ_GROUP_COUNT; ++g) {
      // The step's result is set so that Next may leave it; the next test shows Next staying on a
      // step whose result was never set.
      app->askStepOfGroup(g)->setResult(true);
      // The current step is set again before each move, because onNext has already moved it.
      app->setCurrentStepAt(g, 0);
      app->onNext();
      EXPECT_EQ(currentGroup(), c.next[g]) << "Next from " << g;
      app->setCurrentStepAt(g, 0);
      app->onBack();
      EXPECT_EQ(currentGroup(), c.back[g]) << "Back from " << g;
    }
    OM_delete_object(app);
    app = nullptr;
  }
}

// No result is set on the setting step, so its check fails and Next keeps the wizard on that
// group.
TEST_F(SaewizApp, NextStaysOnAStepWhoseCheckFailed) {
  addVehicle("guideline1", 0, 0, 3);
  start(0);
  app->setCurrentStepAt(ZR_SAEWIZ_SETTING_GROUP, 0);
  app->onNext();
  EXPECT_EQ(currentGroup(), ZR_SAEWIZ_SETTING_GROUP);
}

TEST_F(SaewizApp, TheStepStatusListIsWrittenOnlyWhenItChanged) {
  addVehicle("guideline1", 0, 0, 3);
  addOccupant(0, 0, "{True,True}");
  start(1, occupantFeature());
  auto stored = [&] {
    host::RuleInstance* r = host::findRule(part, kOccupant);
    for (const host::RuleParam& q : r->params)
      if (q.name == "step_status") return q.value;
    return std::string("<none>");
  };
  // The stored list is shorter than the groups: it differs.
  app->createStepStatus();
  // The stored list is padded with False up to one entry per group.
  EXPECT_EQ(stored(), "{True,True,False,False,False,False,False,False,False,False,False,False,False,False}");
  // A copy of the whole model; an unchanged list must leave it equal after the second call.
  const host::Model before = host::session().model;
  app->createStepStatus();
  EXPECT_TRUE(host::session().model == before);
  // The seat belt group is at index 11, so only the twelfth entry turns True.
  app->askStepOfGroup(ZR_SAEWIZ_SEAT_BELT_GROUP)->setStatus(true);
  app->createStepStatus();
  EXPECT_EQ(stored(), "{True,True,False,False,False,False,False,False,False,False,False,True,False,False}");
}

TEST_F(SaewizApp, QuitDeletesTheOccupantsStepExpressions) {
  start(0);
  app->setRuleName(kOccupant);
  const char* keys[] = {"EYE_NODE_STR",    "EEC_NODE_STR",      "FLOOR_COVERING",  "KNEE_CLEARANCE",
                        "STOMACH_CONTOUR", "SHIN_KNEE_CONTOUR", "SEAT_TRAVEL_STR", "SEAT_LINES_STR"};
  tag_t tag = NULL_TAG;
  // Eight step expressions are created for the occupant's rule name, and one more for "other",
  // which must survive the quit.
  for (const char* key : keys) ASSERT_EQ(ZR_create_step_exp(kOccupant, key, true, &tag), 0);
  ASSERT_EQ(ZR_create_step_exp("other", "EYE_NODE_STR", true, &tag), 0);
  // Quitting deletes only the expressions stored under this app's rule name.
  app->onQuit(false);
  for (const char* key : keys) EXPECT_FALSE(ZR_ask_step_exp_exist(kOccupant, key, nullptr)) << key;
  EXPECT_TRUE(ZR_ask_step_exp_exist("other", "EYE_NODE_STR", nullptr));
}

namespace {

TEST_F(SaewizApp, TheRootActionIsGreyedUntilTheOccupantExists) {
  addVehicle("guideline1", 0, 0, 3);
  start(0);
  app->setRuleName(kOccupant);
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "occupant" : "no occupant");
    if (exists) addOccupant(0, 0, nullptr);
    // createRootNode hands back an allocated actions array, an allocated label and a client
    // record, all freed at the end of each pass.
    WIZ_wiznav_root_node_s root;
    app->createRootNode(&root);
    EXPECT_STREQ(root.name, "Front Driver");
    ASSERT_EQ(root.numActions, 1);
    EXPECT_STREQ(root.actions[0].label, "Display Current Result");
    // The single root action is enabled only once the occupant instance exists; the label stays
    // "Front Driver" either way.
    EXPECT_EQ(root.actions[0].flags & WIZ_3MB_ENABLED, exists ? WIZ_3MB_ENABLED : 0u);
    const auto* record = static_cast<const ZR_SAEWIZ_action_s*>(root.actions[0].client);
    // The client record marks the action as the root's; group actions carry false.
    EXPECT_TRUE(record->root);
    SM_free(root.actions[0].client);
    // The label is declared const in the struct, so the cast is needed to pass it to SM_free.
    SM_free(const_cast<char*>(root.actions[0].label));
    SM_free(root.actions);
  }
}

TEST_F(SaewizApp, ANavigatorActionWithoutARunningWizardSaysItCannotJump) {
  // No app is built in this test, so the callback has no running wizard to jump in.
  ZR_SAEWIZ_action_s record = {3, 0, 0, false};
  // The scripted user expects one message and presses OK; done() confirms that exactly this
  // exchange took place.
  host::user().addAll(nlohmann::json::array({{{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}}}));
  ZR_SAEWIZ_navigator_action_cb(&record);
  EXPECT_TRUE(host::user().done());
}

}  // namespace

namespace {

TEST_F(SaewizApp, EveryGroupOffersTheEditActionOfItsOwnStep) {
  // Only built, not initialised; the MB3 actions exist on a fresh tree.
  app = ZR_SAEWIZ_build_app(0);
  for (int g = 0; g < ZR_SAEWIZ_GROUP_COUNT; ++g) {
    SCOPED_TRACE(g);
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
    ASSERT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    ASSERT_NE(actions, nullptr);
    EXPECT_STREQ(actions[0].label, "Edit");
    EXPECT_EQ(actions[0].callback, ZR_SAEWIZ_navigator_action_cb);
    const auto* record = static_cast<const ZR_SAEWIZ_action_s*>(actions[0].client);
    // Each record names its own group index and step 0, with root false, so the callback jumps to
    // that group's single step.
    EXPECT_EQ(record->group, g);
    EXPECT_EQ(record->step, 0);
    EXPECT_FALSE(record->root);
    // The caller owns the client record and the actions array and frees both.
    SM_free(actions[0].client);
    SM_free(actions);
  }
}

}  // namespace

}  // namespace saewiz_app_test
