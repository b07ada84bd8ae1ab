// The vehicle packaging writer and the occupant parameter writers: what
// they write, that texts are escaped, and that only changed parameters are
// rewritten.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "host/internal/rules.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "packaging/zr_vpack_util.h"
#include "tests/packaging/vpack_test_util.h"

namespace vehicle_and_occupant_test {

using vpacktest::Params;
using VehicleWriterTest = vpacktest::WriterTest;
using OccupantParametersTest = vpacktest::WriterTest;

// The fields are first set away from their defaults (vehicle_class 7, comment_count 2, the path
// pointed at the record itself), so the checks show that the init function overwrites each of them
// instead of relying on zeroed memory. The self-pointer is only compared, never read.
TEST(VpackRecords, InitialValues) {
  ZR_vpack_vehicle_data_s v;
  v.vehicle_class = 7;
  v.comment_count = 2;
  v.spreadsheet_path = reinterpret_cast<char*>(&v);
  ZR_VPACK_init_vehicle_data(&v);
  EXPECT_EQ(v.vehicle_class, 0);
  EXPECT_EQ(v.row_count, 4);
  EXPECT_EQ(v.positions_per_row, 3);
  EXPECT_EQ(v.comment_count, 0);
  EXPECT_EQ(v.spreadsheet_path, nullptr);
  EXPECT_EQ(v.comments, nullptr);
  EXPECT_STREQ(v.vehicle_code, "");
  // Only two fields of o are set before init, and both are set against their defaults: is_driver 0
  // becomes 1, and travel 5.0 becomes 0.0.
  ZR_vpack_occupant_data_s o;
  o.seat_track_travel = 5.0;
  o.is_driver = 0;
  ZR_VPACK_init_occupant_data(&o);
  EXPECT_EQ(o.is_driver, 1);
  EXPECT_EQ(o.positions_in_row, 3);
  EXPECT_EQ(o.seat_track_travel, 0.0);
  EXPECT_EQ(o.layout_row, 0);
}

TEST_F(VehicleWriterTest, WritesTheVehicleInstanceThenUpdatesIt) {
  ZR_vpack_vehicle_data_s v;
  ZR_VPACK_init_vehicle_data(&v);
  // With no instance in the part, this call makes one named packaging_guideline1 and writes all 18
  // parameters from the defaults. Empty texts become "" literals, lists become {}, and the flag
  // becomes False.
  ZR_VPACK_create_packaging_guideline(&v, false);
  auto found = instancesOf("%kz_zr_sae_packaging_guideline");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name, "packaging_guideline1");
  const Params empty = {{"vehicle_class", "0"},     {"transmission_type", "0"}, {"driver_side", "0"},
                        {"row_acount", "4"},        {"pos_acount", "3"},        {"job_header?", "False"},
                        {"vehicle_code", "\"\""},   {"analyst", "\"\""},        {"department", "\"\""},
                        {"date", "\"\""},           {"comments_num", "0"},      {"comments", "{}"},
                        {"spreadsheet_path", "\"\""}, {"sht_instance_num", "0"}, {"sht_instance_row", "{}"},
                        {"sht_instance_pos", "{}"}, {"sht_instances", "{}"},    {"tavomanager_mode", "0"}};
  EXPECT_EQ(params(*found[0]), empty);
  // Exactly one status line is expected per call.
  EXPECT_EQ(statuses(), std::vector<std::string>{"creating/updating Vehicle Packaging..."});

