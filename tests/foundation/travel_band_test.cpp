// Tests of the seat-track-travel band lookup: the classifications in a
// millimetre and an inch part, the ordered insert, the merged table and the
// choice of table by the wanted output.
#include "foundation/zrint_util_travel.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"

namespace travel_band_test {

// Runs every case in a part of the given units (0 mm, 1 inch).
class TravelBand : public ::testing::TestWithParam<int> {
 protected:
  // Each run starts a fresh session and makes a part in the run's units, so no part or units from
  // the other run carry over into the lookups.
  void SetUp() override {
    host::resetSession();
    host::newPart("test", GetParam());
  }
  // A length given in millimetres, in the part's units.
  double len(double mm) const { return GetParam() == 1 ? mm / 25.4 : mm; }
};

// Picks which of the three lookup entry points a case calls: the basic one, the fine one (length
// only), or the merged one.
enum Lookup { kBasic, kFine, kMerged };

// One expected band: a length in millimetres, made into part units by len, and the k, vehicle
// class and percentile passed to the basic and merged lookups; the fine lookup uses only the
// length.
struct BandCase {
  const char* id;
  Lookup lookup;
  int k, vehicleClass, percentile;
  double mm;
  int band;
};

// Lengths are in millimetres, so both unit runs check one table. The midpoint case checks ties: at
// 146 mm, 152 and 140 are both 6 away, and the expected band is the lower one, 2, not 1.
const BandCase kBandCases[] = {
    {"1985 A nearest 152", kBasic, 2, 0, 0, 150, 1},
    {"1985 A midpoint goes lower", kBasic, 2, 0, 0, 146, 2},
    {"1985 A above all", kBasic, 2, 0, 0, 170, 0},
    {"1985 A exactly 102", kBasic, 2, 0, 0, 102, 5},
    {"1985 A nearer 0", kBasic, 2, 0, 0, 40, 6},
    {"1985 A nearer 102", kBasic, 2, 0, 0, 60, 5},
    {"1985 B below last", kBasic, 2, 1, 0, 40, 5},
    {"1997 A between", kBasic, 1, 0, 0, 120, 1},
    {"1997 A exactly 133", kBasic, 1, 0, 0, 133, 0},
    {"1997 A below 100", kBasic, 1, 0, 0, 99, 2},
    {"2002 A fixed seat", kBasic, 0, 0, 0, 0.5, 2},
    {"2002 A 1 mm", kBasic, 0, 0, 0, 1, 1},
    {"2002 A above", kBasic, 0, 0, 0, 200, 0},
    {"2002 A inclusive fixed", kBasic, 0, 0, 2, 0, 1},
    {"2002 A inclusive adjustable", kBasic, 0, 0, 2, 50, 0},
    {"2002 B p0 between", kBasic, 0, 1, 0, 120, 1},
    {"2002 B p0 above", kBasic, 0, 1, 0, 200, 0},
    {"2002 B p1 between", kBasic, 0, 1, 1, 120, 1},
    {"2002 B p2 between", kBasic, 0, 1, 2, 120, 1},
    {"2002 B p5 between", kBasic, 0, 1, 5, 120, 1},
    {"2002 B p2 above", kBasic, 0, 1, 2, 200, 0},
    {"fine below 108", kFine, 0, 0, 0, 107, 5},
    {"fine exactly 108", kFine, 0, 0, 0, 108, 4},
    {"fine above", kFine, 0, 0, 0, 160, 0},
    {"fine exactly 133", kFine, 0, 0, 0, 133, 2},
    {"merged between 133 and 121", kMerged, 0, 0, 0, 125, 3},
    {"merged zero", kMerged, 0, 0, 0, 0, 6},
};

TEST_P(TravelBand, ClassifiesTravelsInPartUnits) {
  for (const BandCase& c : kBandCases) {
    SCOPED_TRACE(c.id);
    // In the inch run, 150 mm becomes 150 / 25.4 ≈ 5.906, so the lookup must compare with
    // thresholds in part units to give the same band.
    double x = len(c.mm);
    int band = c.lookup == kBasic  ? ZR_UTIL_ask_travel_class(x, c.k, c.vehicleClass, c.percentile)
               : c.lookup == kFine ? ZR_UTIL_ask_travel_class_fine(x)
                                   : ZR_UTIL_ask_travel_class_merged(x, c.k, c.vehicleClass, c.percentile);
    EXPECT_EQ(band, c.band);
  }
}

// The merged table lists basic and fine thresholds together, largest first. A threshold in both
// tables appears once; in the 1997 A case, 133 is listed a single time.
TEST_P(TravelBand, MergedTableInsertsFineThresholdsOnce) {
  struct {
    const char* id;
    int k, vehicleClass, percentile;
    std::vector<double> mm;
  } cases[] = {
      {"2002 A p0", 0, 0, 0, {158, 146, 133, 121, 108, 1, 0}},
      {"2002 A inclusive", 0, 0, 2, {158, 146, 133, 121, 108, 1, 0}},
      {"1997 A keeps one 133", 1, 0, 0, {158, 146, 133, 121, 108, 100, 0}},
      {"1985 B", 2, 1, 0, {165, 158, 152, 146, 140, 133, 127, 121, 114, 108, 102}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    int count = 0;
    double* table = nullptr;
    // Hands back the entry count and a table the caller must release.
    ZR_UTIL_build_merged_travel_table(c.k, c.vehicleClass, c.percentile, &count, &table);
    // ASSERT, not EXPECT, so a short table stops the case before the loop reads past its end.
    ASSERT_EQ(count, static_cast<int>(c.mm.size()));
    // Inch entries come from dividing by 25.4, so the match is within 1e-12 rather than exact.
    for (int i = 0; i < count; ++i) EXPECT_NEAR(table[i], len(c.mm[i]), 1e-12) << "entry " << i;
    // Released with SM_free, the allocator the insert test also uses for tables it hands in.
    SM_free(table);
  }
}

TEST_P(TravelBand, SeatTravelClassChoosesTableByOutput) {
  // 50 mm, 1997 class A: fine band 5, basic band 2, merged band 6.
  struct {
    // sae and eec are the selector's two flags; band is the table the flags should pick, given as
    // its answer for 50 mm.
    int sae, eec, band;
  } cases[] = {{0, 0, 5}, {0, 1, 5}, {1, 0, 2}, {1, 1, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "selector " << c.sae << "," << c.eec);
    ZR_UTIL_travel_selector_s selector = {c.sae, c.eec};
    EXPECT_EQ(ZR_UTIL_ask_seat_travel_class(len(50), 1, 0, 0, &selector), c.band);
  }
}

// Names the two runs Millimetre and Inch, not 0 and 1.
INSTANTIATE_TEST_SUITE_P(Units, TravelBand, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0 ? "Millimetre" : "Inch");
                         });

