// The seat-belt defaults in both unit systems (customer defaults, built-in
// values, the key of the other unit system ignored, the general vehicle
// defaults), the zone picture rule, and what the two illustration dialogs
// show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/defaults.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"
#include "occupant_checks/zr_sbawiz_defaults.h"
#include "tests/transcript_util.h"

namespace sba_defaults_test {

using json = nlohmann::ordered_json;

class SbaDefaults : public ::testing::Test {
 protected:
  // Resets the session before making the part, so that customer defaults and vehicle values set
  // afterwards belong to this part alone; call it before setting any keys.
  void start(int units) {
    host::resetSession();
    host::newPart("belt", units);
  }
  // Fails the test if a scripted answer was never used and names the next one, then resets so that
  // the following test starts from an empty session.
  void TearDown() override {
    EXPECT_TRUE(host::user().done()) << "answer left: " << host::user().describeNext();
    host::resetSession();
  }
  // Fills every field with -7 before the read, so a field the reader leaves alone shows as -7
  // rather than passing by chance against an expected 0.
  static ZR_sba_default_value_s read() {
    ZR_sba_default_value_s values;
    values.standard = values.anchorage_location = values.belt_routing_type = values.seat_type =
        values.seat_position = -7;
    // The five lengths and the back angle get the same -7 marker as the choices.
    values.L31 = values.W20 = values.H70 = values.A40 = values.floor_height = -7.0;
    ZR_SBAWIZ_read_default_values(&values);
    return values;
  }
};

// Each case writes its customer default keys as text, reads, and compares the five choices and the
// floor height; the built-in floor is 325.0 in a millimetre part and 12.8 in an inch part.
TEST_F(SbaDefaults, EveryKeyInBothUnitSystems) {
  struct Case {
    const char* id;
    int units;
    std::vector<std::pair<const char*, const char*>> keys;
    int choices[5];  // standard, location, routing, seat type, seat position
    double floor;
  } cases[] = {
      {"mm, nothing set", PART_UNITS_MM, {}, {0, 0, 0, 0, 0}, 325.0},
      {"inch, nothing set", PART_UNITS_INCH, {}, {0, 0, 0, 0, 0}, 12.8},
      {"mm, every key",
       PART_UNITS_MM,
       {{"ZR_SBA_STANDARD", "2"},
        {"ZR_SBA_ANCHORAGE_LOCATION", "1"},
        {"ZR_SBA_BELT_ROUTING_TYPE", "1"},
        {"ZR_SBA_SEAT_TYPE", "2"},
        {"ZR_SBA_SEAT_POSITION", "1"},
        {"ZR_SBA_FLOOR_HEIGHT_MU", "280.5"},
        {"ZR_SBA_FLOOR_HEIGHT_EU", "9.5"}},
       {2, 1, 1, 2, 1},
       280.5},
      {"inch, every key",
       PART_UNITS_INCH,
       {{"ZR_SBA_STANDARD", "1"}, {"ZR_SBA_SEAT_POSITION", "2"}, {"ZR_SBA_FLOOR_HEIGHT_MU", "280.5"},
        {"ZR_SBA_FLOOR_HEIGHT_EU", "9.5"}},
       {1, 0, 0, 0, 2},
       9.5},
      // A millimetre part ignores the inch key and the reverse.
      {"mm, inch key only", PART_UNITS_MM, {{"ZR_SBA_FLOOR_HEIGHT_EU", "9.5"}}, {0, 0, 0, 0, 0}, 325.0},
      {"inch, mm key only", PART_UNITS_INCH, {{"ZR_SBA_FLOOR_HEIGHT_MU", "280.5"}}, {0, 0, 0, 0, 0}, 12.8},
      // A text that is no integer counts as missing, and so does a number
      // that is no entry of its list.
      {"bad and out of range", PART_UNITS_MM,
       {{"ZR_SBA_STANDARD", "two"}, {"ZR_SBA_SEAT_TYPE", "9"}, {"ZR_SBA_ANCHORAGE_LOCATION", "-1"},
        {"ZR_SBA_BELT_ROUTING_TYPE", "2"}, {"ZR_SBA_SEAT_POSITION", "3"}},
       {0, 0, 0, 0, 0}, 325.0},
      {"the last entry of each list", PART_UNITS_MM,
       {{"ZR_SBA_STANDARD", "2"}, {"ZR_SBA_SEAT_TYPE", "2"}, {"ZR_SBA_ANCHORAGE_LOCATION", "1"},
        {"ZR_SBA_BELT_ROUTING_TYPE", "1"}, {"ZR_SBA_SEAT_POSITION", "2"}},
       {2, 1, 1, 2, 2}, 325.0},
  };
  // Each case starts its own part, so keys from one case never reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // Values are stored as strings, so the reader has to parse them; this is why "two" and "-1"
    // can be tested.
    for (const auto& [key, value] : c.keys) host::session().customerDefaults[key] = value;
    const ZR_sba_default_value_s v = read();
    // Gathered in the order of Case::choices so one loop checks all five. In the "bad and out of
    // range" case every entry falls back to 0: "two" is not an integer, 9 and 3 lie above their
    // lists, -1 below, and routing 2 is past its last entry 1.
    const int got[5] = {v.standard, v.anchorage_location, v.belt_routing_type, v.seat_type, v.seat_position};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], c.choices[i]) << "choice " << i;
    // In an inch part only the _EU key counts, so "inch, every key" yields 9.5 and ignores 280.5.
    EXPECT_DOUBLE_EQ(v.floor_height, c.floor);
  }
}