  char c1[] = "front row \"A\"", c2[] = "back\\slash";
  char* comments[] = {c1, c2};
  char path[] = "C:\\data\\vehicle.xls";
  char s1[] = "occupant_1", s2[] = "occupant_2";
  char* sheets[] = {s1, s2};
  int rows[] = {0, 1}, positions[] = {0, 2};
  v.vehicle_class = 1;
  v.transmission_type = 1;
  v.driver_side = 1;
  v.row_count = 2;
  v.positions_per_row = 5;
  v.job_header = true;
  std::snprintf(v.vehicle_code, sizeof v.vehicle_code, "%s", "VX-1 \"Sport\"");
  std::snprintf(v.analyst, sizeof v.analyst, "%s", "A. Analyst");
  std::snprintf(v.department, sizeof v.department, "%s", "Body");
  std::snprintf(v.date, sizeof v.date, "%s", "2026-12-13");
  v.comment_count = 2;
  v.comments = comments;
  v.spreadsheet_path = path;
  v.sheet_instance_count = 2;
  v.sheet_instance_rows = rows;
  v.sheet_instance_positions = positions;
  v.sheet_instances = sheets;
  v.manager_mode = 1;
  // The second call finds the instance the first one made and rewrites it. The name check that
  // follows shows no packaging_guideline2 appears.
  ZR_VPACK_create_packaging_guideline(&v, false);
  found = instancesOf("%kz_zr_sae_packaging_guideline");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name, "packaging_guideline1");
  // The same escaping is traced for each text. VX-1 "Sport" becomes "VX-1 \"Sport\"", and
  // C:\data\vehicle.xls becomes "C:\\data\\vehicle.xls". The sheet rows and positions become
  // integer lists in record order.
  const Params full = {{"vehicle_class", "1"},
                       {"transmission_type", "1"},
                       {"driver_side", "1"},
                       {"row_acount", "2"},
                       {"pos_acount", "5"},
                       {"job_header?", "True"},
                       {"vehicle_code", "\"VX-1 \\\"Sport\\\"\""},
                       {"analyst", "\"A. Analyst\""},
                       {"department", "\"Body\""},
                       {"date", "\"2026-12-13\""},
                       {"comments_num", "2"},
                       {"comments", "{\"front row \\\"A\\\"\",\"back\\\\slash\"}"},
                       {"spreadsheet_path", "\"C:\\\\data\\\\vehicle.xls\""},
                       {"sht_instance_num", "2"},
                       {"sht_instance_row", "{0,1}"},
                       {"sht_instance_pos", "{0,2}"},
                       {"sht_instances", "{\"occupant_1\",\"occupant_2\"}"},
                       {"tavomanager_mode", "1"}};
  EXPECT_EQ(params(*found[0]), full);
  // The texts read back exactly as typed.
  char* code = nullptr;
  // Reading the text back through the rules interface undoes the escaping. The returned string is
  // allocated, so it is released with SM_free.
  ASSERT_EQ(ZR_RL_ask_string("root:packaging_guideline1:vehicle_code:", &code), 0);
  EXPECT_STREQ(code, "VX-1 \"Sport\"");
  SM_free(code);
  // A plain write sets no undo mark and reports no error.
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{}));
}

// The rows the writer walks name the instance's parameters in its order,
// and read every field parameter back as the record held it.
TEST_F(VehicleWriterTest, TheRowsReadBackWhatTheWriterWrote) {
  // Only some fields are changed, so the round trip also shows defaults kept: transmission_type
  // reads back 0 and positions_per_row reads back 3.
  ZR_vpack_vehicle_data_s v;
  ZR_VPACK_init_vehicle_data(&v);
  v.vehicle_class = 1;
  v.driver_side = 1;
  v.row_count = 2;
  v.job_header = true;
  std::snprintf(v.vehicle_code, sizeof v.vehicle_code, "%s", "VX-1 \"Sport\"");
  std::snprintf(v.date, sizeof v.date, "%s", "2026-12-13");
  v.manager_mode = 1;
  ZR_VPACK_create_packaging_guideline(&v, false);
  auto found = instancesOf("%kz_zr_sae_packaging_guideline");
  ASSERT_EQ(found.size(), 1u);
  std::vector<std::string> names;
  for (const auto& p : params(*found[0])) names.push_back(p.first);
  // The rows' names for this record must equal the instance's parameter names, in the same order.
  EXPECT_EQ(tessun::rowNames(ZR_VPACK_vehicle_rows(), v), names);

  // back is value-initialised, and the read list leaves out the list parameters and
  // spreadsheet_path. Those fields stay zero and are not checked.
  ZR_vpack_vehicle_data_s back{};
  // readRows takes the rows, the parameters to read, a function building each parameter's rule
  // path, and a predicate that counts return code 0 as success.
  tessun::readRows(
      ZR_VPACK_vehicle_rows(),
      {"vehicle_class", "transmission_type", "driver_side", "row_acount", "pos_acount", "job_header?", "vehicle_code",
       "analyst", "department", "date", "comments_num", "sht_instance_num", "tavomanager_mode"},
      [](const char* parameter) { return std::string("Root:packaging_guideline1:") + parameter + ":"; },
      [](int rc) { return rc == 0; }, &back);
  EXPECT_EQ(back.vehicle_class, 1);
  EXPECT_EQ(back.transmission_type, 0);
  EXPECT_EQ(back.driver_side, 1);
  EXPECT_EQ(back.row_count, 2);
  EXPECT_EQ(back.positions_per_row, 3);
  EXPECT_TRUE(back.job_header);
  EXPECT_STREQ(back.vehicle_code, "VX-1 \"Sport\"");
  EXPECT_STREQ(back.analyst, "");
  EXPECT_STREQ(back.date, "2026-12-13");
  EXPECT_EQ(back.manager_mode, 1);
}

