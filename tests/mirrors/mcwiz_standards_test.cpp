// The mirror locations' standard lists and their row/code mapping, the
// customer-default record in millimetre and inch parts, and the lookup of a
// standard's legal radius range and target values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/session.h"
#include "host/part.h"
#include "mirrors/zr_mcwiz_defaults.h"
#include "mirrors/zr_mcwiz_standards.h"

namespace mcwiz_standards_test {

// One expected entry of a standard list. Location and row pick the entry, and code is the number
// the mapping gives for that row. Code is also the index lengthFields and the lookup use into the
// default record's per-side arrays. Key is the number written into the customer-default key names.
struct ListRow {
  int location, row, code, key;
  const char* text;
};

// Rows are listed per location in row order: six for location 0, eight for 1 and thirteen for 2.
// Code and row differ only for locations 1 and 2. For example, location 1 row 1 shows code 5 but
// key 14, so a code, a row and a key number must never be mixed up.
const ListRow kLists[] = {
    {0, 0, 0, 0, "USA - Canada..........................FMVSS111 - CMVSS111"},
    {0, 1, 1, 1, "Europe..................................2003/97/EC - ECE R46.02"},
    {0, 2, 2, 2, "Japan...................................Article 44/TRIAS 29/TRIAS 39"},
    {0, 3, 3, 3, "Australia................................ADR 14/02"},
    {0, 4, 4, 4, "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422"},
    {0, 5, 5, 5, "China..................................GB 15084 - 1994"},
    {1, 0, 0, 0, "USA - Canada..........................FMVSS111 - CMVSS111"},
    {1, 1, 5, 14, "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02"},
    {1, 2, 6, 15, "Europe (M1/N1 & Class III Mirror) far....2003/97/EC - ECE R46.02"},
    {1, 3, 1, 1, "Europe..................................71/127/EU - ECE R46.01(Superceded)"},
    {1, 4, 2, 2, "Japan...................................Article 44/TRIAS 29/TRIAS 39"},
    {1, 5, 3, 3, "Australia................................ADR 14/02"},
    {1, 6, 4, 4, "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422"},
    {1, 7, 7, 5, "China..................................GB 15084 - 1994"},
    {2, 0, 0, 0, "USA - Canada..........................FMVSS111 - CMVSS111"},
    {2, 1, 8, 14, "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02"},
    {2, 2, 9, 15, "Europe (M1/N1 & Class III Mirror) far....2003/97/EC - ECE R46.02"},
    {2, 3, 1, 11, "Europe(M1/N1 only)...................71/127/EU - ECE R46.01(Superceded)"},
    {2, 4, 2, 12, "Europe(Not M1/N1) near..............71/127/EU - ECE R46.01(Superceded)"},
    {2, 5, 3, 13, "Europe(Not M1/N1) far................71/127/EU - ECE R46.01(Superceded)"},
    {2, 6, 4, 2, "Japan...................................Article 44/TRIAS 29/TRIAS 39"},
    {2, 7, 5, 3, "Australia................................ADR 14/02"},
    {2, 8, 6, 41, "Saudi Arabia - Gulf States (near)....SSA 770/771 GS 421/422"},
    {2, 9, 7, 42, "Saudi Arabia - Gulf States (far)......SSA 770/771 GS 421/422"},
    {2, 10, 10, 51, "China(M1/N1 only)...........................GB 15084 - 1994"},
    {2, 11, 11, 52, "China(Not M1/N1) near.......................GB 15084 - 1994"},
    {2, 12, 12, 53, "China(Not M1/N1) far........................GB 15084 - 1994"},
};

TEST(MirrorStandards, EachListShowsItsTextsAndMapsRowsToCodesBothWays) {
  // Tallies the table's rows per location, so the check after the loop can prove that each list
  // has no rows beyond the ones the table names.
  int counts[3] = {0, 0, 0};
  for (const ListRow& r : kLists) {
    SCOPED_TRACE("location " + std::to_string(r.location) + " row " + std::to_string(r.row));
    int count = 0;
    const ZR_mc_standard_row_s* list = ZR_MCWIZ_ask_standard_list(r.location, &count);
    // Checked before the indexing below, so a list shorter than the table stops the case instead
    // of reading past its end.
    ASSERT_LT(r.row, count);
    EXPECT_STREQ(list[r.row].text, r.text);
    EXPECT_EQ(list[r.row].code, r.code);
    EXPECT_EQ(list[r.row].key_number, r.key);
    // Row to code first: code starts at -99 so that a call which leaves it unwritten fails the
    // next check.
    int code = -99, row = r.row;
    ZR_MCWIZ_map_standard_index(true, r.location, &code, &row);
    EXPECT_EQ(code, r.code);
    // Row is cleared, while code still holds the value just mapped, so this is a round trip. For
    // example, location 1 row 3 gives code 1, and code 1 gives back row 3.
    row = -99;
    ZR_MCWIZ_map_standard_index(false, r.location, &code, &row);
    EXPECT_EQ(row, r.row);
    ++counts[r.location];
  }
  // Only the count is wanted here, so the returned list is dropped.
  for (int location = 0; location < 3; ++location) {
    int count = 0;
    ZR_MCWIZ_ask_standard_list(location, &count);
    EXPECT_EQ(count, counts[location]) << "location " << location;
  }
}

// Locations 3, -1 and 42 lie outside 0..2 and must share the passenger-side table itself. The
// pointers are compared, not just the texts.
TEST(MirrorStandards, AnyOtherLocationIsThePassengerSideAndOutsideNumbersPassThrough) {
  for (int location : {3, -1, 42}) {
    int count = 0;
    EXPECT_EQ(ZR_MCWIZ_ask_standard_list(location, &count), ZR_MCWIZ_ask_standard_list(2, &count));
    // Row 6 is Japan in location 2 with code 4, so any other location has to map through that same
    // list.
    int code = 0, row = 6;
    ZR_MCWIZ_map_standard_index(true, location, &code, &row);
    EXPECT_EQ(code, 4) << "Japan at location " << location;
  }
  // Numbers that no row or code of the list holds come back unchanged in either direction. For
  // example, location 0 has rows 0..5, so row 9 gives code 9, and code 20 at location 2 gives row
  // 20. Negative numbers pass through the same way.
  struct Case {
    int location;
    bool rowToCode;
    int in, out;
  } const cases[] = {
      {0, true, 9, 9},   {0, false, -2, -2}, {1, true, 8, 8},   {1, false, 9, 9},
      {1, true, -1, -1}, {2, true, 13, 13},  {2, false, 20, 20}, {2, false, -3, -3},
  };
  for (const Case& c : cases) {
    // The side being written starts at -99 and the other holds the input, so the check sees only
    // what the mapping wrote.
    int code = c.rowToCode ? -99 : c.in, row = c.rowToCode ? c.in : -99;
    ZR_MCWIZ_map_standard_index(c.rowToCode, c.location, &code, &row);
    EXPECT_EQ(c.rowToCode ? code : row, c.out) << "location " << c.location << " number " << c.in;
  }
}

// A session with a new work part of the given units and the given keys.
class MirrorDefaults : public ::testing::Test {
 protected:
  // Resets the session after each case, so no part or customer key carries into the next one.
  void TearDown() override { host::resetSession(); }
  // Each read starts from a reset session with a new part in the given units. So keys set by an
  // earlier read are gone, and only the keys passed here apply.
  ZR_mc_default_value_s read(int units, const std::vector<std::pair<std::string, std::string>>& keys = {},
                             int* status = nullptr) {
    host::resetSession();
    host::newPart("mirror", units);
    for (const auto& k : keys) host::session().customerDefaults[k.first] = k.second;
    // Zero-filled, so the check sees only fields the reader wrote.
    ZR_mc_default_value_s values{};
    const int rc = ZR_MCWIZ_read_default_values(&values);
    // The status is optional because most cases check only the filled record.
    if (status) *status = rc;
    return values;
  }
};

// Every length field with its key (without the unit suffix) in field order,
// the two inside angles with their keys as they are, built from the lists'
// key numbers.
std::vector<std::pair<std::string, double*>> lengthFields(ZR_mc_default_value_s& v, std::vector<std::string>* angles,
                                                          std::vector<double*>* angleFields) {
  // Order is the system minimum and maximum, then each inside code, then the driver rows and the
  // passenger rows in kLists order. Two callers walking two records therefore pair their fields by
  // index. Each row writes its values at index code under the name built from key. For example,
  // location 1 row 1 gives ZR_MC_DRTAR_DATA_14D for driver_target[5][0].
  std::vector<std::pair<std::string, double*>> out = {{"ZR_MC_SYSTEMRAD_MIN", &v.system_radius_min},
                                                      {"ZR_MC_SYSTEMRAD_MAX", &v.system_radius_max}};
  for (int c = 0; c < ZR_MC_INSIDE_CODES; ++c) {
    const std::string base = "ZR_MC_INTAR_DATA_" + std::to_string(c);
    out.push_back({base + "D", &v.inside_target[c][0]});
    // Inside codes 0 and 3 hold an angle in their second slot. It goes to the separate angle lists
    // under an A key, which has no unit suffix.
    if (c == 0 || c == 3) {
      angles->push_back(base + "A");
      angleFields->push_back(&v.inside_target[c][1]);
    } else {
      out.push_back({base + "W", &v.inside_target[c][1]});
    }
  }
  // Each list row adds five keys: the target distance and width, then the default, legal minimum
  // and legal maximum radius.
  auto side = [&](int location, const char* s, double (*target)[2], double* radius, double* lmin, double* lmax) {
    for (const ListRow& r : kLists) {
      if (r.location != location) continue;
      const std::string k = std::to_string(r.key);
      out.push_back({std::string("ZR_MC_") + s + "TAR_DATA_" + k + "D", &target[r.code][0]});
      out.push_back({std::string("ZR_MC_") + s + "TAR_DATA_" + k + "W", &target[r.code][1]});
      out.push_back({std::string("ZR_MC_") + s + "DEF_RADIUS_" + k, &radius[r.code]});
      out.push_back({std::string("ZR_MC_") + s + "LEGMIN_RADIUS_" + k, &lmin[r.code]});
      out.push_back({std::string("ZR_MC_") + s + "LEGMAX_RADIUS_" + k, &lmax[r.code]});
    }
  };
  side(1, "DR", v.driver_target, v.driver_default_radius, v.driver_legal_min, v.driver_legal_max);
  side(2, "PA", v.passenger_target, v.passenger_default_radius, v.passenger_legal_min, v.passenger_legal_max);
  return out;
}

TEST_F(MirrorDefaults, EveryKeyFillsItsFieldWithTheSuffixOfThePartsUnits) {
  // Both suffixes of every length key are set to different numbers: a
  // millimetre part must take the _MU one, an inch part the _EU one. The
  // system's upper bound (the second field) is set above every radius, so
  // that each radius lies within the system's bounds.
  ZR_mc_default_value_s names{};
  std::vector<std::string> angleKeys;
  std::vector<double*> unused;
  // Only the key names are wanted here: the pointers into this zero record are never read.
  const auto fields = lengthFields(names, &angleKeys, &unused);
  // Field i gets base + i, so every key holds a distinct number and a field filled from the wrong
  // key shows. Field 1, the system maximum, gets base + 999 instead. That keeps every radius
  // inside the bounds, for example 1000 ≤ 1002..1116 ≤ 1999 in a millimetre part.
  auto number = [](std::size_t i, double base) { return base + (i == 1 ? 999.0 : static_cast<double>(i)); };
  std::vector<std::pair<std::string, std::string>> keys = {{"ZR_MC_ALLOW_MIRROR_ROTATION", "no"}};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    keys.push_back({fields[i].first + "_MU", std::to_string(number(i, 1000))});
    keys.push_back({fields[i].first + "_EU", std::to_string(number(i, 5000))});
  }
  // The angle keys get 30 and 31. They carry no unit suffix, so both units read the same angles.
  for (std::size_t i = 0; i < angleKeys.size(); ++i) keys.push_back({angleKeys[i], std::to_string(30 + i)});
  // The count is 1 rotation key, plus 2 × 117 length keys, plus 2 angle keys. The 117 is 2 system
  // fields, 10 inside fields, 40 driver fields and 65 passenger fields. This sum holds when
  // ZR_MC_INSIDE_CODES is 6.
  EXPECT_EQ(keys.size(), 237u);
  for (int units : {PART_UNITS_MM, PART_UNITS_INCH}) {
    SCOPED_TRACE(units == PART_UNITS_MM ? "millimetres" : "inches");
    int status = -1;
    ZR_mc_default_value_s v = read(units, keys, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(v.units, units);
    EXPECT_FALSE(v.allow_mirror_rotation);
    std::vector<std::string> angles;
    std::vector<double*> angleFields;
    // Walking the read record in the same order pairs got[i] with keys built from fields[i], so
    // each field must hold number(i) of its units' base.
    const auto got = lengthFields(v, &angles, &angleFields);
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(*got[i].second, number(i, units == PART_UNITS_MM ? 1000.0 : 5000.0)) << got[i].first;
    for (std::size_t i = 0; i < angleFields.size(); ++i) EXPECT_EQ(*angleFields[i], 30.0 + i) << angles[i];
  }
}

TEST_F(MirrorDefaults, WithoutKeysEveryFieldTakesTheBuiltInOfThePartsUnits) {
  // Read through a small accessor so that one table covers every field kind.
  struct Row {
    // A plain function pointer works here because the lambdas below capture nothing.
    const char* id;
    double (*field)(const ZR_mc_default_value_s&);
    double mm, in;
  };
  const Row rows[] = {
      {"system min", [](const ZR_mc_default_value_s& v) { return v.system_radius_min; }, 100, 3.937007874},
      {"system max", [](const ZR_mc_default_value_s& v) { return v.system_radius_max; }, 999999, 39370.03937},
      {"inside 0 distance", [](const ZR_mc_default_value_s& v) { return v.inside_target[0][0]; }, 60960, 2400},
      {"inside 0 angle", [](const ZR_mc_default_value_s& v) { return v.inside_target[0][1]; }, 20, 20},
      {"inside 3 angle", [](const ZR_mc_default_value_s& v) { return v.inside_target[3][1]; }, 20, 20},
      {"inside 5 width", [](const ZR_mc_default_value_s& v) { return v.inside_target[5][1]; }, 20000, 787.4015748},
      {"driver 0 width", [](const ZR_mc_default_value_s& v) { return v.driver_target[0][1]; }, 2438, 95.98425197},
      {"driver 3 max", [](const ZR_mc_default_value_s& v) { return v.driver_legal_max[3]; }, 999999, 39370.03937},
      {"driver 3 min", [](const ZR_mc_default_value_s& v) { return v.driver_legal_min[3]; }, 100, 3.937007874},
      {"driver 4 radius", [](const ZR_mc_default_value_s& v) { return v.driver_default_radius[4]; }, 1200,
       47.24409449},
      {"driver 5 distance", [](const ZR_mc_default_value_s& v) { return v.driver_target[5][0]; }, 4000,
       157.48031496},
      {"driver 6 distance", [](const ZR_mc_default_value_s& v) { return v.driver_target[6][0]; }, 20000,
       787.401574803},
      {"driver 7 min", [](const ZR_mc_default_value_s& v) { return v.driver_legal_min[7]; }, 1200, 47.24409449},
      {"passenger 0 min", [](const ZR_mc_default_value_s& v) { return v.passenger_legal_min[0]; }, 889.01,
       35.0003937},
      {"passenger 0 max", [](const ZR_mc_default_value_s& v) { return v.passenger_legal_max[0]; }, 1650,
       64.96062992},
      {"passenger 2 width", [](const ZR_mc_default_value_s& v) { return v.passenger_target[2][1]; }, 750,
       29.52759906},
      {"passenger 6 radius", [](const ZR_mc_default_value_s& v) { return v.passenger_default_radius[6]; }, 1200,
       47.24409449},
      {"passenger 7 distance", [](const ZR_mc_default_value_s& v) { return v.passenger_target[7][0]; }, 30000,
       1181.12362},
      {"passenger 9 distance", [](const ZR_mc_default_value_s& v) { return v.passenger_target[9][0]; }, 20000,
       787.40157},
      {"passenger 12 distance", [](const ZR_mc_default_value_s& v) { return v.passenger_target[12][0]; }, 30000,
       1181.102362},
  };
  // Each read resets the session, so the inch part sees no keys from the millimetre read.
  const ZR_mc_default_value_s mm = read(PART_UNITS_MM);
  const ZR_mc_default_value_s in = read(PART_UNITS_INCH);
  EXPECT_EQ(mm.units, 0);
  EXPECT_NE(in.units, 0);
  // With no rotation key the reader allows rotation in both units.
  EXPECT_TRUE(mm.allow_mirror_rotation);
  EXPECT_TRUE(in.allow_mirror_rotation);
  for (const Row& r : rows) {
    EXPECT_EQ(r.field(mm), r.mm) << r.id;
    EXPECT_EQ(r.field(in), r.in) << r.id;
  }
  // Every inch built-in is the metric one over 25.4 to the digits written,
  // but for the four that are used as written.
  ZR_mc_default_value_s m = mm, i = in;
  std::vector<std::string> angleKeys;
  std::vector<double*> mAngles, iAngles;
  const auto mf = lengthFields(m, &angleKeys, &mAngles);
  const auto inf = lengthFields(i, &angleKeys, &iAngles);
  // Only length fields are compared; the angles go to the separate lists. For example, the system
  // maximum is 999999 / 25.4 = 39370.0787…. The built-in is 39370.03937, so it passes within the
  // tolerance of 2e-5 × 39370 ≈ 0.79.
  for (std::size_t k = 0; k < mf.size(); ++k) {
    const double quotient = *mf[k].second / 25.4;
    // ZR_MC_PATAR_DATA_42D is passenger code 7: 30000 / 25.4 = 1181.1024, against a built-in of
    // 1181.12362. It is given an absolute tolerance of 0.03 instead of the relative one.
    EXPECT_NEAR(*inf[k].second, quotient, mf[k].first == "ZR_MC_PATAR_DATA_42D" ? 0.03 : 2e-5 * quotient + 1e-8)
        << mf[k].first;
  }
}

// The returned status reflects the key read last, whatever happened to the keys before it.
TEST_F(MirrorDefaults, TheRotationKeyAndTheLastKeysStatus) {
  int status = 0;
  EXPECT_TRUE(read(PART_UNITS_MM, {}, &status).allow_mirror_rotation);
  // No key at all is set, so the last key read has no value and the status is nonzero.
  EXPECT_NE(status, 0) << "the last key has no value";
  EXPECT_FALSE(read(PART_UNITS_MM, {{"ZR_MC_ALLOW_MIRROR_ROTATION", "false"}}).allow_mirror_rotation);
  EXPECT_TRUE(read(PART_UNITS_INCH, {{"ZR_MC_ALLOW_MIRROR_ROTATION", "1"}}).allow_mirror_rotation);
  // An inch part reads the _EU key of passenger key 53 last; that is location 2's last row, code
  // 12. Setting only that key gives status 0.
  read(PART_UNITS_INCH, {{"ZR_MC_PALEGMAX_RADIUS_53_EU", "50"}}, &status);
  EXPECT_EQ(status, 0);
  read(PART_UNITS_MM, {{"ZR_MC_PALEGMAX_RADIUS_53_EU", "50"}}, &status);
  EXPECT_NE(status, 0) << "a millimetre part reads the _MU key last";
  // The value 0 is refused, so the status is nonzero. The field then keeps its built-in value,
  // 999999 at passenger_legal_max[12].
  const ZR_mc_default_value_s refused = read(PART_UNITS_MM, {{"ZR_MC_PALEGMAX_RADIUS_53_MU", "0"}}, &status);
  EXPECT_NE(status, 0) << "a last key its field does not take";
  EXPECT_EQ(refused.passenger_legal_max[12], 999999);
}

TEST_F(MirrorDefaults, AKeyItsFieldDoesNotTakeReadsAsOneWithoutAValue) {
  // Lengths take more than 0; a target angle more than 0 and less than 180
  // degrees; a default or legal radius one within the system's bounds as
  // the customer set them or as built in.
  using Field = double (*)(const ZR_mc_default_value_s&);
  // One accessor per field kind, so each case below names the field it checks.
  const Field systemMin = [](const ZR_mc_default_value_s& v) { return v.system_radius_min; };
  const Field systemMax = [](const ZR_mc_default_value_s& v) { return v.system_radius_max; };
  const Field driverDistance = [](const ZR_mc_default_value_s& v) { return v.driver_target[0][0]; };
  const Field passengerWidth = [](const ZR_mc_default_value_s& v) { return v.passenger_target[4][1]; };
  const Field insideAngle = [](const ZR_mc_default_value_s& v) { return v.inside_target[3][1]; };
  const Field driverRadius = [](const ZR_mc_default_value_s& v) { return v.driver_default_radius[0]; };
  const Field passengerMin = [](const ZR_mc_default_value_s& v) { return v.passenger_legal_min[0]; };
  const Field passengerMax = [](const ZR_mc_default_value_s& v) { return v.passenger_legal_max[0]; };
  struct Case {
    const char* id;
    int units;
    std::vector<std::pair<std::string, std::string>> keys;
    Field field;
    double expected;
  };
  // Customer system bounds of 500..2000 replace the built-in 100..999999. The legal-radius cases
  // show that the check uses the bounds the customer set.
  const std::pair<std::string, std::string> ownMin = {"ZR_MC_SYSTEMRAD_MIN_MU", "500"};
  const std::pair<std::string, std::string> ownMax = {"ZR_MC_SYSTEMRAD_MAX_MU", "2000"};
  // The bounds are inclusive for radii: 100 and 999999 are kept, while 99 and 99999999 fall back
  // to 1016. Angles need strictly more than 0 and less than 180. A refused inch radius falls back
  // to 40, which is 1016 / 25.4. A legal maximum equal to the customer maximum of 2000 is kept,
  // and 2500 falls back to 1650.
  const Case cases[] = {
      {"system min just above 0", PART_UNITS_MM, {{"ZR_MC_SYSTEMRAD_MIN_MU", "0.5"}}, systemMin, 0.5},
      {"system min 0", PART_UNITS_MM, {{"ZR_MC_SYSTEMRAD_MIN_MU", "0"}}, systemMin, 100},
      {"system max negative", PART_UNITS_INCH, {{"ZR_MC_SYSTEMRAD_MAX_EU", "-5"}}, systemMax, 39370.03937},
      {"target distance 1", PART_UNITS_MM, {{"ZR_MC_DRTAR_DATA_0D_MU", "1"}}, driverDistance, 1},
      {"target distance -5", PART_UNITS_MM, {{"ZR_MC_DRTAR_DATA_0D_MU", "-5"}}, driverDistance, 10668},
      {"target width 0", PART_UNITS_INCH, {{"ZR_MC_PATAR_DATA_2W_EU", "0"}}, passengerWidth, 157.48031496},
      {"target angle just below 180", PART_UNITS_MM, {{"ZR_MC_INTAR_DATA_3A", "179.9"}}, insideAngle, 179.9},
      {"target angle 180", PART_UNITS_MM, {{"ZR_MC_INTAR_DATA_3A", "180"}}, insideAngle, 20},
      {"target angle 0", PART_UNITS_INCH, {{"ZR_MC_INTAR_DATA_3A", "0"}}, insideAngle, 20},
      {"radius at the system min", PART_UNITS_MM, {{"ZR_MC_DRDEF_RADIUS_0_MU", "100"}}, driverRadius, 100},
      {"radius at the system max", PART_UNITS_MM, {{"ZR_MC_DRDEF_RADIUS_0_MU", "999999"}}, driverRadius, 999999},
      {"radius below the system min", PART_UNITS_MM, {{"ZR_MC_DRDEF_RADIUS_0_MU", "99"}}, driverRadius, 1016},
      {"radius above the system max", PART_UNITS_MM, {{"ZR_MC_DRDEF_RADIUS_0_MU", "99999999"}}, driverRadius,
       1016},
      {"radius in inches below the system min", PART_UNITS_INCH, {{"ZR_MC_DRDEF_RADIUS_0_EU", "3"}}, driverRadius,
       40},
      {"legal min below the customer's system min", PART_UNITS_MM,
       {ownMin, ownMax, {"ZR_MC_PALEGMIN_RADIUS_0_MU", "400"}}, passengerMin, 889.01},
      {"legal max at the customer's system max", PART_UNITS_MM,
       {ownMin, ownMax, {"ZR_MC_PALEGMAX_RADIUS_0_MU", "2000"}}, passengerMax, 2000},
      {"legal max above the customer's system max", PART_UNITS_MM,
       {ownMin, ownMax, {"ZR_MC_PALEGMAX_RADIUS_0_MU", "2500"}}, passengerMax, 1650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.field(read(c.units, c.keys)), c.expected);
  }
}

// The accessor returns one shared record. Reading an inch part into it is seen through every later
// call of the accessor, for example a system minimum of 3.937007874.
TEST_F(MirrorDefaults, TheLibrarysRecordIsTheOneEveryCallerReads) {
  ZR_mc_default_value_s* record = ZR_MCWIZ_ask_default_values();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(ZR_MCWIZ_ask_default_values(), record);
  host::resetSession();
  host::newPart("mirror", PART_UNITS_INCH);
  ZR_MCWIZ_read_default_values(record);
  EXPECT_EQ(ZR_MCWIZ_ask_default_values()->system_radius_min, 3.937007874);
}

TEST_F(MirrorDefaults, TheLookupGivesTheStandardsValuesInThePartsUnits) {
  // Each output field starts at -7, so a field the lookup does not write stays -7.
  constexpr double kKept = -7;  // what the caller set before the lookup
  struct Case {
    int units, location, code;
    // The code is the list code, not the row. Location 1 code 5 is row 1, key 14, and gives 1200 /
    // 999999 / 4000 / 1000.
    double min, max, distance, width;
  } const cases[] = {
      {PART_UNITS_MM, 0, 3, 0, 0, 60000, 20},
      {PART_UNITS_MM, 0, 1, 0, 0, 60000, 20000},
      {PART_UNITS_MM, 1, 4, 1000, 999999, 10000, 2500},
      {PART_UNITS_MM, 1, 5, 1200, 999999, 4000, 1000},
      {PART_UNITS_MM, 2, 0, 889.01, 1650, 15240, 3657.6},
      {PART_UNITS_MM, 2, 12, 1200, 999999, 30000, 3500},
      {PART_UNITS_MM, 5, 0, 889.01, 1650, 15240, 3657.6},   // any other location: passenger side
      {PART_UNITS_MM, -1, 6, 1000, 999999, 4000, 750},      // likewise
      {PART_UNITS_MM, 1, 8, kKept, kKept, kKept, kKept},     // past the driver list
      {PART_UNITS_MM, 2, -1, kKept, kKept, kKept, kKept},
      {PART_UNITS_MM, 0, 9, 0, 0, kKept, kKept},             // inside: only the limits
      {PART_UNITS_INCH, 0, 0, 0, 0, 2400, 20},
      {PART_UNITS_INCH, 1, 3, 3.937007874, 39370.03937, 433.0708661, 94.48818898},
      {PART_UNITS_INCH, 2, 0, 35.0003937, 64.96062992, 600, 144},
      {PART_UNITS_INCH, 2, 9, 47.24409449, 39370.03937, 787.40157, 157.48031496},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("units " + std::to_string(c.units) + " location " + std::to_string(c.location) + " code " +
                 std::to_string(c.code));
    // The record is read fresh per case, so only the built-in values of the case's units apply.
    const ZR_mc_default_value_s values = read(c.units);
    ZR_mc_legal_values_s legal = {kKept, kKept, kKept, kKept};
    ZR_MCWIZ_ask_legal_values(c.location, c.code, &values, &legal);
    EXPECT_EQ(legal.legal_radius_min, c.min);
    EXPECT_EQ(legal.legal_radius_max, c.max);
    EXPECT_EQ(legal.standard_distance, c.distance);
    EXPECT_EQ(legal.standard_width_angular, c.width);
  }
  // A customer's own range reaches the lookup.
  const ZR_mc_default_value_s own =
      read(PART_UNITS_INCH, {{"ZR_MC_DRLEGMIN_RADIUS_14_EU", "45"}, {"ZR_MC_DRLEGMIN_RADIUS_14_MU", "1100"}});
  ZR_mc_legal_values_s legal{};
  ZR_MCWIZ_ask_legal_values(1, 5, &own, &legal);
  EXPECT_EQ(legal.legal_radius_min, 45);
}

}  // namespace mcwiz_standards_test
