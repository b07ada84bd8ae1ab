// The windshield wizard's customer defaults: the built-in record in both
// unit systems, every key landing in its own field and nowhere else (the
// lengths only in the part's unit system), the requirement names in their
// slots, the requirement source, and a failing source query raised.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/session.h"
#include "windshield/zr_wswiz_defaults.h"

namespace wswiz_defaults_test {

using V = ZR_ws_default_value_s;

// Reads a record after setting the keys, starting from a record filled
// with a pattern so that a field the reader leaves shows.
V readWith(int units, const std::vector<std::pair<std::string, std::string>>& keys) {
  // Each read starts from a reset session before its keys are set, so the record reflects only the
  // keys passed to this call.
  host::resetSession();
  for (const auto& [key, value] : keys) host::session().customerDefaults[key] = value;
  V v;
  // Every byte is zeroed, padding included, so that two reads of the same input can be compared
  // byte by byte with memcmp in EachKeyFillsItsOwnFieldAndNoOther; a field the reader does not
  // fill stays zero.
  std::memset(&v, 0, sizeof v);
  // The units code is set before the read because it decides which length keys apply: 0 takes the
  // _MU keys and 1 the _EU keys, as the rows in keyRows show.
  v.units = units;
  ZR_WSWIZ_read_default_values(&v);
  return v;
}

// Reads a double at a byte offset taken from offsetof. memcpy copies the bytes out rather than
// casting the pointer, so the offset need not be aligned for a double.
double realAt(const V& v, std::size_t offset) {
  double d;
  std::memcpy(&d, reinterpret_cast<const char*>(&v) + offset, sizeof d);
  return d;
}
// The int counterpart of realAt, used for the rows whose field is not real.
int intAt(const V& v, std::size_t offset) {
  int i;
  std::memcpy(&i, reinterpret_cast<const char*>(&v) + offset, sizeof i);
  return i;
}

// With no keys set, both unit systems must give the same built-in choices, colours, percentages
// and angles; only the dark band offset and the arm and blade lengths differ by units.
TEST(WswizDefaults, WithoutKeysTheRecordHoldsTheBuiltInValuesOfThePartsUnits) {
  for (int units : {0, 1}) {
    SCOPED_TRACE(units);
    const V v = readWith(units, {});
    EXPECT_EQ(v.standard, 0);
    EXPECT_EQ(v.vehicle_type, 0);
    EXPECT_EQ(v.vehicle_overall_width, 0);
    EXPECT_EQ(v.input_method, 0);
    EXPECT_EQ(v.windshield_type, 0);
    EXPECT_EQ(v.wiped_area, 0);
    EXPECT_EQ(v.wiper_system_type, 0);
    // The four toggles are summed, so one expectation covers all of them.
    EXPECT_EQ(v.test_area_a + v.test_area_b + v.test_area_c + v.curves_flat, 0);
    EXPECT_EQ(std::vector<int>({v.offset_boundary_color, v.wiped_area_color, v.test_area_a_color, v.test_area_b_color,
                                v.test_area_c_color, v.curves_flat_color}),
              std::vector<int>({4, 4, 1, 1, 1, 6}));
    EXPECT_EQ(v.wiper_precision, 1.0);
    EXPECT_EQ(std::vector<double>(v.percent_onepiece, v.percent_onepiece + 3), std::vector<double>({80, 94, 99}));
    EXPECT_EQ(std::vector<double>(v.percent_multipiece, v.percent_multipiece + 3), std::vector<double>({65, 70, 84}));
    EXPECT_EQ(std::vector<double>(v.percent_eec, v.percent_eec + 2), std::vector<double>({98, 80}));
    // The built-in offset depends on the part's units: 25.4 for units 0 and 1.0 for units 1.
    EXPECT_EQ(v.dark_band_offset, units == 0 ? 25.4 : 1.0);
    EXPECT_EQ(v.req_source_type, 0);
    // Arm: park, wipe, blade angle.
    const double angles[ZR_WS_WIPER_ARM_COUNT][3] = {{170, 90, 10},  {170, 90, 10}, {10, 90, -10}, {10, 90, -10},
                                                     {170, 90, 10},  {10, 90, -10}, {10, 160, -10}};
    // Each arm takes lengths of 500 (units 0) or 20 (units 1) and its own park, wipe and blade
    // angles from the matching row of `angles`.
    for (int i = 0; i < ZR_WS_WIPER_ARM_COUNT; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(v.wiper[i].arm_length, units == 0 ? 500.0 : 20.0);
      EXPECT_EQ(v.wiper[i].blade_length, units == 0 ? 500.0 : 20.0);
      EXPECT_EQ(v.wiper[i].park_angle, angles[i][0]);
      EXPECT_EQ(v.wiper[i].wipe_angle, angles[i][1]);
      EXPECT_EQ(v.wiper[i].blade_angle, angles[i][2]);
    }
  }
}

// A units code that is neither 0 nor 1 applies neither the _MU nor the _EU keys. The length fields
// are preset to -1 so that any write to them would show.
TEST(WswizDefaults, AnotherUnitsCodeReadsNoLengthKeys) {
  host::resetSession();
  host::session().customerDefaults["ZR_WS_DARK_BAND_OFFSET_MU"] = "30";
  host::session().customerDefaults["ZR_WS_WIPER_SINGLE_ARM_LENGTH_EU"] = "30";
  V v;
  std::memset(&v, 0, sizeof v);
  v.units = 2;
  v.dark_band_offset = -1;
  // Both lengths of every arm are set to -1 here; the reader must leave all of them as they are.
  for (ZR_ws_wiper_arm_s& arm : v.wiper) arm.arm_length = arm.blade_length = -1;
  ZR_WSWIZ_read_default_values(&v);
  EXPECT_EQ(v.dark_band_offset, -1);
  for (const ZR_ws_wiper_arm_s& arm : v.wiper) {
    EXPECT_EQ(arm.arm_length, -1);
    EXPECT_EQ(arm.blade_length, -1);
  }
  // The angles are still filled for units 2: the single arm's wipe angle takes its built-in 160,
  // so only the length keys depend on the units.
  EXPECT_EQ(v.wiper[ZR_WS_SINGLE].wipe_angle, 160);
}

// One key: the part's units, its text, the field it fills and the value
// read from it (a key of the other unit system leaves the built-in value).
struct KeyRow {
  // The customer default key that is set, alone, for this row.
  std::string key;
  int units;
  const char* text;
  // Byte offset of the field in V, taken through offsetof, including array elements such as
  // wiper[6].wipe_angle.
  std::size_t offset;
  // Chooses whether the field is read as a double through realAt or as an int through intAt.
  bool real;
  // For int fields this is cast to int before it is compared, so every expected int value must be
  // whole.
  double expected;
};

// WS_AT is shorthand for offsetof on V. The rows cover the accepted texts ("red" gives 2, "yes",
// "on" and "true" give 1), texts that do not convert, and values just inside and just outside each
// field's range. For example, "ZR_WS_DARK_BAND_OFFSET_EU" with units 0 leaves the built-in 25.4.
std::vector<KeyRow> keyRows() {
#define WS_AT(field) offsetof(V, field)
  std::vector<KeyRow> rows = {
      {"ZR_WS_STANDARD", 0, "3", WS_AT(standard), false, 3},
      {"ZR_WS_VEHICLE_TYPE", 0, "2", WS_AT(vehicle_type), false, 2},
      {"ZR_WS_VEHICLE_OVERALL_WIDTH", 0, "1", WS_AT(vehicle_overall_width), false, 1},
      {"ZR_WS_INPUT_METHOD", 0, "2", WS_AT(input_method), false, 2},
      {"ZR_WS_WINDSHIELD_TYPE", 0, "1", WS_AT(windshield_type), false, 1},
      {"ZR_WS_OFFSET_BOUNDARY_COLOR", 0, "red", WS_AT(offset_boundary_color), false, 2},
      {"ZR_WS_WIPED_AREA", 0, "yes", WS_AT(wiped_area), false, 1},
      {"ZR_WS_WIPED_AREA_COLOR", 0, "7", WS_AT(wiped_area_color), false, 7},
      {"ZR_WS_WIPER_SYSTEM_TYPE", 0, "2", WS_AT(wiper_system_type), false, 2},
      {"ZR_WS_WIPER_PRECISION", 0, "0.25", WS_AT(wiper_precision), true, 0.25},
      {"ZR_WS_TEST_AREA_A", 0, "on", WS_AT(test_area_a), false, 1},
      {"ZR_WS_TEST_AREA_A_COLOR", 0, "11", WS_AT(test_area_a_color), false, 11},
      {"ZR_WS_TEST_AREA_B", 0, "true", WS_AT(test_area_b), false, 1},
      {"ZR_WS_TEST_AREA_B_COLOR", 0, "12", WS_AT(test_area_b_color), false, 12},
      {"ZR_WS_TEST_AREA_C", 0, "1", WS_AT(test_area_c), false, 1},
      {"ZR_WS_TEST_AREA_C_COLOR", 0, "13", WS_AT(test_area_c_color), false, 13},
      {"ZR_WS_CURVES_FLAT", 0, "1", WS_AT(curves_flat), false, 1},
      {"ZR_WS_CURVES_FLAT_COLOR", 0, "9", WS_AT(curves_flat_color), false, 9},
      {"ZR_WS_TEST_AREA_A_PERCENT_ONEPIECE", 0, "81", WS_AT(percent_onepiece[0]), true, 81},
      {"ZR_WS_TEST_AREA_B_PERCENT_ONEPIECE", 0, "95", WS_AT(percent_onepiece[1]), true, 95},
      {"ZR_WS_TEST_AREA_C_PERCENT_ONEPIECE", 0, "99.5", WS_AT(percent_onepiece[2]), true, 99.5},
      {"ZR_WS_TEST_AREA_A_PERCENT_MULTIPIECE", 0, "66", WS_AT(percent_multipiece[0]), true, 66},
      {"ZR_WS_TEST_AREA_B_PERCENT_MULTIPIECE", 0, "71", WS_AT(percent_multipiece[1]), true, 71},
      {"ZR_WS_TEST_AREA_C_PERCENT_MULTIPIECE", 0, "85", WS_AT(percent_multipiece[2]), true, 85},
      {"ZR_WS_TEST_AREA_A_PERCENT_EEC", 0, "97", WS_AT(percent_eec[0]), true, 97},
      {"ZR_WS_TEST_AREA_B_PERCENT_EEC", 0, "79", WS_AT(percent_eec[1]), true, 79},
      {"ZR_WS_DARK_BAND_OFFSET_MU", 0, "30", WS_AT(dark_band_offset), true, 30},
      {"ZR_WS_DARK_BAND_OFFSET_EU", 1, "1.5", WS_AT(dark_band_offset), true, 1.5},
      {"ZR_WS_DARK_BAND_OFFSET_EU", 0, "1.5", WS_AT(dark_band_offset), true, 25.4},
      {"ZR_WS_DARK_BAND_OFFSET_MU", 1, "30", WS_AT(dark_band_offset), true, 1.0},
      {"ZR_WS_WIPER_LHD_TANDEM_LEFT_ARM_LENGTH_MU", 0, "510", WS_AT(wiper[0].arm_length), true, 510},
      {"ZR_WS_WIPER_SINGLE_WIPE_ANG", 0, "150", WS_AT(wiper[6].wipe_angle), true, 150},
      {"ZR_WS_WIPER_SINGLE_WIPE_ANG", 1, "150", WS_AT(wiper[6].wipe_angle), true, 150},
      {"ZR_REQUIREMENT_SETTING_WVZ_TYPE_UNX", 0, "3", WS_AT(req_source_type), false, 3},
      {"ZR_REQUIREMENT_SETTING_WVZ_TYPE_WIN", 0, "5", WS_AT(req_source_type), false, 5},
      // A value that does not convert is no value.
      {"ZR_WS_STANDARD", 0, "ECE", WS_AT(standard), false, 0},
      {"ZR_WS_WIPER_PRECISION", 0, "fine", WS_AT(wiper_precision), true, 1.0},
      // A value its field takes at the edge is taken; one past the edge is
      // no value: the last item of each choice or list and one past it,
      // the ends of the colour table, a percentage, the dark band step's
      // offset and the wiper step's precision, lengths and angles.
      {"ZR_WS_STANDARD", 0, "4", WS_AT(standard), false, 4},
      {"ZR_WS_STANDARD", 0, "5", WS_AT(standard), false, 0},
      {"ZR_WS_STANDARD", 0, "-1", WS_AT(standard), false, 0},
      {"ZR_WS_VEHICLE_TYPE", 0, "8", WS_AT(vehicle_type), false, 8},
      {"ZR_WS_VEHICLE_TYPE", 0, "9", WS_AT(vehicle_type), false, 0},
      {"ZR_WS_VEHICLE_OVERALL_WIDTH", 0, "3", WS_AT(vehicle_overall_width), false, 3},
      {"ZR_WS_VEHICLE_OVERALL_WIDTH", 0, "4", WS_AT(vehicle_overall_width), false, 0},
      {"ZR_WS_INPUT_METHOD", 0, "3", WS_AT(input_method), false, 0},
      {"ZR_WS_WINDSHIELD_TYPE", 0, "2", WS_AT(windshield_type), false, 0},
      {"ZR_WS_WINDSHIELD_TYPE", 0, "-1", WS_AT(windshield_type), false, 0},
      {"ZR_WS_WIPER_SYSTEM_TYPE", 0, "3", WS_AT(wiper_system_type), false, 0},
      {"ZR_WS_OFFSET_BOUNDARY_COLOR", 0, "255", WS_AT(offset_boundary_color), false, 255},
      {"ZR_WS_OFFSET_BOUNDARY_COLOR", 0, "256", WS_AT(offset_boundary_color), false, 4},
      {"ZR_WS_WIPED_AREA_COLOR", 0, "-1", WS_AT(wiped_area_color), false, 4},
      {"ZR_WS_TEST_AREA_A_COLOR", 0, "99999999", WS_AT(test_area_a_color), false, 1},
      {"ZR_WS_CURVES_FLAT_COLOR", 0, "0", WS_AT(curves_flat_color), false, 0},
      {"ZR_WS_WIPER_PRECISION", 0, "0", WS_AT(wiper_precision), true, 1.0},
      {"ZR_WS_WIPER_PRECISION", 0, "0.001", WS_AT(wiper_precision), true, 0.001},
      {"ZR_WS_TEST_AREA_A_PERCENT_ONEPIECE", 0, "100", WS_AT(percent_onepiece[0]), true, 100},
      {"ZR_WS_TEST_AREA_A_PERCENT_ONEPIECE", 0, "100.5", WS_AT(percent_onepiece[0]), true, 80},
      {"ZR_WS_TEST_AREA_C_PERCENT_MULTIPIECE", 0, "0", WS_AT(percent_multipiece[2]), true, 0},
      {"ZR_WS_TEST_AREA_B_PERCENT_EEC", 0, "-5", WS_AT(percent_eec[1]), true, 80},
      {"ZR_WS_DARK_BAND_OFFSET_MU", 0, "0", WS_AT(dark_band_offset), true, 0},
      {"ZR_WS_DARK_BAND_OFFSET_MU", 0, "-0.001", WS_AT(dark_band_offset), true, 25.4},
      {"ZR_WS_DARK_BAND_OFFSET_EU", 1, "-5", WS_AT(dark_band_offset), true, 1.0},
      {"ZR_WS_WIPER_LHD_TANDEM_LEFT_ARM_LENGTH_MU", 0, "0", WS_AT(wiper[0].arm_length), true, 500},
      {"ZR_WS_WIPER_SINGLE_BLADE_LENGTH_EU", 1, "-5", WS_AT(wiper[6].blade_length), true, 20},
      {"ZR_WS_WIPER_LHD_TANDEM_LEFT_PARK_ANG", 0, "-90", WS_AT(wiper[0].park_angle), true, -90},
      {"ZR_WS_WIPER_LHD_TANDEM_LEFT_PARK_ANG", 0, "269.99", WS_AT(wiper[0].park_angle), true, 269.99},
      {"ZR_WS_WIPER_LHD_TANDEM_LEFT_PARK_ANG", 0, "270", WS_AT(wiper[0].park_angle), true, 170},
      {"ZR_WS_WIPER_LHD_TANDEM_LEFT_PARK_ANG", 0, "-90.5", WS_AT(wiper[0].park_angle), true, 170},
      {"ZR_WS_WIPER_SINGLE_WIPE_ANG", 0, "0.1", WS_AT(wiper[6].wipe_angle), true, 0.1},
      {"ZR_WS_WIPER_SINGLE_WIPE_ANG", 0, "359.9", WS_AT(wiper[6].wipe_angle), true, 359.9},
      {"ZR_WS_WIPER_SINGLE_WIPE_ANG", 0, "0", WS_AT(wiper[6].wipe_angle), true, 160},
      {"ZR_WS_WIPER_SINGLE_WIPE_ANG", 0, "360", WS_AT(wiper[6].wipe_angle), true, 160},
      {"ZR_WS_WIPER_RHD_TANDEM_LEFT_BLADE_ANG", 0, "89.9", WS_AT(wiper[2].blade_angle), true, 89.9},
      {"ZR_WS_WIPER_RHD_TANDEM_LEFT_BLADE_ANG", 0, "-89.9", WS_AT(wiper[2].blade_angle), true, -89.9},
      {"ZR_WS_WIPER_RHD_TANDEM_LEFT_BLADE_ANG", 0, "90", WS_AT(wiper[2].blade_angle), true, -10},
      {"ZR_WS_WIPER_RHD_TANDEM_LEFT_BLADE_ANG", 0, "-90", WS_AT(wiper[2].blade_angle), true, -10},
  };
  // Every arm's lengths in its own unit system, and its angles.
  const char* stems[ZR_WS_WIPER_ARM_COUNT] = {"LHD_TANDEM_LEFT", "LHD_TANDEM_RIGHT", "RHD_TANDEM_LEFT",
                                              "RHD_TANDEM_RIGHT", "OPPOSITE_LEFT", "OPPOSITE_RIGHT", "SINGLE"};
  // Adds nine rows for each of the ZR_WS_WIPER_ARM_COUNT arms: each length key in its own unit
  // system and in the other one, plus the three angle keys.
  for (int i = 0; i < ZR_WS_WIPER_ARM_COUNT; ++i) {
    const std::string stem = std::string("ZR_WS_WIPER_") + stems[i];
    // The base offset of arm i within the wiper array. For i = 2 this is offsetof(V, wiper) + 2 *
    // sizeof(ZR_ws_wiper_arm_s); the field offset inside the arm is added per row.
    const std::size_t arm = WS_AT(wiper) + i * sizeof(ZR_ws_wiper_arm_s);
    rows.push_back({stem + "_ARM_LENGTH_MU", 0, "601", arm + offsetof(ZR_ws_wiper_arm_s, arm_length), true, 601});
    rows.push_back({stem + "_ARM_LENGTH_EU", 1, "21", arm + offsetof(ZR_ws_wiper_arm_s, arm_length), true, 21});
    // An _EU length key read under units 0 is not applied, so the field keeps the built-in 500 for
    // units 0.
    rows.push_back({stem + "_ARM_LENGTH_EU", 0, "21", arm + offsetof(ZR_ws_wiper_arm_s, arm_length), true, 500});
    rows.push_back(
        {stem + "_BLADE_LENGTH_MU", 0, "602", arm + offsetof(ZR_ws_wiper_arm_s, blade_length), true, 602});
    rows.push_back({stem + "_BLADE_LENGTH_EU", 1, "22", arm + offsetof(ZR_ws_wiper_arm_s, blade_length), true, 22});
    // The mirror case: an _MU key under units 1 keeps the built-in 20.
    rows.push_back({stem + "_BLADE_LENGTH_MU", 1, "602", arm + offsetof(ZR_ws_wiper_arm_s, blade_length), true, 20});
    rows.push_back({stem + "_PARK_ANG", 0, "33", arm + offsetof(ZR_ws_wiper_arm_s, park_angle), true, 33});
    rows.push_back({stem + "_WIPE_ANG", 1, "34", arm + offsetof(ZR_ws_wiper_arm_s, wipe_angle), true, 34});
    rows.push_back({stem + "_BLADE_ANG", 0, "-35", arm + offsetof(ZR_ws_wiper_arm_s, blade_angle), true, -35});
  }
#undef WS_AT
  return rows;
}

// Each row is read with only its own key set. The test checks the target field, copies the
// built-in value of the row's units back into that field, and then requires the whole record to
// equal the built-in read. For example, "ZR_WS_STANDARD" = "3" reads standard 3; once that field
// is reset to 0, any other byte that still differs means the key changed another field.
TEST(WswizDefaults, EachKeyFillsItsOwnFieldAndNoOther) {
  // The two built-in records are indexed by row.units, so each row's units must be 0 or 1.
  const V builtin[2] = {readWith(0, {}), readWith(1, {})};
  for (const KeyRow& row : keyRows()) {
    SCOPED_TRACE(row.key + " = " + row.text + ", units " + std::to_string(row.units));
    V v = readWith(row.units, {{row.key, row.text}});
    if (row.real) {
      EXPECT_EQ(realAt(v, row.offset), row.expected);
      // Copying the built-in value back here makes the memcmp below check only the fields other
      // than the target.
      std::memcpy(reinterpret_cast<char*>(&v) + row.offset, reinterpret_cast<const char*>(&builtin[row.units]) + row.offset,
                  sizeof(double));
    } else {
      EXPECT_EQ(intAt(v, row.offset), static_cast<int>(row.expected));
      std::memcpy(reinterpret_cast<char*>(&v) + row.offset, reinterpret_cast<const char*>(&builtin[row.units]) + row.offset,
                  sizeof(int));
    }
    // Compares the whole record, padding included; both reads start from zeroed memory.
    EXPECT_EQ(std::memcmp(&v, &builtin[row.units], sizeof v), 0) << "another field changed";
  }
}

// There are 41 name slots across the five standards. The four null entries are the test area C
// slots of EEC and GB, which no key fills.
TEST(WswizDefaults, RequirementNamesFillTheirSlotsAndTheMissingTestAreaCStaysEmpty) {
  // Slot by slot in record order; null where no key fills the slot.
  const char* const slots[41] = {
      "ZR_WS_SAE_CLASSA_PROJ_NAME",
      "ZR_WS_SAE_CLASSA_TEST_AREA_A_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSA_TEST_AREA_B_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSA_TEST_AREA_C_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSA_TEST_AREA_A_ID_REV",
      "ZR_WS_SAE_CLASSA_TEST_AREA_B_ID_REV",
      "ZR_WS_SAE_CLASSA_TEST_AREA_C_ID_REV",
      "ZR_WS_SAE_CLASSB_PROJ_NAME",
      "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_A_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_B_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_C_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_A_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_B_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_C_PROPERTY_NAME",
      "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_A_ID_REV",
      "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_B_ID_REV",
      "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_C_ID_REV",
      "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_A_ID_REV",
      "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_B_ID_REV",
      "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_C_ID_REV",
      "ZR_WS_EEC_PROJ_NAME",
      "ZR_WS_EEC_TEST_AREA_A_PROPERTY_NAME",
      "ZR_WS_EEC_TEST_AREA_B_PROPERTY_NAME",
      nullptr,
      "ZR_WS_EEC_TEST_AREA_A_ID_REV",
      "ZR_WS_EEC_TEST_AREA_B_ID_REV",
      nullptr,
      "ZR_WS_FMVSS_PROJ_NAME",
      "ZR_WS_FMVSS_TEST_AREA_A_PROPERTY_NAME",
      "ZR_WS_FMVSS_TEST_AREA_B_PROPERTY_NAME",
      "ZR_WS_FMVSS_TEST_AREA_C_PROPERTY_NAME",
      "ZR_WS_FMVSS_TEST_AREA_A_ID_REV",
      "ZR_WS_FMVSS_TEST_AREA_B_ID_REV",
      "ZR_WS_FMVSS_TEST_AREA_C_ID_REV",
      "ZR_WS_GB_PROJ_NAME",
      "ZR_WS_GB_TEST_AREA_A_PROPERTY_NAME",
      "ZR_WS_GB_TEST_AREA_B_PROPERTY_NAME",
      nullptr,
      "ZR_WS_GB_TEST_AREA_A_ID_REV",
      "ZR_WS_GB_TEST_AREA_B_ID_REV",
      nullptr,
  };
  std::vector<std::pair<std::string, std::string>> keys;
  // Only the non-null slots get a key. Each value names its key, so a name that lands in the wrong
  // slot shows which key it came from.
  for (const char* key : slots)
    if (key) keys.push_back({key, std::string("value of ") + key});
  // 41 slots minus the 4 null ones leave 37 keys.
  ASSERT_EQ(keys.size(), 37u);
  const V v = readWith(0, keys);
  // The five standards' names lie one after another, 41 texts of 133.
  static_assert(offsetof(V, wiper) - offsetof(V, sae_class_a) >= 41 * ZR_WS_TEXT_SIZE, "names fit");
  // Slot i lies at first + i * ZR_WS_TEXT_SIZE, because the names of the five standards are laid
  // out one after another from sae_class_a.project.
  const char* first = v.sae_class_a.project;
  // The last slot, gb.id[2], must lie exactly 40 slot widths after the first; this confirms the
  // layout the loop below walks.
  ASSERT_EQ(v.gb.id[2] - first, 40 * ZR_WS_TEXT_SIZE);
  for (int i = 0; i < 41; ++i) {
    SCOPED_TRACE(i);
    // A null slot must read as an empty string, because no key was set for it.
    EXPECT_STREQ(first + i * ZR_WS_TEXT_SIZE, slots[i] ? (std::string("value of ") + slots[i]).c_str() : "");
  }

  // A name longer than a slot is cut to 132 characters; a key without a
  // setting gives an empty name.
  const std::string longName(200, 'n');
  // A 200-character name is read into a slot whose text is cut to 132 characters.
  const V cut = readWith(0, {{"ZR_WS_FMVSS_TEST_AREA_C_ID_REV", longName}});
  // Only the first 132 characters remain, which leaves room in the slot for the terminator.
  EXPECT_EQ(std::string(cut.fmvss.id[2]), longName.substr(0, 132));
  // fmvss.project has no key in this read and must come out empty.
  EXPECT_STREQ(cut.fmvss.project, "");
}

// A fault armed on the requirement source query makes that query fail with code 7302. The reader
// must raise a Corvane::Error::Exception that carries the same code.
TEST(WswizDefaults, AFailingRequirementSourceQueryIsRaised) {
  host::resetSession();
  host::armFault({"ZR_read_def_validation_req_source_type", 7302, 1, 1, "return"});
  V v;
  std::memset(&v, 0, sizeof v);
  try {
    ZR_WSWIZ_read_default_values(&v);
    // Reached only if the reader returned without raising.
    ADD_FAILURE() << "no failure raised";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 7302);
  }
  // Runs after both paths, since the catch handles the exception, so the armed fault cannot affect
  // later tests.
  host::clearFaults();
}

}  // namespace wswiz_defaults_test