// The vehicle defaults hold millimetres; in an inch part both the general read and this reader
// give the length in inches, while the angle stays 23.5.
TEST_F(SbaDefaults, SgRPAndBackAngleComeFromTheGeneralVehicleDefaultsInPartUnits) {
  for (int units : {PART_UNITS_MM, PART_UNITS_INCH}) {
    SCOPED_TRACE(units);
    start(units);
    host::VehicleDefaults& vehicle = host::session().vehicle;
    vehicle.sgrp[0] = 2540.0;
    vehicle.sgrp[1] = -381.0;
    vehicle.sgrp[2] = 635.0;
    vehicle.backAngle = 23.5;
    // The general vehicle-defaults read serves as the reference the seat-belt values must match.
    ZR_default_value_s general{};
    ASSERT_EQ(ZR_read_general_default_value(&general), 0);
    const ZR_sba_default_value_s v = read();
    EXPECT_DOUBLE_EQ(v.L31, general.sgrp[0]);
    EXPECT_DOUBLE_EQ(v.W20, general.sgrp[1]);
    EXPECT_DOUBLE_EQ(v.H70, general.sgrp[2]);
    EXPECT_DOUBLE_EQ(v.A40, 23.5);
    // 2540 mm divided by 25.4 gives 100 inches.
    EXPECT_DOUBLE_EQ(v.L31, units == PART_UNITS_MM ? 2540.0 : 100.0);
  }
}