// An instance of the class already exists under another name, my_vehicle, holding only
// vehicle_class. The writer reuses it, so no second instance is made. It rewrites vehicle_class to
// 1 and adds the other 17 parameters, for 18 in all.
TEST_F(VehicleWriterTest, ReusesTheFirstVehicleInstanceOfThePart) {
  const char* names[] = {"vehicle_class"};
  const char* values[] = {"0"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "my_vehicle", "%kz_zr_sae_packaging_guideline", 1, names, values),
            0);
  ZR_vpack_vehicle_data_s v;
  ZR_VPACK_init_vehicle_data(&v);
  v.vehicle_class = 1;
  ZR_VPACK_create_packaging_guideline(&v, true);
  auto found = instancesOf("%kz_zr_sae_packaging_guideline");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(*host::ruleValue(*found[0], "vehicle_class"), "1");
  EXPECT_EQ(params(*found[0]).size(), 18u);
}

// Which occupant parameters are rewritten: integers when not equal, reals
// beyond 1e-4; the targets only with the target flag.
TEST_F(OccupantParametersTest, WritesOnlyWhatDiffers) {
  // Each case gives the target flag, a change applied to the baseline record, and the parameters
  // expected to change with their new literals.
  struct Case {
    const char* id;
    int target;
    void (*change)(ZR_vpack_occupant_data_s&);
    std::vector<std::pair<std::string, std::string>> written;  // parameter, new literal
  };
  // Worked tolerance: 120.0 + 0.00009 is within 1e-4, so nothing is written. 120.0 + 0.0002 is
  // beyond it and is written with six decimals as 120.000200.
  const Case cases[] = {
      {"same values", 1, [](ZR_vpack_occupant_data_s&) {}, {}},
      {"travel within 1e-4", 0, [](ZR_vpack_occupant_data_s& d) { d.seat_track_travel += 0.00009; }, {}},
      {"travel beyond 1e-4", 0, [](ZR_vpack_occupant_data_s& d) { d.seat_track_travel += 0.0002; },
       {{"seat_track_travel", "120.000200"}}},
      {"ratio and restraint", 0,
       [](ZR_vpack_occupant_data_s& d) {
         d.male_female_ratio = 2;
         d.restraint_system_type = 1;
       },
       {{"male_female_ratio", "2"}, {"restraint_system_type", "1"}}},
      {"targets ignored without flag", 0,
       [](ZR_vpack_occupant_data_s& d) {
         d.target_back_angle = 25.0;
         d.dis_dpoint_floor = 300.0;
       },
       {}},
      {"targets with flag", 1,
       [](ZR_vpack_occupant_data_s& d) {
         d.target_back_angle = 25.0;
         d.target_lumbar_support = 12.0;
         d.target_cushion_angle = 15.0;
         d.dis_dpoint_floor = 300.0;
       },
       {{"target_back_angle", "25.000000"},
        {"target_lumbar_support", "12.000000"},
        {"target_cushion_angle", "15.000000"},
        {"dis_dpoint_floor", "300.000000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // SetUp is rerun for each case, so every case starts from the same fresh occupant instance.
    SetUp();
    ZR_vpack_occupant_data_s d;
    ZR_VPACK_init_occupant_data(&d);
    // The "same values" case expects no write at all, so this baseline must match what SetUp's
    // occupant instance already holds.
    d.male_female_ratio = 1;
    d.seat_track_travel = 120.0;
    d.restraint_system_type = 0;
    d.target_back_angle = 22.0;
    d.target_lumbar_support = 10.0;
    d.target_cushion_angle = 14.0;
    d.dis_dpoint_floor = 285.0;
    c.change(d);
    // The expectation starts from the instance as it stands and replaces only the listed
    // parameters. Any other parameter the writer touched would show as a mismatch.
    Params expected = params(*instance(kOccupant));
    for (const auto& w : c.written) {
      for (auto& p : expected) {
        if (p.first == w.first) p.second = w.second;
      }
    }
    const host::Model before = host::session().model;
    ZR_VPACK_update_occupant_parameters(&d, kOccupant, c.target, false);
    EXPECT_EQ(params(*instance(kOccupant)), expected);
    // When nothing should change, the whole model is compared, so even rewriting an equal value
    // would fail here.
    if (c.written.empty()) {
      EXPECT_TRUE(host::session().model == before);
    }
    // The status line appears even when no parameter changed.
    EXPECT_EQ(statuses(), std::vector<std::string>{"creating/updating H-Point Design Tool..."});
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{}));
  }
}

// The single-parameter writers compare with 1e-10.
TEST_F(OccupantParametersTest, SingleParameterWritersUseATightTolerance) {
  struct Case {
    const char* id;
    void (*write)(const char*, double);
    const char* param;
    double value;
    const char* expected;
  };
  // 285.00001 differs by 1e-5, which is under the occupant writer's 1e-4 but over 1e-10, so it is
  // written. 120 + 1e-11 is under 1e-10 and leaves 120.000000.
  const Case cases[] = {
      {"H56 equal", ZR_VPACK_update_dpoint_floor, "dis_dpoint_floor", 285.0, "285.000000"},
      {"H56 changed", ZR_VPACK_update_dpoint_floor, "dis_dpoint_floor", 285.00001, "285.000010"},
      {"TL23 equal", ZR_VPACK_update_seat_track_travel, "seat_track_travel", 120.0 + 1e-11, "120.000000"},
      {"TL23 changed", ZR_VPACK_update_seat_track_travel, "seat_track_travel", 120.00005, "120.000050"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    c.write(kOccupant, c.value);
    EXPECT_EQ(*host::ruleValue(*instance(kOccupant), c.param), c.expected);
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{}));
  }
}