// Gives each test a fresh session and a millimetre part; a test may make another part after this
// one.
class TravelTable : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("test", 0);
  }
};

TEST_F(TravelTable, InchPartTakesFiveInchesAsBand127) {
  // Made after the millimetre part from SetUp; the expected band shows the lookup reads the units
  // of this later inch part.
  host::newPart("inch", 1);
  // 5 inches is exactly 127 mm; the expected band is 3.
  EXPECT_EQ(ZR_UTIL_ask_travel_class(5.0, 2, 0, 0), 3);
}

TEST_F(TravelTable, OrderedInsertKeepsDescendingOrder) {
  struct {
    const char* id;
    std::vector<double> before;
    double value;
    std::vector<double> after;
  } cases[] = {
      {"front", {165, 152, 140}, 170, {170, 165, 152, 140}},
      {"append", {165, 152, 140}, 100, {165, 152, 140, 100}},
      {"middle", {165, 152, 140}, 146, {165, 152, 146, 140}},
      {"after first", {165, 152, 140}, 158, {165, 158, 152, 140}},
      {"within tolerance", {165, 152, 140}, 152 + 5e-11, {165, 152, 140}},
      {"empty", {}, 7, {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    int count = static_cast<int>(c.before.size());
    // At least one element is allocated, so the empty case still hands in a real pointer; the
    // insert may replace the table through &table.
    double* table = static_cast<double*>(SM_alloc(sizeof(double) * (count ? count : 1)));
    for (int i = 0; i < count; ++i) table[i] = c.before[i];
    ZR_UTIL_insert_travel_threshold(c.value, &count, &table);
    // The result is read through table and count after the call, since either may have changed.
    EXPECT_EQ(std::vector<double>(table, table + count), c.after);
    SM_free(table);
  }
}

TEST_F(TravelTable, BandIndexNearestAndLowerBand) {
  // Thresholds in descending order; the band index runs from 0 above the first to 2 below the
  // last.
  const double t[] = {152, 140, 127};
  struct {
    const char* id;
    double x;
    int lower, band;
  } cases[] = {
      {"near upper, nearest", 150, 0, 0}, {"near upper, lower band", 150, 1, 1}, {"midpoint, nearest", 146, 0, 1},
      {"within tolerance", 140 - 5e-11, 1, 1}, {"above", 153, 1, 0},  {"below", 100, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ZR_UTIL_travel_band_index(c.x, 3, t, c.lower), c.band);
  }
}

}  // namespace travel_band_test