// The reader never fails: a host failure anywhere in it is reported where
// it happened and the values it would have read keep their built-in ones;
// the other reads go on.
TEST_F(SbaDefaults, AFailedReadIsReportedAndKeepsTheBuiltInValues) {
  // The fault's third number picks which call of the named function fails. ZR_DEFFILE_read_value
  // call 1 is the standard key and call 6 is the floor key, read after the five choice keys.
  struct Case {
    const char* id;
    int units;
    host::Fault fault;
    bool vehicleRead;  // the SgRP and back angle still come from the vehicle defaults
    int standard;
    double floor;
  } cases[] = {
      {"vehicle defaults return", PART_UNITS_MM, {"ZR_read_general_default_value", 4711, 1, 1, "return"}, false, 2,
       280.5},
      {"vehicle defaults throw", PART_UNITS_INCH, {"ZR_read_general_default_value", 4711, 1, 1, "throw"}, false, 2,
       9.5},
      {"first key throws", PART_UNITS_MM, {"ZR_DEFFILE_read_value", 4711, 1, 1, "throw"}, true, 0, 280.5},
      {"floor key throws", PART_UNITS_MM, {"ZR_DEFFILE_read_value", 4711, 6, 1, "throw"}, true, 2, 325.0},
      {"floor key throws, inch", PART_UNITS_INCH, {"ZR_DEFFILE_read_value", 4711, 6, 1, "throw"}, true, 2, 12.8},
  };
  // In every case the keys not hit by the fault still deliver their customer values, which shows
  // the read carries on after a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // Customer values that differ from the built-in ones (0, 325.0, 12.8), so a value kept from
    // the built-ins is told apart from one read.
    host::session().customerDefaults["ZR_SBA_STANDARD"] = "2";
    host::session().customerDefaults["ZR_SBA_FLOOR_HEIGHT_MU"] = "280.5";
    host::session().customerDefaults["ZR_SBA_FLOOR_HEIGHT_EU"] = "9.5";
    // Differs from ZR_SBA_BUILT_IN_BACK_ANGLE, so whether A40 came from the vehicle can be seen.
    host::session().vehicle.backAngle = 23.5;
    // Armed after start, so that the part creation in start cannot use up the failing call.
    host::armFault(c.fault);
    ZR_sba_default_value_s v{};
    // Holds in both "return" and "throw" modes, so an exception thrown by the host has to be
    // caught inside the reader.
    EXPECT_NO_THROW(v = read());
    EXPECT_EQ(v.standard, c.standard);
    // No seat type key is set in any case, so 0 here is the built-in value.
    EXPECT_EQ(v.seat_type, 0);
    EXPECT_DOUBLE_EQ(v.floor_height, c.floor);
    if (c.vehicleRead) {
      EXPECT_DOUBLE_EQ(v.A40, 23.5);
      // Only compared with the 0.0 that a failed vehicle read leaves.
      EXPECT_NE(v.L31, 0.0);
    } else {
      // A failed vehicle read leaves the SgRP at 0,0,0 and the back angle at its built-in value.
      EXPECT_DOUBLE_EQ(v.A40, ZR_SBA_BUILT_IN_BACK_ANGLE);
      EXPECT_DOUBLE_EQ(v.L31, 0.0);
      EXPECT_DOUBLE_EQ(v.W20, 0.0);
      EXPECT_DOUBLE_EQ(v.H70, 0.0);
    }
    // Exactly one exception event, carrying the host code and the reader's source name.
    std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 4711);
    EXPECT_EQ(reported[0]["file"], "zr_sbawiz_defaults");
  }
}

// Anchorage location 1 gives picture 4 whatever else is set. Otherwise routing 1 gives 3, and
// otherwise seat type 0, 1 or 2 gives 0, 1 or 2. A value outside its list gives 0: {0, 5, 1} gives
// 0 even though seat type 1 alone would give 1.
TEST(SbaZonePicture, TheFirstDecidingOptionChoosesThePicture) {
  struct Case {
    int location, routing, seatType, index;
  } cases[] = {
      {0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 2, 2}, {0, 1, 0, 3}, {0, 1, 2, 3}, {1, 0, 0, 4},
      {1, 1, 2, 4},  // the anchorage location decides before the other two
      {2, 1, 1, 0}, {0, 5, 1, 0}, {0, 0, 7, 0},
  };
  for (const Case& c : cases) {
    // The three inputs are run together as digits, for example "012" for the seat-type-2 case.
    SCOPED_TRACE(testing::Message() << c.location << c.routing << c.seatType);
    EXPECT_EQ(ZR_SBAWIZ_zone_picture_index(c.location, c.routing, c.seatType), c.index);
  }
}