namespace {

using UpdateRuleTest = vpacktest::WriterTest;

// This counts transcript entries that carry an "update" key. The transcript lasts until the next
// SetUp, so within a case these counts are running totals.
int updates() {
  int n = 0;
  for (const auto& e : host::session().transcript)
    if (e.contains("update")) ++n;
  return n;
}

// The model update runs when the flag asks for it, and for a new vehicle
// instance, eyellipse or steering wheel whatever the flag says.
TEST_F(UpdateRuleTest, UpdateRunsForTheFlagOrANewInstanceWhereTheWriterSaysSo) {
  struct Case {
    const char* id;
    void (*write)(bool update);
    bool updatesWhenNew;
  };
  // These are static so the captureless lambdas below can name them and still convert to plain
  // function pointers.
  static ZR_vpack_vehicle_data_s veh;
  ZR_VPACK_init_vehicle_data(&veh);
  static const ZR_vpack_eye_head_data_s eh{};
  static const ZR_vpack_steer_data_s st{};
  static const ZR_vpack_side_view_data_s sv{};
  const Case cases[] = {
      {"vehicle", [](bool u) { ZR_VPACK_create_packaging_guideline(&veh, u); }, true},
      {"eyellipse", [](bool u) { ZR_VPACK_create_eyellipse(kOccupant, &eh, u); }, true},
      {"steering wheel", [](bool u) { ZR_VPACK_create_steering_wheel(kOccupant, &st, u); }, true},
      {"head contour", [](bool u) { ZR_VPACK_create_head_contour(kOccupant, &eh, u); }, false},
      {"side view", [](bool u) { ZR_VPACK_create_side_view(kOccupant, &sv, u); }, false},
      {"seatlines", [](bool u) { ZR_VPACK_create_seatlines(kOccupant, u); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // Trace for the vehicle case: the first write creates the instance and counts 1. The second,
    // an existing instance without the flag, keeps 1. The flagged write makes 2. For the head
    // contour the totals are 0, 0, then 1.
    c.write(false);  // new
    EXPECT_EQ(updates(), c.updatesWhenNew ? 1 : 0);
    c.write(false);  // existing
    EXPECT_EQ(updates(), c.updatesWhenNew ? 1 : 0);
    c.write(true);
    EXPECT_EQ(updates(), c.updatesWhenNew ? 2 : 1);
  }
}

}  // namespace

}  // namespace vehicle_and_occupant_test