// The names and texts of the last dialog shown, in order.
std::vector<std::string> shownTexts() {
  // Takes only the last dialog event. An item's text is preferred over its name, and items with
  // neither are skipped.
  std::vector<std::string> out;
  std::vector<json> dialogs = testutil::events("dialog");
  // With no dialog shown at all, the list stays empty and the comparison fails against any
  // expected list.
  if (dialogs.empty()) return out;
  for (const json& item : dialogs.back()["items"]) {
    if (item.contains("text")) out.push_back(item["text"].get<std::string>());
    else if (item.contains("name")) out.push_back(item["name"].get<std::string>());
  }
  return out;
}

// Index 0 to 4 picks pictures _1 to _5. The second picture and the nine labels are fixed, and only
// indices 0 and 3 add a fifth label.
TEST_F(SbaDefaults, TheZoneIllustrationShowsThePictureAndTheLabelsOfItsIndex) {
  struct Case {
    int index;
    const char* picture;
    const char* fifth;
  } cases[] = {{0, "seatbelt_zone_illustration_1", "BARP - Belt Angle Reference Point"},
               {1, "seatbelt_zone_illustration_2", ""},
               {2, "seatbelt_zone_illustration_3", ""},
               {3, "seatbelt_zone_illustration_4", "BCP - Belt Contact Point"},
               {4, "seatbelt_zone_illustration_5", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    start(PART_UNITS_MM);
    // Queues the OK press that closes the illustration; TearDown fails if it goes unused.
    host::user().add({{"dialog", "Illustration"}, {"do", "ok"}});
    ZR_SBAWIZ_display_zone_illustration(c.index, "Display illustration for pelvic restraint and upper torso restraint.",
                                        "Illustration");
    std::vector<std::string> expected = {c.picture,
                                         "seatbelt_zone_illustration_6",
                                         "For Pelvic Restraint",
                                         "For Upper Torso Restraint",
                                         "H - Height of Floor",
                                         "SRP  - Shoulder Reference Point",
                                         "AP - Anchorage Location Point",
                                         "SgRP - Seating Reference Point",
                                         "BA - Pelvic Restraint Angle",
                                         "A40 - Back Angle"};
    // An empty fifth string means that index shows no extra label.
    if (*c.fifth) expected.push_back(c.fifth);
    EXPECT_EQ(shownTexts(), expected);
    // The header passed as the second argument has to become the dialog's header.
    std::vector<json> headers = testutil::events("header");
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers.back()["header"], "Display illustration for pelvic restraint and upper torso restraint.");
  }
}

// The same texts in both unit systems: the table always shows millimetres, as its first note says.
TEST_F(SbaDefaults, TheTetherIllustrationShowsTheSameMillimetreTableInEveryPart) {
  for (int units : {PART_UNITS_MM, PART_UNITS_INCH}) {
    SCOPED_TRACE(units);
    start(units);
    host::user().add({{"dialog", "Illustration"}, {"do", "ok"}});
    ZR_SBAWIZ_display_tether_illustration();
    const std::vector<std::string> expected = {
        "R - Shoulder Reference Point", "X - Varies With Angle", "seatbelt_illustration_j1369_lateral_section.bmp",
        "Lateral Section Through R-Point at Any Angle in Side View",
        "Seating Position      ", "a      ", "b      ", "A      ", "B      ",
        "Left", "26", "20", "175", "100",
        "Non-Outboard", "26", "26", "175", "175",
        "Right", "20", "26", "100", "175",
        "seatbelt_illustration_j1369_side.bmp", "Side View Tether Anchorage Location",
        "Notes", "1. All Dimensions in mm.", "2. Tether Anchorage to be Located Within Shaded Area."};
    EXPECT_EQ(shownTexts(), expected);
    // 29 texts are expected, but the dialog has 35 items; the count also catches added or removed
    // items that have neither text nor name and so are skipped by shownTexts.
    EXPECT_EQ(testutil::events("dialog").back()["items"].size(), 35u);
    std::vector<json> headers = testutil::events("header");
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers.back()["header"], "Display illustration for child restraint tether straps.");
  }
}

}  // namespace sba_defaults_test
